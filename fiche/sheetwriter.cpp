/*
 * Paints exercise sheets and their answer keys page by page, and writes them as PDF files.
 * SheetPainter lays things out around one vertical position, y: a new page sets it to 0, headers
 * and rows of the key move it down, and what comes next starts from there. The exercises of a
 * sheet sit in slots of equal height, while the key flows in rows of two or three columns. Sheets
 * and keys are painted in separate passes over the same list of sheet ids, in the same order, so
 * that the two documents correspond. A file takes its final place after its painting is over.
 */
#include "sheetwriter.h"

#include "exercisefigure.h"
#include "filewriting.h"
#include "frenchdates.h"
#include "sheetset.h"
#include "workedlinepainter.h"
#include "workedsolution.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace velorim {

namespace {

const QString Title = QStringLiteral("Trigonométrie");
// A figure's box on the sheet, and its labels' size.
constexpr qreal FigureWidth = 72; // millimetres
constexpr qreal FigurePoints = 10;
// The key's worked lines.
constexpr qreal KeyPoints = WorkedLinePoints;
// The smallest a line with the pupil's name is made to fit in its room.
constexpr qreal SmallestNamePoints = 6;

// The trainer's font, with generic fallbacks.
QFont sheetFont(qreal points, bool bold = false, bool italic = false)
{
    // The families are tried in this order, so a machine without the first ones still gets a
    // readable sheet, with other letter widths. This is why the layout below measures its texts
    // instead of assuming sizes.
    QFont font;
    font.setFamilies({QStringLiteral("Comic Neue"), QStringLiteral("Comic Sans MS"),
                      QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QString numberText(const SheetId &sheet)
{
    return QStringLiteral("Fiche n° %1").arg(SheetNumberText(sheet));
}

// \return \a text with a capital first letter.
QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString pagesText(int pages)
{
    return pages > 1 ? QStringLiteral("%1 pages").arg(pages) : QStringLiteral("1 page");
}

// Lays sheets and keys out, top to bottom, page after page. Lengths are in device units; mm()
// converts from millimetres.
class SheetPainter
{
public:
    // The members are initialised in the order of their declaration, so dotsPerMm is ready when
    // mm() is called for bottom. At 600 dots an inch a millimetre is about 23.6 units. The 9 mm
    // taken off the height are kept for the footer, which is painted below bottom.
    SheetPainter(QPagedPaintDevice &device, QPainter &painter)
        : device(device), painter(painter), dotsPerMm(device.logicalDpiY() / 25.4),
          width(device.width()), bottom(device.height() - mm(9))
    {
    }

    // The box of each figure painted, in order.
    std::vector<QRectF> figureBoxes;

    // Paints one pupil's sheet from a new page.
    void paintSheet(const SheetId &sheet, const QString &name, const QString &className,
                    const SheetLayout &layout, const QDate &date,
                    const std::vector<SheetExercise> &exercises)
    {
        // The division rounds up: 10 exercises at 4 a page make 3 pages. With no exercise there is
        // no page at all, and nothing is painted.
        const int perPage = layout.exercisesPerPage();
        const int count = static_cast<int>(exercises.size());
        const int pages = (count + perPage - 1) / perPage;
        qreal slotHeight = 0;
        for (int page = 1; page <= pages; ++page) {
            startPage();
            if (page == 1) {
                // paintHeader moves y below itself, so the slots can be measured only after this
                // call.
                paintHeader(sheet, name, className, layout, pages, date);
                // The first page's room, shared out; the later pages, under a smaller header,
                // have the same slots.
                slotHeight = (bottom - y) / perPage;
            } else {
                paintRunningHeader(numberText(sheet), name,
                                   QStringLiteral("page %1 / %2").arg(page).arg(pages));
            }
            // The last page may be partly filled: with 10 exercises at 4 a page, page 3 paints
            // indexes 8 and 9 and stops at 10. y stays at the top of the slots throughout, and k
            // gives the offset.
            for (int k = 0; k < perPage; ++k) {
                const int index = (page - 1) * perPage + k;
                if (index >= count)
                    break;
                const QRectF slot(0, y + k * slotHeight, width, slotHeight);
                // The first slot needs no line above it, as the header already ends with one.
                if (k > 0)
                    separate(slot.top());
                paintExercise(index + 1, exercises[std::size_t(index)], slot, layout.ruled);
            }
            paintFooter(QStringLiteral("%1 – %2 – page %3 / %4")
                            .arg(Title, numberText(sheet))
                            .arg(page)
                            .arg(pages));
        }
        // The next sheet of a set then starts on the front of a new piece of paper.
        // SheetLayout::pages counts with the same rule for the messages, so the two have to change
        // together.
        if (layout.doubleSided && pages % 2 == 1) {
            startPage();
            painter.save();
            painter.setFont(sheetFont(10, false, true));
            painter.setPen(QColor(110, 110, 110));
            const QString blank = QStringLiteral("Page laissée blanche");
            painter.drawText(QPointF((width - painter.fontMetrics().horizontalAdvance(blank)) / 2,
                                     device.height() / 2),
                             blank);
            painter.restore();
        }
    }

    // Paints the key of one sheet from a new page.
    void paintKey(const SheetId &sheet, const QString &name,
                  const std::vector<SheetExercise> &exercises)
    {
        // The column count depends on the widest line of the whole key, so the exercises are
        // solved and measured first and painted afterwards.
        startPage();
        int page = 1;
        const QString number = numberText(sheet);
        painter.setFont(sheetFont(18, true));
        const QFontMetricsF titleMetrics = painter.fontMetrics();
        const qreal baseline = y + titleMetrics.ascent();
        painter.drawText(QPointF(0, baseline), QStringLiteral("Corrigé"));
        painter.setFont(sheetFont(11, true));
        painter.drawText(QPointF(width - painter.fontMetrics().horizontalAdvance(number), baseline),
                         number);
        y = baseline + titleMetrics.descent() + mm(1.5);
        painter.setFont(sheetFont(10.5));
        QString answers = QStringLiteral("Réponses des %1 de la fiche n° %2")
                              .arg(ExerciseRangeText(sheet.exercises), SheetNumberText(sheet));
        // For a single exercise the opening words are put in the singular. They have to match the
        // start of the text above exactly, otherwise nothing is replaced.
        if (exercises.size() == 1)
            answers.replace(QStringLiteral("Réponses des "), QStringLiteral("Réponse de l'"));
        // The pupil's name after the answers where it fits whole, otherwise on a line of its own.
        const QString named = answers + QStringLiteral(" – ") + name;
        // Measured in the font set just above, which is also the one the line is painted in. An
        // empty name never asks for a second line, and the answers then stand without a dash.
        const bool apart =
            !name.isEmpty() && painter.fontMetrics().horizontalAdvance(named) > width;
        qreal answersBaseline = y + painter.fontMetrics().ascent();
        painter.drawText(QPointF(0, answersBaseline), name.isEmpty() || apart ? answers : named);
        if (apart) {
            answersBaseline += painter.fontMetrics().lineSpacing();
            drawFitted(name, QPointF(0, answersBaseline), width);
        }
        y = answersBaseline + painter.fontMetrics().descent() + mm(2);
        rule();
        y += mm(3);

        // Solved once and kept in the order of the exercises, so that solutions[j] belongs to
        // exercises[j] when the rows are measured and painted below.
        std::vector<std::vector<WorkedLine>> solutions;
        qreal widest = 0;
        for (const SheetExercise &exercise : exercises) {
            solutions.push_back(SolveExercise(exercise.state));
            widest = std::max(widest, keyWidth(exercise, solutions.back()));
        }
        // Three columns where every exercise's lines fit in one, otherwise two; a row moves to
        // the next page whole.
        const qreal gap = mm(4);
        // On the PDF page, 180 mm wide between its margins, three columns of 57.3 mm are used when
        // the widest block fits in one, otherwise two of 88 mm. One wide line is enough to put the
        // whole key on two columns.
        const int columns = widest <= (width - 2 * gap) / 3 ? 3 : 2;
        const qreal columnWidth = (width - (columns - 1) * gap) / columns;
        for (std::size_t i = 0; i < exercises.size(); i += std::size_t(columns)) {
            // The tallest block of the row sets its height, so that the next row starts clear of
            // all its columns. The bound on j allows for a last row that is not full.
            qreal height = 0;
            for (std::size_t j = i; j < std::min(exercises.size(), i + columns); ++j)
                height = std::max(height, keyHeight(solutions[j]));
            // The order matters: the footer belongs to the page being left, so it is painted with
            // the old number before startPage moves on. The running header then sets y for the row
            // that did not fit.
            if (y + height > bottom) {
                paintFooter(QStringLiteral("Corrigé – %1 – page %2").arg(number).arg(page));
                startPage();
                ++page;
                paintRunningHeader(QStringLiteral("Corrigé – ") + number, name,
                                   QStringLiteral("suite"));
            }
            for (std::size_t j = i; j < std::min(exercises.size(), i + columns); ++j)
                paintKeyBlock(static_cast<int>(j) + 1, exercises[j], solutions[j],
                              (j - i) * (columnWidth + gap));
            y += height;
        }
        // The footers above are painted when a page is left, so the last page still needs its own.
        paintFooter(QStringLiteral("Corrigé – %1 – page %2").arg(number).arg(page));
    }

private:
    qreal mm(qreal millimetres) const { return millimetres * dotsPerMm; }

    // Between the ruled lines under an exercise, as on a pupil's paper.
    qreal ruleSpacing() const { return mm(8); }

    // The painter already stands on a first page, so the first call must not ask for another, or
    // the document would begin with an empty one. The flag lasts as long as the painter does: in a
    // set, the second pupil's sheet does get a new page.
    void startPage()
    {
        if (started)
            device.newPage();
        started = true;
        y = 0;
    }

    void paintHeader(const SheetId &sheet, const QString &name, const QString &className,
                     const SheetLayout &layout, int pages, const QDate &date)
    {
        painter.setFont(sheetFont(22, true));
        const QFontMetricsF titleMetrics = painter.fontMetrics();
        // drawText places the baseline, not the top of the letters, so the ascent is added to y;
        // the descent is added afterwards to move y below the text. The other lines of text follow
        // the same pattern.
        const qreal baseline = y + titleMetrics.ascent();
        painter.drawText(QPointF(0, baseline), Title);

        painter.setFont(sheetFont(12, true));
        const QString number = numberText(sheet);
        // Right-aligned by measuring the text in the font just set, and raised by 5 mm to leave
        // the date its place below, on the title's baseline.
        painter.drawText(
            QPointF(width - painter.fontMetrics().horizontalAdvance(number), baseline - mm(5)),
            number);
        painter.setFont(sheetFont(11));
        const QString day = FrenchDay(date);
        painter.drawText(QPointF(width - painter.fontMetrics().horizontalAdvance(day), baseline),
                         day);
        y = baseline + titleMetrics.descent() + mm(4);

        painter.setFont(sheetFont(11));
        const qreal fieldsBaseline = y + painter.fontMetrics().ascent();
        const QString classField =
            QStringLiteral("Classe : ") +
            (className.isEmpty() ? QStringLiteral("............") : className);
        // With a name, the line is filled in; without one, dots leave room to write by hand. A
        // missing class keeps its dots in both cases. The line goes through drawFitted because a
        // long name could run past the margin.
        drawFitted(name.isEmpty() ? QStringLiteral("Nom : ...................................   "
                                                   "Prénom : ...............................   ") +
                                        classField
                                  : QStringLiteral("Nom : %1      ").arg(name) + classField,
                   QPointF(0, fieldsBaseline), width);
        y = fieldsBaseline + painter.fontMetrics().descent() + mm(2);

        painter.setFont(sheetFont(10.5));
        const QString contents =
            QStringLiteral("%1, sur %2. %3")
                .arg(capitalized(ExerciseRangeText(sheet.exercises)), pagesText(pages),
                     layout.ruled ? QStringLiteral("Écrivez vos solutions sous chaque exercice.")
                                  : QStringLiteral("Écrivez vos solutions sur votre copie."));
        const qreal contentsBaseline = y + painter.fontMetrics().ascent();
        painter.drawText(QPointF(0, contentsBaseline), contents);
        y = contentsBaseline + painter.fontMetrics().descent() + mm(1);

        // The grey pen and the italic font are for this line alone; restore brings the former ones
        // back before the rule is drawn.
        painter.save();
        painter.setFont(sheetFont(10, false, true));
        painter.setPen(QColor(60, 60, 60));
        const qreal checkBaseline = y + painter.fontMetrics().ascent();
        painter.drawText(QPointF(0, checkBaseline), SheetCheckLine(sheet));
        y = checkBaseline + painter.fontMetrics().descent() + mm(2);
        painter.restore();
        rule();
        y += mm(1);
    }

    // The line on top of a page after a sheet's or a key's first: \a title and the pupil's
    // \a name on the left, \a right on the right.
    void paintRunningHeader(const QString &title, const QString &name, const QString &right)
    {
        painter.save();
        painter.setFont(sheetFont(10));
        painter.setPen(QColor(60, 60, 60));
        const qreal baseline = y + painter.fontMetrics().ascent();
        // The text on the right is measured first: the title and the name get the width that it
        // leaves, less a gap of 4 mm.
        const qreal rightWidth = painter.fontMetrics().horizontalAdvance(right);
        painter.drawText(QPointF(width - rightWidth, baseline), right);
        drawFitted(name.isEmpty() ? title : title + QStringLiteral(" – ") + name,
                   QPointF(0, baseline), width - rightWidth - mm(4));
        y = baseline + painter.fontMetrics().descent() + mm(1.5);
        painter.restore();
        rule(0.15);
        y += mm(1);
    }

    // Draws \a text, which holds a pupil's name, from \a at in the painter's font, made smaller
    // where needed to fit in \a room; a text still too wide at the smallest is cut short in its
    // middle, so that nothing is printed past the page's margin.
    void drawFitted(const QString &text, const QPointF &at, qreal room)
    {
        QFont font = painter.font();
        // Measured with the output device: metrics made without it would be those of the screen's
        // resolution and of no use for widths in PDF units.
        const qreal needed = QFontMetricsF(font, &device).horizontalAdvance(text);
        if (needed <= room) {
            painter.drawText(at, text);
            return;
        }
        painter.save();
        // A first guess in proportion: at 11 points, a text of 200 mm in a room of 180 mm goes to
        // 9.9 points. The result does not go below SmallestNamePoints.
        font.setPointSizeF(std::max(SmallestNamePoints, font.pointSizeF() * room / needed));
        // The advance does not scale exactly with the size: down a step until the text fits.
        while (font.pointSizeF() > SmallestNamePoints &&
               QFontMetricsF(font, &device).horizontalAdvance(text) > room)
            font.setPointSizeF(std::max(SmallestNamePoints, font.pointSizeF() - 0.25));
        painter.setFont(font);
        // elidedText returns the text unchanged when it fits, so the cut appears only at the
        // smallest size.
        painter.drawText(at, QFontMetricsF(font, &device).elidedText(text, Qt::ElideMiddle, room));
        painter.restore();
    }

    // A light line between two exercises of a page.
    void separate(qreal at)
    {
        painter.save();
        painter.setPen(QPen(QColor(170, 170, 170), mm(0.2)));
        painter.drawLine(QPointF(0, at), QPointF(width, at));
        painter.restore();
    }

    // Paints exercise number \a index in \a slot: its number, statement and reminder on the
    // left, its figure on the right, and ruled rows under them when \a ruled.
    void paintExercise(int index, const SheetExercise &exercise, const QRectF &slot, bool ruled)
    {
        const QFont titleFont = sheetFont(12, true);
        const QFont bodyFont = sheetFont(11);
        const QFont reminderFont = sheetFont(10, false, true);
        const qreal padding = mm(2);
        const qreal top = slot.top() + padding;
        const qreal room = slot.height() - 2 * padding;
        // The room is divided between a title line and four lines of text: the three statements
        // and the reminder. textHeight below counts the same four lines, so a line added to the
        // text has to be counted in both places.
        const qreal titleHeight = QFontMetricsF(titleFont, &device).lineSpacing() * 1.3;
        const qreal lineSpacing = QFontMetricsF(bodyFont, &device).lineSpacing();
        // Airy where the slot allows it, as tight as a line where it does not.
        const qreal body = std::clamp((room - titleHeight) / 4, lineSpacing, lineSpacing * 1.25);
        const qreal textHeight = titleHeight + 4 * body;
        // With ruled lines the figure keeps to 42 mm, to leave room for writing under it.
        // Otherwise it takes up to 60 mm, or less when the slot is lower.
        const qreal figureHeight = ruled ? mm(42) : std::min(room, mm(60));

        painter.setFont(titleFont);
        qreal baseline = top + painter.fontMetrics().ascent();
        painter.drawText(QPointF(0, baseline), QStringLiteral("Exercice %1").arg(index));
        baseline += titleHeight;
        painter.setFont(bodyFont);
        const WorkedLinePainter bodyWriter(bodyFont, &device, dotsPerMm);
        // Pointers, so that the three texts are visited in their printed order without being
        // copied. baseline ends up one step below the question, where the reminder goes.
        for (const MarkedText *line : {&exercise.Consigne, &exercise.donnees, &exercise.question}) {
            bodyWriter.drawMarked(painter, *line, QPointF(mm(4), baseline));
            baseline += body;
        }
        painter.setFont(reminderFont);
        painter.drawText(QPointF(mm(4), baseline), exercise.reminder);

        // Set against the right margin, level with the title. On a PDF page 180 mm wide this
        // leaves 108 mm for the text on the left.
        const QRectF figure(width - FigureWidth * dotsPerMm, top, FigureWidth * dotsPerMm,
                            figureHeight);
        painter.save();
        painter.setFont(sheetFont(FigurePoints));
        PaintExerciseFigure(painter, exercise.state, figure);
        // Recorded in device units as the figures are painted, so the list follows the order of
        // the sheets and of their exercises; PaintSheets returns it.
        figureBoxes.push_back(figure);
        painter.restore();
        if (!ruled)
            return;

        // Room to work: light dotted lines down to the slot's end.
        const qreal workTop = top + std::max(textHeight, figureHeight) + mm(2);
        painter.save();
        QPen dotted(QColor(150, 150, 150), mm(0.2), Qt::DotLine);
        painter.setPen(dotted);
        // The first line comes one spacing below the text or the figure, whichever ends lower,
        // which leaves a full row to write in above it. In a slot without that much room no line
        // is drawn.
        for (qreal line = workTop + ruleSpacing(); line <= slot.bottom() - padding;
             line += ruleSpacing())
            painter.drawLine(QPointF(0, line), QPointF(width, line));
        painter.restore();
    }

    // \return the width of one exercise's block in the key.
    qreal keyWidth(const SheetExercise &exercise, const std::vector<WorkedLine> &lines) const
    {
        // The worked lines count 2 mm more than their own width because paintKeyBlock indents them
        // by that much. The two have to agree, or the choice between two and three columns would
        // be made on a wrong width.
        qreal widest = questionWriter().textAdvance(exercise.question.text);
        const WorkedLinePainter writer = keyWriter();
        for (const WorkedLine &line : lines)
            widest = std::max(widest, mm(2) + writer.width(line));
        return widest;
    }

    // The writer of a key's question, and of its worked lines.
    WorkedLinePainter questionWriter() const { return {sheetFont(10), &device, dotsPerMm}; }
    // Measuring and painting both get their writer from here, so that a width measured in keyWidth
    // is the width painted.
    WorkedLinePainter keyWriter() const { return {sheetFont(KeyPoints), &device, dotsPerMm}; }

    // \return the height of one exercise's block in the key.
    qreal keyHeight(const std::vector<WorkedLine> &lines) const
    {
        // Adds up what paintKeyBlock goes through: the title at 1.2 line spacings, the question at
        // 1.1, then the worked lines, and 5 mm to separate the block from the next row. A change
        // of spacing in one needs the same change in the other, or blocks would overlap or run
        // past the page.
        qreal height = QFontMetricsF(sheetFont(KeyPoints, true), &device).lineSpacing() * 1.2 +
                       QFontMetricsF(sheetFont(10), &device).lineSpacing() * 1.1 + mm(5);
        for (const WorkedLine &line : lines)
            height += lineHeight(line);
        return height;
    }

    qreal lineHeight(const WorkedLine &line) const
    {
        // A line with a fraction is taller, for its numerator and denominator. One such line and
        // two plain ones take 10.5 + 2 × 6.2 = 22.9 mm.
        return line.hasFraction() ? mm(10.5) : mm(6.2);
    }

    // Works on its own top and leaves y alone, so that the blocks of a row start at the same
    // height; paintKey moves y once the row is done.
    void paintKeyBlock(int index, const SheetExercise &exercise,
                       const std::vector<WorkedLine> &lines, qreal left)
    {
        painter.setFont(sheetFont(KeyPoints, true));
        qreal top = y;
        const qreal titleBaseline = top + painter.fontMetrics().ascent();
        painter.drawText(QPointF(left, titleBaseline), QStringLiteral("Exercice %1").arg(index));
        top += QFontMetricsF(sheetFont(KeyPoints, true), &device).lineSpacing() * 1.2;
        const qreal questionBaseline = top + QFontMetrics(sheetFont(10), &device).ascent();
        questionWriter().drawMarked(painter, exercise.question, QPointF(left, questionBaseline));
        top += QFontMetricsF(sheetFont(10), &device).lineSpacing() * 1.1;

        const WorkedLinePainter writer = keyWriter();
        for (const WorkedLine &line : lines) {
            // The baseline lies lower within a line that holds a fraction, to leave room for the
            // numerator above it.
            const qreal baseline = top + (line.hasFraction() ? mm(5.8) : mm(4.4));
            writer.draw(painter, line, QPointF(left + mm(2), baseline));
            top += lineHeight(line);
        }
    }

    // Draws at y without moving it; the callers add the space that follows.
    void rule(qreal thickness = 0.3)
    {
        painter.save();
        painter.setPen(QPen(Qt::black, mm(thickness)));
        painter.drawLine(QPointF(0, y), QPointF(width, y));
        painter.restore();
    }

    // Placed from the bottom of the page and not from y, inside the 9 mm that bottom keeps free,
    // so it can be painted whenever the page's content is done.
    void paintFooter(const QString &footer)
    {
        painter.save();
        painter.setFont(sheetFont(9));
        painter.setPen(QColor(90, 90, 90));
        const qreal footerWidth = painter.fontMetrics().horizontalAdvance(footer);
        painter.drawText(QPointF((width - footerWidth) / 2, device.height() - mm(1)), footer);
        painter.restore();
    }

    QPagedPaintDevice &device;
    QPainter &painter;
    // Has to stay declared before bottom, whose initial value is computed with it.
    qreal dotsPerMm;
    qreal width;
    qreal bottom;
    // The top of the room still free on the current page.
    qreal y = 0;
    bool started = false;
};

// \return the name of sheet \a i of \a request, or an empty text.
QString nameOf(const SheetRequest &request, std::size_t i)
{
    // A list of names shorter than the set, or empty, is allowed: the sheets beyond it get an
    // empty name, which prints as dots to fill in.
    return qsizetype(i) < request.names.size() ? request.names[qsizetype(i)] : QString();
}

// The exercises are drawn again from the sheet's id here and in paintKeys, not handed from one to
// the other. The key answers the sheet because the same id gives the same exercises.
void paintSheets(SheetPainter &sheets, const SheetRequest &request)
{
    const std::vector<SheetId> ids = request.sheetIds();
    for (std::size_t i = 0; i < ids.size(); ++i)
        sheets.paintSheet(ids[i], nameOf(request, i), request.className, request.layout,
                          request.date, DrawSheet(ids[i]));
}

void paintKeys(SheetPainter &keys, const SheetRequest &request)
{
    const std::vector<SheetId> ids = request.sheetIds();
    for (std::size_t i = 0; i < ids.size(); ++i)
        keys.paintKey(ids[i], nameOf(request, i), DrawSheet(ids[i]));
}

// Writes a PDF file into \a file, which it opens, with \a paint, which paints its pages.
// \return empty when painted, otherwise why the file cannot be written.
template<typename Paint>
QString writePdf(QSaveFile &file, const QString &title, Paint paint)
{
    // A path that names a folder is refused before an attempt to open it.
    if (QFileInfo(file.fileName()).isDir() || !file.open(QIODevice::WriteOnly))
        return WriteFailure(file.fileName());
    QPdfWriter writer(&file);
    SetUpSheetWriter(writer, title);
    QPainter painter(&writer);
    SheetPainter sheets(writer, painter);
    paint(sheets);
    // On return the painter is destroyed before the writer, which finishes the PDF while the file
    // is still open. The caller must therefore commit the file after this function has returned,
    // not from within paint.
    return {};
}

} // namespace

void SetUpSheetWriter(QPdfWriter &writer, const QString &title)
{
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Left, top, right, bottom. They leave 180 by 271 mm on an A4 page, and SheetPainter reads its
    // width and height from the device when it is made, so the writer has to be set up first.
    writer.setPageMargins(QMarginsF(15, 14, 15, 12), QPageLayout::Millimeter);
    writer.setResolution(600);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Velorim"));
}

int SheetLayout::pages(int exercises) const
{
    const int perPage = exercisesPerPage();
    const int pages = (exercises + perPage - 1) / perPage;
    // Printed on both sides, 10 exercises at 4 a page take 3 pages, counted as 4 with the blank
    // one.
    return doubleSided && pages % 2 == 1 ? pages + 1 : pages;
}

std::vector<SheetId> SheetRequest::sheetIds() const
{
    return SheetSet(id(), sheets);
}

// The boxes returned are in the device's units, in the order in which the figures were painted,
// sheet after sheet.
std::vector<QRectF> PaintSheets(QPagedPaintDevice &device, const SheetRequest &request)
{
    QPainter painter(&device);
    SheetPainter sheets(device, painter);
    paintSheets(sheets, request);
    return sheets.figureBoxes;
}

void PaintKeys(QPagedPaintDevice &device, const SheetRequest &request)
{
    QPainter painter(&device);
    SheetPainter keys(device, painter);
    paintKeys(keys, request);
}

QString SheetsWrittenText(const SheetRequest &request, const QString &sheetsPath)
{
    const int pages = request.layout.pages(request.exercises);
    const QString exercises =
        request.exercises > 1 ? QStringLiteral("%1 exercices").arg(request.exercises)
                              : QStringLiteral("1 exercice");
    if (request.sheets == 1) {
        return QStringLiteral("Fiche n° %1 : %2 sur %3, écrit%4 dans %5")
            .arg(SheetNumberText(request.id()), exercises, pagesText(pages),
                 request.exercises > 1 ? QStringLiteral("s") : QString(), sheetsPath);
    }
    // Sheets of a set have the same number of exercises and so the same number of pages, which
    // makes the total a plain product: 30 sheets of 4 pages give 120. The first and last ids give
    // the range of numbers.
    const std::vector<SheetId> ids = request.sheetIds();
    return QStringLiteral("%1 fiches différentes, n° %2 à %3 : %4 sur %5 chacune, %6 pages "
                          "écrites dans %7")
        .arg(request.sheets)
        .arg(SheetNumberText(ids.front()), SheetNumberText(ids.back()), exercises,
             pagesText(pages))
        .arg(pages * request.sheets)
        .arg(sheetsPath);
}

QString KeysWrittenText(const SheetRequest &request, const QString &keyPath)
{
    if (request.sheets == 1)
        return QStringLiteral("Corrigé écrit dans %1").arg(keyPath);
    return QStringLiteral("Corrigés des %1 fiches, dans le même ordre, écrits dans %2")
        .arg(request.sheets)
        .arg(keyPath);
}

QString KeyFilePath(const QString &sheetsPath)
{
    // The ending is taken off whatever its case: "3eB.PDF" gives "3eB-corrige.pdf". A path without
    // it is kept whole, so "3eB" gives the same name.
    QString base = sheetsPath;
    if (base.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QStringLiteral("-corrige.pdf");
}

// The result names the document that failed along with the reason; both are empty on success. The
// sheets are committed before the key is begun, so when the key fails the sheets are already
// written and stay in place.
SheetWriteFailure WriteSheetFiles(const SheetRequest &request, const QString &sheetsPath,
                                  const QString &keyPath)
{
    const bool several = request.sheets > 1;
    const QString title =
        several ? QStringLiteral("%1 – %2 fiches, n° %3 et suivantes")
                      .arg(Title)
                      .arg(request.sheets)
                      .arg(SheetNumberText(request.id()))
                : Title + QStringLiteral(" – ") + numberText(request.id());
    QSaveFile sheetsFile(sheetsPath);
    QString failure = writePdf(sheetsFile, title,
                               [&](SheetPainter &sheets) { paintSheets(sheets, request); });
    // QSaveFile writes to a temporary file and puts it in place at commit. Without that call,
    // after a failure, a file already at this path keeps its former content.
    if (failure.isEmpty() && !sheetsFile.commit())
        failure = WriteFailure(sheetsPath);
    if (!failure.isEmpty())
        return {several ? QStringLiteral("les fiches") : QStringLiteral("la fiche"), failure};
    // An empty path means that no key is wanted, and counts as success.
    if (keyPath.isEmpty())
        return {};

    QSaveFile keyFile(keyPath);
    failure = writePdf(keyFile, QStringLiteral("Corrigé – ") + title,
                       [&](SheetPainter &keys) { paintKeys(keys, request); });
    if (failure.isEmpty() && !keyFile.commit())
        failure = WriteFailure(keyPath);
    if (!failure.isEmpty())
        return {several ? QStringLiteral("les corrigés") : QStringLiteral("le corrigé"), failure};
    return {};
}

} // namespace velorim
