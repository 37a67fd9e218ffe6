#include "classexport.h"

namespace velorim {

namespace {

// \return a field of the Moodle file, quoted when it holds a comma, a quote or a line break.
QString moodleField(QString text)
{
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') ||
        text.contains(u'\r')) {
        text.replace(u'"', QStringLiteral("\"\""));
        text = u'"' + text + u'"';
    }
    return text;
}

} // namespace

QStringList MoodleHeadings()
{
    QStringList headings = {QStringLiteral("identifiant")};
    for (const SkillInfo &skill : Skills)
        headings << skill.heading.toString().replace(u'\n', u' ');
    return headings;
}

MoodleGrades MoodleCsv(const ClassResults &results, const LevelThresholds &thresholds)
{
    MoodleGrades grades;
    QString text = MoodleHeadings().join(u',') + u'\n';
    for (const PupilReport *pupil : PupilsByName(results)) {
        if (pupil->identifier.trimmed().isEmpty()) {
            grades.withoutIdentifier.push_back(pupil);
            continue;
        }
        QStringList fields = {moodleField(pupil->identifier)};
        for (const ReportSkill &skill : pupil->skills) {
            fields << (LevelOf(skill, thresholds) == SkillLevel::NotAssessed
                           ? QString()
                           : QString::number(MasteryTenths(skill.known), 'f', 1));
        }
        text += fields.join(u',') + u'\n';
    }
    grades.csv = text.toUtf8();
    return grades;
}

QString WithoutIdentifierText(const std::vector<const PupilReport *> &pupils)
{
    if (pupils.empty())
        return {};
    QStringList names;
    for (const PupilReport *pupil : pupils)
        names << (pupil->group.isEmpty()
                      ? pupil->name
                      : QStringLiteral("%1 (%2)").arg(pupil->name, pupil->group));
    const QString who = pupils.size() == 1
                            ? QStringLiteral("1 élève sans identifiant n'est pas dans le fichier "
                                             "pour Moodle, qui ne saurait pas à qui donner ses "
                                             "notes")
                            : QStringLiteral("%1 élèves sans identifiant ne sont pas dans le "
                                             "fichier pour Moodle, qui ne saurait pas à qui "
                                             "donner leurs notes")
                                  .arg(pupils.size());
    return who + QStringLiteral(" : ") + names.join(QStringLiteral(", ")) + u'.';
}

} // namespace velorim
