#pragma once

#include "controls.h"
#include "exercisestate.h"
#include "sheet.h"

#include <QString>

#include <optional>
#include <vector>

namespace velorim {

// A field of a working line and the text a pupil types into it.
struct WorkedEntry
{
    Control field;
    QString text;

    bool operator==(const WorkedEntry &) const = default;
};

// One working line of an exercise solved without a mistake: what a pupil types into the
// trainer and validates with the line's button, and the same line as a teacher writes it on
// paper.
struct WorkedLine
{
    // 1 the sentence, 2 the ratio with names, 3 the ratio with values, 4 the rearranged
    // relation (for an angle, the inverse function of the quotient), 5 the result.
    int number = 0;
    // The button that validates the line in the trainer; none for a line written on paper only
    // (an angle's inverse step, which the trainer leaves to the calculator).
    std::optional<Control> button;
    std::vector<WorkedEntry> entries;

    // On paper: a text, then where the line holds one a fraction (over the bar, under the bar),
    // in brackets when it is the argument of the function that ends the text.
    MarkedText lead;
    QString over;
    QString under;
    bool bracketed = false;

    // \return whether the line holds a fraction.
    bool hasFraction() const { return !over.isEmpty() || !under.isEmpty(); }
    // \return the line on one row, the fraction written "over / under", in brackets "(...)"
    // where it is bracketed.
    QString plainText() const;
    // \return the line as the pupil writes it into the trainer's fields, where paper writes it
    // otherwise: a side's rearranged relation, "KG = 10,2 : cos 35°" with the "x" or ":" that
    // the operation's list offers; empty for any other line.
    QString fieldsText() const;

    bool operator==(const WorkedLine &) const = default;
};

// \return the working lines of the exercise in \a state, which must hold one: the sentence, the
// ratio with names, with values, the rearranged relation (for a side the product or quotient,
// for an angle the inverse function of the quotient) and the result rounded to the tenth, its
// tenth always written, with "≈" and its unit. On paper the product is written with "×" and the
// quotient as a fraction; in the trainer's fields line 4 takes "x" or ":". Each line the
// trainer has is accepted by its check, the result by "Bravo !".
std::vector<WorkedLine> SolveExercise(const ExerciseState &state);

// \return how many rows of ruled paper \a lines take when written by hand: one a line, two for a
// line with a fraction, whose bar stands on the ruled line between them.
int HandwrittenRows(const std::vector<WorkedLine> &lines);

} // namespace velorim
