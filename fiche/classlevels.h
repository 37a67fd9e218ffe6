#pragma once

#include "levels.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QSpinBox;

namespace velorim {

// \return the levels' thresholds that the teacher chose, kept in velorim-fiche's settings, or
// the default ones when none were chosen or what is kept cannot be used.
LevelThresholds SavedThresholds();

// Keeps \a thresholds in velorim-fiche's settings, for the window and the terminal.
void SaveThresholds(const LevelThresholds &thresholds);

// The levels' thresholds, changed by the teacher: the exercises before a skill is assessed and
// the percent where each level begins. OK is enabled only for thresholds that can be used.
class LevelsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LevelsDialog(QWidget *parent = nullptr);

    void setThresholds(const LevelThresholds &thresholds);
    // \return the thresholds shown, which may not be usable (IsValid).
    LevelThresholds thresholds() const;

private:
    // Shows the levels' spans, or why the thresholds cannot be used.
    void update();

    QSpinBox *minimum;
    std::array<QSpinBox *, 3> from{};
    QLabel *spans;
    QDialogButtonBox *buttons;
};

} // namespace velorim
