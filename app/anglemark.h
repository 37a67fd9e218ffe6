#pragma once

#include <QRect>

class QLabel;

namespace velorim {

// The frame of an angle mark as the form gives it: 33 x 9 pixels, the mark drawn 33 x 6 in it.
inline constexpr int AngleMarkWidth = 33;
inline constexpr int AngleMarkHeight = 9;
// Rows of background between the mark's lowest ink and the top of the name's letters.
inline constexpr int AngleMarkGap = 3;

// \return the frame, in the coordinates of the label's parent, of the angle mark over the three
// letters of an angle's name that begin at nameStart in the label's text: the mark's ink centred
// over the letters' ink and ending AngleMarkGap rows above them, measured with the label's own
// font. The frame is 33 x 9, or wider for a name whose letters are wider than the mark; the
// frame, the gap and the margins are at \a percent of their size, as the label's font is.
QRect AngleMarkFrame(const QLabel &label, qsizetype nameStart, int percent = 100);

} // namespace velorim
