// The text form of the dialogs' numbers: how a value is written into a
// field, and what a field makes of the engine's reading of a typed text.

#include "ui/NumberSyntax.h"

#include <QtTest>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace {

std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

constexpr double INF = std::numeric_limits<double>::infinity();

} // namespace

class NumberSyntaxTest : public QObject
{
    Q_OBJECT

private slots:
    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.1") << 0.1 << "0.1";
        QTest::newRow("2.0") << 2.0 << "2";
        QTest::newRow("1000.0") << 1000.0 << "1000";
        QTest::newRow("0") << 0.0 << "0";
        QTest::newRow("1/3") << 1.0 / 3.0 << "0.333333333333333";
        QTest::newRow("2/3 rounds") << 2.0 / 3.0 << "0.666666666666667";
        QTest::newRow("0.00025") << 0.00025 << "0.00025";
        QTest::newRow("small") << 1e-5 << "1e-05";
        QTest::newRow("15 digits") << 123456789012345.0 << "123456789012345";
        QTest::newRow("16 digits") << 1234567890123456.0 << "1.23456789012346e+15";
        QTest::newRow("negative") << -2.5 << "-2.5";
    }
    void numberText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FormatNumber(value), text);
    }

    void numberTextIsPrintfInTheCLocale()
    {
        const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
        std::setlocale(LC_NUMERIC, "C");
        double value = 1.0;
        char expected[64];
        for (int i = 0; i < 400; ++i) {
            // Values over many magnitudes, with long mantissas.
            value = value * -1.37 + (i % 7) * 1e-3;
            const double scaled = value * std::pow(10.0, (i % 41) - 20);
            std::snprintf(expected, sizeof expected, "%.*g", 15, scaled);
            QCOMPARE(FormatNumber(scaled), QString::fromLatin1(expected));
        }
        std::setlocale(LC_NUMERIC, saved.c_str());
    }

    void integerText_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "0";
        QTest::newRow("no group separators") << 2000000000 << "2000000000";
        QTest::newRow("negative") << -7 << "-7";
        QTest::newRow("smallest int") << std::numeric_limits<int>::min() << "-2147483648";
    }
    void integerText()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(FormatInteger(value), text);
    }

    // The notation and the value of every text are the engine's reading
    // (tested there with its full table). What the field adds: a text
    // beyond double's range is still a number of the field (its infinity or
    // zero is for the field's range to refuse), any character outside ASCII
    // is refused before the reading (however like a digit, sign or blank it
    // looks), and a refused text leaves the value alone.
    void parseNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("number") << " -.5e1\t" << true << -5.0;
        QTest::newRow("negative zero") << "-0" << true << -0.0;
        QTest::newRow("subnormal") << "1e-310" << true << 1e-310;
        QTest::newRow("overflow") << "1e999" << true << INF;
        QTest::newRow("negative overflow") << "-1e999" << true << -INF;
        QTest::newRow("underflow") << "-1e-400" << true << -0.0;
        QTest::newRow("not the notation") << "1e" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("arabic-indic digit") << QString(QChar(0x0661)) << false << 0.0;
        QTest::newRow("fullwidth digit") << QString(QChar(0xFF11)) << false << 0.0;
        QTest::newRow("superscript two") << QString(QChar(0x00B2)) << false << 0.0;
        QTest::newRow("minus sign character") << QString(QChar(0x2212)) + "1" << false << 0.0;
        QTest::newRow("no-break space") << "1" + QString(QChar(0x00A0)) << false << 0.0;
        QTest::newRow("null character") << QString("1") + QChar(0) << false << 0.0;
    }
    void parseNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const double untouched = -12345.0;
        double read = untouched;
        QCOMPARE(ParseNumber(text, read), ok);
        QCOMPARE(Bits(read), Bits(ok ? value : untouched));
    }

    // Unlike a number, a whole number an int cannot hold is refused.
    void parseInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("whole number") << " \t+42\t " << true << 42;
        QTest::newRow("smallest int") << "-2147483648" << true << std::numeric_limits<int>::min();
        QTest::newRow("above int") << "2147483648" << false << 0;
        QTest::newRow("not whole") << "1.0" << false << 0;
        QTest::newRow("arabic-indic digit") << QString(QChar(0x0663)) << false << 0;
        QTest::newRow("fullwidth digit") << QString(QChar(0xFF17)) << false << 0;
    }
    void parseInteger()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        const int untouched = -12345;
        int read = untouched;
        QCOMPARE(ParseInteger(text, read), ok);
        QCOMPARE(read, ok ? value : untouched);
    }
};

QTEST_APPLESS_MAIN(NumberSyntaxTest)
#include "NumberSyntaxTest.moc"
