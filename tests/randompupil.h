/*
 * Plays a trainer window with seeded random actions and reports the first rule found broken. Each
 * call of act() draws one action: a press of Button1 or Button2, a press of a shown validation
 * button, or a text put into a field. Texts start from the solution that rightentries works out
 * apart from the window's checks, and are kept, spoiled or replaced, so that exercises can be
 * solved as well as refused. The flag solved links the actions: it is set on "Bravo !", cleared by
 * Button1 and compared with the answer button in checkInvariants(), so it must be updated before
 * that check.
 */
#pragma once

#include "decimaltext.h"
#include "exercisestate.h"
#include "newexercise.h"
#include "rightentries.h"
#include "window.h"

#include <QStringList>

#include <array>
#include <random>
#include <vector>

// The fields of lines 1 to 5 of each panel (line 4 of the angle panel is never shown).
inline QList<velorim::Control> lineFields(bool lengthPanel, std::size_t line)
{
    using C = velorim::Control;
    static const QList<QList<C>> angleLines = {{C::Edit1},
                                               {C::ComboBox1, C::Edit2, C::Edit3, C::Edit4},
                                               {C::ComboBox2, C::Edit5, C::Edit6, C::Edit7},
                                               {},
                                               {C::Edit11, C::Edit12}};
    static const QList<QList<C>> lengthLines = {
        {C::Edit13},
        {C::ComboBox4, C::Edit14, C::Edit15, C::Edit16},
        {C::ComboBox5, C::Edit17, C::Edit18, C::Edit19},
        {C::Edit20, C::Edit21, C::ComboBox7, C::ComboBox6, C::Edit22},
        {C::Edit23, C::Edit24}};
    return (lengthPanel ? lengthLines : angleLines)[static_cast<qsizetype>(line - 1)];
}

// What a random pupil acts on: the window through its operations, and the pupil's own hands.
class PupilDesk
{
public:
    using Control = velorim::Control;

    virtual ~PupilDesk() = default;
    // The reference follows the live state, so a caller that wants to compare before and after an
    // action must copy it first.
    virtual velorim::ExerciseState &state() = 0;
    virtual velorim::Window &window() = 0;
    // Clicks a button of the window.
    virtual void click(Control button) = 0;
    // Replaces the text of a field or list, typed or pasted.
    virtual void type(Control field, const QString &text) = 0;
    // \return the messages shown since the last call.
    virtual QStringList takeMessages() = 0;
    // \return the name of the control that has the keyboard focus.
    virtual QString focusName() const = 0;
};

// A pupil who types and clicks at random, often the right thing, sometimes nearly, and checks
// after every action what must always hold.
class RandomPupil
{
public:
    using Control = velorim::Control;

    // The desk is held by reference and must outlive the pupil. Every draw comes from this one
    // engine, so the same seed repeats the same choices as long as the desk answers alike.
    RandomPupil(PupilDesk &desk, quint32 seed) : desk(desk), engine(seed) {}

    // Performs one action. \return false with a reason in \a fault when something that must
    // hold does not.
    bool act(QString &fault)
    {
        // Out of 1000 draws in an unsolved exercise, 5 press Button1, 10 press Button2, 435
        // validate a line and 550 type. Once it is solved, draws below 100 all go to Button1, so
        // Button2 is not reached.
        const int kind = pick(1000);
        // Type 0 forces Button1 whatever the draw, because the other actions rely on an exercise
        // being there.
        if (kind < 5 || desk.state().ExerciseType == 0 || (solved && kind < 100))
            return click(Control::Button1, fault);
        if (kind < 15)
            return click(Control::Button2, fault);
        if (kind < 450)
            return clickSomeValider(fault);
        typeSomething();
        return checkInvariants(fault);
    }

    int exercises = 0;
    int bravos = 0;
    int linesValidated = 0;

private:
    using C = Control;

    struct Valider
    {
        Control button;
        Control panel;
    };

    static constexpr std::array<Valider, 10> Validers = {{
        {C::Button4, C::AlgoA},
        {C::Button5, C::AlgoA},
        {C::Button6, C::AlgoA},
        {C::Button7, C::AlgoA},
        {C::Button8, C::AlgoA},
        {C::Button9, C::AlgoL},
        {C::Button10, C::AlgoL},
        {C::Button11, C::AlgoL},
        {C::Button12, C::AlgoL},
        {C::Button13, C::AlgoL},
    }};

    // Gives 0 to n - 1. n must be at least 1, since the distribution is undefined for an empty
    // range; callers rule out empty lists first.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); }

    // Everything the pupil can see, to compare before and after a refusal.
    QStringList screen() const
    {
        QStringList seen;
        for (std::size_t i = 0; i < velorim::ControlNames.size(); ++i) {
            const auto c = static_cast<Control>(i);
            // The sign joins visibility to the text: "abc" gives "abc+" when shown and "abc-" when
            // hidden, so a change of either makes the lists differ.
            seen << desk.window().text(c) + (desk.window().isShown(c) ? u'+' : u'-');
        }
        seen << desk.focusName();
        return seen;
    }

    bool click(Control button, QString &fault)
    {
        desk.click(button);
        const QStringList messages = desk.takeMessages();
        // Button2 must give exactly one message and Button1 none. Typing does not collect
        // messages, so one raised by typing would be counted here or at the next validation.
        const qsizetype expected = button == C::Button2 ? 1 : 0;
        if (messages.size() != expected)
            return fail(fault, QStringLiteral("%1 messages").arg(messages.size()));
        if (button == C::Button1) {
            solved = false;
            ++exercises;
        }
        return checkInvariants(fault);
    }

    bool clickSomeValider(QString &fault)
    {
        velorim::Window &window = desk.window();
        std::vector<Valider> shown;
        for (const Valider &v : Validers) {
            // Both tests are needed for a button to be a candidate: its own state and that of the
            // panel it belongs to.
            if (window.isShown(v.button) && window.isShown(v.panel))
                shown.push_back(v);
        }
        if (shown.empty())
            return checkInvariants(fault);
        const Valider v = shown[static_cast<std::size_t>(pick(static_cast<int>(shown.size())))];
        const velorim::ExerciseState stateBefore = desk.state();
        // The focus goes to the button before the snapshot, because screen() records it; otherwise
        // the focus moving there with the click could pass for a change made by a refusal.
        window.focus(v.button);
        const QStringList screenBefore = screen();
        desk.click(v.button);

        const QStringList messages = desk.takeMessages();
        if (messages.size() > 1)
            return fail(fault,
                        QStringLiteral("%1 messages: ").arg(messages.size()) + messages.join(u'|'));
        // value(0) gives an empty string when there is no message, so a silent press is checked in
        // the last branch, like a refusal.
        const QString message = messages.value(0);
        if (message == QStringLiteral("Bien, vous pouvez passer à la ligne suivante")) {
            ++linesValidated;
        } else if (message == QStringLiteral("Bravo !")) {
            const bool anglePanel = v.panel == C::AlgoA;
            const QString answer = window.text(anglePanel ? C::Edit12 : C::Edit24);
            // Cuts the unit off the end, one character for the degree sign or two for "cm". With
            // 125 expected tenths, the rest must read as 12.5.
            const auto value =
                velorim::ReadDecimal(QStringView(answer).chopped(anglePanel ? 1 : 2));
            if (!value || *value != rightentries::expectedTenths(desk.state()) / 10.0L)
                return fail(fault, QStringLiteral("\"Bravo !\" for ") + answer);
            solved = true;
            ++bravos;
        } else {
            // A refusal, or line 1 when no longer pending: nothing changes (the answer line
            // of the length panel recomputes the angle in radians at every press).
            velorim::ExerciseState expected = stateBefore;
            expected.AngleRad = desk.state().AngleRad;
            if (!(desk.state() == expected) || screen() != screenBefore)
                return fail(fault, QStringLiteral("refusal \"%1\" changed something").arg(message));
        }
        return checkInvariants(fault);
    }

    void typeSomething()
    {
        const velorim::ExerciseState &state = desk.state();
        const rightentries::Entries right = rightentries::entries(state);
        std::size_t line = 1;
        while (line <= 4 && !state.LinePending[line])
            ++line;
        const QList<Control> current = lineFields(state.LengthMode, line);
        // About 60 % of draws aim at the current line, 30 % at any field of the open panel and 10
        // % at any answer field. When the current line has no fields, its share goes to the open
        // panel.
        const int where = pick(100);
        Control field;
        if (where < 60 && !current.isEmpty())
            field = current[pick(static_cast<int>(current.size()))];
        else if (where < 90)
            field = right[static_cast<std::size_t>(pick(static_cast<int>(right.size())))].first;
        else
            field = velorim::AnswerFields[static_cast<std::size_t>(
                pick(static_cast<int>(velorim::AnswerFields.size())))];

        // Empty when the field has no right entry, as for a field of the other panel.
        QString text = rightentries::entryOf(right, field);
        const int kind = pick(100);
        if (kind < 55) {
            // the right entry
        } else if (kind < 70) {
            // Gives the replacement below at least one character to work on, as pick(0) is not
            // allowed.
            if (text.isEmpty())
                text = QStringLiteral("x");
            static const QString replacements = QStringLiteral("0123456789,.° xX:-+eEcmABC");
            // Changes a single character, so "12,5 cm" may become "12.5 cm"; the draw can also put
            // back the same character.
            text[pick(static_cast<int>(text.size()))] =
                replacements[pick(static_cast<int>(replacements.size()))];
        } else if (kind < 75) {
            text.clear();
        } else if (kind < 80) {
            text = QString(1 + pick(4), u' ');
        } else if (kind < 88) {
            text.clear();
            // Makes 1 to 12 characters from U+0001 to U+02FF; the null character comes only from
            // the special texts below.
            for (int i = 1 + pick(12); i > 0; --i)
                text += QChar(static_cast<char16_t>(1 + pick(0x2FF)));
        } else if (kind < 90) {
            static const QString fillers = QStringLiteral("9a, ");
            text = QString(1000 + pick(5000), fillers[pick(4)]);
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
            const QString &special = specials[pick(static_cast<int>(specials.size()))];
            // Half the time the special text stands alone; otherwise it follows the right entry,
            // as in "12,5 cm" followed by "cm".
            text = pick(2) ? special : text + special;
        }
        desk.type(field, text);
    }

    bool checkInvariants(QString &fault)
    {
        const velorim::ExerciseState &state = desk.state();
        const velorim::Window &window = desk.window();
        const bool angle = window.isShown(C::AlgoA);
        if (angle == window.isShown(C::AlgoL))
            return fail(fault, QStringLiteral("not exactly one panel shown"));
        std::size_t validated = 0;
        while (validated < 4 && !state.LinePending[validated + 1])
            ++validated;
        for (std::size_t k = validated + 1; k <= 4; ++k) {
            if (!state.LinePending[k])
                return fail(fault, QStringLiteral("validated lines are no leading run"));
        }
        const velorim::ButtonRow &row = angle ? state.AngleButtons : state.LengthButtons;
        for (std::size_t k = 1; k <= 4; ++k) {
            const bool expected = state.LinePending[k] && !(angle && k == 4);
            if (window.isShown(*row[k]) != expected)
                return fail(fault,
                            QStringLiteral("button of line %1 shown: %2").arg(k).arg(!expected));
        }
        // Equality is the fault here: the answer button must be shown exactly while the exercise
        // is unsolved.
        if (window.isShown(*row[5]) == solved)
            return fail(fault, QStringLiteral("answer button shown after \"Bravo !\", or hidden"));
        return true;
    }

    bool fail(QString &fault, const QString &what)
    {
        // The last two texts go in by one arg() call, so a percent sign followed by a digit in the
        // first is not taken for a place to fill. The reason is cut to 200 characters, as pasted
        // texts can reach 5999.
        fault = QStringLiteral("type %1, %2: %3")
                    .arg(desk.state().ExerciseType)
                    .arg(desk.state().TriangleName, what.left(200));
        // The constant result lets a check record its reason and leave in one return statement.
        return false;
    }

    PupilDesk &desk;
    std::mt19937 engine;
    bool solved = false;
};
