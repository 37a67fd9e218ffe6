/*
 * Turns the exercise on screen into a drawable model: a triangle in a unit box, its texts and a
 * description to be read aloud. BuildFigure finds the true angle, brings it into the readable
 * range, and has Corners lay out the points in an orientation hashed from the exercise itself. The
 * labels are appended next, and the description comes last because it is composed from them. The
 * state is only read, and nothing is kept between calls.
 */
#include "figure.h"

#include "generator.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velorim {

namespace {

using Q = Quantity;

constexpr double Pi = std::numbers::pi;
constexpr double Epsilon = 1e-9;

constexpr std::size_t index(Corner c)
{
    return static_cast<std::size_t>(c);
}

constexpr std::array<Quantity, 3> Sides = {Q::Hyp, Q::Adj, Q::Opp};

// How the triangle is turned: which side lies horizontal, whether the opposite corner is below
// it, whether it is mirrored left to right, and a last tilt in degrees.
struct Orientation
{
    Quantity base;
    bool apexBelow;
    bool mirrored;
    double tiltDeg;
};

// FNV-1a over the exercise's letters, type and given values: the same exercise always turns
// the same way, and the random source is not touched.
Orientation OrientationOf(const ExerciseState &state, const ExerciseKind &kind)
{
    quint32 hash = 2166136261u;
    auto mix = [&hash](quint32 value) {
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= (value >> (8 * byte)) & 0xFFu;
            hash *= 16777619u;
        }
    };
    for (QChar c : state.TriangleName)
        mix(c.unicode());
    mix(state.RightVertex.unicode());
    mix(state.ExerciseType);
    mix(static_cast<quint32>(ValueOf(state, kind.firstShown)));
    mix(static_cast<quint32>(ValueOf(state, kind.secondShown)));
    hash ^= hash >> 15; // spread the last bytes into the low bits that choose
    hash *= 2246822519u;
    hash ^= hash >> 13;

    static constexpr std::array<double, 4> tilts = {0, 0, 25, -25};
    // The divisors 3, 2, 2 and 4 split one hash into independent choices, so hash % 48 decides
    // them all. For 29: 29 % 3 = 2 gives Opp as base, 9 % 2 = 1 puts the apex below, 4 % 2 = 0
    // leaves it unmirrored, and 2 % 4 = 2 tilts by 25.
    return {Sides[hash % 3], (hash / 3) % 2 == 1, (hash / 6) % 2 == 1, tilts[(hash / 12) % 4]};
}

// \return the exercise's angle in degrees as the data determine it.
double TrueAngleDeg(const ExerciseState &state, const ExerciseKind &kind)
{
    if (!kind.seeksAngle())
        return state.AngleDeg;
    // Both lengths are in tenths of a centimetre, so the unit cancels out; the inverse ratio is
    // then converted from radians to degrees.
    const long double ratio = static_cast<long double>(ValueOf(state, kind.numerator)) /
                              static_cast<long double>(ValueOf(state, kind.denominator));
    return static_cast<double>(InverseRatio(kind.ratio, ratio)) * 180 / Pi;
}

QPointF Rotated(QPointF p, double radians)
{
    const double c = std::cos(radians), s = std::sin(radians);
    return {p.x() * c - p.y() * s, p.x() * s + p.y() * c};
}

// The corners of the triangle with the angle \a angleDeg at its Angle corner, turned by
// \a turn, in the unit box with y downwards.
std::array<QPointF, 3> Corners(double angleDeg, const Orientation &turn)
{
    const double a = angleDeg * Pi / 180;
    // y upwards: the right angle at the origin, the adjacent side along x.
    std::array<QPointF, 3> p = {QPointF(0, 0), QPointF(std::cos(a), 0), QPointF(0, std::sin(a))};
    const std::array<Corner, 2> ends = FigureModel::Ends(turn.base);
    const QPointF along = p[index(ends[1])] - p[index(ends[0])];
    // Turning by minus the base's own direction lays it flat, its first end on the left. With Opp
    // as base the direction is 90 degrees, so all turns by -90 and the Angle corner lands below.
    const double toHorizontal = -std::atan2(along.y(), along.x());
    for (QPointF &q : p)
        q = Rotated(q, toHorizontal);
    Corner apex = Corner::Right;
    for (Corner c : {Corner::Right, Corner::Angle, Corner::Third}) {
        if (c != ends[0] && c != ends[1])
            apex = c;
    }
    // The apex is above the base when its y (upwards) exceeds the base's.
    const bool below = p[index(apex)].y() < p[index(ends[0])].y();
    // The order matters: both flips keep a flat base flat, so they come before the tilt, and y is
    // turned downwards last because the steps above count it upwards.
    for (QPointF &q : p) {
        if (below != turn.apexBelow)
            q.setY(-q.y());
        if (turn.mirrored)
            q.setX(-q.x());
        q = Rotated(q, turn.tiltDeg * Pi / 180);
        q.setY(-q.y());
    }

    double left = p[0].x(), right = left, top = p[0].y(), bottom = top;
    for (const QPointF &q : p) {
        left = std::min(left, q.x());
        right = std::max(right, q.x());
        top = std::min(top, q.y());
        bottom = std::max(bottom, q.y());
    }
    // One scale for both axes keeps the angles true; the offset centres the shorter extent. An
    // untilted 30 degree triangle on its hypotenuse is 1 wide and 0.433 high: scale 1, offset
    // about (0, 0.283).
    const double scale = 1 / std::max(right - left, bottom - top);
    const QPointF offset((1 - (right - left) * scale) / 2, (1 - (bottom - top) * scale) / 2);
    for (QPointF &q : p)
        q = (q - QPointF(left, top)) * scale + offset;
    return p;
}

QString SideWord(Quantity side)
{
    switch (side) {
    case Q::Hyp:
        return QString::fromUtf16(HypotenuseWord);
    case Q::Adj:
        return QString::fromUtf16(AdjacentWord);
    case Q::Opp:
    case Q::Angle:
        break;
    }
    // Angle would get this word too, but the only caller passes the three sides.
    return QString::fromUtf16(OppositeWord);
}

} // namespace

// The order within a pair counts: Corners lays the base from the first corner to the second.
std::array<Corner, 2> FigureModel::Ends(Quantity side)
{
    switch (side) {
    case Q::Hyp:
        return {Corner::Angle, Corner::Third};
    case Q::Adj:
        return {Corner::Right, Corner::Angle};
    case Q::Opp:
    case Q::Angle:
        break;
    }
    return {Corner::Right, Corner::Third};
}

FigureModel BuildFigure(const ExerciseState &state, bool sideWords)
{
    FigureModel figure;
    if (!HasExercise(state))
        return figure;
    const ExerciseKind &kind = KindOf(state);

    figure.triangleName = state.TriangleName;
    figure.letters[index(Corner::Right)] = state.RightVertex;
    // The angle's vertex is the middle letter of its name, B in ABC, so the name needs at least
    // two characters.
    figure.letters[index(Corner::Angle)] = state.AngleName.at(1);
    for (QChar c : state.TriangleName) {
        if (c != state.RightVertex && c != state.AngleName.at(1))
            figure.letters[index(Corner::Third)] = c;
    }
    for (Quantity q : {Q::Hyp, Q::Adj, Q::Opp, Q::Angle})
        figure.names[static_cast<std::size_t>(q)] = NameOf(state, q);

    const double trueAngle = TrueAngleDeg(state, kind);
    // The range is 15 to 75 degrees, since the other acute angle must stay readable too: 8 is
    // drawn as 15, and 80 as 75. An angle within the range passes unchanged.
    figure.drawnAngleDeg = std::clamp(trueAngle, SmallestDrawnAngleDeg, 90 - SmallestDrawnAngleDeg);
    figure.notToScale = std::abs(figure.drawnAngleDeg - trueAngle) > Epsilon;
    figure.points = Corners(figure.drawnAngleDeg, OrientationOf(state, kind));
    figure.sought = kind.sought;

    for (Corner c : {Corner::Right, Corner::Angle, Corner::Third})
        figure.labels.append({LabelRole::Letter, QString(figure.letters[index(c)]), c});
    // The given values go before the sought one, and FigureDescription reads them out in this
    // order.
    for (Quantity q : {kind.firstShown, kind.secondShown, kind.sought}) {
        const bool sought = q == kind.sought;
        const QString text = sought ? QStringLiteral("?") : GivenValueText(state, q);
        const LabelRole role = q == Q::Angle ? LabelRole::AngleValue : LabelRole::SideValue;
        figure.labels.append({role, text, Corner::Angle, q, sought});
    }
    if (!state.LinePending[2] || sideWords) {
        for (Quantity side : Sides)
            figure.labels.append({LabelRole::SideWord, SideWord(side), Corner::Right, side});
    }
    if (figure.notToScale)
        figure.labels.append({LabelRole::Note, QString::fromUtf16(NotToScaleNote)});
    figure.description = FigureDescription(figure);
    return figure;
}

QString FigureDescription(const FigureModel &figure)
{
    if (figure.isEmpty())
        return {};
    QStringList sentences = {QStringLiteral("Triangle ") + figure.triangleName +
                             QStringLiteral(" rectangle en ") +
                             figure.letters[index(Corner::Right)]};
    for (const FigureLabel &label : figure.labels) {
        // Letters and notes carry the default side, so this lookup is valid for them, though its
        // result goes unused.
        const QString &name = figure.name(label.side);
        switch (label.role) {
        case LabelRole::SideValue:
            sentences << name + QStringLiteral(" = ") + label.text;
            break;
        case LabelRole::AngleValue:
            sentences << QStringLiteral("Angle ") + name + QStringLiteral(" = ") + label.text;
            break;
        case LabelRole::SideWord:
            sentences << name + QStringLiteral(" : ") + label.text;
            break;
        case LabelRole::Note:
            sentences << label.text;
            break;
        case LabelRole::Letter:
            break;
        }
    }
    // A sentence ends with a full stop, unless with its question mark.
    QString text = sentences.first();
    // A separator is added only between sentences, so the last gets no full stop. After "Angle ABC
    // = ?" a space alone follows.
    for (qsizetype i = 1; i < sentences.size(); ++i)
        text += (text.endsWith(u'?') ? QStringLiteral(" ") : QStringLiteral(". ")) + sentences[i];
    return text;
}

std::optional<Control> FreePanelPlace(const ExerciseState &state)
{
    if (!HasExercise(state))
        return std::nullopt;
    // In length mode the place of AlgoA is the free one, otherwise that of AlgoL.
    return state.LengthMode ? Control::AlgoA : Control::AlgoL;
}

} // namespace velorim
