#include "model/app_database.h"

#include "model/record_codec.h"
#include "model/record_json.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 44> rootKeys = {
    "projects", "clients", "services", "documents", "stockItems", "purchaseWishlistItems",
    "accountingPurchases", "stockCategories", "stockSubCategories", "stockSubTags", "stockTags",
    "stockSettings", "projectTags", "clientProjectTags", "personalProjectTags", "clientTags", "serviceTags",
    "quoteStatuses", "invoiceStatuses", "projectStatusOptions", "projectStatuses", "protectedProjectStatusIDs",
    "protectedQuoteStatusIDs", "protectedInvoiceStatusIDs", "projectTypeOptions", "preferences",
    "companySettings", "storagePreferences", "accountingRecipeSettings", "externalTools", "externalToolTags",
    "urssafSettings", "urssafDeclarations", "recurringPurchases", "recurringPurchaseTags",
    "customCalendarEvents", "customCalendarTags", "notificationStates", "sessionName", "securityQuestions",
    "sessionProfilePhotoData", "sessionProfileImageName", "sessionID", "embeddedMedia"};

constexpr std::array<bool, 44> requiredKeys = {
    true,  true,  true,  true,  true,  true,  true,  true,  false, false, true,  true,  true,  false, false,
    true,  true,  true,  true,  true,  false, false, false, false, true,  true,  true,  true,  true,  false,
    false, false, false, false, false, false, false, false, false, false, false, false, false, false};

int rootKeyIndex(std::string_view key)
{
    for (size_t i = 0; i < rootKeys.size(); ++i) {
        if (rootKeys[i] == key)
            return int(i);
    }
    return -1;
}

QDateTime readingMoment()
{
    return QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
}

// Starts a read: the top value must be an object.
bool beginRoot(SessionJson::Reader &r)
{
    if (!r.beginDocument())
        return false;
    if (r.nextIsObject())
        return true;
    if (!r.skipValue())
        return false;
    return r.fail(SessionFileError::Kind::notAnObject, QStringLiteral("le contenu n’est pas un objet JSON"));
}

qsizetype estimatedSize(const AppDatabase &db)
{
    qsizetype media = 0;
    if (db.embeddedMedia) {
        for (const QByteArray &bytes : *db.embeddedMedia)
            media += bytes.size();
    }
    if (db.sessionProfilePhotoData)
        media += db.sessionProfilePhotoData->size();
    qsizetype lines = 0;
    for (const CommercialDocumentItem &document : db.documents)
        lines += document.lines.size();
    return media / 3 * 4 + (1 << 16) + db.documents.size() * 1200 + lines * 520 + db.clients.size() * 700
        + db.projects.size() * 1500 + db.accountingPurchases.size() * 700 + db.stockItems.size() * 600;
}

template<class T, class Read>
std::optional<T> decodeWith(const QByteArray &bytes, SessionFileError *error, Read &&read)
{
    SessionJson::Reader r(bytes.constData(), bytes.constData() + bytes.size(), readingMoment());
    T value;
    if (beginRoot(r) && read(r, value) && r.endDocument())
        return value;
    if (error)
        *error = r.error();
    return std::nullopt;
}

std::optional<QByteArray> finishWrite(SessionJson::Writer &w, SessionFileError *error)
{
    if (w.failed()) {
        if (error)
            *error = w.error();
        return std::nullopt;
    }
    return w.take();
}

} // namespace

namespace SessionJson {

bool readValue(Reader &r, AppDatabase &db)
{
    std::uint64_t seen = 0;
    if (!r.readObject([&](std::string_view k) {
            const int index = rootKeyIndex(k);
            if (index < 0)
                return r.skipValue();
            seen |= std::uint64_t(1) << index;
            switch (index) {
            case 0: return readValue(r, db.projects);
            case 1: return readValue(r, db.clients);
            case 2: return readValue(r, db.services);
            case 3: return readValue(r, db.documents);
            case 4: return readValue(r, db.stockItems);
            case 5: return readValue(r, db.purchaseWishlistItems);
            case 6: return readValue(r, db.accountingPurchases);
            case 7: return readValue(r, db.stockCategories);
            case 8: return readValue(r, db.stockSubCategories);
            case 9: return readValue(r, db.stockSubTags);
            case 10: return readValue(r, db.stockTags);
            case 11: return readValue(r, db.stockSettings);
            case 12: return readValue(r, db.projectTags);
            case 13: return readValue(r, db.clientProjectTags);
            case 14: return readValue(r, db.personalProjectTags);
            case 15: return readValue(r, db.clientTags);
            case 16: return readValue(r, db.serviceTags);
            case 17: return readValue(r, db.quoteStatuses);
            case 18: return readValue(r, db.invoiceStatuses);
            case 19: return readValue(r, db.projectStatusOptions);
            case 20: return readValue(r, db.projectStatuses);
            case 21: return readValue(r, db.protectedProjectStatusIDs);
            case 22: return readValue(r, db.protectedQuoteStatusIDs);
            case 23: return readValue(r, db.protectedInvoiceStatusIDs);
            case 24: return readValue(r, db.projectTypeOptions);
            case 25: return readValue(r, db.preferences);
            case 26: return readValue(r, db.companySettings);
            case 27: return readValue(r, db.storagePreferences);
            case 28: return readValue(r, db.accountingRecipeSettings);
            case 29: return readValue(r, db.externalTools);
            case 30: return readValue(r, db.externalToolTags);
            case 31: return readValue(r, db.urssafSettings);
            case 32: return readValue(r, db.urssafDeclarations);
            case 33: return readValue(r, db.recurringPurchases);
            case 34: return readValue(r, db.recurringPurchaseTags);
            case 35: return readValue(r, db.customCalendarEvents);
            case 36: return readValue(r, db.customCalendarTags);
            case 37: return readValue(r, db.notificationStates);
            case 38: return readValue(r, db.sessionName);
            case 39: return readValue(r, db.securityQuestions);
            case 40: return readValue(r, db.sessionProfilePhotoData);
            case 41: return readValue(r, db.sessionProfileImageName);
            case 42: return readValue(r, db.sessionID);
            case 43: return readValue(r, db.embeddedMedia);
            }
            return r.skipValue();
        }))
        return false;
    for (size_t i = 0; i < rootKeys.size(); ++i) {
        if (requiredKeys[i] && !(seen & (std::uint64_t(1) << i)))
            return r.failMissing(rootKeys[i]);
    }
    return true;
}

void writeValue(Writer &w, const AppDatabase &db)
{
    w.beginObject();
    writeField(w, "projects", db.projects);
    writeField(w, "clients", db.clients);
    writeField(w, "services", db.services);
    writeField(w, "documents", db.documents);
    writeField(w, "stockItems", db.stockItems);
    writeField(w, "purchaseWishlistItems", db.purchaseWishlistItems);
    writeField(w, "accountingPurchases", db.accountingPurchases);
    writeField(w, "stockCategories", db.stockCategories);
    writeField(w, "stockSubCategories", db.stockSubCategories);
    writeField(w, "stockSubTags", db.stockSubTags);
    writeField(w, "stockTags", db.stockTags);
    writeField(w, "stockSettings", db.stockSettings);
    writeField(w, "projectTags", db.projectTags);
    writeField(w, "clientProjectTags", db.clientProjectTags);
    writeField(w, "personalProjectTags", db.personalProjectTags);
    writeField(w, "clientTags", db.clientTags);
    writeField(w, "serviceTags", db.serviceTags);
    writeField(w, "quoteStatuses", db.quoteStatuses);
    writeField(w, "invoiceStatuses", db.invoiceStatuses);
    writeField(w, "projectStatusOptions", db.projectStatusOptions);
    writeField(w, "projectStatuses", db.projectStatuses);
    writeField(w, "protectedProjectStatusIDs", db.protectedProjectStatusIDs);
    writeField(w, "protectedQuoteStatusIDs", db.protectedQuoteStatusIDs);
    writeField(w, "protectedInvoiceStatusIDs", db.protectedInvoiceStatusIDs);
    writeField(w, "projectTypeOptions", db.projectTypeOptions);
    writeField(w, "preferences", db.preferences);
    writeField(w, "companySettings", db.companySettings);
    writeField(w, "storagePreferences", db.storagePreferences);
    writeField(w, "accountingRecipeSettings", db.accountingRecipeSettings);
    writeField(w, "externalTools", db.externalTools);
    writeField(w, "externalToolTags", db.externalToolTags);
    writeField(w, "urssafSettings", db.urssafSettings);
    writeField(w, "urssafDeclarations", db.urssafDeclarations);
    writeField(w, "recurringPurchases", db.recurringPurchases);
    writeField(w, "recurringPurchaseTags", db.recurringPurchaseTags);
    writeField(w, "customCalendarEvents", db.customCalendarEvents);
    writeField(w, "customCalendarTags", db.customCalendarTags);
    writeField(w, "notificationStates", db.notificationStates);
    writeField(w, "sessionName", db.sessionName);
    writeField(w, "securityQuestions", db.securityQuestions);
    writeField(w, "sessionProfilePhotoData", db.sessionProfilePhotoData);
    writeField(w, "sessionProfileImageName", db.sessionProfileImageName);
    writeField(w, "sessionID", db.sessionID);
    writeField(w, "embeddedMedia", db.embeddedMedia);
    w.endObject();
}

} // namespace SessionJson

const QStringList &AppDatabase::keys()
{
    static const QStringList list = [] {
        QStringList l;
        for (std::string_view key : rootKeys)
            l.append(QString::fromLatin1(key.data(), qsizetype(key.size())));
        return l;
    }();
    return list;
}

int AppDatabase::keyIndex(QStringView text)
{
    return int(keys().indexOf(text));
}

bool AppDatabase::isRequiredKey(int index)
{
    return index >= 0 && index < int(requiredKeys.size()) && requiredKeys[size_t(index)];
}

std::optional<AppDatabase> AppDatabase::decode(const QByteArray &bytes, SessionFileError *error)
{
    return decodeWith<AppDatabase>(bytes, error,
                                   [](SessionJson::Reader &r, AppDatabase &db) { return SessionJson::readValue(r, db); });
}

std::optional<AppPreferences> AppDatabase::decodePreferences(const QByteArray &bytes, SessionFileError *error)
{
    return decodeWith<AppPreferences>(bytes, error, [](SessionJson::Reader &r, AppPreferences &preferences) {
        bool found = false;
        return r.readObject([&](std::string_view k) {
                   if (k != "preferences")
                       return r.skipValue();
                   found = true;
                   return SessionJson::readValue(r, preferences);
               })
            && (found || r.failMissing("preferences"));
    });
}

std::optional<QByteArray> AppDatabase::encode(const AppDatabase &database, SessionFileFormat format,
                                              SessionFileError *error)
{
    SessionJson::Writer w(estimatedSize(database));
    SessionJson::writeValue(w, database);
    std::optional<QByteArray> compact = finishWrite(w, error);
    if (!compact || format == SessionFileFormat::save)
        return compact;
    // The export sorts the members of every object by key, as the document
    // tree keeps them, and indents one member per line.
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(*compact, &parseError);
    compact.reset();
    if (parseError.error != QJsonParseError::NoError) {
        if (error) {
            *error = SessionFileError{SessionFileError::Kind::unwritable, QString(), parseError.errorString()};
        }
        return std::nullopt;
    }
    return document.toJson(QJsonDocument::Indented);
}

QString SessionFileError::description() const
{
    QString text = kind == Kind::unwritable ? QStringLiteral("Enregistrement impossible")
                                            : QStringLiteral("Fichier de session illisible");
    if (!path.isEmpty())
        text += QStringLiteral(" à « %1 »").arg(path);
    text += QStringLiteral(" : ") + reason;
    if (kind == Kind::syntax && line > 0)
        text += QStringLiteral(" (ligne %1, colonne %2)").arg(line).arg(column);
    return text + QLatin1Char('.');
}

// One record on its own ----------------------------------------------------------------

template<class T>
std::optional<T> decodeRecordJson(const QByteArray &json, SessionFileError *error)
{
    return decodeWith<T>(json, error, [](SessionJson::Reader &r, T &value) { return SessionJson::readValue(r, value); });
}

template<class T>
std::optional<QByteArray> encodeRecordJson(const T &record, SessionFileError *error)
{
    SessionJson::Writer w(4096);
    SessionJson::writeValue(w, record);
    return finishWrite(w, error);
}

#define VZ_RECORD_JSON(Type)                                                                       \
    template std::optional<Type> decodeRecordJson<Type>(const QByteArray &, SessionFileError *); \
    template std::optional<QByteArray> encodeRecordJson<Type>(const Type &, SessionFileError *);

VZ_RECORD_JSON(TagItem)
VZ_RECORD_JSON(StockSubTag)
VZ_RECORD_JSON(CompanyContact)
VZ_RECORD_JSON(ClientItem)
VZ_RECORD_JSON(ServiceItem)
VZ_RECORD_JSON(ProjectEvent)
VZ_RECORD_JSON(ProjectAttachment)
VZ_RECORD_JSON(ProjectFilePath)
VZ_RECORD_JSON(ProjectItem)
VZ_RECORD_JSON(CommercialDocumentLine)
VZ_RECORD_JSON(Encaissement)
VZ_RECORD_JSON(DocumentSnapshot)
VZ_RECORD_JSON(CommercialDocumentItem)
VZ_RECORD_JSON(CompanySettings)
VZ_RECORD_JSON(AccountingRecipeSettings)
VZ_RECORD_JSON(StockCharacteristic)
VZ_RECORD_JSON(StockCategoryItem)
VZ_RECORD_JSON(StockSubCategoryItem)
VZ_RECORD_JSON(StockItem)
VZ_RECORD_JSON(PurchaseWishlistItem)
VZ_RECORD_JSON(StockSettings)
VZ_RECORD_JSON(AccountingPurchaseItem)
VZ_RECORD_JSON(ExternalTool)
VZ_RECORD_JSON(URSSAFSettings)
VZ_RECORD_JSON(URSSAFDeclaration)
VZ_RECORD_JSON(RecurringPausePeriod)
VZ_RECORD_JSON(DebitDayEntry)
VZ_RECORD_JSON(ExceptionalPaymentDate)
VZ_RECORD_JSON(RecurringPurchase)
VZ_RECORD_JSON(SearchSettings)
VZ_RECORD_JSON(SidebarMenuItemConfig)
VZ_RECORD_JSON(AppPreferences)
VZ_RECORD_JSON(StoragePreferences)
VZ_RECORD_JSON(CustomCalendarTag)
VZ_RECORD_JSON(CustomCalendarEvent)
VZ_RECORD_JSON(NotificationState)
VZ_RECORD_JSON(SecurityQuestion)
VZ_RECORD_JSON(AppDatabase)

#undef VZ_RECORD_JSON
