/*
 * Turns the window's widgets into a SheetRequest, writes the PDF files it describes and offers to
 * open them. The widgets hold the choices, except the pupils' names and class, which are members
 * filled from a list file. A change of a connected box runs updateChoice, which reads the whole
 * request again and rewrites the labels and the button. The request is rebuilt from the widgets on
 * each call, so the labels and the written files follow the same state. Creating goes from the
 * save dialog through writeSheets to a closing message.
 */
#include "fichewindow.h"

#include "fichemessage.h"
#include "nameslist.h"
#include "options.h"
#include "sheetset.h"
#include "sheetwriter.h"

#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>

namespace velorim {

namespace {

const QString NoList = QStringLiteral("pas de liste : une ligne pour le nom");

} // namespace

// Ranges are set before values, since a spin box clamps a value to its current range. The signals
// are connected after both, so no update runs on a half-filled window, and the last call fills the
// labels once.
FicheWindow::FicheWindow(quint32 number, QWidget *parent) : QWidget(parent)
{
    ui.setupUi(this);
    ui.exercises->setRange(MinExercises, MaxExercises);
    ui.exercises->setValue(DefaultExercises);
    ui.number->setRange(0, static_cast<int>(MaxSheetNumber));
    ui.number->setValue(static_cast<int>(number));
    ui.perPage->setRange(MinPerPage, MaxCompactPerPage);
    ui.perPage->setValue(CompactPerPage);
    ui.sheets->setRange(1, MaxSheetSet);
    ui.names->setText(NoList);
    ui.clearNames->setEnabled(false);
    for (QCheckBox *box :
         {ui.cosine, ui.sine, ui.tangent, ui.angleSought, ui.sideSought, ui.ruled, ui.doubleSided})
        connect(box, &QCheckBox::toggled, this, &FicheWindow::updateChoice);
    for (QSpinBox *box : {ui.exercises, ui.number, ui.perPage, ui.sheets})
        connect(box, &QSpinBox::valueChanged, this, &FicheWindow::updateChoice);
    // Rows to write take room: a page then holds fewer exercises.
    connect(ui.ruled, &QCheckBox::toggled, this, [this](bool ruled) {
        // The layout has only ruled set, so its own count replaces the number chosen before. Both
        // calls below may change the box's value, and each change runs updateChoice again, so the
        // page count ends up matching.
        SheetLayout layout;
        layout.ruled = ruled;
        ui.perPage->setRange(MinPerPage, layout.maxPerPage());
        ui.perPage->setValue(layout.exercisesPerPage());
    });
    connect(ui.chooseNames, &QPushButton::clicked, this, &FicheWindow::chooseNames);
    connect(ui.clearNames, &QPushButton::clicked, this, &FicheWindow::clearNames);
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
    SheetRequest request;
    // The box's range starts at 0, so the cast to unsigned loses nothing.
    request.number = static_cast<quint32>(ui.number->value());
    request.exercises = ui.exercises->value();
    request.kinds = kinds();
    request.date = QDate::currentDate();
    request.layout.ruled = ui.ruled->isChecked();
    request.layout.perPage = ui.perPage->value();
    request.layout.doubleSided = ui.doubleSided->isChecked();
    request.sheets = ui.sheets->value();
    request.names = names;
    request.className = className;
    return request;
}

void FicheWindow::updateChoice()
{
    const bool valid = kinds().isValid();
    // The request is built even when the kinds are not valid, as the page count needs it; only its
    // id is held back then, and the printed number is left empty.
    const SheetRequest request = this->request();
    ui.create->setEnabled(valid);
    ui.choiceHint->setVisible(!valid);
    ui.printedNumber->setText(valid ? SheetNumberText(request.id()) : QString());
    const int pages = request.layout.pages(request.exercises);
    const QString each = pages > 1 ? QStringLiteral("%1 pages").arg(pages)
                                   : QStringLiteral("1 page");
    // Three sheets of 2 pages read "2 pages par fiche, 6 en tout"; a single sheet shows its own
    // pages alone.
    ui.pages->setText(request.sheets > 1
                          ? QStringLiteral("%1 par fiche, %2 en tout").arg(each).arg(
                                pages * request.sheets)
                          : each);
    ui.create->setText(request.sheets > 1
                           ? QStringLiteral("Créer les %1 fiches…").arg(request.sheets)
                           : QStringLiteral("Créer la fiche…"));
}

QString FicheWindow::useNamesFile(const QString &path)
{
    const PupilNames list = ReadPupilNamesFile(path);
    // A list that fails returns before anything is assigned, so the names, class and labels in use
    // stay as they were.
    if (!list.error.isEmpty()) {
        // Both texts go in through one arg call, so a path that holds "%2" is not taken for a
        // place marker.
        return QStringLiteral("La liste « %1 » ne peut pas servir : %2.")
            .arg(QDir::toNativeSeparators(path), list.error);
    }
    names = list.names;
    className = list.className;
    ui.names->setText(QStringLiteral("« %1 » : ").arg(QFileInfo(path).fileName()) +
                      NamesReadText(list));
    // The names must be set by now, as a changed count runs updateChoice at once. An unchanged
    // count sends no signal, hence the explicit call below. The box is locked so that the count
    // keeps following the list.
    ui.sheets->setValue(static_cast<int>(names.size()));
    ui.sheets->setEnabled(false);
    ui.clearNames->setEnabled(true);
    updateChoice();
    return {};
}

void FicheWindow::chooseNames()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Liste des élèves"), QDir::homePath(),
        QStringLiteral("Listes d'élèves (*.txt *.csv);;Tous les fichiers (*)"));
    if (path.isEmpty())
        return;
    if (const QString failure = useNamesFile(path); !failure.isEmpty())
        ShowFicheMessage(this, QMessageBox::Warning, failure);
}

// The number of sheets keeps the list's count and can be edited again. No spin box changes here,
// so updateChoice has to be called.
void FicheWindow::clearNames()
{
    names.clear();
    className.clear();
    ui.names->setText(NoList);
    ui.sheets->setEnabled(true);
    ui.clearNames->setEnabled(false);
    updateChoice();
}

QString FicheWindow::writeSheets(const QString &path)
{
    const SheetRequest request = this->request();
    // The first entry of the key's box asks for a key; any other leaves its path empty.
    // createSheet tests the same index for its message, so the two must agree.
    const QString keyPath = ui.key->currentIndex() == 0 ? KeyFilePath(path) : QString();
    const SheetWriteFailure failure = WriteSheetFiles(request, path, keyPath);
    if (!failure.failed())
        return {};
    return QStringLiteral("Impossible d'enregistrer %1 : %2.").arg(failure.what, failure.reason);
}

void FicheWindow::createSheet()
{
    const SheetRequest request = this->request();
    QString path = QFileDialog::getSaveFileName(
        this,
        request.sheets > 1 ? QStringLiteral("Enregistrer les fiches")
                           : QStringLiteral("Enregistrer la fiche"),
        QDir::home().filePath(DefaultSheetFileName(request.id(), request.sheets)),
        QStringLiteral("Documents PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // The suffix is added before writing because the key's path is derived from the final one:
    // "fiche" becomes "fiche.pdf", while "fiche.PDF" stays as it is.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");

    if (const QString failure = writeSheets(path); !failure.isEmpty()) {
        ShowFicheMessage(this, QMessageBox::Warning, failure);
        return;
    }
    const bool withKey = ui.key->currentIndex() == 0;
    const QString keyPath = KeyFilePath(path);
    QString text = SheetsWrittenText(request, QDir::toNativeSeparators(path)) + u'.';
    if (withKey)
        text += u'\n' + KeysWrittenText(request, QDir::toNativeSeparators(keyPath)) + u'.';
    // No standard button is asked for, so the box has just those added below.
    const std::unique_ptr<QMessageBox> box =
        FicheMessage(this, QMessageBox::Information, text, QMessageBox::NoButton);
    QMessageBox &done = *box;
    QPushButton *open = done.addButton(request.sheets > 1 ? QStringLiteral("Ouvrir les fiches")
                                                          : QStringLiteral("Ouvrir la fiche"),
                                       QMessageBox::AcceptRole);
    QPushButton *openKey =
        withKey ? done.addButton(QStringLiteral("Ouvrir le corrigé"), QMessageBox::AcceptRole)
                : nullptr;
    done.addButton(QStringLiteral("Fermer"), QMessageBox::RejectRole);
    done.setDefaultButton(open);
    done.exec();
    // The box owns its buttons, so they are compared by address while it still exists. Testing
    // openKey first keeps a missing key button from matching a null clickedButton.
    if (done.clickedButton() == open)
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    else if (openKey && done.clickedButton() == openKey)
        QDesktopServices::openUrl(QUrl::fromLocalFile(keyPath));
}

} // namespace velorim
