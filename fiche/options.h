#pragma once

#include "sheet.h"
#include "sheetwriter.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace velorim {

// What the terminal asks for.
struct FicheOptions
{
    bool help = false;
    int exercises = DefaultExercises;
    // Nothing: a number from the clock.
    std::optional<quint32> number;
    KindChoice kinds;
    // As the printed number given says; new sheets are drawn realistically.
    DrawStyle draws = DrawStyle::Realistic;
    // Empty: fiche-<number>.pdf in the current folder (fiches-<number>.pdf for a class set).
    QString output;
    SheetLayout layout;
    // The key, in its own file beside the sheets (KeyFilePath), or left out.
    bool withKey = true;
    // Different sheets, one a pupil, numbered from the sheet's number on: as many as asked,
    // or as names in the list.
    std::optional<int> sheets;
    // The list of the pupils' names, one a sheet; empty for none.
    QString namesFile;

    // The class's results instead of a sheet: the folder of the reports, and where to write
    // the spreadsheet's CSV table, the file for Moodle's grade import, the PDF summary and the
    // PDF sheet of the levels (at least one of them).
    QString classFolder;
    QString csvOutput;
    QString moodleOutput;
    QString pdfOutput;
    QString levelsOutput;
};

// The options, or the one French line that says what is wrong with them.
struct ParsedOptions
{
    FicheOptions options;
    QString error;
};

// Reads the arguments that follow the program's name: --exercices N, --numero N, --types LIST,
// --sortie FILE, --par-page N, --lignes, --recto-verso, --sans-corrige, --serie N and
// --eleves FILE for sheets, or --classe FOLDER with one or more of --csv FILE, --moodle FILE,
// --pdf FILE and --niveaux FILE for the class's results (each also as --option=value), and -h or
// --help. --numero also takes a sheet's printed number, which gives the count and the kinds.
ParsedOptions ParseFicheOptions(const QStringList &arguments);

// \return whether \a arguments name only files and folders that exist, none of them beginning
// like an option: the reports that the window is to open.
bool NamesReports(const QStringList &arguments);

// \return the help that --help prints, in French.
QString FicheHelp();

// \return a sheet number taken from the clock, which changes every second.
quint32 ClockSheetNumber();

// \return the file name offered for a sheet: fiche-<printed number>.pdf; for a class set of
// \a sheets sheets, fiches-<first printed number>.pdf.
QString DefaultSheetFileName(const SheetId &sheet, int sheets = 1);

} // namespace velorim
