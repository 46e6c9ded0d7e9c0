/*
 * Keeps the state of an owner-drawn button and turns window messages into changes of it. Setters
 * store pictures, colours, sounds, a menu or a link; the mouse, focus and activation handlers
 * switch hovering on and off, and OnClicked toggles the check, opens the menu or follows the link.
 * Slot 0 of the picture arrays holds the in picture and slot 1 the out picture, which may be
 * empty. The button owns its pictures, cursor, menu, tip and stored background and releases them
 * in the destructor.
 */
#include "common/controls/button_st.h"

#include <algorithm>
#include <cstring>

#include "common/controls/button_pictures.h"
#include "common/controls/button_tracking.h"
#include "platform/backend/sound_api.h"
#include "platform/base/processes.h"
#include "platform/base/string_table.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/load_image.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/input_api.h"
#include "platform/window/menu_api.h"
#include "platform/window/menu_table.h"
#include "platform/window/message_api.h"
#include "platform/window/message_map.h"
#include "platform/window/window_api.h"

namespace {

constexpr UINT_PTR kButtonStTipTool = 1;
constexpr int kButtonStTipWidth = 400;
constexpr DWORD kButtonStNoWait = 0x00002000;
// The style bits that PreSubclassWindow and OnSetStyle treat as the button's type and replace with
// BS_OWNERDRAW.
constexpr DWORD kButtonStTypeBits = 0x1F;

// These two values travel in a handle parameter as orders to derive the out picture. They are not
// real handles, so this test must come before any call that would measure or free them.
bool isDerivedPicture(INT_PTR handle) {
    return handle == CButtonST::BTNST_AUTO_GRAY || handle == CButtonST::BTNST_AUTO_DARKER;
}

} // namespace

IMPLEMENT_DYNAMIC(CButtonST, CButton)

BEGIN_MESSAGE_MAP(CButtonST, CButton)
ON_WM_SETCURSOR()
ON_WM_KILLFOCUS()
ON_WM_CANCELMODE()
ON_WM_ACTIVATE()
ON_WM_ENABLE()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_SYSCOLORCHANGE()
ON_WM_GETDLGCODE()
ON_CONTROL_REFLECT_EX(BN_CLICKED, &CButtonST::OnClicked)
ON_MESSAGE(BM_SETSTYLE, &CButtonST::OnSetStyle)
ON_MESSAGE(BM_SETCHECK, &CButtonST::OnSetCheck)
ON_MESSAGE(BM_GETCHECK, &CButtonST::OnGetCheck)
END_MESSAGE_MAP()

CButtonST::CButtonST() {
    ResetStateColours(FALSE);
}

CButtonST::~CButtonST() {
    FreePictures();
    DropBackground();
    if (m_hCursor)
        ::DestroyCursor(m_hCursor);
    if (m_hMenu)
        ::DestroyMenu(m_hMenu);
    if (m_tip.m_hWnd)
        m_tip.DestroyWindow();
}

void CButtonST::Repaint(BOOL bRepaint) {
    // Does nothing before the window exists, so the setters that repaint through here can be
    // called on a button not yet created.
    if (bRepaint && m_hWnd)
        Invalidate();
}

void CButtonST::FreePictures() {
    for (int i = 0; i < 2; ++i) {
        // An out picture may be the in picture itself.
        if (m_icons[i].hIcon && (i == 0 || m_icons[i].hIcon != m_icons[0].hIcon))
            ::DestroyIcon(m_icons[i].hIcon);
        if (m_bitmaps[i].hBitmap && (i == 0 || m_bitmaps[i].hBitmap != m_bitmaps[0].hBitmap))
            ::DeleteObject(m_bitmaps[i].hBitmap);
        if (m_bitmaps[i].hMask && (i == 0 || m_bitmaps[i].hMask != m_bitmaps[0].hMask))
            ::DeleteObject(m_bitmaps[i].hMask);
    }
    // Cleared in a loop of its own: the comparisons above need the old handles of slot 0 while
    // slot 1 is being freed.
    for (int i = 0; i < 2; ++i) {
        m_icons[i] = IconRecord{};
        m_bitmaps[i] = BitmapRecord{};
    }
}

// Takes over the icons it accepts. The old pictures, bitmaps included, go first, so a refused call
// leaves the button without any, and the handles passed must not be ones it already holds.
DWORD CButtonST::AssignIcons(HICON hIconIn, HICON hIconOut) {
    FreePictures();
    SIZE inSize{};
    if (!IconSizeFromHotspot(hIconIn, &inSize))
        return BTNST_INVALIDRESOURCE;
    m_icons[0] = IconRecord{hIconIn, inSize.cx, inSize.cy};
    auto out = reinterpret_cast<INT_PTR>(hIconOut);
    if (isDerivedPicture(out)) {
        HICON derived =
            DerivedIcon(hIconIn, out == BTNST_AUTO_GRAY ? PictureShade::Grey : PictureShade::Darker);
        if (!derived) {
            FreePictures();
            return BTNST_INVALIDRESOURCE;
        }
        // The derived icon was made from the in icon at the same size, so it is not measured
        // again.
        m_icons[1] = IconRecord{derived, inSize.cx, inSize.cy};
    } else if (hIconOut) {
        SIZE outSize{};
        if (!IconSizeFromHotspot(hIconOut, &outSize)) {
            FreePictures();
            return BTNST_INVALIDRESOURCE;
        }
        m_icons[1] = IconRecord{hIconOut, outSize.cx, outSize.cy};
    }
    Repaint(TRUE);
    return BTNST_OK;
}

DWORD CButtonST::LoadIcons(UINT nIconIn, int nSizeIn, INT_PTR nIconOut, int nSizeOut) {
    auto load = [](INT_PTR id, int size) {
        return static_cast<HICON>(
            ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(id), IMAGE_ICON, size, size, 0));
    };
    HICON in = load(static_cast<INT_PTR>(nIconIn), nSizeIn);
    HICON out = nullptr;
    // An order to derive is passed on as it is for AssignIcons to recognise; loading it as a
    // resource id would lose it.
    if (isDerivedPicture(nIconOut))
        out = reinterpret_cast<HICON>(nIconOut);
    else if (nIconOut != 0)
        out = load(nIconOut, nSizeOut);
    return AssignIcons(in, out);
}

// Records the in picture, then the out picture, then makes a mask for each one present. Any
// failure after the first record frees everything recorded so far. Icons go too, so the button
// holds one kind of picture at a time.
DWORD CButtonST::AssignBitmaps(HBITMAP hBitmapIn, COLORREF crTransColorIn, HBITMAP hBitmapOut,
                               COLORREF crTransColorOut) {
    FreePictures();
    SIZE inSize{};
    if (!BitmapSize(hBitmapIn, &inSize))
        return BTNST_INVALIDRESOURCE;
    m_bitmaps[0] = BitmapRecord{hBitmapIn, inSize.cx, inSize.cy, nullptr, crTransColorIn};
    // A derived copy is made before the mask turns the in picture's transparent pixels black.
    auto out = reinterpret_cast<INT_PTR>(hBitmapOut);
    if (isDerivedPicture(out)) {
        hBitmapOut = DerivedBitmap(hBitmapIn, crTransColorIn,
                                   out == BTNST_AUTO_GRAY ? PictureShade::Grey : PictureShade::Darker);
        // The copy kept the in picture's transparent colour, so its mask must look for that one
        // and not for the caller's crTransColorOut.
        crTransColorOut = crTransColorIn;
        if (!hBitmapOut) {
            FreePictures();
            return BTNST_INVALIDRESOURCE;
        }
        m_bitmaps[1] = BitmapRecord{hBitmapOut, inSize.cx, inSize.cy, nullptr, crTransColorOut};
    } else if (hBitmapOut) {
        SIZE outSize{};
        if (!BitmapSize(hBitmapOut, &outSize)) {
            FreePictures();
            return BTNST_INVALIDRESOURCE;
        }
        m_bitmaps[1] = BitmapRecord{hBitmapOut, outSize.cx, outSize.cy, nullptr, crTransColorOut};
    }
    for (BitmapRecord& record : m_bitmaps) {
        if (!record.hBitmap)
            continue;
        // This also blackens the transparent pixels in the bitmap itself, so the picture the
        // caller handed over is changed.
        record.hMask = TransparencyMask(record.hBitmap, record.crTransparent);
        if (!record.hMask) {
            FreePictures();
            return BTNST_FAILEDMASK;
        }
    }
    Repaint(TRUE);
    return BTNST_OK;
}

DWORD CButtonST::LoadBitmaps(UINT nBitmapIn, COLORREF crTransColorIn, INT_PTR nBitmapOut,
                             COLORREF crTransColorOut) {
    // With both sizes 0 the bitmap keeps the size it has in the resource.
    auto load = [](INT_PTR id) {
        return static_cast<HBITMAP>(
            ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, 0));
    };
    HBITMAP in = load(static_cast<INT_PTR>(nBitmapIn));
    HBITMAP out = nullptr;
    if (isDerivedPicture(nBitmapOut))
        out = reinterpret_cast<HBITMAP>(nBitmapOut);
    else if (nBitmapOut != 0)
        out = load(nBitmapOut);
    return AssignBitmaps(in, crTransColorIn, out, crTransColorOut);
}

DWORD CButtonST::SetStateColour(BYTE byColorIndex, COLORREF crColor, BOOL bRepaint) {
    if (byColorIndex >= BTNST_MAX_COLORS)
        return BTNST_INVALIDINDEX;
    m_stateColours[byColorIndex] = crColor;
    Repaint(bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::GetStateColour(BYTE byColorIndex, COLORREF* crpColor) const {
    if (byColorIndex >= BTNST_MAX_COLORS)
        return BTNST_INVALIDINDEX;
    // The pointer may be null, which makes the call a mere check of the index.
    if (crpColor)
        *crpColor = m_stateColours[byColorIndex];
    return BTNST_OK;
}

// Lightens or darkens one colour without changing the distances between its channels. From 200,
// 100, 50 an offset of 80 is held to 255 - 200 = 55 and gives 255, 155, 105; an offset of -80 is
// held to -50 and gives 150, 50, 0. An offset outside -255..255 is refused.
DWORD CButtonST::ShiftStateColour(BYTE byColorIndex, short shOffset, BOOL bRepaint) {
    if (byColorIndex >= BTNST_MAX_COLORS)
        return BTNST_INVALIDINDEX;
    if (shOffset < -255 || shOffset > 255)
        return BTNST_BADPARAM;
    COLORREF colour = m_stateColours[byColorIndex];
    int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    // One amount for all three channels, as far towards the shade as none of them leaves 0..255.
    int amount = shOffset > 0 ? std::min<int>(shOffset, 255 - std::max({r, g, b}))
                              : std::max<int>(shOffset, -std::min({r, g, b}));
    m_stateColours[byColorIndex] = RGB(r + amount, g + amount, b + amount);
    Repaint(bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::ResetStateColours(BOOL bRepaint) {
    // Even indices are face colours and odd ones text colours, so the order of the index constants
    // matters here.
    for (int i = 0; i < BTNST_MAX_COLORS; ++i)
        m_stateColours[i] = ::GetSysColor(i % 2 == 0 ? COLOR_BTNFACE : COLOR_BTNTEXT);
    Repaint(bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::SetImageAlignment(BYTE byAlign, BOOL bRepaint) {
    // Relies on ST_ALIGN_OVERLAP being the highest alignment value.
    if (byAlign > ST_ALIGN_OVERLAP)
        return BTNST_INVALIDALIGN;
    m_alignment = byAlign;
    Repaint(bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::SetPressedShift(BYTE byStyle, BOOL bRepaint) {
    // The shift is in pixels: one right and one down, or two straight down. An unknown style keeps
    // the old shift.
    if (byStyle == BTNST_PRESSED_LEFTRIGHT)
        m_pressedShift = CPoint(1, 1);
    else if (byStyle == BTNST_PRESSED_TOPBOTTOM)
        m_pressedShift = CPoint(0, 2);
    else
        return BTNST_INVALIDPRESSEDSTYLE;
    Repaint(bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::SetFlatStyle(BOOL bFlat, BOOL bRepaint) {
    // Besides the look this flag decides about hovering: OnMouseMove and EndHover do nothing
    // unless the button is flat.
    m_flat = bFlat;
    Repaint(bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::SetDrawBorder(BOOL bDrawBorder, BOOL bRepaint) {
    m_drawBorder = bDrawBorder;
    Repaint(bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::SetFlatFocus(BOOL bDrawFlatFocus, BOOL bRepaint) {
    m_flatFocus = bDrawFlatFocus;
    Repaint(bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::SetTextFormat(int nFormat) {
    // Only stored; nothing is invalidated, so a visible button has to be repainted by the caller.
    m_textFormat = nFormat;
    return BTNST_OK;
}

DWORD CButtonST::SetTrackInactive(BOOL bTrackInactive) {
    m_trackInactive = bTrackInactive;
    return BTNST_OK;
}

DWORD CButtonST::SetHoverCursor(UINT nCursorId, BOOL bRepaint) {
    if (m_hCursor)
        ::DestroyCursor(m_hCursor);
    // Cleared at once, so that id 0 or a failed load leaves no dead handle behind and OnSetCursor
    // falls back to the default.
    m_hCursor = nullptr;
    if (nCursorId == 0)
        return BTNST_OK;
    m_hCursor = static_cast<HCURSOR>(
        ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(nCursorId), IMAGE_CURSOR, 0, 0, 0));
    Repaint(bRepaint);
    return m_hCursor ? BTNST_OK : BTNST_INVALIDRESOURCE;
}

DWORD CButtonST::SetLinkTarget(LPCTSTR lpszTarget) {
    // The buffer is zeroed and the copy stops one byte short of it, so the text stays terminated
    // and a longer target is cut. A null or empty target switches the link off.
    std::memset(m_linkTarget, 0, sizeof m_linkTarget);
    if (lpszTarget)
        std::strncpy(m_linkTarget, lpszTarget, sizeof m_linkTarget - 1);
    return BTNST_OK;
}

DWORD CButtonST::AttachMenu(UINT nMenuId, CWnd* pMenuOwner, BOOL bRepaint) {
    if (m_hMenu)
        ::DestroyMenu(m_hMenu);
    // Cleared before the load, so a menu that cannot be loaded leaves the button with none instead
    // of a destroyed one.
    m_hMenu = nullptr;
    m_hMenuOwner = nullptr;
    if (nMenuId == 0) {
        Repaint(bRepaint);
        return BTNST_OK;
    }
    m_hMenu = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(nMenuId));
    if (!m_hMenu)
        return BTNST_INVALIDRESOURCE;
    // The window handle is taken now, so the owner's window must exist already. It later receives
    // the chosen command.
    m_hMenuOwner = pMenuOwner ? pMenuOwner->m_hWnd : nullptr;
    Repaint(bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::SetMenuNotify(CWnd* pWnd, UINT nMessage, LPARAM lParam) {
    // A null window switches the notice off, since OnClicked tests this handle.
    m_menuNotify.hWnd = pWnd ? pWnd->m_hWnd : nullptr;
    m_menuNotify.message = nMessage;
    m_menuNotify.lParam = lParam;
    return BTNST_OK;
}

void CButtonST::CreateTip() {
    if (m_tip.m_hWnd)
        return;
    if (!m_tip.Create(this, m_tipStyle))
        return;
    // A new tip stays silent until SetTipText or EnableTip activates it.
    m_tip.Activate(FALSE);
    m_tip.SetMaxTipWidth(kButtonStTipWidth);
}

void CButtonST::SetTipText(LPCTSTR lpszText, BOOL bActivate) {
    if (!lpszText)
        return;
    CreateTip();
    if (!m_tip.m_hWnd)
        return;
    // The one tool is added on the first text, with the client area of that moment; later calls
    // only replace its text.
    if (m_tip.GetToolCount() == 0) {
        CRect client;
        GetClientRect(&client);
        m_tip.AddTool(this, lpszText, &client, kButtonStTipTool);
    }
    m_tip.UpdateTipText(lpszText, this, kButtonStTipTool);
    m_tip.Activate(bActivate);
}

void CButtonST::SetTipText(UINT nTextId, BOOL bActivate) {
    CString text;
    // A missing or empty string leaves the present tip text alone.
    if (!text.LoadString(nTextId) || text.IsEmpty())
        return;
    SetTipText(static_cast<LPCTSTR>(text), bActivate);
}

void CButtonST::EnableTip(BOOL bEnable) {
    // Without a tool there is no text to show, so the call is ignored until SetTipText has run.
    if (m_tip.m_hWnd && m_tip.GetToolCount() > 0)
        m_tip.Activate(bEnable);
}

void CButtonST::UseBalloonTip() {
    // The style is read only when CreateTip makes the tip window, so this must come before the
    // first SetTipText and before the first message through PreTranslateMessage.
    m_tipStyle |= TTS_BALLOON;
}

DWORD CButtonST::UseParentBackground(BOOL bRepaint) {
    m_transparent = 1;
    DropBackground();
    Repaint(bRepaint);
    return BTNST_OK;
}

DWORD CButtonST::RecaptureBackground(CDC* pDC) {
    // Works only after UseParentBackground has been called and with a live device context.
    if (!m_transparent || !pDC || !pDC->m_hDC)
        return BTNST_BADPARAM;
    CRect window;
    GetWindowRect(&window);
    // The rectangle becomes one in the parent's client coordinates, so pDC must use the parent's
    // client origin.
    GetParent()->ScreenToClient(&window);
    CaptureBackground(pDC->m_hDC, window);
    return BTNST_OK;
}

void CButtonST::DropBackground() {
    if (m_backgroundDC.m_hDC) {
        // The original bitmap goes back first, because GDI does not delete a bitmap that is still
        // selected into a context. The test above makes a repeated call harmless.
        m_backgroundDC.SelectObject(m_previousBackgroundBitmap);
        m_backgroundDC.DeleteDC();
    }
    m_previousBackgroundBitmap = nullptr;
    m_background.DeleteObject();
}

void CButtonST::CaptureBackground(HDC source, const CRect& sourceRect) {
    // The members must be empty before they can be created again.
    DropBackground();
    CRect client;
    GetClientRect(&client);
    CDC* sourceDC = CDC::FromHandle(source);
    m_backgroundDC.CreateCompatibleDC(sourceDC);
    // Made to match the source and not the new memory context, which starts out monochrome and
    // would give a black-and-white bitmap.
    m_background.CreateCompatibleBitmap(sourceDC, client.Width(), client.Height());
    m_previousBackgroundBitmap = m_backgroundDC.SelectObject(m_background.m_hObject);
    m_backgroundDC.BitBlt(0, 0, client.Width(), client.Height(), sourceDC, sourceRect.left, sourceRect.top,
                          SRCCOPY);
}

void CButtonST::FitToImage() {
    int width = 0, height = 0;
    // The in picture alone sets the size, and without any picture the window stays as it is.
    if (m_icons[0].hIcon) {
        width = m_icons[0].width;
        height = m_icons[0].height;
    } else if (m_bitmaps[0].hBitmap) {
        width = m_bitmaps[0].width;
        height = m_bitmaps[0].height;
    } else {
        return;
    }
    // The window is about to be exactly as large as the picture, so the picture must start in its
    // corner.
    m_imageOrigin = CPoint(0, 0);
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

// Slot 0 is played when hovering starts and slot 1 on a click. A null sound empties the slot.
DWORD CButtonST::SetButtonSound(LPCTSTR lpszSound, HMODULE hModule, int nWhich, BOOL bAsync) {
    if (nWhich < 0 || nWhich > 1)
        return BTNST_INVALIDINDEX;
    SoundRecord& record = m_sounds[nWhich];
    record = SoundRecord{};
    if (!lpszSound)
        return BTNST_OK;
    if (hModule) {
        // The resource name is kept as a pointer, so it must stay valid as long as the sound is
        // set; a file name is copied below.
        record.pszSound = lpszSound;
        record.hModule = hModule;
        record.flags = SND_RESOURCE;
    } else {
        std::strncpy(record.name, lpszSound, sizeof record.name - 1);
        // Points into the record itself, so copying this record elsewhere would leave the copy
        // pointing here.
        record.pszSound = record.name;
        record.flags = SND_FILENAME;
    }
    record.flags |= SND_NODEFAULT | kButtonStNoWait | (bAsync ? SND_ASYNC : 0);
    return BTNST_OK;
}

void CButtonST::PlayButtonSound(int nWhich) {
    const SoundRecord& record = m_sounds[nWhich];
    // Does no range check: nWhich must be 0 or 1, as its two callers pass.
    if (record.pszSound)
        ::PlaySound(record.pszSound, record.hModule, record.flags);
}

void CButtonST::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    // Read before ModifyStyle below overwrites the type bits; from then on the members alone know
    // what kind of button this was.
    UINT bits = LOWORD(GetStyle());
    m_typeStyle = static_cast<int>(bits & kButtonStTypeBits);
    // BS_CHECKBOX (2) and BS_AUTOCHECKBOX (3) have this bit, BS_PUSHBUTTON (0) and
    // BS_DEFPUSHBUTTON (1) do not.
    if (bits & 0x2)
        m_checkBoxMode = 1;
    // Being the default button is kept as a flag of its own, because it can change later through
    // OnSetStyle.
    if (m_typeStyle == BS_DEFPUSHBUTTON) {
        m_defaultButton = 1;
        m_typeStyle = BS_PUSHBUTTON;
    }
    ModifyStyle(kButtonStTypeBits, BS_OWNERDRAW, SWP_FRAMECHANGED);
}

BOOL CButtonST::PreTranslateMessage(MSG* pMsg) {
    // Makes the tip on the first message if no text has been set, and tries again on later ones if
    // that failed.
    CreateTip();
    if (m_tip.m_hWnd)
        m_tip.RelayEvent(pMsg);
    // The second press of a quick pair becomes an ordinary press, so two fast clicks count as two.
    if (pMsg->message == WM_LBUTTONDBLCLK)
        pMsg->message = WM_LBUTTONDOWN;
    return CButton::PreTranslateMessage(pMsg);
}

BOOL CButtonST::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_CTLCOLORBTN) {
        // The hollow brush keeps the system from filling the background behind the button. It is a
        // stock object, so nobody has to delete it.
        if (pResult)
            *pResult = reinterpret_cast<LRESULT>(::GetStockObject(HOLLOW_BRUSH));
        return TRUE;
    }
    return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CButtonST::OnSetCursor(CWnd*, UINT, UINT) {
    if (!m_hCursor)
        return static_cast<BOOL>(Default());
    ::SetCursor(m_hCursor);
    // TRUE ends the handling, so no parent puts another cursor in place.
    return TRUE;
}

void CButtonST::EndHover() {
    // Several handlers call this for the same loss of hover; the test lets only the first one
    // repaint.
    if (!m_flat || !m_hover)
        return;
    m_hover = 0;
    Invalidate();
}

void CButtonST::OnKillFocus(CWnd*) {
    Default();
    EndHover();
}

void CButtonST::OnCancelMode() {
    Default();
    EndHover();
}

void CButtonST::OnActivate(UINT nState, CWnd*, BOOL) {
    Default();
    // Gaining activation changes nothing; only losing it ends the hover.
    if (nState == WA_INACTIVE)
        EndHover();
}

void CButtonST::OnEnable(BOOL bEnable) {
    Default();
    if (!bEnable) {
        // A disabled window takes no keyboard input, so the focus moves to the next tab stop, or
        // to the parent when there is none.
        if (CWnd* parent = GetParent()) {
            CWnd* next = parent->GetNextDlgTabItem(this);
            (next ? next : parent)->SetFocus();
        }
        EndHover();
    }
}

void CButtonST::OnMouseMove(UINT nFlags, CPoint point) {
    Default();
    // A press does not start hovering, and only a flat button tracks the mouse.
    if (((nFlags & MK_LBUTTON) && !m_hover) || !m_flat)
        return;
    // WindowFromPoint expects screen coordinates.
    ClientToScreen(&point);
    HWND under = ::WindowFromPoint(point);
    // With tracking of inactive windows on, the button's own handle stands in and the test below
    // passes; otherwise hovering needs an active window in this thread.
    HWND active = m_trackInactive ? m_hWnd : ::GetActiveWindow();
    if (under == m_hWnd && active) {
        // Already hovering: the sound and the repaint belong to the entry alone, not to each move.
        if (m_hover)
            return;
        m_hover = 1;
        Invalidate();
        PlayButtonSound(0);
        ArmLeaveTracking(m_hWnd);
    } else {
        // Reached while a held button still captures the mouse outside the window. The first test
        // then keeps hovering off until the button is released.
        EndHover();
    }
}

void CButtonST::OnMouseLeave() {
    EndHover();
}

void CButtonST::OnSysColorChange() {
    Default();
    // The stored pixels were taken under the old colours.
    DropBackground();
    // Puts system colours in all states, so colours set through SetStateColour are replaced too.
    ResetStateColours(TRUE);
}

UINT CButtonST::OnGetDlgCode() {
    auto code = static_cast<UINT>(Default());
    // The type bits now say owner-drawn, so the dialog learns from this answer whether the button
    // is the default one.
    return code | (m_defaultButton ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

// Does one thing per click: a check box toggles, else an attached menu opens, else a link is
// followed. A menu on a check box therefore does not open, and a link beside a menu is not used.
BOOL CButtonST::OnClicked() {
    SetFocus();
    PlayButtonSound(1);
    if (m_checkBoxMode) {
        m_check = !m_check;
        Invalidate();
    } else if (m_hMenu) {
        CRect window;
        GetWindowRect(&window);
        m_menuShown = 1;
        Invalidate();
        // Paints the open state now, because the menu call below does not return until the menu
        // closes.
        UpdateWindow();
        HMENU popup = ::GetSubMenu(m_hMenu, 0);
        // Sent and not posted, so the receiver has finished with the popup, for example enabling
        // its items, before it is shown.
        if (m_menuNotify.hWnd)
            ::SendMessage(m_menuNotify.hWnd, m_menuNotify.message, reinterpret_cast<WPARAM>(popup),
                          m_menuNotify.lParam);
        // The menu opens at the button's lower left corner and returns the chosen id instead of
        // sending it; 0 means it was closed without a choice.
        UINT command =
            static_cast<UINT>(::TrackPopupMenuEx(popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                                 window.left, window.bottom, m_hMenuOwner, nullptr));
        m_menuShown = 0;
        Invalidate();
        // Posted, so the owner handles the command after this click is over. The zero high word
        // makes it look like an ordinary menu command.
        if (command && m_hMenuOwner)
            ::PostMessage(m_hMenuOwner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    } else if (m_linkTarget[0]) {
        ::ShellExecute(nullptr, "open", m_linkTarget, nullptr, nullptr, SW_SHOWMAXIMIZED);
    }
    // FALSE lets the parent receive the click as well.
    return FALSE;
}

LRESULT CButtonST::OnSetStyle(WPARAM wParam, LPARAM lParam) {
    // A dialog moves its default button by sending this style. Only the two push button types
    // touch the flag; others leave it.
    UINT type = static_cast<UINT>(wParam) & kButtonStTypeBits;
    if (type == BS_DEFPUSHBUTTON)
        m_defaultButton = 1;
    else if (type == BS_PUSHBUTTON)
        m_defaultButton = 0;
    // The type sent is replaced, or the button would stop being owner-drawn: BS_DEFPUSHBUTTON
    // arrives as 1 and goes on as BS_OWNERDRAW.
    return DefWindowProc(BM_SETSTYLE, (wParam & ~static_cast<WPARAM>(kButtonStTypeBits)) | BS_OWNERDRAW,
                         lParam);
}

LRESULT CButtonST::OnSetCheck(WPARAM wParam, LPARAM) {
    if (m_checkBoxMode) {
        // There are only two states here, so indeterminate counts as checked.
        m_check = wParam == BST_CHECKED || wParam == BST_INDETERMINATE;
        Invalidate();
    }
    return 0;
}

LRESULT CButtonST::OnGetCheck(WPARAM, LPARAM) {
    // Answered from the member that clicks and BM_SETCHECK change, as an owner-drawn button keeps
    // no check state of its own.
    return m_check;
}
