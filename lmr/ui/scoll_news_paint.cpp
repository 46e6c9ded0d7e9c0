// The news bar's strip: items measured and drawn once into a long bitmap, a view onto it that the
// timer moves a few pixels at a time and that wraps round from the strip's end to its start, the
// pause while the pointer rests on an item, and the window's painting and sizing.
#include "lmr/ui/scoll_news_ctrl.h"
#include "lmr/ui/scoll_news_shared.h"

#include "lmr/settings/public_data.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

#include <algorithm>

namespace {

constexpr int kIconSize = 16;
// Length of the rectangle that items are measured in along the scroll direction. The strip's real
// length is summed up in RecalcLayout.
constexpr int kLongStrip = 5000;
// Added once, after the last item and on top of the item gap: with a gap of 5 the strip's start
// follows 25 pixels after the last item.
constexpr int kEndGap = 20;
constexpr int kColumnWidthInA = 10;
constexpr int kLinePadding = 8;
constexpr int kButtonWidth = 17;
constexpr int kGripSize = 30;
constexpr int kMiddleProbeDown = 3;

// The list belongs to the shared state and may be null; IsValidImage checks that before an icon is
// drawn.
CImageList* Icons() {
    return Shared().icons.get();
}

// Measuring and drawing both ask this, so an item without a usable icon neither reserves the 16
// pixels nor shifts its text.
bool IsValidImage(int image) {
    return image >= 0 && Icons() != nullptr && image < Icons()->GetImageCount();
}

// The bar font, or the device's own when it could not be made.
class BarFontSelection {
public:
    explicit BarFontSelection(CDC* dc)
        : m_select(dc->GetSafeHdc(), CScollNewsCtrl::BarFont() != nullptr
                                         ? CScollNewsCtrl::BarFont()->GetSafeHandle()
                                         : nullptr) {}

private:
    platform::ScopedSelect m_select;
};

// Measures with whatever font is selected at the time, so a BarFontSelection must be alive in the
// caller.
CSize SizeOfA(CDC* dc) {
    CSize size;
    ::GetTextExtentPoint32(dc->GetSafeHdc(), "A", 1, &size);
    return size;
}

// With DT_CALCRECT the area is resized to the text and nothing is drawn; otherwise the area is
// only read.
void DrawItemText(CDC* dc, const CString& text, CRect* area, UINT format) {
    ::DrawText(dc->GetSafeHdc(), text, text.GetLength(), area, format);
}

} // namespace

// Works in two passes. With kMeasure it places the item at the top left of out and stores the
// result in rect; with other modes it draws into the stored rect and ignores out. An item must
// therefore be measured before it is drawn.
CRect CScollNewsCtrl::general_attribs::Draw(CRect out, CDC* dc, WORD mode) {
    BarFontSelection font(dc);
    if (mode == kMeasure) {
        CRect measured = out;
        if (fields.empty()) {
            DrawItemText(dc, text, &measured, DT_CALCRECT | DT_WORDBREAK);
        } else {
            // An item with fields is sized by the number of columns and not by its values, so new
            // values fit the old rectangle. With an A 8 pixels wide and 5 columns it is 10 * 8 * 5
            // = 400 wide, before the icon and the spare pixel.
            const CSize a = SizeOfA(dc);
            measured.right = measured.left + kColumnWidthInA * a.cx * static_cast<int>(Columns().size());
            measured.bottom = measured.top + a.cy;
        }
        // Must match the icon width and the 1 pixel that the drawing pass puts before the text, or
        // the text would lose its right end.
        measured.right += 1 + (IsValidImage(image) ? kIconSize : 0);
        rect = CRect(out.left, out.top, measured.right, measured.bottom);
        return rect;
    }
    int textLeft = rect.left;
    if (IsValidImage(image)) {
        Icons()->Draw(dc, image, CPoint(rect.left, rect.top + (rect.Height() - kIconSize) / 2),
                      ILD_TRANSPARENT);
        textLeft += kIconSize;
    }
    textLeft += 1;
    dc->SetTextColor(Settings().scrollTextColour);
    if (fields.empty()) {
        CRect area(textLeft, rect.top, rect.right, rect.bottom);
        // Multi-line text has to break into lines as it did when it was measured.
        const UINT lines = (mode & kNewsBarMultiLine) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
        DrawItemText(dc, text, &area, format | lines);
        return rect;
    }
    const std::vector<UINT>& columns = Columns();
    // Undoes the measuring: a rectangle 417 wide with an icon leaves 400 for 5 columns, 80 each.
    // The max avoids a division by zero when no columns are chosen.
    const int width = (rect.right - textLeft) / std::max<int>(1, static_cast<int>(columns.size()));
    const UINT line = DT_SINGLELINE | DT_VCENTER;
    for (size_t k = 0; k < columns.size(); ++k) {
        const int left = textLeft + width * static_cast<int>(k);
        // The first column shows the item's own text, whichever column id stands there.
        if (k == 0) {
            CRect area(left, rect.top, left + width, rect.bottom);
            DrawItemText(dc, text, &area, line);
            continue;
        }
        // A value that has not come in leaves its cell blank; the cells after it keep their
        // places.
        const auto found = fields.find(columns[k]);
        if (found == fields.end())
            continue;
        // The sign character picks the rise, fall or flat colour and is not shown.
        GetPublicData()->DrawSignedText(dc->GetSafeHdc(), found->second, left + width, rect.top,
                                        static_cast<COLORREF>(-1), 0, 1, 0, 1, left + width, rect.bottom,
                                        line | DT_RIGHT, static_cast<COLORREF>(-1));
    }
    return rect;
}

int CScollNewsCtrl::GetLineHeight() {
    CClientDC dc(this);
    BarFontSelection font(&dc);
    return SizeOfA(&dc).cy + kLinePadding;
}

// Measures the items end to end, draws the strip anew and sets the scroll offset just behind keep,
// so that the item after it starts the view. With null, or an item not in the list, the offset is
// 0.
void CScollNewsCtrl::RecalcLayout(const general_attribs* keep) {
    // Remembered so that a bar that stood still before the layout does not start to run because of
    // it.
    const bool running = m_timer != 0;
    if (running)
        KillTimer(m_timer);
    m_timer = 0;
    const bool multi = IsMultiLine();
    const int gap = Settings().itemGap;
    // Strip coordinates, beginning at 0,0 wherever the view lies in the window; HitTest and
    // CopyStrip convert between the two.
    CRect start(0, 0, m_view.Width(), m_view.Height());
    if (multi)
        start.bottom = kLongStrip;
    else
        start.right = kLongStrip;
    m_offset = 0;
    m_stripLength = 0;
    int lastHeight = 0;
    {
        // The enclosing block releases this DC before RenderStrip takes its own.
        CClientDC dc(this);
        for (size_t i = 0; i < m_items.size(); ++i) {
            general_attribs& item = *m_items[i];
            const CRect measured = item.Draw(start, &dc, kMeasure);
            int advance = 0;
            if (multi) {
                start.top = measured.bottom + gap;
                advance = measured.Height() + gap;
            } else {
                start.left = measured.right + gap;
                advance = measured.Width() + gap;
            }
            // Two items 100 and 120 wide with a gap of 5 give 105, then 105 + 125 + 20 = 250.
            m_stripLength += advance + (i + 1 == m_items.size() ? kEndGap : 0);
            lastHeight = measured.Height();
            // Compared by address. In the same example keeping the first item gives 105, where the
            // second begins; keeping the last gives 250, the full length, which shows the strip
            // from its start.
            if (&item == keep)
                m_offset = m_stripLength;
        }
    }
    // Takes the last item's height for the whole strip, and turns negative if that item is taller
    // than the view. Multi-line bars leave the value alone, as their hit test and copying do not
    // use it.
    if (!multi)
        m_centring = static_cast<SHORT>((m_view.Height() - lastHeight) / 2);
    RenderStrip();
    if (running)
        RestartTimer(1);
    Invalidate(FALSE);
}

// Draws the items at the rectangles stored by the last measuring, so it runs after m_stripLength
// and those rectangles are up to date.
void CScollNewsCtrl::RenderStrip() {
    m_strip.DeleteObject();
    const bool multi = IsMultiLine();
    m_stripSize = multi ? CSize(m_view.Width(), m_stripLength) : CSize(m_stripLength, m_view.Height());
    // Leaves the bitmap handle null for an empty strip or view. OnPaint and DrawIntoStrip test for
    // that and do nothing.
    if (m_stripSize.cx <= 0 || m_stripSize.cy <= 0)
        return;
    CClientDC screen(this);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    // Made to match the screen DC: a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with it would have no colours.
    m_strip.CreateCompatibleBitmap(&screen, m_stripSize.cx, m_stripSize.cy);
    platform::ScopedSelect bitmap(memory.GetSafeHdc(), m_strip.GetSafeHandle());
    memory.FillSolidRect(0, 0, m_stripSize.cx, m_stripSize.cy, Settings().scrollBackColour);
    memory.SetBkMode(TRANSPARENT);
    for (const auto& item : m_items)
        item->Draw(item->rect, &memory, Settings().flags & (kNewsBarMultiLine | kNewsBarSingleLine));
}

// Redraws one item in place, without a new layout, so its rectangle must still fit. The window is
// not invalidated here; the change shows at the next repaint.
void CScollNewsCtrl::DrawIntoStrip(general_attribs& item) {
    if (m_strip.GetSafeHandle() == nullptr)
        return;
    CClientDC screen(this);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    platform::ScopedSelect bitmap(memory.GetSafeHdc(), m_strip.GetSafeHandle());
    memory.SetBkMode(TRANSPARENT);
    // Text is drawn with a transparent background, so without this fill the new text would lie
    // over the old.
    memory.FillSolidRect(&item.rect, Settings().scrollBackColour);
    item.Draw(item.rect, &memory, Settings().flags & (kNewsBarMultiLine | kNewsBarSingleLine));
}

// Picks the item that RecalcLayout should keep, or null when the probed point is on no item.
const CScollNewsCtrl::general_attribs* CScollNewsCtrl::GetMiddleItem() const {
    const int hit = HitTest(CPoint(m_view.CenterPoint().x, m_view.top + kMiddleProbeDown));
    if (hit < 0)
        return nullptr;
    if (!IsMultiLine())
        return GetItem(hit);
    // The probe lies near the top of the view, so in multi-line mode it finds the top item.
    // Returning the one before it makes the top item start the view again. For item 0 that is the
    // last item, whose offset is the full length.
    return GetItem(hit == 0 ? GetItemCount() - 1 : hit - 1);
}

int CScollNewsCtrl::AlongAxis(CPoint point) const {
    return IsMultiLine() ? point.y - m_view.top : point.x - m_view.left;
}

int CScollNewsCtrl::ViewExtent() const {
    return IsMultiLine() ? m_view.Height() : m_view.Width();
}

// Gives the index of the item under a client point, or -1 for a gap or an empty strip.
int CScollNewsCtrl::HitTest(CPoint client) const {
    if (m_stripLength <= 0)
        return -1;
    const bool multi = IsMultiLine();
    // With a strip of 250 and an offset of 200, a point 80 into the view gives 280, which is past
    // the end and becomes 30.
    int along = AlongAxis(client) + m_offset;
    if (along >= m_stripLength)
        along -= m_stripLength;
    const CPoint strip =
        multi ? CPoint(client.x - m_view.left, along) : CPoint(along, client.y - m_view.top - m_centring);
    // The last gap pixels of the item's own rectangle do not count as the item: with a gap of 5,
    // an item from 0 to 100 is hit from 0 to 94.
    const int gap = Settings().itemGap;
    for (int i = 0; i < GetItemCount(); ++i) {
        CRect rect = m_items[static_cast<size_t>(i)]->rect;
        if (multi)
            rect.bottom -= gap;
        else
            rect.right -= gap;
        if (rect.PtInRect(strip))
            return i;
    }
    return -1;
}

// Only floating bars have a grip: in multi-line mode the title strip up to the button, otherwise a
// square of 30 pixels at the left that lies over the passing items.
bool CScollNewsCtrl::IsOnGrip(CPoint client) const {
    if (!IsFloating())
        return false;
    CRect area;
    GetClientRect(&area);
    const CRect grip = IsMultiLine()
                           ? CRect(area.left, 0, area.right - kButtonWidth, kTitleStripHeight)
                           : CRect(area.left, area.top, area.left + kGripSize, area.top + kGripSize);
    return grip.PtInRect(client) != FALSE;
}

// Any running timer is stopped first, so a bar has at most one and a changed interval takes
// effect. Passing 0 just stops it, as does an interval of 0 in the settings.
void CScollNewsCtrl::RestartTimer(int start) {
    if (m_timer != 0)
        KillTimer(m_timer);
    // Zero stands for no timer; RecalcLayout and SetCursorFor rely on that.
    m_timer = 0;
    if (start != 0 && Settings().scrollInterval != 0 && m_hWnd != nullptr)
        m_timer = SetTimer(OwnTimerId(), static_cast<UINT>(Settings().scrollInterval), nullptr);
}

void CScollNewsCtrl::RestartAllTimers(int start) {
    for (CScollNewsCtrl* bar : Bars())
        bar->RestartTimer(start);
}

void CScollNewsCtrl::OnTimer(UINT_PTR id) {
    if (id != OwnTimerId()) {
        CWnd::OnTimer(id);
        return;
    }
    if (!IsWindowVisible())
        return;
    NewsBarShared& shared = Shared();
    // Despite its name, the flag is true while the strip may move and false while the pointer
    // rests on an item. It is set further down, so this tick uses what an earlier one found: the
    // strip takes one more step after the pointer arrives, and starts one tick after it leaves.
    if (shared.hoverPause) {
        const int step = Settings().scrollStep;
        if (Settings().scrollDirection == kNewsScrollBackward) {
            m_offset -= step;
            // Going back past 1 continues at the full length, and going forward past the length
            // continues at 1. With step 3 and length 100, 99 becomes 102 and then 1.
            if (m_offset < 1)
                m_offset = m_stripLength;
        } else {
            m_offset += step;
            if (m_offset > m_stripLength)
                m_offset = 1;
        }
    }
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // Needs screen coordinates, so it comes before ScreenToClient changes the point in place. It
    // also tells when another window covers the bar under the pointer.
    const HWND under = ::WindowFromPoint(cursor);
    ScreenToClient(&cursor);
    if (!m_view.PtInRect(cursor) || under != m_hWnd) {
        shared.hoverPause = true;
    } else if (!IsOnGrip(cursor)) {
        const bool onItem = HitTest(cursor) >= 0;
        ::SetCursor(onItem ? shared.handCursor : shared.normalCursor);
        shared.hoverPause = !onItem;
        if (!shared.hoverPause)
            return;
    }
    // On the move grip the cursor stays the mover's, and the strip runs on and is shown moving.
    InvalidateRect(&m_view, FALSE);
}

void CScollNewsCtrl::OnPaint() {
    // Constructed before the early return, because it validates the window; otherwise WM_PAINT
    // would keep coming for an empty bar.
    CPaintDC paint(this);
    if (m_strip.GetSafeHandle() == nullptr)
        return;
    // The view is put together off screen and copied in one go, so the cleared background never
    // flashes up between steps.
    CDC buffer;
    buffer.CreateCompatibleDC(&paint);
    CBitmap bufferBitmap;
    // A narrow window can leave no width once the button has taken its 17 pixels, hence the
    // minimum of 1.
    bufferBitmap.CreateCompatibleBitmap(&paint, std::max(1, m_view.Width()), std::max(1, m_view.Height()));
    platform::ScopedSelect bufferSelection(buffer.GetSafeHdc(), bufferBitmap.GetSafeHandle());
    buffer.FillSolidRect(0, 0, m_view.Width(), m_view.Height(), Settings().scrollBackColour);
    buffer.SetBkMode(TRANSPARENT);
    // Goes straight to the window, since the title strip lies above the view and the buffer covers
    // the view only.
    if (IsFloating() && IsMultiLine() && Shared().painter)
        PaintTitleStrip(paint);
    CDC strip;
    strip.CreateCompatibleDC(&paint);
    platform::ScopedSelect stripSelection(strip.GetSafeHdc(), m_strip.GetSafeHandle());
    CopyStrip(buffer, strip);
    // Drawn after the strip has been copied, so the icon stays on top of the items that pass
    // beneath it.
    if (IsFloating() && !IsMultiLine()) {
        if (HICON icon = ::LoadIcon(nullptr, MAKEINTRESOURCE(10111)))
            ::DrawIconEx(buffer.GetSafeHdc(), 0, 0, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
    }
    paint.BitBlt(m_view.left, m_view.top, m_view.Width(), m_view.Height(), &buffer, 0, 0, SRCCOPY);
}

void CScollNewsCtrl::PaintTitleStrip(CDC& target) {
    CDC title;
    title.CreateCompatibleDC(&target);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&target, std::max(1, m_view.Width()), kTitleStripHeight);
    platform::ScopedSelect selection(title.GetSafeHdc(), bitmap.GetSafeHandle());
    // Stops 16 pixels short of the right end, where the menu button sits: in a view 300 wide the
    // fill ends at 284 and the button begins at 283.
    const CRect rect(0, 0, m_view.Width() - kIconSize, kTitleStripHeight);
    title.FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    Shared().painter(&title, CRect(rect.left, rect.top, rect.right - 1, rect.bottom), 1);
    target.BitBlt(m_view.left, 0, m_view.Width(), kTitleStripHeight, &title, 0, 0, SRCCOPY);
}

// Copies the rest of the strip from the offset, then whole strips from the start until the view is
// full. With length 250, offset 200 and a view of 600 the pieces start at 0, 50, 300 and 550. The
// length must be above 0 or the loops would not end; OnPaint gets here only with a strip bitmap,
// which RenderStrip makes only for a positive length.
void CScollNewsCtrl::CopyStrip(CDC& buffer, CDC& strip) {
    const int extent = ViewExtent();
    const int shown = std::min(m_stripLength - m_offset, extent);
    if (IsMultiLine()) {
        if (shown > 0)
            buffer.BitBlt(0, 0, m_view.Width(), shown, &strip, 0, m_offset, SRCCOPY);
        for (int at = std::max(shown, 0); at < extent; at += m_stripLength)
            buffer.BitBlt(0, at, m_view.Width(), std::min(m_stripLength, extent - at), &strip, 0, 0, SRCCOPY);
        return;
    }
    if (shown > 0)
        buffer.BitBlt(0, m_centring, shown, m_view.Height(), &strip, m_offset, 0, SRCCOPY);
    for (int at = std::max(shown, 0); at < extent; at += m_stripLength)
        buffer.BitBlt(at, m_centring, std::min(m_stripLength, extent - at), m_view.Height(), &strip, 0, 0,
                      SRCCOPY);
}

void CScollNewsCtrl::SetCursorFor(CPoint client) {
    const NewsBarShared& shared = Shared();
    if (IsOnGrip(client)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
        return;
    }
    // A strip that fits the view gets its cursor here on each move. For a longer one OnTimer sets
    // the cursor while the timer runs, as items pass under a resting pointer.
    if (m_stripLength <= ViewExtent()) {
        const bool onItem = m_view.PtInRect(client) && HitTest(client) >= 0;
        ::SetCursor(onItem ? shared.handCursor : shared.normalCursor);
        return;
    }
    if (m_timer == 0)
        ::SetCursor(shared.normalCursor);
}

void CScollNewsCtrl::OnMouseMove(UINT, CPoint point) {
    SetCursorFor(point);
}

void CScollNewsCtrl::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // The view starts again from the full client area each time, because PlaceMenuButton cuts the
    // button's share off it.
    GetClientRect(&m_view);
    PlaceMenuButton();
    // The middle item is looked up before the layout resets the offset, so it uses the new view
    // with the old scroll position.
    RecalcLayout(GetMiddleItem());
}

// Shrinks m_view as well as moving the button, so it must run once for each fresh client
// rectangle. A client area 280 wide leaves a view of 263.
void CScollNewsCtrl::PlaceMenuButton() {
    CRect button;
    if (IsFloating() && IsMultiLine()) {
        // The button takes the title strip's right end, which the tickers leave free.
        button = CRect(m_view.right - kButtonWidth, m_view.top, m_view.right, m_view.top + kTitleStripHeight);
        m_view.top += kTitleStripHeight;
    } else {
        m_view.right -= kButtonWidth;
        button = CRect(m_view.right, m_view.top, m_view.right + kButtonWidth, m_view.bottom);
    }
    // A size message can arrive before the button has been created; the view is cut all the same.
    if (m_button != nullptr && m_button->m_hWnd != nullptr) {
        m_button->MoveWindow(&button);
        m_button->ShowWindow(SW_SHOW);
    }
}

void CScollNewsCtrl::OnSizing(UINT side, LPRECT rect) {
    CWnd::OnSizing(side, rect);
    if (IsFloating())
        FitFloatingRect(rect);
}

// Changes the rectangle in place, moving only its bottom and right edges. A single-line bar gets
// exactly one line of height, a multi-line bar at least one.
void CScollNewsCtrl::FitFloatingRect(LPRECT rect) {
    const int line = GetLineHeight();
    if (!IsMultiLine())
        rect->bottom = rect->top + line;
    else if (rect->bottom - rect->top < line)
        rect->bottom = rect->top + line;
    if (rect->right - rect->left < kMinFloatingWidth)
        rect->right = rect->left + kMinFloatingWidth;
}
