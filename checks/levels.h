#pragma once

#include "report.h"
#include "skills.h"

#include <QString>
#include <QStringView>

#include <array>

namespace velorim {

// The four levels of the collège's skills assessment, and a skill practised too little to be
// given one.
enum class SkillLevel
{
    NotAssessed,
    Insufficient,
    Fragile,
    Satisfactory,
    VeryGood,
};

// One level: its number on the school's reports (0 for none), its words, and its colours as
// 0xRRGGBB: the one that fills its cells in the teacher's class table and its bars in "Mes
// progrès", and the one of a text written over it.
struct LevelInfo
{
    SkillLevel level;
    int number;
    QStringView text;
    quint32 colour;
    quint32 textColour;
};

inline constexpr std::array<LevelInfo, 5> Levels = {{
    {SkillLevel::NotAssessed, 0, u"Non évalué", 0xe6e6e6, 0x000000},
    {SkillLevel::Insufficient, 1, u"Maîtrise insuffisante", 0xef5350, 0x000000},
    {SkillLevel::Fragile, 2, u"Maîtrise fragile", 0xffa726, 0x000000},
    {SkillLevel::Satisfactory, 3, u"Maîtrise satisfaisante", 0xaed581, 0x000000},
    {SkillLevel::VeryGood, 4, u"Très bonne maîtrise", 0x2e7d32, 0xffffff},
}};

// \return the table's entry of \a level.
constexpr const LevelInfo &InfoOf(SkillLevel level)
{
    return Levels[static_cast<std::size_t>(level)];
}

// The most exercises that the teacher may ask before a skill is given a level.
inline constexpr int MaxMinimumExercises = 50;

// Where the levels begin: a skill practised in fewer than minimumExercises exercises is not
// assessed; otherwise its mastery in whole percent (MasteryPercent) gives its level, each level
// from its least percent on, "Très bonne maîtrise" with its evidence (LevelEvidence). The
// teacher may change them.
struct LevelThresholds
{
    int minimumExercises = 3;
    // The least percent of "Maîtrise fragile", "Maîtrise satisfaisante" and "Très bonne
    // maîtrise"; the last is where a skill is "acquis".
    std::array<int, 3> from = {40, 70, 95};

    bool operator==(const LevelThresholds &) const = default;
};

// \return whether \a thresholds can be used: a minimum of 1 to MaxMinimumExercises exercises
// and least percents from 1 to 100, each above the one before.
bool IsValid(const LevelThresholds &thresholds);

// What "Très bonne maîtrise" asks beyond its percent, since a few right answers in a row give
// one above 95 %: a défi passed on the skill, or at least VeryGoodExercises exercises on it and
// whole exercises that worked it on at least VeryGoodDays different days. Without it, a skill
// above the percent is "Maîtrise satisfaisante".
inline constexpr int VeryGoodExercises = 6;
inline constexpr int VeryGoodDays = 2;

// What a pupil's work shows of one skill.
struct LevelEvidence
{
    int exercises = 0; // the exercises in which its line was judged
    // The different days on which the pupil worked a whole exercise that works it (every line
    // of its type judged), counted up to VeryGoodDays.
    int days = 0;
    bool challenged = false; // a défi proved its mastery

    bool operator==(const LevelEvidence &) const = default;
};

// \return the level of a skill whose mastery is \a percent, with \a evidence.
SkillLevel LevelOf(int percent, const LevelEvidence &evidence,
                   const LevelThresholds &thresholds = {});

// \return what a pupil's report shows of each skill. A report does not tell of défis: the days
// of its exercises, in the local time of this computer, are its evidence. Reads every exercise.
std::array<LevelEvidence, Skills.size()> EvidenceOf(const PupilReport &report);

// \return the level of \a skill in a pupil's report, its evidence being \a evidence.
SkillLevel LevelOf(const ReportSkill &skill, const LevelEvidence &evidence,
                   const LevelThresholds &thresholds = {});

// \return the level of \a skill in a pupil's report (EvidenceOf, which reads every exercise).
SkillLevel LevelOf(const PupilReport &report, Skill skill, const LevelThresholds &thresholds = {});

// \return the span of percents of \a level, as the legends say it: "moins de 40 %",
// "de 40 à 69 %", "95 % et plus, en 6 exercices sur 2 jours au moins", "moins de 3 exercices".
QString LevelSpan(SkillLevel level, const LevelThresholds &thresholds = {});

} // namespace velorim
