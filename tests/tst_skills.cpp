#include "kinds.h"
#include "pupilevent.h"
#include "skills.h"

#include <QTest>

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

QTEST_APPLESS_MAIN(TestSkills)
#include "tst_skills.moc"
