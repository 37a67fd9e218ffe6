// The record's module: the pupil's record (PupilRecord) for a program that loads it when needed,
// with Qt SQL, through OpenRecord(), which first asks its version.

#include "pupilrecord.h"
#include "recordaccess.h"

namespace velorim {

namespace {

class ModuleRecord : public RecordAccess
{
public:
    explicit ModuleRecord(std::unique_ptr<PupilRecord> record) : m_record(std::move(record)) {}

    bool append(const PupilEvent &event) override { return m_record->append(event); }
    bool flush() override { return m_record->flush(); }
    int heldCount() const override { return m_record->heldCount(); }
    QList<PupilEvent> events() const override { return m_record->events(); }
    Mastery mastery() const override { return m_record->mastery(); }
    QString notice() const override { return m_record->notice(); }
    bool isInMemory() const override { return m_record->isInMemory(); }

private:
    std::unique_ptr<PupilRecord> m_record;
};

} // namespace

} // namespace velorim

// The version the module tells; a build of the module for the tests tells another one.
#ifndef VELORIM_RECORD_MODULE_VERSION
#define VELORIM_RECORD_MODULE_VERSION velorim::RecordModuleVersion
#endif

extern "C" Q_DECL_EXPORT int velorim_record_module_version()
{
    return VELORIM_RECORD_MODULE_VERSION;
}

extern "C" Q_DECL_EXPORT velorim::RecordAccess *velorim_open_record(const QString &folder)
{
    return new velorim::ModuleRecord(velorim::PupilRecord::open(folder));
}
