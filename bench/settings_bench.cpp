// The settings file's start-up load (read, then the save it runs) of a file of the usual size, and
// of sparse files of 16 GiB and 1 TiB that hold the six numbers around one hole ("20 9" at the
// start, " 17 10 11 12" at the end), as `truncate -s 1T 65535.dll` and an editor would leave them.
// Each load replaces the file with a new one of 3852 bytes, so every iteration makes it afresh
// (untimed), in a folder of its own in the temporary folder.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "settings_file.h"

namespace {

class Folder {
public:
    Folder() {
        std::string name =
            (std::filesystem::temp_directory_path() / "settings_bench.XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        m_path = name;
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() { std::filesystem::remove_all(m_path); }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

void Write(int fd, std::string_view data, off_t offset) {
    if (::pwrite(fd, data.data(), data.size(), offset) != static_cast<ssize_t>(data.size())) {
        throw std::runtime_error("cannot write the settings file");
    }
}

// A size of 3852 bytes or less: a file of that size as a save writes it, its data all there.
void MakeFile(const std::filesystem::path& file, std::int64_t size) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw std::runtime_error("cannot make the settings file");
    }
    if (size <= 3852) {
        Write(fd, "20 9 17 10 11 12\r\n" + std::string(3834, 'x'), 0);
    } else {
        const std::string_view tail = " 17 10 11 12\r\n";
        Write(fd, "20 9", 0);
        Write(fd, tail, static_cast<off_t>(size) - static_cast<off_t>(tail.size()));
    }
    ::close(fd);
}

void BM_LoadSettings(benchmark::State& state) {
    const Folder folder;
    const std::filesystem::path file = folder.path() / kSettingsFileName;
    SettingsFile settings(file);
    for (auto _ : state) {
        state.PauseTiming();
        MakeFile(file, state.range(0));
        state.ResumeTiming();
        ColourScheme scheme;
        settings.LoadSettings(scheme);
        if (scheme.index[5] != 12) {
            state.SkipWithError("the scheme read is not 20 9 17 10 11 12");
        }
    }
}

}  // namespace

BENCHMARK(BM_LoadSettings)
    ->ArgName("bytes")
    ->Arg(3852)
    ->Arg(std::int64_t{16} << 30)
    ->Arg(std::int64_t{1} << 40)
    ->Unit(benchmark::kMillisecond);
