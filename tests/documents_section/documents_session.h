/*
 * Extends the sample session in memory and returns the whole database by value. Ids are derived
 * from fixed names through key(), so a test can recompute the id of a document it wants rather
 * than search for it. Dates are offsets from the today argument, which keeps the distance between
 * issue, due and payment dates the same on any day of the run. New documents are gathered in one
 * list in a fixed order, then placed before the sample's own. The calendar event built last refers
 * back into that list, so it has to come after the documents.
 */
#pragma once

// The sample session with about thirty quotes and invoices more, in every
// status: deposits, partial payments, a late fee, an imported PDF, a cancelled
// activity with a deposit awaiting its decision, a linked personal event.

#include "sample/sample_session.h"


namespace DocumentsSession {

// A version 5 UUID is a hash of its namespace and name, so the same name gives the same id in each
// run and in each file that calls this. Two records given one name would share an id.
inline QUuid key(const QString &name)
{
    return QUuid::createUuidV5(QUuid(), QStringLiteral("documents-session-") + name);
}

inline AppDatabase generate(const QDate &today, const QString &importedPDFPath)
{
    AppDatabase db = SampleSession::generate(today);
    // Ten in the morning local time, stored as UTC: converting back to local time gives the
    // intended calendar day. Negative offsets lie in the past.
    const auto day = [&](int offset) { return QDateTime(today.addDays(offset), QTime(10, 0)).toUTC(); };
    // Looks a status up by its displayed name. A name absent from the list gives an empty
    // optional, and the document is then left without a status.
    const auto status = [](const QList<TagItem> &statuses, const QString &name) {
        for (const TagItem &tag : statuses) {
            if (tag.name == name)
                return std::optional<QUuid>(tag.id);
        }
        return std::optional<QUuid>();
    };
    const auto line = [](const QString &title, double price, double quantity = 1, double vat = 20) {
        CommercialDocumentLine l;
        // The id depends on title, price and quantity, so it tells lines apart within one document
        // only: the travel line, the same in all twelve quotes, has one id throughout.
        l.id = key(title + QString::number(price) + QString::number(quantity));
        l.title = title;
        l.priceTTC = price;
        l.quantity = quantity;
        l.tvaRate = vat;
        return l;
    };
    const auto payment = [&](const QString &name, double amount, int offset, const QString &method, bool deposit = false) {
        // The values are matched to the fields of Encaissement by position, so a change in the
        // order of its fields has to be followed here.
        return Encaissement{key(name), amount, day(offset), method, deposit, day(offset), false};
    };

    // A cancelled activity whose invoice received a deposit.
    ProjectItem salon;
    salon.id = key(QStringLiteral("project-salon"));
    salon.title = QStringLiteral("Stand du salon des métiers d'art");
    salon.type = QStringLiteral("Client");
    salon.status = QStringLiteral("Annulé");
    salon.isCancelled = true;
    salon.linkedClientID = db.clients.at(0).id;
    salon.startDate = day(-50);
    // Appended last, so the indices of the sample's own projects used below do not shift.
    db.projects.append(salon);

    const QStringList titles{QStringLiteral("Affiche A2 et déclinaisons"), QStringLiteral("Charte graphique complète"),
                             QStringLiteral("Refonte du menu"), QStringLiteral("Photographies produits"),
                             QStringLiteral("Maquette de brochure 12 pages"), QStringLiteral("Bannières réseaux sociaux"),
                             QStringLiteral("Signalétique de la boutique"), QStringLiteral("Étiquettes de bocaux")};
    const QStringList quoteStates{QStringLiteral("Brouillon"), QStringLiteral("Envoyé"), QStringLiteral("Accepté"),
                                  QStringLiteral("Refusé")};
    const QStringList invoiceStates{QStringLiteral("Brouillon"), QStringLiteral("Envoyé"), QStringLiteral("Payé")};

    QList<CommercialDocumentItem> added;
    for (int i = 0; i < 12; ++i) {
        CommercialDocumentItem quote;
        quote.id = key(QStringLiteral("quote-%1").arg(i));
        quote.kind = CommercialDocumentKind::quote;
        // The index cycles through four states, so twelve quotes give three of each. Quotes 1, 5
        // and 9 are the sent ones, and the same remainder gives them their notes below.
        quote.statusID = status(db.quoteStatuses, quoteStates.at(i % quoteStates.size()));
        quote.number = QStringLiteral("D-%1-%2").arg(today.year()).arg(10 + i, 3, 10, QLatin1Char('0'));
        quote.issueDate = day(-4 * i - 3);
        // Validity slides from 30 days ahead to 36 days past: quote 5 ends today (30 - 30) and
        // quote 6 ended six days ago, so both valid and expired quotes exist.
        quote.validityDate = day(30 - 6 * i);
        quote.clientID = db.clients.at(i % db.clients.size()).id;
        if (i % 3 == 0)
            quote.linkedProjectIDs = {db.projects.at(i % 2).id};
        quote.lines = {line(titles.at(i % titles.size()), 180 + 35 * i), line(QStringLiteral("Frais de déplacement"), 40, 1, 0)};
        quote.notes = i % 4 == 1 ? QStringLiteral("Validité de l'offre : 30 jours. Acompte de 30 % à la commande.") : QString();
        added << quote;
    }
    for (int i = 0; i < 14; ++i) {
        CommercialDocumentItem invoice;
        invoice.id = key(QStringLiteral("invoice-%1").arg(i));
        invoice.kind = CommercialDocumentKind::invoice;
        invoice.statusID = status(db.invoiceStatuses, invoiceStates.at(i % invoiceStates.size()));
        invoice.number = QStringLiteral("F-%1-%2").arg(today.year()).arg(10 + i, 3, 10, QLatin1Char('0'));
        invoice.issueDate = day(-5 * i - 2);
        invoice.dueDays = i % 2 == 0 ? 30 : 0;
        invoice.clientID = db.clients.at((i + 1) % db.clients.size()).id;
        invoice.lines = {line(titles.at((i + 3) % titles.size()), 240 + 40 * i, 1 + i % 3)};
        const double total = (240 + 40 * i) * (1 + i % 3) * 1.2;
        // The remainder by 3 picks the state: 2, 5, 8 and 11 are paid in full. Among the sent ones
        // only 1 and 13 also leave 1 when divided by 4, and these get a part payment of 150.
        const QString state = invoiceStates.at(i % invoiceStates.size());
        if (state == QStringLiteral("Payé")) {
            invoice.encaissements = {payment(QStringLiteral("pay-%1").arg(i), total, -i, QStringLiteral("Virement bancaire"))};
            invoice.paymentMethod = QStringLiteral("Virement bancaire");
            invoice.encaissementDate = day(-i);
        } else if (state == QStringLiteral("Envoyé") && i % 4 == 1) {
            // Partly paid.
            invoice.encaissements = {payment(QStringLiteral("pay-part-%1").arg(i), 150, -i, QStringLiteral("Chèque"))};
        }
        added << invoice;
    }

    // An invoice with a deposit line and its deposit, partly paid, late, with a late fee.
    CommercialDocumentItem late;
    late.id = key(QStringLiteral("invoice-late"));
    late.kind = CommercialDocumentKind::invoice;
    late.statusID = status(db.invoiceStatuses, QStringLiteral("Envoyé"));
    late.number = QStringLiteral("F-%1-040").arg(today.year());
    late.issueDate = day(-75);
    // Issued 75 days ago with 30 days to pay, it fell due 45 days ago. The 400 received 20 days
    // ago came after that term.
    late.dueDays = 30;
    late.clientID = db.clients.at(2).id;
    late.linkedProjectIDs = {db.projects.at(1).id};
    CommercialDocumentLine depositLine;
    depositLine.id = key(QStringLiteral("late-deposit"));
    depositLine.kind = CommercialDocumentLineKind::deposit;
    depositLine.title = QStringLiteral("Acompte versé");
    depositLine.priceTTC = 300;
    CommercialDocumentLine fee;
    fee.id = key(QStringLiteral("late-fee"));
    fee.title = QStringLiteral("Frais de retard");
    fee.details = QStringLiteral("Indemnité forfaitaire de recouvrement");
    fee.priceTTC = 40;
    fee.quantity = 1;
    late.lines = {line(QStringLiteral("Site vitrine cinq pages"), 1250), depositLine, fee};
    late.encaissements = {payment(QStringLiteral("late-pay-1"), 300, -70, QStringLiteral("Virement bancaire"), true),
                          payment(QStringLiteral("late-pay-2"), 400, -20, QStringLiteral("Chèque"))};
    added << late;

    // The invoice of the cancelled activity, its deposit awaiting a decision.
    CommercialDocumentItem cancelled;
    cancelled.id = key(QStringLiteral("invoice-cancelled"));
    cancelled.kind = CommercialDocumentKind::invoice;
    cancelled.statusID = status(db.invoiceStatuses, QStringLiteral("Envoyé"));
    cancelled.number = QStringLiteral("F-%1-041").arg(today.year());
    cancelled.issueDate = day(-40);
    cancelled.dueDays = 30;
    cancelled.clientID = db.clients.at(0).id;
    // This link is what ties the invoice to the cancelled activity; its own status stays "Envoyé".
    cancelled.linkedProjectIDs = {salon.id};
    cancelled.lines = {line(QStringLiteral("Conception du stand"), 1000, 1, 0)};
    cancelled.encaissements = {payment(QStringLiteral("cancel-pay"), 300, -35, QStringLiteral("Virement bancaire"), true),
                               payment(QStringLiteral("cancel-pay-2"), 150, -30, QStringLiteral("Espèces"))};
    added << cancelled;

    // An imported PDF, still a draft.
    CommercialDocumentItem imported;
    imported.id = key(QStringLiteral("invoice-imported"));
    imported.kind = CommercialDocumentKind::invoice;
    // The source kind sets it apart from invoices written in the editor, and it carries no lines:
    // its content is the file at the given path.
    imported.sourceKind = CommercialDocumentSourceKind::importedPDF;
    imported.statusID = status(db.invoiceStatuses, QStringLiteral("Brouillon"));
    imported.number = QStringLiteral("F-%1-042").arg(today.year());
    imported.issueDate = day(-1);
    imported.clientID = db.clients.at(3).id;
    imported.importedPDFURL = QUrl::fromLocalFile(importedPDFPath);
    added << imported;

    // The additions come first, so a search that stops at the first match meets them before the
    // sample's documents.
    db.documents = added + db.documents;

    CustomCalendarEvent meeting;
    meeting.id = key(QStringLiteral("event-meeting"));
    meeting.title = QStringLiteral("Point d'étape avec le client");
    meeting.date = day(3);
    meeting.location = QStringLiteral("Atelier, Lyon");
    // Index 1 is quote-1, as the quotes were the first to be added.
    meeting.linkedDocumentIDs = {late.id, added.at(1).id};
    // The event list is optional in the database, so a missing one starts as an empty list.
    QList<CustomCalendarEvent> events = db.customCalendarEvents.value_or(QList<CustomCalendarEvent>());
    events.append(meeting);
    db.customCalendarEvents = events;
    return db;
}

} // namespace DocumentsSession
