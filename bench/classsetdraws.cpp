// What a class finds on its sheets: over many class sets of 30 sheets of 12 exercises of every
// kind, each set from a number of its own, how many exercises hold an angle, a side or an answer
// outside what a class can believe (angles of 10 to 80 degrees, sides of 1 to 30 cm, an answer
// not the given length), and how many figures are drawn not to scale; for new sheets and for
// sheets as they were drawn before.
// Arguments: the number of class sets (1000) and the seed that draws their first numbers (1).

#include "../tests/realistic.h"
#include "figure.h"
#include "random.h"
#include "sheet.h"
#include "sheetset.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace velorim;

int main(int argc, char *argv[])
{
    const int sets = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const quint32 seed = argc > 2 ? quint32(std::strtoul(argv[2], nullptr, 10)) : 1;
    for (DrawStyle draws : {DrawStyle::Realistic, DrawStyle::Plain}) {
        SeededRandom random(seed);
        qint64 exercises = 0, outside = 0, notToScale = 0, answersOver = 0;
        qint64 angles = 0, sides = 0, equal = 0;
        QElapsedTimer timer;
        timer.start();
        for (int set = 0; set < sets; ++set) {
            const SheetId first{quint32(random.Random(int(MaxSheetNumber))), 12, KindChoice(),
                                draws};
            for (const SheetId &sheet : SheetSet(first, 30)) {
                for (const SheetExercise &exercise : DrawSheet(sheet)) {
                    ++exercises;
                    const QString fault = Unrealistic(exercise.state);
                    outside += !fault.isEmpty();
                    angles += fault.contains(u'°');
                    sides += fault.contains(QStringLiteral(" mm"));
                    equal += fault.contains(QStringLiteral("as given"));
                    answersOver +=
                        !exercise.state.LengthMode ? 0 : ExpectedTenths(exercise.state) >= 1000;
                    notToScale += BuildFigure(exercise.state).notToScale;
                }
            }
        }
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        const auto percent = [exercises](qint64 n) {
            return 100.0 * double(n) / double(exercises);
        };
        std::printf("%s sheets, %d class sets of 30 (seed %u), %lld exercises:\n",
                    draws == DrawStyle::Realistic ? "New" : "Before", sets, seed,
                    static_cast<long long>(exercises));
        std::printf("  outside the ranges: %lld (%.2f %%): an angle %lld, a side %lld, an answer "
                    "as given %lld, an answer of 100 cm or more %lld\n",
                    static_cast<long long>(outside), percent(outside),
                    static_cast<long long>(angles), static_cast<long long>(sides),
                    static_cast<long long>(equal), static_cast<long long>(answersOver));
        std::printf("  figures not to scale: %lld (%.1f %%)\n", static_cast<long long>(notToScale),
                    percent(notToScale));
        std::printf("  %.2f s, %.1f us an exercise, checks included\n", seconds,
                    seconds * 1e6 / double(exercises));
    }
    return 0;
}
