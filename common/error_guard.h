// The event boundary. Every handler of the window runs its work through ErrorGuard::Run; an
// AppError (or any other std::exception) that escapes ends the action there and is shown by the
// common error report. The reporter is replaceable so that tests record instead of opening a box.
#pragma once

#include <functional>
#include <string>

class QWidget;

class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    // `text` is final: the "." rule has been applied.
    virtual void Show(const std::string& text) = 0;
};

// The real report: a modal critical box captioned with the application title, one OK button.
class MessageBoxReporter : public ErrorReporter {
public:
    explicit MessageBoxReporter(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    void Show(const std::string& text) override;

private:
    QWidget* m_parent;
};

class ErrorGuard {
public:
    explicit ErrorGuard(ErrorReporter& reporter) : m_reporter(&reporter) {}

    void setReporter(ErrorReporter& reporter) { m_reporter = &reporter; }

    // Runs one action; a failure goes to ReportError and the program carries on.
    void Run(const std::function<void()>& action);

    void ReportError(const std::string& message);

private:
    ErrorReporter* m_reporter;
};
