#include "figurepainter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <optional>

namespace velorim {

namespace {

// Ink of the drawing, and of what is sought.
const QColor Ink(32, 32, 40);
const QColor SoughtInk(200, 36, 48);
const QColor WordInk(70, 90, 140);

// Room around a label's ink, in lines of its font.
constexpr double InkPadding = 0.06;

// The sizes the labels are tried at while they do not all find a place: the angle's label a
// little smaller, then every label; never below 9/10 of the font.
struct TextScales
{
    double text;  // of every label
    double angle; // of the angle's label, besides
};
constexpr TextScales Tries[] = {{1, 1}, {1, 0.95}, {1, 0.9}, {0.9, 1}};

QFontMetricsF MetricsOn(const QFont &font, QPaintDevice *device)
{
    return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

// \return \a font \a scale times as large.
QFont Scaled(QFont font, double scale)
{
    if (scale == 1)
        return font;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * scale)));
    return font;
}

// \return the font \a label is drawn in, from the figure's font \a base, at \a scales.
QFont LaidOutFont(const QFont &base, const FigureLabel &label, const TextScales &scales)
{
    const QFont font = FigureLabelFont(Scaled(base, scales.text), label);
    return label.role == LabelRole::AngleValue ? Scaled(font, scales.angle) : font;
}

} // namespace

QFont FigureLabelFont(const QFont &base, const FigureLabel &label)
{
    QFont font = base;
    switch (label.role) {
    case LabelRole::Letter:
        font.setBold(true);
        break;
    case LabelRole::SideWord:
        font.setItalic(true);
        if (base.pointSizeF() > 0)
            font.setPointSizeF(base.pointSizeF() * 0.8);
        else
            font.setPixelSize(std::max(1, base.pixelSize() * 4 / 5));
        break;
    case LabelRole::Note:
        font.setItalic(true);
        break;
    case LabelRole::SideValue:
    case LabelRole::AngleValue:
        break;
    }
    font.setBold(font.bold() || label.sought);
    return font;
}

FigureLayout LayOutFigure(const FigureModel &figure, const QRectF &area, const QFont &font,
                          QPaintDevice *device)
{
    std::optional<FigureLayout> first;
    for (const TextScales &scales : Tries) {
        FigureMetrics metrics;
        metrics.lineHeight = MetricsOn(Scaled(font, scales.text), device).height();
        metrics.textSize = [&](const FigureLabel &label) {
            const QFontMetricsF fm = MetricsOn(LaidOutFont(font, label, scales), device);
            const double padding = fm.height() * InkPadding;
            return fm.tightBoundingRect(label.text).size() + QSizeF(2 * padding, 2 * padding);
        };
        FigureLayout layout = PlaceFigure(figure, area, metrics);
        layout.textScale = scales.text;
        layout.angleTextScale = scales.angle;
        if (layout.complete)
            return layout;
        if (!first)
            first = layout;
    }
    // No size lets every label find its place: the labels at the font's size.
    return *first;
}

void PaintFigure(QPainter &painter, const FigureModel &figure, const QRectF &area)
{
    if (figure.isEmpty())
        return;
    const QFont font = painter.font();
    const FigureLayout layout = LayOutFigure(figure, area, font, painter.device());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setBrush(Qt::NoBrush);

    QPen pen(Ink, layout.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The right-angle mark, thinner than the sides.
    const QPointF right = layout.point(Corner::Right);
    const QPointF toAngle = layout.point(Corner::Angle) - right;
    const QPointF toThird = layout.point(Corner::Third) - right;
    const QPointF alongAngle = toAngle / std::hypot(toAngle.x(), toAngle.y()) * layout.markSize;
    const QPointF alongThird = toThird / std::hypot(toThird.x(), toThird.y()) * layout.markSize;
    pen.setWidthF(layout.lineWidth * 0.75);
    painter.setPen(pen);
    const QPointF mark[] = {right + alongAngle, right + alongAngle + alongThird,
                            right + alongThird};
    painter.drawPolyline(mark, 3);

    // The angle's arc, and the line that leads to its label when it stands far from it.
    const QPointF vertex = layout.point(Corner::Angle);
    const double r = layout.arcRadius;
    const bool angleSought = figure.sought == Quantity::Angle;
    pen.setColor(angleSought ? SoughtInk : Ink);
    pen.setWidthF(layout.lineWidth * (angleSought ? 1.3 : 0.9));
    painter.setPen(pen);
    painter.drawArc(QRectF(vertex - QPointF(r, r), vertex + QPointF(r, r)),
                    qRound(layout.arcStartDeg * 16), qRound(layout.arcSpanDeg * 16));
    if (!layout.leader.isNull()) {
        pen.setWidthF(layout.lineWidth * 0.6);
        painter.setPen(pen);
        painter.drawLine(layout.leader);
    }

    // The sides, the sought one last in its colour.
    for (Quantity side : {Quantity::Hyp, Quantity::Adj, Quantity::Opp}) {
        if (side == figure.sought)
            continue;
        pen.setColor(Ink);
        pen.setWidthF(layout.lineWidth);
        painter.setPen(pen);
        const auto ends = FigureModel::Ends(side);
        painter.drawLine(layout.point(ends[0]), layout.point(ends[1]));
    }
    if (!angleSought) {
        pen.setColor(SoughtInk);
        pen.setWidthF(layout.lineWidth * 1.6);
        painter.setPen(pen);
        const auto ends = FigureModel::Ends(figure.sought);
        painter.drawLine(layout.point(ends[0]), layout.point(ends[1]));
    }

    // Each label's ink centred in its box.
    for (qsizetype i = 0; i < figure.labels.size(); ++i) {
        const FigureLabel &label = figure.labels[i];
        const QFont labelFont = LaidOutFont(font, label, {layout.textScale, layout.angleTextScale});
        painter.setFont(labelFont);
        painter.setPen(label.sought                        ? SoughtInk
                       : label.role == LabelRole::SideWord ? WordInk
                                                           : Ink);
        const QRectF ink = MetricsOn(labelFont, painter.device()).tightBoundingRect(label.text);
        painter.drawText(layout.labelBoxes[i].center() - ink.center(), label.text);
    }
    painter.restore();
}

} // namespace velorim
