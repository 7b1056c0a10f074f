/*
 * Derives what the documents page displays from the records handed in: card marks, detail rows,
 * amounts, deposit decisions still awaited and e-mail texts. The functions keep no state between
 * calls, so a result is only as fresh as the ListData, document or store passed. Status names are
 * compared with two French constants, and payment amounts go through DocumentLines::boundedAmount
 * before they are summed or printed. reminderURL sits on top of the e-mail helpers and feeds their
 * address, subject and body to the mail link builder. savePDFCopy is the one function that writes
 * to disk; it returns an error text on failure and nullopt on success.
 */
#include "documents/section/documents_view.h"

#include "components/deadline_badges.h"
#include "components/french_format.h"
#include "clients/client_rules.h"
#include "components/record_lookups.h"
#include "documents/document_actions.h"
#include "documents/document_lines.h"
#include "documents/document_payments.h"
#include "documents/document_status.h"
#include "lists/document_list.h"
#include "lists/list_data.h"
#include "model/record_ids.h"
#include "model/text_equality.h"
#include "platform/symbols.h"
#include "store/app_data_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrlQuery>

#include <algorithm>

namespace DocumentsView {

namespace {

// Both names are compared with == and must stay in the form the status helpers return. Otherwise
// drafts would be counted as awaiting a decision, and paid invoices without payments would lose
// their receipts-book mark.
const QString draftName = QStringLiteral("brouillon");
const QString paidName = QStringLiteral("payé");

bool isInvoice(const CommercialDocumentItem &document)
{
    return document.kind == CommercialDocumentKind::invoice;
}

} // namespace

double netTotal(const CommercialDocumentItem &document)
{
    return document.statedTotal();
}

// One payment flagged isAcompte is enough; its amount and its isRefunded flag are not looked at.
// False when there are no payments.
bool hasDepositPayment(const CommercialDocumentItem &document)
{
    return std::any_of(document.encaissements.cbegin(), document.encaissements.cend(),
                       [](const Encaissement &payment) { return payment.isAcompte; });
}

QString clientName(const ListData &data, const std::optional<QUuid> &clientID)
{
    if (!clientID)
        return {};
    const auto client = RecordLookups::storeItemByID(*clientID, data.clients);
    return client ? client->displayName() : QString();
}

// Any kind other than invoice reads as a quote.
QString kindLabel(const CommercialDocumentItem &document)
{
    return isInvoice(document) ? QStringLiteral("Facture") : QStringLiteral("Devis");
}

QString colorOptionOf(const std::optional<TagItem> &tag)
{
    return tag ? rawValue(tag->color) : QStringLiteral("gray");
}

// A decision other than kept reads as refunded, here and in decisionKey, so a value added to the
// enum would need its own case in both.
QString decisionText(std::optional<AcompteRefundStatus> decision)
{
    if (!decision)
        return {};
    return *decision == AcompteRefundStatus::kept ? QStringLiteral("Acompte conservé")
                                                  : QStringLiteral("Acompte remboursé");
}

QString decisionKey(std::optional<AcompteRefundStatus> decision)
{
    if (!decision)
        return {};
    return *decision == AcompteRefundStatus::kept ? QStringLiteral("kept") : QStringLiteral("refunded");
}

QString minusText(const QString &value)
{
    // The sign is U+2212, not the ASCII hyphen. The value is taken as already formatted and its
    // own sign is not examined, so pass the deduction as a positive amount.
    return QStringLiteral("\u2212 ") + value;
}

std::optional<DeadlineBadges::Badge> deadlineBadge(const CommercialDocumentItem &document, const QString &statusName,
                                                   QDate today)
{
    // The quote badge is asked for first and the invoice badge only when there is none, so a
    // document carries at most one.
    std::optional<DeadlineBadges::Badge> badge = DeadlineBadges::quoteValidityBadge(document, statusName, today);
    if (!badge)
        badge = DeadlineBadges::invoiceDueBadge(document, statusName, today);
    return badge;
}

// Deposit decisions ------------------------------------------------------------------------

QSet<QUuid> projectsAwaitingAcompteDecision(const ListData &data)
{
    QSet<QUuid> result;
    // Without projects none can be cancelled, so the documents need not be walked.
    if (data.projects.isEmpty())
        return result;
    // Cancelled ids are gathered first so that a document's links are tested by hash lookup
    // instead of a scan of the projects.
    QSet<QUuid> cancelled;
    for (const ProjectItem &project : data.projects) {
        if (project.isCancelled)
            cancelled.insert(project.id);
    }
    for (const CommercialDocumentItem &document : data.documents) {
        if (!isInvoice(document))
            continue;
        const bool namesCancelled = std::any_of(document.linkedProjectIDs.cbegin(), document.linkedProjectIDs.cend(),
                                                [&](const QUuid &id) { return cancelled.contains(id); });
        // An invoice awaits a decision when it links to at least one cancelled project, has no
        // decision recorded and holds a deposit payment.
        if (!namesCancelled || document.acompteRefundStatus || !hasDepositPayment(document))
            continue;
        // A document without status reads "", not "sans statut", here: it counts.
        const auto tag = RecordLookups::storeItemByID(document.statusID.value_or(QUuid()), data.invoiceStatuses);
        // The null id used for the lookup above never decides anything: without a statusID the
        // name stays empty. An id whose tag is gone also gives an empty name, so that invoice
        // counts as well.
        const QString name = document.statusID && tag ? DocumentStatus::normalizedName(tag->name) : QString();
        if (name == draftName)
            continue;
        // Only the cancelled links are added, and the set merges repeats. Two invoices on
        // cancelled project A give one entry here but count as 2 in
        // documentsAwaitingAcompteDecision; one invoice linked to cancelled A and B gives two
        // entries but counts as 1.
        for (const QUuid &id : document.linkedProjectIDs) {
            if (cancelled.contains(id))
                result.insert(id);
        }
    }
    return result;
}

// Applies the same tests as projectsAwaitingAcompteDecision but counts invoices instead of
// projects. A change to the conditions belongs in both, or the number and the set of projects will
// disagree.
int documentsAwaitingAcompteDecision(const ListData &data)
{
    QSet<QUuid> cancelled;
    for (const ProjectItem &project : data.projects) {
        if (project.isCancelled)
            cancelled.insert(project.id);
    }
    int count = 0;
    for (const CommercialDocumentItem &document : data.documents) {
        if (!isInvoice(document) || document.acompteRefundStatus || !hasDepositPayment(document))
            continue;
        if (!std::any_of(document.linkedProjectIDs.cbegin(), document.linkedProjectIDs.cend(),
                         [&](const QUuid &id) { return cancelled.contains(id); }))
            continue;
        if (documentStatusName(data, document) == draftName)
            continue;
        ++count;
    }
    return count;
}

// Cards ------------------------------------------------------------------------------------------

RecipeBookMark recipeBookMark(const CommercialDocumentItem &document, const QString &statusName, bool cancelledProject,
                              const QList<QUuid> &excludedDocuments, const QSet<QUuid> &excludedPayments)
{
    RecipeBookMark mark;
    const bool hasPayments = !document.encaissements.isEmpty();
    // The mark needs an invoice that is either paid by status or holds a payment. On a cancelled
    // project it also needs the deposit to have been kept: with no decision, or a refund, the mark
    // stays hidden and its other fields keep their defaults.
    mark.shown = isInvoice(document) && (statusReading(statusName) == paidName || hasPayments)
        && (!cancelledProject || document.acompteRefundStatus == AcompteRefundStatus::kept);
    if (!mark.shown)
        return mark;
    const bool excluded = excludedDocuments.contains(document.id);
    // With payments recorded, exclusion works per payment: the mark reads as removed when the
    // document itself is excluded or when no payment is left. If only the document is excluded,
    // count still holds the payments not excluded one by one, so read removed before count.
    if (hasPayments) {
        int counted = 0;
        for (const Encaissement &payment : document.encaissements) {
            if (!excludedPayments.contains(payment.id))
                ++counted;
        }
        mark.removed = excluded || counted == 0;
        mark.count = counted;
    } else {
        // A paid invoice without recorded payments stands for a single receipt, so only the
        // exclusion of the document matters.
        mark.removed = excluded;
        mark.count = excluded ? 0 : 1;
    }
    // The test is on the recorded payments, not the counted ones. With 2 payments and 1 excluded,
    // count is 1, the count is shown and the tooltip says "1 encaissement(s)…"; with none
    // excluded, 2 < 2 fails and the plain tooltip is used. Without payments, 1 < 0 fails too.
    mark.showsCount = !mark.removed && document.encaissements.size() >= 2;
    if (mark.removed)
        mark.tooltip = QStringLiteral("Retirée du livre de recettes");
    else if (mark.count < document.encaissements.size())
        mark.tooltip = QString::number(mark.count) + QStringLiteral(" encaissement(s) dans le livre de recettes");
    else
        mark.tooltip = QStringLiteral("Dans le livre de recettes");
    return mark;
}

// Detail panel --------------------------------------------------------------------------------------

QList<CustomCalendarEvent> linkedEvents(const AppDataStore &store, const QUuid &documentID)
{
    QList<CustomCalendarEvent> events;
    for (const CustomCalendarEvent &event : store.customCalendarEvents()) {
        if (event.linkedDocumentIDs.contains(documentID))
            events.append(event);
    }
    // The sort is stable, so events sharing a date keep the order the store gives them.
    std::stable_sort(events.begin(), events.end(),
                     [](const CustomCalendarEvent &a, const CustomCalendarEvent &b) { return a.date < b.date; });
    return events;
}

QString statusLabel(const ListData &data, const CommercialDocumentItem &document, bool cancelledProject)
{
    // On a cancelled project the document's own status tag is ignored: the row shows "Annulé"
    // until a deposit decision is recorded, then that decision.
    if (cancelledProject)
        return document.acompteRefundStatus ? decisionText(document.acompteRefundStatus) : QStringLiteral("Annulé");
    const std::optional<TagItem> tag = documentStatusTag(data, document);
    return tag ? tag->name : QStringLiteral("Sans statut");
}

double countedPayments(const CommercialDocumentItem &document)
{
    double sum = 0;
    for (const Encaissement &payment : document.encaissements) {
        // A deposit is judged by the document's decision alone and an ordinary payment by its own
        // isRefunded flag. With a deposit of 300, a payment of 200 and a refunded payment of 50,
        // the sum is 200 while the decision is open and 500 once the deposit is kept.
        if (payment.isAcompte ? document.acompteRefundStatus == AcompteRefundStatus::kept : !payment.isRefunded)
            sum += DocumentLines::boundedAmount(payment.amount);
    }
    // Bounded again, since amounts that each fit the bounds can add up past them.
    return DocumentLines::boundedAmount(sum);
}

double outstandingAmount(const CommercialDocumentItem &document)
{
    using DocumentLines::boundedAmount;
    // Starts from the lines, not from netTotal, which also takes off deposit lines; the two are
    // not interchangeable. With lines of 1000, a discount of 100 and 200 counted, 700 is due; with
    // 950 counted the result would be -50 and is raised to 0.
    return std::max(0.0, boundedAmount(boundedAmount(CommercialDocumentLine::linesTotalTTC(document.lines)
                                                     - CommercialDocumentLine::linesDiscountTotal(document.lines))
                                       - countedPayments(document)));
}

QString percentText(double value)
{
    // %g drops trailing zeros and keeps six significant digits, so 33.333333 gives "33.3333 %".
    // asprintf ignores the locale, hence a point and not a French comma.
    return QString::asprintf("%g %%", DocumentLines::boundedAmount(value));
}

// E-mails ------------------------------------------------------------------------------------------

QString companySignatureText(const CompanySettings &company)
{
    // Trimmed first so that a name made of spaces counts as absent. The last return guarantees
    // that a signature is never empty.
    const QString owner = company.ownerName.trimmed();
    const QString name = company.displayName.trimmed();
    if (!owner.isEmpty() && !name.isEmpty())
        return owner + QLatin1Char('\n') + name;
    if (!owner.isEmpty())
        return owner;
    if (!name.isEmpty())
        return name;
    return QStringLiteral("Votre prestataire");
}

QString paymentsReceivedText(const CommercialDocumentItem &document)
{
    if (document.encaissements.isEmpty())
        return {};
    QStringList lines;
    // Payments are listed in stored order without a filter on isAcompte or isRefunded, unlike the
    // sum in countedPayments.
    for (const Encaissement &payment : document.encaissements) {
        QString line = QStringLiteral("  - ") + FrenchFormat::mediumDate(payment.date) + QStringLiteral(" : ")
            + FrenchFormat::euro(DocumentLines::boundedAmount(payment.amount));
        if (!payment.paymentMethod.isEmpty())
            line += QStringLiteral(" (") + payment.paymentMethod + QLatin1Char(')');
        lines.append(line);
    }
    // The newlines at both ends are part of the layout of reminderBody: the text before ends its
    // line and the text after opens with a newline, so the block gets a blank line on either side.
    // When it is empty, a single blank line remains.
    return QStringLiteral("\nRèglements déjà reçus :\n") + lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString documentClientEmail(const CommercialDocumentItem &document, const ListData &data)
{
    if (!document.clientID)
        return {};
    const auto client = RecordLookups::storeItemByID(*document.clientID, data.clients);
    return client ? client->email : QString();
}

QString reminderSubject(const CommercialDocumentItem &document)
{
    return QStringLiteral("Relance : facture ") + document.number + QStringLiteral(" — solde restant à régler");
}

QString reminderBody(const CommercialDocumentItem &document, qint64 daysOverdue, const CompanySettings &company)
{
    const QString total = FrenchFormat::euro(netTotal(document));
    // The balance quoted is the document's remainingAmount, not outstandingAmount from this file.
    const QString remaining = FrenchFormat::euro(document.remainingAmount());
    const QString payments = paymentsReceivedText(document);
    const QString signature = companySignatureText(company);
    // Zero and negative values, meaning not yet overdue, get the milder text, which names no delay
    // and no penalties.
    if (daysOverdue < 1) {
        return QStringLiteral("Bonjour,\n\nNous vous contactons concernant votre facture ") + document.number
            + QStringLiteral(" d'un montant total de ") + total + QStringLiteral(".\n") + payments
            + QStringLiteral("\nUn solde de ") + remaining
            + QStringLiteral(" reste à régler. Pourriez-vous nous confirmer la date de règlement prévue ?\n\nCordialement,\n")
            + signature;
    }
    // From one day on, the delay is stated and the plural follows it: "1 jour", "2 jours".
    return QStringLiteral("Bonjour,\n\nSauf erreur de notre part, votre facture ") + document.number
        + QStringLiteral(" d'un montant total de ") + total + QStringLiteral(" présente un solde impayé de ") + remaining
        + QStringLiteral(" depuis ") + QString::number(daysOverdue) + QStringLiteral(" jour")
        + (daysOverdue == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(".\n") + payments
        + QStringLiteral("\nNous vous serions reconnaissants de bien vouloir procéder au règlement du solde de ")
        + remaining
        + QStringLiteral(" dans les meilleurs délais.\n\nPassé ce délai, des pénalités de retard pourront être "
                         "appliquées conformément à nos conditions générales de vente.\n\nCordialement,\n")
        + signature;
}

// When the link builder yields nothing, the result is an empty QUrl, which the caller has to test
// for before opening it.
QUrl reminderURL(const CommercialDocumentItem &document, qint64 daysOverdue, const ListData &data,
                 const CompanySettings &company)
{
    // The address, subject and body are encoded by the one mail link builder.
    return ClientRules::mailtoURL(documentClientEmail(document, data), reminderSubject(document),
                                  reminderBody(document, daysOverdue, company))
        .value_or(QUrl());
}

QString documentEmailSubject(const CommercialDocumentItem &document, const CompanySettings &company)
{
    return kindLabel(document) + QLatin1Char(' ') + document.number + QStringLiteral(" — ") + company.displayName;
}

QString documentEmailBody(const CommercialDocumentItem &document, const ListData &data, const CompanySettings &company)
{
    // The plain greeting stays when the document has no client, the client is not found or its
    // first name is empty.
    QString greeting = QStringLiteral("Bonjour,");
    if (document.clientID) {
        const auto client = RecordLookups::storeItemByID(*document.clientID, data.clients);
        if (client && !client->firstName.isEmpty())
            greeting = QStringLiteral("Bonjour ") + client->firstName + QLatin1Char(',');
    }
    // The article changes with the noun's gender, which is why kindLabel is not reused here.
    return greeting + QStringLiteral("\n\nVeuillez trouver ci-joint ")
        + (isInvoice(document) ? QStringLiteral("la facture") : QStringLiteral("le devis")) + QLatin1Char(' ')
        + document.number + QStringLiteral(".\n\nCordialement,\n") + companySignatureText(company);
}

// Saving a copy ------------------------------------------------------------------------------------

std::optional<QString> savePDFCopy(const QString &source, const QString &destination)
{
    const QFileInfo from(source);
    const QFileInfo to(destination);
    if (!from.isFile())
        return QStringLiteral("Le fichier source est introuvable.");
    // The canonical paths resolve links, so a destination that leads back to the source through
    // one is refused. A destination that does not exist has an empty canonical path; it cannot
    // equal the source's, because isFile has already shown that the source exists.
    if (from.canonicalFilePath() == to.canonicalFilePath()
        || QDir::cleanPath(from.absoluteFilePath()) == QDir::cleanPath(to.absoluteFilePath()))
        return QStringLiteral("Le fichier de destination est le fichier source lui-même.");
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return input.errorString();
    // QSaveFile writes to a temporary file, so an existing destination keeps its content until
    // commit succeeds.
    QSaveFile output(destination);
    if (!output.open(QIODevice::WriteOnly))
        return output.errorString();
    while (!input.atEnd()) {
        // Reads at most 1 MiB (1 << 20 = 1,048,576 bytes) at a time, so a large PDF is never held
        // in memory whole.
        const QByteArray chunk = input.read(1 << 20);
        // An empty chunk is a failure only if the device reports an error.
        if (chunk.isEmpty() && input.error() != QFileDevice::NoError) {
            output.cancelWriting();
            return input.errorString();
        }
        if (output.write(chunk) != chunk.size()) {
            // The message is taken before cancelWriting, which sets an error of its own.
            const QString error = output.errorString();
            output.cancelWriting();
            return error;
        }
    }
    // Flushing and renaming happen here, so a failure can still surface after every write has
    // succeeded.
    if (!output.commit())
        return output.errorString();
    return std::nullopt;
}

} // namespace DocumentsView
