#pragma once

#include "zoom.h"

#include <QFont>
#include <QObject>

class QBoxLayout;
class QMenu;
class QPushButton;
class QScrollArea;
class QSettings;

namespace velorim {

class WidgetZoom;

// The pupil's choice of the size the window's contents are shown at: a button at the right end of
// a row that says the size and drops the sizes down, and the keys Ctrl++, Ctrl+- and Ctrl+0
// anywhere in the window. "Ajuster à la fenêtre" takes the largest size at which the contents fit
// the window, and follows the window as it is resized. The view is no larger than its
// contents, so that its scroll bars stand beside them. Tooltips follow the size too. Above 100
// %, the view scrolls to show the control that takes the focus.
class ZoomControl : public QObject
{
    Q_OBJECT

public:
    // The control over the zoom of the contents of \a view, its button at the end of \a row, its
    // keys in \a window.
    ZoomControl(WidgetZoom &zoom, QScrollArea *view, QBoxLayout *row, QWidget *window);
    ~ZoomControl() override;

    ZoomChoice choice() const { return chosen; }
    // \return the percent the contents are shown at now.
    int percent() const;
    // Shows the contents at the choice and, once keepIn() was called, keeps it.
    void choose(ZoomChoice choice);
    // Shows the contents at the choice kept in \a settings, 100 % when what is kept names none,
    // and keeps there every choice made from now on, for as long as the control exists.
    void keepIn(QSettings *settings);

    QPushButton *sizesButton() const { return button; }
    // \return the sizes dropped down under the button, none before it was first pressed.
    QMenu *sizes() const { return menu; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows the contents at the size the choice gives in the room the window has for the view.
    void showChoice();
    // \return the room the window has for the view's contents, without scroll bars.
    QSize viewRoom() const;
    // Bounds the view to its contents and their scroll bars, so that the bars stand beside
    // what they scroll.
    void fitView();
    // Writes the size shown on the button.
    void showPercent();
    // Drops the sizes down under the button.
    void showSizes();

    WidgetZoom &zoom;
    QScrollArea *view;
    QPushButton *button;
    QMenu *menu = nullptr;
    QFont toolTipFont;
    ZoomChoice chosen;
    QSettings *kept = nullptr;
};

} // namespace velorim
