/*
 * Hands a test's chosen draws one by one to code that asks for random numbers, and ends the
 * program through qFatal when a script runs short or does not fit.
 */
#pragma once

#include "random.h"

#include <QtGlobal>

#include <deque>
#include <initializer_list>

// A random source that gives back the draws it was told, in order.
class ScriptedRandom : public velorim::RandomSource
{
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<int> values) : draws(values) {}

    void add(std::initializer_list<int> values) { draws.insert(draws.end(), values); }
    bool exhausted() const { return draws.empty(); }

    int Random(int n) override
    {
        if (draws.empty())
            qFatal("ScriptedRandom: no draw left for Random(%d)", n);
        const int value = draws.front();
        draws.pop_front();
        // A draw must lie from 0 to n - 1, so Random(9) takes 8 but not 9.
        if (value < 0 || value >= n)
            qFatal("ScriptedRandom: draw %d out of range for Random(%d)", value, n);
        return value;
    }

private:
    std::deque<int> draws;
};
