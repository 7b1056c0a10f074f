#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

// Fills the window's palette, every role at once, from the appearance, so
// that Qt's own controls and every popup of the window (which read the
// window's palette, not the application's) follow it.
//
//   WindowPalette { window: root.Window.window; light: Appearance.isLight }
class WindowPalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool light READ light WRITE setLight NOTIFY lightChanged)

public:
    explicit WindowPalette(QObject *parent = nullptr);

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    bool light() const { return m_light; }
    void setLight(bool light);

    // Sets every role of a Qt Quick palette object from the palette.
    static void fill(QObject *quickPalette, const QPalette &palette);

Q_SIGNALS:
    void windowChanged();
    void lightChanged();

private:
    void apply();

    QPointer<QQuickWindow> m_window;
    bool m_light = false;
};
