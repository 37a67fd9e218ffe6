// A scripted pupil for the record's tests: opens the record in a folder, reads its events as the
// trainer does at its start, and writes sample events one at a time, as fast as it can. It prints
// "opening" when it starts opening the record, "open" once the record is open, "read" once its
// events are read, then the number of each event once it is written, each line at once, so that
// a test that kills it knows which events were committed.
//
//   velorim_record_pupil <folder> <first event number> <count, 0 for no end> <start time in ms>

#include "pupilrecord.h"
#include "sampleevents.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s folder first count start\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int first = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    const qint64 start = std::atoll(argv[4]);

    std::printf("opening\n");
    std::fflush(stdout);
    const std::unique_ptr<velorim::PupilRecord> record = velorim::PupilRecord::open(folder);
    if (record->isInMemory()) {
        std::fprintf(stderr, "in memory: %s\n", qPrintable(record->notice()));
        return 1;
    }
    std::printf("open\n");
    std::fflush(stdout);
    record->events();
    std::printf("read\n");
    std::fflush(stdout);
    for (int n = first; count == 0 || n < first + count; ++n) {
        if (!record->append(sampleevents::Event(n, start))) {
            std::fprintf(stderr, "event %d held in memory\n", n);
            return 1;
        }
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
    return 0;
}
