#pragma once

#include "diagnosis.h"
#include "exercisestate.h"
#include "verdict.h"

#include <QString>
#include <QStringView>

namespace velorim {

// The coaching beside the exercises of one run: the hint after a wrong final answer, and the
// score of the exercises worked on. Kept in memory only.
class Coach
{
public:
    // "Nouvelle consigne" has drawn an exercise: the hint is cleared. The exercise counts only
    // once one of its lines is accepted.
    void exerciseDrawn();

    // The "Valider" of working line 1 to 4 has applied \a verdict: on acceptance, the exercise
    // counts in the score (once).
    void lineChecked(const Verdict &verdict);

    // The answer line's "Valider" has applied \a verdict, \a answerField being the text of the
    // answer field at the click (Edit12 or Edit24). Clears the hint; on "Non", notes that the
    // exercise is no longer solved at the first try and sets the hint from the diagnosis; on
    // acceptance, counts the exercise solved (once).
    void answerChecked(const ExerciseState &state, QStringView answerField, const Verdict &verdict);

    // \return the hint to show, starting with "Indice : ", or empty for none.
    const QString &hint() const { return m_diagnosis.hint; }
    // \return what the last wrong answer's diagnosis named; nothing once the hint is cleared.
    const Diagnosis &diagnosis() const { return m_diagnosis; }

    // \return the score, "Exercices réussis : 3 sur 5 — du premier coup : 2", or empty while no
    // exercise counts.
    QString scoreLine() const;

    // The exercises with at least one accepted line, those solved, and those solved without a
    // "Non".
    int worked() const { return m_worked; }
    int solved() const { return m_solved; }
    int solvedAtFirstTry() const { return m_solvedAtFirstTry; }

private:
    // Counts the current exercise as worked on, once.
    void countCurrent();

    Diagnosis m_diagnosis;
    int m_worked = 0;
    int m_solved = 0;
    int m_solvedAtFirstTry = 0;
    // About the current exercise.
    bool m_current = false;
    bool m_currentCounted = false;
    bool m_currentSolved = false;
    bool m_currentRefused = false;
};

} // namespace velorim
