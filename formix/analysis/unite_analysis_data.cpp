#include "formix/analysis/unite_analysis_data.h"

#include "common/config/user_path.h"
#include "common/stock/finance_records.h"
#include "common/stock/stock_user_info.h"
#include "common/store/field_values.h"
#include "platform/base/archive.h"
#include "platform/base/file_functions.h"
#include "platform/base/profile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The longest text a key of the line file gives.
constexpr DWORD kUniteTextBytes = 100;
constexpr WORD kAColumns = 11223;
constexpr WORD kBColumns = 11237;
constexpr WORD kHColumns = 11251;
constexpr WORD kAfterHColumns = 11265;
constexpr int kTotalSharesField = 11151;
constexpr int kFloatAField = 11157;
constexpr int kFloatBField = 11155;
constexpr int kFloatHField = 11156;

CString ReadKey(LPCSTR path, LPCSTR section, LPCSTR key) {
    char text[kUniteTextBytes] = "";
    ::GetPrivateProfileString(section, key, "", text, kUniteTextBytes, path);
    CString value(text);
    value.Trim();
    return value;
}

StockUserInfo* ReadListing(LPCSTR path, LPCSTR section, char letter, const UniteStockResolver& resolve,
                           bool& named) {
    const CString type = ReadKey(path, section, CString(letter) + "-Type");
    const CString code = ReadKey(path, section, CString(letter) + "-Code");
    if (type.IsEmpty() || code.IsEmpty())
        return nullptr;
    named = true;
    char* end = nullptr;
    errno = 0;
    const long market = std::strtol(type.GetString(), &end, 10);
    // A type that is not a market word names no share.
    if (*end != '\0' || errno != 0 || market < 0 || market > 0xFFFF)
        return nullptr;
    CodeInfo key{};
    key.market = static_cast<WORD>(market);
    std::memcpy(key.code, code.GetString(), std::min<size_t>(code.GetLength(), sizeof(key.code)));
    return resolve ? resolve(key) : nullptr;
}

const StockUserInfo* ShareOf(WORD id, const CUniteLineData& line) {
    if (id >= kAColumns && id < kBColumns)
        return line.a;
    if (id >= kBColumns && id < kHColumns)
        return line.b;
    if (id >= kHColumns && id < kAfterHColumns)
        return line.h;
    return line.a;
}

} // namespace

CString UniteStockFilePath() {
    return GetUserPath(kUserPathSettings, 0) + "UniteAnalyseStock.ini";
}

CString UniteColumnFilePath() {
    return GetUserPath(kUserPathSettings, 0) + "UniteAnalyseColName.def";
}

BOOL LoadUniteLines(LPCSTR path, const UniteStockResolver& resolve, UniteLines& lines) {
    lines.clear();
    if (::GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    for (int section = 0;; ++section) {
        CString name;
        name.Format("%d", section);
        bool named = false;
        auto line = std::make_unique<CUniteLineData>();
        line->a = ReadListing(path, name, 'A', resolve, named);
        line->b = ReadListing(path, name, 'B', resolve, named);
        line->h = ReadListing(path, name, 'H', resolve, named);
        if (!named)
            return TRUE;
        lines.push_back(std::move(line));
    }
}

void ReadUniteColumns(CArchive& ar, UniteColumns& columns) {
    LONG count = 0;
    ar >> count;
    for (LONG i = 0; i < count; ++i) {
        auto column = std::make_unique<UniteColData>();
        ar >> column->id >> column->caption;
        columns.push_back(std::move(column));
    }
}

void WriteUniteColumns(CArchive& ar, const UniteColumns& columns) {
    ar << static_cast<LONG>(columns.size());
    for (const auto& column : columns)
        ar << column->id << column->caption;
}

CString UniteCellText(WORD id, const CUniteLineData& line, const UniteFinanceLookup& finance) {
    const StockUserInfo* share = ShareOf(id, line);
    if (!share)
        return CString();
    const WORD offset =
        static_cast<WORD>(id < kAfterHColumns ? (id - kAColumns) % (kBColumns - kAColumns) : 0xFFFF);
    if (offset == kUniteACode - kAColumns)
        return CodeInfoToText(&share->code);
    if (offset == kUniteAName - kAColumns)
        return share->GetName();
    const bool ratio = id == kUniteAFloatRatio || id == kUniteBFloatRatio || id == kUniteHFloatRatio;
    if (id != kUniteTotalShares && !ratio)
        return CString();
    const HisFinanceData* record = line.a && finance ? finance(*line.a) : nullptr;
    if (!record)
        return CString();
    double total = GetFinanceFieldValue(record, kTotalSharesField);
    if (total == kInvalidFieldValue)
        total = 0;
    CString text;
    if (id == kUniteTotalShares) {
        text.Format("%f", total);
        return text;
    }
    const int field = id == kUniteAFloatRatio   ? kFloatAField
                      : id == kUniteBFloatRatio ? kFloatBField
                                                : kFloatHField;
    const double part = GetFinanceFieldValue(record, field);
    text.Format("%2.2f%%", total != 0 && part != kInvalidFieldValue ? part / total * 100 : 0.0);
    return text;
}
