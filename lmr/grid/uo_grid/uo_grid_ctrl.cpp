#include "lmr/grid/uo_grid/uo_grid_ctrl.h"

#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_bit_but.h"
#include "lmr/settings/public_data.h"
#include "platform/base/string_table.h"
#include "platform/controls/scroll_bar.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/class_library_exceptions.h"
#include "platform/window/menu.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

#include "lmr/grid/grid_shared.h"

#include <string>

IMPLEMENT_DYNCREATE(CUOGridCtrl, CWnd)

namespace {

constexpr char kGridClassName[] = "ZOVGridCtrl";
// Heights and widths beyond this come from a damaged profile, not from a user.
constexpr int kLargestProfileSize = 500;

// Grids created in this module; an id of 0 takes the next number.
int g_createdGrids = 0;

void registerGridClass() {
    static bool registered = false;
    if (registered)
        return;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kGridClassName;
    if (!RegisterClass(&wc))
        AfxThrowResourceException();
    registered = true;
}

// The scroll bar control a scroll message came from; null for the window's own bars.
CScrollBar* scrollBarOf(LPARAM lParam) {
    return lParam != 0 ? dynamic_cast<CScrollBar*>(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam)))
                       : nullptr;
}

CPoint pointOf(LPARAM lParam) {
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

int profileSize(UINT keyId, int fallback) {
    const int value = CPublicData::GetProfileIntByIds(kProfileSystemSection, keyId, fallback);
    return value > 0 && value <= kLargestProfileSize ? value : fallback;
}

} // namespace

namespace {
// At namespace scope, so that its slots are listed from the program's start.
GridFrameHooks g_gridFrameHooks;
} // namespace

GridFrameHooks& GetGridFrameHooks() {
    return g_gridFrameHooks;
}

CWnd* GetActiveGridFrame() {
    const auto& active = g_gridFrameHooks.activeChildFrame;
    return active ? active() : nullptr;
}

void RefreshMiniQuoteWindow() {
    if (GetGridFrameHooks().refreshMiniQuoteWindow)
        GetGridFrameHooks().refreshMiniQuoteWindow();
}

BOOL TrackGridPopupMenu(CWnd* frame, CMenu* menu, int x, int y, UINT flags, int extra) {
    if (const auto& track = GetGridFrameHooks().trackSkinnedPopupMenu)
        return track(frame, menu, x, y, flags, extra);
    return menu->TrackPopupMenu(flags, x, y, frame);
}

CUOGridCtrl::CUOGridCtrl() {
    registerGridClass();
    GridShared::Get();
    if (LargeFontOption(0))
        style |= kGridLargeFont;
}

CUOGridCtrl::~CUOGridCtrl() {
    deleteOnDestroy = 0;
    if (GetSafeHwnd() != nullptr) {
        DeleteAllItems(FALSE);
        DestroyWindow();
    }
    DeleteAllItems(FALSE);
    ReleasePendingRows();
}

int CUOGridCtrl::Create(const RECT& rect, CWnd* parent, UINT id, DWORD /*style*/) {
    ++g_createdGrids;
    if (id == 0)
        id = static_cast<UINT>(g_createdGrids);
    if (parent == nullptr)
        return 0;
    parent->ModifyStyle(WS_DLGFRAME, 0);
    parent->ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    parent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    parent->SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                             SWP_NOCOPYBITS);
    // The grid takes its parent's style, as the report pages expect of it, but not a disabled state:
    // a page made behind its tab is enabled when it comes to the front, its grid would stay dead.
    if (!CWnd::Create(kGridClassName, "", (parent->GetStyle() & ~(WS_POPUP | WS_DISABLED)) | WS_CHILD, rect,
                      parent, id))
        return 0;
    rowHeights.SetSize(rowCount);
    columnWidths.SetSize(columnCount);
    for (int row = 0; row < rowCount; ++row)
        rowHeights[row] = static_cast<UINT>(defaultRowHeight);
    for (int col = 0; col < columnCount; ++col)
        columnWidths[col] = static_cast<UINT>(GetDefaultColumnWidth(col));
    return static_cast<int>(id);
}

int CUOGridCtrl::OnCreate() {
    ReadProfileSizes();
    ClearStyleFlags(kGridLineStyleMask);
    ModifyStyleFlags(GetGridLineStyle(), FALSE);
    AddZoomButton();
    return 0;
}

void CUOGridCtrl::ReadProfileSizes() {
    defaultRowHeight = profileSize(kProfileGridRowHeight, 20);
    defaultColumnWidth = profileSize(kProfileGridColumnWidth, 49);
    fixedRowHeight = profileSize(kProfileGridHeaderHeight, 23) + 4;
}

LRESULT CUOGridCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return CWnd::WindowProc(message, wParam, lParam) == -1 ? -1 : OnCreate();
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_PAINT: {
        CPaintDC dc(this);
        OnDraw(&dc);
        return 0;
    }
    case WM_ERASEBKGND:
        return TRUE;
    case WM_HSCROLL:
        OnHScroll(LOWORD(wParam), HIWORD(wParam), scrollBarOf(lParam));
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), HIWORD(wParam), scrollBarOf(lParam));
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_MOUSEWHEEL:
        return OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), pointOf(lParam));
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), pointOf(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), pointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<UINT>(wParam), pointOf(lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(static_cast<UINT>(wParam), pointOf(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_RBUTTONDOWN:
        OnRButtonDown(static_cast<UINT>(wParam), pointOf(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_RBUTTONUP:
        if (OnRButtonUp(static_cast<UINT>(wParam), pointOf(lParam)))
            return 0;
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_SETCURSOR:
        OnSetCursor(LOWORD(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_CAPTURECHANGED:
        OnCaptureChanged();
        return 0;
    case WM_GETDLGCODE:
        return OnGetDlgCode();
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_CHAR:
        OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header != nullptr && header->idFrom == kGridInPlaceEditId &&
            static_cast<int>(header->code) == kGridNotifyEndEdit) {
            LRESULT result = 0;
            OnEndInPlaceEdit(reinterpret_cast<const GridEditEndRecord*>(lParam), &result);
            return result;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    case WM_SETTINGCHANGE: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        rowsPerWheelNotch = 1;
        return result;
    }
    case WM_DESTROY:
        OnDestroy();
        return CWnd::WindowProc(message, wParam, lParam);
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CUOGridCtrl::PostNcDestroy() {
    if (deleteOnDestroy)
        delete this;
}

void CUOGridCtrl::OnDestroy() {
    DeleteAllItems(FALSE);
    oleInitialized = FALSE;
}

void CUOGridCtrl::OnSize(UINT /*type*/, int /*cx*/, int cy) {
    if (cy > 0)
        RelayoutAfterSize(1);
}

void CUOGridCtrl::OnTimer(UINT_PTR id) {
    if (id == kGridRowReleaseTimer) {
        KillTimer(id);
        rowReleaseTimerId = 0;
        ReleasePendingRows();
    } else if (id == kGridAutoScrollTimer) {
        AutoScrollStep();
    } else if (id == reinterpret_cast<UINT_PTR>(this)) {
        KillTimer(id);
        RelayoutAfterSize(displayParam.relayoutArg);
    }
}

void CUOGridCtrl::ModifyStyleFlags(DWORD bits, BOOL redraw) {
    style |= bits;
    if (redraw && GetSafeHwnd() != nullptr && HasStyle(kGridRedraw))
        Invalidate();
}

BOOL CUOGridCtrl::IsValid(int row, int col) const {
    return row >= 0 && row < rowCount && col >= 0 && col < columnCount;
}

BOOL CUOGridCtrl::IsCellEditable(int row, int col) const {
    return HasStyle(kGridEditable) && (GetItemState(row, col) & kCellReadOnly) == 0;
}

void CUOGridCtrl::ResetGridLineStyle(BOOL redraw) {
    ClearStyleFlags(kGridLineStyleMask);
    ModifyStyleFlags(GetGridLineStyle(), redraw);
}

int CUOGridCtrl::GetFixedRowHeight(int /*row*/) {
    return fixedRowHeight;
}

int CUOGridCtrl::GetDefaultColumnWidth(int /*col*/) {
    return defaultColumnWidth;
}

BOOL CUOGridCtrl::IsSortableColumn(int col) {
    static constexpr WORD kUnsortable[] = {10073, 10075, 10076, 10078, 10079, 10080, 10081, 10082};
    const GridColumnDescriptor* column = GetColumnDescriptor(col);
    if (column == nullptr)
        return TRUE;
    for (WORD id : kUnsortable)
        if (column->GetColumnId() == id)
            return FALSE;
    return TRUE;
}

CWnd* CUOGridCtrl::GetChildFrame() {
    const auto& childFrameOf = GetGridFrameHooks().childFrameOf;
    return childFrameOf ? childFrameOf(this) : nullptr;
}

BOOL CUOGridCtrl::IsOwnFrameActive() {
    CWnd* ownFrame = GetChildFrame();
    return ownFrame != nullptr && GetActiveGridFrame() == ownFrame;
}

CWnd* CUOGridCtrl::GetHostWnd() {
    for (CWnd* parent = GetParent(); parent != nullptr; parent = parent->GetParent())
        if (dynamic_cast<CUOView*>(parent) != nullptr)
            return parent;
    return nullptr;
}

CUOView* CUOGridCtrl::GetDrawHost() {
    return dynamic_cast<CUOView*>(GetHostWnd());
}
