#pragma once

// The rules of the session-creation wizard's steps, apart from any screen:
// the session name, the place of the session file and its free space, the
// session code and its confirmation, the security questions, the modules of
// the sidebar and the company details.

#include "appcore/launch_modules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>

struct AccountingRecipeSettings;
struct CompanySettings;
struct SecurityQuestion;
struct SidebarMenuItemConfig;

// The wizard's draft of one security question.
struct SecurityQADraft
{
    QUuid id;
    // Empty (nothing chosen), a predefined question, or OnboardingRules::customQuestionMarker().
    QString selection;
    QString customText;
    QString answer;

    bool operator==(const SecurityQADraft &) const = default;
};

// The six company texts as typed.
struct CompanyDraft
{
    QString displayName;
    QString ownerName;
    QString legalStatus;
    QString siret;
    QString addressLine1;
    QString addressLine2;
};

namespace OnboardingRules {

// Identity --------------------------------------------------------------------------------

// The name may go on once it holds something besides spaces and line breaks.
bool isValidSessionName(const QString &typed);
// The sixteen preset pictures, in the order of their grid.
const QStringList &profilePresetImageNames();
// The resource name a preset is chosen and stored under: "Clair/" and the preset.
QString presetResourceName(const QString &preset);

// Place of the session file ------------------------------------------------------------

// 50 Mo: a folder whose volume has less free space is refused.
constexpr qint64 minimumFreeBytes = 50LL * 1024 * 1024;
QString insufficientSpaceMessage();
// Why a folder with this much free space is refused; nothing when it is not.
// A figure that could not be read is no reason to refuse.
std::optional<QString> freeSpaceProblem(std::optional<qint64> freeBytes);
// The free space of the volume holding `folder`, as the system tells it;
// nothing when it cannot be read.
using FreeSpaceProbe = std::function<std::optional<qint64>(const QString &folder)>;
std::optional<qint64> freeBytes(const QString &folder);
// Replaces the system's figure (tests); an empty probe restores it.
void setFreeSpaceProbe(FreeSpaceProbe probe);
// The proposed name of a new session file.
QString defaultSessionFileName();

// Session code -------------------------------------------------------------------------

// Both texts typed and equal, as the continue button asks.
bool canSubmitCode(const QString &code, const QString &confirmation);
// The confirmation is typed and differs from the code.
bool confirmationDiffers(const QString &code, const QString &confirmation);
// Why the code cannot be stored; nothing when it can. Equality is exact, but
// the same accented letter composed or decomposed counts as the same.
std::optional<QString> codeProblem(const QString &code, const QString &confirmation);

// Security questions ----------------------------------------------------------------------

QString customQuestionMarker();
const QStringList &predefinedSecurityQuestions();
int maximumQuestionCount();
SecurityQADraft emptyQuestionDraft();
// The question a draft asks: its typed text when it chose "custom", else its selection.
QString draftQuestion(const SecurityQADraft &draft);
// Both question and answer hold something besides spaces.
bool isComplete(const SecurityQADraft &draft);

struct QuestionsOutcome
{
    std::optional<QString> error;
    // One record per complete draft, in order, each with a new identifier, the
    // question trimmed and the answer's digest.
    QList<SecurityQuestion> questions;
};
QuestionsOutcome buildSecurityQuestions(const QList<SecurityQADraft> &drafts);
// What keeps the drafts from being stored (no complete draft, two alike), if anything.
std::optional<QString> securityQuestionsProblem(const QList<SecurityQADraft> &drafts);

// Modules ----------------------------------------------------------------------------------

int enabledCount(const QList<LaunchModuleCard> &modules);
// The only enabled card cannot be switched off.
bool isLocked(const QList<LaunchModuleCard> &modules, int index);
// Switches the card at `index` unless it is locked or out of range; whether it changed.
bool toggleModule(QList<LaunchModuleCard> &modules, int index);
// Switches each stored entry on or off by its card; the dashboard and the
// settings are left alone, and entries are neither added, removed nor moved.
void applyModules(QList<SidebarMenuItemConfig> &items, const QList<LaunchModuleCard> &modules);

// Company ------------------------------------------------------------------------------------

// Writes the six texts, trimmed, into both records; no other field is touched.
void applyCompany(const CompanyDraft &draft, CompanySettings &company, AccountingRecipeSettings &recipe);

} // namespace OnboardingRules
