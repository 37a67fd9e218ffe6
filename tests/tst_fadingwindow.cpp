/*
 * Drives the real window with simulated clicks and checks the worked example lines: how they
 * appear, explain themselves, go away and grow with the zoom. Each test builds its own Program
 * from a fixed seed, ticks adaptivePractice, then presses Button1 to draw an exercise. The window
 * works on the ExerciseState that Program holds, so a test can read the drawn exercise there and
 * compare it with the widgets and with the recorded practice events.
 */
#include "appearance.h"
#include "kinds.h"
#include "rightentries.h"
#include "tfm.h"
#include "whydialog.h"
#include "zoomcontrol.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using velorim::Control;
using velorim::Tfm;
using C = Control;

namespace {

// The real window with a seeded random source, its message boxes recorded.
struct Program
{
    // Declared before fm, which is built from both: members are made in this order and destroyed
    // in reverse, so the window never outlives its state or its random source.
    velorim::ExerciseState state;
    velorim::SeededRandom random;
    QStringList messages;
    Tfm fm{state, random};

    explicit Program(quint32 seed)
    {
        // The window seeds its source from the clock when it is made.
        random.seed(seed);
        // Set before the window is shown, so that a message lands in the list instead of opening a
        // box that would wait for a click. The lambda keeps this, so a Program must stay where it
        // was made.
        fm.setMessageShower([this](const QString &text) { messages << text; });
        fm.show();
        // QApplication::focusWidget() answers only for the active window, and newPupilSeesExamples
        // checks the focused field.
        QApplication::setActiveWindow(&fm);
    }

    // Gives null when no child has that name and type; tests use this to prove that a mark is
    // gone.
    template <typename T = QWidget> T *get(const QString &name) const
    {
        return fm.findChild<T *>(name);
    }
    void click(QWidget *button) { QTest::mouseClick(button, Qt::LeftButton); }
    void click(Control button) { click(fm.widget(button)); }

    // \return the row of "Valider" buttons of the exercise on screen.
    const velorim::ButtonRow &row() const
    {
        return velorim::KindOf(state).seeksAngle() ? state.AngleButtons : state.LengthButtons;
    }
};

} // namespace

class TstFadingWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newPupilSeesExamples_data();
    void newPupilSeesExamples();
    void whyRecordsTheAnswer();
    void examplesGoWithAdaptiveOff();
    void marksFollowTheSize();
};

void TstFadingWindow::initTestCase()
{
    // Each test takes its window away at its end; with Qt's default, that could tell the
    // application to quit while later tests still need it.
    QApplication::setQuitOnLastWindowClosed(false);
    velorim::InstallAppearance();
}

void TstFadingWindow::newPupilSeesExamples_data()
{
    QTest::addColumn<bool>("angle");
    QTest::addRow("an angle") << true;
    QTest::addRow("a length") << false;
}

void TstFadingWindow::newPupilSeesExamples()
{
    QFETCH(bool, angle);
    const quint32 seed = 42;
    qInfo("seed %u", seed);
    Program program(seed);
    program.click(program.get(u"adaptivePractice"_s));
    // A new pupil: every exercise drawn has its lines 1 to 4 given, whatever its type.
    do
        program.click(C::Button1);
    while (velorim::KindOf(program.state).seeksAngle() != angle);

    const std::vector<velorim::WorkedLine> worked = velorim::SolveExercise(program.state);
    QList<Control> filled;
    for (const velorim::WorkedLine &line : worked) {
        // Lines after 4 stay for the pupil, and a line without a button has nothing to compare
        // below.
        if (line.number > 4 || !line.button)
            continue;
        const QString number = QString::number(line.number);
        QVERIFY(!program.fm.isShown(*line.button));
        QVERIFY(!program.state.LinePending[std::size_t(line.number)]);
        QVERIFY(program.get(u"example"_s + number)->isVisible());
        QVERIFY(program.get(u"why"_s + number)->isVisible());
        for (const velorim::WorkedEntry &entry : line.entries) {
            QCOMPARE(program.fm.text(entry.field), entry.text);
            QVERIFY(!program.fm.widget(entry.field)->isEnabled());
            QCOMPARE(program.fm.widget(entry.field)->accessibleDescription(),
                     u"Ligne %1, donnée en exemple"_s.arg(line.number));
            // Remembered so that the typing loop further down leaves the given fields alone.
            filled << entry.field;
        }
    }
    QVERIFY(!program.get(u"example5"_s));
    QVERIFY(program.fm.isShown(*program.row()[5]));
    // A lower bound, since the loop above may have drawn several exercises before the wanted kind
    // came up.
    QVERIFY(program.fm.practice().events().size() >= 3);
    QVERIFY(program.messages.isEmpty());

    // The pupil writes the answer line, from its first field left, and gets "Bravo !".
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused && focused->isEnabled());
    QCOMPARE(focused, program.fm.widget(angle ? C::Edit11 : C::Edit23));
    for (const auto &[field, text] : rightentries::entries(program.state)) {
        if (filled.contains(field))
            continue;
        QWidget *w = program.fm.widget(field);
        // A field is either an editable list or a line edit; the static_cast below relies on there
        // being no third kind.
        if (auto *list = qobject_cast<QComboBox *>(w))
            list->setEditText(text);
        else
            static_cast<QLineEdit *>(w)->setText(text);
    }
    program.click(*program.row()[5]);
    QCOMPARE(program.messages, QStringList{u"Bravo !"_s});
    QCOMPARE(program.fm.practice().events().last().outcome, velorim::LineOutcome::Solved);
    QVERIFY(program.fm.practice().events().last().firstTry);
}

void TstFadingWindow::whyRecordsTheAnswer()
{
    const quint32 seed = 7;
    qInfo("seed %u", seed);
    Program program(seed);
    program.click(program.get(u"adaptivePractice"_s));
    program.click(C::Button1);
    // Drawing may already have recorded events, so the final count is taken relative to this one.
    const qsizetype before = program.fm.practice().events().size();

    // Twice: a wrong reason, then the right one.
    for (bool right : {false, true}) {
        program.click(program.get(u"why2"_s));
        // The click must return with the dialog still open: a dialog running its own blocking loop
        // would never let the test get here.
        auto *dialog = program.fm.findChild<velorim::WhyDialog *>();
        QVERIFY(dialog && dialog->isVisible());
        const std::optional<velorim::ReasonChoice> choice =
            velorim::ReasonsFor(velorim::RecordOf(program.state), 2);
        QVERIFY(choice);
        // Adding 2 modulo 3 always lands on another of the three reasons: 0 gives 2, 1 gives 0, 2
        // gives 1.
        const int picked = right ? choice->right : (choice->right + 2) % 3;
        auto *answer = dialog->findChild<QPushButton *>(u"whyAnswer"_s);
        QVERIFY(!answer->isEnabled());
        program.click(dialog->findChild<QRadioButton *>(u"reason%1"_s.arg(picked)));
        program.click(answer);
        QCOMPARE(dialog->verdict(),
                 right ? velorim::RightReasonText
                       : velorim::WrongReasonText(choice->reasons.at(choice->right)));
        const velorim::PupilEvent &event = program.fm.practice().events().last();
        QCOMPARE(event.outcome,
                 right ? velorim::LineOutcome::RightReason : velorim::LineOutcome::WrongReason);
        QCOMPARE(event.line, 2);
        QCOMPARE(event.message, choice->reasons.at(picked));
        program.click(dialog->findChild<QPushButton *>(u"whyClose"_s));
        // Waits for the closed dialog to be deleted through the event loop; otherwise the second
        // pass could find the old one.
        QTRY_VERIFY(!program.fm.findChild<velorim::WhyDialog *>());
    }
    // One event for each answer; opening and closing the dialog add none.
    QCOMPARE(program.fm.practice().events().size(), before + 2);
}

void TstFadingWindow::examplesGoWithAdaptiveOff()
{
    const quint32 seed = 9;
    qInfo("seed %u", seed);
    Program program(seed);
    auto *adaptive = program.get<QCheckBox>(u"adaptivePractice"_s);
    program.click(adaptive);
    program.click(C::Button1);
    // Shows that the mark was there first, so that its absence after the box is cleared means
    // something.
    QVERIFY(program.get(u"why1"_s));
    program.click(adaptive);
    program.click(C::Button1);
    // Every field can be written again, no line is marked.
    QVERIFY(!program.get(u"why1"_s));
    QVERIFY(!program.get(u"example1"_s));
    for (Control field : {C::Edit1, C::Edit13, C::ComboBox1, C::ComboBox7, C::Edit20}) {
        QVERIFY(program.fm.widget(field)->isEnabled());
        QVERIFY(program.fm.text(field).isEmpty());
        QVERIFY(program.fm.widget(field)->accessibleDescription().isEmpty());
    }
    for (int line = 1; line <= 4; ++line)
        QVERIFY(program.state.LinePending[std::size_t(line)]);
}

void TstFadingWindow::marksFollowTheSize()
{
    const quint32 seed = 13;
    qInfo("seed %u", seed);
    Program program(seed);
    program.click(program.get(u"adaptivePractice"_s));
    program.click(C::Button1);
    QWidget *why = program.get(u"why1"_s);
    // A copy of the geometry, while the pointer is used again after the zoom: the button has to be
    // resized, not made anew.
    const QRect small = why->geometry();
    const int font = why->fontInfo().pixelSize();
    program.fm.zoomControl().choose({false, 200});
    // Twice as large, in the place of the hidden button twice as large too.
    QVERIFY(qAbs(why->width() - 2 * small.width()) <= 2);
    QVERIFY(qAbs(why->x() - 2 * small.x()) <= 2);
    // A loose bound for a doubled font: from 12 pixels it must pass 18, not reach exactly 24.
    QVERIFY(why->fontInfo().pixelSize() > font * 3 / 2);
    // Beside the line's sentence, not over it.
    const Control sentence = velorim::KindOf(program.state).seeksAngle() ? C::Edit1 : C::Edit13;
    QVERIFY(!why->geometry().intersects(program.fm.widget(sentence)->geometry()));
    program.click(why);
    auto *dialog = program.fm.findChild<velorim::WhyDialog *>();
    QVERIFY(dialog);
    QVERIFY(dialog->findChild<QRadioButton *>(u"reason0"_s)->fontInfo().pixelSize() > font * 3 / 2);
    dialog->close();
}

QTEST_MAIN(TstFadingWindow)
#include "tst_fadingwindow.moc"
