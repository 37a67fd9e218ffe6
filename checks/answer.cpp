#include "answer.h"

#include "decimaltext.h"
#include "kinds.h"
#include "messages.h"
#include "naming.h"
#include "relation.h"

#include <cmath>

namespace velorim {

namespace {

constexpr long double Pi = 3.14159265358979323846264338327950288L;
// How close to a half a scaled result must come to count as that half.
constexpr long double HalfTolerance = 1e-9L;

constexpr QStringView LengthUnit = u"cm";
constexpr QChar DegreeSign = QChar(0x00B0);

// \return tenths of a degree for an angle in radians.
long double tenthsOfDegree(long double radians)
{
    return radians * 10.0L * 180.0L / Pi;
}

long double exactTenths(const ExerciseState &state)
{
    if (!HasExercise(state))
        return 0;
    const ExerciseKind &kind = KindOf(state);
    const long double numerator = ValueOf(state, kind.numerator);
    const long double denominator = ValueOf(state, kind.denominator);
    if (kind.seeksAngle())
        return tenthsOfDegree(InverseRatio(kind.ratio, numerator / denominator));
    const long double ratio = RatioValue(kind.ratio, AngleRadians(state.AngleDeg));
    if (kind.seeksByProduct())
        return ratio * denominator;
    return numerator / ratio;
}

} // namespace

long double AngleRadians(float degrees)
{
    return Pi * static_cast<long double>(degrees) / 180.0L;
}

long long RoundHalfUp(long double value)
{
    return std::llround(std::floor(value + 0.5L + HalfTolerance));
}

long long ExpectedTenths(const ExerciseState &state)
{
    return RoundHalfUp(exactTenths(state));
}

bool HasUnit(const ExerciseState &state, QStringView text)
{
    if (state.LengthMode)
        return text.endsWith(LengthUnit);
    return text.endsWith(DegreeSign);
}

QString StripUnit(const ExerciseState &state, QStringView text)
{
    const qsizetype unitSize = state.LengthMode ? LengthUnit.size() : 1;
    return text.chopped(qMin(unitSize, text.size())).toString();
}

Verdict CheckAnswer(const ExerciseState &state, QStringView answer)
{
    if (answer.isEmpty())
        return Verdict::refuse(messages::MissingAnswer);
    if (!HasUnit(state, answer))
        return Verdict::refuse(messages::MissingUnit);
    const std::optional<long double> number = ReadDecimal(StripUnit(state, answer));
    if (!number)
        return Verdict::refuse(messages::NotADecimal);
    const long double expected = static_cast<long double>(ExpectedTenths(state)) / 10.0L;
    if (*number != expected)
        return Verdict::refuse(messages::WrongAnswer);
    return Verdict::accept();
}

Verdict CheckAngleAnswerLine(const ExerciseState &state, QStringView name, QStringView answer)
{
    if (state.LinePending[4])
        return Verdict::refuse(messages::EarlierLinesPending);
    if (name.isEmpty())
        return Verdict::refuse(messages::MissingAngleName);
    if (!IsAngleName(state, name))
        return Verdict::refuse(messages::WrongSoughtAngleName);
    return CheckAnswer(state, answer);
}

Verdict CheckLengthAnswerLine(const ExerciseState &state, QStringView line4Name, QStringView name,
                              QStringView answer)
{
    if (state.LinePending[4])
        return Verdict::refuse(messages::EarlierLinesPending);
    if (name.isEmpty())
        return Verdict::refuse(messages::MissingLengthName);
    if (!IsNameOrSwapped(name, line4Name))
        return Verdict::refuse(messages::WrongSoughtLengthName);
    return CheckAnswer(state, answer);
}

} // namespace velorim
