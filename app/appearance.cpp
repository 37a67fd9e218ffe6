#include "appearance.h"

#include "widgetzoom.h"
#include "zoom.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace velorim {

namespace {

// The platform's style, with the tooltips' delays of the program, and the parts that styles
// draw at a fixed size (the check box's and the radio button's indicators, the list's arrow)
// drawn at the size their widget is shown at.
class ProgramStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return ToolTipWakeUpDelay;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        const int length = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return Scaled(length, percentOf(widget));
        default:
            return length;
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override
    {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        // Some styles widen a menu item's check column with the item's height, beyond the room
        // they ask for, and cut its text short: room for a column as wide as the item is high.
        if (type == CT_MenuItem)
            size.rwidth() += std::max(0, size.height() - MenuCheckColumn);
        return size;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const int percent = percentOf(widget);
        if (percent == NormalZoom ||
            (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // Drawn as at 100 %, magnified, from a copy of the option of its own type.
        const auto drawNormal = [&](auto normal) {
            DrawMagnified(painter, option->rect, normal, percent, [&](QPainter *canvas) {
                QProxyStyle::drawPrimitive(element, &normal, canvas, widget);
            });
        };
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option))
            drawNormal(*button);
        else if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option))
            drawNormal(*item);
        else if (const auto *view = qstyleoption_cast<const QStyleOptionViewItem *>(option))
            drawNormal(*view);
        else
            drawNormal(*option);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override
    {
        const int percent = percentOf(widget);
        const auto *list = qstyleoption_cast<const QStyleOptionComboBox *>(option);
        if (percent == NormalZoom || control != CC_ComboBox || !list) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionComboBox normal = *list;
        DrawMagnified(painter, option->rect, normal, percent, [&](QPainter *canvas) {
            QProxyStyle::drawComplexControl(control, &normal, canvas, widget);
        });
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override
    {
        const int percent = percentOf(widget);
        const auto *list = qstyleoption_cast<const QStyleOptionComboBox *>(option);
        if (percent == NormalZoom || control != CC_ComboBox || !list)
            return QProxyStyle::subControlRect(control, option, part, widget);
        QStyleOptionComboBox normal = *list;
        const QTransform magnified = Magnify(normal, percent);
        const QRect rect = QProxyStyle::subControlRect(control, &normal, part, widget);
        return magnified.mapRect(QRectF(rect)).toAlignedRect() & option->rect;
    }

private:
    // \return the percent the widget is shown at; 100 while a part is drawn at 100 % to be
    // magnified, as the style asks itself for the sizes of the part's pieces.
    int percentOf(const QWidget *widget) const
    {
        return drawingNormal > 0 ? NormalZoom : ShownPercent(widget);
    }

    // Makes the option's rectangle the one at 100 %, at the origin. \return the transform that
    // puts what is drawn in it back at \a percent, in its place.
    static QTransform Magnify(QStyleOption &option, int percent)
    {
        const QRect shown = option.rect;
        const qreal factor = percent / 100.0;
        option.rect = QRect(0, 0, qRound(shown.width() / factor), qRound(shown.height() / factor));
        return QTransform::fromTranslate(shown.x(), shown.y()).scale(factor, factor);
    }

    // Draws in \a shown what \a draw draws for the option at 100 %, as a screen of a higher
    // pixel ratio would: the style's parts, sized in device-independent pixels, come out
    // larger and sharp.
    template <typename Draw>
    void DrawMagnified(QPainter *painter, const QRect &shown, QStyleOption &normal, int percent,
                       const Draw &draw) const
    {
        if (shown.isEmpty())
            return;
        const qreal deviceRatio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
        QPixmap canvas(shown.size() * deviceRatio);
        canvas.setDevicePixelRatio(deviceRatio * percent / 100.0);
        canvas.fill(Qt::transparent);
        Magnify(normal, percent);
        {
            QPainter onCanvas(&canvas);
            onCanvas.setFont(painter->font());
            onCanvas.setPen(painter->pen());
            ++drawingNormal;
            draw(&onCanvas);
            --drawingNormal;
        }
        painter->drawPixmap(shown, canvas);
    }

    // The width of a menu item's check column that styles ask room for.
    static constexpr int MenuCheckColumn = 21;

    // Above 0 while a part is drawn at 100 %.
    mutable int drawingNormal = 0;
};

// \return the families that a font naming the family should name, the one to use first.
QStringList FamiliesFor(const QString &family)
{
    // The families that the form names, and the installed ones that stand in where they are
    // missing; decided once, from the families installed (their aliases do not count).
    static const QHash<QString, QStringList> standIns = [] {
        const QStringList installed = QFontDatabase::families();
        const std::pair<QString, QString> pairs[] = {
            {QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")},
            {QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")},
            {QStringLiteral("Symbol"), QStringLiteral("DejaVu Sans")}};
        QHash<QString, QStringList> chosen;
        for (const auto &[named, standIn] : pairs) {
            if (!installed.contains(named, Qt::CaseInsensitive) &&
                installed.contains(standIn, Qt::CaseInsensitive))
                chosen.insert(named, {standIn, named});
        }
        return chosen;
    }();
    return standIns.value(family, {family});
}

} // namespace

void UseInstalledFamilies(QWidget *widget)
{
    QList<QWidget *> widgets = widget->findChildren<QWidget *>();
    widgets.prepend(widget);
    for (QWidget *w : widgets) {
        // A font set on a parent is inherited with its families.
        QFont font = w->font();
        if (!w->testAttribute(Qt::WA_SetFont) || font.families().size() != 1)
            continue;
        const QStringList families = FamiliesFor(font.family());
        if (families != font.families()) {
            font.setFamilies(families);
            w->setFont(font);
        }
    }
}

void InstallAppearance()
{
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("Comic Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                                QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Symbol"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Segoe UI Symbol"),
                                QStringLiteral("Arial Unicode MS")});
    QApplication::setStyle(new ProgramStyle);
}

} // namespace velorim
