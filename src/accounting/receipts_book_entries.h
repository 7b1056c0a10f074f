#pragma once

// The receipts book's entries of a period as the tab reads them: worked out
// once, each card's texts made when the list first shows it. Ten thousand
// entries made as maps at once held the window.

#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

struct AccountingData;
struct RecipeEntry;

class ReceiptsBookEntriesValue
{
    Q_GADGET
    QML_VALUE_TYPE(receiptsBookEntries)
    Q_PROPERTY(int length READ length)
    Q_PROPERTY(QString totalText READ totalText)

public:
    ReceiptsBookEntriesValue() = default;
    ReceiptsBookEntriesValue(const AccountingData &data, const QList<RecipeEntry> &entries);

    int length() const;
    // "Total encaissé" of the period.
    QString totalText() const;
    // The card of the entry at `index`: its id, document, number, client,
    // amounts, date, activities and payment methods; empty out of range.
    Q_INVOKABLE QVariantMap at(int index) const;

    bool operator==(const ReceiptsBookEntriesValue &other) const { return m_shared == other.m_shared; }

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
