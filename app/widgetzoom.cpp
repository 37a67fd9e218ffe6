#include "widgetzoom.h"

#include "zoom.h"

#include <QAbstractButton>
#include <QByteArrayView>
#include <QChildEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QVariant>
#include <QWidget>

namespace velorim {

namespace {

// \return whether the zoom goes into the widget's children: a plain widget, a frame, a group
// box, or one of the program's own widgets made of them. Qt's own controls place their insides
// themselves.
bool IsContainer(const QWidget *widget)
{
    const QMetaObject *meta = widget->metaObject();
    while (meta && QByteArrayView(meta->className()).startsWith("velorim::"))
        meta = meta->superClass();
    return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject ||
           meta == &QGroupBox::staticMetaObject;
}

// \return whether a child widget is one that the zoom leaves alone: a window of its own (a
// list's drop-down, a dialog) or a part that Qt adds and places.
bool IsLeftAlone(const QWidget *widget)
{
    return widget->isWindow() || widget->objectName().startsWith(QLatin1String("qt_"));
}

bool Holds(const QLayout *layout, const QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && Holds(item->layout(), widget)))
            return true;
    }
    return false;
}

// \return whether a layout places the widget.
bool IsLaidOut(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return parent && parent->layout() && Holds(parent->layout(), widget);
}

// A smallest or largest size: a side left unbounded stays so.
QSize ScaledLimit(QSize size, int percent)
{
    const auto side = [percent](int length) {
        return length >= QWIDGETSIZE_MAX ? length
                                         : std::min(Scaled(length, percent), QWIDGETSIZE_MAX);
    };
    return {side(size.width()), side(size.height())};
}

// The property that holds the percent an area is shown at.
constexpr char PercentProperty[] = "velorimShownPercent";

} // namespace

int ShownPercent(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant percent = w->property(PercentProperty);
        if (percent.isValid())
            return percent.toInt();
    }
    return NormalZoom;
}

void SetShownPercent(QWidget *widget, int percent)
{
    widget->setProperty(PercentProperty, percent);
}

QFont ScaledFont(QFont font, int percent)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * percent / 100.0);
    else if (font.pixelSize() > 0)
        font.setPixelSize(Scaled(font.pixelSize(), percent));
    return font;
}

WidgetZoom::WidgetZoom(QWidget *area) : QObject(area), area(area), areaFont(area->font())
{
    SetShownPercent(area, shownPercent);
    area->installEventFilter(this);
    for (QWidget *child : area->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!IsLeftAlone(child))
            adopt(child);
    }
}

void WidgetZoom::setPercent(int percent)
{
    if (percent == shownPercent)
        return;
    // At 100 % the widgets stand where the program put them: that is what they are.
    if (shownPercent == NormalZoom) {
        QList<QWidget *> known;
        for (const WidgetBase &base : std::as_const(widgets))
            known << base.widget;
        for (QWidget *widget : known)
            record(widget);
    }
    shownPercent = percent;
    // Read by the style as the fonts change.
    SetShownPercent(area, percent);
    area->setFont(ScaledFont(areaFont, percent));
    for (const WidgetBase &base : std::as_const(widgets))
        apply(base);
    emit rescaled();
    // The layouts place their widgets at once, rather than when the events come round.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void WidgetZoom::adopt(QWidget *widget)
{
    const QList<QWidget *> taken = subtree(widget);
    for (QWidget *w : taken) {
        if (!widgets.contains(w))
            record(w);
    }
    for (QWidget *w : taken)
        apply(widgets.value(w));
}

void WidgetZoom::place(QWidget *widget, const QRect &base)
{
    if (!widgets.contains(widget))
        adopt(widget);
    widgets[widget].geometry = base;
    apply(widgets.value(widget));
}

QRect WidgetZoom::baseGeometry(const QWidget *widget) const
{
    return widgets.value(widget).geometry;
}

QSize WidgetZoom::baseExtent() const
{
    QRect extent;
    for (const QWidget *child : area->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (widgets.contains(child))
            extent |= widgets.value(child).geometry;
    }
    return {extent.x() + extent.width(), extent.y() + extent.height()};
}

int WidgetZoom::scaled(int length) const
{
    return Scaled(length, shownPercent);
}

QSize WidgetZoom::scaled(QSize size) const
{
    return ScaledSize(size, shownPercent);
}

bool WidgetZoom::eventFilter(QObject *watched, QEvent *event)
{
    // A widget added to a container is taken when it is first shown, once the code that made it
    // has put it in place.
    if (event->type() == QEvent::ChildPolished) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType() && !widgets.contains(child) &&
            !IsLeftAlone(static_cast<QWidget *>(child)))
            adopt(static_cast<QWidget *>(child));
    }
    return QObject::eventFilter(watched, event);
}

void WidgetZoom::record(QWidget *widget)
{
    WidgetBase base{widget, widget->geometry(), {}, {}, {}, {}};
    if (widget->minimumSize() != QSize(0, 0))
        base.minimum = widget->minimumSize();
    if (widget->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        base.maximum = widget->maximumSize();
    if (widget->testAttribute(Qt::WA_SetFont))
        base.font = widget->font();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        base.iconSize = button->iconSize();
    if (!widgets.contains(widget)) {
        connect(widget, &QObject::destroyed, this, [this](QObject *gone) { widgets.remove(gone); });
        if (IsContainer(widget))
            widget->installEventFilter(this);
    }
    widgets.insert(widget, base);
    if (widget->layout())
        recordLayout(widget->layout());
}

void WidgetZoom::recordLayout(QLayout *layout)
{
    if (!layouts.contains(layout))
        connect(layout, &QObject::destroyed, this, [this](QObject *gone) { layouts.remove(gone); });
    layouts.insert(layout, {layout, layout->spacing(), layout->contentsMargins()});
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout *inner = layout->itemAt(i)->layout())
            recordLayout(inner);
    }
}

void WidgetZoom::apply(const WidgetBase &base) const
{
    QWidget *widget = base.widget;
    if (base.font)
        widget->setFont(ScaledFont(*base.font, shownPercent));
    if (base.iconSize)
        static_cast<QAbstractButton *>(widget)->setIconSize(
            ScaledSize(*base.iconSize, shownPercent));
    if (base.minimum)
        widget->setMinimumSize(ScaledLimit(*base.minimum, shownPercent));
    if (base.maximum)
        widget->setMaximumSize(ScaledLimit(*base.maximum, shownPercent));
    if (!IsLaidOut(widget))
        widget->setGeometry(ScaledRect(base.geometry, shownPercent));
    if (QLayout *layout = widget->layout())
        applyLayout(layouts.value(layout, {layout, layout->spacing(), layout->contentsMargins()}));
}

void WidgetZoom::applyLayout(const LayoutBase &base) const
{
    QLayout *layout = base.layout;
    if (base.spacing >= 0)
        layout->setSpacing(Scaled(base.spacing, shownPercent));
    const QMargins &m = base.margins;
    layout->setContentsMargins(Scaled(m.left(), shownPercent), Scaled(m.top(), shownPercent),
                               Scaled(m.right(), shownPercent), Scaled(m.bottom(), shownPercent));
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout *inner = layout->itemAt(i)->layout())
            applyLayout(layouts.value(inner, {inner, inner->spacing(), inner->contentsMargins()}));
    }
}

QList<QWidget *> WidgetZoom::subtree(QWidget *widget) const
{
    QList<QWidget *> found{widget};
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (!IsContainer(found[i]))
            continue;
        for (QWidget *child : found[i]->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!IsLeftAlone(child))
                found << child;
        }
    }
    return found;
}

} // namespace velorim
