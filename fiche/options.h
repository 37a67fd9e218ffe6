#pragma once

#include "sheet.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace velorim {

// The worksheet's limits: 1 to 40 exercises, numbered 0 to 999 999 999.
inline constexpr int MinExercises = 1;
inline constexpr int MaxExercises = 40;
inline constexpr int DefaultExercises = 10;
inline constexpr quint32 MaxSheetNumber = 999999999;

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
// --sortie FILE (each also as --option=value) and -h or --help.
ParsedOptions ParseFicheOptions(const QStringList &arguments);

// \return the help that --help prints, in French.
QString FicheHelp();

// \return a sheet number taken from the clock, which changes every second.
quint32 ClockSheetNumber();

// \return the file name offered for a sheet: fiche-<number>.pdf.
QString DefaultSheetFileName(quint32 number);

} // namespace velorim
