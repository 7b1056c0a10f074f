#pragma once

// The root record of a session file (".cdb"): one whole session carried
// between the store and the file, and the two ways of writing it.
//
//   SessionFileError error;
//   std::optional<AppDatabase> db = AppDatabase::decode(bytes, &error);
//   if (!db) show(error.description());            // French, names the place
//   std::optional<QByteArray> out = AppDatabase::encode(*db, SessionFileFormat::save, &error);

#include "model/calendar_records.h"
#include "model/document_records.h"
#include "model/preferences_records.h"
#include "model/project_records.h"
#include "model/purchase_records.h"
#include "model/recurring_records.h"
#include "model/session_file_error.h"
#include "model/stock_records.h"
#include "model/tag_client_records.h"
#include "model/urssaf_records.h"

#include <functional>
#include "model/company_records.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

enum class SessionFileFormat {
    save,   // compact, no white space between tokens
    export_ // indented, one member per line, members of every object sorted by key
};

// Fields in the order of the file's keys; optional ones may be absent.
struct AppDatabase
{
    QList<ProjectItem> projects;
    QList<ClientItem> clients;
    QList<ServiceItem> services;
    QList<CommercialDocumentItem> documents;
    QList<StockItem> stockItems;
    QList<PurchaseWishlistItem> purchaseWishlistItems;
    QList<AccountingPurchaseItem> accountingPurchases;
    QList<StockCategoryItem> stockCategories;
    std::optional<QList<StockSubCategoryItem>> stockSubCategories;
    std::optional<QList<StockSubTag>> stockSubTags;
    QList<TagItem> stockTags;
    StockSettings stockSettings;
    QList<TagItem> projectTags;
    std::optional<QList<TagItem>> clientProjectTags;
    std::optional<QList<TagItem>> personalProjectTags;
    QList<TagItem> clientTags;
    QList<TagItem> serviceTags;
    QList<TagItem> quoteStatuses;
    QList<TagItem> invoiceStatuses;
    QStringList projectStatusOptions;
    std::optional<QList<TagItem>> projectStatuses;
    std::optional<QSet<QUuid>> protectedProjectStatusIDs;
    std::optional<QSet<QUuid>> protectedQuoteStatusIDs;
    std::optional<QSet<QUuid>> protectedInvoiceStatusIDs;
    QStringList projectTypeOptions;
    AppPreferences preferences;
    CompanySettings companySettings;
    StoragePreferences storagePreferences;
    AccountingRecipeSettings accountingRecipeSettings;
    std::optional<QList<ExternalTool>> externalTools;
    std::optional<QList<TagItem>> externalToolTags;
    std::optional<URSSAFSettings> urssafSettings;
    std::optional<QList<URSSAFDeclaration>> urssafDeclarations;
    std::optional<QList<RecurringPurchase>> recurringPurchases;
    std::optional<QList<TagItem>> recurringPurchaseTags;
    std::optional<QList<CustomCalendarEvent>> customCalendarEvents;
    std::optional<QList<CustomCalendarTag>> customCalendarTags;
    std::optional<QMap<QString, NotificationState>> notificationStates;
    std::optional<QString> sessionName;
    std::optional<QList<SecurityQuestion>> securityQuestions;
    std::optional<QByteArray> sessionProfilePhotoData;
    std::optional<QString> sessionProfileImageName;
    std::optional<QUuid> sessionID;
    // Bytes of the session's media files, keyed by their path relative to the
    // session's media folder (names joined by "/").
    std::optional<QMap<QString, QByteArray>> embeddedMedia;

    bool operator==(const AppDatabase &) const = default;

    // The 44 keys of the root object, in field order.
    static const QStringList &keys();
    // Index in keys() of an exact (case-sensitive) key text, or -1.
    static int keyIndex(QStringView text);
    // Whether the key at that index must be present and not null.
    static bool isRequiredKey(int index);

    // Reads a whole session file; nothing comes out when any value anywhere
    // fails, and `error` then says where and why.
    static std::optional<AppDatabase> decode(const QByteArray &bytes, SessionFileError *error = nullptr);
    // Writes a session file; fails only on a value that JSON cannot carry or
    // that could not be read back (a number that is not finite, an invalid
    // date or URL).
    static std::optional<QByteArray> encode(const AppDatabase &database, SessionFileFormat format,
                                            SessionFileError *error = nullptr);
    // The session as `encode` saves it, handed to `sink` a few megabytes at a
    // time so that a large session is never whole in memory: the bytes
    // encoded, or nothing when the encoding fails (`error` says why).
    static std::optional<qint64> encodeTo(const AppDatabase &database,
                                          const std::function<bool(const char *, qsizetype)> &sink,
                                          SessionFileError *error);
    // Reads only the member "preferences" of a session file, checking that the
    // rest is JSON.
    static std::optional<AppPreferences> decodePreferences(const QByteArray &bytes,
                                                           SessionFileError *error = nullptr);
};
