#pragma once
// First-use help overlays: a picture over the main window that explains a page family the first time
// the user meets it. Each family keeps its flag in its own file of the user settings
// ("Setting\UserSeting\Help*.ini", section "智能提醒"); a non-zero value means the overlay is still
// to come, and showing it writes "0", so it comes once per installation. The price-table and K-line
// overlays also come at most once per run, however often their pages open.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

inline constexpr UINT kHelpOverlayMessage = 3022;

// One overlay: its picture's name prefix, its name (the section of its OK and Cancel areas in
// "LoginPos.cfg") and its placement over the main window.
struct HelpOverlay {
    const char* picturePrefix;
    const char* dialogName;
    DWORD placement;
};

class HelpOverlays {
public:
    // Thread message 3022: wParam 1 the start page opened; 0 a page of the kind lParam names.
    void OnMessage(WPARAM wParam, LPARAM lParam);
    void ShowForStartPage();
    void ShowForPageKind(const CString& kind);

    // "<program>Face\3\images\" + prefix + the current colour template's name + ".bmp".
    static CString PicturePath(const char* prefix);
    // The overlay run modally without a parent; its result (IDOK, IDCANCEL). A missing picture
    // closes it at once with IDOK.
    static INT_PTR Show(const HelpOverlay& overlay);

private:
    bool m_priceTableHandled = false;
    bool m_klineHandled = false;
};
