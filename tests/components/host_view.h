#pragma once

// Loads a test host QML file (tests/components/qml/<name>) that imports the
// module, offscreen, with initial properties. Include once per executable.

#include "support/ui_test.h"

#include <QImage>
#include <QQmlProperty>
#include "support/source_paths.h"

namespace HostView {

inline std::unique_ptr<QQuickView> load(const QString &name, const QVariantMap &initialProperties = {},
                                        const QSize &size = QSize(800, 600))
{
    return UiTest::load(SourcePaths::source("/tests/components/qml/") + name, initialProperties, size);
}

// Items with an object name, in the order of a depth-first walk of the visual
// tree (which is the order of the layout for rows and columns).
inline QList<QQuickItem *> findAll(QQuickItem *root, const QString &objectName)
{
    QList<QQuickItem *> found;
    if (!root)
        return found;
    if (root->objectName() == objectName)
        found.append(root);
    for (QQuickItem *child : root->childItems())
        found += findAll(child, objectName);
    return found;
}

inline QQuickItem *findVisible(QQuickItem *root, const QString &objectName)
{
    for (QQuickItem *item : findAll(root, objectName)) {
        if (item->isVisible())
            return item;
    }
    return nullptr;
}

// Whether an item and all its ancestors are visible and opaque enough to be seen.
inline bool isShown(QQuickItem *item)
{
    for (QQuickItem *i = item; i; i = i->parentItem()) {
        if (!i->isVisible() || i->opacity() <= 0.01)
            return false;
    }
    return item != nullptr;
}

inline QString text(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

// Types a text into the window's focused item, one key at a time.
inline void type(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

inline void save(QQuickView *view, const QString &path)
{
    view->grabWindow().save(path);
}

} // namespace HostView
