#pragma once

#include "sheet.h"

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
    // Empty: fiche-<number>.pdf in the current folder.
    QString output;

    // The class's results instead of a sheet: the folder of the reports, and where to write
    // the CSV table and the PDF summary (at least one of them).
    QString classFolder;
    QString csvOutput;
    QString pdfOutput;
};

// The options, or the one French line that says what is wrong with them.
struct ParsedOptions
{
    FicheOptions options;
    QString error;
};

// Reads the arguments that follow the program's name: --exercices N, --numero N, --types LIST,
// --sortie FILE for a sheet, or --classe FOLDER with --csv FILE, --pdf FILE or both for the
// class's results (each also as --option=value), and -h or --help. --numero also takes a
// sheet's printed number, which gives the count and the kinds.
ParsedOptions ParseFicheOptions(const QStringList &arguments);

// \return whether \a arguments name only files and folders that exist, none of them beginning
// like an option: the reports that the window is to open.
bool NamesReports(const QStringList &arguments);

// \return the help that --help prints, in French.
QString FicheHelp();

// \return a sheet number taken from the clock, which changes every second.
quint32 ClockSheetNumber();

// \return the file name offered for a sheet: fiche-<printed number>.pdf.
QString DefaultSheetFileName(const SheetId &sheet);

} // namespace velorim
