#include "figurelayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace velorim {

namespace {

// Sizes of the drawing, in lines of the labels' font.
constexpr double GapLines = 0.3;          // between a label and what it names
constexpr double SideClearLines = 0.18;   // between a label outside and any side
constexpr double SpacingLines = 0.25;     // between two labels
constexpr double AngleSpacingLines = 0.6; // between the angle's label and any other label
constexpr double AngleClearLines = 0.2;   // between the angle's label and the sides around it
constexpr double NoteSpacingLines = 1.0;  // between the note and a label on its line
constexpr double BeyondArcLines = 0.25;   // between the arc and the angle's label
constexpr double LineWidthLines = 1.0 / 13;
constexpr double MarkLines = 0.7;         // side of the right-angle square, at most
constexpr double ArcLines = 1.5;          // radius of the angle's arc, where there is room
constexpr double ArcLengthLines = 1.1;    // length of the arc of a thin angle, likewise
constexpr double SmallestArcLines = 0.45; // radius of the arc, at least
constexpr double LargestArcLines = 3.0;   // and at most
constexpr double ArcToMarkLines = 0.4;    // between the arc and the right-angle mark
constexpr double LeaderLines = 2.5;       // a label farther beyond the arc gets a leader line
constexpr double LeaderGapLines = 0.15;   // between the leader line and its label
constexpr double StepLines = 0.15;        // step of the angle label's search outwards

// How the angle's label's place is sought: the room it keeps, in lines of the font, from the
// sides around it, beyond the arc, from the right-angle mark and from the other labels; the
// step between the rays it is sought on, and its step outwards along them.
struct AngleSearch
{
    double sides;
    double arc;
    double mark;
    double labels;
    double rayStep;
    double step;
};
// Where there is room; and where the angle is too narrow for that, nearer everything, sought
// more finely, yet more than half a line from the other labels even once every label is
// written at 9/10 of the font.
constexpr AngleSearch Roomy{AngleClearLines,   BeyondArcLines, SpacingLines,
                            AngleSpacingLines, 0.06,           StepLines};
constexpr AngleSearch Tight{0.13, 0.13, 0.13, 0.56, 0.02, StepLines / 3};

// How the triangle's size is searched: at most this many sizes, and after a size where the
// labels did not all find a place, this much smaller.
constexpr int Tries = 24;
constexpr double Shrink = 0.97;

double Length(QPointF v)
{
    return std::sqrt(v.x() * v.x() + v.y() * v.y());
}

QPointF Unit(QPointF v)
{
    const double length = Length(v);
    return length > 0 ? v / length : QPointF(1, 0);
}

QPointF Rotated(QPointF p, double radians)
{
    const double c = std::cos(radians), s = std::sin(radians);
    return {p.x() * c - p.y() * s, p.x() * s + p.y() * c};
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
    return Length(p - (a + ab * t));
}

bool SegmentsCross(QPointF a, QPointF b, QPointF c, QPointF d)
{
    const double d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    const double d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

std::array<QPointF, 4> CornersOf(const QRectF &box)
{
    return {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
}

// \return the distance from a point to a box (0 inside).
double PointBoxDistance(QPointF p, const QRectF &box)
{
    const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
    const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
    return std::sqrt(dx * dx + dy * dy);
}

// \return the distance between a box and a segment (0 when they meet).
double BoxSegmentDistance(const QRectF &box, QPointF a, QPointF b)
{
    double nearest = std::min(PointBoxDistance(a, box), PointBoxDistance(b, box));
    if (nearest == 0)
        return 0;
    const std::array<QPointF, 4> corners = CornersOf(box);
    for (std::size_t i = 0; i < 4; ++i) {
        if (SegmentsCross(a, b, corners[i], corners[(i + 1) % 4]))
            return 0;
        nearest = std::min(nearest, PointSegmentDistance(corners[i], a, b));
    }
    return nearest;
}

// \return the distance between two boxes (0 when they meet).
double BoxDistance(const QRectF &one, const QRectF &two)
{
    const double dx = std::max({two.left() - one.right(), 0.0, one.left() - two.right()});
    const double dy = std::max({two.top() - one.bottom(), 0.0, one.top() - two.bottom()});
    return std::sqrt(dx * dx + dy * dy);
}

bool InsideTriangle(QPointF p, const std::array<QPointF, 3> &t)
{
    const double d1 = Cross(t[1] - t[0], p - t[0]);
    const double d2 = Cross(t[2] - t[1], p - t[1]);
    const double d3 = Cross(t[0] - t[2], p - t[2]);
    return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

// \return how far a box of \a size centred on a point reaches in the direction \a d (unit).
double Reach(QSizeF size, QPointF d)
{
    return std::abs(d.x()) * size.width() / 2 + std::abs(d.y()) * size.height() / 2;
}

QRectF BoxAround(QPointF centre, QSizeF size)
{
    return {centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(),
            size.height()};
}

QRectF BoundsOf(const std::array<QPointF, 3> &points)
{
    double left = points[0].x(), right = left, top = points[0].y(), bottom = top;
    for (const QPointF &p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// \return where the ray from \a from along \a direction (unit) leaves through the segment ab,
// as a distance along the ray; infinity when it does not meet it.
double RayToSegment(QPointF from, QPointF direction, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double denominator = Cross(direction, ab);
    if (std::abs(denominator) < 1e-12)
        return std::numeric_limits<double>::infinity();
    const double t = Cross(a - from, ab) / denominator;
    const double u = Cross(a - from, direction) / denominator;
    return t > 0 && u >= 0 && u <= 1 ? t : std::numeric_limits<double>::infinity();
}

// The triangle of \a figure at \a scale, its unit box's corner at \a origin: its corners, the
// widths of its strokes, the right-angle mark and the arc's directions. The arc's radius and
// the labels come from the Placer.
FigureLayout Frame(const FigureModel &figure, double scale, QPointF origin, double line)
{
    FigureLayout layout;
    const QPointF unitCorner = BoundsOf(figure.points).topLeft();
    for (std::size_t i = 0; i < 3; ++i)
        layout.points[i] = (figure.points[i] - unitCorner) * scale + origin;
    layout.lineWidth = std::max(1.0, line * LineWidthLines);
    layout.labelBoxes.resize(figure.labels.size());

    const QPointF square = layout.point(Corner::Right);
    const QPointF vertex = layout.point(Corner::Angle);
    const QPointF third = layout.point(Corner::Third);
    const double legs = std::min(Length(vertex - square), Length(third - square));
    layout.markSize = std::min(line * MarkLines, legs * 0.2);
    const QLineF toRight(vertex, square), toThird(vertex, third);
    // On screen y points down: QLineF::angle() is already counter-clockwise as drawn.
    layout.arcStartDeg = toRight.angle();
    layout.arcSpanDeg = toRight.angleTo(toThird);
    if (layout.arcSpanDeg > 180)
        layout.arcSpanDeg -= 360;
    return layout;
}

// A place for a label, or for a side's value and word (one box each), and what it costs.
struct Candidate
{
    std::array<QRectF, 2> boxes;
    int count = 1;
    double cost = 0;
};

// Among the candidates considered: the cheapest that fits, and the cheapest of all.
struct Choice
{
    std::optional<Candidate> fitting;
    std::optional<Candidate> cheapest;
};

// Places the labels of a figure around its triangle, each at the cheapest of its candidate
// places that fits: inside the bounds when there are some, clear of the sides, of the marks and
// of the labels placed before. A candidate costs what it strays from the best place, and how
// much smaller it makes the triangle that the area can hold.
class Placer
{
public:
    Placer(const FigureModel &figure, const QList<QSizeF> &sizes, double line, FigureLayout &layout,
           const QRectF &area, bool bounded)
        : figure(figure), sizes(sizes), layout(layout), area(area), bounded(bounded), line(line),
          // The sides' strokes reach half their width beyond the corners.
          triangleBox(BoundsOf(layout.points)
                          .adjusted(-layout.lineWidth, -layout.lineWidth, layout.lineWidth,
                                    layout.lineWidth)),
          extent(triangleBox)
    {
        const QPointF right = layout.point(Corner::Right);
        const QPointF alongAngle = Unit(layout.point(Corner::Angle) - right) * layout.markSize;
        const QPointF alongThird = Unit(layout.point(Corner::Third) - right) * layout.markSize;
        markBox = QRectF(right, right + alongAngle + alongThird).normalized();
    }

    // \return whether every label found a place; those that did not stand at their best one.
    bool place()
    {
        bool all = true;
        for (qsizetype i = 0; i < figure.labels.size(); ++i) {
            if (figure.labels[i].role == LabelRole::Letter)
                all = placeLetter(i) && all;
        }
        for (qsizetype i = 0; i < figure.labels.size(); ++i) {
            if (figure.labels[i].role == LabelRole::AngleValue)
                all = placeAngleValue(i) && all;
        }
        for (Quantity side : {Quantity::Hyp, Quantity::Adj, Quantity::Opp})
            all = placeSide(side) && all;
        for (qsizetype i = 0; i < figure.labels.size(); ++i) {
            if (figure.labels[i].role == LabelRole::Note)
                all = placeNote(i) && all;
        }
        return all;
    }

    // \return the box of the triangle and of its labels.
    QRectF drawing() const { return extent; }
    // \return how many times larger the triangle could be drawn in the area with its labels
    // reaching out as far as they do.
    double room() const { return growthLeft(extent); }

private:
    QSizeF sizeOf(qsizetype i) const { return sizes[i]; }

    // \return whether \a box keeps \a spacing from every label placed, and more from the
    // angle's.
    bool clearOfLabels(const QRectF &box, double spacing) const
    {
        for (const auto &[other, role] : placed) {
            const double needed =
                role == LabelRole::AngleValue ? line * AngleSpacingLines : spacing;
            if (BoxDistance(box, other) < needed)
                return false;
        }
        return true;
    }

    // \return whether \a box may hold a label outside the triangle, \a spacing lines from the
    // labels placed.
    bool fitsOutside(const QRectF &box, double spacing = SpacingLines) const
    {
        if (bounded && !area.contains(box))
            return false;
        if (!clearOfLabels(box, line * spacing))
            return false;
        // Far enough from the triangle's box, it is clear of the sides.
        if (BoxDistance(box, triangleBox) < line * SideClearLines) {
            const std::array<QPointF, 3> &p = layout.points;
            for (std::size_t i = 0; i < 3; ++i) {
                if (BoxSegmentDistance(box, p[i], p[(i + 1) % 3]) < line * SideClearLines)
                    return false;
            }
            if (InsideTriangle(box.center(), p))
                return false;
        }
        return layout.leader.isNull() ||
               BoxSegmentDistance(box, layout.leader.p1(), layout.leader.p2()) >= line * spacing;
    }

    // \return whether \a box may hold the angle's label: inside the triangle clear of its sides
    // and of the right-angle mark, beyond the arc of radius \a radius, keeping the room \a search
    // says.
    bool fitsInAngle(const QRectF &box, double radius, const AngleSearch &search) const
    {
        if (bounded && !area.contains(box))
            return false;
        const std::array<QPointF, 3> &p = layout.points;
        for (const QPointF &corner : CornersOf(box)) {
            if (!InsideTriangle(corner, p))
                return false;
        }
        for (std::size_t i = 0; i < 3; ++i) {
            if (BoxSegmentDistance(box, p[i], p[(i + 1) % 3]) < line * search.sides)
                return false;
        }
        if (PointBoxDistance(layout.point(Corner::Angle), box) < radius + line * search.arc)
            return false;
        if (BoxDistance(box, markBox) < line * search.mark)
            return false;
        return std::all_of(placed.begin(), placed.end(), [&](const auto &other) {
            return BoxDistance(box, other.first) >= line * search.labels;
        });
    }

    // \return how many times larger the triangle could be drawn in the area with the labels
    // reaching out of its box as far as those of \a drawing.
    double growthLeft(const QRectF &drawing) const
    {
        const QSizeF out = drawing.size() - triangleBox.size();
        return std::min((area.width() - out.width()) / triangleBox.width(),
                        (area.height() - out.height()) / triangleBox.height());
    }

    // \return how much \a candidate makes the triangle smaller, in lines of its larger side.
    double growthCost(const Candidate &candidate) const
    {
        QRectF grown = extent;
        for (int k = 0; k < candidate.count; ++k)
            grown |= candidate.boxes[k];
        return (growthLeft(extent) - growthLeft(grown)) *
               std::max(triangleBox.width(), triangleBox.height()) / line;
    }

    // Keeps \a candidate in \a choice if it is the cheapest yet that fits outside the triangle,
    // \a spacing lines from the labels placed, or while none fits, the cheapest yet.
    void consider(Choice &choice, Candidate candidate, double spacing = SpacingLines) const
    {
        // Its own cost alone may already rule it out.
        if (choice.fitting && candidate.cost >= choice.fitting->cost)
            return;
        candidate.cost += growthCost(candidate);
        if (choice.fitting && candidate.cost >= choice.fitting->cost)
            return;
        if (!choice.cheapest || candidate.cost < choice.cheapest->cost)
            choice.cheapest = candidate;
        for (int k = 0; k < candidate.count; ++k) {
            if (!fitsOutside(candidate.boxes[k], spacing))
                return;
        }
        choice.fitting = candidate;
    }

    // Puts \a labels (one box each) at the choice's place that fits; without one, at the
    // cheapest, and reports the failure.
    bool settle(const QList<qsizetype> &labels, const Choice &choice)
    {
        const std::optional<Candidate> &chosen = choice.fitting ? choice.fitting : choice.cheapest;
        if (!chosen)
            return labels.isEmpty();
        for (qsizetype k = 0; k < labels.size(); ++k)
            keep(labels[k], chosen->boxes[k]);
        return choice.fitting.has_value();
    }

    void keep(qsizetype label, const QRectF &box)
    {
        layout.labelBoxes[label] = box;
        placed.append({box, figure.labels[label].role});
        extent = extent.united(box);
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
        const QPointF outward = Unit(-sum);
        const QSizeF size = sizeOf(i);
        Choice choice;
        for (double turnDeg :
             {0, 15, -15, 30, -30, 45, -45, 60, -60, 75, -75, 90, -90, 105, -105, 120, -120}) {
            const QPointF d = Rotated(outward, turnDeg * std::numbers::pi / 180);
            for (double extra : {0.0, 0.5, 1.0}) {
                const double distance = line * (GapLines + extra * GapLines) + Reach(size, d);
                consider(choice, {{BoxAround(at + d * distance, size)},
                                  1,
                                  0.4 * std::abs(turnDeg) / 45 + 0.3 * extra});
            }
        }
        return settle({i}, choice);
    }

    // Inside the angle, near the bisector, just beyond an arc as large as there is room for.
    // A label that must stand far beyond the arc, in a thin angle, is led out to it by a line
    // along the bisector. Where the angle is too narrow for that, the label keeps closer to the
    // sides and the arc; it never leaves the triangle: without room it stands where it keeps
    // farthest from the sides, and the triangle is to be drawn larger.
    bool placeAngleValue(qsizetype i)
    {
        const QPointF vertex = layout.point(Corner::Angle);
        const QPointF square = layout.point(Corner::Right);
        const QPointF third = layout.point(Corner::Third);
        const double adjacent = Length(square - vertex);

        // The arc keeps clear of the right-angle mark, whose nearest point is on the adjacent
        // side, markSize before the right angle.
        const double largest = adjacent - layout.markSize - line * ArcToMarkLines;
        const double smallest = line * SmallestArcLines;
        const double angle = std::acos(std::clamp(
            QPointF::dotProduct(Unit(square - vertex), Unit(third - vertex)), -1.0, 1.0));
        const double wanted =
            line * std::min(std::max(ArcLines, ArcLengthLines / angle), LargestArcLines);
        for (const AngleSearch &search : {Roomy, Tight}) {
            double radius = std::max(std::min(wanted, largest), smallest);
            for (;;) {
                const auto [best, onBisector] = angleChoice(i, radius, search);
                if (best) {
                    layout.arcRadius = radius;
                    const Candidate &chosen =
                        best->cost > LeaderLines && onBisector ? *onBisector : *best;
                    keep(i, chosen.boxes[0]);
                    if (chosen.cost > LeaderLines)
                        layout.leader = leaderTo(chosen.boxes[0]);
                    return true;
                }
                if (radius <= smallest)
                    break;
                radius = std::max(smallest, radius * 0.8);
            }
        }

        // No room inside at this size: the smallest arc, and the label where it keeps farthest
        // from the sides, still inside the triangle.
        layout.arcRadius = smallest;
        const std::array<QPointF, 3> &p = layout.points;
        const double a = Length(p[1] - p[2]), b = Length(p[2] - p[0]), c = Length(p[0] - p[1]);
        const QPointF incentre = (p[0] * a + p[1] * b + p[2] * c) / (a + b + c);
        keep(i, BoxAround(incentre, sizeOf(i)));
        return false;
    }

    // \return the cheapest place of the angle's label \a i beyond an arc of \a radius, on rays
    // from the vertex between the angle's sides, as \a search says; and the cheapest on the
    // bisector. A place costs how far it stands beyond the arc and off the bisector.
    std::pair<std::optional<Candidate>, std::optional<Candidate>>
    angleChoice(qsizetype i, double radius, const AngleSearch &search) const
    {
        const QPointF vertex = layout.point(Corner::Angle);
        const QPointF square = layout.point(Corner::Right);
        const QPointF third = layout.point(Corner::Third);
        const QPointF toRight = Unit(square - vertex), toThird = Unit(third - vertex);
        const QSizeF size = sizeOf(i);
        std::optional<Candidate> best, onBisector;
        // Rays from the bisector (t = 0.5) towards either side, nearer the bisector first.
        for (int k = 0; k < int(0.46 / search.rayStep) * 2 + 1; ++k) {
            const double t = 0.5 + (k % 2 ? 1 : -1) * ((k + 1) / 2) * search.rayStep;
            const QPointF ray = Unit(toRight * (1 - t) + toThird * t);
            const double far =
                std::min(RayToSegment(vertex, ray, square, third), Length(third - vertex));
            const double offRay = 2 * std::abs(t - 0.5);
            if (best && offRay >= best->cost)
                break;
            // Nearer, the box would meet one of the angle's sides.
            double d = radius + Reach(size, ray);
            for (QPointF side : {toRight, toThird}) {
                const double sine = std::abs(Cross(side, ray));
                const QPointF normal(-side.y(), side.x());
                d = std::max(d, (Reach(size, normal) + line * search.sides) / sine);
            }
            for (; d < far; d += line * search.step) {
                const QRectF box = BoxAround(vertex + ray * d, size);
                const double beyond = (PointBoxDistance(vertex, box) - radius) / line;
                if (best && beyond + offRay >= best->cost)
                    break;
                if (!fitsInAngle(box, radius, search))
                    continue;
                const Candidate candidate{{box}, 1, beyond + offRay};
                best = candidate;
                if (k == 0)
                    onBisector = candidate;
                break;
            }
        }
        return {best, onBisector};
    }

    // \return the line from just beyond the arc to near \a box, along the ray from the angle's
    // vertex through the box's centre.
    QLineF leaderTo(const QRectF &box) const
    {
        const QPointF vertex = layout.point(Corner::Angle);
        const QPointF towards = Unit(box.center() - vertex);
        double entry = Length(box.center() - vertex);
        const std::array<QPointF, 4> corners = CornersOf(box);
        for (std::size_t k = 0; k < 4; ++k)
            entry =
                std::min(entry, RayToSegment(vertex, towards, corners[k], corners[(k + 1) % 4]));
        return QLineF(vertex + towards * (layout.arcRadius + line * BeyondArcLines / 2),
                      vertex + towards * (entry - line * LeaderGapLines));
    }

    // The labels of a side, its value first, and the sizes of their lines.
    struct SideBlock
    {
        QList<qsizetype> labels;
        QList<QSizeF> sizes;
    };

    SideBlock blockOf(Quantity side) const
    {
        SideBlock block;
        for (LabelRole role : {LabelRole::SideValue, LabelRole::SideWord}) {
            for (qsizetype i = 0; i < figure.labels.size(); ++i) {
                if (figure.labels[i].side == side && figure.labels[i].role == role) {
                    block.labels.append(i);
                    block.sizes.append(sizeOf(i));
                }
            }
        }
        return block;
    }

    // \return the places of a side's value and word as one block, the value above the word,
    // outside the side near its middle.
    Choice sideChoice(Quantity side, const SideBlock &lines) const
    {
        const double between = line * 0.15;
        QSizeF block(0, -between);
        for (const QSizeF &size : lines.sizes) {
            block = QSizeF(std::max(block.width(), size.width()),
                           block.height() + size.height() + between);
        }
        const std::array<Corner, 2> ends = FigureModel::Ends(side);
        const QPointF a = layout.point(ends[0]), b = layout.point(ends[1]);
        const QPointF along = b - a;
        QPointF normal = Unit(QPointF(-along.y(), along.x()));
        const QPointF middle = (a + b) / 2;
        const QPointF centroid = (layout.points[0] + layout.points[1] + layout.points[2]) / 3;
        if (QPointF::dotProduct(normal, middle - centroid) < 0)
            normal = -normal;
        Choice choice;
        for (double extra : {0.0, 0.5, 1.0, 2.0, 3.0, 4.5}) {
            for (double shift : {0.0, 0.1, -0.1, 0.2, -0.2, 0.3, -0.3, 0.4, -0.4}) {
                const QRectF box = BoxAround(
                    middle + along * shift +
                        normal * (line * (GapLines + extra * GapLines) + Reach(block, normal)),
                    block);
                Candidate candidate{
                    {}, int(lines.labels.size()), 2 * std::abs(shift) + 0.3 * extra};
                double top = box.top();
                for (qsizetype k = 0; k < lines.labels.size(); ++k) {
                    const QSizeF &size = lines.sizes[k];
                    candidate.boxes[k] = QRectF(box.center().x() - size.width() / 2, top,
                                                size.width(), size.height());
                    top += size.height() + between;
                }
                consider(choice, candidate);
            }
        }
        return choice;
    }

    bool placeSide(Quantity side)
    {
        const SideBlock block = blockOf(side);
        return block.labels.isEmpty() || settle(block.labels, sideChoice(side, block));
    }

    // Under the drawing, or beside the triangle at the drawing's foot, a word's width apart
    // from any label on its line.
    bool placeNote(qsizetype i)
    {
        const QSizeF size = sizeOf(i);
        const QRectF drawn = extent;
        const double under = drawn.bottom() + line * GapLines;
        const double centre = bounded ? area.center().x() : drawn.center().x();
        const auto apart = [&](const QRectF &box) {
            return std::none_of(placed.begin(), placed.end(), [&](const auto &other) {
                const QRectF &label = other.first;
                return box.top() < label.bottom() && label.top() < box.bottom() &&
                       BoxDistance(box, label) < line * NoteSpacingLines;
            });
        };
        Choice choice;
        const auto offer = [&](double left, double top, double cost) {
            const QRectF box(left, top, size.width(), size.height());
            if (apart(box))
                consider(choice, {{box}, 1, cost});
        };
        offer(centre - size.width() / 2, under, 0);
        offer(drawn.left(), under, 0.1);
        offer(drawn.right() - size.width(), under, 0.1);
        const double apartLine = line * NoteSpacingLines;
        for (double left = drawn.left() - size.width() - apartLine;
             left <= drawn.right() + apartLine; left += line / 2)
            offer(left, drawn.bottom() - size.height(),
                  0.3 + std::abs(left + size.width() / 2 - centre) / line * 0.01);
        return settle({i}, choice);
    }

    const FigureModel &figure;
    const QList<QSizeF> &sizes;
    FigureLayout &layout;
    const QRectF area;
    const bool bounded;
    const double line;
    const QRectF triangleBox;
    QRectF extent;
    QRectF markBox;
    QList<std::pair<QRectF, LabelRole>> placed;
};

} // namespace

FigureLayout PlaceFigure(const FigureModel &figure, const QRectF &area,
                         const FigureMetrics &metrics)
{
    if (figure.isEmpty() || area.isEmpty())
        return {};
    const double line = metrics.lineHeight;
    const QSizeF unit = BoundsOf(figure.points).size();
    QList<QSizeF> sizes;
    for (const FigureLabel &label : figure.labels)
        sizes.append(metrics.textSize(label));

    // From the triangle alone filling the area, smaller until it fits with its labels: the
    // labels placed freely around it tell how far they reach out, which gives the size to try
    // and where to put the drawing; then they are placed again inside the area. The angle's
    // label may need a larger triangle than that: the size is then sought between the two.
    double scale = std::min(area.width() / unit.width(), area.height() / unit.height());
    double tooSmall = 0;     // the angle's label found no place at this size
    double tooLarge = scale; // the labels reached out of the area at this size
    std::optional<FigureLayout> fallback;
    for (int tries = 0; tries < Tries; ++tries) {
        FigureLayout free = Frame(figure, scale, QPointF(), line);
        Placer around(figure, sizes, line, free, area, false);
        const bool placed = around.place();
        const double room = around.room();
        double next = scale * std::clamp(room, 0.5, 0.999);
        if (placed && room >= 1) {
            FigureLayout attempt =
                Frame(figure, scale, area.center() - around.drawing().center(), line);
            if (Placer(figure, sizes, line, attempt, area, true).place()) {
                attempt.complete = true;
                return attempt;
            }
            if (!fallback)
                fallback = attempt;
            next = scale * Shrink;
        }
        if (!placed) {
            tooSmall = scale;
            next = scale * Shrink;
        } else {
            tooLarge = scale;
        }
        if (next <= tooSmall)
            next = (tooSmall + tooLarge) / 2;
        if (tooLarge - tooSmall < tooLarge * 0.005)
            break;
        scale = next;
    }
    // No size lets every label find its place: the largest tried, whatever meets.
    if (!fallback) {
        fallback = Frame(figure, scale,
                         area.center() - QPointF(unit.width(), unit.height()) * scale / 2, line);
        Placer(figure, sizes, line, *fallback, area, true).place();
    }
    return *fallback;
}

} // namespace velorim
