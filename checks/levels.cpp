#include "levels.h"

namespace velorim {

bool IsValid(const LevelThresholds &thresholds)
{
    if (thresholds.minimumExercises < 1 || thresholds.minimumExercises > MaxMinimumExercises)
        return false;
    int previous = 0;
    for (int from : thresholds.from) {
        if (from <= previous || from > 100)
            return false;
        previous = from;
    }
    return true;
}

SkillLevel LevelOf(int percent, int exercises, const LevelThresholds &thresholds)
{
    if (exercises < thresholds.minimumExercises)
        return SkillLevel::NotAssessed;
    if (percent >= thresholds.from[2])
        return SkillLevel::VeryGood;
    if (percent >= thresholds.from[1])
        return SkillLevel::Satisfactory;
    if (percent >= thresholds.from[0])
        return SkillLevel::Fragile;
    return SkillLevel::Insufficient;
}

SkillLevel LevelOf(const ReportSkill &skill, const LevelThresholds &thresholds)
{
    return LevelOf(MasteryPercent(skill.known), skill.exercises, thresholds);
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
        return QStringLiteral("de %1 à %2 %").arg(from[0]).arg(from[1] - 1);
    case SkillLevel::Satisfactory:
        return QStringLiteral("de %1 à %2 %").arg(from[1]).arg(from[2] - 1);
    case SkillLevel::VeryGood:
        return from[2] < 100 ? QStringLiteral("%1 % et plus").arg(from[2])
                             : QStringLiteral("100 %");
    }
    return {};
}

} // namespace velorim
