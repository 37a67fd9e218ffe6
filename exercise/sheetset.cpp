/*
 * Builds a class set by copying the first sheet and counting its number upwards.
 */
#include "sheetset.h"

#include <algorithm>

namespace velorim {

std::vector<SheetId> SheetSet(const SheetId &first, int count)
{
    std::vector<SheetId> sheets;
    sheets.reserve(std::max(count, 0));
    for (int i = 0; i < count; ++i) {
        SheetId sheet = first;
        // Added in 64 bits, then wrapped: 999999999 + 1 gives 0.
        sheet.number = static_cast<quint32>((quint64(first.number) + quint64(i)) %
                                            (quint64(MaxSheetNumber) + 1));
        sheets.push_back(sheet);
    }
    return sheets;
}

} // namespace velorim
