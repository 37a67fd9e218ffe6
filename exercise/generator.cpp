/*
 * Draws the two given values of a right-triangle exercise, checks that the triangle they imply is
 * plausible, and writes the statement and question to the window. GenerateExercise fixes the type
 * first, because the kind looked up from it decides which quantities are drawn, shown and sought.
 * It then redraws until the values are accepted, and only afterwards builds texts from the shared
 * ExerciseState.
 */
#include "generator.h"

#include "decimaltext.h"
#include "kinds.h"

#include <array>
#include <cmath>
#include <numbers>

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

// What a computed bound may miss by and still hold.
constexpr long double Slack = 1e-9L;

bool within(long double value, long double least, long double most)
{
    return value >= least - Slack && value <= most + Slack;
}

} // namespace

QString GivenValueText(const ExerciseState &state, Quantity q)
{
    if (q == Q::Angle)
        return AngleText(state.AngleDeg) + u'\u00B0';
    return LengthText(ValueOf(state, q)) + QStringLiteral(" cm");
}

bool IsRealistic(const ExerciseState &state)
{
    if (!HasExercise(state))
        return false;
    const ExerciseKind &kind = KindOf(state);
    const auto value = [&state](Quantity q) { return static_cast<long double>(ValueOf(state, q)); };
    long double radians = 0;
    if (kind.seeksAngle()) {
        const long double ratio = value(kind.numerator) / value(kind.denominator);
        // The negated comparisons also refuse NaN, such as 0/0. A sine or cosine of 1 would
        // flatten the triangle, so 30/30 fails, while a tangent of 30/20 = 1.5 passes.
        if (!(ratio > 0) || (kind.ratio != Ratio::Tan && !(ratio < 1)))
            return false;
        radians = InverseRatio(kind.ratio, ratio);
    } else {
        radians = value(Q::Angle) * std::numbers::pi_v<long double> / 180;
    }
    if (!within(radians * 180 / std::numbers::pi_v<long double>, RealisticLeastAngle,
                RealisticMostAngle))
        return false;

    // The hypotenuse from a given side, then the legs from it.
    const Quantity known = kind.firstShown == Q::Angle ? kind.secondShown : kind.firstShown;
    // Provisional: right as it stands only if the known side is the hypotenuse. An Adj of 30 at 60
    // degrees becomes 30 / 0.5 = 60.
    long double hyp = value(known);
    if (known == Q::Adj)
        hyp /= std::cos(radians);
    else if (known == Q::Opp)
        hyp /= std::sin(radians);
    const std::array<long double, 3> sides = {hyp, hyp * std::cos(radians),
                                              hyp * std::sin(radians)}; // indexed by Quantity
    for (long double side : sides) {
        if (!within(side, RealisticShortestSide, RealisticLongestSide))
            return false;
    }
    if (kind.seeksAngle())
        return true;
    // Equal to the tenth, whichever way a half is rounded.
    const long double sought = sides[static_cast<std::size_t>(kind.sought)];
    // Slack is added here, so a difference of exactly 0.5 still counts as equal. Hyp 30 at 8
    // degrees gives Adj 29.71, only 0.29 away, and is refused.
    return std::abs(sought - value(known)) > 0.5L + Slack;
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
                      std::optional<quint8> type, DrawStyle draws)
{
    Q_ASSERT(!type || (*type >= 1 && *type <= ExerciseKinds.size()));
    state.ExerciseType = type ? *type : static_cast<quint8>(random.Random(9) + 1);
    const ExerciseKind &kind = KindOf(state);
    const bool legMustBeShorter = kind.secondDrawn == Q::Hyp && kind.sought == Q::Angle;
    // Both values are redrawn together, so a rejected first draw can't trap the loop. When the
    // angle is sought from a leg and Hyp, equal lengths are rejected too, whatever the draw style.
    do {
        draw(state, random, kind.firstDrawn);
        draw(state, random, kind.secondDrawn);
    } while ((legMustBeShorter && !(state.Hyp > ValueOf(state, kind.firstDrawn))) ||
             (draws == DrawStyle::Realistic && !IsRealistic(state)));

    window.setLabel(Control::donnees, given(state, kind.firstShown) + QStringLiteral(" et ") +
                                          given(state, kind.secondShown));
    window.setLabel(Control::question,
                    kind.seeksAngle() ? QStringLiteral("Calculer l'angle ") + state.AngleName
                                      : QStringLiteral("Calculer ") + NameOf(state, kind.sought));
    NameRatioSides(state);
}

// Needs ExerciseType and the side names already set, since the ratio's names are copied from them.
void NameRatioSides(ExerciseState &state)
{
    const ExerciseKind &kind = KindOf(state);
    state.LengthMode = !kind.seeksAngle();
    state.NumeratorName = NameOf(state, kind.numerator);
    state.DenominatorName = NameOf(state, kind.denominator);
}

} // namespace velorim
