/*
 * Stores the identifier corrections in the settings and lets the teacher edit those of one report.
 * The dialog copies the report and works out at construction which others are left out if it is
 * kept. It saves nothing itself: corrected() applies the widgets' state to a list that the caller
 * passes and returns the result, while SaveCorrections replaces the stored list whole.
 */
#include "identifierdialog.h"

#include <QFileInfo>
#include <QPushButton>
#include <QSettings>

#include <algorithm>

namespace velorim {

namespace {

// QSettings cannot be copied; the returned object is built directly in the caller's variable.
QSettings ficheSettings()
{
    return QSettings(QStringLiteral("velorim"), QStringLiteral("velorim-fiche"));
}

const QString CorrectionsKey = QStringLiteral("identifiants");

} // namespace

std::vector<IdentifierCorrection> SavedCorrections()
{
    QSettings settings = ficheSettings();
    std::vector<IdentifierCorrection> corrections;
    // An array never written gives a count of 0, so the result is empty. The keys read here must
    // match those that SaveCorrections writes.
    const int count = settings.beginReadArray(CorrectionsKey);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        corrections.push_back({settings.value(QStringLiteral("nom")).toString(),
                               settings.value(QStringLiteral("classe")).toString(),
                               settings.value(QStringLiteral("identifiant")).toString(),
                               settings.value(QStringLiteral("corrige")).toString(),
                               settings.value(QStringLiteral("ecarte")).toBool()});
    }
    settings.endArray();
    return corrections;
}

void SaveCorrections(const std::vector<IdentifierCorrection> &corrections)
{
    QSettings settings = ficheSettings();
    // The old array goes first: writing 3 entries over 5 would otherwise leave the last two in the
    // settings.
    settings.remove(CorrectionsKey);
    settings.beginWriteArray(CorrectionsKey, int(corrections.size()));
    for (int i = 0; i < int(corrections.size()); ++i) {
        const IdentifierCorrection &correction = corrections[std::size_t(i)];
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("nom"), correction.name);
        settings.setValue(QStringLiteral("classe"), correction.group);
        settings.setValue(QStringLiteral("identifiant"), correction.identifier);
        settings.setValue(QStringLiteral("corrige"), correction.corrected);
        settings.setValue(QStringLiteral("ecarte"), correction.leftOut);
    }
    settings.endArray();
}

IdentifierDialog::IdentifierDialog(const ClassResults &results, const ReportFile &file,
                                   const std::vector<IdentifierCorrection> &corrections,
                                   QWidget *parent)
    : QDialog(parent), file(file),
      offersKeep(!file.doubt.isEmpty() || IsKeptReport(corrections, file))
{
    ui.setupUi(this);
    // Starting from an empty list, this holds just what keeping the report adds, so the results
    // need not outlive the constructor.
    KeepReport(keeping, results, file);
    const PupilReport &report = file.report;
    const QString given = file.identifierGiven();
    // Name and class go in through one arg call, so a name that holds "%2" is shown as it is.
    QString pupil = report.group.isEmpty()
                        ? report.name
                        : QStringLiteral("%1 (%2)").arg(report.name, report.group);
    pupil += QStringLiteral(", bilan « %1 » : ").arg(QFileInfo(file.path).fileName());
    pupil += given.isEmpty() ? QStringLiteral("sans identifiant.")
                             : QStringLiteral("identifiant « %1 » dans le bilan.").arg(given);
    ui.pupil->setText(pupil);
    ui.doubt->setText(file.doubt.isEmpty() ? QString() : Capitalized(file.doubt) + u'.');
    ui.doubt->setVisible(!file.doubt.isEmpty());
    ui.keep->setVisible(offersKeep);
    ui.keep->setChecked(IsKeptReport(corrections, file));
    ui.identifier->setMaxLength(int(MaxReportTextLength));
    ui.identifier->setText(report.identifier);
    ui.buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    // Set by hand, as the text was filled before textChanged was connected. Later, restoring sets
    // the text, whose signal disables the button again.
    ui.restore->setEnabled(report.identifier != given);
    connect(ui.restore, &QPushButton::clicked, this,
            [this, given] { ui.identifier->setText(given); });
    connect(ui.identifier, &QLineEdit::textChanged, this,
            [this, given](const QString &text) { ui.restore->setEnabled(text != given); });
    connect(ui.buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui.buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::vector<IdentifierCorrection>
IdentifierDialog::corrected(std::vector<IdentifierCorrection> corrections) const
{
    if (offersKeep && ui.keep->isChecked()) {
        for (const IdentifierCorrection &leftOut : keeping) {
            // An entry already in the list is not added twice, so accepting again with the box
            // still checked does not lengthen it.
            if (std::find(corrections.begin(), corrections.end(), leftOut) == corrections.end())
                corrections.push_back(leftOut);
        }
    } else if (offersKeep) {
        // An unchecked box is passed to KeepReport as false. When the choice was not offered,
        // neither branch runs.
        KeepReport(corrections, {}, file, false);
    }
    // Runs last and in every case, on the list as the choice above left it, even when the text was
    // not edited.
    CorrectIdentifier(corrections, file, ui.identifier->text());
    return corrections;
}

} // namespace velorim
