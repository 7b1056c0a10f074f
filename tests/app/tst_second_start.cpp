// A second start that hands a session file over (the file manager opening a
// .cdb) while a panel or an alert of the system stands over the window, in
// the application's own window on a private X server, with the system's
// panels and without a window manager: the panel stays in front with the
// keyboard, no question comes under it, and once the user has answered it
// the file is taken and « Changer de session ? » shows in the window. Run by
// CTest on a private Xvfb (tests/support/run_on_xvfb.sh); without an X
// server it exits with 77.

#include "app/shell.h"
#include "app/single_instance.h"
#include "appcore/launch_state.h"
#include "mainwindow/content_view.h"
#include "platform/settings_writes.h"
#include "sample/sample_session.h"
#include "section/file_panels.h"
#include "store/store_sandbox.h"
#include "support/real_panels.h"
#include "support/shell_window.h"
#include "support/ui_test.h"

#include "support/journey.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

class TestSecondStart : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreSandbox> m_sandbox;
    QTemporaryDir m_socketDir;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<Shell> m_shell;
    QQuickWindow *m_window = nullptr;
    std::unique_ptr<Journey::Walker> m_walk;
    QString m_otherFile;

    ContentView *view() const { return m_shell->contentView(); }

    // A later start of the program with that file, in a thread of its own as
    // in a process of its own: it blocks while this thread serves it.
    QFuture<SingleInstance::Role> laterStart(const QStringList &files) const
    {
        const QString name = m_socketDir.filePath(QStringLiteral("velbra-zevi.socket"));
        return QtConcurrent::run([name, files] {
            SingleInstance later(name);
            return later.start(files, 5000);
        });
    }

    // What the screen shows where `panel` lies is the panel itself, not a
    // window raised over it: most of its pixels as it draws them.
    static double shownShare(QWidget *panel)
    {
        const QImage drawn = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect area = panel->windowHandle()->geometry();
        const QImage screen = panel->windowHandle()->screen()->grabWindow(0, area.x(), area.y(), area.width(),
                                                                            area.height())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        if (drawn.size() != screen.size() || drawn.isNull())
            return 0;
        qint64 same = 0;
        for (int y = 0; y < drawn.height(); y += 2) {
            for (int x = 0; x < drawn.width(); x += 2)
                same += drawn.pixel(x, y) == screen.pixel(x, y);
        }
        return double(same) / (((drawn.width() + 1) / 2) * qint64((drawn.height() + 1) / 2));
    }

    QWidget *openPanel(const QString &kind)
    {
        if (kind == QLatin1String("export")) {
            QTest::keyClick(m_window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
            QPointer<QFileDialog> panel;
            if (!QTest::qWaitFor([&] { return (panel = RealPanels::shown<QFileDialog>()) != nullptr; }, 10000))
                return nullptr;
            return panel;
        }
        // « Champ obligatoire »: a new client saved without a name.
        if (!m_walk->goTo(QStringLiteral("clients")) || !m_walk->click(QStringLiteral("headerAddButton"))
            || !m_walk->waitShown(QStringLiteral("clientFormSheet")) || !m_walk->click(QStringLiteral("clientFormSave")))
            return nullptr;
        QPointer<QMessageBox> box;
        if (!QTest::qWaitFor([&] { return (box = RealPanels::shown<QMessageBox>()) != nullptr; }, 10000))
            return nullptr;
        return box;
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("TZ", "Europe/Paris");
        QVERIFY(m_socketDir.isValid());
    }
    void init()
    {
        m_sandbox = ShellWindow::sampleSession();
        AppDatabase other = SampleSession::generate(QDate::currentDate());
        other.sessionID = QUuid::createUuid();
        other.sessionName = QStringLiteral("Autre atelier");
        m_otherFile = m_sandbox->userPath(QStringLiteral("reçu/autre.cdb"));
        StoreSandbox::writeSession(m_otherFile, other);
        // The system's panels.
        FilePanels::setCurrent(nullptr);
        // As main() starts: the running instance listens, the shell takes what it receives.
        m_instance = std::make_unique<SingleInstance>(m_socketDir.filePath(QStringLiteral("velbra-zevi.socket")));
        QCOMPARE(m_instance->start({}), SingleInstance::Role::Primary);
        m_shell = std::make_unique<Shell>();
        QVERIFY(m_shell->start());
        connect(m_instance.get(), &SingleInstance::filesReceived, m_shell.get(), &Shell::openFiles);
        ShellWindow::enter(*m_shell, m_window, m_walk);
    }
    void cleanup()
    {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
        m_walk.reset();
        m_window = nullptr;
        m_shell.reset();
        m_instance.reset();
        m_sandbox.reset();
    }

    // The panel or alert shown, the file handed over; then the panel answered
    // with its own key (Escape, or Return on « OK »).
    void theFileWaitsForThePanelOrAlert_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("answerKey");
        QTest::newRow("save panel") << QStringLiteral("export") << QStringLiteral("Exporter la base de données")
                                    << int(Qt::Key_Escape);
        QTest::newRow("system alert") << QStringLiteral("alert") << QStringLiteral("Champ obligatoire")
                                      << int(Qt::Key_Return);
    }
    void theFileWaitsForThePanelOrAlert()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(int, answerKey);
        RealPanels::GiveUp giveUp(40000);
        QPointer<QWidget> panel = openPanel(kind);
        QVERIFY(panel);
        const auto *box = qobject_cast<QMessageBox *>(panel.data());
        QCOMPARE(box ? box->text() : panel->windowTitle(), title);
        QTRY_COMPARE(QGuiApplication::focusWindow(), panel->windowHandle());
        QTRY_VERIFY2(shownShare(panel) > 0.9, "the panel is not what the screen shows");

        QFuture<SingleInstance::Role> later = laterStart({m_otherFile});
        QTRY_VERIFY(later.isFinished());
        QCOMPARE(later.result(), SingleInstance::Role::Secondary);
        // What a user would see meanwhile: the panel in front, with the
        // keyboard, and no question behind it.
        QTest::qWait(400);
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(QGuiApplication::focusWindow(), panel->windowHandle());
        QVERIFY2(shownShare(panel) > 0.9, "a window stands over the panel");
        QVERIFY(!m_walk->textItem(QStringLiteral("Changer de session ?")));
        QVERIFY(view()->sessionIsConnected());

        // Answered: the file is taken once, and asks in the window, which has the keyboard.
        QTest::keyClick(panel->windowHandle(), Qt::Key(answerKey));
        QTRY_VERIFY(!panel || !panel->isVisible());
        QTRY_VERIFY(m_walk->textItem(QStringLiteral("Changer de session ?")));
        QTRY_COMPARE(QGuiApplication::focusWindow(), m_window);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(m_walk->clickText(QStringLiteral("Annuler")));
        QTRY_VERIFY(!m_walk->textItem(QStringLiteral("Changer de session ?")));
        QTest::qWait(300);
        QVERIFY(!m_walk->textItem(QStringLiteral("Changer de session ?")));
        QVERIFY(view()->sessionIsConnected());
        giveUp.stop();
    }

    // Without a panel the file is taken at once: the window asks.
    void withoutAPanelTheWindowAsksAtOnce()
    {
        QFuture<SingleInstance::Role> later = laterStart({m_otherFile});
        QTRY_VERIFY(later.isFinished());
        QCOMPARE(later.result(), SingleInstance::Role::Secondary);
        QTRY_VERIFY(m_walk->textItem(QStringLiteral("Changer de session ?")));
        QVERIFY(m_walk->clickText(QStringLiteral("Annuler")));
        QTRY_VERIFY(!m_walk->textItem(QStringLiteral("Changer de session ?")));
    }
};

REAL_PANELS_TEST_MAIN(TestSecondStart)
#include "tst_second_start.moc"
