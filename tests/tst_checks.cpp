// The working lines 1 to 4, their progression, and whole exercises worked to their end.
#include "fakewindow.h"
#include "scriptedrandom.h"

#include "newexercise.h"
#include "progression.h"
#include "relation.h"
#include "statement.h"
#include "substitution.h"

#include <QTest>

using velorim::Control;
using velorim::ExerciseState;
using velorim::Window;

namespace {

// This text is also the switch between two expectations. A line test wants LinePending cleared
// exactly when the expected message equals it, and click() lets state and screen change only for
// it and for "Bravo !".
const QString Accepted = QStringLiteral("Bien, vous pouvez passer à la ligne suivante");
const QString Pending = QStringLiteral("Complétez correctement et validez les lignes précédentes");
// The text takeMessage() gives when the click raised no message box. A click that must be ignored
// is therefore compared like any other, and still goes through the unchanged-state check in
// click().
const QString NoMessage = QStringLiteral("<0 messages>");

// Draw positions of the letters in the alphabet.
constexpr int A = 0, B = 1, C = 2, K = 10, P = 15, Z = 25;

// An exercise as "Nouvelle consigne" draws it from the scripted draws: the three letters, the
// right-angle vertex case (0 to 2), the type less one, then the type's two values less one.
struct Session
{
    // Builds the exercise by the same path as a real click, so the tests depend on the order in
    // which Button1Click consumes its draws. A list with too many entries stops the whole run
    // through qFatal, since every later value would otherwise be read with the wrong meaning.
    explicit Session(const QList<int> &draws)
    {
        velorim::FillButtonRows(state);
        ScriptedRandom random;
        for (int draw : draws)
            random.add({draw});
        velorim::Button1Click(state, random, window);
        if (!random.exhausted())
            qFatal("Session: draws left over");
    }

    // Marks lines 1 to \a line as validated, as far as the checks can tell.
    void validatedUpTo(int line)
    {
        // LinePending is indexed by line number, so entry 0 is left alone. Only the flags change:
        // the buttons stay shown and the focus does not move, unlike after a real validation. Call
        // it before click(), whose snapshot then includes the cleared flags.
        for (int k = 1; k <= line; ++k)
            state.LinePending[static_cast<std::size_t>(k)] = false;
    }

    // Pairs fields and texts by position, so the texts must follow the order of the list of
    // controls passed in, for example ratio, angle, numerator, denominator for AngleLine2. Nothing
    // is clicked or checked here.
    void fill(const QList<Control> &fields, const QStringList &texts)
    {
        Q_ASSERT(fields.size() == texts.size());
        for (qsizetype i = 0; i < fields.size(); ++i)
            window.put(fields[i], texts[i]);
    }

    // Clicks \a button and returns the one message shown (a note when there were none or several).
    // A click that does not validate its line must leave the exercise and the screen unchanged (but
    // for AngleRad, which the length panel's answer button writes at every click); if it does not,
    // the message comes back marked.
    QString click(Control button)
    {
        // Both snapshots are full copies taken before Press, so a change to any compared member
        // shows up, not just one in the field or flag that the test is about.
        ExerciseState stateBefore = state;
        const FakeWindow windowBefore = window;
        Press(state, window, button);
        // Copying the new AngleRad into the old snapshot takes that one member out of the
        // comparison below while keeping all the others in it.
        stateBefore.AngleRad = state.AngleRad;
        const QString message = window.takeMessage();
        // The two success texts skip the comparison, because validating a line has to clear a flag
        // and hide buttons. Refusals and silent clicks are both compared. A forbidden change
        // alters the returned text, so the caller's QCOMPARE fails and prints which side changed.
        if (message != Accepted && message != QStringLiteral("Bravo !")) {
            if (!(state == stateBefore))
                return QStringLiteral("<the exercise state changed> ") + message;
            if (!window.sameScreen(windowBefore))
                return QStringLiteral("<the window changed> ") + message;
        }
        return message;
    }

    ExerciseState state;
    FakeWindow window;
};

// Triangle ABC with its right angle at A: hypotenuse BC, adjacent side BA, opposite side CA,
// angle ABC (or CBA).
QList<int> triangleABC(int type, int first, int second)
{
    // The draws count from zero, hence the subtractions: triangleABC(2, 35, 125) gives 0, 1, 2, 0,
    // 1, 34, 124. Lengths are in tenths, so 125 is 12,5. What the two values mean depends on the
    // type: two lengths for 1, 4 and 7, an angle then a length for 2 and 5, a length then an angle
    // for 3, 6, 8 and 9.
    return {A, B, C, 0, type - 1, first - 1, second - 1};
}

const QList<Control> AngleLine2 = {Control::ComboBox1, Control::Edit2, Control::Edit3,
                                   Control::Edit4};
const QList<Control> LengthLine2 = {Control::ComboBox4, Control::Edit14, Control::Edit15,
                                    Control::Edit16};
const QList<Control> AngleLine3 = {Control::ComboBox2, Control::Edit5, Control::Edit6,
                                   Control::Edit7};
const QList<Control> LengthLine3 = {Control::ComboBox5, Control::Edit17, Control::Edit18,
                                    Control::Edit19};
// Edit20 = Edit21 ComboBox7 ComboBox6 Edit22
const QList<Control> LengthLine4 = {Control::Edit20, Control::Edit21, Control::ComboBox7,
                                    Control::ComboBox6, Control::Edit22};

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to get its rows. Renaming one of a pair without the other leaves the test without its
// data, and QFETCH then fails.
class TestChecks : public QObject
{
    Q_OBJECT

private slots:
    void statementLine_data();
    void statementLine();
    void statementLineNotPending();
    void relationLine_data();
    void relationLine();
    void relationPredicates();
    void substitutionLine_data();
    void substitutionLine();
    void operationLine_data();
    void operationLine();
    void validateLine_data();
    void validateLine();
    void validateLineSaysSoFirst();
    void validatedLineLeavesNextPanelWhole();
    void wholeExercise_data();
    void wholeExercise();
};

// Gives twelve accepted sentences, six letter orders in two wordings, then the near misses. The
// order of the triangle's letters is free, but the right-angle letter is fixed by the draw: case 1
// picks the second letter, here P.
void TestChecks::statementLine_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("expected");

    // Letters K, P, Z drawn in that order, right angle at P.
    const QString refused = QStringLiteral("Formulation non conforme. Recommencez.");
    for (const QString &ordering : QStringList{"KPZ", "KZP", "PKZ", "PZK", "ZKP", "ZPK"}) {
        QTest::addRow("long-%s", qPrintable(ordering))
            << QStringLiteral("Dans le triangle %1 rectangle en P").arg(ordering) << Accepted;
        QTest::addRow("short-%s", qPrintable(ordering))
            << QStringLiteral("Dans %1 rectangle en P").arg(ordering) << Accepted;
    }
    // From here on each row departs from an accepted sentence in one small way, or is not one at
    // all. They pin an exact comparison: no trimming, no merging of blanks, no ignoring of case
    // and no tolerance for a final full stop.
    QTest::addRow("empty") << QString() << refused;
    QTest::addRow("statement-label") << QStringLiteral("KPZ est rectangle en P.") << refused;
    QTest::addRow("full-stop") << QStringLiteral("Dans le triangle KPZ rectangle en P.") << refused;
    QTest::addRow("leading-blank") << QStringLiteral(" Dans KPZ rectangle en P") << refused;
    QTest::addRow("trailing-blank") << QStringLiteral("Dans KPZ rectangle en P ") << refused;
    QTest::addRow("doubled-blank") << QStringLiteral("Dans  KPZ rectangle en P") << refused;
    QTest::addRow("lower-case-dans") << QStringLiteral("dans KPZ rectangle en P") << refused;
    QTest::addRow("lower-case-letters") << QStringLiteral("Dans kpz rectangle en p") << refused;
    QTest::addRow("other-vertex") << QStringLiteral("Dans le triangle KPZ rectangle en K")
                                  << refused;
    QTest::addRow("repeated-letter") << QStringLiteral("Dans KPP rectangle en P") << refused;
    QTest::addRow("two-letters") << QStringLiteral("Dans le triangle KP rectangle en P") << refused;
    QTest::addRow("mixed-forms") << QStringLiteral("Dans triangle KPZ rectangle en P") << refused;
}

void TestChecks::statementLine()
{
    QFETCH(QString, sentence);
    QFETCH(QString, expected);

    Session angle({K, P, Z, 1, 6, 10, 20});
    angle.window.put(Control::Edit1, sentence);
    QCOMPARE(angle.click(Control::Button4), expected);
    QCOMPARE(angle.state.LinePending[1], expected != Accepted);

    Session length({K, P, Z, 1, 1, 35, 125});
    length.window.put(Control::Edit13, sentence);
    QCOMPARE(length.click(Control::Button9), expected);
}

void TestChecks::statementLineNotPending()
{
    // No exercise has been drawn yet. The sentence is the short wording with its letters left
    // empty, which a plain text comparison against undrawn letters could match. The check must
    // answer Ignored before it gets as far as comparing.
    ExerciseState fresh;
    QCOMPARE(velorim::CheckStatement(fresh, u"Dans  rectangle en ").outcome(),
             velorim::Verdict::Outcome::Ignored);

    Session s(triangleABC(1, 30, 50));
    s.window.put(Control::Edit1, QStringLiteral("Dans ABC rectangle en A"));
    QCOMPARE(s.click(Control::Button4), Accepted);
    QCOMPARE(s.click(Control::Button4), NoMessage);
    s.window.put(Control::Edit1, QStringLiteral("faux"));
    QCOMPARE(s.click(Control::Button4), NoMessage);
}

void TestChecks::relationLine_data()
{
    QTest::addColumn<bool>("lineOneValidated");
    QTest::addColumn<QStringList>("line"); // relation, angle, numerator, denominator
    QTest::addColumn<QString>("expected");

    // Type 1 in ABC: cos, ABC or CBA, BA over BC.
    const QString relation =
        QStringLiteral("Relation trigonométrique mal choisie ou non spécifiée");
    const QString angle = QStringLiteral("Sommet de l'angle incorrect ou absent");
    const QString numerator = QStringLiteral("Numérateur mal choisi ou absent");
    const QString denominator = QStringLiteral("Dénominateur mal choisi ou absent");

    QTest::addRow("line-1-pending") << false << QStringList{"cos", "ABC", "BA", "BC"}
                                    << QStringLiteral("La première ligne n'est pas correcte");
    QTest::addRow("right") << true << QStringList{"cos", "ABC", "BA", "BC"} << Accepted;
    // Each name may be read from either end: CBA for ABC, AB for BA, CB for BC. The vertex must
    // stay in the middle, which is why BAC is refused further down although it uses the same three
    // letters.
    QTest::addRow("right-other-orders")
        << true << QStringList{"cos", "CBA", "AB", "CB"} << Accepted;
    QTest::addRow("all-empty") << true << QStringList{"", "", "", ""} << relation;
    QTest::addRow("relation-capitalised")
        << true << QStringList{"Cos", "ABC", "BA", "BC"} << relation;
    QTest::addRow("relation-upper-case")
        << true << QStringList{"COS", "ABC", "BA", "BC"} << relation;
    QTest::addRow("relation-trailing-blank")
        << true << QStringList{"cos ", "ABC", "BA", "BC"} << relation;
    QTest::addRow("relation-of-sine") << true << QStringList{"sin", "ABC", "BA", "BC"} << relation;
    QTest::addRow("relation-of-tangent")
        << true << QStringList{"tan", "ABC", "BA", "BC"} << relation;
    QTest::addRow("only-relation") << true << QStringList{"cos", "", "", ""} << angle;
    QTest::addRow("angle-other-arrangement")
        << true << QStringList{"cos", "BAC", "BA", "BC"} << angle;
    QTest::addRow("angle-lower-case") << true << QStringList{"cos", "abc", "BA", "BC"} << angle;
    QTest::addRow("angle-leading-blank") << true << QStringList{"cos", " ABC", "BA", "BC"} << angle;
    QTest::addRow("sides-empty") << true << QStringList{"cos", "ABC", "", ""} << numerator;
    // Both names belong to the ratio but stand in each other's place. The numerator is checked
    // first, so this one mistake gives the numerator message and not two messages.
    QTest::addRow("sides-exchanged") << true << QStringList{"cos", "ABC", "BC", "BA"} << numerator;
    QTest::addRow("numerator-opposite")
        << true << QStringList{"cos", "ABC", "CA", "BC"} << numerator;
    QTest::addRow("denominator-empty")
        << true << QStringList{"cos", "ABC", "AB", ""} << denominator;
    QTest::addRow("denominator-lower-case")
        << true << QStringList{"cos", "ABC", "AB", "bc"} << denominator;
    QTest::addRow("denominator-trailing-blank")
        << true << QStringList{"cos", "ABC", "AB", "BC "} << denominator;
    QTest::addRow("wrong-relation-and-numerator")
        << true << QStringList{"tan", "ABC", "CA", "BC"} << relation;
}

void TestChecks::relationLine()
{
    QFETCH(bool, lineOneValidated);
    QFETCH(QStringList, line);
    QFETCH(QString, expected);

    Session s(triangleABC(1, 30, 50));
    if (lineOneValidated)
        s.validatedUpTo(1);
    s.fill(AngleLine2, line);
    QCOMPARE(s.click(Control::Button5), expected);
    QCOMPARE(s.state.LinePending[2], expected != Accepted);
}

void TestChecks::relationPredicates()
{
    // With no exercise drawn there is no right ratio, and the empty text must not count as one
    // either. An unset type compared with an empty field could otherwise pass as equal.
    ExerciseState none;
    for (const char16_t *ratio : {u"cos", u"sin", u"tan", u""})
        QVERIFY(!velorim::IsRightRelation(none, ratio));

    // Type 8 in ABC: tan, CA over BA.
    Session s(triangleABC(8, 50, 35));
    // Calls the predicates directly, to show that each one tells its own side from the other two
    // and refuses an empty name. Here the numerator is the opposite side CA and the denominator
    // the adjacent side BA, each accepted in both letter orders.
    QVERIFY(velorim::IsRightRelation(s.state, u"tan"));
    QVERIFY(!velorim::IsRightRelation(s.state, u"cos"));
    QVERIFY(velorim::IsNumeratorName(s.state, u"CA"));
    QVERIFY(velorim::IsNumeratorName(s.state, u"AC"));
    QVERIFY(!velorim::IsNumeratorName(s.state, u"BC"));
    QVERIFY(!velorim::IsNumeratorName(s.state, u""));
    QVERIFY(velorim::IsDenominatorName(s.state, u"AB"));
    QVERIFY(!velorim::IsDenominatorName(s.state, u"CA"));
    QVERIFY(!velorim::IsDenominatorName(s.state, u""));
    QVERIFY(velorim::IsAngleName(s.state, u"CBA"));
    QVERIFY(!velorim::IsAngleName(s.state, u""));
}

void TestChecks::substitutionLine_data()
{
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<bool>("lineTwoValidated");
    QTest::addColumn<QStringList>("line"); // relation, angle, numerator, denominator
    QTest::addColumn<QString>("expected");

    const QString relation =
        QStringLiteral("Relation trigonométrique mal choisie ou non spécifiée");
    const QString angle = QStringLiteral("Erreur à l'angle");
    const QString numerator = QStringLiteral("Erreur au numérateur");
    const QString denominator = QStringLiteral("Erreur au dénominateur");

    // Type 2 in ABC, 35 degrees, hypotenuse 12,5: cos 35 = BA / 12,5.
    const QList<int> type2 = triangleABC(2, 35, 125);
    QTest::addRow("line-2-pending")
        << type2 << false << QStringList{"cos", "35", "BA", "12,5"} << Pending;
    QTest::addRow("length-right") << type2 << true << QStringList{"cos", "35", "BA", "12,5"}
                                  << Accepted;
    // The degree sign is optional, but it must follow the digits directly. The rows after this one
    // refuse a blank before it, and also decimals, with a comma or a point.
    QTest::addRow("length-right-degree-sign")
        << type2 << true << QStringList{"cos", "35°", "AB", "12,5"} << Accepted;
    QTest::addRow("all-empty") << type2 << true << QStringList{"", "", "", ""} << relation;
    QTest::addRow("relation-trailing-blank")
        << type2 << true << QStringList{"cos ", "35", "BA", "12,5"} << relation;
    QTest::addRow("blank-before-degree")
        << type2 << true << QStringList{"cos", "35 °", "BA", "12,5"} << angle;
    QTest::addRow("angle-with-decimals")
        << type2 << true << QStringList{"cos", "35,0", "BA", "12,5"} << angle;
    QTest::addRow("angle-with-point")
        << type2 << true << QStringList{"cos", "35.0", "BA", "12,5"} << angle;
    QTest::addRow("angle-name-in-length-panel")
        << type2 << true << QStringList{"cos", "ABC", "BA", "12,5"} << angle;
    QTest::addRow("numerator-length")
        << type2 << true << QStringList{"cos", "35", "12,5", "12,5"} << numerator;
    QTest::addRow("numerator-hypotenuse")
        << type2 << true << QStringList{"cos", "35", "BC", "12,5"} << numerator;
    // Measures are compared as text and not as numbers: 12,50 equals 12,5 in value and is still
    // refused. A decimal point or a unit is refused for the same reason.
    QTest::addRow("denominator-trailing-zero")
        << type2 << true << QStringList{"cos", "35", "BA", "12,50"} << denominator;
    QTest::addRow("denominator-point")
        << type2 << true << QStringList{"cos", "35", "BA", "12.5"} << denominator;
    QTest::addRow("denominator-with-unit")
        << type2 << true << QStringList{"cos", "35", "BA", "12,5 cm"} << denominator;
    QTest::addRow("denominator-name")
        << type2 << true << QStringList{"cos", "35", "BA", "BC"} << denominator;
    QTest::addRow("wrong-relation-and-numerator")
        << type2 << true << QStringList{"sin", "35", "12,5", "12,5"} << relation;

    // Type 9 in ABC, opposite 0,3, 40 degrees: tan 40 = 0,3 / BA.
    const QList<int> type9 = triangleABC(9, 3, 40);
    QTest::addRow("denominator-sought")
        << type9 << true << QStringList{"tan", "40°", "0,3", "AB"} << Accepted;
    QTest::addRow("tenths-without-zero")
        << type9 << true << QStringList{"tan", "40", ",3", "BA"} << numerator;

    // Type 1 in ABC, adjacent 0,3 and hypotenuse 7: cos ABC = 0,3 / 7.
    const QList<int> type1 = triangleABC(1, 3, 70);
    QTest::addRow("angle-right") << type1 << true << QStringList{"cos", "ABC", "0,3", "7"}
                                 << Accepted;
    QTest::addRow("angle-right-reversed")
        << type1 << true << QStringList{"cos", "CBA", "0,3", "7"} << Accepted;
    QTest::addRow("angle-as-number")
        << type1 << true << QStringList{"cos", "35", "0,3", "7"} << angle;
    QTest::addRow("angle-panel-numerator-name")
        << type1 << true << QStringList{"cos", "ABC", "BA", "7"} << numerator;
    // The draw of 69 makes 70 tenths, which is written "7" without a decimal part. "7,0" is then a
    // different text and is refused.
    QTest::addRow("whole-length-with-decimals")
        << type1 << true << QStringList{"cos", "ABC", "0,3", "7,0"} << denominator;
}

void TestChecks::substitutionLine()
{
    QFETCH(QList<int>, draws);
    QFETCH(bool, lineTwoValidated);
    QFETCH(QStringList, line);
    QFETCH(QString, expected);

    Session s(draws);
    s.validatedUpTo(lineTwoValidated ? 2 : 1);
    // The type drawn decides which panel is in use, and the fields and the button must come from
    // the same one. Types 2 and 9 set LengthMode, type 1 does not.
    const bool lengthPanel = s.state.LengthMode;
    s.fill(lengthPanel ? LengthLine3 : AngleLine3, line);
    QCOMPARE(s.click(lengthPanel ? Control::Button11 : Control::Button6), expected);
    QCOMPARE(s.state.LinePending[3], expected != Accepted);
}

void TestChecks::operationLine_data()
{
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<bool>("lineThreeValidated");
    QTest::addColumn<QStringList>("fraction"); // Edit18 over Edit19, as line 3 holds them now
    QTest::addColumn<QStringList>("line");     // Edit20 = Edit21 ComboBox7 ComboBox6 Edit22
    QTest::addColumn<QString>("expected");

    const QString relation =
        QStringLiteral("Relation trigonométrique mal choisie ou non spécifiée");
    const QString empty = QStringLiteral("Remplissez toutes les fenêtres");
    const QString operand = QStringLiteral("Erreur dans une des deux premières fenêtres");
    const QString noOperation = QStringLiteral("Opération non spécifiée");
    const QString wrongOperation = QStringLiteral("Opération mal choisie");

    // Type 2 in ABC, 35 degrees, hypotenuse 12,5: BA = 12,5 x cos 35.
    const QList<int> type2 = triangleABC(2, 35, 125);
    const QStringList fraction2 = {"BA", "12,5"};
    QTest::addRow("line-3-pending")
        << type2 << false << fraction2 << QStringList{"BA", "12,5", "x", "cos", "35"} << Pending;
    QTest::addRow("product") << type2 << true << fraction2
                             << QStringList{"BA", "12,5", "x", "cos", "35"} << Accepted;
    QTest::addRow("product-name-swapped")
        << type2 << true << fraction2 << QStringList{"AB", "12,5", "x", "cos", "35°"} << Accepted;
    QTest::addRow("all-empty") << type2 << true << fraction2 << QStringList{"", "", "", "", ""}
                               << relation;
    QTest::addRow("angle-empty") << type2 << true << fraction2
                                 << QStringList{"BA", "12,5", "x", "cos", ""}
                                 << QStringLiteral("Erreur à l'angle");
    QTest::addRow("measure-empty")
        << type2 << true << fraction2 << QStringList{"BA", "", "x", "cos", "35°"} << empty;
    QTest::addRow("name-empty") << type2 << true << fraction2
                                << QStringList{"", "12,5", "x", "cos", "35"} << empty;
    QTest::addRow("measure-trailing-zero")
        << type2 << true << fraction2 << QStringList{"BA", "12,50", "x", "cos", "35"} << operand;
    // The measure is not a name: its first two characters exchanged are no measure.
    QTest::addRow("measure-swapped")
        << type2 << true << fraction2 << QStringList{"BA", "21", "x", "cos", "35"} << operand;
    QTest::addRow("operands-exchanged")
        << type2 << true << fraction2 << QStringList{"12,5", "BA", "x", "cos", "35"} << operand;
    QTest::addRow("name-of-other-side")
        << type2 << true << fraction2 << QStringList{"BC", "12,5", "x", "cos", "35"} << operand;
    QTest::addRow("operation-empty")
        << type2 << true << fraction2 << QStringList{"BA", "12,5", "", "cos", "35"} << noOperation;
    QTest::addRow("operation-capital-x")
        << type2 << true << fraction2 << QStringList{"BA", "12,5", "X", "cos", "35"}
        << wrongOperation;
    QTest::addRow("operation-quotient")
        << type2 << true << fraction2 << QStringList{"BA", "12,5", ":", "cos", "35"}
        << wrongOperation;
    QTest::addRow("line-3-changed") << type2 << true << QStringList{"XY", "12,5"}
                                    << QStringList{"YX", "12,5", "x", "cos", "35"} << Accepted;
    QTest::addRow("line-3-measure-emptied")
        << type2 << true << QStringList{"BA", ""} << QStringList{"BA", "12,5", "x", "cos", "35"}
        << operand;

    // Type 5 in ABC, 30 degrees, hypotenuse 0,3: CA = 0,3 x sin 30.
    const QList<int> type5 = triangleABC(5, 30, 3);
    QTest::addRow("tenths-measure") << type5 << true << QStringList{"CA", "0,3"}
                                    << QStringList{"AC", "0,3", "x", "sin", "30"} << Accepted;
    QTest::addRow("tenths-measure-swapped") << type5 << true << QStringList{"CA", "0,3"}
                                            << QStringList{"AC", ",0", "x", "sin", "30"} << operand;
    // Type 5 in ABC, 30 degrees, hypotenuse 7: a one-character measure.
    QTest::addRow("one-character-measure")
        << triangleABC(5, 30, 70) << true << QStringList{"CA", "7"}
        << QStringList{"CA", "7", "x", "sin", "30"} << Accepted;

    // Type 3 in ABC, adjacent 12,5, 35 degrees: BC = 12,5 : cos 35.
    const QList<int> type3 = triangleABC(3, 125, 35);
    const QStringList fraction3 = {"12,5", "BC"};
    QTest::addRow("quotient") << type3 << true << fraction3
                              << QStringList{"BC", "12,5", ":", "cos", "35"} << Accepted;
    QTest::addRow("quotient-name-swapped")
        << type3 << true << fraction3 << QStringList{"CB", "12,5", ":", "cos", "35°"} << Accepted;
    QTest::addRow("quotient-as-product")
        << type3 << true << fraction3 << QStringList{"BC", "12,5", "x", "cos", "35"}
        << wrongOperation;
    // A one-letter name has no exchanged form, even one that a field can hold.
    QTest::addRow("quotient-one-letter-name-nul-swapped")
        << type3 << true << QStringList{"12,5", "A"}
        << QStringList{QString(QChar()) + u'A', "12,5", ":", "cos", "35"} << operand;
    // QString(QChar()) in the row above is one NUL character and not an empty text, so that entry
    // is two characters long. This row repeats the exchange test for a measure, "12" turned into
    // "21", now with the measure in the numerator.
    QTest::addRow("quotient-measure-swapped")
        << type3 << true << fraction3 << QStringList{"BC", "21", ":", "cos", "35"} << operand;
    QTest::addRow("quotient-wrong-relation")
        << type3 << true << fraction3 << QStringList{"BC", "12,5", ":", "sin", "35"} << relation;
}

void TestChecks::operationLine()
{
    QFETCH(QList<int>, draws);
    QFETCH(bool, lineThreeValidated);
    QFETCH(QStringList, fraction);
    QFETCH(QStringList, line);
    QFETCH(QString, expected);

    Session s(draws);
    s.validatedUpTo(lineThreeValidated ? 3 : 2);
    s.fill({Control::Edit18, Control::Edit19}, fraction);
    s.fill(LengthLine4, line);
    QCOMPARE(s.click(Control::Button12), expected);
    QCOMPARE(s.state.LinePending[4], expected != Accepted);
}

void TestChecks::validateLine_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("messages");
    QTest::addColumn<QList<Control>>("hidden");
    QTest::addColumn<QList<bool>>("pending");
    QTest::addColumn<Control>("focus");

    using C = Control;
    // A fresh exercise focuses Edit1 (angle panel) or Edit13 (length panel).
    QTest::addRow("angle-line-1") << 1 << 1 << 1 << QList<C>{C::Button4, C::Button9}
                                  << QList<bool>{false, true, true, true} << C::Edit1;
    QTest::addRow("length-line-1") << 2 << 1 << 1 << QList<C>{C::Button4, C::Button9}
                                   << QList<bool>{false, true, true, true} << C::Edit13;
    QTest::addRow("angle-line-2") << 4 << 2 << 1 << QList<C>{C::Button5, C::Button10}
                                  << QList<bool>{true, false, true, true} << C::Edit1;
    QTest::addRow("length-line-2") << 5 << 2 << 1 << QList<C>{C::Button5, C::Button10}
                                   << QList<bool>{true, false, true, true} << C::Edit13;
    QTest::addRow("angle-line-3") << 7 << 3 << 1 << QList<C>{C::Button6, C::Button11, C::Button12}
                                  << QList<bool>{true, true, false, false}
                                  << C::Edit11; // Button7 is hidden already
    QTest::addRow("length-line-3") << 8 << 3 << 1 << QList<C>{C::Button6, C::Button11}
                                   << QList<bool>{true, true, false, true} << C::Edit20;
    QTest::addRow("length-line-4") << 9 << 4 << 1 << QList<C>{C::Button12}
                                   << QList<bool>{true, true, true, false} << C::Edit23;
    QTest::addRow("angle-line-4-silent")
        << 1 << 4 << 0 << QList<C>{C::Button12} << QList<bool>{true, true, true, false} << C::Edit1;
}

void TestChecks::validateLine()
{
    QFETCH(int, type);
    QFETCH(int, line);
    QFETCH(int, messages);
    QFETCH(QList<Control>, hidden);
    QFETCH(QList<bool>, pending);
    QFETCH(Control, focus);

    Session s(triangleABC(type, 30, 50));
    // The expected set is built from the buttons shown before the call. The erase must remove
    // exactly one entry, so a row cannot list a button that was hidden anyway, and the comparison
    // of whole sets further down also catches any control wrongly shown or hidden.
    ControlSet expectedShown = s.window.shown;
    for (Control c : hidden)
        QVERIFY2(expectedShown.erase(c) == 1, "expected a shown button to be hidden");

    // ValidateLine works out the steps and ShowSteps carries them out on the state and the window.
    // The outcome can be compared only after both have run.
    velorim::ShowSteps(velorim::ValidateLine(s.state, line, PanelsOf(s.window)), s.state, s.window);

    QCOMPARE(s.window.messages.size(), messages);
    if (messages == 1)
        QCOMPARE(s.window.messages.first(), Accepted);
    QVERIFY(s.window.shown == expectedShown);
    for (std::size_t k = 1; k <= 4; ++k)
        QCOMPARE(s.state.LinePending[k], pending[static_cast<qsizetype>(k - 1)]);
    QCOMPARE(s.window.focused, focus);
}

// A message box holds up the program until it is closed, so the order of the steps is visible to
// the user. The test looks at the button and the flag from inside message(), the one moment at
// which the order can be told from the end result.
void TestChecks::validateLineSaysSoFirst()
{
    // While the message box is open, the button and the flag are still as they were.
    struct WatchingWindow : FakeWindow
    {
        void message(const QString &text) override
        {
            buttonShownDuringMessage = isShown(Control::Button11);
            flagSetDuringMessage = state->LinePending[3];
            // Passes the text on, so the base class still handles the message as it does in the
            // other tests.
            FakeWindow::message(text);
        }
        const ExerciseState *state = nullptr;
        bool buttonShownDuringMessage = false;
        bool flagSetDuringMessage = false;
    };

    Session s(triangleABC(2, 35, 125));
    WatchingWindow window;
    // This window is separate from the session's own and did not take part in drawing the
    // exercise. It needs the session's set of shown controls, or Button11 would not be known as
    // shown to begin with. The state pointer must also be set before the steps run, as message()
    // reads through it.
    window.shown = s.window.shown;
    window.state = &s.state;
    velorim::ShowSteps(velorim::ValidateLine(s.state, 3, PanelsOf(window)), s.state, window);
    QVERIFY(window.buttonShownDuringMessage);
    QVERIFY(window.flagSetDuringMessage);
    QVERIFY(!window.isShown(Control::Button11));
    QVERIFY(!s.state.LinePending[3]);
}

void TestChecks::validatedLineLeavesNextPanelWhole()
{
    // Line 1 validated in a length exercise hides Button4 too; the next angle exercise shows
    // its row again, without Button7.
    Session s(triangleABC(2, 35, 125));
    velorim::ShowSteps(velorim::ValidateLine(s.state, 1, PanelsOf(s.window)), s.state, s.window);
    QVERIFY(!s.window.isShown(Control::Button4));
    // These are raw draws, with nothing subtracted: type 1 with values 31 and 51, that is 3,1 and
    // 5,1. The same state and window are used again, so whatever the first exercise hid is still
    // hidden when this one starts.
    ScriptedRandom random{A, B, C, 0, 0, 30, 50};
    velorim::Button1Click(s.state, random, s.window);
    for (Control c : {Control::Button4, Control::Button5, Control::Button6, Control::Button8})
        QVERIFY(s.window.isShown(c));
    QVERIFY(!s.window.isShown(Control::Button7));
    for (std::size_t k = 1; k <= 4; ++k)
        QVERIFY(s.state.LinePending[k]);
}

// One row for each of the nine types, with varied letters and right-angle vertices so that the
// side names are not the same throughout. An empty operation list marks an angle type. Answers are
// rounded to one decimal: 0,5 x sin 30 is 0,25 and is expected as 0,3.
void TestChecks::wholeExercise_data()
{
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("relation");     // ratio, angle, numerator, denominator
    QTest::addColumn<QStringList>("substitution"); // ratio, angle, numerator, denominator
    QTest::addColumn<QStringList>("operation");    // Edit20 = Edit21 ComboBox7 ComboBox6 Edit22
    QTest::addColumn<QStringList>("answer");       // name, answer

    // ABC, right angle at A: hypotenuse BC, adjacent BA, opposite CA, angle ABC.
    QTest::addRow("type-1-cosine-angle")
        << QList<int>{A, B, C, 0, 0, 2, 4} << QStringLiteral("Dans le triangle ABC rectangle en A")
        << QStringList{"cos", "ABC", "BA", "BC"} << QStringList{"cos", "ABC", "0,3", "0,5"}
        << QStringList{} << QStringList{"CBA", "53,1°"};
    // KPZ, right angle at P: hypotenuse KZ, adjacent PK, opposite ZP, angle ZKP.
    QTest::addRow("type-2-cosine-adjacent")
        << QList<int>{K, P, Z, 1, 1, 34, 124} << QStringLiteral("Dans PZK rectangle en P")
        << QStringList{"cos", "PKZ", "KP", "ZK"} << QStringList{"cos", "35°", "PK", "12,5"}
        << QStringList{"PK", "12,5", "x", "cos", "35"} << QStringList{"KP", "10,2 cm"};
    // ABC, right angle at C: hypotenuse BA, adjacent BC, opposite CA, angle ABC.
    QTest::addRow("type-3-cosine-hypotenuse")
        << QList<int>{A, B, C, 2, 2, 124, 34}
        << QStringLiteral("Dans le triangle CBA rectangle en C")
        << QStringList{"cos", "ABC", "BC", "BA"} << QStringList{"cos", "35", "12,5", "AB"}
        << QStringList{"AB", "12,5", ":", "cos", "35°"} << QStringList{"BA", "15,3 cm"};
    // ABC, right angle at B: hypotenuse AC, adjacent BA, opposite CB, angle CAB.
    QTest::addRow("type-4-sine-angle")
        << QList<int>{A, B, C, 1, 3, 0, 1} << QStringLiteral("Dans BAC rectangle en B")
        << QStringList{"sin", "BAC", "CB", "AC"} << QStringList{"sin", "CAB", "0,1", "0,2"}
        << QStringList{} << QStringList{"CAB", "30°"};
    // KPZ, right angle at K: hypotenuse PZ, adjacent PK, opposite ZK, angle KPZ.
    QTest::addRow("type-5-sine-opposite")
        << QList<int>{K, P, Z, 0, 4, 29, 4} << QStringLiteral("Dans le triangle KZP rectangle en K")
        << QStringList{"sin", "KPZ", "KZ", "PZ"} << QStringList{"sin", "30", "ZK", "0,5"}
        << QStringList{"KZ", "0,5", "x", "sin", "30"} << QStringList{"ZK", "0,3 cm"};
    // Draws 69 and 39 give 70 tenths, written 7, and 40 degrees. The hypotenuse is 7 : sin 40,
    // about 10,89, so the answer is 10,9 cm.
    QTest::addRow("type-6-sine-hypotenuse")
        << QList<int>{A, B, C, 0, 5, 69, 39} << QStringLiteral("Dans CAB rectangle en A")
        << QStringList{"sin", "CBA", "CA", "BC"} << QStringList{"sin", "40°", "7", "CB"}
        << QStringList{"BC", "7", ":", "sin", "40"} << QStringList{"CB", "10,9 cm"};
    // KPZ, right angle at Z: hypotenuse PK, adjacent PZ, opposite ZK, angle KPZ.
    QTest::addRow("type-7-tangent-angle")
        << QList<int>{K, P, Z, 2, 6, 299, 0} << QStringLiteral("Dans ZKP rectangle en Z")
        << QStringList{"tan", "ZPK", "ZK", "ZP"} << QStringList{"tan", "KPZ", "0,1", "30"}
        << QStringList{} << QStringList{"KPZ", "0,2°"};
    // Close to a right angle the tangent is large and the result sits near a rounding limit: 26,5
    // x tan 87 is about 505,6501, just enough to round up to 505,7. A less exact tangent or angle
    // conversion could give 505,6.
    QTest::addRow("type-8-tangent-opposite")
        << QList<int>{A, B, C, 2, 7, 264, 86}
        << QStringLiteral("Dans le triangle BCA rectangle en C")
        << QStringList{"tan", "ABC", "CA", "BC"} << QStringList{"tan", "87°", "AC", "26,5"}
        << QStringList{"CA", "26,5", "x", "tan", "87°"} << QStringList{"AC", "505,7 cm"};
    // KPZ, right angle at P: hypotenuse KZ, adjacent PK, opposite ZP, angle ZKP.
    QTest::addRow("type-9-tangent-adjacent")
        << QList<int>{K, P, Z, 1, 8, 99, 44}
        << QStringLiteral("Dans le triangle ZPK rectangle en P")
        << QStringList{"tan", "ZKP", "PZ", "PK"} << QStringList{"tan", "45", "10", "KP"}
        << QStringList{"PK", "10", ":", "tan", "45"} << QStringList{"KP", "10,0 cm"};
}

// Goes through an exercise as a pupil would, but also clicks ahead at each stage. Every field is
// right from the start, so a refusal can only mean that an earlier line has not been validated.
void TestChecks::wholeExercise()
{
    QFETCH(QList<int>, draws);
    QFETCH(QString, statement);
    QFETCH(QStringList, relation);
    QFETCH(QStringList, substitution);
    QFETCH(QStringList, operation);
    QFETCH(QStringList, answer);

    Session s(draws);
    const bool length = s.state.LengthMode;
    // Guards the table itself: a row with an operation line must have drawn a length type, and a
    // row without one an angle type. A wrong type draw fails here instead of later with a puzzling
    // message.
    QCOMPARE(length, !operation.isEmpty());
    const auto button = [&](int line) {
        return *(length ? s.state.LengthButtons : s.state.AngleButtons)[std::size_t(line)];
    };
    const Control answerName = length ? Control::Edit23 : Control::Edit11;
    const Control answerField = length ? Control::Edit24 : Control::Edit12;

    // Everything filled in at once; each line is refused until the line above is validated.
    s.window.put(length ? Control::Edit13 : Control::Edit1, statement);
    s.fill(length ? LengthLine2 : AngleLine2, relation);
    s.fill(length ? LengthLine3 : AngleLine3, substitution);
    if (length)
        s.fill(LengthLine4, operation);
    s.fill({answerName, answerField}, answer);

    QCOMPARE(s.click(button(2)), QStringLiteral("La première ligne n'est pas correcte"));
    QCOMPARE(s.click(button(3)), Pending);
    QCOMPARE(s.click(button(5)), Pending);
    QCOMPARE(s.click(button(1)), Accepted);
    QCOMPARE(s.click(button(3)), Pending);
    if (length)
        QCOMPARE(s.click(button(4)), Pending);
    QCOMPARE(s.click(button(2)), Accepted);
    QCOMPARE(s.click(button(5)), Pending);
    QCOMPARE(s.click(button(3)), Accepted);
    if (length) {
        QCOMPARE(s.window.focused, Control::Edit20);
        QCOMPARE(s.click(button(5)), Pending);
        QCOMPARE(s.click(button(4)), Accepted);
        QCOMPARE(s.window.focused, Control::Edit23);
    } else {
        QCOMPARE(s.window.focused, Control::Edit11);
    }
    for (std::size_t k = 1; k <= 4; ++k)
        QVERIFY(!s.state.LinePending[k]);

    // click() does not compare the state after "Bravo !", so the comparison is made here: apart
    // from AngleRad, a right answer leaves the exercise state as it was. On screen both answer
    // buttons must be gone, including the one of the panel not in use.
    const ExerciseState beforeAnswer = s.state;
    QCOMPARE(s.click(button(5)), QStringLiteral("Bravo !"));
    QVERIFY(!s.window.isShown(Control::Button8));
    QVERIFY(!s.window.isShown(Control::Button13));
    s.state.AngleRad = beforeAnswer.AngleRad;
    QVERIFY(s.state == beforeAnswer);
}

// The tests use FakeWindow in place of real widgets, so the main function needs no GUI application
// and can run without a display. The .moc include below is needed because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestChecks)
#include "tst_checks.moc"
