/*
 * Shows a floating tip, a title band with two buttons above a text area, at once or after a delay.
 * ShowTip stores the anchor and flags and has SetTipText size the window, then starts a timer
 * whose tick leads to PopUp; pinned requests go straight to PopUp. Two thread hooks hide the tip
 * that tipModule() records as shown, so PopUp, HideTip, OnDestroy and the destructor keep that
 * record current. Colours, timing, line size and brushes are module-wide, while fonts, text and
 * lock state belong to the tip object. GetDataTip creates the tip on demand and rebuilds it once
 * its window is gone.
 */
#include "common/controls/data_tip.h"

#include <algorithm>

#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/controls/zov_base_dialog.h"
#include "common/messages/registered_messages.h"
#include "platform/base/profile.h"
#include "platform/base/string_table.h"
#include "platform/base/threads.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/message_map.h"
#include "platform/window/non_client.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/scroll_bars.h"
#include "platform/window/win_thread.h"
#include "platform/window/window_api.h"

namespace {

constexpr UINT_PTR kShowTimerId = 1;
constexpr UINT kAnchoredDelay = 250;
constexpr int kTextAreaId = 10001;
constexpr int kButtonSide = 14;
// Both ends belong to the range that OnCommand hands to OnButton.
constexpr UINT kFirstTipCommand = 4096, kLastTipCommand = 4352;
constexpr UINT kLockBitmap = 28594, kUnlockBitmap = 28595, kCloseBitmap = 140;
constexpr int kAnchoredMouseMargin = 20;
constexpr const char* kLockTip = "打开总是显示锁定";
constexpr const char* kUnlockTip = "取消总是显示锁定";
constexpr const char* kTipClassName = "CUODataTip";
constexpr int kTipSettingFolderKind = 4;
constexpr UINT kNcRightButtonDown = 0x00A4, kNcRightButtonUp = 0x00A5;

// What every tip of the module shares.
struct DataTipModule {
    // Owned here and deleted at module exit or by GetDataTip; shown below is a plain reference
    // that the hooks act on and is null while no tip is up.
    CUODataTip* tip = nullptr;
    CUODataTip* shown = nullptr;
    int liveInstances = 0;
    // The colour pointers refer to variables of the caller, read again at each use, so those
    // variables must outlive the tip. Null selects the start colours.
    const COLORREF* back = nullptr;
    const COLORREF* text = nullptr;
    const COLORREF* titleBack = nullptr;
    const COLORREF* titleText = nullptr;
    // After SetTipText cx is the measured width of the longest line; cy is the height of one line
    // and gives the window height.
    SIZE line{16, 16};
    // Extra room right of and below the tip in which the mouse hook lets the pointer stay;
    // refitIntoOwner sets 10 on an axis where it pulled the tip back, otherwise 0.
    short flipX = 0, flipY = 0;
    WORD delay = 800;
    WORD maxLines = 8;
    HBRUSH classBrush = nullptr;
    HBRUSH bodyBrush = nullptr;
    HHOOK keyHook = nullptr, mouseHook = nullptr;
    bool classRegistered = false;

    // At module exit the tip object goes; its window, if any, is left to the window system.
    ~DataTipModule() {
        // This has to happen in the destructor body, while the members still exist, because the
        // tip's own destructor updates shown, liveInstances and the hooks.
        if (tip) {
            tip->Detach();
            delete tip;
        }
    }
};

DataTipModule& tipModule() {
    static DataTipModule module;
    return module;
}

// The tip's default colours, the system's tool-tip colours read once: a change of the system's
// colours while the program runs is not followed.
struct TipColours {
    COLORREF back;
    COLORREF text;
};
const TipColours& StartTipColours() {
    static const TipColours colours{GetSysColor(COLOR_INFOBK), GetSysColor(COLOR_INFOTEXT)};
    return colours;
}

// The record "Open DataTip" carries to the tip window: the title and text after one unread member.
struct DataTipRequestRecord {
    CString strUnused;
    CString strTitle;
    CString strText;
};

// An object can outlive its window, so the pointer alone proves nothing; the handle must still
// name a live window.
bool tipIsUsable(CUODataTip* tip) {
    return tip && tip->m_hWnd && ::IsWindow(tip->m_hWnd);
}

// Hides the shown tip on a key, locked or not, since neither the lock nor the pinned flag is
// tested here. F1 and Shift leave it up, and the key is passed on in either case.
LRESULT CALLBACK dataTipKeyHook(int code, WPARAM wParam, LPARAM lParam) {
    DataTipModule& m = tipModule();
    if (code == HC_ACTION && wParam != VK_F1 && wParam != VK_SHIFT && tipIsUsable(m.shown))
        m.shown->HideTip();
    return CallNextHookEx(m.keyHook, code, wParam, lParam);
}

bool isButtonPressOrRelease(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case kNcRightButtonDown:
    case kNcRightButtonUp:
        return true;
    default:
        return false;
    }
}

// Hides an unlocked, unpinned tip when the pointer strays from it or a button is pressed or
// released outside it. The lock and pinned tests come first, so such tips ignore the mouse
// entirely.
LRESULT CALLBACK dataTipMouseHook(int code, WPARAM wParam, LPARAM lParam) {
    DataTipModule& m = tipModule();
    CUODataTip* tip = m.shown;
    if (code == HC_ACTION && tipIsUsable(tip) && !tip->IsLocked() && !(tip->Flags() & kTipPinned)) {
        POINT pt = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->pt;
        RECT window;
        tip->GetWindowRect(&window);
        UINT message = static_cast<UINT>(wParam);
        if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE) {
            RECT area = window;
            if (tip->Flags() & kTipAnchored) {
                if (tip->Flags() & kTipAnchorBottom)
                    area.bottom += kAnchoredMouseMargin;
                if (tip->Flags() & kTipAnchorTop)
                    area.top -= kAnchoredMouseMargin;
            } else {
                // A cursor tip normally starts 10 pixels right of and 12 below the pointer (offset
                // 14 less the 4 and 2 added around it). A margin of 15 therefore keeps the resting
                // pointer inside, with 5 and 3 pixels to spare; a margin under 12 would hide the
                // tip at the first movement.
                area.left -= 15;
                area.top -= 15;
                area.right += m.flipX;
                area.bottom += m.flipY;
            }
            if (!PtInRect(&area, pt))
                tip->HideTip();
        } else if (isButtonPressOrRelease(message) && !PtInRect(&window, pt)) {
            tip->HideTip();
        }
    }
    return CallNextHookEx(m.mouseHook, code, wParam, lParam);
}

// The brush keeps the colour it was made with, so a new value behind m.back reaches the area
// around the text only after another call here.
void remakeBodyBrush(COLORREF colour) {
    DataTipModule& m = tipModule();
    if (m.bodyBrush)
        DeleteObject(m.bodyBrush);
    m.bodyBrush = CreateSolidBrush(colour);
}

// A copy of the font made from its description; null when it cannot be made.
std::unique_ptr<CFont> copyFont(CFont* font) {
    LOGFONT log{};
    if (!font || !font->m_hObject || !font->GetLogFont(&log))
        return nullptr;
    auto copy = std::make_unique<CFont>();
    if (!copy->CreateFontIndirect(&log))
        return nullptr;
    return copy;
}

void setFontOf(CWnd& window, CFont& font) {
    window.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.m_hObject), TRUE);
}

SIZE measureLine(CFont* font, const CString& line) {
    // A memory context is enough for measuring. The font is selected out again before the context
    // goes, as the font belongs to the caller.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font->m_hObject);
    SIZE extent{};
    GetTextExtentPoint32(dc, line, line.GetLength(), &extent);
    SelectObject(dc, old);
    DeleteDC(dc);
    return extent;
}

} // namespace

// Both colour messages share one handler because an edit control sends WM_CTLCOLORSTATIC instead
// of WM_CTLCOLOREDIT when it is read-only or disabled.
BEGIN_MESSAGE_MAP(CUODataTip, CWnd)
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_CTLCOLOREDIT, &CUODataTip::OnCtlColorText)
ON_MESSAGE(WM_CTLCOLORSTATIC, &CUODataTip::OnCtlColorText)
ON_REGISTERED_MESSAGE(messages::OpenDataTipMessage(), &CUODataTip::OnOpenDataTip)
END_MESSAGE_MAP()

CUODataTip::CUODataTip() : m_pEdit(std::make_unique<CTipEdit>()) {
    DataTipModule& m = tipModule();
    m_pBoldFont.reset(CUOTools::CreateFontByName("Arial", 12, 2));
    m_pNormalFont.reset(CUOTools::CreateFontByName("Arial", 12, 0));
    // The first live instance installs the hooks and the last one removes them. They are bound to
    // the creating thread, so input going to other threads does not hide the tip.
    if (m.liveInstances++ == 0) {
        DWORD thread = GetCurrentThreadId();
        m.keyHook = SetWindowsHookEx(WH_KEYBOARD, dataTipKeyHook, nullptr, thread);
        m.mouseHook = SetWindowsHookEx(WH_MOUSE, dataTipMouseHook, nullptr, thread);
    }
    // The class is registered once and outlives the tips. After a failed registration the flag
    // stays false and the next instance tries again.
    if (!m.classRegistered) {
        m.classBrush = CreateSolidBrush(StartTipColours().back);
        WNDCLASS wc{};
        wc.style = CS_DBLCLKS | CS_SAVEBITS;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = m.classBrush;
        wc.lpszClassName = kTipClassName;
        m.classRegistered = RegisterClass(&wc) != 0;
    }
}

CUODataTip::~CUODataTip() {
    DataTipModule& m = tipModule();
    // The hooks go through shown, so it must not keep pointing at a deleted object.
    if (m.shown == this)
        m.shown = nullptr;
    if (--m.liveInstances == 0) {
        UnhookWindowsHookEx(m.keyHook);
        UnhookWindowsHookEx(m.mouseHook);
        m.keyHook = m.mouseHook = nullptr;
    }
    // The button and edit objects let go of their windows before they are deleted; this destructor
    // does not destroy those windows.
    RemoveButtons();
    if (m_pEdit->m_hWnd)
        m_pEdit->Detach();
}

BOOL CUODataTip::Create(CWnd* pParent, DWORD dwFlags) {
    (void)pParent; // the tip has no owner, so it floats over whichever window asked for it
    m_dwFlags = dwFlags;
    m_nWidth = kMinWidth;
    m_nHeight = 0;
    remakeBodyBrush(GetBkColor());
    // Without WS_VISIBLE the window starts hidden and stays so until PopUp. The tool-window style
    // keeps it off the taskbar.
    if (!CreateEx(WS_EX_TOOLWINDOW, kTipClassName, "", WS_POPUP | WS_CLIPSIBLINGS | WS_BORDER, 0, 0,
                  kMinWidth, 0, nullptr, nullptr))
        return FALSE;
    m_pEdit->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                    CRect(0, 0, kMinWidth, 0), this, kTextAreaId);
    if (m_pNormalFont)
        setFontOf(*m_pEdit, *m_pNormalFont);
    // Buttons need the tip's window, since AddButton does nothing without one.
    AddButton(kTipLockButton);
    AddButton(kTipCloseButton);
    // Set last, because PopUp and HideTip take it to mean that the window and its children have
    // been set up.
    m_bCreated = TRUE;
    return m_bCreated;
}

void CUODataTip::SetTipStyle(CFont* pNormal, CFont* pBold, const COLORREF* pBack, const COLORREF* pText,
                             const COLORREF* pTitleBack, const COLORREF* pTitleText) {
    DataTipModule& m = tipModule();
    // A null argument leaves the earlier setting alone, here and for the other five.
    if (pBack)
        m.back = pBack;
    if (pText)
        m.text = pText;
    if (pTitleBack)
        m.titleBack = pTitleBack;
    if (pTitleText)
        m.titleText = pTitleText;
    // The tip works with a copy, so the caller's font need not outlive this call. If copying fails
    // the tip has no normal font, and SetTipText then skips measuring and keeps its last width.
    if (pNormal)
        m_pNormalFont = copyFont(pNormal);
    if (pBold)
        m_pBoldFont = copyFont(pBold);
    if (pNormal && m_pNormalFont) {
        if (m_hWnd)
            setFontOf(*this, *m_pNormalFont);
        if (m_pEdit->m_hWnd)
            setFontOf(*m_pEdit, *m_pNormalFont);
        // One letter is enough to get the line height; the width is measured again from the real
        // text in SetTipText.
        m.line = measureLine(m_pNormalFont.get(), "A");
        remakeBodyBrush(GetBkColor());
    }
}

COLORREF CUODataTip::GetBkColor() const {
    return tipModule().back ? *tipModule().back : StartTipColours().back;
}

COLORREF CUODataTip::GetTextColor() const {
    return tipModule().text ? *tipModule().text : StartTipColours().text;
}

COLORREF CUODataTip::GetTitleBkColor() const {
    return tipModule().titleBack ? *tipModule().titleBack : StartTipColours().back;
}

COLORREF CUODataTip::GetTitleTextColor() const {
    return tipModule().titleText ? *tipModule().titleText : StartTipColours().text;
}

void CUODataTip::AddButton(WORD wID) {
    // A second request for the same button is ignored, so each id has at most one.
    if (m_buttons.count(wID) || !m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    // The lock button sits at the left edge and any other at the right: a client width of 160
    // gives left = 146. OnSize moves the close button when the width changes later.
    int left = wID == kTipLockButton ? 0 : client.right - kButtonSide;
    auto button = std::make_unique<CZovButton>();
    button->SetFaceStyle(CZovButton::kFaceFlat);
    if (!button->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                        CRect(left, 0, left + kButtonSide, kButtonSide), this, wID))
        return;
    bool lock = wID == kTipLockButton;
    button->LoadBitmaps(lock ? kUnlockBitmap : kCloseBitmap);
    button->SetToolTipText(lock ? kLockTip : "关闭提示");
    m_buttons.emplace(wID, std::move(button));
}

void CUODataTip::RemoveButtons() {
    for (auto& [id, button] : m_buttons)
        if (button->m_hWnd)
            button->Detach();
    m_buttons.clear();
}

void CUODataTip::setLockLook(bool locked) {
    auto found = m_buttons.find(kTipLockButton);
    if (found == m_buttons.end())
        return;
    // The picture shows the present state, while the tool tip names what the next press will do.
    found->second->LoadBitmaps(locked ? kLockBitmap : kUnlockBitmap);
    found->second->SetToolTipText(locked ? kUnlockTip : kLockTip);
    found->second->Invalidate();
}

// Also called by ShowTip to lock a pinned tip. m_bLocked and the kTipLocked flag change together,
// because ShowTip carries the flag over to the next request.
void CUODataTip::OnButton(UINT nID) {
    if (nID == kTipLockButton) {
        m_bLocked = !m_bLocked;
        if (m_bLocked)
            m_dwFlags |= kTipLocked;
        else
            m_dwFlags &= ~kTipLocked;
        setLockLook(m_bLocked);
    } else if (nID == kTipCloseButton) {
        // Closing also drops the lock flag, so the next tip is not locked without its button saying so.
        HideTip();
    }
}

BOOL CUODataTip::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    if (id >= kFirstTipCommand && id <= kLastTipCommand) {
        OnButton(id);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CUODataTip::ShowTip(int x, int y, const CString& title, const CString& text, CWnd* pOwner,
                         DWORD dwFlags, UINT delay) {
    // The lock survives from the earlier request; every other flag is replaced.
    m_dwFlags = (m_dwFlags & kTipLocked) | dwFlags;
    if ((m_dwFlags & kTipPinned) && !m_bLocked)
        OnButton(kTipLockButton);
    POINT point{x, y};
    // An anchored request uses its own point only when x is above zero; otherwise the pointer's
    // position is taken, and without one nothing is shown.
    if (!((m_dwFlags & kTipAnchored) && x > 0) && !GetCursorPos(&point))
        return;
    // Repeated requests from one point, as a resting mouse produces, neither restart the delay nor
    // change the text. HideTip leaves m_anchor alone, so a dismissed tip does not return until the
    // point changes. Pinned requests are exempt.
    if (point.x == m_anchor.x && point.y == m_anchor.y && !(m_dwFlags & kTipPinned))
        return;
    m_anchor = point;
    m_strTitle = title;
    m_strText = text;
    // Must precede refitIntoOwner, which needs the width and height worked out here.
    SetTipText(text);
    if (m_dwFlags & kTipPinned) {
        PopUp();
        return;
    }
    // A locked tip that is already up gets its new text in place and needs no timer.
    if (IsWindowVisible() && m_bLocked)
        return;
    // Dropping the pending timer makes the delay count from the latest request.
    KillTimer(kShowTimerId);
    m_nShowTimer = 0;
    HWND owner = pOwner && pOwner->m_hWnd ? pOwner->m_hWnd : GetDesktopWindow();
    if (!(m_dwFlags & kTipAnchored))
        refitIntoOwner(owner, point.x, point.y);
    if (IsWindowVisible())
        Invalidate();
    const UINT cursorDelay = delay != 0 ? delay : tipModule().delay;
    // Anchored tips use the fixed delay and ignore the argument; for cursor tips zero means the
    // module's setting.
    m_nShowTimer = SetTimer(kShowTimerId, (m_dwFlags & kTipAnchored) ? kAnchoredDelay : cursorDelay, nullptr);
}

// A cursor tip that would pass its owner's right or bottom edge is moved inside it instead.
void CUODataTip::refitIntoOwner(HWND owner, int x, int y) {
    DataTipModule& m = tipModule();
    const POINT defaultOffset{14, 14};
    // The rectangle the tip would cover at the standard offset, borders included, in screen
    // coordinates like the owner's.
    RECT r{x, y, x + m_nWidth + defaultOffset.x, y + m_nHeight + defaultOffset.y};
    InflateRect(&r, 4, 2);
    RECT ownerRect;
    ::GetWindowRect(owner, &ownerRect);
    // On each axis a tip that would pass the owner's edge is pulled back inside it, and flipped.
    auto fit = [](LONG end, LONG ownerEnd, LONG standard, LONG& offset, short& flip) {
        const bool past = end > ownerEnd;
        // With x = 900, a width of 200 and an owner ending at 1000, end is 900 + 200 + 14 + 4 =
        // 1118. The offset becomes 1000 - 1118 - 12 = -130, and the tip spans 766 to 974, inside
        // the owner.
        offset = past ? ownerEnd - end - 12 : standard;
        flip = past ? 10 : 0;
    };
    fit(r.right, ownerRect.right, defaultOffset.x, m_offset.x, m.flipX);
    fit(r.bottom, ownerRect.bottom, defaultOffset.y, m_offset.y, m.flipY);
}

void CUODataTip::SetTipText(const CString& text) {
    DataTipModule& m = tipModule();
    CStringArray lines;
    // The longest line is chosen by its length in characters, not by its drawn width.
    CUOTools::SplitString(text, "\r", lines);
    CString longest;
    for (int i = 0; i < lines.GetSize(); ++i)
        if (lines[i].GetLength() > longest.GetLength())
            longest = lines[i];
    // Empty text is not measured, so the line height and width of the text before remain in force.
    if (m_pEdit->m_hWnd && m_pNormalFont && !longest.IsEmpty()) {
        m.line = measureLine(m_pNormalFont.get(), longest);
        m_nWidth = m.line.cx + 16;
    }
    RECT desktop;
    ::GetWindowRect(GetDesktopWindow(), &desktop);
    // The width is capped at half the desktop, but kMinWidth wins if the two conflict. On a
    // 1920-pixel desktop a line measuring 1200 gives 1216, cut to 960.
    m_nWidth = std::max(kMinWidth, std::min<int>(m_nWidth, (desktop.right - desktop.left) / 2));
    int lineCount = 1;
    if (m_pEdit->m_hWnd) {
        CRect client;
        GetClientRect(&client);
        // The edit takes its new width before the lines are counted, because wrapping at that
        // width decides how many there are.
        m_pEdit->SetWindowPos(nullptr, 0, 0, m_nWidth + 4, client.Height(),
                              SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_pEdit->SetWindowText(text);
        lineCount = m_pEdit->GetLineCount();
        bool scrolls = lineCount > m.maxLines;
        m_pEdit->ShowScrollBar(SB_VERT, scrolls);
        if (scrolls)
            lineCount = m.maxLines;
    }
    // With a line height of 16 and a limit of 8, twelve lines give 8 * 16 = 128 plus the title
    // band, and the rest is reached by scrolling.
    m_nHeight = m.line.cy * lineCount + kTitleHeight;
    // Anchored tips are left for placeAnchored, which PopUp calls once the delay is over.
    if (!(m_dwFlags & kTipAnchored))
        MoveTip(0, 0);
}

// Applies the current size and lays out the text area below the title. The point (0, 0) stands for
// the stored anchor.
void CUODataTip::MoveTip(int x, int y) {
    if (!m_hWnd)
        return;
    if (m_bLocked) {
        // A locked tip changes size only, so it stays where the user dragged it.
        SetWindowPos(nullptr, 0, 0, m_nWidth, m_nHeight + 2, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        if (x == 0 && y == 0) {
            x = m_anchor.x;
            y = m_anchor.y;
        }
        // With anchor (100, 200), size 160 x 40 and offset (14, 14), the window becomes (110, 212)
        // to (278, 256): grown by 4 and 2 on each side, then shifted.
        RECT r{x, y, x + m_nWidth, y + m_nHeight};
        InflateRect(&r, 4, 2);
        OffsetRect(&r, m_offset.x, m_offset.y);
        SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Read after the resize, since the text area must fit the new client area.
    GetClientRect(&m_rcClient);
    RECT text = m_rcClient;
    text.top += kTitleHeight;
    if (m_pEdit->m_hWnd)
        m_pEdit->MoveWindow(&text);
    if (m_bLocked) {
        RECT band{kTitleHeight, 0, m_rcClient.right, kTitleHeight};
        InvalidateRect(&band);
    }
}

// Anchored tips are kept inside the main window's client area by shifting them.
void CUODataTip::placeAnchored() {
    RECT r{0, 0, m_nWidth, m_nHeight};
    if (m_dwFlags & kTipAnchorEnd)
        OffsetRect(&r, m_anchor.x - m_nWidth, 0);
    else if (m_dwFlags & kTipAnchorCentre)
        OffsetRect(&r, m_anchor.x - m_nWidth / 2, 0);
    else
        OffsetRect(&r, m_anchor.x, 0);
    if (m_dwFlags & kTipAnchorBottom)
        OffsetRect(&r, 0, m_anchor.y - m_nHeight);
    else if (m_dwFlags & kTipAnchorMiddle)
        OffsetRect(&r, 0, m_anchor.y - m_nHeight / 2);
    else
        OffsetRect(&r, 0, m_anchor.y);
    // Clears what an earlier cursor tip left behind; the offset now holds only the shift worked
    // out below.
    m_offset = {0, 0};
    if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd) {
        RECT client;
        main->GetClientRect(&client);
        // The anchor is in screen coordinates, so the client area must be too before they are
        // compared.
        main->ClientToScreen(&client);
        // The extra 2 leaves a gap: r.left = 90 against client.left = 100 gives 12, which brings
        // the edge to 102. If both sides stick out, the left one is served.
        if (r.left < client.left)
            m_offset.x = client.left - r.left + 2;
        else if (r.right > client.right)
            m_offset.x = client.right - r.right - 2;
        if (r.top < client.top)
            m_offset.y = client.top - r.top + 2;
        else if (r.bottom > client.bottom)
            m_offset.y = client.bottom - r.bottom - 2;
    }
    MoveTip(m_anchor.x, m_anchor.y);
}

void CUODataTip::PopUp() {
    if (!m_bCreated)
        return;
    DataTipModule& m = tipModule();
    // If a tip is already visible, it is repainted where it stands and no placement takes place
    // here.
    if (tipIsUsable(m.shown) && m.shown->IsWindowVisible()) {
        m.shown->Invalidate();
        m.shown = this;
        return;
    }
    if (tipIsUsable(m.shown))
        m.shown->ShowWindow(SW_HIDE);
    if (m_dwFlags & kTipAnchored)
        placeAnchored();
    // The -4 and -2 repeat the growth MoveTip applies, so both arrive at the same corner. For a
    // cursor tip this is where the offset from refitIntoOwner takes effect. The tip is shown
    // without taking the focus.
    SetWindowPos(nullptr, m_anchor.x - 4 + m_offset.x, m_anchor.y - 2 + m_offset.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate();
    m.shown = this;
}

// Cancels a tip still waiting for its timer as well as a visible one, and ends the lock.
void CUODataTip::HideTip() {
    if (m_bCreated) {
        if (IsWindowVisible())
            ShowWindow(SW_HIDE);
        KillTimer(kShowTimerId);
        m_nShowTimer = 0;
        if (m_bLocked) {
            m_bLocked = FALSE;
            setLockLook(false);
            m_dwFlags &= ~kTipLocked;
        }
    }
    if (tipModule().shown == this)
        tipModule().shown = nullptr;
}

void CUODataTip::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kShowTimerId)
        return;
    // SetTimer repeats until killed, and a tip must pop up once per request.
    KillTimer(kShowTimerId);
    m_nShowTimer = 0;
    if (!(m_dwFlags & kTipAnchored)) {
        POINT cursor;
        // The pointer has moved since the request, so a cursor tip would appear for the wrong
        // spot.
        if (!GetCursorPos(&cursor) || cursor.x != m_anchor.x || cursor.y != m_anchor.y)
            return;
    }
    PopUp();
}

void CUODataTip::OnPaint() {
    CPaintDC dc(this);
    CRect band;
    GetClientRect(&band);
    // Only the title band is drawn here; the edit control covers the area below it.
    band.bottom = kTitleHeight;
    dc.FillSolidRect(&band, GetTitleBkColor());
    CFont* old = m_pBoldFont ? dc.SelectObject(m_pBoldFont.get()) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetTitleTextColor());
    ::DrawText(dc, m_strTitle, -1, &band, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    if (old)
        dc.SelectObject(old);
}

void CUODataTip::OnDestroy() {
    KillTimer(kShowTimerId);
    m_nShowTimer = 0;
    // The object may live on without its window, so the hooks must stop using it now; GetDataTip
    // replaces it at the next request.
    if (tipModule().shown == this)
        tipModule().shown = nullptr;
    Default();
}

void CUODataTip::OnSize(UINT, int cx, int) {
    auto found = m_buttons.find(kTipCloseButton);
    // A size message can arrive while the window is still being created, before there are any
    // buttons.
    if (found != m_buttons.end() && found->second->m_hWnd)
        found->second->SetWindowPos(nullptr, cx - kButtonSide, 0, 0, 0,
                                    SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// A press anywhere on the tip but its buttons moves the tip, as a press on a caption would.
void dragTipFrom(CWnd& pressed, CWnd& tip, CPoint point) {
    // WM_NCLBUTTONDOWN expects screen coordinates, and HTCAPTION makes the default handling start
    // the move.
    pressed.ClientToScreen(&point);
    tip.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

} // namespace

void CUODataTip::OnLButtonDown(UINT, CPoint point) {
    dragTipFrom(*this, *this, point);
}

BEGIN_MESSAGE_MAP(CTipEdit, CEdit)
ON_WM_LBUTTONDOWN()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

void CTipEdit::OnLButtonDown(UINT nFlags, CPoint point) {
    // The press goes to the tip instead of the edit, so dragging over the text moves the window
    // rather than selecting.
    if (CWnd* tip = GetParent())
        dragTipFrom(*this, *tip, point);
    else
        CEdit::OnLButtonDown(nFlags, point);
}

BOOL CTipEdit::OnSetCursor(CWnd*, UINT, UINT) {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    // TRUE ends the handling, otherwise the edit would put its text cursor back.
    return TRUE;
}

LRESULT CUODataTip::OnCtlColorText(WPARAM wParam, LPARAM) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    ::SetTextColor(dc, GetTextColor());
    ::SetBkColor(dc, GetBkColor());
    // The text colours cover the characters and this brush the rest of the area. The module keeps
    // ownership, so the brush must stay alive between calls.
    return reinterpret_cast<LRESULT>(tipModule().bodyBrush);
}

LRESULT CUODataTip::OnOpenDataTip(WPARAM wParam, LPARAM lParam) {
    // The sender must lay out its data exactly as DataTipRequestRecord. Zero is returned for a
    // missing record or empty text, one when the request was passed on.
    auto* record = reinterpret_cast<const DataTipRequestRecord*>(lParam);
    if (!record || record->strText.IsEmpty())
        return 0;
    // Position zero without flags makes this a cursor tip; wParam carries the window it is fitted
    // into.
    ShowTip(0, 0, record->strTitle, record->strText, CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), 0);
    return 1;
}

CUODataTip* GetDataTip(CWnd* pParent) {
    DataTipModule& m = tipModule();
    if (tipIsUsable(m.tip))
        return m.tip;
    // The object is left from a window that no longer exists; it releases the stale handle before
    // being deleted.
    if (m.tip) {
        if (m.tip->m_hWnd)
            m.tip->Detach();
        delete m.tip;
        m.tip = nullptr;
    }
    // Held by a unique_ptr until Create succeeds, so a failure frees it and m.tip stays null.
    // Callers receive a pointer they do not own.
    auto tip = std::make_unique<CUODataTip>();
    if (!tip->Create(pParent ? pParent : AfxGetMainWnd(), 0))
        return nullptr;
    m.tip = tip.release();
    return m.tip;
}

CString DialogTipFilePath() {
    return GetUserPath(kTipSettingFolderKind, 0) + "DialogTip.cfg";
}

CUODataTip* ShowDialogTip(int x, int y, CString strTitle, CString strText, DWORD dwFlags, CWnd* pWnd,
                          BOOL bHide, UINT delay) {
    DataTipModule& m = tipModule();
    if (bHide) {
        // Hiding does not create a tip just to hide it.
        if (tipIsUsable(m.tip))
            m.tip->HideTip();
        return nullptr;
    }
    CUODataTip* tip = GetDataTip(nullptr);
    if (!tip)
        return nullptr;
    if (!(dwFlags & kTipFromDialogFile)) {
        tip->ShowTip(x, y, strTitle, strText, pWnd, dwFlags, delay);
        return tip;
    }
    if (pWnd && pWnd->m_hWnd) {
        if (strTitle.IsEmpty())
            pWnd->GetWindowText(strTitle);
        if (strText.IsEmpty()) {
            CString key;
            key.Format("%i", pWnd->GetDlgCtrlID());
            // The parent is asked to fill in this string, which names the section of the tip file.
            // Here lParam points to a single CString, not to the record OnOpenDataTip reads. A
            // parent that leaves it empty ends the request.
            CString identity;
            HWND parent = ::GetParent(pWnd->m_hWnd);
            if (parent) {
                ::SendMessage(parent, messages::OpenDataTipMessage(), 0, reinterpret_cast<LPARAM>(&identity));
                if (identity.IsEmpty())
                    return nullptr;
            }
            char value[256] = {};
            CString path = DialogTipFilePath();
            // With title "Save", the first call finds no entry, stores "Save" and shows nothing.
            // Later calls read "Save", see that it equals the title regardless of case, and still
            // show nothing. Once the entry is edited to another text, that text appears. At most
            // 255 characters are read.
            GetPrivateProfileString(identity, key, "", value, sizeof value, path);
            strText = value;
            // Seeds the file with the control's own caption, ready to be edited into a real tip.
            if (strText.IsEmpty())
                WritePrivateProfileString(identity, key, strTitle, path);
            else if (strText.CompareNoCase(strTitle) == 0)
                strText.Empty();
        }
    }
    if (!strText.IsEmpty())
        tip->ShowTip(x, y, strTitle, strText, AfxGetMainWnd(), dwFlags, delay);
    // The pointer is returned even when there was no text to show, so a non-null result does not
    // mean a tip is coming.
    return tip;
}

void SetDataTipStyle(CFont* pNormal, CFont* pBold, const COLORREF* pBack, const COLORREF* pText,
                     const COLORREF* pTitleBack, const COLORREF* pTitleText) {
    // Creates the tip if necessary, because the fonts are stored in the object.
    if (CUODataTip* tip = GetDataTip(nullptr))
        tip->SetTipStyle(pNormal, pBold, pBack, pText, pTitleBack, pTitleText);
}

void SetDataTipTiming(WORD wDelay, WORD wMaxLines) {
    // Zero keeps the current delay, whereas the line limit is taken as given.
    if (wDelay)
        tipModule().delay = wDelay;
    tipModule().maxLines = wMaxLines;
}
