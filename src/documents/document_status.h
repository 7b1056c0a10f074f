#pragma once

// The status rules of quotes and invoices. Statuses are the user's tags; the
// rules know a few of them by name, trimmed of spaces and tabs and
// lower-cased: "brouillon", "envoyé", "validé", "accepté", "refusé", "payé".
// Also: the frozen snapshot of a document that left the draft status, and the
// once-per-session check of expired quotes.

#include "model/enums.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

class AppDataStore;
struct CommercialDocumentItem;
struct TagItem;

namespace DocumentStatus {

inline const QString draft = QStringLiteral("brouillon");
inline const QString sent = QStringLiteral("envoyé");
inline const QString validated = QStringLiteral("validé");
inline const QString accepted = QStringLiteral("accepté");
inline const QString refused = QStringLiteral("refusé");
inline const QString paid = QStringLiteral("payé");

// The store's statuses of both kinds, as the rules read them.
struct Statuses
{
    QList<TagItem> quoteStatuses;
    QList<TagItem> invoiceStatuses;

    static Statuses of(const AppDataStore &store);
    const QList<TagItem> &of(CommercialDocumentKind kind) const;
};

// A tag's name as the rules compare it.
QString normalizedName(const QString &name);
// The document's status name, "sans statut" without a status tag.
QString documentStatusName(const CommercialDocumentItem &document, const Statuses &statuses);
// The name of the tag with that id among the statuses of the kind; empty when none.
QString normalizedStatusName(const std::optional<QUuid> &statusID, CommercialDocumentKind kind, const Statuses &statuses);
// The same for the document's own status.
QString normalizedDocumentStatusName(const CommercialDocumentItem &document, const Statuses &statuses);
// The first tag of the list with that name.
std::optional<TagItem> firstStatusNamed(const QList<TagItem> &statuses, const QString &name);

// "brouillon", "accepté", "validé", "refusé" or "payé".
bool isResolved(const QString &statusName);
// "envoyé"; or "payé" for an invoice; or "accepté" or "validé" for a quote.
bool isSentOrSettled(CommercialDocumentKind kind, const QString &statusName);

// What a draft lacks before it may leave the draft status.
struct Completeness
{
    bool hasClient = false;
    bool hasContent = false;
    bool complete = false;
};
Completeness completeness(const CommercialDocumentItem &document);
// The status is a draft and the document is not complete.
bool isIncompleteDraft(const CommercialDocumentItem &document, const QString &statusName);
// The message of the incomplete-draft card.
QString draftNotReadyMessage(const CommercialDocumentItem &document, bool hasClient, bool hasContent);

// The entries of the status menu, in list order.
QList<TagItem> statusMenuEntries(const QString &currentName, CommercialDocumentKind kind, const Statuses &statuses,
                                 bool sentOrSettled, bool complete);

// What choosing a status from the menu leads to.
enum class StatusChoice {
    openPaymentConfirmation, // "payé" on an invoice: the payment sheet sets it
    askFreezeConfirmation,   // an editor draft without snapshot leaves the draft status
    setNow,
};
StatusChoice chooseStatus(const CommercialDocumentItem &document, const std::optional<QUuid> &statusID,
                          const Statuses &statuses);

// Texts of the cards.
QString freezeAlertTitle();
QString freezeAlertMessage(std::optional<CommercialDocumentKind> kind, const QString &number);
QString depositAutoPaidAlertMessage(const CommercialDocumentItem *document);

// Whether saving a document from the form proposes the automatic paid
// transition: a draft invoice with deposit lines above 0 and no deposit payment.
bool proposesAutomaticPaid(const CommercialDocumentItem &document, const Statuses &statuses);

// The frozen snapshot ------------------------------------------------------------------
// The logo a document freezes: the one of the saved preferences. A settings
// draft not yet saved may still be abandoned, so it is never frozen.
std::optional<QUrl> effectiveInvoiceLogoURL(const AppDataStore &store);
// Takes the snapshot of the document at that position when it was made in the
// editor, has none yet and is out of the draft status (a known status other
// than "brouillon"): the store's company settings, the document's client and
// the saved logo. Returns whether it took one. Never replaces a snapshot; no save.
bool freezeDocumentSnapshot(AppDataStore &store, qsizetype position,
                            const QDateTime &now = QDateTime::currentDateTimeUtc());

// Status change ---------------------------------------------------------------------
// Writes the status (none clears it) into the stored document with that id and
// freezes its snapshot. The position written, or nothing when the document is
// gone. The caller saves in the background and, once saved, selects the
// document at that position.
std::optional<qsizetype> setDocumentStatus(AppDataStore &store, const QUuid &documentID,
                                           const std::optional<QUuid> &statusID,
                                           const QDateTime &now = QDateTime::currentDateTimeUtc());
// The first status of the kind named "envoyé", when the document is a draft:
// what sending it by e-mail moves it to.
std::optional<QUuid> statusAfterEmail(const CommercialDocumentItem &document, const Statuses &statuses);

// Expired quotes ----------------------------------------------------------------------
// Quotes whose validity day is before today and whose status is not resolved
// (no status counts as open), in store order.
QList<CommercialDocumentItem> expiredQuotes(const QList<CommercialDocumentItem> &documents, const Statuses &statuses,
                                            QDate today = QDate::currentDate());
struct ExpiredQuotesAlert
{
    QString title;
    QString message;
    bool offersAnswers = false;            // one quote: "Refusé", "Accepté", "Ne rien faire"
    std::optional<QUuid> refusedStatusID;  // first quote status named "refusé"
    std::optional<QUuid> acceptedStatusID; // first named "validé" or "accepté"
};
ExpiredQuotesAlert expiredQuotesAlert(const QList<CommercialDocumentItem> &pending, const QList<TagItem> &quoteStatuses);

// The reminder runs once in the life of the main view: the first time the
// documents list is switched to quotes, whatever it finds.
struct ExpiredQuotesCheck
{
    bool hasChecked = false;
    QList<CommercialDocumentItem> pending;

    // A change of the kind filter: drops the "no status" entry from the status
    // filter, then, for quotes and only once, collects the expired quotes.
    // Whether the card is to be shown (`pending` then holds the quotes).
    bool kindFilterChanged(std::optional<CommercialDocumentKind> newKind, QSet<QUuid> &statusFilter,
                           const QList<CommercialDocumentItem> &documents, const Statuses &statuses,
                           QDate today = QDate::currentDate());
};

} // namespace DocumentStatus
