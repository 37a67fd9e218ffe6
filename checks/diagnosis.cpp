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
    switch (mistake.rounding) {
    case Rounding::Cut:
        return RoundDown(tenths);
    case Rounding::Unit:
        return RoundHalfUp(tenths / 10.0L) * 10;
    case Rounding::HalfUp:
    case Rounding::NotRounded:
        break;
    }
    return RoundHalfUp(tenths);
}

namespace {

// \return \a text of \a mistake with its keys put in.
QString withKeys(const ExerciseState &state, const Mistake &mistake, QStringView text)
{
    QString filled = text.toString();
    if (!HasExercise(state) || !filled.contains(u'%'))
        return filled;
    const ExerciseKind &kind = KindOf(state);
    const Ratio pressed = mistake.working.key.value_or(kind.ratio);
    // The function itself is pressed instead of its inverse: its name is the plain one.
    const QString pressedName =
        mistake.working.functionForInverse ? RatioName(pressed).toString() : keyName(kind, pressed);
    const QString right = keyName(kind, kind.ratio);
    return filled.replace(QStringLiteral("de %2"), ofName(right))
        .replace(QStringLiteral("%2"), right)
        .replace(QStringLiteral("%1"), pressedName);
}

// \return \a items listed as alternatives: "a", "a ou b", "a, b ou c".
QString alternatives(const QStringList &items)
{
    if (items.size() < 2)
        return items.join(QString());
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" ou ") +
           items.last();
}

} // namespace

QString HintText(const ExerciseState &state, const Mistake &mistake)
{
    QString text = withKeys(state, mistake, mistake.cause);
    if (!mistake.advice.isEmpty())
        text += QStringLiteral(" : ") + withKeys(state, mistake, mistake.advice);
    return text + u'.';
}

Diagnosis DiagnoseAnswer(const ExerciseState &state, long double typed)
{
    if (!HasExercise(state) || !isRoundable(typed * 10.0L))
        return {};
    // A mistake that leads to the right tenth names nothing: the right answer stops here.
    if (typed == static_cast<long double>(ExpectedTenths(state)) / 10.0L)
        return {};
    Diagnosis diagnosis;
    QList<const Mistake *> named;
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
        named << &mistake;
        diagnosis.mistakes << mistake.name.toString();
    }
    if (named.isEmpty())
        return diagnosis;
    // The likeliest in a whole sentence, the others in a short list, each advice once.
    diagnosis.hint = QStringLiteral("Indice : ") + HintText(state, *named.first());
    QStringList others, advice;
    for (const Mistake *mistake : named.sliced(1)) {
        others << withKeys(state, *mistake, mistake->also);
        const QString said = withKeys(state, *mistake, mistake->advice);
        if (!said.isEmpty() && !diagnosis.hint.contains(said) && !advice.contains(said))
            advice << said;
    }
    if (!others.isEmpty()) {
        diagnosis.hint += QStringLiteral(" Ou bien vous avez ") + alternatives(others);
        if (!advice.isEmpty())
            diagnosis.hint += QStringLiteral(" : ") + advice.join(QStringLiteral(" ; "));
        diagnosis.hint += u'.';
    }
    return diagnosis;
}

} // namespace velorim
