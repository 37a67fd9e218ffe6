/*
 * Keeps the score of a series of exercises: exerciseDrawn resets what is known of the current one,
 * lineChecked and answerChecked count it at most once, and scoreLine words the totals.
 */
#include "coach.h"

#include "answer.h"
#include "decimaltext.h"
#include "messages.h"

namespace velorim {

void Coach::exerciseDrawn()
{
    m_diagnosis = {};
    m_current = true;
    m_currentCounted = false;
    m_currentSolved = false;
    m_currentRefused = false;
}

void Coach::countCurrent()
{
    if (!m_current || m_currentCounted)
        return;
    m_currentCounted = true;
    ++m_worked;
}

void Coach::lineChecked(const Verdict &verdict)
{
    if (verdict.isAccepted())
        countCurrent();
}

void Coach::answerChecked(const ExerciseState &state, QStringView answerField,
                          const Verdict &verdict)
{
    m_diagnosis = {};
    if (!m_current || m_currentSolved)
        return;
    // A solved exercise also counts as worked, even when no line was accepted before.
    if (verdict.isAccepted()) {
        countCurrent();
        m_currentSolved = true;
        ++m_solved;
        if (!m_currentRefused)
            ++m_solvedAtFirstTry;
        return;
    }
    // Any other refusal leaves m_currentRefused alone, so the exercise can still count as solved
    // at the first try.
    if (verdict.message() != messages::WrongAnswer)
        return;
    m_currentRefused = true;
    // An answer that does not read as a number leaves the diagnosis empty.
    if (const std::optional<long double> typed = ReadDecimal(StripUnit(state, answerField)))
        m_diagnosis = DiagnoseAnswer(state, *typed);
}

QString Coach::scoreLine() const
{
    if (m_worked == 0)
        return {};
    return QStringLiteral("Exercices réussis : %1 sur %2 \u2014 du premier coup : %3")
        .arg(m_solved)
        .arg(m_worked)
        .arg(m_solvedAtFirstTry);
}

} // namespace velorim
