#pragma once

#include "exercisestate.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

namespace velorim {

// A worksheet's exercise: the sheet's printed number as one whole number (SheetNumberValue,
// sheet.h) and the exercise's number on it, from 1.
struct SheetPlace
{
    quint64 sheet = 0;
    int exercise = 0;
    bool operator==(const SheetPlace &) const = default;
};

// An exercise as the pupil's record keeps it: enough to show it again.
struct RecordedExercise
{
    quint8 type = 0;   // ExerciseType, 1 to 9
    QString triangle;  // TriangleName, in the order drawn
    QChar rightVertex; // RightVertex
    QChar angleVertex; // the vertex of the exercise's angle, the middle letter of AngleName
    // The two given values in the order the data show them (the kind's firstShown, then
    // secondShown): a length in tenths of a centimetre, the angle in degrees.
    std::array<int, 2> given{};
    std::optional<SheetPlace> sheet;

    bool operator==(const RecordedExercise &) const = default;
};

// \return the exercise in \a state as the record keeps it; \a state must hold one.
RecordedExercise RecordOf(const ExerciseState &state, std::optional<SheetPlace> sheet = {});

// What happened to a working line.
enum class LineOutcome
{
    Accepted, // lines 1 to 4: "Bien, vous pouvez passer à la ligne suivante"
    Refused,  // any line: refused with a message (PupilEvent::message)
    Solved,   // line 5: "Bravo !"
    Wrong,    // line 5: "Non", with the mistakes the diagnosis named
    Shown,    // the worked line was shown to the pupil
    // "Entraînement adapté": the line was given worked, filled and validated, as an example
    // when the exercise was drawn.
    Example,
    // "Pourquoi ?" on an example line: the pupil picked the right reason for it, or a wrong
    // one (PupilEvent::message holds the reason picked).
    RightReason,
    WrongReason,
};

// One verdict on one working line, as the pupil's record keeps it.
struct PupilEvent
{
    QDateTime time;     // when it happened, in UTC, to the millisecond
    QString exerciseId; // the same for every event of one exercise, unique across exercises
    RecordedExercise exercise;
    int line = 0; // 1 to 5
    LineOutcome outcome = LineOutcome::Accepted;
    QString message;        // the refusal's message, or the reason picked; empty otherwise
    QStringList mistakes;   // Wrong: the short names of the mistakes named, as the diagnosis
                            // gives them; empty otherwise
    bool firstTry = false;  // the first verdict on this line of this exercise
    bool helpShown = false; // this line's worked form had been shown before the verdict

    bool operator==(const PupilEvent &) const = default;
};

} // namespace velorim
