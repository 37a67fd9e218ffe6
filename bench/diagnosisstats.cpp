// How well each mistake on the final answer can be told, over every exercise that can be
// drawn: how many exercises it can be made in, how often it leads to the right tenth (then it
// cannot be told, and names nothing), and how often its tenth is that of another mistake (then
// the hint names both, in the order of the table), with which ones; then how many mistakes the
// wrong tenths name.

#include "../tests/drawable.h"
#include "answer.h"
#include "diagnosis.h"

#include <array>
#include <cstdio>
#include <map>
#include <optional>

using namespace velorim;

int main()
{
    constexpr std::size_t Count = Mistakes.size();
    struct Row
    {
        long long canMake = 0, rightTenth = 0, together = 0;
        std::array<long long, Count> togetherWith{};
    };
    std::array<Row, Count> rows{};
    long long exercises = 0, withTellable = 0;
    // How many wrong tenths (an exercise and a number) name one mistake, two, ...
    std::map<int, long long> namesPerTenth;

    ForEveryDrawableExercise([&](const ExerciseState &state) {
        ++exercises;
        const long long right = ExpectedTenths(state);
        std::array<std::optional<long long>, Count> tenths;
        for (std::size_t i = 0; i < Count; ++i) {
            tenths[i] = MistakeTenths(state, Mistakes[i]);
            if (Mistakes[i].rounding == Rounding::NotRounded && CanMake(state, Mistakes[i]))
                ++rows[i].canMake;
            if (!tenths[i])
                continue;
            ++rows[i].canMake;
            if (*tenths[i] == right) {
                ++rows[i].rightTenth;
                tenths[i].reset();
            }
        }
        bool tellable = false;
        std::map<long long, int> named;
        for (std::size_t i = 0; i < Count; ++i) {
            if (!tenths[i])
                continue;
            tellable = true;
            ++named[*tenths[i]];
            bool together = false;
            for (std::size_t j = 0; j < Count; ++j) {
                if (j != i && tenths[j] == tenths[i]) {
                    together = true;
                    ++rows[i].togetherWith[j];
                }
            }
            rows[i].together += together;
        }
        for (const auto &[tenth, count] : named)
            ++namesPerTenth[count];
        withTellable += tellable;
    });

    std::printf("%lld exercises; %lld (%.1f%%) have at least one mistake leading to a wrong "
                "tenth\n\n",
                exercises, withTellable, 100.0 * withTellable / exercises);
    std::printf("%-21s %8s %17s %17s %17s  %s\n", "mistake", "can make", "right tenth",
                "named with other", "named alone", "named with");
    for (std::size_t i = 0; i < Count; ++i) {
        const Row &row = rows[i];
        const long long alone = row.canMake - row.rightTenth - row.together;
        const auto percent = [&](long long n) { return row.canMake ? 100.0 * n / row.canMake : 0; };
        std::printf("%-21s %8lld %8lld (%5.1f%%) %8lld (%5.1f%%) %8lld (%5.1f%%) ",
                    qPrintable(Mistakes[i].name.toString()), row.canMake, row.rightTenth,
                    percent(row.rightTenth), row.together, percent(row.together), alone,
                    percent(alone));
        for (std::size_t j = 0; j < Count; ++j) {
            if (row.togetherWith[j])
                std::printf(" %s %lld", qPrintable(Mistakes[j].name.toString()),
                            row.togetherWith[j]);
        }
        if (Mistakes[i].rounding == Rounding::NotRounded)
            std::printf(" (its numbers are never whole tenths: no other mistake leads to them)");
        std::printf("\n");
    }
    std::printf("\nwrong tenths that the mistakes lead to, by how many mistakes each names:");
    for (const auto &[names, count] : namesPerTenth)
        std::printf("  %d: %lld", names, count);
    std::printf("\n");
    return 0;
}
