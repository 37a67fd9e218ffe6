#pragma once

#include "mastery.h"
#include "pupilevent.h"

#include <QList>
#include <QString>

#include <memory>

namespace velorim {

// The pupil's record: every verdict on a working line, kept for good in an SQLite file of the
// account's data folder (WAL journal, schema version in PRAGMA user_version), through Qt SQL.
//
// Opening never fails and never deletes anything:
// - a file that cannot be used (not a database, cut short, empty, a folder, not readable, a
//   journal without its record) is renamed aside under a dated name, with the journal files
//   beside it, and a new record is started in its place;
// - a file that can be read but not written is renamed aside too, and a copy takes its place;
// - a file written by a newer version of the program is left as it is;
// - a file that another program keeps locked is left as it is, and written as soon as it is free;
// where the folder or the file cannot be written, the events of the run are kept in memory (those
// of a record in a folder that cannot be written are still read), and notice() holds the one
// sentence that tells the pupil what happened.
//
// Several programs may hold the same record at once: each event is written in its own transaction,
// waiting a moment for the other writer. A crash or a kill loses at most the event being written.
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
    // Writes what is still held in memory if the file can be written by now.
    ~PupilRecord();
    PupilRecord(const PupilRecord &) = delete;
    PupilRecord &operator=(const PupilRecord &) = delete;

    // Writes \a event at once, in its own transaction, after the events of this run still held
    // in memory. \return false if it could not be written: it is then held in memory for this run,
    // and written with the next event that can be.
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
    // \return the one plain French sentence to tell the pupil once about the record, or empty:
    // the damaged file set aside (naming it), or that the work of this run is not saved.
    QString notice() const { return m_notice; }
    // \return whether the events of this run are kept in memory only, the file not being open.
    bool isInMemory() const;
    // \return the record's file (which may be missing or untouched when isInMemory()), or empty
    // when the folder could not be made.
    QString filePath() const { return m_path; }

private:
    enum class Opening;
    enum class Waiting;
    class Connection;

    PupilRecord();
    void start(const QString &folder);
    Opening connect(int busyTimeout);
    bool createNew();
    bool copyInPlace(const QString &aside);
    QString setAside();
    bool writeHeld();
    void readInMemory();

    QString m_path;
    std::unique_ptr<Connection> m_connection;
    Waiting m_waiting;
    QList<PupilEvent> m_earlier; // read from a file this run cannot write
    QList<PupilEvent> m_held;    // this run's events not written yet
    QString m_notice;
};

} // namespace velorim
