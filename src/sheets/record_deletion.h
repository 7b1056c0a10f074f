#pragma once

// The one routine that deletes a record the user asked to delete: the request
// carries a copy of the record taken when the user asked, its confirmation
// texts, and the files it may leave unused.

#include "model/document_records.h"
#include "model/project_records.h"
#include "model/purchase_records.h"
#include "model/recurring_records.h"
#include "model/stock_records.h"
#include "model/tag_client_records.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>
#include <variant>

class AppDataStore;
class StorePutBack;

class DeletionTarget
{
public:
    // In this order; Kind follows the alternatives of Record.
    enum class Kind { project, client, service, document, stock, wishlist, accountingPurchase, externalTool, recurringPurchase };
    using Record = std::variant<ProjectItem, ClientItem, ServiceItem, CommercialDocumentItem, StockItem,
                                PurchaseWishlistItem, AccountingPurchaseItem, ExternalTool, RecurringPurchase>;

    DeletionTarget(Record record)
        : m_record(std::move(record))
    {
    }

    Kind kind() const { return Kind(m_record.index()); }
    const Record &record() const { return m_record; }
    QUuid recordID() const;
    // "project", "client", …, "accountingPurchase", "externalTool", "recurringPurchase".
    QString kindName() const;
    static std::optional<Kind> kindFromName(const QString &name);

    // The case prefix and the record's identifier in upper case: the same for
    // two requests about one record.
    QString id() const;
    QString confirmationTitle() const;
    QString confirmationMessage() const;
    // What a deletion whose write failed tells: the record is still there.
    QString keptMessage() const;
    // The media the record names, absent entries included, in a fixed order.
    QList<std::optional<QUrl>> candidateFiles() const;

    bool operator==(const DeletionTarget &) const = default;

private:
    Record m_record;
};

namespace RecordDeletion {

// Removes every element of the record's list whose id is the record's (one
// change of the list, the others keep their order), then hands the record's
// files to the store's clean-up, which deletes a file no record uses once a
// save without it has reached the disk. No other record is touched: records
// naming the deleted one keep its identifier. Returns how many were removed.
int removeRecord(AppDataStore &store, const DeletionTarget &target);
// Only the removal from the list of that kind; no file is touched.
int removeFromList(AppDataStore &store, DeletionTarget::Kind kind, const QUuid &id);
// Keeps the list of that kind as it is now, so that a removal the file did
// not take goes back where it stood.
void keepList(StorePutBack &previous, DeletionTarget::Kind kind);

} // namespace RecordDeletion
