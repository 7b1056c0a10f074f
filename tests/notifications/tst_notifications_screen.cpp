// The notifications in the whole window: a late invoice raises a toast and a
// count on the bell; the toast hidden by its cross, the item stays in the
// centre; snoozed from the centre's menu, it leaves and the count drops. With
// VELBRA_SCREENSHOT_DIR set, the bell, the centre with many items and a toast
// are saved as pictures in both appearances.

#include "appcore/launch_state.h"
#include "mainwindow/content_view.h"
#include "navigation/navigation_state.h"
#include "notifications/notifications_state.h"
#include "notifications/system_notifications.h"
#include "platform/app_settings.h"
#include "sample/sample_session.h"
#include "section/section_state.h"
#include "store/app_data_store.h"
#include "store/store_sandbox.h"
#include "support/main_window_fixture.h"
#include "support/ui_test.h"

#include <QQuickWindow>
#include <QtTest>

class TestNotificationsScreen : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    InMemoryNotifications m_system;
    std::unique_ptr<MainWindowFixture> m_w;
    ContentView *view() const { return m_w->view.get(); }
    QQuickView *window() const { return m_w->window.get(); }

    QQuickItem *shownItem(const QString &name, QQuickItem *within = nullptr) const
    {
        for (QQuickItem *item : UiTest::allItems(within ? within : window()->contentItem())) {
            if (item->objectName() == name && item->isVisible() && item->width() > 0 && item->opacity() > 0)
                return item;
        }
        return nullptr;
    }
    QQuickItem *highestShownItem(const QString &name, QQuickItem *within) const
    {
        QQuickItem *highest = nullptr;
        for (QQuickItem *item : UiTest::allItems(within)) {
            if (item->objectName() != name || !item->isVisible() || item->width() <= 0 || item->opacity() <= 0)
                continue;
            if (!highest || item->mapToScene(QPointF()).y() < highest->mapToScene(QPointF()).y())
                highest = item;
        }
        return highest;
    }
    static bool settled(QQuickItem *item)
    {
        for (QQuickItem *i = item; i; i = i->parentItem()) {
            if (i->opacity() < 1.0 || i->scale() != 1.0)
                return false;
        }
        return true;
    }
    void click(const QString &name, QQuickItem *within = nullptr)
    {
        QQuickItem *item = nullptr;
        QTRY_VERIFY2((item = shownItem(name, within)) != nullptr, qPrintable(name));
        QTRY_VERIFY2(settled(item), qPrintable(name));
        UiTest::click(window(), item);
    }
    QString bellBadge() const
    {
        QQuickItem *badge = shownItem(QStringLiteral("notificationBellBadgeText"));
        return badge ? badge->property("text").toString() : QString();
    }
    void saveScreenshots(const QString &name)
    {
        const QString folder = qEnvironmentVariable("VELBRA_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        for (const QString &mode : {QStringLiteral("Sombre"), QStringLiteral("Clair")}) {
            view()->setAppearanceMode(mode);
            QTest::qWait(400);
            QVERIFY(window()->grabWindow().save(folder + QStringLiteral("/notifications-") + name + QLatin1Char('-')
                                                + (mode == QLatin1String("Clair") ? QStringLiteral("light")
                                                                                  : QStringLiteral("dark"))
                                                + QStringLiteral(".png")));
        }
        view()->setAppearanceMode(QStringLiteral("Sombre"));
    }
    QString m_sessionPath;
    void showWindow(const AppDatabase &db, int toastDelayMs)
    {
        m_sessionPath = m_w->sandbox.writeOwnFile(QStringLiteral("session.cdb"), db);
        m_w->makeView();
        view()->notifications()->setToastDismissDelay(toastDelayMs);
        QVERIFY(m_w->loadWindow(QSize(1280, 920)));
        QVERIFY(m_w->enterUnlocked());
    }

    // A session of `count` stock items, every one out of stock: a toast each.
    static AppDatabase sessionOutOfStock(int count)
    {
        AppDatabase db = StoreSandbox::session();
        for (int i = 0; i < count; ++i) {
            StockItem item;
            item.id = QUuid::createUuid();
            item.title = QStringLiteral("Article %1").arg(i);
            item.quantity = 0;
            db.stockItems.append(item);
        }
        return db;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qunsetenv("VELBRA_HIDE_TOASTS");
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        SystemNotifications::setCurrent(&m_system);
        UiTest::setupApplication();
    }
    void cleanupTestCase() { SystemNotifications::setCurrent(nullptr); }

    void init()
    {
        m_w = std::make_unique<MainWindowFixture>(false);
    }
    void cleanup()
    {
        m_w.reset();
    }

    void lateInvoiceSnoozedFromTheCentre()
    {
        AppDatabase db = StoreSandbox::session();
        CommercialDocumentItem invoice;
        invoice.id = QUuid::createUuid();
        invoice.kind = CommercialDocumentKind::invoice;
        invoice.number = QStringLiteral("F-2026-031");
        invoice.issueDate = QDateTime::currentDateTimeUtc().addDays(-20);
        invoice.dueDays = 15;
        db.documents = {invoice};
        const QString itemID = QStringLiteral("invoice.late.") + invoice.id.toString(QUuid::WithoutBraces).toUpper();
        showWindow(db, 60000);

        // A toast and a count on the bell.
        QQuickItem *toast = nullptr;
        QTRY_VERIFY((toast = shownItem(QStringLiteral("notificationToast"))));
        QCOMPARE(shownItem(QStringLiteral("notificationTitle"), toast)->property("text").toString(),
                 QStringLiteral("Facture en retard"));
        QCOMPARE(shownItem(QStringLiteral("notificationMessage"), toast)->property("text").toString(),
                 QStringLiteral("F-2026-031 — 5 j de retard"));
        QTRY_COMPARE(bellBadge(), QStringLiteral("1"));
        QVERIFY(m_system.pending(itemID));
        // Its cross hides it; the item stays.
        click(QStringLiteral("notificationToastHideButton"), toast);
        QTRY_VERIFY(!shownItem(QStringLiteral("notificationToast")));
        QVERIFY(view()->store()->notificationStates().value(itemID).toastDismissed);
        QCOMPARE(bellBadge(), QStringLiteral("1"));

        // The centre lists it; its menu snoozes it for an hour.
        click(QStringLiteral("notificationBellButton"));
        QQuickItem *centre = nullptr;
        QTRY_VERIFY((centre = shownItem(QStringLiteral("notificationCenterPanel"))));
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = shownItem(QStringLiteral("notificationRow"), centre)));
        QCOMPARE(shownItem(QStringLiteral("notificationDayPill"), row) != nullptr, true);
        QCOMPARE(shownItem(QStringLiteral("notificationCenterCount"), centre)->property("text").toString(),
                 QStringLiteral("1"));
        click(QStringLiteral("notificationActionsButton"), row);
        click(QStringLiteral("notificationSnoozeHour"));
        QTRY_VERIFY(shownItem(QStringLiteral("notificationCenterEmptyState"), centre));
        QTRY_COMPARE(bellBadge(), QString());
        const NotificationState state = view()->store()->notificationStates().value(itemID);
        QVERIFY(state.snoozedUntil);
        QVERIFY(qAbs(QDateTime::currentDateTimeUtc().secsTo(*state.snoozedUntil) - 3600) < 60);
        QVERIFY(!m_system.pending(itemID));
        // Written by the writer.
        QTRY_VERIFY(StoreSandbox::readSession(m_sessionPath)
                        ->notificationStates->value(itemID)
                        .snoozedUntil.has_value());

        // A click beside the panel closes the centre.
        QVERIFY(view()->navigation()->isNotifCenterOpen());
        click(QStringLiteral("notificationCenterDismissArea"));
        QTRY_VERIFY(!view()->navigation()->isNotifCenterOpen());
    }

    // Out of stock, hundreds at once: each toast's "…" opens its menu (made
    // at that first opening), whose « Ne plus jamais afficher » takes that
    // toast away and keeps the others.
    void aToastOfManyIsSilencedFromItsMenu()
    {
        AppDatabase db = sessionOutOfStock(300);
        showWindow(db, 60000);
        QQuickItem *toast = nullptr;
        QTRY_VERIFY((toast = shownItem(QStringLiteral("notificationToast"))));
        QTRY_COMPARE(view()->notifications()->toastQueue().size(), 300);
        const QString itemID = toast->property("notification").value<NotificationRowValue>().itemID;
        QVERIFY(itemID.startsWith(QStringLiteral("stock.out.")));
        QVERIFY(!shownItem(QStringLiteral("notificationActionsMenu")));
        click(QStringLiteral("notificationActionsButton"), toast);
        QTRY_VERIFY(shownItem(QStringLiteral("notificationNeverShowItem")));
        saveScreenshots(QStringLiteral("toast-menu"));
        click(QStringLiteral("notificationNeverShowItem"));
        QTRY_COMPARE(view()->notifications()->toastQueue().size(), 299);
        for (const NotificationItem &left : view()->notifications()->toastQueue())
            QVERIFY(left.id != itemID);
        QVERIFY(view()->store()->notificationStates().value(itemID).neverShow);
        // Read until the writer has saved it: a file written before holds no
        // notification states at all.
        const auto saved = [&] {
            const std::optional<AppDatabase> session = StoreSandbox::readSession(m_sessionPath);
            return session && session->notificationStates && session->notificationStates->value(itemID).neverShow;
        };
        QTRY_VERIFY(saved());
    }

    // The toasts of a session entered come in one a frame, each with its own
    // transition: made in one frame, the burst held the window past it.
    void aBurstOfToastsComesInOneAFrame()
    {
        AppDatabase db = sessionOutOfStock(6);
        m_sessionPath = m_w->sandbox.writeOwnFile(QStringLiteral("session.cdb"), db);
        m_w->makeView();
        view()->notifications()->setToastDismissDelay(60000);
        QVERIFY(m_w->loadWindow(QSize(1280, 920)));
        const auto made = [this] {
            int count = 0;
            for (QQuickItem *item : UiTest::allItems(window()->contentItem())) {
                if (item->objectName() == QLatin1String("notificationToast"))
                    ++count;
            }
            return count;
        };
        QList<int> byFrame{made()};
        connect(window(), &QQuickWindow::afterAnimating, this, [&] { byFrame.append(made()); });
        QVERIFY(m_w->enterUnlocked());
        QTRY_COMPARE(made(), 6);
        QTRY_COMPARE(byFrame.last(), 6);
        disconnect(window(), &QQuickWindow::afterAnimating, this, nullptr);
        for (qsizetype i = 1; i < byFrame.size(); ++i)
            QVERIFY2(byFrame.at(i) - byFrame.at(i - 1) <= 1, qPrintable(QString::number(byFrame.at(i))));
        // Oldest on top, in the order of the queue.
        QQuickItem *first = highestShownItem(QStringLiteral("notificationToast"), window()->contentItem());
        QVERIFY(first);
        QCOMPARE(first->property("notification").value<NotificationRowValue>().itemID,
                 view()->notifications()->toastQueue().first().id);
    }

    // Hundreds of toasts at once: only those the stack shows are made, and
    // one hidden by its cross makes room for the next, which comes in below.
    void manyToastsMakeOnlyThoseShown()
    {
        AppDatabase db = sessionOutOfStock(300);
        showWindow(db, 60000);
        QQuickItem *stack = nullptr;
        QTRY_VERIFY((stack = shownItem(QStringLiteral("notificationToastStack"))));
        QTRY_VERIFY(shownItem(QStringLiteral("notificationToastOverflow")));
        const auto made = [stack] {
            QList<QQuickItem *> toasts;
            for (QQuickItem *item : UiTest::allItems(stack)) {
                if (item->objectName() == QLatin1String("notificationToast") && item->isVisible())
                    toasts.append(item);
            }
            return toasts;
        };
        const auto lowestEdge = [stack](const QList<QQuickItem *> &toasts) {
            qreal edge = 0;
            for (QQuickItem *toast : toasts)
                edge = std::max(edge, toast->mapToItem(stack, QPointF(0, toast->height())).y());
            return edge;
        };
        // The toasts fill the stack, and none lies wholly below what it shows.
        QTRY_VERIFY(made().size() > 3);
        QTRY_VERIFY([&] {
            for (QQuickItem *toast : made()) {
                if (toast->mapToItem(stack, QPointF(0, 0)).y() >= stack->height())
                    return false;
            }
            return true;
        }());
        const qsizetype shown = made().size();
        QVERIFY(shown < 30);
        QVERIFY(lowestEdge(made()) >= stack->height() - 1);

        QQuickItem *first = shownItem(QStringLiteral("notificationToast"), stack);
        QVERIFY(first);
        const QString itemID = first->property("notification").value<NotificationRowValue>().itemID;
        click(QStringLiteral("notificationToastHideButton"), first);
        QTRY_COMPARE(view()->notifications()->toastQueue().size(), 299);
        // The stack is full again once the toasts have moved up.
        QTRY_VERIFY([&] {
            const QList<QQuickItem *> toasts = made();
            if (toasts.isEmpty())
                return false;
            for (QQuickItem *toast : toasts) {
                if (toast->property("notification").value<NotificationRowValue>().itemID == itemID)
                    return false;
            }
            return lowestEdge(toasts) >= stack->height() - 1;
        }());
        QVERIFY(made().size() <= shown + 1);
    }

    // A session of thousands of late invoices (its notifications worked out
    // on the pool): the bell opens the centre, whose first rows read as the
    // first items, most severe and oldest first, and its count says them all.
    void manyNotificationsReadInTheCentre()
    {
        AppDatabase db = StoreSandbox::session();
        const int count = int(NotificationsState::backgroundRefreshDocuments) + 300;
        for (int n = 0; n < count; ++n) {
            CommercialDocumentItem invoice;
            invoice.id = QUuid::createUuid();
            invoice.kind = CommercialDocumentKind::invoice;
            invoice.number = QStringLiteral("F-%1").arg(n, 5, 10, QLatin1Char('0'));
            invoice.issueDate = QDateTime::currentDateTimeUtc().addDays(-40 - n % 200);
            invoice.dueDays = 15;
            db.documents.append(invoice);
        }
        showWindow(db, 60000);
        NotificationsState *notifications = view()->notifications();
        QTRY_VERIFY_WITH_TIMEOUT(notifications->count() >= count, 20000);
        QTRY_VERIFY(!notifications->isRefreshPending() && !notifications->isCenterPending());
        click(QStringLiteral("notificationBellButton"));
        QQuickItem *centre = nullptr;
        QTRY_VERIFY((centre = shownItem(QStringLiteral("notificationCenterPanel"))));
        QTRY_COMPARE(shownItem(QStringLiteral("notificationCenterCount"), centre)->property("text").toString(),
                     QString::number(notifications->count()));
        QQuickItem *row = nullptr;
        QTRY_VERIFY((row = highestShownItem(QStringLiteral("notificationRow"), centre)) != nullptr);
        QTRY_VERIFY(settled(row));
        saveScreenshots(QStringLiteral("centre-many"));
        const NotificationItem &first = notifications->centerItems()->items().first();
        QCOMPARE(row->property("notification").value<NotificationRowValue>().itemID, first.id);
        QCOMPARE(shownItem(QStringLiteral("notificationTitle"), row)->property("text").toString(), first.title);
        QCOMPARE(shownItem(QStringLiteral("notificationMessage"), row)->property("text").toString(), first.message);
        // The most late invoice leads (the first made of those due on its day).
        QVERIFY2(first.message.startsWith(QStringLiteral("F-00199 — ")), qPrintable(first.message));
        // Only the rows in sight are made, not one per notification.
        int made = 0;
        for (QQuickItem *item : UiTest::allItems(centre)) {
            if (item->objectName() == QLatin1String("notificationRow"))
                ++made;
        }
        QVERIFY2(made > 0 && made < 40, qPrintable(QString::number(made)));
    }

    // A row opens its record in its section and closes the centre.
    void rowOpensItsRecord()
    {
        AppDatabase db = SampleSession::generate(QDate::currentDate());
        // A busy week: a few more invoices late or due.
        for (int n = 0; n < 6; ++n) {
            CommercialDocumentItem invoice;
            invoice.id = QUuid::createUuid();
            invoice.kind = CommercialDocumentKind::invoice;
            invoice.number = QStringLiteral("F-2026-1%1").arg(n, 2, 10, QLatin1Char('0'));
            invoice.issueDate = QDateTime::currentDateTimeUtc().addDays(-45 + 2 * n);
            invoice.dueDays = 30;
            db.documents.append(invoice);
        }
        showWindow(db, 60000);
        // The declarations made from the session come a turn later, with their own items.
        QTRY_COMPARE(view()->notifications()->count(), 10);
        QTRY_VERIFY(shownItem(QStringLiteral("notificationToast")));
        saveScreenshots(QStringLiteral("toasts"));
        click(QStringLiteral("notificationBellButton"));
        QQuickItem *centre = nullptr;
        QTRY_VERIFY((centre = shownItem(QStringLiteral("notificationCenterPanel"))));
        saveScreenshots(QStringLiteral("centre"));
        const QString first = view()->notifications()->centerItems()->rows().first().itemID;
        QVERIFY(first.startsWith(QStringLiteral("invoice.late.")) || first.startsWith(QStringLiteral("stock.out."))
                || first.startsWith(QStringLiteral("acompte.decision.")));
        const QString key = first.startsWith(QStringLiteral("stock.")) ? QStringLiteral("stock") : QStringLiteral("documents");
        // The list's delegates are not kept in the order of its rows: the first
        // row is the one drawn highest.
        QQuickItem *open = nullptr;
        QTRY_VERIFY((open = highestShownItem(QStringLiteral("notificationRowOpen"), centre)) != nullptr);
        QTRY_VERIFY(settled(open));
        QVERIFY(UiTest::click(window(), open));
        QTRY_COMPARE(view()->selectedMenuKey(), key);
        QTRY_VERIFY(!view()->navigation()->isNotifCenterOpen());
        QVERIFY(view()->currentSection()->hasSelection());
    }
};

QTEST_MAIN(TestNotificationsScreen)
#include "tst_notifications_screen.moc"
