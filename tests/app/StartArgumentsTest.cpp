// Qt's headers first: moc reads this file on an include path that reaches
// the C++ library's own headers, and parses <compare> only after Qt's.
#include <QProcess>
#include <QTest>

#include "app/StartArguments.h"
#include "growth/GrowthRules.h"

// What `whorlan` makes of its command line: the document, --measure and
// --grow, and the words it refuses a --grow with, which must be the command
// line companion's for the same options.
class StartArgumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void namesFilesAndWindows_data();
    void namesFilesAndWindows();
    void readsGrowOptionsAsTheCommandLine();
    void refusesAsTheCommandLine_data();
    void refusesAsTheCommandLine();
    void leftOutOptionsKeepTheWindowsDefaults();
};

void StartArgumentsTest::namesFilesAndWindows_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("measure");
    QTest::addColumn<bool>("grow");

    QTest::newRow("nothing") << QStringList{} << ""
                             << "" << false;
    QTest::newRow("a document, further names ignored") << QStringList{"a.whl", "b.whl"} << "a.whl"
                                                       << "" << false;
    QTest::newRow("measure a file") << QStringList{"--measure", "seeds.csv"} << ""
                                    << "seeds.csv" << false;
    QTest::newRow("measure with an equals sign") << QStringList{"--measure=head.jpg"} << ""
                                                 << "head.jpg" << false;
    // The desktop entry's "--measure %f" started from the menu.
    QTest::newRow("measure nothing") << QStringList{"--measure"} << ""
                                     << "" << false;
    QTest::newRow("a file named like an option") << QStringList{"./--measure"} << "./--measure"
                                                 << "" << false;
    QTest::newRow("grow") << QStringList{"--grow", "disks"} << ""
                          << "" << true;
}

void StartArgumentsTest::namesFilesAndWindows()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, document);
    QFETCH(QString, measure);
    QFETCH(bool, grow);
    arguments.prepend(QStringLiteral("whorlan"));
    const StartArguments start = ReadStartArguments(arguments);
    QCOMPARE(start.documentFile, document);
    QCOMPARE(start.measureFile, measure);
    QCOMPARE(start.grow.has_value(), grow);
    QVERIFY2(start.problem.isEmpty(), qPrintable(start.problem));
}

void StartArgumentsTest::readsGrowOptionsAsTheCommandLine()
{
    StartArguments start = ReadStartArguments(
        {"whorlan", "--grow", "inhibition", "--count", "60", "--g=1:0.125", "--exponent", "2.5", "--start", "2:0.4"});
    QVERIFY2(start.grow, qPrintable(start.problem));
    QCOMPARE(start.grow->model, GrowModel::Inhibition);
    const InhibitionSettings& i = start.grow->inhibition;
    QCOMPARE(i.count, 60);
    QCOMPARE(i.gFirst, 1.0);
    QCOMPARE(i.gLast, 0.125);
    QCOMPARE(i.exponent, 2.5);
    QCOMPARE(i.startCount, 2);
    QCOMPARE(i.startDivergence, 0.4);

    start = ReadStartArguments({"whorlan", "--grow", "disks", "--count", "50", "--radius", "0.4:0.02", "--slope", "0.1",
                                "--noise", "0.25", "--seed", "18446744073709551615", "-o", "ignored.png"});
    QVERIFY2(start.grow, qPrintable(start.problem));
    QCOMPARE(start.grow->model, GrowModel::Disks);
    const DiskSettings& d = start.grow->disks;
    QCOMPARE(d.count, 50);
    QCOMPARE(d.startRadius, 0.4);
    QCOMPARE(d.endRadius, 0.02);
    QCOMPARE(d.slope, 0.1);
    QCOMPARE(d.noise, 0.25);
    QCOMPARE(d.seed, std::uint64_t(18446744073709551615ULL));

    start = ReadStartArguments({"whorlan", "--G", "1", "--grow"});
    QVERIFY(!start.grow);
    QCOMPARE(start.documentFile, QStringLiteral("--G"));

    start = ReadStartArguments({"whorlan", "--grow", "bifurcation", "--G-range", "0.1:0.5", "--increments", "5",
                                "--count", "40", "--starts", "0.5,0.3", "--jobs", "2"});
    QVERIFY2(start.grow, qPrintable(start.problem));
    const BifurcationSettings& b = start.grow->bifurcation;
    QCOMPARE(b.gLow, 0.1);
    QCOMPARE(b.gHigh, 0.5);
    QCOMPARE(b.increments, 5);
    QCOMPARE(b.count, 40);
    QCOMPARE(b.starts, (std::vector<double>{0.5, 0.3}));
}

void StartArgumentsTest::refusesAsTheCommandLine_data()
{
    // The command each case is compared with: whorlan-cli with the same
    // model and options, and the options the command line insists on first
    // (a later option of the same name wins there).
    QTest::addColumn<QStringList>("grow");
    QTest::addColumn<QStringList>("cli");

    const QStringList inhibition{"grow", "inhibition", "--count", "10", "--g", "1"};
    const QStringList disks{"grow", "disks", "--count", "10"};
    const QStringList bifurcation{"bifurcation", "--g-range", "0.1:1", "--count", "10", "-o", "x.csv"};
    // Options of text may be given once: the case's value replaces the
    // base's.
    const auto with = [](QStringList base, const QStringList& option) {
        const qsizetype at = base.indexOf(option.front());
        if (at < 0)
            return base + option;
        base[at + 1] = option.back();
        return base;
    };
    QTest::newRow("count not a number") << QStringList{"inhibition", "--count", "abc"}
                                        << with(inhibition, {"--count", "abc"});
    QTest::newRow("count too large") << QStringList{"disks", "--count", "1000000"}
                                     << with(disks, {"--count", "1000000"});
    QTest::newRow("exponent out of range")
        << QStringList{"inhibition", "--exponent", "99"} << with(inhibition, {"--exponent", "99"});
    QTest::newRow("no double holds it") << QStringList{"disks", "--slope", "1e999"}
                                        << with(disks, {"--slope", "1e999"});
    QTest::newRow("G not a number") << QStringList{"inhibition", "--g", "1:x"} << with(inhibition, {"--g", "1:x"});
    QTest::newRow("G zero") << QStringList{"inhibition", "--g", "0"} << with(inhibition, {"--g", "0"});
    QTest::newRow("start without a colon")
        << QStringList{"inhibition", "--start", "3"} << with(inhibition, {"--start", "3"});
    QTest::newRow("radius ends reversed")
        << QStringList{"disks", "--radius", "0.01:0.5"} << with(disks, {"--radius", "0.01:0.5"});
    QTest::newRow("negative seed") << QStringList{"disks", "--seed", "-1"} << with(disks, {"--seed", "-1"});
    QTest::newRow("G range reversed") << QStringList{"bifurcation", "--g-range", "0.5:0.1"}
                                      << with(bifurcation, {"--g-range", "0.5:0.1"});
    QTest::newRow("a start out of range")
        << QStringList{"bifurcation", "--count", "10", "--starts", "0.5,7"} << with(bifurcation, {"--starts", "0.5,7"});
}

void StartArgumentsTest::refusesAsTheCommandLine()
{
    QFETCH(QStringList, grow);
    QFETCH(QStringList, cli);
    const StartArguments start = ReadStartArguments(QStringList{"whorlan", "--grow"} + grow);
    QVERIFY(!start.grow);

    QProcess process;
    process.start(QStringLiteral(WHORLAN_CLI), cli);
    QVERIFY(process.waitForFinished(60000));
    QVERIFY(process.exitCode() != 0);
    const QString said = QString::fromUtf8(process.readAllStandardError()).trimmed();
    QCOMPARE(start.problem, said.section(QStringLiteral("whorlan-cli: "), 1));
}

void StartArgumentsTest::leftOutOptionsKeepTheWindowsDefaults()
{
    for (const GrowModel model : {GrowModel::Inhibition, GrowModel::Disks, GrowModel::Bifurcation}) {
        const char* name = model == GrowModel::Inhibition ? "inhibition"
                           : model == GrowModel::Disks    ? "disks"
                                                          : "bifurcation";
        const StartArguments start = ReadStartArguments({"whorlan", "--grow", name});
        QVERIFY2(start.grow, qPrintable(start.problem));
        const GrowRequest defaults = DefaultGrowRequest(model);
        QCOMPARE(start.grow->inhibition.count, defaults.inhibition.count);
        QCOMPARE(start.grow->inhibition.gLast, defaults.inhibition.gLast);
        QCOMPARE(start.grow->disks.count, defaults.disks.count);
        QCOMPARE(start.grow->bifurcation.starts, defaults.bifurcation.starts);
    }
    // The defaults are runs the models accept.
    const GrowRequest defaults = DefaultGrowRequest(GrowModel::Inhibition);
    QVERIFY(InhibitionProblem(defaults.inhibition).empty());
    QVERIFY(DiskProblem(defaults.disks).empty());

    for (const QStringList& wrong : {QStringList{}, QStringList{"tree"}, QStringList{"inhibition", "--bogus", "1"},
                                     QStringList{"inhibition", "--count"}}) {
        const StartArguments start = ReadStartArguments(QStringList{"whorlan", "--grow"} + wrong);
        QVERIFY(!start.grow);
        QVERIFY(!start.problem.isEmpty());
        QVERIFY(!start.problem.contains(u'\n'));
    }
}

QTEST_GUILESS_MAIN(StartArgumentsTest)
#include "StartArgumentsTest.moc"
