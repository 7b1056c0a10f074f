/*
 * Builds in memory a year of accounting for an invented trader: settings, seven clients, and
 * invoices with their payments. It starts from the fixture's base data, so the status keys given
 * to the invoices must be among those defined there. Each invoice is derived from its index and a
 * generator of fixed seed, so the same count gives the same dates and amounts at each run, while
 * the line ids are new each time.
 */
#pragma once

// A realistic receipts book: a year of invoices of a web designer, with French
// clients, payments in several parts, deposits and several methods.

#include "accounting_fixture.h"

#include <QRandomGenerator>

#include <algorithm>

namespace ReceiptsBookSample {

inline AccountingData year2025(int invoices = 42)
{
    using namespace Fixture;
    AccountingData d = baseData();
    d.accountingRecipeSettings.companyName = QStringLiteral("Atelier Lumière & Pixels — Création graphique");
    d.accountingRecipeSettings.ownerName = QStringLiteral("Camille Rousseau");
    d.accountingRecipeSettings.legalStatus = QStringLiteral("Entrepreneur individuel (micro-entreprise)");
    d.accountingRecipeSettings.siret = QStringLiteral("812 345 678 00019");
    d.accountingRecipeSettings.addressLine1 = QStringLiteral("14 rue des Tanneurs");
    d.accountingRecipeSettings.addressLine2 = QStringLiteral("69002 Lyon");
    d.accountingRecipeSettings.title = QStringLiteral("Livre des recettes 2025");

    d.lists.clients = {
        business("c1", QStringLiteral("Boulangerie Lefèvre")),
        business("c2", QStringLiteral("Cabinet d'architectes Moreau, Girard & Associés")),
        person("c3", QStringLiteral("Élodie"), QStringLiteral("Bernard")),
        business("c4", QStringLiteral("Les Jardins de Provence; SCEA")),
        person("c5", QStringLiteral("François"), QStringLiteral("Dubois-Lacroix")),
        business("c6", QStringLiteral("Librairie \"Le Chat qui lit\"")),
        business("c7", QStringLiteral("Mairie de Saint-Genis-Laval")),
    };
    const QStringList works = {QStringLiteral("Refonte du site vitrine"), QStringLiteral("Identité visuelle"),
                               QStringLiteral("Maintenance mensuelle"), QStringLiteral("Affiches A2"),
                               QStringLiteral("Plaquette commerciale 8 pages"), QStringLiteral("Photographies produits")};
    const QStringList methods = {QStringLiteral("Virement bancaire"), QStringLiteral("Chèque"),
                                 QStringLiteral("Carte bancaire"), QStringLiteral("Espèces"), QStringLiteral("PayPal")};
    // Two draws per invoice, day then amount; adding or moving a draw changes the invoices after
    // it.
    QRandomGenerator random(2025);
    for (int i = 0; i < invoices; ++i) {
        const QByteArray key = QByteArray("F2025-") + QByteArray::number(i + 1).rightJustified(3, '0');
        // Integer division spreads the invoices over the months: of 42, indexes 0 to 3 give
        // January (36 / 42 = 0), 4 gives February and 41 December (492 / 42 = 11).
        const int month = 1 + (i * 12) / invoices;
        const int day = 1 + int(random.bounded(27));
        const double amount = 150 + int(random.bounded(40)) * 37.5;
        CommercialDocumentItem doc = invoice(key.constData(), i % 5 == 0 ? "paid" : "sent", at(2025, month, day, 10),
                                             amount);
        // Replaces the line made by invoice() to give it a work title; netTotal() is read further
        // down, so the lines must be complete before the payments.
        doc.lines = {service(amount, 0, works.at(i % works.size()))};
        if (i % 4 == 1)
            doc.lines.append(service(45, 0, QStringLiteral("Frais de déplacement")));
        doc.clientID = d.lists.clients.at(i % d.lists.clients.size()).id;
        const QDateTime paid = at(2025, month, std::min(28, day + 1), 14);
        // A "paid" invoice carries its date and method itself and has no payment records; the
        // others have one or two.
        if (i % 5 == 0) {
            doc.encaissementDate = paid;
            doc.paymentMethod = methods.at(i % methods.size());
        } else if (i % 3 == 0) {
            // Indexes such as 3 or 6 are paid 30 % then 70 %, twenty days apart: a first part
            // after 11 December puts the second in the next year.
            doc.encaissements = {payment((key + "-a").constData(), doc.netTotal() * 0.3, paid,
                                         QStringLiteral("Virement bancaire")),
                                 payment((key + "-b").constData(), doc.netTotal() * 0.7, paid.addDays(20),
                                         QStringLiteral("Chèque + Espèces"))};
            doc.encaissements.first().isAcompte = true;
        } else {
            doc.encaissements = {payment((key + "-a").constData(), doc.netTotal(), paid, methods.at(i % methods.size()))};
        }
        d.lists.documents.append(doc);
    }
    return d;
}

} // namespace ReceiptsBookSample
