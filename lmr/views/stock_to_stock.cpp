/*
 * Finds the partner of an instrument in a table filled from an ini file. FindPartnerStock has
 * ReadPairs fill the table while it is empty; ReadPairs resolves both sides of an entry with
 * ParseSide, skips the entry if either fails, and stores the pair in both directions. The pointer
 * handed out leads into the table, so it must not be used after FreeStockToStock.
 */
#include "lmr/views/stock_to_stock.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/file_functions.h"
#include "platform/base/resting_state.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {
constexpr char kFileName[] = "StockToStock.ini";
constexpr char kSection[] = "code";
constexpr int kCodeLength = 6;

using PartnerKey = std::pair<WORD, std::string>;
std::map<PartnerKey, StockUserInfo>& Partners() {
    static std::map<PartnerKey, StockUserInfo> partners;
    return partners;
}

const platform::RestingState kPartnersState(
    "code-to-code table",
    [] { return Partners().empty() ? std::string() : std::to_string(Partners().size()) + " pairs"; },
    [] { FreeStockToStock(); });

// The length is bounded by the field, because a code that fills it has no closing zero.
PartnerKey KeyOf(const CodeInfo& code) {
    return {code.market, std::string(code.code, strnlen(code.code, sizeof code.code))};
}

CString FilePath() {
    return GetUserPath(kUserPathSettings, 0) + kFileName;
}

// "market.code": the market word in hexadecimal and the code, upper-cased and cut to six
// characters; null when the text has no "." or names no instrument of the stock tables.
StockUserInfo* ParseSide(CString text) {
    const int dot = text.Find('.');
    if (dot < 0)
        return nullptr;
    const CString market = text.Left(dot);
    CString code = text.Mid(dot + 1);
    const int next = code.Find('.');
    if (next >= 0)
        code = code.Left(next);
    code.MakeUpper();
    CodeInfo info{};
    info.market = static_cast<WORD>(std::strtoul(market, nullptr, 16));
    std::strncpy(info.code, code.Left(kCodeLength), sizeof info.code);
    return GetStockUserInfo(&info, FALSE);
}

void ReadPairs() {
    const CString path = FilePath();
    CStringArray keys;
    ReadIniKeyNames(kSection, keys, path);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        const CString value = ReadIniText(kSection, keys[i], "", path);
        if (value.IsEmpty())
            continue;
        StockUserInfo* one = ParseSide(keys[i]);
        StockUserInfo* other = ParseSide(value);
        if (one == nullptr || other == nullptr)
            continue;
        // A later entry replaces an earlier one for the same code. After A=B and A=C, A leads to
        // C, while B and C both lead to A.
        Partners().insert_or_assign(KeyOf(one->code), *other);
        Partners().insert_or_assign(KeyOf(other->code), *one);
    }
}
} // namespace

BOOL HasStockToStockFile() {
    return ::GetFileAttributes(FilePath()) != INVALID_FILE_ATTRIBUTES;
}

const StockUserInfo* FindPartnerStock(const StockUserInfo* stock) {
    if (stock == nullptr)
        return nullptr;
    if (Partners().empty())
        ReadPairs();
    const auto found = Partners().find(KeyOf(stock->code));
    return found != Partners().end() ? &found->second : nullptr;
}

void FreeStockToStock() {
    Partners().clear();
}
