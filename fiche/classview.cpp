#include "classview.h"

#include "classpdf.h"
#include "filewriting.h"
#include "mastery.h"
#include "reporthtml.h"

#include <QCollator>
#include <QDate>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QMimeData>
#include <QSortFilterProxyModel>
#include <QUrl>

namespace velorim {

namespace {

const QString Hint = QStringLiteral("Ouvrez le dossier où vous avez rangé les bilans des élèves "
                                    "(« Exporter mon bilan… » dans Velorim), ou déposez les "
                                    "fichiers ici.");

// Sorts the names and classes as a French list does, whatever the session's language; other
// columns by their values.
class FrenchSorted : public QSortFilterProxyModel
{
public:
    explicit FrenchSorted(QObject *parent) : QSortFilterProxyModel(parent)
    {
        collator.setCaseSensitivity(Qt::CaseInsensitive);
    }

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        const QVariant a = left.data(sortRole());
        const QVariant b = right.data(sortRole());
        if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
            return collator.compare(a.toString(), b.toString()) < 0;
        return QSortFilterProxyModel::lessThan(left, right);
    }

private:
    QCollator collator{QLocale(QLocale::French)};
};

} // namespace

ClassResultsView::ClassResultsView(QWidget *parent)
    : QWidget(parent), model(new ClassTableModel(this)), sorted(new FrenchSorted(this))
{
    ui.setupUi(this);
    setAcceptDrops(true);
    model->setResults(&classResults);
    sorted->setSourceModel(model);
    sorted->setSortRole(Qt::UserRole);
    ui.table->setModel(sorted);
    ui.table->sortByColumn(ClassTableModel::NameColumn, Qt::AscendingOrder);
    ui.table->verticalHeader()->hide();
    // The selected pupil's row keeps the colours of its cells under a light tint.
    QPalette selection = ui.table->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        selection.setColor(group, QPalette::Highlight, QColor(40, 90, 200, 80));
        selection.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    ui.table->setPalette(selection);
    QHeaderView *header = ui.table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(ClassTableModel::NameColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(ClassTableModel::GroupColumn, QHeaderView::ResizeToContents);
    // A stuck skill is never mastered: "⚑ 94 %" is the widest cell.
    const int cellWidth = std::max(ui.table->fontMetrics().horizontalAdvance(
                                       classtexts::StuckMark + QStringLiteral(" 94 %")),
                                   ui.table->horizontalHeader()->fontMetrics().horizontalAdvance(
                                       QStringLiteral("longueur"))) +
                          10;
    for (int column = ClassTableModel::FirstSkillColumn; column < ClassTableModel::ColumnCount;
         ++column)
        ui.table->setColumnWidth(column, cellWidth);
    ui.splitter->setStretchFactor(0, 3);
    ui.splitter->setStretchFactor(1, 2);
    ui.setAside->setTextElideMode(Qt::ElideNone);
    ui.legend->setText(
        QStringLiteral("Chaque case donne la maîtrise de la compétence, sur sa couleur : vert "
                       "foncé acquise, vert clair 70 % et plus, jaune de 40 à 69 %, rouge moins "
                       "de 40 %, gris pas encore travaillée. %1 : %2 (%3 exercices sans "
                       "l'acquérir). Cliquez sur un élève pour voir son bilan ; sur un titre de "
                       "colonne pour trier.")
            .arg(classtexts::StuckMark, InfoOf(SkillState::SeeTeacher).text)
            .arg(ExercisesBeforeTeacher));

    connect(ui.openFolder, &QPushButton::clicked, this, &ClassResultsView::chooseFolder);
    connect(ui.addFiles, &QPushButton::clicked, this, &ClassResultsView::chooseFiles);
    connect(ui.exportCsv, &QPushButton::clicked, this, &ClassResultsView::exportCsv);
    connect(ui.exportPdf, &QPushButton::clicked, this, &ClassResultsView::exportPdf);
    connect(ui.table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ClassResultsView::showPupil);
    refresh();
}

ClassResultsView::~ClassResultsView()
{
    // The table outlives the results while the widget closes: it must no longer read them.
    model->setResults(nullptr);
}

void ClassResultsView::openFolder(const QString &chosen)
{
    folder = chosen;
    model->setResults(nullptr);
    classResults = {};
    AddReportFiles(classResults, {chosen});
    refresh();
}

void ClassResultsView::addPaths(const QStringList &paths)
{
    model->setResults(nullptr);
    AddReportFiles(classResults, paths);
    refresh();
}

void ClassResultsView::refresh()
{
    model->setResults(&classResults);
    // The class's column only when the reports come from more than one class.
    QStringList groups;
    for (const ReportFile &file : classResults.pupils) {
        if (!groups.contains(file.report.group.simplified(), Qt::CaseInsensitive))
            groups << file.report.group.simplified();
    }
    ui.table->setColumnHidden(ClassTableModel::GroupColumn, groups.size() < 2);
    const std::size_t pupils = classResults.pupils.size();
    const std::size_t aside = classResults.setAside.size();
    if (pupils == 0 && aside == 0) {
        ui.summary->setText(Hint);
    } else {
        QString text = ReportsReadText(pupils);
        if (groups.size() == 1 && !groups.first().isEmpty())
            text += QStringLiteral(", classe ") + groups.first();
        if (aside > 0)
            text +=
                QStringLiteral(", ") + SetAsideText(aside) + QStringLiteral(" (liste ci-dessous)");
        ui.summary->setText(text + u'.');
    }
    ui.exportCsv->setEnabled(pupils > 0);
    ui.exportPdf->setEnabled(pupils > 0);

    ui.setAside->clear();
    for (const SetAsideFile &file : classResults.setAside) {
        auto *item = new QListWidgetItem(QFileInfo(file.path).fileName() + QStringLiteral(" : ") +
                                         file.reason + u'.');
        item->setToolTip(QDir::toNativeSeparators(file.path));
        ui.setAside->addItem(item);
    }
    ui.setAsideLabel->setVisible(aside > 0);
    ui.setAside->setVisible(aside > 0);
    ui.setAsideLabel->setText(QStringLiteral("Fichiers mis de côté (%1) :").arg(aside));
    ui.report->setHtml(pupils > 0 ? QStringLiteral("<p>Cliquez sur un élève pour voir son "
                                                   "bilan.</p>")
                                  : QString());
}

void ClassResultsView::showPupil(const QModelIndex &current)
{
    const ReportFile *file = model->pupil(sorted->mapToSource(current).row());
    if (file)
        ui.report->setHtml(ReportHtml(*file));
}

QString ClassResultsView::exportCsvTo(const QString &path) const
{
    return WriteFileBytes(path, ClassCsv(classResults));
}

QString ClassResultsView::exportPdfTo(const QString &path) const
{
    return WriteClassSummaryFile(path, classResults, QDate::currentDate());
}

void ClassResultsView::chooseFolder()
{
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Dossier des bilans"), folder.isEmpty() ? QDir::homePath() : folder);
    if (!chosen.isEmpty())
        openFolder(chosen);
}

void ClassResultsView::chooseFiles()
{
    const QStringList files = QFileDialog::getOpenFileNames(
        this, QStringLiteral("Bilans à ajouter"), folder.isEmpty() ? QDir::homePath() : folder,
        QStringLiteral("Bilans Velorim (*.txt);;Tous les fichiers (*)"));
    if (!files.isEmpty())
        addPaths(files);
}

void ClassResultsView::exportCsv()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exporter le tableau"),
        QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(QStringLiteral("classe.csv")),
        QStringLiteral("Tableaux CSV (*.csv)"));
    if (path.isEmpty())
        return;
    if (const QString failure = exportCsvTo(path); !failure.isEmpty())
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Le tableau n'a pas pu être enregistré : ") + failure +
                                 u'.');
}

void ClassResultsView::exportPdf()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exporter la synthèse"),
        QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(QStringLiteral("classe.pdf")),
        QStringLiteral("Documents PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (const QString failure = exportPdfTo(path); !failure.isEmpty())
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("La synthèse n'a pas pu être enregistrée : ") +
                                 failure + u'.');
}

bool ClassResultsView::bringsFiles(const QMimeData *data)
{
    return !filesOf(data).isEmpty();
}

QStringList ClassResultsView::filesOf(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

void ClassResultsView::dragEnterEvent(QDragEnterEvent *event)
{
    if (bringsFiles(event->mimeData()))
        event->acceptProposedAction();
}

void ClassResultsView::dropEvent(QDropEvent *event)
{
    const QStringList files = filesOf(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    addPaths(files);
}

} // namespace velorim
