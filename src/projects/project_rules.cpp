/*
 * Applies the rules for activities to the values held in the store: option lists, card labels,
 * document links, cancelling and reactivating, events, attachments and the form's conversions. The
 * writing functions find the activity's position first, then change it through the store's edit
 * functions; an unknown activity usually ends the call with false or an empty result. A link
 * between an activity and a document is held on both sides, so the linking code writes the
 * activity's list and the document's list together. Cancelling saves the earlier statuses before
 * it overwrites them, and reactivating puts them back from there. The form functions copy an
 * activity into a draft and a draft back into an activity, and share one rule for which photo
 * applies.
 */
#include "projects/project_rules.h"

#include "components/french_format.h"
#include "components/record_lookups.h"
#include "documents/document_status.h"
#include "model/text_equality.h"
#include "store/app_data_store.h"

#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QMimeType>
#include <QSet>

#include <algorithm>

namespace ProjectRules {

namespace {

// Compared exactly with an activity's type; another type, whatever its label, is treated as client
// work.
const QString personalType = QStringLiteral("Personnel");
// Serves both as the displayed word and as the stored value, and is compared exactly, so changing
// it would stop activities already stored with this status from matching.
const QString finishedStatus = QStringLiteral("Terminé");

// The literals compared with the result ("brouillon", "payé") must be written in the form
// statusReading returns.
QString normalizedName(const QString &text)
{
    return statusReading(text);
}

// Gives an index rather than a reference, so that it can be used inside an edit function on the
// store's list. It holds as long as no activity is added, removed or moved in between. Gives -1
// when the identifier is unknown.
qsizetype projectPosition(const AppDataStore &store, const QUuid &id)
{
    const QList<ProjectItem> &projects = store.projects();
    for (qsizetype i = 0; i < projects.size(); ++i) {
        if (projects.at(i).id == id)
            return i;
    }
    return -1;
}

// Returns a reference into the activity, so an assignment or an append to the result changes the
// activity itself. A kind other than invoice means the quotes.
QList<QUuid> &linkList(ProjectItem &project, CommercialDocumentKind kind)
{
    return kind == CommercialDocumentKind::invoice ? project.linkedInvoiceIDs : project.linkedQuoteIDs;
}

const QList<QUuid> &linkList(const ProjectItem &project, CommercialDocumentKind kind)
{
    return kind == CommercialDocumentKind::invoice ? project.linkedInvoiceIDs : project.linkedQuoteIDs;
}

// Just 1 is singular, so 0 would give "s"; the callers build their lines for counts of at least 1.
QString plural(int count)
{
    return count == 1 ? QString() : QStringLiteral("s");
}

} // namespace

// Option lists ---------------------------------------------------------------------------------

QStringList storedListOrDefault(const QStringList &stored, const QStringList &defaults)
{
    // An empty stored list counts as never set, so the lists offered to the user are not empty as
    // long as the defaults are not.
    return stored.isEmpty() ? defaults : stored;
}

QStringList defaultStatusOptions()
{
    return {QStringLiteral("En cours"), QStringLiteral("À venir"), finishedStatus};
}

QStringList defaultTypeLabels()
{
    return {QStringLiteral("Clients"), QStringLiteral("Autre")};
}

QStringList statusOptions(const AppDataStore &store)
{
    return storedListOrDefault(store.projectStatusOptions(), defaultStatusOptions());
}

std::pair<QString, QString> typeLabels(const AppDataStore &store)
{
    // The first label always exists thanks to the defaults. With a single stored label, as in
    // ["Pro"], the result is "Pro" and "Autre".
    const QStringList labels = storedListOrDefault(store.projectTypeOptions(), defaultTypeLabels());
    return {labels.value(0), labels.size() > 1 ? labels.at(1) : QStringLiteral("Autre")};
}

QStringList statusFilterOptions(const AppDataStore &store)
{
    QStringList options;
    for (const QString &option : statusOptions(store)) {
        // The finished status is left out by exact comparison; the other options keep their order.
        if (option != finishedStatus)
            options << option;
    }
    return options;
}

// Cards --------------------------------------------------------------------------------------------

bool hasActiveProjectFilters(const ProjectFilters &filters)
{
    return filters.selectedProjectYearFilter.has_value() || filters.selectedProjectMonthFilter.has_value()
           || !filters.selectedProjectStatusFilter.isEmpty() || !filters.selectedProjectTagFilter.isEmpty()
           || filters.selectedProjectClientFilter.has_value();
}

bool isPersonal(const ProjectItem &project)
{
    return project.type == personalType;
}

// The tags come out in the order of the store's lists, client tags before personal ones, and not
// in the order of the activity's tagIDs. An identifier found in neither list is dropped.
QList<TagItem> projectTagItems(const AppDataStore &store, const ProjectItem &project)
{
    QList<TagItem> tags;
    for (const QList<TagItem> *list : {&store.clientProjectTags(), &store.personalProjectTags()}) {
        for (const TagItem &tag : *list) {
            if (project.tagIDs.contains(tag.id))
                tags << tag;
        }
    }
    return tags;
}

// Without an end date the word stands alone, as in "Livré"; with one the date follows, as in
// "Livré le …".
QString completionLabel(const ProjectItem &project, ProjectCompletionState state)
{
    const QString word = state == ProjectCompletionState::finished ? finishedStatus : QStringLiteral("Livré");
    if (!project.endDate)
        return word;
    return word + QStringLiteral(" le ") + FrenchFormat::dayMonthYear(*project.endDate);
}

QString completionText(const std::optional<ProjectCompletionState> &state)
{
    if (!state)
        return QStringLiteral("Non renseigné");
    return *state == ProjectCompletionState::finished ? finishedStatus : QStringLiteral("Livré");
}

// Counts calendar days in local time, not periods of 24 hours: a start on 1 March at 23:00 gives 3
// on 4 March at any hour. A start in the future gives a negative count, and no start date gives no
// count.
std::optional<int> dayCount(const ProjectItem &project, const QDate &today)
{
    if (!project.startDate)
        return std::nullopt;
    return int(project.startDate->toLocalTime().date().daysTo(today));
}

// Takes the count from dayCount. With the status "En cours", 3 gives "depuis 3j" in blue; -2 gives
// "dans 2j" in orange whatever the status. An activity that has started but has another status
// gets an empty badge.
DayBadge dayCountBadge(const ProjectItem &project, int count)
{
    if (count >= 0 && statusReading(project.status) == QStringLiteral("en cours"))
        return {QStringLiteral("depuis %1j").arg(count), DayBadge::Tone::blue};
    if (count < 0)
        return {QStringLiteral("dans %1j").arg(-count), DayBadge::Tone::orange};
    return {};
}

// A completion state can remain stored on an activity whose status is no longer the finished one,
// so the status is tested as well as the state.
bool showsCompletionChip(const ProjectItem &project)
{
    return !project.isCancelled && project.status == finishedStatus && project.completionState.has_value();
}

// Finds the cancelled activities for which the user has yet to say what became of a deposit: at
// least one linked invoice that is not a draft has a deposit and no acompteRefundStatus.
QSet<QUuid> projectsAwaitingAcompteDecision(const AppDataStore &store)
{
    QSet<QUuid> awaiting;
    for (const ProjectItem &project : store.projects()) {
        if (!project.isCancelled)
            continue;
        for (const CommercialDocumentItem &document : store.documents()) {
            if (isInvoiceLinkedTo(document, project.id) && !isDraft(store, document) && hasDeposit(document)
                && !document.acompteRefundStatus) {
                awaiting.insert(project.id);
                // One such invoice is enough for the activity, so the remaining documents need not
                // be read.
                break;
            }
        }
    }
    return awaiting;
}

// Documents -------------------------------------------------------------------------------------------

QString documentStatusName(const AppDataStore &store, const CommercialDocumentItem &document)
{
    // Invoices and quotes have separate status lists, so the kind decides where the identifier is
    // looked up. A document without a status and one whose status no longer exists both read "Sans
    // statut".
    if (document.statusID) {
        const QList<TagItem> &statuses = document.kind == CommercialDocumentKind::invoice ? store.invoiceStatuses()
                                                                                          : store.quoteStatuses();
        if (const std::optional<TagItem> tag = RecordLookups::storeItemByID(*document.statusID, statuses))
            return tag->name;
    }
    return QStringLiteral("Sans statut");
}

bool isDraft(const AppDataStore &store, const CommercialDocumentItem &document)
{
    // Goes by the name of the status, not by its identifier, so renaming the draft status in the
    // store changes which documents count as drafts.
    return normalizedName(documentStatusName(store, document)) == QStringLiteral("brouillon");
}

// One payment marked isAcompte is enough; its amount plays no part.
bool hasDeposit(const CommercialDocumentItem &document)
{
    return std::any_of(document.encaissements.cbegin(), document.encaissements.cend(),
                       [](const Encaissement &payment) { return payment.isAcompte; });
}

// Reads the link from the document's side, whereas linkedDocuments reads the activity's own lists.
// Both must therefore be kept in step, as applyLinkedSelection does.
bool isInvoiceLinkedTo(const CommercialDocumentItem &document, const QUuid &projectID)
{
    return document.kind == CommercialDocumentKind::invoice && document.linkedProjectIDs.contains(projectID);
}

// Found by name; the first match wins if several statuses read the same. When there is none,
// cancelProject leaves the invoices as they are and the cancel alert says so.
std::optional<TagItem> paidStatus(const AppDataStore &store)
{
    for (const TagItem &tag : store.invoiceStatuses()) {
        if (normalizedName(tag.name) == QStringLiteral("payé"))
            return tag;
    }
    return std::nullopt;
}

QList<CommercialDocumentItem> linkedDocuments(const AppDataStore &store, const ProjectItem &project,
                                              CommercialDocumentKind kind)
{
    // One pass over the documents, however many are linked: the first
    // document of the kind with each linked identifier, in the links' order.
    const QList<QUuid> &links = linkList(project, kind);
    // The set removes repeated links. Its size is the number of distinct documents to find, which
    // is what lets the loop below stop early.
    const QSet<QUuid> wanted(links.cbegin(), links.cend());
    const QList<CommercialDocumentItem> &all = store.documents();
    QHash<QUuid, qsizetype> found;
    // Stops once the wanted documents have been found: with 3 links, the loop ends at the third
    // match even if hundreds of documents follow.
    for (qsizetype i = 0; i < all.size() && found.size() < wanted.size(); ++i) {
        const CommercialDocumentItem &document = all.at(i);
        if (document.kind == kind && wanted.contains(document.id) && !found.contains(document.id))
            found.insert(document.id, i);
    }
    QList<CommercialDocumentItem> documents;
    for (const QUuid &id : links) {
        // A link to a document that no longer exists, or that is of the other kind, is passed
        // over.
        if (const auto at = found.constFind(id); at != found.cend())
            documents << all.at(*at);
    }
    return documents;
}

QString documentClientName(const AppDataStore &store, const CommercialDocumentItem &document)
{
    if (document.clientID) {
        if (const std::optional<ClientItem> client = RecordLookups::storeItemByID(*document.clientID, store.clients()))
            return client->displayName();
    }
    return QStringLiteral("Client non renseigné");
}

QString documentPickerTitle(const AppDataStore &store, const CommercialDocumentItem &document)
{
    return document.number + QStringLiteral(" — ") + documentClientName(store, document);
}

// Makes the selection the activity's list of linked documents of this kind. If a newly chosen
// document already belongs to other activities, it writes nothing and returns a question for the
// user instead; relinkDocument can make such a link without asking. An unknown activity gives the
// outcome in its initial state.
LinkOutcome applyLinkedSelection(AppDataStore &store, const QUuid &projectID, CommercialDocumentKind kind,
                                 const QList<QUuid> &selection)
{
    LinkOutcome outcome;
    const qsizetype position = projectPosition(store, projectID);
    // This is a copy of the activity, so previousList below, which refers into it, stays valid
    // while the store is being edited.
    const std::optional<ProjectItem> project =
        position < 0 ? std::nullopt : std::optional<ProjectItem>(store.projects().at(position));
    if (!project)
        return outcome;

    const QList<QUuid> &previousList = linkList(*project, kind);
    const QSet<QUuid> previous(previousList.cbegin(), previousList.cend());
    const QSet<QUuid> chosen(selection.cbegin(), selection.cend());
    QList<QUuid> added;
    for (const QUuid &id : selection) {
        // Goes through the selection rather than the set, so new identifiers keep the order in
        // which they were chosen, and a repeated one is added once.
        if (!previous.contains(id) && !added.contains(id))
            added << id;
    }
    QList<QUuid> removed;
    for (const QUuid &id : previousList) {
        if (!chosen.contains(id) && !removed.contains(id))
            removed << id;
    }

    // This check comes before the first write, so that returning a question leaves both the
    // activity and the documents unchanged. The first document that needs confirming ends the
    // call; later ones are not mentioned.
    for (const QUuid &id : added) {
        const std::optional<CommercialDocumentItem> document = RecordLookups::storeItemByID(id, store.documents());
        // No question is needed for a document that cannot be found, is linked to nothing, or
        // already names this activity.
        if (!document || document->linkedProjectIDs.isEmpty() || document->linkedProjectIDs.contains(projectID))
            continue;
        QStringList titles;
        for (const QUuid &other : document->linkedProjectIDs) {
            // A linked activity that no longer exists has no title to show and is left out of the
            // message.
            if (const std::optional<ProjectItem> named = RecordLookups::storeItemByID(other, store.projects()))
                titles << named->title;
        }
        const bool invoice = kind == CommercialDocumentKind::invoice;
        outcome.action = LinkOutcome::Action::confirm;
        outcome.documentID = id;
        outcome.title = invoice ? QStringLiteral("Déplacer la facture ?") : QStringLiteral("Déplacer le devis ?");
        outcome.message = (invoice ? QStringLiteral("Cette facture est déjà liée à l'activité « ")
                                   : QStringLiteral("Ce devis est déjà lié à l'activité « "))
                          + titles.join(QStringLiteral(", "))
                          + QStringLiteral(" ». Voulez-vous l'ajouter à cette activité également ?");
        return outcome;
    }

    // The stored list keeps its order; added identifiers come at its end.
    QList<QUuid> updated;
    // With [A, B, C] stored and [D, C, A] chosen, D is added, B is removed, and the updated list
    // is [A, C, D].
    for (const QUuid &id : previousList) {
        if (chosen.contains(id) && !updated.contains(id))
            updated << id;
    }
    for (const QUuid &id : added)
        updated << id;
    store.editProjects([&](QList<ProjectItem> &projects) { linkList(projects[position], kind) = updated; });
    // The other side of the link: the added documents gain this activity and the removed ones lose
    // it. Their links to other activities stay, so a document can belong to several.
    store.editDocuments([&](QList<CommercialDocumentItem> &documents) {
        for (CommercialDocumentItem &document : documents) {
            if (added.contains(document.id) && !document.linkedProjectIDs.contains(projectID))
                document.linkedProjectIDs << projectID;
            // removeAll also clears an identifier that was stored more than once.
            if (removed.contains(document.id))
                document.linkedProjectIDs.removeAll(projectID);
        }
    });
    outcome.action = LinkOutcome::Action::applied;
    return outcome;
}

// Links one document to the activity without asking and without touching its links to other
// activities. Both sides are tested before they are written, so calling it again adds no
// duplicate.
bool relinkDocument(AppDataStore &store, const QUuid &projectID, const QUuid &documentID, CommercialDocumentKind kind)
{
    const qsizetype position = projectPosition(store, projectID);
    if (position >= 0 && !linkList(store.projects().at(position), kind).contains(documentID))
        store.editProjects([&](QList<ProjectItem> &projects) { linkList(projects[position], kind) << documentID; });
    bool documentFound = false;
    for (const CommercialDocumentItem &document : store.documents()) {
        if (document.id == documentID) {
            documentFound = true;
            if (!document.linkedProjectIDs.contains(projectID)) {
                // The edit finds the document again by identifier in the list it is given, since
                // the outer reference is to the read-only list.
                store.editDocuments([&](QList<CommercialDocumentItem> &documents) {
                    for (CommercialDocumentItem &changed : documents) {
                        if (changed.id == documentID) {
                            changed.linkedProjectIDs << projectID;
                            break;
                        }
                    }
                });
            }
            // The loop has to end here: after the edit above, its iterators and the document
            // reference may no longer be valid.
            break;
        }
    }
    return position >= 0 || documentFound;
}

// Cancelling and reactivating -----------------------------------------------------------------------

std::pair<int, int> linkedInvoiceDepositCounts(const AppDataStore &store, const QUuid &projectID)
{
    // The pair holds the invoices with a deposit first, then those without. Drafts are in neither
    // count, in line with cancelProject, which does not move them.
    int withDeposit = 0;
    int without = 0;
    for (const CommercialDocumentItem &document : store.documents()) {
        if (!isInvoiceLinkedTo(document, projectID) || isDraft(store, document))
            continue;
        if (hasDeposit(document))
            ++withDeposit;
        else
            ++without;
    }
    return {withDeposit, without};
}

// Describes what cancelProject would do and changes nothing. Its conditions have to follow that
// function's, or the user would be told something else than what happens.
QString cancelProjectAlertMessage(const AppDataStore &store, const ProjectItem &project)
{
    // With 2 and 1, the alert gets one line for "2 factures avec acompte versé" and one for "1
    // facture sans acompte".
    const auto [deposits, others] = linkedInvoiceDepositCounts(store, project.id);
    const bool paidExists = paidStatus(store).has_value();
    QStringList paragraphs;
    // The title is joined with + rather than passed through a pattern, so a title containing "%1"
    // is shown as typed.
    paragraphs << QStringLiteral("« ") + project.title + QStringLiteral(" » sera marqué comme annulé.");
    if (deposits + others > 0) {
        QStringList lines;
        if (deposits >= 1) {
            const QString head = QStringLiteral("• %1 facture%2 avec acompte versé → ").arg(deposits).arg(plural(deposits));
            if (paidExists) {
                lines << head + (deposits == 1 ? QStringLiteral("passera") : QStringLiteral("passeront"))
                             + QStringLiteral(" en statut « Payé » (l'acompte reste comptabilisé).");
            } else {
                // Without a paid status nothing moves them: say so rather than promise « Payé ».
                lines << head + (deposits == 1 ? QStringLiteral("gardera son statut actuel")
                                               : QStringLiteral("garderont leur statut actuel"))
                             + QStringLiteral(" (aucun statut de facture payée n'existe dans cette session).");
            }
        }
        if (others >= 1) {
            // Their stored status is not written: they count as cancelled
            // while the activity is, and say so rather than promise a new status.
            lines << QStringLiteral("• %1 facture%2 sans acompte → ").arg(others).arg(plural(others))
                         + (others == 1 ? QStringLiteral("gardera son statut mais comptera comme annulée")
                                        : QStringLiteral("garderont leur statut mais compteront comme annulées"))
                         + QStringLiteral(" (rien comptabilisé).");
        }
        paragraphs << lines.join(QLatin1Char('\n'));
        // The refund question concerns invoices that become paid, so this paragraph needs both a
        // deposit and a paid status.
        if (deposits >= 1 && paidExists) {
            paragraphs << QStringLiteral("Pour chaque facture passée en Payé, vous pourrez ensuite indiquer dans sa "
                                         "fiche si l'acompte a été remboursé au client (exclu de la compta) ou conservé.");
        }
    } else {
        paragraphs << QStringLiteral("Aucune facture n'est liée à cette activité.");
    }
    paragraphs << QStringLiteral("Cette action peut être annulée via le bouton « Réactiver » : les factures "
                                 "retrouveront alors leur état d'origine.");
    return paragraphs.join(QStringLiteral("\n\n"));
}

// Counts the linked invoices that have a saved status, which are the ones reactivateProject gives
// an earlier status back to.
int reactivationInvoiceCount(const AppDataStore &store, const QUuid &projectID)
{
    int count = 0;
    for (const CommercialDocumentItem &document : store.documents()) {
        if (isInvoiceLinkedTo(document, projectID) && document.preCancelStatusID)
            ++count;
    }
    return count;
}

QString reactivateProjectAlertMessage(const AppDataStore &store, const std::optional<ProjectItem> &project)
{
    if (!project)
        return QString();
    const int count = reactivationInvoiceCount(store, project->id);
    if (count == 0) {
        return QStringLiteral("Cette activité sera réactivée. Aucune facture associée n'est concernée par cette "
                              "réactivation.");
    }
    // The count is at least 1 here. The "%2" in the text below appears twice and one arg call
    // fills both: 3 gives "3 factures associées retrouveront", 1 gives "1 facture associée
    // retrouvera".
    const QString s = count >= 2 ? QStringLiteral("s") : QString();
    return QStringLiteral("Cette activité sera réactivée.\n\n%1 facture%2 associée%2").arg(count).arg(s)
           + (count < 2 ? QStringLiteral(" retrouvera") : QStringLiteral(" retrouveront"))
           + QStringLiteral(" son statut d'origine (avant l'annulation de l'activité). Les choix de remboursement "
                            "d'acompte seront également effacés.");
}

// Marks the activity as cancelled and moves its invoices with a deposit, drafts excepted, to the
// paid status. Returns false for an unknown activity and for one already cancelled; a second run
// would otherwise save "Annulé" as the status to go back to.
bool cancelProject(AppDataStore &store, const QUuid &projectID, const QDateTime &now)
{
    const qsizetype position = projectPosition(store, projectID);
    if (position < 0 || store.projects().at(position).isCancelled)
        return false;
    store.editProjects([&](QList<ProjectItem> &projects) {
        ProjectItem &project = projects[position];
        // Has to come before the status is overwritten below, as reactivateProject restores the
        // status from here.
        project.preCancelStatus = project.status;
        project.isCancelled = true;
        project.cancelledAt = now;
        project.status = QStringLiteral("Annulé");
    });

    // The activity is already cancelled at this point, so having no paid status is still a
    // success; the invoices simply keep their status.
    const std::optional<TagItem> paid = paidStatus(store);
    if (!paid)
        return true;
    // Positions are kept instead of references, because the edit below may invalidate references
    // into the list. The choice is also made before the edit, while isDraft still sees the old
    // statuses.
    QList<qsizetype> moved;
    const QList<CommercialDocumentItem> &documents = store.documents();
    for (qsizetype i = 0; i < documents.size(); ++i) {
        const CommercialDocumentItem &document = documents.at(i);
        if (isInvoiceLinkedTo(document, projectID) && !isDraft(store, document) && hasDeposit(document))
            moved << i;
    }
    if (moved.isEmpty())
        return true;
    store.editDocuments([&](QList<CommercialDocumentItem> &list) {
        for (qsizetype i : moved) {
            CommercialDocumentItem &document = list[i];
            // A status saved earlier is kept, so that the oldest one is restored.
            if (!document.preCancelStatusID)
                document.preCancelStatusID = document.statusID;
            document.statusID = paid->id;
            // An invoice that already has a payment date keeps it; otherwise the moment of
            // cancelling is used.
            if (!document.encaissementDate)
                document.encaissementDate = now;
        }
    });
    // Runs after the edit, so the store already holds the paid status and the payment date when
    // the snapshot is frozen. The edit neither adds nor removes documents, so the positions still
    // apply.
    for (qsizetype i : moved)
        DocumentStatus::freezeDocumentSnapshot(store, i, now);
    return true;
}

// The counterpart of cancelProject. Returns false for an unknown activity or one that is not
// cancelled.
bool reactivateProject(AppDataStore &store, const QUuid &projectID)
{
    const qsizetype position = projectPosition(store, projectID);
    if (position < 0 || !store.projects().at(position).isCancelled)
        return false;
    store.editProjects([&](QList<ProjectItem> &projects) {
        ProjectItem &project = projects[position];
        // An activity cancelled without a saved status goes back to "En cours".
        project.status = project.preCancelStatus.value_or(QStringLiteral("En cours"));
        project.preCancelStatus.reset();
        project.isCancelled = false;
        project.cancelledAt.reset();
    });
    const QList<CommercialDocumentItem> &documents = store.documents();
    // Looks first, so that the documents are not edited when no invoice is linked.
    const bool anyLinked = std::any_of(documents.cbegin(), documents.cend(), [&](const CommercialDocumentItem &d) {
        return isInvoiceLinkedTo(d, projectID);
    });
    if (anyLinked) {
        store.editDocuments([&](QList<CommercialDocumentItem> &list) {
            for (CommercialDocumentItem &document : list) {
                if (!isInvoiceLinkedTo(document, projectID))
                    continue;
                // Invoices without a saved status, such as those without a deposit, keep the one
                // they have.
                if (document.preCancelStatusID)
                    document.statusID = *document.preCancelStatusID;
                document.preCancelStatusID.reset();
                // The refund choice belongs to the cancellation. Once it is cleared, cancelling
                // again puts the activity back among those awaiting a decision.
                document.acompteRefundStatus.reset();
            }
        });
    }
    return true;
}

// Works from any status. Finishing without an end date erases a stored one, because endDate is
// written in both cases.
bool finishProject(AppDataStore &store, const QUuid &projectID, bool hasEndDate, const QDateTime &endDate,
                   ProjectCompletionState state)
{
    const qsizetype position = projectPosition(store, projectID);
    if (position < 0)
        return false;
    store.editProjects([&](QList<ProjectItem> &projects) {
        ProjectItem &project = projects[position];
        project.status = finishedStatus;
        project.endDate = hasEndDate ? std::optional<QDateTime>(endDate) : std::nullopt;
        project.completionState = state;
        // showsCompletionChip refuses a cancelled activity, so the flag must go for the finished
        // state to show.
        if (project.isCancelled) {
            project.isCancelled = false;
            project.cancelledAt.reset();
        }
    });
    return true;
}

// Events ------------------------------------------------------------------------------------------

bool addEvent(AppDataStore &store, const QUuid &projectID, const ProjectEvent &event)
{
    const qsizetype position = projectPosition(store, projectID);
    if (position < 0)
        return false;
    store.editProjects([&](QList<ProjectItem> &projects) { projects[position].events << event; });
    return true;
}

// Replaces the name, date, location and duration of the event with the same identifier; its other
// stored values stay. Returns false when the activity or the event is not found.
bool updateEvent(AppDataStore &store, const QUuid &projectID, const ProjectEvent &event)
{
    const qsizetype position = projectPosition(store, projectID);
    if (position < 0)
        return false;
    const QList<ProjectEvent> &events = store.projects().at(position).events;
    const auto found = std::find_if(events.cbegin(), events.cend(), [&](const ProjectEvent &e) { return e.id == event.id; });
    if (found == events.cend())
        return false;
    // The iterator belongs to the read-only list and may not survive the edit, so its index is
    // used inside it.
    const qsizetype index = found - events.cbegin();
    store.editProjects([&](QList<ProjectItem> &projects) {
        ProjectEvent &changed = projects[position].events[index];
        changed.name = event.name;
        changed.date = event.date;
        changed.location = event.location;
        changed.duration = event.duration;
    });
    return true;
}

bool deleteEvent(AppDataStore &store, const QUuid &projectID, const QUuid &eventID)
{
    const qsizetype position = projectPosition(store, projectID);
    if (position < 0)
        return false;
    store.editProjects([&](QList<ProjectItem> &projects) {
        projects[position].events.removeIf([&](const ProjectEvent &event) { return event.id == eventID; });
    });
    // True means the activity exists, even if it had no event with this identifier.
    return true;
}

QList<ProjectEvent> sortedEvents(const ProjectItem &project)
{
    QList<ProjectEvent> events = project.events;
    // Sorts a copy, so the stored order is unchanged. Being stable, the sort leaves events with
    // the same date in the order they were added.
    std::stable_sort(events.begin(), events.end(),
                     [](const ProjectEvent &a, const ProjectEvent &b) { return a.date < b.date; });
    return events;
}

QList<CustomCalendarEvent> linkedCalendarEvents(const AppDataStore &store, const QUuid &projectID)
{
    QList<CustomCalendarEvent> events;
    for (const CustomCalendarEvent &event : store.customCalendarEvents()) {
        // These links are stored on the calendar event, unlike the activity's own events, which
        // are part of the activity.
        if (event.linkedProjectIDs.contains(projectID))
            events << event;
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const CustomCalendarEvent &a, const CustomCalendarEvent &b) { return a.date < b.date; });
    return events;
}

// Attachments and shortcuts -----------------------------------------------------------------------------

ProjectAttachmentKind attachmentKindForPath(const QString &path)
{
    // A name without an extension, such as "README", is a document and needs no type lookup.
    // "photo.jpg" is read as image/jpeg and gives an image; an extension that is not known gives a
    // document.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty())
        return ProjectAttachmentKind::document;
    // By the name only, as the file's kind is declared by its extension.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    if (type.isValid() && type.name().startsWith(QStringLiteral("image/")))
        return ProjectAttachmentKind::image;
    return ProjectAttachmentKind::document;
}

QString attachmentSymbolName(const QString &path)
{
    // Lower case makes "Devis.DOCX" match "docx" and give "doc.text". Extensions missing from the
    // table, pictures included, end with the plain "doc".
    const QString extension = QFileInfo(path).suffix().toLower();
    static const QList<std::pair<QStringList, QString>> table = {
        {{QStringLiteral("pdf")}, QStringLiteral("doc.richtext")},
        {{QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("pages"), QStringLiteral("rtf")},
         QStringLiteral("doc.text")},
        {{QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("numbers"), QStringLiteral("csv")},
         QStringLiteral("tablecells")},
        {{QStringLiteral("ppt"), QStringLiteral("pptx"), QStringLiteral("key")},
         QStringLiteral("rectangle.on.rectangle")},
        {{QStringLiteral("mov"), QStringLiteral("mp4"), QStringLiteral("m4v")}, QStringLiteral("film")},
        {{QStringLiteral("zip"), QStringLiteral("rar")}, QStringLiteral("archivebox")},
    };
    for (const auto &[extensions, symbol] : table) {
        if (extensions.contains(extension))
            return symbol;
    }
    return QStringLiteral("doc");
}

// Asks the store to import the file and describes the result. The attachment is only returned, not
// added to an activity. When the import fails there is no attachment.
std::optional<ProjectAttachment> importAttachment(AppDataStore &store, const QUrl &source)
{
    const std::optional<QUrl> copy = store.importMediaFile(source, QStringLiteral("attachment"), true);
    if (!copy)
        return std::nullopt;
    ProjectAttachment attachment;
    attachment.id = QUuid::createUuid();
    // The name comes from the user's file while the kind is read from the stored copy, so the
    // displayed name does not depend on how the copy is named.
    attachment.originalFileName = QFileInfo(source.toLocalFile()).fileName();
    attachment.storedFileURL = *copy;
    attachment.kind = attachmentKindForPath(copy->toLocalFile());
    return attachment;
}

bool filePathExists(const QString &path)
{
    // A folder counts as existing too, since a shortcut may point to one.
    return !path.isEmpty() && QFileInfo::exists(path);
}

// The form -------------------------------------------------------------------------------------------

ProjectFormData newProjectForm(const AppDataStore &store, const QDateTime &now)
{
    ProjectFormData form;
    // The first status offered is the starting one. Both dates below get a usable value, but
    // saving writes them only if hasStartDate or hasEndDate is set.
    form.status = statusOptions(store).value(0, QStringLiteral("En cours"));
    form.startDate = now;
    form.endDate = now;
    return form;
}

ProjectFormData projectFormFrom(const AppDataStore &store, const ProjectItem &project, const QDateTime &now)
{
    ProjectFormData form;
    // This identifier is what makes the form an edit: updateProjectFromForm refuses a form without
    // it.
    form.editingProjectID = project.id;
    form.title = project.title;
    form.info = project.info;
    form.type = project.type;
    form.status = project.status;
    form.notes = project.notes;
    form.iconName = project.iconName;
    form.linkedClientID = project.linkedClientID;
    form.linkedServiceID = project.linkedServiceID;
    // Repeated tag identifiers are dropped here, so saving the form also cleans them from the
    // activity.
    for (const QUuid &id : project.tagIDs) {
        if (!form.selectedTagIDs.contains(id))
            form.selectedTagIDs << id;
    }
    form.attachments = project.attachments;
    form.filePaths = project.filePaths;
    // A missing date becomes a false flag with the current time as its value, which gives the date
    // field something to show without recording a date.
    form.hasEndDate = project.endDate.has_value();
    form.endDate = project.endDate.value_or(now);
    form.hasStartDate = project.startDate.has_value();
    form.startDate = project.startDate.value_or(now);
    form.completionState = project.completionState.value_or(ProjectCompletionState::delivered);
    form.photoExplicitlyCleared = false;
    // The activity's own photo comes first. Without a photo or an icon, a client activity opens
    // with its client's photo, which from then on is the form's own photoURL and is saved as such.
    if (project.photoURL) {
        form.photoURL = project.photoURL;
    } else if (!project.iconName && !isPersonal(project) && project.linkedClientID) {
        if (const std::optional<ClientItem> client = RecordLookups::storeItemByID(*project.linkedClientID, store.clients()))
            form.photoURL = client->photoURL;
    }
    return form;
}

// Decides which photo is saved. The form's photo wins; otherwise the linked client's is used,
// unless the user cleared the photo, chose an icon or made the activity personal. Either source
// may be empty.
std::optional<QUrl> resolvedPhotoURL(const AppDataStore &store, const ProjectFormData &form)
{
    if (form.photoURL)
        return form.photoURL;
    if (form.photoExplicitlyCleared || form.iconName || form.type == personalType || !form.linkedClientID)
        return std::nullopt;
    if (const std::optional<ClientItem> client = RecordLookups::storeItemByID(*form.linkedClientID, store.clients()))
        return client->photoURL;
    return std::nullopt;
}

bool titleMissing(const ProjectFormData &form)
{
    // A title of spaces counts as missing. The trimming is for this test; the title is saved as
    // typed.
    return form.title.trimmed().isEmpty();
}

// Builds the activity with a new identifier but does not store it; the store is read for the
// client's photo alone.
ProjectItem newProjectFromForm(const AppDataStore &store, const ProjectFormData &form)
{
    const bool personal = form.type == personalType;
    ProjectItem project;
    project.id = QUuid::createUuid();
    project.title = form.title;
    project.info = form.info;
    project.type = form.type;
    project.status = form.status;
    project.notes = form.notes;
    // A personal activity has no client or service, so links still present in the form are not
    // carried over.
    project.linkedClientID = personal ? std::nullopt : form.linkedClientID;
    project.linkedServiceID = personal ? std::nullopt : form.linkedServiceID;
    project.photoURL = resolvedPhotoURL(store, form);
    project.iconName = form.iconName;
    project.tagIDs = form.selectedTagIDs;
    if (form.hasEndDate)
        project.endDate = form.endDate;
    // A completion state has meaning for a finished activity alone, so the form's value is ignored
    // for other statuses.
    if (form.status == finishedStatus)
        project.completionState = form.completionState;
    project.attachments = form.attachments;
    project.filePaths = form.filePaths;
    if (form.hasStartDate)
        project.startDate = form.startDate;
    return project;
}

// Writes the form over the stored activity and returns the media it held before, photo first and
// then the attachments, so the caller can tell which files it used. Returns nothing when the form
// is not an edit or the activity is gone; an activity without media still gives a list with one
// empty entry.
std::optional<QList<std::optional<QUrl>>> updateProjectFromForm(AppDataStore &store, const ProjectFormData &form)
{
    if (!form.editingProjectID)
        return std::nullopt;
    const qsizetype position = projectPosition(store, *form.editingProjectID);
    if (position < 0)
        return std::nullopt;
    // A reference into the store's list: what is needed from it must be copied before editProjects
    // runs.
    const ProjectItem &before = store.projects().at(position);
    QList<std::optional<QUrl>> previousMedia{before.photoURL};
    for (const ProjectAttachment &attachment : before.attachments)
        previousMedia << std::optional<QUrl>(attachment.storedFileURL);

    const bool personal = form.type == personalType;
    // Resolved before the edit, so the store is not read while its activities are being changed.
    const std::optional<QUrl> photo = resolvedPhotoURL(store, form);
    store.editProjects([&](QList<ProjectItem> &projects) {
        ProjectItem &project = projects[position];
        project.title = form.title;
        project.info = form.info;
        project.type = form.type;
        project.notes = form.notes;
        project.linkedClientID = personal ? std::nullopt : form.linkedClientID;
        project.linkedServiceID = personal ? std::nullopt : form.linkedServiceID;
        project.photoURL = photo;
        project.iconName = form.iconName;
        project.tagIDs = form.selectedTagIDs;
        project.startDate = form.hasStartDate ? std::optional<QDateTime>(form.startDate) : std::nullopt;
        // The form's status is not written here, and a form without an end date leaves the stored
        // date in place, unlike the start date, which is cleared.
        if (form.hasEndDate)
            project.endDate = form.endDate;
        // Tests the stored status rather than the form's, since the stored one is what the
        // activity keeps.
        if (project.status == finishedStatus)
            project.completionState = form.completionState;
        project.attachments = form.attachments;
        project.filePaths = form.filePaths;
    });
    return previousMedia;
}

// Adds the tag to the personal list for the type "Personnel" and to the client list for other
// types. The returned tag has the same identifier as the stored one, so it can be selected at
// once.
TagItem createFormTag(AppDataStore &store, const QString &type, const QString &name, TagColorOption color)
{
    TagItem tag{QUuid::createUuid(), name.trimmed(), color};
    if (type == personalType)
        store.editPersonalProjectTags([&](QList<TagItem> &tags) { tags << tag; });
    else
        store.editClientProjectTags([&](QList<TagItem> &tags) { tags << tag; });
    return tag;
}

} // namespace ProjectRules
