#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace velorim {

// The program's message box: one text, shown as typed (never as rich text), under the title
// "Velorim", no icon, and a single "OK" button that a click, Enter, the space bar or Escape
// presses. Modal, centred on the window of its parent (on the screen without one), and kept on
// the screen. Its text and button are written at a percent of the size of the system's message
// font, the size the window that shows it is at.
class MessageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MessageDialog(const QString &text, QWidget *parent = nullptr, int percent = 100);

    // Shows the text in a box and returns once the pupil has closed it.
    static void showText(const QString &text, QWidget *parent = nullptr, int percent = 100);

    QString text() const;

private:
    QLabel *label;
    QPushButton *ok;
};

} // namespace velorim
