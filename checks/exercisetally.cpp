/*
 * Reduces a list of pupil events to one outcome per exercise, then to counts and French sentences.
 * OutcomesOf sends each event to the ExerciseEvents of its exerciseId, whose bit masks stop a
 * repeated line from counting twice; TallyExercises sums the finished outcomes for ScoreLine and
 * ExercisesSentence to word. Events must come in the order they happened, because a line's first
 * evidence and what precedes the solving event decide the outcome.
 */
#include "exercisetally.h"

#include "kinds.h"
#include "mastery.h"
#include "skills.h"

#include <bit>

namespace velorim {

namespace {

// \return "1 exercice", "12 exercices", as \a one and \a many say it.
QString counted(int count, const QString &one, const QString &many)
{
    // French keeps the singular for zero, hence "0 exercice" but "2 exercices".
    return QStringLiteral("%1 ").arg(count) + (count > 1 ? many : one);
}

} // namespace

void ExerciseEvents::add(const PupilEvent &event)
{
    // The type is checked before KindOfType receives it. An event on a line without a skill is
    // dropped whole, even its Solved outcome.
    if (event.exercise.type < 1 || event.exercise.type > ExerciseKinds.size() ||
        !SkillOfLine(KindOfType(event.exercise.type), event.line))
        return;
    const quint8 bit = quint8(1u << event.line);
    // A line given as an example is no correction shown: it is counted apart.
    if (event.outcome == LineOutcome::Example && !result.solved) {
        examples |= bit;
        result.exampleLines = std::popcount(examples);
    }
    // Once solved, the count is frozen: correction lines opened afterwards cannot take the success
    // away.
    if (event.outcome == LineOutcome::Shown && !result.solved) {
        shown |= bit;
        result.shownLines = std::popcount(shown);
    }
    if (event.outcome == LineOutcome::Solved)
        result.solved = true;
    // Only a line's first evidence is judged. If that is not right, a later right try leaves
    // firstTry unchanged, so firstTry never exceeds lines.
    const EventFacts facts = FactsOf(event);
    if (!IsEvidence(facts) || (judged & bit))
        return;
    judged |= bit;
    ++result.lines;
    result.firstTry += IsRightEvidence(facts) ? 1 : 0;
}

void ExerciseTally::add(const ExerciseOutcome &exercise)
{
    // One exercise can raise several counts: solved with every judged line right and one example
    // line, it adds to worked, solved and withExamples, but not to atFirstTry.
    worked += exercise.worked() ? 1 : 0;
    solved += exercise.succeeded() ? 1 : 0;
    atFirstTry += exercise.atFirstTry() ? 1 : 0;
    withCorrection += exercise.withCorrection() ? 1 : 0;
    withExamples += exercise.withExamples() ? 1 : 0;
}

QHash<QString, ExerciseOutcome> OutcomesOf(const QList<PupilEvent> &events)
{
    QHash<QString, ExerciseEvents> exercises;
    for (const PupilEvent &event : events)
        exercises[event.exerciseId].add(event);
    QHash<QString, ExerciseOutcome> outcomes;
    outcomes.reserve(exercises.size());
    // An exercise whose events were all ignored still gets an outcome, with no lines; worked()
    // then keeps it out of the tally.
    for (auto it = exercises.cbegin(); it != exercises.cend(); ++it)
        outcomes.insert(it.key(), it->outcome());
    return outcomes;
}

ExerciseTally TallyExercises(const QList<PupilEvent> &events)
{
    ExerciseTally tally;
    for (const ExerciseOutcome &exercise : OutcomesOf(events))
        tally.add(exercise);
    return tally;
}

QString ScoreLine(const ExerciseTally &tally)
{
    if (tally.worked == 0)
        return {};
    QString line = QStringLiteral("Exercices réussis : %1 sur %2 \u2014 du premier coup : %3")
                       .arg(tally.solved)
                       .arg(tally.worked)
                       .arg(tally.atFirstTry);
    if (tally.withExamples > 0)
        line += QStringLiteral(" \u2014 avec des exemples : %1").arg(tally.withExamples);
    if (tally.withCorrection > 0)
        line += QStringLiteral(" \u2014 avec la correction : %1").arg(tally.withCorrection);
    return line;
}

QString ExercisesSentence(const ExerciseTally &tally)
{
    // Unlike ScoreLine, an empty tally still gives a sentence: "0 exercice, 0 réussi du premier
    // coup".
    QString sentence =
        counted(tally.worked, QStringLiteral("exercice"), QStringLiteral("exercices")) +
        QStringLiteral(", ") +
        counted(tally.atFirstTry, QStringLiteral("réussi du premier coup"),
                QStringLiteral("réussis du premier coup"));
    if (tally.withExamples > 0)
        sentence += QStringLiteral(", ") + counted(tally.withExamples,
                                                   QStringLiteral("réussi avec des exemples"),
                                                   QStringLiteral("réussis avec des exemples"));
    if (tally.withCorrection > 0)
        sentence += QStringLiteral(", ") + counted(tally.withCorrection,
                                                   QStringLiteral("réussi avec la correction"),
                                                   QStringLiteral("réussis avec la correction"));
    return sentence;
}

} // namespace velorim
