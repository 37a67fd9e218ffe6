#pragma once

#include "exercisestate.h"
#include "kinds.h"
#include "random.h"
#include "window.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace velorim {

// Which exercise kinds a worksheet holds: the ratios it uses and what it asks for. A kind is
// chosen when its ratio and what it seeks (the angle or a side) are both chosen.
struct KindChoice
{
    // Indexed by Ratio: cosine, sine, tangent.
    std::array<bool, 3> ratios = {true, true, true};
    bool angleSought = true;
    bool sideSought = true;

    // \return whether exercises of \a kind may be drawn.
    bool admits(const ExerciseKind &kind) const;
    // \return whether at least one kind is chosen (one ratio and one sought quantity).
    bool isValid() const;
    bool operator==(const KindChoice &) const = default;
};

// The names of the kinds in a list such as "cos,sin,angle": "cos", "sin", "tan" choose ratios,
// "angle" and "cote" what is sought; a group left out of the list is chosen whole.
inline constexpr std::array<QStringView, 5> KindChoiceNames = {u"cos", u"sin", u"tan", u"angle",
                                                               u"cote"};

// \return the choice that a comma-separated list of KindChoiceNames makes, or nothing when the
// list is empty or holds another word. Blanks around the words are ignored.
std::optional<KindChoice> ParseKindChoice(QStringView list);

// A text of the trainer, with the place of the exercise's angle name in it when it holds it
// (the trainer marks that name with a hat).
struct MarkedText
{
    QString text;
    // The angle name's first letter in text, or -1; the name is three letters long.
    qsizetype angleAt = -1;
    bool operator==(const MarkedText &) const = default;
};

// An exercise of a worksheet: the exercise as "Nouvelle consigne" left it, and the texts the
// trainer shows for it.
struct SheetExercise
{
    ExerciseState state;
    MarkedText Consigne;
    MarkedText donnees;
    MarkedText question;
    // The rounding reminder of the exercise's panel.
    QString reminder;
};

// The rounding reminders of the two working panels, as the trainer shows them.
inline const QString AngleRoundingReminder = QStringLiteral("Arrondir le résultat à 0,1° près.");
inline const QString LengthRoundingReminder = QStringLiteral("Arrondir le résultat à 0,1 cm près.");

// Presses "Nouvelle consigne" until the exercise drawn is of a chosen kind. \a kinds must be
// valid.
void DrawChosenExercise(ExerciseState &state, RandomSource &random, Window &window,
                        const KindChoice &kinds);

// \return the \a count exercises of the worksheet numbered \a number: drawn one after the other
// by DrawChosenExercise from a SeededRandom seeded with the number, so the same number and
// choice always give the same sheet.
std::vector<SheetExercise> DrawSheet(quint32 number, int count, const KindChoice &kinds);

} // namespace velorim
