#pragma once

#include <QMessageBox>
#include <QString>

#include <memory>

namespace velorim {

// The name of velorim-fiche, as its window and its message boxes are titled.
inline const QString FicheTitle = QStringLiteral("Velorim – fiches et résultats");

// \return a message box of velorim-fiche saying \a text, titled FicheTitle, over the window of
// \a parent and modal to it, its text shown as it is written (a path that holds "<b>" is not
// drawn bold). It has no button yet when \a buttons is NoButton.
std::unique_ptr<QMessageBox> FicheMessage(QWidget *parent, QMessageBox::Icon icon,
                                          const QString &text,
                                          QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// Shows FicheMessage with an OK button and waits for the teacher to close it.
void ShowFicheMessage(QWidget *parent, QMessageBox::Icon icon, const QString &text);

} // namespace velorim
