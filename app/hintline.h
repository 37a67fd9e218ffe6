#pragma once

#include <QLabel>

namespace velorim {

// The hint under the figure. A screen reader reads its whole text and hears each new hint: over
// AT-SPI the line is a notification, and a notification that shows is spoken as it appears.
class HintLine : public QLabel
{
    Q_OBJECT

public:
    explicit HintLine(QWidget *parent = nullptr);

    // Shows \a text, or hides the line when it is empty. A text that differs from the one shown
    // is announced: the line shows anew.
    void setHint(const QString &text);
};

} // namespace velorim
