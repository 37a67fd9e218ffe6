/*
 * Rebuilds a full working state from a recorded exercise, or returns nothing when the record does
 * not describe one that can be drawn. Names are settled first, then the given values, then the
 * buttons and pending flags, each step relying on the state filled before it.
 */
#include "rebuild.h"

#include "generator.h"
#include "kinds.h"
#include "naming.h"

namespace velorim {

namespace {

bool isCapital(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

} // namespace

std::optional<ExerciseState> RebuildExercise(const RecordedExercise &exercise)
{
    if (exercise.type < 1 || exercise.type > ExerciseKinds.size())
        return std::nullopt;
    const QString &name = exercise.triangle;
    if (name.size() != 3 || !isCapital(name[0]) || !isCapital(name[1]) || !isCapital(name[2]) ||
        name[0] == name[1] || name[0] == name[2] || name[1] == name[2])
        return std::nullopt;
    const qsizetype right = name.indexOf(exercise.rightVertex);
    if (right < 0)
        return std::nullopt;

    ExerciseState state;
    // Letters is filled from index 1, the string from 0.
    for (std::size_t i = 1; i <= 3; ++i)
        state.Letters[i] = name[qsizetype(i - 1)];
    state.TriangleName = name;
    // The position passed counts from 1: for "BAC" with its right angle at A, right is 1 and 2 is
    // passed.
    NameSidesAt(state, int(right) + 1);
    if (state.AngleName[1] != exercise.angleVertex)
        return std::nullopt;

    state.ExerciseType = exercise.type;
    const ExerciseKind &kind = KindOf(state);
    const std::array<Quantity, 2> shown = {kind.firstShown, kind.secondShown};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!CanBeDrawn(shown[i], exercise.given[i]))
            return std::nullopt;
        ValueOf(state, shown[i]) = static_cast<float>(exercise.given[i]);
    }
    // A hypotenuse must be strictly longer than the other side: 50 and 50 is refused, as no right
    // triangle has them.
    if (kind.seeksAngle() && kind.secondDrawn == Quantity::Hyp &&
        !(state.Hyp > ValueOf(state, kind.firstDrawn)))
        return std::nullopt;
    NameRatioSides(state);
    FillButtonRows(state);
    for (std::size_t k = 1; k <= 4; ++k)
        state.LinePending[k] = true;
    return state;
}

} // namespace velorim
