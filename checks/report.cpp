/*
 * Writes a pupil's report as lines of tab-separated fields closed by a checksum line, reads such
 * bytes back, and tells whether a report contradicts itself. Reading goes from the outside in:
 * size, first line, version and checksum come first, then BodyReader takes the items one by one
 * and stops at the first wrong one. The writer and the reader share the keys and the order of the
 * fields, so a change to one needs the same change to the other. The plausibility checks work on a
 * filled PupilReport and return a French sentence for the first contradiction, or an empty text.
 */
#include "report.h"

#include "frenchdates.h"
#include "generator.h"
#include "kinds.h"
#include "mastery.h"
#include "nametext.h"
#include "sheet.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QStringDecoder>
#include <QTime>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace velorim {

namespace {

// The words of the format (data/bilan-format.md).
constexpr QByteArrayView Magic = "velorim-bilan";
// A key that the reader does not know is passed over as an item of a later version, so a key
// respelled here would make older reports fail as lacking that item.
constexpr QByteArrayView NameKey = "eleve";
constexpr QByteArrayView GroupKey = "classe";
constexpr QByteArrayView IdentifierKey = "identifiant";
constexpr QByteArrayView FromKey = "debut";
constexpr QByteArrayView ToKey = "fin";
constexpr QByteArrayView WrittenKey = "ecrit";
constexpr QByteArrayView SecondsKey = "temps";
constexpr QByteArrayView SkillKey = "competence";
constexpr QByteArrayView ExerciseKey = "exercice";
constexpr QByteArrayView CorrectionKey = "correction";
constexpr QByteArrayView ExamplesKey = "exemples";
// The state of a skill mastered that no défi has proved yet, from the format's version 2.
constexpr QLatin1StringView AlmostMasteredWord("presque-acquis");
// The first version whose `correction` leaves the examples to `exemples`, and whose states
// tell "presque-acquis".
constexpr int ExamplesVersion = 2;
// The same words with and without the break before them: the second finds the line at a line
// start, the first measures what to skip once there. Both must change together.
constexpr QByteArrayView CheckLineStart = "controle\tcrc32\t";
constexpr QByteArrayView CheckLineAfterBreak = "\ncontrole\tcrc32\t";
constexpr QByteArrayView NoSheet = "-";

// The longest time a report counts, in seconds: more than a lifetime of work.
constexpr qint64 MaxSeconds = 999999999;

using CrcTables = std::array<std::array<quint32, 256>, 8>;

// Table 0 holds the CRC of each single byte for the bit-reversed CRC-32 polynomial. Table s holds
// the effect of a byte that s zero bytes follow, which lets Crc32 take eight bytes in one step.
constexpr CrcTables makeCrcTables()
{
    CrcTables tables{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][i] = c;
    }
    // This needs the whole of table 0, since the low byte of the previous entry may index it
    // anywhere; the two loops cannot be merged.
    for (quint32 i = 0; i < 256; ++i) {
        for (std::size_t s = 1; s < tables.size(); ++s)
            tables[s][i] = (tables[s - 1][i] >> 8) ^ tables[0][tables[s - 1][i] & 0xFF];
    }
    return tables;
}

// Computed while compiling, so that the program pays nothing at start and no order of
// initialization matters.
constexpr CrcTables Crc = makeCrcTables();

// --- Writing ---

// \return a text of the report on one line: control characters as spaces, trimmed, cut.
QByteArray oneLine(const QString &text)
{
    QString line = text;
    for (QChar &c : line) {
        // Tabs and line breaks are control characters too. Left in a name, a tab would add a field
        // and a break would start a new item.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    }
    line = line.trimmed();
    // The length counts UTF-16 units, as the reader's limit does, not bytes of the UTF-8 result.
    if (line.size() > MaxReportTextLength) {
        line.truncate(MaxReportTextLength);
        // Never half of a surrogate pair.
        if (line.back().isHighSurrogate())
            line.chop(1);
        // The cut may have left a blank at the new end, and reportText refuses a text with a blank
        // at either end.
        line = line.trimmed();
    }
    return line.toUtf8();
}

// An invalid time is written as 1970-01-01T00:00:00Z, which keeps the 20 characters that the
// reader's instant() demands and is the earliest instant it accepts.
QByteArray timeText(const QDateTime &time)
{
    const QDateTime utc = time.isValid() ? time.toUTC() : QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    return utc.toString(u"yyyy-MM-dd'T'HH:mm:ss'Z'").toLatin1();
}

// The digits follow no locale: no grouping and no leading zero, as wholeNumber wants them.
void appendNumber(QByteArray &out, qint64 value)
{
    out += QByteArray::number(value);
}

// --- Reading ---

// The fields of one line, split at its tabs.
struct Fields
{
    // More than the 14 fields of the longest item read here, so that a line with too many fields
    // is still counted as such.
    static constexpr std::size_t Most = 16;
    // Views into the line, not copies: the bytes read must outlive them. Entries past the count
    // stay empty.
    std::array<QByteArrayView, Most> items;
    std::size_t count = 0; // Most + 1 when there are more

    Fields(QByteArrayView line)
    {
        qsizetype from = 0;
        // The 17th field is counted but not stored, and the loop ends there, so a line full of
        // tabs costs no more than this. An empty line gives one empty field.
        while (count <= Most) {
            const qsizetype tab = line.indexOf('\t', from);
            if (count < Most)
                items[count] = line.sliced(from, (tab < 0 ? line.size() : tab) - from);
            ++count;
            if (tab < 0)
                break;
            from = tab + 1;
        }
    }
    // The index must stay under Most. A field that the line lacks reads as empty, which lets a
    // caller parse f[1] before it tests the count.
    QByteArrayView operator[](std::size_t i) const { return items[i]; }
};

// \return the whole number \a text writes in decimal, without sign or leading zero, when it is
// at most \a most.
std::optional<qint64> wholeNumber(QByteArrayView text, qint64 most)
{
    // Twelve digits at most keep the value under 10^12, far from overflowing 64 bits. "0" passes,
    // while "05" and the empty text do not, so each number has one spelling.
    if (text.isEmpty() || text.size() > 12 || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    qint64 value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > most)
        return std::nullopt;
    return value;
}

// \return the days from 1970-01-01 to the date (proleptic Gregorian), for a valid date.
constexpr qint64 daysSinceEpoch(int year, int month, int day)
{
    // The year is made to begin in March, which puts the leap day at its very end; January and
    // February belong to the year before.
    year -= month <= 2 ? 1 : 0;
    // Division rounds toward zero, so a negative year is shifted by 399 first to get the era below
    // it.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 gives the days before month m: 0 for March, 31 for
    // April, 61 for May.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days. For 1970-01-01 the year becomes 1969, era 4, year of
    // era 369, day of year 306 and day of era 135080; 584388 + 135080 - 719468 = 0.
    return qint64(era) * 146097 + dayOfEra - 719468;
}
// These stop the build if the arithmetic is broken: the epoch itself, and the first day of an era
// of 400 years.
static_assert(daysSinceEpoch(1970, 1, 1) == 0);
static_assert(daysSinceEpoch(2000, 3, 1) == 11017);

// \return the instant "2026-09-01T07:55:12Z" writes.
std::optional<QDateTime> instant(QByteArrayView text)
{
    // The size is tested first, which makes the fixed positions read below valid.
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    // Returns -1 for a part with anything but digits. No separate test is needed: the year's
    // bound, or the validity tests of the date and time, refuse it.
    const auto part = [&](qsizetype at, qsizetype size) -> int {
        int value = 0;
        for (qsizetype i = at; i < at + size; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = part(0, 4), month = part(5, 2), day = part(8, 2);
    const int hours = part(11, 2), minutes = part(14, 2), seconds = part(17, 2);
    // The date must exist in the calendar, so 2026-02-29 is refused, and so is a second of 60.
    if (year < 1970 || !QDate::isValid(year, month, day) ||
        !QTime::isValid(hours, minutes, seconds, 0))
        return std::nullopt;
    const qint64 since =
        daysSinceEpoch(year, month, day) * 86400 + hours * 3600 + minutes * 60 + seconds;
    return QDateTime::fromSecsSinceEpoch(since, Qt::UTC);
}

// \return a text of the report: valid UTF-8, not too long, no blank at either end. Its
// characters are NameTextFault's to judge.
std::optional<QString> reportText(QByteArrayView bytes)
{
    // A UTF-16 unit never needs more than three bytes of UTF-8, so a field over this size is too
    // long anyway and is refused before it is decoded.
    if (bytes.size() > MaxReportTextLength * 4)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // The writer cuts and trims its texts; one that is too long or has a blank at an end did not
    // come out of oneLine.
    if (decoder.hasError() || text.size() > MaxReportTextLength || text != text.trimmed())
        return std::nullopt;
    return text;
}

// \return the mastery "0.8731": a digit, a point and four digits, at most 1.
std::optional<double> chance(QByteArrayView text)
{
    if (text.size() != 6 || text[1] != '.' || (text[0] != '0' && text[0] != '1'))
        return std::nullopt;
    // Counted in whole ten-thousandths, so that the bound is tested exactly: "0.8731" gives 8731,
    // "1.0000" gives 10000, and "1.0001" gives 10001 and is refused.
    int tenThousandths = text[0] == '1' ? 10000 : 0;
    for (qsizetype i = 2; i < 6; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    }
    const int fraction =
        (text[2] - '0') * 1000 + (text[3] - '0') * 100 + (text[4] - '0') * 10 + (text[5] - '0');
    tenThousandths += fraction;
    if (tenThousandths > 10000)
        return std::nullopt;
    return tenThousandths / 10000.0;
}

// Plain A to Z, with no locale and no accented letters.
bool isCapital(char c)
{
    return c >= 'A' && c <= 'Z';
}

// The texts that many exercises of one report share, kept once: a year of work names the same
// triangles and sheets again and again.
struct SharedTexts
{
    // The key packs the three codes into one number: "ABC" gives 0x414243. A QString copied from
    // here shares its characters with the others.
    QHash<quint32, QString> triangles; // by the three letters' codes
    // Keyed by the text as the file spells it. Nothing is kept for a number that cannot be read.
    QHash<QByteArray, std::optional<SheetId>> sheets;
};

// \return the exercise of an "exercice" line, or nothing.
std::optional<ReportExercise> exerciseOf(const Fields &f, SharedTexts &shared)
{
    // After the key come the start, seconds, type, triangle, vertex of the right angle, vertex of
    // the angle, two given values, sheet, place in the sheet, lines judged, lines right at the
    // first try, and solved. With the count known to be 14, every index below is a field of the
    // line.
    if (f.count != 14)
        return std::nullopt;
    ReportExercise done;
    const std::optional<QDateTime> start = instant(f[1]);
    const std::optional<qint64> seconds = wholeNumber(f[2], MaxExerciseSeconds);
    const std::optional<qint64> type = wholeNumber(f[3], ExerciseKinds.size());
    // wholeNumber lets 0 through, and types start at 1. The type must be settled before KindOfType
    // is asked for its quantities.
    if (!start || !seconds || !type || *type < 1)
        return std::nullopt;
    done.start = *start;
    done.seconds = static_cast<int>(*seconds);
    RecordedExercise &e = done.exercise;
    e.type = static_cast<quint8>(*type);

    const QByteArrayView triangle = f[4];
    // Three different capitals: a repeated letter could not tell two vertices apart.
    if (triangle.size() != 3 || !std::all_of(triangle.begin(), triangle.end(), isCapital) ||
        triangle[0] == triangle[1] || triangle[1] == triangle[2] || triangle[0] == triangle[2])
        return std::nullopt;
    // Both angles sit at vertices of this triangle, and at different ones.
    if (f[5].size() != 1 || f[6].size() != 1 || !triangle.contains(f[5][0]) ||
        !triangle.contains(f[6][0]) || f[5][0] == f[6][0])
        return std::nullopt;
    // A new key gets an empty string, which the next test fills. The reference stays valid because
    // nothing is added to the table before its last use.
    QString &name = shared.triangles[quint32(uchar(triangle[0])) << 16 |
                                     quint32(uchar(triangle[1])) << 8 | uchar(triangle[2])];
    if (name.isEmpty())
        name = QString::fromLatin1(triangle);
    e.triangle = name;
    e.rightVertex = QLatin1Char(f[5][0]);
    e.angleVertex = QLatin1Char(f[6][0]);

    // The type decides which two quantities the exercise gives, and so the range of each value.
    const ExerciseKind &kind = KindOfType(e.type);
    for (std::size_t i = 0; i < 2; ++i) {
        const Quantity shown = i == 0 ? kind.firstShown : kind.secondShown;
        // The largest value drawn bounds the number first; CanBeDrawn then refuses the values
        // within that bound that no draw gives.
        const std::optional<qint64> value = wholeNumber(f[7 + i], MostDrawn(shown));
        if (!value || !CanBeDrawn(shown, *value))
            return std::nullopt;
        e.given[i] = static_cast<int>(*value);
    }

    // A dash in both fields means an exercise from no sheet. A dash for the place alone is no
    // whole number, so it is refused further on.
    if (f[9] != NoSheet || f[10] != NoSheet) {
        const QByteArray text = f[9].toByteArray();
        auto known = shared.sheets.constFind(text);
        if (known == shared.sheets.constEnd()) {
            std::optional<SheetId> read = ReadSheetNumber(QString::fromLatin1(text));
            // The printed number as the writer writes it, no other spelling.
            if (read && SheetNumberText(*read).toLatin1() != text)
                read.reset();
            known = shared.sheets.insert(text, read);
        }
        const std::optional<SheetId> &sheet = *known;
        // Places count from 1 up to the number of exercises that the sheet itself holds.
        const std::optional<qint64> index = wholeNumber(f[10], MaxExercises);
        if (!sheet || !index || *index < 1 || *index > sheet->exercises)
            return std::nullopt;
        e.sheet = SheetPlace{SheetNumberValue(*sheet), static_cast<int>(*index)};
    }

    // At most five lines are judged, and those right at the first try are among them: 3 judged
    // with 4 right at once is refused.
    const std::optional<qint64> lines = wholeNumber(f[11], 5);
    const std::optional<qint64> firstTry = wholeNumber(f[12], 5);
    if (!lines || !firstTry || *firstTry > *lines || (f[13] != "0" && f[13] != "1"))
        return std::nullopt;
    done.lines = static_cast<int>(*lines);
    done.firstTry = static_cast<int>(*firstTry);
    done.solved = f[13] == "1";
    return done;
}

// Reads the items between the first line and the checksum's line.
class BodyReader
{
public:
    // Keeps a reference: the reading must outlive this object, which fills it as it goes.
    explicit BodyReader(ReportReading &reading) : reading(reading) {}

    // \return whether every item is right and every needed one is there.
    bool read(QByteArrayView body, int firstLine)
    {
        // Most lines are exercises: room for them all at once.
        reading.report.exercises.reserve(std::size_t(
            std::min<qsizetype>(std::count(body.begin(), body.end(), '\n'), MaxReportExercises)));
        // The number of the line in the whole file, counted from 1, for the message that goes with
        // a fault.
        int number = firstLine;
        qsizetype from = 0;
        while (from < body.size()) {
            // A break is found each time, because readReport hands over the body up to and
            // including the break before the checksum line.
            const qsizetype end = body.indexOf('\n', from);
            const QByteArrayView line = body.sliced(from, end - from);
            if (!readLine(line, number))
                return false;
            from = end + 1;
            ++number;
        }
        return complete(number);
    }

private:
    // Returns false in every case, so that a caller can return its result directly. What was read
    // before the fault stays in the report, so the fault must be tested before the report is used.
    bool fail(int line, const QString &problem)
    {
        reading.fault = ReportFault::Invalid;
        reading.line = line;
        reading.problem = problem;
        return false;
    }

    // Tells the items apart by their key. Exercises, their examples and their corrections depend
    // on the line just before; skills and the single items may stand anywhere.
    bool readLine(QByteArrayView line, int number)
    {
        const Fields f(line);
        const QByteArrayView key = f[0];
        PupilReport &r = reading.report;
        // What the line before was: an exercise's, or its examples' line.
        const Follow before = std::exchange(follow, Follow::None);
        if (key == ExerciseKey) {
            // Tested before the line is parsed, so that an endless report stops growing at the
            // limit.
            if (qsizetype(r.exercises.size()) >= MaxReportExercises)
                return fail(
                    number,
                    QStringLiteral("plus de %1 exercices, ce qu'aucun élève ne fait")
                        .arg(QLocale(QLocale::French).toString(qlonglong(MaxReportExercises))));
            std::optional<ReportExercise> done = exerciseOf(f, shared);
            if (!done)
                return fail(number, QStringLiteral("exercice mal écrit"));
            r.exercises.push_back(std::move(*done));
            follow = Follow::Exercise;
            return true;
        }
        // In a version 1 report this key is treated like any unknown item and passed over.
        if (key == ExamplesKey && reading.version >= ExamplesVersion) {
            if (before != Follow::Exercise)
                return fail(number, QStringLiteral("exemples sans leur exercice"));
            // Parsed before the count is tested: a missing field is empty, which wholeNumber
            // refuses.
            const std::optional<qint64> given = wholeNumber(f[1], 5);
            if (f.count != 2 || !given || *given < 1)
                return fail(number, QStringLiteral("exemples mal écrits"));
            r.exercises.back().exampleLines = static_cast<int>(*given);
            follow = Follow::Examples;
            return true;
        }
        if (key == CorrectionKey) {
            // A correction comes right after its exercise or after that exercise's examples. It
            // does not set the state itself, so a second correction in a row is refused here.
            if (before == Follow::None)
                return fail(number, QStringLiteral("correction sans son exercice"));
            // There is a last exercise, since the line before was an exercise or its examples.
            ReportExercise &done = r.exercises.back();
            // No more lines can be shown than the exercise had judged, so an exercise with 0 lines
            // judged takes no correction.
            const std::optional<qint64> shown = wholeNumber(f[1], done.lines);
            if (f.count != 2 || !shown || *shown < 1)
                return fail(number, QStringLiteral("correction mal écrite"));
            done.shownLines = static_cast<int>(*shown);
            return true;
        }
        if (key == SkillKey)
            return readSkill(f, number);

        // Pairs the key of an item that must stand exactly once with the flag that remembers it.
        struct Single
        {
            QByteArrayView key;
            bool *seen;
        };
        const std::array<Single, 7> singles = {{{NameKey, &seenName},
                                                {GroupKey, &seenGroup},
                                                {IdentifierKey, &seenIdentifier},
                                                {FromKey, &seenFrom},
                                                {ToKey, &seenTo},
                                                {WrittenKey, &seenWritten},
                                                {SecondsKey, &seenSeconds}}};
        const auto single = std::find_if(singles.begin(), singles.end(),
                                         [&](const Single &s) { return s.key == key; });
        if (single == singles.end()) {
            // An item of a later version of the same format, which this one passes over; a
            // line without a name is no item.
            if (key.isEmpty())
                return fail(number, QStringLiteral("ligne vide ou sans nom"));
            return true;
        }
        const QString name = QString::fromLatin1(key);
        // The flag is set before the value is read. This does no harm, as a wrong value ends the
        // reading at once.
        if (*single->seen)
            return fail(number, QStringLiteral("« %1 » apparaît deux fois").arg(name));
        *single->seen = true;
        if (f.count != 2)
            return fail(number, QStringLiteral("« %1 » mal écrit").arg(name));
        const QByteArrayView value = f[1];
        bool right = false;
        // The name must not be empty, but the group and the identifier may be.
        if (key == NameKey || key == GroupKey || key == IdentifierKey) {
            const std::optional<QString> text = reportText(value);
            right = text && (key != NameKey || !text->isEmpty());
            // A text that decodes but has forbidden characters gets the message for that fault;
            // one that does not decode falls through to the general message below.
            if (const NameFault fault = text ? NameTextFault(*text) : NameFault::None;
                fault != NameFault::None)
                return fail(number, QStringLiteral("« %1 » ").arg(name) + NameFaultText(fault));
            if (right)
                (key == NameKey ? r.name : key == GroupKey ? r.group : r.identifier) = *text;
        } else if (key == SecondsKey) {
            const std::optional<qint64> seconds = wholeNumber(value, MaxSeconds);
            right = seconds.has_value();
            // The 0 stored for a bad number goes no further: the test below refuses the line.
            r.seconds = seconds.value_or(0);
        } else {
            const std::optional<QDateTime> time = instant(value);
            right = time.has_value();
            if (right)
                (key == FromKey ? r.from : key == ToKey ? r.to : r.written) = *time;
        }
        if (!right)
            return fail(number, QStringLiteral("« %1 » mal écrit").arg(name));
        return true;
    }

    // The fields are the key, the skill's name, the chance, the exercises, the first tries and the
    // word of the state.
    bool readSkill(const Fields &f, int number)
    {
        if (f.count != 6)
            return fail(number, QStringLiteral("compétence mal écrite"));
        const std::optional<Skill> skill = SkillNamed(QString::fromLatin1(f[1]));
        if (!skill)
            return fail(number, QStringLiteral("compétence inconnue"));
        // The skill's value serves as an index here and in the report, as it does in the Skills
        // table, so all three must keep the same order.
        const std::size_t i = static_cast<std::size_t>(*skill);
        if (seenSkills[i])
            return fail(number,
                        QStringLiteral("compétence « %1 » deux fois").arg(InfoOf(*skill).name));
        seenSkills[i] = true;
        const std::optional<double> known = chance(f[2]);
        // No skill is judged more often than the exercises a report may hold.
        constexpr qint64 Written = 999999999999; // the most a field of 12 digits holds
        const std::optional<qint64> exercises = wholeNumber(f[3], Written);
        const std::optional<qint64> firstTry = wholeNumber(f[4], Written);
        // The wide bound above lets a count that is well written but too large get this message,
        // with the number in it, rather than the general one.
        if (exercises && firstTry && std::max(*exercises, *firstTry) > MaxReportExercises) {
            const QLocale french(QLocale::French);
            return fail(number, QStringLiteral("compétence « %1 » : %2 exercices, plus qu'un "
                                               "bilan n'en peut tenir (%3 au plus)")
                                    .arg(InfoOf(*skill).name,
                                         french.toString(std::max(*exercises, *firstTry)),
                                         french.toString(qlonglong(MaxReportExercises))));
        }
        const QLatin1StringView word(f[5].data(), f[5].size());
        const bool almost = reading.version >= ExamplesVersion && word == AlmostMasteredWord;
        // The almost mastered word is no entry of its own: it is stored as Mastered with a flag
        // beside it. The state's value picks its place in SkillStates, so the table must follow
        // the order of the enumeration.
        const auto state =
            almost ? SkillStates.begin() + int(SkillState::Mastered)
                   : std::find_if(SkillStates.begin(), SkillStates.end(),
                                  [&](const SkillStateInfo &info) { return info.word == word; });
        // The right first tries are part of the exercises, so they cannot outnumber them.
        if (!known || !exercises || !firstTry || *firstTry > *exercises ||
            state == SkillStates.end())
            return fail(number,
                        QStringLiteral("compétence « %1 » mal écrite").arg(InfoOf(*skill).name));
        reading.report.skills[i] = {*known, static_cast<int>(*exercises),
                                    static_cast<int>(*firstTry), state->state, almost};
        return true;
    }

    // Runs after the last item, for what no single line can show: each single item present, each
    // skill present, and the period in order. The first thing missing is the one reported.
    bool complete(int endLine)
    {
        const std::array<std::pair<QByteArrayView, bool>, 7> needed = {
            {{NameKey, seenName},
             {GroupKey, seenGroup},
             {IdentifierKey, seenIdentifier},
             {FromKey, seenFrom},
             {ToKey, seenTo},
             {WrittenKey, seenWritten},
             {SecondsKey, seenSeconds}}};
        for (const auto &[key, seen] : needed) {
            if (!seen)
                return fail(endLine,
                            QStringLiteral("il manque « %1 »").arg(QString::fromLatin1(key)));
        }
        for (std::size_t i = 0; i < seenSkills.size(); ++i) {
            if (!seenSkills[i])
                return fail(endLine,
                            QStringLiteral("il manque la compétence « %1 »").arg(Skills[i].name));
        }
        // A period that starts and ends at the same second is accepted.
        if (reading.report.from > reading.report.to)
            return fail(endLine, QStringLiteral("la période finit avant de commencer"));
        return true;
    }

    ReportReading &reading;
    SharedTexts shared;
    bool seenName = false, seenGroup = false, seenIdentifier = false, seenFrom = false,
         seenTo = false, seenWritten = false, seenSeconds = false;
    // Indexed by the skill's value, like the skills of the report.
    std::array<bool, Skills.size()> seenSkills{};
    // What the line before was, which an exercise's examples and correction may follow.
    enum class Follow
    {
        None,
        Exercise,
        Examples,
    };
    Follow follow = Follow::None;
};

// Each step relies on those before it, and the first failure decides the fault. The flag marks a
// second pass over a copy with mended line ends, so that the function calls itself once at most.
ReportReading readReport(QByteArrayView bytes, bool lineEndsMended)
{
    ReportReading reading;
    // A byte order mark that an editor put first is no part of the report.
    if (bytes.startsWith("\xef\xbb\xbf"))
        bytes = bytes.sliced(3);
    // Comes after the byte order mark is dropped, so bytes that hold nothing else count as empty.
    if (bytes.isEmpty()) {
        reading.fault = ReportFault::Empty;
        return reading;
    }
    if (bytes.size() > MaxReportBytes) {
        reading.fault = ReportFault::TooLarge;
        return reading;
    }

    // The first line: the format's name and version.
    const qsizetype firstEnd = bytes.indexOf('\n');
    const QByteArrayView first = firstEnd < 0 ? bytes : bytes.first(firstEnd);
    const QByteArray start = Magic.toByteArray() + '\t';
    if (!first.startsWith(start)) {
        // Bytes that stop within the expected start are a report cut short: "velorim-b" is one,
        // while "velorim-x" is no report at all.
        const bool cut = firstEnd < 0 && QByteArrayView(start).startsWith(bytes);
        reading.fault = cut ? ReportFault::CutShort : ReportFault::NotAReport;
        return reading;
    }
    QByteArrayView version = first.sliced(start.size());
    // Line ends turned into CR LF leave a CR on the version. It is dropped here so that such a
    // file gets as far as the checksum, where it is mended.
    if (version.endsWith('\r'))
        version.chop(1);
    const std::optional<qint64> number = wholeNumber(version, 999999999);
    if (!number || *number < 1) {
        // Without a line break the number itself may have been cut off, as in the key and a tab
        // with nothing after them. With one, the line is whole and its number is wrong.
        reading.fault = firstEnd < 0 ? ReportFault::CutShort : ReportFault::Damaged;
        return reading;
    }
    reading.version = static_cast<int>(*number);
    // Tested before the checksum, so that a newer report is called newer whatever the state of its
    // end.
    if (reading.version > ReportVersion) {
        reading.fault = ReportFault::NewerVersion;
        return reading;
    }

    // The last line: the checksum of every byte before it.
    const qsizetype check = bytes.lastIndexOf(CheckLineAfterBreak);
    if (check < 0 || firstEnd < 0) {
        reading.fault = ReportFault::CutShort;
        return reading;
    }
    const QByteArrayView checkLine = bytes.sliced(check + 1);
    const QByteArrayView hex = checkLine.sliced(CheckLineStart.size());
    // Eight digits and the final break: nothing may follow the checksum. A CR before the break
    // makes nine characters into ten and leads to the mending below.
    bool hexRead = hex.size() == 9 && hex.endsWith('\n');
    quint32 written = 0;
    for (qsizetype i = 0; hexRead && i < 8; ++i) {
        const char c = hex[i];
        // Lower-case digits only, as the writer gives them. A wrong one gives -1, which ends the
        // loop; the number mixed up by it is not used.
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        hexRead = digit >= 0;
        written = written << 4 | quint32(digit);
    }
    // The sum covers everything up to and including the break before the checksum line, which is
    // just what the writer has in its buffer when it computes it.
    if (!hexRead || Crc32(bytes.first(check + 1)) != written) {
        // A transfer that wrote the line ends as CR LF changed nothing else.
        if (!lineEndsMended && bytes.contains('\r')) {
            QByteArray mended = bytes.toByteArray();
            mended.replace("\r\n", "\n");
            // The copy is local, but the reading it gives holds its own values and no views of the
            // bytes. It is kept only if it has no fault at all; otherwise the file as received is
            // reported as damaged.
            ReportReading again = readReport(mended, true);
            if (again.fault == ReportFault::None)
                return again;
        }
        reading.fault = ReportFault::Damaged;
        return reading;
    }

    BodyReader body(reading);
    if (!body.read(bytes.sliced(firstEnd + 1, check - firstEnd), 2))
        return reading;
    return reading;
}

} // namespace

// Computed afresh at each call from the exercises, so a caller that needs it often should keep the
// result.
ExerciseTally PupilReport::tally() const
{
    ExerciseTally tally;
    for (const ReportExercise &done : exercises)
        tally.add(done);
    return tally;
}

// Added up from the skills' own counts, not from the exercises; SkillsFault is what tells whether
// the two agree.
qint64 PupilReport::firstTries() const
{
    qint64 sum = 0;
    for (const ReportSkill &skill : skills)
        sum += skill.firstTry;
    return sum;
}

// A judged line counts as one exercise for the one skill it works, so the skills' exercises add up
// to lines.
qint64 PupilReport::judgedLines() const
{
    qint64 sum = 0;
    for (const ReportSkill &skill : skills)
        sum += skill.exercises;
    return sum;
}

namespace {

// --- What no record can give ---

using SkillCounts = std::array<qint64, Skills.size()>;

// The most that a flow can carry through a small network, from node 0 to its last node.
class SmallFlow
{
public:
    // The capacities form a square table, with the row for the start of an edge and the column for
    // its end; 0 means no edge.
    explicit SmallFlow(std::size_t nodes) : count(nodes), capacity(nodes * nodes, 0) {}

    // Adds to what the edge already has, so the same edge may be given in several parts.
    void add(std::size_t from, std::size_t to, qint64 most) { capacity[from * count + to] += most; }

    // \return the most that can flow (augmenting along the shortest paths).
    qint64 most()
    {
        // The search uses up the capacities, so it is to be called once, after every add; a second
        // call would find nothing left to carry.
        const std::size_t sink = count - 1;
        qint64 total = 0;
        std::vector<std::size_t> before(count);
        for (;;) {
            // The node count stands for "not reached", since no node has that number. The source
            // is its own predecessor, which marks it as reached.
            std::fill(before.begin(), before.end(), count);
            before[0] = 0;
            std::vector<std::size_t> queue = {0};
            // Breadth first, and by index because the queue grows during the walk. It stops as
            // soon as the sink is reached.
            for (std::size_t head = 0; head < queue.size() && before[sink] == count; ++head) {
                const std::size_t at = queue[head];
                for (std::size_t next = 0; next < count; ++next) {
                    if (before[next] == count && capacity[at * count + next] > 0) {
                        before[next] = at;
                        queue.push_back(next);
                    }
                }
            }
            // With no path left to the sink, the flow found is the greatest possible.
            if (before[sink] == count)
                return total;
            // The path carries what its narrowest edge allows, read backwards from the sink.
            qint64 pushed = std::numeric_limits<qint64>::max();
            for (std::size_t at = sink; at != 0; at = before[at])
                pushed = std::min(pushed, capacity[before[at] * count + at]);
            for (std::size_t at = sink; at != 0; at = before[at]) {
                capacity[before[at] * count + at] -= pushed;
                // What is pushed forward opens the same room backward, so that a later path may
                // undo part of an earlier choice. Without it the search could settle for less than
                // the most.
                capacity[at * count + before[at]] += pushed;
            }
            total += pushed;
        }
    }

private:
    std::size_t count;
    std::vector<qint64> capacity;
};

// \return the skills each exercise type works, in line order.
const std::array<QList<Skill>, ExerciseKinds.size()> &skillsOfTypes()
{
    // Built once, at the first call. Entry 0 is for type 1, so a type is looked up at its number
    // less one.
    static const std::array<QList<Skill>, ExerciseKinds.size()> skills = [] {
        std::array<QList<Skill>, ExerciseKinds.size()> bySkill;
        for (std::size_t t = 0; t < ExerciseKinds.size(); ++t)
            bySkill[t] = SkillsOfKind(KindOfType(quint8(t + 1)));
        return bySkill;
    }();
    return skills;
}

// \return "1 exercice", "3 exercices".
QString exercisesText(qint64 count)
{
    // French keeps the singular for 0 as well as for 1.
    return count > 1 ? QStringLiteral("%1 exercices").arg(count)
                     : QStringLiteral("%1 exercice").arg(count);
}

// \return why \a wanted cannot be what the exercises give, each exercise giving \a lines of
// its lines (lines judged, or right at the first try) to as many different skills of its type,
// one a skill; \a what names a skill's count in French ("exercices") and \a lineWhat the
// lines ("lignes jugées"). Empty when they can.
QString spreadFault(const std::vector<ReportExercise> &exercises, int ExerciseOutcome::*lines,
                    const SkillCounts &wanted, const QString &what, const QString &lineWhat)
{
    // Three tests, from the cheapest to the exact one: the bounds of each skill alone, the totals,
    // then a flow that looks at all the skills together. The first two exist for their clearer
    // messages and to prepare the third.
    const auto &skillsOf = skillsOfTypes();
    // How many exercises of each type gave each number of lines.
    constexpr std::size_t MostLines = 6;
    // Indexed by the type less one, then by the number of lines given, 0 to 5.
    std::array<std::array<qint64, MostLines>, ExerciseKinds.size()> groups{};
    SkillCounts most{}, least{};
    qint64 given = 0;
    for (const ReportExercise &done : exercises) {
        // The member pointer chooses what is counted: lines judged, or lines right at the first
        // try.
        const int n = done.*lines;
        // What a report's reader never gives, from a report made some other way.
        if (done.exercise.type < 1 || std::size_t(done.exercise.type) > ExerciseKinds.size() ||
            n < 0 || std::size_t(n) >= MostLines)
            return QStringLiteral("un exercice d'un type inconnu ou de %1 lignes").arg(n);
        const std::size_t type = std::size_t(done.exercise.type - 1);
        ++groups[type][std::size_t(n)];
        given += n;
        const QList<Skill> &skills = skillsOf[type];
        for (Skill skill : skills) {
            // An exercise gives at most one line to each of its skills, and none if it gives no
            // lines. When it gives as many lines as its type has skills, each of them must get
            // one. With 5 skills, 2 lines raise the upper bound of all five and the lower bound of
            // none; 5 lines raise both.
            most[std::size_t(skill)] += n > 0 ? 1 : 0;
            least[std::size_t(skill)] += n >= skills.size() ? 1 : 0;
        }
    }
    qint64 stated = 0;
    for (std::size_t i = 0; i < Skills.size(); ++i) {
        stated += wanted[i];
        if (wanted[i] > most[i] || wanted[i] < least[i])
            return QStringLiteral("« %1 » compte %2 %3, ses exercices en donnent %4 %5")
                .arg(Skills[i].label)
                .arg(wanted[i])
                .arg(what)
                .arg(wanted[i] > most[i] ? QStringLiteral("au plus") : QStringLiteral("au moins"))
                .arg(wanted[i] > most[i] ? most[i] : least[i]);
    }
    // Equal totals matter to the flow as well: once it fills every skill, it has also used every
    // line that the exercises give.
    if (stated != given)
        return QStringLiteral("ses compétences comptent %1 %2, ses exercices %3")
            .arg(stated)
            .arg(lineWhat)
            .arg(given);

    // Source, one node for each type and number of lines, one for each skill, sink.
    const std::size_t firstSkill = 1 + ExerciseKinds.size() * MostLines;
    // Node 0 is the source, and the group of type index t with n lines is node 1 + 6t + n, so
    // index 2 with 3 lines is node 16. The skills follow the groups, and the sink comes last,
    // where SmallFlow expects it.
    SmallFlow flow(firstSkill + Skills.size() + 1);
    for (std::size_t type = 0; type < ExerciseKinds.size(); ++type) {
        for (std::size_t n = 1; n < MostLines; ++n) {
            const qint64 count = groups[type][n];
            if (count == 0)
                continue;
            const std::size_t group = 1 + type * MostLines + n;
            // The group gives all its lines, but one line an exercise to any one skill: 4
            // exercises of 3 lines give 12 lines, of which a skill takes at most 4. Any split
            // within these bounds can be dealt out to the exercises in turn, so one node can stand
            // for the whole group.
            flow.add(0, group, count * qint64(n));
            for (Skill skill : skillsOf[type])
                flow.add(group, firstSkill + std::size_t(skill), count);
        }
    }
    for (std::size_t i = 0; i < Skills.size(); ++i)
        flow.add(firstSkill + i, firstSkill + Skills.size(), wanted[i]);
    // Less than the total means that some skills compete for the same exercises, though each count
    // alone was possible.
    if (flow.most() != stated)
        return QStringLiteral("les %1 de ses compétences ne se répartissent pas sur ses exercices")
            .arg(lineWhat);
    return {};
}

// \return the chance of knowing a skill after \a first pieces of evidence \a firstRight, then
// \a second ones \a secondRight, from the start, as the mastery traces it (Traced). It is traced
// as the chance of not knowing, which stays exact near certainty where the chance itself would
// round to 1 and stay there.
double tracedRun(qint64 first, bool firstRight, qint64 second, bool secondRight)
{
    using namespace tracing;
    // Works on the chance of not knowing, and turns it round only at the end.
    double unknown = 1 - Start;
    for (const auto &[times, right] : {std::pair{first, firstRight}, {second, secondRight}}) {
        for (qint64 i = 0; i < times; ++i) {
            const double known = 1 - unknown;
            // Bayes' rule: the chance that the skill is unknown, given the answer. A right answer
            // comes from a guess if it is unknown and from no slip if it is known; a wrong one,
            // the reverse. Say Guess 0.2, Slip 0.1 and an even chance: a right answer gives 0.1 /
            // (0.45 + 0.1), about 0.18.
            const double unseen =
                right ? unknown * Guess / (known * (1 - Slip) + unknown * Guess)
                      : unknown * (1 - Guess) / (known * Slip + unknown * (1 - Guess));
            // Each exercise is also an occasion to learn, which lowers the chance of not knowing
            // once more, whether the answer was right or wrong.
            const double next = unseen * (1 - Learn);
            // The chance settles within a few hundred pieces of evidence.
            if (next == unknown)
                break;
            unknown = next;
        }
    }
    return 1 - unknown;
}

QString frenchDate(const QDateTime &time)
{
    // The day in UTC, like the instants in the file, so that the message does not depend on the
    // machine's time zone.
    return FrenchDay(time.toUTC().date());
}

} // namespace

// The counts come first, because the chances below are bounded from them. Returns the first
// contradiction found, or an empty text.
QString SkillsFault(const PupilReport &report)
{
    SkillCounts judged{}, right{};
    for (std::size_t i = 0; i < Skills.size(); ++i) {
        judged[i] = report.skills[i].exercises;
        right[i] = report.skills[i].firstTry;
    }
    QString fault = spreadFault(report.exercises, &ExerciseOutcome::lines, judged,
                                QStringLiteral("exercices"), QStringLiteral("lignes jugées"));
    // The same test on the lines right at the first try, made only if the judged lines agree, so
    // that one sentence is returned.
    if (fault.isEmpty())
        fault = spreadFault(report.exercises, &ExerciseOutcome::firstTry, right,
                            QStringLiteral("réussis du premier coup"),
                            QStringLiteral("lignes réussies du premier coup"));
    if (!fault.isEmpty())
        return fault;

    // Compared in whole ten-thousandths, the precision of the file.
    const int start = ChanceTenThousandths(tracing::Start);
    const int mastered = ChanceTenThousandths(tracing::Mastered);
    for (std::size_t i = 0; i < Skills.size(); ++i) {
        const ReportSkill &skill = report.skills[i];
        const QStringView label = Skills[i].label;
        const int stated = ChanceTenThousandths(skill.known);
        const qint64 n = skill.exercises, r = skill.firstTry;
        // Every order of its first tries and misses gives a chance between these two: the
        // misses first give the most, the first tries first the least.
        const int least = n == 0 ? start : ChanceTenThousandths(tracedRun(r, true, n - r, false));
        // With 3 exercises and 2 first tries, the least comes from right, right, wrong and the
        // most from wrong, right, right. A skill with no exercise has just the starting chance,
        // with no room on either side.
        const int most = n == 0 ? start : ChanceTenThousandths(tracedRun(n - r, false, r, true));
        // One ten-thousandth of room on each side: for the rounding of reports written before
        // the chance was rounded down, and of the arithmetic.
        const int room = n == 0 ? 0 : 1;
        if (stated < least - room || stated > most + room)
            return QStringLiteral("la maîtrise de « %1 » (%2 %) ne peut pas venir de %3 dont %4 "
                                  "du premier coup")
                .arg(label)
                .arg(QLocale(QLocale::French).toString(stated / 100.0, 'f', 2))
                .arg(exercisesText(n))
                .arg(r > 1 ? QStringLiteral("%1 réussis").arg(r)
                           : QStringLiteral("%1 réussi").arg(r));
        const bool isMastered = skill.state == SkillState::Mastered;
        // A chance equal to the threshold is accepted with either state. Above it the skill must
        // be mastered, below it it must not be.
        if ((isMastered && stated < mastered) || (!isMastered && stated > mastered))
            return QStringLiteral("« %1 » est dit « %2 » avec une maîtrise de %3 %")
                .arg(label, InfoOf(skill.state).text)
                .arg(QLocale(QLocale::French).toString(stated / 100.0, 'f', 2));
        // This state is given after a minimum of exercises; below that number it contradicts the
        // count.
        if (skill.state == SkillState::SeeTeacher && n < ExercisesBeforeTeacher)
            return QStringLiteral("« %1 » est dit « %2 » après %3 seulement")
                .arg(label, InfoOf(skill.state).text)
                .arg(exercisesText(n));
    }
    return {};
}

// The dates come first, then the times, then the skills. The caller passes the present instant, so
// the result depends on the arguments alone.
QString ReportImpossibility(const PupilReport &report, const QDateTime &now)
{
    const QDateTime firstDay(QDate(FirstReportYear, 1, 1), QTime(0, 0), Qt::UTC);
    if (report.from < firstDay)
        return QStringLiteral("sa période commence le %1, avant %2 et Velorim")
            .arg(frenchDate(report.from))
            .arg(FirstReportYear);
    // The difference is positive when the period ends after the writing; up to the slack it is put
    // down to clocks that disagree.
    if (report.written.secsTo(report.to) > ClockSlackSeconds)
        return QStringLiteral("sa période finit le %1, après son écriture le %2")
            .arg(frenchDate(report.to), frenchDate(report.written));
    if (now.secsTo(report.written) > ClockSlackSeconds)
        return QStringLiteral("il est daté du %1, plus d'un jour après aujourd'hui (%2)")
            .arg(frenchDate(report.written), frenchDate(now));

    // The time worked is the sum of the exercises' times, spent between their verdicts, within
    // the period; each exercise's time rounded to the second, the period's ends cut to it.
    const qint64 span = report.from.secsTo(report.to);
    qint64 seconds = 0;
    for (std::size_t i = 0; i < report.exercises.size(); ++i) {
        const ReportExercise &done = report.exercises[i];
        // Both ends belong to the period, so an exercise may start at its very last second.
        if (done.start < report.from || done.start > report.to)
            return QStringLiteral("son exercice %1 commence le %2, hors de sa période")
                .arg(i + 1)
                .arg(frenchDate(done.start));
        seconds += done.seconds;
    }
    // The total must match exactly, since it is a sum of the same rounded seconds that the
    // exercises carry.
    if (seconds != report.seconds)
        return QStringLiteral("son temps de travail (%1 s) n'est pas la somme de ceux de ses "
                              "exercices (%2 s)")
            .arg(report.seconds)
            .arg(seconds);
    // Each exercise may have gained a second by rounding, and the period one by its cut ends: with
    // 600 seconds and 3 exercises, up to 604 seconds are accepted.
    if (seconds > span + qint64(report.exercises.size()) + 1)
        return QStringLiteral("son temps de travail (%1 min) dépasse sa période (%2 min)")
            .arg(seconds / 60)
            .arg(span / 60);
    return SkillsFault(report);
}

// The usual CRC-32, as zlib computes it: it starts from all ones and inverts the result. The nine
// characters "123456789" give CBF43926, and no bytes give 0.
quint32 Crc32(QByteArrayView bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    qsizetype left = bytes.size();
    // Eight bytes a round, each through the table for the number of bytes that follow it in the
    // block: the first through table 7, the last through table 0. The little-endian reads give the
    // same result on any machine and need no alignment.
    while (left >= 8) {
        const quint32 one = crc ^ qFromLittleEndian<quint32>(p);
        const quint32 two = qFromLittleEndian<quint32>(p + 4);
        crc = Crc[7][one & 0xFF] ^ Crc[6][(one >> 8) & 0xFF] ^ Crc[5][(one >> 16) & 0xFF] ^
              Crc[4][one >> 24] ^ Crc[3][two & 0xFF] ^ Crc[2][(two >> 8) & 0xFF] ^
              Crc[1][(two >> 16) & 0xFF] ^ Crc[0][two >> 24];
        p += 8;
        left -= 8;
    }
    // The 0 to 7 bytes that remain, one at a time: 20 bytes make two rounds above and four here.
    while (left-- > 0)
        crc = (crc >> 8) ^ Crc[0][(crc ^ *p++) & 0xFF];
    return ~crc;
}

// Gives the items in a fixed order, the checksum last. It cuts and bounds some values to what the
// reader accepts but does not judge the report, so an impossible one is written as it stands.
QByteArray WriteReport(const PupilReport &report)
{
    QByteArray out;
    // A guess at the final size to spare reallocations; a longer report still fits.
    out.reserve(512 + qsizetype(report.exercises.size()) * 72);
    out += Magic + '\t' + QByteArray::number(ReportVersion) + '\n';
    out += NameKey + '\t' + oneLine(report.name) + '\n';
    out += GroupKey + '\t' + oneLine(report.group) + '\n';
    out += IdentifierKey + '\t' + oneLine(report.identifier) + '\n';
    out += FromKey + '\t' + timeText(report.from) + '\n';
    out += ToKey + '\t' + timeText(report.to) + '\n';
    out += WrittenKey + '\t' + timeText(report.written) + '\n';
    out += SecondsKey + '\t';
    appendNumber(out, std::clamp<qint64>(report.seconds, 0, MaxSeconds));
    out += '\n';
    // Each skill gets its line, even with no exercises, since the reader refuses a report that
    // lacks one.
    for (std::size_t i = 0; i < Skills.size(); ++i) {
        const ReportSkill &skill = report.skills[i];
        const int chance = ChanceTenThousandths(skill.known);
        out += SkillKey + '\t' + Skills[i].name.toLatin1() + '\t';
        // The whole part, then four digits filled up with zeros: 8731 gives "0.8731", 42 gives
        // "0.0042" and 10000 gives "1.0000".
        appendNumber(out, chance / 10000);
        out += '.' + QByteArray::number(chance % 10000).rightJustified(4, '0') + '\t';
        appendNumber(out, skill.exercises);
        out += '\t';
        appendNumber(out, skill.firstTry);
        out += '\t';
        // The flag counts for a mastered skill alone; with any other state that state's own word
        // is written.
        out += skill.state == SkillState::Mastered && skill.almost
                   ? QByteArray(AlmostMasteredWord.data(), AlmostMasteredWord.size())
                   : InfoOf(skill.state).word.toLatin1();
        out += '\n';
    }
    for (const ReportExercise &done : report.exercises) {
        const RecordedExercise &e = done.exercise;
        out += ExerciseKey + '\t' + timeText(done.start) + '\t';
        appendNumber(out, done.seconds);
        out += '\t';
        appendNumber(out, e.type);
        out += '\t' + e.triangle.toLatin1() + '\t' + QString(e.rightVertex).toLatin1() + '\t' +
               QString(e.angleVertex).toLatin1() + '\t';
        appendNumber(out, e.given[0]);
        out += '\t';
        appendNumber(out, e.given[1]);
        out += '\t';
        // A sheet value that does not convert back to a sheet is written as no sheet, with a dash
        // in both fields.
        const std::optional<SheetId> sheet = e.sheet ? SheetOfValue(e.sheet->sheet) : std::nullopt;
        if (sheet) {
            out += SheetNumberText(*sheet).toLatin1() + '\t';
            appendNumber(out, e.sheet->exercise);
        } else {
            out += NoSheet + '\t' + NoSheet;
        }
        out += '\t';
        appendNumber(out, done.lines);
        out += '\t';
        appendNumber(out, done.firstTry);
        out += done.solved ? "\t1\n" : "\t0\n";
        // The examples go before the correction: the reader takes them only right after the
        // exercise's line. Zero is told by leaving the line out, since the reader wants at least
        // 1.
        if (done.exampleLines > 0) {
            out += ExamplesKey + '\t';
            appendNumber(out, std::min(done.exampleLines, 5));
            out += '\n';
        }
        // Never more lines shown than judged, which the reader would refuse.
        if (const int shown = std::min(done.shownLines, done.lines); shown > 0) {
            out += CorrectionKey + '\t';
            appendNumber(out, shown);
            out += '\n';
        }
    }
    // The sum is computed before this line is appended, so it covers all the lines above with
    // their breaks. It is filled up to eight digits, because the reader accepts no fewer.
    out += CheckLineStart + QByteArray::number(Crc32(out), 16).rightJustified(8, '0') + '\n';
    return out;
}

ReportReading ReadReport(QByteArrayView bytes)
{
    // The first pass, on the bytes as received, which may still try mended line ends.
    return readReport(bytes, false);
}

} // namespace velorim
