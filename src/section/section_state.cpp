/*
 * Answers the window's menu commands and buttons from lists of callbacks that a section fills in.
 * Edit, export and creation walk their list in the order of the add calls and serve the first
 * entry that qualifies, so that order sets the priority. A callback may be left empty and is
 * tested before it is called, since calling an empty std::function throws. The store and the
 * services are held as plain pointers and are not deleted here.
 */
#include "section_state.h"

#include "section/section_services.h"
#include "store/app_data_store.h"

SectionState::SectionState(AppDataStore *store, SectionServices *services, QStringList menuKeys, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_services(services)
    , m_menuKeys(std::move(menuKeys))
{
}

SectionState::~SectionState() = default;

bool SectionState::hasSelection() const
{
    return std::any_of(m_selections.cbegin(), m_selections.cend(),
                       [](const Selection &s) { return s.isSet && s.isSet(); });
}

void SectionState::clearSelections(RecordSelections which)
{
    // Runs `clear` for the kinds asked whether or not a record is selected, and emits nothing
    // itself.
    for (const Selection &s : std::as_const(m_selections)) {
        if (which.testFlag(s.kind) && s.clear)
            s.clear();
    }
}

void SectionState::editSelection()
{
    // A selected record without a form is passed over: with a project lacking `edit` and a client
    // having one, both selected, the client's form opens.
    for (const Selection &s : std::as_const(m_selections)) {
        if (s.edit && s.isSet && s.isSet()) {
            s.edit();
            return;
        }
    }
}

bool SectionState::canExportPDF() const
{
    return std::any_of(m_selections.cbegin(), m_selections.cend(),
                       [](const Selection &s) { return s.exportPDF && s.isSet && s.isSet(); });
}

void SectionState::exportPDF()
{
    for (const Selection &s : std::as_const(m_selections)) {
        if (s.exportPDF && s.isSet && s.isSet()) {
            s.exportPDF();
            return;
        }
    }
}

void SectionState::openCreationForm()
{
    for (const CreationForm &form : std::as_const(m_creationForms)) {
        if (form.applies && !form.applies())
            continue;
        // The first form that applies ends the search, even when its `open` is empty.
        if (form.open)
            form.open();
        return;
    }
}

bool SectionState::showsSettingsButton() const
{
    if (!m_openSettings)
        return false;
    if (m_settingsButton == SettingsButton::WhileNothingSelected && hasSelection())
        return false;
    return !m_settingsApplies || m_settingsApplies();
}

void SectionState::openSettingsSheet()
{
    // The button's own conditions are checked again: a call while it is hidden does nothing, and
    // an empty m_openSettings is not called.
    if (showsSettingsButton())
        m_openSettings();
}

void SectionState::addSelection(Selection selection)
{
    m_selections.append(std::move(selection));
    Q_EMIT selectionChanged();
}

void SectionState::addCreationForm(std::function<bool()> applies, std::function<void()> open)
{
    m_creationForms.append({std::move(applies), std::move(open)});
}

void SectionState::setSettingsSheet(std::function<bool()> applies, std::function<void()> open, SettingsButton button)
{
    m_settingsApplies = std::move(applies);
    m_openSettings = std::move(open);
    m_settingsButton = button;
    Q_EMIT sectionStateChanged();
}

PlaceholderSection::PlaceholderSection(AppDataStore *store, SectionServices *services, const QString &menuKey,
                                       const QString &page, bool creatable, QObject *parent)
    : SectionState(store, services, {menuKey}, parent)
    , m_page(QStringLiteral("qrc:/VelbraZevi/mainwindow/qml/%1.qml").arg(page))
{
    // A form that never applies: the list is no longer empty, so canCreate() is true, while
    // openCreationForm() skips the entry.
    if (creatable)
        addCreationForm([] { return false; }, {});
}
