/*
 * Seeds the Mersenne twister from the clock and turns its output into bounded whole numbers.
 */
#include "random.h"

#include <QTime>

namespace velorim {

void SeededRandom::seedFromClock()
{
    seed(static_cast<quint32>(QTime::currentTime().msecsSinceStartOfDay()));
}

int SeededRandom::Random(int n)
{
    Q_ASSERT(n >= 1);
    // The distribution includes both its bounds, hence n - 1.
    return std::uniform_int_distribution<int>(0, n - 1)(engine);
}

} // namespace velorim
