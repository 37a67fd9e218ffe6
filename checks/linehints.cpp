#include "linehints.h"

#include "decimaltext.h"
#include "figure.h"
#include "kinds.h"
#include "messages.h"
#include "naming.h"
#include "relation.h"
#include "substitution.h"

#include <QRegularExpression>

namespace velorim {

namespace {

constexpr QChar DegreeSign = QChar(0x00B0);
// The hint's opening, before the sentence of the fault.
const QString HintStart = QStringLiteral("Indice : ");

// \return \a text between French quotation marks, with their fixed spaces.
QString quoted(const QString &text)
{
    return QStringLiteral("«\u00A0") + text + QStringLiteral("\u00A0»");
}

// Line 1.

// A statement of the accepted shape: the triangle's name and the right angle's vertex as
// written, whatever their letters.
struct StatementParts
{
    QString triangle;
    QChar vertex;
};

// \return the parts of \a text when it has the shape of the statement (with or without
// "le triangle", three capital letters, one capital letter), or nothing.
std::optional<StatementParts> readStatement(QStringView text)
{
    static const QRegularExpression shape(
        QStringLiteral("^Dans (?:le triangle )?([A-Z]{3}) rectangle en ([A-Z])$"));
    const QRegularExpressionMatch match = shape.match(text.toString());
    if (!match.hasMatch())
        return std::nullopt;
    return StatementParts{match.captured(1), match.captured(2).front()};
}

// \return whether \a letter is a vertex of the triangle.
bool isVertex(const ExerciseState &state, QChar letter)
{
    return state.TriangleName.contains(letter);
}

// \return whether \a name holds the triangle's three vertices, each once.
bool isTriangleName(const ExerciseState &state, QStringView name)
{
    return name.size() == 3 && isVertex(state, name[0]) && isVertex(state, name[1]) &&
           isVertex(state, name[2]) && name[0] != name[1] && name[0] != name[2] &&
           name[1] != name[2];
}

// \return \a items listed the French way: "K", "K et P", "K, P et G".
QString listed(const QStringList &items)
{
    if (items.size() < 2)
        return items.join(QString());
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" et ") +
           items.last();
}

// \return the triangle's vertices, listed.
QString vertices(const ExerciseState &state)
{
    QStringList letters;
    for (const QChar letter : state.TriangleName)
        letters << QString(letter);
    return listed(letters);
}

QString statementShape(const ExerciseState &state, const LineTexts &texts)
{
    if (readStatement(texts[0]))
        return {};
    return QStringLiteral("la phrase s'écrit ainsi : ") +
           quoted(QStringLiteral("Dans le triangle ") + state.TriangleName +
                  QStringLiteral(" rectangle en ") + state.RightVertex) +
           u'.';
}

QString statementVertex(const ExerciseState &state, const LineTexts &texts)
{
    const std::optional<StatementParts> parts = readStatement(texts[0]);
    if (!parts || !isTriangleName(state, parts->triangle) || parts->vertex == state.RightVertex ||
        !isVertex(state, parts->vertex))
        return {};
    return QStringLiteral("l'angle droit est marqué sur la figure en %1 : le triangle est "
                          "rectangle en %1, pas en %2.")
        .arg(state.RightVertex, parts->vertex);
}

QString statementName(const ExerciseState &state, const LineTexts &texts)
{
    const std::optional<StatementParts> parts = readStatement(texts[0]);
    if (!parts || parts->vertex != state.RightVertex)
        return {};
    QStringList strangers;
    for (const QChar letter : parts->triangle) {
        if (!isVertex(state, letter) && !strangers.contains(QString(letter)))
            strangers << QString(letter);
    }
    if (strangers.isEmpty())
        return {};
    const QString which = strangers.size() == 1
                              ? QStringLiteral("%1 n'est pas un sommet du triangle")
                              : QStringLiteral("%1 ne sont pas des sommets du triangle");
    return which.arg(listed(strangers)) +
           QStringLiteral(" : son nom s'écrit avec les lettres %1.").arg(vertices(state));
}

// Line 2.

// \return the full name of \a ratio, with its article: "le cosinus".
QString ratioWords(Ratio ratio)
{
    switch (ratio) {
    case Ratio::Cos:
        return QStringLiteral("le cosinus");
    case Ratio::Sin:
        return QStringLiteral("le sinus");
    case Ratio::Tan:
        break;
    }
    return QStringLiteral("la tangente");
}

// \return the role of side \a q for the exercise's angle: "le côté adjacent".
QString sideWords(Quantity q)
{
    // In the words the figure writes beside the sides.
    switch (q) {
    case Quantity::Adj:
        return QStringLiteral("le ") + QString::fromUtf16(AdjacentWord);
    case Quantity::Opp:
        return QStringLiteral("le ") + QString::fromUtf16(OppositeWord);
    case Quantity::Hyp:
    case Quantity::Angle:
        break;
    }
    return QStringLiteral("l'") + QString::fromUtf16(HypotenuseWord);
}

// \return the sentence that names the three sides for the exercise's angle.
QString sidesSentence(const ExerciseState &state)
{
    return QStringLiteral("pour l'angle %1, %2 est %3, %4 est %5 et %6 est %7.")
        .arg(state.AngleName, sideWords(Quantity::Adj), state.AdjName, sideWords(Quantity::Opp),
             state.OppName, sideWords(Quantity::Hyp), state.HypName);
}

// \return the sentence that says what the exercise's ratio is: "le cosinus, c'est le côté
// adjacent sur l'hypoténuse : PK sur PG."
QString ratioSentence(const ExerciseState &state)
{
    const ExerciseKind &kind = KindOf(state);
    return QStringLiteral("%1, c'est %2 sur %3 : %4 sur %5.")
        .arg(ratioWords(kind.ratio), sideWords(kind.numerator), sideWords(kind.denominator),
             state.NumeratorName, state.DenominatorName);
}

// \return the side of the triangle named \a text, its letters in either order, or nothing.
std::optional<Quantity> sideNamed(const ExerciseState &state, QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (const Quantity q : {Quantity::Hyp, Quantity::Adj, Quantity::Opp}) {
        if (IsNameOrSwapped(text, NameOf(state, q)))
            return q;
    }
    return std::nullopt;
}

QString functionForSides(const ExerciseState &state, const LineTexts &texts)
{
    if (texts[0].isEmpty() || !IsAngleName(state, texts[1]) || !IsNumeratorName(state, texts[2]) ||
        !IsDenominatorName(state, texts[3]))
        return {};
    const ExerciseKind &kind = KindOf(state);
    return QStringLiteral("vous avez peut-être confondu les côtés : ") + sidesSentence(state) +
           QStringLiteral(" %1 sur %2, c'est %3 : choisissez %4.")
               .arg(state.NumeratorName, state.DenominatorName, ratioWords(kind.ratio),
                    RatioName(kind.ratio).toString());
}

QString sidesSwapped(const ExerciseState &state, const LineTexts &texts)
{
    if (!IsDenominatorName(state, texts[2]) || !IsNumeratorName(state, texts[3]))
        return {};
    return QStringLiteral("vous avez peut-être inversé le numérateur et le dénominateur : ") +
           ratioSentence(state);
}

QString otherSides(const ExerciseState &state, const LineTexts &texts)
{
    const std::optional<Quantity> over = sideNamed(state, texts[2]);
    const std::optional<Quantity> under = sideNamed(state, texts[3]);
    if (!over || !under || *over == *under)
        return {};
    // Both sides right, or exchanged, are other rows.
    if (IsDenominatorName(state, texts[2]) && IsNumeratorName(state, texts[3]))
        return {};
    QString ratio = ratioSentence(state);
    ratio[0] = ratio[0].toUpper();
    return QStringLiteral("vous avez peut-être confondu les côtés : ") + sidesSentence(state) +
           u' ' + ratio;
}

QString angleVertex(const ExerciseState &state, const LineTexts &texts)
{
    const QString &angle = texts[1];
    const QChar vertex = state.AngleName[1];
    if (!isTriangleName(state, angle) || angle[1] == vertex)
        return {};
    return QStringLiteral("l'angle est marqué en %1 sur la figure : la lettre du milieu est son "
                          "sommet, écrivez %2.")
        .arg(vertex)
        .arg(state.AngleName);
}

// Line 3.

// \return what line 3 must hold over the bar (\a over) or under it: the sought side's name,
// or the given length's text.
QString entryText(const ExerciseState &state, bool over)
{
    const ExerciseKind &kind = KindOf(state);
    const Quantity q = over ? kind.numerator : kind.denominator;
    if (q == kind.sought)
        return NameOf(state, q);
    return LengthText(ValueOf(state, q));
}

// \return whether line 3 must hold a given length over the bar (\a over) or under it.
bool holdsLength(const ExerciseState &state, bool over)
{
    const ExerciseKind &kind = KindOf(state);
    return (over ? kind.numerator : kind.denominator) != kind.sought;
}

QString valuesSwapped(const ExerciseState &state, const LineTexts &texts)
{
    if (!IsDenominatorEntry(state, texts[2]) || !IsNumeratorEntry(state, texts[3]))
        return {};
    return QStringLiteral("vous avez peut-être inversé le numérateur et le dénominateur : "
                          "gardez l'ordre de la ligne 2, %1 sur %2.")
        .arg(state.NumeratorName, state.DenominatorName);
}

// \return the sentence for a length over the bar (\a over) or under it that is a number, but
// not the one given, nor the other one of line 3.
QString lengthNotGiven(const ExerciseState &state, const LineTexts &texts, bool over)
{
    const QString &text = texts[over ? 2 : 3];
    if (!holdsLength(state, over) || !ReadDecimal(text) || IsDenominatorEntry(state, text) ||
        IsNumeratorEntry(state, text))
        return {};
    const ExerciseKind &kind = KindOf(state);
    return QStringLiteral("vous avez peut-être mal recopié la longueur %1 : l'énoncé donne "
                          "%1 = %2 cm.")
        .arg(NameOf(state, over ? kind.numerator : kind.denominator), entryText(state, over));
}

QString numeratorNotGiven(const ExerciseState &state, const LineTexts &texts)
{
    return lengthNotGiven(state, texts, true);
}

QString denominatorNotGiven(const ExerciseState &state, const LineTexts &texts)
{
    return lengthNotGiven(state, texts, false);
}

// \return whether \a mark, after a measure, is another sign than the degree's own, a blank
// before it, or a doubled one.
bool isDegreeSlip(QStringView mark)
{
    static const QStringList slips = {
        QStringLiteral("\u00BA"), // the ordinal sign, as in "1º"
        QStringLiteral("\u02DA"), // the ring above
        QStringLiteral("\u00B0\u00B0"), QStringLiteral("o"),      QStringLiteral("deg"),
        QStringLiteral("degré"),        QStringLiteral("degrés"),
    };
    const QStringView trimmed = mark.trimmed();
    return (trimmed == QString(DegreeSign) && mark != trimmed) || slips.contains(trimmed);
}

// \return the sentence for the angle field \a angle of line 3 or 4 that holds the right angle
// but for its degree sign.
QString degreeSlip(const ExerciseState &state, const QString &angle)
{
    if (!state.LengthMode) {
        QStringView name(angle);
        if (!name.endsWith(DegreeSign) || !IsAngleName(state, name.chopped(1).trimmed()))
            return {};
        return QStringLiteral("ici, écrivez le nom de l'angle, %1, sans le signe °.")
            .arg(state.AngleName);
    }
    const QString measure = AngleText(state.AngleDeg);
    if (!angle.startsWith(measure) || !isDegreeSlip(QStringView(angle).mid(measure.size())))
        return {};
    return QStringLiteral("écrivez la mesure de l'angle seule ou suivie du signe ° collé : %1 "
                          "ou %1°.")
        .arg(measure);
}

QString substitutionDegree(const ExerciseState &state, const LineTexts &texts)
{
    return degreeSlip(state, texts[1]);
}

// \return the sentence for a length over the bar (\a over) or under it written with a degree
// sign.
QString degreeOnLength(const ExerciseState &state, const LineTexts &texts, bool over)
{
    const QStringView text = QStringView(texts[over ? 2 : 3]).trimmed();
    if (!holdsLength(state, over) || !text.endsWith(DegreeSign) ||
        text.chopped(1).trimmed() != entryText(state, over))
        return {};
    return QStringLiteral("le signe ° est réservé aux angles : écrivez la longueur sans lui, %1.")
        .arg(entryText(state, over));
}

QString degreeOnNumerator(const ExerciseState &state, const LineTexts &texts)
{
    return degreeOnLength(state, texts, true);
}

QString degreeOnDenominator(const ExerciseState &state, const LineTexts &texts)
{
    return degreeOnLength(state, texts, false);
}

// Line 4 of the length panel: the sought side's name, the measure, the operation, the ratio,
// the angle, then line 3's texts over and under the bar.

QString operationDegree(const ExerciseState &state, const LineTexts &texts)
{
    return degreeSlip(state, texts[4]);
}

// \return whether the sought side is found by a product (it is over line 3's bar).
bool byProduct(const ExerciseState &state)
{
    return KindOf(state).seeksByProduct();
}

// \return the sought side's name as line 3 holds it.
const QString &soughtOnLine3(const ExerciseState &state, const LineTexts &texts)
{
    return texts[byProduct(state) ? 5 : 6];
}

// \return the given length as line 3 holds it.
const QString &givenOnLine3(const ExerciseState &state, const LineTexts &texts)
{
    return texts[byProduct(state) ? 6 : 5];
}

QString operandsSwapped(const ExerciseState &state, const LineTexts &texts)
{
    const QString &sought = soughtOnLine3(state, texts);
    const QString &given = givenOnLine3(state, texts);
    if (texts[0] != given || !IsNameOrSwapped(texts[1], sought))
        return {};
    return QStringLiteral("vous avez peut-être inversé les deux premières fenêtres : d'abord la "
                          "longueur cherchée, %1, puis la longueur donnée, %2.")
        .arg(sought, given);
}

QString productForQuotient(const ExerciseState &state, const LineTexts &texts)
{
    if (byProduct(state) || texts[2] != u"x")
        return {};
    return QStringLiteral("vous avez peut-être multiplié : ici la longueur cherchée, %1, est au "
                          "dénominateur, il faut donc diviser.")
        .arg(soughtOnLine3(state, texts));
}

QString quotientForProduct(const ExerciseState &state, const LineTexts &texts)
{
    if (!byProduct(state) || texts[2] != u":")
        return {};
    return QStringLiteral("vous avez peut-être divisé : ici la longueur cherchée, %1, est au "
                          "numérateur, il faut donc multiplier.")
        .arg(soughtOnLine3(state, texts));
}

} // namespace

using W = WorkLine;
namespace m = messages;

const std::array<LineFault, 18> LineFaults = {{
    {u"statement-shape", W::Statement, m::StatementRefused, statementShape},
    {u"statement-vertex", W::Statement, m::StatementRefused, statementVertex},
    {u"statement-name", W::Statement, m::StatementRefused, statementName},
    {u"function-for-sides", W::Relation, m::WrongRelation, functionForSides, true},
    {u"angle-vertex", W::Relation, m::WrongAngleName, angleVertex},
    {u"sides-swapped", W::Relation, m::WrongNumeratorName, sidesSwapped, true},
    {u"other-sides", W::Relation, m::WrongNumeratorName, otherSides, true},
    {u"other-denominator", W::Relation, m::WrongDenominatorName, otherSides, true},
    {u"degree-sign", W::Substitution, m::WrongAngleEntry, substitutionDegree},
    {u"values-swapped", W::Substitution, m::WrongNumeratorEntry, valuesSwapped},
    {u"numerator-not-given", W::Substitution, m::WrongNumeratorEntry, numeratorNotGiven},
    {u"denominator-not-given", W::Substitution, m::WrongDenominatorEntry, denominatorNotGiven},
    {u"degree-on-numerator", W::Substitution, m::WrongNumeratorEntry, degreeOnNumerator},
    {u"degree-on-denominator", W::Substitution, m::WrongDenominatorEntry, degreeOnDenominator},
    {u"operation-degree-sign", W::Operation, m::WrongAngleEntry, operationDegree},
    {u"operands-swapped", W::Operation, m::WrongOperand, operandsSwapped},
    {u"product-for-quotient", W::Operation, m::WrongOperation, productForQuotient},
    {u"quotient-for-product", W::Operation, m::WrongOperation, quotientForProduct},
}};

std::optional<WorkLine> WorkLineOf(Control button)
{
    const LineButton *row = LineButtonOf(button);
    if (!row)
        return std::nullopt;
    if (row->check == StatementLine)
        return W::Statement;
    if (row->check == RelationLine)
        return W::Relation;
    if (row->check == SubstitutionLine)
        return W::Substitution;
    if (row->check == OperationLine)
        return W::Operation;
    return std::nullopt;
}

std::optional<LineHint> HintForRefusal(const ExerciseState &state, WorkLine line,
                                       const LineTexts &texts, const QString &message)
{
    if (!HasExercise(state))
        return std::nullopt;
    for (const LineFault &fault : LineFaults) {
        if (fault.line != line || fault.message != message)
            continue;
        const QString sentence = fault.sentence(state, texts);
        if (!sentence.isEmpty())
            return LineHint{fault.name, HintStart + sentence, fault.sideWords};
    }
    return std::nullopt;
}

std::optional<LineHint> HintForLine(const ExerciseState &state, const LineEntry &entry,
                                    const Verdict &verdict)
{
    const std::optional<WorkLine> line = WorkLineOf(entry.button);
    if (!line || verdict.outcome() != Verdict::Outcome::Refused)
        return std::nullopt;
    return HintForRefusal(state, *line, entry.texts, verdict.message());
}

} // namespace velorim
