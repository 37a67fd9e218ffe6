/*
 * Checks how a mastery share between 0 and 1 and the evidence behind it become a skill level, and
 * how levels, marks and dates are written out for teachers. A report goes through EvidenceOf to
 * get each skill's exercises and days, then through LevelOf with the thresholds; MoodleCsv turns a
 * whole class into a grade file. Qt Test runs each test that has a "_data" method once per row of
 * it. The test class has no fields, so the tests share no state and can run in any order.
 */
#include "classexport.h"
#include "frenchdates.h"
#include "levels.h"

#include <QTest>

using namespace velorim;
using namespace Qt::StringLiterals;

namespace {

// \return a pupil whose skills are all untouched but \a worked, each given as (skill, known,
// exercises).
PupilReport pupil(const QString &name, const QString &identifier,
                  std::initializer_list<std::tuple<Skill, double, int>> worked)
{
    PupilReport report;
    report.name = name;
    report.group = u"3e B"_s;
    report.identifier = identifier;
    // The enumerator serves as the index into the skills. A skill that is not listed keeps what a
    // new PupilReport gives it, which the Moodle test expects to come out as "-".
    for (const auto &[skill, known, exercises] : worked)
        report.skills[std::size_t(skill)] = {known, exercises, 0, SkillState::Learning};
    return report;
}

} // namespace

class TstLevels : public QObject
{
    Q_OBJECT

private slots:
    // Each level from its least percent on, and none below the least exercises, with the
    // first thresholds and with a teacher's own; "Très bonne maîtrise" only with a défi or
    // enough exercises over two days, else "Maîtrise satisfaisante".
    void levels_data()
    {
        // QFETCH finds a column by its name and needs the same type, so these names and types must
        // match those fetched in levels(). Each row streams its values in this column order.
        QTest::addColumn<double>("known");
        QTest::addColumn<LevelEvidence>("evidence");
        QTest::addColumn<LevelThresholds>("thresholds");
        QTest::addColumn<SkillLevel>("level");
        const LevelThresholds first;
        // At least 5 exercises, then Fragile from 50 %, Satisfactory from 60 % and VeryGood from
        // 80 %.
        const LevelThresholds own{5, {50, 60, 80}};
        QTest::addRow("none") << 0.2 << LevelEvidence{0, 0, false} << first
                              << SkillLevel::NotAssessed;
        QTest::addRow("one-slip-in-two")
            << 0.05 << LevelEvidence{2, 1, false} << first << SkillLevel::NotAssessed;
        // A défi does not lift the minimum: with 99 % on two exercises the skill still has no
        // level, since the first thresholds ask for three.
        QTest::addRow("all-right-in-two")
            << 0.99 << LevelEvidence{2, 2, true} << first << SkillLevel::NotAssessed;
        QTest::addRow("three-low")
            << 0.3999 << LevelEvidence{3, 1, false} << first << SkillLevel::Insufficient;
        QTest::addRow("fragile-from-40")
            << 0.40 << LevelEvidence{3, 1, false} << first << SkillLevel::Fragile;
        QTest::addRow("fragile-to-69")
            << 0.6999 << LevelEvidence{8, 2, false} << first << SkillLevel::Fragile;
        QTest::addRow("satisfactory-from-70")
            << 0.70 << LevelEvidence{8, 2, false} << first << SkillLevel::Satisfactory;
        // 94.9996 % would show as 95.0 if rounded to a tenth, yet it must stay below the 95
        // threshold.
        QTest::addRow("satisfactory-to-94")
            << 0.949996 << LevelEvidence{8, 2, true} << first << SkillLevel::Satisfactory;
        // 97.2 % is past 95, but three exercises on one day are too few for VeryGood, so the level
        // is capped one step lower. The next two rows each miss a single condition: twenty
        // exercises on one day, then five over two days.
        QTest::addRow("three-right-in-a-row")
            << 0.9720 << LevelEvidence{3, 1, false} << first << SkillLevel::Satisfactory;
        QTest::addRow("many-on-one-day")
            << 0.99 << LevelEvidence{20, 1, false} << first << SkillLevel::Satisfactory;
        QTest::addRow("five-over-two-days")
            << 0.99 << LevelEvidence{5, 2, false} << first << SkillLevel::Satisfactory;
        QTest::addRow("very-good-from-95")
            << 0.95 << LevelEvidence{6, 2, false} << first << SkillLevel::VeryGood;
        // The same share, exercises and day as "three-right-in-a-row"; the défi alone makes the
        // difference, replacing both the six exercises and the second day.
        QTest::addRow("very-good-by-defi")
            << 0.9720 << LevelEvidence{3, 1, true} << first << SkillLevel::VeryGood;
        QTest::addRow("own-four-too-few")
            << 0.9 << LevelEvidence{4, 2, true} << own << SkillLevel::NotAssessed;
        QTest::addRow("own-five-fragile")
            << 0.59 << LevelEvidence{5, 1, false} << own << SkillLevel::Fragile;
        QTest::addRow("own-five-satisfactory")
            << 0.6 << LevelEvidence{5, 1, false} << own << SkillLevel::Satisfactory;
        // Five exercises meet this teacher's minimum and 80 % meets the top threshold, but
        // VeryGood still takes six, as the next but one row shows with the same share.
        QTest::addRow("own-five-capped")
            << 0.8 << LevelEvidence{5, 2, false} << own << SkillLevel::Satisfactory;
        QTest::addRow("own-six-very-good")
            << 0.8 << LevelEvidence{6, 2, false} << own << SkillLevel::VeryGood;
        QTest::addRow("own-five-insufficient")
            << 0.4999 << LevelEvidence{5, 2, false} << own << SkillLevel::Insufficient;
    }

    void levels()
    {
        QFETCH(double, known);
        QFETCH(LevelEvidence, evidence);
        QFETCH(LevelThresholds, thresholds);
        QFETCH(SkillLevel, level);
        // The exercise count is given twice, in the skill's entry and in the evidence, and is kept
        // equal here so that the row has one meaning.
        QCOMPARE(
            LevelOf({known, evidence.exercises, 0, SkillState::Learning}, evidence, thresholds),
            level);
        // The overload that takes a percent must agree with the one above on every row, including
        // those just under a threshold such as 0.3999 and 0.6999.
        QCOMPARE(LevelOf(MasteryPercent(known), evidence, thresholds), level);
    }

    // A skill's days are those of the whole exercises that work it, in local time: an exercise
    // with fewer lines judged than its skills does not tell which it worked.
    void evidenceOfReport()
    {
        const auto exercise = [](quint8 type, QDate day, int lines) {
            ReportExercise done;
            done.start = QDateTime(day, QTime(12, 0)); // local noon
            done.exercise.type = type;
            done.lines = lines;
            return done;
        };
        const QDate monday(2026, 11, 16);
        // The line counts come from the skills of each kind, so an exercise with this many lines
        // counts as whole even if a kind gains or loses a skill.
        const int angleLines = int(SkillsOfKind(KindOfType(1)).size());
        const int lengthLines = int(SkillsOfKind(KindOfType(2)).size());
        PupilReport report;
        // Nine on purpose, against five exercises in the list below: the evidence takes its count
        // from this entry and only its days from the list.
        report.skills[std::size_t(Skill::Statement)].exercises = 9;
        report.exercises = {exercise(1, monday, angleLines), exercise(1, monday, angleLines),
                            exercise(1, monday.addDays(1), angleLines - 1),
                            exercise(2, monday.addDays(2), lengthLines),
                            exercise(7, monday.addDays(3), 0)};
        const std::array<LevelEvidence, Skills.size()> evidence = EvidenceOf(report);
        // Monday counts once for its two exercises, Tuesday's is one line short, Wednesday's is
        // whole and Thursday's has no line judged: two days. The inner parentheses keep the macro
        // from splitting the braces at their commas.
        QCOMPARE(evidence[std::size_t(Skill::Statement)], (LevelEvidence{9, 2, false}));
        QCOMPARE(evidence[std::size_t(Skill::CosRelation)].days, 2);
        QCOMPARE(evidence[std::size_t(Skill::CosAngle)].days, 1);
        QCOMPARE(evidence[std::size_t(Skill::CosLength)].days, 1);
        QCOMPARE(evidence[std::size_t(Skill::TanRelation)].days, 0);

        // Nine exercises, all right, on the days above: "Très bonne maîtrise"; all on Monday,
        // "Maîtrise satisfaisante".
        report.skills[std::size_t(Skill::Statement)].known = 0.99;
        QCOMPARE(LevelOf(report, Skill::Statement), SkillLevel::VeryGood);
        // Only the two Monday exercises remain. The skill's own count is still nine, so the lost
        // second day alone brings the level down.
        report.exercises.resize(2);
        QCOMPARE(LevelOf(report, Skill::Statement), SkillLevel::Satisfactory);
        QCOMPARE(ReportFile(u"a.txt"_s, report).level(Skill::Statement), SkillLevel::Satisfactory);
    }

    // The words and numbers teachers report, one home for each.
    void words()
    {
        QCOMPARE(InfoOf(SkillLevel::NotAssessed).text, u"Non évalué");
        QCOMPARE(InfoOf(SkillLevel::Insufficient).text, u"Maîtrise insuffisante");
        QCOMPARE(InfoOf(SkillLevel::Fragile).text, u"Maîtrise fragile");
        QCOMPARE(InfoOf(SkillLevel::Satisfactory).text, u"Maîtrise satisfaisante");
        QCOMPARE(InfoOf(SkillLevel::VeryGood).text, u"Très bonne maîtrise");
        // A level's place in the table equals both its enumerator and its number, so a new level
        // must be inserted at the same position in the enum and in the table.
        for (std::size_t i = 0; i < Levels.size(); ++i) {
            QCOMPARE(std::size_t(Levels[i].level), i);
            QCOMPARE(Levels[i].number, int(i));
        }
        // The upper bound shown is the next threshold less one, 70 - 1 = 69, although a share of
        // 69.99 % is Fragile too.
        QCOMPARE(LevelSpan(SkillLevel::Fragile), u"de 40 à 69 %"_s);
        QCOMPARE(LevelSpan(SkillLevel::NotAssessed), u"moins de 3 exercices"_s);
        QCOMPARE(LevelSpan(SkillLevel::Satisfactory),
                 u"de 70 à 94 %, ou plus sur moins de 6 exercices ou un seul jour"_s);
        QCOMPARE(LevelSpan(SkillLevel::VeryGood),
                 u"95 % et plus, sur 6 exercices et 2 jours au moins"_s);
    }

    void thresholdsValid_data()
    {
        QTest::addColumn<LevelThresholds>("thresholds");
        QTest::addColumn<bool>("valid");
        QTest::addRow("first") << LevelThresholds{} << true;
        // The lowest values accepted: one exercise and a first percent of 1. The last percent may
        // be 100 itself.
        QTest::addRow("one-exercise") << LevelThresholds{1, {1, 2, 100}} << true;
        QTest::addRow("no-exercise") << LevelThresholds{0, {40, 70, 95}} << false;
        QTest::addRow("too-many") << LevelThresholds{MaxMinimumExercises + 1, {40, 70, 95}}
                                  << false;
        // The percents must rise strictly; two equal ones would leave the level between them with
        // no share that reaches it.
        QTest::addRow("equal") << LevelThresholds{3, {40, 40, 95}} << false;
        QTest::addRow("falling") << LevelThresholds{3, {70, 40, 95}} << false;
        QTest::addRow("above-100") << LevelThresholds{3, {40, 70, 101}} << false;
        QTest::addRow("zero") << LevelThresholds{3, {0, 70, 95}} << false;
    }

    void thresholdsValid()
    {
        QFETCH(LevelThresholds, thresholds);
        QFETCH(bool, valid);
        QCOMPARE(IsValid(thresholds), valid);
    }

    // A small class's file for Moodle, byte for byte: the identifier column, a number with the
    // decimal point per skill, "-" where not assessed, and the pupil without an identifier
    // left out and named.
    void moodleBytes()
    {
        // Zoé is added before Ana, but Ana's row is expected first, so the file does not follow
        // the order of this list.
        ClassResults results;
        results.pupils = {
            {u"b.txt"_s, pupil(u"Zoé Roux"_s, u"zroux"_s,
                               {{Skill::Statement, 0.87996, 12}, {Skill::TanLength, 0.3, 2}})},
            {u"a.txt"_s, pupil(u"Ana Costa"_s, u"a,costa"_s,
                               {{Skill::Statement, 1.0, 3}, {Skill::CosRelation, 0.05, 4}})},
            {u"c.txt"_s, pupil(u"Léo Martin"_s, QString(), {{Skill::Statement, 0.5, 9}})},
        };
        const MoodleGrades grades = MoodleCsv(results);
        // The identifier holding a comma is quoted so that it stays one column. 87.996 % is cut to
        // 87.9, not rounded to 88.0, and Zoé's 30 % in the last skill gives "-" because it rests
        // on two exercises, under the minimum of three.
        const QByteArray expected =
            "identifiant,phrase,cos rapport,cos valeurs,cos calcul,cos angle,cos longueur,"
            "sin rapport,sin valeurs,sin calcul,sin angle,sin longueur,tan rapport,tan valeurs,"
            "tan calcul,tan angle,tan longueur\n"
            "\"a,costa\",100.0,5.0,-,-,-,-,-,-,-,-,-,-,-,-,-,-\n"
            "zroux,87.9,-,-,-,-,-,-,-,-,-,-,-,-,-,-,-\n";
        QCOMPARE(grades.csv, expected);
        QCOMPARE(grades.withoutIdentifier.size(), std::size_t(1));
        QCOMPARE(grades.withoutIdentifier.front()->name, u"Léo Martin"_s);
        QCOMPARE(WithoutIdentifierText(grades.withoutIdentifier),
                 u"1 élève sans identifiant n'est pas dans le fichier pour Moodle, qui ne saurait "
                 "pas à qui donner ses notes : Léo Martin (3e B)."_s);
        // Nobody left out gives an empty text, not a sentence about zero pupils.
        QCOMPARE(WithoutIdentifierText({}), QString());
        // The teacher's own minimum leaves out what it does not assess.
        QVERIFY(MoodleCsv(results, {5, {40, 70, 95}})
                    .csv.endsWith("\n\"a,costa\",-,-,-,-,-,-,-,-,-,-,-,-,-,-,-,-\n"
                                  "zroux,87.9,-,-,-,-,-,-,-,-,-,-,-,-,-,-,-\n"));
    }

    void frenchDates_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("period");
        // Only the first of the month takes "er"; the other days are plain numbers. A period that
        // starts and ends on the same day is written with "le" and a single date.
        QTest::addRow("first-of-month") << QDate(2026, 9, 1) << QDate(2026, 9, 1)
                                        << u"1er septembre 2026"_s << u"le 1er septembre 2026"_s;
        QTest::addRow("one-day") << QDate(2026, 12, 16) << QDate(2026, 12, 16)
                                 << u"16 décembre 2026"_s << u"le 16 décembre 2026"_s;
        // The year is written once when both ends share it; the row after this one needs it at
        // both ends.
        QTest::addRow("within-a-year")
            << QDate(2026, 9, 1) << QDate(2026, 12, 16) << u"1er septembre 2026"_s
            << u"du 1er septembre au 16 décembre 2026"_s;
        QTest::addRow("over-new-year")
            << QDate(2026, 9, 2) << QDate(2027, 1, 1) << u"2 septembre 2026"_s
            << u"du 2 septembre 2026 au 1er janvier 2027"_s;
    }

    void frenchDates()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, day);
        QFETCH(QString, period);
        QCOMPARE(FrenchDay(from), day);
        QCOMPARE(FrenchPeriod(from, to), period);
    }
};

// The guiless main creates a QCoreApplication, so these tests run without a display and must not
// use widgets.
QTEST_GUILESS_MAIN(TstLevels)
#include "tst_levels.moc"
