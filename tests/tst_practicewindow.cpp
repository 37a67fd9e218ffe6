#include "appearance.h"
#include "challenge.h"
#include "exercisetally.h"
#include "figureplace.h"
#include "figureview.h"
#include "levels.h"
#include "progressview.h"
#include "pupilrecord.h"
#include "rightentries.h"
#include "scriptedrandom.h"
#include "tfm.h"
#include "workedlinesview.h"
#include "zoomcontrol.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using velorim::Control;
using velorim::Tfm;
using C = Control;

namespace {

// The draws of "Nouvelle consigne" for type 1 in ABC right-angled at A: the angle ABC from
// BA = 4 cm and BC = 12,5 cm, whose answer is 71,3°.
const QList<int> AngleExercise = {0, 1, 2, 0, 0, 39, 124};

// The real window with its state and random source, its message boxes recorded.
struct Program
{
    velorim::ExerciseState state;
    ScriptedRandom random;
    QStringList messages;
    Tfm fm{state, random};

    Program()
    {
        fm.setMessageShower([this](const QString &text) { messages << text; });
        fm.show();
        QApplication::setActiveWindow(&fm);
    }

    template <typename T = QWidget> T *get(const QString &name) const
    {
        return fm.findChild<T *>(name);
    }

    void click(QWidget *button) { QTest::mouseClick(button, Qt::LeftButton); }
    void click(Control button) { click(fm.widget(button)); }

    void newExercise(const QList<int> &draws)
    {
        for (int draw : draws)
            random.add({draw});
        click(C::Button1);
    }

    // Types the right texts of the open panel, \a answer in the answer field when given.
    void fill(const QString &answer = {})
    {
        for (auto [field, text] : rightentries::entries(state)) {
            if (!answer.isNull() && (field == C::Edit12 || field == C::Edit24))
                text = answer;
            QWidget *w = fm.widget(field);
            if (auto *list = qobject_cast<QComboBox *>(w))
                list->setEditText(text);
            else
                static_cast<QLineEdit *>(w)->setText(text);
        }
    }

    // Validates every line of the open panel, each right at once.
    void workRight()
    {
        fill();
        const QList<Control> buttons =
            state.LengthMode
                ? QList<Control>{C::Button9, C::Button10, C::Button11, C::Button12, C::Button13}
                : QList<Control>{C::Button4, C::Button5, C::Button6, C::Button8};
        for (Control button : buttons)
            click(button);
    }

    // Validates the lines of the angle panel, the answer \a answer.
    void workAngle(const QString &answer)
    {
        fill(answer);
        for (Control button : {C::Button4, C::Button5, C::Button6})
            click(button);
        click(C::Button8);
    }
};

} // namespace

class TstPracticeWindow : public QObject
{
    Q_OBJECT

    // The account's data and settings during the tests.
    QTemporaryDir home;

private slots:
    void initTestCase();
    void commandRow();
    void correctionAfterTwoNon();
    void hintOfARefusedStatement();
    void hintsAndCorrectionOfALength_data();
    void hintsAndCorrectionOfALength();
    void progressOfTheRun();
    void adaptivePractice();
    void progressAfterRestart();
    void damagedRecord();
    void teacherOffer();
    void progressGrouped_data();
    void progressGrouped();
    void scoreWraps_data();
    void scoreWraps();
    void challenge();
    void unsavedAnswersAtQuit_data();
    void unsavedAnswersAtQuit();
    void pictures_data();
    void pictures();
};

void TstPracticeWindow::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    velorim::InstallAppearance();
    QVERIFY(home.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(u"data"_s)));
}

namespace {

// \return the folder of the pupil's record, as the program finds it.
QString RecordFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Opens the pupil's record in \a program, with the account's settings in \a settings, and waits
// until it has been read.
bool OpenRecord(Program &program, QSettings &settings)
{
    QSignalSpy opened(&program.fm, &Tfm::recordOpened);
    program.fm.keepPupilWork(RecordFolder(), &settings);
    return opened.wait(5000) && program.fm.isRecordOpen();
}

} // namespace

void TstPracticeWindow::commandRow()
{
    Program program;
    auto *row = program.get(u"commandRow"_s);
    auto *progress = program.get<QPushButton>(u"progressButton"_s);
    auto *adaptive = program.get<QCheckBox>(u"adaptivePractice"_s);
    QVERIFY(row && progress && adaptive);
    QCOMPARE(progress->text(), u"Mes progrès"_s);
    QCOMPARE(adaptive->text(), u"Entraînement adapté"_s);
    QVERIFY(!adaptive->isChecked());
    // At the row's left end, in this order, and last in the Tab order.
    QCOMPARE(progress->parentWidget(), row);
    QCOMPARE(progress->x(), 0);
    QVERIFY(adaptive->x() > progress->geometry().right());

    // After every control of the exercise in the Tab order, the worked solution before them.
    program.newExercise(AngleExercise);
    QStringList chain;
    for (QWidget *w = program.fm.nextInFocusChain(); w != &program.fm; w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w->objectName();
    }
    const qsizetype first = chain.indexOf(u"correctionButton"_s);
    QCOMPARE(chain.mid(first, 3),
             (QStringList{u"correctionButton"_s, u"progressButton"_s, u"adaptivePractice"_s}));
    for (std::string_view control : velorim::ControlNames) {
        const qsizetype at = chain.indexOf(QString::fromLatin1(control.data(), control.size()));
        QVERIFY2(at < first, control.data());
    }
}

void TstPracticeWindow::correctionAfterTwoNon()
{
    Program program;
    program.newExercise(AngleExercise);
    velorim::FigurePlace *place = program.fm.figure();
    QVERIFY(place);
    QPushButton *button = place->correctionButton();
    velorim::WorkedLinesView *lines = place->workedLines();

    program.workAngle(u"71,2°"_s);
    QCOMPARE(program.messages.last(), u"Non"_s);
    QVERIFY(!button->isVisible());

    program.fill(u"1,2°"_s);
    program.click(C::Button8);
    QCOMPARE(program.messages.last(), u"Non"_s);
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), u"Voir la correction"_s);
    QVERIFY(!lines->isVisible());
    // Beside the figure, in the place of the length panel.
    QCOMPARE(place->geometry(), program.fm.widget(C::AlgoL)->geometry());
    QVERIFY(place->geometry().contains(button->mapTo(place->parentWidget(), QPoint(0, 0))));

    const QStringList worked = {u"Dans le triangle ABC rectangle en A"_s, u"cos ABC = BA / BC"_s,
                                u"cos ABC = 4 / 12,5"_s, u"ABC = Arccos(4 / 12,5)"_s,
                                u"ABC \u2248 71,3\u00B0"_s};
    // Written as on the key, each line taller than the text alone where it holds a fraction;
    // a screen reader reads them as plain text.
    const QList<bool> fractions = {false, true, true, true, false};
    int height = 0;
    for (qsizetype shown = 1; shown <= worked.size(); ++shown) {
        program.click(button);
        QVERIFY(lines->isVisible());
        QCOMPARE(qsizetype(lines->lines().size()), shown);
        QCOMPARE(lines->lines().back().hasFraction(), fractions[shown - 1]);
        QCOMPARE(lines->text(), worked.first(shown).join(u'\n'));
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(lines);
        QCOMPARE(read->text(QAccessible::Name), u"Correction"_s);
        QCOMPARE(read->text(QAccessible::Description), worked.first(shown).join(u'\n'));
        const int added = lines->sizeHint().height() - height;
        height = lines->sizeHint().height();
        QVERIFY(added > (fractions[shown - 1] ? 2 : 1) * lines->fontMetrics().height());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY2(lines->height() >= height,
                 qPrintable(u"%1 < %2"_s.arg(lines->height()).arg(height)));
        QCOMPARE(button->isVisible(), shown < worked.size());
        QCOMPARE(button->text(), u"Ligne suivante"_s);
    }
    QCOMPARE(program.messages.size(), 5); // three lines accepted, two "Non"; nothing more

    // The lines shown are help: the answer, right now, is no first try, and the lines tried
    // before the correction keep their first tries.
    program.fill();
    program.click(C::Button8);
    QCOMPARE(program.messages.last(), u"Bravo !"_s);
    const velorim::Mastery &mastery = program.fm.practice().mastery();
    QCOMPARE(mastery.of(velorim::Skill::Statement).all, (velorim::SkillTally{1, 1}));
    QCOMPARE(mastery.of(velorim::Skill::CosAngle).all, (velorim::SkillTally{1, 0}));

    // A new exercise hides the correction.
    program.newExercise(AngleExercise);
    QVERIFY(!button->isVisible());
    QVERIFY(!lines->isVisible());
}

// A statement right-angled at another vertex: its message box as always, then the hint under
// the figure points at the right angle; the line right again takes the hint away. Set
// VELORIM_PRACTICE_PICTURES to a folder to keep a picture of the hint.
void TstPracticeWindow::hintOfARefusedStatement()
{
    Program program;
    program.fm.showNormal();
    program.fm.setGeometry(218, 30, 766, 593);
    QVERIFY(QTest::qWaitForWindowExposed(&program.fm));
    program.newExercise(AngleExercise);
    program.fill();
    auto *statement = static_cast<QLineEdit *>(program.fm.widget(C::Edit1));
    statement->setText(u"Dans le triangle ABC rectangle en B"_s);
    program.click(C::Button4);
    QCOMPARE(program.messages, QStringList{u"Formulation non conforme. Recommencez."_s});
    QLabel *hint = program.fm.figure()->hintLine();
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), u"Indice : l'angle droit est marqué sur la figure en A : le triangle "
                           u"est rectangle en A, pas en B."_s);
    const QString folder = qEnvironmentVariable("VELORIM_PRACTICE_PICTURES");
    if (!folder.isEmpty()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QDir().mkpath(folder);
        QVERIFY(program.fm.grab().save(folder + u"/statement-hint.png"_s));
    }

    program.fill();
    program.click(C::Button4);
    QCOMPARE(program.messages.last(), u"Bien, vous pouvez passer à la ligne suivante"_s);
    QVERIFY(hint->text().isEmpty() || !hint->isVisible());

    // A hint that names the sides: the figure writes their words beside them meanwhile.
    const auto sideWords = [&program] {
        const velorim::FigureModel &figure = program.fm.figure()->view()->figure();
        return std::count_if(figure.labels.begin(), figure.labels.end(), [](const auto &label) {
            return label.role == velorim::LabelRole::SideWord;
        });
    };
    QCOMPARE(sideWords(), 0);
    static_cast<QLineEdit *>(program.fm.widget(C::Edit3))->setText(u"BC"_s);
    static_cast<QLineEdit *>(program.fm.widget(C::Edit4))->setText(u"BA"_s);
    program.click(C::Button5);
    QCOMPARE(program.messages.last(), u"Numérateur mal choisi ou absent"_s);
    QVERIFY2(hint->text().startsWith(u"Indice : vous avez peut-être inversé le numérateur et le "
                                     u"dénominateur"_s),
             qPrintable(hint->text()));
    QCOMPARE(sideWords(), 3);
    if (!folder.isEmpty()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(program.fm.grab().save(folder + u"/sides-hint.png"_s));
    }
    // Another fault's hint does not name them.
    program.fill();
    static_cast<QLineEdit *>(program.fm.widget(C::Edit2))->setText(u"BAC"_s);
    program.click(C::Button5);
    QCOMPARE(program.messages.last(), u"Sommet de l'angle incorrect ou absent"_s);
    QVERIFY(hint->text().contains(u"la lettre du milieu est son sommet"_s));
    QCOMPARE(sideWords(), 0);
}

void TstPracticeWindow::hintsAndCorrectionOfALength_data()
{
    QTest::addColumn<int>("percent");
    QTest::addRow("100") << 100;
    QTest::addRow("200") << 200;
}

// The sign typed into the operation's list gets the hint of the item to choose; the answer
// rounded to the unit, its hint; the correction writes line 4 as the fields take it beside the
// key's fraction; and under the longest hint with every line of the correction, the figure
// keeps a readable size. Set VELORIM_PRACTICE_PICTURES to a folder to keep pictures of them.
void TstPracticeWindow::hintsAndCorrectionOfALength()
{
    QFETCH(int, percent);
    Program program;
    program.fm.showNormal();
    program.fm.setGeometry(218, 30, 766, 593);
    QVERIFY(QTest::qWaitForWindowExposed(&program.fm));
    program.fm.zoomControl().choose({false, percent});
    // Cosine, BC from 35 degrees and BA = 12,5: BC = 12,5 : cos 35° = 15,26... cm.
    program.newExercise({0, 1, 2, 0, 2, 124, 34});
    program.fill();
    for (Control button : {C::Button9, C::Button10, C::Button11})
        program.click(button);
    static_cast<QComboBox *>(program.fm.widget(C::ComboBox7))->setEditText(u"/"_s);
    program.click(C::Button12);
    QCOMPARE(program.messages.last(), u"Opération mal choisie"_s);
    QLabel *hint = program.fm.figure()->hintLine();
    QCOMPARE(hint->text(), u"Indice : choisissez «\u00A0:\u00A0» dans la liste pour diviser."_s);
    program.fill(u"15 cm"_s);
    program.click(C::Button12);
    program.click(C::Button13);
    QCOMPARE(program.messages.last(), u"Non"_s);
    QVERIFY2(hint->text().contains(u"arrondi à l'unité"_s), qPrintable(hint->text()));
    program.fill(u"15,2 cm"_s);
    program.click(C::Button13);
    QCOMPARE(program.messages.last(), u"Non"_s);

    velorim::FigurePlace *place = program.fm.figure();
    for (int line = 1; line <= 5; ++line)
        program.click(place->correctionButton());
    QCOMPARE(place->workedLines()->text().split(u'\n').at(3),
             u"BC = 12,5 / cos 35° (dans les fenêtres : BC = 12,5 : cos 35°)"_s);
    // A hint of two causes, under every line of the correction.
    QVERIFY2(hint->text().contains(u"Ou bien"_s), qPrintable(hint->text()));
    QVERIFY(hint->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QWidget *figure = place->view();
    const int readable = velorim::FigurePlace::ReadableFigureLines * hint->fontMetrics().height();
    QVERIFY2(figure->height() >= readable,
             qPrintable(u"%1 < %2: %3"_s.arg(figure->height()).arg(readable).arg(hint->text())));
    QVERIFY(hint->geometry().bottom() <= place->height());
    const QString folder = qEnvironmentVariable("VELORIM_PRACTICE_PICTURES");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QVERIFY(program.fm.grab().save(folder + u"/length-hint-%1.png"_s.arg(percent)));
        QVERIFY(place->grab().save(folder + u"/length-hint-figure-%1.png"_s.arg(percent)));
    }
}

void TstPracticeWindow::progressOfTheRun()
{
    Program program;
    program.newExercise(AngleExercise);
    program.workAngle(u"71,3°"_s);
    QCOMPARE(program.messages.last(), u"Bravo !"_s);

    program.click(program.get(u"progressButton"_s));
    velorim::ProgressView *view = program.fm.progressView();
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QCOMPARE(view->windowTitle(), u"Mes progrès"_s);
    QCOMPARE(view->findChild<QLabel *>(u"progressSummary"_s)->text(),
             u"Exercices faits aujourd'hui : 1 \u2014 en tout : 1\nExercices réussis : 1 sur 1 "
             u"\u2014 du premier coup : 1"_s);

    struct Expected
    {
        velorim::Skill skill;
        int percent;
        QString spoken;
    };
    const Expected expected[] = {
        {velorim::Skill::Statement, 57,
         u"la phrase : le triangle et son angle droit : maîtrise 57 %, Non "
         u"évalué"_s},
        {velorim::Skill::CosAngle, 57,
         u"cos, l'angle calculé et arrondi : maîtrise 57 %, Non "
         u"évalué"_s},
        {velorim::Skill::SinRelation, 0, u"sin, le rapport avec les noms : pas encore travaillé"_s},
    };
    for (const Expected &e : expected) {
        QProgressBar *bar = view->bar(qsizetype(e.skill));
        QVERIFY(bar);
        QCOMPARE(bar->value(), e.percent);
        QCOMPARE(bar->accessibleName(), e.spoken);
        // As a screen reader reads it.
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(bar);
        QCOMPARE(read->role(), QAccessible::ProgressBar);
        QCOMPARE(read->text(QAccessible::Name), e.spoken);
        QVERIFY(read->text(QAccessible::Description).startsWith(u"Aujourd'hui : "_s));
    }
    view->reject();
    QVERIFY(!view->isVisible());

    // At twice the size, the window's contents and "Mes progrès" alike.
    const qreal points = view->font().pointSizeF();
    program.fm.zoomControl().choose({false, 200});
    program.click(program.get(u"progressButton"_s));
    QCOMPARE(view->font().pointSizeF(), 2 * points);
    QCOMPARE(view->bar(0)->font().pointSizeF(), 2 * points);
    view->reject();
}

void TstPracticeWindow::adaptivePractice()
{
    Program program;
    auto *adaptive = program.get<QCheckBox>(u"adaptivePractice"_s);
    program.click(adaptive);
    QVERIFY(adaptive->isChecked());
    QVERIFY(program.fm.practice().isAdaptive());
    // The type is chosen first, then drawn no more: the first thousandth of a new pupil's
    // weights is the first type's.
    program.newExercise({0, 0, 1, 2, 0, 39, 124});
    QVERIFY(program.random.exhausted());
    QCOMPARE(program.state.ExerciseType, 1);
    QCOMPARE(program.state.TriangleName, u"ABC"_s);

    program.click(adaptive);
    QVERIFY(!program.fm.practice().isAdaptive());
    program.newExercise(AngleExercise);
    QVERIFY(program.random.exhausted());
    QCOMPARE(program.state.ExerciseType, 1);
}

void TstPracticeWindow::progressAfterRestart()
{
    QVERIFY(RecordFolder().startsWith(home.path()));
    const QString settingsFile = home.filePath(u"velorim.conf"_s);
    {
        QSettings settings(settingsFile, QSettings::IniFormat);
        Program program;
        QVERIFY(OpenRecord(program, settings));
        QVERIFY(!program.get<QCheckBox>(u"adaptivePractice"_s)->isChecked());
        program.newExercise(AngleExercise);
        program.workAngle(u"71,3°"_s);
        QCOMPARE(program.messages.last(), u"Bravo !"_s);
        program.click(program.get(u"adaptivePractice"_s));
    }

    QSettings settings(settingsFile, QSettings::IniFormat);
    Program program;
    QVERIFY(OpenRecord(program, settings));
    // "Entraînement adapté" is remembered for the account, and the exercise done before.
    QVERIFY(program.get<QCheckBox>(u"adaptivePractice"_s)->isChecked());
    QVERIFY(program.fm.practice().isAdaptive());
    QVERIFY(!program.fm.recordNotice());
    program.click(program.get(u"progressButton"_s));
    velorim::ProgressView *view = program.fm.progressView();
    QVERIFY(view);
    QCOMPARE(view->findChild<QLabel *>(u"progressSummary"_s)->text(),
             u"Exercices faits aujourd'hui : 1 \u2014 en tout : 1\nExercices réussis : 1 sur 1 "
             u"\u2014 du premier coup : 1"_s);
    QProgressBar *statement = view->bar(qsizetype(velorim::Skill::Statement));
    QCOMPARE(statement->value(), 57);
    QCOMPARE(statement->accessibleName(),
             u"la phrase : le triangle et son angle droit : maîtrise 57 %, Non "
             u"évalué"_s);
    QCOMPARE(statement->accessibleDescription(),
             u"Aujourd'hui : 1 exercice, 100 % du premier coup ; en tout : 1 exercice, 100 % du "
             u"premier coup."_s);
    view->reject();
    program.click(program.get(u"adaptivePractice"_s));
}

void TstPracticeWindow::damagedRecord()
{
    // A folder where the record's file should be: the trainer goes on with a new record and
    // tells the pupil, once, in a line of the window.
    const QString folder = RecordFolder();
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(QDir().mkpath(QDir(folder).filePath(velorim::PupilRecord::fileName())));
    QSettings settings(home.filePath(u"velorim.conf"_s), QSettings::IniFormat);
    Program program;
    QVERIFY(OpenRecord(program, settings));
    QLabel *notice = program.fm.recordNotice();
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QVERIFY(!notice->text().isEmpty());
    QVERIFY(program.messages.isEmpty());
    // The line stands in the free band under the program's own commands.
    QVERIFY(notice->geometry().top() >= program.get(u"commandRow"_s)->geometry().bottom());
    QVERIFY(notice->geometry().bottom() < program.fm.widget(C::Consigne)->geometry().top());
    program.newExercise(AngleExercise);
    program.workAngle(u"71,3°"_s);
    QCOMPARE(program.messages.last(), u"Bravo !"_s);
    QVERIFY(QDir(folder).removeRecursively());
}

void TstPracticeWindow::teacherOffer()
{
    // Ten exercises of the record whose cosine relation was refused at the first try.
    const QString folder = RecordFolder();
    QVERIFY(QDir(folder).removeRecursively());
    {
        const std::unique_ptr<velorim::PupilRecord> record = velorim::PupilRecord::open(folder);
        for (int i = 0; i < 10; ++i) {
            velorim::PupilEvent event;
            event.time = QDateTime::currentDateTimeUtc().addSecs(i - 60);
            event.exerciseId = u"earlier-%1"_s.arg(i);
            event.exercise = {2, u"KLM"_s, u'K', u'L', {35, 125}, {}};
            event.line = 2;
            event.outcome = velorim::LineOutcome::Refused;
            event.message = u"Numérateur mal choisi ou absent"_s;
            event.firstTry = true;
            QVERIFY(record->append(event));
        }
    }

    QSettings settings(home.filePath(u"velorim.conf"_s), QSettings::IniFormat);
    Program program;
    QVERIFY(OpenRecord(program, settings));
    // An exercise with the cosine offers its worked solution at once, and says why.
    program.newExercise(AngleExercise);
    velorim::FigurePlace *place = program.fm.figure();
    QVERIFY(place->correctionButton()->isVisible());
    QVERIFY(place->teacherNote()->isVisible());
    QCOMPARE(place->teacherNote()->text(),
             u"\u00AB\u00A0cos, le rapport avec les noms\u00A0\u00BB est à revoir avec le "
             u"professeur : la correction peut vous aider."_s);
    program.click(place->correctionButton());
    QCOMPARE(place->workedLines()->text(), u"Dans le triangle ABC rectangle en A"_s);

    // One with the sine does not.
    program.newExercise({0, 1, 2, 0, 3, 39, 124});
    QVERIFY(!place->correctionButton()->isVisible());
    QVERIFY(!place->teacherNote()->isVisible());

    program.click(program.get(u"progressButton"_s));
    QProgressBar *bar = program.fm.progressView()->bar(qsizetype(velorim::Skill::CosRelation));
    QCOMPARE(bar->accessibleName(), u"cos, le rapport avec les noms : maîtrise 11 %, à revoir avec "
                                    u"le "
                                    u"professeur"_s);
    program.fm.progressView()->reject();

    const QString pictures = qEnvironmentVariable("VELORIM_PRACTICE_PICTURES");
    if (!pictures.isEmpty()) {
        program.newExercise(AngleExercise);
        // The client area grows to the panels once its layout is run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QDir().mkpath(pictures);
        QVERIFY(program.fm.grab().save(pictures + u"/teacher-offer.png"_s));
    }
    QVERIFY(QDir(folder).removeRecursively());
}

void TstPracticeWindow::progressGrouped_data()
{
    QTest::addColumn<int>("percent");
    for (int percent : {100, 150, 200, 300})
        QTest::addRow("%d %%", percent) << percent;
}

// "Mes progrès" at every size: the steps grouped by working line, each bar saying on how many
// exercises it rests in the teacher's colour of its level, whole within the bar. Set
// VELORIM_PRACTICE_PICTURES to a folder to keep its pictures and look at them.
void TstPracticeWindow::progressGrouped()
{
    QFETCH(int, percent);
    using velorim::Skill;
    Program program;
    program.newExercise(AngleExercise);
    program.workAngle(u"71,3°"_s);
    program.fm.zoomControl().choose({false, percent});
    program.click(program.get(u"progressButton"_s));
    velorim::ProgressView *view = program.fm.progressView();
    QVERIFY(QTest::qWaitForWindowExposed(view));

    // Each working line named beside its first step, its steps under it in the table's order.
    const Skill firsts[] = {Skill::Statement, Skill::CosRelation, Skill::CosValues,
                            Skill::CosOperation, Skill::CosAngle};
    int above = -1;
    for (qsizetype g = 0; g < qsizetype(velorim::ProgressGroups.size()); ++g) {
        QLabel *heading = view->groupHeading(g);
        QVERIFY(heading);
        QCOMPARE(heading->text(), velorim::Capitalized(velorim::ProgressGroups[g]));
        const QRect first = view->bar(qsizetype(firsts[g]))->geometry();
        QVERIFY(heading->geometry().center().y() > first.top());
        QVERIFY(heading->geometry().center().y() < first.bottom());
        QVERIFY(heading->geometry().right() < view->name(qsizetype(firsts[g]))->x());
        QVERIFY(first.top() > above);
        above = first.top();
    }
    const Skill results[] = {Skill::CosAngle,  Skill::CosLength, Skill::SinAngle,
                             Skill::SinLength, Skill::TanAngle,  Skill::TanLength};
    for (std::size_t i = 1; i < std::size(results); ++i)
        QVERIFY(view->bar(qsizetype(results[i]))->y() > view->bar(qsizetype(results[i - 1]))->y());
    QCOMPARE(view->name(qsizetype(Skill::SinLength))->text(), u"sin, la longueur"_s);

    // A step worked once: its percent and its exercises, whole in the bar, on the grey of a
    // level not assessed yet, as the teacher's table has it, dark enough to tell the part filled
    // from the rest of the bar.
    QProgressBar *worked = view->bar(qsizetype(Skill::CosAngle));
    QCOMPARE(worked->text(), u"maîtrise 57 %"_s);
    QVERIFY(worked->isTextVisible());
    const QFontMetrics metrics(worked->font());
    QVERIFY2(
        metrics.horizontalAdvance(worked->text()) < worked->width(),
        qPrintable(
            u"%1 in %2"_s.arg(metrics.horizontalAdvance(worked->text())).arg(worked->width())));
    QVERIFY(metrics.height() <= worked->height());
    const velorim::LevelInfo &level = velorim::InfoOf(velorim::SkillLevel::NotAssessed);
    const QColor fill = worked->palette().color(QPalette::Highlight);
    QCOMPARE(fill, QColor(QRgb(level.colour)).darker(140));
    QVERIFY(qGray(fill.rgb()) + 40 < qGray(worked->palette().color(QPalette::Base).rgb()));
    QCOMPARE(view->status(qsizetype(Skill::CosAngle))->text(), level.text.toString());
    // A step never worked shows no percent.
    QProgressBar *never = view->bar(qsizetype(Skill::TanLength));
    QVERIFY(!never->isTextVisible());
    QCOMPARE(never->value(), 0);
    QCOMPARE(view->status(qsizetype(Skill::TanLength))->text(), u"pas encore travaillé"_s);
    QVERIFY(!view->almostNote()->isVisible());
    // A screen reader hears what the eye reads.
    for (Skill skill : {Skill::CosAngle, Skill::TanLength}) {
        QProgressBar *bar = view->bar(qsizetype(skill));
        const QString shown = bar->isTextVisible() ? bar->text() + u", "_s : QString();
        QCOMPARE(bar->accessibleName(), velorim::InfoOf(skill).label.toString() + u" : "_s + shown +
                                            view->status(qsizetype(skill))->text());
    }

    // Within the screen at every size, "Fermer" in sight; rows larger than the screen scroll,
    // never squeezed.
    const QRect screen = view->screen()->availableGeometry();
    QVERIFY2(view->frameGeometry().width() <= screen.width() &&
                 view->frameGeometry().height() <= screen.height(),
             qPrintable(u"%1x%2 on %3x%4"_s.arg(view->frameGeometry().width())
                            .arg(view->frameGeometry().height())
                            .arg(screen.width())
                            .arg(screen.height())));
    auto *close = view->findChild<QDialogButtonBox *>()->buttons().constFirst();
    QCOMPARE(close->text(), u"Fermer"_s);
    QVERIFY(view->rect().contains(QRect(close->mapTo(view, QPoint()), close->size())));
    QScrollArea *area = view->rowsArea();
    const QSize rows = area->widget()->minimumSizeHint();
    QVERIFY(area->widget()->width() >= rows.width());
    QVERIFY(area->widget()->height() >= rows.height());
    const QSize seen = area->viewport()->size();
    QCOMPARE(area->horizontalScrollBar()->maximum() > 0, rows.width() > seen.width());
    QCOMPARE(area->verticalScrollBar()->maximum() > 0, rows.height() > seen.height());

    const QString folder = qEnvironmentVariable("VELORIM_PRACTICE_PICTURES");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QVERIFY(view->grab().save(folder + u"/progress-grouped-%1.png"_s.arg(percent)));
    }
    view->reject();
}

void TstPracticeWindow::scoreWraps_data()
{
    QTest::addColumn<int>("percent");
    for (int percent : {100, 200})
        QTest::addRow("%d %%", percent) << percent;
}

// The score under the figure wraps rather than being cut: its longest form stands whole in the
// figure's place, on more lines than one when it is wider than the place.
void TstPracticeWindow::scoreWraps()
{
    QFETCH(int, percent);
    Program program;
    // Without a window manager, maximized is the size of the screen.
    program.fm.setGeometry(program.fm.screen()->availableGeometry());
    program.newExercise(AngleExercise);
    program.workAngle(u"71,3°"_s);
    QCOMPARE(program.messages.last(), u"Bravo !"_s);
    program.fm.zoomControl().choose({false, percent});
    velorim::FigurePlace *place = program.fm.figure();
    QLabel *score = place->scoreLine();
    QCOMPARE(score->text(), velorim::ScoreLine({1, 1, 1, 0, 0}));
    score->setText(u"Défi : exercice 6 sur 6\n"_s + velorim::ScoreLine({1000, 999, 500, 1, 499}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY(score->isVisible());
    QVERIFY(place->rect().contains(score->geometry()));
    QVERIFY2(score->height() >= score->heightForWidth(score->width()),
             qPrintable(u"%1 high, %2 needed"_s.arg(score->height())
                            .arg(score->heightForWidth(score->width()))));
    const QFontMetrics metrics(score->font());
    const QString last = score->text().section(u'\n', 1);
    QVERIFY(metrics.horizontalAdvance(last) > score->width());
    QVERIFY(score->height() >= 3 * metrics.lineSpacing());
    const QString folder = qEnvironmentVariable("VELORIM_PRACTICE_PICTURES");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QVERIFY(place->grab().save(folder + u"/score-%1.png"_s.arg(percent)));
    }
}

// A step mastered the day before waits for a défi: "Défi" offers it, six exercises mixing the
// types, and once they are right the steps are "✔ acquis".
void TstPracticeWindow::challenge()
{
    using velorim::Skill;
    const QString folder = RecordFolder();
    QVERIFY(QDir(folder).removeRecursively());
    {
        // Three exercises of type 1 right at once, the day before.
        const std::unique_ptr<velorim::PupilRecord> record = velorim::PupilRecord::open(folder);
        const QDateTime yesterday = QDateTime::currentDateTimeUtc().addDays(-1);
        for (int i = 0; i < 3; ++i) {
            for (int line : {1, 2, 3, 5}) {
                velorim::PupilEvent event;
                event.time = yesterday.addSecs(60 * i + line);
                event.exerciseId = u"earlier-%1"_s.arg(i);
                event.exercise = {1, u"ABC"_s, u'A', u'B', {40, 125}, {}};
                event.line = line;
                event.outcome =
                    line == 5 ? velorim::LineOutcome::Solved : velorim::LineOutcome::Accepted;
                event.firstTry = true;
                QVERIFY(record->append(event));
            }
        }
    }

    const QString pictures = qEnvironmentVariable("VELORIM_PRACTICE_PICTURES");
    QSettings settings(home.filePath(u"challenge.conf"_s), QSettings::IniFormat);
    Program program;
    auto *challenge = program.get<QPushButton>(u"challengeButton"_s);
    QVERIFY(challenge);
    QCOMPARE(challenge->text(), u"Défi"_s);
    QVERIFY(!challenge->isEnabled());
    QVERIFY(OpenRecord(program, settings));
    QVERIFY(challenge->isEnabled());
    QCOMPARE(challenge->toolTip(), velorim::ChallengeTip(true));

    const auto statementStatus = [&program] {
        program.click(program.get(u"progressButton"_s));
        const QString status =
            program.fm.progressView()->status(qsizetype(Skill::Statement))->text();
        program.fm.progressView()->reject();
        return status;
    };
    QCOMPARE(statementStatus(), u"presque acquis"_s);
    // Under the rows, what it means.
    QVERIFY(program.fm.progressView()->almostNote()->text().contains(u"défi"_s));

    // The plan's draws (the first type, five others, their order), then each exercise's.
    for (int i = 0; i < 11; ++i)
        program.random.add({0});
    program.random.add({0, 1, 2, 0, 34, 124});
    program.click(challenge);
    const int types[] = {2, 3, 4, 5, 6, 1};
    const QList<int> draws[] = {{},
                                {0, 1, 2, 0, 39, 34},
                                {0, 1, 2, 0, 39, 124},
                                {0, 1, 2, 0, 34, 124},
                                {0, 1, 2, 0, 39, 34},
                                {0, 1, 2, 0, 39, 124}};
    for (int n = 1; n <= 6; ++n) {
        if (n > 1)
            program.newExercise(draws[n - 1]);
        QVERIFY(program.random.exhausted());
        QCOMPARE(program.state.ExerciseType, types[n - 1]);
        auto *score = program.fm.figure()->findChild<QLabel *>(u"score"_s);
        QVERIFY(score->text().startsWith(u"Défi : exercice %1 sur 6\n"_s.arg(n)));
        QVERIFY(!challenge->isEnabled());
        if (n == 1 && !pictures.isEmpty()) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QVERIFY(program.fm.grab().save(pictures + u"/challenge-window.png"_s));
        }
        program.workRight();
        // The last one solved, the défi's summary follows "Bravo !".
        QCOMPARE(program.messages.at(program.messages.size() - (n < 6 ? 1 : 2)), u"Bravo !"_s);
    }
    QVERIFY(program.messages.last().startsWith(u"Défi terminé.\n"_s));
    QVERIFY(
        program.messages.last().contains(u"\u2022 la phrase : le triangle et son angle droit"_s));
    const qsizetype said = program.messages.size();
    QCOMPARE(statementStatus(), u"\u2714 acquis"_s);
    if (!pictures.isEmpty()) {
        program.click(program.get(u"progressButton"_s));
        QVERIFY(QTest::qWaitForWindowExposed(program.fm.progressView()));
        QVERIFY(program.fm.progressView()->grab().save(pictures + u"/challenge-progress.png"_s));
        program.fm.progressView()->reject();
    }
    QVERIFY(!challenge->isEnabled());
    QCOMPARE(challenge->toolTip(), velorim::ChallengeTip(false));

    // The défi is over: "Nouvelle consigne" draws as before.
    program.newExercise(AngleExercise);
    QVERIFY(!program.fm.figure()->findChild<QLabel *>(u"score"_s)->text().contains(u"Défi"_s));
    QCOMPARE(program.messages.size(), said);
    QVERIFY(QDir(folder).removeRecursively());
}

void TstPracticeWindow::unsavedAnswersAtQuit_data()
{
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("closeBox"); // the window's close box, or "Quitter"
    QTest::addColumn<QStringList>("messages");
    const QStringList unsaved = {u"4 réponses de cette séance n'ont pas pu être enregistrées "
                                 u"dans votre carnet de progrès."_s};
    QTest::addRow("unsaved-quitter") << false << false << unsaved;
    QTest::addRow("unsaved-close-box") << false << true << unsaved;
    QTest::addRow("saved-quitter") << true << false << QStringList{};
}

// At the end of a run the answers that the record could not keep are counted to the pupil in
// one message, before the window closes; when all are kept, nothing is said.
void TstPracticeWindow::unsavedAnswersAtQuit()
{
    QFETCH(bool, writable);
    QFETCH(bool, closeBox);
    QFETCH(QStringList, messages);

    // A record whose folder cannot be made, under a file, keeps the run's answers unwritten.
    QTemporaryDir scratch;
    QFile blocker(scratch.filePath(u"blocker"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder =
        writable ? scratch.filePath(u"record"_s) : scratch.filePath(u"blocker/record"_s);
    QSettings settings(scratch.filePath(u"velorim.conf"_s), QSettings::IniFormat);
    Program program;
    QSignalSpy opened(&program.fm, &Tfm::recordOpened);
    program.fm.keepPupilWork(folder, &settings);
    QVERIFY(opened.wait(5000));
    QCOMPARE(program.fm.recordNotice() != nullptr, !writable);

    program.newExercise(AngleExercise);
    program.workAngle(u"71,3°"_s);
    QCOMPARE(program.messages.last(), u"Bravo !"_s);
    program.messages.clear();
    if (closeBox)
        QVERIFY(static_cast<QWidget &>(program.fm).close());
    else
        program.click(C::Button3);
    QVERIFY(!program.fm.isVisible());
    QCOMPARE(program.messages, messages);
}

void TstPracticeWindow::pictures_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::addRow("restored") << false;
    QTest::addRow("maximized") << true;
}

// A few exercises, the worked solution shown after two "Non", then "Mes progrès": each fits in
// its place. Set VELORIM_PRACTICE_PICTURES to a folder to keep the pictures and look at them.
void TstPracticeWindow::pictures()
{
    QFETCH(bool, maximized);
    Program program;
    if (maximized) {
        // Without a window manager, maximized is the size of the screen.
        program.fm.setGeometry(program.fm.screen()->availableGeometry());
    } else {
        program.fm.showNormal();
        program.fm.setGeometry(218, 30, 766, 593);
    }
    QVERIFY(QTest::qWaitForWindowExposed(&program.fm));

    // Type 1 right at once twice, type 3 after a refused statement, type 1 again (the cosine's
    // ratio is then mastered), then type 5 with two "Non".
    for (int i = 0; i < 2; ++i) {
        program.newExercise(AngleExercise);
        program.workAngle(u"71,3°"_s);
    }
    program.newExercise({0, 1, 2, 1, 2, 39, 34});
    program.fill();
    static_cast<QLineEdit *>(program.fm.widget(C::Edit13))->setText(u"Dans ABC"_s);
    program.click(C::Button9);
    program.fill();
    for (Control button : {C::Button9, C::Button10, C::Button11, C::Button12, C::Button13})
        program.click(button);
    program.newExercise(AngleExercise);
    program.workAngle(u"71,3°"_s);
    program.newExercise({0, 1, 2, 2, 4, 34, 124});
    program.fill(u"7,3 cm"_s);
    for (Control button : {C::Button9, C::Button10, C::Button11, C::Button12, C::Button13})
        program.click(button);
    program.click(C::Button13);
    QCOMPARE(program.messages.mid(program.messages.size() - 2), (QStringList{u"Non"_s, u"Non"_s}));
    velorim::FigurePlace *place = program.fm.figure();
    for (int line = 0; line < 3; ++line)
        program.click(place->correctionButton());
    // The worked lines and the button below them stand whole in the figure's place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget *part : {static_cast<QWidget *>(place->workedLines()),
                          static_cast<QWidget *>(place->correctionButton())}) {
        QVERIFY(part->isVisible());
        QVERIFY(place->rect().contains(part->geometry()));
        QVERIFY(part->height() >= (part->hasHeightForWidth() ? part->heightForWidth(part->width())
                                                             : part->sizeHint().height()));
    }
    QVERIFY(place->view()->height() > 150);

    const QString folder = qEnvironmentVariable("VELORIM_PRACTICE_PICTURES");
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QVERIFY(program.fm.grab().save(folder + u"/correction-"_s + tag + u".png"_s));
    }

    program.click(program.get(u"progressButton"_s));
    velorim::ProgressView *view = program.fm.progressView();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const QSize screen = view->screen()->availableGeometry().size();
    QVERIFY(view->frameGeometry().width() <= screen.width());
    QVERIFY(view->frameGeometry().height() <= screen.height());
    if (!folder.isEmpty())
        QVERIFY(view->grab().save(folder + u"/progress-"_s + tag + u".png"_s));
    view->reject();
    if (!maximized)
        return;

    // Twice as large, as on a projector: the worked lines are written twice as large and still
    // stand whole in their place.
    const QSize atFull = place->workedLines()->sizeHint();
    program.fm.zoomControl().choose({false, 200});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QSize atDouble = place->workedLines()->sizeHint();
    QVERIFY2(atDouble.width() > 1.8 * atFull.width() && atDouble.height() > 1.8 * atFull.height(),
             qPrintable(u"%1x%2 at 100 %, %3x%4 at 200 %"_s.arg(atFull.width())
                            .arg(atFull.height())
                            .arg(atDouble.width())
                            .arg(atDouble.height())));
    QVERIFY(place->rect().contains(place->workedLines()->geometry()));
    QVERIFY(place->rect().contains(place->correctionButton()->geometry()));
    program.click(program.get(u"progressButton"_s));
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(view->frameGeometry().height() <= screen.height());
    if (!folder.isEmpty()) {
        QVERIFY(program.fm.grab().save(folder + u"/correction-"_s + tag + u"-200.png"_s));
        QVERIFY(view->grab().save(folder + u"/progress-"_s + tag + u"-200.png"_s));
    }
}

QTEST_MAIN(TstPracticeWindow)
#include "tst_practicewindow.moc"
