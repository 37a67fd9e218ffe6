#pragma once

#include "classresults.h"

#include <QDate>
#include <QString>

class QPagedPaintDevice;

namespace velorim {

// The pupils that one page of the levels' sheet lists: a class on one page.
inline constexpr int LevelSheetRowsPerPage = 35;

// Paints the class's levels' sheet, to copy by hand into the school's software, on A4 pages in
// landscape of \a device, made on \a date: the pupils in the order of their names, each with
// the level of each skill from 1 to 4 (LevelOf with \a thresholds), "—" when not assessed, and
// the levels' meaning; LevelSheetRowsPerPage pupils a page, the headings repeated on each.
void PaintLevelSheet(QPagedPaintDevice &device, const ClassResults &results, QDate date,
                     const LevelThresholds &thresholds = {});

// Writes the levels' sheet as a PDF file at \a path, through a temporary file renamed at the end.
// \return empty when written, otherwise why not, in French.
QString WriteLevelSheetFile(const QString &path, const ClassResults &results, QDate date,
                            const LevelThresholds &thresholds = {});

} // namespace velorim
