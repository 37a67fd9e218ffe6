#pragma once

#include "levels.h"
#include "report.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace velorim {

// A pupil's report, and the file it was read from.
struct ReportFile
{
    ReportFile() = default;
    ReportFile(QString path, PupilReport report, QString doubt = {})
        : path(std::move(path)), report(std::move(report)), doubt(std::move(doubt)),
          evidence(EvidenceOf(this->report))
    {
    }

    // \return the level of \a skill in the report.
    SkillLevel level(Skill skill, const LevelThresholds &thresholds = {}) const
    {
        return LevelOf(report.skills[std::size_t(skill)], evidence[std::size_t(skill)], thresholds);
    }

    QString path;
    PupilReport report;
    // Why the report is in doubt, in French, or empty: another report gives the same
    // identifier under another name ("même identifiant « lea.dupont » que « b.txt » (Léa
    // Martin, 3e B), sous un autre nom : à vérifier"). Both reports are kept and both are in
    // doubt, since only the teacher can tell which one is the pupil's.
    QString doubt;
    // What the report shows of each skill (EvidenceOf), read once.
    std::array<LevelEvidence, Skills.size()> evidence{};
    // The identifier that the report gives, when the teacher corrected it (report.identifier
    // is then the corrected one); empty otherwise.
    QString givenIdentifier;

    // \return the identifier that the report itself gives.
    const QString &identifierGiven() const
    {
        return givenIdentifier.isEmpty() ? report.identifier : givenIdentifier;
    }
};

// A correction of the teacher's to the reports of one pupil, found by what they give: their
// name, class and identifier (case, blanks and compatible forms aside). The report files are
// never changed: the class's results read them corrected.
struct IdentifierCorrection
{
    QString name;
    QString group;
    QString identifier;
    QString corrected;    // the identifier that they take instead
    bool leftOut = false; // left out of the results: another report of that identifier counts

    bool operator==(const IdentifierCorrection &) const = default;
};

// A file that was not taken into the class's results, and why, in French.
struct SetAsideFile
{
    QString path;
    QString reason; // such as "ce n'est pas un bilan Velorim"

    bool operator==(const SetAsideFile &) const = default;
};

// The reports of a class, one per pupil, and the files set aside.
struct ClassResults
{
    std::vector<ReportFile> pupils;
    std::vector<SetAsideFile> setAside;
    qint64 bytesRead = 0; // the sizes of the files read as reports, within MaxClassBytes
    // The teacher's corrections, which AddReportFiles applies to the reports it reads.
    std::vector<IdentifierCorrection> corrections;
};

// The most bytes of reports that one class's results read, so that their memory stays bounded
// (about twice as much): a hundred pupils' years of work. The files beyond are set aside.
inline constexpr qint64 MaxClassBytes = 100 * 1024 * 1024;

// \return the reason why the reading of a file gave no report, in French, such as "bilan
// endommagé : son contenu ne correspond plus à sa somme de contrôle". \a reading has a fault.
QString FaultReason(const ReportReading &reading);

// \return the files that a folder holds for the class: its files, not its hidden ones (nor those
// whose name begins with a dot) nor its folders, in the order of their names.
QStringList ReportFilesIn(const QString &folder);

// Reads the files in \a paths into \a results, in order, never stopping at a bad one. A folder
// among them gives its files (ReportFilesIn). These files are set aside with the reason:
// - a file that is not a report, or not a readable one;
// - a report that no pupil's record can give (ReportImpossibility, against the clock \a now,
//   in UTC): "bilan impossible : …";
// - a pupil's report when the same pupil has another one (SamePupil): of the two, the one that
//   ends later is kept (at the same end, the one read first);
// - a file beyond MaxClassBytes of reports read.
// Two reports that give the same identifier under other names (IdentifierConflict) are both
// kept, each with its doubt (ReportFile::doubt). A file already read is read once. The
// teacher's corrections (ClassResults::corrections) apply before all this: a report takes its
// corrected identifier, or is set aside when the teacher left it out.
void AddReportFiles(ClassResults &results, const QStringList &paths, const QDateTime &now);

// Gives the reports of \a file's pupil, as they give themselves, the identifier \a identifier
// in \a corrections, and takes back a correction that gives them their own.
void CorrectIdentifier(std::vector<IdentifierCorrection> &corrections, const ReportFile &file,
                       const QString &identifier);

// Settles the doubt of \a kept in \a corrections: the reports in doubt with it in \a results
// are left out, and \a kept counts for its identifier. With \a keep false, takes back the
// reports left out for the identifier that \a kept gives.
void KeepReport(std::vector<IdentifierCorrection> &corrections, const ClassResults &results,
                const ReportFile &kept, bool keep = true);

// \return whether \a kept is the report that the teacher chose for its identifier.
bool IsKeptReport(const std::vector<IdentifierCorrection> &corrections, const ReportFile &kept);

// \return whether two reports are of the same pupil: the same identifier and the same name, or
// when either has no identifier, the same name and class (case, accents' case, blanks and
// compatible forms of a character aside).
bool SamePupil(const PupilReport &a, const PupilReport &b);

// \return whether two reports give the same identifier under other names: one of them is not
// the pupil it says.
bool IdentifierConflict(const PupilReport &a, const PupilReport &b);

// \return the files whose report is in doubt, each with its doubt, in the order of the pupils.
std::vector<SetAsideFile> FilesInDoubt(const ClassResults &results);

// \return how many reports are in doubt: "1 bilan en doute", "2 bilans en doute".
QString InDoubtText(std::size_t count);

// The mark of a pupil whose report is in doubt, before the name wherever the class is listed,
// and what it means.
inline const QString DoubtMark = QStringLiteral("⚠");
inline const QString DoubtLegend =
    QStringLiteral("même identifiant qu'un autre bilan, sous un autre nom : à vérifier");

// \return a skill's mastery in tenths of a percent, rounded down, as the CSV export gives it:
// its whole percent is MasteryPercent.
double MasteryTenths(double known);

// \return the name of the file at \a path as one line of a listing shows it: as it is when it
// holds no character that IsHiddenCharacter (a line break, a tab, a direction override…),
// else between quotes with each such character, a quote and a backslash written as in C ("\n",
// "\u202e"), so that no name can start a line of its own or pass for another one.
QString ListedFileName(const QString &path);

// \return how many reports were read: "1 bilan lu", "3 bilans lus".
QString ReportsReadText(std::size_t count);

// \return how many files were set aside: "1 fichier mis de côté", "2 fichiers mis de côté".
QString SetAsideText(std::size_t count);

// \return the pupil's rate of lines right at the first try, 0 to 1, or a negative number when
// no line was judged.
double FirstTryRate(const PupilReport &report);

// \return the class's mean of a skill's mastery, in whole percent, over the pupils whose level
// in it is assessed (not "Non évalué"), or nothing when none is.
std::optional<int> ClassMeanPercent(const ClassResults &results, Skill skill,
                                    const LevelThresholds &thresholds = {});

// \return the pupils of \a results in the order of their names as a French list sorts them,
// then of their classes.
std::vector<const PupilReport *> PupilsByName(const ClassResults &results);
// \return the pupils' files of \a results in the order of PupilsByName.
std::vector<const ReportFile *> FilesByName(const ClassResults &results);

// \return a text field of a CSV file whose fields \a separator separates: quoted when it holds
// the separator, a comma, a quote or a line break (its quotes doubled), and kept from being read
// as a formula by a spreadsheet: a field that begins with "=", "+", "-", "@", a tab or a carriage
// return begins with a "'" before them. Both CSV files write their texts through it.
QString CsvField(QString text, QChar separator);

// \return the class's results as a CSV file that LibreOffice Calc and Excel open in French and
// that Moodle's grade import takes: UTF-8 with a byte order mark, ";" between the fields, CR LF
// at the end of each line, the decimal comma. One line of headings, then one line per pupil:
// the identifier, the name, the class, the mastery of each skill in percent (empty before any
// exercise on it), the exercises done, "réussis", "réussis" at the first try and with examples,
// and solved with the correction (PupilReport::tally, ExerciseOutcome), the rate of first tries
// in percent, the time in minutes, the skills to see again with the teacher, each skill's level
// (LevelOf): its number, 1 to 4 (empty when not assessed), and its words; last, the report's
// doubt ("À vérifier"). A report in doubt has its identifier only in its doubt, never in the
// identifier column, so that no import gives one pupil's account another's results.
QByteArray ClassCsv(const ClassResults &results, const LevelThresholds &thresholds = {});

// \return the headings of ClassCsv, in order.
QStringList ClassCsvHeadings();

} // namespace velorim
