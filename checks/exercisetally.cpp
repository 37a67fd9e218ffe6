#include "exercisetally.h"

#include <QHash>

namespace velorim {

ExerciseTally TallyExercises(const QList<PupilEvent> &events)
{
    // A first cut: counts what the score line counted before, from the events.
    ExerciseTally tally;
    QHash<QString, bool> refused;
    QHash<QString, bool> solved;
    for (const PupilEvent &event : events) {
        if (!refused.contains(event.exerciseId)) {
            refused.insert(event.exerciseId, false);
            ++tally.worked;
        }
        if (event.outcome == LineOutcome::Wrong)
            refused[event.exerciseId] = true;
        if (event.outcome == LineOutcome::Solved && !solved.value(event.exerciseId)) {
            solved.insert(event.exerciseId, true);
            ++tally.solved;
            if (!refused.value(event.exerciseId))
                ++tally.atFirstTry;
        }
    }
    return tally;
}

QString ScoreLine(const ExerciseTally &tally)
{
    if (tally.worked == 0)
        return {};
    return QStringLiteral("Exercices réussis : %1 sur %2 \u2014 du premier coup : %3")
        .arg(tally.solved)
        .arg(tally.worked)
        .arg(tally.atFirstTry);
}

} // namespace velorim
