/*
 * Reads the look of the self-drawn tool bars from one INI section and hands out a shared record.
 * GetSelfDrawBarSettings passes that record to the reader on each call, and g_settingsRead lets
 * only the first read touch the file. The resting state resets flag and record together, so the
 * next request reads the file again.
 */
#include "lmr/ui/self_draw_bar_settings.h"

#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "platform/base/resting_state.h"

namespace {

constexpr const char* kSection = "自绘制顶部工具条设置";

bool g_settingsRead = false;
SelfDrawBarSettings g_sharedSettings;

const platform::RestingState settingsState(
    "self-drawn bar settings", [] { return g_settingsRead ? std::string("read") : std::string(); },
    [] {
        g_settingsRead = false;
        g_sharedSettings = SelfDrawBarSettings{};
    });

// A COLORREF keeps red in its low byte: the selBegin default 0x7FDEFC is red 0xFC, green 0xDE,
// blue 0x7F. Values in the file use the same order.
COLORREF ReadColour(const char* key, COLORREF fallback, const CString& file) {
    return static_cast<COLORREF>(ReadIniIntDefault(kSection, key, static_cast<int>(fallback), file));
}

} // namespace

void ReadSelfDrawBarSettings(SelfDrawBarSettings* settings) {
    // A null record returns before the flag is set, so it does not use up the one read.
    if (g_settingsRead || settings == nullptr)
        return;
    g_settingsRead = true;
    const CString file = GetAdvanceFileCfgPath();
    settings->advanced = ReadIniIntDefault(kSection, "是否使用高级绘制", 0, file);
    settings->height = ReadIniIntDefault(kSection, "高度", 0, file);
    settings->butMargin = ReadIniIntDefault(kSection, "ButMargin", 4, file);
    settings->bubToButDist = ReadIniIntDefault(kSection, "BubToButDist", 4, file);
    settings->clText = ReadColour("clText", 0xFFFFFF, file);
    settings->clSel = ReadColour("clSel", 0, file);
    settings->backBegin = ReadColour("backBegin", 0x7D7576, file);
    settings->backEnd = ReadColour("backEnd", 0x5F5859, file);
    settings->selBegin = ReadColour("selBegin", 0x7FDEFC, file);
    settings->selEnd = ReadColour("selEnd", 0x11B0E4, file);
    settings->bkBegin = ReadColour("bkBegin", 0x1E1EDB, file);
    settings->bkEnd = ReadColour("bkEnd", 0x111182, file);
}

SelfDrawBarSettings* GetSelfDrawBarSettings() {
    ReadSelfDrawBarSettings(&g_sharedSettings);
    return &g_sharedSettings;
}
