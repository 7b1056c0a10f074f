#pragma once

// Lists the calendar's editor and settings hand to QML: rows of choices
// (tags, filters, linked records) with fixed roles, and the three pickers of
// the personal event editor (clients, activities, documents).

#include "platform/property.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <functional>

// One row: key (identifier or filter key), label, colour text, symbol, chosen;
// a client's row draws the client's picture instead of the symbol.
struct CalendarChoiceRow
{
    QString key;
    QString label;
    QString hex;
    QString symbol;
    bool selected = false;
    bool avatar = false;
    QString photoURL;
    bool operator==(const CalendarChoiceRow &) const = default;
};

class CalendarChoiceModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the calendar.")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { KeyRole = Qt::UserRole + 1, LabelRole, HexRole, SymbolRole, SelectedRole, AvatarRole, PhotoRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setRows(const QList<CalendarChoiceRow> &rows);
    const QList<CalendarChoiceRow> &rows() const { return m_rows; }
    Q_INVOKABLE QString keyAt(int row) const { return m_rows.value(row).key; }
    Q_INVOKABLE QString labelAt(int row) const { return m_rows.value(row).label; }

Q_SIGNALS:
    void countChanged();

private:
    QList<CalendarChoiceRow> m_rows;
};

// A picker of linked records: a search text over rows that each add or remove
// one identifier of the selection; the summary of its selection button.
class CalendarLinkPicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the personal event editor.")
    VZ_PROPERTY(QString, searchText, setSearchText)
    Q_PROPERTY(CalendarChoiceModel *rows READ rows CONSTANT)
    VZ_READONLY_PROPERTY(QString, searchPlaceholder, setSearchPlaceholder)
    // Shown when no row is: nothing offered, or nothing matching the search.
    VZ_READONLY_PROPERTY(QString, emptyText, setEmptyText)
    // The selection button: the one name, the count text or the placeholder.
    VZ_READONLY_PROPERTY(QString, summary, setSummary)
    VZ_READONLY_PROPERTY(bool, summaryIsPlaceholder, setSummaryIsPlaceholder, true)

public:
    // What the picker offers: every row in display order with its search text.
    struct Offer
    {
        QUuid id;
        QString label;
        QString symbol;
        // Lower-cased texts in which the search is looked for (tried in order).
        std::function<bool(const QString &search)> matches;
        // A client: its picture, if any, stands for the symbol.
        bool avatar = false;
        QString photoURL;
    };
    struct Texts
    {
        QString searchPlaceholder;
        QString nothingOffered;
        QString nothingFound;
        QString placeholder;
        QString countFormat; // "%1 clients sélectionnés"
    };

    CalendarLinkPicker(const Texts &texts, QObject *parent = nullptr);

    CalendarChoiceModel *rows() const { return m_rows; }
    const QSet<QUuid> &selection() const { return m_selection; }
    void setSelection(const QSet<QUuid> &ids);
    // The records offered and the name of the first selected one (for the
    // summary), found by the editor.
    void setOffers(const QList<Offer> &offers, const QString &singleName);

    // The selection button: empties the search.
    Q_INVOKABLE void open() { setSearchText(QString()); }
    Q_INVOKABLE void toggle(const QString &id);

Q_SIGNALS:
    // A row was clicked (after the selection changed).
    void toggled();

private:
    void refresh();

    Texts m_texts;
    CalendarChoiceModel *m_rows;
    QList<Offer> m_offers;
    QString m_singleName;
    QSet<QUuid> m_selection;
};
