// A record of many years of work in the real window: a record of 1,000,000 events (ten years of
// daily use) is made in the folder given as argument (or a new folder under the current one),
// then the trainer is started on it as the program starts. Prints the time from show() to the
// window's first paint, from the first paint to the record's mastery taken in (the window
// answers the pupil's clicks again then), and of "Mes progrès" from its click to its first paint
// (goal: under 1 s), median of 3 starts. Run under a display.
//
//   velorim_big_record [folder] [events]

#include "../tests/sampleevents.h"
#include "exercisestate.h"
#include "progressview.h"
#include "pupilrecord.h"
#include "random.h"
#include "recordtables.h"
#include "tfm.h"
#include "transaction.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velorim;

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Writes \a count sample events into the record in \a folder, in transactions of 100,000.
bool Fill(const QString &folder, int count)
{
    PupilRecord::open(folder);
    bool written = true;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "fill");
        database.setDatabaseName(QDir(folder).filePath(PupilRecord::fileName()));
        database.open();
        for (int first = 0; first < count && written; first += 100000) {
            Transaction transaction(database);
            EventWriter writer(database);
            for (int n = first; n < std::min(count, first + 100000) && written; ++n)
                written = writer.write(sampleevents::Event(n));
            written = written && transaction.commit();
        }
    }
    QSqlDatabase::removeDatabase("fill");
    return written;
}

// Waits for a widget's first paint.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

struct Start
{
    double toPaint = 0;
    double toRecord = 0;
    double progress = 0;
};

Start StartOn(const QString &folder)
{
    Start start;
    ExerciseState state;
    SeededRandom random(1);
    Tfm fm(state, random);
    fm.setMessageShower([](const QString &) {});
    QSettings settings(QDir(folder).filePath(QStringLiteral("velorim.conf")), QSettings::IniFormat);
    fm.keepPupilWork(folder, &settings);
    PaintWatch window(fm.findChild<QWidget *>(QStringLiteral("clientArea")));
    QElapsedTimer timer;
    timer.start();
    fm.show();
    while (!window.painted)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    start.toPaint = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    while (!fm.isRecordOpen())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    start.toRecord = double(timer.nsecsElapsed()) / 1e6;

    auto *progressButton = fm.findChild<QPushButton *>(QStringLiteral("progressButton"));
    timer.restart();
    progressButton->click();
    QWidget *view = fm.progressView();
    PaintWatch shown(view);
    while (!shown.painted)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    start.progress = double(timer.nsecsElapsed()) / 1e6;
    return start;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QTemporaryDir made(QDir::current().filePath(QStringLiteral("big-record-XXXXXX")));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : made.path();
    const int events = argc > 2 ? std::atoi(argv[2]) : 1000000;
    QElapsedTimer timer;
    timer.start();
    if (!Fill(folder, events)) {
        std::fprintf(stderr, "velorim_big_record: the record could not be made in %s\n",
                     qPrintable(folder));
        return 1;
    }
    std::printf("A record of %d events made in %.1f s\n", events, double(timer.elapsed()) / 1e3);

    std::vector<double> paints, records, progresses;
    for (int run = 0; run < 3; ++run) {
        const Start start = StartOn(folder);
        paints.push_back(start.toPaint);
        records.push_back(start.toRecord);
        progresses.push_back(start.progress);
    }
    std::printf("The trainer on it, median of 3 starts:\n"
                "  show() to the first paint: %.1f ms\n"
                "  first paint to the record taken in: %.1f ms\n"
                "  \"Mes progrès\" from its click to its first paint: %.1f ms (goal < 1000 ms)\n",
                Median(paints), Median(records), Median(progresses));
    return 0;
}
