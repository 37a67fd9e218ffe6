/*
 * Runs a form that can be accepted only with a result. The show button's slot looks up the two
 * texts as they were typed, keeps the answer in lookup, and either accepts or leaves the dialog
 * open with the reason. ask() returns a copy, as its dialog ends with the call.
 */
#include "sheetexercisedialog.h"

#include "appearance.h"
#include "widgetzoom.h"

#include <QLayout>
#include <QPushButton>

namespace velorim {

SheetExerciseDialog::SheetExerciseDialog(QWidget *parent, int percent, const QString &sheetNumber)
    : QDialog(parent)
{
    ui.setupUi(this);
    setFont(ScaledFont(parent ? parent->font() : font(), percent));
    UseInstalledFamilies(this);
    // Wide enough for its sentences, and as high as they need when one is added.
    ui.intro->setMinimumWidth(ui.intro->fontMetrics().averageCharWidth() * 60);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ui.problem->hide();
    ui.sheetNumber->setText(sheetNumber);
    if (!sheetNumber.isEmpty())
        ui.exerciseNumber->setFocus();
    connect(ui.show, &QPushButton::clicked, this, &SheetExerciseDialog::showExercise);
    connect(ui.cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SheetExerciseDialog::showExercise()
{
    // Overwritten at each try, failed ones included, so found() has an exercise only after
    // accept().
    lookup = FindSheetExercise(ui.sheetNumber->text(), ui.exerciseNumber->text());
    if (lookup.exercise) {
        accept();
        return;
    }
    ui.problem->setText(lookup.message);
    ui.problem->show();
    // Back to the field to mend, which a screen reader reads with the reason.
    QLineEdit *mend = ReadSheetNumber(ui.sheetNumber->text()) ? ui.exerciseNumber : ui.sheetNumber;
    // Both fields are set, so that the one mended since the last try loses its old reason.
    for (QLineEdit *field : {ui.sheetNumber, ui.exerciseNumber})
        field->setAccessibleDescription(field == mend ? lookup.message : QString());
    mend->setFocus();
    mend->selectAll();
}

std::optional<SheetLookup> SheetExerciseDialog::ask(QWidget *parent, int percent,
                                                    const QString &sheetNumber)
{
    SheetExerciseDialog dialog(parent, percent, sheetNumber);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.found();
}

} // namespace velorim
