// The pupil's record: the time of writing one event on the click's path (goal: under 2 ms median),
// and of opening a record of 100,000 events (a year of daily use) and giving the mastery of every
// skill, as the program does after its first paint (goal: well under 100 ms); then of opening it
// and reading all its events, as a report of them does, and of computing the mastery from them.
// Each read is made in a new process, as at the program's start. The records are made in the
// folder given as argument, on the disk the program would use, or in a new folder under the
// current one.
//
//   velorim_record_time [folder]
//   velorim_record_time --mastery <record folder>   the mastery given once, printed as "<ms>
//   <processor ms> <faults> <exercises>"
//   velorim_record_time --read <record folder>   one read, printed as "<ms> <processor ms>
//   <faults> <events> <ms with the mastery> <processor ms of the mastery>"

#include "../tests/sampleevents.h"
#include "pupilrecord.h"
#include "recordtables.h"
#include "transaction.h"
#include "tutor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

using namespace velorim;

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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

// \return the pages of memory this process has touched for the first time so far.
long PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Writes the sample events \a first to \a first + \a count - 1 into the record in \a folder, made
// if needed, in one transaction: faster than a pupil could.
bool Fill(const QString &folder, int first, int count)
{
    PupilRecord::open(folder);
    bool written = true;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "fill");
        database.setDatabaseName(QDir(folder).filePath(PupilRecord::fileName()));
        database.open();
        Transaction transaction(database);
        EventWriter writer(database);
        for (int n = first; n < first + count && written; ++n)
            written = writer.write(sampleevents::Event(n));
        written = written && transaction.commit();
    }
    QSqlDatabase::removeDatabase("fill");
    return written;
}

// \return the time of reading the record in \a folder once in this process, in milliseconds, or
// a negative number if it has not \a count events.
double ReadHere(const QString &folder, int count)
{
    QElapsedTimer timer;
    timer.start();
    const bool read = PupilRecord::open(folder)->events().size() == count;
    return read ? double(timer.nsecsElapsed()) / 1e6 : -1;
}

// Opens the record in \a folder and gives the mastery of its events once, as the program after
// its first paint, printing "<ms> <processor ms> <pages touched> <exercises>".
int MasteryOnce(const QString &folder)
{
    const long faults = PageFaults();
    QElapsedTimer timer;
    timer.start();
    const double processorStart = ProcessorMilliseconds();
    const std::unique_ptr<PupilRecord> record = PupilRecord::open(folder);
    Tutor tutor;
    tutor.remember(record->mastery());
    std::printf("%.2f %.2f %ld %d\n", double(timer.nsecsElapsed()) / 1e6,
                ProcessorMilliseconds() - processorStart, PageFaults() - faults,
                tutor.mastery().exercises());
    return 0;
}

// Opens the record in \a folder and reads its events once, as a report of them does, then
// computes the mastery from them, printing "<ms> <processor ms> <pages touched> <events> <ms
// with the mastery> <processor ms of the mastery>".
int ReadOnce(const QString &folder)
{
    const long faults = PageFaults();
    QElapsedTimer timer;
    timer.start();
    const double processorStart = ProcessorMilliseconds();
    const std::unique_ptr<PupilRecord> record = PupilRecord::open(folder);
    const QList<PupilEvent> events = record->events();
    const double read = double(timer.nsecsElapsed()) / 1e6;
    const double readProcessor = ProcessorMilliseconds() - processorStart;
    const long readFaults = PageFaults() - faults;
    const double masteryStart = ProcessorMilliseconds();
    Tutor tutor;
    tutor.remember(events);
    std::printf("%.2f %.2f %ld %lld %.2f %.2f\n", read, readProcessor, readFaults,
                static_cast<long long>(events.size()), double(timer.nsecsElapsed()) / 1e6,
                ProcessorMilliseconds() - masteryStart);
    return 0;
}

// \return the figures that the program at \a program prints when run with \a arguments, or
// nothing when it does not print \a count of them.
std::optional<QList<double>> Figures(const QString &program, const QStringList &arguments,
                                     qsizetype count)
{
    QProcess reader;
    reader.start(program, arguments);
    reader.waitForFinished(60000);
    const QList<QByteArray> printed = reader.readAllStandardOutput().trimmed().split(' ');
    if (printed.size() != count)
        return std::nullopt;
    QList<double> figures;
    for (const QByteArray &figure : printed)
        figures.append(figure.toDouble());
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments.at(1) == QStringLiteral("--read"))
        return ReadOnce(arguments.at(2));
    if (arguments.size() == 3 && arguments.at(1) == QStringLiteral("--mastery"))
        return MasteryOnce(arguments.at(2));
    QTemporaryDir scratch(QDir::current().filePath(QStringLiteral("record-bench-XXXXXX")));
    const QString base = arguments.size() > 1 ? arguments.at(1) : scratch.path();

    // One event per click, as the window writes them.
    {
        QElapsedTimer timer;
        timer.start();
        double processorStart = ProcessorMilliseconds();
        const std::unique_ptr<PupilRecord> record =
            PupilRecord::open(QDir(base).filePath(QStringLiteral("daily")));
        std::printf("Record: a new record made and opened in %.1f ms (%.1f ms of processor "
                    "time)\n",
                    double(timer.nsecsElapsed()) / 1e6, ProcessorMilliseconds() - processorStart);
        std::vector<double> times, processorTimes;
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
        std::printf("Record: one event written in %.3f ms median (%.3f ms of processor time), "
                    "%.3f ms at the 90th percentile, %.1f ms at most (1000 events; goal: median "
                    "< 2 ms)\n",
                    Median(times), Median(processorTimes), Percentile(times, 0.9),
                    Percentile(times, 1.0));
    }

    // A year of daily use.
    const int yearEvents = 100'000;
    const QString year = QDir(base).filePath(QStringLiteral("year"));
    // Written at once, then read once, which writes the digest that the program otherwise
    // writes every 1000 events; then 1000 more events, whose read writes a new digest.
    const double withoutDigest =
        Fill(year, 0, yearEvents - 1000) ? ReadHere(year, yearEvents - 1000) : -1;
    const double newDigest = Fill(year, yearEvents - 1000, 1000) ? ReadHere(year, yearEvents) : -1;
    if (withoutDigest < 0 || newDigest < 0) {
        std::printf("Record: the year's record could not be written\n");
        return 1;
    }
    // The mastery as the program gives it, checked against the one computed from the events.
    Mastery fromEvents;
    for (const PupilEvent &event : PupilRecord::open(year)->events())
        fromEvents.add(event);
    if (PupilRecord::open(year)->mastery() != fromEvents) {
        std::printf("Record: the mastery of the year's record is not that of its events\n");
        return 1;
    }

    std::vector<double> times, processorTimes, faults, mastered, masteryProcessor;
    std::vector<double> given, givenProcessor, givenFaults;
    for (int run = 0; run < 11; ++run) {
        const auto mastery =
            Figures(app.applicationFilePath(), {QStringLiteral("--mastery"), year}, 4);
        const auto read = Figures(app.applicationFilePath(), {QStringLiteral("--read"), year}, 6);
        if (!mastery || mastery->at(3) != fromEvents.exercises() || !read ||
            read->at(3) != yearEvents) {
            std::printf("Record: the year's record could not be read\n");
            return 1;
        }
        given.push_back(mastery->at(0));
        givenProcessor.push_back(mastery->at(1));
        givenFaults.push_back(mastery->at(2));
        times.push_back(read->at(0));
        processorTimes.push_back(read->at(1));
        faults.push_back(read->at(2));
        mastered.push_back(read->at(4));
        masteryProcessor.push_back(read->at(5));
    }
    std::printf("Record: %d events (%.1f MB on disk) opened and the mastery of every skill given, "
                "as the program does after its first paint, in %.1f ms median (%.1f ms of "
                "processor time, %.0f pages of memory touched), %.1f ms at most (11 new "
                "processes; goal: well under 100 ms)\n",
                yearEvents,
                double(QFileInfo(QDir(year).filePath(PupilRecord::fileName())).size()) / 1e6,
                Median(given), Median(givenProcessor), Median(givenFaults), Percentile(given, 1.0));
    std::printf("Record: the same events opened and read in full, as a report of them does, in "
                "%.1f ms median (%.1f ms of processor time, %.0f pages of memory touched), %.1f ms "
                "at most; with the mastery computed from them, %.1f ms median (the mastery alone "
                "%.1f ms of processor time)\n",
                Median(times), Median(processorTimes), Median(faults), Percentile(times, 1.0),
                Median(mastered), Median(masteryProcessor));
    std::printf("Record: the read that writes a new digest, every 1000 events, %.1f ms; the "
                "first read of %d events written without one, %.1f ms\n",
                newDigest, yearEvents - 1000, withoutDigest);
    return 0;
}
