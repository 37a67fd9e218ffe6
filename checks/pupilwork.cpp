/*
 * Builds the pupil's report from recorded events and writes it to a file. ExportReport first
 * checks the identity, then has ReportOfWork make the report and passes the result to the file
 * writer. ReportOfWork goes through the events once, dropping those that a report cannot hold,
 * gathers the others by exercise and adds up the working time. If it dropped any, it recomputes
 * the skills from the events kept, so that skills and exercises tell the same story.
 */
#include "pupilwork.h"

#include "filewriting.h"
#include "generator.h"
#include "kinds.h"
#include "nametext.h"
#include "progress.h"
#include "sheet.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <vector>

namespace velorim {

namespace {

bool isCapital(QChar c)
{
    // Only the 26 unaccented letters pass: "É" is refused, which QChar::isUpper would accept.
    return c >= u'A' && c <= u'Z';
}

// \return whether \a exercise can be written in a report as it is: a known type, three
// different capital letters, the right angle and the angle at two of them, values in range.
bool isReportable(const RecordedExercise &exercise)
{
    // The order of the tests matters: the size is known to be 3 before t[0] to t[2] are read, and
    // the type is known to be in range before KindOfType uses it below.
    const QString &t = exercise.triangle;
    if (exercise.type < 1 || exercise.type > ExerciseKinds.size() || t.size() != 3 ||
        !std::all_of(t.begin(), t.end(), isCapital) || t[0] == t[1] || t[1] == t[2] ||
        t[0] == t[2] || !t.contains(exercise.rightVertex) || !t.contains(exercise.angleVertex) ||
        exercise.rightVertex == exercise.angleVertex)
        return false;
    const ExerciseKind &kind = KindOfType(exercise.type);
    for (std::size_t i = 0; i < 2; ++i) {
        const Quantity shown = i == 0 ? kind.firstShown : kind.secondShown;
        if (!CanBeDrawn(shown, exercise.given[i]))
            return false;
    }
    return true;
}

// \return \a place when it names an exercise of a sheet, or nothing.
std::optional<SheetPlace> reportablePlace(const std::optional<SheetPlace> &place)
{
    if (!place)
        return std::nullopt;
    const std::optional<SheetId> sheet = SheetOfValue(place->sheet);
    if (!sheet || place->exercise < 1 || place->exercise > sheet->exercises)
        return std::nullopt;
    return place;
}

// An exercise while its events are gathered.
struct Gathered
{
    ReportExercise done;
    // Kept in milliseconds until the end, so that rounding happens once for each exercise and not
    // at each pause.
    qint64 milliseconds = 0;
    ExerciseEvents events;
};

QDateTime toTheSecond(const QDateTime &time)
{
    // Drops the milliseconds without rounding: 10:00:00.900 becomes 10:00:00, in UTC.
    return QDateTime::fromSecsSinceEpoch(time.toSecsSinceEpoch(), Qt::UTC);
}

} // namespace

std::optional<IdentityProblem> IdentityProblemOf(const PupilIdentity &identity)
{
    // Holds a reference to the identity's string, which is enough because the table lives no
    // longer than this call.
    struct Text
    {
        IdentityField field;
        const QString &text;
        QString named; // "Votre nom"
        QString again; // "effacez-le et récrivez-le"
    };
    const std::array<Text, 3> texts = {{
        {IdentityField::Name, identity.name, QStringLiteral("Votre nom"),
         QStringLiteral("effacez-le et récrivez-le")},
        {IdentityField::Group, identity.group, QStringLiteral("Votre classe"),
         QStringLiteral("effacez-la et récrivez-la")},
        {IdentityField::Identifier, identity.identifier, QStringLiteral("Votre identifiant"),
         QStringLiteral("effacez-le et récrivez-le")},
    }};
    for (const Text &t : texts) {
        if (const NameFault fault = NameTextFault(t.text); fault != NameFault::None)
            return IdentityProblem{t.field, t.named + u' ' + NameFaultText(fault) +
                                                QStringLiteral(" : ") + t.again +
                                                QStringLiteral(" au clavier, sans copier-coller.")};
    }
    return std::nullopt;
}

std::array<ReportSkill, Skills.size()> ReportSkillsOf(const Mastery &mastery)
{
    std::array<ReportSkill, Skills.size()> skills{};
    for (std::size_t i = 0; i < Skills.size(); ++i) {
        const SkillMastery &skill = mastery.of(Skills[i].skill);
        // Cut to four decimals: a chance of 0.87654 becomes 8765, then 0.8765.
        skills[i].known = ChanceTenThousandths(skill.known) / 10000.0;
        skills[i].exercises = skill.all.exercises;
        skills[i].firstTry = skill.all.firstTry;
        skills[i].state = StateOf(skill);
        skills[i].almost = IsAlmostMastered(skill);
    }
    return skills;
}

PupilReport ReportOfWork(const PupilIdentity &identity, const PupilWork &work,
                         const QDateTime &written)
{
    PupilReport report;
    report.name = identity.name;
    report.group = identity.group;
    report.identifier = identity.identifier;
    report.written = toTheSecond(written);
    report.skills = work.skills;

    std::vector<Gathered> exercises;
    // Maps an exercise's id to its index in the vector, not to a pointer, since push_back may move
    // the elements.
    QHash<QString, std::size_t> byId;
    QDateTime first, last;
    // The mastery of the events kept, for a record that held others.
    Mastery kept;
    bool passedOver = false;
    for (const PupilEvent &event : work.events) {
        auto known = byId.constFind(event.exerciseId);
        // The first event kept for an id fixes the exercise's type; a later one with another type
        // is dropped. An event dropped here touches neither the times nor the mastery, so the next
        // pause is measured from the last event kept.
        if (!event.time.isValid() || event.time.toSecsSinceEpoch() < 0 ||
            !isReportable(event.exercise) || event.line < 1 || event.line > 5 ||
            (known != byId.constEnd() &&
             exercises[*known].done.exercise.type != event.exercise.type)) {
            passedOver = true;
            continue;
        }
        kept.add(event);
        if (known == byId.constEnd()) {
            Gathered started;
            started.done.start = toTheSecond(event.time);
            started.done.exercise = event.exercise;
            // A place that names no exercise of its sheet is dropped alone; the exercise stays in
            // the report.
            started.done.exercise.sheet = reportablePlace(event.exercise.sheet);
            exercises.push_back(started);
            known = byId.insert(event.exerciseId, exercises.size() - 1);
        }
        // Taken after the push_back above, which could have invalidated an earlier reference.
        Gathered &exercise = exercises[*known];
        // The pause goes to the exercise of the event that ends it. With verdicts at 10:00, 10:04
        // and 10:20, the second adds 4 minutes and the third nothing, 16 being over the limit. The
        // first event adds nothing either. An event earlier than the latest one gives a negative
        // pause, which is not counted.
        if (last.isValid()) {
            const qint64 pause = last.msecsTo(event.time);
            if (pause >= 0 && pause <= MaxWorkingPauseSeconds * 1000)
                exercise.milliseconds += pause;
        }
        exercise.events.add(event);
        // Compared rather than taken from the ends of the list, so the period is right even when
        // the events are out of order.
        if (!first.isValid() || event.time < first)
            first = event.time;
        if (!last.isValid() || event.time > last)
            last = event.time;
    }

    report.exercises.reserve(exercises.size());
    for (Gathered &exercise : exercises) {
        // Adding 500 rounds to the nearest second: 1499 ms gives 1, 1500 ms gives 2. The report's
        // total adds these rounded values, so it equals the sum of the times it lists.
        exercise.done.seconds = static_cast<int>((exercise.milliseconds + 500) / 1000);
        // Assigns only the outcome part of the exercise; its start, its seconds and the exercise
        // itself stay as set.
        static_cast<ExerciseOutcome &>(exercise.done) = exercise.events.outcome();
        report.seconds += exercise.done.seconds;
        report.exercises.push_back(std::move(exercise.done));
    }
    report.from = first.isValid() ? toTheSecond(first) : report.written;
    report.to = last.isValid() ? toTheSecond(last) : report.written;
    // The skills agree with the exercises that the report holds, as its reader checks.
    if (passedOver)
        report.skills = ReportSkillsOf(kept);
    return report;
}

QString ExportReport(const PupilIdentity &identity, const PupilWork &work, const QString &path,
                     const QDateTime &now)
{
    // Checked before the report is made, so an identity with a problem leaves the file at the path
    // untouched.
    if (const std::optional<IdentityProblem> problem = IdentityProblemOf(identity))
        return QStringLiteral("Votre bilan n'a pas été enregistré. ") + problem->text;
    const QString failure = WriteFileBytes(path, WriteReport(ReportOfWork(identity, work, now)));
    if (!failure.isEmpty())
        return QStringLiteral("Votre bilan n'a pas été enregistré : %1. Choisissez un autre "
                              "dossier.")
            .arg(failure);
    // The file on a line of its own, which the box wraps no more than the path.
    return QStringLiteral("Votre bilan est enregistré dans le fichier :\n%1\nRendez-le à votre "
                          "professeur.")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace velorim
