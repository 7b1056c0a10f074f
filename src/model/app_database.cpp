#include "model/app_database.h"

#include "model/record_schema.h"
#include "model/record_json.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <string_view>

namespace {

using namespace SessionJson;

// The 44 keys of the root, in field order.
constexpr std::tuple rootFields{
    req("projects", &AppDatabase::projects),
    req("clients", &AppDatabase::clients),
    req("services", &AppDatabase::services),
    req("documents", &AppDatabase::documents),
    req("stockItems", &AppDatabase::stockItems),
    req("purchaseWishlistItems", &AppDatabase::purchaseWishlistItems),
    req("accountingPurchases", &AppDatabase::accountingPurchases),
    req("stockCategories", &AppDatabase::stockCategories),
    opt("stockSubCategories", &AppDatabase::stockSubCategories),
    opt("stockSubTags", &AppDatabase::stockSubTags),
    req("stockTags", &AppDatabase::stockTags),
    req("stockSettings", &AppDatabase::stockSettings),
    req("projectTags", &AppDatabase::projectTags),
    opt("clientProjectTags", &AppDatabase::clientProjectTags),
    opt("personalProjectTags", &AppDatabase::personalProjectTags),
    req("clientTags", &AppDatabase::clientTags),
    req("serviceTags", &AppDatabase::serviceTags),
    req("quoteStatuses", &AppDatabase::quoteStatuses),
    req("invoiceStatuses", &AppDatabase::invoiceStatuses),
    req("projectStatusOptions", &AppDatabase::projectStatusOptions),
    opt("projectStatuses", &AppDatabase::projectStatuses),
    opt("protectedProjectStatusIDs", &AppDatabase::protectedProjectStatusIDs),
    opt("protectedQuoteStatusIDs", &AppDatabase::protectedQuoteStatusIDs),
    opt("protectedInvoiceStatusIDs", &AppDatabase::protectedInvoiceStatusIDs),
    req("projectTypeOptions", &AppDatabase::projectTypeOptions),
    req("preferences", &AppDatabase::preferences),
    req("companySettings", &AppDatabase::companySettings),
    req("storagePreferences", &AppDatabase::storagePreferences),
    req("accountingRecipeSettings", &AppDatabase::accountingRecipeSettings),
    opt("externalTools", &AppDatabase::externalTools),
    opt("externalToolTags", &AppDatabase::externalToolTags),
    opt("urssafSettings", &AppDatabase::urssafSettings),
    opt("urssafDeclarations", &AppDatabase::urssafDeclarations),
    opt("recurringPurchases", &AppDatabase::recurringPurchases),
    opt("recurringPurchaseTags", &AppDatabase::recurringPurchaseTags),
    opt("customCalendarEvents", &AppDatabase::customCalendarEvents),
    opt("customCalendarTags", &AppDatabase::customCalendarTags),
    opt("notificationStates", &AppDatabase::notificationStates),
    opt("sessionName", &AppDatabase::sessionName),
    opt("securityQuestions", &AppDatabase::securityQuestions),
    opt("sessionProfilePhotoData", &AppDatabase::sessionProfilePhotoData),
    opt("sessionProfileImageName", &AppDatabase::sessionProfileImageName),
    opt("sessionID", &AppDatabase::sessionID),
    opt("embeddedMedia", &AppDatabase::embeddedMedia),
};
static_assert(std::tuple_size_v<decltype(rootFields)> == 44);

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
    // Every kind a session may hold many of: a buffer grown by doubling
    // copies itself each time and leaves the copies freed in the writer's
    // arena, which the process then keeps.
    const auto count = [](const auto &list) { return list ? list->size() : qsizetype(0); };
    return media / 3 * 4 + (1 << 16) + db.documents.size() * 1200 + lines * 520 + db.clients.size() * 700
        + db.projects.size() * 1500 + db.accountingPurchases.size() * 700 + db.stockItems.size() * 600
        + db.services.size() * 500 + db.purchaseWishlistItems.size() * 500 + count(db.externalTools) * 500
        + count(db.urssafDeclarations) * 450 + count(db.recurringPurchases) * 450
        + count(db.customCalendarEvents) * 350;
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
VZ_PLAIN_CODEC(AppDatabase, rootFields)
} // namespace SessionJson

const QStringList &AppDatabase::keys()
{
    static const QStringList list = [] {
        QStringList l;
        std::apply([&](const auto &...field) { (l.append(QString::fromLatin1(field.key.data(), qsizetype(field.key.size()))), ...); },
                   rootFields);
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
    static const QList<bool> required = [] {
        QList<bool> l;
        std::apply([&](const auto &...field) { (l.append(field.missing == Missing::fails), ...); }, rootFields);
        return l;
    }();
    return index >= 0 && index < required.size() && required.at(index);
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

std::optional<qint64> AppDatabase::encodeTo(const AppDatabase &database,
                                            const std::function<bool(const char *, qsizetype)> &sink,
                                            SessionFileError *error)
{
    SessionJson::Writer w(qsizetype(4) << 20, sink);
    SessionJson::writeValue(w, database);
    const qint64 size = w.finish();
    if (w.failed()) {
        if (error)
            *error = w.error();
        return std::nullopt;
    }
    return size;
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
