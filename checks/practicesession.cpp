/*
 * Carries each action of the pupil to the tutor and sends the events it gives back to the record.
 * Every such event goes through keep, which appends it to the open store or, before that, holds it
 * for openRecord to write. The store's notice is handed on only when it differs from the last one
 * told. Two hints live beside this, one for a refused line and one for a wrong answer; starting an
 * exercise clears both, and view chooses between them.
 */
#include "practicesession.h"

#include "answer.h"
#include "challenge.h"
#include "decimaltext.h"
#include "exercisetally.h"
#include "linehints.h"

namespace velorim {

PracticeSession::PracticeSession(QString run) : practice(std::move(run)) {}

PracticeSession::~PracticeSession() = default;

std::optional<QString> PracticeSession::openRecord(std::unique_ptr<EventStore> opened,
                                                   const Mastery &earlier)
{
    store = std::move(opened);
    practice.remember(earlier);
    // The store must not be null here. Emptying the held list as it is read means each event is
    // written once, and ahead of later ones, which keep now appends directly.
    for (const PupilEvent &event : std::exchange(held, {}))
        store->append(event);
    return changedNotice();
}

std::optional<QString> PracticeSession::newExercise(ExerciseState &state, RandomSource &random,
                                                    Window &window, const QDateTime &now)
{
    const QList<PupilEvent> examples = practice.newExercise(state, random, window, now);
    diagnosis = {};
    lineHint = {};
    std::optional<QString> notice;
    for (const PupilEvent &event : examples) {
        // Keeps the latest change: an event that brings no new notice does not erase the one found
        // before it.
        if (std::optional<QString> changed = keep(event))
            notice = std::move(changed);
    }
    return notice;
}

void PracticeSession::startChallenge(ExerciseState &state, RandomSource &random, Window &window,
                                     const QDateTime &now)
{
    practice.startChallenge(state, random, window, now);
    diagnosis = {};
    lineHint = {};
}

void PracticeSession::sheetExercise(ExerciseState &state, Window &window,
                                    const SheetExercise &exercise, const SheetPlace &place)
{
    practice.sheetExercise(state, window, exercise, place);
    diagnosis = {};
    lineHint = {};
}

ClickShowing PracticeSession::click(ExerciseState &state, const LineEntry &entry,
                                    const QDateTime &now)
{
    const LineDecision decision = DecideLine(state, entry);
    // A click that earns no line hint clears the previous one.
    lineHint = HintForLine(state, entry, decision.verdict).value_or(LineHint());
    if (decision.line == 5) {
        diagnosis = {};
        if (decision.verdict.outcome() == Verdict::Outcome::Wrong)
            diagnosis = DiagnoseAnswerField(state, entry.answer());
    }
    ClickShowing showing{decision.steps, {}, std::nullopt};
    if (const std::optional<PupilEvent> event = practice.verdictDecided(
            state, decision.line, decision.verdict, diagnosis.mistakes, now))
        showing.notice = keep(*event);
    // Read after verdictDecided, so that the score and the offers shown take this click into
    // account.
    showing.practice = view();
    return showing;
}

std::optional<QString> PracticeSession::showNextLine(const QDateTime &now)
{
    if (const std::optional<PupilEvent> event = practice.showNextLine(now))
        return keep(*event);
    return std::nullopt;
}

std::optional<PracticeSession::ReasonVerdict>
PracticeSession::answerReason(int line, int picked, const QDateTime &now)
{
    const std::optional<PupilEvent> event = practice.answerReason(line, picked, now);
    if (!event)
        return std::nullopt;
    // A wrong reason is written to the record too; only an absent event, above, leaves nothing to
    // keep.
    return ReasonVerdict{event->outcome == LineOutcome::RightReason, keep(*event)};
}

int PracticeSession::finish()
{
    // With no record opened, all held events count as unwritten; without keepEvents none were to
    // be written, hence 0.
    if (!store)
        return keeping ? int(held.size()) : 0;
    // Flushed before counting, so that heldCount gives only what still could not be written.
    store->flush();
    changedNotice();
    return store->heldCount();
}

PracticeView PracticeSession::view() const
{
    // The refused line's hint wins; the answer's diagnosis shows again once that hint is cleared.
    return {
        .hint = lineHint.text.isEmpty() ? diagnosis.hint : lineHint.text,
        .sideWords = lineHint.sideWords,
        .score = ScoreLine(TallyExercises(practice.events())),
        .correctionOffered = practice.correctionOffered(),
        .teacherNote = practice.teacherNote(),
        .shownWorkedLines = practice.shownWorkedLines(),
        .lineToShow = practice.hasLineToShow(),
        .challenge = practice.challengeExercise() > 0 ? ChallengeText(practice.challengeExercise())
                                                      : QString(),
        .examples = practice.examples(),
    };
}

std::optional<QString> PracticeSession::keep(const PupilEvent &event)
{
    if (!store) {
        if (keeping)
            held << event;
        return std::nullopt;
    }
    store->append(event);
    return changedNotice();
}

std::optional<QString> PracticeSession::changedNotice()
{
    // The first notice is compared with an empty string, so an empty one is not told. A notice
    // that later becomes empty is a change, returned as an empty string and not as nullopt.
    const QString notice = store->notice();
    if (notice == toldNotice)
        return std::nullopt;
    toldNotice = notice;
    return notice;
}

Diagnosis DiagnoseAnswerField(const ExerciseState &state, QStringView answer)
{
    // The unit is taken off first so that the number can be read; a text that still is no decimal
    // gives an empty diagnosis.
    const std::optional<long double> typed = ReadDecimal(StripUnit(state, answer));
    return typed ? DiagnoseAnswer(state, *typed) : Diagnosis();
}

QString UnsavedAnswersMessage(int count)
{
    // Only 1 takes the singular; 0 would read "0 réponses".
    if (count == 1)
        return QStringLiteral("1 réponse de cette séance n'a pas pu être enregistrée dans votre "
                              "carnet de progrès.");
    return QStringLiteral("%1 réponses de cette séance n'ont pas pu être enregistrées dans votre "
                          "carnet de progrès.")
        .arg(count);
}

} // namespace velorim
