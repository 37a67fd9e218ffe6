/*
 * Builds one pupil's report as a single HTML text, from top to bottom: identity and totals, skills
 * to see again, the table of skills, the work done on printed sheets, then the latest exercises.
 * The text grows in one string, and the parts on skills to see, sheets and exercises are left out,
 * heading included, when they would be empty. Small helpers word the dates, kinds, sheets and
 * results, so that the main function mostly decides what is shown and in which order. The report
 * is only read; the levels are worked out on the way from the thresholds passed in.
 */
#include "reporthtml.h"

#include "classtable.h"
#include "frenchdates.h"
#include "kinds.h"
#include "sheet.h"

#include <QDir>
#include <QLocale>

#include <algorithm>
#include <map>

namespace velorim {

namespace {

// Makes text taken from a report show as it was typed, where angle brackets and ampersands would
// otherwise be read as HTML.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString momentText(const QDateTime &time)
{
    return QLocale(QLocale::French).toString(time.toLocalTime(), u"d MMM yyyy, HH:mm");
}

// \return what an exercise asks: "cos, un angle", "tan, une longueur".
QString kindText(quint8 type)
{
    const ExerciseKind &kind = KindOfType(type);
    return RatioName(kind.ratio).toString() +
           (kind.seeksAngle() ? QStringLiteral(", un angle") : QStringLiteral(", une longueur"));
}

// A value that SheetOfValue cannot turn into a sheet still gets a label: the raw number is shown,
// so the exercise does not vanish from the report.
QString sheetText(const SheetPlace &place)
{
    const std::optional<SheetId> sheet = SheetOfValue(place.sheet);
    return sheet ? SheetNumberText(*sheet) : QString::number(place.sheet);
}

// \return what became of an exercise: "Bravo !", "Bravo ! (avec des exemples)",
// "Bravo ! (avec la correction)" or "non réussi".
QString resultText(const ExerciseOutcome &done)
{
    // The help taken is tested before solved, so that an exercise solved with help does not read
    // as a plain "Bravo !".
    if (done.withCorrection())
        return QStringLiteral("Bravo ! (avec la correction)");
    if (done.withExamples())
        return QStringLiteral("Bravo ! (avec des exemples)");
    return done.solved ? QStringLiteral("Bravo !") : QStringLiteral("non réussi");
}

// The two-argument form of arg() fills both ends of the tag and the cell in one pass, so a percent
// sign followed by a digit inside a cell is left as it is.
QString row(const QStringList &cells, bool heading = false)
{
    const QString tag = heading ? QStringLiteral("th") : QStringLiteral("td");
    QString html = QStringLiteral("<tr>");
    for (const QString &cell : cells)
        html += QStringLiteral("<%1>%2</%1>").arg(tag, cell);
    return html + QStringLiteral("</tr>");
}

} // namespace

QString ReportHtml(const ReportFile &file, const LevelThresholds &thresholds)
{
    using namespace classtexts;
    const PupilReport &r = file.report;
    QString html = QStringLiteral("<h2>%1</h2><p>").arg(escaped(r.name));
    if (!r.group.isEmpty())
        html += QStringLiteral("Classe : %1<br>").arg(escaped(r.group));
    if (!r.identifier.isEmpty())
        html += QStringLiteral("Identifiant : %1<br>").arg(escaped(r.identifier));
    // Converted to local time before the date is taken: shortly after midnight, the same moment
    // may still belong to the day before in UTC.
    html += QStringLiteral("Période : %1<br>")
                .arg(FrenchPeriod(r.from.toLocalTime().date(), r.to.toLocalTime().date()));
    const ExerciseTally tally = r.tally();
    html += QStringLiteral("Temps de travail : %1<br>Exercices faits : %2<br>%3<br>Lignes justes "
                           "du premier coup : %4</p>")
                .arg(DurationText(r.seconds))
                .arg(tally.worked)
                .arg(ScoreLine(tally).toHtmlEscaped(), FirstTryText(r));

    const QStringList toSee = SkillsToSee(r);
    if (!toSee.isEmpty())
        html += QStringLiteral("<p><b>%1 %2 :</b> %3</p>")
                    .arg(StuckMark, Capitalized(InfoOf(SkillState::SeeTeacher).text),
                         escaped(toSee.join(QStringLiteral(" ; "))));

    html += QStringLiteral("<h3>Compétences</h3><table cellpadding='3'>");
    html += row({QStringLiteral("Compétence"), QStringLiteral("Maîtrise"), QStringLiteral("État"),
                 QStringLiteral("Niveau"), QStringLiteral("Exercices"),
                 QStringLiteral("Du premier coup")},
                true);
    // Skills, the report's skills and the Skill values are read with the same index, so the three
    // have to keep the same order.
    for (std::size_t i = 0; i < Skills.size(); ++i) {
        const ReportSkill &skill = r.skills[i];
        const SkillLevel level = file.level(Skill(i), thresholds);
        // Filled in two steps: one call places the six texts, then the chained calls fill the
        // markers left, 7 and 8, with the counts. The row is written out here because row() has no
        // way to colour a cell.
        html += QStringLiteral("<tr><td>%1</td><td bgcolor='%2' align='center'><font "
                               "color='%3'>%4</font></td><td>%5</td><td>%6</td>"
                               "<td align='center'>%7</td><td align='center'>%8</td></tr>")
                    .arg(escaped(Skills[i].label.toString()), LevelColour(level).name(),
                         LevelTextColour(level).name(), SkillCell(skill),
                         escaped(SkillStateText(skill)), escaped(InfoOf(level).text.toString()))
                    .arg(skill.exercises)
                    .arg(skill.firstTry);
    }
    html += QStringLiteral("</table>");

    // The sheets' exercises, sheet by sheet, in the order of their numbers, each as the best it
    // went: solved, solved with examples, solved with the correction, or not.
    enum class Best
    {
        // The order of the values is the ranking, from worst to best, and std::max below relies on
        // it. NotSolved has to stay first: its value 0 is what a new entry of the map starts with.
        NotSolved,
        WithCorrection,
        WithExamples,
        Solved,
    };
    // Both maps sort by key, which puts the sheets and their exercises in order without a sorting
    // step. Exercises that carry no sheet are passed over.
    std::map<quint64, std::map<int, Best>> sheets;
    for (const ReportExercise &done : r.exercises) {
        if (const std::optional<SheetPlace> &place = done.exercise.sheet) {
            const Best went = done.withExamples()     ? Best::WithExamples
                              : done.succeeded()      ? Best::Solved
                              : done.withCorrection() ? Best::WithCorrection
                                                      : Best::NotSolved;
            // The entry is created at its first use. An exercise failed, then solved, goes from
            // NotSolved to Solved, and a later try with examples leaves it at Solved.
            Best &best = sheets[place->sheet][place->exercise];
            best = std::max(best, went);
        }
    }
    if (!sheets.empty()) {
        html += QStringLiteral("<h3>Exercices des fiches</h3><p>");
        for (const auto &[sheet, exercises] : sheets) {
            QStringList done;
            for (const auto &[index, best] : exercises)
                done << (best == Best::Solved ? QString::number(index)
                         : best == Best::WithExamples
                             ? QStringLiteral("%1 (avec des exemples)").arg(index)
                         : best == Best::WithCorrection
                             ? QStringLiteral("%1 (avec la correction)").arg(index)
                             : QStringLiteral("%1 (non réussi)").arg(index));
            // sheetText reads the sheet's value alone, so the 0 merely fills the place of the
            // exercise.
            html += QStringLiteral("Fiche %1 : exercice%2 %3<br>")
                        .arg(sheetText({sheet, 0}),
                             exercises.size() > 1 ? QStringLiteral("s") : QString(),
                             done.join(QStringLiteral(", ")));
        }
        html += QStringLiteral("</p>");
    }

    if (!r.exercises.empty()) {
        // With 45 exercises, 30 are shown and the heading says so; with 12, all 12 are shown under
        // the plain heading.
        const std::size_t shown = std::min<std::size_t>(r.exercises.size(), ShownExercises);
        html += QStringLiteral("<h3>%1</h3><table cellpadding='3'>")
                    .arg(shown < r.exercises.size()
                             ? QStringLiteral("Les %1 derniers exercices").arg(shown)
                             : QStringLiteral("Exercices"));
        html += row({QStringLiteral("Quand"), QStringLiteral("Exercice"), QStringLiteral("Fiche"),
                     QStringLiteral("Du premier coup"), QStringLiteral("Résultat")},
                    true);
        // Counts down from the last exercise: of 45, the indexes 44 to 15. The decrement sits in
        // the condition because the index is unsigned: when everything is shown the bound is 0,
        // and a test for "at least 0" would never end.
        for (std::size_t i = r.exercises.size(); i-- > r.exercises.size() - shown;) {
            const ReportExercise &done = r.exercises[i];
            const RecordedExercise &e = done.exercise;
            html += row(
                {momentText(done.start),
                 kindText(e.type) + QStringLiteral(", triangle ") + e.triangle,
                 e.sheet
                     ? QStringLiteral("%1, n° %2").arg(sheetText(*e.sheet)).arg(e.sheet->exercise)
                     : QStringLiteral("—"),
                 QStringLiteral("%1 / %2").arg(done.firstTry).arg(done.lines), resultText(done)});
        }
        html += QStringLiteral("</table>");
    }
    html += QStringLiteral("<p><small>Fichier : %1</small></p>")
                .arg(escaped(QDir::toNativeSeparators(file.path)));
    return html;
}

} // namespace velorim
