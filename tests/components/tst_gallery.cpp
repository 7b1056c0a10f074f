#include "host_view.h"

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
        const QtMessageHandler previous = qInstallMessageHandler(nullptr);
        static QStringList *sink = nullptr;
        sink = &warnings;
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type != QtDebugMsg && sink)
                sink->append(message);
        });
        auto view = HostView::load(QStringLiteral("Gallery.qml"), {{QStringLiteral("mode"), mode}}, QSize(1280, 920));
        QVERIFY(view);
        QTest::qWait(400);
        const QString dir = qEnvironmentVariable("VELBRA_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            HostView::save(view.get(), dir + QStringLiteral("/gallery-") + mode + QStringLiteral(".png"));
        view.reset();
        qInstallMessageHandler(previous);
        sink = nullptr;
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
