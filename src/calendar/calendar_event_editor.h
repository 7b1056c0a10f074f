#pragma once

// The editor of a personal calendar event ("Nouvel événement" / "Modifier
// l'événement"): title, place, date, all-day, reminder, repetition, tag, the
// clients, activities and documents it is linked to, and notes. It opens
// through the sheet chain and saves through the store's writer.

#include "platform/property.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppDataStore;
class CalendarChoiceModel;
class CalendarLinkPicker;
class SectionServices;

Q_MOC_INCLUDE("calendar/calendar_choice_models.h")

class CalendarEventEditor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the calendar.")
    VZ_READONLY_PROPERTY(bool, isEditing, setIsEditing, false)
    VZ_READONLY_PROPERTY(QString, title, setTitle)
    VZ_READONLY_PROPERTY(QString, location, setLocation)
    VZ_READONLY_PROPERTY(QString, notes, setNotes)
    VZ_READONLY_PROPERTY(QDateTime, date, setDate)
    VZ_READONLY_PROPERTY(bool, isAllDay, setIsAllDay, false)
    // The empty title was refused: the field is marked until it is typed in.
    VZ_READONLY_PROPERTY(bool, titleMissing, setTitleMissing, false)
    // Positions in the menus; -1 when the stored value is none of the choices.
    Q_PROPERTY(int alertIndex READ alertIndex NOTIFY choicesChanged)
    Q_PROPERTY(int recurrenceIndex READ recurrenceIndex NOTIFY choicesChanged)
    Q_PROPERTY(int tagIndex READ tagIndex NOTIFY choicesChanged)
    Q_PROPERTY(QStringList alertLabels READ alertLabels CONSTANT)
    Q_PROPERTY(QStringList recurrenceLabels READ recurrenceLabels CONSTANT)
    // "Aucun tag", then the store's tags (label and colour).
    Q_PROPERTY(CalendarChoiceModel *tagChoices READ tagChoices CONSTANT)
    Q_PROPERTY(CalendarLinkPicker *clientPicker READ clientPicker CONSTANT)
    Q_PROPERTY(CalendarLinkPicker *projectPicker READ projectPicker CONSTANT)
    Q_PROPERTY(CalendarLinkPicker *documentPicker READ documentPicker CONSTANT)

public:
    static inline const QString sheetKind = QStringLiteral("calendarEventEditor");

    CalendarEventEditor(AppDataStore *store, SectionServices *services, QObject *parent = nullptr);
    ~CalendarEventEditor() override;

    // Opening --------------------------------------------------------------------------
    // A new event on that date (the selected day, else now).
    void openNew(const QDateTime &date);
    // The stored event; false (nothing opened) when none has that identifier.
    bool openExisting(const QUuid &id);

    // Fields (the user's edits) ------------------------------------------------------
    Q_INVOKABLE void editTitle(const QString &text);
    Q_INVOKABLE void editLocation(const QString &text);
    Q_INVOKABLE void editNotes(const QString &text);
    Q_INVOKABLE void pickDay(int year, int month, int day);
    // Hours and minutes of the date, in local time.
    Q_INVOKABLE void pickTime(int hour, int minute);
    Q_INVOKABLE void setAllDayTicked(bool ticked);
    Q_INVOKABLE void pickAlert(int index);
    Q_INVOKABLE void pickRecurrence(int index);
    Q_INVOKABLE void pickTag(int index);
    // "Heure" field text: "HH:mm" in local time.
    Q_INVOKABLE QString timeText() const;

    int alertIndex() const;
    int recurrenceIndex() const;
    int tagIndex() const;
    QStringList alertLabels() const;
    QStringList recurrenceLabels() const;
    CalendarChoiceModel *tagChoices() const { return m_tagChoices; }
    CalendarLinkPicker *clientPicker() const { return m_clients; }
    CalendarLinkPicker *projectPicker() const { return m_projects; }
    CalendarLinkPicker *documentPicker() const { return m_documents; }

    // The form's values.
    std::optional<QUuid> editingID() const { return m_editingID; }
    std::optional<qint64> alertMinutes() const { return m_alertMinutes; }
    std::optional<QString> recurrence() const { return m_recurrence; }
    std::optional<QUuid> tagID() const { return m_tagID; }

    // Saving -----------------------------------------------------------------------------
    // Stores the event and writes the session; the sheet closes after a good
    // write. An empty title stores nothing and keeps the sheet with the field
    // marked. False when refused (empty title, a save running).
    Q_INVOKABLE bool saveCustomEvent();
    // The header's close button: at once, or through "Quitter sans enregistrer ?".
    Q_INVOKABLE void requestClose();

    static const QList<std::optional<qint64>> &alertChoices();
    static const QList<std::optional<QString>> &recurrenceChoices();

Q_SIGNALS:
    void choicesChanged();

private:
    void present(bool editing);
    void markDirty();
    void refreshTags();
    void refreshPickers();
    void pruneLinksToSelectedClients();
    QString sheetKey() const;

    AppDataStore *m_store;
    SectionServices *m_services;
    std::optional<QUuid> m_editingID;
    std::optional<qint64> m_alertMinutes;
    std::optional<QString> m_recurrence;
    std::optional<QUuid> m_tagID;
    CalendarChoiceModel *m_tagChoices;
    CalendarLinkPicker *m_clients;
    CalendarLinkPicker *m_projects;
    CalendarLinkPicker *m_documents;
};
