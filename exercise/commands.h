#pragma once

#include "window.h"

#include <QString>

namespace velorim {

// What "Rappel de la formule magique" shows: the mnemonic of the three ratios, then what its
// letters stand for and which side each word names.
inline const QString FormulaReminder =
    QStringLiteral("S O H C A H T O A\n"
                   "\n"
                   "Sinus = Opposé / Hypoténuse\n"
                   "Cosinus = Adjacent / Hypoténuse\n"
                   "Tangente = Opposé / Adjacent\n"
                   "\n"
                   "Opposé : le côté en face de l'angle.\n"
                   "Adjacent : le côté qui touche l'angle, sans être l'hypoténuse.\n"
                   "Hypoténuse : le côté en face de l'angle droit, le plus long.");

// "Rappel de la formule magique": shows FormulaReminder; nothing else changes.
void Button2Click(Window &window);

// "Quitter": closes the window, which ends the program, without a question.
void Button3Click(Window &window);

} // namespace velorim
