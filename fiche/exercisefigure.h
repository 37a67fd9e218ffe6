#pragma once

#include "exercisestate.h"

#include <QRectF>

class QPainter;

namespace velorim {

// Paints the figure of the exercise in \a state into \a area with the painter's font, as the
// trainer draws it for a new exercise.
void PaintExerciseFigure(QPainter &painter, const ExerciseState &state, const QRectF &area);

} // namespace velorim
