#pragma once

// The external tools section: the access-code gate and its unlocking for the
// visit, the tools page (cards, tag filter, header search), the detail panel
// with the copy and open actions, the tool form and the settings sheet
// "Paramètres outils externes" (access code and tags).

#include "platform/property.h"
#include "section/section_state.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <QVariantList>

#include <functional>
#include <optional>

class SecretClipboard;
class TagListEditorModel;
struct ExternalTool;
namespace ExternalToolsRules {
struct CodeAction;
struct ToolDraft;
}

Q_MOC_INCLUDE("components/tag_list_editor_model.h")
Q_MOC_INCLUDE("store/app_data_store.h")

// A tag of a card, of the panel or of the form: the tag chips read these names.
class ExternalToolTagValue
{
    Q_GADGET
    QML_VALUE_TYPE(externalToolTag)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString colorOption MEMBER colorOption)

public:
    QString id;
    QString name;
    QString colorOption;
    bool operator==(const ExternalToolTagValue &) const = default;
};

// One card of the grid.
class ExternalToolCardValue
{
    Q_GADGET
    QML_VALUE_TYPE(externalToolCard)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString displayName MEMBER displayName)
    Q_PROPERTY(QString login MEMBER login)
    Q_PROPERTY(QString brandIconName MEMBER brandIconName)
    Q_PROPERTY(QUrl logoURL MEMBER logoURL)
    // externalToolTag values: the first four.
    Q_PROPERTY(QVariantList tags MEMBER tags)
    // "+2" for the tags beyond the first four; empty otherwise.
    Q_PROPERTY(QString extraTagsText MEMBER extraTagsText)

public:
    QString id;
    QString displayName;
    QString login;
    QString brandIconName;
    QUrl logoURL;
    QVariantList tags;
    QString extraTagsText;
    bool operator==(const ExternalToolCardValue &) const = default;
};

// The detail panel of the selected tool; `isValid` false when none is shown.
class ExternalToolDetailValue
{
    Q_GADGET
    QML_VALUE_TYPE(externalToolDetail)
    Q_PROPERTY(bool isValid MEMBER isValid)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString displayName MEMBER displayName)
    Q_PROPERTY(QString brandIconName MEMBER brandIconName)
    Q_PROPERTY(QUrl logoURL MEMBER logoURL)
    Q_PROPERTY(QString login MEMBER login)
    Q_PROPERTY(bool hasPassword MEMBER hasPassword)
    // The password while revealed, else its bullets.
    Q_PROPERTY(QString passwordText MEMBER passwordText)
    Q_PROPERTY(QString websiteURL MEMBER websiteURL)
    Q_PROPERTY(QString notes MEMBER notes)
    Q_PROPERTY(QVariantList tags MEMBER tags)

public:
    bool isValid = false;
    QString id;
    QString displayName;
    QString brandIconName;
    QUrl logoURL;
    QString login;
    bool hasPassword = false;
    QString passwordText;
    QString websiteURL;
    QString notes;
    QVariantList tags;
    bool operator==(const ExternalToolDetailValue &) const = default;
};

// The cards, newest first: roles "recordID" and "card".
class ExternalToolCardsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the external tools section.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;
    void setCards(QList<ExternalToolCardValue> cards);
    int count() const { return int(m_cards.size()); }
    const QList<ExternalToolCardValue> &cards() const { return m_cards; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<ExternalToolCardValue> m_cards;
};

// The fields of the tool form.
class ExternalToolForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the external tools section.")
    VZ_READONLY_PROPERTY(bool, isEditing, setIsEditing, false)
    VZ_READONLY_PROPERTY(QString, name, setName)
    VZ_READONLY_PROPERTY(QString, login, setLogin)
    VZ_READONLY_PROPERTY(QString, password, setPassword)
    VZ_READONLY_PROPERTY(QString, websiteURL, setWebsiteURL)
    VZ_READONLY_PROPERTY(QString, notes, setNotes)
    VZ_READONLY_PROPERTY(QString, brandIconName, setBrandIconName)
    VZ_READONLY_PROPERTY(QUrl, logoURL, setLogoURL)
    VZ_READONLY_PROPERTY(QStringList, selectedTagIDs, setSelectedTagIDs)
    VZ_READONLY_PROPERTY(bool, showBrandIconPicker, setShowBrandIconPicker, false)
    VZ_READONLY_PROPERTY(bool, isSaving, setIsSaving, false)
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY isEditingChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)

public:
    explicit ExternalToolForm(QObject *parent = nullptr);

    void prepareNew();
    void load(const ExternalTool &tool);
    ExternalToolsRules::ToolDraft draft() const;
    QString sheetTitle() const;
    bool hasImage() const { return !brandIconName().isEmpty() || !logoURL().isEmpty(); }
    // The copies of pictures picked in this form since it opened; forgotten by takePickedCopies().
    QList<QUrl> takePickedCopies() { return std::exchange(m_pickedCopies, {}); }
    const std::optional<QString> &clearedForName() const { return m_clearedForName; }

    // Typing ----------------------------------------------------------------------------
    Q_INVOKABLE void editName(const QString &name);
    Q_INVOKABLE void nameFocusChanged(bool focused);
    Q_INVOKABLE void editLogin(const QString &text);
    Q_INVOKABLE void editPassword(const QString &text);
    Q_INVOKABLE void editWebsiteURL(const QString &text);
    Q_INVOKABLE void editNotes(const QString &text);
    Q_INVOKABLE void toggleTag(const QString &id);
    // Image -----------------------------------------------------------------------------
    Q_INVOKABLE void openBrandIconPicker() { setShowBrandIconPicker(true); }
    Q_INVOKABLE void closeBrandIconPicker() { setShowBrandIconPicker(false); }
    Q_INVOKABLE void applyBrandAsset(const QString &asset);
    // A picture picked or dropped here, already copied into the media folder.
    Q_INVOKABLE void applyLogoFile(const QUrl &copy);
    Q_INVOKABLE void removeImage();

Q_SIGNALS:
    // A watched field was changed by the user: the form holds changes.
    void edited();
    void imageChanged();

private:
    void proposeBrandIcon();
    // A typed field: set, then `edited`, only when it changed.
    void editField(const QString &(ExternalToolForm::*field)() const, void (ExternalToolForm::*set)(const QString &),
                   const QString &text);

    std::optional<QString> m_clearedForName;
    QList<QUrl> m_pickedCopies;
};

class ExternalToolsState : public SectionState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Registered by the main view.")
    Q_PROPERTY(ExternalToolCardsModel *cards READ cards CONSTANT)
    Q_PROPERTY(ExternalToolForm *form READ form CONSTANT)
    Q_PROPERTY(TagListEditorModel *tagsDraft READ tagsDraft CONSTANT)
    // For the logo picker, which copies a picked picture into the media folder.
    Q_PROPERTY(AppDataStore *store READ store CONSTANT)

    // Gate.
    VZ_READONLY_PROPERTY(bool, isExternalToolsUnlocked, setIsExternalToolsUnlocked, false)
    Q_PROPERTY(QString externalToolsCodeInput READ externalToolsCodeInput WRITE setExternalToolsCodeInput NOTIFY externalToolsCodeInputChanged)
    VZ_READONLY_PROPERTY(QString, externalToolsCodeError, setExternalToolsCodeError)
    VZ_PROPERTY(bool, showExternalToolsCodeReveal, setShowExternalToolsCodeReveal, false)
    Q_PROPERTY(bool isCodeSet READ isCodeSet NOTIFY isCodeSetChanged)

    // Page.
    VZ_READONLY_PROPERTY(QString, selectedExternalToolID, setSelectedExternalToolID)
    VZ_PROPERTY(QStringList, selectedExternalToolTagFilter, setSelectedExternalToolTagFilter)
    // The header's list search, bound by the page.
    VZ_PROPERTY(QString, searchText, setSearchText)
    VZ_READONLY_PROPERTY(QString, externalToolCopyFeedback, setExternalToolCopyFeedback)
    VZ_PROPERTY(bool, externalToolFormShowPassword, setExternalToolFormShowPassword, false)
    VZ_READONLY_PROPERTY(QVariantList, tagItems, setTagItems)
    VZ_READONLY_PROPERTY(ExternalToolDetailValue, selectedDetail, setSelectedDetail)

    // Settings sheet.
    VZ_PROPERTY(QString, externalToolsCurrentCodeDraft, setExternalToolsCurrentCodeDraft)
    VZ_PROPERTY(QString, externalToolsNewCodeDraft, setExternalToolsNewCodeDraft)
    VZ_PROPERTY(QString, externalToolsConfirmCodeDraft, setExternalToolsConfirmCodeDraft)
    VZ_PROPERTY(bool, showExternalToolsCurrentCodeText, setShowExternalToolsCurrentCodeText, false)
    VZ_PROPERTY(bool, showExternalToolsNewCodeText, setShowExternalToolsNewCodeText, false)
    VZ_PROPERTY(bool, showExternalToolsConfirmCodeText, setShowExternalToolsConfirmCodeText, false)
    VZ_READONLY_PROPERTY(QString, externalToolsCurrentCodeError, setExternalToolsCurrentCodeError)
    VZ_READONLY_PROPERTY(QString, externalToolsNewCodeError, setExternalToolsNewCodeError)
    VZ_READONLY_PROPERTY(QString, externalToolsCodeSuccessMessage, setExternalToolsCodeSuccessMessage)
    // "code", "tags" or empty.
    VZ_PROPERTY(QString, openExternalToolsSettingsSection, setOpenExternalToolsSettingsSection)
    VZ_READONLY_PROPERTY(bool, isSavingSettings, setIsSavingSettings, false)

public:
    static constexpr int copyFeedbackMs = 1600;
    static inline const QString formSheet = QStringLiteral("externalToolForm");
    static inline const QString settingsSheet = QStringLiteral("externalToolsSettings");

    ExternalToolsState(AppDataStore *store, SectionServices *services, QObject *parent = nullptr);
    ~ExternalToolsState() override;

    QUrl pageSource() const override;
    ExternalToolCardsModel *cards() const { return m_cards; }
    ExternalToolForm *form() const { return m_form; }
    TagListEditorModel *tagsDraft() const { return m_tagsDraft; }
    SecretClipboard *clipboard() const { return m_clipboard; }
    const QString &externalToolsCodeInput() const { return m_codeInput; }
    void setExternalToolsCodeInput(const QString &text);
    bool isCodeSet() const;

    // What the page lists, for tests.
    QList<QUuid> shownIDs() const;
    void setUrlOpener(std::function<void(const QUrl &)> opener) { m_openUrl = std::move(opener); }
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // Gate -----------------------------------------------------------------------------------
    Q_INVOKABLE void unlockExternalTools();
    Q_INVOKABLE void openExternalToolsCodeSettings();
    Q_INVOKABLE void continueExternalToolsWithoutCode();

    // Page and panel --------------------------------------------------------------------------
    Q_INVOKABLE void selectExternalTool(const QString &id);
    void selectExternalTool(const std::optional<QUuid> &id);
    Q_INVOKABLE void closeExternalToolDetail();
    Q_INVOKABLE void copyLogin(const QString &id);
    Q_INVOKABLE void copyPassword(const QString &id);
    Q_INVOKABLE void openExternalToolURL(const QString &id);
    Q_INVOKABLE void requestDeletion(const QString &id);

    // Form -------------------------------------------------------------------------------------
    Q_INVOKABLE void prepareExternalToolForm();
    Q_INVOKABLE void loadExternalToolIntoForm(const QString &id);
    // Footer button, Return in the name field, the guard's "Enregistrer":
    // false when refused or while a save runs.
    Q_INVOKABLE bool saveExternalToolForm();
    Q_INVOKABLE void requestCloseForm();

    // Settings ---------------------------------------------------------------------------------
    Q_INVOKABLE void openExternalToolsSettings();
    Q_INVOKABLE void toggleSettingsSection(const QString &key);
    Q_INVOKABLE void applyExternalToolsAccessCode();
    Q_INVOKABLE void removeExternalToolsAccessCode();
    Q_INVOKABLE bool saveExternalToolsSettings();
    Q_INVOKABLE void requestCloseExternalToolsSettings();

Q_SIGNALS:
    void externalToolsCodeInputChanged();
    void isCodeSetChanged();

private:
    void refresh();
    void refreshDetail();
    void lock();
    void prepareExternalToolsSettings();
    std::optional<ExternalTool> storedTool(const QString &id) const;
    void copyValue(const QString &text, bool secret, const QString &message);
    // The code an action of the settings sheet stores, once every check passed.
    void storeAccessCode(const ExternalToolsRules::CodeAction &action);
    void openForm(bool editing);
    QDateTime now() const;

    ExternalToolCardsModel *m_cards;
    ExternalToolForm *m_form;
    TagListEditorModel *m_tagsDraft;
    SecretClipboard *m_clipboard;
    QString m_codeInput;
    bool m_codeWasSet = false;
    std::optional<QUuid> m_selected;
    std::optional<QUuid> m_editingID;
    QList<QUuid> m_shown;
    std::function<void(const QUrl &)> m_openUrl;
    std::function<QDateTime()> m_clock;
};
