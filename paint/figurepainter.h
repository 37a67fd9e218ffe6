#pragma once

#include "figure.h"
#include "figurelayout.h"

#include <QFont>
#include <QRectF>

class QPainter;
class QPaintDevice;

namespace velorim {

// \return the font \a label is written in, from the figure's font \a base: the letters and what
// is sought bold, the side words smaller and italic, the note italic.
QFont FigureLabelFont(const QFont &base, const FigureLabel &label);

// \return the figure laid out in \a area with the font \a font, measured on \a device (the
// screen when none): the corners, marks and each label's box, as PaintFigure draws them. Where
// the labels do not all find a place, the angle's label is written a little smaller, then every
// label, never below 9/10 of the font.
FigureLayout LayOutFigure(const FigureModel &figure, const QRectF &area, const QFont &font,
                          QPaintDevice *device = nullptr);

// Draws \a figure into \a area with the painter's current font: the triangle, the right-angle
// mark, the angle's arc (and its leader line) and every label, what is sought in a colour of
// its own. Works on any paint device (a widget, an image, a PDF page).
void PaintFigure(QPainter &painter, const FigureModel &figure, const QRectF &area);

} // namespace velorim
