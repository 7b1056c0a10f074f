/*
 * Builds the records that the document tests render: a company, its client, an invoice, a quote
 * and a long invoice. Numbers, dates, texts and the client's id are fixed, while the ids of
 * documents and lines are new on each call. The documents link to the client by id alone, and
 * sources() supplies the matching client and company records.
 */
#include "sample_documents.h"

#include <QTimeZone>

namespace SampleDocuments {

namespace {

// Ten in the morning UTC falls on the same calendar date in zones from UTC-10 to UTC+13, so a date
// shown in local time there does not shift by a day.
QDateTime day(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(10, 0), Qt::UTC);
}

} // namespace

// The price includes tax. The id is new on each call, so two lines with the same content still
// differ by id.
CommercialDocumentLine service(const QString &title, const QString &details, double price, double quantity, double tva)
{
    CommercialDocumentLine line;
    line.id = QUuid::createUuid();
    line.kind = CommercialDocumentLineKind::service;
    line.title = title;
    line.details = details;
    line.priceTTC = price;
    line.quantity = quantity;
    line.tvaRate = tva;
    return line;
}

CompanySettings company()
{
    CompanySettings c;
    c.displayName = QStringLiteral("Atelier Lumière");
    c.ownerName = QStringLiteral("Camille Durand");
    c.legalStatus = QStringLiteral("Entrepreneur individuel (EI)");
    c.siret = QStringLiteral("812 345 678 00021");
    c.addressLine1 = QStringLiteral("12 rue des Tanneurs");
    c.addressLine2 = QStringLiteral("69002 Lyon");
    c.tvaNote = QStringLiteral("TVA non applicable, art. 293 B du CGI");
    c.latePenaltyText = QStringLiteral(
        "en cas de retard, pénalités au taux de trois fois le taux d’intérêt légal, et indemnité forfaitaire de 40 € "
        "pour frais de recouvrement (art. L441-10 du Code de commerce). Pas d’escompte pour paiement anticipé.");
    c.additionalLegalText = QStringLiteral(
        "Dispensé d’immatriculation au registre du commerce et des sociétés (RCS) et au répertoire des métiers (RM).");
    c.acceptedPaymentMethods = {QStringLiteral("Virement bancaire"), QStringLiteral("Chèque"), QStringLiteral("Espèces")};
    c.bankName = QStringLiteral("Crédit Coopératif");
    c.bankIBAN = QStringLiteral("FR76 4255 9100 0008 0123 4567 890");
    c.bankBIC = QStringLiteral("CCOPFRPPXXX");
    c.bankAccountName = QStringLiteral("Camille Durand");
    return c;
}

ClientItem client()
{
    ClientItem c;
    // The id is a constant because invoice(), quote() and sources() each call client() separately:
    // a random id would leave the documents pointing at a client that sources() does not hold.
    c.id = QUuid::fromString(QStringLiteral("{6a1f3c2e-0000-4000-8000-000000000001}"));
    c.kind = ClientKind::professionnel;
    c.firstName = QStringLiteral("Julien");
    c.lastName = QStringLiteral("Martin");
    c.company = QStringLiteral("Boulangerie Martin SARL");
    c.email = QStringLiteral("contact@boulangerie-martin.fr");
    c.phone = QStringLiteral("04 76 12 34 56");
    c.addressLine1 = QStringLiteral("4 place du Marché");
    c.addressLine2 = QStringLiteral("38000 Grenoble");
    c.siret = QStringLiteral("453 221 987 00014");
    return c;
}

CommercialDocumentItem invoice()
{
    CommercialDocumentItem d;
    d.id = QUuid::createUuid();
    d.kind = CommercialDocumentKind::invoice;
    d.number = QStringLiteral("F-2026-014");
    d.issueDate = day(2026, 12, 15);
    d.dueDays = 30;
    // Must stay equal to the id of the client in sources().
    d.clientID = client().id;
    d.lines << service(QStringLiteral("Identité visuelle"),
                       QStringLiteral("Création du logo et de la charte graphique : trois propositions, deux allers-retours "
                                      "de corrections, fichiers sources livrés."),
                       850);
    d.lines << service(QStringLiteral("Site vitrine"),
                       QStringLiteral("Cinq pages, formulaire de contact, mise en ligne et une heure de prise en main."),
                       1200);
    CommercialDocumentLine photos =
        service(QStringLiteral("Séance photo"), QStringLiteral("Photographies des produits en boutique (heure)."), 90, 4);
    // The discount sits on the line itself: 4 hours at 90 make 360, and 10 is a percentage because
    // of the flag above it, so the reduction is 36.
    photos.lineDiscountEnabled = true;
    photos.lineDiscountIsPercent = true;
    photos.lineDiscountValue = 10;
    d.lines << photos;
    CommercialDocumentLine retouches =
        service(QStringLiteral("Retouches"), QStringLiteral("Retouche et export des vingt meilleures photos."), 120);
    // The line keeps its price of 120 and is marked as offered by the flag, not by a price of
    // zero.
    retouches.isOffered = true;
    d.lines << retouches;
    CommercialDocumentLine discount;
    discount.id = QUuid::createUuid();
    discount.kind = CommercialDocumentLineKind::discount;
    discount.title = QStringLiteral("Remise fidélité");
    // With this flag the 5 stored in priceTTC below is a percentage, not an amount in euros.
    discount.discountIsPercent = true;
    discount.priceTTC = 5;
    d.lines << discount;
    CommercialDocumentLine deposit;
    deposit.id = QUuid::createUuid();
    deposit.kind = CommercialDocumentLineKind::deposit;
    deposit.title = QStringLiteral("Acompte");
    // Here priceTTC is an amount, stored as a positive number; the line's kind tells that it is a
    // deposit.
    deposit.priceTTC = 600;
    d.lines << deposit;
    return d;
}

CommercialDocumentItem quote()
{
    CommercialDocumentItem d;
    d.id = QUuid::createUuid();
    d.kind = CommercialDocumentKind::quote;
    d.number = QStringLiteral("D-2026-009");
    d.issueDate = day(2026, 12, 2);
    // One month after the issue date and in the following year, so the two dates differ in month
    // and year.
    d.validityDate = day(2027, 1, 2);
    d.dueDays = 15;
    d.clientID = client().id;
    // The quantity is fractional: 2.5 at 60 makes 150.
    d.lines << service(QStringLiteral("Atelier de formation"),
                       QStringLiteral("Prise en main du site : mise à jour des pages et des actualités."), 60, 2.5);
    d.lines << service(QStringLiteral("Maintenance annuelle"),
                       QStringLiteral("Mises à jour, sauvegardes mensuelles et assistance par courriel."), 480);
    // The unit price is below one euro (64 at 0.45 makes 28.80) and the details are empty, so this
    // line has a title and nothing under it.
    d.lines << service(QStringLiteral("Déplacement"), QString(), 0.45, 64);
    return d;
}

// Starts from invoice() and keeps its date, due days and client, but replaces the number and all
// the lines, so the discount and the deposit are gone too. A count of zero gives an invoice
// without lines.
CommercialDocumentItem longInvoice(int lineCount)
{
    CommercialDocumentItem d = invoice();
    d.number = QStringLiteral("F-2026-100");
    d.lines.clear();
    for (int i = 1; i <= lineCount; ++i) {
        d.lines << service(QStringLiteral("Prestation n° %1").arg(i, 3, 10, QLatin1Char('0')),
                           QStringLiteral("Intervention du %1 décembre, déplacement compris.").arg(1 + i % 28), 45 + i,
                           1 + i % 3);
    }
    return d;
}

DocumentPageSources sources()
{
    DocumentPageSources s;
    s.issuer = company();
    s.client = client();
    return s;
}

} // namespace SampleDocuments
