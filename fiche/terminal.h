#pragma once

#include "options.h"

#include <optional>

class QTextStream;

namespace velorim {

// The exit codes of the program run from a terminal.
enum class ExitCode
{
    Done = 0,
    WrongOptions = 1,
    NotWritten = 2,
};

// Prints the help, or the one French line that says what is wrong with the options, on
// \a errors. \return the exit code then, or nothing when a sheet is to be written.
std::optional<ExitCode> AnswerOptions(const ParsedOptions &parsed, QTextStream &output,
                                      QTextStream &errors);

// Writes the sheet that the options ask for and says where on \a output, or prints why it could
// not be written on \a errors. Needs a QGuiApplication.
ExitCode WriteSheetFromTerminal(const FicheOptions &options, QTextStream &output,
                                QTextStream &errors);

} // namespace velorim
