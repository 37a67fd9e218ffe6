/*
 * Adapts the checks of the working lines to one signature, so that the table of buttons can hold
 * them as function pointers. The slots of LineTexts go to the checks by position: reordering a
 * button's fields means changing the indexes here too.
 */
#include "handlers.h"

#include "answer.h"
#include "operation.h"
#include "relation.h"
#include "statement.h"
#include "substitution.h"

namespace velorim {

Verdict StatementLine(ExerciseState &state, const LineTexts &texts)
{
    return CheckStatement(state, texts[0]);
}

Verdict RelationLine(ExerciseState &state, const LineTexts &texts)
{
    return CheckRelationLine(state, texts[0], texts[1], texts[2], texts[3]);
}

Verdict SubstitutionLine(ExerciseState &state, const LineTexts &texts)
{
    return CheckSubstitutionLine(state, texts[0], texts[1], texts[2], texts[3]);
}

Verdict OperationLine(ExerciseState &state, const LineTexts &texts)
{
    const OperationLineTexts line = {
        .name = texts[0],
        .measure = texts[1],
        .operation = texts[2],
        .relation = texts[3],
        .angle = texts[4],
        .overBar = texts[5],
        .underBar = texts[6],
    };
    return CheckOperation(state, line);
}

Verdict AngleAnswerLine(ExerciseState &state, const LineTexts &texts)
{
    return CheckAngleAnswerLine(state, texts[0], texts[1]);
}

Verdict LengthAnswerLine(ExerciseState &state, const LineTexts &texts)
{
    // Comes before the check, so that AngleRad already matches AngleDeg when the check runs.
    state.AngleRad = AngleRadians(state.AngleDeg);
    return CheckLengthAnswerLine(state, texts[0], texts[1], texts[2]);
}

} // namespace velorim
