/*
 * Draws a triangle's three letters, then derives from them the names of its sides and angle, its
 * letter orderings and the exchanged form of a two-letter name. DrawLetters comes before
 * NameSides, whose names are built from Letters and TriangleName. Letters is used from index 1, so
 * Letters[k] is character k - 1 of TriangleName.
 */
#include "naming.h"

namespace velorim {

namespace {

constexpr QStringView Alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";

QString name(std::initializer_list<QChar> letters)
{
    return QString(letters.begin(), static_cast<qsizetype>(letters.size()));
}

} // namespace

void DrawLetters(ExerciseState &state, RandomSource &random)
{
    auto &L = state.Letters;
    do {
        for (std::size_t i = 1; i <= 3; ++i)
            L[i] = Alphabet[random.Random(26)];
    } while (L[1] == L[2] || L[1] == L[3] || L[2] == L[3]);
    state.TriangleName = name({L[1], L[2], L[3]});
}

void NameSides(ExerciseState &state, RandomSource &random)
{
    NameSidesAt(state, random.Random(3) + 1);
}

void NameSidesAt(ExerciseState &state, int k)
{
    Q_ASSERT(k >= 1 && k <= 3);
    const auto &L = state.Letters;
    // Read from TriangleName while the other names come from Letters, so the two must agree, as
    // DrawLetters leaves them.
    state.RightVertex = state.TriangleName[k - 1];
    // For ABC, k = 1 puts the right angle at A: hypotenuse BC, adjacent BA, opposite CA, angle
    // ABC. The acute angle is at the second letter, except for k = 2, where that letter holds the
    // right angle and the acute one is at the first: CAB.
    switch (k) {
    case 1:
        state.HypName = name({L[2], L[3]});
        state.AdjName = name({L[2], L[1]});
        state.OppName = name({L[3], L[1]});
        state.AngleName = name({L[1], L[2], L[3]});
        state.AngleNameRev = name({L[3], L[2], L[1]});
        break;
    case 2:
        state.HypName = name({L[1], L[3]});
        state.AdjName = name({L[2], L[1]});
        state.OppName = name({L[3], L[2]});
        state.AngleName = name({L[3], L[1], L[2]});
        state.AngleNameRev = name({L[2], L[1], L[3]});
        break;
    default:
        state.HypName = name({L[2], L[1]});
        state.AdjName = name({L[2], L[3]});
        state.OppName = name({L[3], L[1]});
        state.AngleName = name({L[1], L[2], L[3]});
        state.AngleNameRev = name({L[3], L[2], L[1]});
        break;
    }
}

void TriangleOrdering(const ExerciseState &state, int k, QString &ordering)
{
    const auto &L = state.Letters;
    // The orderings go by letter position: for ABC they are ABC, ACB, BAC, BCA, CAB, CBA.
    switch (k) {
    case 1:
        ordering = state.TriangleName;
        break;
    case 2:
        ordering = name({L[1], L[3], L[2]});
        break;
    case 3:
        ordering = name({L[2], L[1], L[3]});
        break;
    case 4:
        ordering = name({L[2], L[3], L[1]});
        break;
    case 5:
        ordering = name({L[3], L[1], L[2]});
        break;
    case 6:
        ordering = name({L[3], L[2], L[1]});
        break;
    default:
        break;
    }
}

QString SwapPair(QStringView text)
{
    if (text.isEmpty())
        return {};
    const QChar first = text[0];
    const QChar second = text.size() >= 2 ? text[1] : QChar();
    return name({second, first});
}

bool IsNameOrSwapped(QStringView text, QStringView name)
{
    if (text == name)
        return true;
    // The sizes are tested first to keep the indexing in range. A three-letter angle name matches
    // only as written; its reverse is AngleNameRev.
    return name.size() == 2 && text.size() == 2 && text[0] == name[1] && text[1] == name[0];
}

} // namespace velorim
