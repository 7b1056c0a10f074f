#pragma once

#include "platform/property.h"

#include <QColor>
#include <QJSValue>
#include <QObject>
#include <QPalette>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The session's appearance ("Sombre" or "Clair") and the neutral colours that
// follow it. One instance per QML engine; the main window binds `mode` to the
// session's preference. Every colour property notifies on a change of mode, so
// QML bindings that read them follow a switch of appearance at once.
class Appearance : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    VZ_PROPERTY(QString, mode, setMode, QStringLiteral("Sombre"))
    Q_PROPERTY(bool isLight READ isLight NOTIFY modeChanged)
    Q_PROPERTY(QColor primaryTextColor READ primaryTextColor NOTIFY modeChanged)
    Q_PROPERTY(QColor secondaryTextColor READ secondaryTextColor NOTIFY modeChanged)
    Q_PROPERTY(QColor subtleFill READ subtleFill NOTIFY modeChanged)
    Q_PROPERTY(QColor panelSurfaceColor READ panelSurfaceColor NOTIFY modeChanged)
    Q_PROPERTY(QColor windowGradientStart READ windowGradientStart NOTIFY modeChanged)
    Q_PROPERTY(QColor windowGradientEnd READ windowGradientEnd NOTIFY modeChanged)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY modeChanged)
    Q_PROPERTY(QColor systemRed READ systemRed NOTIFY modeChanged)
    Q_PROPERTY(QColor systemOrange READ systemOrange NOTIFY modeChanged)
    Q_PROPERTY(QColor systemGreen READ systemGreen NOTIFY modeChanged)
    // A function (light-mode opacity, dark-mode opacity) → colour. Exposed as a
    // property so that a binding calling it depends on the mode.
    Q_PROPERTY(QJSValue adaptiveColor READ adaptiveColorFunction NOTIFY modeChanged)
    // A function (stored colour name of a tag, "red" … "gray") → its display colour.
    Q_PROPERTY(QJSValue tagColor READ tagColorFunction NOTIFY modeChanged)

public:
    static inline const QString dark = QStringLiteral("Sombre");
    static inline const QString light = QStringLiteral("Clair");

    explicit Appearance(QObject *parent = nullptr);
    static Appearance *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // Light only for "Clair"; any other value is dark.
    static bool isLightMode(const QString &mode) { return mode == light; }
    bool isLight() const { return isLightMode(mode()); }

    // Black at the first opacity in light mode, white at the second in dark mode.
    static QColor adaptiveColor(bool light, qreal lightOpacity, qreal darkOpacity);
    Q_INVOKABLE QColor adaptiveColorFor(qreal lightOpacity, qreal darkOpacity) const;
    // The display colour of a tag colour by its stored name; gray for an unknown name.
    Q_INVOKABLE QColor tagColorFor(const QString &option) const;

    QColor primaryTextColor() const;
    QColor secondaryTextColor() const { return adaptiveColorFor(0.62, 0.65); }
    QColor subtleFill() const { return adaptiveColorFor(0.05, 0.05); }
    QColor panelSurfaceColor() const;
    QColor windowGradientStart() const;
    QColor windowGradientEnd() const;
    QColor accentColor() const;
    QColor systemRed() const;
    QColor systemOrange() const;
    QColor systemGreen() const;

    // The palette of Qt's own controls in one appearance, set as the
    // application's on every change of mode.
    static QPalette paletteFor(bool light);

    // A colour from a hexadecimal text ("#RGB", "RRGGBB", "AARRGGBB").
    Q_INVOKABLE QColor colorFromHex(const QString &text) const;
    // sRGB components in 0…1.
    static QColor rgb(qreal red, qreal green, qreal blue, qreal alpha = 1.0);

private:
    QJSValue adaptiveColorFunction();
    QJSValue tagColorFunction();
    QJSValue boundFunction(const QString &method, QJSValue &cache);

    QJSEngine *m_engine = nullptr;
    QJSValue m_adaptiveColor;
    QJSValue m_tagColor;
};
