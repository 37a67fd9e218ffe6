#include "progress.h"

#include <cmath>

namespace velorim {

namespace {

QString exercisesText(int count)
{
    return count == 1 ? QStringLiteral("1 exercice") : QStringLiteral("%1 exercices").arg(count);
}

QString talliesText(const SkillTally &tally)
{
    if (tally.exercises == 0)
        return QStringLiteral("aucun exercice");
    return exercisesText(tally.exercises) + QStringLiteral(", ") + FirstTryText(tally) +
           QStringLiteral(" du premier coup");
}

} // namespace

SkillState StateOf(const SkillMastery &skill)
{
    return skill.isMastered()     ? SkillState::Mastered
           : skill.needsTeacher() ? SkillState::SeeTeacher
                                  : SkillState::Learning;
}

QList<ProgressRow> ProgressRows(const Mastery &mastery, QDate today)
{
    QList<ProgressRow> rows;
    for (const SkillInfo &info : Skills) {
        const SkillMastery &skill = mastery.of(info.skill);
        ProgressRow row;
        row.skill = info.skill;
        row.label = info.label.toString();
        row.percent = MasteryPercent(skill.known);
        const SkillState state = StateOf(skill);
        row.mastered = state == SkillState::Mastered;
        row.needsTeacher = state == SkillState::SeeTeacher;
        row.today = mastery.onDay(info.skill, today);
        row.all = skill.all;
        row.state = InfoOf(state).text.toString();
        row.spoken = QStringLiteral("%1 : %2 %, %3").arg(row.label).arg(row.percent).arg(row.state);
        row.tallies = QStringLiteral("Aujourd'hui : ") + talliesText(row.today) +
                      QStringLiteral(" ; en tout : ") + talliesText(row.all) + u'.';
        rows << row;
    }
    return rows;
}

QString FirstTryText(const SkillTally &tally)
{
    if (tally.exercises == 0)
        return QStringLiteral("\u2013");
    return QStringLiteral("%1 %").arg(std::lround(100.0 * tally.firstTry / tally.exercises));
}

QString ProgressSummary(const Mastery &mastery, QDate today)
{
    return QStringLiteral("Exercices faits aujourd'hui : %1 \u2014 en tout : %2")
        .arg(mastery.exercisesOn(today))
        .arg(mastery.exercises());
}

} // namespace velorim
