#pragma once

// The sections that the session-creation wizard offers to enable, and the
// reduction of profile photos before they reach a session file.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

#include <optional>

class QImage;

// One section of the wizard's module step; `id` is the menu key of its sidebar item.
struct LaunchModuleCard
{
    QString id;
    QString displayName;
    QString icon; // symbol name
    QColor iconColor;
    bool isEnabled = true;

    bool operator==(const LaunchModuleCard &) const = default;
};

namespace LaunchModules {

// The eight sections, all enabled, in the wizard's order.
const QList<LaunchModuleCard> &defaultModuleCards();

} // namespace LaunchModules

// JPEG bytes of `image` reduced so that neither side exceeds `maxDimension`
// (never enlarged); nothing for an empty image or a failed encoding. Profile
// photos use 300 and 0.85.
std::optional<QByteArray> downscaledJPEGData(const QImage &image, int maxDimension, double compressionFactor);
