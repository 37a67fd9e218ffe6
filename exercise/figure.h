#pragma once

#include "controls.h"
#include "exercisestate.h"
#include "kinds.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <array>
#include <optional>

namespace velorim {

// The triangle's vertices in a figure: the right angle, the exercise's angle, the third one.
enum class Corner
{
    Right,
    Angle,
    Third
};

// What a label of the figure says.
enum class LabelRole
{
    Letter,     // a vertex's letter, outside its vertex
    SideValue,  // a side's given length, or "?" for the sought side, outside the side
    SideWord,   // "hypoténuse", "côté adjacent" or "côté opposé", outside its side, small
    AngleValue, // the angle's given measure, or "?", inside the angle beyond its arc
    Note        // "Figure non à l'échelle", under the figure
};

// One text of the figure and what it belongs to.
struct FigureLabel
{
    LabelRole role;
    QString text;
    Corner corner = Corner::Right; // for a letter
    Quantity side = Quantity::Hyp; // for a side's value or word; Quantity::Angle for the arc
    bool sought = false;           // "?" drawn in the colour of what is sought

    bool operator==(const FigureLabel &) const = default;
};

// The figure of an exercise: its right triangle in true shape (or with its thin angle widened to
// the smallest readable one), turned and mirrored by the exercise itself, with the right-angle
// mark, the arc of the exercise's angle and its texts. Points lie in the unit box, y downwards,
// the triangle touching two opposite sides of the box and centred between the other two.
struct FigureModel
{
    // Position and letter of each corner, indexed by Corner.
    std::array<QPointF, 3> points{};
    std::array<QChar, 3> letters{};
    QString triangleName;
    // Names of the sides and of the angle as the data write them, indexed by Quantity.
    std::array<QString, 4> names;
    // The side or the angle that is sought (Quantity::Angle for the angle).
    Quantity sought = Quantity::Angle;
    // The exercise's angle as drawn, in degrees; differs from the data only when not to scale.
    double drawnAngleDeg = 0;
    // Whether the true shape was too thin to read and "Figure non à l'échelle" shows.
    bool notToScale = false;
    // Every text, in drawing order: letters, side values, side words, angle value, note.
    QList<FigureLabel> labels;
    // The figure read aloud, for the accessible description.
    QString description;

    // \return whether the model holds a triangle (an exercise had been drawn).
    bool isEmpty() const { return labels.isEmpty(); }
    // \return the two corners a side joins: Hyp (Angle, Third), Adj (Right, Angle),
    // Opp (Right, Third).
    static std::array<Corner, 2> Ends(Quantity side);
    QPointF point(Corner c) const { return points[static_cast<std::size_t>(c)]; }
    const QString &name(Quantity q) const { return names[static_cast<std::size_t>(q)]; }

    bool operator==(const FigureModel &) const = default;
};

// Below this angle, in degrees, a triangle is drawn not to scale, with its thin angle at it.
inline constexpr double SmallestDrawnAngleDeg = 15;

// The words that name the sides once the relation line has been validated.
inline constexpr char16_t HypotenuseWord[] = u"hypoténuse";
inline constexpr char16_t AdjacentWord[] = u"côté adjacent";
inline constexpr char16_t OppositeWord[] = u"côté opposé";
inline constexpr char16_t NotToScaleNote[] = u"Figure non à l'échelle";

// \return the figure of the exercise in \a state; empty when no exercise has been drawn. The
// side words show once line 2 is validated (LinePending[2] false), or before when \a sideWords
// asks for them (a hint that names the sides).
FigureModel BuildFigure(const ExerciseState &state, bool sideWords = false);

// \return the figure read aloud, for instance "Triangle ABC rectangle en A. BA = 4 cm.
// BC = 12,5 cm. Angle ABC = ?".
QString FigureDescription(const FigureModel &figure);

// \return the control whose place is free beside the open panel (AlgoL while AlgoA is open,
// AlgoA while AlgoL is), where the figure goes; none before the first exercise.
std::optional<Control> FreePanelPlace(const ExerciseState &state);

} // namespace velorim
