#pragma once

#include "kinds.h"
#include "mastery.h"
#include "pupilwork.h"
#include "report.h"
#include "sheet.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <random>
#include <vector>

// Pupils' reports for the tests and the benchmarks: plausible, valid, the same for the same
// arguments, and such as the trainer writes them: each skill's figures are those that the
// trainer's mastery gives from the report's own exercises.
namespace samplereports {

inline QDateTime StartOfYear()
{
    return QDateTime(QDate(2025, 9, 1), QTime(7, 55), Qt::UTC);
}

// \return a report of \a name in \a group, with \a exercises exercises spread over a school
// year, drawn from \a seed, every working line of each judged and seven in ten of them right at
// the first try. The skills in \a toSee are worked by every other exercise, their lines wrong
// but for a few at the end: with ten exercises on one or more, it is to be seen again with the
// teacher, at 31 %.
inline velorim::PupilReport Report(const QString &name, const QString &group, int exercises,
                                   quint32 seed, std::initializer_list<velorim::Skill> toSee = {})
{
    using namespace velorim;
    std::mt19937 random(seed);
    const auto below = [&](int n) { return int(random() % quint32(n)); };
    const std::vector<Skill> stuck(toSee);
    const auto works = [](int type, Skill skill) {
        return SkillsOfKind(KindOfType(quint8(type))).contains(skill);
    };

    // The types first, and how many exercises work each skill to see again.
    std::vector<int> types;
    std::array<int, Skills.size()> left{};
    for (int i = 0; i < exercises; ++i) {
        int type = 1 + below(9);
        if (!stuck.empty() && i % 2 == 0) {
            const Skill skill = stuck[std::size_t(i / 2) % stuck.size()];
            while (!works(type, skill))
                type = 1 + below(9);
        }
        types.push_back(type);
        for (Skill skill : stuck)
            left[std::size_t(skill)] += works(type, skill) ? 1 : 0;
    }
    // The last first tries at a skill to see again, the latest last.
    constexpr std::array<bool, 7> LastOfStuck = {true, true, false, true, true, false, false};

    PupilReport report;
    report.name = name;
    report.group = group;
    report.identifier = name.toLower().replace(u' ', u'.');
    report.from = StartOfYear();
    report.written = report.from.addDays(300);
    const qint64 step = exercises > 0 ? 300LL * 86400 / exercises : 0;
    Mastery mastery;
    for (int i = 0; i < exercises; ++i) {
        ReportExercise done;
        done.start = report.from.addSecs(i * step);
        done.seconds = 60 + below(600);
        RecordedExercise &e = done.exercise;
        e.type = quint8(types[std::size_t(i)]);
        e.triangle = QStringLiteral("ABC");
        e.rightVertex = u'A';
        e.angleVertex = u'B';
        const ExerciseKind &kind = KindOfType(e.type);
        for (std::size_t k = 0; k < 2; ++k) {
            const Quantity shown = k == 0 ? kind.firstShown : kind.secondShown;
            e.given[k] = shown == Quantity::Angle ? 1 + below(89) : 1 + below(300);
        }
        if (i % 7 == 0)
            // A sheet printed before realistic draws: 2026-2515.
            e.sheet = SheetPlace{SheetNumberValue({2026, 12, KindChoice(), DrawStyle::Plain}),
                                 1 + below(12)};
        for (int line = 1; line <= 5; ++line) {
            const std::optional<Skill> skill = SkillOfLine(kind, line);
            if (!skill)
                continue;
            bool right = below(10) < 7;
            if (std::find(stuck.begin(), stuck.end(), *skill) != stuck.end()) {
                const int after = --left[std::size_t(*skill)];
                right = after < int(LastOfStuck.size()) &&
                        LastOfStuck[LastOfStuck.size() - 1 - std::size_t(after)];
            }
            ++done.lines;
            done.firstTry += right ? 1 : 0;
            mastery.add(EventFacts{done.start.toMSecsSinceEpoch(), QString::number(i), e.type, line,
                                   right ? LineOutcome::Accepted : LineOutcome::Refused, true,
                                   false});
        }
        done.solved = below(4) != 0;
        // Now and then solved after a line of its correction was shown.
        if (done.solved && i % 5 == 3)
            done.shownLines = 1;
        report.seconds += done.seconds;
        report.to = done.start.addSecs(done.seconds);
        report.exercises.push_back(std::move(done));
    }
    if (exercises == 0)
        report.to = report.from;
    report.skills = ReportSkillsOf(mastery);
    return report;
}

} // namespace samplereports
