#include "appearance.h"
#include "figureplace.h"
#include "progressview.h"
#include "rightentries.h"
#include "scriptedrandom.h"
#include "tfm.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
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

private slots:
    void initTestCase();
    void commandRow();
    void correctionAfterTwoNon();
    void progressOfTheRun();
    void adaptivePractice();
};

void TstPracticeWindow::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    velorim::InstallAppearance();
}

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
    QLabel *lines = place->workedLines();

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
                                u"cos ABC = 4 / 12,5"_s, u"ABC \u2248 71,3\u00B0"_s};
    for (qsizetype shown = 1; shown <= worked.size(); ++shown) {
        program.click(button);
        QVERIFY(lines->isVisible());
        QCOMPARE(lines->text(), worked.first(shown).join(u'\n'));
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
             u"Exercices faits aujourd'hui : 1 \u2014 en tout : 1"_s);

    struct Expected
    {
        velorim::Skill skill;
        int percent;
        QString spoken;
    };
    const Expected expected[] = {
        {velorim::Skill::Statement, 57,
         u"la phrase : le triangle et son angle droit : 57 %, pas encore acquis"_s},
        {velorim::Skill::CosAngle, 57,
         u"cos, l'angle calculé et arrondi : 57 %, pas encore acquis"_s},
        {velorim::Skill::SinRelation, 20,
         u"sin, le rapport avec les noms : 20 %, pas encore acquis"_s},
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

QTEST_MAIN(TstPracticeWindow)
#include "tst_practicewindow.moc"
