#include "hintline.h"

#include <QAccessibleWidget>

namespace velorim {

namespace {

// The hint as assistive technologies see it: a notification named by its whole text.
class HintLineAccessible : public QAccessibleWidget
{
public:
    explicit HintLineAccessible(HintLine *line) : QAccessibleWidget(line, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const HintLine *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *HintLineInterface(const QString &className, QObject *object)
{
    if (className != QLatin1String(HintLine::staticMetaObject.className()))
        return nullptr;
    return new HintLineAccessible(static_cast<HintLine *>(object));
}

} // namespace

HintLine::HintLine(QWidget *parent) : QLabel(parent)
{
    QAccessible::installFactory(HintLineInterface);
    setTextFormat(Qt::PlainText);
}

void HintLine::setHint(const QString &hint)
{
    // Hidden and shown again, the line tells assistive technologies that it appears.
    if (!hint.isEmpty() && hint != text())
        hide();
    setText(hint);
    setVisible(!hint.isEmpty());
}

} // namespace velorim
