// The hints that name the fault of a refused working line.
#include "fakewindow.h"
#include "linefaults.h"
#include "rightentries.h"

#include "generator.h"
#include "linehints.h"
#include "messages.h"
#include "naming.h"
#include "newexercise.h"
#include "practicesession.h"

#include <QSet>
#include <QTest>
#include <QTimeZone>

#include <algorithm>

using velorim::Control;
using velorim::ExerciseState;
using velorim::LineTexts;
using velorim::WorkLine;
using namespace Qt::StringLiterals;

namespace {

constexpr quint32 Seed = 20261218;
// Exercises drawn of each type, for each fault.
constexpr int PerType = 12;

const QDateTime Now(QDate(2026, 12, 18), QTime(9, 0), Qt::UTC);

// \return \a pattern with the exercise's own names put in: %T the triangle, %R the right angle's
// vertex, %A the angle, %N and %D the sides over and under the bar, %M the angle's measure.
QString filled(QString pattern, const ExerciseState &s)
{
    return pattern.replace(u"%T"_s, s.TriangleName)
        .replace(u"%R"_s, QString(s.RightVertex))
        .replace(u"%A"_s, s.AngleName)
        .replace(u"%N"_s, s.NumeratorName)
        .replace(u"%D"_s, s.DenominatorName)
        .replace(u"%M"_s, velorim::AngleText(s.AngleDeg));
}

// An exercise of type \a type drawn by hand: triangle KPG right-angled at P, the angle GKP of
// 35 degrees, PK of 10,2 cm, GP of 7,2 cm and the hypotenuse KG of 12,5 cm.
ExerciseState kpg(int type)
{
    ExerciseState s;
    s.Letters[1] = u'K';
    s.Letters[2] = u'P';
    s.Letters[3] = u'G';
    s.TriangleName = u"KPG"_s;
    velorim::NameSidesAt(s, 2);
    s.ExerciseType = static_cast<quint8>(type);
    s.Hyp = 125;
    s.Adj = 102;
    s.Opp = 72;
    s.AngleDeg = 35;
    velorim::NameRatioSides(s);
    return s;
}

// A line written by hand: \return the line and its texts, or nothing where the exercise has no
// such line.
using Script = std::optional<std::pair<WorkLine, LineTexts>> (*)(const ExerciseState &s);

std::pair<WorkLine, LineTexts> rightLine(const ExerciseState &s, WorkLine line)
{
    return {line, linefaults::rightTexts(s, *linefaults::buttonOf(s, line))};
}

} // namespace

Q_DECLARE_METATYPE(Script)

class TestLineHints : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void faultNamed_data();
    void faultNamed();
    void noHint_data();
    void noHint();
    void wholeTexts_data();
    void wholeTexts();
    void shownBesideTheFigure();

private:
    // The exercises of every type, drawn as "Nouvelle consigne" draws them.
    QList<ExerciseState> drawn;
};

void TestLineHints::initTestCase()
{
    qInfo("seed %u, %d exercises of each type", Seed, PerType);
    velorim::SeededRandom random(Seed);
    FakeWindow window;
    ExerciseState state;
    velorim::FillButtonRows(state);
    for (int type = 1; type <= 9; ++type) {
        for (int i = 0; i < PerType; ++i) {
            velorim::Button1Click(state, random, window, static_cast<quint8>(type));
            drawn << state;
        }
    }
}

void TestLineHints::faultNamed_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("says");    // what the hint must say, with the exercise's names
    QTest::addColumn<int>("fewestTypes"); // of the nine types, where the fault can be made
    QTest::addColumn<bool>("sideWords");  // the figure names the sides while the hint shows

    QTest::newRow("statement-shape")
        << "statement-shape"
        << "«\u00A0Dans le triangle %T rectangle en %R\u00A0»" << 9 << false;
    QTest::newRow("statement-vertex")
        << "statement-vertex"
        << "l'angle droit est marqué sur la figure en %R" << 9 << false;
    QTest::newRow("statement-name")
        << "statement-name"
        << "n'est pas un sommet du triangle : son nom s'écrit avec les lettres " << 9 << false;
    QTest::newRow("function-for-sides") << "function-for-sides"
                                        << "%N sur %D, c'est " << 9 << true;
    QTest::newRow("angle-vertex") << "angle-vertex"
                                  << "écrivez %A." << 9 << false;
    QTest::newRow("sides-swapped") << "sides-swapped"
                                   << "%N sur %D." << 9 << true;
    QTest::newRow("other-sides") << "other-sides"
                                 << "pour l'angle %A," << 9 << true;
    QTest::newRow("other-denominator") << "other-denominator"
                                       << "%N sur %D." << 9 << true;
    QTest::newRow("degree-sign") << "degree-sign"
                                 << "signe °" << 9 << false;
    QTest::newRow("values-swapped") << "values-swapped"
                                    << "ligne 2, %N sur %D." << 9 << false;
    QTest::newRow("numerator-not-given")
        << "numerator-not-given"
        << "mal recopié la longueur %N : l'énoncé donne %N = " << 6 << false;
    QTest::newRow("denominator-not-given")
        << "denominator-not-given"
        << "mal recopié la longueur %D : l'énoncé donne %D = " << 6 << false;
    QTest::newRow("degree-on-numerator") << "degree-on-numerator"
                                         << "écrivez la longueur sans lui, " << 6 << false;
    QTest::newRow("degree-on-denominator") << "degree-on-denominator"
                                           << "écrivez la longueur sans lui, " << 6 << false;
    QTest::newRow("operation-degree-sign") << "operation-degree-sign"
                                           << "signe ° collé : %M ou %M°." << 6 << false;
    QTest::newRow("operands-swapped") << "operands-swapped"
                                      << "d'abord la longueur cherchée" << 6 << false;
    QTest::newRow("product-for-quotient") << "product-for-quotient"
                                          << "il faut donc diviser" << 3 << false;
    QTest::newRow("quotient-for-product") << "quotient-for-product"
                                          << "il faut donc multiplier" << 3 << false;
}

void TestLineHints::faultNamed()
{
    QFETCH(QString, fault);
    QFETCH(QString, says);
    QFETCH(int, fewestTypes);
    QFETCH(bool, sideWords);

    // Every row of the table is here, and here only once.
    QCOMPARE(std::count_if(velorim::LineFaults.begin(), velorim::LineFaults.end(),
                           [&](const velorim::LineFault &row) { return row.name == fault; }),
             1);
    QSet<int> types;
    int variant = 0;
    for (ExerciseState s : std::as_const(drawn)) {
        ++variant;
        const std::optional<LineTexts> texts = linefaults::wrongTexts(s, fault, variant);
        if (!texts)
            continue;
        const velorim::LineFault &row =
            *std::find_if(velorim::LineFaults.begin(), velorim::LineFaults.end(),
                          [&](const velorim::LineFault &r) { return r.name == fault; });
        linefaults::reach(s, row.line);
        velorim::LineEntry entry;
        entry.button = *linefaults::buttonOf(s, row.line);
        entry.texts = *texts;
        const velorim::Verdict verdict = velorim::LineButtonOf(entry.button)->check(s, entry.texts);
        const QString where = QStringLiteral("type %1, %2: %3")
                                  .arg(s.ExerciseType)
                                  .arg(s.TriangleName)
                                  .arg(QStringList(texts->begin(), texts->end()).join(u" | "_s));
        QVERIFY2(verdict.outcome() == velorim::Verdict::Outcome::Refused, qPrintable(where));
        QCOMPARE(verdict.message(), row.message);
        const std::optional<velorim::LineHint> hint = velorim::HintForLine(s, entry, verdict);
        QVERIFY2(hint, qPrintable(where));
        QCOMPARE(hint->fault, fault);
        QCOMPARE(hint->sideWords, sideWords);
        QVERIFY2(hint->text.startsWith(u"Indice : "_s), qPrintable(hint->text));
        QVERIFY2(hint->text.contains(filled(says, s)), qPrintable(hint->text + u" / "_s + where));
        types << s.ExerciseType;
    }
    QVERIFY2(types.size() >= fewestTypes, qPrintable(QString::number(types.size())));
}

void TestLineHints::noHint_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<bool>("refused");

    QTest::newRow("right-statement") << Script([](const ExerciseState &s) {
        return std::optional(rightLine(s, WorkLine::Statement));
    }) << false;
    QTest::newRow("right-relation") << Script([](const ExerciseState &s) {
        return std::optional(rightLine(s, WorkLine::Relation));
    }) << false;
    QTest::newRow("right-values") << Script([](const ExerciseState &s) {
        return std::optional(rightLine(s, WorkLine::Substitution));
    }) << false;
    QTest::newRow("right-operation") << Script([](const ExerciseState &s) {
        if (!s.LengthMode)
            return std::optional<std::pair<WorkLine, LineTexts>>();
        return std::optional(rightLine(s, WorkLine::Operation));
    }) << false;
    // Two faults at once: another vertex, and a letter that is none.
    QTest::newRow("statement-two-faults") << Script([](const ExerciseState &s) {
        auto line = rightLine(s, WorkLine::Statement);
        line.second[0] = u"Dans le triangle "_s + linefaults::strangeLetter(s, 0) +
                         s.TriangleName.mid(1) + u" rectangle en "_s +
                         linefaults::acuteVertices(s)[0];
        return std::optional(line);
    }) << true;
    // A vertex that is no letter of the triangle.
    QTest::newRow("statement-stranger-vertex") << Script([](const ExerciseState &s) {
        auto line = rightLine(s, WorkLine::Statement);
        line.second[0].chop(1);
        line.second[0] += linefaults::strangeLetter(s, 3);
        return std::optional(line);
    }) << true;
    QTest::newRow("no-function") << Script([](const ExerciseState &s) {
        auto line = rightLine(s, WorkLine::Relation);
        line.second[0].clear();
        return std::optional(line);
    }) << true;
    // Another function and other sides: which one is meant cannot be told.
    QTest::newRow("function-and-sides") << Script([](const ExerciseState &s) {
        auto line = rightLine(s, WorkLine::Relation);
        line.second[0] = line.second[0] == u"tan"_s ? u"cos"_s : u"tan"_s;
        line.second[2] = linefaults::thirdSide(s);
        return std::optional(line);
    }) << true;
    QTest::newRow("angle-with-a-stranger") << Script([](const ExerciseState &s) {
        auto line = rightLine(s, WorkLine::Relation);
        line.second[1][0] = linefaults::strangeLetter(s, 5);
        return std::optional(line);
    }) << true;
    QTest::newRow("no-numerator") << Script([](const ExerciseState &s) {
        auto line = rightLine(s, WorkLine::Substitution);
        line.second[2].clear();
        return std::optional(line);
    }) << true;
    // The denominator's value in both places.
    QTest::newRow("denominator-twice") << Script([](const ExerciseState &s) {
        auto line = rightLine(s, WorkLine::Substitution);
        line.second[2] = line.second[3];
        return std::optional(line);
    }) << true;
    QTest::newRow("no-angle") << Script([](const ExerciseState &s) {
        auto line = rightLine(s, WorkLine::Substitution);
        line.second[1].clear();
        return std::optional(line);
    }) << true;
    QTest::newRow("no-operation") << Script([](const ExerciseState &s) {
        if (!s.LengthMode)
            return std::optional<std::pair<WorkLine, LineTexts>>();
        auto line = rightLine(s, WorkLine::Operation);
        line.second[2].clear();
        return std::optional(line);
    }) << true;
    QTest::newRow("operand-missing") << Script([](const ExerciseState &s) {
        if (!s.LengthMode)
            return std::optional<std::pair<WorkLine, LineTexts>>();
        auto line = rightLine(s, WorkLine::Operation);
        line.second[1].clear();
        return std::optional(line);
    }) << true;
}

void TestLineHints::noHint()
{
    QFETCH(Script, script);
    QFETCH(bool, refused);

    int lines = 0;
    for (ExerciseState s : std::as_const(drawn)) {
        const auto line = script(s);
        if (!line)
            continue;
        ++lines;
        linefaults::reach(s, line->first);
        velorim::LineEntry entry;
        entry.button = *linefaults::buttonOf(s, line->first);
        entry.texts = line->second;
        const velorim::Verdict verdict = velorim::LineButtonOf(entry.button)->check(s, entry.texts);
        QCOMPARE(verdict.outcome() == velorim::Verdict::Outcome::Refused, refused);
        const std::optional<velorim::LineHint> hint = velorim::HintForLine(s, entry, verdict);
        QVERIFY2(!hint, qPrintable(QStringLiteral("type %1, %2: %3")
                                       .arg(s.ExerciseType)
                                       .arg(verdict.message(), hint ? hint->text : QString())));
    }
    QVERIFY(lines >= 3 * PerType);
}

void TestLineHints::wholeTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("hint");

    // Triangle KPG right-angled at P, the angle at K.
    QTest::newRow("statement-vertex")
        << 2 << "statement-vertex"
        << "Indice : l'angle droit est marqué sur la figure en P : le triangle est rectangle en P, "
           "pas en K.";
    QTest::newRow("statement-shape")
        << 2 << "statement-shape"
        << "Indice : la phrase s'écrit ainsi : «\u00A0Dans le triangle KPG rectangle en P\u00A0».";
    QTest::newRow("function-for-sides")
        << 2 << "function-for-sides"
        << "Indice : vous avez peut-être confondu les côtés : pour l'angle GKP, le côté adjacent "
           "est PK, le côté opposé est GP et l'hypoténuse est KG. PK sur KG, c'est le cosinus : "
           "choisissez cos.";
    QTest::newRow("sides-swapped-sine")
        << 5 << "sides-swapped"
        << "Indice : vous avez peut-être inversé le numérateur et le dénominateur : le sinus, "
           "c'est le côté opposé sur l'hypoténuse : GP sur KG.";
    QTest::newRow("quotient-for-product")
        << 2 << "quotient-for-product"
        << "Indice : vous avez peut-être divisé : ici la longueur cherchée, PK, est au "
           "numérateur, il faut donc multiplier.";
}

void TestLineHints::wholeTexts()
{
    QFETCH(int, type);
    QFETCH(QString, fault);
    QFETCH(QString, hint);

    ExerciseState s = kpg(type);
    const std::optional<LineTexts> texts = linefaults::wrongTexts(s, fault, 0);
    QVERIFY(texts);
    const velorim::LineFault &row =
        *std::find_if(velorim::LineFaults.begin(), velorim::LineFaults.end(),
                      [&](const velorim::LineFault &r) { return r.name == fault; });
    linefaults::reach(s, row.line);
    const velorim::Verdict verdict =
        velorim::LineButtonOf(*linefaults::buttonOf(s, row.line))->check(s, *texts);
    const std::optional<velorim::LineHint> found =
        velorim::HintForRefusal(s, row.line, *texts, verdict.message());
    QVERIFY(found);
    QCOMPARE(found->text, hint);
}

void TestLineHints::shownBesideTheFigure()
{
    // A refused line shows its message, then its hint beside the figure; the next click's
    // verdict takes the hint away, and so does a new exercise.
    ExerciseState state;
    velorim::FillButtonRows(state);
    FakeWindow window;
    velorim::SeededRandom random(Seed);
    velorim::PracticeSession session;
    session.newExercise(state, random, window, Now);
    const Control line1 = state.LengthMode ? Control::Button9 : Control::Button4;
    const Control field1 = state.LengthMode ? Control::Edit13 : Control::Edit1;
    const QString right = rightentries::entryOf(rightentries::entries(state), field1);
    QString wrong = right;
    wrong.chop(1);
    wrong += linefaults::acuteVertices(state)[0];
    window.put(field1, wrong);

    velorim::ClickShowing shown = session.click(state, velorim::ReadLine(window, line1), Now);
    QCOMPARE(shown.steps.message, velorim::messages::StatementRefused);
    QVERIFY2(shown.practice.hint.startsWith(
                 u"Indice : l'angle droit est marqué sur la figure en "_s + state.RightVertex),
             qPrintable(shown.practice.hint));
    QCOMPARE(session.view().hint, shown.practice.hint);

    window.put(field1, right);
    shown = session.click(state, velorim::ReadLine(window, line1), Now);
    QVERIFY(shown.steps.message != velorim::messages::StatementRefused);
    QCOMPARE(shown.practice.hint, QString());

    // The accepted click was not shown: line 1 is still pending.
    window.put(field1, wrong);
    shown = session.click(state, velorim::ReadLine(window, line1), Now);
    QVERIFY(!shown.practice.hint.isEmpty());
    session.newExercise(state, random, window, Now);
    QCOMPARE(session.view().hint, QString());
}

QTEST_GUILESS_MAIN(TestLineHints)
#include "tst_linehints.moc"
