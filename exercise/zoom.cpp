/*
 * Computes the zoom and what it does to lengths, rectangles and sizes. A ZoomChoice is either a
 * fixed percentage or the fit to the window, which ZoomPercent resolves for a given extent and
 * room. The stepping functions search ZoomSteps by bisection and need it in ascending order.
 */
#include "zoom.h"

#include <algorithm>

namespace velorim {

namespace {

// How the choice of the largest size that fits the window is kept.
constexpr QStringView FitsWindowText = u"fit";

} // namespace

int ZoomIn(int percent)
{
    // Finds the first step strictly above, so a fitted percentage between two steps goes up to the
    // nearer one.
    const auto next = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), percent);
    return next == ZoomSteps.end() ? LargestZoom : *next;
}

int ZoomOut(int percent)
{
    const auto next = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), percent);
    return next == ZoomSteps.begin() ? NormalZoom : *(next - 1);
}

int FittedZoom(QSize extent, QSize room)
{
    if (extent.width() <= 0 || extent.height() <= 0)
        return NormalZoom;
    // Whole percents, rounded down: the scaled extent, rounded to the nearest pixel, is then
    // never beyond the room.
    const qint64 across = qint64(std::max(0, room.width())) * 100 / extent.width();
    const qint64 down = qint64(std::max(0, room.height())) * 100 / extent.height();
    // The tighter direction decides. Below NormalZoom the result is raised to it, so the extent
    // may then exceed the room.
    return int(std::clamp<qint64>(std::min(across, down), NormalZoom, LargestZoom));
}

int ZoomPercent(ZoomChoice choice, QSize extent, QSize room)
{
    return choice.fitsWindow ? FittedZoom(extent, room) : choice.percent;
}

QString ZoomSettingText(ZoomChoice choice)
{
    return choice.fitsWindow ? FitsWindowText.toString() : QString::number(choice.percent);
}

ZoomChoice ReadZoomSetting(QStringView text)
{
    if (text == FitsWindowText)
        return {true, NormalZoom};
    for (int step : ZoomSteps) {
        if (text == QString::number(step))
            return {false, step};
    }
    // Any other text, even a number that is not a step, gives the default choice.
    return {};
}

int Scaled(int length, int percent)
{
    const qint64 product = qint64(length) * percent;
    // Rounds halves away from zero on both sides: 3 at 150 gives 5, and -3 gives -5.
    return int(product >= 0 ? (product + 50) / 100 : -((-product + 50) / 100));
}

QRect ScaledRect(const QRect &rect, int percent)
{
    const int left = Scaled(rect.x(), percent);
    const int top = Scaled(rect.y(), percent);
    const int right = Scaled(rect.x() + rect.width(), percent);
    const int bottom = Scaled(rect.y() + rect.height(), percent);
    // Scales the edges and takes their difference, so rectangles that touch still touch: x 1,
    // width 1 at 150 runs from 2 to 3.
    return {left, top, right - left, bottom - top};
}

QSize ScaledSize(QSize size, int percent)
{
    return {Scaled(size.width(), percent), Scaled(size.height(), percent)};
}

} // namespace velorim
