/*
 * Keeps an array of tabs, each owning a child window, and shows the window of the active one.
 * RecalcLayout is the centre: it divides the client area into tab row and window area, places the
 * scroll bars, then has SetTabsRects measure the labels and UpdateScrollButtonsState set the
 * scroll limits. It relies on m_nTabsHeight, so SetTabsHeight must run before it whenever fonts or
 * images change. User input goes through HitTab or the key handling to ActivateByUser, which
 * switches the tab and then informs the parent; SetActiveTab alone sends the parent nothing.
 */
#include "common/controls/zov_tab_wnd.h"

#include <algorithm>
#include <cstring>

#include "common/controls/global_ui_data.h"
#include "common/messages/registered_messages.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/window_api.h"

namespace {

constexpr int kTabScrollWidth = 16;
constexpr int kMoreButtonWidth = 13;
constexpr int kTabScrollStep = 20;
constexpr int kEnsureVisibleMargin = 15;
constexpr UINT kMoreButtonBitmap = 28592;

bool isGbkLead(char c) {
    // Bytes from 0x81 up open a two-byte GBK character; smaller ones stand alone.
    return static_cast<unsigned char>(c) >= 0x81;
}

// Byte length of text without its last character (GBK characters are one or two bytes).
int withoutLastCharacter(const CString& text) {
    int last = 0;
    for (int i = 0; i < text.GetLength();) {
        last = i;
        i += isGbkLead(text[i]) && i + 1 < text.GetLength() ? 2 : 1;
    }
    return last;
}

// Measures in whatever font is selected into dc, so callers select theirs first.
int textWidth(HDC dc, const CString& text) {
    SIZE size{};
    ::GetTextExtentPoint32(dc, text, text.GetLength(), &size);
    return size.cx;
}

} // namespace

CBCGTabInfo::~CBCGTabInfo() {
    // The window is destroyed while its object is still whole, so its own handlers can run. It
    // must come from new and must not delete itself when destroyed, or it would be freed twice.
    if (m_wnd) {
        m_wnd->DestroyWindow();
        delete m_wnd;
    }
}

IMPLEMENT_DYNAMIC(CZovTabWnd, CWnd)

BEGIN_MESSAGE_MAP(CZovTabWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_PAINT()
ON_MESSAGE(WM_ERASEBKGND, &CZovTabWnd::OnEraseBkgnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_CANCELMODE()
ON_WM_SETCURSOR()
ON_MESSAGE(WM_HSCROLL, &CZovTabWnd::OnHScrollMessage)
ON_WM_SETTINGCHANGE()
ON_COMMAND(CZovTabWnd::kMoreButtonId, &CZovTabWnd::OnMoreButtonCommand)
END_MESSAGE_MAP()

CZovTabWnd::CZovTabWnd() = default;

CZovTabWnd::~CZovTabWnd() {
    // Destroying the window here lets OnDestroy free the tabs while the members it uses still
    // exist.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

BOOL CZovTabWnd::Create(int look, const RECT& rect, CWnd* pParentWnd, UINT nID, BOOL bTabsAtTop,
                        WORD wExtraStyle) {
    // The look must be stored before CWnd::Create, because WM_CREATE arrives during that call and
    // OnCreate picks its child controls from these fields. Flat tabs sit at the bottom whatever
    // bTabsAtTop says.
    m_bFlat = look != kLook3D;
    m_bSharedScroll = look == kLookFlatSharedScroll;
    m_bTabsAtTop = !m_bFlat && bTabsAtTop;
    m_wExtraStyle = wExtraStyle;
    return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect,
                        pParentWnd, nID);
}

int CZovTabWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The children start with an empty rectangle; RecalcLayout gives the flat look's controls
    // their place.
    const CRect none(0, 0, 0, 0);
    if (!m_bFlat) {
        m_ToolTip.Create(this, TTS_ALWAYSTIP);
        m_ToolTip.Activate(TRUE);
        ::SetWindowPos(m_ToolTip.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else if (m_wExtraStyle & kStyleMoreButton) {
        m_btnMore.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, none, this, kMoreButtonId);
        m_btnMore.SetFaceStyle(CZovButton::kFaceFlat);
        m_btnMore.LoadBitmaps(kMoreButtonBitmap);
        m_btnMore.SetToolTipText("更多...");
    }
    m_wndScrollTabs.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, none, this, 0);
    if (m_bSharedScroll)
        m_wndScrollWnd.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, none, this, 0);
    m_brush.CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    // The row height has to be known before the first layout, which WM_SIZE starts after creation.
    SetTabsHeight();
    return 0;
}

void CZovTabWnd::OnDestroy() {
    // Done before the base handler, while this window still exists: the system would destroy the
    // child windows itself, but not free their C++ objects or the tab records.
    RemoveAllTabs();
    CWnd::OnDestroy();
}

// Sets the height of the tab row. In the 3D look it is the larger of text height + 1 and image
// height + 2, so text of 15 and images of 16 give max(16, 18) = 18. In the flat look the row
// matches a horizontal scroll bar and the font is shrunk to fit it.
void CZovTabWnd::SetTabsHeight() {
    if (!m_bFlat) {
        m_nTabsHeight = std::max(GetGlobalUiData().TabTextHeight() + 1, static_cast<int>(m_sizeImage.cy) + 2);
        return;
    }
    m_nTabsHeight = ::GetSystemMetrics(SM_CYHSCROLL) + 1;
    LOGFONT face{};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
    LOGFONT arial{};
    arial.lfHeight = face.lfHeight;
    arial.lfCharSet = face.lfCharSet;
    std::strncpy(arial.lfFaceName, "Arial", LF_FACESIZE - 1);
    HDC dc = ::GetDC(m_hWnd);
    // Tries ever smaller fonts until line height + 1 fits the row. With a row of 18, a font
    // measuring 18 is rejected (19 > 18) and one measuring 17 is taken. A height of 0 ends the
    // search, since it asks for a default size and can't be reduced further.
    for (;;) {
        m_fntTabs.DeleteObject();
        m_fntTabs.CreateFontIndirect(&arial);
        TEXTMETRIC metrics{};
        {
            // The inner scope puts the old font back before the next pass deletes this one; a font
            // must not be deleted while selected into a device context.
            platform::ScopedSelect font(dc, m_fntTabs.GetSafeHandle());
            ::GetTextMetrics(dc, &metrics);
        }
        if (metrics.tmHeight + 1 <= m_nTabsHeight || arial.lfHeight == 0)
            break;
        // lfHeight can be negative (character height) or positive (cell height), so the step goes
        // towards zero from either side.
        arial.lfHeight += arial.lfHeight < 0 ? 1 : -1;
    }
    ::ReleaseDC(m_hWnd, dc);
    arial.lfWeight = FW_BOLD;
    m_fntTabsBold.DeleteObject();
    m_fntTabsBold.CreateFontIndirect(&arial);
}

// Works once and only in the 3D look; otherwise it returns 0 and changes nothing. For flat tabs
// m_sizeImage therefore stays 0 by 0, which lets the width and hit calculations serve both looks.
BOOL CZovTabWnd::SetImageList(UINT nBitmapId, int nImageWidth, COLORREF clrMask) {
    if (m_bFlat || m_Images.GetSafeHandle())
        return 0;
    if (!m_Images.Create(nBitmapId, nImageWidth, 0, clrMask))
        return 0;
    IMAGEINFO info{};
    if (m_Images.GetImageInfo(0, &info))
        m_sizeImage = CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    // The images may need a higher row, and the layout depends on that height.
    SetTabsHeight();
    RecalcLayout();
    return 1;
}

// Appends a tab that owns pTabWnd from now on. The layout runs before activation, so SetActiveTab
// finds a valid window area and tab rectangle. The first tab becomes active at once; the windows
// of later ones are hidden.
void CZovTabWnd::AddTab(CWnd* pTabWnd, LPCTSTR lpszTabLabel, UINT uiImageId) {
    auto* tab = new CBCGTabInfo(lpszTabLabel ? lpszTabLabel : "", m_bFlat ? -1 : static_cast<int>(uiImageId),
                                pTabWnd);
    m_arTabs.Add(tab);
    ++m_nTabs;
    // The tool's number is the tab's position counted from 1, the same number ShortenTabs3D uses.
    // Its empty rectangle shows no tip until a label has to be cut.
    if (!m_bFlat && m_ToolTip.GetSafeHwnd())
        m_ToolTip.AddTool(this, tab->m_text, CRect(0, 0, 0, 0), static_cast<UINT_PTR>(m_nTabs));
    RecalcLayout();
    if (m_nTabs == 1)
        SetActiveTab(0);
    else if (pTabWnd && pTabWnd->GetSafeHwnd())
        pTabWnd->ShowWindow(SW_HIDE);
}

void CZovTabWnd::AddTab(CWnd* pTabWnd, UINT uiResTabLabel, UINT uiImageId) {
    CString label;
    label.LoadString(uiResTabLabel);
    AddTab(pTabWnd, label, uiImageId);
}

BOOL CZovTabWnd::RemoveTab(int iTab) {
    if (iTab < 0 || iTab >= m_nTabs)
        return 0;
    // Removing the last tab sends the parent no message and doesn't call OnTabActivated.
    if (m_nTabs == 1) {
        RemoveAllTabs();
        return 1;
    }
    CBCGTabInfo* tab = m_arTabs[iTab];
    m_arTabs.RemoveAt(iTab);
    --m_nTabs;
    const bool activeGone = m_iActiveTab == iTab;
    // Keeps the index on the same window when an earlier tab goes: with tab 2 active, removing tab
    // 0 makes it 1. If the active tab itself goes, its left neighbour follows, or the new first
    // tab when it was at index 0.
    if (m_iActiveTab >= iTab)
        m_iActiveTab = std::max(0, std::min(m_iActiveTab - 1, m_nTabs));
    delete tab;
    const int next = m_iActiveTab;
    // Without the -1, SetActiveTab would take next for the tab already active and return without
    // showing its window.
    if (activeGone)
        m_iActiveTab = -1; // its window is gone: the next one is shown afresh
    RecalcLayout();
    SetActiveTab(next);
    // Sent even if the same window stays active, since its index may have changed.
    if (CWnd* parent = GetParent())
        parent->SendMessage(messages::ActiveTabChangedMessage(), static_cast<WPARAM>(next), 0);
    OnTabActivated(next, 0);
    return 1;
}

void CZovTabWnd::RemoveAllTabs() {
    for (int i = 0; i < m_arTabs.GetSize(); ++i)
        delete m_arTabs[i];
    m_arTabs.RemoveAll();
    m_nTabs = 0;
    // With -1 here, the next tab added counts as a change and gets shown.
    m_iActiveTab = -1;
    RecalcLayout();
}

// Shows one tab's window and hides the previous one. Returns 0 for an index out of range and 1
// when the tab is already active, in which case nothing is moved or focused.
BOOL CZovTabWnd::SetActiveTab(int iTab) {
    if (iTab < 0 || iTab >= m_nTabs)
        return 0;
    if (iTab == m_iActiveTab)
        return 1;
    if (CWnd* old = GetActiveWnd(); old && old->GetSafeHwnd()) {
        old->ShowWindow(SW_HIDE);
        // Disabled as well as hidden, so the window left behind can't take keyboard input.
        old->EnableWindow(FALSE);
    }
    m_iActiveTab = iTab;
    CWnd* now = GetActiveWnd();
    if (now && now->GetSafeHwnd()) {
        // RecalcLayout moves the active window only, so this one may still have the size of an
        // earlier layout and is placed before it appears.
        now->SetWindowPos(nullptr, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width() - 1,
                          m_rectWndArea.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        now->EnableWindow(TRUE);
        now->ShowWindow(SW_SHOWNORMAL);
    }
    // 3D tabs are shortened to fit the row instead of being scrolled, so only flat ones may lie
    // outside it.
    if (m_bFlat)
        EnsureVisible(iTab);
    InvalidateRect(&m_rectTabsArea);
    // Comes last, because a disabled window can't receive the focus.
    if (now && now->GetSafeHwnd())
        now->SetFocus();
    return 1;
}

CWnd* CZovTabWnd::GetActiveWnd() const {
    return GetTabWnd(m_iActiveTab);
}

// Gives null for an index out of range, including the -1 of "no active tab", and for a tab added
// without a window. Callers must test for it.
CWnd* CZovTabWnd::GetTabWnd(int iTab) const {
    return iTab >= 0 && iTab < m_nTabs ? m_arTabs[iTab]->m_wnd : nullptr;
}

BOOL CZovTabWnd::GetTabRect(int iTab, CRect& rect) const {
    if (iTab < 0 || iTab >= m_nTabs) {
        rect.SetRectEmpty();
        return FALSE;
    }
    rect = m_arTabs[iTab]->m_rect;
    return TRUE;
}

// An index out of range and a tab without an image both give -1; flat tabs are stored with -1
// whatever AddTab was passed.
UINT CZovTabWnd::GetTabIcon(int iTab) const {
    return iTab >= 0 && iTab < m_nTabs ? static_cast<UINT>(m_arTabs[iTab]->m_image) : static_cast<UINT>(-1);
}

BOOL CZovTabWnd::GetTabLabel(int iTab, CString& strLabel) const {
    if (iTab < 0 || iTab >= m_nTabs)
        return FALSE;
    strLabel.Format("%s", static_cast<LPCTSTR>(m_arTabs[iTab]->m_text));
    return TRUE;
}

// Replaces the full and the displayed text. The tab keeps its rectangle until SetTabsRects next
// measures the label.
BOOL CZovTabWnd::SetTabLabel(int iTab, const CString& strLabel) {
    if (iTab < 0 || iTab >= m_nTabs)
        return FALSE;
    m_arTabs[iTab]->m_text = strLabel;
    m_arTabs[iTab]->m_displayText = strLabel;
    InvalidateRect(&m_rectTabsArea);
    return TRUE;
}

CString CZovTabWnd::GetTabDisplayText(int iTab) const {
    return iTab >= 0 && iTab < m_nTabs ? m_arTabs[iTab]->m_displayText : CString();
}

int CZovTabWnd::GetTabFromHwnd(HWND hWnd) const {
    for (int i = 0; i < m_nTabs; ++i)
        if (m_arTabs[i]->m_wnd && m_arTabs[i]->m_wnd->GetSafeHwnd() == hWnd)
            return i;
    return -1;
}

CZovScrollBar* CZovTabWnd::GetSharedScrollBar(const CWnd* pWnd) {
    if (!m_bSharedScroll || !pWnd)
        return nullptr;
    return &m_wndScrollWnd;
}

void CZovTabWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // Comes first because RecalcLayout uses the width it sets. It also means that resizing the
    // window replaces a width the user chose with the splitter.
    if (m_bSharedScroll)
        SizeSharedScrollBar();
    RecalcLayout();
}

// Picks the shared bar's width from the client width less four vertical scroll bars. With 17-pixel
// metrics, a client of 800 leaves 732 and the bar gets 732 / 5 = 146. A client of 100 leaves 32,
// too little to divide, so the bar takes all 32. At 80 only 12 remain and the width becomes 0,
// which makes RecalcLayout hide the bar.
void CZovTabWnd::SizeSharedScrollBar() {
    CRect client;
    GetClientRect(&client);
    const int w = client.Width() - 4 * ::GetSystemMetrics(SM_CXVSCROLL);
    const int arrow = ::GetSystemMetrics(SM_CXHSCROLL);
    if (w <= arrow)
        m_nHorzScrollWidth = 0;
    else if (arrow < w / 2)
        m_nHorzScrollWidth = w / 5;
    else
        m_nHorzScrollWidth = w;
}

// Recomputes the whole layout in a fixed order: tab row, window area, shared scroll bar, then the
// tabs, which need the row's final left and right edges. Does nothing before the window exists, so
// the tab methods may call it at any time.
void CZovTabWnd::RecalcLayout() {
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    m_rectTabsArea = client;
    if (m_bFlat) {
        m_rectTabsArea.top = m_rectTabsArea.bottom - m_nTabsHeight;
        const bool withScroll = m_wndScrollTabs.GetSafeHwnd() && (m_wndScrollTabs.GetStyle() & WS_VISIBLE);
        int scrollWidth = withScroll ? kTabScrollWidth : 0;
        // The "more" button takes the row's left end; the arrows and the tabs follow it.
        const int moreWidth = m_btnMore.GetSafeHwnd() ? kMoreButtonWidth : 0;
        const int arrowsLeft = client.left + (moreWidth ? 1 + moreWidth : 0);
        // With the client starting at 0, button and arrows both shown, the button covers 1..14,
        // the arrows 14..30 and the tabs start at 31. With neither, they start at 1.
        m_rectTabsArea.left = arrowsLeft + scrollWidth + 1;
        // When the controls leave no room, the arrows get zero width and the tabs take the row but
        // for a pixel at each side.
        if (m_rectTabsArea.left >= m_rectTabsArea.right) {
            m_rectTabsArea.left = client.left + 1;
            m_rectTabsArea.right = client.right - 1;
            scrollWidth = 0;
        }
        if (moreWidth)
            m_btnMore.SetWindowPos(nullptr, client.left + 1, m_rectTabsArea.top + 1, moreWidth,
                                   m_nTabsHeight - 3, SWP_NOZORDER | SWP_NOACTIVATE);
        if (m_wndScrollTabs.GetSafeHwnd())
            m_wndScrollTabs.SetWindowPos(nullptr, arrowsLeft, m_rectTabsArea.top, scrollWidth, m_nTabsHeight,
                                         SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (m_bTabsAtTop) {
        m_rectTabsArea.bottom = m_rectTabsArea.top + m_nTabsHeight;
    } else {
        m_rectTabsArea.top = m_rectTabsArea.bottom - m_nTabsHeight;
    }
    // Taken before the shared bar cuts the row short. It is the bar's fixed right edge, from which
    // OnMouseMove measures a drag.
    m_nTabsRight = m_rectTabsArea.right - ::GetSystemMetrics(SM_CXVSCROLL);

    m_rectWndArea = client;
    m_rectWndArea.DeflateRect(1, 1);
    // In the 3D look the window area overlaps the tab row by one pixel; in the flat look it ends
    // where the row begins.
    if (m_bFlat)
        m_rectWndArea.bottom = m_rectTabsArea.top;
    else if (m_bTabsAtTop)
        m_rectWndArea.top = m_rectTabsArea.bottom - 1;
    else
        m_rectWndArea.bottom = m_rectTabsArea.top + 1;
    if (CWnd* active = GetActiveWnd(); active && active->GetSafeHwnd())
        active->SetWindowPos(nullptr, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width() - 1,
                             m_rectWndArea.Height(), SWP_NOZORDER | SWP_NOACTIVATE);

    // An empty rectangle means there is no splitter; the mouse and cursor handlers test for that.
    m_rectTabSplitter.SetRectEmpty();
    if (m_bSharedScroll && m_wndScrollWnd.GetSafeHwnd()) {
        // A bar narrower than one arrow is hidden, and the tabs keep the full row.
        if (m_nHorzScrollWidth < ::GetSystemMetrics(SM_CXHSCROLL)) {
            m_wndScrollWnd.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        } else {
            const CRect bar(m_nTabsRight - m_nHorzScrollWidth, m_rectTabsArea.top + 3, m_nTabsRight,
                            m_rectTabsArea.bottom - 3);
            m_wndScrollWnd.SetWindowPos(nullptr, bar.left, bar.top, bar.Width(), bar.Height(),
                                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            // The splitter is the one-pixel strip left of the bar. If the bar's right edge is 783
            // and its width 146, the bar covers 637..783, the splitter 636..637 and the tabs end
            // at 636.
            m_rectTabSplitter = CRect(bar.left - 1, m_rectTabsArea.top, bar.left, m_rectTabsArea.bottom);
            m_rectTabsArea.right = m_rectTabSplitter.left;
        }
    }

    SetTabsRects();
    if (m_bFlat && m_wndScrollTabs.GetSafeHwnd()) {
        const int sharedWidth = m_rectTabSplitter.IsRectEmpty() ? 0 : m_nHorzScrollWidth;
        const bool needed = m_nTabsTotalWidth + sharedWidth > client.Width();
        // Reads the control's own style bit, which doesn't depend on whether its parents are
        // visible. Testing real visibility would keep the two values apart in a hidden window, and
        // the call below would never end.
        const bool shown = (m_wndScrollTabs.GetStyle() & WS_VISIBLE) != 0;
        if (needed != shown) {
            m_wndScrollTabs.ShowWindow(needed ? SW_SHOWNA : SW_HIDE);
            // Goes one level deep: the widths compared don't depend on the arrows, so the second
            // pass finds needed equal to shown.
            RecalcLayout(); // the arrows take or give back room at the row's left
            return;
        }
    }
    UpdateScrollButtonsState();
    InvalidateRect(&m_rectTabsArea);
}

// Lays the tabs out from left to right, shifted left by the scroll offset, and restores their full
// texts. That reset gives shortened labels back once the row is wide enough. Flat labels are
// measured in the bold font whichever tab is active, so a switch doesn't move the tabs.
void CZovTabWnd::SetTabsRects() {
    HDC dc = ::GetDC(m_hWnd);
    CFont* font = m_bFlat ? &m_fntTabsBold : GetGlobalUiData().InterfaceFont();
    platform::ScopedSelect selected(dc, font ? font->GetSafeHandle() : nullptr);
    int x = m_rectTabsArea.left - m_nTabsHorzOffset;
    m_nTabsTotalWidth = 0;
    for (int i = 0; i < m_nTabs; ++i) {
        CBCGTabInfo* tab = m_arTabs[i];
        const int width = m_sizeImage.cx + textWidth(dc, tab->m_text) + 5;
        tab->m_fullWidth = width;
        tab->m_rect = CRect(x, m_rectTabsArea.top, x + width, m_rectTabsArea.bottom);
        if (m_bTabsAtTop)
            tab->m_rect.OffsetRect(0, 2);
        // The slanted end reaches into the next tab, as x advances by the plain width only. With a
        // row height of 18, a tab at 1 with width 45 covers 1..55 while its neighbour starts at
        // 46.
        if (m_bFlat)
            tab->m_rect.right += m_nTabsHeight / 2;
        tab->m_displayText = tab->m_text;
        x += width;
        m_nTabsTotalWidth += width;
    }
    // The extra half height is the last tab's slanted end, which the sum of plain widths leaves
    // out. 3D tabs that don't fit are narrowed instead.
    if (m_bFlat || m_nTabsTotalWidth <= m_rectTabsArea.Width())
        m_nTabsTotalWidth += m_nTabsHeight / 2;
    else
        ShortenTabs3D();
    ::ReleaseDC(m_hWnd, dc);
}

// Drops whole characters from the end until the text and its dots fit: "Output" becomes
// "Outpu...", then "Outp..." and so on. The result is empty when not even the first character
// fits, and the caller then shows the image alone.
CString CZovTabWnd::ShortenLabel(HDC dc, const CString& text, int width) {
    if (text.IsEmpty())
        return text;
    const int firstLength = isGbkLead(text[0]) && text.GetLength() > 1 ? 2 : 1;
    if (textWidth(dc, text.Left(firstLength)) > width)
        return CString();
    CString kept = text;
    CString result = text;
    while (textWidth(dc, result) > width && kept.GetLength() > firstLength) {
        kept = kept.Left(withoutLastCharacter(kept));
        result = kept + "...";
    }
    // Reached when one character plus the dots is still too wide. The dots go one at a time, and
    // as the first character is known to fit, it stays.
    while (!result.IsEmpty() && textWidth(dc, result) > width)
        result = result.Left(withoutLastCharacter(result));
    return result;
}

// Divides the row among the tabs. Each may take the average width, and what narrow tabs leave
// unused is split evenly among the wide ones. For a row of 300 and full widths of 50, 150 and 200,
// the average is 100, the spare 50 and the share 100 + 50 / 2 = 125, giving 50, 125 and 125.
void CZovTabWnd::ShortenTabs3D() {
    HDC dc = ::GetDC(m_hWnd);
    CFont* font = GetGlobalUiData().InterfaceFont();
    platform::ScopedSelect selected(dc, font ? font->GetSafeHandle() : nullptr);
    const int area = m_rectTabsArea.Width();
    const int average = area / std::max(1, m_nTabs);
    int share = average;
    if (average > m_sizeImage.cx) {
        int spare = 0, wide = 0;
        for (int i = 0; i < m_nTabs; ++i) {
            if (m_arTabs[i]->m_fullWidth < average)
                spare += average - m_arTabs[i]->m_fullWidth;
            else
                ++wide;
        }
        if (wide)
            share += spare / wide;
    }
    int x = m_rectTabsArea.left;
    for (int i = 0; i < m_nTabs; ++i) {
        CBCGTabInfo* tab = m_arTabs[i];
        int width = std::min(tab->m_fullWidth, share);
        bool narrowed = width < tab->m_fullWidth;
        // Not even the image fits beside a text here, so all labels go and the tips have to name
        // the tabs.
        if (average <= m_sizeImage.cx) {
            width = average;
            tab->m_displayText.Empty();
            narrowed = true;
        } else if (narrowed) {
            tab->m_displayText = ShortenLabel(dc, tab->m_text, width - m_sizeImage.cx - 3);
            if (tab->m_displayText.IsEmpty())
                width = m_sizeImage.cx + 4;
        }
        // SetTabsRects has just rebuilt the rectangle, so the two pixels taken off the bottom
        // don't add up over repeated layouts.
        tab->m_rect = CRect(x, tab->m_rect.top, x + width, tab->m_rect.bottom - 2);
        x += width + 1;
        // Only a tab with a cut label gets an area for its tip; the others get an empty one.
        if (m_ToolTip.GetSafeHwnd())
            m_ToolTip.SetToolRect(this, static_cast<UINT_PTR>(i + 1),
                                  narrowed ? &tab->m_rect : CRect(0, 0, 0, 0));
    }
    ::ReleaseDC(m_hWnd, dc);
}

void CZovTabWnd::UpdateScrollButtonsState() {
    // The furthest the row may scroll: tabs 500 wide in an area of 300 give 200, and tabs that fit
    // give 0.
    m_nTabsHorzOffsetMax = std::max(0, m_nTabsTotalWidth - m_rectTabsArea.Width());
    if (!m_bFlat || !m_wndScrollTabs.GetSafeHwnd())
        return;
    m_wndScrollTabs.EnableScrollBar(ESB_ENABLE_BOTH);
    if (m_nTabsHorzOffset <= 0)
        m_wndScrollTabs.EnableScrollBar(ESB_DISABLE_LTUP);
    if (m_nTabsHorzOffset >= m_nTabsHorzOffsetMax)
        m_wndScrollTabs.EnableScrollBar(ESB_DISABLE_RTDN);
}

// Moves the row by delta pixels within 0 and the limit from the last UpdateScrollButtonsState: at
// offset 190 with a limit of 200, a step of 20 ends at 200. Only the tab rectangles change, so no
// full layout is needed.
void CZovTabWnd::ScrollTabs(int delta) {
    m_nTabsHorzOffset = std::clamp(m_nTabsHorzOffset + delta, 0, std::max(0, m_nTabsHorzOffsetMax));
    SetTabsRects();
    UpdateScrollButtonsState();
    InvalidateRect(&m_rectTabsArea);
}

// Scrolls just far enough to show the tab with a margin. If its left edge is at 5 and the area
// starts at 31, the step is 5 - 31 - 15 = -41, which puts the tab at 46 unless the offset reaches
// 0 first.
void CZovTabWnd::EnsureVisible(int iTab) {
    if (iTab < 0 || iTab >= m_nTabs)
        return;
    const CRect& r = m_arTabs[iTab]->m_rect;
    if (r.left < m_rectTabsArea.left)
        ScrollTabs(r.left - m_rectTabsArea.left - kEnsureVisibleMargin);
    else if (r.right > m_rectTabsArea.right)
        ScrollTabs(r.right - m_rectTabsArea.right + kEnsureVisibleMargin);
}

LRESULT CZovTabWnd::OnHScrollMessage(WPARAM wParam, LPARAM lParam) {
    // The sender's handle tells the tab arrows from the shared bar. Messages without a sender are
    // ignored.
    const auto from = reinterpret_cast<HWND>(lParam);
    if (from && from == m_wndScrollTabs.GetSafeHwnd()) {
        if (LOWORD(wParam) == SB_LINELEFT)
            ScrollTabs(-kTabScrollStep);
        else if (LOWORD(wParam) == SB_LINERIGHT)
            ScrollTabs(kTabScrollStep);
    } else if (from && from == m_wndScrollWnd.GetSafeHwnd()) {
        ForwardSharedScroll(wParam);
    }
    return 0;
}

// Passes a scroll of the shared bar to the active window, then copies that window's new position
// back to the bar. The window must keep its position in its own SB_HORZ data; if it has none, the
// bar stays where it is. The parent is told last, after the window has scrolled.
void CZovTabWnd::ForwardSharedScroll(WPARAM wParam) {
    // The receivers may send WM_HSCROLL back while handling it; the flag stops that from going
    // round in a loop.
    if (m_bForwardingScroll)
        return;
    m_bForwardingScroll = true;
    if (CWnd* active = GetActiveWnd(); active && active->GetSafeHwnd()) {
        active->SendMessage(WM_HSCROLL, wParam, reinterpret_cast<LPARAM>(m_wndScrollWnd.GetSafeHwnd()));
        SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
        if (::GetScrollInfo(active->GetSafeHwnd(), SB_HORZ, &info))
            m_wndScrollWnd.SetScrollPos(info.nPos);
    }
    if (CWnd* parent = GetParent())
        parent->SendMessage(messages::TabHorzScrollMessage(), wParam, 0);
    m_bForwardingScroll = false;
}

int CZovTabWnd::HitTab(CPoint point) const {
    // Scrolled tabs can have rectangles beyond the row, over the arrows or the shared bar, so
    // points outside the row are ruled out first.
    if (!m_rectTabsArea.PtInRect(point))
        return -1;
    // The active tab lies on top of its neighbours.
    if (m_iActiveTab >= 0 && m_arTabs[m_iActiveTab]->m_rect.PtInRect(point))
        return m_iActiveTab;
    for (int i = 0; i < m_nTabs; ++i)
        if (m_arTabs[i]->m_rect.PtInRect(point))
            return i;
    return -1;
}

// Switches first, so the parent already finds the new tab active when the message arrives. lParam
// is the tab record for a mouse click and 0 for the keyboard, so receivers must allow for 0.
void CZovTabWnd::ActivateByUser(int iTab, LPARAM lParam) {
    SetActiveTab(iTab);
    if (CWnd* parent = GetParent())
        parent->SendMessage(messages::ActiveTabChangedMessage(), static_cast<WPARAM>(iTab), lParam);
    OnTabActivated(iTab, 0);
}

void CZovTabWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_bSharedScroll && !m_rectTabSplitter.IsRectEmpty() && m_rectTabSplitter.PtInRect(point)) {
        m_bTrackSplitter = true;
        // Capture keeps the drag going when the pointer leaves the one-pixel strip.
        SetCapture();
        return;
    }
    const int hit = HitTab(point);
    if (hit >= 0) {
        CBCGTabInfo* tab = m_arTabs[hit];
        // The strip just right of the image, half an image wide, acts like a right click and
        // doesn't switch tabs. With 16-pixel images and a tab at 10 it covers 26..34. Without
        // images it is empty.
        const int glyph = tab->m_rect.left + m_sizeImage.cx;
        if (point.x >= glyph && point.x < glyph + m_sizeImage.cx / 2) {
            // The point is in this window's client coordinates, and the pointer to it is valid
            // only during the call.
            if (CWnd* parent = GetParent())
                parent->SendMessage(messages::ActiveTabRightUpMessage(), static_cast<WPARAM>(hit),
                                    reinterpret_cast<LPARAM>(&point));
            OnTabActivated(hit, 1);
        } else if (hit != m_iActiveTab) {
            ActivateByUser(hit, reinterpret_cast<LPARAM>(tab));
        }
        return;
    }
    if (point.y >= m_nTabsHeight)
        if (CWnd* parent = GetParent()) {
            // The parent expects the point in its own client coordinates.
            CPoint there = point;
            MapWindowPoints(parent, &there, 1);
            parent->SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(there.x, there.y));
        }
}

void CZovTabWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
    if (HitTab(point) >= 0 || point.y < m_nTabsHeight)
        return;
    if (CWnd* parent = GetParent()) {
        CPoint there = point;
        MapWindowPoints(parent, &there, 1);
        parent->SendMessage(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(there.x, there.y));
    }
}

// Reports a right click on a tab to the parent and the hook without making that tab active.
void CZovTabWnd::OnRButtonUp(UINT nFlags, CPoint point) {
    const int hit = HitTab(point);
    if (hit < 0) {
        CWnd::OnRButtonUp(nFlags, point);
        return;
    }
    if (CWnd* parent = GetParent())
        parent->SendMessage(messages::ActiveTabRightUpMessage(), static_cast<WPARAM>(hit),
                            reinterpret_cast<LPARAM>(&point));
    OnTabActivated(hit, 1);
}

void CZovTabWnd::OnMouseMove(UINT nFlags, CPoint point) {
    if (!m_bTrackSplitter) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    int width = m_nTabsRight - point.x;
    // The cap keeps the bar from growing over the row's left end. The lower limit comes after it
    // and so wins in a tight row; it also keeps RecalcLayout from hiding the bar during the drag.
    // With the right edge at 783, a pointer at 600 gives a width of 183.
    width = std::min(width, m_nTabsRight - m_rectTabsArea.left - 1);
    width = std::max(width, ::GetSystemMetrics(SM_CXHSCROLL));
    if (width != m_nHorzScrollWidth) {
        m_nHorzScrollWidth = width;
        RecalcLayout();
        Invalidate();
    }
}

// Ends a drag on button release or when the system cancels it, and does nothing if none is
// running. The capture is released only if this window still holds it, as another one may have
// taken it.
void CZovTabWnd::StopSplitterTracking() {
    if (!m_bTrackSplitter)
        return;
    m_bTrackSplitter = false;
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
}

void CZovTabWnd::OnLButtonUp(UINT nFlags, CPoint point) {
    StopSplitterTracking();
    CWnd::OnLButtonUp(nFlags, point);
}

void CZovTabWnd::OnCancelMode() {
    StopSplitterTracking();
    CWnd::OnCancelMode();
}

BOOL CZovTabWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // GetCursorPos gives screen coordinates, while the splitter is kept in client ones.
    ScreenToClient(&cursor);
    if (m_bSharedScroll && !m_rectTabSplitter.IsRectEmpty() && m_rectTabSplitter.PtInRect(cursor)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CZovTabWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection) {
    CWnd::OnSettingChange(uFlags, lpszSection);
    // The flat row's height and font come from system settings, so both are worked out again
    // before the layout.
    if (m_bFlat) {
        SetTabsHeight();
        RecalcLayout();
    }
}

BOOL CZovTabWnd::PreTranslateMessage(MSG* pMsg) {
    // The tip control sees mouse messages only if they are relayed to it.
    if (!m_bFlat && m_ToolTip.GetSafeHwnd() &&
        ((pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST) ||
         (pMsg->message >= WM_NCMOUSEMOVE && pMsg->message <= WM_NCLBUTTONDBLCLK)))
        m_ToolTip.RelayEvent(pMsg);
    if (pMsg->message == WM_KEYDOWN && m_nTabs > 0 && ::GetKeyState(VK_CONTROL) < 0) {
        int step = 0;
        if (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_LEFT)
            step = -1;
        else if (pMsg->wParam == VK_NEXT || pMsg->wParam == VK_RIGHT)
            step = 1;
        if (step) {
            // Wraps round at both ends; adding m_nTabs keeps the value from going negative. From
            // tab 0 of 4, a step of -1 gives (0 - 1 + 4) % 4 = 3.
            const int next = ((m_iActiveTab < 0 ? 0 : m_iActiveTab) + step + m_nTabs) % m_nTabs;
            ActivateByUser(next, 0);
            // The key is used up here, so the focused window doesn't also act on Ctrl with an
            // arrow or page key.
            return TRUE;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CZovTabWnd::OnMoreButtonCommand() {
    OnMoreButton();
}

// By default the button sends this window a right button press at its corner, so a derived class
// can answer through its WM_RBUTTONDOWN handler or override this method.
void CZovTabWnd::OnMoreButton() {
    SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(0, 0));
}

COLORREF CZovTabWnd::GetActiveTabBkColor() const {
    return GetSysColor(COLOR_WINDOW);
}

COLORREF CZovTabWnd::GetActiveTabTextColor() const {
    return GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF CZovTabWnd::GetTabBorderColor() const {
    return RGB(0, 0, 0);
}

COLORREF CZovTabWnd::GetBkColor() const {
    return RGB(0, 0, 0);
}

COLORREF CZovTabWnd::GetTabTextColor() const {
    return GetSysColor(COLOR_BTNTEXT);
}

// Hook for derived classes, called after the parent's message. The flag is 0 when the active tab
// was set, and 1 for a right click or a click beside the image, where the given tab need not be
// the active one.
void CZovTabWnd::OnTabActivated(int, BOOL) {}
