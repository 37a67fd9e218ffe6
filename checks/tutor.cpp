/*
 * Leads the pupil from one exercise to the next and records what happens as events. newExercise
 * and sheetExercise both end in startExercise, which resets the progress and solves the exercise
 * once; the examples and the correction then draw on that solution. Each event passes through
 * take, which updates the mastery in known, and known in turn guides the choice of type, the
 * examples, the défi and the teacher's note. Until an exercise is started, verdicts and requests
 * for help give nothing.
 */
#include "tutor.h"

#include "challenge.h"
#include "kinds.h"
#include "linebuttons.h"
#include "newexercise.h"
#include "practice.h"
#include "rebuild.h"

namespace velorim {

namespace {

// \return what happened to the line that \a verdict judged.
LineOutcome outcomeOf(const Verdict &verdict)
{
    switch (verdict.outcome()) {
    case Verdict::Outcome::Accepted:
        return LineOutcome::Accepted;
    case Verdict::Outcome::Solved:
        return LineOutcome::Solved;
    case Verdict::Outcome::Wrong:
        return LineOutcome::Wrong;
    // An ignored verdict would come out as Refused, but verdictDecided returns before calling this
    // for one.
    case Verdict::Outcome::Refused:
    case Verdict::Outcome::Ignored:
        break;
    }
    return LineOutcome::Refused;
}

} // namespace

Tutor::Tutor(QString run) : run(std::move(run)) {}

void Tutor::remember(const QList<PupilEvent> &earlier)
{
    remember(MasteryOf(earlier));
}

void Tutor::remember(const Mastery &earlier)
{
    // Replaces the mastery, then replays this run's events on top of it. The earlier record must
    // therefore not contain them already, or they would be added twice.
    known = earlier;
    for (const PupilEvent &event : std::as_const(runEvents))
        known.add(event);
    // The exercises drawn in this run come after those of the record.
    if (exercisesDrawn == 0)
        recent = known.recentTypes();
}

QList<PupilEvent> Tutor::newExercise(ExerciseState &state, RandomSource &random, Window &window,
                                     const QDateTime &now)
{
    std::optional<quint8> type;
    // Counts the défi's exercises from 1 and falls back to 0 once the plan is used up: a plan of
    // three types gives 1, 2, 3, then 0.
    challengeNumber = challengePlan.isEmpty() ? 0 : challengeNumber + 1;
    if (challengeNumber > 0)
        type = challengePlan.takeFirst();
    else if (adaptive)
        type = ChoosePracticeType(known, recent, now.toMSecsSinceEpoch(), random);
    // The défi and the practice that adapts draw believable triangles; the plain trainer as ever.
    Button1Click(state, random, window, type, type ? DrawStyle::Realistic : DrawStyle::Plain);
    // Has to follow both the draw and the change of challengeNumber, since the record is made from
    // state and the identifier depends on that number.
    startExercise(state, std::nullopt);
    // A défi's exercises are the pupil's own work, every line.
    if (!adaptive || challengeNumber > 0)
        return {};
    return giveExamples(state, window, now);
}

QList<PupilEvent> Tutor::giveExamples(ExerciseState &state, Window &window, const QDateTime &now)
{
    Exercise &e = *exercise;
    const ExerciseKind &kind = KindOfType(e.recorded.type);
    const QList<int> lines = ExampleLines(kind, known);
    // The solution stays empty when the recorded exercise could not be rebuilt, and the loop below
    // indexes it by line - 1, so all five lines are required.
    if (lines.isEmpty() || e.worked.size() < 5)
        return {};
    const OpenPanels panels{window.isShown(Control::AlgoA), window.isShown(Control::AlgoL)};
    QList<PupilEvent> events;
    QList<Control> filled;
    for (int line : lines) {
        // The line written on paper only (an angle's inverse function) is validated with the
        // line above it, and stays in the worked solution.
        const WorkedLine &worked = e.worked[std::size_t(line - 1)];
        if (!worked.button)
            continue;
        ExampleLine example{line, *worked.button, {}};
        for (const WorkedEntry &entry : worked.entries) {
            example.entries.append({entry.field, entry.text});
            filled << entry.field;
        }
        e.examples << example;
        // Makes later verdicts on this line carry helpShown, and makes the correction skip it.
        e.shown[std::size_t(line)] = true;
        LineSteps steps = ValidateLine(state, line, panels);
        // The line is validated, but without its message or its move of the focus, which is set
        // once after the loop.
        steps.message.clear();
        steps.focus.reset();
        ShowSteps(steps, state, window);

        PupilEvent event = eventOf(line, LineOutcome::Example, now);
        event.helpShown = true;
        // This changes known, but not the examples given: their lines were chosen before the loop.
        take(event);
        events << event;
    }
    // The pupil starts at the first field of the first line left that is not filled.
    const ButtonRow &row = kind.seeksAngle() ? state.AngleButtons : state.LengthButtons;
    if (const std::optional<Control> button = row[std::size_t(lines.last() + 1)]) {
        for (Control field : LineButtonOf(*button)->fields) {
            if (!filled.contains(field)) {
                window.focus(field);
                break;
            }
        }
    }
    return events;
}

// Needs an exercise in progress, which callers ensure. Tries, help, message and mistakes keep
// their defaults, for the caller to fill in.
PupilEvent Tutor::eventOf(int line, LineOutcome outcome, const QDateTime &now) const
{
    PupilEvent event;
    event.time = now.toUTC();
    event.exerciseId = exercise->id;
    event.exercise = exercise->recorded;
    event.line = line;
    event.outcome = outcome;
    return event;
}

std::optional<ReasonChoice> Tutor::reasonsFor(int line) const
{
    // Only a line given as an example in this exercise has reasons to choose from.
    if (!exercise || std::none_of(exercise->examples.begin(), exercise->examples.end(),
                                  [line](const ExampleLine &e) { return e.line == line; }))
        return std::nullopt;
    return ReasonsFor(exercise->recorded, line);
}

std::optional<PupilEvent> Tutor::answerReason(int line, int picked, const QDateTime &now)
{
    const std::optional<ReasonChoice> choice = reasonsFor(line);
    // picked counts from 0 among the reasons; anything outside them records nothing.
    if (!choice || picked < 0 || picked >= choice->reasons.size())
        return std::nullopt;
    PupilEvent event = eventOf(
        line, picked == choice->right ? LineOutcome::RightReason : LineOutcome::WrongReason, now);
    event.message = choice->reasons.at(picked);
    event.helpShown = true;
    take(event);
    return event;
}

void Tutor::startChallenge(ExerciseState &state, RandomSource &random, Window &window,
                           const QDateTime &now)
{
    // The plan must be in place before newExercise, which takes its first type. With a plan to
    // follow, that call gives no examples, so there are no events to pass on.
    challengePlan = PlanChallenge(known, now.toMSecsSinceEpoch(), random);
    challengeNumber = 0;
    newExercise(state, random, window, now);
}

bool Tutor::challengeOffered(const QDateTime &now) const
{
    // The number stays above 0 through the défi's last exercise, so no other is offered until the
    // pupil moves on.
    return challengeNumber == 0 && ChallengeDue(known, now.toMSecsSinceEpoch());
}

void Tutor::sheetExercise(ExerciseState &state, Window &window, const SheetExercise &exercise,
                          const SheetPlace &place)
{
    ShowSheetExercise(state, window, exercise);
    // Going to a sheet abandons the défi. This comes before startExercise, which would otherwise
    // give the sheet's exercise a défi's identifier.
    challengePlan.clear();
    challengeNumber = 0;
    startExercise(state, place);
}

void Tutor::startExercise(const ExerciseState &state, std::optional<SheetPlace> place)
{
    ++exercisesDrawn;
    // Keeps the last two types for the next choice: after 4, 7 and 2, it holds 7 and 2.
    recent.append(state.ExerciseType);
    if (recent.size() > 2)
        recent.removeFirst();
    // A fresh object drops the previous exercise's tries, refusals, examples and shown lines
    // together.
    exercise = Exercise{};
    exercise->id = challengeNumber > 0 ? ChallengeExerciseId(run, exercisesDrawn)
                                       : run + u'-' + QString::number(exercisesDrawn);
    exercise->recorded = RecordOf(state, place);
    if (const std::optional<ExerciseState> shown = RebuildExercise(exercise->recorded))
        exercise->worked = SolveExercise(*shown);
}

std::optional<PupilEvent> Tutor::verdictDecided(const ExerciseState &state, int line,
                                                const Verdict &verdict, const QStringList &mistakes,
                                                const QDateTime &now)
{
    if (!exercise || line < 1 || line > 5 || verdict.outcome() == Verdict::Outcome::Ignored)
        return std::nullopt;
    Exercise &e = *exercise;
    const auto k = std::size_t(line);

    PupilEvent event;
    event.time = now.toUTC();
    event.exerciseId = e.id;
    event.exercise = e.recorded;
    event.line = line;
    event.outcome = outcomeOf(verdict);
    if (event.outcome == LineOutcome::Refused)
        event.message = verdict.message();
    if (event.outcome == LineOutcome::Wrong)
        event.mistakes = mistakes;
    // A click on a line whose line above is not validated yet is no try at it.
    const bool reachable = line == 1 || !state.LinePending[k - 1];
    // Read before tried is set below. A line refused and then accepted gives true on the first
    // event and false on the second; a click made too early gives false and does not use up the
    // first try.
    event.firstTry = reachable && !e.tried[k];
    event.helpShown = e.shown[k];

    if (reachable) {
        e.tried[k] = true;
        // "Non" refuses the answer line too.
        if (event.outcome == LineOutcome::Refused || event.outcome == LineOutcome::Wrong)
            ++e.refusals[k];
        // Wrong answers add up over the exercise, while refusals are counted line by line.
        if (event.outcome == LineOutcome::Wrong)
            ++e.wrongAnswers;
    }
    take(event);
    return event;
}

bool Tutor::correctionOffered() const
{
    if (!exercise)
        return false;
    const Exercise &e = *exercise;
    // Any one of three reasons is enough. Refusals spread over several lines do not add up: a
    // single line must reach the limit. A skill to see with the teacher opens the correction from
    // the start.
    return e.wrongAnswers >= WrongAnswersBeforeCorrection ||
           std::any_of(e.refusals.begin(), e.refusals.end(),
                       [](int n) { return n >= RefusalsBeforeCorrection; }) ||
           !teacherNote().isEmpty();
}

QString Tutor::teacherNote() const
{
    if (!exercise)
        return {};
    QStringList labels;
    for (Skill skill : SkillsOfKind(KindOfType(exercise->recorded.type))) {
        // The no-break spaces keep the French quotation marks on the same line as the label.
        if (known.of(skill).needsTeacher())
            labels << u'\u00AB' + QChar(0x00A0) + InfoOf(skill).label.toString() + QChar(0x00A0) +
                          u'\u00BB';
    }
    if (labels.isEmpty())
        return {};
    return labels.join(QStringLiteral(", ")) +
           (labels.size() == 1 ? QStringLiteral(" est à revoir")
                               : QStringLiteral(" sont à revoir")) +
           QStringLiteral(" avec le professeur : la correction peut vous aider.");
}

QStringList Tutor::shownLines() const
{
    QStringList lines;
    for (const WorkedLine &line : shownWorkedLines())
        lines << line.plainText();
    return lines;
}

std::vector<WorkedLine> Tutor::shownWorkedLines() const
{
    // Holds only the lines revealed by showNextLine, in that order, not those given as examples.
    if (!exercise)
        return {};
    return exercise->shownWorked;
}

// Needs an exercise in progress, which hasLineToShow checks first. The pointer leads into its
// solution and lasts only until another exercise starts.
const WorkedLine *Tutor::nextToShow() const
{
    // The lines given as examples are on screen already.
    for (const WorkedLine &line : exercise->worked) {
        if (!exercise->shown[std::size_t(line.number)])
            return &line;
    }
    return nullptr;
}

bool Tutor::hasLineToShow() const
{
    if (!exercise || !correctionOffered())
        return false;
    return nextToShow() != nullptr;
}

std::optional<PupilEvent> Tutor::showNextLine(const QDateTime &now)
{
    if (!hasLineToShow())
        return std::nullopt;
    Exercise &e = *exercise;
    const WorkedLine &worked = *nextToShow();
    e.shownWorked.push_back(worked);
    // Moves the next call on to the following line, and marks later verdicts on this one as
    // helped.
    e.shown[std::size_t(worked.number)] = true;

    PupilEvent event = eventOf(worked.number, LineOutcome::Shown, now);
    event.helpShown = true;
    take(event);
    return event;
}

// Both updates belong together: remember rebuilds known from runEvents, so an event added to known
// alone would be lost there.
void Tutor::take(const PupilEvent &event)
{
    runEvents.append(event);
    known.add(event);
}

} // namespace velorim
