// The list view: items with sub-items shown in report mode under a header, or as icons, small icons
// or a list of labels on a grid, with selection, check boxes, images, custom draw, sorting, label
// editing and the LVN_*/NM_* notifications a parent relies on.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/controls/commctrl_support.h"
#include "platform/controls/list_view_layout.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/control_messages.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/owner_draw.h"
#include "platform/window/paint_api.h"
#include "platform/window/scroll_bars.h"
#include "platform/window/system_classes.h"

namespace platform {
namespace {

// Text is inset by this much on both sides of a cell, so an automatic column width adds it twice:
// a widest text of 50 pixels gives a column of 62.
const int kCellMargin = 6;
// Width and height of the check box slot. It counts just while no state image list is set, since a
// state image list's own icon size takes precedence in Parts and Grid.
const int kCheckSlot = 16;
// The icon view's cells until LVM_SETICONSPACING says otherwise.
const SIZE kIconSpacing{75, 75};

// One sub-item's content. The text may be a callback and the image may be I_IMAGECALLBACK, in
// which case the parent supplies the value, so read them through Text() and Image() when the shown
// value is wanted.
struct Cell {
    ItemText text;
    int image = 0;
};

// The cells are indexed by sub-item, not by column. An item starts with one cell and DeleteColumn
// leaves sub-item 0 in place, which is why code here uses cells[0] without a size check. Further
// cells appear when CellOf is first asked for them.
struct Item {
    std::vector<Cell> cells{Cell{}};
    // LVIS_* bits. Bits 12 to 15 hold a one-based state image index, where 0 means none; with
    // check boxes 1 is unchecked and 2 is checked.
    UINT state = 0;
    LPARAM lParam = 0;
    // Counted in steps of the small image width, or 16 pixels if that is larger. Parts applies it
    // in report view.
    int indent = 0;
    // In the icon views an item stands in the grid cell of its index until it is put somewhere.
    bool placed = false;
    // Measured from the view's origin, not from the client area: Parts subtracts origin_ to get
    // the place on screen. ItemPos ignores it while placed is false or the view is not an icon
    // view.
    POINT pos{};
};

// The parts of an item's row, in client coordinates.
struct RowParts {
    // In report view this spans all columns, including what is scrolled out on the left; the other
    // three rectangles lie within the first column.
    RECT bounds;
    RECT state;
    RECT icon;
    RECT label;
};

// The control behind one window. Messages() routes each message to a handler, and the handlers
// work on items_, on the header child that holds the columns and on the scroll position. Report
// view scrolls by top_ and scrollX_, the other views by origin_. The parent is told of most
// changes while they happen and may delete items or destroy the window in its answer, so an index,
// reference or cell pointer obtained before a notice must be checked or fetched again after it.
// Keep that pattern when adding notices.
class ListView : public TableControl<ListView> {
public:
    explicit ListView(HWND window) : TableControl(window, kPaintsWhole | kFocusNotify) {}
    static const Table& Messages();

private:
    int Count() const { return static_cast<int>(items_.size()); }
    // Also the check to repeat after a notice, since the parent may have removed the item while
    // handling it.
    bool Valid(int i) const { return i >= 0 && i < Count(); }
    // The view is a number in two style bits, not a flag of its own: LVS_ICON is 0 and LVS_LIST is
    // 3, which contains the bits of both LVS_REPORT and LVS_SMALLICON. Compare the result; do not
    // test it as a bit.
    int View() const { return static_cast<int>(Style() & LVS_TYPEMASK); }
    bool Report() const { return View() == LVS_REPORT; }
    bool IconViews() const { return View() == LVS_ICON || View() == LVS_SMALLICON; }
    // The large images belong to the icon view alone; report, small-icon and list views all draw
    // from the small list.
    HIMAGELIST ViewImages() const { return View() == LVS_ICON ? normal_ : small_; }
    bool HasStateSlot() const { return state_ || (ex_ & LVS_EX_CHECKBOXES); }
    // The column count comes from this map rather than from the header, so the two must gain and
    // lose entries together, as InsertColumn and DeleteColumn see to.
    int Columns() const { return static_cast<int>(subItemOf_.size()); }

    // Geometry.
    void Layout();
    int HeaderHeight() const;
    int RowHeight() const;
    int RowsPerPage() const;
    RECT ColumnRect(int column) const;
    int TotalWidth() const;
    RowParts Parts(int i);
    RECT CellRect(int i, int column);
    int HitTest(LVHITTESTINFO* info, bool subItems);
    void UpdateScrollBars();
    // After a change of the columns, the rows or the scroll position: the header placed again, the
    // bars updated and the whole control repainted.
    void Relayout();
    void MeasureOwnerRows();
    void ScrollTo(int top, int x);
    void EnsureVisible(int i);
    void InvalidateItem(int i);

    // The icon, small-icon and list views: items on a grid, scrolled by the origin.
    ListViewGrid Grid();
    int LabelWidth(int i);
    int WidestLabel();
    POINT ItemPos(int i);
    POINT ItemPos(int i, const ListViewGrid& grid) const;
    std::vector<POINT> Positions(const ListViewGrid& grid) const;
    SIZE ViewExtent();
    int CountPerPage();
    void ScrollOrigin(POINT to);
    int ScrollTarget(bool vertical, int code, int pos, int line, int page, int end);
    void OnGridScroll(bool vertical, int code);
    BOOL SetItemPosition(int i, POINT pt);
    BOOL Arrange(UINT code);

    // Items.
    Cell* CellOf(int i, int subItem);
    std::string Text(int i, int subItem);
    int Image(int i, int subItem);
    int Insert(const LVITEM& in);
    BOOL SetItem(const LVITEM& in);
    BOOL GetItem(LVITEM* out);
    BOOL Delete(int i);
    BOOL DeleteAll();
    BOOL SetState(int i, UINT state, UINT mask);
    void SetStateAll(UINT state, UINT mask);
    void SelectOnly(int i);
    void SelectRange(int from, int to);
    void ToggleCheck(int i);
    int NextItem(int start, UINT flags) const;
    int NextItemInGrid(int start, UINT flags);
    int Find(int start, const LVFINDINFO& info);
    BOOL Sort(PFNLVCOMPARE compare, LPARAM data, bool byIndex);
    void FixFocusAndMark(int removedOrInserted, int delta);
    LRESULT NotifyItem(UINT code, int i, int subItem, UINT newState, UINT oldState, UINT changed,
                       POINT pt = {});
    LRESULT NotifyActivate(UINT code, int i, int subItem, POINT pt);

    // Columns.
    // The text, image and order a column asks for, added to the header item that shows it.
    static void AddHeaderFields(HDITEM& hd, const LVCOLUMN& col);
    int InsertColumn(int index, const LVCOLUMN& col);
    BOOL SetColumn(int index, const LVCOLUMN& col);
    BOOL GetColumn(int index, LVCOLUMN* out) const;
    BOOL DeleteColumn(int index);
    BOOL SetColumnWidth(int index, int width);

    // Input.
    void OnButtonDown(POINT pt, WPARAM keys, bool dbl);
    void OnButtonUp(POINT pt, WPARAM keys);
    void OnMouseMove(POINT pt, WPARAM keys);
    void OnKeyDown(UINT vk);
    void ArrowKey(UINT vk, int focus);
    void MoveFocus(int to);
    LRESULT OnHeaderNotify(NMHDR* hdr);
    HWND EditLabel(int i);

    // The messages, one handler each.
    void FontChanged(BOOL redraw) override;
    HIMAGELIST* ImageListSlot(WPARAM which);
    void NotifyRightClick(UINT code, POINT pt);
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    LRESULT OnWindowPosChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDownMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetBkColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetBkColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTextColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextBkColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTextBkColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetImageList(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetImageList(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteAllItems(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCallbackMask(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCallbackMask(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetNextItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnFindItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetSubItemRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetStringWidth(WPARAM wParam, LPARAM lParam);
    LRESULT OnHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnSubItemHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnsureVisible(WPARAM wParam, LPARAM lParam);
    LRESULT OnScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnRedrawItems(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdate(WPARAM wParam, LPARAM lParam);
    LRESULT OnArrange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItemPosition(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemPosition(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetIconSpacing(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditLabel(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetEditControl(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetColumn(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetColumn(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertColumn(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteColumn(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetColumnWidth(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetColumnWidth(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetHeader(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetViewRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetOrigin(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTopIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCountPerPage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItemState(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemState(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemText(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItemText(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItemCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnSortItems(WPARAM wParam, LPARAM lParam);
    LRESULT OnSortItemsEx(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetSelectedCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetExtendedStyle(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetExtendedStyle(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetColumnOrderArray(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetColumnOrderArray(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetHotItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetHotItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetSelectionMark(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetSelectionMark(WPARAM wParam, LPARAM lParam);

    // Painting.
    void Paint(HDC dc, const RECT& dirty) override;
    void PaintItem(HDC dc, int i, DWORD itemAnswer, NMLVCUSTOMDRAW& cd);
    void PaintCell(HDC dc, int i, int column, const RowParts& parts, COLORREF text, COLORREF back);

    // In display order, the position being the item's number in every message. Inserting, deleting
    // and sorting shift positions, so the stored indices mark_ and hot_ have to be adjusted along
    // with this vector.
    std::vector<Item> items_;
    // For each header item, by its index and not its display position, the sub-item it shows. With
    // {0, 2, 1} the second header item shows cells[2]. Dragging a column changes the header's
    // order and leaves this alone.
    std::vector<int> subItemOf_;
    // Created in OnCreate and null before that, which Layout, HeaderHeight and FontChanged allow
    // for.
    HWND header_ = nullptr;
    // Handles given by the LVM_SETIMAGELIST caller. Replacing one hands the old handle back, and
    // destroying the control leaves the lists alone.
    HIMAGELIST normal_ = nullptr, small_ = nullptr, state_ = nullptr;
    DWORD ex_ = 0;
    UINT callbackMask_ = 0;
    COLORREF bk_ = GetSysColor(COLOR_WINDOW);
    COLORREF text_ = GetSysColor(COLOR_WINDOWTEXT);
    COLORREF textBk_ = GetSysColor(COLOR_WINDOW);
    // The index of the first row shown in report view, so that view scrolls vertically by whole
    // rows, while scrollX_ below counts pixels.
    int top_ = 0;
    int scrollX_ = 0;
    // The fixed end of a Shift selection, or -1 for none. SelectOnly and a Ctrl+click move it;
    // extending a range leaves it where it is.
    int mark_ = -1;
    // The item under the mouse, or the one set by LVM_SETHOTITEM, reported to custom draw as
    // CDIS_HOT; -1 for none.
    int hot_ = -1;
    // The mouse: the item pressed, where, and whether it turned into a drag.
    int pressed_ = -1;
    // True from the press until the button comes up, the capture is lost or a drag starts. A
    // button-up that finds it false is not a click.
    bool pressing_ = false;
    bool dragging_ = false;
    // Decided at the press, because the press itself changes the selection that the decision
    // depends on, and carried out at the release. A drag cancels it.
    bool editOnUp_ = false;
    POINT downAt_{};
    LabelEdit edit_;
    // The item whose label is being edited, or -1. The callback given to edit_ reads it when the
    // edit ends.
    int editing_ = -1;
    // The grid views.
    POINT origin_{};
    SIZE spacing_ = kIconSpacing;
    int listColumnWidth_ = 0; // the list view's columns; 0 sizes them to the widest label
    int widestLabel_ = -1;    // known while no text or font changes
    int ownerRowHeight_ = 0;  // an owner-drawn report list's rows, as its owner measured them
    // LVA_DEFAULT takes the alignment from the window style; LVA_ALIGNLEFT or LVA_ALIGNTOP set
    // through Arrange overrides the style.
    int arrangeAlign_ = LVA_DEFAULT;
};

// ---------------------------------------------------------------------------------------------------
// Geometry.

int ListView::HeaderHeight() const {
    // No header space is reserved in the other views or when the header is switched off. Otherwise
    // the height is that of the actual header window, so it is right only after Layout has sized
    // it; the first row begins just below.
    if (!header_ || !Report() || (Style() & LVS_NOCOLUMNHEADER))
        return 0;
    RECT r;
    GetWindowRect(header_, &r);
    return r.bottom - r.top;
}

// Asks the header where it wants to be within an area and puts it there. Run it after anything
// that changes column widths, the horizontal scroll position or the font, since HeaderHeight, and
// through it every row's position, reads the resulting window size.
void ListView::Layout() {
    if (!header_)
        return;
    RECT client;
    GetClientRect(hwnd, &client);
    bool visible = Report() && !(Style() & LVS_NOCOLUMNHEADER);
    // The header is shifted left by the scroll position and made wide enough to cover the client
    // area at any scroll position. With a client width of 300, columns totalling 500 and scrollX_
    // at 100, the area runs from -100 to 700.
    RECT area{-scrollX_, 0, std::max(client.right, TotalWidth() - scrollX_ + client.right), client.bottom};
    WINDOWPOS pos{};
    HDLAYOUT layout{&area, &pos};
    SendMessage(header_, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    // A header that is not to be seen is kept as a window, hidden and with height 0, because in
    // the other views it still holds the columns.
    SetWindowPos(header_, nullptr, pos.x, pos.y, pos.cx, visible ? pos.cy : 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | (visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// Every row has the same height. An owner's measured height wins outright; otherwise the font
// height plus 4 is raised to fit the images or check box. With a font of 13 the row is 17, and
// 32-pixel images make it 33. The extra pixel keeps an image off the row's last line, where the
// grid line is painted.
int ListView::RowHeight() const {
    if (ownerRowHeight_ > 0)
        return ownerRowHeight_;
    int h = FontHeight(Font()) + 4;
    int cx = 0, cy = 0;
    if (small_ && ImageList_GetIconSize(small_, &cx, &cy))
        h = std::max(h, cy + 1);
    if (state_ && ImageList_GetIconSize(state_, &cx, &cy))
        h = std::max(h, cy + 1);
    if (ex_ & LVS_EX_CHECKBOXES)
        h = std::max(h, kCheckSlot + 1);
    return h;
}

// Counts whole rows: a client height of 200 with a 20-pixel header and rows of 17 gives 180 / 17 =
// 10. It is at least 1, so paging still moves and the scroll limits stay meaningful in a tiny
// window. Paint draws one row more for the part left at the bottom.
int ListView::RowsPerPage() const {
    RECT client;
    GetClientRect(hwnd, &client);
    return std::max(1, (client.bottom - HeaderHeight()) / RowHeight());
}

// The header reports a column's rectangle in its own coordinates, which do not change when the
// list scrolls sideways, hence the shift by scrollX_. Outside report view there is one column as
// wide as the client area, and any other column is empty.
RECT ListView::ColumnRect(int column) const {
    RECT r{};
    if (Report()) {
        SendMessage(header_, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&r));
        OffsetRect(&r, -scrollX_, 0);
    } else {
        RECT client;
        GetClientRect(hwnd, &client);
        r = RECT{0, 0, column == 0 ? client.right : 0, 0};
    }
    return r;
}

// Takes the greatest right edge rather than the last column's, because the header's indices need
// not follow the display order. The result does not depend on the scroll position.
int ListView::TotalWidth() const {
    if (!Report())
        return 0;
    int total = 0;
    for (int c = 0; c < Columns(); ++c) {
        RECT r{};
        SendMessage(header_, HDM_GETITEMRECT, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&r));
        total = std::max(total, static_cast<int>(r.right));
    }
    return total;
}

// Works out where an item and its parts stand now, shown or not. In report view a row above top_
// gets a negative offset: with a header of 20, rows of 17 and top_ at 5, item 7 starts at 20 + 2 *
// 17 = 54. An index without an item is accepted and gives a row without indent, which
// SetColumnWidth relies on for an empty list.
RowParts ListView::Parts(int i) {
    if (!Report()) {
        POINT pos = ItemPos(i);
        ListViewItemParts q = ListViewPartsAt(Grid(), POINT{pos.x - origin_.x, pos.y - origin_.y},
                                              Valid(i) ? LabelWidth(i) : 0);
        return RowParts{q.bounds, q.state, q.icon, q.label};
    }
    int h = RowHeight();
    int top = HeaderHeight() + (i - top_) * h;
    RECT first = ColumnRect(0);
    RowParts p{};
    p.bounds = RECT{-scrollX_, top, TotalWidth() - scrollX_, top + h};
    int x = first.left;
    if (Valid(i)) {
        int cx = 0, cy = 0;
        if (small_)
            ImageList_GetIconSize(small_, &cx, &cy);
        x += items_[static_cast<size_t>(i)].indent * std::max(cx, 16);
    }
    int stateWidth = 0;
    if (state_) {
        int cy = 0;
        ImageList_GetIconSize(state_, &stateWidth, &cy);
    } else if (ex_ & LVS_EX_CHECKBOXES) {
        stateWidth = kCheckSlot;
    }
    int iconWidth = 0, iconHeight = 0;
    if (small_)
        ImageList_GetIconSize(small_, &iconWidth, &iconHeight);
    // State, icon and label are laid side by side, each cut off at the column's right edge, and
    // that edge is never taken left of the indent, so a narrow column gives empty rectangles, not
    // inverted ones. In a column from 0 to 50 with an indent of 32, a 16-pixel state slot gets 32
    // to 48, a 16-pixel icon 48 to 50 and the label nothing.
    int right = std::max(x, static_cast<int>(first.right));
    p.state = RECT{x, top, std::min(x + stateWidth, right), top + h};
    p.icon = RECT{p.state.right, top, std::min(p.state.right + iconWidth, right), top + h};
    p.label = RECT{p.icon.right, top, right, top + h};
    return p;
}

// The area of one cell. The first column's cell is the full column, including the indent, state
// and icon that Parts splits off; outside report view the column is ignored.
RECT ListView::CellRect(int i, int column) {
    RowParts p = Parts(i);
    if (!Report())
        return p.bounds;
    if (column == 0)
        return RECT{ColumnRect(0).left, p.bounds.top, ColumnRect(0).right, p.bounds.bottom};
    RECT c = ColumnRect(column);
    return RECT{c.left, p.bounds.top, c.right, p.bounds.bottom};
}

// Fills in the flags, item and sub-item for a point and returns the item or -1. A point outside
// the client area gets just direction flags, which may combine, such as LVHT_ABOVE with
// LVHT_TOLEFT. With subItems set, a point in any column finds the row; without it, the point has
// to be on the first column's parts unless full-row selection is on.
int ListView::HitTest(LVHITTESTINFO* info, bool subItems) {
    RECT client;
    GetClientRect(hwnd, &client);
    POINT pt = info->pt;
    info->flags = 0;
    info->iItem = -1;
    info->iSubItem = 0;
    if (pt.y < 0)
        info->flags |= LVHT_ABOVE;
    if (pt.y >= client.bottom)
        info->flags |= LVHT_BELOW;
    if (pt.x < 0)
        info->flags |= LVHT_TOLEFT;
    if (pt.x >= client.right)
        info->flags |= LVHT_TORIGHT;
    if (info->flags)
        return -1;
    info->flags = LVHT_NOWHERE;
    if (!Report()) {
        // The item drawn last lies on top.
        for (int i = Count() - 1; i >= 0; --i) {
            RowParts p = Parts(i);
            auto in = [&](const RECT& r) { return PtInRect(&r, pt); };
            UINT flags = in(p.icon)    ? LVHT_ONITEMICON
                         : in(p.label) ? LVHT_ONITEMLABEL
                         : in(p.state) ? LVHT_ONITEMSTATEICON
                                       : 0;
            if (flags) {
                info->flags = flags;
                info->iItem = i;
                return i;
            }
        }
        return -1;
    }
    int y = pt.y - HeaderHeight();
    // The header area needs its own test, as integer division rounds towards zero: -5 / 17 is 0,
    // which would make a point on the header hit the top row.
    int row = y < 0 ? -1 : top_ + y / RowHeight();
    info->flags = LVHT_NOWHERE;
    if (!Valid(row))
        return -1;
    RowParts p = Parts(row);
    if (pt.x >= p.bounds.right || pt.x < p.bounds.left)
        return -1;
    int column = 0;
    for (int c = 0; c < Columns(); ++c) {
        RECT r = ColumnRect(c);
        if (pt.x >= r.left && pt.x < r.right)
            column = c;
    }
    // Since other cells of the row can be reported as the label too, a caller that needs the real
    // label must also look at iSubItem, as OnButtonDown does before it allows label editing.
    if (pt.x >= p.state.left && pt.x < p.state.right)
        info->flags = LVHT_ONITEMSTATEICON;
    else if (pt.x >= p.icon.left && pt.x < p.icon.right)
        info->flags = LVHT_ONITEMICON;
    else if ((pt.x >= p.label.left && pt.x < p.label.right) || subItems || (ex_ & LVS_EX_FULLROWSELECT))
        info->flags = LVHT_ONITEMLABEL;
    else
        return -1;
    info->iItem = row;
    info->iSubItem = subItems ? column : 0;
    return row;
}

// Sets both bars from the current content, client size and scroll position. The position must
// already be within its limits, because it is passed on as it stands.
void ListView::UpdateScrollBars() {
    if (Style() & LVS_NOSCROLL)
        return;
    RECT client;
    GetClientRect(hwnd, &client);
    if (!Report()) {
        SIZE extent = ViewExtent();
        // A bar is touched if the content is larger than the page, or if the window has the bar
        // already. The second case lets a bar that is no longer needed be updated and so
        // disappear.
        auto bar = [&](int which, int size, int page, int pos) {
            SCROLLINFO info{sizeof info,
                            SIF_RANGE | SIF_PAGE | SIF_POS,
                            0,
                            std::max(0, size - 1),
                            static_cast<UINT>(std::max(0, page)),
                            pos,
                            0};
            if (size > page ||
                (GetWindowLong(hwnd, GWL_STYLE) & (which == SB_VERT ? WS_VSCROLL : WS_HSCROLL)))
                SetScrollInfo(hwnd, which, &info, TRUE);
        };
        bar(SB_VERT, extent.cy, client.bottom, origin_.y);
        bar(SB_HORZ, extent.cx, client.right, origin_.x);
        return;
    }
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // A scroll bar's last position is its maximum minus the page plus 1. For 100 rows and a page
    // of 10 the maximum is 99 and the last position 90, the same limit that ScrollTo uses.
    si.nMax = Count() > 0 ? Count() - 1 : 0;
    si.nPage = static_cast<UINT>(RowsPerPage());
    si.nPos = top_;
    if (Count() > RowsPerPage() || (GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL))
        SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    int width = TotalWidth();
    si.nMax = width > 0 ? width - 1 : 0;
    si.nPage = static_cast<UINT>(std::max(0, static_cast<int>(client.right)));
    si.nPos = scrollX_;
    if ((Report() && width > client.right) || (GetWindowLong(hwnd, GWL_STYLE) & WS_HSCROLL))
        SetScrollInfo(hwnd, SB_HORZ, &si, TRUE);
}

void ListView::Relayout() {
    Layout();
    UpdateScrollBars();
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Moves the report view. Both values are clamped here, so callers may pass sums that overshoot:
// with 25 rows and 10 to a page, top ends between 0 and 15. Nothing is redrawn if the clamped
// position is the current one, so a caller whose content has changed must update the bars itself.
void ListView::ScrollTo(int top, int x) {
    RECT client;
    GetClientRect(hwnd, &client);
    top = std::clamp(top, 0, std::max(0, Count() - RowsPerPage()));
    x = std::clamp(x, 0, std::max(0, TotalWidth() - static_cast<int>(client.right)));
    if (top == top_ && x == scrollX_)
        return;
    top_ = top;
    scrollX_ = x;
    Relayout();
}

// Scrolls no further than needed to show an item, by a different rule for the list view, the icon
// views and the report view. An item already in view causes no movement.
void ListView::EnsureVisible(int i) {
    if (!Valid(i))
        return;
    if (View() == LVS_LIST) {
        RECT client;
        GetClientRect(hwnd, &client);
        int column = std::max(1, static_cast<int>(Grid().cell.cx));
        int at = ItemPos(i).x / column, first = origin_.x / column;
        int shown = std::max(1, static_cast<int>(client.right) / column);
        // Column numbers, not pixels. With 3 columns shown, the item in column 7 and the view
        // starting at column 2, the start is clamped to the range 5 to 7 and becomes 5. As shown
        // is at least 1, the lower limit cannot pass the upper one, which std::clamp requires.
        first = std::clamp(first, at - shown + 1, at);
        ScrollOrigin(POINT{first * column, 0});
        return;
    }
    if (!Report()) {
        RECT client;
        GetClientRect(hwnd, &client);
        RowParts p = Parts(i);
        RECT r;
        UnionRect(&r, &p.bounds, &p.label);
        POINT to = origin_;
        // The right and bottom edges are dealt with first and the left and top last, so an item
        // larger than the client area ends up with its start visible. In a width of 200, an item
        // from 90 to 340 first asks for 140, which puts its left edge at -50, and is then taken
        // back to 90.
        if (r.right > client.right)
            to.x += r.right - client.right;
        if (r.left - (to.x - origin_.x) < 0)
            to.x += r.left - (to.x - origin_.x);
        if (r.bottom > client.bottom)
            to.y += r.bottom - client.bottom;
        if (r.top - (to.y - origin_.y) < 0)
            to.y += r.top - (to.y - origin_.y);
        ScrollOrigin(to);
        return;
    }
    // A row above the page becomes the first and one below it the last: with 10 rows to a page and
    // top_ at 10, item 25 gives a top of 16.
    if (i < top_)
        ScrollTo(i, scrollX_);
    else if (i >= top_ + RowsPerPage())
        ScrollTo(i - RowsPerPage() + 1, scrollX_);
}

// In report view the whole width of the row is repainted. In the grid views the label may reach
// beyond the item's bounds, so both are covered. An invalid index is ignored, which lets callers
// pass hot_ as it is, even at -1.
void ListView::InvalidateItem(int i) {
    if (!Valid(i))
        return;
    RECT client;
    GetClientRect(hwnd, &client);
    RowParts p = Parts(i);
    RECT r{0, p.bounds.top, client.right, p.bounds.bottom};
    if (!Report())
        UnionRect(&r, &p.bounds, &p.label);
    InvalidateRect(hwnd, &r, TRUE);
}

// ---------------------------------------------------------------------------------------------------
// The grid views.

ListViewGrid ListView::Grid() {
    // The grid is built anew on each call from the client size, style, images and font, so there
    // is nothing to keep up to date apart from the widest label. In the small-icon and list views
    // measuring that label may ask the parent for texts.
    RECT client;
    GetClientRect(hwnd, &client);
    ListViewGrid g;
    g.view = View();
    g.alignLeft = arrangeAlign_ == LVA_DEFAULT ? (Style() & LVS_ALIGNMASK) == LVS_ALIGNLEFT
                                               : arrangeAlign_ == LVA_ALIGNLEFT;
    g.client = SIZE{client.right, client.bottom};
    int cx = 0, cy = 0;
    if (ViewImages() && ImageList_GetIconSize(ViewImages(), &cx, &cy))
        g.icon = SIZE{cx, cy};
    if (state_ && ImageList_GetIconSize(state_, &cx, &cy))
        g.state = SIZE{cx, cy};
    else if (ex_ & LVS_EX_CHECKBOXES)
        g.state = SIZE{kCheckSlot, kCheckSlot};
    g.textHeight = FontHeight(Font());
    g.margin = kCellMargin;
    if (g.view == LVS_ICON) {
        // An icon cell is the set spacing or, for larger images, the image plus 4: at the default
        // of 75, a 32-pixel image keeps 75 and a 96-pixel one gets 100.
        g.cell = SIZE{std::max(spacing_.cx, g.icon.cx + 4), std::max(spacing_.cy, g.icon.cy + 4)};
    } else {
        // A width set by LVM_SETCOLUMNWIDTH applies to the list view; otherwise a cell fits the
        // state, the image and the widest label with a margin on both sides, so all cells widen
        // when one label grows.
        int width = g.view == LVS_LIST && listColumnWidth_ > 0
                        ? listColumnWidth_
                        : g.state.cx + g.icon.cx + WidestLabel() + 2 * kCellMargin;
        g.cell = SIZE{std::max(width, 1), RowHeight()};
    }
    return g;
}

int ListView::LabelWidth(int i) {
    return TextWidth(Font(), Text(i, 0));
}

// Measures each label once and keeps the result until widestLabel_ is set back to -1. Code that
// changes labels, adds or removes items or changes the font must reset it, or the cells keep their
// old width.
int ListView::WidestLabel() {
    if (widestLabel_ < 0) {
        int widest = 0;
        for (int i = 0; i < Count(); ++i)
            widest = std::max(widest, LabelWidth(i));
        widestLabel_ = widest;
    }
    return widestLabel_;
}

POINT ListView::ItemPos(int i) {
    return ItemPos(i, Grid());
}

// Takes a ready-made grid so that a loop over the items need not build one for each of them. A
// place given to an item counts in the icon views alone; in the list view it stands in the slot of
// its index even if it was placed.
POINT ListView::ItemPos(int i, const ListViewGrid& grid) const {
    if (Valid(i) && IconViews() && items_[static_cast<size_t>(i)].placed)
        return items_[static_cast<size_t>(i)].pos;
    return grid.Slot(i);
}

std::vector<POINT> ListView::Positions(const ListViewGrid& grid) const {
    std::vector<POINT> positions;
    for (int i = 0; i < Count(); ++i)
        positions.push_back(ItemPos(i, grid));
    return positions;
}

// How far the items reach from the view's origin.
SIZE ListView::ViewExtent() {
    // One grid serves all items. Whole cells are counted, beginning from zero, so items at
    // negative positions do not enlarge the extent, and an empty list has none.
    ListViewGrid g = Grid();
    SIZE extent{0, 0};
    for (int i = 0; i < Count(); ++i) {
        POINT pos = ItemPos(i, g);
        extent.cx = std::max(extent.cx, pos.x + g.cell.cx);
        extent.cy = std::max(extent.cy, pos.y + g.cell.cy);
    }
    return extent;
}

// Whole cells across times whole cells down, each at least 1, so that Page Up and Page Down still
// move in a window smaller than one cell.
int ListView::CountPerPage() {
    ListViewGrid g = Grid();
    int across = static_cast<int>(g.client.cx) / std::max(1, static_cast<int>(g.cell.cx));
    int down = static_cast<int>(g.client.cy) / std::max(1, static_cast<int>(g.cell.cy));
    return std::max(1, across) * std::max(1, down);
}

// The list view scrolls sideways by whole columns; the icon views by pixels.
void ListView::ScrollOrigin(POINT to) {
    RECT client;
    GetClientRect(hwnd, &client);
    SIZE extent = ViewExtent();
    if (View() == LVS_LIST) {
        int column = std::max(1, static_cast<int>(Grid().cell.cx));
        int columns = static_cast<int>(extent.cx) / column;
        int shown = std::max(1, static_cast<int>(client.right) / column);
        // Rounds to the nearest column and then limits it so that the last column stays at the
        // right. With columns of 100, a request for 130 gives 100 and one for 160 gives 200.
        to.x = std::clamp((static_cast<int>(to.x) + column / 2) / column, 0, std::max(0, columns - shown)) *
               column;
        to.y = 0;
    } else {
        to.x = std::clamp(static_cast<int>(to.x), 0, std::max(0, static_cast<int>(extent.cx - client.right)));
        to.y =
            std::clamp(static_cast<int>(to.y), 0, std::max(0, static_cast<int>(extent.cy - client.bottom)));
    }
    // An unchanged origin returns before the scroll bars are updated. Callers that come here
    // because the extent changed, such as Arrange and OnSize, therefore call UpdateScrollBars
    // themselves.
    if (to.x == origin_.x && to.y == origin_.y)
        return;
    origin_ = to;
    UpdateScrollBars();
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Where a scroll bar request moves a position kept in `line` steps and `page` pages, up to `end`.
int ListView::ScrollTarget(bool vertical, int code, int pos, int line, int page, int end) {
    // The handlers pass on just the request code, so the position of a dragged thumb is read from
    // the bar itself.
    const int thumb = ScrollTrackPos(hwnd, vertical ? SB_VERT : SB_HORZ);
    return ScrollRequestTarget(code, {pos, line, page, end, thumb});
}

void ListView::OnGridScroll(bool vertical, int code) {
    RECT client;
    GetClientRect(hwnd, &client);
    ListViewGrid g = Grid();
    SIZE extent = ViewExtent();
    // One line is one cell and one page is the client area. The target is in pixels, and
    // ScrollOrigin then limits it and, in the list view, rounds it to a column.
    int pos = ScrollTarget(vertical, code, vertical ? origin_.y : origin_.x, vertical ? g.cell.cy : g.cell.cx,
                           vertical ? client.bottom : client.right, vertical ? extent.cy : extent.cx);
    ScrollOrigin(vertical ? POINT{origin_.x, pos} : POINT{pos, origin_.y});
}

// Only the icon views place items; while LVS_AUTOARRANGE keeps them arranged a place does not last.
BOOL ListView::SetItemPosition(int i, POINT pt) {
    if (!Valid(i) || !IconViews())
        return FALSE;
    if (!(Style() & LVS_AUTOARRANGE)) {
        Item& item = items_[static_cast<size_t>(i)];
        // Invalidated before and after the move, since the item leaves one place and appears in
        // another.
        InvalidateItem(i);
        item.placed = true;
        item.pos = pt;
        InvalidateItem(i);
        UpdateScrollBars();
    }
    return TRUE;
}

// Snapping moves the stored positions onto the grid and keeps the items placed. Any other code
// drops the placements, so the items go back to the slots of their indices. The three alignment
// codes are also remembered for later layouts, LVA_DEFAULT returning to the alignment in the
// window style.
BOOL ListView::Arrange(UINT code) {
    if (!IconViews())
        return FALSE;
    ListViewGrid g = Grid();
    for (Item& item : items_) {
        if (code == LVA_SNAPTOGRID)
            item.pos = g.Snap(item.pos);
        else
            item.placed = false;
    }
    if (code == LVA_ALIGNLEFT || code == LVA_ALIGNTOP || code == LVA_DEFAULT)
        arrangeAlign_ = static_cast<int>(code);
    // The items may now reach less far, so the old origin is put through the limits again.
    ScrollOrigin(origin_);
    UpdateScrollBars();
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// Items.

Cell* ListView::CellOf(int i, int subItem) {
    // Gives access to a cell and creates the missing ones on the way: asking an item with one cell
    // for sub-item 3 gives it four. The pointer is good until that item's cells grow or items_
    // changes, so fetch it again after a notice.
    if (!Valid(i) || subItem < 0)
        return nullptr;
    auto& cells = items_[static_cast<size_t>(i)].cells;
    if (static_cast<size_t>(subItem) >= cells.size())
        cells.resize(static_cast<size_t>(subItem) + 1);
    return &cells[static_cast<size_t>(subItem)];
}

// The text as shown. A callback text is requested from the parent by LVN_GETDISPINFO each time, so
// painting, measuring and searching can all run parent code; callers that go on to use the item
// must check that it still exists.
std::string ListView::Text(int i, int subItem) {
    Cell* cell = CellOf(i, subItem);
    if (!cell)
        return {};
    if (!cell->text.callback)
        return cell->text.text;
    char buffer[260] = "";
    NMLVDISPINFO info{};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = i;
    info.item.iSubItem = subItem;
    info.item.pszText = buffer;
    info.item.cchTextMax = sizeof buffer;
    info.item.lParam = items_[static_cast<size_t>(i)].lParam;
    Notify(&info.hdr, LVN_GETDISPINFO);
    // The parent may fill the buffer or point pszText at a string of its own, so the pointer is
    // read back rather than the buffer. LPSTR_TEXTCALLBACK is a marker, not an address, and must
    // not be dereferenced.
    std::string text = info.item.pszText && info.item.pszText != LPSTR_TEXTCALLBACK
                           ? std::string(info.item.pszText)
                           : std::string();
    // With LVIF_DI_SETITEM the parent asks for its answer to be kept. The cell is looked up again
    // because the notice may have moved or removed it.
    if ((info.item.mask & LVIF_DI_SETITEM) && (cell = CellOf(i, subItem)))
        cell->text.Set(text.c_str());
    return text;
}

// The counterpart of Text for images, with the same request to the parent and the same option of
// keeping the answer. The result can be negative for no image, so check it before drawing.
int ListView::Image(int i, int subItem) {
    Cell* cell = CellOf(i, subItem);
    if (!cell)
        return I_IMAGENONE;
    if (cell->image != I_IMAGECALLBACK)
        return cell->image;
    NMLVDISPINFO info{};
    info.item.mask = LVIF_IMAGE;
    info.item.iItem = i;
    info.item.iSubItem = subItem;
    info.item.lParam = items_[static_cast<size_t>(i)].lParam;
    Notify(&info.hdr, LVN_GETDISPINFO);
    if ((info.item.mask & LVIF_DI_SETITEM) && (cell = CellOf(i, subItem)))
        cell->image = info.item.iImage;
    return info.item.iImage;
}

// Sends a notice in the NMLISTVIEW form and returns the parent's answer, which for
// LVN_ITEMCHANGING is a refusal if nonzero. The item's lParam is looked up here, so a notice about
// a deletion must go out while the item still exists. An index of -1 sends an lParam of 0.
LRESULT ListView::NotifyItem(UINT code, int i, int subItem, UINT newState, UINT oldState, UINT changed,
                             POINT pt) {
    NMLISTVIEW nm{};
    nm.iItem = i;
    nm.iSubItem = subItem;
    nm.uNewState = newState;
    nm.uOldState = oldState;
    nm.uChanged = changed;
    nm.ptAction = pt;
    nm.lParam = Valid(i) ? items_[static_cast<size_t>(i)].lParam : 0;
    return Notify(&nm.hdr, code);
}

// The form used for clicks and activation, which adds the state of Alt, Ctrl and Shift at the time
// of sending. An index of -1 is allowed and tells of a click beside the items.
LRESULT ListView::NotifyActivate(UINT code, int i, int subItem, POINT pt) {
    NMITEMACTIVATE nm{};
    nm.iItem = i;
    nm.iSubItem = subItem;
    nm.ptAction = pt;
    nm.lParam = Valid(i) ? items_[static_cast<size_t>(i)].lParam : 0;
    if (Valid(i))
        nm.uNewState = nm.uOldState = items_[static_cast<size_t>(i)].state;
    if (GetKeyState(VK_MENU) < 0)
        nm.uKeyFlags |= LVKF_ALT;
    if (GetKeyState(VK_CONTROL) < 0)
        nm.uKeyFlags |= LVKF_CONTROL;
    if (GetKeyState(VK_SHIFT) < 0)
        nm.uKeyFlags |= LVKF_SHIFT;
    return Notify(&nm.hdr, code);
}

// Keeps the stored indices on the same items after one was added or removed at an index. With
// mark_ at 5, an insertion at 3 makes it 6, a deletion at 3 makes it 4 and a deletion at 5 makes
// it -1. Call it after items_ has changed, since the limit on top_ uses the new count. The focus
// needs no correction: it is a state bit that moves with its item.
void ListView::FixFocusAndMark(int at, int delta) {
    if (mark_ >= at)
        mark_ = delta < 0 && mark_ == at ? -1 : mark_ + delta;
    if (hot_ >= at)
        hot_ = delta < 0 && hot_ == at ? -1 : hot_ + delta;
    if (top_ > 0 && top_ >= Count())
        top_ = std::max(0, Count() - 1);
}

// Adds an item and returns the index it actually got, which need not be the one asked for, or -1
// for a sub-item, as those are set through SetItem.
int ListView::Insert(const LVITEM& in) {
    if (in.iSubItem != 0)
        return -1;
    Item item;
    if (in.mask & LVIF_TEXT)
        item.cells[0].text.Set(in.pszText);
    if (in.mask & LVIF_IMAGE)
        item.cells[0].image = in.iImage;
    if (in.mask & LVIF_PARAM)
        item.lParam = in.lParam;
    if (in.mask & LVIF_INDENT)
        item.indent = in.iIndent;
    // Focus and selection are left out of the first state and applied by SetState once the item is
    // in the list, so that they send their notices and take the focus, or a single selection, from
    // the other items.
    if (in.mask & LVIF_STATE)
        item.state = in.state & in.stateMask & ~static_cast<UINT>(LVIS_FOCUSED | LVIS_SELECTED);
    if ((ex_ & LVS_EX_CHECKBOXES) && !(item.state & LVIS_STATEIMAGEMASK))
        item.state |= INDEXTOSTATEIMAGEMASK(1);
    // An index past the end appends, so callers may pass a very large number for that.
    int index = std::clamp(in.iItem, 0, Count());
    DWORD style = Style();
    // A sorting style overrides the index asked for. The search stops at the first item that must
    // come after the new one, so equal labels keep the order of their insertion: adding another
    // "c" to a, c, c puts it last. A callback label has no text to compare yet and stays at its
    // requested index.
    if ((style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) && !item.cells[0].text.callback) {
        bool descending = style & LVS_SORTDESCENDING;
        index = 0;
        while (index < Count()) {
            const ItemText& other = items_[static_cast<size_t>(index)].cells[0].text;
            int c = CompareNoCase(item.cells[0].text.text, other.text);
            if (descending ? c > 0 : c < 0)
                break;
            ++index;
        }
    }
    items_.insert(items_.begin() + index, std::move(item));
    widestLabel_ = -1;
    FixFocusAndMark(index, 1);
    UINT selecting = (in.mask & LVIF_STATE) ? in.state & in.stateMask & (LVIS_FOCUSED | LVIS_SELECTED) : 0;
    NotifyItem(LVN_INSERTITEM, index, 0, 0, 0, 0);
    // The parent has just been told of the insertion and may have deleted items, hence the check.
    if (selecting && Valid(index))
        SetState(index, selecting, selecting);
    UpdateScrollBars();
    InvalidateRect(hwnd, nullptr, TRUE);
    return index;
}

// The one way to change an item's state with notices: the bits in mask take their value from state
// and the others stay. The parent can refuse through LVN_ITEMCHANGING, which returns FALSE; a
// change that alters nothing returns TRUE without a notice. The nested calls below only clear
// bits, so they go no deeper than one level.
BOOL ListView::SetState(int i, UINT state, UINT mask) {
    if (!Valid(i))
        return FALSE;
    UINT old = items_[static_cast<size_t>(i)].state;
    UINT now = (old & ~mask) | (state & mask);
    if (now == old)
        return TRUE;
    if (NotifyItem(LVN_ITEMCHANGING, i, 0, now, old, LVIF_STATE) || !Valid(i))
        return FALSE;
    // Only one item has the focus; a single-selection list has one selected item.
    if (now & ~old & LVIS_FOCUSED)
        for (int j = 0; j < Count(); ++j)
            if (j != i && (items_[static_cast<size_t>(j)].state & LVIS_FOCUSED))
                SetState(j, 0, LVIS_FOCUSED);
    if ((now & ~old & LVIS_SELECTED) && (Style() & LVS_SINGLESEL))
        for (int j = 0; j < Count(); ++j)
            if (j != i && (items_[static_cast<size_t>(j)].state & LVIS_SELECTED))
                SetState(j, 0, LVIS_SELECTED);
    if (!Valid(i))
        return FALSE;
    // The notices sent for the other items may have changed this one as well, so its state is read
    // and combined again before it is stored.
    old = items_[static_cast<size_t>(i)].state;
    now = (old & ~mask) | (state & mask);
    items_[static_cast<size_t>(i)].state = now;
    InvalidateItem(i);
    // Sent after the state is stored, so a parent that queries the item from its handler sees the
    // new state.
    NotifyItem(LVN_ITEMCHANGED, i, 0, now, old, LVIF_STATE);
    return TRUE;
}

// Each item goes through SetState, with its own notices and chance of refusal. In a
// single-selection list, setting LVIS_SELECTED for all moves the selection along from item to
// item.
void ListView::SetStateAll(UINT state, UINT mask) {
    for (int j = 0; j < Count(); ++j)
        SetState(j, state, mask);
}

// The other items lose the selection first, so the parent hears of the deselections before the new
// selection. With -1 nothing stays selected and the mark is cleared.
void ListView::SelectOnly(int i) {
    for (int j = 0; j < Count(); ++j)
        if (j != i && (items_[static_cast<size_t>(j)].state & LVIS_SELECTED))
            SetState(j, 0, LVIS_SELECTED);
    if (Valid(i))
        SetState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    mark_ = i;
}

// Both ends are included and may come in either order. Items outside the range are deselected, so
// extending with Shift replaces the earlier selection. The mark is left to the caller.
void ListView::SelectRange(int from, int to) {
    if (from > to)
        std::swap(from, to);
    for (int j = 0; j < Count(); ++j)
        SetState(j, j >= from && j <= to ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

// Image 2 becomes 1 and anything else becomes 2, so an item that has no state image yet is
// checked. As it goes through SetState, the parent is notified and can refuse.
void ListView::ToggleCheck(int i) {
    if (!Valid(i))
        return;
    UINT image = (items_[static_cast<size_t>(i)].state & LVIS_STATEIMAGEMASK) >> 12;
    SetState(i, INDEXTOSTATEIMAGEMASK(image == 2 ? 1 : 2), LVIS_STATEIMAGEMASK);
}

// Changes the fields named in the mask. For the item itself, text, image and lParam are announced
// before and after, and a nonzero answer to the first notice leaves everything as it was; sub-item
// changes go without notices. The state comes last and has its own pair of notices from SetState.
BOOL ListView::SetItem(const LVITEM& in) {
    Cell* cell = CellOf(in.iItem, in.iSubItem);
    if (!cell)
        return FALSE;
    int i = in.iItem;
    UINT changed = in.iSubItem == 0 ? in.mask & (LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM) : 0;
    if (changed) {
        Item& item = items_[static_cast<size_t>(i)];
        if (NotifyItem(LVN_ITEMCHANGING, i, 0, item.state, item.state, changed))
            return FALSE;
        // Fetched again, as the notice may have removed the item or made its cells move.
        if (!(cell = CellOf(i, in.iSubItem)))
            return FALSE;
    }
    if (in.mask & LVIF_TEXT) {
        cell->text.Set(in.pszText);
        widestLabel_ = -1;
    }
    if (in.mask & LVIF_IMAGE)
        cell->image = in.iImage;
    if (in.iSubItem == 0) {
        Item& item = items_[static_cast<size_t>(i)];
        if (in.mask & LVIF_PARAM)
            item.lParam = in.lParam;
        if (in.mask & LVIF_INDENT)
            item.indent = in.iIndent;
        if (changed)
            NotifyItem(LVN_ITEMCHANGED, i, 0, item.state, item.state, changed);
        if ((in.mask & LVIF_STATE) && !SetState(i, in.state, in.stateMask))
            return FALSE;
    }
    InvalidateItem(i);
    return TRUE;
}

// Fills in the fields asked for in the mask. Text and image come first because they may call the
// parent; only after that is a reference to the item taken, once it is known to exist still.
BOOL ListView::GetItem(LVITEM* out) {
    if (!out || !Valid(out->iItem) || out->iSubItem < 0)
        return FALSE;
    int i = out->iItem;
    if (out->mask & LVIF_TEXT)
        CopyText(Text(i, out->iSubItem), out->pszText, out->cchTextMax);
    if (out->mask & LVIF_IMAGE)
        out->iImage = Image(i, out->iSubItem);
    if (!Valid(i))
        return FALSE;
    const Item& item = items_[static_cast<size_t>(i)];
    if (out->mask & LVIF_PARAM)
        out->lParam = item.lParam;
    if (out->mask & LVIF_STATE)
        out->state = item.state & out->stateMask;
    if (out->mask & LVIF_INDENT)
        out->iIndent = item.indent;
    return TRUE;
}

// An open edit of the item is ended without keeping its text, and the parent is told while the
// item is still there, so it can use the lParam to release its own data. Only then is the item
// removed and are the indices after it corrected.
BOOL ListView::Delete(int i) {
    if (!Valid(i))
        return FALSE;
    if (editing_ == i)
        edit_.End(false);
    NotifyItem(LVN_DELETEITEM, i, 0, 0, 0, 0);
    if (!Valid(i))
        return FALSE;
    items_.erase(items_.begin() + i);
    widestLabel_ = -1;
    FixFocusAndMark(i, -1);
    UpdateScrollBars();
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

// A nonzero answer to LVN_DELETEALLITEMS spares the parent a notice for each item; otherwise it
// gets one for every item before any is removed, so each lParam can still be read. The mark, the
// hot item and the scroll position start afresh.
BOOL ListView::DeleteAll() {
    edit_.End(false);
    bool quiet = NotifyItem(LVN_DELETEALLITEMS, -1, 0, 0, 0, 0) != 0;
    if (!quiet)
        for (int i = 0; i < Count(); ++i)
            NotifyItem(LVN_DELETEITEM, i, 0, 0, 0, 0);
    items_.clear();
    widestLabel_ = -1;
    mark_ = hot_ = -1;
    top_ = 0;
    origin_ = POINT{};
    UpdateScrollBars();
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

// Looks for the next item after start, or the previous one for LVNI_ABOVE and LVNI_TOLEFT, that
// has all the states asked for; no state flag matches any item. Start itself is left out, so -1
// begins with the first item: NextItem(-1, LVNI_SELECTED) finds the first selected one.
int ListView::NextItem(int start, UINT flags) const {
    auto matches = [&](int j) {
        UINT s = items_[static_cast<size_t>(j)].state;
        return (!(flags & LVNI_SELECTED) || (s & LVIS_SELECTED)) &&
               (!(flags & LVNI_FOCUSED) || (s & LVIS_FOCUSED)) && (!(flags & LVNI_CUT) || (s & LVIS_CUT)) &&
               (!(flags & LVNI_DROPHILITED) || (s & LVIS_DROPHILITED));
    };
    if (flags & (LVNI_ABOVE | LVNI_TOLEFT)) {
        for (int j = std::min(start, Count()) - 1; j >= 0; --j)
            if (matches(j))
                return j;
        return -1;
    }
    for (int j = std::max(start + 1, 0); j < Count(); ++j)
        if (matches(j))
            return j;
    return -1;
}

// The icon views look for the next item above, below or beside one on the grid: the nearest that
// way, going on past those without the states asked for.
int ListView::NextItemInGrid(int start, UINT flags) {
    UINT vk = (flags & LVNI_ABOVE)    ? VK_UP
              : (flags & LVNI_BELOW)  ? VK_DOWN
              : (flags & LVNI_TOLEFT) ? VK_LEFT
                                      : VK_RIGHT;
    // The direction flags are removed so that NextItem searches forward below. Called with i - 1,
    // it returns i exactly if item i has the states, which makes it a test of a single item.
    UINT states = flags & (LVNI_SELECTED | LVNI_FOCUSED | LVNI_CUT | LVNI_DROPHILITED);
    ListViewGrid grid = Grid();
    std::vector<POINT> positions = Positions(grid);
    // The step count ends the walk after as many moves as there are items, even if the neighbours
    // were to lead round in a circle.
    for (int i = ListViewNeighbour(positions, grid.cell, start, vk), steps = 0; i >= 0 && steps < Count();
         i = ListViewNeighbour(positions, grid.cell, i, vk), ++steps)
        if (NextItem(i - 1, states) == i)
            return i;
    return -1;
}

// Searches after start and, with LVFI_WRAP, goes on from the first item up to and including start,
// so the starting item is looked at last. LVFI_PARAM takes precedence over a string. Strings are
// compared without regard to case, and LVFI_PARTIAL compares the beginning: "ab" finds "ABC".
// Callback texts are requested from the parent.
int ListView::Find(int start, const LVFINDINFO& info) {
    auto matches = [&](int j) {
        if (info.flags & LVFI_PARAM)
            return items_[static_cast<size_t>(j)].lParam == info.lParam;
        if ((info.flags & (LVFI_STRING | LVFI_PARTIAL)) && info.psz) {
            std::string text = Text(j, 0), wanted = info.psz;
            if (info.flags & LVFI_PARTIAL)
                text = text.substr(0, wanted.size());
            return CompareNoCase(text, wanted) == 0;
        }
        return false;
    };
    for (int j = std::max(start + 1, 0); j < Count(); ++j)
        if (matches(j))
            return j;
    if (info.flags & LVFI_WRAP)
        for (int j = 0; j <= start && j < Count(); ++j)
            if (matches(j))
                return j;
    return -1;
}

// Sorts a list of indices and moves the items afterwards. A comparison by index may therefore
// query the control, which still holds the old order, and the lParams are copied beforehand for
// the other kind. Items that compare equal keep their order.
BOOL ListView::Sort(PFNLVCOMPARE compare, LPARAM data, bool byIndex) {
    if (!compare || (Style() & LVS_OWNERDATA))
        return FALSE;
    std::vector<int> order(items_.size());
    for (size_t j = 0; j < order.size(); ++j)
        order[j] = static_cast<int>(j);
    std::vector<LPARAM> params;
    for (const Item& item : items_)
        params.push_back(item.lParam);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return byIndex ? compare(a, b, data) < 0
                       : compare(params[static_cast<size_t>(a)], params[static_cast<size_t>(b)], data) < 0;
    });
    // The comparison runs caller code. If it added or removed items, the sorted indices no longer
    // fit and nothing is moved.
    if (order.size() != items_.size())
        return FALSE;
    std::vector<Item> sorted;
    // Each entry names the old index of the item that goes here: with A, B, C and an order of 2,
    // 0, 1 the list becomes C, A, B.
    for (int j : order)
        sorted.push_back(std::move(items_[static_cast<size_t>(j)]));
    items_ = std::move(sorted);
    // The old mark was an index into the former order. The focus travelled with its item, so the
    // mark is put there.
    mark_ = NextItem(-1, LVNI_FOCUSED);
    hot_ = -1;
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// Columns, kept by the header: its items are the columns, their order the display order.

void ListView::AddHeaderFields(HDITEM& hd, const LVCOLUMN& col) {
    // Each field is copied together with its mask bit, so the header leaves untouched whatever the
    // caller did not name.
    if (col.mask & LVCF_TEXT) {
        hd.mask |= HDI_TEXT;
        hd.pszText = col.pszText;
    }
    if (col.mask & LVCF_IMAGE) {
        hd.mask |= HDI_IMAGE;
        hd.iImage = col.iImage;
    }
    if (col.mask & LVCF_ORDER) {
        hd.mask |= HDI_ORDER;
        hd.iOrder = col.iOrder;
    }
}

// Adds the header item first and then its entry in subItemOf_, at the index the header reports, so
// the two stay in step; if the header refuses, neither changes. The items' cells are not shifted,
// and existing columns go on showing their sub-items.
int ListView::InsertColumn(int index, const LVCOLUMN& col) {
    index = std::clamp(index, 0, Columns());
    HDITEM hd{};
    hd.mask = HDI_FORMAT | HDI_WIDTH;
    // The alignment values of LVCFMT_* and HDF_* are the same numbers, so the masked bits can be
    // passed on as they are.
    hd.fmt = HDF_STRING | (col.mask & LVCF_FMT ? col.fmt & LVCFMT_JUSTIFYMASK : LVCFMT_LEFT);
    hd.cxy = col.mask & LVCF_WIDTH ? col.cx : 0;
    AddHeaderFields(hd, col);
    if (col.mask & LVCF_IMAGE)
        hd.fmt |= HDF_IMAGE;
    int at = static_cast<int>(
        SendMessage(header_, HDM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hd)));
    if (at < 0)
        return -1;
    // A column that names no sub-item shows the one with its own index.
    subItemOf_.insert(subItemOf_.begin() + at, col.mask & LVCF_SUBITEM ? col.iSubItem : at);
    Relayout();
    return at;
}

// Changes the fields named in the mask. The sub-item is the only one kept here; the rest goes to
// the header. The layout is redone in any case, since a new width moves the other columns.
BOOL ListView::SetColumn(int index, const LVCOLUMN& col) {
    if (index < 0 || index >= Columns())
        return FALSE;
    HDITEM hd{};
    if (col.mask & LVCF_FMT) {
        hd.mask |= HDI_FORMAT;
        hd.fmt = HDF_STRING | (col.fmt & LVCFMT_JUSTIFYMASK) | (col.fmt & LVCFMT_IMAGE ? HDF_IMAGE : 0);
    }
    if (col.mask & LVCF_WIDTH) {
        hd.mask |= HDI_WIDTH;
        hd.cxy = col.cx;
    }
    AddHeaderFields(hd, col);
    if (col.mask & LVCF_SUBITEM)
        subItemOf_[static_cast<size_t>(index)] = col.iSubItem;
    BOOL ok = static_cast<BOOL>(
        SendMessage(header_, HDM_SETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hd)));
    Relayout();
    return ok;
}

BOOL ListView::GetColumn(int index, LVCOLUMN* out) const {
    if (!out || index < 0 || index >= Columns())
        return FALSE;
    HDITEM hd{};
    // Most fields are fetched together and then copied if the caller asked for them. The text is
    // requested only on demand, because the header writes it straight into the caller's buffer,
    // which is otherwise not set.
    hd.mask = HDI_FORMAT | HDI_WIDTH | HDI_IMAGE | HDI_ORDER | ((out->mask & LVCF_TEXT) ? HDI_TEXT : 0);
    hd.pszText = out->pszText;
    hd.cchTextMax = out->cchTextMax;
    SendMessage(header_, HDM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hd));
    if (out->mask & LVCF_FMT)
        out->fmt = (hd.fmt & LVCFMT_JUSTIFYMASK) | (hd.fmt & HDF_IMAGE ? LVCFMT_IMAGE : 0);
    if (out->mask & LVCF_WIDTH)
        out->cx = hd.cxy;
    if (out->mask & LVCF_IMAGE)
        out->iImage = hd.iImage;
    if (out->mask & LVCF_ORDER)
        out->iOrder = hd.iOrder;
    if (out->mask & LVCF_SUBITEM)
        out->iSubItem = subItemOf_[static_cast<size_t>(index)];
    return TRUE;
}

BOOL ListView::DeleteColumn(int index) {
    if (index < 0 || index >= Columns())
        return FALSE;
    SendMessage(header_, HDM_DELETEITEM, static_cast<WPARAM>(index), 0);
    int sub = subItemOf_[static_cast<size_t>(index)];
    subItemOf_.erase(subItemOf_.begin() + index);
    // The column's sub-item texts go with it, and later sub-items move down one, unless another
    // column still shows that sub-item (a column moved by inserting its copy and deleting it).
    if (sub > 0 && std::find(subItemOf_.begin(), subItemOf_.end(), sub) == subItemOf_.end()) {
        // With columns showing 0, 1 and 2, deleting the middle one removes cells[1] from each item
        // and turns the map from {0, 2} into {0, 1}, so the last column keeps its texts. Items
        // that never had that cell need no change.
        for (Item& item : items_)
            if (static_cast<size_t>(sub) < item.cells.size())
                item.cells.erase(item.cells.begin() + sub);
        for (int& s : subItemOf_)
            if (s > sub)
                --s;
    }
    Relayout();
    return TRUE;
}

// Takes a width in pixels or one of the two automatic values. An automatic width measures the text
// of every item, which for callback texts means a request to the parent for each one.
BOOL ListView::SetColumnWidth(int index, int width) {
    if (index < 0 || index >= Columns())
        return FALSE;
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
        bool useHeader = width == LVSCW_AUTOSIZE_USEHEADER;
        int sub = subItemOf_[static_cast<size_t>(index)];
        int widest = 0;
        for (int i = 0; i < Count(); ++i)
            widest = std::max(widest, TextWidth(Font(), Text(i, sub)));
        width = widest + 2 * kCellMargin;
        // The first column also holds the indent, state and icon. Their room is read from row 0,
        // which Parts can place even if the list is empty: a widest text of 80 gives 92, and with
        // a 16-pixel state slot and a 16-pixel icon 124.
        if (index == 0)
            width += Parts(0).label.left - ColumnRect(0).left;
        if (useHeader) {
            char title[260] = "";
            HDITEM hd{};
            hd.mask = HDI_TEXT;
            hd.pszText = title;
            hd.cchTextMax = sizeof title;
            SendMessage(header_, HDM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hd));
            width = std::max(width, TextWidth(Font(), title) + 2 * kCellMargin);
            // The last column shown also takes what is left of the client width.
            int last = static_cast<int>(
                SendMessage(header_, HDM_ORDERTOINDEX, static_cast<WPARAM>(Columns() - 1), 0));
            // Last in display order, not by index. Adding scrollX_ undoes the scrolling in
            // ColumnRect: with a client width of 400, a last column that starts at 250 becomes at
            // least 150 wide.
            if (last == index) {
                RECT client;
                GetClientRect(hwnd, &client);
                width = std::max(width, static_cast<int>(client.right) - (ColumnRect(index).left + scrollX_));
            }
        }
    }
    HDITEM hd{};
    hd.mask = HDI_WIDTH;
    hd.cxy = width;
    SendMessage(header_, HDM_SETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hd));
    Relayout();
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// Input.

void ListView::OnButtonDown(POINT pt, WPARAM keys, bool dbl) {
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    // An edit still open is ended before the hit test, because its end notifies the parent, after
    // which the items may stand elsewhere.
    edit_.End(true);
    LVHITTESTINFO hit{};
    hit.pt = pt;
    int i = HitTest(&hit, true);
    bool onCheck = i >= 0 && hit.flags == LVHT_ONITEMSTATEICON && (ex_ & LVS_EX_CHECKBOXES);
    // A second press on a check box toggles it again, so quick clicks are not lost. Returning here
    // leaves pressing_ false, so the button-up that follows sends no further NM_CLICK. Activation
    // is for items alone and not for their check box.
    if (dbl) {
        if (onCheck) {
            ToggleCheck(i);
        } else if (i >= 0 && !(keys & (MK_CONTROL | MK_SHIFT))) {
            SelectOnly(i);
        }
        NotifyActivate(NM_DBLCLK, i, hit.iSubItem, pt);
        if (i >= 0 && !onCheck && IsWindow(hwnd))
            NotifyActivate(LVN_ITEMACTIVATE, i, hit.iSubItem, pt);
        return;
    }
    editOnUp_ = false;
    if (onCheck) {
        ToggleCheck(i);
    } else if (i >= 0) {
        const UINT both = LVIS_SELECTED | LVIS_FOCUSED;
        // Read before the selection changes below: a label edit starts on a click on an item that
        // already was selected and had the focus, not on the click that selects it.
        bool wasCurrent = (items_[static_cast<size_t>(i)].state & both) == both;
        bool single = Style() & LVS_SINGLESEL;
        // Shift selects from the mark to the item and keeps the mark, so the next Shift+click
        // starts from the same end. Without a valid mark, or in a single-selection list, the press
        // is treated by the cases below.
        if ((keys & MK_SHIFT) && !single && Valid(mark_)) {
            SelectRange(mark_, i);
            SetState(i, LVIS_FOCUSED, LVIS_FOCUSED);
        } else if ((keys & MK_CONTROL) && !single) {
            bool selected = items_[static_cast<size_t>(i)].state & LVIS_SELECTED;
            // Ctrl toggles this item alone and makes it the new mark; the others keep their
            // selection.
            SetState(i, (selected ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, both);
            mark_ = i;
        } else if (!(items_[static_cast<size_t>(i)].state & LVIS_SELECTED) || single) {
            SelectOnly(i);
        } else {
            // A press on a selected item keeps the selection until the button comes up, so a drag
            // takes every selected item along.
            SetState(i, LVIS_FOCUSED, LVIS_FOCUSED);
            mark_ = i;
        }
        editOnUp_ = wasCurrent && (Style() & LVS_EDITLABELS) && hit.flags == LVHT_ONITEMLABEL &&
                    hit.iSubItem == 0 && !(keys & (MK_CONTROL | MK_SHIFT));
    } else if (!(keys & (MK_CONTROL | MK_SHIFT))) {
        SetStateAll(0, LVIS_SELECTED);
    }
    if (!IsWindow(hwnd))
        return;
    // A press on a check box records no item, so it can neither start a drag nor open a label
    // edit.
    pressed_ = onCheck ? -1 : i;
    pressing_ = true;
    dragging_ = false;
    downAt_ = pt;
    // With the capture the button-up arrives even if the mouse has left the window.
    SetCapture(hwnd);
}

void ListView::OnMouseMove(POINT pt, WPARAM keys) {
    // The hot item is followed only with styles that make use of it. Both the old and the new one
    // are repainted, and either may be -1.
    if (ex_ & (LVS_EX_ONECLICKACTIVATE | LVS_EX_TWOCLICKACTIVATE | LVS_EX_TRACKSELECT)) {
        LVHITTESTINFO hit{};
        hit.pt = pt;
        int i = HitTest(&hit, false);
        if (i != hot_) {
            InvalidateItem(hot_);
            hot_ = i;
            InvalidateItem(hot_);
        }
    }
    if (!pressing_ || dragging_ || !(keys & MK_LBUTTON) || !Valid(pressed_))
        return;
    // The distance must exceed the system's limit: where that is 4 pixels, a move of 4 is still a
    // click and one of 5 a drag.
    if (std::abs(pt.x - downAt_.x) > GetSystemMetrics(SM_CXDRAG) ||
        std::abs(pt.y - downAt_.y) > GetSystemMetrics(SM_CYDRAG)) {
        // The press is closed before the parent hears of the drag. The capture is free for the
        // parent to take in its handler, and the button-up that ends the drag does not count as a
        // click. The parent is given the point of the press, not the current one.
        dragging_ = true;
        pressing_ = false;
        editOnUp_ = false;
        ReleaseCapture();
        NotifyItem(LVN_BEGINDRAG, pressed_, 0, 0, 0, 0, downAt_);
    }
}

// Completes a click: it narrows the selection, notifies the parent, activates the item if one
// click does that, and opens the label edit last. The two NextItem conditions ask whether some
// other item is selected. With 2, 4 and 6 selected a click on 4 leaves just 4; with 4 alone
// selected nothing is changed or announced.
void ListView::OnButtonUp(POINT pt, WPARAM keys) {
    if (!pressing_)
        return;
    // Cleared before the capture is released, since the release brings WM_CAPTURECHANGED while
    // this is still running.
    pressing_ = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    LVHITTESTINFO hit{};
    hit.pt = pt;
    int i = HitTest(&hit, true);
    // A plain click on one of several selected items leaves it the only one.
    if (i >= 0 && i == pressed_ && !(keys & (MK_CONTROL | MK_SHIFT)) && !(Style() & LVS_SINGLESEL) &&
        NextItem(-1, LVNI_SELECTED) >= 0 &&
        (NextItem(i, LVNI_SELECTED) >= 0 || NextItem(-1, LVNI_SELECTED) != i))
        SelectOnly(i);
    // Sent wherever the button came up, with -1 if no item is there. The parent may destroy the
    // window in response, hence the checks that follow.
    NotifyActivate(NM_CLICK, i, hit.iSubItem, pt);
    if (!IsWindow(hwnd))
        return;
    if (i >= 0 && i == pressed_ && (ex_ & LVS_EX_ONECLICKACTIVATE))
        NotifyActivate(LVN_ITEMACTIVATE, i, hit.iSubItem, pt);
    if (editOnUp_ && i == pressed_ && IsWindow(hwnd))
        EditLabel(i);
    editOnUp_ = false;
}

// Moves the keyboard focus to an index, which is brought into range here, so callers may simply
// add or subtract a page. Shift extends the selection from the mark, Ctrl moves the focus alone,
// and without them the item becomes the only one selected. A single-selection list ignores both
// keys.
void ListView::MoveFocus(int to) {
    if (Count() == 0)
        return;
    to = std::clamp(to, 0, Count() - 1);
    bool shift = GetKeyState(VK_SHIFT) < 0 && !(Style() & LVS_SINGLESEL);
    bool control = GetKeyState(VK_CONTROL) < 0 && !(Style() & LVS_SINGLESEL);
    if (shift && Valid(mark_)) {
        SelectRange(mark_, to);
        SetState(to, LVIS_FOCUSED, LVIS_FOCUSED);
    } else if (control) {
        SetState(to, LVIS_FOCUSED, LVIS_FOCUSED);
    } else {
        SelectOnly(to);
    }
    EnsureVisible(to);
}

// The parent hears of each key first and may change the list or destroy it, so the focused item is
// looked up after that.
void ListView::OnKeyDown(UINT vk) {
    NMLVKEYDOWN nm{};
    nm.wVKey = static_cast<WORD>(vk);
    Notify(&nm.hdr, LVN_KEYDOWN);
    if (!IsWindow(hwnd))
        return;
    int focus = NextItem(-1, LVNI_FOCUSED);
    int page = Report() ? RowsPerPage() : CountPerPage();
    switch (vk) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
        ArrowKey(vk, focus);
        break;
    case VK_HOME:
        MoveFocus(0);
        break;
    case VK_END:
        MoveFocus(Count() - 1);
        break;
    case VK_PRIOR:
        // With no focus this starts from -1, so Page Up goes to the first item and, with a page of
        // 10, Page Down goes to index 9.
        MoveFocus(focus - page);
        break;
    case VK_NEXT:
        MoveFocus(focus + page);
        break;
    case VK_SPACE:
        // With check boxes the space bar toggles the focused item's box; in other lists it selects
        // the item, which makes sense after the focus was moved with Ctrl.
        if (Valid(focus) && (ex_ & LVS_EX_CHECKBOXES))
            ToggleCheck(focus);
        else if (Valid(focus))
            SetState(focus, LVIS_SELECTED, LVIS_SELECTED);
        break;
    case VK_RETURN:
        Notify(NM_RETURN);
        if (Valid(focus) && IsWindow(hwnd))
            NotifyActivate(LVN_ITEMACTIVATE, focus, 0, POINT{});
        break;
    case VK_F2:
        if (Valid(focus) && (Style() & LVS_EDITLABELS))
            EditLabel(focus);
        break;
    default:
        break;
    }
}

// An arrow moves the focus from `focus` to the next item that way; a report list has no left and right.
void ListView::ArrowKey(UINT vk, int focus) {
    bool back = vk == VK_UP || vk == VK_LEFT;
    if (Report() && (vk == VK_LEFT || vk == VK_RIGHT))
        return;
    if (focus < 0) {
        MoveFocus(0);
    } else if (IconViews()) {
        // The icon views go to the nearest item that way.
        ListViewGrid grid = Grid();
        // If there is no neighbour that way, the focus stays, but the item is still selected and
        // scrolled into view.
        int to = ListViewNeighbour(Positions(grid), grid.cell, focus, vk);
        MoveFocus(to < 0 ? focus : to);
    } else if (vk == VK_UP || vk == VK_DOWN) {
        MoveFocus(back ? focus - 1 : focus + 1);
    } else if (View() == LVS_LIST) {
        // Left and right cross the list's columns.
        int rows = Grid().PerLine();
        // One column holds rows items. With 10 rows and 25 items, Right from 18 would be 28 and
        // stops at 24, and Left from 4 stays at 4 because that is the first column.
        MoveFocus(back ? (focus >= rows ? focus - rows : focus) : std::min(focus + rows, Count() - 1));
    }
}

// Opens the edit box over an item's label and returns its window, or null if the index is invalid
// or the parent refuses with a nonzero answer to LVN_BEGINLABELEDIT. The text is stored later, by
// the callback that runs when the edit ends.
HWND ListView::EditLabel(int i) {
    edit_.End(true);
    if (!Valid(i))
        return nullptr;
    NMLVDISPINFO begin{};
    begin.item.mask = LVIF_TEXT | LVIF_PARAM;
    begin.item.iItem = i;
    begin.item.lParam = items_[static_cast<size_t>(i)].lParam;
    if (Notify(&begin.hdr, LVN_BEGINLABELEDIT) || !Valid(i))
        return nullptr;
    // Scroll first and measure afterwards, as scrolling moves the label's rectangle.
    EnsureVisible(i);
    RowParts p = Parts(i);
    editing_ = i;
    return edit_.Begin(hwnd, p.label, Text(i, 0), Font(), [this](const char* text) {
        // The item is taken out of editing_ at once, so a handler of the notice below can delete
        // the item or start another edit without this one being taken as still open.
        int item = editing_;
        editing_ = -1;
        if (!Valid(item))
            return;
        // The parent gets a writable copy, and what it changes there is what is stored.
        std::string kept = text ? text : "";
        NMLVDISPINFO end{};
        end.item.mask = LVIF_TEXT | LVIF_PARAM;
        end.item.iItem = item;
        // A null text tells the parent that the edit was cancelled. The label changes only if
        // there is a text and the parent answers with a nonzero value.
        end.item.pszText = text ? kept.data() : nullptr;
        end.item.cchTextMax = static_cast<int>(kept.size());
        end.item.lParam = items_[static_cast<size_t>(item)].lParam;
        if (Notify(&end.hdr, LVN_ENDLABELEDIT) && text && Valid(item)) {
            items_[static_cast<size_t>(item)].cells[0].text.Set(kept.c_str());
            widestLabel_ = -1;
            InvalidateItem(item);
        }
    });
}

// An owner-drawn report list asks its owner for the row height whenever its position is set, as the
// owner's way to make it measure its rows again.
void ListView::MeasureOwnerRows() {
    // The measured height is cleared first so that RowHeight yields the default, which is offered
    // to the owner as a suggestion. An owner that leaves itemHeight alone gets that default, and
    // an answer of 0 has the same effect, since RowHeight ignores it.
    if (!Report() || !(Style() & LVS_OWNERDRAWFIXED))
        return;
    ownerRowHeight_ = 0;
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_LISTVIEW;
    measure.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    measure.itemHeight = static_cast<UINT>(RowHeight());
    SendMessage(GetParent(hwnd), WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    ownerRowHeight_ = static_cast<int>(measure.itemHeight);
    Relayout();
}

LRESULT ListView::OnHeaderNotify(NMHDR* hdr) {
    // The header's notifications go on to our parent as they are, then we act on them.
    LRESULT answer = SendMessage(GetParent(hwnd), WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
    if (!IsWindow(hwnd))
        return answer;
    auto* nm = reinterpret_cast<NMHEADER*>(hdr);
    switch (hdr->code) {
    case HDN_ITEMCLICK:
        // Reported with no item and the clicked column in the sub-item field.
        NotifyItem(LVN_COLUMNCLICK, -1, nm->iItem, 0, 0, 0);
        break;
    case HDN_BEGINDRAG:
        // A nonzero answer stops the header's drag, so columns can be moved only with
        // LVS_EX_HEADERDRAGDROP and if the parent agrees.
        return answer || !(ex_ & LVS_EX_HEADERDRAGDROP);
    case HDN_DIVIDERDBLCLICK:
        // A double click on a divider fits the column to its widest text.
        if (!answer)
            SetColumnWidth(nm->iItem, LVSCW_AUTOSIZE);
        break;
    case HDN_ITEMCHANGED:
        // A caption or format changed on the header alone moves no cell: the header repaints itself.
        if (nm->pitem != nullptr && !(nm->pitem->mask & (HDI_WIDTH | HDI_ORDER)))
            break;
        [[fallthrough]];
    case HDN_ENDDRAG:
        if (!answer) {
            // Posted, not done at once: at HDN_ENDDRAG the header takes on the new order only
            // after it has its answer, so the layout has to wait until the header is finished.
            PostMessage(hwnd, LVM_UPDATE, static_cast<WPARAM>(-1), 0);
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        break;
    default:
        break;
    }
    return answer;
}

// ---------------------------------------------------------------------------------------------------
// Painting, with the custom-draw stages around each item and, in report mode, each sub-item.

void ListView::PaintCell(HDC dc, int i, int column, const RowParts& parts, COLORREF text, COLORREF back) {
    // Paints one cell from back to front: background, state and icon, selection band, text. The
    // given colours come from custom draw; a back of CLR_NONE leaves the control's own background
    // showing.
    int sub = Report() ? subItemOf_[static_cast<size_t>(column)] : 0;
    RECT cell = CellRect(i, column);
    const Item& item = items_[static_cast<size_t>(i)];
    bool selected = item.state & LVIS_SELECTED;
    // Without the keyboard focus the selection is shown only with LVS_SHOWSELALWAYS, and then in
    // the grey of buttons with the list's normal text colour.
    bool highlight = selected && (focused || (Style() & LVS_SHOWSELALWAYS));
    bool fullRow = (ex_ & LVS_EX_FULLROWSELECT) && Report();
    COLORREF selBack = focused ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE);
    COLORREF selText = focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text_;
    std::string label = Text(i, sub);
    if (!Valid(i))
        return;
    UINT align = View() == LVS_ICON ? DT_CENTER : DT_LEFT;
    if (Report()) {
        LVCOLUMN col{};
        col.mask = LVCF_FMT;
        GetColumn(column, &col);
        align = (col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT    ? DT_RIGHT
                : (col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? DT_CENTER
                                                                  : DT_LEFT;
    }
    if (back != CLR_NONE)
        FillSolid(dc, cell, back);
    RECT textRect = column == 0 ? parts.label : cell;
    if (column == 0) {
        // State images count from 1 in the item state and from 0 in the image list, so image 1
        // draws entry 0, and 0 draws nothing. A state image list replaces the drawn check box.
        UINT stateImage = (item.state & LVIS_STATEIMAGEMASK) >> 12;
        if (state_ && stateImage > 0) {
            int cx = 0, cy = 0;
            ImageList_GetIconSize(state_, &cx, &cy);
            ImageList_Draw(state_, static_cast<int>(stateImage) - 1, dc, parts.state.left,
                           (parts.state.top + parts.state.bottom - cy) / 2, ILD_TRANSPARENT);
        } else if ((ex_ & LVS_EX_CHECKBOXES) && stateImage > 0) {
            DrawCheckBox(dc, parts.state, stateImage == 2);
        }
        HIMAGELIST images = ViewImages();
        int image = images ? Image(i, 0) : I_IMAGENONE;
        if (images && image >= 0 && Valid(i)) {
            int cx = 0, cy = 0;
            ImageList_GetIconSize(images, &cx, &cy);
            ImageList_Draw(images, image, dc, parts.icon.left, (parts.icon.top + parts.icon.bottom - cy) / 2,
                           (highlight && focused ? ILD_SELECTED : ILD_NORMAL) | ILD_TRANSPARENT);
        }
    } else if ((ex_ & LVS_EX_SUBITEMIMAGES) && small_) {
        int image = Image(i, sub);
        if (image >= 0) {
            int cx = 0, cy = 0;
            ImageList_GetIconSize(small_, &cx, &cy);
            ImageList_Draw(small_, image, dc, cell.left + 2, (cell.top + cell.bottom - cy) / 2,
                           ILD_TRANSPARENT);
            // The text begins after the image, so the two do not overlap.
            textRect.left += cx + 2;
        }
    }
    if (highlight && (fullRow || column == 0)) {
        RECT band = textRect;
        if (!fullRow) {
            // Without full-row selection the band covers just the first column's text with its
            // margins, placed to match the alignment and kept within the cell. A left-aligned text
            // of 40 in a label of 100 gets a band of 52.
            int width = TextWidth(Font(), label) + 2 * kCellMargin;
            if (align == DT_RIGHT)
                band.left = std::max(band.left, band.right - width);
            else if (align == DT_CENTER)
                band = RECT{std::max(band.left, (band.left + band.right - width) / 2), band.top,
                            std::min(band.right, (band.left + band.right + width) / 2), band.bottom};
            else
                band.right = std::min(band.right, band.left + width);
        } else if (column == 0) {
            band.left = cell.left + (parts.label.left - parts.state.left);
        } else {
            band = cell;
        }
        FillSolid(dc, band, selBack);
        // The selection's text colour replaces one set by custom draw, which would be hard to read
        // on the band.
        text = selText;
    }
    RECT inner{textRect.left + kCellMargin, textRect.top, textRect.right - kCellMargin, textRect.bottom};
    DrawCellText(dc, label, inner, align, text);
}

// Paints the cells of one item in display order, asking the parent before each one if it answered
// the item stage with CDRF_NOTIFYSUBITEMDRAW. Grid line and focus rectangle come last, so the
// cells do not paint over them.
void ListView::PaintItem(HDC dc, int i, DWORD itemAnswer, NMLVCUSTOMDRAW& cd) {
    RowParts parts = Parts(i);
    // The font may be the one the parent selected at the item stage. It is put back for each
    // sub-item whose answer lacks CDRF_NEWFONT, so a font chosen for one cell does not carry over
    // to the next.
    HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    int columns = Report() ? Columns() : 1;
    if (Report() && columns == 0)
        return;
    for (int order = 0; order < columns; ++order) {
        int column =
            Report() ? static_cast<int>(SendMessage(header_, HDM_ORDERTOINDEX, static_cast<WPARAM>(order), 0))
                     : 0;
        COLORREF text = cd.clrText, back = cd.clrTextBk;
        DWORD answer = CDRF_DODEFAULT;
        if (Report() && (itemAnswer & CDRF_NOTIFYSUBITEMDRAW)) {
            // Each sub-item gets its own copy of the item's settings: if the parent turns one
            // cell's text red, the next cell still starts from the item's colour.
            NMLVCUSTOMDRAW sub = cd;
            sub.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
            sub.iSubItem = subItemOf_[static_cast<size_t>(column)];
            sub.nmcd.rc = CellRect(i, column);
            answer = static_cast<DWORD>(Notify(&sub.nmcd.hdr, NM_CUSTOMDRAW));
            if (!IsWindow(hwnd) || !Valid(i))
                return;
            text = sub.clrText;
            back = sub.clrTextBk;
            if (!(answer & CDRF_NEWFONT))
                SelectObject(dc, font);
            if (answer & CDRF_SKIPDEFAULT)
                continue;
            PaintCell(dc, i, column, parts, text, back);
            if (answer & CDRF_NOTIFYPOSTPAINT) {
                sub.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT | CDDS_SUBITEM;
                Notify(&sub.nmcd.hdr, NM_CUSTOMDRAW);
                if (!IsWindow(hwnd) || !Valid(i))
                    return;
            }
        } else {
            PaintCell(dc, i, column, parts, text, back);
        }
    }
    if ((ex_ & LVS_EX_GRIDLINES) && Report()) {
        RECT client;
        GetClientRect(hwnd, &client);
        FillSolid(dc, RECT{0, parts.bounds.bottom - 1, client.right, parts.bounds.bottom},
                  GetSysColor(COLOR_BTNFACE));
    }
    if (focused && (items_[static_cast<size_t>(i)].state & LVIS_FOCUSED)) {
        RECT focus = (ex_ & LVS_EX_FULLROWSELECT) ? parts.bounds : parts.label;
        if (ex_ & LVS_EX_FULLROWSELECT)
            focus.left = parts.label.left;
        DrawFocusRect(dc, &focus);
    }
}

// Runs the custom-draw stages around the control and each item. Every notice can remove items or
// the window itself, and painting stops at once when that has happened.
void ListView::Paint(HDC dc, const RECT& dirty) {
    RECT client;
    GetClientRect(hwnd, &client);
    HGDIOBJ oldFont = SelectObject(dc, Font());
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = client;
    cd.clrText = text_;
    cd.clrTextBk = textBk_;
    // Filled before the first notice, so whatever the parent draws at the prepaint stage stays
    // visible beneath the items.
    FillSolid(dc, dirty, bk_);
    DWORD answer = static_cast<DWORD>(Notify(&cd.nmcd.hdr, NM_CUSTOMDRAW));
    if (!IsWindow(hwnd))
        return;
    if (!(answer & CDRF_SKIPDEFAULT)) {
        int first = Report() ? top_ : 0;
        // One row more than fits, for the one cut off at the bottom. The grid views go through all
        // items and leave the choice to the overlap test below.
        int last = Report() ? std::min(Count(), top_ + RowsPerPage() + 1) : Count();
        for (int i = first; i < last; ++i) {
            RowParts parts = Parts(i);
            RECT shown = parts.bounds, overlap;
            UnionRect(&shown, &parts.bounds, &parts.label);
            // An item outside the area to be painted is skipped before any notice, so the parent
            // is asked only about items that are drawn.
            if (!IntersectRect(&overlap, &shown, &dirty))
                continue;
            const Item& item = items_[static_cast<size_t>(i)];
            // Copied after the prepaint stage, so colours the parent set there apply to every
            // item, while those it sets for one item end with that item.
            NMLVCUSTOMDRAW itemCd = cd;
            itemCd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
            itemCd.nmcd.rc = parts.bounds;
            itemCd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(i);
            itemCd.nmcd.lItemlParam = item.lParam;
            itemCd.nmcd.uItemState = ((item.state & LVIS_SELECTED) ? CDIS_SELECTED : 0) |
                                     ((item.state & LVIS_FOCUSED) && focused ? CDIS_FOCUS : 0) |
                                     (i == hot_ ? CDIS_HOT : 0);
            DWORD itemAnswer = CDRF_DODEFAULT;
            if (answer & CDRF_NOTIFYITEMDRAW) {
                itemAnswer = static_cast<DWORD>(Notify(&itemCd.nmcd.hdr, NM_CUSTOMDRAW));
                if (!IsWindow(hwnd) || !Valid(i))
                    return;
                if (itemAnswer & CDRF_SKIPDEFAULT)
                    continue;
            }
            // A report list with LVS_OWNERDRAWFIXED leaves each row to its parent.
            if (Report() && (Style() & LVS_OWNERDRAWFIXED)) {
                UINT state = ((item.state & LVIS_SELECTED) ? ODS_SELECTED : 0) |
                             ((item.state & LVIS_FOCUSED) && focused ? ODS_FOCUS : 0);
                SendDrawItem(hwnd, ODT_LISTVIEW, static_cast<UINT>(i), state, dc, parts.bounds,
                             static_cast<ULONG_PTR>(item.lParam), ODA_DRAWENTIRE);
            } else {
                PaintItem(dc, i, itemAnswer, itemCd);
            }
            if (!IsWindow(hwnd) || !Valid(i))
                return;
            // Puts the list's font back after an item for which the parent or the owner may have
            // selected another.
            SelectObject(dc, Font());
            if (itemAnswer & CDRF_NOTIFYPOSTPAINT) {
                itemCd.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
                Notify(&itemCd.nmcd.hdr, NM_CUSTOMDRAW);
                if (!IsWindow(hwnd))
                    return;
            }
        }
        if ((ex_ & LVS_EX_GRIDLINES) && Report()) {
            int h = RowHeight();
            // Continues the horizontal lines below the last item to the bottom of the window, as
            // PaintItem draws only those of real rows.
            for (int y = HeaderHeight() + (Count() - top_) * h; y < client.bottom; y += h)
                FillSolid(dc, RECT{0, y + h - 1, client.right, y + h}, GetSysColor(COLOR_BTNFACE));
            for (int c = 0; c < Columns(); ++c) {
                RECT r = ColumnRect(c);
                FillSolid(dc, RECT{r.right - 1, HeaderHeight(), r.right, client.bottom},
                          GetSysColor(COLOR_BTNFACE));
            }
        }
    }
    if (answer & CDRF_NOTIFYPOSTPAINT) {
        cd.nmcd.dwDrawStage = CDDS_POSTPAINT;
        Notify(&cd.nmcd.hdr, NM_CUSTOMDRAW);
    }
    if (IsWindow(hwnd))
        SelectObject(dc, oldFont);
}

// ---------------------------------------------------------------------------------------------------
// The messages.

const ListView::Table& ListView::Messages() {
    // Built on first use and shared by all list views, so the entries name methods and hold
    // nothing of a single control. Both left-button presses go to OnButtonDown, the flag telling
    // it which is a double click. A new message needs an entry here besides its handler.
    static const Table table{
        {WM_CREATE, &ListView::OnCreate},
        {WM_WINDOWPOSCHANGED, &ListView::OnWindowPosChanged},
        {WM_SIZE, &ListView::OnSize},
        {WM_NOTIFY, &ListView::OnNotify},
        {WM_PAINT, &ListView::OnPaint},
        {WM_GETDLGCODE, &ListView::OnGetDlgCode},
        {WM_LBUTTONDOWN, &ListView::AtPointWithKeys<&ListView::OnButtonDown, false>},
        {WM_LBUTTONDBLCLK, &ListView::AtPointWithKeys<&ListView::OnButtonDown, true>},
        {WM_MOUSEMOVE, &ListView::AtPointWithKeys<&ListView::OnMouseMove>},
        {WM_LBUTTONUP, &ListView::AtPointWithKeys<&ListView::OnButtonUp>},
        {WM_RBUTTONDOWN, &ListView::OnRButtonDown},
        {WM_RBUTTONUP, &ListView::OnRButtonUp},
        {WM_RBUTTONDBLCLK, &ListView::OnRButtonDblClk},
        {WM_CAPTURECHANGED, &ListView::OnCaptureChanged},
        {WM_KEYDOWN, &ListView::OnKeyDownMessage},
        {WM_MOUSEWHEEL, &ListView::OnMouseWheel},
        {WM_VSCROLL, &ListView::OnVScroll},
        {WM_HSCROLL, &ListView::OnHScroll},
        {WM_DESTROY, &ListView::OnDestroy},
        {LVM_GETBKCOLOR, &ListView::OnGetBkColor},
        {LVM_SETBKCOLOR, &ListView::OnSetBkColor},
        {LVM_GETTEXTCOLOR, &ListView::OnGetTextColor},
        {LVM_SETTEXTCOLOR, &ListView::OnSetTextColor},
        {LVM_GETTEXTBKCOLOR, &ListView::OnGetTextBkColor},
        {LVM_SETTEXTBKCOLOR, &ListView::OnSetTextBkColor},
        {LVM_GETIMAGELIST, &ListView::OnGetImageList},
        {LVM_SETIMAGELIST, &ListView::OnSetImageList},
        {LVM_GETITEMCOUNT, &ListView::OnGetItemCount},
        {LVM_GETITEMA, &ListView::OnGetItem},
        {LVM_SETITEMA, &ListView::OnSetItem},
        {LVM_INSERTITEMA, &ListView::OnInsertItem},
        {LVM_DELETEITEM, &ListView::OnDeleteItem},
        {LVM_DELETEALLITEMS, &ListView::OnDeleteAllItems},
        {LVM_GETCALLBACKMASK, &ListView::OnGetCallbackMask},
        {LVM_SETCALLBACKMASK, &ListView::OnSetCallbackMask},
        {LVM_GETNEXTITEM, &ListView::OnGetNextItem},
        {LVM_FINDITEMA, &ListView::OnFindItem},
        {LVM_GETITEMRECT, &ListView::OnGetItemRect},
        {LVM_GETSUBITEMRECT, &ListView::OnGetSubItemRect},
        {LVM_GETSTRINGWIDTHA, &ListView::OnGetStringWidth},
        {LVM_HITTEST, &ListView::OnHitTest},
        {LVM_SUBITEMHITTEST, &ListView::OnSubItemHitTest},
        {LVM_ENSUREVISIBLE, &ListView::OnEnsureVisible},
        {LVM_SCROLL, &ListView::OnScroll},
        {LVM_REDRAWITEMS, &ListView::OnRedrawItems},
        {LVM_UPDATE, &ListView::OnUpdate},
        {LVM_ARRANGE, &ListView::OnArrange},
        {LVM_SETITEMPOSITION, &ListView::OnSetItemPosition},
        {LVM_GETITEMPOSITION, &ListView::OnGetItemPosition},
        {LVM_SETICONSPACING, &ListView::OnSetIconSpacing},
        {LVM_EDITLABELA, &ListView::OnEditLabel},
        {LVM_GETEDITCONTROL, &ListView::OnGetEditControl},
        {LVM_GETCOLUMNA, &ListView::OnGetColumn},
        {LVM_SETCOLUMNA, &ListView::OnSetColumn},
        {LVM_INSERTCOLUMNA, &ListView::OnInsertColumn},
        {LVM_DELETECOLUMN, &ListView::OnDeleteColumn},
        {LVM_GETCOLUMNWIDTH, &ListView::OnGetColumnWidth},
        {LVM_SETCOLUMNWIDTH, &ListView::OnSetColumnWidth},
        {LVM_GETHEADER, &ListView::OnGetHeader},
        {LVM_GETVIEWRECT, &ListView::OnGetViewRect},
        {LVM_GETORIGIN, &ListView::OnGetOrigin},
        {LVM_GETTOPINDEX, &ListView::OnGetTopIndex},
        {LVM_GETCOUNTPERPAGE, &ListView::OnGetCountPerPage},
        {LVM_SETITEMSTATE, &ListView::OnSetItemState},
        {LVM_GETITEMSTATE, &ListView::OnGetItemState},
        {LVM_GETITEMTEXTA, &ListView::OnGetItemText},
        {LVM_SETITEMTEXTA, &ListView::OnSetItemText},
        {LVM_SETITEMCOUNT, &ListView::OnSetItemCount},
        {LVM_SORTITEMS, &ListView::OnSortItems},
        {LVM_SORTITEMSEX, &ListView::OnSortItemsEx},
        {LVM_GETSELECTEDCOUNT, &ListView::OnGetSelectedCount},
        {LVM_SETEXTENDEDLISTVIEWSTYLE, &ListView::OnSetExtendedStyle},
        {LVM_GETEXTENDEDLISTVIEWSTYLE, &ListView::OnGetExtendedStyle},
        {LVM_SETCOLUMNORDERARRAY, &ListView::OnSetColumnOrderArray},
        {LVM_GETCOLUMNORDERARRAY, &ListView::OnGetColumnOrderArray},
        {LVM_SETHOTITEM, &ListView::OnSetHotItem},
        {LVM_GETHOTITEM, &ListView::OnGetHotItem},
        {LVM_GETSELECTIONMARK, &ListView::OnGetSelectionMark},
        {LVM_SETSELECTIONMARK, &ListView::OnSetSelectionMark},
    };
    return table;
}

void ListView::FontChanged(BOOL redraw) {
    // Only a new font lays the rows out again; asking for it (as an owner-drawn list does on every
    // row it paints) must not invalidate.
    widestLabel_ = -1;
    // The header gets the font before Layout asks it for its height, which depends on the font.
    if (header_)
        SendMessage(header_, WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(redraw, 0));
    Layout();
}

// The header's items act as buttons unless LVS_NOSORTHEADER is set. It is created with no size,
// and Layout places it. If it cannot be created, -1 makes the creation of the list itself fail.
LRESULT ListView::OnCreate(WPARAM, LPARAM) {
    DWORD style = WS_CHILD | HDS_HORZ | ((Style() & LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS);
    header_ = CreateWindowEx(0, WC_HEADER, "", style, 0, 0, 0, 0, hwnd, nullptr, nullptr, nullptr);
    Layout();
    return header_ ? 0 : -1;
}

LRESULT ListView::OnWindowPosChanged(WPARAM wParam, LPARAM lParam) {
    // Done before the default handling, which is what sends WM_SIZE, so OnSize already works with
    // the owner's new row height.
    MeasureOwnerRows();
    return DefWindowProc(hwnd, WM_WINDOWPOSCHANGED, wParam, lParam);
}

// A larger window may leave the scroll position past its limit, so it is put through the limits
// again. The bars are updated separately because an unchanged position returns early, although the
// page size has changed.
LRESULT ListView::OnSize(WPARAM, LPARAM) {
    Layout();
    if (Report())
        ScrollTo(top_, scrollX_);
    else
        ScrollOrigin(origin_);
    UpdateScrollBars();
    return 0;
}

LRESULT ListView::OnNotify(WPARAM, LPARAM lParam) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    // Only the header's notices are dealt with; one from any other window is answered with 0.
    if (hdr && hdr->hwndFrom == header_ && header_)
        return OnHeaderNotify(hdr);
    return 0;
}

LRESULT ListView::OnPaint(WPARAM, LPARAM) {
    Layout();
    return PaintNow();
}

// Makes a dialog leave the arrow keys to the list instead of using them to move between controls.
LRESULT ListView::OnGetDlgCode(WPARAM, LPARAM) {
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

// A right press on a selected item keeps the whole selection, so a context menu can apply to all
// of it. On another item it selects that one, and on empty space it clears the selection unless
// Ctrl or Shift is held.
LRESULT ListView::OnRButtonDown(WPARAM wParam, LPARAM lParam) {
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    LVHITTESTINFO hit{};
    hit.pt = PointOf(lParam);
    int i = HitTest(&hit, true);
    if (i >= 0 && !(items_[static_cast<size_t>(i)].state & LVIS_SELECTED))
        SelectOnly(i);
    else if (i < 0 && !(wParam & (MK_CONTROL | MK_SHIFT)))
        SetStateAll(0, LVIS_SELECTED);
    return 0;
}

// Tells the parent of a right click (or double click) with the item and sub-item under it.
void ListView::NotifyRightClick(UINT code, POINT pt) {
    LVHITTESTINFO hit{};
    hit.pt = pt;
    int i = HitTest(&hit, true);
    NotifyActivate(code, i, hit.iSubItem, pt);
}

LRESULT ListView::OnRButtonUp(WPARAM, LPARAM lParam) {
    POINT pt = PointOf(lParam);
    NotifyRightClick(NM_RCLICK, pt);
    // The context menu message follows the NM_RCLICK notice if the window still exists, with the
    // point converted to screen coordinates as WM_CONTEXTMENU expects.
    if (IsWindow(hwnd)) {
        POINT screen = pt;
        ClientToScreen(hwnd, &screen);
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(screen.x, screen.y));
    }
    return 0;
}

LRESULT ListView::OnRButtonDblClk(WPARAM, LPARAM lParam) {
    NotifyRightClick(NM_RDBLCLK, PointOf(lParam));
    return 0;
}

// When something else takes the capture, the press is dropped and the later button-up does not
// count as a click.
LRESULT ListView::OnCaptureChanged(WPARAM, LPARAM) {
    pressing_ = false;
    return 0;
}

LRESULT ListView::OnKeyDownMessage(WPARAM wParam, LPARAM) {
    OnKeyDown(static_cast<UINT>(wParam));
    return 0;
}

LRESULT ListView::OnMouseWheel(WPARAM wParam, LPARAM) {
    // Turning the wheel one notch away from the user gives a delta of 120 and so -3 rows, which
    // scrolls up. The list view divides by 3 again and moves one column for each notch.
    int rows = -GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3;
    if (Report()) {
        ScrollTo(top_ + rows, scrollX_);
        return 0;
    }
    // The list view turns the wheel into columns, the icon views into rows of cells.
    ListViewGrid g = Grid();
    POINT to = View() == LVS_LIST ? POINT{origin_.x + rows / 3 * g.cell.cx, 0}
                                  : POINT{origin_.x, origin_.y + rows * g.cell.cy};
    ScrollOrigin(to);
    return 0;
}

LRESULT ListView::OnVScroll(WPARAM wParam, LPARAM) {
    if (!Report()) {
        OnGridScroll(true, LOWORD(wParam));
        return 0;
    }
    ScrollTo(ScrollTarget(true, LOWORD(wParam), top_, 1, RowsPerPage(), Count()), scrollX_);
    return 0;
}

LRESULT ListView::OnHScroll(WPARAM wParam, LPARAM) {
    if (!Report()) {
        OnGridScroll(false, LOWORD(wParam));
        return 0;
    }
    RECT client;
    GetClientRect(hwnd, &client);
    // Horizontal scrolling is in pixels: 8 for a line and the client width for a page.
    ScrollTo(top_,
             ScrollTarget(false, LOWORD(wParam), scrollX_, 8, static_cast<int>(client.right), TotalWidth()));
    return 0;
}

LRESULT ListView::OnDestroy(WPARAM, LPARAM) {
    edit_.End(false);
    // Gives the parent its deletion notices while the window still exists, so it can release the
    // data behind each lParam.
    DeleteAll();
    return 0;
}

LRESULT ListView::OnGetBkColor(WPARAM, LPARAM) {
    return bk_;
}

LRESULT ListView::OnSetBkColor(WPARAM, LPARAM lParam) {
    Recolor(bk_, static_cast<COLORREF>(lParam));
    return TRUE;
}

LRESULT ListView::OnGetTextColor(WPARAM, LPARAM) {
    return text_;
}

LRESULT ListView::OnSetTextColor(WPARAM, LPARAM lParam) {
    Recolor(text_, static_cast<COLORREF>(lParam));
    return TRUE;
}

LRESULT ListView::OnGetTextBkColor(WPARAM, LPARAM) {
    return textBk_;
}

LRESULT ListView::OnSetTextBkColor(WPARAM, LPARAM lParam) {
    Recolor(textBk_, static_cast<COLORREF>(lParam));
    return TRUE;
}

// Maps the LVSIL_* kind to the member that holds the list; any other kind gives null, which both
// callers check.
HIMAGELIST* ListView::ImageListSlot(WPARAM which) {
    return which == LVSIL_NORMAL  ? &normal_
           : which == LVSIL_SMALL ? &small_
           : which == LVSIL_STATE ? &state_
                                  : nullptr;
}

LRESULT ListView::OnGetImageList(WPARAM wParam, LPARAM) {
    HIMAGELIST* slot = ImageListSlot(wParam);
    return reinterpret_cast<LRESULT>(slot ? *slot : nullptr);
}

// Returns the previous list, which is the caller's again. Image sizes enter into row height and
// cell size, so the bars are updated and everything is repainted.
LRESULT ListView::OnSetImageList(WPARAM wParam, LPARAM lParam) {
    HIMAGELIST* slot = ImageListSlot(wParam);
    if (!slot)
        return 0;
    HIMAGELIST old = *slot;
    *slot = reinterpret_cast<HIMAGELIST>(lParam);
    UpdateScrollBars();
    InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT ListView::OnGetItemCount(WPARAM, LPARAM) {
    return Count();
}

LRESULT ListView::OnGetItem(WPARAM, LPARAM lParam) {
    return GetItem(reinterpret_cast<LVITEM*>(lParam));
}

LRESULT ListView::OnSetItem(WPARAM, LPARAM lParam) {
    return lParam ? SetItem(*reinterpret_cast<LVITEM*>(lParam)) : FALSE;
}

LRESULT ListView::OnInsertItem(WPARAM, LPARAM lParam) {
    return lParam ? Insert(*reinterpret_cast<LVITEM*>(lParam)) : -1;
}

LRESULT ListView::OnDeleteItem(WPARAM wParam, LPARAM) {
    return Delete(static_cast<int>(wParam));
}

LRESULT ListView::OnDeleteAllItems(WPARAM, LPARAM) {
    return DeleteAll();
}

LRESULT ListView::OnGetCallbackMask(WPARAM, LPARAM) {
    return callbackMask_;
}

LRESULT ListView::OnSetCallbackMask(WPARAM wParam, LPARAM) {
    callbackMask_ = static_cast<UINT>(wParam);
    return TRUE;
}

LRESULT ListView::OnGetNextItem(WPARAM wParam, LPARAM lParam) {
    auto flags = static_cast<UINT>(LOWORD(lParam));
    // Directions follow the places on the grid only in the icon views. Report and list views go by
    // index, where LVNI_BELOW and LVNI_TORIGHT mean the same as no direction.
    if (IconViews() && (flags & (LVNI_ABOVE | LVNI_BELOW | LVNI_TOLEFT | LVNI_TORIGHT)))
        return NextItemInGrid(static_cast<int>(wParam), flags);
    return NextItem(static_cast<int>(wParam), flags);
}

LRESULT ListView::OnFindItem(WPARAM wParam, LPARAM lParam) {
    return lParam ? Find(static_cast<int>(wParam), *reinterpret_cast<LVFINDINFO*>(lParam)) : -1;
}

// The caller puts the LVIR_* code in r->left, and the result then overwrites it, so the code must
// be read before the rectangle is written.
LRESULT ListView::OnGetItemRect(WPARAM wParam, LPARAM lParam) {
    auto* r = reinterpret_cast<RECT*>(lParam);
    int i = static_cast<int>(wParam);
    if (!r || !Valid(i))
        return FALSE;
    RowParts p = Parts(i);
    if (!Report()) {
        RECT all;
        UnionRect(&all, &p.bounds, &p.label);
        RECT selectBounds;
        UnionRect(&selectBounds, &p.icon, &p.label);
        *r = r->left == LVIR_ICON           ? p.icon
             : r->left == LVIR_LABEL        ? p.label
             : r->left == LVIR_SELECTBOUNDS ? selectBounds
                                            : all;
        return TRUE;
    }
    // With full-row selection, the label and the selection bounds run on to the end of the row
    // instead of stopping at the first column.
    bool fullRow = (ex_ & LVS_EX_FULLROWSELECT) != 0;
    switch (r->left) {
    case LVIR_ICON:
        *r = p.icon;
        break;
    case LVIR_LABEL:
        *r = fullRow ? RECT{p.label.left, p.bounds.top, p.bounds.right, p.bounds.bottom} : p.label;
        break;
    case LVIR_SELECTBOUNDS:
        *r = RECT{p.icon.left, p.bounds.top, fullRow ? p.bounds.right : p.label.right, p.bounds.bottom};
        break;
    default:
        *r = p.bounds;
        break;
    }
    return TRUE;
}

LRESULT ListView::OnGetSubItemRect(WPARAM wParam, LPARAM lParam) {
    auto* r = reinterpret_cast<RECT*>(lParam);
    int i = static_cast<int>(wParam);
    if (!r || !Valid(i) || !Report())
        return FALSE;
    // On input top holds the column and left the LVIR_* code; both are read before the result is
    // written over them. For column 0 the bounds are those of the whole row.
    int column = r->top, code = r->left;
    if (column < 0 || column >= Columns())
        return FALSE;
    if (column == 0) {
        RowParts p = Parts(i);
        *r = code == LVIR_ICON ? p.icon : code == LVIR_LABEL ? p.label : p.bounds;
        return TRUE;
    }
    RECT cell = CellRect(i, column);
    if (code == LVIR_ICON) {
        int cx = 0, cy = 0;
        // A cell without an image gives an icon rectangle of zero width at its left edge.
        if ((ex_ & LVS_EX_SUBITEMIMAGES) && small_)
            ImageList_GetIconSize(small_, &cx, &cy);
        cell.right = cell.left + cx;
    }
    *r = cell;
    return TRUE;
}

LRESULT ListView::OnGetStringWidth(WPARAM, LPARAM lParam) {
    return lParam ? TextWidth(Font(), reinterpret_cast<LPCSTR>(lParam)) : 0;
}

LRESULT ListView::OnHitTest(WPARAM, LPARAM lParam) {
    return lParam ? HitTest(reinterpret_cast<LVHITTESTINFO*>(lParam), false) : -1;
}

LRESULT ListView::OnSubItemHitTest(WPARAM, LPARAM lParam) {
    return lParam ? HitTest(reinterpret_cast<LVHITTESTINFO*>(lParam), true) : -1;
}

// The answer only says whether the item exists; an invalid index scrolls nothing.
LRESULT ListView::OnEnsureVisible(WPARAM wParam, LPARAM) {
    EnsureVisible(static_cast<int>(wParam));
    return Valid(static_cast<int>(wParam));
}

LRESULT ListView::OnScroll(WPARAM wParam, LPARAM lParam) {
    if (!Report())
        ScrollOrigin(POINT{origin_.x + static_cast<int>(wParam), origin_.y + static_cast<int>(lParam)});
    else
        ScrollTo(top_ + static_cast<int>(lParam) / RowHeight(), scrollX_ + static_cast<int>(wParam));
    return TRUE;
}

LRESULT ListView::OnRedrawItems(WPARAM wParam, LPARAM lParam) {
    // Both ends are included, and numbers without an item are ignored.
    for (int i = static_cast<int>(wParam); i <= static_cast<int>(lParam); ++i)
        InvalidateItem(i);
    return TRUE;
}

// The item index is not used: the whole layout is redone. OnHeaderNotify posts this message to
// itself with -1 for that purpose.
LRESULT ListView::OnUpdate(WPARAM, LPARAM) {
    Relayout();
    return TRUE;
}

LRESULT ListView::OnArrange(WPARAM wParam, LPARAM) {
    return Arrange(static_cast<UINT>(wParam));
}

LRESULT ListView::OnSetItemPosition(WPARAM wParam, LPARAM lParam) {
    return SetItemPosition(static_cast<int>(wParam), PointOf(lParam));
}

// A report row is given in client coordinates, while an item in the other views is given from the
// view's origin, before scrolling is taken off.
LRESULT ListView::OnGetItemPosition(WPARAM wParam, LPARAM lParam) {
    auto* p = reinterpret_cast<POINT*>(lParam);
    int i = static_cast<int>(wParam);
    if (!p || !Valid(i))
        return FALSE;
    if (Report()) {
        RowParts parts = Parts(i);
        *p = POINT{parts.bounds.left, parts.bounds.top};
    } else {
        *p = ItemPos(i);
    }
    return TRUE;
}

LRESULT ListView::OnSetIconSpacing(WPARAM, LPARAM lParam) {
    // -1 for either size brings back its default.
    DWORD old = MAKELONG(spacing_.cx, spacing_.cy);
    // Taken as signed 16-bit halves, so that 0xFFFF arrives as -1.
    auto cx = static_cast<short>(LOWORD(lParam)), cy = static_cast<short>(HIWORD(lParam));
    spacing_ = SIZE{cx < 0 ? kIconSpacing.cx : cx, cy < 0 ? kIconSpacing.cy : cy};
    UpdateScrollBars();
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

LRESULT ListView::OnEditLabel(WPARAM wParam, LPARAM) {
    return reinterpret_cast<LRESULT>(EditLabel(static_cast<int>(wParam)));
}

LRESULT ListView::OnGetEditControl(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(edit_.Window());
}

LRESULT ListView::OnGetColumn(WPARAM wParam, LPARAM lParam) {
    return GetColumn(static_cast<int>(wParam), reinterpret_cast<LVCOLUMN*>(lParam));
}

LRESULT ListView::OnSetColumn(WPARAM wParam, LPARAM lParam) {
    return lParam ? SetColumn(static_cast<int>(wParam), *reinterpret_cast<LVCOLUMN*>(lParam)) : FALSE;
}

LRESULT ListView::OnInsertColumn(WPARAM wParam, LPARAM lParam) {
    return lParam ? InsertColumn(static_cast<int>(wParam), *reinterpret_cast<LVCOLUMN*>(lParam)) : -1;
}

LRESULT ListView::OnDeleteColumn(WPARAM wParam, LPARAM) {
    return DeleteColumn(static_cast<int>(wParam));
}

// The list view has one width for all columns, and the icon views answer with the client width, so
// the column index matters in report view alone.
LRESULT ListView::OnGetColumnWidth(WPARAM wParam, LPARAM) {
    int column = static_cast<int>(wParam);
    if (View() == LVS_LIST)
        return Grid().cell.cx;
    if (!Report()) {
        RECT client;
        GetClientRect(hwnd, &client);
        return client.right;
    }
    if (column < 0 || column >= Columns())
        return 0;
    RECT r = ColumnRect(column);
    return r.right - r.left;
}

LRESULT ListView::OnSetColumnWidth(WPARAM wParam, LPARAM lParam) {
    // Sign-extended so that the automatic values survive: 0xFFFF becomes -1, which is
    // LVSCW_AUTOSIZE.
    int width = static_cast<short>(LOWORD(lParam));
    if (View() != LVS_LIST)
        return SetColumnWidth(static_cast<int>(wParam), width);
    // The list view's one width is that of its columns; an automatic width fits the labels.
    listColumnWidth_ = width > 0 ? width : 0;
    ScrollOrigin(origin_);
    UpdateScrollBars();
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT ListView::OnGetHeader(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(header_);
}

// The rectangle of the whole content relative to the current scroll position. With 20 rows of 17
// and top_ at 5 it runs from -85 to 255; the header's height is not included.
LRESULT ListView::OnGetViewRect(WPARAM, LPARAM lParam) {
    auto* r = reinterpret_cast<RECT*>(lParam);
    if (!r)
        return FALSE;
    if (!Report()) {
        SIZE extent = ViewExtent();
        *r = RECT{-origin_.x, -origin_.y, extent.cx - origin_.x, extent.cy - origin_.y};
        return TRUE;
    }
    *r = RECT{-scrollX_, -top_ * RowHeight(), TotalWidth() - scrollX_, (Count() - top_) * RowHeight()};
    return TRUE;
}

LRESULT ListView::OnGetOrigin(WPARAM, LPARAM lParam) {
    auto* p = reinterpret_cast<POINT*>(lParam);
    if (!p)
        return FALSE;
    *p = Report() ? POINT{scrollX_, top_ * RowHeight()} : origin_;
    return TRUE;
}

// For the list view, the columns scrolled past times the items in each: an origin of 200 with
// columns of 100 and 10 items in each gives 20. The icon views have no first row and answer 0.
LRESULT ListView::OnGetTopIndex(WPARAM, LPARAM) {
    if (View() == LVS_LIST)
        return origin_.x / std::max(1, static_cast<int>(Grid().cell.cx)) * Grid().PerLine();
    return Report() ? top_ : 0;
}

LRESULT ListView::OnGetCountPerPage(WPARAM, LPARAM) {
    return Report() ? RowsPerPage() : CountPerPage();
}

LRESULT ListView::OnSetItemState(WPARAM wParam, LPARAM lParam) {
    auto* item = reinterpret_cast<LVITEM*>(lParam);
    if (!item)
        return FALSE;
    int i = static_cast<int>(wParam);
    // An index of -1 means every item. The answer is then TRUE even if the parent refused some of
    // the changes.
    if (i == -1) {
        SetStateAll(item->state, item->stateMask);
        return TRUE;
    }
    return SetState(i, item->state, item->stateMask);
}

LRESULT ListView::OnGetItemState(WPARAM wParam, LPARAM lParam) {
    int i = static_cast<int>(wParam);
    return Valid(i) ? items_[static_cast<size_t>(i)].state & static_cast<UINT>(lParam) : 0;
}

LRESULT ListView::OnGetItemText(WPARAM wParam, LPARAM lParam) {
    auto* item = reinterpret_cast<LVITEM*>(lParam);
    int i = static_cast<int>(wParam);
    if (!item || !Valid(i) || item->iSubItem < 0)
        return 0;
    return CopyText(Text(i, item->iSubItem), item->pszText, item->cchTextMax);
}

// Passed on as a text-only SetItem, so changing an item's own label sends the usual notices and
// can be refused.
LRESULT ListView::OnSetItemText(WPARAM wParam, LPARAM lParam) {
    auto* item = reinterpret_cast<LVITEM*>(lParam);
    if (!item)
        return FALSE;
    LVITEM set{};
    set.mask = LVIF_TEXT;
    set.iItem = static_cast<int>(wParam);
    set.iSubItem = item->iSubItem;
    set.pszText = item->pszText;
    return SetItem(set);
}

LRESULT ListView::OnSetItemCount(WPARAM wParam, LPARAM) {
    // In an ordinary list the count is a mere hint and is ignored. With LVS_OWNERDATA the list
    // gets that many blank items, whose label and image are requested from the parent when they
    // are needed.
    if (!(Style() & LVS_OWNERDATA))
        return TRUE;
    Item blank;
    blank.cells[0].text.callback = true;
    blank.cells[0].image = I_IMAGECALLBACK;
    // Items that remain keep their state, such as the selection; when the list shrinks those at
    // the end go. The first row and the mark are then reset if they no longer name an item.
    items_.resize(wParam, blank);
    widestLabel_ = -1;
    if (top_ >= Count())
        top_ = 0;
    if (!Valid(mark_))
        mark_ = -1;
    UpdateScrollBars();
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

// The comparison receives the lParams of two items here and their indices in OnSortItemsEx.
LRESULT ListView::OnSortItems(WPARAM wParam, LPARAM lParam) {
    return Sort(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam), false);
}

LRESULT ListView::OnSortItemsEx(WPARAM wParam, LPARAM lParam) {
    return Sort(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam), true);
}

LRESULT ListView::OnGetSelectedCount(WPARAM, LPARAM) {
    return std::count_if(items_.begin(), items_.end(),
                         [](const Item& item) { return item.state & LVIS_SELECTED; });
}

// The bits named in the mask take their new value, and a mask of 0 stands for all bits. With
// LVS_EX_GRIDLINES as mask and 0 as value only the grid lines are switched off. The previous
// styles are returned.
LRESULT ListView::OnSetExtendedStyle(WPARAM wParam, LPARAM lParam) {
    DWORD old = ex_;
    DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
    ex_ = (ex_ & ~mask) | (static_cast<DWORD>(lParam) & mask);
    // When check boxes are first switched on, items without a state image become unchecked and
    // those that have one keep it. This writes the state directly, so the parent receives no
    // change notices.
    if ((ex_ & ~old) & LVS_EX_CHECKBOXES)
        for (Item& item : items_)
            if (!(item.state & LVIS_STATEIMAGEMASK))
                item.state |= INDEXTOSTATEIMAGEMASK(1);
    // The header decides by its own style whether its items can be dragged, so that style follows
    // this one.
    if (header_) {
        LONG style = GetWindowLong(header_, GWL_STYLE);
        style = (ex_ & LVS_EX_HEADERDRAGDROP) ? style | HDS_DRAGDROP : style & ~HDS_DRAGDROP;
        SetWindowLong(header_, GWL_STYLE, style);
    }
    UpdateScrollBars();
    InvalidateRect(hwnd, nullptr, TRUE);
    return old;
}

LRESULT ListView::OnGetExtendedStyle(WPARAM, LPARAM) {
    return ex_;
}

// The display order is kept by the header alone. Column indices and subItemOf_ stay as they are,
// and only the painting changes.
LRESULT ListView::OnSetColumnOrderArray(WPARAM wParam, LPARAM lParam) {
    LRESULT ok = SendMessage(header_, HDM_SETORDERARRAY, wParam, lParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    return ok;
}

LRESULT ListView::OnGetColumnOrderArray(WPARAM wParam, LPARAM lParam) {
    return SendMessage(header_, HDM_GETORDERARRAY, wParam, lParam);
}

// The index is stored as given; InvalidateItem ignores it if there is no such item, so -1 clears
// the hot item.
LRESULT ListView::OnSetHotItem(WPARAM wParam, LPARAM) {
    int old = hot_;
    hot_ = static_cast<int>(wParam);
    InvalidateItem(old);
    InvalidateItem(hot_);
    return old;
}

LRESULT ListView::OnGetHotItem(WPARAM, LPARAM) {
    return hot_;
}

LRESULT ListView::OnGetSelectionMark(WPARAM, LPARAM) {
    return mark_;
}

LRESULT ListView::OnSetSelectionMark(WPARAM, LPARAM lParam) {
    return std::exchange(mark_, static_cast<int>(lParam));
}

// Ties the list view's class name to the control above. ListView cannot be named from other source
// files, which reach it through a window of this class and its messages.
const SystemClass listViewClass(ControlClass(WC_LISTVIEW, ControlProc<ListView>));

} // namespace
} // namespace platform
