// Fault injection for the settings file: every way a load or save can fail part-way must leave
// the file that was there byte for byte as it was, report the file operation's message, and let
// the next full save succeed. Runs as root, so nothing here relies on file permissions: a write
// is made to fail with a file size limit (RLIMIT_FSIZE) at every byte of the save.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "app_error.h"
#include "colour_scheme.h"
#include "settings_file.h"

namespace {

namespace fs = std::filesystem;

// The two schemes differ in all six values, so a scheme mixed from both equals neither.
const ColourScheme kOld{{1, 2, 3, 4, 5, 6}};
const ColourScheme kNew{{200, 9, 17, 10, 11, 255}};

// Binary mode keeps CR LF as it is. A file that cannot be opened reads as an empty string, not as
// an error.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before anything reads it.
    std::ofstream(file, std::ios::binary) << bytes;
}

// What an action failed with, or nothing.
template <class Action>
std::optional<std::string> FailureOf(Action action) {
    // Only AppError counts as a failure to compare; another exception escapes and fails the test.
    try {
        action();
    } catch (const AppError& e) {
        return e.what();
    }
    return std::nullopt;
}

// While it lives, no file of this process may grow beyond `bytes`: the write that would is
// cut short there and the next one fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    // Only the soft limit is lowered. The hard limit keeps its saved value, so the destructor can
    // raise the soft limit again.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        const rlimit limit{bytes, m_saved.rlim_max};
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // A copy would restore the saved limit when it is destroyed, while the original should still
    // be in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_saved); }
    // Must be checked before relying on the limit: if it could not be set, the save under test
    // would simply succeed.
    bool set() const { return m_set; }

private:
    rlimit m_saved{};
    bool m_set = false;
};

// Gives each test an empty folder of its own and the path of a settings file in it. The file
// itself is not created, so a test decides what stands there first.
class SettingsFaultTest : public testing::Test {
protected:
    void SetUp() override {
        // By default SIGXFSZ ends the process. It must be ignored before a FileSizeLimit is used,
        // so that the write returns an error instead.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // mkdtemp replaces the X characters in place, so it needs a writable string, and the
        // folder's name is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "calcdesk-faults-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / kSettingsFileName;
    }
    void TearDown() override {
        // The overload with an error code does not throw, so the signal handler is put back even
        // if the removal fails.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        std::signal(SIGXFSZ, m_oldHandler);
    }

    // Lists the whole folder, so a temporary file left behind shows up as an extra name.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // The file as a full save of `scheme` leaves it: line 1, CR LF, 18 filler lines.
    void ExpectSavedFile(const ColourScheme& scheme) const {
        const std::string bytes = ReadBytes(file);
        const std::string line = FormatSettingsLine(scheme) + "\r\n";
        // Each filler line counts two bytes more than its length, for its CR LF.
        ASSERT_EQ(bytes.size(), line.size() + kFillerLines * (kFillerLineLength + 2));
        EXPECT_EQ(bytes.substr(0, line.size()), line);
        EXPECT_EQ(Names(), std::set<std::string>{kSettingsFileName});
    }

    fs::path folder;
    fs::path file;

private:
    void (*m_oldHandler)(int) = SIG_DFL;
};

const std::string kFileTooLarge = "I/O error " + std::to_string(EFBIG);

TEST_F(SettingsFaultTest, ASaveCutShortAtAnyByteKeepsTheOldFileAndTheNextSaveWorks) {
    SettingsFile settings(file);
    settings.SaveSettings(kOld);
    const std::size_t size = ReadBytes(file).size();
    // Alternating schemes make every full save visible in line 1.
    for (std::size_t limit = 0; limit < size; ++limit) {
        SCOPED_TRACE("writes fail from byte " + std::to_string(limit));
        const ColourScheme& next = limit % 2 == 0 ? kNew : kOld;
        const std::string before = ReadBytes(file);
        std::optional<std::string> failure;
        {
            // The limit lasts to the end of this block. The checks and the second save below must
            // run without it.
            FileSizeLimit cut(limit);
            ASSERT_TRUE(cut.set());
            failure = FailureOf([&] { settings.SaveSettings(next); });
        }
        ASSERT_EQ(failure, kFileTooLarge);
        ASSERT_EQ(ReadBytes(file), before);
        ASSERT_EQ(Names(), std::set<std::string>{kSettingsFileName});

        ASSERT_EQ(FailureOf([&] { settings.SaveSettings(next); }), std::nullopt);
        ExpectSavedFile(next);
        // A failed ASSERT inside ExpectSavedFile leaves only that helper, so the loop has to stop
        // itself here.
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST_F(SettingsFaultTest, ALoadWhoseSaveIsCutShortKeepsTheFileAndTheSchemeItRead) {
    const std::string original = "+20 9 017 300 -1 $0C and more\r\nfiller that is never read\r\n";
    WriteBytes(file, original);
    // The values read from the line above: "+20" is 20, "017" is decimal 17, 300 wraps to
    // 300-256=44, -1 wraps to 255, and $0C is hexadecimal 12. The words after the sixth number are
    // ignored.
    const ColourScheme read{{20, 9, 17, 44, 255, 12}};
    const std::size_t size =
        FormatSettingsLine(read).size() + 2 + kFillerLines * (kFillerLineLength + 2);
    for (std::size_t limit = 0; limit < size; ++limit) {
        SCOPED_TRACE("writes fail from byte " + std::to_string(limit));
        ColourScheme scheme = kOld;
        std::optional<std::string> failure;
        {
            FileSizeLimit cut(limit);
            ASSERT_TRUE(cut.set());
            failure = FailureOf([&] { SettingsFile(file).LoadSettings(scheme); });
        }
        ASSERT_EQ(failure, kFileTooLarge);
        // The load hands over the scheme before it saves, so the values arrive although the call
        // ends with an exception.
        ASSERT_EQ(scheme, read);
        ASSERT_EQ(ReadBytes(file), original);
        ASSERT_EQ(Names(), std::set<std::string>{kSettingsFileName});
    }
    // Without the limit the same load succeeds and rewrites the file in its full saved form.
    ColourScheme scheme = kOld;
    SettingsFile(file).LoadSettings(scheme);
    EXPECT_EQ(scheme, read);
    ExpectSavedFile(read);
}

TEST_F(SettingsFaultTest, AFolderOfThatNameIsRefusedAndKeptWithItsContents) {
    // A folder takes the place of the settings file, with something in it to show that neither
    // call deletes or replaces it.
    fs::create_directory(file);
    WriteBytes(file / "inside", "kept");
    SettingsFile settings(file);
    ColourScheme scheme = kOld;
    EXPECT_EQ(FailureOf([&] { settings.LoadSettings(scheme); }), "File access denied");
    EXPECT_EQ(FailureOf([&] { settings.SaveSettings(kNew); }), "File access denied");
    EXPECT_EQ(scheme, kOld);
    ASSERT_TRUE(fs::is_directory(file));
    EXPECT_EQ(ReadBytes(file / "inside"), "kept");
    EXPECT_EQ(Names(), std::set<std::string>{kSettingsFileName});

    // The same SettingsFile object saves normally once the folder is out of the way.
    fs::remove_all(file);
    EXPECT_EQ(FailureOf([&] { settings.SaveSettings(kNew); }), std::nullopt);
    ExpectSavedFile(kNew);
}

TEST_F(SettingsFaultTest, AMissingFileIsNotFoundAndNotCreatedByTheLoad) {
    SettingsFile settings(file);
    ColourScheme scheme = kOld;
    EXPECT_EQ(FailureOf([&] { settings.LoadSettings(scheme); }), "File not found");
    EXPECT_EQ(scheme, kOld);
    // The folder must be wholly empty, so the failed load left no temporary file either.
    EXPECT_TRUE(Names().empty());

    EXPECT_EQ(FailureOf([&] { settings.SaveSettings(kNew); }), std::nullopt);
    ExpectSavedFile(kNew);
}

TEST_F(SettingsFaultTest, AnInvalidNumberFailsTheLoadAndLeavesTheFileUnsaved) {
    // Three valid numbers come before the bad one. The scheme must still equal kOld in full, so
    // the numbers already read are not handed over.
    const std::string original = "20 9 17\r\nred 11 12\r\n";
    WriteBytes(file, original);
    ColourScheme scheme = kOld;
    EXPECT_EQ(FailureOf([&] { SettingsFile(file).LoadSettings(scheme); }), kInvalidNumericInput);
    EXPECT_EQ(scheme, kOld);
    EXPECT_EQ(ReadBytes(file), original);
    EXPECT_EQ(Names(), std::set<std::string>{kSettingsFileName});
}

// The file is read in blocks; where a block ends must not matter.
TEST_F(SettingsFaultTest, AFileReadsAsItsBytesWhereverItsNumbersLie) {
    const std::string numbers = "20 9 17 10 11 12";
    // The padding puts a number or a separator across byte 4096. In the first row "17" takes bytes
    // 4095 and 4096; in the third the sign, the 2 and the 0 of "+20" take bytes 4094 to 4096.
    const std::string cases[] = {
        std::string(4090, ' ') + numbers + "\r\n",
        std::string(4096, '\n') + numbers,
        std::string(4094, ' ') + "+20\t9\r\n17 10 11 12 x\r\n" + std::string(5000, 'y'),
        std::string(4095, '0') + "20 9 17 10 11 12",
        numbers + std::string(8000, ' ') + "\n13 14",
        std::string(4095, ' ') + "\x1A" + numbers,
        std::string(5000, '\t') + "20 9 17\r\nred 11 12",
    };
    for (const std::string& bytes : cases) {
        // Skips the padding, so that the trace starts at the part that tells the rows apart.
        SCOPED_TRACE(bytes.substr(bytes.find_first_not_of(" \t\n0")));
        WriteBytes(file, bytes);
        std::optional<ColourScheme> fromMemory;
        // Parsing the same bytes from memory gives the expected outcome, so the rows list no
        // results of their own.
        const std::optional<std::string> memoryFailure =
            FailureOf([&] { fromMemory = ParseSettings(bytes); });
        ColourScheme fromFile = kOld;
        const std::optional<std::string> fileFailure =
            FailureOf([&] { SettingsFile(file).LoadSettings(fromFile); });
        EXPECT_EQ(fileFailure, memoryFailure);
        // fromMemory stays empty when parsing fails; then only the two messages are compared.
        if (fromMemory) {
            EXPECT_EQ(fromFile, *fromMemory);
        }
    }
}

}  // namespace
