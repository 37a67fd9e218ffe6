#pragma once

#include "figure.h"
#include "workedsolution.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;

namespace velorim {

class FigureView;
class HintLine;
class WorkedLinesView;

// What stands in the place of the working panel that is not open: the exercise's figure, under
// it the worked solution when it is offered, the hint after a wrong final answer, and at the
// bottom the run's score. A screen reader reads the hint and the score by their whole texts, and
// hears each new hint as it appears.
class FigurePlace : public QWidget
{
    Q_OBJECT

public:
    explicit FigurePlace(QWidget *parent = nullptr);

    // Shows \a figure, \a hint (none when empty) and \a score in place of what is shown.
    void setContents(FigureModel figure, const QString &hint, const QString &score);

    // Shows the worked solution: \a note (none when empty) on why it is offered, the worked
    // \a lines shown so far, written as on the worksheet's key, and the button that shows the
    // next one while \a more are left:
    // "Voir la correction" before the first, "Ligne suivante" after it. Nothing of it shows
    // while it is not \a offered.
    void setCorrection(bool offered, const QString &note, const std::vector<WorkedLine> &lines,
                       bool more);

    QPushButton *correctionButton() const { return correction; }
    WorkedLinesView *workedLines() const { return worked; }
    QLabel *teacherNote() const;

    FigureView *view() const { return figureView; }
    // The height the figure keeps, in lines of the hint, however long the hint and the worked
    // solution under it: below it, the figure's letters and marks would crowd.
    static constexpr int ReadableFigureLines = 7;
    QLabel *hintLine() const;
    QLabel *scoreLine() const { return score; }

signals:
    // "Voir la correction" or "Ligne suivante" was pressed.
    void nextLineAsked();

private:
    FigureView *figureView;
    HintLine *note;
    QPushButton *correction;
    QLabel *workedTitle;
    WorkedLinesView *worked;
    HintLine *hint;
    QLabel *score;
};

} // namespace velorim
