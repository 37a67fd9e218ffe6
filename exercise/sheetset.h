#pragma once

#include "sheet.h"

#include <vector>

namespace velorim {

// A class set: as many different sheets as pupils, from 1 to 200 of them.
inline constexpr int MaxSheetSet = 200;
// The longest pupil's name a sheet prints.
inline constexpr int MaxPupilNameLength = 60;

// \return the \a count sheets of the class set that begins with \a first: the count and kinds
// of \a first, numbered one after the other from its number on, 0 coming after 999 999 999.
// Each is a sheet of its own, found again in the trainer by its printed number.
std::vector<SheetId> SheetSet(const SheetId &first, int count);

} // namespace velorim
