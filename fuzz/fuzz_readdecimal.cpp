// libFuzzer target for the reading and writing of decimal texts.
//
// Every input, decoded as Latin-1 so that any byte (and "°") appears, is checked against an
// oracle that does not share code with the reader: the text is a number exactly when it matches
// NumberPattern and its value is finite, and then it reads to what strtold gives in the C locale
// on the trimmed text with the comma turned into a point. Every value read, and every value the
// program writes as a length or an angle, writes and reads back to the same text.

#include "decimaltext.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <optional>

namespace {

// Blanks, an optional sign, a mantissa with at least one digit or the comma, an optional
// exponent whose digits may be missing, blanks. Groups: 1 sign, 2 mantissa, 3 exponent sign,
// 4 exponent digits (3 and 4 are unset without an exponent).
const char *const NumberPattern =
    R"( *([+-]?)([0-9]+(?:,[0-9]*)?|,[0-9]*)(?:[Ee]([+-]?)([0-9]*))? *)";

[[noreturn]] void Fail(const char *what, const QString &text)
{
    std::fprintf(stderr, "decimal text fault: %s; text: \"%s\"\n", what, text.toUtf8().constData());
    std::abort();
}

locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

// \return what the text must read to: nothing when it is not a number or its value is not
// finite, otherwise strtold's value of it.
std::optional<long double> ExpectedValue(const QString &text)
{
    static const QRegularExpression number(QRegularExpression::anchoredPattern(NumberPattern));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;

    const QString sign = match.captured(1);
    const QString mantissa = match.captured(2);
    if (mantissa == u",")
        return sign == u"-" ? -0.0L : 0.0L;

    // strtold does not take an exponent without digits; it counts 0.
    QString decimal = sign + mantissa;
    if (!match.captured(4).isEmpty())
        decimal += u'e' + match.captured(3) + match.captured(4);
    decimal.replace(u',', u'.');

    const QByteArray bytes = decimal.toLatin1();
    char *end = nullptr;
    errno = 0;
    const long double value = strtold_l(bytes.constData(), &end, CLocale());
    if (end != bytes.constData() + bytes.size())
        Fail("strtold did not read the whole matched text", text);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

bool SameValue(long double a, long double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

void CheckWrittenTextReadsBack(const QString &written, const char *what)
{
    const std::optional<long double> read = velorim::ReadDecimal(written);
    if (!read)
        Fail(what, written);
    if (velorim::DecimalText(*read) != written)
        Fail(what, written);
}

void CheckValueRoundTrip(long double value, const QString &source)
{
    const QString written = velorim::DecimalText(value);
    const std::optional<long double> read = velorim::ReadDecimal(written);
    if (!read)
        Fail("a written value does not read back", source + QStringLiteral(" -> ") + written);
    if (velorim::DecimalText(*read) != written)
        Fail("a written value reads back to another text", source + QStringLiteral(" -> ") +
                                                               written + QStringLiteral(" -> ") +
                                                               velorim::DecimalText(*read));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    for (int tenths = 1; tenths <= 300; ++tenths)
        CheckWrittenTextReadsBack(velorim::LengthText(static_cast<float>(tenths)),
                                  "a length text does not read back to itself");
    for (int degrees = 1; degrees <= 89; ++degrees)
        CheckWrittenTextReadsBack(velorim::AngleText(static_cast<float>(degrees)),
                                  "an angle text does not read back to itself");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text =
        QString::fromLatin1(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    const std::optional<long double> expected = ExpectedValue(text);
    const std::optional<long double> read = velorim::ReadDecimal(text);
    if (expected.has_value() != read.has_value())
        Fail(read ? "a text that is not a number was read" : "a number was refused", text);
    if (read) {
        if (!SameValue(*read, *expected))
            Fail("a number was read to another value", text);
        CheckValueRoundTrip(*read, text);
    }

    // The same bytes as a finite extended value: a 64-bit significand and a binary exponent
    // that reaches below the smallest subnormal and above the largest value.
    if (size >= 10) {
        std::uint64_t significand;
        std::uint16_t exponent;
        std::memcpy(&significand, data, sizeof significand);
        std::memcpy(&exponent, data + sizeof significand, sizeof exponent);
        const long double value =
            std::ldexp(static_cast<long double>(significand), (exponent % 32900) - 16450 - 63);
        if (std::isfinite(value))
            CheckValueRoundTrip(data[0] & 1 ? -value : value, text);
    }
    return 0;
}
