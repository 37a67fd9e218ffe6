#pragma once

#include "kinds.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace velorim {

// What a pupil learns to do on one working line. The statement is shared by every exercise;
// the other skills are learnt once for each ratio.
enum class Skill
{
    Statement,
    CosRelation,
    CosValues,
    CosOperation,
    CosAngle,
    CosLength,
    SinRelation,
    SinValues,
    SinOperation,
    SinAngle,
    SinLength,
    TanRelation,
    TanValues,
    TanOperation,
    TanAngle,
    TanLength,
};

// One skill: its short name, kept as it is because the pupil's record and the reports store
// it, how the pupil reads it, and the heading of its column in the class's table and summary,
// on two lines.
struct SkillInfo
{
    Skill skill;
    QStringView name;
    QStringView label;
    QStringView heading;
};

inline constexpr std::array<SkillInfo, 16> Skills = {{
    {Skill::Statement, u"statement", u"la phrase : le triangle et son angle droit", u"phrase"},
    {Skill::CosRelation, u"cos-relation", u"cos, le rapport avec les noms", u"cos\nrapport"},
    {Skill::CosValues, u"cos-values", u"cos, les valeurs à la place des noms", u"cos\nvaleurs"},
    {Skill::CosOperation, u"cos-operation", u"cos, le produit ou le quotient", u"cos\ncalcul"},
    {Skill::CosAngle, u"cos-angle", u"cos, l'angle calculé et arrondi", u"cos\nangle"},
    {Skill::CosLength, u"cos-length", u"cos, la longueur calculée et arrondie", u"cos\nlongueur"},
    {Skill::SinRelation, u"sin-relation", u"sin, le rapport avec les noms", u"sin\nrapport"},
    {Skill::SinValues, u"sin-values", u"sin, les valeurs à la place des noms", u"sin\nvaleurs"},
    {Skill::SinOperation, u"sin-operation", u"sin, le produit ou le quotient", u"sin\ncalcul"},
    {Skill::SinAngle, u"sin-angle", u"sin, l'angle calculé et arrondi", u"sin\nangle"},
    {Skill::SinLength, u"sin-length", u"sin, la longueur calculée et arrondie", u"sin\nlongueur"},
    {Skill::TanRelation, u"tan-relation", u"tan, le rapport avec les noms", u"tan\nrapport"},
    {Skill::TanValues, u"tan-values", u"tan, les valeurs à la place des noms", u"tan\nvaleurs"},
    {Skill::TanOperation, u"tan-operation", u"tan, le produit ou le quotient", u"tan\ncalcul"},
    {Skill::TanAngle, u"tan-angle", u"tan, l'angle calculé et arrondi", u"tan\nangle"},
    {Skill::TanLength, u"tan-length", u"tan, la longueur calculée et arrondie", u"tan\nlongueur"},
}};

// \return the table's entry of \a skill.
constexpr const SkillInfo &InfoOf(Skill skill)
{
    return Skills[static_cast<std::size_t>(skill)];
}

// Where a skill stands for the pupil.
enum class SkillState
{
    Learning, // not mastered yet
    Mastered,
    SeeTeacher, // many exercises on it without mastering it
};

// One state: its word in a report, and how "Mes progrès", the pupil's report and the class's
// table and summary say it.
struct SkillStateInfo
{
    SkillState state;
    QStringView word;
    QStringView text;
};

inline constexpr std::array<SkillStateInfo, 3> SkillStates = {{
    {SkillState::Learning, u"en-cours", u"pas encore acquis"},
    {SkillState::Mastered, u"acquis", u"acquis"},
    {SkillState::SeeTeacher, u"a-revoir", u"à revoir avec le professeur"},
}};

// What the teacher's side says of a skill on which no exercise was done yet.
inline constexpr QStringView NotStartedText = u"pas encore travaillé";

// \return the table's entry of \a state.
constexpr const SkillStateInfo &InfoOf(SkillState state)
{
    return SkillStates[static_cast<std::size_t>(state)];
}

// \return \a text with its first letter a capital, to begin a heading or a sentence:
// "À revoir avec le professeur".
QString Capitalized(QStringView text);

// \return the chance \a known (0 to 1) that a skill is known, in ten-thousandths rounded down,
// as the pupil's report writes it: 0.87996 is 8799. A chance read back from the report gives
// the same ten-thousandths again.
int ChanceTenThousandths(double known);

// \return the chance \a known in whole percent rounded down, as "Mes progrès", the pupil's
// report and the class's table and summary show it: 0.87996 is 87 %. Reading the chance from the
// report changes nothing to it.
int MasteryPercent(double known);

// What a working line does, whatever its ratio: the skills of one step are the same work on
// cos, sin and tan (the statement is one skill already).
enum class Step
{
    Statement,
    Relation,
    Values,
    Operation,
    Angle,
    Length,
};

inline constexpr std::size_t StepCount = 6;

// \return the step that \a skill is on its ratio: CosRelation and SinRelation are both Relation.
Step StepOf(Skill skill);

// \return the skill whose short name is \a name, or nothing.
std::optional<Skill> SkillNamed(QStringView name);

// \return the skill that working line \a line (1 to 5) of an exercise of \a kind shows: the
// statement, the relation with names, the values, the product or quotient, the result. Nothing
// for line 4 of an angle exercise, which is validated with line 3, or another line number.
std::optional<Skill> SkillOfLine(const ExerciseKind &kind, int line);

// \return the skills that an exercise of \a kind works, in line order.
QList<Skill> SkillsOfKind(const ExerciseKind &kind);

} // namespace velorim
