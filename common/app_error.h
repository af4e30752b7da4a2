// The one failure type of the program. A step that cannot go on throws an AppError carrying the
// exact text the user is to see; only the event guard (error_guard.h) catches it. Whatever the
// action changed before the throw stays changed, so the order of steps in an operation matters.
#pragma once

#include <stdexcept>
#include <string>

class AppError : public std::runtime_error {
public:
    explicit AppError(const std::string& message) : std::runtime_error(message) {}
};
