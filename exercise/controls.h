/*
 * Numbers the window's controls at compile time and turns a number back into its object name. The
 * enumerators have no explicit values, so they count up from 0 and serve directly as indices into
 * ControlNames, which controlName reads. The two lists are written separately and must keep the
 * same order: a new control needs its name at the same position in the table, and a larger array
 * size.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace velorim {

// Every control of the main window, in the order the window declares them.
enum class Control
{
    AlgoA,
    Button1,
    Button2,
    Button3,
    Edit1,
    Edit2,
    Edit3,
    Edit4,
    Edit5,
    Edit6,
    Edit7,
    Edit8,
    Edit9,
    Edit10,
    Edit11,
    Button4,
    Edit12,
    Button5,
    Button6,
    Button7,
    Button8,
    Consigne,
    Label1,
    Label2,
    Label3,
    Label4,
    Label5,
    Label6,
    ComboBox1,
    ComboBox2,
    ComboBox3,
    Label7,
    AlgoL,
    Label8,
    Label9,
    Label10,
    Label11,
    Label13,
    Edit13,
    Edit14,
    Edit15,
    Edit16,
    Edit17,
    Edit18,
    Edit19,
    Edit20,
    Edit21,
    Edit22,
    Edit23,
    Button9,
    Edit24,
    Button10,
    Button11,
    Button12,
    Button13,
    ComboBox4,
    ComboBox5,
    ComboBox6,
    ComboBox7,
    Label18,
    Label19,
    Label20,
    Label21,
    question,
    donnees,
    accent1,
    accent2,
    Image1,
    Image2,
    Image3,
    Image4,
    Image5,
};

// Object names of the controls, indexed by Control.
inline constexpr std::array<std::string_view, 72> ControlNames = {
    "AlgoA",     "Button1",   "Button2",   "Button3",  "Edit1",    "Edit2",    "Edit3",
    "Edit4",     "Edit5",     "Edit6",     "Edit7",    "Edit8",    "Edit9",    "Edit10",
    "Edit11",    "Button4",   "Edit12",    "Button5",  "Button6",  "Button7",  "Button8",
    "Consigne",  "Label1",    "Label2",    "Label3",   "Label4",   "Label5",   "Label6",
    "ComboBox1", "ComboBox2", "ComboBox3", "Label7",   "AlgoL",    "Label8",   "Label9",
    "Label10",   "Label11",   "Label13",   "Edit13",   "Edit14",   "Edit15",   "Edit16",
    "Edit17",    "Edit18",    "Edit19",    "Edit20",   "Edit21",   "Edit22",   "Edit23",
    "Button9",   "Edit24",    "Button10",  "Button11", "Button12", "Button13", "ComboBox4",
    "ComboBox5", "ComboBox6", "ComboBox7", "Label18",  "Label19",  "Label20",  "Label21",
    "question",  "donnees",   "accent1",   "accent2",  "Image1",   "Image2",   "Image3",
    "Image4",    "Image5",
};

// Image5 is 71, so the table must be declared with 72 entries, and Image5 must stay last. Only the
// size is compared: two swapped names would still compile.
static_assert(static_cast<std::size_t>(Control::Image5) + 1 == ControlNames.size());

// \return the object name of the control in the window description.
constexpr std::string_view controlName(Control c)
{
    // The index is not checked, so c must be one of the enumerators.
    return ControlNames[static_cast<std::size_t>(c)];
}

} // namespace velorim
