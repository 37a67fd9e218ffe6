// Exercises per second through the core: a new exercise, then its five lines written right and
// validated, through the in-memory window, on one core. With a number as argument, plays that
// many exercises instead of three seconds' worth (for instruction counts under callgrind).

#include "../tests/fakewindow.h"
#include "../tests/rightentries.h"
#include "newexercise.h"

#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

using namespace velorim;
using C = Control;

int main(int argc, char *argv[])
{
    const long long fixedCount = argc > 1 ? std::atoll(argv[1]) : 0;
    ExerciseState state;
    FillButtonRows(state);
    FakeWindow window;
    SeededRandom random(12345);

    long long exercises = 0, bravos = 0;
    // Time spent writing the right answers into the fields, which is the pupil's work and not
    // the program's.
    qint64 writingNanoseconds = 0;
    QElapsedTimer timer, writing;
    timer.start();
    while (fixedCount > 0 ? exercises < fixedCount : timer.elapsed() < 3000) {
        for (int i = 0; i < 1000; ++i) {
            Button1Click(state, random, window);
            writing.start();
            for (const auto &[field, text] : rightentries::entries(state))
                window.put(field, text);
            writingNanoseconds += writing.nsecsElapsed();
            const ButtonRow &row = state.LengthMode ? state.LengthButtons : state.AngleButtons;
            for (std::size_t line = 1; line <= 5; ++line) {
                if (line != 4 || state.LengthMode)
                    Press(state, window, *row[line]);
            }
            bravos += window.messages.last() == QStringLiteral("Bravo !");
            window.messages.clear();
            ++exercises;
        }
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double coreSeconds = seconds - writingNanoseconds / 1e9;
    std::printf("Core throughput: %.0f exercises per second (%lld exercises in %.2f s, %lld "
                "\"Bravo !\"; goal >= 1000000)\n",
                exercises / seconds, exercises, seconds, bravos);
    std::printf("  without writing the answers: %.0f exercises per second of the core's own "
                "time (%.2f s)\n",
                exercises / coreSeconds, coreSeconds);
    return bravos == exercises ? 0 : 1;
}
