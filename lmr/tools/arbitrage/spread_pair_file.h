#pragma once
// An arbitrage pair of two futures contracts and the user's list of pairs in "TLFXSeting.ini" of
// the user settings folder: section "TLFX", key "count" the highest key handed out, keys "1" to
// "count" one pair each as "market,code;market,code;op;price;mode".
#include "common/stock/stock_user_info.h"
#include "platform/base/cstring.h"

#include <memory>
#include <vector>

struct stuSetTLFXinfo {
    stuSetTLFXinfo() = default;
    ~stuSetTLFXinfo();
    stuSetTLFXinfo(const stuSetTLFXinfo&) = delete;
    stuSetTLFXinfo& operator=(const stuSetTLFXinfo&) = delete;

    // Copies both contracts into records of the pair's own; nothing unless both are given.
    void SetContracts(const StockUserInfo* firstContract, const StockUserInfo* secondContract);

    StockUserInfo* first = nullptr;
    StockUserInfo* second = nullptr;
    // 1 "+", 2 "-", 3 "*", 4 "/".
    int op = 2;
    // 1 open, 2 high, 3 low, 4 close.
    int priceField = 4;
    // 1 over the main chart, 2 in a sub-chart.
    int chartMode = 1;
    // The pair's key in the file; -1 before it has one.
    int index = -1;
};

using SpreadPairList = std::vector<std::unique_ptr<stuSetTLFXinfo>>;

CString SpreadPairFile();
// The code text of a contract as the pair keeps it: six characters at most.
CString SpreadContractCode(const StockUserInfo* contract);
// The stored text of a pair.
CString SpreadPairValue(const stuSetTLFXinfo& pair);
// The pair a stored text names, null when it is unreadable or a contract is not in the tables.
std::unique_ptr<stuSetTLFXinfo> ParseSpreadPair(const CString& value);
// Index -1 gives the pair the next key and counts it; another index rewrites that key.
void UpdateSpreadPairSettings(const stuSetTLFXinfo* pair, int index);
// Every readable pair in key order, each with its key as index.
SpreadPairList LoadSpreadPairs();
// The list (the deleted pair already gone) becomes keys 1 to n in its order, in one rewrite of
// the section; keys that could not be read are kept unchanged after them, so a contract missing
// from today's tables does not lose its pair.
void RewriteSpreadPairs(const SpreadPairList& pairs, int deletedIndex);
