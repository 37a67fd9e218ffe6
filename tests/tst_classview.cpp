/*
 * Exercises the class results view, its dialogs and exports, and the teacher's window that holds
 * it, as a teacher would: reports go into a temporary folder, a widget reads them, and the checks
 * look at cells, labels, files and saved settings. Widgets are mostly found by object name, so
 * renaming one in the view breaks these tests. Small helpers write files, read a table column and
 * turn a PDF into text. Tests build their own folders and widgets, but saved thresholds and
 * corrections outlive a widget, so tests that change them must put them back. When
 * VELORIM_CLASS_PICTURES names a folder, several tests also leave pictures or PDFs there.
 */
#include "classexport.h"
#include "classlevels.h"
#include "classpdf.h"
#include "classsheet.h"
#include "classtable.h"
#include "classview.h"
#include "fichemessage.h"
#include "fichewindow.h"
#include "identifierdialog.h"
#include "samplereports.h"
#include "teacherwindow.h"

#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

using namespace velorim;
using namespace Qt::StringLiterals;

namespace {

// True only if the file opened and took the whole array. The file closes when the function
// returns, so a view can read the bytes straight afterwards. An existing file is replaced.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A folder of three pupils' reports, Zoé stuck on the tangent's quotient, and one file that is
// not a report.
struct ClassFolder
{
    // The directory and its contents go when this object does, so tests declare it before the view
    // that reads from it: locals are destroyed in reverse order.
    QTemporaryDir folder;

    ClassFolder()
    {
        // The files are numbered in another order than the names sort: Tom, Zoé, Adam on disk, but
        // Adam, Tom, Zoé in the table. A test can therefore tell the order of the results from the
        // order of the rows.
        const QDir dir(folder.path());
        writeFile(dir.filePath(u"1.txt"_s),
                  WriteReport(samplereports::Report(u"Tom Petit"_s, u"3e B"_s, 30, 1)));
        // The braced list names the skills the pupil is stuck on, and 40 is the number of
        // exercises, which the report's text shows again in clickShowsReport.
        writeFile(dir.filePath(u"2.txt"_s),
                  WriteReport(samplereports::Report(u"Zoé Roux"_s, u"3e B"_s, 40, 2,
                                                    {Skill::TanOperation})));
        writeFile(dir.filePath(u"3.txt"_s),
                  WriteReport(samplereports::Report(u"Adam Blanc"_s, u"3e B"_s, 20, 3)));
        // The hexadecimal escape ends at the P, which is no hexadecimal digit, so the letters
        // after it stay letters. The content is no report, which gives the view one file to set
        // aside.
        writeFile(dir.filePath(u"photo.png"_s), "\x89PNG\r\n");
    }
    QString path() const { return folder.path(); }
};

// \return the text of each page of a PDF, as pdftotext reads it, or nothing without pdftotext.
QStringList pdfPages(const QString &pdf)
{
    // The search goes through the PATH. An empty answer means the tool is absent, and callers must
    // skip then rather than take the empty list for a PDF without pages.
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        return {};
    QProcess process;
    // The last argument, a dash, sends the text to standard output instead of a file beside the
    // PDF.
    process.start(pdftotext, {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
    // Output is read once the process has ended, or after a minute at most, so a stuck tool cannot
    // hold the test for ever.
    process.waitForFinished(60000);
    // pdftotext ends a page with a form feed, so two pages come out as three pieces, "a", "b" and
    // an empty one. The empty tail is dropped to make the list's size the number of pages.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// \return a class of \a count pupils, "Élève 001" on, one of them stuck on a skill.
ClassResults bigClass(int count)
{
    // The stuck pupil is number 7, so a count below 7 gives a class where nobody is stuck.
    ClassResults results;
    for (int i = 1; i <= count; ++i) {
        // Padding to three digits makes 7 into "007". Up to 999 pupils, no name is then the
        // beginning of another, so a plain text search for one name cannot match a different
        // pupil.
        const QString name = u"Élève %1"_s.arg(i, 3, 10, QLatin1Char('0'));
        // Both branches spell out the initializer_list type because a bare braced list cannot be
        // an operand of the conditional operator. The pupil's number is also passed on, so that
        // reports differ by more than their name.
        results.pupils.push_back(
            {name + u".txt"_s,
             samplereports::Report(name, u"3e B"_s, 30, quint32(i),
                                   i == 7 ? std::initializer_list<Skill>{Skill::SinAngle}
                                          : std::initializer_list<Skill>{})});
    }
    return results;
}

// Reads through the table's model, so the cells come in the order the rows are sorted in at that
// moment, and hidden columns can be read too. Qt::UserRole gives the plain value behind a cell,
// without the flag or percent sign, still turned into a string.
QStringList column(const QTableView *table, int column, int role = Qt::DisplayRole)
{
    QStringList cells;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        cells << table->model()->index(row, column).data(role).toString();
    return cells;
}

} // namespace

// Qt Test runs the private slots one by one, in the order they are declared; pdfPages_data is not
// a test but gives pdfPages its rows. There is no init or cleanup slot, so a test that saves
// thresholds or corrections must clear them itself before it ends.
class TstClassView : public QObject
{
    Q_OBJECT

private slots:
    // The pupils by name, one coloured cell per skill, the stuck pupil and skill marked, the
    // file set aside listed with its reason; a click on a header sorts by it.
    void table()
    {
        ClassFolder folder;
        ClassResultsView view;
        view.openFolder(folder.path());
        view.show();
        auto *table = view.findChild<QTableView *>(u"table"_s);
        QVERIFY(table);
        // Zoé's flag is part of the displayed text but does not count in the sort: she is last
        // because of her R-less first letter Z, not because of the mark.
        QCOMPARE(column(table, ClassTableModel::NameColumn),
                 (QStringList{u"Adam Blanc"_s, u"Tom Petit"_s, u"⚑ Zoé Roux"_s}));
        QCOMPARE(table->model()->columnCount(), 2 + 16 + 4);
        // One class: its column is hidden and the summary names it.
        QVERIFY(table->isColumnHidden(ClassTableModel::GroupColumn));
        QCOMPARE(view.findChild<QLabel *>(u"summary"_s)->text(),
                 u"3 bilans lus, classe 3e B, 1 fichier mis de côté (liste ci-dessous)."_s);

        // Zoé is second in the results, as 2.txt is among the files, but third in the table, which
        // is sorted by name. An index into the results is therefore not a row number.
        const PupilReport &zoe = view.results().pupils[1].report;
        QCOMPARE(zoe.name, u"Zoé Roux"_s);
        // A skill's column is the first skill column plus the enum's value, so the order of Skill
        // is the order of the columns. The loop below turns the same sum round to get the skill
        // from the column.
        const int stuck = ClassTableModel::FirstSkillColumn + int(Skill::TanOperation);
        const QModelIndex cell = table->model()->index(2, stuck);
        QCOMPARE(cell.data().toString(), u"⚑ 31 %"_s);
        // With the default thresholds the lowest level is everything under 40 %, so 31 % must have
        // its colour.
        QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(),
                 classtexts::LevelColour(SkillLevel::Insufficient));
        // The accessible text says in words what the flag and the colour show, for a screen
        // reader. The number of exercises is taken from the report, as it depends on how the
        // sample was generated.
        QVERIFY(cell.data(Qt::AccessibleTextRole)
                    .toString()
                    .startsWith(
                        u"tan, le produit ou le quotient : 31 %, à revoir avec le "
                        "professeur ("_s +
                        QString::number(zoe.skills[std::size_t(Skill::TanOperation)].exercises) +
                        u" exercices, "_s));
        // The colour must agree with LevelOf for the whole row, not just for the skill she is
        // stuck on; called without thresholds, LevelOf uses the default ones.
        for (int c = ClassTableModel::FirstSkillColumn; c < ClassTableModel::ExercisesColumn; ++c) {
            const Skill skill = Skill(c - ClassTableModel::FirstSkillColumn);
            QCOMPARE(table->model()->index(2, c).data(Qt::BackgroundRole).value<QColor>(),
                     classtexts::LevelColour(LevelOf(zoe, skill)));
        }

        auto *setAside = view.findChild<QListWidget *>(u"setAside"_s);
        QCOMPARE(setAside->count(), 1);
        QCOMPARE(setAside->item(0)->text(), u"photo.png : ce n'est pas un bilan Velorim."_s);
        QVERIFY(setAside->isVisible());

        // Sorted by the mastery of the tangent's quotient, then back the other way.
        QHeaderView *header = table->horizontalHeader();
        // Header sections are painted on the header's viewport, so the click goes there, in
        // viewport coordinates, five pixels inside the section.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(stuck) + 5, 5));
        QList<double> known;
        // The sort role holds numbers, so they are compared as numbers; the displayed "⚑ 31 %"
        // would neither convert nor sort properly.
        for (const QString &value : column(table, stuck, Qt::UserRole))
            known << value.toDouble();
        // Which way the first click sorts is left open: either direction passes. What matters is
        // that the second click turns it round, which takes the first pupil to the last row.
        QVERIFY(std::is_sorted(known.begin(), known.end()) ||
                std::is_sorted(known.rbegin(), known.rend()));
        const QString first = column(table, ClassTableModel::NameColumn).first();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(stuck) + 5, 5));
        QCOMPARE(column(table, ClassTableModel::NameColumn).last(), first);
    }

    // Names are sorted as in a French list, whatever the session's language.
    void namesInFrenchOrder()
    {
        QTemporaryDir folder;
        // The names hold the two traps of a sort by character code: É comes after Z there, and a
        // lower case e after the capitals. The right list compares letters first, so Éloïse
        // precedes emma (l before m) and Léa precedes Lucas (e before u).
        const QStringList names = {u"Lucas Petit"_s, u"Zoé Roux"_s, u"Éloïse Blanc"_s,
                                   u"Léa Roux"_s, u"emma Durand"_s};
        // Files are numbered in the order of the list above, which is not the expected one, so
        // reading them in file order would fail.
        for (int i = 0; i < names.size(); ++i)
            QVERIFY(writeFile(
                QDir(folder.path()).filePath(u"%1.txt"_s.arg(i)),
                WriteReport(samplereports::Report(names[i], u"3e B"_s, 5, quint32(i + 1)))));
        ClassResultsView view;
        view.openFolder(folder.path());
        QCOMPARE(column(view.findChild<QTableView *>(u"table"_s), ClassTableModel::NameColumn),
                 (QStringList{u"Éloïse Blanc"_s, u"emma Durand"_s, u"Léa Roux"_s, u"Lucas Petit"_s,
                              u"Zoé Roux"_s}));
    }

    // A click on a pupil shows their report beside the table.
    void clickShowsReport()
    {
        ClassFolder folder;
        ClassResultsView view;
        view.resize(1200, 700);
        view.openFolder(folder.path());
        view.show();
        // The geometry read below is only reliable once the window is really on screen and laid
        // out.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *table = view.findChild<QTableView *>(u"table"_s);
        auto *report = view.findChild<QTextBrowser *>(u"report"_s);
        // Without this check before the click, a report already shown at opening would make the
        // test pass whatever the click does.
        QVERIFY(!report->toPlainText().contains(u"Zoé Roux"_s));
        // Row 2 is Zoé because the table opens sorted by name. visualRect answers in viewport
        // coordinates, hence the click on the viewport and not on the table.
        const QRect zoe = table->visualRect(table->model()->index(2, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, zoe.center());
        const QString shown = report->toPlainText();
        QVERIFY2(shown.startsWith(u"Zoé Roux"_s), qPrintable(shown));
        QVERIFY(shown.contains(u"À revoir avec le professeur : tan, le produit ou le quotient"_s));
        // The 40 exercises are those given to the sample in ClassFolder, while the detailed list
        // is announced as the last 30.
        QVERIFY(shown.contains(u"Exercices faits : 40"_s));
        QVERIFY(shown.contains(u"Fiche 2026-2515 : exercice"_s));
        QVERIFY(shown.contains(u"Les 30 derniers exercices"_s));
    }

    // Files dropped on the teacher's window open its class's part with them; a second drop
    // adds to it.
    void dropOpensClassResults()
    {
        ClassFolder folder;
        TeacherWindow window(2026);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.parts()->currentWidget()->findChild<FicheWindow *>(), window.sheets());
        QCOMPARE(window.parts()->tabText(0), u"Fiches d'exercices"_s);
        QCOMPARE(window.parts()->tabText(1), u"Résultats de la classe"_s);

        // Plays a file manager's drag: the window must accept the entry, then the drop. sendEvent
        // delivers at once, so the mime data on the stack outlives both events, which only point
        // to it. A QVERIFY that fails in here leaves the lambda, not the test, but is still
        // recorded as a failure.
        const auto drop = [&](const QStringList &files) {
            QMimeData data;
            QList<QUrl> urls;
            for (const QString &file : files)
                urls << QUrl::fromLocalFile(file);
            data.setUrls(urls);
            // The events go to the window itself and not to the child under the point, so it is
            // the window's own handling that is tested.
            const QPoint at = window.rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(&window, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(&window, &dropped);
            QVERIFY(dropped.isAccepted());
        };
        drop({folder.path() + u"/1.txt"_s});
        QCOMPARE(window.parts()->currentWidget(), window.classResults());
        QCOMPARE(window.classResults()->results().pupils.size(), std::size_t(1));
        // The folder holds 1.txt again, along with two new reports. Three pupils and not four
        // means that the file already read is not counted twice.
        drop({folder.path()});
        QCOMPARE(window.classResults()->results().pupils.size(), std::size_t(3));
        QCOMPARE(window.classResults()->results().setAside.size(), std::size_t(1));

        // Text that is no file is refused.
        QMimeData text;
        // The data holds text but no URL, so the window has nothing to open and must refuse at the
        // entry, before any drop.
        text.setText(u"Léa"_s);
        QDragEnterEvent enter(window.rect().center(), Qt::CopyAction, &text, Qt::LeftButton, {});
        QApplication::sendEvent(&window, &enter);
        QVERIFY(!enter.isAccepted());
    }

    // A pupil's texts written as rich text show as they are written, in every label, in the
    // pupil's report and in the set aside files' tips.
    void pupilTextsArePlain()
    {
        QTemporaryDir folder;
        // Size, colour, an image and quotes: if a label took this as rich text, the tags would
        // vanish from what is shown and the picture would be looked for.
        const QString group = u"<font size=6 color=red>3e B<img src=\"x.png\"></font>"_s;
        QVERIFY(writeFile(folder.path() + u"/1.txt"_s,
                          WriteReport(samplereports::Report(u"<b>Léa</b> Roux"_s, group, 5, 1))));
        ClassResultsView view;
        view.openFolder(folder.path());
        // No such file was written, so it lands in the list of files set aside, with markup in its
        // name to test the tooltip.
        view.addPaths({folder.path() + u"/<b>x.txt"_s});
        auto *summary = view.findChild<QLabel *>(u"summary"_s);
        QCOMPARE(summary->text(), u"1 bilan lu, classe "_s + group +
                                      u", 1 fichier mis de côté (liste ci-dessous)."_s);
        // The format is checked on the label rather than on its text, so a label that is empty now
        // is covered for whatever it shows later.
        for (const QLabel *label : view.findChildren<QLabel *>())
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
        // Setting the thresholds already in use changes no level; the checks that follow then also
        // hold after the view has been given thresholds.
        view.setThresholds(view.thresholds());
        auto *table = view.findChild<QTableView *>(u"table"_s);
        table->selectRow(0);
        // toPlainText drops tags that were taken as formatting, so finding them in it proves that
        // they were shown as characters.
        const QString report = view.findChild<QTextBrowser *>(u"report"_s)->toPlainText();
        QVERIFY2(report.startsWith(u"<b>Léa</b> Roux"_s), qPrintable(report));
        QVERIFY(report.contains(u"Classe : "_s + group));
        // Qt shows a tooltip as rich text when it looks like it, and a tooltip has no format to
        // set as a label has. The name must therefore be escaped in the text itself.
        const QString tip = view.findChild<QListWidget *>(u"setAside"_s)->item(0)->toolTip();
        QVERIFY(!tip.contains(u"<b>"_s));
        QVERIFY(tip.contains(u"&lt;b&gt;x.txt"_s));
    }

    // A file whose name holds a line break is listed on one line, its name quoted and escaped,
    // as the terminal lists it.
    void fileNameOnOneLine()
    {
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.path() + u"/nom\nforgé.txt"_s, "x"));
        ClassResultsView view;
        view.openFolder(folder.path());
        const auto *list = view.findChild<QListWidget *>(u"setAside"_s);
        QCOMPARE(list->count(), 1);
        // In the expected text the line break has become two characters, a backslash and an n,
        // between real quotation marks.
        QCOMPARE(list->item(0)->text(),
                 u"\"nom\\nforgé.txt\" : ce n'est pas un bilan Velorim."_s);
    }

    // Two reports of one identifier under two names: both pupils are shown, each marked and
    // saying why in its tooltip, as plain text; both files are listed in doubt.
    void impostorInDoubt()
    {
        QTemporaryDir folder;
        velorim::PupilReport real = samplereports::Report(u"Léa Roux"_s, u"3e B"_s, 5, 1);
        velorim::PupilReport impostor = samplereports::Report(u"<b>Moi</b>"_s, u"3e B"_s, 5, 1);
        // The identifier is copied over so that the clash does not depend on how the samples make
        // theirs; the name is then the only thing that gives the second report away.
        impostor.identifier = real.identifier;
        QVERIFY(writeFile(folder.path() + u"/lea.txt"_s, WriteReport(real)));
        QVERIFY(writeFile(folder.path() + u"/moi.txt"_s, WriteReport(impostor)));
        ClassResultsView view;
        view.openFolder(folder.path());
        // Reports in doubt still count as read: the summary says two read and two in doubt, and
        // mentions no file set aside.
        QCOMPARE(view.findChild<QLabel *>(u"summary"_s)->text(),
                 u"2 bilans lus, classe 3e B, 2 bilans en doute (liste ci-dessous)."_s);
        const QAbstractItemModel *model = view.findChild<QTableView *>(u"table"_s)->model();
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex name = model->index(row, ClassTableModel::NameColumn);
            names << name.data().toString();
            const QString tip = name.data(Qt::ToolTipRole).toString();
            QVERIFY2(tip.contains(u"sous un autre nom"_s), qPrintable(tip));
            QVERIFY2(!tip.contains(u"<b>Moi"_s), qPrintable(tip));
        }
        // Sorting the collected names makes the check independent of the rows' order. By character
        // code, "<" comes before "L", so the name with markup is first.
        names.sort();
        QCOMPARE(names, (QStringList{DoubtMark + u" <b>Moi</b>"_s, DoubtMark + u" Léa Roux"_s}));
        const auto *list = view.findChild<QListWidget *>(u"setAside"_s);
        // The view is never shown here, so isVisible would be false in any case; isVisibleTo tells
        // whether the list would appear with the view.
        QVERIFY(list->isVisibleTo(&view));
        QCOMPARE(list->count(), 2);
        for (int i = 0; i < list->count(); ++i)
            QVERIFY(list->item(i)->text().startsWith(DoubtMark + u' '));
        QCOMPARE(view.findChild<QLabel *>(u"setAsideLabel"_s)->text(),
                 DoubtMark + u" 2 bilans en doute :"_s);
    }

    // At 1280 pixels, scrolled to the right end, the names stay in view; the sorted column's
    // heading fits beside its arrow; the selected pupil's cells keep their levels' colours.
    void tableAsTeachersSeeIt()
    {
        ClassFolder folder;
        ClassResultsView view;
        view.resize(1280, 760);
        view.openFolder(folder.path());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *table = view.findChild<QTableView *>(u"table"_s);
        // The frozen names are a second table view with the name column only, which stays put
        // while the main table scrolls. The checks below hold the two together: same width, same
        // rows in the same order, and enough height to cover the main table's rows.
        QTableView *names = view.frozenNames();
        QVERIFY(names->isVisible());
        table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
        QVERIFY(table->horizontalScrollBar()->maximum() > 0);
        // A negative position means that the main table's own name column has gone off to the
        // left, so the names still in view can only come from the frozen one.
        QVERIFY(table->columnViewportPosition(ClassTableModel::NameColumn) < 0);
        QCOMPARE(names->width(), table->columnWidth(ClassTableModel::NameColumn));
        QVERIFY(names->geometry().height() >= table->viewport()->height());
        for (int c = 0; c < ClassTableModel::ColumnCount; ++c)
            QCOMPARE(names->isColumnHidden(c), c != ClassTableModel::NameColumn);
        QCOMPARE(column(names, ClassTableModel::NameColumn), column(table, 0));
        QVERIFY(
            names->visualRect(names->model()->index(2, 0)).intersects(names->viewport()->rect()));
        if (const QString kept = qEnvironmentVariable("VELORIM_CLASS_PICTURES"); !kept.isEmpty())
            QVERIFY(view.grab().save(kept + u"/table-1280-right.png"_s));

        // A click on the frozen heading sorts the names the other way.
        QHeaderView *frozenHeader = names->horizontalHeader();
        // The table opens sorted by ascending names, so one click must give descending order. The
        // indicator is read on the main table, since the frozen heading has to drive the sort of
        // both.
        QTest::mouseClick(frozenHeader->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(column(table, ClassTableModel::NameColumn).first(), u"⚑ Zoé Roux"_s);
        // Back to ascending names, so that row 2 is Zoé again for the selection below.
        table->sortByColumn(ClassTableModel::NameColumn, Qt::AscendingOrder);

        QHeaderView *header = table->horizontalHeader();
        for (int c = ClassTableModel::FirstSkillColumn; c < ClassTableModel::ColumnCount; ++c) {
            // Describes the heading to the style as if each column in turn were the sorted one.
            // The style then answers with the room left for the text beside the arrow, without
            // having to sort by each column.
            QStyleOptionHeader option;
            option.initFrom(header);
            option.state |= QStyle::State_Horizontal;
            option.rect = QRect(0, 0, header->sectionSize(c), header->height());
            option.sortIndicator = QStyleOptionHeader::SortDown;
            option.text = classtexts::ColumnHeading(c);
            const QRect label =
                header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
            // A heading may hold line breaks, so the widest line must fit, not the whole text laid
            // end to end.
            for (const QString &line : option.text.split(u'\n'))
                QVERIFY2(header->fontMetrics().horizontalAdvance(line) <= label.width(),
                         qPrintable(line));
        }

        table->horizontalScrollBar()->setValue(0);
        table->selectRow(2);
        // Lets the scroll and the selection take effect before the picture is taken.
        QCoreApplication::processEvents();
        const QImage shown = table->viewport()->grab().toImage();
        if (const QString kept = qEnvironmentVariable("VELORIM_CLASS_PICTURES"); !kept.isEmpty())
            QVERIFY(view.grab().save(kept + u"/table-1280.png"_s));
        const QModelIndex selected = table->model()->index(2, ClassTableModel::FirstSkillColumn);
        QVERIFY(table->selectionModel()->isRowSelected(2, {}));
        for (int c = ClassTableModel::FirstSkillColumn; c < ClassTableModel::ExercisesColumn; ++c) {
            const QModelIndex cell = selected.siblingAtColumn(c);
            const QRect box = table->visualRect(cell);
            // The picture covers the viewport only, so a cell that sticks out of it, even partly,
            // has no reliable pixel to compare.
            if (!table->viewport()->rect().contains(box))
                continue;
            // A point near the left edge falls on the cell's background instead of its digits. It
            // must have the level's colour although the row is selected, so the selection may not
            // be painted over it.
            const QPoint inside(box.left() + 3, box.center().y());
            // The picture is in device pixels and the point in logical ones: at a ratio of 2, the
            // point (10, 20) is pixel (20, 40).
            QCOMPARE(shown.pixelColor(inside * shown.devicePixelRatio()),
                     cell.data(Qt::BackgroundRole).value<QColor>());
        }
    }

    // The levels' thresholds the teacher sets colour the table, are kept and read again; the
    // dialog takes only thresholds that can be used.
    void teachersLevels()
    {
        ClassFolder folder;
        const LevelThresholds own{1, {10, 20, 30}};
        {
            // The inner block destroys the view before the saved thresholds are read, so what is
            // found afterwards was really stored and not just held by the view.
            ClassResultsView view;
            view.openFolder(folder.path());
            QCOMPARE(view.thresholds(), SavedThresholds());
            view.setThresholds(own);
            const PupilReport &first = view.results().pupils.front().report;
            const QModelIndex cell = view.findChild<QTableView *>(u"table"_s)
                                         ->model()
                                         ->index(0, ClassTableModel::FirstSkillColumn);
            QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(),
                     classtexts::LevelColour(LevelOf(first, Skill(0), own)));
            // A level ends one point below the next threshold: with 10 and 20, the fragile level
            // reads "de 10 à 19 %".
            const QString legend = view.findChild<QLabel *>(u"legend"_s)->text();
            QVERIFY2(legend.contains(u"orange Maîtrise fragile (de 10 à 19 %)"_s),
                     qPrintable(legend));
            QVERIFY(legend.contains(u"gris Non évalué (aucun exercice)"_s));
        }
        QCOMPARE(SavedThresholds(), own);
        QCOMPARE(ClassResultsView().thresholds(), own);
        // Puts the default thresholds back, as other views read the saved ones when they are made.
        SaveThresholds({});
        QCOMPARE(SavedThresholds(), LevelThresholds{});

        LevelsDialog dialog;
        dialog.setThresholds(own);
        QPushButton *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        QVERIFY(ok->isEnabled());
        // levelFrom4 is the third threshold. 10, 20, 5 no longer rises, so OK is disabled; 10, 20,
        // 90 does, so it comes back, and the dialog returns it with the other values untouched.
        dialog.findChild<QSpinBox *>(u"levelFrom4"_s)->setValue(5);
        QVERIFY(!ok->isEnabled());
        dialog.findChild<QSpinBox *>(u"levelFrom4"_s)->setValue(90);
        QVERIFY(ok->isEnabled());
        QCOMPARE(dialog.thresholds(), (LevelThresholds{1, {10, 20, 90}}));
        if (const QString kept = qEnvironmentVariable("VELORIM_CLASS_PICTURES"); !kept.isEmpty())
            QVERIFY(dialog.grab().save(kept + u"/levels-dialog.png"_s));
    }

    // The PDF summary lists 40 pupils a page with its headings on each, the class's mean and
    // the pupils to see again after the last; the levels' sheet lists 35 a page.
    void pdfPages_data()
    {
        QTest::addColumn<bool>("summary");
        QTest::addColumn<int>("pupils");
        QTest::addColumn<int>("perPage");
        // The two sizes try a class that fits on one page and one that does not. 35 pupils fill a
        // levels' sheet exactly, which must not start a second page; 100 take three pages in both
        // documents, 40 + 40 + 20 or 35 + 35 + 30.
        QTest::addRow("summary-35") << true << 35 << SummaryRowsPerPage;
        QTest::addRow("summary-100") << true << 100 << SummaryRowsPerPage;
        QTest::addRow("levels-35") << false << 35 << LevelSheetRowsPerPage;
        QTest::addRow("levels-100") << false << 100 << LevelSheetRowsPerPage;
    }

    void pdfPages()
    {
        QFETCH(bool, summary);
        QFETCH(int, pupils);
        QFETCH(int, perPage);
        // Without the tool the list of pages would be empty and the count below would fail for a
        // reason that has nothing to do with the PDF.
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const ClassResults results = bigClass(pupils);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(u"classe.pdf"_s);
        const QDate day(2026, 12, 1);
        // The writers return an empty string on success and the reason otherwise, so a failure
        // shows that reason in the test's output.
        QCOMPARE(summary ? WriteClassSummaryFile(pdf, results, day)
                         : WriteLevelSheetFile(pdf, results, day),
                 QString());
        // VELORIM_CLASS_PICTURES names a folder where the PDFs and the class's reports are kept
        // to be looked at.
        if (const QString kept = qEnvironmentVariable("VELORIM_CLASS_PICTURES"); !kept.isEmpty()) {
            const QString name = QString::fromUtf8(QTest::currentDataTag());
            QDir(kept).mkpath(name);
            // QFile::copy does not overwrite, so the PDF kept by an earlier run has to go first.
            QFile::remove(kept + u"/"_s + name + u".pdf"_s);
            QVERIFY(QFile::copy(pdf, kept + u"/"_s + name + u".pdf"_s));
            for (const ReportFile &file : results.pupils)
                QVERIFY(
                    writeFile(kept + u"/"_s + name + u"/"_s + file.path, WriteReport(file.report)));
        }
        // The leading colons are needed: inside the class, pdfPages alone names this test and not
        // the helper that reads the PDF.
        const QStringList pages = ::pdfPages(pdf);
        // Division rounded up: 100 pupils at 40 a page give (100 + 39) / 40 = 3, and 35 at 35 a
        // page give (35 + 34) / 35 = 1.
        const int expected = (pupils + perPage - 1) / perPage;
        QCOMPARE(pages.size(), expected);
        for (int page = 0; page < expected; ++page) {
            const QString &text = pages[page];
            QVERIFY(text.contains(u"Élève\n"_s) || text.contains(u"Élève "_s));
            // pdftotext may put a heading of two lines on one line or on two, depending on the
            // layout, so both forms are accepted.
            QVERIFY(text.contains(u"cos\nrapport"_s) || text.contains(u"cos rapport"_s));
            QVERIFY2(text.contains(u"édité le 1er décembre 2026"_s), qPrintable(text.left(300)));
            for (int i = 1; i <= pupils; ++i) {
                const QString name = u"Élève %1"_s.arg(i, 3, 10, QLatin1Char('0'));
                // Tests presence and absence together: with 40 a page, pupil 41 belongs on page
                // index (41 - 1) / 40 = 1 and must be missing from the others.
                QCOMPARE(text.contains(name), (i - 1) / perPage == page);
            }
        }
        if (summary) {
            QVERIFY(pages.last().contains(u"Moyenne de la classe"_s));
            // Pupil 7 is listed by first name and initial, "Élève 0.", which does not contain
            // "Élève 007". Otherwise the check above would find that name on the last page too.
            QVERIFY(pages.last().contains(u"sin, l'angle calculé et arrondi : Élève 0."_s));
            QVERIFY(pages.first().contains(u"Très bonne maîtrise"_s));
            // The sentence may be broken over several lines in the PDF; simplified turns line
            // breaks and runs of spaces into single spaces so that it can be found whole.
            const QString legend = pages.first().simplified();
            QVERIFY2(legend.contains(u"Premier essai : part des lignes justes à leur premier "
                                     "essai, sans aide"_s),
                     qPrintable(legend.right(600)));
        } else {
            QVERIFY(pages.first().contains(u"Niveaux de maîtrise – 3e B"_s));
            QVERIFY(pages.first().contains(u"1 Maîtrise insuffisante (moins de 40 %)"_s));
        }
    }

    // The exports say why they cannot be written, and leave nothing then.
    void exports()
    {
        ClassFolder folder;
        ClassResultsView view;
        // Before a folder is opened there is no pupil to export, so the button must be off.
        QVERIFY(!view.findChild<QPushButton *>(u"exportCsv"_s)->isEnabled());
        view.openFolder(folder.path());
        QVERIFY(view.findChild<QPushButton *>(u"exportCsv"_s)->isEnabled());
        QVERIFY(view.findChild<QPushButton *>(u"exportPdf"_s)->isEnabled());
        const QString csv = folder.path() + u"/classe.csv"_s;
        QCOMPARE(view.exportCsvTo(csv), QString());
        QFile written(csv);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Compares bytes, so the file must be exactly what ClassCsv builds, with nothing added or
        // converted on the way to the disk.
        QCOMPARE(written.readAll(), ClassCsv(view.results()));
        const QString moodle = folder.path() + u"/moodle.csv"_s;
        QCOMPARE(view.exportMoodleTo(moodle), QString());
        QFile moodleFile(moodle);
        QVERIFY(moodleFile.open(QIODevice::ReadOnly));
        QCOMPARE(moodleFile.readAll(), MoodleCsv(view.results()).csv);
        QVERIFY(view.findChild<QPushButton *>(u"exportMoodle"_s)->isEnabled());
        QVERIFY(view.findChild<QPushButton *>(u"exportLevels"_s)->isEnabled());
        QCOMPARE(view.exportLevelsTo(folder.path() + u"/niveaux.pdf"_s), QString());
        QVERIFY(QFileInfo(folder.path() + u"/niveaux.pdf"_s).size() > 0);
        // A missing folder is reported and not created; the last check makes sure that the attempt
        // left none behind.
        QCOMPARE(view.exportPdfTo(folder.path() + u"/absent/classe.pdf"_s),
                 u"le dossier « "_s + folder.path() + u"/absent » n'existe pas"_s);
        QVERIFY(!QFile::exists(folder.path() + u"/absent"_s));
    }

    // A name of a hundred characters, which a report may hold, is cut in a bounded names'
    // column and whole in its tooltip; the teacher widens the column on the names, up to half
    // the table.
    void longNameBounded()
    {
        QTemporaryDir folder;
        // 16 characters with the final space, plus 84, make 100. The comparison below stops the
        // test if the limit changes and the name is no longer the longest a report may hold.
        const QString longName = u"Marie-Élisabeth "_s + QString(84, u'x');
        QCOMPARE(longName.size(), MaxReportTextLength);
        QVERIFY(writeFile(folder.filePath(u"1.txt"_s),
                          WriteReport(samplereports::Report(longName, u"3e B"_s, 5, 1))));
        QVERIFY(writeFile(folder.filePath(u"2.txt"_s),
                          WriteReport(samplereports::Report(u"Tom Petit"_s, u"3e B"_s, 5, 2))));
        ClassResultsView view;
        view.resize(1280, 760);
        view.openFolder(folder.path());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *table = view.findChild<QTableView *>(u"table"_s);
        QTableView *names = view.frozenNames();
        const int width = table->columnWidth(ClassTableModel::NameColumn);
        // The column is held between two bounds: under half of what the long name needs, yet wide
        // enough for an ordinary name.
        QVERIFY2(width < table->fontMetrics().horizontalAdvance(longName) / 2,
                 qPrintable(QString::number(width)));
        QVERIFY(width > table->fontMetrics().horizontalAdvance(u"Tom Petit"_s));
        QCOMPARE(names->width(), width);
        // Without wrapping and with the end elided, the long name stays on one line and is cut by
        // an ellipsis, leaving the row's height alone.
        QVERIFY(!names->wordWrap());
        QCOMPARE(names->textElideMode(), Qt::ElideRight);
        const QModelIndex cell = names->model()->index(0, ClassTableModel::NameColumn);
        // Only the painting is cut: the model still gives the whole name, which the tooltip
        // repeats.
        QCOMPARE(cell.data().toString(), longName);
        QVERIFY(cell.data(Qt::ToolTipRole).toString().startsWith(longName));
        if (const QString kept = qEnvironmentVariable("VELORIM_CLASS_PICTURES"); !kept.isEmpty())
            QVERIFY(view.grab().save(kept + u"/long-name.png"_s));

        QHeaderView *header = names->horizontalHeader();
        // Resizing the frozen heading's section stands for the teacher's drag. The main table's
        // hidden-behind column must follow, or the two would no longer line up.
        header->resizeSection(ClassTableModel::NameColumn, width + 40);
        QCOMPARE(table->columnWidth(ClassTableModel::NameColumn), width + 40);
        QCOMPARE(names->width(), width + 40);
        // 5000 pixels is far beyond the window, so the width must stop at half the viewport, in
        // both tables.
        header->resizeSection(ClassTableModel::NameColumn, 5000);
        QCOMPARE(table->columnWidth(ClassTableModel::NameColumn), table->viewport()->width() / 2);
        QCOMPARE(names->width(), table->viewport()->width() / 2);
    }

    // The teacher's window, the class's part shown, fits a 1366 × 768 screen beside a panel of
    // 32 pixels, with its frame; it opens within the screen it is on.
    void fitsSmallScreen()
    {
        ClassFolder folder;
        TeacherWindow window(2026);
        window.addReports({folder.path()});
        // A size hint leaves out the frame the window manager adds, so FrameRoom is added to it.
        // The height allowed is 768 - 32 = 736.
        const QSize least = window.minimumSizeHint() + TeacherWindow::FrameRoom;
        QVERIFY2(least.width() <= 1366 && least.height() <= 768 - 32,
                 qPrintable(u"%1 × %2"_s.arg(least.width()).arg(least.height())));
        // The available geometry already leaves out panels and docks, unlike the screen's full
        // size.
        const QSize screen = window.screen()->availableGeometry().size();
        QVERIFY(window.width() + TeacherWindow::FrameRoom.width() <= screen.width());
        QVERIFY(window.height() + TeacherWindow::FrameRoom.height() <= screen.height());
    }

    // velorim-fiche's message boxes carry its name, stand over its window, modal to it, and
    // show a path that holds rich text as it is written.
    void messageBoxPlain()
    {
        TeacherWindow window(2026);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString text = u"Le tableau n'a pas pu être enregistré : /tmp/<b>gras</b>.csv."_s;
        QMessageBox *seen = nullptr;
        QString title;
        // The starting values differ from the expected ones, so the comparisons cannot pass if the
        // timer's function never got to read a box.
        Qt::TextFormat format = Qt::AutoText;
        Qt::WindowModality modality = Qt::NonModal;
        QString shown;
        // ShowFicheMessage does not return before the box is closed, so the look at the box is
        // queued first and runs within the box's own event loop. The values are copied before
        // accept, since the box may be gone once the call returns; afterwards its pointer is only
        // tested, not followed.
        QTimer::singleShot(0, &window, [&] {
            const QList<QMessageBox *> boxes = window.findChildren<QMessageBox *>();
            if (boxes.size() != 1)
                return;
            seen = boxes.first();
            title = seen->windowTitle();
            format = seen->textFormat();
            modality = seen->windowModality();
            shown = seen->text();
            seen->accept();
        });
        // The class's view is passed as the parent, yet the title must be that of the window
        // around it.
        ShowFicheMessage(window.classResults(), QMessageBox::Warning, text);
        QVERIFY(seen);
        QCOMPARE(title, FicheTitle);
        QCOMPARE(title, window.windowTitle());
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(modality, Qt::WindowModal);
        QCOMPARE(shown, text);
    }

    // The teacher settles a doubt in the window: another identifier for one report, or one
    // report kept and the other left out; the corrections are the teacher's, kept apart, read
    // again by a new window, and the pupils' files stay as they were.
    void identifierCorrected()
    {
        QTemporaryDir folder;
        PupilReport real = samplereports::Report(u"Léa Roux"_s, u"3e B"_s, 5, 1);
        PupilReport other = samplereports::Report(u"Moi Seul"_s, u"3e B"_s, 5, 2);
        other.identifier = real.identifier;
        QVERIFY(writeFile(folder.filePath(u"lea.txt"_s), WriteReport(real)));
        QVERIFY(writeFile(folder.filePath(u"moi.txt"_s), WriteReport(other)));
        ClassResultsView view;
        view.openFolder(folder.path());
        QCOMPARE(FilesInDoubt(view.results()).size(), std::size_t(2));
        // No pupil is selected yet, so there is nothing to correct and no dialog comes back.
        QVERIFY(!view.editIdentifier());
        auto *table = view.findChild<QTableView *>(u"table"_s);
        // Looks for the plain name in Qt::UserRole, since the displayed one may carry the doubt
        // mark. The row is searched for anew at each call because corrections reread the results
        // and may change the rows.
        const auto select = [&](const QString &name) {
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                if (table->model()->index(row, 0).data(Qt::UserRole).toString() == name)
                    table->setCurrentIndex(table->model()->index(row, 0));
            }
        };

        // Moi Seul is given another identifier.
        select(u"Moi Seul"_s);
        // The dialog is returned instead of run to its end, so the test can fill it in and accept
        // it as the teacher would.
        IdentifierDialog *dialog = view.editIdentifier();
        QVERIFY(dialog);
        QVERIFY(dialog->ui.keep->isVisibleTo(dialog));
        QVERIFY(dialog->ui.doubt->text().contains(u"lea.txt"_s));
        if (const QString kept = qEnvironmentVariable("VELORIM_CLASS_PICTURES"); !kept.isEmpty())
            QVERIFY(dialog->grab().save(kept + u"/identifier-dialog.png"_s));
        // The spaces around the identifier must not be kept: the saved correction below holds
        // "moi.seul" alone.
        dialog->ui.identifier->setText(u"  moi.seul "_s);
        dialog->accept();
        QVERIFY(FilesInDoubt(view.results()).empty());
        // A correction is tied to the name, the class and the identifier written in the report.
        // All three are needed to tell this pupil from Léa, who has the same class and identifier.
        QCOMPARE(SavedCorrections(),
                 (std::vector<IdentifierCorrection>{
                     {u"Moi Seul"_s, u"3e B"_s, real.identifier, u"moi.seul"_s, false}}));
        const QByteArray moodle = MoodleCsv(view.results()).csv;
        // The line break before each identifier pins it to the beginning of a line, so the same
        // text elsewhere in a row would not count.
        QVERIFY2(moodle.contains("\nmoi.seul,") && moodle.contains("\n" + real.identifier.toUtf8()),
                 moodle.constData());
        const QModelIndex selected = table->currentIndex().siblingAtColumn(0);
        QVERIFY(selected.data(Qt::ToolTipRole).toString().contains(u"Identifiant corrigé"_s));
        ClassResultsView again;
        again.openFolder(folder.path());
        QVERIFY(FilesInDoubt(again.results()).empty());
        // Reads the pupil's file again from the disk: it must still hold the shared identifier. If
        // it cannot be opened, the empty array gives no such identifier and the check fails.
        QCOMPARE(ReadReport([&] {
                     QFile file(folder.filePath(u"moi.txt"_s));
                     return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                 }())
                     .report.identifier,
                 real.identifier);

        // Taken back: in doubt again; then Léa's report is kept, Moi's left out.
        select(u"Moi Seul"_s);
        dialog = view.editIdentifier();
        QVERIFY(dialog->ui.restore->isEnabled());
        QTest::mouseClick(dialog->ui.restore, Qt::LeftButton);
        dialog->accept();
        QCOMPARE(FilesInDoubt(view.results()).size(), std::size_t(2));
        // Taking a correction back removes it from the settings, rather than saving one that
        // changes nothing.
        QVERIFY(SavedCorrections().empty());
        select(u"Léa Roux"_s);
        dialog = view.editIdentifier();
        dialog->ui.keep->setChecked(true);
        dialog->accept();
        // Keeping Léa's report moves the other from the pupils to the files set aside, with a
        // reason saying that it was the teacher's choice. With one report left, the doubt is gone.
        QCOMPARE(view.results().pupils.size(), std::size_t(1));
        QCOMPARE(view.results().pupils.front().report.name, u"Léa Roux"_s);
        QVERIFY(FilesInDoubt(view.results()).empty());
        QCOMPARE(view.results().setAside.size(), std::size_t(1));
        QVERIFY2(view.results().setAside.front().reason.startsWith(u"écarté par vous"_s),
                 qPrintable(view.results().setAside.front().reason));
        select(u"Léa Roux"_s);
        dialog = view.editIdentifier();
        // The choice is found again when the dialog is reopened. Unchecking it brings the second
        // report back, and the doubt with it, and leaves no correction saved for whatever runs
        // next.
        QVERIFY(dialog->ui.keep->isChecked());
        dialog->ui.keep->setChecked(false);
        dialog->accept();
        QCOMPARE(FilesInDoubt(view.results()).size(), std::size_t(2));
        QVERIFY(SavedCorrections().empty());
    }
};

// Supplies main with the QApplication that widgets need. The moc file is included after it because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstClassView)
#include "tst_classview.moc"
