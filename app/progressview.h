#pragma once

#include "progress.h"

#include <QDialog>

class QGridLayout;
class QLabel;
class QProgressBar;
class QScrollArea;

namespace velorim {

// "Mes progrès": each step's mastery as a bar from 0 to 100 %, grouped by the working line it
// belongs to, the bar saying on how many exercises it rests, coloured as the teacher's class
// table colours its level; beside it "✔ acquis", "presque acquis", the level in the teacher's
// words, or "pas encore travaillé"; then the exercises done and the rate of first tries, today
// and in all. Each bar reads aloud as
// "sin, le rapport avec les noms : maîtrise 87 %, presque acquis", its tallies as its
// description. Above them, the exercises done and the score as under the figure. Larger
// than its screen, the rows scroll and "Fermer" stays in sight.
class ProgressView : public QDialog
{
    Q_OBJECT

public:
    explicit ProgressView(QWidget *parent = nullptr);

    // Shows the view at \a percent of the size of its window's font, as the window's contents.
    void setPercent(int percent);

    // Shows \a rows, one for each skill in the order of the skills' table, under \a summary.
    void setProgress(const QString &summary, const QList<ProgressRow> &rows);

    // \return the bar of the \a i-th row, the \a i-th skill of the skills' table.
    QProgressBar *bar(qsizetype i) const { return bars.value(i); }
    // \return the texts of the \a i-th row: its name, and what stands beside its bar.
    QLabel *name(qsizetype i) const { return cells.value(i).value(0); }
    QLabel *status(qsizetype i) const { return cells.value(i).value(1); }
    // \return the heading of the \a group-th working line (ProgressGroups).
    QLabel *groupHeading(qsizetype group) const { return groups.value(group); }
    // \return the line under the rows that says what "presque acquis" means.
    QLabel *almostNote() const { return note; }

    // \return the area that scrolls the rows when they are larger than the screen.
    QScrollArea *rowsArea() const { return scroll; }

private:
    // Takes the size of the rows, within the screen of its window.
    void fitScreen();
    // Adds the bar and the texts of the \a index-th skill in row \a row of the grid.
    void addStep(int index, int row);

    QLabel *summary;
    QLabel *note;
    QGridLayout *grid;
    QScrollArea *scroll;
    QWidget *closeButtons = nullptr;
    QList<QProgressBar *> bars;
    QList<QList<QLabel *>> cells;
    QList<QLabel *> groups;
};

} // namespace velorim
