/*
 * Turns a chance of mastery into the whole figures to show or store, and links working lines,
 * skills and steps. SkillsOfKind walks the five lines through SkillOfLine, which finds a ratio's
 * skill by arithmetic on enum values in skillOf; StepOf undoes that arithmetic. The static
 * assertions stop the build when a table no longer follows its enum's order.
 */
#include "skills.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace velorim {

namespace {

// The skills of one ratio are its steps after the statement, in the order the table lists them.
constexpr int perRatio = int(StepCount) - 1;

// For example, Sin is 1 and Operation is 3, so 1 * 5 + 3 = 8, SinOperation. Statement must not be
// passed: with Sin it would give 5, CosLength.
constexpr Skill skillOf(Ratio ratio, Step which)
{
    return static_cast<Skill>(static_cast<int>(ratio) * perRatio + static_cast<int>(which));
}

constexpr bool tableInOrder()
{
    for (std::size_t i = 0; i < Skills.size(); ++i) {
        if (Skills[i].skill != static_cast<Skill>(i))
            return false;
    }
    return true;
}

static_assert(tableInOrder(), "InfoOf reads the table by the enum's value");

constexpr bool statesInOrder()
{
    for (std::size_t i = 0; i < SkillStates.size(); ++i) {
        if (SkillStates[i].state != static_cast<SkillState>(i))
            return false;
    }
    return true;
}

static_assert(statesInOrder(), "InfoOf reads the states' table by the enum's value");
static_assert(skillOf(Ratio::Cos, Step::Relation) == Skill::CosRelation);
static_assert(skillOf(Ratio::Sin, Step::Operation) == Skill::SinOperation);
static_assert(skillOf(Ratio::Tan, Step::Length) == Skill::TanLength);
static_assert(Skills.size() == 1 + 3 * perRatio);

} // namespace

int ChanceTenThousandths(double known)
{
    // What the binary form of a chance of four decimals (0.95 is a little under it) lacks.
    constexpr double written = 1e-9;
    // Written as a negation so that NaN gives 0 too, instead of reaching the cast to int.
    if (!(known > 0))
        return 0;
    return static_cast<int>(std::floor(std::clamp(known, 0.0, 1.0) * 10000 + written));
}

int MasteryPercent(double known)
{
    // Divides the figure already rounded down, so 8799 gives 87 before and after a report.
    return ChanceTenThousandths(known) / 100;
}

QString Capitalized(QStringView text)
{
    QString capital = text.toString();
    if (!capital.isEmpty())
        capital[0] = capital[0].toUpper();
    return capital;
}

Step StepOf(Skill skill)
{
    if (skill == Skill::Statement)
        return Step::Statement;
    // SinOperation is 8: (8 - 1) % 5 is 2, and 1 + 2 is Operation.
    return static_cast<Step>(1 + (static_cast<int>(skill) - 1) % perRatio);
}

std::optional<Skill> SkillNamed(QStringView name)
{
    const auto found = std::find_if(Skills.begin(), Skills.end(),
                                    [name](const SkillInfo &info) { return info.name == name; });
    if (found == Skills.end())
        return std::nullopt;
    return found->skill;
}

std::optional<Skill> SkillOfLine(const ExerciseKind &kind, int line)
{
    switch (line) {
    case 1:
        return Skill::Statement;
    case 2:
        return skillOf(kind.ratio, Step::Relation);
    case 3:
        return skillOf(kind.ratio, Step::Values);
    case 4:
        if (kind.seeksAngle())
            return std::nullopt;
        return skillOf(kind.ratio, Step::Operation);
    case 5:
        return skillOf(kind.ratio, kind.seeksAngle() ? Step::Angle : Step::Length);
    default:
        return std::nullopt;
    }
}

QList<Skill> SkillsOfKind(const ExerciseKind &kind)
{
    QList<Skill> skills;
    for (int line = 1; line <= 5; ++line) {
        if (const std::optional<Skill> skill = SkillOfLine(kind, line))
            skills.append(*skill);
    }
    return skills;
}

} // namespace velorim
