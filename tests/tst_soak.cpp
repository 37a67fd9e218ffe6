/*
 * Drives the exercise handlers through an in-memory window, in two ways. The soak run lets a
 * RandomPupil act on a FakeDesk, which turns clicks into handler calls, and stops at the first
 * fault. The megabyte test fills an exercise with right answers, replaces one field with about a
 * million characters, presses one button and expects an exact message. Both call FillButtonRows
 * before any handler, and both take their numbers from a seeded or scripted source so that a run
 * can be repeated.
 */
#include "commands.h"
#include "decimaltext.h"
#include "fakewindow.h"
#include "linebuttons.h"
#include "newexercise.h"
#include "randompupil.h"
#include "rightentries.h"
#include "scriptedrandom.h"

#include <QElapsedTimer>
#include <QTest>

#include <array>
#include <utility>

using namespace velorim;
using C = Control;

namespace {

// The core and the in-memory window, clicked by calling the handlers.
class FakeDesk : public PupilDesk
{
public:
    explicit FakeDesk(quint32 seed) : random(seed) { FillButtonRows(exercise); }

    ExerciseState &state() override { return exercise; }
    Window &window() override { return fake; }
    // Button1 draws a new exercise and so needs the random source, and Button2 works on the window
    // alone. Any other control goes through Press, the entry point that megabyteInput uses too.
    void click(Control button) override
    {
        if (button == C::Button1)
            Button1Click(exercise, random, fake);
        else if (button == C::Button2)
            Button2Click(fake);
        else
            Press(exercise, fake, button);
    }
    void type(Control field, const QString &text) override { fake.put(field, text); }
    // Hands over the messages and leaves the list empty, so a message is returned by one call
    // only.
    QStringList takeMessages() override { return std::exchange(fake.messages, {}); }
    QString focusName() const override
    {
        // fromLatin1 reads up to the terminating null here, so the names must be null-terminated.
        return QString::fromLatin1(controlName(fake.focused).data());
    }

private:
    ExerciseState exercise;
    FakeWindow fake;
    SeededRandom random;
};

int soakActions()
{
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("VELORIM_SOAK_ACTIONS", &ok);
    // Unset, unreadable, zero or negative values fall back to 50000, so a mistyped variable cannot
    // turn the soak into an empty loop.
    return ok && fromEnvironment > 0 ? fromEnvironment : 50000;
}

} // namespace

class TstSoak : public QObject
{
    Q_OBJECT

private slots:
    void randomPupil()
    {
        const int actions = soakActions();
        // An unset or unreadable variable gives 0, so the default run is the same each time rather
        // than random.
        const quint32 seed =
            static_cast<quint32>(qEnvironmentVariableIntValue("VELORIM_SOAK_SEED"));
        FakeDesk desk(seed);
        // Desk and pupil get the same seed, so the one number in the failure message is enough to
        // replay both.
        RandomPupil pupil(desk, seed);
        QString fault;
        for (int i = 0; i < actions; ++i) {
            if (!pupil.act(fault))
                QFAIL(qPrintable(
                    QStringLiteral("action %1 (seed %2): %3").arg(i).arg(seed).arg(fault)));
        }
        qInfo("%d actions: %d exercises, %d lines validated, %d \"Bravo !\"", actions,
              pupil.exercises, pupil.linesValidated, pupil.bravos);
        // Without a solved exercise the run would pass without reaching the success path. A very
        // small action count may therefore fail here although no action reported a fault.
        QVERIFY(pupil.bravos > 0);
    }

    void megabyteInput_data()
    {
        // Controls travel through the table as int and are cast back in megabyteInput.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");

        const QString junk(1 << 20, u'x');
        const QString digits(1 << 20, u'1');
        // Two characters, 2^20 - 4 zeros and two more make exactly 2^20 characters. The value, 10
        // to the power -1048573, is far below what a double can hold.
        const QString tinyDegrees =
            QStringLiteral("0,") + QString((1 << 20) - 4, u'0') + QStringLiteral("1°");
        const QString blanks(1 << 20, u' ');
        // The first character picks the last part of the row name, which keeps the several Edit12
        // rows apart; a text starting with 0 falls through to "tiny".
        auto row = [](int type, C button, C field, const QString &text, const char *message) {
            QTest::addRow("type%d-%s-%s", type, controlName(field).data(),
                          text.startsWith(u'x')   ? "junk"
                          : text.startsWith(u'1') ? "digits"
                          : text.startsWith(u' ') ? "blanks"
                                                  : "tiny")
                << type << int(button) << int(field) << text << QString::fromUtf8(message);
        };
        row(1, C::Button4, C::Edit1, junk, "Formulation non conforme. Recommencez.");
        row(1, C::Button5, C::ComboBox1, junk,
            "Relation trigonométrique mal choisie ou non spécifiée");
        row(1, C::Button5, C::Edit2, junk, "Sommet de l'angle incorrect ou absent");
        row(1, C::Button5, C::Edit3, junk, "Numérateur mal choisi ou absent");
        row(1, C::Button5, C::Edit4, blanks, "Dénominateur mal choisi ou absent");
        row(1, C::Button6, C::ComboBox2, junk,
            "Relation trigonométrique mal choisie ou non spécifiée");
        row(1, C::Button6, C::Edit5, junk, "Erreur à l'angle");
        row(1, C::Button6, C::Edit6, digits, "Erreur au numérateur");
        row(1, C::Button6, C::Edit7, junk, "Erreur au dénominateur");
        row(1, C::Button8, C::Edit11, junk, "Nom de l'angle incorrect");
        row(1, C::Button8, C::Edit12, junk, "N'oubliez pas l'unité");
        row(1, C::Button8, C::Edit12, digits + u'°',
            "N'écrivez pas un point à la place d'une virgule.");
        // This text has its unit and a decimal comma, so unlike the two rows above it is refused
        // with a plain "Non".
        row(1, C::Button8, C::Edit12, tinyDegrees, "Non");
        row(2, C::Button9, C::Edit13, blanks, "Formulation non conforme. Recommencez.");
        row(2, C::Button10, C::ComboBox4, junk,
            "Relation trigonométrique mal choisie ou non spécifiée");
        row(2, C::Button10, C::Edit14, junk, "Sommet de l'angle incorrect ou absent");
        row(2, C::Button10, C::Edit15, junk, "Numérateur mal choisi ou absent");
        row(2, C::Button10, C::Edit16, junk, "Dénominateur mal choisi ou absent");
        row(2, C::Button11, C::ComboBox5, junk,
            "Relation trigonométrique mal choisie ou non spécifiée");
        row(2, C::Button11, C::Edit17, digits, "Erreur à l'angle");
        row(2, C::Button11, C::Edit18, junk, "Erreur au numérateur");
        row(2, C::Button11, C::Edit19, digits, "Erreur au dénominateur");
        row(2, C::Button12, C::ComboBox6, junk,
            "Relation trigonométrique mal choisie ou non spécifiée");
        row(2, C::Button12, C::Edit22, digits, "Erreur à l'angle");
        row(2, C::Button12, C::Edit21, digits, "Erreur dans une des deux premières fenêtres");
        row(2, C::Button12, C::Edit20, junk, "Erreur dans une des deux premières fenêtres");
        row(2, C::Button12, C::ComboBox7, junk, "Opération mal choisie");
        row(2, C::Button13, C::Edit23, junk, "Nom de la longueur incorrect");
        row(2, C::Button13, C::Edit24, junk, "N'oubliez pas l'unité");
        row(2, C::Button13, C::Edit24, digits + QStringLiteral(" cm"),
            "N'écrivez pas un point à la place d'une virgule.");
    }

    // A megabyte pasted into a field is answered by the check's usual message.
    void megabyteInput()
    {
        QFETCH(int, type);
        QFETCH(int, button);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);

        ExerciseState state;
        FillButtonRows(state);
        FakeWindow window;
        // Triangle ABC right at A; type 1 with Adj 40, Hyp 125, or type 2 with 35° and Hyp 125.
        ScriptedRandom random{0, 1, 2, 0, type - 1, type == 1 ? 39 : 34, 124};
        // The scripted draws count from zero: type - 1 selects the type, 39 gives 40, 34 gives 35
        // and 124 gives 125.
        Button1Click(state, random, window);
        for (const auto &[control, right] : rightentries::entries(state))
            window.put(control, right);
        // Must come after the right entries, which would otherwise overwrite the long text. With
        // the other fields right, the message can be traced to this one.
        window.put(static_cast<Control>(field), text);

        const LineButton *pressed = LineButtonOf(static_cast<Control>(button));
        for (std::size_t k = 1; k <= 4; ++k)
            state.LinePending[k] = pressed->line == 1 || k >= std::size_t(pressed->line);

        // The time is only logged, never compared with a limit, so a slow machine does not fail
        // the test.
        QElapsedTimer timer;
        timer.start();
        Press(state, window, pressed->button);
        qInfo("%s with %lld characters in %s: %.3f ms", controlName(pressed->button).data(),
              static_cast<long long>(text.size()), controlName(static_cast<Control>(field)).data(),
              timer.nsecsElapsed() / 1e6);
        QCOMPARE(window.takeMessage(), message);
    }
};

QTEST_GUILESS_MAIN(TstSoak)
#include "tst_soak.moc"
