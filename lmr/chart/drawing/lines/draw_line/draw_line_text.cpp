/*
 * Paints a text box on the chart, moves it and lets the user edit it in a child edit control.
 * StartEdit opens the control over the box, and CommitEdit takes the result back and fits the box
 * to it. Painting goes from the anchors to pixels, then resizes m_rect to the measured text, and
 * hit testing and the edit control work from that rectangle. The font object is built from the
 * name, size and style fields, so MakeFont must run again after any of them changes. The shared
 * textEditing switch is set while editing is under way.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_text.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_edit.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/text_extent.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/settings/public_data.h"

#include "common/config/uo_tools.h"
#include "common/config/whole_characters.h"
#include "platform/base/archive.h"
#include "platform/base/gbk.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_dc.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Name of the chart font used when the text has no font of its own.
constexpr const char* kTextChartFont = "图形坐标刻度";
constexpr int kTextMargin = 16;
constexpr int kUprightExtra = 32;
// Limits the measuring loop, not the text: after 21 pieces whatever remains is measured as one
// last piece, so the count never exceeds 22.
constexpr int kMostMeasuredLines = 21;
constexpr int kFewestEditChars = 18;

SIZE ExtentOf(CDC* dc, std::string_view piece) {
    return TextExtentOf(*dc, piece.data(), static_cast<int>(piece.size()));
}

// Keys that never open the edit box: Tab, Esc, space to Help (paging, arrows, Insert, Delete) and
// the function keys.
bool IsEditOpener(UINT key) {
    return key != VK_TAB && key != VK_ESCAPE && !(key >= 32 && key <= 47) && !(key >= 112 && key <= 135);
}

} // namespace

// Folds A to Z only in single-byte characters. The second byte of a GBK character can have the
// value of a letter, so folding byte by byte would make two different characters equal; such pairs
// are compared whole. Neither argument may be null.
bool EqualIgnoringAsciiCase(const char* a, const char* b) {
    const std::string_view x(a), y(b);
    if (x.size() != y.size())
        return false;
    for (size_t i = 0; i < x.size();) {
        const size_t length = platform::GbkCharLength(x, i);
        if (length == 1) {
            const auto fold = [](char c) {
                return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            };
            if (fold(x[i]) != fold(y[i]))
                return false;
        } else if (x.substr(i, length) != y.substr(i, length)) {
            return false;
        }
        i += length;
    }
    return true;
}

CDrawLText::CDrawLText(const RECT& rect, DrawLineHost* host) : CDrawLine(rect, host) {
    std::strncpy(text, kPlaceholder, kTextSize - 1);
    LoadPenDefaults("Text");
    LoadFontDefaults("Text");
    // Comes after the defaults are loaded, because the font is built from them.
    MakeFont();
    InitShownInPeriods();
}

CDrawLText::~CDrawLText() {
    if (editBox != nullptr) {
        if (editBox->m_hWnd != nullptr && ::IsWindow(editBox->m_hWnd)) {
            // A hidden box is not being edited, so the switch is cleared only for a visible one.
            if (editBox->IsWindowVisible())
                GetDrawLineSwitches().textEditing = 0;
            // The link back is cut before the window goes, because destroying a window sends it
            // messages, and those must not reach this object through owner during its destruction.
            editBox->owner = nullptr;
            editBox->DestroyWindow();
        }
        delete editBox;
    }
}

// An empty font name leaves font null, and ShownFont then falls back to the chart font.
void CDrawLText::MakeFont() {
    font.reset();
    if (!fontName.IsEmpty())
        font.reset(CUOTools::CreateFontByName(fontName, fontSize, fontStyle));
}

CFont* CDrawLText::ShownFont() const {
    return font ? font.get() : FindChartFont(kTextChartFont);
}

// Both directions must keep the same order: the base part, reserved, then a block of kTextSize
// bytes whatever the length of the text. A short block throws on reading, and the last byte is
// forced to zero because the stored bytes need not end in one.
void CDrawLText::Serialize(CArchive& ar) {
    CDrawLine::Serialize(ar);
    if (ar.IsStoring()) {
        ar << reserved;
        ar.Write(text, kTextSize);
        return;
    }
    ar >> reserved;
    if (ar.Read(text, kTextSize) != kTextSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    text[kTextSize - 1] = '\0';
}

void CDrawLText::CopyStateFrom(const CDrawLine& other) {
    CDrawLine::CopyStateFrom(other);
    // A source of another type passes on only the base state and leaves the text alone.
    if (const auto* source = dynamic_cast<const CDrawLText*>(&other); source != nullptr) {
        std::memcpy(text, source->text, sizeof(text));
        reserved = source->reserved;
    }
    // The font object is never shared with the source; this object builds its own from its fields.
    MakeFont();
}

HCURSOR CDrawLText::GetHandleCursor(int handle) {
    return handle < 0 || (handle >= 1 && handle <= 8) ? ::LoadCursor(nullptr, IDC_SIZEALL) : nullptr;
}

// A hit inside the box starts the drag and answers -1, the number that MoveHandle later takes as a
// move of the whole text. The rectangle is normalized in a copy, since PtInRect finds nothing when
// left and right are swapped.
int CDrawLText::HitTest(int x, int y, CUOView* view, UINT message, UINT flags) {
    if (!IsShownInPeriod())
        return 0;
    CRect box(m_rect);
    box.NormalizeRect();
    if (box.PtInRect(POINT{x, y})) {
        BeginTrack(x, y, view);
        return -1;
    }
    // A press that looks for lines elsewhere ends the editing.
    if (flags != 0 && editBox != nullptr && editBox->m_hWnd != nullptr && editBox->IsWindowVisible())
        editBox->SendMessage(WM_KILLFOCUS, 0, 0);
    return CDrawLine::HitTest(x, y, view, message, flags);
}

BOOL CDrawLText::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    // The text is only moved, never resized.
    if (startPoint.x == -1 && startPoint.y == -1)
        return 0;
    // Handles 1 to 8 finish the move in one go, while a negative handle runs through DragWhole.
    // Handle 0 and numbers above 8 do nothing.
    if (handle >= 1 && handle <= 8)
        return EndWholeDrag(x, y, view);
    if (handle >= 0)
        return 0;
    return DragWhole(x, y, view);
}

BOOL CDrawLText::OnKeyDown(UINT key, UINT /*repeat*/, UINT /*flags*/, CUOView* view) {
    int dx = 0, dy = 0;
    switch (key) {
    case VK_LEFT:
        dx = -moveStep;
        break;
    case VK_RIGHT:
        dx = moveStep;
        break;
    case VK_UP:
        dy = -moveStep;
        break;
    case VK_DOWN:
        dy = moveStep;
        break;
    default:
        // Every key other than the arrows counts as handled, even one that StartEdit then ignores.
        StartEdit(key, view);
        return 1;
    }
    RECT rect = m_rect;
    OffsetRect(&rect, dx, dy);
    return EndTrack(rect, view);
}

void CDrawLText::StartEdit(UINT key, CUOView* view) {
    if (!IsEditOpener(key) || view == nullptr || view->GetWnd() == nullptr)
        return;
    CWnd* window = view->GetWnd();
    SIZE space{0, 0};
    {
        // The inner block releases the font and the device context as soon as a space has been
        // measured.
        CClientDC dc(window);
        ScopedFont selected(dc.m_hDC, ShownFont());
        space = ExtentOf(&dc, " ");
    }
    CRect box(m_rect);
    box.NormalizeRect();
    // The widest of three guesses wins: the bytes of the text times a space, 18 spaces, and the
    // present box. For 10 bytes, a space of 5 pixels and a box of 60 these are 50, 90 and 60, so
    // the control is 90 wide.
    const int width = std::max({static_cast<int>(std::strlen(text)) * static_cast<int>(space.cx),
                                kFewestEditChars * static_cast<int>(space.cx), box.Width()});
    POINT corners[2] = {{box.left, box.top}, {box.left + width, box.top + space.cy}};
    // The control is created once and kept; later edits show the same one again.
    if (editBox == nullptr) {
        editBox = CreateDrawLEdit();
        editBox->owner = this;
        if (!editBox->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(corners[0], corners[1]), window,
                             CDrawLEdit::kControlId))
            return;
        if (CFont* shown = ShownFont(); shown != nullptr)
            editBox->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(*shown)), 0);
    }
    if (!editBox->IsWindowVisible())
        editBox->ShowWindow(SW_SHOW);
    // Child windows are placed in device coordinates, so the corners are converted before
    // MoveWindow gives the control its final position.
    view->LogicalToDevicePoint(&corners[0]);
    view->LogicalToDevicePoint(&corners[1]);
    editBox->MoveWindow(CRect(corners[0], corners[1]));
    // Key 1 leaves the control's contents as they are. For other keys the placeholder is shown as
    // an empty field, so the user need not delete it first.
    if (key != 1)
        editBox->SetWindowText(EqualIgnoringAsciiCase(text, kPlaceholder) ? "" : text);
    editBox->SetFocus();
    editBox->SetSel(0, -1);
    // An empty selection at the very end puts the caret behind the text, so typing appends and
    // does not replace.
    const int end = editBox->GetWindowTextLength();
    editBox->SetSel(end, end);
    GetDrawLineSwitches().textEditing = 1;
}

void CDrawLText::CommitEdit(const char* edited) {
    // Cleared ahead of the early return, so editing also ends when there is nothing to take over.
    GetDrawLineSwitches().textEditing = 0;
    if (edited == nullptr || EqualIgnoringAsciiCase(edited, text))
        return;
    // A long text is cut where a character ends, never inside one.
    std::memset(text, 0, sizeof(text));
    // The copy leaves out the terminator. The zeros written just before supply it and also blank
    // the rest of the buffer, which Serialize stores in full.
    const CString fitting = LeftWholeCharacters(edited, kTextSize - 1);
    std::memcpy(text, fitting.GetString(), static_cast<size_t>(fitting.GetLength()));
    CUOView* view = host != nullptr ? host->GetView() : nullptr;
    SIZE size{0, 0};
    {
        CClientDC dc(view != nullptr ? view->GetWnd() : nullptr);
        // Measured with a leading space because DrawShape paints one in front of the text.
        size = ExtentOf(&dc, std::string(" ") + text);
    }
    CRect box(m_rect);
    box.NormalizeRect();
    // The top left corner stays and the size follows the text: with left at 40 and a measured
    // width of 100, right becomes 40 + 100 + 16 = 156.
    EndTrack(RECT{box.left, box.top, box.left + size.cx + kTextMargin, box.top + size.cy}, view);
}

// Only the odd numbers 1, 3, 5 and 7 name an edge; any other index gives an empty segment.
CMathBreakLine CDrawLText::GetSegment(int index) {
    const DrawLineAnchors& s = GetDrawAnchors();
    const CDoublePoint a = s.first, b = s.second;
    const CDoublePoint ab{b.x, a.y}, ba{a.x, b.y};
    switch (index) {
    case 1:
        return ClipSegmentToChart(a, ab, GetStyle());
    case 3:
        return ClipSegmentToChart(ab, b, GetStyle());
    case 5:
        return ClipSegmentToChart(b, ba, GetStyle());
    case 7:
        return ClipSegmentToChart(ba, a, GetStyle());
    default:
        return CMathBreakLine();
    }
}

// Gives the size of the widest line and the number of lines; the caller multiplies the height by
// the count. Upright text is measured as one line even if it holds line breaks.
void CDrawLText::MeasureLines(CDC* dc, SIZE* widest, int* lines) const {
    const std::string_view t(text);
    if (t.find('\n') == std::string_view::npos || (fontStyle & kUpright)) {
        *widest = ExtentOf(dc, t);
        *lines = 1;
        return;
    }
    *widest = SIZE{0, 0};
    *lines = 0;
    size_t start = 0;
    const auto take = [&](std::string_view piece) {
        const SIZE size = ExtentOf(dc, piece);
        if (size.cx > widest->cx)
            *widest = size;
        ++*lines;
    };
    for (size_t end = t.find('\n'); end != std::string_view::npos && *lines < kMostMeasuredLines;
         end = t.find('\n', start)) {
        take(t.substr(start, end - start + 1));
        start = end + 1;
    }
    // What follows the last line break counts as a line even when empty, so "ab" with a break
    // after it measures as two lines.
    take(t.substr(start));
}

void CDrawLText::DrawLine(CDC* dc, const RECT& rect, int flag) {
    if (host == nullptr || flag || !IsShownInPeriod())
        return;
    const RECT pixels = AnchorsToScreen(anchors);
    if (pixels.left == kNoPixel || pixels.right == kNoPixel || pixels.top == kNoPixel ||
        pixels.bottom == kNoPixel)
        return;
    m_rect = pixels;
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(host->GetChartRect());
    {
        ScopedFont selected(dc->m_hDC, ShownFont());
        if (tracking) {
            // The preview flag is set only around this extra drawing, so the regular drawing below
            // runs without it.
            AddFlag(kPreview);
            DrawPlain(dc);
            m_stateFlags &= static_cast<WORD>(~kPreview);
        }
        SIZE widest{0, 0};
        int lines = 1;
        MeasureLines(dc, &widest, &lines);
        const POINT at{m_rect.left, m_rect.top};
        // Only the top left corner comes from the anchors; the size is measured afresh on each
        // painting. Upright text swaps the sides: an extent of 60 by 12 gives a box 12 wide and 60
        // + 32 = 92 high, while the same text lying flat on one line gives 76 by 12.
        m_rect = fontStyle & kUpright
                     ? RECT{at.x, at.y, at.x + widest.cy, at.y + widest.cx + kUprightExtra}
                     : RECT{at.x, at.y, at.x + widest.cx + kTextMargin, at.y + widest.cy * lines};
        dc->SetBkMode(TRANSPARENT);
        {
            ScopedPen scopedPen(dc->m_hDC, static_cast<int>(pen.lopnStyle), pen.lopnWidth.x, pen.lopnColor);
            DrawShape(dc);
        }
        if (host->IsCurrentLine(this))
            DrawHandles(dc, 1, &rect);
        else
            tracking = 0;
    }
    dc->RestoreDC(saved);
}

void CDrawLText::DrawShape(CDC* dc) {
    // The edges only serve to find out whether the box shows on the chart. The first one that is
    // not empty paints the text and ends the loop, so it is drawn once at most; if all are empty
    // nothing is painted.
    for (int edge = 1; edge <= 7 && edge < GetHandleCount(); edge += 2) {
        if (GetSegment(edge).IsEmpty())
            continue;
        ScopedTextColor colour(dc->m_hDC, pen.lopnColor);
        CString shown = text;
        shown.Trim();
        shown = " " + shown;
        RECT box = m_rect;
        if (fontStyle & kUpright) {
            const SIZE size = ExtentOf(dc, text);
            box = RECT{m_rect.left, m_rect.top, m_rect.left + size.cy, m_rect.top + size.cx + kUprightExtra};
        }
        ::DrawText(dc->m_hDC, shown, shown.GetLength(), &box, DT_WORDBREAK | DT_EDITCONTROL);
        return;
    }
}

void CDrawLText::DrawPlain(CDC* dc) {
    ScopedFont selected(dc->m_hDC, ShownFont());
    const COLORREF background = ChartColor("背景");
    // The pen takes the inverse of the background, channel by channel: black gives white, and
    // RGB(10, 20, 30) gives RGB(245, 235, 225).
    ScopedPen scopedPen(
        dc->m_hDC, static_cast<int>(pen.lopnStyle), pen.lopnWidth.x,
        RGB(255 - GetRValue(background), 255 - GetGValue(background), 255 - GetBValue(background)));
    DrawShape(dc);
}

void CDrawLText::DrawBoxOutline(CDC* dc) {
    for (int edge = 1; edge <= 7; edge += 2)
        DrawSegment(dc, GetSegment(edge));
}

// The argument must be a block of at least kTextSize readable bytes, not just a terminated string,
// because the full size is copied. Null answers 0 and changes nothing.
int CDrawLText::SetText(const char* block) {
    if (block == nullptr)
        return 0;
    std::memcpy(text, block, kTextSize);
    text[kTextSize - 1] = '\0';
    MakeFont();
    return 1;
}

void CDrawLText::EditProperties(int /*handle*/, CUOView* view) {
    if (host == nullptr || view == nullptr)
        return;
    // The sheet gets the addresses of the font fields and of the text buffer and may write to
    // them. That is why the terminator is set and the font rebuilt after the call. The struct
    // itself lives only as long as this method.
    LineFontFields fonts{&fontName, &fontSize, &fontStyle};
    LinePropertyTags tags = BaseTags("Text");
    tags.push_back({LinePropertyTag::kStyleWord, &m_style, sizeof(m_style)});
    tags.push_back({LinePropertyTag::kText, text, kTextSize});
    tags.push_back({LinePropertyTag::kFont, &fonts, sizeof(fonts)});
    tags.push_back({LinePropertyTag::kPeriodFlags, shownInPeriod, sizeof(shownInPeriod)});
    view->EditLineProperties(tags);
    text[kTextSize - 1] = '\0';
    MakeFont();
    SendSaveCommand(view);
    // An existing control is brought up to date too, since StartEdit with key 1 shows its contents
    // without loading the text again.
    if (editBox != nullptr && editBox->m_hWnd != nullptr)
        editBox->SetWindowText(text);
}
