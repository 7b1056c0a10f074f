/*
 * Turns a document or project record into the texts and rows a read-only popup draws. The two
 * builders take the record as passed, look up its clients, projects and statuses in the store at
 * the time of the call, and wrap each row in a QVariant for the lists QML reads. Small helpers
 * supply the French labels, symbols, dates and fallbacks. Nothing is cached or written back: a
 * popup that must follow the store has to be built again.
 */
#include "popup_content.h"

#include "components/french_format.h"
#include "components/record_lookups.h"
#include "model/enums.h"
#include "store/app_data_store.h"

#include <QVariantList>

#include <algorithm>

namespace PopupContent {

namespace {

QVariant row(const QString &label, const QString &value)
{
    return QVariant::fromValue(PopupInfoRowValue{label, value});
}

QString kindName(CommercialDocumentKind kind)
{
    return kind == CommercialDocumentKind::invoice ? QStringLiteral("Facture") : QStringLiteral("Devis");
}

QString kindSymbol(CommercialDocumentKind kind)
{
    return kind == CommercialDocumentKind::invoice ? QStringLiteral("doc.plaintext") : QStringLiteral("doc.text");
}

PopupStatusValue statusOf(const AppDataStore &store, const CommercialDocumentItem &document)
{
    const std::optional<TagItem> status
        = RecordLookups::documentStatusTag(document, store.quoteStatuses(), store.invoiceStatuses());
    return {status ? status->name : QStringLiteral("Sans statut"),
            status ? rawValue(status->color) : QStringLiteral("gray")};
}

QString date(const QDateTime &dateTime)
{
    return FrenchFormat::mediumDate(dateTime);
}

QVariant documentRow(const AppDataStore &store, const CommercialDocumentItem &document)
{
    const PopupStatusValue status = statusOf(store, document);
    return QVariant::fromValue(PopupRecordRowValue{document.id.toString(QUuid::WithoutBraces),
                                                   kindName(document.kind) + QStringLiteral(" · ") + document.number,
                                                   kindSymbol(document.kind), status.name, status.colorOption});
}

// Works on its own copy, so the record's list keeps its order. The stable sort leaves records of
// the same date in the order they came in.
template<class Record>
QList<Record> sortedByDate(QList<Record> records)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const Record &a, const Record &b) { return a.date < b.date; });
    return records;
}

// Only the stored type "Personnel" gets another label. An empty type passes through unchanged,
// which is why project() tests for it before adding the row.
QString category(const ProjectItem &project)
{
    return project.type == QLatin1String("Personnel") ? QStringLiteral("Autre") : project.type;
}

} // namespace

QString lineAmountText(const CommercialDocumentLine &line)
{
    static const QString minus = QStringLiteral("\u2212 ");
    switch (line.kind) {
    case CommercialDocumentLineKind::service:
        if (line.isOffered)
            return QStringLiteral("Offert");
        // The rate is a percentage added to the amount before tax: 200 at a rate of 5.5 gives 200
        // × 1.055 = 211.
        return FrenchFormat::euro(line.netAmountHT() * (1 + line.tvaRate / 100));
    case CommercialDocumentLineKind::discount:
        // For a percentage, priceTTC holds the percentage itself, not money. %g drops useless
        // zeros: 10.0 gives "− 10 %" and 12.5 gives "− 12.5 %".
        if (line.discountIsPercent)
            return minus + QString::asprintf("%g %%", line.priceTTC);
        return minus + FrenchFormat::euro(line.priceTTC);
    case CommercialDocumentLineKind::deposit:
        return minus + FrenchFormat::euro(line.priceTTC);
    }
    // The switch has no default, so a compiler can warn about a kind left out; such a value ends
    // here with an empty text.
    return QString();
}

DocumentPopupValue document(const AppDataStore &store, const CommercialDocumentItem &document)
{
    QVariantList infoRows{
        row(QStringLiteral("Numéro"), document.number),
        row(QStringLiteral("Type"), kindName(document.kind)),
        row(QStringLiteral("Date d'émission"), date(document.issueDate)),
    };
    if (document.clientID) {
        if (const auto client = RecordLookups::storeItemByID(*document.clientID, store.clients()))
            infoRows.append(row(QStringLiteral("Client"), client->displayName()));
    }
    // The titles found decide both whether the row appears and whether its label is plural: with
    // two linked identifiers of which one is deleted, one title remains and the label is singular.
    QStringList activities;
    for (const QUuid &projectID : document.linkedProjectIDs) {
        if (const auto project = RecordLookups::storeItemByID(projectID, store.projects()))
            activities.append(project->title);
    }
    if (!activities.isEmpty()) {
        infoRows.append(row(activities.size() == 1 ? QStringLiteral("Activité liée") : QStringLiteral("Activités liées"),
                            activities.join(QStringLiteral(", "))));
    }

    QVariantList lines;
    for (const CommercialDocumentLine &line : document.lines) {
        QString title = line.title;
        // A typed title wins over these defaults, and a service without one keeps its empty title.
        if (title.isEmpty() && line.kind == CommercialDocumentLineKind::deposit)
            title = QStringLiteral("Acompte versé");
        else if (title.isEmpty() && line.kind == CommercialDocumentLineKind::discount)
            title = QStringLiteral("Remise commerciale");
        QString tone = QStringLiteral("primary");
        if (line.kind == CommercialDocumentLineKind::service && line.isOffered)
            tone = QStringLiteral("green");
        else if (line.kind == CommercialDocumentLineKind::discount)
            tone = QStringLiteral("orange");
        else if (line.kind == CommercialDocumentLineKind::deposit)
            tone = QStringLiteral("blue");
        lines.append(QVariant::fromValue(PopupLineValue{line.id.toString(QUuid::WithoutBraces), title,
                                                        line.kind == CommercialDocumentLineKind::service && line.isOffered,
                                                        lineAmountText(line), tone}));
    }
    // Kept signed here and floored at zero for display: a total of -30 shows as 0.
    const double total = document.netTotal();

    // The fields are filled by position, in the order DocumentPopupValue declares them. Several
    // neighbours are strings, so swapping two of those would still compile here while showing the
    // wrong text.
    return {kindName(document.kind),
            kindSymbol(document.kind),
            kindName(document.kind) + QStringLiteral(" · ") + document.number,
            statusOf(store, document),
            date(document.issueDate),
            infoRows,
            lines,
            !lines.isEmpty(),
            FrenchFormat::euro(std::max(0.0, total)),
            document.notes};
}

ProjectPopupValue project(const AppDataStore &store, const ProjectItem &project)
{
    QVariantList infoRows{row(QStringLiteral("Statut"), project.status)};
    if (project.linkedClientID) {
        if (const auto client = RecordLookups::storeItemByID(*project.linkedClientID, store.clients()))
            infoRows.append(row(QStringLiteral("Client"), client->displayName()));
    }
    if (!project.type.isEmpty())
        infoRows.append(row(QStringLiteral("Catégorie"), category(project)));
    if (project.endDate)
        infoRows.append(row(QStringLiteral("Échéance"), date(*project.endDate)));

    QVariantList events;
    for (const ProjectEvent &event : sortedByDate(project.events)) {
        events.append(QVariant::fromValue(
            PopupEventValue{event.id.toString(QUuid::WithoutBraces), event.name, date(event.date), event.location}));
    }
    // The link is stored on the calendar event, so finding a project's events means going through
    // the store's whole list. They are gathered first and sorted by date afterwards.
    QList<CustomCalendarEvent> linkedEvents;
    for (const CustomCalendarEvent &event : store.customCalendarEvents()) {
        if (event.linkedProjectIDs.contains(project.id))
            linkedEvents.append(event);
    }
    QVariantList calendarEvents;
    for (const CustomCalendarEvent &event : sortedByDate(linkedEvents)) {
        calendarEvents.append(QVariant::fromValue(
            PopupEventValue{event.id.toString(QUuid::WithoutBraces), event.title, date(event.date), event.location}));
    }
    QVariantList documents;
    for (const CommercialDocumentItem &document : store.documents()) {
        if (document.linkedProjectIDs.contains(project.id))
            documents.append(documentRow(store, document));
    }

    // Filled by position like the document popup. An absent photo or icon becomes an empty text,
    // and the category is empty when the type is.
    return {project.title,
            project.status,
            project.type.isEmpty() ? QString() : category(project),
            project.photoURL ? project.photoURL->toString() : QString(),
            project.iconName.value_or(QString()),
            infoRows,
            project.notes,
            events,
            calendarEvents,
            documents};
}

} // namespace PopupContent
