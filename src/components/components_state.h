#pragma once

#include "components/action_feedback.h"
#include "platform/property.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class UnsavedChangesGuard;

Q_MOC_INCLUDE("components/unsaved_changes.h")

// State of the shared components shown by the main window: the feedback
// message (shown by FeedbackAlert until "OK") and the unsaved-changes protocol
// of the sheets (shown by UnsavedChangesAlert).
class ComponentsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the main view.")

    // No message while its identifier is empty; a new message replaces the one shown.
    VZ_PROPERTY(ActionFeedback, appFeedback, setAppFeedback)
    Q_PROPERTY(UnsavedChangesGuard *unsavedChanges READ unsavedChanges CONSTANT)

public:
    explicit ComponentsState(QObject *parent = nullptr);

    UnsavedChangesGuard *unsavedChanges() const { return m_unsavedChanges; }

    // "Enregistrement impossible" with the error's description.
    Q_INVOKABLE void showSaveFailedFeedback(const QString &errorDescription);
    Q_INVOKABLE void clearAppFeedback();

private:
    UnsavedChangesGuard *m_unsavedChanges;
};
