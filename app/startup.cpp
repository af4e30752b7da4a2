#include "startup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
    } catch (const std::exception& failure) {
        const std::string text = RuntimeErrorText(reinterpret_cast<std::uintptr_t>(
            __builtin_extract_return_addr(__builtin_return_address(0))));
        std::error_code ignored;
        const std::filesystem::path where = std::filesystem::absolute(settings.path(), ignored);
        std::fprintf(stderr, "%s: %s: %s\n", text.c_str(), where.string().c_str(), failure.what());
        std::fflush(stderr);
        ShowStartupFailure(text, argc, argv);
        return false;
    }
}
