#pragma once

// The system's own panels and alerts met as a user meets them, on an X
// server: a window with a field that asks, the panel given the keyboard, a
// name typed and Return pressed; and a panel left open closed after a while,
// so that a test fails rather than hangs.

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <memory>

namespace RealPanels {

// Whether the application runs on an X server; when not, says so as CTest's
// skip expects it (the test then exits with 77).
inline bool onXServer()
{
    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
        return true;
    std::fputs("SKIP: needs the xcb platform on an X server\n", stderr);
    return false;
}

// The modal panel or alert shown, if it is of that type.
template<typename T>
T *shown()
{
    return qobject_cast<T *>(QApplication::activeModalWidget());
}

// The panel has the keyboard, as when the user clicks into it.
inline bool giveKeyboard(QWidget *panel)
{
    panel->activateWindow();
    return QTest::qWaitForWindowActive(panel->windowHandle());
}

// `name` typed in the panel's file name field, then Return pressed until the
// panel closes: the first Return may take the completion it offers. False
// when the panel has no such field. The panel deletes itself once answered,
// which the waits here may see: it and its field are held through guards.
inline bool typeName(QFileDialog *panel, const QString &name)
{
    const QPointer<QFileDialog> dialog = panel;
    const QPointer<QLineEdit> edit = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!edit)
        return false;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, name);
    for (int press = 0; press < 3 && dialog && edit && dialog->isVisible(); ++press) {
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::qWait(100);
    }
    return true;
}

// The modal panel or alert shown is closed after `ms`, unless stopped first.
class GiveUp
{
public:
    explicit GiveUp(int ms)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (auto *dialog = shown<QDialog>())
                dialog->reject();
        });
        m_timer.start(ms);
    }
    void stop() { m_timer.stop(); }

private:
    QTimer m_timer;
};

// A small window whose one text field has the keyboard: the window that asks.
class AskingWindow
{
public:
    // Empty once the window is shown and active, or what went wrong.
    QString open()
    {
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        m_component = std::make_unique<QQmlComponent>(view.engine());
        m_component->setData("import QtQuick\nimport QtQuick.Controls\nTextField { objectName: \"field\"; focus: true }\n",
                             QUrl());
        field = qobject_cast<QQuickItem *>(m_component->create());
        if (!field)
            return m_component->errorString();
        view.setContent(QUrl(), m_component.get(), field);
        view.resize(400, 120);
        view.show();
        view.requestActivate();
        if (!QTest::qWaitForWindowActive(&view))
            return QStringLiteral("the asking window is not active");
        return {};
    }

    QQuickView view;
    QQuickItem *field = nullptr;

private:
    // After the view: gone before it.
    std::unique_ptr<QQmlComponent> m_component;
};

} // namespace RealPanels

// The main() of a test of the real panels: skipped (77) where no X server runs.
#define REAL_PANELS_TEST_MAIN(TestClass)                                                                     \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        QApplication app(argc, argv);                                                                        \
        if (!RealPanels::onXServer())                                                                        \
            return 77;                                                                                       \
        UiTest::setupApplication();                                                                          \
        TestClass test;                                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
