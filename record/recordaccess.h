#pragma once

#include "mastery.h"
#include "eventstore.h"
#include "pupilevent.h"

#include <QList>
#include <QString>

#include <memory>

namespace velorim {

// The pupil's record as the trainer uses it, without Qt SQL: the record (PupilRecord) lives in a
// module of its own that the trainer loads once its window is on screen, so that its start does
// not load Qt SQL. Each function is PupilRecord's. As an EventStore, the practice writes to it:
// append() holds an event that cannot be written, written again with the next one and by
// flush(); notice() may change after either, and the practice tells it each time it changes.
class RecordAccess : public EventStore
{
public:
    virtual QList<PupilEvent> events() const = 0;
    virtual Mastery mastery() const = 0;
    virtual bool isInMemory() const = 0;
};

// The version of what the program and the record's module share: RecordAccess, the values it
// passes (PupilEvent, Mastery) and the opener. Raised whenever one of them changes: the module is
// built and installed under a name that holds it (velorim-record-<version>), and the program uses
// a module only once the module has told this same version.
inline constexpr int RecordModuleVersion = 3;

// The function of the record's module that tells its version, under the name
// RecordModuleVersionName; the first thing the program asks of a module, before anything else.
using RecordModuleVersionFunction = int (*)();
inline constexpr char RecordModuleVersionName[] = "velorim_record_module_version";

// The function of the record's module that opens the record in a folder (PupilRecord::open),
// under the name RecordOpenerName; the caller owns what it returns.
using RecordOpener = RecordAccess *(*)(const QString &folder);
inline constexpr char RecordOpenerName[] = "velorim_open_record";

// \return the record's module as the program finds it, beside itself.
QString RecordModule();

// Loads the record's module \a module, checks its version, and opens the pupil's record in
// \a folder through it. Where the module cannot be loaded or is of another version, the reason is
// logged (ModuleError()), the events of the run are kept in memory and notice() tells the pupil so.
std::unique_ptr<RecordAccess> OpenRecord(const QString &folder,
                                         const QString &module = RecordModule());

// \return why \a record keeps the run's events in memory because no record's module could be
// used: QLibrary's error, or the module's other version, naming the module's file; empty for a
// record opened through the module.
QString ModuleError(const RecordAccess &record);

// The sentence that tells the pupil that no record can be kept on this computer.
QString NoRecordNotice();

} // namespace velorim
