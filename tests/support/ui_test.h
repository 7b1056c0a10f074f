#pragma once

// Loading a QML file of the VelbraZevi module offscreen for a screen test.
// Include in exactly one file of a UI test executable (it imports the module).

#include "components/engine_setup.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(VelbraZeviPlugin)

namespace UiTest {

// Loads "qrc:/VelbraZevi/<path>" (for example "components/qml/GlassButton.qml"),
// or a test's own QML file given by its absolute path, into a shown view; the
// root object gets the initial properties given.
inline std::unique_ptr<QQuickView> load(const QString &path, const QVariantMap &initialProperties = {},
                                        const QSize &size = QSize(800, 600))
{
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

// Clicks the centre of an item.
inline void click(QQuickView *view, QQuickItem *item, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(view, Qt::LeftButton, modifiers, centre.toPoint());
}

// Prepares the application the way the program does (style, font).
inline void setupApplication()
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        VelbraUi::setupApplication(*app);
}

} // namespace UiTest
