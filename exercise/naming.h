#pragma once

#include "exercisestate.h"
#include "random.h"

#include <QString>
#include <QStringView>

namespace velorim {

// Draws three distinct capital letters, redrawing all three until they differ; writes
// Letters[1..3] and TriangleName.
void DrawLetters(ExerciseState &state, RandomSource &random);

// Draws the right-angle vertex and writes RightVertex and the side and angle names.
void NameSides(ExerciseState &state, RandomSource &random);

// Writes RightVertex and the side and angle names for the right angle at the k-th (1..3) letter
// of TriangleName, as NameSides does once it has drawn k.
void NameSidesAt(ExerciseState &state, int k);

// Writes into \a ordering the k-th (1..6) ordering of the triangle's letters; leaves it as it
// was for any other k.
void TriangleOrdering(const ExerciseState &state, int k, QString &ordering);

// \return the second character of \a text followed by its first; for a one-character text,
// NUL followed by that character; for the empty text, a text equal to no non-empty text.
QString SwapPair(QStringView text);

// \return whether \a text is \a name, or, when \a name has exactly two letters, \a name with
// its letters exchanged. A one-letter name has no exchanged form: its SwapPair starts with NUL,
// which a field can hold.
bool IsNameOrSwapped(QStringView text, QStringView name);

} // namespace velorim
