#pragma once

#include "classresults.h"
#include "levels.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

namespace velorim {

// The texts and colours that the class's table and its PDF summary share.
namespace classtexts {

// \return the short heading of a skill's column, on two lines: "cos\nrapport".
QString SkillHeading(Skill skill);
// \return the heading of a column of the table (ClassTableModel::Column), which the summary
// shares.
QString ColumnHeading(int column);
// \return what a column's heading says in full, or empty when it says it all.
QString ColumnTip(int column);
// \return what a legend says of a column of counts whose heading does not say it all:
// "Premier essai : part des lignes justes à leur premier essai, sans aide".
QString ColumnLegend(int column);
// \return the colour of a cell of that level, as teachers colour them: red, orange, light green,
// dark green, and grey when not assessed.
QColor LevelColour(SkillLevel level);
// \return the name of LevelColour in French: "rouge", "vert foncé"...
QString LevelColourName(SkillLevel level);
// \return the colour of a text on a cell of that level: black, or white on the dark green.
QColor LevelTextColour(SkillLevel level);
// \return a skill's state as the pupil's "Mes progrès" says it: "acquis", "presque acquis"
// (mastered, no défi has proved it yet), "pas encore acquis", "à revoir avec le professeur", or
// "pas encore travaillé".
QString SkillStateText(const ReportSkill &skill);
// \return a cell's text: "87 %", or "—" before any exercise on the skill; "⚑" marks a skill to
// see again with the teacher.
QString SkillCell(const ReportSkill &skill);
// \return what a cell says in full: "cos, le rapport avec les noms : 87 %, pas encore acquis (12
// exercices, 9 réussis du premier coup) ; niveau 3, Maîtrise satisfaisante".
// \a level is the skill's level.
QString SkillSentence(Skill skill, const ReportSkill &state, SkillLevel level);
// \return the level's number and words: "niveau 3, Maîtrise satisfaisante", or "Non évalué".
QString LevelSentence(SkillLevel level);
// \return "54 %", or "—" without any line judged.
QString FirstTryText(const PupilReport &report);
// \return a time spent: "25 min", "3 h 05".
QString DurationText(qint64 seconds);
// \return the pupil's skills to see again with the teacher, by their labels.
QStringList SkillsToSee(const PupilReport &report);
// \return the marks shown before a pupil's name in the table and the summary, each followed by
// a space: DoubtMark when another report gives the pupil's identifier under another name,
// StuckMark when a skill is to see again with the teacher. Every mark that concerns the pupil
// as a whole is added here.
QString PupilMarks(const ReportFile &file);

// \return \a text as a tooltip shows it: as it is, even where it looks like rich text.
QString PlainTip(const QString &text);

// The mark of a skill to see again with the teacher, and of a pupil who has one.
inline const QString StuckMark = QStringLiteral("⚑");

} // namespace classtexts

// The class's results as a table: one row per pupil; the name, the class, one column per skill
// (its mastery in percent on the colour of its level, marked when the pupil is stuck on it), the
// exercises done and those solved at the first try (PupilReport::tally), the rate of lines right
// at the first try and the time spent. Qt::UserRole sorts each column by
// its value rather than its text.
class ClassTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        NameColumn,
        GroupColumn,
        FirstSkillColumn,
        ExercisesColumn = FirstSkillColumn + int(Skills.size()),
        SolvedAtFirstTryColumn,
        FirstTryColumn,
        TimeColumn,
        ColumnCount
    };

    explicit ClassTableModel(QObject *parent = nullptr);

    void setResults(const ClassResults *results);
    // Colours the skills by the levels that \a thresholds give.
    void setThresholds(const LevelThresholds &thresholds);
    const LevelThresholds &levelThresholds() const { return thresholds; }
    const ReportFile *pupil(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ClassResults *results = nullptr;
    LevelThresholds thresholds;
};

} // namespace velorim
