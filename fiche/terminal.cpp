#include "terminal.h"

#include "sheetwriter.h"

#include <QDate>
#include <QDir>
#include <QTextStream>

namespace velorim {

namespace {

const QString Program = QStringLiteral("velorim-fiche : ");

} // namespace

std::optional<ExitCode> AnswerOptions(const ParsedOptions &parsed, QTextStream &output,
                                      QTextStream &errors)
{
    if (!parsed.error.isEmpty()) {
        errors << Program << parsed.error << ".\n";
        return ExitCode::WrongOptions;
    }
    if (parsed.options.help) {
        output << FicheHelp();
        return ExitCode::Done;
    }
    return std::nullopt;
}

ExitCode WriteSheetFromTerminal(const FicheOptions &options, QTextStream &output,
                                QTextStream &errors)
{
    const SheetRequest request{options.number.value_or(ClockSheetNumber()), options.exercises,
                               options.kinds, QDate::currentDate()};
    const QString path =
        options.output.isEmpty() ? DefaultSheetFileName(request.id()) : options.output;
    const QString failure = WriteSheetFile(path, request);
    if (!failure.isEmpty()) {
        errors << Program << "impossible d'écrire la fiche : " << failure << ".\n";
        return ExitCode::NotWritten;
    }
    const QString made = request.exercises > 1 ? QStringLiteral("exercices et leur corrigé")
                                               : QStringLiteral("exercice et son corrigé");
    output << QStringLiteral("Fiche n° %1 : %2 %3 écrits dans %4\n")
                  .arg(SheetNumberText(request.id()))
                  .arg(request.exercises)
                  .arg(made, QDir::toNativeSeparators(path));
    return ExitCode::Done;
}

} // namespace velorim
