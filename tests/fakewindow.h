#pragma once

#include "window.h"

#include <QHash>
#include <QStringList>

#include <set>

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

    QString text(Control field) const override { return texts.value(field); }
    void clear(Control field) override { texts.remove(field); }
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
    void put(Control field, const QString &text)
    {
        if (text.isEmpty())
            texts.remove(field);
        else
            texts.insert(field, text);
    }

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

    QHash<Control, QString> texts;
    std::set<Control> shown;
    Control focused = Control::Button1;
    QStringList messages;
    bool closed = false;
};
