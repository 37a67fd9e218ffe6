#pragma once

#include "fading.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QPushButton;

namespace velorim {

// "Pourquoi ?" beside a line given as an example: asks the pupil to pick the reason of the line
// among three, then shows what the practice decided of the answer: whether it is the right one
// and, when not, which one is. One answer for each opening.
class WhyDialog : public QDialog
{
    Q_OBJECT

public:
    // Its texts at \a percent of the size of the window's font, as the window shows its own.
    explicit WhyDialog(const ReasonChoice &choice, QWidget *parent = nullptr, int percent = 100);

    // \return the reason picked, -1 while none is.
    int picked() const;
    // \return what the dialog said of the answer, empty before it.
    QString verdict() const;
    // Shows the verdict on the answer: \a right or not; the reasons can no longer be picked.
    void showVerdict(bool right);

signals:
    // The pupil answered with reason \a picked (0 to 2).
    void answered(int picked);

private:
    void answer();

    ReasonChoice choice;
    QButtonGroup *reasons;
    QLabel *said;
    QPushButton *answerButton;
    QPushButton *closeButton;
};

// The sentence that says the reason picked is the right one.
inline const QString RightReasonText = QStringLiteral("Oui, c'est la bonne raison.");

// \return the sentence that says the reason picked is not the right one, \a right.
QString WrongReasonText(const QString &right);

} // namespace velorim
