// The pupil's practice on the click's path: a refused line clicked in the real window, once
// without the record and once with it (the difference is the event's making and writing), and
// the event's making and writing alone, as the window does them (goal: under 2 ms median).
// The record is made in the folder given as argument, on the disk the program would use, or in
// a new folder under the current one. Run under a display.

#include "appearance.h"
#include "exercisestate.h"
#include "pupilrecord.h"
#include "random.h"
#include "tfm.h"
#include "tutor.h"
#include "verdict.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Clicks = 1000;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Slowest(const std::vector<double> &values)
{
    return *std::max_element(values.begin(), values.end());
}

// \return the times of clicking a refused statement in the real window, in milliseconds, its
// record kept in \a folder unless it is empty.
std::vector<double> RefusedClicks(const QString &folder)
{
    velorim::ExerciseState state;
    velorim::SeededRandom random(1);
    velorim::Tfm fm(state, random);
    fm.setMessageShower([](const QString &) {});
    QSettings settings(QDir(folder).filePath(QStringLiteral("velorim.conf")), QSettings::IniFormat);
    if (!folder.isEmpty())
        fm.keepPupilWork(folder, &settings);
    fm.show();
    while (!folder.isEmpty() && !fm.isRecordOpen())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    fm.findChild<QPushButton *>(QStringLiteral("Button1"))->click();

    const bool length = state.LengthMode;
    fm.findChild<QLineEdit *>(length ? QStringLiteral("Edit13") : QStringLiteral("Edit1"))
        ->setText(QStringLiteral("Dans le triangle"));
    auto *button =
        fm.findChild<QPushButton *>(length ? QStringLiteral("Button9") : QStringLiteral("Button4"));
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < Clicks; ++i) {
        timer.start();
        button->click();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return times;
}

// A window in memory that holds one exercise, for the tutor to read.
class Still : public velorim::Window
{
public:
    QString text(velorim::Control) const override { return {}; }
    void clear(velorim::Control) override {}
    void setLabel(velorim::Control, const QString &) override {}
    void setShown(velorim::Control, bool) override {}
    bool isShown(velorim::Control) const override { return false; }
    void focus(velorim::Control) override {}
    void message(const QString &) override {}
    void close() override {}
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    velorim::InstallAppearance();
    QTemporaryDir scratch(QDir::current().filePath(QStringLiteral("practice-bench-XXXXXX")));
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();

    const std::vector<double> without = RefusedClicks({});
    const std::vector<double> with = RefusedClicks(QDir(base).filePath(QStringLiteral("window")));

    // The event made by the tutor and written to the record, as the window does on each verdict.
    velorim::ExerciseState state;
    velorim::FillButtonRows(state);
    velorim::SeededRandom random(2);
    Still window;
    velorim::Tutor tutor(QStringLiteral("bench"));
    tutor.newExercise(state, random, window, QDateTime::currentDateTimeUtc());
    const std::unique_ptr<velorim::PupilRecord> record =
        velorim::PupilRecord::open(QDir(base).filePath(QStringLiteral("events")));
    const velorim::Verdict refused = velorim::Verdict::refuse(QStringLiteral("Erreur à l'angle"));
    std::vector<double> events;
    QElapsedTimer timer;
    for (int i = 0; i < Clicks; ++i) {
        timer.start();
        const std::optional<velorim::PupilEvent> event =
            tutor.verdictDecided(state, 1, refused, {}, QDateTime::currentDateTimeUtc());
        if (!event || !record->append(*event)) {
            std::printf("Practice: an event could not be written\n");
            return 1;
        }
        events.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    std::printf("A refused line clicked in the window, %d clicks: %.3f ms median without the "
                "record, %.3f ms with it (slowest %.3f ms)\n",
                Clicks, Median(without), Median(with), Slowest(with));
    std::printf("One verdict's event made and written: %.3f ms median, %.3f ms at most (goal: "
                "median < 2 ms)\n",
                Median(events), Slowest(events));
    return 0;
}
