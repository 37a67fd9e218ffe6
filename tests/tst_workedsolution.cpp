#include "fakewindow.h"
#include "kinds.h"
#include "newexercise.h"
#include "scriptedrandom.h"
#include "sheet.h"
#include "workedsolution.h"

#include <QTest>

using namespace velorim;
using C = Control;

namespace {

const QString Accepted = QStringLiteral("Bien, vous pouvez passer à la ligne suivante");
const QString Solved = QStringLiteral("Bravo !");

KindChoice choice(const QString &list)
{
    const std::optional<KindChoice> parsed = ParseKindChoice(list);
    Q_ASSERT(parsed);
    return *parsed;
}

} // namespace

class TstWorkedSolution : public QObject
{
    Q_OBJECT

private slots:
    void linesOnPaper_data()
    {
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("rows"); // of ruled paper, written by hand
        QTest::addColumn<QString>("fields"); // line 4 as typed into the fields, where it differs
        // The letters A, B, C, the right angle's vertex, the type, then its two values.
        QTest::addRow("1-cos-angle")
            << QList<int>{0, 1, 2, 0, 0, 2, 4}
            << QStringList{"Dans le triangle ABC rectangle en A", "cos ABC = BA / BC",
                           "cos ABC = 0,3 / 0,5", "ABC = Arccos(0,3 / 0,5)", "ABC ≈ 53,1°"}
            << 8 << QString("");
        QTest::addRow("2-cos-adjacent-by-product")
            << QList<int>{0, 1, 2, 0, 1, 34, 124}
            << QStringList{"Dans le triangle ABC rectangle en A", "cos ABC = BA / BC",
                           "cos 35° = BA / 12,5", "BA = 12,5 × cos 35°", "BA ≈ 10,2 cm"}
            << 7 << QString("BA = 12,5 x cos 35°");
        QTest::addRow("3-cos-hypotenuse-by-quotient")
            << QList<int>{0, 1, 2, 0, 2, 124, 34}
            << QStringList{"Dans le triangle ABC rectangle en A", "cos ABC = BA / BC",
                           "cos 35° = 12,5 / BC", "BC = 12,5 / cos 35°", "BC ≈ 15,3 cm"}
            << 8 << QString("BC = 12,5 : cos 35°");
        QTest::addRow("4-sin-angle-whole-result")
            << QList<int>{0, 1, 2, 0, 3, 9, 19}
            << QStringList{"Dans le triangle ABC rectangle en A", "sin ABC = CA / BC",
                           "sin ABC = 1 / 2", "ABC = Arcsin(1 / 2)", "ABC ≈ 30,0°"}
            << 8 << QString("");
        QTest::addRow("7-tan-angle-right-at-C")
            << QList<int>{0, 1, 2, 2, 6, 0, 299}
            << QStringList{"Dans le triangle ABC rectangle en C", "tan ABC = CA / BC",
                           "tan ABC = 30 / 0,1", "ABC = Arctan(30 / 0,1)", "ABC ≈ 89,8°"}
            << 8 << QString("");
        QTest::addRow("8-tan-opposite-right-at-B")
            << QList<int>{0, 1, 2, 1, 7, 72, 34}
            << QStringList{"Dans le triangle ABC rectangle en B", "tan CAB = CB / BA",
                           "tan 35° = CB / 7,3", "CB = 7,3 × tan 35°", "CB ≈ 5,1 cm"}
            << 7 << QString("CB = 7,3 x tan 35°");
        QTest::addRow("6-sin-hypotenuse-whole-result")
            << QList<int>{0, 1, 2, 0, 5, 9, 29}
            << QStringList{"Dans le triangle ABC rectangle en A", "sin ABC = CA / BC",
                           "sin 30° = 1 / BC", "BC = 1 / sin 30°", "BC ≈ 2,0 cm"}
            << 8 << QString("BC = 1 : sin 30°");
        QTest::addRow("2-cos-adjacent-zero")
            << QList<int>{0, 1, 2, 0, 1, 88, 0}
            << QStringList{"Dans le triangle ABC rectangle en A", "cos ABC = BA / BC",
                           "cos 89° = BA / 0,1", "BA = 0,1 × cos 89°", "BA ≈ 0,0 cm"}
            << 7 << QString("BA = 0,1 x cos 89°");
    }

    // The key as a teacher writes it: the sentence, the ratio with names, with values, the
    // rearranged relation (the inverse function for an angle), and the result with its tenth;
    // the angle's name marked wherever it stands.
    void linesOnPaper()
    {
        QFETCH(QList<int>, draws);
        QFETCH(QStringList, lines);
        QFETCH(int, rows);
        QFETCH(QString, fields);
        ExerciseState state;
        FakeWindow window;
        ScriptedRandom random;
        for (int d : draws)
            random.add({d});
        Button1Click(state, random, window);
        QVERIFY(random.exhausted());

        const std::vector<WorkedLine> solution = SolveExercise(state);
        QStringList written;
        for (const WorkedLine &line : solution) {
            written << line.plainText();
            if (line.lead.angleAt >= 0)
                QCOMPARE(line.lead.text.mid(line.lead.angleAt, 3), state.AngleName);
        }
        QCOMPARE(written, lines);
        QCOMPARE(HandwrittenRows(solution), rows);
        // The angle's name stands in line 2, and in lines 3 to 5 when the angle is sought.
        const bool angle = !state.LengthMode;
        QVERIFY(solution[1].lead.angleAt >= 0);
        QCOMPARE(solution[2].lead.angleAt >= 0, angle);
        QCOMPARE(solution[3].lead.angleAt >= 0, angle);
        QCOMPARE(solution.back().lead.angleAt >= 0, angle);
        QCOMPARE(solution.front().lead.angleAt, -1);
        // The trainer has no place for an angle's inverse step; every other line is typed.
        QCOMPARE(solution[3].button.has_value(), !angle);
        QCOMPARE(solution[3].entries.empty(), angle);
        // Only a side's rearranged relation is typed otherwise than on paper.
        for (const WorkedLine &line : solution)
            QCOMPARE(line.fieldsText(), line.number == 4 ? fields : QString());
    }

    void keyIsAccepted_data()
    {
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<quint32>("firstNumber");
        QTest::addColumn<int>("sheets");
        QTest::addRow("all-kinds") << "cos,sin,tan,angle,cote" << 0u << 150;
        QTest::addRow("all-kinds-highest-numbers") << "angle,cote" << 4294967200u << 95;
        QTest::addRow("cos") << "cos" << 1000u << 30;
        QTest::addRow("sin") << "sin" << 2000u << 30;
        QTest::addRow("tan") << "tan" << 3000u << 30;
        QTest::addRow("angle") << "angle" << 4000u << 30;
        QTest::addRow("cote") << "cote" << 5000u << 30;
        QTest::addRow("sin-cote") << "sin,cote" << 6000u << 30;
    }

    // Every line of the key of every exercise of many sheets, typed into the in-memory window
    // holding the same exercise and validated by the trainer's own handlers, is accepted, and
    // every result gets "Bravo !".
    void keyIsAccepted()
    {
        QFETCH(QString, kinds);
        QFETCH(quint32, firstNumber);
        QFETCH(int, sheets);
        const KindChoice chosen = choice(kinds);
        for (int s = 0; s < sheets; ++s) {
            const quint32 number = firstNumber + static_cast<quint32>(s);
            const std::vector<SheetExercise> sheet = DrawSheet(number, 40, chosen);
            QCOMPARE(sheet.size(), std::size_t(40));

            // The trainer's window, drawing from the same source.
            SeededRandom random(number);
            ExerciseState state;
            FillButtonRows(state);
            FakeWindow window;
            for (const SheetExercise &exercise : sheet) {
                DrawChosenExercise(state, random, window, chosen);
                QCOMPARE(window.text(C::Consigne), exercise.Consigne.text);
                QCOMPARE(window.text(C::donnees), exercise.donnees.text);
                QCOMPARE(window.text(C::question), exercise.question.text);
                QVERIFY(chosen.admits(KindOf(exercise.state)));

                for (const WorkedLine &line : SolveExercise(exercise.state)) {
                    if (!line.button)
                        continue;
                    for (const WorkedEntry &entry : line.entries)
                        window.put(entry.field, entry.text);
                    Press(state, window, *line.button);
                    const QString expected = line.number == 5 ? Solved : Accepted;
                    if (window.messages != QStringList{expected}) {
                        qWarning("sheet %u, type %d, line %d: %s", number,
                                 int(exercise.state.ExerciseType), line.number,
                                 qPrintable(line.plainText()));
                    }
                    QCOMPARE(window.takeMessage(), expected);
                }
            }
        }
    }

    // An exercise asked for by its sheet's printed number shows in the trainer with the texts
    // of the paper, whatever exercise was on screen before, and is worked line by line as any
    // other: the key's lines are accepted and the result gets "Bravo !".
    void sheetExerciseInTrainer()
    {
        const KindChoice kinds = choice(QStringLiteral("sin,tan"));
        const SheetId sheet{424242, 40, kinds};
        const std::vector<SheetExercise> paper = DrawSheet(sheet);
        ExerciseState state;
        FillButtonRows(state);
        FakeWindow window;
        SeededRandom before(7);
        Button1Click(state, before, window);
        for (int index = 1; index <= sheet.exercises; ++index) {
            const SheetLookup lookup =
                FindSheetExercise(SheetNumberText(sheet), QString::number(index));
            QVERIFY(lookup.exercise);
            ShowSheetExercise(state, window, *lookup.exercise);
            const SheetExercise &onPaper = paper[std::size_t(index - 1)];
            QCOMPARE(window.text(C::Consigne), onPaper.Consigne.text);
            QCOMPARE(window.text(C::donnees), onPaper.donnees.text);
            QCOMPARE(window.text(C::question), onPaper.question.text);
            QCOMPARE(state.ExerciseType, onPaper.state.ExerciseType);
            QCOMPARE(window.isShown(C::AlgoL), onPaper.state.LengthMode);
            QCOMPARE(window.isShown(C::AlgoA), !onPaper.state.LengthMode);
            for (const WorkedLine &line : SolveExercise(onPaper.state)) {
                if (!line.button)
                    continue;
                for (const WorkedEntry &entry : line.entries)
                    window.put(entry.field, entry.text);
                Press(state, window, *line.button);
                QCOMPARE(window.takeMessage(), line.number == 5 ? Solved : Accepted);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TstWorkedSolution)
#include "tst_workedsolution.moc"
