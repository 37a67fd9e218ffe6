#include "classtable.h"
#include "classview.h"
#include "fichewindow.h"
#include "samplereports.h"
#include "teacherwindow.h"

#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

using namespace velorim;
using namespace Qt::StringLiterals;

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A folder of three pupils' reports, Zoé stuck on the tangent's quotient, and one file that is
// not a report.
struct ClassFolder
{
    QTemporaryDir folder;

    ClassFolder()
    {
        const QDir dir(folder.path());
        writeFile(dir.filePath(u"1.txt"_s),
                  WriteReport(samplereports::Report(u"Tom Petit"_s, u"3e B"_s, 30, 1)));
        writeFile(dir.filePath(u"2.txt"_s),
                  WriteReport(samplereports::Report(u"Zoé Roux"_s, u"3e B"_s, 40, 2,
                                                    {Skill::TanOperation})));
        writeFile(dir.filePath(u"3.txt"_s),
                  WriteReport(samplereports::Report(u"Adam Blanc"_s, u"3e B"_s, 20, 3)));
        writeFile(dir.filePath(u"photo.png"_s), "\x89PNG\r\n");
    }
    QString path() const { return folder.path(); }
};

QStringList column(const QTableView *table, int column, int role = Qt::DisplayRole)
{
    QStringList cells;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        cells << table->model()->index(row, column).data(role).toString();
    return cells;
}

} // namespace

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
        QCOMPARE(column(table, ClassTableModel::NameColumn),
                 (QStringList{u"Adam Blanc"_s, u"Tom Petit"_s, u"⚑ Zoé Roux"_s}));
        QCOMPARE(table->model()->columnCount(), 2 + 16 + 4);
        // One class: its column is hidden and the summary names it.
        QVERIFY(table->isColumnHidden(ClassTableModel::GroupColumn));
        QCOMPARE(view.findChild<QLabel *>(u"summary"_s)->text(),
                 u"3 bilans lus, classe 3e B, 1 fichier mis de côté (liste ci-dessous)."_s);

        const PupilReport &zoe = view.results().pupils[1].report;
        QCOMPARE(zoe.name, u"Zoé Roux"_s);
        const int stuck = ClassTableModel::FirstSkillColumn + int(Skill::TanOperation);
        const QModelIndex cell = table->model()->index(2, stuck);
        QCOMPARE(cell.data().toString(), u"⚑ 31 %"_s);
        QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(),
                 classtexts::BandColour(MasteryBand::Low));
        QVERIFY(cell.data(Qt::AccessibleTextRole)
                    .toString()
                    .startsWith(
                        u"tan, le produit ou le quotient : 31 %, à revoir avec le "
                        "professeur ("_s +
                        QString::number(zoe.skills[std::size_t(Skill::TanOperation)].exercises) +
                        u" exercices, "_s));
        for (int c = ClassTableModel::FirstSkillColumn; c < ClassTableModel::ExercisesColumn; ++c) {
            const ReportSkill &skill =
                zoe.skills[std::size_t(c - ClassTableModel::FirstSkillColumn)];
            QCOMPARE(table->model()->index(2, c).data(Qt::BackgroundRole).value<QColor>(),
                     classtexts::BandColour(BandOf(skill)));
        }

        auto *setAside = view.findChild<QListWidget *>(u"setAside"_s);
        QCOMPARE(setAside->count(), 1);
        QCOMPARE(setAside->item(0)->text(), u"photo.png : ce n'est pas un bilan Velorim."_s);
        QVERIFY(setAside->isVisible());

        // Sorted by the mastery of the tangent's quotient, then back the other way.
        QHeaderView *header = table->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(stuck) + 5, 5));
        QList<double> known;
        for (const QString &value : column(table, stuck, Qt::UserRole))
            known << value.toDouble();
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
        const QStringList names = {u"Lucas Petit"_s, u"Zoé Roux"_s, u"Éloïse Blanc"_s,
                                   u"Léa Roux"_s, u"emma Durand"_s};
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
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *table = view.findChild<QTableView *>(u"table"_s);
        auto *report = view.findChild<QTextBrowser *>(u"report"_s);
        QVERIFY(!report->toPlainText().contains(u"Zoé Roux"_s));
        const QRect zoe = table->visualRect(table->model()->index(2, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, zoe.center());
        const QString shown = report->toPlainText();
        QVERIFY2(shown.startsWith(u"Zoé Roux"_s), qPrintable(shown));
        QVERIFY(shown.contains(u"À revoir avec le professeur : tan, le produit ou le quotient"_s));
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

        const auto drop = [&](const QStringList &files) {
            QMimeData data;
            QList<QUrl> urls;
            for (const QString &file : files)
                urls << QUrl::fromLocalFile(file);
            data.setUrls(urls);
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
        drop({folder.path()});
        QCOMPARE(window.classResults()->results().pupils.size(), std::size_t(3));
        QCOMPARE(window.classResults()->results().setAside.size(), std::size_t(1));

        // Text that is no file is refused.
        QMimeData text;
        text.setText(u"Léa"_s);
        QDragEnterEvent enter(window.rect().center(), Qt::CopyAction, &text, Qt::LeftButton, {});
        QApplication::sendEvent(&window, &enter);
        QVERIFY(!enter.isAccepted());
    }

    // The exports say why they cannot be written, and leave nothing then.
    void exports()
    {
        ClassFolder folder;
        ClassResultsView view;
        QVERIFY(!view.findChild<QPushButton *>(u"exportCsv"_s)->isEnabled());
        view.openFolder(folder.path());
        QVERIFY(view.findChild<QPushButton *>(u"exportCsv"_s)->isEnabled());
        QVERIFY(view.findChild<QPushButton *>(u"exportPdf"_s)->isEnabled());
        const QString csv = folder.path() + u"/classe.csv"_s;
        QCOMPARE(view.exportCsvTo(csv), QString());
        QFile written(csv);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), ClassCsv(view.results()));
        QCOMPARE(view.exportPdfTo(folder.path() + u"/absent/classe.pdf"_s),
                 u"le dossier « "_s + folder.path() + u"/absent » n'existe pas"_s);
        QVERIFY(!QFile::exists(folder.path() + u"/absent"_s));
    }
};

QTEST_MAIN(TstClassView)
#include "tst_classview.moc"
