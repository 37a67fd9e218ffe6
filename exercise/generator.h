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

// How the values of an exercise are drawn.
enum class DrawStyle
{
    // As the trainer has always drawn: any length of 0,1 to 30 cm, any angle of 1 to 89 degrees.
    Plain,
    // A triangle a class can believe: drawn as Plain, and drawn again until it is realistic
    // (IsRealistic).
    Realistic,
};

// A realistic exercise's angle, given or sought, in degrees, and its three sides, given or not,
// in tenths of a centimetre.
inline constexpr int RealisticLeastAngle = 10;
inline constexpr int RealisticMostAngle = 80;
inline constexpr int RealisticShortestSide = 10;
inline constexpr int RealisticLongestSide = 300;

// \return whether the exercise drawn in \a state is realistic: its angle, given or found from
// the sides, from RealisticLeastAngle to RealisticMostAngle degrees; its three sides, given or
// found, from RealisticShortestSide to RealisticLongestSide tenths of a centimetre; and a sought
// side not equal to a given one once rounded to the tenth. Worked out in extended precision.
bool IsRealistic(const ExerciseState &state);

// \return a length in tenths of a centimetre, 1 to MaxLength.
int DrawLength(RandomSource &random);

// \return an angle in degrees, 1 to MaxAngle.
int DrawAngle(RandomSource &random);

// Draws the exercise type, unless \a type (1..9) is given, and its two given values for the
// named triangle, as \a draws says, writes the data and question labels, and records
// LengthMode, NumeratorName and DenominatorName. Values the type does not draw are left
// untouched.
void GenerateExercise(ExerciseState &state, RandomSource &random, Window &window,
                      std::optional<quint8> type = std::nullopt,
                      DrawStyle draws = DrawStyle::Plain);

// Records LengthMode, NumeratorName and DenominatorName for the named triangle and the
// exercise type in \a state.
void NameRatioSides(ExerciseState &state);

} // namespace velorim
