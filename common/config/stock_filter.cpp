#include "common/config/stock_filter.h"

#include "common/config/pinyin_initials.h"
#include "common/stock/fixed_text.h"
#include "common/stock/stock_lookup.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace {
std::mutex g_excludedLock;
std::set<WORD> g_excludedMarkets;
std::mutex g_filterLock;
CString g_filterText;

// The "|"-separated items of text, each as one CString.
template <class Visit> void ForEachItem(const CString& text, char separator, Visit visit) {
    int start = 0;
    while (start <= text.GetLength()) {
        int end = text.Find(separator, start);
        if (end < 0)
            end = text.GetLength();
        visit(text.Mid(start, end - start));
        start = end + 1;
    }
}

// The market digits of a filter token: the last four hexadecimal digits of the sign-extended word.
CString MarketDigits(WORD market) {
    CString hex;
    hex.Format("%x", static_cast<int>(static_cast<SHORT>(market)));
    CString digits = hex.Right(4);
    digits.MakeUpper();
    return digits;
}

int CompareKeyBytes(const CodeInfo* code, const CodeInfo* other) {
    return std::memcmp(code, other, sizeof(CodeInfo));
}
} // namespace

void ReplaceExcludedMarkets(const CString& restrictedViewing) {
    std::set<WORD> markets;
    ForEachItem(restrictedViewing, '|', [&](const CString& item) {
        const int equals = item.Find('=');
        if (equals < 0)
            return;
        CString name = item.Left(equals);
        name.Trim();
        if (name != "market")
            return;
        ForEachItem(item.Mid(equals + 1), ';', [&](const CString& word) {
            const WORD market = static_cast<WORD>(std::strtoul(word, nullptr, 16));
            if (market != 0)
                markets.insert(market);
        });
    });
    std::lock_guard lock(g_excludedLock);
    g_excludedMarkets.swap(markets);
}

BOOL IsMarketExcluded(WORD market) {
    if (market == 0)
        return FALSE;
    std::lock_guard lock(g_excludedLock);
    return g_excludedMarkets.count(market) != 0 ? TRUE : FALSE;
}

void SetStockFilterText(const CString& text) {
    std::lock_guard lock(g_filterLock);
    g_filterText = text;
}

CString GetStockFilterText() {
    std::lock_guard lock(g_filterLock);
    return g_filterText;
}

BOOL IsStockFiltered(WORD market, LPCSTR code) {
    if (market == 0)
        return FALSE;
    const CString filter = GetStockFilterText();
    if (filter.Find("ERRORFILTER") >= 0)
        return TRUE;
    const CString digits = MarketDigits(market);
    if (filter.Find("|" + digits + "|") >= 0)
        return TRUE;
    if (code == nullptr || code[0] == '\0')
        return FALSE;
    CString upperCode(code);
    upperCode.MakeUpper();
    return filter.Find("|" + digits + "-" + upperCode + "|") >= 0 ? TRUE : FALSE;
}

int CompareCodes(const CodeInfo* code, const CodeInfo* other) {
    return CompareKeyBytes(code, other);
}

int CompareCodesOrNull(const CodeInfo* code, const CodeInfo* other) {
    return other != nullptr ? CompareKeyBytes(code, other) : 0;
}

int CompareCodeWithStock(const CodeInfo* code, const StockUserInfo* stock) {
    return CompareKeyBytes(code, &stock->code);
}

int CompareCodeWithStockOrNull(const CodeInfo* code, const StockUserInfo* stock) {
    return stock != nullptr ? CompareKeyBytes(code, &stock->code) : 0;
}

void CopyStockCode(CodeInfo* code, StockUserInfo*& stock) {
    if (stock != nullptr)
        *code = stock->code;
    else
        std::memset(code, 0, sizeof(CodeInfo));
}

StockUserInfo* GetStockUserInfoOrDefault(const CodeInfo* code) {
    return GetStockUserInfo(code, TRUE);
}

SHORT GetBourseKey(WORD market) {
    return static_cast<SHORT>(GetMarketGroup(market));
}

int GetKindIndex(WORD market) {
    return GetMarketKind(market);
}

CString GetStockCodeText(const StockUserInfo* stock) {
    return CodeInfoToText(stock != nullptr ? &stock->code : nullptr);
}

CString GetStockAbbreviation(const StockUserInfo* stock) {
    if (stock == nullptr)
        return CString();
    return FixedFieldText(stock->abbreviation, sizeof(stock->abbreviation));
}

int MatchStockText(const StockUserInfo* stock, LPCSTR text, int* position, int* flag) {
    if (flag != nullptr)
        *flag = 0;
    if (stock == nullptr || text == nullptr)
        return -1;
    const CString code = GetStockCodeText(stock);
    const CString name = stock->GetName();
    if (code == text || name == text)
        return 2;
    for (const CString* field : {&code, &name}) {
        const int found = field->Find(text);
        if (found >= 0) {
            if (position != nullptr)
                *position = found;
            return 0;
        }
    }
    return -1;
}

int MatchStockInitials(const StockUserInfo* stock, LPCSTR text) {
    if (stock == nullptr || text == nullptr)
        return -1;
    return GetPinyinInitials(stock->GetName()).Find(text) >= 0 ? 0 : -1;
}

BOOL MatchStockExactly(const StockUserInfo* stock, LPCSTR text) {
    if (stock == nullptr || text == nullptr)
        return FALSE;
    for (const CString& field : {stock->GetName(), GetStockCodeText(stock), GetStockAbbreviation(stock)}) {
        if (field.CompareNoCase(text) == 0)
            return TRUE;
    }
    return FALSE;
}

BOOL MatchCompactKey(const BYTE* entry, LPCSTR text) {
    if (entry == nullptr || text == nullptr)
        return FALSE;
    const struct {
        int offset;
        size_t width;
    } keys[] = {{0, 6}, {6, 8}, {14, 4}};
    for (const auto& key : keys) {
        if (std::strncmp(text, reinterpret_cast<const char*>(entry + key.offset), key.width) == 0)
            return TRUE;
    }
    return FALSE;
}
