#pragma once

// A section whose declarations a test makes from outside, for the tests of
// the contract between the main view and its sections.

#include "section/section_services.h"
#include "section/section_state.h"

class TestSection : public SectionState
{
public:
    TestSection(AppDataStore *store, SectionServices *services, const QStringList &menuKeys, const QUrl &page = {})
        : SectionState(store, services, menuKeys)
        , m_page(page)
    {
    }

    using SectionState::addCreationForm;
    using SectionState::addSelection;
    using SectionState::setSettingsSheet;

    QUrl pageSource() const override { return m_page; }
    // What a section does when one of its selections changes.
    void selectionDidChange() { Q_EMIT selectionChanged(); }

private:
    QUrl m_page;
};
