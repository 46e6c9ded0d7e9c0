#pragma once
// The files of the linked A/B/H analysis in the settings folder, which the program's window and
// Formix's both open. "UniteAnalyseStock.ini", which the user keeps and the program only reads,
// lists the companies: section "0", "1", ... each with the market word ("A-Type") and code
// ("A-Code") of its A, B and H share. "UniteAnalyseColName.def" keeps the chosen columns as an
// archive: a 32-bit count, then per column its 16-bit id and caption.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// Column ids: 14 per share (code, name, then the share's figures), then the company's own columns;
// the ids past the last column are the window's commands.
constexpr WORD kUniteFirstColumn = 11223;
constexpr WORD kUniteACode = 11223;
constexpr WORD kUniteAName = 11224;
constexpr WORD kUniteALast = 11225;
constexpr WORD kUniteAFloatRatio = 11228;
constexpr WORD kUniteBCode = 11237;
constexpr WORD kUniteBName = 11238;
constexpr WORD kUniteBLast = 11239;
constexpr WORD kUniteBFloatRatio = 11242;
constexpr WORD kUniteHCode = 11251;
constexpr WORD kUniteHName = 11252;
constexpr WORD kUniteHLast = 11253;
constexpr WORD kUniteHFloatRatio = 11256;
constexpr WORD kUniteAfterShareColumns = 11265;
constexpr WORD kUniteAOverB = 11265;
constexpr WORD kUniteAOverH = 11266;
constexpr WORD kUniteTotalShares = 11267;
constexpr WORD kUniteLastField = 11270;
constexpr WORD kUniteDeleteColumn = 11271;
constexpr WORD kUniteLastCommand = 11323;

struct UniteColData {
    WORD id = 0xFFFF;
    CString caption;
};

CString UniteStockFilePath();
CString UniteColumnFilePath();

// The columns of a column file's bytes; none when the bytes end before what their count promises.
// An empty file reads as no file at all.
std::optional<std::vector<UniteColData>> ReadUniteColumnFile(const BYTE* bytes, size_t size);
// The columns of the file at the path; none when it is missing, empty or damaged.
std::optional<std::vector<UniteColData>> LoadUniteColumnFile(LPCSTR path);
// Replaces the file only when the whole of it was written, so a failed save keeps the old columns.
bool WriteUniteColumnFile(LPCSTR path, const std::vector<std::unique_ptr<UniteColData>>& columns);
