#pragma once

#include "answer.h"
#include "exercisestate.h"
#include "kinds.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

namespace velorim {

// The exercises a mistake can be made in.
enum class MistakeScope
{
    Any,
    Angle,          // an angle is sought
    SideByProduct,  // a side is sought, found by a product
    SideByQuotient, // a side is sought, found by a quotient
};

// How the pupil turns the result worked out into the number written.
enum class Rounding
{
    HalfUp,     // to the tenth, halves up, as the right answer
    Cut,        // the tenth cut, not rounded
    NotRounded, // more than one decimal kept, the right tenth being their rounding
    Unit,       // to the unit, halves up: no decimal at all
};

// A classic mistake on the final answer: how it works out the result, and what the pupil is
// told. In the texts, %1 stands for the key pressed and %2 for the right key ("de %2" becomes
// "d'Arccos (cos⁻¹)" before a vowel).
struct Mistake
{
    QStringView name; // a short name, kept in the pupil's record: never change one
    MistakeScope scope;
    Working working;
    Rounding rounding;
    QStringView cause;  // the hedged sentence that names it first, "vous avez peut-être ..."
    QStringView also;   // the same after "Ou bien vous avez ", in a list of the others
    QStringView advice; // what to do, after the cause and ":", said once; empty for none
};

// The mistakes, in the order a hint names them: the more common slips first. The lines above
// the answer, accepted by the trainer, already hold the right ratio and operation; what is left
// to go wrong is the work at the calculator. Rounding comes first (the tenth cut, the ratio
// rounded early to the hundredth, cut there, or rounded to the tenth, no rounding at all, the
// result rounded to the unit), then the keys (the function for its inverse, the quotient of the
// sides written as the angle, another function, which finds the other acute angle too), then
// the other operation than the rearranged line's, and last the calculator's angle unit, set
// once and seldom changed.
inline constexpr std::array<Mistake, 16> Mistakes = {{
    {u"cut", MistakeScope::Any, {}, Rounding::Cut,
     u"vous avez peut-être coupé le nombre au lieu de l'arrondir au dixième",
     u"coupé le nombre au lieu de l'arrondir au dixième", u""},
    {u"rounded-early", MistakeScope::Any, {.ratioDecimals = 2}, Rounding::HalfUp,
     u"vous avez peut-être arrondi trop tôt", u"arrondi trop tôt",
     u"gardez tous les chiffres jusqu'au résultat"},
    {u"cut-early", MistakeScope::Any, {.ratioDecimals = 2, .ratioCut = true}, Rounding::HalfUp,
     u"vous avez peut-être coupé un résultat intermédiaire à deux chiffres après la virgule",
     u"coupé un résultat intermédiaire à deux chiffres après la virgule",
     u"gardez tous les chiffres jusqu'au résultat"},
    {u"rounded-early-tenth", MistakeScope::Any, {.ratioDecimals = 1}, Rounding::HalfUp,
     u"vous avez peut-être arrondi un résultat intermédiaire au dixième",
     u"arrondi un résultat intermédiaire au dixième",
     u"gardez tous les chiffres jusqu'au résultat"},
    {u"not-rounded", MistakeScope::Any, {}, Rounding::NotRounded,
     u"vous avez peut-être oublié d'arrondir", u"oublié d'arrondir",
     u"gardez un seul chiffre après la virgule"},
    {u"rounded-to-unit", MistakeScope::Any, {}, Rounding::Unit,
     u"vous avez peut-être arrondi à l'unité", u"arrondi à l'unité",
     u"arrondissez au dixième, avec un chiffre après la virgule"},
    {u"function-for-inverse", MistakeScope::Angle, {.functionForInverse = true},
     Rounding::HalfUp, u"vous avez peut-être pris la touche %1", u"pris la touche %1",
     u"pour trouver un angle, il faut la touche %2"},
    {u"ratio-as-angle", MistakeScope::Angle, {.ratioAsAngle = true}, Rounding::HalfUp,
     u"vous avez peut-être écrit le quotient des côtés au lieu de l'angle",
     u"écrit le quotient des côtés au lieu de l'angle",
     u"pour trouver l'angle, appuyez ensuite sur la touche %2"},
    {u"key-cos", MistakeScope::Any, {.key = Ratio::Cos}, Rounding::HalfUp,
     u"vous avez peut-être appuyé sur la touche %1 au lieu de %2",
     u"appuyé sur la touche %1 au lieu de %2", u""},
    {u"key-sin", MistakeScope::Any, {.key = Ratio::Sin}, Rounding::HalfUp,
     u"vous avez peut-être appuyé sur la touche %1 au lieu de %2",
     u"appuyé sur la touche %1 au lieu de %2", u""},
    {u"key-tan", MistakeScope::Any, {.key = Ratio::Tan}, Rounding::HalfUp,
     u"vous avez peut-être appuyé sur la touche %1 au lieu de %2",
     u"appuyé sur la touche %1 au lieu de %2", u""},
    {u"other-angle", MistakeScope::Angle, {.otherAngle = true}, Rounding::HalfUp,
     u"vous avez peut-être trouvé l'autre angle aigu du triangle, pas celui demandé",
     u"trouvé l'autre angle aigu du triangle, pas celui demandé", u""},
    {u"divided", MistakeScope::SideByProduct, {.operationSwapped = true}, Rounding::HalfUp,
     u"vous avez peut-être divisé, alors qu'ici il faut multiplier",
     u"divisé, alors qu'ici il faut multiplier", u""},
    {u"multiplied", MistakeScope::SideByQuotient, {.operationSwapped = true}, Rounding::HalfUp,
     u"vous avez peut-être multiplié, alors qu'ici il faut diviser",
     u"multiplié, alors qu'ici il faut diviser", u""},
    {u"radians", MistakeScope::Any, {.unit = AngleUnit::Radian}, Rounding::HalfUp,
     u"votre calculatrice est peut-être réglée en radians",
     u"réglé votre calculatrice en radians", u"réglez-la en degrés"},
    {u"grades", MistakeScope::Any, {.unit = AngleUnit::Grade}, Rounding::HalfUp,
     u"votre calculatrice est peut-être réglée en grades",
     u"réglé votre calculatrice en grades", u"réglez-la en degrés"},
}};

// \return whether \a mistake can be made in the exercise of \a state: its scope, and for a
// function key another key than the exercise's.
bool CanMake(const ExerciseState &state, const Mistake &mistake);

// \return the number in tenths that \a mistake leads to in the exercise of \a state, or nothing
// where it cannot be made, where the calculator refuses, or where it is no single number (a
// number not rounded).
std::optional<long long> MistakeTenths(const ExerciseState &state, const Mistake &mistake);

// \return the hint's sentence of \a mistake in the exercise of \a state, when it is named
// first: its cause and its advice; its keys named as calculators label them: "cos", and for an
// angle "Arccos (cos⁻¹)".
QString HintText(const ExerciseState &state, const Mistake &mistake);

// What a wrong final answer tells of the pupil's work.
struct Diagnosis
{
    // The short names of the mistakes named, in the order the hint names them; empty when none.
    QStringList mistakes;
    // The hint's whole text, "Indice : ..."; empty when none.
    QString hint;
    bool operator==(const Diagnosis &) const = default;
};

// The likely mistakes behind a wrong final answer. \a typed is the number read from the answer
// field, without its unit. A mistake is named when the pupil's number is exactly the tenth that
// it leads to (for the not-rounded mistake: a number not a whole tenth whose rounding is the
// right tenth), unless that tenth is the right one. Every mistake that leads to the number is
// named, in the order of Mistakes: the first by its whole sentence (HintText), the others after
// "Ou bien vous avez" in one short list, each advice said once.
// \return nothing named for the right answer, a number that no mistake explains, or no
// exercise.
Diagnosis DiagnoseAnswer(const ExerciseState &state, long double typed);

} // namespace velorim
