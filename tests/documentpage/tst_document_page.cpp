// The printed page of quotes and invoices: which blocks and texts appear, the
// amounts of the totals, where issuer and client come from, and pages that
// run over: every line printed once.

#include "documents/page/document_page.h"
#include "pdf_tools.h"
#include "sample_documents.h"

#include "documents/page/document_pdf.h"
#include "model/image_cache.h"
#include "model/project_records.h"
#include "store/app_data_store.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTest>
#include <cmath>

using namespace SampleDocuments;

namespace {

// Joins the texts of the whole document with line breaks, so that a count over the result covers
// all its pages. The break between items also keeps the last word of one from fusing with the
// first of the next, which the searches on word boundaries rely on.
QString allText(const DocumentPageLayout &layout)
{
    QStringList texts;
    for (int page = 0; page < layout.pageCount(); ++page)
        texts << layout.texts(page);
    return texts.join(QLatin1Char('\n'));
}

// Collects the text items of one block in page order, then in item order within the page. Pictures
// and other kinds are skipped, and a block that does not occur gives an empty list. A block
// repeated on several pages gives its texts once per page, so exact comparisons suit documents of
// one page.
QStringList textsOfBlock(const DocumentPageLayout &layout, const QString &block)
{
    QStringList texts;
    for (int page = 0; page < layout.pageCount(); ++page) {
        for (const auto &item : layout.items(page)) {
            if (item.block == block && item.kind == DocumentPageLayout::Item::Kind::text)
                texts << item.text;
        }
    }
    return texts;
}

// The amount goes into priceTTC in both cases; discountIsPercent tells whether it is read as euros
// or as a percentage. A fresh id keeps two discounts in the same document distinct.
CommercialDocumentLine discountLine(double amount, bool percent = false)
{
    CommercialDocumentLine line;
    line.id = QUuid::createUuid();
    line.kind = CommercialDocumentLineKind::discount;
    line.priceTTC = amount;
    line.discountIsPercent = percent;
    return line;
}

// Gives the amount as a positive number. The minus sign seen in the totals is added by the page,
// so a deposit of 90 is printed as "− 90,00 €".
CommercialDocumentLine depositLine(double amount)
{
    CommercialDocumentLine line;
    line.id = QUuid::createUuid();
    line.kind = CommercialDocumentLineKind::deposit;
    line.priceTTC = amount;
    return line;
}

// Writes an amount as the page prints it below 1000: two decimals, a comma, a no-break space, then
// the sign, so 240 gives "240,00 €". It puts no separator between thousands; larger amounts have
// to be spelt out in the expected texts, as the PDF rows do.
QString euro(double amount)
{
    return QString::number(amount, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) + QChar(0x00A0)
           + QStringLiteral("€");
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and calls a slot once per row of
// the function that has the same name with _data added. The tests build their own document and
// layout from the samples, so a change made to one does not reach the next. The exception is the
// media folder of the shared image cache, which logoIsKeptAtPrintResolution sets for the whole
// process.
class TestDocumentPage : public QObject
{
    Q_OBJECT

private slots:
    void documentBoxAndTitle_data();
    void documentBoxAndTitle();
    void issuerLines_data();
    void issuerLines();
    void clientLines_data();
    void clientLines();
    void paymentSentence_data();
    void paymentSentence();
    void legalAndBankBlocks_data();
    void legalAndBankBlocks();
    void totalsRows_data();
    void totalsRows();
    void cancelledActivityNotice();
    void lineTable_data();
    void lineTable();
    void quantityText_data();
    void quantityText();
    void sourcesFromSnapshotOrStore();
    void shortDocumentIsOnePage();
    void longDocumentContinuesOverPages();
    void rowTallerThanPageIsCutNotLost();
    void pdfHoldsEveryLineOnce();
    void previewImageMatchesPageSize();
    void logoIsKeptAtPrintResolution_data();
    void logoIsKeptAtPrintResolution();
    void pdfTextReadsBack_data();
    void pdfTextReadsBack();
    void vatExemptionNoteOnlyWithoutVAT_data();
    void vatExemptionNoteOnlyWithoutVAT();
};

void TestDocumentPage::documentBoxAndTitle_data()
{
    QTest::addColumn<bool>("isQuote");
    QTest::addColumn<bool>("validity");
    QTest::addColumn<int>("dueDays");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");
    // The validity date stands one month after the issue date of 2 December 2026, which also makes
    // the text cross into the next year. The number and both dates come from the sample quote and
    // have to change with it.
    QTest::newRow("quote with validity") << true << true << 10
                                         << QStringList{"Devis", "DEVIS", "Numéro : D-2026-009",
                                                        "Date d’émission : 2 déc. 2026", "Valable jusqu’au : 2 janv. 2027"}
                                         << QStringList{"Délai :", "FACTURATION", "Facture"};
    QTest::newRow("quote without validity") << true << false << 10 << QStringList{"Devis", "DEVIS"}
                                            << QStringList{"Valable jusqu’au :"};
    QTest::newRow("invoice, 30 days") << false << true << 30
                                      << QStringList{"Facture", "FACTURATION", "Délai : 30 jours"}
                                      << QStringList{"Valable jusqu’au :", "Devis"};
    // A delay of 0 days is worded as immediate payment instead of being printed as a number.
    QTest::newRow("invoice, immediate") << false << false << 0 << QStringList{"Délai : Paiement immédiat"}
                                        << QStringList{"Délai : 0 jours"};
}

void TestDocumentPage::documentBoxAndTitle()
{
    QFETCH(bool, isQuote);
    QFETCH(bool, validity);
    QFETCH(int, dueDays);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    // The sample quote serves for the invoice rows too, with only its kind changed. Differences in
    // wording between the rows therefore come from the kind, not from two different samples.
    CommercialDocumentItem doc = quote();
    doc.kind = isQuote ? CommercialDocumentKind::quote : CommercialDocumentKind::invoice;
    // The sample carries a validity date, so the row without one has to remove it.
    if (!validity)
        doc.validityDate.reset();
    doc.dueDays = dueDays;
    const DocumentPageLayout layout = DocumentPageLayout::build(doc, sources(), true);
    const QStringList texts = layout.texts(0);
    // The list is searched for whole texts, not for parts of them: the label and its value have to
    // form a single text on the page, and "Devis" does not stand in for "DEVIS".
    for (const QString &text : expected)
        QVERIFY2(texts.contains(text), qPrintable(text + QStringLiteral(" missing in ") + texts.join(" | ")));
    for (const QString &text : absent)
        QVERIFY2(!texts.contains(text), qPrintable(text));
    // The title block holds exactly one text, in mixed case; the capitals looked for above come
    // from another block.
    QCOMPARE(textsOfBlock(layout, "title"), QStringList{isQuote ? "Devis" : "Facture"});
}

void TestDocumentPage::issuerLines_data()
{
    QTest::addColumn<CompanySettings>("company");
    QTest::addColumn<QStringList>("lines");
    // Placeholders appear only when the company is wholly blank. As soon as one field is filled,
    // as in the next row, the empty ones are left out without a placeholder.
    QTest::newRow("blank company: placeholders")
        << CompanySettings{} << QStringList{"Nom entreprise", "Nom du gérant", "Forme juridique", "SIRET : —",
                                            "Adresse ligne 1", "Adresse ligne 2"};
    CompanySettings onlyAddress;
    onlyAddress.addressLine2 = QStringLiteral("69002 Lyon");
    QTest::newRow("one field only") << onlyAddress << QStringList{"69002 Lyon"};
    // An empty string drops its line, but a string holding one blank counts as filled: the SIRET
    // line stays and ends in two blanks, one from the label and one from the value.
    CompanySettings noName = company();
    noName.displayName.clear();
    noName.siret = QStringLiteral(" ");
    QTest::newRow("no name, blank SIRET kept")
        << noName << QStringList{"Camille Durand", "Entrepreneur individuel (EI)", "SIRET :  ", "12 rue des Tanneurs",
                                 "69002 Lyon"};
    QTest::newRow("full") << company()
                          << QStringList{"Atelier Lumière", "Camille Durand", "Entrepreneur individuel (EI)",
                                         "SIRET : 812 345 678 00021", "12 rue des Tanneurs", "69002 Lyon"};
}

void TestDocumentPage::issuerLines()
{
    // The macro declares a local variable named company, which hides the sample function of the
    // same name for the rest of the body. The sample can still be called in the _data function,
    // where nothing hides it.
    QFETCH(CompanySettings, company);
    QFETCH(QStringList, lines);
    DocumentPageSources s = sources();
    s.issuer = company;
    const DocumentPageLayout layout = DocumentPageLayout::build(invoice(), s, true);
    QCOMPARE(textsOfBlock(layout, "issuer"), lines);
    // No logo: the placeholder.
    QCOMPARE(textsOfBlock(layout, "logo"), (QStringList{"VOTRE", "LOGO"}));
}

void TestDocumentPage::clientLines_data()
{
    QTest::addColumn<std::optional<ClientItem>>("client");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("business with SIRET")
        << std::optional<ClientItem>(client())
        << QStringList{"CLIENT", "Boulangerie Martin SARL", "contact@boulangerie-martin.fr", "04 76 12 34 56",
                       "4 place du Marché", "38000 Grenoble", "SIRET : 453 221 987 00014"};
    // The person is made from the same client, whose company name and SIRET are still set. The
    // kind alone makes the box show "MARTIN Julien" and leave the SIRET out, and the emptied phone
    // removes its line instead of leaving a gap.
    ClientItem person = client();
    person.kind = ClientKind::particulier;
    person.phone.clear();
    QTest::newRow("private person: no SIRET")
        << std::optional<ClientItem>(person)
        << QStringList{"CLIENT", "MARTIN Julien", "contact@boulangerie-martin.fr", "4 place du Marché", "38000 Grenoble"};
    // Without a client the box keeps its heading and says so in a sentence, so its place on the
    // page is not left empty.
    QTest::newRow("no client") << std::optional<ClientItem>() << QStringList{"CLIENT", "Aucun client sélectionné."};
}

void TestDocumentPage::clientLines()
{
    QFETCH(std::optional<ClientItem>, client);
    QFETCH(QStringList, lines);
    DocumentPageSources s = sources();
    s.client = client;
    const DocumentPageLayout layout = DocumentPageLayout::build(invoice(), s, true);
    QCOMPARE(textsOfBlock(layout, "clientBox"), lines);
}

void TestDocumentPage::paymentSentence_data()
{
    QTest::addColumn<bool>("isQuote");
    QTest::addColumn<QString>("terms");
    QTest::addColumn<int>("dueDays");
    QTest::addColumn<QString>("line");
    // Written terms win over the delay: the 30 days of this row do not show. Blanks and line
    // breaks around the terms are trimmed before printing.
    QTest::newRow("terms trimmed") << false << "  À réception de facture. \n" << 30
                                   << "Conditions de règlement : À réception de facture.";
    // With no terms the sentence is made from the delay. A quote counts from the issue of the
    // invoice to come, hence the longer ending, while an invoice counts from its own issue date.
    QTest::newRow("quote, 30 days")
        << true << "" << 30 << "Délai de paiement : Paiement dû sous 30 jours à compter de la date d’émission de la facture.";
    // Terms made of a single blank are treated as none, so the sentence falls back to the delay.
    QTest::newRow("invoice, 30 days") << false << " " << 30
                                      << "Délai de paiement : Paiement dû sous 30 jours à compter de la date d’émission.";
    QTest::newRow("quote, immediate")
        << true << "" << 0 << "Délai de paiement : Paiement dû immédiatement à compter de la date d’émission de la facture.";
    QTest::newRow("invoice, immediate")
        << false << "" << 0 << "Délai de paiement : Paiement dû immédiatement à compter de la date d’émission.";
}

void TestDocumentPage::paymentSentence()
{
    QFETCH(bool, isQuote);
    QFETCH(QString, terms);
    QFETCH(int, dueDays);
    QFETCH(QString, line);
    CommercialDocumentItem doc = isQuote ? quote() : invoice();
    doc.paymentTerms = terms;
    doc.dueDays = dueDays;
    const DocumentPageLayout layout = DocumentPageLayout::build(doc, sources(), true);
    // Comparing the whole block also shows that terms and delay are not printed together: one
    // sentence is expected, not two.
    QCOMPARE(textsOfBlock(layout, "paymentTerms"), QStringList{line});
}

void TestDocumentPage::legalAndBankBlocks_data()
{
    QTest::addColumn<bool>("isQuote");
    QTest::addColumn<CompanySettings>("company");
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<QStringList>("absentBlocks");
    QTest::addColumn<QStringList>("texts");

    // The blocks and texts listed have to be present but need not be all there are; only
    // absentBlocks forbids something. The bank block needs three things together: an invoice,
    // "Virement bancaire" among the accepted methods and at least one filled bank field. The rows
    // below take these away one at a time.
    QTest::newRow("invoice, full company")
        << false << company() << QStringList{"tvaNote", "paymentTerms", "latePenalty", "additionalLegal", "methods", "bank"}
        << QStringList{}
        << QStringList{"TVA non applicable, art. 293 B du CGI", "Moyens de paiement acceptés", "Virement bancaire",
                       "Chèque", "Espèces", "Coordonnées bancaires", "Banque : Crédit Coopératif",
                       "IBAN : FR76 4255 9100 0008 0123 4567 890", "BIC : CCOPFRPPXXX", "Titulaire : Camille Durand"};
    QTest::newRow("quote never shows the bank")
        << true << company() << QStringList{"methods"} << QStringList{"bank"} << QStringList{"Virement bancaire"};

    CompanySettings noMethods = company();
    noMethods.acceptedPaymentMethods.clear();
    QTest::newRow("no method: no methods, no bank")
        << false << noMethods << QStringList{"latePenalty"} << QStringList{"methods", "bank"} << QStringList{};

    // The method is printed as typed, but the bank block looks for the exact spelling: "virement
    // bancaire" in lower case does not bring it up.
    CompanySettings lowerCase = company();
    lowerCase.acceptedPaymentMethods = {QStringLiteral("virement bancaire")};
    QTest::newRow("transfer spelt in lower case") << false << lowerCase << QStringList{"methods"} << QStringList{"bank"}
                                                  << QStringList{"virement bancaire"};

    // One filled field is enough for the bank block to appear under its heading.
    CompanySettings ibanOnly = company();
    ibanOnly.bankName.clear();
    ibanOnly.bankBIC.clear();
    ibanOnly.bankAccountName.clear();
    QTest::newRow("IBAN only") << false << ibanOnly << QStringList{"bank"} << QStringList{}
                               << QStringList{"Coordonnées bancaires", "IBAN : FR76 4255 9100 0008 0123 4567 890"};

    CompanySettings noBank = company();
    noBank.bankName.clear();
    noBank.bankIBAN.clear();
    noBank.bankBIC.clear();
    noBank.bankAccountName.clear();
    QTest::newRow("no bank field") << false << noBank << QStringList{"methods"} << QStringList{"bank"} << QStringList{};

    // The three texts behave differently when empty. The penalties keep their label with nothing
    // after it, the VAT note keeps its block, and the additional legal text disappears even though
    // it still holds blanks, a line break and a tab.
    CompanySettings blankTexts = company();
    blankTexts.latePenaltyText.clear();
    blankTexts.additionalLegalText = QStringLiteral(" \n\t ");
    blankTexts.tvaNote.clear();
    QTest::newRow("empty penalties and blank legal text")
        << false << blankTexts << QStringList{"latePenalty", "tvaNote"} << QStringList{"additionalLegal"}
        << QStringList{"Pénalités de retard : "};
}

void TestDocumentPage::legalAndBankBlocks()
{
    QFETCH(bool, isQuote);
    QFETCH(CompanySettings, company);
    QFETCH(QStringList, blocks);
    QFETCH(QStringList, absentBlocks);
    QFETCH(QStringList, texts);
    DocumentPageSources s = sources();
    s.issuer = company;
    const DocumentPageLayout layout = DocumentPageLayout::build(isQuote ? quote() : invoice(), s, true);
    // The checks below read page 0 alone. A block pushed to a second page would look missing, so
    // the single page is settled first.
    QCOMPARE(layout.pageCount(), 1);
    const QStringList present = layout.blocks(0);
    for (const QString &block : blocks)
        QVERIFY2(present.contains(block), qPrintable(block));
    for (const QString &block : absentBlocks)
        QVERIFY2(!present.contains(block), qPrintable(block));
    const QStringList all = layout.texts(0);
    for (const QString &text : texts)
        QVERIFY2(all.contains(text), qPrintable(text + " | " + all.join(" | ")));
    // The order of the bottom of the page is fixed.
    QStringList order;
    // Keeps the blocks of the bottom of the page in the order the layout gives them and drops the
    // others, such as the header and the lines.
    for (const QString &block : present) {
        if (QStringList{"totals", "tvaNote", "paymentTerms", "latePenalty", "additionalLegal", "methods", "bank"}.contains(block))
            order << block;
    }
    // Sorting a copy by position in the reference and comparing it with the original tests the
    // order without asking for all the blocks. An invoice without "bank" passes, while "methods"
    // before "tvaNote" would be swapped by the sort and fail.
    QStringList sorted = order;
    const QStringList reference{"totals", "tvaNote", "paymentTerms", "latePenalty", "additionalLegal", "methods", "bank"};
    std::sort(sorted.begin(), sorted.end(),
              [&](const QString &a, const QString &b) { return reference.indexOf(a) < reference.indexOf(b); });
    QCOMPARE(order, sorted);
}

void TestDocumentPage::totalsRows_data()
{
    // The rows are read as a flat list, label then amount, in the order they are drawn.
    QTest::addColumn<QList<CommercialDocumentLine>>("lines");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("no lines") << QList<CommercialDocumentLine>{}
                              << QStringList{"Total HT", euro(0), "Total TTC", euro(0)};
    // A discount line counts by being there, not by its amount: 0 still gives its row. The sign is
    // U+2212 followed by an ordinary blank, not the hyphen of the keyboard.
    QTest::newRow("no VAT, discount 0 still shown")
        << QList<CommercialDocumentLine>{service("A", "", 100, 2), discountLine(0)}
        << QStringList{"Total HT", euro(200), "Remise commerciale", QStringLiteral("\u2212 ") + euro(0), "Total TTC",
                       euro(200)};
    // 100 × 2 at 20 % makes 200 before tax, 40 of VAT and 240 with it. As soon as a line carries
    // VAT the first label changes from "Total HT" to "Montant TTC", and the rows for the net
    // amount and the tax are added.
    QTest::newRow("VAT rows, amount with tax labelled so")
        << QList<CommercialDocumentLine>{service("A", "", 100, 2, 20)}
        << QStringList{"Montant TTC", euro(240), "Sous-total HT", euro(200), "TVA", euro(40), "Total TTC", euro(240)};
    // The offered line is worth 50 + 20 % = 60, so the amount is 160, the reduction 60 and the
    // total 100. The last row carries two amounts, 160 before the reduction and 100 after it. The
    // label follows the offered line's VAT, but no VAT row is shown since no tax is charged.
    QTest::newRow("VAT only on an offered line: no VAT rows")
        << QList<CommercialDocumentLine>{service("A", "", 100), [] {
               // The lambda is called on the spot: it returns a line already marked as offered,
               // which lets the list be written in one expression.
               CommercialDocumentLine l = service("B", "", 50, 1, 20);
               l.isOffered = true;
               return l;
           }()}
        << QStringList{"Montant TTC", euro(160), "Remise", euro(60), "Total TTC", euro(160), euro(100)};
    // 100 − 30 − 90 would be −20; the amount due stops at 0. With a deposit the last label becomes
    // "Reste dû TTC" in place of "Total TTC".
    QTest::newRow("deposit: remaining due, floored at 0")
        << QList<CommercialDocumentLine>{service("A", "", 100), discountLine(30), depositLine(90)}
        << QStringList{"Total HT",     euro(100), "Remise commerciale", QStringLiteral("\u2212 ") + euro(30),
                       "Acompte versé", QStringLiteral("\u2212 ") + euro(90), "Reste dû TTC", euro(0)};
}

void TestDocumentPage::totalsRows()
{
    QFETCH(QList<CommercialDocumentLine>, lines);
    QFETCH(QStringList, rows);
    CommercialDocumentItem doc = invoice();
    doc.lines = lines;
    // Payments never change the totals.
    doc.encaissements << Encaissement{QUuid::createUuid(), 50, doc.issueDate, "Chèque", false, doc.issueDate, false};
    const DocumentPageLayout layout = DocumentPageLayout::build(doc, sources(), true);
    QCOMPARE(textsOfBlock(layout, "totals"), rows);
    QVERIFY(!layout.blocks(0).contains("cancelledNotice"));
}

void TestDocumentPage::cancelledActivityNotice()
{
    DocumentPageSources s = sources();
    s.cancelledActivity = true;
    const DocumentPageLayout layout = DocumentPageLayout::build(invoice(), s, true);
    QCOMPARE(textsOfBlock(layout, "cancelledNotice"), QStringList{"Activité annulée — le solde n'est plus exigible."});
    // The net amount is struck and faded.
    bool faded = false;
    // The flag stays false when the label is not found, so the test also fails if the row is
    // renamed or missing. The layout keeps the opacity on the item, which allows the check without
    // drawing the page.
    for (const auto &item : layout.items(0)) {
        if (item.block == "totals" && item.text == "Reste dû TTC")
            faded = item.opacity < 0.6;
    }
    QVERIFY(faded);
}

void TestDocumentPage::lineTable_data()
{
    QTest::addColumn<QList<CommercialDocumentLine>>("lines");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("cells");

    // Discounts and deposits belong to the totals, not to the table. A document holding only these
    // gets the same empty row as one without lines.
    QTest::newRow("no service line: empty row")
        << QList<CommercialDocumentLine>{discountLine(10), depositLine(5)}
        << QStringList{"Nom", "Description", "Prix TTC"}
        << QStringList{"—", "Aucune prestation sélectionnée.", "0,00 €"};
    // 200 × 0.5 prints 100, with nothing on the page to show the half: the unit price and quantity
    // columns appear only once a quantity is above 1. An empty name or description is filled with
    // a dash so that the cells stay aligned.
    QTest::newRow("quantities of 1 or less: no unit price column")
        << QList<CommercialDocumentLine>{service("Conseil", "", 100, 1), service("", "Demi-journée", 200, 0.5)}
        << QStringList{"Nom", "Description", "Prix TTC"}
        << QStringList{"Conseil", "—", euro(100), "—", "Demi-journée", euro(100)};
    // The quantity of 2 on the first line opens both columns for the second too, which then shows
    // its "1". The unit price includes tax, 100 + 20 % = 120, because a line carries VAT; the row
    // without VAT below is headed "P.U. HT" instead.
    QTest::newRow("a quantity of 2: unit price and quantity everywhere")
        << QList<CommercialDocumentLine>{service("Audit", "Analyse", 100, 2, 20), service("Suivi", "Appel", 50, 1)}
        << QStringList{"Nom", "Description", "P.U. TTC", "Qté", "Prix TTC"}
        << QStringList{"Audit", "Analyse", euro(120), "2", euro(240), "Suivi", "Appel", euro(50), "1", euro(50)};
    // The line discount comes first, 100 − 20 % = 80, then the offer brings the line to 0. Both
    // amounts are printed, the 80 as what the line would have cost.
    CommercialDocumentLine offered = service("Retouches", "Photos", 100, 1);
    offered.isOffered = true;
    offered.lineDiscountEnabled = true;
    offered.lineDiscountValue = 20;
    offered.lineDiscountIsPercent = true;
    // Here the reduction is in euros and applies to one unit: 90 − 200 stops at 0, so the line is
    // worth 0 and not a negative amount. The full price, 90 × 4 = 360, stays beside it. This
    // quantity of 4 is also what opens the unit price column for the offered line.
    CommercialDocumentLine discounted = service("Séance", "Heure", 90, 4);
    discounted.lineDiscountEnabled = true;
    discounted.lineDiscountIsPercent = false;
    discounted.lineDiscountValue = 200; // above the unit price: 0
    QTest::newRow("offered and discounted forms")
        << QList<CommercialDocumentLine>{offered, discounted}
        << QStringList{"Nom", "Description", "P.U. HT", "Qté", "Prix TTC"}
        << QStringList{"Retouches", "Photos", euro(100), "1", euro(80), QStringLiteral("Offert — ") + euro(0),
                       "Séance",    "Heure",  euro(90),  "4", euro(360), euro(0)};
}

void TestDocumentPage::lineTable()
{
    QFETCH(QList<CommercialDocumentLine>, lines);
    QFETCH(QStringList, header);
    QFETCH(QStringList, cells);
    CommercialDocumentItem doc = invoice();
    doc.lines = lines;
    const DocumentPageLayout layout = DocumentPageLayout::build(doc, sources(), true);
    // The exact comparison holds only while the table fits on one page: the header is repeated on
    // the following pages, and its texts would then be collected again.
    QCOMPARE(textsOfBlock(layout, "linesHeader"), header);
    // The empty row is drawn under a block name of its own, so it is looked up only when there is
    // no service row. The same list of expected cells can then serve both cases.
    QStringList rows = textsOfBlock(layout, "lineRow");
    if (rows.isEmpty())
        rows = textsOfBlock(layout, "linesEmpty");
    QCOMPARE(rows, cells);
}

void TestDocumentPage::quantityText_data()
{
    // Quantities use a dot as separator, unlike the amounts with their comma, and keep two
    // decimals at most without trailing zeros.
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 7.0 << "7";
    QTest::newRow("three") << 3.0 << "3";
    QTest::newRow("half") << 2.5 << "2.5";
    QTest::newRow("quarter") << 0.25 << "0.25";
    // This row and the next guard against formatting by significant digits: with two of them 12.4
    // would become "12" and 150.5 would become "1.5e+02".
    QTest::newRow("12.4 keeps its decimal") << 12.4 << "12.4";
    QTest::newRow("150.5 not in exponent form") << 150.5 << "150.5";
    QTest::newRow("a third: two decimals at most") << 1.0 / 3 << "0.33";
    QTest::newRow("two thirds rounds") << 2.0 / 3 << "0.67";
    QTest::newRow("trailing zero dropped") << 1.10 << "1.1";
    // 12345.125 is held exactly in a double, so this is a true tie between .12 and .13, and it
    // goes up.
    QTest::newRow("large with decimals") << 12345.125 << "12345.13";
    QTest::newRow("infinite still prints") << std::numeric_limits<double>::infinity() << "inf";
}

void TestDocumentPage::quantityText()
{
    QFETCH(double, quantity);
    QFETCH(QString, text);
    QCOMPARE(lineQuantityText(quantity), text);
    // An infinite quantity is checked as text only; the layout below would have to compute amounts
    // from it.
    if (!std::isfinite(quantity))
        return;
    // On the page the quantity stands on one line of its column.
    CommercialDocumentItem doc = invoice();
    // The second line, with its quantity of 2, keeps the quantity column open. Without it a
    // quantity such as 0.25 would hide the column and the text would not be on the page at all.
    doc.lines = {service("Tirage", "", 10, quantity), service("Reliure", "", 5, 2)};
    const DocumentPageLayout layout = DocumentPageLayout::build(doc, sources(), true);
    bool found = false;
    for (const auto &item : layout.items(0)) {
        if (item.block == QLatin1String("lineRow") && item.kind == DocumentPageLayout::Item::Kind::text
            && item.text == text) {
            found = true;
            // The text layout tells into how many lines the cell was broken: a value such as
            // "12345.13" has to fit the width of the column without wrapping.
            QCOMPARE(item.layout->lineCount(), 1);
        }
    }
    QVERIFY(found);
}

void TestDocumentPage::sourcesFromSnapshotOrStore()
{
    AppDataStore store;
    CompanySettings live = company();
    live.displayName = QStringLiteral("Nouveau nom");
    store.setCompanySettings(live);
    ClientItem current = client();
    current.company = QStringLiteral("Boulangerie Martin & Fils");
    store.setClients({current});
    // Logos are pictures of the session's media folder; others are never drawn.
    const QString media = QFileInfo(store.sessionMediaFolderURL().toLocalFile()).canonicalFilePath();
    // Writes a small real picture into the media folder and returns its address, so that the logos
    // used below meet the rule on where pictures are kept.
    const auto picture = [&](const QString &name) {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        image.save(media + QLatin1Char('/') + name, "PNG");
        return QUrl::fromLocalFile(media + QLatin1Char('/') + name);
    };
    AppPreferences preferences = store.preferences();
    preferences.invoiceLogoURL = picture(QStringLiteral("logo-actuel.png"));
    store.setPreferences(preferences);

    CommercialDocumentItem doc = invoice();
    // No snapshot: everything live.
    DocumentPageSources s = documentPageSources(doc, store);
    QCOMPARE(s.issuer.displayName, QStringLiteral("Nouveau nom"));
    QCOMPARE(s.client->company, QStringLiteral("Boulangerie Martin & Fils"));
    QCOMPARE(s.logoURL, preferences.invoiceLogoURL);

    // A snapshot without client or logo: frozen issuer, live client and logo.
    DocumentSnapshot snapshot;
    // Only the issuer is filled in. The fallback works field by field: a snapshot without client
    // or logo does not block the live ones, and its issuer still wins over the store.
    snapshot.companySettings = company();
    doc.pdfSnapshot = snapshot;
    s = documentPageSources(doc, store);
    QCOMPARE(s.issuer.displayName, QStringLiteral("Atelier Lumière"));
    QCOMPARE(s.client->company, QStringLiteral("Boulangerie Martin & Fils"));
    QCOMPARE(s.logoURL, preferences.invoiceLogoURL);

    // A snapshot with client and logo keeps them, even once the client is gone.
    snapshot.client = client();
    snapshot.companyLogoURL = picture(QStringLiteral("logo-fige.png"));
    doc.pdfSnapshot = snapshot;
    // With the store emptied, the client found below can only come from the snapshot. The list
    // stays empty for the rest of the test, which the last check on the client depends on.
    store.setClients({});
    s = documentPageSources(doc, store);
    QCOMPARE(s.client->company, QStringLiteral("Boulangerie Martin SARL"));
    QCOMPARE(s.logoURL, snapshot.companyLogoURL);
    // A frozen logo outside the media folder is not drawn.
    QTemporaryDir elsewhere;
    // A valid picture is written outside the folder, so the refusal comes from its place and not
    // from a missing or unreadable file.
    QImage outside(8, 8, QImage::Format_ARGB32);
    outside.fill(Qt::blue);
    QVERIFY(outside.save(elsewhere.filePath(QStringLiteral("prive.png")), "PNG"));
    doc.pdfSnapshot->companyLogoURL = QUrl::fromLocalFile(elsewhere.filePath(QStringLiteral("prive.png")));
    // The preferences still hold a valid logo at this point. A refused frozen logo is therefore
    // not replaced by the live one: the document has no logo.
    QVERIFY(!documentPageSources(doc, store).logoURL);

    // No snapshot and a deleted client: no client.
    doc.pdfSnapshot.reset();
    QVERIFY(!documentPageSources(doc, store).client);

    // A cancelled activity: the notice once the document is no longer a draft.
    ProjectItem project;
    project.id = QUuid::createUuid();
    project.isCancelled = true;
    store.setProjects({project});
    TagItem draft{QUuid::createUuid(), QStringLiteral("Brouillon"), TagColorOption::gray};
    TagItem sent{QUuid::createUuid(), QStringLiteral("Envoyée"), TagColorOption::blue};
    store.setInvoiceStatuses({draft, sent});
    // The notice needs two things at once: a linked project that is cancelled and a status other
    // than draft. The link stays the same for both checks, and only the status changes between
    // them.
    doc.linkedProjectIDs = {project.id};
    doc.statusID = draft.id;
    QVERIFY(!documentPageSources(doc, store).cancelledActivity);
    doc.statusID = sent.id;
    QVERIFY(documentPageSources(doc, store).cancelledActivity);
}

void TestDocumentPage::shortDocumentIsOnePage()
{
    for (const CommercialDocumentItem &doc : {invoice(), quote()}) {
        const DocumentPageLayout layout = DocumentPageLayout::build(doc, sources(), false);
        QCOMPARE(layout.pageCount(), 1);
        // Neither the page number nor the continuation heading is printed when there is a single
        // page.
        QVERIFY(!layout.blocks(0).contains("pageNumber"));
        QVERIFY(!layout.blocks(0).contains("continuation"));
        // Everything stays inside the page, with its margins.
        for (const auto &item : layout.items(0)) {
            // The sheet is the paper itself and reaches its edges, so the limits of the margins do
            // not apply to it.
            if (item.kind == DocumentPageLayout::Item::Kind::sheet)
                continue;
            // The margin is 40 page units; the extra 0.01 absorbs rounding in the sums of
            // positions.
            QVERIFY2(item.rect.bottom() <= DocumentPageLayout::pageHeight - 40 + 0.01, qPrintable(item.block));
            QVERIFY2(item.rect.right() <= DocumentPageLayout::pageWidth - 40 + 0.01, qPrintable(item.block));
        }
    }
}

void TestDocumentPage::longDocumentContinuesOverPages()
{
    const int count = 40;
    const DocumentPageLayout layout = DocumentPageLayout::build(longInvoice(count), sources(), true);
    QVERIFY(layout.pageCount() >= 3);
    const QString text = allText(layout);
    for (int i = 1; i <= count; ++i) {
        // The number is padded to three digits, "001" to "040", so that no title is the beginning
        // of another. Unpadded, looking for "n° 1" would also count "n° 10" to "n° 19".
        const QString title = QStringLiteral("Prestation n° %1").arg(i, 3, 10, QLatin1Char('0'));
        QCOMPARE(text.count(title), 1);
    }
    for (int page = 0; page < layout.pageCount(); ++page) {
        // The block holds one text per page, so the index in the collected list is the page.
        // value() gives an empty string past the end, which makes a missing number fail the
        // comparison instead of stopping on an index out of range.
        QCOMPARE(textsOfBlock(layout, "pageNumber").value(page),
                 QStringLiteral("Page %1 / %2").arg(page + 1).arg(layout.pageCount()));
        if (page > 0)
            QVERIFY(layout.texts(page).contains("Facture F-2026-100 (suite)"));
        for (const auto &item : layout.items(page)) {
            // The page number is left out of the limit, as it may stand in the bottom margin;
            // everything else has to stop above it.
            if (item.kind != DocumentPageLayout::Item::Kind::sheet && item.block != "pageNumber")
                QVERIFY2(item.rect.bottom() <= DocumentPageLayout::pageHeight - 40 + 0.01, qPrintable(item.block));
        }
    }
    // The table header is repeated on each page that holds rows.
    int headers = 0;
    for (int page = 0; page < layout.pageCount(); ++page)
        headers += layout.texts(page).contains("Description") ? 1 : 0;
    // A lower bound, since the last page may hold the totals alone and then has no table header.
    QVERIFY(headers >= 2);
    // Totals and legal texts come once, after the last line.
    QCOMPARE(text.count("Total TTC"), 1);
    QCOMPARE(text.count("TVA non applicable, art. 293 B du CGI"), 1);
}

void TestDocumentPage::rowTallerThanPageIsCutNotLost()
{
    CommercialDocumentItem doc = invoice();
    QStringList words;
    // The words all differ, so a lost or repeated one can be told apart from its neighbours.
    for (int i = 0; i < 1500; ++i)
        words << QStringLiteral("mot%1").arg(i);
    doc.lines = {service("Rapport", words.join(' '), 100)};
    const DocumentPageLayout layout = DocumentPageLayout::build(doc, sources(), true);
    QVERIFY(layout.pageCount() >= 2);
    const QString text = allText(layout);
    // The word boundaries keep "mot1" from being counted in "mot10". A count of 0 means a word was
    // lost at the cut between pages, and 2 that the text was printed again on the next page.
    for (int i = 0; i < 1500; ++i)
        QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\bmot%1\\b").arg(i))), 1);
}

void TestDocumentPage::pdfHoldsEveryLineOnce()
{
    const int count = 60;
    const DocumentPageLayout layout = DocumentPageLayout::build(longInvoice(count), sources(), false);
    QTemporaryDir dir;
    const QString path = dir.filePath("facture.pdf");
    // The result is an optional error text: empty means the file was written. value_or is needed
    // in the message, which has to be a valid string in either case.
    const auto error = DocumentPdf::write(path, layout);
    QVERIFY2(!error, qPrintable(error.value_or(QString())));
    // The file is read back by a separate tool, so the number of pages and the title, which is the
    // document number, are those a reader finds and not those the layout announces.
    QCOMPARE(PdfTools::info(path, "Pages"), QString::number(layout.pageCount()));
    QCOMPARE(PdfTools::info(path, "Title"), QStringLiteral("F-2026-100"));
    const QString text = PdfTools::text(path);
    for (int i = 1; i <= count; ++i) {
        const QString title = QStringLiteral("Prestation n° %1").arg(i, 3, 10, QLatin1Char('0'));
        QVERIFY2(text.count(title) == 1, qPrintable(title));
    }
    QVERIFY(text.contains("TVA non applicable, art. 293 B du CGI"));
}

void TestDocumentPage::previewImageMatchesPageSize()
{
    const DocumentPageLayout layout = DocumentPageLayout::build(invoice(), sources(), true);
    const QImage full = layout.image(0);
    // One page unit is one pixel at scale 1. At 96 units per inch, 794 × 1123 is an A4 sheet
    // rounded to whole pixels.
    QCOMPARE(full.size(), QSize(794, 1123));
    // The scale applies to the page height: 1123 × 650 / 1123 has to give exactly 650 in spite of
    // the division.
    const QImage small = layout.image(0, 650.0 / 1123);
    QCOMPARE(small.height(), 650);
    // Something was drawn: the ink of the title is there.
    bool dark = false;
    // Looks for one dark pixel in the upper left of the page, and both loops stop as soon as it is
    // found. An image of the right size but left blank would pass the checks above and fail here.
    for (int y = 100; y < 300 && !dark; ++y) {
        for (int x = 40; x < 300 && !dark; ++x)
            dark = qGray(full.pixel(x, y)) < 80;
    }
    QVERIFY(dark);
}

void TestDocumentPage::logoIsKeptAtPrintResolution_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("reduced");
    // The logo box draws at most 72 × 50 page units, that is 0.75 inch across.
    QTest::newRow("small picture, kept whole") << QSize(200, 120) << false;
    // Fitted into the box the picture is 72 × 48 units, or 0.75 × 0.5 inch. At 600 dots per inch
    // that takes 450 × 300 pixels out of 2400 × 1600. The small picture of the row above has only
    // 200 pixels over 0.75 inch, about 267 dots per inch, and so is not reduced.
    QTest::newRow("wide picture of a camera") << QSize(2400, 1600) << true;
    // Here the height sets the scale: 50 / 2000 gives 12.5 × 50 units, about 78 × 313 pixels at
    // 600 dots per inch.
    QTest::newRow("tall picture") << QSize(500, 2000) << true;
}

// A PDF holds a picture whole: a large logo goes in at 600 dots per inch on
// paper, the same on the page, light in the file.
void TestDocumentPage::logoIsKeptAtPrintResolution()
{
    QFETCH(QSize, picture);
    QFETCH(bool, reduced);
    QTemporaryDir dir;
    QImage logo(picture, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the image is saved.
        QPainter painter(&logo);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 40, 30));
        painter.drawEllipse(logo.rect());
    }
    const QString logoPath = dir.filePath("logo.png");
    QVERIFY(logo.save(logoPath));
    // The folder stands for the session's media folder, the only one pictures are read from.
    AppImageCache::shared().setMediaFolder(dir.path());
    DocumentPageSources withLogo = sources();
    withLogo.logoURL = QUrl::fromLocalFile(logoPath);
    const DocumentPageLayout layout = DocumentPageLayout::build(invoice(), withLogo, true);
    QVERIFY(layout.blocks(0).contains("logo"));

    // Twice: the second file draws the copy made for the first.
    for (const char *name : {"a.pdf", "b.pdf"}) {
        const QString path = dir.filePath(name);
        QVERIFY(!DocumentPdf::write(path, layout));
        const QList<PdfTools::Picture> pictures = PdfTools::pictures(path);
        QCOMPARE(pictures.size(), 1);
        const PdfTools::Picture &held = pictures.first();
        // The proportions of a reduced picture are compared by cross products, which avoids
        // dividing: 78 × 313 against 500 × 2000 gives 78 × 2000 − 313 × 500 = −500, within the
        // 2000 allowed. The range of 590 to 610 dots leaves room for rounding the size to whole
        // pixels.
        if (reduced) {
            QVERIFY2(held.dotsPerInch >= 590 && held.dotsPerInch <= 610, qPrintable(QString::number(held.dotsPerInch)));
            QVERIFY(held.pixels.width() < picture.width());
            // Same proportions, within a pixel.
            QVERIFY(std::abs(held.pixels.width() * picture.height() - held.pixels.height() * picture.width())
                    <= std::max(picture.width(), picture.height()));
        } else {
            QCOMPARE(held.pixels, picture);
        }
    }

    // The preview shows the logo where the PDF does: red in the logo box.
    const QImage preview = layout.image(0);
    QRectF box;
    for (const auto &item : layout.items(0)) {
        if (item.kind == DocumentPageLayout::Item::Kind::image)
            box = item.rect;
    }
    // The rectangle stays empty when no image item exists, for instance when the placeholder was
    // drawn in place of the logo.
    QVERIFY(!box.isEmpty());
    bool red = false;
    for (int y = int(box.top()); y < int(box.bottom()) && !red; ++y) {
        for (int x = int(box.left()); x < int(box.right()) && !red; ++x) {
            const QColor c = preview.pixelColor(x, y);
            // The thresholds sit around the fill colour (200, 40, 30) and leave room for
            // smoothing. White paper, which shows through the transparent corners, has far too
            // much green to match.
            red = c.red() > 150 && c.green() < 90;
        }
    }
    QVERIFY(red);
}

void TestDocumentPage::pdfTextReadsBack_data()
{
    QTest::addColumn<CommercialDocumentItem>("document");
    QTest::addColumn<QStringList>("texts");

    CommercialDocumentItem numbered = invoice();
    numbered.number = QStringLiteral("F-2025-001");
    // The punctuation and the long dash check that the characters survive the fonts of the PDF;
    // 120 × 2 gives the 240,00 looked for.
    numbered.lines = {service("Atelier : pain (levain)", "Durée ; 2 h — matin", 120, 2)};
    QTest::newRow("number, colon, brackets, dash")
        << numbered
        << QStringList{"Numéro : F-2025-001", "Durée ; 2 h — matin", "Atelier : pain (levain)", "240,00"};

    CommercialDocumentItem discounted = invoice();
    discounted.number = QStringLiteral("F-2025-002");
    discounted.lines = {service("Conseil", "", 300), discountLine(45)};
    QTest::newRow("minus of a discount") << discounted
                                         << QStringList{"F-2025-002", "Remise commerciale", "\u2212 45,00", "255,00"};

    CommercialDocumentItem deposit = invoice();
    deposit.number = QStringLiteral("F-2025-003");
    // 1000 + 20 % = 1200, of which 200 is VAT; less the deposit of 300, 900 remains due.
    deposit.lines = {service("Site vitrine", "", 1000, 1, 20), depositLine(300)};
    QTest::newRow("VAT and deposit") << deposit
                                     << QStringList{"F-2025-003", "Sous-total HT", "TVA", "200,00", "Acompte versé",
                                                    "\u2212 300,00", "Reste dû TTC", "900,00"};

    CommercialDocumentItem quoted = quote();
    quoted.number = QStringLiteral("D-2025-010");
    QTest::newRow("quote") << quoted << QStringList{"Devis", "Numéro : D-2025-010"};

    CommercialDocumentItem empty = invoice();
    empty.number = QStringLiteral("F-2025-004");
    empty.lines.clear();
    QTest::newRow("no lines") << empty << QStringList{"F-2025-004", "Total TTC", "0,00"};

    // At the bound of an amount the rows still add up, as the model and the
    // receipts book's CSV read them.
    CommercialDocumentItem credit = invoice();
    credit.number = QStringLiteral("F-2025-005");
    // −1e308 × 10 is beyond what a double can hold and would be minus infinity; the amount is held
    // at −1e12 and still prints. A negative amount has the ordinary hyphen, unlike the U+2212 in
    // front of discounts and deposits.
    credit.lines = {service("Avoir", "", -1e308, 10)};
    QTest::newRow("−1e308 × 10 without VAT")
        << credit << QStringList{"F-2025-005", "Total HT", "-1 000 000 000 000,00", "Total TTC", "-1 000 000 000 000,00",
                                 "TVA non applicable"};
    CommercialDocumentItem taxed = invoice();
    taxed.number = QStringLiteral("F-2025-006");
    // With tax the line would be 1.2e12 and is held at 1e12. The net amount is then derived from
    // the held total, 1e12 / 1.2 = 833 333 333 333,33, and the VAT is the rest, so the two rows
    // still add up to the total.
    taxed.lines = {service("Chantier", "", 1e12, 1, 20)};
    QTest::newRow("the bound with 20 % of VAT")
        << taxed << QStringList{"F-2025-006", "Montant TTC", "1 000 000 000 000,00", "Sous-total HT",
                                "833 333 333 333,33", "TVA", "166 666 666 666,67", "Total TTC", "1 000 000 000 000,00"};
    CommercialDocumentItem sum = invoice();
    sum.number = QStringLiteral("F-2025-007");
    // Each line makes 7.2e11 with tax, below the bound, but the three make 2.16e12. The sum is
    // held at 1e12 as well, and split into the same net amount and VAT as a single line at the
    // bound.
    sum.lines = {service("A", "", 6e11, 1, 20), service("B", "", 6e11, 1, 20), service("C", "", 6e11, 1, 20)};
    QTest::newRow("three lines whose sum with VAT passes the bound")
        << sum << QStringList{"F-2025-007", "Sous-total HT", "833 333 333 333,33", "TVA", "166 666 666 666,67",
                              "Total TTC", "1 000 000 000 000,00"};
    CommercialDocumentItem discounted2 = invoice();
    discounted2.number = QStringLiteral("F-2025-008");
    // The discounts together are held at 1e12 rather than 2e12, and the total stops at 0 instead
    // of going below it.
    discounted2.lines = {service("Conseil", "", 100), discountLine(1e12), discountLine(1e12)};
    QTest::newRow("two fixed discounts of 1e12 on 100 €")
        << discounted2 << QStringList{"F-2025-008", "Total HT", "100,00", "Remise commerciale",
                                      "\u2212 1 000 000 000 000,00", "Total TTC", "0,00"};
}

// What a reader copies out of the PDF is what was printed, in order.
void TestDocumentPage::pdfTextReadsBack()
{
    QFETCH(CommercialDocumentItem, document);
    QFETCH(QStringList, texts);
    const DocumentPageLayout layout = DocumentPageLayout::build(document, sources(), false);
    QTemporaryDir dir;
    const QString path = dir.filePath("document.pdf");
    QVERIFY(!DocumentPdf::write(path, layout));
    // Spaces as the reader finds them (no-break spaces, runs of blanks) are one blank.
    QString text = PdfTools::text(path);
    // U+00A0 and U+202F are both no-break spaces. They are turned into ordinary blanks first, then
    // runs are shortened, so that the expected texts can be typed with plain spaces. Line breaks
    // are kept: a text split over two lines is not found.
    text.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
    text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    qsizetype from = 0;
    for (const QString &expected : texts) {
        // The search starts after the end of the previous text, so the lists have to follow the
        // reading order. In this way "200,00" after "TVA" is the amount of the tax and not an
        // equal figure printed earlier.
        const qsizetype at = text.indexOf(expected, from);
        QVERIFY2(at >= 0, qPrintable(expected + QStringLiteral(" not found after ") + QString::number(from) + "\n" + text));
        from = at + expected.size();
    }
}

void TestDocumentPage::vatExemptionNoteOnlyWithoutVAT_data()
{
    QTest::addColumn<QList<CommercialDocumentLine>>("lines");
    QTest::addColumn<bool>("noted");

    QTest::newRow("no VAT") << QList<CommercialDocumentLine>{service("A", "", 100)} << true;
    QTest::newRow("no lines") << QList<CommercialDocumentLine>{} << true;
    QTest::newRow("one line with VAT")
        << QList<CommercialDocumentLine>{service("A", "", 100), service("B", "", 50, 1, 5.5)} << false;
    // The VAT of an offered line is not charged, but the line still carries a rate, and that is
    // enough to remove the note. The totals of such a document show no VAT row either.
    QTest::newRow("VAT on an offered line") << QList<CommercialDocumentLine>{[] {
        CommercialDocumentLine l = service("B", "", 50, 1, 20);
        l.isOffered = true;
        return l;
    }()} << false;
}

void TestDocumentPage::vatExemptionNoteOnlyWithoutVAT()
{
    QFETCH(QList<CommercialDocumentLine>, lines);
    QFETCH(bool, noted);
    CommercialDocumentItem doc = invoice();
    doc.lines = lines;
    const DocumentPageLayout layout = DocumentPageLayout::build(doc, sources(), true);
    // The block and its wording are checked separately: the sentence must not turn up in another
    // block when the note is left out.
    QCOMPARE(layout.blocks(0).contains("tvaNote"), noted);
    QCOMPARE(allText(layout).contains("TVA non applicable, art. 293 B du CGI"), noted);
    // The rest of the bottom of the page is there either way.
    QVERIFY(layout.blocks(0).contains("paymentTerms"));
}

// Provides main and the application object that the tests run in. The generated file included
// below it is needed because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TestDocumentPage)
#include "tst_document_page.moc"
