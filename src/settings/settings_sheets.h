#pragma once

// The settings sheets of the activities, documents and stock sections: each
// holds the drafts of one sheet, loaded from the store when the sheet opens,
// edited by the sheet's QML, and written back by one save. The changes flag of
// the unsaved-changes guard follows a comparison of every field of the drafts
// with what was loaded.

#include "platform/property.h"
#include "settings/settings_rules.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class AppDataStore;
class SectionServices;
class SheetsState;
class TagListEditorModel;

Q_MOC_INCLUDE("components/tag_list_editor_model.h")

// What the three sheets share: the open accordion section, the loading
// placeholder of the first turn, the changes flag and the save.
class SettingsSheetBase : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the settings state.")
    // Key of the open accordion section; empty: all closed.
    VZ_PROPERTY(QString, openSection, setOpenSection)
    VZ_READONLY_PROPERTY(bool, loading, setLoading, true)
    // The drafts differ from what was loaded.
    VZ_READONLY_PROPERTY(bool, dirty, setDirty, false)
    // Its save is being written.
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY savingChanged)
    // The key of the sheet in the chain while it is up.
    VZ_READONLY_PROPERTY(QString, sheetKey, setSheetKey)

public:
    SettingsSheetBase(AppDataStore *store, SectionServices *services, const QString &kind, QObject *parent = nullptr);

    const QString &kind() const { return m_kind; }
    AppDataStore *store() const { return m_store; }
    bool isSaving() const;

    // The chain presented the sheet: drafts from the store, every section
    // closed, the placeholder for one turn, then a clean sheet.
    void present(const QString &key);
    // Opens a section, or closes it when it is the open one.
    Q_INVOKABLE void toggleSection(const QString &key);
    // Writes the drafts into the store and saves in the background, after any
    // save already running; the sheet closes when the file is written, and
    // stays open with the error shown when it is not, the store as it was
    // before. False without a session, and while its last save is written.
    Q_INVOKABLE bool save();
    // The close button: at once when clean, else "Quitter sans enregistrer ?".
    Q_INVOKABLE void requestClose();

Q_SIGNALS:
    void savingChanged();
    void draftChanged();

protected:
    // Sheets with nothing to prepare show their content from the first frame.
    void setUsesLoadingTurn(bool uses) { m_usesLoadingTurn = uses; }
    // Loads the drafts from the store and takes them as the clean state.
    virtual void loadDrafts() = 0;
    // Writes the drafts into the store; returns what puts back the values they
    // replaced, which a failed save runs: the file never held them.
    virtual std::function<void()> applyDrafts() = 0;
    virtual bool draftsDiffer() const = 0;
    // Call after each edit of a draft.
    void edited();

    SheetsState *sheets() const;

    AppDataStore *m_store;
    QPointer<SectionServices> m_services;

private:
    QString m_kind;
    bool m_usesLoadingTurn = true;
    // Saves of this sheet still being written.
    int m_ownSaves = 0;
};

class ProjectSettingsSheet : public SettingsSheetBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the settings state.")
    Q_PROPERTY(TagListEditorModel *statuses READ statuses CONSTANT)
    Q_PROPERTY(TagListEditorModel *clientTags READ clientTags CONSTANT)
    Q_PROPERTY(TagListEditorModel *personalTags READ personalTags CONSTANT)
    Q_PROPERTY(QStringList typeOptions READ typeOptions NOTIFY draftChanged)
    // The category titles as saved, for the section titles and placeholders.
    Q_PROPERTY(QString firstCategoryTitle READ firstCategoryTitle NOTIFY savedTitlesChanged)
    Q_PROPERTY(QString secondCategoryTitle READ secondCategoryTitle NOTIFY savedTitlesChanged)

public:
    ProjectSettingsSheet(AppDataStore *store, SectionServices *services, QObject *parent = nullptr);

    TagListEditorModel *statuses() const { return m_statuses; }
    TagListEditorModel *clientTags() const { return m_clientTags; }
    TagListEditorModel *personalTags() const { return m_personalTags; }
    QStringList typeOptions() const { return m_typeOptions; }
    QString firstCategoryTitle() const;
    QString secondCategoryTitle() const;

    Q_INVOKABLE QString categoryTitle(int index) const;
    Q_INVOKABLE void setCategoryTitle(int index, const QString &title);

    SettingsRules::ProjectSettingsDraft draft() const;

Q_SIGNALS:
    void savedTitlesChanged();

protected:
    void loadDrafts() override;
    std::function<void()> applyDrafts() override;
    bool draftsDiffer() const override;

private:
    TagListEditorModel *m_statuses;
    TagListEditorModel *m_clientTags;
    TagListEditorModel *m_personalTags;
    QStringList m_typeOptions;
    SettingsRules::ProjectSettingsDraft m_loaded;
};

class DocumentSettingsSheet : public SettingsSheetBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the settings state.")
    Q_PROPERTY(TagListEditorModel *quoteStatuses READ quoteStatuses CONSTANT)
    Q_PROPERTY(TagListEditorModel *invoiceStatuses READ invoiceStatuses CONSTANT)
    // "Livre de recettes" opened from the receipts book; empty from the documents.
    VZ_READONLY_PROPERTY(QString, overrideTitle, setOverrideTitle)
    Q_PROPERTY(bool isReceiptsBookMode READ isReceiptsBookMode NOTIFY overrideTitleChanged)
    Q_PROPERTY(QVariantMap company READ companyMap NOTIFY draftChanged)
    Q_PROPERTY(QVariantMap recipe READ recipeMap NOTIFY draftChanged)
    // The logo shown by the logo box (the draft's, else the saved one); "" for none.
    Q_PROPERTY(QString logoSource READ logoSource NOTIFY draftChanged)
    Q_PROPERTY(bool offersLogoRemoval READ offersLogoRemoval NOTIFY draftChanged)
    // Accepted payment methods: {name, icon, selected, custom}, presets first.
    Q_PROPERTY(QVariantList paymentMethodCards READ paymentMethodCards NOTIFY draftChanged)
    Q_PROPERTY(QStringList paymentMethodIconChoices READ paymentMethodIconChoices CONSTANT)
    // The add row of a method of the user's own; kept from one opening to the next.
    VZ_PROPERTY(QString, newPaymentMethodDraft, setNewPaymentMethodDraft)
    VZ_PROPERTY(QString, newPaymentMethodIconDraft, setNewPaymentMethodIconDraft, QStringLiteral("creditcard.fill"))

public:
    DocumentSettingsSheet(AppDataStore *store, SectionServices *services, QObject *parent = nullptr);

    TagListEditorModel *quoteStatuses() const { return m_quoteStatuses; }
    TagListEditorModel *invoiceStatuses() const { return m_invoiceStatuses; }
    bool isReceiptsBookMode() const { return overrideTitle() == SettingsRules::receiptsBookTitle(); }
    void setMode(const QString &overrideTitle) { setOverrideTitle(overrideTitle); }

    QVariantMap companyMap() const;
    QVariantMap recipeMap() const;
    QString logoSource() const;
    bool offersLogoRemoval() const;
    QVariantList paymentMethodCards() const;
    static QStringList paymentMethodIconChoices() { return SettingsRules::paymentMethodIconChoices(); }

    // One text field of the company record or of the receipts-book block, by
    // its field name ("displayName", "bankIBAN", "companyName", …).
    Q_INVOKABLE void setCompanyField(const QString &field, const QString &value);
    Q_INVOKABLE void setRecipeField(const QString &field, const QString &value);
    // "Choisir un logo": an image copied into the media folder becomes the draft logo.
    Q_INVOKABLE void chooseInvoiceLogo();
    // The copy of a chosen file; false when the file is no image or the copy failed.
    Q_INVOKABLE bool useLogoFile(const QUrl &file);
    Q_INVOKABLE void removeInvoiceLogo();
    Q_INVOKABLE void togglePaymentMethod(const QString &name, bool selected);
    Q_INVOKABLE bool addCustomPaymentMethod();
    Q_INVOKABLE void removeCustomPaymentMethod(const QString &name);
    Q_INVOKABLE void selectPaymentMethodIcon(const QString &symbol);

    const SettingsRules::DocumentSettingsDraft &draft() const { return m_draft; }
    SettingsRules::DocumentSettingsDraft currentDraft() const;

protected:
    void loadDrafts() override;
    std::function<void()> applyDrafts() override;
    bool draftsDiffer() const override;

private:
    void companyEdited();

    TagListEditorModel *m_quoteStatuses;
    TagListEditorModel *m_invoiceStatuses;
    SettingsRules::DocumentSettingsDraft m_draft;
    SettingsRules::DocumentSettingsDraft m_loaded;
};

// One card of "Seuils de stock": its stepper's value and range, and whether
// each of its buttons steps.
class StockThresholdCard
{
    Q_GADGET
    QML_VALUE_TYPE(stockThresholdCard)
    Q_PROPERTY(QString field MEMBER field)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString symbol MEMBER symbol)
    // Tag colour name of the card's tint.
    Q_PROPERTY(QString tone MEMBER tone)
    Q_PROPERTY(int value MEMBER value)
    Q_PROPERTY(int minimum MEMBER minimum)
    Q_PROPERTY(int maximum MEMBER maximum)
    Q_PROPERTY(bool canDecrease READ canDecrease)
    Q_PROPERTY(bool canIncrease READ canIncrease)

public:
    QString field;
    QString title;
    QString symbol;
    QString tone;
    int value = 0;
    int minimum = 0;
    int maximum = 0;

    bool canDecrease() const { return value > minimum; }
    bool canIncrease() const { return value < maximum; }
};

class StockSettingsSheet : public SettingsSheetBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the settings state.")
    Q_PROPERTY(TagListEditorModel *tags READ tags CONSTANT)
    // "Paramètres stock", "Paramètres dépenses".
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QVariantMap settings READ settingsMap NOTIFY draftChanged)
    // {id, name, tagIDs} / {id, name, categoryIDs} / {id, name, parentTagIDs, colorOption}
    Q_PROPERTY(QVariantList categories READ categoryMaps NOTIFY draftChanged)
    Q_PROPERTY(QVariantList subCategories READ subCategoryMaps NOTIFY draftChanged)
    Q_PROPERTY(QVariantList subTags READ subTagMaps NOTIFY draftChanged)
    // Items of the parent pickers: {id, title[, colorOption]}.
    Q_PROPERTY(QVariantList categoryChoices READ categoryChoices NOTIFY draftChanged)
    Q_PROPERTY(QVariantList tagChoices READ tagChoices NOTIFY draftChanged)
    Q_PROPERTY(int tagCount READ tagCount NOTIFY draftChanged)
    // The add rows, kept from one opening to the next.
    VZ_PROPERTY(QString, newCategoryName, setNewCategoryName)
    VZ_PROPERTY(QString, newSubCategoryName, setNewSubCategoryName)
    VZ_PROPERTY(QStringList, newSubCategoryParentIDs, setNewSubCategoryParentIDs)
    VZ_PROPERTY(QString, newSubTagName, setNewSubTagName)
    VZ_PROPERTY(QStringList, newSubTagParentTagIDs, setNewSubTagParentTagIDs)
    VZ_PROPERTY(QString, newSubTagColor, setNewSubTagColor, QStringLiteral("blue"))
    // The add buttons of the sub-categories and sub-tags take no blank name
    // (the categories' add button is never disabled: a blank name adds nothing).
    Q_PROPERTY(bool canAddSubCategory READ canAddSubCategory NOTIFY newSubCategoryNameChanged)
    Q_PROPERTY(bool canAddSubTag READ canAddSubTag NOTIFY newSubTagNameChanged)
    // "Rupture de stock" (0 to 50) and "Presque épuisé" (1 to 100).
    Q_PROPERTY(StockThresholdCard outOfStockCard READ outOfStockCard NOTIFY draftChanged)
    Q_PROPERTY(StockThresholdCard lowStockCard READ lowStockCard NOTIFY draftChanged)

public:
    StockSettingsSheet(AppDataStore *store, SectionServices *services, std::function<QString()> stockMenuName,
                       QObject *parent = nullptr);

    TagListEditorModel *tags() const { return m_tags; }
    QString title() const;
    void setOverrideTitle(const std::optional<QString> &title);

    QVariantMap settingsMap() const;
    QVariantList categoryMaps() const;
    QVariantList subCategoryMaps() const;
    QVariantList subTagMaps() const;
    QVariantList categoryChoices() const;
    QVariantList tagChoices() const;
    int tagCount() const;

    bool canAddSubCategory() const { return SettingsRules::isAddableName(newSubCategoryName()); }
    bool canAddSubTag() const { return SettingsRules::isAddableName(newSubTagName()); }
    StockThresholdCard outOfStockCard() const;
    StockThresholdCard lowStockCard() const;

    // Thresholds (kept within 0…50 and 1…100) and filter names ("labelTags", …).
    Q_INVOKABLE void setOutOfStockThreshold(int value);
    Q_INVOKABLE void setLowStockThreshold(int value);
    // A stepper's button: one unit down (-1) or up (+1), within the card's range.
    Q_INVOKABLE void stepThreshold(const QString &field, int step);
    Q_INVOKABLE void setLabel(const QString &field, const QString &value);

    // Rows reach their entry by position and identifier: an edit whose
    // position no longer holds that entry goes to the entry with that
    // identifier, or nowhere.
    Q_INVOKABLE void renameCategory(int row, const QString &id, const QString &name);
    Q_INVOKABLE void setCategoryTags(const QString &id, const QStringList &tagIDs);
    Q_INVOKABLE void deleteCategory(const QString &id);
    Q_INVOKABLE void moveCategory(int from, int to);
    Q_INVOKABLE bool addCategory();

    Q_INVOKABLE void renameSubCategory(int row, const QString &id, const QString &name);
    Q_INVOKABLE void setSubCategoryParents(const QString &id, const QStringList &categoryIDs);
    Q_INVOKABLE void deleteSubCategory(const QString &id);
    Q_INVOKABLE void moveSubCategory(int from, int to);
    Q_INVOKABLE bool addSubCategory();

    Q_INVOKABLE void renameSubTag(int row, const QString &id, const QString &name);
    Q_INVOKABLE void setSubTagParents(const QString &id, const QStringList &tagIDs);
    Q_INVOKABLE void setSubTagColor(const QString &id, const QString &colorOption);
    Q_INVOKABLE void deleteSubTag(const QString &id);
    Q_INVOKABLE void moveSubTag(int from, int to);
    Q_INVOKABLE bool addSubTag();

    SettingsRules::StockSettingsDraft currentDraft() const;

Q_SIGNALS:
    void titleChanged();

protected:
    void loadDrafts() override;
    std::function<void()> applyDrafts() override;
    bool draftsDiffer() const override;

private:
    TagListEditorModel *m_tags;
    std::function<QString()> m_stockMenuName;
    std::optional<QString> m_overrideTitle;
    SettingsRules::StockSettingsDraft m_draft;
    SettingsRules::StockSettingsDraft m_loaded;
};

// The tag settings sheet of the clients or of the catalogue: the section's
// tag list, edited as a draft.
class TagSettingsSheet : public SettingsSheetBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the settings state.")
    Q_PROPERTY(TagListEditorModel *tags READ tags CONSTANT)
    // "Paramètres clients", "Paramètres catalogue".
    Q_PROPERTY(QString title READ title NOTIFY titlesChanged)
    // "Nouveau tag client".
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY titlesChanged)

public:
    enum class Module { clients, services };
    TagSettingsSheet(AppDataStore *store, SectionServices *services, Module module,
                     std::function<QString()> menuName, QObject *parent = nullptr);

    TagListEditorModel *tags() const { return m_tags; }
    QString title() const;
    QString placeholder() const;

Q_SIGNALS:
    void titlesChanged();

protected:
    void loadDrafts() override;
    std::function<void()> applyDrafts() override;
    bool draftsDiffer() const override;

private:
    Module m_module;
    TagListEditorModel *m_tags;
    std::function<QString()> m_menuName;
    QList<TagItem> m_loaded;
};
