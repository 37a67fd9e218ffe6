// Simulated pupils in "Entraînement adapté", with the worked examples that fade and without
// them: how many exercises it takes until the program counts every skill mastered, and how many
// lines the pupil writes on the way.
//
// The model of a pupil, knowledge tracing with the program's own parameters (tracing::*): each
// skill is known or not, known from the start with chance Start. A line the pupil writes is right
// at its first try with chance 1 - Slip when its skill is known, Guess when not; then the skill,
// if not known, is learnt with chance Learn. A line given as an example is taken as a chance to
// learn its skill as well, with the same chance Learn, and it tells the program nothing: no
// evidence on the skill (as Mastery reads it). Whether an example teaches as much as a line
// written is the model's assumption, not something this program measures. Where the pupil
// explains the examples, they answer "Pourquoi ?" once for each example line: the right reason
// with chance 1 - Slip when its skill is known, one time in three when not (a guess among three);
// a reason teaches nothing more. Every exercise takes one minute, all on one day (no review is
// due); the next exercise's type is chosen as the trainer chooses it (ChoosePracticeType).
//
// The practices compared: every line written; examples that fade by each skill's own chance
// alone (as the trainer did before its steps were shared by the ratios); examples that fade by
// the skill or its step on any ratio (ChancesOfLines), without and with "Pourquoi ?".

#include "fading.h"
#include "mastery.h"
#include "practice.h"
#include "random.h"
#include "skills.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <vector>

using namespace velorim;

namespace {

// A pupil gives up being simulated after this many exercises.
constexpr int MostExercises = 2000;
constexpr int PupilsPerSeed = 200;

enum class Practice
{
    AllWritten,
    SkillFading,
    StepFading,
    StepFadingExplained,
};

constexpr std::array<const char *, 4> PracticeNames = {"all written", "skill fading", "step fading",
                                                       "step fading+why"};

// The exercises whose worked lines are averaged: 1 to 4 and 14 to 17.
constexpr int EarlyFrom = 1, LateFrom = 14, Span = 4;

struct Pupil
{
    int exercises = 0; // until every skill is mastered for the program, or MostExercises
    bool mastered = false;
    int knewAllAt = 0;   // the exercise after which the pupil truly knew every skill, 0 never
    long lines = 0;      // lines written by the pupil
    int earlyWorked = 0; // lines given worked in exercises 1 to 4
    int lateWorked = 0;  // and in exercises 14 to 17, while practising
    bool late = false;   // practising still at exercise 17
};

// \return the chances of the lines of an exercise of \a kind by their skills alone.
LineChances skillChances(const ExerciseKind &kind, const Mastery &mastery)
{
    LineChances chances;
    for (int line = 1; line <= 5; ++line) {
        if (const std::optional<Skill> skill = SkillOfLine(kind, line))
            chances[std::size_t(line)] = mastery.of(*skill).known;
    }
    return chances;
}

Pupil simulate(quint32 seed, Practice practice)
{
    std::mt19937 draws(seed);
    SeededRandom choice(seed);
    const auto chance = [&draws](double p) {
        return std::uniform_real_distribution<double>(0, 1)(draws) < p;
    };
    std::array<bool, Skills.size()> knows{};
    for (bool &k : knows)
        k = chance(tracing::Start);

    Mastery mastery;
    QList<quint8> recent;
    const qint64 start = QDateTime(QDate(2026, 3, 2), QTime(8, 0)).toMSecsSinceEpoch();
    Pupil pupil;
    for (int n = 1; n <= MostExercises; ++n) {
        const qint64 now = start + qint64(n) * 60'000;
        const quint8 type = ChoosePracticeType(mastery, recent, now, choice);
        recent.append(type);
        if (recent.size() > 2)
            recent.removeFirst();
        const ExerciseKind &kind = KindOfType(type);
        const int lastExample = practice == Practice::AllWritten ? 0
                                : practice == Practice::SkillFading
                                    ? LastExampleLine(skillChances(kind, mastery))
                                    : LastExampleLine(ChancesOfLines(kind, mastery));
        const QString id = QString::number(n);
        for (int line = 1; line <= 5; ++line) {
            const std::optional<Skill> skill = SkillOfLine(kind, line);
            if (!skill)
                continue;
            bool &known = knows[std::size_t(*skill)];
            EventFacts event{now, id, type, line, LineOutcome::Example, false, true};
            if (line <= lastExample) {
                if (n >= EarlyFrom && n < EarlyFrom + Span)
                    ++pupil.earlyWorked;
                if (n >= LateFrom && n < LateFrom + Span)
                    ++pupil.lateWorked;
                if (practice == Practice::StepFadingExplained) {
                    mastery.add(event);
                    const bool right = chance(known ? 1 - tracing::Slip : tracing::ReasonGuess);
                    event.outcome = right ? LineOutcome::RightReason : LineOutcome::WrongReason;
                }
            } else {
                const bool right = known ? chance(1 - tracing::Slip) : chance(tracing::Guess);
                event.outcome = right ? (line == 5 ? LineOutcome::Solved : LineOutcome::Accepted)
                                      : (line == 5 ? LineOutcome::Wrong : LineOutcome::Refused);
                event.firstTry = true;
                event.helpShown = false;
                ++pupil.lines;
            }
            mastery.add(event);
            if (!known)
                known = chance(tracing::Learn);
        }
        if (pupil.knewAllAt == 0 &&
            std::all_of(knows.begin(), knows.end(), [](bool k) { return k; }))
            pupil.knewAllAt = n;
        pupil.exercises = n;
        pupil.late = n >= LateFrom + Span - 1;
        if (std::all_of(Skills.begin(), Skills.end(),
                        [&](const SkillInfo &s) { return mastery.of(s.skill).isMastered(); })) {
            pupil.mastered = true;
            break;
        }
    }
    return pupil;
}

double mean(const std::vector<double> &values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0 : sum / double(values.size());
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

} // namespace

int main()
{
    std::printf("knowledge tracing: start %.2f, learn %.2f, guess %.2f, slip %.2f, mastered from "
                "%.2f; examples fade from %.2f\n",
                tracing::Start, tracing::Learn, tracing::Guess, tracing::Slip, tracing::Mastered,
                FadeAt);
    std::printf("%d pupils a seed, at most %d exercises each\n\n", PupilsPerSeed, MostExercises);
    std::printf("%-6s %-16s %9s %22s %22s %22s %14s\n", "seed", "practice", "mastered",
                "exercises mean/median", "truly known mean/med.", "lines written mean/med.",
                "worked 1-4/14-17");
    for (quint32 seed : {1u, 2u, 3u, 4u, 5u}) {
        for (Practice practice : {Practice::AllWritten, Practice::SkillFading, Practice::StepFading,
                                  Practice::StepFadingExplained}) {
            std::vector<double> exercises, knewAll, lines, early, late;
            int mastered = 0;
            for (int i = 0; i < PupilsPerSeed; ++i) {
                const Pupil pupil = simulate(seed * 100'000 + quint32(i), practice);
                if (pupil.mastered) {
                    ++mastered;
                    exercises.push_back(pupil.exercises);
                    lines.push_back(double(pupil.lines));
                }
                if (pupil.knewAllAt > 0)
                    knewAll.push_back(pupil.knewAllAt);
                early.push_back(double(pupil.earlyWorked) / Span);
                if (pupil.late)
                    late.push_back(double(pupil.lateWorked) / Span);
            }
            std::printf("%-6u %-16s %5d/%-3d %11.1f / %-8.1f %11.1f / %-8.1f %11.1f / %-8.1f "
                        "%6.2f / %-5.2f\n",
                        seed, PracticeNames[std::size_t(practice)], mastered, PupilsPerSeed,
                        mean(exercises), median(exercises), mean(knewAll), median(knewAll),
                        mean(lines), median(lines), mean(early), mean(late));
        }
    }
    std::printf("\nexercises: until the program counts every skill mastered (pupils who got "
                "there); truly known: until the simulated pupil knew every skill; lines written: "
                "first tries the pupil wrote until mastered; worked: lines given worked an "
                "exercise on average, in exercises 1 to 4 and 14 to 17 (pupils still practising "
                "at exercise 17).\n");
    return 0;
}
