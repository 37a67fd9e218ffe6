/*
 * Shows a figure on a rounded sheet of paper: setFigure stores the model and schedules a repaint,
 * and paintEvent draws the paper before PaintFigure draws the model inside figureArea.
 */
#include "figureview.h"

#include "figurepainter.h"

#include <QFontMetricsF>
#include <QPainter>

namespace velorim {

FigureView::FigureView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("figure"));
    setAccessibleName(QStringLiteral("Figure"));
    setFocusPolicy(Qt::NoFocus);
    // The size of the statement's texts, larger than the window's.
    QFont labels = font();
    labels.setPointSizeF(10);
    setFont(labels);
}

void FigureView::setFigure(FigureModel figure)
{
    if (figure == model)
        return;
    model = std::move(figure);
    setAccessibleDescription(model.description);
    update();
}

QRectF FigureView::figureArea() const
{
    const double padding = QFontMetricsF(font()).height() * 0.5;
    return QRectF(rect()).adjusted(padding, padding, -padding, -padding);
}

void FigureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moved in by half a pixel, the one-pixel outline covers whole pixels; otherwise antialiasing
    // would blur it and the widget's edge would cut it.
    const QRectF paper = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRoundedRect(paper, 4, 4);
    painter.setFont(font());
    PaintFigure(painter, model, figureArea());
}

} // namespace velorim
