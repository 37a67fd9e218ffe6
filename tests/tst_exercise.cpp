/*
 * Tests how a right-triangle exercise is made, from its letters to the window the pupil sees. One
 * ExerciseState passes through DrawLetters, NameSides and GenerateExercise in that order, since
 * the names of the sides come from the letters and the statement from those names; Button1Click is
 * tested as the whole chain plus the reset of the window. Scripted draws fix the outcome of the
 * example rows, and checking that the script is exhausted shows that no expected draw was skipped.
 * One test uses a seeded generator instead, to check ranges and distribution over many exercises.
 * The helpers that order and swap letters are tested on their own.
 */
#include "fakewindow.h"
#include "generator.h"
#include "naming.h"
#include "newexercise.h"
#include "scriptedrandom.h"

#include <QTest>

#include <array>

using namespace velorim;
using C = Control;

namespace {

// Draws of DrawLetters that give the letters A, B, C in this order.
constexpr int A = 0, B = 1, Cc = 2;

// The state after naming the triangle ABC with its right angle at A.
ExerciseState triangleABCRightAtA()
{
    ExerciseState state;
    // DrawLetters takes the first three draws and NameSides the fourth, where 0 puts the right
    // angle at the first letter.
    ScriptedRandom random{A, B, Cc, 0};
    DrawLetters(state, random);
    NameSides(state, random);
    return state;
}

// Sums the squared gaps between counts and expectation, each divided by the expectation, which
// must not be zero. For counts 12 and 8 with 10 expected, the result is 0.4 + 0.4 = 0.8; a larger
// sum means a less even spread.
double chiSquare(const std::vector<int> &counts, double expected)
{
    double sum = 0;
    for (int count : counts)
        sum += (count - expected) * (count - expected) / expected;
    return sum;
}

} // namespace

class TstExercise : public QObject
{
    Q_OBJECT

private slots:
    void startState()
    {
        const ExerciseState state;
        QVERIFY(state.TriangleName.isEmpty() && state.NumeratorName.isEmpty());
        QCOMPARE(state.ExerciseType, 0);
        QCOMPARE(state.Hyp, 0.0f);
        QCOMPARE(state.AngleRad, 0.0L);
        QVERIFY(state.RightVertex.isNull());
        // Lines and buttons are counted from 1, so slot 0 is left out. A new state has no line
        // pending and no buttons in its rows: Button1Click makes the lines pending, and
        // FillButtonRows must have filled the rows before that.
        for (std::size_t k = 1; k <= 4; ++k)
            QVERIFY(!state.LinePending[k]);
        for (std::size_t k = 1; k <= 5; ++k)
            QVERIFY(!state.AngleButtons[k] && !state.LengthButtons[k]);
    }

    void drawLetters_data()
    {
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<QString>("name");
        // One repeated letter rejects the whole triple, not just the letter concerned. Here 0, 0,
        // 2 gives A, A, C, which is dropped, and 1, 3, 0 then gives BDA. The next two rows cover
        // the other pairs that can collide.
        QTest::addRow("first-equals-second") << QList<int>{0, 0, 2, 1, 3, 0} << "BDA";
        QTest::addRow("first-equals-third") << QList<int>{0, 1, 0, 2, 1, 0} << "CBA";
        QTest::addRow("second-equals-third") << QList<int>{4, 1, 1, 25, 24, 23} << "ZYX";
        QTest::addRow("distinct-at-once") << QList<int>{10, 15, 25} << "KPZ";
    }

    void drawLetters()
    {
        QFETCH(QList<int>, draws);
        QFETCH(QString, name);
        ScriptedRandom random;
        for (int d : draws)
            random.add({d});
        ExerciseState state;
        DrawLetters(state, random);
        QCOMPARE(state.TriangleName, name);
        for (std::size_t i = 1; i <= 3; ++i)
            QCOMPARE(state.Letters[i], name[i - 1]);
        // Draws left over would mean that a triple with a repeated letter had been accepted.
        QVERIFY(random.exhausted());
    }

    void nameSides_data()
    {
        QTest::addColumn<int>("vertexDraw");
        QTest::addColumn<QStringList>("names"); // vertex, hyp, adj, opp, angle, reversed
        QTest::addRow("right-at-first")
            << 0 << QStringList{"A", "BC", "BA", "CA", "ABC", "CBA"};
        // The acute angle asked about is at B in the other two rows. With the right angle at B it
        // moves to A, so the angle becomes CAB, with BA adjacent and CB opposite.
        QTest::addRow("right-at-second")
            << 1 << QStringList{"B", "AC", "BA", "CB", "CAB", "BAC"};
        QTest::addRow("right-at-third")
            << 2 << QStringList{"C", "BA", "BC", "CA", "ABC", "CBA"};
    }

    void nameSides()
    {
        QFETCH(int, vertexDraw);
        QFETCH(QStringList, names);
        ExerciseState state;
        ScriptedRandom random{A, B, Cc, vertexDraw};
        DrawLetters(state, random);
        NameSides(state, random);
        QCOMPARE(QString(state.RightVertex), names[0]);
        QCOMPARE(state.HypName, names[1]);
        QCOMPARE(state.AdjName, names[2]);
        QCOMPARE(state.OppName, names[3]);
        QCOMPARE(state.AngleName, names[4]);
        QCOMPARE(state.AngleNameRev, names[5]);
    }

    void triangleOrdering()
    {
        ExerciseState state;
        ScriptedRandom random{10, 15, 25};
        DrawLetters(state, random);
        // The position in this list is k - 1: the orderings go by first letter, in the order of
        // the drawn name, and then by second letter.
        const QStringList expected = {"KPZ", "KZP", "PKZ", "PZK", "ZKP", "ZPK"};
        for (int k = 1; k <= 6; ++k) {
            QString ordering;
            TriangleOrdering(state, k, ordering);
            QCOMPARE(ordering, expected[k - 1]);
        }
        // A number outside 1 to 6 must leave the caller's string as it was, so the text is filled
        // beforehand to make any write visible.
        QString untouched = QStringLiteral("kept");
        TriangleOrdering(state, 7, untouched);
        TriangleOrdering(state, 0, untouched);
        QCOMPARE(untouched, QStringLiteral("kept"));
    }

    void swapPair_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("swapped");
        QTest::addRow("side") << "BA" << "AB";
        // Only the first two characters count: they are exchanged and the rest is dropped, so 12,5
        // becomes 21 in the next row.
        QTest::addRow("longer-text") << "ABC" << "BA";
        QTest::addRow("measure") << "12,5" << "21";
        // With no second character to bring forward, a null character takes the first place and
        // the result still has two characters.
        QTest::addRow("one-character") << "7" << QString(QChar()) + u'7';
    }

    void swapPair()
    {
        QFETCH(QString, text);
        QFETCH(QString, swapped);
        QCOMPARE(SwapPair(text), swapped);
        // Swapping twice restores only a text of exactly two characters. ABC gives BA and then AB,
        // so the C is lost.
        if (text.size() == 2)
            QCOMPARE(SwapPair(SwapPair(text)), text);
    }

    void swapPairOfEmptyMatchesNoText()
    {
        const QString swapped = SwapPair(u"");
        // Strings of one and two null characters are among the candidates, so a result padded with
        // null characters in both places would be caught.
        for (const QString &text : {QStringLiteral("A"), QStringLiteral("AB"), QStringLiteral(" "),
                                    QString(QChar()), QString(2, QChar())})
            QVERIFY(swapped != text);
    }

    void isNameOrSwapped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        QTest::addRow("same") << "BA" << "BA" << true;
        QTest::addRow("exchanged") << "AB" << "BA" << true;
        QTest::addRow("other-side") << "AC" << "BA" << false;
        QTest::addRow("one-letter") << "A" << "A" << true;
        // This row and the two after it rule out comparing the text with SwapPair(name). That
        // would accept all three, since A swaps to a null character and A, ABC to BA, and 12,5 to
        // 21.
        QTest::addRow("one-letter-nul-form") << QString(QChar()) + u'A' << "A" << false;
        QTest::addRow("longer-name-first-two-exchanged") << "BA" << "ABC" << false;
        QTest::addRow("measure-exchanged") << "21" << "12,5" << false;
    }

    void isNameOrSwapped()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(bool, matches);
        QCOMPARE(IsNameOrSwapped(text, name), matches);
    }

    // In the scripts the first draw is the type less one, and the other draws are values less one,
    // with lengths in tenths of a centimetre. So 0, 39, 124 means type 1, Adj 40 and Hyp 125,
    // shown as 4 cm and 12,5 cm.
    void generate_data()
    {
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("lengthMode");
        QTest::addColumn<QString>("numerator");
        QTest::addColumn<QString>("denominator");
        // Values drawn: Adj, Hyp, Opp, AngleDeg (0 when not drawn).
        QTest::addColumn<QList<float>>("values");

        // Triangle ABC, right angle at A: hypotenuse BC, adjacent BA, opposite CA, angle ABC.
        QTest::addRow("1-cos-angle")
            << QList<int>{0, 39, 124} << 1 << "BA = 4 cm et BC = 12,5 cm" << "Calculer l'angle ABC"
            << false << "BA" << "BC" << QList<float>{40, 125, 0, 0};
        // Type 2 draws the angle before the length: 34 gives 35° and 124 gives 12,5 cm.
        QTest::addRow("2-cos-adjacent")
            << QList<int>{1, 34, 124} << 2 << "ABC = 35° et BC = 12,5 cm" << "Calculer BA" << true
            << "BA" << "BC" << QList<float>{0, 125, 0, 35};
        // Here the length is drawn before the angle, the reverse of type 2, though the statement
        // still gives the angle first. Changing the order of the draws would exchange the two
        // values.
        QTest::addRow("3-cos-hypotenuse")
            << QList<int>{2, 124, 34} << 3 << "ABC = 35° et BA = 12,5 cm" << "Calculer BC" << true
            << "BA" << "BC" << QList<float>{125, 0, 0, 35};
        // A draw of 299 reaches the greatest length, 300 tenths or 30 cm.
        QTest::addRow("4-sin-angle")
            << QList<int>{3, 2, 299} << 4 << "CA = 0,3 cm et BC = 30 cm" << "Calculer l'angle ABC"
            << false << "CA" << "BC" << QList<float>{0, 300, 3, 0};
        // Two draws of 0 give the smallest values, 1° and 0,1 cm.
        QTest::addRow("5-sin-opposite")
            << QList<int>{4, 0, 0} << 5 << "ABC = 1° et BC = 0,1 cm" << "Calculer CA" << true
            << "CA" << "BC" << QList<float>{0, 1, 0, 1};
        QTest::addRow("6-sin-hypotenuse")
            << QList<int>{5, 69, 88} << 6 << "ABC = 89° et CA = 7 cm" << "Calculer BC" << true
            << "CA" << "BC" << QList<float>{0, 0, 70, 89};
        // Adj is drawn first, 199 giving 20 cm, and Opp second, but the statement names the
        // opposite side CA first.
        QTest::addRow("7-tan-angle")
            << QList<int>{6, 199, 49} << 7 << "CA = 5 cm et BA = 20 cm" << "Calculer l'angle ABC"
            << false << "CA" << "BA" << QList<float>{200, 0, 50, 0};
        QTest::addRow("8-tan-opposite")
            << QList<int>{7, 72, 34} << 8 << "ABC = 35° et BA = 7,3 cm" << "Calculer CA" << true
            << "CA" << "BA" << QList<float>{73, 0, 0, 35};
        QTest::addRow("9-tan-adjacent")
            << QList<int>{8, 4, 44} << 9 << "ABC = 45° et CA = 0,5 cm" << "Calculer BA" << true
            << "CA" << "BA" << QList<float>{0, 0, 5, 45};
        // A leg must be strictly shorter than the hypotenuse. The draws 149 and 149 make both 150,
        // so the two lengths are drawn again as 20 and 300, while the type is kept.
        QTest::addRow("1-leg-not-shorter-redrawn")
            << QList<int>{0, 149, 149, 19, 299} << 1 << "BA = 2 cm et BC = 30 cm"
            << "Calculer l'angle ABC" << false << "BA" << "BC" << QList<float>{20, 300, 0, 0};
        // The draws 200 and 100 would make the leg 201 and the hypotenuse 101, so both are
        // replaced by 1 and 2.
        QTest::addRow("4-leg-longer-redrawn")
            << QList<int>{3, 200, 100, 0, 1} << 4 << "CA = 0,1 cm et BC = 0,2 cm"
            << "Calculer l'angle ABC" << false << "CA" << "BC" << QList<float>{0, 2, 1, 0};
        // Two legs have no order to respect, so 10 and 300 are accepted at once although the
        // opposite side is much the longer.
        QTest::addRow("7-any-two-lengths")
            << QList<int>{6, 9, 299} << 7 << "CA = 30 cm et BA = 1 cm" << "Calculer l'angle ABC"
            << false << "CA" << "BA" << QList<float>{10, 0, 300, 0};
    }

    void generate()
    {
        QFETCH(QList<int>, draws);
        QFETCH(int, type);
        QFETCH(QString, data);
        QFETCH(QString, question);
        QFETCH(bool, lengthMode);
        QFETCH(QString, numerator);
        QFETCH(QString, denominator);
        QFETCH(QList<float>, values);

        // A new state for each row keeps the values that are not drawn at 0, as the expected lists
        // require.
        ExerciseState state = triangleABCRightAtA();
        ScriptedRandom random;
        for (int d : draws)
            random.add({d});
        FakeWindow window;
        GenerateExercise(state, random, window);

        QVERIFY(random.exhausted());
        QCOMPARE(state.ExerciseType, type);
        QCOMPARE(window.text(C::donnees), data);
        QCOMPARE(window.text(C::question), question);
        QCOMPARE(state.LengthMode, lengthMode);
        QCOMPARE(state.NumeratorName, numerator);
        QCOMPARE(state.DenominatorName, denominator);
        QCOMPARE(QList<float>({state.Adj, state.Hyp, state.Opp, state.AngleDeg}), values);
    }

    void valuesNotDrawnStayStale()
    {
        ExerciseState state = triangleABCRightAtA();
        FakeWindow window;
        ScriptedRandom random{8, 76, 11}; // type 9: Opp 77, angle 12
        GenerateExercise(state, random, window);
        // Type 1 draws only Adj and Hyp, so Opp and AngleDeg must still hold 77 and 12 from the
        // exercise before. Code that reads the state has to go by the type to know which values
        // are current.
        random.add({0, 39, 124}); // type 1: Adj 40, Hyp 125
        GenerateExercise(state, random, window);
        QCOMPARE(state.Opp, 77.0f);
        QCOMPARE(state.AngleDeg, 12.0f);
        QCOMPARE(state.AngleRad, 0.0L);
    }

    void drawsAreUniformAndInRange()
    {
        // The fixed seed makes the run repeatable, so the statistical limits below give the same
        // verdict each time.
        SeededRandom random(20261216);
        FakeWindow window;
        ExerciseState state;
        constexpr int Exercises = 90000;
        std::vector<int> firstLetter(26), types(9);
        for (int i = 0; i < Exercises; ++i) {
            DrawLetters(state, random);
            NameSides(state, random);
            GenerateExercise(state, random, window);
            // The letter serves as an index from 0 for A to 25 for Z; a character outside that
            // range would fall outside the vector.
            ++firstLetter[state.Letters[1].unicode() - u'A'];
            ++types[state.ExerciseType - 1];

            QVERIFY(state.Letters[1] != state.Letters[2] && state.Letters[1] != state.Letters[3] &&
                    state.Letters[2] != state.Letters[3]);
            // Types 1, 4 and 7 ask for an angle and leave a remainder of 1 when divided by 3; the
            // other six ask for a length.
            QCOMPARE(state.LengthMode, state.ExerciseType % 3 != 1);
            // The sides are compared only for the type that has just drawn both. In other types
            // one of them may be left from an earlier exercise, since the state is reused
            // throughout the loop.
            if (state.ExerciseType == 1)
                QVERIFY(state.Hyp > state.Adj);
            if (state.ExerciseType == 4)
                QVERIFY(state.Hyp > state.Opp);
            // Zero is allowed because a side may not have been drawn yet in the early exercises.
            // Otherwise lengths are whole tenths from 1 to 300.
            for (float length : {state.Hyp, state.Adj, state.Opp})
                QVERIFY(length == 0 || (length >= 1 && length <= 300 && length == int(length)));
            QVERIFY(state.AngleDeg == 0 || (state.AngleDeg >= 1 && state.AngleDeg <= 89));
            // Decimals must be written with a comma, so no point may appear in the data.
            QVERIFY(!window.text(C::donnees).contains(u'.'));
        }
        // Critical values of chi-square at p = 0.001: 52.62 for 25 and 26.12 for 8 degrees.
        QVERIFY(chiSquare(firstLetter, Exercises / 26.0) < 52.62);
        QVERIFY(chiSquare(types, Exercises / 9.0) < 26.12);
    }

    void newExercise_data()
    {
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("lengthMode");
        // The script runs through the whole chain: 1, 3, 0 names BDA, the next 1 puts the right
        // angle at D, 0 chooses type 1, and 39 and 124 are its lengths.
        QTest::addRow("angle") << QList<int>{1, 3, 0, 1, 0, 39, 124} << "BDA est rectangle en D."
                               << false;
        QTest::addRow("length") << QList<int>{10, 15, 25, 0, 7, 72, 34}
                                << "KPZ est rectangle en K." << true;
    }

    void newExercise()
    {
        QFETCH(QList<int>, draws);
        QFETCH(QString, statement);
        QFETCH(bool, lengthMode);

        ExerciseState state;
        // The rows of a new state are empty, so they are filled before the click that has to show
        // their buttons.
        FillButtonRows(state);
        FakeWindow window;
        // Leftovers of an exercise half done in both panels.
        for (C field : {C::Edit1, C::Edit8, C::Edit12, C::Edit13, C::Edit24, C::ComboBox3,
                        C::ComboBox7})
            window.put(field, QStringLiteral("old"));
        for (C button : {C::Button4, C::Button5, C::Button9, C::Button12, C::Button13})
            window.setShown(button, false);
        state.LinePending[1] = false;

        ScriptedRandom random;
        for (int d : draws)
            random.add({d});
        Button1Click(state, random, window);

        QVERIFY(random.exhausted());
        QCOMPARE(window.text(C::Consigne), statement);
        for (C field : {C::Edit1, C::Edit8, C::Edit12, C::Edit13, C::Edit24, C::ComboBox3,
                        C::ComboBox7})
            QVERIFY(window.text(field).isEmpty());
        // All four flags must be set again, otherwise a line of the new exercise would count as
        // already validated.
        for (std::size_t k = 1; k <= 4; ++k)
            QVERIFY(state.LinePending[k]);
        QVERIFY(window.messages.isEmpty());

        const C panel = lengthMode ? C::AlgoL : C::AlgoA;
        const C otherPanel = lengthMode ? C::AlgoA : C::AlgoL;
        QVERIFY(window.isShown(panel) && !window.isShown(otherPanel));
        QCOMPARE(window.isShown(C::Label20), lengthMode);
        QCOMPARE(window.isShown(C::Label21), !lengthMode);
        QCOMPARE(window.isShown(C::accent1), lengthMode);
        QCOMPARE(window.isShown(C::accent2), !lengthMode);
        QCOMPARE(window.focused, lengthMode ? C::Edit13 : C::Edit1);

        const std::array<C, 5> row = lengthMode ? std::array{C::Button9, C::Button10, C::Button11,
                                                             C::Button12, C::Button13}
                                                : std::array{C::Button4, C::Button5, C::Button6,
                                                             C::Button7, C::Button8};
        for (std::size_t k = 0; k < 5; ++k)
            QCOMPARE(window.isShown(row[k]), lengthMode || k != 3);
        // The other panel's row is left as it was.
        if (!lengthMode)
            QVERIFY(!window.isShown(C::Button12) && !window.isShown(C::Button9));
    }
};

QTEST_GUILESS_MAIN(TstExercise)
#include "tst_exercise.moc"
