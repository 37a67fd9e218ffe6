#include "challenge.h"

#include "kinds.h"

#include <algorithm>

namespace velorim {

namespace {

// What names a défi's exercise, between the run's name and its number.
constexpr QStringView Mark = u"-defi-";

// \return how many of \a steps an exercise of \a type works.
int worked(quint8 type, const QList<Skill> &steps)
{
    const QList<Skill> skills = SkillsOfKind(KindOfType(type));
    return int(std::count_if(steps.begin(), steps.end(),
                             [&skills](Skill step) { return skills.contains(step); }));
}

} // namespace

QString ChallengeExerciseId(const QString &run, int number)
{
    return run + Mark + QString::number(number);
}

bool IsChallengeExercise(QStringView id)
{
    return id.contains(Mark);
}

QList<Skill> StepsAwaitingChallenge(const Mastery &mastery, qint64 now)
{
    QList<Skill> steps;
    for (const SkillInfo &info : Skills) {
        if (mastery.of(info.skill).challengeDue(now))
            steps << info.skill;
    }
    return steps;
}

bool ChallengeDue(const Mastery &mastery, qint64 now)
{
    return !StepsAwaitingChallenge(mastery, now).isEmpty();
}

QList<quint8> PlanChallenge(const Mastery &mastery, qint64 now, RandomSource &random)
{
    const int typeCount = int(ExerciseKinds.size());
    // The types that work the most steps not worked yet, until every step is: at most an
    // angle's and a length's type for each ratio, so six at most.
    QList<Skill> left = StepsAwaitingChallenge(mastery, now);
    QList<quint8> chosen;
    while (!left.isEmpty() && chosen.size() < ChallengeExercises) {
        QList<quint8> best;
        int most = 0;
        for (int type = 1; type <= typeCount; ++type) {
            const int count = worked(quint8(type), left);
            if (count > most) {
                best.clear();
                most = count;
            }
            if (count == most && count > 0)
                best << quint8(type);
        }
        const quint8 type = best.at(random.Random(int(best.size())));
        chosen << type;
        const QList<Skill> skills = SkillsOfKind(KindOfType(type));
        left.removeIf([&skills](Skill step) { return skills.contains(step); });
    }
    // Then other types, each as yet unchosen if any is left, to mix them.
    while (chosen.size() < ChallengeExercises) {
        QList<quint8> others;
        for (int type = 1; type <= typeCount; ++type) {
            if (!chosen.contains(quint8(type)))
                others << quint8(type);
        }
        chosen << others.at(random.Random(int(others.size())));
    }
    // In a drawn order; no type follows itself, as they are all different.
    for (qsizetype i = chosen.size() - 1; i > 0; --i)
        chosen.swapItemsAt(i, random.Random(int(i) + 1));
    return chosen;
}

QString ChallengeTip(bool offered)
{
    if (offered)
        return QStringLiteral("%1 exercices mêlés : réussis du premier coup, vos étapes presque "
                              "acquises deviennent acquises")
            .arg(ChallengeExercises);
    return QStringLiteral("Un défi vous attend le lendemain du jour où une étape devient "
                          "presque acquise");
}

QString ChallengeText(int number)
{
    return QStringLiteral("Défi : exercice %1 sur %2").arg(number).arg(ChallengeExercises);
}

} // namespace velorim
