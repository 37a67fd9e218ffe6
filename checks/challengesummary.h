#pragma once

#include "mastery.h"
#include "pupilevent.h"
#include "skills.h"
#include "tutor.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace velorim {

// What a défi came to, told to the pupil once at its end.
struct ChallengeOutcome
{
    // Its exercises solved with every line right at the first try, without help.
    int firstTry = 0;
    // The steps that waited for it and that it proved: "✔ acquis" from now on.
    QList<Skill> acquired;
    // The steps that waited for it and that it did not prove: for another défi.
    QList<Skill> waiting;

    bool operator==(const ChallengeOutcome &) const = default;
};

// \return what a défi came to: \a events are those of its exercises, in the order they
// happened, \a awaited the steps that waited for it as it started (StepsAwaitingChallenge), and
// \a after the mastery once its events are taken.
ChallengeOutcome OutcomeOfChallenge(const QList<PupilEvent> &events, const QList<Skill> &awaited,
                                    const Mastery &after);

// \return what the pupil reads at the end of a défi: how many of its exercises were right at the
// first try, the steps it made "✔ acquis", those that wait for another défi.
QString ChallengeSummary(const ChallengeOutcome &outcome);

// Follows the practice from one action of the pupil to the next, to tell once when a défi ends:
// as its last exercise is solved, or as the pupil leaves that exercise for another. A défi
// stopped before its last exercise (by a sheet's exercise) ends without a word.
class ChallengeEnd
{
public:
    // Looks at \a practice after an action of the pupil at \a now (milliseconds since the
    // epoch). \return the summary (ChallengeSummary) when a défi has just ended.
    std::optional<QString> follow(const Tutor &practice, qint64 now);

private:
    bool running = false;
    qsizetype firstEvent = 0; // of the défi, in the run's events
    QList<Skill> awaited;
    int reached = 0; // the number of its exercise shown last
};

} // namespace velorim
