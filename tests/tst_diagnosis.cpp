// The hint after a wrong final answer, and the score of a run.
#include "drawable.h"
#include "fakewindow.h"
#include "rightentries.h"
#include "scriptedrandom.h"

#include "coach.h"
#include "decimaltext.h"
#include "diagnosis.h"
#include "handlers.h"
#include "newexercise.h"

#include <QTest>

#include <span>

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

const QString Radians = QStringLiteral(
    "Indice : votre calculatrice est sans doute réglée en radians. Réglez-la en degrés.");
const QString Grades = QStringLiteral(
    "Indice : votre calculatrice est sans doute réglée en grades. Réglez-la en degrés.");
const QString Divided =
    QStringLiteral("Indice : vous avez divisé, mais ici il fallait multiplier.");
const QString Multiplied =
    QStringLiteral("Indice : vous avez multiplié, mais ici il fallait diviser.");
QString key(const QString &pressed, const QString &right)
{
    return QStringLiteral("Indice : vous avez sans doute appuyé sur la touche %1 au lieu de %2.")
        .arg(pressed, right);
}
const QString OtherAngle =
    QStringLiteral("Indice : vous avez trouvé l'autre angle aigu du triangle, pas celui demandé.");
const QString CosForArccos =
    QStringLiteral("Indice : pour trouver un angle, il faut la touche Arccos, pas cos.");
const QString Cut =
    QStringLiteral("Indice : vous avez coupé le nombre au lieu de l'arrondir au dixième.");
const QString RoundedEarly = QStringLiteral(
    "Indice : vous avez arrondi trop tôt. Gardez tous les chiffres jusqu'au résultat.");
const QString NotRounded =
    QStringLiteral("Indice : arrondissez votre résultat avec un seul chiffre après la virgule.");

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
    void noHintForTheRightAnswerOfAnyExercise();
    void scoreOverARun();
};

void TestDiagnosis::diagnoseAnswer_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Given>("given");
    QTest::addColumn<QString>("typed"); // the number written before the unit
    QTest::addColumn<QString>("hint");  // empty for none

    // Cosine, adjacent side from 35 degrees and a hypotenuse of 12,5: 10,2 cm.
    const Given adjacent{.hyp = 125, .degrees = 35};
    QTest::addRow("right-side") << 2 << adjacent << "10,2" << QString();
    QTest::addRow("right-side-written-long") << 2 << adjacent << "10,20" << QString();
    QTest::addRow("radians-side") << 2 << adjacent << "-11,3" << Radians;
    QTest::addRow("grades-side") << 2 << adjacent << "10,7" << Grades;
    QTest::addRow("divided") << 2 << adjacent << "15,3" << Divided;
    QTest::addRow("sine-for-cosine") << 2 << adjacent << "7,2" << key("sin", "cos");
    QTest::addRow("tangent-for-cosine") << 2 << adjacent << "8,8" << key("tan", "cos");
    QTest::addRow("cosine-rounded-early") << 2 << adjacent << "10,3" << RoundedEarly;
    QTest::addRow("side-not-rounded") << 2 << adjacent << "10,24" << NotRounded;
    QTest::addRow("side-not-rounded-to-the-tenth-above") << 2 << adjacent << "10,15" << NotRounded;
    QTest::addRow("long-number-of-another-tenth") << 2 << adjacent << "10,14" << QString();
    QTest::addRow("unrelated") << 2 << adjacent << "12" << QString();
    QTest::addRow("next-tenth") << 2 << adjacent << "10,1" << QString();

    // Sine, opposite side from the same values: 7,2 cm; the cosine's answer is the wrong key.
    QTest::addRow("cosine-for-sine") << 5 << adjacent << "10,2" << key("cos", "sin");

    // Cosine, hypotenuse from 52 degrees and an adjacent side of 7,3: 11,9 cm.
    const Given hypotenuse{.adj = 73, .degrees = 52};
    QTest::addRow("right-hypotenuse") << 3 << hypotenuse << "11,9" << QString();
    QTest::addRow("cut") << 3 << hypotenuse << "11,8" << Cut;
    QTest::addRow("multiplied") << 3 << hypotenuse << "4,5" << Multiplied;

    // Cosine, angle from an adjacent side of 7,3 and a hypotenuse of 12,5: 54,3 degrees.
    const Given angle{.hyp = 125, .adj = 73};
    QTest::addRow("right-angle") << 1 << angle << "54,3" << QString();
    QTest::addRow("radians-angle") << 1 << angle << "0,9" << Radians;
    QTest::addRow("grades-angle") << 1 << angle << "60,3" << Grades;
    QTest::addRow("cosine-for-arccos") << 1 << angle << "1" << CosForArccos;
    QTest::addRow("angle-cut") << 1 << angle << "54,2" << Cut;
    QTest::addRow("quotient-rounded-early") << 1 << angle << "54,5" << RoundedEarly;
    QTest::addRow("angle-not-rounded") << 1 << angle << "54,27" << NotRounded;
    QTest::addRow("arctan-for-arccos") << 1 << angle << "30,3" << key("Arctan", "Arccos");
    // The other acute angle is always what Arcsin gives here: the key, first, is named.
    QTest::addRow("other-angle-shadowed-by-arcsin")
        << 1 << angle << "35,7" << key("Arcsin", "Arccos");

    // Tangent, angle from an opposite side of 3 and an adjacent side of 4: 36,9 degrees.
    const Given tangent{.adj = 40, .opp = 30};
    QTest::addRow("other-angle") << 7 << tangent << "53,1" << OtherAngle;
    // 0,75 needs no rounding: rounding it early changes nothing and names nothing.
    QTest::addRow("right-tangent-angle") << 7 << tangent << "36,9" << QString();
}

void TestDiagnosis::diagnoseAnswer()
{
    QFETCH(int, type);
    QFETCH(Given, given);
    QFETCH(QString, typed);
    QFETCH(QString, hint);

    const std::optional<long double> number = velorim::ReadDecimal(typed);
    QVERIFY(number);
    const std::optional<QString> diagnosis =
        velorim::DiagnoseAnswer(exercise(type, given), *number);
    QCOMPARE(diagnosis.value_or(QString()), hint);
    QCOMPARE(diagnosis.has_value(), !hint.isEmpty());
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
        const std::optional<QString> hint =
            velorim::DiagnoseAnswer(state, *velorim::ReadDecimal(text));
        if (hint && hinted.size() < 5)
            hinted << QStringLiteral("type %1 (%2, %3, %4, %5): %6")
                          .arg(state.ExerciseType)
                          .arg(state.Hyp)
                          .arg(state.Adj)
                          .arg(state.Opp)
                          .arg(state.AngleDeg)
                          .arg(*hint);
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
    velorim::Coach coach;

    // "Nouvelle consigne" with scripted draws: the letters A, B, C, the right angle at A, the
    // type less one, its two values less one.
    const auto draw = [&](int type, int first, int second) {
        ScriptedRandom random{A, B, C, 0, type - 1, first - 1, second - 1};
        velorim::Button1Click(state, random, window);
        QVERIFY(random.exhausted());
        coach.exerciseDrawn();
        const rightentries::Entries right = rightentries::entries(state);
        for (const auto &[field, text] : right)
            window.put(field, text);
        using Click = velorim::Verdict (*)(ExerciseState &, velorim::Window &);
        static constexpr Click angleLines[] = {velorim::Button4Click, velorim::Button5Click,
                                               velorim::Button6Click};
        static constexpr Click lengthLines[] = {velorim::Button9Click, velorim::Button10Click,
                                                velorim::Button11Click, velorim::Button12Click};
        for (Click click : state.LengthMode ? std::span<const Click>(lengthLines)
                                            : std::span<const Click>(angleLines))
            click(state, window);
        window.messages.clear();
    };
    // Line 5 with \a number before the unit; \return the one message shown.
    const auto answer = [&](const QString &number) {
        const Control field = state.LengthMode ? Control::Edit24 : Control::Edit12;
        window.put(field,
                   number + (state.LengthMode ? QStringLiteral(" cm") : QStringLiteral("°")));
        const velorim::Verdict verdict = state.LengthMode ? velorim::Button13Click(state, window)
                                                          : velorim::Button8Click(state, window);
        coach.answerChecked(state, window.text(field), verdict);
        return window.takeMessage();
    };

    QCOMPARE(coach.scoreLine(),
             QStringLiteral("Exercices réussis : 0 sur 0 — du premier coup : 0"));

    // Solved at the first try: type 2, 35 degrees, hypotenuse 12,5.
    draw(2, 35, 125);
    QCOMPARE(answer("10,2"), Bravo);
    QCOMPARE(coach.hint(), QString());
    QCOMPARE(coach.scoreLine(),
             QStringLiteral("Exercices réussis : 1 sur 1 — du premier coup : 1"));

    // Solved after two "Non": type 1, adjacent side 7,3, hypotenuse 12,5.
    draw(1, 73, 125);
    QCOMPARE(answer("0,9"), Non);
    QCOMPARE(coach.hint(), Radians);
    QCOMPARE(answer("54,2"), Non);
    QCOMPARE(coach.hint(), Cut);
    QCOMPARE(answer("54.3"), QStringLiteral("N'écrivez pas un point à la place d'une virgule."));
    QCOMPARE(coach.hint(), QString());
    QCOMPARE(answer("12"), Non);
    QCOMPARE(coach.hint(), QString());
    QCOMPARE(answer("54,3"), Bravo);
    QCOMPARE(coach.hint(), QString());
    QCOMPARE(coach.scoreLine(),
             QStringLiteral("Exercices réussis : 2 sur 2 — du premier coup : 1"));
    // The window hides the button after "Bravo !"; a solved exercise counts once all the same.
    QCOMPARE(answer("54,3"), Bravo);
    QCOMPARE(coach.scoreLine(),
             QStringLiteral("Exercices réussis : 2 sur 2 — du premier coup : 1"));

    // Abandoned after a "Non": type 3, adjacent side 7,3, 52 degrees.
    draw(3, 73, 52);
    QCOMPARE(answer("4,5"), Non);
    QCOMPARE(coach.hint(), Multiplied);
    draw(2, 35, 125);
    QCOMPARE(coach.hint(), QString());
    QCOMPARE(coach.scoreLine(),
             QStringLiteral("Exercices réussis : 2 sur 4 — du premier coup : 1"));
}

QTEST_GUILESS_MAIN(TestDiagnosis)
#include "tst_diagnosis.moc"
