#pragma once

class QComboBox;

namespace velorim {

// The height of an item in the drop-down of every list, in pixels.
inline constexpr int ListItemHeight = 19;

// Makes every item of the list's drop-down \a height pixels high.
void SetListItemHeight(QComboBox *list, int height = ListItemHeight);

} // namespace velorim
