#pragma once

#include "messages.h"
#include "pupilevent.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <algorithm>

// Events such as a pupil's work gives, all different, with every field in use: for the record's
// tests and its benchmark.
namespace sampleevents {

// Short names of mistakes, in an order of their own: the events stay the same whatever the
// diagnosis's order.
inline const QStringList Mistakes = {
    QStringLiteral("radians"),     QStringLiteral("grades"),      QStringLiteral("divided"),
    QStringLiteral("multiplied"),  QStringLiteral("key-cos"),     QStringLiteral("key-sin"),
    QStringLiteral("key-tan"),     QStringLiteral("other-angle"), QStringLiteral("cut"),
    QStringLiteral("not-rounded"),
};

// \return the \a n-th event of a pupil who works one exercise in six events, one every 20 s from
// \a start (UTC): lines 1 to 5 and line 5 again, with refusals, wrong answers, lines shown and
// help now and then; one exercise in seven from a worksheet.
inline velorim::PupilEvent Event(int n, qint64 start = 1'767'225'600'000) // 2026-01-01
{
    using velorim::LineOutcome;
    const int exercise = n / 6;
    const int step = n % 6;
    velorim::PupilEvent event;
    event.time = QDateTime::fromMSecsSinceEpoch(start + qint64(n) * 20'000 + n % 1000, Qt::UTC);
    event.exerciseId = QStringLiteral("%1-%2").arg(start).arg(exercise);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPRSTUVXYZ");
    const QChar first = letters.at(exercise % letters.size());
    const QChar second = letters.at((exercise + 7) % letters.size());
    const QChar third = letters.at((exercise + 13) % letters.size());
    event.exercise.type = quint8(1 + exercise % 9);
    event.exercise.triangle = QString(first) + second + third;
    event.exercise.rightVertex = second;
    event.exercise.angleVertex = third;
    event.exercise.given = {1 + exercise % 300, 1 + (exercise * 7) % 89};
    if (exercise % 7 == 3)
        event.exercise.sheet = velorim::SheetPlace{quint32(2026 + exercise), 1 + exercise % 12};
    event.line = std::min(step + 1, 5);
    if (step == 5) {
        event.outcome = LineOutcome::Solved;
    } else if (step == 4 && exercise % 3 == 0) {
        event.outcome = LineOutcome::Wrong;
        event.mistakes = {Mistakes.at(exercise % Mistakes.size())};
        if (exercise % 2)
            event.mistakes.append(Mistakes.at(0));
    } else if (step == 2 && exercise % 4 == 1) {
        event.outcome = LineOutcome::Refused;
        event.message = velorim::messages::WrongNumeratorEntry;
    } else if (step == 3 && exercise % 11 == 5) {
        event.outcome = LineOutcome::Shown;
    } else {
        event.outcome = LineOutcome::Accepted;
    }
    event.firstTry = step != 5;
    event.helpShown = exercise % 5 == 2;
    return event;
}

} // namespace sampleevents
