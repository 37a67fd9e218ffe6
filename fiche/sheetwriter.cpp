#include "sheetwriter.h"

#include "exercisefigure.h"
#include "filewriting.h"
#include "workedsolution.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace velorim {

namespace {

const QString Title = QStringLiteral("Trigonométrie");
constexpr QChar Times = QChar(0x00D7);

// The trainer's font, with generic fallbacks.
QFont sheetFont(qreal points, bool bold = false, bool italic = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("Comic Neue"), QStringLiteral("Comic Sans MS"),
                      QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QString numberText(const SheetRequest &request)
{
    return QStringLiteral("Fiche n° %1").arg(SheetNumberText(request.id()));
}

// Lays the worksheet out, top to bottom, page after page. Lengths are in device units; mm()
// converts from millimetres.
class SheetPainter
{
public:
    SheetPainter(QPagedPaintDevice &device, QPainter &painter, const SheetRequest &request)
        : device(device), painter(painter), request(request),
          dotsPerMm(device.logicalDpiY() / 25.4), width(device.width()),
          bottom(device.height() - mm(9))
    {
    }

    void paintExercises(const std::vector<SheetExercise> &exercises)
    {
        paintHeader();
        for (std::size_t i = 0; i < exercises.size(); ++i)
            paintExercise(static_cast<int>(i) + 1, exercises[i]);
    }

    void paintKey(const std::vector<SheetExercise> &exercises)
    {
        newPage();
        painter.setFont(sheetFont(18, true));
        const QFontMetricsF titleMetrics = painter.fontMetrics();
        const qreal baseline = y + titleMetrics.ascent();
        painter.drawText(QPointF(0, baseline), QStringLiteral("Corrigé"));
        painter.setFont(sheetFont(11, true));
        const QString number = numberText(request);
        painter.drawText(QPointF(width - painter.fontMetrics().horizontalAdvance(number), baseline),
                         number);
        y = baseline + titleMetrics.descent() + mm(2);
        rule();
        y += mm(3);

        // Two columns, row by row; a row moves to the next page whole.
        const qreal gap = mm(8);
        const qreal columnWidth = (width - gap) / 2;
        for (std::size_t i = 0; i < exercises.size(); i += 2) {
            const std::vector<WorkedLine> left = SolveExercise(exercises[i].state);
            std::vector<WorkedLine> right;
            if (i + 1 < exercises.size())
                right = SolveExercise(exercises[i + 1].state);
            const qreal height = std::max(keyHeight(left), right.empty() ? 0 : keyHeight(right));
            ensureRoom(height);
            paintKeyBlock(static_cast<int>(i) + 1, exercises[i], left, 0);
            if (!right.empty())
                paintKeyBlock(static_cast<int>(i) + 2, exercises[i + 1], right, columnWidth + gap);
            y += height;
        }
        paintFooter();
    }

private:
    qreal mm(qreal millimetres) const { return millimetres * dotsPerMm; }

    // Between the ruled lines under an exercise, as on a pupil's paper.
    qreal ruleSpacing() const { return mm(8); }

    void paintHeader()
    {
        painter.setFont(sheetFont(22, true));
        const QFontMetricsF titleMetrics = painter.fontMetrics();
        const qreal baseline = y + titleMetrics.ascent();
        painter.drawText(QPointF(0, baseline), Title);

        painter.setFont(sheetFont(12, true));
        const QString number = numberText(request);
        painter.drawText(
            QPointF(width - painter.fontMetrics().horizontalAdvance(number), baseline - mm(5)),
            number);
        painter.setFont(sheetFont(11));
        const QString date = QLocale(QLocale::French).toString(request.date, u"d MMMM yyyy");
        painter.drawText(QPointF(width - painter.fontMetrics().horizontalAdvance(date), baseline),
                         date);
        y = baseline + titleMetrics.descent() + mm(5);

        painter.setFont(sheetFont(11));
        const qreal fieldsBaseline = y + painter.fontMetrics().ascent();
        painter.drawText(QPointF(0, fieldsBaseline),
                         QStringLiteral("Nom : ...................................   "
                                        "Prénom : ...............................   "
                                        "Classe : ............"));
        y = fieldsBaseline + painter.fontMetrics().descent() + mm(2);

        painter.save();
        painter.setFont(sheetFont(10, false, true));
        painter.setPen(QColor(60, 60, 60));
        const qreal checkBaseline = y + painter.fontMetrics().ascent();
        painter.drawText(QPointF(0, checkBaseline), SheetCheckLine(request.id()));
        y = checkBaseline + painter.fontMetrics().descent() + mm(3);
        painter.restore();
        rule();
        y += mm(5);
    }

    void paintExercise(int index, const SheetExercise &exercise)
    {
        const QFont titleFont = sheetFont(12, true);
        const QFont bodyFont = sheetFont(11);
        const QFont reminderFont = sheetFont(10, false, true);
        const qreal body = QFontMetricsF(bodyFont, &device).lineSpacing() * 1.25;
        const qreal titleHeight = QFontMetricsF(titleFont, &device).lineSpacing() * 1.3;
        const qreal figureHeight = mm(42);
        const qreal textHeight = titleHeight + 4 * body;
        // Room to write the key's lines by hand, a row of ruled paper for each, two for a
        // fraction.
        const qreal workHeight = HandwrittenRows(SolveExercise(exercise.state)) * ruleSpacing();
        const qreal blockHeight = std::max(textHeight, figureHeight) + mm(3) + workHeight + mm(6);
        ensureRoom(blockHeight);

        const qreal top = y;
        painter.setFont(titleFont);
        qreal baseline = top + painter.fontMetrics().ascent();
        painter.drawText(QPointF(0, baseline), QStringLiteral("Exercice %1").arg(index));
        baseline += titleHeight;
        painter.setFont(bodyFont);
        for (const MarkedText *line : {&exercise.Consigne, &exercise.donnees, &exercise.question}) {
            drawMarked(*line, QPointF(mm(4), baseline));
            baseline += body;
        }
        painter.setFont(reminderFont);
        painter.drawText(QPointF(mm(4), baseline), exercise.reminder);

        const QRectF figure(width - mm(72), top, mm(72), figureHeight);
        painter.save();
        painter.setFont(sheetFont(10));
        PaintExerciseFigure(painter, exercise.state, figure);
        painter.restore();

        // Room to work: light dotted lines.
        const qreal workTop = top + std::max(textHeight, figureHeight) + mm(3);
        painter.save();
        QPen dotted(QColor(150, 150, 150), mm(0.2), Qt::DotLine);
        painter.setPen(dotted);
        for (qreal line = workTop + ruleSpacing(); line <= workTop + workHeight + 0.5;
             line += ruleSpacing())
            painter.drawLine(QPointF(0, line), QPointF(width, line));
        painter.restore();
        y = top + blockHeight;
    }

    // \return the height of one exercise's worked lines in the key.
    qreal keyHeight(const std::vector<WorkedLine> &lines) const
    {
        qreal height = QFontMetricsF(sheetFont(11, true), &device).lineSpacing() * 1.4 + mm(5);
        for (const WorkedLine &line : lines)
            height += lineHeight(line);
        return height;
    }

    qreal lineHeight(const WorkedLine &line) const { return line.hasFraction() ? mm(12) : mm(7); }

    void paintKeyBlock(int index, const SheetExercise &exercise,
                       const std::vector<WorkedLine> &lines, qreal left)
    {
        painter.setFont(sheetFont(11, true));
        qreal top = y;
        const qreal titleBaseline = top + painter.fontMetrics().ascent();
        const QString title = QStringLiteral("Exercice %1").arg(index);
        painter.drawText(QPointF(left, titleBaseline), title);
        painter.setFont(sheetFont(10));
        drawMarked(exercise.question,
                   QPointF(left + painter.fontMetrics().horizontalAdvance(title) * 1.25 + mm(3),
                           titleBaseline));
        top += QFontMetricsF(sheetFont(11, true), &device).lineSpacing() * 1.4;

        painter.setFont(sheetFont(11));
        for (const WorkedLine &line : lines) {
            const bool fraction = line.hasFraction();
            const qreal baseline = top + (fraction ? mm(6.5) : mm(4.8));
            qreal x = left + mm(4);
            x += drawMarked(line.lead, QPointF(x, baseline));
            if (line.bracketed)
                x += drawBracket(QPointF(x, baseline), true);
            if (fraction)
                x += drawFraction(line.over, line.under, QPointF(x, baseline));
            if (line.bracketed)
                drawBracket(QPointF(x, baseline), false);
            top += lineHeight(line);
        }
    }

    // Draws \a text with its baseline at \a at, with a hat over the angle name it marks.
    // \return the text's advance.
    qreal drawMarked(const MarkedText &text, QPointF at)
    {
        const qreal advance = drawText(text.text, at);
        const QFontMetricsF metrics = painter.fontMetrics();
        if (text.angleAt >= 0) {
            const qreal from = at.x() + textAdvance(text.text.left(text.angleAt));
            const qreal nameWidth = metrics.horizontalAdvance(text.text.mid(text.angleAt, 3));
            drawHat(from, nameWidth, at.y() - metrics.capHeight());
        }
        return advance;
    }

    // The trainer's font draws the multiplication sign as a speck: that sign is taken from the
    // fallback font, at the same size.
    QFont timesFont() const
    {
        QFont font = painter.font();
        font.setFamilies({QStringLiteral("DejaVu Sans")});
        return font;
    }

    // \return the advance of \a text as drawText draws it.
    qreal textAdvance(const QString &text) const
    {
        const QStringList parts = text.split(Times);
        qreal advance = 0;
        for (const QString &part : parts)
            advance += painter.fontMetrics().horizontalAdvance(part);
        return advance +
               (parts.size() - 1) * QFontMetricsF(timesFont(), &device).horizontalAdvance(Times);
    }

    // Draws \a text with its baseline at \a at. \return its advance.
    qreal drawText(const QString &text, QPointF at)
    {
        qreal x = at.x();
        const QStringList parts = text.split(Times);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0) {
                painter.save();
                painter.setFont(timesFont());
                painter.drawText(QPointF(x, at.y()), QString(Times));
                x += painter.fontMetrics().horizontalAdvance(Times);
                painter.restore();
            }
            painter.drawText(QPointF(x, at.y()), parts[i]);
            x += painter.fontMetrics().horizontalAdvance(parts[i]);
        }
        return x - at.x();
    }

    // A "^" over a name \a nameWidth wide whose capitals rise to \a capTop.
    void drawHat(qreal from, qreal nameWidth, qreal capTop)
    {
        const qreal cap = painter.fontMetrics().capHeight();
        QPainterPath hat;
        hat.moveTo(from + nameWidth * 0.12, capTop - cap * 0.24);
        hat.lineTo(from + nameWidth * 0.5, capTop - cap * 0.58);
        hat.lineTo(from + nameWidth * 0.88, capTop - cap * 0.24);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, cap * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(hat);
        painter.restore();
    }

    // A fraction whose bar stands at the height of the "=" sign of a line at \a baseline.
    // \return its width.
    qreal drawFraction(const QString &over, const QString &under, QPointF baseline)
    {
        const QFontMetricsF metrics = painter.fontMetrics();
        const qreal overWidth = metrics.horizontalAdvance(over);
        const qreal underWidth = metrics.horizontalAdvance(under);
        const qreal barWidth = std::max(overWidth, underWidth) + mm(2);
        const qreal axis = baseline.y() - metrics.xHeight() * 0.55;
        const qreal gap = mm(1);
        const qreal x = baseline.x();
        painter.drawText(
            QPointF(x + (barWidth - overWidth) / 2, axis - gap - metrics.descent() / 2), over);
        painter.drawText(QPointF(x + (barWidth - underWidth) / 2, axis + gap + metrics.capHeight()),
                         under);
        painter.save();
        painter.setPen(QPen(Qt::black, mm(0.25)));
        painter.drawLine(QPointF(x, axis), QPointF(x + barWidth, axis));
        painter.restore();
        return barWidth;
    }

    // A bracket as tall as a fraction drawn by drawFraction at \a baseline, the opening one
    // when \a opening; \a baseline.x() is where it begins. \return its width.
    qreal drawBracket(QPointF baseline, bool opening)
    {
        const QFontMetricsF metrics = painter.fontMetrics();
        const qreal axis = baseline.y() - metrics.xHeight() * 0.55;
        const qreal half = mm(1) + metrics.capHeight() + metrics.descent() * 0.5;
        const qreal width = mm(1.6);
        const qreal inner = opening ? baseline.x() + width * 0.8 : baseline.x() + width * 0.2;
        const qreal outer = opening ? baseline.x() + width * 0.2 : baseline.x() + width * 0.8;
        QPainterPath bracket;
        bracket.moveTo(inner, axis - half);
        bracket.quadTo(outer, axis, inner, axis + half);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, metrics.capHeight() * 0.09, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(bracket);
        painter.restore();
        return width;
    }

    void rule()
    {
        painter.save();
        painter.setPen(QPen(Qt::black, mm(0.3)));
        painter.drawLine(QPointF(0, y), QPointF(width, y));
        painter.restore();
    }

    void ensureRoom(qreal height)
    {
        if (y + height > bottom && y > 0)
            newPage();
    }

    void newPage()
    {
        paintFooter();
        device.newPage();
        ++page;
        y = 0;
    }

    void paintFooter()
    {
        painter.save();
        painter.setFont(sheetFont(9));
        painter.setPen(QColor(90, 90, 90));
        const QString footer =
            QStringLiteral("%1 – %2 – page %3").arg(Title, numberText(request)).arg(page);
        const qreal footerWidth = painter.fontMetrics().horizontalAdvance(footer);
        painter.drawText(QPointF((width - footerWidth) / 2, device.height() - mm(1)), footer);
        painter.restore();
    }

    QPagedPaintDevice &device;
    QPainter &painter;
    const SheetRequest &request;
    qreal dotsPerMm;
    qreal width;
    qreal bottom;
    qreal y = 0;
    int page = 1;
};

} // namespace

void PaintSheet(QPagedPaintDevice &device, const SheetRequest &request,
                const std::vector<SheetExercise> &exercises)
{
    QPainter painter(&device);
    SheetPainter sheet(device, painter, request);
    sheet.paintExercises(exercises);
    sheet.paintKey(exercises);
}

QString WriteSheetFile(const QString &path, const SheetRequest &request)
{
    QSaveFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::WriteOnly))
        return WriteFailure(path);
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 14, 15, 12), QPageLayout::Millimeter);
        writer.setResolution(600);
        writer.setTitle(Title + QStringLiteral(" – ") + numberText(request));
        writer.setCreator(QStringLiteral("Velorim"));
        PaintSheet(writer, request, DrawSheet(request.number, request.exercises, request.kinds));
    }
    if (!file.commit())
        return WriteFailure(path);
    return {};
}

} // namespace velorim
