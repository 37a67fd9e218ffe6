/*
 * Builds the class's grade file for Moodle and the French notices about the pupils it leaves out.
 * MoodleCsv takes the reports in the order of FilesByName and sends each to one place: a line of
 * the file, or one of two lists of pupils left out. The two text functions turn such lists into
 * sentences. The lists hold pointers to the reports, not copies, so the reports must outlive them.
 */
#include "classexport.h"

namespace velorim {

QStringList MoodleHeadings()
{
    QStringList headings = {QStringLiteral("identifiant")};
    // The same table, in the same order, gives the fields of each pupil's line, which keeps grades
    // under their headings.
    for (const SkillInfo &skill : Skills)
        headings << skill.heading.toString().replace(u'\n', u' ');
    return headings;
}

MoodleGrades MoodleCsv(const ClassResults &results, const LevelThresholds &thresholds)
{
    MoodleGrades grades;
    QString text = MoodleHeadings().join(u',') + u'\n';
    for (const ReportFile *file : FilesByName(results)) {
        const PupilReport *pupil = &file->report;
        // Trimmed for this test only: an identifier of blanks counts as missing. Tested before the
        // doubt, so no pupil lands in both lists.
        if (pupil->identifier.trimmed().isEmpty()) {
            grades.withoutIdentifier.push_back(pupil);
            continue;
        }
        if (!file->doubt.isEmpty()) {
            grades.inDoubt.push_back(pupil);
            continue;
        }
        QStringList fields = {CsvField(pupil->identifier, u',')};
        for (const SkillInfo &skill : Skills) {
            // QString::number ignores the locale: 73.5 never becomes "73,5", which would split
            // into two fields.
            fields << (file->level(skill.skill, thresholds) == SkillLevel::NotAssessed
                           ? MoodleNoGrade
                           : QString::number(
                                 MasteryTenths(pupil->skills[std::size_t(skill.skill)].known), 'f',
                                 1));
        }
        text += fields.join(u',') + u'\n';
    }
    grades.csv = text.toUtf8();
    return grades;
}

namespace {

// \return the names of \a pupils, each with its class: "Léa Dupont (3e B), Tom Petit".
QString namesOf(const std::vector<const PupilReport *> &pupils)
{
    QStringList names;
    // Both arguments go in at once, so a "%2" inside a name stays as typed.
    for (const PupilReport *pupil : pupils)
        names << (pupil->group.isEmpty()
                      ? pupil->name
                      : QStringLiteral("%1 (%2)").arg(pupil->name, pupil->group));
    return names.join(QStringLiteral(", "));
}

} // namespace

QString WithoutIdentifierText(const std::vector<const PupilReport *> &pupils)
{
    if (pupils.empty())
        return {};
    // The singular has its own sentence because the French verbs and possessives change with the
    // number.
    const QString who = pupils.size() == 1
                            ? QStringLiteral("1 élève sans identifiant n'est pas dans le fichier "
                                             "pour Moodle, qui ne saurait pas à qui donner ses "
                                             "notes")
                            : QStringLiteral("%1 élèves sans identifiant ne sont pas dans le "
                                             "fichier pour Moodle, qui ne saurait pas à qui "
                                             "donner leurs notes")
                                  .arg(pupils.size());
    return who + QStringLiteral(" : ") + namesOf(pupils) + u'.';
}

QString InDoubtLeftOutText(const std::vector<const PupilReport *> &pupils)
{
    if (pupils.empty())
        return {};
    const QString who =
        pupils.size() == 1
            ? QStringLiteral("1 élève en doute n'est pas dans le fichier pour Moodle")
            : QStringLiteral("%1 élèves en doute ne sont pas dans le fichier pour Moodle")
                  .arg(pupils.size());
    return who + QStringLiteral(" : ") + namesOf(pupils) +
           QStringLiteral(" ; réglez le doute, puis exportez de nouveau.");
}

} // namespace velorim
