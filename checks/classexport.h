#pragma once

#include "classresults.h"
#include "levels.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace velorim {

// The class's results for Moodle's grade import, and the pupils left out of it.
struct MoodleGrades
{
    QByteArray csv;
    // The pupils without an identifier, whom Moodle could not match: not in the file.
    std::vector<const PupilReport *> withoutIdentifier;
    // The pupils whose identifier another report gives under another name (ReportFile::doubt):
    // not in the file either, since only the teacher can tell whose results are the pupil's.
    std::vector<const PupilReport *> inDoubt;
};

// What the Moodle file gives for a skill not assessed: Moodle's grade import reads "-" as no
// grade for every kind of grade item, where an empty field is read so only by some.
inline const QString MoodleNoGrade = QStringLiteral("-");

// \return the headings of MoodleCsv: "identifiant", then each skill's short heading on one line
// ("phrase", "cos rapport"...).
QStringList MoodleHeadings();

// \return the class's results as Moodle's grade import reads them in every interface language:
// UTF-8 without a byte order mark, "," between the fields, LF at the end of each line, the
// decimal point, no text but the identifier. One line of headings (MoodleHeadings), then one
// line per pupil with an identifier, in the order of the names: the identifier (their username
// or ID number, which the teacher maps in the import), as the pupil gave it or as the teacher
// corrected it, written by CsvField, then each skill's mastery from 0 to 100 in tenths
// (MasteryTenths), MoodleNoGrade when the skill is not assessed (ReportFile::level). Every line
// has as many fields as the headings.
MoodleGrades MoodleCsv(const ClassResults &results, const LevelThresholds &thresholds = {});

// \return what the teacher is told of the pupils left out of the Moodle file, in French, or
// empty when none is: "2 élèves sans identifiant ne sont pas dans le fichier pour Moodle, qui ne
// saurait pas à qui donner leurs notes : Léa Dupont (3e B), Tom Petit."
QString WithoutIdentifierText(const std::vector<const PupilReport *> &pupils);

// \return what the teacher is told of the pupils in doubt left out of the Moodle file, in
// French, or empty when none is: "2 élèves en doute ne sont pas dans le fichier pour Moodle :
// Léa Dupont (3e B), Léa Martin (3e B) ; réglez le doute, puis exportez de nouveau."
QString InDoubtLeftOutText(const std::vector<const PupilReport *> &pupils);

} // namespace velorim
