#pragma once

#include "sheet.h"
#include "sheetwriter.h"
#include "ui_fiche.h"

#include <QWidget>

namespace velorim {

// The worksheet window: the number of exercises, the sheet's number, the kinds, the number
// that will be printed on the sheet, and "Créer la fiche…", which asks where to save the PDF
// and then offers to open it.
class FicheWindow : public QWidget
{
    Q_OBJECT

public:
    // \a number is the sheet's number shown at first.
    explicit FicheWindow(quint32 number, QWidget *parent = nullptr);

    // \return the kinds that the boxes choose.
    KindChoice kinds() const;

private:
    // \return the sheet that the window asks for, dated today.
    SheetRequest request() const;
    // Enables "Créer la fiche…" exactly when a kind is chosen, and shows the printed number.
    void updateChoice();
    void createSheet();

    Ui::FicheWindow ui;
};

} // namespace velorim
