#pragma once

// The steps of a journey through the whole main window, as a user takes
// them: find what the window shows, click it where it stands (scrolled into
// view with the wheel first), type into fields key by key, go to a section
// through the sidebar. Each step returns false, after saying why, when the
// window does not let the user take it. Include after support/ui_test.h.

#include "mainwindow/content_view.h"
#include "navigation/navigation_state.h"
#include "support/screenshots.h"
#include "support/ui_test.h"

#include <QQuickView>
#include <QRegularExpression>
#include <QtTest>

namespace Journey {

// How long a step waits for the window to do what it was asked (a page made,
// an item shown, a card in the sidebar): what a two-core machine running the
// whole suite may take, well above what it takes alone. A step that succeeds
// waits only as long as the window needs.
inline constexpr int patience = 30000;

// QML warnings of the kinds that show a broken screen, gathered while the
// collector lives; other messages go on to the previous handler.
class WarningCollector
{
public:
    WarningCollector()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&WarningCollector::handle);
    }
    ~WarningCollector()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    WarningCollector(const WarningCollector &) = delete;
    WarningCollector &operator=(const WarningCollector &) = delete;

    QStringList broken() const { return m_broken; }
    void clear() { m_broken.clear(); }

    static bool isBroken(const QString &message)
    {
        static const QRegularExpression kinds(
            QStringLiteral("Unable to assign|Cannot read property|TypeError|ReferenceError|polish loop|"
                           "Cannot set activeFocusOnTab|Cannot create delegate|destroyed during incubation|"
                           "DelegateModel::cancel|Cannot stack"),
            QRegularExpression::CaseInsensitiveOption);
        return kinds.match(message).hasMatch();
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // A Loader tells of a delegate torn down half made as information.
        if (s_current && type != QtDebugMsg && isBroken(message))
            s_current->m_broken << message;
        if (s_current && s_current->m_previous)
            s_current->m_previous(type, context, message);
    }

    static inline WarningCollector *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_broken;
};

class Walker
{
public:
    explicit Walker(QQuickWindow *window, ContentView *view) : m_window(window), m_view(view) {}

    QQuickWindow *window() const { return m_window; }
    ContentView *view() const { return m_view; }

    // Whether the item and every item above it are visible and not faded out.
    static bool isShown(const QQuickItem *item)
    {
        if (!item || !item->isVisible() || item->opacity() <= 0.01 || item->width() <= 0 || item->height() <= 0)
            return false;
        for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
            if (!up->isVisible() || up->opacity() <= 0.01)
                return false;
        }
        return true;
    }

    // The shown items of that name, below `root` (the window when null).
    QList<QQuickItem *> allShown(const QString &name, QQuickItem *root = nullptr) const
    {
        QList<QQuickItem *> found;
        for (QQuickItem *item : UiTest::allItems(root ? root : m_window->contentItem())) {
            if (item->objectName() == name && isShown(item))
                found << item;
        }
        return found;
    }
    QQuickItem *shown(const QString &name, QQuickItem *root = nullptr) const
    {
        const QList<QQuickItem *> found = allShown(name, root);
        return found.isEmpty() ? nullptr : found.last();
    }
    // Waits for the item to show; says so when it does not.
    QQuickItem *waitShown(const QString &name, int timeout = patience, QQuickItem *root = nullptr) const
    {
        QQuickItem *item = nullptr;
        if (!QTest::qWaitFor([&] { return (item = shown(name, root)) != nullptr; }, timeout))
            qWarning("Journey: %s is not shown", qPrintable(name));
        return item;
    }
    // The text of the shown item of that name, empty while none is shown: for
    // QTRY_COMPARE, which reads it again until it matches.
    QString shownText(const QString &name, QQuickItem *root = nullptr) const
    {
        QQuickItem *item = shown(name, root);
        return item ? item->property("text").toString() : QString();
    }
    // A shown text item displaying exactly that text.
    QQuickItem *textItem(const QString &text, QQuickItem *root = nullptr) const
    {
        QQuickItem *found = nullptr;
        for (QQuickItem *item : UiTest::allItems(root ? root : m_window->contentItem())) {
            if (item->inherits("QQuickText") && item->property("text").toString() == text && isShown(item))
                found = item;
        }
        return found;
    }

    // Scrolled into view by the wheel, and still.
    static void bringIntoView(QQuickItem *item)
    {
        if (!UiTest::scrollIntoView(item->window(), item))
            UiTest::waitUntilStill(item);
    }
    // Clicks an item in view and still once the press reaches it, then waits
    // for the page or tab the click chose, made over several frames.
    bool clickInView(QQuickItem *item, const char *file, int line)
    {
        if (!UiTest::click(m_window, item, Qt::NoModifier, file, line))
            return false;
        if (!UiTest::waitForPagesMade(m_window, patience)) {
            QTest::qFail("Journey: the page chosen is not made", file, line);
            return false;
        }
        return true;
    }

    // Clicks an item as a user does: scrolled into view by the wheel, still,
    // and reached by the press (see UiTest::clickAt).
    bool clickItem(QQuickItem *item, const char *file = __builtin_FILE(), int line = __builtin_LINE())
    {
        if (!item) {
            QTest::qFail("Journey: nothing to click", file, line);
            return false;
        }
        bringIntoView(item);
        // An item whose holder is still being laid out or scrolled over
        // frames may stand outside the window for a while: the user waits
        // for it to come in.
        const QPointer<QQuickItem> guarded(item);
        const auto inWindow = [&] {
            const QPointF centre = guarded->mapToScene(QPointF(guarded->width() / 2, guarded->height() / 2));
            return QRectF(QPointF(0, 0), QSizeF(m_window->size())).contains(centre);
        };
        if (!inWindow() && QTest::qWaitFor([&] { return !guarded || inWindow(); }, patience) && guarded)
            UiTest::waitUntilStill(guarded);
        if (!guarded) {
            QTest::qFail("Journey: the item to click went away", file, line);
            return false;
        }
        return clickInView(item, file, line);
    }
    bool click(const QString &name, const char *file = __builtin_FILE(), int line = __builtin_LINE())
    {
        QQuickItem *item = waitShown(name);
        if (!item) {
            QTest::qFail(qPrintable(QStringLiteral("Journey: %1 is not shown").arg(name)), file, line);
            return false;
        }
        return clickItem(item, file, line);
    }
    bool clickText(const QString &text, const char *file = __builtin_FILE(), int line = __builtin_LINE())
    {
        QQuickItem *item = nullptr;
        // Found again when it went while it came to rest: a card leaving
        // (its « OK ») as the next one comes.
        const bool found = QTest::qWaitFor(
            [&] {
                if (!(item = textItem(text)))
                    return false;
                const QPointer<QQuickItem> guarded(item);
                bringIntoView(item);
                return guarded && isShown(guarded);
            },
            patience);
        if (!found) {
            QTest::qFail(qPrintable(QStringLiteral("Journey: no text \"%1\" is shown").arg(text)), file, line);
            return false;
        }
        // The label of a button: the press goes to the button holding it,
        // in view and still with its label.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        if (QQuickItem *hit = UiTest::pressTakerAt(m_window, centre)) {
            int depth = 0;
            for (QQuickItem *up = item->parentItem(); up && depth < 4; up = up->parentItem(), ++depth) {
                if (up == hit || up->isAncestorOf(hit)) {
                    item = up;
                    break;
                }
            }
        }
        return clickInView(item, file, line);
    }

    // Key by key into the focused item.
    void type(const QString &text) const
    {
        for (const QChar c : text) {
            const Qt::Key key = c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Press, m_window, key, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, m_window, key, QString(c), Qt::NoModifier);
        }
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(m_window, key, modifiers);
    }

    // The text input of a named field (the item itself, or the first shown
    // text input inside it).
    QQuickItem *inputOf(QQuickItem *field) const
    {
        if (!field || field->inherits("QQuickTextInput") || field->inherits("QQuickTextEdit"))
            return field;
        for (QQuickItem *item : UiTest::allItems(field)) {
            if ((item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) && isShown(item))
                return item;
        }
        return nullptr;
    }
    // Clicks a field, waits for its focus, types the text.
    bool typeIntoItem(QQuickItem *field, const QString &text, const char *file = __builtin_FILE(),
                      int line = __builtin_LINE())
    {
        QQuickItem *input = inputOf(field);
        if (!input) {
            QTest::qFail("Journey: no field to type into", file, line);
            return false;
        }
        if (!clickItem(input, file, line))
            return false;
        if (!QTest::qWaitFor([&] { return input->hasActiveFocus(); }, patience)) {
            QTest::qFail(qPrintable(QStringLiteral("Journey: %1 did not take the focus; %2 has it")
                                        .arg(UiTest::detail::describe(input),
                                             UiTest::detail::describe(m_window->activeFocusItem()))),
                         file, line);
            return false;
        }
        type(text);
        if (!input->hasActiveFocus()) {
            QTest::qFail(qPrintable(QStringLiteral("Journey: %1 lost the focus while typing").arg(UiTest::detail::describe(input))),
                         file, line);
            return false;
        }
        return true;
    }
    bool typeInto(const QString &name, const QString &text, const char *file = __builtin_FILE(),
                  int line = __builtin_LINE())
    {
        QQuickItem *field = waitShown(name);
        if (!field) {
            QTest::qFail(qPrintable(QStringLiteral("Journey: field %1 is not shown").arg(name)), file, line);
            return false;
        }
        return typeIntoItem(field, text, file, line);
    }

    // One turn of the mouse wheel over the middle of an item (negative:
    // towards the end). Each event carries its own time, as a real wheel's
    // do: a flickable takes events of one instant as one.
    void wheel(QQuickItem *item, int delta)
    {
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QWheelEvent event(at, m_window->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        m_wheelTime += 200;
        event.setTimestamp(m_wheelTime);
        QCoreApplication::sendEvent(m_window, &event);
        QTest::qWait(30);
    }

    // Clicks a field, selects what it holds and types the text over it.
    bool replaceIn(const QString &name, const QString &text, const char *file = __builtin_FILE(),
                   int line = __builtin_LINE())
    {
        if (!typeInto(name, QString(), file, line))
            return false;
        key(Qt::Key_A, Qt::ControlModifier);
        type(text);
        return true;
    }

    // The sidebar's card of a section, opening the sidebar first if needed.
    bool goTo(const QString &menuKey, const char *file = __builtin_FILE(), int line = __builtin_LINE())
    {
        if (m_view->selectedMenuKey() == menuKey)
            return UiTest::waitForPagesMade(m_window, patience);
        if (!m_view->navigation()->isSidebarOpen() && !click(QStringLiteral("sidebarToggleButton"), file, line))
            return false;
        QQuickItem *card = nullptr;
        const auto find = [&] {
            for (QQuickItem *item : allShown(QStringLiteral("sidebarMenuCard"))) {
                if (item->property("key").toString() == menuKey)
                    card = item;
            }
            return card != nullptr;
        };
        if (!QTest::qWaitFor(find, patience)) {
            QTest::qFail(qPrintable(QStringLiteral("Journey: the sidebar shows no card for %1").arg(menuKey)), file, line);
            return false;
        }
        if (!clickItem(card, file, line))
            return false;
        // The page is made over several frames.
        if (!QTest::qWaitFor([&] { return m_view->selectedMenuKey() == menuKey; }, patience)
            || !UiTest::waitForPagesMade(m_window, patience)) {
            QTest::qFail(qPrintable(QStringLiteral("Journey: %1 did not open").arg(menuKey)), file, line);
            return false;
        }
        return true;
    }

    // With VELBRA_SCREENSHOT_DIR set, a picture of the window.
    void screenshot(const QString &name) const { Screenshots::save(m_window, name, 400); }
    // The same in the dark then the light appearance ("<name>-dark", "<name>-light"); the window is left dark.
    bool screenshotsInBothAppearances(const QString &name, int settleMs = 450) const
    {
        if (qEnvironmentVariableIsEmpty("VELBRA_SCREENSHOT_DIR"))
            return true;
        bool saved = true;
        for (const QString &mode : {QStringLiteral("Sombre"), QStringLiteral("Clair")}) {
            m_view->setAppearanceMode(mode);
            const QString suffix = mode == QLatin1String("Clair") ? QStringLiteral("-light") : QStringLiteral("-dark");
            saved = Screenshots::save(m_window, name + suffix, settleMs) && saved;
        }
        m_view->setAppearanceMode(QStringLiteral("Sombre"));
        return saved;
    }

private:
    QQuickWindow *m_window;
    ContentView *m_view;
    ulong m_wheelTime = 1000;
};

} // namespace Journey
