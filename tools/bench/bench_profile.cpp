// A cached read of one key from a 200-key INI file: the call the terminal repeats thousands of
// times while it builds its pages.
#include "platform/base/profile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class IniFile {
public:
    IniFile() {
        char pattern[] = "/tmp/lmr-bench-XXXXXX";
        folder_ = mkdtemp(pattern) ? pattern : "/tmp";
        path_ = folder_ + "/bench.ini";
        std::ofstream out(path_, std::ios::binary);
        for (int section = 0; section < 4; ++section) {
            out << "[Section" << section << "]\r\n";
            for (int key = 0; key < 50; ++key)
                out << "Key" << key << "=value of key " << key << " in section " << section << "\r\n";
        }
        out.close();
        // A file saved a while ago, as settings files are: the cache trusts its stamp at once.
        std::filesystem::last_write_time(path_, std::filesystem::file_time_type::clock::now() -
                                                    std::chrono::hours(1));
    }
    ~IniFile() {
        std::error_code ignored;
        if (folder_ != "/tmp")
            std::filesystem::remove_all(folder_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

void BM_CachedGetPrivateProfileString(benchmark::State& state) {
    IniFile file;
    char buffer[256];
    for (auto _ : state) {
        DWORD n =
            GetPrivateProfileString("section3", "KEY49", "", buffer, sizeof(buffer), file.path().c_str());
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_CachedGetPrivateProfileString);

} // namespace
