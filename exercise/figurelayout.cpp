#include "figurelayout.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace velorim {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Epsilon = 1e-9;

constexpr std::array<Quantity, 3> Sides = {Quantity::Hyp, Quantity::Adj, Quantity::Opp};

QPointF Rotated(QPointF p, double radians)
{
    const double c = std::cos(radians), s = std::sin(radians);
    return {p.x() * c - p.y() * s, p.x() * s + p.y() * c};
}

// Sizes of the drawing, in lines of the labels' font.
constexpr double GapLines = 0.3; // between a label and what it belongs to
constexpr double LineWidthLines = 1.0 / 13;
constexpr double MarkLines = 0.7;        // side of the right-angle square
constexpr double ArcLines = 1.4;         // radius of the angle's arc, at least
constexpr double SmallestArcLines = 0.5; // on a triangle too small for it
constexpr double FirstMarginLines = 1.6; // room around the triangle for its labels, at first
constexpr double MarginStepLines = 0.5;  // and more at each try
constexpr int Tries = 30;

// \return how far a box of \a size centred on a point reaches in the direction \a d (unit).
double Reach(QSizeF size, QPointF d)
{
    return std::abs(d.x()) * size.width() / 2 + std::abs(d.y()) * size.height() / 2;
}

QPointF Unit(QPointF v)
{
    const double length = std::hypot(v.x(), v.y());
    return length > 0 ? v / length : QPointF(1, 0);
}

double Cross(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}

double PointSegmentDistance(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF closest = a + ab * t;
    return std::hypot(p.x() - closest.x(), p.y() - closest.y());
}

bool SegmentsCross(QPointF a, QPointF b, QPointF c, QPointF d)
{
    const double d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    const double d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// \return the distance between a box and a segment (0 when they meet).
double BoxSegmentDistance(const QRectF &box, QPointF a, QPointF b)
{
    if (box.contains(a) || box.contains(b))
        return 0;
    const std::array<QPointF, 4> corners = {box.topLeft(), box.topRight(), box.bottomRight(),
                                            box.bottomLeft()};
    double nearest = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < 4; ++i) {
        const QPointF p = corners[i], q = corners[(i + 1) % 4];
        if (SegmentsCross(a, b, p, q))
            return 0;
        nearest = std::min({nearest, PointSegmentDistance(p, a, b), PointSegmentDistance(a, p, q),
                            PointSegmentDistance(b, p, q)});
    }
    return nearest;
}

// \return the distance from a point to a box (0 inside).
double PointBoxDistance(QPointF p, const QRectF &box)
{
    const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
    const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
    return std::hypot(dx, dy);
}

bool InsideTriangle(QPointF p, const std::array<QPointF, 3> &t)
{
    const double d1 = Cross(t[1] - t[0], p - t[0]);
    const double d2 = Cross(t[2] - t[1], p - t[1]);
    const double d3 = Cross(t[0] - t[2], p - t[2]);
    return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

QRectF BoxAround(QPointF centre, QSizeF size)
{
    return {centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(),
            size.height()};
}

// One attempt at laying the figure out with the triangle at a given size.
class Placer
{
public:
    Placer(const FigureModel &figure, const FigureMetrics &metrics, const QRectF &region,
           FigureLayout &layout)
        : figure(figure), metrics(metrics), region(region), layout(layout),
          gap(metrics.lineHeight * GapLines)
    {
    }

    // \return whether every label found a place.
    bool place()
    {
        const QPointF right = layout.point(Corner::Right);
        const QPointF angle = layout.point(Corner::Angle);
        const QPointF third = layout.point(Corner::Third);
        const QPointF toAngle = Unit(angle - right), toThird = Unit(third - right);
        markBox = QRectF(right, right + (toAngle + toThird) * layout.markSize).normalized();

        bool all = true;
        for (qsizetype i = 0; i < figure.labels.size(); ++i) {
            if (figure.labels[i].role == LabelRole::Letter)
                all = placeLetter(i) && all;
        }
        for (qsizetype i = 0; i < figure.labels.size(); ++i) {
            if (figure.labels[i].role == LabelRole::AngleValue)
                all = placeAngleValue(i) && all;
        }
        for (Quantity side : Sides)
            all = placeSide(side) && all;
        return all;
    }

private:
    QSizeF sizeOf(qsizetype i) const { return metrics.textSize(figure.labels[i]); }

    // \return whether \a box may hold a label: inside the region, clear of the sides, the
    // right-angle mark and every label placed, and outside the triangle unless \a inside.
    bool fits(const QRectF &box, bool inside) const
    {
        if (!region.contains(box))
            return false;
        const std::array<QPointF, 3> &p = layout.points;
        for (std::size_t i = 0; i < 3; ++i) {
            if (BoxSegmentDistance(box, p[i], p[(i + 1) % 3]) < gap * 0.6)
                return false;
        }
        if (InsideTriangle(box.center(), p) != inside)
            return false;
        if (box.intersects(markBox.adjusted(-gap, -gap, gap, gap)))
            return false;
        const double spacing = gap * 0.5;
        for (const QRectF &other : placed) {
            if (box.adjusted(-spacing, -spacing, spacing, spacing).intersects(other))
                return false;
        }
        return true;
    }

    // Keeps for the labels \a labels the first of their \a candidates (one box per label) that
    // fits; without one, the first candidate, and reports the failure.
    bool choose(const QList<qsizetype> &labels, const QList<QList<QRectF>> &candidates, bool inside)
    {
        for (const QList<QRectF> &boxes : candidates) {
            if (std::all_of(boxes.begin(), boxes.end(),
                            [&](const QRectF &box) { return fits(box, inside); })) {
                for (qsizetype k = 0; k < labels.size(); ++k) {
                    layout.labelBoxes[labels[k]] = boxes[k];
                    placed.append(boxes[k]);
                }
                return true;
            }
        }
        for (qsizetype k = 0; k < labels.size() && !candidates.isEmpty(); ++k)
            layout.labelBoxes[labels[k]] = candidates.first()[k];
        return false;
    }

    // \return boxes of \a size around \a at, outward along \a outward turned by each of
    // \a turnsDeg, at each of \a extras gaps further.
    QList<QList<QRectF>> around(QPointF at, QPointF outward, QSizeF size,
                                std::initializer_list<double> turnsDeg,
                                std::initializer_list<double> extras) const
    {
        QList<QList<QRectF>> candidates;
        for (double extra : extras) {
            for (double turnDeg : turnsDeg) {
                const QPointF d = Rotated(outward, turnDeg * Pi / 180);
                candidates.append({BoxAround(at + d * (gap + Reach(size, d) + extra * gap), size)});
            }
        }
        return candidates;
    }

    bool placeLetter(qsizetype i)
    {
        const Corner corner = figure.labels[i].corner;
        const QPointF at = layout.point(corner);
        QPointF sum;
        for (Corner other : {Corner::Right, Corner::Angle, Corner::Third}) {
            if (other != corner)
                sum += Unit(layout.point(other) - at);
        }
        return choose({i},
                      around(at, Unit(-sum), sizeOf(i), {0, 20, -20, 40, -40, 60, -60, 80, -80},
                             {0.0, 0.5, 1.0, 2.0}),
                      false);
    }

    // Inside the angle along its bisector, just beyond the arc, which grows to reach it; when
    // the angle is too narrow, outside its vertex beside the letter.
    bool placeAngleValue(qsizetype i)
    {
        const QPointF vertex = layout.point(Corner::Angle);
        const QPointF toRight = Unit(layout.point(Corner::Right) - vertex);
        const QPointF toThird = Unit(layout.point(Corner::Third) - vertex);
        const QPointF bisector = Unit(toRight + toThird);
        const QSizeF size = sizeOf(i);
        const double adjacent = QLineF(vertex, layout.point(Corner::Right)).length();
        QList<QList<QRectF>> inside;
        for (double distance = layout.arcRadius + gap + Reach(size, bisector); distance < adjacent;
             distance += gap) {
            const QRectF box = BoxAround(vertex + bisector * distance, size);
            if (PointBoxDistance(vertex, box) >= layout.arcRadius + gap * 0.5)
                inside.append({box});
        }
        if (choose({i}, inside, true)) {
            const double reach = PointBoxDistance(vertex, layout.labelBoxes[i]) - gap * 0.8;
            layout.arcRadius =
                std::max(layout.arcRadius, std::min(reach, adjacent - layout.markSize * 2));
            return true;
        }
        return choose({i},
                      around(vertex, Unit(-(toRight + toThird)), size,
                             {30, -30, 60, -60, 90, -90, 0, 120, -120}, {0.0, 1.0, 2.0, 4.0}),
                      false);
    }

    // A side's value and word as one block, the value above the word, outside the side.
    bool placeSide(Quantity side)
    {
        QList<qsizetype> labels;
        QList<QSizeF> sizes;
        for (LabelRole role : {LabelRole::SideValue, LabelRole::SideWord}) {
            for (qsizetype i = 0; i < figure.labels.size(); ++i) {
                if (figure.labels[i].side == side && figure.labels[i].role == role) {
                    labels.append(i);
                    sizes.append(sizeOf(i));
                }
            }
        }
        if (labels.isEmpty())
            return true;
        QSizeF block;
        for (const QSizeF &size : sizes)
            block = QSizeF(std::max(block.width(), size.width()), block.height() + size.height());

        const std::array<Corner, 2> ends = FigureModel::Ends(side);
        const QPointF a = layout.point(ends[0]), b = layout.point(ends[1]);
        const QPointF along = b - a;
        QPointF normal = Unit(QPointF(-along.y(), along.x()));
        const QPointF middle = (a + b) / 2;
        const QPointF centroid = (layout.points[0] + layout.points[1] + layout.points[2]) / 3;
        if (QPointF::dotProduct(normal, middle - centroid) < 0)
            normal = -normal;
        QList<QList<QRectF>> candidates;
        for (double extra : {0.0, 1.0, 2.0, 4.0, 6.0, 9.0, 12.0}) {
            for (double shift : {0.0, 0.12, -0.12, 0.25, -0.25, 0.38, -0.38}) {
                const QRectF box = BoxAround(
                    middle + along * shift + normal * (gap + Reach(block, normal) + extra * gap),
                    block);
                QList<QRectF> lines;
                double top = box.top();
                for (const QSizeF &size : sizes) {
                    lines.append(QRectF(box.center().x() - size.width() / 2, top, size.width(),
                                        size.height()));
                    top += size.height();
                }
                candidates.append(lines);
            }
        }
        return choose(labels, candidates, false);
    }

    const FigureModel &figure;
    const FigureMetrics &metrics;
    const QRectF region;
    FigureLayout &layout;
    const double gap;
    QRectF markBox;
    QList<QRectF> placed;
};

} // namespace

FigureLayout PlaceFigure(const FigureModel &figure, const QRectF &area,
                         const FigureMetrics &metrics)
{
    FigureLayout layout;
    if (figure.isEmpty() || area.isEmpty())
        return layout;
    const double line = metrics.lineHeight;
    layout.lineWidth = std::max(1.0, line * LineWidthLines);
    layout.labelBoxes.resize(figure.labels.size());

    // The note stands under everything else, centred.
    QRectF region = area;
    for (qsizetype i = 0; i < figure.labels.size(); ++i) {
        if (figure.labels[i].role != LabelRole::Note)
            continue;
        const QSizeF size = metrics.textSize(figure.labels[i]);
        layout.labelBoxes[i] = QRectF(area.center().x() - size.width() / 2,
                                      area.bottom() - size.height(), size.width(), size.height());
        region.setBottom(area.bottom() - size.height() - line * GapLines);
    }

    double left = 1, right = 0, top = 1, bottom = 0;
    for (const QPointF &p : figure.points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    const QRectF unitBox(QPointF(left, top), QPointF(right, bottom));

    // The triangle as large as the region allows with room for its labels; smaller until
    // every label finds a place.
    double margin = line * FirstMarginLines;
    std::optional<FigureLayout> largest;
    for (int tries = 0; tries < Tries; ++tries, margin += line * MarginStepLines) {
        FigureLayout attempt = layout;
        const QRectF inner = region.adjusted(margin, margin, -margin, -margin);
        if (inner.width() <= 0 || inner.height() <= 0)
            break;
        const double scale = std::min(inner.width() / std::max(unitBox.width(), Epsilon),
                                      inner.height() / std::max(unitBox.height(), Epsilon));
        const QPointF offset = inner.center() - unitBox.center() * scale;
        for (std::size_t i = 0; i < 3; ++i)
            attempt.points[i] = figure.points[i] * scale + offset;

        const QPointF square = attempt.point(Corner::Right);
        const QPointF vertex = attempt.point(Corner::Angle);
        const double legs = std::min(QLineF(square, vertex).length(),
                                     QLineF(square, attempt.point(Corner::Third)).length());
        attempt.markSize = std::min(line * MarkLines, legs * 0.2);
        attempt.arcRadius =
            std::min(line * ArcLines, QLineF(vertex, square).length() - attempt.markSize * 2);
        attempt.arcRadius = std::max(attempt.arcRadius, line * SmallestArcLines);
        const QLineF toRight(vertex, square), toThird(vertex, attempt.point(Corner::Third));
        // On screen y points down: QLineF::angle() is already counter-clockwise as drawn.
        attempt.arcStartDeg = toRight.angle();
        attempt.arcSpanDeg = toRight.angleTo(toThird);
        if (attempt.arcSpanDeg > 180)
            attempt.arcSpanDeg -= 360;

        if (Placer(figure, metrics, region, attempt).place())
            return attempt;
        if (!largest)
            largest = attempt;
    }
    // No size lets every label find a place: the largest, whatever overlaps.
    return largest.value_or(layout);
}

} // namespace velorim
