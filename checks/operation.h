#pragma once

#include "exercisestate.h"
#include "verdict.h"

#include <QString>
#include <QStringView>

namespace velorim {

// The texts that the operation line of the length panel is judged on, read at the click.
struct OperationLineTexts
{
    QString name;      // Edit20: the sought side's name
    QString measure;   // Edit21: the given side's measure
    QString operation; // ComboBox7: "x" or ":"
    QString relation;  // ComboBox6
    QString angle;     // Edit22
    QString overBar;   // Edit18: line 3's numerator
    QString underBar;  // Edit19: line 3's denominator
};

// The operands and operation of line 4 against the fraction of line 3 as it stands:
// \a first is compared with the text under line 3's bar, then \a second with the text over it.
// The sought side's name (\a first for a quotient, \a second for a product) may have its two
// letters exchanged; the measure must be the line-3 text exactly. Then the operation must be
// "x" for a product, ":" for a quotient.
// \return acceptance, or the refusal for the first fault.
Verdict CheckOperationLine(QStringView first, QStringView second, bool productExpected,
                           const OperationLineTexts &line);

// Line 4 of the length panel, once line 3 is validated: the ratio, the angle's measure, then
// CheckOperationLine with the operands in the order the exercise type asks for (the sought
// side under line 3's bar for types 3, 6, 9: a quotient; over it otherwise: a product).
// \return acceptance, or the refusal for the first fault.
Verdict CheckOperation(const ExerciseState &state, const OperationLineTexts &line);

} // namespace velorim
