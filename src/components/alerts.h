#pragma once

#include "components/action_feedback.h"
#include "components/app_alert.h"
#include "components/unsaved_changes.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>


// Alert helpers for QML: the built-in cards and the desktop's modal alert.
class Alerts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum ModalStyle { Warning, Informational, Critical };
    Q_ENUM(ModalStyle)

    explicit Alerts(QObject *parent = nullptr);

    Q_INVOKABLE void showModalAlert(const QString &message, const QString &informativeText,
                                    ModalStyle style = Informational) const;
    Q_INVOKABLE void showRequiredFieldAlert(const QString &text) const;

    // A feedback message: style "success", "error" or "info".
    Q_INVOKABLE ActionFeedback feedback(const QString &title, const QString &message, const QString &style) const;
    Q_INVOKABLE AppAlertConfig *feedbackAlert(const ActionFeedback &feedback) const;
    // The unsaved-changes card wired to a guard's stored actions.
    Q_INVOKABLE AppAlertConfig *unsavedChangesAlert(UnsavedChangesGuard *guard) const;
    Q_INVOKABLE QString deletionIcon(const QString &target) const;
};
