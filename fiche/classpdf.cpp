#include "classpdf.h"

#include "classtable.h"
#include "filewriting.h"
#include "mastery.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace velorim {

namespace {

using namespace classtexts;

QFont summaryFont(qreal points, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
    font.setPointSizeF(points);
    font.setBold(bold);
    // No ligature: the text copied or read from the PDF is the text written ("fi", not "ﬁ").
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// \return "Léa D." for "Léa Dupont": a first name and the initial of the rest.
QString shortName(const QString &name)
{
    const QStringList words = name.simplified().split(u' ');
    if (words.size() < 2)
        return name.simplified();
    return words.first() + u' ' + words[1].left(1) + u'.';
}

class SummaryPainter
{
public:
    SummaryPainter(QPagedPaintDevice &device, QPainter &painter, const ClassResults &results,
                   QDate date)
        : device(device), painter(painter), results(results), date(date),
          dotsPerMm(device.logicalDpiY() / 25.4), width(device.width()), height(device.height()),
          pupils(PupilsByName(results))
    {
    }

    void paint()
    {
        paintTitle();
        const qreal footnotesHeight = mm(30);
        paintTable(height - y - footnotesHeight);
        y += mm(4);
        paintLegend();
        paintToSee();
    }

private:
    qreal mm(qreal millimetres) const { return millimetres * dotsPerMm; }

    // Draws \a text at \a x on the line whose top is y, in the painter's font. \return its width.
    qreal line(const QString &text, qreal x = 0)
    {
        const QFontMetricsF metrics = painter.fontMetrics();
        painter.drawText(QPointF(x, y + metrics.ascent()), text);
        return metrics.horizontalAdvance(text);
    }

    void paintTitle()
    {
        QStringList groups;
        for (const PupilReport *pupil : pupils) {
            if (!pupil->group.isEmpty() && !groups.contains(pupil->group))
                groups << pupil->group;
        }
        painter.setFont(summaryFont(16, true));
        line(groups.isEmpty()
                 ? QStringLiteral("Résultats de la classe")
                 : QStringLiteral("Résultats de la classe – ") + groups.join(QStringLiteral(", ")));
        y += painter.fontMetrics().lineSpacing() + mm(1);

        const QLocale french(QLocale::French);
        QStringList facts;
        facts << (pupils.size() > 1 ? QStringLiteral("%1 élèves").arg(pupils.size())
                                    : QStringLiteral("%1 élève").arg(pupils.size()));
        if (!pupils.empty()) {
            QDateTime from = pupils.front()->from, to = pupils.front()->to;
            for (const PupilReport *pupil : pupils) {
                from = std::min(from, pupil->from);
                to = std::max(to, pupil->to);
            }
            facts << QStringLiteral("travail du %1 au %2")
                         .arg(french.toString(from.toLocalTime().date(), u"d MMMM yyyy"),
                              french.toString(to.toLocalTime().date(), u"d MMMM yyyy"));
        }
        if (!results.setAside.empty())
            facts << SetAsideText(results.setAside.size());
        facts << QStringLiteral("édité le %1").arg(french.toString(date, u"d MMMM yyyy"));
        painter.setFont(summaryFont(9));
        line(facts.join(QStringLiteral(" · ")));
        y += painter.fontMetrics().lineSpacing() + mm(3);
    }

    void paintTable(qreal room)
    {
        const qreal nameWidth = mm(50);
        const qreal countWidth = mm(16);
        constexpr int counts = 3; // the exercises, those at the first try, the lines' rate
        const qreal skillWidth = (width - nameWidth - counts * countWidth) / qreal(Skills.size());
        const qreal headerHeight = mm(9);
        // The pupils and the class's mean share what is left, each row at most 6 mm high.
        const qreal rowHeight = std::min(mm(6), (room - headerHeight) / qreal(pupils.size() + 1));
        const qreal points = std::clamp(rowHeight / dotsPerMm * 72 / 25.4 * 0.62, 3.5, 8.5);
        const QFont cellFont = summaryFont(points);

        const QPen border(QColor(150, 150, 150), mm(0.15));
        const auto cell = [&](const QRectF &box, const QString &text, const QColor &fill,
                              int align) {
            if (fill.isValid())
                painter.fillRect(box, fill);
            painter.setPen(border);
            painter.drawRect(box);
            painter.setPen(Qt::black);
            painter.drawText(box.adjusted(mm(0.8), 0, -mm(0.8), 0), align | Qt::AlignVCenter, text);
        };

        painter.save();
        // The headings, in a size where the longest word fits its column.
        QFont headerFont = summaryFont(std::min(points, 7.5), true);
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
        for (int column :
             {ClassTableModel::ExercisesColumn, ClassTableModel::SolvedAtFirstTryColumn,
              ClassTableModel::FirstTryColumn}) {
            cell({x, y, countWidth, headerHeight}, ColumnHeading(column), {}, Qt::AlignHCenter);
            x += countWidth;
        }
        y += headerHeight;

        // One row per pupil.
        painter.setFont(cellFont);
        std::array<double, Skills.size()> sums{};
        std::array<int, Skills.size()> started{};
        for (const PupilReport *pupil : pupils) {
            x = 0;
            const bool stuck = !SkillsToSee(*pupil).isEmpty();
            cell({x, y, nameWidth, rowHeight},
                 painter.fontMetrics().elidedText(stuck ? StuckMark + u' ' + pupil->name
                                                        : pupil->name,
                                                  Qt::ElideRight, nameWidth - mm(2)),
                 {}, Qt::AlignLeft);
            x += nameWidth;
            for (std::size_t i = 0; i < Skills.size(); ++i) {
                const ReportSkill &skill = pupil->skills[i];
                cell({x, y, skillWidth, rowHeight}, SkillCell(skill), BandColour(BandOf(skill)),
                     Qt::AlignHCenter);
                if (skill.exercises > 0) {
                    sums[i] += MasteryPercent(skill.known);
                    ++started[i];
                }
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

        // The class's mean of each skill, over the pupils who started it.
        painter.setFont(summaryFont(points, true));
        x = 0;
        cell({x, y, nameWidth, rowHeight}, QStringLiteral("Moyenne de la classe"),
             QColor(0xf5, 0xf5, 0xf5), Qt::AlignLeft);
        x += nameWidth;
        for (std::size_t i = 0; i < Skills.size(); ++i) {
            const QString mean = started[i]
                                     ? QStringLiteral("%1 %").arg(qRound(sums[i] / started[i]))
                                     : QStringLiteral("—");
            cell({x, y, skillWidth, rowHeight}, mean, QColor(0xf5, 0xf5, 0xf5), Qt::AlignHCenter);
            x += skillWidth;
        }
        cell({x, y, counts * countWidth, rowHeight}, {}, QColor(0xf5, 0xf5, 0xf5),
             Qt::AlignHCenter);
        y += rowHeight;
        painter.restore();
    }

    void paintLegend()
    {
        painter.setFont(summaryFont(8));
        const QFontMetricsF metrics = painter.fontMetrics();
        const qreal swatch = metrics.height() * 0.8;
        const std::array<std::pair<MasteryBand, QString>, 5> bands = {
            {{MasteryBand::Mastered, InfoOf(SkillState::Mastered).text.toString()},
             {MasteryBand::High, QStringLiteral("70 % et plus")},
             {MasteryBand::Middle, QStringLiteral("de 40 à 69 %")},
             {MasteryBand::Low, QStringLiteral("moins de 40 %")},
             {MasteryBand::NotStarted, QStringLiteral("— ") + NotStartedText.toString()}}};
        qreal x = line(QStringLiteral("Maîtrise de chaque compétence : ")) + mm(1);
        for (const auto &[band, text] : bands) {
            painter.fillRect(QRectF(x, y + (metrics.height() - swatch) / 2, swatch, swatch),
                             BandColour(band));
            x += swatch + mm(1);
            x += line(text, x) + mm(4);
        }
        line(StuckMark + u' ' + InfoOf(SkillState::SeeTeacher).text.toString() +
                 QStringLiteral(" (%1 exercices sans l'acquérir)").arg(ExercisesBeforeTeacher),
             x);
        y += metrics.lineSpacing() + mm(2);
    }

    void paintToSee()
    {
        QStringList lines;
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
        if (lines.isEmpty())
            return;
        painter.setFont(summaryFont(8, true));
        line(Capitalized(InfoOf(SkillState::SeeTeacher).text));
        y += painter.fontMetrics().lineSpacing();
        painter.setFont(summaryFont(8));
        const QFontMetricsF metrics = painter.fontMetrics();
        // Two columns, as many lines as the page holds.
        const qreal columnWidth = width / 2 - mm(3);
        const int perColumn = std::max(1, int((height - y) / metrics.lineSpacing()));
        for (qsizetype i = 0; i < lines.size() && i < 2 * perColumn; ++i) {
            const bool lastShown = i == 2 * perColumn - 1 && i + 1 < lines.size();
            const QString text = lastShown ? QStringLiteral("…") : lines[i];
            const qreal x = i < perColumn ? 0 : width / 2;
            const qreal top = y + (i % perColumn) * metrics.lineSpacing();
            painter.drawText(QPointF(x, top + metrics.ascent()),
                             metrics.elidedText(text, Qt::ElideRight, columnWidth));
        }
    }

    QPagedPaintDevice &device;
    QPainter &painter;
    const ClassResults &results;
    QDate date;
    qreal dotsPerMm;
    qreal width;
    qreal height;
    qreal y = 0;
    std::vector<const PupilReport *> pupils;
};

} // namespace

void PaintClassSummary(QPagedPaintDevice &device, const ClassResults &results, QDate date)
{
    QPainter painter(&device);
    SummaryPainter(device, painter, results, date).paint();
}

QString WriteClassSummaryFile(const QString &path, const ClassResults &results, QDate date)
{
    QSaveFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::WriteOnly))
        return WriteFailure(path);
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        writer.setResolution(600);
        writer.setTitle(QStringLiteral("Résultats de la classe"));
        writer.setCreator(QStringLiteral("Velorim"));
        PaintClassSummary(writer, results, date);
    }
    if (!file.commit())
        return WriteFailure(path);
    return {};
}

} // namespace velorim
