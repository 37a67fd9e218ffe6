/*
 * Drives the trainer's real window with synthetic clicks and key strokes, and checks the messages,
 * focus and sizes that result. A desk owns the exercise state, the random source and the window
 * working on both. The scripted tests queue draws, click Button1 to get an exercise, then type
 * each line and click its button. Messages pile up in the desk until taken, so a check must empty
 * them before the next click. One test compares the window with an in-memory one given the same
 * press; another hands the desk to a random pupil.
 */
#include "appearance.h"
#include "controls.h"
#include "exercisestate.h"
#include "fakewindow.h"
#include "randompupil.h"
#include "rightentries.h"
#include "scriptedrandom.h"
#include "tfm.h"
#include "zoom.h"
#include "zoomcontrol.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <utility>

using velorim::Control;
using velorim::Tfm;
using C = Control;

namespace {

QString nameOf(Control c)
{
    // Reads up to a terminating zero, so the name has to be zero-terminated.
    return QString::fromLatin1(velorim::controlName(c).data());
}

// The real window over its state and random source, its message boxes recorded instead of
// shown, played with the mouse and the keyboard.
template <typename Random> class WindowDesk : public PupilDesk
{
public:
    WindowDesk()
    {
        // The lambda holds the desk's address, so the desk must stay where it was built.
        fm.setMessageShower([this](const QString &text) { messages << text; });
        fm.show();
        QApplication::setActiveWindow(&fm);
    }

    velorim::ExerciseState &state() override { return exercise; }
    velorim::Window &window() override { return fm; }
    void click(Control button) override { QTest::mouseClick(fm.widget(button), Qt::LeftButton); }
    // Types short texts key by key, as a pupil does (lists complete what is typed); pastes long
    // ones and those that no key gives.
    void type(Control field, const QString &text) override
    {
        QWidget *widget = fm.widget(field);
        // The field must be an editable list or a line edit, since the text goes through its
        // QLineEdit either way.
        auto *list = qobject_cast<QComboBox *>(widget);
        QLineEdit *edit = list ? list->lineEdit() : qobject_cast<QLineEdit *>(widget);
        // "53,2°" is typed, ° being 0xB0; a text with ≈ (0x2248) is pasted. An empty text counts
        // as typeable and just leaves the field cleared.
        const bool typeable =
            text.size() <= 40 && std::all_of(text.begin(), text.end(), [](QChar c) {
                return c.unicode() >= 0x20 && c.unicode() < 0x100 && c.unicode() != 0x7F;
            });
        edit->clear();
        if (!typeable) {
            edit->insert(text);
            return;
        }
        for (QChar c : text) {
            // The line edit inserts the event's text, not its key code, so beyond ASCII the
            // character is passed as text too.
            if (c.unicode() < 0x80)
                QTest::keyClick(edit, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(c.unicode()), QString(c),
                                    Qt::NoModifier);
        }
    }
    // Taking empties the list, so the next check sees only what was said since.
    QStringList takeMessages() override { return std::exchange(messages, {}); }
    QString focusName() const override
    {
        const QWidget *focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QString();
    }

    velorim::ExerciseState exercise;
    Random random;
    QStringList messages;
    // Declared last: the window is built on the state and the source, and is destroyed before them
    // and before the list its messages go to.
    Tfm fm{exercise, random};
};

const QString Accepted = QStringLiteral("Bien, vous pouvez passer à la ligne suivante");
const QString FirstLinePending = QStringLiteral("La première ligne n'est pas correcte");
const QString EarlierPending =
    QStringLiteral("Complétez correctement et validez les lignes précédentes");

} // namespace

class TstWindowPlay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Each data row destroys its window; without this, closing the last one could make the
        // application quit between rows.
        QApplication::setQuitOnLastWindowClosed(false);
        velorim::InstallAppearance();
    }

    void wholeExercise_data()
    {
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<QString>("wrongAnswer");
        QTest::addColumn<int>("largerSteps"); // Ctrl++ pressed first, from 100 %
        // Triangle ABC with its right angle at A, then the type and its two values.
        QTest::addRow("1-cos-angle") << QList<int>{0, 1, 2, 0, 0, 2, 4} << "53,2°" << 0;
        // Draws 34 and 124 give 35° and 12,5 cm, so the right answer is 12,5 × cos 35° ≈ 10,2 cm;
        // the wrong one is a tenth too much.
        QTest::addRow("2-cos-adjacent") << QList<int>{0, 1, 2, 0, 1, 34, 124} << "10,3 cm" << 0;
        QTest::addRow("6-sin-hypotenuse") << QList<int>{0, 1, 2, 1, 5, 69, 29} << "14,1 cm" << 0;
        QTest::addRow("7-tan-angle") << QList<int>{0, 1, 2, 2, 6, 0, 299} << "0,1°" << 0;
        // Ctrl++ four times: 200 %.
        QTest::addRow("1-cos-angle at 200 %%") << QList<int>{0, 1, 2, 0, 0, 2, 4} << "53,2°" << 4;
        // The row name is a printf format, hence the doubled percent sign.
        QTest::addRow("2-cos-adjacent at 200 %%")
            << QList<int>{0, 1, 2, 0, 1, 34, 124} << "10,3 cm" << 4;
    }

    // An exercise worked to "Bravo !" with the keyboard and the mouse; before each line is
    // validated, the line below it is refused.
    void wholeExercise()
    {
        QFETCH(QList<int>, draws);
        QFETCH(QString, wrongAnswer);
        QFETCH(int, largerSteps);

        WindowDesk<ScriptedRandom> desk;
        // Key strokes go to the focus widget, which is there only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&desk.fm));
        for (int step = 0; step < largerSteps; ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus, Qt::ControlModifier);
        const int percent = desk.fm.zoomControl().percent();
        // Knows only 0 and 4 steps; a row with another count needs its own percentage here.
        QCOMPARE(percent, largerSteps == 4 ? 200 : 100);
        QCOMPARE(desk.fm.widget(C::Button1)->width(), velorim::Scaled(161, percent));
        for (int d : draws)
            desk.random.add({d});
        desk.click(C::Button1);
        // The exercise must use up exactly the queued draws; a leftover would mean that the row
        // describes another exercise.
        QVERIFY(desk.random.exhausted());
        QVERIFY(desk.takeMessages().isEmpty());

        const bool length = desk.exercise.LengthMode;
        const auto entries = rightentries::entries(desk.exercise);
        // In line order, the result's button last. An angle has one button fewer, because its
        // fourth line, the inverse function, has no fields.
        const QList<Control> buttons =
            length ? QList<Control>{C::Button9, C::Button10, C::Button11, C::Button12, C::Button13}
                   : QList<Control>{C::Button4, C::Button5, C::Button6, C::Button8};
        const QList<QString> focusAfter = length
                                              ? QStringList{"Edit13", "Edit13", "Edit20", "Edit23"}
                                              : QStringList{"Edit1", "Edit1", "Edit11"};

        // Leaves out the result line, so buttons[line + 1] exists on every pass: 4 of 5 buttons
        // for a length, 3 of 4 for an angle.
        const qsizetype lines = length ? 4 : 3;
        for (qsizetype line = 0; line < lines; ++line) {
            const QList<Control> fields = lineFields(length, static_cast<std::size_t>(line + 1));
            for (Control field : fields)
                desk.type(field, rightentries::entryOf(entries, field));
            // Lists complete while keys arrive, so this checks that completion left the text as
            // meant.
            QCOMPARE(desk.fm.text(fields.first()), rightentries::entryOf(entries, fields.first()));

            // Must come before this line is validated, as the refusal depends on its being
            // pending.
            desk.click(buttons[line + 1]);
            QCOMPARE(desk.takeMessages(),
                     QStringList{line == 0 ? FirstLinePending : EarlierPending});

            desk.click(buttons[line]);
            QCOMPARE(desk.takeMessages(), QStringList{Accepted});
            QVERIFY(!desk.fm.isShown(buttons[line]));
            QVERIFY(desk.fm.isShown(buttons[line + 1]));
            // Focus is compared from the third line on; the first two entries of focusAfter only
            // keep the indexes aligned.
            if (line >= 2)
                QCOMPARE(desk.focusName(), focusAfter[line]);
        }

        const Control name = length ? C::Edit23 : C::Edit11;
        const Control answer = length ? C::Edit24 : C::Edit12;
        desk.type(name, rightentries::entryOf(entries, name));
        // The name is already right, so "Non" can only come from the value. The same button is
        // then used again, so a wrong answer must leave it working.
        desk.type(answer, wrongAnswer);
        desk.click(buttons.last());
        QCOMPARE(desk.takeMessages(), QStringList{QStringLiteral("Non")});
        desk.type(answer, rightentries::entryOf(entries, answer));
        desk.click(buttons.last());
        QCOMPARE(desk.takeMessages(), QStringList{QStringLiteral("Bravo !")});
        QVERIFY(!desk.fm.isShown(C::Button8) && !desk.fm.isShown(C::Button13));
        // Played at that size throughout.
        QCOMPARE(desk.fm.zoomControl().percent(), percent);
        QCOMPARE(desk.fm.widget(answer)->geometry(),
                 velorim::ScaledRect(length ? QRect(160, 312, 70, 26) : QRect(128, 312, 70, 26),
                                     percent));
    }

    void megabytePaste_data()
    {
        QTest::addColumn<QList<int>>("draws");
        QTest::addRow("angle") << QList<int>{0, 1, 2, 0, 0, 2, 4};
        QTest::addRow("length") << QList<int>{0, 1, 2, 0, 1, 34, 124};
    }

    // A megabyte pasted into each field in turn, the rest of the line right, is answered by the
    // same message as the core gives for those texts, and the exercise can go on.
    void megabytePaste()
    {
        QFETCH(QList<int>, draws);
        WindowDesk<ScriptedRandom> desk;
        QVERIFY(QTest::qWaitForWindowActive(&desk.fm));
        for (int d : draws)
            desk.random.add({d});
        desk.click(C::Button1);
        const bool length = desk.exercise.LengthMode;
        const auto entries = rightentries::entries(desk.exercise);
        // Fills every line correctly first, so that later a single field differs at a time.
        for (const auto &[field, text] : entries)
            desk.type(field, text);
        const QList<Control> buttons =
            length ? QList<Control>{C::Button9, C::Button10, C::Button11, C::Button12, C::Button13}
                   : QList<Control>{C::Button4, C::Button5, C::Button6, C::Button8};
        const QList<std::size_t> lines =
            length ? QList<std::size_t>{1, 2, 3, 4, 5} : QList<std::size_t>{1, 2, 3, 5};
        const QString megabyte(1 << 20, u'7');

        for (qsizetype i = 0; i < lines.size(); ++i) {
            for (Control field : lineFields(length, lines[i])) {
                desk.type(field, megabyte);
                // A QLineEdit cuts at 32767 characters by default; this makes sure that all
                // 1048576 arrived.
                QCOMPARE(desk.fm.text(field).size(), megabyte.size());

                FakeWindow same;
                // Copies the texts from the real window, so both judge exactly the same input.
                for (Control c : velorim::AnswerFields)
                    same.put(c, desk.fm.text(c));
                same.shown = {};
                for (Control c : {length ? C::AlgoL : C::AlgoA})
                    same.shown.insert(c);
                // The press works on a copy, leaving the real exercise untouched for the click
                // that follows.
                velorim::ExerciseState sameState = desk.exercise;
                Press(sameState, same, buttons[i]);

                QElapsedTimer timer;
                timer.start();
                desk.click(buttons[i]);
                // Nanoseconds to milliseconds; the time is only printed, no limit is checked.
                const double ms = timer.nsecsElapsed() / 1e6;
                qInfo("%s with a megabyte in %s: %.1f ms", qPrintable(nameOf(buttons[i])),
                      qPrintable(nameOf(field)), ms);
                QCOMPARE(desk.takeMessages(), same.messages);
                // Puts the right text back before the next field gets its megabyte, and for the
                // validation after the loop.
                desk.type(field, rightentries::entryOf(entries, field));
            }
            desk.click(buttons[i]);
            // With no message, value(0) gives an empty string, so the comparison fails instead of
            // reading outside the list.
            QCOMPARE(desk.takeMessages().value(0),
                     i + 1 < lines.size() ? Accepted : QStringLiteral("Bravo !"));
        }
    }

    void randomPupil()
    {
        WindowDesk<velorim::SeededRandom> desk;
        QVERIFY(QTest::qWaitForWindowActive(&desk.fm));
        const quint32 seed = 4242;
        // The window's draws and the pupil's choices start from the same fixed seed, so a failing
        // action number can be reached again.
        desk.random.seed(seed);
        RandomPupil pupil(desk, seed);
        QString fault;
        constexpr int Actions = 10000;
        for (int i = 0; i < Actions; ++i) {
            // The fault is inserted last, so a percent sign and digit inside it are not taken for
            // a placeholder.
            if (!pupil.act(fault))
                QFAIL(qPrintable(QStringLiteral("action %1: %2").arg(i).arg(fault)));
        }
        qInfo("%d actions in the window: %d exercises, %d lines validated, %d \"Bravo !\"", Actions,
              pupil.exercises, pupil.linesValidated, pupil.bravos);
        // Without one finished exercise, the run would not have reached the result line's success.
        QVERIFY(pupil.bravos > 0);
    }
};

QTEST_MAIN(TstWindowPlay)
#include "tst_windowplay.moc"
