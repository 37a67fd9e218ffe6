#pragma once

#include "rightentries.h"

#include "decimaltext.h"
#include "exercisestate.h"
#include "kinds.h"
#include "linebuttons.h"
#include "linehints.h"

#include <QString>

#include <optional>

// Wrong working lines written on purpose, one fault each, from the right entries of an exercise
// (rightentries.h): what a pupil who makes that slip, and no other, writes on the line.
namespace linefaults {

using velorim::Control;
using velorim::ExerciseState;
using velorim::LineTexts;
using velorim::WorkLine;

// \return the "Valider" button of \a line in the open panel, or nothing where the panel has no
// such line (the operation line in the angle panel).
inline std::optional<Control> buttonOf(const ExerciseState &s, WorkLine line)
{
    switch (line) {
    case WorkLine::Statement:
        return s.LengthMode ? Control::Button9 : Control::Button4;
    case WorkLine::Relation:
        return s.LengthMode ? Control::Button10 : Control::Button5;
    case WorkLine::Substitution:
        return s.LengthMode ? Control::Button11 : Control::Button6;
    case WorkLine::Operation:
        break;
    case WorkLine::Answer:
        return s.LengthMode ? Control::Button13 : Control::Button8;
    }
    if (!s.LengthMode)
        return std::nullopt;
    return Control::Button12;
}

// \return the texts a pupil who makes no mistake writes on \a button's line.
inline LineTexts rightTexts(const ExerciseState &s, Control button)
{
    const rightentries::Entries entries = rightentries::entries(s);
    const velorim::LineButton *row = velorim::LineButtonOf(button);
    LineTexts texts;
    for (std::size_t i = 0; i < row->fields.size(); ++i)
        texts[i] = rightentries::entryOf(entries, row->fields[i]);
    return texts;
}

// Marks the lines above \a line validated and the others pending, as when the pupil reaches it.
inline void reach(ExerciseState &s, WorkLine line)
{
    const int number = line == WorkLine::Statement      ? 1
                       : line == WorkLine::Relation     ? 2
                       : line == WorkLine::Substitution ? 3
                       : line == WorkLine::Operation    ? 4
                                                        : 5;
    for (int k = 1; k <= 4; ++k)
        s.LinePending[k] = k >= number;
}

// \return the triangle's letters but the right angle's vertex: the two acute vertices.
inline QString acuteVertices(const ExerciseState &s)
{
    QString letters = s.TriangleName;
    letters.remove(s.RightVertex);
    return letters;
}

// \return a capital letter that is no vertex of the triangle, the \a variant-th one.
inline QChar strangeLetter(const ExerciseState &s, int variant)
{
    QChar letter = QChar(u'A' + variant % 26);
    while (s.TriangleName.contains(letter))
        letter = QChar(u'A' + (letter.unicode() - u'A' + 1) % 26);
    return letter;
}

// \return the name of the side that is in neither place of the exercise's ratio.
inline QString thirdSide(const ExerciseState &s)
{
    for (const QString *name : {&s.HypName, &s.AdjName, &s.OppName}) {
        if (*name != s.NumeratorName && *name != s.DenominatorName)
            return *name;
    }
    return {};
}

// \return a mark after an angle's measure that is not the degree sign alone, the \a variant-th.
inline QString degreeSlip(int variant)
{
    static const QStringList slips = {QStringLiteral(" \u00B0"), QStringLiteral("\u00BA"),
                                      QStringLiteral("\u00B0\u00B0"), QStringLiteral("\u02DA"),
                                      QStringLiteral("o")};
    return slips.at(variant % slips.size());
}

// \return a length other than the one \a text gives, the \a variant-th kind of slip.
inline QString otherLength(const QString &text, int variant)
{
    const long double tenths = *velorim::ReadDecimal(text) * 10.0L;
    switch (variant % 3) {
    case 0:
        return velorim::DecimalText((tenths + 1.0L) / 10.0L);
    case 1:
        return velorim::DecimalText(tenths); // the comma forgotten
    default:
        return velorim::DecimalText((tenths + 10.0L) / 10.0L);
    }
}

// \return the texts of \a line with the fault named \a fault, the \a variant-th way of making
// it; nothing where the exercise leaves no room for it (a length where the line holds the
// sought side's name, the operation line in the angle panel, the other operation's slip), or
// for a name that is no row of velorim::LineFaults.
inline std::optional<LineTexts> wrongTexts(const ExerciseState &s, QStringView fault, int variant)
{
    const auto lineOf = [&]() -> std::optional<WorkLine> {
        for (const velorim::LineFault &row : velorim::LineFaults) {
            if (row.name == fault)
                return row.line;
        }
        return std::nullopt;
    };
    const std::optional<WorkLine> line = lineOf();
    if (!line)
        return std::nullopt;
    const std::optional<Control> button = buttonOf(s, *line);
    if (!button)
        return std::nullopt;
    LineTexts t = rightTexts(s, *button);
    const int sought = s.ExerciseType % 3; // 1 the angle, 2 the numerator, 0 the denominator

    // The right text with its first letter made a capital.
    const auto capital = [](QString text) {
        text[0] = text[0].toUpper();
        return text;
    };
    // A given measure written otherwise, the \a variant-th way: a point, a unit, a zero more.
    const auto otherWriting = [&](const QString &text) {
        switch (variant % 3) {
        case 0:
            if (text.contains(u','))
                return QString(text).replace(u',', u'.');
            return text + QStringLiteral(",0");
        case 1:
            return text + QStringLiteral(" cm");
        default:
            return text.contains(u',') ? text + u'0' : text + QStringLiteral(",0");
        }
    };
    const qsizetype last = s.LengthMode ? 2 : 1; // the answer's field on line 5

    if (fault == u"statement-shape") {
        switch (variant % 4) {
        case 0:
            t[0] = QStringLiteral("Dans le triangle ") + s.TriangleName;
            break;
        case 1:
            t[0].replace(QStringLiteral(" rectangle en "), QStringLiteral(" rectangle au point "));
            break;
        case 2:
            t[0] = QStringLiteral("Dans le triangle rectangle ") + s.TriangleName +
                   QStringLiteral(" en ") + s.RightVertex;
            break;
        default:
            t[0].replace(QStringLiteral("Dans"), QStringLiteral("Soit"));
            break;
        }
    } else if (fault == u"statement-typing") {
        switch (variant % 6) {
        case 0:
            t[0] += u'.';
            break;
        case 1:
            t[0].replace(QStringLiteral(" rectangle"), QStringLiteral(", rectangle"));
            break;
        case 2:
            t[0] = t[0].toLower();
            break;
        case 3:
            t[0] += u' ';
            break;
        case 4:
            t[0].replace(QStringLiteral(" rectangle"), QStringLiteral("  rectangle"));
            break;
        default:
            t[0] = QStringLiteral("Le triangle ") + s.TriangleName +
                   QStringLiteral(" est rectangle en ") + s.RightVertex;
            break;
        }
    } else if (fault == u"function-typing" || fault == u"values-function-typing") {
        t[0] = variant % 2 ? capital(t[0]) : t[0] + u' ';
    } else if (fault == u"operation-function-typing") {
        t[3] = variant % 2 ? t[3].toUpper() : u' ' + t[3];
    } else if (fault == u"angle-typing") {
        t[1] = variant % 2 ? t[1].toLower() : t[1] + u' ';
    } else if (fault == u"angle-by-vertex") {
        t[1] = s.AngleName.mid(1, 1);
    } else if (fault == u"numerator-typing") {
        t[2] = variant % 2 ? t[2].toLower() : u' ' + t[2];
    } else if (fault == u"denominator-typing") {
        t[3] = variant % 2 ? t[3].toLower() : t[3] + u' ';
    } else if (fault == u"angle-entry-typing") {
        if (s.LengthMode)
            t[1] = u' ' + t[1];
        else
            t[1] = variant % 2 ? t[1].toLower() : s.AngleName.mid(1, 1);
    } else if (fault == u"numerator-entry-typing") {
        t[2] = sought == 2 ? t[2].toLower() : otherWriting(t[2]);
    } else if (fault == u"denominator-entry-typing") {
        t[3] = sought == 0 ? t[3].toLower() : otherWriting(t[3]);
    } else if (fault == u"operation-angle-typing") {
        t[4] = otherWriting(t[4]);
    } else if (fault == u"operand-typing") {
        if (variant % 2)
            t[0] = t[0].toLower();
        else
            t[1] = otherWriting(t[1]);
    } else if (fault == u"operation-sign") {
        const bool twice = variant % 2;
        t[2] = sought == 2 ? (twice ? QStringLiteral("*") : QStringLiteral("\u00D7"))
                           : (twice ? QStringLiteral("/") : QStringLiteral("\u00F7"));
    } else if (fault == u"answer-angle-name-typing") {
        if (s.LengthMode)
            return std::nullopt;
        t[0] = variant % 2 ? t[0].toLower() : s.AngleName.mid(1, 1);
    } else if (fault == u"answer-length-name-typing") {
        if (!s.LengthMode)
            return std::nullopt;
        t[1] = variant % 2 ? t[1].toLower() : t[1] + u' ';
    } else if (fault == u"answer-unit") {
        if (variant % 2)
            t[last] += u'.';
        else if (s.LengthMode)
            t[last] = t[last].chopped(2) + u'm';
        else
            t[last] = t[last].chopped(1) + QStringLiteral(" degrés");
    } else if (fault == u"answer-number") {
        t[last] = QStringLiteral("\u2248 ") + t[last];
    } else if (fault == u"statement-vertex") {
        t[0].chop(1);
        t[0] += acuteVertices(s)[variant % 2];
    } else if (fault == u"statement-name") {
        const QString name = s.TriangleName;
        QString wrong = name;
        wrong[variant % 3] = strangeLetter(s, variant);
        t[0].replace(name, wrong);
    } else if (fault == u"function-for-sides") {
        static const QStringList functions = {QStringLiteral("cos"), QStringLiteral("sin"),
                                              QStringLiteral("tan")};
        QStringList others = functions;
        others.removeOne(t[0]);
        t[0] = others.at(variant % 2);
    } else if (fault == u"angle-vertex") {
        const QString a = s.AngleName;
        const QString wrong[] = {a.mid(1, 1) + a[0] + a[2], a.mid(2, 1) + a[0] + a[1],
                                 a.mid(1, 1) + a[2] + a[0], a.mid(0, 1) + a[2] + a[1]};
        t[1] = wrong[variant % 4];
    } else if (fault == u"sides-swapped" || fault == u"values-swapped") {
        // Equal sides of a tangent exchange to the same line.
        if (t[2] == t[3])
            return std::nullopt;
        std::swap(t[2], t[3]);
    } else if (fault == u"other-sides") {
        t[2] = thirdSide(s);
    } else if (fault == u"other-denominator") {
        t[3] = thirdSide(s);
    } else if (fault == u"degree-sign") {
        t[1] = s.LengthMode ? velorim::AngleText(s.AngleDeg) + degreeSlip(variant)
                            : s.AngleName + u'\u00B0';
    } else if (fault == u"operation-degree-sign") {
        t[4] = velorim::AngleText(s.AngleDeg) + degreeSlip(variant);
    } else if (fault == u"numerator-not-given" || fault == u"degree-on-numerator") {
        if (sought == 2)
            return std::nullopt;
        t[2] = fault == u"degree-on-numerator" ? t[2] + u'\u00B0' : otherLength(t[2], variant);
        if (t[2] == t[3])
            return std::nullopt;
    } else if (fault == u"denominator-not-given" || fault == u"degree-on-denominator") {
        if (sought == 0)
            return std::nullopt;
        t[3] = fault == u"degree-on-denominator" ? t[3] + u'\u00B0' : otherLength(t[3], variant);
        if (t[2] == t[3])
            return std::nullopt;
    } else if (fault == u"operands-swapped") {
        std::swap(t[0], t[1]);
    } else if (fault == u"product-for-quotient") {
        if (sought != 0)
            return std::nullopt;
        t[2] = variant % 2 ? QStringLiteral("x") : QStringLiteral("*");
    } else if (fault == u"quotient-for-product") {
        if (sought != 2)
            return std::nullopt;
        t[2] = QStringLiteral(":");
    } else {
        return std::nullopt;
    }
    return t;
}

} // namespace linefaults
