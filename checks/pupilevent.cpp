/*
 * Copies an exercise's type, names and two given values from the working state into the form that
 * the pupil's record keeps.
 */
#include "pupilevent.h"

#include "kinds.h"

namespace velorim {

RecordedExercise RecordOf(const ExerciseState &state, std::optional<SheetPlace> sheet)
{
    const ExerciseKind &kind = KindOf(state);
    RecordedExercise exercise;
    exercise.type = state.ExerciseType;
    exercise.triangle = state.TriangleName;
    exercise.rightVertex = state.RightVertex;
    // Without a three-letter angle name there is no middle vertex, and a null QChar is kept.
    exercise.angleVertex = state.AngleName.size() == 3 ? state.AngleName.at(1) : QChar();
    exercise.given = {static_cast<int>(ValueOf(state, kind.firstShown)),
                      static_cast<int>(ValueOf(state, kind.secondShown))};
    exercise.sheet = sheet;
    return exercise;
}

} // namespace velorim
