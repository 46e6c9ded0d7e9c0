/*
 * Builds a tool bar from a table registered under a resource id, lays its buttons out and keeps
 * their state current. ToolBarResource objects fill a mutex-guarded table map; LoadToolBar copies
 * an entry out and hands it to SetSizes, LoadBitmap and SetButtons in that order. The layout calls
 * go through WrapButtons, which works out the button rectangles and the bar's size, and
 * PlaceButtons passes the row breaks on to the control. In all of this a command id of 0 means a
 * separator.
 */
#include "platform/controls/tool_bar.h"

#include <algorithm>
#include <mutex>

#include "platform/base/locked_map.h"
#include "platform/base/string_table.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/message_map.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {

// What one resource id stands for; items lists command ids from left to right, with 0 for a
// separator.
struct ToolBarTable {
    SIZE sizeButton;
    SIZE sizeImage;
    std::vector<UINT> items;
};

// Built on first use, so a ToolBarResource constructed during static initialisation finds the map
// ready whatever the order of the source files. Callers must hold the map's mutex while they touch
// entries.
platform::LockedMap<UINT, ToolBarTable>& toolBarTables() {
    static platform::LockedMap<UINT, ToolBarTable> tables;
    return tables;
}

// A separator takes this much room along the bar.
constexpr int kToolBarSeparatorWidth = 8;

// A tool-bar button's state changed by the idle update: enabled through TB_ENABLEBUTTON, checked
// through TB_CHECKBUTTON, for the button at m_nIndex.
class CToolCmdUI : public CCmdUI {
public:
    // TB_ENABLEBUTTON takes a command id, not an index, so m_nID must be set for the current
    // button before a handler runs.
    void Enable(BOOL bOn) override {
        m_bEnableChanged = TRUE;
        m_pOther->SendMessage(TB_ENABLEBUTTON, m_nID, MAKELPARAM(bOn ? TRUE : FALSE, 0));
    }
    // Any nonzero value counts as checked, so the indeterminate value 2 shows as checked too.
    void SetCheck(int nCheck) override {
        m_pOther->SendMessage(TB_CHECKBUTTON, m_nID, MAKELPARAM(nCheck ? TRUE : FALSE, 0));
    }
    // Text set by a handler is dropped, so it can't change a button.
    void SetText(LPCTSTR) override {}
};

} // namespace

namespace platform {

ToolBarResource::ToolBarResource(UINT id, SIZE sizeButton, SIZE sizeImage,
                                 std::initializer_list<UINT> items) {
    auto& tables = toolBarTables();
    std::lock_guard lock(tables.mutex);
    // Registering an id again replaces its earlier table.
    tables.entries[id] = {sizeButton, sizeImage, std::vector<UINT>(items)};
}

// Copies the data out under the lock, so the caller holds no reference into the map. For an
// unknown id it returns false and leaves both outputs as they were.
bool FindToolBarResource(UINT id, SIZE& sizeImage, std::vector<UINT>& items) {
    auto& tables = toolBarTables();
    std::lock_guard lock(tables.mutex);
    const auto it = tables.entries.find(id);
    if (it == tables.entries.end())
        return false;
    sizeImage = it->second.sizeImage;
    items = it->second.items;
    return true;
}

} // namespace platform

CToolBar::CToolBar() {
    m_cxLeftBorder = m_cxRightBorder = 2;
    m_cyTopBorder = m_cyBottomBorder = 2;
}

// The rectangle carries four border widths, not coordinates. Passing the current ones keeps the 2
// pixels set by the constructor, or whatever replaced them since.
BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateEx(pParentWnd, 0, dwStyle,
                    CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
    if (!pParentWnd || !pParentWnd->m_hWnd)
        return FALSE;
    // Borders and bar style are stored before the window exists, so they are in place for messages
    // that arrive during creation.
    SetBorders(&rcBorders);
    SetBarStyleFromCreate(dwStyle);
    // The frame lays the bar out, not the control itself.
    DWORD windowStyle = (dwStyle & (WS_VISIBLE | WS_CHILD)) | WS_CHILD | CCS_NOPARENTALIGN | CCS_NOMOVEY |
                        CCS_NODIVIDER | CCS_NORESIZE | dwCtrlStyle;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAME, nullptr, windowStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // The control must know the structure's size before the first button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // Only a frame window becomes the dock site and takes the bar into its list; under another
    // kind of parent the bar is just a child window.
    if (auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd)) {
        m_pDockSite = frame;
        frame->AddControlBar(this);
    }
    return TRUE;
}

// Returns a reference to one shared member, whose handle is refreshed on each call. Fetch it again
// after the window has been recreated.
CToolBarCtrl& CToolBar::GetToolBarCtrl() const {
    m_toolBarFace.m_hWnd = m_hWnd;
    return m_toolBarFace;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd) {
        SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(sizeImage.cx, sizeImage.cy));
        SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(sizeButton.cx, sizeButton.cy));
    }
}

// An unknown id returns FALSE before anything on the bar changes.
BOOL CToolBar::LoadToolBar(UINT nIDResource) {
    ToolBarTable table;
    {
        auto& tables = toolBarTables();
        std::lock_guard lock(tables.mutex);
        auto it = tables.entries.find(nIDResource);
        if (it == tables.entries.end())
            return FALSE;
        // Copied so that the mutex is released before the window messages below are sent.
        table = it->second;
    }
    // The picture size has to be set before LoadBitmap, because the control accepts it only while
    // it has no bitmaps.
    SetSizes(table.sizeButton, table.sizeImage);
    // The picture strip is optional: without one the buttons show no picture.
    LoadBitmap(nIDResource);
    return SetButtons(table.items.data(), static_cast<int>(table.items.size()));
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) {
    if (!m_hWnd)
        return FALSE;
    TBADDBITMAP add{AfxGetResourceHandle(), nIDResource};
    // TB_ADDBITMAP returns the index of the first new picture, so 0 is a success and -1 a failure.
    return SendMessage(TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&add)) >= 0;
}

// Replaces all buttons. The arguments are checked before the old buttons are deleted, so a bad
// call leaves the bar unchanged; a count of 0 empties it and allows a null array.
BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
    if (!m_hWnd || nIDCount < 0 || (nIDCount > 0 && !lpIDArray))
        return FALSE;
    while (SendMessage(TB_BUTTONCOUNT) > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    // Counts pictures apart from positions, because separators take none: the ids {100, 0, 101}
    // get picture 0, a gap, and picture 1.
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON button{};
        button.idCommand = static_cast<int>(lpIDArray[i]);
        if (lpIDArray[i] == 0) {
            button.fsStyle = TBSTYLE_SEP;
            // For a separator the control reads iBitmap as a width in pixels, not as a picture
            // index.
            button.iBitmap = kToolBarSeparatorWidth;
        } else {
            button.fsStyle = TBSTYLE_BUTTON;
            button.fsState = TBSTATE_ENABLED;
            button.iBitmap = image++;
        }
        if (!SendMessage(TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button)))
            return FALSE;
    }
    m_nCount = nIDCount;
    m_bDelayedButtonLayout = TRUE;
    return TRUE;
}

int CToolBar::CommandToIndex(UINT nIDFind) const {
    return m_hWnd ? static_cast<int>(::SendMessage(m_hWnd, TB_COMMANDTOINDEX, nIDFind, 0)) : -1;
}

// Returns 0 for a separator, a bad index or a bar without a window. WrapButtons, PlaceButtons and
// OnUpdateCmdUI use that 0 to tell separators from buttons.
UINT CToolBar::GetItemID(int nIndex) const {
    TBBUTTON button{};
    if (!m_hWnd ||
        !::SendMessage(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&button)))
        return 0;
    return (button.fsStyle & TBSTYLE_SEP) ? 0 : static_cast<UINT>(button.idCommand);
}

// Reads the rectangles left by the last WrapButtons call, so the result is empty before the first
// layout and for an index out of range.
void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    *lpRect = {0, 0, 0, 0};
    if (nIndex >= 0 && static_cast<size_t>(nIndex) < m_buttonRects.size())
        *lpRect = m_buttonRects[static_cast<size_t>(nIndex)];
}

// Packs the style into the low word and the state into the high word: a plain button that is
// enabled (4) and checked (1) gives 0x00050000.
UINT CToolBar::GetButtonStyle(int nIndex) const {
    TBBUTTON button{};
    if (!m_hWnd ||
        !::SendMessage(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&button)))
        return 0;
    return button.fsStyle | (static_cast<UINT>(button.fsState) << 16);
}

// Takes the state from the high word, as GetButtonStyle packs it. The button is fetched first
// because TB_SETSTATE wants the command id, not the index.
void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
    TBBUTTON button{};
    if (!m_hWnd || !SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&button)))
        return;
    SendMessage(TB_SETSTATE, static_cast<WPARAM>(button.idCommand), MAKELPARAM(HIWORD(nStyle), 0));
}

// Fills m_buttonRects and returns the bar's size with borders; nLength limits the width of a
// horizontal bar, and 0 or less means one row. With borders of 2, buttons of 23 by 22 and a length
// of 60, two buttons end at x = 48; a third would need 48 + 23 + 2 = 73, so it starts a row at y =
// 24. For those three the size is 50 by 48.
CSize CToolBar::WrapButtons(int nLength, BOOL bHorz) {
    int count = m_hWnd ? static_cast<int>(SendMessage(TB_BUTTONCOUNT)) : 0;
    // Every rectangle starts empty, and a separator that is skipped below stays that way.
    m_buttonRects.assign(static_cast<size_t>(count), CRect());
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, bHorz);
    // Borders: what CalcInsideRect took from an empty rectangle.
    int left = inside.left, top = inside.top, right = -inside.right, bottom = -inside.bottom;
    int x = left, y = top, widest = 0, rowHeight = 0;
    for (int i = 0; i < count; ++i) {
        bool separator = GetItemID(i) == 0;
        int cx = separator ? kToolBarSeparatorWidth : m_sizeButton.cx;
        int cy = m_sizeButton.cy;
        // A vertical bar shows one button a row; separators become gaps between rows.
        if (!bHorz && separator) {
            if (x > left || y > top)
                y += kToolBarSeparatorWidth;
            continue;
        }
        // x > left makes sure a row takes at least one item, even if it is wider than nLength. On
        // a vertical bar it makes each button after the first start a new row.
        bool full = bHorz ? (nLength > 0 && x > left && x + cx + right > nLength) : x > left;
        if (full) {
            x = left;
            y += rowHeight;
            rowHeight = 0;
            // A row never starts with a separator.
            if (separator)
                continue;
        }
        m_buttonRects[static_cast<size_t>(i)] = CRect(x, y, x + cx, y + cy);
        x += cx;
        rowHeight = std::max(rowHeight, cy);
        widest = std::max(widest, x);
    }
    return CSize(widest + right, y + rowHeight + bottom);
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    // A length of -1 turns wrapping off, so a horizontal docked bar stays in one row. The call
    // also replaces the stored rectangles.
    CSize size = WrapButtons(-1, bHorz);
    if (bStretch) {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

CSize CToolBar::CalcDynamicLayout(int nLength, DWORD dwMode) {
    BOOL horz = (dwMode & LM_HORZ) != 0;
    if (dwMode & (LM_HORZDOCK | LM_VERTDOCK))
        return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZDOCK) != 0);
    // Floating: as wide as asked (or as last used), the rows that makes.
    int length = nLength >= 0 ? nLength : static_cast<int>(m_nMRUWidth);
    if (dwMode & LM_LENGTHY)
        length = 32767;
    CSize size = WrapButtons(length, horz);
    // Other floating requests only measure. A commit stores the resulting width, which a later
    // call with a negative length uses again, and sends the row breaks to the control.
    if (dwMode & LM_COMMIT) {
        m_nMRUWidth = static_cast<UINT>(size.cx);
        PlaceButtons();
    }
    return size;
}

void CToolBar::PlaceButtons() {
    int count = static_cast<int>(m_buttonRects.size());
    for (int i = 0; i < count; ++i) {
        UINT id = GetItemID(i);
        if (id == 0)
            continue;
        // TB_SETSTATE overwrites the whole state, so the current one is read first to keep the
        // enabled and checked bits while the wrap bit changes.
        BYTE state = static_cast<BYTE>(SendMessage(TB_GETSTATE, id));
        // Buttons that begin a new row carry the wrap mark on the one before.
        bool wraps = i + 1 < count && m_buttonRects[static_cast<size_t>(i + 1)].top >
                                          m_buttonRects[static_cast<size_t>(i)].top;
        state = static_cast<BYTE>(wraps ? (state | TBSTATE_WRAP) : (state & ~TBSTATE_WRAP));
        SendMessage(TB_SETSTATE, id, MAKELPARAM(state, 0));
    }
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CToolCmdUI state;
    state.m_pOther = this;
    int count = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
    state.m_nIndexMax = static_cast<UINT>(count);
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        // Index and id are set together before DoUpdate, since CToolCmdUI addresses the button by
        // its id.
        state.m_nID = GetItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    // Child controls placed on the bar aren't buttons of the control, so they get an update pass
    // of their own.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

// The hit test gives a negative result over separators and empty space, so both count as the bar's
// background.
BOOL CToolBar::IsOverButton(CPoint point) const {
    return GetToolBarCtrl().HitTest(&point) >= 0;
}

// Over a button the message goes on to the control, which does the pressing; elsewhere the base
// class treats it as a click on the bar itself.
void CToolBar::OnLButtonDown(UINT nFlags, CPoint point) {
    if (IsOverButton(point))
        Default();
    else
        CControlBar::OnLButtonDown(nFlags, point);
}

// The second of two quick clicks arrives as a double click, so it needs the same split for the
// button to react to it.
void CToolBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    if (IsOverButton(point))
        Default();
    else
        CControlBar::OnLButtonDblClk(nFlags, point);
}
