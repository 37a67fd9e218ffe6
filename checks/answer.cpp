#include "answer.h"

#include "decimaltext.h"
#include "kinds.h"
#include "messages.h"
#include "naming.h"
#include "relation.h"

#include <cmath>

namespace velorim {

namespace {

constexpr long double Pi = 3.14159265358979323846264338327950288L;
// How close to a half a scaled result must come to count as that half.
constexpr long double HalfTolerance = 1e-9L;

constexpr QStringView LengthUnit = u"cm";
constexpr QChar DegreeSign = QChar(0x00B0);

// \return the radians of an angle of \a measure in \a unit.
long double toRadians(long double measure, AngleUnit unit)
{
    switch (unit) {
    case AngleUnit::Degree:
        return Pi * measure / 180.0L;
    case AngleUnit::Radian:
        break;
    case AngleUnit::Grade:
        return Pi * measure / 200.0L;
    }
    return measure;
}

// \return tenths of \a unit for an angle in radians.
long double toTenths(long double radians, AngleUnit unit)
{
    switch (unit) {
    case AngleUnit::Degree:
        return radians * 10.0L * 180.0L / Pi;
    case AngleUnit::Radian:
        break;
    case AngleUnit::Grade:
        return radians * 10.0L * 200.0L / Pi;
    }
    return radians * 10.0L;
}

// \return \a value rounded half up to \a decimals decimals, or cut there when \a cut;
// unchanged when \a decimals is negative or the value is not finite.
long double roundedTo(long double value, int decimals, bool cut)
{
    if (decimals < 0 || !std::isfinite(value))
        return value;
    const long double scale = std::pow(10.0L, static_cast<long double>(decimals));
    const long long units = cut ? RoundDown(value * scale) : RoundHalfUp(value * scale);
    return static_cast<long double>(units) / scale;
}

} // namespace

long double AngleRadians(float degrees)
{
    return toRadians(degrees, AngleUnit::Degree);
}

long long RoundHalfUp(long double value)
{
    return std::llround(std::floor(value + 0.5L + HalfTolerance));
}

long long RoundDown(long double value)
{
    return std::llround(std::floor(value + HalfTolerance));
}

long double ResultTenths(const ExerciseState &state, const Working &working)
{
    const ExerciseKind &kind = KindOf(state);
    const Ratio key = working.key.value_or(kind.ratio);
    if (kind.seeksAngle()) {
        // The sides are widened before the division: a quotient in single precision turns a
        // tie such as 7 / 40 = 0,175 into 0,17499999702, which rounds early to 0,17.
        const long double quotient =
            roundedTo(static_cast<long double>(ValueOf(state, kind.numerator)) /
                          static_cast<long double>(ValueOf(state, kind.denominator)),
                      working.ratioDecimals, working.ratioCut);
        if (working.ratioAsAngle)
            return quotient * 10.0L;
        if (working.functionForInverse)
            return RatioValue(key, toRadians(quotient, working.unit)) * 10.0L;
        const long double tenths = toTenths(InverseRatio(key, quotient), working.unit);
        return working.otherAngle ? 900.0L - tenths : tenths;
    }
    const long double ratio = roundedTo(RatioValue(key, toRadians(state.AngleDeg, working.unit)),
                                        working.ratioDecimals, working.ratioCut);
    // The known side: under the bar when the sought side is over it, and over it otherwise.
    const long double known =
        ValueOf(state, kind.seeksByProduct() ? kind.denominator : kind.numerator);
    if (kind.seeksByProduct() != working.operationSwapped)
        return ratio * known;
    return known / ratio;
}

long long ExpectedTenths(const ExerciseState &state)
{
    if (!HasExercise(state))
        return 0;
    return RoundHalfUp(ResultTenths(state));
}

bool HasUnit(const ExerciseState &state, QStringView text)
{
    if (state.LengthMode)
        return text.endsWith(LengthUnit);
    return text.endsWith(DegreeSign);
}

QString StripUnit(const ExerciseState &state, QStringView text)
{
    const qsizetype unitSize = state.LengthMode ? LengthUnit.size() : 1;
    return text.chopped(qMin(unitSize, text.size())).toString();
}

Verdict CheckAnswer(const ExerciseState &state, QStringView answer)
{
    if (answer.isEmpty())
        return Verdict::refuse(messages::MissingAnswer);
    if (!HasUnit(state, answer))
        return Verdict::refuse(messages::MissingUnit);
    const std::optional<long double> number = ReadDecimal(StripUnit(state, answer));
    if (!number)
        return Verdict::refuse(messages::NotADecimal);
    const long double expected = static_cast<long double>(ExpectedTenths(state)) / 10.0L;
    if (*number != expected)
        return Verdict::wrong();
    return Verdict::solve();
}

Verdict CheckAngleAnswerLine(const ExerciseState &state, QStringView name, QStringView answer)
{
    if (state.LinePending[4])
        return Verdict::refuse(messages::EarlierLinesPending);
    if (name.isEmpty())
        return Verdict::refuse(messages::MissingAngleName);
    if (!IsAngleName(state, name))
        return Verdict::refuse(messages::WrongSoughtAngleName);
    return CheckAnswer(state, answer);
}

Verdict CheckLengthAnswerLine(const ExerciseState &state, QStringView line4Name, QStringView name,
                              QStringView answer)
{
    if (state.LinePending[4])
        return Verdict::refuse(messages::EarlierLinesPending);
    if (name.isEmpty())
        return Verdict::refuse(messages::MissingLengthName);
    if (!IsNameOrSwapped(name, line4Name))
        return Verdict::refuse(messages::WrongSoughtLengthName);
    return CheckAnswer(state, answer);
}

} // namespace velorim
