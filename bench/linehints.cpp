// How well the hints of refused working lines name their fault, over every exercise that can be
// drawn: for each fault of the table, a line written with that fault and no other (as the tests
// write it) is checked, and its hint is the fault's, another's, or none; the right lines are
// checked too, the answer line with them, and never get a hint. Then, for the two slips of the
// final answer added last (the result rounded to the unit, the quotient of the sides written as
// the angle), how many wrong numbers they explain and how many of those no other mistake
// explained before them.

#include "linehints.h"
#include "../tests/drawable.h"
#include "../tests/linefaults.h"
#include "answer.h"
#include "diagnosis.h"
#include "generator.h"
#include "naming.h"

#include <array>
#include <cstdio>

using namespace velorim;
using namespace Qt::StringLiterals;

namespace {

// Triangles the exercises are named after, in turn, with the right angle at each vertex.
const std::array<QString, 4> Triangles = {u"KPG"_s, u"ABC"_s, u"RST"_s, u"XZE"_s};

// Names the triangle of the \a index-th exercise.
void name(ExerciseState &state, long long index)
{
    const QString &letters = Triangles[std::size_t(index % 4)];
    for (std::size_t i = 1; i <= 3; ++i)
        state.Letters[i] = letters[qsizetype(i - 1)];
    state.TriangleName = letters;
    NameSidesAt(state, int(index / 4 % 3) + 1);
    NameRatioSides(state);
}

// \return the check of \a line and the entry it reads, with \a texts.
LineEntry entryOf(const ExerciseState &state, WorkLine line, const LineTexts &texts)
{
    LineEntry entry;
    entry.button = *linefaults::buttonOf(state, line);
    entry.texts = texts;
    return entry;
}

} // namespace

int main()
{
    constexpr std::size_t Count = LineFaults.size();
    struct Row
    {
        long long scripted = 0, notRefused = 0, right = 0, wrong = 0, none = 0;
        QString example;
    };
    std::array<Row, Count> rows{};
    long long exercises = 0, rightLines = 0, rightRefused = 0, rightHinted = 0;

    // The two slips added last, and the mistakes named before them.
    struct Slip
    {
        QStringView name;
        long long explained = 0, newOnes = 0, hinted = 0;
    };
    std::array<Slip, 2> slips = {{{u"rounded-to-unit"}, {u"ratio-as-angle"}}};

    ForEveryDrawableExercise([&](ExerciseState state) {
        name(state, exercises);
        ++exercises;
        for (const WorkLine line : {WorkLine::Statement, WorkLine::Relation, WorkLine::Substitution,
                                    WorkLine::Operation, WorkLine::Answer}) {
            if (!linefaults::buttonOf(state, line))
                continue;
            linefaults::reach(state, line);
            const LineEntry entry = entryOf(
                state, line, linefaults::rightTexts(state, *linefaults::buttonOf(state, line)));
            const Verdict verdict = LineButtonOf(entry.button)->check(state, entry.texts);
            ++rightLines;
            rightRefused += !verdict.isAccepted();
            rightHinted += HintForLine(state, entry, verdict).has_value();
        }
        for (std::size_t i = 0; i < Count; ++i) {
            const LineFault &fault = LineFaults[i];
            const std::optional<LineTexts> texts =
                linefaults::wrongTexts(state, fault.name, int(exercises));
            if (!texts)
                continue;
            Row &row = rows[i];
            ++row.scripted;
            linefaults::reach(state, fault.line);
            const LineEntry entry = entryOf(state, fault.line, *texts);
            const Verdict verdict = LineButtonOf(entry.button)->check(state, entry.texts);
            if (verdict.outcome() != Verdict::Outcome::Refused) {
                ++row.notRefused;
                continue;
            }
            const std::optional<LineHint> hint = HintForLine(state, entry, verdict);
            if (!hint)
                ++row.none;
            else if (hint->fault == fault.name)
                ++row.right;
            else
                ++row.wrong;
            if (hint && row.example.isEmpty())
                row.example = hint->text;
        }

        const long long right = ExpectedTenths(state);
        for (Slip &slip : slips) {
            const Mistake &mistake =
                *std::find_if(Mistakes.begin(), Mistakes.end(),
                              [&](const Mistake &m) { return m.name == slip.name; });
            const std::optional<long long> tenths = MistakeTenths(state, mistake);
            if (!tenths || *tenths == right)
                continue;
            ++slip.explained;
            bool before = false;
            for (const Mistake &other : Mistakes) {
                const bool older = other.name != slips[0].name && other.name != slips[1].name;
                before = before || (older && MistakeTenths(state, other) == tenths);
            }
            slip.newOnes += !before;
            slip.hinted += DiagnoseAnswer(state, static_cast<long double>(*tenths) / 10.0L)
                               .mistakes.contains(slip.name.toString());
        }
    });

    std::printf("%lld exercises; %lld right lines, %lld refused, %lld with a hint\n\n", exercises,
                rightLines, rightRefused, rightHinted);
    std::printf("%-26s %9s %9s %9s %9s %9s\n", "fault", "scripted", "accepted", "hinted", "wrong",
                "none");
    for (std::size_t i = 0; i < Count; ++i) {
        const Row &row = rows[i];
        std::printf("%-26s %9lld %9lld %9lld %9lld %9lld\n",
                    qPrintable(LineFaults[i].name.toString()), row.scripted, row.notRefused,
                    row.right, row.wrong, row.none);
    }
    std::printf("\nexamples:\n");
    for (std::size_t i = 0; i < Count; ++i)
        std::printf("  %-26s %s\n", qPrintable(LineFaults[i].name.toString()),
                    qPrintable(rows[i].example));
    std::printf("\nslips of the final answer: wrong numbers explained, of which no older mistake "
                "explains, hinted now\n");
    for (const Slip &slip : slips)
        std::printf("  %-22s %9lld %9lld %9lld\n", qPrintable(slip.name.toString()), slip.explained,
                    slip.newOnes, slip.hinted);
    return 0;
}
