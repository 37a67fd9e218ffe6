/*
 * Answers two button clicks, one with a message, one by closing.
 */
#include "commands.h"

namespace velorim {

void Button2Click(Window &window)
{
    window.message(FormulaReminder);
}

void Button3Click(Window &window)
{
    window.close();
}

} // namespace velorim
