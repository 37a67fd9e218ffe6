#pragma once

#include "exercisestate.h"
#include "verdict.h"

#include <QStringView>

namespace velorim {

// The entries of the relation with values; each is false for the empty text and compares
// exactly with the texts the data label shows.

// \return whether \a text belongs in the angle field: the angle's name in the angle panel; in
// the length panel the measure of AngleDeg (35), alone or followed by the degree sign (35°).
bool IsAngleEntry(const ExerciseState &state, QStringView text);
// \return whether \a text belongs over the fraction bar: the sought side's name in either
// letter order for types 2, 5, 8, the given side's measure in centimetres otherwise.
bool IsNumeratorEntry(const ExerciseState &state, QStringView text);
// \return whether \a text belongs under the fraction bar: the sought side's name in either
// letter order for types 3, 6, 9, the given side's measure in centimetres otherwise.
bool IsDenominatorEntry(const ExerciseState &state, QStringView text);

// Line 3 (and the never-shown line 4 of the angle panel): the ratio, the angle entry and the
// two entries of the fraction, tested in this order once line 2 is validated.
// \return acceptance, or the refusal for the first wrong part.
Verdict CheckSubstitutionLine(const ExerciseState &state, QStringView relation, QStringView angle,
                              QStringView numerator, QStringView denominator);

} // namespace velorim
