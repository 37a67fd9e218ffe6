#pragma once

#include "diagnosis.h"
#include "eventstore.h"
#include "exercisestate.h"
#include "linebuttons.h"
#include "linehints.h"
#include "mastery.h"
#include "progression.h"
#include "pupilevent.h"
#include "random.h"
#include "sheet.h"
#include "tutor.h"
#include "window.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace velorim {

// What the practice shows beside the figure.
struct PracticeView
{
    QString hint;  // after a "Non" or a refused line: "Indice : ...", or empty
    bool sideWords = false; // the hint names the sides: the figure writes their words
    QString score; // the score of the run's exercises, or empty while none counts
    bool correctionOffered = false;
    QString teacherNote;
    std::vector<WorkedLine> shownWorkedLines; // the worked lines shown so far
    bool lineToShow = false;
    QString challenge; // during a défi: "Défi : exercice 2 sur 6", or empty
    QList<ExampleLine> examples; // "Entraînement adapté": the lines given worked, to fill

    bool operator==(const PracticeView &) const = default;
};

// What a click on a "Valider" button decided, to show in this order: its steps (the message
// box, the buttons hidden, the focus), the practice beside the figure, and the record's notice
// when it has changed.
struct ClickShowing
{
    LineSteps steps;
    PracticeView practice;
    std::optional<QString> notice;
};

// The pupil's practice over one run of the trainer, between the line checks and the window:
// it decides each click on a "Valider" button, makes its event and writes it to the pupil's
// record, and says what to show. It holds the events made before the record is open, and tells
// the record's notice each time it changes.
class PracticeSession
{
public:
    // \a run names this run among all runs of the trainer (Tutor).
    explicit PracticeSession(QString run = {});
    ~PracticeSession();

    // Keeps the run's events from now on: held until openRecord(), then written to the record.
    // Without it they stay in the practice only (Tutor::events).
    void keepEvents() { keeping = true; }
    // The pupil's record is open, with \a earlier the mastery of what it held before: takes
    // that into the practice, then writes the events held, in order.
    // \return the record's notice, when there is one to tell.
    std::optional<QString> openRecord(std::unique_ptr<EventStore> store, const Mastery &earlier);
    bool isRecordOpen() const { return store != nullptr; }

    // "Nouvelle consigne": draws the next exercise (Tutor::newExercise) and clears the hint;
    // writes the events of the lines it gives as examples.
    // \return the record's notice when it has changed.
    std::optional<QString> newExercise(ExerciseState &state, RandomSource &random, Window &window,
                                       const QDateTime &now);
    // "Défi": starts a défi and draws its first exercise (Tutor::startChallenge), clears the
    // hint.
    void startChallenge(ExerciseState &state, RandomSource &random, Window &window,
                        const QDateTime &now);
    // "Exercice d'une fiche…": shows a sheet's exercise (Tutor::sheetExercise), clears the
    // hint.
    void sheetExercise(ExerciseState &state, Window &window, const SheetExercise &exercise,
                       const SheetPlace &place);

    // A click on a "Valider" button, from what its line held at the click (ReadLine): decides
    // the verdict, makes its event and writes it, diagnoses a wrong answer once for the hint and
    // the record. \return what to show (ShowSteps, then the practice and the notice).
    ClickShowing click(ExerciseState &state, const LineEntry &entry, const QDateTime &now);

    // "Voir la correction", "Ligne suivante": shows the next worked line and writes its event.
    // \return the record's notice when it has changed.
    std::optional<QString> showNextLine(const QDateTime &now);

    // \return the reasons "Pourquoi ?" offers for example line \a line (Tutor::reasonsFor).
    std::optional<ReasonChoice> reasonsFor(int line) const { return practice.reasonsFor(line); }
    // What the practice decided of a reason picked: whether it is the right one, and the
    // record's notice when it has changed.
    struct ReasonVerdict
    {
        bool right = false;
        std::optional<QString> notice;
    };
    // "Pourquoi ?": the pupil picked reason \a picked for example line \a line; writes its
    // event (Tutor::answerReason). \return the verdict, or nothing when the line has no
    // reasons to pick or \a picked is none of them.
    std::optional<ReasonVerdict> answerReason(int line, int picked, const QDateTime &now);

    // The run ends: writes the events still held. \return how many could not be written.
    int finish();

    // \return what to show beside the figure now.
    PracticeView view() const;
    const Tutor &tutor() const { return practice; }
    // "Entraînement adapté".
    void setAdaptive(bool on) { practice.setAdaptive(on); }

private:
    // Writes \a event to the record, or holds it until the record is open.
    // \return the record's notice when it has changed.
    std::optional<QString> keep(const PupilEvent &event);
    // \return the record's notice if it differs from the last one told, which it becomes.
    std::optional<QString> changedNotice();

    Tutor practice;
    Diagnosis diagnosis; // of the last wrong answer, until the next click of the answer line
    LineHint lineHint; // of the last click's refused working line, shown before the diagnosis
    bool keeping = false;
    QList<PupilEvent> held; // before the record is open
    std::unique_ptr<EventStore> store;
    QString toldNotice;
};

// \return the diagnosis of a wrong answer, from \a answer, the answer field's text with its unit,
// in the exercise of \a state.
Diagnosis DiagnoseAnswerField(const ExerciseState &state, QStringView answer);

// \return the sentence that tells the pupil, at the end of a run, that \a count of its answers
// could not be written to the record.
QString UnsavedAnswersMessage(int count);

} // namespace velorim
