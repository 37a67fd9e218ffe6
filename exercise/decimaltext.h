#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace velorim {

// Writes a number in the general format: at most 15 significant digits (the 16th rounding
// the 15th half away from zero), trailing zeros dropped, fixed notation from 0,0001 to below
// 10^15 and scientific otherwise (1E-5, 1,5E20), a comma as separator, never a thousands
// separator. Independent of the user's locale.
QString DecimalText(long double value);

// Reads a decimal text: blanks, an optional sign, digits, an optional comma and digits, an
// optional exponent (E or e, optional sign, digits), blanks. A lone comma reads 0, an exponent
// without digits counts 0.
// \return the extended value nearest to the written number, or nothing when the text is not a
// number or lies beyond the extended range. Independent of the user's locale.
std::optional<long double> ReadDecimal(QStringView text);

// \return the text of a length given in tenths of a centimetre, in centimetres (125 -> 12,5).
QString LengthText(float tenths);

// \return the text of an angle in degrees (35 -> 35).
QString AngleText(float degrees);

} // namespace velorim
