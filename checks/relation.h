#pragma once

#include "exercisestate.h"
#include "verdict.h"

#include <QStringView>

namespace velorim {

// The predicates of the relation; each is false for the empty text and compares exactly.

// \return whether \a text is the exercise's ratio: "cos" for types 1-3, "sin" for 4-6, "tan"
// for 7-9 (false for every text before the first exercise).
bool IsRightRelation(const ExerciseState &state, QStringView text);
// \return whether \a text is AngleName or AngleNameRev.
bool IsAngleName(const ExerciseState &state, QStringView text);
// \return whether \a text is NumeratorName in either letter order.
bool IsNumeratorName(const ExerciseState &state, QStringView text);
// \return whether \a text is DenominatorName in either letter order.
bool IsDenominatorName(const ExerciseState &state, QStringView text);

// Line 2: the ratio, the angle's name, and the names over and under the fraction bar, tested
// in this order once line 1 is validated.
// \return acceptance, or the refusal for the first wrong part.
Verdict CheckRelationLine(const ExerciseState &state, QStringView relation, QStringView angle,
                          QStringView numerator, QStringView denominator);

} // namespace velorim
