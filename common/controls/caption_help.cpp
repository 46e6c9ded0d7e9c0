/*
 * Decides whether a screen point is on the help column of a window, and shows the matching help
 * text as a pinned tip.
 */
#include "common/controls/caption_help.h"

#include "common/config/help_text.h"
#include "common/config/user_path.h"
#include "common/controls/data_tip.h"
#include "platform/window/win_thread.h"
#include "platform/window/window_api.h"

namespace {

constexpr int kHelpColumnRightGap = 58;
constexpr int kHelpColumnWidth = 16;
constexpr int kCaptionHelpFolderKind = 4;
constexpr const char* kCaptionHelpUnknown = "这是什么?";

} // namespace

bool InCaptionHelpColumn(HWND hWnd, int x, int y) {
    RECT column;
    if (!::GetWindowRect(hWnd, &column))
        return false;
    // For a right edge at 500 the column runs from 426 up to but not including 442.
    column.right -= kHelpColumnRightGap;
    column.left = column.right - kHelpColumnWidth;
    return x >= column.left && x < column.right && y >= column.top && y < column.bottom;
}

void ShowCaptionHelp(const CString& key, const CString& title, int x, int y) {
    CString text = ReadHelpText(GetUserPath(kCaptionHelpFolderKind, 0) + "HelpID.cfg", key);
    // An empty result, for whatever reason, gets the standard phrase, so the tip is not blank.
    if (text.IsEmpty())
        text = kCaptionHelpUnknown;
    ShowDialogTip(x, y, title, text, kTipPinned, AfxGetMainWnd(), FALSE);
}
