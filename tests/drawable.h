#pragma once

#include "exercisestate.h"
#include "kinds.h"

// Every exercise that "Nouvelle consigne" can draw, as far as its answer goes: each type with
// its two drawn values over their whole ranges (lengths 1 to 300 tenths, angles 1 to 89
// degrees), the leg shorter than the hypotenuse where an angle is sought from them. Letters
// and names stay empty; the values the type does not draw stay 0.
template <typename Visit> void ForEveryDrawableExercise(Visit visit)
{
    using velorim::Quantity;
    const auto last = [](Quantity q) { return q == Quantity::Angle ? 89 : 300; };
    for (int type = 1; type <= 9; ++type) {
        const velorim::ExerciseKind &kind = velorim::KindOfType(type);
        const bool legMustBeShorter = kind.seeksAngle() && kind.secondDrawn == Quantity::Hyp;
        velorim::ExerciseState state;
        state.ExerciseType = static_cast<quint8>(type);
        state.LengthMode = !kind.seeksAngle();
        for (int first = 1; first <= last(kind.firstDrawn); ++first) {
            for (int second = 1; second <= last(kind.secondDrawn); ++second) {
                if (legMustBeShorter && !(second > first))
                    continue;
                velorim::ValueOf(state, kind.firstDrawn) = static_cast<float>(first);
                velorim::ValueOf(state, kind.secondDrawn) = static_cast<float>(second);
                visit(state);
            }
        }
    }
}
