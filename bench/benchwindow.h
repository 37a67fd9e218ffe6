// What the window benchmarks share: the summary of a series of times, and the window shown over
// the whole screen as a maximized window is.

#pragma once

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace velorim::bench {

struct Times
{
    double median;
    double p99;
    double slowest;
};

inline Times Summary(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[times.size() * 99 / 100], times.back()};
}

// Shows \a window maximized; without a window manager the window is not maximized, so it is
// given the screen.
inline void ShowOverScreen(QWidget &window)
{
    window.showMaximized();
    QApplication::processEvents();
    const QRect screen = window.screen()->availableGeometry();
    if (window.size() != screen.size())
        window.setGeometry(screen);
}

} // namespace velorim::bench
