/*
 * Works out what a click on "Valider" changes, apart from doing it. StepsOf turns a verdict into a
 * LineSteps value through ValidateLine or Congratulate, which only read the exercise's state;
 * ShowSteps alone then touches the window and the pending flags.
 */
#include "progression.h"

#include "messages.h"

namespace velorim {

namespace {

void hide(LineSteps &steps, const std::optional<Control> &button)
{
    // A row may have no button for a line; nothing is then added.
    if (button)
        steps.hidden << *button;
}

// Adds the steps of validating line k to \a steps.
void validate(LineSteps &steps, const ExerciseState &state, int k, OpenPanels panels)
{
    Q_ASSERT(k >= 1 && k <= 4);
    const auto line = static_cast<std::size_t>(k);
    if (k != 4 || panels.length)
        steps.message = messages::LineAccepted;
    hide(steps, state.AngleButtons[line]);
    hide(steps, state.LengthButtons[line]);
    steps.validated << k;

    if (k == 3) {
        if (panels.angle) {
            validate(steps, state, 4, panels);
            steps.focus = Control::Edit11;
        } else {
            steps.focus = Control::Edit20;
        }
    } else if (k == 4 && panels.length) {
        steps.focus = Control::Edit23;
    }
}

} // namespace

LineSteps ValidateLine(const ExerciseState &state, int k, OpenPanels panels)
{
    LineSteps steps;
    validate(steps, state, k, panels);
    return steps;
}

LineSteps Congratulate(const ExerciseState &state)
{
    LineSteps steps;
    steps.message = messages::Congratulations;
    hide(steps, state.AngleButtons[5]);
    hide(steps, state.LengthButtons[5]);
    return steps;
}

LineSteps StepsOf(const ExerciseState &state, int line, const Verdict &verdict, OpenPanels panels)
{
    switch (verdict.outcome()) {
    case Verdict::Outcome::Accepted:
        return ValidateLine(state, line, panels);
    case Verdict::Outcome::Solved:
        return Congratulate(state);
    case Verdict::Outcome::Refused:
    case Verdict::Outcome::Wrong: {
        LineSteps steps;
        steps.message = verdict.message();
        return steps;
    }
    case Verdict::Outcome::Ignored:
        break;
    }
    return {};
}

void ShowSteps(const LineSteps &steps, ExerciseState &state, Window &window)
{
    // The message comes first, so the buttons, flags and focus change only once this call returns.
    if (!steps.message.isEmpty())
        window.message(steps.message);
    for (Control button : steps.hidden)
        window.setShown(button, false);
    for (int k : steps.validated)
        state.LinePending[static_cast<std::size_t>(k)] = false;
    if (steps.focus)
        window.focus(*steps.focus);
}

} // namespace velorim
