#include "generator.h"

#include "decimaltext.h"
#include "kinds.h"

namespace velorim {

namespace {

using Q = Quantity;

void draw(ExerciseState &state, RandomSource &random, Quantity q)
{
    ValueOf(state, q) = static_cast<float>(q == Q::Angle ? DrawAngle(random) : DrawLength(random));
}

QString given(const ExerciseState &state, Quantity q)
{
    return NameOf(state, q) + QStringLiteral(" = ") + GivenValueText(state, q);
}

} // namespace

QString GivenValueText(const ExerciseState &state, Quantity q)
{
    if (q == Q::Angle)
        return AngleText(state.AngleDeg) + u'\u00B0';
    return LengthText(ValueOf(state, q)) + QStringLiteral(" cm");
}

int DrawLength(RandomSource &random)
{
    return random.Random(MaxLength) + 1;
}

int DrawAngle(RandomSource &random)
{
    return random.Random(MaxAngle) + 1;
}

void GenerateExercise(ExerciseState &state, RandomSource &random, Window &window,
                      std::optional<quint8> type)
{
    Q_ASSERT(!type || (*type >= 1 && *type <= ExerciseKinds.size()));
    state.ExerciseType = type ? *type : static_cast<quint8>(random.Random(9) + 1);
    const ExerciseKind &kind = KindOf(state);
    const bool legMustBeShorter = kind.secondDrawn == Q::Hyp && kind.sought == Q::Angle;
    do {
        draw(state, random, kind.firstDrawn);
        draw(state, random, kind.secondDrawn);
    } while (legMustBeShorter && !(state.Hyp > ValueOf(state, kind.firstDrawn)));

    window.setLabel(Control::donnees, given(state, kind.firstShown) + QStringLiteral(" et ") +
                                          given(state, kind.secondShown));
    window.setLabel(Control::question,
                    kind.seeksAngle() ? QStringLiteral("Calculer l'angle ") + state.AngleName
                                      : QStringLiteral("Calculer ") + NameOf(state, kind.sought));
    NameRatioSides(state);
}

void NameRatioSides(ExerciseState &state)
{
    const ExerciseKind &kind = KindOf(state);
    state.LengthMode = !kind.seeksAngle();
    state.NumeratorName = NameOf(state, kind.numerator);
    state.DenominatorName = NameOf(state, kind.denominator);
}

} // namespace velorim
