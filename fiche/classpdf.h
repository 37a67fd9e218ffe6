#pragma once

#include "classresults.h"

#include <QDate>
#include <QFont>
#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace velorim {

// \return the font of the class's printed pages at \a points: DejaVu Sans, without ligatures, so
// that the text copied or read from the PDF is the text written ("fi", not "ﬁ").
QFont ClassPrintFont(qreal points, bool bold = false);

// The most pupils that one page of the summary lists.
inline constexpr int SummaryRowsPerPage = 40;

// Paints the class's summary on A4 pages in landscape of \a device, made on \a date: the class,
// the period and the number of pupils; a table of the pupils by skills, each cell on the colour
// of its level (\a thresholds) with its percent and the mark of a skill to see again with the
// teacher, the exercises done and the first tries, then the class's mean; the levels' meaning;
// and, skill by skill, the pupils to see again. Up to SummaryRowsPerPage pupils a page, the
// headings repeated on each.
void PaintClassSummary(QPagedPaintDevice &device, const ClassResults &results, QDate date,
                       const LevelThresholds &thresholds = {});

// Writes a PDF file of the class's results at \a path, A4 pages in landscape titled \a title,
// which \a paint paints, through a temporary file renamed at the end. \return empty when written,
// otherwise why not, in French.
QString WriteClassPdfFile(const QString &path, const QString &title,
                          const std::function<void(QPagedPaintDevice &)> &paint);

// Writes the summary as a PDF file at \a path, through a temporary file renamed at the end.
// \return empty when written, otherwise why not, in French.
QString WriteClassSummaryFile(const QString &path, const ClassResults &results, QDate date,
                              const LevelThresholds &thresholds = {});

} // namespace velorim
