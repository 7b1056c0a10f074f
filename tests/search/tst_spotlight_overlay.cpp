// The global search in the main window: Ctrl+F, typing, the arrows and
// Return open a document of the client typed; the backdrop and Escape close.

#include "support/contrast.h"
#include "support/main_window_fixture.h"
#include "support/ui_test.h"

#include "appcore/launch_state.h"
#include "components/appearance.h"
#include "documents/section/documents_state.h"
#include "mainwindow/content_view.h"
#include "model/project_records.h"
#include "model/purchase_records.h"
#include "platform/app_settings.h"
#include "search/search_state.h"
#include "sheets/sheets_state.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"

#include <QtTest>

// Drives the whole main window with synthetic keys and clicks, then checks both the search state
// and the items really on screen. Each test starts from a new window that init fills with one
// client, a quote and an invoice of that client, and a project; cleanup destroys it, so no record
// passes from one test to the next. Items are found by object name among those fully drawn. Focus,
// fades and searches may finish after the call that starts them, so most steps wait with QTRY
// before the next key is sent; a check made without waiting is there because the moment itself is
// under test.
class TestSpotlightOverlay : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Owns the window and its view. The accessors below hand out bare pointers into it, so nothing
    // taken from them may be kept past cleanup.
    std::unique_ptr<MainWindowFixture> m_w;
    ContentView *view() const { return m_w->view.get(); }
    QQuickView *window() const { return m_w->window.get(); }
    // Set anew by init for each test, so that the test opening the invoice can tell its card from
    // the quote's.
    QUuid m_invoiceID;
    // Given to the project as its type in init and compared character for character with the
    // badge's text, so both sides must keep using this one string.
    const QString markupType = QStringLiteral("<img src=\"http://127.0.0.1:9/x.png\"><b>Client</b>");

    SearchState *search() const { return view()->search(); }

    // Finds the first item of that name that a user could see now, or null. It does not wait:
    // callers retry it with QTRY until the item appears, and only then use the pointer.
    QQuickItem *shownItem(const QString &name) const
    {
        for (QQuickItem *item : UiTest::allItems(window()->contentItem())) {
            if (item->objectName() != name)
                continue;
            // An item's opacity is its own and does not include its parents', so the whole chain
            // is walked. A field of opacity 1 in an overlay at 0.5 on its way in or out counts as
            // not shown; the bound just under 1 leaves room for rounding.
            bool shown = true;
            for (const QQuickItem *up = item; up && shown; up = up->parentItem())
                shown = up->isVisible() && up->opacity() > 0.99;
            // A hidden item does not end the search: another of the same name may be the one on
            // screen.
            if (shown)
                return item;
        }
        return nullptr;
    }

    // Sends one press and release for each character, so the query changes letter by letter as
    // under a user's hands. A character outside Latin-1 would become 0, and the tests keep to
    // plain ASCII: they type "helene" to find "Hélène".
    void typeText(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(window(), c.toLatin1());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Comes before the application is set up, so that a configuration path looked up from then
        // on leads into the temporary folder and not into the settings of whoever runs the tests.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        UiTest::setupApplication();
    }

    // A failed check here makes Qt Test skip the test function itself, so the tests can count on a
    // loaded, active window with the session entered.
    void init()
    {
        m_w = std::make_unique<MainWindowFixture>(false);
        // The store is reached through the view, so the view is made first; the records are then
        // in place before the window is loaded.
        m_w->makeView();
        AppDataStore *store = view()->store();
        ClientItem client;
        client.id = QUuid::createUuid();
        client.firstName = QStringLiteral("Hélène");
        client.lastName = QStringLiteral("Moreau");
        store->setClients({client});
        CommercialDocumentItem quote;
        quote.id = QUuid::createUuid();
        quote.number = QStringLiteral("D-2026-004");
        // The quote and the invoice carry the client's id and not the name: typing the client's
        // name must reach both through this link.
        quote.clientID = client.id;
        quote.issueDate = QDateTime::currentDateTimeUtc();
        CommercialDocumentItem invoice;
        invoice.id = m_invoiceID = QUuid::createUuid();
        invoice.kind = CommercialDocumentKind::invoice;
        invoice.number = QStringLiteral("F-2026-011");
        invoice.clientID = client.id;
        invoice.issueDate = QDateTime::currentDateTimeUtc();
        invoice.dueDays = 30;
        // The quote stands before the invoice, and the arrow test expects them as hits 0 and 1.
        store->setDocuments({quote, invoice});
        // A project from a received session whose type is markup.
        ProjectItem project;
        project.id = QUuid::createUuid();
        project.title = QStringLiteral("Refonte");
        project.type = markupType;
        project.status = QStringLiteral("En cours");
        store->setProjects({project});

        QVERIFY(m_w->loadWindow(QSize(1280, 920)));
        window()->requestActivate();
        // The tests send keys to this window and check which item has the active focus, so they
        // must not start before it is active.
        QVERIFY(QTest::qWaitForWindowActive(window()));
        QVERIFY(m_w->enterUnlocked());
    }

    void cleanup()
    {
        m_w.reset();
    }

    // What a user types right after the shortcut lands in the field, even
    // before the overlay has drawn a frame.
    void typingRightAfterTheShortcutReachesTheField()
    {
        // No wait may be put between the shortcut and the keys: the test is about keys that arrive
        // before the event loop has had time to draw or to move the focus.
        view()->handleShortcutFocusSearch();
        typeText(QStringLiteral("F-2026"));
        QCOMPARE(search()->spotlightQuery(), QStringLiteral("F-2026"));
        QTRY_VERIFY(search()->hasHits());
        QTest::keyClick(window(), Qt::Key_Escape);
        // Waits for the state to say closed, not for the overlay to be gone from the screen, so
        // that the second opening can come during the fade.
        QTRY_VERIFY(!search()->isSpotlightOpen());
        // Opened again while it fades out, it takes the keys at once too.
        view()->handleShortcutFocusSearch();
        typeText(QStringLiteral("F-"));
        QCOMPARE(search()->spotlightQuery(), QStringLiteral("F-"));
    }

    // Opened from the header's button by the keyboard and closed by Escape
    // at once, before the field took the keyboard: the button has it back,
    // and keeps it once the field's moment has passed.
    void escapeAtOnceGivesTheHeaderButtonItsFocusBack()
    {
        QQuickItem *button = nullptr;
        QTRY_VERIFY((button = shownItem(QStringLiteral("globalSearchButton"))) != nullptr);
        // The focus may sit on an item inside the button, so the parents of the focused item are
        // climbed until the button or the root is met. With nothing focused the loop does not run
        // and the answer is false.
        const auto onButton = [&] {
            for (QQuickItem *up = window()->activeFocusItem(); up; up = up->parentItem()) {
                if (up == button)
                    return true;
            }
            return false;
        };
        // Checks before each Tab, so it stops on the button without stepping past it. The bound of
        // 80 turns a button out of the keyboard's reach into a failure instead of an endless loop.
        for (int i = 0; i < 80 && !onButton(); ++i)
            QTest::keyClick(window(), Qt::Key_Tab);
        QVERIFY2(onButton(), "Tab never reaches the search button");
        QTest::keyClick(window(), Qt::Key_Space);
        // Checked without waiting, as is the closing below: a wait would let the field take the
        // keyboard, and Escape would no longer come before it.
        QVERIFY(search()->isSpotlightOpen());
        QTest::keyClick(window(), Qt::Key_Escape);
        QVERIFY(!search()->isSpotlightOpen());
        QQuickItem *overlay = nullptr;
        // Looks through all the items and not with shownItem, which would answer null as soon as
        // the overlay starts to fade.
        for (QQuickItem *item : UiTest::allItems(window()->contentItem())) {
            if (item->objectName() == QStringLiteral("spotlightOverlay"))
                overlay = item;
        }
        QVERIFY(overlay);
        QTRY_VERIFY(!overlay->isVisible());
        // Three times the delay after which the field takes the focus: a late move of the focus
        // would have happened by then and be seen by the last check.
        QTest::qWait(3 * SearchState::focusDelayMs);
        QVERIFY2(onButton(), qPrintable(UiTest::detail::describe(window()->activeFocusItem())));
    }

    // While a code guards the external tools, the search finds neither a
    // tool nor a tool's tag; once the gate is opened with the code, both.
    void toolsAndTheirTagsHideBehindTheirCode()
    {
        AppDataStore *store = view()->store();
        ExternalTool tool;
        tool.id = QUuid::createUuid();
        // The tool and the tag below both have a word beginning with "ban", so one query tells
        // whether each of them is found.
        tool.name = QStringLiteral("Banque en ligne");
        store->setExternalTools({tool});
        TagItem tag;
        tag.id = QUuid::createUuid();
        tag.name = QStringLiteral("Comptes bancaires");
        store->setExternalToolTags({tag});
        store->editPreferences([](AppPreferences &preferences) { preferences.externalToolsAccessCode = QStringLiteral("4321"); });
        // The first search is made from another section, with the gate not yet opened in this
        // window.
        view()->setSelectedMenuKey(QStringLiteral("documents"));
        // Reads the titles from the rows themselves, over rowCount and not hitCount, and joins
        // them, so that one contains() looks for a piece of text in all the rows.
        const auto titles = [this] {
            QStringList found;
            SpotlightRowsModel *rows = search()->rows();
            for (int row = 0; row < rows->rowCount(); ++row)
                found << rows->data(rows->index(row), SpotlightRowsModel::PlainTitleRole).toString();
            return found.join(QLatin1Char('|'));
        };
        QTRY_VERIFY(shownItem(QStringLiteral("globalSearchButton")));
        UiTest::click(window(), shownItem(QStringLiteral("globalSearchButton")));
        QTRY_VERIFY(search()->isSpotlightOpen());
        QTRY_VERIFY(shownItem(QStringLiteral("spotlightField")) && shownItem(QStringLiteral("spotlightField"))->hasActiveFocus());
        typeText(QStringLiteral("ban"));
        QTRY_COMPARE(search()->spotlightQuery(), QStringLiteral("ban"));
        // The absence of the two titles means something only once results are shown: before that
        // the rows could be empty for want of a search.
        QTRY_VERIFY(search()->showsResults());
        QVERIFY2(!titles().contains(QStringLiteral("Comptes")) && !titles().contains(QStringLiteral("Banque")),
                 qPrintable(titles()));
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!search()->isSpotlightOpen());

        view()->setSelectedMenuKey(QStringLiteral("externalTools"));
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = shownItem(QStringLiteral("externalToolsCodeField"))) != nullptr);
        UiTest::click(window(), field);
        QTRY_VERIFY(field->hasActiveFocus());
        typeText(QStringLiteral("4321"));
        UiTest::click(window(), shownItem(QStringLiteral("externalToolsUnlockButton")));
        // The gate must be gone before the search is opened again, otherwise the query could run
        // while the tools are still guarded.
        QTRY_VERIFY(!shownItem(QStringLiteral("externalToolsGate")));
        QTRY_VERIFY(shownItem(QStringLiteral("globalSearchButton")));
        UiTest::click(window(), shownItem(QStringLiteral("globalSearchButton")));
        QTRY_VERIFY(search()->isSpotlightOpen());
        QTRY_VERIFY(shownItem(QStringLiteral("spotlightField")) && shownItem(QStringLiteral("spotlightField"))->hasActiveFocus());
        // The same query as before, so that the opened gate is the only thing that can change the
        // answer.
        typeText(QStringLiteral("ban"));
        QTRY_VERIFY(titles().contains(QStringLiteral("Comptes")) && titles().contains(QStringLiteral("Banque")));
    }

    // A session large enough to be folded on the pool: folded as the overlay
    // opens, then again when a client is edited while it is open; what is
    // typed meanwhile says the search is under way, then shows its hits.
    void aLargeSessionShowsItsHitsOnceFolded()
    {
        AppDataStore *store = view()->store();
        store->editClients([](QList<ClientItem> &list) {
            // Goes past the threshold by 100 clients whatever its value, so the test still covers
            // the pool if that constant changes.
            for (int i = 0; i < int(SearchState::backgroundFoldRecords) + 100; ++i) {
                ClientItem client;
                client.id = QUuid::createUuid();
                client.firstName = QStringLiteral("Paul");
                client.lastName = QStringLiteral("Durand %1").arg(i);
                // Even numbers go to the front and odd ones to the end, which leaves the client
                // from init in the middle: after four insertions the order is 2, 0, Hélène, 1, 3.
                // She is then found neither by looking at the first records only nor at the last.
                list.insert(i % 2 ? list.size() : 0, client);
            }
        });
        QTRY_VERIFY(shownItem(QStringLiteral("globalSearchButton")));
        UiTest::click(window(), shownItem(QStringLiteral("globalSearchButton")));
        QTRY_VERIFY(shownItem(QStringLiteral("spotlightField")) && shownItem(QStringLiteral("spotlightField"))->hasActiveFocus());
        typeText(QStringLiteral("helene"));
        QTRY_VERIFY(shownItem(QStringLiteral("spotlightHit_Hélène Moreau")));
        QVERIFY(shownItem(QStringLiteral("spotlightHit_F-2026-011")));
        QVERIFY(!shownItem(QStringLiteral("spotlightEmptyState")));
        // The first fold must be over before the edit, so that what follows is the work of the
        // second one.
        QTRY_VERIFY(!search()->isFolding());

        // Edited while the overlay is open: folded again on the pool. The
        // window draws its images with the pool's help, so the pool is not
        // held here (the state's tests hold it): whether the fold arrives
        // before or after the keys, the overlay never says it found nothing.
        QStringList said;
        // Notes the message at every change that leaves no hit, so that a "nothing found" shown
        // for an instant is caught even if the hits replace it at once.
        connect(search(), &SearchState::resultsChanged, this, [&] {
            if (!search()->hasHits())
                said << search()->emptyText();
        });
        // Folded again on the pool; on a busy machine the answer may already
        // be there when the edit returns.
        store->editClients([](QList<ClientItem> &list) { list[1].lastName = QStringLiteral("Hélène Lefèvre"); });
        // Six backspaces for the six letters of "helene".
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(window(), Qt::Key_Backspace);
        typeText(QStringLiteral("lefevre"));
        QCOMPARE(search()->spotlightQuery(), QStringLiteral("lefevre"));
        QTRY_VERIFY(shownItem(QStringLiteral("spotlightHit_Paul Hélène Lefèvre")));
        // Exactly one hit: the edited client under the new name, found in the list as it stands
        // after the edit.
        QCOMPARE(search()->rows()->hitCount(), 1);
        QVERIFY(!shownItem(QStringLiteral("spotlightEmptyState")));
        // The backspaces emptied the field once: the overlay then shows nothing.
        said.removeAll(QStringLiteral("Aucun résultat pour «  »"));
        // The second list repeats the waiting message as many times as there are entries, so the
        // comparison holds only if every entry is that message. With three entries, one "Aucun
        // résultat" among them is enough to fail.
        QVERIFY2(said.isEmpty() || said == QStringList(said.size(), QStringLiteral("Recherche…")),
                 qPrintable(said.join(" / ")));
    }

    void typeArrowAndOpenADocument()
    {
        view()->handleShortcutFocusSearch();
        QTRY_VERIFY(shownItem(QStringLiteral("spotlightField")));
        QTRY_VERIFY(shownItem(QStringLiteral("spotlightField"))->hasActiveFocus());
        // Without its accent, in capitals: the client's documents and the client.
        typeText(QStringLiteral("HELENE"));
        QTRY_COMPARE(search()->spotlightQuery(), QStringLiteral("HELENE"));
        QTRY_VERIFY(shownItem(QStringLiteral("spotlightHit_F-2026-011")));
        QVERIFY(shownItem(QStringLiteral("spotlightHit_Hélène Moreau")));
        // The first hit is current without any arrow pressed, so a single Down reaches the second.
        QCOMPARE(search()->currentHit(), 0);
        // Documents come before clients: the quote, then the invoice.
        QTest::keyClick(window(), Qt::Key_Down);
        QCOMPARE(search()->currentHit(), 1);
        QTest::keyClick(window(), Qt::Key_Return);

        QTRY_VERIFY(!search()->isSpotlightOpen());
        QCOMPARE(search()->spotlightQuery(), QString());
        QCOMPARE(view()->selectedMenuKey(), QStringLiteral("documents"));
        // The cast gives null if the section is of another type, hence the check before its
        // selection is read.
        auto *documents = qobject_cast<DocumentsState *>(view()->section(QStringLiteral("documents")));
        QVERIFY(documents);
        QVERIFY(documents->hasSelection());
        // The highlighted id is compared as text, so the invoice's id is put in the same form: no
        // braces, letters in capitals.
        const QString id = m_invoiceID.toString(QUuid::WithoutBraces).toUpper();
        // The order of these two waits matters. The id must first be seen set, then seen cleared;
        // the second wait alone would pass before the highlight had begun.
        QTRY_COMPARE(view()->sheets()->spotlightHighlightedID(), id);
        QTRY_COMPARE(view()->sheets()->spotlightHighlightedID(), QString());
    }

    // A badge shows the project's type as it is written, never as markup.
    void badgesAreDrawnAsTyped()
    {
        view()->handleShortcutFocusSearch();
        QTRY_VERIFY(shownItem(QStringLiteral("spotlightField")));
        QTRY_VERIFY(shownItem(QStringLiteral("spotlightField"))->hasActiveFocus());
        typeText(QStringLiteral("REFONTE"));
        QTRY_VERIFY(shownItem(QStringLiteral("spotlightHit_Refonte")));
        QQuickItem *badge = nullptr;
        // Searches only below the project's own hit, so that the badge of another row cannot be
        // taken for this one.
        for (QQuickItem *item : UiTest::allItems(shownItem(QStringLiteral("spotlightHit_Refonte")))) {
            if (item->objectName() == QLatin1String("spotlightBadge"))
                badge = item;
        }
        QVERIFY(badge && badge->isVisible());
        // The text alone proves little, since a Text item gives back its source whatever way it
        // draws it; the format checked next settles that the tags appear as characters.
        QCOMPARE(badge->property("text").toString(), markupType);
        QCOMPARE(badge->property("textFormat").toInt(), 0); // Text.PlainText
    }

    // The hit in a title reads on the panel in both appearances: the drawn
    // title's mark against the panel laid over the dimmed page.
    void marksReadOnThePanel_data()
    {
        QTest::addColumn<QString>("mode");
        // The opacity of the black laid over the page in each appearance. It is written here by
        // hand, so it has to follow the overlay's own dimming if that changes.
        QTest::addColumn<qreal>("dimming");
        QTest::newRow("dark") << QStringLiteral("Sombre") << qreal(0.55);
        QTest::newRow("light") << QStringLiteral("Clair") << qreal(0.22);
    }
    void marksReadOnThePanel()
    {
        QFETCH(QString, mode);
        QFETCH(qreal, dimming);
        // Set before the overlay opens, so that the title is drawn with the colours of the
        // appearance under test.
        view()->setAppearanceMode(mode);
        view()->handleShortcutFocusSearch();
        QTRY_VERIFY(shownItem(QStringLiteral("spotlightField")));
        QTRY_VERIFY(shownItem(QStringLiteral("spotlightField"))->hasActiveFocus());
        typeText(QStringLiteral("HELENE"));
        QTRY_VERIFY(shownItem(QStringLiteral("spotlightHit_Hélène Moreau")));
        QString drawn;
        for (QQuickItem *item : UiTest::allItems(shownItem(QStringLiteral("spotlightHit_Hélène Moreau")))) {
            const QString text = item->property("text").toString();
            // The title holding the hit is recognised by its font tag; the row's other texts, and
            // items with no text property, are passed over.
            if (item->inherits("QQuickText") && text.contains(QLatin1String("<font color=")))
                drawn = text;
        }
        // Takes exactly six hexadecimal digits. A colour written with an alpha part, or no marked
        // title at all, gives no match, and the message then shows the text that was read.
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("<font color=\"(#[0-9a-fA-F]{6})\">")).match(drawn);
        QVERIFY2(match.hasMatch(), qPrintable(drawn));
        const QColor mark(match.captured(1));

        // A separate Appearance in the same mode gives the colours to reckon with, without reading
        // pixels from the window.
        Appearance appearance;
        appearance.setMode(mode);
        QColor page = appearance.windowGradientStart();
        // Blended from the bottom up, in the order the layers lie: page, black veil, then panel.
        // The panel's colour may let the page through, so the mark is measured against the result
        // and not against the panel's colour alone.
        page = Contrast::over(QColor::fromRgbF(0, 0, 0, float(dimming)), page);
        const QColor panel = Contrast::over(appearance.panelSurfaceColor(), page);
        QVERIFY2(Contrast::ratio(mark, panel) >= 4.5,
                 qPrintable(QStringLiteral("%1 on %2: %3").arg(mark.name(), panel.name()).arg(Contrast::ratio(mark, panel))));
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!search()->isSpotlightOpen());
    }

    // Pictures to look at: many sections, no hit, and the card an opened hit
    // highlights, in both appearances.
    void screenshotsInBothAppearances()
    {
        const QString folder = qEnvironmentVariable("VELBRA_SCREENSHOT_DIR");
        // Without a folder to write to there is nothing to check, and the test is reported as
        // skipped. The folder must already exist, since saving an image does not create it.
        if (folder.isEmpty())
            QSKIP("VELBRA_SCREENSHOT_DIR is not set");
        AppDataStore *store = view()->store();
        // One record of several kinds, each with an "e" in its text (Retouche, Papier, Encre,
        // Fidèle), so that the one-letter query below fills many sections.
        ServiceItem service;
        service.id = QUuid::createUuid();
        service.title = QStringLiteral("Retouche photo");
        service.description = QStringLiteral("Détourage et étalonnage");
        store->setServices({service});
        StockItem paper;
        paper.id = QUuid::createUuid();
        paper.title = QStringLiteral("Papier photo mat");
        store->setStockItems({paper});
        AccountingPurchaseItem purchase;
        purchase.id = QUuid::createUuid();
        purchase.customProductName = QStringLiteral("Encre pour traceur");
        purchase.supplier = QStringLiteral("Papeterie Éole");
        store->setAccountingPurchases({purchase});
        TagItem tag;
        tag.id = QUuid::createUuid();
        tag.name = QStringLiteral("Fidèle");
        store->setClientTags({tag});

        // Waits before grabbing so that the picture is of a settled overlay. The file's name is
        // built from the subject and the appearance, as in "search-sections-dark.png".
        const auto grab = [&](const QString &name) {
            QTest::qWait(400);
            QVERIFY(window()->grabWindow().save(folder + QStringLiteral("/search-") + name + QStringLiteral(".png")));
        };
        for (const QString &mode : {QStringLiteral("Sombre"), QStringLiteral("Clair")}) {
            view()->setAppearanceMode(mode);
            const QString suffix = mode == QLatin1String("Clair") ? QStringLiteral("-light") : QStringLiteral("-dark");
            view()->handleShortcutFocusSearch();
            QTRY_VERIFY(shownItem(QStringLiteral("spotlightField")));
            QTRY_VERIFY(shownItem(QStringLiteral("spotlightField"))->hasActiveFocus());
            typeText(QStringLiteral("e"));
            QTRY_VERIFY(search()->hasHits());
            grab(QStringLiteral("sections") + suffix);
            QTest::keyClick(window(), Qt::Key_Backspace);
            typeText(QStringLiteral("zzz"));
            QTRY_VERIFY(shownItem(QStringLiteral("spotlightEmptyText")));
            grab(QStringLiteral("none") + suffix);
            // Removes the three letters of "zzz", so that the next query starts from an empty
            // field.
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(window(), Qt::Key_Backspace);
            typeText(QStringLiteral("F-2026"));
            QTRY_VERIFY(search()->hasHits());
            QTest::keyClick(window(), Qt::Key_Return);
            QTRY_VERIFY(!view()->sheets()->spotlightHighlightedID().isEmpty());
            // Waits less than grab does and saves by itself, because the highlight goes away on
            // its own and has to be in the picture.
            QTest::qWait(250);
            QVERIFY(window()->grabWindow().save(folder + QStringLiteral("/search-highlight") + suffix + QStringLiteral(".png")));
            // Waits for the highlight to end, so that the second appearance does not find the one
            // left by the first and take its picture too early.
            QTRY_VERIFY(view()->sheets()->spotlightHighlightedID().isEmpty());
        }
    }

    void emptyStateBackdropAndEscape()
    {
        view()->handleShortcutFocusSearch();
        QTRY_VERIFY(shownItem(QStringLiteral("spotlightField")));
        QTRY_VERIFY(shownItem(QStringLiteral("spotlightField"))->hasActiveFocus());
        // The trailing space is kept in the message: the text expected below has two spaces after
        // "zzz", the one typed and the one before the closing quotation mark.
        typeText(QStringLiteral("zzz "));
        QTRY_VERIFY(shownItem(QStringLiteral("spotlightEmptyText")));
        QCOMPARE(shownItem(QStringLiteral("spotlightEmptyText"))->property("text").toString(),
                 QStringLiteral("Aucun résultat pour « zzz  »"));
        // The clear button empties the field and keeps the overlay.
        UiTest::click(window(), shownItem(QStringLiteral("spotlightClearButton")));
        QTRY_COMPARE(search()->spotlightQuery(), QString());
        QVERIFY(search()->isSpotlightOpen());
        QVERIFY(!shownItem(QStringLiteral("spotlightEmptyText")));

        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!search()->isSpotlightOpen());

        // The backdrop closes too, and empties the query.
        view()->handleShortcutFocusSearch();
        QTRY_VERIFY(shownItem(QStringLiteral("spotlightBackdrop")));
        // The field takes the focus a moment after the overlay opens.
        QTRY_VERIFY(shownItem(QStringLiteral("spotlightField"))
                    && shownItem(QStringLiteral("spotlightField"))->hasActiveFocus());
        typeText(QStringLiteral("F-"));
        QTRY_VERIFY(!search()->spotlightQuery().isEmpty());
        // The click must land on the backdrop and not on the panel: halfway across the 1280 by 920
        // window set in init and 40 pixels above its lower edge. A change of that size or of the
        // panel's height calls for another point.
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, QPoint(640, 880));
        QTRY_VERIFY(!search()->isSpotlightOpen());
        QCOMPARE(search()->spotlightQuery(), QString());
    }
};

QTEST_MAIN(TestSpotlightOverlay)
#include "tst_spotlight_overlay.moc"
