// The hooks of the main window's menu bar. The bar passes its own rectangles; the title row's band
// spans the main window's client width, and the pictures of the title are decoded once and kept
// by the bar while the menu background and the logo are read at every paint.
#include "lmr/frame/menu_bar_hooks.h"
#include "lmr/frame/ext_menu_control_bar.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/frame/skin_bitmaps.h"
#include "lmr/frame/skin_title_parts.h"

#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"

#include "platform/base/processes.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/win_app.h"

namespace {

constexpr UINT kMouseMove = WM_MOUSEMOVE;
constexpr UINT kButtonDown = WM_LBUTTONDOWN;
constexpr UINT kDoubleClick = WM_LBUTTONDBLCLK;
constexpr int kPlateOverhang = 2;
constexpr int kTipRecordKind = 1000;
constexpr ULONG_PTR kBrowserShowRequest = 1;
constexpr UINT kBrowserHideCheckMillis = 1000;
constexpr const char* kLeftLogo = "LeftLogo.bmp";

CString TitlePicture(const char* name, bool black) {
    return GetSkinImagePath(SkinPictureName(name, black), black ? kBlackTitleFace : kWhiteTitleFace);
}

// The whole picture stretched into the box.
void StretchInto(CDC* dc, CDC* memory, CBitmap* picture, const CRect& box) {
    BITMAP info{};
    if (picture != nullptr && picture->GetBitmap(&info))
        StretchBitmapInto(dc, memory, box.left, box.top, box.Width(), box.Height(), picture, &info);
}

void DrawAtOwnSize(CDC* dc, CDC* memory, CBitmap* picture, int x, int y) {
    BITMAP info{};
    if (picture == nullptr || !picture->GetBitmap(&info))
        return;
    CBitmap* previous = memory->SelectObject(picture);
    dc->BitBlt(x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    memory->SelectObject(previous);
}

// The outside browser: shown when it runs, else started from beside the program folder with a
// check, a second later, whether the main window should go behind it.
int ShowOrStartBrowser(CMainFrame* main) {
    if (HWND browser = ::FindWindow(nullptr, CMainFrame::kZundeBrowserTitle)) {
        COPYDATASTRUCT request{kBrowserShowRequest, 0, nullptr};
        if (::SendMessage(browser, WM_COPYDATA, reinterpret_cast<WPARAM>(main->m_hWnd),
                          reinterpret_cast<LPARAM>(&request)) != 0)
            main->ShowWindow(SW_HIDE);
        return 1;
    }
    // The program is started by itself with no shell between: the path never becomes a command.
    const CString program = ZundeBrowserProgram();
    CString commandLine = "\"" + program + "\"";
    STARTUPINFO startup{};
    PROCESS_INFORMATION process{};
    if (::CreateProcess(program, commandLine.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    main->SetTimer(CMainFrame::kHideBehindBrowserTimer, kBrowserHideCheckMillis, nullptr);
    return 1;
}

} // namespace

namespace {
TopTitleButtonHooks g_topTitleButtonHooks;
} // namespace

TopTitleButtonHooks& GetTopTitleButtonHooks() {
    return g_topTitleButtonHooks;
}

MenuBarHooks MakeMenuBarHooks(int menuBarMode) {
    MenuBarHooks hooks;
    if (menuBarMode == CMainFrame::kMenuBarInBrowser) {
        hooks.paint = [](CDC* dc, CRect* rect, int, const char*, const char*) {
            return PaintMenuBarBackOnly(dc, rect);
        };
    } else {
        hooks.paint = &PaintMenuBarSkin;
        hooks.leftArea = &MenuBarLeftArea;
    }
    hooks.titleMouse = &MenuBarTitleMouse;
    hooks.drawTopButtons = &DrawTopTitleButtons;
    hooks.topButtonsMouse = &TopTitleButtonsMouse;
    hooks.hover = &MenuBarTitleButtonsHover;
    hooks.leave = &MenuBarMouseLeave;
    return hooks;
}

CString MenuBarCaptionText() {
    CString title;
    if (CWinApp* app = AfxGetApp())
        title = app->GetProfileString("CLIENT_TITLE", "POSTFIX_TITLE", "");
    if (title.IsEmpty())
        if (CMainFrame* main = GetMainFrameObject())
            main->GetWindowText(title);
    return title;
}

int MenuBarCaptionWidth(CDC* dc) {
    SkinBitmapCache* bitmaps = TitleBitmaps();
    const bool black = IsBlackSkin();
    if (bitmaps != nullptr && bitmaps->Ensure(TitlePicture("title_Caption", black)) != nullptr)
        return bitmaps->SizeOf(TitlePicture("title_Caption", black)).cx;
    if (dc == nullptr)
        return 0;
    CFont* oldFont = dc->SelectObject(CaptionFont());
    const int width = SkinTextWidth(dc, MenuBarCaptionText());
    dc->SelectObject(oldFont);
    return width;
}

CString ZundeBrowserProgram() {
    CString folder = GetAppPath();
    if (folder.Right(1) == "\\")
        folder = folder.Left(folder.GetLength() - 1);
    const int slash = folder.ReverseFind('\\');
    return (slash >= 0 ? folder.Left(slash + 1) : CString()) + "ZundeBrowse.exe";
}

int PaintMenuBarSkin(CDC* dc, CRect* rect, int part, const char* title, const char*) {
    if (dc == nullptr || rect == nullptr)
        return 0;
    rect->top = 0;
    const bool black = IsBlackSkin();
    CMainFrame* main = GetMainFrameObject();
    SkinBitmapCache* bitmaps = TitleBitmaps();
    if (main == nullptr || bitmaps == nullptr)
        return 0;
    CBitmap* mid[2] = {bitmaps->Ensure(TitlePicture("title_Mid", false)),
                       bitmaps->Ensure(TitlePicture("title_Mid", true))};
    CBitmap* leftRight[2] = {bitmaps->Ensure(TitlePicture("title_LeftRight", false)),
                             bitmaps->Ensure(TitlePicture("title_LeftRight", true))};
    if (leftRight[0] == nullptr || leftRight[1] == nullptr)
        return 0;
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return 0;
    CRect client;
    main->GetClientRect(&client);
    CBitmap* band = leftRight[black ? 1 : 0];
    if (part == 1) {
        StretchInto(dc, &memory, band, CRect(client.left, rect->top, client.right, rect->bottom));
        if (CBitmap* icon = bitmaps->Ensure(TitleIconPath())) {
            const CSize size = bitmaps->SizeOf(TitleIconPath());
            DrawAtOwnSize(dc, &memory, icon, rect->left + kTitleIconMargin,
                          rect->top + (rect->Height() - size.cy) / 2);
            rect->left += size.cx;
        }
    } else {
        DrawSkinBitmapStretched(dc, 0, rect->top, client.right, rect->Height(),
                                SkinPictureName("menu_back", black), TitleFace());
    }
    if (mid[0] == nullptr || mid[1] == nullptr)
        return 0;
    CBitmap* captionPicture = bitmaps->Ensure(TitlePicture("title_Caption", black));
    bitmaps->Ensure(TitlePicture("title_Caption", !black));

    int buttonsWidth = 0;
    for (const CMainFrame::SRightTopButtonInfo& button : main->GetTitleButtons())
        buttonsWidth += button.rect.Width();
    StretchInto(dc, &memory, mid[black ? 1 : 0],
                CRect(CPoint(rect->left, rect->top), CSize(rect->Width() - buttonsWidth, rect->Height())));
    const CSize end = bitmaps->SizeOf(TitlePicture("title_LeftRight", black));
    StretchInto(dc, &memory, band, CRect(CPoint(rect->left, rect->top), CSize(end.cx, rect->Height())));
    StretchInto(dc, &memory, band,
                CRect(CPoint(rect->right - end.cx, rect->top), CSize(end.cx, rect->Height())));

    CFont* oldFont = dc->SelectObject(CaptionFont());
    const CString text = title != nullptr ? CString(title) : MenuBarCaptionText();
    const CSize pictureSize = bitmaps->SizeOf(TitlePicture("title_Caption", black));
    const int captionWidth = captionPicture != nullptr ? pictureSize.cx : SkinTextWidth(dc, text);
    const int room = rect->Width() - captionWidth;
    if (room > 0) {
        CRect block = *rect;
        block.DeflateRect(room / 2, 0);
        block.InflateRect(kPlateOverhang, 0);
        StretchInto(dc, &memory, band, CRect(block.left, rect->top, block.right, rect->bottom));
        block.DeflateRect(kPlateOverhang, 0);
        block.left += 1;
        if (captionPicture != nullptr) {
            DrawAtOwnSize(dc, &memory, captionPicture, block.left,
                          block.top + (block.Height() - pictureSize.cy) / 2);
        } else {
            const COLORREF oldColour = dc->SetTextColor(CaptionColour());
            const int oldMode = dc->SetBkMode(TRANSPARENT);
            ::DrawText(*dc, text, text.GetLength(), &block, DT_SINGLELINE | DT_VCENTER);
            dc->SetBkMode(oldMode);
            dc->SetTextColor(oldColour);
        }
        main->DrawTitleButtons(dc);
    }
    dc->SelectObject(oldFont);
    main->DrawAccountArea(dc, *rect);
    return 1;
}

int PaintMenuBarBackOnly(CDC* dc, CRect* rect) {
    if (dc == nullptr || rect == nullptr)
        return 0;
    rect->top = 0;
    CRect client(0, 0, rect->right, rect->bottom);
    if (CMainFrame* main = GetMainFrameObject())
        main->GetClientRect(&client);
    DrawSkinBitmapStretched(dc, 0, 0, client.right, rect->bottom, SkinPictureName("menu_back", false),
                            kWhiteTitleFace);
    return 1;
}

int MenuBarTitleMouse(CWnd* bar, UINT, int x, int y, CRect*, UINT message) {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr)
        return 0;
    switch (LOWORD(message)) {
    case kDoubleClick:
        if (main->OnTitleButton(x, y, FALSE))
            return 1;
        main->ShowWindow(main->IsZoomed() ? SW_RESTORE : SW_SHOWMAXIMIZED);
        if (bar != nullptr)
            bar->Invalidate();
        return 1;
    case kButtonDown:
        if (HIWORD(message) == 1 && TitleBitmaps() != nullptr && x > 0 && x < TitleIconWidth(*TitleBitmaps()))
            return ShowOrStartBrowser(main);
        if (main->OnTitleButton(x, y, TRUE))
            return 1;
        // A press that has already come up starts no drag: the move would wait for a release
        // that has passed.
        if (main->IsZoomed() || (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0)
            return 0;
        {
            CPoint screen(x, y);
            if (bar != nullptr)
                bar->ClientToScreen(&screen);
            main->PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
        }
        return 1;
    case kMouseMove:
    default:
        return 0;
    }
}

int DrawTopTitleButtons(CDC* dc, CRect* rect) {
    const TopTitleButtonHooks& hooks = GetTopTitleButtonHooks();
    if (dc == nullptr || rect == nullptr || !hooks.draw)
        return 0;
    rect->top = 0;
    return hooks.draw(dc, *rect);
}

int TopTitleButtonsMouse(CWnd* bar, UINT flags, int x, int y, CRect*, UINT message) {
    const TopTitleButtonHooks& hooks = GetTopTitleButtonHooks();
    if (!hooks.mouse)
        return 0;
    // Hot tracking repaints the bar; a pressed button acts for the main window.
    const UINT mouse = LOWORD(message);
    return hooks.mouse(mouse == WM_MOUSEMOVE ? bar : AfxGetMainWnd(), flags, CPoint(x, y), mouse);
}

int MenuBarLeftArea(CDC* dc, CRect* rect, int op) {
    if (op != 1)
        return ReadIniIntDefault("选项", "菜单条左边宽度", 0, FilterMenuPath());
    if (dc != nullptr && rect != nullptr)
        DrawBitmapAligned(dc, rect->left, rect->top, kLeftLogo, kWhiteTitleFace,
                          (static_cast<DWORD>(rect->Height()) << 16) | 2);
    return 0;
}

int MenuBarTitleButtonsHover(CWnd* bar, UINT, int x, int y, CRect*, UINT) {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr || bar == nullptr)
        return 0;
    for (CMainFrame::SRightTopButtonInfo& button : main->TitleButtons()) {
        button.hot = button.rect.PtInRect(CPoint(x, y)) != FALSE;
        if (!button.hot)
            continue;
        CRect screen = button.rect;
        bar->ClientToScreen(&screen);
        GetPublicData()->SendToMainFrame(bar, kTipRecordKind, button.tip, "", screen.left, screen.top,
                                         screen.right, screen.bottom);
    }
    bar->InvalidateRect(nullptr, FALSE);
    return 0;
}

int MenuBarMouseLeave(CWnd* bar, CRect*) {
    if (CMainFrame* main = GetMainFrameObject())
        for (CMainFrame::SRightTopButtonInfo& button : main->TitleButtons())
            button.hot = false;
    if (bar != nullptr)
        bar->Invalidate();
    return 0;
}
