#include "exercisefigure.h"

#include <QPainter>

namespace velorim {

void PaintExerciseFigure(QPainter &painter, const ExerciseState &state, const QRectF &area)
{
    // The figure model and its painter are shared with the trainer; until they are built in,
    // the figure's place stays empty.
    Q_UNUSED(painter);
    Q_UNUSED(state);
    Q_UNUSED(area);
}

} // namespace velorim
