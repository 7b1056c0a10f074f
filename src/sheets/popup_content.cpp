#include "popup_content.h"

#include "components/french_format.h"
#include "components/record_lookups.h"
#include "model/enums.h"
#include "store/app_data_store.h"

#include <QVariantList>

#include <algorithm>

namespace PopupContent {

namespace {

QVariantMap row(const QString &label, const QString &value)
{
    return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

QString kindName(CommercialDocumentKind kind)
{
    return kind == CommercialDocumentKind::invoice ? QStringLiteral("Facture") : QStringLiteral("Devis");
}

QString kindSymbol(CommercialDocumentKind kind)
{
    return kind == CommercialDocumentKind::invoice ? QStringLiteral("doc.plaintext") : QStringLiteral("doc.text");
}

QVariantMap statusOf(const AppDataStore &store, const CommercialDocumentItem &document)
{
    const std::optional<TagItem> status
        = RecordLookups::documentStatusTag(document, store.quoteStatuses(), store.invoiceStatuses());
    return QVariantMap{
        {QStringLiteral("name"), status ? status->name : QStringLiteral("Sans statut")},
        {QStringLiteral("colorOption"), status ? rawValue(status->color) : QStringLiteral("gray")},
    };
}

QString date(const QDateTime &dateTime)
{
    return FrenchFormat::mediumDate(dateTime);
}

QVariantMap documentRow(const AppDataStore &store, const CommercialDocumentItem &document)
{
    return QVariantMap{
        {QStringLiteral("id"), document.id.toString(QUuid::WithoutBraces)},
        {QStringLiteral("title"), kindName(document.kind) + QStringLiteral(" · ") + document.number},
        {QStringLiteral("symbol"), kindSymbol(document.kind)},
        {QStringLiteral("status"), statusOf(store, document)},
    };
}

template<class Record>
QList<Record> sortedByDate(QList<Record> records)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const Record &a, const Record &b) { return a.date < b.date; });
    return records;
}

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
        return FrenchFormat::euro(line.netAmountHT() * (1 + line.tvaRate / 100));
    case CommercialDocumentLineKind::discount:
        if (line.discountIsPercent)
            return minus + QString::asprintf("%g %%", line.priceTTC);
        return minus + FrenchFormat::euro(line.priceTTC);
    case CommercialDocumentLineKind::deposit:
        return minus + FrenchFormat::euro(line.priceTTC);
    }
    return QString();
}

QVariantMap document(const AppDataStore &store, const CommercialDocumentItem &document)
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
        lines.append(QVariantMap{
            {QStringLiteral("id"), line.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("title"), title},
            {QStringLiteral("offered"), line.kind == CommercialDocumentLineKind::service && line.isOffered},
            {QStringLiteral("amountText"), lineAmountText(line)},
            {QStringLiteral("tone"), tone},
        });
    }
    const double total = CommercialDocumentLine::linesTotalTTC(document.lines)
        - CommercialDocumentLine::linesDiscountTotal(document.lines)
        - CommercialDocumentLine::linesDepositTotal(document.lines);

    return QVariantMap{
        {QStringLiteral("kindName"), kindName(document.kind)},
        {QStringLiteral("kindSymbol"), kindSymbol(document.kind)},
        {QStringLiteral("title"), kindName(document.kind) + QStringLiteral(" · ") + document.number},
        {QStringLiteral("status"), statusOf(store, document)},
        {QStringLiteral("issueDate"), date(document.issueDate)},
        {QStringLiteral("infoRows"), infoRows},
        {QStringLiteral("lines"), lines},
        {QStringLiteral("hasLines"), !lines.isEmpty()},
        {QStringLiteral("totalText"), FrenchFormat::euro(std::max(0.0, total))},
        {QStringLiteral("notes"), document.notes},
    };
}

QVariantMap project(const AppDataStore &store, const ProjectItem &project)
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
        events.append(QVariantMap{
            {QStringLiteral("id"), event.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("name"), event.name},
            {QStringLiteral("dateText"), date(event.date)},
            {QStringLiteral("location"), event.location},
        });
    }
    QList<CustomCalendarEvent> linkedEvents;
    for (const CustomCalendarEvent &event : store.customCalendarEvents()) {
        if (event.linkedProjectIDs.contains(project.id))
            linkedEvents.append(event);
    }
    QVariantList calendarEvents;
    for (const CustomCalendarEvent &event : sortedByDate(linkedEvents)) {
        calendarEvents.append(QVariantMap{
            {QStringLiteral("id"), event.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("title"), event.title},
            {QStringLiteral("dateText"), date(event.date)},
            {QStringLiteral("location"), event.location},
        });
    }
    QVariantList documents;
    for (const CommercialDocumentItem &document : store.documents()) {
        if (document.linkedProjectIDs.contains(project.id))
            documents.append(documentRow(store, document));
    }

    return QVariantMap{
        {QStringLiteral("title"), project.title},
        {QStringLiteral("status"), project.status},
        {QStringLiteral("category"), project.type.isEmpty() ? QString() : category(project)},
        {QStringLiteral("photoURL"), project.photoURL ? project.photoURL->toString() : QString()},
        {QStringLiteral("iconName"), project.iconName.value_or(QString())},
        {QStringLiteral("infoRows"), infoRows},
        {QStringLiteral("notes"), project.notes},
        {QStringLiteral("events"), events},
        {QStringLiteral("calendarEvents"), calendarEvents},
        {QStringLiteral("documents"), documents},
    };
}

QVariantMap client(const AppDataStore &store, const ClientItem &client)
{
    QVariantList infoRows;
    if (client.kind == ClientKind::professionnel && !client.siret.trimmed().isEmpty())
        infoRows.append(row(QStringLiteral("SIRET"), client.siret.trimmed()));
    if (!client.email.trimmed().isEmpty())
        infoRows.append(row(QStringLiteral("E-mail"), client.email.trimmed()));
    if (!client.phone.trimmed().isEmpty())
        infoRows.append(row(QStringLiteral("Téléphone"), client.phone.trimmed()));
    QVariantList quotes;
    QVariantList invoices;
    for (const CommercialDocumentItem &document : store.documents()) {
        if (document.clientID != client.id)
            continue;
        (document.kind == CommercialDocumentKind::invoice ? invoices : quotes).append(documentRow(store, document));
    }
    QVariantList projects;
    for (const ProjectItem &project : store.projects()) {
        if (project.linkedClientID != client.id)
            continue;
        projects.append(QVariantMap{
            {QStringLiteral("id"), project.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("title"), project.title},
            {QStringLiteral("status"), project.status},
        });
    }
    return QVariantMap{
        {QStringLiteral("name"), client.displayName()},
        {QStringLiteral("kindName"), rawValue(client.kind)},
        {QStringLiteral("photoURL"), client.photoURL ? client.photoURL->toString() : QString()},
        {QStringLiteral("infoRows"), infoRows},
        {QStringLiteral("quotes"), quotes},
        {QStringLiteral("invoices"), invoices},
        {QStringLiteral("projects"), projects},
    };
}

} // namespace PopupContent
