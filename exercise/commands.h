#pragma once

#include "window.h"

namespace velorim {

// "Rappel de la formule magique": shows the mnemonic of the three ratios; nothing else changes.
void Button2Click(Window &window);

// "Quitter": closes the window, which ends the program, without a question.
void Button3Click(Window &window);

} // namespace velorim
