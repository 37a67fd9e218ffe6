/*
 * Builds a figure from an exercise's state and paints it into the given area.
 */
#include "exercisefigure.h"

#include "figure.h"
#include "figurepainter.h"

#include <QPainter>

namespace velorim {

void PaintExerciseFigure(QPainter &painter, const ExerciseState &state, const QRectF &area)
{
    PaintFigure(painter, BuildFigure(state), area);
}

} // namespace velorim
