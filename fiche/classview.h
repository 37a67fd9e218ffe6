#pragma once

#include "classresults.h"
#include "classtable.h"
#include "levels.h"
#include "ui_classresults.h"

#include <QWidget>

class QSortFilterProxyModel;
class QTableView;

namespace velorim {

class IdentifierDialog;

// The class's results: the reports of a folder or of files dropped on it, as a table of the
// pupils by skills coloured by level, that sorts by any column and keeps the pupils' names in
// view when it scrolls sideways; a click on a pupil shows their report beside it; the files set
// aside are listed under it, each with its reason. The levels' thresholds are the teacher's,
// kept in the settings. The table exports to a spreadsheet's CSV, to Moodle's grade import, to a
// PDF summary and to a printable sheet of the levels.
class ClassResultsView : public QWidget
{
    Q_OBJECT

public:
    explicit ClassResultsView(QWidget *parent = nullptr);
    ~ClassResultsView() override;

    // Shows the reports of \a folder instead of those shown.
    void openFolder(const QString &folder);
    // Adds the reports of files and folders to those shown.
    void addPaths(const QStringList &paths);

    const ClassResults &results() const { return classResults; }

    // Write the CSV table, the Moodle file, the PDF summary or the levels' sheet to \a path.
    // \return empty when written, otherwise why not, in French.
    QString exportCsvTo(const QString &path) const;
    QString exportMoodleTo(const QString &path) const;
    QString exportPdfTo(const QString &path) const;
    QString exportLevelsTo(const QString &path) const;

    // Opens the dialog that corrects the identifier of the pupil selected in the table, or
    // settles their doubt; once accepted, keeps the corrections and shows the reports read
    // again with them. \return the dialog, or none without a pupil selected.
    IdentifierDialog *editIdentifier();

    // Shows the skills' levels by \a thresholds, and keeps them in the settings.
    void setThresholds(const LevelThresholds &thresholds);
    const LevelThresholds &thresholds() const { return model->levelThresholds(); }

    // The names' column that stays in view over the table.
    QTableView *frozenNames() const { return frozen; }

    // \return whether \a event brings files or folders of this machine.
    static bool bringsFiles(const QMimeData *data);
    // \return the local files and folders that \a data brings.
    static QStringList filesOf(const QMimeData *data);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseFolder();
    void chooseFiles();
    void chooseLevels();
    // Asks where to write \a what and writes it there with \a write, or says why it could not.
    void exportFile(const QString &title, const QString &fileName, const QString &filter,
                    const QString &what, QString (ClassResultsView::*write)(const QString &) const);
    void exportMoodle();
    // Sets the columns' widths, wide enough for their headings beside the sort's arrow.
    void fitColumns();
    // Sets the widths of the names' and the classes' columns to their contents, within a
    // bound of NamesCharacters.
    void fitNames();
    // Sets the names' column's width to \a width, within what leaves the skills in view.
    void setNamesWidth(int width);
    // \return the widest that the names' column may be made.
    int widestNames() const;
    // Lays the names' column over the table's own.
    void placeFrozenNames();

    // The characters that the names' column shows at most before it cuts a name.
    static constexpr int NamesCharacters = 30;
    // Shows what each colour and mark of the table means.
    void showLegend();
    // Shows the results anew: the table, the summary, the files set aside.
    void refresh();
    void showPupil(const QModelIndex &current);
    // \return the pupil's file selected in the table, or none.
    const ReportFile *selectedPupil() const;

    Ui::ClassResultsView ui;
    ClassResults classResults;
    ClassTableModel *model;
    QSortFilterProxyModel *sorted;
    QTableView *frozen;
    // The folder last opened, where the dialogs begin.
    QString folder;
    // The files and folders whose reports are shown, to read them again once corrected.
    QStringList shown;
};

} // namespace velorim
