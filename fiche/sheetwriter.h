#pragma once

#include "sheet.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

class QPagedPaintDevice;

namespace velorim {

// What a worksheet is made of.
struct SheetRequest
{
    quint32 number = 0;
    int exercises = 10;
    KindChoice kinds;
    QDate date;

    // \return the sheet as its printed number names it.
    SheetId id() const { return {number, exercises, kinds}; }
};

// Paints the worksheet on A4 pages of \a device: a header with "Trigonométrie", the sheet's
// printed number and date, and the line that tells how to check it in the trainer; each
// exercise numbered, with its statement as the trainer shows it, its
// figure and room to work, never split across two pages; then "Corrigé", the worked lines of
// every exercise.
void PaintSheet(QPagedPaintDevice &device, const SheetRequest &request,
                const std::vector<SheetExercise> &exercises);

// Writes the worksheet as a PDF file at \a path, through a temporary file renamed at the end,
// so that a failure leaves no file behind (and an older file as it was).
// \return empty when written, otherwise why the file could not be written, in French.
QString WriteSheetFile(const QString &path, const SheetRequest &request);

} // namespace velorim
