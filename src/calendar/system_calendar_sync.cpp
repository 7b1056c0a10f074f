#include "calendar/system_calendar_sync.h"

#include "calendar/calendar_copy.h"
#include "components/app_alert.h"
#include "components/french_format.h"
#include "mainwindow/section_services.h"
#include "model/preferences_records.h"
#include "platform/system_calendar.h"
#include "platform/system_calendar_backends.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"

#include <QClipboard>
#include <QColor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

SystemCalendarSync::SystemCalendarSync(AppDataStore *store, SectionServices *services, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_services(services)
    , m_factory([] { return SystemCalendarBackends::makeDefault(); })
    , m_debounce(new QTimer(this))
    , m_now([] { return QDateTime::currentDateTimeUtc(); })
{
    m_debounce->setSingleShot(true);
    m_debounce->setTimerType(Qt::PreciseTimer);
    m_debounce->setInterval(debounceMs);
    connect(m_debounce, &QTimer::timeout, this, [this] { syncCalendarEvents(false); });
    connect(store, &AppDataStore::preferencesChanged, this, &SystemCalendarSync::panelChanged);
    for (auto signal : {&SystemCalendarSync::calendarICloudAuthorizedChanged, &SystemCalendarSync::isSyncingToICloudChanged,
                        &SystemCalendarSync::backendKindChanged})
        connect(this, signal, this, &SystemCalendarSync::panelChanged);
    // Another session's consent is its own.
    connect(services, &SectionServices::sessionFieldsReset, this, [this] {
        m_consent = false;
        m_debounce->stop();
        setCalendarICloudAuthorized(false);
    });
}

SystemCalendarSync::~SystemCalendarSync() = default;

void SystemCalendarSync::setBackendFactory(BackendFactory factory)
{
    m_factory = std::move(factory);
    m_backend.reset();
    m_backendMade = false;
}

void SystemCalendarSync::setBackend(std::shared_ptr<SystemCalendar> backend)
{
    m_backend = std::move(backend);
    m_backendMade = true;
    setBackendKind(!m_backend                                               ? QStringLiteral("none")
                   : m_backend->kind() == SystemCalendar::Kind::file        ? QStringLiteral("file")
                   : m_backend->kind() == SystemCalendar::Kind::memory      ? QStringLiteral("memory")
                                                                            : QStringLiteral("desktopService"));
    setCalendarFilePath(m_backend && m_backend->kind() == SystemCalendar::Kind::file
                            ? SystemCalendarBackends::defaultFilePath()
                            : QString());
}

void SystemCalendarSync::setDebounceInterval(int ms)
{
    m_debounce->setInterval(ms);
}

SystemCalendar *SystemCalendarSync::backend()
{
    if (!m_backendMade)
        setBackend(m_factory ? m_factory() : nullptr);
    return m_backend.get();
}

QDateTime SystemCalendarSync::now() const
{
    return m_now();
}

void SystemCalendarSync::save()
{
    // A failure is shown ("Enregistrement impossible").
    m_services->saveInBackground();
}

void SystemCalendarSync::setSyncError(const std::optional<QString> &error)
{
    m_store->editPreferences([&](AppPreferences &preferences) { preferences.calendarSyncError = error; });
}

// The panel ----------------------------------------------------------------------------------

void SystemCalendarSync::openPanel()
{
    if (SheetsState *sheets = m_services->sheets())
        sheets->chain()->open(sheetKind, false, QVariant::fromValue<QObject *>(this));
    checkCalendarAuthorization();
}

void SystemCalendarSync::closePanel()
{
    if (SheetsState *sheets = m_services->sheets())
        sheets->chain()->close(sheetKind);
}

bool SystemCalendarSync::hasCalendarID() const
{
    return m_store->preferences().calendarICloudCalendarID.has_value();
}

QString SystemCalendarSync::calendarTitle() const
{
    const std::optional<QString> &id = m_store->preferences().calendarICloudCalendarID;
    if (!id)
        return QString();
    return m_names.value(*id);
}

QString SystemCalendarSync::syncError() const
{
    return m_store->preferences().calendarSyncError.value_or(QString());
}

QString SystemCalendarSync::lastSyncText() const
{
    const std::optional<QDateTime> &last = m_store->preferences().calendarLastSyncDate;
    if (!last)
        return QString();
    return QStringLiteral("Dernière synchronisation : ") + FrenchFormat::mediumDate(*last) + QStringLiteral(" à ")
           + FrenchFormat::shortTime(*last);
}

QString SystemCalendarSync::serviceNote() const
{
    const QString kind = backendKind();
    if (kind == QLatin1String("desktopService"))
        return QStringLiteral("Calendrier du système : Evolution Data Server, le service de calendrier de GNOME Agenda "
                              "et d'Evolution, avec leurs comptes CalDAV, Google ou Nextcloud.");
    if (kind == QLatin1String("file")) {
        if (!SystemCalendarBackends::desktopServiceBuilt())
            return QStringLiteral("Cette version a été construite sans Evolution Data Server : les événements sont "
                                  "copiés dans un fichier iCalendar auquel toute application de calendrier peut "
                                  "s'abonner.");
        return QStringLiteral("Aucun service de calendrier ne répond sur ce bureau : les événements sont copiés dans un "
                              "fichier iCalendar auquel toute application de calendrier peut s'abonner.");
    }
    if (kind == QLatin1String("none"))
        return QStringLiteral("Cette version a été construite sans Evolution Data Server ni libical : la copie vers le "
                              "calendrier du système n'est pas disponible.");
    return QString();
}

bool SystemCalendarSync::canSync() const
{
    return hasCalendarID() && !isSyncingToICloud();
}

void SystemCalendarSync::syncFromPanel()
{
    if (!canSync())
        return;
    closePanel();
    syncCalendarEvents(true);
}

void SystemCalendarSync::copyCalendarFilePath()
{
    if (!calendarFilePath().isEmpty())
        QGuiApplication::clipboard()->setText(calendarFilePath());
}

void SystemCalendarSync::openCalendarFile()
{
    const QString path = calendarFilePath();
    if (!path.isEmpty() && QFileInfo::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Access and the application's calendar --------------------------------------------------------

void SystemCalendarSync::checkCalendarAuthorization()
{
    SystemCalendar *calendar = backend();
    const bool consent = m_consent || m_store->preferences().calendarICloudCalendarID.has_value();
    const bool authorized = calendar && consent && calendar->isReachable();
    setCalendarICloudAuthorized(authorized);
    if (authorized)
        loadWritableCalendars();
}

void SystemCalendarSync::requestCalendarAccess()
{
    SystemCalendar *calendar = backend();
    if (!calendar || !calendar->isReachable())
        return;
    m_consent = true;
    setCalendarICloudAuthorized(true);
    loadWritableCalendars();
}

void SystemCalendarSync::loadWritableCalendars()
{
    SystemCalendar *calendar = backend();
    if (!calendar)
        return;
    m_names.clear();
    for (const SystemCalendarInfo &info : CalendarCopy::writableCalendars(calendar->calendars()))
        m_names.insert(info.id, info.title);
    Q_EMIT panelChanged();
    ensureAppCalendar();
}

void SystemCalendarSync::ensureAppCalendar()
{
    SystemCalendar *calendar = backend();
    if (!calendar)
        return;
    const CalendarCopy::EnsureOutcome outcome =
        CalendarCopy::ensureAppCalendar(*calendar, m_store->preferences().calendarICloudCalendarID);
    switch (outcome.result) {
    case CalendarCopy::EnsureOutcome::Result::kept:
        return;
    case CalendarCopy::EnsureOutcome::Result::failed:
        setSyncError(outcome.error);
        save();
        return;
    case CalendarCopy::EnsureOutcome::Result::created:
        m_store->editPreferences([&](AppPreferences &preferences) {
            preferences.calendarICloudCalendarID = outcome.calendarID;
            preferences.calendarSyncError.reset();
        });
        save();
        m_names.clear();
        for (const SystemCalendarInfo &info : CalendarCopy::writableCalendars(calendar->calendars()))
            m_names.insert(info.id, info.title);
        Q_EMIT panelChanged();
        return;
    }
}

// The copy ----------------------------------------------------------------------------------------

void SystemCalendarSync::scheduleCopy()
{
    if (!calendarICloudAuthorized() || !m_store->preferences().calendarICloudCalendarID)
        return;
    m_debounce->start();
}

bool SystemCalendarSync::isCopyScheduled() const
{
    return m_debounce->isActive();
}

int SystemCalendarSync::copyRemainingMs() const
{
    return m_debounce->remainingTime();
}

void SystemCalendarSync::syncCalendarEvents(bool resultAlert)
{
    if (isSyncingToICloud())
        return;
    if (!calendarICloudAuthorized()) {
        setSyncError(QStringLiteral("Accès au calendrier non autorisé"));
        save();
        return;
    }
    const std::optional<QString> calendarID = m_store->preferences().calendarICloudCalendarID;
    if (!calendarID) {
        setSyncError(QStringLiteral("Aucun calendrier configuré"));
        save();
        return;
    }
    if (!backend())
        return;
    CalendarCopy::Input input;
    input.calendarID = *calendarID;
    input.hiddenKeys = m_store->preferences().calendarHiddenFilters;
    input.entries = m_entries ? m_entries() : QList<CalendarEventItem>();
    input.personalEvents = m_store->customCalendarEvents();
    input.now = now();
    setIsSyncingToICloud(true);
    ++m_runsStarted;
    const std::shared_ptr<SystemCalendar> calendar = m_backend;
    const QPointer<SystemCalendarSync> self(this);
    QtConcurrent::run([calendar, input] { return CalendarCopy::run(*calendar, input); })
        .then(this, [self, resultAlert](const CalendarCopy::Result &result) {
            if (!self)
                return;
            self->setIsSyncingToICloud(false);
            if (result.missingCalendar) {
                self->m_store->editPreferences([](AppPreferences &preferences) {
                    preferences.calendarSyncError = QStringLiteral("Calendrier introuvable — recréation nécessaire");
                    preferences.calendarICloudCalendarID.reset();
                });
                self->save();
                self->ensureAppCalendar();
                Q_EMIT self->copyFinished();
                return;
            }
            const QDateTime finished = self->now();
            self->m_store->editPreferences([&](AppPreferences &preferences) {
                preferences.calendarLastSyncDate = finished;
                preferences.calendarSyncError = result.error;
            });
            self->save();
            if (resultAlert) {
                // A failed run says so instead of reporting counts.
                auto *card = result.error
                                 ? new AppAlertConfig(QStringLiteral("exclamationmark.triangle.fill"),
                                                      QColor::fromRgbF(1.0f, 0.27f, 0.23f),
                                                      QStringLiteral("Synchronisation impossible"), *result.error)
                                 : new AppAlertConfig(QStringLiteral("checkmark.circle.fill"),
                                                      QColor::fromRgbF(0.2f, 0.78f, 0.35f),
                                                      QStringLiteral("Synchronisation terminée"),
                                                      CalendarCopy::resultMessage(result.added(), result.updated()));
                card->addButton(QStringLiteral("OK"), AppDialogButton::Default);
                self->m_services->presentAlert(card);
            }
            Q_EMIT self->copyFinished();
        });
}
