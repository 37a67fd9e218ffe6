#pragma once

#include "mastery.h"
#include "skills.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velorim {

// One skill as "Mes progrès" shows it.
struct ProgressRow
{
    Skill skill;
    QString label;   // the skill's label, "sin, le rapport avec les noms"
    int percent = 0; // the chance that it is known, MasteryPercent
    bool mastered = false;
    bool needsTeacher = false;
    SkillTally today;
    SkillTally all;
    QString state;   // its state's text: "acquis", "à revoir avec le professeur"...
    QString spoken;  // "sin, le rapport avec les noms : 87 %, acquis"
    QString tallies; // the exercises and first tries, today and in all, in one sentence
};

// \return where \a skill stands: mastered, to see again with the teacher, or neither.
SkillState StateOf(const SkillMastery &skill);

// \return the rows of every skill in the order of the skills' table, \a today being the local
// day that counts as today.
QList<ProgressRow> ProgressRows(const Mastery &mastery, QDate today);

// \return the rate of first tries in \a tally, "75 %" rounded to the nearest, or a dash without
// any exercise.
QString FirstTryText(const SkillTally &tally);

// \return the line above the rows: "Exercices faits aujourd'hui : 3 - en tout : 27", the
// exercises with at least one line judged, as ExerciseTally::worked counts them.
QString ProgressSummary(const Mastery &mastery, QDate today);

} // namespace velorim
