#pragma once

#include <QtGlobal>

#include <random>

namespace velorim {

// The source of every draw of the program.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // \return a uniformly distributed whole number from 0 to n - 1 (n >= 1).
    virtual int Random(int n) = 0;
    // Seeds the source from the current time of day, to the millisecond; a source whose draws
    // are fixed in advance ignores it.
    virtual void seedFromClock() {}
};

// The program's own source: a Mersenne twister, seeded once at start.
class SeededRandom : public RandomSource
{
public:
    explicit SeededRandom(quint32 seed = 0) : engine(seed) {}
    void seed(quint32 value) { engine.seed(value); }
    void seedFromClock() override;
    int Random(int n) override;

private:
    std::mt19937 engine;
};

} // namespace velorim
