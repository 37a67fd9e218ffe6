#include "diagnosis.h"

#include <cmath>

namespace velorim {

namespace {

// Numbers beyond this size, in tenths, are nobody's working.
constexpr long double LargestTenths = 1e15L;

// \return whether \a value, in tenths, can be rounded to a whole number.
bool isRoundable(long double value)
{
    return std::isfinite(value) && std::fabs(value) < LargestTenths;
}

// \return the name of \a key as the calculator shows it, its inverse when an angle is sought.
QString keyName(const ExerciseKind &kind, Ratio key)
{
    if (!kind.seeksAngle())
        return RatioName(key).toString();
    const QStringView name = RatioName(key);
    return QStringLiteral("Arc") + name.first(1).toString().toLower() + name.sliced(1);
}

// \return whether \a typed is a whole number of tenths, as the final answer compares it.
bool isWholeTenth(long double typed)
{
    return typed == static_cast<long double>(std::llround(typed * 10.0L)) / 10.0L;
}

} // namespace

bool CanMake(const ExerciseState &state, const Mistake &mistake)
{
    if (!HasExercise(state))
        return false;
    const ExerciseKind &kind = KindOf(state);
    if (mistake.working.key && *mistake.working.key == kind.ratio)
        return false;
    switch (mistake.scope) {
    case MistakeScope::Any:
        return true;
    case MistakeScope::Angle:
        return kind.seeksAngle();
    case MistakeScope::SideByProduct:
        return !kind.seeksAngle() && kind.seeksByProduct();
    case MistakeScope::SideByQuotient:
        break;
    }
    return !kind.seeksAngle() && !kind.seeksByProduct();
}

std::optional<long long> MistakeTenths(const ExerciseState &state, const Mistake &mistake)
{
    if (mistake.rounding == Rounding::NotRounded || !CanMake(state, mistake))
        return std::nullopt;
    const long double tenths = ResultTenths(state, mistake.working);
    if (!isRoundable(tenths))
        return std::nullopt;
    return mistake.rounding == Rounding::Cut ? RoundDown(tenths) : RoundHalfUp(tenths);
}

QString HintText(const ExerciseState &state, const Mistake &mistake)
{
    QString text = mistake.hint.toString();
    if (!HasExercise(state) || !text.contains(u'%'))
        return text;
    const ExerciseKind &kind = KindOf(state);
    const Ratio pressed = mistake.working.key.value_or(kind.ratio);
    if (mistake.working.functionForInverse)
        return text.arg(RatioName(pressed), keyName(kind, kind.ratio));
    return text.arg(keyName(kind, pressed), keyName(kind, kind.ratio));
}

std::optional<QString> DiagnoseAnswer(const ExerciseState &state, long double typed)
{
    if (!HasExercise(state) || !isRoundable(typed * 10.0L))
        return std::nullopt;
    // A mistake that leads to the right tenth names nothing: the right answer stops here.
    if (typed == static_cast<long double>(ExpectedTenths(state)) / 10.0L)
        return std::nullopt;
    for (const Mistake &mistake : Mistakes) {
        if (mistake.rounding == Rounding::NotRounded) {
            if (CanMake(state, mistake) && !isWholeTenth(typed) &&
                RoundHalfUp(typed * 10.0L) == RoundHalfUp(ResultTenths(state, mistake.working)))
                return HintText(state, mistake);
            continue;
        }
        const std::optional<long long> tenths = MistakeTenths(state, mistake);
        if (tenths && typed == static_cast<long double>(*tenths) / 10.0L)
            return HintText(state, mistake);
    }
    return std::nullopt;
}

} // namespace velorim
