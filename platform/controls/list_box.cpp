/*
 * Implements the list box window and the list of a combo box on one shared state, and the CListBox
 * calls that send messages to such a window. A message reaches its handler through the table; the
 * handler unpacks the parameters and leaves most work to the free functions, which change items,
 * selection or top item and call invalidate to update scroll bars and repaint. For user input,
 * choose applies the selection rules and tells whether anything changed, which decides on
 * LBN_SELCHANGE; selection messages from a program send no such notification.
 */
#include "platform/controls/list_box.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/control_base.h"
#include "platform/controls/control_support.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/scroll_bars.h"

namespace {

using platform::ControlStyle;
using platform::ScrollRequestTarget;

// A multi-column list's columns are this many average characters wide until LB_SETCOLUMNWIDTH.
const int kDefaultColumnChars = 15;

// Which fields count depends on the styles: text stays empty in a list that keeps no strings,
// selected is read in lists with multiple or extended selection, and height is used with
// LBS_OWNERDRAWVARIABLE.
struct Item {
    std::string text;
    ULONG_PTR data = 0;
    bool selected = false;
    int height = 0;
};

// The state of a list box, and of the list of a combo box. Its font and focus are the base's.
struct ListBox : platform::TableControl<ListBox> {
    explicit ListBox(HWND window) : TableControl(window, kPaintsWhole | kFocusRedraw) {}
    static const Table& Messages();

    int Count() const { return static_cast<int>(items.size()); }
    bool Valid(int i) const { return i >= 0 && i < Count(); }
    bool ValidOrFirst(int index) const;
    // The item index a message carries in its wParam (-1 for "none").
    static int IndexOf(WPARAM wParam) { return static_cast<int>(static_cast<INT_PTR>(wParam)); }

    // The messages, one handler each.
    void Paint(HDC dc, const RECT& dirty) override;
    void FontChanged(BOOL redraw) override;
    void FocusChanged() override;
    void Press(WPARAM keys, LPARAM at, bool dbl);
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnComboListTrack(WPARAM wParam, LPARAM lParam);
    LRESULT OnComboListRelease(WPARAM wParam, LPARAM lParam);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnAddString(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertString(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteString(WPARAM wParam, LPARAM lParam);
    LRESULT OnResetContent(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLen(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemData(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItemData(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCurSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelItemRange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelItemRangeEx(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetSelCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetSelItems(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCaretIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCaretIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetAnchorIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetAnchorIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTopIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTopIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemHeight(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItemHeight(WPARAM wParam, LPARAM lParam);
    LRESULT OnItemFromPoint(WPARAM wParam, LPARAM lParam);
    LRESULT OnFindString(WPARAM wParam, LPARAM lParam);
    LRESULT OnFindStringExact(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectString(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTabStops(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetColumnWidth(WPARAM wParam, LPARAM lParam);

    std::vector<Item> items;
    int selection = -1; // single-selection lists
    int caret = -1;     // the focus item
    int anchor = -1;    // where an extended selection started
    // Index of the first item shown. Deleting items pulls it back inside the list, and in an empty
    // list it is 0.
    int top = 0;
    int itemHeight = 0;
    int columnWidth = 0; // multi-column lists
    // True from a press on an item until the button is released or the capture is lost.
    bool tracking = false;
    bool changedWhileTracking = false;
    // The combo box this list belongs to, or null for a plain list box. It decides who is
    // notified, whose id owner-draw messages carry and whether a press takes the focus.
    HWND combo = nullptr;
    bool dropped = false;    // a combo box's list while it is open
    bool scrollBar = false;  // created with WS_VSCROLL (the style goes while the bar is not needed)
    bool hScrollBar = false; // a multi-column list created with WS_HSCROLL
};

bool ownerDraw(HWND hwnd) {
    return ControlStyle(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE);
}

// A list that draws its own items always keeps strings. An owner-drawn one without LBS_HASSTRINGS
// treats the text pointer it is given as the item's data and does not read it as text.
bool hasStrings(HWND hwnd) {
    return !ownerDraw(hwnd) || (ControlStyle(hwnd) & LBS_HASSTRINGS);
}

bool multiple(HWND hwnd) {
    return ControlStyle(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL);
}

bool multiColumn(HWND hwnd) {
    return ControlStyle(hwnd) & LBS_MULTICOLUMN;
}

// The window that owner-draw and colour messages go to, and the identity they carry: a combo box's
// list speaks for the combo box.
HWND identity(HWND hwnd, const ListBox& lb) {
    return lb.combo ? lb.combo : hwnd;
}

// For a combo box's list this is the parent of the combo box, not the combo box itself.
HWND ownerOf(HWND hwnd, const ListBox& lb) {
    return GetParent(identity(hwnd, lb));
}

UINT ownerType(const ListBox& lb) {
    return lb.combo ? ODT_COMBOBOX : ODT_LISTBOX;
}

// A combo box's list reports every code. A plain list needs LBS_NOTIFY, except for the two focus
// codes, which go out in any case.
void notify(HWND hwnd, const ListBox& lb, int code) {
    if (lb.combo)
        platform::NotifyParent(hwnd, code, lb.combo);
    else if (ControlStyle(hwnd) & LBS_NOTIFY || code == LBN_SETFOCUS || code == LBN_KILLFOCUS)
        platform::NotifyParent(hwnd, code);
}

TEXTMETRIC fontMetrics(HWND hwnd, const ListBox& lb) {
    return platform::ControlFontMetrics(hwnd, lb.font);
}

int fontHeight(HWND hwnd, const ListBox& lb) {
    return fontMetrics(hwnd, lb).tmHeight;
}

// Asks the owner for an item's height with WM_MEASUREITEM. The given height is filled in first, so
// it stands when there is no owner or the owner leaves the field alone.
int measure(HWND hwnd, const ListBox& lb, UINT itemID, ULONG_PTR data, int height) {
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ownerType(lb);
    mis.CtlID = static_cast<UINT>(GetDlgCtrlID(identity(hwnd, lb)));
    mis.itemID = itemID;
    mis.itemWidth = static_cast<UINT>(platform::ClientRectOf(hwnd).right);
    mis.itemHeight = static_cast<UINT>(height);
    mis.itemData = data;
    if (HWND owner = ownerOf(hwnd, lb))
        SendMessage(owner, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    return static_cast<int>(mis.itemHeight);
}

// An index outside the list gets the common height, which lets itemRect answer for item 0 of an
// empty list.
int heightOf(HWND hwnd, const ListBox& lb, int index) {
    if ((ControlStyle(hwnd) & LBS_OWNERDRAWVARIABLE) && index >= 0 &&
        index < static_cast<int>(lb.items.size()))
        return lb.items[static_cast<size_t>(index)].height;
    return lb.itemHeight;
}

// A multi-column list fills its columns top to bottom with as many whole items as the client height
// holds; it scrolls sideways a column at a time, so its top item always starts a column.
int rowsPerColumn(HWND hwnd, const ListBox& lb) {
    // Both limits to 1 matter: callers divide by the result, and the item height is itself a
    // divisor here. A client 70 high with items of 16 holds 4 rows; one 10 high still counts as 1.
    return std::max(1, static_cast<int>(platform::ClientRectOf(hwnd).bottom) / std::max(lb.itemHeight, 1));
}

int columnWidth(const ListBox& lb) {
    return std::max(lb.columnWidth, 1);
}

int visibleColumns(HWND hwnd, const ListBox& lb) {
    return std::max(1, static_cast<int>(platform::ClientRectOf(hwnd).right) / columnWidth(lb));
}

// Rounds up so that a partly filled last column counts: 9 items in rows of 4 give (9 + 3) / 4 = 3
// columns, and no items give 0.
int columnCount(HWND hwnd, const ListBox& lb) {
    int rows = rowsPerColumn(hwnd, lb);
    return (static_cast<int>(lb.items.size()) + rows - 1) / rows;
}

// The rectangle is relative to the top item and may lie outside the client; items before the top
// get negative positions.
RECT itemRect(HWND hwnd, const ListBox& lb, int index) {
    RECT client = platform::ClientRectOf(hwnd);
    if (multiColumn(hwnd)) {
        int rows = rowsPerColumn(hwnd, lb), w = columnWidth(lb);
        // With 4 rows, top 4 and width 60, item 9 is in column 2, one past the first shown, so x
        // is 60; its row is 1, so y is one item height.
        int x = (index / rows - lb.top / rows) * w, y = index % rows * lb.itemHeight;
        return {x, y, x + w, y + lb.itemHeight};
    }
    int y = 0;
    if (index >= lb.top)
        for (int i = lb.top; i < index; ++i)
            y += heightOf(hwnd, lb, i);
    else
        for (int i = index; i < lb.top; ++i)
            y -= heightOf(hwnd, lb, i);
    return {0, y, client.right, y + heightOf(hwnd, lb, index)};
}

// The item under a client point (the nearest one when outside), and whether it is outside.
int itemAt(HWND hwnd, const ListBox& lb, POINT pt, bool* outside) {
    int count = static_cast<int>(lb.items.size());
    RECT client = platform::ClientRectOf(hwnd);
    *outside = !PtInRect(&client, pt);
    if (count == 0) {
        *outside = true;
        return 0;
    }
    if (multiColumn(hwnd)) {
        int rows = rowsPerColumn(hwnd, lb);
        // A point left of the client counts as the column before the first shown. With 4 rows and
        // top 8, row 2 there gives 8 - 4 + 2 = item 6, so a drag can scroll back.
        int column = pt.x < 0 ? -1 : pt.x / columnWidth(lb);
        int row = std::clamp(pt.y < 0 ? 0 : pt.y / std::max(lb.itemHeight, 1), 0, rows - 1);
        int index = lb.top + column * rows + row;
        if (index >= count)
            *outside = true;
        return std::clamp(index, 0, count - 1);
    }
    // The walk goes on past the bottom edge, so a point below the client gives the item that would
    // lie there. A point above gives the item before the top one, which lets a drag scroll up.
    int y = 0;
    for (int i = lb.top; i < count; ++i) {
        int h = heightOf(hwnd, lb, i);
        if (pt.y < y + h)
            return pt.y < 0 ? std::max(lb.top - 1, 0) : i;
        y += h;
    }
    *outside = true;
    return count - 1;
}

// Counts the whole items that fit from the current top on, so the answer can change with top when
// heights differ. It is at least 1, which keeps paging and scrolling moving when one item is
// taller than the client.
int visibleCount(HWND hwnd, const ListBox& lb) {
    if (multiColumn(hwnd))
        return rowsPerColumn(hwnd, lb) * visibleColumns(hwnd, lb);
    int height = platform::ClientRectOf(hwnd).bottom, n = 0, y = 0;
    for (int i = lb.top; i < static_cast<int>(lb.items.size()) && y + heightOf(hwnd, lb, i) <= height;
         ++i, ++n)
        y += heightOf(hwnd, lb, i);
    return std::max(n, 1);
}

// Moves top just far enough to show the item and does not repaint; the callers invalidate.
void ensureVisible(HWND hwnd, ListBox& lb, int index) {
    if (index < 0)
        return;
    if (multiColumn(hwnd)) {
        // With 4 rows, 3 columns shown and top 0, item 17 is in column 4, beyond columns 0 to 2.
        // The new top is (4 - 3 + 1) * 4 = 8, so columns 2 to 4 show.
        int rows = rowsPerColumn(hwnd, lb), column = index / rows, first = lb.top / rows;
        if (column < first)
            lb.top = column * rows;
        else if (column >= first + visibleColumns(hwnd, lb))
            lb.top = (column - visibleColumns(hwnd, lb) + 1) * rows;
        return;
    }
    // Going down, top advances one item at a time because the number that fits is counted anew for
    // each top. It stops at the item itself, even if that item is too tall to fit whole.
    if (index < lb.top)
        lb.top = index;
    else
        while (index >= lb.top + visibleCount(hwnd, lb) && lb.top < index)
            ++lb.top;
}

// Shows the items again, and where they are in the vertical scroll bar when the list has one.
void invalidate(HWND hwnd, const ListBox& lb) {
    // The range is in items and the page is the number of whole items shown. Without
    // SIF_DISABLENOSCROLL, SetScrollInfo hides the bar when the page covers the range, so the test
    // uses the flag kept from creation and not the present style.
    if (lb.scrollBar) {
        SCROLLINFO si{sizeof si,
                      SIF_RANGE | SIF_PAGE | SIF_POS,
                      0,
                      static_cast<int>(lb.items.size()) - 1,
                      static_cast<UINT>(visibleCount(hwnd, lb)),
                      lb.top,
                      0};
        if (ControlStyle(hwnd) & LBS_DISABLENOSCROLL)
            si.fMask |= SIF_DISABLENOSCROLL;
        SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    }
    // The horizontal bar counts in columns: top 8 with 4 rows is position 2.
    if (lb.hScrollBar) {
        SCROLLINFO si{sizeof si,
                      SIF_RANGE | SIF_PAGE | SIF_POS,
                      0,
                      columnCount(hwnd, lb) - 1,
                      static_cast<UINT>(visibleColumns(hwnd, lb)),
                      lb.top / rowsPerColumn(hwnd, lb),
                      0};
        if (ControlStyle(hwnd) & LBS_DISABLENOSCROLL)
            si.fMask |= SIF_DISABLENOSCROLL;
        SetScrollInfo(hwnd, SB_HORZ, &si, TRUE);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Takes any item index, also a negative or too large one, and brings it into range before it sets
// top and repaints.
void scrollTo(HWND hwnd, ListBox& lb, int top) {
    int count = static_cast<int>(lb.items.size());
    if (multiColumn(hwnd)) {
        int rows = rowsPerColumn(hwnd, lb);
        // The last column that may come first: 7 columns with 3 shown allow 4, so no empty columns
        // appear at the right.
        int last = std::max(0, columnCount(hwnd, lb) - visibleColumns(hwnd, lb));
        // Dividing and multiplying by the rows puts top at the start of its column; a request for
        // item 10 in rows of 4 gives 8.
        lb.top = std::clamp(top < 0 ? 0 : top / rows, 0, last) * rows;
    } else {
        // Stops where the last items fill the client: 20 items with 6 shown let top go no further
        // than 14.
        lb.top = std::clamp(top, 0, std::max(0, count - visibleCount(hwnd, lb)));
    }
    invalidate(hwnd, lb);
}

// Scrolls a multi-column list by whole columns.
void scrollColumns(HWND hwnd, ListBox& lb, int columns) {
    // With 4 rows and top 8, a step of -1 asks for (2 - 1) * 4 = item 4; scrollTo stops it at
    // either end.
    int rows = rowsPerColumn(hwnd, lb);
    scrollTo(hwnd, lb, (lb.top / rows + columns) * rows);
}

// Tells the combo box its open list is done, with or without a choice.
void closeDropped(HWND hwnd, ListBox& lb, bool chosen) {
    // Must be cleared before the capture is released: the release sends WM_CAPTURECHANGED, and
    // OnCaptureChanged would close a list still marked as dropped a second time, as one without a
    // choice.
    lb.dropped = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    SendMessage(lb.combo, platform::kComboListClosed, chosen, 0);
}

// The index must be valid in a list with multiple selection, as it goes straight into the items.
bool isSelected(HWND hwnd, const ListBox& lb, int index) {
    if (multiple(hwnd))
        return lb.items[static_cast<size_t>(index)].selected;
    return index == lb.selection;
}

// A negative result puts the new item before item indexB, zero means equal. Lists without strings
// leave the decision to the owner through WM_COMPAREITEM.
int compareItems(HWND hwnd, const ListBox& lb, const Item& a, int indexB) {
    const Item& b = lb.items[static_cast<size_t>(indexB)];
    if (hasStrings(hwnd)) {
        // Letters compare without regard to case; a Chinese character's bytes compare as they are.
        std::string x = a.text, y = b.text;
        // Works on copies, so the stored text keeps its case. A character that NextChar steps over
        // in one byte is lowered; the bytes of a longer one are left as they are, since changing
        // one would make another character.
        for (auto* s : {&x, &y})
            for (size_t i = 0; i < s->size(); i = platform::NextChar(*s, i))
                if (platform::NextChar(*s, i) == i + 1)
                    (*s)[i] = static_cast<char>(std::tolower(static_cast<unsigned char>((*s)[i])));
        return x.compare(y);
    }
    COMPAREITEMSTRUCT cis{};
    cis.CtlType = ownerType(lb);
    cis.CtlID = static_cast<UINT>(GetDlgCtrlID(identity(hwnd, lb)));
    cis.hwndItem = identity(hwnd, lb);
    // The new item is not in the list yet, so it has no index and is known by its data alone.
    cis.itemID1 = static_cast<UINT>(-1);
    cis.itemData1 = a.data;
    cis.itemID2 = static_cast<UINT>(indexB);
    cis.itemData2 = b.data;
    // Without an owner all items compare equal, and a sorted insert then appends.
    HWND owner = ownerOf(hwnd, lb);
    return owner ? static_cast<int>(
                       SendMessage(owner, WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis)))
                 : 0;
}

// Adds an item and returns its index. A sorted insert ignores the given index; otherwise a
// negative index appends and one past the end is refused with LB_ERR.
int insertItem(HWND hwnd, ListBox& lb, int index, LPCSTR text, bool sorted) {
    Item item;
    if (hasStrings(hwnd))
        item.text = text ? text : "";
    else
        item.data = reinterpret_cast<ULONG_PTR>(text);
    int count = static_cast<int>(lb.items.size());
    if (sorted) {
        // Goes before the first item that is greater, so equal items keep the order in which they
        // were added: "pear" added to "apple", "Pear" lands at 2.
        index = count;
        for (int i = 0; i < count; ++i)
            if (compareItems(hwnd, lb, item, i) < 0) {
                index = i;
                break;
            }
    } else if (index < 0 || index > count) {
        if (index > count)
            return LB_ERR;
        index = count;
    }
    lb.items.insert(lb.items.begin() + index, item);
    // Keeps the selection and the caret on the items they were on: with selection 2, an insert at
    // 2 moves it to 3. An index of -1 stays, as it is below any insert position.
    if (lb.selection >= index)
        ++lb.selection;
    if (lb.caret >= index)
        ++lb.caret;
    // The height has to be known before invalidate, which counts the items that fit by their
    // heights.
    if (ControlStyle(hwnd) & LBS_OWNERDRAWVARIABLE)
        lb.items[static_cast<size_t>(index)].height =
            measure(hwnd, lb, static_cast<UINT>(index), item.data, lb.itemHeight);
    invalidate(hwnd, lb);
    return index;
}

// Tells the owner that an item goes, so that it can free what the item's data refers to. A list
// that draws itself sends this just for items with data other than 0.
void deleteNotify(HWND hwnd, const ListBox& lb, int index) {
    const Item& item = lb.items[static_cast<size_t>(index)];
    if (!ownerDraw(hwnd) && item.data == 0)
        return;
    DELETEITEMSTRUCT dis{};
    dis.CtlType = ownerType(lb);
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(identity(hwnd, lb)));
    dis.itemID = static_cast<UINT>(index);
    dis.hwndItem = identity(hwnd, lb);
    dis.itemData = item.data;
    if (HWND owner = ownerOf(hwnd, lb))
        SendMessage(owner, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// Returns the number of items left, or LB_ERR for an index outside the list.
int deleteItem(HWND hwnd, ListBox& lb, int index) {
    if (index < 0 || index >= static_cast<int>(lb.items.size()))
        return LB_ERR;
    // Comes before the erase, while the index and the data still belong to this item.
    deleteNotify(hwnd, lb, index);
    lb.items.erase(lb.items.begin() + index);
    // Deleting item 2 with selection 2, caret 5 and anchor 1 leaves -1, 4 and 1: an index on the
    // item is dropped and those after it move down.
    for (int* i : {&lb.selection, &lb.caret, &lb.anchor})
        if (*i == index)
            *i = -1;
        else if (*i > index)
            --*i;
    lb.top = std::clamp(lb.top, 0, std::max(0, static_cast<int>(lb.items.size()) - 1));
    invalidate(hwnd, lb);
    return static_cast<int>(lb.items.size());
}

// The owner hears of the items one by one while they are still in the list; they are cleared
// together afterwards. OnDestroy uses this too, so a destroyed list also gives up its item data.
void resetContent(HWND hwnd, ListBox& lb) {
    for (int i = 0; i < static_cast<int>(lb.items.size()); ++i)
        deleteNotify(hwnd, lb, i);
    lb.items.clear();
    lb.selection = lb.caret = lb.anchor = -1;
    lb.top = 0;
    invalidate(hwnd, lb);
}

// Search from the item after `start` to the end, then from the first item round to `start`: a
// prefix match without regard to case, or an exact one.
int find(HWND hwnd, const ListBox& lb, int start, LPCSTR text, bool exact) {
    int count = static_cast<int>(lb.items.size());
    if (count == 0)
        return LB_ERR;
    // -1 means from the beginning, and an index outside the list is treated the same way.
    if (start < -1 || start >= count)
        start = -1;
    std::string key = text && hasStrings(hwnd) ? text : "";
    for (int n = 1; n <= count; ++n) {
        // With 5 items and start 2 the order is 3, 4, 0, 1, 2, so the start item is tried last and
        // still found if it is the sole match.
        int i = (start + n) % count;
        const Item& item = lb.items[static_cast<size_t>(i)];
        // A list without strings compares the item data with the pointer's value and takes no
        // account of prefix or exact.
        bool match = hasStrings(hwnd) ? (exact ? platform::EqualsNoCase(item.text, key)
                                               : platform::StartsWithNoCase(item.text, key))
                                      : item.data == reinterpret_cast<ULONG_PTR>(text);
        if (match)
            return i;
    }
    return LB_ERR;
}

// Sets the one selection of a single-selection list and moves the caret with it; -1 or an index
// past the end clears both. Returns whether the selection is a different one.
bool setSelection(HWND hwnd, ListBox& lb, int index) {
    if (index >= static_cast<int>(lb.items.size()))
        index = -1;
    bool changed = lb.selection != index;
    lb.selection = index;
    lb.caret = index;
    if (index >= 0)
        ensureVisible(hwnd, lb, index);
    if (changed)
        invalidate(hwnd, lb);
    return changed;
}

// Takes its ends in either order and cuts them to the list: 7 and 3 in a list of 6 cover items 3
// to 5. It repaints and returns true if at least one flag really changed.
bool selectRange(HWND hwnd, ListBox& lb, int first, int last, bool select) {
    bool changed = false;
    int count = static_cast<int>(lb.items.size());
    for (int i = std::max(0, std::min(first, last)); i <= std::max(first, last) && i < count; ++i) {
        Item& item = lb.items[static_cast<size_t>(i)];
        changed |= item.selected != select;
        item.selected = select;
    }
    if (changed)
        invalidate(hwnd, lb);
    return changed;
}

void clearAll(ListBox& lb) {
    for (Item& item : lb.items)
        item.selected = false;
}

// A click or key that lands on an item, with the modifier rules of each selection kind. Returns
// whether the selection changed.
bool choose(HWND hwnd, ListBox& lb, int index, bool shift, bool control, bool toggle) {
    DWORD style = ControlStyle(hwnd);
    // With LBS_NOSEL neither the selection nor the caret moves.
    if (style & LBS_NOSEL)
        return false;
    if (!multiple(hwnd))
        return setSelection(hwnd, lb, index);
    bool changed = false;
    // In a list with multiple selection the index must be valid, so callers rule out an empty list
    // first.
    Item& item = lb.items[static_cast<size_t>(index)];
    if (style & LBS_EXTENDEDSEL) {
        if (shift && lb.anchor >= 0) {
            // The range is cleared and set anew, so the flags are compared with a copy from
            // before. Choosing item 5 again with 2 to 5 selected from anchor 2 changes nothing and
            // returns false.
            std::vector<bool> before;
            for (const Item& i : lb.items)
                before.push_back(i.selected);
            // Control with shift adds the range to what is selected; shift alone replaces it.
            if (!control)
                clearAll(lb);
            selectRange(hwnd, lb, lb.anchor, index, true);
            for (size_t i = 0; i < before.size(); ++i)
                changed |= before[i] != lb.items[i].selected;
        } else if (control) {
            // Control alone flips this item, leaves the others and makes it the start of the next
            // shift range.
            item.selected = !item.selected;
            lb.anchor = index;
            changed = true;
        } else {
            // A plain choice leaves this item as the only one selected. An item that already was
            // the only one gives no change.
            for (int i = 0; i < static_cast<int>(lb.items.size()); ++i) {
                bool want = i == index;
                changed |= lb.items[static_cast<size_t>(i)].selected != want;
                lb.items[static_cast<size_t>(i)].selected = want;
            }
            lb.anchor = index;
        }
    } else if (toggle) {
        // In an LBS_MULTIPLESEL list a click or the space bar flips the item; without toggle just
        // the caret moves.
        item.selected = !item.selected;
        changed = true;
    }
    lb.caret = index;
    ensureVisible(hwnd, lb, index);
    invalidate(hwnd, lb);
    return changed;
}

void paintItem(HWND hwnd, const ListBox& lb, HDC dc, int index, RECT r) {
    const Item& item = lb.items[static_cast<size_t>(index)];
    bool selected = isSelected(hwnd, lb, index);
    // The focus mark needs the focus as well as the caret, so a list without the focus shows the
    // selection alone.
    bool focus = lb.focused && index == lb.caret;
    // The owner draws the whole item, highlight and focus mark included, and gets those as state
    // bits.
    if (ownerDraw(hwnd)) {
        const UINT state = (selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) |
                           (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
        platform::SendDrawItem(identity(hwnd, lb), ownerType(lb), static_cast<UINT>(index), state, dc, r,
                               item.data);
        return;
    }
    // The items share one DC, so the text colour is put back afterwards or the next item would
    // take over the highlight's colour.
    COLORREF oldText = GetTextColor(dc);
    if (selected) {
        FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    // The text starts 2 pixels in from the highlight's edge, and DT_NOPREFIX shows an '&' as it
    // is.
    RECT text{r.left + 2, r.top, r.right, r.bottom};
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX |
                  ((ControlStyle(hwnd) & LBS_USETABSTOPS) ? DT_EXPANDTABS : 0);
    platform::DrawControlText(dc, hwnd, lb.font, item.text, text, format);
    SetTextColor(dc, oldText);
    if (focus)
        DrawFocusRect(dc, &r);
}

void paint(HWND hwnd, const ListBox& lb, HDC dc) {
    RECT client = platform::ClientRectOf(hwnd);
    // Comes before the items because the owner may set the DC's colours when it gets
    // WM_CTLCOLORLISTBOX.
    HBRUSH brush = platform::ControlColors(hwnd, dc, WM_CTLCOLORLISTBOX, ownerOf(hwnd, lb));
    FillRect(dc, &client, brush);
    if (multiColumn(hwnd)) {
        for (int i = lb.top; i < static_cast<int>(lb.items.size()); ++i) {
            RECT r = itemRect(hwnd, lb, i);
            // Items run column by column, so the first one past the right edge ends the drawing.
            if (r.left >= client.right)
                break;
            paintItem(hwnd, lb, dc, i, r);
        }
        return;
    }
    int y = 0;
    for (int i = lb.top; i < static_cast<int>(lb.items.size()) && y < client.bottom; ++i) {
        int h = heightOf(hwnd, lb, i);
        paintItem(hwnd, lb, dc, i, {0, y, client.right, y + h});
        y += h;
    }
}

// Returns the length without the closing zero, while the copy includes it, so the buffer needs one
// byte more than that length. A null buffer asks for the length alone.
int textOf(HWND hwnd, const ListBox& lb, int index, LPSTR buffer) {
    if (index < 0 || index >= static_cast<int>(lb.items.size()))
        return LB_ERR;
    const Item& item = lb.items[static_cast<size_t>(index)];
    // Without strings the "text" is the item's data, copied as raw bytes; the length is the size
    // of that value.
    if (!hasStrings(hwnd)) {
        if (buffer)
            std::memcpy(buffer, &item.data, sizeof item.data);
        return sizeof item.data;
    }
    if (buffer)
        std::memcpy(buffer, item.text.c_str(), item.text.size() + 1);
    return static_cast<int>(item.text.size());
}

// Where left and right (across the columns of a multi-column list, `across` rows a column; none in a
// single column) and page up and down move the selection from `from`, before it is kept inside the
// list; none for any other key.
std::optional<int> columnOrPageTarget(UINT vk, int from, int page, int across) {
    switch (vk) {
    case VK_LEFT:
        if (!across)
            return std::nullopt;
        return from < 0 ? 0 : from - across;
    case VK_RIGHT:
        if (!across)
            return std::nullopt;
        return from < 0 ? 0 : from + across;
    case VK_PRIOR:
        // A page keeps one item in view: from item 14 with 10 shown, page up asks for 5 and page
        // down for 23.
        return from - page + 1;
    case VK_NEXT:
        return from < 0 ? page - 1 : from + page - 1;
    default:
        return std::nullopt;
    }
}

// Handles a key and returns whether the selection changed; a caret that merely moved gives false,
// so the owner is not notified.
bool keyDown(HWND hwnd, ListBox& lb, UINT vk) {
    int count = static_cast<int>(lb.items.size());
    if (count == 0)
        return false;
    // With multiple selection the keys start from the caret, as there is no single selected item.
    int from = multiple(hwnd) ? lb.caret : lb.selection;
    int page = visibleCount(hwnd, lb);
    // Left and right go across the columns of a multi-column list, a page there is the columns shown.
    int across = multiColumn(hwnd) ? rowsPerColumn(hwnd, lb) : 0;
    // Makes up for the one that paging takes off, so a page moves by whole columns: 5 rows and 3
    // columns give 15 + 1, and page down goes from item 2 to item 17, in the same row.
    if (multiColumn(hwnd))
        page += 1;
    if (vk == VK_SPACE) {
        if (!(ControlStyle(hwnd) & LBS_MULTIPLESEL) || lb.caret < 0)
            return false;
        return choose(hwnd, lb, lb.caret, false, false, true);
    }
    std::optional<int> target = platform::LineKeyTarget(vk, from, count);
    if (!target)
        target = columnOrPageTarget(vk, from, page, across);
    if (!target)
        return false;
    // A target past either end becomes the first or last item; page down to 23 in a list of 20
    // goes to 19.
    const int to = std::clamp(*target, 0, count - 1);
    // In an LBS_MULTIPLESEL list moving and selecting are separate: the keys move the caret and
    // the space bar flips the item under it.
    if (ControlStyle(hwnd) & LBS_MULTIPLESEL) {
        lb.caret = to;
        ensureVisible(hwnd, lb, to);
        invalidate(hwnd, lb);
        return false;
    }
    bool shift = GetKeyState(VK_SHIFT) < 0;
    // Without shift the anchor follows the selection; with shift it stays, so repeated keys
    // stretch the range from one end. The first shift key in a list without an anchor sets it at
    // the target.
    if (!shift || lb.anchor < 0)
        lb.anchor = to;
    return choose(hwnd, lb, to, shift, false, false);
}

// A list box with LBS_WANTKEYBOARDINPUT asks its owner about each key (WM_VKEYTOITEM) and, when it
// keeps no strings, about each character (WM_CHARTOITEM), as the owner alone knows what its items
// show. The
// answer -2 means the owner did everything, -1 that the list does what it always does, and an item's
// index that the list selects that item. Returns whether the list is done with the key.
bool askOwner(HWND hwnd, ListBox& lb, UINT message, UINT key) {
    HWND owner = ownerOf(hwnd, lb);
    // A combo box's list does not ask; its keys take the normal way.
    if (!owner || lb.combo)
        return false;
    // With no current item, the -1 goes out as 65535 in the high word.
    auto caret = static_cast<WORD>(multiple(hwnd) ? lb.caret : lb.selection);
    auto answer =
        static_cast<int>(SendMessage(owner, message, MAKEWPARAM(key, caret), reinterpret_cast<LPARAM>(hwnd)));
    // The owner may have destroyed the list while it answered; true then stops the caller from
    // going on with the key.
    if (answer == -1)
        return !IsWindow(hwnd);
    if (answer >= 0 && answer < static_cast<int>(lb.items.size()) && IsWindow(hwnd) &&
        choose(hwnd, lb, answer, false, false, false))
        notify(hwnd, lb, LBN_SELCHANGE);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The messages.

const ListBox::Table& ListBox::Messages() {
    // Built once on first use and shared by the list box and combo list classes. A new message
    // needs an entry here as well as its handler.
    static const Table table{
        {WM_CREATE, &ListBox::OnCreate},
        {WM_DESTROY, &ListBox::OnDestroy},
        {WM_GETDLGCODE, &ListBox::OnGetDlgCode},
        {WM_MOUSEACTIVATE, &ListBox::OnMouseActivate},
        {WM_LBUTTONDOWN, &ListBox::OnLButtonDown},
        {WM_LBUTTONDBLCLK, &ListBox::OnLButtonDblClk},
        {WM_MOUSEMOVE, &ListBox::OnMouseMove},
        {WM_LBUTTONUP, &ListBox::OnLButtonUp},
        {WM_CAPTURECHANGED, &ListBox::OnCaptureChanged},
        {platform::kComboListTrack, &ListBox::OnComboListTrack},
        {platform::kComboListRelease, &ListBox::OnComboListRelease},
        {WM_SIZE, &ListBox::OnSize},
        {WM_KEYDOWN, &ListBox::OnKeyDown},
        {WM_CHAR, &ListBox::OnChar},
        {WM_MOUSEWHEEL, &ListBox::OnMouseWheel},
        {WM_HSCROLL, &ListBox::OnHScroll},
        {WM_VSCROLL, &ListBox::OnVScroll},
        {LB_ADDSTRING, &ListBox::OnAddString},
        {LB_INSERTSTRING, &ListBox::OnInsertString},
        {LB_DELETESTRING, &ListBox::OnDeleteString},
        {LB_RESETCONTENT, &ListBox::OnResetContent},
        {LB_GETCOUNT, &ListBox::OnGetCount},
        {LB_GETTEXT, &ListBox::OnGetText},
        {LB_GETTEXTLEN, &ListBox::OnGetTextLen},
        {LB_GETITEMDATA, &ListBox::OnGetItemData},
        {LB_SETITEMDATA, &ListBox::OnSetItemData},
        {LB_GETCURSEL, &ListBox::OnGetCurSel},
        {LB_SETCURSEL, &ListBox::OnSetCurSel},
        {LB_GETSEL, &ListBox::OnGetSel},
        {LB_SETSEL, &ListBox::OnSetSel},
        {LB_SELITEMRANGE, &ListBox::OnSelItemRange},
        {LB_SELITEMRANGEEX, &ListBox::OnSelItemRangeEx},
        {LB_GETSELCOUNT, &ListBox::OnGetSelCount},
        {LB_GETSELITEMS, &ListBox::OnGetSelItems},
        {LB_GETCARETINDEX, &ListBox::OnGetCaretIndex},
        {LB_SETCARETINDEX, &ListBox::OnSetCaretIndex},
        {LB_GETANCHORINDEX, &ListBox::OnGetAnchorIndex},
        {LB_SETANCHORINDEX, &ListBox::OnSetAnchorIndex},
        {LB_GETTOPINDEX, &ListBox::OnGetTopIndex},
        {LB_SETTOPINDEX, &ListBox::OnSetTopIndex},
        {LB_GETITEMRECT, &ListBox::OnGetItemRect},
        {LB_GETITEMHEIGHT, &ListBox::OnGetItemHeight},
        {LB_SETITEMHEIGHT, &ListBox::OnSetItemHeight},
        {LB_ITEMFROMPOINT, &ListBox::OnItemFromPoint},
        {LB_FINDSTRING, &ListBox::OnFindString},
        {LB_FINDSTRINGEXACT, &ListBox::OnFindStringExact},
        {LB_SELECTSTRING, &ListBox::OnSelectString},
        {LB_SETTABSTOPS, &ListBox::OnSetTabStops},
        {LB_SETCOLUMNWIDTH, &ListBox::OnSetColumnWidth},
    };
    return table;
}

void ListBox::Paint(HDC dc, const RECT&) {
    paint(hwnd, *this, dc);
}

void ListBox::FontChanged(BOOL redraw) {
    // An owner-drawn list keeps the height it measured or was given; otherwise a new font sets a
    // new one.
    if (!ownerDraw(hwnd))
        itemHeight = fontHeight(hwnd, *this);
    if (redraw)
        invalidate(hwnd, *this);
}

void ListBox::FocusChanged() {
    // Gives the focus mark a place on the first entry: the selected item, or item 0 when none is
    // selected.
    if (focused && caret < 0 && Count() > 0)
        caret = std::max(selection, 0);
    invalidate(hwnd, *this);
    notify(hwnd, *this, focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

LRESULT ListBox::OnCreate(WPARAM, LPARAM lParam) {
    auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
    // Has to come before the measuring below, which finds the owner and the id through the combo
    // box.
    if ((cs->style & LBS_COMBOBOX) && cs->lpCreateParams)
        combo = static_cast<HWND>(cs->lpCreateParams);
    // A list that scrolls by columns uses the horizontal bar and any other list the vertical one,
    // so at most one flag is set.
    scrollBar = (cs->style & WS_VSCROLL) && !(cs->style & LBS_MULTICOLUMN);
    hScrollBar = (cs->style & WS_HSCROLL) && (cs->style & LBS_MULTICOLUMN);
    itemHeight = fontHeight(hwnd, *this);
    // An average character width of 7 gives columns 15 * 7 = 105 pixels wide.
    columnWidth = kDefaultColumnChars * fontMetrics(hwnd, *this).tmAveCharWidth;
    // Fixed-height items are measured once here, with the font height as the starting value. Items
    // of varying height are measured one at a time when they are inserted.
    if (cs->style & LBS_OWNERDRAWFIXED)
        itemHeight = measure(hwnd, *this, 0, 0, itemHeight);
    return 0;
}

LRESULT ListBox::OnDestroy(WPARAM, LPARAM) {
    resetContent(hwnd, *this);
    return 0;
}

LRESULT ListBox::OnGetDlgCode(WPARAM, LPARAM) {
    // Asks a dialog to pass arrow keys and characters to the list and not use them to move between
    // controls.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

LRESULT ListBox::OnMouseActivate(WPARAM wParam, LPARAM lParam) {
    // A dropped list never takes the activation (nor the focus) from the combo box's window.
    return combo ? MA_NOACTIVATE : DefWindowProc(hwnd, WM_MOUSEACTIVATE, wParam, lParam);
}

LRESULT ListBox::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
    Press(wParam, lParam, false);
    return 0;
}

LRESULT ListBox::OnLButtonDblClk(WPARAM wParam, LPARAM lParam) {
    Press(wParam, lParam, true);
    return 0;
}

// Handles both a click and a double click. In a dropped list a press inside does nothing yet; the
// choice is made on release.
void ListBox::Press(WPARAM keys, LPARAM at, bool dbl) {
    bool outside;
    int hit = itemAt(hwnd, *this, platform::PointOf(at), &outside);
    if (dropped) {
        // A press outside a dropped list closes it without a choice.
        if (outside)
            closeDropped(hwnd, *this, false);
        return;
    }
    if (!combo)
        SetFocus(hwnd);
    // Setting the focus sends LBN_SETFOCUS, and the owner can destroy the list in reply, so the
    // window is tested before the click goes on.
    if (!IsWindow(hwnd) || outside || Count() == 0)
        return;
    bool changed = choose(hwnd, *this, hit, keys & MK_SHIFT, keys & MK_CONTROL, true);
    // A double click reports at once, a changed selection first and then LBN_DBLCLK, and starts no
    // drag.
    if (dbl) {
        if (changed)
            notify(hwnd, *this, LBN_SELCHANGE);
        if (IsWindow(hwnd))
            notify(hwnd, *this, LBN_DBLCLK);
        return;
    }
    // A single press reports nothing yet. The capture brings the moves and the release here even
    // from outside the list, and OnLButtonUp then sends one LBN_SELCHANGE.
    tracking = true;
    changedWhileTracking = changed;
    SetCapture(hwnd);
}

LRESULT ListBox::OnMouseMove(WPARAM, LPARAM lParam) {
    // LBS_MULTIPLESEL is left out because a drag over its items would move the caret without
    // selecting.
    if ((tracking || dropped) && Count() > 0 && !(ControlStyle(hwnd) & LBS_MULTIPLESEL)) {
        bool outside;
        // A point outside gives a nearby item, so a drag past an edge scrolls the list. Passing
        // multiple(hwnd) as shift makes a drag in an extended list stretch the range from the
        // anchor.
        int hit = itemAt(hwnd, *this, platform::PointOf(lParam), &outside);
        // A dropped list follows the mouse over its items.
        if (!(dropped && outside))
            changedWhileTracking |= choose(hwnd, *this, hit, multiple(hwnd), false, false);
    }
    return 0;
}

LRESULT ListBox::OnLButtonUp(WPARAM, LPARAM lParam) {
    if (dropped) {
        // The release of the press that opened the list leaves it open.
        bool outside;
        itemAt(hwnd, *this, platform::PointOf(lParam), &outside);
        if (!outside)
            closeDropped(hwnd, *this, true);
        return 0;
    }
    if (tracking) {
        tracking = false;
        ReleaseCapture();
        if (changedWhileTracking)
            notify(hwnd, *this, LBN_SELCHANGE);
    }
    return 0;
}

LRESULT ListBox::OnCaptureChanged(WPARAM, LPARAM lParam) {
    // lParam is the window that gets the capture, so taking it again for the list itself changes
    // nothing. Losing it ends a drag and closes a dropped list without a choice.
    if (reinterpret_cast<HWND>(lParam) != hwnd) {
        tracking = false;
        if (dropped)
            closeDropped(hwnd, *this, false);
    }
    return 0;
}

LRESULT ListBox::OnComboListTrack(WPARAM, LPARAM) {
    // Begins following the mouse for an open combo list. The capture also brings presses outside
    // the list here, which is how Press can close it.
    dropped = true;
    caret = selection;
    SetCapture(hwnd);
    return 0;
}

LRESULT ListBox::OnComboListRelease(WPARAM, LPARAM) {
    // Cleared before the capture is released, or OnCaptureChanged would send kComboListClosed from
    // inside this message.
    dropped = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    return 0;
}

LRESULT ListBox::OnSize(WPARAM, LPARAM) {
    // A new size changes how many rows or items fit, so top is brought back into range and, in a
    // multi-column list, to the start of a column.
    scrollTo(hwnd, *this, top);
    return 0;
}

LRESULT ListBox::OnKeyDown(WPARAM wParam, LPARAM) {
    if ((ControlStyle(hwnd) & LBS_WANTKEYBOARDINPUT) &&
        askOwner(hwnd, *this, WM_VKEYTOITEM, static_cast<UINT>(wParam)))
        return 0;
    if (keyDown(hwnd, *this, static_cast<UINT>(wParam)))
        notify(hwnd, *this, LBN_SELCHANGE);
    return 0;
}

LRESULT ListBox::OnChar(WPARAM wParam, LPARAM) {
    // A list without strings has no text to search, so a character can just be offered to the
    // owner.
    if (!hasStrings(hwnd)) {
        if (ControlStyle(hwnd) & LBS_WANTKEYBOARDINPUT)
            askOwner(hwnd, *this, WM_CHARTOITEM, static_cast<UINT>(wParam));
        return 0;
    }
    if (wParam < ' ' || Count() == 0)
        return 0;
    char key[2] = {static_cast<char>(wParam), 0};
    // The search starts after the current item, so typing a letter again goes on to the next
    // match. In Ant, Bee, Bat with Bee selected, 'b' finds Bat, and another 'b' goes round to Bee.
    int hit = find(hwnd, *this, multiple(hwnd) ? caret : selection, key, false);
    if (hit >= 0 && choose(hwnd, *this, hit, false, false, false))
        notify(hwnd, *this, LBN_SELCHANGE);
    return 0;
}

LRESULT ListBox::OnMouseWheel(WPARAM wParam, LPARAM) {
    // One notch away from the user is +120: it moves a multi-column list one column to the left
    // and any other list three items up.
    if (multiColumn(hwnd))
        scrollColumns(hwnd, *this, -GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
    else
        scrollTo(hwnd, *this, top - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
    return 0;
}

LRESULT ListBox::OnHScroll(WPARAM wParam, LPARAM) {
    if (multiColumn(hwnd)) {
        int rows = rowsPerColumn(hwnd, *this);
        // Position, page and end are all in columns here, as in the range invalidate gives the
        // bar; the result is turned back into an item index for scrollTo.
        int column = ScrollRequestTarget(LOWORD(wParam), {.pos = top / rows,
                                                          .page = visibleColumns(hwnd, *this),
                                                          .end = columnCount(hwnd, *this),
                                                          .thumb = HIWORD(wParam)});
        scrollTo(hwnd, *this, column * rows);
    }
    return 0;
}

LRESULT ListBox::OnVScroll(WPARAM wParam, LPARAM) {
    scrollTo(hwnd, *this,
             ScrollRequestTarget(LOWORD(wParam), {.pos = top,
                                                  .page = visibleCount(hwnd, *this),
                                                  .end = Count(),
                                                  .thumb = HIWORD(wParam)}));
    return 0;
}

LRESULT ListBox::OnAddString(WPARAM, LPARAM lParam) {
    // LBS_SORT counts for LB_ADDSTRING alone; LB_INSERTSTRING keeps the place the caller asks for.
    return insertItem(hwnd, *this, -1, reinterpret_cast<LPCSTR>(lParam), ControlStyle(hwnd) & LBS_SORT);
}

LRESULT ListBox::OnInsertString(WPARAM wParam, LPARAM lParam) {
    return insertItem(hwnd, *this, IndexOf(wParam), reinterpret_cast<LPCSTR>(lParam), false);
}

LRESULT ListBox::OnDeleteString(WPARAM wParam, LPARAM) {
    return deleteItem(hwnd, *this, IndexOf(wParam));
}

LRESULT ListBox::OnResetContent(WPARAM, LPARAM) {
    resetContent(hwnd, *this);
    return 0;
}

LRESULT ListBox::OnGetCount(WPARAM, LPARAM) {
    return Count();
}

LRESULT ListBox::OnGetText(WPARAM wParam, LPARAM lParam) {
    return textOf(hwnd, *this, IndexOf(wParam), reinterpret_cast<LPSTR>(lParam));
}

LRESULT ListBox::OnGetTextLen(WPARAM wParam, LPARAM) {
    return textOf(hwnd, *this, IndexOf(wParam), nullptr);
}

LRESULT ListBox::OnGetItemData(WPARAM wParam, LPARAM) {
    int index = IndexOf(wParam);
    // LB_ERR is -1, so an item whose data is -1 gives the same answer as an index outside the
    // list.
    return Valid(index) ? static_cast<LRESULT>(items[static_cast<size_t>(index)].data) : LB_ERR;
}

LRESULT ListBox::OnSetItemData(WPARAM wParam, LPARAM lParam) {
    int index = IndexOf(wParam);
    if (!Valid(index))
        return LB_ERR;
    items[static_cast<size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
    return TRUE;
}

LRESULT ListBox::OnGetCurSel(WPARAM, LPARAM) {
    // With multiple selection this is the item with the caret, which need not be selected.
    return multiple(hwnd) ? caret : selection;
}

LRESULT ListBox::OnSetCurSel(WPARAM wParam, LPARAM) {
    if (multiple(hwnd))
        return LB_ERR;
    int index = IndexOf(wParam);
    // An index outside the list, -1 included, clears the selection and still answers LB_ERR, so
    // that answer is also what a deliberate clear returns.
    setSelection(hwnd, *this, Valid(index) ? index : -1);
    return Valid(index) ? index : LB_ERR;
}

LRESULT ListBox::OnGetSel(WPARAM wParam, LPARAM) {
    int index = IndexOf(wParam);
    return Valid(index) ? (isSelected(hwnd, *this, index) ? 1 : 0) : LB_ERR;
}

LRESULT ListBox::OnSetSel(WPARAM wParam, LPARAM lParam) {
    if (!multiple(hwnd))
        return LB_ERR;
    auto item = static_cast<int>(lParam);
    // -1 sets or clears every item and leaves the caret; a single item takes the caret with it.
    if (item == -1) {
        selectRange(hwnd, *this, 0, Count() - 1, wParam != 0);
    } else if (Valid(item)) {
        selectRange(hwnd, *this, item, item, wParam != 0);
        caret = item;
    } else {
        return LB_ERR;
    }
    return 0;
}

LRESULT ListBox::OnSelItemRange(WPARAM wParam, LPARAM lParam) {
    if (!multiple(hwnd))
        return LB_ERR;
    // Both ends share one lParam, 16 bits each, so this message reaches items up to 65535; the Ex
    // form has a full parameter for each end.
    selectRange(hwnd, *this, LOWORD(lParam), HIWORD(lParam), wParam != 0);
    return 0;
}

LRESULT ListBox::OnSelItemRangeEx(WPARAM wParam, LPARAM lParam) {
    if (!multiple(hwnd))
        return LB_ERR;
    int index = IndexOf(wParam);
    // The order of the ends carries the choice: 2 to 5 selects items 2 to 5, and 5 to 2 deselects
    // the same items.
    selectRange(hwnd, *this, index, static_cast<int>(lParam), index <= static_cast<int>(lParam));
    return 0;
}

LRESULT ListBox::OnGetSelCount(WPARAM, LPARAM) {
    if (!multiple(hwnd))
        return LB_ERR;
    return std::count_if(items.begin(), items.end(), [](const Item& i) { return i.selected; });
}

LRESULT ListBox::OnGetSelItems(WPARAM wParam, LPARAM lParam) {
    if (!multiple(hwnd))
        return LB_ERR;
    auto* out = reinterpret_cast<int*>(lParam);
    int n = 0;
    // Writes the selected indexes in rising order and stops at the number of places in wParam, so
    // the caller's array must hold at least that many.
    for (int i = 0; i < Count() && n < IndexOf(wParam); ++i)
        if (items[static_cast<size_t>(i)].selected)
            out[n++] = i;
    return n;
}

LRESULT ListBox::OnGetCaretIndex(WPARAM, LPARAM) {
    return caret;
}

LRESULT ListBox::OnSetCaretIndex(WPARAM wParam, LPARAM) {
    int index = IndexOf(wParam);
    if (!Valid(index))
        return LB_ERR;
    caret = index;
    ensureVisible(hwnd, *this, index);
    invalidate(hwnd, *this);
    return 0;
}

LRESULT ListBox::OnGetAnchorIndex(WPARAM, LPARAM) {
    return anchor;
}

LRESULT ListBox::OnSetAnchorIndex(WPARAM wParam, LPARAM) {
    int index = IndexOf(wParam);
    if (!Valid(index))
        return LB_ERR;
    anchor = index;
    return 0;
}

LRESULT ListBox::OnGetTopIndex(WPARAM, LPARAM) {
    return top;
}

// An empty list still answers for its first place.
bool ListBox::ValidOrFirst(int index) const {
    return Valid(index) || (index == 0 && Count() == 0);
}

LRESULT ListBox::OnSetTopIndex(WPARAM wParam, LPARAM) {
    int index = IndexOf(wParam);
    if (!ValidOrFirst(index))
        return LB_ERR;
    scrollTo(hwnd, *this, index);
    return 0;
}

LRESULT ListBox::OnGetItemRect(WPARAM wParam, LPARAM lParam) {
    int index = IndexOf(wParam);
    if (!ValidOrFirst(index))
        return LB_ERR;
    *reinterpret_cast<RECT*>(lParam) = itemRect(hwnd, *this, index);
    return 1;
}

LRESULT ListBox::OnGetItemHeight(WPARAM wParam, LPARAM) {
    return heightOf(hwnd, *this, IndexOf(wParam));
}

LRESULT ListBox::OnSetItemHeight(WPARAM wParam, LPARAM lParam) {
    int height = LOWORD(lParam);
    // Accepts heights from 1 to 255. With LBS_OWNERDRAWVARIABLE the height goes to the one item in
    // wParam, otherwise to the whole list and wParam is ignored.
    if (height <= 0 || height > 255)
        return LB_ERR;
    if (ControlStyle(hwnd) & LBS_OWNERDRAWVARIABLE) {
        int index = IndexOf(wParam);
        if (!Valid(index))
            return LB_ERR;
        items[static_cast<size_t>(index)].height = height;
    } else {
        itemHeight = height;
    }
    invalidate(hwnd, *this);
    return 0;
}

LRESULT ListBox::OnItemFromPoint(WPARAM, LPARAM lParam) {
    bool outside;
    int hit = itemAt(hwnd, *this, platform::PointOf(lParam), &outside);
    // The low word is the item's index and the high word is 1 for a point outside;
    // CListBox::ItemFromPoint takes them apart again.
    return MAKELONG(hit, outside ? 1 : 0);
}

LRESULT ListBox::OnFindString(WPARAM wParam, LPARAM lParam) {
    return find(hwnd, *this, IndexOf(wParam), reinterpret_cast<LPCSTR>(lParam), false);
}

LRESULT ListBox::OnFindStringExact(WPARAM wParam, LPARAM lParam) {
    return find(hwnd, *this, IndexOf(wParam), reinterpret_cast<LPCSTR>(lParam), true);
}

LRESULT ListBox::OnSelectString(WPARAM wParam, LPARAM lParam) {
    int hit = find(hwnd, *this, IndexOf(wParam), reinterpret_cast<LPCSTR>(lParam), false);
    if (hit < 0)
        return LB_ERR;
    // With multiple selection the match is added to what is already selected; otherwise it
    // replaces the selection and scrolls into view.
    if (multiple(hwnd))
        selectRange(hwnd, *this, hit, hit, true);
    else
        setSelection(hwnd, *this, hit);
    return hit;
}

LRESULT ListBox::OnSetTabStops(WPARAM, LPARAM) {
    return TRUE;
}

LRESULT ListBox::OnSetColumnWidth(WPARAM wParam, LPARAM) {
    columnWidth = static_cast<int>(wParam);
    // Other columns now fit, so top is checked against the new last position; this also repaints.
    scrollTo(hwnd, *this, top);
    return LB_OKAY;
}

// Both window classes run the same ListBox code; a list acts as a combo box's through its creation
// style and parameter, not its class. CS_SAVEBITS keeps the screen under the open list, so closing
// it can restore that part without a repaint.
const platform::SystemClass listBoxClass(platform::ControlClass("LISTBOX", platform::ControlProc<ListBox>));
const platform::SystemClass comboListClass(platform::ControlClass(WC_COMBOLBOX,
                                                                  platform::ControlProc<ListBox>, IDC_ARROW,
                                                                  CS_DBLCLKS | CS_SAVEBITS));

} // namespace

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetSel(int nIndex) const {
    return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(nIndex)));
}
// The parameters swap places: the message wants the state in wParam and the item in lParam, where
// -1 stands for all items.
int CListBox::SetSel(int nIndex, BOOL bSelect) {
    return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex));
}
int CListBox::GetSelCount() const {
    return static_cast<int>(SendMessage(LB_GETSELCOUNT));
}
// rgIndex must have room for nMaxItems indexes; the result is the number written, or LB_ERR in a
// single-selection list.
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const {
    return static_cast<int>(
        SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
}
int CListBox::GetCaretIndex() const {
    return static_cast<int>(SendMessage(LB_GETCARETINDEX));
}
int CListBox::SetCaretIndex(int nIndex, BOOL bScroll) {
    return static_cast<int>(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(nIndex), bScroll));
}
int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const {
    return static_cast<int>(
        SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}
UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
    // The point travels as two 16-bit client coordinates and the index comes back in 16 bits.
    auto r = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y)));
    bOutside = HIWORD(r);
    return LOWORD(r);
}
void CListBox::SetColumnWidth(int cxWidth) {
    SendMessage(LB_SETCOLUMNWIDTH, static_cast<WPARAM>(cxWidth));
}
// The item numbers are packed into 16 bits each, so they must not go beyond 65535.
int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem) {
    return static_cast<int>(
        SendMessage(LB_SELITEMRANGE, static_cast<WPARAM>(bSelect), MAKELPARAM(nFirstItem, nLastItem)));
}


