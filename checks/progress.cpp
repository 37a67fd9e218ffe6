/*
 * Turns a pupil's mastery into the French texts and flags of "Mes progrès". ProgressRows joins
 * each skill's mastery with its place in a constant table and fills one row; StateOf and
 * IsAlmostMastered settle its state, and small helpers word the counts. AlmostMasteredNote then
 * works from finished rows, while ProgressSummary asks the mastery itself for the day's and
 * overall counts. No state is kept between calls.
 */
#include "progress.h"

#include <algorithm>
#include <cmath>

namespace velorim {

namespace {

// Where a step stands in "Mes progrès": its working line, in ProgressGroups, and its name there.
struct StepPlace
{
    Skill skill;
    int group;
    QStringView name;
};

// Read by index, the skill's numeric value, so the order of the rows matters. A skill added to
// Skills without a row here leaves a zero-filled last entry, whose skill no longer equals its
// index, and the check below stops the build.
constexpr std::array<StepPlace, Skills.size()> Places = {{
    {Skill::Statement, 0, u"le triangle et son angle droit"},
    {Skill::CosRelation, 1, u"cos"},
    {Skill::CosValues, 2, u"cos"},
    {Skill::CosOperation, 3, u"cos"},
    {Skill::CosAngle, 4, u"cos, l'angle"},
    {Skill::CosLength, 4, u"cos, la longueur"},
    {Skill::SinRelation, 1, u"sin"},
    {Skill::SinValues, 2, u"sin"},
    {Skill::SinOperation, 3, u"sin"},
    {Skill::SinAngle, 4, u"sin, l'angle"},
    {Skill::SinLength, 4, u"sin, la longueur"},
    {Skill::TanRelation, 1, u"tan"},
    {Skill::TanValues, 2, u"tan"},
    {Skill::TanOperation, 3, u"tan"},
    {Skill::TanAngle, 4, u"tan, l'angle"},
    {Skill::TanLength, 4, u"tan, la longueur"},
}};

// Runs at compile time: entry i must hold the skill whose value is i, or ProgressRows would show a
// skill under another's name and group.
constexpr bool placesInOrder()
{
    for (std::size_t i = 0; i < Places.size(); ++i) {
        if (Places[i].skill != static_cast<Skill>(i))
            return false;
    }
    return true;
}

static_assert(placesInOrder(), "the places are read by the skill's value");

QString exercisesText(int count)
{
    return count == 1 ? QStringLiteral("1 exercice") : QStringLiteral("%1 exercices").arg(count);
}

QString talliesText(const SkillTally &tally)
{
    // Without this case an empty tally would read "0 exercices" followed by the dash that
    // FirstTryText gives.
    if (tally.exercises == 0)
        return QStringLiteral("aucun exercice");
    return exercisesText(tally.exercises) + QStringLiteral(", ") + FirstTryText(tally) +
           QStringLiteral(" du premier coup");
}

} // namespace

SkillState StateOf(const SkillMastery &skill)
{
    // Mastery is tested first, so a skill for which both tests hold counts as mastered and is not
    // sent to the teacher.
    return skill.isMastered()     ? SkillState::Mastered
           : skill.needsTeacher() ? SkillState::SeeTeacher
                                  : SkillState::Learning;
}

bool IsAlmostMastered(const SkillMastery &skill)
{
    return skill.isMastered() && !skill.proven;
}

QList<ProgressRow> ProgressRows(const Mastery &mastery, QDate today)
{
    QList<ProgressRow> rows;
    for (const SkillInfo &info : Skills) {
        const SkillMastery &skill = mastery.of(info.skill);
        const StepPlace &place = Places[static_cast<std::size_t>(info.skill)];
        ProgressRow row;
        row.skill = info.skill;
        row.group = place.group;
        row.label = info.label.toString();
        row.shortName = place.name.toString();
        row.percent = MasteryPercent(skill.known);
        row.started = skill.all.exercises > 0;
        const SkillState state = StateOf(skill);
        row.mastered = state == SkillState::Mastered;
        // The proof shows only while the mastery holds: a skill with proven set but no longer
        // mastered gets false here, although LevelOf below still receives its proven flag.
        row.proven = row.mastered && !IsAlmostMastered(skill);
        row.needsTeacher = state == SkillState::SeeTeacher;
        // The record proves a skill by its défi; "Très bonne maîtrise" once it is "acquis".
        row.level = LevelOf(row.percent, {skill.all.exercises, 0, skill.proven});
        row.today = mastery.onDay(info.skill, today);
        row.all = skill.all;
        row.state = InfoOf(state).text.toString();
        // The mastery says its name, so that it is never taken for a rate of first tries.
        if (row.started)
            row.bar = QStringLiteral("maîtrise %1 %").arg(row.percent);
        // The order decides. An exercise must exist before anything else is said, and proven comes
        // before mastered because a proven row is mastered too and would otherwise read "presque
        // acquis". The level's words are left for a step still being learned.
        row.status = !row.started       ? NotStartedText.toString()
                     : row.proven       ? row.state
                     : row.mastered     ? AlmostMasteredText.toString()
                     : row.needsTeacher ? row.state
                                        : InfoOf(row.level).text.toString();
        // The comma travels with the bar's text, so that a skill not started reads "label :
        // status" without a stray comma.
        row.spoken = row.label + QStringLiteral(" : ") +
                     (row.started ? row.bar + QStringLiteral(", ") : QString()) + row.status;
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
    // 100.0 keeps the division in floating point. Halves round up: 2 of 3 gives 67 %, 1 of 8
    // (12.5) gives 13 %.
    return QStringLiteral("%1 %").arg(std::lround(100.0 * tally.firstTry / tally.exercises));
}

QString AlmostMasteredNote(const QList<ProgressRow> &rows)
{
    const bool almost = std::any_of(rows.begin(), rows.end(), [](const ProgressRow &row) {
        return row.mastered && !row.proven;
    });
    if (!almost)
        return {};
    return QStringLiteral("\u00AB\u00A0presque acquis\u00A0\u00BB : l'étape est réussie ; "
                          "réussie encore dans un défi, un autre jour, elle sera acquise.");
}

QString ProgressSummary(const Mastery &mastery, QDate today, const ExerciseTally &all)
{
    QString summary = QStringLiteral("Exercices faits aujourd'hui : %1 \u2014 en tout : %2")
                          .arg(mastery.exercisesOn(today))
                          .arg(mastery.exercises());
    // The line break is added only with a score, so the summary never ends on an empty line.
    if (const QString score = ScoreLine(all); !score.isEmpty())
        summary += u'\n' + score;
    return summary;
}

} // namespace velorim
