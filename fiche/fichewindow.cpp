#include "fichewindow.h"

#include "options.h"
#include "sheetwriter.h"

#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>

namespace velorim {

FicheWindow::FicheWindow(quint32 number, QWidget *parent) : QWidget(parent)
{
    ui.setupUi(this);
    ui.exercises->setRange(MinExercises, MaxExercises);
    ui.exercises->setValue(DefaultExercises);
    ui.number->setRange(0, static_cast<int>(MaxSheetNumber));
    ui.number->setValue(static_cast<int>(number));
    for (QCheckBox *box : {ui.cosine, ui.sine, ui.tangent, ui.angleSought, ui.sideSought})
        connect(box, &QCheckBox::toggled, this, &FicheWindow::updateChoice);
    for (QSpinBox *box : {ui.exercises, ui.number})
        connect(box, &QSpinBox::valueChanged, this, &FicheWindow::updateChoice);
    connect(ui.create, &QPushButton::clicked, this, &FicheWindow::createSheet);
    updateChoice();
}

KindChoice FicheWindow::kinds() const
{
    KindChoice choice;
    choice.ratios = {ui.cosine->isChecked(), ui.sine->isChecked(), ui.tangent->isChecked()};
    choice.angleSought = ui.angleSought->isChecked();
    choice.sideSought = ui.sideSought->isChecked();
    return choice;
}

SheetRequest FicheWindow::request() const
{
    return {static_cast<quint32>(ui.number->value()), ui.exercises->value(), kinds(),
            QDate::currentDate()};
}

void FicheWindow::updateChoice()
{
    const bool valid = kinds().isValid();
    ui.create->setEnabled(valid);
    ui.choiceHint->setVisible(!valid);
    ui.printedNumber->setText(valid ? SheetNumberText(request().id()) : QString());
}

void FicheWindow::createSheet()
{
    const SheetRequest request = this->request();
    QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Enregistrer la fiche"),
                                     QDir::home().filePath(DefaultSheetFileName(request.id())),
                                     QStringLiteral("Documents PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");

    const QString failure = WriteSheetFile(path, request);
    if (!failure.isEmpty()) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("La fiche n'a pas pu être enregistrée : ") + failure +
                                 u'.');
        return;
    }
    QMessageBox done(QMessageBox::Information, windowTitle(),
                     QStringLiteral("La fiche n° %1 est enregistrée dans « %2 ».\nVoulez-vous "
                                    "l'ouvrir ?")
                         .arg(SheetNumberText(request.id()), QDir::toNativeSeparators(path)),
                     QMessageBox::NoButton, this);
    QPushButton *open = done.addButton(QStringLiteral("Ouvrir"), QMessageBox::AcceptRole);
    done.addButton(QStringLiteral("Fermer"), QMessageBox::RejectRole);
    done.setDefaultButton(open);
    done.exec();
    if (done.clickedButton() == open)
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace velorim
