#include "diagnosis.h"

#include <cmath>

namespace velorim {

namespace {

// Numbers beyond this size, in tenths, are nobody's working.
constexpr long double LargestTenths = 1e15L;

// \return whether \a value, in tenths, can be rounded to a whole number.
bool isRoundable(long double value)
{
    return std::isfinite(value) && std::fabs(value) < LargestTenths;
}

// \return the name of \a key as calculators label it: "cos", and for an angle its inverse,
// "Arccos (cos⁻¹)", the French name and the other, kept on one line.
QString keyName(const ExerciseKind &kind, Ratio key)
{
    const QString name = RatioName(key).toString();
    if (!kind.seeksAngle())
        return name;
    return QStringLiteral("Arc") + name + QStringLiteral("\u00A0(") + name +
           QStringLiteral("\u207B\u00B9)");
}

// \return "de" and \a name, elided before a vowel as French writes it ("d'Arccos").
QString ofName(const QString &name)
{
    static const QString vowels = QStringLiteral("AEIOUaeiou");
    if (!name.isEmpty() && vowels.contains(name.front()))
        return QStringLiteral("d'") + name;
    return QStringLiteral("de ") + name;
}

// \return whether \a typed is a whole number of tenths, as the final answer compares it.
bool isWholeTenth(long double typed)
{
    return typed == static_cast<long double>(std::llround(typed * 10.0L)) / 10.0L;
}

} // namespace

bool CanMake(const ExerciseState &state, const Mistake &mistake)
{
    if (!HasExercise(state))
        return false;
    const ExerciseKind &kind = KindOf(state);
    if (mistake.working.key && *mistake.working.key == kind.ratio)
        return false;
    switch (mistake.scope) {
    case MistakeScope::Any:
        return true;
    case MistakeScope::Angle:
        return kind.seeksAngle();
    case MistakeScope::SideByProduct:
        return !kind.seeksAngle() && kind.seeksByProduct();
    case MistakeScope::SideByQuotient:
        break;
    }
    return !kind.seeksAngle() && !kind.seeksByProduct();
}

std::optional<long long> MistakeTenths(const ExerciseState &state, const Mistake &mistake)
{
    if (mistake.rounding == Rounding::NotRounded || !CanMake(state, mistake))
        return std::nullopt;
    const long double tenths = ResultTenths(state, mistake.working);
    if (!isRoundable(tenths))
        return std::nullopt;
    return mistake.rounding == Rounding::Cut ? RoundDown(tenths) : RoundHalfUp(tenths);
}

QString HintText(const ExerciseState &state, const Mistake &mistake)
{
    QString text = mistake.hint.toString();
    if (!HasExercise(state) || !text.contains(u'%'))
        return text;
    const ExerciseKind &kind = KindOf(state);
    const Ratio pressed = mistake.working.key.value_or(kind.ratio);
    // The function itself is pressed instead of its inverse: its name is the plain one.
    const QString pressedName =
        mistake.working.functionForInverse ? RatioName(pressed).toString() : keyName(kind, pressed);
    const QString right = keyName(kind, kind.ratio);
    return text.replace(QStringLiteral("de %2"), ofName(right))
        .replace(QStringLiteral("%2"), right)
        .replace(QStringLiteral("%1"), pressedName);
}

Diagnosis DiagnoseAnswer(const ExerciseState &state, long double typed)
{
    if (!HasExercise(state) || !isRoundable(typed * 10.0L))
        return {};
    // A mistake that leads to the right tenth names nothing: the right answer stops here.
    if (typed == static_cast<long double>(ExpectedTenths(state)) / 10.0L)
        return {};
    Diagnosis diagnosis;
    for (const Mistake &mistake : Mistakes) {
        bool leadsToTyped = false;
        if (mistake.rounding == Rounding::NotRounded) {
            leadsToTyped =
                CanMake(state, mistake) && !isWholeTenth(typed) &&
                RoundHalfUp(typed * 10.0L) == RoundHalfUp(ResultTenths(state, mistake.working));
        } else {
            const std::optional<long long> tenths = MistakeTenths(state, mistake);
            leadsToTyped = tenths && typed == static_cast<long double>(*tenths) / 10.0L;
        }
        if (!leadsToTyped)
            continue;
        diagnosis.hint += (diagnosis.mistakes.isEmpty() ? QStringLiteral("Indice : ")
                                                        : QStringLiteral(" Ou bien ")) +
                          HintText(state, mistake);
        diagnosis.mistakes << mistake.name.toString();
    }
    return diagnosis;
}

} // namespace velorim
