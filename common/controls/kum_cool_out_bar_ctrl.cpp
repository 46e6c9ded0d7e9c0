// The outlook bar's folders and items, their layout and the hit test.
#include "common/controls/kum_cool_out_bar_ctrl.h"

#include <algorithm>

#include "platform/gdi/cdc.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_map.h"

namespace {
constexpr int kCellInset = 5;
constexpr int kSmallLabelTop = 10;
constexpr int kSmallIconLeft = 7;
constexpr int kLargeLabelSpace = 3;
constexpr int kLargeExtra = 8;
constexpr int kSmallExtraWidth = 4;
} // namespace

CKumCoolOutBarCtrl::CBarItem::CBarItem(LPCTSTR label, int image, DWORD data)
    : m_image(image), m_label(label ? label : ""), m_data(data) {}

CKumCoolOutBarCtrl::CBarFolder::CBarFolder(LPCTSTR name, DWORD data)
    : m_name(name ? name : ""), m_data(data) {}

CKumCoolOutBarCtrl::CBarFolder::~CBarFolder() {
    for (int i = 0; i < GetItemCount(); ++i)
        delete m_items[i];
}

IMPLEMENT_DYNAMIC(CKumCoolOutBarCtrl, CWnd)

BEGIN_MESSAGE_MAP(CKumCoolOutBarCtrl, CWnd)
ON_WM_PAINT()
ON_MESSAGE(WM_ERASEBKGND, &CKumCoolOutBarCtrl::OnEraseBkgnd)
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_TIMER()
ON_WM_SETCURSOR()
ON_WM_DESTROY()
ON_MESSAGE(CKumCoolOutBarCtrl::kNotifyMessage, &CKumCoolOutBarCtrl::OnEditorDone)
ON_COMMAND_RANGE(CKumCoolOutBarCtrl::kOpenCommand, CKumCoolOutBarCtrl::kLastCommand,
                 &CKumCoolOutBarCtrl::OnBarCommand)
ON_UPDATE_COMMAND_UI_RANGE(CKumCoolOutBarCtrl::kOpenCommand, CKumCoolOutBarCtrl::kLastCommand,
                           &CKumCoolOutBarCtrl::OnUpdateBarCommand)
END_MESSAGE_MAP()

CKumCoolOutBarCtrl::CKumCoolOutBarCtrl()
    : m_textColour(GetSysColor(COLOR_WINDOW)), m_faceColour(GetSysColor(COLOR_BTNFACE)),
      m_lightColour(GetSysColor(COLOR_3DLIGHT)), m_highlightColour(GetSysColor(COLOR_BTNHIGHLIGHT)),
      m_shadowColour(GetSysColor(COLOR_BTNSHADOW)), m_darkShadowColour(GetSysColor(COLOR_3DDKSHADOW)) {}

CKumCoolOutBarCtrl::~CKumCoolOutBarCtrl() {
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
    for (int i = 0; i < GetFolderCount(); ++i)
        delete m_folders[i];
    m_folders.RemoveAll();
}

void CKumCoolOutBarCtrl::OnDestroy() {
    for (int i = 0; i < GetFolderCount(); ++i)
        delete m_folders[i];
    m_folders.RemoveAll();
    CWnd::OnDestroy();
}

BOOL CKumCoolOutBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwFlags) {
    m_flags = dwFlags;
    return CWnd::CreateEx(WS_EX_STATICEDGE, nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CKumCoolOutBarCtrl::ModifyFlags(DWORD dwRemove, DWORD dwAdd, UINT redraw) {
    m_flags = (m_flags & ~dwRemove) | dwAdd;
    if (!GetSafeHwnd())
        return;
    if (redraw)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | redraw);
    else
        Invalidate();
}

void CKumCoolOutBarCtrl::SetSmallIconView(bool small) {
    m_firstItem = 0;
    if (small == IsSmallIconView())
        return;
    m_flags ^= kSmallIconView;
    CRect inside;
    GetInsideRect(inside);
    InvalidateRect(&inside, FALSE);
}

CImageList* CKumCoolOutBarCtrl::SetImageList(CImageList* list, int kind) {
    CImageList** slot = kind == 1 ? &m_smallImages : kind == 2 ? &m_largeImages : nullptr;
    if (!slot)
        return nullptr;
    return std::exchange(*slot, list);
}

CImageList* CKumCoolOutBarCtrl::GetImageList(int kind) const {
    return kind == 1 ? m_smallImages : kind == 2 ? m_largeImages : nullptr;
}

CImageList* CKumCoolOutBarCtrl::SetFolderImageList(int folder, CImageList* list, int kind) {
    if (!validFolder(folder))
        return nullptr;
    CBarFolder* f = m_folders[folder];
    CImageList** slot = kind == 1 ? &f->m_smallImages : kind == 2 ? &f->m_largeImages : nullptr;
    if (!slot)
        return nullptr;
    return std::exchange(*slot, list);
}

CImageList* CKumCoolOutBarCtrl::GetFolderImageList(int folder, bool small) const {
    if (validFolder(folder)) {
        CImageList* own = small ? m_folders[folder]->m_smallImages : m_folders[folder]->m_largeImages;
        if (own)
            return own;
    }
    return small ? m_smallImages : m_largeImages;
}

void CKumCoolOutBarCtrl::SetIconAnimationPeriod(int milliseconds) {
    m_iconPeriod = milliseconds;
    if (!GetSafeHwnd())
        return;
    if (milliseconds > 0)
        SetTimer(3, static_cast<UINT>(milliseconds), nullptr);
    else
        KillTimer(3);
}

int CKumCoolOutBarCtrl::AddFolder(LPCTSTR name, DWORD data) {
    return static_cast<int>(m_folders.Add(new CBarFolder(name, data)));
}

int CKumCoolOutBarCtrl::AddFolderWindow(LPCTSTR name, CWnd* pWnd, DWORD data, CWnd* pNewParent) {
    if (pWnd && pNewParent)
        pWnd->SetParent(pNewParent);
    auto* folder = new CBarFolder(name, data);
    folder->m_child = pWnd;
    return static_cast<int>(m_folders.Add(folder));
}

int CKumCoolOutBarCtrl::InsertItem(int folder, int position, LPCTSTR label, int image, DWORD data) {
    if (!validFolder(folder))
        return -1;
    CBarFolder* f = m_folders[folder];
    if (position < 0 || position > f->GetItemCount())
        position = f->GetItemCount();
    f->m_items.InsertAt(position, new CBarItem(label, image, data));
    return position;
}

void CKumCoolOutBarCtrl::RemoveFolder(int index) {
    if (!validFolder(index))
        return;
    delete m_folders[index];
    m_folders.RemoveAt(index);
    if (m_selectedFolder >= index) {
        m_selectedFolder = index - 1;
        if (m_selectedFolder < 0 && GetFolderCount() > 0)
            m_selectedFolder = 0;
    }
    if (GetSafeHwnd())
        Invalidate();
}

void CKumCoolOutBarCtrl::RemoveItem(int index) {
    CBarFolder* f = selected();
    if (!f || index < 0 || index >= f->GetItemCount())
        return;
    delete f->m_items[index];
    f->m_items.RemoveAt(index);
    CRect inside;
    GetInsideRect(inside);
    InvalidateRect(&inside);
}

int CKumCoolOutBarCtrl::GetItemCount() const {
    CBarFolder* f = selected();
    return f ? f->GetItemCount() : -1;
}

CWnd* CKumCoolOutBarCtrl::GetFolderWindow(int index) const {
    if (index == -1)
        index = m_selectedFolder;
    return validFolder(index) ? m_folders[index]->m_child : nullptr;
}

DWORD CKumCoolOutBarCtrl::GetFolderData(int index) const {
    if (index == -1)
        index = m_selectedFolder;
    return validFolder(index) ? m_folders[index]->m_data : 0;
}

CString CKumCoolOutBarCtrl::GetFolderName(int index) const {
    return validFolder(index) ? m_folders[index]->m_name : CString();
}

CKumCoolOutBarCtrl::CBarItem* CKumCoolOutBarCtrl::selectedItemAt(int index) const {
    CBarFolder* f = selected();
    return f && index >= 0 && index < f->GetItemCount() ? f->m_items[index] : nullptr;
}

DWORD CKumCoolOutBarCtrl::GetItemData(int index) const {
    CBarItem* item = selectedItemAt(index);
    return item ? item->m_data : 0;
}

void CKumCoolOutBarCtrl::SetItemData(int index, DWORD data) {
    if (CBarItem* item = selectedItemAt(index))
        item->m_data = data;
}

int CKumCoolOutBarCtrl::GetItemImage(int index) const {
    CBarItem* item = selectedItemAt(index);
    return item ? item->m_image : 0;
}

void CKumCoolOutBarCtrl::SetItemImage(int index, int image) {
    if (CBarItem* item = selectedItemAt(index))
        item->m_image = image;
}

CString CKumCoolOutBarCtrl::GetItemText(int index) const {
    CBarItem* item = selectedItemAt(index);
    return item ? item->m_label : CString();
}

BOOL CKumCoolOutBarCtrl::GetFolderRect(int folder, CRect& rect) const {
    if (!validFolder(folder))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    const int n = GetFolderCount(), h = m_headerHeight;
    const int slot = m_stacked ? folder : 0;
    if (slot <= m_selectedFolder || !m_stacked)
        rect = CRect(client.left, client.top + slot * h - 1, client.right, client.top + (slot + 1) * h - 1);
    else
        rect = CRect(client.left, client.bottom - (n - slot) * h, client.right,
                     client.bottom - (n - slot - 1) * h);
    return TRUE;
}

void CKumCoolOutBarCtrl::GetInsideRect(CRect& rect) const {
    GetClientRect(&rect);
    const int n = GetFolderCount();
    if (n == 0)
        return;
    if (m_stacked) {
        rect.top += (m_selectedFolder + 1) * m_headerHeight - 1;
        rect.bottom -= (n - m_selectedFolder - 1) * m_headerHeight;
    } else {
        rect.top += m_headerHeight;
    }
}

CSize CKumCoolOutBarCtrl::GetItemSize(int folder, int item, int part) const {
    if (!validFolder(folder) || item < 0 || item >= m_folders[folder]->GetItemCount())
        return CSize(0, 0);
    const CBarItem* entry = m_folders[folder]->m_items[item];
    const bool small = IsSmallIconView();
    CSize icon(0, 0), label(0, 0);
    CImageList* list = GetFolderImageList(folder, small);
    if (part != 2 && list && list->GetSafeHandle() && entry->m_image >= 0) {
        IMAGEINFO info{};
        if (list->GetImageInfo(entry->m_image, &info))
            icon = CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    }
    if (part != 1) {
        HDC dc = ::GetDC(m_hWnd);
        platform::ScopedSelect font(dc, ::GetStockObject(DEFAULT_GUI_FONT));
        if (small) {
            SIZE extent{};
            ::GetTextExtentPoint32(dc, entry->m_label, entry->m_label.GetLength(), &extent);
            label = extent;
        } else {
            CRect inside;
            GetInsideRect(inside);
            CRect box(0, 0, inside.Width(), 0);
            ::DrawText(dc, entry->m_label, -1, &box, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
            label = box.Size();
        }
        ::ReleaseDC(m_hWnd, dc);
    }
    switch (part) {
    case 1:
        return icon;
    case 2:
        return label;
    default:
        if (small)
            return CSize(icon.cx + label.cx + kSmallExtraWidth, std::max(icon.cy, label.cy));
        return CSize(std::max(icon.cx, label.cx), label.cy + icon.cy + kLargeLabelSpace + kLargeExtra);
    }
}

int CKumCoolOutBarCtrl::cellTop(int folder, int item) const {
    CRect inside;
    GetInsideRect(inside);
    const int gap = IsSmallIconView() ? m_smallGap : m_largeGap;
    int y = inside.top;
    for (int k = 0; k < item; ++k)
        y += GetItemSize(folder, k, 3).cy + gap;
    return y;
}

int CKumCoolOutBarCtrl::scrollOffset(int folder) const {
    CRect inside;
    GetInsideRect(inside);
    return cellTop(folder, m_firstItem) - inside.top;
}

void CKumCoolOutBarCtrl::GetItemRect(int folder, int item, CRect& rect) const {
    CRect inside;
    GetInsideRect(inside);
    const CSize cell = GetItemSize(folder, item, 3);
    const int top = cellTop(folder, item) + kCellInset - scrollOffset(folder);
    if (IsSmallIconView())
        rect = CRect(inside.left + m_leftMargin, top, inside.left + cell.cx, top + cell.cy);
    else
        rect = CRect(inside.left, top, inside.right, top + cell.cy);
}

void CKumCoolOutBarCtrl::GetIconRect(int folder, int item, CRect& rect) const {
    CRect inside;
    GetInsideRect(inside);
    const CSize icon = GetItemSize(folder, item, 1);
    const int top = cellTop(folder, item) + kCellInset - scrollOffset(folder);
    if (IsSmallIconView()) {
        rect = CRect(CPoint(inside.left + kSmallIconLeft, top), icon);
        return;
    }
    const int left = inside.left + (inside.Width() - icon.cx) / 2;
    rect = CRect(left, top, left + icon.cx, top + icon.cy + 1);
}

void CKumCoolOutBarCtrl::GetLabelRect(int folder, int item, CRect& rect) const {
    CRect inside;
    GetInsideRect(inside);
    const CSize cell = GetItemSize(folder, item, 3);
    const int top = cellTop(folder, item) - scrollOffset(folder);
    if (IsSmallIconView()) {
        rect = CRect(inside.left + kSmallIconLeft, top + kSmallLabelTop,
                     inside.left + kSmallIconLeft + cell.cx, top + kSmallLabelTop + cell.cy);
        return;
    }
    const CSize label = GetItemSize(folder, item, 2);
    const int left = inside.left + (inside.Width() - cell.cx) / 2;
    rect = CRect(left, top + cell.cy - label.cy, left + cell.cx, top + cell.cy);
}

void CKumCoolOutBarCtrl::GetVisibleRange(int folder, int& first, int& last) const {
    first = m_firstItem;
    if (!validFolder(folder) || m_folders[folder]->GetItemCount() == 0)
        return;
    CRect inside;
    GetInsideRect(inside);
    last = first;
    for (int i = first; i < m_folders[folder]->GetItemCount(); ++i) {
        CRect cell;
        GetItemRect(folder, i, cell);
        if (cell.bottom > inside.bottom)
            break;
        last = i;
    }
}

int CKumCoolOutBarCtrl::HitTest(CPoint point, int& index) const {
    if (m_upArrowShown && m_upArrow.PtInRect(point))
        return kHitUpArrow;
    if (m_downArrowShown && m_downArrow.PtInRect(point))
        return kHitDownArrow;
    for (int i = 0; i < GetFolderCount(); ++i) {
        CRect header;
        GetFolderRect(i, header);
        if (CRect(header.right - 21, header.top + 5, header.right - 7, header.top + 19).PtInRect(point)) {
            index = i;
            return kHitHeaderButton;
        }
        if (header.PtInRect(point)) {
            index = i;
            return kHitFolder;
        }
    }
    CBarFolder* f = selected();
    if (!f || f->m_child)
        return kHitNothing;
    CRect inside;
    GetInsideRect(inside);
    for (int i = m_firstItem; i < f->GetItemCount(); ++i) {
        CRect r;
        if (IsSmallIconView()) {
            GetItemRect(m_selectedFolder, i, r);
            if (r.top > inside.bottom)
                break;
            if (r.PtInRect(point)) {
                index = i;
                return kHitItem;
            }
            continue;
        }
        GetIconRect(m_selectedFolder, i, r);
        if (r.top > inside.bottom)
            break;
        if (r.PtInRect(point)) {
            index = i;
            return kHitItem;
        }
        GetLabelRect(m_selectedFolder, i, r);
        r.top -= 3;
        if (r.top > inside.bottom)
            break;
        if (r.PtInRect(point)) {
            index = i;
            return kHitItem;
        }
    }
    return kHitNothing;
}

bool CKumCoolOutBarCtrl::canScrollDown() const {
    CBarFolder* f = selected();
    if (!f || f->GetItemCount() == 0)
        return false;
    CRect inside, last;
    GetInsideRect(inside);
    GetItemRect(m_selectedFolder, f->GetItemCount() - 1, last);
    return last.bottom > inside.bottom;
}

void CKumCoolOutBarCtrl::placeHostedWindow() {
    CWnd* child = GetFolderWindow(-1);
    if (!child || !child->GetSafeHwnd())
        return;
    CRect inside;
    GetInsideRect(inside);
    child->MoveWindow(&inside);
    child->ShowWindow(SW_SHOW);
}

void CKumCoolOutBarCtrl::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    m_upArrowShown = m_downArrowShown = false;
    placeHostedWindow();
}

void CKumCoolOutBarCtrl::SetSelectedFolder(int index) {
    if (!validFolder(index))
        return;
    if (CWnd* old = GetFolderWindow(-1); old && old->GetSafeHwnd())
        old->ShowWindow(SW_HIDE);
    if (index != m_selectedFolder && (m_flags & kAnimateFolders) && m_animationDelay >= 0)
        AnimateFolderChange(m_selectedFolder, index);
    m_selectedFolder = index;
    m_firstItem = 0;
    m_selectedItem = -1;
    placeHostedWindow();
    notifyOwner(kFolderSelected, index);
    Invalidate();
}

void CKumCoolOutBarCtrl::ToggleMaximized(int folder) {
    if (m_stacked && folder != m_selectedFolder)
        SetSelectedFolder(folder);
    m_stacked = m_stacked ? 0 : 1;
    placeHostedWindow();
    Invalidate();
}

LRESULT CKumCoolOutBarCtrl::notifyOwner(WPARAM code, LPARAM value) {
    CWnd* owner = GetOwner();
    if (!owner)
        owner = GetParent();
    return owner ? owner->SendMessage(kNotifyMessage, code, value) : 0;
}
