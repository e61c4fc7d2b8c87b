// --help and --version of the window program, answered before any window
// or display is needed.

#include "app/InformationOptions.h"

#include <WhorlanVersion.h>

#include <QtTest>

#include <sstream>

// Passes rows of command line arguments to RunInformationOption and checks both its result and
// what it writes to a string stream. An empty result means that the program goes on to start, and
// then nothing may have been written. Otherwise the status and the first line are compared, and
// the text has to end with a newline.
class InformationOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void answersOnlyItsOptions_data();
    void answersOnlyItsOptions();
};

void InformationOptionsTest::answersOnlyItsOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status"); // -1: the program starts
    QTest::addColumn<QString>("firstLine");
    const QString version = QStringLiteral("whorlan ") + QString::fromLatin1(WHORLAN_VERSION);
    QTest::newRow("none") << QStringList{} << -1 << "";
    QTest::newRow("file") << QStringList{"pattern.wrl"} << -1 << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << version;
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: whorlan [OPTION] [FILE]";
    QTest::newRow("after a Qt option") << QStringList{"-style", "fusion", "--version"} << 0 << version;
    QTest::newRow("first one wins") << QStringList{"--help", "--version"} << 0 << "Usage: whorlan [OPTION] [FILE]";
    // Near misses: a path that ends in the option's name is a file to open, and a shortened option
    // is not completed.
    QTest::newRow("file of another name") << QStringList{"./--version"} << -1 << "";
    QTest::newRow("prefix only") << QStringList{"--vers"} << -1 << "";
}

void InformationOptionsTest::answersOnlyItsOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, firstLine);

    std::vector<std::string> args;
    for (const QString& argument : arguments)
        args.push_back(argument.toStdString());
    std::ostringstream out;
    const std::optional<int> result = RunInformationOption(args, out);
    // The table can't hold an absent value, so -1 stands for it and is never compared as a status.
    if (status < 0) {
        QVERIFY(!result.has_value());
        QVERIFY(out.str().empty());
        return;
    }
    QVERIFY(result.has_value());
    QCOMPARE(*result, status);
    const QString text = QString::fromStdString(out.str());
    QVERIFY(text.endsWith('\n'));
    // Only the first line is fixed, so the rest of the help text can change freely.
    QCOMPARE(text.section('\n', 0, 0), firstLine);
}

QTEST_GUILESS_MAIN(InformationOptionsTest)
#include "InformationOptionsTest.moc"
