/*
 * Measures and draws lines of worked calculation: a text that may carry a hat over three letters,
 * then a stacked fraction, with brackets when the line asks for them. The object holds just a
 * font, a device and the length mm that sets the spacing, so lengths can be measured with no
 * painter. draw() hands an x position from one piece to the next; each piece is drawn on the same
 * baseline and returns the width to move on by. The vertical offsets in drawHat() and
 * drawFraction() are repeated in ascent() and descent(), so a change to one side must be made on
 * the other.
 */
#include "workedlinepainter.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace velorim {

namespace {

constexpr QChar Times = QChar(0x00D7);

// \return the size of \a font in points on \a device.
qreal pointsOf(const QFont &font, const QPaintDevice *device)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    // pointSizeF() is -1 for a font sized in pixels, so its size is converted through the device's
    // resolution: 16 pixels at 96 dots per inch give 16 * 72 / 96 = 12 points.
    return font.pixelSize() * 72.0 / device->logicalDpiY();
}

} // namespace

// The device is kept as a bare pointer and is not owned: it must outlive this object, since the
// metrics are asked of it at each call.
WorkedLinePainter::WorkedLinePainter(const QFont &font, const QPaintDevice *device,
                                     qreal millimetre)
    : font(font), device(device), mm(millimetre)
{
}

// A true millimetre on the device is scaled by the font's size over WorkedLinePoints. At 96 dots
// per inch a millimetre is about 3.78 units, so a 19-point font, twice 9.5, gets about 7.56.
WorkedLinePainter::WorkedLinePainter(const QFont &font, const QPaintDevice *device)
    : WorkedLinePainter(font, device,
                        device->logicalDpiY() / 25.4 * pointsOf(font, device) / WorkedLinePoints)
{
}

qreal WorkedLinePainter::textAdvance(const QString &text) const
{
    // The parts advance as the painter's metrics give them, in whole units, as drawText()
    // moves on.
    const QFontMetrics metrics(font, device);
    // Splitting keeps empty parts, so there is always one sign fewer than parts: "3 × 4" gives "3
    // " and " 4" with one sign between them, and an empty text gives one empty part and no sign.
    const QStringList parts = text.split(Times);
    qreal advance = 0;
    for (const QString &part : parts)
        advance += metrics.horizontalAdvance(part);
    return advance +
           (parts.size() - 1) * QFontMetricsF(timesFont(), device).horizontalAdvance(Times);
}

qreal WorkedLinePainter::width(const WorkedLine &line) const
{
    qreal width = textAdvance(line.lead.text);
    if (line.bracketed)
        width += 2 * bracketWidth();
    if (line.hasFraction())
        width += fractionWidth(line);
    return width;
}

qreal WorkedLinePainter::ascent(const WorkedLine &line) const
{
    const QFontMetricsF metrics(font, device);
    qreal ascent = metrics.ascent();
    if (line.lead.angleAt >= 0) {
        const int cap = QFontMetrics(font, device).capHeight();
        // The hat's tip stands 0.58 of a capital's height above the capitals, and half of its
        // 0.09-thick stroke goes beyond that. With capitals 10 units high, the hat needs 6.25
        // units above them.
        ascent = std::max(ascent, metrics.capHeight() + cap * (0.58 + 0.09 / 2));
    }
    // The upper number's baseline is a gap of mm and half a descent above the bar, as
    // drawFraction() places it; its own ascent comes on top of that.
    if (line.hasFraction())
        ascent = std::max(ascent, axisHeight() + mm + metrics.descent() / 2 + metrics.ascent());
    return ascent;
}

qreal WorkedLinePainter::descent(const WorkedLine &line) const
{
    const QFontMetricsF metrics(font, device);
    qreal descent = metrics.descent();
    // The lower number hangs from the bar: a gap, its capitals, then its descent. The bar is
    // itself above the line's baseline, so that height is taken off.
    if (line.hasFraction())
        descent = std::max(descent, mm + metrics.capHeight() + metrics.descent() - axisHeight());
    return descent;
}

QSizeF WorkedLinePainter::size(const WorkedLine &line) const
{
    // The height covers both sides of the baseline, so a caller that fills this box from its top
    // must put the baseline ascent() below the top.
    return {width(line), ascent(line) + descent(line)};
}

qreal WorkedLinePainter::drawText(QPainter &painter, const QString &text, QPointF at) const
{
    painter.save();
    painter.setFont(font);
    const QFontMetrics metrics(font, device);
    const QFont times = timesFont();
    qreal x = at.x();
    const QStringList parts = text.split(Times);
    // The painter's font alternates between the two fonts while x moves on along one baseline. A
    // text that begins with the sign has an empty first part, which moves x by nothing.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            painter.setFont(times);
            painter.drawText(QPointF(x, at.y()), QString(Times));
            x += QFontMetrics(times, device).horizontalAdvance(Times);
            painter.setFont(font);
        }
        painter.drawText(QPointF(x, at.y()), parts[i]);
        x += metrics.horizontalAdvance(parts[i]);
    }
    painter.restore();
    return x - at.x();
}

qreal WorkedLinePainter::drawMarked(QPainter &painter, const MarkedText &text, QPointF at) const
{
    const qreal advance = drawText(painter, text.text, at);
    if (text.angleAt >= 0) {
        const QFontMetricsF metrics(font, device);
        // angleAt is an index into the whole text and is negative when there is no angle to mark.
        // The hat starts after the advance of what precedes it, measured by textAdvance() because
        // that may hold a multiplication sign; in "cos ABC" with angleAt 4, that is "cos ".
        const qreal from = at.x() + textAdvance(text.text.left(text.angleAt));
        const qreal nameWidth = metrics.horizontalAdvance(text.text.mid(text.angleAt, 3));
        drawHat(painter, from, nameWidth, at.y() - metrics.capHeight());
    }
    return advance;
}

qreal WorkedLinePainter::draw(QPainter &painter, const WorkedLine &line, QPointF at) const
{
    // The order of the calls is the order on paper, since each piece begins where the widths
    // returned so far end.
    qreal x = at.x();
    x += drawMarked(painter, line.lead, at);
    if (line.bracketed)
        x += drawBracket(painter, QPointF(x, at.y()), true);
    if (line.hasFraction())
        x += drawFraction(painter, line.over, line.under, QPointF(x, at.y()));
    if (line.bracketed)
        x += drawBracket(painter, QPointF(x, at.y()), false);
    return x - at.x();
}

QString WorkedLinePainter::besideText(const WorkedLine &line)
{
    const QString fields = line.fieldsText();
    if (fields.isEmpty())
        return {};
    return QStringLiteral("dans les fenêtres : ") + fields;
}

qreal WorkedLinePainter::besideWidth(const WorkedLine &line) const
{
    const QString text = besideText(line);
    if (text.isEmpty())
        return 0;
    return 4 * mm + textAdvance(text);
}

qreal WorkedLinePainter::drawBeside(QPainter &painter, const WorkedLine &line, QPointF at) const
{
    const QString text = besideText(line);
    if (text.isEmpty())
        return 0;
    // The 4 mm skipped here are the same 4 mm that besideWidth() counts, so both must change
    // together.
    drawText(painter, text, QPointF(at.x() + 4 * mm, at.y()));
    return besideWidth(line);
}

// The trainer's font draws the multiplication sign as a speck: that sign is taken from the
// fallback font, at the same size.
QFont WorkedLinePainter::timesFont() const
{
    QFont times = font;
    times.setFamilies({QStringLiteral("DejaVu Sans")});
    return times;
}

qreal WorkedLinePainter::bracketWidth() const
{
    return 1.6 * mm;
}

qreal WorkedLinePainter::axisHeight() const
{
    // The bar stands a little above the middle of a small letter: with an x-height of 10 units,
    // 5.5 above the baseline.
    return QFontMetricsF(font, device).xHeight() * 0.55;
}

qreal WorkedLinePainter::fractionWidth(const WorkedLine &line) const
{
    const QFontMetrics metrics(font, device);
    return std::max(metrics.horizontalAdvance(line.over), metrics.horizontalAdvance(line.under)) +
           2 * mm;
}

// A "^" over a name \a nameWidth wide whose capitals rise to \a capTop.
void WorkedLinePainter::drawHat(QPainter &painter, qreal from, qreal nameWidth, qreal capTop) const
{
    const qreal cap = QFontMetrics(font, device).capHeight();
    QPainterPath hat;
    // The feet stand at 12% and 88% of the name's width and the tip at its middle: over a name 50
    // wide with capitals 10 high, they are at 6, 44 and 25, and rise 2.4 and 5.8 above the
    // capitals.
    hat.moveTo(from + nameWidth * 0.12, capTop - cap * 0.24);
    hat.lineTo(from + nameWidth * 0.5, capTop - cap * 0.58);
    hat.lineTo(from + nameWidth * 0.88, capTop - cap * 0.24);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        QPen(painter.pen().color(), cap * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this, a brush already set on the painter would fill the inside of the path.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(hat);
    painter.restore();
}

// A fraction whose bar stands at the height of the "=" sign of a line at \a baseline.
// \return its width.
qreal WorkedLinePainter::drawFraction(QPainter &painter, const QString &over, const QString &under,
                                      QPointF baseline) const
{
    const QFontMetricsF metrics(font, device);
    const qreal overWidth = metrics.horizontalAdvance(over);
    const qreal underWidth = metrics.horizontalAdvance(under);
    // The bar goes one mm beyond the wider number on each side, and both numbers are centred on
    // it. For widths of 30 and 50 with mm at 4, the bar is 58 wide, and the numbers begin 14 and 4
    // after its left end.
    const qreal barWidth = std::max(overWidth, underWidth) + 2 * mm;
    const qreal axis = baseline.y() - axisHeight();
    const qreal gap = mm;
    const qreal x = baseline.x();
    painter.save();
    painter.setFont(font);
    painter.drawText(QPointF(x + (barWidth - overWidth) / 2, axis - gap - metrics.descent() / 2),
                     over);
    painter.drawText(QPointF(x + (barWidth - underWidth) / 2, axis + gap + metrics.capHeight()),
                     under);
    // Set after the numbers are drawn; it changes the thickness and keeps the caller's colour.
    painter.setPen(QPen(painter.pen().color(), 0.25 * mm));
    painter.drawLine(QPointF(x, axis), QPointF(x + barWidth, axis));
    painter.restore();
    return barWidth;
}

// A bracket as tall as a fraction drawn by drawFraction() at \a baseline, the opening one when
// \a opening; \a baseline.x() is where it begins. \return its width.
qreal WorkedLinePainter::drawBracket(QPainter &painter, QPointF baseline, bool opening) const
{
    const QFontMetricsF metrics(font, device);
    const qreal axis = baseline.y() - axisHeight();
    const qreal half = mm + metrics.capHeight() + metrics.descent() * 0.5;
    const qreal width = bracketWidth();
    const qreal inner = opening ? baseline.x() + width * 0.8 : baseline.x() + width * 0.2;
    const qreal outer = opening ? baseline.x() + width * 0.2 : baseline.x() + width * 0.8;
    QPainterPath bracket;
    bracket.moveTo(inner, axis - half);
    // The outer point is a control point, which the curve approaches without touching: it gets
    // halfway there. For an opening bracket 10 wide, the ends are at 8, the control point at 2 and
    // the curve's furthest point at 5; a closing one mirrors this from 2 to 5.
    bracket.quadTo(outer, axis, inner, axis + half);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        QPen(painter.pen().color(), metrics.capHeight() * 0.09, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(bracket);
    painter.restore();
    return width;
}

} // namespace velorim
