#include "fakewindow.h"
#include "figure.h"
#include "generator.h"
#include "options.h"
#include "realistic.h"
#include "sheet.h"
#include "sheetset.h"
#include "tutor.h"

#include <QTest>

using namespace velorim;
using namespace Qt::StringLiterals;

namespace {

// A sheet of a class set, as the teacher prints them: twelve exercises of every kind.
constexpr int ClassSetSheets = 30;
constexpr int SheetExercises = 12;

} // namespace

class TstRealisticDraws : public QObject
{
    Q_OBJECT

private slots:
    void isRealistic_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("angle"); // degrees, 0 when sought
        QTest::addColumn<int>("hyp");   // tenths of a centimetre, 0 when not given
        QTest::addColumn<int>("adj");
        QTest::addColumn<int>("opp");
        QTest::addColumn<bool>("realistic");
        QTest::addRow("cos-angle-71") << 1 << 0 << 125 << 40 << 0 << true;
        QTest::addRow("cos-angle-85") << 1 << 0 << 125 << 10 << 0 << false;
        QTest::addRow("cos-leg-as-long") << 1 << 0 << 125 << 125 << 0 << false;
        QTest::addRow("cos-angle-9") << 2 << 9 << 200 << 0 << 0 << false;
        QTest::addRow("cos-angle-10") << 2 << 10 << 200 << 0 << 0 << true;
        // Its opposite side is 1 cm exactly, as short as may be.
        QTest::addRow("sin-opposite-1cm") << 5 << 30 << 20 << 0 << 0 << true;
        QTest::addRow("cos-opposite-under-1cm") << 2 << 30 << 19 << 0 << 0 << false;
        QTest::addRow("sin-adjacent-under-1cm") << 5 << 80 << 50 << 0 << 0 << false;
        QTest::addRow("cos-hypotenuse-over-30cm") << 3 << 80 << 0 << 60 << 0 << false;
        QTest::addRow("cos-hypotenuse-30cm") << 3 << 60 << 0 << 150 << 0 << true;
        QTest::addRow("tan-hypotenuse-over-30cm") << 7 << 0 << 0 << 250 << 250 << false;
        // The sought side is the given one, to the tenth.
        QTest::addRow("tan-45") << 8 << 45 << 0 << 120 << 0 << false;
        QTest::addRow("tan-44-short") << 8 << 44 << 0 << 12 << 0 << false;
        QTest::addRow("tan-44") << 8 << 44 << 0 << 120 << 0 << true;
        QTest::addRow("tan-given-angle-81") << 9 << 81 << 0 << 0 << 100 << false;
    }

    // The rule of a realistic exercise, on exercises made by hand; the helper that checks the
    // draws below agrees with it.
    void isRealistic()
    {
        QFETCH(int, type);
        QFETCH(int, angle);
        QFETCH(int, hyp);
        QFETCH(int, adj);
        QFETCH(int, opp);
        QFETCH(bool, realistic);
        ExerciseState state;
        state.TriangleName = u"ABC"_s;
        state.HypName = u"BC"_s;
        state.AdjName = u"BA"_s;
        state.OppName = u"AC"_s;
        state.ExerciseType = quint8(type);
        state.AngleDeg = float(angle);
        state.Hyp = float(hyp);
        state.Adj = float(adj);
        state.Opp = float(opp);
        QCOMPARE(IsRealistic(state), realistic);
        QCOMPARE(Unrealistic(state).isEmpty(), realistic);
    }

    void classSets_data()
    {
        QTest::addColumn<bool>("realistic");
        QTest::addColumn<quint32>("seed");
        QTest::addRow("realistic") << true << 20261218u;
        // As sheets were drawn before: the draws the class found wrong.
        QTest::addRow("plain") << false << 20261218u;
    }

    // Over 34 class sets of 30 sheets of 12 exercises, each set from a number of its own: no
    // realistic sheet holds an angle, a side or an answer outside what a class can believe, and
    // few of their figures are not to scale. A sheet printed before does hold such draws.
    void classSets()
    {
        QFETCH(bool, realistic);
        QFETCH(quint32, seed);
        const DrawStyle draws = realistic ? DrawStyle::Realistic : DrawStyle::Plain;
        qInfo("seed %u", seed);
        SeededRandom random(seed);
        int sheets = 0, exercises = 0, notToScale = 0;
        QStringList outside;
        while (sheets < 1000) {
            const SheetId first{quint32(random.Random(int(MaxSheetNumber))), SheetExercises,
                                KindChoice(), draws};
            for (const SheetId &sheet : SheetSet(first, ClassSetSheets)) {
                ++sheets;
                int index = 0;
                for (const SheetExercise &exercise : DrawSheet(sheet)) {
                    ++exercises;
                    ++index;
                    const QString fault = Unrealistic(exercise.state);
                    if (!fault.isEmpty())
                        outside << u"%1 n° %2 (%3): %4"_s.arg(SheetNumberText(sheet))
                                       .arg(index)
                                       .arg(exercise.donnees.text, fault);
                    notToScale += BuildFigure(exercise.state).notToScale;
                }
            }
        }
        QCOMPARE(exercises, sheets * SheetExercises);
        qInfo("%d sheets, %d exercises: %lld outside, %d figures not to scale (%.1f %%)", sheets,
              exercises, static_cast<long long>(outside.size()), notToScale,
              100.0 * notToScale / exercises);
        if (!realistic) {
            QVERIFY(outside.size() > exercises / 10);
            return;
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.mid(0, 5).join(u'\n')));
        QVERIFY(notToScale * 5 < exercises);
    }

    // A sheet drawn realistically is found again by its printed number, and shown in the
    // trainer with the very values printed; the same number and kinds printed before find the
    // sheet as it was drawn then.
    void foundAgainAsPrinted()
    {
        const SheetId sheet{2026, 12, KindChoice()};
        QCOMPARE(sheet.draws, DrawStyle::Realistic);
        SheetId before = sheet;
        before.draws = DrawStyle::Plain;
        const std::vector<SheetExercise> paper = DrawSheet(sheet);
        const std::vector<SheetExercise> old = DrawSheet(before);
        bool differs = false;
        for (int index = 1; index <= sheet.exercises; ++index) {
            const SheetLookup found =
                FindSheetExercise(SheetNumberText(sheet), QString::number(index));
            QVERIFY2(found.exercise, qPrintable(found.message));
            const SheetExercise &printed = paper[std::size_t(index - 1)];
            QVERIFY(found.exercise->state == printed.state);
            ExerciseState state;
            FillButtonRows(state);
            FakeWindow window;
            ShowSheetExercise(state, window, *found.exercise);
            QCOMPARE(window.text(Control::donnees), printed.donnees.text);
            QCOMPARE(window.text(Control::question), printed.question.text);
            QVERIFY(IsRealistic(state));

            const SheetLookup then =
                FindSheetExercise(SheetNumberText(before), QString::number(index));
            QVERIFY(then.exercise->state == old[std::size_t(index - 1)].state);
            differs = differs || then.exercise->donnees != found.exercise->donnees;
        }
        QVERIFY(differs);
    }

    void fichePrintsAgain_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("realistic");
        QTest::addRow("chosen-number") << "2026" << true;
        QTest::addRow("printed-now") << SheetNumberText({2026, 12, KindChoice()}) << true;
        QTest::addRow("printed-before") << "2026-2515" << false;
    }

    // The teacher's program prints a new sheet realistically, and a sheet printed before again
    // as it was, from its printed number.
    void fichePrintsAgain()
    {
        QFETCH(QString, numero);
        QFETCH(bool, realistic);
        const ParsedOptions parsed = ParseFicheOptions({u"--numero"_s, numero});
        QCOMPARE(parsed.error, QString());
        const FicheOptions &options = parsed.options;
        QCOMPARE(options.draws, realistic ? DrawStyle::Realistic : DrawStyle::Plain);
        if (numero.contains(u'-'))
            QCOMPARE(
                SheetNumberText({*options.number, options.exercises, options.kinds, options.draws}),
                numero);
    }

    void practice_data()
    {
        QTest::addColumn<bool>("adaptive");
        QTest::addColumn<quint32>("seed");
        QTest::addRow("adaptive") << true << 41u;
        QTest::addRow("plain") << false << 41u;
    }

    // The practice that adapts draws realistic exercises; the plain trainer draws as ever, some
    // of its exercises out of the ranges.
    void practice()
    {
        QFETCH(bool, adaptive);
        QFETCH(quint32, seed);
        qInfo("seed %u", seed);
        SeededRandom random(seed);
        Tutor tutor(u"run"_s);
        tutor.setAdaptive(adaptive);
        ExerciseState state;
        FillButtonRows(state);
        FakeWindow window;
        const QDateTime now(QDate(2026, 3, 2), QTime(9, 0));
        int outside = 0;
        for (int n = 0; n < 300; ++n) {
            tutor.newExercise(state, random, window, now.addSecs(60 * n));
            const QString fault = Unrealistic(state);
            QVERIFY2(!adaptive || fault.isEmpty(),
                     qPrintable(window.text(Control::donnees) + u": "_s + fault));
            outside += !fault.isEmpty();
        }
        QCOMPARE(outside > 0, !adaptive);
    }
};

QTEST_GUILESS_MAIN(TstRealisticDraws)
#include "tst_realisticdraws.moc"
