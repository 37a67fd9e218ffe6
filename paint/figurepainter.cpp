#include "figurepainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace velorim {

namespace {

// Ink of the drawing, and of what is sought.
const QColor Ink(32, 32, 40);
const QColor SoughtInk(200, 36, 48);
const QColor WordInk(70, 90, 140);

} // namespace

QFont FigureLabelFont(const QFont &base, LabelRole role)
{
    QFont font = base;
    switch (role) {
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
    return font;
}

FigureLayout LayOutFigure(const FigureModel &figure, const QRectF &area, const QFont &font,
                          QPaintDevice *device)
{
    auto metricsOf = [device](const QFont &f) {
        return device ? QFontMetricsF(f, device) : QFontMetricsF(f);
    };
    FigureMetrics metrics;
    metrics.lineHeight = metricsOf(font).height();
    metrics.textSize = [&](const FigureLabel &label) {
        const QFontMetricsF fm = metricsOf(FigureLabelFont(font, label.role));
        return QSizeF(fm.horizontalAdvance(label.text) + fm.averageCharWidth() * 0.5, fm.height());
    };
    return PlaceFigure(figure, area, metrics);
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

    // The angle's arc.
    const QPointF vertex = layout.point(Corner::Angle);
    const double r = layout.arcRadius;
    pen.setColor(figure.sought == Quantity::Angle ? SoughtInk : Ink);
    pen.setWidthF(layout.lineWidth * (figure.sought == Quantity::Angle ? 1.3 : 0.9));
    painter.setPen(pen);
    painter.drawArc(QRectF(vertex - QPointF(r, r), vertex + QPointF(r, r)),
                    qRound(layout.arcStartDeg * 16), qRound(layout.arcSpanDeg * 16));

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
    if (figure.sought != Quantity::Angle) {
        pen.setColor(SoughtInk);
        pen.setWidthF(layout.lineWidth * 1.6);
        painter.setPen(pen);
        const auto ends = FigureModel::Ends(figure.sought);
        painter.drawLine(layout.point(ends[0]), layout.point(ends[1]));
    }

    for (qsizetype i = 0; i < figure.labels.size(); ++i) {
        const FigureLabel &label = figure.labels[i];
        QFont labelFont = FigureLabelFont(font, label.role);
        labelFont.setBold(labelFont.bold() || label.sought);
        painter.setFont(labelFont);
        painter.setPen(label.sought                        ? SoughtInk
                       : label.role == LabelRole::SideWord ? WordInk
                                                           : Ink);
        painter.drawText(layout.labelBoxes[i], Qt::AlignCenter, label.text);
    }
    painter.restore();
}

} // namespace velorim
