#pragma once

#include "exercisestate.h"
#include "random.h"
#include "window.h"

namespace velorim {

// Empties every field of both working panels, Edit1..Edit24 then ComboBox1..ComboBox7.
void ClearAnswers(Window &window);

// "Nouvelle consigne": abandons the exercise on screen, draws a new one, opens its panel with
// its reminder and angle mark, focuses the panel's first field, shows the panel's "Valider"
// buttons and marks lines 1 to 4 pending.
void Button1Click(ExerciseState &state, RandomSource &random, Window &window);

} // namespace velorim
