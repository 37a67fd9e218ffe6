// How the figure's layout fares over many exercises, in the trainer's place (for a new exercise,
// after line 2, and above a hint; the place keeps its size in a maximized window) and in a sheet's
// figure box (72 mm wide and 34, 42, 50 or 60 mm high, 10 pt): how many angle labels stand outside
// their angle (how many of them a "?"), beside another label, how many arcs touch the right-angle
// mark, how many labels meet, how many triangles span less than 45 % and 60 % of their box, and
// how many angle labels (and with them every label) are written smaller to fit.
// Arguments: the number of exercises (2500), the sheet number that draws them (1), and
// "realistic" to draw them as new sheets do rather than as the trainer's "Nouvelle consigne".

#include "../tests/figurefaults.h"
#include "../tests/rightentries.h"
#include "appearance.h"
#include "figure.h"
#include "figurepainter.h"
#include "figureview.h"
#include "random.h"
#include "sheet.h"
#include "tfm.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace velorim;

namespace {

struct Place
{
    std::string name;
    QRectF area;
    QFont font;
    QPaintDevice *device;
    bool words;
};

void Measure(const Place &place, const std::vector<SheetExercise> &exercises)
{
    const double line = QFontMetricsF(place.font, place.device).height();
    int outside = 0, soughtOutside = 0, crowded = 0, arc = 0, meet = 0, under45 = 0, under60 = 0,
        leaders = 0, beyondOpposite = 0, smaller = 0, allSmaller = 0;
    std::vector<double> spans;
    QElapsedTimer timer;
    timer.start();
    for (const SheetExercise &exercise : exercises) {
        ExerciseState state = exercise.state;
        state.LinePending[1] = state.LinePending[2] = !place.words;
        const FigureModel figure = BuildFigure(state);
        const FigureLayout layout = LayOutFigure(figure, place.area, place.font, place.device);
        const FigureFaults faults = FaultsOf(figure, layout, place.area, line);
        outside += faults.angleLabelOutside;
        soughtOutside += faults.angleLabelOutside && KindOf(state).seeksAngle();
        crowded += faults.angleLabelCrowded;
        arc += faults.arcTouchesMark;
        meet += faults.labelsMeet;
        under45 += faults.span < 0.45;
        under60 += faults.span < 0.60;
        spans.push_back(faults.span);
        leaders += !layout.leader.isNull();
        smaller += layout.textScale * layout.angleTextScale < 1;
        allSmaller += layout.textScale < 1;
        for (qsizetype i = 0; i < figure.labels.size(); ++i) {
            beyondOpposite +=
                figure.labels[i].role == LabelRole::AngleValue &&
                !figurefaults::InTriangle(layout.labelBoxes[i].center(), layout.points);
        }
    }
    const double micros = timer.nsecsElapsed() / 1000.0 / double(exercises.size());
    std::sort(spans.begin(), spans.end());
    const auto percent = [&](int n) { return 100.0 * n / double(exercises.size()); };
    std::printf("%s (%.0f x %.0f, line %.1f), %zu exercises:\n", place.name.c_str(),
                place.area.width(), place.area.height(), line, exercises.size());
    std::printf("  angle's label outside its angle: %d (%.1f %%), of them \"?\": %d\n", outside,
                percent(outside), soughtOutside);
    std::printf("  another label beside the angle's: %d (%.1f %%)\n", crowded, percent(crowded));
    std::printf("  arc touching the right-angle mark: %d (%.1f %%)\n", arc, percent(arc));
    std::printf("  labels meeting (each other, a side, the mark, the edge): %d (%.1f %%)\n", meet,
                percent(meet));
    std::printf("  triangle under 45 %% of its box: %d (%.1f %%), under 60 %%: %d (%.1f %%); "
                "smallest %.0f %%, median %.0f %%\n",
                under45, percent(under45), under60, percent(under60), spans.front() * 100,
                spans[spans.size() / 2] * 100);
    std::printf("  angle's label led out along the bisector: %d, of them beyond the opposite side: "
                "%d\n",
                leaders, beyondOpposite);
    std::printf(
        "  angle's label written smaller than the font: %d (%.1f %%), with every label: %d\n",
        smaller, percent(smaller), allSmaller);
    std::printf("  layout: %.0f us per figure\n", micros);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    InstallAppearance();
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2500;
    const quint32 number = argc > 2 ? quint32(std::atoi(argv[2])) : 1;
    const DrawStyle draws =
        argc > 3 && std::string(argv[3]) == "realistic" ? DrawStyle::Realistic : DrawStyle::Plain;
    const std::vector<SheetExercise> exercises = DrawSheet(number, count, KindChoice{}, draws);
    const auto notToScale =
        std::count_if(exercises.begin(), exercises.end(),
                      [](const SheetExercise &e) { return BuildFigure(e.state).notToScale; });
    std::printf("%s draws: %lld figures of %zu not to scale (%.1f %%)\n",
                draws == DrawStyle::Realistic ? "Realistic" : "Plain",
                static_cast<long long>(notToScale), exercises.size(),
                100.0 * double(notToScale) / double(exercises.size()));

    // The trainer's place, in the window at its restored size: for a new exercise, and once a
    // line is accepted and the score shows under it.
    ExerciseState state;
    SeededRandom random;
    Tfm fm(state, random);
    fm.setMessageShower([](const QString &) {});
    fm.showNormal();
    fm.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    QApplication::processEvents();
    FigureView *view = fm.findChild<FigureView *>();
    const QRectF fresh = view->figureArea();
    const Control line1 = state.LengthMode ? Control::Edit13 : Control::Edit1;
    fm.findChild<QLineEdit *>(QString::fromLatin1(controlName(line1).data()))
        ->setText(rightentries::entryOf(rightentries::entries(state), line1));
    fm
        .findChild<QPushButton *>(QString::fromLatin1(
            controlName(state.LengthMode ? Control::Button9 : Control::Button4).data()))
        ->click();
    QApplication::processEvents();
    const QRectF scored = view->figureArea();

    // A sheet's figure box, on the sheet's device.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(600);
    const double mm = writer.logicalDpiY() / 25.4;
    QFont sheetFont;
    sheetFont.setFamilies({QStringLiteral("Comic Neue"), QStringLiteral("Comic Sans MS"),
                           QStringLiteral("DejaVu Sans")});
    sheetFont.setPointSizeF(10);

    // The same place while a hint of three lines stands under the figure too.
    const QRectF hinted =
        scored.adjusted(0, 0, 0, -(3 * QFontMetricsF(view->font(), view).lineSpacing() + 4));

    std::vector<Place> places = {
        {"Trainer, restored window, new exercise", fresh, view->font(), view, false},
        {"Trainer, restored window, after line 2", scored, view->font(), view, true},
        {"Trainer, restored window, after line 2, a hint of three lines under the figure", hinted,
         view->font(), view, true},
    };
    // The sheet's figure box, from the lowest a sheet gives it to the highest.
    for (int height : {34, 42, 50, 60}) {
        places.push_back({"Sheet's figure box, 72 x " + std::to_string(height) + " mm",
                          QRectF(0, 0, 72 * mm, height * mm), sheetFont, &writer, false});
    }
    for (const Place &place : places)
        Measure(place, exercises);

    return 0;
}
