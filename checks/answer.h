#pragma once

#include "exercisestate.h"
#include "kinds.h"
#include "verdict.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace velorim {

// The angle unit a calculator is set to.
enum class AngleUnit
{
    Degree,
    Radian,
    Grade
};

// How the result of an exercise is worked out: the right way by default, or the way a classic
// mistake works it out.
struct Working
{
    // The calculator's angle unit: for the given angle, and for the arc function's result.
    AngleUnit unit = AngleUnit::Degree;
    // The function key pressed; the exercise's own ratio when empty.
    std::optional<Ratio> key = std::nullopt;
    // For a side: a quotient where a product is due, or the reverse.
    bool operationSwapped = false;
    // For an angle: the function itself pressed instead of its inverse, its value written as
    // the angle.
    bool functionForInverse = false;
    // For an angle: the other acute angle, 90 degrees less the result.
    bool otherAngle = false;
    // For an angle: the quotient of the sides written as the angle, no key pressed.
    bool ratioAsAngle = false;
    // The ratio (the quotient of the sides for an angle) rounded half up to this many decimals
    // before going on; negative keeps it whole.
    int ratioDecimals = -1;
    // The ratio cut to ratioDecimals decimals instead, not rounded.
    bool ratioCut = false;
};

// \return the angle in radians, pi x degrees / 180 in extended precision.
long double AngleRadians(float degrees);

// \return \a value rounded to the nearest integer, halves up; a value within 1e-9 of a half
// counts as that half. Meant for the non-negative results of the exercises.
long long RoundHalfUp(long double value);

// \return \a value cut to the integer below; a value within 1e-9 below an integer counts as
// that integer.
long long RoundDown(long double value);

// \return the result of the exercise in tenths (of the angle unit for an angle, of a
// centimetre for a side) worked out as \a working says, before any rounding; not finite where
// the calculator refuses (an arc cosine or arc sine of more than 1). The given angle is taken in
// extended precision, as AngleRadians does. The exercise must be drawn (HasExercise).
long double ResultTenths(const ExerciseState &state, const Working &working = {});

// \return the exact result of the exercise in tenths (of a degree for types 1, 4, 7, of a
// centimetre otherwise), rounded half up. The angle is taken as AngleRadians(AngleDeg), the value
// that the length panel's answer button stores in AngleRad, whatever AngleRad holds now.
long long ExpectedTenths(const ExerciseState &state);

// \return whether the non-empty answer ends with the panel's unit: "cm" in the length panel,
// the degree sign in the angle panel.
bool HasUnit(const ExerciseState &state, QStringView text);
// \return the answer without its unit (its last two characters in the length panel, its last
// one in the angle panel); blanks before the unit stay.
QString StripUnit(const ExerciseState &state, QStringView text);

// The number of the answer line: present, followed by the unit, a decimal text, and equal to
// the expected tenth exactly (53,1 and 53,10 for 531 tenths; not 53,12 nor 53).
// \return the exercise solved, the answer wrong ("Non"), or the refusal.
Verdict CheckAnswer(const ExerciseState &state, QStringView answer);

// Line 5 of the angle panel once line 4 is validated: the sought angle's name, then the answer.
Verdict CheckAngleAnswerLine(const ExerciseState &state, QStringView name, QStringView answer);

// Line 5 of the length panel once line 4 is validated: the sought side's name, compared with
// the name that line 4 holds now (\a line4Name, in either letter order), then the answer.
Verdict CheckLengthAnswerLine(const ExerciseState &state, QStringView line4Name, QStringView name,
                              QStringView answer);

} // namespace velorim
