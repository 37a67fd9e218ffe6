// Time of "Nouvelle consigne" in the real window with its figure: the click's handler alone, and
// the handler followed by the window's repaint, as the pupil waits for it. Prints the medians
// and the slowest of a number of clicks (argument, 1000 by default). Run under a display.

#include "appearance.h"
#include "benchwindow.h"
#include "exercisestate.h"
#include "figure.h"
#include "figurepainter.h"
#include "figureview.h"
#include "random.h"
#include "tfm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <vector>

using velorim::bench::ShowOverScreen;
using velorim::bench::Summary;
using velorim::bench::Times;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    velorim::InstallAppearance();
    const int clicks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;

    velorim::ExerciseState state;
    velorim::SeededRandom random;
    velorim::Tfm fm(state, random);
    ShowOverScreen(fm);
    auto *button = fm.findChild<QPushButton *>(QStringLiteral("Button1"));
    button->click(); // the first exercise builds the figure
    QApplication::processEvents();

    std::vector<double> handler, repainted;
    QElapsedTimer timer;
    for (int i = 0; i < clicks; ++i) {
        timer.start();
        button->click();
        handler.push_back(timer.nsecsElapsed() / 1000.0);
        fm.repaint();
        repainted.push_back(timer.nsecsElapsed() / 1000.0);
    }
    // The figure alone: its model built and painted into an image of its place.
    std::vector<double> figure;
    QImage place(329, 345, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < clicks; ++i) {
        timer.start();
        const velorim::FigureModel model = velorim::BuildFigure(state);
        place.fill(Qt::white);
        QPainter painter(&place);
        painter.setFont(fm.findChild<velorim::FigureView *>()->font());
        velorim::PaintFigure(painter, model, QRectF(place.rect()));
        painter.end();
        figure.push_back(timer.nsecsElapsed() / 1000.0);
    }
    const Times alone = Summary(handler), painted = Summary(repainted);
    const Times drawn = Summary(figure);
    std::printf("\"Nouvelle consigne\", %d clicks, window %dx%d:\n", clicks, fm.width(),
                fm.height());
    std::printf("  handler:            median %.0f us, 99%% under %.0f us, slowest %.0f us\n",
                alone.median, alone.p99, alone.slowest);
    std::printf("  handler + repaint:  median %.0f us, 99%% under %.0f us, slowest %.0f us\n",
                painted.median, painted.p99, painted.slowest);
    std::printf("  figure model + paint: median %.0f us, 99%% under %.0f us\n", drawn.median,
                drawn.p99);
    return 0;
}
