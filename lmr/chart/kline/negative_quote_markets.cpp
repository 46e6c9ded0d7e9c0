/*
 * Answers from a list of market words, parsed once from a settings file, whether a market is on
 * it.
 */
#include "lmr/chart/kline/negative_quote_markets.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

std::vector<WORD> ReadNegativeQuoteMarkets() {
    std::vector<WORD> markets;
    const CString list =
        ReadIniText("板块", "负数行情板块", "", GetUserPath(kUserPathSettings, 0) + "InfoTree.ini");
    const std::string& text = list.str();
    size_t start = 0;
    // Equality lets an empty last item through; the next start is then past the end and stops the
    // loop.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(start, end - start);
        char* rest = nullptr;
        const long value = std::strtol(item.c_str(), &rest, 10);
        // An item that does not start with a number is passed over: "12;;x;7" gives 12 and 7.
        if (rest != item.c_str())
            markets.push_back(static_cast<WORD>(value));
        start = end + 1;
    }
    return markets;
}

} // namespace

BOOL IsNegativeQuoteBlock(WORD market) {
    static const std::vector<WORD> markets = ReadNegativeQuoteMarkets();
    return std::find(markets.begin(), markets.end(), market) != markets.end();
}
