// A scripted pupil for the record's tests: opens the record in a folder, reads its events as the
// trainer does at its start, and writes sample events one at a time, as fast as it can. It prints
// "opening" when it starts opening the record, "open" once the record is open, "read" once its
// events are read, then the number of each event once it is written, each line at once, so that
// a test that kills it knows which events were committed.
//
//   velorim_record_pupil <folder> <first event number> <count, 0 for no end> <start time in ms>
//                        [--hold] [--full <from> <to> <file>] [--room <bytes>]
//
// With --hold, it goes on as the trainer does when the record keeps events in memory: it prints
// "in memory" instead of "open" for a record not open, "earlier <count>" after "read", the
// number of each event followed by " held" when it is held, "notice <sentence>" each time the
// record's notice changes, and at the end, after flush(), "held <count>". With --full, the disk is
// full from the <from>-th event of the run (from 0; -1 for before the record is opened) to before
// the <to>-th: before each of those events, zeros are written into the file until the disk takes
// no more (another program filling it), and before the <to>-th the file is removed.

#include "pupilrecord.h"
#include "sampleevents.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Writes zeros into \a path until the disk takes no more.
void Fill(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    const QByteArray zeros(4096, '\0');
    while (file.write(zeros) == zeros.size()) {
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    bool hold = false;
    int fullFrom = 0, fullTo = 0; // the disk is full before the events of the run in [from, to)
    QString filler;
    qint64 room = -1; // the bytes given back at the end of the full disk; -1 for all
    for (int i = 5; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hold") == 0) {
            hold = true;
        } else if (std::strcmp(argv[i], "--full") == 0 && i + 3 < argc) {
            fullFrom = std::atoi(argv[i + 1]);
            fullTo = std::atoi(argv[i + 2]);
            filler = QString::fromLocal8Bit(argv[i + 3]);
            i += 3;
        } else if (std::strcmp(argv[i], "--room") == 0 && i + 1 < argc) {
            room = std::atoll(argv[i + 1]);
            i += 1;
        } else {
            argc = 0;
        }
    }
    if (argc < 5) {
        std::fprintf(
            stderr,
            "usage: %s folder first count start [--hold] [--full from to file] [--room bytes]\n",
            argv[0]);
        return 2;
    }
    // Before the n-th event of the run: the disk as the test wants it.
    const auto disk = [&](int n) {
        if (filler.isEmpty())
            return;
        if (n >= fullFrom && n < fullTo)
            Fill(filler);
        else if (n == fullTo && room < 0)
            QFile::remove(filler);
        else if (n == fullTo)
            QFile::resize(filler, std::max<qint64>(0, QFileInfo(filler).size() - room));
    };
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int first = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    const qint64 start = std::atoll(argv[4]);

    disk(-1);
    std::printf("opening\n");
    std::fflush(stdout);
    const std::unique_ptr<velorim::PupilRecord> record = velorim::PupilRecord::open(folder);
    QString notice;
    const auto tellNotice = [&] {
        if (hold && record->notice() != notice) {
            notice = record->notice();
            std::printf("notice %s\n", qPrintable(notice));
        }
    };
    if (record->isInMemory() && !hold) {
        std::fprintf(stderr, "in memory: %s\n", qPrintable(record->notice()));
        return 1;
    }
    std::printf(record->isInMemory() ? "in memory\n" : "open\n");
    tellNotice();
    std::fflush(stdout);
    const qsizetype earlier = record->events().size();
    std::printf("read\n");
    if (hold)
        std::printf("earlier %lld\n", qlonglong(earlier));
    std::fflush(stdout);
    for (int n = first; count == 0 || n < first + count; ++n) {
        disk(n - first);
        const bool written = record->append(sampleevents::Event(n, start));
        if (!written && !hold) {
            std::fprintf(stderr, "event %d held in memory\n", n);
            return 1;
        }
        std::printf(written ? "%d\n" : "%d held\n", n);
        tellNotice();
        std::fflush(stdout);
    }
    if (hold) {
        record->flush();
        tellNotice();
        std::printf("held %d\n", record->heldCount());
    }
    return 0;
}
