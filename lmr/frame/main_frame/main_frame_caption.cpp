// The main window's caption: the row of buttons the profile configures ("Quillmere.ini" [标题按钮],
// drawn right to left before the window's own buttons) and, to their left, the account area that
// invites the user to register or sign in, or shows the signed-in name. A press acts by the button's
// kind: an http/https page opens through the desktop, a program inside the program folder starts with
// its arguments, a menu drops down, or the mini window shows. Nothing of the configuration ever runs
// as a command line: the file is editable and downloaded.
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/session_device_check.h"
#include "lmr/frame/skin_bitmaps.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/skinned_popup_menu.h"

#include "lmr/chart/framework/bitmap_pictures.h"

#include "common/config/file_name_check.h"
#include "common/config/ini_file.h"
#include "common/config/program_profile.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/config/web_address.h"

#include "platform/base/processes.h"
#include "platform/base/threads.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/text_api.h"
#include "platform/window/non_client.h"
#include "platform/window/paint_dc.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kButtonGap = 3;
constexpr int kAccountTextLift = 5;
constexpr const char* kTitleButtonSection = "标题按钮";
constexpr const char* kFeedbackImage = "feedback.bmp";
constexpr UINT kCaptionMenuResource = 24704;
constexpr UINT kCaptionMenuFlags = 2177;
constexpr UINT kMiniWindowButtonReport = 123;
constexpr const char* kMiniWindowButtonText = "4&0";
constexpr const char* kRegisterWord = "注册";
constexpr const char* kJoinWords = " | ";
constexpr const char* kSignInWord = "登录";
constexpr COLORREF kHoverColour = RGB(58, 164, 243);

} // namespace

void CMainFrame::LoadTitleButtons() {
    m_titleButtons.clear();
    const CString profile = ProgramProfileFile();
    CStringArray keys;
    ReadIniKeyNames(kTitleButtonSection, keys, profile);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        CString value;
        ReadIniString(kTitleButtonSection, keys[i], value, profile, "");
        CStringArray fields;
        if (value.IsEmpty() || CUOTools::SplitString(value, ";", fields) <= 4 || fields.GetSize() <= 4)
            continue;
        SRightTopButtonInfo button;
        button.image = fields[0];
        // A picture's name from the editable profile names a file of the face folder, never another.
        if (!IsSafeFileName(button.image))
            continue;
        button.doubleExtension = fields[1].IsEmpty() ? 0 : std::atoi(fields[1]);
        button.action = fields[2].IsEmpty() ? 0 : std::atoi(fields[2]);
        button.address = fields[3];
        if (button.image.CompareNoCase(kFeedbackImage) == 0)
            if (const CString feedback = GetPublicData()->GetUrl("fankui", "yijian"); !feedback.IsEmpty())
                button.address = feedback;
        button.tip = fields[4];
        m_titleButtons.push_back(button);
    }
}

CString CMainFrame::TitleButtonImagePath(const SRightTopButtonInfo& button) {
    const bool dark = IsBlackSkin();
    CString path = GetFaceFolder(dark ? kBlackStripFace : kWhiteStripFace, 0) + "images\\" + button.image +
                   (dark ? "黑.bmp" : "白.bmp");
    if (button.doubleExtension != 0)
        path += ".bmp";
    return path;
}

int CMainFrame::LayoutTitleButtons(CDC* dc, CRect& caption) {
    for (SRightTopButtonInfo& button : m_titleButtons) {
        CBitmap picture;
        BITMAP size{};
        const int width = LoadBitmapFile(&picture, TitleButtonImagePath(button), nullptr) != 0 &&
                                  picture.GetBitmap(&size) != 0
                              ? size.bmWidth
                              : 0;
        button.rect = CRect(caption.right - width, caption.top, caption.right, caption.bottom);
        caption.right = button.rect.left - kButtonGap;
    }
    DrawTitleButtons(dc);
    return 1;
}

void CMainFrame::DrawTitleButtons(CDC* dc) {
    if (m_hWnd == nullptr)
        return;
    if (dc == nullptr) {
        CWindowDC own(this);
        DrawTitleButtons(&own);
        return;
    }
    CDC* target = dc;
    auto* oldFont = static_cast<CFont*>(target->SelectStockObject(DEFAULT_GUI_FONT));
    for (const SRightTopButtonInfo& button : m_titleButtons) {
        CBitmap picture;
        BITMAP size{};
        if (button.rect.IsRectEmpty() ||
            LoadBitmapFile(&picture, TitleButtonImagePath(button), nullptr) == 0 ||
            picture.GetBitmap(&size) == 0)
            continue;
        CDC memory;
        memory.CreateCompatibleDC(target);
        CBitmap* old = memory.SelectObject(&picture);
        target->StretchBlt(button.rect.left, button.rect.top, button.rect.Width(), button.rect.Height(),
                           &memory, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
        memory.SelectObject(old);
    }
    target->SelectObject(oldFont);
}

int CMainFrame::HitTestTitleButton(int x, int y) const {
    for (size_t i = 0; i < m_titleButtons.size(); ++i)
        if (m_titleButtons[i].rect.PtInRect(CPoint(x, y)))
            return static_cast<int>(i);
    return -1;
}

int CMainFrame::OnTitleButton(int x, int y, BOOL click) {
    const int index = HitTestTitleButton(x, y);
    if (index < 0)
        return 0;
    if (click)
        RunTitleButton(m_titleButtons[static_cast<size_t>(index)]);
    return 1;
}

void CMainFrame::RunTitleButton(const SRightTopButtonInfo& button) {
    switch (button.action) {
    case kTitleButtonOpensPage:
        if (IsOpenableWebAddress(button.address))
            ::ShellExecute(m_hWnd, "open", button.address, nullptr, nullptr, SW_SHOWNORMAL);
        break;
    case kTitleButtonStartsProgram:
        StartTitleButtonProgram(button.address);
        break;
    case kTitleButtonDropsMenu:
        DropTitleButtonMenu(button);
        break;
    case kTitleButtonShowsMiniWindow:
        if (auto* pageFrame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame())) {
            pageFrame->RunMenuCommand(kMiniWindowCommand, CommandSource{});
            ReportFeatureUse(kMiniWindowButtonReport, kMiniWindowButtonText);
        }
        break;
    default:
        break;
    }
}

void CMainFrame::StartTitleButtonProgram(const CString& relative) {
    if (!IsPathBelowFolder(relative))
        return;
    const CString program = GetAppPath() + relative;
    // The program's own name first, then the four arguments the trading program reads.
    CString commandLine;
    commandLine.Format("\"%s\" /%d /%d /%d /Class:Quote%lu", static_cast<LPCSTR>(program),
                       static_cast<int>(reinterpret_cast<INT_PTR>(m_hWnd)), 1, 1,
                       static_cast<unsigned long>(::GetCurrentProcessId()));
    STARTUPINFO startup{};
    PROCESS_INFORMATION process{};
    if (!::CreateProcess(program, commandLine.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                         &startup, &process))
        return;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
}

void CMainFrame::DropTitleButtonMenu(const SRightTopButtonInfo& button) {
    CWnd* pageFrame = ActivePageWindow();
    CMenu menu;
    if (pageFrame == nullptr || !menu.LoadMenu(kCaptionMenuResource))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    CRect window;
    GetWindowRect(&window);
    TrackSkinnedPopupMenu(pageFrame, popup, window.left + button.rect.left, window.top + button.rect.bottom,
                          kCaptionMenuFlags, 0);
}

void CMainFrame::DrawAccountArea(CDC* dc, const CRect& caption) {
    CFont font;
    LOGFONT face{};
    face.lfHeight = -12;
    face.lfWeight = 600;
    face.lfCharSet = GB2312_CHARSET;
    std::strncpy(face.lfFaceName, "宋体", LF_FACESIZE - 1);
    font.CreateFontIndirect(&face);
    CFont* oldFont = dc->SelectObject(&font);
    CRect area = caption;
    LayoutTitleButtons(dc, area);
    area.bottom -= kAccountTextLift;
    const COLORREF normal = IsBlackSkin() ? RGB(145, 146, 153) : RGB(51, 51, 51);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->GetTextColor();
    const SessionIdentity identity = ReadSessionIdentity();
    m_accountWords[0].SetRectEmpty();
    m_accountWords[1].SetRectEmpty();
    if (identity.account.IsEmpty() || identity.displayName.IsEmpty()) {
        // The three pieces side by side, right-aligned at the buttons, the hovered word highlighted.
        const CString pieces[] = {kRegisterWord, kJoinWords, kSignInWord};
        SIZE sizes[3]{};
        int total = 0;
        for (int i = 0; i < 3; ++i) {
            ::GetTextExtentPoint32(*dc, pieces[i], pieces[i].GetLength(), &sizes[i]);
            total += sizes[i].cx;
        }
        const int height = sizes[0].cy;
        const int top = area.top + (area.Height() - height) / 2;
        int x = area.right - total;
        for (int i = 0; i < 3; ++i) {
            const bool hovered = (i == 0 && m_accountHover == 1) || (i == 2 && m_accountHover == 2);
            dc->SetTextColor(hovered ? kHoverColour : normal);
            ::TextOut(*dc, x, top, pieces[i], pieces[i].GetLength());
            if (i != 1)
                m_accountWords[i / 2] = CRect(x, top, x + sizes[i].cx, top + height);
            x += sizes[i].cx;
        }
    } else {
        dc->SetTextColor(normal);
        ::DrawText(*dc, identity.displayName, identity.displayName.GetLength(), &area,
                   DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    }
    m_accountHover = 0;
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

CRect CMainFrame::CaptionButtonBand() const {
    CRect window;
    GetWindowRect(&window);
    const platform::NonClientLayout layout =
        platform::LayoutNonClient(GetStyle(), GetExStyle(), SIZE{window.Width(), window.Height()});
    CRect band = layout.caption;
    if (!::IsRectEmpty(&layout.minButton))
        band.right = layout.minButton.left - kButtonGap;
    return band;
}

void CMainFrame::OnNcLButtonDown(UINT nHitTest, CPoint point) {
    CRect window;
    GetWindowRect(&window);
    OnTitleButton(point.x - window.left, point.y - window.top, TRUE);
    CMDIFrameWnd::OnNcLButtonDown(nHitTest, point);
}

void CMainFrame::OnNcMouseMove(UINT nHitTest, CPoint point) {
    CRect window;
    GetWindowRect(&window);
    const CPoint at(point.x - window.left, point.y - window.top);
    OnTitleButton(at.x, at.y, FALSE);
    const int hover = m_accountWords[0].PtInRect(at) ? 1 : m_accountWords[1].PtInRect(at) ? 2 : 0;
    if (hover != m_lastAccountHover) {
        m_lastAccountHover = hover;
        m_accountHover = hover;
        SendMessage(WM_NCPAINT, 0, 0);
    }
    CMDIFrameWnd::OnNcMouseMove(nHitTest, point);
}
