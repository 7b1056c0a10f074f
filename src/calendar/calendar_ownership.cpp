/*
 * Keeps three records in the settings: calendars created, consents given and the file name of each
 * session. The first two are string lists of "kind/identifier" entries, the third a compact JSON
 * object keyed by session identifier. Recording reads the whole value, adds to it and writes it
 * back. A name from fileNameFor is only a proposal, and stays free for another session until
 * recordFile stores it.
 */
#include "calendar/calendar_ownership.h"

#include "documents/page/document_pdf.h"
#include "model/record_ids.h"
#include "platform/app_settings.h"
#include "platform/settings_writes.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace CalendarOwnership {

namespace {

// These names are stored inside the entries, so changing one would leave the entries already saved
// under it unmatched.
QString kindName(SystemCalendar::Kind kind)
{
    switch (kind) {
    case SystemCalendar::Kind::desktopService:
        return QStringLiteral("desktopService");
    case SystemCalendar::Kind::file:
        return QStringLiteral("file");
    case SystemCalendar::Kind::memory:
        return QStringLiteral("memory");
    }
    return QString();
}

QJsonObject sessionFiles()
{
    // A missing or unreadable value parses to a null document, hence an empty object: no session
    // has a file yet.
    return QJsonDocument::fromJson(SettingsWrites::value(AppSettings::sessionCalendarFiles()).toByteArray()).object();
}

QString consentEntry(SystemCalendar::Kind kind, const QUuid &sessionID)
{
    return kindName(kind) + QLatin1Char('/') + idText(sessionID);
}

} // namespace

QSet<QString> created(SystemCalendar::Kind kind)
{
    const QString prefix = kindName(kind) + QLatin1Char('/');
    QSet<QString> ids;
    for (const QString &entry : SettingsWrites::value(AppSettings::createdSystemCalendars()).toStringList()) {
        // Only the leading kind and its slash are cut, so an identifier that itself holds slashes
        // comes back whole.
        if (entry.startsWith(prefix))
            ids.insert(entry.mid(prefix.size()));
    }
    return ids;
}

void recordCreated(SystemCalendar::Kind kind, const QString &calendarID)
{
    QStringList entries = SettingsWrites::value(AppSettings::createdSystemCalendars()).toStringList();
    const QString entry = kindName(kind) + QLatin1Char('/') + calendarID;
    if (entries.contains(entry))
        return;
    entries.append(entry);
    SettingsWrites::write({{AppSettings::createdSystemCalendars(), entries}});
}

QString fileNameFor(const QUuid &sessionID, const QString &sessionName, const QString &folder)
{
    const QJsonObject files = sessionFiles();
    const QString kept = files.value(idText(sessionID)).toString();
    // The kept name wins without a look at the folder or the session's present name, so renaming a
    // session does not move it to another file.
    if (!kept.isEmpty())
        return kept;
    // Compared in lower case, because names differing only by case are the same file on some file
    // systems.
    QSet<QString> taken;
    for (auto it = files.constBegin(); it != files.constEnd(); ++it)
        taken.insert(it.value().toString().toLower());
    QString stem = DocumentPdf::sanitisedFileStem(sessionName);
    if (stem.isEmpty())
        stem = QStringLiteral("Velbra Zevi");
    const QDir dir(folder);
    // For the stem "Atelier", with "atelier.ics" recorded for another session and "Atelier 2.ics"
    // in the folder, the result is "Atelier 3.ics".
    for (int n = 1;; ++n) {
        const QString name = (n == 1 ? stem : stem + QLatin1Char(' ') + QString::number(n)) + QStringLiteral(".ics");
        if (!taken.contains(name.toLower()) && !dir.exists(name))
            return name;
    }
}

void recordFile(const QUuid &sessionID, const QString &fileName)
{
    QJsonObject files = sessionFiles();
    files.insert(idText(sessionID), fileName);
    SettingsWrites::write({{AppSettings::sessionCalendarFiles(), QJsonDocument(files).toJson(QJsonDocument::Compact)}});
}

bool hasConsent(SystemCalendar::Kind kind, const QUuid &sessionID)
{
    // A null identifier would be common to all sessions lacking one, so a single consent would
    // cover them all.
    if (sessionID.isNull())
        return false;
    return SettingsWrites::value(AppSettings::calendarCopyConsents()).toStringList().contains(consentEntry(kind, sessionID));
}

void recordConsent(SystemCalendar::Kind kind, const QUuid &sessionID)
{
    if (sessionID.isNull())
        return;
    QStringList entries = SettingsWrites::value(AppSettings::calendarCopyConsents()).toStringList();
    const QString entry = consentEntry(kind, sessionID);
    if (entries.contains(entry))
        return;
    entries.append(entry);
    SettingsWrites::write({{AppSettings::calendarCopyConsents(), entries}});
}

} // namespace CalendarOwnership
