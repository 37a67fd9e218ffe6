/*
 * Judges what the pupil types for the second line of the solution: a ratio, an angle's name and
 * the two sides of the fraction. Each predicate compares one typed part with what the exercise
 * state holds. CheckRelationLine chains them and returns at the first part that fails, so a pupil
 * learns of one mistake at a time.
 */
#include "relation.h"

#include "messages.h"
#include "naming.h"

namespace velorim {

namespace {

// \return whether \a text is the side name \a name with its letters in either order.
bool isSideName(QStringView text, const QString &name)
{
    // The empty text is refused here, so that an empty name in the state cannot match it.
    return !text.isEmpty() && IsNameOrSwapped(text, name);
}

} // namespace

bool IsRightRelation(const ExerciseState &state, QStringView text)
{
    switch (state.ExerciseType) {
    case 1:
    case 2:
    case 3:
        return text == u"cos";
    case 4:
    case 5:
    case 6:
        return text == u"sin";
    case 7:
    case 8:
    case 9:
        return text == u"tan";
    default:
        return false;
    }
}

bool IsAngleName(const ExerciseState &state, QStringView text)
{
    // An empty field must not equal names that are still empty.
    return !text.isEmpty() && (text == state.AngleName || text == state.AngleNameRev);
}

bool IsNumeratorName(const ExerciseState &state, QStringView text)
{
    return isSideName(text, state.NumeratorName);
}

bool IsDenominatorName(const ExerciseState &state, QStringView text)
{
    return isSideName(text, state.DenominatorName);
}

Verdict CheckRelationLine(const ExerciseState &state, QStringView relation, QStringView angle,
                          QStringView numerator, QStringView denominator)
{
    if (state.LinePending[1])
        return Verdict::refuse(messages::FirstLinePending);
    if (!IsRightRelation(state, relation))
        return Verdict::refuse(messages::WrongRelation);
    if (!IsAngleName(state, angle))
        return Verdict::refuse(messages::WrongAngleName);
    if (!IsNumeratorName(state, numerator))
        return Verdict::refuse(messages::WrongNumeratorName);
    if (!IsDenominatorName(state, denominator))
        return Verdict::refuse(messages::WrongDenominatorName);
    return Verdict::accept();
}

} // namespace velorim
