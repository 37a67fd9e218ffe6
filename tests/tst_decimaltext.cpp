/*
 * Checks the conversion between long double values and text with a decimal comma, in both
 * directions. Writing is compared with literal strings, and reading with what the C library makes
 * of the same number written with a point. Two further tests send written lengths back through the
 * reader and repeat a few conversions under a locale whose decimal sign is a comma.
 */
#include "decimaltext.h"

#include <QTest>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

using velorim::DecimalText;
using velorim::LengthText;
using velorim::ReadDecimal;

namespace {

// The C library's reading of a number written with a point, in the C locale.
long double strtoldC(const char *text)
{
#ifdef _WIN32
    // The test runs in the C locale, which the Windows runtime reads with.
    return std::strtold(text, nullptr);
#else
    // Built on the first call and kept for the whole run. Passing it explicitly makes the point
    // the decimal sign whatever setlocale has set for the process.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtold_l(text, nullptr, c);
#endif
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row.
class TstDecimalText : public QObject
{
    Q_OBJECT

private slots:
    void everyLengthIsItsCentimetres()
    {
        for (int tenths = 1; tenths <= 300; ++tenths) {
            // Built from whole numbers, so no rounding can slip into the expected text: 125 gives
            // "12,5", 5 gives "0,5", and 120 gives "12" with no comma.
            const QString expected =
                tenths % 10 == 0 ? QString::number(tenths / 10)
                                 : QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10);
            QCOMPARE(LengthText(static_cast<float>(tenths)), expected);
        }
    }

    void writing_data()
    {
        QTest::addColumn<long double>("value");
        QTest::addColumn<QString>("text");
        QTest::addRow("zero") << 0.0L << "0";
        // Writing drops the sign of zero, whereas reading "-0" keeps it.
        QTest::addRow("negative-zero") << -0.0L << "0";
        QTest::addRow("whole") << 35.0L << "35";
        QTest::addRow("negative") << -12.5L << "-12,5";
        QTest::addRow("tenth-in-extended") << 1.0L / 10 << "0,1";
        QTest::addRow("no-thousands-separator") << 1234567.125L << "1234567,125";
        // Fixed notation holds from 1E-4 up to just below 1E15; the rows on either side of each
        // limit pin the switch to an exponent.
        QTest::addRow("smallest-fixed") << 1e-4L << "0,0001";
        QTest::addRow("below-fixed") << 1e-5L << "1E-5";
        QTest::addRow("scientific-with-decimals") << 1.5e-5L << "1,5E-5";
        QTest::addRow("largest-fixed") << 999999999999999.0L << "999999999999999";
        QTest::addRow("ten-to-the-15") << 1e15L << "1E15";
        // At most 15 significant digits are written: 123456789012345|678 rounds up to ...346.
        QTest::addRow("large-cut") << 123456789012345678.0L << "1,23456789012346E17";
        QTest::addRow("third-cut-down") << 1.0L / 3 << "0,333333333333333";
        QTest::addRow("two-thirds-cut-up") << 2.0L / 3 << "0,666666666666667";
        // The sixteenth digit is an exact half: 123456789012344|5 goes up to ...345, where
        // rounding half to even would stay at ...344.
        QTest::addRow("half-away-not-even") << 1234567890123445.0L << "1,23456789012345E15";
        // Rounding can carry through all the digits and raise the power of ten, so the notation
        // has to follow the rounded value: this gives "1", not a number with E-1.
        QTest::addRow("carry-to-next-power") << 0.99999999999999999L << "1";
        QTest::addRow("carry-in-fixed") << 9.9999999999999999L << "10";
        QTest::addRow("largest-tenths") << 99999999999999.9L << "99999999999999,9";
        QTest::addRow("negative-tenths") << -0.3L << "-0,3";
        // The nearest neighbours of a value differ from it far beyond the fifteenth digit, so they
        // are written like the value itself.
        QTest::addRow("just-above-a-tenth") << std::nextafter(1.0L / 10, 1.0L) << "0,1";
        QTest::addRow("just-below-a-tenth") << std::nextafter(1.0L / 10, 0.0L) << "0,1";
        QTest::addRow("just-below-a-thousand") << std::nextafter(1000.0L, 0.0L) << "1000";
        QTest::addRow("power-of-two") << std::ldexp(1.0L, -50) << "8,88178419700125E-16";
    }

    void writing()
    {
        QFETCH(long double, value);
        QFETCH(QString, text);
        QCOMPARE(DecimalText(value), text);
    }

    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // The same number as the C library reads it; empty when the text is refused.
        QTest::addColumn<QByteArray>("withPoint");

        QTest::addRow("decimal") << "12,5" << true << QByteArray("12.5");
        QTest::addRow("whole") << "35" << true << QByteArray("35");
        QTest::addRow("blanks-around") << "  12,5   " << true << QByteArray("12.5");
        QTest::addRow("plus") << "+7" << true << QByteArray("7");
        QTest::addRow("minus") << "-0,5" << true << QByteArray("-0.5");
        // A comma alone counts as a number, zero, which is also why ",E3" is accepted while "E5"
        // is refused.
        QTest::addRow("lone-comma") << "," << true << QByteArray("0");
        QTest::addRow("leading-comma") << ",3" << true << QByteArray("0.3");
        QTest::addRow("trailing-comma") << "5," << true << QByteArray("5");
        QTest::addRow("exponent") << "1,5E2" << true << QByteArray("150");
        QTest::addRow("small-e-negative") << "1e-5" << true << QByteArray("1e-5");
        // An exponent mark with no digits after it is ignored, with or without a sign.
        QTest::addRow("exponent-without-digits") << "3E" << true << QByteArray("3");
        QTest::addRow("exponent-sign-only") << "3e+" << true << QByteArray("3");
        QTest::addRow("comma-then-exponent") << ",E3" << true << QByteArray("0");
        QTest::addRow("tenth-nearest") << "0,1" << true << QByteArray("0.1");
        QTest::addRow("many-digits") << "3,14159265358979323846264338327950288" << true
                                     << QByteArray("3.14159265358979323846264338327950288");
        QTest::addRow("near-largest") << "1E4932" << true << QByteArray("1E4932");
        // Too small a number reads as zero, but too large a one, such as 1E5000, is refused.
        QTest::addRow("underflow-reads-zero") << "1E-6000" << true << QByteArray("0");
        // This is 2^64 - 1, the largest number of 64 bits. The next row, 2^64 + 1, needs 65 bits,
        // so a 64-bit significand has to round it.
        QTest::addRow("largest-exact-digits")
            << "18446744073709551615" << true << QByteArray("18446744073709551615");
        QTest::addRow("beyond-exact-digits")
            << "18446744073709551617" << true << QByteArray("18446744073709551617");
        // 10^27 fits a 64-bit significand exactly, since 5^27 is below 2^64; 10^28 does not, so
        // dividing by it would start from a rounded power.
        QTest::addRow("27-decimals") << "0,123456789012345678901234567" << true
                                     << QByteArray("0.123456789012345678901234567");
        QTest::addRow("28-decimals") << "0,0000000000000000000000000001" << true
                                     << QByteArray("0.0000000000000000000000000001");
        QTest::addRow("negative-zero") << "-0" << true << QByteArray("-0");
        QTest::addRow("trailing-zeros") << "53,10" << true << QByteArray("53.1");

        const QStringList refused = {"",
                                     " ",
                                     "12.5",
                                     "1 000",
                                     "1.000,5",
                                     "abc",
                                     "1,2,3",
                                     "E5",
                                     "+",
                                     "-",
                                     "-E1",
                                     "1e5e5",
                                     "12,5 cm",
                                     "\t12",
                                     "12\n",
                                     "1 2",
                                     "++1",
                                     "0x10",
                                     "inf",
                                     "nan",
                                     "1E5000",
                                     "-1E5000",
                                     "1,5°",
                                     QStringLiteral("\u0661\u0662"),
                                     QStringLiteral("\uFF11"),
                                     QStringLiteral("1\u00A0000")};
        // Percent-encoding keeps tabs, line ends and non-ASCII digits readable in the row name:
        // "\t12" becomes "refused-%0912".
        for (const QString &text : refused)
            QTest::addRow("refused-%s", qPrintable(text.toUtf8().toPercentEncoding()))
                << text << false << QByteArray();
    }

    void reading()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QByteArray, withPoint);

        const std::optional<long double> value = ReadDecimal(text);
        QCOMPARE(value.has_value(), accepted);
        if (accepted) {
            const long double expected = strtoldC(withPoint.constData());
            // Equality is exact, with no tolerance: the reader must land on the same long double
            // as the C library.
            QVERIFY2(*value == expected, qPrintable(DecimalText(*value)));
            // -0 == 0 holds, so the sign of zero needs its own check.
            QCOMPARE(std::signbit(*value), std::signbit(expected));
        }
    }

    void writtenValuesReadBack()
    {
        for (int tenths = 1; tenths <= 300; ++tenths) {
            const QString text = LengthText(static_cast<float>(tenths));
            // The division gives the long double nearest to the decimal value, so the text must
            // read back to exactly that one.
            QCOMPARE(ReadDecimal(text), std::optional<long double>(tenths / 10.0L));
        }
    }

    void independentOfTheUserLocale()
    {
        // Locale names vary between systems; setlocale returns null for an unknown one and changes
        // nothing, so the first that succeeds is used.
        const char *commaLocales[] = {"fr_FR.UTF-8", "de_DE.UTF-8", "fr_FR", "de_DE",
                                      "French_France.1252"};
        const char *found = nullptr;
        for (const char *name : commaLocales) {
            if (std::setlocale(LC_ALL, name)) {
                found = name;
                break;
            }
        }
        if (!found)
            QSKIP("no locale with a decimal comma is installed");
        // All conversions run before the locale is restored and all comparisons after it: a
        // failing QCOMPARE returns at once and would leave the comma locale to whatever runs next.
        const QString written = DecimalText(12.5L);
        const std::optional<long double> read = ReadDecimal(u"0,1");
        const std::optional<long double> withExponent = ReadDecimal(u"1,5E-1");
        const std::optional<long double> point = ReadDecimal(u"0.1");
        std::setlocale(LC_ALL, "C");
        QCOMPARE(written, QStringLiteral("12,5"));
        QCOMPARE(read, std::optional<long double>(1.0L / 10));
        QCOMPARE(withExponent, std::optional<long double>(strtoldC("1.5E-1")));
        QVERIFY(!point);
    }
};

// Runs without a GUI, so no display is needed.
QTEST_GUILESS_MAIN(TstDecimalText)
#include "tst_decimaltext.moc"
