#include "recordtables.h"

#include "transaction.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>
#include <QtEndian>

#include <algorithm>
#include <iterator>

namespace velorim {

using namespace Qt::StringLiterals;

namespace {

struct OutcomeName
{
    LineOutcome outcome;
    QStringView name;
};

// The outcomes by the names the table keeps, which stay when the enumeration changes.
constexpr OutcomeName OutcomeNames[] = {
    {LineOutcome::Accepted, u"accepted"}, {LineOutcome::Refused, u"refused"},
    {LineOutcome::Solved, u"solved"},     {LineOutcome::Wrong, u"wrong"},
    {LineOutcome::Shown, u"shown"},
};

QString NameOf(LineOutcome outcome)
{
    const auto found = std::find_if(std::begin(OutcomeNames), std::end(OutcomeNames),
                                    [&](const OutcomeName &row) { return row.outcome == outcome; });
    return found == std::end(OutcomeNames) ? QString() : found->name.toString();
}

std::optional<LineOutcome> OutcomeNamed(QStringView name)
{
    const auto found = std::find_if(std::begin(OutcomeNames), std::end(OutcomeNames),
                                    [&](const OutcomeName &row) { return row.name == name; });
    return found == std::end(OutcomeNames) ? std::nullopt : std::optional(found->outcome);
}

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
    return {NameOf(event.outcome), event.message, MistakesValue(event.mistakes)};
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

struct ExerciseRow
{
    QString id;
    RecordedExercise exercise;
};

struct VerdictRow
{
    LineOutcome outcome = LineOutcome::Accepted;
    QString message;
    QStringList mistakes;
};

// An event as its row holds it, referring to its exercise and verdict by their rows.
struct EventRow
{
    std::optional<qint64> time;
    qint64 exercise = 0;
    qint64 verdict = 0;
    qint32 line = 0;
    bool firstTry = false;
    bool helpShown = false;
};

// What is read of a record: its exercises and verdicts by row, and its events in order.
struct Contents
{
    QHash<qint64, ExerciseRow> exercises;
    QHash<qint64, VerdictRow> verdicts;
    QList<EventRow> events;
    qint64 lastEvent = 0; // the row of the last event read
    qint64 lastExercise = 0;
    qint64 lastVerdict = 0;
};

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
                       "CASE WHEN sheet IS NULL THEN NULL "
                       "ELSE (sheet & 0xffffffff) | (sheet_exercise << 32) END "
                       "FROM exercise WHERE id > ? ORDER BY id"_s))
        return query.lastError();
    query.addBindValue(contents.lastExercise);
    if (!query.exec())
        return query.lastError();
    while (query.next()) {
        ExerciseRow row;
        row.id = query.value(1).toString();
        RecordedExercise &exercise = row.exercise;
        exercise.triangle = query.value(2).toString();
        const qint64 letters = query.value(3).toLongLong();
        exercise.type = quint8(letters & 0xff);
        exercise.rightVertex = QChar(char16_t((letters >> 8) & 0xffff));
        exercise.angleVertex = QChar(char16_t((letters >> 24) & 0xffff));
        const qint64 given = query.value(4).toLongLong();
        exercise.given = {Low(given), High(given)};
        const QVariant sheet = query.value(5);
        if (!sheet.isNull())
            exercise.sheet = SheetPlace{quint32(Low(sheet.toLongLong())), High(sheet.toLongLong())};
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
        const std::optional<LineOutcome> outcome = OutcomeNamed(query.value(1).toString());
        if (!outcome)
            continue; // not a verdict this program writes: its events are left in the file
        contents.verdicts.insert(contents.lastVerdict, {*outcome, query.value(2).toString(),
                                                        MistakesOf(query.value(3).toString())});
    }
    return query.lastError();
}

QSqlError ReadEventRows(const QSqlDatabase &database, Contents &contents)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(u"SELECT count(*) FROM event WHERE id > ?"_s))
        return query.lastError();
    query.addBindValue(contents.lastEvent);
    if (query.exec() && query.next())
        contents.events.reserve(contents.events.size() + query.value(0).toLongLong());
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
        EventRow row;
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
        contents.events.append(row);
    }
    return query.lastError();
}

// The digest: every event up to one row, with their exercises and verdicts, in one value that
// reads many times faster than the rows. Events are never changed once written, so a digest
// stays true; it is checked against the number of rows, and left aside (the rows read instead)
// when it does not match or cannot be read.
namespace digest {

constexpr quint32 Format = 1;

enum EventFlag : quint8
{
    HasTime = 1,
    FirstTry = 2,
    HelpShown = 4,
};

// Writes numbers and texts one after another, little-endian.
class Writer
{
public:
    template <typename Number> void put(Number value)
    {
        const qsizetype at = m_data.size();
        m_data.resize(at + qsizetype(sizeof(Number)));
        qToLittleEndian<Number>(value, m_data.data() + at);
    }
    void put(const QString &text)
    {
        put<qint32>(text.isNull() ? -1 : qint32(text.size()));
        for (const QChar letter : text)
            put<quint16>(letter.unicode());
    }
    QByteArray data() const { return m_data; }

private:
    QByteArray m_data;
};

// Reads what a Writer wrote; once it runs past the end, it gives zeros and isValid() is false.
class Reader
{
public:
    explicit Reader(const QByteArray &data) : m_data(data) {}

    template <typename Number> Number take()
    {
        if (!has(sizeof(Number)))
            return 0;
        const Number value = qFromLittleEndian<Number>(m_data.constData() + m_at);
        m_at += qsizetype(sizeof(Number));
        return value;
    }
    QString takeText()
    {
        const qint32 size = take<qint32>();
        if (size < 0 || !has(qsizetype(size) * 2))
            return QString();
        QString text(size, Qt::Uninitialized);
        for (QChar &letter : text)
            letter = QChar(take<quint16>());
        return text;
    }
    bool isValid() const { return m_valid; }
    bool atEnd() const { return m_at == m_data.size(); }

private:
    bool has(qsizetype size)
    {
        m_valid = m_valid && size <= m_data.size() - m_at;
        return m_valid;
    }

    QByteArray m_data;
    qsizetype m_at = 0;
    bool m_valid = true;
};

QByteArray Write(const Contents &contents)
{
    Writer writer;
    writer.put<quint32>(Format);
    writer.put<qint64>(contents.lastEvent);
    writer.put<qint64>(contents.lastExercise);
    writer.put<qint64>(contents.lastVerdict);
    writer.put<qint64>(contents.exercises.size());
    for (auto row = contents.exercises.cbegin(); row != contents.exercises.cend(); ++row) {
        const RecordedExercise &exercise = row->exercise;
        writer.put<qint64>(row.key());
        writer.put(row->id);
        writer.put<quint8>(exercise.type);
        writer.put(exercise.triangle);
        writer.put<quint16>(exercise.rightVertex.unicode());
        writer.put<quint16>(exercise.angleVertex.unicode());
        writer.put<qint32>(exercise.given[0]);
        writer.put<qint32>(exercise.given[1]);
        writer.put<quint8>(exercise.sheet.has_value());
        writer.put<quint32>(exercise.sheet ? exercise.sheet->sheet : 0);
        writer.put<qint32>(exercise.sheet ? exercise.sheet->exercise : 0);
    }
    writer.put<qint64>(contents.verdicts.size());
    for (auto row = contents.verdicts.cbegin(); row != contents.verdicts.cend(); ++row) {
        writer.put<qint64>(row.key());
        writer.put(NameOf(row->outcome));
        writer.put(row->message);
        writer.put<qint32>(qint32(row->mistakes.size()));
        for (const QString &mistake : row->mistakes)
            writer.put(mistake);
    }
    writer.put<qint64>(contents.events.size());
    for (const EventRow &row : contents.events) {
        writer.put<qint64>(row.time.value_or(0));
        writer.put<qint64>(row.exercise);
        writer.put<qint64>(row.verdict);
        writer.put<qint32>(row.line);
        writer.put<quint8>((row.time ? HasTime : 0) | (row.firstTry ? FirstTry : 0) |
                           (row.helpShown ? HelpShown : 0));
    }
    return writer.data();
}

// Reads \a data into \a contents. \return false when it is not a whole digest of this format.
bool Read(const QByteArray &data, Contents &contents)
{
    Reader reader(data);
    if (reader.take<quint32>() != Format)
        return false;
    contents.lastEvent = reader.take<qint64>();
    contents.lastExercise = reader.take<qint64>();
    contents.lastVerdict = reader.take<qint64>();
    const qint64 exerciseCount = reader.take<qint64>();
    for (qint64 n = 0; n < exerciseCount && reader.isValid(); ++n) {
        const qint64 key = reader.take<qint64>();
        ExerciseRow row;
        RecordedExercise &exercise = row.exercise;
        row.id = reader.takeText();
        exercise.type = reader.take<quint8>();
        exercise.triangle = reader.takeText();
        exercise.rightVertex = QChar(reader.take<quint16>());
        exercise.angleVertex = QChar(reader.take<quint16>());
        exercise.given[0] = reader.take<qint32>();
        exercise.given[1] = reader.take<qint32>();
        const bool onSheet = reader.take<quint8>();
        const SheetPlace sheet{reader.take<quint32>(), reader.take<qint32>()};
        if (onSheet)
            exercise.sheet = sheet;
        contents.exercises.insert(key, row);
    }
    const qint64 verdictCount = reader.take<qint64>();
    for (qint64 n = 0; n < verdictCount && reader.isValid(); ++n) {
        const qint64 key = reader.take<qint64>();
        const std::optional<LineOutcome> outcome = OutcomeNamed(reader.takeText());
        VerdictRow row;
        row.message = reader.takeText();
        const qint32 mistakeCount = reader.take<qint32>();
        for (qint32 m = 0; m < mistakeCount && reader.isValid(); ++m)
            row.mistakes.append(reader.takeText());
        if (!outcome)
            return false;
        row.outcome = *outcome;
        contents.verdicts.insert(key, row);
    }
    const qint64 eventCount = reader.take<qint64>();
    for (qint64 n = 0; n < eventCount && reader.isValid(); ++n) {
        EventRow row;
        const qint64 time = reader.take<qint64>();
        row.exercise = reader.take<qint64>();
        row.verdict = reader.take<qint64>();
        row.line = reader.take<qint32>();
        const auto flags = reader.take<quint8>();
        if (flags & HasTime)
            row.time = time;
        row.firstTry = flags & FirstTry;
        row.helpShown = flags & HelpShown;
        contents.events.append(row);
    }
    return reader.isValid() && reader.atEnd();
}

// Reads the record's digest into \a contents, if it has one that can be read.
void Load(const QSqlDatabase &database, Contents &contents)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(u"SELECT data FROM digest"_s) || !query.exec() || !query.next())
        return;
    Contents read;
    if (Read(query.value(0).toByteArray(), read))
        contents = std::move(read);
}

void Save(const QSqlDatabase &database, const Contents &contents)
{
    Transaction transaction(database);
    QSqlQuery query(database);
    if (!transaction.isActive() ||
        !query.prepare(u"INSERT OR REPLACE INTO digest (id, data) VALUES (1, ?)"_s))
        return;
    query.addBindValue(Write(contents));
    if (query.exec())
        transaction.commit();
}

} // namespace digest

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

namespace {

// Reads every row after those of \a contents into it. \return the error that stopped it, or
// no error.
QSqlError ReadRows(const QSqlDatabase &database, Contents &contents)
{
    QSqlError error = ReadExercises(database, contents);
    if (!error.isValid())
        error = ReadVerdicts(database, contents);
    if (!error.isValid())
        error = ReadEventRows(database, contents);
    return error;
}

// \return the number of events of \a database, or nothing with \a error set.
std::optional<qint64> EventCount(const QSqlDatabase &database, QSqlError &error)
{
    QSqlQuery query(database);
    if (query.exec(u"SELECT count(*) FROM event"_s) && query.next())
        return query.value(0).toLongLong();
    error = query.lastError();
    return std::nullopt;
}

} // namespace

QSqlError ReadEvents(const QSqlDatabase &database, QList<PupilEvent> &events, int digestSpan)
{
    Contents contents;
    {
        const Transaction reading(database, Transaction::Kind::Read);
        digest::Load(database, contents);
        qsizetype digested = contents.events.size();
        QSqlError error = ReadRows(database, contents);
        const std::optional<qint64> count =
            error.isValid() ? std::nullopt : EventCount(database, error);
        if (count && *count != contents.events.size()) {
            // Rows were taken out by hand: the digest no longer tells them.
            contents = Contents();
            digested = 0;
            error = ReadRows(database, contents);
        }
        if (error.isValid())
            return error;
        if (contents.events.size() - digested < digestSpan)
            digestSpan = 0;
    }
    if (digestSpan > 0)
        digest::Save(database, contents);

    events.reserve(events.size() + contents.events.size());
    // An exercise's events mostly follow one another.
    auto exercise = contents.exercises.constEnd();
    auto verdict = contents.verdicts.constEnd();
    for (const EventRow &row : std::as_const(contents.events)) {
        if (exercise == contents.exercises.constEnd() || exercise.key() != row.exercise)
            exercise = contents.exercises.constFind(row.exercise);
        if (verdict == contents.verdicts.constEnd() || verdict.key() != row.verdict)
            verdict = contents.verdicts.constFind(row.verdict);
        if (exercise == contents.exercises.constEnd() || verdict == contents.verdicts.constEnd())
            continue; // refers to no row this program reads: left in the file
        PupilEvent event;
        if (row.time)
            event.time = QDateTime::fromMSecsSinceEpoch(*row.time, Qt::UTC);
        event.exerciseId = exercise->id;
        event.exercise = exercise->exercise;
        event.line = row.line;
        event.outcome = verdict->outcome;
        event.message = verdict->message;
        event.mistakes = verdict->mistakes;
        event.firstTry = row.firstTry;
        event.helpShown = row.helpShown;
        events.append(std::move(event));
    }
    return QSqlError();
}

} // namespace velorim
