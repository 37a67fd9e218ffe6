#pragma once

#include "exercisestate.h"
#include "fading.h"
#include "mastery.h"
#include "pupilevent.h"
#include "random.h"
#include "sheet.h"
#include "verdict.h"
#include "window.h"
#include "workedsolution.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace velorim {

// The worked solution is offered after this many "Non" on one exercise...
inline constexpr int WrongAnswersBeforeCorrection = 2;
// ... or this many refusals of one line, "Non" refusing the answer line.
inline constexpr int RefusalsBeforeCorrection = 3;

// The pupil's practice beside the window: the event that each verdict makes for the record, the
// mastery it tells, the worked solution on demand, and the choice of the next exercise.
class Tutor
{
public:
    // \a run names this run of the trainer among all runs of all trainers of the account; the
    // run's exercises are named after it.
    explicit Tutor(QString run = {});

    // Takes the events of the record from before this run, in the order they happened; the
    // run's own events count after them.
    void remember(const QList<PupilEvent> &earlier);
    // The same, from the mastery of those events (PupilRecord::mastery).
    void remember(const Mastery &earlier);

    // "Entraînement adapté": whether "Nouvelle consigne" chooses the type of the next exercise.
    void setAdaptive(bool on) { adaptive = on; }
    bool isAdaptive() const { return adaptive; }

    // "Nouvelle consigne": draws the next exercise, of a type chosen first and realistically
    // (DrawStyle::Realistic) when adaptive (ChoosePracticeType) or in a défi, otherwise exactly
    // as Button1Click draws; then starts its practice.
    // When adaptive, its first lines are then given worked as examples (ExampleLines): each is
    // validated without a message, its "Valider" button hidden, and counts as help on it; the
    // focus goes to the first field left to the pupil. \return the events of the examples.
    QList<PupilEvent> newExercise(ExerciseState &state, RandomSource &random, Window &window,
                                  const QDateTime &now);
    // "Défi": plans a défi (PlanChallenge), then draws its first exercise; "Nouvelle consigne"
    // draws the next ones, named as a défi's (ChallengeExerciseId), until the last is drawn.
    void startChallenge(ExerciseState &state, RandomSource &random, Window &window,
                        const QDateTime &now);
    // \return the number of the défi's exercise on screen, 1 to ChallengeExercises, or 0 out of
    // a défi.
    int challengeExercise() const { return challengeNumber; }
    // \return whether "Défi" is offered at \a now: out of a défi, one is due (ChallengeDue).
    bool challengeOffered(const QDateTime &now) const;
    // "Exercice d'une fiche…": shows \a exercise as ShowSheetExercise does, then starts its
    // practice as the exercise at \a place on its sheet, which its events keep; a défi stops.
    void sheetExercise(ExerciseState &state, Window &window, const SheetExercise &exercise,
                       const SheetPlace &place);

    // The verdict on working line \a line of the exercise in \a state is decided, before it is
    // shown; \a mistakes are those the diagnosis names for a wrong answer. The first try at a
    // line is the first verdict on it after the line above it is validated (a click before then
    // tries nothing). \return the event for the record, or nothing for a verdict that judges
    // nothing or no exercise started here.
    std::optional<PupilEvent> verdictDecided(const ExerciseState &state, int line,
                                             const Verdict &verdict, const QStringList &mistakes,
                                             const QDateTime &now);

    // \return whether "Voir la correction" is offered for the exercise on screen: after its
    // second "Non", after a third refusal of one of its lines, or when it works a skill to see
    // again with the teacher (SkillMastery::needsTeacher).
    bool correctionOffered() const;
    // \return the sentence that offers the worked solution for a skill to see again with the
    // teacher, or empty when the exercise works none.
    QString teacherNote() const;

    // \return the worked lines of the exercise shown so far, in order, as one row each.
    QStringList shownLines() const;
    // \return the same worked lines, as they are written on paper too.
    std::vector<WorkedLine> shownWorkedLines() const;
    // \return whether a worked line is left to show.
    bool hasLineToShow() const;
    // "Voir la correction", then "Ligne suivante": shows the next worked line of the exercise
    // (SolveExercise, on the exercise rebuilt from what the record keeps of it), which counts as
    // help on it. \return its event, or nothing when every line is shown or the correction is
    // not offered.
    std::optional<PupilEvent> showNextLine(const QDateTime &now);

    // \return the lines of the exercise on screen given as examples, with the texts of their
    // fields for the window to fill.
    QList<ExampleLine> examples() const
    {
        return exercise ? exercise->examples : QList<ExampleLine>();
    }
    // \return the reasons offered by "Pourquoi ?" for line \a line, when it is an example of the
    // exercise on screen.
    std::optional<ReasonChoice> reasonsFor(int line) const;
    // "Pourquoi ?": the pupil picked reason \a picked (0 to 2) for example line \a line.
    // \return its event (RightReason or WrongReason, the reason picked as its message), which
    // is no evidence on the line's skill; nothing when the line is no example or the reason none
    // of those offered.
    std::optional<PupilEvent> answerReason(int line, int picked, const QDateTime &now);

    const Mastery &mastery() const { return known; }
    // \return the events of this run, in the order they happened.
    const QList<PupilEvent> &events() const { return runEvents; }

private:
    // The exercise being practised.
    struct Exercise
    {
        QString id;
        RecordedExercise recorded;
        std::array<bool, 6> tried{};   // by line, 1 to 5
        std::array<int, 6> refusals{}; // by line
        std::array<bool, 6> shown{};   // by line: its worked form was shown
        int wrongAnswers = 0;
        std::vector<WorkedLine> worked; // its worked solution
        std::vector<WorkedLine> shownWorked; // the worked lines shown, in order
        QList<ExampleLine> examples;
    };

    // Starts the practice of the exercise just shown in \a state, at \a place on its sheet
    // when it is a sheet's.
    void startExercise(const ExerciseState &state, std::optional<SheetPlace> place);
    // Gives the first lines of the exercise just drawn as examples. \return their events.
    QList<PupilEvent> giveExamples(ExerciseState &state, Window &window, const QDateTime &now);
    // \return an event of the exercise on screen at \a now, on line \a line, with \a outcome.
    PupilEvent eventOf(int line, LineOutcome outcome, const QDateTime &now) const;
    // \return the next line of the worked solution not shown yet, or null.
    const WorkedLine *nextToShow() const;
    void take(const PupilEvent &event);

    QString run;
    bool adaptive = false;
    int exercisesDrawn = 0;
    Mastery known;
    QList<PupilEvent> runEvents;
    // The types drawn last, the latest last: from the record, then from this run.
    QList<quint8> recent;
    std::optional<Exercise> exercise;
    // The types of the défi's exercises still to draw, and the number of the one on screen.
    QList<quint8> challengePlan;
    int challengeNumber = 0;
};

} // namespace velorim
