#pragma once

#include "mastery.h"
#include "random.h"
#include "skills.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace velorim {

// The défi: a mixed review that proves a mastered step lasts. A step becomes "acquis" only once
// its mastery reached tracing::Mastered and a défi taken at least a day later found it still
// known; until then it is "presque acquis".
//
// A défi is ChallengeExercises exercises whose types are chosen so that every step waiting for
// it is worked. Its exercises are named recognisably (ChallengeExerciseId), so that the mastery
// rebuilt from the record's events finds them again, and older records read unchanged.
//
// The rule, line by line as the events come: in a défi's exercise, the evidence on a mastered
// step whose défi is due (SkillMastery::challengeDue), right at the first try without help,
// proves it; a line of a mastered step missed in a défi (wrong, or its worked form shown
// first) takes the proof back, and the step waits for another défi from the next day on. So a
// défi is passed for a step when every line of it in the défi's exercises is right at the first
// try, without help.

// The exercises of one défi.
inline constexpr int ChallengeExercises = 6;

// \return the name of the \a number-th exercise of the run \a run when it belongs to a défi.
QString ChallengeExerciseId(const QString &run, int number);

// \return whether the exercise named \a id belongs to a défi.
bool IsChallengeExercise(QStringView id);

// \return the steps whose défi is due at \a now (milliseconds since the epoch), in the order of
// the skills' table.
QList<Skill> StepsAwaitingChallenge(const Mastery &mastery, qint64 now);

// \return whether a défi is to be offered at \a now: a step waits for one, mastered at least a
// day before.
bool ChallengeDue(const Mastery &mastery, qint64 now);

// \return the types (1..9) of the ChallengeExercises exercises of a défi at \a now: together
// they work every step awaiting it, never the same type twice in a row, the others drawn from
// \a random to mix the types.
QList<quint8> PlanChallenge(const Mastery &mastery, qint64 now, RandomSource &random);

// \return the tip of "Défi", \a offered or not: what it does, or when it comes.
QString ChallengeTip(bool offered);

// \return what the window says during a défi: "Défi : exercice 2 sur 6".
QString ChallengeText(int number);

} // namespace velorim
