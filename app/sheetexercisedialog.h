#pragma once

#include "sheet.h"

#include "ui_sheetexercise.h"

#include <QDialog>

#include <optional>

namespace velorim {

// "Exercice d'une fiche": asks for a sheet's printed number and an exercise's number, and
// closes only on an exercise found; otherwise it says why in one sentence under the fields, and
// nothing else changes.
class SheetExerciseDialog : public QDialog
{
    Q_OBJECT

public:
    // Its texts at \a percent of the size of the window's font, as the window shows its own;
    // the sheet's number field holds \a sheetNumber, the exercise's number then to write.
    explicit SheetExerciseDialog(QWidget *parent = nullptr, int percent = 100,
                                 const QString &sheetNumber = {});

    // \return the exercise found once the dialog is accepted.
    const SheetLookup &found() const { return lookup; }

    // Runs the dialog. \return the exercise the pupil asked for, or nothing when cancelled.
    static std::optional<SheetLookup> ask(QWidget *parent, int percent = 100,
                                          const QString &sheetNumber = {});

private:
    void showExercise();

    Ui::SheetExerciseDialog ui;
    SheetLookup lookup;
};

} // namespace velorim
