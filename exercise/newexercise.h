#pragma once

#include "exercisestate.h"
#include "generator.h"
#include "random.h"
#include "window.h"

#include <array>
#include <optional>

namespace velorim {

// Every field and list of both working panels: Edit1 to Edit24, then ComboBox1 to ComboBox7.
inline constexpr std::array<Control, 31> AnswerFields = {
    Control::Edit1,     Control::Edit2,     Control::Edit3,     Control::Edit4,
    Control::Edit5,     Control::Edit6,     Control::Edit7,     Control::Edit8,
    Control::Edit9,     Control::Edit10,    Control::Edit11,    Control::Edit12,
    Control::Edit13,    Control::Edit14,    Control::Edit15,    Control::Edit16,
    Control::Edit17,    Control::Edit18,    Control::Edit19,    Control::Edit20,
    Control::Edit21,    Control::Edit22,    Control::Edit23,    Control::Edit24,
    Control::ComboBox1, Control::ComboBox2, Control::ComboBox3, Control::ComboBox4,
    Control::ComboBox5, Control::ComboBox6, Control::ComboBox7,
};

// Empties every field and list of both working panels, in the order of AnswerFields.
void ClearAnswers(Window &window);

// "Nouvelle consigne": abandons the exercise on screen, draws a new one, opens its panel with
// its reminder and angle mark, focuses the panel's first field, shows the panel's "Valider"
// buttons and marks lines 1 to 4 pending. An exercise of \a type (1..9), when given, is drawn
// as any other, but for the draw of its type; its values are drawn as \a draws says.
void Button1Click(ExerciseState &state, RandomSource &random, Window &window,
                  std::optional<quint8> type = std::nullopt, DrawStyle draws = DrawStyle::Plain);

} // namespace velorim
