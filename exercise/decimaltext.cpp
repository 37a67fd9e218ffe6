#include "decimaltext.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>
#include <utility>

namespace velorim {

namespace {

constexpr int SignificantDigits = 15;

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads \a number, written with a point as decimal separator, whatever the user's settings.
// \return its value, and whether the whole text was read.
std::pair<long double, bool> readWithPoint(std::string number)
{
#ifdef _WIN32
    // The Windows runtime's strtold reads the point of the current C locale and has no variant
    // that takes a locale: the number is given that point.
    if (const std::size_t point = number.find('.'); point != std::string::npos)
        number.replace(point, 1, localeconv()->decimal_point);
    char *end = nullptr;
    const long double value = std::strtold(number.c_str(), &end);
#else
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    char *end = nullptr;
    const long double value = strtold_l(number.c_str(), &end, cLocale);
#endif
    return {value, end == number.c_str() + number.size()};
}

// Writes k / 10 exactly: "12,5" for 125, "7" for 70, "0,3" for 3.
QString tenthsText(long long k)
{
    QString text;
    if (k < 0)
        text += u'-';
    const unsigned long long magnitude =
        k < 0 ? 0ULL - static_cast<unsigned long long>(k) : static_cast<unsigned long long>(k);
    text += QString::number(magnitude / 10);
    if (magnitude % 10 != 0)
        text += u',' + QChar(u'0' + static_cast<char16_t>(magnitude % 10));
    return text;
}

// \return k when \a value is the extended value nearest to k / 10 for a whole k of at most
// 15 digits. Such a value lies within a unit of its 19th digit of k / 10, which has at most 15
// significant digits, so cutting it to 15 digits gives k / 10 exactly.
std::optional<long long> asTenths(long double value)
{
    const long double scaled = value * 10;
    if (!(std::fabs(scaled) < 1e15L) || scaled != std::truncl(scaled))
        return std::nullopt;
    const auto k = static_cast<long long>(scaled);
    if (static_cast<long double>(k) / 10 != value)
        return std::nullopt;
    return k;
}

// Powers of ten that are exact in extended precision: 5^27 < 2^64.
constexpr int ExactPowersOfTen = 28;

const std::array<long double, ExactPowersOfTen> &powersOfTen()
{
    static const std::array<long double, ExactPowersOfTen> powers = [] {
        std::array<long double, ExactPowersOfTen> p{};
        p[0] = 1;
        for (int i = 1; i < ExactPowersOfTen; ++i)
            p[i] = p[i - 1] * 10;
        return p;
    }();
    return powers;
}

// \return the value of the digits \a integer followed by \a fraction, divided by 10 to the
// number of fraction digits, when both the digits and the power are exact in extended precision:
// one correctly rounded division then gives the nearest extended value.
std::optional<long double> exactQuotient(const std::string &integer, const std::string &fraction)
{
    if (fraction.size() >= ExactPowersOfTen)
        return std::nullopt;
    unsigned long long digits = 0;
    for (const std::string *part : {&integer, &fraction}) {
        for (char c : *part) {
            const unsigned d = static_cast<unsigned>(c - '0');
            if (digits > (std::numeric_limits<unsigned long long>::max() - d) / 10)
                return std::nullopt;
            digits = digits * 10 + d;
        }
    }
    return static_cast<long double>(digits) / powersOfTen()[fraction.size()];
}

// Texts written once for each whole value from 1 to N - 1.
template <std::size_t N> std::array<QString, N> textTable(long double divisor)
{
    std::array<QString, N> table;
    for (std::size_t v = 1; v < N; ++v)
        table[v] = DecimalText(static_cast<long double>(v) / divisor);
    return table;
}

std::optional<std::size_t> wholeBelow(float value, std::size_t limit)
{
    if (value >= 1 && value < static_cast<float>(limit) && value == std::trunc(value))
        return static_cast<std::size_t>(value);
    return std::nullopt;
}

} // namespace

QString DecimalText(long double value)
{
    // The numbers the exercises write (lengths, angles, answers) are tenths.
    if (const std::optional<long long> k = asTenths(value); k && *k != 0)
        return tenthsText(*k);

    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");

    // The exact decimal expansion, far beyond the digits kept; the radix character that the
    // C library writes depends on the locale and is skipped.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%.100Le", std::fabs(value));
    std::string digits;
    const char *p = buffer;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits += *p;
    }
    int exponent = *p == 'e' ? std::atoi(p + 1) : 0;

    // Cut to 15 digits; the 16th rounds the 15th half away from zero.
    const bool roundUp = digits.size() > SignificantDigits && digits[SignificantDigits] >= '5';
    digits.resize(SignificantDigits);
    if (roundUp) {
        int i = SignificantDigits - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    QString text;
    if (value < 0)
        text += u'-';
    const int count = static_cast<int>(digits.size());
    if (exponent >= -4 && exponent < SignificantDigits) {
        if (exponent < 0) {
            text +=
                QStringLiteral("0,") + QString(-exponent - 1, u'0') + QString::fromLatin1(digits);
        } else {
            const int integerDigits = exponent + 1;
            if (count <= integerDigits) {
                text += QString::fromLatin1(digits) + QString(integerDigits - count, u'0');
            } else {
                text += QString::fromLatin1(digits.substr(0, integerDigits)) + u',' +
                        QString::fromLatin1(digits.substr(integerDigits));
            }
        }
    } else {
        text += QChar::fromLatin1(digits[0]);
        if (count > 1)
            text += u',' + QString::fromLatin1(digits.substr(1));
        text += u'E' + QString::number(exponent);
    }
    return text;
}

std::optional<long double> ReadDecimal(QStringView text)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < size && text[i] == u' ')
            ++i;
    };
    auto digitsFrom = [&](std::string &out) {
        while (i < size && isAsciiDigit(text[i]))
            out += static_cast<char>(text[i++].unicode());
    };

    std::string number;
    skipBlanks();
    if (i < size && (text[i] == u'+' || text[i] == u'-'))
        number += static_cast<char>(text[i++].unicode());
    std::string integer, fraction, exponent;
    digitsFrom(integer);
    bool comma = false;
    if (i < size && text[i] == u',') {
        comma = true;
        ++i;
        digitsFrom(fraction);
    }
    if (integer.empty() && fraction.empty() && !comma)
        return std::nullopt;
    char exponentSign = '+';
    if (i < size && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        if (i < size && (text[i] == u'+' || text[i] == u'-'))
            exponentSign = static_cast<char>(text[i++].unicode());
        digitsFrom(exponent);
    }
    skipBlanks();
    if (i != size)
        return std::nullopt;

    if (exponent.empty()) {
        if (const std::optional<long double> value = exactQuotient(integer, fraction))
            return number == "-" ? -*value : *value;
    }

    number += (integer.empty() ? "0" : integer) + '.' + (fraction.empty() ? "0" : fraction) + 'e' +
              exponentSign + (exponent.empty() ? "0" : exponent);
    errno = 0;
    const auto [value, whole] = readWithPoint(std::move(number));
    if (!whole)
        return std::nullopt;
    if (errno == ERANGE && std::isinf(value))
        return std::nullopt;
    return value;
}

QString LengthText(float tenths)
{
    static const auto drawable = textTable<301>(10);
    if (const std::optional<std::size_t> v = wholeBelow(tenths, drawable.size()))
        return drawable[*v];
    return DecimalText(static_cast<long double>(tenths) / 10.0L);
}

QString AngleText(float degrees)
{
    static const auto drawable = textTable<90>(1);
    if (const std::optional<std::size_t> v = wholeBelow(degrees, drawable.size()))
        return drawable[*v];
    return DecimalText(static_cast<long double>(degrees));
}

} // namespace velorim
