/*
 * Checks the alert card from the drawn buttons down to the objects that drive it. Most tests load
 * a small QML host, raise the card by setting a property, then find its parts by object name and
 * click or type as a user would. The host logs the actions and dismissals, so their order can be
 * compared as text. Other tests drive AppAlertPresenter, AppAlertConfig, UnsavedChangesGuard and
 * SystemAlerts directly, without a window. Showing, pressing and closing take time, so a plain
 * check right after a change looks at the immediate state, while a QTRY check waits for the final
 * one.
 */
#include "host_view.h"

#include "components/action_feedback.h"
#include "components/app_alert.h"
#include "components/components_state.h"
#include "components/system_alerts.h"
#include "components/unsaved_changes.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Gives null when no card is visible. The helpers below can pass that on, because findAll()
// returns an empty list for a null root.
QQuickItem *card(QQuickView *view)
{
    return HostView::findVisible(view->rootObject(), QStringLiteral("alertCard"));
}

// The buttons come in depth-first order, which is their order in the layout, so tests can compare
// them with lists of labels by position.
QList<QQuickItem *> buttons(QQuickView *view)
{
    return HostView::findAll(card(view), QStringLiteral("alertButton"));
}

// Returns null when no button has the label. value(0) on an empty list is null and text() turns
// null into an empty string, so a button without a label item is passed over without a crash.
QQuickItem *buttonLabeled(QQuickView *view, const QString &label)
{
    for (QQuickItem *button : buttons(view)) {
        if (HostView::text(HostView::findAll(button, QStringLiteral("alertButtonLabel")).value(0)) == label)
            return button;
    }
    return nullptr;
}

QString titleOf(QQuickView *view)
{
    return HostView::text(HostView::findAll(card(view), QStringLiteral("alertTitle")).value(0));
}

// Being visible is not enough, since isShown() accepts any opacity above 0.01. The parent of the
// card must also have reached full opacity and full scale, so positions and clicks are tested once
// the card has settled.
bool cardShown(QQuickView *view)
{
    return card(view) && HostView::isShown(card(view)) && card(view)->parentItem()->opacity() == 1.0
        && card(view)->parentItem()->scale() == 1.0;
}

// Stricter than the opposite of cardShown(): a card that is fading out is neither shown nor gone.
// Tests use this gap to check what happens during the closing.
bool cardGone(QQuickView *view)
{
    QQuickItem *loader = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("alertCardLoader"));
    return !loader || !loader->isVisible();
}

bool ringShown(QQuickItem *item)
{
    // QML adds a generated suffix to the class name of its types, so only the start of the name
    // can be compared. Only direct children are looked at, which means the ring must sit right
    // under the focused item.
    for (QQuickItem *child : item->childItems()) {
        if (child->isVisible() && QByteArray(child->metaObject()->className()).startsWith("FocusRing"))
            return true;
    }
    return false;
}

// The titles of every card that can be seen, however faintly.
QStringList seenTitles(QQuickView *view)
{
    QStringList titles;
    // Walks over all the cards instead of calling card(), which stops at the first visible one and
    // would hide a second card shown at the same moment.
    for (QQuickItem *card : HostView::findAll(view->rootObject(), QStringLiteral("alertCard"))) {
        if (HostView::isShown(card))
            titles << HostView::text(HostView::findAll(card, QStringLiteral("alertTitle")).value(0));
    }
    return titles;
}

// Waits until exactly `expected` is seen, failing if two cards are ever seen at once meanwhile.
bool seenAlone(QQuickView *view, const QStringList &expected)
{
    QElapsedTimer timer;
    timer.start();
    // The loop polls by hand because QTRY_VERIFY would only wait for the end state, whereas two
    // cards seen together must fail at once. It gives up after five seconds.
    while (timer.elapsed() < 5000) {
        const QStringList seen = seenTitles(view);
        if (seen.size() > 1) {
            qWarning() << "seen at once:" << seen;
            return false;
        }
        // The title alone would match while the card is still coming in. Asking for cardShown()
        // too means a caller can click its button straight away.
        if (seen == expected && cardShown(view))
            return true;
        // Waiting through qWait() keeps the event loop running. Without it, no animation would
        // advance and the list of titles would never change.
        QTest::qWait(5);
    }
    qWarning() << "seen:" << seenTitles(view) << "expected:" << expected;
    return false;
}

// Finds the presenter by its type among the host's descendants, so the QML doesn't have to expose
// it under a name.
AppAlertPresenter *presenterOf(QQuickView *view)
{
    return view->rootObject()->findChild<AppAlertPresenter *>();
}

} // namespace

// Each test that needs a window loads its own host view, so no card, focus or log carries over
// from one test to the next.
class TestAlertCard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    void buttonsAreLaidOutByTheirNumber_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<int>>("roles");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("one, full width") << 1 << QStringList{QStringLiteral("OK")} << QList<int>{AppDialogButton::Default} << false;
        QTest::newRow("two, side by side") << 2 << QStringList{QStringLiteral("Annuler"), QStringLiteral("Supprimer")}
                                           << QList<int>{AppDialogButton::Cancel, AppDialogButton::Destructive} << true;
        // A label that would be cut stacks the pair rather than eliding it.
        QTest::newRow("two, long label stacked")
            << 2 << QStringList{QStringLiteral("Annuler"), QStringLiteral("Choisir un emplacement…")}
            << QList<int>{AppDialogButton::Cancel, AppDialogButton::Destructive} << false;
        QTest::newRow("three, stacked") << 3
                                        << QStringList{QStringLiteral("Premier"), QStringLiteral("Deuxième"), QStringLiteral("Troisième")}
                                        << QList<int>{AppDialogButton::Default, AppDialogButton::Cancel, AppDialogButton::Destructive}
                                        << false;
    }

    void buttonsAreLaidOutByTheirNumber()
    {
        QFETCH(int, count);
        QFETCH(QStringList, labels);
        QFETCH(QList<int>, roles);
        QFETCH(bool, sideBySide);
        // value(1) gives an empty string for the row with one label, where at(1) would be out of
        // range.
        auto view = HostView::load(QStringLiteral("AlertHost.qml"),
                                   {{QStringLiteral("buttonCount"), count}, {QStringLiteral("secondLabel"), labels.value(1)}});
        QVERIFY(view);
        QVERIFY(cardGone(view.get()));
        view->rootObject()->setProperty("flag", true);
        QTRY_VERIFY(cardShown(view.get()));

        const QList<QQuickItem *> shown = buttons(view.get());
        QCOMPARE(shown.size(), count);
        QStringList seen;
        QList<int> seenRoles;
        for (QQuickItem *button : shown) {
            seen << HostView::text(HostView::findAll(button, QStringLiteral("alertButtonLabel")).value(0));
            seenRoles << button->property("role").toInt();
            QCOMPARE(button->height(), 44.0);
            QQuickItem *label = HostView::findAll(button, QStringLiteral("alertButtonLabel")).value(0);
            // A label narrower than its implicit width would be elided. This is the rule that
            // makes the long pair stack: at half the width of the card its text would not fit.
            QVERIFY2(label->width() >= label->property("implicitWidth").toReal(), "label cut");
        }
        QCOMPARE(seen, labels);
        QCOMPARE(seenRoles, roles);

        // The card keeps 28 points of padding and at most 400 points of width.
        QCOMPARE(card(view.get())->width(), 400.0);
        // 28 points on each side leave 400 - 56 = 344 for the buttons.
        const qreal inner = 400 - 56;
        const QPointF first = shown.first()->mapToScene(QPointF());
        if (sideBySide) {
            const QPointF second = shown.at(1)->mapToScene(QPointF());
            QCOMPARE(first.y(), second.y());
            // Two buttons share the inner width with a gap of 10: (344 - 10) / 2 = 167 each, so
            // the second starts 177 points to the right of the first.
            QCOMPARE(shown.first()->width(), (inner - 10) / 2);
            QCOMPARE(second.x() - first.x(), (inner - 10) / 2 + 10);
        } else {
            for (int i = 0; i < count; ++i) {
                QCOMPARE(shown.at(i)->width(), inner);
                QCOMPARE(shown.at(i)->mapToScene(QPointF()).x(), first.x());
                // The step of 54 is the button height of 44 plus the gap of 10. With three
                // buttons, the last one starts 108 points below the first.
                QCOMPARE(shown.at(i)->mapToScene(QPointF()).y(), first.y() + i * 54);
            }
        }
    }

    void cardShowsItsContent()
    {
        auto view = HostView::load(QStringLiteral("AlertHost.qml"));
        QVERIFY(view);
        view->rootObject()->setProperty("flag", true);
        QTRY_VERIFY(cardShown(view.get()));
        QCOMPARE(titleOf(view.get()), QStringLiteral("Supprimer initial"));
        QCOMPARE(HostView::text(HostView::findAll(card(view.get()), QStringLiteral("alertMessage")).value(0)),
                 QStringLiteral("Cette action est définitive."));
        QQuickItem *icon = HostView::findAll(card(view.get()), QStringLiteral("alertIcon")).value(0);
        QCOMPARE(icon->property("symbol").toString(), QStringLiteral("trash"));
        QQuickItem *circle = HostView::findAll(card(view.get()), QStringLiteral("alertIconCircle")).value(0);
        const QColor fill = circle->property("color").value<QColor>();
        QCOMPARE(fill.red(), 0xeb);
        // QColor stores its components as integers, so an alpha of 0.14 may come back slightly off
        // and is compared with a tolerance.
        QVERIFY(qAbs(fill.alphaF() - 0.14) < 0.01);
        QVERIFY(HostView::isShown(view->rootObject()->findChild<QQuickItem *>(QStringLiteral("alertBackdrop"))));
    }

    void cancelClosesAtOnceThenRunsItsAction()
    {
        auto view = HostView::load(QStringLiteral("AlertHost.qml"));
        QVERIFY(view);
        QObject *host = view->rootObject();
        host->setProperty("flag", true);
        QTRY_VERIFY(cardShown(view.get()));
        QQuickItem *cancel = buttonLabeled(view.get(), QStringLiteral("Annuler"));
        UiTest::click(view.get(), cancel);
        // No spinner, no delay: closed and the action already ran, after the close.
        QCOMPARE(presenterOf(view.get())->isVisible(), false);
        // The log shows the order for a cancelling button: the card is dismissed first, then the
        // action runs. The other roles do it the other way round, as the next test shows.
        QCOMPARE(host->property("events").toString(), QStringLiteral("dismissed;cancel(false);"));
        QCOMPARE(host->property("flag").toBool(), false);
        // Checked before the wait for cardGone(), because cancel is a plain pointer into the card
        // and nothing in the test keeps the item alive once the card has left.
        QVERIFY(!HostView::findAll(cancel, QStringLiteral("alertButtonSpinner")).first()->isVisible());
        QTRY_VERIFY(cardGone(view.get()));
    }

    void otherRolesShowTheirSpinnerThenRunAndClose()
    {
        auto view = HostView::load(QStringLiteral("AlertHost.qml"));
        QVERIFY(view);
        QObject *host = view->rootObject();
        host->setProperty("flag", true);
        QTRY_VERIFY(cardShown(view.get()));
        QQuickItem *destroy = buttonLabeled(view.get(), QStringLiteral("Supprimer"));
        QQuickItem *cancel = buttonLabeled(view.get(), QStringLiteral("Annuler"));
        UiTest::click(view.get(), destroy);
        // The spinner replaces the label in the same turn as the click. The label is made
        // transparent, not hidden, which is why its opacity is tested.
        QVERIFY(HostView::findAll(destroy, QStringLiteral("alertButtonSpinner")).first()->isVisible());
        QCOMPARE(HostView::findAll(destroy, QStringLiteral("alertButtonLabel")).first()->opacity(), 0.0);
        // Further clicks land on the card and are ignored while it is pending.
        for (QQuickItem *button : {destroy, cancel})
            UiTest::clickAt(view.get(), button->mapToScene(QPointF(button->width() / 2, button->height() / 2)),
                            card(view.get()));
        // A click on "Annuler" during the wait must not count, or both actions would run for a
        // single card.
        QCOMPARE(host->property("cancelRuns").toInt(), 0);
        QTRY_COMPARE(host->property("destructiveRuns").toInt(), 1);
        // Here the action comes before the dismissal, so the card stays up with its spinner until
        // the action has run.
        QCOMPARE(host->property("events").toString(), QStringLiteral("destroy;dismissed;"));
        QCOMPARE(host->property("flag").toBool(), false);
        QTRY_VERIFY(cardGone(view.get()));
        // Counted again once the card has left: the second click on the same button, made while it
        // was pending, must not have been kept for later.
        QCOMPARE(host->property("destructiveRuns").toInt(), 1);
    }

    // The card holds the keyboard while it shows: the cancelling button
    // takes the focus with its ring, Tab turns among the card's buttons and
    // never reaches the screen under it, Space presses the focused button,
    // and the focus goes back to the field that held it.
    void theKeyboardStaysInTheCard()
    {
        auto view = HostView::load(QStringLiteral("AlertHost.qml"));
        QVERIFY(view);
        QObject *host = view->rootObject();
        QQuickItem *field = HostView::findAll(host->property("alert").value<QQuickItem *>()->parentItem(),
                                              QStringLiteral("underField")).value(0);
        QVERIFY(field);
        UiTest::click(view.get(), field);
        // The field has to hold the focus before the card opens. Otherwise there would be nothing
        // to give back at the end, and the last check would prove nothing.
        QTRY_VERIFY(field->hasActiveFocus());

        host->setProperty("flag", true);
        QTRY_VERIFY(cardShown(view.get()));
        QQuickItem *cancel = buttonLabeled(view.get(), QStringLiteral("Annuler"));
        QQuickItem *destroy = buttonLabeled(view.get(), QStringLiteral("Supprimer"));
        // The focus sits on an item inside the button, since isAncestorOf() is false for the
        // button itself, and the ring must be visible on that same item.
        const auto holds = [&](QQuickItem *button) {
            QQuickItem *focused = view->activeFocusItem();
            return focused && button->isAncestorOf(focused) && ringShown(focused);
        };
        QTRY_VERIFY(holds(cancel));
        // With two buttons, the second Tab wraps from the last back to the first, and Backtab
        // wraps the other way. The steps end on "Supprimer" so that Space then presses it.
        const QList<std::pair<Qt::Key, QQuickItem *>> steps{
            {Qt::Key_Tab, destroy}, {Qt::Key_Tab, cancel}, {Qt::Key_Backtab, destroy}};
        for (const auto &[key, expected] : steps) {
            QTest::keyClick(view.get(), key);
            QVERIFY(holds(expected));
        }
        QTest::keyClick(view.get(), Qt::Key_Space);
        QTRY_COMPARE(host->property("destructiveRuns").toInt(), 1);
        QCOMPARE(host->property("cancelRuns").toInt(), 0);
        QTRY_VERIFY(cardGone(view.get()));
        QTRY_VERIFY(field->hasActiveFocus());

        // One button: it takes the focus and Return presses it.
        host->setProperty("buttonCount", 1);
        host->setProperty("flag", true);
        QTRY_VERIFY(cardShown(view.get()));
        QTRY_VERIFY(holds(buttonLabeled(view.get(), QStringLiteral("OK"))));
        QTest::keyClick(view.get(), Qt::Key_Return);
        QTRY_VERIFY(cardGone(view.get()));
        QCOMPARE(host->property("flag").toBool(), false);
        QTRY_VERIFY(field->hasActiveFocus());
    }

    void otherButtonsFadeWhileOneIsPending()
    {
        auto view = HostView::load(QStringLiteral("AlertHost.qml"));
        QVERIFY(view);
        AppAlertPresenter *presenter = presenterOf(view.get());
        view->rootObject()->setProperty("flag", true);
        QTRY_VERIFY(cardShown(view.get()));
        QQuickItem *destroy = buttonLabeled(view.get(), QStringLiteral("Supprimer"));
        QQuickItem *cancel = buttonLabeled(view.get(), QStringLiteral("Annuler"));
        // Hold the pending state by calling press() directly and checking before the step runs.
        presenter->press(destroy->property("button").value<AppDialogButton *>()->identifier());
        // The pending button is known by its identifier as soon as press() returns, before its
        // action has run.
        QCOMPARE(presenter->loadingButtonId(), destroy->property("button").value<AppDialogButton *>()->identifier());
        // The timeout is the delay before the action, since the fade only matters during that
        // time. Any value under 1 is enough, because the opacity is animated and its exact value
        // depends on the moment of the reading.
        QTRY_COMPARE_WITH_TIMEOUT(cancel->opacity() < 1, true, AppAlertPresenter::actionDelayMs);
        // The pressed button keeps its full opacity, so it stands out from those that can no
        // longer be used.
        QCOMPARE(destroy->opacity(), 1.0);
    }

    void contentIsFrozenWhileShown()
    {
        auto view = HostView::load(QStringLiteral("AlertHost.qml"));
        QVERIFY(view);
        QObject *host = view->rootObject();
        host->setProperty("flag", true);
        QTRY_VERIFY(cardShown(view.get()));
        // The title of the host includes the status, so a card bound to it live would change under
        // the user's eyes. The card must keep the text it was opened with.
        host->setProperty("status", QStringLiteral("changed"));
        QCOMPARE(titleOf(view.get()), QStringLiteral("Supprimer initial"));

        // Closed from outside: it leaves with its last content, then is rebuilt.
        host->setProperty("flag", false);
        // Right after the flag falls the card is still fading out, and it must not switch to the
        // new status on its way. Only the next opening builds the content again, with "changed".
        QVERIFY(!cardGone(view.get()));
        QCOMPARE(titleOf(view.get()), QStringLiteral("Supprimer initial"));
        QTRY_VERIFY(cardGone(view.get()));
        host->setProperty("flag", true);
        QTRY_VERIFY(cardShown(view.get()));
        QCOMPARE(titleOf(view.get()), QStringLiteral("Supprimer changed"));
    }

    // The card takes every click of its window from its first frame to its
    // last, with or without a backdrop: nothing under it is reached, even
    // while it fades out.
    void theCardTakesEveryClickWhileItShows_data()
    {
        QTest::addColumn<bool>("backdrop");
        QTest::newRow("with backdrop") << true;
        QTest::newRow("without backdrop") << false;
    }
    void theCardTakesEveryClickWhileItShows()
    {
        QFETCH(bool, backdrop);
        auto view = HostView::load(QStringLiteral("AlertHost.qml"), {{QStringLiteral("backdrop"), backdrop}});
        QVERIFY(view);
        QObject *host = view->rootObject();
        auto *alert = host->property("alert").value<QQuickItem *>();
        host->setProperty("flag", true);
        QTRY_VERIFY(cardShown(view.get()));
        // Near two opposite corners and at the centre of the 800 by 600 window: two points outside
        // the card and one on it.
        const QList<QPoint> points{QPoint(20, 20), QPoint(400, 300), QPoint(780, 580)};
        for (const QPoint &point : points) {
            // Looking up which item would take the press says more than the click count alone: the
            // taker must be inside the alert, even where no backdrop is drawn.
            QQuickItem *taker = UiTest::pressTakerAt(view.get(), point);
            QVERIFY2(taker && alert->isAncestorOf(taker), qPrintable(QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y())));
            QTest::mouseClick(view.get(), Qt::LeftButton, {}, point);
        }
        QCOMPARE(host->property("underClicks").toInt(), 0);
        // Clicks outside the card don't close it either. Only a button or the owner of the flag
        // does.
        QVERIFY(cardShown(view.get()));

        host->setProperty("flag", false);
        // Confirms that the fade is still running, without which the click that follows would not
        // test what it is meant to.
        QVERIFY(!cardGone(view.get()));
        QQuickItem *taker = UiTest::pressTakerAt(view.get(), QPointF(20, 20));
        QVERIFY(taker && alert->isAncestorOf(taker));
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(host->property("underClicks").toInt(), 0);
        QTRY_VERIFY(cardGone(view.get()));
        // The same screen does receive a click once the card has gone. Without this, the zeros
        // above could come from a counter that never moves.
        UiTest::click(view.get(), HostView::findAll(host->property("alert").value<QQuickItem *>()->parentItem(),
                                                    QStringLiteral("under")).value(0));
        QCOMPARE(host->property("underClicks").toInt(), 1);
    }

    // The cards of one layer come one at a time, whole, in the order they
    // were asked for: the one waiting takes no click and comes once the card
    // on screen has gone.
    void cardsOfALayerComeOneAtATime()
    {
        auto view = HostView::load(QStringLiteral("TurnsHost.qml"));
        QVERIFY(view);
        QObject *host = view->rootObject();
        host->setProperty("first", true);
        // Both are asked for before the event loop runs, so the order of the requests is all that
        // decides which card comes first.
        host->setProperty("second", true);
        QVERIFY(seenAlone(view.get(), {"Première"}));
        // Gives the second card time to appear wrongly. If it needed no turn, it would be on
        // screen well within this wait.
        QTest::qWait(300);
        QCOMPARE(seenTitles(view.get()), QStringList{"Première"});
        QVERIFY(UiTest::click(view.get(), buttonLabeled(view.get(), QStringLiteral("OK"))));
        // Watches the handover from one card to the next, which is where two cards could overlap
        // during their fades.
        QVERIFY(seenAlone(view.get(), {"Deuxième"}));
        QCOMPARE(host->property("events").toString(), QStringLiteral("first;"));
        QVERIFY(UiTest::click(view.get(), buttonLabeled(view.get(), QStringLiteral("OK"))));
        QTRY_VERIFY(seenTitles(view.get()).isEmpty());
        QTRY_VERIFY(cardGone(view.get()));
        QCOMPARE(host->property("events").toString(), QStringLiteral("first;second;"));
        QCOMPARE(host->property("underClicks").toInt(), 0);
    }

    // A card whose place is not on screen (a locked session) waits, unseen
    // and taking no click, and shows again on top once it is; a card asked
    // for meanwhile comes first, then it.
    void aCardThatCannotBeSeenWaits()
    {
        auto view = HostView::load(QStringLiteral("TurnsHost.qml"), {{QStringLiteral("locked"), true}});
        QVERIFY(view);
        QObject *host = view->rootObject();
        host->setProperty("item", QStringLiteral("A"));
        QTest::qWait(300);
        QVERIFY(seenTitles(view.get()).isEmpty());
        // The waiting card must not block the screen: the click passes through to what lies under
        // it and is counted.
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(400, 300));
        QCOMPARE(host->property("underClicks").toInt(), 1);
        host->setProperty("locked", false);
        QVERIFY(seenAlone(view.get(), {"Élément A"}));

        // Locked while it shows: it goes without being dismissed.
        host->setProperty("locked", true);
        QTRY_VERIFY(seenTitles(view.get()).isEmpty());
        // Nothing is logged, so the request is still standing. Hiding the card because of the lock
        // must not look like an answer from the user.
        QCOMPARE(host->property("events").toString(), QString());
        // This card can show while the session is locked, so it takes the turn that the hidden one
        // has left.
        host->setProperty("first", true);
        QVERIFY(seenAlone(view.get(), {"Première"}));
        host->setProperty("locked", false);
        QTest::qWait(300);
        // Unlocking makes the first card eligible again, but it doesn't push out the one on
        // screen. It waits until that one is answered.
        QCOMPARE(seenTitles(view.get()), QStringList{"Première"});
        QVERIFY(UiTest::click(view.get(), buttonLabeled(view.get(), QStringLiteral("OK"))));
        QVERIFY(seenAlone(view.get(), {"Élément A"}));
        QCOMPARE(host->property("events").toString(), QStringLiteral("first;"));
        QVERIFY(UiTest::click(view.get(), buttonLabeled(view.get(), QStringLiteral("OK"))));
        QTRY_VERIFY(seenTitles(view.get()).isEmpty());
        QCOMPARE(host->property("events").toString(), QStringLiteral("first;item;"));
    }

    void alreadyPresentedAppearsWithoutAnimation()
    {
        auto view = HostView::load(QStringLiteral("AlertHost.qml"), {{QStringLiteral("flag"), true}});
        QVERIFY(view);
        // A plain check, not a QTRY: with the flag already set at loading, the card must be at
        // full opacity and scale at once, with no entrance to wait for.
        QVERIFY(cardShown(view.get()));
        QCOMPARE(presenterOf(view.get())->animated(), false);
    }

    void feedbackCardFollowsTheFeedbackItem()
    {
        // Declared before the view, so it is destroyed after it and the QML never holds a state
        // that is gone.
        ComponentsState state(nullptr);
        auto view = HostView::load(QStringLiteral("FeedbackHost.qml"),
                                   {{QStringLiteral("state"), QVariant::fromValue<QObject *>(&state)}});
        QVERIFY(view);
        QVERIFY(cardGone(view.get()));

        state.setAppFeedback(ActionFeedback::make(QStringLiteral("Activité enregistrée"), QString(), ActionFeedback::Success));
        QTRY_VERIFY(cardShown(view.get()));
        QCOMPARE(titleOf(view.get()), QStringLiteral("Activité enregistrée"));
        QQuickItem *icon = HostView::findAll(card(view.get()), QStringLiteral("alertIcon")).value(0);
        QCOMPARE(icon->property("symbol").toString(), QStringLiteral("checkmark.circle.fill"));
        QCOMPARE(buttons(view.get()).size(), 1);

        // A second message replaces the first in place.
        state.showSaveFailedFeedback(QStringLiteral("Disque plein"));
        // Checked without waiting, because the card must not leave and come back between two
        // messages. Only its content changes.
        QVERIFY(cardShown(view.get()));
        QCOMPARE(titleOf(view.get()), QStringLiteral("Enregistrement impossible"));
        QCOMPARE(HostView::text(HostView::findAll(card(view.get()), QStringLiteral("alertMessage")).value(0)),
                 QStringLiteral("Disque plein Rien n’a été enregistré."));
        QCOMPARE(HostView::findAll(card(view.get()), QStringLiteral("alertIcon")).value(0)->property("symbol").toString(),
                 QStringLiteral("xmark.circle.fill"));

        // It stays until "OK" is pressed, which clears the message.
        QTest::qWait(100);
        QVERIFY(cardShown(view.get()));
        UiTest::click(view.get(), buttonLabeled(view.get(), QStringLiteral("OK")));
        QTRY_VERIFY(!state.appFeedback().isPresent());
        QTRY_VERIFY(cardGone(view.get()));

        // Clearing the message from outside closes the card.
        state.setAppFeedback(ActionFeedback::make(QStringLiteral("Info"), QString(), ActionFeedback::Info));
        QTRY_VERIFY(cardShown(view.get()));
        // The owner can take the message back without any button being pressed, and the card has
        // to follow.
        state.clearAppFeedback();
        QTRY_VERIFY(cardGone(view.get()));
    }

    void feedbackCardsByStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QColor>("color");
        // QColor compares its stored integers exactly and keeps more than 8 bits per component.
        // The expected colours are therefore built from fractions: 0.75 is not stored the same as
        // the nearest 8-bit value, 191.
        QTest::newRow("success") << int(ActionFeedback::Success) << "checkmark.circle.fill" << QColor::fromRgbF(0.2f, 0.75f, 0.55f);
        QTest::newRow("error") << int(ActionFeedback::Error) << "xmark.circle.fill" << QColor::fromRgbF(0.92f, 0.28f, 0.28f);
        QTest::newRow("info") << int(ActionFeedback::Info) << "info.circle.fill" << QColor::fromRgbF(0.3f, 0.55f, 1.0f);
    }

    void feedbackCardsByStyle()
    {
        QFETCH(int, style);
        QFETCH(QString, icon);
        QFETCH(QColor, color);
        const ActionFeedback feedback = ActionFeedback::make(QStringLiteral("T"), QStringLiteral("M"), ActionFeedback::Style(style));
        // The config is created without a parent here, so the test owns it and frees it through
        // the unique_ptr.
        std::unique_ptr<AppAlertConfig> config(AppAlertConfig::makeFeedbackAlert(feedback));
        QCOMPARE(config->icon(), icon);
        QCOMPARE(config->iconColor(), color);
        QCOMPARE(config->title(), QStringLiteral("T"));
        QCOMPARE(config->message(), QStringLiteral("M"));
        QVERIFY(config->showBackdrop());
        QCOMPARE(config->buttons().size(), 1);
        QCOMPARE(config->buttons().first()->label(), QStringLiteral("OK"));
        QCOMPARE(config->buttons().first()->role(), AppDialogButton::Default);
    }

    void aButtonClosesOnlyTheItemItWasPressedFor()
    {
        // An action that puts up another message: the new one stays on screen.
        AppAlertPresenter presenter;
        QSignalSpy dismissed(&presenter, &AppAlertPresenter::dismissed);
        // The builder runs for each item and titles the card with the current key, so the title
        // tells which item the content was built for. The button's action changes the key while
        // its own press is still being handled.
        presenter.setBuilder([&presenter] {
            auto *config = new AppAlertConfig;
            config->setTitle(presenter.itemKey());
            config->addButton(QStringLiteral("Suivant"), AppDialogButton::Default,
                              [&presenter] { presenter.setItemKey(QStringLiteral("B")); });
            return config;
        });
        presenter.setItemKey(QStringLiteral("A"));
        // No QML engine creates this presenter, so the end of its setup is signalled by hand. The
        // key was set before, and the card is up as soon as this call returns.
        presenter.componentComplete();
        QVERIFY(presenter.isVisible());
        QCOMPARE(presenter.config()->title(), QStringLiteral("A"));
        presenter.press(presenter.config()->buttons().first()->identifier());
        QTRY_COMPARE(presenter.itemKey(), QStringLiteral("B"));
        // Twice the delay leaves time for a late close. The press was made for "A", so closing
        // after its action would wrongly take "B" off the screen.
        QTest::qWait(2 * AppAlertPresenter::actionDelayMs);
        QVERIFY(presenter.isVisible());
        QCOMPARE(presenter.config()->title(), QStringLiteral("B"));
        // The new card must not inherit the pending state of the old one, or its button would stay
        // blocked behind a spinner.
        QCOMPARE(presenter.loadingButtonId(), QString());
        QCOMPARE(dismissed.count(), 0);
    }

    void noContentShowsNoCard()
    {
        AppAlertPresenter presenter;
        QSignalSpy dismissed(&presenter, &AppAlertPresenter::dismissed);
        presenter.setBuilder([] { return nullptr; });
        presenter.componentComplete();
        // Has to come before the call that logs the warning. It also makes the test fail if the
        // warning never appears.
        QTest::ignoreMessage(QtWarningMsg, "Alert card: the build function gave no AppAlertConfig");
        presenter.setIsPresented(true);
        QVERIFY(!presenter.isVisible());
        // The presenter takes its own flag back and signals one dismissal, so the owner isn't left
        // believing that a card is on screen.
        QVERIFY(!presenter.isPresented());
        QCOMPARE(dismissed.count(), 1);
    }

    void unsavedChangesCard_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("saveSucceeds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("save that passes, then close") << "Enregistrer" << true << "save;close;";
        // A failed save must not be followed by the close, or the changes would be lost although
        // the user chose to keep them.
        QTest::newRow("save that fails keeps the form") << "Enregistrer" << false << "save;";
        QTest::newRow("stay") << "Annuler" << true << "";
        QTest::newRow("quit without saving") << "Quitter" << true << "close;";
    }

    void unsavedChangesCard()
    {
        QFETCH(QString, press);
        QFETCH(bool, saveSucceeds);
        QFETCH(QString, expected);
        // Declared before the view, which receives a pointer to it, so it outlives the QML that
        // uses it.
        UnsavedChangesGuard guard;
        auto view = HostView::load(QStringLiteral("UnsavedHost.qml"),
                                   {{QStringLiteral("guard"), QVariant::fromValue<QObject *>(&guard)}});
        QVERIFY(view);
        QString log;
        const auto close = [&log] { log += QStringLiteral("close;"); };
        const auto save = [&log, saveSucceeds] {
            log += QStringLiteral("save;");
            return saveSucceeds;
        };

        // A clean form closes at once, without card.
        guard.setSettingsDirty(false);
        guard.requestSheetClose(close, save);
        // With nothing to lose, the guard calls close during the request itself and never calls
        // save.
        QCOMPARE(log, QStringLiteral("close;"));
        QVERIFY(!guard.showUnsavedChangesAlert());
        log.clear();

        guard.setSettingsDirty(true);
        guard.requestSheetClose(close, save);
        // Once the form is dirty, the two functions are kept until the user answers. Neither may
        // run on the request alone.
        QVERIFY(log.isEmpty());
        QTRY_VERIFY(cardShown(view.get()));
        QCOMPARE(titleOf(view.get()), QStringLiteral("Quitter sans enregistrer ?"));
        QCOMPARE(HostView::text(HostView::findAll(card(view.get()), QStringLiteral("alertMessage")).value(0)),
                 QStringLiteral("Vos modifications seront perdues."));
        QCOMPARE(HostView::findAll(card(view.get()), QStringLiteral("alertIcon")).value(0)->property("symbol").toString(),
                 QStringLiteral("pencil.slash"));
        QStringList labels;
        for (QQuickItem *button : buttons(view.get()))
            labels << HostView::text(HostView::findAll(button, QStringLiteral("alertButtonLabel")).value(0));
        QCOMPARE(labels, (QStringList{QStringLiteral("Enregistrer"), QStringLiteral("Annuler"), QStringLiteral("Quitter")}));

        UiTest::click(view.get(), buttonLabeled(view.get(), press));
        QTRY_VERIFY(!guard.showUnsavedChangesAlert());
        QTRY_VERIFY(cardGone(view.get()));
        // Compared only after the card has gone, since the buttons other than the cancelling one
        // run their action after a delay.
        QCOMPARE(log, expected);
    }

    void guardedCloseFromQml()
    {
        UnsavedChangesGuard guard;
        QJSEngine engine;
        engine.globalObject().setProperty(QStringLiteral("guard"), engine.newQObject(&guard));
        // An engine takes ownership of a QObject without a parent that is wrapped for scripts. The
        // guard lives on the stack, so the garbage collector must be kept from deleting it.
        QQmlEngine::setObjectOwnership(&guard, QQmlEngine::CppOwnership);
        engine.evaluate(QStringLiteral("var log = '';"
                                       "guard.closeSettingsSheetGuarded(function () { log += 'close;' },"
                                       "                                function () { log += 'save;'; return false })"));
        QCOMPARE(engine.evaluate(QStringLiteral("log")).toString(), QStringLiteral("close;"));
        guard.setSettingsDirty(true);
        engine.evaluate(QStringLiteral("log = '';"
                                       "guard.closeSettingsSheetGuarded(function () { log += 'close;' },"
                                       "                                function () { log += 'save;'; return false })"));
        QVERIFY(guard.showUnsavedChangesAlert());
        guard.saveAndClose();
        // The script's save returned false, so its close is not called: the result of a JavaScript
        // function counts just like that of a C++ one.
        QCOMPARE(engine.evaluate(QStringLiteral("log")).toString(), QStringLiteral("save;"));
        // A save function that returns nothing counts as done.
        engine.evaluate(QStringLiteral("log = '';"
                                       "guard.closeSettingsSheetGuarded(function () { log += 'close;' },"
                                       "                                function () { log += 'save;' })"));
        // The form is still dirty after the failed save, so the third request had to ask again,
        // and this answers it. The save returns undefined, which is not taken for a failure.
        guard.saveAndClose();
        QCOMPARE(engine.evaluate(QStringLiteral("log")).toString(), QStringLiteral("save;close;"));
    }

    void requiredFieldUsesTheModalAlert()
    {
        QStringList calls;
        // Replaces the modal alert with a recorder, so the test gets the texts and the style
        // without a dialog waiting for an answer.
        SystemAlerts::setPresenter([&calls](const QString &message, const QString &informative, SystemAlerts::Style style) {
            calls << message << informative << QString::number(int(style));
        });
        SystemAlerts::showRequiredFieldAlert(QStringLiteral("Le titre de l'activité est obligatoire."));
        // The recorder is removed before the comparison, because a failing QCOMPARE leaves the
        // function at once. The presenter would otherwise keep a reference to a list that no
        // longer exists.
        SystemAlerts::setPresenter({});
        QCOMPARE(calls, (QStringList{QStringLiteral("Champ obligatoire"),
                                     QStringLiteral("Le titre de l'activité est obligatoire."),
                                     QString::number(int(SystemAlerts::Style::Warning))}));
    }

    void deletionIcons_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("icon");
        QTest::newRow("project") << "project" << "folder.badge.minus";
        QTest::newRow("client") << "client" << "person.badge.minus";
        QTest::newRow("service") << "service" << "sparkles";
        QTest::newRow("document") << "document" << "doc.badge.minus";
        QTest::newRow("stock") << "stock" << "shippingbox.fill";
        QTest::newRow("wishlist") << "wishlist" << "cart.badge.minus";
        QTest::newRow("purchase") << "accountingPurchase" << "creditcard.fill";
        QTest::newRow("tool") << "externalTool" << "wrench.and.screwdriver.fill";
    }

    void deletionIcons()
    {
        QFETCH(QString, target);
        QFETCH(QString, icon);
        // The icon is looked up from the kind of thing to delete, given as text, so no presenter
        // or window is needed. A kind that is renamed must be renamed in this table too.
        QCOMPARE(AppAlertConfig::deletionIcon(target), icon);
    }
};

QTEST_MAIN(TestAlertCard)
#include "tst_alert_card.moc"
