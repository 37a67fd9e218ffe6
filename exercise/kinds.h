#pragma once

#include "exercisestate.h"

#include <QString>
#include <QStringView>

#include <array>

namespace velorim {

// A quantity of the right triangle: one of its three sides, or the exercise's acute angle.
enum class Quantity
{
    Hyp,
    Adj,
    Opp,
    Angle
};

// The trigonometric ratio of an exercise.
enum class Ratio
{
    Cos,
    Sin,
    Tan
};

// What an exercise type is: its ratio, the order in which its two values are drawn and shown,
// what is sought, and the sides over and under the ratio's fraction bar.
struct ExerciseKind
{
    Ratio ratio;
    Quantity firstDrawn;
    Quantity secondDrawn;
    Quantity firstShown;
    Quantity secondShown;
    Quantity sought;
    Quantity numerator;
    Quantity denominator;

    // \return whether an angle is sought (the angle panel).
    constexpr bool seeksAngle() const { return sought == Quantity::Angle; }
    // \return whether the sought side is found by a product (ratio x denominator); otherwise,
    // for a side, by a quotient (numerator : ratio).
    constexpr bool seeksByProduct() const { return sought == numerator; }
};

namespace kindtable {
using Q = Quantity;
inline constexpr std::array<ExerciseKind, 9> kinds = {{
    {Ratio::Cos, Q::Adj, Q::Hyp, Q::Adj, Q::Hyp, Q::Angle, Q::Adj, Q::Hyp},
    {Ratio::Cos, Q::Angle, Q::Hyp, Q::Angle, Q::Hyp, Q::Adj, Q::Adj, Q::Hyp},
    {Ratio::Cos, Q::Adj, Q::Angle, Q::Angle, Q::Adj, Q::Hyp, Q::Adj, Q::Hyp},
    {Ratio::Sin, Q::Opp, Q::Hyp, Q::Opp, Q::Hyp, Q::Angle, Q::Opp, Q::Hyp},
    {Ratio::Sin, Q::Angle, Q::Hyp, Q::Angle, Q::Hyp, Q::Opp, Q::Opp, Q::Hyp},
    {Ratio::Sin, Q::Opp, Q::Angle, Q::Angle, Q::Opp, Q::Hyp, Q::Opp, Q::Hyp},
    {Ratio::Tan, Q::Adj, Q::Opp, Q::Opp, Q::Adj, Q::Angle, Q::Opp, Q::Adj},
    {Ratio::Tan, Q::Adj, Q::Angle, Q::Angle, Q::Adj, Q::Opp, Q::Opp, Q::Adj},
    {Ratio::Tan, Q::Opp, Q::Angle, Q::Angle, Q::Opp, Q::Adj, Q::Opp, Q::Adj},
}};
} // namespace kindtable

// The nine exercise types, indexed by type - 1: cosine for 1..3, sine for 4..6, tangent for 7..9.
inline constexpr const std::array<ExerciseKind, 9> &ExerciseKinds = kindtable::kinds;

// \return the kind of exercise type \a type (1..9).
constexpr const ExerciseKind &KindOfType(int type)
{
    return ExerciseKinds[static_cast<std::size_t>(type - 1)];
}

// \return whether an exercise has been drawn into \a state.
constexpr bool HasExercise(const ExerciseState &state)
{
    return state.ExerciseType >= 1 && state.ExerciseType <= ExerciseKinds.size();
}

// \return the kind of the exercise in \a state, which must hold one (HasExercise).
const ExerciseKind &KindOf(const ExerciseState &state);

// \return the value of \a q in \a state: a length in tenths of a centimetre, or the angle in
// degrees.
float ValueOf(const ExerciseState &state, Quantity q);
float &ValueOf(ExerciseState &state, Quantity q);

// \return the name of \a q in \a state: a side's two letters, or AngleName.
const QString &NameOf(const ExerciseState &state, Quantity q);

// \return the ratio's name as the lists offer it: "cos", "sin" or "tan".
QStringView RatioName(Ratio ratio);

// \return the ratio's value at \a radians, in extended precision.
long double RatioValue(Ratio ratio, long double radians);

// \return the acute angle in radians whose ratio is \a value.
long double InverseRatio(Ratio ratio, long double value);

} // namespace velorim
