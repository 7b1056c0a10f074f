// What a file or an address read from a session may be used for: files only
// inside the session's media folder (links followed), of the kind expected,
// never a program or a launcher; links only as web, mail or phone links.

#include "store/media_access.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Creates the parent folders first, so a caller can name nested paths. Permissions are set
// explicitly after closing and hold no execute bit by default, so only a file that asks for one
// gets it. A failed QVERIFY leaves just this helper, not the test that called it.
void write(const QString &path, const QByteArray &bytes, QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QVERIFY(QFile::setPermissions(path, permissions));
}

// A PNG of one pixel.
QByteArray png()
{
    return QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGP4z8DwHwAFAAH/iZk9HQAAAABJRU5ErkJggg==");
}

} // namespace

// The tests share one tree of files built by initTestCase(), and none of them changes it. What
// MediaAccess would hand to the desktop is caught through setOpener() and counted.
class TestMediaAccess : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_media;
    // Holds real, well-formed files that must be refused for their place alone, not because they
    // are missing or of the wrong kind.
    QString m_outside;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // The depth matters to the "dot-dot out" row: from Media, three steps up pass ABC and
        // Sessions and reach the root, where "home" lies. With another depth that row would point
        // at a file that does not exist.
        m_media = m_root.filePath("Sessions/ABC/Media");
        m_outside = m_root.filePath("home");
        write(m_media + "/facture.pdf", "%PDF-1.4\n%%EOF\n");
        write(m_media + "/sub/devis.PDF", "junk\n%PDF-1.7\n");
        write(m_media + "/logo.png", png());
        write(m_media + "/notes.txt", "texte");
        write(m_media + "/faux.pdf", "pas un pdf");
        write(m_media + "/lanceur.desktop", "[Desktop Entry]\nType=Application\nExec=sh -c true\n");
        // The bytes are a true picture, so a refusal can only come from the ".desktop" suffix.
        write(m_media + "/image.desktop", png());
        write(m_media + "/script.sh", "#!/bin/sh\ntrue\n");
        // Header and suffix are those of a PDF. The execute bit is the one thing that sets this
        // file apart from facture.pdf.
        write(m_media + "/programme.pdf", "%PDF-1.4\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Neither a suffix nor an execute bit gives this one away; only its first bytes show that
        // it is a script.
        write(m_media + "/sans-nom", "#!/bin/sh\ntrue\n");
        write(m_outside + "/secret.pdf", "%PDF-1.4\nsecret\n");
        write(m_outside + "/prive.png", png());
        // Both links sit inside the media folder and lead to existing files outside it. Comparing
        // the path as written would accept them, so they show that links are resolved before the
        // place is judged.
        QVERIFY(QFile::link(m_outside + "/secret.pdf", m_media + "/lien.pdf"));
        QVERIFY(QFile::link(m_outside, m_media + "/dossier"));
        // A folder beside the media folder whose name begins as its name does.
        write(m_media + "-copie/autre.pdf", "%PDF-1.4\n%%EOF\n");
        QCOMPARE(::mkfifo(QFile::encodeName(m_media + "/tube.pdf").constData(), 0600), 0);
    }

    void storedFiles_data()
    {
        QTest::addColumn<QString>("url"); // "@M" the media folder, "@O" outside it
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("usedPath"); // "" when refused
        QTest::addColumn<QString>("refusal");  // a part of the French text
        // The kinds travel through the table as int, and storedFiles() casts them back to
        // FileKind.
        const int pdf = int(MediaAccess::FileKind::pdf);
        const int picture = int(MediaAccess::FileKind::picture);
        const int any = int(MediaAccess::FileKind::any);
        QTest::newRow("pdf of the media") << "file://@M/facture.pdf" << pdf << "@M/facture.pdf" << "";
        QTest::newRow("pdf header after junk, capital suffix") << "file://@M/sub/devis.PDF" << pdf << "@M/sub/devis.PDF" << "";
        // The folder in this address does not exist here. The file is found by its last name,
        // "facture.pdf", in the present media folder, as after a session was brought from
        // elsewhere.
        QTest::newRow("moved session: found by name") << "file:///ailleurs/Media/facture.pdf" << pdf << "@M/facture.pdf" << "";
        QTest::newRow("picture") << "file://@M/logo.png" << picture << "@M/logo.png" << "";
        QTest::newRow("attachment") << "file://@M/notes.txt" << any << "@M/notes.txt" << "";
        QTest::newRow("outside") << "file://@O/secret.pdf" << pdf << "" << "hors du dossier des médias";
        QTest::newRow("outside picture") << "file://@O/prive.png" << picture << "" << "hors du dossier des médias";
        QTest::newRow("dot-dot out") << "file://@M/../../../home/secret.pdf" << pdf << "" << "hors du dossier des médias";
        QTest::newRow("link out") << "file://@M/lien.pdf" << pdf << "" << "hors du dossier des médias";
        QTest::newRow("folder link out") << "file://@M/dossier/secret.pdf" << pdf << "" << "hors du dossier des médias";
        // The kind "any" accepts every ordinary content, so this refusal rests on the place alone.
        QTest::newRow("system file") << "file:///etc/passwd" << any << "" << "hors du dossier des médias";
        QTest::newRow("the folder itself") << "file://@M" << any << "" << "hors du dossier des médias";
        // "Media-copie" starts with the text "Media": a prefix comparison without the closing
        // slash would take it for the media folder.
        QTest::newRow("folder named as the media's, longer") << "file://@M-copie/autre.pdf" << pdf << ""
                                                             << "hors du dossier des médias";
        // Read never, so never waited on.
        QTest::newRow("FIFO") << "file://@M/tube.pdf" << pdf << "" << "introuvable";
        QTest::newRow("launcher") << "file://@M/lanceur.desktop" << any << "" << "programme ou un lanceur";
        QTest::newRow("launcher named as a picture") << "file://@M/image.desktop" << picture << "" << "programme ou un lanceur";
        QTest::newRow("script") << "file://@M/script.sh" << any << "" << "programme ou un lanceur";
        QTest::newRow("script without suffix") << "file://@M/sans-nom" << any << "" << "programme ou un lanceur";
        QTest::newRow("executable pdf") << "file://@M/programme.pdf" << pdf << "" << "programme ou un lanceur";
        QTest::newRow("not a pdf") << "file://@M/faux.pdf" << pdf << "" << "n’est pas un PDF";
        QTest::newRow("text as a picture") << "file://@M/notes.txt" << picture << "" << "n’est pas une image";
        QTest::newRow("missing") << "file://@M/absent.pdf" << pdf << "" << "introuvable";
        QTest::newRow("web") << "https://example.org/facture.pdf" << pdf << "" << "pas un fichier de cet ordinateur";
        QTest::newRow("share") << "smb://serveur/partage/facture.pdf" << pdf << "" << "pas un fichier de cet ordinateur";
        QTest::newRow("other scheme") << "x-anything:facture.pdf" << any << "" << "pas un fichier de cet ordinateur";
        QTest::newRow("relative") << "facture.pdf" << pdf << "" << "pas un fichier de cet ordinateur";
        QTest::newRow("empty") << "" << pdf << "" << "pas un fichier de cet ordinateur";
    }
    void storedFiles()
    {
        QFETCH(QString, url);
        QFETCH(int, kind);
        QFETCH(QString, usedPath);
        QFETCH(QString, refusal);
        // The decision gives a path with links resolved, while the temporary folder itself may be
        // reached through a link. The expected path is therefore built on the canonical folder,
        // and the address on the plain one.
        const QString media = QFileInfo(m_media).canonicalFilePath();
        url.replace("@M", m_media).replace("@O", m_outside);
        const MediaAccess::Decision decision = MediaAccess::storedFile(QUrl(url), m_media, MediaAccess::FileKind(kind));
        // For a refused row usedPath is empty, so this also checks that a refusal carries no path.
        QCOMPARE(decision.path, QString(usedPath).replace("@M", media));
        QCOMPARE(decision.usable(), refusal.isEmpty());
        // Every text contains the empty one, so this line says something only about refused rows.
        // For accepted ones the check of usable() above counts.
        QVERIFY2(decision.refusal.contains(refusal), qPrintable(decision.refusal));
        QCOMPARE(decision.title.isEmpty(), refusal.isEmpty());

        // Nothing refused is ever handed to the desktop.
        QList<QUrl> opened;
        // This opener reports success each time, so a false result from openFile() below comes
        // from the decision and not from the desktop.
        MediaAccess::setOpener([&](const QUrl &url) {
            opened << url;
            return true;
        });
        QCOMPARE(MediaAccess::openFile(decision), refusal.isEmpty());
        // The opener refers to the local list, so it is cleared before that list goes out of
        // scope.
        MediaAccess::setOpener({});
        QCOMPARE(opened.size(), refusal.isEmpty() ? 1 : 0);
    }

    // A working folder the caller trusts is a place too.
    void otherFolders()
    {
        const QUrl secret = QUrl::fromLocalFile(m_outside + "/secret.pdf");
        QVERIFY(!MediaAccess::storedFile(secret, m_media, MediaAccess::FileKind::pdf).usable());
        QVERIFY(MediaAccess::storedFile(secret, m_media, MediaAccess::FileKind::pdf, {m_outside}).usable());
        // "/sec" is the beginning of "/secret.pdf" as text, but not a folder that holds it. An
        // extra place must match whole path parts, as the media folder does.
        QVERIFY(!MediaAccess::storedFile(secret, m_media, MediaAccess::FileKind::pdf, {m_outside + "/sec"}).usable());
    }

    void links_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://example.org/page" << true;
        QTest::newRow("http") << "http://example.org" << true;
        // QUrl puts schemes in lower case when parsing, so capitals make no difference to the
        // comparison.
        QTest::newRow("capital scheme") << "HTTPS://example.org" << true;
        QTest::newRow("mail") << "mailto:lea@exemple.fr" << true;
        QTest::newRow("phone") << "tel:+33612345678" << true;
        QTest::newRow("message") << "sms:0612345678" << true;
        // With a single slash the address has a scheme and a path but no host. The scheme alone is
        // not enough to open it.
        QTest::newRow("web without host") << "https:/chemin" << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("share") << "smb://serveur/partage" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("other scheme") << "x-anything:run" << false;
        QTest::newRow("launcher") << "file:///usr/share/applications/x.desktop" << false;
        QTest::newRow("empty") << "" << false;
    }
    void links()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        QList<QUrl> seen;
        MediaAccess::setOpener([&](const QUrl &link) {
            seen << link;
            return true;
        });
        QCOMPARE(MediaAccess::openLink(QUrl(url)), opened);
        MediaAccess::setOpener({});
        // The opener must be called once for an accepted link and not at all for a refused one;
        // the returned value alone would not show that.
        QCOMPARE(seen.size(), opened ? 1 : 0);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestMediaAccess)
#include "tst_media_access.moc"
