#include "model/app_database.h"

#include "sample_database.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(VELBRA_FIXTURES_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

} // namespace

class TestSessionFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileWithOnlyRequiredKeysReads()
    {
        SessionFileError error;
        const std::optional<AppDatabase> db = AppDatabase::decode(fixture("session_required_only.cdb"), &error);
        QVERIFY2(db, qPrintable(error.description()));
        QVERIFY(!db->stockSubCategories && !db->stockSubTags && !db->clientProjectTags && !db->personalProjectTags);
        QVERIFY(!db->projectStatuses && !db->protectedProjectStatusIDs && !db->protectedQuoteStatusIDs
                && !db->protectedInvoiceStatusIDs);
        QVERIFY(!db->externalTools && !db->externalToolTags && !db->urssafSettings && !db->urssafDeclarations);
        QVERIFY(!db->recurringPurchases && !db->recurringPurchaseTags && !db->customCalendarEvents
                && !db->customCalendarTags && !db->notificationStates);
        QVERIFY(!db->sessionName && !db->securityQuestions && !db->sessionProfilePhotoData
                && !db->sessionProfileImageName && !db->sessionID && !db->embeddedMedia);
        QCOMPARE(db->clients.size(), 1);
        QCOMPARE(db->clients[0].displayName(), QStringLiteral("DUPONT Jean"));
        QCOMPARE(db->documents[0].lines[0].quantity, 1.0);
        QCOMPARE(db->documents[0].issueDate, QDateTime(QDate(2024, 3, 5), QTime(14, 30), Qt::UTC));
        QCOMPARE(db->stockSettings, StockSettings());
        QCOMPARE(db->preferences, AppPreferences());
    }

    void saveAndExportReadBackToEqualRecords()
    {
        const AppDatabase original = SampleDatabase::full();
        for (SessionFileFormat format : {SessionFileFormat::save, SessionFileFormat::export_}) {
            SessionFileError error;
            const std::optional<QByteArray> bytes = AppDatabase::encode(original, format, &error);
            QVERIFY2(bytes, qPrintable(error.description()));
            const std::optional<AppDatabase> back = AppDatabase::decode(*bytes, &error);
            QVERIFY2(back, qPrintable(error.description()));
            QVERIFY(*back == original);
        }
    }

    void failureNamesThePlace()
    {
        QByteArray bytes = fixture("session_required_only.cdb");
        bytes.replace("\"dueDays\": 30", "\"dueDays\": 30.5");
        SessionFileError error;
        QVERIFY(!AppDatabase::decode(bytes, &error));
        QCOMPARE(error.path, QStringLiteral("documents[0].dueDays"));
        QCOMPARE(error.kind, SessionFileError::Kind::invalidValue);
        QVERIFY2(error.description().contains(QStringLiteral("documents[0].dueDays")), qPrintable(error.description()));
    }
};

QTEST_GUILESS_MAIN(TestSessionFile)
#include "tst_session_file.moc"
