// Start-up: the settings file read and rewritten before the window exists, and the failure that
// stops the program.
#include <gtest/gtest.h>

#include <regex>

#include <QMessageBox>

#include "settings_file.h"
#include "startup.h"
#include "temp_folder.h"

namespace {

TEST(Startup, LoadsAndRewritesTheSettingsFile) {
    TempFolder folder;
    WriteBytes(folder / kSettingsFileName, "+20 9 017 300 -1 $0C\r\n");
    SettingsFile settings(folder / kSettingsFileName);
    ColourScheme scheme;
    int argc = 1;
    char name[] = "calcdesk";
    char* argv[] = {name, nullptr};
    EXPECT_TRUE(LoadStartupSettings(settings, scheme, argc, argv));
    EXPECT_EQ(scheme.index, (std::array<std::uint8_t, 6>{20, 9, 17, 44, 255, 12}));
    EXPECT_EQ(ReadBytes(folder / kSettingsFileName).size(), 17U + 3836U);
}

TEST(Startup, AFailureIsPrintedWithItsCauseAndShowsNoBoxWithoutADisplay) {
    TempFolder folder;
    SettingsFile settings(folder / kSettingsFileName);
    ColourScheme scheme;
    int argc = 1;
    char name[] = "calcdesk";
    char* argv[] = {name, nullptr};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadStartupSettings(settings, scheme, argc, argv));  // offscreen: no box
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::regex_match(
        printed, std::regex("Runtime error 217 at [0-9A-F]{8}: /.*/65535\\.dll: File not found\n")))
        << printed;
    EXPECT_TRUE(folder.names().empty());
}

TEST(Startup, TheErrorBoxHasNoIconAndOneOkButton) {
    const auto box = MakeStartupErrorBox("Runtime error 217 at 0040A1B2");
    EXPECT_EQ(box->windowTitle(), "Error");
    EXPECT_EQ(box->text(), "Runtime error 217 at 0040A1B2");
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->standardButton(box->buttons()[0]), QMessageBox::Ok);
}

}  // namespace
