// The re-bar: visible bands laid out in rows (a band with RBBS_BREAK starts one), each band a
// header (gripper, image, title) and a child window the bar places. The user drags a band by its
// gripper or title: along its row to share the width with the band before it, or up and down into
// another row or a row of its own.
#include "platform/controls/rebar.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/commctrl_support.h"
#include "platform/controls/control_base.h"
#include "platform/controls/control_support.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"

namespace {

// Used both to reserve room in the header and to decide in hitTest whether the cursor is on the
// gripper.
constexpr int kGripperWidth = 8;
constexpr int kNoGripperLead = 2;
// Added after the image and again after the title, so the title does not touch the child.
constexpr int kTextGap = 4;
constexpr int kBandPad = 2; // above and below a child

// info collects what callers have set so far, and its fMask grows with each call, so a set bit
// means the field was given at some time. The title is kept in text, not in info.lpText. rect is
// in the bar's client coordinates.
struct Band {
    REBARBANDINFO info{};
    std::string text;
    RECT rect{};
    // An index into rows and rowHeights. layout skips hidden bands, so theirs is stale; check
    // visible() before using it.
    int row = 0;
    RECT childAsked{}; // the child's rectangle as last laid out, and where the parent let it go
    RECT childPlaced{};
};

// band is an index into ReBar::bands, so whatever inserts, erases or reorders bands during a drag
// has to adjust it or end the drag.
struct Drag {
    int band = -1; // none
    int grab = 0;  // the cursor's distance from the band's left edge when the drag began
    // Tells endDrag whether the button press was a move or a mere click.
    bool changed = false;
};

// The state of a rebar. Its font is the base's.
struct ReBar : platform::TableControl<ReBar> {
    explicit ReBar(HWND window) : TableControl(window, kPaintsWhole) {}
    static const Table& Messages();

    // The messages, one handler each.
    void Paint(HDC dc, const RECT& dirty) override;
    void FontChanged(BOOL redraw) override;
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertBand(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteBand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetBandInfo(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetBandInfo(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowBand(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetBandCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetRowCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetRowHeight(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetBarHeight(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdToIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetBkColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetBkColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetBarInfo(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetBarInfo(WPARAM wParam, LPARAM lParam);
    LRESULT OnHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnMaximizeBand(WPARAM wParam, LPARAM lParam);
    LRESULT OnMinimizeBand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetParent(WPARAM wParam, LPARAM lParam);

    std::vector<Band> bands;
    // One entry per row from the last layout; the sum is the bar's height and the count its number
    // of rows.
    std::vector<int> rowHeights;
    // Holds indexes into bands, so it is valid only until bands changes; layout rebuilds it.
    std::vector<std::vector<size_t>> rows; // the visible bands of each row, left to right
    // A plain handle from the caller; nothing here destroys it.
    HIMAGELIST images = nullptr;
    COLORREF background = CLR_DEFAULT;
    HWND notify = nullptr; // where notifications go when not the parent
    // Set while layout runs, to stop the size messages it causes from starting another one.
    bool laying = false;
    Drag drag;
};

HFONT fontOf(const ReBar& rb) {
    return rb.font ? rb.font : platform::DefaultControlFont();
}

HWND notifyTarget(HWND hwnd, const ReBar& rb) {
    return rb.notify ? rb.notify : GetParent(hwnd);
}

bool visible(const Band& b) {
    return !(b.info.fStyle & RBBS_HIDDEN);
}

// A band shows a gripper when asked to always, never when it may not be moved, and otherwise when
// there is another band to move it against.
bool hasGripper(const ReBar& rb, const Band& b) {
    // The order of the tests matters: RBBS_NOGRIPPER beats RBBS_GRIPPERALWAYS, which in turn beats
    // RBBS_FIXEDSIZE. A fixed band can thus show a gripper, though beginDrag will not move it.
    if (b.info.fStyle & RBBS_NOGRIPPER)
        return false;
    if (b.info.fStyle & RBBS_GRIPPERALWAYS)
        return true;
    if (b.info.fStyle & RBBS_FIXEDSIZE)
        return false;
    // Only visible bands count, so hiding one of two bands can take the gripper from the other and
    // narrow its header.
    return std::count_if(rb.bands.begin(), rb.bands.end(), visible) > 1;
}

// False means the band has no image to draw: no list, or an index outside it, such as the -1 a new
// band starts with. size is then left alone.
bool imageSize(const ReBar& rb, const Band& b, SIZE* size) {
    int cx = 0, cy = 0;
    if (!rb.images || b.info.iImage < 0 || b.info.iImage >= ImageList_GetImageCount(rb.images) ||
        !ImageList_GetIconSize(rb.images, &cx, &cy))
        return false;
    *size = SIZE{cx, cy};
    return true;
}

int leadWidth(const ReBar& rb, const Band& b) {
    return hasGripper(rb, b) ? kGripperWidth : kNoGripperLead;
}

// A header size set by the caller replaces the computed one. Otherwise, with a gripper (8), a 16
// pixel image (16 + 4) and a title 30 wide (30 + 4), the header is 62 wide; without the gripper it
// is 56.
int headerWidth(const ReBar& rb, const Band& b) {
    if (b.info.fMask & RBBIM_HEADERSIZE)
        return static_cast<int>(b.info.cxHeader);
    int width = leadWidth(rb, b);
    SIZE image{};
    if (imageSize(rb, b, &image))
        width += image.cx + kTextGap;
    if (!b.text.empty())
        width += platform::TextWidth(fontOf(rb), b.text) + kTextGap;
    return width;
}

// The floor for a band's width in layout, dragging, maximising and minimising alike.
int minWidth(const ReBar& rb, const Band& b) {
    return headerWidth(rb, b) + static_cast<int>(b.info.cxMinChild);
}

// cyChild counts only with RBBS_VARIABLEHEIGHT and only when it exceeds the minimum: 30 against a
// minimum of 22 gives 30, while 10 gives 22.
int childHeight(const Band& b) {
    if ((b.info.fStyle & RBBS_VARIABLEHEIGHT) && b.info.cyChild > b.info.cyMinChild)
        return static_cast<int>(b.info.cyChild);
    return static_cast<int>(b.info.cyMinChild);
}

// The taller of child and image plus the padding: a child of 22 with an image of 16 makes a band
// of 26.
int bandHeight(const ReBar& rb, const Band& b) {
    SIZE image{};
    int content = imageSize(rb, b, &image) ? std::max<int>(childHeight(b), image.cy) : childHeight(b);
    return content + 2 * kBandPad;
}

// Adds up the rows of the last layout, so it is 0 before the first one and does not look at the
// window's real size.
int barHeight(const ReBar& rb) {
    int height = 0;
    for (int h : rb.rowHeights)
        height += h;
    return height;
}

// dwMask tells the receiver which fields are filled. The index must name an existing band.
NMREBAR bandRecord(const ReBar& rb, size_t band) {
    NMREBAR record{};
    record.dwMask = RBNM_ID | RBNM_STYLE | RBNM_LPARAM;
    record.uBand = static_cast<UINT>(band);
    record.fStyle = rb.bands[band].info.fStyle;
    record.wID = rb.bands[band].info.wID;
    record.lParam = rb.bands[band].info.lParam;
    return record;
}

// Returns the receiver's answer, which beginDrag uses as a veto.
LRESULT notifyCode(HWND hwnd, const ReBar& rb, NMHDR* hdr, UINT code) {
    return platform::SendNotifyTo(notifyTarget(hwnd, rb), hwnd, hdr, code);
}

// Puts a band's child in the band, right of its header, after letting the parent adjust the
// rectangle with RBN_CHILDSIZE whenever it changes.
void placeChild(HWND hwnd, ReBar& rb, size_t index) {
    Band& b = rb.bands[index];
    int left = b.rect.left + headerWidth(rb, b);
    int height = childHeight(b);
    // Centres the child in the row: in a row from 0 to 36 a child 22 high starts at 7.
    int top = b.rect.top + (b.rect.bottom - b.rect.top - height) / 2;
    // When the header fills the band, the right edge is held at the left one, so the child gets
    // width 0 rather than a negative one.
    RECT asked{left, top, std::max<LONG>(left, b.rect.right - kBandPad), top + height};
    // The parent is asked only when the rectangle differs from the last one asked for; until then
    // its earlier answer in childPlaced stays in force.
    if (!EqualRect(&asked, &b.childAsked)) {
        NMREBARCHILDSIZE record{};
        record.uBand = static_cast<UINT>(index);
        record.wID = b.info.wID;
        record.rcChild = asked;
        record.rcBand = b.rect;
        notifyCode(hwnd, rb, &record.hdr, RBN_CHILDSIZE);
        // The parent may have removed bands while handling the notification. The index is checked
        // again and the band fetched anew, because the reference b may no longer be valid.
        if (index >= rb.bands.size())
            return;
        rb.bands[index].childAsked = asked;
        rb.bands[index].childPlaced = record.rcChild;
    }
    const Band& placed = rb.bands[index];
    // SWP_SHOWWINDOW also brings back a child that was hidden along with its band.
    if (HWND child = placed.info.hwndChild)
        SetWindowPos(child, nullptr, placed.childPlaced.left, placed.childPlaced.top,
                     placed.childPlaced.right - placed.childPlaced.left,
                     placed.childPlaced.bottom - placed.childPlaced.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// Lays the visible bands out in rows, the last band of a row taking what is left of the width;
// places the children; fits the bar's own height to its rows unless CCS_NORESIZE, telling the
// parent when that height changed.
void layout(HWND hwnd, ReBar& rb) {
    // Resizing the bar further down sends WM_SIZE, whose handler calls layout again; without this
    // test the two would call each other.
    if (rb.laying)
        return;
    rb.laying = true;
    RECT client = platform::ClientRectOf(hwnd);
    // Must be read before rowHeights is cleared, as it is compared with the new height at the end.
    int oldHeight = barHeight(rb);
    rb.rowHeights.clear();
    rb.rows.clear();
    int x = 0, top = 0;
    for (size_t i = 0; i < rb.bands.size(); ++i) {
        Band& b = rb.bands[i];
        if (!visible(b))
            continue;
        // The first visible band opens a row with or without RBBS_BREAK, so no empty row comes
        // first. Nothing else breaks a row: bands that do not fit run on past the right edge.
        if (rb.rows.empty() || ((b.info.fStyle & RBBS_BREAK) && !rb.rows.back().empty())) {
            rb.rows.emplace_back();
            x = 0;
        }
        // cx is a wish and the minimum wins: a cx of 50 with a minimum of 82 gives 82.
        int width = std::max(static_cast<int>(b.info.cx), minWidth(rb, b));
        b.rect.left = x;
        b.rect.right = x + width;
        b.row = static_cast<int>(rb.rows.size()) - 1;
        x += width;
        rb.rows.back().push_back(i);
    }
    // Row heights need a second pass, because the tallest band of a row is known only when the row
    // is complete.
    for (const auto& row : rb.rows) {
        int height = 0;
        for (size_t i : row)
            height = std::max(height, bandHeight(rb, rb.bands[i]));
        for (size_t i : row) {
            rb.bands[i].rect.top = top;
            rb.bands[i].rect.bottom = top + height;
        }
        Band& last = rb.bands[row.back()];
        // Two bands of 100 in a client area of 300 end up 100 and 200 wide. Only rect is
        // stretched, not info.cx, so the band gives the extra width back when the bar narrows.
        last.rect.right = std::max(last.rect.right, client.right);
        rb.rowHeights.push_back(height);
        top += height;
    }
    for (size_t i = 0; i < rb.bands.size(); ++i) {
        if (!visible(rb.bands[i])) {
            if (HWND child = rb.bands[i].info.hwndChild)
                ShowWindow(child, SW_HIDE);
            // Forgetting the asked rectangle makes placeChild consult the parent again when the
            // band is next shown.
            rb.bands[i].childAsked = RECT{};
            continue;
        }
        placeChild(hwnd, rb, i);
    }
    int newHeight = barHeight(rb);
    if (!(GetWindowLong(hwnd, GWL_STYLE) & CCS_NORESIZE) && newHeight != client.bottom) {
        RECT window;
        // The difference between window and client height is kept for the border: rows of 52 in a
        // window of 30 with a client height of 26 give a window of 56.
        GetWindowRect(hwnd, &window);
        SetWindowPos(hwnd, nullptr, 0, 0, window.right - window.left,
                     newHeight + (window.bottom - window.top) - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Cleared before the parent is told, so that a handler which changes bands gets a new layout.
    rb.laying = false;
    InvalidateRect(hwnd, nullptr, TRUE);
    // This compares row totals, not window heights, so a parent that sizes a CCS_NORESIZE bar
    // itself is told as well.
    if (newHeight != oldHeight) {
        NMHDR hdr{};
        notifyCode(hwnd, rb, &hdr, RBN_HEIGHTCHANGE);
    }
}

// Returns the band under the point, or -1 with RBHT_NOWHERE. For a band starting at 100 with a
// gripper and a header of 62, x = 103 is the gripper, 130 the caption and 170 the client part.
int hitTest(const ReBar& rb, POINT pt, UINT* flags) {
    *flags = RBHT_NOWHERE;
    for (size_t i = 0; i < rb.bands.size(); ++i) {
        const Band& b = rb.bands[i];
        if (!visible(b) || !PtInRect(&b.rect, pt))
            continue;
        if (hasGripper(rb, b) && pt.x < b.rect.left + kGripperWidth)
            *flags = RBHT_GRABBER;
        else if (pt.x < b.rect.left + headerWidth(rb, b))
            *flags = RBHT_CAPTION;
        else
            *flags = RBHT_CLIENT;
        return static_cast<int>(i);
    }
    return -1;
}

// The bands in a new order: the visible ones row by row as given, each hidden band staying behind
// the visible band it followed. The first band of every row but the first carries RBBS_BREAK.
// Returns where the band at `follow` went.
size_t reorder(ReBar& rb, const std::vector<std::vector<size_t>>& rows, size_t follow) {
    // groups[i] holds visible band i followed by the hidden bands after it; leading takes the
    // hidden ones before the first visible band. For A, hidden h, B with the new rows {B}, {A},
    // the groups are {A, h} and {B}, the result is B, A, h, and A gets the break.
    std::vector<std::vector<size_t>> groups(rb.bands.size());
    std::vector<size_t> leading;
    int owner = -1;
    for (size_t i = 0; i < rb.bands.size(); ++i) {
        if (visible(rb.bands[i]))
            owner = static_cast<int>(i);
        (owner < 0 ? leading : groups[static_cast<size_t>(owner)]).push_back(i);
    }
    std::vector<Band> ordered;
    size_t followed = follow;
    for (size_t i : leading)
        ordered.push_back(rb.bands[i]);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t k = 0; k < rows[r].size(); ++k) {
            // The indexes in rows refer to the old order, so rb.bands must stay as it is until the
            // whole new list has been built.
            Band& first = rb.bands[rows[r][k]];
            if (r > 0 && k == 0)
                first.info.fStyle |= RBBS_BREAK;
            else
                first.info.fStyle &= ~static_cast<UINT>(RBBS_BREAK);
            // Noted before the group is appended, so it is the place of the band itself and not of
            // a hidden band behind it.
            if (rows[r][k] == follow)
                followed = ordered.size();
            for (size_t i : groups[rows[r][k]])
                ordered.push_back(rb.bands[i]);
        }
    }
    rb.bands = std::move(ordered);
    return followed;
}

// The plain order without the row borders, which is what RBS_FIXEDORDER protects.
std::vector<size_t> flatten(const std::vector<std::vector<size_t>>& rows) {
    std::vector<size_t> all;
    for (const auto& row : rows)
        all.insert(all.end(), row.begin(), row.end());
    return all;
}

// Moves the dragged band into the row above (up) or below, or into a row of its own beyond the
// first or last, at the place along the row that the cursor points to. With RBS_FIXEDORDER only
// moves that keep the order are made.
bool moveToRow(HWND hwnd, ReBar& rb, POINT pt, bool up) {
    auto band = static_cast<size_t>(rb.drag.band);
    // Works on a copy, so a move that is turned down leaves the bar's own rows untouched.
    auto rows = rb.rows;
    auto from = static_cast<size_t>(rb.bands[band].row);
    auto& source = rows[from];
    bool alone = source.size() == 1;
    source.erase(std::find(source.begin(), source.end(), band));
    bool beyond = up ? from == 0 : from + 1 == rows.size();
    if (beyond) {
        // A band alone in the outermost row would only get the same row again.
        if (alone)
            return false;
        rows.insert(up ? rows.begin() : rows.end(), std::vector<size_t>{band});
    } else {
        size_t to = up ? from - 1 : from + 1;
        auto& target = rows[to];
        // The band goes before the first one whose middle lies right of the cursor. With bands at
        // 0 to 100 and 100 to 300 the middles are 50 and 200, so a cursor at 120 drops it between
        // them.
        auto at = std::find_if(target.begin(), target.end(), [&](size_t i) {
            return (rb.bands[i].rect.left + rb.bands[i].rect.right) / 2 > pt.x;
        });
        target.insert(at, band);
        // The emptied row goes only after the insertion, since erasing it earlier would shift the
        // index of a target row below it.
        if (alone)
            rows.erase(rows.begin() + static_cast<long>(from));
    }
    // With rows {0, 1}, {2}, moving 2 up to the end of the first row keeps 0, 1, 2 and is allowed;
    // dropping it before 1 would give 0, 2, 1 and is refused.
    if ((GetWindowLong(hwnd, GWL_STYLE) & RBS_FIXEDORDER) && flatten(rows) != flatten(rb.rows))
        return false;
    // The band now has another index, and the next mouse move must go on with the same band.
    rb.drag.band = static_cast<int>(reorder(rb, rows, band));
    return true;
}

// Moves the dragged band's left edge along its row: the band before it takes or gives the width,
// the band's right edge stays, and neither goes below its smallest width.
bool slideInRow(ReBar& rb, POINT pt) {
    auto band = static_cast<size_t>(rb.drag.band);
    Band& b = rb.bands[band];
    const auto& row = rb.rows[static_cast<size_t>(b.row)];
    auto pos = std::find(row.begin(), row.end(), band);
    // The first band of a row has no neighbour on its left to trade width with.
    if (pos == row.begin())
        return false;
    Band& before = rb.bands[*(pos - 1)];
    int lowest = before.rect.left + minWidth(rb, before);
    // std::clamp needs its lower bound not to exceed the upper one, which a band narrower than its
    // minimum would otherwise cause.
    int highest = std::max(lowest, static_cast<int>(b.rect.right) - minWidth(rb, b));
    // Example: the band before spans 0 to 100 with a minimum of 40, this one 100 to 300 with a
    // minimum of 82, and grab is 5. The limits are 40 and 218; a cursor at 60 puts the edge at 55,
    // and the widths become 55 and 245.
    int left = std::clamp(static_cast<int>(pt.x) - rb.drag.grab, lowest, highest);
    if (left == b.rect.left)
        return false;
    before.info.cx = static_cast<UINT>(left - before.rect.left);
    b.info.cx = static_cast<UINT>(b.rect.right - left);
    before.info.fMask |= RBBIM_SIZE;
    b.info.fMask |= RBBIM_SIZE;
    return true;
}

void dragTo(HWND hwnd, ReBar& rb, POINT pt) {
    const Band& b = rb.bands[static_cast<size_t>(rb.drag.band)];
    if (!visible(b)) // hidden by the program meanwhile
        return;
    // Above the band's top means the row above, at or below its bottom the row below, and anything
    // between slides the band sideways.
    bool moved = pt.y < b.rect.top       ? moveToRow(hwnd, rb, pt, true)
                 : pt.y >= b.rect.bottom ? moveToRow(hwnd, rb, pt, false)
                                         : slideInRow(rb, pt);
    if (!moved)
        return;
    rb.drag.changed = true;
    // Laid out at once, so that the next mouse move is judged against the new rectangles and rows.
    layout(hwnd, rb);
}

// True when all other bands of the row are at their minimum, hence also for a band alone in its
// row. The band must be visible, as its row number is used.
bool isMaximized(const ReBar& rb, size_t band) {
    for (size_t i : rb.rows[static_cast<size_t>(rb.bands[band].row)])
        if (i != band && rb.bands[i].rect.right - rb.bands[i].rect.left > minWidth(rb, rb.bands[i]))
            return false;
    return true;
}

// The band as wide as its row allows (or its ideal width), the others of its row at their smallest.
void maximize(HWND hwnd, ReBar& rb, size_t band, bool ideal) {
    Band& b = rb.bands[band];
    if (!visible(b))
        return;
    // With a client width of 400 and others needing 90, the band gets 310. If the ideal width is
    // wanted and is 150 with a header of 62, it gets 212 instead, because cxIdeal measures the
    // child without the header.
    int others = 0;
    for (size_t i : rb.rows[static_cast<size_t>(b.row)]) {
        if (i == band)
            continue;
        rb.bands[i].info.cx = static_cast<UINT>(minWidth(rb, rb.bands[i]));
        others += minWidth(rb, rb.bands[i]);
    }
    int width = static_cast<int>(platform::ClientRectOf(hwnd).right) - others;
    if (ideal && (b.info.fMask & RBBIM_IDEALSIZE) && b.info.cxIdeal)
        width = headerWidth(rb, b) + static_cast<int>(b.info.cxIdeal);
    b.info.cx = static_cast<UINT>(std::max(width, minWidth(rb, b)));
    layout(hwnd, rb);
}

void minimize(HWND hwnd, ReBar& rb, size_t band) {
    // Only the wished width shrinks; if the band is the last of its row, layout still stretches it
    // to the right edge.
    rb.bands[band].info.cx = static_cast<UINT>(minWidth(rb, rb.bands[band]));
    layout(hwnd, rb);
}

// A click on a band's header without a drag (or a double click with RBS_DBLCLKTOGGLE) maximises
// the band, or minimises it when it is maximised already.
void toggle(HWND hwnd, ReBar& rb, size_t band) {
    std::vector<RECT> before;
    for (const Band& b : rb.bands)
        before.push_back(b.rect);
    if (isMaximized(rb, band))
        minimize(hwnd, rb, band);
    else
        maximize(hwnd, rb, band, false);
    // Both sizes are checked because the parent may add or remove bands while it is notified
    // during the layout. The first rectangle that differs is enough: one notification covers the
    // whole change.
    for (size_t i = 0; i < rb.bands.size() && i < before.size(); ++i)
        if (!EqualRect(&before[i], &rb.bands[i].rect)) {
            NMHDR hdr{};
            notifyCode(hwnd, rb, &hdr, RBN_LAYOUTCHANGED);
            return;
        }
}

void beginDrag(HWND hwnd, ReBar& rb, POINT pt) {
    UINT flags = 0;
    int band = hitTest(rb, pt, &flags);
    if (band < 0 || (flags != RBHT_GRABBER && flags != RBHT_CAPTION))
        return;
    const Band& b = rb.bands[static_cast<size_t>(band)];
    // The second test catches fixed bands that show a gripper because of RBBS_GRIPPERALWAYS.
    if (!hasGripper(rb, b) || (b.info.fStyle & RBBS_FIXEDSIZE))
        return;
    NMREBAR record = bandRecord(rb, static_cast<size_t>(band));
    // A non-zero answer to RBN_BEGINDRAG forbids the drag.
    if (notifyCode(hwnd, rb, &record.hdr, RBN_BEGINDRAG))
        return;
    // A press at 105 on a band starting at 100 stores 5, so the band does not jump to the cursor
    // on the first move.
    rb.drag = Drag{band, static_cast<int>(pt.x - b.rect.left), false};
    // With the capture, moves and the button's release reach the bar even when the cursor is
    // outside it.
    SetCapture(hwnd);
}

void endDrag(HWND hwnd, ReBar& rb, bool clicked) {
    if (rb.drag.band < 0)
        return;
    Drag drag = rb.drag;
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED,
    // whose handler calls endDrag again; that inner call then finds no drag and returns.
    rb.drag = Drag{};
    if (GetCapture() == hwnd)
        ReleaseCapture();
    auto band = static_cast<size_t>(drag.band);
    NMREBAR record = bandRecord(rb, band);
    notifyCode(hwnd, rb, &record.hdr, RBN_ENDDRAG);
    // A press that moved nothing counts as a click only when the button was really released. With
    // RBS_DBLCLKTOGGLE toggling is left to the double click. The band index is tested again
    // because the RBN_ENDDRAG handler may have removed bands.
    if (drag.changed) {
        NMHDR hdr{};
        notifyCode(hwnd, rb, &hdr, RBN_LAYOUTCHANGED);
    } else if (clicked && !(GetWindowLong(hwnd, GWL_STYLE) & RBS_DBLCLKTOGGLE) && band < rb.bands.size()) {
        toggle(hwnd, rb, band);
    }
}

void paint(HWND hwnd, const ReBar& rb, HDC dc) {
    RECT client = platform::ClientRectOf(hwnd);
    // CLR_DEFAULT is resolved at painting time, so the bar follows the system's button colour.
    COLORREF face = rb.background == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : rb.background;
    platform::FillSolid(dc, client, face);
    bool borders = GetWindowLong(hwnd, GWL_STYLE) & RBS_BANDBORDERS;
    for (const Band& b : rb.bands) {
        if (!visible(b))
            continue;
        // The band's own colour goes on first, beneath gripper, image, title and border lines.
        if ((b.info.fMask & RBBIM_COLORS) && b.info.clrBack != CLR_DEFAULT)
            platform::FillSolid(dc, b.rect, b.info.clrBack);
        if (hasGripper(rb, b)) {
            // The visible grip is a strip 2 pixels wide inside the 8 pixels reserved for it.
            RECT grip{b.rect.left + 2, b.rect.top + 2, b.rect.left + 4, b.rect.bottom - 2};
            platform::FillSolid(dc, grip, GetSysColor(COLOR_BTNSHADOW));
        }
        int x = b.rect.left + leadWidth(rb, b);
        SIZE image{};
        if (imageSize(rb, b, &image)) {
            ImageList_Draw(rb.images, b.info.iImage, dc, x, (b.rect.top + b.rect.bottom - image.cy) / 2,
                           ILD_TRANSPARENT);
            x += image.cx + kTextGap;
        }
        if (!b.text.empty()) {
            // The title's rectangle ends where the header does, so a header size set by the caller
            // also bounds the title.
            RECT text{x, b.rect.top, b.rect.left + headerWidth(rb, b), b.rect.bottom};
            platform::DrawControlText(dc, hwnd, fontOf(rb), b.text, text,
                                      DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
        if (borders) {
            // One pixel along the right edge and one along the bottom, both inside the band's
            // rectangle.
            platform::FillSolid(dc, {b.rect.right - 1, b.rect.top, b.rect.right, b.rect.bottom},
                                GetSysColor(COLOR_BTNSHADOW));
            platform::FillSolid(dc, {b.rect.left, b.rect.bottom - 1, b.rect.right, b.rect.bottom},
                                GetSysColor(COLOR_BTNSHADOW));
        }
    }
}

// Copies the fields the mask names from `from` into a band.
void setInfo(Band& band, const REBARBANDINFO& from) {
    REBARBANDINFO& to = band.info;
    UINT mask = from.fMask;
    if (mask & RBBIM_STYLE)
        to.fStyle = from.fStyle;
    if (mask & RBBIM_COLORS)
        to.clrFore = from.clrFore, to.clrBack = from.clrBack;
    // The text is copied, so the caller's buffer need not outlive the call; a null pointer clears
    // the title.
    if (mask & RBBIM_TEXT)
        band.text = from.lpText ? from.lpText : "";
    if (mask & RBBIM_IMAGE)
        to.iImage = from.iImage;
    if (mask & RBBIM_CHILD) {
        // A replaced child is hidden, not destroyed; otherwise it would stay visible where the
        // band had put it.
        if (to.hwndChild && to.hwndChild != from.hwndChild)
            ShowWindow(to.hwndChild, SW_HIDE);
        to.hwndChild = from.hwndChild;
    }
    if (mask & RBBIM_CHILDSIZE) {
        to.cxMinChild = from.cxMinChild, to.cyMinChild = from.cyMinChild;
        to.cyChild = from.cyChild, to.cyMaxChild = from.cyMaxChild, to.cyIntegral = from.cyIntegral;
    }
    if (mask & RBBIM_SIZE)
        to.cx = from.cx;
    if (mask & RBBIM_BACKGROUND)
        to.hbmBack = from.hbmBack;
    if (mask & RBBIM_ID)
        to.wID = from.wID;
    if (mask & RBBIM_IDEALSIZE)
        to.cxIdeal = from.cxIdeal;
    if (mask & RBBIM_LPARAM)
        to.lParam = from.lParam;
    if (mask & RBBIM_HEADERSIZE)
        to.cxHeader = from.cxHeader;
    // Bits are added and never removed: once a header size has been given, headerWidth uses
    // cxHeader from then on.
    to.fMask |= mask;
}

// Fills the fields the caller's mask names.
void getInfo(const Band& band, REBARBANDINFO& to) {
    // The assignment below overwrites the caller's whole record, so its mask, text buffer and
    // buffer size are saved first and carried over.
    UINT mask = to.fMask;
    LPSTR text = to.lpText;
    UINT size = to.cch;
    REBARBANDINFO from = band.info;
    from.cbSize = to.cbSize;
    from.fMask = mask;
    from.lpText = text;
    from.cch = size;
    // Unless the header size is asked for, the caller's cxHeader keeps its value.
    if (!(mask & RBBIM_HEADERSIZE))
        from.cxHeader = to.cxHeader;
    to = from;
    // Without a buffer no text is copied; with one, its size in cch is handed to the copy as the
    // limit.
    if ((mask & RBBIM_TEXT) && text)
        platform::CopyText(band.text, text, static_cast<int>(size));
}

// The index is unsigned, so a negative one passed by a caller turns into a huge number and fails
// as well.
bool validBand(const ReBar& rb, WPARAM index) {
    return index < rb.bands.size();
}

// ---------------------------------------------------------------------------------------------------
// The messages.

const ReBar::Table& ReBar::Messages() {
    // Built on the first call and shared by all re-bars, since it holds only member pointers and
    // no state.
    static const Table table{
        {WM_SIZE, &ReBar::OnSize},
        {WM_LBUTTONDOWN, &ReBar::OnLButtonDown},
        {WM_LBUTTONDBLCLK, &ReBar::OnLButtonDblClk},
        {WM_MOUSEMOVE, &ReBar::OnMouseMove},
        {WM_LBUTTONUP, &ReBar::OnLButtonUp},
        {WM_CAPTURECHANGED, &ReBar::OnCaptureChanged},
        {WM_NOTIFY, &ReBar::OnNotify},
        {WM_COMMAND, &ReBar::OnCommand},
        {RB_INSERTBAND, &ReBar::OnInsertBand},
        {RB_DELETEBAND, &ReBar::OnDeleteBand},
        {RB_SETBANDINFO, &ReBar::OnSetBandInfo},
        {RB_GETBANDINFO, &ReBar::OnGetBandInfo},
        {RB_SHOWBAND, &ReBar::OnShowBand},
        {RB_GETBANDCOUNT, &ReBar::OnGetBandCount},
        {RB_GETROWCOUNT, &ReBar::OnGetRowCount},
        {RB_GETROWHEIGHT, &ReBar::OnGetRowHeight},
        {RB_GETBARHEIGHT, &ReBar::OnGetBarHeight},
        {RB_GETRECT, &ReBar::OnGetRect},
        {RB_IDTOINDEX, &ReBar::OnIdToIndex},
        {RB_SETBKCOLOR, &ReBar::OnSetBkColor},
        {RB_GETBKCOLOR, &ReBar::OnGetBkColor},
        {RB_SETBARINFO, &ReBar::OnSetBarInfo},
        {RB_GETBARINFO, &ReBar::OnGetBarInfo},
        {RB_HITTEST, &ReBar::OnHitTest},
        {RB_MAXIMIZEBAND, &ReBar::OnMaximizeBand},
        {RB_MINIMIZEBAND, &ReBar::OnMinimizeBand},
        {RB_SETPARENT, &ReBar::OnSetParent},
    };
    return table;
}

void ReBar::Paint(HDC dc, const RECT&) {
    paint(hwnd, *this, dc);
}

void ReBar::FontChanged(BOOL) {
    // Title widths are part of the header widths, so a new font can move every child.
    layout(hwnd, *this);
}

LRESULT ReBar::OnSize(WPARAM, LPARAM) {
    layout(hwnd, *this);
    return 0;
}

LRESULT ReBar::OnLButtonDown(WPARAM, LPARAM lParam) {
    beginDrag(hwnd, *this, platform::PointOf(lParam));
    return 0;
}

// With RBS_DBLCLKTOGGLE a double click on a band's gripper or caption opens or closes the band.
LRESULT ReBar::OnLButtonDblClk(WPARAM, LPARAM lParam) {
    POINT pt = platform::PointOf(lParam);
    UINT flags = 0;
    int band = hitTest(*this, pt, &flags);
    // The window class has CS_DBLCLKS, so the second press of a quick pair arrives here and not as
    // WM_LBUTTONDOWN. Without the toggle style it must start a drag like any other press.
    if (!(GetWindowLong(hwnd, GWL_STYLE) & RBS_DBLCLKTOGGLE))
        beginDrag(hwnd, *this, pt);
    else if (band >= 0 && (flags == RBHT_GRABBER || flags == RBHT_CAPTION))
        toggle(hwnd, *this, static_cast<size_t>(band));
    return 0;
}

LRESULT ReBar::OnMouseMove(WPARAM, LPARAM lParam) {
    if (drag.band >= 0)
        dragTo(hwnd, *this, platform::PointOf(lParam));
    return 0;
}

LRESULT ReBar::OnLButtonUp(WPARAM, LPARAM) {
    // The button's release is the one way a drag ends as a click and may toggle the band.
    endDrag(hwnd, *this, true);
    return 0;
}

LRESULT ReBar::OnCaptureChanged(WPARAM, LPARAM) {
    // Reached when another window takes the capture; the moves made so far stay, but no click is
    // assumed.
    endDrag(hwnd, *this, false);
    return 0;
}

// What the bands' children say goes on to the window that owns the bar.
LRESULT ReBar::OnNotify(WPARAM wParam, LPARAM lParam) {
    return SendMessage(notifyTarget(hwnd, *this), WM_NOTIFY, wParam, lParam);
}

LRESULT ReBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    return SendMessage(notifyTarget(hwnd, *this), WM_COMMAND, wParam, lParam);
}

LRESULT ReBar::OnInsertBand(WPARAM wParam, LPARAM lParam) {
    auto* info = reinterpret_cast<const REBARBANDINFO*>(lParam);
    if (!info)
        return FALSE;
    Band band;
    // Defaults for fields the caller's mask leaves out. A zeroed iImage would mean the first
    // picture of the list, so -1 stands for none.
    band.info.clrBack = band.info.clrFore = CLR_DEFAULT;
    band.info.iImage = -1;
    setInfo(band, *info);
    // A negative index appends, and one too large is cut to the end: with three bands both -1 and
    // 7 give 3. The cast to int is needed because a UINT of -1 arrives in a 64-bit WPARAM as a
    // large positive number.
    size_t at = static_cast<int>(wParam) < 0 ? bands.size() : std::min<size_t>(wParam, bands.size());
    bands.insert(bands.begin() + static_cast<long>(at), band);
    // A band inserted at or before the dragged one pushes it along: with band 2 dragged, inserting
    // at 1 makes it 3. Without a drag the index is -1 and the test fails.
    if (drag.band >= static_cast<int>(at))
        ++drag.band;
    layout(hwnd, *this);
    return TRUE;
}

LRESULT ReBar::OnDeleteBand(WPARAM wParam, LPARAM) {
    if (!validBand(*this, wParam))
        return FALSE;
    // Must come before the erase, because endDrag reads the dragged band's record through its
    // index.
    endDrag(hwnd, *this, false);
    // The child belongs to the caller and is only hidden.
    if (HWND child = bands[wParam].info.hwndChild)
        ShowWindow(child, SW_HIDE);
    bands.erase(bands.begin() + static_cast<long>(wParam));
    layout(hwnd, *this);
    return TRUE;
}

LRESULT ReBar::OnSetBandInfo(WPARAM wParam, LPARAM lParam) {
    if (!validBand(*this, wParam) || !lParam)
        return FALSE;
    setInfo(bands[wParam], *reinterpret_cast<const REBARBANDINFO*>(lParam));
    layout(hwnd, *this);
    return TRUE;
}

LRESULT ReBar::OnGetBandInfo(WPARAM wParam, LPARAM lParam) {
    if (!validBand(*this, wParam) || !lParam)
        return FALSE;
    getInfo(bands[wParam], *reinterpret_cast<REBARBANDINFO*>(lParam));
    return TRUE;
}

LRESULT ReBar::OnShowBand(WPARAM wParam, LPARAM lParam) {
    if (!validBand(*this, wParam))
        return FALSE;
    // Only the style bit changes here; layout then shows or hides the child and closes the gap.
    if (lParam)
        bands[wParam].info.fStyle &= ~static_cast<UINT>(RBBS_HIDDEN);
    else
        bands[wParam].info.fStyle |= RBBS_HIDDEN;
    layout(hwnd, *this);
    return TRUE;
}

LRESULT ReBar::OnGetBandCount(WPARAM, LPARAM) {
    return static_cast<LRESULT>(bands.size());
}

LRESULT ReBar::OnGetRowCount(WPARAM, LPARAM) {
    return static_cast<LRESULT>(rowHeights.size());
}

LRESULT ReBar::OnGetRowHeight(WPARAM wParam, LPARAM) {
    // wParam is the index of a band, and the answer is the height of the row it lies in. A hidden
    // band lies in no row and gives 0.
    return validBand(*this, wParam) && visible(bands[wParam]) ? rowHeights[bands[wParam].row] : 0;
}

LRESULT ReBar::OnGetBarHeight(WPARAM, LPARAM) {
    return barHeight(*this);
}

LRESULT ReBar::OnGetRect(WPARAM wParam, LPARAM lParam) {
    // A hidden band succeeds with an empty rectangle, as its stored one dates from when it was
    // last shown.
    if (!validBand(*this, wParam) || !lParam)
        return FALSE;
    *reinterpret_cast<RECT*>(lParam) = visible(bands[wParam]) ? bands[wParam].rect : RECT{};
    return TRUE;
}

LRESULT ReBar::OnIdToIndex(WPARAM wParam, LPARAM) {
    // With duplicate ids the first band wins; -1 means none has the id.
    for (size_t i = 0; i < bands.size(); ++i)
        if (bands[i].info.wID == wParam)
            return static_cast<LRESULT>(i);
    return -1;
}

LRESULT ReBar::OnSetBkColor(WPARAM, LPARAM lParam) {
    return Recolor(background, static_cast<COLORREF>(lParam));
}

LRESULT ReBar::OnGetBkColor(WPARAM, LPARAM) {
    return background;
}

LRESULT ReBar::OnSetBarInfo(WPARAM, LPARAM lParam) {
    auto* info = reinterpret_cast<const REBARINFO*>(lParam);
    if (!info)
        return FALSE;
    if (info->fMask & RBIM_IMAGELIST) {
        images = info->himl;
        // Image sizes enter into header widths and band heights, so a new list calls for a new
        // layout.
        layout(hwnd, *this);
    }
    return TRUE;
}

LRESULT ReBar::OnGetBarInfo(WPARAM, LPARAM lParam) {
    auto* info = reinterpret_cast<REBARINFO*>(lParam);
    if (!info)
        return FALSE;
    if (info->fMask & RBIM_IMAGELIST)
        info->himl = images;
    return TRUE;
}

LRESULT ReBar::OnHitTest(WPARAM, LPARAM lParam) {
    auto* info = reinterpret_cast<RBHITTESTINFO*>(lParam);
    if (!info)
        return -1;
    // Fills in the caller's flags and band number besides returning the band.
    info->iBand = hitTest(*this, info->pt, &info->flags);
    return info->iBand;
}

LRESULT ReBar::OnMaximizeBand(WPARAM wParam, LPARAM lParam) {
    if (validBand(*this, wParam))
        maximize(hwnd, *this, wParam, lParam != 0);
    return 0;
}

LRESULT ReBar::OnMinimizeBand(WPARAM wParam, LPARAM) {
    // Visibility is tested here because minimize, unlike maximize, does not test it.
    if (validBand(*this, wParam) && visible(bands[wParam]))
        minimize(hwnd, *this, wParam);
    return 0;
}

LRESULT ReBar::OnSetParent(WPARAM wParam, LPARAM) {
    HWND old = notifyTarget(hwnd, *this);
    // A null window sends notifications to the parent again. The former target was read first, so
    // that it can be returned.
    notify = reinterpret_cast<HWND>(wParam);
    return reinterpret_cast<LRESULT>(old);
}

// CS_DBLCLKS is what makes the system send WM_LBUTTONDBLCLK, which RBS_DBLCLKTOGGLE depends on.
const platform::SystemClass rebarClass(platform::ControlClass(REBARCLASSNAME, platform::ControlProc<ReBar>,
                                                              IDC_ARROW, CS_DBLCLKS));

} // namespace

IMPLEMENT_DYNAMIC(CReBarCtrl, CWnd)

BOOL CReBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(REBARCLASSNAME, nullptr, dwStyle, rect, pParentWnd, nID);
}
CImageList* CReBarCtrl::GetImageList() const {
    // himl starts as null, so the result is null both when no list is set and when the message is
    // not answered.
    REBARINFO info{sizeof(REBARINFO), RBIM_IMAGELIST, nullptr};
    GetBarInfo(&info);
    return info.himl ? CImageList::FromHandle(info.himl) : nullptr;
}
BOOL CReBarCtrl::SetImageList(CImageList* pImageList) {
    // A null pointer takes the images away, and the bands are laid out without them.
    REBARINFO info{sizeof(REBARINFO), RBIM_IMAGELIST, pImageList ? pImageList->m_hImageList : nullptr};
    return SetBarInfo(&info);
}
// With fIdeal the band gets its ideal width if one was set; otherwise it takes all the row can
// spare.
void CReBarCtrl::MaximizeBand(UINT uBand, BOOL fIdeal) {
    SendMessage(RB_MAXIMIZEBAND, uBand, fIdeal);
}
void CReBarCtrl::MinimizeBand(UINT uBand) {
    SendMessage(RB_MINIMIZEBAND, uBand);
}
int CReBarCtrl::HitTest(RBHITTESTINFO* prbht) {
    return static_cast<int>(SendMessage(RB_HITTEST, 0, reinterpret_cast<LPARAM>(prbht)));
}
UINT CReBarCtrl::GetBandCount() const {
    return static_cast<UINT>(SendMessage(RB_GETBANDCOUNT));
}
BOOL CReBarCtrl::GetBandInfo(UINT uBand, REBARBANDINFO* prbbi) const {
    return static_cast<BOOL>(SendMessage(RB_GETBANDINFO, uBand, reinterpret_cast<LPARAM>(prbbi)));
}
BOOL CReBarCtrl::SetBandInfo(UINT uBand, REBARBANDINFO* prbbi) {
    return static_cast<BOOL>(SendMessage(RB_SETBANDINFO, uBand, reinterpret_cast<LPARAM>(prbbi)));
}
// An index of -1 appends the band, as CReBar::AddBar does.
BOOL CReBarCtrl::InsertBand(UINT uIndex, REBARBANDINFO* prbbi) {
    return static_cast<BOOL>(SendMessage(RB_INSERTBAND, uIndex, reinterpret_cast<LPARAM>(prbbi)));
}
BOOL CReBarCtrl::DeleteBand(UINT uBand) {
    return static_cast<BOOL>(SendMessage(RB_DELETEBAND, uBand));
}
// The total of the rows, which can differ from the window's height when CCS_NORESIZE is set;
// CReBar::CalcFixedLayout relies on it.
UINT CReBarCtrl::GetBarHeight() const {
    return static_cast<UINT>(SendMessage(RB_GETBARHEIGHT));
}
UINT CReBarCtrl::GetRowCount() const {
    return static_cast<UINT>(SendMessage(RB_GETROWCOUNT));
}
// The number is passed on as a band index, and the control answers for the row holding that band.
UINT CReBarCtrl::GetRowHeight(UINT uRow) const {
    return static_cast<UINT>(SendMessage(RB_GETROWHEIGHT, uRow));
}
BOOL CReBarCtrl::GetRect(UINT uBand, LPRECT prc) const {
    return static_cast<BOOL>(SendMessage(RB_GETRECT, uBand, reinterpret_cast<LPARAM>(prc)));
}
int CReBarCtrl::IDToIndex(UINT uBandID) const {
    return static_cast<int>(SendMessage(RB_IDTOINDEX, uBandID));
}
BOOL CReBarCtrl::ShowBand(UINT uBand, BOOL fShow) {
    return static_cast<BOOL>(SendMessage(RB_SHOWBAND, uBand, fShow));
}
COLORREF CReBarCtrl::GetBkColor() const {
    return static_cast<COLORREF>(SendMessage(RB_GETBKCOLOR));
}
COLORREF CReBarCtrl::SetBkColor(COLORREF clr) {
    return static_cast<COLORREF>(SendMessage(RB_SETBKCOLOR, 0, clr));
}
BOOL CReBarCtrl::GetBarInfo(REBARINFO* prbi) const {
    return static_cast<BOOL>(SendMessage(RB_GETBARINFO, 0, reinterpret_cast<LPARAM>(prbi)));
}
BOOL CReBarCtrl::SetBarInfo(REBARINFO* prbi) {
    return static_cast<BOOL>(SendMessage(RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(prbi)));
}
