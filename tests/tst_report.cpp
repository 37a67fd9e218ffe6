/*
 * Checks that a pupil's report survives being written and read, that ReadReport() tells the kinds
 * of fault apart, and that ReportImpossibility() refuses figures no work could give. The report
 * built by exampleReport() and the example file on disk hold the same content, and many cases take
 * a copy of one of them, change a little and expect a given fault, line or sentence. Changes to
 * the file's text mostly go through edited(), which computes the checksum again so that the reader
 * gets as far as the changed item. Other cases start from pupil events and follow them through
 * MasteryOf(), ReportSkillsOf() and ReportOfWork() to a report that must read back. The slots
 * share no state, so they can run alone or in any order.
 */
#include "mastery.h"
#include "pupilwork.h"
#include "report.h"
#include "sheet.h"

#include "kinds.h"
#include "nametext.h"

#include <QFile>
#include <QTest>

#include <random>
#include <utility>

using namespace velorim;
using namespace Qt::StringLiterals;

namespace {

// Takes an ISO date ending in Z. A text that is no date gives an invalid QDateTime rather than an
// error, so a typing mistake here shows up as a failed comparison later.
QDateTime utc(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toUTC();
}

// Builds one exercise of an expected report in a single call. The count of example lines is no
// parameter: it keeps its default, and a caller that needs another value sets it afterwards, as
// exampleReport() does.
ReportExercise exerciseDone(const char *start, int seconds, quint8 type, const QString &triangle,
                            QChar right, QChar angle, std::array<int, 2> given, int lines,
                            int firstTry, bool solved, std::optional<SheetPlace> sheet = {},
                            int shownLines = 0)
{
    ReportExercise done;
    done.start = utc(start);
    done.seconds = seconds;
    // Filled by position, so this order must follow the members of the exercise: type, triangle,
    // right angle's letter, angle's letter, the two given numbers, the place on a sheet.
    done.exercise = {type, triangle, right, angle, given, sheet};
    done.lines = lines;
    done.firstTry = firstTry;
    done.solved = solved;
    done.shownLines = shownLines;
    return done;
}

// The report of data/bilan-exemple.txt.
PupilReport exampleReport()
{
    // The figures depend on one another, and ReportImpossibility() checks them together. The
    // working time is the sum of the exercises' (312 + 655 + 545 = 1512 s), the skills' exercises
    // add up to the lines judged (4 + 5 + 4 = 13), and their first tries to the exercises' (3 + 2
    // + 2 = 7). Change one figure here and its counterpart must change too, as must the example
    // file.
    PupilReport report;
    report.name = u"Zoé Martin-Lefèvre"_s;
    report.group = u"3e B"_s;
    report.identifier = u"zoe.martin-lefevre"_s;
    report.from = utc("2026-09-07T07:58:03Z");
    report.to = utc("2026-09-21T15:41:10Z");
    report.written = utc("2026-09-21T15:45:00Z");
    report.seconds = 1512;
    // In order: the chance that the skill is known, exercises, first tries, state, and whether it
    // is almost mastered. That last flag is what the file writes as "presque-acquis"; without it a
    // mastered skill is "acquis". Skills not listed here keep their default.
    report.skills[std::size_t(Skill::Statement)] = {0.9720, 3, 3, SkillState::Mastered, true};
    report.skills[std::size_t(Skill::CosRelation)] = {0.2309, 2, 1, SkillState::Learning};
    report.skills[std::size_t(Skill::CosValues)] = {0.2309, 2, 1, SkillState::Learning};
    report.skills[std::size_t(Skill::CosOperation)] = {0.1273, 1, 0, SkillState::Learning};
    report.skills[std::size_t(Skill::CosAngle)] = {0.1273, 1, 0, SkillState::Learning};
    report.skills[std::size_t(Skill::CosLength)] = {0.5765, 1, 1, SkillState::Learning};
    report.skills[std::size_t(Skill::TanRelation)] = {0.5765, 1, 1, SkillState::Learning};
    report.skills[std::size_t(Skill::TanValues)] = {0.1273, 1, 0, SkillState::Learning};
    report.skills[std::size_t(Skill::TanAngle)] = {0.1273, 1, 0, SkillState::Learning};
    // A sheet printed before realistic draws, its number as it was: 2026-2515.
    const SheetId sheet{2026, 12, KindChoice(), DrawStyle::Plain};
    report.exercises = {
        exerciseDone("2026-09-07T07:58:03Z", 312, 1, u"ABC"_s, u'A', u'B', {52, 67}, 4, 3, true),
        exerciseDone("2026-09-14T08:03:41Z", 655, 2, u"RST"_s, u'S', u'T', {38, 94}, 5, 2, false,
                     SheetPlace{SheetNumberValue(sheet), 3}),
        exerciseDone("2026-09-21T15:32:55Z", 545, 7, u"KLM"_s, u'M', u'K', {41, 125}, 4, 2, true,
                     std::nullopt, 1),
    };
    // One line of the first exercise was done with an example, which the file gives in an
    // "exemples" line just after the exercise's own.
    report.exercises.front().exampleLines = 1;
    return report;
}

QByteArray exampleFile()
{
    // The path is set by the build. The file is opened without the Text flag, so that its line
    // ends arrive unchanged and the comparison in example() is one of exact bytes.
    QFile file(QStringLiteral(VELORIM_EXAMPLE_REPORT));
    if (!file.open(QIODevice::ReadOnly))
        return "<no example>";
    // A file that can't be opened gives a text that is no report instead of an empty array, so the
    // tests built on it fail and show why.
    return file.readAll();
}

// \return \a bytes with their last line replaced by the right checksum of what comes before.
QByteArray resealed(QByteArray bytes)
{
    // The last such line is the one that counts. The search includes the line end before it, and
    // the cut keeps that line end, because the checksum covers everything up to the first letter
    // of "controle". Bytes without a checksum line get one added.
    const qsizetype check = bytes.lastIndexOf("\ncontrole\t");
    if (check >= 0)
        bytes.truncate(check + 1);
    // Eight lowercase hexadecimal digits, with zeros in front when the number is short: the reader
    // refuses capitals.
    return bytes + "controle\tcrc32\t" +
           QByteArray::number(Crc32(bytes), 16).rightJustified(8, '0') + '\n';
}

// \return \a bytes with \a from replaced by \a to once, resealed.
QByteArray edited(const QByteArray &bytes, const QByteArray &from, const QByteArray &to)
{
    // Replaces the first occurrence and no other, so the text looked for must be long enough to
    // hit the intended line. The date 2026-09-07T07:58:03Z, for one, stands both in the period and
    // in the first exercise.
    QByteArray changed = bytes;
    const qsizetype at = changed.indexOf(from);
    // A text not found gives bytes that are no report. A row whose text no longer matches the
    // example file then fails, where an unchanged file might be read without a fault and hide the
    // mistake. Nested calls pass the failure on.
    if (at < 0)
        return "<" + from + " not found>";
    changed.replace(at, from.size(), to);
    return resealed(changed);
}

// The event of a verdict on the exercise \a id at \a seconds after 2026-09-07T08:00:00Z.
PupilEvent verdictOn(const QString &id, const RecordedExercise &exercise, int seconds, int line,
                     LineOutcome outcome, bool firstTry, bool helpShown = false)
{
    PupilEvent e;
    // Widened before the product, so that the milliseconds are computed in 64 bits.
    e.time = utc("2026-09-07T08:00:00Z").addMSecs(qint64(seconds) * 1000);
    e.exerciseId = id;
    e.exercise = exercise;
    e.line = line;
    e.outcome = outcome;
    e.firstTry = firstTry;
    e.helpShown = helpShown;
    return e;
}

} // namespace

// Qt Test calls each private slot as a test, once per row when a slot of the same name ending in
// _data exists. Some of these pairs stand far apart, such as faults_data() and faults(), or
// impossible_data() and impossible(). A column's name and type must be the same where it is added,
// where it is filled and where QFETCH reads it.
class TstReport : public QObject
{
    Q_OBJECT

private slots:
    void crc32_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<quint32>("crc");
        // The u suffix matters: a row's value must have the very type of its column, here quint32.
        QTest::addRow("empty") << QByteArray() << 0u;
        QTest::addRow("one-byte") << QByteArray("a") << 0xe8b7be43u;
        // These nine digits are the usual check input of a CRC, and this result is the one of the
        // common CRC-32, as used by zlib and PNG. Another polynomial or bit order would fail here.
        QTest::addRow("check-value") << QByteArray("123456789") << 0xcbf43926u;
        QTest::addRow("sentence") << QByteArray("The quick brown fox jumps over the lazy dog")
                                  << 0x414fa339u;
    }

    void crc32()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(quint32, crc);
        QCOMPARE(Crc32(bytes), crc);
    }

    // The documented example reads to its report, and the report writes to the same bytes.
    void example()
    {
        const QByteArray file = exampleFile();
        const ReportReading reading = ReadReport(file);
        // The problem is compared before the fault, so that a failing read prints its sentence and
        // not just a number.
        QCOMPARE(reading.problem, QString());
        QCOMPARE(reading.fault, ReportFault::None);
        QCOMPARE(reading.version, 2);
        QVERIFY(reading.report == exampleReport());
        // The opposite direction. Comparing bytes pins what a comparison of reports can't see: the
        // order of the items, the decimals and the line ends.
        QCOMPARE(WriteReport(exampleReport()), file);
        QCOMPARE(reading.report.firstTries(), qint64(7));
        QCOMPARE(reading.report.judgedLines(), qint64(13));
        // The second argument is the reader's clock, a quarter of an hour after the report was
        // written.
        QCOMPARE(ReportImpossibility(reading.report, utc("2026-09-21T16:00:00Z")), QString());
        // The first exercise, solved with an example, counts both in the second number and in the
        // last; the third, solved with the correction, counts in the fourth. The second exercise
        // is unsolved and appears in the total of 3 alone.
        QCOMPARE(reading.report.tally(), (ExerciseTally{3, 1, 0, 1, 1}));
    }

    void roundTrip_data()
    {
        QTest::addColumn<PupilReport>("report");
        PupilReport empty;
        empty.name = u"A"_s;
        // With no work done the period has no length: it starts, ends and is written at the same
        // moment, here the first second of 1970.
        empty.from = empty.to = empty.written = utc("1970-01-01T00:00:00Z");
        QTest::addRow("nothing-done") << empty;
        QTest::addRow("example") << exampleReport();
        // Values at the limits of what the format can hold. They don't agree with one another:
        // 999999999 s is not the exercises' sum, and two exercises start outside the period.
        // ReadReport() must accept them all the same, since it checks items one by one and leaves
        // their agreement to ReportImpossibility().
        PupilReport wide = exampleReport();
        wide.name = u"Ἀλέξανδρος 😀 Øster 李"_s;
        wide.group = QString();
        // As long as a text may be, in letters that take two bytes each in UTF-8: the limit counts
        // characters of the QString, not bytes of the file.
        wide.identifier = QString(MaxReportTextLength, u'é');
        wide.seconds = 999999999;
        wide.skills.fill(
            {1.0, int(MaxReportExercises), int(MaxReportExercises), SkillState::Mastered});
        wide.skills[3] = {0.0, 12, 0, SkillState::SeeTeacher};
        wide.exercises.push_back(exerciseDone("2099-12-31T23:59:59Z", 0, 9, u"ZYX"_s, u'X', u'Z',
                                              {89, 300}, 0, 0, false));
        // The last exercise of a sheet of 40. The place may equal the sheet's count but not pass
        // it, as the "exercise-beyond-sheet" row of faults_data() shows.
        wide.exercises.push_back(
            exerciseDone("2026-01-01T00:00:00Z", 1, 3, u"QWE"_s, u'E', u'Q', {1, 1}, 5, 5, true,
                         SheetPlace{SheetNumberValue({999999999, 40, KindChoice()}), 40}));
        QTest::addRow("edges") << wide;
    }

    void roundTrip()
    {
        QFETCH(PupilReport, report);
        const QByteArray bytes = WriteReport(report);
        const ReportReading reading = ReadReport(bytes);
        QCOMPARE(reading.problem, QString());
        QCOMPARE(reading.fault, ReportFault::None);
        QVERIFY(reading.report == report);
    }

    // Texts stay on their line: control characters become spaces, and they are trimmed and cut
    // (never inside a character).
    void textsOnOneLine()
    {
        PupilReport report = exampleReport();
        // Blanks go at both ends, and each control character inside becomes one space.
        report.name = u"  Léa\tDu\nPont\r "_s;
        // The emoji takes two units of the QString, so this text is one unit too long. A cut at
        // the limit would leave half of the emoji, so the writer drops it whole and one unit less
        // remains.
        report.group = QString(MaxReportTextLength - 1, u'x') + u"😀"_s;
        // The line separator U+2028 would also break the line for some programs. Turned into
        // blanks at the ends, both characters disappear with the trimming.
        report.identifier = u"\u2028id\u0001"_s;
        const ReportReading reading = ReadReport(WriteReport(report));
        QCOMPARE(reading.fault, ReportFault::None);
        QCOMPARE(reading.report.name, u"Léa Du Pont"_s);
        QCOMPARE(reading.report.group, QString(MaxReportTextLength - 1, u'x'));
        QCOMPARE(reading.report.identifier, u"id"_s);
    }

    void faults_data()
    {
        const QByteArray file = exampleFile();
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ReportFault>("fault");
        QTest::addColumn<int>("line"); // for an invalid item
        const auto row = [](const char *name, const QByteArray &bytes, ReportFault fault,
                            int line = 0) { QTest::addRow("%s", name) << bytes << fault << line; };
        using F = ReportFault;
        row("empty", {}, F::Empty);
        // The size is judged whatever the content, so that a huge file is refused for its size
        // even though it is no report either.
        row("huge", QByteArray(MaxReportBytes + 1, 'v'), F::TooLarge);
        row("a-pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", F::NotAReport);
        row("a-csv", "Identifiant;Nom;Classe\r\n", F::NotAReport);
        // A beginning of the format's name is taken for a report that was cut, not for another
        // kind of file.
        row("name-cut", "velorim-bi", F::CutShort);
        row("first-line-only", "velorim-bilan\t1", F::CutShort);
        row("cut-in-half", file.left(file.size() / 2), F::CutShort);
        row("checksum-line-missing", file.left(file.indexOf("controle")), F::CutShort);
        // Takes away the line end and two digits. The checksum line is there but wrong, hence
        // Damaged and not CutShort.
        row("checksum-cut", file.chopped(3), F::Damaged);
        // Resealed, so it is the version that decides. A number above 2 means a newer format and
        // gets its own fault, while 0 or a word is no version at all and counts as damage.
        row("newer-version", edited(file, "velorim-bilan\t2\n", "velorim-bilan\t3\n"),
            F::NewerVersion);
        row("version-zero", edited(file, "velorim-bilan\t2\n", "velorim-bilan\t0\n"), F::Damaged);
        row("version-not-a-number", edited(file, "velorim-bilan\t2\n", "velorim-bilan\tun\n"),
            F::Damaged);
        QByteArray flipped = file;
        // Makes the class "3f B", a perfectly valid text: nothing but the checksum can notice the
        // change.
        flipped[file.indexOf("3e B") + 1] = 'f';
        row("one-byte-changed", flipped, F::Damaged);
        // What remains is well formed line by line, and again the old checksum gives it away.
        row("line-removed",
            file.left(file.indexOf("exercice")) +
                file.mid(file.indexOf('\n', file.indexOf("exercice")) + 1),
            F::Damaged);
        row("garbage-after", file + "x\n", F::Damaged);
        // The last nine bytes are the eight digits and the line end.
        row("checksum-in-capitals", file.left(file.size() - 9) + file.right(9).toUpper(),
            F::Damaged);

        // The checksum is right, but an item is not.
        row("name-twice", edited(file, "classe\t", "eleve\tX\nclasse\t"), F::Invalid, 3);
        // An absent item is noticed once everything has been read, so the fault is put on the last
        // line, which is 29 because the file lost one.
        row("name-missing", edited(file, "eleve\tZo\xc3\xa9 Martin-Lef\xc3\xa8vre\n", ""),
            F::Invalid, 29);
        row("name-empty", edited(file, "eleve\tZo\xc3\xa9 Martin-Lef\xc3\xa8vre", "eleve\t"),
            F::Invalid, 2);
        // A lone byte E9 is the letter in Latin-1, and no valid UTF-8.
        row("name-not-utf8", edited(file, "Zo\xc3\xa9", "Zo\xe9"), F::Invalid, 2);
        // The writer trims texts but the reader does not: blanks around a name mean that the file
        // was not made by the writer.
        row("name-with-blank-around", edited(file, "eleve\tZo", "eleve\t Zo"), F::Invalid, 2);
        row("skill-missing",
            edited(file, "competence\tstatement\t0.9720\t3\t3\tpresque-acquis\n", ""), F::Invalid,
            29);
        row("skill-twice",
            edited(file, "competence\tstatement\t",
                   "competence\tsin-angle\t0.2000\t0\t0\ten-cours\ncompetence\tstatement\t"),
            F::Invalid, 19);
        row("skill-unknown", edited(file, "competence\tstatement\t", "competence\tcot-angle\t"),
            F::Invalid, 9);
        row("chance-above-one", edited(file, "\t0.9720\t", "\t1.0001\t"), F::Invalid, 9);
        row("chance-comma", edited(file, "\t0.9720\t", "\t0,9978\t"), F::Invalid, 9);
        row("more-first-tries-than-tries", edited(file, "\t0.9720\t3\t3\t", "\t0.9720\t3\t4\t"),
            F::Invalid, 9);
        row("state-unknown", edited(file, "\t3\t3\tpresque-acquis\n", "\t3\t3\tvu\n"), F::Invalid,
            9);
        // "presque-acquis" came with the format's version 2, and is no state a skill not
        // mastered can have.
        row("state-almost-in-version-1",
            edited(edited(file, "velorim-bilan\t2\n", "velorim-bilan\t1\n"), "exemples\t1\n", ""),
            F::Invalid, 9);
        row("exercise-type-ten", edited(file, "\t312\t1\t", "\t312\t10\t"), F::Invalid, 25);
        row("exercise-letters-repeat", edited(file, "\tABC\t", "\tABA\t"), F::Invalid, 25);
        row("exercise-right-angle-elsewhere", edited(file, "\tABC\tA\tB\t", "\tABC\tD\tB\t"),
            F::Invalid, 25);
        row("exercise-angle-at-right-angle", edited(file, "\tABC\tA\tB\t", "\tABC\tA\tA\t"),
            F::Invalid, 25);
        // The first number of this exercise is an angle, while the first exercise is given by two
        // lengths, so what a number may be depends on the type. An angle stops at 89.
        row("exercise-angle-of-90", edited(file, "\tRST\tS\tT\t38\t", "\tRST\tS\tT\t90\t"),
            F::Invalid, 27);
        row("exercise-length-zero", edited(file, "\t52\t67\t", "\t52\t0\t"), F::Invalid, 25);
        // Two digits swapped. The number is refused although the file's checksum is right, so a
        // report can't point to a sheet through such a slip.
        row("exercise-sheet-mistyped", edited(file, "\t2026-2515\t", "\t2062-2515\t"), F::Invalid,
            27);
        // The sheet has 12 exercises. The four fields at the end of the line are the place on the
        // sheet, the lines judged, the first tries and whether it was solved.
        row("exercise-beyond-sheet", edited(file, "\t3\t5\t2\t0\n", "\t13\t5\t2\t0\n"), F::Invalid,
            27);
        // The sheet's number and the place on it go together: one without the other is refused.
        row("exercise-sheet-without-number", edited(file, "\t3\t5\t2\t0\n", "\t-\t5\t2\t0\n"),
            F::Invalid, 27);
        row("exercise-fields-missing", edited(file, "\t4\t3\t1\n", "\t4\t3\n"), F::Invalid, 25);
        // A number has one way of being written, which helps keep a report and its bytes in step.
        row("exercise-leading-zero", edited(file, "\t312\t", "\t0312\t"), F::Invalid, 25);
        // The time is part of the text looked for, since the date alone would first match the
        // start of the period.
        row("exercise-date-impossible",
            edited(file, "2026-09-07T07:58:03Z\t312", "2026-02-30T07:58:03Z\t312"), F::Invalid, 25);
        // Both dates are valid alone. They are compared at the end of the reading, hence the last
        // line.
        row("period-backwards", edited(file, "debut\t2026-09-07", "debut\t2027-09-07"), F::Invalid,
            30);
        // The correction's line follows its exercise's, and names at most its lines judged.
        row("correction-first", edited(file, "temps\t", "correction\t1\ntemps\t"), F::Invalid, 8);
        row("correction-after-skill",
            edited(file, "exercice\t2026-09-07", "correction\t1\nexercice\t2026-09-07"), F::Invalid,
            25);
        row("correction-twice", edited(file, "correction\t1\n", "correction\t1\ncorrection\t1\n"),
            F::Invalid, 30);
        row("correction-of-none", edited(file, "correction\t1\n", "correction\t0\n"), F::Invalid,
            29);
        // The third exercise has four lines judged, so its correction can't name a fifth.
        row("correction-beyond-lines", edited(file, "correction\t1\n", "correction\t5\n"),
            F::Invalid, 29);
        row("correction-fields", edited(file, "correction\t1\n", "correction\t1\t1\n"), F::Invalid,
            29);
        // The examples' line follows its exercise's, before its correction's, and names 1 to 5
        // lines.
        row("examples-first", edited(file, "temps\t", "exemples\t1\ntemps\t"), F::Invalid, 8);
        row("examples-after-correction",
            edited(file, "correction\t1\n", "correction\t1\nexemples\t1\n"), F::Invalid, 30);
        row("examples-twice", edited(file, "exemples\t1\n", "exemples\t1\nexemples\t1\n"),
            F::Invalid, 27);
        row("examples-of-none", edited(file, "exemples\t1\n", "exemples\t0\n"), F::Invalid, 26);
        row("examples-beyond-lines", edited(file, "exemples\t1\n", "exemples\t6\n"), F::Invalid,
            26);
        row("examples-fields", edited(file, "exemples\t1\n", "exemples\t1\t1\n"), F::Invalid, 26);
        row("blank-line", edited(file, "temps\t", "\ntemps\t"), F::Invalid, 8);
        // Counts that no record can reach, and names that show as another one's.
        row("skill-count-overflowing",
            edited(file, "\t0.9720\t3\t3\t", "\t0.9720\t999999999\t999999999\t"), F::Invalid, 9);
        // One more than the 40000 exercises a report may hold: a skill counts an exercise at most
        // once.
        row("skill-count-beyond-exercises",
            edited(file, "\t0.9720\t3\t3\t", "\t0.9720\t40001\t3\t"), F::Invalid, 9);
        // A day has 86400 seconds, the longest time one exercise may have.
        row("exercise-time-beyond-a-day", edited(file, "\t312\t", "\t86401\t"), F::Invalid, 25);
    }

    void hiddenCharacters_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("problem");
        const QString hidden = u"contient un caractère invisible ou de contrôle"_s;
        const QString space = u"contient une espace qui n'est pas l'espace ordinaire"_s;
        // The literal is split after the escape, because a hexadecimal escape takes all the
        // hexadecimal digits that follow and the e of "eoZ" is one.
        QTest::addRow("right-to-left-override")
            << QByteArray("eleve\tZo\xc3\xa9 Martin-Lef\xc3\xa8vre")
            << QByteArray("eleve\tMartin\xe2\x80\xae"
                          "eoZ")
            << 2 << u"« eleve » "_s + hidden;
        QTest::addRow("isolate") << QByteArray("3e B") << QByteArray("3e\xe2\x81\xa6 B") << 3
                                 << u"« classe » "_s + hidden;
        QTest::addRow("zero-width-space")
            << QByteArray("zoe.martin-lefevre") << QByteArray("zoe.martin-lefevre\xe2\x80\x8b") << 4
            << u"« identifiant » "_s + hidden;
        QTest::addRow("zero-width-joiner")
            << QByteArray("Zo\xc3\xa9") << QByteArray("Zo\xe2\x80\x8d\xc3\xa9") << 2
            << u"« eleve » "_s + hidden;
        QTest::addRow("no-break-space") << QByteArray("3e B")
                                        << QByteArray("3e\xc2\xa0"
                                                      "B")
                                        << 3 << u"« classe » "_s + space;
        QTest::addRow("ideographic-space")
            << QByteArray("Zo\xc3\xa9 Martin") << QByteArray("Zo\xc3\xa9\xe3\x80\x80Martin") << 2
            << u"« eleve » "_s + space;
        QTest::addRow("hangul-filler")
            << QByteArray("zoe.martin") << QByteArray("zoe\xe3\x85\xa4martin") << 4
            << u"« identifiant » "_s + space;
    }

    // A name, class or identifier holding a character that hides or reorders the text, or a
    // blank that looks like a space, could pass for another pupil: not read, with the reason.
    void hiddenCharacters()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(int, line);
        QFETCH(QString, problem);
        // The file is resealed with the character in it, so what refuses it is the check of the
        // text and not the checksum.
        const ReportReading reading = ReadReport(edited(exampleFile(), from, to));
        QCOMPARE(reading.fault, ReportFault::Invalid);
        QCOMPARE(reading.line, line);
        QCOMPARE(reading.problem, problem);
        // Letters of every script and a pair of surrogates are no fault.
        QCOMPARE(NameTextFault(u"Ἀλέξανδρος Øster 李 𝒜"_s), NameFault::None);
    }

    // A report of more exercises than a record can hold is not read: the class's memory stays
    // bounded.
    void tooManyExercises()
    {
        const QByteArray file = exampleFile();
        const qsizetype first = file.indexOf("exercice\t");
        // The first exercise's whole line with its line end. The copies then take its place, and
        // the rest of the file follows them unchanged.
        const QByteArray line = file.mid(first, file.indexOf('\n', first) + 1 - first);
        const QByteArray many = edited(file, line, line.repeated(MaxReportExercises + 1));
        // Needed for the test to mean something: above the size limit, the file would be refused
        // as TooLarge before its exercises were counted.
        QVERIFY(many.size() < MaxReportBytes);
        const ReportReading reading = ReadReport(many);
        QCOMPARE(reading.fault, ReportFault::Invalid);
        QCOMPARE(reading.line, 25 + int(MaxReportExercises));
        QCOMPARE(reading.problem, u"plus de 40\u202F000 exercices, ce qu'aucun élève ne fait"_s);
    }

    void impossible_data()
    {
        QTest::addColumn<PupilReport>("report");
        QTest::addColumn<QString>("problem");
        // Applies the change to a fresh copy of the example, so that rows don't add up. The change
        // is a generic parameter because each lambda has its own type. An empty problem means that
        // the report is accepted.
        const auto row = [](const char *name, auto change, const QString &problem) {
            PupilReport report = exampleReport();
            change(report);
            QTest::addRow("%s", name) << report << problem;
        };
        using S = SkillState;
        row(
            "example", [](PupilReport &) {}, QString());
        // The clock of impossible() stands at 16:00:00 on 21 September. A second less than a day
        // ahead is accepted, which leaves room for a computer whose clock or date is off; the
        // "written-in-the-future" row is one second over.
        row(
            "written-within-a-day", [](PupilReport &r) { r.written = utc("2026-09-22T15:59:59Z"); },
            QString());
        // The same allowance between the end of the work and the writing: here the end comes 23 h
        // 59 min 59 s after it.
        row(
            "ending-within-a-day-after-its-writing",
            [](PupilReport &r) { r.written = utc("2026-09-20T15:41:11Z"); }, QString());
        row(
            "before-2020", [](PupilReport &r) { r.from = utc("2019-12-31T23:59:59Z"); },
            u"sa période commence le 31 décembre 2019, avant 2020 et Velorim"_s);
        row(
            "ending-after-its-writing", [](PupilReport &r) { r.to = utc("9999-12-31T23:59:59Z"); },
            u"sa période finit le 31 décembre 9999, après son écriture le 21 septembre 2026"_s);
        row(
            "written-in-the-future",
            [](PupilReport &r) { r.written = utc("2026-09-22T16:00:01Z"); },
            u"il est daté du 22 septembre 2026, plus d'un jour après aujourd'hui (21 septembre "
            "2026)"_s);
        // One second after the end of the period. The sentence counts exercises from 1, so index 1
        // is named 2.
        row(
            "exercise-out-of-the-period",
            [](PupilReport &r) { r.exercises[1].start = utc("2026-09-21T15:41:11Z"); },
            u"son exercice 2 commence le 21 septembre 2026, hors de sa période"_s);
        row(
            "time-not-its-exercises'", [](PupilReport &r) { r.seconds = 999999999; },
            u"son temps de travail (999999999 s) n'est pas la somme de ceux de ses exercices "
            "(1512 s)"_s);
        // Both times are raised together, otherwise the check of the sum would speak first.
        // 2001512 s make 33358 whole minutes, and the period of 14 days, 7 h 43 min 7 s makes
        // 20623.
        row(
            "time-beyond-the-period",
            [](PupilReport &r) {
                r.exercises[0].seconds += 2000000;
                r.seconds += 2000000;
            },
            u"son temps de travail (33358 min) dépasse sa période (20623 min)"_s);
        // With the third exercise gone, two cosine exercises remain. One looks for an angle and
        // has no line for the product or quotient, so that skill can count one exercise at most,
        // not two.
        row(
            "forged-all-mastered",
            [](PupilReport &r) {
                r.skills.fill({1.0, 2, 2, S::Mastered});
                r.exercises.pop_back();
                r.seconds -= 545;
            },
            u"« cos, le produit ou le quotient » compte 2 exercices, ses exercices en donnent au "
            "plus 1"_s);
        row(
            "skill-judged-too-little",
            [](PupilReport &r) { r.skills[std::size_t(Skill::CosRelation)].exercises = 1; },
            u"« cos, le rapport avec les noms » compte 1 exercices, ses exercices en donnent au "
            "moins 2"_s);
        // Leaves 4 + 5 + 3 = 12 lines and 6 first tries against the skills' 13 and 7. Both totals
        // are wrong, and the one of the lines is told first.
        row(
            "more-lines-judged-than-its-exercises'",
            [](PupilReport &r) {
                r.exercises[2].lines = 3;
                r.exercises[2].firstTry = 1;
            },
            u"ses compétences comptent 13 lignes jugées, ses exercices 12"_s);
        row(
            "more-first-tries-than-its-exercises'",
            [](PupilReport &r) { r.exercises[2].firstTry = 1; },
            u"ses compétences comptent 7 lignes réussies du premier coup, ses exercices 6"_s);
        // The totals agree, 2 lines and no first try, and each skill alone is possible. Yet both
        // skills belong to the cosine, whose one exercise has a single line judged, while the line
        // of the tangent exercise is counted by no skill. Only a check of how the lines are shared
        // out finds it.
        row(
            "lines-of-another-ratio",
            [](PupilReport &r) {
                r.exercises = {r.exercises[0], r.exercises[2]};
                r.exercises[0].lines = r.exercises[1].lines = 1;
                r.exercises[0].firstTry = r.exercises[1].firstTry = 0;
                r.seconds = 312 + 545;
                r.skills = {};
                r.skills[std::size_t(Skill::CosRelation)] = {0.1272, 1, 0, S::Learning};
                r.skills[std::size_t(Skill::CosValues)] = {0.1272, 1, 0, S::Learning};
            },
            u"les lignes jugées de ses compétences ne se répartissent pas sur ses exercices"_s);
        row(
            "exercise-of-six-lines", [](PupilReport &r) { r.exercises[0].lines = 6; },
            u"un exercice d'un type inconnu ou de 6 lignes"_s);
        // Three first tries out of three lead to 0.9720, the example's own value, so a higher
        // chance has no work behind it.
        row(
            "chance-beyond-its-first-tries", [](PupilReport &r) { r.skills[0].known = 0.9900; },
            u"la maîtrise de « la phrase : le triangle et son angle droit » (99,00 %) ne peut pas "
            "venir de 3 exercices dont 3 réussis du premier coup"_s);
        // An untried skill must keep its starting chance.
        row(
            "chance-without-exercise",
            [](PupilReport &r) { r.skills[std::size_t(Skill::SinAngle)].known = 0.5; },
            u"la maîtrise de « sin, l'angle calculé et arrondi » (50,00 %) ne peut pas venir de "
            "0 exercice dont 0 réussi du premier coup"_s);
        row(
            "mastered-below-mastery",
            [](PupilReport &r) { r.skills[std::size_t(Skill::CosLength)].state = S::Mastered; },
            u"« cos, la longueur calculée et arrondie » est dit « acquis » avec une maîtrise de "
            "57,65 %"_s);
        // The state needs enough exercises as well as a low chance. ExercisesBeforeTeacher, used
        // in reportSkillsOfMastery(), is that threshold.
        row(
            "to-see-again-too-soon",
            [](PupilReport &r) { r.skills[std::size_t(Skill::CosAngle)].state = S::SeeTeacher; },
            u"« cos, l'angle calculé et arrondi » est dit « à revoir avec le professeur » après "
            "1 exercice seulement"_s);
    }

    void identityProblems_data()
    {
        QTest::addColumn<PupilIdentity>("identity");
        QTest::addColumn<int>("field"); // -1 for none
        QTest::addColumn<QString>("text");
        QTest::addRow("right") << PupilIdentity{u"Zoé Martin"_s, u"3e B"_s, u"zoe.martin"_s} << -1
                               << QString();
        // The class and the identifier may be left empty; the pupil's name may be in any script.
        QTest::addRow("any-script")
            << PupilIdentity{u"Ἀλέξανδρος Øster 李 𝒜"_s, {}, {}} << -1 << QString();
        // The sentence speaks to the pupil and agrees in gender with the field: "effacez-le" for
        // the name and the identifier, "effacez-la" for the class.
        QTest::addRow("right-to-left-override")
            << PupilIdentity{u"Martin\u202EeoZ"_s, u"3e B"_s, {}} << int(IdentityField::Name)
            << u"Votre nom contient un caractère invisible ou de contrôle : effacez-le et "
               "récrivez-le au clavier, sans copier-coller."_s;
        QTest::addRow("left-to-right-mark-in-class")
            << PupilIdentity{u"Zoé"_s, u"3e\u200E B"_s, {}} << int(IdentityField::Group)
            << u"Votre classe contient un caractère invisible ou de contrôle : effacez-la et "
               "récrivez-la au clavier, sans copier-coller."_s;
        QTest::addRow("zero-width-space-in-identifier")
            << PupilIdentity{u"Zoé"_s, {}, u"zoe\u200B"_s} << int(IdentityField::Identifier)
            << u"Votre identifiant contient un caractère invisible ou de contrôle : effacez-le et "
               "récrivez-le au clavier, sans copier-coller."_s;
        QTest::addRow("no-break-space-in-identifier")
            << PupilIdentity{u"Zoé"_s, {}, u"zoe\u00A0martin"_s} << int(IdentityField::Identifier)
            << u"Votre identifiant contient une espace qui n'est pas l'espace ordinaire : "
               "effacez-le et récrivez-le au clavier, sans copier-coller."_s;
    }

    // The export refuses what the class's reader would refuse, and says what to do; nothing is
    // written.
    void identityProblems()
    {
        QFETCH(PupilIdentity, identity);
        QFETCH(int, field);
        QFETCH(QString, text);
        const std::optional<IdentityProblem> problem = IdentityProblemOf(identity);
        QCOMPARE(problem.has_value(), field >= 0);
        if (!problem)
            return;
        QCOMPARE(int(problem->field), field);
        QCOMPARE(problem->text, text);
        // No file could be created at this path. Getting the sentence on the identity, and not one
        // on the folder, shows that the identity is judged first.
        const QString path = u"/nonexistent-folder/bilan.txt"_s;
        QCOMPARE(ExportReport(identity, {}, path, utc("2026-09-08T10:00:00Z")),
                 u"Votre bilan n'a pas été enregistré. "_s + text);
    }

    // The events that a damaged record holds and no report can are left out of the skills too:
    // the report's skills agree with its own exercises.
    void reportOfWorkSkillsFromKeptEvents()
    {
        // The damage is a triangle of two letters. It reaches an exercise of its own, "b", and a
        // later line of the good exercise "a": both events must go, and "a" must keep its first
        // line.
        const RecordedExercise angle{1, u"ABC"_s, u'A', u'B', {52, 67}, std::nullopt};
        RecordedExercise damaged = angle;
        damaged.triangle = u"AB"_s;
        const QList<PupilEvent> events = {
            verdictOn(u"a"_s, angle, 0, 1, LineOutcome::Accepted, true),
            verdictOn(u"b"_s, damaged, 10, 1, LineOutcome::Accepted, true),
            verdictOn(u"a"_s, damaged, 20, 2, LineOutcome::Accepted, true),
        };
        const QDateTime written = utc("2026-09-08T10:00:00Z");
        // The skills passed in were computed from all three events. Since some events are dropped,
        // the report can't take them as they are and gives those of the first event alone. When
        // nothing is dropped, the work's skills are kept, as reportOfWork() checks.
        const PupilReport report =
            ReportOfWork({u"A"_s, {}, {}}, {events, ReportSkillsOf(MasteryOf(events))}, written);
        QCOMPARE(report.skills[std::size_t(Skill::Statement)].exercises, 1);
        QVERIFY(report.skills == ReportSkillsOf(MasteryOf({events[0]})));
        QCOMPARE(ReportImpossibility(report, written), QString());
    }

    // What no pupil's record can give is told, with the reason; the clock is the reader's.
    void impossible()
    {
        QFETCH(PupilReport, report);
        QFETCH(QString, problem);
        QCOMPARE(ReportImpossibility(report, utc("2026-09-21T16:00:00Z")), problem);
    }

    // Whatever a pupil does, the report the trainer writes is one that no check refuses: its
    // skills come from its own exercises. Clicks ahead of the line to validate, refusals, lines
    // shown, exercises left half done, breaks.
    void trainerReportsPass()
    {
        // A fixed seed makes each run draw the same pupils, so a failure can be repeated.
        const quint32 seed = 20261218;
        qInfo("seed %u", seed);
        std::mt19937 random(seed);
        // Gives 0 to n - 1. The remainder is used rather than a standard distribution, whose
        // results may differ between libraries and would change the pupils drawn.
        const auto below = [&](int n) { return int(random() % quint32(n)); };
        for (int pupil = 0; pupil < 40; ++pupil) {
            QList<PupilEvent> events;
            int seconds = 0;
            const int exercises = 1 + below(120);
            for (int i = 0; i < exercises; ++i) {
                const quint8 type = quint8(1 + below(9));
                const ExerciseKind &kind = KindOfType(type);
                RecordedExercise exercise{type, u"ABC"_s, u'A', u'B', {}, std::nullopt};
                for (std::size_t k = 0; k < 2; ++k) {
                    const Quantity shown = k == 0 ? kind.firstShown : kind.secondShown;
                    // Each number stays in the range the reader accepts: 1 to 89 for an angle, 1
                    // to 300 for a length.
                    exercise.given[k] = shown == Quantity::Angle ? 1 + below(89) : 1 + below(300);
                }
                const QString id = QString::number(i);
                // From 1 to 5, the pupil stops at that line without validating it; 6 means that
                // all five lines are validated.
                const int lastLine = 1 + below(6); // 6: solved
                // Indexed by the line's number, so index 0 is unused.
                std::array<bool, 6> tried{};
                for (int line = 1; line <= std::min(lastLine, 5); ++line) {
                    // One time in ten an hour passes, long enough to be a break. Otherwise at
                    // least 5 s do, more than the 3 s added below, so the times never go back from
                    // one line to the next.
                    seconds += below(10) == 0 ? 3600 : 5 + below(300);
                    if (below(8) == 0 && line < 5) // a click ahead, no try
                        events << verdictOn(id, exercise, seconds, line + 1, LineOutcome::Refused,
                                            false);
                    const bool shown = below(6) == 0;
                    if (shown)
                        events << verdictOn(id, exercise, seconds, line, LineOutcome::Shown, false,
                                            true);
                    const int refusals = below(3);
                    for (int r = 0; r < refusals; ++r)
                        events << verdictOn(id, exercise, seconds + r, line,
                                            line == 5 ? LineOutcome::Wrong : LineOutcome::Refused,
                                            !std::exchange(tried[std::size_t(line)], true), shown);
                    if (line < lastLine || lastLine == 6)
                        events << verdictOn(id, exercise, seconds + 3, line,
                                            line == 5 ? LineOutcome::Solved : LineOutcome::Accepted,
                                            !std::exchange(tried[std::size_t(line)], true), shown);
                }
            }
            const PupilWork work{events, ReportSkillsOf(MasteryOf(events))};
            // Later than the last event, which comes 3 s at most after the count of seconds. The
            // same moment then serves as the reader's clock.
            const QDateTime written = utc("2026-09-07T08:00:00Z").addSecs(seconds + 60);
            const ReportReading reading =
                ReadReport(WriteReport(ReportOfWork({u"Léa"_s, {}, {}}, work, written)));
            QCOMPARE(reading.fault, ReportFault::None);
            QCOMPARE(ReportImpossibility(reading.report, written), QString());
        }
    }

    // Each fault is told apart; an invalid item is named with its line.
    void faults()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(ReportFault, fault);
        QFETCH(int, line);
        const ReportReading reading = ReadReport(bytes);
        QCOMPARE(reading.fault, fault);
        QCOMPARE(reading.line, line);
        // The sentence is given for an invalid item and stays empty for the other faults.
        QCOMPARE(reading.problem.isEmpty(), fault != ReportFault::Invalid);
    }

    // A report of the format's first version reads as it always did: its correction's line
    // counts the examples too, its "exemples" line is an item it does not know, and its
    // mastered skills are "acquis".
    void firstVersion()
    {
        const QByteArray file = exampleFile();
        // The last edit gives the first exercise a correction's line and leaves the "exemples"
        // line after it, where version 2 would refuse it. The first version must pass over it as
        // an unknown item.
        const QByteArray first =
            edited(edited(edited(file, "velorim-bilan\t2\n", "velorim-bilan\t1\n"),
                          "\tpresque-acquis\n", "\tacquis\n"),
                   "exemples\t1\n", "correction\t1\nexemples\t1\n");
        const ReportReading reading = ReadReport(first);
        QCOMPARE(reading.problem, QString());
        QCOMPARE(reading.fault, ReportFault::None);
        QCOMPARE(reading.version, 1);
        PupilReport asBefore = exampleReport();
        asBefore.skills[std::size_t(Skill::Statement)].almost = false;
        asBefore.exercises.front().exampleLines = 0;
        asBefore.exercises.front().shownLines = 1;
        QCOMPARE(reading.report.skills, asBefore.skills);
        QVERIFY(reading.report == asBefore);
        // Its first exercise, solved with an example, counts "avec la correction" as it did.
        QCOMPARE(reading.report.tally(), (ExerciseTally{3, 0, 0, 2, 0}));
        // Written again, it is of the format's version 2, where nothing tells the example.
        QVERIFY(WriteReport(reading.report).startsWith("velorim-bilan\t2\n"));
    }

    // Items of a later version of the same format are passed over; line ends changed to CR LF
    // on the way are mended, and a byte order mark that an editor put first is passed over.
    void tolerated()
    {
        const QByteArray file = exampleFile();
        // Not resealed: the checksum is the one computed without the mark, so the reader must drop
        // the mark before it checks.
        const ReportReading marked = ReadReport("\xef\xbb\xbf" + file);
        QCOMPARE(marked.fault, ReportFault::None);
        QVERIFY(marked.report == exampleReport());
        // Resealed, with an unknown item of two values: neither its name nor its number of fields
        // may matter.
        const ReportReading later =
            ReadReport(edited(file, "temps\t", "humeur\tbonne\ttr\xc3\xa8s\ntemps\t"));
        QCOMPARE(later.fault, ReportFault::None);
        QVERIFY(later.report == exampleReport());
        // A report written before the correction's lines reads as one without correction.
        const ReportReading older = ReadReport(edited(file, "correction\t1\n", ""));
        QCOMPARE(older.fault, ReportFault::None);
        PupilReport withoutCorrection = exampleReport();
        withoutCorrection.exercises.back().shownLines = 0;
        QVERIFY(older.report == withoutCorrection);
        // Without its correction the third exercise joins the first in the second number, which
        // goes from 1 to 2.
        QCOMPARE(older.report.tally(), (ExerciseTally{3, 2, 0, 0, 1}));
        // The checksum is left as computed on plain line feeds, so the line ends must be mended
        // before it is checked.
        QByteArray crlf = file;
        crlf.replace("\n", "\r\n");
        const ReportReading mended = ReadReport(crlf);
        QCOMPARE(mended.fault, ReportFault::None);
        QVERIFY(mended.report == exampleReport());
    }
    // The report made from the pupil's work: its exercises in the order started, with their
    // sheet's place, lines tried, first tries and time; a break is no working time.
    void reportOfWork()
    {
        using O = LineOutcome;
        const SheetId sheet{2026, 12, KindChoice()};
        const RecordedExercise angle{1, u"ABC"_s, u'A', u'B', {52, 67}, std::nullopt};
        const RecordedExercise onSheet{2,    u"RST"_s, u'S',
                                       u'T', {38, 94}, SheetPlace{SheetNumberValue(sheet), 3}};
        // A place past the end of the sheet. The exercise itself is valid, so the report keeps it
        // and leaves out the sheet.
        RecordedExercise beyond = onSheet;
        beyond.sheet->exercise = 13;
        PupilWork work;
        // These skills don't match the events below, on purpose: they show that the report takes
        // over the work's skills when no event is dropped.
        work.skills[std::size_t(Skill::Statement)] = {0.9720, 3, 3, SkillState::Mastered};
        work.skills[std::size_t(Skill::CosAngle)] = {0.1273, 12, 0, SkillState::SeeTeacher};
        work.events = {
            verdictOn(u"a"_s, angle, 0, 1, O::Accepted, true),
            // A click on line 3 before line 2 is validated tries nothing.
            verdictOn(u"a"_s, angle, 10, 3, O::Refused, false),
            verdictOn(u"a"_s, angle, 30, 2, O::Refused, true),
            verdictOn(u"a"_s, angle, 60, 2, O::Accepted, false),
            verdictOn(u"a"_s, angle, 90, 3, O::Accepted, true),
            verdictOn(u"a"_s, angle, 120, 5, O::Solved, true),
            // Two hours later.
            verdictOn(u"s"_s, onSheet, 7320, 1, O::Accepted, true),
            verdictOn(u"s"_s, onSheet, 7340, 2, O::Shown, false, true),
            verdictOn(u"s"_s, onSheet, 7360, 2, O::Accepted, true, true),
            verdictOn(u"s"_s, onSheet, 7420, 5, O::Wrong, true),
            verdictOn(u"b"_s, beyond, 7430, 1, O::Refused, true),
        };
        const PupilIdentity zoe{u"Zoé Martin"_s, u"3e B"_s, u"zoe.martin"_s};
        // The 700 ms must disappear, since the file writes whole seconds and the report has to
        // read back equal.
        const QDateTime written = utc("2026-09-08T10:00:00Z").addMSecs(700);
        const PupilReport report = ReportOfWork(zoe, work, written);

        QCOMPARE(report.name, zoe.name);
        QCOMPARE(report.group, zoe.group);
        QCOMPARE(report.identifier, zoe.identifier);
        QCOMPARE(report.written, utc("2026-09-08T10:00:00Z"));
        QCOMPARE(report.from, utc("2026-09-07T08:00:00Z"));
        QCOMPARE(report.to, utc("2026-09-07T10:03:50Z"));
        QVERIFY(report.skills == work.skills);
        const std::vector<ReportExercise> expected = {
            exerciseDone("2026-09-07T08:00:00Z", 120, 1, u"ABC"_s, u'A', u'B', {52, 67}, 4, 3,
                         true),
            exerciseDone("2026-09-07T10:02:00Z", 100, 2, u"RST"_s, u'S', u'T', {38, 94}, 3, 1,
                         false, SheetPlace{SheetNumberValue(sheet), 3}, 1),
            exerciseDone("2026-09-07T10:03:50Z", 10, 2, u"RST"_s, u'S', u'T', {38, 94}, 1, 0,
                         false),
        };
        QCOMPARE(report.exercises.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            QVERIFY2(report.exercises[i] == expected[i], QByteArray::number(qulonglong(i)));
        // 120 + 100 + 10. The two hours before "s" are a break and count nowhere, while the 10 s
        // between the last verdict on "s" and the only one on "b" belong to "b".
        QCOMPARE(report.seconds, 230);

        const ReportReading reading = ReadReport(WriteReport(report));
        QCOMPARE(reading.fault, ReportFault::None);
        QVERIFY(reading.report == report);
    }

    // Each skill of the pupil's mastery as the report gives it: mastered, to see again with the
    // teacher, or neither, its chance to four decimals rounded down.
    void reportSkillsOfMastery()
    {
        const RecordedExercise angle{1, u"ABC"_s, u'A', u'B', {52, 67}, std::nullopt};
        QList<PupilEvent> events;
        for (int i = 0; i < ExercisesBeforeTeacher; ++i) {
            const QString id = QString::number(i);
            events << verdictOn(id, angle, 60 * i, 1, LineOutcome::Accepted, true)
                   << verdictOn(id, angle, 60 * i + 10, 2, LineOutcome::Refused, true);
        }
        const Mastery mastery = MasteryOf(events);
        const auto skills = ReportSkillsOf(mastery);
        const ReportSkill &statement = skills[std::size_t(Skill::Statement)];
        QCOMPARE(statement.state, SkillState::Mastered);
        QCOMPARE(statement.exercises, ExercisesBeforeTeacher);
        QCOMPARE(statement.firstTry, ExercisesBeforeTeacher);
        const ReportSkill &relation = skills[std::size_t(Skill::CosRelation)];
        QCOMPARE(relation.state, SkillState::SeeTeacher);
        QCOMPARE(relation.exercises, ExercisesBeforeTeacher);
        QCOMPARE(relation.firstTry, 0);
        const ReportSkill &untried = skills[std::size_t(Skill::TanAngle)];
        QCOMPARE(untried.state, SkillState::Learning);
        QCOMPARE(untried.exercises, 0);
        for (std::size_t i = 0; i < skills.size(); ++i) {
            // Relies on the table Skills having the same order as the report's array, which is
            // indexed by the value of Skill.
            const double known = mastery.of(Skills[i].skill).known;
            // Rounded down, so that its percent is the one "Mes progrès" shows.
            QVERIFY(skills[i].known <= known && known - skills[i].known < 0.0001);
            // A whole number of ten-thousandths, which is what four decimals in the file can carry
            // without loss.
            QCOMPARE(skills[i].known * 10000, std::round(skills[i].known * 10000));
            QCOMPARE(MasteryPercent(skills[i].known), MasteryPercent(known));
        }
        // Written and read, the same.
        PupilReport report =
            ReportOfWork({u"A"_s, {}, {}}, {{}, skills}, utc("2026-09-08T10:00:00Z"));
        // Passed with no events, the skills are kept as they are. The comparison is exact, so a
        // chance with more decimals than the file writes would fail.
        QVERIFY(ReadReport(WriteReport(report)).report.skills == skills);
    }

    void reportOfWorkPassesOverDamaged_data()
    {
        QTest::addColumn<PupilEvent>("damaged");
        // A valid exercise given by an angle and a length. Each row spoils one field of the event,
        // so that what gets it refused is known.
        const RecordedExercise right{5, u"KLM"_s, u'K', u'L', {30, 125}, std::nullopt};
        const auto row = [&](const char *name, auto change) {
            PupilEvent e = verdictOn(u"x"_s, right, 10, 1, LineOutcome::Accepted, true);
            change(e);
            QTest::addRow("%s", name) << e;
        };
        row("no-type", [](PupilEvent &e) { e.exercise.type = 0; });
        row("type-ten", [](PupilEvent &e) { e.exercise.type = 10; });
        row("two-letters", [](PupilEvent &e) { e.exercise.triangle = u"KL"_s; });
        row("small-letters", [](PupilEvent &e) { e.exercise.triangle = u"klm"_s; });
        row("right-angle-elsewhere", [](PupilEvent &e) { e.exercise.rightVertex = u'Z'; });
        row("angle-at-right-angle", [](PupilEvent &e) { e.exercise.angleVertex = u'K'; });
        row("angle-of-90", [](PupilEvent &e) { e.exercise.given[0] = 90; });
        row("length-zero", [](PupilEvent &e) { e.exercise.given[1] = 0; });
        row("line-six", [](PupilEvent &e) { e.line = 6; });
        row("no-time", [](PupilEvent &e) { e.time = QDateTime(); });
        row("before-1970", [](PupilEvent &e) { e.time = utc("1969-12-31T23:59:59Z"); });
    }

    // An event that a damaged record may hold, which no report could hold, is passed over,
    // and the report stays readable.
    void reportOfWorkPassesOverDamaged()
    {
        QFETCH(PupilEvent, damaged);
        const QDateTime written = utc("2026-09-08T10:00:00Z");
        const PupilReport report = ReportOfWork({u"A"_s, {}, {}}, {{damaged}, {}}, written);
        QCOMPARE(report.exercises.size(), std::size_t(0));
        // With no event left there is no start or end to take from the work, and the period
        // shrinks to the moment of writing. An invalid date would make the report unreadable.
        QCOMPARE(report.from, written);
        QCOMPARE(report.to, written);
        QCOMPARE(ReadReport(WriteReport(report)).fault, ReportFault::None);
    }
};

// The tests need no application object and no event loop, so this main creates none. The include
// after it brings in the meta-object code that Q_OBJECT requires for a class defined in a source
// file.
QTEST_APPLESS_MAIN(TstReport)
#include "tst_report.moc"
