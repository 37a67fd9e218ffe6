#include "generator.h"

#include "decimaltext.h"

#include <array>

namespace velorim {

namespace {

enum class Quantity
{
    Hyp,
    Adj,
    Opp,
    Angle
};

struct ExerciseKind
{
    Quantity firstDrawn;
    Quantity secondDrawn;
    Quantity firstShown;
    Quantity secondShown;
    Quantity sought;
    Quantity numerator;
    Quantity denominator;
};

using Q = Quantity;

// Indexed by exercise type - 1: cosine for 1..3, sine for 4..6, tangent for 7..9.
constexpr std::array<ExerciseKind, 9> Kinds = {{
    {Q::Adj, Q::Hyp, Q::Adj, Q::Hyp, Q::Angle, Q::Adj, Q::Hyp},
    {Q::Angle, Q::Hyp, Q::Angle, Q::Hyp, Q::Adj, Q::Adj, Q::Hyp},
    {Q::Adj, Q::Angle, Q::Angle, Q::Adj, Q::Hyp, Q::Adj, Q::Hyp},
    {Q::Opp, Q::Hyp, Q::Opp, Q::Hyp, Q::Angle, Q::Opp, Q::Hyp},
    {Q::Angle, Q::Hyp, Q::Angle, Q::Hyp, Q::Opp, Q::Opp, Q::Hyp},
    {Q::Opp, Q::Angle, Q::Angle, Q::Opp, Q::Hyp, Q::Opp, Q::Hyp},
    {Q::Adj, Q::Opp, Q::Opp, Q::Adj, Q::Angle, Q::Opp, Q::Adj},
    {Q::Adj, Q::Angle, Q::Angle, Q::Adj, Q::Opp, Q::Opp, Q::Adj},
    {Q::Opp, Q::Angle, Q::Angle, Q::Opp, Q::Adj, Q::Opp, Q::Adj},
}};

float &valueOf(ExerciseState &state, Quantity q)
{
    switch (q) {
    case Q::Hyp:
        return state.Hyp;
    case Q::Adj:
        return state.Adj;
    case Q::Opp:
        return state.Opp;
    case Q::Angle:
        break;
    }
    return state.AngleDeg;
}

const QString &nameOf(const ExerciseState &state, Quantity q)
{
    switch (q) {
    case Q::Hyp:
        return state.HypName;
    case Q::Adj:
        return state.AdjName;
    case Q::Opp:
        return state.OppName;
    case Q::Angle:
        break;
    }
    return state.AngleName;
}

void draw(ExerciseState &state, RandomSource &random, Quantity q)
{
    valueOf(state, q) = static_cast<float>(q == Q::Angle ? DrawAngle(random) : DrawLength(random));
}

QString given(ExerciseState &state, Quantity q)
{
    if (q == Q::Angle)
        return state.AngleName + QStringLiteral(" = ") + AngleText(state.AngleDeg) + u'\u00B0';
    return nameOf(state, q) + QStringLiteral(" = ") + LengthText(valueOf(state, q)) +
           QStringLiteral(" cm");
}

} // namespace

int DrawLength(RandomSource &random)
{
    return random.Random(300) + 1;
}

int DrawAngle(RandomSource &random)
{
    return random.Random(89) + 1;
}

void GenerateExercise(ExerciseState &state, RandomSource &random, Window &window)
{
    state.ExerciseType = static_cast<quint8>(random.Random(9) + 1);
    const ExerciseKind &kind = Kinds[state.ExerciseType - 1];
    const bool legMustBeShorter = kind.secondDrawn == Q::Hyp && kind.sought == Q::Angle;
    do {
        draw(state, random, kind.firstDrawn);
        draw(state, random, kind.secondDrawn);
    } while (legMustBeShorter && !(state.Hyp > valueOf(state, kind.firstDrawn)));

    window.setLabel(Control::donnees, given(state, kind.firstShown) + QStringLiteral(" et ") +
                                          given(state, kind.secondShown));
    window.setLabel(Control::question,
                    kind.sought == Q::Angle
                        ? QStringLiteral("Calculer l'angle ") + state.AngleName
                        : QStringLiteral("Calculer ") + nameOf(state, kind.sought));
    state.LengthMode = kind.sought != Q::Angle;
    state.NumeratorName = nameOf(state, kind.numerator);
    state.DenominatorName = nameOf(state, kind.denominator);
}

} // namespace velorim
