#pragma once

#include "exercisetally.h"
#include "levels.h"
#include "mastery.h"
#include "skills.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>

namespace velorim {

// The working lines as "Mes progrès" groups the steps, in the pupil's words: the statement,
// shared by every exercise, then the relation, the values, the product or quotient and the
// result, each for cos, sin and tan.
inline constexpr std::array<QStringView, 5> ProgressGroups = {
    u"la phrase", u"le rapport", u"les valeurs", u"le calcul", u"le résultat"};

// What "Mes progrès" says of a step mastered whose mastery no défi has proved yet.
inline constexpr QStringView AlmostMasteredText = u"presque acquis";

// One skill as "Mes progrès" shows it.
struct ProgressRow
{
    Skill skill;
    int group = 0;         // its working line, in ProgressGroups
    QString label;         // the skill's label, "sin, le rapport avec les noms"
    QString shortName;     // its name in its group: "sin", "sin, l'angle"
    int percent = 0;       // the chance that it is known, MasteryPercent
    bool started = false;  // at least one exercise on it
    bool mastered = false; // its chance reached tracing::Mastered
    bool proven = false;   // and a défi proved it since: "acquis" for the pupil
    bool needsTeacher = false;
    SkillLevel level = SkillLevel::NotAssessed; // in the teacher's words and colours
    SkillTally today;
    SkillTally all;
    QString state;   // its state's text, as the pupil's report says it: "acquis"...
    QString bar;     // the bar's text: "maîtrise 87 %", empty when not started
    QString status;  // beside the bar: "acquis", "presque acquis", "à revoir avec le
                     // professeur", the level's words, or "pas encore travaillé"
    QString spoken;  // "sin, le rapport avec les noms : maîtrise 87 %, presque acquis"
    QString tallies; // the exercises and first tries, today and in all, in one sentence
};

// \return where \a skill stands: mastered, to see again with the teacher, or neither.
SkillState StateOf(const SkillMastery &skill);

// \return whether \a skill is "presque acquis": mastered, and no défi has proved it since.
// "Mes progrès" and the pupil's report say it so.
bool IsAlmostMastered(const SkillMastery &skill);

// \return the rows of every skill in the order of the skills' table, \a today being the local
// day that counts as today.
QList<ProgressRow> ProgressRows(const Mastery &mastery, QDate today);

// \return the rate of first tries in \a tally, "75 %" rounded to the nearest, or a dash without
// any exercise.
QString FirstTryText(const SkillTally &tally);

// \return the line under the rows while a step of \a rows is "presque acquis", that says what
// it means, or empty.
QString AlmostMasteredNote(const QList<ProgressRow> &rows);

// \return the lines above the rows: "Exercices faits aujourd'hui : 3 - en tout : 27", the
// exercises with at least one line judged, as ExerciseTally::worked counts them; then, once one
// counts, the score of \a all the pupil's exercises as the score under the figure says it
// (ScoreLine).
QString ProgressSummary(const Mastery &mastery, QDate today, const ExerciseTally &all);

} // namespace velorim
