// The header band of the tree quote display: the group labels in rows (only the first row while
// collapsed), the ▼/▲ toggle at the first row's end and the caption row over the tree's columns.
#include "lmr/grid/grid_table_tree_display.h"

#include "common/config/ini_file.h"
#include "lmr/grid/tree_display_files.h"
#include "lmr/settings/public_data.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_dc.h"

#include <cstring>

namespace {

// Rows, clicks and the collapsed state all rest on this height: a label's bottom of 20 means the
// first row, 40 the second, 60 the third.
constexpr int kRowHeight = 20;
constexpr int kCaptionRowHeight = 20;
constexpr int kLeftMargin = 10;
constexpr int kToggleWidth = 20;
// The first row leaves room for the toggle.
constexpr int kFirstRowReserve = 44;
constexpr int kFirstRowGap = 24;
constexpr int kLaterRowGap = 28;
// Rows of the tree are 40 pixels per instrument.
constexpr int kRecordHeight = 40;
// The price caption moves left by this much when the records need more height than the tree has,
// where DrawHeader reckons with a scroll bar.
constexpr int kScrollBarShift = 5;

// Colours of the settings service.
constexpr short kBackground = 4;
constexpr short kNormalText = 5;
constexpr short kHoverText = 6;
constexpr short kShownText = 9;
constexpr short kLineColour = 159;

// Measuring and painting both take their font from here, so the widths LayoutGroupHeaders stores
// fit the text DrawHeader paints into them. The zeroed LOGFONT keeps the face name terminated,
// since strncpy may fill all but its last byte.
void MakeHeaderFont(CFont& font) {
    LOGFONT spec{};
    spec.lfHeight = 17;
    spec.lfWeight = FW_NORMAL;
    spec.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(spec.lfFaceName, "微软雅黑", sizeof(spec.lfFaceName) - 1);
    font.CreateFontIndirect(&spec);
}

// A collapsed header shows just the labels of the first row. Painting and clicking ask the same
// question, so a label hidden behind the caption row cannot be chosen by a click there.
bool IsLabelVisible(const stTreeParentName& label, BOOL expanded) {
    return expanded || label.rect.bottom <= kRowHeight;
}

} // namespace

// The rectangles stored here serve painting, hovering, clicks and the group menu alike. Wrapped
// labels get theirs even while the header is collapsed, as visibility is decided at use. Without a
// window there is no DC to measure with, and the old rectangles stay.
void CGridTableTreeDisplay::LayoutGroupHeaders() {
    if (GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(this);
    CFont font;
    MakeHeaderFont(font);
    platform::ScopedSelect select(dc, font.GetSafeHandle());
    RECT area;
    GetDrawRect(&area);
    area.left += kLeftMargin;
    m_toggleRect = RECT{area.right - kToggleWidth, area.top, area.right, kRowHeight};
    int x = area.left;
    int rowTop = area.top;
    int rowBottom = kRowHeight;
    // With a right edge of 300 and names 100 wide, the first two labels span 10 to 110 and 134 to
    // 234. The third would end at 358, beyond 300 - 44 = 256, so it wraps to 10 to 110 in the
    // second row. Later rows may run up to 300 and use the gap of 28.
    for (stTreeParentName* label : m_labels) {
        SIZE extent{0, 0};
        GetTextExtentPoint32(dc, label->name, label->name.GetLength(), &extent);
        const int width = extent.cx;
        int gap;
        if (rowBottom == kRowHeight) {
            gap = kFirstRowGap;
            if (x + width >= area.right - kFirstRowReserve) {
                rowBottom += kRowHeight;
                rowTop += kRowHeight;
                x = kLeftMargin;
                gap = kLaterRowGap;
            }
        } else {
            gap = kLaterRowGap;
            if (x + width >= area.right) {
                rowBottom += kRowHeight;
                rowTop += kRowHeight;
                x = kLeftMargin;
            }
        }
        label->rect = RECT{x, rowTop, x + width, rowBottom};
        x = label->rect.right + gap;
    }
}

// A full paint covers the band, the captions and both lines; otherwise just the toggle and the
// visible labels are drawn, which is enough for a change of hover colour.
void CGridTableTreeDisplay::DrawHeader(CDC* dc, BOOL full) {
    if (dc == nullptr)
        return;
    CFont font;
    MakeHeaderFont(font);
    platform::ScopedSelect select(*dc, font.GetSafeHandle());
    dc->SetBkMode(TRANSPARENT);
    RECT client;
    GetDrawRect(&client);
    const int height = GetHeaderHeight();
    if (full) {
        const RECT band{0, 0, client.right, height};
        dc->FillSolidRect(&band, SettingsColour(kBackground));
    }
    dc->SetTextColor(SettingsColour(kNormalText));
    RECT toggle = m_toggleRect;
    const CString glyph = m_headerExpanded ? "▲" : "▼";
    DrawText(*dc, glyph, glyph.GetLength(), &toggle, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    for (const stTreeParentName* label : m_labels) {
        if (!IsLabelVisible(*label, m_headerExpanded))
            continue;
        dc->SetTextColor(label->state == 1   ? SettingsColour(kHoverText)
                         : label->state == 2 ? SettingsColour(kShownText)
                                             : SettingsColour(kNormalText));
        // Text is drawn transparently, so a labels-only repaint must clear the old glyphs first. A
        // full paint has already filled the whole band.
        if (!full)
            dc->FillSolidRect(&label->rect, SettingsColour(kBackground));
        RECT rect = label->rect;
        DrawText(*dc, label->name, label->name.GetLength(), &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        dc->SetTextColor(SettingsColour(kNormalText));
    }
    if (!full)
        return;
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, SettingsColour(kLineColour));
    platform::ScopedSelect selectPen(*dc, pen.GetSafeHandle());
    dc->MoveTo(5, height - kCaptionRowHeight);
    dc->LineTo(client.right, height - kCaptionRowHeight);
    RECT caption{5, height - kCaptionRowHeight, client.right, height};
    const UINT format = DT_SINGLELINE | DT_VCENTER;
    DrawText(*dc, "名称代码", -1, &caption, format | DT_LEFT);
    const int treeRoom = client.bottom - height;
    const bool scrollBar = static_cast<int>(m_records.size()) * kRecordHeight > treeRoom;
    // For a client width of 300 the price caption starts at 5 + 147 = 152, or at 147 with the
    // scroll bar, and the change caption's area starts 73 further right.
    caption.left += (client.right - 5) / 2 - (scrollBar ? kScrollBarShift : 0);
    DrawText(*dc, "最新价", -1, &caption, format | DT_LEFT);
    caption.left += (client.right - 5) / 4;
    caption.right -= 5;
    DrawText(*dc, "涨跌值/幅", -1, &caption, format | DT_RIGHT);
    dc->MoveTo(5, height - 1);
    dc->LineTo(client.right, height - 1);
}

// State 2, the shown group, survives hovering; the others switch between 0 and 1. A move within an
// already hovered label returns before painting, which avoids flicker, while other moves repaint
// so that a label just left loses its colour.
void CGridTableTreeDisplay::OnHeaderHover(UINT /*flags*/, int x, int y) {
    const POINT point{x, y};
    bool onHovered = false;
    for (stTreeParentName* label : m_labels) {
        const bool under = PtInRect(&label->rect, point) != FALSE;
        if (under && label->state == 1)
            onHovered = true;
        if (under && label->state == 0)
            label->state = 1;
        else if (!under && label->state != 2)
            label->state = 0;
    }
    if (onHovered || GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(this);
    DrawHeader(&dc, FALSE);
}

// True tells OnTreeClick that the header has used up the click. A click on the shown group's label
// gives false and changes nothing here.
bool CGridTableTreeDisplay::OnHeaderClick(int x, int y) {
    const POINT point{x, y};
    if (PtInRect(&m_toggleRect, point)) {
        m_headerExpanded = !m_headerExpanded;
        // The header's height follows the flag, so the layout has to run before the repaint.
        LayoutView(RECT{0, 0, 0, 0});
        Invalidate(FALSE);
        return true;
    }
    for (const stTreeParentName* label : m_labels) {
        if (!IsLabelVisible(*label, m_headerExpanded) || !PtInRect(&label->rect, point))
            continue;
        if (label->state == 2 || label->name.IsEmpty())
            return false;
        // The choice is stored before the refresh because RefreshTree is not handed the label.
        WriteIniString("综合选中", "1", label->name, MultiSettingsFile());
        RefreshTree("");
        Invalidate(FALSE);
        return true;
    }
    return false;
}
