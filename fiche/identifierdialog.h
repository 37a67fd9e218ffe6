#pragma once

#include "classresults.h"
#include "ui_identifier.h"

#include <QDialog>

#include <vector>

namespace velorim {

// \return the teacher's corrections of the pupils' identifiers, kept in velorim-fiche's
// settings; none when none were made.
std::vector<IdentifierCorrection> SavedCorrections();

// Keeps \a corrections in velorim-fiche's settings, in place of those kept.
void SaveCorrections(const std::vector<IdentifierCorrection> &corrections);

// The identifier of one pupil's report, which the teacher corrects; when the report is in
// doubt, its doubt, and the choice of this report as the pupil's, which leaves out the others
// of its identifier.
class IdentifierDialog : public QDialog
{
    Q_OBJECT

public:
    // Shows \a file, a report of \a results, with the choices that \a corrections made. Keeps
    // nothing of \a results.
    IdentifierDialog(const ClassResults &results, const ReportFile &file,
                     const std::vector<IdentifierCorrection> &corrections,
                     QWidget *parent = nullptr);

    // \return \a corrections with the dialog's choices for its report.
    std::vector<IdentifierCorrection>
    corrected(std::vector<IdentifierCorrection> corrections) const;

    Ui::IdentifierDialog ui;

private:
    ReportFile file;
    // The corrections that keeping this report makes: the others of its identifier left out.
    std::vector<IdentifierCorrection> keeping;
    // Whether the dialog offers to keep this report: it is in doubt, or was kept.
    bool offersKeep;
};

} // namespace velorim
