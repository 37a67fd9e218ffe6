#pragma once

#include "pupilevent.h"

#include <QHash>
#include <QList>
#include <QString>

namespace velorim {

// What became of one exercise, as its events tell it and the pupil's report keeps it.
struct ExerciseOutcome
{
    int lines = 0;       // its working lines judged: tried, or shown before any try
    int firstTry = 0;    // among them, those right at their first try, without help
    bool solved = false; // its result got "Bravo !"
    // The lines of its correction ("Voir la correction") shown, or given as examples, before
    // its "Bravo !", or in all when it got none.
    int shownLines = 0;

    // \return whether it counts among the exercises done: one of its lines was judged.
    bool worked() const { return lines > 0; }
    // \return whether it is "réussi": solved, none of its correction shown before.
    bool solvedAlone() const { return worked() && solved && shownLines == 0; }
    // \return whether it is "réussi du premier coup": solved, every one of its lines right at
    // its first try, and no help shown.
    bool atFirstTry() const { return solvedAlone() && firstTry == lines; }
    // \return whether it was solved after some of its correction was shown.
    bool withCorrection() const { return worked() && solved && shownLines > 0; }

    bool operator==(const ExerciseOutcome &) const = default;
};

// Gathers the events of one exercise, in the order they happened, into its outcome. The lines
// are read as the mastery reads them (IsEvidence, IsRightEvidence): an event of no working line
// of its exercise's type tells nothing.
class ExerciseEvents
{
public:
    void add(const PupilEvent &event);
    const ExerciseOutcome &outcome() const { return result; }

private:
    ExerciseOutcome result;
    quint8 judged = 0; // bit k for line k
    quint8 shown = 0;
};

// The exercises of a list of events as every place that counts them tells them: the score under
// the figure, "Mes progrès", the pupil's report and the class's table.
struct ExerciseTally
{
    int worked = 0;         // exercises with at least one line judged
    int solved = 0;         // solved ("Bravo !") without the correction shown
    int atFirstTry = 0;     // among those, every line right at its first try, no help shown
    int withCorrection = 0; // solved after some of the correction was shown

    // Counts one exercise more.
    void add(const ExerciseOutcome &exercise);

    bool operator==(const ExerciseTally &) const = default;
};

// \return the outcome of each exercise of \a events, by its PupilEvent::exerciseId.
QHash<QString, ExerciseOutcome> OutcomesOf(const QList<PupilEvent> &events);

// \return the tally of the exercises of \a events, taken in their order.
ExerciseTally TallyExercises(const QList<PupilEvent> &events);

// \return the score under the figure, "Exercices réussis : 3 sur 5 — du premier coup : 2",
// followed by " — avec la correction : 1" when one was solved so, or empty while no exercise
// counts.
QString ScoreLine(const ExerciseTally &tally);

// \return the exercises as the class's table tells them: "12 exercices, 5 réussis du premier
// coup", followed by ", 1 réussi avec la correction" when one was solved so.
QString ExercisesSentence(const ExerciseTally &tally);

} // namespace velorim
