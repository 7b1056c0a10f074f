#pragma once

// A private data folder and user settings for one test of the launch and lock
// screens, session files made to order, and the shared objects of the shell
// put back to their start.

#include "appcore/launch_state.h"
#include "appcore/recent_files_store.h"
#include "mainwindow/content_view.h"
#include "platform/settings_writes.h"
#include "store/app_data_store.h"
#include "store/session_rules.h"
#include "store/store_defaults.h"
#include "store/store_sandbox.h"

#include <QSettings>

#include <memory>

class LaunchFixture
{
public:
    LaunchFixture()
    {
        SettingsWrites::clearAll();
        RecentFilesStore::shared().clear();
        AppLaunchState::shared().setOnboardingInProgress(false);
        AppLaunchState::shared().setSplashCompleted(false);
        MenuCommandsState::shared().setCurrentSessionURLString(QString());
    }
    ~LaunchFixture()
    {
        SettingsWrites::clearAll();
        RecentFilesStore::shared().clear();
    }

    StoreSandbox sandbox;

    static QString digest(const QString &code) { return SessionRules::codeDigest(code); }
    static SecurityQuestion question(int n, const QString &text, const QString &answer)
    {
        return SecurityQuestion{StoreSandbox::uuid(n), text, SessionRules::answerDigest(answer)};
    }

    // A session file outside the data folder, with its stored code as given.
    QUrl writeSession(const QString &fileName, const QString &storedCode, const QString &sessionName = QString(),
                      const QList<SecurityQuestion> &questions = {}, int id = 900)
    {
        AppDatabase db = StoreSandbox::session(sessionName.isEmpty() ? QStringLiteral("Martin") : sessionName, id);
        db.preferences.appPassword = storedCode;
        if (!sessionName.isEmpty())
            db.sessionName = sessionName;
        if (!questions.isEmpty())
            db.securityQuestions = questions;
        const QString path = sandbox.userPath(fileName);
        StoreSandbox::writeSession(path, db);
        return QUrl::fromLocalFile(path);
    }

    // The main view, whose store loads `chosenFile` when one is given.
    std::unique_ptr<ContentView> makeView(const QUrl &chosenFile = QUrl())
    {
        if (!chosenFile.isEmpty())
            StoreDefaults::setChosenFilePath(chosenFile);
        return std::make_unique<ContentView>();
    }

    static std::optional<AppDatabase> readSession(const QUrl &url) { return StoreSandbox::readSession(url.toLocalFile()); }
};
