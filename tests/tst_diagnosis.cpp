// The hint after a wrong final answer, and the score of a run.
#include "drawable.h"
#include "fakewindow.h"
#include "rightentries.h"
#include "scriptedrandom.h"

#include "decimaltext.h"
#include "diagnosis.h"
#include "exercisetally.h"
#include "newexercise.h"
#include "practicesession.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>

using velorim::Control;
using velorim::ExerciseState;

namespace {

// The given values of an exercise, in tenths of a centimetre and in degrees; 0 where the type
// draws none.
struct Given
{
    int hyp = 0, adj = 0, opp = 0, degrees = 0;
};

ExerciseState exercise(int type, Given given)
{
    ExerciseState state;
    state.ExerciseType = static_cast<quint8>(type);
    state.LengthMode = !velorim::KindOfType(type).seeksAngle();
    state.Hyp = static_cast<float>(given.hyp);
    state.Adj = static_cast<float>(given.adj);
    state.Opp = static_cast<float>(given.opp);
    state.AngleDeg = static_cast<float>(given.degrees);
    return state;
}

// The sentence of each mistake, as the hint says it after "Indice : " or "Ou bien ".
const QString Radians =
    QStringLiteral("votre calculatrice est peut-être réglée en radians : réglez-la en degrés.");
const QString Grades =
    QStringLiteral("votre calculatrice est peut-être réglée en grades : réglez-la en degrés.");
const QString Divided =
    QStringLiteral("vous avez peut-être divisé, alors qu'ici il faut multiplier.");
const QString Multiplied =
    QStringLiteral("vous avez peut-être multiplié, alors qu'ici il faut diviser.");
QString key(const QString &pressed, const QString &insteadOf)
{
    return QStringLiteral("vous avez peut-être appuyé sur la touche %1 au lieu %2.")
        .arg(pressed, insteadOf);
}
const QString OtherAngle =
    QStringLiteral("vous avez peut-être trouvé l'autre angle aigu du triangle, pas celui demandé.");
const QString CosForArccos = QStringLiteral(
    "vous avez peut-être pris la touche cos : pour trouver un angle, il faut la touche "
    "Arccos\u00A0(cos⁻¹).");
const QString Cut =
    QStringLiteral("vous avez peut-être coupé le nombre au lieu de l'arrondir au dixième.");
const QString RoundedEarly = QStringLiteral(
    "vous avez peut-être arrondi trop tôt : gardez tous les chiffres jusqu'au résultat.");
const QString CutEarly =
    QStringLiteral("vous avez peut-être coupé un résultat intermédiaire à deux chiffres après la "
                   "virgule : gardez tous les chiffres jusqu'au résultat.");
const QString RoundedEarlyTenth =
    QStringLiteral("vous avez peut-être arrondi un résultat intermédiaire au dixième : gardez tous "
                   "les chiffres jusqu'au résultat.");
const QString NotRounded = QStringLiteral(
    "vous avez peut-être oublié d'arrondir : gardez un seul chiffre après la virgule.");

// \return the hint that says \a sentences in this order: the first mistake's, then what it
// says of the others.
QString hint(const QStringList &sentences)
{
    if (sentences.isEmpty())
        return {};
    return QStringLiteral("Indice : ") + sentences.join(u' ');
}

const QString Non = QStringLiteral("Non");
const QString Bravo = QStringLiteral("Bravo !");

// Draw positions of the letters in the alphabet.
constexpr int A = 0, B = 1, C = 2;

} // namespace

Q_DECLARE_METATYPE(Given)

class TestDiagnosis : public QObject
{
    Q_OBJECT

private slots:
    void diagnoseAnswer_data();
    void diagnoseAnswer();
    void hintOfTwoMistakes();
    void everyHintHedges();
    void roundedEarlyFromTheExactQuotient_data();
    void roundedEarlyFromTheExactQuotient();
    void noHintForTheRightAnswerOfAnyExercise();
    void scoreOverARun();
};

void TestDiagnosis::diagnoseAnswer_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Given>("given");
    QTest::addColumn<QString>("typed");         // the number written before the unit
    QTest::addColumn<QStringList>("mistakes");  // the short names, in the order the hint names them
    QTest::addColumn<QStringList>("sentences"); // what the hint says of each

    // Cosine, adjacent side from 35 degrees and a hypotenuse of 12,5: 10,2 cm.
    const Given adjacent{.hyp = 125, .degrees = 35};
    const QStringList none;
    QTest::addRow("right-side") << 2 << adjacent << "10,2" << none << none;
    QTest::addRow("right-side-written-long") << 2 << adjacent << "10,20" << none << none;
    QTest::addRow("radians-side") << 2 << adjacent << "-11,3" << QStringList{"radians"}
                                  << QStringList{Radians};
    QTest::addRow("grades-side") << 2 << adjacent << "10,7" << QStringList{"grades"}
                                 << QStringList{Grades};
    QTest::addRow("divided") << 2 << adjacent << "15,3" << QStringList{"divided"}
                             << QStringList{Divided};
    QTest::addRow("sine-for-cosine")
        << 2 << adjacent << "7,2" << QStringList{"key-sin"} << QStringList{key("sin", "de cos")};
    QTest::addRow("tangent-for-cosine")
        << 2 << adjacent << "8,8" << QStringList{"key-tan"} << QStringList{key("tan", "de cos")};
    QTest::addRow("cosine-rounded-early")
        << 2 << adjacent << "10,3" << QStringList{"rounded-early"} << QStringList{RoundedEarly};
    QTest::addRow("side-not-rounded")
        << 2 << adjacent << "10,24" << QStringList{"not-rounded"} << QStringList{NotRounded};
    QTest::addRow("side-not-rounded-to-the-tenth-above")
        << 2 << adjacent << "10,15" << QStringList{"not-rounded"} << QStringList{NotRounded};
    QTest::addRow("long-number-of-another-tenth") << 2 << adjacent << "10,14" << none << none;
    QTest::addRow("unrelated") << 2 << adjacent << "12" << none << none;
    // The cosine (0,819...) cut to 0,81, or rounded to 0,8.
    QTest::addRow("cosine-cut-early")
        << 2 << adjacent << "10,1" << QStringList{"cut-early"} << QStringList{CutEarly};
    QTest::addRow("cosine-rounded-to-the-tenth")
        << 2 << adjacent << "10" << QStringList{"rounded-early-tenth", "rounded-to-unit"}
        << QStringList{RoundedEarlyTenth, "Ou bien vous avez arrondi à l'unité : arrondissez "
                                          "au dixième, avec un chiffre après la virgule."};
    QTest::addRow("next-tenth") << 2 << adjacent << "9,9" << none << none;

    // Sine, opposite side from the same values: 7,2 cm; the cosine's answer is the wrong key.
    QTest::addRow("cosine-for-sine")
        << 5 << adjacent << "10,2" << QStringList{"key-cos"} << QStringList{key("cos", "de sin")};

    // Cosine, hypotenuse from 52 degrees and an adjacent side of 7,3: 11,9 cm (11,87...), and
    // 11,8 both cut and with the cosine rounded early (0,62).
    const Given hypotenuse{.adj = 73, .degrees = 52};
    QTest::addRow("right-hypotenuse") << 3 << hypotenuse << "11,9" << none << none;
    QTest::addRow("cut-or-rounded-early")
        << 3 << hypotenuse << "11,8" << QStringList{"cut", "rounded-early"}
        << QStringList{Cut, "Ou bien vous avez arrondi trop tôt : gardez tous les chiffres "
                            "jusqu'au résultat."};
    QTest::addRow("multiplied") << 3 << hypotenuse << "4,5" << QStringList{"multiplied"}
                                << QStringList{Multiplied};
    // The cosine (0,6156...) cut to 0,61 divides into 11,96...; rounded to 0,6, into 12,16...
    QTest::addRow("divided-by-the-cut-cosine")
        << 3 << hypotenuse << "12" << QStringList{"cut-early", "rounded-to-unit"}
        << QStringList{CutEarly, "Ou bien vous avez arrondi à l'unité : arrondissez au dixième, "
                                 "avec un chiffre après la virgule."};
    QTest::addRow("divided-by-the-cosine-to-the-tenth")
        << 3 << hypotenuse << "12,2" << QStringList{"rounded-early-tenth"}
        << QStringList{RoundedEarlyTenth};
    // Hypotenuse from 35 degrees and 2,1: 2,56... cut to 2,5, which grades give too.
    QTest::addRow("cut-or-grades") << 3 << Given{.adj = 21, .degrees = 35} << "2,5"
                                   << QStringList{"cut", "grades"}
                                   << QStringList{Cut, "Ou bien vous avez réglé votre calculatrice "
                                                       "en grades : réglez-la en degrés."};

    // Cosine, angle from an adjacent side of 7,3 and a hypotenuse of 12,5: 54,3 degrees.
    const Given angle{.hyp = 125, .adj = 73};
    QTest::addRow("right-angle") << 1 << angle << "54,3" << none << none;
    QTest::addRow("radians-angle")
        << 1 << angle << "0,9" << QStringList{"radians"} << QStringList{Radians};
    QTest::addRow("grades-angle") << 1 << angle << "60,3" << QStringList{"grades"}
                                  << QStringList{Grades};
    QTest::addRow("cosine-for-arccos")
        << 1 << angle << "1" << QStringList{"function-for-inverse"} << QStringList{CosForArccos};
    QTest::addRow("angle-cut") << 1 << angle << "54,2" << QStringList{"cut"} << QStringList{Cut};
    // 0,584 rounded early and cut early are both 0,58.
    QTest::addRow("quotient-rounded-or-cut-early")
        << 1 << angle << "54,5" << QStringList{"rounded-early", "cut-early"}
        << QStringList{RoundedEarly, "Ou bien vous avez coupé un résultat intermédiaire à deux "
                                     "chiffres après la virgule."};
    QTest::addRow("quotient-rounded-to-the-tenth")
        << 1 << angle << "53,1" << QStringList{"rounded-early-tenth"}
        << QStringList{RoundedEarlyTenth};
    QTest::addRow("angle-rounded-to-the-unit")
        << 1 << angle << "54" << QStringList{"rounded-to-unit"}
        << QStringList{"vous avez peut-être arrondi à l'unité : arrondissez au dixième, avec un "
                       "chiffre après la virgule."};
    QTest::addRow("angle-not-rounded")
        << 1 << angle << "54,27" << QStringList{"not-rounded"} << QStringList{NotRounded};
    QTest::addRow("arctan-for-arccos")
        << 1 << angle << "30,3" << QStringList{"key-tan"}
        << QStringList{key("Arctan\u00A0(tan⁻¹)", "d'Arccos\u00A0(cos⁻¹)")};
    // The other acute angle is always what Arcsin gives here: both are named, the key first.
    QTest::addRow("arcsin-or-other-angle")
        << 1 << angle << "35,7" << QStringList{"key-sin", "other-angle"}
        << QStringList{key("Arcsin\u00A0(sin⁻¹)", "d'Arccos\u00A0(cos⁻¹)"),
                       "Ou bien vous avez trouvé l'autre angle aigu du triangle, pas celui "
                       "demandé."};

    // Tangent, angle from an opposite side of 3 and an adjacent side of 4: 36,9 degrees.
    const Given tangent{.adj = 40, .opp = 30};
    QTest::addRow("other-angle") << 7 << tangent << "53,1" << QStringList{"other-angle"}
                                 << QStringList{OtherAngle};
    // The tangent 4 / 3 = 1,33... written as the angle, rounded to the tenth: 1,3 (for 53,1).
    QTest::addRow("ratio-as-angle")
        << 7 << Given{.adj = 30, .opp = 40} << "1,3" << QStringList{"ratio-as-angle"}
        << QStringList{"vous avez peut-être écrit le quotient des côtés au lieu de l'angle : pour "
                       "trouver l'angle, appuyez ensuite sur la touche Arctan\u00A0(tan⁻¹)."};
    // 0,75 needs no rounding: rounding it early changes nothing and names nothing.
    QTest::addRow("right-tangent-angle") << 7 << tangent << "36,9" << none << none;

    // 0,7 over 4 is 0,175 exactly, which rounds early to 0,18 (not to 0,17 as in single
    // precision): Arccos 0,18 is 79,6 degrees, Arcsin 0,18 is 10,4.
    QTest::addRow("tie-rounded-early-up-arccos")
        << 1 << Given{.hyp = 40, .adj = 7} << "79,6" << QStringList{"rounded-early"}
        << QStringList{RoundedEarly};
    QTest::addRow("tie-rounded-early-up-arcsin")
        << 4 << Given{.hyp = 40, .opp = 7} << "10,4" << QStringList{"rounded-early"}
        << QStringList{RoundedEarly};
    // Rounded down, the tie is the quotient cut early: Arcsin 0,17 is 9,8 degrees.
    QTest::addRow("tie-rounded-down-is-cut-early")
        << 4 << Given{.hyp = 40, .opp = 7} << "9,8" << QStringList{"cut-early"}
        << QStringList{CutEarly};
}

void TestDiagnosis::diagnoseAnswer()
{
    QFETCH(int, type);
    QFETCH(Given, given);
    QFETCH(QString, typed);
    QFETCH(QStringList, mistakes);
    QFETCH(QStringList, sentences);

    const std::optional<long double> number = velorim::ReadDecimal(typed);
    QVERIFY(number);
    const velorim::Diagnosis diagnosis = velorim::DiagnoseAnswer(exercise(type, given), *number);
    QCOMPARE(diagnosis.mistakes, mistakes);
    QCOMPARE(diagnosis.hint, hint(sentences));
}

void TestDiagnosis::hintOfTwoMistakes()
{
    // The whole text, once, as the pupil reads it.
    const velorim::Diagnosis diagnosis =
        velorim::DiagnoseAnswer(exercise(1, {.hyp = 125, .adj = 73}), 35.7L);
    QCOMPARE(
        diagnosis.hint,
        QStringLiteral("Indice : vous avez peut-être appuyé sur la touche Arcsin\u00A0(sin⁻¹) au "
                       "lieu d'Arccos\u00A0(cos⁻¹). Ou bien vous avez trouvé l'autre angle aigu "
                       "du triangle, pas celui demandé."));
}

void TestDiagnosis::everyHintHedges()
{
    // Each sentence says "peut-être", the names stand once in the table, and an elided "de"
    // never stands before a vowel.
    QStringList names;
    for (const velorim::Mistake &mistake : velorim::Mistakes) {
        QVERIFY2(mistake.cause.contains(u"peut-être"), qPrintable(mistake.cause.toString()));
        QVERIFY2(!mistake.also.contains(u"peut-être"), qPrintable(mistake.also.toString()));
        QVERIFY(!names.contains(mistake.name.toString()));
        names << mistake.name.toString();
        for (int type = 1; type <= 9; ++type) {
            const QString text = velorim::HintText(exercise(type, {}), mistake);
            QVERIFY2(!text.contains(u'%'), qPrintable(text));
            QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\\bde [AEIOUaeiou]"))),
                     qPrintable(text));
        }
    }
    QCOMPARE(names,
             QStringList({"cut", "rounded-early", "cut-early", "rounded-early-tenth", "not-rounded",
                          "rounded-to-unit", "function-for-inverse", "ratio-as-angle", "key-cos",
                          "key-sin", "key-tan", "other-angle", "divided", "multiplied", "radians",
                          "grades"}));
}

void TestDiagnosis::roundedEarlyFromTheExactQuotient_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("decimals"); // the quotient's, when it is rounded or cut
    QTest::addColumn<bool>("cut");
    QTest::addColumn<int>("fewestTies"); // of the quotient's rounding, where single precision fails

    QTest::addRow("rounded-to-the-hundredth") << "rounded-early" << 2 << false << 400;
    QTest::addRow("cut-at-the-hundredth") << "cut-early" << 2 << true << 0;
    QTest::addRow("rounded-to-the-tenth") << "rounded-early-tenth" << 1 << false << 400;
}

void TestDiagnosis::roundedEarlyFromTheExactQuotient()
{
    QFETCH(QString, name);
    QFETCH(int, decimals);
    QFETCH(bool, cut);
    QFETCH(int, fewestTies);

    // The quotient of two sides, in tenths, rounded half up (or cut) to its decimals in whole
    // numbers: no binary fraction on the way. Its angle, in tenths of a degree, is what rounding
    // early leads to.
    const auto early = std::find_if(velorim::Mistakes.begin(), velorim::Mistakes.end(),
                                    [&](const velorim::Mistake &m) { return m.name == name; });
    QVERIFY(early != velorim::Mistakes.end());
    const long long scale = decimals == 1 ? 10 : 100;
    int angles = 0, ties = 0;
    QStringList wrong;
    ForEveryDrawableExercise([&](const ExerciseState &state) {
        const velorim::ExerciseKind &kind = velorim::KindOf(state);
        if (!kind.seeksAngle())
            return;
        ++angles;
        const long long over = std::llround(velorim::ValueOf(state, kind.numerator));
        const long long under = std::llround(velorim::ValueOf(state, kind.denominator));
        const long long units =
            cut ? scale * over / under : (2 * scale * over + under) / (2 * under);
        ties += (2 * scale * over) % (2 * under) == under;
        const long long tenths = velorim::RoundHalfUp(
            velorim::InverseRatio(kind.ratio, static_cast<long double>(units) /
                                                  static_cast<long double>(scale)) *
            1800.0L / std::numbers::pi_v<long double>);
        const std::optional<long long> diagnosed = velorim::MistakeTenths(state, *early);
        if (diagnosed != tenths && wrong.size() < 5)
            wrong << QStringLiteral("type %1, %2 / %3: %4 instead of %5")
                         .arg(state.ExerciseType)
                         .arg(over)
                         .arg(under)
                         .arg(diagnosed.value_or(-1))
                         .arg(tenths);
    });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    QCOMPARE(angles, 179700);
    // The ties are where single precision went wrong.
    QVERIFY(ties > fewestTies);
}

void TestDiagnosis::noHintForTheRightAnswerOfAnyExercise()
{
    // The right tenth as the pupil writes it, for every exercise that can be drawn: never a
    // hint, even where a mistake leads to that same tenth.
    int exercises = 0;
    int mistakesOnTheRightTenth = 0;
    QStringList hinted;
    ForEveryDrawableExercise([&](const ExerciseState &state) {
        ++exercises;
        const long long right = velorim::ExpectedTenths(state);
        for (const velorim::Mistake &mistake : velorim::Mistakes)
            mistakesOnTheRightTenth += velorim::MistakeTenths(state, mistake) == right;
        const QString text = velorim::DecimalText(static_cast<long double>(right) / 10.0L);
        const velorim::Diagnosis diagnosis =
            velorim::DiagnoseAnswer(state, *velorim::ReadDecimal(text));
        if (diagnosis != velorim::Diagnosis() && hinted.size() < 5)
            hinted << QStringLiteral("type %1 (%2, %3, %4, %5): %6")
                          .arg(state.ExerciseType)
                          .arg(state.Hyp)
                          .arg(state.Adj)
                          .arg(state.Opp)
                          .arg(state.AngleDeg)
                          .arg(diagnosis.hint);
    });
    QVERIFY2(hinted.isEmpty(), qPrintable(hinted.join(u'\n')));
    QCOMPARE(exercises, 339900);
    // The guard matters: many mistakes (a tenth that needs no cutting, above all) land on it.
    QVERIFY(mistakesOnTheRightTenth > 0);
}

void TestDiagnosis::scoreOverARun()
{
    ExerciseState state;
    velorim::FillButtonRows(state);
    FakeWindow window;
    velorim::PracticeSession session(QStringLiteral("run"));
    const QDateTime now(QDate(2026, 3, 2), QTime(9, 0));
    velorim::PracticeView shown = session.view();
    // The score under the figure is the tally of the run's events, whatever they are.
    const auto tallied = [&] {
        return velorim::ScoreLine(velorim::TallyExercises(session.tutor().events()));
    };

    // "Nouvelle consigne" with scripted draws: the letters A, B, C, the right angle at A, the
    // type less one, its two values less one.
    const auto draw = [&](int type, int first, int second) {
        ScriptedRandom random{A, B, C, 0, type - 1, first - 1, second - 1};
        session.newExercise(state, random, window, now);
        QVERIFY(random.exhausted());
        shown = session.view();
    };
    // A click of \a button through the practice, shown in the window.
    const auto click = [&](Control button) {
        const velorim::ClickShowing showing =
            session.click(state, velorim::ReadLine(window, button), now);
        velorim::ShowSteps(showing.steps, state, window);
        shown = showing.practice;
    };
    const auto button = [&](int line) {
        return *(state.LengthMode ? state.LengthButtons : state.AngleButtons)[std::size_t(line)];
    };
    // Lines 1 to 4 of the open panel, each typed right and validated.
    const auto workLines = [&] {
        for (const auto &[field, text] : rightentries::entries(state))
            window.put(field, text);
        for (int line = 1; line <= (state.LengthMode ? 4 : 3); ++line)
            click(button(line));
        window.messages.clear();
    };
    // Line 5 with \a number before the unit; \return the one message shown.
    const auto answer = [&](const QString &number) {
        const Control field = state.LengthMode ? Control::Edit24 : Control::Edit12;
        window.put(field,
                   number + (state.LengthMode ? QStringLiteral(" cm") : QStringLiteral("°")));
        click(button(5));
        return window.takeMessage();
    };
    // \return the mistakes that the last event names.
    const auto mistakes = [&] { return session.tutor().events().last().mistakes; };

    // Nothing counts before the first exercise: no score at all.
    QCOMPARE(shown.score, QString());
    draw(2, 35, 125);
    QCOMPARE(shown.score, QString());
    window.put(Control::Edit13, QStringLiteral("Dans le triangle ABC"));
    click(Control::Button9);
    QCOMPARE(window.takeMessage(), QStringLiteral("Formulation non conforme. Recommencez."));
    QCOMPARE(shown.score, tallied());

    // Solved at the first try: type 2, 35 degrees, hypotenuse 12,5.
    workLines();
    QCOMPARE(shown.score, tallied());
    QCOMPARE(answer("10,2"), Bravo);
    QCOMPARE(shown.hint, QString());
    QCOMPARE(shown.score, tallied());
    QVERIFY(!shown.score.isEmpty());

    // Solved after two "Non": type 1, adjacent side 7,3, hypotenuse 12,5. The hint and the
    // record name the same mistakes.
    draw(1, 73, 125);
    workLines();
    QCOMPARE(answer("0,9"), Non);
    QCOMPARE(shown.hint, hint({Radians}));
    QCOMPARE(mistakes(), QStringList{"radians"});
    QCOMPARE(answer("54,2"), Non);
    QCOMPARE(shown.hint, hint({Cut}));
    QCOMPARE(mistakes(), QStringList{"cut"});
    QCOMPARE(answer("54.3"), QStringLiteral("N'écrivez pas un point à la place d'une virgule."));
    QCOMPARE(shown.hint, QString());
    QCOMPARE(answer("12"), Non);
    QCOMPARE(shown.hint, QString());
    QCOMPARE(mistakes(), QStringList());
    QCOMPARE(answer("54,3"), Bravo);
    QCOMPARE(shown.hint, QString());
    QCOMPARE(shown.score, tallied());

    // Abandoned after a "Non": type 3, adjacent side 7,3, 52 degrees. Exercises drawn one after
    // the other to find another kind clear the hint.
    draw(3, 73, 52);
    workLines();
    QCOMPARE(answer("4,5"), Non);
    QCOMPARE(shown.hint, hint({Multiplied}));
    for (int type : {1, 4, 7, 2})
        draw(type, 35, 125);
    QCOMPARE(shown.hint, QString());
    QCOMPARE(shown.score, tallied());
    const velorim::ExerciseTally tally = velorim::TallyExercises(session.tutor().events());
    QCOMPARE(tally.solved, 2);
    QCOMPARE(tally.worked, 3);
}

QTEST_GUILESS_MAIN(TestDiagnosis)
#include "tst_diagnosis.moc"
