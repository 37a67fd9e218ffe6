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

// Reads the reports of the class's folder, says on \a output how many were read and which files
// were set aside and why, and writes the CSV table and the PDF summary that the options ask
// for; prints on \a errors why the folder cannot be read (WrongOptions) or a file cannot be
// written (NotWritten: every other file is written still). Needs a QGuiApplication.
ExitCode WriteClassFromTerminal(const FicheOptions &options, QTextStream &output,
                                QTextStream &errors);

} // namespace velorim
