// A pseudo-random generator that is re-seeded from a clock before each use, as the settings
// file's filler wants it. Only uniform draws after a fresh seed matter; the sequence itself
// carries no meaning. Nothing here fails.
#pragma once

#include <random>

class PseudoRandom {
public:
    // Seeds from the high-resolution clock, so two seeds a moment apart differ.
    void ReseedFromClock();

    // A value drawn uniformly from 0 to range - 1 (range > 0).
    int Draw(int range);

private:
    std::mt19937 m_engine;
};
