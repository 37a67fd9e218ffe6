/*
 * Shows a class's reports in a sortable table, with the chosen pupil's report beside it, the files
 * set aside below, and the exports. Files come from a folder, a choice of files or a drop; they
 * are read into classResults, which the model points to, and refresh() then brings the whole
 * window up to date. Each reading follows one order: detach the model, set the saved corrections,
 * add the files, refresh. A second table, frozen, lies over the first to keep the names in view;
 * both share the proxy and the selection, and several connections keep their scrolling, widths and
 * sort arrows equal.
 */
#include "classview.h"

#include "classexport.h"
#include "classlevels.h"
#include "classpdf.h"
#include "classsheet.h"
#include "fichemessage.h"
#include "filewriting.h"
#include "identifierdialog.h"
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
#include <QPainter>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QUrl>

namespace velorim {

namespace {

// Stands in the summary as long as no report has been read and no file set aside.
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
    // Compares the values of the sort role, which the view sets to Qt::UserRole. Two strings go
    // through the French collator, where accents and capitals don't throw a name to the end of the
    // list; numbers keep Qt's own comparison.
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

// Paints the selected pupil's row with its cells' own colours and texts, between two lines, and
// the cells that have no colour of their own lightly tinted: a level stays readable when its
// pupil is selected.
class SelectedRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The base class paints from its own copy of the option, from which initStyleOption
        // removes the selected state. The option received here still has it, so the test below can
        // tell whether to draw the lines.
        QStyledItemDelegate::paint(painter, option, index);
        if (!(option.state & QStyle::State_Selected))
            return;
        painter->save();
        const int thickness = 2;
        const QRect box = option.rect;
        painter->fillRect(QRect(box.left(), box.top(), box.width(), thickness), Edge);
        // QRect::bottom() is the last row of pixels inside the box: for a top of 0 and a height of
        // 30 it is 29, so the line starts at 28 and fills rows 28 and 29.
        painter->fillRect(QRect(box.left(), box.bottom() - thickness + 1, box.width(), thickness),
                          Edge);
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected))
            return;
        // Without the selected state the style doesn't paint its highlight over the level's
        // colour. The tint then goes only to cells that the model left without a background, such
        // as the name or the time.
        option->state &= ~QStyle::State_Selected;
        if (option->backgroundBrush.style() == Qt::NoBrush)
            option->backgroundBrush = Tint;
    }

private:
    static inline const QColor Edge{30, 70, 170};
    static inline const QColor Tint{214, 226, 248};
};

// \return a tooltip that shows \a text as it is, even when it looks like rich text.
} // namespace

// The order of the steps matters: the table needs its model before its selection model can be
// shared with the frozen names or connected, and the frozen table must exist before the
// connections and placeFrozenNames use it. The last call, refresh(), puts the empty window in its
// first state.
ClassResultsView::ClassResultsView(QWidget *parent)
    : QWidget(parent), model(new ClassTableModel(this)), sorted(new FrenchSorted(this)),
      frozen(nullptr)
{
    ui.setupUi(this);
    setAcceptDrops(true);
    // The model keeps this address for the life of the view; later readings change the contents of
    // classResults, not its place.
    model->setResults(&classResults);
    model->setThresholds(SavedThresholds());
    sorted->setSourceModel(model);
    sorted->setSortRole(Qt::UserRole);
    ui.table->setModel(sorted);
    ui.table->setItemDelegate(new SelectedRowDelegate(ui.table));
    ui.table->sortByColumn(ClassTableModel::NameColumn, Qt::AscendingOrder);
    ui.table->verticalHeader()->hide();
    ui.table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView *header = ui.table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // The names and the classes as wide as they are, within a bound; the teacher may widen
    // them. A longer name is cut with "…", whole in its tooltip.
    header->setSectionResizeMode(ClassTableModel::NameColumn, QHeaderView::Interactive);
    header->setSectionResizeMode(ClassTableModel::GroupColumn, QHeaderView::Interactive);
    ui.table->setWordWrap(false);
    ui.table->setTextElideMode(Qt::ElideRight);

    // The pupils' names stay in view over the table's own column, which scrolls under them:
    // the same rows, sorted and selected together.
    frozen = new QTableView(ui.table);
    frozen->setObjectName(QStringLiteral("frozenNames"));
    frozen->setAccessibleName(QStringLiteral("Élèves"));
    frozen->setModel(sorted);
    // Sharing a selection model is allowed because both tables show the same model, the proxy. A
    // click on either one selects the pupil in both.
    frozen->setSelectionModel(ui.table->selectionModel());
    frozen->setItemDelegate(new SelectedRowDelegate(frozen));
    // The keyboard stays with the main table, so the arrow keys have one current cell to move.
    frozen->setFocusPolicy(Qt::NoFocus);
    frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frozen->setSelectionBehavior(QAbstractItemView::SelectRows);
    frozen->setSelectionMode(QAbstractItemView::SingleSelection);
    frozen->setWordWrap(false);
    frozen->verticalHeader()->hide();
    frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scroll bar values count rows or pixels according to this mode; the two bars exchange raw
    // values below, so their modes must be the same.
    frozen->setVerticalScrollMode(ui.table->verticalScrollMode());
    frozen->setFrameShape(QFrame::NoFrame);
    frozen->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen->horizontalHeader()->setSectionResizeMode(ClassTableModel::NameColumn,
                                                     QHeaderView::Interactive);
    frozen->setTextElideMode(Qt::ElideRight);
    // Sorting isn't enabled on the frozen table: its header only shows the arrow and reports
    // clicks, and the main table does the sorting for both.
    frozen->horizontalHeader()->setSortIndicatorShown(true);
    frozen->horizontalHeader()->setSectionsClickable(true);
    for (int column = 0; column < ClassTableModel::ColumnCount; ++column)
        frozen->setColumnHidden(column, column != ClassTableModel::NameColumn);
    // Both are children of the table, and the later one in the stack is painted on top: the names
    // must cover the viewport, not pass under it.
    ui.table->viewport()->stackUnder(frozen);
    // The two connections don't chase each other for ever, since a scroll bar emits valueChanged
    // only when its value really changes.
    connect(frozen->verticalScrollBar(), &QScrollBar::valueChanged, ui.table->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(ui.table->verticalScrollBar(), &QScrollBar::valueChanged, frozen->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(header, &QHeaderView::sectionResized, this, &ClassResultsView::placeFrozenNames);
    // The names' column is widened or narrowed on the frozen names, which cover the table's.
    connect(frozen->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) {
                // Comparing with the table's width ends the loop: setNamesWidth resizes the
                // table's column, placeFrozenNames copies that width back here, and the two are
                // then equal.
                if (column == ClassTableModel::NameColumn &&
                    width != ui.table->columnWidth(ClassTableModel::NameColumn))
                    setNamesWidth(width);
            });
    connect(header, &QHeaderView::sortIndicatorChanged, frozen->horizontalHeader(),
            &QHeaderView::setSortIndicator);
    connect(frozen->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const QHeaderView *sortedBy = ui.table->horizontalHeader();
        // A click on a column already in ascending order turns it to descending; a click in any
        // other case starts with ascending.
        const bool again = sortedBy->sortIndicatorSection() == column &&
                           sortedBy->sortIndicatorOrder() == Qt::AscendingOrder;
        ui.table->sortByColumn(column, again ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    // The table was sorted before the headers were connected, so the first arrow has to be copied
    // by hand.
    frozen->horizontalHeader()->setSortIndicator(header->sortIndicatorSection(),
                                                 header->sortIndicatorOrder());
    ui.table->installEventFilter(this);
    fitColumns();

    ui.splitter->setStretchFactor(0, 3);
    ui.splitter->setStretchFactor(1, 2);
    ui.setAside->setTextElideMode(Qt::ElideNone);
    showLegend();

    connect(ui.openFolder, &QPushButton::clicked, this, &ClassResultsView::chooseFolder);
    connect(ui.addFiles, &QPushButton::clicked, this, &ClassResultsView::chooseFiles);
    connect(ui.levels, &QPushButton::clicked, this, &ClassResultsView::chooseLevels);
    connect(ui.identifier, &QPushButton::clicked, this, &ClassResultsView::editIdentifier);
    connect(frozen, &QTableView::doubleClicked, this, &ClassResultsView::editIdentifier);
    connect(ui.exportCsv, &QPushButton::clicked, this, [this] {
        exportFile(QStringLiteral("Exporter le tableau"), QStringLiteral("classe.csv"),
                   QStringLiteral("Tableaux CSV (*.csv)"), QStringLiteral("Le tableau"),
                   &ClassResultsView::exportCsvTo);
    });
    connect(ui.exportMoodle, &QPushButton::clicked, this, &ClassResultsView::exportMoodle);
    connect(ui.exportPdf, &QPushButton::clicked, this, [this] {
        exportFile(QStringLiteral("Exporter la synthèse"), QStringLiteral("classe.pdf"),
                   QStringLiteral("Documents PDF (*.pdf)"), QStringLiteral("La synthèse"),
                   &ClassResultsView::exportPdfTo);
    });
    connect(ui.exportLevels, &QPushButton::clicked, this, [this] {
        exportFile(QStringLiteral("Fiche des niveaux"), QStringLiteral("niveaux.pdf"),
                   QStringLiteral("Documents PDF (*.pdf)"), QStringLiteral("La fiche des niveaux"),
                   &ClassResultsView::exportLevelsTo);
    });
    // Moving to another row shows that pupil, by mouse or by keyboard. A model reset clears the
    // current row without this signal, which is why refresh() sets the button and the report
    // itself.
    connect(ui.table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                ui.identifier->setEnabled(current.isValid());
                showPupil(current);
            });
    refresh();
}

// Sets the columns from the first skill to the last one; the names and the classes are left to
// fitNames. The widths depend on the fonts and headings, not on the pupils, so one call at the
// start is enough.
void ClassResultsView::fitColumns()
{
    // A stuck skill is never mastered: "⚑ 94 %" is the widest cell. The sorted column's heading
    // shares its width with the sort's arrow.
    QHeaderView *header = ui.table->horizontalHeader();
    const QFontMetrics headerFont = header->fontMetrics();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int arrow = header->sizeHint().height() / 2 + 4 * margin;
    const int cell =
        ui.table->fontMetrics().horizontalAdvance(classtexts::StuckMark + QStringLiteral(" 94 %")) +
        10;
    for (int column = ClassTableModel::FirstSkillColumn; column < ClassTableModel::ColumnCount;
         ++column) {
        // A heading may take two lines, and the longer one decides: with lines of 30 and 48
        // pixels, an arrow of 25 and a cell of 60, the column gets max(60, 48 + 25) = 73 pixels.
        int heading = 0;
        for (const QString &line : classtexts::ColumnHeading(column).split(u'\n'))
            heading = std::max(heading, headerFont.horizontalAdvance(line));
        ui.table->setColumnWidth(column, std::max(cell, heading + arrow));
    }
}

int ClassResultsView::widestNames() const
{
    // Half the table at most, so that the skills stay in view beside the names.
    return ui.table->viewport()->width() / 2;
}

// Bounds the width that the teacher drags to, from eight average characters to half the table.
void ClassResultsView::setNamesWidth(int width)
{
    const int least = ui.table->fontMetrics().averageCharWidth() * 8;
    // std::clamp needs a lower bound no greater than the upper one. In a very narrow table half
    // the width may be less than the least: with 56 and 40, the upper bound is raised to 56.
    const int bounded = std::clamp(width, least, std::max(least, widestNames()));
    ui.table->setColumnWidth(ClassTableModel::NameColumn, bounded);
    // Called even though a resized column already triggers it: when the bounded width equals the
    // present one no signal comes, and the frozen column would keep the width it was dragged to.
    placeFrozenNames();
}

// Runs at each refresh, so a width that the teacher chose lasts until reports are read again.
void ClassResultsView::fitNames()
{
    // As wide as the widest name, up to about thirty characters.
    const int bound = ui.table->fontMetrics().averageCharWidth() * NamesCharacters;
    for (int column : {int(ClassTableModel::NameColumn), int(ClassTableModel::GroupColumn)}) {
        ui.table->resizeColumnToContents(column);
        if (ui.table->columnWidth(column) > bound)
            ui.table->setColumnWidth(column, bound);
    }
}

// Lays the frozen names exactly over the table's own column. It takes the width, the header's
// height and the rows' height from the table, so that each name stays level with its row.
void ClassResultsView::placeFrozenNames()
{
    const int width = ui.table->columnWidth(ClassTableModel::NameColumn);
    frozen->setColumnWidth(ClassTableModel::NameColumn, width);
    // The position is counted inside the table, past its frame. The viewport's height leaves out
    // the horizontal scroll bar, which therefore stays uncovered.
    frozen->setGeometry(ui.table->frameWidth(), ui.table->frameWidth(), width,
                        ui.table->viewport()->height() + ui.table->horizontalHeader()->height());
    frozen->horizontalHeader()->setFixedHeight(ui.table->horizontalHeader()->height());
    frozen->verticalHeader()->setDefaultSectionSize(
        ui.table->verticalHeader()->defaultSectionSize());
}

// Only watches: the event goes on to the table, as the base class doesn't stop it.
bool ClassResultsView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.table && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                                event->type() == QEvent::LayoutRequest))
        placeFrozenNames();
    return QWidget::eventFilter(watched, event);
}

// The spans written in the legend depend on the thresholds, so it is built again when they change.
// The levels are listed in the reverse of their order in Levels.
void ClassResultsView::showLegend()
{
    const LevelThresholds &levels = thresholds();
    QStringList colours;
    for (auto level = Levels.rbegin(); level != Levels.rend(); ++level)
        colours << QStringLiteral("%1 %2 (%3)")
                       .arg(classtexts::LevelColourName(level->level), level->text,
                            LevelSpan(level->level, levels));
    ui.legend->setText(
        QStringLiteral("Chaque case donne la maîtrise de la compétence, sur la couleur de son "
                       "niveau : %1. %2 : %3 (%4 exercices sans l'acquérir). Cliquez sur un "
                       "élève pour voir son bilan ; sur un titre de colonne pour trier.")
            .arg(colours.join(QStringLiteral(", ")), classtexts::StuckMark,
                 InfoOf(SkillState::SeeTeacher).text)
            .arg(ExercisesBeforeTeacher));
}

void ClassResultsView::setThresholds(const LevelThresholds &chosen)
{
    // Thresholds that don't hold together are dropped before anything is saved or recoloured.
    if (!IsValid(chosen))
        return;
    SaveThresholds(chosen);
    model->setThresholds(chosen);
    showLegend();
    // The report on screen was written with the former thresholds. With no current pupil this call
    // changes nothing.
    showPupil(ui.table->currentIndex());
}

void ClassResultsView::chooseLevels()
{
    auto *dialog = new LevelsDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setThresholds(thresholds());
    // The dialog is still whole when it emits accepted and is deleted later, on closing, so its
    // thresholds can be read here. open() returns at once, hence the connection rather than a
    // result.
    connect(dialog, &QDialog::accepted, this,
            [this, dialog] { setThresholds(dialog->thresholds()); });
    dialog->open();
}

// classResults is destroyed with this class's members, before QWidget's destructor deletes the
// children, among them the tables and the model that points to it.
ClassResultsView::~ClassResultsView()
{
    // The table outlives the results while the widget closes: it must no longer read them,
    // nor tell this half-destroyed widget of its changes.
    model->setResults(nullptr);
    ui.table->removeEventFilter(this);
    disconnect(ui.table->horizontalHeader(), nullptr, this, nullptr);
    disconnect(frozen->horizontalHeader(), nullptr, this, nullptr);
}

// Replaces what was shown. The model lets go of the results before they are emptied, and the
// corrections are set before the files are added, so that they are there when the reports are
// read. The paths stay in shown for a later reading.
void ClassResultsView::openFolder(const QString &chosen)
{
    folder = chosen;
    shown = {chosen};
    model->setResults(nullptr);
    classResults = {};
    classResults.corrections = SavedCorrections();
    AddReportFiles(classResults, shown, QDateTime::currentDateTimeUtc());
    refresh();
}

// Adds to the results already there, unlike openFolder. The folder where the file dialogs start
// isn't changed.
void ClassResultsView::addPaths(const QStringList &paths)
{
    shown << paths;
    model->setResults(nullptr);
    classResults.corrections = SavedCorrections();
    AddReportFiles(classResults, paths, QDateTime::currentDateTimeUtc());
    refresh();
}

// Must follow any change of classResults, since the callers have detached the model. Everything
// that depends on the results is set here: the table, the summary, the buttons, the list of files
// and the report.
void ClassResultsView::refresh()
{
    model->setResults(&classResults);
    // The class's column only when the reports come from more than one class.
    QStringList groups;
    for (const ReportFile &file : classResults.pupils) {
        // Spaces and capitals don't make another class: "3e A" and "3e  a" count as one. An empty
        // class counts too, so one pupil without a class among others makes the column appear.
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
        // The class is named once here when all the pupils share it, as its column is then hidden.
        if (groups.size() == 1 && !groups.first().isEmpty())
            text += QStringLiteral(", classe ") + groups.first();
        if (aside > 0)
            text +=
                QStringLiteral(", ") + SetAsideText(aside) + QStringLiteral(" (liste ci-dessous)");
        if (const std::size_t doubts = FilesInDoubt(classResults).size(); doubts > 0)
            text += QStringLiteral(", ") + InDoubtText(doubts) + QStringLiteral(" (liste ci-dessous)");
        ui.summary->setText(text + u'.');
    }
    for (QPushButton *button : {ui.exportCsv, ui.exportMoodle, ui.exportPdf, ui.exportLevels})
        button->setEnabled(pupils > 0);
    ui.identifier->setEnabled(ui.table->currentIndex().isValid());

    // The files set aside, then those kept but in doubt, each with its reason.
    const std::vector<SetAsideFile> doubts = FilesInDoubt(classResults);
    ui.setAside->clear();
    const std::vector<SetAsideFile> &setAside = classResults.setAside;
    // Both lists go through the same loop; the address of the list tells which one is being read,
    // and only the files in doubt get the mark.
    for (const std::vector<SetAsideFile> *files : {&setAside, &doubts}) {
        for (const SetAsideFile &file : *files) {
            auto *item = new QListWidgetItem(
                (files == &doubts ? DoubtMark + u' ' : QString()) +
                ListedFileName(file.path) + QStringLiteral(" : ") + file.reason + u'.');
            item->setToolTip(classtexts::PlainTip(QDir::toNativeSeparators(file.path)));
            // The list widget takes ownership of the item and deletes it at the next clear().
            ui.setAside->addItem(item);
        }
    }
    fitNames();
    // If the names' width comes out the same as before, no resize signal is sent, so the frozen
    // names are placed explicitly.
    placeFrozenNames();
    ui.setAsideLabel->setVisible(aside + doubts.size() > 0);
    ui.setAside->setVisible(aside + doubts.size() > 0);
    QStringList listed;
    if (aside > 0)
        listed << QStringLiteral("Fichiers mis de côté (%1)").arg(aside);
    if (!doubts.empty())
        listed << QStringLiteral("%1 %2").arg(DoubtMark, InDoubtText(doubts.size()));
    ui.setAsideLabel->setText(listed.join(QStringLiteral(", ")) + QStringLiteral(" :"));
    // The reset has dropped the current pupil; the former report must not stay beside a table
    // where nobody is selected.
    ui.report->setHtml(pupils > 0 ? QStringLiteral("<p>Cliquez sur un élève pour voir son "
                                                   "bilan.</p>")
                                  : QString());
}

// The current index belongs to the sorted proxy, so its row must be mapped back: the first line
// shown may be the eighth pupil of the results. The pointer is good until the results are read
// again.
const ReportFile *ClassResultsView::selectedPupil() const
{
    const QModelIndex current = ui.table->currentIndex();
    return current.isValid() ? model->pupil(sorted->mapToSource(current).row()) : nullptr;
}

// Returns the open dialog, or null when no pupil is selected. The button and a double click on a
// name both lead here.
IdentifierDialog *ClassResultsView::editIdentifier()
{
    const ReportFile *file = selectedPupil();
    if (!file)
        return nullptr;
    auto *dialog = new IdentifierDialog(classResults, *file, SavedCorrections(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        SaveCorrections(dialog->corrected(SavedCorrections()));
        // Read again with the corrections, the same pupil selected when still shown.
        const QString path = selectedPupil() ? selectedPupil()->path : QString();
        // The path was copied beforehand because the selected pupil's pointer leads into the
        // results that are emptied next.
        model->setResults(nullptr);
        classResults = {};
        classResults.corrections = SavedCorrections();
        AddReportFiles(classResults, shown, QDateTime::currentDateTimeUtc());
        refresh();
        // Rows may have moved, so the pupil is looked for again, by file path: the identifier is
        // what has just been corrected. Setting the current index also shows the report; if no row
        // matches, nothing is selected.
        for (int row = 0; row < sorted->rowCount(); ++row) {
            const QModelIndex index = sorted->index(row, ClassTableModel::NameColumn);
            if (model->pupil(sorted->mapToSource(index).row())->path == path)
                ui.table->setCurrentIndex(index);
        }
    });
    dialog->open();
    return dialog;
}

void ClassResultsView::showPupil(const QModelIndex &current)
{
    // An invalid index maps to row -1 and gives no pupil, in which case the report is left as it
    // is.
    const ReportFile *file = model->pupil(sorted->mapToSource(current).row());
    if (file)
        ui.report->setHtml(ReportHtml(*file, thresholds()));
}

QString ClassResultsView::exportCsvTo(const QString &path) const
{
    return WriteFileBytes(path, ClassCsv(classResults, thresholds()));
}

// Keeps the CSV alone; exportMoodle makes its own call because it also needs the pupils left out.
QString ClassResultsView::exportMoodleTo(const QString &path) const
{
    return WriteFileBytes(path, MoodleCsv(classResults, thresholds()).csv);
}

QString ClassResultsView::exportPdfTo(const QString &path) const
{
    return WriteClassSummaryFile(path, classResults, QDate::currentDate(), thresholds());
}

QString ClassResultsView::exportLevelsTo(const QString &path) const
{
    return WriteLevelSheetFile(path, classResults, QDate::currentDate(), thresholds());
}

void ClassResultsView::chooseFolder()
{
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Dossier des bilans"), folder.isEmpty() ? QDir::homePath() : folder);
    // An empty path means that the dialog was cancelled, and what is shown stays.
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

// Asks for a path and hands it to the member function given in write, which returns an empty text
// on success or the reason of the failure. A cancelled dialog writes nothing, and a success is
// silent.
void ClassResultsView::exportFile(const QString &title, const QString &fileName,
                                  const QString &filter, const QString &what,
                                  QString (ClassResultsView::*write)(const QString &) const)
{
    const QString path = QFileDialog::getSaveFileName(
        this, title, QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(fileName), filter);
    if (path.isEmpty())
        return;
    if (const QString failure = (this->*write)(path); !failure.isEmpty()) {
        ShowFicheMessage(
            this, QMessageBox::Warning,
            QStringLiteral("%1 n'a pas pu être enregistré%2 : %3.")
                .arg(what, what.startsWith(QStringLiteral("La ")) ? QStringLiteral("e") : QString(),
                     failure));
    }
}

// Doesn't go through exportFile, because even a file written well calls for a message when some
// pupils are missing from it.
void ClassResultsView::exportMoodle()
{
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Exporter pour Moodle"),
                                     QDir(folder.isEmpty() ? QDir::homePath() : folder)
                                         .filePath(QStringLiteral("classe-moodle.csv")),
                                     QStringLiteral("Fichiers CSV (*.csv)"));
    if (path.isEmpty())
        return;
    const MoodleGrades grades = MoodleCsv(classResults, thresholds());
    const QString failure = WriteFileBytes(path, grades.csv);
    if (failure.isEmpty() && grades.withoutIdentifier.empty() && grades.inDoubt.empty())
        return;
    QStringList leftOut;
    for (const QString &text : {WithoutIdentifierText(grades.withoutIdentifier),
                                InDoubtLeftOutText(grades.inDoubt)}) {
        if (!text.isEmpty())
            leftOut << text;
    }
    // A failure is told alone, since the pupils left out don't matter when there is no file.
    ShowFicheMessage(this, QMessageBox::Warning,
                     failure.isEmpty()
                         ? leftOut.join(u'\n')
                         : QStringLiteral("Le fichier pour Moodle n'a pas pu être enregistré : ") +
                               failure + u'.');
}

bool ClassResultsView::bringsFiles(const QMimeData *data)
{
    return !filesOf(data).isEmpty();
}

// Gives the local paths among what is dragged; a web link, for instance, is skipped. Null data or
// data without URLs gives an empty list.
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
    // Qt sends the drop only to a widget that accepted the drag on entering, so what brings no
    // local file is refused from the start.
    if (bringsFiles(event->mimeData()))
        event->acceptProposedAction();
}

void ClassResultsView::dropEvent(QDropEvent *event)
{
    const QStringList files = filesOf(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // Dropped files and folders join the reports already shown, as the button for adding files
    // does.
    addPaths(files);
}

} // namespace velorim
