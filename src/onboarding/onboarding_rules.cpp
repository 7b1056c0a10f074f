/*
 * Holds the checks and conversions behind the steps of creating a session. Most functions depend
 * only on their arguments, so a screen can call them again at each change; the one setting kept
 * between calls is the replaceable free-space probe. Checks that can refuse return a message to
 * show, or nothing when the input passes. Drafts become records only at the end:
 * buildSecurityQuestions validates before it converts, while applyModules and applyCompany write
 * straight into the records they are given.
 */
#include "onboarding/onboarding_rules.h"

#include "model/calendar_records.h"
#include "model/company_records.h"
#include "model/preferences_records.h"
#include "store/session_rules.h"

#include <QSet>

#include <algorithm>
#include <QFile>
#include <QStorageInfo>

#ifdef Q_OS_UNIX
#include <sys/statvfs.h>
#endif

namespace OnboardingRules {

namespace {

// Texts that differ only by how an accented letter is encoded are the same text.
bool sameText(const QString &a, const QString &b)
{
    // The plain comparison settles the usual case without normalising. Otherwise both sides are
    // composed, so "é" as one code point equals "e" followed by a combining acute accent.
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

FreeSpaceProbe &probeOverride()
{
    // Built at the first call and returned by reference, so that setFreeSpaceProbe can assign to
    // the same object freeBytes reads.
    static FreeSpaceProbe probe;
    return probe;
}

} // namespace

// Identity ----------------------------------------------------------------------------------

bool isValidSessionName(const QString &typed)
{
    return !typed.trimmed().isEmpty();
}

const QStringList &profilePresetImageNames()
{
    static const QStringList names{
        QStringLiteral("image_audiovisuel"),  QStringLiteral("image_automobile"),   QStringLiteral("image_batiment"),
        QStringLiteral("image_coiffure"),     QStringLiteral("image_commerce"),     QStringLiteral("image_cuisine"),
        QStringLiteral("image_enseignement"), QStringLiteral("image_esthetique"),   QStringLiteral("image_immobilier"),
        QStringLiteral("image_informatique"), QStringLiteral("image_juridique"),    QStringLiteral("image_marketing"),
        QStringLiteral("image_mode"),         QStringLiteral("image_photographie"), QStringLiteral("image_sante"),
        QStringLiteral("image_sport_bienetre"),
    };
    return names;
}

QString presetResourceName(const QString &preset)
{
    return QStringLiteral("Clair/") + preset;
}

// Place of the session file ---------------------------------------------------------------

QString insufficientSpaceMessage()
{
    return QStringLiteral("Espace insuffisant (moins de 50 Mo disponibles).");
}

std::optional<QString> freeSpaceProblem(std::optional<qint64> freeBytes)
{
    // The limit itself is accepted: 52,428,800 bytes pass and 52,428,799 are refused.
    if (freeBytes && *freeBytes < minimumFreeBytes)
        return insufficientSpaceMessage();
    return std::nullopt;
}

std::optional<qint64> freeBytes(const QString &folder)
{
    // A probe that is set has the last word: when it returns nothing, that goes to the caller and
    // the system is not asked.
    if (probeOverride())
        return probeOverride()(folder);
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.isReady() && storage.bytesAvailable() >= 0)
        return storage.bytesAvailable();
#ifdef Q_OS_UNIX
    // Where the system lists no mount for the folder (a plain chroot), its
    // volume still answers directly.
    struct statvfs figures {};
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize, so 12,800
    // blocks of 4096 bytes make 52,428,800. Both are widened before multiplying, since the product
    // can exceed 32 bits where those fields are narrow.
    if (::statvfs(QFile::encodeName(folder).constData(), &figures) == 0)
        return qint64(figures.f_bavail) * qint64(figures.f_frsize);
#endif
    return std::nullopt;
}

void setFreeSpaceProbe(FreeSpaceProbe probe)
{
    probeOverride() = std::move(probe);
}

QString defaultSessionFileName()
{
    return QStringLiteral("Session sans titre.cdb");
}

// Session code ----------------------------------------------------------------------------

bool canSubmitCode(const QString &code, const QString &confirmation)
{
    // Nothing is trimmed here, so a code made only of spaces gets through this test; codeProblem
    // is the one that refuses it.
    return !code.isEmpty() && !confirmation.isEmpty() && sameText(code, confirmation);
}

bool confirmationDiffers(const QString &code, const QString &confirmation)
{
    // An empty confirmation does not count as different, which avoids reporting a mismatch before
    // the user has begun to retype the code.
    return !confirmation.isEmpty() && !sameText(code, confirmation);
}

std::optional<QString> codeProblem(const QString &code, const QString &confirmation)
{
    // Blankness is tested first, so two empty fields ask for a code instead of passing as equal.
    // Trimming serves this test alone: "abc" and "abc " still fail the comparison below.
    if (code.trimmed().isEmpty())
        return QStringLiteral("Veuillez saisir un code d'accès.");
    if (!sameText(code, confirmation))
        return QStringLiteral("Les codes ne correspondent pas.");
    return std::nullopt;
}

// Security questions ------------------------------------------------------------------------

QString customQuestionMarker()
{
    // The marker shares the selection field with the question texts, so it must stay different
    // from every predefined question.
    return QStringLiteral("__custom__");
}

const QStringList &predefinedSecurityQuestions()
{
    static const QStringList questions{
        QStringLiteral("Quel est le prénom de votre premier animal de compagnie ?"),
        QStringLiteral("Dans quelle ville êtes-vous né ?"),
        QStringLiteral("Quel est le prénom de votre meilleur ami d'enfance ?"),
        QStringLiteral("Quel est le nom de votre première école ?"),
        QStringLiteral("Quel est le prénom de votre grand-père maternel ?"),
        QStringLiteral("Quel est le prénom de votre grand-mère paternelle ?"),
        QStringLiteral("Quel était le métier de votre mère ?"),
        QStringLiteral("Quel était le métier de votre père ?"),
        QStringLiteral("Quel est votre plat préféré ?"),
        QStringLiteral("Quelle est votre couleur préférée ?"),
    };
    return questions;
}

int maximumQuestionCount()
{
    return 3;
}

SecurityQADraft emptyQuestionDraft()
{
    return SecurityQADraft{QUuid::createUuid(), QString(), QString(), QString()};
}

QString draftQuestion(const SecurityQADraft &draft)
{
    // With nothing chosen the selection is empty, so the question is empty too and isComplete
    // rejects the draft, even if customText still holds something.
    return draft.selection == customQuestionMarker() ? draft.customText : draft.selection;
}

bool isComplete(const SecurityQADraft &draft)
{
    return !draftQuestion(draft).trimmed().isEmpty() && !draft.answer.trimmed().isEmpty();
}

std::optional<QString> securityQuestionsProblem(const QList<SecurityQADraft> &drafts)
{
    QStringList asked;
    for (const SecurityQADraft &draft : drafts) {
        // Half-filled drafts are dropped without an error, so one complete draft is enough. They
        // take no part in the search for duplicates either.
        if (isComplete(draft))
            asked << draftQuestion(draft);
    }
    if (asked.isEmpty())
        return QStringLiteral("Veuillez renseigner au moins une question et sa réponse.");
    QSet<QString> seen;
    for (const QString &question : std::as_const(asked)) {
        // Composed form makes the set agree with sameText: the same question typed with
        // differently encoded accents is caught as a duplicate.
        const QString key = question.normalized(QString::NormalizationForm_C);
        if (seen.contains(key))
            return QStringLiteral("Deux questions identiques ont été saisies.");
        seen.insert(key);
    }
    return std::nullopt;
}

QuestionsOutcome buildSecurityQuestions(const QList<SecurityQADraft> &drafts)
{
    QuestionsOutcome outcome;
    outcome.error = securityQuestionsProblem(drafts);
    // On an error the list of questions stays empty, so a caller never receives a partial result.
    // Past this point at least one draft is complete.
    if (outcome.error)
        return outcome;
    for (const SecurityQADraft &draft : drafts) {
        if (isComplete(draft))
            outcome.questions.append(SecurityQuestion{QUuid::createUuid(), draftQuestion(draft).trimmed(),
                                                      SessionRules::answerDigest(draft.answer)});
    }
    return outcome;
}

// Modules ---------------------------------------------------------------------------------------

int enabledCount(const QList<LaunchModuleCard> &modules)
{
    return int(std::count_if(modules.cbegin(), modules.cend(), [](const LaunchModuleCard &card) { return card.isEnabled; }));
}

bool isLocked(const QList<LaunchModuleCard> &modules, int index)
{
    // The bounds are tested before at(), which requires a valid index. With cards on, off, off,
    // only index 0 is locked; once a second card is on, none is.
    return index >= 0 && index < modules.size() && modules.at(index).isEnabled && enabledCount(modules) == 1;
}

bool toggleModule(QList<LaunchModuleCard> &modules, int index)
{
    if (index < 0 || index >= modules.size() || isLocked(modules, index))
        return false;
    modules[index].isEnabled = !modules.at(index).isEnabled;
    return true;
}

void applyModules(QList<SidebarMenuItemConfig> &items, const QList<LaunchModuleCard> &modules)
{
    QSet<QString> enabled;
    for (const LaunchModuleCard &card : modules) {
        if (card.isEnabled)
            enabled.insert(card.id);
    }
    for (SidebarMenuItemConfig &item : items) {
        if (item.defaultKey == QLatin1String("settings") || item.defaultKey == QLatin1String("dashboard"))
            continue;
        // Cards and entries are matched by card id and defaultKey. An entry with no card is
        // switched off, just like one whose card is off; hence the exception above for the two
        // keys that must keep their state.
        item.isEnabled = enabled.contains(item.defaultKey);
    }
}

// Company ---------------------------------------------------------------------------------------

void applyCompany(const CompanyDraft &draft, CompanySettings &company, AccountingRecipeSettings &recipe)
{
    company.displayName = draft.displayName.trimmed();
    company.ownerName = draft.ownerName.trimmed();
    company.legalStatus = draft.legalStatus.trimmed();
    company.siret = draft.siret.trimmed();
    company.addressLine1 = draft.addressLine1.trimmed();
    company.addressLine2 = draft.addressLine2.trimmed();
    // Copied from the company record just written, so both records hold the same trimmed text. A
    // blank field in the draft overwrites the earlier value with an empty one.
    recipe.companyName = company.displayName;
    recipe.ownerName = company.ownerName;
    recipe.legalStatus = company.legalStatus;
    recipe.siret = company.siret;
    recipe.addressLine1 = company.addressLine1;
    recipe.addressLine2 = company.addressLine2;
}

} // namespace OnboardingRules
