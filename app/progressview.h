#pragma once

#include "progress.h"

#include <QDialog>

class QGridLayout;
class QLabel;
class QProgressBar;

namespace velorim {

// "Mes progrès": each skill's mastery as a bar from 0 to 100 %, the mastered ones marked, the
// others with their level in the teacher's words, with the exercises done and the rate of first
// tries, today and in all. Each bar reads aloud as
// "sin, le rapport avec les noms : 87 %, acquis", its tallies as its description.
class ProgressView : public QDialog
{
    Q_OBJECT

public:
    explicit ProgressView(QWidget *parent = nullptr);

    // Shows the view at \a percent of the size of its window's font, as the window's contents.
    void setPercent(int percent);

    // Shows \a rows, one for each skill in the order of the skills' table, under \a summary.
    void setProgress(const QString &summary, const QList<ProgressRow> &rows);

    // \return the bar of the \a i-th row.
    QProgressBar *bar(qsizetype i) const { return bars.value(i); }

private:
    QLabel *summary;
    QGridLayout *grid;
    QList<QProgressBar *> bars;
    QList<QList<QLabel *>> cells;
};

} // namespace velorim
