/*
 * Translates between index codes and small ids through two tables that are not inverses of each
 * other. Several ids may name one code, but a code gives back a single id: 17 leads to 1A0001,
 * which leads back to 18. The id table also supplies the market word that FindStockByNumber needs
 * for its lookup.
 */
#include "common/stock/index_ids.h"

#include "common/stock/fixed_text.h"
#include "common/stock/stock_lookup.h"

#include <cstring>
#include <initializer_list>

namespace {
struct IndexCode {
    std::initializer_list<int> ids;
    const char* code;
    WORD market;
};

const IndexCode kIndexCodes[] = {
    {{16}, "1B0007", 0x1100},
    {{17, 18, 21, 22, 23, 34}, "1A0001", 0x1100},
    {{19}, "1A0002", 0x1100},
    {{20}, "1A0003", 0x1100},
    {{24}, "1B0001", 0x1100},
    {{25}, "2C01  ", 0x1200},
    {{26, 27, 30, 31, 32, 33}, "2A01  ", 0x1200},
    {{28}, "2A02  ", 0x1200},
    {{29}, "2A03  ", 0x1200},
};

const IndexCode* IndexCodeOfId(int id) {
    for (const IndexCode& entry : kIndexCodes) {
        for (int known : entry.ids) {
            if (known == id)
                return &entry;
        }
    }
    return nullptr;
}

struct CodeId {
    const char* code;
    int id;
};
// Codes stand without trailing blanks because the search text is trimmed before it is compared.
// 1B0007 and 1B0001 have ids in the other table but no entry here, so as codes they count as
// unnamed.
constexpr CodeId kCodeIds[] = {
    {"1A0001", 18}, {"1A0002", 19}, {"1A0003", 20}, {"2C01", 25}, {"2A01", 27}, {"2A02", 28}, {"2A03", 29},
};
constexpr int kNotIndexId = 96;
constexpr int kUnnamedIndexId = 40;
} // namespace

int GetIndexIdOfCode(LPCSTR code) {
    if (code == nullptr)
        return -1;
    // The cut to 6 characters comes before the trim: "1A0001XY" matches 1A0001, while "2A01 X"
    // keeps its inner blank and matches nothing.
    CString text = FixedFieldText(code, 6);
    text.TrimRight(' ');
    for (const CodeId& entry : kCodeIds) {
        if (text == entry.code)
            return entry.id;
    }
    return -1;
}

int GetIndexId(const CodeInfo* code) {
    if (code == nullptr || !IsIndexMarket(code->market))
        return kNotIndexId;
    const int id = GetIndexIdOfCode(CodeInfoToText(code));
    return id == -1 ? kUnnamedIndexId : id;
}

CString GetIndexCodeOfId(int id, int* market) {
    const IndexCode* entry = IndexCodeOfId(id);
    if (market != nullptr)
        *market = entry != nullptr ? entry->market : -1;
    return entry != nullptr ? CString(entry->code) : CString();
}

StockUserInfo* FindStockByNumber(int id) {
    const IndexCode* entry = IndexCodeOfId(id);
    if (entry == nullptr)
        return nullptr;
    // A known id whose code has no record gives null as well, so callers must check the result for
    // every id.
    return FindStockByCode(entry->code, entry->market, SearchByCode, FALSE);
}
