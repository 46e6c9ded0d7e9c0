/*
 * Implements a report list whose reactions are switched by a single kind number. Mouse and key
 * messages arrive through the message map, while drawing requests and selection changes come back
 * from the parent through OnChildNotify. Most handlers end by sending a message to the parent, or
 * for some kinds to the grandparent, and then let the control do its default work. These messages
 * are sent synchronously and often carry pointers to local variables, so a receiver must not keep
 * them.
 */
#include "common/controls/zov_list_ctrl_base.h"

#include <algorithm>
#include <string_view>

#include "common/controls/gbk_text_cut.h"
#include "common/messages/registered_messages.h"
#include "platform/base/gbk.h"
#include "platform/base/string_table.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/message_map.h"
#include "platform/window/view.h"
#include "platform/window/win_thread.h"

namespace {

constexpr UINT kCheckBoxBitmap = 28604, kItemImageBitmap = 28601;
constexpr COLORREF kCheckMaskRed = RGB(255, 0, 0), kCheckMaskWhite = RGB(255, 255, 255);
constexpr COLORREF kItemImageMask = RGB(0, 128, 128);
constexpr int kImageSide = 16;
constexpr UINT kSelectedAndFocused = LVIS_SELECTED | LVIS_FOCUSED;
// The size includes the closing zero, so a longer text is cut to 255 bytes.
constexpr int kTextMax = 256;
constexpr COLORREF kSelectedItemGrey = 0xDADADA;
constexpr int kItemTextMax = 260;
constexpr UINT kDragInsideCursor = 28547, kDragOutsideCursor = 28548;
constexpr WPARAM kDragOutside = 0, kDragDropped = 1;
constexpr UINT kFirstNavigationKey = VK_SPACE, kLastNavigationKey = 0x29; // Space to the select key

HCURSOR listDragCursor(UINT id) {
    return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
}

} // namespace

IMPLEMENT_DYNCREATE(CZovListCtrlBase, CListCtrl)

BEGIN_MESSAGE_MAP(CZovListCtrlBase, CListCtrl)
ON_WM_CREATE()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_CHAR()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CZovListCtrlBase::CZovListCtrlBase() = default;

int CZovListCtrlBase::OnCreate(LPCREATESTRUCT) {
    // The control has to finish its own creation before it can accept extended styles.
    if (Default() == -1)
        return -1;
    if (!m_smallImages.m_hImageList)
        m_smallImages.Create(kCheckBoxBitmap, kImageSide, 0, kCheckMaskRed);
    SetExtendedStyle(LVS_EX_HEADERDRAGDROP);
    return 0;
}

// Without a window only the number is stored, and OnCreate does not apply it later. Call this
// after creation to get the images and styles of the kind.
void CZovListCtrlBase::SetListKind(BYTE nKind) {
    m_nListKind = nKind;
    if (!m_hWnd)
        return;
    // The same image list object is filled again below, so the old images must be released first.
    m_smallImages.DeleteImageList();
    switch (nKind) {
    case 18:
    case 19:
        // These kinds set no extended style here and keep the one the list already has.
        m_smallImages.Create(kCheckBoxBitmap, kImageSide, 0, kCheckMaskWhite);
        break;
    case 20:
        m_smallImages.Create(kItemImageBitmap, kImageSide, 0, kItemImageMask);
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
        break;
    case 21:
    case 22:
        // A custom bitmap id of 0 means none. The id is read only here, so it must be set before
        // the kind is.
        m_smallImages.Create(m_nCustomBitmap ? m_nCustomBitmap : kItemImageBitmap, kImageSide, 0,
                             kItemImageMask);
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
        break;
    default:
        m_smallImages.Create(kItemImageBitmap, kImageSide, 0, kItemImageMask);
        SetExtendedStyle(LVS_EX_HEADERDRAGDROP);
        break;
    }
    // Until this call the control still refers to the list deleted above, so it has to follow each
    // rebuild.
    SetImageList(&m_smallImages, LVSIL_SMALL);
}

CWnd* CZovListCtrlBase::owner() const {
    return GetParent();
}

// A null target falls back to the parent, so a kind that addresses the grandparent still reaches
// the parent when there is no grandparent. With no window to send to, the message is dropped.
void CZovListCtrlBase::notifyOwner(WPARAM wParam, LPARAM lParam, CWnd* target) {
    CWnd* to = target ? target : owner();
    if (to && to->m_hWnd)
        to->SendMessage(kZovListNotify, wParam, lParam);
}

// The meaning of lParam depends on the kind: a fixed number, the item's data, a pointer to the
// first column's text, or a pointer to an item record. Kinds without a case send nothing.
// OnMouseMove also calls this after a drag that returns nonzero.
void CZovListCtrlBase::OnLButtonDblClk(UINT nFlags, CPoint point) {
    Default();
    CWnd* to = owner();
    int mark = GetSelectionMark();
    if (!to || mark == -1)
        return;
    auto data = static_cast<LPARAM>(GetItemData(mark));
    CString text;
    switch (m_nListKind) {
    case 1:
    case 8:
        notifyOwner(kZovListDoubleClick, 10);
        break;
    case 2:
        notifyOwner(2, data);
        break;
    case 17:
        notifyOwner(kZovListDoubleClick, data, to->GetParent());
        break;
    case 4:
    case 16:
        text = GetItemText(mark, 0);
        notifyOwner(kZovListDoubleClick, reinterpret_cast<LPARAM>(&text));
        break;
    case 18:
    case 19: {
        LVITEM item{};
        item.mask = LVIF_IMAGE | LVIF_PARAM;
        item.iItem = mark;
        if (GetItem(&item))
            to->SendMessage(messages::CompileDragDataMessage(), kZovListDoubleClick,
                            reinterpret_cast<LPARAM>(&item));
        break;
    }
    case 21:
        notifyOwner(kZovListDoubleClick, data);
        to->SendMessage(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(point.x, point.y));
        break;
    case 22:
        notifyOwner(0x16, data);
        break;
    case 23:
        notifyOwner(0x17, 0);
        break;
    default:
        break;
    }
}

// With toggle set, nImage is ignored: image 1 becomes 0 and any other index becomes 1. Without it,
// nImage is written as it is.
void CZovListCtrlBase::setItemCheck(int nItem, bool toggle, int nImage) {
    LVITEM item{};
    item.mask = LVIF_IMAGE | LVIF_PARAM;
    item.iItem = nItem;
    if (!GetItem(&item))
        return;
    item.iImage = toggle ? (item.iImage == 1 ? 0 : 1) : nImage;
    // The mask is narrowed so that SetItem writes the image alone, then widened again because the
    // owner receives the record with both image and data.
    item.mask = LVIF_IMAGE;
    SetItem(&item);
    item.mask = LVIF_IMAGE | LVIF_PARAM;
    if (CWnd* to = owner())
        to->SendMessage(messages::CompileDragDataMessage(), reinterpret_cast<WPARAM>(to),
                        reinterpret_cast<LPARAM>(&item));
}

// Kind 20 hands the key to the grandparent and skips the list's own handling, unless there is no
// grandparent. Kind 21 passes a copy to a parent view and handles the key as well.
void CZovListCtrlBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (m_nListKind == 20) {
        CWnd* to = owner() ? owner()->GetParent() : nullptr;
        if (to) {
            to->SendMessage(WM_KEYDOWN, nChar, reinterpret_cast<LPARAM>(to));
            return;
        }
    } else if (m_nListKind == 21) {
        CWnd* to = owner();
        // Keys from 0x20 to 0x29, among them the arrows, Page Up and Page Down, stay with the
        // list. Other keys also go to the view.
        if (to && to->IsKindOf(RUNTIME_CLASS(CView)) &&
            (nChar < kFirstNavigationKey || nChar > kLastNavigationKey))
            to->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
    } else if (isCheckKind()) {
        bool control = ::GetKeyState(VK_CONTROL) < 0, shift = ::GetKeyState(VK_SHIFT) < 0;
        if (nChar == VK_SPACE) {
            int mark = GetSelectionMark();
            if (mark == -1)
                return;
            setItemCheck(mark, true, 0);
        } else if (nChar == 'A' && (control || shift)) {
            // Ctrl+A checks every item and Shift+A clears every item; with both held, Ctrl wins.
            // The owner gets one message per item, so 500 items mean 500 messages.
            for (int i = 0; i < GetItemCount(); ++i)
                setItemCheck(i, false, control ? 1 : 0);
        }
    }
    Default();
}

void CZovListCtrlBase::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Kind 20 never lets the list see the character, even when there is no main window to take it.
    if (m_nListKind == 20) {
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_CHAR, nChar, reinterpret_cast<LPARAM>(this));
        return;
    }
    if (m_nListKind == 21) {
        auto* mainFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
        if (CFrameWnd* active = mainFrame ? mainFrame->GetActiveFrame() : nullptr)
            active->SendMessage(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags));
    }
    Default();
}

void CZovListCtrlBase::OnMouseMove(UINT nFlags, CPoint point) {
    bool dragKind = m_nListKind != 4 && m_nListKind != 16 && m_nListKind != 17 && m_nListKind != 21;
    if ((nFlags & MK_LBUTTON) && m_bDragEnabled && dragKind) {
        int mark = GetSelectionMark();
        // A drag starts only from a marked item that is still selected. DragTrack returns 0 in
        // this class, so the double-click path below is for overrides that return something else.
        if (mark != -1 && (GetItemState(mark, LVIS_SELECTED) & LVIS_SELECTED) &&
            DragTrack(nFlags, point) != 0) {
            OnLButtonDblClk(nFlags, point);
            return;
        }
    }
    Default();
    // This comes after the default handling so that the arrow is the cursor that remains.
    if (m_nListKind == 21 && IsWindowVisible())
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

// All positions are compared in screen coordinates, and the list's bounds are taken once at the
// start. The loop runs only while the list holds the mouse capture, so losing it to another window
// ends the drag.
int CZovListCtrlBase::DragTrack(UINT, CPoint point) {
    CRect bounds;
    GetWindowRect(&bounds);
    CPoint start = point, at = point;
    ClientToScreen(&start);
    at = start;
    bool movedAcross = false, movedDown = false, cancelled = false;
    CWnd* dropOwner = m_nListKind == 8 ? owner() : nullptr;
    SetCapture();
    while (CWnd::GetCapture() == this) {
        MSG msg;
        // GetMessage returns 0 for the quit message, which this loop has now consumed. It is
        // posted again so that the outer message loop ends too.
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_KEYDOWN) {
            if (msg.wParam == VK_ESCAPE) {
                cancelled = true;
                break;
            }
            // Other key presses are swallowed during the drag.
            continue;
        }
        // The ending message is not dispatched, and its position is not read: the drop uses the
        // last mouse move.
        if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONDOWN)
            break;
        if (msg.message != WM_MOUSEMOVE) {
            ::DispatchMessage(&msg);
            continue;
        }
        // Positions are signed, since a captured mouse can report negative values left of or above
        // the window. They are relative to the window that got the message, hence msg.hwnd.
        at = CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
        ::ClientToScreen(msg.hwnd, &at);
        // Both flags stay set once raised. A drag from (100, 50) straight across to (300, 50)
        // never sets movedDown and so drops nothing.
        movedAcross |= at.x != start.x;
        movedDown |= at.y != start.y;
        bool inside = bounds.PtInRect(at) != FALSE;
        ::SetCursor(listDragCursor(inside ? kDragInsideCursor : kDragOutsideCursor));
        if (!inside && dropOwner)
            dropOwner->SendMessage(messages::CompileDragDataMessage(), kDragOutside,
                                   reinterpret_cast<LPARAM>(&at));
    }
    ReleaseCapture();
    // Escape gives the drag up: nothing is dropped wherever the pointer is.
    if (!cancelled && !bounds.PtInRect(at) && movedAcross && movedDown) {
        if (dropOwner)
            dropOwner->SendMessage(messages::CompileDragDataMessage(), kDragDropped,
                                   reinterpret_cast<LPARAM>(&at));
    } else {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    }
    return 0;
}

void CZovListCtrlBase::OnLButtonDown(UINT, CPoint point) {
    // The owner hears of the press before the check or the selection changes.
    notifyOwner(kZovListPressed, 0);
    if (isCheckKind()) {
        LVHITTESTINFO hit{};
        hit.pt = point;
        int item = HitTest(&hit);
        bool onBox = (hit.flags & LVHT_ONITEMICON) != 0;
        // Kind 18 toggles on a hit anywhere on the item, kind 19 only on its image. HitTest gives
        // -1 off the items.
        if (item >= 0 && (m_nListKind == 18 || onBox))
            setItemCheck(item, true, 0);
    }
    Default();
}

void CZovListCtrlBase::OnRButtonDown(UINT, CPoint) {
    if (m_nListKind == 20) {
        if (CWnd* to = owner() ? owner()->GetParent() : nullptr) {
            // The grandparent gets a button-up message at the moment of the press, with no
            // position, and the list skips its default handling.
            to->SendMessage(WM_RBUTTONUP, 0, 0);
            return;
        }
    }
    Default();
}

BOOL CZovListCtrlBase::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // The message is tested first, so the header is read only when lParam really points to one.
    if (message != WM_NOTIFY || !header || header->code != static_cast<UINT>(LVN_ITEMCHANGED))
        return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
    auto* change = reinterpret_cast<NMLISTVIEW*>(lParam);
    CWnd* to = owner();
    // This is an exact comparison: the owner is told only when the new state is selected and
    // focused together, not when it is just one of them.
    if (change->uNewState == kSelectedAndFocused && change->iItem != -1 && to) {
        auto data = static_cast<LPARAM>(GetItemData(change->iItem));
        CString text;
        switch (m_nListKind) {
        case 2:
        case 22:
            break;
        case 17:
            notifyOwner(17, data, to->GetParent());
            break;
        case 21:
            notifyOwner(21, data);
            break;
        case 4:
        case 8:
            text = GetItemText(change->iItem, 0);
            // The kind sits in the low 16 bits and the item's data above it: data 5 in a kind 8
            // list gives 0x50008.
            notifyOwner((static_cast<WPARAM>(data) << 16) | m_nListKind, reinterpret_cast<LPARAM>(&text));
            break;
        default:
            text = GetItemText(change->iItem, 0);
            notifyOwner(m_nListKind, reinterpret_cast<LPARAM>(&text));
            break;
        }
    }
    if (pResult)
        *pResult = 0;
    // TRUE marks the notification as handled, so the parent learns of the change only from the
    // messages sent above.
    return TRUE;
}

int CZovListCtrlBase::CollectCheckedListItems(CListCtrl& list, std::vector<StockArea*>& areas) {
    for (int i = 0; i < list.GetItemCount(); ++i) {
        char text[kTextMax] = {};
        LVITEM item{};
        item.mask = LVIF_IMAGE | LVIF_PARAM | LVIF_TEXT;
        item.iItem = i;
        item.pszText = text;
        item.cchTextMax = kTextMax;
        // An item that cannot be read is skipped like an unchecked one.
        if (!list.GetItem(&item) || item.iImage != 1)
            continue;
        auto* area = new StockArea;
        area->name = text;
        area->code = static_cast<LONG>(item.lParam);
        areas.push_back(area);
    }
    return static_cast<int>(areas.size());
}

CString CZovListCtrlBase::ShortenToRoom(HDC dc, const CString& text, int room) {
    auto widthOf = [dc](std::string_view part) {
        SIZE size{};
        GetTextExtentPoint32(dc, part.data(), static_cast<int>(part.size()), &size);
        return size.cx;
    };
    std::string_view whole(text, static_cast<size_t>(text.GetLength()));
    if (widthOf(whole) <= room)
        return text;
    size_t fits = 0;
    // Whole characters are stepped over, so a double-byte character is never split while
    // measuring.
    for (size_t at = 0; at < whole.size();) {
        size_t next = at + platform::GbkCharLength(whole, at);
        if (widthOf(whole.substr(0, next)) > room)
            break;
        fits = at = next;
    }
    // If 7 bytes of "ABCDEFGHIJ" fit, 3 are kept and the result is "ABC...". If nothing fits, only
    // the dots remain. The result is not measured again, so it can be wider than a very small
    // room.
    size_t keep = fits >= 4 ? fits - 4 : (fits >= 1 ? 1 : 0);
    return (CutGbkText(whole, keep) + "...").c_str();
}

void CZovListCtrlBase::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect rect(dis->rcItem);
    int item = static_cast<int>(dis->itemID);
    if (dis->itemState & ODS_FOCUS)
        dc->DrawFocusRect(&rect);
    // The background mode and text colour set below are undone by the matching RestoreDC.
    int saved = dc->SaveDC();

    LVITEM record{};
    record.mask = LVIF_IMAGE;
    record.iItem = item;
    GetItem(&record);
    CRect iconRect;
    if (!GetItemRect(record.iImage, &iconRect, LVIR_ICON))
        GetItemRect(0, &iconRect, LVIR_ICON);
    const int iconOffset = iconRect.right;

    CString text = GetItemText(item, 0).Left(kItemTextMax);
    dc->SetBkMode(TRANSPARENT);
    COLORREF back = GetBkColor();
    dc->FillSolidRect(&rect, back);
    CImageList* images = GetImageList(LVSIL_SMALL);
    // An index outside the image list means no image, and the highlight then starts at the left
    // edge.
    bool imageDrawn = images && record.iImage >= 0 && record.iImage < images->GetImageCount();
    auto drawImage = [&] {
        if (imageDrawn)
            images->Draw(dc, record.iImage, rect.TopLeft(), ILD_TRANSPARENT);
    };
    drawImage();
    if (dis->itemState & ODS_SELECTED) {
        SIZE extent{};
        GetTextExtentPoint32(*dc, text, text.GetLength(), &extent);
        CRect highlight = rect;
        highlight.left += imageDrawn ? kImageSide : 0;
        // The highlight never goes past the first column. With a text 50 wide and an icon offset
        // of 20 it is 50 + 1 + 30 = 81 wide, or 60 in a column of 60.
        highlight.right = highlight.left + std::min(extent.cx + 1 + iconOffset * 3 / 2, GetColumnWidth(0));
        dc->FillSolidRect(&highlight, kSelectedItemGrey);
    } else {
        dc->FillSolidRect(&rect, back);
    }
    // For an unselected item the fill just above covered the image, so it is drawn again.
    drawImage();

    COLORREF previous = dc->SetTextColor(GetTextColor());
    int position = rect.left + iconOffset;
    // The first empty text ends the loop, so columns to the right of an empty cell are not drawn.
    for (int column = 0; !text.IsEmpty(); text = GetItemText(item, ++column).Left(kItemTextMax)) {
        int margin = column == 0 ? 4 : 6;
        int room = GetColumnWidth(column) - margin;
        if (position == rect.left + iconOffset)
            room -= iconOffset;
        CString shown = ShortenToRoom(*dc, text, room);
        // A column narrower than its margin gives a negative room; the limit at 0 keeps the
        // rectangle from turning inside out.
        CRect clip(position + margin, rect.top + 2, position + margin + std::max(0, room), rect.bottom);
        ::DrawText(*dc, shown, shown.GetLength(), &clip, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
        position += room + margin;
        // For the item under the pointer, the columns after the first use the colour the device
        // context had before.
        if (column == 0 && item == GetHotItem())
            dc->SetTextColor(previous);
    }
    dc->RestoreDC(saved);
}
