/*
 * Turns a class's results into the words, colours and sort values that a table view asks for. The
 * classtexts functions build French texts from a skill, a level, a column or a pupil and keep no
 * state. ClassTableModel holds a pointer to results owned elsewhere and its own copy of the
 * thresholds; data() finds the row's pupil, works out the skill's level at that moment and leaves
 * the wording to classtexts. Whoever changes the results must detach them with setResults(nullptr)
 * first and set them again afterwards, as the model cannot notice a change by itself.
 */
#include "classtable.h"

#include "progress.h"

#include <QTextDocument>

#include <array>

namespace velorim {

namespace classtexts {

QString SkillHeading(Skill skill)
{
    return InfoOf(skill).heading.toString();
}

QColor LevelColour(SkillLevel level)
{
    return QColor(QRgb(InfoOf(level).colour));
}

// These words are kept apart from the colours, which LevelColour takes from the levels' own data:
// when a colour changes there, its name must be changed here too.
QString LevelColourName(SkillLevel level)
{
    switch (level) {
    case SkillLevel::NotAssessed:
        return QStringLiteral("gris");
    case SkillLevel::Insufficient:
        return QStringLiteral("rouge");
    case SkillLevel::Fragile:
        return QStringLiteral("orange");
    case SkillLevel::Satisfactory:
        return QStringLiteral("vert clair");
    case SkillLevel::VeryGood:
        return QStringLiteral("vert foncé");
    }
    return {};
}

QColor LevelTextColour(SkillLevel level)
{
    return QColor(QRgb(InfoOf(level).textColour));
}

QString LevelSentence(SkillLevel level)
{
    const LevelInfo &info = InfoOf(level);
    // Number 0 stands for a level without a number, so its text is given alone.
    if (info.number == 0)
        return info.text.toString();
    return QStringLiteral("niveau %1, %2").arg(info.number).arg(info.text);
}

// The number of exercises and the "almost" flag refine the stored state: Learning with 0 exercises
// reads as not started, and Mastered with almost set reads as almost mastered. Other cases take
// the state's own text.
QString SkillStateText(const ReportSkill &skill)
{
    if (skill.state == SkillState::Learning && skill.exercises == 0)
        return NotStartedText.toString();
    if (skill.state == SkillState::Mastered && skill.almost)
        return AlmostMasteredText.toString();
    return InfoOf(skill.state).text.toString();
}

QString SkillCell(const ReportSkill &skill)
{
    if (skill.exercises == 0)
        return QStringLiteral("—");
    const QString percent = QStringLiteral("%1 %").arg(MasteryPercent(skill.known));
    return skill.state == SkillState::SeeTeacher ? StuckMark + u' ' + percent : percent;
}

// Before any exercise the level passed in is ignored and the sentence ends with the words of
// NotAssessed. Past that test the count is at least 1, so the singular below means exactly one
// exercise.
QString SkillSentence(Skill skill, const ReportSkill &state, SkillLevel level)
{
    const QString label = InfoOf(skill).label.toString();
    if (state.exercises == 0)
        return label + QStringLiteral(" : ") + NotStartedText.toString() + QStringLiteral(" ; ") +
               LevelSentence(SkillLevel::NotAssessed);
    const QString exercises = state.exercises > 1
                                  ? QStringLiteral("%1 exercices").arg(state.exercises)
                                  : QStringLiteral("1 exercice");
    // The "s" of "réussis" follows the French plural, which starts at 2: with firstTry at 0 or 1
    // the text is "0 réussi" or "1 réussi", with 9 it is "9 réussis".
    return QStringLiteral("%1 : %2 %, %3 (%4, %5 réussi%6 du premier coup) ; %7")
        .arg(label)
        .arg(MasteryPercent(state.known))
        .arg(SkillStateText(state), exercises)
        .arg(state.firstTry)
        .arg(state.firstTry > 1 ? QStringLiteral("s") : QString(), LevelSentence(level));
}

QString FirstTryText(const PupilReport &report)
{
    // A negative rate means that no line was judged, which must not be shown as 0 %. Otherwise the
    // rate is a fraction: 0.537 gives "54 %".
    const double rate = FirstTryRate(report);
    if (rate < 0)
        return QStringLiteral("—");
    return QStringLiteral("%1 %").arg(qRound(rate * 100));
}

QString DurationText(qint64 seconds)
{
    // Adding 30 before the whole division rounds to the nearest minute: 89 s gives 1 min, 90 s
    // gives 2. Rounding comes before the choice of format, so 3570 s becomes 60 minutes and reads
    // "1 h 00", never "60 min".
    const qint64 minutes = (seconds + 30) / 60;
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    return QStringLiteral("%1 h %2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString ColumnHeading(int column)
{
    switch (column) {
    case ClassTableModel::NameColumn:
        return QStringLiteral("Élève");
    case ClassTableModel::GroupColumn:
        return QStringLiteral("Classe");
    case ClassTableModel::ExercisesColumn:
        return QStringLiteral("Exercices");
    case ClassTableModel::SolvedAtFirstTryColumn:
        return QStringLiteral("Premier\ncoup");
    case ClassTableModel::FirstTryColumn:
        return QStringLiteral("Premier\nessai");
    case ClassTableModel::TimeColumn:
        return QStringLiteral("Temps");
    }
    // Skill columns follow one another from FirstSkillColumn, which is 2: column 3 is Skill(1).
    // This holds while the Skill values run from 0 in the order of Skills.
    if (column >= ClassTableModel::FirstSkillColumn && column < ClassTableModel::ExercisesColumn)
        return SkillHeading(Skill(column - ClassTableModel::FirstSkillColumn));
    return {};
}

QString ColumnTip(int column)
{
    switch (column) {
    case ClassTableModel::SolvedAtFirstTryColumn:
        return QStringLiteral("Exercices réussis du premier coup : chaque ligne juste à son "
                              "premier essai, sans aide");
    case ClassTableModel::FirstTryColumn:
        return QStringLiteral("Lignes justes du premier coup, sans aide");
    }
    if (column >= ClassTableModel::FirstSkillColumn && column < ClassTableModel::ExercisesColumn)
        return Skills[std::size_t(column - ClassTableModel::FirstSkillColumn)].label.toString();
    return {};
}

QString ColumnLegend(int column)
{
    // Headings break over two lines for the table; a legend runs on one line, so the break becomes
    // a space.
    const QString heading = ColumnHeading(column).replace(u'\n', u' ');
    switch (column) {
    case ClassTableModel::SolvedAtFirstTryColumn:
        return heading + QStringLiteral(" : exercices réussis avec chaque ligne juste à son "
                                        "premier essai, sans aide");
    case ClassTableModel::FirstTryColumn:
        return heading +
               QStringLiteral(" : part des lignes justes à leur premier essai, sans aide");
    }
    return {};
}

// Relies on report.skills and Skills having the same order, since one index reads both. The labels
// come out in that order, and the list is empty when the pupil is stuck on nothing.
QStringList SkillsToSee(const PupilReport &report)
{
    QStringList labels;
    for (std::size_t i = 0; i < Skills.size(); ++i) {
        if (report.skills[i].state == SkillState::SeeTeacher)
            labels << Skills[i].label.toString();
    }
    return labels;
}

// Rich text would swallow line breaks and read "<" as a tag. Doubtful texts are therefore escaped
// and put in a paragraph that keeps its breaks: "a<b" becomes "a&lt;b" and shows as typed.
QString PlainTip(const QString &text)
{
    // A tooltip takes its text for rich text by its first line: any line may look like it.
    const bool mayLookRich =
        Qt::mightBeRichText(text) || text.contains(u'<') || text.contains(u'&');
    return mayLookRich ? QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
                             QStringLiteral("</p>")
                       : text;
}

QString PupilMarks(const ReportFile &file)
{
    QString marks;
    if (!file.doubt.isEmpty())
        marks += DoubtMark + u' ';
    if (!SkillsToSee(file.report).isEmpty())
        marks += StuckMark + u' ';
    return marks;
}

} // namespace classtexts

using namespace classtexts;

ClassTableModel::ClassTableModel(QObject *parent) : QAbstractTableModel(parent) {}

// Keeps the pointer without copying, so the results must outlive the model or be replaced by null.
// The reset makes the views forget their selection and current row.
void ClassTableModel::setResults(const ClassResults *shown)
{
    beginResetModel();
    results = shown;
    endResetModel();
}

void ClassTableModel::setThresholds(const LevelThresholds &chosen)
{
    thresholds = chosen;
    // An empty table has no last row to name, hence the test. The range stops at the last skill's
    // column because the other columns don't depend on the thresholds.
    if (rowCount() > 0)
        emit dataChanged(index(0, FirstSkillColumn), index(rowCount() - 1, ExercisesColumn - 1));
}

// Row -1, which an invalid index gives, yields null like a row past the end, so callers may pass
// an index's row unchecked. The pointer leads into the results and dies when they change.
const ReportFile *ClassTableModel::pupil(int row) const
{
    if (!results || row < 0 || row >= int(results->pupils.size()))
        return nullptr;
    return &results->pupils[std::size_t(row)];
}

int ClassTableModel::rowCount(const QModelIndex &parent) const
{
    // A cell has no children: a valid parent must give 0, as Qt expects of a flat table.
    return parent.isValid() || !results ? 0 : int(results->pupils.size());
}

int ClassTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ClassTableModel::data(const QModelIndex &index, int role) const
{
    const ReportFile *file = pupil(index.row());
    if (!file)
        return {};
    const PupilReport &report = file->report;
    const int column = index.column();
    if (column >= FirstSkillColumn && column < ExercisesColumn) {
        const Skill skill = Skill(column - FirstSkillColumn);
        const ReportSkill &state = report.skills[std::size_t(skill)];
        // The level isn't stored for the cell, so new thresholds need only a repaint to change the
        // colour, the text's colour and the sentence together.
        const SkillLevel level = file->level(skill, thresholds);
        switch (role) {
        case Qt::DisplayRole:
            return SkillCell(state);
        case Qt::BackgroundRole:
            return LevelColour(level);
        case Qt::ForegroundRole:
            return LevelTextColour(level);
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            return SkillSentence(skill, state, level);
        case Qt::UserRole:
            // The -1 sorts a skill not yet worked before one worked with a mastery of 0, though
            // both are low.
            return state.exercises > 0 ? state.known : -1.0;
        default:
            return {};
        }
    }

    const QStringList toSee = SkillsToSee(report);
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case NameColumn:
            return PupilMarks(*file) + report.name;
        case GroupColumn:
            return report.group;
        case ExercisesColumn:
            return report.tally().worked;
        case SolvedAtFirstTryColumn:
            return report.tally().atFirstTry;
        case FirstTryColumn:
            return FirstTryText(report);
        case TimeColumn:
            return DurationText(report.seconds);
        }
        return {};
    case Qt::UserRole:
        switch (column) {
        case NameColumn:
            // The name goes without its marks here, otherwise marked pupils would be sorted
            // together, away from their alphabetical place.
            return report.name;
        case GroupColumn:
            return report.group;
        case ExercisesColumn:
            return report.tally().worked;
        case SolvedAtFirstTryColumn:
            return report.tally().atFirstTry;
        case FirstTryColumn:
            // Negative when no line was judged, so these pupils come first in ascending order.
            return FirstTryRate(report);
        case TimeColumn:
            return report.seconds;
        }
        return {};
    case Qt::TextAlignmentRole:
        return int(column == NameColumn || column == GroupColumn ? Qt::AlignLeft | Qt::AlignVCenter
                                                                 : Qt::AlignCenter);
    case Qt::ToolTipRole:
        if (column == NameColumn) {
            // The whole name, which the column may cut, then what its marks mean.
            QStringList lines = {report.name};
            // An identifier given in the report is kept only beside a corrected one: the tooltip
            // shows both, the one in use first.
            if (!file->givenIdentifier.isEmpty())
                lines << QStringLiteral("Identifiant corrigé par vous : « %1 » (le bilan donne "
                                        "« %2 »)")
                             .arg(report.identifier, file->givenIdentifier);
            if (!file->doubt.isEmpty())
                lines << Capitalized(file->doubt) + u'.';
            if (!toSee.isEmpty())
                lines << Capitalized(InfoOf(SkillState::SeeTeacher).text) + QStringLiteral(" : ") +
                             toSee.join(QStringLiteral(", "));
            return PlainTip(lines.join(u'\n'));
        }
        if (column == GroupColumn)
            return PlainTip(report.group);
        if (column == ExercisesColumn || column == SolvedAtFirstTryColumn)
            return ExercisesSentence(report.tally());
        return {};
    case Qt::AccessibleTextRole:
        // The name's flag is spoken as words with the skills concerned. With nothing to see again
        // the value is empty, and Qt's accessibility falls back on the displayed text.
        if (column == NameColumn && !toSee.isEmpty())
            return report.name + QStringLiteral(", ") +
                   InfoOf(SkillState::SeeTeacher).text.toString() + QStringLiteral(" : ") +
                   toSee.join(QStringLiteral(", "));
        if (column == ExercisesColumn || column == SolvedAtFirstTryColumn)
            return ExercisesSentence(report.tally());
        return {};
    default:
        return {};
    }
}

QVariant ClassTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    const bool skill = section >= FirstSkillColumn && section < ExercisesColumn;
    if (role == Qt::DisplayRole)
        return ColumnHeading(section);
    // Skill headings are abbreviated and broken in two, so a screen reader is given the full
    // label. The other columns return nothing for that role and are read by their heading.
    if (role == Qt::ToolTipRole || (role == Qt::AccessibleTextRole && skill)) {
        const QString tip = ColumnTip(section);
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    return {};
}

} // namespace velorim
