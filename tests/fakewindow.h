#pragma once

#include "linebuttons.h"
#include "progression.h"
#include "window.h"

#include <QStringList>

#include <array>
#include <bitset>

// A set of controls, one bit each.
class ControlSet
{
public:
    using Control = velorim::Control;

    void insert(Control c) { bits.set(index(c)); }
    // \return the number of controls removed, 0 or 1.
    int erase(Control c)
    {
        const bool was = bits.test(index(c));
        bits.reset(index(c));
        return was ? 1 : 0;
    }
    int count(Control c) const { return bits.test(index(c)) ? 1 : 0; }
    bool operator==(const ControlSet &) const = default;

private:
    static std::size_t index(Control c) { return static_cast<std::size_t>(c); }
    std::bitset<velorim::ControlNames.size()> bits;
};

// An in-memory main window: texts, visibility and focus as the real one starts with, and every
// message box recorded instead of shown.
class FakeWindow : public velorim::Window
{
public:
    using Control = velorim::Control;

    FakeWindow()
    {
        for (std::size_t i = 0; i < velorim::ControlNames.size(); ++i)
            shown.insert(static_cast<Control>(i));
        for (Control c : {Control::AlgoA, Control::AlgoL, Control::accent1, Control::accent2,
                          Control::Label20, Control::Label21, Control::Image4, Control::Edit8,
                          Control::Label4, Control::ComboBox3, Control::Label7, Control::Edit9,
                          Control::Label5, Control::Edit10, Control::Button7})
            shown.erase(c);
    }

    QString text(Control field) const override { return texts[index(field)]; }
    void clear(Control field) override { texts[index(field)].clear(); }
    void setLabel(Control label, const QString &text) override { put(label, text); }
    void setShown(Control control, bool visible) override
    {
        if (visible)
            shown.insert(control);
        else
            shown.erase(control);
    }
    bool isShown(Control control) const override { return shown.count(control) != 0; }
    void focus(Control field) override { focused = field; }
    void message(const QString &text) override { messages << text; }
    void close() override { closed = true; }

    // Types a text into a field or list, as the pupil would.
    void put(Control field, const QString &text) { texts[index(field)] = text; }

    // \return the only message shown since the last call, or a note of how many there were.
    QString takeMessage()
    {
        const QString only = messages.size() == 1
                                 ? messages.first()
                                 : QStringLiteral("<%1 messages>").arg(messages.size());
        messages.clear();
        return only;
    }

    // The window's visible state, without the messages.
    bool sameScreen(const FakeWindow &other) const
    {
        return texts == other.texts && shown == other.shown && focused == other.focused &&
               closed == other.closed;
    }

    std::array<QString, velorim::ControlNames.size()> texts;
    ControlSet shown;
    Control focused = Control::Button1;
    QStringList messages;
    bool closed = false;

private:
    static std::size_t index(Control c) { return static_cast<std::size_t>(c); }
};

// A click on the "Valider" button \a button without the practice: reads its line from \a window,
// checks it and shows what was decided. \return the verdict.
inline velorim::Verdict Press(velorim::ExerciseState &state, velorim::Window &window,
                              velorim::Control button)
{
    const velorim::LineDecision decision =
        velorim::DecideLine(state, velorim::ReadLine(window, button));
    velorim::ShowSteps(decision.steps, state, window);
    return decision.verdict;
}

// \return the working panels that \a window shows.
inline velorim::OpenPanels PanelsOf(const velorim::Window &window)
{
    return {window.isShown(velorim::Control::AlgoA), window.isShown(velorim::Control::AlgoL)};
}
