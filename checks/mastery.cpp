/*
 * Turns a pupil's events into running estimates of how well each skill and each step is known. An
 * event is first cut down to its facts, then filtered: it must belong to a line with a skill, and
 * a line counts as evidence once per exercise. What passes moves the day's tallies, the skill's
 * mastery with its review and challenge dates, and the step's estimate. Events are taken in time
 * order, since the current day and the mastery dates build on the earlier ones.
 */
#include "mastery.h"

#include "challenge.h"
#include "kinds.h"

namespace velorim {

namespace {

// \return the start of the local day \a days after the one of \a time, in milliseconds.
qint64 dayStartAfter(qint64 time, int days)
{
    const QDate day = QDateTime::fromMSecsSinceEpoch(time).date();
    // Days are added on the calendar, not as 24-hour spans, so the result stays at a day's start
    // across a clock change.
    return day.addDays(days).startOfDay().toMSecsSinceEpoch();
}

} // namespace

EventFacts FactsOf(const PupilEvent &event)
{
    return {event.time.toMSecsSinceEpoch(),
            event.exerciseId,
            event.exercise.type,
            event.line,
            event.outcome,
            event.firstTry,
            event.helpShown};
}

bool IsEvidence(const EventFacts &event)
{
    // A shown line counts even after earlier tries, and then as a failure, since it is neither
    // Accepted nor Solved.
    return event.firstTry || event.outcome == LineOutcome::Shown;
}

bool IsRightEvidence(const EventFacts &event)
{
    return (event.outcome == LineOutcome::Accepted || event.outcome == LineOutcome::Solved) &&
           !event.helpShown;
}

double Traced(double known, bool right, double guess)
{
    using namespace tracing;
    // Bayes' rule, then a chance of learning on what is left unknown. With Slip 0.1, guess 0.2 and
    // Learn 0.1, say, 0.5 rises to about 0.84 when right and falls to 0.2 when wrong.
    const double seen = right ? known * (1 - Slip) / (known * (1 - Slip) + (1 - known) * guess)
                              : known * Slip / (known * Slip + (1 - known) * (1 - guess));
    return seen + (1 - seen) * Learn;
}

void Mastery::add(const PupilEvent &event)
{
    add(FactsOf(event));
}

void Mastery::add(const EventFacts &event)
{
    const int type = event.type;
    if (type < 1 || type > int(ExerciseKinds.size()))
        return;
    const std::optional<Skill> skill = SkillOfLine(KindOfType(type), event.line);
    if (!skill)
        return;

    if (event.exerciseId != lastExercise) {
        lastExercise = event.exerciseId;
        // The entry made with 0 marks the exercise as met, so coming back to it later does not put
        // its type in the last two again.
        if (!judged.contains(event.exerciseId)) {
            judged.insert(event.exerciseId, 0);
            recent.append(event.type);
            if (recent.size() > 2)
                recent.removeFirst();
        }
    }
    const quint8 bit = quint8(1u << event.line);
    double &step = steps[static_cast<std::size_t>(StepOf(*skill))];
    // Reasons have their own mask: the first one on a line moves the step's estimate, and leaves
    // the skill and the tallies alone.
    if (event.outcome == LineOutcome::RightReason || event.outcome == LineOutcome::WrongReason) {
        quint8 &reasons = reasoned[event.exerciseId];
        if (!(reasons & bit)) {
            reasons |= bit;
            step = Traced(step, event.outcome == LineOutcome::RightReason, tracing::ReasonGuess);
        }
        return;
    }
    if (!IsEvidence(event))
        return;
    quint8 &lines = judged[event.exerciseId];
    if (lines & bit)
        return;

    const qint64 time = event.time;
    // Must come before the tallies are touched, as a new day empties them.
    const bool today = moveDayTo(time);
    if (lines == 0) {
        ++allExercises;
        dayExercises += today ? 1 : 0;
    }
    lines |= bit | 1u;
    const bool right = IsRightEvidence(event);
    if (today) {
        SkillTally &day = daySkills[static_cast<std::size_t>(*skill)];
        ++day.exercises;
        day.firstTry += right ? 1 : 0;
    }
    observe(*skill, right, time, IsChallengeExercise(event.exerciseId));
    step = Traced(step, right);
}

bool Mastery::moveDayTo(qint64 time)
{
    if (time >= dayStart && time < dayEnd)
        return true;
    const QDate day = QDateTime::fromMSecsSinceEpoch(time).date();
    // An event of an earlier day, after the clock went back, leaves the day's tallies alone.
    if (tallyDay.isValid() && day < tallyDay)
        return false;
    dayStart = day.startOfDay().toMSecsSinceEpoch();
    dayEnd = day.addDays(1).startOfDay().toMSecsSinceEpoch();
    if (day != tallyDay) {
        tallyDay = day;
        daySkills = {};
        dayExercises = 0;
    }
    return true;
}

void Mastery::observe(Skill skill, bool right, qint64 time, bool challenge)
{
    SkillMastery &s = skills[static_cast<std::size_t>(skill)];
    // Both are read before the update below changes the state they describe.
    const bool wasMastered = s.isMastered();
    const bool review = s.reviewDue(time);

    s.known = Traced(s.known, right);
    ++s.all.exercises;
    s.all.firstTry += right ? 1 : 0;

    const bool proving = challenge && s.challengeDue(time);
    // Losing mastery drops the dates, the reviews and the proof, so all start over when it is
    // regained.
    if (!s.isMastered()) {
        s.masteredAt = s.reviewDueAt = 0;
        s.reviews = 0;
        ++s.exercisesUnmastered;
        s.proven = false;
        s.challengeFrom = 0;
    } else if (!wasMastered) {
        s.masteredAt = time;
        s.reviews = 0;
        s.reviewDueAt = dayStartAfter(time, ReviewDays[0]);
        s.exercisesUnmastered = 0;
        s.proven = false;
        s.challengeFrom = dayStartAfter(time, 1);
    } else if (challenge && !right) {
        // A line missed in a défi takes the proof back: the step waits for another défi.
        s.proven = false;
        s.challengeFrom = dayStartAfter(time, 1);
    } else if (proving) {
        s.proven = true;
        s.challengeFrom = 0;
    }
    if (wasMastered && s.isMastered() && review) {
        ++s.reviews;
        // Counted from the day of mastery, not from this review, so a late review does not push
        // back the next; 0 means none is left.
        s.reviewDueAt = std::size_t(s.reviews) < ReviewDays.size()
                            ? dayStartAfter(s.masteredAt, ReviewDays[s.reviews])
                            : 0;
    }
}

SkillTally Mastery::onDay(Skill skill, QDate day) const
{
    if (day != tallyDay)
        return {};
    return daySkills[static_cast<std::size_t>(skill)];
}

Mastery MasteryOf(const QList<PupilEvent> &events)
{
    Mastery mastery;
    for (const PupilEvent &event : events)
        mastery.add(event);
    return mastery;
}

} // namespace velorim
