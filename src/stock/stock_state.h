#pragma once

// The stock section: the stock list page with its filter bar, the stock item
// popup that shows and edits one item in place, and the form sheet that adds
// or edits a stock item, or a wishlist item while the wishlist mode is on.
//
// QML reaches it as contentView.section("stock"). The popup and the form read
// their fields through popupShown() and formFields(), which change with
// popupRevision and formRevision; everything they write goes through the
// setters below.

#include "components/classification_choices.h"
#include "components/item_counts.h"
#include "platform/property.h"
#include "section/section_state.h"
#include "stock/stock_rules.h"
#include "stock/stock_values.h"

#include <QColor>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class ListsState;
class SheetsState;

Q_MOC_INCLUDE("lists/lists_state.h")
Q_MOC_INCLUDE("sheets/sheets_state.h")

// How the level of a stock item is drawn, in the session's appearance: its
// text, its colour (capsule, dot, popup header) and the tint of its card.
class StockLevelBadge
{
    Q_GADGET
    QML_VALUE_TYPE(stockLevelBadge)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QColor cardBackground MEMBER cardBackground)

public:
    StockLevelFilter level = StockLevelFilter::ok;
    QString label;
    QColor color;
    QColor cardBackground;
};

class StockState : public SectionState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Registered by the main view.")
    // The pickers copy pictures into the session's media folder through it.
    Q_PROPERTY(AppDataStore *store READ store CONSTANT)

    // The form's saves work on the wishlist while it is on; the page header
    // hides the level chips then.
    VZ_PROPERTY(bool, showWishlistMode, setShowWishlistMode, false)
    VZ_READONLY_PROPERTY(QString, selectedStockItemID, setSelectedStockItemID)
    VZ_READONLY_PROPERTY(QString, selectedWishlistItemID, setSelectedWishlistItemID)
    // Changes whenever the stock records or their classification change.
    VZ_READONLY_PROPERTY(int, revision, setRevision, 0)
    // A save of the popup or the form runs: their save buttons wait.
    VZ_READONLY_PROPERTY(bool, isSaving, setIsSaving, false)

    // The popup.
    VZ_READONLY_PROPERTY(int, popupRevision, setPopupRevision, 0)
    VZ_READONLY_PROPERTY(bool, popupIsEditing, setPopupIsEditing, false)
    // The key of the one open section of its body; empty: all closed.
    VZ_PROPERTY(QString, popupOpenSection, setPopupOpenSection)

    // The level of the popup's draft, as its header draws it.
    Q_PROPERTY(StockLevelBadge popupLevel READ popupLevel NOTIFY popupRevisionChanged)

    // The form.
    VZ_READONLY_PROPERTY(int, formRevision, setFormRevision, 0)
    VZ_READONLY_PROPERTY(bool, formIsEdit, setFormIsEdit, false)

public:
    StockState(AppDataStore *store, SectionServices *services, QObject *parent = nullptr);

    QUrl pageSource() const override;

    // Selection -----------------------------------------------------------------------------
    void selectStockItem(const std::optional<QUuid> &id);
    void selectWishlistItem(const std::optional<QUuid> &id);

    // The page --------------------------------------------------------------------------------
    // Titles of the four dropdowns, from the stock settings.
    Q_INVOKABLE StockFilterTitlesValue filterTitles() const;
    // How many stock items the session holds (wishlist items never count).
    Q_INVOKABLE int stockItemCount() const;
    // Every stock category as {id, name}.
    Q_INVOKABLE QVariantList categoryFilterItems() const;
    // Identifier text → number of stock items carrying the tag.
    Q_INVOKABLE ItemCountsValue tagUsageCounts() const;
    Q_INVOKABLE bool hasActiveFilters(ListsState *lists) const;
    // The dropdowns' changes with the upkeep of the dependent selections.
    Q_INVOKABLE void setCategoryFilter(ListsState *lists, const QStringList &ids) const;
    Q_INVOKABLE void setSubCategoryFilter(ListsState *lists, const QStringList &ids) const;
    Q_INVOKABLE void setTagFilter(ListsState *lists, const QStringList &ids) const;
    // What a card shows besides the list's roles.
    Q_INVOKABLE StockCardExtrasValue cardExtras(const QString &recordID) const;
    // The level of a stored item as its card draws it (follows `revision`,
    // which also changes with the appearance); an empty label for an
    // identifier the store does not hold.
    Q_INVOKABLE StockLevelBadge cardLevel(const QString &recordID) const;
    // "Ajouter mon premier produit", "Nouveau" and the header's "+".
    Q_INVOKABLE void newProduct();

    // The popup -------------------------------------------------------------------------------
    // A click on a card: selects the item (outside full screen the sidebar
    // closes) and opens its popup in view mode.
    Q_INVOKABLE void openStockItemPopup(const QString &recordID);
    // The item shown: the draft; empty without a popup.
    Q_INVOKABLE StockPopupItemValue popupShown() const;
    // The draft's level; an empty label without a popup.
    StockLevelBadge popupLevel() const;
    // The six sections of the body (stockPopupSection values).
    Q_INVOKABLE QVariantList popupSections() const;
    Q_INVOKABLE void togglePopupSection(const QString &key);
    Q_INVOKABLE void editPopup();
    Q_INVOKABLE void cancelPopupEdit();
    // "Enregistrer": false when nothing could be saved (no draft, record gone,
    // a save already running).
    // `closeAfter`: the popup closes once the change is written (the guard's "Enregistrer").
    Q_INVOKABLE bool savePopupDraft(bool closeAfter = false);
    // The close button: at once, or through "Quitter sans enregistrer ?".
    Q_INVOKABLE void requestClosePopup();
    Q_INVOKABLE void deletePopupItem();
    Q_INVOKABLE void setPopupTitle(const QString &title);
    Q_INVOKABLE void setPopupQuantity(int quantity);
    Q_INVOKABLE void setPopupCategoryIDs(const QStringList &ids);
    Q_INVOKABLE void setPopupSubCategoryIDs(const QStringList &ids);
    Q_INVOKABLE void setPopupTagIDs(const QStringList &ids);
    Q_INVOKABLE void setPopupOrderURL(const QString &text);
    Q_INVOKABLE void setPopupNotes(const QString &text);
    Q_INVOKABLE void addPopupCharacteristic();
    Q_INVOKABLE void removePopupCharacteristic(int index);
    Q_INVOKABLE void setPopupCharacteristicLabel(int index, const QString &text);
    Q_INVOKABLE void setPopupCharacteristicValue(int index, const QString &text);
    Q_INVOKABLE void removePopupVisual();
    // A symbol chosen in the picker replaces a photo.
    Q_INVOKABLE void choosePopupIcon(const QString &name);
    // A picture already copied into the media folder.
    Q_INVOKABLE void setPopupPhoto(const QUrl &url);
    // "Commande": opens the link in the browser when it is a web address.
    Q_INVOKABLE bool openOrderURL(const QString &orderURL) const;

    // The form ---------------------------------------------------------------------------------
    // "Modifier" on the selected stock or wishlist item.
    Q_INVOKABLE void editSelectedStockItem();
    void editWishlistItem(const QUuid &id);
    Q_INVOKABLE StockFormFieldsValue formFields() const;
    Q_INVOKABLE void setFormTitle(const QString &title);
    Q_INVOKABLE void setFormCategoryIDs(const QStringList &ids);
    Q_INVOKABLE void setFormSubCategoryIDs(const QStringList &ids);
    Q_INVOKABLE void setFormTagIDs(const QStringList &ids);
    Q_INVOKABLE void setFormSubTagIDs(const QStringList &ids);
    Q_INVOKABLE void setFormTracksQuantity(bool tracks);
    Q_INVOKABLE void setFormQuantity(int quantity);
    Q_INVOKABLE void setFormOrderURL(const QString &text);
    Q_INVOKABLE void setFormNotes(const QString &text);
    Q_INVOKABLE void addFormCharacteristic();
    Q_INVOKABLE void removeFormCharacteristic(int index);
    Q_INVOKABLE void setFormCharacteristicLabel(int index, const QString &text);
    Q_INVOKABLE void setFormCharacteristicValue(int index, const QString &text);
    Q_INVOKABLE void removeFormVisual();
    // A symbol chosen in the picker; a photo stays.
    Q_INVOKABLE void chooseFormIcon(const QString &name);
    // A picture already copied into the media folder; the icon goes.
    Q_INVOKABLE void setFormPhoto(const QUrl &url);
    // The footer, Return in the name field and the guard's "Enregistrer":
    // creation or update. False when its checks failed or a save runs.
    Q_INVOKABLE bool saveForm();
    Q_INVOKABLE void requestCloseForm();

    // The pickers: {categories, subCategories, tags, subTags} as multi-select
    // items {id, title, colorOption}, offered for those selections.
    Q_INVOKABLE ClassificationChoicesValue classificationChoices(const QStringList &categoryIDs,
                                                             const QStringList &tagIDs) const;

    // The form as it stands, and the popup's draft (tests).
    const StockRules::StockForm &form() const { return m_form; }
    const std::optional<StockItem> &popupDraft() const { return m_popupDraft; }
    QString popupKey() const { return m_popupKey; }
    QString formKey() const { return m_formKey; }
    // Replaces the browser, for tests.
    void setUrlOpener(std::function<void(const QUrl &)> opener) { m_openUrl = std::move(opener); }

    bool createStockItem();
    bool updateStockItem();

Q_SIGNALS:
    void popupClosed();

private:
    SheetsState *sheets() const;
    StockLevelBadge levelBadge(StockLevelFilter level) const;
    void bumpRevision() { setRevision(revision() + 1); }
    void popupDidChange();
    void formDidChange();
    void openForm(bool editing);
    void closePopupState();
    void refreshShownPopup();
    void editDraft(const std::function<void(StockItem &)> &change);
    void editForm(const std::function<void(StockRules::StockForm &)> &change);
    void sheetClosed(const QString &kind, const QString &key);
    void forgetImports(QList<QUrl> &imports);
    // Starts the background save: false while one runs. A failure is told
    // ("Enregistrement impossible") after `onFailure`.
    // A record the save adds: its list lets go of it when the save fails.
    struct Creation
    {
        bool wishlist = false;
        QUuid id;
    };
    // An edited record is put back by `putBack` (see StorePutBack) when the save fails.
    bool startSave(std::function<void()> onSuccess, std::optional<Creation> created = std::nullopt,
                   std::function<void()> putBack = {});
    // After a successful save: the replaced photos no record names any more go.
    void removeReplacedPhotos(QList<std::optional<QUrl>> more = {});

    std::optional<QUuid> m_selectedStock;
    std::optional<QUuid> m_selectedWishlist;

    std::optional<StockItem> m_popupDraft;
    std::optional<StockItem> m_popupOriginal;
    QString m_popupKey;
    // Pictures copied while the popup or the form was open: those no record
    // keeps go when it closes.
    QList<QUrl> m_popupImports;

    StockRules::StockForm m_form;
    StockRules::StockForm m_formOriginal;
    QString m_formKey;
    QList<QUrl> m_formImports;
    // Photos that edits replaced or removed, to go once a save has written
    // the records without them (a failed save keeps them for the next one).
    QList<std::optional<QUrl>> m_replacedPhotos;

    std::function<void(const QUrl &)> m_openUrl;
};
