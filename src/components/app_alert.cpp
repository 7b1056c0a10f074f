/*
 * Builds alert cards and decides when each one shows. A presenter calls its build function on
 * opening and shows a frozen copy, so the content stays put while the original changes or is
 * destroyed; the copied buttons forward to the originals as long as those exist. A press runs the
 * button's action and closes the card, with key and generation checks that keep a late timer from
 * closing a newer card. Presenters sharing an AlertTurns stand in one line: hide() starts the
 * fade, cardGone() ends it and releases the turn, and passOn() gives it to the first one able to
 * show.
 */
#include "app_alert.h"

#include "components/action_feedback.h"
#include "platform/symbols.h"

#include <QHash>
#include <QJSEngine>
#include <QTimer>
#include <QUuid>

#include <memory>

namespace {

QString newIdentifier()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QColor srgb(qreal r, qreal g, qreal b)
{
    return QColor::fromRgbF(float(r), float(g), float(b));
}

} // namespace

// AppDialogButton

AppDialogButton::AppDialogButton(QObject *parent)
    : QObject(parent)
    , m_identifier(newIdentifier())
{
}

AppDialogButton::AppDialogButton(const QString &label, Role role, std::function<void()> action, QObject *parent)
    : AppDialogButton(parent)
{
    setLabel(label);
    setRole(role);
    m_action = std::move(action);
}

void AppDialogButton::run()
{
    // A copy forwards to its source so that QML handlers of the source's `triggered` run too. Once
    // the source is destroyed the QPointer is null, and the copy runs the action it took over when
    // it was made.
    if (m_source) {
        m_source->run();
        return;
    }
    if (m_action)
        m_action();
    Q_EMIT triggered();
}

AppDialogButton *AppDialogButton::copy(QObject *parent) const
{
    auto *button = new AppDialogButton(label(), role(), m_action, parent);
    button->m_identifier = m_identifier;
    button->m_source = const_cast<AppDialogButton *>(this);
    return button;
}

// AppAlertConfig

AppAlertConfig::AppAlertConfig(QObject *parent)
    : QObject(parent)
    , m_identifier(newIdentifier())
{
}

AppAlertConfig::AppAlertConfig(const QString &icon, const QColor &iconColor, const QString &title,
                               const QString &message, QObject *parent)
    : AppAlertConfig(parent)
{
    setIcon(icon);
    setIconColor(iconColor);
    setTitle(title);
    setMessage(message);
}

void AppAlertConfig::addButton(AppDialogButton *button)
{
    if (!button)
        return;
    // Only a button without a parent is adopted; one that has a parent is listed here but is still
    // freed by that parent.
    if (!button->parent())
        button->setParent(this);
    m_buttons.append(button);
    Q_EMIT buttonsChanged();
}

AppDialogButton *AppAlertConfig::addButton(const QString &label, AppDialogButton::Role role,
                                           std::function<void()> action)
{
    auto *button = new AppDialogButton(label, role, std::move(action), this);
    addButton(button);
    return button;
}

AppDialogButton *AppAlertConfig::buttonAt(int index) const
{
    // An index out of range gives nullptr.
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

QQmlListProperty<AppDialogButton> AppAlertConfig::buttonList()
{
    return QQmlListProperty<AppDialogButton>(
        this, nullptr,
        [](QQmlListProperty<AppDialogButton> *list, AppDialogButton *button) {
            static_cast<AppAlertConfig *>(list->object)->addButton(button);
        },
        [](QQmlListProperty<AppDialogButton> *list) {
            return static_cast<AppAlertConfig *>(list->object)->m_buttons.size();
        },
        [](QQmlListProperty<AppDialogButton> *list, qsizetype index) {
            return static_cast<AppAlertConfig *>(list->object)->m_buttons.at(index);
        },
        [](QQmlListProperty<AppDialogButton> *list) {
            auto *config = static_cast<AppAlertConfig *>(list->object);
            // Only the list is emptied: the buttons stay alive with their parents.
            config->m_buttons.clear();
            Q_EMIT config->buttonsChanged();
        });
}

AppAlertConfig *AppAlertConfig::frozenCopy(QObject *parent) const
{
    auto *copy = new AppAlertConfig(icon(), iconColor(), title(), message(), parent);
    // The copy keeps the identifiers of the card and its buttons, so they still match those of the
    // original.
    copy->m_identifier = m_identifier;
    copy->setShowBackdrop(showBackdrop());
    for (const AppDialogButton *button : m_buttons)
        copy->addButton(button->copy(copy));
    return copy;
}

AppAlertConfig *AppAlertConfig::makeUnsavedChangesAlert(std::function<bool()> save, std::function<void()> quit,
                                                        QObject *parent)
{
    auto *config = new AppAlertConfig(VZ_SYMBOL("pencil.slash"), srgb(0.95, 0.55, 0.2),
                                      QStringLiteral("Quitter sans enregistrer ?"),
                                      QStringLiteral("Vos modifications seront perdues."), parent);
    // The form closes only when its save went through; a refused save (a missing
    // field, a failed write) leaves it open with its content.
    config->addButton(QStringLiteral("Enregistrer"), AppDialogButton::Default, [save, quit] {
        // A missing save function counts as a successful save. The result only decides whether
        // quit() follows: when save() returns false, press() still closes the card, and the form
        // stays.
        if ((!save || save()) && quit)
            quit();
    });
    config->addButton(QStringLiteral("Annuler"), AppDialogButton::Cancel);
    config->addButton(QStringLiteral("Quitter"), AppDialogButton::Destructive, [quit] {
        if (quit)
            quit();
    });
    return config;
}

AppAlertConfig *AppAlertConfig::makeFeedbackAlert(const ActionFeedback &feedback, QObject *parent)
{
    QString icon;
    QColor color;
    switch (feedback.style) {
    case ActionFeedback::Success:
        icon = VZ_SYMBOL("checkmark.circle.fill");
        color = srgb(0.2, 0.75, 0.55);
        break;
    case ActionFeedback::Error:
        icon = VZ_SYMBOL("xmark.circle.fill");
        color = srgb(0.92, 0.28, 0.28);
        break;
    case ActionFeedback::Info:
        icon = VZ_SYMBOL("info.circle.fill");
        color = srgb(0.3, 0.55, 1.0);
        break;
    }
    auto *config = new AppAlertConfig(icon, color, feedback.title, feedback.message, parent);
    config->addButton(QStringLiteral("OK"), AppDialogButton::Default);
    return config;
}

QString AppAlertConfig::deletionIcon(const QString &target)
{
    // Built once, on the first call. An unknown kind gets the plain "trash" symbol.
    static const QHash<QString, QString> icons = {
        {QStringLiteral("project"), VZ_SYMBOL("folder.badge.minus")},
        {QStringLiteral("client"), VZ_SYMBOL("person.badge.minus")},
        {QStringLiteral("service"), VZ_SYMBOL("sparkles")},
        {QStringLiteral("document"), VZ_SYMBOL("doc.badge.minus")},
        {QStringLiteral("stock"), VZ_SYMBOL("shippingbox.fill")},
        {QStringLiteral("wishlist"), VZ_SYMBOL("cart.badge.minus")},
        {QStringLiteral("accountingPurchase"), VZ_SYMBOL("creditcard.fill")},
        {QStringLiteral("externalTool"), VZ_SYMBOL("wrench.and.screwdriver.fill")},
        {QStringLiteral("recurringPurchase"), VZ_SYMBOL("trash.fill")},
    };
    return icons.value(target, VZ_SYMBOL("trash"));
}

// AlertTurns

AlertTurns::AlertTurns(QObject *parent)
    : QObject(parent)
{
}

int AlertTurns::waiting() const
{
    // Counts the line without its holder: with A, B and C in line and A on screen, the result is
    // 2. Presenters that are unavailable count too, as they keep their place.
    int count = 0;
    for (const QPointer<AppAlertPresenter> &presenter : m_line) {
        if (presenter && presenter != m_holder)
            ++count;
    }
    return count;
}

void AlertTurns::ask(AppAlertPresenter *presenter)
{
    // Asking again keeps the first place in line, so a card whose content changes does not go to
    // the back.
    if (!m_line.contains(presenter)) {
        m_line.append(presenter);
        Q_EMIT changed();
    }
    // Shown before it had a line to stand in.
    if (!m_holder && presenter->isVisible())
        m_holder = presenter;
}

void AlertTurns::leave(AppAlertPresenter *presenter)
{
    m_line.removeAll(presenter);
    if (m_holder == presenter)
        m_holder = nullptr;
    Q_EMIT changed();
    passOn();
}

void AlertTurns::release(AppAlertPresenter *presenter)
{
    // The view and the fallback timer can both report the same fade; the second report finds
    // another holder, or none, and changes nothing.
    if (m_holder != presenter)
        return;
    m_holder = nullptr;
    // A card still wanted keeps its place: it was hidden for being unavailable, or was asked for
    // again during its fade. passOn() can then pick it again.
    if (!presenter->wantsCard())
        m_line.removeAll(presenter);
    Q_EMIT changed();
    passOn();
}

void AlertTurns::passOn()
{
    // Presenters destroyed meanwhile have left null pointers, which the loop below must not
    // follow.
    m_line.removeAll(nullptr);
    if (m_holder)
        return;
    for (const QPointer<AppAlertPresenter> &presenter : std::as_const(m_line)) {
        if (presenter->canShow()) {
            // The turn is assigned before takeTurn() because a card whose build fails calls
            // release(), which ignores anyone but the holder. The loop must end right after that
            // call, since it can change m_line and pass the turn on itself.
            m_holder = presenter;
            Q_EMIT changed();
            presenter->takeTurn();
            return;
        }
    }
}

// AppAlertPresenter

AppAlertPresenter::AppAlertPresenter(QObject *parent)
    : QObject(parent)
{
}

AppAlertPresenter::~AppAlertPresenter()
{
    // Done here because the line's QPointers still match this object; QObject's destructor clears
    // them later, and the turn would not be passed on.
    if (m_turns)
        m_turns->leave(this);
}

void AppAlertPresenter::setIsPresented(bool presented)
{
    if (m_isPresented == presented)
        return;
    m_isPresented = presented;
    Q_EMIT isPresentedChanged();
    // Until componentComplete() the value is only stored: QML sets properties in no guaranteed
    // order, so `build` or `turns` may still be missing.
    if (!m_complete)
        return;
    if (presented)
        request(true);
    else
        hide();
}

void AppAlertPresenter::setItemKey(const QString &key)
{
    if (m_itemKey == key)
        return;
    m_itemKey = key;
    Q_EMIT itemKeyChanged();
    if (!m_complete)
        return;
    // Another item replaces the card's content in place.
    if (!key.isEmpty())
        request(true);
    else
        hide();
}

void AppAlertPresenter::setBuild(const QJSValue &build)
{
    m_build = build;
    Q_EMIT buildChanged();
}

void AppAlertPresenter::setTurns(AlertTurns *turns)
{
    if (m_turns == turns)
        return;
    // Leaving first lets the next card of the old line show instead of waiting for a presenter
    // that has moved away.
    if (m_turns)
        m_turns->leave(this);
    m_turns = turns;
    Q_EMIT turnsChanged();
    if (!m_turns || !wantsCard())
        return;
    m_turns->ask(this);
    // Another card shows already: this one waits for it.
    if (isVisible() && m_turns->holder() != this) {
        setAnimated(false);
        setIsVisible(false);
    }
    // ask() gives a free turn only to a card already visible. For a hidden one this call does it,
    // and it does nothing while another card holds the turn.
    m_turns->passOn();
}

void AppAlertPresenter::setAvailable(bool available)
{
    if (m_available == available)
        return;
    m_available = available;
    Q_EMIT availableChanged();
    if (!m_complete || !wantsCard())
        return;
    if (!available) {
        // Hidden where it stands, not closed: shown again once available.
        if (isVisible())
            hide();
        return;
    }
    // If the card is still fading out it holds the turn, so passOn() does nothing yet; cardGone()
    // then releases it, and the card, still wanted, can show again from its place in line.
    m_animateInTurn = true;
    if (m_turns)
        m_turns->passOn();
    else
        open(true);
}

void AppAlertPresenter::componentComplete()
{
    // Nothing shows before this point, since canShow() and the setters test the flag. An owner
    // that creates the presenter in C++ must therefore call this method itself.
    m_complete = true;
    // Already presented when it appears: shown at once, without animation.
    if (wantsCard())
        request(false);
}

void AppAlertPresenter::request(bool animate)
{
    // Without a line, a request made while unavailable is not queued: setAvailable(true) opens the
    // card later because wantsCard() is still true.
    if (!m_turns) {
        if (m_available)
            open(animate);
        return;
    }
    // In line even while it cannot be seen: it shows in its turn once it can.
    m_turns->ask(this);
    m_animateInTurn = animate;
    // Its turn already: the content is replaced in place (or shown once the
    // card it replaces has faded out).
    if (m_turns->holder() == this) {
        if (isVisible())
            open(animate);
        // A holder that is not visible is still fading out. cardGone() will release its turn and,
        // as the card is wanted again, leave it in line to be reopened with the animation setting
        // stored above.
        return;
    }
    m_turns->passOn();
}

void AppAlertPresenter::takeTurn()
{
    open(m_animateInTurn);
}

void AppAlertPresenter::cardGone()
{
    if (m_goneFallback)
        m_goneFallback->stop();
    // A report that comes when the card is visible again must not give its turn away.
    if (m_turns && !isVisible())
        m_turns->release(this);
}

bool AppAlertPresenter::freeze()
{
    AppAlertConfig *built = nullptr;
    // Frees a parentless configuration from the C++ builder on return. The frozen buttons then
    // lose their source and run their own copy of the action. A configuration with a parent is
    // left to that parent.
    std::unique_ptr<AppAlertConfig> owned;
    if (m_build.isCallable()) {
        QJSValue build = m_build;
        const QJSValue result = build.call();
        if (result.isError())
            qWarning().noquote() << "Alert card:" << result.toString();
        built = qobject_cast<AppAlertConfig *>(result.toQObject());
    } else if (m_builder) {
        built = m_builder();
        if (built && !built->parent())
            owned.reset(built);
    }
    if (!built)
        return false;
    AppAlertConfig *frozen = built->frozenCopy(this);
    // Deleted later, not at once: a button of the old card may still be inside run() when its
    // action opens the next card.
    if (m_config)
        m_config->deleteLater();
    m_config = frozen;
    Q_EMIT configChanged();
    return true;
}

void AppAlertPresenter::open(bool animate)
{
    // Without content there would be a card the user cannot close: none is shown.
    if (!freeze()) {
        qWarning("Alert card: the build function gave no AppAlertConfig");
        hide();
        if (m_isPresented) {
            m_isPresented = false;
            Q_EMIT isPresentedChanged();
        }
        // The item key is not cleared here; this signal tells its owner to do so.
        Q_EMIT dismissed();
        if (m_turns)
            m_turns->release(this);
        return;
    }
    // Remembers which item the content was built for, so closeFromCard() can tell whether the key
    // has changed since the press.
    m_shownKey = m_itemKey;
    // Makes the timers of earlier presses stale. If a button is pressed at generation 3 and the
    // card is then replaced, the generation becomes 4, and the old timer returns before it can
    // close the new content.
    ++m_pressGeneration;
    setLoadingButtonId(QString());
    setAnimated(animate);
    setIsVisible(true);
}

void AppAlertPresenter::hide()
{
    // Read before the setter changes it, as only a card that was on screen has a fade to wait for.
    // A hidden holder is either fading already or failing to open, and its turn is released by
    // cardGone() or open(). The configuration stays, so the content remains during the fade.
    const bool wasVisible = isVisible();
    setAnimated(true);
    setIsVisible(false);
    if (!m_turns)
        return;
    if (!wasVisible) {
        // Never shown: its place in line goes.
        if (!wantsCard() && m_turns->holder() != this)
            m_turns->leave(this);
        return;
    }
    // The next card comes once this one has faded out (cardGone()); without
    // a card on screen to say so, after the fade's time.
    if (!m_goneFallback) {
        m_goneFallback = new QTimer(this);
        m_goneFallback->setSingleShot(true);
        m_goneFallback->setInterval(400);
        connect(m_goneFallback, &QTimer::timeout, this, &AppAlertPresenter::cardGone);
    }
    m_goneFallback->start();
}

// Closes the card only if the item has not changed: with "a" shown and "b" now set, "b" stays. In
// the `isPresented` form both keys are empty and match. If the action has already cleared the flag
// or key, the card is hidden, and `dismissed` is not emitted.
void AppAlertPresenter::closeFromCard(const QString &shownKey)
{
    if (!isVisible())
        return;
    // A button closes the card it belongs to: an item that replaced it meanwhile
    // stays on screen.
    if (m_itemKey != shownKey)
        return;
    hide();
    if (m_isPresented) {
        m_isPresented = false;
        Q_EMIT isPresentedChanged();
    }
    Q_EMIT dismissed();
}

void AppAlertPresenter::press(const QString &buttonId)
{
    // A press is ignored during the fade and while an earlier press is pending, so a double click
    // runs the action once.
    if (!isVisible() || !loadingButtonId().isEmpty() || !m_config)
        return;
    AppDialogButton *button = nullptr;
    for (AppDialogButton *candidate : m_config->buttons()) {
        if (candidate->identifier() == buttonId)
            button = candidate;
    }
    if (!button)
        return;
    const QString shownKey = m_shownKey;
    if (button->role() == AppDialogButton::Cancel) {
        // The copy is taken before closing because handlers of `dismissed` may replace the
        // configuration; the action still runs if the pressed button is gone.
        const std::unique_ptr<AppDialogButton> pending(button->copy(nullptr));
        closeFromCard(shownKey);
        pending->run();
        return;
    }

    setLoadingButtonId(buttonId);
    const quint64 generation = m_pressGeneration;
    // Normally the action timer has cleared the loading identifier after 50 ms, and this one does
    // nothing. It closes the card when an action that runs its own event loop has not returned
    // after 8000 ms; the later close then finds the card hidden and stops.
    QTimer::singleShot(guardDelayMs, this, [this, generation, shownKey] {
        if (generation != m_pressGeneration || loadingButtonId().isEmpty())
            return;
        setLoadingButtonId(QString());
        closeFromCard(shownKey);
    });
    // Shared with the timer so the copy lives until the action has run. The delay goes back
    // through the event loop, which lets the spinner appear first. Destroying the presenter
    // cancels the timer and the action with it.
    const std::shared_ptr<AppDialogButton> pending(button->copy(nullptr));
    QTimer::singleShot(actionDelayMs, this, [this, generation, shownKey, pending] {
        // The action runs even if the card was replaced during the delay, since the press was
        // made; the generation test after it only protects the new card from being closed.
        pending->run();
        if (generation != m_pressGeneration)
            return;
        setLoadingButtonId(QString());
        closeFromCard(shownKey);
    });
}
