#include "recordaccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace velorim {

using namespace Qt::StringLiterals;

namespace {

// The events of a run kept in memory, where the record's module cannot be loaded.
class RecordInMemory : public RecordAccess
{
public:
    bool append(const PupilEvent &event) override
    {
        m_events.append(event);
        return false;
    }
    bool flush() override { return m_events.isEmpty(); }
    int heldCount() const override { return int(m_events.size()); }
    QList<PupilEvent> events() const override { return m_events; }
    Mastery mastery() const override { return MasteryOf(m_events); }
    QString notice() const override { return NoRecordNotice(); }
    bool isInMemory() const override { return true; }

private:
    QList<PupilEvent> m_events;
};

} // namespace

QString RecordModule()
{
    // Where the build and the installation put it, from the program's folder.
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QString::fromUtf8(VELORIM_RECORD_MODULE));
}

std::unique_ptr<RecordAccess> OpenRecord(const QString &folder, const QString &module)
{
    // The module stays loaded until the program ends: the record's code is in it.
    QLibrary library(module);
    const auto open = reinterpret_cast<RecordOpener>(library.resolve(RecordOpenerName));
    if (open) {
        if (std::unique_ptr<RecordAccess> record{open(folder)})
            return record;
    }
    return std::make_unique<RecordInMemory>();
}

QString NoRecordNotice()
{
    return u"Velorim ne peut pas ouvrir de carnet de progrès sur cet ordinateur\u00a0: vos progrès "
           u"de cette séance ne seront pas enregistrés."_s;
}

} // namespace velorim
