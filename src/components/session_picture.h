#pragma once

// Image sources for QML of a session's picture: a preset image of the
// application, or photo bytes.

#include <QByteArray>
#include <QString>

#include <optional>

namespace SessionPicture {

// The application's image of a preset name; empty when there is none.
QString presetSource(const std::optional<QString> &name);
// A data source of photo bytes; empty when there are none.
QString photoSource(const std::optional<QByteArray> &data);

} // namespace SessionPicture
