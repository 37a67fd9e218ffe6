#pragma once

#include "coach.h"
#include "controls.h"
#include "exercisestate.h"
#include "random.h"
#include "window.h"

#include "ui_tfm.h"

#include <QWidget>

#include <array>
#include <functional>

namespace velorim {

class FigurePlace;

// The main window "VELORIM" with every control of the exercise. Its handlers read nothing
// themselves: each hands its click to the library, over the window operations below.
class Tfm : public QWidget, public Window
{
    Q_OBJECT

public:
    // Shows one text to the pupil and returns once it has been read.
    using MessageShower = std::function<void(const QString &text)>;

    // The window over the exercise state and the random source that live beside it, for as
    // long as it exists. Ends by FormCreate.
    Tfm(ExerciseState &state, RandomSource &random, QWidget *parent = nullptr);

    // Replaces the message box, for instance by a recorder of the texts.
    void setMessageShower(MessageShower shower);

    QString text(Control field) const override;
    void clear(Control field) override;
    void setLabel(Control label, const QString &text) override;
    void setShown(Control control, bool shown) override;
    bool isShown(Control control) const override;
    void focus(Control field) override;
    void message(const QString &text) override;
    void close() override;

    // Runs a handler. An exception that escapes it is shown in the error box, with its text,
    // and the window goes on.
    void guard(const std::function<void()> &handler);

private:
    void Button2Click();
    void Button3Click();
    void Button1Click();
    void Button4Click();
    void Button9Click();
    void Button5Click();
    void Button10Click();
    void Button6Click();
    void Button11Click();
    void Button7Click();
    void Button12Click();
    void Button8Click();
    void Button13Click();
    // Seeds the random source, fills the rows of "Valider" buttons.
    void FormCreate();

    QWidget *widget(Control c) const { return controls[static_cast<std::size_t>(c)]; }
    // Shows the exercise's figure, the hint and the score in the place of the panel that is not
    // open, built at the first exercise.
    void refreshFigure();

    Ui::Tfm ui;
    ExerciseState &state;
    RandomSource &random;
    MessageShower showMessage;
    std::array<QWidget *, ControlNames.size()> controls{};
    Coach coach;
    FigurePlace *figurePlace = nullptr;
};

} // namespace velorim
