#pragma once

// The whole window over the sample session of today, written as the user's
// own file in a private data folder, past the launch and unlocked, with a
// walker to take a user's steps through it. Include after support/ui_test.h.

#include "appcore/launch_state.h"
#include "mainwindow/content_view.h"
#include "platform/settings_writes.h"
#include "sample/sample_session.h"
#include "store/store_sandbox.h"
#include "support/fake_file_panels.h"
#include "support/journey.h"

#include <QQuickView>
#include <QtTest>

#include <functional>
#include <memory>

// The cards that open a record's detail panel or popup, as a pattern's alternatives.
inline QString recordCardNames()
{
    return QStringLiteral("clientCard|serviceCard|projectCard|stockCard|documentCard_.*|purchaseHistoryCard|"
                          "receiptsBookEntryCard|subscriptionCard_.*");
}

struct SampleWindow
{
    // Opens the window, on the sample session as `adjust` changes it when
    // given; false (after saying why) when it does not come up.
    [[nodiscard]] bool open(const std::function<void(AppDatabase &)> &adjust = {})
    {
        SettingsWrites::clearAll();
        AppLaunchState::shared().setOnboardingInProgress(false);
        sandbox = std::make_unique<StoreSandbox>();
        panels = std::make_unique<FakeFilePanels>();
        AppDatabase session = SampleSession::generate(QDate::currentDate());
        session.preferences.tutorialShouldShowIntro = false;
        if (adjust)
            adjust(session);
        sandbox->writeOwnFile(QStringLiteral("sample.cdb"), session);
        view = std::make_unique<ContentView>();
        window = UiTest::load(QStringLiteral("mainwindow/qml/ContentViewRoot.qml"),
                              {{QStringLiteral("contentView"), QVariant::fromValue(view.get())}}, QSize(1280, 860));
        if (!window)
            return false;
        walk = std::make_unique<Journey::Walker>(window.get(), view.get());
        if (!QTest::qWaitFor([this] { return !view->isLoadingScreenVisible(); }))
            return false;
        view->completeLaunch(false);
        return QTest::qWaitFor([this] { return view->didAnimateEntry(); });
    }
    // Closes the window, then the session.
    void close()
    {
        walk.reset();
        window.reset();
        view.reset();
        panels.reset();
        sandbox.reset();
    }

    std::unique_ptr<StoreSandbox> sandbox;
    std::unique_ptr<FakeFilePanels> panels;
    std::unique_ptr<ContentView> view;
    std::unique_ptr<QQuickView> window;
    std::unique_ptr<Journey::Walker> walk;
};

// A test class over the sample window, with shorthands for what it holds.
class SampleWindowTest : public QObject
{
protected:
    SampleWindow m_sample;
    std::unique_ptr<ContentView> &m_view = m_sample.view;
    std::unique_ptr<QQuickView> &m_window = m_sample.window;
    std::unique_ptr<Journey::Walker> &m_walk = m_sample.walk;

    // The item of that name in the window, shown or not.
    QQuickItem *named(const QString &name) const
    {
        for (QQuickItem *item : UiTest::allItems(m_window->contentItem())) {
            if (item->objectName() == name)
                return item;
        }
        return nullptr;
    }
};
