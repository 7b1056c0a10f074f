/*
 * Turns wizard input into drafts, then into store contents. Steps 1 and 4 to 7 share one path: the
 * draft is checked or converted, written into the store, saved in the background, and
 * stepRequested is emitted without waiting for the save. Step 2 only checks the name, which
 * reaches the store with the picture in finishOnboarding. Step 3 moves on only from its save
 * callback, since the chosen file may prove unwritable. File panels answer through callbacks that
 * hold a QPointer, as this object may be gone by then. Without a store, steps 3 and the finish do
 * nothing, while the others still advance.
 */
#include "onboarding_state.h"

#include "appcore/launch_state.h"
#include "appcore/recent_files_store.h"
#include "components/session_picture.h"
#include "pickers/custom_image.h"
#include "section/file_panels.h"
#include "store/app_data_store.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>

namespace {

// The avatar is drawn at most 108 points wide: twice that is enough to draw
// a full-size photo sharply without carrying it whole into QML.
constexpr int avatarSourceSize = 216;
// Upper bound of the steps that requestLeave accepts; the final screen lies just past it, so
// leaving is not offered there.
constexpr int lastStep = 7;
constexpr int finalScreen = 8;

// Decodes by content, so a misnamed picture still loads, and applies the orientation stored in the
// file, so a photo taken sideways comes out upright. A file that cannot be decoded gives a null
// image, which the caller must test.
QImage readImage(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    return reader.read();
}

QStringList imageFilters()
{
    return {QStringLiteral("Images (*.png *.jpg *.jpeg *.heic *.tif *.tiff *.gif *.bmp *.webp *.svg)")};
}

// Narrows only what the panel offers. The decision to take a file rests with acceptCompanyLogo,
// which checks its content, not its suffix.
QStringList logoFilters()
{
    return {QStringLiteral("Images (*.png *.jpg *.jpeg *.tif *.tiff *.gif *.svg *.bmp)")};
}

} // namespace

OnboardingState::OnboardingState(QObject *parent)
    : QObject(parent)
    , m_modules(LaunchModules::defaultModuleCards())
{
    // Runs before the connections below, so the setters called here do not relay codeDraftChanged
    // through them.
    resetWizardDrafts();
    // canSubmitCode and confirmationDiffers each read both fields, so a change to either one must
    // announce both results.
    connect(this, &OnboardingState::codeChanged, this, &OnboardingState::codeDraftChanged);
    connect(this, &OnboardingState::codeConfirmChanged, this, &OnboardingState::codeDraftChanged);
    // The avatar, the preset tiles and hasProfilePicture depend on the photo and on the preset
    // name; both changes are gathered into the one signal those properties notify with.
    connect(this, &OnboardingState::profilePhotoDataChanged, this, &OnboardingState::pictureChanged);
    connect(this, &OnboardingState::selectedPresetImageNameChanged, this, &OnboardingState::pictureChanged);
}

// The store is held in a QPointer, not owned: it turns null if the store is destroyed, which is
// why each use in this class tests it first.
void OnboardingState::setStore(AppDataStore *store)
{
    m_store = store;
}

void OnboardingState::resetWizardDrafts()
{
    setProfilePhotoData(QByteArray());
    setProfilePhotoImage(QImage());
    setSelectedPresetImageName(QString());
    setSessionNameInput(QString());
    setStep2URL(QUrl());
    setStep2Error(QString());
    setCode(QString());
    setCodeConfirm(QString());
    setCodeError(QString());
    // A single blank draft, not an empty list: the questions step starts with one card, and
    // canRemoveQuestion never lets the user go below that.
    setSecurityQAs({OnboardingRules::emptyQuestionDraft()});
    setSecurityQAsError(QString());
    setModules(LaunchModules::defaultModuleCards());
    setShowLeaveAlert(false);
}

AppDataStore *OnboardingState::store() const
{
    return m_store;
}

// The outcome is dropped, so a failed save is not reported here and does not hold the wizard back.
// confirmDatabaseLocation calls the store itself because it needs the error.
void OnboardingState::saveSession()
{
    if (m_store)
        m_store->saveInBackgroundDiscardingResult();
}

// Navigation -----------------------------------------------------------------------------------

void OnboardingState::goToOnboardingStep(bool forward, int step)
{
    Q_EMIT stepRequested(forward, step);
}

// Steps outside 1 to 7 are ignored: 0 or the final screen's 8 does nothing. Step 1 emits
// leaveRequested at once; steps 2 to 7 only raise the alert, and the signal then waits for
// confirmLeave.
void OnboardingState::requestLeave(int step)
{
    if (step < 1 || step > lastStep)
        return;
    if (step == 1) {
        Q_EMIT leaveRequested();
        return;
    }
    setShowLeaveAlert(true);
}

void OnboardingState::confirmLeave()
{
    setShowLeaveAlert(false);
    Q_EMIT leaveRequested();
}

// Step 1: appearance ------------------------------------------------------------------------------

void OnboardingState::selectAppearance(const QString &mode)
{
    // An unknown text is refused before the property changes, so selectedAppearance and the stored
    // mode stay in step.
    const std::optional<AppAppearanceMode> appearance = fromRawValue<AppAppearanceMode>(mode);
    if (!appearance)
        return;
    setSelectedAppearance(mode);
    // Edited in memory as soon as a mode is picked; the save comes with confirmAppearance.
    if (m_store)
        m_store->editPreferences([&](AppPreferences &preferences) { preferences.appearanceMode = *appearance; });
}

void OnboardingState::confirmAppearance()
{
    // Writes the mode again because a user who keeps the initial "Sombre" may never have gone
    // through selectAppearance, and the store would then not have received it.
    if (m_store) {
        if (const std::optional<AppAppearanceMode> appearance = fromRawValue<AppAppearanceMode>(selectedAppearance()))
            m_store->editPreferences([&](AppPreferences &preferences) { preferences.appearanceMode = *appearance; });
    }
    saveSession();
    goToOnboardingStep(true, 2);
}

// Step 2: identity ----------------------------------------------------------------------------------

bool OnboardingState::canContinueIdentity() const
{
    return OnboardingRules::isValidSessionName(sessionNameInput());
}

// An invalid name is ignored without a message; canContinueIdentity is what the page can watch to
// explain or disable the action.
void OnboardingState::submitSessionName()
{
    if (canContinueIdentity())
        goToOnboardingStep(true, 3);
}

void OnboardingState::chooseProfilePhotoFromFiles()
{
    // The panel answers later, so the callback must not rely on a bare this. An empty URL means
    // that nothing was chosen and leaves the present picture alone.
    QPointer<OnboardingState> self(this);
    FilePanels::current().chooseFileToOpen(QStringLiteral("Choisir une photo de profil"), imageFilters(),
                                           [self](const QUrl &url) {
                                               if (self && !url.isEmpty())
                                                   self->pickProfilePhoto(url);
                                           });
}

// CustomImage::problem already decodes the file once to judge it; readImage then reads it again
// with the orientation applied. That second read can still fail, for instance if the file has
// changed meanwhile, hence the null test. False means that the drafts are untouched.
bool OnboardingState::pickProfilePhoto(const QUrl &url)
{
    if (CustomImage::problem(url))
        return false;
    const QImage image = readImage(url.toLocalFile());
    if (image.isNull())
        return false;
    applyPickedImage(image);
    return true;
}

bool OnboardingState::dropProfileImage(const QList<QUrl> &urls, const QByteArray &imageData)
{
    // When URLs come with the drop, only the first is tried: two dropped files give one picture,
    // and a first file that is refused does not fall back to imageData.
    if (!urls.isEmpty())
        return pickProfilePhoto(urls.first());
    QImage image;
    if (imageData.isEmpty() || !image.loadFromData(imageData))
        return false;
    applyPickedImage(image);
    return true;
}

// Common end of the file and drop paths. It keeps two forms of the picture, the full image for
// display and a reduced JPEG for the session, and clears the preset because a photo and a preset
// exclude each other. If the JPEG cannot be made, profilePhotoData is empty and finishOnboarding
// stores no photo.
void OnboardingState::applyPickedImage(const QImage &image)
{
    setProfilePhotoImage(image);
    setProfilePhotoData(downscaledJPEGData(image, 300, 0.85).value_or(QByteArray()));
    setSelectedPresetImageName(QString());
    setShowProfileImagePopover(false);
}

void OnboardingState::setProfilePhotoImage(const QImage &image)
{
    m_profilePhotoImage = image;
    // Cleared first, so that a null image or a failed PNG encoding leaves no trace of the previous
    // photo.
    m_profilePhotoSource.clear();
    if (!image.isNull()) {
        // The image is scaled until both sides cover 216: a 4000 x 3000 photo becomes 288 x 216,
        // so the shorter side still fills the avatar. An image with both sides at 216 or less is
        // kept as it is, never enlarged.
        const QImage shown = image.width() > avatarSourceSize || image.height() > avatarSourceSize
            ? image.scaled(avatarSourceSize, avatarSourceSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
            : image;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The avatar is handed to QML as text, a data URL holding the PNG, so no temporary file or
        // image provider is needed. It is built here once rather than at each read of
        // avatarSource.
        if (shown.save(&buffer, "PNG"))
            m_profilePhotoSource = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
    }
    // The image is not a property with its own signal, so the change has to be announced by hand.
    Q_EMIT pictureChanged();
}

// The mirror of applyPickedImage: choosing a preset drops both forms of the photo, so that only
// one source of picture remains.
void OnboardingState::selectPresetImage(const QString &resourceName)
{
    setSelectedPresetImageName(resourceName);
    setProfilePhotoData(QByteArray());
    setProfilePhotoImage(QImage());
    setShowProfileImagePopover(false);
}

void OnboardingState::removeProfileImage()
{
    setProfilePhotoData(QByteArray());
    setProfilePhotoImage(QImage());
    setSelectedPresetImageName(QString());
}

// A chosen preset comes first. If its name leads to no image source, the photo's data URL is
// returned, which is empty when there is no photo.
QString OnboardingState::avatarSource() const
{
    if (!selectedPresetImageName().isEmpty()) {
        const QString preset = SessionPicture::presetSource(selectedPresetImageName());
        if (!preset.isEmpty())
            return preset;
    }
    return m_profilePhotoSource;
}

bool OnboardingState::hasProfilePicture() const
{
    return !m_profilePhotoImage.isNull() || !selectedPresetImageName().isEmpty();
}

QVariantList OnboardingState::presetTiles() const
{
    QVariantList tiles;
    for (const QString &name : OnboardingRules::profilePresetImageNames()) {
        // selectedPresetImageName holds the resource name, not the short name, so the comparison
        // for "selected" must use the resource.
        const QString resource = OnboardingRules::presetResourceName(name);
        tiles.append(QVariantMap{{QStringLiteral("name"), name},
                                 {QStringLiteral("resourceName"), resource},
                                 {QStringLiteral("source"), SessionPicture::presetSource(resource)},
                                 {QStringLiteral("selected"), resource == selectedPresetImageName()}});
    }
    return tiles;
}

// Step 3: place of the session file ---------------------------------------------------------------

QString OnboardingState::step2FileName() const
{
    return step2URL().isEmpty() ? QString() : QFileInfo(step2URL().toLocalFile()).fileName();
}

QString OnboardingState::step2FolderPath() const
{
    return step2URL().isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(step2URL().toLocalFile()).absolutePath());
}

void OnboardingState::chooseDatabaseLocation()
{
    QPointer<OnboardingState> self(this);
    // The same list goes to the panel and, copied into the callback, to withFilterSuffix, so the
    // suffix is settled against the filters the user was shown.
    const QStringList filters = FilePanels::sessionFileFilters();
    FilePanels::current().chooseSaveLocation(QStringLiteral("Choisir l'emplacement de votre base de données"),
                                             OnboardingRules::defaultSessionFileName(), filters,
                                             [self, filters](const QUrl &url) {
                                                 if (self && !url.isEmpty())
                                                     self->acceptDatabaseLocation(FilePanels::withFilterSuffix(url, filters));
                                             });
}

// Only a local path with some content goes further. The folder is examined, not the file, since
// the file may not exist yet. A refusal for lack of space sets the message and returns before
// step2URL is touched, so an earlier choice stays.
void OnboardingState::acceptDatabaseLocation(const QUrl &url)
{
    if (!url.isLocalFile() || url.toLocalFile().isEmpty())
        return;
    const QString folder = QFileInfo(url.toLocalFile()).absolutePath();
    if (const std::optional<QString> problem = OnboardingRules::freeSpaceProblem(OnboardingRules::freeBytes(folder))) {
        setStep2Error(*problem);
        return;
    }
    setStep2Error(QString());
    setStep2URL(url);
}

void OnboardingState::confirmDatabaseLocation()
{
    // isSavingLocation also serves as a lock: a second call while the first save is running
    // returns here, so two saves cannot both move the wizard on.
    if (step2URL().isEmpty() || !m_store || isSavingLocation())
        return;
    // Set before the save starts, so that the session is written to the chosen place.
    m_store->setDefaultCDBFile(step2URL());
    setIsSavingLocation(true);
    const QPointer<OnboardingState> self(this);
    // Taken now because the callback runs later, when step2URL may no longer hold this file, and
    // the error message must name the one that was tried.
    const QString fileName = step2FileName();
    m_store->saveInBackground([self, fileName](const std::optional<QString> &error) {
        if (!self)
            return;
        // Released before the outcome is looked at, so that both success and failure let the user
        // act again.
        self->setIsSavingLocation(false);
        if (error) {
            // The file does not hold the session: it is not the session's
            // file, and the user chooses another place.
            if (self->m_store)
                self->m_store->clearDefaultCDBFile();
            self->setStep2Error(
                QStringLiteral("La session n'a pas pu être enregistrée dans « %1 ». %2").arg(fileName, *error));
            // Emptying the URL makes confirmDatabaseLocation refuse until another place is
            // accepted; the message set just above stays visible meanwhile.
            self->setStep2URL(QUrl());
            return;
        }
        self->goToOnboardingStep(true, 4);
    });
}

// Step 4: session code -------------------------------------------------------------------------------

bool OnboardingState::canSubmitCode() const
{
    return OnboardingRules::canSubmitCode(code(), codeConfirm());
}

bool OnboardingState::confirmationDiffers() const
{
    return OnboardingRules::confirmationDiffers(code(), codeConfirm());
}

// The first problem found by the rules stops here with its message, and nothing is written.
// Otherwise an older message is cleared, the digest rather than the typed code goes into the
// preferences, and the wizard moves to step 5.
void OnboardingState::saveAccessCode()
{
    if (const std::optional<QString> problem = OnboardingRules::codeProblem(code(), codeConfirm())) {
        setCodeError(*problem);
        return;
    }
    setCodeError(QString());
    if (m_store) {
        const QString digest = AppDataStore::codeDigest(code());
        m_store->editPreferences([&](AppPreferences &preferences) { preferences.appPassword = digest; });
    }
    saveSession();
    goToOnboardingStep(true, 5);
}

// Step 5: security questions ------------------------------------------------------------------------------

void OnboardingState::setSecurityQAs(const QList<SecurityQADraft> &drafts)
{
    if (m_securityQAs == drafts)
        return;
    // Must be worked out before the assignment, which would make both sizes equal. Typing an
    // answer leaves it false, so only securityQAsChanged goes out; going from 2 drafts to 3 also
    // emits questionCountChanged.
    const bool countChanges = drafts.size() != m_securityQAs.size();
    m_securityQAs = drafts;
    Q_EMIT securityQAsChanged();
    // The message goes once what it says no longer holds (a question and its
    // answer filled in, two alike told apart); another one waits for « Continuer ».
    if (!securityQAsError().isEmpty() && OnboardingRules::securityQuestionsProblem(m_securityQAs) != securityQAsError())
        setSecurityQAsError(QString());
    if (countChanges)
        Q_EMIT questionCountChanged();
}

QVariantList OnboardingState::questionDrafts() const
{
    QVariantList drafts;
    for (const SecurityQADraft &draft : m_securityQAs) {
        drafts.append(QVariantMap{{QStringLiteral("id"), draft.id.toString(QUuid::WithoutBraces)},
                                  {QStringLiteral("selection"), draft.selection},
                                  {QStringLiteral("customText"), draft.customText},
                                  {QStringLiteral("answer"), draft.answer},
                                  {QStringLiteral("isCustom"), draft.selection == customQuestionMarker()}});
    }
    return drafts;
}

// Upper limit of the list, tested again in addSecurityQuestionDraft, so a call beyond the maximum
// changes nothing.
bool OnboardingState::canAddQuestion() const
{
    return m_securityQAs.size() < OnboardingRules::maximumQuestionCount();
}

// At least one question always stays: with 2 drafts one may go, with 1 the removal is refused.
bool OnboardingState::canRemoveQuestion() const
{
    return m_securityQAs.size() >= 2;
}

QStringList OnboardingState::predefinedQuestions()
{
    return OnboardingRules::predefinedSecurityQuestions();
}

QString OnboardingState::customQuestionMarker()
{
    return OnboardingRules::customQuestionMarker();
}

void OnboardingState::addSecurityQuestionDraft()
{
    if (!canAddQuestion())
        return;
    // The edit is made on a copy. Changing m_securityQAs directly would make setSecurityQAs
    // compare the list with itself and emit nothing; the other draft editors below work the same
    // way for the same reason.
    QList<SecurityQADraft> drafts = m_securityQAs;
    drafts.append(OnboardingRules::emptyQuestionDraft());
    setSecurityQAs(drafts);
}

void OnboardingState::removeSecurityQuestionDraft(int position)
{
    // The position comes from QML, so it is checked against the list: with 3 drafts only 0, 1 and
    // 2 pass.
    if (!canRemoveQuestion() || position < 0 || position >= m_securityQAs.size())
        return;
    QList<SecurityQADraft> drafts = m_securityQAs;
    drafts.removeAt(position);
    setSecurityQAs(drafts);
}

void OnboardingState::setQuestionSelection(int position, const QString &selection)
{
    if (position < 0 || position >= m_securityQAs.size())
        return;
    // Only the selection changes; the custom text and the answer stay, so going back to the custom
    // choice finds the text again.
    QList<SecurityQADraft> drafts = m_securityQAs;
    drafts[position].selection = selection;
    setSecurityQAs(drafts);
}

void OnboardingState::setQuestionCustomText(int position, const QString &text)
{
    if (position < 0 || position >= m_securityQAs.size())
        return;
    QList<SecurityQADraft> drafts = m_securityQAs;
    drafts[position].customText = text;
    setSecurityQAs(drafts);
}

void OnboardingState::setQuestionAnswer(int position, const QString &answer)
{
    if (position < 0 || position >= m_securityQAs.size())
        return;
    QList<SecurityQADraft> drafts = m_securityQAs;
    drafts[position].answer = answer;
    setSecurityQAs(drafts);
}

// buildSecurityQuestions both checks the drafts and gives the questions in the form the store
// takes. On an error the store keeps what it had and the user stays on the step.
void OnboardingState::saveSecurityQuestions()
{
    const OnboardingRules::QuestionsOutcome outcome = OnboardingRules::buildSecurityQuestions(m_securityQAs);
    if (outcome.error) {
        setSecurityQAsError(*outcome.error);
        return;
    }
    setSecurityQAsError(QString());
    if (m_store)
        m_store->setSecurityQuestions(outcome.questions);
    saveSession();
    goToOnboardingStep(true, 6);
}

// Step 6: modules ----------------------------------------------------------------------------------------------

void OnboardingState::setModules(const QList<LaunchModuleCard> &modules)
{
    if (m_modules == modules)
        return;
    m_modules = modules;
    Q_EMIT modulesChanged();
}

QVariantList OnboardingState::moduleCards() const
{
    QVariantList cards;
    // Goes by index because whether a card is locked depends on its place in the whole list, not
    // on the card alone.
    for (int i = 0; i < m_modules.size(); ++i) {
        const LaunchModuleCard &card = m_modules.at(i);
        cards.append(QVariantMap{{QStringLiteral("id"), card.id},
                                 {QStringLiteral("displayName"), card.displayName},
                                 {QStringLiteral("icon"), card.icon},
                                 {QStringLiteral("iconColor"), card.iconColor},
                                 {QStringLiteral("isEnabled"), card.isEnabled},
                                 {QStringLiteral("locked"), OnboardingRules::isLocked(m_modules, i)}});
    }
    return cards;
}

QStringList OnboardingState::moduleIDs() const
{
    QStringList ids;
    for (const LaunchModuleCard &card : m_modules)
        ids.append(card.id);
    return ids;
}

// Saving needs at least one enabled module; saveModules tests it again and otherwise does nothing.
bool OnboardingState::canSaveModules() const
{
    return OnboardingRules::enabledCount(m_modules) > 0;
}

void OnboardingState::toggleModule(int position)
{
    // The rule works on a copy and says whether it accepted the change. A refused toggle is thrown
    // away with the copy, so no signal is emitted.
    QList<LaunchModuleCard> modules = m_modules;
    if (OnboardingRules::toggleModule(modules, position))
        setModules(modules);
}

void OnboardingState::saveModules()
{
    if (!canSaveModules())
        return;
    // The choice is applied to the stored sidebar items in place, inside the edit, rather than
    // replacing the list with the cards.
    if (m_store) {
        m_store->editPreferences(
            [&](AppPreferences &preferences) { OnboardingRules::applyModules(preferences.sidebarMenuItems, m_modules); });
    }
    saveSession();
    goToOnboardingStep(true, 7);
}

// Step 7: company -----------------------------------------------------------------------------------------------

void OnboardingState::chooseCompanyLogo()
{
    QPointer<OnboardingState> self(this);
    FilePanels::current().chooseFileToOpen(QStringLiteral("Choisir un logo"), logoFilters(), [self](const QUrl &url) {
        if (self && !url.isEmpty())
            self->acceptCompanyLogo(url);
    });
}

void OnboardingState::acceptCompanyLogo(const QUrl &url)
{
    // A file that is not a picture changes nothing.
    if (CustomImage::problem(url) || !m_store)
        return;
    const CustomImage::Imported imported = CustomImage::import(*m_store, url, QStringLiteral("invoiceLogo"));
    if (!imported.url.isEmpty())
        m_store->editPreferences([&](AppPreferences &preferences) { preferences.invoiceLogoURL = imported.url; });
    // Shown even when the copy failed; the preferences then keep their logo.
    setCompanyLogoSource(imported.url.isEmpty() ? url : imported.url);
}

// Resets the shown logo and the preference; no file is deleted here.
void OnboardingState::removeCompanyLogo()
{
    setCompanyLogoSource(QUrl());
    if (m_store)
        m_store->editPreferences([](AppPreferences &preferences) { preferences.invoiceLogoURL.reset(); });
}

void OnboardingState::saveCompanyInfo()
{
    if (m_store) {
        const CompanyDraft draft{companyDisplayName(), companyOwnerName(), companyLegalStatus(),
                                 companySiret(),       companyAddress1(),  companyAddress2()};
        // Both settings are read from the store, altered by applyCompany, then written back.
        // Starting from the stored values rather than blank ones matters, since the draft carries
        // only six texts.
        CompanySettings company = m_store->companySettings();
        AccountingRecipeSettings recipe = m_store->accountingRecipeSettings();
        OnboardingRules::applyCompany(draft, company, recipe);
        m_store->setCompanySettings(company);
        m_store->setAccountingRecipeSettings(recipe);
    }
    saveSession();
    goToOnboardingStep(true, finalScreen);
}

// Final screen ------------------------------------------------------------------------------------------------------

QUrl OnboardingState::sessionFileURL() const
{
    if (m_store && !m_store->defaultCDBFileURL().isEmpty())
        return m_store->defaultCDBFileURL();
    return AppDataStore::defaultDatabaseURL();
}

void OnboardingState::finishOnboarding()
{
    // Without a store there is no session to hand over, so finished is not emitted either.
    if (!m_store)
        return;
    AppLaunchState::shared().setOnboardingInProgress(false);
    const QString name = sessionNameInput().trimmed();
    const std::optional<QString> preset =
        selectedPresetImageName().isEmpty() ? std::nullopt : std::optional<QString>(selectedPresetImageName());
    // A preset rules the photo out even if photo data is present, so the store and the recent
    // files list never receive both.
    const std::optional<QByteArray> photo =
        preset || profilePhotoData().isEmpty() ? std::nullopt : std::optional<QByteArray>(profilePhotoData());
    m_store->setSessionName(name);
    m_store->setSessionProfileImageName(preset);
    m_store->setSessionProfilePhotoData(photo);
    m_store->editPreferences([](AppPreferences &preferences) { preferences.tutorialShouldShowIntro = true; });
    saveSession();
    // The entry gets the same picture as the store, but a blank name is passed as no name at all:
    // "  " is trimmed to nothing, stored as empty text and sent here as nullopt.
    RecentFilesStore::shared().add(sessionFileURL(), photo, name.isEmpty() ? std::nullopt : std::optional<QString>(name),
                                   preset);
    // Emitted last, once the store holds the final values and the recent entry has been added,
    // because listeners take the session over from here.
    Q_EMIT finished();
}
