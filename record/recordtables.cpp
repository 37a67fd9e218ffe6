#include "recordtables.h"

#include "digest.h"
#include "recordrows.h"
#include "transaction.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>
#include <QtEndian>

#include <algorithm>
#include <iterator>
#include <limits>

namespace velorim {

using namespace Qt::StringLiterals;

namespace {

using rows::Contents;

const QVariant Null = QVariant(QMetaType::fromType<QString>());

// The mistakes as a JSON array of their short names, NULL for none.
QVariant MistakesValue(const QStringList &mistakes)
{
    if (mistakes.isEmpty())
        return Null;
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(mistakes)).toJson(QJsonDocument::Compact));
}

QStringList MistakesOf(const QString &text)
{
    QStringList mistakes;
    if (text.isEmpty())
        return mistakes;
    const QJsonArray array = QJsonDocument::fromJson(text.toUtf8()).array();
    mistakes.reserve(array.size());
    for (const QJsonValue &value : array)
        mistakes.append(value.toString());
    return mistakes;
}

QVariantList ExerciseValues(const PupilEvent &event)
{
    const RecordedExercise &exercise = event.exercise;
    return {event.exerciseId,
            exercise.type,
            exercise.triangle,
            exercise.rightVertex.unicode(),
            exercise.angleVertex.unicode(),
            exercise.given[0],
            exercise.given[1],
            exercise.sheet ? QVariant(qint64(exercise.sheet->sheet)) : Null,
            exercise.sheet ? QVariant(exercise.sheet->exercise) : Null};
}

QVariantList VerdictValues(const PupilEvent &event)
{
    return {rows::NameOf(event.outcome), event.message, MistakesValue(event.mistakes)};
}

// The low and high 32 bits of a packed integer, as the read statements pack them.
qint32 Low(qint64 packed)
{
    return qint32(quint32(quint64(packed) & 0xffff'ffffu));
}

qint32 High(qint64 packed)
{
    return qint32(quint32(quint64(packed) >> 32));
}

// Each column that Qt SQL reads costs about as much as SQLite's whole row, so the statements
// below give the small numbers of a row packed into one integer: two 32-bit values side by side,
// or bit fields. (SQLite gives | and << the same precedence: every shift stands in parentheses.)

QSqlError ReadExercises(const QSqlDatabase &database, Contents &contents)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(u"SELECT id, exercise_id, triangle, "
                       "type | (right_vertex << 8) | (angle_vertex << 24), "
                       "(first_given & 0xffffffff) | (second_given << 32), "
                       "sheet, sheet_exercise "
                       "FROM exercise WHERE id > ? ORDER BY id"_s))
        return query.lastError();
    query.addBindValue(contents.lastExercise);
    if (!query.exec())
        return query.lastError();
    while (query.next()) {
        rows::Exercise row;
        row.id = query.value(1).toString();
        RecordedExercise &exercise = row.exercise;
        exercise.triangle = query.value(2).toString();
        const qint64 letters = query.value(3).toLongLong();
        exercise.type = quint8(letters & 0xff);
        exercise.rightVertex = QChar(char16_t((letters >> 8) & 0xffff));
        exercise.angleVertex = QChar(char16_t((letters >> 24) & 0xffff));
        const qint64 given = query.value(4).toLongLong();
        exercise.given = {Low(given), High(given)};
        // A sheet's printed number takes more than 32 bits: it is read whole.
        const QVariant sheet = query.value(5);
        if (!sheet.isNull())
            exercise.sheet = SheetPlace{quint64(sheet.toLongLong()), query.value(6).toInt()};
        contents.lastExercise = query.value(0).toLongLong();
        contents.exercises.insert(contents.lastExercise, row);
    }
    return query.lastError();
}

QSqlError ReadVerdicts(const QSqlDatabase &database, Contents &contents)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(
            u"SELECT id, outcome, message, mistakes FROM verdict WHERE id > ? ORDER BY id"_s))
        return query.lastError();
    query.addBindValue(contents.lastVerdict);
    if (!query.exec())
        return query.lastError();
    while (query.next()) {
        contents.lastVerdict = query.value(0).toLongLong();
        const std::optional<LineOutcome> outcome = rows::OutcomeNamed(query.value(1).toString());
        if (!outcome)
            continue; // not a verdict this program writes: its events are left in the file
        contents.verdicts.insert(contents.lastVerdict, {*outcome, query.value(2).toString(),
                                                        MistakesOf(query.value(3).toString())});
    }
    return query.lastError();
}

// Gives \a take every event row after the last of \a contents, in order.
QSqlError ReadEventRows(const QSqlDatabase &database, Contents &contents,
                        const std::function<void(const rows::Event &)> &take)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(
            u"SELECT id, time_ms, exercise, "
            "(line & 0xffffffff) | ((first_try <> 0) << 32) | ((help_shown <> 0) << 33), "
            "verdict "
            "FROM event WHERE id > ? ORDER BY id"_s))
        return query.lastError();
    query.addBindValue(contents.lastEvent);
    if (!query.exec())
        return query.lastError();
    while (query.next()) {
        rows::Event row;
        const QVariant time = query.value(1);
        if (!time.isNull())
            row.time = time.toLongLong();
        row.exercise = query.value(2).toLongLong();
        const qint64 packed = query.value(3).toLongLong();
        row.line = Low(packed);
        row.firstTry = packed & (qint64(1) << 32);
        row.helpShown = packed & (qint64(1) << 33);
        row.verdict = query.value(4).toLongLong();
        contents.lastEvent = query.value(0).toLongLong();
        take(row);
    }
    return query.lastError();
}

// \return the number of event rows, and of those after row \a after, or nothing with \a error
// set.
std::optional<std::pair<qint64, qint64>> CountEvents(const QSqlDatabase &database, qint64 after,
                                                     QSqlError &error)
{
    QSqlQuery all(database);
    QSqlQuery later(database);
    if (all.exec(u"SELECT count(*) FROM event"_s) && all.next() &&
        later.prepare(u"SELECT count(*) FROM event WHERE id > ?"_s)) {
        later.addBindValue(after);
        if (later.exec() && later.next())
            return std::pair(all.value(0).toLongLong(), later.value(0).toLongLong());
    }
    error = all.lastError().isValid() ? all.lastError() : later.lastError();
    return std::nullopt;
}

// What the digest holds, as read.
struct Digested
{
    qint64 events = 0;
    qint64 lastPart = 0; // 0 for no digest
};

enum class Reading
{
    Done,
    DigestUnfit,
    Failed,
};

// Takes the rows of a record's events as they are read, in the order they were written.
class RowTaker
{
public:
    virtual ~RowTaker() = default;
    // Starts over with the rows of \a count events, whose exercises and verdicts \a contents
    // holds until the last row is taken.
    virtual void start(const Contents &contents, qint64 count) = 0;
    virtual void take(const rows::Event &row) = 0;
};

// Reads the rows of every event of \a database, all in one transaction: gives those of the
// digest to \a taker when \a useDigest, then reads the rows after it into \a contents, with
// their exercises and verdicts.
Reading ReadAll(const QSqlDatabase &database, bool useDigest, Contents &contents,
                Digested &digested, RowTaker &taker, QSqlError &error)
{
    const Transaction reading(database, Transaction::Kind::Read);
    QSqlQuery parts(database);
    parts.setForwardOnly(true);
    if (useDigest && parts.prepare(u"SELECT part, data FROM digest ORDER BY part"_s) &&
        parts.exec() && parts.next()) {
        const std::optional<qint64> count =
            digest::ReadHead(parts.value(1).toByteArray(), contents);
        if (!count || parts.value(0).toLongLong() != 0)
            return Reading::DigestUnfit;
        digested.events = *count;
    }
    error = ReadExercises(database, contents);
    if (!error.isValid())
        error = ReadVerdicts(database, contents);
    const auto counts =
        error.isValid() ? std::nullopt : CountEvents(database, contents.lastEvent, error);
    if (!counts)
        return Reading::Failed;
    const auto [all, later] = *counts;
    if (all != digested.events + later)
        return Reading::DigestUnfit; // rows were taken out by hand

    taker.start(contents, all);
    qint64 read = 0;
    const std::function<void(const rows::Event &)> take = [&](const rows::Event &row) {
        ++read;
        taker.take(row);
    };
    while (read < digested.events && parts.next()) {
        digested.lastPart = parts.value(0).toLongLong();
        if (!digest::ReadPart(parts.value(1).toByteArray(), take))
            return Reading::DigestUnfit;
    }
    if (read != digested.events || parts.next())
        return Reading::DigestUnfit;
    contents.events.reserve(later);
    error = ReadEventRows(database, contents,
                          [&](const rows::Event &row) { contents.events.append(row); });
    return error.isValid() ? Reading::Failed : Reading::Done;
}

// Writes the events of \a contents into the digest after those \a digested holds, with the head
// of all of them; a digest not read is replaced whole. Another program may have written a new
// digest meanwhile: this one is then given up.
void SaveDigest(const QSqlDatabase &database, const Contents &contents, const Digested &digested,
                bool replace)
{
    Transaction transaction(database);
    QSqlQuery query(database);
    if (!transaction.isActive() || (replace && !query.exec(u"DELETE FROM digest"_s)) ||
        !query.prepare(u"INSERT OR REPLACE INTO digest (part, data) VALUES (0, ?)"_s))
        return;
    query.addBindValue(digest::WriteHead(contents, digested.events + contents.events.size()));
    if (!query.exec() || !query.prepare(u"INSERT INTO digest (part, data) VALUES (?, ?)"_s))
        return;
    qint64 part = digested.lastPart;
    for (const QByteArray &data : digest::WriteParts(contents.events)) {
        query.addBindValue(++part);
        query.addBindValue(data);
        if (!query.exec())
            return;
    }
    transaction.commit();
}

// Gives \a taker the rows of every event of \a database, in the order they were written, all read
// in one transaction: those of the digest first, or the rows alone when the digest does not match
// them (\a taker then starts over). When \a digestSpan events or more follow the digest, a new
// digest of all events is written. \return whether every row was given; if not, \a error holds
// the error that stopped the reading, if any.
bool ReadRows(const QSqlDatabase &database, RowTaker &taker, int digestSpan, QSqlError &error)
{
    for (const bool useDigest : {true, false}) {
        Contents contents;
        Digested digested;
        const Reading reading = ReadAll(database, useDigest, contents, digested, taker, error);
        if (reading == Reading::DigestUnfit)
            continue;
        if (reading == Reading::Failed)
            return false;
        if (contents.events.size() >= digestSpan)
            SaveDigest(database, contents, digested, !useDigest);
        for (const rows::Event &row : std::as_const(contents.events))
            taker.take(row);
        return true;
    }
    return false;
}

// Makes the events of the rows, appended to a list.
class EventTaker : public RowTaker
{
public:
    explicit EventTaker(QList<PupilEvent> &events) : m_events(events), m_before(events.size()) {}
    void start(const Contents &contents, qint64 count) override
    {
        m_events.resize(m_before);
        m_events.reserve(m_before + count);
        m_maker.emplace(contents, m_events);
    }
    void take(const rows::Event &row) override { m_maker->add(row); }
    // Leaves the list as it was.
    void undo() { m_events.resize(m_before); }

private:
    QList<PupilEvent> &m_events;
    const qsizetype m_before;
    std::optional<rows::EventMaker> m_maker;
};

// Takes the events of the rows into a mastery, as long as they are in the order of their times.
class MasteryTaker : public RowTaker
{
public:
    void start(const Contents &contents, qint64) override
    {
        mastery = Mastery();
        m_rows.emplace(contents);
        m_last = std::numeric_limits<qint64>::min();
        inOrder = true;
    }
    void take(const rows::Event &row) override
    {
        // As PupilRecord::events() orders them: those without a time first.
        const qint64 key = row.time.value_or(std::numeric_limits<qint64>::min());
        inOrder = inOrder && key >= m_last;
        if (!inOrder)
            return;
        m_last = key;
        if (m_rows->find(row))
            mastery.add(rows::FactsOf(row, *m_rows));
    }

    Mastery mastery;
    bool inOrder = true;

private:
    std::optional<rows::RowFinder> m_rows;
    qint64 m_last = std::numeric_limits<qint64>::min();
};

} // namespace

EventWriter::EventWriter(const QSqlDatabase &database)
    : m_findExercise(database), m_insertExercise(database), m_findVerdict(database),
      m_insertVerdict(database), m_insertEvent(database)
{
    m_ready =
        m_findExercise.prepare(
            u"SELECT id FROM exercise WHERE exercise_id IS ? AND type = ? AND triangle IS ? "
            "AND right_vertex = ? AND angle_vertex = ? AND first_given = ? AND second_given = ? "
            "AND sheet IS ? AND sheet_exercise IS ?"_s) &&
        m_insertExercise.prepare(
            u"INSERT INTO exercise (exercise_id, type, triangle, right_vertex, angle_vertex, "
            "first_given, second_given, sheet, sheet_exercise) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s) &&
        m_findVerdict.prepare(
            u"SELECT id FROM verdict WHERE outcome = ? AND message IS ? AND mistakes IS ?"_s) &&
        m_insertVerdict.prepare(
            u"INSERT INTO verdict (outcome, message, mistakes) VALUES (?, ?, ?)"_s) &&
        m_insertEvent.prepare(
            u"INSERT INTO event (time_ms, exercise, line, verdict, first_try, help_shown) "
            "VALUES (?, ?, ?, ?, ?, ?)"_s);
}

bool EventWriter::write(const PupilEvent &event)
{
    const std::optional<qint64> exercise =
        rowOf(m_findExercise, m_insertExercise, ExerciseValues(event));
    if (!exercise)
        return false;
    const std::optional<qint64> verdict =
        rowOf(m_findVerdict, m_insertVerdict, VerdictValues(event));
    if (!verdict)
        return false;
    return run(m_insertEvent,
               {event.time.isValid() ? QVariant(event.time.toMSecsSinceEpoch()) : Null, *exercise,
                event.line, *verdict, event.firstTry, event.helpShown});
}

std::optional<qint64> EventWriter::rowOf(QSqlQuery &find, QSqlQuery &insert,
                                         const QVariantList &values)
{
    if (!run(find, values))
        return std::nullopt;
    if (find.next()) {
        const qint64 row = find.value(0).toLongLong();
        find.finish();
        return row;
    }
    if (find.lastError().isValid()) {
        m_error = find.lastError();
        return std::nullopt;
    }
    if (!run(insert, values))
        return std::nullopt;
    return insert.lastInsertId().toLongLong();
}

bool EventWriter::run(QSqlQuery &query, const QVariantList &values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values.at(i));
    if (query.exec())
        return true;
    m_error = query.lastError();
    return false;
}

QSqlError ReadEvents(const QSqlDatabase &database, QList<PupilEvent> &events, int digestSpan)
{
    EventTaker taker(events);
    QSqlError error;
    if (!ReadRows(database, taker, digestSpan, error))
        taker.undo();
    return error;
}

std::optional<Mastery> ReadMastery(const QSqlDatabase &database, int digestSpan)
{
    MasteryTaker taker;
    QSqlError error;
    if (!ReadRows(database, taker, digestSpan, error) || !taker.inOrder)
        return std::nullopt;
    return std::move(taker.mastery);
}

} // namespace velorim
