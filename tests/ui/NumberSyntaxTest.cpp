// The text form of the dialogs' numbers: how a value is written into a
// field, and which typed texts are numbers or integers, to the bit.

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

    // Every accepted text gives the correctly rounded double, signed zeros
    // and infinities included; a refused text leaves the value alone.
    void parseNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        const QString zeros400(400, QLatin1Char('0'));
        const QString manyDigits = QStringLiteral("1") + zeros400;

        QTest::newRow("integer") << "7" << true << 7.0;
        QTest::newRow("plus sign") << "+1.5" << true << 1.5;
        QTest::newRow("minus sign") << "-2" << true << -2.0;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "5." << true << 5.0;
        QTest::newRow("signed leading point") << "-.5" << true << -0.5;
        QTest::newRow("plus, point, exponent") << "+.5e1" << true << 5.0;
        QTest::newRow("exponent") << "1E+3" << true << 1000.0;
        QTest::newRow("negative exponent zero") << "1E-0" << true << 1.0;
        QTest::newRow("blanks and tabs") << " \t7e-1 \t" << true << 0.7;
        QTest::newRow("leading zeros") << "00001.5" << true << 1.5;
        QTest::newRow("zero") << "0" << true << 0.0;
        QTest::newRow("negative zero") << "-0" << true << -0.0;
        QTest::newRow("negative zero point") << "-0.000" << true << -0.0;
        QTest::newRow("tenth") << "0.1" << true << 0.1;
        QTest::newRow("sum of tenths") << "0.30000000000000004" << true << 0.30000000000000004;
        QTest::newRow("golden fraction") << "0.381966011250105" << true << 0.381966011250105;
        QTest::newRow("thirty digits") << "123456789012345678901234567890" << true << 123456789012345678901234567890.0;
        QTest::newRow("halfway, ties to even") << "9007199254740993" << true << 9007199254740992.0;
        QTest::newRow("just above halfway") << "9007199254740993.0000000000000000000001" << true << 9007199254740994.0;
        QTest::newRow("400 digits, exponent back") << manyDigits + "e-100" << true << 1e300;
        QTest::newRow("near the smallest normal") << "2.2250738585072011e-308" << true << 2.2250738585072011e-308;
        QTest::newRow("subnormal") << "1e-310" << true << 1e-310;
        QTest::newRow("smallest subnormal") << "4.9406564584124654e-324" << true << 4.9406564584124654e-324;
        QTest::newRow("rounds up to the smallest subnormal")
            << "2.4703282292062328e-324" << true << 4.9406564584124654e-324;
        QTest::newRow("rounds down to zero") << "2.4703282292062327e-324" << true << 0.0;
        QTest::newRow("underflow") << "1e-400" << true << 0.0;
        QTest::newRow("negative underflow") << "-1e-400" << true << -0.0;
        QTest::newRow("underflow without exponent") << "0." + zeros400 + "1" << true << 0.0;
        QTest::newRow("underflow with a positive exponent") << "0." + zeros400 + "1e5" << true << 0.0;
        QTest::newRow("huge negative exponent") << "1e-99999999999999999999" << true << 0.0;
        QTest::newRow("zero, huge exponent") << "0e99999999999999999999" << true << 0.0;
        QTest::newRow("largest double") << "1.7976931348623158e308" << true << 1.7976931348623157e308;
        QTest::newRow("rounds up to infinity") << "1.7976931348623159e308" << true << INF;
        QTest::newRow("overflow") << "1e999" << true << INF;
        QTest::newRow("negative overflow") << "-1e999" << true << -INF;
        QTest::newRow("overflow without exponent") << manyDigits << true << INF;
        QTest::newRow("overflow with a negative exponent") << manyDigits + "e-50" << true << INF;
        QTest::newRow("huge exponent") << "1e99999999999999999999" << true << INF;

        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blanks only") << "   " << false << 0.0;
        QTest::newRow("point only") << "." << false << 0.0;
        QTest::newRow("signed point") << "-." << false << 0.0;
        QTest::newRow("sign only") << "-" << false << 0.0;
        QTest::newRow("exponent only") << "e3" << false << 0.0;
        QTest::newRow("point and exponent") << ".e3" << false << 0.0;
        QTest::newRow("exponent without digits") << "1e" << false << 0.0;
        QTest::newRow("exponent sign without digits") << "1e+" << false << 0.0;
        QTest::newRow("two exponent signs") << "1.5e+-3" << false << 0.0;
        QTest::newRow("fractional exponent") << "1e5.5" << false << 0.0;
        QTest::newRow("blank before the exponent") << "1 e5" << false << 0.0;
        QTest::newRow("two numbers") << "1 2" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("two signs") << "--1" << false << 0.0;
        QTest::newRow("plus minus") << "+-1" << false << 0.0;
        QTest::newRow("blank after the sign") << "- 1" << false << 0.0;
        QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
        QTest::newRow("hexadecimal float") << "0x1p3" << false << 0.0;
        QTest::newRow("infinity word") << "inf" << false << 0.0;
        QTest::newRow("signed infinity word") << "-infinity" << false << 0.0;
        QTest::newRow("nan word") << "nan" << false << 0.0;
        QTest::newRow("decimal comma") << "1,5" << false << 0.0;
        QTest::newRow("digit group") << "1_000" << false << 0.0;
        QTest::newRow("newline before") << "\n1" << false << 0.0;
        QTest::newRow("newline after") << "1\n" << false << 0.0;
        QTest::newRow("arabic-indic digit") << QString(QChar(0x0661)) << false << 0.0;
        QTest::newRow("fullwidth digit") << QString(QChar(0xFF11)) << false << 0.0;
        QTest::newRow("minus sign character") << QString(QChar(0x2212)) + "1" << false << 0.0;
        QTest::newRow("trailing letter") << "0.5x" << false << 0.0;
        QTest::newRow("float suffix") << "1.5f" << false << 0.0;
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

    void parseInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("negative zero") << "-0" << true << 0;
        QTest::newRow("plus sign") << "+7" << true << 7;
        QTest::newRow("minus sign") << "-7" << true << -7;
        QTest::newRow("blanks and tabs") << " \t42\t " << true << 42;
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("many leading zeros") << "00000000000000000000042" << true << 42;
        QTest::newRow("largest int") << "2147483647" << true << 2147483647;
        QTest::newRow("smallest int") << "-2147483648" << true << std::numeric_limits<int>::min();
        QTest::newRow("above int") << "2147483648" << false << 0;
        QTest::newRow("below int") << "-2147483649" << false << 0;
        QTest::newRow("far above int") << "99999999999999999999999" << false << 0;
        QTest::newRow("decimal point") << "1.0" << false << 0;
        QTest::newRow("trailing point") << "1." << false << 0;
        QTest::newRow("exponent") << "1e3" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("two signs") << "+-7" << false << 0;
        QTest::newRow("two numbers") << "4 2" << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("hexadecimal") << "0x1" << false << 0;
        QTest::newRow("newline after") << "1\n" << false << 0;
        QTest::newRow("arabic-indic digit") << QString(QChar(0x0663)) << false << 0;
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
