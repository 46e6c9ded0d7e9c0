// Market initialisation as at every login and offline start: a packet of two markets of 3,000
// instruments applied with its reloads, and the cached code tables read back alone.
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_init_packet.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/code_table_file.h"
#include "common/store/market_init.h"
#include "tools/bench/bench_market.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Both benchmarks use one packet, built once along with the program folder they write to. The
// first times the applying of the packet; the second applies it once untimed, then times the
// reading of the code tables from files.
constexpr int kBenchStocksPerMarket = 3000;

InitPacketEntry BenchInitEntry(WORD market, const char* name) {
    // The kind's number follows the market's: 0x1100 gets 0x1101, 0x1200 gets 0x1201.
    DemoKind kind{static_cast<WORD>(market + 1), "A股", {}, {{570, 690}, {780, 900}}};
    for (int i = 0; i < kBenchStocksPerMarket; ++i)
        kind.stocks.push_back({BenchCode(100000 + i), "浦发银行", ""});
    return DemoInitEntry(market, name, {kind});
}

const std::string& BenchInitPacket() {
    static const std::string packet = [] {
        UseFreshProgramFolder("init");
        const std::string overrides = "100001,改名;";
        return BuildInitPacket({BenchInitEntry(0x1100, "上海"), BenchInitEntry(0x1200, "深圳")}, &overrides);
    }();
    return packet;
}

void BM_ProcessInitPacketOfTwoMarkets(benchmark::State& state) {
    const std::string& packet = BenchInitPacket();
    static int owner = 1;
    // Nothing is freed between passes, so from the second pass on the packet meets markets that
    // are already registered.
    for (auto _ : state)
        ProcessInitPacket(NewInitRecord(1, 1, &owner, packet.data(), packet.size()));
    CloseAllBourseTrendFiles();
    FreeAllBourseInfo();
}
BENCHMARK(BM_ProcessInitPacketOfTwoMarkets)->Unit(benchmark::kMillisecond);

void BM_ReadStockByFileAtOfflineStart(benchmark::State& state) {
    const std::string& packet = BenchInitPacket();
    static int owner = 1;
    ProcessInitPacket(NewInitRecord(1, 1, &owner, packet.data(), packet.size()));
    CloseAllBourseTrendFiles();
    for (auto _ : state) {
        // Empties the registry so that each read starts from nothing; the time this takes is part
        // of the figure.
        FreeAllBourseInfo();
        ReadStockByFile("");
    }
    FreeAllBourseInfo();
}
BENCHMARK(BM_ReadStockByFileAtOfflineStart)->Unit(benchmark::kMillisecond);

} // namespace
