#pragma once

#include "scriptedrandom.h"

#include <QMetaType>

#include <array>

// An exercise as "Nouvelle consigne" draws it in the triangle ABC: the right-angle vertex
// (0 A, 1 B, 2 C), the type and its two values in drawn order (tenths or degrees).
struct Drawn
{
    int vertex;
    int type;
    int first;
    int second;

    // Gives \a random the draws of "Nouvelle consigne" for this exercise.
    void scriptInto(ScriptedRandom &random) const
    {
        // DrawLength and DrawAngle both add 1 to their draw.
        random.add({0, 1, 2, vertex, type - 1, first - 1, second - 1});
    }
};

Q_DECLARE_METATYPE(Drawn)

// Ordinary values for each type, in drawn order; angle types keep their leg under the
// hypotenuse.
inline constexpr std::array<std::array<int, 2>, 9> OrdinaryValues = {{
    {40, 125},
    {35, 125},
    {125, 35},
    {70, 125},
    {35, 96},
    {73, 52},
    {96, 73},
    {73, 28},
    {52, 61},
}};
