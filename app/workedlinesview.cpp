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
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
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
    for (const WorkedLine &line : shown)
        rows << line.plainText();
    return rows.join(u'\n');
}

QSize WorkedLinesView::sizeHint() const
{
    const WorkedLinePainter lines = writer();
    qreal width = 0;
    qreal height = 0;
    for (const WorkedLine &line : shown) {
        const QSizeF size = lines.size(line);
        width = std::max(width, size.width());
        height += size.height() + gap(lines);
    }
    if (!shown.empty())
        width += indent(lines);
    return {int(std::ceil(width)) + 1, int(std::ceil(height))};
}

QSize WorkedLinesView::minimumSizeHint() const
{
    return sizeHint();
}

void WorkedLinesView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const WorkedLinePainter lines = writer();
    qreal top = 0;
    for (const WorkedLine &line : shown) {
        const qreal baseline = top + gap(lines) / 2 + lines.ascent(line);
        lines.draw(painter, line, QPointF(indent(lines), baseline));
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
