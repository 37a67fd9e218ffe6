#pragma once

#include "levels.h"
#include "report.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace velorim {

// A pupil's report, and the file it was read from.
struct ReportFile
{
    QString path;
    PupilReport report;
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
};

// \return the reason why the reading of a file gave no report, in French, such as "bilan
// endommagé : son contenu ne correspond plus à sa somme de contrôle". \a reading has a fault.
QString FaultReason(const ReportReading &reading);

// \return the files that a folder holds for the class: its files, not its hidden ones (nor those
// whose name begins with a dot) nor its folders, in the order of their names.
QStringList ReportFilesIn(const QString &folder);

// Reads the files in \a paths into \a results, in order, never stopping at a bad one. A folder
// among them gives its files (ReportFilesIn). A file that is not a report, or not a readable one,
// and a pupil's report when the same pupil has another one (the same name and class, or the same
// identifier), are set aside with the reason: of two reports of one pupil, the one that ends
// later is kept (at the same end, the one read first). A file already read is read once.
void AddReportFiles(ClassResults &results, const QStringList &paths);

// \return whether two reports are of the same pupil: the same identifier, or when either has
// none, the same name and class (case, accents' case and blanks aside).
bool SamePupil(const PupilReport &a, const PupilReport &b);

// \return a skill's mastery in tenths of a percent, rounded down, as the CSV export gives it:
// its whole percent is MasteryPercent.
double MasteryTenths(double known);

// \return how many reports were read: "1 bilan lu", "3 bilans lus".
QString ReportsReadText(std::size_t count);

// \return how many files were set aside: "1 fichier mis de côté", "2 fichiers mis de côté".
QString SetAsideText(std::size_t count);

// \return the pupil's rate of lines right at the first try, 0 to 1, or a negative number when
// no line was judged.
double FirstTryRate(const PupilReport &report);

// Where a skill's mastery stands, for the colours of the class's table.
enum class MasteryBand
{
    NotStarted, // no exercise on it yet
    Low,        // under 40 %
    Middle,     // 40 % to under 70 %
    High,       // 70 % up to mastery
    Mastered,
};

MasteryBand BandOf(const ReportSkill &skill);

// \return the pupils of \a results in the order of their names as a French list sorts them,
// then of their classes.
std::vector<const PupilReport *> PupilsByName(const ClassResults &results);

// \return the class's results as a CSV file that LibreOffice Calc and Excel open in French and
// that Moodle's grade import takes: UTF-8 with a byte order mark, ";" between the fields, CR LF
// at the end of each line, the decimal comma. One line of headings, then one line per pupil:
// the identifier, the name, the class, the mastery of each skill in percent (empty before any
// exercise on it), the exercises done, solved, solved at the first try and solved with the
// correction (PupilReport::tally), the rate of first tries in percent, the time in minutes, the
// skills to see again with the teacher, then each skill's level (LevelOf): its number, 1 to 4
// (empty when not assessed), and its words.
QByteArray ClassCsv(const ClassResults &results, const LevelThresholds &thresholds = {});

// \return the headings of ClassCsv, in order.
QStringList ClassCsvHeadings();

} // namespace velorim
