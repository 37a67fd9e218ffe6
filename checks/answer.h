#pragma once

#include "exercisestate.h"
#include "verdict.h"

#include <QString>
#include <QStringView>

namespace velorim {

// \return the angle in radians, pi x degrees / 180 in extended precision.
long double AngleRadians(float degrees);

// \return \a value rounded to the nearest integer, halves up; a value within 1e-9 of a half
// counts as that half. Meant for the non-negative results of the exercises.
long long RoundHalfUp(long double value);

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
// \return acceptance (the exercise is solved), or the refusal.
Verdict CheckAnswer(const ExerciseState &state, QStringView answer);

// Line 5 of the angle panel once line 4 is validated: the sought angle's name, then the answer.
Verdict CheckAngleAnswerLine(const ExerciseState &state, QStringView name, QStringView answer);

// Line 5 of the length panel once line 4 is validated: the sought side's name, compared with
// the name that line 4 holds now (\a line4Name, in either letter order), then the answer.
Verdict CheckLengthAnswerLine(const ExerciseState &state, QStringView line4Name, QStringView name,
                              QStringView answer);

} // namespace velorim
