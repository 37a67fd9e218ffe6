#pragma once

#include "figure.h"
#include "figurelayout.h"

#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

// What a reader would hold against a figure laid out in an area, measured from its layout
// alone. Distances are in lines of the labels' font.
struct FigureFaults
{
    // The angle's label is not inside its angle: between its two sides, inside the triangle,
    // a little clear of the sides, beyond the arc and near it; or, led out along the bisector
    // far beyond the arc, its leader line does not run from the arc to it. A label beyond the
    // side opposite the angle is outside it.
    bool angleLabelOutside = false;
    // Another label stands so near the angle's that they read as one text ("75° ?").
    bool angleLabelCrowded = false;
    bool arcTouchesMark = false;
    // Two labels meet, a label meets a side or the mark, or leaves the area.
    bool labelsMeet = false;
    // The triangle's extent over the area's, in the direction the triangle fills it most.
    double span = 0;

    bool any(double smallestSpan) const
    {
        return angleLabelOutside || angleLabelCrowded || arcTouchesMark || labelsMeet ||
               span < smallestSpan;
    }
    QString text() const
    {
        QStringList faults;
        if (angleLabelOutside)
            faults << QStringLiteral("angle's label outside its angle");
        if (angleLabelCrowded)
            faults << QStringLiteral("a label beside the angle's");
        if (arcTouchesMark)
            faults << QStringLiteral("arc on the right-angle mark");
        if (labelsMeet)
            faults << QStringLiteral("labels meet");
        faults << QStringLiteral("span %1").arg(span, 0, 'f', 2);
        return faults.join(QStringLiteral(", "));
    }
};

namespace figurefaults {

inline double Cross(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}

inline double Distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

inline double PointSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    return Distance(p, a + ab * t);
}

inline std::array<QPointF, 4> Corners(const QRectF &box)
{
    return {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
}

inline double PointBox(QPointF p, const QRectF &box)
{
    const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
    const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
    return std::hypot(dx, dy);
}

inline double SegmentBox(QPointF a, QPointF b, const QRectF &box)
{
    if (box.contains(a) || box.contains(b))
        return 0;
    const std::array<QPointF, 4> c = Corners(box);
    double nearest = std::min(PointBox(a, box), PointBox(b, box));
    for (std::size_t i = 0; i < 4; ++i) {
        QPointF crossing;
        if (QLineF(a, b).intersects(QLineF(c[i], c[(i + 1) % 4]), &crossing) ==
            QLineF::BoundedIntersection)
            return 0;
        nearest = std::min(nearest, PointSegment(c[i], a, b));
    }
    return nearest;
}

inline double BoxBox(const QRectF &one, const QRectF &two)
{
    const double dx = std::max({two.left() - one.right(), 0.0, one.left() - two.right()});
    const double dy = std::max({two.top() - one.bottom(), 0.0, one.top() - two.bottom()});
    return std::hypot(dx, dy);
}

// \return whether \a p lies strictly inside the triangle \a t.
inline bool InTriangle(QPointF p, const std::array<QPointF, 3> &t)
{
    const double d1 = Cross(t[1] - t[0], p - t[0]);
    const double d2 = Cross(t[2] - t[1], p - t[1]);
    const double d3 = Cross(t[0] - t[2], p - t[2]);
    return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

} // namespace figurefaults

// \return what is wrong with \a layout of \a figure in \a area, the labels' lines being
// \a lineHeight high.
inline FigureFaults FaultsOf(const velorim::FigureModel &figure,
                             const velorim::FigureLayout &layout, const QRectF &area,
                             double lineHeight)
{
    using namespace figurefaults;
    using velorim::Corner;
    using velorim::LabelRole;
    FigureFaults faults;
    const QPointF right = layout.point(Corner::Right);
    const QPointF vertex = layout.point(Corner::Angle);
    const QPointF third = layout.point(Corner::Third);
    const std::array<std::array<QPointF, 2>, 3> sides = {
        {{vertex, third}, {right, vertex}, {right, third}}};
    const double clear = lineHeight * 0.1;

    // The right-angle mark as painted: a square's two far sides on the legs.
    const QPointF alongAngle = (vertex - right) / Distance(vertex, right) * layout.markSize;
    const QPointF alongThird = (third - right) / Distance(third, right) * layout.markSize;
    const std::array<QPointF, 3> mark = {right + alongAngle, right + alongAngle + alongThird,
                                         right + alongThird};
    const double toMark =
        std::min(PointSegment(vertex, mark[0], mark[1]), PointSegment(vertex, mark[1], mark[2]));
    faults.arcTouchesMark =
        toMark - layout.arcRadius < std::max(2 * layout.lineWidth, lineHeight * 0.2);
    const QRectF markBox = QRectF(right, mark[1]).normalized();

    for (qsizetype i = 0; i < figure.labels.size(); ++i) {
        const QRectF &box = layout.labelBoxes[i];
        bool meets = !area.contains(box) || box.isEmpty();
        for (const auto &side : sides)
            meets = meets || SegmentBox(side[0], side[1], box) < clear;
        meets = meets || box.intersects(markBox);
        if (!layout.leader.isNull() && figure.labels[i].role != LabelRole::AngleValue)
            meets = meets || SegmentBox(layout.leader.p1(), layout.leader.p2(), box) < clear;
        for (qsizetype j = 0; j < figure.labels.size(); ++j)
            meets = meets || (j != i && box.intersects(layout.labelBoxes[j]));
        faults.labelsMeet = faults.labelsMeet || meets;
        if (figure.labels[i].role != LabelRole::AngleValue)
            continue;

        for (qsizetype j = 0; j < figure.labels.size(); ++j) {
            if (j != i && BoxBox(box, layout.labelBoxes[j]) < lineHeight * 0.5)
                faults.angleLabelCrowded = true;
        }
        // Between the two sides, clear of them, beyond the arc.
        const QPointF toRight = right - vertex, toThird = third - vertex;
        const double turn = Cross(toRight, toThird);
        bool inside = true;
        for (const QPointF &corner : Corners(box)) {
            const QPointF v = corner - vertex;
            inside = inside && Cross(toRight, v) * turn > 0 && Cross(v, toThird) * turn > 0;
        }
        for (const auto &side : sides)
            inside = inside && SegmentBox(side[0], side[1], box) >= clear;
        const double beyond = PointBox(vertex, box) - layout.arcRadius;
        inside = inside && beyond >= clear;
        for (const QPointF &corner : Corners(box))
            inside = inside && InTriangle(corner, layout.points);
        if (layout.leader.isNull()) {
            // Near the arc.
            inside = inside && beyond <= lineHeight * 3;
        } else {
            // Led out to it: a short line on a ray from the vertex, from just beyond the arc
            // to the label.
            const QPointF start = layout.leader.p1(), end = layout.leader.p2();
            const double fromVertex = Distance(vertex, start);
            inside = inside && InTriangle(start, layout.points) && fromVertex > layout.arcRadius &&
                     fromVertex < layout.arcRadius + lineHeight * 0.5;
            inside = inside && std::abs(Cross(start - vertex, end - vertex)) <
                                   Distance(vertex, start) * Distance(vertex, end) * 1e-3;
            inside = inside && PointBox(end, box) < lineHeight * 0.3;
            inside = inside && layout.leader.length() < lineHeight * 5;
        }
        faults.angleLabelOutside = !inside;
    }

    double left = area.right(), rightmost = area.left(), top = area.bottom(), bottom = area.top();
    for (const QPointF &p : layout.points) {
        left = std::min(left, p.x()), rightmost = std::max(rightmost, p.x());
        top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
    }
    faults.span = std::max((rightmost - left) / area.width(), (bottom - top) / area.height());
    return faults;
}
