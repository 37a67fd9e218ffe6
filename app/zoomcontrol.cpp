#include "zoomcontrol.h"

#include "appearance.h"
#include "widgetzoom.h"

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QSettings>
#include <QShortcut>
#include <QToolTip>

namespace velorim {

namespace {

// Where the choice is kept in the account's settings.
const QString SettingKey = QStringLiteral("window/zoom");

// The list's item of "Ajuster à la fenêtre" holds this in place of a percent.
constexpr int FitsWindowItem = 0;

} // namespace

ZoomControl::ZoomControl(WidgetZoom &zoom, QAbstractScrollArea *view, QBoxLayout *row,
                         QWidget *window)
    : QObject(window), zoom(zoom), view(view), sizes(new QComboBox(row->parentWidget())),
      toolTipFont(QToolTip::font())
{
    sizes->setObjectName(QStringLiteral("zoomList"));
    for (int step : ZoomSteps)
        sizes->addItem(QString::number(step) + QStringLiteral(" %"), step);
    sizes->addItem(QStringLiteral("Ajuster à la fenêtre"), FitsWindowItem);
    sizes->setAccessibleName(QStringLiteral("Taille de l'affichage"));
    sizes->setToolTip(
        QStringLiteral("Agrandir : Ctrl++, réduire : Ctrl+-, taille normale : Ctrl+0"));
    sizes->setToolTipDuration(ToolTipDuration);
    auto *name = new QLabel(QStringLiteral("Taille :"), row->parentWidget());
    name->setObjectName(QStringLiteral("zoomName"));
    name->setBuddy(sizes);
    row->addWidget(name);
    row->addWidget(sizes);
    connect(sizes, &QComboBox::activated, this, [this](int index) {
        const int item = sizes->itemData(index).toInt();
        choose(item == FitsWindowItem ? ZoomChoice{true, NormalZoom} : ZoomChoice{false, item});
    });

    const auto keys = [this, window](const QList<QKeySequence> &sequences, auto step) {
        auto *shortcut = new QShortcut(window);
        shortcut->setKeys(sequences);
        connect(shortcut, &QShortcut::activated, this, [this, step] {
            choose({false, step(this->zoom.percent())});
        });
    };
    // Ctrl+= is Ctrl++ without the shift on keyboards that have + over =.
    keys(QKeySequence::keyBindings(QKeySequence::ZoomIn) << QKeySequence(Qt::CTRL | Qt::Key_Equal),
         ZoomIn);
    keys(QKeySequence::keyBindings(QKeySequence::ZoomOut), ZoomOut);
    keys({QKeySequence(Qt::CTRL | Qt::Key_0)}, [](int) { return NormalZoom; });

    connect(&zoom, &WidgetZoom::rescaled, this,
            [this] { QToolTip::setFont(ScaledFont(toolTipFont, this->zoom.percent())); });
    view->installEventFilter(this);
}

ZoomControl::~ZoomControl()
{
    QToolTip::setFont(toolTipFont);
}

int ZoomControl::percent() const
{
    return zoom.percent();
}

void ZoomControl::choose(ZoomChoice choice)
{
    chosen = choice;
    sizes->setCurrentIndex(sizes->findData(choice.fitsWindow ? FitsWindowItem : choice.percent));
    showChoice();
    if (kept)
        kept->setValue(SettingKey, ZoomSettingText(choice));
}

void ZoomControl::keepIn(QSettings *settings)
{
    choose(ReadZoomSetting(settings->value(SettingKey).toString()));
    kept = settings;
}

bool ZoomControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view && event->type() == QEvent::Resize && chosen.fitsWindow)
        showChoice();
    return QObject::eventFilter(watched, event);
}

void ZoomControl::showChoice()
{
    zoom.setPercent(ZoomPercent(chosen, zoom.baseExtent(), view->maximumViewportSize()));
}

} // namespace velorim
