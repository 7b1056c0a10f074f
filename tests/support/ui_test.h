#pragma once

// Loading a QML file of the VelbraZevi module offscreen for a screen test.
// Include in exactly one file of a UI test executable (it imports the module).

#include "components/engine_setup.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QMetaProperty>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QPointer>
#include <QQuickView>
#include <QRegularExpression>
#include <QtQuickTest/quicktest.h>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QtMath>
#include "velbra_qml_plugins.h"

#include <algorithm>
#include <memory>

namespace UiTest {

// Loads "qrc:/VelbraZevi/<path>" (for example "components/qml/GlassButton.qml"),
// or a test's own QML file given by its absolute path, into a shown view; the
// root object gets the initial properties given.
// What Qt says when a screen is broken, whatever the test looks at:
// - a layout or a positioner keeps laying itself out: its size feeds itself
//   (a width bound to its implicit width while its children take theirs from
//   it, or a width taken from a scroll bar that the width shows or hides), and
//   the window may do so for ever;
// - a delegate could not be made, or was torn down half made: its model or
//   its context went while it was being made over several frames, and what
//   it should have shown is missing or left behind;
// - an item was stacked before one that is not its sibling: it was put into
//   a container that had not yet made its content item (a menu filled before
//   it was ready), and it stands where the container did not put it.
inline QRegularExpression brokenScreenWarning()
{
    return QRegularExpression(QStringLiteral("polish\\(\\) inside updatePolish\\(\\)|QQuickItem::polish\\(\\) loop|"
                                             "polish loop detected|Cannot create delegate|"
                                             "destroyed during incubation|DelegateModel::cancel|Cannot stack"),
                              QRegularExpression::CaseInsensitiveOption);
}

// Fails the running test function, and its data row, as soon as Qt says so
// (see brokenScreenWarning). Every window made by load() calls it; CTest also
// fails any test whose output holds such a warning (tests/CMakeLists.txt).
inline void failOnBrokenScreens()
{
    if (QTest::currentTestFunction())
        QTest::failOnWarning(brokenScreenWarning());
}

inline std::unique_ptr<QQuickView> load(const QString &path, const QVariantMap &initialProperties = {},
                                        const QSize &size = QSize(800, 600))
{
    failOnBrokenScreens();
    auto view = std::make_unique<QQuickView>();
    VelbraUi::setupEngine(*view->engine());
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setInitialProperties(initialProperties);
    view->resize(size);
    view->setSource(QDir::isAbsolutePath(path) ? QUrl::fromLocalFile(path) : QUrl(QStringLiteral("qrc:/VelbraZevi/") + path));
    if (view->status() != QQuickView::Ready) {
        for (const QQmlError &error : view->errors())
            qWarning().noquote() << error.toString();
        return nullptr;
    }
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    return view;
}

template<typename T = QQuickItem>
T *find(QQuickView *view, const QString &objectName)
{
    if (view->rootObject() && view->rootObject()->objectName() == objectName)
        return qobject_cast<T *>(view->rootObject());
    return view->rootObject() ? view->rootObject()->findChild<T *>(objectName) : nullptr;
}

// Every item below an item, depth first (popups included once they are open).
inline QList<QQuickItem *> allItems(QQuickItem *root)
{
    QList<QQuickItem *> all;
    for (QQuickItem *child : root->childItems()) {
        all << child;
        all << allItems(child);
    }
    return all;
}

// What is making a page or a tab: the loader making the next one of a
// SwapLoader (named "next…") while it loads, and what holds a page waiting
// its turn (`hasPendingPage`). Each comes with the property that says when
// it is done.
inline QList<std::pair<QQuickItem *, const char *>> pagesBeingMade(QQuickWindow *window)
{
    constexpr int loading = 2; // Loader.Loading
    QList<std::pair<QQuickItem *, const char *>> making;
    for (QQuickItem *item : allItems(window->contentItem())) {
        if (item->objectName().startsWith(QLatin1String("next")) && item->inherits("QQuickLoader")
            && item->property("status").toInt() == loading)
            making.append({item, "status"});
        else if (item->property("hasPendingPage").toBool())
            making.append({item, "hasPendingPage"});
    }
    return making;
}

// Whether no page or tab is being made.
inline bool pagesSettled(QQuickWindow *window)
{
    return pagesBeingMade(window).isEmpty();
}

// Waits until no page or tab is being made, at most `timeout` ms. The event
// loop runs meanwhile instead of sleeping between looks, as the program's
// does, so the pages are made at the pace they are in use; the window is
// looked at again when what was making one says it changed (or goes away),
// and now and then for a page that a page being made holds in its turn.
inline bool waitForPagesMade(QQuickWindow *window, int timeout)
{
    const QDeadlineTimer deadline(timeout);
    for (;;) {
        const QList<std::pair<QQuickItem *, const char *>> making = pagesBeingMade(window);
        if (making.isEmpty())
            return true;
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        const QMetaMethod quit = loop.metaObject()->method(loop.metaObject()->indexOfSlot("quit()"));
        for (const auto &[item, done] : making) {
            const QMetaProperty property = item->metaObject()->property(item->metaObject()->indexOfProperty(done));
            if (property.hasNotifySignal())
                QObject::connect(item, property.notifySignal(), &loop, quit);
            QObject::connect(item, &QObject::destroyed, &loop, &QEventLoop::quit);
        }
        QTimer::singleShot(int(std::min<qint64>(deadline.remainingTime(), 250)), &loop, &QEventLoop::quit);
        loop.exec();
        // What was deleted later goes now, as between the looks of QTest::qWaitFor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Waits until the window's engine makes nothing over frames any more (pages,
// parts, the rows of lists and the chips in them), at most `timeout` ms: what
// a user waits for before leaving a page whole. A window closed before
// tears down what was still being made (« destroyed during incubation »).
inline bool waitForIncubation(QQuickView *view, int timeout = 5000)
{
    QQmlIncubationController *controller = view->engine()->incubationController();
    return !controller || QTest::qWaitFor([controller] { return controller->incubatingObjectCount() == 0; }, timeout);
}

namespace detail {

inline QString describe(const QQuickItem *item)
{
    if (!item)
        return QStringLiteral("nothing");
    QString text = QString::fromLatin1(item->metaObject()->className());
    if (!item->objectName().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(item->objectName());
    // The nearest named ancestor tells where an unnamed item stands.
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (!up->objectName().isEmpty()) {
            text += QStringLiteral(" in \"%1\"").arg(up->objectName());
            break;
        }
    }
    return text;
}

// Where an item and its ancestors up to the window stand, for a failure
// that says what covered what.
inline QString placeOf(const QQuickItem *item, int depth = 4)
{
    QStringList places;
    for (const QQuickItem *up = item; up && places.size() < depth; up = up->parentItem()) {
        const QRectF r = up->mapRectToScene(QRectF(0, 0, up->width(), up->height()));
        places << QStringLiteral("%1 %2,%3 %4x%5%6")
                      .arg(QString::fromLatin1(up->metaObject()->className()).section(QLatin1Char('_'), 0, 0))
                      .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                      .arg(up->isVisible() ? QString() : QStringLiteral(" hidden"));
    }
    return places.join(QStringLiteral(" < "));
}

inline bool isPopupItem(const QQuickItem *item)
{
    return item->inherits("QQuickPopupItem") || (item->parent() && item->parent()->inherits("QQuickPopup"));
}

inline bool isPressHandler(const QObject *object)
{
    return object->inherits("QQuickPointerHandler") && !object->inherits("QQuickHoverHandler")
        && !object->inherits("QQuickWheelHandler") && !object->inherits("QQuickPinchHandler");
}

// An item takes a left press when it holds an enabled pointer handler that
// takes it, or accepts the button and handles it itself. A pointer handler
// makes its item accept every button, and a text accepts it for its links:
// such items let the press through unless something of theirs takes it.
inline bool takesPress(const QQuickItem *item)
{
    bool hasHandler = false;
    for (const QObject *child : item->children()) {
        if (!child->inherits("QQuickPointerHandler"))
            continue;
        hasHandler = true;
        if (!isPressHandler(child) || !child->property("enabled").toBool())
            continue;
        const QVariant buttons = child->property("acceptedButtons");
        if (!buttons.isValid() || (buttons.value<Qt::MouseButtons>() & Qt::LeftButton))
            return true;
    }
    if (!(item->acceptedMouseButtons() & Qt::LeftButton) || item->inherits("QQuickText"))
        return false;
    // A mouse area's own `enabled` turns its handling off, not the item.
    if (item->inherits("QQuickMouseArea") && !item->property("enabled").toBool())
        return false;
    if (hasHandler) {
        for (const char *handlesItself : {"QQuickMouseArea", "QQuickControl", "QQuickTextInput", "QQuickTextEdit",
                                          "QQuickFlickable", "QQuickMultiPointTouchArea", "QQuickPinchArea"}) {
            if (item->inherits(handlesItself))
                return true;
        }
        return false;
    }
    return true;
}

// The overlay takes what its popups do not: everything while a modal popup
// shows (its dimming covers the window), and a press inside any popup's frame.
inline bool overlayBlocks(const QQuickItem *overlay, const QPointF &scenePos)
{
    for (const QQuickItem *child : overlay->childItems()) {
        if (!child->isVisible() || !isPopupItem(child))
            continue;
        if (child->contains(child->mapFromScene(scenePos)))
            return true;
        if (child->parent() && child->parent()->property("modal").toBool())
            return true;
    }
    return false;
}

// The item a press at `scenePos` reaches below `item`, as the window delivers
// it: children in paint order (stable by z, topmost first), hidden and
// disabled items skipped, clipping respected. Opacity does not matter: an
// item faded to nothing still takes presses.
inline QQuickItem *pressTakerBelow(QQuickItem *item, const QPointF &scenePos)
{
    if (!item->isVisible() || !item->isEnabled())
        return nullptr;
    const bool inside = item->contains(item->mapFromScene(scenePos));
    if (item->clip() && !inside)
        return nullptr;
    // A stack view swallows presses over its pages while a page comes in or goes.
    if (inside && item->inherits("QQuickStackView") && item->property("busy").toBool())
        return item;
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (QQuickItem *hit = pressTakerBelow(*it, scenePos))
            return hit;
    }
    if (item->inherits("QQuickOverlay"))
        return overlayBlocks(item, scenePos) ? item : nullptr;
    return inside && takesPress(item) ? item : nullptr;
}

inline QString blockingPopupName(const QQuickItem *overlay)
{
    for (const QQuickItem *child : overlay->childItems()) {
        if (child->isVisible() && isPopupItem(child) && child->parent())
            return QStringLiteral(" (popup %1 \"%2\"%3)")
                .arg(QString::fromLatin1(child->parent()->metaObject()->className()), child->parent()->objectName(),
                     child->parent()->property("modal").toBool() ? QStringLiteral(", modal") : QString());
    }
    return {};
}

} // namespace detail

// The item that takes a left press at a point of the window, in the window's
// real stacking order (the overlay with its popups and modal blocking
// included); nullptr when nothing does.
inline QQuickItem *pressTakerAt(QQuickWindow *window, const QPointF &scenePos)
{
    return detail::pressTakerBelow(window->contentItem(), scenePos);
}

namespace detail {

// Whether a press at the point reaches `expected` (see clickAt); `hit` is
// what takes it.
inline bool reaches(QQuickWindow *window, const QPointF &scenePos, QQuickItem *expected, QQuickItem **hit)
{
    *hit = pressTakerAt(window, scenePos);
    if (*hit && (*hit == expected || expected->isAncestorOf(*hit)))
        return true;
    // What holds `expected` takes the press for it only where `expected` lies:
    // a point beside it (a header moved on by a section opening above) is not
    // a click on it.
    const QPointF local = expected->mapFromScene(scenePos);
    const bool within = expected->width() <= 0 || expected->height() <= 0 || expected->contains(local);
    if (*hit && within && (*hit)->isAncestorOf(expected) && !takesPress(expected)) {
        for (QQuickItem *up = expected->parentItem(); up && up != *hit; up = up->parentItem()) {
            if (up->isVisible() && up->isEnabled() && takesPress(up))
                return false;
        }
        return true;
    }
    if (!expected->isEnabled())
        return !*hit || (*hit)->isAncestorOf(expected);
    return false;
}

// Until the window lays itself out again, what it delivers a press to may
// differ from what its items say: a list keeps a row taken away by a new
// search where it was, over the row now laid there.
inline void waitForLayout(QQuickWindow *window)
{
    if (QQuickTest::qIsPolishScheduled(window))
        QQuickTest::qWaitForPolish(window, 1000);
}

// clickAt once the window is laid out.
inline bool clickLaidOut(QQuickWindow *window, const QPointF &scenePos, QQuickItem *expected,
                         Qt::KeyboardModifiers modifiers, const char *file, int line)
{
    if (!expected) {
        QTest::qFail("UiTest: the item to click does not exist", file, line);
        return false;
    }
    const QRectF area(QPointF(0, 0), QSizeF(window->size()));
    if (!area.contains(scenePos)) {
        const QString message = QStringLiteral("UiTest: %1 at (%2, %3) lies outside the %4x%5 window (%6)")
                                    .arg(detail::describe(expected)).arg(scenePos.x()).arg(scenePos.y())
                                    .arg(window->width()).arg(window->height()).arg(detail::placeOf(expected, 8));
        QTest::qFail(qPrintable(message), file, line);
        return false;
    }
    QPointer<QQuickItem> guarded(expected);
    QQuickItem *hit = nullptr;
    if (!detail::reaches(window, scenePos, expected, &hit)) {
        const bool settled = QTest::qWaitFor([&] { return !guarded || detail::reaches(window, scenePos, guarded, &hit); }, 3000);
        Q_UNUSED(settled)
        if (!guarded) {
            QTest::qFail("UiTest: the item to click went away", file, line);
            return false;
        }
    }
    if (!detail::reaches(window, scenePos, expected, &hit)) {
        QString message = QStringLiteral("UiTest: a click at (%1, %2) aimed at %3 reaches %4")
                              .arg(scenePos.x()).arg(scenePos.y()).arg(detail::describe(expected), detail::describe(hit));
        message += QStringLiteral(" (%1; %2)").arg(detail::placeOf(expected), detail::placeOf(hit));
        if (hit && hit->inherits("QQuickOverlay"))
            message += detail::blockingPopupName(hit);
        QTest::qFail(qPrintable(message), file, line);
        return false;
    }
    QTest::mouseClick(window, Qt::LeftButton, modifiers, scenePos.toPoint());
    return true;
}

} // namespace detail

// Clicks a point of the window after checking that the press reaches
// `expected`: the item taking it is `expected` or inside it, or `expected`
// takes no press itself and the taker is the nearest ancestor that does (a
// label on its button). A disabled `expected` passes when the press falls on
// nothing or on what holds it. As a user waits for a card to finish coming in
// or going, the check waits up to three seconds for that; then the test fails,
// naming both items, and nothing is clicked.
inline bool clickAt(QQuickWindow *window, const QPointF &scenePos, QQuickItem *expected,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier, const char *file = __builtin_FILE(),
                    int line = __builtin_LINE())
{
    QPointer<QQuickItem> guarded(expected);
    detail::waitForLayout(window);
    if (expected && !guarded) {
        QTest::qFail("UiTest: the item to click went away", file, line);
        return false;
    }
    return detail::clickLaidOut(window, scenePos, guarded, modifiers, file, line);
}

// Clicks the centre of an item, once the press is known to reach it (see
// clickAt). The centre is taken again while waiting: a popup placed anew once
// its size is known, or a list laid out late, moves the item under the pointer.
inline bool click(QQuickWindow *window, QQuickItem *item, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const char *file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (!item) {
        QTest::qFail("UiTest: the item to click does not exist", file, line);
        return false;
    }
    QPointer<QQuickItem> guarded(item);
    detail::waitForLayout(window);
    if (!guarded) {
        QTest::qFail("UiTest: the item to click went away", file, line);
        return false;
    }
    const auto centreOf = [&guarded] {
        const QPointF centre = guarded->mapToScene(QPointF(guarded->width() / 2, guarded->height() / 2));
        return QPointF(qFloor(centre.x()), qFloor(centre.y()));
    };
    QPointF point = centreOf();
    QQuickItem *hit = nullptr;
    if (QQuickTest::qIsPolishScheduled(window) || !detail::reaches(window, point, item, &hit)) {
        const bool reached = QTest::qWaitFor([&] {
            if (!guarded)
                return true;
            point = centreOf();
            return !QQuickTest::qIsPolishScheduled(window) && detail::reaches(window, point, guarded, &hit);
        }, 3000);
        Q_UNUSED(reached)
        if (!guarded) {
            QTest::qFail("UiTest: the item to click went away", file, line);
            return false;
        }
    }
    return detail::clickLaidOut(window, point, item, modifiers, file, line);
}

// Waits, as a user does, until an item stops moving (a section opening
// above it, a list scrolling): its place in the window stays the same for
// 150 ms, for at most three seconds.
inline void waitUntilStill(QQuickItem *item)
{
    QPointer<QQuickItem> guarded(item);
    const auto place = [&guarded] {
        return guarded ? guarded->mapRectToScene(QRectF(0, 0, guarded->width(), guarded->height())) : QRectF();
    };
    QRectF last = place();
    int stillFor = 0;
    for (int waited = 0; waited < 3000 && stillFor < 150; waited += 30) {
        QTest::qWait(30);
        const QRectF now = place();
        stillFor = now == last ? stillFor + 30 : 0;
        last = now;
    }
}

// Scrolls the nearest flickable holding an item with the mouse wheel, as a
// user does, until the item's centre is in its view. True when there was a
// flickable: the item was then still when this returned (see waitUntilStill).
inline bool scrollIntoView(QQuickWindow *window, QQuickItem *item)
{
    QQuickItem *flickable = item ? item->parentItem() : nullptr;
    while (flickable && !flickable->inherits("QQuickFlickable"))
        flickable = flickable->parentItem();
    if (!flickable)
        return false;
    for (int turn = 0; turn < 60; ++turn) {
        waitUntilStill(item);
        const QRectF view = flickable->mapRectToScene(QRectF(0, 0, flickable->width(), flickable->height()));
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        if (view.adjusted(0, 8, 0, -8).contains(centre))
            return true;
        const QPointF at = view.center();
        QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, centre.y() > view.bottom() - 8 ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &wheel);
        QTest::qWait(40);
    }
    waitUntilStill(item);
    const QRectF view = flickable->mapRectToScene(QRectF(0, 0, flickable->width(), flickable->height()));
    if (!view.contains(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)))) {
        const QPointF at = view.center();
        qWarning("UiTest: the wheel at (%g, %g) over %s did not bring %s into view (%s at %g of %g)",
                 at.x(), at.y(), qPrintable(detail::describe(pressTakerAt(window, at))),
                 qPrintable(detail::describe(item)), qPrintable(detail::describe(flickable)),
                 flickable->property("contentY").toReal(), flickable->property("contentHeight").toReal());
    }
    return true;
}

// Prepares the application the way the program does (style, font).
inline void setupApplication()
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        VelbraUi::setupApplication(*app);
}

} // namespace UiTest
