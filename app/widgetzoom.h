#pragma once

#include <QFont>
#include <QHash>
#include <QMargins>
#include <QObject>
#include <QRect>

#include <optional>

class QLayout;
class QWidget;

namespace velorim {

// \return the font at percent of its size.
QFont ScaledFont(QFont font, int percent);

// \return the percent that the widget is shown at: the one of the zoomed area or the window
// that holds it, 100 when none does.
int ShownPercent(const QWidget *widget);
// Makes the widget and those in it count as shown at \a percent for ShownPercent(), as a
// dialog at the window's size does.
void SetShownPercent(QWidget *widget, int percent);

// Shows the widgets of an area at a size in percent of their own: each widget's place and size
// (or, in a layout, the layout's spacing and margins), its smallest and largest sizes, its
// font and its buttons' icons. What it knows of a widget is the widget at 100 %: as it is when
// the zoom is made or when it is handed to adopt(), as it is when it is first shown for any other
// widget added to the area later, and as it stands whenever the size is 100 %. A widget that
// sets a font of its own gives its size at 100 %.
// The insides of Qt's own controls are theirs; the zoom goes into plain widgets, frames, group
// boxes and the program's own widgets.
class WidgetZoom : public QObject
{
    Q_OBJECT

public:
    // Takes the area and the widgets in it as they are, at 100 %. The area's own place is not
    // the zoom's.
    explicit WidgetZoom(QWidget *area);

    int percent() const { return shownPercent; }
    // Shows every widget of the area at the percent, then tells rescaled().
    void setPercent(int percent);

    // Takes the widget and those in it that are not known yet as they are, at 100 %, and shows
    // them all at the current size.
    void adopt(QWidget *widget);
    // Puts a widget of the area at the place \a base has at 100 %, shown at the current size.
    void place(QWidget *widget, const QRect &base);
    // \return the place of a widget at 100 %.
    QRect baseGeometry(const QWidget *widget) const;
    // \return the extent of the area's widgets at 100 %, shown or hidden.
    QSize baseExtent() const;

    // \return a length, a size at the current size.
    int scaled(int length) const;
    QSize scaled(QSize size) const;

signals:
    // The widgets were shown at a new size; what the zoom cannot know follows it here.
    void rescaled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct WidgetBase
    {
        QWidget *widget;
        QRect geometry;
        std::optional<QSize> minimum, maximum;
        std::optional<QFont> font;
        std::optional<QSize> iconSize;
    };
    struct LayoutBase
    {
        QLayout *layout;
        int spacing;
        QMargins margins;
    };

    // Records what the widget and its layouts are at 100 %.
    void record(QWidget *widget);
    void recordLayout(QLayout *layout);
    // Shows the widget and its layouts at the current size.
    void apply(const WidgetBase &base) const;
    void applyLayout(const LayoutBase &base) const;
    // \return the widget and the known widgets under it that the zoom goes into, in order.
    QList<QWidget *> subtree(QWidget *widget) const;

    QWidget *area;
    QFont areaFont;
    int shownPercent = 100;
    QHash<const QObject *, WidgetBase> widgets;
    QHash<const QObject *, LayoutBase> layouts;
};

} // namespace velorim
