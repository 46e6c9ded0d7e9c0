// The information folder search over 200 index files with 100 hits each: every hit is checked
// against the result file's records before it is appended.
#include "common/config/info_favourites.h"
#include "platform/base/file_functions.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kFiles = 200;
constexpr int kHitsPerFile = 100;

class IndexFolder {
public:
    IndexFolder() {
        char pattern[] = "/tmp/lmr-bench-XXXXXX";
        // mkdtemp writes the final name over the X's in pattern, so it must be a writable array;
        // on failure a fixed folder name is used.
        folder_ = mkdtemp(pattern) ? pattern : "/tmp/lmr-bench";
        std::filesystem::create_directories(folder_ + "/idx");
        for (int file = 0; file < kFiles; ++file) {
            std::ofstream out(folder_ + "/idx/" + std::to_string(file) + ".idx", std::ios::binary);
            for (int hit = 0; hit < kHitsPerFile; ++hit) {
                // Zeroed first because the whole struct goes to disk, including the title bytes
                // past the text.
                InfoIndex record{};
                // Key pairs run from (20260000, 0) to (20260199, 99), so no two records share one.
                record.lGroupKey = 20260000 + file;
                record.lSecondKey = hit;
                snprintf(record.szTitle, sizeof(record.szTitle), "report %d of file %d", hit, file);
                out.write(reinterpret_cast<const char*>(&record), sizeof(record));
            }
        }
    }
    ~IndexFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    CString Windows(const std::string& relative) const {
        return platform::WindowsPathFromNative(folder_ + "/" + relative).c_str();
    }
    std::string Native(const std::string& relative) const { return folder_ + "/" + relative; }

private:
    std::string folder_;
};

void BM_SearchInfoFolder(benchmark::State& state) {
    IndexFolder folder;
    CStringArray words;
    words.Add("report");
    const CString result = folder.Windows("result.dat");
    for (auto _ : state) {
        // Records left by the previous iteration would change the work measured. The removal is
        // timed too; on the first pass, with no file yet, it just returns false.
        std::filesystem::remove(folder.Native("result.dat"));
        SearchInfoFolder(folder.Windows("idx"), words, 0, 0, "s", "k", "InfoTree.ini", result, ".idx",
                         nullptr, nullptr);
    }
    // 200 * 100 = 20000, computed from the constants rather than counted in the result file.
    state.counters["hits"] = kFiles * kHitsPerFile;
}
BENCHMARK(BM_SearchInfoFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
