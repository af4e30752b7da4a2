#include "startup.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <future>
#include <optional>

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include "settings_file.h"

namespace {

bool HasEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Whether a box could reach a user. Without a display the application could not even start,
// and the offscreen and minimal platforms draw where nobody sees it, so nobody could close it.
bool NoDisplayToShowOn() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || *platform == '\0') {
        return !HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY");
    }
    const std::string name(platform);
    return name.starts_with("offscreen") || name.starts_with("minimal");
}

// A display that is named but cannot be reached ends the application with a fatal message; the
// program still ends with its own status then.
void ExitOnFatalMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QString line = qFormatLogMessage(type, context, message);
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    if (type == QtFatalMsg) {
        std::_Exit(kStartupFailureStatus);
    }
}

void ShowStartupFailure(const std::string& text, int& argc, char** argv) {
    if (NoDisplayToShowOn()) {
        return;
    }
    std::optional<QApplication> ownApp;
    if (QCoreApplication::instance() == nullptr) {
        const QtMessageHandler previous = qInstallMessageHandler(ExitOnFatalMessage);
        ownApp.emplace(argc, argv);
        qInstallMessageHandler(previous);
    }
    MakeStartupErrorBox(text)->exec();
}

// Prints the failure line with its cause and returns the text the box shows; `address` is where
// the load was called from.
std::string PrintStartupFailure(const SettingsFile& settings, const std::exception_ptr& failure,
                                std::uintptr_t address) {
    const std::string text = RuntimeErrorText(address);
    std::error_code ignored;
    const std::filesystem::path where = std::filesystem::absolute(settings.path(), ignored);
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s: %s\n", text.c_str(), where.c_str(), error.what());
    }
    std::fflush(stderr);
    return text;
}

std::uintptr_t CallerAddress(void* returnAddress) {
    return reinterpret_cast<std::uintptr_t>(__builtin_extract_return_addr(returnAddress));
}

// The load running beside the application's start, for the message handler below.
struct PendingLoad {
    std::shared_future<std::exception_ptr> outcome;
    const SettingsFile* settings;
    std::uintptr_t address;
    QtMessageHandler previous;
};
PendingLoad* g_pendingLoad = nullptr;  // set only while the application is being made

// Qt's message handler while the application is made: messages go on as before. When the display
// cannot be reached (a fatal message, after which Qt aborts) the load is waited for, so that no
// save is cut off, and a failed load ends the program with its own status and line.
void WaitForLoadOnFatalMessage(QtMsgType type, const QMessageLogContext& context,
                               const QString& message) {
    g_pendingLoad->previous(type, context, message);
    if (type == QtFatalMsg) {
        if (const std::exception_ptr failure = g_pendingLoad->outcome.get()) {
            PrintStartupFailure(*g_pendingLoad->settings, failure, g_pendingLoad->address);
            std::_Exit(kStartupFailureStatus);
        }
    }
}

}  // namespace

std::unique_ptr<QMessageBox> MakeStartupErrorBox(const std::string& text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon,
                                             QString::fromUtf8(kStartupFailureCaption),
                                             QString::fromStdString(text), QMessageBox::Ok);
    box->setObjectName("StartupErrorBox");
    return box;
}

bool LoadStartupSettings(SettingsFile& settings, ColourScheme& scheme, int& argc, char** argv) {
    try {
        settings.LoadSettings(scheme);
        return true;
    } catch (const std::exception&) {
        const std::string text = PrintStartupFailure(settings, std::current_exception(),
                                                     CallerAddress(__builtin_return_address(0)));
        ShowStartupFailure(text, argc, argv);
        return false;
    }
}

std::unique_ptr<QApplication> StartApplication(SettingsFile& settings, ColourScheme& scheme,
                                               int& argc, char** argv) {
    // Where no box could be shown, a failed load ends the program before Qt is asked for a
    // display it may not have.
    if (NoDisplayToShowOn()) {
        if (!LoadStartupSettings(settings, scheme, argc, argv)) {
            return nullptr;
        }
        return std::make_unique<QApplication>(argc, argv);
    }
    PendingLoad pending{std::async(std::launch::async | std::launch::deferred,
                                   [&settings, &scheme]() -> std::exception_ptr {
                                       try {
                                           settings.LoadSettings(scheme);
                                           return nullptr;
                                       } catch (...) {
                                           return std::current_exception();
                                       }
                                   })
                            .share(),
                        &settings, CallerAddress(__builtin_return_address(0)), nullptr};
    g_pendingLoad = &pending;
    pending.previous = qInstallMessageHandler(WaitForLoadOnFatalMessage);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(pending.previous);
    g_pendingLoad = nullptr;
    if (const std::exception_ptr failure = pending.outcome.get()) {
        ShowStartupFailure(PrintStartupFailure(settings, failure, pending.address), argc, argv);
        return nullptr;
    }
    return app;
}
