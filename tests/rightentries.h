#pragma once

#include "controls.h"
#include "decimaltext.h"
#include "exercisestate.h"

#include <QString>

#include <cmath>
#include <utility>
#include <vector>

// What a pupil who makes no mistake writes, worked out from the exercise on its own terms
// (not through the checks), for tests that play whole exercises.
namespace rightentries {

using velorim::Control;
using velorim::ExerciseState;

inline QString relation(const ExerciseState &s)
{
    return s.ExerciseType <= 3   ? QStringLiteral("cos")
           : s.ExerciseType <= 6 ? QStringLiteral("sin")
                                 : QStringLiteral("tan");
}

// The lengths above and below the fraction bar, in tenths.
inline float numeratorValue(const ExerciseState &s)
{
    return s.ExerciseType <= 3 ? s.Adj : s.Opp;
}
inline float denominatorValue(const ExerciseState &s)
{
    return s.ExerciseType <= 6 ? s.Hyp : s.Adj;
}

// The exact result: the angle in degrees, or the length in tenths.
inline long double exactResult(const ExerciseState &s)
{
    const long double pi = 3.14159265358979323846264338327950288L;
    const long double angle = s.AngleDeg * pi / 180;
    const long double num = numeratorValue(s), den = denominatorValue(s);
    long double ratio = 0; // the function's value at the angle
    switch ((s.ExerciseType - 1) / 3) {
    case 0:
        ratio = std::cos(angle);
        break;
    case 1:
        ratio = std::sin(angle);
        break;
    default:
        ratio = std::tan(angle);
        break;
    }
    switch (s.ExerciseType % 3) {
    case 1: {
        const long double x = num / den;
        const long double radians = s.ExerciseType == 1   ? std::acos(x)
                                    : s.ExerciseType == 4 ? std::asin(x)
                                                          : std::atan(x);
        return radians * 180 / pi;
    }
    case 2:
        return ratio * den;
    default:
        return num / ratio;
    }
}

// The answer expected to the tenth, in tenths, a half tenth going up.
inline long long expectedTenths(const ExerciseState &s)
{
    const long double tenths = exactResult(s) * (s.ExerciseType % 3 == 1 ? 10 : 1);
    return static_cast<long long>(std::floor(tenths + 0.5L + 1e-9L));
}

// Fields and their texts.
using Entries = std::vector<std::pair<Control, QString>>;

// \return the text of \a field among \a entries, empty when it has none.
inline QString entryOf(const Entries &entries, Control field)
{
    for (const auto &[control, text] : entries) {
        if (control == field)
            return text;
    }
    return {};
}

// Every field of the open panel, filled as it should be.
inline Entries entries(const ExerciseState &s)
{
    using C = Control;
    using velorim::AngleText;
    using velorim::LengthText;
    Entries e;
    const QString statement = QStringLiteral("Dans le triangle ") + s.TriangleName +
                              QStringLiteral(" rectangle en ") + s.RightVertex;
    const int sought = s.ExerciseType % 3; // 1 the angle, 2 the numerator, 0 the denominator
    const QString answer = velorim::DecimalText(expectedTenths(s) / 10.0L);
    if (!s.LengthMode) {
        e = {{C::Edit1, statement},
             {C::ComboBox1, relation(s)},
             {C::Edit2, s.AngleName},
             {C::Edit3, s.NumeratorName},
             {C::Edit4, s.DenominatorName},
             {C::ComboBox2, relation(s)},
             {C::Edit5, s.AngleNameRev},
             {C::Edit6, LengthText(numeratorValue(s))},
             {C::Edit7, LengthText(denominatorValue(s))},
             {C::Edit11, s.AngleName},
             {C::Edit12, answer + u'\u00B0'}};
        return e;
    }
    const QString numerator = sought == 2 ? s.NumeratorName : LengthText(numeratorValue(s));
    const QString denominator = sought == 0 ? s.DenominatorName : LengthText(denominatorValue(s));
    const QString soughtName = sought == 2 ? s.NumeratorName : s.DenominatorName;
    const QString measure = sought == 2 ? denominator : numerator;
    e = {{C::Edit13, statement},
         {C::ComboBox4, relation(s)},
         {C::Edit14, s.AngleNameRev},
         {C::Edit15, s.NumeratorName},
         {C::Edit16, s.DenominatorName},
         {C::ComboBox5, relation(s)},
         {C::Edit17, AngleText(s.AngleDeg) + u'\u00B0'},
         {C::Edit18, numerator},
         {C::Edit19, denominator},
         {C::Edit20, soughtName},
         {C::Edit21, measure},
         {C::ComboBox7, sought == 2 ? QStringLiteral("x") : QStringLiteral(":")},
         {C::ComboBox6, relation(s)},
         {C::Edit22, AngleText(s.AngleDeg)},
         {C::Edit23, soughtName},
         {C::Edit24, answer + QStringLiteral(" cm")}};
    return e;
}

} // namespace rightentries
