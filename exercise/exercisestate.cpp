/*
 * Assigns both button rows whole; the first button listed gets index 1, so AngleButtons[1] is
 * Button4.
 */
#include "exercisestate.h"

namespace velorim {

void FillButtonRows(ExerciseState &state)
{
    state.AngleButtons = {
        {Control::Button4, Control::Button5, Control::Button6, Control::Button7, Control::Button8}};
    state.LengthButtons = {{Control::Button9, Control::Button10, Control::Button11,
                            Control::Button12, Control::Button13}};
}

} // namespace velorim
