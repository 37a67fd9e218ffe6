#pragma once

#include "controls.h"
#include "exercisestate.h"
#include "verdict.h"
#include "window.h"

#include <QList>
#include <QString>

#include <optional>

namespace velorim {

// Which working panels are shown, as the progression reads them from the window at a click.
struct OpenPanels
{
    bool angle = false;  // AlgoA
    bool length = false; // AlgoL

    bool operator==(const OpenPanels &) const = default;
};

// What a click on a "Valider" button shows, in this order: its message box, if any; then the
// buttons hidden, with the pending flags of the lines validated cleared; then the focus moved.
struct LineSteps
{
    QString message; // empty: no message box
    QList<Control> hidden;
    QList<int> validated; // the lines whose LinePending is cleared
    std::optional<Control> focus;

    bool operator==(const LineSteps &) const = default;
};

// The steps of validating working line k (1 to 4) while \a panels are shown: say so (except for
// line 4 while the length panel AlgoL is hidden), hide the line's "Valider" button in both rows
// and clear LinePending[k], then move on: line 3 of the angle panel validates line 4 too and
// focuses Edit11, line 3 of the length panel focuses Edit20, line 4 of the length panel focuses
// Edit23.
LineSteps ValidateLine(const ExerciseState &state, int k, OpenPanels panels);

// The steps of the exercise solved: say "Bravo !" and hide the answer line's "Valider" button in
// both rows. Nothing else changes.
LineSteps Congratulate(const ExerciseState &state);

// \return the steps that show \a verdict on working line \a line (1 to 5) while \a panels are
// shown: ValidateLine or Congratulate on acceptance, the message of a refusal or of a wrong
// answer, nothing for a verdict that ignores the line.
LineSteps StepsOf(const ExerciseState &state, int line, const Verdict &verdict, OpenPanels panels);

// Shows \a steps in their order through \a window, clearing the pending flags of the lines they
// validate in \a state once the message box is closed.
void ShowSteps(const LineSteps &steps, ExerciseState &state, Window &window);

} // namespace velorim
