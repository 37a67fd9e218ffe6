#pragma once

#include "pupilwork.h"

#include "ui_reportexport.h"

#include <QDialog>
#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

class QFileDialog;

namespace velorim {

// "Exporter mon bilan": the pupil's name, class and identifier, filled with those given last
// time. It closes on "Enregistrer le bilan…" only with a name, and with texts that hold no
// hidden character nor look-alike space (IdentityProblemOf); otherwise it says so.
class ReportExportDialog : public QDialog
{
    Q_OBJECT

public:
    // Its texts at \a percent of the size of the window's font, as the window shows its own.
    explicit ReportExportDialog(const PupilIdentity &known, QWidget *parent = nullptr,
                                int percent = 100);

    // \return the identity written in the fields, trimmed.
    PupilIdentity identity() const;

    // Runs the dialog, then the choice of the file, which starts in \a folder. \return what to
    // write, or nothing when cancelled.
    static std::optional<ReportExport> ask(const PupilIdentity &known, const QString &folder,
                                           QWidget *parent, int percent = 100);

    // \return the dialog that asks where to save the report of \a identity, in \a folder under
    // fileNameFor(): Qt's own rather than the system's, so that its texts, icons and controls
    // are at \a percent of the window's, as the window shows its own, on every system. It asks
    // before replacing a file.
    static std::unique_ptr<QFileDialog> saveDialog(const PupilIdentity &identity,
                                                   const QString &folder, QWidget *parent,
                                                   int percent = 100);

    // \return the folder where the report is offered to be saved: the one that \a settings name
    // under "bilan/dossier" when it is a whole path that exists (the account's own value, or
    // else the machine's, as QSettings reads them: /etc/xdg/velorim/velorim.conf, or
    // HKLM\Software\Velorim\velorim), else the account's documents, else its home. Without
    // \a settings, the documents or the home.
    static QString proposedFolder(const QSettings *settings);

    // \return the file name offered for the report of \a identity: "bilan-velorim-<name>.txt",
    // the name's letters and digits kept, the rest as dashes.
    static QString fileNameFor(const PupilIdentity &identity);

    // \return the identity given last, as \a settings keep it for the account; empty texts
    // when none was given or the settings are damaged.
    static PupilIdentity keptIdentity(const QSettings &settings);
    // Keeps \a identity in \a settings, for the next report.
    static void keepIdentity(QSettings &settings, const PupilIdentity &identity);

private:
    void save();

    Ui::ReportExportDialog ui;
};

} // namespace velorim
