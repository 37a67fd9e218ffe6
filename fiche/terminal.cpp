#include "terminal.h"

#include "classpdf.h"
#include "classresults.h"
#include "filewriting.h"
#include "sheetwriter.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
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

ExitCode WriteClassFromTerminal(const FicheOptions &options, QTextStream &output,
                                QTextStream &errors)
{
    const QFileInfo folder(options.classFolder);
    const QString shown = QDir::toNativeSeparators(options.classFolder);
    QString wrong;
    if (!folder.exists())
        wrong = QStringLiteral("le dossier « %1 » n'existe pas").arg(shown);
    else if (!folder.isDir())
        wrong = QStringLiteral("« %1 » n'est pas un dossier").arg(shown);
    else if (!folder.isReadable() || !folder.isExecutable())
        wrong = QStringLiteral("le dossier « %1 » ne peut pas être lu").arg(shown);
    if (!wrong.isEmpty()) {
        errors << Program << wrong << ".\n";
        return ExitCode::WrongOptions;
    }

    ClassResults results;
    AddReportFiles(results, {options.classFolder});
    const std::size_t read = results.pupils.size();
    const std::size_t aside = results.setAside.size();
    output << ReportsReadText(read) << QStringLiteral(" dans « %1 »").arg(shown);
    if (aside > 0)
        output << QStringLiteral(", ") << SetAsideText(aside) << QStringLiteral(" :");
    output << '\n';
    for (const SetAsideFile &file : results.setAside)
        output << "  " << QFileInfo(file.path).fileName() << " : " << file.reason << ".\n";

    ExitCode code = ExitCode::Done;
    const auto written = [&](const QString &path, const QString &failure, const QString &what,
                             const QString &done) {
        if (failure.isEmpty()) {
            output << done << QDir::toNativeSeparators(path) << '\n';
            return;
        }
        errors << Program << "impossible d'écrire " << what << " : " << failure << ".\n";
        code = ExitCode::NotWritten;
    };
    if (!options.csvOutput.isEmpty())
        written(options.csvOutput, WriteFileBytes(options.csvOutput, ClassCsv(results)),
                QStringLiteral("le tableau"), QStringLiteral("Tableau écrit dans "));
    if (!options.pdfOutput.isEmpty())
        written(options.pdfOutput,
                WriteClassSummaryFile(options.pdfOutput, results, QDate::currentDate()),
                QStringLiteral("la synthèse"), QStringLiteral("Synthèse écrite dans "));
    return code;
}

} // namespace velorim
