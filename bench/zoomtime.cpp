// Time of a change of the size the window's contents are shown at, as the pupil waits for it:
// the new size applied and the window repainted, with an exercise and its figure on screen. Goes
// up the steps and down again a number of times (argument, 10 by default), then resizes the
// window between two sizes, at 100 % and with "Ajuster à la fenêtre". Prints the medians and the
// slowest. Run under a display.

#include "appearance.h"
#include "benchwindow.h"
#include "exercisestate.h"
#include "random.h"
#include "tfm.h"
#include "zoom.h"
#include "zoomcontrol.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using velorim::bench::ShowOverScreen;
using velorim::bench::Summary;
using velorim::bench::Times;

// The goal for a change of size, in milliseconds.
constexpr double GoalMs = 50;

void Print(const char *what, const std::vector<double> &millis)
{
    const Times t = Summary(millis);
    std::printf("  %-32s %4zu changes: median %.1f ms, 99%% under %.1f ms, slowest %.1f ms "
                "(goal < %.0f ms: %s)\n",
                what, millis.size(), t.median, t.p99, t.slowest, GoalMs,
                t.slowest < GoalMs ? "met" : "MISSED");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    velorim::InstallAppearance();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    velorim::ExerciseState state;
    velorim::SeededRandom random;
    velorim::Tfm fm(state, random);
    ShowOverScreen(fm);
    const QRect screen = fm.screen()->availableGeometry();
    fm.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    QApplication::processEvents();
    velorim::ZoomControl &zoom = fm.zoomControl();

    std::vector<int> steps(velorim::ZoomSteps.begin() + 1, velorim::ZoomSteps.end());
    steps.insert(steps.end(), velorim::ZoomSteps.rbegin() + 1, velorim::ZoomSteps.rend());
    std::vector<double> stepped;
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        for (int percent : steps) {
            timer.start();
            zoom.choose({false, percent});
            fm.repaint();
            stepped.push_back(timer.nsecsElapsed() / 1e6);
        }
    }

    // The window resized, at 100 % and with the contents fitted to it: from the resize asked of
    // the display to the window repainted at its new size. The first is what the display and
    // the toolkit take for any resize; the difference is the zoom's.
    const QSize sizes[] = {QSize(1280, 720), screen.size()};
    const QWidget *view = fm.findChild<QWidget *>(QStringLiteral("scrollArea"));
    const auto resizes = [&](velorim::ZoomChoice choice) {
        zoom.choose(choice);
        QApplication::processEvents();
        std::vector<double> millis;
        for (int round = 0; round < rounds * 2; ++round) {
            const QSize size = sizes[round % 2];
            timer.start();
            fm.resize(size);
            while (view->size() != size && timer.elapsed() < 1000)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            QApplication::processEvents();
            fm.repaint();
            millis.push_back(timer.nsecsElapsed() / 1e6);
        }
        return millis;
    };
    const std::vector<double> plain = resizes({false, velorim::NormalZoom});
    const std::vector<double> fitted = resizes({true, velorim::NormalZoom});

    std::printf("Change of size, with an exercise and its figure, window %dx%d:\n", screen.width(),
                screen.height());
    Print("steps 100 % to 300 % and back:", stepped);
    const Times atNormal = Summary(plain), atFitted = Summary(fitted);
    std::printf("  window resized between 1280x720 and the screen, %zu times each:\n"
                "    at 100 %%:                       median %.1f ms, slowest %.1f ms\n"
                "    fitted to the window:           median %.1f ms, slowest %.1f ms "
                "(the zoom's share: %.1f ms)\n",
                plain.size(), atNormal.median, atNormal.slowest, atFitted.median, atFitted.slowest,
                atFitted.median - atNormal.median);
    return 0;
}
