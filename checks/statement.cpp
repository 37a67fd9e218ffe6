#include "statement.h"

#include "messages.h"
#include "naming.h"

namespace velorim {

Verdict CheckStatement(const ExerciseState &state, QStringView text)
{
    if (!state.LinePending[1])
        return Verdict::ignore();
    const QString rightAngle = QStringLiteral(" rectangle en ") + state.RightVertex;
    QString ordering;
    for (int k = 1; k <= 6; ++k) {
        TriangleOrdering(state, k, ordering);
        if (text == QString(QStringLiteral("Dans le triangle ") + ordering + rightAngle) ||
            text == QString(QStringLiteral("Dans ") + ordering + rightAngle))
            return Verdict::accept();
    }
    return Verdict::refuse(messages::StatementRefused);
}

} // namespace velorim
