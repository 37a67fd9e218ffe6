#pragma once

#include "mastery.h"
#include "pupilevent.h"

#include <QList>
#include <QString>

#include <memory>

namespace velorim {

// The pupil's record as the trainer uses it, without Qt SQL: the record (PupilRecord) lives in a
// module of its own that the trainer loads once its window is on screen, so that its start does
// not load Qt SQL. Each function is PupilRecord's.
class RecordAccess
{
public:
    virtual ~RecordAccess() = default;

    // Writes \a event after those still held. \return false when it could not be written: it is
    // then held, and written again with the next event and by flush().
    virtual bool append(const PupilEvent &event) = 0;
    // Writes the events still held, if the record can take them by now. \return whether none is
    // left held.
    virtual bool flush() = 0;
    // \return how many events of this run are held, not written yet.
    virtual int heldCount() const = 0;
    virtual QList<PupilEvent> events() const = 0;
    virtual Mastery mastery() const = 0;
    // \return the one sentence to tell the pupil about the record now, or empty: what opening
    // found, or that answers are held and not saved yet, or that they are saved at last. It may
    // change after append() and flush(); a caller tells it each time it changes.
    virtual QString notice() const = 0;
    virtual bool isInMemory() const = 0;
};

// The function of the record's module that opens the record in a folder (PupilRecord::open),
// under the name RecordOpenerName; the caller owns what it returns.
using RecordOpener = RecordAccess *(*)(const QString &folder);
inline constexpr char RecordOpenerName[] = "velorim_open_record";

// \return the record's module as the program finds it, beside itself.
QString RecordModule();

// Loads the record's module \a module and opens the pupil's record in \a folder through it.
// Where the module cannot be loaded, the events of the run are kept in memory and notice() tells
// the pupil so.
std::unique_ptr<RecordAccess> OpenRecord(const QString &folder,
                                         const QString &module = RecordModule());

// The sentence that tells the pupil that no record can be kept on this computer.
QString NoRecordNotice();

} // namespace velorim
