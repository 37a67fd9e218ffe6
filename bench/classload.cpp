// Time of the class's results in the teacher's program: a class of pupils' reports, each
// holding a year of work, read from their folder and shown in the table, as the teacher waits
// for it after choosing the folder. Prints the median and the slowest of a number of runs, and
// the process's peak memory (resident set) after the reading alone and after the window.
//
//   velorim_class_time [runs [exercises]]     makes the class in a temporary folder and times it
//   velorim_class_time --write FOLDER [pupils [exercises]]
//                                             only writes such a class into FOLDER
//
// A year is taken as 16 000 exercises, about the 100 000 verdicts of a year of daily use.
// Run under a display.

#include "classview.h"
#include "samplereports.h"
#include "teacherwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

constexpr int ClassSize = 35;
constexpr int YearOfExercises = 16000;

const char *const FirstNames[] = {"Léa",   "Tom",   "Zoé",    "Hugo",  "Inès",  "Nathan", "Chloé",
                                  "Lucas", "Manon", "Yanis",  "Jade",  "Adam",  "Lina",   "Noah",
                                  "Emma",  "Rayan", "Louise", "Sacha", "Alice", "Éthan"};
const char *const LastNames[] = {"Martin",  "Bernard", "Dubois", "Thomas",  "Robert", "Richard",
                                 "Petit",   "Durand",  "Leroy",  "Moreau",  "Simon",  "Laurent",
                                 "Lefèvre", "Michel",  "García", "N'Diaye", "Nguyen"};

// Writes a class of \a pupils reports of \a exercises exercises each into \a folder.
bool WriteClass(const QString &folder, int pupils, int exercises)
{
    using velorim::Skill;
    for (int i = 0; i < pupils; ++i) {
        const QString name = QString::fromUtf8(FirstNames[i % std::size(FirstNames)]) + u' ' +
                             QString::fromUtf8(LastNames[(i * 7) % std::size(LastNames)]);
        const std::initializer_list<Skill> toSee = {Skill::TanOperation};
        const velorim::PupilReport report =
            samplereports::Report(name, QStringLiteral("3e B"), exercises, quint32(i + 1),
                                  i % 6 == 2 ? toSee : std::initializer_list<Skill>{});
        QFile file(QDir(folder).filePath(QStringLiteral("bilan-velorim-%1.txt").arg(i + 1)));
        const QByteArray bytes = velorim::WriteReport(report);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

// \return the process's peak resident memory so far, in megabytes, or -1 where it is not known.
double PeakMegabytes()
{
#ifdef Q_OS_UNIX
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) {
#ifdef Q_OS_MACOS
        return usage.ru_maxrss / 1e6; // bytes
#else
        return usage.ru_maxrss / 1e3; // kilobytes
#endif
    }
#endif
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 2 && arguments[1] == u"--write") {
        const int pupils = arguments.size() > 3 ? arguments[3].toInt() : ClassSize;
        const int exercises = arguments.size() > 4 ? arguments[4].toInt() : YearOfExercises;
        QDir().mkpath(arguments[2]);
        return WriteClass(arguments[2], pupils, exercises) ? 0 : 1;
    }
    const int runs = arguments.size() > 1 ? std::max(1, arguments[1].toInt()) : 10;
    const int exercises = arguments.size() > 2 ? arguments[2].toInt() : YearOfExercises;

    QTemporaryDir folder;
    if (!WriteClass(folder.path(), ClassSize, exercises))
        return 1;
    qint64 bytes = 0;
    for (const QFileInfo &file : QDir(folder.path()).entryInfoList(QDir::Files))
        bytes += file.size();

    std::vector<double> readings, times;
    std::size_t read = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer reading;
        reading.start();
        velorim::ClassResults results;
        velorim::AddReportFiles(results, {folder.path()}, QDateTime::currentDateTimeUtc());
        readings.push_back(reading.nsecsElapsed() / 1e6);
    }
    const double readPeak = PeakMegabytes();
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        velorim::TeacherWindow window(0);
        window.parts()->setCurrentWidget(window.classResults());
        window.classResults()->openFolder(folder.path());
        window.show();
        // Shown: the table painted once.
        window.repaint();
        QApplication::processEvents();
        times.push_back(clock.nsecsElapsed() / 1e6);
        // Reports beyond what a record can hold are set aside, and cost little.
        read = window.classResults()->results().pupils.size();
        if (read != std::size_t(ClassSize) && exercises <= velorim::MaxReportExercises) {
            std::fprintf(stderr, "the class was not read whole\n");
            return 1;
        }
    }
    std::sort(readings.begin(), readings.end());
    std::sort(times.begin(), times.end());
    std::printf("Class results: %d reports of %d exercises (%.1f MB in all) read in %.0f ms, "
                "read and shown in %.0f ms (medians of %d runs, slowest %.0f ms; goal < 1000 "
                "ms)\n",
                ClassSize, exercises, bytes / 1e6, readings[readings.size() / 2],
                times[times.size() / 2], runs, times.back());
    if (read != std::size_t(ClassSize))
        std::printf("Reports read: %zu of %d, the others set aside\n", read, ClassSize);
    std::printf("Peak memory: %.0f MB after the reading, %.0f MB with the window (goal < 300 "
                "MB)\n",
                readPeak, PeakMegabytes());
    return 0;
}
