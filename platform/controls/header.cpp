// The header control: a row of column titles that the user clicks, resizes at their dividers and
// drags into a new order, telling its parent through HDN_* notifications.
#include "platform/controls/header.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/controls/commctrl_support.h"
#include "platform/controls/custom_draw.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/owner_draw.h"
#include "platform/window/paint_api.h"
#include "platform/window/system_classes.h"

namespace platform {
namespace {

// How far either side of a divider the mouse grabs it.
const int kDividerGrip = 4;
const int kTextMargin = 6;

struct HeaderItem {
    ItemText text;
    int cxy = 0;
    int fmt = HDF_LEFT | HDF_STRING;
    LPARAM lParam = 0;
    int iImage = 0;
    HBITMAP hbm = nullptr;

    // The fields the record's mask names, all but the order: placing an item moves the others too.
    void Take(const HDITEM& in) {
        if (in.mask & HDI_WIDTH)
            cxy = std::max(0, in.cxy);
        if (in.mask & HDI_TEXT)
            text.Set(in.pszText);
        if (in.mask & HDI_FORMAT)
            fmt = in.fmt;
        if (in.mask & HDI_LPARAM)
            lParam = in.lParam;
        if (in.mask & HDI_IMAGE)
            iImage = in.iImage;
        if (in.mask & HDI_BITMAP)
            hbm = in.hbm;
    }
};

class Header : public TableControl<Header> {
public:
    explicit Header(HWND window) : TableControl(window, kPaintsWhole) {}
    static const Table& Messages();

private:
    enum class Mode { None, Pressing, Tracking, Dragging };

    int Count() const { return static_cast<int>(items_.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    int Height() const { return FontHeight(Font()) + 6; }
    RECT ItemRect(int index) const;
    // The item under the point and whether it is on a divider (the item left of the divider).
    int HitTest(POINT pt, UINT* flags) const;
    // Whether the mouse is over a divider, where a press resizes and a double click fits.
    bool OverDivider() const;
    int Insert(int index, const HDITEM& item);
    BOOL Delete(int index);
    BOOL GetItem(int index, HDITEM* out);
    // Sets the fields of `in`, telling the parent before and after; false when it refused.
    BOOL SetItem(int index, const HDITEM& in, bool notify);
    LRESULT NotifyItem(UINT code, int index, int button, HDITEM* item) const;
    std::string TextOf(int index);
    void MoveToOrder(int index, int order);
    int DropOrder(int x) const;
    void Paint(HDC dc, const RECT& dirty) override;

    // The messages, one handler each.
    LRESULT OnGetItemCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnLayout(WPARAM wParam, LPARAM lParam);
    LRESULT OnHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetImageList(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetImageList(WPARAM wParam, LPARAM lParam);
    LRESULT OnOrderToIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetOrderArray(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetOrderArray(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    void PaintItem(HDC dc, int index, COLORREF textColor);
    void OnButtonDown(POINT pt, bool dbl);
    void OnMouseMove(POINT pt);
    void OnButtonUp(POINT pt);

    std::vector<HeaderItem> items_;
    std::vector<int> order_;
    HIMAGELIST images_ = nullptr;
    Mode mode_ = Mode::None;
    int active_ = -1;
    POINT downAt_{};
    int trackStartWidth_ = 0;
};

RECT Header::ItemRect(int index) const {
    RECT client;
    GetClientRect(hwnd, &client);
    int x = 0;
    for (int i : order_) {
        if (i == index)
            return RECT{x, 0, x + items_[static_cast<size_t>(i)].cxy, client.bottom};
        x += items_[static_cast<size_t>(i)].cxy;
    }
    return RECT{};
}

int Header::HitTest(POINT pt, UINT* flags) const {
    RECT client;
    GetClientRect(hwnd, &client);
    *flags = 0;
    if (pt.y < 0)
        *flags |= HHT_ABOVE;
    if (pt.y >= client.bottom)
        *flags |= HHT_BELOW;
    if (pt.x < 0)
        *flags |= HHT_TOLEFT;
    if (pt.x >= client.right)
        *flags |= HHT_TORIGHT;
    if (*flags)
        return -1;
    // Dividers first, from the right so a zero-width column can be pulled open again.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        RECT r = ItemRect(*it);
        if (pt.x >= r.right - kDividerGrip && pt.x < r.right + kDividerGrip) {
            *flags = HHT_ONDIVIDER;
            return *it;
        }
    }
    for (int i : order_) {
        RECT r = ItemRect(i);
        if (pt.x >= r.left && pt.x < r.right) {
            *flags = HHT_ONHEADER;
            return i;
        }
    }
    *flags = HHT_NOWHERE;
    return -1;
}

bool Header::OverDivider() const {
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(hwnd, &at);
    UINT flags = 0;
    return HitTest(at, &flags) >= 0 && flags == HHT_ONDIVIDER;
}

int Header::Insert(int index, const HDITEM& in) {
    index = std::clamp(index, 0, Count());
    HeaderItem item;
    item.Take(in);
    items_.insert(items_.begin() + index, item);
    for (int& o : order_)
        if (o >= index)
            ++o;
    // Without an order the item is shown at its own index, as a list's records of its columns expect.
    int order = std::clamp((in.mask & HDI_ORDER) ? in.iOrder : index, 0, Count() - 1);
    order_.insert(order_.begin() + order, index);
    InvalidateRect(hwnd, nullptr, TRUE);
    return index;
}

BOOL Header::Delete(int index) {
    if (!Valid(index))
        return FALSE;
    items_.erase(items_.begin() + index);
    order_.erase(std::find(order_.begin(), order_.end(), index));
    for (int& o : order_)
        if (o > index)
            --o;
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

std::string Header::TextOf(int index) {
    HeaderItem& item = items_[static_cast<size_t>(index)];
    if (!item.text.callback)
        return item.text.text;
    char buffer[260] = "";
    struct {
        NMHDR hdr;
        int iItem;
        UINT mask;
        LPSTR pszText;
        int cchTextMax;
        int iImage;
        LPARAM lParam;
    } info{};
    info.iItem = index;
    info.mask = HDI_TEXT;
    info.pszText = buffer;
    info.cchTextMax = sizeof buffer;
    info.lParam = item.lParam;
    Notify(&info.hdr, HDN_GETDISPINFO);
    return info.pszText && info.pszText != LPSTR_TEXTCALLBACK ? std::string(info.pszText) : std::string();
}

BOOL Header::GetItem(int index, HDITEM* out) {
    if (!Valid(index) || !out)
        return FALSE;
    const HeaderItem& item = items_[static_cast<size_t>(index)];
    if (out->mask & HDI_WIDTH)
        out->cxy = item.cxy;
    if (out->mask & HDI_TEXT) {
        if (item.text.callback)
            out->pszText = LPSTR_TEXTCALLBACK;
        else
            CopyText(item.text.text, out->pszText, out->cchTextMax);
    }
    if (out->mask & HDI_FORMAT)
        out->fmt = item.fmt;
    if (out->mask & HDI_LPARAM)
        out->lParam = item.lParam;
    if (out->mask & HDI_IMAGE)
        out->iImage = item.iImage;
    if (out->mask & HDI_BITMAP)
        out->hbm = item.hbm;
    if (out->mask & HDI_ORDER)
        out->iOrder = static_cast<int>(std::find(order_.begin(), order_.end(), index) - order_.begin());
    return TRUE;
}

LRESULT Header::NotifyItem(UINT code, int index, int button, HDITEM* item) const {
    NMHEADER nm{};
    nm.iItem = index;
    nm.iButton = button;
    nm.pitem = item;
    return Notify(&nm.hdr, code);
}

BOOL Header::SetItem(int index, const HDITEM& in, bool notify) {
    if (!Valid(index))
        return FALSE;
    HDITEM copy = in;
    if (notify && NotifyItem(HDN_ITEMCHANGING, index, 0, &copy))
        return FALSE;
    if (!Valid(index))
        return FALSE;
    items_[static_cast<size_t>(index)].Take(in);
    if (in.mask & HDI_ORDER)
        MoveToOrder(index, in.iOrder);
    InvalidateRect(hwnd, nullptr, TRUE);
    if (notify)
        NotifyItem(HDN_ITEMCHANGED, index, 0, &copy);
    return TRUE;
}

void Header::MoveToOrder(int index, int order) {
    order_.erase(std::find(order_.begin(), order_.end(), index));
    order = std::clamp(order, 0, static_cast<int>(order_.size()));
    order_.insert(order_.begin() + order, index);
}

int Header::DropOrder(int x) const {
    int order = 0, left = 0;
    for (int i : order_) {
        int w = items_[static_cast<size_t>(i)].cxy;
        if (x < left + w / 2)
            return order;
        left += w;
        ++order;
    }
    return Count() - 1;
}

void Header::Paint(HDC dc, const RECT&) {
    RECT client;
    GetClientRect(hwnd, &client);
    FillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(dc, Font());
    // The header's record is an NMCUSTOMDRAW. A list view hands its header's stages on to its own
    // parent, where code written for the list's records may read them as one of those; the record
    // therefore sits in zeroed room for the list's record.
    NMLVCUSTOMDRAW room{};
    NMCUSTOMDRAW& cd = room.nmcd;
    cd.hdc = dc;
    cd.rc = client;
    CustomDrawPass pass(hwnd, GetParent(hwnd), cd);
    if (pass.PrePaint()) {
        std::vector<int> order = order_;
        for (int index : order) {
            if (!Valid(index))
                break;
            NMLVCUSTOMDRAW itemRoom = room;
            NMCUSTOMDRAW& item = itemRoom.nmcd;
            item.rc = ItemRect(index);
            item.dwItemSpec = static_cast<DWORD_PTR>(index);
            item.uItemState = mode_ == Mode::Pressing && active_ == index ? CDIS_SELECTED : 0;
            item.lItemlParam = items_[static_cast<size_t>(index)].lParam;
            // The parent may choose the text colour by setting it in the DC.
            SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
            bool drawItem = pass.ItemPrePaint(item);
            if (!pass.Alive())
                return;
            if (!Valid(index))
                break;
            if (drawItem)
                PaintItem(dc, index, GetTextColor(dc));
            if (!(pass.ItemAnswer() & CDRF_NEWFONT))
                SelectObject(dc, Font());
            if (!pass.ItemPostPaint(item))
                return;
        }
    }
    FillSolid(dc, RECT{client.left, client.bottom - 1, client.right, client.bottom},
              GetSysColor(COLOR_BTNSHADOW));
    pass.PostPaint();
    if (pass.Alive())
        SelectObject(dc, oldFont);
}

void Header::PaintItem(HDC dc, int index, COLORREF textColor) {
    RECT r = ItemRect(index);
    HeaderItem& item = items_[static_cast<size_t>(index)];
    bool pressed = mode_ == Mode::Pressing && active_ == index;
    if (item.fmt & HDF_OWNERDRAW) {
        platform::SendDrawItem(hwnd, ODT_HEADER, static_cast<UINT>(index), pressed ? ODS_SELECTED : 0, dc, r,
                               static_cast<ULONG_PTR>(item.lParam));
        if (!Valid(index))
            return;
    } else {
        RECT inner{r.left + kTextMargin, r.top, r.right - kTextMargin, r.bottom};
        if (pressed)
            OffsetRect(&inner, 1, 1);
        if ((item.fmt & HDF_IMAGE) && images_) {
            int cx = 0, cy = 0;
            ImageList_GetIconSize(images_, &cx, &cy);
            ImageList_Draw(images_, item.iImage, dc, inner.left, (inner.top + inner.bottom - cy) / 2,
                           ILD_TRANSPARENT);
            inner.left += cx + 2;
        }
        if (item.fmt & (HDF_SORTUP | HDF_SORTDOWN)) {
            RECT arrow{inner.right - 9, inner.top, inner.right, inner.bottom};
            int cx = (arrow.left + arrow.right) / 2, cy = (arrow.top + arrow.bottom) / 2;
            for (int row = 0; row < 4; ++row) {
                int y = (item.fmt & HDF_SORTUP) ? cy - 2 + row : cy + 1 - row;
                for (int x = cx - row; x <= cx + row; ++x)
                    SetPixel(dc, x, y, GetSysColor(COLOR_BTNSHADOW));
            }
            inner.right = arrow.left - 2;
        }
        UINT align = (item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT    ? DT_RIGHT
                     : (item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                                                                  : DT_LEFT;
        DrawCellText(dc, TextOf(index), inner, align, textColor);
    }
    // The divider on the right.
    FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, GetSysColor(COLOR_BTNSHADOW));
}

void Header::OnButtonDown(POINT pt, bool dbl) {
    UINT flags = 0;
    int index = HitTest(pt, &flags);
    if (index < 0)
        return;
    if (dbl) {
        NotifyItem(flags == HHT_ONDIVIDER ? HDN_DIVIDERDBLCLICK : HDN_ITEMDBLCLICK, index, 0, nullptr);
        return;
    }
    downAt_ = pt;
    active_ = index;
    if (flags == HHT_ONDIVIDER) {
        if (NotifyItem(HDN_BEGINTRACK, index, 0, nullptr))
            return;
        mode_ = Mode::Tracking;
        trackStartWidth_ = items_[static_cast<size_t>(index)].cxy;
    } else if (Style() & (HDS_BUTTONS | HDS_DRAGDROP)) {
        mode_ = Mode::Pressing;
        InvalidateRect(hwnd, nullptr, TRUE);
    } else {
        return;
    }
    SetCapture(hwnd);
}

void Header::OnMouseMove(POINT pt) {
    if (!Valid(active_))
        return;
    if (mode_ == Mode::Tracking) {
        HDITEM item{};
        item.mask = HDI_WIDTH;
        item.cxy = std::max(0, trackStartWidth_ + pt.x - downAt_.x);
        if (NotifyItem(HDN_TRACK, active_, 0, &item) == 0 && (Style() & HDS_FULLDRAG))
            SetItem(active_, item, true);
    } else if (mode_ == Mode::Pressing && (Style() & HDS_DRAGDROP) &&
               std::abs(pt.x - downAt_.x) > GetSystemMetrics(SM_CXDRAG)) {
        if (NotifyItem(HDN_BEGINDRAG, active_, 0, nullptr) == 0)
            mode_ = Mode::Dragging;
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

void Header::OnButtonUp(POINT pt) {
    Mode mode = mode_;
    int index = active_;
    mode_ = Mode::None;
    active_ = -1;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    InvalidateRect(hwnd, nullptr, TRUE);
    if (!Valid(index))
        return;
    if (mode == Mode::Tracking) {
        HDITEM item{};
        item.mask = HDI_WIDTH;
        item.cxy = std::max(0, trackStartWidth_ + pt.x - downAt_.x);
        if (NotifyItem(HDN_ENDTRACK, index, 0, &item) == 0)
            SetItem(index, item, true);
    } else if (mode == Mode::Pressing) {
        UINT flags = 0;
        if (HitTest(pt, &flags) == index && (Style() & HDS_BUTTONS))
            NotifyItem(HDN_ITEMCLICK, index, 0, nullptr);
    } else if (mode == Mode::Dragging) {
        HDITEM item{};
        item.mask = HDI_ORDER;
        item.iOrder = DropOrder(pt.x);
        if (NotifyItem(HDN_ENDDRAG, index, 0, &item) == 0 && Valid(index))
            MoveToOrder(index, item.iOrder);
    }
}

// ---------------------------------------------------------------------------------------------------
// The messages.

const Header::Table& Header::Messages() {
    static const Table table{
        {HDM_GETITEMCOUNT, &Header::OnGetItemCount},
        {HDM_INSERTITEMA, &Header::OnInsertItem},
        {HDM_DELETEITEM, &Header::OnDeleteItem},
        {HDM_GETITEMA, &Header::OnGetItem},
        {HDM_SETITEMA, &Header::OnSetItem},
        {HDM_LAYOUT, &Header::OnLayout},
        {HDM_HITTEST, &Header::OnHitTest},
        {HDM_GETITEMRECT, &Header::OnGetItemRect},
        {HDM_SETIMAGELIST, &Header::OnSetImageList},
        {HDM_GETIMAGELIST, &Header::OnGetImageList},
        {HDM_ORDERTOINDEX, &Header::OnOrderToIndex},
        {HDM_GETORDERARRAY, &Header::OnGetOrderArray},
        {HDM_SETORDERARRAY, &Header::OnSetOrderArray},
        {WM_LBUTTONDOWN, &Header::AtPoint<&Header::OnButtonDown, false>},
        {WM_LBUTTONDBLCLK, &Header::AtPoint<&Header::OnButtonDown, true>},
        {WM_SETCURSOR, &Header::OnSetCursor},
        {WM_MOUSEMOVE, &Header::AtPoint<&Header::OnMouseMove>},
        {WM_LBUTTONUP, &Header::AtPoint<&Header::OnButtonUp>},
        {WM_RBUTTONUP, &Header::OnRButtonUp},
        {WM_CAPTURECHANGED, &Header::OnCaptureChanged},
    };
    return table;
}

LRESULT Header::OnGetItemCount(WPARAM, LPARAM) {
    return Count();
}

LRESULT Header::OnInsertItem(WPARAM wParam, LPARAM lParam) {
    return lParam ? Insert(static_cast<int>(wParam), *reinterpret_cast<HDITEM*>(lParam)) : -1;
}

LRESULT Header::OnDeleteItem(WPARAM wParam, LPARAM) {
    return Delete(static_cast<int>(wParam));
}

LRESULT Header::OnGetItem(WPARAM wParam, LPARAM lParam) {
    return GetItem(static_cast<int>(wParam), reinterpret_cast<HDITEM*>(lParam));
}

LRESULT Header::OnSetItem(WPARAM wParam, LPARAM lParam) {
    return lParam ? SetItem(static_cast<int>(wParam), *reinterpret_cast<HDITEM*>(lParam), true) : FALSE;
}

LRESULT Header::OnLayout(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
    if (!layout || !layout->prc || !layout->pwpos)
        return FALSE;
    int height = (Style() & HDS_HIDDEN) ? 0 : Height();
    *layout->pwpos = WINDOWPOS{
        hwnd,   nullptr, layout->prc->left, layout->prc->top, layout->prc->right - layout->prc->left,
        height, 0};
    layout->prc->top += height;
    return TRUE;
}

LRESULT Header::OnHitTest(WPARAM, LPARAM lParam) {
    auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
    if (!info)
        return -1;
    info->iItem = HitTest(info->pt, &info->flags);
    return info->iItem;
}

LRESULT Header::OnGetItemRect(WPARAM wParam, LPARAM lParam) {
    if (!Valid(static_cast<int>(wParam)) || !lParam)
        return FALSE;
    *reinterpret_cast<RECT*>(lParam) = ItemRect(static_cast<int>(wParam));
    return TRUE;
}

LRESULT Header::OnSetImageList(WPARAM, LPARAM lParam) {
    HIMAGELIST old = std::exchange(images_, reinterpret_cast<HIMAGELIST>(lParam));
    InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT Header::OnGetImageList(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(images_);
}

LRESULT Header::OnOrderToIndex(WPARAM wParam, LPARAM) {
    return wParam < order_.size() ? order_[wParam] : static_cast<LRESULT>(wParam);
}

LRESULT Header::OnGetOrderArray(WPARAM wParam, LPARAM lParam) {
    auto* out = reinterpret_cast<int*>(lParam);
    if (!out || static_cast<int>(wParam) < Count())
        return FALSE;
    std::copy(order_.begin(), order_.end(), out);
    return TRUE;
}

LRESULT Header::OnSetOrderArray(WPARAM wParam, LPARAM lParam) {
    auto* in = reinterpret_cast<const int*>(lParam);
    if (!in || static_cast<int>(wParam) != Count())
        return FALSE;
    std::vector<int> order(in, in + wParam), sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < Count(); ++i)
        if (sorted[static_cast<size_t>(i)] != i)
            return FALSE;
    order_ = order;
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT Header::OnSetCursor(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(lParam) == HTCLIENT && OverDivider()) {
        SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    return DefWindowProc(hwnd, WM_SETCURSOR, wParam, lParam);
}

LRESULT Header::OnRButtonUp(WPARAM, LPARAM) {
    Notify(NM_RCLICK);
    return 0;
}

LRESULT Header::OnCaptureChanged(WPARAM, LPARAM lParam) {
    if (mode_ != Mode::None && reinterpret_cast<HWND>(lParam) != hwnd) {
        mode_ = Mode::None;
        active_ = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    return 0;
}

const SystemClass headerClass(ControlClass(WC_HEADER, ControlProc<Header>));

} // namespace
} // namespace platform

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_HEADER, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CHeaderCtrl::GetItemCount() const {
    return static_cast<int>(::SendMessage(m_hWnd, HDM_GETITEMCOUNT, 0, 0));
}

int CHeaderCtrl::InsertItem(int nPos, HDITEM* phdi) {
    return static_cast<int>(
        ::SendMessage(m_hWnd, HDM_INSERTITEMA, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(phdi)));
}

BOOL CHeaderCtrl::DeleteItem(int nPos) {
    return static_cast<BOOL>(::SendMessage(m_hWnd, HDM_DELETEITEM, static_cast<WPARAM>(nPos), 0));
}

BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* pHeaderItem) const {
    return static_cast<BOOL>(::SendMessage(m_hWnd, HDM_GETITEMA, static_cast<WPARAM>(nPos),
                                           reinterpret_cast<LPARAM>(pHeaderItem)));
}

BOOL CHeaderCtrl::SetItem(int nPos, HDITEM* pHeaderItem) {
    return static_cast<BOOL>(::SendMessage(m_hWnd, HDM_SETITEMA, static_cast<WPARAM>(nPos),
                                           reinterpret_cast<LPARAM>(pHeaderItem)));
}

BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const {
    return static_cast<BOOL>(::SendMessage(m_hWnd, HDM_GETITEMRECT, static_cast<WPARAM>(nIndex),
                                           reinterpret_cast<LPARAM>(lpRect)));
}

BOOL CHeaderCtrl::Layout(HDLAYOUT* pHeaderLayout) {
    return static_cast<BOOL>(::SendMessage(m_hWnd, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(pHeaderLayout)));
}

int CHeaderCtrl::HitTest(HDHITTESTINFO* pHeaderHitTestInfo) {
    return static_cast<int>(
        ::SendMessage(m_hWnd, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(pHeaderHitTestInfo)));
}

int CHeaderCtrl::OrderToIndex(int nOrder) const {
    return static_cast<int>(::SendMessage(m_hWnd, HDM_ORDERTOINDEX, static_cast<WPARAM>(nOrder), 0));
}

BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount) const {
    return static_cast<BOOL>(::SendMessage(m_hWnd, HDM_GETORDERARRAY, static_cast<WPARAM>(iCount),
                                           reinterpret_cast<LPARAM>(piArray)));
}

BOOL CHeaderCtrl::SetOrderArray(int iCount, LPINT piArray) {
    return static_cast<BOOL>(::SendMessage(m_hWnd, HDM_SETORDERARRAY, static_cast<WPARAM>(iCount),
                                           reinterpret_cast<LPARAM>(piArray)));
}

CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList) {
    auto old = reinterpret_cast<HIMAGELIST>(
        ::SendMessage(m_hWnd, HDM_SETIMAGELIST, 0,
                      reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr)));
    return old ? CImageList::FromHandle(old) : nullptr;
}

CImageList* CHeaderCtrl::GetImageList() const {
    auto list = reinterpret_cast<HIMAGELIST>(::SendMessage(m_hWnd, HDM_GETIMAGELIST, 0, 0));
    return list ? CImageList::FromHandle(list) : nullptr;
}
