#include "progression.h"

#include "messages.h"

namespace velorim {

namespace {

void hide(Window &window, const std::optional<Control> &button)
{
    if (button)
        window.setShown(*button, false);
}

// Shows a refusal's message; a verdict that ignores the line shows nothing.
void showRefusal(const Verdict &verdict, Window &window)
{
    if (verdict.outcome() == Verdict::Outcome::Refused)
        window.message(verdict.message());
}

} // namespace

void ValidateLine(ExerciseState &state, Window &window, int k)
{
    Q_ASSERT(k >= 1 && k <= 4);
    const auto line = static_cast<std::size_t>(k);
    if (k != 4 || window.isShown(Control::AlgoL))
        window.message(messages::LineAccepted);
    hide(window, state.AngleButtons[line]);
    hide(window, state.LengthButtons[line]);
    state.LinePending[line] = false;

    if (k == 3) {
        if (window.isShown(Control::AlgoA)) {
            ValidateLine(state, window, 4);
            window.focus(Control::Edit11);
        } else {
            window.focus(Control::Edit20);
        }
    } else if (k == 4 && window.isShown(Control::AlgoL)) {
        window.focus(Control::Edit23);
    }
}

void Congratulate(ExerciseState &state, Window &window)
{
    window.message(messages::Congratulations);
    hide(window, state.AngleButtons[5]);
    hide(window, state.LengthButtons[5]);
}

void ApplyLineVerdict(const Verdict &verdict, ExerciseState &state, Window &window, int k)
{
    window.verdictDecided(k, verdict);
    if (verdict.isAccepted())
        ValidateLine(state, window, k);
    else
        showRefusal(verdict, window);
}

void ApplyAnswerVerdict(const Verdict &verdict, ExerciseState &state, Window &window)
{
    window.verdictDecided(5, verdict);
    if (verdict.isAccepted())
        Congratulate(state, window);
    else
        showRefusal(verdict, window);
}

} // namespace velorim
