#pragma once

#include "mastery.h"
#include "random.h"

#include <QList>
#include <QtGlobal>

#include <array>

namespace velorim {

// What a mastered skill whose review is due weighs in the choice of the next exercise, as much
// as a skill never practised.
inline constexpr double ReviewWeight = 1.0;

// The weight of each exercise type (index type - 1) in the choice of the next one, in
// thousandths: the sum over the type's skills of what is not yet mastered (1 - P(L)), a
// mastered skill weighing nothing but ReviewWeight while its review is due at \a now
// (milliseconds since the epoch). A type drawn twice in a row (\a recent, the latest last)
// weighs nothing. When every type would weigh nothing, every type but that one weighs 1.
std::array<int, 9> PracticeWeights(const Mastery &mastery, const QList<quint8> &recent, qint64 now);

// "Entraînement adapté": chooses the type (1..9) of the next exercise in proportion to its
// weight (PracticeWeights), with one draw from \a random.
quint8 ChoosePracticeType(const Mastery &mastery, const QList<quint8> &recent, qint64 now,
                          RandomSource &random);

} // namespace velorim
