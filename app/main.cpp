#include <QApplication>
#include <QLocale>

#include "colour_scheme.h"
#include "error_guard.h"
#include "file_size_signal.h"
#include "report_text.h"
#include "settings_file.h"
#include "startup.h"
#include "tform1.h"

namespace {

// The regional decimal separator, taken once. The C/POSIX locale names no region: there, and
// for a separator that is not one plain character, the comma.
char SystemDecimalSeparator() {
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C) {
        return ',';
    }
    const QString point = system.decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 0x80) {
        return static_cast<char>(point.at(0).unicode());
    }
    return ',';
}

}  // namespace

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    ColourScheme scheme;
    SettingsFile settings(kSettingsFileName);
    if (!LoadStartupSettings(settings, scheme, argc, argv)) {
        return kStartupFailureStatus;
    }
    QApplication app(argc, argv);
    app.setApplicationName("calcdesk");
    QGuiApplication::setDesktopFileName("calcdesk");
    const char separator = SystemDecimalSeparator();

    MessageBoxReporter reporter;
    ErrorGuard guard(reporter);
    TForm1 form1(guard, scheme, separator, settings);
    reporter.setParent(&form1);
    form1.show();
    return app.exec();
}
