#pragma once

#include "exercisestate.h"
#include "handlers.h"
#include "linebuttons.h"
#include "verdict.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace velorim {

// The lines of a panel, as their checks read them.
enum class WorkLine
{
    Statement,    // line 1
    Relation,     // line 2, the relation with names
    Substitution, // line 3, the relation with values (and line 4 of the angle panel)
    Operation,    // line 4 of the length panel
    Answer,       // line 5, the sought name and the answer
};

// A fault of a refused working line that the trainer can name: the line and the refusal it goes
// with, and how to tell it from what the line holds.
struct LineFault
{
    QStringView name; // a short name, never shown
    WorkLine line;
    const QString &message; // the refusal's message, one of messages.h
    // \return the hint's sentence (after "Indice : ") when the line's texts show this fault,
    // or an empty text.
    QString (*sentence)(const ExerciseState &state, const LineTexts &texts);
    // Whether the hint names the sides for the angle: the figure then writes beside each side
    // its word, as it does once line 2 is validated.
    bool sideWords = false;
};

// The faults, each one a row; at most one recognises a given line (their tests exclude each
// other), and a refusal that none recognises gets no hint. The slips of typing (blanks, case,
// a point for the comma, a unit, a sign typed instead of the one the list offers) are rows too:
// the line stays refused, and the hint names each slip and where it is.
inline constexpr std::size_t LineFaultCount = 36;
extern const std::array<LineFault, LineFaultCount> LineFaults;

// The hint that names the fault of a refused line.
struct LineHint
{
    QStringView fault; // the name of the fault's row
    QString text;      // "Indice : ..."
    bool sideWords = false; // LineFault::sideWords

    bool operator==(const LineHint &) const = default;
};

// \return the line that the "Valider" button \a button checks, or nothing for no button.
std::optional<WorkLine> WorkLineOf(Control button);

// \return the hint for line \a line refused with \a message, from the texts it held (in the
// order of its "Valider" button's fields), or nothing when no row recognises the fault.
std::optional<LineHint> HintForRefusal(const ExerciseState &state, WorkLine line,
                                       const LineTexts &texts, const QString &message);

// \return the hint for a click on a line given its \a verdict, or nothing when the line is not
// refused or its fault is not one of LineFaults (a wrong answer's hint is the diagnosis').
std::optional<LineHint> HintForLine(const ExerciseState &state, const LineEntry &entry,
                                    const Verdict &verdict);

} // namespace velorim
