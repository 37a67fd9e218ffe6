#include "answer.h"

#include "decimaltext.h"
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

long double arccos(long double x)
{
    return std::atan2(std::sqrt(1.0L - x * x), x);
}

long double arcsin(long double x)
{
    return std::atan2(x, std::sqrt(1.0L - x * x));
}

long double arctan(long double x)
{
    return std::atan2(x, 1.0L);
}

// \return tenths of a degree for an angle in radians.
long double tenthsOfDegree(long double radians)
{
    return radians * 10.0L * 180.0L / Pi;
}

long double exactTenths(const ExerciseState &state)
{
    const long double hyp = state.Hyp;
    const long double adj = state.Adj;
    const long double opp = state.Opp;
    const long double angle = AngleRadians(state.AngleDeg);
    switch (state.ExerciseType) {
    case 1:
        return tenthsOfDegree(arccos(adj / hyp));
    case 2:
        return std::cos(angle) * hyp;
    case 3:
        return adj / std::cos(angle);
    case 4:
        return tenthsOfDegree(arcsin(opp / hyp));
    case 5:
        return std::sin(angle) * hyp;
    case 6:
        return opp / std::sin(angle);
    case 7:
        return tenthsOfDegree(arctan(opp / adj));
    case 8:
        return std::tan(angle) * adj;
    case 9:
        return opp / std::tan(angle);
    default:
        return 0; // no exercise drawn yet
    }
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
    if (name != line4Name && name != SwapPair(line4Name))
        return Verdict::refuse(messages::WrongSoughtLengthName);
    return CheckAnswer(state, answer);
}

} // namespace velorim
