#pragma once
// Bits of the settings' first option word that the frames and pages read and switch, and the link
// type of the hot-block analysis report, on which the chart commands do not apply.
#include "platform/base/win_types.h"

// The right information bar shown, and wanted (the pages show it only while it is wanted).
inline constexpr DWORD kRightInfoShownOption = 0x80;
inline constexpr DWORD kRightInfoWantedOption = 0x20000000;
inline constexpr DWORD kFullScreenOption = 0x100;
inline constexpr DWORD kCrossCursorOption = 0x200;
inline constexpr DWORD kAutoExRightsOption = 0x40000;
inline constexpr DWORD kBackwardExRightsOption = 0x80000;
inline constexpr DWORD kRightPriceAxisOption = 0x100000;
inline constexpr LONG kHotBlockReportLink = 144;
// The help mode of the context help, in the first word.
inline constexpr DWORD kHelpModeOption = 0x10000000;
// Layout design mode, in the second word: process-wide, not per frame.
inline constexpr DWORD kLayoutDesignOption = 0x1;
