#pragma once

#include "mastery.h"
#include "pupilevent.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QSqlError;

namespace velorim {

// The pupil's record: every verdict on a working line, kept for good in an SQLite file of the
// account's data folder (WAL journal, schema version in PRAGMA user_version), through Qt SQL.
//
// Opening never fails and never deletes anything of the pupil's: it only removes the unfinished
// records that a creation killed half-way left beside the record ("suivi.sqlite.new-<process>",
// with their journal files, once that process has ended). It tells SQLite's errors apart by their
// codes:
// - a file that is not a record of this program (not a database, corrupt, cut short, empty, a
//   journal without its record, or tables and columns other than those of its version, checked
//   column by column) is renamed aside under a dated name, with the journal files beside it, and a
//   new record is started in its place; so is a file that cannot be read (a folder, no right to
//   read it);
// - a file that can be read but not written is renamed aside too, and a copy takes its place;
// - a file written by a newer version of the program is left as it is;
// - a file on a full disk (as SQLite or the disk tells it, or a file at the most pages SQLite lets
//   it take), one that the disk fails to read or write, or one that SQLite cannot open or write
//   for now is left exactly as it is: its earlier events are read if they can be, and it is
//   tried again at each event;
// - a file that another program keeps locked is left as it is, and written as soon as it is free;
// where the folder or the file cannot be written, the events of the run are kept in memory (those
// of a record in a folder that cannot be written are still read), and notice() holds the one
// sentence that tells the pupil what happened.
//
// An event that cannot be written (full disk, disk error, a lock held too long) is held in memory
// and written, in order, with the next event, by flush() and at the end, once the file takes it:
// all the events held in one transaction, whole or not at all. On a full disk, the journal is
// written into the record and emptied before and after, to give its room back; it is kept small
// besides (written into the record every few pages, and cut back once it starts again), so that
// the room a few pages need is enough. notice() tells that the answers are held, and later that
// they are saved.
//
// A record deleted or replaced while it is open is noticed at the next event, which is never
// written into the file gone nor its journal (whose files are removed): the events go into a new
// record made in its place, or into the record put there; where something else is there (a
// folder, a file that is not a record), they are held, told, and tried again at each event.
//
// Several programs may hold the same record at once: each event (or the events held) is written
// in its own transaction, waiting a moment for the other writer. A crash or a kill loses at most
// the events being written.
// A record is used from one thread.
class PupilRecord
{
public:
    // The record's file name in its folder.
    static QString fileName();

    // Opens the record of the account in \a folder (the program passes
    // QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)), creating the folder and
    // the record if needed. Never fails; see the class's description.
    static std::unique_ptr<PupilRecord> open(const QString &folder);
    // Opens as open(folder) does, the record's file taking at most \a pageLimit pages (SQLite's
    // max_page_count) on each connection, as on a disk that holds no more: a test's full disk.
    static std::unique_ptr<PupilRecord> open(const QString &folder, int pageLimit);
    // Lets the record's file take at most \a pages pages from now on, or as many as SQLite lets
    // it for 0: a test's disk filling up or given room again.
    void setPageLimit(int pages);
    // Writes what is still held in memory if the file can be written by now.
    ~PupilRecord();
    PupilRecord(const PupilRecord &) = delete;
    PupilRecord &operator=(const PupilRecord &) = delete;

    // Writes \a event at once, in one transaction with the events of this run still held in
    // memory, after them. \return false if it could not be written: it is then held in memory
    // for this run, and written with the next event that can be.
    bool append(const PupilEvent &event);
    // Writes the events still held, if the file can take them by now. \return whether none is
    // left held.
    bool flush();
    // \return how many events of this run are held in memory, not written yet.
    int heldCount() const { return int(m_held.size()); }
    // \return every event, oldest first, those of this run included; events of the same time stay
    // in the order they were written. Every 1000 events, reading also writes their digest, which
    // the next readings read faster than the rows.
    QList<PupilEvent> events() const;
    // \return the mastery of every event, as Mastery::add() over events() gives it, without
    // making the events where they are all in the file. Reading writes their digest as events()
    // does.
    Mastery mastery() const;
    // \return the one plain French sentence to tell the pupil about the record now, or empty: what
    // opening found (the damaged file set aside, naming it; a full disk; that the work of this
    // run is not saved), that the answers are held and not saved yet, and why, or that they are
    // saved at last. It may change after append() and flush(); the caller tells it each time it
    // changes.
    QString notice() const { return m_notice; }
    // \return whether the events of this run are kept in memory only, the file not being open.
    bool isInMemory() const;
    // \return the record's file (which may be missing or untouched when isInMemory()), or empty
    // when the folder could not be made.
    QString filePath() const { return m_path; }

private:
    enum class Opening;
    enum class Waiting;
    enum class Failure;
    class Connection;

    // What tells a file apart from another one put under the same name: its disk and its
    // number on it, where the system tells them.
    struct FileIdentity
    {
        quint64 device = 0;
        quint64 inode = 0;
        bool operator==(const FileIdentity &) const = default;
    };
    // \return the identity of the file at \a path, or nothing where no file is there.
    static std::optional<FileIdentity> identityOf(const QString &path);

    PupilRecord();
    void start(const QString &folder);
    // Leaves the file as it is, for \a failure: its earlier events are read if they can be, and
    // it is tried again at each event; \a notice tells the pupil.
    void keepUntouched(Failure failure, const QString &notice);
    Opening connect(int busyTimeout);
    // Connects again to a file left untouched, making it where it is missing.
    Opening reconnect(int busyTimeout);
    Opening createNew();
    bool copyInPlace(const QString &aside);
    QString setAside();
    bool writeHeld();
    // Writes every event held, in one transaction. \return the error that stopped it (none of
    // them is written then), or no error.
    QSqlError writeAllHeld();
    // Keeps the events held for \a failure, telling it once.
    void hold(Failure failure);
    void readEarlier();
    Failure failureOf(const QSqlError &error) const;
    Opening openingOf(const QSqlError &error) const;

    QString m_path;
    std::unique_ptr<Connection> m_connection;
    Waiting m_waiting;
    std::optional<Failure> m_holding; // why the events are held, as notice() tells it
    // The files open: the record, and its journal (-wal) and the journal's index (-shm) beside it.
    std::optional<FileIdentity> m_identity;
    std::optional<FileIdentity> m_journalIdentity;
    std::optional<FileIdentity> m_indexIdentity;

    bool m_gone = false; // the file open was deleted or replaced, not written into since
    int m_pageLimit = 0;
    QList<PupilEvent> m_earlier; // read from a file this run cannot write
    QList<PupilEvent> m_held;    // this run's events not written yet
    QString m_notice;
};

} // namespace velorim
