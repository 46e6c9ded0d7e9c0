#pragma once
// The values that the shared carriers pack into wParam and lParam, made and read in one place so
// sender and receiver agree.
#include <cstddef>
#include <optional>
#include <string>

#include "platform/base/win_types.h"

// "WM_USER+6": the instrument code whose digits are the hexadecimal digits of wParam, padded on the
// left with "0" to 6 characters (0x600000 gives "600000", 1 gives "000001").
std::string InstrumentCodeOfWParam(WPARAM wParam);

// "Compile Data" 13: up to 99 a single-instrument percentage, from 100 the block statistics at
// lParam - 100 per cent.
struct BlockProgressStep {
    const char* text;
    int percent;
};
BlockProgressStep BlockProgressOf(LPARAM lParam);
// "Compile Data" 17: "进行中: done / total".
std::string CalculationProgressText(DWORD done, DWORD total);

// "Compile Data" 6 and 7: a copy of a 28-byte record that the caller frees with the second call.
LRESULT CopyCompileRecord(LPARAM record);
void FreeCompileRecord(LPARAM copy);

// "Compile Drag Data" 0x101A: the market class whose report the page frame opens, from the first
// 32-bit value after the record's name, where the sender writes its entry's hexadecimal number.
WORD MarketClassOfPageValue(DWORD value);

// "Compile Drag Data" 0x1017: the name field (width bytes) holds 16-bit characters up to a zero
// one; they are converted to the program's text and written back into the field, cut at a
// character boundary so that the field stays terminated.
void ConvertWideNameField(char* field, size_t width);

// "ZOV_PARENT_MSG" tags the synthetic F8 key that switches a chart page to a period: the period
// command less 29843 in the high word, the message number's low 16 bits in the low word.
LPARAM PeriodKeyLParam(UINT periodCommand, UINT parentMessage);
// The period of such a key (its command less 29843); nothing when the low word is not the
// message's.
std::optional<UINT> PeriodOfKeyLParam(LPARAM lParam, UINT parentMessage);

// "HTML_MSG_CLICKURL": a receiver reads lParam as the link text only when wParam is 0.
inline bool IsClickedLink(WPARAM wParam, LPARAM lParam) {
    return wParam == 0 && lParam != 0;
}
