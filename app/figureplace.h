#pragma once

#include "figure.h"

#include <QWidget>

class QLabel;

namespace velorim {

class FigureView;
class HintLine;

// What stands in the place of the working panel that is not open: the exercise's figure, under
// it the hint after a wrong final answer, and at the bottom the run's score. A screen reader
// reads the hint and the score by their whole texts, and hears each new hint as it appears.
class FigurePlace : public QWidget
{
    Q_OBJECT

public:
    explicit FigurePlace(QWidget *parent = nullptr);

    // Shows \a figure, \a hint (none when empty) and \a score in place of what is shown.
    void setContents(FigureModel figure, const QString &hint, const QString &score);

    FigureView *view() const { return figureView; }
    QLabel *hintLine() const;
    QLabel *scoreLine() const { return score; }

private:
    FigureView *figureView;
    HintLine *hint;
    QLabel *score;
};

} // namespace velorim
