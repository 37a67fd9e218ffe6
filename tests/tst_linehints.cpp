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

// The seed is fixed, and initTestCase logs it, so a failing exercise can be drawn again. Another
// seed gives other exercises, and the counts of types that faultNamed asks for must hold for those
// too.
constexpr quint32 Seed = 20261218;
// Exercises drawn of each type, for each fault.
constexpr int PerType = 12;

// A fixed moment in UTC, handed to the practice session in place of the clock, so that a run does
// not depend on the day or the time zone.
const QDateTime Now(QDate(2026, 12, 18), QTime(9, 0), Qt::UTC);

// \return \a pattern with the exercise's own names put in: %T the triangle, %R the right angle's
// vertex, %A the angle, %N and %D the sides over and under the bar, %M the angle's measure.
QString filled(QString pattern, const ExerciseState &s)
{
    // pattern is passed by value, so the caller's text stays as it was. Each replace() works on
    // the result of the one before and changes all the places where its marker stands. With
    // kpg(2), "%N sur %D." becomes "PK sur KG.".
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
    // The three letters go in places 1 to 3 of Letters. The numbers agree with each other once
    // rounded to a tenth: 12,5 × cos 35° is about 10,24, hence 10,2, and 12,5 × sin 35° is about
    // 7,17, hence 7,2.
    ExerciseState s;
    s.Letters[1] = u'K';
    s.Letters[2] = u'P';
    s.Letters[3] = u'G';
    s.TriangleName = u"KPG"_s;
    // The 2 is the place of P in Letters, which puts the right angle at P.
    velorim::NameSidesAt(s, 2);
    s.ExerciseType = static_cast<quint8>(type);
    // Lengths are whole tenths of a centimetre, 125 for 12,5 cm, while the angle is in whole
    // degrees.
    s.Hyp = 125;
    s.Adj = 102;
    s.Opp = 72;
    s.AngleDeg = 35;
    // Called last, once the type and the names of the sides are set, because the sides over and
    // under the bar follow from them: type 2 gives PK over KG, type 5 gives GP over KG.
    velorim::NameRatioSides(s);
    return s;
}

// A line written by hand: \return the line and its texts, or nothing where the exercise has no
// such line.
using Script = std::optional<std::pair<WorkLine, LineTexts>> (*)(const ExerciseState &s);

// Pairs a line with the texts that answer it rightly. The exercise must have that line, since what
// buttonOf returns is dereferenced unchecked; this is why the scripts for the Operation line look
// at LengthMode before they call it.
std::pair<WorkLine, LineTexts> rightLine(const ExerciseState &s, WorkLine line)
{
    return {line, linefaults::rightTexts(s, *linefaults::buttonOf(s, line))};
}

} // namespace

// Lets a Script be a column of test data, stored by addColumn and read back by QFETCH. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace
// above.
Q_DECLARE_METATYPE(Script)

class TestLineHints : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the tests, so drawn is full when they start. A slot
    // ending in _data fills the table of the test with the same name, which then runs once for
    // each row.
    void initTestCase();
    void faultNamed_data();
    void faultNamed();
    void noHint_data();
    void noHint();
    void wholeTexts_data();
    void wholeTexts();
    void typingSlips_data();
    void typingSlips();
    void shownBesideTheFigure();
    void earlierSpellings();

private:
    // The exercises of every type, drawn as "Nouvelle consigne" draws them.
    QList<ExerciseState> drawn;
};

// Draws 9 × 12 = 108 exercises into drawn. One random source and one state serve for all the
// draws, so an exercise depends on those drawn before it: changing PerType or the order of the
// loops changes the exercises that follow.
void TestLineHints::initTestCase()
{
    qInfo("seed %u, %d exercises of each type", Seed, PerType);
    velorim::SeededRandom random(Seed);
    FakeWindow window;
    ExerciseState state;
    // The rows of buttons are filled once, before the first draw, and the same state is then drawn
    // over again and again.
    velorim::FillButtonRows(state);
    for (int type = 1; type <= 9; ++type) {
        for (int i = 0; i < PerType; ++i) {
            velorim::Button1Click(state, random, window, static_cast<quint8>(type));
            // The list takes a copy, so the next draw into state leaves the exercises already kept
            // as they are.
            drawn << state;
        }
    }
}

// One row for each fault, with the fault's name as the row's name. The says column is a pattern
// for filled(), and only has to be found somewhere in the hint; the exact wording is compared in
// wholeTexts and typingSlips.
void TestLineHints::faultNamed_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("says");    // what the hint must say, with the exercise's names
    QTest::addColumn<int>("fewestTypes"); // of the nine types, where the fault can be made
    QTest::addColumn<bool>("sideWords");  // the figure names the sides while the hint shows

    // The slips of typing: each text is in typingSlips; here, the row that names them.
    const QStringList slips = {
        "statement-typing",         "function-typing",          "angle-typing",
        "angle-by-vertex",          "numerator-typing",         "denominator-typing",
        "values-function-typing",   "angle-entry-typing",       "numerator-entry-typing",
        "denominator-entry-typing", "answer-unit",              "answer-number",
        "operation-function-typing", "operation-angle-typing",  "operand-typing",
        "operation-sign",           "answer-length-name-typing", "answer-angle-name-typing"};
    // These rows ask for no more than a full stop in the hint, as the wording depends on the slip
    // made.
    for (const QString &slip : slips) {
        // The order of the list matters: the twelve names at 0 to 11, up to answer-number, must be
        // possible in all nine types. Those after it need six types, or three for the name of a
        // sought angle. A new slip has to go on the right side of that limit.
        const int fewest = slips.indexOf(slip) < 12 ? 9 : slip.contains(u"angle-name") ? 3 : 6;
        QTest::newRow(qPrintable(slip)) << slip << "." << fewest << false;
    }
    // The spaces inside the quotation marks are no-break spaces, U+00A0. The search compares
    // characters exactly, so an ordinary space here would not match.
    QTest::newRow("statement-shape")
        << "statement-shape"
        << "«\u00A0Dans le triangle %T rectangle en %R\u00A0»" << 9 << false;
    QTest::newRow("statement-vertex")
        << "statement-vertex"
        << "l'angle droit est marqué sur la figure en %R" << 9 << false;
    // The pattern stops just before the letters of the triangle, which change from one exercise to
    // the next. The rows on a length badly copied stop before its value for the same reason.
    QTest::newRow("statement-name")
        << "statement-name"
        << "n'est pas un sommet du triangle : son nom s'écrit avec les lettres " << 9 << false;
    // The sides are named on the figure for four faults, this one, sides-swapped, other-sides and
    // other-denominator, where the pupil has mixed up the sides of the ratio. All the other rows
    // expect false.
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
    // The marker %M stands twice and both are filled in, so a measure written 35 gives "35 ou
    // 35°".
    QTest::newRow("operation-degree-sign") << "operation-degree-sign"
                                           << "signe ° collé : %M ou %M°." << 6 << false;
    QTest::newRow("operands-swapped") << "operands-swapped"
                                      << "d'abord la longueur cherchée" << 6 << false;
    // This fault and the next share out the types that seek a length, three each: with the length
    // under the bar the pupil must divide, with the length over it he must multiply.
    QTest::newRow("product-for-quotient") << "product-for-quotient"
                                          << "il faut donc diviser" << 3 << false;
    QTest::newRow("quotient-for-product") << "quotient-for-product"
                                          << "il faut donc multiplier" << 3 << false;
}

// Makes the row's fault in each drawn exercise that allows it, has the line checked by its button,
// then passes the entry and the verdict to HintForLine. The hint must carry the name of the very
// fault that was made, not just any hint that fits the message.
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
    // Counts all the exercises, even those passed over below, so that wrongTexts gets a different
    // number for each one.
    int variant = 0;
    // s is a copy, so whatever reach does to it leaves drawn untouched for the rows and tests that
    // follow. std::as_const keeps the loop from detaching the list.
    for (ExerciseState s : std::as_const(drawn)) {
        ++variant;
        const std::optional<LineTexts> texts = linefaults::wrongTexts(s, fault, variant);
        // The fault cannot be made in this exercise, for instance one of the Operation line where
        // an angle is sought. The count of types at the end keeps a row from passing by skipping
        // everything.
        if (!texts)
            continue;
        // The result of find_if is dereferenced without a look at end(): the count above has
        // already ended the test unless exactly one row has this name.
        const velorim::LineFault &row =
            *std::find_if(velorim::LineFaults.begin(), velorim::LineFaults.end(),
                          [&](const velorim::LineFault &r) { return r.name == fault; });
        // The exercise is brought to the line of the fault before that line's button is looked up
        // and its check is run.
        linefaults::reach(s, row.line);
        velorim::LineEntry entry;
        entry.button = *linefaults::buttonOf(s, row.line);
        entry.texts = *texts;
        const velorim::Verdict verdict = velorim::LineButtonOf(entry.button)->check(s, entry.texts);
        const QString where = QStringLiteral("type %1, %2: %3")
                                  .arg(s.ExerciseType)
                                  .arg(s.TriangleName)
                                  .arg(QStringList(texts->begin(), texts->end()).join(u" | "_s));
        // The refusal and its message are checked before the hint, so a failure tells whether the
        // line was judged otherwise than expected or the hint alone is wrong.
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
    // Counts distinct types, not exercises: twelve draws of type 2 add only one. A fault that
    // wrongTexts could never make would leave the set empty and fail here.
    QVERIFY2(types.size() >= fewestTypes, qPrintable(QString::number(types.size())));
}

// Two kinds of row: right lines, which are not refused and so call for no hint, and refused lines
// whose fault is missing, doubled or unclear, where a hint would be a guess. Each script is a
// lambda without captures, turned into the plain function pointer that the column holds.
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
    QTest::newRow("right-answer") << Script([](const ExerciseState &s) {
        return std::optional(rightLine(s, WorkLine::Answer));
    }) << false;
    QTest::newRow("right-operation") << Script([](const ExerciseState &s) {
        // Without a length to find there is no Operation line, and the script returns an empty
        // optional. Its type is written in full because both returns of the lambda must have the
        // same type; std::nullopt would not compile.
        if (!s.LengthMode)
            return std::optional<std::pair<WorkLine, LineTexts>>();
        return std::optional(rightLine(s, WorkLine::Operation));
    }) << false;
    // Two faults at once: another vertex, and a letter that is none.
    QTest::newRow("statement-two-faults") << Script([](const ExerciseState &s) {
        // For KPG this gives a strange letter followed by PG, with the right angle put at an acute
        // vertex, K or G. Each fault alone has its own hint, statement-name or statement-vertex;
        // together they must give none.
        auto line = rightLine(s, WorkLine::Statement);
        line.second[0] = u"Dans le triangle "_s + linefaults::strangeLetter(s, 0) +
                         s.TriangleName.mid(1) + u" rectangle en "_s +
                         linefaults::acuteVertices(s)[0];
        return std::optional(line);
    }) << true;
    // A vertex that is no letter of the triangle.
    QTest::newRow("statement-stranger-vertex") << Script([](const ExerciseState &s) {
        auto line = rightLine(s, WorkLine::Statement);
        // Relies on the right sentence ending with the letter of the right angle: chop(1) takes
        // off the P of "rectangle en P", and the strange letter takes its place.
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
        // The result always differs from the right function: tan becomes cos, while cos and sin
        // become tan. The next line puts the side left out of the ratio over the bar, so with
        // kpg(2) cos, PK over KG turns into tan, GP over KG.
        line.second[0] = line.second[0] == u"tan"_s ? u"cos"_s : u"tan"_s;
        line.second[2] = linefaults::thirdSide(s);
        return std::optional(line);
    }) << true;
    QTest::newRow("angle-with-a-stranger") << Script([](const ExerciseState &s) {
        auto line = rightLine(s, WorkLine::Relation);
        // Only the first letter changes, so GKP keeps its vertex K in the middle. The name is
        // still wrong, but it is neither another angle of the triangle nor a slip of typing.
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
        // Fields 2 and 3 hold what stands over and under the bar. Copying one onto the other is
        // not the swap that values-swapped names, as the numerator's value has gone.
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
        // On the Operation line, field 2 is the sign, between the operands in fields 0 and 1; the
        // function and the angle follow in 3 and 4.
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

// Takes the same path as faultNamed, but the line comes from the row's script and HintForLine must
// return nothing. It is called for accepted lines too, so it has to look at the verdict and not
// only at the texts.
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
        // Only refused or not refused is compared, so a right line may have any other outcome.
        QCOMPARE(verdict.outcome() == velorim::Verdict::Outcome::Refused, refused);
        const std::optional<velorim::LineHint> hint = velorim::HintForLine(s, entry, verdict);
        // The message and the hint go into one call of arg(), which puts both in at once; a
        // percent sign in the first cannot then be taken for the place of the second.
        QVERIFY2(!hint, qPrintable(QStringLiteral("type %1, %2: %3")
                                       .arg(s.ExerciseType)
                                       .arg(verdict.message(), hint ? hint->text : QString())));
    }
    // At least 36 lines, three types' worth, must have been tried. The operation rows pass over
    // the exercises that seek an angle, and a script that returned nothing each time would
    // otherwise pass.
    QVERIFY(lines >= 3 * PerType);
}

// Compares hints to the letter, where faultNamed looks for a fragment. The exercise is the fixed
// one of kpg(), so the names and the sides in the expected texts can be written out.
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
    // The row's name says which ratio is meant, since the fault's name alone does not: type 5 uses
    // the sine of GKP, GP over KG, where the rows of type 2 use the cosine.
    QTest::newRow("sides-swapped-sine")
        << 5 << "sides-swapped"
        << "Indice : vous avez peut-être inversé le numérateur et le dénominateur : le sinus, "
           "c'est le côté opposé sur l'hypoténuse : GP sur KG.";
    // In type 2, PK = KG × cos 35°, so the right operation is a product and the text made wrong is
    // the division.
    QTest::newRow("quotient-for-product")
        << 2 << "quotient-for-product"
        << "Indice : vous avez peut-être divisé : ici la longueur cherchée, PK, est au "
           "numérateur, il faut donc multiplier.";
}

// Calls HintForRefusal directly with the line, its texts and the message, whereas the other tests
// go through HintForLine with an entry and a verdict.
void TestLineHints::wholeTexts()
{
    QFETCH(int, type);
    QFETCH(QString, fault);
    QFETCH(QString, hint);

    ExerciseState s = kpg(type);
    // The variant is always 0, and the expected texts depend on it: it is what makes the wrong
    // vertex K in "pas en K".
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

// Each row puts one text in one field of a line that is otherwise right. The hint column leaves
// out the opening "Indice : ", which typingSlips adds before it compares.
void TestLineHints::typingSlips_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("line"); // 1 to 5
    QTest::addColumn<int>("field"); // the field of the line's "Valider" button, from 0
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("hint");

    namespace m = velorim::messages;
    // Puts a text between French quotation marks with no-break spaces inside, as the hints write
    // them.
    const auto q = [](const QString &text) { return u"«\u00A0"_s + text + u"\u00A0»"_s; };
    // Triangle KPG right-angled at P, the angle GKP of 35 degrees; type 1 seeks the angle, type 2
    // the side PK over the bar (a product), type 3 the side KG under it (a quotient), all with
    // the cosine.
    QTest::newRow("statement-space-at-the-end")
        << 2 << 1 << 0 << "Dans le triangle KPG rectangle en P " << m::StatementRefused
        << "une espace en trop à la fin de la phrase.";
    QTest::newRow("statement-space-at-the-start")
        << 2 << 1 << 0 << " Dans le triangle KPG rectangle en P" << m::StatementRefused
        << "une espace en trop au début de la phrase.";
    QTest::newRow("statement-double-space")
        << 2 << 1 << 0 << "Dans le  triangle KPG rectangle en P" << m::StatementRefused
        << "deux espaces de suite après " + q("le") + ".";
    // The character after "triangle" is a no-break space, which looks like an ordinary one on the
    // screen; the hint has to say where it is.
    QTest::newRow("statement-fixed-space")
        << 2 << 1 << 0 << "Dans le triangle\u00A0KPG rectangle en P" << m::StatementRefused
        << "une espace d'un autre genre après " + q("triangle") + ".";
    QTest::newRow("statement-small-d")
        << 2 << 1 << 0 << "dans le triangle KPG rectangle en P" << m::StatementRefused
        << q("Dans") + " prend une majuscule.";
    // Two slips, joined by " ; ". The missing "le triangle" and the letters in the order G, K, P
    // draw no remark: the hint speaks only of the capitals.
    QTest::newRow("statement-small-letters")
        << 2 << 1 << 0 << "Dans GKp rectangle en p" << m::StatementRefused
        << q("GKP") + " s'écrit en majuscules ; " + q("P") + " s'écrit en majuscules.";
    QTest::newRow("statement-capital-word")
        << 2 << 1 << 0 << "Dans le Triangle KPG rectangle en P" << m::StatementRefused
        << q("triangle") + " s'écrit sans majuscule.";
    QTest::newRow("statement-comma")
        << 2 << 1 << 0 << "Dans le triangle KPG, rectangle en P" << m::StatementRefused
        << "pas de virgule dans cette phrase.";
    QTest::newRow("statement-final-point")
        << 2 << 1 << 0 << "Dans le triangle KPG rectangle en P." << m::StatementRefused
        << "sans le point final.";
    // The corrected sentence keeps the pupil's own order, GPK, and does not go back to KPG.
    QTest::newRow("statement-own-sentence")
        << 2 << 1 << 0 << "Le triangle GPK est rectangle en P" << m::StatementRefused
        << "ici, la phrase commence par " + q("Dans") + " et n'a pas de verbe : " +
               q("Dans le triangle GPK rectangle en P") + ".";
    QTest::newRow("statement-two-slips")
        << 2 << 1 << 0 << "dans le triangle KPG rectangle en P " << m::StatementRefused
        << "une espace en trop à la fin de la phrase ; " + q("Dans") + " prend une majuscule.";
    QTest::newRow("function-capital")
        << 2 << 2 << 0 << "Cos" << m::WrongRelation << q("cos") + " s'écrit en minuscules.";
    QTest::newRow("angle-space-at-the-end")
        << 2 << 2 << 1 << "GKP " << m::WrongAngleName
        << "une espace en trop à la fin du nom de l'angle.";
    QTest::newRow("angle-by-its-vertex")
        << 2 << 2 << 1 << "K" << m::WrongAngleName
        << "le sommet de l'angle s'écrit avec trois lettres : GKP, le sommet K au milieu.";
    // The hint keeps the order typed: PKG names the same angle as GKP, so only the small letters
    // are at fault. The rows with "kp" and "gk" do likewise for sides.
    QTest::newRow("angle-small-letters")
        << 2 << 2 << 1 << "pkg" << m::WrongAngleName
        << "les noms de points s'écrivent en majuscules : PKG.";
    QTest::newRow("numerator-small-letters")
        << 2 << 2 << 2 << "kp" << m::WrongNumeratorName
        << "les noms de points s'écrivent en majuscules : KP.";
    QTest::newRow("denominator-space-inside")
        << 2 << 2 << 3 << "K G" << m::WrongDenominatorName << "une espace en trop après " + q("K") + ".";
    QTest::newRow("values-point")
        << 2 << 3 << 3 << "12.5" << m::WrongDenominatorEntry
        << "écrivez une virgule, pas un point.";
    QTest::newRow("values-unit")
        << 2 << 3 << 3 << "12,5 cm" << m::WrongDenominatorEntry << "la mesure seule, sans unité.";
    // 10,20 equals 10,2, but the entry must be written as the statement gives it. So the hint
    // speaks of the writing and not of a wrong length.
    QTest::newRow("values-other-writing")
        << 3 << 3 << 2 << "10,20" << m::WrongNumeratorEntry
        << "écrivez la mesure comme dans l'énoncé : 10,2.";
    QTest::newRow("values-angle-other-writing")
        << 2 << 3 << 1 << "35,0°" << m::WrongAngleEntry
        << "écrivez la mesure comme dans l'énoncé : 35.";
    QTest::newRow("values-angle-space-at-the-start")
        << 2 << 3 << 1 << " 35°" << m::WrongAngleEntry
        << "une espace en trop au début de la mesure.";
    // In type 2 PK is the length sought, so its field on the values line holds a name and not a
    // measure. In type 1, below, the same goes for the angle's field.
    QTest::newRow("values-sought-small-letters")
        << 2 << 3 << 2 << "pk" << m::WrongNumeratorEntry
        << "les noms de points s'écrivent en majuscules : PK.";
    QTest::newRow("values-angle-name-by-vertex")
        << 1 << 3 << 1 << "K" << m::WrongAngleEntry
        << "le sommet de l'angle s'écrit avec trois lettres : GKP, le sommet K au milieu.";
    // Type 3 does call for a division, so "/" and "÷" mean the right operation in a sign the list
    // does not use. The rows with "*" and "×" do the same for the product of type 2.
    QTest::newRow("operation-slash")
        << 3 << 4 << 2 << "/" << m::WrongOperation
        << "choisissez " + q(":") + " dans la liste pour diviser.";
    QTest::newRow("operation-division-sign")
        << 3 << 4 << 2 << "÷" << m::WrongOperation
        << "choisissez " + q(":") + " dans la liste pour diviser.";
    QTest::newRow("operation-star")
        << 2 << 4 << 2 << "*" << m::WrongOperation
        << "choisissez " + q("x") + " dans la liste pour multiplier.";
    QTest::newRow("operation-times-sign")
        << 2 << 4 << 2 << "×" << m::WrongOperation
        << "choisissez " + q("x") + " dans la liste pour multiplier.";
    // The same "×" under type 3 is no slip of typing: the pupil has multiplied where KG = PK : cos
    // 35°. The hint must be the one about the operation, not the one about the sign.
    QTest::newRow("operation-times-for-a-quotient")
        << 3 << 4 << 2 << "×" << m::WrongOperation
        << "vous avez peut-être multiplié : ici la longueur cherchée, KG, est au dénominateur, il "
           "faut donc diviser.";
    QTest::newRow("operation-measure-point")
        << 3 << 4 << 1 << "10.2" << m::WrongOperand << "écrivez une virgule, pas un point.";
    QTest::newRow("operation-name-small-letters")
        << 3 << 4 << 0 << "gk" << m::WrongOperand
        << "les noms de points s'écrivent en majuscules : GK.";
    QTest::newRow("operation-function-capital")
        << 3 << 4 << 3 << "COS" << m::WrongRelation << q("cos") + " s'écrit en minuscules.";
    // One text with two slips, the point and the needless decimal; both are told, in this order.
    QTest::newRow("operation-angle-unit")
        << 3 << 4 << 4 << "35.0" << m::WrongAngleEntry
        << "écrivez une virgule, pas un point ; écrivez la mesure comme dans l'énoncé : 35.";
    QTest::newRow("answer-other-unit")
        << 3 << 5 << 2 << "12,5 m" << m::MissingUnit << "l'unité est le centimètre : cm.";
    QTest::newRow("answer-final-point")
        << 3 << 5 << 2 << "12,5 cm." << m::MissingUnit << "sans le point final.";
    QTest::newRow("answer-space-at-the-end")
        << 3 << 5 << 2 << "12,5 cm " << m::MissingUnit
        << "une espace en trop à la fin de la réponse.";
    // A text that does not begin with the number is refused as no decimal, while a number followed
    // by a wrong unit, as in the rows above, is refused for its unit.
    QTest::newRow("answer-almost-equal")
        << 3 << 5 << 2 << "≈ 12,5 cm" << m::NotADecimal
        << "sans " + q("≈") + " : écrivez le nombre arrondi.";
    QTest::newRow("answer-name-and-equal")
        << 3 << 5 << 2 << "KG = 12,5 cm" << m::NotADecimal
        << "sans " + q("=") + " : écrivez le nombre seul.";
    // Where an angle is sought the answer goes in field 1; where a length is sought it goes in
    // field 2, and field 1 takes the length's name.
    QTest::newRow("answer-degrees-in-words")
        << 1 << 5 << 1 << "35,6 degrés" << m::MissingUnit << "l'unité s'écrit avec le signe °.";
    QTest::newRow("answer-angle-by-vertex")
        << 1 << 5 << 0 << "K" << m::WrongSoughtAngleName
        << "le sommet de l'angle s'écrit avec trois lettres : GKP, le sommet K au milieu.";
    QTest::newRow("answer-length-small-letters")
        << 2 << 5 << 1 << "pk" << m::WrongSoughtLengthName
        << "les noms de points s'écrivent en majuscules : PK.";
}

// Starts from the right texts of the line, spoils a single field, and checks the message of the
// refusal as well as the whole hint, so a change in what the check reports first shows up here
// too.
void TestLineHints::typingSlips()
{
    QFETCH(int, type);
    QFETCH(int, line);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, hint);

    ExerciseState s = kpg(type);
    // The table numbers the lines from 1 and the array from 0, so line must stay between 1 and 5.
    const WorkLine work = std::array{WorkLine::Statement, WorkLine::Relation,
                                     WorkLine::Substitution, WorkLine::Operation,
                                     WorkLine::Answer}[std::size_t(line - 1)];
    linefaults::reach(s, work);
    velorim::LineEntry entry;
    entry.button = *linefaults::buttonOf(s, work);
    entry.texts = linefaults::rightTexts(s, entry.button);
    QVERIFY(velorim::LineButtonOf(entry.button)->check(s, entry.texts).isAccepted() ||
            line == 5);
    entry.texts[std::size_t(field)] = text;
    const velorim::Verdict verdict = velorim::LineButtonOf(entry.button)->check(s, entry.texts);
    QCOMPARE(verdict.outcome(), velorim::Verdict::Outcome::Refused);
    QCOMPARE(verdict.message(), message);
    const std::optional<velorim::LineHint> found = velorim::HintForLine(s, entry, verdict);
    QVERIFY2(found, qPrintable(message));
    QCOMPARE(found->text, u"Indice : "_s + hint);
}

// Follows a hint through a whole session: the text goes into the window, ReadLine reads it from
// there, and click returns what to show.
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
    // The first line has its own button and field in each mode, so the pair must be chosen
    // together, after newExercise has drawn the exercise and set LengthMode.
    const Control line1 = state.LengthMode ? Control::Button9 : Control::Button4;
    const Control field1 = state.LengthMode ? Control::Edit13 : Control::Edit1;
    const QString right = rightentries::entryOf(rightentries::entries(state), field1);
    QString wrong = right;
    // The right sentence ends with the right angle's letter; putting an acute vertex there makes
    // the fault statement-vertex, whose hint is expected below.
    wrong.chop(1);
    wrong += linefaults::acuteVertices(state)[0];
    window.put(field1, wrong);

    velorim::ClickShowing shown = session.click(state, velorim::ReadLine(window, line1), Now);
    QCOMPARE(shown.steps.message, velorim::messages::StatementRefused);
    QVERIFY2(shown.practice.hint.startsWith(
                 u"Indice : l'angle droit est marqué sur la figure en "_s + state.RightVertex),
             qPrintable(shown.practice.hint));
    // The session keeps the hint as well as returning it, so view() gives the same text until
    // another click or exercise takes it away.
    QCOMPARE(session.view().hint, shown.practice.hint);

    window.put(field1, right);
    shown = session.click(state, velorim::ReadLine(window, line1), Now);
    // Only the absence of the refusal is checked, as the message that follows an accepted line is
    // not the matter here.
    QVERIFY(shown.steps.message != velorim::messages::StatementRefused);
    QCOMPARE(shown.practice.hint, QString());

    // The accepted click was not shown: line 1 is still pending.
    window.put(field1, wrong);
    shown = session.click(state, velorim::ReadLine(window, line1), Now);
    QVERIFY(!shown.practice.hint.isEmpty());
    // No click comes between the refusal and the new exercise, so the empty hint below can only be
    // the work of newExercise.
    session.newExercise(state, random, window, Now);
    QCOMPARE(session.view().hint, QString());
}

void TestLineHints::earlierSpellings()
{
    // A record written before the messages were respelt reads them as they are spelt now.
    for (const auto &[earlier, now] : velorim::messages::EarlierSpellings) {
        // Three rules for each pair of the table: its two spellings differ, the earlier one gives
        // the present one, and the present one gives itself. The last keeps a message from
        // changing again when it is converted twice.
        QVERIFY(earlier != now);
        QCOMPARE(velorim::messages::AsSpeltNow(earlier), now);
        QCOMPARE(velorim::messages::AsSpeltNow(now), now);
    }
    // A message that needs no respelling comes back unchanged, not empty.
    QCOMPARE(velorim::messages::AsSpeltNow(u"Opération mal choisie"_s), u"Opération mal choisie"_s);
}

// Gives a main() with a QCoreApplication and no GUI, enough here because FakeWindow takes the
// place of a real window. The .moc file is included after it because the class with Q_OBJECT is
// declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLineHints)
#include "tst_linehints.moc"
