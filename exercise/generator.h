#pragma once

#include "exercisestate.h"
#include "kinds.h"
#include "random.h"
#include "window.h"

#include <optional>

namespace velorim {

// \return the value of \a q as the data label writes it: "12,5 cm" for a side, "35°" for the
// angle.
QString GivenValueText(const ExerciseState &state, Quantity q);

// The values an exercise is drawn with: a length in tenths of a centimetre, 1 to MaxLength,
// the angle in degrees, 1 to MaxAngle.
inline constexpr int MaxLength = 300;
inline constexpr int MaxAngle = 89;

// \return the most that \a q can be drawn as: MaxAngle for the angle, MaxLength for a side.
constexpr int MostDrawn(Quantity q)
{
    return q == Quantity::Angle ? MaxAngle : MaxLength;
}

// \return whether \a value can be drawn for \a q, as DrawAngle and DrawLength draw.
constexpr bool CanBeDrawn(Quantity q, qint64 value)
{
    return value >= 1 && value <= MostDrawn(q);
}

// \return a length in tenths of a centimetre, 1 to MaxLength.
int DrawLength(RandomSource &random);

// \return an angle in degrees, 1 to MaxAngle.
int DrawAngle(RandomSource &random);

// Draws the exercise type, unless \a type (1..9) is given, and its two given values for the
// named triangle, writes the data and question labels, and records LengthMode, NumeratorName
// and DenominatorName. Values the type does not draw are left untouched.
void GenerateExercise(ExerciseState &state, RandomSource &random, Window &window,
                      std::optional<quint8> type = std::nullopt);

// Records LengthMode, NumeratorName and DenominatorName for the named triangle and the
// exercise type in \a state.
void NameRatioSides(ExerciseState &state);

} // namespace velorim
