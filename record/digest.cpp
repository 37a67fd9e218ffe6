/*
 * Turns a record's contents into compact bytes and back. WriteHead() stores the format number,
 * last rows, exercises and verdicts, while WriteParts() cuts the events into blocks of fixed-size
 * entries. ReadHead() and ReadPart() take the same fields in the same order and widths, as nothing
 * in the bytes names them. Only the head carries the format number, so a part can be trusted to
 * have this layout only after its head has been accepted.
 */
#include "digest.h"

#include <QtEndian>

#include <algorithm>

namespace velorim::digest {

using rows::Contents;

namespace {

// Any change to the order, width or meaning of what is written needs a new number here, so that
// ReadHead() refuses digests laid out otherwise.
constexpr quint32 Format = 2;
// Events a part holds at most: some tens of kilobytes.
constexpr qsizetype PartSize = 2048;

// These bits are stored, combined in one byte: a timed event, right at the first try with help
// shown, has 1 + 2 + 4 = 7.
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
    // Callers name the type explicitly, since it fixes how many bytes are written whatever the
    // type of the value passed.
    template <typename Number> void put(Number value)
    {
        const qsizetype at = m_data.size();
        m_data.resize(at + qsizetype(sizeof(Number)));
        qToLittleEndian<Number>(value, m_data.data() + at);
    }
    void put(const QString &text)
    {
        // The length counts UTF-16 units, and -1 marks a null text, which so stays distinct from
        // an empty one. "AB" takes 4 + 2 * 2 = 8 bytes.
        put<qint32>(text.isNull() ? -1 : qint32(text.size()));
        for (const QChar letter : text)
            put<quint16>(letter.unicode());
    }
    // Leaves the writer empty, which lets WriteParts() use the same one for the next part.
    QByteArray take() { return std::exchange(m_data, QByteArray()); }

private:
    QByteArray m_data;
};

// Reads what a Writer wrote; once it runs past the end, it gives zeros and isValid() is false.
class Reader
{
public:
    // Keeps a reference to the bytes, not a copy: they must outlive the reader.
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
        // Converts all the units at once, straight into the new text's buffer; has() has already
        // checked that twice this many bytes remain.
        qFromLittleEndian<quint16>(m_data.constData() + m_at, size, text.data());
        m_at += qsizetype(size) * 2;
        return text;
    }
    bool isValid() const { return m_valid; }
    bool atEnd() const { return m_at == m_data.size(); }

private:
    bool has(qsizetype size)
    {
        // Compares with what remains instead of adding to the position, so a huge size cannot
        // overflow. One failure is final: later reads fail too, even if they would fit, so callers
        // may check once after several reads.
        m_valid = m_valid && size <= m_data.size() - m_at;
        return m_valid;
    }

    const QByteArray &m_data;
    qsizetype m_at = 0;
    bool m_valid = true;
};

} // namespace

QByteArray WriteHead(const Contents &contents, qint64 eventCount)
{
    Writer writer;
    writer.put<quint32>(Format);
    writer.put<qint64>(contents.lastEvent);
    writer.put<qint64>(contents.lastExercise);
    writer.put<qint64>(contents.lastVerdict);
    writer.put<qint64>(eventCount);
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
        // The two sheet fields are written even without a sheet, as zeros, and this byte tells
        // whether they count. Each exercise thus has the same fields, 42 bytes when its two texts
        // are empty.
        writer.put<quint8>(exercise.sheet.has_value());
        writer.put<quint64>(exercise.sheet ? exercise.sheet->sheet : 0);
        writer.put<qint32>(exercise.sheet ? exercise.sheet->exercise : 0);
    }
    writer.put<qint64>(contents.verdicts.size());
    for (auto row = contents.verdicts.cbegin(); row != contents.verdicts.cend(); ++row) {
        writer.put<qint64>(row.key());
        // The outcome is stored by its name, which ReadHead() looks up again.
        writer.put(rows::NameOf(row->outcome));
        writer.put(row->message);
        writer.put<qint32>(qint32(row->mistakes.size()));
        for (const QString &mistake : row->mistakes)
            writer.put(mistake);
    }
    return writer.take();
}

QList<QByteArray> WriteParts(const QList<rows::Event> &events)
{
    QList<QByteArray> parts;
    Writer writer;
    // 5000 events give parts of 2048, 2048 and 904; no events give no parts. An event takes 8 + 8
    // + 8 + 4 + 1 = 29 bytes, so a full part has 59392.
    for (qsizetype first = 0; first < events.size(); first += PartSize) {
        for (const rows::Event &row :
             events.sliced(first, std::min(PartSize, events.size() - first))) {
            writer.put<qint64>(row.time.value_or(0));
            writer.put<qint64>(row.exercise);
            writer.put<qint64>(row.verdict);
            writer.put<qint32>(row.line);
            writer.put<quint8>((row.time ? HasTime : 0) | (row.firstTry ? FirstTry : 0) |
                               (row.helpShown ? HelpShown : 0));
        }
        parts.append(writer.take());
    }
    return parts;
}

std::optional<qint64> ReadHead(const QByteArray &data, Contents &contents)
{
    Reader reader(data);
    // Checked before contents is touched. Empty data reads as 0 and is refused here too; a refusal
    // further down may leave contents partly filled.
    if (reader.take<quint32>() != Format)
        return std::nullopt;
    contents.lastEvent = reader.take<qint64>();
    contents.lastExercise = reader.take<qint64>();
    contents.lastVerdict = reader.take<qint64>();
    const qint64 eventCount = reader.take<qint64>();
    const qint64 exerciseCount = reader.take<qint64>();
    // Room for them all, as far as the head can hold them: an exercise takes 42 bytes or more.
    contents.exercises.reserve(std::clamp<qint64>(exerciseCount, 0, data.size() / 42));
    // The count comes from the data, so the loop also stops at the first read past the end rather
    // than running through a count that is far too large.
    for (qint64 n = 0; n < exerciseCount && reader.isValid(); ++n) {
        const qint64 key = reader.take<qint64>();
        rows::Exercise row;
        RecordedExercise &exercise = row.exercise;
        row.id = reader.takeText();
        exercise.type = reader.take<quint8>();
        exercise.triangle = reader.takeText();
        exercise.rightVertex = QChar(reader.take<quint16>());
        exercise.angleVertex = QChar(reader.take<quint16>());
        exercise.given[0] = reader.take<qint32>();
        exercise.given[1] = reader.take<qint32>();
        const bool onSheet = reader.take<quint8>();
        const quint64 sheet = reader.take<quint64>();
        const qint32 place = reader.take<qint32>();
        if (onSheet)
            exercise.sheet = SheetPlace{sheet, place};
        contents.exercises.emplace(key, std::move(row));
    }
    const qint64 verdictCount = reader.take<qint64>();
    for (qint64 n = 0; n < verdictCount && reader.isValid(); ++n) {
        const qint64 key = reader.take<qint64>();
        const std::optional<LineOutcome> outcome = rows::OutcomeNamed(reader.takeText());
        rows::Verdict row;
        row.message = reader.takeText();
        const qint32 mistakeCount = reader.take<qint32>();
        for (qint32 m = 0; m < mistakeCount && reader.isValid(); ++m)
            row.mistakes.append(reader.takeText());
        // An unknown outcome name refuses the whole head, not just this verdict.
        if (!outcome)
            return std::nullopt;
        row.outcome = *outcome;
        contents.verdicts.insert(key, row);
    }
    // Bytes left over are refused as well as missing ones: the head must end exactly where its
    // last verdict does.
    if (!reader.isValid() || !reader.atEnd() || eventCount < 0)
        return std::nullopt;
    return eventCount;
}

bool ReadPart(const QByteArray &data, const std::function<void(const rows::Event &)> &take)
{
    Reader reader(data);
    // A part holds no count: it is read until its bytes run out. Empty data is a valid part with
    // no events.
    while (!reader.atEnd()) {
        rows::Event row;
        const qint64 time = reader.take<qint64>();
        row.exercise = reader.take<qint64>();
        row.verdict = reader.take<qint64>();
        row.line = reader.take<qint32>();
        const auto flags = reader.take<quint8>();
        // Checked before the event is handed over, so a cut entry is not passed on: 30 bytes give
        // one event, then false. It also ends the loop, since a failed read does not move the
        // position.
        if (!reader.isValid())
            return false;
        // An event without a time was written with 0; the flag keeps it apart from an event whose
        // time really is 0.
        if (flags & HasTime)
            row.time = time;
        row.firstTry = flags & FirstTry;
        row.helpShown = flags & HelpShown;
        take(row);
    }
    return true;
}

} // namespace velorim::digest
