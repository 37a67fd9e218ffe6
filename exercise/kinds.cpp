/*
 * Lets code driven by the kind table treat the three sides and the angle alike, by turning a
 * Quantity into its member or name in the state, and a Ratio into its name, function or inverse.
 * Each switch leaves its last enumerator to the return after it, so a new enumerator without its
 * own case would be taken for the angle or the tangent.
 */
#include "kinds.h"

#include <cmath>

namespace velorim {

using Q = Quantity;

const ExerciseKind &KindOf(const ExerciseState &state)
{
    Q_ASSERT(HasExercise(state));
    return KindOfType(state.ExerciseType);
}

float ValueOf(const ExerciseState &state, Quantity q)
{
    // The cast only picks the other overload; nothing is written through it, and the float is
    // returned by value.
    return ValueOf(const_cast<ExerciseState &>(state), q);
}

float &ValueOf(ExerciseState &state, Quantity q)
{
    switch (q) {
    case Q::Hyp:
        return state.Hyp;
    case Q::Adj:
        return state.Adj;
    case Q::Opp:
        return state.Opp;
    case Q::Angle:
        break;
    }
    return state.AngleDeg;
}

const QString &NameOf(const ExerciseState &state, Quantity q)
{
    switch (q) {
    case Q::Hyp:
        return state.HypName;
    case Q::Adj:
        return state.AdjName;
    case Q::Opp:
        return state.OppName;
    case Q::Angle:
        break;
    }
    return state.AngleName;
}

QStringView RatioName(Ratio ratio)
{
    switch (ratio) {
    case Ratio::Cos:
        return u"cos";
    case Ratio::Sin:
        return u"sin";
    case Ratio::Tan:
        break;
    }
    return u"tan";
}

long double RatioValue(Ratio ratio, long double radians)
{
    switch (ratio) {
    case Ratio::Cos:
        return std::cos(radians);
    case Ratio::Sin:
        return std::sin(radians);
    case Ratio::Tan:
        break;
    }
    return std::tan(radians);
}

long double InverseRatio(Ratio ratio, long double value)
{
    // Through the arc tangent, which keeps its precision near 0 and 1 alike.
    switch (ratio) {
    case Ratio::Cos:
        // A cosine of 0.5 gives atan2(0.866, 0.5), 60 degrees; a value above 1 gives NaN.
        return std::atan2(std::sqrt(1.0L - value * value), value);
    case Ratio::Sin:
        return std::atan2(value, std::sqrt(1.0L - value * value));
    case Ratio::Tan:
        break;
    }
    return std::atan2(value, 1.0L);
}

} // namespace velorim
