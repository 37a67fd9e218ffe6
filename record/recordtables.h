#pragma once

#include "mastery.h"
#include "pupilevent.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <optional>

// How a PupilEvent is kept in the record's tables, and read back. An event's exercise and its
// verdict (outcome, message, mistakes) are written once each in tables of their own, and the
// event refers to them.
namespace velorim {

// Writes events into a record of the current layout through statements prepared once.
class EventWriter
{
public:
    explicit EventWriter(const QSqlDatabase &database);

    // \return whether the statements could be prepared, that is whether the database has the
    // tables of the current layout.
    bool isReady() const { return m_ready; }
    // Writes \a event, inside a transaction that the caller holds. \return false, with error()
    // set, if it could not be written (the caller then rolls the transaction back).
    bool write(const PupilEvent &event);
    QSqlError error() const { return m_error; }

private:
    // \return the row of \a values found by \a find, or of the values inserted by \a insert.
    std::optional<qint64> rowOf(QSqlQuery &find, QSqlQuery &insert, const QVariantList &values);
    bool run(QSqlQuery &query, const QVariantList &values);

    QSqlQuery m_findExercise;
    QSqlQuery m_insertExercise;
    QSqlQuery m_findVerdict;
    QSqlQuery m_insertVerdict;
    QSqlQuery m_insertEvent;
    QSqlError m_error;
    bool m_ready = false;
};

// Appends to \a events every event of \a database, in the order they were written, all read in
// one transaction. The events up to some row are read from the record's digest, which holds them
// in one value; when \a digestSpan events or more follow it, a new digest of all events is written.
// \return the error that stopped the reading (\a events is then unchanged), or no error.
QSqlError ReadEvents(const QSqlDatabase &database, QList<PupilEvent> &events,
                     int digestSpan = 1000);

// \return the mastery of every event of \a database, read as ReadEvents() reads them, without
// making the events; nothing when they cannot be read or are not in the order of their times
// (in which PupilRecord::events() gives them).
std::optional<Mastery> ReadMastery(const QSqlDatabase &database, int digestSpan = 1000);

} // namespace velorim
