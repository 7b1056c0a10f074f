// What the eye meets in the whole window, in both appearances: the current
// row of a drop-down reads on its background, a switch turned on shows the
// accent, and an empty list's state stands in the middle of its page.

#include "search/search_state.h"
#include "support/contrast.h"
#include "support/ui_test.h"

#include "journeys/sample_window.h"

#include <QtTest>

class TestLooks : public SampleWindowTest
{
    Q_OBJECT

    void openDocumentForm()
    {
        QVERIFY(m_walk->goTo(QStringLiteral("documents")));
        for (const char *name : {"headerAddButton", "quoteCard", "wizardNextButton", "editorCard", "wizardNextButton"}) {
            QVERIFY(m_walk->click(QString::fromLatin1(name)));
            QTest::qWait(250);
        }
        QVERIFY(m_walk->waitShown(QStringLiteral("documentFormScroll")));
    }

    // Turns the wheel over the document form until the item shows whole.
    QQuickItem *scrolledTo(const QString &name)
    {
        QQuickItem *item = m_walk->waitShown(name);
        QQuickItem *form = m_walk->shown(QStringLiteral("documentFormScroll"));
        for (int turn = 0; item && form && turn < 40; ++turn) {
            if (item->mapToScene(QPointF(0, item->height())).y() < m_window->height() - 60)
                break;
            m_walk->wheel(form, -120);
        }
        QTest::qWait(300);
        return item;
    }

    // The window's tooltip while it shows.
    QQuickItem *shownTip() const
    {
        for (QQuickItem *item : UiTest::allItems(m_window->contentItem())) {
            if (item->inherits("QQuickPopupItem") && item->parent() && item->parent()->inherits("QQuickToolTip")
                && Journey::Walker::isShown(item))
                return item;
        }
        return nullptr;
    }
    // Rests the pointer on an item until the tooltip shows.
    QQuickItem *hoverUntilTip(QQuickItem *item)
    {
        if (!item)
            return nullptr;
        UiTest::waitUntilStill(item);
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseMove(m_window.get(), centre - QPoint(4, 4));
        QTest::mouseMove(m_window.get(), centre);
        QQuickItem *tip = nullptr;
        return QTest::qWaitFor([&] { return (tip = shownTip()) != nullptr; }, 3000) ? tip : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("TZ", "Europe/Paris");
        UiTest::setupApplication();
    }
    void init() { QVERIFY(m_sample.open()); }
    void cleanup() { m_sample.close(); }

    void inBothAppearances_data()
    {
        QTest::addColumn<QString>("appearance");
        QTest::newRow("dark") << QStringLiteral("Sombre");
        QTest::newRow("light") << QStringLiteral("Clair");
    }

    // The open list of a drop-down inside a sheet: its current row's text
    // reads on the row's background.
    void theCurrentRowOfADropDownReads_data() { inBothAppearances_data(); }
    void theCurrentRowOfADropDownReads()
    {
        QFETCH(QString, appearance);
        m_view->setAppearanceMode(appearance);
        openDocumentForm();
        QVERIFY(m_walk->clickItem(scrolledTo(QStringLiteral("prestationTypeBox"))));
        // The open list's current row.
        const auto currentRow = [this]() -> QQuickItem * {
            for (QQuickItem *item : UiTest::allItems(m_window->contentItem())) {
                if (item->inherits("QQuickItemDelegate") && item->property("highlighted").toBool()
                    && Journey::Walker::isShown(item))
                    return item;
            }
            return nullptr;
        };
        QTRY_VERIFY(currentRow());
        QQuickItem *row = currentRow();
        QTest::qWait(300);
        auto *text = row->property("contentItem").value<QQuickItem *>();
        auto *background = row->property("background").value<QQuickItem *>();
        QVERIFY(text && background && background->isVisible());
        const QColor ink = text->property("color").value<QColor>();
        const QColor fill = background->property("color").value<QColor>();
        QVERIFY2(Contrast::ratio(ink, fill) >= 4.5, qPrintable(QStringLiteral("%1 on %2").arg(ink.name(), fill.name())));
        m_walk->screenshot(QStringLiteral("looks-dropdown-") + appearance);
    }

    // A switch turned on by a click shows the accent colour.
    void aSwitchTurnedOnShowsTheAccent_data() { inBothAppearances_data(); }
    void aSwitchTurnedOnShowsTheAccent()
    {
        QFETCH(QString, appearance);
        m_view->setAppearanceMode(appearance);
        openDocumentForm();
        QQuickItem *toggle = scrolledTo(QStringLiteral("lineDiscountSwitch"));
        QVERIFY(toggle);
        auto *track = toggle->property("indicator").value<QQuickItem *>();
        QVERIFY(track);
        const QColor off = track->property("color").value<QColor>();
        QVERIFY(m_walk->clickItem(toggle));
        QTRY_VERIFY(toggle->property("checked").toBool());
        const QColor on = track->property("color").value<QColor>();
        QVERIFY(on != off);
        // Blue, opaque: the accent, not a grey.
        QCOMPARE(on.alpha(), 255);
        QVERIFY2(on.blueF() > on.redF() + 0.3, qPrintable(on.name()));
        m_walk->screenshot(QStringLiteral("looks-switch-on-") + appearance);
    }

    // A tooltip shown in a sheet goes with the sheet closed under the pointer.
    void aTooltipClosesWithItsSheet()
    {
        QVERIFY(m_walk->goTo(QStringLiteral("clients")));
        QVERIFY(m_walk->click(QStringLiteral("headerAddButton")));
        QQuickItem *photo = m_walk->waitShown(QStringLiteral("clientPhotoButton"));
        QVERIFY(photo);
        QTest::qWait(300);
        const QPoint centre = photo->mapToScene(QPointF(photo->width() / 2, photo->height() / 2)).toPoint();
        QTest::mouseMove(m_window.get(), centre - QPoint(6, 6));
        QTest::mouseMove(m_window.get(), centre);
        QTRY_VERIFY(shownTip());
        m_walk->key(Qt::Key_Escape);
        QTRY_VERIFY(!m_walk->shown(QStringLiteral("clientFormScroll")));
        QTRY_VERIFY(!shownTip());
    }

    // The scroll bar of a sheet shows while its content overflows, before
    // anything is turned: "Paramètres documents" with its sections folded
    // fits and shows none; opened out it shows one, as the client form and
    // the document form do.
    void aLongSheetShowsThatItScrolls()
    {
        const auto shownThumb = [this]() -> QQuickItem * {
            QQuickItem *found = nullptr;
            for (QQuickItem *item : m_walk->allShown(QStringLiteral("sheetScrollBarThumb"))) {
                if (item->height() > 10)
                    found = item;
            }
            return found;
        };
        // Shown within its sheet's scroll area, shorter than the area.
        const auto standsInside = [](QQuickItem *thumb, QQuickItem *area) {
            const QRectF shown = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
            const QRectF bar = thumb->mapRectToScene(QRectF(0, 0, thumb->width(), thumb->height()));
            return shown.adjusted(-1, -1, 1, 1).contains(bar) && bar.height() < shown.height() - 20;
        };
        QVERIFY(m_walk->goTo(QStringLiteral("documents")));
        QVERIFY(m_walk->click(QStringLiteral("sectionSettingsButton")));
        QQuickItem *settings = m_walk->waitShown(QStringLiteral("settingsSheetScroll"));
        QVERIFY(settings);
        QTest::qWait(600);
        QVERIFY2(!shownThumb(), "a sheet that fits shows a scroll bar");
        QVERIFY(m_walk->screenshotsInBothAppearances(QStringLiteral("looks-sheet-fits")));
        for (QQuickItem *header : m_walk->allShown(QStringLiteral("sectionHeader_company"))
                                      + m_walk->allShown(QStringLiteral("sectionHeader_bankInfo"))) {
            QVERIFY(m_walk->clickItem(header));
            QTest::qWait(400);
        }
        QTRY_VERIFY2(shownThumb(), "the opened-out settings show no scroll bar");
        QVERIFY(standsInside(shownThumb(), settings));
        m_walk->key(Qt::Key_Escape);
        QTRY_VERIFY(!m_walk->shown(QStringLiteral("settingsSheetScroll")));

        QVERIFY(m_walk->goTo(QStringLiteral("clients")));
        QVERIFY(m_walk->click(QStringLiteral("headerAddButton")));
        QQuickItem *client = m_walk->waitShown(QStringLiteral("clientFormScroll"));
        QVERIFY(client);
        QTRY_VERIFY2(shownThumb(), "the client form shows no scroll bar");
        QVERIFY(standsInside(shownThumb(), client));
        m_walk->key(Qt::Key_Escape);
        QTRY_VERIFY(!m_walk->shown(QStringLiteral("clientFormScroll")));

        openDocumentForm();
        QTRY_VERIFY2(shownThumb(), "the document form shows no scroll bar");
        QVERIFY(standsInside(shownThumb(), m_walk->shown(QStringLiteral("documentFormScroll"))));
        QVERIFY(m_walk->screenshotsInBothAppearances(QStringLiteral("looks-sheet-overflows")));
    }

    // The filter panels of the pages hide the cards under them: their fill is
    // opaque, on Clients, Catalogue and Activités alike.
    void aFilterPanelHidesThePageBelow_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("appearance");
        for (const char *section : {"clients", "services", "projects"}) {
            QTest::addRow("%s dark", section) << QString::fromLatin1(section) << QStringLiteral("Sombre");
            QTest::addRow("%s light", section) << QString::fromLatin1(section) << QStringLiteral("Clair");
        }
    }
    void aFilterPanelHidesThePageBelow()
    {
        QFETCH(QString, section);
        QFETCH(QString, appearance);
        m_view->setAppearanceMode(appearance);
        QVERIFY(m_walk->goTo(section));
        QQuickItem *pill = nullptr;
        // The pill of the page's tag filter.
        for (QQuickItem *item : m_walk->allShown(QStringLiteral("dropdownPill"))) {
            if (item->parentItem()
                && QString::fromLatin1(item->parentItem()->metaObject()->className()).startsWith(QLatin1String("TagFilterDropdown")))
                pill = item;
        }
        QVERIFY(pill);
        QVERIFY(m_walk->clickItem(pill));
        QQuickItem *row = m_walk->waitShown(QStringLiteral("dropdownRow"));
        QVERIFY(row);
        QQuickItem *panel = nullptr;
        for (QQuickItem *up = row; up && !panel; up = up->parentItem()) {
            if (up->inherits("QQuickPopupItem"))
                panel = up;
        }
        QVERIFY(panel);
        auto *fill = panel->parent()->property("background").value<QQuickItem *>();
        QVERIFY(fill);
        QCOMPARE(fill->property("color").value<QColor>().alpha(), 255);
        QCOMPARE(panel->opacity(), 1.0);
        m_walk->screenshot(QStringLiteral("looks-filter-panel-") + section + QLatin1Char('-') + appearance);
    }

    // The rows of a filter panel show their whole names when the panel has
    // room for them: the months, the statuses, the tags of Activités.
    void aFilterPanelShowsWholeNames()
    {
        QVERIFY(m_walk->goTo(QStringLiteral("projects")));
        const QList<QQuickItem *> pills = m_walk->allShown(QStringLiteral("dropdownPill"));
        QVERIFY(pills.size() >= 3);
        for (QQuickItem *pill : pills) {
            QVERIFY(m_walk->clickItem(pill));
            QVERIFY(m_walk->waitShown(QStringLiteral("dropdownRow")));
            QTest::qWait(300);
            for (QQuickItem *label : m_walk->allShown(QStringLiteral("dropdownRowLabel"))) {
                QVERIFY2(!label->property("truncated").toBool(),
                         qPrintable(label->property("text").toString() + QStringLiteral(" is cut short")));
            }
            m_walk->key(Qt::Key_Escape);
            QTRY_VERIFY(!m_walk->shown(QStringLiteral("dropdownRow")));
        }
    }

    // The tooltip is drawn in the appearance's colours: a dark box with light
    // text in the dark appearance, a light one with dark text in the light.
    void aTooltipTakesTheAppearance_data() { inBothAppearances_data(); }
    void aTooltipTakesTheAppearance()
    {
        QFETCH(QString, appearance);
        m_view->setAppearanceMode(appearance);
        QVERIFY(m_walk->goTo(QStringLiteral("clients")));
        QVERIFY(m_walk->click(QStringLiteral("headerAddButton")));
        QQuickItem *tip = hoverUntilTip(m_walk->waitShown(QStringLiteral("clientPhotoButton")));
        QVERIFY2(tip, "no tooltip shows");
        QObject *toolTip = tip->parent();
        auto *box = toolTip->property("background").value<QQuickItem *>();
        auto *label = toolTip->property("contentItem").value<QQuickItem *>();
        QVERIFY(box && label);
        QTest::qWait(300);
        const QColor fill = box->property("color").value<QColor>();
        const QColor ink = label->property("color").value<QColor>();
        const bool dark = appearance == QLatin1String("Sombre");
        QVERIFY2(dark ? fill.lightnessF() < 0.3 : fill.lightnessF() > 0.8, qPrintable(fill.name()));
        QCOMPARE(fill.alpha(), 255);
        QVERIFY2(Contrast::ratio(ink, fill) >= 4.5, qPrintable(QStringLiteral("%1 on %2").arg(ink.name(), fill.name())));
        m_walk->screenshot(QStringLiteral("looks-tooltip-") + appearance);
    }

    // The logo picker's badge shows its tooltip; the picker it opens covers
    // it, and the tooltip goes; a tooltip inside the picker goes with it.
    void aTooltipGoesWithThePickerOverIt()
    {
        QVERIFY(m_walk->goTo(QStringLiteral("accounting")));
        QVERIFY(m_walk->click(QStringLiteral("accountingTab_recurring")));
        QVERIFY(m_walk->click(QStringLiteral("headerAddButton")));
        QQuickItem *badge = m_walk->waitShown(QStringLiteral("subscriptionLogoPickerButton"));
        QQuickItem *tip = hoverUntilTip(badge);
        QVERIFY2(tip, "the badge shows no tooltip");
        QCOMPARE(tip->parent()->property("text").toString(), QStringLiteral("Choisir parmi les icônes prédéfinies"));
        QVERIFY(m_walk->clickItem(badge));
        QVERIFY(m_walk->waitShown(QStringLiteral("pickerScroll")));
        QTRY_VERIFY2(!shownTip(), "the badge's tooltip stays over the picker");
        const QList<QQuickItem *> cells = m_walk->allShown(QStringLiteral("brandLogoCell"));
        QVERIFY(!cells.isEmpty());
        QVERIFY2(hoverUntilTip(cells.first()), "a logo shows no tooltip");
        m_walk->key(Qt::Key_Escape);
        QTRY_VERIFY(!m_walk->shown(QStringLiteral("pickerScroll")));
        QTRY_VERIFY2(!shownTip(), "a tooltip stays after its picker closed");
    }

    // The search's marks follow the appearance while the search stays open:
    // switched from "Sombre" to "Clair", the hit is marked in the colour a
    // search opened in "Clair" marks it with, on the same hit.
    void searchMarksFollowTheAppearance()
    {
        const auto markOf = [this]() -> QString {
            static const QRegularExpression font(QStringLiteral("<font color=\"(#[0-9a-fA-F]{6})\">"));
            for (QQuickItem *item : UiTest::allItems(m_window->contentItem())) {
                const QRegularExpressionMatch match = font.match(item->property("text").toString());
                if (item->inherits("QQuickText") && Journey::Walker::isShown(item) && match.hasMatch())
                    return match.captured(1).toLower();
            }
            return QString();
        };
        const auto openSearch = [this] {
            QVERIFY(m_walk->click(QStringLiteral("globalSearchButton")));
            QQuickItem *field = m_walk->waitShown(QStringLiteral("spotlightField"));
            QVERIFY(field);
            QTRY_VERIFY(m_walk->inputOf(field)->hasActiveFocus());
            m_walk->type(QStringLiteral("boul"));
        };
        m_view->setAppearanceMode(QStringLiteral("Clair"));
        openSearch();
        QTRY_VERIFY(!markOf().isEmpty());
        const QString light = markOf();
        m_walk->key(Qt::Key_Escape);
        QTRY_VERIFY(!m_walk->shown(QStringLiteral("spotlightField")));

        m_view->setAppearanceMode(QStringLiteral("Sombre"));
        openSearch();
        QTRY_VERIFY(!markOf().isEmpty());
        const QString dark = markOf();
        QVERIFY(dark != light);
        m_walk->key(Qt::Key_Down);
        const int chosen = m_view->search()->currentHit();
        m_view->setAppearanceMode(QStringLiteral("Clair"));
        QTRY_COMPARE(markOf(), light);
        QCOMPARE(m_view->search()->currentHit(), chosen);
        m_walk->screenshot(QStringLiteral("looks-search-switched-to-light"));
    }

    // A list that a search leaves empty, or a session without expenses or
    // invoices, shows its state in the middle of the page, in each list
    // section and tab.
    void anEmptyListStandsInTheMiddle_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("state");
        QTest::newRow("documents") << "documents" << "" << "documentsEmptyState";
        QTest::newRow("clients") << "clients" << "" << "clientsEmptyState";
        QTest::newRow("catalogue") << "services" << "" << "servicesEmptyState";
        QTest::newRow("stock") << "stock" << "" << "stockEmptyState";
        QTest::newRow("activities") << "projects" << "" << "projectsEmptyState";
        // Tabs that no search empties: a session without expenses or documents.
        QTest::newRow("expenses") << "accounting" << "accountingTab_purchases" << "purchaseHistoryEmptyState";
        QTest::newRow("receipts book") << "accounting" << "accountingTab_recipeBook" << "receiptsBookEmptyState";
    }
    void anEmptyListStandsInTheMiddle()
    {
        QFETCH(QString, section);
        QFETCH(QString, tab);
        QFETCH(QString, state);
        if (!tab.isEmpty()) {
            m_sample.close();
            QVERIFY(m_sample.open([](AppDatabase &session) {
                session.accountingPurchases.clear();
                session.documents.clear();
                session.recurringPurchases = QList<RecurringPurchase>();
                session.purchaseWishlistItems.clear();
            }));
        }
        QVERIFY(m_walk->goTo(section));
        if (tab.isEmpty())
            QVERIFY(m_walk->typeInto(QStringLiteral("headerSearchInput"), QStringLiteral("zzqx")));
        else
            QVERIFY(m_walk->click(tab));
        QQuickItem *empty = m_walk->waitShown(state);
        QVERIFY(empty);
        QQuickItem *column = m_walk->shown(QStringLiteral("emptyStateColumn"), empty);
        QVERIFY(column);
        QTRY_VERIFY(empty->width() > column->width() + 100);
        const qreal middle = empty->mapToScene(QPointF(empty->width() / 2, 0)).x();
        const qreal columnMiddle = column->mapToScene(QPointF(column->width() / 2, 0)).x();
        QVERIFY2(std::abs(middle - columnMiddle) < 2, qPrintable(QStringLiteral("%1 vs %2").arg(columnMiddle).arg(middle)));
        QVERIFY(m_walk->screenshotsInBothAppearances(QStringLiteral("looks-empty-") + section + tab));
    }
};

QTEST_MAIN(TestLooks)
#include "tst_looks.moc"
