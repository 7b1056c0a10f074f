#pragma once

// The guided tour's fixed steps and the rules of its order: which section
// comes first and next, skipping sections already completed and modules the
// user switched off; the settings step always counts.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

enum class TutorialBubbleEdge { center, leading, trailing, top, bottom };

struct TutorialStep
{
    QString sectionKey;
    QString icon;
    QString title;
    QString body;
    TutorialBubbleEdge bubbleEdge = TutorialBubbleEdge::center;

    bool operator==(const TutorialStep &) const = default;
};

namespace Tutorial {

const QList<TutorialStep> &steps();
// The ten section keys in tour order.
const QStringList &sectionOrder();

std::optional<TutorialStep> stepForSection(const QString &key);
std::optional<QString> firstPendingSection(const QStringList &completed, const QStringList &enabled);
std::optional<QString> nextSection(const QString &current, const QStringList &completed, const QStringList &enabled);

// The steps the bubble counts: those of enabled modules, and settings.
QList<TutorialStep> visibleSteps(const QStringList &enabled);
// Position of the current section among the visible steps; 0 when absent.
int stepIndex(const QString &current, const QStringList &enabled);

} // namespace Tutorial
