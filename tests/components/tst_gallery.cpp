/*
 * Builds sample tags, two tag editors, a contact and a photo, then loads a gallery page with them
 * once per appearance. Messages logged above debug level are collected from before the data is
 * built until the view is gone, and a single one fails the test.
 */
#include "host_view.h"

#include "components/record_views.h"
#include "components/tag_list_editor_model.h"

#include <QTemporaryDir>

#include <QtTest>

// Loads every shared component once in both appearances; with
// VELBRA_SCREENSHOT_DIR set, saves a picture of each for a look.
class TestGallery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { UiTest::setupApplication(); }

    void everyComponentLoads_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("dark") << "Sombre";
        QTest::newRow("light") << "Clair";
    }

    void everyComponentLoads()
    {
        QFETCH(QString, mode);
        QStringList warnings;
        // Installing null brings back Qt's default handler and returns the one that was active,
        // which is kept so that it can be put back at the end.
        const QtMessageHandler previous = qInstallMessageHandler(nullptr);
        // The handler must be a plain function pointer, so the lambda can't capture the local
        // list. It reaches it through this static pointer instead.
        static QStringList *sink = nullptr;
        sink = &warnings;
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type != QtDebugMsg && sink)
                sink->append(message);
        });
        QList<TagItem> tags;
        const QStringList names = {QStringLiteral("Urgent"), QStringLiteral("Client fidèle"), QStringLiteral("Web"),
                                   QStringLiteral("Un tag au nom vraiment très long"), QStringLiteral("Print")};
        // The colour index steps by two and wraps at ten, giving 0, 2, 4, 6 and 8 for the five
        // names, so no two tags share a colour.
        for (int i = 0; i < names.size(); ++i)
            tags.append(TagItem{QUuid::createUuid(), names.at(i), TagColorOption(i * 2 % 10)});
        TagListEditorModel draft;
        draft.setTagList(tags.mid(0, 2));
        TagListEditorModel statuses;
        const TagItem sent{QUuid::createUuid(), QStringLiteral("Envoyé"), TagColorOption::blue};
        const TagItem paid{QUuid::createUuid(), QStringLiteral("Payé"), TagColorOption::green};
        statuses.setTagList({sent, paid});
        // Only the second status is both protected and name-locked, so the page shows a restricted
        // entry beside an ordinary one.
        statuses.setProtectedIDs({paid.id});
        statuses.setNameLockedIDs({paid.id});
        // The folder is deleted with this object, so it has to outlive the view that reads the
        // photo from it.
        QTemporaryDir photos;
        QImage photo(120, 80, QImage::Format_RGB32);
        photo.fill(QColor(70, 130, 180));
        photo.save(photos.filePath(QStringLiteral("p.png")));
        CompanyContact contact{QUuid::createUuid(), QStringLiteral("Marie"), QStringLiteral("Dupont"),
                               QStringLiteral("Gérante"), QStringLiteral("marie@example.org"), QString()};
        // The two models are passed as pointers to local objects. They are declared before the
        // view, so they still exist when it is destroyed.
        auto view = HostView::load(QStringLiteral("Gallery.qml"),
                                   {{QStringLiteral("mode"), mode},
                                    {QStringLiteral("tags"), RecordViews::tags(tags)},
                                    {QStringLiteral("draft"), QVariant::fromValue<QObject *>(&draft)},
                                    {QStringLiteral("statuses"), QVariant::fromValue<QObject *>(&statuses)},
                                    {QStringLiteral("contact"), RecordViews::contact(contact)},
                                    {QStringLiteral("photo"), QUrl::fromLocalFile(photos.filePath(QStringLiteral("p.png")))}},
                                   QSize(1280, 920));
        QVERIFY(view);
        // Keeps the event loop running for a moment, so that warnings raised after loading are
        // caught and the page can be drawn before the picture is taken.
        QTest::qWait(400);
        const QString dir = qEnvironmentVariable("VELBRA_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            HostView::save(view.get(), dir + QStringLiteral("/gallery-") + mode + QStringLiteral(".png"));
        // The view is destroyed while the collecting handler is still installed, so warnings
        // during teardown count too.
        view.reset();
        // Restored before the final check, because a failing QVERIFY2 returns from the function at
        // once.
        qInstallMessageHandler(previous);
        sink = nullptr;
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
