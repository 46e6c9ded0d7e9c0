// Bringing outside data in and out of the local store at full size: indexing and installing a
// ".dad" file of 3,000 stocks with 2,500 bars each, exporting 20 years of day bars of 300 stocks into
// one ".dfx" file, and installing 100,000 historical financial records.
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/stock/bar_records.h"
#include "common/stock/bourse_registry.h"
#include "common/store/data_install.h"
#include "common/store/data_merger.h"
#include "common/store/field_values.h"
#include "common/store/finance_history_install.h"
#include "common/store/local_data_path.h"
#include "platform/base/byte_fields.h"
#include "platform/base/file.h"
#include "tools/bench/bench_market.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

// Times three bulk transfers on input the benchmarks make up themselves. Each one builds an
// InstallBenchFolder, which sets up the program folder and market registry that the installers and
// the merger work on, then writes its input files there, and only then enters the timed loop. The
// stock codes in those files come from InstallBenchCode, which counts from the same first code the
// folder registers its market with. This state belongs to the whole process, so only one
// InstallBenchFolder may live at a time.
constexpr int kInstallStocks = 3000;
constexpr int kInstallBars = 2500;
constexpr int kMergeStocks = 300;
constexpr int kMergeBars = 5000;
constexpr int kFinanceRecords = 100000;

constexpr int kInstallFirstCode = 600000;

// Index 5 gives the code for 600005. Callers copy six bytes out of the result with memcpy, so it
// must not be shorter than that.
std::string InstallBenchCode(int i) {
    return BenchCode(kInstallFirstCode + i);
}

// A program folder of its own with one registered Shanghai market of the given stocks.
class InstallBenchFolder {
public:
    explicit InstallBenchFolder(int stocks) {
        // The resets surround the folder change so that paths remembered from an earlier benchmark
        // are not used for this one; the market is registered last, once the new folder is in
        // place.
        ResetUserPathCaches();
        root = UseFreshProgramFolder("install");
        ResetDataFolders();
        RegisterBenchMarket(stocks, kInstallFirstCode);
    }
    ~InstallBenchFolder() {
        FreeAllBourseInfo();
        // Deletes whatever the program path is at this moment, so a benchmark must not point it
        // elsewhere while the folder object lives.
        CUOTools::DeleteDirectoryTree(GetAppPath());
    }
    // A plain join: the program path has to end with its separator already.
    CString Path(const char* name) const { return GetAppPath() + name; }

    std::string root;
};

// When the file cannot be opened nothing is written and no error is raised. The CFile destructor
// closes the file, so it is complete on return.
void WriteBenchFile(const CString& path, const std::string& bytes) {
    CFile file;
    if (file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

void BM_InstallDadFile(benchmark::State& state) {
    InstallBenchFolder folder(kInstallStocks);
    const CString path = folder.Path("market.dad");
    {
        std::string bytes;
        // A stock takes a 32-byte head (4 for the LONG, 2 for the market, 6 for the code, 20
        // zeros) and 36 bytes a bar (8 for the time, 16 for four prices, 8 for two more floats, 4
        // for the padding). 3000 stocks of 90,032 bytes make 270,096,000, reserved at once to
        // avoid regrowing the string.
        bytes.reserve(static_cast<size_t>(kInstallStocks) * (32 + 36 * kInstallBars));
        for (int s = 0; s < kInstallStocks; ++s) {
            AppendField(bytes, LONG{-1});
            bytes += "SH" + InstallBenchCode(s) + std::string(20, '\0');
            for (int b = 0; b < kInstallBars; ++b) {
                AppendField(bytes, static_cast<LONGLONG>(946684800LL + 86400LL * b));
                // Prices climb from 10.0 to 19.9 and start again every 100 bars; bar 250 gets
                // 15.0.
                const float price = 10.0f + static_cast<float>(b % 100) / 10;
                for (int f = 0; f < 4; ++f)
                    AppendField(bytes, price);
                AppendField(bytes, 1000.0f);
                AppendField(bytes, 123456.0f);
                bytes += "pad.";
            }
        }
        WriteBenchFile(path, bytes);
    }
    for (auto _ : state) {
        DataInstallRequest request;
        request.flags = kInstallSourceFlag;
        request.sourcePath = path;
        InstallDataFiles(&request);
    }
}
// One iteration, because the folder is prepared outside the loop and a second would install over
// the results of the first.
BENCHMARK(BM_InstallDadFile)->Unit(benchmark::kSecond)->Iterations(1);

void BM_MergeTwentyYears(benchmark::State& state) {
    InstallBenchFolder folder(kMergeStocks);
    std::string bars;
    for (int b = 0; b < kMergeBars; ++b) {
        StockDay bar{static_cast<DWORD>(20000101 + (b / 250) * 10000 + (b % 250) / 28 * 100 + b % 28 + 1),
                     100,
                     110,
                     90,
                     105,
                     1000,
                     10,
                     0,
                     0,
                     0};
        AppendField(bars, bar);
    }
    // All stocks share the same bar bytes; only the code, and with it the path, differs.
    for (int s = 0; s < kMergeStocks; ++s) {
        CodeInfo code{0x1101, {}};
        std::memcpy(code.code, InstallBenchCode(s).data(), 6);
        WriteBenchFile(BuildLocalPath(&code, kPeriodDay, kPathStore, CString(), nullptr), bars);
    }
    for (auto _ : state) {
        CDataMerger merger;
        MergeRequest request;
        request.outputPath = folder.Path("all.dfx");
        benchmark::DoNotOptimize(merger.Generate(request));
    }
}
BENCHMARK(BM_MergeTwentyYears)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InstallFinanceHistory(benchmark::State& state) {
    InstallBenchFolder folder(0);
    const CString path = folder.Path("hisfinance.dat");
    {
        std::string bytes(20, '\0');
        const LONG type = kFinanceInstallFileType;
        std::memcpy(bytes.data(), &type, 4);
        for (int r = 0; r < kFinanceRecords; ++r) {
            std::string record(kFinanceHistoryRecordSize, '\0');
            std::memcpy(record.data(), InstallBenchCode(r % 4000).data(), 6);
            // Each run of 4000 records covers 4000 codes at one date, and the next run moves on a
            // year. Record 4001 is code 600001 at 20010331, and the 100,000 records reach
            // 20240331, so no code and date pair repeats.
            const LONG date = 20000331 + (r / 4000) * 10000;
            const float value = 1.5f;
            std::memcpy(record.data() + 6, &date, 4);
            std::memcpy(record.data() + 10, &r, 4);
            std::memcpy(record.data() + 14, &value, 4);
            bytes += record;
        }
        WriteBenchFile(path, bytes);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(InstallFinanceHistoryFile(path, nullptr, nullptr));
}
BENCHMARK(BM_InstallFinanceHistory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
