#include "kinds.h"
#include "pupilevent.h"
#include "skills.h"

#include <QTest>

#include <cmath>

using namespace velorim;
using namespace Qt::StringLiterals;

class TestSkills : public QObject
{
    Q_OBJECT

private slots:
    void skillOfLine_data();
    void skillOfLine();
    void namesAreUnique();
    void recordOfExercise();
    void chancePercent_data();
    void chancePercent();
    void statesAndHeadings();
};

void TestSkills::skillOfLine_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("skill"); // its short name, or empty for none

    QTest::addRow("statement of a cos angle") << 1 << 1 << u"statement"_s;
    QTest::addRow("statement of a tan length") << 9 << 1 << u"statement"_s;
    QTest::addRow("cos relation") << 2 << 2 << u"cos-relation"_s;
    QTest::addRow("sin values") << 4 << 3 << u"sin-values"_s;
    QTest::addRow("no line 4 for an angle") << 7 << 4 << QString();
    QTest::addRow("sin product") << 5 << 4 << u"sin-operation"_s;
    QTest::addRow("tan quotient") << 9 << 4 << u"tan-operation"_s;
    QTest::addRow("cos angle result") << 1 << 5 << u"cos-angle"_s;
    QTest::addRow("sin angle result") << 4 << 5 << u"sin-angle"_s;
    QTest::addRow("tan length result") << 8 << 5 << u"tan-length"_s;
    QTest::addRow("cos length result") << 3 << 5 << u"cos-length"_s;
    QTest::addRow("no line 0") << 1 << 0 << QString();
    QTest::addRow("no line 6") << 2 << 6 << QString();
}

void TestSkills::skillOfLine()
{
    QFETCH(int, type);
    QFETCH(int, line);
    QFETCH(QString, skill);

    const std::optional<Skill> found = SkillOfLine(KindOfType(type), line);
    QCOMPARE(found ? InfoOf(*found).name.toString() : QString(), skill);
    if (found)
        QCOMPARE(SkillNamed(skill), found);
}

void TestSkills::namesAreUnique()
{
    for (const SkillInfo &info : Skills) {
        QCOMPARE(SkillNamed(info.name), info.skill);
        QVERIFY(!info.label.isEmpty());
    }
    QCOMPARE(SkillNamed(u"cos"), std::nullopt);
    // An angle exercise works four skills, a length exercise five.
    QCOMPARE(SkillsOfKind(KindOfType(4)), QList<Skill>({Skill::Statement, Skill::SinRelation,
                                                        Skill::SinValues, Skill::SinAngle}));
    QCOMPARE(SkillsOfKind(KindOfType(8)).size(), 5);
}

void TestSkills::recordOfExercise()
{
    // Type 6: the opposite side and the angle are given, the hypotenuse is sought; the data
    // show the angle first.
    ExerciseState state;
    state.ExerciseType = 6;
    state.TriangleName = u"KLM"_s;
    state.RightVertex = u'L';
    state.AngleName = u"LMK"_s;
    state.AngleDeg = 35;
    state.Opp = 125;
    state.Hyp = 3; // a value left from an earlier exercise: not kept
    const RecordedExercise exercise = RecordOf(state, SheetPlace{2026, 3});
    QCOMPARE(exercise.type, 6);
    QCOMPARE(exercise.triangle, u"KLM"_s);
    QCOMPARE(exercise.rightVertex, u'L');
    QCOMPARE(exercise.angleVertex, u'M');
    QCOMPARE(exercise.given, (std::array<int, 2>{35, 125}));
    QCOMPARE(exercise.sheet, (SheetPlace{2026, 3}));
}

void TestSkills::chancePercent_data()
{
    QTest::addColumn<double>("known");
    QTest::addColumn<int>("tenThousandths");
    QTest::addColumn<int>("percent");

    QTest::addRow("start") << 0.2 << 2000 << 20;
    QTest::addRow("0.87996") << 0.87996 << 8799 << 87;
    QTest::addRow("0.949996") << 0.949996 << 9499 << 94;
    QTest::addRow("0.99996") << 0.99996 << 9999 << 99;
    QTest::addRow("mastery-as-written") << 0.95 << 9500 << 95;
    QTest::addRow("a-hair-under-mastery") << std::nextafter(0.95, 0.0) << 9500 << 95;
    QTest::addRow("all") << 1.0 << 10000 << 100;
    QTest::addRow("none") << 0.0 << 0 << 0;
}

// A chance shows its whole percent rounded down; written to four decimals rounded down and read
// back, it shows the same.
void TestSkills::chancePercent()
{
    QFETCH(double, known);
    QFETCH(int, tenThousandths);
    QFETCH(int, percent);
    QCOMPARE(ChanceTenThousandths(known), tenThousandths);
    QCOMPARE(MasteryPercent(known), percent);
    QCOMPARE(ChanceTenThousandths(tenThousandths / 10000.0), tenThousandths);
    QCOMPARE(MasteryPercent(tenThousandths / 10000.0), percent);
}

// Each state and each skill's heading stand once, in their tables.
void TestSkills::statesAndHeadings()
{
    QCOMPARE(InfoOf(SkillState::SeeTeacher).text, u"à revoir avec le professeur");
    QCOMPARE(Capitalized(InfoOf(SkillState::SeeTeacher).text), u"À revoir avec le professeur"_s);
    QCOMPARE(InfoOf(SkillState::Learning).word, u"en-cours");
    for (const SkillInfo &info : Skills) {
        QVERIFY(!info.heading.isEmpty());
        // "cos\nrapport": the ratio of its name over its step, but for the statement.
        if (info.skill != Skill::Statement)
            QVERIFY2(info.heading.startsWith(info.name.left(3).toString() + u'\n'),
                     qPrintable(info.heading.toString()));
    }
}

QTEST_APPLESS_MAIN(TestSkills)
#include "tst_skills.moc"
