// CountToHex against the counter it stands for, stepped once per unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base_conversion.h"
#include "progress_recorder.h"

namespace {

// Eight hexadecimal cells, d0 the least significant, counted up one unit at a time; the carry
// from d5 into d6 is a progress step.
class UnitCounter {
public:
    void Advance() {
        ++m_count;
        ++m_cells[0];
        for (std::size_t i = 0; i < 7; ++i) {
            if (m_cells[i] > 15) {
                m_cells[i] = 0;
                ++m_cells[i + 1];
                if (i == 5) {
                    ++m_steps;
                }
            }
        }
    }
    std::uint32_t count() const { return m_count; }
    std::size_t steps() const { return m_steps; }
    std::string digits() const {
        std::string text;
        for (std::size_t i = 8; i-- > 0;) {
            text += HexDigitChar(m_cells[i]);
        }
        return text;
    }

private:
    std::uint8_t m_cells[8]{};  // a plain array: this loop runs 2.9 × 10^8 times unoptimised
    std::uint32_t m_count = 0;
    std::size_t m_steps = 0;
};

// The counter runs just past the first carry into d7 and the seventeenth step.
constexpr std::uint32_t kEnd = (1u << 28) + (1u << 24) + 64;

// Every value up to 4096, windows around the first carries into each cell and around every
// step, and random values, all below kEnd.
std::vector<std::uint32_t> Checkpoints() {
    std::vector<std::uint32_t> points;
    for (std::uint32_t v = 0; v <= 4096; ++v) {
        points.push_back(v);
    }
    std::vector<std::uint64_t> boundaries;
    for (int cell = 1; cell <= 7; ++cell) {
        const std::uint64_t power = std::uint64_t{1} << (4 * cell);
        for (std::uint64_t k : {1, 2, 3, 15}) {
            boundaries.push_back(k * power);
        }
    }
    for (std::uint64_t step = 1u << 24; step < kEnd; step += 1u << 24) {
        boundaries.push_back(step);
    }
    for (std::uint64_t b : boundaries) {
        for (std::uint64_t v = b - 3; v <= b + 3 && v < kEnd; ++v) {
            points.push_back(static_cast<std::uint32_t>(v));
        }
    }
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::uint32_t> below(0, kEnd - 1);
    for (int i = 0; i < 2000; ++i) {
        points.push_back(below(random));
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

}  // namespace

TEST(CountToHex, GivesWhatTheUnitCounterShowsAndReportsItsSteps) {
    UnitCounter counter;
    int mismatches = 0;
    for (std::uint32_t point : Checkpoints()) {
        while (counter.count() != point) {
            counter.Advance();
        }
        ProgressRecorder progress;
        const std::string hex = CountToHex(point, progress);
        const std::string expected = StepsThenReset(counter.steps());
        if (hex != counter.digits() || progress.calls != expected) {
            ADD_FAILURE() << point << ": " << hex << " with " << progress.calls.size() - 1
                          << " steps, counter " << counter.digits() << " with " << counter.steps();
            if (++mismatches == 10) {
                return;
            }
        }
    }
    EXPECT_GT(counter.count(), 1u << 28);
}
