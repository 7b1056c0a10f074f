// Reading rules of each record: required keys, defaults, older keys, what the
// writers leave out, and the helpers the screens take from the records.

#include "model/app_database.h"
#include "model/record_ids.h"
#include "model/record_json.h"

#include "json_text.h"

#include <QtTest>

#include <functional>

using namespace TestJson;

namespace {

// Gives the decoded record itself, so a test can read it in one expression. QVERIFY expands to a
// plain return and cannot be used in a function that returns a value, so a failed read ends in
// qFatal. That aborts the whole run rather than failing one test, so call this only with JSON that
// is expected to decode. Text expected to fail goes through attempt() instead.
template<class T>
T mustRead(const QByteArray &json)
{
    SessionFileError error;
    const std::optional<T> value = decodeRecordJson<T>(json, &error);
    if (!value)
        qFatal("unexpected read failure: %s", qPrintable(error.description()));
    return *value;
}

// The writing counterpart of mustRead, with the same abort on failure. Together they make the
// round trips below: mustRead<T>(mustWrite(value)) shows what survives being stored.
template<class T>
QByteArray mustWrite(const T &value)
{
    SessionFileError error;
    const std::optional<QByteArray> json = encodeRecordJson(value, &error);
    if (!json)
        qFatal("unexpected write failure: %s", qPrintable(error.description()));
    return *json;
}

// Reads `json` as the named record; the error when it fails.
using Attempt = std::function<std::optional<SessionFileError>(const QByteArray &)>;

// Hides the record type behind one function signature, so records of unrelated types can sit in
// the same map and be picked by a name from a data row.
template<class T>
Attempt attempt()
{
    // The return type is spelled out because the two returns have different types, std::nullopt
    // and SessionFileError, and a lambda cannot deduce a common one. The result is inverted
    // compared with decodeRecordJson: an empty optional means the read succeeded.
    return [](const QByteArray &json) -> std::optional<SessionFileError> {
        SessionFileError error;
        if (decodeRecordJson<T>(json, &error))
            return std::nullopt;
        return error;
    };
}

// Maps the text in the "record" column of strictFailures_data to a reader. A record needs an entry
// here before a row can name it; a row with an unlisted name fails the contains() check in
// strictFailures.
const QMap<QString, Attempt> &readers()
{
    // A function-local static is built on the first call and reused for the later rows, so the
    // returned reference stays valid for the whole run.
    static const QMap<QString, Attempt> map{
        {QStringLiteral("TagItem"), attempt<TagItem>()},
        {QStringLiteral("ClientItem"), attempt<ClientItem>()},
        {QStringLiteral("ProjectItem"), attempt<ProjectItem>()},
        {QStringLiteral("CommercialDocumentLine"), attempt<CommercialDocumentLine>()},
        {QStringLiteral("CommercialDocumentItem"), attempt<CommercialDocumentItem>()},
        {QStringLiteral("PurchaseWishlistItem"), attempt<PurchaseWishlistItem>()},
        {QStringLiteral("StockCategoryItem"), attempt<StockCategoryItem>()},
        {QStringLiteral("StockItem"), attempt<StockItem>()},
        {QStringLiteral("AccountingPurchaseItem"), attempt<AccountingPurchaseItem>()},
        {QStringLiteral("ExternalTool"), attempt<ExternalTool>()},
        {QStringLiteral("URSSAFSettings"), attempt<URSSAFSettings>()},
        {QStringLiteral("URSSAFDeclaration"), attempt<URSSAFDeclaration>()},
        {QStringLiteral("RecurringPurchase"), attempt<RecurringPurchase>()},
        {QStringLiteral("AppPreferences"), attempt<AppPreferences>()},
        {QStringLiteral("StoragePreferences"), attempt<StoragePreferences>()},
        {QStringLiteral("CustomCalendarEvent"), attempt<CustomCalendarEvent>()},
        {QStringLiteral("CustomCalendarTag"), attempt<CustomCalendarTag>()},
        {QStringLiteral("NotificationState"), attempt<NotificationState>()},
        {QStringLiteral("SecurityQuestion"), attempt<SecurityQuestion>()},
        {QStringLiteral("CompanySettings"), attempt<CompanySettings>()},
        {QStringLiteral("AccountingRecipeSettings"), attempt<AccountingRecipeSettings>()},
    };
    return map;
}

// The smallest client text that still reads: eight keys, with empty strings accepted as values.
// The address lines, siret, contacts, tags and photo are left out because the reader supplies
// something for them.
const char *const minimalClient =
    "{'id':'$1','kind':'Particulier','firstName':'','lastName':'','company':'','email':'','phone':'','notes':''}";
// Nine company keys that are enough for a read, without the surrounding braces, so a test can add
// further members before closing the object. Dropping additionalLegalText from this set is a
// failing row in strictFailures_data.
const char *const company9 = "'displayName':'A','ownerName':'B','legalStatus':'EI','siret':'1','addressLine1':'',"
                             "'addressLine2':'','tvaNote':'','latePenaltyText':'','additionalLegalText':''";

// Sets just the four fields that the name rows vary; the rest of the ClientItem keeps its
// defaults.
ClientItem client(ClientKind kind, const QString &first, const QString &last, const QString &company)
{
    ClientItem c;
    c.kind = kind;
    c.firstName = first;
    c.lastName = last;
    c.company = company;
    return c;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it runs before the slot with the same name less the suffix and fills the table that QFETCH reads
// there. Renaming one of a pair without the other breaks the link.
class TestRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A missing or null required key, a bad value or an unknown text fails
    // the record, and the error names the member.
    void strictFailures_data()
    {
        // The columns have to be declared before the first row, and the row helper must stream its
        // values in this same order and with these exact types.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("path");
        QTest::addColumn<SessionFileError::Kind>("kind");
        using K = SessionFileError::Kind;
        // Keeps each case to one call. J turns the single-quoted shorthand into the JSON that is
        // read, where $1 and $2 stand for the identifiers the tests get from id(1) and id(2).
        auto row = [](const char *name, const char *record, const char *json, const char *path, K kind) {
            QTest::newRow(name) << QString::fromLatin1(record) << J(json) << QString::fromUtf8(path) << kind;
        };
        row("tag without color", "TagItem", "{'id':'$1','name':'a'}", "color", K::missingKey);
        // Null in a required key is reported as missingKey, exactly like the absent key in the row
        // above, not as a wrong type.
        row("tag with null color", "TagItem", "{'id':'$1','name':'a','color':null}", "color", K::missingKey);
        row("tag colour by another name", "TagItem", "{'id':'$1','name':'a','color':'grey'}", "color", K::invalidValue);
        row("client without kind", "ClientItem",
            "{'id':'$1','firstName':'','lastName':'','company':'','email':'','phone':'','notes':''}", "kind", K::missingKey);
        row("client without notes", "ClientItem",
            "{'id':'$1','kind':'Particulier','firstName':'','lastName':'','company':'','email':'','phone':''}", "notes",
            K::missingKey);
        row("client kind in lower case", "ClientItem",
            "{'id':'$1','kind':'particulier','firstName':'','lastName':'','company':'','email':'','phone':'','notes':''}",
            "kind", K::invalidValue);
        // Stored texts are matched exactly. Neither a trailing space here nor the lower case in
        // the previous row is forgiven, so a reader that trims or folds case would break these two
        // rows.
        row("client kind with a trailing space", "ClientItem",
            "{'id':'$1','kind':'Particulier ','firstName':'','lastName':'','company':'','email':'','phone':'','notes':''}",
            "kind", K::invalidValue);
        // For nested records the path holds the list name, the zero-based index and the member:
        // the first contact without a phone gives contacts[0].phone. The outer client is complete,
        // so nothing else can be reported first.
        row("contact without phone", "ClientItem",
            "{'id':'$1','kind':'Particulier','firstName':'','lastName':'','company':'','email':'','phone':'','notes':'',"
            "'contacts':[{'id':'$2','firstName':'','lastName':'','role':'','email':''}]}",
            "contacts[0].phone", K::missingKey);
        row("project without notes", "ProjectItem", "{'id':'$1','title':'','info':'','type':'','status':''}", "notes",
            K::missingKey);
        row("project without info", "ProjectItem", "{'id':'$1','title':'','type':'','status':'','notes':''}", "info",
            K::missingKey);
        row("event without duration", "ProjectItem",
            "{'id':'$1','title':'','info':'','type':'','status':'','notes':'',"
            "'events':[{'id':'$2','name':'','date':'2024-01-01T00:00:00Z','location':''}]}",
            "events[0].duration", K::missingKey);
        row("event without location", "ProjectItem",
            "{'id':'$1','title':'','info':'','type':'','status':'','notes':'',"
            "'events':[{'id':'$2','name':'','date':'2024-01-01T00:00:00Z','duration':''}]}",
            "events[0].location", K::missingKey);
        row("attachment kind with a capital", "ProjectItem",
            "{'id':'$1','title':'','info':'','type':'','status':'','notes':'',"
            "'attachments':[{'id':'$2','originalFileName':'a.png','storedFileURL':'file:///a.png','kind':'Image'}]}",
            "attachments[0].kind", K::invalidValue);
        // 'folder' is refused as a stored text for the type. The URSSAFDeclaration row with
        // 'monthly' below checks the same rule: the name of an enumerator is not accepted in place
        // of its stored text.
        row("file shortcut type by case name", "ProjectItem",
            "{'id':'$1','title':'','info':'','type':'','status':'','notes':'',"
            "'filePaths':[{'id':'$2','name':'','type':'folder','path':'/'}]}",
            "filePaths[0].type", K::invalidValue);
        // kind, tvaRate and quantity are absent here too, but they have defaults, as
        // documentLines() shows. isOffered has none, so it is the member named in the error.
        row("line without isOffered", "CommercialDocumentLine", "{'id':'$1','title':'','details':'','priceTTC':1}",
            "isOffered", K::missingKey);
        row("line kind with a capital", "CommercialDocumentLine",
            "{'id':'$1','kind':'Service','title':'','details':'','priceTTC':1,'isOffered':false}", "kind", K::invalidValue);
        // The quoted 12 is a string where a number is expected, which gives wrongType. The other
        // kind, invalidValue, is for a value of the right JSON type that the record cannot take,
        // such as 2.5 for dueDays.
        row("line price as text", "CommercialDocumentLine",
            "{'id':'$1','title':'','details':'','priceTTC':'12','isOffered':false}", "priceTTC", K::wrongType);
        row("document without notes", "CommercialDocumentItem",
            "{'id':'$1','kind':'Devis','number':'','issueDate':'2024-01-01T00:00:00Z','dueDays':0,'lines':[]}", "notes",
            K::missingKey);
        row("document without lines", "CommercialDocumentItem",
            "{'id':'$1','kind':'Devis','number':'','issueDate':'2024-01-01T00:00:00Z','dueDays':0,'notes':''}", "lines",
            K::missingKey);
        // 2.5 passes as a JSON number but not as a whole one, so it is refused rather than rounded
        // or cut to 2. The stock and purchase quantities below follow the same rule.
        row("fractional dueDays", "CommercialDocumentItem",
            "{'id':'$1','kind':'Devis','number':'','issueDate':'2024-01-01T00:00:00Z','dueDays':2.5,'notes':'','lines':[]}",
            "dueDays", K::invalidValue);
        row("unknown sourceKind", "CommercialDocumentItem",
            "{'id':'$1','kind':'Devis','sourceKind':'Importé','number':'','issueDate':'2024-01-01T00:00:00Z','dueDays':0,"
            "'notes':'','lines':[]}",
            "sourceKind", K::invalidValue);
        row("unknown deposit decision", "CommercialDocumentItem",
            "{'id':'$1','kind':'Devis','number':'','issueDate':'2024-01-01T00:00:00Z','dueDays':0,'notes':'','lines':[],"
            "'acompteRefundStatus':'Refunded'}",
            "acompteRefundStatus", K::invalidValue);
        // The older linkedProjectID is checked even though the list is present and would win.
        // Sub-tags and stock sub-categories differ: tagsAndSubTags() and stock() read texts whose
        // older value is unusable, and they succeed because the list is there.
        row("invalid legacy project beside the list", "CommercialDocumentItem",
            "{'id':'$1','kind':'Devis','number':'','issueDate':'2024-01-01T00:00:00Z','dueDays':0,'notes':'','lines':[],"
            "'linkedProjectIDs':[],'linkedProjectID':'nope'}",
            "linkedProjectID", K::invalidValue);
        row("unknown revenue category of a line", "CommercialDocumentItem",
            "{'id':'$1','kind':'Facture','number':'','issueDate':'2024-01-01T00:00:00Z','dueDays':0,'notes':'','lines':"
            "[{'id':'$2','title':'','details':'','priceTTC':1,'isOffered':false,'prestationType':'BNC'}]}",
            "lines[0].prestationType", K::invalidValue);
        row("wishlist without characteristics", "PurchaseWishlistItem",
            "{'id':'$1','title':'','categoryIDs':[],'tagIDs':[],'status':'À acheter','orderURL':'','notes':''}",
            "characteristics", K::missingKey);
        row("wishlist without status", "PurchaseWishlistItem",
            "{'id':'$1','title':'','categoryIDs':[],'tagIDs':[],'orderURL':'','notes':'','characteristics':[]}", "status",
            K::missingKey);
        row("wishlist without tagIDs", "PurchaseWishlistItem",
            "{'id':'$1','title':'','categoryIDs':[],'status':'Acheté','orderURL':'','notes':'','characteristics':[]}",
            "tagIDs", K::missingKey);
        row("wishlist without orderURL", "PurchaseWishlistItem",
            "{'id':'$1','title':'','categoryIDs':[],'tagIDs':[],'status':'Acheté','notes':'','characteristics':[]}",
            "orderURL", K::missingKey);
        // A category must carry tagIDs, even if empty, while a StockItem without that key reads as
        // an empty list. The rule belongs to the record, not to the name of the key.
        row("category without tagIDs", "StockCategoryItem", "{'id':'$1','name':''}", "tagIDs", K::missingKey);
        row("fractional stock quantity", "StockItem", "{'id':'$1','title':'','quantity':1.5}", "quantity",
            K::invalidValue);
        row("fractional purchase quantity", "AccountingPurchaseItem", "{'id':'$1','quantity':2.5}", "quantity",
            K::invalidValue);
        row("tool without password", "ExternalTool",
            "{'id':'$1','name':'','login':'','websiteURL':'','notes':'','tagIDs':[],'createdAt':'2024-01-01T00:00:00Z'}",
            "password", K::missingKey);
        row("tool without createdAt", "ExternalTool",
            "{'id':'$1','name':'','login':'','password':'','websiteURL':'','notes':'','tagIDs':[]}", "createdAt",
            K::missingKey);
        row("unknown regime", "URSSAFSettings", "{'regime':'Micro'}", "regime", K::invalidValue);
        row("declaration frequency by case name", "URSSAFDeclaration", "{'frequency':'monthly'}", "frequency",
            K::invalidValue);
        // A subscription itself may lack an id, since "{}" reads as a RecurringPurchase in
        // subscriptions(), but a pause inside it may not.
        row("pause without id", "RecurringPurchase", "{'pausePeriods':[{'startDate':'2024-01-01T00:00:00Z'}]}",
            "pausePeriods[0].id", K::missingKey);
        row("debit-day change without day", "RecurringPurchase",
            "{'debitDayHistory':[{'appliedFrom':'2024-01-01T00:00:00Z'}]}", "debitDayHistory[0].day", K::missingKey);
        row("moved payment without its new date", "RecurringPurchase",
            "{'exceptionalDates':[{'id':'$2','periodStart':'2024-01-01T00:00:00Z'}]}", "exceptionalDates[0].replacementDate",
            K::missingKey);
        row("subscription frequency in English", "RecurringPurchase", "{'frequency':'Monthly'}", "frequency",
            K::invalidValue);
        row("search settings without enabledFields", "AppPreferences", "{'searchSettings':{'useAllFields':true}}",
            "searchSettings.enabledFields", K::missingKey);
        // The path goes down to the element of the plain text list, enabledFields[0]. 'Title' with
        // a capital is refused, since the match is exact here as well.
        row("unknown search field", "AppPreferences", "{'searchSettings':{'useAllFields':false,'enabledFields':['Title']}}",
            "searchSettings.enabledFields[0]", K::invalidValue);
        row("sidebar entry without isEnabled", "AppPreferences",
            "{'sidebarMenuItems':[{'id':'$1','systemName':'x','defaultKey':'clients','displayName':'Clients'}]}",
            "sidebarMenuItems[0].isEnabled", K::missingKey);
        row("appearance in English", "AppPreferences", "{'appearanceMode':'Dark'}", "appearanceMode", K::invalidValue);
        // The folder is optional and the switch is required, so a text with just the folder fails.
        // preferences() reads the reverse case, the switch without a folder.
        row("storage without backupAlwaysEnabled", "StoragePreferences", "{'backupFolderURL':'file:///media'}",
            "backupAlwaysEnabled", K::missingKey);
        // The event's id is absent as well, but the reader makes one up, so the error is about the
        // title. calendarEvents() checks the generated id.
        row("calendar event without title", "CustomCalendarEvent", "{'date':'2024-01-01T00:00:00Z'}", "title",
            K::missingKey);
        row("calendar event without date", "CustomCalendarEvent", "{'title':'a'}", "date", K::missingKey);
        row("calendar tag without colour", "CustomCalendarTag", "{'id':'$1','name':'a'}", "hexColor", K::missingKey);
        row("notification state without toastDismissed", "NotificationState", "{'neverShow':false}", "toastDismissed",
            K::missingKey);
        row("security question without digest", "SecurityQuestion", "{'id':'$1','question':'?'}", "answerHash",
            K::missingKey);
        row("company without additionalLegalText", "CompanySettings",
            "{'displayName':'A','ownerName':'B','legalStatus':'EI','siret':'1','addressLine1':'','addressLine2':'',"
            "'tvaNote':'','latePenaltyText':''}",
            "additionalLegalText", K::missingKey);
        row("receipts book without buttonTitle", "AccountingRecipeSettings",
            "{'companyName':'','ownerName':'','legalStatus':'','siret':'','addressLine1':'','addressLine2':'','title':''}",
            "buttonTitle", K::missingKey);
    }
    void strictFailures()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, json);
        QFETCH(QString, path);
        QFETCH(SessionFileError::Kind, kind);
        // Has to come before the lookup: QMap::value gives an empty std::function for an unknown
        // name, and calling that throws std::bad_function_call instead of failing the row with the
        // record's name.
        QVERIFY2(readers().contains(record), qPrintable(record));
        const std::optional<SessionFileError> error = readers().value(record)(json);
        QVERIFY2(error, "the read should fail");
        // Path and kind are compared exactly. The reason only has to be non-empty, so its wording
        // can change without touching the rows.
        QCOMPARE(error->path, path);
        QCOMPARE(error->kind, kind);
        QVERIFY(!error->reason.isEmpty());
    }

    void tagsAndSubTags()
    {
        // A sub-tag takes blue without a colour; older files name one parent.
        StockSubTag sub = mustRead<StockSubTag>(J("{'id':'$1','name':'a','parentTagID':'$2'}"));
        QCOMPARE(sub.color, TagColorOption::blue);
        QCOMPARE(sub.parentTagIDs, QList<QUuid>{id(2)});
        const QByteArray written = mustWrite(sub);
        // The key set shows the conversion is one way: a sub-tag read from parentTagID is written
        // with parentTagIDs and no longer with the older key.
        QCOMPARE(keysOf(written), sorted({QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("parentTagIDs"),
                                          QStringLiteral("color")}));
        QCOMPARE(mustRead<StockSubTag>(written), sub);

        // Both keys: the list wins, even empty, and the older value is not looked at.
        sub = mustRead<StockSubTag>(J("{'id':'$1','name':'a','parentTagIDs':[],'parentTagID':'not an id'}"));
        QVERIFY(sub.parentTagIDs.isEmpty());
        sub = mustRead<StockSubTag>(J("{'id':'$1','name':'a'}"));
        QVERIFY(sub.parentTagIDs.isEmpty());
        // A null list counts as absent, so the older key is used and gives id(3). An empty list,
        // two reads above, counts as present and gives no parents.
        sub = mustRead<StockSubTag>(J("{'id':'$1','name':'a','parentTagIDs':null,'parentTagID':'$3'}"));
        QCOMPARE(sub.parentTagIDs, QList<QUuid>{id(3)});
    }

    void clientsAndServices()
    {
        const ClientItem c = mustRead<ClientItem>(J(minimalClient));
        QVERIFY(c.contacts.isEmpty() && c.tagIDs.isEmpty() && !c.photoURL);
        QVERIFY(c.addressLine1.isEmpty() && c.addressLine2.isEmpty() && c.siret.isEmpty());
        const QStringList clientKeys = keysOf(mustWrite(c));
        // The eight keys of minimalClient plus contacts, tagIDs, addressLine1, addressLine2 and
        // siret make 13. Empty texts and empty lists are written; an unset optional is not.
        QCOMPARE(clientKeys.size(), 13); // all but the absent photo
        QVERIFY(clientKeys.contains(QStringLiteral("siret")) && clientKeys.contains(QStringLiteral("contacts")));
        QVERIFY(!clientKeys.contains(QStringLiteral("photoURL")));

        const ServiceItem s = mustRead<ServiceItem>(J("{'id':'$1','title':'Logo','description':''}"));
        QCOMPARE(s.prestationType, ServicePrestationType::prestationsLiberalesBNC);
        QVERIFY(s.priceTTC.isEmpty() && s.notes.isEmpty() && !s.iconName && s.tagIDs.isEmpty());
        // Three keys were read, and prestationType, priceTTC, notes and tagIDs are added on
        // writing, which makes seven. The unset iconName stays out.
        QCOMPARE(keysOf(mustWrite(s)).size(), 7);
    }

    void clientNames_data()
    {
        QTest::addColumn<ClientItem>("client");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("sortName");
        const auto P = ClientKind::particulier;
        const auto B = ClientKind::professionnel;
        // A private client shows the last name in capitals, then the first name, and the company
        // is ignored. The sort name is the last name as typed, so "dupont" keeps its lower case
        // there.
        QTest::newRow("private person") << client(P, QStringLiteral("Jean"), QStringLiteral("dupont"), QStringLiteral("Acme"))
                                        << QStringLiteral("DUPONT Jean") << QStringLiteral("dupont");
        // Both names are trimmed before the choice is made. The last name is blank after trimming,
        // so the sort name falls back to the first name, and the display name gets no stray space.
        QTest::newRow("first name only") << client(P, QStringLiteral(" Jean "), QStringLiteral("  "), QString())
                                         << QStringLiteral("Jean") << QStringLiteral("Jean");
        // Upper-casing may lengthen the text, since ß becomes SS. The trailing newline is dropped
        // from both results, and the sort name keeps the ß.
        QTest::newRow("last name only") << client(P, QString(), QStringLiteral("straße\n"), QString())
                                        << QStringLiteral("STRASSE") << QStringLiteral("straße");
        // The placeholder is for display alone; the sort name stays empty. The company is not used
        // as a substitute, because the client is a private person.
        QTest::newRow("no name") << client(P, QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral("Acme"))
                                 << QStringLiteral("Client sans nom") << QString();
        QTest::newRow("business") << client(B, QStringLiteral("Anne"), QStringLiteral("Roux"), QStringLiteral(" Acme "))
                                  << QStringLiteral("Acme") << QStringLiteral("Acme");
        // The reverse of the row above: a business with a blank company gets its own placeholder,
        // although Anne Roux is available as a person's name.
        QTest::newRow("business without company")
            << client(B, QStringLiteral("Anne"), QStringLiteral("Roux"), QStringLiteral("  "))
            << QStringLiteral("Entreprise sans nom") << QString();
    }
    void clientNames()
    {
        // This local hides the client() helper for the rest of the slot, so the calls below are on
        // the fetched value.
        QFETCH(ClientItem, client);
        QFETCH(QString, displayName);
        QFETCH(QString, sortName);
        QCOMPARE(client.displayName(), displayName);
        QCOMPARE(client.sortName(), sortName);
    }

    void contactNames()
    {
        CompanyContact contact;
        contact.firstName = QStringLiteral("Anne");
        QCOMPARE(contact.displayName(), QStringLiteral("Anne"));
        // The outer space of "Roux " is trimmed while the double space inside the first name is
        // kept. Unlike a private client, a contact shows the first name first and without
        // capitals.
        contact.firstName = QStringLiteral("Anne  Marie");
        contact.lastName = QStringLiteral("Roux ");
        QCOMPARE(contact.displayName(), QStringLiteral("Anne  Marie Roux"));
        contact.firstName = QStringLiteral(" ");
        contact.lastName = QString();
        QCOMPARE(contact.displayName(), QStringLiteral("Contact sans nom"));
    }

    void projects()
    {
        // isCancelled is given as null on purpose: a key with a default treats null like an absent
        // key and reads as false, where a required key would fail.
        const ProjectItem p = mustRead<ProjectItem>(
            J("{'id':'$1','title':'Site','info':'','type':'Client','status':'En cours','notes':'','isCancelled':null}"));
        QVERIFY(!p.linkedClientID && !p.linkedServiceID && !p.photoURL && !p.iconName && !p.endDate
                && !p.completionState && !p.cancelledAt && !p.preCancelStatus && !p.startDate);
        QVERIFY(!p.isCancelled && p.events.isEmpty() && p.attachments.isEmpty() && p.filePaths.isEmpty());
        // Exact set of written keys. The nine optionals checked above are unset and therefore left
        // out, while the empty lists and the false isCancelled are written. A new non-optional
        // field has to be added to this list.
        QCOMPARE(keysOf(mustWrite(p)),
                 sorted({QStringLiteral("id"), QStringLiteral("title"), QStringLiteral("info"), QStringLiteral("type"),
                         QStringLiteral("status"), QStringLiteral("notes"), QStringLiteral("events"),
                         QStringLiteral("tagIDs"), QStringLiteral("attachments"), QStringLiteral("filePaths"),
                         QStringLiteral("isCancelled"), QStringLiteral("linkedInvoiceIDs"),
                         QStringLiteral("linkedQuoteIDs")}));

        // An empty text is a value: written back, not left out.
        ProjectItem cancelled = p;
        // Assigning QString() gives the optional a value, even though that string is null and
        // empty. The writer has to test whether the optional is set, not whether the text is
        // empty, or this key would be lost.
        cancelled.preCancelStatus = QString();
        QVERIFY(keysOf(mustWrite(cancelled)).contains(QStringLiteral("preCancelStatus")));
        const ProjectItem withEvent = mustRead<ProjectItem>(
            J("{'id':'$1','title':'','info':'','type':'','status':'','notes':'',"
              "'events':[{'id':'$2','name':'Salon','date':'2024-05-01T08:00:00Z','location':'','duration':''}]}"));
        // The count comes first because indexing an empty QList is invalid; a failed comparison
        // leaves the slot before events[0] is reached.
        QCOMPARE(withEvent.events.size(), 1);
        QCOMPARE(withEvent.events[0].location, QString());
    }

    void documentLines()
    {
        // Just the five required keys. The quantity defaults to 1 and not 0, so a line without one
        // still stands for one unit; the discount switches are off and the rates are 0.
        const CommercialDocumentLine line = mustRead<CommercialDocumentLine>(
            J("{'id':'$1','title':'Maquette','details':'','priceTTC':100,'isOffered':false}"));
        QCOMPARE(line.kind, CommercialDocumentLineKind::service);
        QCOMPARE(line.tvaRate, 0.0);
        QCOMPARE(line.quantity, 1.0);
        QVERIFY(!line.discountIsPercent && !line.lineDiscountEnabled && !line.lineDiscountIsPercent);
        QCOMPARE(line.lineDiscountValue, 0.0);
        QVERIFY(!line.linkedServiceID && !line.discountLinkedLineID);
        QCOMPARE(line.prestationType, ServicePrestationType::prestationsLiberalesBNC);
        // The five keys read above plus kind, tvaRate, quantity, prestationType and the four
        // discount fields give the 13.
        QCOMPARE(keysOf(mustWrite(line)).size(), 13); // fifteen less the two absent identifiers
    }

    void documents()
    {
        // The closing brace is left off so that read() can append members. Each text passed to it
        // therefore starts with a comma, and the empty one gives the plain document.
        const char *base = "{'id':'$1','kind':'Facture','number':'F1','issueDate':'2024-01-01T00:00:00Z','dueDays':0,"
                           "'notes':'','lines':[]";
        auto read = [&](const char *more) {
            // The joined QByteArray is a temporary that lives until the end of this full
            // expression, so the pointer from constData() is still valid while J reads it. Storing
            // that pointer in a variable first would leave it dangling.
            return mustRead<CommercialDocumentItem>(J((QByteArray(base) + more + "}").constData()));
        };
        const CommercialDocumentItem plain = read("");
        QCOMPARE(plain.sourceKind, CommercialDocumentSourceKind::editor);
        QVERIFY(plain.paymentTerms.isEmpty() && plain.encaissements.isEmpty() && plain.linkedProjectIDs.isEmpty());
        QVERIFY(!plain.paymentMethod && !plain.pdfSnapshot && !plain.acompteRefundStatus);

        const CommercialDocumentItem legacy = read(",'linkedProjectID':'$2'");
        QCOMPARE(legacy.linkedProjectIDs, QList<QUuid>{id(2)});
        const QStringList keys = keysOf(mustWrite(legacy));
        QVERIFY(keys.contains(QStringLiteral("linkedProjectIDs")) && !keys.contains(QStringLiteral("linkedProjectID")));
        QVERIFY(keys.contains(QStringLiteral("encaissements")) && !keys.contains(QStringLiteral("paymentMethod")));
        // Same order of preference as for sub-tags: an empty list wins over the older key, while
        // the null list in the next check gives way to it.
        QVERIFY(read(",'linkedProjectIDs':[],'linkedProjectID':'$2'").linkedProjectIDs.isEmpty());
        QCOMPARE(read(",'linkedProjectIDs':null,'linkedProjectID':'$3'").linkedProjectIDs, QList<QUuid>{id(3)});

        const CommercialDocumentItem emptyMethod = read(",'paymentMethod':''");
        // The expected value is an optional holding an empty text, which differs from an unset
        // one. Comparing with a bare empty check would not tell the two apart.
        QCOMPARE(emptyMethod.paymentMethod, std::optional<QString>(QString()));
        QVERIFY(keysOf(mustWrite(emptyMethod)).contains(QStringLiteral("paymentMethod")));
    }

    void paymentsWithoutIdentifierOrCreationTime()
    {
        const QByteArray json = J("{'amount':10,'date':'2024-01-01T00:00:00Z','paymentMethod':''}");
        // The current time cut to whole seconds. The record's own time has no milliseconds, so a
        // read at 12:00:05.700 gives 12:00:05.000, which would be earlier than an uncut lower
        // bound of 12:00:05.690 and fail the check.
        const QDateTime before = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
        const Encaissement first = mustRead<Encaissement>(json);
        // The same text is read twice on purpose: an identifier made up by the reader has to be
        // new for each read, so the two payments must not end up equal.
        const Encaissement second = mustRead<Encaissement>(json);
        QVERIFY(!first.id.isNull() && !second.id.isNull());
        QVERIFY(first.id != second.id);
        QVERIFY(first.createdAt >= before && first.createdAt <= QDateTime::currentDateTimeUtc());
        QCOMPARE(first.createdAt.time().msec(), 0);
        // Once written, the identifier stays.
        QCOMPARE(mustRead<Encaissement>(mustWrite(first)).id, first.id);
    }

    void stock()
    {
        const StockItem item = mustRead<StockItem>(J("{'id':'$1','title':'Papier'}"));
        QVERIFY(!item.photoURL && !item.iconName && !item.quantity && item.characteristics.isEmpty());
        QVERIFY(item.orderURL.isEmpty() && item.notes.isEmpty() && item.tagIDs.isEmpty() && item.subTagIDs.isEmpty());
        // Nine keys: the three optionals photoURL, iconName and quantity are unset and left out.
        // An uncounted item thus stays uncounted after a round trip instead of turning into 0.
        QCOMPARE(keysOf(mustWrite(item)),
                 sorted({QStringLiteral("id"), QStringLiteral("title"), QStringLiteral("categoryIDs"),
                         QStringLiteral("subCategoryIDs"), QStringLiteral("tagIDs"), QStringLiteral("subTagIDs"),
                         QStringLiteral("orderURL"), QStringLiteral("notes"), QStringLiteral("characteristics")}));

        // Neither id nor name is given: the id is generated, the name is empty, and the single
        // categoryID becomes a list of one.
        const StockSubCategoryItem sub = mustRead<StockSubCategoryItem>(J("{'categoryID':'$2'}"));
        QVERIFY(!sub.id.isNull());
        QVERIFY(sub.name.isEmpty());
        QCOMPARE(sub.categoryIDs, QList<QUuid>{id(2)});
        QCOMPARE(keysOf(mustWrite(sub)), sorted({QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("categoryIDs")}));
        // 42 could not be an identifier, yet the read succeeds, because the older key is not
        // looked at once the list is present, even when it is empty.
        QVERIFY(mustRead<StockSubCategoryItem>(J("{'id':'$1','categoryIDs':[],'categoryID':42}")).categoryIDs.isEmpty());
        QVERIFY(mustRead<StockSubCategoryItem>(J("{'id':'$1'}")).id != mustRead<StockSubCategoryItem>(J("{}")).id);

        // An empty object must read as a default-constructed value. The literals checked next pin
        // the defaults themselves, since this comparison would still hold if one of them changed.
        QCOMPARE(mustRead<StockSettings>("{}"), StockSettings());
        const StockSettings defaults;
        QCOMPARE(defaults.labelCategories, QStringLiteral("Catégories"));
        QCOMPARE(defaults.labelSubTags, QStringLiteral("Sous-tags"));
        QCOMPARE(keysOf(mustWrite(defaults)).size(), 6);
    }

    void stockLevels_data()
    {
        QTest::addColumn<std::optional<qint64>>("quantity");
        QTest::addColumn<StockLevelFilter>("level");
        // No quantity counts as out of stock, the same as 0 or a negative number. The rows put low
        // at 1 and 2 and have ok at 3.
        QTest::newRow("not counted") << std::optional<qint64>() << StockLevelFilter::out;
        // The values are wrapped explicitly because a test row checks the streamed type against
        // its column: a bare 0 would be an int and not a std::optional<qint64>.
        QTest::newRow("0") << std::optional<qint64>(0) << StockLevelFilter::out;
        QTest::newRow("negative") << std::optional<qint64>(-4) << StockLevelFilter::out;
        QTest::newRow("1") << std::optional<qint64>(1) << StockLevelFilter::low;
        QTest::newRow("2") << std::optional<qint64>(2) << StockLevelFilter::low;
        QTest::newRow("3") << std::optional<qint64>(3) << StockLevelFilter::ok;
    }
    void stockLevels()
    {
        QFETCH(std::optional<qint64>, quantity);
        QFETCH(StockLevelFilter, level);
        QCOMPARE(StockSettings().level(quantity), level);
    }

    void purchasesAndTools()
    {
        const QDateTime before = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
        const AccountingPurchaseItem purchase = mustRead<AccountingPurchaseItem>(J("{'id':'$1'}"));
        QVERIFY(purchase.customProductName.isEmpty() && purchase.supplier.isEmpty() && purchase.notes.isEmpty());
        // The optional prices and the quantity stay unset, while priceTTC reads as 0. Code that
        // uses these fields can tell an unknown net price from a price of zero, but not so for
        // priceTTC.
        QVERIFY(!purchase.priceHT && !purchase.unitPrice && !purchase.shippingPrice && !purchase.quantity);
        QCOMPARE(purchase.priceTTC, 0.0);
        QVERIFY(!purchase.isRecurringEntry && !purchase.recurringPurchaseID);
        // Without a date the reader takes the current time, so the check is against a lower bound
        // cut to the second, as for payments.
        QVERIFY(purchase.purchaseDate >= before);
        QVERIFY(keysOf(mustWrite(purchase)).contains(QStringLiteral("purchaseDate")));

        // Entries generated from subscriptions are never stored as such.
        AccountingPurchaseItem generated = purchase;
        generated.isRecurringEntry = true;
        generated.recurringPurchaseID = id(5);
        const QByteArray json = mustWrite(generated);
        QVERIFY(!json.contains("isRecurringEntry") && !json.contains("recurringPurchaseID"));
        const AccountingPurchaseItem back = mustRead<AccountingPurchaseItem>(json);
        QVERIFY(!back.isRecurringEntry && !back.recurringPurchaseID);
        // Equality takes the two generated-entry fields into account: they were dropped on
        // writing, so the value read back no longer equals the one in memory.
        QVERIFY(!(back == generated));

        const ExternalTool tool = mustRead<ExternalTool>(
            J("{'id':'$1','name':'Figma','login':'j','password':'','websiteURL':'','notes':'','tagIDs':[],"
              "'createdAt':'2024-01-01T00:00:00Z'}"));
        // The password is a required key, as a failing row in strictFailures_data shows, but an
        // empty one is an accepted value.
        QCOMPARE(tool.password, QString());
        QVERIFY(!tool.logoURL && !tool.brandIconName);
    }

    void contributionSettings_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("bncRate");
        QTest::addColumn<double>("bicRate");
        // Streamed as a QByteArray because Qt Test turns a plain string literal into a QString,
        // which would not match the column type.
        QTest::newRow("defaults") << QByteArray("{}") << 2.2 << 1.0;
        // The older single rate feeds the BNC rate alone; the BIC rate keeps its default of 1.0.
        // The next row adds the BNC key, and 1.7 then wins over 3.4.
        QTest::newRow("older single rate") << J("{'versementLiberatoireRate':3.4}") << 3.4 << 1.0;
        QTest::newRow("own key wins") << J("{'versementLiberatoireRate':3.4,'versementLiberatoireBNCRate':1.7}") << 1.7 << 1.0;
        // A null older rate counts as absent, so the BNC rate goes back to its default 2.2 rather
        // than to 0.
        QTest::newRow("null older rate") << J("{'versementLiberatoireRate':null}") << 2.2 << 1.0;
    }
    void contributionSettings()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, bncRate);
        QFETCH(double, bicRate);
        const URSSAFSettings settings = mustRead<URSSAFSettings>(json);
        QCOMPARE(settings.versementLiberatoireBNCRate, bncRate);
        QCOMPARE(settings.versementLiberatoireBICRate, bicRate);
        // A plain substring search is enough: in versementLiberatoireBNCRate and
        // versementLiberatoireBICRate, letters stand between the stem and "Rate", so the keys
        // still in use cannot match.
        QVERIFY(!mustWrite(settings).contains("versementLiberatoireRate"));
    }

    void defaultContributionSettings()
    {
        const URSSAFSettings settings = mustRead<URSSAFSettings>("{}");
        QCOMPARE(settings, URSSAFSettings());
        // Literal values are checked besides the comparison with a default object, because a
        // changed default in the struct would alter both sides of that comparison alike.
        QCOMPARE(settings.microRateServices, 22.0);
        QCOMPARE(settings.microRateBICServices, 21.2);
        QCOMPARE(settings.recurringBadgeYearlyColorKey, QStringLiteral("pink"));
        QCOMPARE(settings.declarationFrequency, URSSAFDeclarationFrequency::trimestrial);
        QVERIFY(settings.summaryShowBestClient && settings.reminderEnabled);
    }

    void declarations_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("bnc");
        QTest::addColumn<double>("sales");
        // With neither newer key present, the older caAmount is taken as the BNC turnover: 500
        // goes to bnc and the sales stay 0.
        QTest::newRow("older turnover only") << J("{'caAmount':500}") << 500.0 << 0.0;
        // The presence of caVenteMarchandises is what counts, not its value. Even at 0 it marks
        // the newer form, so the 500 in caAmount is not carried over and bnc is 0.
        QTest::newRow("newer form without BNC") << J("{'caAmount':500,'caVenteMarchandises':0}") << 0.0 << 0.0;
        QTest::newRow("own BNC key") << J("{'caAmount':500,'caPrestationsServicesBNC':200}") << 200.0 << 0.0;
        QTest::newRow("sales present") << J("{'caAmount':500,'caVenteMarchandises':12.5}") << 0.0 << 12.5;
    }
    void declarations()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, bnc);
        QFETCH(double, sales);
        const URSSAFDeclaration declaration = mustRead<URSSAFDeclaration>(json);
        QCOMPARE(declaration.caPrestationsServicesBNC, bnc);
        QCOMPARE(declaration.caVenteMarchandises, sales);
        const QByteArray written = mustWrite(declaration);
        QVERIFY(!written.contains("caAmount"));
        // caAmount is gone after writing, so the second read relies on the newer keys alone.
        // Equality shows that the converted amount was stored under its own key and is not derived
        // again.
        QCOMPARE(mustRead<URSSAFDeclaration>(written), declaration);
    }

    void emptyDeclaration()
    {
        const URSSAFDeclaration a = mustRead<URSSAFDeclaration>("{}");
        const URSSAFDeclaration b = mustRead<URSSAFDeclaration>("{}");
        // The expected year is worked out from today's date because the reader fills it with the
        // current year; a fixed number would stop matching in another year.
        QCOMPARE(a.year, qint64(QDate::currentDate().year()));
        QCOMPARE(a.periodIndex, qint64(1));
        QCOMPARE(a.frequency, URSSAFDeclarationFrequency::trimestrial);
        QVERIFY(!a.isPaid && !a.isDeclared && !a.isAutoGenerated && a.cotisationAmount == 0);
        QVERIFY(!a.id.isNull() && a.id != b.id);
        const QStringList keys = keysOf(mustWrite(a));
        QCOMPARE(keys.size(), 16); // all but the two dates and the two files
    }

    void periodLabels_data()
    {
        QTest::addColumn<URSSAFDeclarationFrequency>("frequency");
        QTest::addColumn<qint64>("period");
        QTest::addColumn<QString>("label");
        const auto M = URSSAFDeclarationFrequency::monthly;
        const auto Q = URSSAFDeclarationFrequency::trimestrial;
        QTest::newRow("March") << M << qint64(3) << QStringLiteral("Mar 2025");
        QTest::newRow("August") << M << qint64(8) << QStringLiteral("Aoû 2025");
        // A month outside the range is pulled to the nearest end: 0 gives January, and 14 in the
        // next row gives December. The month can then serve as an index into twelve names.
        QTest::newRow("period 0") << M << qint64(0) << QStringLiteral("Jan 2025");
        QTest::newRow("period 14") << M << qint64(14) << QStringLiteral("Déc 2025");
        QTest::newRow("second quarter") << Q << qint64(2) << QStringLiteral("T2 2025");
        // Quarters are not limited in this way: the number is printed as it is, so 7 gives T7.
        QTest::newRow("quarter 7") << Q << qint64(7) << QStringLiteral("T7 2025");
    }
    void periodLabels()
    {
        QFETCH(URSSAFDeclarationFrequency, frequency);
        QFETCH(qint64, period);
        QFETCH(QString, label);
        URSSAFDeclaration declaration;
        declaration.year = 2025;
        declaration.frequency = frequency;
        declaration.periodIndex = period;
        QCOMPARE(declaration.periodLabel(), label);
    }

    void subscriptions()
    {
        const RecurringPurchase empty = mustRead<RecurringPurchase>("{}");
        QVERIFY(empty.isActive && empty.name.isEmpty() && empty.amount == 0);
        QCOMPARE(empty.frequency, RecurringFrequency::monthly);
        QVERIFY(empty.nextDueDate.isValid());
        // With an empty text the three dates come out equal, so the reader must not take the clock
        // separately for each; two readings could differ.
        QCOMPARE(empty.startDate, empty.nextDueDate);
        QCOMPARE(empty.createdAt, empty.nextDueDate);
        QVERIFY(!empty.debitDay && empty.pausePeriods.isEmpty() && empty.exceptionalDates.isEmpty());

        // Without a startDate the given nextDueDate is used, not the current time, so the
        // subscription starts on 15 June 2023.
        const RecurringPurchase oldest = mustRead<RecurringPurchase>(J("{'nextDueDate':'2023-06-15T00:00:00Z'}"));
        QCOMPARE(oldest.startDate, QDateTime(QDate(2023, 6, 15), QTime(0, 0), Qt::UTC));

        const RecurringPurchase paused = mustRead<RecurringPurchase>(
            J("{'id':'$1','pausePeriods':[{'id':'$2','startDate':'2024-01-01T00:00:00Z'}],"
              "'debitDayHistory':[{'appliedFrom':'2024-02-01T00:00:00Z','day':12}]}"));
        QVERIFY(!paused.pausePeriods[0].endDate);
        // The history holds day 12, but debitDay stays unset: the reader does not derive the
        // current day from the history.
        QVERIFY(!paused.debitDay);
        QCOMPARE(paused.debitDayHistory.size(), 1);
        const QByteArray written = mustWrite(paused);
        // "debitDay" is searched with its quotes because debitDayHistory begins with the same
        // letters and is present in the text. Without them the check would fail on the wrong key.
        QVERIFY(!written.contains("endDate") && !written.contains("\"debitDay\"") && !written.contains("logoURL"));
        QVERIFY(written.contains("\"exceptionalDates\":[]") && written.contains("\"tagIDs\":[]"));

        RecurringPurchase a = paused;
        // Both periods start at the same moment and have no end; only the identifiers differ.
        // Swapping them must make the records unequal, so the order of the pauses is part of the
        // value.
        a.pausePeriods = {RecurringPausePeriod{id(3), oldest.startDate}, RecurringPausePeriod{id(4), oldest.startDate}};
        RecurringPurchase b = a;
        std::swap(b.pausePeriods[0], b.pausePeriods[1]);
        QVERIFY(!(a == b));
    }

    void preferences()
    {
        const AppPreferences p = mustRead<AppPreferences>("{}");
        QCOMPARE(p.appearanceMode, AppAppearanceMode::dark);
        QVERIFY(!p.customManagerLogoURL && !p.invoiceLogoURL && p.appPassword.isEmpty() && p.externalToolsAccessCode.isEmpty());
        QVERIFY(p.sidebarMenuItems.isEmpty());
        QCOMPARE(p.searchSettings.useAllFields, false);
        // Without search settings, the search covers the title field only. When the object is
        // present, enabledFields is required, as a row in strictFailures_data shows.
        QCOMPARE(p.searchSettings.enabledFields, QList<SearchScopeField>{SearchScopeField::title});
        QVERIFY(!p.calendarICloudCalendarID && !p.calendarLastSyncDate && !p.calendarSyncError);
        QVERIFY(!p.tutorialShouldShowIntro && !p.tutorialNeverShow);
        const QStringList keys = keysOf(mustWrite(p));
        // The five left out are the two logos, the iCloud calendar identifier, the last sync date
        // and the sync error.
        QCOMPARE(keys.size(), 13); // 18 less the five absent optional fields
        QVERIFY(keys.contains(QStringLiteral("appPassword")));

        const StoragePreferences storage = mustRead<StoragePreferences>(J("{'backupAlwaysEnabled':true}"));
        QVERIFY(!storage.backupFolderURL && storage.backupAlwaysEnabled);
    }

    void defaultSidebar()
    {
        const QList<SidebarMenuItemConfig> &items = SidebarMenuItemConfig::defaultItems();
        QCOMPARE(items.size(), 9);
        QStringList keys;
        for (const SidebarMenuItemConfig &item : items) {
            keys.append(item.defaultKey);
            QVERIFY(item.isEnabled && !item.id.isNull());
        }
        // Compares the order as well as the contents, so moving or adding a default entry has to
        // be followed here and in the indexes 2 and 8 used below.
        QCOMPARE(keys, QStringList({QStringLiteral("dashboard"), QStringLiteral("clients"), QStringLiteral("projects"),
                                    QStringLiteral("documents"), QStringLiteral("services"), QStringLiteral("stock"),
                                    QStringLiteral("accounting"), QStringLiteral("calendar"), QStringLiteral("externalTools")}));
        QCOMPARE(items[2].displayName, QStringLiteral("Activités"));
        QCOMPARE(items[8].systemName, QStringLiteral("wrench.and.screwdriver"));
        // The same run gives the same identifiers.
        QCOMPARE(SidebarMenuItemConfig::defaultItems()[0].id, items[0].id);
        // The list equals itself, then three variants are compared. A changed display name and a
        // shorter list must differ, so a comparison that stops at the end of the shorter list
        // would not do.
        QVERIFY(SidebarMenuItemConfig::listsEqual(items, SidebarMenuItemConfig::defaultItems()));
        QList<SidebarMenuItemConfig> renamed = items;
        renamed[1].displayName = QStringLiteral("Clientèle");
        QVERIFY(!SidebarMenuItemConfig::listsEqual(items, renamed));
        renamed = items;
        // The same word as "Activités", with e followed by a combining acute accent instead of the
        // single letter é. The lists must still be equal, so the names cannot be compared code
        // unit by code unit.
        renamed[2].displayName = QStringLiteral("Activite\u0301s");
        QVERIFY(SidebarMenuItemConfig::listsEqual(items, renamed));
        QVERIFY(!SidebarMenuItemConfig::listsEqual(items, items.mid(1)));
    }

    void calendarEvents()
    {
        const QDateTime before = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
        const CustomCalendarEvent e = mustRead<CustomCalendarEvent>(J("{'title':'Salon','date':'2024-05-01T08:00:00Z'}"));
        QVERIFY(!e.id.isNull() && e.notes.isEmpty() && e.location.isEmpty() && !e.isAllDay);
        QVERIFY(!e.customTagID && !e.alertMinutes && !e.recurrence);
        QVERIFY(e.linkedClientIDs.isEmpty() && e.linkedProjectIDs.isEmpty() && e.linkedDocumentIDs.isEmpty());
        QVERIFY(e.createdAt >= before && e.createdAt <= QDateTime::currentDateTimeUtc());

        // Three cases in one text: the project has just the older key and becomes a list of one;
        // the client has both, and the empty list wins; the document's older key is null and gives
        // an empty list.
        const CustomCalendarEvent legacy = mustRead<CustomCalendarEvent>(
            J("{'title':'a','date':'2024-05-01T08:00:00Z','linkedProjectID':'$2','linkedClientIDs':[],"
              "'linkedClientID':'$3','linkedDocumentID':null,'alertMinutes':0}"));
        QCOMPARE(legacy.linkedProjectIDs, QList<QUuid>{id(2)});
        QVERIFY(legacy.linkedClientIDs.isEmpty() && legacy.linkedDocumentIDs.isEmpty());
        // 0 minutes is a set value and must not be mistaken for no alert; the written text below
        // has to keep it.
        QCOMPARE(legacy.alertMinutes, std::optional<qint64>(0));
        const QByteArray written = mustWrite(legacy);
        // The closing quote belongs to the search: linkedProjectID is also the start of
        // linkedProjectIDs, which is written.
        QVERIFY(!written.contains("linkedProjectID\"") && written.contains("\"alertMinutes\":0"));
        QVERIFY(!written.contains("customTagID") && !written.contains("recurrence"));
        QCOMPARE(mustRead<CustomCalendarEvent>(written), legacy);
    }

    void notificationStates()
    {
        const NotificationState state = mustRead<NotificationState>(J("{'toastDismissed':true,'neverShow':false}"));
        QVERIFY(!state.snoozedUntil && !state.firstToastedAt && state.toastDismissed);
        // The two booleans are required and written; the unset snoozedUntil and firstToastedAt are
        // left out and not stored as null.
        QCOMPARE(keysOf(mustWrite(state)), sorted({QStringLiteral("toastDismissed"), QStringLiteral("neverShow")}));
    }

    void companySettings()
    {
        const CompanySettings company = mustRead<CompanySettings>(J((QByteArray("{") + company9 + "}").constData()));
        // An absent order gives the two default entries, whereas the explicit empty list read at
        // the end of this slot stays empty. An emptied order is therefore not refilled on the next
        // read.
        QCOMPARE(company.legalTextOrder, QStringList({QStringLiteral("latePenalty"), QStringLiteral("additional")}));
        QVERIFY(company.bankIBAN.isEmpty() && company.acceptedPaymentMethods.isEmpty() && company.customPaymentMethodIcons.isEmpty());
        QCOMPARE(company.lateChargeLineTitle, QStringLiteral("Frais de retard"));
        QCOMPARE(company.lateChargeLineDescription, QStringLiteral("Pénalités de retard de paiement"));
        // Nine keys were read and 18 are written: the other nine were filled with defaults and are
        // stored even when empty.
        QCOMPARE(keysOf(mustWrite(company)).size(), 18);
        const CompanySettings noOrder =
            mustRead<CompanySettings>(J((QByteArray("{") + company9 + ",'legalTextOrder':[]}").constData()));
        QVERIFY(noOrder.legalTextOrder.isEmpty());
    }

    void paymentMethods()
    {
        QCOMPARE(defaultPaymentMethods(),
                 QStringList({QStringLiteral("Espèces"), QStringLiteral("Chèque"), QStringLiteral("Virement bancaire"),
                              QStringLiteral("Carte bancaire"), QStringLiteral("PayPal")}));
        // "Espèces" is given a custom symbol on purpose although it is a built-in method, to show
        // which of the two wins; "Lydia" exists only in this map.
        const QMap<QString, QString> custom{{QStringLiteral("Lydia"), QStringLiteral("iphone")},
                                            {QStringLiteral("Espèces"), QStringLiteral("banknote")}};
        // The built-in symbol wins, so the custom "banknote" is ignored. The lookup goes through
        // the built-in methods first, then the custom ones, and ends with the card symbol for
        // names such as "Troc" that are in neither.
        QCOMPARE(paymentMethodSymbol(QStringLiteral("Espèces"), custom), QStringLiteral("eurosign.circle.fill"));
        // "Chèque" with a combining grave accent is the same text; with an acute one it is not.
        QCOMPARE(paymentMethodSymbol(QStringLiteral("Che\u0300que"), {}), QStringLiteral("doc.text.fill"));
        QCOMPARE(paymentMethodSymbol(QStringLiteral("Che\u0301que"), {}), QStringLiteral("creditcard.fill"));
        QCOMPARE(paymentMethodSymbol(QStringLiteral("Lydia"), custom), QStringLiteral("iphone"));
        QCOMPARE(paymentMethodSymbol(QStringLiteral("Troc"), custom), QStringLiteral("creditcard.fill"));
    }

    // The identifier text the screens exchange: upper case, no braces, every
    // digit in place (a swapped field or a lost leading zero would pass a
    // round trip through QUuid::fromString only by chance).
    void idTextMatchesQtFormat_data()
    {
        QTest::addColumn<QUuid>("id");
        QTest::newRow("null") << QUuid();
        QTest::newRow("max") << QUuid(0xFFFFFFFFu, 0xFFFF, 0xFFFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF);
        // Expected as 00000001-0002-0003-0004-000000000005. Printing a field without padding it to
        // full width would shorten the text.
        QTest::newRow("leading zeros") << QUuid(0x00000001u, 0x0002, 0x0003, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05);
        // Expected as 12345678-9ABC-DEF0-0FE1-2D3C4B5A6978. The fields all differ, so two of them
        // in the wrong order change the text.
        QTest::newRow("each field apart") << QUuid(0x12345678u, 0x9ABC, 0xDEF0, 0x0F, 0xE1, 0x2D, 0x3C, 0x4B, 0x5A, 0x69, 0x78);
        QTest::newRow("lower-case text") << QUuid::fromString(QStringLiteral("{a0b1c2d3-e4f5-4a6b-8c7d-9e0f1a2b3c4d}"));
        // Random values differ from run to run, and the row name holds just the number. The fixed
        // rows above are the ones that repeat the same input.
        for (int i = 0; i < 8; ++i)
            QTest::addRow("random %d", i) << QUuid::createUuid();
    }

    void idTextMatchesQtFormat()
    {
        QFETCH(QUuid, id);
        const QString text = idText(id);
        // Qt's own formatting, put in upper case, is the reference. Reading the text back in the
        // next line is the weaker check and comes second.
        QCOMPARE(text, id.toString(QUuid::WithoutBraces).toUpper());
        QCOMPARE(QUuid::fromString(text), id);
        // uuidOf gives an optional. For the null identifier the comparison holds whether it
        // returns nothing or a null QUuid, since value_or maps both to the same value; for the
        // others the identifier itself must come back.
        QCOMPARE(uuidOf(text).value_or(QUuid()), id.isNull() ? QUuid() : id);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include has to follow
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
