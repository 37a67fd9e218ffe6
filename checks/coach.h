#pragma once

#include "exercisestate.h"
#include "verdict.h"

#include <QString>
#include <QStringView>

namespace velorim {

// The coaching beside the exercises of one run: the hint after a wrong final answer, and the
// score. Kept in memory only.
class Coach
{
public:
    // "Nouvelle consigne" has drawn an exercise: it counts, and the hint is cleared.
    void exerciseDrawn();

    // The answer line's "Valider" has applied \a verdict, \a answerField being the text of the
    // answer field at the click (Edit12 or Edit24). Clears the hint; on "Non", notes that the
    // exercise is no longer solved at the first try and sets the hint from the diagnosis; on
    // acceptance, counts the exercise solved (once).
    void answerChecked(const ExerciseState &state, QStringView answerField, const Verdict &verdict);

    // \return the hint to show, starting with "Indice : ", or empty for none.
    const QString &hint() const { return m_hint; }

    // \return the score: "Exercices réussis : 3 sur 5 — du premier coup : 2".
    QString scoreLine() const;

    int drawn() const { return m_drawn; }
    int solved() const { return m_solved; }
    int solvedAtFirstTry() const { return m_solvedAtFirstTry; }

private:
    QString m_hint;
    int m_drawn = 0;
    int m_solved = 0;
    int m_solvedAtFirstTry = 0;
    // About the current exercise.
    bool m_current = false;
    bool m_currentSolved = false;
    bool m_currentRefused = false;
};

} // namespace velorim
