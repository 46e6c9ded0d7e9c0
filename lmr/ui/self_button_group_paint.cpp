// Where a group's buttons go in its area: one row either way, one column of fixed or growing cells,
// or one or two rows by the bar's kind. The painters record each button's place as they draw it.
#include "lmr/ui/self_button_group.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_api.h"

#include <algorithm>

namespace {

// Values of the group's kind, used by GetExtent: the first is the growing column, the other two
// bound the range of row kinds, both ends included.
constexpr int kColumnKind = 100;
constexpr int kFirstRowKind = 11;
constexpr int kLastRowKind = 30;

// Selects the tool-bar font for as long as a painter draws.
class ToolBarFont {
public:
    // Keeps the font that was selected before so the destructor can put it back, whichever way the
    // painter ends. The stock font itself needs no deleting.
    explicit ToolBarFont(CDC* dc) : dc_(dc), old_(dc->SelectObject(::GetStockObject(DEFAULT_GUI_FONT))) {}
    ~ToolBarFont() { dc_->SelectObject(old_); }
    ToolBarFont(const ToolBarFont&) = delete;
    ToolBarFont& operator=(const ToolBarFont&) = delete;

private:
    CDC* dc_;
    HGDIOBJ old_;
};

} // namespace

// Must come after the cell sizes are known. While the size across the bar is still 0 the old
// offset stays. A bar 30 high with cells of 28 gives 1; cells larger than the bar give a negative
// offset.
void SelfButtonGroup::SetArea(const CRect& rect, int horizontal) {
    area = rect;
    if (horizontal == 1 && cellHeight > 0)
        crossOffset = (rect.Height() - cellHeight) / 2;
    else if (horizontal != 1 && cellWidth > 0)
        crossOffset = (rect.Width() - cellWidth) / 2;
}

void SelfButtonGroup::DrawAt(CDC* dc, int index, const CRect& cell, const SelfDrawBarSettings* settings) {
    // Drawing also records the button's place, so the painters may read its rect only after this
    // call.
    buttons[static_cast<size_t>(index)]->Draw(dc, cell, settings, index == selectedIndex);
}

// The first button is drawn whatever the room. From then on, a cell that would touch or pass the
// right edge ends the row. With cells of 40, a gap of 2 and a right edge of 200, the cells end at
// 40, 82, 124 and 166; the next would end at 208, so four are drawn. Buttons not reached keep the
// place they had.
int SelfButtonGroup::PaintLeftToRight(CDC* dc, int left, int top, int right, int,
                                      const SelfDrawBarSettings* settings) {
    ToolBarFont font(dc);
    CRect cell(left, top + crossOffset, left + cellWidth, top + cellHeight);
    int total = 0;
    for (int i = 0; i < Count(); ++i) {
        DrawAt(dc, i, cell, settings);
        // A button drawn wider than its cell pushes the next one along instead of being covered by
        // it.
        const int w = std::max(buttons[static_cast<size_t>(i)]->rect.Width(), cellWidth);
        total += w + crossOffset;
        cell.OffsetRect(w + gap, 0);
        if (cell.right >= right)
            break;
    }
    return total;
}

// Goes from the last button to the first, so a more button sits at the far right and the first
// buttons are the ones dropped. With cells of 40, a gap of 1 and an area from 100 to 190, the last
// takes 150 to 190 and the one before it 109 to 149. The edge is then 108, and 108 - 40 lies left
// of 100, so the row ends.
int SelfButtonGroup::PaintRightToLeft(CDC* dc, int left, int top, int right, int,
                                      const SelfDrawBarSettings* settings) {
    ToolBarFont font(dc);
    int edge = right;
    int total = 0;
    for (int i = Count() - 1; i >= 0; --i) {
        // A picture wider than the cell still ends at the cell's far edge, inside the bar; a button
        // that would reach past the area's left edge is left out, so the row never covers what lies
        // beside it (the menu items before the caption).
        const int width = std::max(cellWidth, buttons[static_cast<size_t>(i)]->GetImageRect().Width());
        if (edge - width < left)
            break;
        DrawAt(dc, i, CRect(edge - width, top + crossOffset, edge, top + cellHeight), settings);
        const int w = std::max(buttons[static_cast<size_t>(i)]->rect.Width(), cellWidth);
        total += w + crossOffset;
        edge -= w + gap;
        if (edge - cellWidth < left)
            break;
    }
    return total;
}

// The step is the fixed cell height plus the gap, whatever the picture's height; PaintColumn is
// the variant that follows the drawn height.
int SelfButtonGroup::PaintTopToBottom(CDC* dc, int left, int top, int right, int bottom,
                                      const SelfDrawBarSettings* settings) {
    ToolBarFont font(dc);
    CRect cell(left + crossOffset, top, right, top + cellHeight);
    int total = 0;
    for (int i = 0; i < Count(); ++i) {
        DrawAt(dc, i, cell, settings);
        total += cellHeight + gap;
        cell.OffsetRect(0, cellHeight + gap);
        if (cell.bottom >= bottom)
            break;
    }
    return total;
}

// Fills from the bottom with the last button first, each aligned to the lower edge of its cell.
// With a bottom of 100, cells of 20 and a gap of 1, pictures no taller than that stand at 80 to
// 100 and then 59 to 79.
int SelfButtonGroup::PaintBottomToTop(CDC* dc, int left, int top, int right, int bottom,
                                      const SelfDrawBarSettings* settings) {
    ToolBarFont font(dc);
    int edge = bottom;
    int total = 0;
    for (int i = Count() - 1; i >= 0; --i) {
        const int height = std::max(cellHeight, buttons[static_cast<size_t>(i)]->GetImageRect().Height());
        DrawAt(dc, i, CRect(left + crossOffset, edge - height, right, edge), settings);
        total += cellHeight + gap;
        edge -= cellHeight + gap;
        if (edge - cellHeight < top)
            break;
    }
    return total;
}

int SelfButtonGroup::PaintColumn(CDC* dc, int left, int top, int, int bottom,
                                 const SelfDrawBarSettings* settings) {
    ToolBarFont font(dc);
    CRect cell(left, top, left + cellWidth, top + cellHeight);
    int total = 0;
    for (int i = 0; i < Count(); ++i) {
        DrawAt(dc, i, cell, settings);
        // A button drawn taller than the cell moves the following ones down, so rows of different
        // heights can share the column.
        const int h = std::max(buttons[static_cast<size_t>(i)]->rect.Height(), cellHeight);
        total += h + crossOffset;
        cell.OffsetRect(0, h + gap);
        if (cell.bottom >= bottom)
            break;
    }
    return total;
}

bool SelfButtonGroup::IsSingleRow() const {
    return kind == 11 || kind == 14 || kind == 15 || kind == 18 || kind == 22;
}

int SelfButtonGroup::FirstRowCount() const {
    // Rounded up, so an odd button goes to the first row: five buttons split into three and two.
    return IsSingleRow() ? Count() : (Count() + 1) / 2;
}

// Both rows come from one pass over the buttons. The second row starts again from the saved first
// cell, so the two line up on the left however wide the first row grew.
int SelfButtonGroup::PaintRows(CDC* dc, int left, int top, int right, int,
                               const SelfDrawBarSettings* settings) {
    ToolBarFont font(dc);
    const CRect first(left, top, left + cellWidth, top + cellHeight);
    CRect cell = first;
    const int firstRow = FirstRowCount();
    int total = 0;
    for (int i = 0; i < Count(); ++i) {
        DrawAt(dc, i, cell, settings);
        const CRect& drawn = buttons[static_cast<size_t>(i)]->rect;
        const int w = std::max(drawn.Width(), cellWidth);
        const int h = std::max(drawn.Height(), cellHeight);
        total += w + crossOffset;
        // Taken right after the last button of the first row, whose drawn height decides how far
        // down the second row starts: 25 with a gap of 1 gives 26.
        if (!IsSingleRow() && i + 1 == firstRow) {
            cell = first;
            cell.OffsetRect(0, h + gap);
        } else {
            cell.OffsetRect(w + gap, 0);
        }
        if (cell.right >= right)
            break;
    }
    return total;
}

// For the column and row kinds the size comes from cells and pictures, so it is known before
// anything is painted, and only the direction the bar grows in is filled in. For the remaining
// kinds it comes from recorded places and means something only after a paint.
CRect SelfButtonGroup::GetExtent() const {
    if (kind == kColumnKind) {
        int height = 0;
        for (const auto& button : buttons)
            height += std::max(cellHeight, button->GetImageRect().Height()) + gap;
        return CRect(0, 0, 0, height);
    }
    if (kind >= kFirstRowKind && kind <= kLastRowKind) {
        int width = 0;
        // The first row is enough, as it holds at least as many buttons as the second. Three cells
        // of 60 with a gap of 1 give 183, the gap after the last one included.
        for (int i = 0; i < FirstRowCount(); ++i)
            width += std::max(cellWidth, buttons[static_cast<size_t>(i)]->GetImageRect().Width()) + gap;
        return CRect(0, 0, width, 0);
    }
    if (buttons.empty())
        return CRect();
    CRect extent;
    // The first and last buttons span the whole row or column, in whichever direction it was
    // painted.
    extent.UnionRect(&buttons.front()->rect, &buttons.back()->rect);
    return extent;
}
