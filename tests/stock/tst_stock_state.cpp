/*
 * Drives the stock section, StockState, the way its pages, form and popup do, over a real
 * AppDataStore that reads and writes a session file in a sandbox folder. Tests build a Fixture,
 * call the section's methods, then compare what the store holds, what the file on disk says, which
 * sheets are open, what the unsaved-changes guard reports and which alerts came up. Saving is
 * asynchronous: saveForm and savePopupDraft return whether a save began, and its outcome can be
 * read after waitForSave. Write failures are provoked by putting a folder where the session file
 * belongs.
 */
#include "components/system_alerts.h"
#include "components/unsaved_changes.h"
#include "lists/lists_state.h"
#include "sheets/sheet_chain.h"
#include "sheets/sheets_state.h"
#include "stock/stock_state.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/fake_section_services.h"
#include "support/ui_test.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

namespace {

// The section hands out IDs as text and the tests compare them exactly, so the form matters: QUuid
// writes lower-case hex digits, hence toUpper, and the braces are left off.
QString idText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

// The number n fixes the ID, so a test can name the same record later with StoreSandbox::uuid(n).
// A quantity left out stays nullopt, meaning the item has no quantity at all, which is stored
// differently from 0.
StockItem stockItem(int n, const QString &title, std::optional<qint64> quantity = std::nullopt)
{
    StockItem item;
    item.id = StoreSandbox::uuid(n);
    item.title = title;
    item.quantity = quantity;
    return item;
}

// A session with two stock items and one wishlist item, a store over it, and
// the stock section with working sheets.
struct Fixture
{
    // The order matters: the session is written to disk before the store is built, since the store
    // takes its records from that file, and the section comes last because it is given both the
    // store and the services.
    explicit Fixture(AppDatabase db = StoreSandbox::session())
    {
        // Only empty lists are filled, so a test that passes its own items keeps exactly those. A
        // session without stock items can't be had this way, as an empty list gets the two
        // defaults: item 1 with 12 in stock and item 2 with 1.
        if (db.stockItems.isEmpty())
            db.stockItems = {stockItem(1, QStringLiteral("Ramette"), 12), stockItem(2, QStringLiteral("Cutter"), 1)};
        if (db.purchaseWishlistItems.isEmpty()) {
            PurchaseWishlistItem wish;
            wish.id = StoreSandbox::uuid(3);
            wish.title = QStringLiteral("Tablette");
            db.purchaseWishlistItems = {wish};
        }
        StoreSandbox::writeSession(AppDataStore::defaultDatabaseURL().toLocalFile(), db);
        store = std::make_unique<AppDataStore>();
        services = std::make_unique<FakeSectionServices>(store.get());
        state = std::make_unique<StockState>(store.get(), services.get());
        // The presenter is global and captures this fixture, so alerts land in its list instead of
        // a dialog. Two fixtures alive at once would compete for it: the later one would receive
        // the alerts of both.
        SystemAlerts::setPresenter([this](const QString &, const QString &text, SystemAlerts::Style) { alerts << text; });
    }
    // Clears the global presenter before the members go; otherwise it would keep a pointer to a
    // destroyed fixture and its alerts list.
    ~Fixture() { SystemAlerts::setPresenter({}); }

    // The services own the sheets, and the chain and the guard are reached through them, so these
    // pointers are good for as long as the fixture lives.
    SheetsState *sheets() const { return services->sheets(); }
    SheetChain *chain() const { return sheets()->chain(); }
    UnsavedChangesGuard *guard() const { return sheets()->unsavedChanges(); }

    // Saves fail while a folder stands where the session file goes.
    void blockSaves() const
    {
        // The file must go first, as mkpath can't make a folder where a file stands. The inner
        // folder keeps the outer one from being empty. What was saved before is lost from disk,
        // while the store keeps its records in memory. A QVERIFY that fails in a helper leaves the
        // helper, not the test that called it.
        QFile::remove(sandbox.databasePath());
        QVERIFY(QDir().mkpath(sandbox.databasePath() + QStringLiteral("/blocked")));
    }
    void unblockSaves() const { QVERIFY(QDir(sandbox.databasePath()).removeRecursively()); }
    // QTRY_VERIFY keeps the event loop running while it polls, which lets the save complete, and
    // fails the test if the section is still saving when its time limit runs out.
    void waitForSave() const { QTRY_VERIFY(!state->isSaving()); }
    QUrl mediaFile(const QString &name) const
    {
        // Writes a real file in the session's media folder, so tests can see whether the section
        // deletes it. The 4 is the length of "data". qFatal is used because QVERIFY returns
        // without a value, which a function returning a QUrl can't do.
        const QString path = store->sessionMediaFolderURL().toLocalFile() + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("data") != 4)
            qFatal("cannot write %s", qPrintable(path));
        return QUrl::fromLocalFile(path);
    }
    // Reads the file afresh, so it shows what reached the disk rather than what the store holds in
    // memory. Callers dereference the result directly, so they need a save to have succeeded
    // first.
    std::optional<AppDatabase> savedSession() const { return StoreSandbox::readSession(sandbox.databasePath()); }

    // Members are built from top to bottom and destroyed from bottom to top. The sandbox must
    // exist before the store looks for its file, and the section must go before the services and
    // the store it was given pointers to. Keep this order when adding members.
    StoreSandbox sandbox;
    std::unique_ptr<AppDataStore> store;
    std::unique_ptr<FakeSectionServices> services;
    std::unique_ptr<StockState> state;
    QStringList alerts;
};

} // namespace

// Qt Test runs each private slot as a test of its own, except initTestCase, which runs once
// beforehand, and the slots ending in _data, which supply the rows for the slot of the same name.
// Tests make their own Fixture, so none depends on what another left behind.
class TestStockState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    // "Nouveau" on the stock page: a new product comes first, as typed, and
    // is selected once saved; the sheet closes then.
    void createStockItem()
    {
        Fixture f;
        // Wishlist mode is switched on first to show that openCreationForm goes back to the stock
        // mode by itself.
        f.state->setShowWishlistMode(true);
        f.state->openCreationForm();
        QVERIFY(!f.state->showWishlistMode());
        // The second argument tells editing from creating: false for a new product here, true in
        // updateStockItem.
        QVERIFY(f.chain()->isOpenFor(QStringLiteral("stockForm"), false));
        f.state->setFormTitle(QStringLiteral("  Câble HDMI 2m "));
        f.state->setFormTracksQuantity(true);
        f.state->setFormQuantity(4);
        // The characteristic is left blank on purpose: it is still saved, as the size of 1 below
        // shows.
        f.state->addFormCharacteristic();
        QVERIFY(f.state->saveForm());
        f.waitForSave();

        const StockItem created = f.store->stockItems().first();
        // The spaces around the title are kept. Blankness is checked when creating, but the text
        // itself isn't trimmed.
        QCOMPARE(created.title, QStringLiteral("  Câble HDMI 2m "));
        QCOMPARE(created.quantity, std::optional<qint64>(4));
        QCOMPARE(created.characteristics.size(), 1);
        QCOMPARE(f.store->stockItems().size(), 3);
        QCOMPARE(f.state->selectedStockItemID(), idText(created.id));
        QVERIFY(!f.chain()->isOpen(QStringLiteral("stockForm")));
        // Reads the new item back from disk, which shows that the file has the same order as the
        // store, newest first.
        QCOMPARE(f.savedSession()->stockItems.first().id, created.id);
        QVERIFY(f.services->feedbacks.isEmpty());
    }

    // In the wishlist mode the same form records a wishlist item, without
    // sub-categories or sub-tags, with the status "À acheter".
    void createWishlistItem()
    {
        Fixture f;
        f.state->newProduct();
        // The mode changes after the form has opened, and the wishlist still gets the record: for
        // a new product, the mode at the time of saving decides where it goes.
        f.state->setShowWishlistMode(true);
        f.state->setFormTitle(QStringLiteral("Imprimante"));
        f.state->setFormSubTagIDs({idText(StoreSandbox::uuid(40))});
        QVERIFY(f.state->saveForm());
        f.waitForSave();
        // The stock list stays at its two default items while the wishlist grows from one to two.
        QCOMPARE(f.store->stockItems().size(), 2);
        QCOMPARE(f.store->purchaseWishlistItems().size(), 2);
        const PurchaseWishlistItem created = f.store->purchaseWishlistItems().first();
        QCOMPARE(created.title, QStringLiteral("Imprimante"));
        QCOMPARE(created.status, PurchaseWishlistStatus::toBuy);
        QCOMPARE(f.state->selectedWishlistItemID(), idText(created.id));
        QVERIFY(!f.chain()->isOpen(QStringLiteral("stockForm")));
    }

    // A title of spaces and line breaks counts as blank. The refusal comes before any save starts:
    // saveForm returns false, one alert explains why, no record is added, and the form stays open
    // so the name can be filled in.
    void blankTitleIsRefused()
    {
        Fixture f;
        f.state->newProduct();
        f.state->setFormTitle(QStringLiteral(" \n "));
        QVERIFY(!f.state->saveForm());
        QCOMPARE(f.alerts, QStringList{QStringLiteral("Le nom du produit est obligatoire pour créer un produit.")});
        QCOMPARE(f.store->stockItems().size(), 2);
        QVERIFY(!f.state->isSaving());
        QVERIFY(f.chain()->isOpen(QStringLiteral("stockForm")));
    }

    // A failed creation takes its record back: trying again after the
    // failure makes one product, not two.
    void failedCreationLeavesNoRecord()
    {
        Fixture f;
        f.state->newProduct();
        f.state->setFormTitle(QStringLiteral("Agrafeuse"));
        f.blockSaves();
        // Returns true although the write is bound to fail: the result says that the checks passed
        // and the save began. The failure itself arrives later, as a feedback of the services.
        QVERIFY(f.state->saveForm());
        f.waitForSave();
        // The count is back at 2, so the new record has left the store's memory too, not just
        // missed the disk.
        QCOMPARE(f.store->stockItems().size(), 2);
        QCOMPARE(f.services->feedbacks.size(), 1);
        QCOMPARE(f.services->feedbacks.first().title, QStringLiteral("Enregistrement impossible"));
        QVERIFY(f.chain()->isOpen(QStringLiteral("stockForm")));

        f.unblockSaves();
        // Nothing is typed again: the form that stayed open still has its title, and saving it a
        // second time is enough.
        QVERIFY(f.state->saveForm());
        f.waitForSave();
        // Counts by title, adding 1 for each match. Had the first attempt left its record behind,
        // the second would bring this to 2.
        int named = 0;
        for (const StockItem &item : f.store->stockItems())
            named += item.title == QLatin1String("Agrafeuse");
        QCOMPARE(named, 1);
        QCOMPARE(f.savedSession()->stockItems.size(), 3);
    }

    // "Enregistrer" pressed again while the save runs does nothing.
    void saveActsOnceWhileSaving()
    {
        Fixture f;
        f.state->newProduct();
        f.state->setFormTitle(QStringLiteral("Agrafeuse"));
        // These calls follow one another without going back to the event loop, so the second press
        // falls while the first save is still running. Both saveForm and createStockItem have to
        // refuse, as either could otherwise add a second record; the final count of 3 is the two
        // defaults plus one.
        QVERIFY(f.state->saveForm());
        QVERIFY(f.state->isSaving());
        QVERIFY(!f.state->saveForm());
        QVERIFY(!f.state->createStockItem());
        f.waitForSave();
        QCOMPARE(f.store->stockItems().size(), 3);
    }

    void updateStockItem()
    {
        Fixture f;
        // The selection has to come first, since editSelection fills the form from the selected
        // record.
        f.state->selectStockItem(StoreSandbox::uuid(2));
        f.state->editSelection();
        QVERIFY(f.chain()->isOpenFor(QStringLiteral("stockForm"), true));
        QCOMPARE(f.state->form().title, QStringLiteral("Cutter"));
        f.state->setFormTitle(QString());
        // Turning tracking off removes the quantity: the stored 1 becomes no value at all, not 0.
        f.state->setFormTracksQuantity(false);
        QVERIFY(f.state->saveForm());
        f.waitForSave();
        // Nothing is checked on update: the empty title is stored, in place.
        QCOMPARE(f.store->stockItems().at(1).id, StoreSandbox::uuid(2));
        QCOMPARE(f.store->stockItems().at(1).title, QString());
        QVERIFY(!f.store->stockItems().at(1).quantity);
        QCOMPARE(f.state->selectedStockItemID(), idText(StoreSandbox::uuid(2)));
        QVERIFY(!f.chain()->isOpen(QStringLiteral("stockForm")));
    }

    // Record 3 is the fixture's wishlist item and record 1 its first stock item. The second row
    // puts the mode and the record at odds: the form was opened on a stock item, so that item is
    // updated even though the wishlist is showing. This differs from creation, where the mode
    // decides.
    void updateWishlistItem_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<bool>("wishlistMode");
        QTest::addColumn<bool>("updatesWishlist");
        QTest::newRow("wishlist record in wishlist mode") << 3 << true << true;
        QTest::newRow("stock record in wishlist mode") << 1 << true << false;
    }
    void updateWishlistItem()
    {
        QFETCH(int, record);
        QFETCH(bool, wishlistMode);
        QFETCH(bool, updatesWishlist);
        Fixture f;
        if (record == 3) {
            f.state->selectWishlistItem(StoreSandbox::uuid(3));
            f.state->editSelection();
        } else {
            f.state->selectStockItem(StoreSandbox::uuid(record));
            f.state->editSelectedStockItem();
        }
        // Set after the form has been opened, so the form already knows its record when the mode
        // changes under it.
        f.state->setShowWishlistMode(wishlistMode);
        f.state->setFormTitle(QStringLiteral("Renommé"));
        QVERIFY(f.state->saveForm());
        f.waitForSave();
        if (updatesWishlist) {
            QCOMPARE(f.store->purchaseWishlistItems().first().title, QStringLiteral("Renommé"));
            QCOMPARE(f.state->selectedWishlistItemID(), idText(StoreSandbox::uuid(3)));
        } else {
            QCOMPARE(f.store->stockItems().first().title, QStringLiteral("Renommé"));
            // The wishlist item keeps its title, so the rename didn't reach both lists.
            QCOMPARE(f.store->purchaseWishlistItems().first().title, QStringLiteral("Tablette"));
        }
    }

    // A replaced photo goes only once the file no longer names it: never
    // after a failed save, and never while another record uses it.
    void replacedPhotoGoesAfterTheSave_data()
    {
        QTest::addColumn<bool>("throughPopup");
        QTest::addColumn<bool>("shared");
        QTest::newRow("form") << false << false;
        QTest::newRow("popup") << true << false;
        QTest::newRow("form, photo of another record too") << false << true;
    }
    void replacedPhotoGoesAfterTheSave()
    {
        QFETCH(bool, throughPopup);
        QFETCH(bool, shared);
        Fixture f;
        const QUrl old = f.mediaFile(QStringLiteral("stock_photo_old.png"));
        const QUrl replacement = f.mediaFile(QStringLiteral("stock_photo_new.png"));
        // The old photo is put on the record before the form or the popup opens, so that the
        // editor starts from it and the new picture counts as a replacement. In the shared case
        // item 2 names the same file.
        f.store->editStockItems([&](QList<StockItem> &items) {
            items[0].photoURL = old;
            if (shared)
                items[1].photoURL = old;
        });
        const QString id = idText(StoreSandbox::uuid(1));
        if (throughPopup) {
            f.state->openStockItemPopup(id);
            f.state->editPopup();
            f.state->setPopupPhoto(replacement);
        } else {
            f.state->selectStockItem(StoreSandbox::uuid(1));
            f.state->editSelectedStockItem();
            f.state->setFormPhoto(replacement);
        }
        // Both ways of saving return a bool with the same meaning, so one lambda lets the steps
        // below serve the form and the popup alike.
        const auto save = [&] { return throughPopup ? f.state->savePopupDraft() : f.state->saveForm(); };

        // First round, with the write failing: the old picture has to survive, because the change
        // that stopped using it was never recorded.
        f.blockSaves();
        QVERIFY(save());
        f.waitForSave();
        QVERIFY(QFile::exists(old.toLocalFile()));

        f.unblockSaves();
        // The same editor is saved again without choosing the picture a second time, so the failed
        // attempt must have kept the draft as it was.
        QVERIFY(save());
        f.waitForSave();
        // The flag doubles as the expected result: with shared true, item 2 still names the old
        // file and it stays; with shared false no record names it any more and it is gone.
        QCOMPARE(QFile::exists(old.toLocalFile()), shared);
        QVERIFY(QFile::exists(replacement.toLocalFile()));
        QCOMPARE(f.store->stockItems().first().photoURL, std::optional<QUrl>(replacement));
    }

    // A save that keeps the photo removes nothing; a picture imported and
    // then dropped before closing goes with the form.
    void untouchedPhotoStaysAndDroppedImportsGo()
    {
        Fixture f;
        const QUrl kept = f.mediaFile(QStringLiteral("stock_photo_kept.png"));
        const QUrl dropped = f.mediaFile(QStringLiteral("stock_photo_dropped.png"));
        f.store->editStockItems([&](QList<StockItem> &items) { items[0].photoURL = kept; });
        f.state->selectStockItem(StoreSandbox::uuid(1));
        f.state->editSelectedStockItem();
        // The form takes the new picture, then goes back to the original. It ends up with the
        // photo it started from, so that file must not be treated as replaced, while the picture
        // in between is used by nothing and is deleted.
        f.state->setFormPhoto(dropped);
        f.state->setFormPhoto(kept);
        QVERIFY(f.state->saveForm());
        f.waitForSave();
        QVERIFY(QFile::exists(kept.toLocalFile()));
        QVERIFY(!QFile::exists(dropped.toLocalFile()));
    }

    // Every field of the form counts as a change; undoing it clears the flag.
    void guardWatchesEveryField_data()
    {
        QTest::addColumn<QString>("field");
        // The names serve both as row labels and to pick the branch in the test below. A new form
        // field needs a row here and a branch there; a row without a branch changes nothing and
        // fails the check that the guard is dirty.
        for (const char *field : {"title", "icon", "photo", "visual", "categories", "subCategories", "tags", "subTags",
                                  "quantity", "tracking", "orderURL", "notes", "characteristic", "characteristicText"})
            QTest::newRow(field) << QString::fromLatin1(field);
    }
    void guardWatchesEveryField()
    {
        QFETCH(QString, field);
        Fixture f;
        // Gives the item an icon, so that removing the visual is a real change, and one
        // characteristic, so that index 0 exists for characteristicText. Its quantity is the
        // default 12, which makes 13 a change.
        f.store->editStockItems([](QList<StockItem> &items) {
            items[0].iconName = QStringLiteral("scissors");
            items[0].characteristics = {StockCharacteristic{StoreSandbox::uuid(60), QStringLiteral("A"), QString()}};
        });
        f.state->selectStockItem(StoreSandbox::uuid(1));
        f.state->editSelectedStockItem();
        // The form must start unchanged, or the check after the edit would pass whatever the field
        // did.
        QVERIFY(!f.guard()->settingsDirty());
        // The item has no categories or tags, so selecting this one ID is enough to make any of
        // the four lists differ.
        const QString other = idText(StoreSandbox::uuid(70));
        if (field == QLatin1String("title"))
            f.state->setFormTitle(QStringLiteral("Autre"));
        else if (field == QLatin1String("icon"))
            f.state->chooseFormIcon(QStringLiteral("pencil"));
        else if (field == QLatin1String("photo"))
            f.state->setFormPhoto(QUrl::fromLocalFile(QStringLiteral("/tmp/x.png")));
        else if (field == QLatin1String("visual"))
            f.state->removeFormVisual();
        else if (field == QLatin1String("categories"))
            f.state->setFormCategoryIDs({other});
        else if (field == QLatin1String("subCategories"))
            f.state->setFormSubCategoryIDs({other});
        else if (field == QLatin1String("tags"))
            f.state->setFormTagIDs({other});
        else if (field == QLatin1String("subTags"))
            f.state->setFormSubTagIDs({other});
        else if (field == QLatin1String("quantity"))
            f.state->setFormQuantity(13);
        else if (field == QLatin1String("tracking"))
            f.state->setFormTracksQuantity(false);
        else if (field == QLatin1String("orderURL"))
            f.state->setFormOrderURL(QStringLiteral("x"));
        else if (field == QLatin1String("notes"))
            f.state->setFormNotes(QStringLiteral("x"));
        else if (field == QLatin1String("characteristic"))
            f.state->addFormCharacteristic();
        else if (field == QLatin1String("characteristicText"))
            f.state->setFormCharacteristicValue(0, QStringLiteral("B"));
        // The guard and the form's own fields must agree: the first decides whether closing asks,
        // the second is what the form reports about itself.
        QVERIFY(f.guard()->settingsDirty());
        QVERIFY(f.state->formFields().isDirty);

        // Closes through the chain rather than through requestCloseForm, so the question has to
        // come up on this route as well. The sheet stays open until it is answered.
        f.chain()->requestClose(f.state->formKey());
        QVERIFY(f.guard()->showUnsavedChangesAlert());
        QVERIFY(f.chain()->isOpen(QStringLiteral("stockForm")));
    }

    // The guard compares the form with its starting values instead of remembering that something
    // was typed: the title goes from empty to "x" and back to empty, which leaves nothing to save,
    // and the form closes without a question.
    void guardLetsAnUnchangedFormClose()
    {
        Fixture f;
        f.state->newProduct();
        f.state->setFormTitle(QStringLiteral("x"));
        f.state->setFormTitle(QString());
        QVERIFY(!f.guard()->settingsDirty());
        f.state->requestCloseForm();
        QVERIFY(!f.guard()->showUnsavedChangesAlert());
        QVERIFY(!f.chain()->isOpen(QStringLiteral("stockForm")));
    }

    // The question's "Enregistrer" closes only a form whose save passed its checks.
    void guardSaveClosesOnlyAfterChecks()
    {
        Fixture f;
        f.state->newProduct();
        // Notes without a title make the form changed yet not valid, so the question comes up but
        // its save can't pass the checks.
        f.state->setFormNotes(QStringLiteral("sans nom"));
        f.state->requestCloseForm();
        QVERIFY(f.guard()->showUnsavedChangesAlert());
        f.guard()->saveAndClose();
        QCOMPARE(f.alerts.size(), 1);
        QVERIFY(f.chain()->isOpen(QStringLiteral("stockForm")));
        QCOMPARE(f.store->stockItems().size(), 2);

        f.state->setFormTitle(QStringLiteral("Nommé"));
        // Works without a new request to close: after the refused attempt, naming the product and
        // saving from the guard is enough.
        f.guard()->saveAndClose();
        // The sheet goes once the file is written.
        QVERIFY(f.chain()->isOpen(QStringLiteral("stockForm")));
        f.waitForSave();
        QVERIFY(!f.chain()->isOpen(QStringLiteral("stockForm")));
        QCOMPARE(f.store->stockItems().first().title, QStringLiteral("Nommé"));
    }

    // Follows one popup through viewing, editing, cancelling and saving, so the steps depend on
    // the ones before. The popup works on a draft of the record: popupShown reads the draft, and
    // the store changes when it is saved.
    void popupEditsInPlace()
    {
        Fixture f;
        const QString id = idText(StoreSandbox::uuid(1));
        f.state->openStockItemPopup(id);
        QVERIFY(f.chain()->isOpen(QStringLiteral("stockPopup")));
        QCOMPARE(f.chain()->payload(f.state->popupKey()).toString(), id);
        QCOMPARE(f.state->selectedStockItemID(), id);
        QCOMPARE(f.state->popupLevel().label, QStringLiteral("En stock"));

        // View mode, or edit mode without a change: closing asks nothing.
        f.state->editPopup();
        f.state->requestClosePopup();
        QVERIFY(!f.chain()->isOpen(QStringLiteral("stockPopup")));

        f.state->openStockItemPopup(id);
        // In view mode the popup follows the stored record (an edit through the form).
        f.store->editStockItems([](QList<StockItem> &items) { items[0].notes = QStringLiteral("vu"); });
        QCOMPARE(f.state->popupShown().notes, QStringLiteral("vu"));
        f.store->editStockItems([](QList<StockItem> &items) { items[0].notes.clear(); });
        // At most one section is open: opening "photo" closes "general", and toggling the open one
        // leaves an empty name, meaning none.
        f.state->togglePopupSection(QStringLiteral("general"));
        QCOMPARE(f.state->popupOpenSection(), QStringLiteral("general"));
        f.state->togglePopupSection(QStringLiteral("photo"));
        QCOMPARE(f.state->popupOpenSection(), QStringLiteral("photo"));
        f.state->togglePopupSection(QStringLiteral("photo"));
        QVERIFY(f.state->popupOpenSection().isEmpty());

        f.state->editPopup();
        f.state->setPopupQuantity(0);
        // Two characteristics are added and the second alone is filled in, which shows that the
        // setters go by index and don't simply write to the first or the latest change.
        f.state->addPopupCharacteristic();
        f.state->addPopupCharacteristic();
        f.state->setPopupCharacteristicLabel(1, QStringLiteral("Couleur"));
        f.state->setPopupCharacteristicValue(1, QStringLiteral("Bleu"));
        const StockPopupItemValue shown = f.state->popupShown();
        QCOMPARE(shown.quantity, 0);
        QCOMPARE(shown.characteristics.size(), 2);
        // The characteristics come as a list of variants, so the entry has to be unpacked to its
        // value type. Its ID is text in the same form as idText gives, and matches the draft's
        // entry at the same index.
        const StockCharacteristicValue second = shown.characteristics.at(1).value<StockCharacteristicValue>();
        QCOMPARE(second.label, QStringLiteral("Couleur"));
        QCOMPARE(second.value, QStringLiteral("Bleu"));
        QCOMPARE(second.id, idText(f.state->popupDraft()->characteristics.at(1).id));
        QVERIFY(f.guard()->settingsDirty());
        // Cancelling puts the stored record back in the draft, so the quantity returns from 0 to
        // 12. The draft itself remains, as the popup is still open in view mode.
        f.state->cancelPopupEdit();
        QCOMPARE(f.state->popupDraft()->quantity, std::optional<qint64>(12));
        QVERIFY(!f.guard()->settingsDirty());

        f.state->editPopup();
        // Goes past the upper limit on purpose: 200000 is stored as 100000.
        f.state->setPopupQuantity(200000);
        f.state->choosePopupIcon(QStringLiteral("scissors"));
        QVERIFY(f.state->savePopupDraft());
        f.waitForSave();
        QCOMPARE(f.store->stockItems().first().quantity, std::optional<qint64>(100000));
        QCOMPARE(f.store->stockItems().first().iconName, std::optional<QString>(QStringLiteral("scissors")));
        // A successful save leaves edit mode but keeps the popup open, whereas the form closes
        // once saved.
        QVERIFY(!f.state->popupIsEditing());
        QVERIFY(f.chain()->isOpen(QStringLiteral("stockPopup")));
    }

    // A card and the popup draw the level with its text, its colour in the
    // session's appearance and the card's tint; out of stock is checked first,
    // and a missing quantity counts as 0.
    void levelBadges_data()
    {
        QTest::addColumn<qint64>("quantity"); // negative: none
        QTest::addColumn<qint64>("outOfStock");
        QTest::addColumn<qint64>("low");
        QTest::addColumn<QString>("label");
        QTest::addColumn<TagColorOption>("tone");

        // Thresholds are inclusive. No quantity counts as 0, and 0 is not above the out-of-stock
        // threshold of 0, so the item is out. With the same thresholds 2 is low, because it is
        // above 0 but not above 2, and 3 is in stock.
        QTest::newRow("no quantity") << qint64(-1) << qint64(0) << qint64(2) << "En rupture" << TagColorOption::red;
        QTest::newRow("at the out-of-stock threshold") << qint64(0) << qint64(0) << qint64(2) << "En rupture"
                                                       << TagColorOption::red;
        QTest::newRow("at the low threshold") << qint64(2) << qint64(0) << qint64(2) << "Presque épuisé"
                                              << TagColorOption::orange;
        QTest::newRow("above both") << qint64(3) << qint64(0) << qint64(2) << "En stock" << TagColorOption::green;
        // With the thresholds crossed, 5 meets both limits, 10 for out of stock and 5 for low, and
        // the first check wins. In the next row 11 is above both.
        QTest::newRow("out-of-stock threshold above the low one")
            << qint64(5) << qint64(10) << qint64(5) << "En rupture" << TagColorOption::red;
        QTest::newRow("above both, crossed thresholds")
            << qint64(11) << qint64(10) << qint64(5) << "En stock" << TagColorOption::green;
    }

    void levelBadges()
    {
        QFETCH(qint64, quantity);
        QFETCH(qint64, outOfStock);
        QFETCH(qint64, low);
        QFETCH(QString, label);
        QFETCH(TagColorOption, tone);

        AppDatabase db = StoreSandbox::session();
        // The thresholds belong to the session, so they are set before the fixture writes it and
        // the store loads it. The list with one item also keeps the fixture from adding its
        // defaults.
        db.stockSettings.outOfStockThreshold = outOfStock;
        db.stockSettings.lowStockThreshold = low;
        db.stockItems = {stockItem(1, QStringLiteral("Ramette"),
                                   quantity < 0 ? std::nullopt : std::optional<qint64>(quantity))};
        Fixture f(db);
        const QString id = idText(StoreSandbox::uuid(1));
        f.state->openStockItemPopup(id);

        // The spies are made after the popup has opened, so the signals of the opening aren't
        // counted.
        QSignalSpy cards(f.state.get(), &StockState::revisionChanged);
        QSignalSpy popup(f.state.get(), &StockState::popupRevisionChanged);
        for (const AppAppearanceMode mode : {AppAppearanceMode::dark, AppAppearanceMode::light}) {
            f.services->setAppearanceMode(rawValue(mode));
            const QColor expected = color(tone, mode);
            const StockLevelBadge card = f.state->cardLevel(id);
            QCOMPARE(card.label, label);
            QCOMPARE(card.color, expected);
            // rgb() leaves the alpha out, so this checks that the tint has the badge's hue; its
            // strength is checked apart, 10 percent in light and 16 in dark. The rounding is
            // needed because QColor keeps alpha as an integer, and alphaF doesn't give back the
            // exact fraction.
            QCOMPARE(card.cardBackground.rgb(), expected.rgb());
            QCOMPARE(qRound(card.cardBackground.alphaF() * 100), mode == AppAppearanceMode::light ? 10 : 16);
            const StockLevelBadge shown = f.state->popupLevel();
            QCOMPARE(shown.label, label);
            QCOMPARE(shown.color, expected);
        }
        // The bindings of the cards and of the popup hear of the change.
        QCOMPARE(cards.count(), 1);
        QCOMPARE(popup.count(), 1);
        // An ID without a record gives an empty badge, so a card whose item has just gone draws no
        // level.
        QVERIFY(f.state->cardLevel(idText(StoreSandbox::uuid(9))).label.isEmpty());
    }

    // The popup's level follows its draft; the card keeps the stored one.
    void popupLevelFollowsTheDraft()
    {
        Fixture f;
        const QString id = idText(StoreSandbox::uuid(1));
        // Without an open popup there is no draft, and the level is empty.
        QVERIFY(f.state->popupLevel().label.isEmpty());
        f.state->openStockItemPopup(id);
        f.state->editPopup();
        QSignalSpy popup(f.state.get(), &StockState::popupRevisionChanged);
        f.state->setPopupQuantity(1);
        // Any number of signals will do here: what matters is that the popup is told at all.
        QVERIFY(popup.count() > 0);
        QCOMPARE(f.state->popupLevel().level, StockLevelFilter::low);
        QCOMPARE(f.state->popupLevel().label, QStringLiteral("Presque épuisé"));
        f.state->setPopupQuantity(0);
        QCOMPARE(f.state->popupLevel().level, StockLevelFilter::out);
        // The session's thresholds make 12 in stock, 1 low and 0 out. The draft has gone through 1
        // to 0, but the card reads the stored 12, since nothing was saved.
        QCOMPARE(f.state->cardLevel(id).level, StockLevelFilter::ok);
    }

    // A click on a card selects the item, lets go of the wishlist item and
    // tells the window, which closes its sidebar outside full screen.
    void cardClickSelectsAndTellsTheWindow()
    {
        Fixture f;
        // Selected beforehand so that the click has a wishlist selection to let go of.
        f.state->selectWishlistItem(StoreSandbox::uuid(3));

        // An item the store does not hold opens nothing and tells nothing.
        f.state->openStockItemPopup(idText(StoreSandbox::uuid(9)));
        QCOMPARE(f.services->recordsOpenedFromList, 0);
        QVERIFY(!f.chain()->isOpen(QStringLiteral("stockPopup")));

        const QString id = idText(StoreSandbox::uuid(2));
        f.state->openStockItemPopup(id);
        QCOMPARE(f.services->recordsOpenedFromList, 1);
        QCOMPARE(f.state->selectedStockItemID(), id);
        QVERIFY(f.state->selectedWishlistItemID().isEmpty());
        QVERIFY(f.chain()->isOpen(QStringLiteral("stockPopup")));
    }

    // Two windows, each with its own sheets: the popup drawn by each window's
    // chain reads the stock section of that window, and a section gone leaves
    // the other window's in place.
    void eachWindowReachesItsOwnSection()
    {
        // The two sections share one store but have their own services, hence their own sheets.
        // The other section is declared after its services so that it is destroyed before them.
        Fixture f;
        FakeSectionServices otherServices(f.store.get());
        auto other = std::make_unique<StockState>(f.store.get(), &otherServices);
        SheetChain *otherChain = otherServices.sheets()->chain();
        for (const QString &kind : {QStringLiteral("stockPopup"), QStringLiteral("stockForm")}) {
            // Building a section is enough to make it the owner of both sheet kinds in its chain;
            // no further call registers it.
            QCOMPARE(f.chain()->sheetOwner(kind), f.state.get());
            QCOMPARE(otherChain->sheetOwner(kind), other.get());
        }

        auto first = UiTest::load(QStringLiteral("sheets/qml/SheetChainHost.qml"),
                                  {{QStringLiteral("sheets"), QVariant::fromValue(f.sheets())}});
        auto second = UiTest::load(QStringLiteral("sheets/qml/SheetChainHost.qml"),
                                   {{QStringLiteral("sheets"), QVariant::fromValue(otherServices.sheets())}});
        QVERIFY(first && second);
        f.state->openStockItemPopup(idText(StoreSandbox::uuid(1)));
        other->openStockItemPopup(idText(StoreSandbox::uuid(2)));
        // Looks through the window's items for a visible one with the given object name and
        // returns null when there is none yet, so it can be polled until the popup appears.
        const auto shown = [](QQuickView *view, const QString &name) -> QQuickItem * {
            const QList<QQuickItem *> items = UiTest::allItems(view->contentItem());
            const auto found = std::find_if(items.cbegin(), items.cend(), [&](QQuickItem *item) {
                return item->objectName() == name && item->isVisible();
            });
            return found == items.cend() ? nullptr : *found;
        };
        QTRY_VERIFY(shown(first.get(), QStringLiteral("stockPopupTitle")));
        QTRY_VERIFY(shown(second.get(), QStringLiteral("stockPopupTitle")));
        // Compares the object the popup is bound to, not just its text: two sections over the same
        // store could show equal titles and still be the wrong way round.
        QCOMPARE(shown(first.get(), QStringLiteral("stockItemPopup"))->property("stock").value<QObject *>(),
                 f.state.get());
        QCOMPARE(shown(second.get(), QStringLiteral("stockItemPopup"))->property("stock").value<QObject *>(),
                 other.get());
        QCOMPARE(shown(first.get(), QStringLiteral("stockPopupTitle"))->property("text").toString(),
                 QStringLiteral("Ramette"));
        QCOMPARE(shown(second.get(), QStringLiteral("stockPopupTitle"))->property("text").toString(),
                 QStringLiteral("Cutter"));

        // The window goes before its section, so that no binding is left reading a destroyed
        // object. The other services stay alive, which is why their chain can still be asked for
        // an owner, now null.
        second.reset();
        other.reset();
        QCOMPARE(otherChain->sheetOwner(QStringLiteral("stockPopup")), nullptr);
        QCOMPARE(f.chain()->sheetOwner(QStringLiteral("stockPopup")), f.state.get());
        QCOMPARE(shown(first.get(), QStringLiteral("stockPopupTitle"))->property("text").toString(),
                 QStringLiteral("Ramette"));
    }

    // "Quitter" leaves the store as it was; "Enregistrer" saves, and the popup
    // stays closed when the save completes.
    void popupCloseWithChanges()
    {
        Fixture f;
        const QString id = idText(StoreSandbox::uuid(2));
        f.state->openStockItemPopup(id);
        f.state->editPopup();
        f.state->setPopupQuantity(7);
        f.state->requestClosePopup();
        QVERIFY(f.guard()->showUnsavedChangesAlert());
        // These two calls stand for the answer "Quitter": the question is put away, then the close
        // it was holding back is run. The draft's 7 is dropped and the stored quantity stays 1.
        f.guard()->setShowUnsavedChangesAlert(false);
        f.guard()->runUnsavedChangesCloseAction();
        QVERIFY(!f.chain()->isOpen(QStringLiteral("stockPopup")));
        QCOMPARE(f.store->stockItems().at(1).quantity, std::optional<qint64>(1));

        f.state->openStockItemPopup(id);
        f.state->editPopup();
        // An empty title is accepted when the popup saves an existing record, as it is when the
        // form updates one.
        f.state->setPopupTitle(QString());
        f.state->requestClosePopup();
        f.guard()->saveAndClose();
        // The popup waits for the write, then closes, unlike a plain save from the popup, which
        // leaves it open. The item remains selected.
        QVERIFY(f.chain()->isOpen(QStringLiteral("stockPopup")));
        f.waitForSave();
        QVERIFY(!f.chain()->isOpen(QStringLiteral("stockPopup")));
        QCOMPARE(f.store->stockItems().at(1).title, QString());
        QCOMPARE(f.state->selectedStockItemID(), id);
    }

    // A record gone meanwhile is not saved, and the popup keeps its state.
    void popupSaveOfAGoneRecord()
    {
        Fixture f;
        f.state->openStockItemPopup(idText(StoreSandbox::uuid(1)));
        f.state->editPopup();
        f.state->setPopupTitle(QStringLiteral("x"));
        // Takes the record out of the store while the popup is editing it. The save must refuse
        // rather than put it back, hence the count of 1, and the edit stays on screen.
        f.store->editStockItems([](QList<StockItem> &items) { items.removeFirst(); });
        QVERIFY(!f.state->savePopupDraft());
        QVERIFY(f.state->popupIsEditing());
        QCOMPARE(f.store->stockItems().size(), 1);
    }

    void deletionFromThePopup()
    {
        Fixture f;
        const QString id = idText(StoreSandbox::uuid(1));
        f.state->openStockItemPopup(id);
        // Asking for deletion just sets the target; the item goes when performDeletion runs, which
        // stands for the user's confirmation. The target's ID is compared by its ending and in
        // upper case, because it need not be the bare record ID.
        f.state->deletePopupItem();
        QVERIFY(f.sheets()->deletionTargetID().toUpper().endsWith(id));
        f.sheets()->performDeletion(*f.sheets()->deletionTarget());
        QVERIFY(!f.chain()->isOpen(QStringLiteral("stockPopup")));
        QVERIFY(f.state->selectedStockItemID().isEmpty());
        QCOMPARE(f.store->stockItems().size(), 1);
        // The draft goes with the record, so nothing is left that could still be saved.
        QVERIFY(!f.state->popupDraft());
    }

    // The filter bar's changes go through the section, which keeps the
    // dependent selections of the lists consistent.
    void filterBarUpkeep()
    {
        AppDatabase db = StoreSandbox::session();
        const QUuid category = StoreSandbox::uuid(10);
        const QUuid tag = StoreSandbox::uuid(20);
        const QUuid otherTag = StoreSandbox::uuid(21);
        // The category lists the first tag and not the second, so a filter on the first tag still
        // fits once the category is chosen.
        db.stockCategories = {StockCategoryItem{category, QStringLiteral("Papiers"), {tag}}};
        db.stockTags = {TagItem{tag, QStringLiteral("Recyclé"), TagColorOption::green},
                        TagItem{otherTag, QStringLiteral("Brillant"), TagColorOption::yellow}};
        StockItem a = stockItem(1, QStringLiteral("Ramette"), 3);
        a.tagIDs = {tag, otherTag};
        a.orderURL = QStringLiteral("  ");
        StockItem b = stockItem(2, QStringLiteral("Cutter"), 0);
        b.tagIDs = {tag};
        b.orderURL = QStringLiteral("shop.fr");
        db.stockItems = {a, b};
        Fixture f(db);
        // The lists get pointers to the fixture's store and services, so they are declared after
        // it and destroyed before it.
        ListsState lists(f.store.get(), f.services.get());

        QVERIFY(!f.state->hasActiveFilters(&lists));
        lists.setSelectedStockTagFilterID({idText(tag), idText(otherTag)});
        lists.setSelectedStockSubTagFilterIDs({idText(StoreSandbox::uuid(40))});
        QVERIFY(f.state->hasActiveFilters(&lists));
        f.state->setTagFilter(&lists, {idText(tag)});
        QVERIFY(lists.selectedStockSubTagFilterIDs().isEmpty());
        // Set again because the tag filter has just emptied it; without this the category step
        // would have no sub-tag to clear.
        lists.setSelectedStockSubTagFilterIDs({idText(StoreSandbox::uuid(40))});
        // The chosen tag belongs to the category and stays, while the sub-tags are emptied.
        // Removing the category afterwards clears the tag as well, even though it had been chosen
        // first.
        f.state->setCategoryFilter(&lists, {idText(category)});
        QCOMPARE(lists.selectedStockTagFilterID(), QStringList{idText(tag)});
        QVERIFY(lists.selectedStockSubTagFilterIDs().isEmpty());
        f.state->setCategoryFilter(&lists, {});
        QVERIFY(lists.selectedStockTagFilterID().isEmpty());

        // Counts items per tag, keyed by the text form of the ID: both items have the first tag,
        // giving 2, and the first item alone has the other, giving 1.
        const ItemCountsValue counts = f.state->tagUsageCounts();
        QCOMPARE(counts.count(idText(tag)), 2);
        QCOMPARE(counts.count(idText(otherTag)), 1);
        // An order link of spaces shows no "Commande" on the card.
        QVERIFY(!f.state->cardExtras(idText(a.id)).hasOrderLink);
        QVERIFY(f.state->cardExtras(idText(b.id)).hasOrderLink);
        QCOMPARE(f.state->cardExtras(idText(a.id)).tags.size(), 2);
        // Text that isn't an ID at all is accepted and gives the default value.
        QCOMPARE(f.state->cardExtras(QStringLiteral("inconnu")), StockCardExtrasValue());
    }

    void orderLinkOpensOnlyTheWeb()
    {
        Fixture f;
        QList<QUrl> opened;
        // Replaces the real opener, so no browser starts and the links passed on can be compared.
        // A refused link returns false and must not appear in the list.
        f.state->setUrlOpener([&opened](const QUrl &url) { opened << url; });
        QVERIFY(f.state->openOrderURL(QStringLiteral(" HTTP://shop.example.fr/a ")));
        QVERIFY(f.state->openOrderURL(QStringLiteral("shop.example.fr")));
        QVERIFY(!f.state->openOrderURL(QStringLiteral("file:///etc/passwd")));
        QVERIFY(!f.state->openOrderURL(QStringLiteral("   ")));
        // Shows what becomes of an accepted link: surrounding spaces are dropped, the scheme is
        // put in lower case, and a bare host gets https. The file link and the blank text aren't
        // in the list.
        QCOMPARE(opened, (QList<QUrl>{QUrl(QStringLiteral("http://shop.example.fr/a")),
                                      QUrl(QStringLiteral("https://shop.example.fr"))}));
    }
};

// Provides main for the test program. The class is declared in a .cpp file, so the moc output has
// to be included after it for Q_OBJECT and the test slots to work.
QTEST_MAIN(TestStockState)
#include "tst_stock_state.moc"
