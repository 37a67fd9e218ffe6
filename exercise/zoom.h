#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>

#include <array>

namespace velorim {

// The sizes the window's contents can be shown at, in percent of their own size.
inline constexpr std::array<int, 7> ZoomSteps = {100, 125, 150, 175, 200, 250, 300};
inline constexpr int NormalZoom = ZoomSteps.front();
inline constexpr int LargestZoom = ZoomSteps.back();

// The size the pupil chose: one of the steps, or the largest size at which the contents fit
// the window, whatever its size.
struct ZoomChoice
{
    bool fitsWindow = false;
    int percent = NormalZoom; // one of ZoomSteps; not used when fitsWindow

    bool operator==(const ZoomChoice &) const = default;
};

// \return the first step above the percent, or the largest step when there is none.
int ZoomIn(int percent);
// \return the last step below the percent, or the smallest step when there is none.
int ZoomOut(int percent);

// \return the largest whole percent, from NormalZoom to LargestZoom, at which contents whose
// extent at 100 % is \a extent fit inside \a room, each scaled length rounded as Scaled does.
int FittedZoom(QSize extent, QSize room);

// \return the percent a choice shows contents of \a extent at, in \a room.
int ZoomPercent(ZoomChoice choice, QSize extent, QSize room);

// \return the text a choice is kept as.
QString ZoomSettingText(ZoomChoice choice);
// \return the choice a kept text names; 100 % for any text that names none (empty, damaged,
// out of range, or a percent that is not a step).
ZoomChoice ReadZoomSetting(QStringView text);

// \return a length at percent, rounded to the nearest pixel, halves away from zero.
int Scaled(int length, int percent);
// \return a rectangle at percent, each of its four edges scaled on its own, so that two
// rectangles that touch or lie apart at 100 % still do, and its width and height are within a
// pixel of the scaled ones.
QRect ScaledRect(const QRect &rect, int percent);
QSize ScaledSize(QSize size, int percent);

} // namespace velorim
