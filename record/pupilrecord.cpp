#include "pupilrecord.h"

#include "recordaccess.h"
#include "recordtables.h"
#include "schema.h"
#include "transaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <limits>
#include <optional>

namespace velorim {

using namespace Qt::StringLiterals;

namespace {

const QString Driver = u"QSQLITE"_s;
// How long a write waits for another program writing the same record, in milliseconds: far
// longer than another trainer's write, short enough not to freeze the window for long.
constexpr int BusyTimeout = 2000;
// How long a write waits while the file has been kept locked, so that each click does not wait
// the whole BusyTimeout again.
constexpr int LockedBusyTimeout = 50;

// The files SQLite keeps beside a database, named after it; they belong to it and move with it.
const QString CompanionSuffixes[] = {u"-wal"_s, u"-shm"_s, u"-journal"_s};

// SQLite's primary result codes that the record tells apart.
enum class SqliteCode
{
    Busy = 5,
    Locked = 6,
};

bool IsLockError(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff; // the extended code's primary
    return ok && (code == int(SqliteCode::Busy) || code == int(SqliteCode::Locked));
}

QString NativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool Exists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// \return whether some of the files that SQLite keeps beside \a path are there.
bool HasCompanions(const QString &path)
{
    return std::any_of(std::begin(CompanionSuffixes), std::end(CompanionSuffixes),
                       [&](const QString &suffix) { return Exists(path + suffix); });
}

// A name for a database that this run makes before it is renamed into place; nothing else uses it.
QString ScratchPath(const QString &path)
{
    return u"%1.new-%2"_s.arg(path).arg(QCoreApplication::applicationPid());
}

void RemoveScratch(const QString &scratch)
{
    QFile::remove(scratch);
    for (const QString &suffix : CompanionSuffixes)
        QFile::remove(scratch + suffix);
}

// The sentences told to the pupil. A file set aside is named by its full path.
namespace notices {

enum class Cause
{
    Damaged,
    Unreadable,
    ReadOnly,
};

enum class Outcome
{
    NewRecord,
    Copy,
    InMemory,
};

QString SetAside(Cause cause, const QString &aside, Outcome outcome)
{
    QString what;
    switch (cause) {
    case Cause::Damaged:
        what = u"Votre carnet de progrès était abîmé"_s;
        break;
    case Cause::Unreadable:
        what = u"Votre carnet de progrès ne pouvait pas être lu"_s;
        break;
    case Cause::ReadOnly:
        what = u"Votre carnet de progrès ne pouvait pas être modifié"_s;
        break;
    }
    QString then;
    switch (outcome) {
    case Outcome::NewRecord:
        then = u"un nouveau carnet commence"_s;
        break;
    case Outcome::Copy:
        then = u"votre travail continue dans une copie"_s;
        break;
    case Outcome::InMemory:
        then = u"vos progrès de cette séance ne seront pas enregistrés"_s;
        break;
    }
    return u"%1\u00a0: il est gardé sous le nom «\u00a0%2\u00a0» et %3."_s.arg(
        what, NativePath(aside), then);
}

QString NotSetAside()
{
    return u"Votre carnet de progrès est abîmé et n'a pas pu être mis de côté\u00a0: "
           u"vos progrès de cette séance ne seront pas enregistrés."_s;
}

QString FolderNotWritable(const QString &folder)
{
    return u"Le dossier «\u00a0%1\u00a0» ne peut pas être modifié\u00a0: vos progrès de cette "
           u"séance ne seront pas enregistrés."_s.arg(NativePath(folder));
}

QString Newer()
{
    return u"Votre carnet de progrès vient d'une version plus récente de Velorim\u00a0: il reste "
           u"tel quel et vos progrès de cette séance ne seront pas enregistrés."_s;
}

QString Locked()
{
    return u"Votre carnet de progrès est ouvert par un autre programme\u00a0: vos progrès de "
           u"cette séance y seront écrits dès qu'il sera libre."_s;
}

QString NoDriver()
{
    return NoRecordNotice();
}

} // namespace notices

} // namespace

// What opening the record's file found.
enum class PupilRecord::Opening
{
    Ready,      // open at the current layout
    Missing,    // no file
    Damaged,    // not a record of this program: other bytes, cut short, empty
    Unreadable, // a folder, or a file that cannot be read
    ReadOnly,   // a record that cannot be written
    Newer,      // a record of a newer version of the program
    Locked,     // a record that another program keeps locked
};

// Whether a file left untouched is tried again.
enum class PupilRecord::Waiting
{
    Never,
    ForFile, // at each event, until the other program has let the file go
};

// A connection to one database file, named uniquely, removed from Qt's list with the object.
class PupilRecord::Connection
{
public:
    Connection(const QString &path, int busyTimeout, const QString &options = QString())
        // Named after the object too: a program may hold this code twice, in the record's
        // module and in itself.
        : m_name(u"velorim-record-%1-%2"_s.arg(++s_count).arg(quintptr(this), 0, 16)),
          m_busyTimeout(busyTimeout)
    {
        m_database = QSqlDatabase::addDatabase(Driver, m_name);
        m_database.setDatabaseName(path);
        QString allOptions = u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(busyTimeout);
        if (!options.isEmpty())
            allOptions += u';' + options;
        m_database.setConnectOptions(allOptions);
        m_database.open();
    }
    ~Connection()
    {
        writer.reset();
        m_database.close();
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const QSqlDatabase &database() const { return m_database; }
    // Runs one statement without values; \return its error, or no error.
    QSqlError run(const QString &statement) const
    {
        QSqlQuery query(m_database);
        query.exec(statement);
        return query.lastError();
    }
    // Sets how long a statement waits for another program's lock, in milliseconds.
    void setBusyTimeout(int milliseconds)
    {
        if (milliseconds != m_busyTimeout &&
            !run(u"PRAGMA busy_timeout = %1"_s.arg(milliseconds)).isValid())
            m_busyTimeout = milliseconds;
    }

    std::optional<EventWriter> writer;

private:
    static inline std::atomic<int> s_count = 0;
    QString m_name;
    int m_busyTimeout;
    QSqlDatabase m_database;
};

QString PupilRecord::fileName()
{
    return u"suivi.sqlite"_s;
}

PupilRecord::PupilRecord() : m_waiting(Waiting::Never) {}

PupilRecord::~PupilRecord()
{
    if (m_held.isEmpty())
        return;
    if (m_connection)
        m_connection->setBusyTimeout(BusyTimeout);
    else if (m_waiting == Waiting::ForFile)
        connect(BusyTimeout);
    writeHeld();
}

std::unique_ptr<PupilRecord> PupilRecord::open(const QString &folder)
{
    std::unique_ptr<PupilRecord> record(new PupilRecord);
    record->start(folder);
    return record;
}

void PupilRecord::start(const QString &folder)
{
    if (!QDir().mkpath(folder)) {
        m_notice = notices::FolderNotWritable(folder);
        return;
    }
    m_path = QDir(folder).absoluteFilePath(fileName());
    if (!QSqlDatabase::isDriverAvailable(Driver)) {
        m_notice = notices::NoDriver();
        return;
    }
    if (!QFileInfo(folder).isWritable()) {
        readInMemory();
        m_notice = notices::FolderNotWritable(folder);
        return;
    }

    Opening opening = connect(BusyTimeout);
    // A journal without its record would be read into the new record made under the same name.
    if (opening == Opening::Missing && HasCompanions(m_path))
        opening = Opening::Damaged;
    if (opening == Opening::Missing) {
        if (!createNew()) {
            m_notice = notices::FolderNotWritable(folder);
            return;
        }
        opening = connect(BusyTimeout);
    }
    using notices::Cause;
    using notices::Outcome;
    Cause cause = Cause::Damaged;
    switch (opening) {
    case Opening::Ready:
        return;
    case Opening::Missing: // made, then gone: another program is at work in the folder
        m_notice = notices::FolderNotWritable(folder);
        return;
    case Opening::Newer:
        m_notice = notices::Newer();
        return;
    case Opening::Locked:
        m_notice = notices::Locked();
        m_waiting = Waiting::ForFile;
        return;
    case Opening::Damaged:
        cause = Cause::Damaged;
        break;
    case Opening::Unreadable:
        cause = Cause::Unreadable;
        break;
    case Opening::ReadOnly:
        cause = Cause::ReadOnly;
        break;
    }

    const QString aside = setAside();
    if (aside.isEmpty() && !Exists(m_path) && !HasCompanions(m_path)) {
        // Another trainer set it aside meanwhile, and tells it.
        if (createNew() && connect(BusyTimeout) == Opening::Ready)
            return;
    }
    if (aside.isEmpty()) {
        m_connection.reset();
        m_notice = notices::NotSetAside();
        return;
    }
    const bool copied = cause == Cause::ReadOnly && copyInPlace(aside);
    const bool made = copied || createNew();
    if (!made || connect(BusyTimeout) != Opening::Ready) {
        m_connection.reset();
        m_notice = notices::SetAside(cause, aside, Outcome::InMemory);
        return;
    }
    m_notice = notices::SetAside(cause, aside, copied ? Outcome::Copy : Outcome::NewRecord);
}

PupilRecord::Opening PupilRecord::connect(int busyTimeout)
{
    const QFileInfo info(m_path);
    if (!info.exists())
        return info.isSymLink() ? Opening::Unreadable : Opening::Missing;
    if (info.isDir() || !info.isReadable())
        return Opening::Unreadable;
    const bool writable = info.isWritable();
    auto connection = std::make_unique<Connection>(
        m_path, busyTimeout, writable ? QString() : u"QSQLITE_OPEN_READONLY"_s);
    const QSqlDatabase &database = connection->database();
    if (!database.isOpen())
        return IsLockError(database.lastError()) ? Opening::Locked : Opening::Unreadable;

    // The version first: a newer version's file is left exactly as it is.
    QSqlError error;
    const std::optional<int> version = SchemaVersion(database, &error);
    if (!version)
        return IsLockError(error) ? Opening::Locked : Opening::Damaged;
    if (*version > CurrentSchemaVersion())
        return Opening::Newer;
    // A record is made whole under another name before it takes this one, so a record at
    // version 0 was not made by this program, or was emptied.
    if (*version == 0 || !HasLayoutOf(database, *version))
        return Opening::Damaged;
    if (!writable)
        return Opening::ReadOnly;

    error = connection->run(u"PRAGMA journal_mode = WAL"_s);
    if (!error.isValid())
        error = connection->run(u"PRAGMA synchronous = NORMAL"_s);
    if (!error.isValid())
        error = Migrate(database);
    if (error.isValid())
        return IsLockError(error) ? Opening::Locked : Opening::Damaged;

    connection->writer.emplace(database);
    if (!connection->writer->isReady())
        return Opening::Damaged;
    m_connection = std::move(connection);
    return Opening::Ready;
}

bool PupilRecord::createNew()
{
    const QString scratch = ScratchPath(m_path);
    RemoveScratch(scratch);
    {
        const Connection connection(scratch, BusyTimeout);
        if (!connection.database().isOpen() ||
            connection.run(u"PRAGMA journal_mode = WAL"_s).isValid() ||
            Migrate(connection.database()).isValid()) {
            RemoveScratch(scratch);
            return false;
        }
    } // closed: its journal is written into it and removed
    if (QFile::rename(scratch, m_path))
        return true;
    // Another trainer may have made the record meanwhile: this one is not needed.
    RemoveScratch(scratch);
    return Exists(m_path);
}

bool PupilRecord::copyInPlace(const QString &aside)
{
    const QString scratch = ScratchPath(m_path);
    RemoveScratch(scratch);
    {
        const Connection source(aside, BusyTimeout, u"QSQLITE_OPEN_READONLY"_s);
        QSqlQuery copy(source.database());
        if (!source.database().isOpen() || !copy.prepare(u"VACUUM INTO ?"_s)) {
            RemoveScratch(scratch);
            return false;
        }
        copy.addBindValue(scratch);
        if (!copy.exec()) {
            RemoveScratch(scratch);
            return false;
        }
    }
    if (QFile::rename(scratch, m_path))
        return true;
    RemoveScratch(scratch);
    return false;
}

QString PupilRecord::setAside()
{
    const QFileInfo info(m_path);
    const QString stem = info.dir().absoluteFilePath(u"%1-%2"_s.arg(
        info.completeBaseName(), QDateTime::currentDateTime().toString(u"yyyy-MM-dd-HHmmss"_s)));
    const QString suffix = u"."_s + info.suffix();
    QString aside = stem + suffix;
    for (int number = 2; Exists(aside) || HasCompanions(aside); ++number)
        aside = u"%1-%2%3"_s.arg(stem).arg(number).arg(suffix);

    // The companions first: a journal left under the record's name would be read into the new
    // record made there.
    QStringList moved;
    for (const QString &companion : CompanionSuffixes) {
        if (!Exists(m_path + companion))
            continue;
        if (!QDir().rename(m_path + companion, aside + companion))
            break;
        moved.append(companion);
    }
    const bool allMoved = !HasCompanions(m_path);
    // The record itself may be gone already, leaving its journal behind.
    if (allMoved && (!Exists(m_path) ? !moved.isEmpty() : QDir().rename(m_path, aside)))
        return aside;
    for (const QString &companion : moved)
        QDir().rename(aside + companion, m_path + companion);
    return QString();
}

bool PupilRecord::writeHeld()
{
    if (!m_connection && (m_waiting != Waiting::ForFile || connect(0) != Opening::Ready))
        return false;
    while (!m_held.isEmpty()) {
        Transaction transaction(m_connection->database());
        if (!transaction.isActive() || !m_connection->writer->write(m_held.constFirst()) ||
            !transaction.commit()) {
            const QSqlError error =
                transaction.error().isValid() ? transaction.error() : m_connection->writer->error();
            if (IsLockError(error))
                m_connection->setBusyTimeout(LockedBusyTimeout);
            return false;
        }
        m_held.removeFirst();
    }
    m_connection->setBusyTimeout(BusyTimeout);
    return true;
}

bool PupilRecord::append(const PupilEvent &event)
{
    m_held.append(event);
    return writeHeld();
}

bool PupilRecord::flush()
{
    return m_held.isEmpty() || writeHeld();
}

void PupilRecord::readInMemory()
{
    if (!QFileInfo(m_path).isReadable())
        return;
    // Read as it stands, without the journal that cannot be made in this folder.
    QUrl url = QUrl::fromLocalFile(m_path);
    url.setQuery(u"immutable=1"_s);
    const Connection connection(url.toString(QUrl::FullyEncoded), BusyTimeout,
                                u"QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"_s);
    if (SchemaVersion(connection.database()) == CurrentSchemaVersion())
        ReadEvents(connection.database(), m_earlier);
}

bool PupilRecord::isInMemory() const
{
    return !m_connection;
}

QList<PupilEvent> PupilRecord::events() const
{
    QList<PupilEvent> events = m_earlier;
    if (m_connection)
        ReadEvents(m_connection->database(), events);
    events.append(m_held);
    const auto earlier = [](const PupilEvent &a, const PupilEvent &b) {
        const auto key = [](const QDateTime &time) {
            return time.isValid() ? time.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
        };
        return key(a.time) < key(b.time);
    };
    if (!std::is_sorted(events.cbegin(), events.cend(), earlier))
        std::stable_sort(events.begin(), events.end(), earlier);
    return events;
}

Mastery PupilRecord::mastery() const
{
    if (m_connection && m_earlier.isEmpty() && m_held.isEmpty()) {
        if (std::optional<Mastery> mastery = ReadMastery(m_connection->database()))
            return *std::move(mastery);
    }
    return MasteryOf(events());
}

} // namespace velorim
