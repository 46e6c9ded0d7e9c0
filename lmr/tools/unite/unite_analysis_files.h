#pragma once
// The two files of the linked A/B/H analysis in the settings folder. "UniteAnalyseStock.ini", which
// the user keeps and the program only reads, lists the companies: section "0", "1", ... each with
// the market word ("A-Type") and code ("A-Code") of its A, B and H share. "UniteAnalyseColName.def"
// keeps the chosen columns as an archive: a 32-bit count, then per column its 16-bit id and caption.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

struct StockUserInfo;

// Column ids: 14 per share (code, name, then the share's figures), then the company's own columns.
constexpr WORD kUniteFirstColumn = 11223;
constexpr WORD kUniteACode = 11223;
constexpr WORD kUniteAName = 11224;
constexpr WORD kUniteAFloatRatio = 11228;
constexpr WORD kUniteBCode = 11237;
constexpr WORD kUniteBName = 11238;
constexpr WORD kUniteBFloatRatio = 11242;
constexpr WORD kUniteHCode = 11251;
constexpr WORD kUniteHName = 11252;
constexpr WORD kUniteHFloatRatio = 11256;
constexpr WORD kUniteAfterShareColumns = 11265;
constexpr WORD kUniteTotalShares = 11267;
constexpr WORD kUniteLastField = 11270;
constexpr WORD kUniteDeleteColumn = 11271;
constexpr WORD kUniteLastCommand = 11323;

// One company: its A, B and H share, each null when it has none; the records are the stock tables'.
class CUniteLineData {
public:
    enum Share { kA, kB, kH, kShares };
    // Reads the company of the section; 1 when at least one share has both a type and a code, else 0
    // (after the message box when the file does not exist).
    int Load(LPCSTR path, LPCSTR section);
    StockUserInfo* share[kShares] = {};
};

struct UniteColData {
    WORD id = 0xFFFF;
    CString caption;
};

// The share a column id belongs to, or kShares for a column of the company.
CUniteLineData::Share UniteShareOfColumn(WORD id);
// The columns a new window starts with.
std::vector<UniteColData> BuiltInUniteColumns();

CString UniteStockFilePath();
CString UniteColumnFilePath();

// The columns of a column file's bytes; none when the bytes end before what their count promises.
// An empty file reads as no file at all.
std::optional<std::vector<UniteColData>> ReadUniteColumnFile(const BYTE* bytes, size_t size);
bool WriteUniteColumnFile(LPCSTR path, const std::vector<std::unique_ptr<UniteColData>>& columns);
