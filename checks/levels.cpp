/*
 * Turns a skill's mastery percent into a level, and words the span of each level for the legends.
 * The percent alone does not decide: EvidenceOf first draws from a pupil's report how many
 * exercises and days stand behind each skill, and LevelOf weighs them against the thresholds. The
 * overloads that take a report end in the one that takes a percent, so the rules stand in one
 * place.
 */
#include "levels.h"

#include <QDate>

namespace velorim {

bool IsValid(const LevelThresholds &thresholds)
{
    if (thresholds.minimumExercises < 1 || thresholds.minimumExercises > MaxMinimumExercises)
        return false;
    // Starting from 0 makes the first bound at least 1, and each bound must then exceed the last:
    // 40, 70, 95 passes, 40, 40, 95 does not.
    int previous = 0;
    for (int from : thresholds.from) {
        if (from <= previous || from > 100)
            return false;
        previous = from;
    }
    return true;
}

SkillLevel LevelOf(int percent, const LevelEvidence &evidence, const LevelThresholds &thresholds)
{
    if (evidence.exercises < thresholds.minimumExercises)
        return SkillLevel::NotAssessed;
    const bool proven = evidence.challenged ||
                        (evidence.exercises >= VeryGoodExercises && evidence.days >= VeryGoodDays);
    // Tested from the highest level down. Without proof a high percent falls through to the next
    // test: 97 % over 4 exercises, with no défi, gives Satisfactory.
    if (percent >= thresholds.from[2] && proven)
        return SkillLevel::VeryGood;
    if (percent >= thresholds.from[1])
        return SkillLevel::Satisfactory;
    if (percent >= thresholds.from[0])
        return SkillLevel::Fragile;
    return SkillLevel::Insufficient;
}

std::array<LevelEvidence, Skills.size()> EvidenceOf(const PupilReport &report)
{
    std::array<LevelEvidence, Skills.size()> evidence{};
    // The days on which each skill was worked whole, VeryGoodDays at most.
    std::array<QList<QDate>, Skills.size()> days;
    std::array<QList<Skill>, ExerciseKinds.size()> skillsOfType;
    // Types count from 1 and the array from 0. Filling it once spares a list of skills for each
    // exercise of the report.
    for (std::size_t t = 0; t < ExerciseKinds.size(); ++t)
        skillsOfType[t] = SkillsOfKind(KindOfType(quint8(t + 1)));
    for (const ReportExercise &done : report.exercises) {
        if (done.exercise.type < 1 || std::size_t(done.exercise.type) > ExerciseKinds.size())
            continue;
        const QList<Skill> &skills = skillsOfType[std::size_t(done.exercise.type - 1)];
        // Fewer lines judged than its skills do not tell which skills they were.
        if (done.lines < skills.size())
            continue;
        const QDate day = done.start.toLocalTime().date();
        for (Skill skill : skills) {
            QList<QDate> &seen = days[std::size_t(skill)];
            // The list stops growing at VeryGoodDays, so the search for a day stays short however
            // long the report is.
            if (seen.size() < VeryGoodDays && !seen.contains(day))
                seen << day;
        }
    }
    for (std::size_t i = 0; i < Skills.size(); ++i)
        evidence[i].days = int(days[i].size());
    // This count comes from the report's own totals, so it includes the exercises left out of the
    // days above. The field challenged stays false.
    for (std::size_t i = 0; i < Skills.size(); ++i)
        evidence[i].exercises = report.skills[i].exercises;
    return evidence;
}

SkillLevel LevelOf(const ReportSkill &skill, const LevelEvidence &evidence,
                   const LevelThresholds &thresholds)
{
    return LevelOf(MasteryPercent(skill.known), evidence, thresholds);
}

SkillLevel LevelOf(const PupilReport &report, Skill skill, const LevelThresholds &thresholds)
{
    // Works out the evidence of every skill to use one; for several skills, call EvidenceOf once
    // and use the overload that takes it.
    return LevelOf(report.skills[std::size_t(skill)], EvidenceOf(report)[std::size_t(skill)],
                   thresholds);
}

QString LevelSpan(SkillLevel level, const LevelThresholds &thresholds)
{
    const auto &from = thresholds.from;
    switch (level) {
    case SkillLevel::NotAssessed:
        return thresholds.minimumExercises > 1
                   ? QStringLiteral("moins de %1 exercices").arg(thresholds.minimumExercises)
                   : QStringLiteral("aucun exercice");
    case SkillLevel::Insufficient:
        return QStringLiteral("moins de %1 %").arg(from[0]);
    case SkillLevel::Fragile:
        // The upper end is one below the next level's start: 40 and 70 give "de 40 à 69 %".
        return QStringLiteral("de %1 à %2 %").arg(from[0]).arg(from[1] - 1);
    case SkillLevel::Satisfactory:
        return QStringLiteral("de %1 à %2 %, ou plus sur moins de %3 exercices ou un seul jour")
            .arg(from[1])
            .arg(from[2] - 1)
            .arg(VeryGoodExercises);
    case SkillLevel::VeryGood:
        return (from[2] < 100 ? QStringLiteral("%1 % et plus").arg(from[2])
                              : QStringLiteral("100 %")) +
               QStringLiteral(", sur %1 exercices et %2 jours au moins")
                   .arg(VeryGoodExercises)
                   .arg(VeryGoodDays);
    }
    return {};
}

} // namespace velorim
