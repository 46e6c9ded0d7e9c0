// The financial-data figure: columns of equal width over the figure below its title band, each with
// its date at the bottom, its bar above and its value on the bar, all sized from the items alone.
#include "lmr/chart/kline/graphic_finance_figure.h"

#include "lmr/chart/framework/text_extent.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/settings/public_data.h"

#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/wnd.h"

#include <algorithm>
#include <cmath>
#include <cstring>

IMPLEMENT_SERIAL(CUOGraphicFinanceFigure, CUODrawObj, 1)

namespace {

// CreatePointFont counts in tenths of a point, so this is 12 points.
constexpr int kFigureFontPoints = 120;
constexpr char kFigureFace[] = "FixedSys";
constexpr COLORREF kNegativeBar = RGB(255, 255, 255);
constexpr COLORREF kNegativeBarTop = RGB(0xD4, 0xD4, 0xD4);
constexpr COLORREF kBarFoot = 0xFF000000;
constexpr UINT kCentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// Adds a margin of 3 to the text's extent in both directions, which DrawTitle takes off again. An
// empty text measures 0 by 0, so ItemLayout reserves no height for it.
SIZE MeasuredText(CDC* dc, CFont* font, const CString& text) {
    if (text.IsEmpty())
        return SIZE{0, 0};
    platform::ScopedSelect selected(*dc, static_cast<HFONT>(*font));
    const SIZE size = TextExtentOf(*dc, text);
    return SIZE{size.cx + 3, size.cy + 3};
}

// The area is taken by value because DrawText wants a writable rectangle. The device context gets
// its old colours back, so one item's ink does not leak into the next.
void DrawCentred(CDC* dc, CFont* font, COLORREF ink, COLORREF back, const CString& text, CRect area) {
    platform::ScopedSelect selected(*dc, static_cast<HFONT>(*font));
    const COLORREF oldInk = dc->SetTextColor(ink);
    const COLORREF oldBack = dc->SetBkColor(back);
    DrawText(*dc, text, text.GetLength(), &area, kCentredLine);
    dc->SetBkColor(oldBack);
    dc->SetTextColor(oldInk);
}

// The outline pen has the fill's colour, so a face shows no border. The selections are declared
// after the pen and brush and so end before them: a GDI object must be out of the device context
// when it is deleted.
void FillFace(CDC* dc, const POINT (&corners)[4], COLORREF colour) {
    CPen pen(PS_SOLID, 1, colour);
    CBrush brush(colour);
    platform::ScopedSelect withPen(*dc, static_cast<HPEN>(pen));
    platform::ScopedSelect withBrush(*dc, static_cast<HBRUSH>(brush));
    dc->Polygon(corners, 4);
}

} // namespace

// Formats the magnitude and puts the sign in front at the end. With the decimals flag, -1234567
// over a divisor of 1000 gives "-1234.57", while 500 gives 0.5 and so the five-decimal "0.50000".
// Without the flag the fraction is cut before an integer division: 1999.9 over 1000 gives "1". A
// divisor of 0 counts as 1.
void FormatFinanceValue(CString& out, double value, unsigned decimalsFlag, unsigned divisor,
                        BOOL percentSign) {
    // Zero gets a placeholder instead of an empty text, so DrawValueText, which refuses empty
    // texts, still draws something.
    if (value == 0) {
        out = "__";
        return;
    }
    const double magnitude = std::fabs(value);
    if (decimalsFlag != 0) {
        const double shown = magnitude / (divisor != 0 ? divisor : 1);
        if (shown < 1)
            out.Format("%.5f", shown);
        else
            out.Format(percentSign ? "%4.2f%%" : "%4.2f", shown);
    } else {
        out.Format("%d", static_cast<int>(static_cast<unsigned>(magnitude) / (divisor != 0 ? divisor : 1)));
    }
    if (value < 0)
        out = "-" + out;
}

// The shade is four fifths of each channel in integer arithmetic, so 255 becomes 204. Either
// output may be null.
void ShadeColours(COLORREF colour, COLORREF* same, COLORREF* shade) {
    if (same != nullptr)
        *same = colour;
    if (shade != nullptr)
        *shade = RGB(GetRValue(colour) * 4 / 5, GetGValue(colour) * 4 / 5, GetBValue(colour) * 4 / 5);
}

COLORREF InvertColour(COLORREF colour) {
    return RGB(255 - GetRValue(colour), 255 - GetGValue(colour), 255 - GetBValue(colour));
}

// The host window is only remembered, not owned, so InvalidateHost and Redraw check it before use.
CUOGraphicFinanceFigure::CUOGraphicFinanceFigure(CWnd* host) : hostWnd(host) {
    itemFont.CreatePointFont(kFigureFontPoints, kFigureFace);
    titleFont.CreatePointFont(kFigureFontPoints, kFigureFace);
    SetHelpText("[财务图示]");
}

CUOGraphicFinanceFigure::~CUOGraphicFinanceFigure() {
    items.clear();
}

void CUOGraphicFinanceFigure::Serialize(CArchive& ar) {
    CUODrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(items.size());
        for (size_t i = 0; i < items.size(); ++i)
            ar << static_cast<DWORD>(0);
        return;
    }
    // The stored words carry no report: the page refills the items from its records.
    const DWORD_PTR count = ar.ReadCount();
    // The loop must take one word for each item counted, as the storing branch wrote them, or the
    // archive would be out of step for the next object. The items already held are not touched.
    for (DWORD_PTR i = 0; i < count; ++i) {
        DWORD word = 0;
        ar >> word;
    }
}

// Both bulk fillers, FillFromRecords and SetValues, call this first, so they replace the columns
// instead of adding to them.
void CUOGraphicFinanceFigure::FreeData() {
    items.clear();
    CUODrawObj::FreeData();
}

// The rectangle is taken over only when the base class accepts it, and is kept as given. It may
// therefore be inverted, which is why painting, layout and hit testing normalise a copy.
BOOL CUOGraphicFinanceFigure::SetRect(const RECT& given, CUOView* view) {
    if (!CUODrawObj::SetRect(given, view))
        return FALSE;
    rect = given;
    return TRUE;
}

int CUOGraphicFinanceFigure::ShowValueTip(UINT, int, int, CUOView* view, int) {
    return view != nullptr ? 1 : 0;
}

BOOL CUOGraphicFinanceFigure::GetValueText(TextPair*, int, POINT, int) {
    return TRUE;
}

void CUOGraphicFinanceFigure::SetHostView(CUOView* hostView) {
    SetView(hostView);
}

// Starts the display unit afresh from the unit's own name, dropping a scaled name that ChooseUnit
// may have put there. A title set earlier keeps its old unit text until SetTitle runs again.
int CUOGraphicFinanceFigure::SetUnit(const FinanceUnit* given) {
    if (given == nullptr)
        return 0;
    unit = *given;
    // The name is later read with strcmp, so it must end within its array whatever was passed in.
    unit.name[sizeof unit.name - 1] = '\0';
    displayUnit = unit.name;
    return 0;
}

void CUOGraphicFinanceFigure::InvalidateHost(const RECT& area, BOOL erase) const {
    if (hostWnd != nullptr && ::IsWindow(hostWnd->GetSafeHwnd()))
        hostWnd->InvalidateRect(&area, erase);
}

// Reads each record as 4-byte words: the date at the start, the value in word fieldIndex + 1. For
// fieldIndex 2 that is bytes 12 to 15, so a record needs at least 4 words. The first null record
// ends the list.
void CUOGraphicFinanceFigure::FillFromRecords(const CPtrArray& records, int recordWords) {
    FreeData();
    for (INT_PTR i = 0; i < records.GetSize() && records[i] != nullptr; ++i) {
        // A record too short for the field leaves an empty slot, so columns keep matching record
        // positions. Code that walks the items must therefore expect null entries.
        if (fieldIndex < 0 || recordWords < fieldIndex + 2) {
            items.emplace_back();
            continue;
        }
        const auto* words = static_cast<const BYTE*>(records[i]);
        auto item = std::make_unique<GFFITEMEX>();
        float value = 0;
        // Copying the bytes avoids any demand on the record's alignment and reads the value as a
        // float before it is widened.
        std::memcpy(&item->date, words, sizeof item->date);
        std::memcpy(&value, words + 4 * (fieldIndex + 1), sizeof value);
        item->value = value;
        items.push_back(std::move(item));
    }
    RECT area{};
    GetRect(&area);
    InvalidateHost(area, TRUE);
}

// The old items go before the arrays are looked at, so a null array or a count of 0 leaves the
// figure empty.
int CUOGraphicFinanceFigure::SetValues(const int* dates, const int* values, int count) {
    FreeData();
    for (int i = 0; dates != nullptr && values != nullptr && i < count; ++i) {
        auto item = std::make_unique<GFFITEMEX>();
        item->date = dates[i];
        item->value = values[i];
        items.push_back(std::move(item));
    }
    Redraw(nullptr);
    return 0;
}

// Changes the first item with this date, or appends one. Nothing is sorted, so a new date takes
// the last column even if it is earlier, and the caller has to ask for the redraw.
int CUOGraphicFinanceFigure::SetValue(int date, int value) {
    for (auto& item : items)
        if (item && item->date == date) {
            item->value = value;
            return 0;
        }
    auto item = std::make_unique<GFFITEMEX>();
    item->date = date;
    item->value = value;
    items.push_back(std::move(item));
    return 0;
}

int CUOGraphicFinanceFigure::HasNonZeroValue() const {
    return std::any_of(items.begin(), items.end(), [](const auto& item) { return item && item->value != 0; })
               ? 1
               : 0;
}

// Only the address is kept, and null leaves the earlier stock in place.
void CUOGraphicFinanceFigure::SetStock(const StockUserInfo* shown) {
    if (shown != nullptr)
        stock = const_cast<StockUserInfo*>(shown);
}

// ChooseUnit is called for its effect on the display unit; the divisor is dropped. Unit and items
// must therefore be set first: with a unit divisor of 1000 and a smallest value of 250000,
// "Revenue" becomes "Revenue(亿元)".
void CUOGraphicFinanceFigure::SetTitle(const CString& text) {
    title = text;
    if (title.IsEmpty())
        return;
    int divisor = 1;
    ChooseUnit(&divisor);
    if (!displayUnit.IsEmpty())
        title += "(" + displayUnit + ")";
}

// Appends to the caller's text and does not clear it first.
int CUOGraphicFinanceFigure::GetTitle(CString& out) const {
    out += title;
    return 1;
}

void CUOGraphicFinanceFigure::SetBackColour(COLORREF colour, BOOL redraw) {
    backColour = colour;
    if (redraw && hostWnd != nullptr)
        InvalidateHost(rect, TRUE);
}

void CUOGraphicFinanceFigure::SetFrameColour(COLORREF colour, BOOL redraw) {
    frameColour = colour;
    if (redraw)
        InvalidateHost(rect, TRUE);
}

void CUOGraphicFinanceFigure::SetTitleColour(COLORREF colour, BOOL redraw) {
    titleColour = colour;
    if (redraw)
        InvalidateHost(rect, TRUE);
}

void CUOGraphicFinanceFigure::SetItemFont(const LOGFONT* font, BOOL redraw) {
    if (font == nullptr)
        return;
    // The old font must be released before the same object can take a new one. Items with fonts of
    // their own are not affected.
    itemFont.DeleteObject();
    itemFont.CreateFontIndirect(font);
    if (redraw)
        InvalidateHost(rect, TRUE);
}

// Index -1 addresses the whole row, and a face colour of -1 means the bar's own colour. The
// colours are stored in the items, so refilling the figure loses them and they have to be set
// again afterwards.
void CUOGraphicFinanceFigure::SetBarColours(int index, COLORREF bar, COLORREF face1, COLORREF face2,
                                            BOOL redraw) {
    const auto paint = [&](GFFITEMEX& item) {
        item.barColour = bar;
        item.faceColour1 = face1 == static_cast<COLORREF>(-1) ? bar : face1;
        item.faceColour2 = face2 == static_cast<COLORREF>(-1) ? bar : face2;
    };
    if (index == -1) {
        for (auto& item : items) {
            if (!item)
                return;
            paint(*item);
        }
    } else if (index >= 0 && index < GetItemCount() && items[static_cast<size_t>(index)]) {
        paint(*items[static_cast<size_t>(index)]);
    } else {
        return;
    }
    if (redraw)
        InvalidateHost(rect, TRUE);
}

// The member pointer lets the date and value colours share one loop. Index -1 sets the colour on
// each filled slot.
void CUOGraphicFinanceFigure::SetItemColour(COLORREF GFFITEMEX::*field, COLORREF colour, int index,
                                            BOOL redraw) {
    if (index >= GetItemCount())
        return;
    for (int i = 0; i < GetItemCount(); ++i)
        if ((index == -1 || i == index) && items[static_cast<size_t>(i)])
            items[static_cast<size_t>(i)].get()->*field = colour;
    RECT area{};
    if (redraw)
        InvalidateHost(*GetRect(&area), TRUE);
}

void CUOGraphicFinanceFigure::SetDateColour(COLORREF colour, int index, BOOL redraw) {
    SetItemColour(&GFFITEMEX::dateColour, colour, index, redraw);
}

void CUOGraphicFinanceFigure::SetValueColour(COLORREF colour, int index, BOOL redraw) {
    SetItemColour(&GFFITEMEX::valueColour, colour, index, redraw);
}

void CUOGraphicFinanceFigure::SetHostFlag(int flag, BOOL redraw) {
    hostFlag = flag;
    if (redraw)
        InvalidateHost(rect, TRUE);
}

void CUOGraphicFinanceFigure::Redraw(CWnd* wnd) {
    CWnd* target = wnd != nullptr ? wnd : hostWnd;
    RECT area{};
    if (target != nullptr && target->GetSafeHwnd() != nullptr)
        target->InvalidateRect(GetRect(&area), TRUE);
}

// Null stands both for a column out of range and for an empty slot, so callers need one check.
const GFFITEMEX* CUOGraphicFinanceFigure::Item(int column) const {
    return column >= 0 && column < GetItemCount() ? items[static_cast<size_t>(column)].get() : nullptr;
}

bool CUOGraphicFinanceFigure::IsPercentUnit() const {
    return std::strcmp(unit.name, "%") == 0 || std::strcmp(unit.name, "％") == 0;
}

// Cells start below the title band, whose height DrawTitle sets while painting. The width is cut
// to whole pixels: 100 pixels for 3 items gives 33 each, and the last pixel on the right belongs
// to no cell.
CRect CUOGraphicFinanceFigure::GetItemRect(int column) const {
    CRect area(rect);
    area.NormalizeRect();
    if (items.empty())
        return area;
    const int width = area.Width() / GetItemCount();
    return CRect(area.left + column * width, area.top + titleHeight, area.left + column * width + width,
                 area.bottom);
}

// Gives -2 outside the figure, -1 inside it but over no column, such as the title band or the
// pixels left over on the right, and otherwise the column.
int CUOGraphicFinanceFigure::HitTest(POINT point) const {
    CRect area(rect);
    area.NormalizeRect();
    if (!area.PtInRect(point))
        return -2;
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemRect(i).PtInRect(point))
            return i;
    return -1;
}

int CUOGraphicFinanceFigure::GetTipText(CString& out, POINT point) const {
    const int hit = HitTest(point);
    if (hit == -2) {
        out.Empty();
        return 0;
    }
    const GFFITEMEX* item = Item(hit);
    if (item == nullptr) {
        out = title;
        return 1;
    }
    // The tip shows the value undivided in the unit's own name, so the scaled unit in the title's
    // bracket would contradict it and is cut off. A title that begins with the bracket stays
    // whole.
    const int bracket = title.Find('(');
    out = bracket > 0 ? title.Left(bracket) : title;
    CString line;
    line.Format("  日期：%8d  数据：%f (%4s)", static_cast<int>(item->date), item->value, unit.name);
    out += line;
    return 1;
}

// Picks the divisor and, as a side effect, the display unit from the smallest non-zero magnitude,
// so the smallest column stays readable. With a unit divisor of 1000 and a smallest value of
// 250000 the divisor becomes 100000, and that value reads 2.50 when decimals are on. On a return
// of 0 the divisor is untouched, so callers preset it to 1.
int CUOGraphicFinanceFigure::ChooseUnit(int* divisor) {
    if (divisor == nullptr || items.empty() || !items.front())
        return 0;
    double largest = std::fabs(items.front()->value);
    double smallest = largest;
    for (const auto& item : items) {
        if (!item)
            continue;
        const double magnitude = std::fabs(item->value);
        largest = std::max(largest, magnitude);
        // A zero may only hold the place until a real magnitude comes: 0, 300, 120 takes the
        // smallest from 0 to 300 to 120.
        if (magnitude != 0 && (smallest == 0 || magnitude < smallest))
            smallest = magnitude;
    }
    // Percentages are never rescaled. This returns before the floor of 1 below, which
    // FormatFinanceValue covers by reading a divisor of 0 as 1.
    if (displayUnit.CompareNoCase("%") == 0) {
        *divisor = unit.divisor;
        return 1;
    }
    if (unit.divisor == 1000) {
        *divisor = smallest > 100000 ? 100000 : 1000;
        if (smallest > 100000)
            displayUnit = "亿元";
        else if (smallest > 1000)
            displayUnit = "百万元";
    } else if (unit.divisor == 10000) {
        *divisor = smallest > 10000 ? 10000 : smallest > 100 ? 100 : 10000;
        if (smallest > 10000)
            displayUnit = "亿股";
        else if (smallest > 100)
            displayUnit = "百万股";
    }
    *divisor = std::max(*divisor, 1);
    return 1;
}

int CUOGraphicFinanceFigure::FormatItemTexts(int column, CString* dateText, CString* valueText,
                                             BOOL yearOnly) {
    const GFFITEMEX* item = Item(column);
    if (item == nullptr)
        return 0;
    if (dateText != nullptr) {
        // The last four digits are month and day: 20231231 gives 1231, above 700, and is shortened
        // to 2023, while 20230630 gives 630 and stays whole.
        if (yearOnly && item->date % 10000 > 700)
            dateText->Format("%d", static_cast<int>(item->date / 10000));
        else
            dateText->Format("%d", static_cast<int>(item->date));
    }
    if (valueText != nullptr) {
        int divisor = 1;
        ChooseUnit(&divisor);
        // A percentage is the only unit whose value reads with a percent sign.
        FormatFinanceValue(*valueText, item->value, static_cast<unsigned>(decimalsFlag),
                           static_cast<unsigned>(divisor), IsPercentUnit());
    }
    return 1;
}

// Either size may be left out by passing null. A date or value of zero is measured as an empty
// text and takes no room, and an item's own font goes before the figure's.
int CUOGraphicFinanceFigure::MeasureItemTexts(CDC* dc, int column, SIZE* dateSize, SIZE* valueSize,
                                              BOOL yearOnly) const {
    const GFFITEMEX* item = Item(column);
    if (item == nullptr || dc == nullptr)
        return 0;
    CString date;
    if (item->date != 0)
        date.Format(yearOnly ? "%d" : "%8d", static_cast<int>(yearOnly ? item->date / 10000 : item->date));
    CString value;
    if (item->value != 0)
        value.Format("%f", item->value);
    CFont* own = const_cast<CFont*>(&itemFont);
    if (dateSize != nullptr)
        *dateSize = MeasuredText(dc, item->dateFont != nullptr ? item->dateFont : own, date);
    if (valueSize != nullptr)
        *valueSize = MeasuredText(dc, item->valueFont != nullptr ? item->valueFont : own, value);
    return 1;
}

// A depth not set on the item is an eighth of the column's width, and the vertical depth follows
// the horizontal one: a column 80 wide gives 10 and 10.
int CUOGraphicFinanceFigure::GetBarDepth(int column, int* dx, int* dy) const {
    const GFFITEMEX* item = Item(column);
    if (item == nullptr || dx == nullptr || dy == nullptr)
        return 0;
    *dx = item->depthX > 0 ? item->depthX : GetItemRect(column).Width() / 8;
    *dy = item->depthY > 0 ? item->depthY : *dx;
    return 1;
}

// Stacks the cell from the bottom: date, bar, then room for the bar's depth and the value. In a
// cell from 0 to 200 with both texts 19 high and a depth of 10, the date starts at 181 and the bar
// spans 29 to 180, which leaves exactly 19 + 10 above it.
int CUOGraphicFinanceFigure::ItemLayout(CDC* dc, int column, CRect* bar, CRect* date, CRect* value) const {
    const CRect cell = GetItemRect(column);
    SIZE dateSize{};
    SIZE valueSize{};
    MeasureItemTexts(dc, column, &dateSize, &valueSize, TRUE);
    *date = cell;
    date->top = cell.bottom - dateSize.cy;
    *bar = cell;
    bar->bottom = date->top - 1;
    *value = cell;
    value->bottom = cell.top + valueSize.cy;
    int dx = 0;
    int dy = 0;
    GetBarDepth(0, &dx, &dy);
    const int spare = cell.Height() - dateSize.cy - valueSize.cy - dy;
    // Without enough height the bar keeps the cell's top, so it overlaps a value that has any
    // height, and DrawItem then leaves out both.
    if (spare >= 0)
        bar->top = bar->bottom - spare + 1;
    return 1;
}

// Empty slots are skipped and the first item seeds both ends, so the minimum is not stuck at a
// starting 0. The outputs are written only when an item is found.
int CUOGraphicFinanceFigure::GetAbsRange(double* max, double* min) const {
    bool any = false;
    for (const auto& item : items) {
        if (!item)
            continue;
        const double magnitude = std::fabs(item->value);
        if (!any) {
            *max = *min = magnitude;
            any = true;
        }
        *max = std::max(*max, magnitude);
        *min = std::min(*min, magnitude);
    }
    return any ? 1 : 0;
}

// Takes the tallest area a bar may fill and hands back its top moved to the top of the drawn
// shape, which DrawItem uses to place the value.
int CUOGraphicFinanceFigure::DrawBar(CDC* dc, int column, CRect* bar) {
    const GFFITEMEX* item = Item(column);
    int dx = 0;
    int dy = 0;
    if (item == nullptr || dc == nullptr || !GetBarDepth(column, &dx, &dy))
        return -1;
    const int front = bar->Width() / 3;
    // A zero value paints nothing and leaves a strip one pixel high for its text to stand on. Past
    // this point the item's own magnitude is above zero, so the largest one cannot be 0 in the
    // division below.
    if (item->value == 0) {
        bar->top = bar->bottom - 1;
        return 0;
    }
    double largest = 0;
    double smallest = 0;
    GetAbsRange(&largest, &smallest);
    const int height = bar->Height();
    // The largest magnitude fills the height: at 150 pixels and a largest of 400, a value of -100
    // gets 37 pixels and a gap of 113. The floor of 1 keeps tiny values visible.
    const int h = std::max(static_cast<int>(std::fabs(item->value) * height / largest), 1);
    const int gap = height - h;
    if (gap < 0)
        return -1;
    bar->top += gap;
    if (bar->top >= bar->bottom)
        return -1;
    const bool negative = item->value < 0;
    const COLORREF colour = negative ? kNegativeBar : item->barColour;
    COLORREF face = 0;
    COLORREF shade = 0;
    ShadeColours(colour, &face, &shade);
    // The front face and its depth are centred together. In a cell from 0 to 90 the front is 30
    // and the depth 11, so the face runs from 25 to 55 and the side reaches 66.
    const int centre = (bar->left + bar->right) / 2;
    CRect frontFace(centre - (dx + front) / 2, bar->top, centre - (dx + front) / 2 + front, bar->bottom);
    if (frontFace.IsRectEmpty())
        return -1;
    GetPublicData()->FillGradientBands(*dc, &frontFace, negative ? kNegativeBarTop : colour,
                                       negative ? kNegativeBar : kBarFoot, 0);
    // The corners go round the face in order, as Polygon joins them in the order given.
    const POINT top[4] = {{frontFace.left, frontFace.top},
                          {frontFace.left + dx, frontFace.top - dy},
                          {frontFace.right + dx, frontFace.top - dy},
                          {frontFace.right, frontFace.top}};
    FillFace(dc, top, shade);
    const POINT side[4] = {{frontFace.right, frontFace.bottom},
                           {frontFace.right + dx, frontFace.bottom - dy},
                           {frontFace.right + dx, frontFace.top - dy},
                           {frontFace.right, frontFace.top}};
    FillFace(dc, side, face);
    // The top face rises dy above the front, so the reported top moves up with it or the value
    // would be written across it.
    bar->top -= dy;
    return 0;
}

int CUOGraphicFinanceFigure::DrawValueText(CDC* dc, int column, const CString& text, const CRect& area) {
    const GFFITEMEX* item = Item(column);
    if (item == nullptr || text.IsEmpty() || dc == nullptr)
        return -1;
    CFont* font = item->valueFont != nullptr ? item->valueFont : &itemFont;
    DrawCentred(dc, font, item->value < 0 ? RGB(255, 255, 255) : item->valueColour, item->textBkColour, text,
                area);
    return 0;
}

int CUOGraphicFinanceFigure::DrawDateText(CDC* dc, int column, const CString& text, const CRect& area) {
    const GFFITEMEX* item = Item(column);
    if (item == nullptr || text.IsEmpty() || dc == nullptr)
        return -1;
    CFont* font = item->dateFont != nullptr ? item->dateFont : &itemFont;
    // Odd columns take the inverted date colour, so black dates alternate with white ones.
    const COLORREF ink = column % 2 == 1 ? InvertColour(item->dateColour) : item->dateColour;
    DrawCentred(dc, font, ink, item->textBkColour, text, area);
    return 0;
}

void CUOGraphicFinanceFigure::DrawItem(CDC* dc, int column, int) {
    const CRect cell = GetItemRect(column);
    // The last column has no separator, since the figure's frame closes the row.
    if (column != GetItemCount() - 1) {
        CPen dotted(PS_DOT, 1, frameColour);
        platform::ScopedSelect pen(*dc, static_cast<HPEN>(dotted));
        dc->MoveTo(cell.right, cell.top);
        dc->LineTo(cell.right, cell.bottom);
    }
    CRect bar;
    CRect date;
    CRect value;
    ItemLayout(dc, column, &bar, &date, &value);
    CString dateText;
    CString valueText;
    if (!FormatItemTexts(column, &dateText, &valueText, TRUE))
        return;
    if (date.top >= cell.top && date.bottom <= cell.bottom)
        DrawDateText(dc, column, dateText, date);
    if (bar.top >= cell.top && value.bottom <= bar.top) {
        // DrawBar has to run before the value is placed, because it moves bar.top to the drawn
        // height. The value then keeps its height and sits on the bar, or is left out if it would
        // rise above the cell.
        DrawBar(dc, column, &bar);
        const int height = value.Height();
        value.bottom = bar.top;
        value.top = bar.top - height;
        if (value.top >= cell.top)
            DrawValueText(dc, column, valueText, value);
    }
}

// Sets titleHeight and lowers the caller's area by the same amount. A text 16 high measures 19 and
// gives a band of 24.
void CUOGraphicFinanceFigure::DrawTitle(CDC* dc, CRect* area) {
    const StockUserInfo* shown = m_view != nullptr ? m_view->GetStock() : nullptr;
    if (m_view == nullptr || (shown == nullptr && stock == nullptr) || title.IsEmpty())
        return;
    const SIZE size = MeasuredText(dc, &titleFont, title);
    titleHeight = size.cy - 3 + 8;
    CRect band(*area);
    band.bottom = band.top + titleHeight;
    area->top = band.bottom;
    // A title too wide or too high for the band is left out whole, while the band itself is still
    // painted.
    const bool fits = band.bottom <= area->bottom && band.Width() >= size.cx - 3;
    band.left += 1;
    if (titleBkColour != backColour)
        dc->FillSolidRect(&band, titleBkColour);
    {
        CPen edge(PS_SOLID, 1, backColour);
        platform::ScopedSelect pen(*dc, static_cast<HPEN>(edge));
        dc->MoveTo(band.right, band.top);
        dc->LineTo(band.right, band.bottom);
    }
    if (fits)
        DrawCentred(dc, &titleFont, titleColour, titleBkColour, title, band);
}

// The title must be drawn before the items, because their cells start at the title height it sets.
// Text mode and colours are saved first and put back at the end for the next user of the device
// context.
void CUOGraphicFinanceFigure::Draw(CDC* dc, CUOView*) {
    CRect area(rect);
    area.NormalizeRect();
    if (dc == nullptr || area.Width() < 1 || area.Height() < 1)
        return;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldInk = dc->GetTextColor();
    const COLORREF oldBack = dc->GetBkColor();
    dc->FillSolidRect(&area, backColour);
    dc->Draw3dRect(&area, frameColour, frameColour);
    DrawTitle(dc, &area);
    for (int i = 0; i < GetItemCount(); ++i)
        DrawItem(dc, i, 0);
    dc->SetBkColor(oldBack);
    dc->SetTextColor(oldInk);
    dc->SetBkMode(oldMode);
}
