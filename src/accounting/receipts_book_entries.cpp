/*
 * Keeps a list of entries behind a shared pointer and makes the QML card of an entry the first
 * time it is asked for. The constructor stores the data, the entries and the total's text; at()
 * builds a map and leaves it in the shared cache, so copies of a value reuse one another's cards.
 * A default-constructed value has no shared state and reads as an empty list.
 */
#include "accounting/receipts_book_entries.h"

#include "accounting/accounting_data.h"
#include "accounting/receipts_book.h"
#include "components/french_format.h"
#include "model/record_ids.h"

#include <QHash>
#include <QVariantList>

struct ReceiptsBookEntriesValue::Shared
{
    AccountingData data;
    QList<RecipeEntry> entries;
    QString totalText;
    // Made on first read, on the interface thread only.
    QHash<int, QVariantMap> cards;
};

ReceiptsBookEntriesValue::ReceiptsBookEntriesValue(const AccountingData &data, const QList<RecipeEntry> &entries)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->data = data;
    m_shared->entries = entries;
    m_shared->totalText = FrenchFormat::euro(ReceiptsBook::periodTotal(entries));
}

int ReceiptsBookEntriesValue::length() const
{
    return m_shared ? int(m_shared->entries.size()) : 0;
}

QString ReceiptsBookEntriesValue::totalText() const
{
    return m_shared ? m_shared->totalText : FrenchFormat::euro(0);
}

QVariantMap ReceiptsBookEntriesValue::at(int index) const
{
    // Covers a default-constructed value too, so QML gets an empty map instead of a null
    // dereference.
    if (!m_shared || index < 0 || index >= m_shared->entries.size())
        return {};
    const auto found = m_shared->cards.constFind(index);
    if (found != m_shared->cards.cend())
        return *found;
    const RecipeEntry &entry = m_shared->entries.at(index);
    const ReceiptsBook::EntryCard card = ReceiptsBook::entryCard(m_shared->data, entry);
    QVariantList methods;
    for (const ReceiptsBook::PaymentMethodChip &chip : card.methods)
        methods.append(QVariantMap{{QStringLiteral("name"), chip.name}, {QStringLiteral("symbol"), chip.symbol}});
    const QVariantMap map{
        {QStringLiteral("id"), idText(entry.id)},
        {QStringLiteral("documentID"), idText(entry.document.id)},
        {QStringLiteral("number"), card.number},
        {QStringLiteral("clientName"), card.clientName},
        {QStringLiteral("amountText"), FrenchFormat::euro(card.amount)},
        {QStringLiteral("netTotalText"), card.netTotal ? QStringLiteral("sur ") + FrenchFormat::euro(*card.netTotal) : QString()},
        {QStringLiteral("dateText"), FrenchFormat::dayMonthYear(card.date.toLocalTime())},
        {QStringLiteral("projectsText"), card.activityTitles.join(QStringLiteral(", "))},
        {QStringLiteral("methods"), methods},
    };
    // The method is const, but that does not reach through the shared pointer, so the cache can
    // grow here. No lock guards the insert.
    m_shared->cards.insert(index, map);
    return map;
}
