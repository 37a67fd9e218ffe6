#include "anglemark.h"

#include "picturefit.h"
#include "zoom.h"

#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace velorim {

namespace {

// Columns of background left on each side of a name whose letters are wider than the mark.
constexpr int WideNameMargin = 2;
// The angle mark's picture: 100 x 20 pixels.
constexpr QSize MarkPicture(100, 20);

} // namespace

QRect AngleMarkFrame(const QLabel &label, qsizetype nameStart, int percent)
{
    const QString text = label.text();
    const QString name = text.mid(nameStart, 3);
    const QFontMetricsF metrics(label.font());
    const QRectF ink = metrics.tightBoundingRect(name);

    // QLabel draws plain text from the left of its contents, centred vertically.
    const QRect contents = label.contentsRect();
    const qreal origin = contents.left() + metrics.horizontalAdvance(text.left(nameStart));
    const qreal baseline = contents.top() +
                           (contents.height() - QFontMetrics(label.font()).height()) / 2 +
                           QFontMetrics(label.font()).ascent();

    const QSize frame = ScaledSize(QSize(AngleMarkWidth, AngleMarkHeight), percent);
    const int width =
        std::max(frame.width(), int(std::ceil(ink.width())) + 2 * Scaled(WideNameMargin, percent));
    const int drawnHeight =
        FittedSize(ScaledSize(MarkPicture, percent), QSize(width, frame.height())).height();
    const qreal centre = origin + ink.center().x();
    const int left = int(std::lround(centre - width / 2.0));
    const int inkTop = int(std::floor(baseline + ink.top()));
    const int top = inkTop - Scaled(AngleMarkGap, percent) - drawnHeight;
    return QRect(label.pos() + QPoint(left, top), QSize(width, frame.height()));
}

} // namespace velorim
