#include "zoomcontrol.h"

#include "appearance.h"
#include "widgetzoom.h"

#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QToolTip>

namespace velorim {

namespace {

// Where the choice is kept in the account's settings.
const QString SettingKey = QStringLiteral("window/zoom");

} // namespace

ZoomControl::ZoomControl(WidgetZoom &zoom, QScrollArea *view, QBoxLayout *row, QWidget *window)
    : QObject(window), zoom(zoom), view(view), button(new QPushButton(row->parentWidget())),
      toolTipFont(QToolTip::font())
{
    button->setObjectName(QStringLiteral("zoomButton"));
    button->setAccessibleName(QStringLiteral("Taille de l'affichage"));
    button->setToolTip(
        QStringLiteral("Agrandir : Ctrl++, réduire : Ctrl+-, taille normale : Ctrl+0"));
    button->setToolTipDuration(ToolTipDuration);
    row->addWidget(button);
    // The sizes drop down under the button; made when first asked for, as they seldom are.
    connect(button, &QPushButton::clicked, this, &ZoomControl::showSizes);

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

    connect(&zoom, &WidgetZoom::rescaled, this, [this] {
        QToolTip::setFont(ScaledFont(toolTipFont, this->zoom.percent()));
        showPercent();
    });
    // The view is as large as its contents and no larger, its scroll bars beside them; what
    // fits is read from the window around it.
    view->widget()->installEventFilter(this);
    view->parentWidget()->installEventFilter(this);
    fitView();
    // Once the client area has followed what the focus came with (a panel shown).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (!now || this->zoom.percent() == NormalZoom || !this->view->widget()->isAncestorOf(now))
            return;
        QMetaObject::invokeMethod(
            this,
            [this, focused = QPointer<QWidget>(now)] {
                if (focused && focused->hasFocus())
                    this->view->ensureWidgetVisible(focused);
            },
            Qt::QueuedConnection);
    });
    showPercent();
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
    showChoice();
    showPercent();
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
    if (event->type() == QEvent::Resize) {
        if (watched == view->widget())
            fitView();
        else if (watched == view->parentWidget() && chosen.fitsWindow)
            showChoice();
    }
    return QObject::eventFilter(watched, event);
}

void ZoomControl::showChoice()
{
    zoom.setPercent(ZoomPercent(chosen, zoom.baseExtent(), viewRoom()));
}

QSize ZoomControl::viewRoom() const
{
    const QWidget *window = view->parentWidget();
    const QMargins margins = window->layout() ? window->layout()->contentsMargins() : QMargins();
    const int frame = 2 * view->frameWidth();
    return window->contentsRect().marginsRemoved(margins).size() - QSize(frame, frame);
}

void ZoomControl::fitView()
{
    // Room for both scroll bars beside the contents, whether they are shown or not.
    const int frame = 2 * view->frameWidth();
    const QSize bars(view->verticalScrollBar()->sizeHint().width(),
                     view->horizontalScrollBar()->sizeHint().height());
    view->setMaximumSize(view->widget()->size() + bars + QSize(frame, frame));
    // At once, rather than when the events come round, as the contents were just sized.
    if (QLayout *layout = view->parentWidget()->layout())
        layout->activate();
}

void ZoomControl::showPercent()
{
    QString size = QString::number(zoom.percent()) + QStringLiteral(" %");
    if (chosen.fitsWindow)
        size.prepend(QStringLiteral("ajustée, "));
    button->setText(QStringLiteral("Taille : ") + size);
    // Read after the button's name.
    button->setAccessibleDescription(size);
}

void ZoomControl::showSizes()
{
    if (!menu) {
        menu = new QMenu(button);
        menu->setObjectName(QStringLiteral("zoomSizes"));
        auto *group = new QActionGroup(menu);
        const auto add = [this, group](const QString &text, ZoomChoice choice) {
            QAction *action = menu->addAction(text);
            action->setCheckable(true);
            action->setData(QVariant::fromValue(ZoomSettingText(choice)));
            group->addAction(action);
            connect(action, &QAction::triggered, this, [this, choice] { choose(choice); });
        };
        for (int step : ZoomSteps)
            add(QString::number(step) + QStringLiteral(" %"), {false, step});
        menu->addSeparator();
        add(QStringLiteral("Ajuster à la fenêtre"), {true, NormalZoom});
    }
    // The sizes written at the window's size, the one chosen checked and current.
    menu->setFont(ScaledFont(QApplication::font(menu), zoom.percent()));
    for (QAction *action : menu->actions()) {
        if (action->data().toString() == ZoomSettingText(chosen)) {
            action->setChecked(true);
            menu->setActiveAction(action);
        }
    }
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

} // namespace velorim
