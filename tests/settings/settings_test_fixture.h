// What the settings tests share: the check of a written file and the fixture with its folder.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "settings_file.h"
#include "temp_folder.h"

using Indices = std::array<std::uint8_t, 6>;

inline constexpr std::size_t kFillerBytes = kFillerLines * (kFillerLineLength + 2);  // 3834

// The written file apart from its filler, and the filler's shape.
inline void ExpectWrittenFile(const std::string& bytes, const std::string& line1) {
    ASSERT_EQ(bytes.size(), line1.size() + 2 + kFillerBytes);
    EXPECT_EQ(bytes.substr(0, line1.size() + 2), line1 + "\r\n");
    const std::string filler = bytes.substr(line1.size() + 2);
    std::set<unsigned char> seen;
    for (int line = 0; line < kFillerLines; ++line) {
        const std::size_t start = static_cast<std::size_t>(line) * (kFillerLineLength + 2);
        EXPECT_EQ(filler.substr(start + kFillerLineLength, 2), "\r\n") << "filler line " << line;
        for (std::size_t i = start; i < start + kFillerLineLength; ++i) {
            const auto byte = static_cast<unsigned char>(filler[i]);
            EXPECT_LE(byte, 254) << "at " << i;
            seen.insert(byte);
        }
    }
    // 3798 uniform draws from 255 values leave next to none unseen.
    EXPECT_GT(seen.size(), 240U);
}

class SettingsFileTest : public testing::Test {
protected:
    std::filesystem::path file() const { return folder / kSettingsFileName; }

    TempFolder folder;
};
