#pragma once

#include "exercisetally.h"
#include "pupilevent.h"
#include "skills.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

namespace velorim {

// One skill in a pupil's report.
struct ReportSkill
{
    double known = 0.2; // the chance that the skill is known, 0 to 1, to four decimals
                        // rounded down (ChanceTenThousandths)
    int exercises = 0;  // the exercises in which its line was judged
    int firstTry = 0;   // among them, those where the line was right at the first try
    SkillState state = SkillState::Learning;
    // Mastered, and no défi has proved it yet: "presque acquis" as the pupil's "Mes progrès"
    // says it. Reports of the format's first version never tell it.
    bool almost = false;

    bool operator==(const ReportSkill &) const = default;
};

// One exercise the pupil worked, and what became of it (ExerciseOutcome: its lines judged,
// those right at the first try, its "Bravo !", the lines given as examples and those of its
// correction shown).
struct ReportExercise : ExerciseOutcome
{
    QDateTime start;           // its first verdict, in UTC, to the second
    int seconds = 0;           // the time spent on it
    RecordedExercise exercise; // with its place on a sheet when it was a sheet's

    bool operator==(const ReportExercise &) const = default;
};

// What a pupil hands in to the teacher: who, over which period, each skill's mastery and the
// exercises done.
struct PupilReport
{
    QString name;       // as the pupil wrote it, one line
    QString group;      // the class, "3e B"
    QString identifier; // the pupil's login on the school's platform; may be empty
    QDateTime from;     // the period covered, in UTC, to the second
    QDateTime to;
    QDateTime written;  // when the report was made
    qint64 seconds = 0; // the time spent working
    std::array<ReportSkill, Skills.size()> skills{};
    std::vector<ReportExercise> exercises;

    // \return the tally of its exercises.
    ExerciseTally tally() const;
    // \return the lines right at the first try and the lines judged, over every skill, summed
    // in 64 bits.
    qint64 firstTries() const;
    qint64 judgedLines() const;

    bool operator==(const PupilReport &) const = default;
};

// The version of the report format that this program writes, and the newest it reads.
inline constexpr int ReportVersion = 2;

// What one pupil's record can hold, with room to spare (data/bilan-format.md): a year of
// daily work is about 16 000 exercises and a megabyte of report. A report beyond these is not
// read, so that a class of reports stays within a bounded memory.
inline constexpr qsizetype MaxReportExercises = 40000;
// A report larger than this is not read: each exercise takes at most about 85 bytes.
inline constexpr qint64 MaxReportBytes = 4 * 1024 * 1024;
// The longest time spent on one exercise, in seconds: its verdicts count ten minutes at most
// since the one before them.
inline constexpr qint64 MaxExerciseSeconds = 24 * 3600;
// The first day a report may cover: Velorim did not exist before.
inline constexpr int FirstReportYear = 2020;
// How far a report's writing may be after the clock of the computer that reads it, and its
// period's end after its writing: two computers' clocks, or one set back, may differ by this.
inline constexpr qint64 ClockSlackSeconds = 24 * 3600;

// The longest name, class and identifier a report holds, in characters.
inline constexpr qsizetype MaxReportTextLength = 100;

// \return the report as the file the pupil hands in (data/bilan-format.md): UTF-8 text, one
// item a line, ending with its checksum. Tabs, line breaks and other control characters in the
// texts become spaces; texts are trimmed and cut to MaxReportTextLength.
QByteArray WriteReport(const PupilReport &report);

// Why a file is not read as a report.
enum class ReportFault
{
    None,
    Empty,
    TooLarge,
    NotAReport,   // it does not begin as a report does
    NewerVersion, // a report of a format this program does not know yet
    CutShort,     // its end, with the checksum, is missing
    Damaged,      // its bytes no longer match its checksum
    Invalid,      // the checksum matches, but an item is wrong
};

// What reading a report gives: the report, or the fault and, for an invalid item, its line
// and what is wrong with it in French.
struct ReportReading
{
    ReportFault fault = ReportFault::None;
    PupilReport report;
    int version = 0; // the format's version, once known
    int line = 0;    // Invalid: the line, from 1
    QString problem; // Invalid: what is wrong
};

// \return the report in \a bytes, or why it is not one. Never fails on any input.
ReportReading ReadReport(QByteArrayView bytes);

// \return what \a report holds that no pupil's record can give, in French, or empty when
// nothing: a period before FirstReportYear, ending after the report was written or written
// after \a now (beyond ClockSlackSeconds), an exercise out of the period, times that are not
// those of its exercises or longer than its period, and skills whose figures its own exercises
// cannot give (SkillsFault). \a now is the reader's clock, in UTC.
QString ReportImpossibility(const PupilReport &report, const QDateTime &now);

// \return why the skills of \a report cannot come from its own exercises, in French, or empty
// when they can. The report tells how many lines of each exercise were judged and right at the
// first try, not which ones; each skill is checked against every way its exercises can give
// it, as the trainer's mastery does (Mastery, Traced, StateOf):
// - its exercises are lines judged of exercises of the kinds that work it, and the lines judged
//   of every exercise, spread over the skills of its kind, one line a skill, give every
//   skill's count; the same for the first tries;
// - its chance is one that its first tries and misses give in some order, from the start;
// - it is mastered exactly when its chance is, and to see again with the teacher only after
//   ExercisesBeforeTeacher exercises.
QString SkillsFault(const PupilReport &report);

// \return the CRC-32 of \a bytes (the polynomial of zip and PNG), the report's checksum.
quint32 Crc32(QByteArrayView bytes);

} // namespace velorim
