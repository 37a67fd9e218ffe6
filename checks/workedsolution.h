#pragma once

#include "controls.h"
#include "exercisestate.h"
#include "sheet.h"

#include <QString>

#include <vector>

namespace velorim {

// A field of a working line and the text a pupil types into it.
struct WorkedEntry
{
    Control field;
    QString text;
};

// One working line of an exercise solved without a mistake: what a pupil types into the
// trainer and validates with the line's button, and the same line as it is written on paper.
struct WorkedLine
{
    // 1 the sentence, 2 the ratio with names, 3 the ratio with values, 4 the rearranged
    // relation (length panel only), 5 the result.
    int number = 0;
    Control button = Control::Button4;
    std::vector<WorkedEntry> entries;

    // On paper: a text, then for lines 2 and 3 a fraction (over the bar, under the bar).
    MarkedText lead;
    QString over;
    QString under;

    // \return the line on one row, the fraction written "over / under".
    QString plainText() const;
};

// \return the working lines of the exercise in \a state, which must hold one: the sentence, the
// ratio with names, with values, for a side the rearranged relation, and the result rounded to
// the tenth with "≈" and its unit. Each line is accepted by its check, the result by "Bravo !".
std::vector<WorkedLine> SolveExercise(const ExerciseState &state);

} // namespace velorim
