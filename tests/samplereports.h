#pragma once

#include "kinds.h"
#include "report.h"
#include "sheet.h"

#include <QDateTime>
#include <QString>

#include <random>

// Pupils' reports for the tests and the benchmarks: plausible, valid, and the same for the same
// arguments.
namespace samplereports {

inline QDateTime StartOfYear()
{
    return QDateTime(QDate(2026, 9, 1), QTime(7, 55), Qt::UTC);
}

// \return a report of \a name in \a group, with \a exercises exercises spread over a school
// year, drawn from \a seed; every skill is started, some mastered, and the skills whose
// number is in \a toSee are to be seen again with the teacher.
inline velorim::PupilReport Report(const QString &name, const QString &group, int exercises,
                                   quint32 seed, std::initializer_list<velorim::Skill> toSee = {})
{
    using namespace velorim;
    std::mt19937 random(seed);
    const auto below = [&](int n) { return int(random() % quint32(n)); };
    PupilReport report;
    report.name = name;
    report.group = group;
    report.identifier = name.toLower().replace(u' ', u'.');
    report.from = StartOfYear();
    report.written = report.from.addDays(300);
    const qint64 step = exercises > 0 ? 300LL * 86400 / exercises : 0;
    for (int i = 0; i < exercises; ++i) {
        ReportExercise done;
        done.start = report.from.addSecs(i * step);
        done.seconds = 60 + below(600);
        RecordedExercise &e = done.exercise;
        e.type = quint8(1 + below(9));
        e.triangle = QStringLiteral("ABC");
        e.rightVertex = u'A';
        e.angleVertex = u'B';
        const ExerciseKind &kind = KindOfType(e.type);
        for (std::size_t k = 0; k < 2; ++k) {
            const Quantity shown = k == 0 ? kind.firstShown : kind.secondShown;
            e.given[k] = shown == Quantity::Angle ? 1 + below(89) : 1 + below(300);
        }
        if (i % 7 == 0)
            e.sheet = SheetPlace{SheetNumberValue({2026, 12, KindChoice()}), 1 + below(12)};
        done.lines = kind.seeksAngle() ? 4 : 5;
        done.firstTry = below(done.lines + 1);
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
    for (std::size_t i = 0; i < Skills.size(); ++i) {
        ReportSkill &skill = report.skills[i];
        skill.exercises = exercises > 0 ? 1 + below(exercises / 3 + 1) : 0;
        skill.firstTry = skill.exercises > 0 ? below(skill.exercises + 1) : 0;
        skill.known = below(10001) / 10000.0;
        skill.state = skill.known >= 0.95 ? SkillState::Mastered : SkillState::Learning;
    }
    for (Skill skill : toSee) {
        ReportSkill &s = report.skills[std::size_t(skill)];
        s.known = 0.3125;
        s.exercises = std::max(s.exercises, 10);
        s.state = SkillState::SeeTeacher;
    }
    return report;
}

} // namespace samplereports
