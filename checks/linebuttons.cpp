/*
 * Ties each "Valider" button to its line, its fields and its check, and runs a click in two steps.
 * ReadLine copies the texts and the open panels out of the window; DecideLine then works from that
 * copy and the state alone, giving the verdict and the steps that show it. Both find their row
 * through LineButtonOf and need a button of the table.
 */
#include "linebuttons.h"

namespace velorim {

using C = Control;

// The order of the fields is the order of the texts the check receives. Some fields serve two
// rows: Edit18 and Edit19 are read again by Button12, and Edit20 by Button13.
const std::array<LineButton, 10> LineButtons = {{
    {C::Button4, 1, {C::Edit1}, StatementLine},
    {C::Button5, 2, {C::ComboBox1, C::Edit2, C::Edit3, C::Edit4}, RelationLine},
    {C::Button6, 3, {C::ComboBox2, C::Edit5, C::Edit6, C::Edit7}, SubstitutionLine},
    {C::Button7, 4, {C::ComboBox3, C::Edit8, C::Edit9, C::Edit10}, SubstitutionLine},
    {C::Button8, 5, {C::Edit11, C::Edit12}, AngleAnswerLine},
    {C::Button9, 1, {C::Edit13}, StatementLine},
    {C::Button10, 2, {C::ComboBox4, C::Edit14, C::Edit15, C::Edit16}, RelationLine},
    {C::Button11, 3, {C::ComboBox5, C::Edit17, C::Edit18, C::Edit19}, SubstitutionLine},
    {C::Button12,
     4,
     {C::Edit20, C::Edit21, C::ComboBox7, C::ComboBox6, C::Edit22, C::Edit18, C::Edit19},
     OperationLine},
    {C::Button13, 5, {C::Edit20, C::Edit23, C::Edit24}, LengthAnswerLine},
}};

const LineButton *LineButtonOf(Control button)
{
    const auto found = std::find_if(LineButtons.begin(), LineButtons.end(),
                                    [button](const LineButton &b) { return b.button == button; });
    return found == LineButtons.end() ? nullptr : &*found;
}

const QString &LineEntry::answer() const
{
    const LineButton *row = LineButtonOf(button);
    Q_ASSERT(row && row->line == 5);
    // The answer is the last field of either panel: texts[1] for Button8, texts[2] for Button13.
    return texts[row->fields.size() - 1];
}

LineEntry ReadLine(const Window &window, Control button)
{
    const LineButton *row = LineButtonOf(button);
    Q_ASSERT(row);
    LineEntry entry{.button = button, .texts = {}, .panels = {}};
    for (std::size_t i = 0; i < row->fields.size(); ++i)
        entry.texts[i] = window.text(row->fields[i]);
    entry.panels = {window.isShown(Control::AlgoA), window.isShown(Control::AlgoL)};
    return entry;
}

LineDecision DecideLine(ExerciseState &state, const LineEntry &entry)
{
    const LineButton *row = LineButtonOf(entry.button);
    Q_ASSERT(row);
    // The check runs first, since the steps depend on its verdict.
    const Verdict verdict = row->check(state, entry.texts);
    return {row->line, verdict, StepsOf(state, row->line, verdict, entry.panels)};
}

} // namespace velorim
