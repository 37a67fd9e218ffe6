#include "workedlinesview.h"

#include "workedlinepainter.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velorim {

namespace {

// The worked lines as assistive technologies see them: a text named "Correction" whose
// description is the lines' plain text.
class WorkedLinesAccessible : public QAccessibleWidget
{
public:
    explicit WorkedLinesAccessible(WorkedLinesView *view)
        : QAccessibleWidget(view, QAccessible::StaticText)
    {
    }
};

QAccessibleInterface *WorkedLinesInterface(const QString &className, QObject *object)
{
    if (className != QLatin1String(WorkedLinesView::staticMetaObject.className()))
        return nullptr;
    return new WorkedLinesAccessible(static_cast<WorkedLinesView *>(object));
}

} // namespace

WorkedLinesView::WorkedLinesView(QWidget *parent) : QWidget(parent)
{
    QAccessible::installFactory(WorkedLinesInterface);
    setAccessibleName(QStringLiteral("Correction"));
    // Short of room, it gives up height down to its last line, as the figure above it keeps a
    // readable size.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // A click gives it the focus, as to a text that can be selected, so that a screen reader
    // reads it out; Tab passes it by.
    setFocusPolicy(Qt::ClickFocus);
}

void WorkedLinesView::setLines(std::vector<WorkedLine> lines)
{
    shown = std::move(lines);
    setAccessibleDescription(text());
    updateGeometry();
    update();
}

QString WorkedLinesView::text() const
{
    QStringList rows;
    for (const WorkedLine &line : shown) {
        const QString beside = WorkedLinePainter::besideText(line);
        rows << (beside.isEmpty() ? line.plainText()
                                  : line.plainText() + QStringLiteral(" (") + beside + u')');
    }
    return rows.join(u'\n');
}

QSize WorkedLinesView::sizeHint() const
{
    const WorkedLinePainter lines = writer();
    qreal width = 0;
    qreal height = 0;
    for (const WorkedLine &line : shown) {
        const QSizeF size = lines.size(line);
        width = std::max(width, size.width() + lines.besideWidth(line));
        height += size.height() + gap(lines);
    }
    if (!shown.empty())
        width += indent(lines);
    return {int(std::ceil(width)) + 1, int(std::ceil(height))};
}

QSize WorkedLinesView::minimumSizeHint() const
{
    const QSize whole = sizeHint();
    if (shown.empty())
        return whole;
    const WorkedLinePainter lines = writer();
    return {whole.width(), int(std::ceil(lines.size(shown.back()).height() + gap(lines)))};
}

void WorkedLinesView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const WorkedLinePainter lines = writer();
    // Lower than all its lines, it shows the last ones whole, from the first that leaves room
    // for them.
    qreal excess = sizeHint().height() - height();
    qreal top = 0;
    for (const WorkedLine &line : shown) {
        if (excess > 0) {
            excess -= lines.size(line).height() + gap(lines);
            continue;
        }
        const qreal baseline = top + gap(lines) / 2 + lines.ascent(line);
        const qreal width = lines.draw(painter, line, QPointF(indent(lines), baseline));
        lines.drawBeside(painter, line, QPointF(indent(lines) + width, baseline));
        top += lines.size(line).height() + gap(lines);
    }
}

void WorkedLinesView::changeEvent(QEvent *event)
{
    // The zoom gives the widget its font: the lines' size follows it.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

WorkedLinePainter WorkedLinesView::writer() const
{
    return {font(), this};
}

qreal WorkedLinesView::indent(const WorkedLinePainter &writer) const
{
    return 2 * writer.millimetre();
}

qreal WorkedLinesView::gap(const WorkedLinePainter &writer) const
{
    return 1.2 * writer.millimetre();
}

} // namespace velorim
