#pragma once

#include "sheet.h"
#include "ui_fiche.h"

#include <QWidget>

namespace velorim {

// The worksheet window: the number of exercises, the sheet's number, the kinds, and
// "Créer la fiche…", which asks where to save the PDF and then offers to open it.
class FicheWindow : public QWidget
{
    Q_OBJECT

public:
    // \a number is the sheet's number shown at first.
    explicit FicheWindow(quint32 number, QWidget *parent = nullptr);

    // \return the kinds that the boxes choose.
    KindChoice kinds() const;

private:
    // Enables "Créer la fiche…" exactly when a kind is chosen.
    void updateChoice();
    void createSheet();

    Ui::FicheWindow ui;
};

} // namespace velorim
