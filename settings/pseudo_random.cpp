#include "pseudo_random.h"

#include <chrono>
#include <cstdint>

void PseudoRandom::ReseedFromClock() {
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    m_engine.seed(seed);
}

int PseudoRandom::Draw(int range) {
    return std::uniform_int_distribution<int>(0, range - 1)(m_engine);
}
