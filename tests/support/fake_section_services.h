#pragma once

// Services for a section's state built without the main view: saves go to
// the store given and are recorded with what the user would be told; the
// menu key, the appearance and the window flags are plain values.

#include "components/action_feedback.h"
#include "components/app_alert.h"
#include "section/section_services.h"
#include "sheets/sheet_services.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

class FakeSectionServices final : public WindowServices
{
public:
    explicit FakeSectionServices(AppDataStore *store = nullptr)
        : m_store(store)
    {
    }

    // What the services were asked --------------------------------------------------
    int backgroundSaves = 0;
    // Saves asked of the sheets (confirmed actions, editors' saves), each write once.
    int sheetSaves = 0;
    // Background saves asked for whose completion has not come yet.
    int pendingSaves = 0;
    // The errors shown as "Enregistrement impossible".
    QStringList saveFailures;
    QList<ActionFeedback> feedbacks;
    // The alert cards presented, the last one still owned here.
    QStringList alertTitles;
    std::unique_ptr<AppAlertConfig> alert;
    RecordSelections clearedSelections;
    int fieldResets = 0;
    int sessionPickerRequests = 0;
    int launchOverlays = 0;
    QStringList switchRequests;
    int newSessionRequests = 0;
    int logoutRequests = 0;

    // Window state, as a test sets it.
    bool fullScreen = false;
    bool switchingSection = false;
    bool didAnimateEntry = false;
    bool sessionConnected = false;
    // Records opened from a page's list (the window closes its sidebar then).
    int recordsOpenedFromList = 0;

    // Through the store's writer, as in the window: the completion comes
    // later, from the event loop (QTRY_* waits for it). Without a store it
    // comes at the next turn of the loop, as a success.
    void saveInBackground(std::function<void()> onSaved, std::function<void(const QString &)> onFailed) override
    {
        ++backgroundSaves;
        ++pendingSaves;
        const QPointer<FakeSectionServices> self(this);
        auto done = [self, onSaved = std::move(onSaved), onFailed = std::move(onFailed)](const std::optional<QString> &error) {
            if (!self)
                return;
            --self->pendingSaves;
            if (error) {
                self->saveFailures << *error;
                if (onFailed)
                    onFailed(*error);
            } else if (onSaved) {
                onSaved();
            }
        };
        if (m_store)
            m_store->saveInBackground(std::move(done));
        else
            QMetaObject::invokeMethod(this, [done] { done(std::nullopt); }, Qt::QueuedConnection);
    }
    void showFeedback(const ActionFeedback &feedback) override { feedbacks << feedback; }
    void presentAlert(AppAlertConfig *config) override
    {
        alert.reset(config);
        if (config)
            alertTitles << config->title();
    }
    QString selectedMenuKey() const override { return m_menuKey; }
    void setSelectedMenuKey(const QString &key) override
    {
        if (key == m_menuKey)
            return;
        m_menuKey = key;
        Q_EMIT selectedMenuKeyChanged();
    }
    QString appearanceMode() const override { return m_appearance; }
    void recordOpenedFromList() override { ++recordsOpenedFromList; }
    // The modal layer, made on first use: its feedback joins `feedbacks`, the
    // sections it shows set the menu key.
    SheetsState *sheets() const override
    {
        if (!m_sheets) {
            auto *self = const_cast<FakeSectionServices *>(this);
            m_sheetServices.storePointer = m_store;
            m_sheetServices.saving = [self](bool saving) {
                self->pendingSaves += saving ? 1 : -1;
                if (saving)
                    ++self->sheetSaves;
            };
            m_sheetServices.feedback = [self](const ActionFeedback &feedback) { self->feedbacks << feedback; };
            m_sheetServices.menuKey = [self](const QString &key) { self->setSelectedMenuKey(key); };
            m_sheets = std::make_unique<SheetsState>(&m_sheetServices, nullptr);
        }
        return m_sheets.get();
    }
    void setAppearanceMode(const QString &mode) override
    {
        if (mode == m_appearance)
            return;
        m_appearance = mode;
        Q_EMIT appearanceModeChanged();
    }

    void clearSelections(RecordSelections which) override { clearedSelections |= which; }
    void resetNavigationAndFields() override
    {
        ++fieldResets;
        clearSelections(allRecordSelections);
        setSelectedMenuKey(QStringLiteral("dashboard"));
        Q_EMIT sessionFieldsReset();
    }
    bool isWindowFullScreen() const override { return fullScreen; }
    void setIsSwitchingSection(bool switching) override { switchingSection = switching; }
    void setDidAnimateEntry(bool animated) override { didAnimateEntry = animated; }
    void setSessionIsConnected(bool connected) override { sessionConnected = connected; }
    void prepareSessionPicker() override { ++sessionPickerRequests; }
    void showLaunchOverlay() override { ++launchOverlays; }
    void askToSwitchToRecent(const QString &urlString) override { switchRequests << urlString; }
    void startNewSessionFromMenu() override { ++newSessionRequests; }
    void requestLogout() override { ++logoutRequests; }

private:
    AppDataStore *m_store;
    mutable SheetServiceFunctions m_sheetServices;
    mutable std::unique_ptr<SheetsState> m_sheets;
    QString m_menuKey = QStringLiteral("dashboard");
    QString m_appearance = QStringLiteral("Sombre");
};
