#include "coach.h"

#include "answer.h"
#include "decimaltext.h"
#include "diagnosis.h"
#include "messages.h"

namespace velorim {

void Coach::exerciseDrawn()
{
    m_hint.clear();
    ++m_drawn;
    m_current = true;
    m_currentSolved = false;
    m_currentRefused = false;
}

void Coach::answerChecked(const ExerciseState &state, QStringView answerField,
                          const Verdict &verdict)
{
    m_hint.clear();
    if (!m_current || m_currentSolved)
        return;
    if (verdict.isAccepted()) {
        m_currentSolved = true;
        ++m_solved;
        if (!m_currentRefused)
            ++m_solvedAtFirstTry;
        return;
    }
    if (verdict.message() != messages::WrongAnswer)
        return;
    m_currentRefused = true;
    if (const std::optional<long double> typed = ReadDecimal(StripUnit(state, answerField))) {
        if (std::optional<QString> hint = DiagnoseAnswer(state, *typed))
            m_hint = std::move(*hint);
    }
}

QString Coach::scoreLine() const
{
    return QStringLiteral("Exercices réussis : %1 sur %2 \u2014 du premier coup : %3")
        .arg(m_solved)
        .arg(m_drawn)
        .arg(m_solvedAtFirstTry);
}

} // namespace velorim
