#pragma once

#include "figure.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <functional>

namespace velorim {

// Sizes that the figure's drawing takes from its font, in the painter's units.
struct FigureMetrics
{
    double lineHeight = 0; // height of a line of the labels' font
    // \return the size of a label's text as drawn: the box its ink fills, a little padded.
    std::function<QSizeF(const FigureLabel &)> textSize;
};

// Where everything of a figure goes in an area: the corners, the marks and each label's box.
struct FigureLayout
{
    std::array<QPointF, 3> points{};
    double lineWidth = 0;
    double markSize = 0;  // side of the right-angle square
    double arcRadius = 0; // radius of the angle's arc
    // The arc from the ray towards the right angle to the ray towards the third corner, in
    // degrees counter-clockwise on screen from three o'clock, as QPainter::drawArc takes them.
    double arcStartDeg = 0;
    double arcSpanDeg = 0;
    // From just beyond the arc to the angle's label, along the bisector, when the angle is too
    // thin to hold its label next to the arc; null otherwise.
    QLineF leader;
    QList<QRectF> labelBoxes; // one per label of the model, in its order
    // Whether every label found its place; otherwise the layout is the best the area allows.
    bool complete = false;
    // The size of the labels' text, relative to the font they were asked in, and that of the
    // angle's label, relative to the others': smaller where they find no place otherwise.
    double textScale = 1;
    double angleTextScale = 1;

    QPointF point(Corner c) const { return points[static_cast<std::size_t>(c)]; }
};

// \return the figure laid out in \a area: the triangle as large as its labels let it be; each
// label outside the triangle beside what it names, except the angle's, which stands inside its
// angle beyond the arc (led out along the bisector when the angle is thin); no label touching a
// side, the right-angle mark or another label; the arc clear of the mark; all inside \a area.
FigureLayout PlaceFigure(const FigureModel &figure, const QRectF &area,
                         const FigureMetrics &metrics);

} // namespace velorim
