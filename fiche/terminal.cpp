/*
 * Runs the teacher's program from the command line, with results going to one stream and refusals
 * or failed writes to another. AnswerOptions settles a mistake in the options or a request for
 * help; its empty return means the work is still to be done. That work is either a SheetRequest
 * filled from the options and written as sheets with their key, or a folder of reports gathered
 * into one ClassResults from which the exports are made. WrongOptions means input refused before
 * any file is written, NotWritten that a file could not be.
 */
#include "terminal.h"

#include "classexport.h"
#include "classlevels.h"
#include "classpdf.h"
#include "classresults.h"
#include "classsheet.h"
#include "filewriting.h"
#include "identifierdialog.h"
#include "nameslist.h"
#include "sheetset.h"
#include "sheetwriter.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace velorim {

namespace {

// Starts each message sent to errors; the messages add their own full stop, so a reason passed in
// must come without one.
const QString Program = QStringLiteral("velorim-fiche : ");

} // namespace

// The error is tested before help, so a command line with both gets the error and WrongOptions.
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

// The names list is read before anything is written, because it can refuse the request and also
// sets the number of sheets, the names and the class.
ExitCode WriteSheetFromTerminal(const FicheOptions &options, QTextStream &output,
                                QTextStream &errors)
{
    SheetRequest request;
    request.number = options.number.value_or(ClockSheetNumber());
    request.exercises = options.exercises;
    request.kinds = options.kinds;
    request.draws = options.draws;
    request.date = QDate::currentDate();
    request.layout = options.layout;
    // options.sheets itself stays optional: the check against the names must tell a count that was
    // asked for from this default of 1.
    request.sheets = options.sheets.value_or(1);
    if (!options.namesFile.isEmpty()) {
        const QString shown = QDir::toNativeSeparators(options.namesFile);
        const PupilNames names = ReadPupilNamesFile(options.namesFile);
        if (!names.error.isEmpty()) {
            errors << Program << QStringLiteral("impossible de lire la liste « %1 » : ").arg(shown)
                   << names.error << ".\n";
            return ExitCode::WrongOptions;
        }
        // With 28 names, --serie 30 is refused, --serie 28 passes, and leaving it out gives 28
        // sheets.
        if (options.sheets && *options.sheets != names.names.size()) {
            errors << Program
                   << QStringLiteral("--serie %1 ne va pas avec les %2 noms de « %3 » : une "
                                     "fiche par élève ; retirez --serie")
                          .arg(*options.sheets)
                          .arg(names.names.size())
                          .arg(shown)
                   << ".\n";
            return ExitCode::WrongOptions;
        }
        request.sheets = static_cast<int>(names.names.size());
        request.names = names.names;
        request.className = names.className;
        output << QStringLiteral("Liste « %1 » : ").arg(shown) << NamesReadText(names) << '\n';
    }
    // The default name depends on request.sheets, so it is chosen only after the names have set
    // that count.
    const QString path = options.output.isEmpty()
                             ? DefaultSheetFileName(request.id(), request.sheets)
                             : options.output;
    // An empty path stands for no key, both for WriteSheetFiles and for the last message below.
    const QString keyPath = options.withKey ? KeyFilePath(path) : QString();
    const SheetWriteFailure failure = WriteSheetFiles(request, path, keyPath);
    // A failure of the key alone also ends here; the sheets' file has been written by then.
    if (failure.failed()) {
        errors << Program << "impossible d'écrire " << failure.what << " : " << failure.reason
               << ".\n";
        return ExitCode::NotWritten;
    }
    output << SheetsWrittenText(request, QDir::toNativeSeparators(path)) << '\n';
    if (!keyPath.isEmpty())
        output << KeysWrittenText(request, QDir::toNativeSeparators(keyPath)) << '\n';
    return ExitCode::Done;
}

// The reports read, set aside or in doubt are listed before any export, so the listing appears
// even if a write fails or no export is asked for.
ExitCode WriteClassFromTerminal(const FicheOptions &options, QTextStream &output,
                                QTextStream &errors)
{
    const QFileInfo folder(options.classFolder);
    const QString shown = QDir::toNativeSeparators(options.classFolder);
    QString wrong;
    // A missing folder would fail the later tests too, so the most precise reason comes first. On
    // Unix, opening files inside a folder takes the execute permission as well as read.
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

    // The identifiers as the teacher corrected them in the window, as the window reads them.
    ClassResults results;
    results.corrections = SavedCorrections();
    AddReportFiles(results, {options.classFolder}, QDateTime::currentDateTimeUtc());
    const std::size_t read = results.pupils.size();
    const std::size_t aside = results.setAside.size();
    output << ReportsReadText(read) << QStringLiteral(" dans « %1 »").arg(shown);
    if (aside > 0)
        output << QStringLiteral(", ") << SetAsideText(aside) << QStringLiteral(" :");
    output << '\n';
    // A file's name is one line of the listing, whatever it holds.
    for (const SetAsideFile &file : results.setAside)
        output << "  " << ListedFileName(file.path) << " : " << file.reason << ".\n";
    const std::vector<SetAsideFile> doubts = FilesInDoubt(results);
    if (!doubts.empty())
        output << Capitalized(InDoubtText(doubts.size())) << QStringLiteral(" :\n");
    for (const SetAsideFile &file : doubts)
        output << "  " << ListedFileName(file.path) << " : " << file.reason << ".\n";

    // Starts at Done and can only change to NotWritten, so a later success does not hide an
    // earlier failure.
    ExitCode code = ExitCode::Done;
    // Only reports a write already made while its arguments were evaluated; an empty failure means
    // success. If the table fails and the summary succeeds, both are reported and the result is
    // NotWritten.
    const auto written = [&](const QString &path, const QString &failure, const QString &what,
                             const QString &done) {
        if (failure.isEmpty()) {
            output << done << QDir::toNativeSeparators(path) << '\n';
            return;
        }
        errors << Program << "impossible d'écrire " << what << " : " << failure << ".\n";
        code = ExitCode::NotWritten;
    };
    // Read once, so that all the exports of a run use the same thresholds.
    const LevelThresholds thresholds = SavedThresholds();
    if (!options.csvOutput.isEmpty())
        written(options.csvOutput, WriteFileBytes(options.csvOutput, ClassCsv(results, thresholds)),
                QStringLiteral("le tableau"), QStringLiteral("Tableau écrit dans "));
    if (!options.moodleOutput.isEmpty()) {
        // Kept in a variable because the lists of pupils to mention are needed after the bytes are
        // written.
        const MoodleGrades grades = MoodleCsv(results, thresholds);
        written(options.moodleOutput, WriteFileBytes(options.moodleOutput, grades.csv),
                QStringLiteral("le fichier pour Moodle"),
                QStringLiteral("Fichier pour Moodle écrit dans "));
        if (!grades.withoutIdentifier.empty())
            output << WithoutIdentifierText(grades.withoutIdentifier) << '\n';
        if (!grades.inDoubt.empty())
            output << InDoubtLeftOutText(grades.inDoubt) << '\n';
    }
    // This export and the next write their own file and return the failure text directly, where
    // the two above build bytes for WriteFileBytes.
    if (!options.pdfOutput.isEmpty())
        written(options.pdfOutput,
                WriteClassSummaryFile(options.pdfOutput, results, QDate::currentDate(), thresholds),
                QStringLiteral("la synthèse"), QStringLiteral("Synthèse écrite dans "));
    if (!options.levelsOutput.isEmpty())
        written(
            options.levelsOutput,
            WriteLevelSheetFile(options.levelsOutput, results, QDate::currentDate(), thresholds),
            QStringLiteral("la fiche des niveaux"),
            QStringLiteral("Fiche des niveaux écrite dans "));
    return code;
}

} // namespace velorim
