#pragma once

#include "pupilevent.h"

#include <QList>
#include <QString>

namespace velorim {

// The exercises of a list of events as every place that counts them tells them: the score under
// the figure, "Mes progrès", the pupil's report and the class's table.
struct ExerciseTally
{
    int worked = 0;         // exercises with at least one line judged
    int solved = 0;         // solved ("Bravo !") without the correction shown
    int atFirstTry = 0;     // among those, every line right at its first try, no help shown
    int withCorrection = 0; // solved after some of the correction was shown

    bool operator==(const ExerciseTally &) const = default;
};

// \return the tally of the exercises of \a events, taken in their order.
ExerciseTally TallyExercises(const QList<PupilEvent> &events);

// \return the score under the figure, "Exercices réussis : 3 sur 5 — du premier coup : 2", or
// empty while no exercise counts.
QString ScoreLine(const ExerciseTally &tally);

} // namespace velorim
