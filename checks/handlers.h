#pragma once

#include "exercisestate.h"
#include "verdict.h"
#include "window.h"

namespace velorim {

// The "Valider" buttons of the working lines. Each reads the fields of its line at the moment
// of the click, shows exactly one message box, and on acceptance advances the exercise.
// \return the verdict applied, for the coaching and the pupil's record.

// Line 1, the statement: Button4 (angle panel), Button9 (length panel).
Verdict Button4Click(ExerciseState &state, Window &window);
Verdict Button9Click(ExerciseState &state, Window &window);
// Line 2, the relation with names.
Verdict Button5Click(ExerciseState &state, Window &window);
Verdict Button10Click(ExerciseState &state, Window &window);
// Line 3, the relation with values; Button7 is the never-shown line 4 of the angle panel.
Verdict Button6Click(ExerciseState &state, Window &window);
Verdict Button11Click(ExerciseState &state, Window &window);
Verdict Button7Click(ExerciseState &state, Window &window);
// Line 4 of the length panel, the operation.
Verdict Button12Click(ExerciseState &state, Window &window);
// Line 5, the answer.
Verdict Button8Click(ExerciseState &state, Window &window);
Verdict Button13Click(ExerciseState &state, Window &window);

} // namespace velorim
