/*
 * Runs the grid window from class registration to destruction, routes its messages and answers
 * basic questions about styles, cells and hosts. The constructor registers the window class;
 * Create then makes the window, during which WM_CREATE reads the profile sizes, and afterwards
 * fills the row and column sizes from them. Several handlers only unpack raw message parameters
 * for an On method, some adding the default handling. Services of the surrounding frame are
 * reached through one shared set of hooks, tested before use because they may be unset.
 */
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
#include "platform/window/message_map.h"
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

// The flag is set only after success, so when registration fails and throws, the next grid tries
// again.
void registerGridClass() {
    static bool registered = false;
    if (registered)
        return;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    // Windows takes a system colour here as its index plus one, which keeps index 0 apart from a
    // null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kGridClassName;
    if (!RegisterClass(&wc))
        AfxThrowResourceException();
    registered = true;
}

// The scroll bar control a scroll message came from; null for the window's own bars.
CScrollBar* scrollBarOf(LPARAM lParam) {
    // FromHandlePermanent finds only windows that have a lasting CWnd object, so a control without
    // one gives null too.
    return lParam != 0 ? dynamic_cast<CScrollBar*>(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam)))
                       : nullptr;
}

CPoint pointOf(LPARAM lParam) {
    // The casts to short keep the sign: with the mouse captured, a point left of the window
    // arrives as 0xFFFE and must become -2, not 65534.
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

// Accepts 1 to 500; 0, a negative value or 501 gives the fallback.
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
    // A hook replaces the plain menu altogether and its result is returned as it is. The extra
    // argument reaches only the hook.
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
    // Cleared before DestroyWindow, which ends in PostNcDestroy; that would otherwise delete this
    // object again while its destructor is running.
    deleteOnDestroy = 0;
    if (GetSafeHwnd() != nullptr) {
        DeleteAllItems(FALSE);
        DestroyWindow();
    }
    DeleteAllItems(FALSE);
    // Rows still waiting for the release timer are freed here, as no timer will come for them any
    // more.
    ReleasePendingRows();
}

// Returns the window's id, or 0 on failure. The counter rises before the parent is checked, so a
// failed call uses up a number too.
int CUOGridCtrl::Create(const RECT& rect, CWnd* parent, UINT id, DWORD /*style*/) {
    ++g_createdGrids;
    if (id == 0)
        id = static_cast<UINT>(g_createdGrids);
    if (parent == nullptr)
        return 0;
    parent->ModifyStyle(WS_DLGFRAME, 0);
    parent->ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    parent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    // Changing the frame styles alone does not recompute the parent's frame; SWP_FRAMECHANGED
    // does, and the other flags leave its place, size and order as they are.
    parent->SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                             SWP_NOCOPYBITS);
    // The grid takes its parent's style, as the report pages expect of it, but not a disabled state:
    // a page made behind its tab is enabled when it comes to the front, its grid would stay dead.
    if (!CWnd::Create(kGridClassName, "", (parent->GetStyle() & ~(WS_POPUP | WS_DISABLED)) | WS_CHILD, rect,
                      parent, id))
        return 0;
    // WM_CREATE has already run inside CWnd::Create, so the defaults used below come from the
    // profile. Filled any earlier, the arrays would hold the sizes from before it was read.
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
    // ModifyStyleFlags only adds bits, so the old line style must go first or the two would mix.
    ClearStyleFlags(kGridLineStyleMask);
    ModifyStyleFlags(GetGridLineStyle(), FALSE);
    AddZoomButton();
    return 0;
}

void CUOGridCtrl::ReadProfileSizes() {
    defaultRowHeight = profileSize(kProfileGridRowHeight, 20);
    defaultColumnWidth = profileSize(kProfileGridColumnWidth, 49);
    // The header is 4 higher than its profile value: the fallback of 23 gives 27. The limit
    // applies before the addition, so 504 is possible.
    fixedRowHeight = profileSize(kProfileGridHeaderHeight, 23) + 4;
}

// The in-place editor's end is taken here, before the class library would reflect the
// notification to the editor or ask for its sender's window.
LRESULT CUOGridCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // For other messages lParam need not be a pointer at all, so the message is tested before the
    // header is read.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (message == WM_NOTIFY && header != nullptr && header->idFrom == kGridInPlaceEditId &&
        static_cast<int>(header->code) == kGridNotifyEndEdit) {
        LRESULT result = 0;
        OnEndInPlaceEdit(reinterpret_cast<const GridEditEndRecord*>(lParam), &result);
        return result;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BEGIN_MESSAGE_MAP(CUOGridCtrl, CWnd)
ON_MESSAGE(WM_CREATE, &CUOGridCtrl::OnCreateMessage)
ON_WM_SIZE()
ON_WM_PAINT()
ON_MESSAGE(WM_ERASEBKGND, &CUOGridCtrl::OnEraseBackground)
ON_MESSAGE(WM_HSCROLL, &CUOGridCtrl::OnHScrollMessage)
ON_MESSAGE(WM_VSCROLL, &CUOGridCtrl::OnVScrollMessage)
ON_WM_TIMER()
ON_WM_MOUSEWHEEL()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_LBUTTONDBLCLK, &CUOGridCtrl::OnLButtonDblClkMessage)
ON_MESSAGE(WM_RBUTTONDOWN, &CUOGridCtrl::OnRButtonDownMessage)
ON_MESSAGE(WM_RBUTTONUP, &CUOGridCtrl::OnRButtonUpMessage)
ON_MESSAGE(WM_SETCURSOR, &CUOGridCtrl::OnSetCursorMessage)
ON_MESSAGE(WM_CAPTURECHANGED, &CUOGridCtrl::OnCaptureChangedMessage)
ON_WM_GETDLGCODE()
ON_WM_KEYDOWN()
ON_MESSAGE(WM_CHAR, &CUOGridCtrl::OnCharMessage)
ON_MESSAGE(WM_SETTINGCHANGE, &CUOGridCtrl::OnSettingChangeMessage)
ON_MESSAGE(WM_DESTROY, &CUOGridCtrl::OnDestroyMessage)
END_MESSAGE_MAP()

LRESULT CUOGridCtrl::OnCreateMessage(WPARAM, LPARAM) {
    // A -1 from the default handling is passed on and stops the window's creation, with OnCreate
    // left out.
    return Default() == -1 ? -1 : OnCreate();
}

void CUOGridCtrl::OnPaint() {
    CPaintDC dc(this);
    OnDraw(&dc);
}

// The paint covers every pixel.
LRESULT CUOGridCtrl::OnEraseBackground(WPARAM, LPARAM) {
    return TRUE;
}

LRESULT CUOGridCtrl::OnHScrollMessage(WPARAM wParam, LPARAM lParam) {
    OnHScroll(LOWORD(wParam), HIWORD(wParam), scrollBarOf(lParam));
    return 0;
}

LRESULT CUOGridCtrl::OnVScrollMessage(WPARAM wParam, LPARAM lParam) {
    OnVScroll(LOWORD(wParam), HIWORD(wParam), scrollBarOf(lParam));
    return 0;
}

LRESULT CUOGridCtrl::OnLButtonDblClkMessage(WPARAM wParam, LPARAM lParam) {
    OnLButtonDblClk(static_cast<UINT>(wParam), pointOf(lParam));
    return Default();
}

LRESULT CUOGridCtrl::OnRButtonDownMessage(WPARAM wParam, LPARAM lParam) {
    OnRButtonDown(static_cast<UINT>(wParam), pointOf(lParam));
    return Default();
}

// A release the grid did not take goes on to the default handling, which asks for the context menu.
LRESULT CUOGridCtrl::OnRButtonUpMessage(WPARAM wParam, LPARAM lParam) {
    if (OnRButtonUp(static_cast<UINT>(wParam), pointOf(lParam)))
        return 0;
    return Default();
}

LRESULT CUOGridCtrl::OnSetCursorMessage(WPARAM, LPARAM lParam) {
    OnSetCursor(LOWORD(lParam));
    return Default();
}

LRESULT CUOGridCtrl::OnCaptureChangedMessage(WPARAM, LPARAM) {
    OnCaptureChanged();
    return 0;
}

LRESULT CUOGridCtrl::OnCharMessage(WPARAM wParam, LPARAM lParam) {
    OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    return Default();
}

// A changed wheel setting goes back to a row per notch.
LRESULT CUOGridCtrl::OnSettingChangeMessage(WPARAM, LPARAM) {
    const LRESULT result = Default();
    rowsPerWheelNotch = 1;
    return result;
}

LRESULT CUOGridCtrl::OnDestroyMessage(WPARAM, LPARAM) {
    OnDestroy();
    return Default();
}

// Nothing may touch the object after this. The flag must therefore be set only for grids made with
// new.
void CUOGridCtrl::PostNcDestroy() {
    if (deleteOnDestroy)
        delete this;
}

void CUOGridCtrl::OnDestroy() {
    // The destructor calls this again later, so it has to cope with a grid already emptied.
    DeleteAllItems(FALSE);
    oleInitialized = FALSE;
}

// A height of 0, as when the window is minimised, keeps the last layout.
void CUOGridCtrl::OnSize(UINT /*type*/, int /*cx*/, int cy) {
    if (cy > 0)
        RelayoutAfterSize(1);
}

// The row release and relayout timers fire once: each is killed before its work, so that the work
// may start it again. The auto-scroll timer is not killed here. The relayout timer has the
// object's own address as its id, which the code starting it must use as well.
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

// Adds bits and takes none away. The bits are set before kGridRedraw is tested, so passing that
// flag with redraw TRUE repaints at once.
void CUOGridCtrl::ModifyStyleFlags(DWORD bits, BOOL redraw) {
    style |= bits;
    if (redraw && GetSafeHwnd() != nullptr && HasStyle(kGridRedraw))
        Invalidate();
}

// Tests the counts, not the stored rows, so TRUE does not promise that GetCell finds a cell.
BOOL CUOGridCtrl::IsValid(int row, int col) const {
    return row >= 0 && row < rowCount && col >= 0 && col < columnCount;
}

// An absent cell has state 0 and so counts as editable in an editable grid; callers check IsValid
// first.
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

// Columns sort unless their id is listed: 10076 gives FALSE, 10074 TRUE. A column without a
// descriptor counts as sortable.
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
    // The null test matters: with neither hook set both frames are null and would compare equal.
    return ownFrame != nullptr && GetActiveGridFrame() == ownFrame;
}

// Climbs from the nearest parent, so of nested views the innermost is found; the grid itself is
// not considered.
CWnd* CUOGridCtrl::GetHostWnd() {
    for (CWnd* parent = GetParent(); parent != nullptr; parent = parent->GetParent())
        if (dynamic_cast<CUOView*>(parent) != nullptr)
            return parent;
    return nullptr;
}

CUOView* CUOGridCtrl::GetDrawHost() {
    return dynamic_cast<CUOView*>(GetHostWnd());
}
