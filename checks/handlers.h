#pragma once

#include "exercisestate.h"
#include "verdict.h"

#include <QString>

#include <array>
#include <cstddef>

namespace velorim {

// The most fields that one working line's check reads (line 4 of the length panel).
inline constexpr std::size_t MostLineFields = 7;

// The texts of a working line's fields at a click, in the order its "Valider" button lists its
// fields (linebuttons.h); the slots past them are empty.
using LineTexts = std::array<QString, MostLineFields>;

// The checks behind the "Valider" buttons, each of the texts of its line: \return the verdict
// on the line. They show nothing and change nothing, but the length panel's answer line, which
// first writes AngleRad.

// Line 1, the statement: the sentence.
Verdict StatementLine(ExerciseState &state, const LineTexts &texts);
// Line 2, the relation with names: the ratio, the angle, the numerator, the denominator.
Verdict RelationLine(ExerciseState &state, const LineTexts &texts);
// Line 3, the relation with values (and line 4 of the angle panel): the same four fields.
Verdict SubstitutionLine(ExerciseState &state, const LineTexts &texts);
// Line 4 of the length panel: the sought side's name, the measure, the operation, the ratio, the
// angle, then line 3's numerator and denominator as they stand.
Verdict OperationLine(ExerciseState &state, const LineTexts &texts);
// Line 5 of the angle panel: the angle's name, the answer.
Verdict AngleAnswerLine(ExerciseState &state, const LineTexts &texts);
// Line 5 of the length panel: line 4's name of the sought side, the side's name, the answer.
// Writes AngleRad first, at every click.
Verdict LengthAnswerLine(ExerciseState &state, const LineTexts &texts);

} // namespace velorim
