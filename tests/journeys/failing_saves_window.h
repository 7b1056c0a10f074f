#pragma once

// The sample window for journeys whose saves meet a session file that cannot
// be written: the cards told over the window read and answered by clicks,
// and warnings that show a broken screen fail the test. Include after
// support/ui_test.h.

#include "calendar/calendar_state.h"
#include "calendar/system_calendar_sync.h"
#include "components/components_state.h"
#include "components/unsaved_changes.h"
#include "notifications/change_handlers.h"
#include "notifications/notifications_state.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"

#include "journeys/sample_window.h"

#include <QDir>
#include <QtTest>

#include <memory>

class FailingSavesWindowTest : public SampleWindowTest
{
protected:
    std::unique_ptr<Journey::WarningCollector> m_warnings;

    Journey::Walker &walk() { return *m_walk; }
    AppDataStore &store() { return *m_view->store(); }
    QString databasePath() const { return m_sample.sandbox->databasePath(); }

    // The shown button of a card with that label.
    QQuickItem *cardButton(const QString &label) const
    {
        for (QQuickItem *button : m_walk->allShown(QStringLiteral("alertButton"))) {
            QQuickItem *text = m_walk->shown(QStringLiteral("alertButtonLabel"), button);
            if (text && text->property("text").toString() == label)
                return button;
        }
        return nullptr;
    }
    bool clickCardButton(const QString &label, const char *file = __builtin_FILE(), int line = __builtin_LINE())
    {
        QQuickItem *button = nullptr;
        if (!QTest::qWaitFor([&] { return (button = cardButton(label)) != nullptr; }, 5000)) {
            QTest::qFail(qPrintable(QStringLiteral("no card button \"%1\" is shown").arg(label)), file, line);
            return false;
        }
        return walk().clickItem(button, file, line);
    }
    // The card shown over the window: its title, then its text.
    QString cardText() const
    {
        return m_walk->shownText(QStringLiteral("alertTitle")) + QLatin1Char('\n')
            + m_walk->shownText(QStringLiteral("alertMessage"));
    }
    // « Quitter sans enregistrer ? » is shown, and one of its buttons clicked.
    bool answerTheGuard(const QString &label, const char *file = __builtin_FILE(), int line = __builtin_LINE())
    {
        if (!QTest::qWaitFor([&] { return m_walk->shownText(QStringLiteral("alertTitle")) == "Quitter sans enregistrer ?"; },
                             5000)) {
            QTest::qFail(qPrintable(QStringLiteral("« Quitter sans enregistrer ? » is not shown; sheets %1, changes %2")
                                        .arg(m_view->sheets()->chain()->kinds().join(','))
                                        .arg(m_view->sheets()->unsavedChanges()->settingsDirty())),
                         file, line);
            return false;
        }
        return clickCardButton(label, file, line);
    }
    // « Enregistrement impossible » told, and put away with its "OK".
    bool failureTold(const char *file = __builtin_FILE(), int line = __builtin_LINE())
    {
        if (!QTest::qWaitFor([&] { return cardText().startsWith("Enregistrement impossible"); }, 10000)) {
            QTest::qFail(qPrintable("no failure is told: " + cardText()), file, line);
            return false;
        }
        if (!clickCardButton(QStringLiteral("OK"), file, line))
            return false;
        if (!QTest::qWaitFor([&] { return m_walk->shownText(QStringLiteral("alertTitle")).isEmpty(); }, 5000)) {
            QTest::qFail(qPrintable("the card stays after its « OK »: " + cardText()), file, line);
            return false;
        }
        return true;
    }
    // With the file writable again, a save of something else.
    void saveSomethingElse()
    {
        QVERIFY(QDir(databasePath()).removeRecursively());
        CustomCalendarEvent other;
        other.id = QUuid::createUuid();
        other.title = QStringLiteral("Rendez-vous sans rapport");
        other.date = QDateTime::currentDateTimeUtc().addDays(2);
        other.createdAt = QDateTime::currentDateTimeUtc();
        store().editCustomCalendarEvents([&](QList<CustomCalendarEvent> &events) { events.append(other); });
        m_view->sheets()->saveConfirmedAction();
        settle();
    }
    // The window done with what it derives and saves of its own after a
    // change or as it shows (the toasts' first times, the month's automatic
    // declaration, the desktop calendar's copy due 1.5 s after it connects),
    // so that a failure made next meets only the test's own saves. Each step
    // asks the next one for the next turn: idle over a few turns running,
    // nothing is left on its way.
    void settle()
    {
        QTRY_VERIFY(m_view->changeHandlers()->isActive());
        auto *calendar = qobject_cast<CalendarState *>(m_view->section(QStringLiteral("calendar")));
        QVERIFY(calendar);
        int idleTurns = 0;
        const auto idle = [this, calendar] {
            const ChangeHandlers *handlers = m_view->changeHandlers();
            const SystemCalendarSync *copy = calendar->systemCalendar();
            return !m_view->isSaving() && !m_view->store()->isWriting()
                && handlers->pending() == ChangeHandlers::Steps() && !handlers->isHeld()
                && !m_view->notifications()->isRefreshPending() && !m_view->notifications()->isCenterPending()
                && copy->isIdle() && !copy->isCopyScheduled();
        };
        QVERIFY(QTest::qWaitFor([&] { return (idleTurns = idle() ? idleTurns + 1 : 0) >= 5; }, 15000));
    }
    QString fieldText(const QString &name) const
    {
        QQuickItem *input = m_walk->inputOf(m_walk->shown(name));
        return input ? input->property("text").toString() : QString();
    }

    // For each test's init and cleanup: the window opened with nothing being
    // saved; closed, its file writable again, with no broken screen warned.
    void openWindow()
    {
        m_warnings = std::make_unique<Journey::WarningCollector>();
        QVERIFY(m_sample.open());
        settle();
    }
    void closeWindow()
    {
        QDir(databasePath()).removeRecursively();
        const QStringList broken = m_warnings->broken();
        m_sample.close();
        m_warnings.reset();
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
    }
};
