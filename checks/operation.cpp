#include "operation.h"

#include "messages.h"
#include "naming.h"
#include "relation.h"
#include "substitution.h"

namespace velorim {

Verdict CheckOperationLine(QStringView first, QStringView second, bool productExpected,
                           const OperationLineTexts &line)
{
    if (first.isEmpty() || second.isEmpty())
        return Verdict::refuse(messages::EmptyOperand);
    // A quotient divides the measure by the ratio: the name was under line 3's bar.
    const bool firstIsName = !productExpected;
    const bool firstMatches =
        firstIsName ? IsNameOrSwapped(first, line.underBar) : first == line.underBar;
    if (!firstMatches)
        return Verdict::refuse(messages::WrongOperand);
    const bool secondMatches =
        firstIsName ? second == line.overBar : IsNameOrSwapped(second, line.overBar);
    if (!secondMatches)
        return Verdict::refuse(messages::WrongOperand);
    if (line.operation.isEmpty())
        return Verdict::refuse(messages::MissingOperation);
    if (line.operation != (productExpected ? u"x" : u":"))
        return Verdict::refuse(messages::WrongOperation);
    return Verdict::accept();
}

Verdict CheckOperation(const ExerciseState &state, const OperationLineTexts &line)
{
    if (state.LinePending[3])
        return Verdict::refuse(messages::EarlierLinesPending);
    if (!IsRightRelation(state, line.relation))
        return Verdict::refuse(messages::WrongRelation);
    if (!IsAngleEntry(state, line.angle))
        return Verdict::refuse(messages::WrongAngleEntry);
    // Type 6 leaves 0, so the name comes first; type 7 leaves 1, so the measure does.
    if (state.ExerciseType % 3 == 0)
        return CheckOperationLine(line.name, line.measure, false, line);
    return CheckOperationLine(line.measure, line.name, true, line);
}

} // namespace velorim
