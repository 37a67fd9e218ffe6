#pragma once

#include "controls.h"
#include "kinds.h"
#include "mastery.h"
#include "pupilevent.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

namespace velorim {

// "Entraînement adapté" shows the first steps of a new exercise worked, as examples, while the
// pupil does not know the steps after them well enough; the examples go from the last one back
// as the later steps are learnt (backward fading). A step shown on one ratio, written right or
// explained right by "Pourquoi ?", fades on every ratio (Mastery::ofStep), as self-explanation
// drives adaptive fading (Salden et al. 2010); missed, it comes back.

// A step is known well enough to be written without an example from this chance on: two right
// first tries in a row from the start (tracing::Start) give 0.87, one gives 0.58.
inline constexpr double FadeAt = 0.8;

// What the mastery tells of each working line of an exercise, by line (index 1 to 5, 0 unused):
// the chance that the pupil knows the line's skill or its step on any ratio, whichever is
// greater, or nothing for a line without a skill of its own (line 4 of an angle exercise,
// validated with line 3).
using LineChances = std::array<std::optional<double>, 6>;

// \return the chances of the lines of an exercise of \a kind, from \a mastery.
LineChances ChancesOfLines(const ExerciseKind &kind, const Mastery &mastery);

// \return the last line shown worked, 0 for none; every line up to it is worked, every line
// after it written by the pupil. The answer (line 5) is always written. Walking back from it, the
// step before the written ones is written too when the first written step is known (FadeAt), or
// when it is known itself; the first step that is neither is worked, with every line before it.
// A line without a skill goes with the line before it.
int LastExampleLine(const LineChances &chances);

// \return the lines of an exercise of \a kind that "Entraînement adapté" shows worked to the
// pupil whose mastery is \a mastery, in order: 1 to LastExampleLine().
QList<int> ExampleLines(const ExerciseKind &kind, const Mastery &mastery);

// A line shown as an example: its number, the "Valider" button it has in the trainer, hidden in
// whose place its mark stands, and the texts filled into its fields.
struct ExampleLine
{
    int line = 0;
    Control button = Control::Button4;
    QList<std::pair<Control, QString>> entries;

    bool operator==(const ExampleLine &) const = default;
};

// "Pourquoi ?" on an example line: three reasons for it, one of which is right.
struct ReasonChoice
{
    int line = 0;
    QStringList reasons; // three
    int right = 0;       // the index of the right one

    bool operator==(const ReasonChoice &) const = default;
};

// \return the reasons offered for line \a line (1 to 5) of \a exercise: for the sentence, where
// the right angle's mark is; for the ratio with names, which sides the ratio divides; for the
// values, what is replaced; for the rearranged relation, product or quotient; for the result, the
// inverse function or the rounding. The right one stands at a place that changes with the line
// and the type. Nothing for another line or an exercise of no type.
std::optional<ReasonChoice> ReasonsFor(const RecordedExercise &exercise, int line);

} // namespace velorim
