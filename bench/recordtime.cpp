// The pupil's record: the time of writing one event on the click's path (goal: under 2 ms median),
// and of opening a record of 100,000 events (a year of daily use) and reading them (goal: well
// under 100 ms). The records are made in the folder given as argument, on the disk the program
// would use, or in a new folder under the current one.

#include "../tests/sampleevents.h"
#include "pupilrecord.h"
#include "recordtables.h"
#include "transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace velorim;

namespace {

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

// \return the processor time this thread has used, in milliseconds: the machine's load left out.
double ProcessorMilliseconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

// \return the resident memory of this process, in MB.
double ResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// Writes \a count sample events into the record in \a folder in one transaction, faster than a
// pupil could.
bool Fill(const QString &folder, int count)
{
    PupilRecord::open(folder); // makes the record
    bool written = true;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "fill");
        database.setDatabaseName(QDir(folder).filePath(PupilRecord::fileName()));
        database.open();
        Transaction transaction(database);
        EventWriter writer(database);
        for (int n = 0; n < count && written; ++n)
            written = writer.write(sampleevents::Event(n));
        written = written && transaction.commit();
    }
    QSqlDatabase::removeDatabase("fill");
    return written;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch(QDir::current().filePath(QStringLiteral("record-bench-XXXXXX")));
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();

    // One event per click, as the window writes them.
    const QString daily = QDir(base).filePath(QStringLiteral("daily"));
    {
        std::vector<double> times, processorTimes;
        QElapsedTimer timer;
        timer.start();
        double processorStart = ProcessorMilliseconds();
        const std::unique_ptr<PupilRecord> record = PupilRecord::open(daily);
        const double opening = double(timer.nsecsElapsed()) / 1e6;
        const double openingProcessor = ProcessorMilliseconds() - processorStart;
        for (int n = 0; n < 1000; ++n) {
            const PupilEvent event = sampleevents::Event(n);
            timer.start();
            processorStart = ProcessorMilliseconds();
            if (!record->append(event)) {
                std::printf("Record: an event could not be written\n");
                return 1;
            }
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
            processorTimes.push_back(ProcessorMilliseconds() - processorStart);
        }
        std::printf("Record: a new record made and opened in %.1f ms (%.1f ms of processor "
                    "time)\n",
                    opening, openingProcessor);
        std::printf("Record: one event written in %.3f ms median (%.3f ms of processor time), "
                    "%.3f ms at the 90th percentile, %.3f ms at most (1000 events; goal: median "
                    "< 2 ms)\n",
                    Percentile(times, 0.5), Percentile(processorTimes, 0.5), Percentile(times, 0.9),
                    Percentile(times, 1.0));
    }

    // A year of daily use.
    const int yearEvents = 100'000;
    const QString year = QDir(base).filePath(QStringLiteral("year"));
    if (!Fill(year, yearEvents)) {
        std::printf("Record: the year's record could not be written\n");
        return 1;
    }
    std::vector<double> times, processorTimes;
    double memory = 0;
    qsizetype count = 0;
    for (int run = 0; run < 11; ++run) {
        const double before = ResidentMegabytes();
        QElapsedTimer timer;
        timer.start();
        const double processorStart = ProcessorMilliseconds();
        const std::unique_ptr<PupilRecord> record = PupilRecord::open(year);
        const QList<PupilEvent> events = record->events();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        processorTimes.push_back(ProcessorMilliseconds() - processorStart);
        memory = std::max(memory, ResidentMegabytes() - before);
        count = events.size();
    }
    const double megabytes =
        double(QFileInfo(QDir(year).filePath(PupilRecord::fileName())).size()) / 1e6;
    std::printf("Record: %lld events (%.1f MB on disk) opened and read in %.1f ms median "
                "(%.1f ms of processor time), %.1f ms at most (11 runs; goal: well under "
                "100 ms); %.1f MB of memory while held\n",
                static_cast<long long>(count), megabytes, Percentile(times, 0.5),
                Percentile(processorTimes, 0.5), Percentile(times, 1.0), memory);
    return count == yearEvents ? 0 : 1;
}
