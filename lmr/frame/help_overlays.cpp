/*
 * Picks the help overlay for a start page or a page kind, shows it if the family's flag is
 * non-zero, and then writes the flag back to 0. OnMessage leads to ShowForStartPage, which reads
 * the chosen start page from the settings, or to ShowForPageKind, which is told the kind. Show
 * runs the dialog modally, so a flag is cleared after the user has closed the picture. The marks
 * that limit two overlays to one showing per run live in the object, so the same object has to
 * serve the whole run.
 */
#include "lmr/frame/help_overlays.h"

#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/settings/public_data.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/controls/dlg_transparent.h"
#include "platform/base/file_functions.h"

namespace {

constexpr char kFlagSection[] = "智能提醒";
constexpr int kOverlayFace = 3;
// Index into the settings' m_colors; the colour found there becomes the dialog's key colour.
constexpr short kBackgroundColourId = 4;

// A page family's flag: its file under "Setting\UserSeting\" and its key.
struct HelpFlag {
    const char* file;
    const char* key;
};

constexpr HelpFlag kMultiViewFlag{"HelpMultiView.ini", "综合看盘"};
constexpr HelpFlag kFloatViewFlag{"HelpFloatView.ini", "悬浮看盘"};
constexpr HelpFlag kPriceViewFlag{"HelpPriceView.ini", "报价表"};
// These two files come without a key, because the page kind's own name serves as the key.
constexpr char kTrendViewFile[] = "HelpCutTimeView.ini";
constexpr char kKlineViewFile[] = "HelpKlineView.ini";

constexpr HelpOverlay kMultiViewOverlays[] = {
    {"多窗报价-", "CDlgTransparent_Multi_Report", 4096},
    {"快讯-", "CDlgTransparent_Multi_QuickInfo", 8192},
    {"分时-K线-", "CDlgTransparent_Multi_Tech", 16384},
};
constexpr HelpOverlay kFloatViewOverlay{"悬浮框-", "CDlgTransparent_Suspend", 4096};
constexpr HelpOverlay kPriceViewOverlay{"报价-", "CDlgTransparent_Report", 32768};
constexpr HelpOverlay kTrendViewOverlay{"分时图-", "CDlgTransparent_Trent", 32768};
constexpr HelpOverlay kKlineViewOverlay{"k线图-", "CDlgTransparent_Tech", 32768};

// The start page kinds that have overlays of their own; any other start page is a price table.
constexpr char kMultiViewStartPage[] = "综合";
constexpr char kFloatViewStartPage[] = "悬浮看盘";
constexpr char kTrendViewKind[] = "分时图";
constexpr char kKlineViewKind[] = "k线图";

CString FlagFile(const char* file) {
    return GetUserPath(kUserPathSettings, 0) + "UserSeting\\" + file;
}

bool IsFlagSet(const char* file, const char* key) {
    return ReadIniIntDefault(kFlagSection, key, 0, FlagFile(file)) != 0;
}

void ClearFlag(const char* file, const char* key) {
    WriteIniString(kFlagSection, key, "0", FlagFile(file));
}

} // namespace

void HelpOverlays::OnMessage(WPARAM wParam, LPARAM lParam) {
    // For wParam 0 lParam is a bare pointer to the kind's name, so the text must still exist when
    // the message is handled; a zero pointer is ignored.
    if (wParam == 1)
        ShowForStartPage();
    else if (wParam == 0 && lParam != 0)
        ShowForPageKind(reinterpret_cast<const char*>(lParam));
}

void HelpOverlays::ShowForStartPage() {
    const CString kind = ReadStartPageChoice();
    if (kind == kMultiViewStartPage) {
        if (!IsFlagSet(kMultiViewFlag.file, kMultiViewFlag.key))
            return;
        // Each overlay of the three leads to the next; leaving one leaves the tour.
        for (const HelpOverlay& overlay : kMultiViewOverlays)
            if (Show(overlay) != IDOK)
                break;
        // Cleared however far the tour got: leaving at the first picture ends it for good.
        ClearFlag(kMultiViewFlag.file, kMultiViewFlag.key);
        return;
    }
    if (kind == kFloatViewStartPage) {
        if (!IsFlagSet(kFloatViewFlag.file, kFloatViewFlag.key))
            return;
        Show(kFloatViewOverlay);
        ClearFlag(kFloatViewFlag.file, kFloatViewFlag.key);
        return;
    }
    if (m_priceTableHandled)
        return;
    // Set before the flag is read, so the first visit uses up the run's chance even with a flag of
    // 0. The K-line mark differs: it is set once its overlay is about to come.
    m_priceTableHandled = true;
    if (!IsFlagSet(kPriceViewFlag.file, kPriceViewFlag.key))
        return;
    Show(kPriceViewOverlay);
    ClearFlag(kPriceViewFlag.file, kPriceViewFlag.key);
}

void HelpOverlays::ShowForPageKind(const CString& kind) {
    // A trend page whose flag is clear falls through to the next test and returns there, as its
    // kind is not the K-line one.
    if (kind == kTrendViewKind && IsFlagSet(kTrendViewFile, kind)) {
        Show(kTrendViewOverlay);
        ClearFlag(kTrendViewFile, kind);
        return;
    }
    if (kind != kKlineViewKind || !IsFlagSet(kKlineViewFile, kind) || m_klineHandled)
        return;
    // Set before the dialog runs, so a call arriving while it is up returns at the test above.
    m_klineHandled = true;
    Show(kKlineViewOverlay);
    ClearFlag(kKlineViewFile, kind);
}

CString HelpOverlays::PicturePath(const char* prefix) {
    // With no template stored the name ends after the prefix: "报价-" gives "报价-.bmp".
    const CString colourTemplate = ReadIniText("页面风格", "配色模板", "", GetWindowStyleFile());
    return GetFaceFolder(kOverlayFace, 0) + "images\\" + prefix + colourTemplate + ".bmp";
}

INT_PTR HelpOverlays::Show(const HelpOverlay& overlay) {
    const CString picture = PicturePath(overlay.picturePrefix);
    // Without its picture the overlay would be an invisible window holding the program: it counts
    // as seen at once.
    if (::GetFileAttributes(picture) == INVALID_FILE_ATTRIBUTES)
        return IDOK;
    CDlgTransparent dialog(nullptr);
    dialog.m_section = overlay.dialogName;
    dialog.m_picture = picture;
    dialog.m_placement = overlay.placement;
    // Without settings the dialog keeps the key colour it was made with.
    if (CPublicData* settings = GetPublicData())
        dialog.m_keyColour = settings->m_colors[kBackgroundColourId].colour;
    return dialog.DoModal();
}
