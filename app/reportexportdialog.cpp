/*
 * Asks for an identity, then for a file, and returns both to the caller; nothing is written to the
 * file here. ask() runs the two dialogs in turn, and cancelling either gives nothing. The form can
 * be accepted only through save(), which keeps it open while a field is wrong. The identity and
 * the folder come from QSettings by way of static methods, so the caller decides when they are
 * read and stored.
 */
#include "reportexportdialog.h"

#include "appearance.h"
#include "widgetzoom.h"
#include "zoom.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>

namespace velorim {

namespace {

// Where the account's settings keep the identity given last.
const QString NameKey = QStringLiteral("bilan/nom");
const QString GroupKey = QStringLiteral("bilan/classe");
const QString IdentifierKey = QStringLiteral("bilan/identifiant");
// Where a school may set, for every account of a machine, the folder the report is saved in.
const QString FolderKey = QStringLiteral("bilan/dossier");

// \return the text kept under \a key, or empty when it is not a text.
QString keptText(const QSettings &settings, const QString &key)
{
    // An INI value with unquoted commas is read by QSettings as a list of strings; it then counts
    // as empty, not as its joined parts.
    const QVariant value = settings.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

ReportExportDialog::ReportExportDialog(const PupilIdentity &known, QWidget *parent, int percent)
    : QDialog(parent)
{
    ui.setupUi(this);
    setFont(ScaledFont(parent ? parent->font() : font(), percent));
    UseInstalledFamilies(this);
    // Wide enough for its sentences, and as high as they need when one is added.
    ui.intro->setMinimumWidth(ui.intro->fontMetrics().averageCharWidth() * 60);
    // The dialog follows its layout's size hint, so it grows by itself when save() shows the
    // problem, and the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ui.pupilName->setText(known.name);
    ui.pupilGroup->setText(known.group);
    ui.pupilIdentifier->setText(known.identifier);
    ui.problem->hide();
    connect(ui.save, &QPushButton::clicked, this, &ReportExportDialog::save);
    connect(ui.cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs of spaces inside the name and the group become one space, so "a   b" is read as "a b". The
// identifier loses only its outer spaces: those inside it stay for IdentityProblemOf to judge.
PupilIdentity ReportExportDialog::identity() const
{
    return {ui.pupilName->text().simplified(), ui.pupilGroup->text().simplified(),
            ui.pupilIdentifier->text().trimmed()};
}

// Looks for one problem at a time. The empty name comes first, and IdentityProblemOf is asked only
// once there is a name. A null field means that nothing is wrong, and only then is the dialog
// accepted.
void ReportExportDialog::save()
{
    const PupilIdentity given = identity();
    QLineEdit *field = nullptr;
    QString problem;
    if (given.name.isEmpty()) {
        field = ui.pupilName;
        problem = QStringLiteral("Écrivez votre nom et votre prénom : le professeur reconnaît "
                                 "ainsi votre bilan.");
    } else if (const std::optional<IdentityProblem> wrong = IdentityProblemOf(given)) {
        field = wrong->field == IdentityField::Name    ? ui.pupilName
                : wrong->field == IdentityField::Group ? ui.pupilGroup
                                                       : ui.pupilIdentifier;
        problem = wrong->text;
    }
    // All three fields are set at each try, so a field mended since the last one loses its old
    // description. The description is in place before the focus moves, for a screen reader to read
    // it on arrival.
    for (QLineEdit *each : {ui.pupilName, ui.pupilGroup, ui.pupilIdentifier})
        each->setAccessibleDescription(each == field ? problem : QString());
    if (field) {
        ui.problem->setText(problem);
        ui.problem->show();
        field->setFocus();
        return;
    }
    accept();
}

// Each run of other characters gives one dash, and none at the start: "  Éa. B-2 " gives "Éa-B-2".
// Accented letters stay. Dots and slashes never come through, so a name cannot add a folder to the
// path. A character held as two surrogates is no letter here and counts as a separator.
QString ReportExportDialog::fileNameFor(const PupilIdentity &identity)
{
    QString name;
    for (const QChar c : identity.name) {
        if (c.isLetterOrNumber())
            name += c;
        else if (!name.isEmpty() && !name.endsWith(u'-'))
            name += u'-';
    }
    // The loop above leaves a dash at the end when the name ends with a separator.
    while (name.endsWith(u'-'))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("bilan-velorim.txt")
                          : QStringLiteral("bilan-velorim-%1.txt").arg(name);
}

std::optional<ReportExport> ReportExportDialog::ask(const PupilIdentity &known,
                                                    const QString &folder, QWidget *parent,
                                                    int percent)
{
    ReportExportDialog dialog(known, parent, percent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const PupilIdentity identity = dialog.identity();
    const std::unique_ptr<QFileDialog> where = saveDialog(identity, folder, parent, percent);
    if (where->exec() != QDialog::Accepted || where->selectedFiles().isEmpty())
        return std::nullopt;
    QString path = where->selectedFiles().constFirst();
    // Without this test, the suffix added below would turn an empty path into a file named ".txt".
    if (path.isEmpty())
        return std::nullopt;
    if (!path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        path += QStringLiteral(".txt");
    return ReportExport{identity, path};
}

std::unique_ptr<QFileDialog> ReportExportDialog::saveDialog(const PupilIdentity &identity,
                                                            const QString &folder, QWidget *parent,
                                                            int percent)
{
    auto dialog = std::make_unique<QFileDialog>(parent, QStringLiteral("Enregistrer mon bilan"),
                                                folder, QStringLiteral("Bilans Velorim (*.txt)"));
    dialog->setObjectName(QStringLiteral("reportFileDialog"));
    // Set before the widgets are searched below: the font, the icon sizes and findChildren() reach
    // only a dialog made of Qt's widgets.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->selectFile(fileNameFor(identity));
    // As large as at 100 %, times the size, so that its columns keep room for their texts.
    const QSize normal = dialog->sizeHint();
    // The size hint was taken before this line because the larger font would raise it too, and the
    // percent would then count twice in the final resize.
    dialog->setFont(ScaledFont(parent ? parent->font() : dialog->font(), percent));
    UseInstalledFamilies(dialog.get());
    // The lists' arrows drawn at the size, and the icons of the files and of the buttons.
    SetShownPercent(dialog.get(), percent);
    const int icon = Scaled(dialog->style()->pixelMetric(QStyle::PM_SmallIconSize), percent);
    for (QAbstractItemView *view : dialog->findChildren<QAbstractItemView *>())
        view->setIconSize(QSize(icon, icon));
    for (QToolButton *button : dialog->findChildren<QToolButton *>())
        button->setIconSize(QSize(icon, icon));
    const QSize room = (parent ? parent->screen() : dialog->screen())->availableGeometry().size();
    // At a large percent the scaled size may exceed the screen, so it is cut to the room left by
    // panels and task bars.
    dialog->resize(ScaledSize(normal, percent).boundedTo(room));
    return dialog;
}

QString ReportExportDialog::proposedFolder(const QSettings *settings)
{
    // A folder set but out of reach, such as a network share not mounted, is not offered, nor a
    // relative path, which would depend on where the program was started from.
    const QString set = settings ? keptText(*settings, FolderKey).trimmed() : QString();
    // Tested in this order because QDir of an empty text is the current directory, which exists.
    // The path is then given forward slashes and loses its "." and ".." parts.
    if (!set.isEmpty() && QDir::isAbsolutePath(set) && QDir(set).exists())
        return QDir::cleanPath(QDir::fromNativeSeparators(set));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

// Each text is read by itself, so one value of another type empties its own field and leaves the
// other two.
PupilIdentity ReportExportDialog::keptIdentity(const QSettings &settings)
{
    return {keptText(settings, NameKey), keptText(settings, GroupKey),
            keptText(settings, IdentifierKey)};
}

void ReportExportDialog::keepIdentity(QSettings &settings, const PupilIdentity &identity)
{
    settings.setValue(NameKey, identity.name);
    settings.setValue(GroupKey, identity.group);
    settings.setValue(IdentifierKey, identity.identifier);
}

} // namespace velorim
