#pragma once

// The base of a section's state object: what the main view asks of a section.
// A section is built from the store and the services only, declares its menu
// key(s), its record selections, its creation forms, its settings sheet and
// its page, and is registered by one line of sections.cpp. See docs/sections.md.

#include "section/record_selection.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AppDataStore;
class SectionServices;

Q_MOC_INCLUDE("store/app_data_store.h")

class SectionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Sections are registered by the main view.")
    Q_PROPERTY(QStringList menuKeys READ menuKeys CONSTANT)
    Q_PROPERTY(QUrl pageSource READ pageSource CONSTANT)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)

public:
    // One record shown in the section's detail panel.
    struct Selection
    {
        RecordSelection kind;
        // Whether a record is selected.
        std::function<bool()> isSet;
        // Selects nothing.
        std::function<void()> clear;
        // "Modifier": loads the record into its form and raises the edit flag.
        // Empty when the record has no edit form; a selected record enables
        // "Modifier" all the same.
        std::function<void()> edit = {};
        // "Exporter en PDF": saves the record's PDF where the user chooses.
        std::function<void()> exportPDF = {};
    };

    // Whether the gear button shows beside a selected record.
    enum class SettingsButton { Always, WhileNothingSelected };

    SectionState(AppDataStore *store, SectionServices *services, QStringList menuKeys, QObject *parent = nullptr);
    ~SectionState() override;

    AppDataStore *store() const { return m_store; }
    SectionServices *services() const { return m_services; }

    // The menu keys whose page is this section's.
    const QStringList &menuKeys() const { return m_menuKeys; }
    // The section's page, from its own folder
    // ("qrc:/VelbraZevi/<folder>/qml/<Name>Page.qml"); it gets the main view
    // as its `contentView` and reaches this object by contentView.section(key).
    virtual QUrl pageSource() const { return {}; }

    // What the main view asks --------------------------------------------------------------
    const QList<Selection> &selections() const { return m_selections; }
    bool hasSelection() const;
    // Selects no record of those kinds.
    void clearSelections(RecordSelections which = allRecordSelections);
    // "Modifier": a record is selected; editSelection() opens the first
    // selected record that has an edit form.
    bool canEdit() const { return hasSelection(); }
    void editSelection();
    // "Exporter en PDF": a selected record that exports one.
    bool canExportPDF() const;
    void exportPDF();
    // "Nouveau" and the header's add button: enabled when the section has a
    // creation form; the first form whose condition holds opens.
    bool canCreate() const { return !m_creationForms.isEmpty(); }
    void openCreationForm();
    // The floating gear button.
    bool showsSettingsButton() const;
    void openSettingsSheet();

Q_SIGNALS:
    // A selection changed: the enabling of the menu follows.
    void selectionChanged();
    // Something that the conditions of the forms or the settings read changed.
    void sectionStateChanged();

protected:
    // Declarations, made by the section's constructor --------------------------------------
    void addSelection(Selection selection);
    // A creation form: `applies` (empty: always) tells whether it is the one
    // to open now (a sub-tab, an unlocked section); `open` resets it to its
    // new-record values and raises its add flag.
    void addCreationForm(std::function<bool()> applies, std::function<void()> open);
    // The settings sheet: `applies` (empty: always) tells whether the gear
    // shows; `open` prepares the drafts and raises the sheet flag.
    void setSettingsSheet(std::function<bool()> applies, std::function<void()> open,
                          SettingsButton button = SettingsButton::Always);

private:
    struct CreationForm
    {
        std::function<bool()> applies;
        std::function<void()> open;
    };

    AppDataStore *m_store;
    SectionServices *m_services;
    QStringList m_menuKeys;
    QList<Selection> m_selections;
    QList<CreationForm> m_creationForms;
    std::function<bool()> m_settingsApplies;
    std::function<void()> m_openSettings;
    SettingsButton m_settingsButton = SettingsButton::Always;
};

// The section of a menu key whose screens are still to come: the main
// window's own page for it, and "Nouveau" enabled where the section will
// have a form (it opens nothing yet).
class PlaceholderSection : public SectionState
{
    Q_OBJECT

public:
    PlaceholderSection(AppDataStore *store, SectionServices *services, const QString &menuKey, const QString &page,
                       bool creatable, QObject *parent = nullptr);

    QUrl pageSource() const override { return m_page; }

private:
    QUrl m_page;
};
