#pragma once

#include "exercisestate.h"

#include <QRectF>

class QPainter;

namespace velorim {

// Paints the figure of the exercise in \a state, as the trainer draws it, into \a area.
void PaintExerciseFigure(QPainter &painter, const ExerciseState &state, const QRectF &area);

} // namespace velorim
