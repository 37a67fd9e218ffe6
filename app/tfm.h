#pragma once

#include "challengesummary.h"
#include "controls.h"
#include "exercisestate.h"
#include "listcompletion.h"
#include "practicesession.h"
#include "pupilevent.h"
#include "pupilwork.h"
#include "random.h"
#include "sheet.h"
#include "window.h"

#include "ui_algoa.h"
#include "ui_algol.h"
#include "ui_commandrow.h"
#include "ui_tfm.h"

#include <QImage>
#include <QPalette>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace velorim {

class FigurePlace;
class ProgressView;
class RecordAccess;
class WidgetZoom;
class ZoomControl;

// The main window "VELORIM" with every control of the exercise. Its handlers read nothing
// themselves: each hands its click to the library, over the window operations below.
// The lines of the two working panels, hidden at start, are built when first needed.
class Tfm : public QWidget, public Window
{
    Q_OBJECT

public:
    // Shows one text to the pupil and returns once it has been read.
    using MessageShower = std::function<void(const QString &text)>;

    // The window over the exercise state and the random source that live beside it, for as
    // long as it exists. Ends by FormCreate.
    Tfm(ExerciseState &state, RandomSource &random, QWidget *parent = nullptr);
    ~Tfm() override;

    // Keeps the pupil's work for the account: the pupil's record in \a folder and "Entraînement
    // adapté" in \a settings, both read once the window has first been painted; every verdict is
    // then written to the record as it happens. Without it the window keeps nothing beyond its
    // run.
    void keepPupilWork(const QString &folder, QSettings *settings);
    // \return whether the record has been opened and read.
    bool isRecordOpen() const { return session.isRecordOpen(); }

    // Replaces the message box, for instance by a recorder of the texts.
    void setMessageShower(MessageShower shower);

    // Asks the pupil which sheet's exercise to show; nothing when cancelled.
    using SheetAsker = std::function<std::optional<SheetLookup>()>;
    // Replaces the dialog of "Exercice d'une fiche…", for instance by a scripted answer.
    void setSheetAsker(SheetAsker asker);

    // Asks the pupil who the report is of and where to write it; nothing when cancelled.
    using ReportAsker = std::function<std::optional<ReportExport>(const PupilIdentity &known)>;
    // Replaces the dialogs of "Exporter mon bilan…", for instance by a scripted answer.
    void setReportAsker(ReportAsker asker);
    // Reads what the pupil's report is made from.
    using WorkReader = std::function<PupilWork()>;
    // Gives "Exporter mon bilan…" the pupil's work to report, in place of pupilWork().
    void setWorkReader(WorkReader reader);
    // \return the pupil's work as the record and the practice hold it: every event of the
    // record (of the run only, before the record is open) and each skill's mastery.
    PupilWork pupilWork() const;
    // Keeps the name, class and identifier given for the report in \a settings, for the
    // account, and offers those kept there; without it they are kept for the run.
    void keepIdentityIn(QSettings *settings);

    // \return the place on its sheet of the exercise on screen, when it is a sheet's.
    const std::optional<SheetPlace> &sheetPlace() const { return currentSheetPlace; }
    // \return the sheet's number that "Exercice d'une fiche…" offers: the one of the sheet last
    // shown, in this run or, once keepPupilWork() was called, for the account; empty when none.
    QString offeredSheetNumber() const;

    QString text(Control field) const override;
    void clear(Control field) override;
    void setLabel(Control label, const QString &text) override;
    void setShown(Control control, bool shown) override;
    bool isShown(Control control) const override;
    void focus(Control field) override;
    void message(const QString &text) override;
    void close() override;

    // Runs a handler. An exception that escapes it is shown in the error box, with its text,
    // and the window goes on.
    void guard(const std::function<void()> &handler);

    // \return the widget of a control, building the working panels first if it is one of
    // theirs and they are not built yet.
    QWidget *widget(Control c) const;

    // The size the contents of the window are shown at, as the pupil chooses it.
    ZoomControl &zoomControl() const { return *sizeChoice; }

    // The pupil's practice over this run and the record.
    const Tutor &practice() const { return session.tutor(); }
    // \return "Mes progrès" once it has been opened, or null.
    ProgressView *progressView() const { return progress; }
    // \return the place beside the open panel once an exercise has been drawn, or null.
    FigurePlace *figure() const { return figurePlace; }
    // \return the line that tells the pupil what happened to the record, once there is one.
    QLabel *recordNotice() const { return notice; }

signals:
    // The record has been opened and what it holds taken into the pupil's mastery.
    void recordOpened();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // "Quitter" or the close box: the run's events held are written; the pupil is told how many
    // could not be.
    void closeEvent(QCloseEvent *event) override;

private:
    void Button2Click();
    void Button3Click();
    void Button1Click();
    // A "Valider" button: reads its line, lets the practice decide, shows what it decided.
    void validerClicked(Control button);
    // "Exercice d'une fiche…": shows the exercise of a printed sheet that the pupil names.
    void SheetExerciseClick();
    // "Exercice suivant": shows the next exercise of the sheet on screen.
    void NextSheetExerciseClick();
    // Shows the sheet's exercise found, notes its place and offers its sheet's number again.
    void showSheetExercise(const SheetLookup &found);
    // Shows the line that names the sheet's exercise on screen, with "Exercice suivant" when
    // there is a next one; hides it when the exercise on screen is not a sheet's.
    void showSheetLine();
    // "Exporter mon bilan…": asks who and where, then writes the pupil's report there and
    // says where, or why not.
    void ReportExportClick();
    // Seeds the random source, fills the rows of "Valider" buttons.
    void FormCreate();
    // "Mes progrès": opens the view of the pupil's mastery, window-modal.
    void showProgress();
    // "Défi": starts a défi and shows its first exercise.
    void ChallengeClick();
    // Offers "Défi" when one is due, and says why it is offered or not.
    void showChallengeOffer();
    // Says the défi's summary when the défi has just ended (ChallengeEnd), once.
    void tellChallengeEnd();
    // "Entraînement adapté" was checked or unchecked.
    void adaptiveToggled(bool on);
    // "Voir la correction", "Ligne suivante": shows the next worked line of the exercise.
    void showNextWorkedLine();
    // "Entraînement adapté": fills the fields of the lines given as examples, shows them read
    // only, and marks each with "Exemple" and "Pourquoi ?" in the place of its hidden "Valider"
    // button; the fields and marks of the exercise before are given back first.
    void showExamples(const QList<ExampleLine> &examples);
    // "Pourquoi ?" beside example line \a line: asks the pupil its reason, window-modal, and
    // writes the answer to the record.
    void whyAsked(int line);
    // Reads "Entraînement adapté" from the account's settings, opens the pupil's record and hands
    // it to the practice, and tells the pupil the record's notice, if any.
    void openRecord();
    // Shows \a text in the line under the program's own commands, when there is one; an empty
    // text hides the line.
    void showNotice(const std::optional<QString> &text);

    // Builds the lines of both working panels, in their tab order.
    void buildPanels();
    // Puts the controls in their Tab order, once the panels are built.
    void orderTabs();
    // Records the controls that are children of the parent and readies them for the pupil.
    void addControls(QWidget *parent);
    // Sizes the client area to the extent of the controls shown, so that scroll bars appear
    // only while the window is smaller than that.
    void fitClientArea();
    // Puts the angle mark over the name of the angle that begins at nameStart in the label.
    void placeAngleMark(QLabel *mark, const QLabel *label, qsizetype nameStart);
    // Puts both marks over the names of the angle in the data and the question.
    void placeAngleMarks();
    // Shows the exercise's figure, and beside it \a practice (the hint, the score, the worked
    // solution), in the place of the panel that is not open, built at the first exercise.
    void refreshFigure(const PracticeView &practice);
    // After the contents were shown at a new size: labels sized to their texts, the angle marks
    // drawn at the new size and put over their names again, the lists' items, the client area.
    void followZoom();
    // Draws the angle mark in its frame, at the window's size.
    void drawMark(QLabel *mark) const;

    Ui::Tfm ui;
    ExerciseState &state;
    RandomSource &random;
    MessageShower showMessage;
    SheetAsker askSheetExercise;
    ReportAsker askReportExport;
    WorkReader readWork;
    QSettings *identitySettings = nullptr;
    PupilIdentity knownIdentity; // the identity given last
    std::optional<SheetPlace> currentSheetPlace;
    QString lastSheetNumber; // of the sheet last shown in this run
    // The line over the command buttons while a sheet's exercise is worked, once there is one.
    QWidget *sheetLine = nullptr;
    QLabel *sheetLineText = nullptr;
    QPushButton *nextSheetExercise = nullptr;
    std::array<QWidget *, ControlNames.size()> controls{};
    // The program's own commands beside the exercise's, in a row between the command buttons
    // and the statement; last in the Tab order.
    QWidget *commandRow;
    Ui::CommandRow commands;
    Ui::AlgoA algoA;
    Ui::AlgoL algoL;
    bool panelsBuilt = false;
    QImage angleMark;
    ListCompletion *completion;
    PracticeSession session;
    ChallengeEnd challengeEnd;
    FigurePlace *figurePlace = nullptr;
    ProgressView *progress = nullptr;
    // The pupil's work: kept for the account once keepPupilWork() is called.
    QString recordFolder;
    QSettings *kept = nullptr;
    bool recordDue = false;         // to open after the next paint
    RecordAccess *record = nullptr; // once open; the practice owns it
    QLabel *notice = nullptr;
    // The fields of the examples shown, with the palette each had before, and their marks.
    struct ExampleField
    {
        QWidget *widget;
        QPalette palette;
        bool ownPalette;
        QString description; // its accessible description
    };
    QList<ExampleField> exampleFields;
    QList<QWidget *> exampleMarks;
    WidgetZoom *zoom;
    ZoomControl *sizeChoice;
};

} // namespace velorim
