#include "common/controls/zov_button.h"

#include <algorithm>

#include "common/controls/button_tracking.h"
#include "common/controls/global_ui_data.h"
#include "platform/base/string_table.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/load_image.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/window_api.h"

namespace {

constexpr UINT kButtonTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr UINT kLoadMap3dColours = 0x00001000;
constexpr int kImageGap = 5;

// The interface data's system colours, in the table's order.
enum SystemColourSlot { kFace = 0, kShadow = 1, kHighlight = 2, kText = 3, kDarkShadow = 5, kLight = 6 };

COLORREF systemColour(SystemColourSlot slot) {
    return GetGlobalUiData().Colours().crSystem[slot];
}

SIZE bitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

bool keyOrButtonDown(UINT flags) {
    return (flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL)) != 0;
}

} // namespace

IMPLEMENT_DYNAMIC(CZovButton, CButton)

BEGIN_MESSAGE_MAP(CZovButton, CButton)
ON_MESSAGE(WM_ERASEBKGND, &CZovButton::OnEraseBkgnd)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_CANCELMODE, &CZovButton::OnCancelModeMessage)
ON_MESSAGE(WM_SETCURSOR, &CZovButton::OnSetCursorMessage)
ON_MESSAGE(BM_SETSTYLE, &CZovButton::OnSetStyle)
END_MESSAGE_MAP()

CZovButton::CZovButton()
    : m_pFont(GetGlobalUiData().RegularFont()), m_pBackColour(&GetGlobalUiData().Colours().crSystem[kFace]),
      m_pTextColour(&GetGlobalUiData().Colours().crSystem[kText]) {}

CZovButton::~CZovButton() {
    FreeImages();
    if (m_tip.m_hWnd)
        m_tip.DestroyWindow();
}

void CZovButton::FreeImages() {
    if (m_bOwnsImages) {
        if (m_hBitmap)
            DeleteObject(m_hBitmap);
        if (m_hHoverBitmap)
            DeleteObject(m_hHoverBitmap);
        if (m_hIcon)
            DestroyIcon(m_hIcon);
        if (m_hHoverIcon)
            DestroyIcon(m_hHoverIcon);
    }
    m_hIcon = m_hHoverIcon = nullptr;
    m_hBitmap = m_hHoverBitmap = nullptr;
    m_bOwnsImages = 0;
    m_sizeImage = CSize(0, 0);
}

void CZovButton::SetIcon(HICON hIcon, BOOL bOwns, HICON hHoverIcon) {
    FreeImages();
    if (!hIcon)
        return;
    m_hIcon = hIcon;
    m_hHoverIcon = hHoverIcon;
    m_bOwnsImages = bOwns;
    ICONINFO info{};
    if (GetIconInfo(hIcon, &info)) {
        SIZE size = bitmapSize(info.hbmColor ? info.hbmColor : info.hbmMask);
        m_sizeImage = CSize(size.cx, info.hbmColor ? size.cy : size.cy / 2);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
    }
}

void CZovButton::SetBitmap(HBITMAP hBitmap, BOOL bOwns, HBITMAP hHoverBitmap) {
    FreeImages();
    if (!hBitmap)
        return;
    m_hBitmap = hBitmap;
    m_hHoverBitmap = hHoverBitmap;
    m_bOwnsImages = bOwns;
    SIZE size = bitmapSize(hBitmap);
    m_sizeImage = CSize(size.cx, size.cy);
}

void CZovButton::LoadBitmaps(UINT nBitmapId, UINT nHoverBitmapId) {
    FreeImages();
    if (!nBitmapId)
        return;
    auto load = [](UINT id) {
        return static_cast<HBITMAP>(LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0,
                                              LR_CREATEDIBSECTION | kLoadMap3dColours));
    };
    HBITMAP bitmap = load(nBitmapId);
    if (!bitmap) {
        ShowWindow(SW_HIDE);
        return;
    }
    SetBitmap(bitmap, TRUE, nHoverBitmapId ? load(nHoverBitmapId) : nullptr);
}

void CZovButton::SetFont(CFont* pFont, BOOL bRedraw) {
    m_pFont = pFont;
    if (m_hWnd && pFont)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont->m_hObject), bRedraw);
}

void CZovButton::SetToolTipText(LPCTSTR lpszText) {
    if (!lpszText) {
        if (m_tip.m_hWnd)
            m_tip.Activate(FALSE);
        return;
    }
    if (m_tip.m_hWnd) {
        m_tip.UpdateTipText(lpszText, this);
    } else if (m_tip.Create(this, TTS_ALWAYSTIP)) {
        m_tip.AddTool(this, lpszText);
    }
    if (m_tip.m_hWnd)
        m_tip.Activate(TRUE);
}

CSize CZovButton::SizeToContent(CSize* pSize, BOOL bKeepSize) {
    CString text;
    GetWindowText(text);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetGlobalUiData().RegularFont()->m_hObject);
    SIZE extent{};
    GetTextExtentPoint32(dc, text, text.GetLength(), &extent);
    SelectObject(dc, old);
    DeleteDC(dc);
    CSize size(extent.cx + m_sizeImage.cx + 10 + (text.IsEmpty() ? 0 : 10),
               std::max<int>(extent.cy, m_sizeImage.cy) + 10);
    if (!bKeepSize)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (pSize)
        *pSize = size;
    return size;
}

void CZovButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

BOOL CZovButton::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style = (cs.style & ~BS_TYPEMASK) | BS_OWNERDRAW;
    return CButton::PreCreateWindow(cs);
}

BOOL CZovButton::PreTranslateMessage(MSG* pMsg) {
    if (m_tip.m_hWnd &&
        (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONUP || pMsg->message == WM_MOUSEMOVE))
        m_tip.RelayEvent(pMsg);
    return CButton::PreTranslateMessage(pMsg);
}

void CZovButton::DrawFocus(CDC* pDC, CRect rect) {
    rect.DeflateRect(m_nFaceStyle == kFaceFlat ? 2 : 3, m_nFaceStyle == kFaceFlat ? 2 : 3);
    pDC->DrawFocusRect(&rect);
}

void CZovButton::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect rect(dis->rcItem);
    dc->FillSolidRect(&rect, *m_pBackColour);
    if (dis->itemState & ODS_FOCUS)
        DrawFocus(dc, rect);
    if (m_nFaceStyle != kFaceNoBorder) {
        if ((m_bPressed && m_bHovered) || (dis->itemState & ODS_SELECTED)) {
            dc->Draw3dRect(&rect, systemColour(kDarkShadow), systemColour(kHighlight));
            rect.DeflateRect(1, 1);
            if (m_nFaceStyle != kFaceFlat) {
                dc->Draw3dRect(&rect, systemColour(kShadow), systemColour(kLight));
                rect.DeflateRect(1, 1);
            }
            rect.left += m_sizePressedOffset.cx;
            rect.top += m_sizePressedOffset.cy;
        } else if (m_nFaceStyle != kFaceFlat || m_bHovered) {
            dc->Draw3dRect(&rect, systemColour(kHighlight), systemColour(kDarkShadow));
            rect.DeflateRect(1, 1);
            if (m_nFaceStyle == kFace3D || (m_nFaceStyle == kFaceSemiFlat && m_bHovered)) {
                dc->Draw3dRect(&rect, systemColour(kLight), systemColour(kShadow));
                rect.DeflateRect(1, 1);
            }
        } else {
            rect.DeflateRect(2, 2);
        }
    }
    DrawContent(dc, rect, dis->itemState);
}

void CZovButton::DrawContent(CDC* pDC, CRect rect, UINT nState) {
    CString text;
    GetWindowText(text);
    CRect image, textRect = rect;
    if (m_sizeImage.cx) {
        if (text.IsEmpty()) {
            image = rect;
        } else if (m_bIconRight) {
            image = CRect(rect.right - m_sizeImage.cx - kImageGap, rect.top, rect.right, rect.bottom);
            textRect.right = image.left;
        } else {
            image = CRect(rect.left, rect.top, rect.left + m_sizeImage.cx + kImageGap, rect.bottom);
            textRect.left = image.right;
        }
        int x = image.left + (image.Width() - m_sizeImage.cx) / 2;
        int y =
            m_sizeImage.cy > image.Height() ? image.top : image.top + (image.Height() - m_sizeImage.cy) / 2;
        image = CRect(x, y, x + m_sizeImage.cx, y + m_sizeImage.cy);
    }
    HGDIOBJ oldFont = m_pFont && m_pFont->m_hObject ? pDC->SelectObject(m_pFont->m_hObject) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    if (nState & ODS_DISABLED) {
        CRect shadow = textRect;
        shadow.OffsetRect(1, 1);
        pDC->SetTextColor(systemColour(kHighlight));
        ::DrawText(*pDC, text, -1, &shadow, kButtonTextFormat);
    }
    pDC->SetTextColor(*m_pTextColour);
    ::DrawText(*pDC, text, -1, &textRect, kButtonTextFormat);
    UINT stateFlags = (nState & ODS_DISABLED) ? DSS_DISABLED : DSS_NORMAL;
    HICON icon = m_bHovered && m_hHoverIcon ? m_hHoverIcon : m_hIcon;
    HBITMAP bitmap = m_bHovered && m_hHoverBitmap ? m_hHoverBitmap : m_hBitmap;
    if (icon)
        pDC->DrawState(image.TopLeft(), m_sizeImage, icon, stateFlags | DST_ICON);
    else if (bitmap)
        pDC->DrawState(image.TopLeft(), m_sizeImage, bitmap, stateFlags | DST_BITMAP);
    if (oldFont)
        pDC->SelectObject(oldFont);
}

void CZovButton::repaintNow() {
    Invalidate();
    UpdateWindow();
}

LRESULT CZovButton::OnEraseBkgnd(WPARAM, LPARAM) {
    return TRUE;
}

void CZovButton::OnMouseMove(UINT nFlags, CPoint point) {
    m_bInside = 0;
    bool changed = false;
    bool leftDown = (nFlags & MK_LBUTTON) != 0;
    if (leftDown || m_nFaceStyle != kFace3D) {
        CRect client;
        GetClientRect(&client);
        if (client.PtInRect(point)) {
            m_bInside = 1;
            if (!m_bHovered) {
                m_bHovered = 1;
                changed = true;
            }
            if (leftDown && !m_bPressed) {
                m_bPressed = 1;
                changed = true;
            }
            if (!m_bCapturing) {
                SetCapture();
                m_bCapturing = 1;
                changed = true;
            }
        } else {
            if (leftDown) {
                changed = changed || m_bPressed;
                m_bPressed = 0;
            } else {
                changed = changed || m_bHovered;
                m_bHovered = 0;
            }
            if (m_bCapturing && !keyOrButtonDown(nFlags)) {
                ::ReleaseCapture();
                m_bCapturing = 0;
                changed = true;
            }
        }
    }
    if (changed)
        repaintNow();
    Default();
}

void CZovButton::OnLButtonDown(UINT, CPoint) {
    m_bPressed = m_bHovered = 1;
    if (!m_bCapturing) {
        SetCapture();
        m_bCapturing = 1;
    }
    repaintNow();
    Default();
}

void CZovButton::OnLButtonUp(UINT, CPoint) {
    m_bPressed = m_bHovered = 0;
    repaintNow();
    Default();
    if (m_bCapturing) {
        ::ReleaseCapture();
        m_bCapturing = 0;
    }
}

LRESULT CZovButton::OnCancelModeMessage(WPARAM, LPARAM) {
    LRESULT result = Default();
    if (m_bCapturing) {
        ::ReleaseCapture();
        m_bCapturing = 0;
        repaintNow();
    }
    return result;
}

LRESULT CZovButton::OnSetCursorMessage(WPARAM, LPARAM lParam) {
    if (m_hCursor && LOWORD(lParam) == HTCLIENT) {
        ::SetCursor(m_hCursor);
        return TRUE;
    }
    return Default();
}

LRESULT CZovButton::OnSetStyle(WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(BM_SETSTYLE, OwnerDrawnStyle(wParam), lParam);
}
