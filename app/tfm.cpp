#include "tfm.h"

#include "commands.h"
#include "figure.h"
#include "figureplace.h"
#include "handlers.h"
#include "listcompletion.h"
#include "messagedialog.h"
#include "newexercise.h"
#include "picturefit.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <exception>
#include <limits>

namespace velorim {

Tfm::Tfm(ExerciseState &state, RandomSource &random, QWidget *parent)
    : QWidget(parent), state(state), random(random)
{
    ui.setupUi(this);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const std::string_view name = ControlNames[i];
        controls[i] = ui.clientArea->findChild<QWidget *>(
            QString::fromLatin1(name.data(), qsizetype(name.size())));
        Q_ASSERT(controls[i]);
    }

    // The background is the colour of a button's face.
    QPalette face = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        face.setColor(group, QPalette::Window, face.color(group, QPalette::Button));
    setPalette(face);

    // Labels are sized to their text; the picture frames keep theirs and show the angle mark.
    const std::array frames = {ui.accent1, ui.accent2, ui.Image1, ui.Image2,
                               ui.Image3,  ui.Image4,  ui.Image5};
    for (QLabel *label : ui.clientArea->findChildren<QLabel *>()) {
        if (std::find(frames.begin(), frames.end(), label) == frames.end())
            label->adjustSize();
    }
    const QImage angleMark(QStringLiteral(":/anglemark.bmp"));
    QPixmap mark;
    QSize markFrame;
    for (QLabel *frame : frames) {
        if (frame->size() != markFrame) {
            markFrame = frame->size();
            mark = FramePicture(angleMark, markFrame);
        }
        frame->setPixmap(mark);
    }

    // Fields take texts of any length.
    for (QLineEdit *field : ui.clientArea->findChildren<QLineEdit *>())
        field->setMaxLength(std::numeric_limits<int>::max());

    auto *completion = new ListCompletion(this);
    for (QComboBox *list : ui.clientArea->findChildren<QComboBox *>())
        completion->attach(list);

    move(218, -6);
    setWindowState(Qt::WindowMaximized);
    ui.Button1->setFocus();

    connect(ui.Button2, &QPushButton::clicked, this, &Tfm::Button2Click);
    connect(ui.Button3, &QPushButton::clicked, this, &Tfm::Button3Click);
    connect(ui.Button1, &QPushButton::clicked, this, &Tfm::Button1Click);
    connect(ui.Button4, &QPushButton::clicked, this, &Tfm::Button4Click);
    connect(ui.Button9, &QPushButton::clicked, this, &Tfm::Button9Click);
    connect(ui.Button5, &QPushButton::clicked, this, &Tfm::Button5Click);
    connect(ui.Button10, &QPushButton::clicked, this, &Tfm::Button10Click);
    connect(ui.Button6, &QPushButton::clicked, this, &Tfm::Button6Click);
    connect(ui.Button11, &QPushButton::clicked, this, &Tfm::Button11Click);
    connect(ui.Button7, &QPushButton::clicked, this, &Tfm::Button7Click);
    connect(ui.Button12, &QPushButton::clicked, this, &Tfm::Button12Click);
    connect(ui.Button8, &QPushButton::clicked, this, &Tfm::Button8Click);
    connect(ui.Button13, &QPushButton::clicked, this, &Tfm::Button13Click);

    FormCreate();
}

void Tfm::setMessageShower(MessageShower shower)
{
    showMessage = std::move(shower);
}

QString Tfm::text(Control field) const
{
    QWidget *w = widget(field);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *list = qobject_cast<QComboBox *>(w))
        return list->currentText();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    return {};
}

void Tfm::clear(Control field)
{
    QWidget *w = widget(field);
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->clear();
    } else if (auto *list = qobject_cast<QComboBox *>(w)) {
        list->setCurrentIndex(-1);
        list->clearEditText();
    }
}

void Tfm::setLabel(Control label, const QString &text)
{
    if (auto *l = qobject_cast<QLabel *>(widget(label))) {
        l->setText(text);
        l->adjustSize();
    }
}

void Tfm::setShown(Control control, bool shown)
{
    widget(control)->setVisible(shown);
}

bool Tfm::isShown(Control control) const
{
    return !widget(control)->isHidden();
}

void Tfm::focus(Control field)
{
    widget(field)->setFocus();
}

void Tfm::message(const QString &text)
{
    if (showMessage)
        showMessage(text);
    else
        MessageDialog::showText(text, this);
}

void Tfm::close()
{
    QWidget::close();
}

void Tfm::guard(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        message(QString::fromUtf8(error.what()));
    } catch (...) {
        message(QStringLiteral("Erreur inattendue"));
    }
}

void Tfm::Button2Click()
{
    guard([this] { velorim::Button2Click(*this); });
}

void Tfm::Button3Click()
{
    guard([this] { velorim::Button3Click(*this); });
}

void Tfm::Button1Click()
{
    guard([this] {
        velorim::Button1Click(state, random, *this);
        coach.exerciseDrawn();
    });
    refreshFigure();
}

void Tfm::Button4Click()
{
    guard([this] { velorim::Button4Click(state, *this); });
    refreshFigure();
}

void Tfm::Button9Click()
{
    guard([this] { velorim::Button9Click(state, *this); });
    refreshFigure();
}

void Tfm::Button5Click()
{
    guard([this] { velorim::Button5Click(state, *this); });
    refreshFigure();
}

void Tfm::Button10Click()
{
    guard([this] { velorim::Button10Click(state, *this); });
    refreshFigure();
}

void Tfm::Button6Click()
{
    guard([this] { velorim::Button6Click(state, *this); });
    refreshFigure();
}

void Tfm::Button11Click()
{
    guard([this] { velorim::Button11Click(state, *this); });
    refreshFigure();
}

void Tfm::Button7Click()
{
    guard([this] { velorim::Button7Click(state, *this); });
    refreshFigure();
}

void Tfm::Button12Click()
{
    guard([this] { velorim::Button12Click(state, *this); });
    refreshFigure();
}

void Tfm::Button8Click()
{
    guard([this] {
        const Verdict verdict = velorim::Button8Click(state, *this);
        coach.answerChecked(state, text(Control::Edit12), verdict);
    });
    refreshFigure();
}

void Tfm::Button13Click()
{
    guard([this] {
        const Verdict verdict = velorim::Button13Click(state, *this);
        coach.answerChecked(state, text(Control::Edit24), verdict);
    });
    refreshFigure();
}

void Tfm::refreshFigure()
{
    const std::optional<Control> place = FreePanelPlace(state);
    if (!place)
        return;
    if (!figurePlace)
        figurePlace = new FigurePlace(ui.clientArea);
    figurePlace->setGeometry(widget(*place)->geometry());
    figurePlace->setContents(BuildFigure(state), coach.hint(), coach.scoreLine());
    figurePlace->show();
}

void Tfm::FormCreate()
{
    random.seedFromClock();
    // The decimal comma needs nothing here: numbers are written and read with the comma
    // whatever the locale (decimaltext.h).
    FillButtonRows(state);
}

} // namespace velorim
