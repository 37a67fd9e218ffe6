#include "linehints.h"

#include "answer.h"
#include "decimaltext.h"
#include "figure.h"
#include "kinds.h"
#include "messages.h"
#include "naming.h"
#include "relation.h"
#include "substitution.h"

#include <QRegularExpression>

#include <functional>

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

// Slips of typing: what the line's exact comparison refuses, and the pupil cannot see or does
// not think counts. Each one is a short phrase; a hint lists those of a field, and only when
// mending them all makes the field right.

// The phrases of several slips, in one sentence.
QString slipSentence(const QStringList &slips)
{
    return slips.join(QStringLiteral(" ; ")) + u'.';
}

// \return the slips of blanks in \a text, \a of saying of what ("de la phrase"): at its start,
// at its end, doubled or of another kind between two words; sets \a mended to the text with one
// space between its words. With \a inWords false, any blank between two characters is one too
// many (a name, a number).
QStringList blankSlips(const QString &text, const QString &of, bool inWords, QString &mended)
{
    QStringList slips;
    mended = inWords ? text.simplified() : text.simplified().remove(u' ');
    if (mended == text)
        return slips;
    const qsizetype size = text.size();
    qsizetype start = 0;
    while (start < size && text[start].isSpace())
        ++start;
    qsizetype end = size;
    while (end > start && text[end - 1].isSpace())
        --end;
    if (start > 0)
        slips << (start > 1 ? QStringLiteral("des espaces en trop au début ")
                            : QStringLiteral("une espace en trop au début ")) +
                     of;
    for (qsizetype i = start; i < end; ++i) {
        if (!text[i].isSpace())
            continue;
        qsizetype run = i;
        while (run < end && text[run].isSpace())
            ++run;
        qsizetype wordStart = i;
        while (wordStart > start && !text[wordStart - 1].isSpace())
            --wordStart;
        const QString after = quoted(text.mid(wordStart, i - wordStart));
        if (!inWords)
            slips << QStringLiteral("une espace en trop après ") + after;
        else if (run - i > 1)
            slips << QStringLiteral("deux espaces de suite après ") + after;
        else if (text[i] != u' ')
            slips << QStringLiteral("une espace d'un autre genre après ") + after;
        i = run - 1;
    }
    if (end < size)
        slips << (size - end > 1 ? QStringLiteral("des espaces en trop à la fin ")
                                 : QStringLiteral("une espace en trop à la fin ")) +
                     of;
    return slips;
}

// \return the slips of case that make \a text differ from \a right, word by word, the two
// being equal but for case.
QStringList caseSlips(const QString &text, const QString &right)
{
    QStringList slips;
    const QStringList typed = text.split(u' ');
    const QStringList words = right.split(u' ');
    for (qsizetype i = 0; i < words.size() && i < typed.size(); ++i) {
        const QString &word = words[i];
        if (typed[i] == word)
            continue;
        if (word == word.toLower())
            slips << quoted(word) + QStringLiteral(" s'écrit sans majuscule");
        else if (word == word.toUpper())
            slips << quoted(word) + QStringLiteral(" s'écrit en majuscules");
        else
            slips << quoted(word) + QStringLiteral(" prend une majuscule");
    }
    return slips;
}

// \return the slips of a name of points \a text against the right name \a right, which
// \a isRight accepts (in either order where the line does): blanks, small letters; empty
// unless mending them makes the name right. \a of says of what ("du nom de l'angle").
QStringList nameSlips(const QString &text, const QString &of,
                      const std::function<bool(QStringView)> &isRight)
{
    if (text.isEmpty() || isRight(text))
        return {};
    QString name;
    QStringList slips = blankSlips(text, of, false, name);
    if (!isRight(name) && isRight(name.toUpper()))
        slips << QStringLiteral("les noms de points s'écrivent en majuscules : ") +
                     name.toUpper();
    else if (!isRight(name))
        return {};
    return slips;
}

// \return the slips of a measure \a text against the right text \a right, as the exercise
// writes it: blanks, a unit, a point for the comma, another writing of the same number; empty
// unless mending them makes the measure right.
QStringList measureSlips(const QString &text, const QString &right)
{
    if (text.isEmpty() || text == right)
        return {};
    QString measure;
    QStringList slips = blankSlips(text, QStringLiteral("de la mesure"), false, measure);
    static const QRegularExpression unit(QStringLiteral("^(.*\\d)\\s*(?:cm|mm|dm|m|km)\\.?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch withUnit = unit.match(text.trimmed());
    if (withUnit.hasMatch()) {
        slips = {QStringLiteral("la mesure seule, sans unité")};
        measure = withUnit.captured(1).remove(u' ');
    }
    if (measure.contains(u'.') && !measure.contains(u',')) {
        slips << QStringLiteral("écrivez une virgule, pas un point");
        measure.replace(u'.', u',');
    }
    if (measure != right) {
        const std::optional<long double> typed = ReadDecimal(measure);
        if (!typed || *typed != *ReadDecimal(right))
            return {};
        slips << QStringLiteral("écrivez la mesure comme dans l'énoncé : ") + right;
    }
    return slips;
}

// \return the slips of a function's name \a text against the exercise's function: blanks,
// capitals.
QStringList functionSlips(const ExerciseState &state, const QString &text)
{
    const QString right = RatioName(KindOf(state).ratio).toString();
    if (text.isEmpty() || text == right)
        return {};
    QString name;
    QStringList slips = blankSlips(text, QStringLiteral("de ") + quoted(right), false, name);
    if (name != right && name.toLower() == right)
        slips << quoted(right) + QStringLiteral(" s'écrit en minuscules");
    else if (name != right)
        return {};
    return slips;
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

// \return the statement accepted that \a text is but for case, or an empty text.
QString acceptedButForCase(const ExerciseState &state, const QString &text)
{
    const QString rightAngle = QStringLiteral(" rectangle en ") + state.RightVertex;
    QString ordering;
    for (int k = 1; k <= 6; ++k) {
        TriangleOrdering(state, k, ordering);
        const QStringList forms = {QStringLiteral("Dans le triangle ") + ordering + rightAngle,
                                   QStringLiteral("Dans ") + ordering + rightAngle};
        for (const QString &form : forms) {
            if (text.compare(form, Qt::CaseInsensitive) == 0)
                return form;
        }
    }
    return {};
}

// \return the slips of typing that alone keep the statement \a text from being accepted:
// blanks, a final point, a comma, the sentence of the exercise's own wording, case; empty when
// mending them does not make it right.
QStringList statementSlips(const ExerciseState &state, const QString &text)
{
    QString sentence;
    QStringList slips = blankSlips(text, QStringLiteral("de la phrase"), true, sentence);
    if (sentence.endsWith(u'.')) {
        slips << QStringLiteral("sans le point final");
        sentence = sentence.chopped(1).trimmed();
    }
    if (sentence.contains(u',')) {
        slips << QStringLiteral("pas de virgule dans cette phrase");
        sentence = sentence.replace(u',', u' ').simplified();
    }
    // The exercise's own sentence, "Le triangle KPG est rectangle en P".
    static const QRegularExpression own(
        QStringLiteral("^(?:dans )?le triangle (\\S+) est rectangle en (\\S+)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch ownMatch = own.match(sentence);
    if (ownMatch.hasMatch()) {
        const QString right = acceptedButForCase(
            state, QStringLiteral("Dans le triangle ") + ownMatch.captured(1) +
                       QStringLiteral(" rectangle en ") + ownMatch.captured(2));
        if (right.isEmpty())
            return {};
        slips << (sentence.startsWith(QStringLiteral("dans"), Qt::CaseInsensitive)
                      ? QStringLiteral("sans ") + quoted(QStringLiteral("est")) +
                            QStringLiteral(" : ")
                      : QStringLiteral("ici, la phrase commence par ") +
                            quoted(QStringLiteral("Dans")) +
                            QStringLiteral(" et n'a pas de verbe : ")) +
                     quoted(right);
        return slips;
    }
    const QString right = acceptedButForCase(state, sentence);
    if (right.isEmpty())
        return {};
    return slips + caseSlips(sentence, right);
}

QString statementTyping(const ExerciseState &state, const LineTexts &texts)
{
    const QStringList slips = statementSlips(state, texts[0]);
    return slips.isEmpty() ? QString() : slipSentence(slips);
}

QString statementShape(const ExerciseState &state, const LineTexts &texts)
{
    if (readStatement(texts[0]) || !statementSlips(state, texts[0]).isEmpty())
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
    if (texts[0].isEmpty() || !functionSlips(state, texts[0]).isEmpty() ||
        !IsAngleName(state, texts[1]) || !IsNumeratorName(state, texts[2]) ||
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

QString functionTyping(const ExerciseState &state, const LineTexts &texts)
{
    const QStringList slips = functionSlips(state, texts[0]);
    return slips.isEmpty() ? QString() : slipSentence(slips);
}

// \return the sentence of the slips of typing in the angle's name \a text, or an empty text.
QString angleNameTyping(const ExerciseState &state, const QString &text)
{
    const QStringList slips =
        nameSlips(text, QStringLiteral("du nom de l'angle"),
                  [&](QStringView name) { return IsAngleName(state, name); });
    return slips.isEmpty() ? QString() : slipSentence(slips);
}

// \return the sentence for an angle named \a text by one vertex, or an empty text.
QString angleByVertex(const ExerciseState &state, const QString &text)
{
    const QString letter = text.trimmed().toUpper();
    if (letter.size() != 1 || !isVertex(state, letter.front()))
        return {};
    return QStringLiteral("le sommet de l'angle s'écrit avec trois lettres : %1, le sommet "
                          "%2 au milieu.")
        .arg(state.AngleName, state.AngleName.mid(1, 1));
}

QString angleTyping(const ExerciseState &state, const LineTexts &texts)
{
    return angleNameTyping(state, texts[1]);
}

QString angleLetter(const ExerciseState &state, const LineTexts &texts)
{
    return angleByVertex(state, texts[1]);
}

// \return the sentence of the slips of typing in the side's name \a text, which \a isRight
// accepts, or an empty text.
QString sideNameTyping(const QString &text, const std::function<bool(QStringView)> &isRight)
{
    const QStringList slips = nameSlips(text, QStringLiteral("du nom"), isRight);
    return slips.isEmpty() ? QString() : slipSentence(slips);
}

QString numeratorTyping(const ExerciseState &state, const LineTexts &texts)
{
    return sideNameTyping(texts[2], [&](QStringView name) { return IsNumeratorName(state, name); });
}

QString denominatorTyping(const ExerciseState &state, const LineTexts &texts)
{
    return sideNameTyping(texts[3],
                          [&](QStringView name) { return IsDenominatorName(state, name); });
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
    const std::optional<long double> typed = ReadDecimal(text);
    if (!holdsLength(state, over) || !typed || IsDenominatorEntry(state, text) ||
        IsNumeratorEntry(state, text) || *typed == *ReadDecimal(entryText(state, over)))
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

// \return the sentence of the slips of typing in the angle field \a angle of line 3 or 4 (but
// for its degree sign, which degreeSlip tells), or an empty text.
QString angleEntryTyping(const ExerciseState &state, const QString &angle)
{
    if (!state.LengthMode) {
        const QString byVertex = angleByVertex(state, angle);
        return byVertex.isEmpty() ? angleNameTyping(state, angle) : byVertex;
    }
    if (!degreeSlip(state, angle).isEmpty())
        return {};
    QString measure = angle;
    if (measure.endsWith(DegreeSign))
        measure.chop(1);
    const QStringList slips = measureSlips(measure, AngleText(state.AngleDeg));
    return slips.isEmpty() ? QString() : slipSentence(slips);
}

QString substitutionAngleTyping(const ExerciseState &state, const LineTexts &texts)
{
    return angleEntryTyping(state, texts[1]);
}

// \return the sentence of the slips of typing over the bar (\a over) or under it on line 3: in
// a given length, or in the sought side's name.
QString entryTyping(const ExerciseState &state, const LineTexts &texts, bool over)
{
    const QString &text = texts[over ? 2 : 3];
    const QStringList slips =
        holdsLength(state, over)
            ? measureSlips(text, entryText(state, over))
            : nameSlips(text, QStringLiteral("du nom"), [&](QStringView name) {
                  return over ? IsNumeratorEntry(state, name) : IsDenominatorEntry(state, name);
              });
    return slips.isEmpty() ? QString() : slipSentence(slips);
}

QString numeratorEntryTyping(const ExerciseState &state, const LineTexts &texts)
{
    return entryTyping(state, texts, true);
}

QString denominatorEntryTyping(const ExerciseState &state, const LineTexts &texts)
{
    return entryTyping(state, texts, false);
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

QString operationFunctionTyping(const ExerciseState &state, const LineTexts &texts)
{
    const QStringList slips = functionSlips(state, texts[3]);
    return slips.isEmpty() ? QString() : slipSentence(slips);
}

QString operationAngleTyping(const ExerciseState &state, const LineTexts &texts)
{
    return angleEntryTyping(state, texts[4]);
}

// What a sign typed into the operation's list means.
enum class Sign
{
    None,
    Product,
    Quotient,
};

// \return what the sign \a text means: a product for "x", "*", "×" and the like, a quotient for
// ":", "/", "÷".
Sign signOf(const QString &text)
{
    static const QStringList products = {QStringLiteral("x"), QStringLiteral("X"),
                                         QStringLiteral("*"), QStringLiteral("\u00D7"),
                                         QStringLiteral("\u00B7"), QStringLiteral("\u22C5")};
    static const QStringList quotients = {QStringLiteral(":"), QStringLiteral("/"),
                                          QStringLiteral("\u00F7"), QStringLiteral("\u2236"),
                                          QStringLiteral("\u2215")};
    const QString sign = text.trimmed();
    if (products.contains(sign))
        return Sign::Product;
    if (quotients.contains(sign))
        return Sign::Quotient;
    return Sign::None;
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

QString operandTyping(const ExerciseState &state, const LineTexts &texts)
{
    const QString &sought = soughtOnLine3(state, texts);
    const QStringList nameSlipsFound =
        IsNameOrSwapped(texts[0], sought)
            ? QStringList()
            : nameSlips(texts[0], QStringLiteral("du nom"),
                        [&](QStringView name) { return IsNameOrSwapped(name, sought); });
    const QStringList measureSlipsFound = measureSlips(texts[1], givenOnLine3(state, texts));
    const bool nameRight = IsNameOrSwapped(texts[0], sought) || !nameSlipsFound.isEmpty();
    const bool measureRight = texts[1] == givenOnLine3(state, texts) || !measureSlipsFound.isEmpty();
    if (!nameRight || !measureRight || (nameSlipsFound.isEmpty() && measureSlipsFound.isEmpty()))
        return {};
    return slipSentence(nameSlipsFound + measureSlipsFound);
}

QString operationSign(const ExerciseState &state, const LineTexts &texts)
{
    const Sign sign = signOf(texts[2]);
    if (sign == Sign::None || (sign == Sign::Product) != byProduct(state))
        return {};
    return byProduct(state) ? QStringLiteral("choisissez «\u00A0x\u00A0» dans la liste pour "
                                             "multiplier.")
                            : QStringLiteral("choisissez «\u00A0:\u00A0» dans la liste pour "
                                             "diviser.");
}

QString productForQuotient(const ExerciseState &state, const LineTexts &texts)
{
    if (byProduct(state) || signOf(texts[2]) != Sign::Product)
        return {};
    return QStringLiteral("vous avez peut-être multiplié : ici la longueur cherchée, %1, est au "
                          "dénominateur, il faut donc diviser.")
        .arg(soughtOnLine3(state, texts));
}

QString quotientForProduct(const ExerciseState &state, const LineTexts &texts)
{
    if (!byProduct(state) || signOf(texts[2]) != Sign::Quotient)
        return {};
    return QStringLiteral("vous avez peut-être divisé : ici la longueur cherchée, %1, est au "
                          "numérateur, il faut donc multiplier.")
        .arg(soughtOnLine3(state, texts));
}

// Line 5: the sought angle's name and the answer, or line 4's side name, the sought side's name
// and the answer.

// \return the answer as line 5 holds it.
const QString &answerOf(const ExerciseState &state, const LineTexts &texts)
{
    return texts[state.LengthMode ? 2 : 1];
}

QString answerNameTyping(const ExerciseState &state, const LineTexts &texts)
{
    if (!state.LengthMode) {
        const QString byVertex = angleByVertex(state, texts[0]);
        return byVertex.isEmpty() ? angleNameTyping(state, texts[0]) : byVertex;
    }
    return sideNameTyping(texts[1],
                          [&](QStringView name) { return IsNameOrSwapped(name, texts[0]); });
}

QString answerUnit(const ExerciseState &state, const LineTexts &texts)
{
    const QString &answer = answerOf(state, texts);
    QStringList slips;
    QString text = answer;
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    if (end < text.size()) {
        slips << (text.size() - end > 1 ? QStringLiteral("des espaces en trop à la fin de la "
                                                         "réponse")
                                        : QStringLiteral("une espace en trop à la fin de la "
                                                         "réponse"));
        text.truncate(end);
    }
    if (text.endsWith(u'.')) {
        slips << QStringLiteral("sans le point final");
        text = text.chopped(1).trimmed();
    }
    if (!HasUnit(state, text)) {
        static const QRegularExpression lengthUnit(
            QStringLiteral("^(.*\\d)\\s*(?:mm|dm|m|km|centim\u00E8tres?|cm)$"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression angleUnit(
            QStringLiteral("^(.*\\d)\\s*(?:\u00BA|\u02DA|\u00B0\u00B0|o|deg|degr\u00E9s?)$"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch unit =
            (state.LengthMode ? lengthUnit : angleUnit).match(text);
        if (!unit.hasMatch())
            return {};
        slips << (state.LengthMode ? QStringLiteral("l'unité est le centimètre : cm")
                                   : QStringLiteral("l'unité s'écrit avec le signe °"));
    }
    return slips.isEmpty() ? QString() : slipSentence(slips);
}

QString answerNumber(const ExerciseState &state, const LineTexts &texts)
{
    const QString &answer = answerOf(state, texts);
    if (!HasUnit(state, answer))
        return {};
    QString number = StripUnit(state, answer).trimmed();
    QStringList slips;
    const qsizetype almost = number.indexOf(QChar(0x2248));
    const qsizetype equals = number.indexOf(u'=');
    if (almost >= 0) {
        slips << QStringLiteral("sans «\u00A0\u2248\u00A0» : écrivez le nombre arrondi");
        number = number.mid(almost + 1).trimmed();
    } else if (equals >= 0) {
        slips << QStringLiteral("sans «\u00A0=\u00A0» : écrivez le nombre seul");
        number = number.mid(equals + 1).trimmed();
    }
    // A point alone is what the refusal's message says already: it is named only beside another.
    if (slips.isEmpty())
        return {};
    if (number.contains(u'.') && !number.contains(u',')) {
        slips << QStringLiteral("écrivez une virgule, pas un point");
        number.replace(u'.', u',');
    }
    if (!ReadDecimal(number))
        return {};
    return slipSentence(slips);
}

} // namespace

using W = WorkLine;
namespace m = messages;

const std::array<LineFault, LineFaultCount> LineFaults = {{
    {u"statement-typing", W::Statement, m::StatementRefused, statementTyping},
    {u"statement-shape", W::Statement, m::StatementRefused, statementShape},
    {u"statement-vertex", W::Statement, m::StatementRefused, statementVertex},
    {u"statement-name", W::Statement, m::StatementRefused, statementName},
    {u"function-typing", W::Relation, m::WrongRelation, functionTyping},
    {u"function-for-sides", W::Relation, m::WrongRelation, functionForSides, true},
    {u"angle-typing", W::Relation, m::WrongAngleName, angleTyping},
    {u"angle-by-vertex", W::Relation, m::WrongAngleName, angleLetter},
    {u"angle-vertex", W::Relation, m::WrongAngleName, angleVertex},
    {u"sides-swapped", W::Relation, m::WrongNumeratorName, sidesSwapped, true},
    {u"other-sides", W::Relation, m::WrongNumeratorName, otherSides, true},
    {u"numerator-typing", W::Relation, m::WrongNumeratorName, numeratorTyping},
    {u"other-denominator", W::Relation, m::WrongDenominatorName, otherSides, true},
    {u"denominator-typing", W::Relation, m::WrongDenominatorName, denominatorTyping},
    {u"values-function-typing", W::Substitution, m::WrongRelation, functionTyping},
    {u"degree-sign", W::Substitution, m::WrongAngleEntry, substitutionDegree},
    {u"angle-entry-typing", W::Substitution, m::WrongAngleEntry, substitutionAngleTyping},
    {u"values-swapped", W::Substitution, m::WrongNumeratorEntry, valuesSwapped},
    {u"numerator-not-given", W::Substitution, m::WrongNumeratorEntry, numeratorNotGiven},
    {u"degree-on-numerator", W::Substitution, m::WrongNumeratorEntry, degreeOnNumerator},
    {u"numerator-entry-typing", W::Substitution, m::WrongNumeratorEntry, numeratorEntryTyping},
    {u"denominator-not-given", W::Substitution, m::WrongDenominatorEntry, denominatorNotGiven},
    {u"degree-on-denominator", W::Substitution, m::WrongDenominatorEntry, degreeOnDenominator},
    {u"denominator-entry-typing", W::Substitution, m::WrongDenominatorEntry,
     denominatorEntryTyping},
    {u"operation-function-typing", W::Operation, m::WrongRelation, operationFunctionTyping},
    {u"operation-degree-sign", W::Operation, m::WrongAngleEntry, operationDegree},
    {u"operation-angle-typing", W::Operation, m::WrongAngleEntry, operationAngleTyping},
    {u"operands-swapped", W::Operation, m::WrongOperand, operandsSwapped},
    {u"operand-typing", W::Operation, m::WrongOperand, operandTyping},
    {u"operation-sign", W::Operation, m::WrongOperation, operationSign},
    {u"product-for-quotient", W::Operation, m::WrongOperation, productForQuotient},
    {u"quotient-for-product", W::Operation, m::WrongOperation, quotientForProduct},
    {u"answer-angle-name-typing", W::Answer, m::WrongSoughtAngleName, answerNameTyping},
    {u"answer-length-name-typing", W::Answer, m::WrongSoughtLengthName, answerNameTyping},
    {u"answer-unit", W::Answer, m::MissingUnit, answerUnit},
    {u"answer-number", W::Answer, m::NotADecimal, answerNumber},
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
    if (row->check == AngleAnswerLine || row->check == LengthAnswerLine)
        return W::Answer;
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
