#include "classresults.h"
#include "samplereports.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace velorim;
using namespace Qt::StringLiterals;
using samplereports::Report;

namespace {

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
    QList<QStringList> lines;
    QStringList fields;
    QString field;
    bool quoted = false, wasQuoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            if (!field.isEmpty() || wasQuoted)
                return std::nullopt;
            quoted = wasQuoted = true;
        } else if (c == u';') {
            fields << field;
            field.clear();
            wasQuoted = false;
        } else if (c == u'\r') {
            if (i + 1 >= text.size() || text[i + 1] != u'\n')
                return std::nullopt;
            fields << field;
            lines << fields;
            fields.clear();
            field.clear();
            wasQuoted = false;
            ++i;
        } else if (c == u'\n') {
            return std::nullopt;
        } else {
            if (wasQuoted)
                return std::nullopt;
            field += c;
        }
    }
    if (quoted || !field.isEmpty() || !fields.isEmpty())
        return std::nullopt; // the last line has no line end
    return lines;
}

} // namespace

class TstClassResults : public QObject
{
    Q_OBJECT

private slots:
    // A folder with every kind of bad file: each is set aside with its reason, the others read.
    void badFilesSetAside()
    {
        QTemporaryDir folder;
        const QDir dir(folder.path());
        const QByteArray lea = WriteReport(Report(u"Léa Dupont"_s, u"3e B"_s, 30, 1));
        const QByteArray tom = WriteReport(Report(u"Tom Petit"_s, u"3e B"_s, 20, 2));
        PupilReport olderSam = Report(u"Sam Nguyen"_s, u"3e B"_s, 10, 3);
        PupilReport newerSam = Report(u"sam  NGUYEN"_s, u"3E b"_s, 12, 4);
        newerSam.identifier.clear();
        olderSam.to = newerSam.to.addDays(-3);
        QByteArray newer = lea;
        newer.replace("velorim-bilan\t1\n", "velorim-bilan\t7\n");
        QByteArray damaged = tom;
        damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'x' ? 'y' : 'x';
        QVERIFY(writeFile(dir.filePath(u"a-lea.txt"_s), lea));
        QVERIFY(writeFile(dir.filePath(u"b-sam-ancien.txt"_s), WriteReport(olderSam)));
        QVERIFY(writeFile(dir.filePath(u"c-sam.txt"_s), WriteReport(newerSam)));
        QVERIFY(writeFile(dir.filePath(u"d-tom.txt"_s), tom));
        QVERIFY(writeFile(dir.filePath(u"e-photo.jpg"_s), "\xff\xd8\xff\xe0 JFIF"));
        QVERIFY(writeFile(dir.filePath(u"f-vide.txt"_s), {}));
        QVERIFY(writeFile(dir.filePath(u"g-coupe.txt"_s), tom.left(tom.size() - 40)));
        QVERIFY(writeFile(dir.filePath(u"h-abime.txt"_s), damaged));
        QVERIFY(writeFile(dir.filePath(u"i-nouveau.txt"_s), newer));
        QFile huge(dir.filePath(u"j-enorme.txt"_s));
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(MaxReportBytes + 1));
        huge.close();
        QVERIFY(writeFile(dir.filePath(u"k-lea-copie.txt"_s), lea));
#ifdef Q_OS_UNIX
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(u"l-tube"_s)).constData(), 0600) == 0);
#endif
        QVERIFY(dir.mkdir(u"m-sous-dossier"_s));
        QVERIFY(writeFile(dir.filePath(u".cache"_s), "velorim-bilan\t1\n"));

        ClassResults results;
        AddReportFiles(results, {folder.path()});
        QStringList pupils;
        for (const ReportFile &file : results.pupils)
            pupils << QFileInfo(file.path).fileName() + u": "_s + file.report.name;
        QCOMPARE(pupils, (QStringList{u"a-lea.txt: Léa Dupont"_s, u"c-sam.txt: sam  NGUYEN"_s,
                                      u"d-tom.txt: Tom Petit"_s}));

        QStringList setAside;
        for (const SetAsideFile &file : results.setAside)
            setAside << QFileInfo(file.path).fileName() + u": "_s + file.reason;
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
            u"j-enorme.txt: fichier trop gros pour un bilan (16,0 Mo)"_s,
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
        AddReportFiles(results, {dir.filePath(u"a-lea.txt"_s), folder.path(),
                                 dir.filePath(u"m-sous-dossier/zoe.txt"_s)});
        QCOMPARE(results.pupils.size(), std::size_t(4));
        QCOMPARE(results.pupils.back().report.name, u"Zoé Roux"_s);
        QCOMPARE(results.setAside.size(), std::size_t(expected.size()));
    }

    void samePupil_data()
    {
        QTest::addColumn<QStringList>("first"); // name, class, identifier
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<bool>("same");
        QTest::addRow("same-name-and-class") << QStringList{"Léa Dupont", "3e B", ""}
                                             << QStringList{"Léa Dupont", "3e B", ""} << true;
        QTest::addRow("case-and-blanks") << QStringList{"LÉA  dupont ", "3E B", ""}
                                         << QStringList{"Léa Dupont", "3e b", ""} << true;
        QTest::addRow("other-class") << QStringList{"Léa Dupont", "3e A", ""}
                                     << QStringList{"Léa Dupont", "3e B", ""} << false;
        QTest::addRow("one-identifier") << QStringList{"Léa Dupont", "3e B", "lea.dupont"}
                                        << QStringList{"Léa Dupont", "3e B", ""} << true;
        QTest::addRow("same-identifier-other-name")
            << QStringList{"Léa", "3e B", "Lea.Dupont"}
            << QStringList{"Léa Dupont", "3e C", "lea.dupont"} << true;
        QTest::addRow("two-identifiers-same-name")
            << QStringList{"Léa Dupont", "3e B", "lea.dupont"}
            << QStringList{"Léa Dupont", "3e B", "lea.dupont2"} << false;
    }

    void samePupil()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(bool, same);
        PupilReport a, b;
        a.name = first[0], a.group = first[1], a.identifier = first[2];
        b.name = second[0], b.group = second[1], b.identifier = second[2];
        QCOMPARE(SamePupil(a, b), same);
        QCOMPARE(SamePupil(b, a), same);
    }

    void masteryBands_data()
    {
        QTest::addColumn<double>("known");
        QTest::addColumn<int>("exercises");
        QTest::addColumn<SkillState>("state");
        QTest::addColumn<int>("percent");
        QTest::addColumn<MasteryBand>("band");
        QTest::addRow("not-started")
            << 0.2 << 0 << SkillState::Learning << 20 << MasteryBand::NotStarted;
        QTest::addRow("low") << 0.3999 << 3 << SkillState::Learning << 39 << MasteryBand::Low;
        QTest::addRow("middle") << 0.4 << 3 << SkillState::Learning << 40 << MasteryBand::Middle;
        QTest::addRow("high") << 0.7 << 3 << SkillState::Learning << 70 << MasteryBand::High;
        QTest::addRow("high-to-see")
            << 0.9499 << 12 << SkillState::SeeTeacher << 94 << MasteryBand::High;
        QTest::addRow("just-under-mastery")
            << 0.949996 << 3 << SkillState::Learning << 94 << MasteryBand::High;
        QTest::addRow("nearly-all")
            << 0.99996 << 3 << SkillState::Mastered << 99 << MasteryBand::Mastered;
        QTest::addRow("mastered") << 0.95 << 3 << SkillState::Mastered << 95
                                  << MasteryBand::Mastered;
        QTest::addRow("all-of-it")
            << 1.0 << 3 << SkillState::Mastered << 100 << MasteryBand::Mastered;
    }

    void masteryBands()
    {
        QFETCH(double, known);
        QFETCH(int, exercises);
        QFETCH(SkillState, state);
        QFETCH(int, percent);
        QFETCH(MasteryBand, band);
        QCOMPARE(MasteryPercent(known), percent);
        QCOMPARE(BandOf({known, exercises, 0, state}), band);
    }

    // The CSV file parses back, as a spreadsheet in French and Moodle's grade import read it:
    // its mark, its separators and line ends, an identifier column, one number per skill with
    // the decimal comma, and texts that hold the separator or a quote kept whole.
    void csvParsesBack()
    {
        ClassResults results;
        PupilReport tom = Report(u"Tom Petit"_s, u"3e B"_s, 20, 2);
        PupilReport odd = Report(u"Ana \"la\" Costa; Silva"_s, u"3e B"_s, 7, 5,
                                 {Skill::SinValues, Skill::TanLength});
        odd.identifier = u"=HYPERLINK(\"x\")"_s;
        odd.skills[std::size_t(Skill::CosAngle)] = {0.2, 0, 0, SkillState::Learning};
        odd.skills[std::size_t(Skill::CosLength)] = {0.95, 4, 3, SkillState::Mastered};
        results.pupils = {{u"tom.txt"_s, tom}, {u"ana.txt"_s, odd}};

        const QByteArray bytes = ClassCsv(results);
        QVERIFY(bytes.startsWith("\xef\xbb\xbf"));
        const QString text = QString::fromUtf8(bytes.mid(3));
        QCOMPARE(text.toUtf8(), bytes.mid(3));
        const std::optional<QList<QStringList>> lines = parseCsv(text);
        QVERIFY(lines);
        QCOMPARE(lines->size(), 3);
        const QStringList headings = lines->at(0);
        QCOMPARE(headings, ClassCsvHeadings());
        QCOMPARE(headings.first(), u"Identifiant"_s);
        QCOMPARE(headings.size(), 3 + 16 + 7 + 2 * 16);
        for (std::size_t i = 0; i < Skills.size(); ++i)
            QCOMPARE(headings[3 + qsizetype(i)], Skills[i].label.toString());
        QCOMPARE(headings[26], u"phrase (niveau)"_s);
        QCOMPARE(headings[27], u"phrase (maîtrise)"_s);
        QCOMPARE(headings.last(), u"tan longueur (maîtrise)"_s);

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
                if (skill.exercises == 0) {
                    QCOMPARE(cell, QString());
                    continue;
                }
                QVERIFY2(!cell.contains(u'.'), qPrintable(cell));
                bool ok = false;
                const double percent = french.toDouble(cell, &ok);
                QVERIFY2(ok, qPrintable(cell));
                QCOMPARE(percent, MasteryTenths(skill.known));
                QVERIFY(percent >= 0 && percent <= 100);
            }
            const ExerciseTally tally = pupil->tally();
            QCOMPARE(row[19].toInt(), tally.worked);
            QCOMPARE(row[20].toInt(), tally.solved);
            QCOMPARE(row[21].toInt(), tally.atFirstTry);
            QCOMPARE(row[22].toInt(), tally.withCorrection);
            bool ok = false;
            QCOMPARE(french.toDouble(row[23], &ok),
                     std::floor(FirstTryRate(*pupil) * 1000 + 1e-7) / 10);
            QVERIFY(ok);
            QCOMPARE(row[24].toLongLong(), (pupil->seconds + 30) / 60);
            // Each skill's level, its number and its words.
            for (std::size_t i = 0; i < Skills.size(); ++i) {
                const LevelInfo &level = InfoOf(LevelOf(pupil->skills[i]));
                QCOMPARE(row[26 + 2 * qsizetype(i)],
                         level.number > 0 ? QString::number(level.number) : QString());
                QCOMPARE(row[27 + 2 * qsizetype(i)], level.text.toString());
            }
        }
        QCOMPARE(lines->at(2)[0], tom.identifier);
        // A text that a spreadsheet would take for a formula is kept as text.
        QCOMPARE(lines->at(1)[0], u"'=HYPERLINK(\"x\")"_s);
        QCOMPARE(lines->at(1)[3 + int(Skill::CosLength)], u"95,0"_s);
        QCOMPARE(lines->at(1)[26 + 2 * int(Skill::CosLength)], u"4"_s);
        QCOMPARE(lines->at(1)[27 + 2 * int(Skill::CosLength)], u"Très bonne maîtrise"_s);
        QCOMPARE(lines->at(1)[27 + 2 * int(Skill::CosAngle)], u"Non évalué"_s);
        QCOMPARE(lines->at(1)[25], u"sin, les valeurs à la place des noms ; tan, la longueur "
                                   "calculée et arrondie"_s);
        QCOMPARE(lines->at(2)[25], QString());
    }
};

QTEST_GUILESS_MAIN(TstClassResults)
#include "tst_classresults.moc"
