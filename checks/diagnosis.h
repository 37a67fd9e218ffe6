#pragma once

#include "answer.h"
#include "exercisestate.h"
#include "kinds.h"

#include <QString>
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
};

// A classic mistake on the final answer: how it works out the result, and what the pupil is
// told. In the hint, %1 stands for the key pressed and %2 for the right key.
struct Mistake
{
    QStringView name; // a short name, for the measurements
    MistakeScope scope;
    Working working;
    Rounding rounding;
    QStringView hint;
};

// The mistakes, most likely first: a number that two of them lead to names the first.
inline constexpr std::array<Mistake, 12> Mistakes = {{
    {u"radians",
     MistakeScope::Any,
     {.unit = AngleUnit::Radian},
     Rounding::HalfUp,
     u"Indice : votre calculatrice est sans doute réglée en radians. Réglez-la en degrés."},
    {u"grades",
     MistakeScope::Any,
     {.unit = AngleUnit::Grade},
     Rounding::HalfUp,
     u"Indice : votre calculatrice est sans doute réglée en grades. Réglez-la en degrés."},
    {u"divided",
     MistakeScope::SideByProduct,
     {.operationSwapped = true},
     Rounding::HalfUp,
     u"Indice : vous avez divisé, mais ici il fallait multiplier."},
    {u"multiplied",
     MistakeScope::SideByQuotient,
     {.operationSwapped = true},
     Rounding::HalfUp,
     u"Indice : vous avez multiplié, mais ici il fallait diviser."},
    {u"key-cos",
     MistakeScope::Any,
     {.key = Ratio::Cos},
     Rounding::HalfUp,
     u"Indice : vous avez sans doute appuyé sur la touche %1 au lieu de %2."},
    {u"key-sin",
     MistakeScope::Any,
     {.key = Ratio::Sin},
     Rounding::HalfUp,
     u"Indice : vous avez sans doute appuyé sur la touche %1 au lieu de %2."},
    {u"key-tan",
     MistakeScope::Any,
     {.key = Ratio::Tan},
     Rounding::HalfUp,
     u"Indice : vous avez sans doute appuyé sur la touche %1 au lieu de %2."},
    {u"other-angle",
     MistakeScope::Angle,
     {.otherAngle = true},
     Rounding::HalfUp,
     u"Indice : vous avez trouvé l'autre angle aigu du triangle, pas celui demandé."},
    {u"function-for-inverse",
     MistakeScope::Angle,
     {.functionForInverse = true},
     Rounding::HalfUp,
     u"Indice : pour trouver un angle, il faut la touche %2, pas %1."},
    {u"cut",
     MistakeScope::Any,
     {},
     Rounding::Cut,
     u"Indice : vous avez coupé le nombre au lieu de l'arrondir au dixième."},
    {u"rounded-early",
     MistakeScope::Any,
     {.ratioDecimals = 2},
     Rounding::HalfUp,
     u"Indice : vous avez arrondi trop tôt. Gardez tous les chiffres jusqu'au résultat."},
    {u"not-rounded",
     MistakeScope::Any,
     {},
     Rounding::NotRounded,
     u"Indice : arrondissez votre résultat avec un seul chiffre après la virgule."},
}};

// \return whether \a mistake can be made in the exercise of \a state: its scope, and for a
// function key another key than the exercise's.
bool CanMake(const ExerciseState &state, const Mistake &mistake);

// \return the number in tenths that \a mistake leads to in the exercise of \a state, or nothing
// where it cannot be made, where the calculator refuses, or where it is no single number (a
// number not rounded).
std::optional<long long> MistakeTenths(const ExerciseState &state, const Mistake &mistake);

// \return the hint of \a mistake in the exercise of \a state, its keys named.
QString HintText(const ExerciseState &state, const Mistake &mistake);

// The likely mistake behind a wrong final answer. \a typed is the number read from the answer
// field, without its unit. A mistake is named when the pupil's number is exactly the tenth that
// it leads to (for the not-rounded mistake: a number not a whole tenth whose rounding is the
// right tenth), unless that tenth is the right one; the first such mistake in Mistakes wins.
// \return the hint, starting with "Indice : ", or nothing for the right answer, a drawn
// exercise that none explains, or no exercise.
std::optional<QString> DiagnoseAnswer(const ExerciseState &state, long double typed);

} // namespace velorim
