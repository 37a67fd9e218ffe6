// How well each mistake on the final answer can be told, over every exercise that can be
// drawn: how many exercises it can be made in, how often it leads to the right tenth (then it
// cannot be told, and names nothing), and how often its tenth is that of an earlier mistake
// (then the earlier one is named).

#include "../tests/drawable.h"
#include "answer.h"
#include "diagnosis.h"

#include <array>
#include <cstdio>
#include <optional>

using namespace velorim;

int main()
{
    constexpr std::size_t Count = Mistakes.size();
    struct Row
    {
        long long canMake = 0, rightTenth = 0, shadowed = 0;
        std::array<long long, Count> shadowedBy{};
    };
    std::array<Row, Count> rows{};
    long long exercises = 0, withTellable = 0;

    ForEveryDrawableExercise([&](const ExerciseState &state) {
        ++exercises;
        const long long right = ExpectedTenths(state);
        std::array<std::optional<long long>, Count> tenths;
        bool tellable = false;
        for (std::size_t i = 0; i < Count; ++i) {
            tenths[i] = MistakeTenths(state, Mistakes[i]);
            if (Mistakes[i].rounding == Rounding::NotRounded && CanMake(state, Mistakes[i]))
                ++rows[i].canMake;
            if (!tenths[i])
                continue;
            Row &row = rows[i];
            ++row.canMake;
            if (*tenths[i] == right) {
                ++row.rightTenth;
                continue;
            }
            for (std::size_t j = 0; j < i; ++j) {
                if (tenths[j] == tenths[i]) {
                    ++row.shadowed;
                    ++row.shadowedBy[j];
                    break;
                }
            }
            tellable = true;
        }
        withTellable += tellable;
    });

    std::printf("%lld exercises; %lld (%.1f%%) have at least one mistake leading to a wrong "
                "tenth\n\n",
                exercises, withTellable, 100.0 * withTellable / exercises);
    std::printf("%-21s %8s %17s %17s %17s  %s\n", "mistake", "can make", "right tenth", "shadowed",
                "named", "shadowed by");
    for (std::size_t i = 0; i < Count; ++i) {
        const Row &row = rows[i];
        const long long named = row.canMake - row.rightTenth - row.shadowed;
        const auto percent = [&](long long n) { return row.canMake ? 100.0 * n / row.canMake : 0; };
        std::printf("%-21s %8lld %8lld (%5.1f%%) %8lld (%5.1f%%) %8lld (%5.1f%%) ",
                    qPrintable(Mistakes[i].name.toString()), row.canMake, row.rightTenth,
                    percent(row.rightTenth), row.shadowed, percent(row.shadowed), named,
                    percent(named));
        for (std::size_t j = 0; j < i; ++j) {
            if (row.shadowedBy[j])
                std::printf(" %s %lld", qPrintable(Mistakes[j].name.toString()), row.shadowedBy[j]);
        }
        if (Mistakes[i].rounding == Rounding::NotRounded)
            std::printf(" (its numbers are never whole tenths: no other mistake leads to them)");
        std::printf("\n");
    }
    return 0;
}
