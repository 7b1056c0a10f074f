#pragma once

#include "platform/property.h"

#include <QColor>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <functional>

class ActionFeedback;
class QTimer;

// One button of an alert card. The action is a C++ function, a QML handler of
// `triggered`, or both.
class AppDialogButton : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role { Default, Cancel, Destructive };
    Q_ENUM(Role)

private:
    Q_PROPERTY(QString identifier READ identifier CONSTANT)
    VZ_PROPERTY(QString, label, setLabel)
    VZ_PROPERTY(Role, role, setRole, Default)

public:
    explicit AppDialogButton(QObject *parent = nullptr);
    AppDialogButton(const QString &label, Role role, std::function<void()> action, QObject *parent = nullptr);

    const QString &identifier() const { return m_identifier; }
    void setAction(std::function<void()> action) { m_action = std::move(action); }

    // Runs the action, then emits `triggered`.
    Q_INVOKABLE void run();

    // A copy with the same identity whose run() runs this button's action.
    AppDialogButton *copy(QObject *parent) const;

Q_SIGNALS:
    void triggered();

private:
    QString m_identifier;
    std::function<void()> m_action;
    QPointer<AppDialogButton> m_source;
};

// The content of one alert card.
class AppAlertConfig : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("DefaultProperty", "buttons")
    Q_PROPERTY(QString identifier READ identifier CONSTANT)
    VZ_PROPERTY(QString, icon, setIcon)
    VZ_PROPERTY(QColor, iconColor, setIconColor)
    VZ_PROPERTY(QString, title, setTitle)
    VZ_PROPERTY(QString, message, setMessage)
    VZ_PROPERTY(bool, showBackdrop, setShowBackdrop, true)
    Q_PROPERTY(QQmlListProperty<AppDialogButton> buttons READ buttonList NOTIFY buttonsChanged)
    Q_PROPERTY(int buttonCount READ buttonCount NOTIFY buttonsChanged)

public:
    explicit AppAlertConfig(QObject *parent = nullptr);
    AppAlertConfig(const QString &icon, const QColor &iconColor, const QString &title, const QString &message,
                   QObject *parent = nullptr);

    const QString &identifier() const { return m_identifier; }
    const QList<AppDialogButton *> &buttons() const { return m_buttons; }
    int buttonCount() const { return int(m_buttons.size()); }
    // Adds a button at the end; the configuration takes it over.
    void addButton(AppDialogButton *button);
    AppDialogButton *addButton(const QString &label, AppDialogButton::Role role, std::function<void()> action = {});
    Q_INVOKABLE AppDialogButton *buttonAt(int index) const;

    // A copy of the content as it is now, owned by `parent`; later changes of
    // this configuration do not reach it.
    AppAlertConfig *frozenCopy(QObject *parent) const;

    // "Quitter sans enregistrer ?": "Enregistrer" runs the save and, when the save
    // passed its checks, the quit action; "Annuler"; "Quitter" runs the quit action.
    static AppAlertConfig *makeUnsavedChangesAlert(std::function<bool()> save, std::function<void()> quit,
                                                   QObject *parent = nullptr);
    // The card of a feedback message: its icon by style and one "OK" button.
    static AppAlertConfig *makeFeedbackAlert(const ActionFeedback &feedback, QObject *parent = nullptr);
    // The icon of the deletion confirmation for a kind of record ("project",
    // "client", "service", "document", "stock", "wishlist", "accountingPurchase",
    // "externalTool").
    static QString deletionIcon(const QString &target);

Q_SIGNALS:
    void buttonsChanged();

private:
    QQmlListProperty<AppDialogButton> buttonList();

    QString m_identifier;
    QList<AppDialogButton *> m_buttons;
};

class AppAlertPresenter;

// The cards of one layer take turns: one shows at a time, whole; the others
// wait, unseen and taking no input, and come in the order they were asked
// for once the card on screen has gone. A card whose place is not on screen
// (`available` false: the session is locked) gives up its turn and waits in
// line, then shows again on top.
class AlertTurns : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int waiting READ waiting NOTIFY changed)

public:
    explicit AlertTurns(QObject *parent = nullptr);

    // The card on screen (or fading out), nullptr when none.
    AppAlertPresenter *holder() const { return m_holder; }
    // How many cards wait for their turn.
    int waiting() const;

Q_SIGNALS:
    void changed();

private:
    friend class AppAlertPresenter;
    // In line once, in the order asked; a card already shown holds the turn
    // when nobody does.
    void ask(AppAlertPresenter *presenter);
    // Out of the line; its turn goes to the next.
    void leave(AppAlertPresenter *presenter);
    // The holder's card has gone: the turn goes to the next that can show.
    void release(AppAlertPresenter *presenter);
    void passOn();

    QList<QPointer<AppAlertPresenter>> m_line;
    QPointer<AppAlertPresenter> m_holder;
};

// What shows one alert card: presented while `isPresented` is true (or, in the
// item form, while `itemKey` is not empty), with the content that `build`
// returns when it opens, frozen until the card has gone. Clicks go through
// press(): a cancel button closes at once and then runs its action; any other
// shows its spinner, runs its action 0.05 s later and closes. When the card
// closes itself it emits `dismissed`: the owner of the flag or item clears it.
// With `turns`, it shows only in its turn (see AlertTurns).
class AppAlertPresenter : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool isPresented READ isPresented WRITE setIsPresented NOTIFY isPresentedChanged)
    Q_PROPERTY(QString itemKey READ itemKey WRITE setItemKey NOTIFY itemKeyChanged)
    Q_PROPERTY(QJSValue build READ build WRITE setBuild NOTIFY buildChanged)
    Q_PROPERTY(AlertTurns *turns READ turns WRITE setTurns NOTIFY turnsChanged)
    Q_PROPERTY(bool available READ available WRITE setAvailable NOTIFY availableChanged)
    VZ_READONLY_PROPERTY(bool, isVisible, setIsVisible, false)
    VZ_READONLY_PROPERTY(bool, animated, setAnimated, false)
    VZ_READONLY_PROPERTY(QString, loadingButtonId, setLoadingButtonId)
    Q_PROPERTY(AppAlertConfig *config READ config NOTIFY configChanged)

public:
    explicit AppAlertPresenter(QObject *parent = nullptr);
    ~AppAlertPresenter() override;

    bool isPresented() const { return m_isPresented; }
    void setIsPresented(bool presented);
    const QString &itemKey() const { return m_itemKey; }
    void setItemKey(const QString &key);
    QJSValue build() const { return m_build; }
    void setBuild(const QJSValue &build);
    // For C++ owners: the builder used when no QML `build` function is set.
    void setBuilder(std::function<AppAlertConfig *()> builder) { m_builder = std::move(builder); }

    AppAlertConfig *config() const { return m_config; }

    AlertTurns *turns() const { return m_turns; }
    void setTurns(AlertTurns *turns);
    bool available() const { return m_available; }
    void setAvailable(bool available);
    // The card has faded out: the next one may show.
    Q_INVOKABLE void cardGone();

    Q_INVOKABLE void press(const QString &buttonId);

    // The pending step runs after this delay; the guard closes a card still
    // pending after guardDelay.
    static constexpr int actionDelayMs = 50;
    static constexpr int guardDelayMs = 8000;

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void isPresentedChanged();
    void itemKeyChanged();
    void buildChanged();
    void configChanged();
    void turnsChanged();
    void availableChanged();
    void dismissed();

private:
    friend class AlertTurns;
    bool wantsCard() const { return m_isPresented || !m_itemKey.isEmpty(); }
    bool canShow() const { return m_complete && m_available && wantsCard(); }
    // Shows the card, at once or in its turn.
    void request(bool animate);
    void takeTurn();
    void open(bool animate);
    void hide();
    void closeFromCard(const QString &shownKey);
    bool freeze();

    bool m_complete = false;
    bool m_isPresented = false;
    QString m_itemKey;
    QString m_shownKey;
    QJSValue m_build;
    std::function<AppAlertConfig *()> m_builder;
    QPointer<AppAlertConfig> m_config;
    quint64 m_pressGeneration = 0;
    QPointer<AlertTurns> m_turns;
    bool m_available = true;
    bool m_animateInTurn = true;
    QTimer *m_goneFallback = nullptr;
};
