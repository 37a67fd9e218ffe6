#pragma once

#include "workedsolution.h"

#include <QWidget>

#include <vector>

namespace velorim {

class WorkedLinePainter;

// The worked lines of an exercise as the worksheet's key writes them: the angle's hat, the
// fractions stacked, the inverse function's brackets as tall as its quotient, and beside a line
// that the fields take otherwise, the line as the pupil types it; in the widget's
// font, which the window's zoom sizes, and its palette's colours. A screen reader reads it as
// "Correction", the lines' plain text as its description.
class WorkedLinesView : public QWidget
{
    Q_OBJECT

public:
    explicit WorkedLinesView(QWidget *parent = nullptr);

    // Shows \a lines, one under the other.
    void setLines(std::vector<WorkedLine> lines);
    const std::vector<WorkedLine> &lines() const { return shown; }
    // \return the lines shown, one row each, as plain text (WorkedLine::plainText), with in
    // brackets what is written beside a line (WorkedLinePainter::besideText).
    QString text() const;

    // Room for all its lines.
    QSize sizeHint() const override;
    // Room for its last line: lower than sizeHint(), it shows its last lines.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    WorkedLinePainter writer() const;
    // \return the room left of the lines and between two of them.
    qreal indent(const WorkedLinePainter &writer) const;
    qreal gap(const WorkedLinePainter &writer) const;

    std::vector<WorkedLine> shown;
};

} // namespace velorim
