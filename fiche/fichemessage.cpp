/*
 * Builds message boxes with one common title, either handed to the caller to extend or run at
 * once.
 */
#include "fichemessage.h"

namespace velorim {

std::unique_ptr<QMessageBox> FicheMessage(QWidget *parent, QMessageBox::Icon icon,
                                          const QString &text, QMessageBox::StandardButtons buttons)
{
    // Modality needs a top-level window, hence the parent's window; a null parent is accepted.
    auto box = std::make_unique<QMessageBox>(icon, FicheTitle, text, buttons,
                                             parent ? parent->window() : nullptr);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::WindowModal);
    return box;
}

void ShowFicheMessage(QWidget *parent, QMessageBox::Icon icon, const QString &text)
{
    // The temporary box lives until exec returns, then is destroyed.
    FicheMessage(parent, icon, text)->exec();
}

} // namespace velorim
