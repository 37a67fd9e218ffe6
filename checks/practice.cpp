/*
 * Weighs the nine exercise types by what their skills still ask for, then draws one in proportion,
 * relying on the weights never summing to zero.
 */
#include "practice.h"

#include "kinds.h"

#include <cmath>
#include <numeric>

namespace velorim {

namespace {

// \return what \a skill still asks for at \a now.
double need(const SkillMastery &skill, qint64 now)
{
    if (!skill.isMastered())
        return 1 - skill.known;
    return skill.reviewDue(now) ? ReviewWeight : 0;
}

} // namespace

std::array<int, 9> PracticeWeights(const Mastery &mastery, const QList<quint8> &recent, qint64 now)
{
    // Two last types 4, 4 give 4; 3, 4 or a single 4 give 0, which matches no type since they
    // start at 1.
    const int repeated =
        recent.size() >= 2 && recent.last() == recent.at(recent.size() - 2) ? recent.last() : 0;
    std::array<int, 9> weights{};
    for (std::size_t i = 0; i < ExerciseKinds.size(); ++i) {
        if (int(i) + 1 == repeated)
            continue;
        double sum = 0;
        for (Skill skill : SkillsOfKind(ExerciseKinds[i]))
            sum += need(mastery.of(skill), now);
        weights[i] = int(std::lround(sum * 1000));
    }
    // Also reached when only the repeated type had something to ask for; the sum becomes 8, or 9
    // without a repeat.
    if (std::accumulate(weights.begin(), weights.end(), 0) == 0) {
        for (std::size_t i = 0; i < weights.size(); ++i)
            weights[i] = int(i) + 1 == repeated ? 0 : 1;
    }
    return weights;
}

quint8 ChoosePracticeType(const Mastery &mastery, const QList<quint8> &recent, qint64 now,
                          RandomSource &random)
{
    const std::array<int, 9> weights = PracticeWeights(mastery, recent, now);
    int draw = random.Random(std::accumulate(weights.begin(), weights.end(), 0));
    std::size_t i = 0;
    // With weights 200, 0, 300, a draw of 250 leaves 50 after type 1, passes type 2 and stops at
    // type 3. The draw must be below the sum, or the index would leave the array.
    while (draw >= weights[i])
        draw -= weights[i++];
    return quint8(i + 1);
}

} // namespace velorim
