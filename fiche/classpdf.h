#pragma once

#include "classresults.h"

#include <QDate>
#include <QString>

class QPagedPaintDevice;

namespace velorim {

// Paints the class's summary on one A4 page in landscape of \a device, made on \a date: the
// class, the period and the number of pupils; a table of the pupils by skills, each cell on
// the colour of its mastery with its percent and the mark of a skill to see again with the
// teacher, the exercises done and the first tries, then the class's mean; the colours'
// meaning; and, skill by skill, the pupils to see again. However many pupils, it stays on one
// page: the rows grow smaller.
void PaintClassSummary(QPagedPaintDevice &device, const ClassResults &results, QDate date);

// Writes the summary as a one-page PDF file at \a path, through a temporary file renamed at the
// end. \return empty when written, otherwise why not, in French.
QString WriteClassSummaryFile(const QString &path, const ClassResults &results, QDate date);

} // namespace velorim
