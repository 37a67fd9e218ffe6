#pragma once

#include "sheet.h"
#include "sheetwriter.h"
#include "ui_fiche.h"

#include <QWidget>

namespace velorim {

// The worksheet window: the number of exercises, the sheet's number, the kinds, the number
// that will be printed on the sheet; how the sheets are printed: exercises per page, rows to
// write, double-sided, the key apart or left out, how many different sheets and the pupils'
// names; and "Créer la fiche…", which asks where to save the PDF, writes the key beside it and
// then offers to open either.
class FicheWindow : public QWidget
{
    Q_OBJECT

public:
    // \a number is the sheet's number shown at first.
    explicit FicheWindow(quint32 number, QWidget *parent = nullptr);

    // \return the kinds that the boxes choose.
    KindChoice kinds() const;
    // \return the sheets that the window asks for, dated today.
    SheetRequest request() const;

    // Takes the pupils' names from the list at \a path, one sheet each, and their class where
    // the list gives one, and shows what was read. \return empty when taken, otherwise the
    // message that says why the list cannot be used.
    QString useNamesFile(const QString &path);
    // Writes the sheets at \a path and their key beside it, as the window asks. \return empty
    // when written, otherwise the message that says why not.
    QString writeSheets(const QString &path);

private:
    // Enables "Créer la fiche…" exactly when a kind is chosen, and shows the printed number
    // and the pages.
    void updateChoice();
    void chooseNames();
    void clearNames();
    void createSheet();

    Ui::FicheWindow ui;
    QStringList names;
    QString className;
};

} // namespace velorim
