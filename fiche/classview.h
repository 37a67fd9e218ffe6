#pragma once

#include "classresults.h"
#include "classtable.h"
#include "ui_classresults.h"

#include <QWidget>

class QSortFilterProxyModel;

namespace velorim {

// The class's results: the reports of a folder or of files dropped on it, as a table of the
// pupils by skills that sorts by any column; a click on a pupil shows their report beside it;
// the files set aside are listed under it, each with its reason; the table exports to CSV and
// to a one-page PDF summary.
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

    // Write the CSV table or the PDF summary to \a path. \return empty when written,
    // otherwise why not, in French.
    QString exportCsvTo(const QString &path) const;
    QString exportPdfTo(const QString &path) const;

    // \return whether \a event brings files or folders of this machine.
    static bool bringsFiles(const QMimeData *data);
    // \return the local files and folders that \a data brings.
    static QStringList filesOf(const QMimeData *data);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void chooseFolder();
    void chooseFiles();
    void exportCsv();
    void exportPdf();
    // Shows the results anew: the table, the summary, the files set aside.
    void refresh();
    void showPupil(const QModelIndex &current);

    Ui::ClassResultsView ui;
    ClassResults classResults;
    ClassTableModel *model;
    QSortFilterProxyModel *sorted;
    // The folder last opened, where the dialogs begin.
    QString folder;
};

} // namespace velorim
