#pragma once

class QQmlEngine;
class QGuiApplication;

namespace VelbraUi {

// Application-wide look: Basic controls style, the Inter font.
void setupApplication(QGuiApplication &app);

// Image providers and other engine-wide services every QML view needs.
void setupEngine(QQmlEngine &engine);

} // namespace VelbraUi
