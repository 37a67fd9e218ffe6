#include "handlers.h"

// Placeholder bodies until the line checks land.
namespace velorim {
void Button4Click(ExerciseState &, Window &) {}
void Button9Click(ExerciseState &, Window &) {}
void Button5Click(ExerciseState &, Window &) {}
void Button10Click(ExerciseState &, Window &) {}
void Button6Click(ExerciseState &, Window &) {}
void Button11Click(ExerciseState &, Window &) {}
void Button7Click(ExerciseState &, Window &) {}
void Button12Click(ExerciseState &, Window &) {}
void Button8Click(ExerciseState &, Window &) {}
void Button13Click(ExerciseState &, Window &) {}
} // namespace velorim
