#pragma once

#include "mastery.h"
#include "pupilevent.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// What the record's rows hold, as the reading of the tables and of the digest share it.
namespace velorim::rows {

// \return the name the tables give \a outcome, which stays when the enumeration changes.
QString NameOf(LineOutcome outcome);
// \return the outcome of \a name, or nothing for a name this program does not write.
std::optional<LineOutcome> OutcomeNamed(QStringView name);

struct Exercise
{
    QString id;
    RecordedExercise exercise;
};

struct Verdict
{
    LineOutcome outcome = LineOutcome::Accepted;
    QString message;
    QStringList mistakes;
};

// An event as its row holds it, referring to its exercise and verdict by their rows.
struct Event
{
    std::optional<qint64> time; // milliseconds since 1970, UTC
    qint64 exercise = 0;
    qint64 verdict = 0;
    qint32 line = 0;
    bool firstTry = false;
    bool helpShown = false;
};

// What is read of a record: its exercises and verdicts by row, and events in order.
struct Contents
{
    QHash<qint64, Exercise> exercises;
    QHash<qint64, Verdict> verdicts;
    QList<Event> events;
    qint64 lastEvent = 0; // the row of the last event read, 0 for none
    qint64 lastExercise = 0;
    qint64 lastVerdict = 0;
};

// Looks the exercise and the verdict of event rows up in a record's contents.
class RowFinder
{
public:
    explicit RowFinder(const Contents &contents);
    // \return whether the exercise and the verdict of \a row are read (not left in the file);
    // exercise() and verdict() are then theirs.
    bool find(const Event &row);
    const Exercise &exercise() const { return *m_exercise; }
    const Verdict &verdict() const { return *m_verdict; }

private:
    const Contents &m_contents;
    QHash<qint64, Exercise>::const_iterator m_exercise;
    QHash<qint64, Verdict>::const_iterator m_verdict;
};

// Makes the events of rows, looking their exercise and verdict up in a record's contents.
class EventMaker
{
public:
    EventMaker(const Contents &contents, QList<PupilEvent> &events);
    // Appends the event of \a row, unless it refers to a row that is not read (left in the file).
    void add(const Event &row);

private:
    RowFinder m_rows;
    QList<PupilEvent> &m_events;
};

// \return the facts of the event of \a row that the mastery reads, as they are in the event
// that EventMaker makes of it; \a rows has found its exercise and verdict.
EventFacts FactsOf(const Event &row, const RowFinder &rows);

} // namespace velorim::rows
