#include "decimaltext.h"
#include "fakewindow.h"
#include "handlers.h"
#include "newexercise.h"
#include "rightentries.h"
#include "scriptedrandom.h"

#include <QElapsedTimer>
#include <QTest>

#include <array>
#include <functional>
#include <random>

using namespace velorim;
using C = Control;

namespace {

const QString LineAccepted = QStringLiteral("Bien, vous pouvez passer à la ligne suivante");
const QString Bravo = QStringLiteral("Bravo !");

using Handler = void (*)(ExerciseState &, Window &);

struct ValiderButton
{
    Control button;
    Control panel;
    int line;
    Handler click;
};

const std::array<ValiderButton, 10> ValiderButtons = {{
    {C::Button4, C::AlgoA, 1, Button4Click},
    {C::Button5, C::AlgoA, 2, Button5Click},
    {C::Button6, C::AlgoA, 3, Button6Click},
    {C::Button7, C::AlgoA, 4, Button7Click},
    {C::Button8, C::AlgoA, 5, Button8Click},
    {C::Button9, C::AlgoL, 1, Button9Click},
    {C::Button10, C::AlgoL, 2, Button10Click},
    {C::Button11, C::AlgoL, 3, Button11Click},
    {C::Button12, C::AlgoL, 4, Button12Click},
    {C::Button13, C::AlgoL, 5, Button13Click},
}};

// The fields of lines 1 to 5 of each panel (line 4 of the angle panel is never shown).
const QList<QList<Control>> AngleLines = {{C::Edit1},
                                          {C::ComboBox1, C::Edit2, C::Edit3, C::Edit4},
                                          {C::ComboBox2, C::Edit5, C::Edit6, C::Edit7},
                                          {},
                                          {C::Edit11, C::Edit12}};
const QList<QList<Control>> LengthLines = {
    {C::Edit13},
    {C::ComboBox4, C::Edit14, C::Edit15, C::Edit16},
    {C::ComboBox5, C::Edit17, C::Edit18, C::Edit19},
    {C::Edit20, C::Edit21, C::ComboBox7, C::ComboBox6, C::Edit22},
    {C::Edit23, C::Edit24}};

constexpr std::array<Control, 31> Fields = {
    C::Edit1,     C::Edit2,     C::Edit3,     C::Edit4,     C::Edit5,     C::Edit6,
    C::Edit7,     C::Edit8,     C::Edit9,     C::Edit10,    C::Edit11,    C::Edit12,
    C::Edit13,    C::Edit14,    C::Edit15,    C::Edit16,    C::Edit17,    C::Edit18,
    C::Edit19,    C::Edit20,    C::Edit21,    C::Edit22,    C::Edit23,    C::Edit24,
    C::ComboBox1, C::ComboBox2, C::ComboBox3, C::ComboBox4, C::ComboBox5, C::ComboBox6,
    C::ComboBox7,
};

// A pupil who types and clicks at random, often the right thing, sometimes nearly.
class RandomPupil
{
public:
    explicit RandomPupil(quint32 seed) : draws(seed), engine(seed * 7919u + 1)
    {
        FillButtonRows(state);
    }

    // Performs one action and checks what must hold after it; \return false with a reason in
    // \a fault when something does not.
    bool act(QString &fault)
    {
        const int kind = pick(1000);
        if (kind < 5 || state.ExerciseType == 0 || (solved && kind < 100)) {
            Button1Click(state, draws, window);
            solved = false;
            ++exercises;
            return checkMessages(0, fault) && checkInvariants(fault);
        }
        if (kind < 450)
            return clickSomeButton(fault);
        typeSomething();
        return checkInvariants(fault);
    }

    int exercises = 0;
    int bravos = 0;
    int linesValidated = 0;

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); }

    bool clickSomeButton(QString &fault)
    {
        std::vector<const ValiderButton *> shown;
        for (const ValiderButton &b : ValiderButtons) {
            if (window.isShown(b.button) && window.isShown(b.panel))
                shown.push_back(&b);
        }
        if (shown.empty())
            return checkInvariants(fault);
        const ValiderButton &b = *shown[pick(static_cast<int>(shown.size()))];
        const ExerciseState stateBefore = state;
        const FakeWindow windowBefore = window;
        b.click(state, window);

        if (window.messages.size() > 1)
            return fail(fault, QStringLiteral("%1 messages").arg(window.messages.size()));
        const QString message = window.messages.value(0);
        window.messages.clear();
        if (message == LineAccepted) {
            ++linesValidated;
        } else if (message == Bravo) {
            const Control answerField = b.panel == C::AlgoA ? C::Edit12 : C::Edit24;
            const QString answer = window.text(answerField);
            const int unit = b.panel == C::AlgoA ? 1 : 2;
            const auto value = ReadDecimal(QStringView(answer).chopped(unit));
            if (!value || *value != rightentries::expectedTenths(state) / 10.0L)
                return fail(fault, QStringLiteral("\"Bravo !\" for ") + answer);
            solved = true;
            ++bravos;
        } else {
            // A refusal, or line 1 when no longer pending: nothing changes (the answer line
            // of the length panel recomputes the angle in radians at every press).
            ExerciseState expected = stateBefore;
            expected.AngleRad = state.AngleRad;
            if (!(state == expected) || !window.sameScreen(windowBefore))
                return fail(fault, QStringLiteral("refusal \"%1\" changed something").arg(message));
        }
        return checkInvariants(fault);
    }

    void typeSomething()
    {
        const rightentries::Entries right = rightentries::entries(state);
        QList<Control> panelFields;
        for (const auto &entry : right)
            panelFields << entry.first;
        std::size_t line = 1;
        while (line <= 4 && !state.LinePending[line])
            ++line;
        const QList<Control> &lineFields = (state.LengthMode ? LengthLines : AngleLines)[line - 1];
        const int where = pick(100);
        const Control field = where < 60 && !lineFields.isEmpty()
                                  ? lineFields[pick(static_cast<int>(lineFields.size()))]
                              : where < 90 ? panelFields[pick(static_cast<int>(panelFields.size()))]
                                           : Fields[pick(static_cast<int>(Fields.size()))];
        QString text = rightentries::entryOf(right, field);
        const int kind = pick(100);
        if (kind < 55) {
            // the right entry
        } else if (kind < 60) {
            if (text.isEmpty())
                text = QStringLiteral("x");
            text[pick(static_cast<int>(text.size()))] =
                QChar(u"0123456789,.° xX:-+eEcmABC"[pick(26)]);
        } else if (kind < 65) {
            text.clear();
        } else if (kind < 70) {
            text = QString(1 + pick(4), u' ');
        } else if (kind < 80) {
            text.clear();
            for (int i = 1 + pick(12); i > 0; --i)
                text += QChar(static_cast<char16_t>(1 + pick(0x2FF)));
        } else if (kind < 83) {
            text = QString(1000 + pick(5000), QChar(u"9a, "[pick(4)]));
        } else {
            static const QStringList specials = {
                QStringLiteral("35°"),   QStringLiteral("35 °"),
                QStringLiteral("12.5"),  QStringLiteral("12,50"),
                QStringLiteral("1E1"),   QStringLiteral("1,25e1 cm"),
                QStringLiteral(","),     QStringLiteral(", cm"),
                QStringLiteral("°"),     QStringLiteral("cm"),
                QString(QChar()),        QStringLiteral("A\0B"),
                QStringLiteral("😀"),     QStringLiteral("1E99999 cm"),
                QStringLiteral("-0 cm"), QStringLiteral("0°"),
                QStringLiteral("Cos"),   QStringLiteral("X"),
            };
            text = pick(2) ? specials[pick(static_cast<int>(specials.size()))]
                           : text + specials[pick(static_cast<int>(specials.size()))];
        }
        window.put(field, text);
    }

    bool checkMessages(int most, QString &fault)
    {
        if (window.messages.size() > most)
            return fail(fault, QStringLiteral("unexpected message ") + window.messages.join(u'|'));
        window.messages.clear();
        return true;
    }

    bool checkInvariants(QString &fault)
    {
        const bool angle = window.isShown(C::AlgoA);
        if (angle == window.isShown(C::AlgoL))
            return fail(fault, QStringLiteral("not exactly one panel shown"));
        int validated = 0;
        while (validated < 4 && !state.LinePending[validated + 1])
            ++validated;
        for (std::size_t k = validated + 1; k <= 4; ++k) {
            if (!state.LinePending[k])
                return fail(fault, QStringLiteral("validated lines are no leading run"));
        }
        const ButtonRow &row = angle ? state.AngleButtons : state.LengthButtons;
        for (std::size_t k = 1; k <= 4; ++k) {
            const bool expected = state.LinePending[k] && !(angle && k == 4);
            if (window.isShown(*row[k]) != expected)
                return fail(fault,
                            QStringLiteral("button of line %1 shown: %2").arg(k).arg(!expected));
        }
        if (window.isShown(*row[5]) == solved)
            return fail(fault,
                        QStringLiteral("answer button shown after \"Bravo !\" or hidden before"));
        return true;
    }

    bool fail(QString &fault, const QString &what)
    {
        fault = QStringLiteral("type %1, %2: %3")
                    .arg(state.ExerciseType)
                    .arg(state.TriangleName, what.left(200));
        return false;
    }

    ExerciseState state;
    FakeWindow window;
    SeededRandom draws;
    std::mt19937 engine;
    bool solved = false;
};

int soakActions()
{
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("VELORIM_SOAK_ACTIONS", &ok);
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
        const quint32 seed =
            static_cast<quint32>(qEnvironmentVariableIntValue("VELORIM_SOAK_SEED"));
        RandomPupil pupil(seed);
        QString fault;
        for (int i = 0; i < actions; ++i) {
            if (!pupil.act(fault))
                QFAIL(qPrintable(
                    QStringLiteral("action %1 (seed %2): %3").arg(i).arg(seed).arg(fault)));
        }
        qInfo("%d actions: %d exercises, %d lines validated, %d \"Bravo !\"", actions,
              pupil.exercises, pupil.linesValidated, pupil.bravos);
        QVERIFY(pupil.bravos > 0);
    }

    void megabyteInput_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");

        const QString junk(1 << 20, u'x');
        const QString digits(1 << 20, u'1');
        const QString tinyDegrees =
            QStringLiteral("0,") + QString((1 << 20) - 4, u'0') + QStringLiteral("1°");
        const QString blanks(1 << 20, u' ');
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
        row(1, C::Button5, C::Edit2, junk, "sommet de l'angle incorrect ou absent");
        row(1, C::Button5, C::Edit3, junk, "Numérateur mal choisi ou absent");
        row(1, C::Button5, C::Edit4, blanks, "Dénominateur mal choisi ou absent");
        row(1, C::Button6, C::ComboBox2, junk,
            "Relation trigonométrique mal choisie ou non spécifiée");
        row(1, C::Button6, C::Edit5, junk, "Erreur à l'angle");
        row(1, C::Button6, C::Edit6, digits, "Erreur au numerateur");
        row(1, C::Button6, C::Edit7, junk, "Erreur au denominateur");
        row(1, C::Button8, C::Edit11, junk, "Nom de l'angle incorrect");
        row(1, C::Button8, C::Edit12, junk, "N'oubliez pas l'unité");
        row(1, C::Button8, C::Edit12, digits + u'°',
            "N'écrivez pas un point à la place d'une virgule.");
        row(1, C::Button8, C::Edit12, tinyDegrees, "Non");
        row(2, C::Button9, C::Edit13, blanks, "Formulation non conforme. Recommencez.");
        row(2, C::Button10, C::ComboBox4, junk,
            "Relation trigonométrique mal choisie ou non spécifiée");
        row(2, C::Button10, C::Edit14, junk, "sommet de l'angle incorrect ou absent");
        row(2, C::Button10, C::Edit15, junk, "Numérateur mal choisi ou absent");
        row(2, C::Button10, C::Edit16, junk, "Dénominateur mal choisi ou absent");
        row(2, C::Button11, C::ComboBox5, junk,
            "Relation trigonométrique mal choisie ou non spécifiée");
        row(2, C::Button11, C::Edit17, digits, "Erreur à l'angle");
        row(2, C::Button11, C::Edit18, junk, "Erreur au numerateur");
        row(2, C::Button11, C::Edit19, digits, "Erreur au denominateur");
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
        Button1Click(state, random, window);
        for (const auto &[control, right] : rightentries::entries(state))
            window.put(control, right);
        window.put(static_cast<Control>(field), text);

        const ValiderButton *pressed = nullptr;
        for (const ValiderButton &b : ValiderButtons) {
            if (b.button == static_cast<Control>(button))
                pressed = &b;
        }
        QVERIFY(pressed);
        for (std::size_t k = 1; k <= 4; ++k)
            state.LinePending[k] = pressed->line == 1 || k >= std::size_t(pressed->line);

        QElapsedTimer timer;
        timer.start();
        pressed->click(state, window);
        qInfo("%s with %lld characters in %s: %.3f ms", controlName(pressed->button).data(),
              static_cast<long long>(text.size()), controlName(static_cast<Control>(field)).data(),
              timer.nsecsElapsed() / 1e6);
        QCOMPARE(window.takeMessage(), message);
    }
};

QTEST_GUILESS_MAIN(TstSoak)
#include "tst_soak.moc"
