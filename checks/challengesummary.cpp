#include "challengesummary.h"

#include "challenge.h"

namespace velorim {

namespace {

// \return the steps of \a steps, one a line, each after a bullet.
QString StepLines(const QList<Skill> &steps)
{
    QString lines;
    for (Skill step : steps)
        lines += QStringLiteral("\n\u2022 ") + InfoOf(step).label;
    return lines;
}

} // namespace

ChallengeOutcome OutcomeOfChallenge(const QList<PupilEvent> &events, const QList<Skill> &awaited,
                                    const Mastery &after)
{
    // For each exercise, in the order met: whether it was solved, and whether a piece of its
    // evidence was not right.
    struct Exercise
    {
        QString id;
        bool solved = false;
        bool missed = false;
    };
    QList<Exercise> exercises;
    for (const PupilEvent &event : events) {
        if (!IsChallengeExercise(event.exerciseId))
            continue;
        if (exercises.isEmpty() || exercises.last().id != event.exerciseId)
            exercises.append({event.exerciseId});
        Exercise &exercise = exercises.last();
        const EventFacts facts = FactsOf(event);
        exercise.solved = exercise.solved || event.outcome == LineOutcome::Solved;
        exercise.missed = exercise.missed || (IsEvidence(facts) && !IsRightEvidence(facts));
    }

    ChallengeOutcome outcome;
    for (const Exercise &exercise : std::as_const(exercises)) {
        if (exercise.solved && !exercise.missed)
            ++outcome.firstTry;
    }
    for (Skill step : awaited)
        (after.of(step).proven ? outcome.acquired : outcome.waiting) << step;
    return outcome;
}

QString ChallengeSummary(const ChallengeOutcome &outcome)
{
    QString text = QStringLiteral("Défi terminé.\nExercices réussis du premier coup : %1 sur %2.")
                       .arg(outcome.firstTry)
                       .arg(ChallengeExercises);
    if (!outcome.acquired.isEmpty())
        text +=
            QStringLiteral("\n\nÉtapes maintenant \u2714 acquises :") + StepLines(outcome.acquired);
    if (!outcome.waiting.isEmpty())
        text += QStringLiteral("\n\nÉtapes à réussir dans un prochain défi :") +
                StepLines(outcome.waiting);
    return text;
}

std::optional<QString> ChallengeEnd::follow(const Tutor &practice, qint64 now)
{
    const int number = practice.challengeExercise();
    const QList<PupilEvent> &events = practice.events();
    std::optional<QString> summary;
    if (running) {
        // Its last exercise, already on screen at the action before, solved by this one.
        const bool lastSolved = number == ChallengeExercises && number == reached &&
                                events.size() > firstEvent &&
                                events.last().outcome == LineOutcome::Solved &&
                                IsChallengeExercise(events.last().exerciseId);
        if (!lastSolved && number >= reached) {
            reached = number;
            return std::nullopt;
        }
        running = false;
        if (lastSolved || reached == ChallengeExercises)
            summary = ChallengeSummary(
                OutcomeOfChallenge(events.sliced(firstEvent), awaited, practice.mastery()));
    }
    // A défi starts at its first exercise, with no event of it yet.
    if (!running && number == 1) {
        running = true;
        firstEvent = events.size();
        awaited = StepsAwaitingChallenge(practice.mastery(), now);
        reached = number;
    }
    return summary;
}

} // namespace velorim
