#pragma once

#include "controls.h"
#include "exercisestate.h"
#include "handlers.h"
#include "progression.h"
#include "verdict.h"
#include "window.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

namespace velorim {

// The fields that a working line's check reads, in the order it reads them.
class LineFields
{
public:
    constexpr LineFields(std::initializer_list<Control> fields) : count(fields.size())
    {
        std::copy(fields.begin(), fields.end(), items.begin());
    }

    constexpr const Control *begin() const { return items.data(); }
    constexpr const Control *end() const { return items.data() + count; }
    constexpr std::size_t size() const { return count; }
    constexpr Control operator[](std::size_t i) const { return items[i]; }

private:
    std::array<Control, MostLineFields> items{};
    std::size_t count;
};

// One "Valider" button: its working line, the fields its line's check reads, and that check.
struct LineButton
{
    Control button;
    int line; // 1 to 5
    LineFields fields;
    Verdict (*check)(ExerciseState &state, const LineTexts &texts);
};

// The ten "Valider" buttons, the angle panel's row then the length panel's, each in line order.
// Button7, the angle panel's line 4, is never shown.
extern const std::array<LineButton, 10> LineButtons;

// \return the row of the table for \a button, or null when it is no "Valider" button.
const LineButton *LineButtonOf(Control button);

// What a click on a "Valider" button needs of the window, read at once at the click.
struct LineEntry
{
    Control button = Control::Button4;
    LineTexts texts;   // of the button's fields, in their order
    OpenPanels panels; // as the progression reads them

    // \return the text of the answer field (the last field of line 5).
    const QString &answer() const;
};

// \return what a click on the "Valider" button \a button reads of \a window.
LineEntry ReadLine(const Window &window, Control button);

// What a click decides from its line: the check's verdict, and the steps that show it.
struct LineDecision
{
    int line = 0;
    Verdict verdict;
    LineSteps steps;
};

// Decides a click from what its line holds. Changes nothing in \a state but AngleRad (at the
// length panel's answer line); the pending flags change when the steps are shown (ShowSteps).
LineDecision DecideLine(ExerciseState &state, const LineEntry &entry);

} // namespace velorim
