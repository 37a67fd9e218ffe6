/*
 * Checks how pupils' report files become a class's results and how those results are written out
 * as CSV. Most tests write reports into a temporary folder, let AddReportFiles sort them into
 * pupils and files set aside, then compare the names, reasons, doubts and CSV cells exactly.
 * Others fill the results directly, to reach values that reading would refuse or to test one
 * function alone. Forged reports get a right checksum again, so that they are refused for what
 * they say and not for being damaged. Dates are judged against one fixed clock, so the outcome
 * does not depend on the day of the run.
 */
#include "classexport.h"
#include "classresults.h"
#include "samplereports.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace velorim;
using namespace Qt::StringLiterals;
using samplereports::Report;

namespace {

// The clock of the tests: after the example's report and the sample reports were written.
const QDateTime Now(QDate(2026, 12, 18), QTime(9, 0), Qt::UTC);

// A file that cannot be opened gives a marker text instead of bytes. No report is made of it, so
// the tests that use it fail on their comparisons and the marker shows in what they compare.
QByteArray exampleFile()
{
    QFile file(QStringLiteral(VELORIM_EXAMPLE_REPORT));
    if (!file.open(QIODevice::ReadOnly))
        return "<no example>";
    return file.readAll();
}

// \return \a bytes with \a from replaced by \a to everywhere, and the checksum made right again,
// as a hand that forges a report does.
QByteArray forged(QByteArray bytes, const QByteArray &from, const QByteArray &to)
{
    // Without this check a changed example would pass through unaltered, and a test would judge a
    // genuine report in place of a forged one. In nested calls the marker travels outward, since
    // the outer text is normally not found in it either.
    if (!bytes.contains(from))
        return "<" + from + " not found>";
    bytes.replace(from, to);
    // Cuts after the newline that precedes the last "controle" line, so the checksum covers
    // everything up to and including that newline. Without such a line, lastIndexOf gives -1 and
    // the whole content is dropped.
    bytes.truncate(bytes.lastIndexOf("\ncontrole\t") + 1);
    // The checksum is written as eight lower-case hexadecimal digits with zeros in front: 0x1a2b
    // becomes "00001a2b".
    return bytes + "controle\tcrc32\t" +
           QByteArray::number(Crc32(bytes), 16).rightJustified(8, '0') + '\n';
}

// False on a short write as well as on a failed open. The file is closed when the function
// returns, so the bytes are on disk before a caller reads the folder.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// \return the fields of each line of a CSV file with ";" between fields, "\r\n" after each line
// and fields quoted with doubled quotes inside, as a spreadsheet reads it; nothing when it is
// not well formed.
std::optional<QList<QStringList>> parseCsv(const QString &text)
{
    // A small state machine: "quoted" holds while inside quotes, "wasQuoted" from the opening
    // quote to the end of the field. It is stricter than many readers, so that sloppy output fails
    // here. Empty text is well formed and gives no lines.
    QList<QStringList> lines;
    QStringList fields;
    QString field;
    bool quoted = false, wasQuoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Two quotes inside a quoted field stand for one, so the second is skipped: "a""b" in
            // the file reads as a"b. This must be tested before the closing quote below, which
            // would otherwise end the field too early.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                // wasQuoted stays set, so only a separator or a line end may follow the closing
                // quote.
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            // Quotes may open a field only at its start: ab"c" is refused, and so is a second
            // quoted part in the same field.
            if (!field.isEmpty() || wasQuoted)
                return std::nullopt;
            quoted = wasQuoted = true;
        } else if (c == u';') {
            fields << field;
            field.clear();
            wasQuoted = false;
        } else if (c == u'\r') {
            // A carriage return counts only with its newline; the pair ends the field and the line
            // together, and the newline is skipped below.
            if (i + 1 >= text.size() || text[i + 1] != u'\n')
                return std::nullopt;
            fields << field;
            lines << fields;
            fields.clear();
            field.clear();
            wasQuoted = false;
            ++i;
        } else if (c == u'\n') {
            // Reached only outside quotes: a bare newline there is an error, while one inside
            // quotes has already been taken as part of the field.
            return std::nullopt;
        } else {
            // Text after a closing quote, as in "a"b, has no defined meaning.
            if (wasQuoted)
                return std::nullopt;
            field += c;
        }
    }
    // Also catches a quote that was opened and not closed before the end of the text.
    if (quoted || !field.isEmpty() || !fields.isEmpty())
        return std::nullopt; // the last line has no line end
    return lines;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in "_data" first, once, to
// fill the table of rows for the test of the same name. The class has no fields: each test builds
// its own results and folder, so the tests may run alone or in any order.
class TstClassResults : public QObject
{
    Q_OBJECT

private slots:
    // A folder with every kind of bad file: each is set aside with its reason, the others read.
    void badFilesSetAside()
    {
        // The letters in front of the file names fix the order in which both lists are expected.
        // The folder and its content are deleted when the test ends.
        QTemporaryDir folder;
        const QDir dir(folder.path());
        const QByteArray lea = WriteReport(Report(u"Léa Dupont"_s, u"3e B"_s, 30, 1));
        const QByteArray tom = WriteReport(Report(u"Tom Petit"_s, u"3e B"_s, 20, 2));
        // The two reports of Sam differ in case, in blanks and in that the newer has no
        // identifier, so they can be matched only by name and class. The older period ends three
        // days before the newer one, which decides which report counts.
        PupilReport olderSam = Report(u"Sam Nguyen"_s, u"3e B"_s, 10, 3);
        PupilReport newerSam = Report(u"sam  NGUYEN"_s, u"3E b"_s, 12, 4);
        newerSam.identifier.clear();
        olderSam.to = newerSam.to.addDays(-3);
        QByteArray newer = lea;
        // The checksum is left wrong here on purpose: the reason expected is the newer format, so
        // the format must be judged before the checksum. Otherwise a teacher would be told that
        // the file is damaged and not that the program needs an update.
        newer.replace("velorim-bilan\t2\n", "velorim-bilan\t7\n");
        QByteArray damaged = tom;
        // The new byte must differ from the old one, or the file would stay intact: an "x" becomes
        // "y", anything else becomes "x".
        damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'x' ? 'y' : 'x';
        QVERIFY(writeFile(dir.filePath(u"a-lea.txt"_s), lea));
        QVERIFY(writeFile(dir.filePath(u"b-sam-ancien.txt"_s), WriteReport(olderSam)));
        QVERIFY(writeFile(dir.filePath(u"c-sam.txt"_s), WriteReport(newerSam)));
        QVERIFY(writeFile(dir.filePath(u"d-tom.txt"_s), tom));
        QVERIFY(writeFile(dir.filePath(u"e-photo.jpg"_s), "\xff\xd8\xff\xe0 JFIF"));
        QVERIFY(writeFile(dir.filePath(u"f-vide.txt"_s), {}));
        // A checksum line as forged writes it takes 24 bytes, so cutting 40 removes such a line
        // whole and 16 bytes before it. The report then has no checksum to compare, and is
        // reported as cut and not as damaged.
        QVERIFY(writeFile(dir.filePath(u"g-coupe.txt"_s), tom.left(tom.size() - 40)));
        QVERIFY(writeFile(dir.filePath(u"h-abime.txt"_s), damaged));
        QVERIFY(writeFile(dir.filePath(u"i-nouveau.txt"_s), newer));
        // One byte past the limit. resize gives the file its length without the test having to
        // build the content in memory.
        QFile huge(dir.filePath(u"j-enorme.txt"_s));
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(MaxReportBytes + 1));
        huge.close();
        // The same bytes as a-lea.txt, so neither report goes further than the other: the one read
        // first is kept, and the reason says "aussi loin ou plus loin".
        QVERIFY(writeFile(dir.filePath(u"k-lea-copie.txt"_s), lea));
#ifdef Q_OS_UNIX
        // Opening a pipe to read it blocks until something writes to it. The kind of file has to
        // be checked before opening, or this test would hang.
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(u"l-tube"_s)).constData(), 0600) == 0);
#endif
        // Neither the subfolder nor the hidden file below appears in the expected lists: a
        // folder's own visible files are taken, and what it passes over gets no reason.
        QVERIFY(dir.mkdir(u"m-sous-dossier"_s));
        QVERIFY(writeFile(dir.filePath(u".cache"_s), "velorim-bilan\t1\n"));

        ClassResults results;
        // The clock is handed in, so the checks on dates give the same answer whenever the tests
        // run.
        AddReportFiles(results, {folder.path()}, Now);
        QStringList pupils;
        // Sam's report is the one from c-sam.txt, although b-sam-ancien.txt comes first by name: a
        // report that goes further takes the place of one already read.
        for (const ReportFile &file : results.pupils)
            pupils << QFileInfo(file.path).fileName() + u": "_s + file.report.name;
        QCOMPARE(pupils, (QStringList{u"a-lea.txt: Léa Dupont"_s, u"c-sam.txt: sam  NGUYEN"_s,
                                      u"d-tom.txt: Tom Petit"_s}));

        QStringList setAside;
        for (const SetAsideFile &file : results.setAside)
            setAside << QFileInfo(file.path).fileName() + u": "_s + file.reason;
        // The order counts, since the lists are compared whole. A reason about a double names the
        // pupil and the file that was kept, so that a teacher can find it.
        const QStringList expected = {
            u"b-sam-ancien.txt: même élève (sam  NGUYEN, 3E b) que « c-sam.txt », dont le bilan "
            "va plus loin"_s,
            u"e-photo.jpg: ce n'est pas un bilan Velorim"_s,
            u"f-vide.txt: fichier vide"_s,
            u"g-coupe.txt: bilan incomplet : le fichier a été coupé avant la fin"_s,
            u"h-abime.txt: bilan endommagé : son contenu ne correspond plus à sa somme de "
            "contrôle"_s,
            u"i-nouveau.txt: bilan d'une version plus récente de Velorim (format 7) : mettez "
            "Velorim à jour pour le lire"_s,
            u"j-enorme.txt: fichier trop gros pour un bilan (4,0 Mo)"_s,
            u"k-lea-copie.txt: même élève (Léa Dupont, 3e B) que « a-lea.txt », dont le bilan "
            "va aussi loin ou plus loin"_s,
#ifdef Q_OS_UNIX
            u"l-tube: ce n'est pas un fichier ordinaire"_s,
#endif
        };
        QCOMPARE(setAside, expected);

        // The same files again, and one more: nothing is read twice.
        const QByteArray zoe = WriteReport(Report(u"Zoé Roux"_s, u"3e A"_s, 5, 9));
        QVERIFY(writeFile(dir.filePath(u"m-sous-dossier/zoe.txt"_s), zoe));
        // Names a file already read, the folder again, and a file in the subfolder, which is read
        // when it is named directly.
        AddReportFiles(results,
                       {dir.filePath(u"a-lea.txt"_s), folder.path(),
                        dir.filePath(u"m-sous-dossier/zoe.txt"_s)},
                       Now);
        // Three pupils from before and Zoé make four. The files set aside must be remembered too:
        // were they read again, each would be listed a second time and the count below would grow.
        QCOMPARE(results.pupils.size(), std::size_t(4));
        QCOMPARE(results.pupils.back().report.name, u"Zoé Roux"_s);
        QCOMPARE(results.setAside.size(), std::size_t(expected.size()));
    }

    // The rules the rows fix: with an identifier on both sides, a pupil is the same when
    // identifier and name agree, whatever the class; with one missing, name and class decide. One
    // identifier under two names is a conflict and not a match. Case and extra blanks do not
    // count.
    void samePupil_data()
    {
        QTest::addColumn<QStringList>("first"); // name, class, identifier
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<bool>("same");
        QTest::addColumn<bool>("conflict");
        QTest::addRow("same-name-and-class")
            << QStringList{"Léa Dupont", "3e B", ""} << QStringList{"Léa Dupont", "3e B", ""}
            << true << false;
        QTest::addRow("case-and-blanks") << QStringList{"LÉA  dupont ", "3E B", ""}
                                         << QStringList{"Léa Dupont", "3e b", ""} << true << false;
        QTest::addRow("other-class") << QStringList{"Léa Dupont", "3e A", ""}
                                     << QStringList{"Léa Dupont", "3e B", ""} << false << false;
        QTest::addRow("one-identifier") << QStringList{"Léa Dupont", "3e B", "lea.dupont"}
                                        << QStringList{"Léa Dupont", "3e B", ""} << true << false;
        QTest::addRow("same-identifier-other-class")
            << QStringList{"Léa Dupont", "3e B", "Lea.Dupont"}
            << QStringList{"léa dupont", "3e C", "lea.dupont"} << true << false;
        QTest::addRow("same-identifier-other-name")
            << QStringList{"Léa", "3e B", "Lea.Dupont"}
            << QStringList{"Léa Dupont", "3e B", "lea.dupont"} << false << true;
        // Full-width letters count as the plain ones, so an identifier that merely looks different
        // still meets the one it imitates and raises the conflict.
        QTest::addRow("identifier-in-wide-letters")
            << QStringList{"Imposteur", "3e B", "ｌｅａ.dupont"}
            << QStringList{"Léa Dupont", "3e B", "lea.dupont"} << false << true;
        // Two different identifiers outweigh an equal name and class: these are two pupils with
        // the same name, and nothing is in doubt.
        QTest::addRow("two-identifiers-same-name")
            << QStringList{"Léa Dupont", "3e B", "lea.dupont"}
            << QStringList{"Léa Dupont", "3e B", "lea.dupont2"} << false << false;
    }

    void samePupil()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(bool, same);
        QFETCH(bool, conflict);
        PupilReport a, b;
        a.name = first[0], a.group = first[1], a.identifier = first[2];
        b.name = second[0], b.group = second[1], b.identifier = second[2];
        // Asked both ways round, since the answer must not depend on which report was read first.
        QCOMPARE(SamePupil(a, b), same);
        QCOMPARE(SamePupil(b, a), same);
        QCOMPARE(IdentifierConflict(a, b), conflict);
        QCOMPARE(IdentifierConflict(b, a), conflict);
    }

    // Values just under a bound matter most here. 0.949996 must give 94, though rounding it to
    // four decimals first would make it 0.9500 and so 95. Conversely 0.95, which a double stores
    // slightly below its value, must still give 95.
    void masteryPercent_data()
    {
        QTest::addColumn<double>("known");
        QTest::addColumn<int>("percent");
        QTest::addRow("not-started") << 0.2 << 20;
        QTest::addRow("low") << 0.3999 << 39;
        QTest::addRow("middle") << 0.4 << 40;
        QTest::addRow("high") << 0.7 << 70;
        QTest::addRow("high-to-see") << 0.9499 << 94;
        QTest::addRow("just-under-mastery") << 0.949996 << 94;
        QTest::addRow("nearly-all") << 0.99996 << 99;
        QTest::addRow("mastered") << 0.95 << 95;
        QTest::addRow("all-of-it") << 1.0 << 100;
    }

    // The percent every table shows: rounded down, so that 94 % is never read as mastered.
    void masteryPercent()
    {
        QFETCH(double, known);
        QFETCH(int, percent);
        QCOMPARE(MasteryPercent(known), percent);
    }

    // The CSV file parses back, as a spreadsheet in French and Moodle's grade import read it:
    // its mark, its separators and line ends, an identifier column, one number per skill with
    // the decimal comma, and texts that hold the separator or a quote kept whole.
    void csvParsesBack()
    {
        ClassResults results;
        PupilReport tom = Report(u"Tom Petit"_s, u"3e B"_s, 20, 2);
        // The name holds both a quote and the separator, so its field must be quoted with the
        // inner quotes doubled. The two skills at the end are those expected in column 26.
        PupilReport odd = Report(u"Ana \"la\" Costa; Silva"_s, u"3e B"_s, 40, 5,
                                 {Skill::SinValues, Skill::TanLength});
        odd.identifier = u"=HYPERLINK(\"x\")"_s;
        // A known value with no exercise behind it: the skill's cell must stay empty and its level
        // read "Non évalué", instead of showing 20 %.
        odd.skills[std::size_t(Skill::CosAngle)] = {0.2, 0, 0, SkillState::Learning};
        // With six exercises 0.95 reaches level 4, while the higher 0.9720 below, with three, does
        // not: a level depends on the counts as well as on the known value.
        odd.skills[std::size_t(Skill::CosLength)] = {0.95, 6, 3, SkillState::Mastered};
        // Three right answers in a row are not yet "Très bonne maîtrise".
        odd.skills[std::size_t(Skill::CosRelation)] = {0.9720, 3, 3, SkillState::Mastered};
        // Tom is put first on purpose; the rows are expected by name, so the export has to sort
        // them itself.
        results.pupils = {{u"tom.txt"_s, tom}, {u"ana.txt"_s, odd}};

        const QByteArray bytes = ClassCsv(results);
        // The UTF-8 byte order mark, by which a spreadsheet recognises the encoding; without it
        // accented letters may be misread. These three bytes are skipped before parsing, or they
        // would stick to the first heading.
        QVERIFY(bytes.startsWith("\xef\xbb\xbf"));
        const QString text = QString::fromUtf8(bytes.mid(3));
        // Decoding replaces bytes that are not valid UTF-8, so getting the same bytes back shows
        // that there were none.
        QCOMPARE(text.toUtf8(), bytes.mid(3));
        const std::optional<QList<QStringList>> lines = parseCsv(text);
        QVERIFY(lines);
        QCOMPARE(lines->size(), 3);
        const QStringList headings = lines->at(0);
        QCOMPARE(headings, ClassCsvHeadings());
        QCOMPARE(headings.first(), u"Identifiant"_s);
        // 60 columns: 0 to 2 identifier, name and class; 3 to 18 one percent per skill; 19 to 26
        // the work as a whole; 27 to 58 a level's number and words per skill; 59 the doubt. The
        // indexes used below rest on this layout, so a column added in the middle shifts them.
        QCOMPARE(headings.size(), 3 + 16 + 8 + 2 * 16 + 1);
        QCOMPARE(headings.last(), u"À vérifier"_s);
        for (std::size_t i = 0; i < Skills.size(); ++i)
            QCOMPARE(headings[3 + qsizetype(i)], Skills[i].label.toString());
        QCOMPARE(headings[27], u"phrase (niveau)"_s);
        QCOMPARE(headings[28], u"phrase (maîtrise)"_s);
        QCOMPARE(headings[headings.size() - 2], u"tan longueur (maîtrise)"_s);

        // Sorted by name: Ana, then Tom.
        const QLocale french(QLocale::French);
        for (const auto &[row, pupil] :
             {std::pair{lines->at(1), &odd}, std::pair{lines->at(2), &tom}}) {
            QCOMPARE(row.size(), headings.size());
            QCOMPARE(row[1], pupil->name);
            QCOMPARE(row[2], pupil->group);
            for (std::size_t i = 0; i < Skills.size(); ++i) {
                const ReportSkill &skill = pupil->skills[i];
                const QString cell = row[3 + qsizetype(i)];
                // An empty cell keeps a skill that was not worked on from being read, or averaged,
                // as a zero.
                if (skill.exercises == 0) {
                    QCOMPARE(cell, QString());
                    continue;
                }
                // A decimal point would be taken for text or a date by a spreadsheet set to
                // French.
                QVERIFY2(!cell.contains(u'.'), qPrintable(cell));
                bool ok = false;
                const double percent = french.toDouble(cell, &ok);
                QVERIFY2(ok, qPrintable(cell));
                // MasteryTenths gives the percent with one decimal, so 0.95 is written "95,0".
                QCOMPARE(percent, MasteryTenths(skill.known));
                QVERIFY(percent >= 0 && percent <= 100);
            }
            const ExerciseTally tally = pupil->tally();
            QCOMPARE(row[19].toInt(), tally.worked);
            QCOMPARE(row[20].toInt(), tally.solved);
            QCOMPARE(row[21].toInt(), tally.atFirstTry);
            QCOMPARE(row[22].toInt(), tally.withExamples);
            QCOMPARE(row[23].toInt(), tally.withCorrection);
            bool ok = false;
            // The rate is rounded down to a tenth of a percent: 2/3 gives 666.67, then 666, then
            // 66.6. The 1e-7 keeps a product such as 569.9999999999 from dropping to 569 through
            // floating-point error alone.
            QCOMPARE(french.toDouble(row[24], &ok),
                     std::floor(FirstTryRate(*pupil) * 1000 + 1e-7) / 10);
            QVERIFY(ok);
            // Seconds become the nearest minute, halves upward: 1512 s gives 1542 / 60, so 25, and
            // 1530 s gives 26.
            QCOMPARE(row[25].toLongLong(), (pupil->seconds + 30) / 60);
            // Each skill's level, its number and its words.
            for (std::size_t i = 0; i < Skills.size(); ++i) {
                const LevelInfo &level = InfoOf(LevelOf(*pupil, Skill(i)));
                // The number and the words stand side by side, so skill i has columns 27 + 2i and
                // 28 + 2i. A level numbered 0 leaves its number empty, while its words are still
                // written.
                QCOMPARE(row[27 + 2 * qsizetype(i)],
                         level.number > 0 ? QString::number(level.number) : QString());
                QCOMPARE(row[28 + 2 * qsizetype(i)], level.text.toString());
            }
        }
        QCOMPARE(lines->at(2)[0], tom.identifier);
        // A text that a spreadsheet would take for a formula is kept as text.
        QCOMPARE(lines->at(1)[0], u"'=HYPERLINK(\"x\")"_s);
        QCOMPARE(lines->at(1)[3 + int(Skill::CosLength)], u"95,0"_s);
        QCOMPARE(lines->at(1)[27 + 2 * int(Skill::CosLength)], u"4"_s);
        QCOMPARE(lines->at(1)[28 + 2 * int(Skill::CosLength)], u"Très bonne maîtrise"_s);
        QCOMPARE(lines->at(1)[28 + 2 * int(Skill::CosAngle)], u"Non évalué"_s);
        QCOMPARE(lines->at(1)[28 + 2 * int(Skill::CosRelation)], u"Maîtrise satisfaisante"_s);
        // The skills are joined with " ; ", which holds the separator: the cell comes back whole
        // only because the field was quoted.
        QCOMPARE(lines->at(1)[26], u"sin, les valeurs à la place des noms ; tan, la longueur "
                                   "calculée et arrondie"_s);
        QCOMPARE(lines->at(2)[26], QString());
        // The last column is for doubts, and neither report has one.
        QCOMPARE(lines->at(1).last(), QString());
        QCOMPARE(lines->at(2).last(), QString());
    }

    // Two kinds of refusal: "illisible" names the line where one value cannot be accepted as
    // written, "impossible" means that each value reads well but contradicts another, or the
    // calendar. The rows change the example as little as possible, so that a single check answers.
    void craftedSetAside_data()
    {
        const QByteArray file = exampleFile();
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QString impossible = u"bilan impossible : "_s;
        // The message groups digits with U+202F, the narrow no-break space of French numbers; a
        // plain space here would make the comparison fail.
        QTest::addRow("counts-that-overflow")
            << forged(file, "\t0.9720\t3\t3\t", "\t0.9720\t999999999\t999999999\t")
            << u"bilan illisible à la ligne 9 : compétence « statement » : "
               "999\u202F999\u202F999 exercices, plus qu'un bilan n'en peut tenir (40\u202F000 au "
               "plus)"_s;
        // The inner call must come first: its text ends in "en-cours", which the outer call
        // replaces everywhere.
        QTest::addRow("forged-all-mastered")
            << forged(forged(file, "0.2000\t0\t0\ten-cours", "1.0000\t2\t2\tacquis"), "en-cours",
                      "acquis")
            << impossible + u"« sin, le rapport avec les noms » compte 2 exercices, ses "
                            "exercices en donnent au plus 0"_s;
        QTest::addRow("end-in-9999") << forged(file, "fin\t2026-09-21", "fin\t9999-12-31")
                                     << impossible + u"sa période finit le 31 décembre 9999, "
                                                     "après son écriture le 21 septembre 2026"_s;
        // Both dates move together, so that only the future date is wrong. 20 December is two days
        // after the tests' clock, one more than the day allowed.
        QTest::addRow("written-in-the-future")
            << forged(forged(file, "ecrit\t2026-09-21", "ecrit\t2026-12-20"), "fin\t2026-09-21",
                      "fin\t2026-12-20")
            << impossible + u"il est daté du 20 décembre 2026, plus d'un jour après aujourd'hui "
                            "(18 décembre 2026)"_s;
        QTest::addRow("before-2020") << forged(file, "debut\t2026-09-07", "debut\t2019-09-07")
                                     << impossible + u"sa période commence le 7 septembre 2019, "
                                                     "avant 2020 et Velorim"_s;
        // One more than the time in the next row, and already refused while the line is read.
        // 999999999 still reads as a number and fails later, against the sum of the exercises'
        // times.
        QTest::addRow("time-of-16666667-minutes")
            << forged(file, "temps\t1512", "temps\t1000000000")
            << u"bilan illisible à la ligne 8 : « temps » mal écrit"_s;
        QTest::addRow("time-of-a-lifetime")
            << forged(file, "temps\t1512", "temps\t999999999")
            << impossible + u"son temps de travail (999999999 s) n'est pas la somme de ceux de "
                            "ses exercices (1512 s)"_s;
        // U+202E, which reverses the text shown after it. The literal is split after \xae because
        // the "e" that follows is a hexadecimal digit and would be taken into the escape; the "B"
        // of the no-break-space row is split off for the same reason.
        QTest::addRow("name-right-to-left")
            << forged(file, "eleve\tZo\xc3\xa9 Martin-Lef\xc3\xa8vre",
                      "eleve\tMartin\xe2\x80\xae"
                      "eoZ")
            << u"bilan illisible à la ligne 2 : « eleve » contient un caractère invisible ou de "
               "contrôle"_s;
        // U+200B shows nothing on screen, so two identifiers that look alike would count as
        // different ones if it were let in.
        QTest::addRow("identifier-zero-width")
            << forged(file, "zoe.martin-lefevre", "zoe.martin-lefevre\xe2\x80\x8b")
            << u"bilan illisible à la ligne 4 : « identifiant » contient un caractère invisible "
               "ou de contrôle"_s;
        QTest::addRow("class-no-break-space") << forged(file, "3e B",
                                                        "3e\xc2\xa0"
                                                        "B")
                                              << u"bilan illisible à la ligne 3 : « classe » "
                                                 "contient une espace qui n'est pas l'espace "
                                                 "ordinaire"_s;
    }

    // A report crafted by hand, its checksum made right, is set aside with the reason when no
    // pupil's record can give it.
    void craftedSetAside()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(u"bilan.txt"_s);
        QVERIFY(writeFile(path, bytes));
        ClassResults results;
        AddReportFiles(results, {path}, Now);
        // Exactly one list gets the file, and the reason is compared whole: a report refused for
        // another cause also fails the test.
        QCOMPARE(results.pupils.size(), std::size_t(0));
        QCOMPARE(results.setAside.size(), std::size_t(1));
        QCOMPARE(results.setAside[0].reason, reason);
    }

    // A second report under the real pupil's identifier and another name: both are kept, both
    // in doubt, named in the list of files in doubt; neither row of the CSV file gives the
    // identifier but in its doubt. A copy under the same name is the same pupil's.
    void impostor()
    {
        QTemporaryDir folder;
        const QDir dir(folder.path());
        const QByteArray real = exampleFile();
        QVERIFY(writeFile(dir.filePath(u"a-zoe.txt"_s), real));
        QVERIFY(
            writeFile(dir.filePath(u"b-imposteur.txt"_s),
                      forged(real, "eleve\tZo\xc3\xa9 Martin-Lef\xc3\xa8vre", "eleve\tImposteur")));
        QVERIFY(writeFile(dir.filePath(u"c-zoe-copie.txt"_s), real));
        // Its end date goes further than that of b-imposteur.txt, so if it were accepted it would
        // take that report's place. It has to be refused as impossible before reports of one pupil
        // are compared.
        QVERIFY(writeFile(dir.filePath(u"d-imposteur-9999.txt"_s),
                          forged(forged(real, "Zo\xc3\xa9 Martin-Lef\xc3\xa8vre", "Imposteur"),
                                 "fin\t2026-09-21", "fin\t9999-12-31")));
        ClassResults results;
        AddReportFiles(results, {folder.path()}, Now);

        QCOMPARE(results.pupils.size(), std::size_t(2));
        QCOMPARE(results.pupils[0].report.name, u"Zoé Martin-Lefèvre"_s);
        QCOMPARE(results.pupils[1].report.name, u"Imposteur"_s);
        // Each doubt names the other file, pupil and class, so either report alone leads to the
        // one it clashes with.
        QCOMPARE(results.pupils[0].doubt,
                 u"même identifiant « zoe.martin-lefevre » que « b-imposteur.txt » (Imposteur, 3e "
                 "B), sous un autre nom : à vérifier"_s);
        QCOMPARE(results.pupils[1].doubt,
                 u"même identifiant « zoe.martin-lefevre » que « a-zoe.txt » (Zoé Martin-Lefèvre, "
                 "3e B), sous un autre nom : à vérifier"_s);
        const std::vector<SetAsideFile> doubts = FilesInDoubt(results);
        QCOMPARE(doubts.size(), std::size_t(2));
        QCOMPARE(doubts[0], (SetAsideFile{results.pupils[0].path, results.pupils[0].doubt}));
        QCOMPARE(InDoubtText(doubts.size()), u"2 bilans en doute"_s);
        QCOMPARE(results.setAside.size(), std::size_t(2));
        QVERIFY(results.setAside[0].reason.startsWith(u"même élève (Zoé Martin-Lefèvre, 3e B)"_s));
        QVERIFY(results.setAside[1].reason.startsWith(u"bilan impossible : sa période finit"_s));

        const std::optional<QList<QStringList>> lines =
            parseCsv(QString::fromUtf8(ClassCsv(results).mid(3)));
        QVERIFY(lines);
        QCOMPARE(lines->size(), 3);
        // mid(1) skips the headings. The identifier's own column is empty in both rows, so an
        // import that matches on it cannot give either result to the wrong pupil.
        for (const QStringList &row : lines->mid(1)) {
            QCOMPARE(row[0], QString());
            QVERIFY(row.last().startsWith(u"même identifiant « zoe.martin-lefevre »"_s));
        }
        // The rows go by name, so Imposteur comes before Zoé, whereas results.pupils above keeps
        // the order of the files.
        QCOMPARE(lines->at(1)[1], u"Imposteur"_s);
        QCOMPARE(lines->at(2)[1], u"Zoé Martin-Lefèvre"_s);

        // Neither is in the file for Moodle, which would give one of them the other's results.
        const MoodleGrades grades = MoodleCsv(results);
        // Only the headings remain. This file uses commas and a plain newline, unlike the other
        // CSV file with its semicolons and "\r\n".
        QCOMPARE(grades.csv, MoodleHeadings().join(u',').toUtf8() + '\n');
        QCOMPARE(grades.inDoubt.size(), std::size_t(2));
        QCOMPARE(InDoubtLeftOutText(grades.inDoubt),
                 u"2 élèves en doute ne sont pas dans le fichier pour Moodle : Imposteur (3e B), "
                 "Zoé Martin-Lefèvre (3e B) ; réglez le doute, puis exportez de nouveau."_s);
    }

    // Many reports of one identifier: each doubt names three of the others and counts the rest.
    void manyUnderOneIdentifier()
    {
        QTemporaryDir folder;
        const QByteArray real = exampleFile();
        // Only the first part of the name is replaced, so the pupils are called Nom0-Lefèvre to
        // Nom4-Lefèvre, all under the example's identifier.
        for (int i = 0; i < 5; ++i)
            QVERIFY(writeFile(QDir(folder.path()).filePath(u"%1.txt"_s.arg(i)),
                              forged(real, "Zo\xc3\xa9 Martin", "Nom" + QByteArray::number(i))));
        ClassResults results;
        AddReportFiles(results, {folder.path()}, Now);
        QCOMPARE(results.pupils.size(), std::size_t(5));
        QCOMPARE(FilesInDoubt(results).size(), std::size_t(5));
        // The first report clashes with four others: three are named and "1 autre" stands for the
        // fourth. This keeps the text short however many files share the identifier.
        QCOMPARE(results.pupils[0].doubt,
                 u"même identifiant « zoe.martin-lefevre » que « 1.txt » (Nom1-Lefèvre, 3e B), "
                 "« 2.txt » (Nom2-Lefèvre, 3e B), « 3.txt » (Nom3-Lefèvre, 3e B), 1 autre, sous "
                 "un autre nom : à vérifier"_s);
    }

    // Reports beyond what a class's results hold are not read.
    void classBytesBounded()
    {
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(u"bilan.txt"_s);
        const QByteArray bytes = exampleFile();
        QVERIFY(writeFile(path, bytes));
        ClassResults results;
        // Starts the count so that this report would end one byte over the limit: (max - size + 1)
        // + size is max + 1. No 100 MB of files need be written.
        results.bytesRead = MaxClassBytes - bytes.size() + 1;
        AddReportFiles(results, {path}, Now);
        QCOMPARE(results.pupils.size(), std::size_t(0));
        QCOMPARE(results.setAside.size(), std::size_t(1));
        QCOMPARE(results.setAside[0].reason,
                 u"trop de bilans à la fois : ceux déjà lus font 100 Mo, le plus qu'une classe "
                 "puisse tenir ; ouvrez les classes une à une"_s);
        // Takes away the one byte that was too many. The file still must not be read, since its
        // path is already among those set aside.
        results.bytesRead -= 1;
        AddReportFiles(results, {path}, Now); // set aside: read once
        QCOMPARE(results.pupils.size(), std::size_t(0));
    }

    // A name of ordinary characters is listed as it is, quotes included. One with a control
    // character or a direction override is put in quotes with that character escaped, and then its
    // own quotes and backslashes are escaped too, so the listing can be read only one way. An
    // emoji is left as it is.
    void listedFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("listed");
        QTest::addRow("plain") << u"bilan Léa \"2\".txt"_s << u"bilan Léa \"2\".txt"_s;
        QTest::addRow("newline") << u"a.txt : bilan lu.\n  b.txt"_s
                                 << u"\"a.txt : bilan lu.\\n  b.txt\""_s;
        QTest::addRow("override-and-quote")
            << u"x\u202E\"txt.exe"_s << u"\"x\\u202e\\\"txt.exe\""_s;
        QTest::addRow("tab-emoji") << u"a\t😀"_s << u"\"a\\t😀\""_s;
#ifndef Q_OS_WIN
        // Windows takes a backslash for a folder's separator: no file name holds one there.
        QTest::addRow("tab-backslash-emoji") << u"a\t\\😀"_s << u"\"a\\t\\\\😀\""_s;
#endif
    }

    // Sums over a report's counts are taken in 64 bits: counts that a report cannot hold, given
    // directly, give a rate between 0 and 1 and a CSV file that says so.
    void sumsIn64Bits()
    {
        // Sixteen skills of 2147483647 lines each make 34359738352, far beyond 32 bits; a sum kept
        // in int would overflow. The report goes straight into the results because reading would
        // refuse such counts.
        PupilReport report = Report(u"Léa Dupont"_s, u"3e B"_s, 3, 1);
        report.skills.fill({1.0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                            SkillState::Mastered});
        QCOMPARE(report.judgedLines(), qint64(std::numeric_limits<int>::max()) * 16);
        QCOMPARE(FirstTryRate(report), 1.0);
        ClassResults results;
        results.pupils.push_back({u"lea.txt"_s, report});
        const std::optional<QList<QStringList>> lines =
            parseCsv(QString::fromUtf8(ClassCsv(results).mid(3)));
        QVERIFY(lines);
        // Column 24 is the first-try rate, here the full 100 with its one decimal.
        QCOMPARE(lines->at(1)[24], u"100,0"_s);
    }

    // A file's name is one line of a listing, and shows what it holds.
    void listedFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, listed);
        // The folder in front is dropped: the listing shows the last part of the path only.
        QCOMPARE(ListedFileName(u"/tmp/"_s + name), listed);
        QVERIFY(!ListedFileName(name).contains(u'\n'));
    }

    // One field writer for both CSV files: a field that holds either separator, a quote or a
    // line break is quoted, and one that a spreadsheet would take for a formula begins with "'".
    void csvField_data()
    {
        // With ";" a comma also causes quoting, while with "," a semicolon is left plain, as the
        // rows below show. The apostrophe depends on the first character alone, so "+33" and "-2"
        // get it as well.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("field");
        QTest::addRow("plain") << u"Léa Roux"_s << QChar(u';') << u"Léa Roux"_s;
        QTest::addRow("comma-in-spreadsheet")
            << u"Roux, Léa"_s << QChar(u';') << u"\"Roux, Léa\""_s;
        QTest::addRow("semicolon") << u"a;b"_s << QChar(u';') << u"\"a;b\""_s;
        QTest::addRow("semicolon-for-moodle") << u"a;b"_s << QChar(u',') << u"a;b"_s;
        QTest::addRow("comma-for-moodle") << u"a,b"_s << QChar(u',') << u"\"a,b\""_s;
        QTest::addRow("quote") << u"le \"roi\""_s << QChar(u';') << u"\"le \"\"roi\"\"\""_s;
        QTest::addRow("line-break") << u"a\nb"_s << QChar(u',') << u"\"a\nb\""_s;
        QTest::addRow("formula") << u"=1+1"_s << QChar(u';') << u"'=1+1"_s;
        QTest::addRow("plus") << u"+33"_s << QChar(u',') << u"'+33"_s;
        QTest::addRow("minus") << u"-2"_s << QChar(u';') << u"'-2"_s;
        QTest::addRow("at") << u"@SUM(A1)"_s << QChar(u',') << u"'@SUM(A1)"_s;
        // The apostrophe goes in before the quoting, so it ends up inside the quotes, where a
        // reader of the CSV sees it as the first character of the text.
        QTest::addRow("formula-with-comma") << u"=A1,B1"_s << QChar(u',') << u"\"'=A1,B1\""_s;
    }

    void csvField()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(QString, field);
        QCOMPARE(CsvField(text, separator), field);
    }

    // The class's mean of a skill leaves out the pupils not assessed in it, and is nothing
    // when none is.
    void classMean()
    {
        // Builds a pupil with a value for one skill only, so that the others count as not
        // assessed.
        const auto pupil = [](double known, int exercises) {
            PupilReport report;
            report.name = u"Élève"_s;
            report.skills[std::size_t(Skill::SinAngle)] = {known, exercises, 0,
                                                           SkillState::Learning};
            return report;
        };
        ClassResults results;
        results.pupils = {{u"a.txt"_s, pupil(0.8, 5)},
                          {u"b.txt"_s, pupil(0.45, 3)},
                          {u"c.txt"_s, pupil(0.05, 2)},
                          {u"d.txt"_s, pupil(0.2, 0)}};
        // The pupils with 2 and 0 exercises are left out by the default scale, which leaves (80 +
        // 45) / 2 = 62.5. Unlike a pupil's percent, the mean is rounded to the nearest, so 63.
        QCOMPARE(ClassMeanPercent(results, Skill::SinAngle), std::optional<int>(63));
        // The first number of the scale is the least count of exercises for a pupil to be
        // assessed. With 4, the pupil with 3 exercises drops out and the mean is the 80 of the
        // first alone; with 6 below, nobody is left and there is no mean.
        QCOMPARE(ClassMeanPercent(results, Skill::SinAngle, {4, {40, 70, 95}}),
                 std::optional<int>(80));
        QCOMPARE(ClassMeanPercent(results, Skill::SinAngle, {6, {40, 70, 95}}), std::nullopt);
        QCOMPARE(ClassMeanPercent(results, Skill::TanAngle), std::nullopt);
    }

    // The teacher's corrections apply to the reports that give the same name, class and
    // identifier, case and blanks aside: another identifier, which the CSV file gives, or the
    // report set aside.
    void corrections()
    {
        QTemporaryDir folder;
        const PupilReport lea = Report(u"Léa Roux"_s, u"3e B"_s, 5, 1);
        PupilReport tom = Report(u"Tom Petit"_s, u"3e B"_s, 5, 2);
        // Gives both pupils the same identifier under different names, which puts them in doubt
        // unless a correction settles it.
        tom.identifier = lea.identifier;
        QVERIFY(writeFile(folder.filePath(u"lea.txt"_s), WriteReport(lea)));
        QVERIFY(writeFile(folder.filePath(u"tom.txt"_s), WriteReport(tom)));
        ClassResults results;
        // Written in other case and blanks than the report, to show that it still applies. The
        // corrections are in place before the files are read, since reading is what applies them.
        results.corrections = {{u"TOM  petit"_s, u"3E b"_s, lea.identifier.toUpper(), u"t.p"_s}};
        AddReportFiles(results, {folder.path()}, Now);
        QCOMPARE(results.pupils.size(), std::size_t(2));
        QVERIFY(FilesInDoubt(results).empty());
        // Tom is last by name. The corrected identifier takes the place of the one in the report,
        // and identifierGiven still returns what the file said, by which the correction can be
        // found again.
        const ReportFile &corrected = *FilesByName(results).back();
        QCOMPARE(corrected.report.identifier, u"t.p"_s);
        QCOMPARE(corrected.identifierGiven(), lea.identifier);
        const std::optional<QList<QStringList>> lines =
            parseCsv(QString::fromUtf8(ClassCsv(results).mid(3)));
        QVERIFY(lines);
        QCOMPARE(lines->at(2)[0], u"t.p"_s);

        // Corrected back to its own: no correction left.
        CorrectIdentifier(results.corrections, corrected, lea.identifier);
        // An entry that replaces an identifier by itself would change nothing, so it is removed
        // rather than stored.
        QVERIFY(results.corrections.empty());

        ClassResults inDoubt;
        // The same files read without corrections: the doubt comes back, which shows that the
        // correction above had settled it.
        AddReportFiles(inDoubt, {folder.path()}, Now);
        QCOMPARE(FilesInDoubt(inDoubt).size(), std::size_t(2));
        const ReportFile &kept = *FilesByName(inDoubt).front();
        QCOMPARE(kept.report.name, u"Léa Roux"_s);
        std::vector<IdentifierCorrection> keeping;
        KeepReport(keeping, inDoubt, kept);
        // Keeping one report is stored as an entry against the other: no new identifier, and the
        // last field true for "set aside". Nothing is stored for Léa's report itself, yet
        // IsKeptReport below recognises it as the one kept.
        QCOMPARE(keeping, (std::vector<IdentifierCorrection>{
                              {u"Tom Petit"_s, u"3e B"_s, lea.identifier, QString(), true}}));
        QVERIFY(IsKeptReport(keeping, kept));
        ClassResults settled;
        settled.corrections = keeping;
        AddReportFiles(settled, {folder.path()}, Now);
        // Read with that entry, Tom's report is set aside with a reason that says the choice was
        // the teacher's, and Léa's alone counts.
        QCOMPARE(settled.pupils.size(), std::size_t(1));
        QCOMPARE(settled.setAside.size(), std::size_t(1));
        QCOMPARE(settled.setAside.front().reason,
                 u"écarté par vous : un autre bilan compte pour l'identifiant « "_s +
                     lea.identifier + u" »"_s);
    }
};

// Supplies a main without a graphical interface, so the tests run on a machine with no display.
// The .moc file is included after it because a class with Q_OBJECT defined in a .cpp file needs
// its generated code in the same file.
QTEST_GUILESS_MAIN(TstClassResults)
#include "tst_classresults.moc"
