/*
 * Chooses how many opening lines of an exercise are shown worked, and writes the three reasons
 * offered for a line. ChancesOfLines reads the mastery into one chance per line, LastExampleLine
 * walks back over these chances to find the boundary, and ExampleLines expands it into line
 * numbers. ReasonsFor does not consult the mastery: it depends only on the recorded exercise and
 * the line, so the same pair gives the same reasons in the same order.
 */
#include "fading.h"

#include "figure.h"
#include "skills.h"

#include <algorithm>

namespace velorim {

namespace {

// \return the three reasons with the right one, \a right, at place \a place (0 to 2) and the
// wrong ones in their order around it.
ReasonChoice placed(int line, const QString &right, const QStringList &wrong, int place)
{
    // The place doubles as the index of the right reason, which holds because the insertion puts
    // it exactly there: two wrong reasons and place 1 give wrong, right, wrong.
    ReasonChoice choice{line, wrong, place};
    choice.reasons.insert(place, right);
    return choice;
}

} // namespace

LineChances ChancesOfLines(const ExerciseKind &kind, const Mastery &mastery)
{
    // A line without a skill keeps an empty slot, which LastExampleLine treats differently from a
    // chance of 0. With 0.3 on the skill itself but 0.85 on its step over all ratios, the line
    // gets 0.85 and passes FadeAt.
    LineChances chances;
    for (int line = 1; line <= 5; ++line) {
        if (const std::optional<Skill> skill = SkillOfLine(kind, line))
            chances[std::size_t(line)] =
                std::max(mastery.of(*skill).known, mastery.ofStep(StepOf(*skill)));
    }
    return chances;
}

int LastExampleLine(const LineChances &chances)
{
    QList<int> steps;
    for (int line = 1; line <= 5; ++line) {
        if (chances[std::size_t(line)])
            steps << line;
    }
    if (steps.isEmpty())
        return 0;
    // Takes a position in steps, not a line number; steps holds only lines with a chance, so the
    // dereference is valid.
    const auto known = [&](qsizetype step) { return *chances[std::size_t(steps[step])] >= FadeAt; };
    qsizetype written = steps.size() - 1;
    // The test on written comes first, since known(written - 1) would otherwise read before the
    // list.
    while (written > 0 && (known(written) || known(written - 1)))
        --written;
    return steps[written] - 1;
}

QList<int> ExampleLines(const ExerciseKind &kind, const Mastery &mastery)
{
    QList<int> lines;
    for (int line = 1; line <= LastExampleLine(ChancesOfLines(kind, mastery)); ++line)
        lines << line;
    return lines;
}

std::optional<ReasonChoice> ReasonsFor(const RecordedExercise &exercise, int line)
{
    if (exercise.type < 1 || exercise.type > ExerciseKinds.size() || line < 1 || line > 5)
        return std::nullopt;
    const ExerciseKind &kind = KindOfType(exercise.type);
    const QString ratio = RatioName(kind.ratio).toString();
    const int place = (line + exercise.type) % 3;
    const QString roughly = QStringLiteral("On garde le chiffre des dixièmes sans regarder le "
                                           "chiffre qui le suit.");

    switch (line) {
    case 1: {
        // Three letters including the right vertex are needed to get one right reason and two
        // wrong ones: ABC with its right angle at B leaves A and C as the wrong places.
        if (exercise.triangle.size() != 3 || !exercise.triangle.contains(exercise.rightVertex))
            return std::nullopt;
        const auto at = [&](QChar vertex) {
            return QStringLiteral("Le codage de l'angle droit est en %1 : le triangle %2 est "
                                  "rectangle en %1.")
                .arg(vertex)
                .arg(exercise.triangle);
        };
        QStringList wrong;
        for (QChar vertex : exercise.triangle) {
            if (vertex != exercise.rightVertex)
                wrong << at(vertex);
        }
        return placed(line, at(exercise.rightVertex), wrong, place);
    }
    case 2: {
        // The sides in the words the figure writes beside them.
        const QString opposite = QString::fromUtf16(OppositeWord);
        const QString adjacent = QString::fromUtf16(AdjacentWord);
        const QString hypotenuse = QString::fromUtf16(HypotenuseWord);
        const auto relation = [&](const QString &over, const QString &under) -> QString {
            return ratio + QStringLiteral(" = ") + over + QStringLiteral(" / ") + under;
        };
        QStringList all = {relation(opposite, hypotenuse), relation(adjacent, hypotenuse),
                           relation(opposite, adjacent)};
        // The index follows the order of the list above, sine, cosine, tangent, so the two must
        // change together. Taking the right relation out leaves the other two as the wrong
        // reasons.
        const int right = kind.ratio == Ratio::Sin ? 0 : kind.ratio == Ratio::Cos ? 1 : 2;
        const QString reason = all.takeAt(right);
        return placed(line, reason, all, place);
    }
    case 3:
        return placed(
            line,
            kind.seeksAngle()
                ? QStringLiteral("Les deux longueurs sont données : on écrit leurs mesures à la "
                                 "place de leurs noms ; l'angle cherché garde son nom.")
                : QStringLiteral("L'angle et une longueur sont donnés : on écrit leurs mesures à "
                                 "la place de leurs noms ; la longueur cherchée garde son nom."),
            {QStringLiteral("On écrit la plus grande mesure au-dessus de la barre, la plus petite "
                            "en dessous."),
             QStringLiteral("On écrit les mesures dans l'ordre où la consigne les donne.")},
            place);
    case 4: {
        if (kind.seeksAngle())
            return placed(
                line,
                QStringLiteral("On cherche un angle : il est l'Arc%1 du quotient, la fonction "
                               "réciproque de %1.")
                    .arg(ratio),
                {QStringLiteral("On cherche un angle : il est le %1 du quotient.").arg(ratio),
                 QStringLiteral("On cherche un angle : il est le quotient multiplié par 90.")},
                place);
        const QString product = QStringLiteral("La longueur cherchée est au-dessus de la barre : "
                                               "elle est le produit de l'autre longueur par %1 "
                                               "de l'angle.")
                                    .arg(ratio);
        const QString quotient = QStringLiteral("La longueur cherchée est sous la barre : elle est "
                                                "le quotient de l'autre longueur par %1 de "
                                                "l'angle.")
                                     .arg(ratio);
        const QString always =
            QStringLiteral("On multiplie toujours la longueur donnée par %1 de l'angle.")
                .arg(ratio);
        // Product and quotient swap roles: the one that does not fit the exercise becomes a wrong
        // reason. The "toujours" sentence is wrong in both cases, even where multiplying is right,
        // because it claims a general rule.
        return kind.seeksByProduct() ? placed(line, product, {quotient, always}, place)
                                     : placed(line, quotient, {product, always}, place);
    }
    default:
        if (kind.seeksAngle())
            return placed(line,
                          QStringLiteral("La calculatrice, en degrés, donne l'Arc%1 du quotient, "
                                         "qu'on arrondit au dixième.")
                              .arg(ratio),
                          {QStringLiteral("La calculatrice donne le %1 du quotient, qu'on "
                                          "arrondit au dixième.")
                               .arg(ratio),
                           roughly},
                          place);
        return placed(line,
                      QStringLiteral("On calcule en degrés à la calculatrice, puis on arrondit au "
                                     "dixième d'après le chiffre des centièmes."),
                      {roughly, QStringLiteral("On arrondit au centimètre près.")}, place);
    }
}

} // namespace velorim
