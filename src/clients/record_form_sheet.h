#pragma once

// The sheet of a section's record form (clients, services): the tags made in
// the form, held until its save and forgotten when it is left; the changes
// flag of the sheet on top; the guard's "Enregistrer"; and the write of a
// record the section has just put into the store, which takes a new record
// and its new tags out again when the file could not be written, so that the
// form, still open, saves them once when pressed again.

#include "sheets/editor_new_tags.h"
#include "sheets/sheets_state.h"

#include <QObject>
#include <QPointer>

#include <functional>

class RecordForm;
class SectionServices;

class RecordFormSheet : public QObject
{
public:
    // The session's tags of the record's kind, and their editor.
    struct Tags
    {
        std::function<const QList<TagItem> &()> stored;
        std::function<void(const std::function<void(QList<TagItem> &)> &)> edit;
    };

    RecordFormSheet(RecordForm *form, const QString &sheetKind, SheetsState::RecordKind recordKind, Tags tags,
                    SectionServices *services, QObject *parent);

    // Opens the form's sheet over `parentKey` (at the bottom of the chain
    // when empty or no longer open); its key.
    QString open(const QString &parentKey, bool editing);
    // The form's tag list again (after the store's tags changed).
    void refreshTags();
    // Runs when the form's sheet closes, before its tags are forgotten.
    void setLeftHandler(std::function<void()> left) { m_left = std::move(left); }

    // Stores the tags made in the form with the record `id` the section has
    // just put into the store, and starts the write; `written` once the file
    // holds them. False when it did not start (another save runs). When the
    // write fails a new record leaves the store; an edited one is put back
    // by `putBack` (see StorePutBack), taken once the edit is made. Either
    // way the tags the save added leave it too.
    bool startSave(const QUuid &id, bool editing, std::function<void()> written, std::function<void()> putBack = {});

private:
    QPointer<RecordForm> m_form;
    QString m_sheetKind;
    SheetsState::RecordKind m_recordKind;
    Tags m_tags;
    SectionServices *m_services;
    EditorNewTags m_newTags;
    std::function<void()> m_left;
};
