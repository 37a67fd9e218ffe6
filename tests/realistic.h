#pragma once

#include "answer.h"
#include "kinds.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cmath>

// \return what of the exercise in \a state lies outside what a class can believe: an angle,
// given or found, out of 10 to 80 degrees; a side, given, found or the third one, out of 1 to
// 30 cm; a found side printed as the given one. The answer is worked out as the trainer checks
// it (ResultTenths, ExpectedTenths), the third side by Pythagoras. Empty when none.
inline QString Unrealistic(const velorim::ExerciseState &state)
{
    using namespace velorim;
    using Q = Quantity;
    constexpr long double Slack = 1e-6L;
    const ExerciseKind &kind = KindOf(state);
    const long double result = ResultTenths(state);
    // In tenths of a centimetre, indexed by Quantity; below zero while unknown.
    std::array<long double, 3> sides = {-1, -1, -1};
    for (Quantity q : {kind.firstShown, kind.secondShown}) {
        if (q != Q::Angle)
            sides[std::size_t(q)] = ValueOf(state, q);
    }
    if (!kind.seeksAngle())
        sides[std::size_t(kind.sought)] = result;
    const auto at = [&sides](Quantity q) -> long double & { return sides[std::size_t(q)]; };
    if (at(Q::Hyp) < 0)
        at(Q::Hyp) = std::hypot(at(Q::Adj), at(Q::Opp));
    else if (at(Q::Adj) < 0)
        at(Q::Adj) = std::sqrt(at(Q::Hyp) * at(Q::Hyp) - at(Q::Opp) * at(Q::Opp));
    else if (at(Q::Opp) < 0)
        at(Q::Opp) = std::sqrt(at(Q::Hyp) * at(Q::Hyp) - at(Q::Adj) * at(Q::Adj));

    QStringList faults;
    const long double angle = kind.seeksAngle() ? result / 10 : state.AngleDeg;
    if (!(angle >= 10 - Slack && angle <= 80 + Slack))
        faults << QStringLiteral("angle %1°").arg(double(angle));
    for (Quantity q : {Q::Hyp, Q::Adj, Q::Opp}) {
        if (!(at(q) >= 10 - Slack && at(q) <= 300 + Slack))
            faults << QStringLiteral("%1 = %2 mm").arg(NameOf(state, q)).arg(double(at(q)));
    }
    if (!kind.seeksAngle()) {
        const Quantity given = kind.firstShown == Q::Angle ? kind.secondShown : kind.firstShown;
        if (ExpectedTenths(state) == qint64(ValueOf(state, given)))
            faults << QStringLiteral("answer %1 as given").arg(ExpectedTenths(state));
    }
    return faults.join(QStringLiteral(", "));
}
