#pragma once

#include "mastery.h"
#include "pupilevent.h"
#include "report.h"
#include "skills.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace velorim {

// Who a pupil's report is of, as the pupil wrote it in "Exporter mon bilan…".
struct PupilIdentity
{
    QString name;
    QString group;
    QString identifier; // the login on the school's platform; may be empty

    bool operator==(const PupilIdentity &) const = default;
};

// A text of the pupil's identity.
enum class IdentityField
{
    Name,
    Group,
    Identifier,
};

// What is wrong with a text of the pupil's identity, and what to tell the pupil, in French.
struct IdentityProblem
{
    IdentityField field;
    QString text;
};

// \return the first text of \a identity, in the order name, class, identifier, that holds a
// character that hides or reorders the text or a space that only looks like one
// (NameTextFault): the reader of the class's results refuses such a report, since it could pass
// for another pupil's. Nothing when every text is right.
std::optional<IdentityProblem> IdentityProblemOf(const PupilIdentity &identity);

// What "Exporter mon bilan…" asks the pupil: who, and the file to write.
struct ReportExport
{
    PupilIdentity identity;
    QString path;
};

// The trainer's command that writes the pupil's report, as its button says it.
inline const QString ReportCommand = QStringLiteral("Exporter mon bilan…");

// What the pupil's report is made from, as the pupil's record feeds it: every event, oldest
// first, and each skill's mastery (in the order of Skills) as the events tell it.
struct PupilWork
{
    QList<PupilEvent> events;
    std::array<ReportSkill, Skills.size()> skills{};
};

// \return each skill of \a mastery as a report gives it: its chance to four decimals rounded
// down (ChanceTenThousandths), its exercises and first tries in all, and its state (StateOf),
// "presque acquis" while no défi has proved its mastery, as "Mes progrès" says it.
std::array<ReportSkill, Skills.size()> ReportSkillsOf(const Mastery &mastery);

// A pause between two verdicts longer than this is not counted as time spent working.
inline constexpr qint64 MaxWorkingPauseSeconds = 10 * 60;

// \return the report of \a identity, written at \a written, from \a work:
// - each skill's mastery as \a work gives it;
// - one exercise for each exercise of the events, in the order they were started, with its
//   sheet's place when it was a sheet's and its outcome as ExerciseEvents gathers it;
// - the time spent on an exercise: for each of its verdicts, the time since the verdict before
//   it (of any exercise) when that pause is at most MaxWorkingPauseSeconds, so that the time of
//   reading and writing before its first verdict counts, and a break does not; the report's
//   time is their sum;
// - the period: from the first event to the last (the instant written when there is none).
// An event whose exercise could not be written in a report (from a damaged record), or whose
// exercise's type is not the one of the exercise's first event, is passed over, and a sheet's
// place beyond its sheet is dropped, so that the report is always readable; the skills are then
// those that the mastery gives from the events kept, so that they agree with the exercises.
PupilReport ReportOfWork(const PupilIdentity &identity, const PupilWork &work,
                         const QDateTime &written);

// Writes the report of \a identity from \a work, made at \a now, to \a path, through a
// temporary file so that a failure leaves an older file as it was; never when the identity has
// a problem (IdentityProblemOf). \return the one sentence that tells the pupil where the report
// is, or why it could not be written.
QString ExportReport(const PupilIdentity &identity, const PupilWork &work, const QString &path,
                     const QDateTime &now);

} // namespace velorim
