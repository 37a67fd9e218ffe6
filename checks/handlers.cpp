#include "handlers.h"

#include "answer.h"
#include "operation.h"
#include "progression.h"
#include "relation.h"
#include "statement.h"
#include "substitution.h"

namespace velorim {

namespace {

using C = Control;

Verdict checkStatement(ExerciseState &state, Window &window, Control field)
{
    const Verdict verdict = CheckStatement(state, window.text(field));
    ApplyLineVerdict(verdict, state, window, 1);
    return verdict;
}

Verdict checkRelation(ExerciseState &state, Window &window, Control relation, Control angle,
                      Control numerator, Control denominator)
{
    const Verdict verdict = CheckRelationLine(state, window.text(relation), window.text(angle),
                                              window.text(numerator), window.text(denominator));
    ApplyLineVerdict(verdict, state, window, 2);
    return verdict;
}

Verdict checkSubstitution(ExerciseState &state, Window &window, Control relation, Control angle,
                          Control numerator, Control denominator, int line)
{
    const Verdict verdict = CheckSubstitutionLine(state, window.text(relation), window.text(angle),
                                                  window.text(numerator), window.text(denominator));
    ApplyLineVerdict(verdict, state, window, line);
    return verdict;
}

} // namespace

Verdict Button4Click(ExerciseState &state, Window &window)
{
    return checkStatement(state, window, C::Edit1);
}

Verdict Button9Click(ExerciseState &state, Window &window)
{
    return checkStatement(state, window, C::Edit13);
}

Verdict Button5Click(ExerciseState &state, Window &window)
{
    return checkRelation(state, window, C::ComboBox1, C::Edit2, C::Edit3, C::Edit4);
}

Verdict Button10Click(ExerciseState &state, Window &window)
{
    return checkRelation(state, window, C::ComboBox4, C::Edit14, C::Edit15, C::Edit16);
}

Verdict Button6Click(ExerciseState &state, Window &window)
{
    return checkSubstitution(state, window, C::ComboBox2, C::Edit5, C::Edit6, C::Edit7, 3);
}

Verdict Button11Click(ExerciseState &state, Window &window)
{
    return checkSubstitution(state, window, C::ComboBox5, C::Edit17, C::Edit18, C::Edit19, 3);
}

Verdict Button7Click(ExerciseState &state, Window &window)
{
    return checkSubstitution(state, window, C::ComboBox3, C::Edit8, C::Edit9, C::Edit10, 4);
}

Verdict Button12Click(ExerciseState &state, Window &window)
{
    const OperationLineTexts line = {
        .name = window.text(C::Edit20),
        .measure = window.text(C::Edit21),
        .operation = window.text(C::ComboBox7),
        .relation = window.text(C::ComboBox6),
        .angle = window.text(C::Edit22),
        .overBar = window.text(C::Edit18),
        .underBar = window.text(C::Edit19),
    };
    const Verdict verdict = CheckOperation(state, line);
    ApplyLineVerdict(verdict, state, window, 4);
    return verdict;
}

Verdict Button8Click(ExerciseState &state, Window &window)
{
    const Verdict verdict =
        CheckAngleAnswerLine(state, window.text(C::Edit11), window.text(C::Edit12));
    ApplyAnswerVerdict(verdict, state, window);
    return verdict;
}

Verdict Button13Click(ExerciseState &state, Window &window)
{
    state.AngleRad = AngleRadians(state.AngleDeg);
    const Verdict verdict = CheckLengthAnswerLine(state, window.text(C::Edit20),
                                                  window.text(C::Edit23), window.text(C::Edit24));
    ApplyAnswerVerdict(verdict, state, window);
    return verdict;
}

} // namespace velorim
