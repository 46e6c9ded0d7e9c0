// The tab bar's painting: the background, the leading items, the main tabs with the current and
// the hot tab drawn again on top, close buttons, menu images, the add button and the right-side
// items, all into an off-screen buffer copied to the window once. Painting records the rectangles
// the mouse handling hit-tests.
#include "lmr/views/zov_cool_tab.h"

#include "lmr/settings/public_data.h"

#include "common/controls/customs_mem_dc.h"
#include "common/formula/output_line.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_dc.h"

#include <algorithm>

namespace {
// Item states.
constexpr DWORD kStateLeading = 0x1;
constexpr DWORD kStateFirst = 0x2;
// Set on the hot tab when its index is exactly one past the current tab's: with m_nCurrent 2 this
// is tab 3, not tab 1.
constexpr DWORD kStateHotAfterCurrent = 0x4;
constexpr DWORD kStateCurrent = 0x10;
constexpr DWORD kStateLast = 0x40;
// Marks an item whose rectangle an earlier pass has stored. DrawItem then keeps that rectangle and
// leaves the strip alone, so drawing the item a second time cannot push the items after it along.
constexpr DWORD kStatePlaced = 0x80;
constexpr DWORD kStateLeftMenu = 0x100;
constexpr DWORD kStateRightMenu = 0x200;
constexpr DWORD kStateLeftToggle = 0x400;
constexpr DWORD kStateHotClose = 0x800;
// Painter flags.
constexpr DWORD kPaintHighlight = 0x1;
constexpr DWORD kPaintRightSide = 0x2;

// The settings colours the painters read (the tab colours the user can edit).
constexpr short kBarFrameColour = 147;
constexpr short kTabFillColour = 148;
constexpr short kActiveFillColour = 149;
constexpr short kLeadingTextColour = 150;
// The selectors "指标" and "模板" are written in the tab text of the chart pages, which stands out
// on the bar's background in every shipped scheme (the tab highlight text is the background's
// black by default).
constexpr short kSelectorTextColour = 49;
constexpr short kBarBackgroundColour = 169;
constexpr short kTabTextColour = 172;
constexpr short kActiveTextColour = 173;
constexpr COLORREF kMultiRowOuter = RGB(136, 164, 190);
constexpr COLORREF kMultiRowDarkInner = RGB(56, 66, 80);
constexpr COLORREF kClassicLeadingText = RGB(255, 130, 7);

// The two vertices are the upper left and lower right corners of the rectangle, and the mesh names
// them by index. Vertex channels have 16 bits, so an 8-bit channel goes into the high byte: 120
// becomes 30720. Direction 0 blends from top to bottom, any other value from left to right.
void FillGradient(CDC* dc, const CRect& rect, COLORREF from, COLORREF to, int direction) {
    TRIVERTEX ends[2] = {
        {rect.left, rect.top, static_cast<COLOR16>(GetRValue(from) << 8),
         static_cast<COLOR16>(GetGValue(from) << 8), static_cast<COLOR16>(GetBValue(from) << 8), 0},
        {rect.right, rect.bottom, static_cast<COLOR16>(GetRValue(to) << 8),
         static_cast<COLOR16>(GetGValue(to) << 8), static_cast<COLOR16>(GetBValue(to) << 8), 0},
    };
    GRADIENT_RECT mesh{0, 1};
    dc->GradientFill(ends, 2, &mesh, 1, direction == 0 ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}
} // namespace

void CZovCoolTab::OnPaint() {
    // The paint DC is made before the list box test because its construction validates the update
    // region. Returning without it would leave the region invalid, and WM_PAINT would keep coming
    // back.
    CPaintDC paint(this);
    if (InListBoxMode())
        return;
    CRect client;
    GetClientRect(&client);
    CCustomsMemDC dc(&paint, client);
    CFont* font = GetBarFont();
    // Locals are destroyed in reverse order, so the font selection ends before the buffer does,
    // and the buffer ends before the paint DC it was built on. Keep the declarations in this
    // order.
    platform::ScopedSelect select(dc.m_hDC,
                                  font != nullptr ? static_cast<HGDIOBJ>(font->m_hObject) : nullptr);
    dc.SetBkMode(TRANSPARENT);
    if (IsHorizontal())
        PaintSkinned(&dc);
    else
        PaintClassic(&dc);
}

// The horizontal bar. One strip rectangle carries the layout: its right end is cut back for the
// right-side items, PaintLeading moves its left edge past what it drew, and the main tabs begin at
// what is left.
void CZovCoolTab::PaintSkinned(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    CRect strip = client;
    if (m_dwStyle & kStyleMultiRow) {
        dc->FillSolidRect(&client, kMultiRowOuter);
        CRect inner = client;
        inner.DeflateRect(2, 2);
        dc->FillSolidRect(&inner, (m_dwStyle & kStyleDarkRows) ? kMultiRowDarkInner : RGB(255, 255, 255));
        dc->Draw3dRect(&inner, RGB(0, 0, 0), RGB(0, 0, 0));
        strip.DeflateRect(0, 2);
    } else {
        CRect frame = client;
        // Widening the frame by one pixel puts its left and right lines outside the client area,
        // so just the top and bottom lines can show. Without a background image the strip then
        // starts one pixel lower, to keep the tabs off the top line.
        frame.InflateRect(1, 0);
        PaintBarBack(dc, frame, client);
        if (!m_backImage.IsValid())
            strip.top += 1;
        strip.DeflateRect(1, 0);
    }
    // This room must be taken off before the tabs are placed, or they would run into the
    // right-side items. In a bar 600 wide with 60 reserved, the strip goes from 1 to 539 and
    // PaintRightItems starts at 539.
    strip.right -= GetRightAreaWidth();
    PaintLeading(dc, strip, TRUE);
    PaintMainTabs(dc, strip, TRUE);
    PaintRightItems(dc, strip);
}

// The vertical bar. Items stack downwards, so the reserved room comes off the bottom instead of
// the right. Passing FALSE leaves the hot leading item without a highlight and starts the main
// tabs at m_nFirstVisible; the right-side items are not painted here.
void CZovCoolTab::PaintClassic(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    CRect strip = client;
    PaintBarBack(dc, client, client);
    strip.bottom -= GetRightAreaWidth();
    PaintLeading(dc, strip, FALSE);
    PaintMainTabs(dc, strip, FALSE);
}

// Paints from back to front: the solid colour, the frame lines, then the image if there is one,
// otherwise the advanced skin's gradient. Both of the last two go over the frame, so this must run
// before any item is drawn.
void CZovCoolTab::PaintBarBack(CDC* dc, const CRect& frame, const CRect& client) {
    dc->FillSolidRect(&frame, SettingsColour(kBarBackgroundColour, RGB(0, 0, 0)));
    dc->Draw3dRect(&frame, SettingsColour(kBarFrameColour, RGB(0, 0, 128)),
                   SettingsColour(kBarFrameColour, RGB(0, 0, 128)));
    if (m_backImage.IsValid())
        m_backImage.Draw(dc->m_hDC, client);
    else if (m_skin.advanced)
        FillGradient(dc, client, m_skin.backStart, m_skin.backEnd, m_skin.backDirection);
}

// Takes the strip by reference: on return its start lies behind the last leading item placed,
// which is where the main tabs begin. The toggle splits the items into groups, so the item after
// it counts as a first one again. Painting stops at the first item that does not fit.
int CZovCoolTab::PaintLeading(CDC* dc, CRect& strip, BOOL skinned) {
    const int count = static_cast<int>(m_leading.size());
    BOOL groupStart = TRUE;
    for (int i = 0; i < count; ++i) {
        ZovTCItem* item = m_leading[static_cast<size_t>(i)].get();
        if (item == nullptr)
            continue;
        DWORD state = kStateLeading;
        if (item->id == ZovTCItem::kIdLeftToggle) {
            state = kStateLeftToggle | kStateLeading;
            groupStart = TRUE;
        } else {
            BOOL last = i == count - 1;
            if (groupStart)
                state |= kStateFirst;
            if (last)
                state |= kStateLast;
            groupStart = FALSE;
        }
        if (skinned && i == m_nHotLeading)
            state |= kStateCurrent;
        if (!DrawItem(dc, item, strip, state, 0, 0))
            break;
        if (item->id == ZovTCItem::kIdLeftToggle)
            groupStart = TRUE;
        // The highlight goes over the normal drawing. kStatePlaced together with kPaintHighlight
        // keeps the rectangle just stored, so the strip does not advance twice for one item.
        if (skinned && i == m_nHotLeading)
            DrawItem(dc, item, strip, state | kStatePlaced, kPaintHighlight, 0);
    }
    return 0;
}

// Places the tabs from the strip's start in a first pass, then draws the current and hot tabs over
// them, and the close buttons last so that no highlight covers them. The strip is a copy, so the
// caller's right edge still serves PaintRightItems.
void CZovCoolTab::PaintMainTabs(CDC* dc, CRect strip, BOOL skinned) {
    // Both anchors are found anew in each paint. An anchor left at -1 means that side has no menu
    // image; a value from the last paint would point at a tab that may since have moved.
    m_leftMenu.anchor = m_rightMenu.anchor = -1;
    const int count = static_cast<int>(m_tabs.size());
    if (count == 0) {
        // With no tabs there is no item to hang the add button on, so a rectangle of zero width at
        // the strip's start takes the place of the last tab.
        if (skinned)
            DrawMenuAndAddButtons(dc, CRect(strip.left, strip.top, strip.left, strip.bottom), kStateLast);
        return;
    }
    const BOOL fixed = (m_dwStyle & kStyleFixedWidth) != 0;
    if (m_nFirstVisible <= 0 || fixed) {
        m_nFirstVisible = 0;
        m_dwStyle &= ~kStyleLeftMarker;
        // Room for the overlap is given at the start, before the length is measured. With an
        // overlap of 3 the first tab begins 6 pixels in, and each following tab begins 3 pixels
        // before the end of the one ahead of it.
        if (!fixed)
            (IsHorizontal() ? strip.left : strip.top) += 2 * m_nOverlap;
    }
    const int length = IsHorizontal() ? strip.Width() : strip.Height();
    const int cell = length / std::max(1, count);
    if (cell < 1)
        return;
    // Tabs an overflow mode folds into the menu list are not drawn.
    auto folded = [this, count](int i) {
        // While tabs are folded, m_nLastVisible is the first folded index. With 8 tabs and the
        // value 4, the keep-two style hides 4 and 5, the menu-tab style hides 4 to 6, and the
        // keep-three style hides 4 alone; the tabs at the end stay on the bar. The first style
        // found set decides.
        int last = m_nLastVisible;
        if (m_dwStyle & kStyleOverflowKeepTwo)
            return (i >= last && i <= count - 3) || (last == count - 1 && i == count - 2);
        if (m_dwStyle & kStyleOverflowMenuTab)
            return i >= last && i <= count - 2;
        if (m_dwStyle & kStyleOverflowKeepThree)
            return (i >= last && i <= count - 4) || (last == count - 1 && i == count - 3);
        return false;
    };
    const BOOL folding =
        (m_dwStyle & (kStyleOverflowKeepTwo | kStyleOverflowMenuTab | kStyleOverflowKeepThree)) &&
        m_nLastVisible < count - 1;
    ZovTCItem* previous = nullptr;
    DWORD previousState = 0;
    for (int i = skinned ? 0 : m_nFirstVisible; i < count; ++i) {
        ZovTCItem* item = m_tabs[static_cast<size_t>(i)].get();
        if (item == nullptr)
            continue;
        if ((folding && folded(i)) || (m_bSkipEmptyCaptions && item->text.IsEmpty())) {
            // An empty rectangle is what marks a tab as not shown. The highlight and close button
            // passes below test for it, and a rectangle kept from an earlier paint would let them
            // draw a hidden tab.
            item->rect.SetRectEmpty();
            continue;
        }
        DWORD state = 0;
        // The first tab actually drawn, which need not be index 0 when the tabs before it are
        // folded or skipped.
        if (previous == nullptr)
            state |= kStateFirst;
        if (i == count - 1)
            state |= kStateLast;
        if (i == m_nCurrent || i == m_nHot)
            state |= kStateCurrent;
        if (i == m_nFirstVisible && m_nFirstVisible > 0) {
            state |= kStateLeftMenu;
            m_leftMenu.anchor = i;
        }
        if (i == m_nHot && m_nHot == m_nCurrent + 1)
            state |= kStateHotAfterCurrent;
        // The division's remainder goes to the last tab so that equal cells fill the strip: a
        // length of 100 for 3 tabs gives 33, 33 and 34.
        int cellSize = skinned && i == count - 1 ? cell + length % std::max(1, count) : cell;
        // No room for this tab: it becomes the anchor of the right menu. The previous tab is drawn
        // again with its rectangle kept and marked as last (0xC0 is kStatePlaced with kStateLast),
        // which puts the menu image and the add button behind it. If no tab was drawn, they go to
        // the strip's start.
        if (!DrawItem(dc, item, strip, state, 0, cellSize)) {
            item->rect.SetRectEmpty();
            m_rightMenu.anchor = i;
            if (previous != nullptr)
                DrawItem(dc, previous, strip, (previousState & kStateFirst) | kStateRightMenu | 0xC0, 0,
                         cellSize);
            else
                DrawMenuAndAddButtons(dc, CRect(strip.left, strip.top, strip.left, strip.bottom),
                                      kStateRightMenu | kStateLast);
            break;
        }
        previous = item;
        previousState = state;
        // The next tab starts inside the end of this one: after a tab ending at 160 with an
        // overlap of 2 it starts at 158. An overlap of 6 or more moves nothing here.
        if (m_nOverlap < 6)
            (IsHorizontal() ? strip.left : strip.top) -= m_nOverlap;
    }
    // The current tab, then the hot one, drawn again over their neighbours' edges.
    for (int index : {static_cast<int>(m_nCurrent), m_nHot != m_nCurrent ? static_cast<int>(m_nHot) : -1}) {
        ZovTCItem* item = GetTCItem(index);
        if (item != nullptr && !item->rect.IsRectEmpty())
            DrawItem(dc, item, strip, kStateCurrent | kStatePlaced, kPaintHighlight, cell);
    }
    if (!m_close.image.IsValid())
        return;
    // The anchor tab itself had no room and has an empty rectangle, so the loop may include it
    // without drawing a button for it.
    int lastWithClose = m_rightMenu.anchor >= 0 ? m_rightMenu.anchor : count - 1;
    for (int i = std::max<int>(0, m_nFirstVisible); i <= lastWithClose; ++i) {
        ZovTCItem* item = GetTCItem(i);
        if (item != nullptr && !item->rect.IsRectEmpty())
            DrawCloseButton(dc, item, i == m_nHotClose ? kStateHotClose : 0);
    }
}

// Works in the part PaintSkinned cut from the strip, less m_nButtonAreaWidth at its far end. In a
// bar of several rows the items take the height of the first row: 60 pixels and 3 rows give 20.
void CZovCoolTab::PaintRightItems(CDC* dc, CRect strip) {
    CRect area = strip;
    area.left = strip.right;
    area.right = strip.right + GetRightAreaWidth() - m_nButtonAreaWidth;
    if (m_dwStyle & kStyleMultiRow)
        area.bottom = area.top + area.Height() / std::max<int>(1, m_nRows);
    for (auto& item : m_rightItems)
        if (item != nullptr && !DrawItem(dc, item.get(), area, 0, kPaintRightSide, 0))
            break;
}

// The order of the steps matters, since later ones replace earlier ones. A text 40 wide with a
// margin of 5 and a close image gives 40 + 10 + 14 = 64; a fixed-width cell then overrides that,
// and an item with an image is 14 whatever came before. The cell is 0 for leading and right-side
// items, so it does not limit them.
int CZovCoolTab::ItemWidth(ZovTCItem* item, DWORD state, DWORD, int cell) {
    int text = TextWidth(item->text);
    int width = text + 2 * m_nCaptionMargin;
    if (HasEdgeImage() && item->id != ZovTCItem::kIdLeftToggle)
        width += 8;
    if (m_close.image.IsValid() && !(state & kStateLeading))
        width += 14;
    if ((m_dwStyle & kStyleMultiRow) && cell > 0)
        width = std::min(cell, item->text.GetLength() < 9 ? text + 6 + (HasEdgeImage() ? 16 : 0) : text);
    if ((m_dwStyle & kStyleFixedWidth) && cell > 0 && !(state & kStateLeading))
        width = cell;
    if (item->image >= 0)
        width = 14;
    // The arrow is added last so that no fixed width can swallow it. dropWidth is stored on the
    // item because the highlight fill leaves that part out.
    if (item->IsGroupTab()) {
        item->dropWidth = static_cast<short>(TextWidth(" ▲"));
        width += item->dropWidth;
    }
    return width;
}

// Measures, places and draws one item. FALSE means there was no room: nothing was drawn, and the
// caller should stop. A call with kStatePlaced or kPaintHighlight skips the placing, so the item
// must already hold the rectangle of this paint.
BOOL CZovCoolTab::DrawItem(CDC* dc, ZovTCItem* item, CRect& strip, DWORD state, DWORD painterFlags,
                           int cell) {
    const BOOL horizontal = IsHorizontal();
    if (!(painterFlags & kPaintHighlight) && !(state & kStatePlaced)) {
        if ((state & kStateLeftMenu) && item->id == ZovTCItem::kIdLeftToggle)
            (horizontal ? strip.left : strip.top) += 16;
        int width = ItemWidth(item, state, painterFlags, cell);
        int room = horizontal ? strip.Width() : strip.Height();
        // Room is kept behind the item for what may have to follow it: 16 pixels, or 48 with the
        // add button style. An item 60 wide therefore needs 76 or 108 pixels of strip.
        int need = width + ((m_dwStyle & kStyleAddButton) ? 48 : 16);
        if (room < need)
            return FALSE;
        if (horizontal)
            item->rect.SetRect(strip.left, strip.top, strip.left + width, strip.bottom);
        else
            item->rect.SetRect(strip.left, strip.top, strip.right, strip.top + width);
        (horizontal ? strip.left : strip.top) += width;
    }
    DrawItemFill(dc, item, state, painterFlags);
    dc->SetTextColor(ItemTextColour(item, state, painterFlags));
    DrawItemContent(dc, item, painterFlags);
    // The first pass has already drawn the menu images and the add button; a highlight repeats
    // just the item itself.
    if (painterFlags & kPaintHighlight)
        return TRUE;
    if ((state & kStateLeftMenu) && m_leftMenu.image.IsValid()) {
        // The left menu's rectangle ends where the item starts, or reaches 10 pixels into it with
        // an edge image: for an item at 100 that is 84 to 100, or 94 to 110.
        int left = item->rect.left - 16 + (HasEdgeImage() ? 10 : 0);
        m_leftMenu.rect.SetRect(left, item->rect.top, left + 16, item->rect.bottom);
        m_leftMenu.image.Draw(dc->m_hDC, m_leftMenu.rect);
    }
    if (state & (kStateRightMenu | kStateLast))
        DrawMenuAndAddButtons(dc, item->rect, state);
    return TRUE;
}

// Chooses the background by pass first, then by direction. Right-side items get no fill, and
// horizontal leading items without an item picture get none either, so the bar's background shows
// behind their text.
void CZovCoolTab::DrawItemFill(CDC* dc, ZovTCItem* item, DWORD state, DWORD painterFlags) {
    const CRect& rect = item->rect;
    if (painterFlags & kPaintHighlight) {
        if (m_skin.advanced) {
            // The gradient stops short of a group tab's arrow, whose part keeps the normal fill
            // from the first pass.
            FillGradient(dc, CRect(rect.left, rect.top, rect.right - item->dropWidth, rect.bottom),
                         m_skin.selectedStart, m_skin.selectedEnd, m_skin.selectedDirection);
            return;
        }
        dc->FillSolidRect(&rect, SettingsColour(kActiveFillColour, RGB(0, 0, 255)));
        if (m_dwStyle & kStyleTop) {
            CRect frame = rect;
            // This frame lies one pixel outside the tab, on its neighbours. That is why the
            // highlight has to be drawn after them.
            frame.InflateRect(1, 1);
            dc->Draw3dRect(&frame, m_skin.line, m_skin.line);
        }
        return;
    }
    if (painterFlags & kPaintRightSide)
        return;
    if (IsHorizontal()) {
        if (!HasEdgeImage() && m_skin.itemBack.IsValid() && item->image < 0) {
            m_skin.itemBack.Draw(dc->m_hDC, CRect(rect.left, rect.top - 1, rect.right + 1, rect.bottom + 1));
            return;
        }
        if (state & kStateLeading)
            return;
        // One pixel column is left between neighbouring tabs.
        dc->FillSolidRect(CRect(rect.left, rect.top, rect.right - 1, rect.bottom),
                          SettingsColour(kTabFillColour, RGB(120, 120, 120)));
        return;
    }
    // In a vertical bar an item has the bar's own background, and one line in the tab colour at
    // its foot divides it from the next.
    dc->FillSolidRect(&rect, SettingsColour(kBarBackgroundColour, RGB(0, 0, 0)));
    dc->FillSolidRect(CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom),
                      SettingsColour(kTabFillColour, RGB(120, 120, 120)));
}

// The order of the tests is the order of precedence: an advanced skin's colours, then the
// highlight, then the fixed colours of a top bar, then the settings. Under an advanced skin a
// highlighted leading item keeps its fixed text colour.
COLORREF CZovCoolTab::ItemTextColour(const ZovTCItem* item, DWORD state, DWORD painterFlags) const {
    const BOOL leading = (state & kStateLeading) != 0;
    const BOOL highlight = (painterFlags & kPaintHighlight) != 0;
    if (m_skin.advanced)
        return leading ? m_skin.fixedText : highlight ? m_skin.pressedText : m_skin.standardText;
    if (highlight)
        return leading ? RGB(255, 255, 255) : SettingsColour(kActiveTextColour, RGB(255, 255, 255));
    if (m_dwStyle & kStyleTop)
        return leading ? kClassicLeadingText : RGB(0, 0, 0);
    if (leading && (item->text == "指标" || item->text == "模板"))
        return SettingsColour(kSelectorTextColour, RGB(229, 229, 229));
    return leading ? SettingsColour(kLeadingTextColour, kClassicLeadingText)
                   : SettingsColour(kTabTextColour, RGB(229, 229, 229));
}

void CZovCoolTab::DrawItemContent(CDC* dc, ZovTCItem* item, DWORD) {
    CRect rect = item->rect;
    if (item->image >= 0 || item->id == ZovTCItem::kIdLeftToggle) {
        // The picture files of these items are not shipped; their text stands in.
        ::DrawText(dc->m_hDC, item->text, item->text.GetLength(), &rect,
                   DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    CString text = item->text;
    if (item->IsGroupTab())
        text += (m_dwStyle & kStyleTop) ? " ▼" : " ▲";
    if (IsHorizontal()) {
        ::DrawText(dc->m_hDC, text, text.GetLength(), &rect,
                   DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        return;
    }
    // One character a line, two-byte characters kept whole, centred as a block.
    std::vector<CString> lines;
    for (int i = 0; i < text.GetLength();) {
        // A byte from 0x81 up begins a two-byte character if another byte follows, so a stray lead
        // byte at the end counts as one. The cast matters where char is signed, as such bytes
        // would otherwise be negative.
        int bytes = (static_cast<BYTE>(text[i]) >= 0x81 && i + 1 < text.GetLength()) ? 2 : 1;
        lines.push_back(text.Mid(i, bytes));
        i += bytes;
    }
    SIZE line{};
    ::GetTextExtentPoint32(dc->m_hDC, "文", 2, &line);
    // The gap of 2 pixels lies between lines, not after the last. Two characters 12 high make a
    // block of 26; in a tab 50 high the first starts 12 below the top and the second 14 further
    // down.
    int height = static_cast<int>(lines.size()) * (line.cy + 2) - 2;
    int y = rect.top + (rect.Height() - height) / 2;
    for (const CString& piece : lines) {
        CRect row(rect.left, y, rect.right, y + line.cy);
        ::DrawText(dc->m_hDC, piece, piece.GetLength(), &row, DT_CENTER | DT_SINGLELINE);
        y += line.cy + 2;
    }
}

void CZovCoolTab::DrawCloseButton(CDC* dc, ZovTCItem* item, DWORD state) {
    const CRect& rect = item->rect;
    // The picture holds two frames side by side, the normal one at 0 and the hot one at 16. Draw
    // is given the whole picture moved left by the frame's offset, so for a place at 80 the hot
    // picture starts at 64 and its column 16 lands on 80.
    CRect source = (state & kStateHotClose) ? CRect(16, 0, 32, 34) : CRect(0, 0, 16, 34);
    CRect place;
    if (IsHorizontal()) {
        int left = rect.right - 10 - 16;
        int top = rect.top + (rect.Height() - 34) / 2;
        place.SetRect(left, top, left + 16, top + 34);
        item->closeRect.SetRect(left + 5, 10, left + 13, 20);
    } else {
        int top = rect.bottom - 22;
        place.SetRect(rect.left + (rect.Width() - 16) / 2, top, rect.left + (rect.Width() - 16) / 2 + 16,
                      top + 34);
        item->closeRect.SetRect(place.left + 5, top + 14, place.left + 13, top + 24);
    }
    m_close.image.Draw(dc->m_hDC, place.left - source.left, place.top, m_close.image.GetWidth(), 34, &place);
}

// Lays out from the right edge of the given rectangle: the menu image first, if asked for, then
// the add button 10 pixels behind it. Both rectangles are stored even when their pictures are not
// valid. The add button needs its style as well as kStateLast.
void CZovCoolTab::DrawMenuAndAddButtons(CDC* dc, const CRect& after, DWORD state) {
    int x = after.right;
    if (state & kStateRightMenu) {
        x += HasEdgeImage() ? 16 : 5;
        int top = after.top + (after.Height() - 16) / 2;
        m_rightMenu.rect.SetRect(x, top, x + 16, top + 16);
        if (m_rightMenu.image.IsValid())
            m_rightMenu.image.Draw(dc->m_hDC, m_rightMenu.rect);
        x = m_rightMenu.rect.right;
    }
    if (!(m_dwStyle & kStyleAddButton) || !(state & kStateLast))
        return;
    x += 10;
    CRect client;
    GetClientRect(&client);
    int top = client.top + (client.Height() - 34) / 2;
    m_add.rect.SetRect(x, top, x + 32, top + 34);
    if (m_add.image.IsValid()) {
        m_add.image.Draw(dc->m_hDC, x, top, m_add.image.GetWidth(), 34, &m_add.rect);
        return;
    }
    // Without the skin's picture the add button is a plus in a frame.
    CRect box(x + 8, client.top + 2, x + 24, client.bottom - 2);
    COLORREF ink = SettingsColour(kLeadingTextColour, RGB(68, 68, 68));
    dc->Draw3dRect(&box, ink, ink);
    CPoint centre = box.CenterPoint();
    dc->FillSolidRect(box.left + 3, centre.y, box.Width() - 6, 1, ink);
    dc->FillSolidRect(centre.x, box.top + 3, 1, box.Height() - 6, ink);
}
