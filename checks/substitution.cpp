/*
 * Compares the parts of the relation with values to the texts expected for the exercise in
 * progress. ExerciseType decides, for each field of the fraction, between the sought side's name
 * and a given measure, and CheckSubstitutionLine chains the part checks, stopping at the first
 * refusal.
 */
#include "substitution.h"

#include "decimaltext.h"
#include "messages.h"
#include "relation.h"

namespace velorim {

bool IsAngleEntry(const ExerciseState &state, QStringView text)
{
    if (text.isEmpty())
        return false;
    if (!state.LengthMode)
        return IsAngleName(state, text);
    const QString measure = AngleText(state.AngleDeg);
    // Only one degree sign is taken off: for 35, "35°" matches but "35°°" does not.
    return text == measure || (text.endsWith(QChar(0x00B0)) && text.chopped(1) == measure);
}

bool IsNumeratorEntry(const ExerciseState &state, QStringView text)
{
    if (text.isEmpty())
        return false;
    // Types 1, 4 and 7 expect measures in both fields: type 1 is Adj over Hyp. Type 2 expects a
    // name here, over the measure of Hyp.
    switch (state.ExerciseType) {
    case 2:
    case 5:
    case 8:
        return IsNumeratorName(state, text);
    case 1:
    case 3:
        return text == LengthText(state.Adj);
    case 4:
    case 6:
    case 7:
    case 9:
        return text == LengthText(state.Opp);
    default:
        return false;
    }
}

bool IsDenominatorEntry(const ExerciseState &state, QStringView text)
{
    if (text.isEmpty())
        return false;
    switch (state.ExerciseType) {
    case 3:
    case 6:
    case 9:
        return IsDenominatorName(state, text);
    case 1:
    case 2:
    case 4:
    case 5:
        return text == LengthText(state.Hyp);
    case 7:
    case 8:
        return text == LengthText(state.Adj);
    default:
        return false;
    }
}

Verdict CheckSubstitutionLine(const ExerciseState &state, QStringView relation, QStringView angle,
                              QStringView numerator, QStringView denominator)
{
    if (state.LinePending[2])
        return Verdict::refuse(messages::EarlierLinesPending);
    if (!IsRightRelation(state, relation))
        return Verdict::refuse(messages::WrongRelation);
    if (!IsAngleEntry(state, angle))
        return Verdict::refuse(messages::WrongAngleEntry);
    if (!IsNumeratorEntry(state, numerator))
        return Verdict::refuse(messages::WrongNumeratorEntry);
    if (!IsDenominatorEntry(state, denominator))
        return Verdict::refuse(messages::WrongDenominatorEntry);
    return Verdict::accept();
}

} // namespace velorim
