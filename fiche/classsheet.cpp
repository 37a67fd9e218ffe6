/*
 * Paints a sheet with one row per pupil and one column per skill, where a cell holds the number of
 * the pupil's level on a pale shade of its colour. PaintLevelSheet first works out what the pages
 * share (the title, the facts, the legend, the column widths and the row height), then paints page
 * after page from the top down with a local cursor y. WriteLevelSheetFile passes it to
 * WriteClassPdfFile, which provides the PDF device and handles the file.
 */
#include "classsheet.h"

#include "classpdf.h"
#include "classtable.h"
#include "frenchdates.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace velorim {

namespace {

using namespace classtexts;

// \return the colour of a level, lightened so that its number reads well in print.
QColor printedColour(SkillLevel level)
{
    const QColor colour = LevelColour(level);
    // Mixes one part of the colour with two parts of white, channel by channel: 0 becomes 170, 120
    // becomes 210 and 255 stays 255.
    return QColor((colour.red() + 2 * 255) / 3, (colour.green() + 2 * 255) / 3,
                  (colour.blue() + 2 * 255) / 3);
}

} // namespace

void PaintLevelSheet(QPagedPaintDevice &device, const ClassResults &results, QDate date,
                     const LevelThresholds &thresholds)
{
    QPainter painter(&device);
    const qreal dotsPerMm = device.logicalDpiY() / 25.4;
    const auto mm = [&](qreal millimetres) { return millimetres * dotsPerMm; };
    const qreal width = device.width();
    const qreal height = device.height();
    const std::vector<const PupilReport *> pupils = PupilsByName(results);
    // Read with the same index as pupils below, so both lists must be in the same order.
    const std::vector<const ReportFile *> files = FilesByName(results);

    QStringList groups;
    for (const PupilReport *pupil : pupils) {
        if (!pupil->group.isEmpty() && !groups.contains(pupil->group))
            groups << pupil->group;
    }
    QString title = QStringLiteral("Niveaux de maîtrise");
    if (!groups.isEmpty())
        title += QStringLiteral(" – ") + groups.join(QStringLiteral(", "));
    QStringList facts;
    facts << (pupils.size() > 1 ? QStringLiteral("%1 élèves").arg(pupils.size())
                                : QStringLiteral("%1 élève").arg(pupils.size()));
    if (!pupils.empty()) {
        QDateTime from = pupils.front()->from, to = pupils.front()->to;
        for (const PupilReport *pupil : pupils) {
            from = std::min(from, pupil->from);
            to = std::max(to, pupil->to);
        }
        facts << QStringLiteral("travail ") +
                     FrenchPeriod(from.toLocalTime().date(), to.toLocalTime().date());
    }
    facts << QStringLiteral("édité le %1").arg(FrenchDay(date));
    QStringList legend;
    for (const LevelInfo &level : Levels) {
        // A level without a number gets the same "—" as in the cells, so that the legend explains
        // the dash too.
        legend << QStringLiteral("%1 %2 (%3)")
                      .arg(level.number > 0 ? QString::number(level.number) : QStringLiteral("—"),
                           level.text, LevelSpan(level.level, thresholds));
    }

    const qreal nameWidth = mm(56);
    const qreal skillWidth = (width - nameWidth) / qreal(Skills.size());
    const qreal headerHeight = mm(10);
    const qreal titleRoom = mm(15);
    const qreal legendRoom = mm(9);
    // Shares the height among the rows of a full page, whatever the number of pupils, so rows look
    // the same in a small class. With 186 mm of height, 186 - 15 - 10 - 9 = 152 mm are left for
    // the rows, of at most 7 mm each.
    const qreal rowHeight = std::min(mm(7), (height - titleRoom - headerHeight - legendRoom) /
                                                qreal(LevelSheetRowsPerPage));
    const QPen border(QColor(120, 120, 120), mm(0.15));
    const auto cell = [&](const QRectF &box, const QString &text, const QColor &fill, int align) {
        if (fill.isValid())
            painter.fillRect(box, fill);
        painter.setPen(border);
        painter.drawRect(box);
        // The pen stays black after a cell, and the legend and the next page's title, drawn
        // without cell, depend on it.
        painter.setPen(Qt::black);
        painter.drawText(box.adjusted(mm(1), 0, -mm(1), 0), align | Qt::AlignVCenter, text);
    };

    // The headings, in a size where the longest word fits its column.
    QFont headerFont = ClassPrintFont(8, true);
    // The 2.2 mm cover the 1 mm that cell leaves free on both sides and a little more. The size
    // stops shrinking at 4 points, even if the word is still too wide.
    while (headerFont.pointSizeF() > 4 &&
           QFontMetricsF(headerFont, &device).horizontalAdvance(QStringLiteral("longueur")) >
               skillWidth - mm(2.2))
        headerFont.setPointSizeF(headerFont.pointSizeF() - 0.25);

    // Rounds up, so a last page that is partly filled counts; an empty class still gets one page
    // with its headings and legend.
    const std::size_t pages = std::max<std::size_t>(1, (pupils.size() + LevelSheetRowsPerPage - 1) /
                                                           LevelSheetRowsPerPage);
    for (std::size_t page = 0; page < pages; ++page) {
        if (page > 0)
            device.newPage();
        qreal y = 0;
        painter.setFont(ClassPrintFont(14, true));
        QFontMetricsF metrics = painter.fontMetrics();
        const QString pageTitle =
            page > 0 ? title + QStringLiteral(" (suite, page %1)").arg(page + 1) : title;
        painter.drawText(QPointF(0, y + metrics.ascent()),
                         metrics.elidedText(pageTitle, Qt::ElideRight, width));
        y += metrics.lineSpacing() + mm(1);
        painter.setFont(ClassPrintFont(9));
        metrics = painter.fontMetrics();
        painter.drawText(QPointF(0, y + metrics.ascent()), facts.join(QStringLiteral(" · ")));
        // Set to a fixed place rather than moved on from the facts line, because rowHeight was
        // computed with titleRoom kept above the table.
        y = titleRoom;

        painter.setFont(headerFont);
        qreal x = 0;
        cell({x, y, nameWidth, headerHeight}, ColumnHeading(ClassTableModel::NameColumn), {},
             Qt::AlignLeft);
        x += nameWidth;
        for (const SkillInfo &skill : Skills) {
            cell({x, y, skillWidth, headerHeight}, SkillHeading(skill.skill), {}, Qt::AlignHCenter);
            x += skillWidth;
        }
        y += headerHeight;

        const std::size_t first = page * LevelSheetRowsPerPage;
        const std::size_t last = std::min(pupils.size(), first + LevelSheetRowsPerPage);
        for (std::size_t row = first; row < last; ++row) {
            const PupilReport *pupil = pupils[row];
            QString name =
                (files[row]->doubt.isEmpty() ? QString() : DoubtMark + u' ') + pupil->name;
            // The group is added only when the class has several; with a single one the title
            // already names it.
            if (groups.size() > 1 && !pupil->group.isEmpty())
                name += QStringLiteral(" (%1)").arg(pupil->group);
            // Must come before elidedText, which measures the name in the painter's current font.
            painter.setFont(ClassPrintFont(9));
            x = 0;
            cell({x, y, nameWidth, rowHeight},
                 painter.fontMetrics().elidedText(name, Qt::ElideRight, nameWidth - mm(2)),
                 row % 2 ? QColor(0xf2, 0xf2, 0xf2) : QColor(), Qt::AlignLeft);
            x += nameWidth;
            painter.setFont(ClassPrintFont(10, true));
            for (const SkillInfo &skill : Skills) {
                const LevelInfo &level = InfoOf(files[row]->level(skill.skill, thresholds));
                cell({x, y, skillWidth, rowHeight},
                     level.number > 0 ? QString::number(level.number) : QStringLiteral("—"),
                     printedColour(level.level), Qt::AlignHCenter);
                x += skillWidth;
            }
            y += rowHeight;
        }

        painter.setFont(ClassPrintFont(8));
        metrics = painter.fontMetrics();
        y += mm(2);
        QString legendText = QStringLiteral("Niveaux : ") + legend.join(QStringLiteral(" · "));
        if (!FilesInDoubt(results).empty())
            legendText += QStringLiteral(" · ") + DoubtMark + u' ' + DoubtLegend;
        // The legend takes what is left of the page under the last row and wraps within the full
        // width, so on a page with few rows it sits right below them.
        painter.drawText(QRectF(0, y, width, height - y), Qt::TextWordWrap | Qt::AlignLeft,
                         legendText);
    }
}

QString WriteLevelSheetFile(const QString &path, const ClassResults &results, QDate date,
                            const LevelThresholds &thresholds)
{
    return WriteClassPdfFile(path, QStringLiteral("Niveaux de maîtrise de la classe"),
                             [&](QPagedPaintDevice &device) {
                                 PaintLevelSheet(device, results, date, thresholds);
                             });
}

} // namespace velorim
