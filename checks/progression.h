#pragma once

#include "exercisestate.h"
#include "verdict.h"
#include "window.h"

namespace velorim {

// Validates working line k (1 to 4): says so (except for line 4 while the length panel AlgoL is
// hidden), hides the line's "Valider" button in both rows, clears LinePending[k], then moves on:
// line 3 of the angle panel validates line 4 too and focuses Edit11, line 3 of the length panel
// focuses Edit20, line 4 of the length panel focuses Edit23.
void ValidateLine(ExerciseState &state, Window &window, int k);

// The exercise is solved: says "Bravo !" and hides the answer line's "Valider" button in both
// rows. Nothing else changes.
void Congratulate(ExerciseState &state, Window &window);

// Applies the verdict on working line k: tells the window of it (Window::verdictDecided), then
// shows its message, or ValidateLine(k), or nothing.
void ApplyLineVerdict(const Verdict &verdict, ExerciseState &state, Window &window, int k);

// Applies the verdict on the answer line: tells the window of it as line 5, then shows its
// message, or Congratulate.
void ApplyAnswerVerdict(const Verdict &verdict, ExerciseState &state, Window &window);

} // namespace velorim
