#pragma once
// The benchmarks' program folder and market: a fresh folder under /tmp for the files a benchmark
// writes, and one registered Shanghai market of numbered A-share instruments.
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Points the program's folder at a new folder /tmp/lmr-bench-<name>-XXXXXX (at /tmp when none can
// be made) and returns it, with its closing slash.
inline std::string UseFreshProgramFolder(const char* name) {
    std::string pattern = std::string("/tmp/lmr-bench-") + name + "-XXXXXX";
    const char* folder = mkdtemp(pattern.data());
    const std::string root = std::string(folder ? folder : "/tmp") + "/";
    SetAppPath(root.c_str());
    return root;
}

// The instrument code of a number: six digits.
inline std::string BenchCode(int number) {
    char text[16];
    std::snprintf(text, sizeof(text), "%06d", number);
    return text;
}

// The market 0x1100 with one A-share kind 0x1101 of count instruments, coded from firstNumber on,
// registered.
inline CUOBourseInfo* RegisterBenchMarket(int count, int firstNumber) {
    DemoKind kind{0x1101, "A", {}, {{570, 690}, {780, 900}}};
    for (int i = 0; i < count; ++i)
        kind.stocks.push_back({BenchCode(firstNumber + i), "name", "ABBR"});
    CUOBourseInfo* market = BuildDemoMarket(0x1100, "bench", {kind});
    RegisterBourseInfo(market);
    return market;
}
