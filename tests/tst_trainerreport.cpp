#include "appearance.h"
#include "classview.h"
#include "exercisetally.h"
#include "figureplace.h"
#include "kinds.h"
#include "mastery.h"
#include "progressview.h"
#include "pupilrecord.h"
#include "pupilwork.h"
#include "reportexportdialog.h"
#include "rightentries.h"
#include "scriptedrandom.h"
#include "sheet.h"
#include "tfm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

using namespace Qt::StringLiterals;
using velorim::Control;
using C = Control;

namespace {

// The draws of "Nouvelle consigne" for type 1 in ABC right-angled at A: the angle ABC from
// BA = 4 cm and BC = 12,5 cm.
const QList<int> AngleExercise = {0, 1, 2, 0, 0, 39, 124};

// The real trainer with its state and random source, its message boxes recorded.
struct Trainer
{
    velorim::ExerciseState state;
    ScriptedRandom random;
    QStringList messages;
    velorim::Tfm fm{state, random};

    Trainer()
    {
        fm.setMessageShower([this](const QString &text) { messages << text; });
        fm.show();
        QApplication::setActiveWindow(&fm);
    }

    void click(QWidget *button) { QTest::mouseClick(button, Qt::LeftButton); }
    void click(const QString &name) { click(fm.findChild<QPushButton *>(name)); }

    // Types the right texts of the open panel and validates its lines in order.
    void workRight()
    {
        for (const auto &[field, text] : rightentries::entries(state)) {
            QWidget *w = fm.widget(field);
            if (auto *list = qobject_cast<QComboBox *>(w))
                list->setEditText(text);
            else
                static_cast<QLineEdit *>(w)->setText(text);
        }
        const QList<Control> buttons =
            state.LengthMode
                ? QList<Control>{C::Button9, C::Button10, C::Button11, C::Button12, C::Button13}
                : QList<Control>{C::Button4, C::Button5, C::Button6, C::Button8};
        for (Control button : buttons)
            click(fm.widget(button));
    }
};

} // namespace

class TstTrainerReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The account's settings and the machine's, as the trainer opens them, in a folder of
        // the test's own: Qt reads where they are once, at their first use.
        QVERIFY(scratch.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath(u"config"_s)));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(scratch.filePath(u"xdg"_s)));
        QApplication::setQuitOnLastWindowClosed(false);
        velorim::InstallAppearance();
    }

    void reportReadByTeacher();
    void examplesAreNoCorrection();
    void exportFolderOffered_data();
    void exportFolderOffered();
    void exportRefusesHiddenCharacters_data();
    void exportRefusesHiddenCharacters();

private:
    QTemporaryDir scratch;
};

// A report made in the real trainer, over its real record, is read by the teacher's program:
// the sheet's exercise with its sheet's number, the exercise of "Nouvelle consigne" without,
// each skill's mastery as the trainer tells it.
void TstTrainerReport::reportReadByTeacher()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString recordFolder = home.filePath(u"data"_s);
    const QString reports = home.filePath(u"bilans"_s);
    QVERIFY(QDir().mkpath(reports));
    QSettings settings(home.filePath(u"velorim.conf"_s), QSettings::IniFormat);
    const velorim::SheetId sheet{2026, 12, velorim::KindChoice()};
    const velorim::SheetPlace place{velorim::SheetNumberValue(sheet), 5};
    const velorim::PupilIdentity zoe{u"Zoé Martin"_s, u"3e B"_s, u"zoe.martin"_s};
    std::array<velorim::ReportSkill, velorim::Skills.size()> skills{};
    int sheetLines = 0;
    {
        Trainer trainer;
        QSignalSpy opened(&trainer.fm, &velorim::Tfm::recordOpened);
        trainer.fm.keepPupilWork(recordFolder, &settings);
        QVERIFY(opened.wait(5000));

        trainer.fm.setSheetAsker(
            [&] { return velorim::FindSheetExercise(velorim::SheetNumberText(sheet), u"5"); });
        trainer.click(u"sheetExercise"_s);
        sheetLines = trainer.state.LengthMode ? 5 : 4;
        trainer.workRight();
        QCOMPARE(trainer.messages.last(), u"Bravo !"_s);

        // The line 1 refused once, then every line right.
        for (int draw : AngleExercise)
            trainer.random.add({draw});
        trainer.click(trainer.fm.widget(C::Button1));
        static_cast<QLineEdit *>(trainer.fm.widget(C::Edit1))->setText(u"ABC"_s);
        trainer.click(trainer.fm.widget(C::Button4));
        trainer.workRight();
        QCOMPARE(trainer.messages.last(), u"Bravo !"_s);

        trainer.fm.setReportAsker([&](const velorim::PupilIdentity &) {
            return std::optional(velorim::ReportExport{zoe, reports + u"/bilan.txt"_s});
        });
        trainer.click(u"reportExport"_s);
        QVERIFY2(trainer.messages.last().startsWith(u"Votre bilan est enregistré"_s),
                 qPrintable(trainer.messages.last()));
        skills = velorim::ReportSkillsOf(trainer.fm.practice().mastery());
    }

    // The record notes the sheet's exercise as that sheet's, as the next run reads it.
    const QList<velorim::PupilEvent> events = velorim::PupilRecord::open(recordFolder)->events();
    QVERIFY(!events.isEmpty());
    QCOMPARE(events.first().exercise.sheet, std::optional(place));
    QCOMPARE(events.last().exercise.sheet, std::nullopt);

    // The teacher's program reads the report whole.
    velorim::ClassResultsView view;
    view.openFolder(reports);
    QVERIFY(view.results().setAside.empty());
    QCOMPARE(view.results().pupils.size(), std::size_t(1));
    const velorim::PupilReport &report = view.results().pupils[0].report;
    QCOMPARE(report.name, zoe.name);
    QCOMPARE(report.group, zoe.group);
    QCOMPARE(report.identifier, zoe.identifier);
    QVERIFY(report.skills == skills);
    QCOMPARE(report.skills[std::size_t(velorim::Skill::Statement)].exercises, 2);
    QCOMPARE(report.skills[std::size_t(velorim::Skill::Statement)].firstTry, 1);
    QCOMPARE(report.exercises.size(), std::size_t(2));
    const velorim::ReportExercise &onSheet = report.exercises[0];
    QCOMPARE(onSheet.exercise.sheet, std::optional(place));
    QCOMPARE(onSheet.lines, sheetLines);
    QCOMPARE(onSheet.firstTry, sheetLines);
    QVERIFY(onSheet.solved);
    const velorim::ReportExercise &drawn = report.exercises[1];
    QCOMPARE(drawn.exercise.sheet, std::nullopt);
    QCOMPARE(drawn.exercise.triangle, u"ABC"_s);
    QCOMPARE(drawn.lines, 4);
    QCOMPARE(drawn.firstTry, 3);
    QVERIFY(drawn.solved);
    QCOMPARE(report.from.toSecsSinceEpoch(), events.first().time.toSecsSinceEpoch());
    QCOMPARE(report.to.toSecsSinceEpoch(), events.last().time.toSecsSinceEpoch());

    // A click on the pupil shows the report, with the sheet's number.
    view.resize(1200, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *table = view.findChild<QTableView *>(u"table"_s);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(0, 0)).center());
    const QString shown = view.findChild<QTextBrowser *>(u"report"_s)->toPlainText();
    QVERIFY2(shown.startsWith(zoe.name), qPrintable(shown));
    QVERIFY2(shown.contains(u"Fiche %1 : exercice"_s.arg(velorim::SheetNumberText(sheet))),
             qPrintable(shown));
}

// Ten "Bravo !" in "Entraînement adapté", the first lines of the first ones given as examples:
// the pupil's score, "Mes progrès", the report and the teacher's table count ten exercises
// "réussis", those with examples apart, none with the correction, which the pupil never opened.
void TstTrainerReport::examplesAreNoCorrection()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const quint32 seed = 42;
    qInfo("seed %u", seed);
    velorim::ExerciseState state;
    velorim::SeededRandom random;
    velorim::Tfm fm{state, random};
    random.seed(seed);
    QStringList messages;
    fm.setMessageShower([&](const QString &text) { messages << text; });
    fm.show();
    QApplication::setActiveWindow(&fm);
    QTest::mouseClick(fm.findChild<QCheckBox *>(u"adaptivePractice"_s), Qt::LeftButton);
    QVERIFY(fm.practice().isAdaptive());

    // The examples fade as the pupil writes every line right: the exercises given some count
    // "avec des exemples", the others "du premier coup".
    constexpr int Exercises = 10;
    int withExamples = 0;
    for (int i = 0; i < Exercises; ++i) {
        QTest::mouseClick(fm.widget(C::Button1), Qt::LeftButton);
        if (!fm.practice().events().isEmpty() &&
            fm.practice().events().last().outcome == velorim::LineOutcome::Example)
            ++withExamples;
        // The pupil writes what is left, every line right at its first try.
        for (const auto &[field, text] : rightentries::entries(state)) {
            QWidget *w = fm.widget(field);
            if (!w->isEnabled())
                continue;
            if (auto *list = qobject_cast<QComboBox *>(w))
                list->setEditText(text);
            else
                static_cast<QLineEdit *>(w)->setText(text);
        }
        const velorim::ButtonRow &row =
            velorim::KindOf(state).seeksAngle() ? state.AngleButtons : state.LengthButtons;
        for (int line = 1; line <= 5; ++line) {
            if (row[std::size_t(line)] && fm.isShown(*row[std::size_t(line)]))
                QTest::mouseClick(fm.widget(*row[std::size_t(line)]), Qt::LeftButton);
        }
        QCOMPARE(messages.last(), u"Bravo !"_s);
    }
    // The first exercises come with examples whatever the fading.
    QVERIFY(withExamples >= 3);
    const velorim::ExerciseTally expected{Exercises, Exercises, Exercises - withExamples, 0,
                                          withExamples};
    const QString score = velorim::ScoreLine(expected);
    QCOMPARE(score, u"Exercices réussis : 10 sur 10 — du premier coup : %1 — avec des exemples : %2"_s
                        .arg(Exercises - withExamples)
                        .arg(withExamples));
    QCOMPARE(fm.figure()->scoreLine()->text(), score);
    QTest::mouseClick(fm.findChild<QPushButton *>(u"progressButton"_s), Qt::LeftButton);
    QVERIFY(fm.progressView()
                ->findChild<QLabel *>(u"progressSummary"_s)
                ->text()
                .endsWith(u'\n' + score));
    fm.progressView()->reject();

    const QString reports = home.filePath(u"bilans"_s);
    QVERIFY(QDir().mkpath(reports));
    fm.setReportAsker([&](const velorim::PupilIdentity &) {
        return std::optional(velorim::ReportExport{{u"Léo Petit"_s, u"4e A"_s, u"leo.petit"_s},
                                                   reports + u"/bilan.txt"_s});
    });
    QTest::mouseClick(fm.findChild<QPushButton *>(u"reportExport"_s), Qt::LeftButton);
    QVERIFY2(messages.last().startsWith(u"Votre bilan est enregistré"_s),
             qPrintable(messages.last()));

    velorim::ClassResultsView view;
    view.openFolder(reports);
    QCOMPARE(view.results().pupils.size(), std::size_t(1));
    const velorim::PupilReport &report = view.results().pupils[0].report;
    QCOMPARE(report.tally(), expected);
    view.resize(1200, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *table = view.findChild<QTableView *>(u"table"_s);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(0, 0)).center());
    const QString shown = view.findChild<QTextBrowser *>(u"report"_s)->toPlainText();
    QVERIFY2(shown.contains(score), qPrintable(shown));
    QCOMPARE(shown.count(u"Bravo ! (avec des exemples)"_s), withExamples);
    QVERIFY(!shown.contains(u"avec la correction"_s));
}

namespace {

// Writes the folder of the report in the settings file \a file as a school's administrator or
// the account's owner writes it, or removes the file when \a folder is empty.
bool setFolderIn(const QString &file, const QString &folder)
{
    QFile::remove(file);
    if (folder.isEmpty())
        return true;
    QFile settings(file);
    return QDir().mkpath(QFileInfo(file).path()) && settings.open(QIODevice::WriteOnly) &&
           settings.write(u"[bilan]\ndossier=%1\n"_s.arg(folder).toUtf8()) > 0;
}

} // namespace

void TstTrainerReport::exportFolderOffered_data()
{
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("offered");

    const QString school = scratch.filePath(u"partage/3e B"_s);
    const QString own = scratch.filePath(u"mes bilans"_s);
    QTest::newRow("the machine's folder") << school << QString() << school;
    QTest::newRow("the account's own folder first") << school << own << own;
    QTest::newRow("the machine's folder out of reach")
        << scratch.filePath(u"partage/absent"_s) << QString() << QString();
    QTest::newRow("a relative folder") << u"partage/3e B"_s << QString() << QString();
}

// "Exporter mon bilan…" offers to save in the folder that the machine's settings name for every
// account (XDG_CONFIG_DIRS, /etc/xdg by default), unless the account's own settings name one;
// a folder that is not there, or not a whole path, leaves the folder offered without them.
void TstTrainerReport::exportFolderOffered()
{
    QFETCH(QString, machine);
    QFETCH(QString, own);
    QFETCH(QString, offered);
    QVERIFY(QDir().mkpath(scratch.filePath(u"partage/3e B"_s)));
    QVERIFY(QDir().mkpath(scratch.filePath(u"mes bilans"_s)));
    QVERIFY(setFolderIn(scratch.filePath(u"xdg/velorim/velorim.conf"_s), machine));
    QVERIFY(setFolderIn(scratch.filePath(u"config/velorim/velorim.conf"_s), own));
    if (offered.isEmpty())
        offered = velorim::ReportExportDialog::proposedFolder(nullptr);
    // From here a relative path names a folder that exists, as one could from where the trainer
    // was started.
    const QString started = QDir::currentPath();
    QVERIFY(QDir::setCurrent(scratch.path()));
    const auto back = qScopeGuard([&] { QDir::setCurrent(started); });

    QSettings settings(u"velorim"_s, u"velorim"_s);
    QCOMPARE(settings.fileName(), scratch.filePath(u"config/velorim/velorim.conf"_s));
    Trainer trainer;
    trainer.fm.keepIdentityIn(&settings);
    // The pupil gives a name, then leaves the choice of the file as it is offered.
    const velorim::PupilIdentity zoe{u"Zoé Martin"_s, u"3e B"_s, QString()};
    QString offeredFile;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            offeredFile = files->selectedFiles().value(0);
            files->reject();
        } else if (auto *dialog = qobject_cast<velorim::ReportExportDialog *>(modal)) {
            dialog->findChild<QLineEdit *>(u"pupilName"_s)->setText(zoe.name);
            dialog->findChild<QPushButton *>(u"save"_s)->click();
        }
    });
    answer.start(20);
    trainer.click(u"reportExport"_s);
    answer.stop();
    QCOMPARE(offeredFile, QDir(offered).filePath(velorim::ReportExportDialog::fileNameFor(zoe)));
    QVERIFY(trainer.messages.isEmpty());
}

void TstTrainerReport::exportRefusesHiddenCharacters_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    QTest::addRow("name-right-to-left")
        << u"pupilName"_s << u"Martin\u202EeoZ"_s
        << u"Votre nom contient un caractère invisible ou de contrôle : effacez-le et récrivez-le "
           "au clavier, sans copier-coller."_s;
    QTest::addRow("class-isolate") << u"pupilGroup"_s << u"3e \u2067B"_s
                                   << u"Votre classe contient un caractère invisible ou de "
                                      "contrôle : effacez-la et récrivez-la au clavier, sans "
                                      "copier-coller."_s;
    QTest::addRow("identifier-zero-width")
        << u"pupilIdentifier"_s << u"zoe.martin\u200B"_s
        << u"Votre identifiant contient un caractère invisible ou de contrôle : effacez-le et "
           "récrivez-le au clavier, sans copier-coller."_s;
    QTest::addRow("identifier-no-break-space")
        << u"pupilIdentifier"_s << u"zoe\u00A0martin"_s
        << u"Votre identifiant contient une espace qui n'est pas l'espace ordinaire : effacez-le "
           "et récrivez-le au clavier, sans copier-coller."_s;
}

// "Exporter mon bilan…" does not close on a text that the teacher's program would refuse: it
// says why, on the field at fault, and closes once the text is written again.
void TstTrainerReport::exportRefusesHiddenCharacters()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, problem);
    velorim::ReportExportDialog dialog({u"Zoé Martin"_s, u"3e B"_s, u"zoe.martin"_s});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *edit = dialog.findChild<QLineEdit *>(field);
    auto *shown = dialog.findChild<QLabel *>(u"problem"_s);
    QVERIFY(edit && shown);
    const QString right = edit->text();
    edit->setText(text);
    QTest::mouseClick(dialog.findChild<QPushButton *>(u"save"_s), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QVERIFY(!shown->isHidden());
    QCOMPARE(shown->text(), problem);
    QCOMPARE(dialog.focusWidget(), edit);
    QCOMPARE(edit->accessibleDescription(), problem);

    edit->setText(right);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(edit->accessibleDescription(), QString());
}

QTEST_MAIN(TstTrainerReport)
#include "tst_trainerreport.moc"
