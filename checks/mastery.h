#pragma once

#include "pupilevent.h"
#include "skills.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>

namespace velorim {

// Bayesian knowledge tracing: the chance that the pupil knows a skill, after each piece of
// evidence on it.
namespace tracing {
inline constexpr double Start = 0.2; // P(L0), before any evidence
inline constexpr double Learn = 0.1; // P(T), of learning the skill at one opportunity
inline constexpr double Guess = 0.2; // P(G), of a right line without knowing the skill
inline constexpr double Slip = 0.1;  // P(S), of a wrong line while knowing it
// P(G) of the right reason picked by "Pourquoi ?" without knowing its step: one of three.
inline constexpr double ReasonGuess = 1.0 / 3;
// A skill is mastered from this chance on: about three right first tries in a row.
inline constexpr double Mastered = 0.95;
} // namespace tracing

// \return the chance of knowing a skill after one more piece of evidence, \a right or not,
// from \a known before it; \a guess is the chance of the evidence being right without knowing.
double Traced(double known, bool right, double guess = tracing::Guess);

// How many exercises that work a skill the pupil has done without mastering it before the
// skill is to be seen again with the teacher.
inline constexpr int ExercisesBeforeTeacher = 10;

// Mastered skills come back for review this many days after their mastery, in order.
inline constexpr std::array<int, 2> ReviewDays = {1, 7};

// The exercises in which a skill's line was judged, and among them those where it was right at
// the first try, without help.
struct SkillTally
{
    int exercises = 0;
    int firstTry = 0;

    bool operator==(const SkillTally &) const = default;
};

// What the record tells of one skill.
struct SkillMastery
{
    double known = tracing::Start; // P(L)
    SkillTally all;
    // The exercises on it since it was last mastered, or since the first if it never was.
    int exercisesUnmastered = 0;
    // When it last became mastered, in milliseconds since the epoch; 0 while not mastered.
    qint64 masteredAt = 0;
    // When its next review is due, in milliseconds since the epoch (the start of the local day
    // one day, then seven days after its mastery); 0 for none.
    qint64 reviewDueAt = 0;
    // The reviews done since its mastery, 0 to ReviewDays.size().
    int reviews = 0;
    // Whether a défi has proved its mastery since it last became mastered (challenge.h).
    bool proven = false;
    // From when a défi may prove it, in milliseconds since the epoch: the start of the local day
    // after it became mastered or after it missed a line in a défi; 0 while not mastered or once
    // proven.
    qint64 challengeFrom = 0;

    bool isMastered() const { return known >= tracing::Mastered; }
    // \return whether it is to be seen again with the teacher: ExercisesBeforeTeacher exercises
    // on it without mastering it.
    bool needsTeacher() const
    {
        return !isMastered() && exercisesUnmastered >= ExercisesBeforeTeacher;
    }
    // \return whether a review is due at \a now (milliseconds since the epoch).
    bool reviewDue(qint64 now) const { return reviewDueAt != 0 && now >= reviewDueAt; }
    // \return whether a défi may prove its mastery at \a now (milliseconds since the epoch).
    bool challengeDue(qint64 now) const { return challengeFrom != 0 && now >= challengeFrom; }

    bool operator==(const SkillMastery &) const = default;
};

// What the mastery reads of one event (PupilEvent), which a record can give without making the
// whole event.
struct EventFacts
{
    qint64 time = 0; // PupilEvent::time, in milliseconds since the epoch
    QString exerciseId;
    quint8 type = 0; // the exercise's ExerciseType
    int line = 0;
    LineOutcome outcome = LineOutcome::Accepted;
    bool firstTry = false;
    bool helpShown = false;
};

// \return what the mastery reads of \a event.
EventFacts FactsOf(const PupilEvent &event);

// \return whether \a event is a piece of evidence on its line: the first try at it, or its
// worked form shown before any try.
bool IsEvidence(const EventFacts &event);

// \return whether the evidence of \a event shows its line right: accepted (or solved), its
// worked form not shown before.
bool IsRightEvidence(const EventFacts &event);

// The pupil's mastery of every skill, from the events of the record in the order they
// happened. Each working line of an exercise is one piece of evidence for its skill, taken at
// the first try at the line: right when the line is accepted (or the exercise solved) and its
// worked form was not shown before; a line whose worked form is shown before any try counts as
// a miss. Later verdicts on the line tell nothing more.
//
// Beside the skills, it traces each step whatever its ratio (StepOf), for the worked examples to
// fade by (fading.h): from the same evidence on any skill of the step, and from the first reason
// the pupil picks by "Pourquoi ?" for a line given as an example (right or not, with
// tracing::ReasonGuess), which tells nothing of the skill itself.
class Mastery
{
public:
    // Takes one event into account. Events that name no exercise type or no working line of it
    // (from a damaged record) are passed over.
    void add(const PupilEvent &event);
    // The same, from what the mastery reads of the event.
    void add(const EventFacts &event);

    const SkillMastery &of(Skill skill) const { return skills[static_cast<std::size_t>(skill)]; }
    // \return the chance that the pupil knows \a step, on whichever ratio.
    double ofStep(Step step) const { return steps[static_cast<std::size_t>(step)]; }
    // \return the exercises on \a skill on the local day \a day.
    SkillTally onDay(Skill skill, QDate day) const;

    // \return the exercises with at least one line judged: in all, and on the local day \a day.
    int exercises() const { return allExercises; }
    int exercisesOn(QDate day) const { return day == tallyDay ? dayExercises : 0; }

    // \return the types of the last exercises met (at most two), the latest last.
    const QList<quint8> &recentTypes() const { return recent; }

    bool operator==(const Mastery &) const = default;

private:
    // Moves the day of the day's tallies to the one of \a time, clearing them on a new day.
    // \return whether \a time falls on that day.
    bool moveDayTo(qint64 time);
    // Takes one piece of evidence on \a skill at \a time into its chance and its tally in all,
    // and into its proof when it comes from a défi (\a challenge).
    void observe(Skill skill, bool right, qint64 time, bool challenge);
    static constexpr std::array<double, StepCount> filledSteps()
    {
        std::array<double, StepCount> start{};
        start.fill(tracing::Start);
        return start;
    }

    std::array<SkillMastery, Skills.size()> skills;
    std::array<double, StepCount> steps = filledSteps();
    // The tallies of one local day, and that day as a span of milliseconds since the epoch.
    std::array<SkillTally, Skills.size()> daySkills{};
    QDate tallyDay;
    qint64 dayStart = 0;
    qint64 dayEnd = 0;
    int dayExercises = 0;
    int allExercises = 0;
    // For each exercise met, the lines already judged (bit k for line k), bit 0 once one was.
    QHash<QString, quint8> judged;
    // For each exercise, the example lines whose reason was picked (bit k for line k).
    QHash<QString, quint8> reasoned;
    QString lastExercise;
    QList<quint8> recent;
};

// \return the mastery of \a events, taken in their order.
Mastery MasteryOf(const QList<PupilEvent> &events);

} // namespace velorim
