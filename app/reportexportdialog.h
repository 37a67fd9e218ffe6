#pragma once

#include "ui_reportexport.h"

#include <QDialog>
#include <QString>

#include <optional>

namespace velorim {

// Who a pupil's report is of, as the pupil wrote it.
struct PupilIdentity
{
    QString name;
    QString group;
    QString identifier;

    bool operator==(const PupilIdentity &) const = default;
};

// What "Exporter mon bilan..." asks: the pupil's name and class (and the identifier on the
// school's platform, if the teacher asks for it), then where to save the file.
struct ReportExport
{
    PupilIdentity identity;
    QString path;
};

// "Exporter mon bilan": the pupil's name, class and identifier, filled with those given last
// time. It closes on "Enregistrer le bilan..." only with a name; otherwise it says so.
class ReportExportDialog : public QDialog
{
    Q_OBJECT

public:
    // Its texts at \a percent of the size of the window's font, as the window shows its own.
    explicit ReportExportDialog(const PupilIdentity &known, QWidget *parent = nullptr,
                                int percent = 100);

    // \return the identity written in the fields, trimmed.
    PupilIdentity identity() const;

    // Runs the dialog, then the choice of the file. \return what to write, or nothing when
    // cancelled.
    static std::optional<ReportExport> ask(const PupilIdentity &known, QWidget *parent,
                                           int percent = 100);

    // \return the file name offered for the report of \a identity: "bilan-velorim-<name>.txt",
    // the name's letters and digits kept, the rest as dashes.
    static QString fileNameFor(const PupilIdentity &identity);

private:
    void save();

    Ui::ReportExportDialog ui;
};

} // namespace velorim
