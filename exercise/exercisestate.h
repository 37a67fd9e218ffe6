#pragma once

#include "controls.h"

#include <QChar>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <optional>

namespace velorim {

// A fixed array indexed from 1 to N, as the working lines and vertices are numbered.
template <typename T, std::size_t N> struct OneBased
{
    std::array<T, N> items{};

    T &operator[](std::size_t i)
    {
        Q_ASSERT(i >= 1 && i <= N);
        return items[i - 1];
    }
    const T &operator[](std::size_t i) const
    {
        Q_ASSERT(i >= 1 && i <= N);
        return items[i - 1];
    }
    bool operator==(const OneBased &) const = default;
};

// A row of "Valider" buttons; an empty entry until the window has filled the row.
using ButtonRow = OneBased<std::optional<Control>, 5>;

// The exercise on screen. One instance lives beside the window for the whole run.
// Lengths are in tenths of a centimetre, angles in degrees.
struct ExerciseState
{
    QString TriangleName;
    QString HypName;
    QString AdjName;
    QString OppName;
    QString AngleName;
    QString AngleNameRev;
    float Hyp = 0;
    float Adj = 0;
    float Opp = 0;
    float AngleDeg = 0;
    OneBased<QChar, 3> Letters;
    QChar RightVertex;
    bool LengthMode = false;
    OneBased<bool, 4> LinePending;
    ButtonRow AngleButtons;
    ButtonRow LengthButtons;
    quint8 ExerciseType = 0;
    QString NumeratorName;
    QString DenominatorName;
    // Held in extended precision: rounding the angle to single precision makes correctly
    // rounded answers fail.
    long double AngleRad = 0;

    bool operator==(const ExerciseState &) const = default;
};

// Fills both rows of "Valider" buttons in line order (Button4..Button8, Button9..Button13).
void FillButtonRows(ExerciseState &state);

} // namespace velorim
