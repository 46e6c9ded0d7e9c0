#pragma once
// The local store's bar file of a code, as the K-line tests save bars into it and read them back.
#include "common/stock/bar_records.h"
#include "common/stock/code_info.h"
#include "common/store/local_data_path.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <cstring>
#include <string>
#include <vector>

namespace kline_testing {

// The request body naming the code's bar file of one server bar per bar of the period unit
// (0x10 day, 0x30 five-minute).
inline BarRequestBody BarFileBody(const CodeInfo& code, WORD periodUnit = 0x10) {
    BarRequestBody body{};
    body.periodCount = 1;
    body.periodUnit = periodUnit;
    body.code = code;
    return body;
}

// The bytes of the bar file the body names.
inline std::string StoredBarFileBytes(const BarRequestBody& body) {
    return platform::testing::ReadTestFile(platform::NativePath(
        std::string(BuildLocalPath(&body.code, static_cast<SHORT>(body.periodUnit), 0, CString(), &body))));
}

// Its bars.
inline std::vector<StockDay> StoredBarFile(const BarRequestBody& body) {
    const std::string bytes = StoredBarFileBytes(body);
    std::vector<StockDay> bars(bytes.size() / sizeof(StockDay));
    if (!bars.empty())
        std::memcpy(bars.data(), bytes.data(), bars.size() * sizeof(StockDay));
    return bars;
}

} // namespace kline_testing
