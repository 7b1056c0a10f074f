/*
 * Drives the stock section: the selection, the filters, the item popup and the create or edit
 * form. The popup works on a draft beside the original record and the form on m_form beside
 * m_formOriginal; setters alter these copies, raise a revision and update the unsaved-changes
 * flag. Saving writes the copy into the store first, then starts the file write through startSave,
 * with a step that takes the change back if the write fails. Both sheets are tracked by the key
 * the sheet chain returned when opening them, and the sheetClosed handler clears what belongs to
 * that key. Picked and replaced photos are collected in lists and handed to the store's clean-up
 * once a save succeeds or a sheet closes.
 */
#include "stock/stock_state.h"

#include "components/action_feedback.h"
#include "components/appearance.h"
#include "components/record_lookups.h"
#include "components/record_views.h"
#include "components/system_alerts.h"
#include "components/unsaved_changes.h"
#include "lists/list_search.h"
#include "lists/lists_state.h"
#include "lists/stock_list.h"
#include "model/record_ids.h"
#include "platform/symbols.h"
#include "section/section_services.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheet_registry.h"
#include "sheets/sheets_state.h"
#include "sheets/store_put_back.h"
#include "store/app_data_store.h"

#include <QDesktopServices>
#include <QHash>
#include <QPointer>

using StockRules::StockForm;

namespace {

// These two names tie together the registered content, the sheet's owner, the opening and the
// closing handler, so each must stay the same in all four places.
const QString stockPopupKind = QStringLiteral("stockPopup");
const QString stockFormKind = QStringLiteral("stockForm");

// Identifier texts back to identifiers, each once, in the order given.
QList<QUuid> idsFrom(const QStringList &texts)
{
    QList<QUuid> ids;
    for (const QString &text : texts) {
        const QUuid id = QUuid::fromString(text);
        // Text that is not an identifier parses to a null QUuid and is skipped without a message,
        // so the result can be shorter than the input.
        if (!id.isNull() && !ids.contains(id))
            ids.append(id);
    }
    return ids;
}

QSet<QUuid> idSetFrom(const QStringList &texts)
{
    const QList<QUuid> ids = idsFrom(texts);
    return QSet<QUuid>(ids.cbegin(), ids.cend());
}

QVariantList characteristicValues(const QList<StockCharacteristic> &characteristics)
{
    // The order is kept because the setters address a characteristic by its index in this same
    // list.
    QVariantList values;
    for (const StockCharacteristic &characteristic : characteristics)
        values.append(QVariant::fromValue(
            StockCharacteristicValue{idText(characteristic.id), characteristic.label, characteristic.value}));
    return values;
}

StockCharacteristic newCharacteristic()
{
    // A fresh identifier for each row keeps two empty rows distinct.
    return StockCharacteristic{QUuid::createUuid(), QString(), QString()};
}

// Gives -1 when no record has the identifier. The index holds only as long as the list keeps its
// order, so callers use it at once for their edit and do not keep it for the save's callback.
template<class Record>
qsizetype positionOf(const QList<Record> &records, const QUuid &id)
{
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records.at(i).id == id)
            return i;
    }
    return -1;
}

} // namespace

StockState::StockState(AppDataStore *store, SectionServices *services, QObject *parent)
    : SectionState(store, services, {QStringLiteral("stock")}, parent)
    , m_openUrl([](const QUrl &url) { QDesktopServices::openUrl(url); })
{
    // Each selection is registered with three functions: whether something is selected, how to
    // clear it, and how to edit it.
    addSelection({RecordSelection::stockItem, [this] { return m_selectedStock.has_value(); },
                  [this] { selectStockItem(std::nullopt); }, [this] { editSelectedStockItem(); }});
    addSelection({RecordSelection::wishlistItem, [this] { return m_selectedWishlist.has_value(); },
                  [this] { selectWishlistItem(std::nullopt); },
                  [this] {
                      // Checked again because editing needs the identifier itself, and the
                      // selection may be empty when this runs.
                      if (m_selectedWishlist)
                          editWishlistItem(*m_selectedWishlist);
                  }});
    addCreationForm({}, [this] { newProduct(); });
    // The sheets are looked up when the function runs, not now, so it does nothing if there are
    // none at that moment.
    setSettingsSheet({}, [this] {
        if (SheetsState *sheets = this->services()->sheets())
            sheets->chain()->open(QStringLiteral("stockSettings"));
    });

    SheetRegistry::instance().setContent(stockPopupKind, QUrl(QStringLiteral("qrc:/VelbraZevi/stock/qml/StockItemPopup.qml")));
    SheetRegistry::instance().setContent(stockFormKind, QUrl(QStringLiteral("qrc:/VelbraZevi/stock/qml/StockFormSheet.qml")));

    if (SheetsState *modal = sheets()) {
        // The handlers let the sheets select a record, drop it and read the current selection. The
        // drop compares identifiers, so removing one record does not clear the selection of
        // another.
        modal->setSelectionHandlers(SheetsState::RecordKind::stock,
                                    {[this](const QUuid &id, bool) { selectStockItem(id); },
                                     [this](const QUuid &id) {
                                         if (m_selectedStock == id)
                                             selectStockItem(std::nullopt);
                                     },
                                     [this] { return m_selectedStock; }});
        modal->setSelectionHandlers(SheetsState::RecordKind::wishlist,
                                    {[this](const QUuid &id, bool) { selectWishlistItem(id); },
                                     [this](const QUuid &id) {
                                         if (m_selectedWishlist == id)
                                             selectWishlistItem(std::nullopt);
                                     },
                                     [this] { return m_selectedWishlist; }});
        // The chain reports every closing here, whoever caused it. This is where popup and form
        // state is cleaned up, so closing code elsewhere need not do it.
        connect(modal->chain(), &SheetChain::sheetClosed, this, &StockState::sheetClosed);
        // The popup and the form reach this section through their own chain.
        modal->chain()->setSheetOwner(stockPopupKind, this);
        modal->chain()->setSheetOwner(stockFormKind, this);
    }
    if (store) {
        // The signals share one handler since the page, the popup's tags and category names, and
        // the level badge draw on all of these lists.
        for (auto signal : {&AppDataStore::stockItemsChanged, &AppDataStore::purchaseWishlistItemsChanged,
                            &AppDataStore::stockCategoriesChanged, &AppDataStore::stockSubCategoriesChanged,
                            &AppDataStore::stockTagsChanged, &AppDataStore::stockSubTagsChanged,
                            &AppDataStore::stockSettingsChanged})
            connect(store, signal, this, [this] {
                bumpRevision();
                // Comes before popupDidChange(), which compares draft and original and announces
                // the new popup content; the other way round it would announce the old record.
                refreshShownPopup();
                popupDidChange();
            });
    }
    // The level colours follow the appearance.
    connect(services, &SectionServices::appearanceModeChanged, this, [this] {
        bumpRevision();
        // Raised directly because a new appearance changes the badge colour but neither the draft
        // nor its unsaved state.
        setPopupRevision(popupRevision() + 1);
    });
    // A session reset must not leave a selection or the wishlist mode behind for the fields that
    // follow.
    connect(services, &SectionServices::sessionFieldsReset, this, [this] {
        setShowWishlistMode(false);
        selectStockItem(std::nullopt);
        selectWishlistItem(std::nullopt);
    });
}

QUrl StockState::pageSource() const
{
    return QUrl(QStringLiteral("qrc:/VelbraZevi/stock/qml/StockPage.qml"));
}

// May be null, so each caller tests the result before using it.
SheetsState *StockState::sheets() const
{
    return services() ? services()->sheets() : nullptr;
}

// Selection ------------------------------------------------------------------------------

void StockState::selectStockItem(const std::optional<QUuid> &id)
{
    // Selecting the same record again emits nothing, which keeps listeners that select in response
    // from going round in circles.
    if (m_selectedStock == id)
        return;
    // The optional and its text form for QML are both set before the signal, so listeners see them
    // agree. Selecting a stock item does not clear the wishlist selection; a caller that wants
    // this does it separately.
    m_selectedStock = id;
    setSelectedStockItemID(id ? idText(*id) : QString());
    Q_EMIT selectionChanged();
}

void StockState::selectWishlistItem(const std::optional<QUuid> &id)
{
    if (m_selectedWishlist == id)
        return;
    m_selectedWishlist = id;
    setSelectedWishlistItemID(id ? idText(*id) : QString());
    Q_EMIT selectionChanged();
}

// The page -------------------------------------------------------------------------------

StockFilterTitlesValue StockState::filterTitles() const
{
    // Without a store the titles come from default settings, so the filter bar still has labels.
    const StockSettings settings = store() ? store()->stockSettings() : StockSettings();
    return {settings.labelCategories, settings.labelSubCategories, settings.labelTags, settings.labelSubTags};
}

int StockState::stockItemCount() const
{
    return store() ? int(store()->stockItems().size()) : 0;
}

QVariantList StockState::categoryFilterItems() const
{
    QVariantList items;
    if (!store())
        return items;
    for (const StockCategoryItem &category : store()->stockCategories())
        items.append(QVariantMap{{QStringLiteral("id"), idText(category.id)}, {QStringLiteral("name"), category.name}});
    return items;
}

ItemCountsValue StockState::tagUsageCounts() const
{
    ItemCountsValue counts;
    if (!store())
        return counts;
    const QHash<QUuid, int> usage = StockRules::stockTagUsageCounts(store()->stockItems());
    // Tags without any item are absent from the hash and thus from the result.
    for (auto it = usage.cbegin(); it != usage.cend(); ++it)
        counts.add(it.key(), it.value());
    return counts;
}

bool StockState::hasActiveFilters(ListsState *lists) const
{
    return lists && StockRules::hasActiveStockFilters(lists->stockFilters());
}

void StockState::setCategoryFilter(ListsState *lists, const QStringList &ids) const
{
    // The store is needed as well as the lists here, because the remaining filters are checked
    // against its categories and sub-categories.
    if (!lists || !store())
        return;
    lists->setStockFilters(StockRules::categoryFilterDidChange(store()->stockCategories(), store()->stockSubCategories(),
                                                               lists->stockFilters(), idSetFrom(ids)));
}

void StockState::setSubCategoryFilter(ListsState *lists, const QStringList &ids) const
{
    if (!lists)
        return;
    StockFilters filters = lists->stockFilters();
    filters.selectedStockSubCategoryFilterIDs = idSetFrom(ids);
    // The new selection is set first, then the sub-tags are emptied on the same copy, so the lists
    // receive one finished change instead of two.
    lists->setStockFilters(StockRules::clearSubTagFilter(filters));
}

void StockState::setTagFilter(ListsState *lists, const QStringList &ids) const
{
    if (!lists)
        return;
    StockFilters filters = lists->stockFilters();
    filters.selectedStockTagFilterID = idSetFrom(ids);
    lists->setStockFilters(StockRules::clearSubTagFilter(filters));
}

StockCardExtrasValue StockState::cardExtras(const QString &recordID) const
{
    const auto item = store() ? RecordLookups::storeItemByID(QUuid::fromString(recordID), store()->stockItems())
                              : std::nullopt;
    // An identifier without a stored item gives the empty value, which covers a card whose record
    // has just been deleted.
    if (!item)
        return {};
    return {RecordViews::tags(RecordLookups::tagsMatchingIDs(*item, store()->stockTags())),
            !item->orderURL.trimmed().isEmpty()};
}

StockLevelBadge StockState::levelBadge(StockLevelFilter level) const
{
    // Without services the appearance counts as dark.
    const bool light = services() && Appearance::isLightMode(services()->appearanceMode());
    StockLevelBadge badge;
    badge.level = level;
    badge.label = stockLevelLabel(level);
    badge.color = StockRules::levelColor(level, light ? AppAppearanceMode::light : AppAppearanceMode::dark);
    // The card is tinted more strongly on the dark background.
    badge.cardBackground = badge.color;
    // The same colour serves twice: opaque for the badge, and at 10 % (light) or 16 % (dark)
    // opacity behind the card.
    badge.cardBackground.setAlphaF(light ? 0.1f : 0.16f);
    return badge;
}

StockLevelBadge StockState::cardLevel(const QString &recordID) const
{
    const auto item = store() ? RecordLookups::storeItemByID(QUuid::fromString(recordID), store()->stockItems())
                              : std::nullopt;
    if (!item)
        return {};
    // Reads the stored item, so a card does not follow a draft still being edited in the popup.
    return levelBadge(stockLevel(store()->stockSettings(), *item));
}

StockLevelBadge StockState::popupLevel() const
{
    if (!m_popupDraft)
        return {};
    // Reads the draft, so the badge follows the quantity as it is changed, before any save.
    return levelBadge(stockLevel(store() ? store()->stockSettings() : StockSettings(), *m_popupDraft));
}

void StockState::newProduct()
{
    // createStockItem() reads this mode when saving to choose the list; left on, the product would
    // land in the wishlist.
    setShowWishlistMode(false);
    m_form = StockForm::reset();
    openForm(false);
}

// The popup ------------------------------------------------------------------------------

void StockState::openStockItemPopup(const QString &recordID)
{
    const auto item = store() ? RecordLookups::storeItemByID(QUuid::fromString(recordID), store()->stockItems())
                              : std::nullopt;
    SheetsState *modal = sheets();
    if (!item || !modal)
        return;
    // Selected before the popup opens, with the wishlist selection cleared, so that the popup's
    // item is the one selected record.
    selectStockItem(item->id);
    selectWishlistItem(std::nullopt);
    // The window gives the popup the sidebar's room (outside full screen).
    services()->recordOpenedFromList();

    // One popup at a time: another item takes the place of the one shown.
    if (!m_popupKey.isEmpty())
        modal->chain()->closeSheet(m_popupKey);
    // Set after the previous popup is closed, because the closing handler resets draft and
    // original for the current key and would wipe them if they were set first. Both start equal,
    // so nothing counts as changed.
    m_popupOriginal = item;
    m_popupDraft = item;
    setPopupIsEditing(false);
    setPopupOpenSection(QString());
    m_popupKey = modal->chain()->open(stockPopupKind, false, idText(item->id));
    // The chain keeps the save action, which may outlive this object; the guarded pointer turns it
    // into a no-op then.
    const QPointer<StockState> self(this);
    modal->chain()->setSaveAction(m_popupKey, [self] {
        if (self)
            self->savePopupDraft(true);
    });
    // Runs last because it needs m_popupKey to find out whether the popup is the top sheet and may
    // set the unsaved flag.
    popupDidChange();
}

StockPopupItemValue StockState::popupShown() const
{
    if (!m_popupDraft)
        return {};
    // Reads the draft, not the store, so the popup shows edits that are not saved yet.
    const StockItem &item = *m_popupDraft;
    StockPopupItemValue shown;
    shown.id = idText(item.id);
    shown.title = item.title;
    shown.photoURL = item.photoURL.value_or(QUrl());
    shown.iconName = item.iconName.value_or(QString());
    // Needed beside the two fields above it, since an absent photo or icon reaches QML as an empty
    // value.
    shown.hasVisual = item.photoURL.has_value() || item.iconName.has_value();
    // An item without a quantity shows 0, the same as one counted at zero.
    shown.quantity = item.quantity.value_or(0);
    shown.categoryIDs = idTexts(item.categoryIDs);
    shown.subCategoryIDs = idTexts(item.subCategoryIDs);
    shown.tagIDs = idTexts(item.tagIDs);
    shown.orderURL = item.orderURL;
    shown.notes = item.notes;
    shown.characteristics = characteristicValues(item.characteristics);
    if (store()) {
        // Walks the store's categories, so names follow their order there and identifiers without
        // a category add no name.
        for (const StockCategoryItem &category : store()->stockCategories()) {
            if (item.categoryIDs.contains(category.id))
                shown.categoryNames.append(category.name);
        }
        shown.tags = RecordViews::tags(RecordLookups::tagsMatchingIDs(item, store()->stockTags()));
    }
    return shown;
}

QVariantList StockState::popupSections() const
{
    // Titles are decoded as UTF-8 because they hold accents; the keys are plain ASCII and are what
    // togglePopupSection() compares.
    const auto section = [](const char *key, const char *title, const QString &symbol) {
        return QVariant::fromValue(StockPopupSectionValue{QString::fromLatin1(key), QString::fromUtf8(title), symbol});
    };
    return {section("general", "Informations générales", VZ_SYMBOL("shippingbox")),
            section("photo", "Visuel", VZ_SYMBOL("photo")),
            section("tags", "Tags & Catégories", VZ_SYMBOL("tag")),
            section("characteristics", "Caractéristiques", VZ_SYMBOL("list.bullet")),
            section("order", "Commande", VZ_SYMBOL("cart")),
            section("notes", "Notes", VZ_SYMBOL("note.text"))};
}

void StockState::togglePopupSection(const QString &key)
{
    // One key is held, so at most one section is open: choosing "notes" while "tags" is open
    // switches to it, and choosing "notes" again closes it.
    setPopupOpenSection(popupOpenSection() == key ? QString() : key);
}

void StockState::editPopup()
{
    if (!m_popupDraft)
        return;
    setPopupIsEditing(true);
    popupDidChange();
}

void StockState::cancelPopupEdit()
{
    // Photos imported during the edit stay listed in m_popupImports after cancelling and are dealt
    // with when the popup closes.
    m_popupDraft = m_popupOriginal;
    setPopupIsEditing(false);
    popupDidChange();
}

bool StockState::savePopupDraft(bool closeAfter)
{
    SheetsState *modal = sheets();
    // Refuses while another save runs, since the store would otherwise be edited without a write
    // of its own.
    if (!m_popupDraft || !store() || !modal || modal->isSaving())
        return false;
    // A copy, because the store edit below can signal back into refreshShownPopup(), and the
    // callback needs the values that were actually written.
    const StockItem saved = *m_popupDraft;
    const qsizetype position = positionOf(store()->stockItems(), saved.id);
    // The record may have been deleted while the popup was open; nothing has been touched at this
    // point.
    if (position < 0)
        return false;
    // Noted before the record is overwritten, the last moment at which the old photo is known. The
    // file is removed after a successful save, not here.
    m_replacedPhotos.append(store()->stockItems().at(position).photoURL);
    // The order matters: keepList() takes the list before the edit, and putBack(), called with
    // startSave() after it, takes the list as edited. The difference between the two is what a
    // failed write reverses.
    StorePutBack previous(store());
    previous.keepList(&AppDataStore::stockItems, &AppDataStore::setStockItems);
    store()->editStockItems([&](QList<StockItem> &items) { items[position] = saved; });

    const QPointer<StockState> self(this);
    // The popup may be closed or show another item by the time the save ends. The callback
    // compares this key with the current one and leaves a different popup alone.
    const QString key = m_popupKey;
    return startSave([self, saved, key, closeAfter] {
        if (!self)
            return;
        self->removeReplacedPhotos();
        self->selectStockItem(saved.id);
        if (closeAfter && !key.isEmpty() && key == self->m_popupKey) {
            if (SheetsState *modal = self->sheets())
                modal->chain()->closeSheet(key);
            return;
        }
        if (!key.isEmpty() && key == self->m_popupKey && self->m_popupDraft && self->m_popupDraft->id == saved.id) {
            // After a save without closing, the saved record becomes the new original, so
            // cancelling a later edit returns to it and not to the record as first opened.
            self->m_popupOriginal = saved;
            self->m_popupDraft = saved;
            self->setPopupIsEditing(false);
            self->popupDidChange();
        }
    }, std::nullopt, previous.putBack());
}

void StockState::requestClosePopup()
{
    if (SheetsState *modal = sheets(); modal && !m_popupKey.isEmpty()) {
        // Brings the unsaved flag up to date first, because the chain decides on this request
        // whether to ask the user.
        popupDidChange();
        modal->chain()->requestClose(m_popupKey);
    }
}

void StockState::deletePopupItem()
{
    // Hands the deletion to the sheets; the popup and its draft stay as they are until the sheet
    // is actually closed.
    if (SheetsState *modal = sheets(); modal && m_popupDraft)
        modal->requestDeletion(QStringLiteral("stock"), idText(m_popupDraft->id));
}

void StockState::editDraft(const std::function<void(StockItem &)> &change)
{
    // The popup setters pass through here, so a late call from QML after the popup closed changes
    // nothing. The change touches the draft alone; the store sees it in savePopupDraft().
    if (!m_popupDraft)
        return;
    change(*m_popupDraft);
    popupDidChange();
}

void StockState::setPopupTitle(const QString &title)
{
    editDraft([&](StockItem &item) { item.title = title; });
}

void StockState::setPopupQuantity(int quantity)
{
    // Giving a quantity also starts counting an item that had none.
    editDraft([&](StockItem &item) { item.quantity = StockRules::clampedQuantity(quantity); });
}

void StockState::setPopupCategoryIDs(const QStringList &ids)
{
    editDraft([&](StockItem &item) { item.categoryIDs = idsFrom(ids); });
}

void StockState::setPopupSubCategoryIDs(const QStringList &ids)
{
    editDraft([&](StockItem &item) { item.subCategoryIDs = idsFrom(ids); });
}

void StockState::setPopupTagIDs(const QStringList &ids)
{
    editDraft([&](StockItem &item) { item.tagIDs = idsFrom(ids); });
}

void StockState::setPopupOrderURL(const QString &text)
{
    editDraft([&](StockItem &item) { item.orderURL = text; });
}

void StockState::setPopupNotes(const QString &text)
{
    editDraft([&](StockItem &item) { item.notes = text; });
}

void StockState::addPopupCharacteristic()
{
    editDraft([](StockItem &item) { item.characteristics.append(newCharacteristic()); });
}

void StockState::removePopupCharacteristic(int index)
{
    editDraft([&](StockItem &item) {
        // The index comes from QML and may be stale after a removal. Out of range, the list stays
        // as it is, though the revision still rises.
        if (index >= 0 && index < item.characteristics.size())
            item.characteristics.removeAt(index);
    });
}

void StockState::setPopupCharacteristicLabel(int index, const QString &text)
{
    editDraft([&](StockItem &item) {
        if (index >= 0 && index < item.characteristics.size())
            item.characteristics[index].label = text;
    });
}

void StockState::setPopupCharacteristicValue(int index, const QString &text)
{
    editDraft([&](StockItem &item) {
        if (index >= 0 && index < item.characteristics.size())
            item.characteristics[index].value = text;
    });
}

void StockState::removePopupVisual()
{
    editDraft([](StockItem &item) {
        // Photo and icon are both cleared, since either one alone still counts as a visual.
        item.photoURL.reset();
        item.iconName.reset();
    });
}

void StockState::choosePopupIcon(const QString &name)
{
    editDraft([&](StockItem &item) {
        // An empty name removes the icon and keeps the photo; a real name replaces the photo. The
        // return leaves the lambda alone, so the change is still announced.
        if (name.isEmpty()) {
            item.iconName.reset();
            return;
        }
        item.iconName = name;
        item.photoURL.reset();
    });
}

void StockState::setPopupPhoto(const QUrl &url)
{
    // Tested before the import is noted, so that no file is listed without a popup whose closing
    // would deal with it.
    if (!m_popupDraft)
        return;
    // Each picked file is remembered, even if another replaces it a moment later, so that closing
    // the popup can offer the leftovers for removal.
    if (!url.isEmpty())
        m_popupImports.append(url);
    editDraft([&](StockItem &item) {
        item.photoURL = url.isEmpty() ? std::nullopt : std::optional<QUrl>(url);
        // The icon goes in both cases, so an empty address leaves the item without a visual.
        item.iconName.reset();
    });
}

bool StockState::openOrderURL(const QString &orderURL) const
{
    const std::optional<QUrl> url = StockRules::orderURLToOpen(orderURL);
    if (!url)
        return false;
    // True means that the text made an acceptable address, not that something opened it.
    if (m_openUrl)
        m_openUrl(*url);
    return true;
}

void StockState::popupDidChange()
{
    // Raised even when the popup is not on top, because what it shows may have changed beneath
    // another sheet.
    setPopupRevision(popupRevision() + 1);
    SheetsState *modal = sheets();
    // The unsaved flag is shared with the form. Writing it while another sheet is on top would
    // overwrite that sheet's state with the popup's.
    if (!modal || m_popupKey.isEmpty() || modal->chain()->topKey() != m_popupKey)
        return;
    modal->unsavedChanges()->setSettingsDirty(
        StockRules::popupHasChanges(popupIsEditing(), m_popupDraft, m_popupOriginal));
}

void StockState::refreshShownPopup()
{
    // In view mode the popup shows the record as stored (an edit through the
    // form, for one); a draft being edited stays as the user left it.
    if (!m_popupDraft || popupIsEditing() || !store())
        return;
    // Draft and original are replaced together, so view mode stays free of changes. If the record
    // is gone from the store, the popup keeps showing its last version.
    if (const auto stored = RecordLookups::storeItemByID(m_popupDraft->id, store()->stockItems())) {
        m_popupDraft = stored;
        m_popupOriginal = stored;
    }
}

void StockState::closePopupState()
{
    // With the key cleared first, changes signalled during the rest of this clean-up no longer
    // touch the unsaved flag.
    m_popupKey.clear();
    m_popupDraft.reset();
    m_popupOriginal.reset();
    setPopupIsEditing(false);
    setPopupOpenSection(QString());
    // A photo that was saved is named by its record and survives; one picked and then dropped is
    // removed.
    if (store())
        forgetImports(m_popupImports);
    // Covers the case without a store, where the list must not carry over to the next popup.
    m_popupImports.clear();
    setPopupRevision(popupRevision() + 1);
    // Emitted last, so that listeners find the popup state already empty.
    Q_EMIT popupClosed();
}

// The form -------------------------------------------------------------------------------

void StockState::editSelectedStockItem()
{
    const auto item = store() && m_selectedStock ? RecordLookups::storeItemByID(*m_selectedStock, store()->stockItems())
                                                 : std::nullopt;
    if (!item)
        return;
    // Stock items have no wishlist status, so the form keeps the one it had.
    m_form = StockForm::editing(*item, m_form.wishlistStatus);
    openForm(true);
}

void StockState::editWishlistItem(const QUuid &id)
{
    const auto item = store() ? RecordLookups::storeItemByID(id, store()->purchaseWishlistItems()) : std::nullopt;
    if (!item)
        return;
    // Makes updateStockItem() look for the identifier in the wishlist first.
    setShowWishlistMode(true);
    m_form = StockForm::editing(*item);
    openForm(true);
}

// Callers fill m_form beforehand; this takes that content as the unchanged state and opens a new
// sheet on it.
void StockState::openForm(bool editing)
{
    SheetsState *modal = sheets();
    if (!modal)
        return;
    // Any earlier form is closed before the new key exists, so its closing cannot be taken for
    // that of the new sheet. m_form is not reset by a closing, so the content prepared by the
    // caller stays.
    modal->chain()->close(stockFormKind);
    forgetImports(m_formImports);
    // Later changes are measured against this copy, for both the isDirty field and the question
    // asked on closing.
    m_formOriginal = m_form;
    // Decides whether saveForm() updates a record or creates one.
    setFormIsEdit(editing);
    m_formKey = modal->chain()->open(stockFormKind, editing);
    const QPointer<StockState> self(this);
    modal->chain()->setSaveAction(m_formKey, [self] {
        if (self)
            self->saveForm();
    });
    // Needs the new key, and clears an unsaved flag that another sheet may have left set.
    formDidChange();
}

StockFormFieldsValue StockState::formFields() const
{
    StockFormFieldsValue fields;
    fields.title = m_form.title;
    fields.photoURL = m_form.photoURL.value_or(QUrl());
    fields.iconName = m_form.iconName.value_or(QString());
    fields.hasVisual = m_form.photoURL.has_value() || m_form.iconName.has_value();
    fields.categoryIDs = idTexts(m_form.categoryIDs);
    fields.subCategoryIDs = idTexts(m_form.subCategoryIDs);
    fields.tagIDs = idTexts(m_form.tagIDs);
    fields.subTagIDs = idTexts(m_form.subTagIDs);
    // Tells an untracked quantity from a real zero, which the next field shows alike.
    fields.tracksQuantity = m_form.quantity.has_value();
    fields.quantity = m_form.quantity.value_or(0);
    fields.orderURL = m_form.orderURL;
    fields.notes = m_form.notes;
    fields.characteristics = characteristicValues(m_form.characteristics);
    fields.isDirty = m_form != m_formOriginal;
    return fields;
}

void StockState::editForm(const std::function<void(StockForm &)> &change)
{
    // There is no test as in editDraft(), because m_form exists even when no sheet is open.
    change(m_form);
    formDidChange();
}

void StockState::formDidChange()
{
    // The revision rises on each change; the shared unsaved flag below is written only while the
    // form is the top sheet.
    setFormRevision(formRevision() + 1);
    SheetsState *modal = sheets();
    // Every field counts: a change of any of them asks before closing.
    if (modal && !m_formKey.isEmpty() && modal->chain()->topKey() == m_formKey)
        modal->unsavedChanges()->setSettingsDirty(m_form != m_formOriginal);
}

void StockState::setFormTitle(const QString &title)
{
    editForm([&](StockForm &form) { form.title = title; });
}

void StockState::setFormCategoryIDs(const QStringList &ids)
{
    const QList<StockSubCategoryItem> subCategories = store() ? store()->stockSubCategories() : QList<StockSubCategoryItem>();
    // Goes through setCategories() instead of a plain assignment, so sub-categories without a
    // chosen parent leave the form in the same step.
    editForm([&](StockForm &form) { form.setCategories(idsFrom(ids), subCategories); });
}

void StockState::setFormSubCategoryIDs(const QStringList &ids)
{
    editForm([&](StockForm &form) { form.subCategoryIDs = idsFrom(ids); });
}

void StockState::setFormTagIDs(const QStringList &ids)
{
    editForm([&](StockForm &form) { form.tagIDs = idsFrom(ids); });
}

void StockState::setFormSubTagIDs(const QStringList &ids)
{
    editForm([&](StockForm &form) { form.subTagIDs = idsFrom(ids); });
}

void StockState::setFormTracksQuantity(bool tracks)
{
    editForm([&](StockForm &form) {
        // Switching off discards the number: 12, then off, then on again gives 0. Switching on
        // when a quantity is present leaves it alone.
        if (!tracks)
            form.quantity.reset();
        else if (!form.quantity)
            form.quantity = 0;
    });
}

void StockState::setFormQuantity(int quantity)
{
    // Setting a number turns tracking on, since a present quantity is what tracking means here.
    editForm([&](StockForm &form) { form.quantity = StockRules::clampedQuantity(quantity); });
}

void StockState::setFormOrderURL(const QString &text)
{
    editForm([&](StockForm &form) { form.orderURL = text; });
}

void StockState::setFormNotes(const QString &text)
{
    editForm([&](StockForm &form) { form.notes = text; });
}

void StockState::addFormCharacteristic()
{
    editForm([](StockForm &form) { form.characteristics.append(newCharacteristic()); });
}

void StockState::removeFormCharacteristic(int index)
{
    editForm([&](StockForm &form) {
        // Both bounds are tested because removeAt() must not be called with an index outside the
        // list.
        if (index >= 0 && index < form.characteristics.size())
            form.characteristics.removeAt(index);
    });
}

void StockState::setFormCharacteristicLabel(int index, const QString &text)
{
    editForm([&](StockForm &form) {
        if (index >= 0 && index < form.characteristics.size())
            form.characteristics[index].label = text;
    });
}

void StockState::setFormCharacteristicValue(int index, const QString &text)
{
    editForm([&](StockForm &form) {
        if (index >= 0 && index < form.characteristics.size())
            form.characteristics[index].value = text;
    });
}

void StockState::removeFormVisual()
{
    editForm([](StockForm &form) {
        form.photoURL.reset();
        form.iconName.reset();
    });
}

void StockState::chooseFormIcon(const QString &name)
{
    editForm([&](StockForm &form) { form.iconName = name.isEmpty() ? std::nullopt : std::optional<QString>(name); });
}

void StockState::setFormPhoto(const QUrl &url)
{
    // Remembered until the form closes or its creation is saved, so that a picture replaced before
    // saving does not stay behind as a file.
    if (!url.isEmpty())
        m_formImports.append(url);
    editForm([&](StockForm &form) {
        form.photoURL = url.isEmpty() ? std::nullopt : std::optional<QUrl>(url);
        form.iconName.reset();
    });
}

bool StockState::saveForm()
{
    return formIsEdit() ? updateStockItem() : createStockItem();
}

bool StockState::createStockItem()
{
    SheetsState *modal = sheets();
    // One save at a time: a second press while one runs makes no second record.
    if (!store() || !modal || modal->isSaving())
        return false;
    // Tested before the store is touched, so a refused creation leaves no record to take back.
    if (!m_form.hasTitle()) {
        SystemAlerts::showRequiredFieldAlert(QStringLiteral("Le nom du produit est obligatoire pour créer un produit."));
        return false;
    }
    // Chosen here and not by the store, because the same identifier names the record to take back
    // on failure and the one to finish with on success.
    const QUuid id = QUuid::createUuid();
    // Read once, so the callback treats the record as the kind it was created as, even if the mode
    // changes while the save runs.
    const bool wishlist = showWishlistMode();
    if (wishlist)
        store()->editPurchaseWishlistItems([&](auto &items) { items.prepend(m_form.makeWishlistItem(id)); });
    else
        store()->editStockItems([&](auto &items) { items.prepend(m_form.makeStockItem(id)); });

    const QPointer<StockState> self(this);
    const auto kind = wishlist ? SheetsState::RecordKind::wishlist : SheetsState::RecordKind::stock;
    // The file never held a record whose save failed: it leaves the list too,
    // so that trying again makes one record, not two.
    return startSave(
        [self, modal, kind, id] {
            if (self) {
                // Runs after the new record is in the store, so the photo it uses is in use and
                // the other picked files are not.
                self->forgetImports(self->m_formImports);
                self->removeReplacedPhotos();
            }
            modal->finishStockCreation(kind, id);
        },
        Creation{wishlist, id});
}

bool StockState::updateStockItem()
{
    SheetsState *modal = sheets();
    if (!store() || !modal || modal->isSaving() || !m_form.editingStockID)
        return false;
    const QUuid id = *m_form.editingStockID;
    // An edit the file did not take leaves the item as stored.
    StorePutBack previous(store());
    // Both lists are kept because it is not yet known which one will be edited. The untouched one
    // compares equal before and after and is not written back.
    previous.keepList(&AppDataStore::stockItems, &AppDataStore::setStockItems);
    previous.keepList(&AppDataStore::purchaseWishlistItems, &AppDataStore::setPurchaseWishlistItems);
    bool wishlist = false;
    if (showWishlistMode()) {
        const qsizetype position = positionOf(store()->purchaseWishlistItems(), id);
        if (position >= 0) {
            wishlist = true;
            m_replacedPhotos.append(store()->purchaseWishlistItems().at(position).photoURL);
            // applyTo() alters the record in place, so its identifier and any field outside the
            // form keep their stored values.
            store()->editPurchaseWishlistItems([&](auto &items) { m_form.applyTo(items[position]); });
        }
    }
    // Also reached when wishlist mode is on but the identifier is not in the wishlist, as when a
    // selected stock item is edited from that mode.
    if (!wishlist) {
        const qsizetype position = positionOf(store()->stockItems(), id);
        // The record is in neither list any more; nothing was edited, so there is nothing to put
        // back.
        if (position < 0)
            return false;
        m_replacedPhotos.append(store()->stockItems().at(position).photoURL);
        store()->editStockItems([&](auto &items) { m_form.applyTo(items[position]); });
    }

    const QPointer<StockState> self(this);
    return startSave([self, modal, wishlist, id] {
        if (self) {
            // The imported pictures join the replaced ones as candidates for removal. If three
            // were picked in turn, the record names the last and the first two can go.
            QList<std::optional<QUrl>> imports;
            for (const QUrl &url : std::as_const(self->m_formImports))
                imports.append(url);
            self->removeReplacedPhotos(imports);
        }
        // Uses the list that was actually edited, not the current mode.
        if (wishlist)
            modal->finishWishlistItemUpdate(id);
        else
            modal->finishStockItemUpdate(id);
    }, std::nullopt, previous.putBack());
}

// Common end of all three saves; the store must already hold the change. A creation passes its
// kind and identifier, from which the way back is obtained, and an edit passes its own putBack.
bool StockState::startSave(std::function<void()> onSuccess, std::optional<Creation> created,
                           std::function<void()> putBack)
{
    SheetsState *modal = sheets();
    if (!modal || modal->isSaving())
        return false;
    const QPointer<StockState> self(this);
    // Set before the save starts, so that a callback running during the call clears it for good;
    // set afterwards, the flag would stay on.
    setIsSaving(true);
    const bool started = modal->saveCreation(
        created ? modal->takeBackOf(created->wishlist ? SheetsState::RecordKind::wishlist : SheetsState::RecordKind::stock,
                                    created->id)
                : std::move(putBack),
        [self, onSuccess = std::move(onSuccess)] {
            if (self)
                self->setIsSaving(false);
            // Runs even if this object is gone, since finishing the sheet does not depend on it.
            // The callbacks passed in therefore test their own pointer.
            if (onSuccess)
                onSuccess();
        },
        [self](const QString &error) {
            if (!self)
                return;
            self->setIsSaving(false);
            // The error is shown to the user while the sheet and its content stay, so the save can
            // be tried again.
            self->services()->showFeedback(ActionFeedback::saveFailed(error));
        });
    // A refused save does not lower the flag through the callbacks, so it is lowered here.
    if (!started)
        setIsSaving(false);
    return started;
}

// Called from the success callbacks. Photos queued by a save that failed stay in m_replacedPhotos
// and are considered again after the next one that succeeds.
void StockState::removeReplacedPhotos(QList<std::optional<QUrl>> more)
{
    // The saved file names none of the photos that the records dropped: they
    // may go, unless a record still uses them.
    more.append(std::exchange(m_replacedPhotos, {}));
    if (store())
        store()->deleteUnusedMediaFiles(more);
}

void StockState::requestCloseForm()
{
    if (SheetsState *modal = sheets(); modal && !m_formKey.isEmpty()) {
        // Refreshes the unsaved flag just before the chain looks at it to decide whether to ask.
        formDidChange();
        modal->chain()->requestClose(m_formKey);
    }
}

ClassificationChoicesValue StockState::classificationChoices(const QStringList &categoryIDs,
                                                            const QStringList &tagIDs) const
{
    if (!store())
        return {};
    // Takes the picks as arguments instead of reading the draft or the form, so the popup and the
    // form can share it. Without a chosen category no sub-category or tag is offered, and without
    // a tag no sub-tag.
    const QSet<QUuid> categories = idSetFrom(categoryIDs);
    const QSet<QUuid> tags = idSetFrom(tagIDs);
    return ClassificationChoicesValue::from(
        store()->stockCategories(), StockRules::availableSubCategories(store()->stockSubCategories(), categories),
        StockRules::tagsLinkedToCategories(store()->stockCategories(), store()->stockTags(), categories),
        StockRules::availableSubTags(store()->stockSubTags(), tags));
}

// Empties the caller's list in every case, so a second call finds nothing to do; openForm()
// depends on this when closing the old form has already run it.
void StockState::forgetImports(QList<QUrl> &imports)
{
    if (store() && !imports.isEmpty()) {
        QList<std::optional<QUrl>> candidates;
        for (const QUrl &url : std::as_const(imports))
            candidates.append(url);
        store()->deleteUnusedMediaFiles(candidates);
    }
    imports.clear();
}

void StockState::sheetClosed(const QString &kind, const QString &key)
{
    // The key is compared as well as the kind, so the late closing of an earlier popup does not
    // wipe the one that took its place.
    if (kind == stockPopupKind && key == m_popupKey) {
        closePopupState();
    } else if (kind == stockFormKind && key == m_formKey) {
        // Cleared so that later form changes leave the unsaved flag alone. m_form keeps its
        // values, and the next opening fills it anew.
        m_formKey.clear();
        // Pictures copied for a form left without saving belong to no record.
        forgetImports(m_formImports);
    }
}
