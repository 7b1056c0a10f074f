/*
 * Installs the built tree into a temporary prefix with the CMake of the build, then looks at what
 * landed there. The install runs once, before the tests, and fills the prefix that they read, so
 * none of them stands without it. The launcher and file type tests skip where the desktop tools
 * they rely on are absent.
 */
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// "cmake --install" puts the launcher, the session file type and the icon in
// place, so that the file manager opens .cdb files with the application.
class TestInstall : public QObject
{
    Q_OBJECT

    QTemporaryDir m_prefix;

    QString installed(const QString &path) const { return m_prefix.filePath(path); }

private Q_SLOTS:
    void initTestCase()
    {
        QProcess install;
        install.start(QStringLiteral(VELBRA_CMAKE),
                      {QStringLiteral("--install"), QStringLiteral(VELBRA_BINARY_DIR), QStringLiteral("--prefix"),
                       m_prefix.path()});
        // A finished process is needed before its exit code means anything. The limit of two
        // minutes replaces the 30 seconds QProcess waits by default.
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());
        // Only the installed type database is seen from here on.
        qputenv("XDG_DATA_DIRS", m_prefix.filePath(QStringLiteral("share")).toLocal8Bit());
    }

    void installsTheFiles()
    {
        QVERIFY(QFile::exists(installed(QStringLiteral("bin/velbra-zevi"))));
        QVERIFY(QFile::exists(installed(QStringLiteral("share/applications/velbra-zevi.desktop"))));
        QVERIFY(QFile::exists(installed(QStringLiteral("share/mime/packages/velbra-zevi.xml"))));
        QVERIFY(QFile::exists(installed(QStringLiteral("share/icons/hicolor/scalable/apps/velbra-zevi.svg"))));
    }

    void theLauncherIsValidAndOpensSessionFiles()
    {
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed");
        const QString desktop = installed(QStringLiteral("share/applications/velbra-zevi.desktop"));
        QProcess validate;
        validate.start(validator, {desktop});
        QVERIFY(validate.waitForFinished(30000));
        QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());

        QFile file(desktop);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The newlines around the searched texts pin whole lines: a longer Exec line, or a second
        // type after the semicolon, would not match.
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("\nExec=velbra-zevi %F\n"));
        QVERIFY(text.contains("\nMimeType=application/x-velbra-cdb;\n"));
    }

    void sessionFilesGetTheirType()
    {
        if (!QFile::exists(installed(QStringLiteral("share/mime/mime.cache"))))
            QSKIP("update-mime-database is not installed");
        // MatchExtension goes by the name alone, so Atelier.CDB need not exist. Its capitals check
        // that the pattern matches whatever the case.
        const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("Atelier.CDB"), QMimeDatabase::MatchExtension);
        QCOMPARE(type.name(), QStringLiteral("application/x-velbra-cdb"));
        QCOMPARE(type.comment().isEmpty(), false);
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
