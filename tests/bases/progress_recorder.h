// A progress sink for tests: "S" for every Step and "R" for every Reset, in call order.
#pragma once

#include <string>

#include "conversion_progress.h"

class ProgressRecorder : public ConversionProgress {
public:
    void Step() override { calls += 'S'; }
    void Reset() override { calls += 'R'; }
    std::string calls;
};

// What a count up to a value with `steps` carries into the seventh cell reports.
inline std::string StepsThenReset(std::size_t steps) {
    return std::string(steps, 'S') + "R";
}
