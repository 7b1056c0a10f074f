/*
 * Ties a record form to its sheet in the chain, from opening to the end of a write. Tags made in
 * the form wait in m_newTags and are shown with the stored ones until startSave puts them into the
 * store together with the record. A successful write runs the caller's `written`; a failed one
 * shows the error and leaves the form open for another try. Closing the sheet clears the form's
 * key and the waiting tags.
 */
#include "record_form_sheet.h"

#include "clients/record_form.h"
#include "components/action_feedback.h"
#include "components/record_views.h"
#include "components/unsaved_changes.h"
#include "section/section_services.h"
#include "sheets/sheet_chain.h"

RecordFormSheet::RecordFormSheet(RecordForm *form, const QString &sheetKind, SheetsState::RecordKind recordKind,
                                 Tags tags, SectionServices *services, QObject *parent)
    : QObject(parent)
    , m_form(form)
    , m_sheetKind(sheetKind)
    , m_recordKind(recordKind)
    , m_tags(std::move(tags))
    , m_services(services)
{
    form->setTagCreator([this](const TagItem &tag) {
        if (m_newTags.hold(tag, m_tags.stored()))
            refreshTags();
    });
    // The changes flag belongs to the sheet on top: the form writes it only then.
    connect(form, &RecordForm::isDirtyChanged, this, [this] {
        SheetsState *sheets = m_services->sheets();
        // A form without a sheet has an empty key, which must not be compared with the top of the
        // chain.
        if (!m_form->sheetKey().isEmpty() && sheets->chain()->topKey() == m_form->sheetKey())
            sheets->unsavedChanges()->setSettingsDirty(m_form->isDirty());
    });
    connect(services->sheets()->chain(), &SheetChain::sheetClosed, this,
            [this](const QString &kind, const QString &key) {
                // The chain reports other sheets here too; kind and key together pick out this
                // form's own.
                if (kind != m_sheetKind || key != m_form->sheetKey())
                    return;
                // The handler still finds the form's sheet key set; it is emptied just after.
                if (m_left)
                    m_left();
                m_form->setSheetKey(QString());
                // Tags made in a form left without its save are forgotten.
                m_newTags.clear();
                refreshTags();
            });
}

QString RecordFormSheet::open(const QString &parentKey, bool editing)
{
    SheetChain *chain = m_services->sheets()->chain();
    const QVariant payload = QVariant::fromValue<QObject *>(m_form.data());
    QString key = parentKey.isEmpty() ? QString() : chain->openOver(parentKey, m_sheetKind, payload);
    if (key.isEmpty())
        key = chain->open(m_sheetKind, editing, payload);
    m_form->setSheetKey(key);
    // A new opening starts without tags held from an earlier one.
    m_newTags.clear();
    refreshTags();
    // The guard's "Enregistrer": the save's completion closes the sheet.
    const QPointer<RecordForm> form(m_form);
    // The chain keeps this action, so it holds the form weakly and does nothing once the form is
    // destroyed.
    chain->setSaveAction(key, [form] {
        if (form)
            form->save();
    });
    return key;
}

void RecordFormSheet::refreshTags()
{
    m_form->setTagItems(RecordViews::tags(m_newTags.shownWith(m_tags.stored())));
}

bool RecordFormSheet::startSave(const QUuid &id, bool editing, std::function<void()> written,
                                std::function<void()> putBack)
{
    SheetsState *sheets = m_services->sheets();
    QList<QUuid> addedTags;
    // The edit has to run before this call returns: it fills addedTags by reference, and takeBack
    // copies the list below.
    if (!m_newTags.isEmpty())
        m_tags.edit([&](QList<TagItem> &tags) { addedTags = m_newTags.addTo(tags); });
    const QPointer<RecordFormSheet> self(this);
    // A new record is undone by the sheets state, an edited one by the caller's putBack, which may
    // be empty.
    std::function<void()> undoRecord = editing ? std::move(putBack) : sheets->takeBackOf(m_recordKind, id);
    const auto takeBack = [self, undoRecord = std::move(undoRecord), addedTags] {
        if (undoRecord)
            undoRecord();
        // Undoing the record does not depend on this object, but undoing the tags needs its
        // editor. Only the tags added by this save are taken out.
        if (self && !addedTags.isEmpty())
            self->m_tags.edit([&](QList<TagItem> &tags) { EditorNewTags::takeBack(tags, addedTags); });
    };
    // Raised before the call, so that a completion running inside it is not overwritten by a late
    // true.
    m_form->setIsSaving(true);
    const bool started = sheets->saveCreation(
        std::move(takeBack),
        [self, written = std::move(written)] {
            if (!self)
                return;
            self->m_form->setIsSaving(false);
            written();
        },
        [self](const QString &error) {
            if (!self)
                return;
            self->m_form->setIsSaving(false);
            self->m_services->showFeedback(ActionFeedback::saveFailed(error));
        });
    // A write that did not start is not left to the completions: the flag is lowered here.
    if (!started)
        m_form->setIsSaving(false);
    return started;
}
