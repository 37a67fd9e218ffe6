/*
 * Paints a class's results as a table over one or more landscape pages, and writes such pages to a
 * PDF file. PaintClassSummary opens a QPainter on the device and hands it to a SummaryPainter,
 * whose methods share the cursor y: the title, the table and the legend start at y and move it
 * down, so their order is the layout of the page. WriteClassPdfFile supplies the device, sets up
 * the page before it calls the paint function it was given, and commits the file once the PDF
 * writer is gone. Lengths are given in millimetres and turned into device dots by mm.
 */
#include "classpdf.h"

#include "classtable.h"
#include "filewriting.h"
#include "frenchdates.h"
#include "mastery.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <optional>

namespace velorim {

namespace {

using namespace classtexts;


// \return "Léa D." for "Léa Dupont": a first name and the initial of the rest.
QString shortName(const QString &name)
{
    // Runs of spaces are already reduced to one, so no word is empty unless the whole name is, and
    // that name is returned as it is. The initial comes from the second word: "Anne Marie Dupont"
    // gives "Anne M.".
    const QStringList words = name.simplified().split(u' ');
    if (words.size() < 2)
        return name.simplified();
    return words.first() + u' ' + words[1].left(1) + u'.';
}

// Made for a single call of paint. It keeps references to the device, the painter, the results and
// the thresholds, which must outlive it, and reads the page's size once, so the page layout must
// not change while it paints.
class SummaryPainter
{
public:
    // The scale comes from the vertical resolution and serves for horizontal lengths too, so both
    // resolutions must be equal. At 600 dots per inch it is about 23.6 dots per millimetre.
    SummaryPainter(QPagedPaintDevice &device, QPainter &painter, const ClassResults &results,
                   QDate date, const LevelThresholds &thresholds)
        : device(device), painter(painter), results(results), date(date), thresholds(thresholds),
          dotsPerMm(device.logicalDpiY() / 25.4), width(device.width()), height(device.height()),
          pupils(PupilsByName(results)), files(FilesByName(results))
    {
    }

    void paint()
    {
        const std::size_t count = pupils.size();
        // Rounds up: 41 pupils give (41 + 39) / 40 = 2 pages. An empty class would give 0, and the
        // max still makes one page with the title, the headings and the row of the mean.
        const std::size_t pages =
            std::max<std::size_t>(1, (count + SummaryRowsPerPage - 1) / SummaryRowsPerPage);
        for (std::size_t page = 0; page < pages; ++page) {
            // The device already has its first page when painting begins, so a page is added only
            // between two pages of the table.
            if (page > 0)
                newPage();
            paintTitle(page);
            const std::size_t first = page * SummaryRowsPerPage;
            const std::size_t last = std::min(count, first + SummaryRowsPerPage);
            paintTable(first, last, page + 1 == pages);
            y += mm(3);
            paintLegend();
        }
        // Comes after the loop because it continues from the y that the last legend left, to use
        // what remains of that page.
        paintToSee();
    }

private:
    qreal mm(qreal millimetres) const { return millimetres * dotsPerMm; }

    void newPage()
    {
        // The cursor and the page count must change together with the device's page: y would
        // otherwise start the new page where the old one ended, and the title would show the wrong
        // number.
        device.newPage();
        y = 0;
        ++pageNumber;
    }

    // Draws \a text at \a x on the line whose top is y, in the painter's font. \return its width.
    qreal line(const QString &text, qreal x = 0)
    {
        const QFontMetricsF metrics = painter.fontMetrics();
        // drawText takes the baseline, so the ascent is added to the top of the line. The cursor y
        // does not move; the caller adds the line spacing.
        painter.drawText(QPointF(x, y + metrics.ascent()), text);
        return metrics.horizontalAdvance(text);
    }

    // Paints the title and the facts line of a page; \a page is the page's number among those of
    // the table, from 0, or nothing for a page after them.
    void paintTitle(std::optional<std::size_t> page)
    {
        QStringList groups;
        for (const PupilReport *pupil : pupils) {
            if (!pupil->group.isEmpty() && !groups.contains(pupil->group))
                groups << pupil->group;
        }
        painter.setFont(ClassPrintFont(16, true));
        QString title = groups.isEmpty() ? QStringLiteral("Résultats de la classe")
                                         : QStringLiteral("Résultats de la classe – ") +
                                               groups.join(QStringLiteral(", "));
        // This counts the pages of the device, not those of the table, so a page added for the
        // pupils to see again is numbered too.
        if (pageNumber > 1)
            title += QStringLiteral(" (suite, page %1)").arg(pageNumber);
        line(painter.fontMetrics().elidedText(title, Qt::ElideRight, width));
        y += painter.fontMetrics().lineSpacing() + mm(1);

        QStringList facts;
        facts << (pupils.size() > 1 ? QStringLiteral("%1 élèves").arg(pupils.size())
                                    : QStringLiteral("%1 élève").arg(pupils.size()));
        if (page && pupils.size() > SummaryRowsPerPage) {
            const std::size_t first = *page * SummaryRowsPerPage + 1;
            // Extends the number of pupils, which must still be the last fact at this point. With
            // 85 pupils, page index 2 gives first = 81 and min(85, 120) = 85, so "de 81 à 85".
            facts.last() += QStringLiteral(" (ici, de %1 à %2)")
                                .arg(first)
                                .arg(std::min(pupils.size(), first + SummaryRowsPerPage - 1));
        }
        if (!pupils.empty()) {
            // The period runs from the earliest start to the latest end among the pupils; front
            // needs at least one pupil, hence the test above.
            QDateTime from = pupils.front()->from, to = pupils.front()->to;
            for (const PupilReport *pupil : pupils) {
                from = std::min(from, pupil->from);
                to = std::max(to, pupil->to);
            }
            facts << QStringLiteral("travail ") +
                         FrenchPeriod(from.toLocalTime().date(), to.toLocalTime().date());
        }
        if (!results.setAside.empty())
            facts << SetAsideText(results.setAside.size());
        facts << QStringLiteral("édité le %1").arg(FrenchDay(date));
        painter.setFont(ClassPrintFont(9));
        line(facts.join(QStringLiteral(" · ")));
        y += painter.fontMetrics().lineSpacing() + mm(3);
    }

    // Paints the rows of the pupils from \a first to before \a last, and after them the class's
    // mean when \a withMean.
    void paintTable(std::size_t first, std::size_t last, bool withMean)
    {
        const qreal nameWidth = mm(50);
        const qreal countWidth = mm(16);
        constexpr int counts = 3; // the exercises, those at the first try, the lines' rate
        // The skills share equally what the name and the three counts leave. On the 273 mm between
        // the margins that WriteClassPdfFile sets, that is 273 - 50 - 48 = 175 mm.
        const qreal skillWidth = (width - nameWidth - counts * countWidth) / qreal(Skills.size());
        const qreal headerHeight = mm(9);
        // Every page's rows have the same height, each at most 6 mm: the pupils a page holds
        // and the class's mean share what the headings and the legend leave, and on a single
        // page the pupils to see again too.
        qreal room = height - y - headerHeight - LegendRoom * dotsPerMm;
        if (pupils.size() <= SummaryRowsPerPage)
            room -= toSeeHeight();
        // The extra row is the class's mean. With 41 pupils this is 41 on both pages, so the
        // second page, with a single pupil, keeps the row height of the first.
        const std::size_t rows = std::min<std::size_t>(pupils.size(), SummaryRowsPerPage) + 1;
        const qreal rowHeight = std::min(mm(6), room / qreal(rows));
        // The widest cell, a stuck skill's "⚑ 94 %", fits its column whole.
        const QString widest = StuckMark + QStringLiteral(" 94 %");
        // Turns the row's height into points and takes 62 % of it for the text: a 4 mm row gives
        // 11.3 points, then about 7.0, while a 6 mm row gives 10.5, cut to 8.5.
        qreal points = std::clamp(rowHeight / dotsPerMm * 72 / 25.4 * 0.62, 3.5, 8.5);
        // The 1.6 mm are the 0.8 mm that cell leaves free on both sides. The font is measured for
        // the device, because widths at the screen's resolution would not compare with skillWidth.
        // The steps stop once the size is no longer above 3.5 points, even if the text is still
        // too wide.
        while (points > 3.5 &&
               QFontMetricsF(ClassPrintFont(points), &device).horizontalAdvance(widest) >
                   skillWidth - mm(1.6))
            points -= 0.25;
        const QFont cellFont = ClassPrintFont(points);

        const QPen border(QColor(150, 150, 150), mm(0.15));
        // The fill goes first so that it does not cover the border or the text. An invalid colour,
        // which is what {} gives, leaves the cell unfilled.
        const auto cell = [&](const QRectF &box, const QString &text, const QColor &fill, int align,
                              const QColor &ink = Qt::black) {
            if (fill.isValid())
                painter.fillRect(box, fill);
            painter.setPen(border);
            painter.drawRect(box);
            painter.setPen(ink);
            painter.drawText(box.adjusted(mm(0.8), 0, -mm(0.8), 0), align | Qt::AlignVCenter, text);
        };

        // The cells change the pen and the font, so the painter's state is saved here and restored
        // after the last row, before the legend is drawn.
        painter.save();
        // The headings, in a size where the longest word fits its column.
        QFont headerFont = ClassPrintFont(std::min(points, 7.5), true);
        while (headerFont.pointSizeF() > 4 &&
               QFontMetricsF(headerFont, &device).horizontalAdvance(QStringLiteral("longueur")) >
                   skillWidth - mm(1.6))
            headerFont.setPointSizeF(headerFont.pointSizeF() - 0.25);
        painter.setFont(headerFont);
        qreal x = 0;
        cell({x, y, nameWidth, headerHeight}, ColumnHeading(ClassTableModel::NameColumn), {},
             Qt::AlignLeft);
        x += nameWidth;
        for (const SkillInfo &skill : Skills) {
            cell({x, y, skillWidth, headerHeight}, SkillHeading(skill.skill), {}, Qt::AlignHCenter);
            x += skillWidth;
        }
        // These columns must stay in the order in which the rows below write their counts: worked,
        // atFirstTry, then the text of FirstTryText.
        for (int column :
             {ClassTableModel::ExercisesColumn, ClassTableModel::SolvedAtFirstTryColumn,
              ClassTableModel::FirstTryColumn}) {
            cell({x, y, countWidth, headerHeight}, ColumnHeading(column), {}, Qt::AlignHCenter);
            x += countWidth;
        }
        y += headerHeight;

        // One row per pupil.
        painter.setFont(cellFont);
        for (std::size_t row = first; row < last; ++row) {
            // The same index is used in pupils and files, so both lists must keep the same order,
            // or a pupil would get the colours and marks of another.
            const PupilReport *pupil = pupils[row];
            x = 0;
            cell({x, y, nameWidth, rowHeight},
                 painter.fontMetrics().elidedText(PupilMarks(*files[row]) + pupil->name, Qt::ElideRight,
                                                  nameWidth - mm(2)),
                 {}, Qt::AlignLeft);
            x += nameWidth;
            for (const SkillInfo &info : Skills) {
                // The skill's enum value is the index into the pupil's skills, whatever the order
                // of the columns in Skills.
                const ReportSkill &skill = pupil->skills[std::size_t(info.skill)];
                const SkillLevel level = files[row]->level(info.skill, thresholds);
                cell({x, y, skillWidth, rowHeight}, SkillCell(skill), LevelColour(level),
                     Qt::AlignHCenter, LevelTextColour(level));
                x += skillWidth;
            }
            const ExerciseTally tally = pupil->tally();
            cell({x, y, countWidth, rowHeight}, QString::number(tally.worked), {},
                 Qt::AlignHCenter);
            x += countWidth;
            cell({x, y, countWidth, rowHeight}, QString::number(tally.atFirstTry), {},
                 Qt::AlignHCenter);
            x += countWidth;
            cell({x, y, countWidth, rowHeight}, FirstTryText(*pupil), {}, Qt::AlignHCenter);
            y += rowHeight;
        }

        if (withMean) {
            // The class's mean of each skill, over the pupils assessed in it.
            painter.setFont(ClassPrintFont(points, true));
            x = 0;
            const QColor shade(0xf5, 0xf5, 0xf5);
            cell({x, y, nameWidth, rowHeight}, QStringLiteral("Moyenne de la classe"), shade,
                 Qt::AlignLeft);
            x += nameWidth;
            for (const SkillInfo &skill : Skills) {
                const QRectF box(x, y, skillWidth, rowHeight);
                // An empty mean differs from a mean of 0: the first is written as not assessed,
                // the second as "0 %".
                if (const std::optional<int> mean =
                        ClassMeanPercent(results, skill.skill, thresholds)) {
                    cell(box, QStringLiteral("%1 %").arg(*mean), shade, Qt::AlignHCenter);
                } else {
                    // "Non évalué" on two lines, small enough for both to fit the row.
                    QFont small = ClassPrintFont(points);
                    while (small.pointSizeF() > 3 &&
                           2 * QFontMetricsF(small, &device).lineSpacing() > rowHeight)
                        small.setPointSizeF(small.pointSizeF() - 0.25);
                    painter.setFont(small);
                    cell(box, InfoOf(SkillLevel::NotAssessed).text.toString(), shade,
                         Qt::AlignHCenter | Qt::TextWordWrap);
                    // Puts the bold font back, since the next skill may have a mean to show.
                    painter.setFont(ClassPrintFont(points, true));
                }
                x += skillWidth;
            }
            // One blank cell spans the three count columns, for which no mean is given.
            cell({x, y, counts * countWidth, rowHeight}, {}, shade, Qt::AlignHCenter);
            y += rowHeight;
        }
        painter.restore();
    }

    // The levels' colours and the mark of a skill to see again, on as many lines as they take.
    void paintLegend()
    {
        painter.setFont(ClassPrintFont(8));
        const QFontMetricsF metrics = painter.fontMetrics();
        const qreal swatch = metrics.height() * 0.8;
        qreal x = line(QStringLiteral("Niveau de chaque compétence : ")) + mm(1);
        // An item moves to the next line whole, so a colour is not parted from its text. The 4 mm
        // gap after an item is left out of the test, so an item may end right at the edge of the
        // page.
        const auto item = [&](const QColor &colour, const QString &text) {
            const qreal itemWidth =
                (colour.isValid() ? swatch + mm(1) : 0) + metrics.horizontalAdvance(text);
            if (x + itemWidth > width) {
                y += metrics.lineSpacing();
                x = 0;
            }
            if (colour.isValid()) {
                const QRectF box(x, y + (metrics.height() - swatch) / 2, swatch, swatch);
                painter.fillRect(box, colour);
                painter.setPen(QPen(QColor(150, 150, 150), mm(0.1)));
                painter.drawRect(box);
                // The text that follows is drawn with the painter's pen, which would otherwise
                // stay the grey of the box's border.
                painter.setPen(Qt::black);
                x += swatch + mm(1);
            }
            x += line(text, x) + mm(4);
        };
        for (auto level = Levels.rbegin(); level != Levels.rend(); ++level) {
            const QString number = level->number > 0
                                       ? QString::number(level->number) + QStringLiteral(" – ")
                                       : QString();
            item(LevelColour(level->level),
                 QStringLiteral("%1%2 (%3)")
                     .arg(number, level->text, LevelSpan(level->level, thresholds)));
        }
        item({}, QStringLiteral("— ") + NotStartedText.toString());
        item({}, StuckMark + u' ' + InfoOf(SkillState::SeeTeacher).text.toString() +
                     QStringLiteral(" (%1 exercices sans l'acquérir)").arg(ExercisesBeforeTeacher));
        // The mark is explained only when the table can contain it.
        if (!FilesInDoubt(results).empty())
            item({}, DoubtMark + u' ' + DoubtLegend);
        for (int column :
             {ClassTableModel::SolvedAtFirstTryColumn, ClassTableModel::FirstTryColumn})
            item({}, ColumnLegend(column));
        y += metrics.lineSpacing() + mm(2);
    }

    // \return the height of the list of the pupils to see again.
    qreal toSeeHeight() const
    {
        const qsizetype lines = toSeeLines().size();
        if (lines == 0)
            return 0;
        // The lines go in two columns under one heading: 5 lines need (5 + 1) / 2 + 1 = 4 line
        // heights, plus 1 mm to spare. The font must be the one that paintToSee uses, or the
        // height kept by paintTable would not match what is drawn.
        return ((lines + 1) / 2 + 1) * QFontMetricsF(ClassPrintFont(8), &device).lineSpacing() + mm(1);
    }

    // \return the lines of the pupils to see again: a skill and their short names on each.
    QStringList toSeeLines() const
    {
        QStringList lines;
        // A skill without such pupils gives no line, so there are at most as many lines as skills,
        // and an empty list means there is nothing to paint.
        for (const SkillInfo &skill : Skills) {
            QStringList names;
            for (const PupilReport *pupil : pupils) {
                if (pupil->skills[std::size_t(skill.skill)].state == SkillState::SeeTeacher)
                    names << shortName(pupil->name);
            }
            if (!names.isEmpty())
                lines << skill.label.toString() + QStringLiteral(" : ") +
                             names.join(QStringLiteral(", "));
        }
        return lines;
    }

    void paintToSee()
    {
        const QStringList lines = toSeeLines();
        if (lines.isEmpty())
            return;
        painter.setFont(ClassPrintFont(8));
        // On a page of its own when the end of the last one cannot hold it.
        if (height - y < toSeeHeight() - mm(1)) {
            newPage();
            paintTitle(std::nullopt);
        }
        painter.setFont(ClassPrintFont(8, true));
        line(Capitalized(InfoOf(SkillState::SeeTeacher).text));
        y += painter.fontMetrics().lineSpacing();
        painter.setFont(ClassPrintFont(8));
        const QFontMetricsF metrics = painter.fontMetrics();
        // Two columns, as many lines as the page holds.
        const qreal columnWidth = width / 2 - mm(3);
        // Counted after y has passed the heading. The max keeps at least one line, which also
        // avoids a division by zero in i % perColumn.
        const int perColumn = std::max(1, int((height - y) / metrics.lineSpacing()));
        for (qsizetype i = 0; i < lines.size() && i < 2 * perColumn; ++i) {
            // With 3 lines per column there are 6 places: 6 lines are all shown, but with 7 the
            // sixth place gets "…" and the last two lines are left out.
            const bool lastShown = i == 2 * perColumn - 1 && i + 1 < lines.size();
            const QString text = lastShown ? QStringLiteral("…") : lines[i];
            // The first column is filled to the bottom of the page before the second begins, so a
            // short list may stay in the left one.
            const qreal x = i < perColumn ? 0 : width / 2;
            const qreal top = y + (i % perColumn) * metrics.lineSpacing();
            painter.drawText(QPointF(x, top + metrics.ascent()),
                             metrics.elidedText(text, Qt::ElideRight, columnWidth));
        }
    }

    // The height kept under the table for the legend, in millimetres.
    static constexpr qreal LegendRoom = 21;

    QPagedPaintDevice &device;
    QPainter &painter;
    const ClassResults &results;
    QDate date;
    const LevelThresholds &thresholds;
    qreal dotsPerMm;
    qreal width;
    qreal height;
    qreal y = 0;
    // Starts at 1 because the device's first page is there without a call of newPage.
    int pageNumber = 1;
    std::vector<const PupilReport *> pupils;
    // The same pupils' files, in the same order.
    std::vector<const ReportFile *> files;
};

} // namespace

QFont ClassPrintFont(qreal points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
    // Sizes may be fractions of a point, which the loops that shrink a font by 0.25 rely on.
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void PaintClassSummary(QPagedPaintDevice &device, const ClassResults &results, QDate date,
                       const LevelThresholds &thresholds)
{
    // The painter is declared first and outlives the SummaryPainter that refers to it; painting on
    // the device ends when this function returns.
    QPainter painter(&device);
    SummaryPainter(device, painter, results, date, thresholds).paint();
}

QString WriteClassPdfFile(const QString &path, const QString &title,
                          const std::function<void(QPagedPaintDevice &)> &paint)
{
    // Nothing replaces the file at the path before commit, so the early return leaves an existing
    // file as it was.
    QSaveFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::WriteOnly))
        return WriteFailure(path);
    {
        // The writer has a scope of its own so that it is finished and destroyed before the file
        // it writes to is committed.
        QPdfWriter writer(&file);
        // The page must be set up before paint runs, because the painters read the width, height
        // and resolution when they start. A4 in landscape less 12 mm on each side leaves 273 by
        // 186 mm.
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        writer.setResolution(600);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Velorim"));
        paint(writer);
    }
    // A failure in an earlier write shows up here: commit then returns false and the path is not
    // replaced.
    if (!file.commit())
        return WriteFailure(path);
    return {};
}

QString WriteClassSummaryFile(const QString &path, const ClassResults &results, QDate date,
                              const LevelThresholds &thresholds)
{
    // Capturing by reference is enough, as the function is called before WriteClassPdfFile returns
    // and is not kept.
    return WriteClassPdfFile(path, QStringLiteral("Résultats de la classe"),
                             [&](QPagedPaintDevice &device) {
                                 PaintClassSummary(device, results, date, thresholds);
                             });
}

} // namespace velorim
