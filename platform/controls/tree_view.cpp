// The tree view: items under items, expanded and collapsed (on demand through TVN_ITEMEXPANDING),
// one selected item that the parent may refuse to change, check boxes, images, custom draw, sorting,
// label editing, drags and info tips, with the TVN_*/NM_* notifications a parent relies on.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/controls/commctrl_support.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/control_messages.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/scroll_bars.h"
#include "platform/window/system_classes.h"

namespace platform {
namespace {

const int kDefaultIndent = 19;
// Serves both as the width of the check box column and as the least automatic item height under
// TVS_CHECKBOXES, so that the box fits its row.
const int kCheckSlot = 16;
const UINT_PTR kInfoTipTimer = 1;
// Milliseconds, counted from the pointer reaching an item. Moves within the same item do not start
// the wait again.
const UINT kInfoTipDelay = 500;

// Nodes are owned by the nodes_ map of TreeView, one allocation each, so these raw parent and
// child pointers stay good until Delete erases the entry. A pointer held across a notification has
// to be checked by id afterwards, because the parent window may delete items while it handles the
// message.
struct Node {
    ULONG_PTR id = 0;
    Node* parent = nullptr;
    std::vector<Node*> children;
    ItemText text;
    int image = 0;
    int selectedImage = 0;
    // 0 or 1 as the inserter said, I_CHILDRENCALLBACK to ask, or -2 when it comes from the children.
    int cChildren = -2;
    // TVIS_* bits, with the number of the state image in bits 12 to 15: 0x2000 means image 2,
    // which is a ticked check box.
    UINT state = 0;
    LPARAM lParam = 0;
    // Height in item heights, as the inserter gave it (TVIF_INTEGRAL).
    int integral = 1;
};

// Differs from I_CHILDRENCALLBACK (-1), so "look at the list" and "ask the parent" stay apart.
// Being negative, it also counts as "no children" in the last test of HasChildren.
const int kChildrenFromList = -2;

// Messages enter through the table in Messages() and end in a few core methods: Insert, Delete,
// Expand, Select and ScrollTo. Those change the nodes, then call Changed, which lays the visible
// rows out again, limits the scroll position and repaints. Painting, hit testing and keyboard
// moves read the layout through Rows() and PartsOf. Notifications run the parent's code in the
// middle of a method, and that code may change the tree, so methods remember a node's id and look
// it up again afterwards.
class TreeView : public TableControl<TreeView> {
public:
    explicit TreeView(HWND window) : TableControl(window, kPaintsWhole | kFocusNotify) { root_.id = 0; }
    ~TreeView() override;
    static const Table& Messages();

private:
    struct Row {
        Node* node;
        int level;
        // Item heights above the row, from the first row.
        int offset = 0;
    };
    // Client rectangles of one row, set side by side from left to right with a shared top and
    // bottom. A column that is not in use has zero width, so hit tests fall through it to the next
    // one.
    struct Parts {
        RECT line;
        RECT button;
        RECT state;
        RECT icon;
        RECT label;
    };

    Node* Find(HTREEITEM item) const;
    // The handle is the node's id and not its address. The root has id 0, so its handle is null.
    static HTREEITEM HandleOf(const Node* node) { return reinterpret_cast<HTREEITEM>(node->id); }
    bool HasChildren(Node* node);
    std::string Text(Node* node);
    int ImageOf(Node* node, bool selected);

    // Layout over the visible rows.
    const std::vector<Row>& Rows();
    void Changed();
    int RowOf(Node* node);
    int ItemHeight() const;
    int RowsPerPage();
    // Item heights the client area holds whole (at least 1).
    int UnitsPerPage() const;
    // The first row of the page whose last whole row is the given one.
    int TopShowingLast(int row);
    int Indent() const { return indent_; }
    bool RootLines() const { return Style() & TVS_LINESATROOT; }
    Parts PartsOf(int row);
    Node* HitTest(TVHITTESTINFO* info);
    void UpdateScrollBars();
    void ScrollTo(int top);
    void EnsureVisible(Node* node);
    void InvalidateNode(Node* node);

    // Items.
    // The fields that inserting and changing an item set the same way (the state each sets its own way).
    void SetPlainFields(Node* node, const TVITEM& in);
    Node* Insert(const TVINSERTSTRUCT& in);
    void Delete(Node* node);
    void DeleteChildren(Node* node);
    BOOL SetItem(const TVITEM& in);
    BOOL GetItem(TVITEM* out);
    void FillItem(TVITEM& out, Node* node, UINT mask);
    Node* Next(Node* node, UINT code);
    BOOL SortChildren(Node* parent, bool recurse, PFNTVCOMPARE compare, LPARAM data);

    // Actions, with their notifications.
    BOOL Expand(Node* node, UINT code, bool byUser);
    BOOL Select(Node* node, UINT action);
    BOOL SetDropHilite(Node* node);
    void ToggleCheck(Node* node);
    LRESULT NotifyTree(UINT code, UINT action, Node* oldNode, Node* newNode, POINT pt = {});

    // Input.
    void OnButtonDown(POINT pt, bool right, bool dbl);
    void OnMouseMove(POINT pt, WPARAM keys);
    void OnButtonUp(POINT pt);
    void OnKeyDown(UINT vk);
    Node* KeyTarget(Node* node, UINT vk);
    void KeyAction(Node* node, UINT vk);
    HWND EditLabel(Node* node);
    void ShowInfoTip();

    // Painting.
    void Paint(HDC dc, const RECT& dirty) override;

    // The messages, one handler each.
    void FontChanged(BOOL redraw) override;
    HIMAGELIST* ImageListSlot(WPARAM which);
    Node* ParentOf(HTREEITEM item);
    static LRESULT ColorAnswer(COLORREF color);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDownMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnExpand(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnCreateDragImage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetIndent(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetIndent(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetImageList(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetImageList(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetNextItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditLabel(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetEditControl(WPARAM wParam, LPARAM lParam);
    LRESULT OnEndEditLabelNow(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetVisibleCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnSortChildren(WPARAM wParam, LPARAM lParam);
    LRESULT OnSortChildrenCb(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnsureVisible(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetToolTips(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetToolTips(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetItemHeight(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemHeight(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetBkColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetBkColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTextColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetItemState(WPARAM wParam, LPARAM lParam);
    // A one-image list with the item's icon and text, for dragging it; the caller destroys it.
    HIMAGELIST CreateDragImage(Node* node);
    void PaintRow(HDC dc, int row, NMTVCUSTOMDRAW& cd);

    // Invisible parent of the top-level items. It lives outside nodes_, so Find cannot return it
    // and item counts leave it out. Callers translate TVI_ROOT or null to it themselves.
    Node root_;
    std::map<ULONG_PTR, std::unique_ptr<Node>> nodes_;
    // Grows by one per insertion and is not reused, so an id that is still in nodes_ proves that
    // the same item is alive. Starting at 1 keeps 0 for the root.
    ULONG_PTR nextId_ = 1;
    // Cached layout in display order, valid while rowsValid_ is set. Its node pointers are
    // borrowed, so a change of structure or of expansion must be followed by Changed.
    std::vector<Row> rows_;
    bool rowsValid_ = false;
    Node* caret_ = nullptr;
    Node* dropHilite_ = nullptr;
    // Index into the rows, not a pixel or item height, of the row drawn at the top of the client
    // area. Changed and ScrollTo keep it between 0 and the start of the last page.
    int top_ = 0;
    int indent_ = kDefaultIndent;
    // Height set by message. Zero or less means that ItemHeight works it out from font, images and
    // check boxes.
    int itemHeight_ = 0;
    HIMAGELIST normal_ = nullptr, state_ = nullptr;
    // CLR_NONE stands for the system's window colours, which are looked up at painting time, so a
    // change of system colours shows at the next paint.
    COLORREF bk_ = CLR_NONE, text_ = CLR_NONE;
    // The mouse: the item pressed and where, for the click on release or a drag.
    Node* pressed_ = nullptr;
    UINT pressedFlags_ = 0;
    bool pressedRight_ = false;
    bool pressing_ = false;
    POINT downAt_{};
    LabelEdit edit_;
    Node* editing_ = nullptr;
    // The item under the pointer for which a tip is waiting or shown. Delete clears it, so the
    // timer cannot ask for the tip of an item that is gone.
    Node* tipNode_ = nullptr;
    HWND tip_ = nullptr;
};

TreeView::~TreeView() {
    // The system destroys owned windows together with their owner, so the tip may already be gone
    // by now; hence the IsWindow test.
    if (tip_ && IsWindow(tip_))
        DestroyWindow(tip_);
}

// An old or unknown handle gives null instead of a stale pointer, since the number is only looked
// up and not dereferenced. The null handle and TVI_ROOT are not in the map either.
Node* TreeView::Find(HTREEITEM item) const {
    auto it = nodes_.find(reinterpret_cast<ULONG_PTR>(item));
    return it == nodes_.end() ? nullptr : it->second.get();
}

// Children in the list settle the question. Otherwise the inserter's 0 or 1 counts, or the parent
// is asked with TVN_GETDISPINFO. An item can therefore answer true with an empty list, which lets
// Expand announce it and the parent fill it in time.
bool TreeView::HasChildren(Node* node) {
    if (!node->children.empty())
        return true;
    if (node->cChildren == I_CHILDRENCALLBACK) {
        NMTVDISPINFO info{};
        info.item.mask = TVIF_CHILDREN;
        info.item.hItem = HandleOf(node);
        info.item.state = node->state;
        info.item.lParam = node->lParam;
        ULONG_PTR id = node->id;
        Notify(&info.hdr, TVN_GETDISPINFO);
        // The parent may have deleted the item while answering, so node must not be read again
        // before this test.
        if (!nodes_.count(id))
            return false;
        // With TVIF_DI_SETITEM the answer replaces the callback marker, and the parent is not
        // asked again for this item.
        if (info.item.mask & TVIF_DI_SETITEM)
            node->cChildren = info.item.cChildren ? 1 : 0;
        return info.item.cChildren != 0;
    }
    return node->cChildren > 0;
}

// Returns the stored label, or asks the parent when the label is a callback. Layout, painting and
// sorting all come through here, so each of them can run the parent's code.
std::string TreeView::Text(Node* node) {
    if (!node->text.callback)
        return node->text.text;
    char buffer[260] = "";
    NMTVDISPINFO info{};
    info.item.mask = TVIF_TEXT;
    info.item.hItem = HandleOf(node);
    info.item.state = node->state;
    info.item.lParam = node->lParam;
    info.item.pszText = buffer;
    info.item.cchTextMax = sizeof buffer;
    ULONG_PTR id = node->id;
    Notify(&info.hdr, TVN_GETDISPINFO);
    // The parent may fill the buffer or point pszText at a string of its own. Copying right away
    // makes the result independent of how long that string lives.
    std::string text = info.item.pszText && info.item.pszText != LPSTR_TEXTCALLBACK
                           ? std::string(info.item.pszText)
                           : std::string();
    if ((info.item.mask & TVIF_DI_SETITEM) && nodes_.count(id))
        node->text.Set(text.c_str());
    return text;
}

// An image given as I_IMAGECALLBACK is asked for on each call, as the answer is not stored in the
// node. Selected and plain images are separate fields with separate request masks.
int TreeView::ImageOf(Node* node, bool selected) {
    int image = selected ? node->selectedImage : node->image;
    if (image != I_IMAGECALLBACK)
        return image;
    NMTVDISPINFO info{};
    info.item.mask = selected ? TVIF_SELECTEDIMAGE : TVIF_IMAGE;
    info.item.hItem = HandleOf(node);
    info.item.state = node->state;
    info.item.lParam = node->lParam;
    Notify(&info.hdr, TVN_GETDISPINFO);
    return selected ? info.item.iSelectedImage : info.item.iImage;
}

// ---------------------------------------------------------------------------------------------------
// Layout.

const std::vector<TreeView::Row>& TreeView::Rows() {
    // Walks the expanded part of the tree depth first with a stack of its own, giving parents
    // before their children. Siblings are pushed in reverse so that the first one is popped first:
    // A with children B and C, followed by D, comes out as A, B, C, D. The offset sums the heights
    // passed so far, so a row of integral 2 at offset 3 puts the next one at 5.
    if (rowsValid_)
        return rows_;
    rows_.clear();
    std::vector<Row> stack;
    for (auto it = root_.children.rbegin(); it != root_.children.rend(); ++it)
        stack.push_back({*it, 0});
    int offset = 0;
    while (!stack.empty()) {
        Row row = stack.back();
        stack.pop_back();
        row.offset = offset;
        offset += row.node->integral;
        rows_.push_back(row);
        if (row.node->state & TVIS_EXPANDED)
            for (auto it = row.node->children.rbegin(); it != row.node->children.rend(); ++it)
                stack.push_back({*it, row.level + 1});
    }
    rowsValid_ = true;
    return rows_;
}

// Has to follow whatever alters the rows, their heights or the client size. The layout is rebuilt
// first, because the limit for top_ and the scroll bar are both computed from it. When rows
// vanish, top_ moves back so that the last page stays filled.
void TreeView::Changed() {
    rowsValid_ = false;
    int count = static_cast<int>(Rows().size());
    top_ = std::clamp(top_, 0, TopShowingLast(count - 1));
    UpdateScrollBars();
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Searches the laid-out rows, so an item below a collapsed ancestor gives -1, while one merely
// scrolled out of view still has its index.
int TreeView::RowOf(Node* node) {
    const auto& rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].node == node)
            return static_cast<int>(i);
    return -1;
}

// A height set by message wins outright. Otherwise the largest need counts: a font 13 high asks
// for 16, and an icon 16 high raises that to 17.
int TreeView::ItemHeight() const {
    if (itemHeight_ > 0)
        return itemHeight_;
    int h = FontHeight(Font()) + 3;
    int cx = 0, cy = 0;
    if (normal_ && ImageList_GetIconSize(normal_, &cx, &cy))
        h = std::max(h, cy + 1);
    if (Style() & TVS_CHECKBOXES)
        h = std::max(h, kCheckSlot);
    return h;
}

int TreeView::UnitsPerPage() const {
    RECT client;
    GetClientRect(hwnd, &client);
    // The floor of 1 keeps paging and scrolling moving when the client area is lower than one
    // item.
    return std::max(1, static_cast<int>(client.bottom) / ItemHeight());
}

// Rows taller than one item height make the page hold fewer rows than item heights.
int TreeView::RowsPerPage() {
    const auto& rows = Rows();
    const int page = UnitsPerPage();
    int count = 0;
    for (size_t row = static_cast<size_t>(std::max(0, top_)); row < rows.size(); ++row) {
        if (rows[row].offset + rows[row].node->integral - rows[static_cast<size_t>(top_)].offset > page)
            break;
        ++count;
    }
    return std::max(1, count + (rows.size() <= static_cast<size_t>(top_) ? page : 0));
}

// Steps upward from the given row while the span still fits the page. With rows of integral 1, 2,
// 1 and 3 and a page of 6, the last row ends at 7; starting at row 1 spans 7 - 1 = 6 and fits,
// starting at row 0 spans 7 and does not, so the answer is 1. A row of -1, as an empty tree gives,
// yields 0.
int TreeView::TopShowingLast(int row) {
    const auto& rows = Rows();
    if (row < 0 || rows.empty())
        return 0;
    const int page = UnitsPerPage();
    const int bottom = rows[static_cast<size_t>(row)].offset + rows[static_cast<size_t>(row)].node->integral;
    int top = row;
    while (top > 0 && bottom - rows[static_cast<size_t>(top - 1)].offset <= page)
        --top;
    return top;
}

// The row must be a valid index. Its top is the distance in item heights from the row at top_, so
// rows above the view get negative coordinates.
TreeView::Parts TreeView::PartsOf(int row) {
    const auto& rows = Rows();
    RECT client;
    GetClientRect(hwnd, &client);
    const int rowHeight = ItemHeight() * rows[static_cast<size_t>(row)].node->integral;
    const int first = top_ < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(top_)].offset : 0;
    int top = (rows[static_cast<size_t>(row)].offset - first) * ItemHeight();
    int h = rowHeight;
    Parts p{};
    p.line = RECT{0, top, client.right, top + h};
    // Lines or buttons at the root push top-level items one level in. With the default indent a
    // level 0 item then has its button in 0..19, a check box in 19..35, an icon 16 wide in 35..51,
    // and its label from 53.
    int level = rows[static_cast<size_t>(row)].level +
                ((RootLines() && (Style() & (TVS_HASLINES | TVS_HASBUTTONS))) ? 1 : 0);
    int x = level * Indent();
    p.button = RECT{x - Indent(), top, x, top + h};
    // Without root lines a top-level item has no button slot. An empty rectangle keeps it from
    // being drawn or hit left of the client area.
    if (level == 0)
        p.button = RECT{0, top, 0, top + h};
    int stateWidth = 0;
    if (state_) {
        int cy = 0;
        ImageList_GetIconSize(state_, &stateWidth, &cy);
    } else if (Style() & TVS_CHECKBOXES) {
        stateWidth = kCheckSlot;
    }
    p.state = RECT{x, top, x + stateWidth, top + h};
    int iconWidth = 0, iconHeight = 0;
    if (normal_)
        ImageList_GetIconSize(normal_, &iconWidth, &iconHeight);
    p.icon = RECT{p.state.right, top, p.state.right + iconWidth, top + h};
    Node* node = rows[static_cast<size_t>(row)].node;
    // Measuring the label may ask the parent for its text, so even a plain layout query can send a
    // notification.
    int width = TextWidth(Font(), Text(node)) + 4;
    p.label =
        RECT{p.icon.right + (iconWidth ? 2 : 0), top, p.icon.right + (iconWidth ? 2 : 0) + width, top + h};
    return p;
}

// A point outside the client area is reported by direction, possibly two at once, and hits no
// item. Inside, the rows are walked down from top_ and the columns compared from left to right;
// since right edges are exclusive, a point on a border belongs to the next column.
Node* TreeView::HitTest(TVHITTESTINFO* info) {
    RECT client;
    GetClientRect(hwnd, &client);
    POINT pt = info->pt;
    info->flags = 0;
    info->hItem = nullptr;
    if (pt.y < 0)
        info->flags |= TVHT_ABOVE;
    if (pt.y >= client.bottom)
        info->flags |= TVHT_BELOW;
    if (pt.x < 0)
        info->flags |= TVHT_TOLEFT;
    if (pt.x >= client.right)
        info->flags |= TVHT_TORIGHT;
    if (info->flags)
        return nullptr;
    int row = top_;
    while (row < static_cast<int>(Rows().size()) && PartsOf(row).line.bottom <= pt.y)
        ++row;
    if (row >= static_cast<int>(Rows().size())) {
        info->flags = TVHT_NOWHERE;
        return nullptr;
    }
    Parts p = PartsOf(row);
    Node* node = Rows()[static_cast<size_t>(row)].node;
    // The button counts only when the style shows buttons and the item has children. In other
    // cases the same spot falls through to the indent.
    if (pt.x >= p.button.left && pt.x < p.button.right && (Style() & TVS_HASBUTTONS) && HasChildren(node))
        info->flags = TVHT_ONITEMBUTTON;
    else if (pt.x < p.state.left)
        info->flags = TVHT_ONITEMINDENT;
    else if (pt.x < p.state.right)
        info->flags = TVHT_ONITEMSTATEICON;
    else if (pt.x < p.icon.right)
        info->flags = TVHT_ONITEMICON;
    else if (pt.x < p.label.right)
        info->flags = TVHT_ONITEMLABEL;
    else
        info->flags = TVHT_ONITEMRIGHT;
    info->hItem = HandleOf(node);
    return node;
}

// The bar counts rows while pages are measured in item heights, so the page size is chosen to make
// the bar end at lastTop. With 20 rows and lastTop 12 the page is 8, and the largest position is
// 19 - 8 + 1 = 12.
void TreeView::UpdateScrollBars() {
    if (Style() & TVS_NOSCROLL)
        return;
    int count = static_cast<int>(Rows().size());
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = count > 0 ? count - 1 : 0;
    const int lastTop = TopShowingLast(count - 1);
    si.nPage = static_cast<UINT>(std::max(1, count - lastTop));
    si.nPos = top_;
    // If everything fits, the call is still needed while a bar is present, because a page covering
    // the whole range is what takes the bar away.
    if (lastTop > 0 || (GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL))
        SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
}

// Limits the target itself, so callers may pass any computed row. An unchanged top returns early,
// which spares the repaint.
void TreeView::ScrollTo(int top) {
    top = std::clamp(top, 0, TopShowingLast(static_cast<int>(Rows().size()) - 1));
    if (top == top_)
        return;
    top_ = top;
    UpdateScrollBars();
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Opens collapsed ancestors first, since a hidden item has no row to scroll to. The parent can
// refuse such an expansion, and then the item stays hidden and nothing scrolls. Otherwise the view
// moves as little as needed: an item above becomes the first row, one below becomes the last whole
// row.
void TreeView::EnsureVisible(Node* node) {
    bool expanded = false;
    for (Node* p = node->parent; p && p != &root_; p = p->parent)
        if (!(p->state & TVIS_EXPANDED)) {
            Expand(p, TVE_EXPAND, false);
            expanded = true;
        }
    if (expanded)
        Changed();
    int row = RowOf(node);
    if (row < 0)
        return;
    if (row < top_)
        ScrollTo(row);
    else if (row >= top_ + RowsPerPage())
        ScrollTo(TopShowingLast(row));
}

void TreeView::InvalidateNode(Node* node) {
    int row = node ? RowOf(node) : -1;
    if (row < 0)
        return;
    RECT r = PartsOf(row).line;
    InvalidateRect(hwnd, &r, TRUE);
}

// ---------------------------------------------------------------------------------------------------
// Items.

void TreeView::SetPlainFields(Node* node, const TVITEM& in) {
    if (in.mask & TVIF_TEXT)
        node->text.Set(in.pszText);
    if (in.mask & TVIF_IMAGE)
        node->image = in.iImage;
    if (in.mask & TVIF_SELECTEDIMAGE)
        node->selectedImage = in.iSelectedImage;
    // Any nonzero count is reduced to 1, as later code asks only whether there are children and
    // not how many.
    if (in.mask & TVIF_CHILDREN)
        node->cChildren = in.cChildren == I_CHILDRENCALLBACK ? I_CHILDRENCALLBACK : in.cChildren ? 1 : 0;
    if (in.mask & TVIF_PARAM)
        node->lParam = in.lParam;
}

// Returns null if the parent handle is unknown. An insert-after handle that is not among the
// parent's children leaves the new item at the end.
Node* TreeView::Insert(const TVINSERTSTRUCT& in) {
    Node* parent = in.hParent == nullptr || in.hParent == TVI_ROOT ? &root_ : Find(in.hParent);
    if (!parent)
        return nullptr;
    auto owned = std::make_unique<Node>();
    Node* node = owned.get();
    node->id = nextId_++;
    node->parent = parent;
    const TVITEM& item = in.item;
    SetPlainFields(node, item);
    // The selected and focused bits are dropped, so that an insertion cannot show a second
    // selection beside caret_, which Select manages together with its notifications.
    if (item.mask & TVIF_STATE)
        node->state = item.state & item.stateMask & ~static_cast<UINT>(TVIS_SELECTED | TVIS_FOCUSED);
    if (in.itemex.mask & TVIF_INTEGRAL)
        node->integral = std::max(1, in.itemex.iIntegral);
    // State image 1 is the empty check box. An item that brings its own state image keeps it.
    if ((Style() & TVS_CHECKBOXES) && !(node->state & TVIS_STATEIMAGEMASK))
        node->state |= INDEXTOSTATEIMAGEMASK(1);
    auto& siblings = parent->children;
    auto at = siblings.end();
    if (in.hInsertAfter == TVI_FIRST) {
        at = siblings.begin();
    } else if (in.hInsertAfter == TVI_SORT) {
        std::string text = Text(node);
        // Takes the place before the first sibling with a greater text, so equal texts keep
        // insertion order. Siblings with callback text are passed over and not asked for.
        at = std::find_if(siblings.begin(), siblings.end(), [&](Node* s) {
            return !s->text.callback && CompareNoCase(text, s->text.text) < 0;
        });
    } else if (in.hInsertAfter != TVI_LAST && in.hInsertAfter) {
        Node* after = Find(in.hInsertAfter);
        auto it = std::find(siblings.begin(), siblings.end(), after);
        if (it != siblings.end())
            at = it + 1;
    }
    siblings.insert(at, node);
    nodes_[node->id] = std::move(owned);
    // Below a collapsed parent no row is added, and repainting the parent is enough, as it may now
    // need its button.
    if (parent->state & TVIS_EXPANDED || parent == &root_)
        Changed();
    else
        InvalidateNode(parent);
    return node;
}

void TreeView::DeleteChildren(Node* node) {
    // Delete removes the node from this very list, so the loop takes the last child anew each time
    // instead of holding an iterator.
    while (!node->children.empty())
        Delete(node->children.back());
}

// Works from the leaves up: children go first, so the parent hears TVN_DELETEITEM for them before
// it hears it for the item itself. That notification is its chance to release what lParam refers
// to.
void TreeView::Delete(Node* node) {
    DeleteChildren(node);
    // The edit box is closed without keeping its text while the node still exists, because the end
    // of the edit looks the item up by id.
    if (editing_ == node)
        edit_.End(false);
    NotifyTree(TVN_DELETEITEM, 0, node, nullptr);
    if (!nodes_.count(node->id))
        return;
    auto& siblings = node->parent->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), node));
    if (caret_ == node) {
        caret_ = nullptr;
        // The selection goes to a neighbour, as the parent expects a selected item to stay.
        Node* next = !siblings.empty() ? siblings.front() : node->parent != &root_ ? node->parent : nullptr;
        if (next && IsWindow(hwnd) && !destroyed)
            Select(next, TVC_UNKNOWN);
    }
    if (dropHilite_ == node)
        dropHilite_ = nullptr;
    if (pressed_ == node)
        pressed_ = nullptr;
    if (tipNode_ == node)
        tipNode_ = nullptr;
    // The node is erased last. Selecting a neighbour may still read the old layout, whose rows
    // point at this node until Changed rebuilds them.
    nodes_.erase(node->id);
    Changed();
}

// State and lParam are filled whatever the mask says, so a parent that reads them without checking
// the mask still finds the item's values.
void TreeView::FillItem(TVITEM& out, Node* node, UINT mask) {
    out.mask = mask;
    out.hItem = HandleOf(node);
    out.state = node->state;
    out.stateMask = 0xFFFF;
    out.lParam = node->lParam;
}

BOOL TreeView::SetItem(const TVITEM& in) {
    Node* node = Find(in.hItem);
    if (!node)
        return FALSE;
    SetPlainFields(node, in);
    if (in.mask & TVIF_STATE) {
        UINT mask = in.stateMask;
        // Expansion goes through its own path so the rows are laid out again. The selected bit is
        // the item's own and leaves the caret where it is, so a tree can keep several items
        // selected.
        if ((mask & TVIS_EXPANDED) && ((in.state ^ node->state) & TVIS_EXPANDED)) {
            node->state ^= TVIS_EXPANDED;
            Changed();
        }
        // Expansion has been dealt with above, and the focused bit belongs to Select. The rest is
        // merged through the mask: state 0x2000 with mask 0xF000 and new value 0x1000 becomes
        // 0x1000, while bits outside the mask stay.
        mask &= ~static_cast<UINT>(TVIS_EXPANDED | TVIS_FOCUSED);
        node->state = (node->state & ~mask) | (in.state & mask);
    }
    InvalidateNode(node);
    return TRUE;
}

BOOL TreeView::GetItem(TVITEM* out) {
    Node* node = out ? Find(out->hItem) : nullptr;
    if (!node)
        return FALSE;
    if (out->mask & TVIF_TEXT)
        CopyText(Text(node), out->pszText, out->cchTextMax);
    if (out->mask & TVIF_IMAGE)
        out->iImage = node->image;
    if (out->mask & TVIF_SELECTEDIMAGE)
        out->iSelectedImage = node->selectedImage;
    // A count taken from the children is worked out here as 0 or 1. Other stored values go out as
    // they are, the callback marker included, without asking the parent.
    if (out->mask & TVIF_CHILDREN)
        out->cChildren =
            node->cChildren == kChildrenFromList ? (node->children.empty() ? 0 : 1) : node->cChildren;
    if (out->mask & TVIF_PARAM)
        out->lParam = node->lParam;
    if (out->mask & TVIF_STATE)
        out->state = node->state & out->stateMask;
    return TRUE;
}

// The first switch holds the codes that need no starting item, so null is allowed for them. The
// second one starts from node. "Visible" means present in the layout: TVGN_LASTVISIBLE is the last
// laid-out row, even if it is scrolled out of view.
Node* TreeView::Next(Node* node, UINT code) {
    switch (code) {
    case TVGN_ROOT:
        return root_.children.empty() ? nullptr : root_.children.front();
    case TVGN_CARET:
        return caret_;
    case TVGN_DROPHILITE:
        return dropHilite_;
    case TVGN_FIRSTVISIBLE:
        return Rows().empty()
                   ? nullptr
                   : Rows()[static_cast<size_t>(std::min(top_, static_cast<int>(Rows().size()) - 1))].node;
    case TVGN_LASTVISIBLE:
        return Rows().empty() ? nullptr : Rows().back().node;
    default:
        break;
    }
    if (!node)
        return nullptr;
    switch (code) {
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
        auto& siblings = node->parent->children;
        auto it = std::find(siblings.begin(), siblings.end(), node);
        if (code == TVGN_NEXT)
            return it + 1 < siblings.end() ? *(it + 1) : nullptr;
        return it != siblings.begin() ? *(it - 1) : nullptr;
    }
    case TVGN_PARENT:
        // The root is internal, so a top-level item reports no parent.
        return node->parent == &root_ ? nullptr : node->parent;
    case TVGN_CHILD:
        return node->children.empty() ? nullptr : node->children.front();
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
        int row = RowOf(node);
        if (row < 0)
            return nullptr;
        row += code == TVGN_NEXTVISIBLE ? 1 : -1;
        return row >= 0 && row < static_cast<int>(Rows().size()) ? Rows()[static_cast<size_t>(row)].node
                                                                 : nullptr;
    }
    default:
        return nullptr;
    }
}

// Sorts pairs of node and key, then writes the nodes back. With a comparison function the keys are
// the lParam values, else the label texts. The sort is stable, so children that compare equal keep
// their order.
BOOL TreeView::SortChildren(Node* parent, bool recurse, PFNTVCOMPARE compare, LPARAM data) {
    if (!parent)
        return FALSE;
    auto& children = parent->children;
    if (compare) {
        std::vector<std::pair<Node*, LPARAM>> keyed;
        for (Node* c : children)
            keyed.push_back({c, c->lParam});
        std::stable_sort(keyed.begin(), keyed.end(),
                         [&](const auto& a, const auto& b) { return compare(a.second, b.second, data) < 0; });
        for (size_t i = 0; i < keyed.size() && i < children.size(); ++i)
            children[i] = keyed[i].first;
    } else {
        // Texts are fetched once before sorting; a callback label would otherwise be asked for at
        // every comparison.
        std::vector<std::pair<Node*, std::string>> keyed;
        for (Node* c : children)
            keyed.push_back({c, Text(c)});
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return CompareNoCase(a.second, b.second) < 0; });
        for (size_t i = 0; i < keyed.size(); ++i)
            children[i] = keyed[i].first;
    }
    if (recurse)
        for (Node* c : std::vector<Node*>(children))
            SortChildren(c, true, compare, data);
    Changed();
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// Actions.

LRESULT TreeView::NotifyTree(UINT code, UINT action, Node* oldNode, Node* newNode, POINT pt) {
    NMTREEVIEW nm{};
    nm.action = action;
    if (oldNode)
        FillItem(nm.itemOld, oldNode, TVIF_HANDLE | TVIF_STATE | TVIF_PARAM);
    if (newNode)
        FillItem(nm.itemNew, newNode, TVIF_HANDLE | TVIF_STATE | TVIF_PARAM);
    nm.ptDrag = pt;
    return Notify(&nm.hdr, code);
}

// Answers TRUE when the item already has the requested state, and FALSE for the root, for an item
// without children to show, and when the parent refuses through TVN_ITEMEXPANDING. That
// notification comes before the state changes, so the parent can insert the children at that
// moment.
BOOL TreeView::Expand(Node* node, UINT code, bool byUser) {
    if (!node || node == &root_)
        return FALSE;
    // The low two bits hold the action, 1 to collapse, 2 to expand and 3 to toggle.
    // TVE_COLLAPSERESET is a separate higher bit and is tested on code itself.
    UINT action = code & TVE_TOGGLE;
    bool expanded = node->state & TVIS_EXPANDED;
    if (action == TVE_TOGGLE)
        action = expanded ? TVE_COLLAPSE : TVE_EXPAND;
    if (action == TVE_EXPAND && expanded)
        return TRUE;
    if (action == TVE_COLLAPSE && !expanded && !(code & TVE_COLLAPSERESET))
        return TRUE;
    if (action == TVE_EXPAND && !HasChildren(node))
        return FALSE;
    // A program's expansion is announced only the first time; the user's every time.
    bool announce = byUser || !(node->state & TVIS_EXPANDEDONCE);
    ULONG_PTR id = node->id;
    if (announce && action && (NotifyTree(TVN_ITEMEXPANDING, action, nullptr, node) || !nodes_.count(id)))
        return FALSE;
    if (action == TVE_EXPAND) {
        node->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    } else {
        node->state &= ~static_cast<UINT>(TVIS_EXPANDED);
        if (code & TVE_COLLAPSERESET) {
            // Forgetting the first expansion makes the next one by a program announced again, so
            // that the parent can supply the children just deleted here.
            node->state &= ~static_cast<UINT>(TVIS_EXPANDEDONCE);
            DeleteChildren(node);
        }
        // A selection hidden by the collapse moves up to the collapsed item.
        for (Node* p = caret_ ? caret_->parent : nullptr; p && p != &root_; p = p->parent)
            if (p == node) {
                Select(node, TVC_UNKNOWN);
                break;
            }
    }
    Changed();
    if (announce && action && nodes_.count(id))
        NotifyTree(TVN_ITEMEXPANDED, action, nullptr, node);
    return TRUE;
}

// Asks with TVN_SELCHANGING, moves the caret, then tells with TVN_SELCHANGED. Null clears the
// selection, and choosing the current item again succeeds without a notification.
BOOL TreeView::Select(Node* node, UINT action) {
    if (node == caret_)
        return TRUE;
    Node* old = caret_;
    ULONG_PTR oldId = old ? old->id : 0, newId = node ? node->id : 0;
    if (NotifyTree(TVN_SELCHANGING, action, old, node))
        return FALSE;
    // While asked, the parent may have deleted either item or selected another one itself. In both
    // cases this request is out of date and is dropped.
    if ((old && !nodes_.count(oldId)) || (node && !nodes_.count(newId)) || caret_ != old)
        return FALSE;
    if (old) {
        old->state &= ~static_cast<UINT>(TVIS_SELECTED | TVIS_FOCUSED);
        InvalidateNode(old);
    }
    caret_ = node;
    if (node) {
        node->state |= TVIS_SELECTED | TVIS_FOCUSED;
        EnsureVisible(node);
        InvalidateNode(node);
    }
    NotifyTree(TVN_SELCHANGED, action, old && nodes_.count(oldId) ? old : nullptr, node);
    return TRUE;
}

// Independent of the caret and sent without notifications: the old target loses its bit before the
// new one gets it, so at most one item is marked through here. Null just removes the mark.
BOOL TreeView::SetDropHilite(Node* node) {
    if (dropHilite_) {
        dropHilite_->state &= ~static_cast<UINT>(TVIS_DROPHILITED);
        InvalidateNode(dropHilite_);
    }
    dropHilite_ = node;
    if (node) {
        node->state |= TVIS_DROPHILITED;
        InvalidateNode(node);
    }
    return TRUE;
}

void TreeView::ToggleCheck(Node* node) {
    // The state image number sits in bits 12 to 15, where 2 is ticked. A ticked box goes to 1;
    // other values, 0 among them, go to 2.
    UINT image = (node->state & TVIS_STATEIMAGEMASK) >> 12;
    node->state =
        (node->state & ~static_cast<UINT>(TVIS_STATEIMAGEMASK)) | INDEXTOSTATEIMAGEMASK(image == 2 ? 1 : 2);
    InvalidateNode(node);
}

// ---------------------------------------------------------------------------------------------------
// Input.

void TreeView::OnButtonDown(POINT pt, bool right, bool dbl) {
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    // Comes before the hit test, because keeping the typed text can change the label's width and
    // so what lies under the point.
    edit_.End(true);
    TVHITTESTINFO hit{};
    hit.pt = pt;
    Node* node = HitTest(&hit);
    if (dbl) {
        ULONG_PTR id = node ? node->id : 0;
        if (Notify(right ? NM_RDBLCLK : NM_DBLCLK) || right || !node || !nodes_.count(id))
            return;
        if (hit.flags & (TVHT_ONITEM | TVHT_ONITEMBUTTON))
            Expand(node, TVE_TOGGLE, true);
        return;
    }
    // A left press on the button acts at once. It starts no press state and takes no capture, so
    // its release sends no click.
    if (node && hit.flags == TVHT_ONITEMBUTTON && !right) {
        Expand(node, TVE_TOGGLE, true);
        return;
    }
    // A press on the indent or on empty space leaves pressed_ null but still sets pressing_. The
    // release then reports a click to the parent without selecting anything.
    pressed_ = node && (hit.flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT)) ? node : nullptr;
    pressedFlags_ = hit.flags;
    pressedRight_ = right;
    pressing_ = true;
    downAt_ = pt;
    SetCapture(hwnd);
}

void TreeView::OnMouseMove(POINT pt, WPARAM keys) {
    if ((Style() & TVS_INFOTIP) && !pressing_) {
        TVHITTESTINFO hit{};
        hit.pt = pt;
        Node* node = HitTest(&hit);
        node = hit.flags & TVHT_ONITEM ? node : nullptr;
        // Acts only when the pointer crosses to another item: the old tip is hidden, and the timer
        // is started for the new item or stopped if there is none.
        if (node != tipNode_) {
            tipNode_ = node;
            if (tip_)
                SendMessage(tip_, TTM_POP, 0, 0);
            if (node)
                SetTimer(hwnd, kInfoTipTimer, kInfoTipDelay, nullptr);
            else
                KillTimer(hwnd, kInfoTipTimer);
        }
    }
    if (!pressing_ || !pressed_ || !(keys & (MK_LBUTTON | MK_RBUTTON)))
        return;
    if (std::abs(pt.x - downAt_.x) > GetSystemMetrics(SM_CXDRAG) ||
        std::abs(pt.y - downAt_.y) > GetSystemMetrics(SM_CYDRAG)) {
        Node* node = pressed_;
        // The press is forgotten before the capture is released and the parent told, so the
        // release that ends the drag no longer counts as a click. The notification carries the
        // point of the press, not the current one.
        pressing_ = false;
        pressed_ = nullptr;
        ReleaseCapture();
        if (!(Style() & TVS_DISABLEDRAGDROP))
            NotifyTree(pressedRight_ ? TVN_BEGINRDRAG : TVN_BEGINDRAG, 0, nullptr, node, downAt_);
    }
}

// Acts on the flags stored at the press; the release point itself is not used. Order matters: the
// click is reported first, and a nonzero answer or a deleted item stops the check box, the
// selection and the label edit.
void TreeView::OnButtonUp(POINT pt) {
    if (!pressing_)
        return;
    pressing_ = false;
    Node* node = pressed_;
    pressed_ = nullptr;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    (void)pt;
    ULONG_PTR id = node ? node->id : 0;
    // Must be read before Select runs. Only a click on the label of an item that was selected
    // beforehand opens the edit box, so the click that selects it does not.
    bool wasCaret = node && node == caret_;
    // The parent hears of the click before the selection changes.
    if (Notify(pressedRight_ ? NM_RCLICK : NM_CLICK) || !node || !nodes_.count(id))
        return;
    if (pressedRight_)
        return;
    if (pressedFlags_ == TVHT_ONITEMSTATEICON && (Style() & TVS_CHECKBOXES)) {
        ToggleCheck(node);
        return;
    }
    if (pressedFlags_ & TVHT_ONITEMRIGHT && !(Style() & TVS_FULLROWSELECT))
        return;
    Select(node, TVC_BYMOUSE);
    if (wasCaret && (Style() & TVS_EDITLABELS) && pressedFlags_ == TVHT_ONITEMLABEL && nodes_.count(id))
        EditLabel(node);
}

// The parent sees the key first and can swallow it with a nonzero answer. Without a caret, Up,
// Down and Home select the first item and other keys do nothing. Otherwise the key moves the caret
// if KeyTarget finds an item, and else goes to KeyAction.
void TreeView::OnKeyDown(UINT vk) {
    NMTVKEYDOWN nm{};
    nm.wVKey = static_cast<WORD>(vk);
    if (Notify(&nm.hdr, TVN_KEYDOWN) || !IsWindow(hwnd))
        return;
    Node* node = caret_;
    if (!node) {
        if (Node* first = vk == VK_UP || vk == VK_DOWN || vk == VK_HOME ? Next(nullptr, TVGN_ROOT) : nullptr)
            Select(first, TVC_BYKEYBOARD);
        return;
    }
    if (Node* to = KeyTarget(node, vk))
        Select(to, TVC_BYKEYBOARD);
    else
        KeyAction(node, vk);
}

// The item a key moves the caret to from `node`; null for a key that does not move it.
Node* TreeView::KeyTarget(Node* node, UINT vk) {
    bool expanded = node->state & TVIS_EXPANDED;
    switch (vk) {
    case VK_UP:
        return Next(node, TVGN_PREVIOUSVISIBLE);
    case VK_DOWN:
        return Next(node, TVGN_NEXTVISIBLE);
    case VK_HOME:
        return Next(nullptr, TVGN_ROOT);
    case VK_END:
        return Next(nullptr, TVGN_LASTVISIBLE);
    case VK_PRIOR:
    case VK_NEXT: {
        // A page moves one row less than fits, so one row stays in common: with 10 rows to a page,
        // Page Down goes from row 3 to row 12. The result is held within the first and last row.
        int row = RowOf(node) + (vk == VK_NEXT ? RowsPerPage() - 1 : 1 - RowsPerPage());
        row = std::clamp(row, 0, static_cast<int>(Rows().size()) - 1);
        return Rows()[static_cast<size_t>(row)].node;
    }
    case VK_LEFT:
        // An open item gives null here, which sends Left to KeyAction to close it first; a second
        // press then moves to the parent. Right works the other way round: open first, then go to
        // the first child.
        return expanded ? nullptr : Next(node, TVGN_PARENT);
    case VK_RIGHT:
        return expanded ? Next(node, TVGN_CHILD) : nullptr;
    default:
        return nullptr;
    }
}

// What a key does to `node` other than moving the caret: the arrows open and close it first.
void TreeView::KeyAction(Node* node, UINT vk) {
    bool expanded = node->state & TVIS_EXPANDED;
    switch (vk) {
    case VK_LEFT:
        if (expanded)
            Expand(node, TVE_COLLAPSE, true);
        break;
    case VK_RIGHT:
        if (!expanded)
            Expand(node, TVE_EXPAND, true);
        break;
    case VK_ADD:
        Expand(node, TVE_EXPAND, true);
        break;
    case VK_SUBTRACT:
        Expand(node, TVE_COLLAPSE, true);
        break;
    case VK_SPACE:
        if (Style() & TVS_CHECKBOXES)
            ToggleCheck(node);
        break;
    case VK_RETURN:
        Notify(NM_RETURN);
        break;
    case VK_F2:
        if (Style() & TVS_EDITLABELS)
            EditLabel(node);
        break;
    default:
        break;
    }
}

// Ends a running edit with its text kept, scrolls the item into view and lays an edit box over the
// label. Returns null if the item cannot be shown, the box cannot be made, or the parent refuses
// with a nonzero answer to TVN_BEGINLABELEDIT.
HWND TreeView::EditLabel(Node* node) {
    edit_.End(true);
    if (!node)
        return nullptr;
    ULONG_PTR id = node->id;
    EnsureVisible(node);
    int row = RowOf(node);
    if (row < 0)
        return nullptr;
    RECT r = PartsOf(row).label;
    RECT client;
    GetClientRect(hwnd, &client);
    // Leaves room to type: at least 40 pixels beyond the label, or a box 120 wide where the client
    // area allows it. A label from 50 to 80 in a client 200 wide gives max(120, min(200, 170)) =
    // 170.
    r.right = std::max(r.right + 40, std::min(static_cast<LONG>(client.right), r.left + 120));
    std::string text = Text(node);
    editing_ = node;
    // Runs when the edit ends, perhaps long after this method returned, so it captures the id and
    // not the node. A null typed text means a cancelled edit: the parent is told with a null
    // pszText, and the label stays.
    HWND edit = edit_.Begin(hwnd, r, text, Font(), [this, id](const char* typed) {
        editing_ = nullptr;
        Node* target = nodes_.count(id) ? nodes_[id].get() : nullptr;
        if (!target)
            return;
        std::string kept = typed ? typed : "";
        NMTVDISPINFO end{};
        FillItem(end.item, target, TVIF_HANDLE | TVIF_PARAM | TVIF_TEXT);
        end.item.pszText = typed ? kept.data() : nullptr;
        end.item.cchTextMax = static_cast<int>(kept.size());
        // The new text is stored only if the parent answers nonzero and the item outlives the
        // notification. A parent that ignores the message thereby keeps the old label.
        if (Notify(&end.hdr, TVN_ENDLABELEDIT) && typed && nodes_.count(id)) {
            target->text.Set(kept.c_str());
            Changed();
        }
    });
    if (!edit) {
        editing_ = nullptr;
        return nullptr;
    }
    // The edit box exists while the parent hears of the start, so that it may change its text.
    NMTVDISPINFO begin{};
    FillItem(begin.item, node, TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_TEXT);
    begin.item.pszText = text.data();
    if (Notify(&begin.hdr, TVN_BEGINLABELEDIT) || !nodes_.count(id)) {
        editing_ = nullptr;
        edit_.Abandon();
        return nullptr;
    }
    return edit_.Window();
}

void TreeView::ShowInfoTip() {
    // SetTimer repeats by itself. Stopping it first makes the delay fire once per item.
    KillTimer(hwnd, kInfoTipTimer);
    Node* node = tipNode_;
    if (!node)
        return;
    char buffer[1024] = "";
    NMTVGETINFOTIP tip{};
    tip.pszText = buffer;
    tip.cchTextMax = sizeof buffer;
    tip.hItem = HandleOf(node);
    tip.lParam = node->lParam;
    ULONG_PTR id = node->id;
    Notify(&tip.hdr, TVN_GETINFOTIP);
    // An empty buffer means that the parent has nothing to say about the item, and no tip appears.
    if (!nodes_.count(id) || !buffer[0])
        return;
    if (!tip_) {
        tip_ = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                              0, 0, 0, 0, hwnd, nullptr, nullptr, nullptr);
        if (!tip_)
            return;
        TOOLINFO ti{};
        ti.cbSize = sizeof ti;
        // A tracking tip shows where and when it is told, instead of following the mouse by
        // itself. Hence the explicit position and activation at the end.
        ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        ti.hwnd = hwnd;
        ti.uId = 1;
        SendMessage(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = hwnd;
    ti.uId = 1;
    ti.lpszText = buffer;
    SendMessage(tip_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
    int row = RowOf(node);
    if (row < 0)
        return;
    RECT label = PartsOf(row).label;
    POINT at{label.left, label.bottom + 2};
    ClientToScreen(hwnd, &at);
    SendMessage(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
    SendMessage(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
}

// ---------------------------------------------------------------------------------------------------
// Painting.

void TreeView::PaintRow(HDC dc, int row, NMTVCUSTOMDRAW& cd) {
    Parts p = PartsOf(row);
    Node* node = Rows()[static_cast<size_t>(row)].node;
    DWORD style = Style();
    COLORREF line = GetSysColor(COLOR_BTNSHADOW);
    int midY = (p.line.top + p.line.bottom) / 2;
    // Lines: from the button slot to the item, and down through the levels above.
    if (style & TVS_HASLINES) {
        int level = Rows()[static_cast<size_t>(row)].level + ((RootLines()) ? 1 : 0);
        if (level > 0) {
            int cx = (p.button.left + p.button.right) / 2;
            for (int x = cx; x < p.button.right; x += 2)
                SetPixel(dc, x, midY, line);
            bool last = !Next(node, TVGN_NEXT);
            bool first = node->parent == &root_ && !Next(node, TVGN_PREVIOUS);
            // Dots are set on every second pixel. The vertical line starts at the middle for the
            // very first item and stops at the middle for a last sibling, so it does not stick out
            // beyond the branch.
            for (int y = first ? midY : p.line.top; y < (last ? midY : p.line.bottom); y += 2)
                SetPixel(dc, cx, y, line);
            Node* ancestor = node->parent;
            int x = cx - Indent();
            // Goes left one indent per ancestor. A line passes through this row only where that
            // ancestor has a later sibling further down to connect to.
            for (; ancestor && ancestor != &root_ && x > 0; ancestor = ancestor->parent, x -= Indent())
                if (Next(ancestor, TVGN_NEXT))
                    for (int y = p.line.top; y < p.line.bottom; y += 2)
                        SetPixel(dc, x, y, line);
        }
    }
    if ((style & TVS_HASBUTTONS) && p.button.right > p.button.left && HasChildren(node))
        DrawExpandBox(dc, POINT{(p.button.left + p.button.right) / 2, midY}, node->state & TVIS_EXPANDED);
    UINT stateImage = (node->state & TVIS_STATEIMAGEMASK) >> 12;
    if (state_ && stateImage > 0) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(state_, &cx, &cy);
        // State images count from 1, with 0 for none, so image 1 is index 0 of the list.
        ImageList_Draw(state_, static_cast<int>(stateImage) - 1, dc, p.state.left,
                       (p.state.top + p.state.bottom - cy) / 2, ILD_TRANSPARENT);
    } else if ((style & TVS_CHECKBOXES) && stateImage > 0) {
        DrawCheckBox(dc, p.state, stateImage == 2);
    }
    bool selected = node == caret_ || (node->state & TVIS_DROPHILITED);
    if (normal_) {
        int image = ImageOf(node, node == caret_);
        int cx = 0, cy = 0;
        ImageList_GetIconSize(normal_, &cx, &cy);
        if (image >= 0)
            ImageList_Draw(normal_, image, dc, p.icon.left, (p.icon.top + p.icon.bottom - cy) / 2,
                           ILD_TRANSPARENT);
    }
    bool showSelection =
        selected && (focused || (style & TVS_SHOWSELALWAYS) || (node->state & TVIS_DROPHILITED));
    COLORREF text = cd.clrText, back = cd.clrTextBk;
    // Three looks: highlight colours with the focus or as drop target, the button face for a
    // selection kept visible without the focus, and the custom draw colours otherwise. In the
    // highlight case the parent's colours are overridden.
    if (showSelection && (focused || (node->state & TVIS_DROPHILITED))) {
        back = GetSysColor(COLOR_HIGHLIGHT);
        text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (showSelection) {
        back = GetSysColor(COLOR_BTNFACE);
    }
    RECT band =
        (style & TVS_FULLROWSELECT) ? RECT{p.label.left, p.line.top, p.line.right, p.line.bottom} : p.label;
    if (back != CLR_NONE && (showSelection || back != bk_))
        FillSolid(dc, band, back);
    HGDIOBJ oldFont = nullptr;
    HFONT bold = nullptr;
    if (node->state & TVIS_BOLD) {
        LOGFONT lf{};
        GetObject(Font(), sizeof lf, &lf);
        lf.lfWeight = 700;
        bold = CreateFontIndirect(&lf);
        oldFont = SelectObject(dc, bold);
    }
    DrawCellText(dc, Text(node), RECT{p.label.left + 2, p.label.top, p.label.right + 40, p.label.bottom},
                 DT_LEFT, text);
    if (bold) {
        // GDI does not delete a font that is selected into a device context, so the old one goes
        // back first.
        SelectObject(dc, oldFont);
        DeleteObject(bold);
    }
    if (node == caret_ && focused)
        DrawFocusRect(dc, &band);
}

// Draws icon and label into a bitmap and turns it into an image list. An icon 16 wide and a text
// of 30 give a width of 16 + 2 + 30 + 4 = 52.
HIMAGELIST TreeView::CreateDragImage(Node* node) {
    if (node == nullptr)
        return nullptr;
    int iconWidth = 0, iconHeight = 0;
    if (normal_)
        ImageList_GetIconSize(normal_, &iconWidth, &iconHeight);
    const std::string text = Text(node);
    const int textLeft = iconWidth + (iconWidth ? 2 : 0);
    const int width = textLeft + TextWidth(Font(), text) + 4;
    const int height = std::max(ItemHeight(), iconHeight);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP picture = CreateBitmap(width, height, 1, 32, nullptr);
    {
        // The enclosing block ends the selections before the device context is deleted and before
        // ImageList_Add, which needs a bitmap that is not selected anywhere.
        platform::ScopedSelect usePicture(dc, picture);
        platform::ScopedSelect useFont(dc, Font());
        FillSolid(dc, RECT{0, 0, width, height}, bk_ == CLR_NONE ? GetSysColor(COLOR_WINDOW) : bk_);
        if (const int image = ImageOf(node, false); normal_ && image >= 0)
            ImageList_Draw(normal_, image, dc, 0, (height - iconHeight) / 2, ILD_TRANSPARENT);
        DrawCellText(dc, text, RECT{textLeft + 2, 0, width, height}, DT_LEFT,
                     text_ == CLR_NONE ? GetSysColor(COLOR_WINDOWTEXT) : text_);
    }
    DeleteDC(dc);
    HIMAGELIST list = ImageList_Create(width, height, ILC_COLOR32, 1, 0);
    ImageList_Add(list, picture, nullptr);
    // ImageList_Add copies the pixels, so the bitmap is no longer needed; the list goes to the
    // caller.
    DeleteObject(picture);
    return list;
}

// Fills the dirty area, then offers the parent the custom draw stages: the whole control first,
// then the items if it asked for them. CDRF_SKIPDEFAULT leaves out all rows in the first case and
// one row in the second.
void TreeView::Paint(HDC dc, const RECT& dirty) {
    RECT client;
    GetClientRect(hwnd, &client);
    COLORREF back = bk_ == CLR_NONE ? GetSysColor(COLOR_WINDOW) : bk_;
    COLORREF text = text_ == CLR_NONE ? GetSysColor(COLOR_WINDOWTEXT) : text_;
    FillSolid(dc, dirty, back);
    HGDIOBJ oldFont = SelectObject(dc, Font());
    NMTVCUSTOMDRAW cd{};
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = client;
    cd.clrText = text;
    cd.clrTextBk = back;
    DWORD answer = static_cast<DWORD>(Notify(&cd.nmcd.hdr, NM_CUSTOMDRAW));
    if (!IsWindow(hwnd))
        return;
    if (!(answer & CDRF_SKIPDEFAULT)) {
        int count = static_cast<int>(Rows().size());
        // One row more than fits whole is drawn, for the one cut off at the bottom edge.
        for (int row = top_; row < count && row < top_ + RowsPerPage() + 1; ++row) {
            if (row >= static_cast<int>(Rows().size()))
                break;
            Parts p = PartsOf(row);
            if (p.line.bottom <= dirty.top || p.line.top >= dirty.bottom)
                continue;
            const Row& r = Rows()[static_cast<size_t>(row)];
            Node* node = r.node;
            ULONG_PTR id = node->id;
            // A fresh copy per row: colours the parent sets at the first stage hold for all rows,
            // while those set for one item do not leak into the next.
            NMTVCUSTOMDRAW item = cd;
            item.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
            item.nmcd.rc = p.line;
            // The same number as the item's handle, so the parent can use it directly in tree
            // messages.
            item.nmcd.dwItemSpec = static_cast<DWORD_PTR>(id);
            item.nmcd.lItemlParam = node->lParam;
            item.nmcd.uItemState =
                (node == caret_ ? CDIS_SELECTED : 0) | (node == caret_ && focused ? CDIS_FOCUS : 0);
            item.iLevel = r.level;
            DWORD itemAnswer = CDRF_DODEFAULT;
            if (answer & CDRF_NOTIFYITEMDRAW) {
                itemAnswer = static_cast<DWORD>(Notify(&item.nmcd.hdr, NM_CUSTOMDRAW));
                if (!IsWindow(hwnd) || !nodes_.count(id) || !rowsValid_)
                    break;
                if (itemAnswer & CDRF_SKIPDEFAULT)
                    continue;
            }
            PaintRow(dc, row, item);
            if (!(itemAnswer & CDRF_NEWFONT))
                SelectObject(dc, Font());
            if (itemAnswer & CDRF_NOTIFYPOSTPAINT) {
                item.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
                Notify(&item.nmcd.hdr, NM_CUSTOMDRAW);
                if (!IsWindow(hwnd) || !rowsValid_)
                    break;
            }
        }
    }
    if ((answer & CDRF_NOTIFYPOSTPAINT) && IsWindow(hwnd)) {
        cd.nmcd.dwDrawStage = CDDS_POSTPAINT;
        Notify(&cd.nmcd.hdr, NM_CUSTOMDRAW);
    }
    if (IsWindow(hwnd))
        SelectObject(dc, oldFont);
}

// ---------------------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------------------
// The messages.

const TreeView::Table& TreeView::Messages() {
    // Built once at the first call and shared by all trees. The two flags given to AtPoint fill
    // the right and dbl parameters of OnButtonDown, so four mouse messages share one method.
    static const Table table{
        {WM_SIZE, &TreeView::OnSize},
        {WM_GETDLGCODE, &TreeView::OnGetDlgCode},
        {WM_LBUTTONDOWN, &TreeView::AtPoint<&TreeView::OnButtonDown, false, false>},
        {WM_LBUTTONDBLCLK, &TreeView::AtPoint<&TreeView::OnButtonDown, false, true>},
        {WM_RBUTTONDOWN, &TreeView::AtPoint<&TreeView::OnButtonDown, true, false>},
        {WM_RBUTTONDBLCLK, &TreeView::AtPoint<&TreeView::OnButtonDown, true, true>},
        {WM_MOUSEMOVE, &TreeView::AtPointWithKeys<&TreeView::OnMouseMove>},
        {WM_LBUTTONUP, &TreeView::AtPoint<&TreeView::OnButtonUp>},
        {WM_RBUTTONUP, &TreeView::AtPoint<&TreeView::OnButtonUp>},
        {WM_CAPTURECHANGED, &TreeView::OnCaptureChanged},
        {WM_TIMER, &TreeView::OnTimer},
        {WM_KEYDOWN, &TreeView::OnKeyDownMessage},
        {WM_MOUSEWHEEL, &TreeView::OnMouseWheel},
        {WM_VSCROLL, &TreeView::OnVScroll},
        {WM_DESTROY, &TreeView::OnDestroy},
        {TVM_INSERTITEMA, &TreeView::OnInsertItem},
        {TVM_DELETEITEM, &TreeView::OnDeleteItem},
        {TVM_EXPAND, &TreeView::OnExpand},
        {TVM_GETITEMRECT, &TreeView::OnGetItemRect},
        {TVM_CREATEDRAGIMAGE, &TreeView::OnCreateDragImage},
        {TVM_GETCOUNT, &TreeView::OnGetCount},
        {TVM_GETINDENT, &TreeView::OnGetIndent},
        {TVM_SETINDENT, &TreeView::OnSetIndent},
        {TVM_GETIMAGELIST, &TreeView::OnGetImageList},
        {TVM_SETIMAGELIST, &TreeView::OnSetImageList},
        {TVM_GETNEXTITEM, &TreeView::OnGetNextItem},
        {TVM_SELECTITEM, &TreeView::OnSelectItem},
        {TVM_GETITEMA, &TreeView::OnGetItem},
        {TVM_SETITEMA, &TreeView::OnSetItem},
        {TVM_EDITLABELA, &TreeView::OnEditLabel},
        {TVM_GETEDITCONTROL, &TreeView::OnGetEditControl},
        {TVM_ENDEDITLABELNOW, &TreeView::OnEndEditLabelNow},
        {TVM_GETVISIBLECOUNT, &TreeView::OnGetVisibleCount},
        {TVM_HITTEST, &TreeView::OnHitTest},
        {TVM_SORTCHILDREN, &TreeView::OnSortChildren},
        {TVM_SORTCHILDRENCB, &TreeView::OnSortChildrenCb},
        {TVM_ENSUREVISIBLE, &TreeView::OnEnsureVisible},
        {TVM_SETTOOLTIPS, &TreeView::OnSetToolTips},
        {TVM_GETTOOLTIPS, &TreeView::OnGetToolTips},
        {TVM_SETITEMHEIGHT, &TreeView::OnSetItemHeight},
        {TVM_GETITEMHEIGHT, &TreeView::OnGetItemHeight},
        {TVM_SETBKCOLOR, &TreeView::OnSetBkColor},
        {TVM_GETBKCOLOR, &TreeView::OnGetBkColor},
        {TVM_SETTEXTCOLOR, &TreeView::OnSetTextColor},
        {TVM_GETTEXTCOLOR, &TreeView::OnGetTextColor},
        {TVM_GETITEMSTATE, &TreeView::OnGetItemState},
    };
    return table;
}

// Only a new font lays the rows out again; asking for it (as an owner-drawn tree does on every
// paint) must not invalidate.
void TreeView::FontChanged(BOOL) {
    Changed();
}

LRESULT TreeView::OnSize(WPARAM, LPARAM) {
    Changed();
    return 0;
}

LRESULT TreeView::OnGetDlgCode(WPARAM, LPARAM) {
    // Without this answer a dialog would use the arrow keys to move between its controls.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

LRESULT TreeView::OnCaptureChanged(WPARAM, LPARAM) {
    // Clearing pressing_ alone is enough: the move and release handlers test it first, and the
    // next press sets pressed_ anew. The message also arrives after the tree's own ReleaseCapture,
    // when the flag is already clear.
    pressing_ = false;
    return 0;
}

LRESULT TreeView::OnTimer(WPARAM wParam, LPARAM lParam) {
    if (wParam != kInfoTipTimer)
        return DefWindowProc(hwnd, WM_TIMER, wParam, lParam);
    ShowInfoTip();
    return 0;
}

LRESULT TreeView::OnKeyDownMessage(WPARAM wParam, LPARAM) {
    OnKeyDown(static_cast<UINT>(wParam));
    return 0;
}

LRESULT TreeView::OnMouseWheel(WPARAM wParam, LPARAM) {
    // Three rows per notch, upward for a positive delta: at top 10 a delta of 120 gives 7, and
    // -240 gives 16. The division comes first, so less than a whole notch moves nothing.
    ScrollTo(top_ - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
    return 0;
}

LRESULT TreeView::OnVScroll(WPARAM wParam, LPARAM) {
    // The thumb position is taken from the scroll bar and not from the high word of wParam.
    // ScrollTo then limits whatever target comes out.
    ScrollTo(ScrollRequestTarget(LOWORD(wParam), {.pos = top_,
                                                  .page = RowsPerPage(),
                                                  .end = static_cast<int>(Rows().size()),
                                                  .thumb = ScrollTrackPos(hwnd, SB_VERT)}));
    return 0;
}

LRESULT TreeView::OnDestroy(WPARAM, LPARAM) {
    edit_.End(false);
    // A tree that goes selects nothing more: its parent hears of no selection while it closes.
    caret_ = nullptr;
    // The items are still announced with TVN_DELETEITEM one by one, so the parent can release the
    // data it attached to them.
    DeleteChildren(&root_);
    return 0;
}

LRESULT TreeView::OnInsertItem(WPARAM, LPARAM lParam) {
    Node* node = lParam ? Insert(*reinterpret_cast<TVINSERTSTRUCT*>(lParam)) : nullptr;
    return node ? reinterpret_cast<LRESULT>(HandleOf(node)) : 0;
}

LRESULT TreeView::OnDeleteItem(WPARAM, LPARAM lParam) {
    auto item = reinterpret_cast<HTREEITEM>(lParam);
    if (item == TVI_ROOT || item == nullptr) {
        DeleteChildren(&root_);
        top_ = 0;
        return TRUE;
    }
    Node* node = Find(item);
    if (!node)
        return FALSE;
    Delete(node);
    return TRUE;
}

LRESULT TreeView::OnExpand(WPARAM wParam, LPARAM lParam) {
    return Expand(Find(reinterpret_cast<HTREEITEM>(lParam)), static_cast<UINT>(wParam), false);
}

LRESULT TreeView::OnGetItemRect(WPARAM wParam, LPARAM lParam) {
    auto* r = reinterpret_cast<RECT*>(lParam);
    if (!r)
        return FALSE;
    HTREEITEM item;
    // The caller puts the item handle into the first bytes of the rectangle that receives the
    // answer. It must be copied out before the result overwrites it, and memcpy avoids reading a
    // handle through a RECT pointer.
    std::memcpy(&item, r, sizeof item);
    Node* node = Find(item);
    int row = node ? RowOf(node) : -1;
    if (row < 0)
        return FALSE;
    Parts p = PartsOf(row);
    *r = wParam ? p.label : p.line;
    return TRUE;
}

LRESULT TreeView::OnCreateDragImage(WPARAM, LPARAM lParam) {
    return reinterpret_cast<LRESULT>(CreateDragImage(Find(reinterpret_cast<HTREEITEM>(lParam))));
}

LRESULT TreeView::OnGetCount(WPARAM, LPARAM) {
    return static_cast<LRESULT>(nodes_.size());
}

LRESULT TreeView::OnGetIndent(WPARAM, LPARAM) {
    return indent_;
}

LRESULT TreeView::OnSetIndent(WPARAM wParam, LPARAM) {
    // The lower limit of 4 keeps the levels apart, and keeps the loop that draws the ancestors'
    // lines moving left.
    indent_ = std::max(static_cast<int>(wParam), 4);
    Changed();
    return 0;
}

HIMAGELIST* TreeView::ImageListSlot(WPARAM which) {
    return which == TVSIL_STATE ? &state_ : which == TVSIL_NORMAL ? &normal_ : nullptr;
}

LRESULT TreeView::OnGetImageList(WPARAM wParam, LPARAM) {
    HIMAGELIST* slot = ImageListSlot(wParam);
    return reinterpret_cast<LRESULT>(slot ? *slot : nullptr);
}

LRESULT TreeView::OnSetImageList(WPARAM wParam, LPARAM lParam) {
    HIMAGELIST* slot = ImageListSlot(wParam);
    if (!slot)
        return 0;
    HIMAGELIST old = *slot;
    *slot = reinterpret_cast<HIMAGELIST>(lParam);
    // Icon and state image sizes enter the row height and the column positions, so everything is
    // laid out again. The old list is handed back and not destroyed.
    Changed();
    return reinterpret_cast<LRESULT>(old);
}

LRESULT TreeView::OnGetNextItem(WPARAM wParam, LPARAM lParam) {
    Node* node = Next(Find(reinterpret_cast<HTREEITEM>(lParam)), static_cast<UINT>(wParam));
    return node ? reinterpret_cast<LRESULT>(HandleOf(node)) : 0;
}

LRESULT TreeView::OnSelectItem(WPARAM wParam, LPARAM lParam) {
    auto item = reinterpret_cast<HTREEITEM>(lParam);
    Node* node = Find(item);
    // A null handle is a valid request to clear the selection or the drop mark; a handle that is
    // not found is an error.
    if (item && !node)
        return FALSE;
    // The low byte holds the TVGN_* code, so flags combined with it in higher bits are ignored.
    switch (wParam & 0xFF) {
    case TVGN_CARET:
        return Select(node, TVC_UNKNOWN);
    case TVGN_DROPHILITE:
        return SetDropHilite(node);
    case TVGN_FIRSTVISIBLE:
        if (node) {
            // Opens the ancestors so that the item has a row for ScrollTo. An item near the end
            // may still not reach the top, since the last page is kept filled.
            EnsureVisible(node);
            ScrollTo(RowOf(node));
        }
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT TreeView::OnGetItem(WPARAM, LPARAM lParam) {
    return GetItem(reinterpret_cast<TVITEM*>(lParam));
}

LRESULT TreeView::OnSetItem(WPARAM, LPARAM lParam) {
    return lParam ? SetItem(*reinterpret_cast<TVITEM*>(lParam)) : FALSE;
}

LRESULT TreeView::OnEditLabel(WPARAM, LPARAM lParam) {
    return reinterpret_cast<LRESULT>(EditLabel(Find(reinterpret_cast<HTREEITEM>(lParam))));
}

LRESULT TreeView::OnGetEditControl(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(edit_.Window());
}

LRESULT TreeView::OnEndEditLabelNow(WPARAM wParam, LPARAM) {
    // A nonzero wParam asks to cancel, whereas End takes whether to keep the text, hence the
    // negation.
    edit_.End(!wParam);
    return TRUE;
}

LRESULT TreeView::OnGetVisibleCount(WPARAM, LPARAM) {
    return RowsPerPage();
}

LRESULT TreeView::OnHitTest(WPARAM, LPARAM lParam) {
    auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
    if (!info)
        return 0;
    HitTest(info);
    return reinterpret_cast<LRESULT>(info->hItem);
}

Node* TreeView::ParentOf(HTREEITEM item) {
    // An unknown handle gives null and not the root, so SortChildren fails instead of sorting the
    // top level by mistake.
    return item == TVI_ROOT || !item ? &root_ : Find(item);
}

LRESULT TreeView::OnSortChildren(WPARAM wParam, LPARAM lParam) {
    return SortChildren(ParentOf(reinterpret_cast<HTREEITEM>(lParam)), wParam != 0, nullptr, 0);
}

LRESULT TreeView::OnSortChildrenCb(WPARAM wParam, LPARAM lParam) {
    auto* sort = reinterpret_cast<TVSORTCB*>(lParam);
    if (!sort || !sort->lpfnCompare)
        return FALSE;
    return SortChildren(ParentOf(sort->hParent), wParam != 0, sort->lpfnCompare, sort->lParam);
}

LRESULT TreeView::OnEnsureVisible(WPARAM, LPARAM lParam) {
    Node* node = Find(reinterpret_cast<HTREEITEM>(lParam));
    if (!node)
        return FALSE;
    EnsureVisible(node);
    return TRUE;
}

LRESULT TreeView::OnSetToolTips(WPARAM wParam, LPARAM) {
    // The previous window goes back to the caller, and the destructor destroys whichever one is
    // held at the end.
    return reinterpret_cast<LRESULT>(std::exchange(tip_, reinterpret_cast<HWND>(wParam)));
}

LRESULT TreeView::OnGetToolTips(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(tip_);
}

LRESULT TreeView::OnSetItemHeight(WPARAM wParam, LPARAM) {
    int old = ItemHeight();
    // Read as a signed 16-bit value, so 0xFFFF is -1 and returns to the automatic height. Odd
    // heights are rounded down, 17 to 16, unless TVS_NONEVENHEIGHT is set; 1 stays 1.
    itemHeight_ = static_cast<int>(static_cast<short>(wParam));
    if (itemHeight_ > 1 && (itemHeight_ & 1) && !(Style() & TVS_NONEVENHEIGHT))
        --itemHeight_;
    Changed();
    return old;
}

LRESULT TreeView::OnGetItemHeight(WPARAM, LPARAM) {
    return ItemHeight();
}

// The tree answers its colours as -1 while they are the system's.
LRESULT TreeView::ColorAnswer(COLORREF color) {
    return static_cast<LRESULT>(color == CLR_NONE ? static_cast<COLORREF>(-1) : color);
}

LRESULT TreeView::OnSetBkColor(WPARAM, LPARAM lParam) {
    return ColorAnswer(Recolor(bk_, static_cast<COLORREF>(lParam)));
}

LRESULT TreeView::OnGetBkColor(WPARAM, LPARAM) {
    return ColorAnswer(bk_);
}

LRESULT TreeView::OnSetTextColor(WPARAM, LPARAM lParam) {
    return ColorAnswer(Recolor(text_, static_cast<COLORREF>(lParam)));
}

LRESULT TreeView::OnGetTextColor(WPARAM, LPARAM) {
    return ColorAnswer(text_);
}

LRESULT TreeView::OnGetItemState(WPARAM wParam, LPARAM lParam) {
    Node* node = Find(reinterpret_cast<HTREEITEM>(wParam));
    // The item comes in wParam and the mask of wanted bits in lParam. An unknown item answers 0,
    // the same as an item with none of those bits set.
    return node ? node->state & static_cast<UINT>(lParam) : 0;
}

const SystemClass treeViewClass(ControlClass(WC_TREEVIEW, ControlProc<TreeView>));

} // namespace
} // namespace platform
