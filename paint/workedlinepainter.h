#pragma once

#include "workedsolution.h"

#include <QFont>
#include <QPointF>
#include <QSizeF>

class QPainter;
class QPaintDevice;

namespace velorim {

// The size in points the worksheet's key writes its worked lines at, the size whose
// proportions a worked line keeps at any other size.
inline constexpr qreal WorkedLinePoints = 9.5;

// Writes worked lines as a teacher writes them on paper, in one font on one paint device (a
// widget, an image, a PDF page): a hat over the angle's name, a fraction stacked on its bar at
// the height of the "=" sign, brackets as tall as the fraction they hold, "×" always readable.
// Its lengths are measured before anything is drawn, with no painter, as a widget's size is.
class WorkedLinePainter
{
public:
    // Writes in \a font on \a device, whose units a millimetre of the lines' spacing takes
    // \a millimetre of.
    WorkedLinePainter(const QFont &font, const QPaintDevice *device, qreal millimetre);
    // Writes in \a font on \a device at the proportions of the worksheet's key, the font
    // standing for the key's: the spacing grows and shrinks with the font.
    WorkedLinePainter(const QFont &font, const QPaintDevice *device);

    // \return a millimetre of the spacing, in the device's units.
    qreal millimetre() const { return mm; }

    // \return the advance of \a text as drawText() draws it.
    qreal textAdvance(const QString &text) const;
    // \return the width of \a line as draw() writes it: its text, its fraction and brackets.
    qreal width(const WorkedLine &line) const;
    // \return how far the ink of \a line rises above its baseline, its hat and fraction included.
    qreal ascent(const WorkedLine &line) const;
    // \return how far the ink of \a line goes below its baseline, its fraction included.
    qreal descent(const WorkedLine &line) const;
    // \return the box \a line takes: width() by ascent() and descent().
    QSizeF size(const WorkedLine &line) const;

    // Draws \a text with its baseline at \a at with \a painter, in the pen's colour.
    // \return its advance.
    qreal drawText(QPainter &painter, const QString &text, QPointF at) const;
    // Draws \a text as drawText() does, with a hat over the angle's name it marks.
    // \return its advance.
    qreal drawMarked(QPainter &painter, const MarkedText &text, QPointF at) const;
    // Draws \a line with its baseline at \a at: its text, then its fraction in brackets when it
    // is bracketed, in the pen's colour. \return its width.
    qreal draw(QPainter &painter, const WorkedLine &line, QPointF at) const;

    // \return what the trainer writes beside \a line, after a space: the line as it is typed
    // into the fields where paper writes it otherwise (WorkedLine::fieldsText), "dans les
    // fenêtres : KG = 10,2 : cos 35°"; empty for any other line. The key writes nothing there.
    static QString besideText(const WorkedLine &line);
    // \return the width of besideText() and the space before it, or 0 when it is empty.
    qreal besideWidth(const WorkedLine &line) const;
    // Draws besideText() of \a line, a space after \a at, on its baseline. \return its width
    // as besideWidth() gives it.
    qreal drawBeside(QPainter &painter, const WorkedLine &line, QPointF at) const;

private:
    // The font "×" is drawn in.
    QFont timesFont() const;
    qreal bracketWidth() const;
    // \return the height of the fraction's bar above a line's baseline.
    qreal axisHeight() const;
    // \return the width of the fraction of \a line, its bar included.
    qreal fractionWidth(const WorkedLine &line) const;
    void drawHat(QPainter &painter, qreal from, qreal nameWidth, qreal capTop) const;
    qreal drawFraction(QPainter &painter, const QString &over, const QString &under,
                       QPointF baseline) const;
    qreal drawBracket(QPainter &painter, QPointF baseline, bool opening) const;

    QFont font;
    const QPaintDevice *device;
    qreal mm;
};

} // namespace velorim
