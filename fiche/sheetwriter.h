#pragma once

#include "sheet.h"

#include <QDate>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

class QPagedPaintDevice;
class QPdfWriter;

namespace velorim {

// How many exercises a page holds: on a compact sheet, where the pupil writes on their own
// paper, 4 by default and up to 6, the most at which statements and figures stay readable; with
// ruled rows to write under each exercise, 2 at most.
inline constexpr int MinPerPage = 1;
inline constexpr int CompactPerPage = 4;
inline constexpr int MaxCompactPerPage = 6;
inline constexpr int MaxRuledPerPage = 2;

// How a pupil's sheet is laid out.
struct SheetLayout
{
    // Ruled rows under each exercise for the pupil's working; without them the sheet is compact
    // and the pupil works on their own paper.
    bool ruled = false;
    // Exercises on a page, from MinPerPage to maxPerPage(); 0 for the default.
    int perPage = 0;
    // Each pupil's sheet on an even number of pages, so that printed on both sides two pupils'
    // sheets never share a sheet of paper: a blank page closes a sheet of an odd count.
    bool doubleSided = false;

    // \return the most exercises a page holds in this layout.
    int maxPerPage() const { return ruled ? MaxRuledPerPage : MaxCompactPerPage; }
    // \return the exercises a page holds.
    int exercisesPerPage() const
    {
        return perPage > 0 ? qMin(perPage, maxPerPage()) : qMin(CompactPerPage, maxPerPage());
    }
    // \return the pages of one pupil's sheet of \a exercises exercises, a blank page included.
    int pages(int exercises) const;
};

// What a teacher asks for: one sheet, or a class set of different sheets, with their key.
struct SheetRequest
{
    quint32 number = 0;
    int exercises = DefaultExercises;
    KindChoice kinds;
    // Plain only for a sheet printed before realistic draws, asked for again by its number.
    DrawStyle draws = DrawStyle::Realistic;
    QDate date;
    SheetLayout layout;
    // The sheets of the set, numbered from number on (SheetSet).
    int sheets = 1;
    // The pupils' names, one a sheet in the set's order, or none: the sheets then leave a line
    // for the name.
    QStringList names;
    // The pupils' class, printed on every sheet, or empty: the sheets then leave a line for it.
    QString className;

    // \return the first sheet as its printed number names it.
    SheetId id() const { return {number, exercises, kinds, draws}; }
    // \return every sheet of the set.
    std::vector<SheetId> sheetIds() const;
};

// Sets \a writer up for sheets and keys: A4 pages with their margins, 600 dots an inch, the
// document's \a title.
void SetUpSheetWriter(QPdfWriter &writer, const QString &title);

// Paints the pupils' sheets on A4 pages of \a device, each one after the other from a new page:
// a header with "Trigonométrie", the sheet's printed number, the date, the pupil's name and
// class or a line for each (a name too long for its line printed smaller), which exercises it
// holds on how many pages and the line that tells how to check them in the trainer; then its
// exercises, the same number on every page, each with its statement as the trainer shows it and
// its figure, and ruled rows to work where the layout asks for them; each page after the first
// names the sheet and the pupil again. \return the box of each exercise's figure on its page, in
// the device's units, in the sheets' order.
std::vector<QRectF> PaintSheets(QPagedPaintDevice &device, const SheetRequest &request);

// Paints the key of every sheet of the set on A4 pages of \a device, in the set's order, each
// from a new page under "Corrigé" with the sheet's number, which exercises it answers and the
// pupil's name: the worked lines of every exercise, in columns.
void PaintKeys(QPagedPaintDevice &device, const SheetRequest &request);

// \return what the sheets of \a request are, written at \a sheetsPath: "Fiche n° 2026-1234 :
// 12 exercices sur 3 pages, écrits dans fiche.pdf", or for a class set "30 fiches différentes, n°
// 2026-1234 à 2055-1232 : 12 exercices sur 3 pages chacune, 90 pages écrites dans fiches.pdf".
QString SheetsWrittenText(const SheetRequest &request, const QString &sheetsPath);

// \return where the key of the sheets of \a request was written: "Corrigé écrit dans
// fiche-corrige.pdf", or for a class set "Corrigés des 30 fiches, dans le même ordre, écrits
// dans fiches-corrige.pdf".
QString KeysWrittenText(const SheetRequest &request, const QString &keyPath);

// \return the key's file beside the sheets' file \a sheetsPath: "fiche.pdf" gives
// "fiche-corrige.pdf".
QString KeyFilePath(const QString &sheetsPath);

// Why a sheet's file was not written.
struct SheetWriteFailure
{
    // What was not written, in French: "la fiche", "les fiches", "le corrigé", "les corrigés";
    // empty when every file was written.
    QString what;
    // Why, in French, naming the file.
    QString reason;

    bool failed() const { return !what.isEmpty(); }
};

// Writes the sheets as a PDF file at \a sheetsPath and, unless \a keyPath is empty, their key
// at \a keyPath, each through a temporary file renamed at the end, so that a failure leaves no
// file behind (and an older file as it was); the key is written only once the sheets are.
// \return what could not be written and why, or no failure.
SheetWriteFailure WriteSheetFiles(const SheetRequest &request, const QString &sheetsPath,
                                  const QString &keyPath);

} // namespace velorim
