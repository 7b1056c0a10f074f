// What the linked-record popups show, for linked records present and deleted.

#include "sheets/popup_content.h"

#include "sheets_fixture.h"

#include <QtTest>

using namespace SheetsFixture;

namespace {

// Turns each info row into "label=value" text, so that one list comparison covers labels, values,
// order and missing rows together. A variant holding some other type does not stop the loop:
// value<>() then yields a default-constructed row, which shows up as a mismatch in the comparison.
template<class Content>
QStringList rows(const Content &content)
{
    QStringList list;
    for (const QVariant &row : content.infoRows) {
        const auto value = row.value<PopupInfoRowValue>();
        list.append(value.label + "=" + value.value);
    }
    return list;
}

// Reads one column out of a list of variants. Value is deduced from the member pointer, as the
// variants carry no static type, so the caller must name a member of the type really stored, such
// as &PopupLineValue::title.
template<class Value>
QStringList field(const QVariantList &items, QString Value::*member)
{
    QStringList list;
    for (const QVariant &item : items)
        list.append(item.value<Value>().*member);
    return list;
}

// Sets only what every line here needs; tax rate, quantity and the offered and percent flags keep
// their defaults until a test overrides them.
CommercialDocumentLine line(CommercialDocumentLineKind kind, const QString &title, double price)
{
    CommercialDocumentLine item;
    item.kind = kind;
    item.title = title;
    item.priceTTC = price;
    return item;
}

} // namespace

// Each test builds records, opens a store over them and asks PopupContent for the values to show.
// The record is handed over directly while its links are looked up in the store, so editing one
// does not change the other. The sandbox is declared before the store, and is therefore destroyed
// after it.
class TestPopupContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void documentPopup()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        const ClientItem client = db.clients.first();
        db.projects = {project(1, "Mariage"), project(2, "Portrait")};
        db.quoteStatuses = {StoreSandbox::tag(40, "Envoyé", TagColorOption::blue)};
        CommercialDocumentItem quote = document(10, CommercialDocumentKind::quote, "D-7");
        quote.clientID = client.id;
        quote.statusID = id(40);
        // The links run 2, 1 while the database holds 1, 2. The row expects "Portrait, Mariage",
        // so names follow the order of the links.
        quote.linkedProjectIDs = {id(2), id(1)};
        // Shown as 240,00: 100 × 2 = 200, plus 20 % tax.
        CommercialDocumentLine service = line(CommercialDocumentLineKind::service, "Séance", 100);
        service.tvaRate = 20;
        service.quantity = 2;
        // An offered line shows a word in place of its price and adds nothing to the total. Were
        // its 30 counted, the total would come to 186.25 instead of 160.
        CommercialDocumentLine offered = line(CommercialDocumentLineKind::service, "Tirage", 30);
        offered.isOffered = true;
        CommercialDocumentLine percent = line(CommercialDocumentLineKind::discount, "", 12.5);
        percent.discountIsPercent = true;
        quote.lines = {service, offered, percent, line(CommercialDocumentLineKind::deposit, "", 50)};
        quote.notes = "  ";
        db.documents = {quote};
        auto store = storeOver(db);

        DocumentPopupValue content = PopupContent::document(*store, quote);
        QCOMPARE(content.title, "Devis · D-7");
        QCOMPARE(content.kindSymbol, "doc.text");
        QCOMPARE(content.status.name, "Envoyé");
        QCOMPARE(content.status.colorOption, "blue");
        QCOMPARE(rows(content), (QStringList{"Numéro=D-7", "Type=Devis", "Date d'émission=5 mars 2026",
                                             "Client=MARTIN", "Activités liées=Portrait, Mariage"}));
        const QVariantList lines = content.lines;
        QCOMPARE(field(lines, &PopupLineValue::title), (QStringList{"Séance", "Tirage", "Remise commerciale", "Acompte versé"}));
        // Texts must match to the character: a no-break space before the euro sign and U+2212 for
        // minus, not a hyphen. Amounts use a decimal comma, while the percentage keeps a point.
        QCOMPARE(field(lines, &PopupLineValue::amountText), (QStringList{"240,00\u00a0€", "Offert", "\u2212 12.5 %", "\u2212 50,00\u00a0€"}));
        QCOMPARE(field(lines, &PopupLineValue::tone), (QStringList{"primary", "green", "orange", "blue"}));
        // 240 − 12.5 % of 240 − 50.
        QCOMPARE(content.totalText, "160,00\u00a0€");
        // Notes made only of blanks come through untrimmed.
        QCOMPARE(content.notes, "  ");

        // The client and one activity deleted, the status gone: rows shorten, "Sans statut" in gray.
        store->editClients([](auto &clients) { clients.clear(); });
        // Removes "Portrait", the last project stored but the first one linked. The quote still
        // names both ids; the missing one is skipped and the label turns singular.
        store->editProjects([](auto &projects) { projects.removeLast(); });
        store->setQuoteStatuses({});
        // The content is a snapshot, so it has to be requested again after the store changes.
        content = PopupContent::document(*store, quote);
        QCOMPARE(rows(content), (QStringList{"Numéro=D-7", "Type=Devis", "Date d'émission=5 mars 2026",
                                             "Activité liée=Mariage"}));
        QCOMPARE(content.status.name, "Sans statut");
        QCOMPARE(content.status.colorOption, "gray");
    }

    void documentTotalsAndTitles()
    {
        StoreSandbox sandbox;
        auto store = storeOver();
        // With an empty number, the title keeps its separator and the "Numéro" row stays, with
        // nothing after the equals sign.
        CommercialDocumentItem invoice = document(10, CommercialDocumentKind::invoice, "");
        DocumentPopupValue content = PopupContent::document(*store, invoice);
        QCOMPARE(content.title, "Facture · ");
        QCOMPARE(content.kindSymbol, "doc.plaintext");
        QVERIFY(!content.hasLines);
        QCOMPARE(rows(content).first(), "Numéro=");
        // Deposits beyond the total show 0.
        invoice.lines = {line(CommercialDocumentLineKind::service, "A", 10),
                         line(CommercialDocumentLineKind::deposit, "", 50)};
        // 10 − 50 would give −40; the total stops at zero.
        QCOMPARE(PopupContent::document(*store, invoice).totalText, "0,00\u00a0€");
        CommercialDocumentLine tenPercent = line(CommercialDocumentLineKind::discount, "", 10);
        tenPercent.discountIsPercent = true;
        // A whole percentage is written without decimals, "10" here against "12.5" in the test
        // above.
        QCOMPARE(PopupContent::lineAmountText(tenPercent), "\u2212 10 %");
    }

    void projectPopup()
    {
        StoreSandbox sandbox;
        AppDatabase db = StoreSandbox::session();
        ProjectItem item = project(1, "Mariage");
        // "Personnel" is displayed as "Autre", yet the lower-case spelling further down passes
        // through unchanged: the match is case-sensitive.
        item.type = "Personnel";
        item.linkedClientID = db.clients.first().id;
        item.endDate = QDateTime(QDate(2026, 6, 20), QTime(12, 0));
        const QDateTime day(QDate(2026, 5, 1), QTime(9, 0));
        // Stored out of date order on purpose. The popup sorts by date, and the two events sharing
        // 1 May at 9:00 keep their stored order, "Essai" before "Essai bis".
        item.events = {ProjectEvent{id(11), "Repérage", day.addDays(2), "", ""},
                       ProjectEvent{id(12), "Essai", day, "Studio", ""},
                       ProjectEvent{id(13), "Essai bis", day, "", ""}};
        CustomCalendarEvent early;
        early.id = id(14);
        early.title = "Appel";
        early.date = day.addDays(-10);
        early.linkedProjectIDs = {item.id};
        CustomCalendarEvent other;
        // Linked to a different project, so it must not appear among the calendar events.
        other.linkedProjectIDs = {id(99)};
        other.date = day;
        db.customCalendarEvents = {early, other};
        CommercialDocumentItem listed = document(20, CommercialDocumentKind::invoice, "F2");
        listed.linkedProjectIDs = {item.id};
        CommercialDocumentItem onlyInProject = document(21, CommercialDocumentKind::quote, "D1");
        // The link exists only on the project's side. "D1" is absent from the expected documents,
        // so a document is listed when it names the project itself. The others come in database
        // order, F2 before D0.
        item.linkedQuoteIDs = {onlyInProject.id};
        CommercialDocumentItem first = document(22, CommercialDocumentKind::quote, "D0");
        first.linkedProjectIDs = {item.id};
        db.documents = {listed, onlyInProject, first};
        db.projects = {item};
        auto store = storeOver(db);

        ProjectPopupValue content = PopupContent::project(*store, item);
        QCOMPARE(content.category, "Autre");
        QCOMPARE(rows(content), (QStringList{"Statut=En cours", "Client=MARTIN", "Catégorie=Autre",
                                             "Échéance=20 juin 2026"}));
        QCOMPARE(field(content.events, &PopupEventValue::title), (QStringList{"Essai", "Essai bis", "Repérage"}));
        QCOMPARE(field(content.calendarEvents, &PopupEventValue::title), QStringList{"Appel"});
        QCOMPARE(field(content.documents, &PopupRecordRowValue::title), (QStringList{"Facture · F2", "Devis · D0"}));

        // Client deleted, type in lower case, no type, empty status.
        store->editClients([](auto &clients) { clients.clear(); });
        // Changes the local copy alone; the store still holds "Personnel". The new category in the
        // rows shows that these fields are read from the record passed in.
        item.type = "personnel";
        QCOMPARE(rows(PopupContent::project(*store, item)),
                 (QStringList{"Statut=En cours", "Catégorie=personnel", "Échéance=20 juin 2026"}));
        item.type.clear();
        // An empty type and an absent end date drop their rows, whereas an empty status keeps its
        // row with no value.
        item.status.clear();
        item.endDate.reset();
        content = PopupContent::project(*store, item);
        QCOMPARE(rows(content), QStringList{"Statut="});
        QCOMPARE(content.category, "");
    }
};

QTEST_GUILESS_MAIN(TestPopupContent)
#include "tst_popup_content.moc"
