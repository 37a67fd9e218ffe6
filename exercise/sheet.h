#pragma once

#include "exercisestate.h"
#include "generator.h"
#include "kinds.h"
#include "random.h"
#include "window.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace velorim {

// The worksheet's limits: 1 to 40 exercises, numbered 0 to 999 999 999.
inline constexpr int MinExercises = 1;
inline constexpr int MaxExercises = 40;
inline constexpr int DefaultExercises = 10;
inline constexpr quint32 MaxSheetNumber = 999999999;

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
    // The draws of the "Nouvelle consigne" that made the exercise, in order: replayed, they
    // make it again in any window (ShowSheetExercise).
    std::vector<int> draws;
    // How its values were drawn, as its sheet's number says.
    DrawStyle style = DrawStyle::Plain;
};

// A worksheet as a pupil finds it again: the number the teacher chose, how many exercises it
// holds and which kinds, and how its values are drawn: realistically, but on a sheet printed
// before realistic draws, whose printed number has four digits after the dash.
struct SheetId
{
    quint32 number = 0;
    int exercises = DefaultExercises;
    KindChoice kinds;
    DrawStyle draws = DrawStyle::Realistic;

    // \return whether the number, the count and the kinds are within the sheet's limits.
    bool isValid() const;
    bool operator==(const SheetId &) const = default;
};

// \return the sheet's number as it is printed on the sheet and typed into the trainer: the
// chosen number, a dash, then RealisticMark for a sheet drawn realistically, and three digits
// for the count of exercises and the kinds and a check digit over all the digits before it,
// such as "2026-10849"; a sheet drawn plainly, printed before, has no mark: "2026-0849".
// \a sheet must be valid.
QString SheetNumberText(const SheetId &sheet);

// The digit that begins the digits after the dash of a sheet drawn realistically.
inline constexpr char16_t RealisticMark = u'1';

// \return the printed number as one whole number: the chosen number times 10 000 plus the last
// four digits after the dash, plus RealisticValues for a sheet drawn realistically. \a sheet
// must be valid.
quint64 SheetNumberValue(const SheetId &sheet);
// Above the value of every sheet drawn plainly.
inline constexpr quint64 RealisticValues = (quint64(MaxSheetNumber) + 1) * 10000;

// \return the sheet whose printed number is \a text (blanks around the number and the dash are
// ignored), or nothing when the text is not a sheet's number: no dash, a wrong digit, two
// digits exchanged (mostly), a number out of range.
std::optional<SheetId> ReadSheetNumber(QStringView text);

// \return the sheet whose SheetNumberValue is \a value, or nothing.
std::optional<SheetId> SheetOfValue(quint64 value);

// The trainer's command that opens a sheet's exercise, as its button says it.
inline const QString SheetCommand = QStringLiteral("Exercice d'une fiche…");

// \return the line the trainer shows while exercise \a index of \a sheet is worked, such as
// "Fiche 2026-1234 — exercice 3". \a sheet must be valid.
QString SheetExerciseLine(const SheetId &sheet, int index);

// The trainer's command that shows the sheet's next exercise, as its button says it.
inline const QString NextSheetExerciseCommand = QStringLiteral("Exercice suivant");

// \return which exercises a sheet of \a exercises exercises holds: "exercices 1 à 12", or
// "exercice 1".
QString ExerciseRangeText(int exercises);

// \return the line under a sheet's header that tells how to check its exercises in the
// trainer.
QString SheetCheckLine(const SheetId &sheet);

// The rounding reminders of the two working panels, as the trainer shows them.
inline const QString AngleRoundingReminder = QStringLiteral("Arrondir le résultat à 0,1° près.");
inline const QString LengthRoundingReminder = QStringLiteral("Arrondir le résultat à 0,1 cm près.");

// Presses "Nouvelle consigne", its values drawn as \a draws says, until the exercise drawn is
// of a chosen kind. \a kinds must be valid.
void DrawChosenExercise(ExerciseState &state, RandomSource &random, Window &window,
                        const KindChoice &kinds, DrawStyle draws = DrawStyle::Plain);

// \return the \a count exercises of the worksheet numbered \a number: drawn one after the other
// by DrawChosenExercise, as \a draws says, from a SeededRandom seeded with the number, so the
// same number and choice always give the same sheet, and a shorter sheet is the beginning of a
// longer one.
std::vector<SheetExercise> DrawSheet(quint32 number, int count, const KindChoice &kinds,
                                     DrawStyle draws = DrawStyle::Plain);
// \return the exercises of \a sheet, as its printed number gives them.
std::vector<SheetExercise> DrawSheet(const SheetId &sheet);

// What the pupil asks for in the trainer: a sheet's exercise, found, or why not.
struct SheetLookup
{
    SheetId sheet;
    int index = 0; // the exercise's number on the sheet, from 1
    std::optional<SheetExercise> exercise;
    // Empty when found; otherwise one plain French sentence for the pupil.
    QString message;
};

// \return exercise number \a exerciseText of the sheet whose printed number is \a sheetText, as
// the pupil types them.
SheetLookup FindSheetExercise(QStringView sheetText, QStringView exerciseText);

// \return whether the sheet whose SheetNumberValue is \a sheetValue has an exercise after its
// exercise \a index.
bool HasNextSheetExercise(quint64 sheetValue, int index);
// \return the exercise after exercise \a index of the sheet whose SheetNumberValue is
// \a sheetValue, found as FindSheetExercise finds the numbers a pupil types; none after the
// sheet's last.
SheetLookup NextSheetExercise(quint64 sheetValue, int index);

// Shows \a exercise in the window as "Nouvelle consigne" shows a new exercise, with the same
// letters, values and texts as on the sheet; the program's own random source is not drawn from.
void ShowSheetExercise(ExerciseState &state, Window &window, const SheetExercise &exercise);

} // namespace velorim
