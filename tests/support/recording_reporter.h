// An error reporter for tests: keeps the texts the common error report would have shown.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "error_guard.h"

class RecordingReporter : public ErrorReporter {
public:
    void Show(const std::string& text) override {
        texts.push_back(text);
        if (onShow) {
            onShow();
        }
    }
    std::vector<std::string> texts;
    std::function<void()> onShow;  // runs while the report would be open
};
