// The figures a bench's child process hands its parent (bench/common/
// child_figures.h) are read back as they were measured whatever the locale
// the child runs under, and a line the parent cannot read fails it instead
// of giving a figure of 0.

#include "../../bench/pages/page_figures.h"
#include "../../bench/session_io/store_memory_figures.h"

#include <QtTest>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

// The C library's locale for a while, as QCoreApplication sets it from LANG.
class CLocale
{
public:
    // The first setlocale call only asks for the current name. The C library may overwrite that
    // string at the next call, so it is copied into a QByteArray before the locale changes.
    explicit CLocale(const QByteArray &name)
        : m_previous(std::setlocale(LC_ALL, nullptr))
        , m_set(std::setlocale(LC_ALL, name.constData()) != nullptr)
    {
    }
    // Runs on every way out of a test, including the early returns hidden in QCOMPARE and QSKIP,
    // so one row's locale does not leak into the next. If the constructor failed to switch, this
    // sets the same locale again.
    ~CLocale() { std::setlocale(LC_ALL, m_previous.constData()); }
    bool isSet() const { return m_set; }

private:
    // Has to stay declared before m_set: members are initialised in this order, and the other way
    // round the new locale would be saved as the previous one.
    QByteArray m_previous;
    bool m_set;
};

// What `write` prints on a C stream, as a child prints on its output.
QByteArray printed(const std::function<void(FILE *)> &write)
{
    // A nameless file that disappears at fclose. If it cannot be created the result is empty,
    // which looks the same as a child that printed nothing.
    FILE *stream = std::tmpfile();
    if (!stream)
        return {};
    write(stream);
    // C requires a repositioning call between writing to a stream and reading from it; this one
    // also goes back to the start.
    std::rewind(stream);
    QByteArray bytes;
    char buffer[4096];
    // Appends the count that fread returned, since the buffer has no terminator and the last block
    // is usually short. A count of 0 ends the loop.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;)
        bytes.append(buffer, qsizetype(n));
    std::fclose(stream);
    return bytes;
}

const QByteArray french = "fr_FR.UTF-8";

} // namespace

// The records are written by the functions a child uses and read by those its parent uses, so a
// change of format has to be made on both sides. A record is one line: the word figures, a tab,
// its kind, a tab and a JSON object.
class TestBenchFigures : public QObject
{
    Q_OBJECT

private slots:
    void viewFiguresReadBackUnderEveryLocale_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<double>("drawnMs");
        QTest::addColumn<double>("holdMs");
        QTest::addColumn<qint64>("peakBytes");
        for (const QByteArray &locale : {french, QByteArray("C.UTF-8")}) {
            QTest::addRow("%s, fractions", locale.constData()) << locale << 76.9 << 12.25 << qint64(146'123'456);
            QTest::addRow("%s, under a millisecond", locale.constData()) << locale << 0.05 << 0.4 << qint64(4096);
            // A drawing time of -1 is a legitimate value that means never drawn and must survive
            // the trip, whereas a peak of -1 is refused further down.
            QTest::addRow("%s, never drawn", locale.constData()) << locale << -1.0 << 184.0 << qint64(1'300'000'000);
            // 12'884'901'888 is 3 × 2^32, so a figure cut to 32 bits would come back as 0.
            QTest::addRow("%s, past 2^32 bytes", locale.constData()) << locale << 1234.5 << 2100.75
                                                                     << qint64(12'884'901'888);
        }
    }

    void viewFiguresReadBackUnderEveryLocale()
    {
        QFETCH(QByteArray, locale);
        QFETCH(double, drawnMs);
        QFETCH(double, holdMs);
        QFETCH(qint64, peakBytes);
        // Lives until the end of the function, so the writing and the reading below both run under
        // this locale.
        const CLocale set(locale);
        // When the switch fails the previous locale stays in force, and the row would pass without
        // having tested anything.
        if (!set.isSet())
            QSKIP(qPrintable(QStringLiteral("locale %1 not installed (locale-gen)").arg(QString::fromLatin1(locale))));
        // Makes sure the installed locale really uses a decimal comma; with a point the row would
        // prove nothing.
        if (locale == french) // the locale that printed « 76,9 »
            QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray(","));

        const QString name = QStringLiteral("Comptabilité : résumé");
        // Mixes three kinds of record in one output, each of which has to end up in its own member
        // of the result.
        const QByteArray output = printed([&](FILE *out) {
            PageFigures::printView(name, PageFigures::Figures{drawnMs, holdMs, peakBytes}, out);
            PageFigures::printAbsent(QStringLiteral("Comptabilité : déclarations"), out);
            PageFigures::printStore(31'457'280, out);
        });
        const PageFigures::ChildOutput read = PageFigures::read(output);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(read.views.size(), 1);
        QCOMPARE(read.views.first().first, name);
        // QCOMPARE allows doubles a tiny relative difference, far too small to hide a figure cut
        // at its decimal mark, such as 76 for 76.9.
        QCOMPARE(read.views.first().second.drawnMs, drawnMs);
        QCOMPARE(read.views.first().second.holdMs, holdMs);
        QCOMPARE(read.views.first().second.peakBytes, peakBytes);
        QCOMPARE(read.absent, QStringList{QStringLiteral("Comptabilité : déclarations")});
        QCOMPARE(read.storeBytes, std::optional<qint64>(31'457'280));
    }

    void storeMemoryReadBackUnderEveryLocale_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("French") << french;
        QTest::newRow("C") << QByteArray("C.UTF-8");
    }

    void storeMemoryReadBackUnderEveryLocale()
    {
        QFETCH(QByteArray, locale);
        const CLocale set(locale);
        if (!set.isSet())
            QSKIP(qPrintable(QStringLiteral("locale %1 not installed (locale-gen)").arg(QString::fromLatin1(locale))));
        // All eight figures differ, so one that is read into another's place shows up in the
        // comparisons below.
        const StoreMemory memory{52'000'768, 84'000'000, 86'000'128, 1'300'000'000, 610'000'000, 72'000'123, 100'000, 2'000};
        const QByteArray output = printed([&](FILE *out) { printStoreMemory(memory, out); });
        QString error;
        const std::optional<StoreMemory> read = readStoreMemory(output, &error);
        QVERIFY2(read, qPrintable(error));
        QCOMPARE(read->before, memory.before);
        QCOMPARE(read->after, memory.after);
        QCOMPARE(read->reopened, memory.reopened);
        QCOMPARE(read->peak, memory.peak);
        QCOMPARE(read->loadPeak, memory.loadPeak);
        QCOMPARE(read->fileBytes, memory.fileBytes);
        QCOMPARE(read->documents, memory.documents);
        QCOMPARE(read->clients, memory.clients);
    }

    // What a parent must refuse: each line stands for a child's output.
    void unreadableViewFiguresFail_data()
    {
        QTest::addColumn<QByteArray>("output");
        // Text that the error must contain, so that a refusal also points at the figure, record or
        // view at fault.
        QTest::addColumn<QString>("named");
        // The figure is in quotes because a bare 76,9 would break the JSON itself and be reported
        // as an unreadable line, not as a bad drawnMs.
        QTest::newRow("a figure in the French form")
            << QByteArray("figures\tview\t{\"name\":\"Clients\",\"drawnMs\":\"76,9\",\"holdMs\":1,\"peakBytes\":100}\n")
            << QStringLiteral("drawnMs");
        QTest::newRow("a figure missing")
            << QByteArray("figures\tview\t{\"name\":\"Clients\",\"drawnMs\":76.9,\"peakBytes\":100}\n")
            << QStringLiteral("holdMs");
        // The line stops inside a key, so the object cannot be parsed and no single figure can be
        // blamed.
        QTest::newRow("a line cut short")
            << QByteArray("figures\tview\t{\"name\":\"Clients\",\"drawnMs\":76.9,\"hol\n") << QStringLiteral("illisible");
        QTest::newRow("no figures after the tag") << QByteArray("figures\tview\n") << QStringLiteral("illisible");
        QTest::newRow("a peak in parts of a byte")
            << QByteArray("figures\tview\t{\"name\":\"Clients\",\"drawnMs\":1,\"holdMs\":1,\"peakBytes\":100.5}\n")
            << QStringLiteral("peakBytes");
        // A whole number, but negative: it is refused, and the error has to name the view it
        // belongs to.
        QTest::newRow("a peak the child could not read")
            << QByteArray("figures\tview\t{\"name\":\"Clients\",\"drawnMs\":1,\"holdMs\":1,\"peakBytes\":-1}\n")
            << QStringLiteral("Clients");
        // An unknown kind after the figures tag is an error, unlike a line without the tag, which
        // is skipped.
        QTest::newRow("a record of another kind") << QByteArray("figures\tviews\t{}\n") << QStringLiteral("views");
        QTest::newRow("a store without its bytes") << QByteArray("figures\tstore\t{}\n") << QStringLiteral("bytes");
        // A time that is not a number is written as null: read back, it is refused.
        QTest::newRow("a time that is not a number")
            << printed([](FILE *out) {
                   PageFigures::printView(QStringLiteral("Clients"),
                                          PageFigures::Figures{std::numeric_limits<double>::quiet_NaN(), 1, 100}, out);
               })
            << QStringLiteral("drawnMs");
    }

    void unreadableViewFiguresFail()
    {
        QFETCH(QByteArray, output);
        QFETCH(QString, named);
        const QByteArray good = printed([](FILE *out) {
            PageFigures::printView(QStringLiteral("Tableau de bord"), PageFigures::Figures{10, 2, 1000}, out);
        });
        // A stray warning and a good record come first. The warning must not count as a fault, and
        // the good record must not make up for the bad one after it.
        const PageFigures::ChildOutput read = PageFigures::read("Qt: a warning\n" + good + output);
        QVERIFY(!read.ok());
        QVERIFY2(read.error.contains(named), qPrintable(read.error));
    }

    // A window child stopped on its way (killed, crashed, or ended by a
    // wrapper that then exits 0) showed fewer views than it planned: no
    // measurement, whatever the views it did show.
    void aChildStoppedOnItsWayIsNoMeasurement_data()
    {
        QTest::addColumn<int>("planned");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("absent");
        QTest::addColumn<QString>("named");
        // With -1 the test prints no planned line at all, so the output is empty: it reads without
        // error and still has to be reported as incomplete.
        QTest::newRow("stopped before it said what it would show") << -1 << 0 << 0 << QStringLiteral("première vue");
        QTest::newRow("stopped with nothing shown") << 13 << 0 << 0 << QStringLiteral("0 vues sur 13");
        QTest::newRow("stopped after two views") << 13 << 2 << 0 << QStringLiteral("2 vues sur 13");
        // Shown and absent views are added up: 11 + 1 gives 12 of 13. In the next row 12 + 1
        // reaches 13, so an absent view does not make a run incomplete.
        QTest::newRow("one view short") << 13 << 11 << 1 << QStringLiteral("12 vues sur 13");
        QTest::newRow("every view, one of them absent") << 13 << 12 << 1 << QString();
        QTest::newRow("every view") << 13 << 13 << 0 << QString();
    }

    void aChildStoppedOnItsWayIsNoMeasurement()
    {
        QFETCH(int, planned);
        QFETCH(int, shown);
        QFETCH(int, absent);
        QFETCH(QString, named);
        const QByteArray output = printed([&](FILE *out) {
            if (planned >= 0)
                PageFigures::printPlanned(planned, out);
            for (int i = 0; i < shown; ++i)
                PageFigures::printView(QStringLiteral("vue %1").arg(i), PageFigures::Figures{10, 2, 1000}, out);
            for (int i = 0; i < absent; ++i)
                PageFigures::printAbsent(QStringLiteral("absente %1").arg(i), out);
        });
        const PageFigures::ChildOutput read = PageFigures::read(output);
        // A shortened output is still well formed, so reading it succeeds. Only incomplete()
        // compares the views with the plan, and a parent has to ask both.
        QVERIFY2(read.ok(), qPrintable(read.error));
        const QString why = PageFigures::incomplete(read);
        // An empty text stands for a complete run, for which incomplete() must return an empty
        // string.
        if (named.isEmpty()) {
            QVERIFY2(why.isEmpty(), qPrintable(why));
        } else {
            QVERIFY2(why.contains(named), qPrintable(why));
        }
    }

    void unreadableStoreMemoryFails_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QString>("named");
        // The error tells how many store records were found, where exactly one is wanted.
        QTest::newRow("nothing printed") << QByteArray() << QStringLiteral("0 lignes");
        // Bare numbers without the tag are not a record, so this counts as 0 just like an empty
        // output.
        QTest::newRow("the former form") << QByteArray("52000768 84000000 86000128 1300000000 610000000\n")
                                         << QStringLiteral("0 lignes");
        // Several figures are missing from this record, and the error has to name loadPeak among
        // them.
        QTest::newRow("a figure missing")
            << QByteArray("figures\tstore\t{\"before\":1,\"after\":2,\"reopened\":3,\"peak\":4}\n")
            << QStringLiteral("loadPeak");
        QTest::newRow("what was read not said")
            << QByteArray("figures\tstore\t{\"before\":1,\"after\":2,\"reopened\":3,\"peak\":4,\"loadPeak\":5}\n")
            << QStringLiteral("fileBytes");
        // The record is complete and valid JSON; the negative figure alone makes it refused.
        QTest::newRow("a figure the child could not read")
            << QByteArray("figures\tstore\t{\"before\":1,\"after\":-1,\"reopened\":3,\"peak\":4,\"loadPeak\":5,"
                          "\"fileBytes\":6,\"documents\":7,\"clients\":8}\n")
            << QStringLiteral("after");
        // Both lines also lack fileBytes, yet the error has to speak of their number: which of two
        // records to believe cannot be decided.
        QTest::newRow("two records")
            << QByteArray("figures\tstore\t{\"before\":1,\"after\":2,\"reopened\":3,\"peak\":4,\"loadPeak\":5}\n"
                          "figures\tstore\t{\"before\":1,\"after\":2,\"reopened\":3,\"peak\":4,\"loadPeak\":5}\n")
            << QStringLiteral("2 lignes");
    }

    void unreadableStoreMemoryFails()
    {
        QFETCH(QByteArray, output);
        QFETCH(QString, named);
        QString error;
        // The reader returns an empty optional on failure and puts the reason in the string passed
        // by pointer.
        QVERIFY(!readStoreMemory(output, &error));
        QVERIFY2(error.contains(named), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestBenchFigures)
#include "tst_bench_figures.moc"
