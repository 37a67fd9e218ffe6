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
};

// The options, or the one French line that says what is wrong with them.
struct ParsedOptions
{
    FicheOptions options;
    QString error;
};

// Reads the arguments that follow the program's name: --exercices N, --numero N, --types LIST,
// --sortie FILE (each also as --option=value) and -h or --help. --numero also takes a sheet's
// printed number, which gives the count and the kinds.
ParsedOptions ParseFicheOptions(const QStringList &arguments);

// \return the help that --help prints, in French.
QString FicheHelp();

// \return a sheet number taken from the clock, which changes every second.
quint32 ClockSheetNumber();

// \return the file name offered for a sheet: fiche-<printed number>.pdf.
QString DefaultSheetFileName(const SheetId &sheet);

} // namespace velorim
