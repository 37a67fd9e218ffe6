#pragma once

#include "kinds.h"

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
// it, and how the pupil reads it.
struct SkillInfo
{
    Skill skill;
    QStringView name;
    QStringView label;
};

inline constexpr std::array<SkillInfo, 16> Skills = {{
    {Skill::Statement, u"statement", u"la phrase : le triangle et son angle droit"},
    {Skill::CosRelation, u"cos-relation", u"cos, le rapport avec les noms"},
    {Skill::CosValues, u"cos-values", u"cos, les valeurs à la place des noms"},
    {Skill::CosOperation, u"cos-operation", u"cos, le produit ou le quotient"},
    {Skill::CosAngle, u"cos-angle", u"cos, l'angle calculé et arrondi"},
    {Skill::CosLength, u"cos-length", u"cos, la longueur calculée et arrondie"},
    {Skill::SinRelation, u"sin-relation", u"sin, le rapport avec les noms"},
    {Skill::SinValues, u"sin-values", u"sin, les valeurs à la place des noms"},
    {Skill::SinOperation, u"sin-operation", u"sin, le produit ou le quotient"},
    {Skill::SinAngle, u"sin-angle", u"sin, l'angle calculé et arrondi"},
    {Skill::SinLength, u"sin-length", u"sin, la longueur calculée et arrondie"},
    {Skill::TanRelation, u"tan-relation", u"tan, le rapport avec les noms"},
    {Skill::TanValues, u"tan-values", u"tan, les valeurs à la place des noms"},
    {Skill::TanOperation, u"tan-operation", u"tan, le produit ou le quotient"},
    {Skill::TanAngle, u"tan-angle", u"tan, l'angle calculé et arrondi"},
    {Skill::TanLength, u"tan-length", u"tan, la longueur calculée et arrondie"},
}};

// \return the table's entry of \a skill.
constexpr const SkillInfo &InfoOf(Skill skill)
{
    return Skills[static_cast<std::size_t>(skill)];
}

// \return the skill whose short name is \a name, or nothing.
std::optional<Skill> SkillNamed(QStringView name);

// \return the skill that working line \a line (1 to 5) of an exercise of \a kind shows: the
// statement, the relation with names, the values, the product or quotient, the result. Nothing
// for line 4 of an angle exercise, which is validated with line 3, or another line number.
std::optional<Skill> SkillOfLine(const ExerciseKind &kind, int line);

// \return the skills that an exercise of \a kind works, in line order.
QList<Skill> SkillsOfKind(const ExerciseKind &kind);

} // namespace velorim
