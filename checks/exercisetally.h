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
    // The lines of its correction ("Voir la correction") shown before its "Bravo !", or in all
    // when it got none. Reports of the format's first version count the examples here too.
    int shownLines = 0;
    // The lines given worked as examples when it was drawn ("Entraînement adapté").
    int exampleLines = 0;

    // \return whether it counts among the exercises done: one of its lines was judged.
    bool worked() const { return lines > 0; }
    // \return whether it is "réussi": solved, none of its correction shown before. Lines given
    // as examples are no correction: the pupil wrote every other line.
    bool succeeded() const { return worked() && solved && shownLines == 0; }
    // \return whether it is "réussi du premier coup": réussi, no line given as an example, and
    // every one of its lines right at its first try, without help.
    bool atFirstTry() const { return succeeded() && exampleLines == 0 && firstTry == lines; }
    // \return whether it is "réussi avec des exemples": réussi, some of its lines given as
    // examples.
    bool withExamples() const { return succeeded() && exampleLines > 0; }
    // \return whether it was solved after some of its correction was shown; it is not "réussi".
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
    quint8 examples = 0;
};

// The exercises of a list of events as every place that counts them tells them: the score under
// the figure, "Mes progrès", the pupil's report and the class's table. The one rule of what
// counts is ExerciseOutcome's.
struct ExerciseTally
{
    int worked = 0;         // exercises with at least one line judged
    int solved = 0;         // "réussis": solved ("Bravo !") without the correction shown
    int atFirstTry = 0;     // among those, without example, every line right at its first try
    int withCorrection = 0; // solved after some of the correction was shown, not "réussis"
    int withExamples = 0;   // among the "réussis", those with lines given as examples

    // Counts one exercise more.
    void add(const ExerciseOutcome &exercise);

    bool operator==(const ExerciseTally &) const = default;
};

// \return the outcome of each exercise of \a events, by its PupilEvent::exerciseId.
QHash<QString, ExerciseOutcome> OutcomesOf(const QList<PupilEvent> &events);

// \return the tally of the exercises of \a events, taken in their order.
ExerciseTally TallyExercises(const QList<PupilEvent> &events);

// \return the score under the figure and above "Mes progrès",
// "Exercices réussis : 3 sur 5 — du premier coup : 2", followed by " — avec des exemples : 1"
// and " — avec la correction : 1" when some were solved so, or empty while no exercise counts.
QString ScoreLine(const ExerciseTally &tally);

// \return the exercises as the class's table tells them: "12 exercices, 5 réussis du premier
// coup", followed by ", 2 réussis avec des exemples" and ", 1 réussi avec la correction" when
// some were solved so.
QString ExercisesSentence(const ExerciseTally &tally);

} // namespace velorim
