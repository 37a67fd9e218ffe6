#include "recordaccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <utility>

namespace velorim {

using namespace Qt::StringLiterals;

namespace {

// The events of a run kept in memory, where the record's module cannot be used.
class RecordInMemory : public RecordAccess
{
public:
    explicit RecordInMemory(QString moduleError) : m_moduleError(std::move(moduleError)) {}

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

    const QString &moduleError() const { return m_moduleError; }

private:
    QList<PupilEvent> m_events;
    QString m_moduleError;
};

QString NoFunction(const QLibrary &library, const char *function)
{
    return u"%1 has no function %2"_s.arg(library.fileName(), QString::fromLatin1(function));
}

// Opens the record in \a folder through \a library once it has told its version. \return the
// record, or null with the reason in \a error.
std::unique_ptr<RecordAccess> OpenThrough(QLibrary &library, const QString &folder, QString &error)
{
    if (!library.load()) {
        error = library.errorString();
        return nullptr;
    }
    const auto version =
        reinterpret_cast<RecordModuleVersionFunction>(library.resolve(RecordModuleVersionName));
    if (!version) {
        error = NoFunction(library, RecordModuleVersionName);
        return nullptr;
    }
    if (const int found = version(); found != RecordModuleVersion) {
        error = u"%1 is of version %2 instead of %3"_s.arg(library.fileName())
                    .arg(found)
                    .arg(RecordModuleVersion);
        return nullptr;
    }
    const auto open = reinterpret_cast<RecordOpener>(library.resolve(RecordOpenerName));
    if (!open) {
        error = NoFunction(library, RecordOpenerName);
        return nullptr;
    }
    std::unique_ptr<RecordAccess> record{open(folder)};
    if (!record)
        error = u"%1 opened no record in %2"_s.arg(library.fileName(), folder);
    return record;
}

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
    QString error;
    if (std::unique_ptr<RecordAccess> record = OpenThrough(library, folder, error))
        return record;
    if (library.isLoaded())
        library.unload();
    qWarning("velorim: the record's module cannot be used, the run's work is kept in memory: %s",
             qUtf8Printable(error));
    return std::make_unique<RecordInMemory>(error);
}

QString ModuleError(const RecordAccess &record)
{
    const auto *inMemory = dynamic_cast<const RecordInMemory *>(&record);
    return inMemory ? inMemory->moduleError() : QString();
}

QString NoRecordNotice()
{
    return u"Velorim ne peut pas ouvrir de carnet de progrès sur cet ordinateur\u00a0: vos progrès "
           u"de cette séance ne seront pas enregistrés."_s;
}

} // namespace velorim
