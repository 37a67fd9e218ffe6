/*
 * Puts a new exercise on the trainer's window: empties the answers, has the generator fill the
 * state, then opens the panel that LengthMode selects and hides the other one. The generating
 * steps share one random source and run in a fixed order, so a source that replays the same draws
 * goes through the same steps; the worksheets rely on this.
 */
#include "newexercise.h"

#include "generator.h"
#include "naming.h"

namespace velorim {

namespace {

using C = Control;

// What opening a panel shows and hides, for one value of LengthMode.
struct PanelOpening
{
    Control panel, otherPanel;
    Control reminder, otherReminder;
    Control mark, otherMark;
    Control firstField;
};

constexpr PanelOpening AngleOpening = {C::AlgoA,   C::AlgoL,   C::Label21, C::Label20,
                                       C::accent2, C::accent1, C::Edit1};
constexpr PanelOpening LengthOpening = {C::AlgoL,   C::AlgoA,   C::Label20, C::Label21,
                                        C::accent1, C::accent2, C::Edit13};

} // namespace

void ClearAnswers(Window &window)
{
    for (Control field : AnswerFields)
        window.clear(field);
}

void Button1Click(ExerciseState &state, RandomSource &random, Window &window,
                  std::optional<quint8> type, DrawStyle draws)
{
    ClearAnswers(window);
    // Moving or adding a step that draws from the source shifts the draws after it, and with them
    // the exercises that a sheet's number gives.
    DrawLetters(state, random);
    NameSides(state, random);
    GenerateExercise(state, random, window, type, draws);
    window.setLabel(C::Consigne, state.TriangleName + QStringLiteral(" est rectangle en ") +
                                     state.RightVertex + u'.');

    const PanelOpening &open = state.LengthMode ? LengthOpening : AngleOpening;
    window.setShown(open.panel, true);
    window.setShown(open.otherPanel, false);
    window.setShown(open.reminder, true);
    window.setShown(open.otherReminder, false);
    window.setShown(open.mark, true);
    window.setShown(open.otherMark, false);
    window.focus(open.firstField);
    const ButtonRow &row = state.LengthMode ? state.LengthButtons : state.AngleButtons;
    // Slots count from 1, and an empty slot has no button to show.
    for (std::size_t k = 1; k <= 5; ++k) {
        if (row[k])
            window.setShown(*row[k], true);
    }
    // Must come after the loop, which has just shown this button: in angle mode the fourth one
    // starts hidden.
    if (!state.LengthMode && row[4])
        window.setShown(*row[4], false);

    for (std::size_t k = 1; k <= 4; ++k)
        state.LinePending[k] = true;
}

} // namespace velorim
