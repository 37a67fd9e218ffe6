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
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#elif defined(Q_OS_WIN)
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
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

// The journal (WAL) is written into the record once it holds this many pages, and cut back to
// JournalBytes once it starts again: kept small, it never holds the room that the pages it brings
// to the record need on a disk that fills (SQLite's own default lets it grow to a thousand pages).
constexpr int JournalPages = 64;
constexpr qint64 JournalBytes = 64 * 1024;

// The files SQLite keeps beside a database, named after it; they belong to it and move with it.
const QString CompanionSuffixes[] = {u"-wal"_s, u"-shm"_s, u"-journal"_s};

// SQLite's result codes that the record tells apart: primary codes, and one extended code.
enum class SqliteCode
{
    Busy = 5,
    Locked = 6,
    ReadOnly = 8,
    InputOutput = 10,
    Corrupt = 11,
    Full = 13,
    CannotOpen = 14,
    NotADatabase = 26,
    // The file that SQLite keeps beside a record in WAL mode (-shm) could not be made larger: on
    // a full disk, its first page cannot be written.
    InputOutputShmSize = InputOutput | (19 << 8),
};

// Less room than this on the record's disk is a full disk, whatever SQLite calls its error: more
// than a page and the -shm file's first part, which the next write may need.
constexpr qint64 LeastRoom = 64 * 1024;

// \return whether the disk that holds \a path has no room left, or can take no new file (the
// journal files SQLite makes beside a record), as far as it tells.
bool HasNoRoom(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
#ifdef Q_OS_UNIX
    struct statvfs files = {};
    if (statvfs(QFile::encodeName(folder).constData(), &files) == 0 && files.f_files > 0 &&
        files.f_favail == 0)
        return true;
#endif
    const QStorageInfo storage(folder);
    return storage.isValid() && storage.isReady() && storage.bytesAvailable() >= 0 &&
           storage.bytesAvailable() < LeastRoom;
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

// \return whether the process \a pid is running, or may be: only one known ended is not.
bool IsRunning(qint64 pid)
{
#ifdef Q_OS_UNIX
    if (pid <= 0 || pid != qint64(pid_t(pid)))
        return true;
    return kill(pid_t(pid), 0) == 0 || errno != ESRCH;
#elif defined(Q_OS_WIN)
    if (pid <= 0 || pid > qint64(0xffffffffu))
        return true;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return GetLastError() != ERROR_INVALID_PARAMETER;
    DWORD status = 0;
    const bool running = !GetExitCodeProcess(process, &status) || status == STILL_ACTIVE;
    CloseHandle(process);
    return running;
#else
    Q_UNUSED(pid);
    return true;
#endif
}

// Removes the databases that a creation of the record at \a path killed half-way left (named by
// ScratchPath() after a program no longer running), with their journal files; nothing else.
void RemoveLeftScratch(const QString &path)
{
    const QFileInfo record(path);
    const QRegularExpression scratch(u"^%1\\.new-([0-9]{1,19})(?:-wal|-shm|-journal)?$"_s.arg(
        QRegularExpression::escape(record.fileName())));
    const QFileInfoList files =
        record.dir().entryInfoList({record.fileName() + u".new-*"_s},
                                   QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &file : files) {
        const QRegularExpressionMatch match = scratch.match(file.fileName());
        bool number = false;
        const qint64 pid = match.hasMatch() ? match.captured(1).toLongLong(&number) : 0;
        if (number && pid != QCoreApplication::applicationPid() && !IsRunning(pid))
            QFile::remove(file.filePath());
    }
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

// \a hasRecord: whether a record with earlier progress is there, kept as it is.
QString FullAtOpening(bool hasRecord)
{
    if (!hasRecord)
        return u"Le disque est plein\u00a0: vos progrès de cette séance seront enregistrés dès "
               u"qu'il y aura de la place."_s;
    return u"Le disque est plein\u00a0: vos progrès déjà enregistrés sont gardés, et ceux de cette "
           u"séance le seront dès qu'il y aura de la place."_s;
}

QString DiskErrorAtOpening()
{
    return u"Une erreur de lecture ou d'écriture du disque empêche d'ouvrir votre carnet de "
           u"progrès\u00a0: il reste tel quel et vos progrès de cette séance y seront écrits dès "
           u"que possible."_s;
}

QString WriteRefusedAtOpening()
{
    return u"Votre carnet de progrès ne peut pas être modifié pour l'instant\u00a0: il reste tel "
           u"quel et vos progrès de cette séance y seront écrits dès que possible."_s;
}

QString FailedAtOpening()
{
    return u"Votre carnet de progrès ne peut pas être ouvert pour l'instant\u00a0: il reste tel "
           u"quel et vos progrès de cette séance y seront écrits dès que possible."_s;
}

QString HeldOnFullDisk()
{
    return u"Le disque est plein\u00a0: vos réponses sont gardées pour l'instant, mais pas encore "
           u"enregistrées dans votre carnet de progrès."_s;
}

QString HeldOnDiskError()
{
    return u"Une erreur de lecture ou d'écriture du disque empêche d'enregistrer vos "
           u"réponses\u00a0: elles sont gardées pour l'instant, mais pas encore enregistrées dans "
           u"votre carnet de progrès."_s;
}

QString HeldWhileLocked()
{
    return u"Votre carnet de progrès est utilisé par un autre programme\u00a0: vos réponses sont "
           u"gardées pour l'instant, mais pas encore enregistrées."_s;
}

QString Held()
{
    return u"Votre carnet de progrès ne peut pas être écrit pour l'instant\u00a0: vos réponses "
           u"sont gardées, mais pas encore enregistrées."_s;
}

QString HeldWhileGone()
{
    return u"Votre carnet de progrès a été supprimé ou remplacé pendant la séance\u00a0: vos "
           u"réponses sont gardées pour l'instant, mais pas encore enregistrées."_s;
}

// \a made: whether a new record was made where the record was.
QString SavedAfterGone(bool made)
{
    if (made)
        return u"Votre carnet de progrès a été supprimé pendant la séance\u00a0: vos réponses sont "
               u"maintenant enregistrées dans un nouveau carnet."_s;
    return u"Votre carnet de progrès a été remplacé pendant la séance\u00a0: vos réponses sont "
           u"maintenant enregistrées dans le carnet qui a pris sa place."_s;
}

QString Saved()
{
    return u"Vos réponses sont maintenant enregistrées dans votre carnet de progrès."_s;
}

} // namespace notices

} // namespace

// What opening the record's file found.
enum class PupilRecord::Opening
{
    Ready,        // open at the current layout
    Missing,      // no file
    Damaged,      // not a record of this program: other bytes, cut short, empty, other tables
    Unreadable,   // a folder, or a file that cannot be read
    ReadOnly,     // a record that cannot be written
    Newer,        // a record of a newer version of the program
    Locked,       // a record that another program keeps locked
    Full,         // a record on a full disk
    DiskError,    // a record that the disk fails to read or write
    WriteRefused, // a record that SQLite cannot write for now
    Failed,       // a record that SQLite cannot open for another reason
};

// Whether a file left untouched is tried again.
enum class PupilRecord::Waiting
{
    Never,
    ForFile, // at each event, until the file can be written
};

// What an error of SQLite's tells of the record's file.
enum class PupilRecord::Failure
{
    Damaged,      // not a database, or one that SQLite finds corrupt
    Full,         // no room left on the disk
    DiskError,    // the disk failed to read or write
    WriteRefused, // SQLite cannot write it for now
    Locked,       // another program keeps it locked
    Gone,         // deleted or replaced while open, by something that is not a record
    Other,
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
    // \return the first value of \a statement, or nothing with \a error set.
    std::optional<qint64> number(const QString &statement, QSqlError &error) const
    {
        QSqlQuery query(m_database);
        if (query.exec(statement) && query.next())
            return query.value(0).toLongLong();
        error = query.lastError();
        return std::nullopt;
    }
    // Sets how long a statement waits for another program's lock, in milliseconds.
    void setBusyTimeout(int milliseconds)
    {
        if (milliseconds != m_busyTimeout &&
            !run(u"PRAGMA busy_timeout = %1"_s.arg(milliseconds)).isValid())
            m_busyTimeout = milliseconds;
    }
    // Lets the file take at most \a pages pages through this connection (SQLite's
    // max_page_count), or as many as SQLite lets it for 0.
    void limitPages(int pages)
    {
        QSqlError error;
        if (!m_ownPageLimit)
            m_ownPageLimit = number(u"PRAGMA max_page_count"_s, error);
        if (pages > 0 || m_ownPageLimit)
            run(u"PRAGMA max_page_count = %1"_s.arg(pages > 0 ? pages : *m_ownPageLimit));
    }

    std::optional<EventWriter> writer;

private:
    static inline std::atomic<int> s_count = 0;
    QString m_name;
    int m_busyTimeout;
    std::optional<qint64> m_ownPageLimit;
    QSqlDatabase m_database;
};

std::optional<PupilRecord::FileIdentity> PupilRecord::identityOf(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status = {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileIdentity{quint64(status.st_dev), quint64(status.st_ino)};
#else
    // A file open cannot be deleted nor replaced here: only whether a file is there.
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return std::nullopt;
    return FileIdentity{};
#endif
}

PupilRecord::Failure PupilRecord::failureOf(const QSqlError &error) const
{
    bool ok = false;
    const int extended = error.nativeErrorCode().toInt(&ok);
    if (!ok)
        return Failure::Other;
    if (extended == int(SqliteCode::InputOutputShmSize))
        return Failure::Full;
    switch (SqliteCode(extended & 0xff)) {
    case SqliteCode::Busy:
    case SqliteCode::Locked:
        return Failure::Locked;
    case SqliteCode::Corrupt:
    case SqliteCode::NotADatabase:
        return Failure::Damaged;
    case SqliteCode::Full:
        return Failure::Full;
    case SqliteCode::InputOutput:
        // A write cut short by a full disk may come as an I/O error, and a journal file that
        // cannot be made as a file that cannot be opened.
        return HasNoRoom(m_path) ? Failure::Full : Failure::DiskError;
    case SqliteCode::CannotOpen:
        return HasNoRoom(m_path) ? Failure::Full : Failure::Other;
    case SqliteCode::ReadOnly:
        return Failure::WriteRefused;
    default:
        return Failure::Other;
    }
}

PupilRecord::Opening PupilRecord::openingOf(const QSqlError &error) const
{
    switch (failureOf(error)) {
    case Failure::Damaged:
        return Opening::Damaged;
    case Failure::Full:
        return Opening::Full;
    case Failure::DiskError:
        return Opening::DiskError;
    case Failure::WriteRefused:
        return Opening::WriteRefused;
    case Failure::Locked:
        return Opening::Locked;
    case Failure::Gone:
    case Failure::Other:
        break;
    }
    return Opening::Failed;
}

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
        reconnect(BusyTimeout);
    writeHeld();
}

std::unique_ptr<PupilRecord> PupilRecord::open(const QString &folder)
{
    return open(folder, 0);
}

std::unique_ptr<PupilRecord> PupilRecord::open(const QString &folder, int pageLimit)
{
    std::unique_ptr<PupilRecord> record(new PupilRecord);
    record->m_pageLimit = pageLimit;
    record->start(folder);
    return record;
}

void PupilRecord::setPageLimit(int pages)
{
    m_pageLimit = pages;
    if (m_connection)
        m_connection->limitPages(pages);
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
        readEarlier();
        m_notice = notices::FolderNotWritable(folder);
        return;
    }

    RemoveLeftScratch(m_path);
    Opening opening = connect(BusyTimeout);
    // A journal without its record would be read into the new record made under the same name.
    if (opening == Opening::Missing && HasCompanions(m_path))
        opening = Opening::Damaged;
    if (opening == Opening::Missing) {
        opening = createNew();
        if (opening == Opening::Ready)
            opening = connect(BusyTimeout);
        else if (opening == Opening::Failed) // no SQLite error to tell: the folder refused it
            opening = Opening::Missing;
    }
    using notices::Cause;
    using notices::Outcome;
    Cause cause = Cause::Damaged;
    switch (opening) {
    case Opening::Ready:
        return;
    case Opening::Missing: // not made, or made then gone: another program is at work in the folder
        m_notice = notices::FolderNotWritable(folder);
        return;
    case Opening::Newer:
        m_notice = notices::Newer();
        return;
    case Opening::Locked:
        m_notice = notices::Locked();
        m_holding = Failure::Locked;
        m_waiting = Waiting::ForFile;
        return;
    case Opening::Full:
        keepUntouched(Failure::Full, notices::FullAtOpening(Exists(m_path)));
        return;
    case Opening::DiskError:
        keepUntouched(Failure::DiskError, notices::DiskErrorAtOpening());
        return;
    case Opening::WriteRefused:
        keepUntouched(Failure::WriteRefused, notices::WriteRefusedAtOpening());
        return;
    case Opening::Failed:
        keepUntouched(Failure::Other, notices::FailedAtOpening());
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
        if (createNew() == Opening::Ready && connect(BusyTimeout) == Opening::Ready)
            return;
    }
    if (aside.isEmpty()) {
        m_connection.reset();
        m_notice = notices::NotSetAside();
        return;
    }
    const bool copied = cause == Cause::ReadOnly && copyInPlace(aside);
    const bool made = copied || createNew() == Opening::Ready;
    if (!made || connect(BusyTimeout) != Opening::Ready) {
        m_connection.reset();
        m_notice = notices::SetAside(cause, aside, Outcome::InMemory);
        return;
    }
    m_notice = notices::SetAside(cause, aside, copied ? Outcome::Copy : Outcome::NewRecord);
}

void PupilRecord::keepUntouched(Failure failure, const QString &notice)
{
    readEarlier();
    m_waiting = Waiting::ForFile;
    m_holding = failure;
    m_notice = notice;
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
    if (!database.isOpen()) {
        const Opening opening = openingOf(database.lastError());
        return opening == Opening::Damaged || opening == Opening::Failed ? Opening::Unreadable
                                                                         : opening;
    }
    if (m_pageLimit > 0)
        connection->limitPages(m_pageLimit);

    // The version first: a newer version's file is left exactly as it is.
    QSqlError error;
    const std::optional<int> version = SchemaVersion(database, &error);
    if (!version)
        return openingOf(error);
    if (*version > CurrentSchemaVersion())
        return Opening::Newer;
    // A record is made whole under another name before it takes this one, so a record at
    // version 0 was not made by this program, or was emptied. The tables and their columns are
    // those of its version, or it is not a record of this program's.
    if (*version == 0)
        return Opening::Damaged;
    if (!HasLayoutOf(database, *version, &error))
        return error.isValid() ? openingOf(error) : Opening::Damaged;
    if (!writable)
        return Opening::ReadOnly;

    // A file that cannot take one page more is full: told now, not at the first answer.
    const std::optional<qint64> pages = connection->number(u"PRAGMA page_count"_s, error);
    const std::optional<qint64> most =
        pages ? connection->number(u"PRAGMA max_page_count"_s, error) : std::nullopt;
    if (!most)
        return openingOf(error);
    if (*pages >= *most)
        return Opening::Full;

    error = connection->run(u"PRAGMA journal_mode = WAL"_s);
    if (!error.isValid())
        error = connection->run(u"PRAGMA synchronous = NORMAL"_s);
    if (!error.isValid())
        error = connection->run(u"PRAGMA wal_autocheckpoint = %1"_s.arg(JournalPages));
    if (!error.isValid())
        error = connection->run(u"PRAGMA journal_size_limit = %1"_s.arg(JournalBytes));
    if (!error.isValid())
        error = Migrate(database);
    if (error.isValid())
        return openingOf(error);

    connection->writer.emplace(database);
    if (!connection->writer->isReady())
        return Opening::Damaged;
    m_connection = std::move(connection);
    m_identity = identityOf(m_path);
    m_journalIdentity = identityOf(m_path + u"-wal"_s);
    m_indexIdentity = identityOf(m_path + u"-shm"_s);
    return Opening::Ready;
}

PupilRecord::Opening PupilRecord::reconnect(int busyTimeout)
{
    Opening opening = connect(busyTimeout);
    if (opening == Opening::Missing && !HasCompanions(m_path)) {
        opening = createNew();
        if (opening == Opening::Ready)
            opening = connect(busyTimeout);
    }
    if (opening == Opening::Ready)
        m_earlier.clear(); // read from the file from now on
    return opening;
}

PupilRecord::Opening PupilRecord::createNew()
{
    const QString scratch = ScratchPath(m_path);
    RemoveScratch(scratch);
    {
        Connection connection(scratch, BusyTimeout);
        QSqlError error = connection.database().lastError();
        if (connection.database().isOpen()) {
            if (m_pageLimit > 0)
                connection.limitPages(m_pageLimit);
            error = connection.run(u"PRAGMA journal_mode = WAL"_s);
            if (!error.isValid())
                error = Migrate(connection.database());
        }
        if (!connection.database().isOpen() || error.isValid()) {
            const Opening opening = openingOf(error);
            RemoveScratch(scratch);
            return opening == Opening::Full || opening == Opening::DiskError ? opening
                                                                             : Opening::Failed;
        }
    } // closed: its journal is written into it and removed
    if (QFile::rename(scratch, m_path))
        return Opening::Ready;
    // Another trainer may have made the record meanwhile: this one is not needed.
    RemoveScratch(scratch);
    return Exists(m_path) ? Opening::Ready : Opening::Failed;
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
    if (m_connection && identityOf(m_path) != m_identity) {
        // Deleted or replaced while open: nothing more is written into it. Its journal files,
        // which SQLite leaves beside it, are removed, so that they are never read into a record
        // made or put in its place: they cannot be read without it.
        m_connection.reset();
        if (m_journalIdentity && identityOf(m_path + u"-wal"_s) == m_journalIdentity)
            QFile::remove(m_path + u"-wal"_s);
        if (m_indexIdentity && identityOf(m_path + u"-shm"_s) == m_indexIdentity)
            QFile::remove(m_path + u"-shm"_s);
        m_waiting = Waiting::ForFile;
        m_gone = true;
    }
    bool made = false; // a new record made where the record was
    if (!m_connection) {
        if (m_waiting != Waiting::ForFile)
            return false;
        made = !Exists(m_path);
        const Opening opening = reconnect(0);
        if (opening != Opening::Ready) {
            Failure failure = opening == Opening::Full        ? Failure::Full
                              : opening == Opening::DiskError ? Failure::DiskError
                              : opening == Opening::Locked    ? Failure::Locked
                                                              : Failure::Other;
            if (m_gone && failure == Failure::Other)
                failure = Failure::Gone;
            hold(failure);
            return false;
        }
    }
    const std::optional<Failure> holding = m_holding;
    // On a full disk, the journal is first written into the record and emptied, to give its room
    // back.
    if (m_holding == Failure::Full)
        m_connection->run(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
    QSqlError error = writeAllHeld();
    Failure failure = error.isValid() ? failureOf(error) : Failure::Other;
    if (error.isValid() && failure == Failure::Full) {
        // The journal grows until it is written into the record: written now, and emptied, it
        // gives its room back, once the disk has room for the pages the record gains.
        m_connection->run(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
        error = writeAllHeld();
        failure = error.isValid() ? failureOf(error) : Failure::Other;
    }
    if (error.isValid()) {
        if (failure == Failure::Locked)
            m_connection->setBusyTimeout(LockedBusyTimeout);
        hold(failure);
        return false;
    }
    m_held.clear();
    m_connection->setBusyTimeout(BusyTimeout);
    if (holding) {
        // The answers held on a full disk were written at once: the journal that holds them is
        // written into the record and emptied, so that the disk is not left full by it.
        if (holding == Failure::Full)
            m_connection->run(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
        m_holding.reset();
        m_notice = notices::Saved();
    }
    if (m_gone) {
        m_gone = false;
        m_notice = notices::SavedAfterGone(made);
    }
    return true;
}

QSqlError PupilRecord::writeAllHeld()
{
    Transaction transaction(m_connection->database());
    if (!transaction.isActive())
        return transaction.error();
    for (const PupilEvent &event : std::as_const(m_held)) {
        if (!m_connection->writer->write(event))
            return m_connection->writer->error();
    }
    if (!transaction.commit())
        return transaction.error();
    return QSqlError();
}

void PupilRecord::hold(Failure failure)
{
    if (m_holding == failure)
        return; // told already
    m_holding = failure;
    switch (failure) {
    case Failure::Full:
        m_notice = notices::HeldOnFullDisk();
        break;
    case Failure::DiskError:
        m_notice = notices::HeldOnDiskError();
        break;
    case Failure::Locked:
        m_notice = notices::HeldWhileLocked();
        break;
    case Failure::Gone:
        m_notice = notices::HeldWhileGone();
        break;
    case Failure::Damaged:
    case Failure::WriteRefused:
    case Failure::Other:
        m_notice = notices::Held();
        break;
    }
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

void PupilRecord::readEarlier()
{
    if (!QFileInfo(m_path).isReadable())
        return;
    // The journal may hold the latest events: where it does, they are read under an exclusive
    // lock, which keeps the journal's index in memory rather than in the -shm file that a full
    // disk cannot take.
    const QFileInfo journal(m_path + u"-wal"_s);
    if (journal.exists() && journal.size() > 0 && QFileInfo(m_path).isWritable()) {
        const Connection connection(m_path, LockedBusyTimeout);
        if (!connection.run(u"PRAGMA locking_mode = EXCLUSIVE"_s).isValid() &&
            SchemaVersion(connection.database()) == CurrentSchemaVersion() &&
            !ReadEvents(connection.database(), m_earlier, std::numeric_limits<int>::max())
                 .isValid())
            return;
    }
    // Read as it stands, without the journal files that cannot be made.
    QUrl url = QUrl::fromLocalFile(m_path);
    url.setQuery(u"immutable=1"_s);
    const Connection connection(url.toString(QUrl::FullyEncoded), BusyTimeout,
                                u"QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"_s);
    if (SchemaVersion(connection.database()) == CurrentSchemaVersion())
        ReadEvents(connection.database(), m_earlier, std::numeric_limits<int>::max());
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
