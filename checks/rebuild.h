#pragma once

#include "exercisestate.h"
#include "pupilevent.h"

#include <optional>

namespace velorim {

// \return the exercise that the record keeps as \a exercise, as "Nouvelle consigne" would have
// drawn it: its letters, names, type and given values, lines 1 to 4 pending and both rows of
// "Valider" buttons filled; the value sought is left at 0. Nothing for what no draw gives (a
// type out of 1..9, letters that are not three distinct capitals, a right angle at none of
// them, an angle elsewhere than the naming puts it, a value out of its range, a leg not
// shorter than the hypotenuse given with it).
std::optional<ExerciseState> RebuildExercise(const RecordedExercise &exercise);

} // namespace velorim
