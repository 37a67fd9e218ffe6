// The answer line: the expected tenth, the verdict on the pupil's number, and the two handlers.
#include "fakewindow.h"

#include "answer.h"
#include "newexercise.h"
#include "random.h"

#include <QTest>

#include <quadmath.h>

using velorim::Control;
using velorim::ExerciseState;

namespace {

// The texts the pupil is expected to read, compared letter for letter, accents and apostrophes
// included.
const QString Pending = QStringLiteral("Complétez correctement et validez les lignes précédentes");
const QString Bravo = QStringLiteral("Bravo !");
const QString Non = QStringLiteral("Non");
const QString NoUnit = QStringLiteral("N'oubliez pas l'unité");
// Expected for whatever is left before the unit and cannot be read as a number, so also for
// letters, for nothing at all or for a number out of range, not only for a decimal point.
const QString NotANumber = QStringLiteral("N'écrivez pas un point à la place d'une virgule.");

// The given values of an exercise, in tenths of a centimetre and in degrees; 0 where the type
// draws none.
struct Given
{
    // For example .hyp = 125 and .degrees = 35 stand for 12,5 cm and 35 degrees.
    int hyp = 0, adj = 0, opp = 0, degrees = 0;
};

// An exercise in the triangle ABC with its right angle at A: hypotenuse BC, adjacent side BA,
// opposite side CA, angle ABC. Lines 1 to 4 are validated.
ExerciseState exercise(int type, Given given)
{
    ExerciseState state;
    velorim::FillButtonRows(state);
    state.ExerciseType = static_cast<quint8>(type);
    // Types 1, 4 and 7 leave 1 when divided by 3 and ask for an angle; the other six ask for a
    // length. The mode decides the unit, cm or °, and the panel that holds the answer.
    state.LengthMode = type % 3 != 1;
    // A float holds whole numbers of this size exactly, so the conversion loses nothing of the
    // given values.
    state.Hyp = static_cast<float>(given.hyp);
    state.Adj = static_cast<float>(given.adj);
    state.Opp = static_cast<float>(given.opp);
    state.AngleDeg = static_cast<float>(given.degrees);
    state.TriangleName = QStringLiteral("ABC");
    state.HypName = QStringLiteral("BC");
    state.AdjName = QStringLiteral("BA");
    state.OppName = QStringLiteral("CA");
    state.AngleName = QStringLiteral("ABC");
    state.AngleNameRev = QStringLiteral("CBA");
    return state;
}

// Turns a verdict into the one text a row can expect. Only a refusal carries its own message;
// Accepted and Ignored are no verdicts on an answer, so they give a marker that equals none of the
// expected texts and makes the comparison fail.
QString verdictText(const velorim::Verdict &verdict)
{
    switch (verdict.outcome()) {
    case velorim::Verdict::Outcome::Solved:
        return Bravo;
    case velorim::Verdict::Outcome::Refused:
        return verdict.message();
    case velorim::Verdict::Outcome::Wrong:
        return Non;
    case velorim::Verdict::Outcome::Accepted:
    case velorim::Verdict::Outcome::Ignored:
        break;
    }
    return QStringLiteral("<no verdict on an answer>");
}

// The exact result of an exercise in tenths, computed in quadruple precision with the library's
// own inverse functions, independently of the program's formulas.
__float128 exactTenths(int type, Given g)
{
    // The arc cosine of -1 is pi, here to the full precision of the type.
    const __float128 pi = acosq(__float128(-1));
    const __float128 angle = static_cast<__float128>(g.degrees) * pi / 180;
    const __float128 hyp = g.hyp, adj = g.adj, opp = g.opp;
    // The types go in threes, cosine, sine and tangent. In each three the first finds the angle
    // from two sides, the second multiplies a side by the ratio and the third divides a side by
    // it.
    switch (type) {
    case 1:
        // Radians times 180 / pi give degrees, and ten times that gives tenths: acos(3 / 5) is
        // 53.13 degrees, so 531.3. The lengths of the other types are in tenths already and need
        // no factor.
        return acosq(adj / hyp) * 1800 / pi;
    case 2:
        return cosq(angle) * hyp;
    case 3:
        return adj / cosq(angle);
    case 4:
        return asinq(opp / hyp) * 1800 / pi;
    case 5:
        return sinq(angle) * hyp;
    case 6:
        return opp / sinq(angle);
    case 7:
        return atan2q(opp, adj) * 1800 / pi;
    case 8:
        return tanq(angle) * adj;
    case 9:
        return opp / tanq(angle);
    }
    // qFatal does not return, so the function needs no value after the switch.
    qFatal("no exercise type %d", type);
}

// The reference verdict on one exercise: its tenth rounded half up, and how far the exact
// result lies from a half.
struct Reference
{
    long long tenths;
    // In tenths, from 0 for an exact half to 0.5 for a whole number. The sweep over all exercises
    // uses it to tell exact halves from near ones.
    __float128 distanceToHalf;
};

Reference reference(int type, Given given)
{
    const __float128 x = exactTenths(type, given);
    const __float128 whole = floorq(x);
    const __float128 distance = fabsq(x - whole - __float128(0.5));
    // An exact half can come out a hair too low even in quadruple precision, because pi and the
    // cosine are rounded. Anything within 1e-9 of a half therefore goes up: 3 x cos 60 gives whole
    // 1 and a fraction of 0.5 or just under, so 2.
    const bool up = x - whole >= __float128(0.5) || distance < __float128(1e-9);
    return {static_cast<long long>(whole) + (up ? 1 : 0), distance};
}

// Every exercise that "Nouvelle consigne" can draw, by type.
template <typename Visit> void forEveryExercise(Visit visit)
{
    // Visits 339900 exercises. Types 1 and 4 have 300 x 299 / 2 = 44850 pairs each, type 7 has 300
    // x 300 = 90000, and each of the six length types has 300 x 89 = 26700.
    for (int type = 1; type <= 9; ++type) {
        for (int a = 1; a <= 300; ++a) {
            if (type % 3 == 1) {
                for (int b = 1; b <= 300; ++b) {
                    // The hypotenuse must be strictly longer than the other side, so equal lengths
                    // are left out. Type 7 has two legs and takes every pair.
                    if (type == 1 && b > a)
                        visit(type, Given{.hyp = b, .adj = a});
                    else if (type == 4 && b > a)
                        visit(type, Given{.hyp = b, .opp = a});
                    else if (type == 7)
                        visit(type, Given{.adj = a, .opp = b});
                }
            } else {
                for (int degrees = 1; degrees <= 89; ++degrees) {
                    // The single length goes to the field its type reads: hyp for 2 and 5, adj for
                    // 3 and 8, opp for 6 and 9. The conditional expression below names a field, so
                    // it can be assigned to.
                    Given g{.degrees = degrees};
                    (type == 2 || type == 5 ? g.hyp : type == 3 || type == 8 ? g.adj : g.opp) = a;
                    visit(type, g);
                }
            }
        }
    }
}

// \return the tenths written as a pupil would, with one decimal: 531 -> 53,1, 0 -> 0,0.
QString tenthsText(long long tenths)
{
    // Needs a number that is not negative: division and remainder both round toward zero, so -1
    // would be written 0,-1.
    return QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10);
}

} // namespace

// Tests from the inside out: the rounding, the expected tenth, the verdict on a typed answer, then
// whole clicks in a window, and last the two sweeps over many exercises. A slot ending in _data
// fills the table for the slot of the same name, which runs once for each row.
class TestAnswer : public QObject
{
    Q_OBJECT

private slots:
    void roundHalfUp_data();
    void roundHalfUp();
    void expectedTenths_data();
    void expectedTenths();
    void checkAnswer_data();
    void checkAnswer();
    void unit();
    void answerLine_data();
    void answerLine();
    void congratulateHidesOnlyTheAnswerButtons();
    void lengthAnswerKeepsTheAngleExact();
    void everyExerciseRoundsHalfUp();
    void drawnExercisesAcceptTheRoundedResult();
};

void TestAnswer::roundHalfUp_data()
{
    // The L and LL suffixes below give each literal exactly its column's type, which Qt Test
    // matches at run time and not when compiling.
    QTest::addColumn<long double>("value");
    QTest::addColumn<long long>("rounded");

    QTest::addRow("zero") << 0.0L << 0LL;
    QTest::addRow("below-half") << 0.4999L << 0LL;
    QTest::addRow("one-and-a-half") << 1.5L << 2LL;
    // Rounding halves to the even neighbour would give 2 here, while 1.5 gives 2 under both rules
    // and could not tell them apart.
    QTest::addRow("two-and-a-half-goes-up-not-to-even") << 2.5L << 3LL;
    // This row and the next enclose the tolerance: 1e-10 below a half still goes up, 1e-8 below it
    // does not.
    QTest::addRow("just-below-a-half-within-tolerance") << 1.5L - 1e-10L << 2LL;
    QTest::addRow("below-a-half-beyond-tolerance") << 1.5L - 1e-8L << 1LL;
    QTest::addRow("just-below-a-whole") << 530.9999999L << 531LL;
    QTest::addRow("large") << 17188.73L << 17189LL;
}

void TestAnswer::roundHalfUp()
{
    QFETCH(long double, value);
    QFETCH(long long, rounded);
    QCOMPARE(velorim::RoundHalfUp(value), rounded);
}

void TestAnswer::expectedTenths_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Given>("given");
    QTest::addColumn<long long>("tenths");

    QTest::addRow("type-1-adj-3-hyp-5") << 1 << Given{.hyp = 5, .adj = 3} << 531LL;
    QTest::addRow("type-1-adj-1-hyp-2") << 1 << Given{.hyp = 2, .adj = 1} << 600LL;
    QTest::addRow("type-4-opp-1-hyp-2") << 4 << Given{.hyp = 2, .opp = 1} << 300LL;
    QTest::addRow("type-7-opp-equals-adj") << 7 << Given{.adj = 137, .opp = 137} << 450LL;
    // The arc tangent of 1 / 300 is about 0.191 degrees, 1.91 tenths, so 2.
    QTest::addRow("type-7-opp-1-adj-300") << 7 << Given{.adj = 300, .opp = 1} << 2LL;
    QTest::addRow("type-2-35-hyp-125") << 2 << Given{.hyp = 125, .degrees = 35} << 102LL;
    QTest::addRow("type-3-35-adj-125") << 3 << Given{.adj = 125, .degrees = 35} << 153LL;
    QTest::addRow("type-5-30-hyp-5") << 5 << Given{.hyp = 5, .degrees = 30} << 3LL;
    // The cosine of 89 degrees is about 0.017, so the length rounds to no tenth at all, and 0 is a
    // proper result.
    QTest::addRow("type-2-89-hyp-1") << 2 << Given{.hyp = 1, .degrees = 89} << 0LL;
    // Exact halves go up; a single-precision angle made them go down.
    QTest::addRow("type-2-60-hyp-3-half") << 2 << Given{.hyp = 3, .degrees = 60} << 2LL;
    QTest::addRow("type-2-60-hyp-1-half") << 2 << Given{.hyp = 1, .degrees = 60} << 1LL;
    QTest::addRow("type-5-30-hyp-299-half") << 5 << Given{.hyp = 299, .degrees = 30} << 150LL;
    // Steep angles, where a single-precision angle moved the result past a half.
    QTest::addRow("type-3-78-adj-113") << 3 << Given{.adj = 113, .degrees = 78} << 543LL;
    // 265 x tan 87 is about 5056.501, just over a half. Near 90 degrees the tangent grows so fast
    // that a small error in the angle shows in the tenths.
    QTest::addRow("type-8-87-adj-265") << 8 << Given{.adj = 265, .degrees = 87} << 5057LL;
    QTest::addRow("type-6-40-opp-70") << 6 << Given{.opp = 70, .degrees = 40} << 109LL;
    QTest::addRow("type-9-45-opp-100") << 9 << Given{.opp = 100, .degrees = 45} << 100LL;
}

void TestAnswer::expectedTenths()
{
    QFETCH(int, type);
    QFETCH(Given, given);
    QFETCH(long long, tenths);

    QCOMPARE(velorim::ExpectedTenths(exercise(type, given)), tenths);
    // The reference is held to the same hand-written values, so that the sweeps below can rely on
    // it as a measure of the program.
    QCOMPARE(reference(type, given).tenths, tenths);
}

void TestAnswer::checkAnswer_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Given>("given");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");

    const Given length{.hyp = 125, .degrees = 35}; // type 2: 10,2 cm
    // The first rows show the order of the checks: an empty answer comes first, then the unit,
    // then the number, and only a readable number is compared with the result. So a bare 7 is
    // refused for its unit and not called wrong.
    QTest::addRow("empty") << 2 << length << QString() << QStringLiteral("Écrivez votre réponse");
    QTest::addRow("no-unit") << 2 << length << QStringLiteral("10,2") << NoUnit;
    QTest::addRow("upper-case-unit") << 2 << length << QStringLiteral("10,2 CM") << NoUnit;
    // The unit must be the very end of the text, so a blank after it counts as a missing unit,
    // although blanks before the number or before the unit do no harm.
    QTest::addRow("blank-after-unit") << 2 << length << QStringLiteral("10,2 cm ") << NoUnit;
    QTest::addRow("one-character") << 2 << length << QStringLiteral("7") << NoUnit;
    QTest::addRow("degree-in-length-panel") << 2 << length << QStringLiteral("10,2°") << NoUnit;
    QTest::addRow("only-the-unit") << 2 << length << QStringLiteral("cm") << NotANumber;
    QTest::addRow("decimal-point") << 2 << length << QStringLiteral("10.2 cm") << NotANumber;
    QTest::addRow("letters") << 2 << length << QStringLiteral("abc cm") << NotANumber;
    QTest::addRow("two-commas") << 2 << length << QStringLiteral("10,2,0 cm") << NotANumber;
    QTest::addRow("blank-inside") << 2 << length << QStringLiteral("10 ,2 cm") << NotANumber;
    QTest::addRow("beyond-range") << 2 << length << QStringLiteral("1E99999 cm") << NotANumber;
    QTest::addRow("right") << 2 << length << QStringLiteral("10,2 cm") << Bravo;
    QTest::addRow("right-no-blank") << 2 << length << QStringLiteral("10,2cm") << Bravo;
    // The value is compared, not the digits typed, so 10,20 and 1,02E1 are as right as 10,2.
    QTest::addRow("right-trailing-zero") << 2 << length << QStringLiteral("10,20 cm") << Bravo;
    QTest::addRow("right-leading-blank") << 2 << length << QStringLiteral(" 10,2 cm") << Bravo;
    QTest::addRow("right-with-exponent") << 2 << length << QStringLiteral("1,02E1 cm") << Bravo;
    QTest::addRow("next-tenth") << 2 << length << QStringLiteral("10,3 cm") << Non;
    // The exact length is about 10,239 cm. An answer closer to it than 10,2 is still wrong,
    // because the tenth is what is asked for.
    QTest::addRow("not-rounded") << 2 << length << QStringLiteral("10,24 cm") << Non;
    QTest::addRow("whole-only") << 2 << length << QStringLiteral("10 cm") << Non;
    QTest::addRow("negative") << 2 << length << QStringLiteral("-10,2 cm") << Non;

    const Given angle{.hyp = 5, .adj = 3}; // type 1: 53,1°
    QTest::addRow("angle-no-unit") << 1 << angle << QStringLiteral("53,1") << NoUnit;
    QTest::addRow("angle-in-cm") << 1 << angle << QStringLiteral("53,1 cm") << NoUnit;
    QTest::addRow("angle-only-the-unit") << 1 << angle << QStringLiteral("°") << NotANumber;
    QTest::addRow("angle-decimal-point") << 1 << angle << QStringLiteral("53.1°") << NotANumber;
    QTest::addRow("angle-right") << 1 << angle << QStringLiteral("53,1°") << Bravo;
    QTest::addRow("angle-right-trailing-zero") << 1 << angle << QStringLiteral("53,10°") << Bravo;
    QTest::addRow("angle-right-blank-before-unit")
        << 1 << angle << QStringLiteral("53,1 °") << Bravo;
    QTest::addRow("angle-not-rounded") << 1 << angle << QStringLiteral("53,12°") << Non;
    QTest::addRow("angle-whole-only") << 1 << angle << QStringLiteral("53°") << Non;
    // acos(1 / 2) is 60 degrees, exactly 600 tenths, so the answer is right without a decimal. For
    // 53,1° the whole number 53 is wrong.
    QTest::addRow("angle-whole-right")
        << 1 << Given{.hyp = 2, .adj = 1} << QStringLiteral("60°") << Bravo;
    QTest::addRow("angle-whole-right-with-tenth")
        << 1 << Given{.hyp = 2, .adj = 1} << QStringLiteral("60,0°") << Bravo;

    // 1,5 tenths exactly: rounded half up.
    const Given half{.hyp = 3, .degrees = 60};
    QTest::addRow("half-rounded-up") << 2 << half << QStringLiteral("0,2 cm") << Bravo;
    QTest::addRow("half-rounded-down") << 2 << half << QStringLiteral("0,1 cm") << Non;
    QTest::addRow("half-not-rounded") << 2 << half << QStringLiteral("0,15 cm") << Non;
    QTest::addRow("zero-tenths") << 2 << Given{.hyp = 1, .degrees = 89} << QStringLiteral("0 cm")
                                 << Bravo;
    QTest::addRow("zero-tenths-with-tenth")
        << 2 << Given{.hyp = 1, .degrees = 89} << QStringLiteral("0,0 cm") << Bravo;
    QTest::addRow("steep-cosine") << 3 << Given{.adj = 113, .degrees = 78}
                                  << QStringLiteral("54,3 cm") << Bravo;
    QTest::addRow("steep-tangent")
        << 8 << Given{.adj = 265, .degrees = 87} << QStringLiteral("505,7 cm") << Bravo;
    // 5 x sin 30 is 2.5 tenths, which goes up to 0,3 cm, so the answer rounded down is wrong.
    QTest::addRow("sine-of-30") << 5 << Given{.hyp = 5, .degrees = 30} << QStringLiteral("0,2 cm")
                                << Non;
}

void TestAnswer::checkAnswer()
{
    QFETCH(int, type);
    QFETCH(Given, given);
    QFETCH(QString, answer);
    QFETCH(QString, expected);

    QCOMPARE(verdictText(velorim::CheckAnswer(exercise(type, given), answer)), expected);
}

void TestAnswer::unit()
{
    const ExerciseState length = exercise(2, {.hyp = 125, .degrees = 35});
    QVERIFY(velorim::HasUnit(length, u"cm"));
    QVERIFY(!velorim::HasUnit(length, u"m"));
    // Only the unit is taken off and the blank before it stays, so reading the number has to put
    // up with a trailing blank.
    QCOMPARE(velorim::StripUnit(length, u"10,2 cm"), QStringLiteral("10,2 "));
    QCOMPARE(velorim::StripUnit(length, u"cm"), QString());

    const ExerciseState angle = exercise(1, {.hyp = 5, .adj = 3});
    QVERIFY(velorim::HasUnit(angle, u"°"));
    // The text holds the sign but does not end with it, and only the end counts.
    QVERIFY(!velorim::HasUnit(angle, u"53,1° "));
    QCOMPARE(velorim::StripUnit(angle, u"53,1°"), QStringLiteral("53,1"));
    QCOMPARE(velorim::StripUnit(angle, u"°"), QString());
}

void TestAnswer::answerLine_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("lineFourValidated");
    QTest::addColumn<QString>("lineFourName"); // Edit20, length panel only
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");

    // Type 1: angle ABC (or CBA), 53,1°.
    const QString noAngle = QStringLiteral("Écrivez le nom de l'angle cherché");
    const QString wrongAngle = QStringLiteral("Nom de l'angle incorrect");
    QTest::addRow("angle-line-4-pending") << 1 << false << ""
                                          << "ABC"
                                          << "53,1°" << Pending;
    QTest::addRow("angle-right") << 1 << true << ""
                                 << "ABC"
                                 << "53,1°" << Bravo;
    QTest::addRow("angle-right-reversed") << 1 << true << ""
                                          << "CBA"
                                          << "53,1°" << Bravo;
    QTest::addRow("angle-name-empty") << 1 << true << ""
                                      << ""
                                      << "53,1°" << noAngle;
    QTest::addRow("angle-name-of-side") << 1 << true << ""
                                        << "BC"
                                        << "53,1°" << wrongAngle;
    // The same three letters with another one in the middle name another angle. Only the full
    // reversal, CBA for ABC, is the same angle.
    QTest::addRow("angle-other-arrangement") << 1 << true << ""
                                             << "BAC"
                                             << "53,1°" << wrongAngle;
    QTest::addRow("angle-answer-empty") << 1 << true << ""
                                        << "ABC"
                                        << "" << QStringLiteral("Écrivez votre réponse");
    QTest::addRow("angle-wrong") << 1 << true << ""
                                 << "ABC"
                                 << "53,2°" << Non;

    // Type 2: BA = 12,5 x cos 35, 10,2 cm.
    const QString noLength = QStringLiteral("Écrivez le nom de la longueur cherchée");
    const QString wrongLength = QStringLiteral("Nom de la longueur incorrect");
    QTest::addRow("length-line-4-pending") << 2 << false << "BA"
                                           << "BA"
                                           << "10,2 cm" << Pending;
    QTest::addRow("length-right") << 2 << true << "BA"
                                  << "BA"
                                  << "10,2 cm" << Bravo;
    QTest::addRow("length-right-swapped") << 2 << true << "BA"
                                          << "AB"
                                          << "10,2 cm" << Bravo;
    QTest::addRow("length-name-empty") << 2 << true << "BA"
                                       << ""
                                       << "10,2 cm" << noLength;
    QTest::addRow("length-other-side") << 2 << true << "BA"
                                       << "AC"
                                       << "10,2 cm" << wrongLength;
    QTest::addRow("length-follows-line-4") << 2 << true << "XY"
                                           << "YX"
                                           << "10,2 cm" << Bravo;
    QTest::addRow("length-not-the-exercise-name") << 2 << true << "XY"
                                                  << "BA"
                                                  << "10,2 cm" << wrongLength;
    // A name of one letter has no second letter to swap. If the missing one were read as a null
    // character, this text would pass as the swapped name.
    QTest::addRow("length-one-letter-nul-swapped") << 2 << true << "A" << QString(QChar()) + u'A'
                                                   << "10,2 cm" << wrongLength;
    QTest::addRow("length-line-4-emptied") << 2 << true << ""
                                           << "BA"
                                           << "10,2 cm" << wrongLength;
    QTest::addRow("length-no-unit") << 2 << true << "BA"
                                    << "BA"
                                    << "10,2" << NoUnit;
    QTest::addRow("length-wrong") << 2 << true << "BA"
                                  << "BA"
                                  << "10,1 cm" << Non;
}

void TestAnswer::answerLine()
{
    QFETCH(int, type);
    QFETCH(bool, lineFourValidated);
    QFETCH(QString, lineFourName);
    QFETCH(QString, name);
    QFETCH(QString, answer);
    QFETCH(QString, expected);

    // The only types in the table are 1 and 2, one for each panel.
    ExerciseState state =
        type == 1 ? exercise(1, {.hyp = 5, .adj = 3}) : exercise(2, {.hyp = 125, .degrees = 35});
    for (std::size_t k = 1; k <= 4; ++k)
        state.LinePending[k] = k == 4 && !lineFourValidated;
    FakeWindow window;
    window.put(Control::Edit20, lineFourName);
    window.put(state.LengthMode ? Control::Edit23 : Control::Edit11, name);
    window.put(state.LengthMode ? Control::Edit24 : Control::Edit12, answer);
    const Control button = state.LengthMode ? Control::Button13 : Control::Button8;

    Press(state, window, button); // the length panel's first click writes AngleRad
    window.messages.clear();
    // The copies are taken after the first click, so the angle it writes does not count as a
    // change. The second click must then give the same message and leave the state as it was, even
    // when the first one has already hidden the buttons.
    const ExerciseState stateBefore = state;
    const FakeWindow windowBefore = window;
    const velorim::Verdict verdict = Press(state, window, button);

    QCOMPARE(window.takeMessage(), expected);
    QCOMPARE(verdictText(verdict), expected);
    QVERIFY(state == stateBefore);
    if (expected != Bravo)
        QVERIFY(window.sameScreen(windowBefore));
    // Bravo hides the buttons of both panels, whichever one was clicked, and any other message
    // leaves both on screen.
    QCOMPARE(window.isShown(Control::Button8), expected != Bravo);
    QCOMPARE(window.isShown(Control::Button13), expected != Bravo);
}

void TestAnswer::congratulateHidesOnlyTheAnswerButtons()
{
    ExerciseState state = exercise(7, {.adj = 300, .opp = 1});
    FakeWindow window;
    window.put(Control::Edit11, QStringLiteral("ABC"));
    window.put(Control::Edit12, QStringLiteral("0,2°"));
    const ExerciseState stateBefore = state;
    // The expected screen is the one before the click less the two buttons. Comparing whole
    // screens also catches a change to any other control.
    FakeWindow expected = window;
    expected.shown.erase(Control::Button8);
    expected.shown.erase(Control::Button13);

    Press(state, window, Control::Button8);

    QCOMPARE(window.takeMessage(), Bravo);
    QVERIFY(window.sameScreen(expected));
    // The state is compared with a copy from before the only click, so an answer in the angle
    // panel must write nothing to it, unlike one in the length panel.
    QVERIFY(state == stateBefore);
}

void TestAnswer::lengthAnswerKeepsTheAngleExact()
{
    // A stale angle from an earlier exercise is replaced at every click, refused or not, by
    // pi x 60 / 180 in extended precision.
    ExerciseState state = exercise(2, {.hyp = 3, .degrees = 60});
    state.AngleRad = 1.0L;
    state.LinePending[4] = true;
    FakeWindow window;
    Press(state, window, Control::Button13);
    QCOMPARE(window.takeMessage(), Pending);
    const long double pi = 3.14159265358979323846264338327950288L;
    // Equality is meant to be exact, so the handler has to reach the very same extended-precision
    // value and not one merely close to it.
    QVERIFY(state.AngleRad == pi * 60.0L / 180.0L);
    // Passing pi / 3 through a float drops digits, so this fails if the angle was narrowed to
    // single precision on the way.
    QVERIFY(state.AngleRad != static_cast<long double>(static_cast<float>(state.AngleRad)));
}

void TestAnswer::everyExerciseRoundsHalfUp()
{
    int count = 0;
    // Types 2 and 5 each have the 150 odd hypotenuses from 1 to 299 at the angle whose ratio is
    // one half, which makes 300.
    int exactHalves = 0;
    int nearHalves = 0;
    QStringList mismatches;
    forEveryExercise([&](int type, Given given) {
        ++count;
        const Reference ref = reference(type, given);
        // Quadruple precision errs far less than 1e-20 at these sizes, so anything nearer to a
        // half is one exactly. The second band reaches to 1e-8, beyond the 1e-9 within which the
        // reference rounds up.
        if (ref.distanceToHalf < __float128(1e-20))
            ++exactHalves;
        else if (ref.distanceToHalf < __float128(1e-8))
            ++nearHalves;
        const long long expected = velorim::ExpectedTenths(exercise(type, given));
        // Ten mismatches are enough to show a pattern, and the sweep still runs to its end so that
        // the counts stay complete.
        if (expected != ref.tenths && mismatches.size() < 10) {
            mismatches << QStringLiteral("type %1 hyp %2 adj %3 opp %4 angle %5: %6, not %7")
                              .arg(type)
                              .arg(given.hyp)
                              .arg(given.adj)
                              .arg(given.opp)
                              .arg(given.degrees)
                              .arg(expected)
                              .arg(ref.tenths);
        }
    });
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(u'\n')));
    // Guards against a sweep that skips exercises and so finds no mismatch among them.
    QCOMPARE(count, 339900);
    // The only rational cosines, sines and tangents of whole degrees below 90 are cos 60,
    // sin 30 and tan 45; a half tenth comes from an odd hypotenuse at 60 (type 2) or 30
    // degrees (type 5), and from nothing else.
    QCOMPARE(exactHalves, 300);
    // No other result comes near a half, so the tolerance decides nothing but exact halves.
    QCOMPARE(nearHalves, 0);
}

void TestAnswer::drawnExercisesAcceptTheRoundedResult()
{
    // The fixed seed makes a failing draw come back on the next run.
    velorim::SeededRandom random(20240917);
    FakeWindow window;
    // One state serves for all the draws, as in a long session, so each click has to set up its
    // exercise over the remains of the one before.
    ExerciseState state;
    velorim::FillButtonRows(state);
    for (int i = 0; i < 3000; ++i) {
        velorim::Button1Click(state, random, window);
        const Given given{.hyp = static_cast<int>(state.Hyp),
                          .adj = static_cast<int>(state.Adj),
                          .opp = static_cast<int>(state.Opp),
                          .degrees = static_cast<int>(state.AngleDeg)};
        // The right answer comes from the reference and not from ExpectedTenths, or the program
        // would be checked against itself.
        const long long tenths = reference(state.ExerciseType, given).tenths;
        const QString unit = state.LengthMode ? QStringLiteral(" cm") : QStringLiteral("°");
        const QString right = tenthsText(tenths) + unit;
        QVERIFY2(velorim::CheckAnswer(state, right).isAccepted(), qPrintable(right));
        // The tenths on both sides must be wrong, so that a verdict which accepts anything close
        // cannot pass.
        QCOMPARE(verdictText(velorim::CheckAnswer(state, tenthsText(tenths + 1) + unit)), Non);
        // A result of 0 has no tenth below it, and tenthsText cannot write a negative number.
        if (tenths > 0)
            QCOMPARE(verdictText(velorim::CheckAnswer(state, tenthsText(tenths - 1) + unit)), Non);
    }
}

// Runs the slots without a graphical application, which is enough because the window is a fake
// one. The moc file is included at the end because the class with Q_OBJECT is defined in this
// source and not in a header.
QTEST_GUILESS_MAIN(TestAnswer)
#include "tst_answer.moc"
