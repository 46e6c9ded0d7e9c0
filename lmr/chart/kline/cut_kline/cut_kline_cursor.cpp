// The K-line pane's cross cursor: moving it to a bar, the rows of the detail box and the notice for
// the bar under it, the chip distribution that follows it, the pointer driving it through the handle
// operations, switching it on and off, and the figure lookups the other K-line operations share.
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"

#include "lmr/chart/drawing/figures/kline_market_classes.h"
#include "lmr/chart/drawing/figures/move_cost_settings.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/bar_editor_slot.h"
#include "lmr/chart/kline/negative_quote_markets.h"
#include "lmr/chart/tables/draw_box.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "common/formula/formula_text.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"
#include "common/store/field_values.h"
#include "common/store/finance_tables.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_dc.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int kHandCursorResource = 28563;
constexpr int kPercentFlags = 4;
constexpr int kAbsoluteFlags = 128;
// Box flags the cursor data decides itself.
constexpr DWORD kBoxRowFlags = 0x740;
// The mask 0x740 holds this bit and the next two, so they are cleared from the box's flags before
// the market class sets its own. The bits 16 and 32 further down lie outside the mask.
constexpr DWORD kBoxForexFlag = 0x40;
constexpr DWORD kBoxFuturesFlag = 0x100;
constexpr DWORD kBoxClass2Flag = 0x200;
constexpr DWORD kBoxNetValueFlag = 16;
constexpr DWORD kBoxKind3Flag = 32;
constexpr WORD kClass2 = 0x2000;

// The part is multiplied by 100 and the whole is handed on as the divisor: a change of 200 on
// 10000 goes in as 20000 over 10000 and reads as 2 percent. The whole is cut to an integer, so
// callers must pass whole numbers.
CString PercentOf(double part, double whole) {
    CString text;
    CUODrawObj::FormatDouble(part * 100, 0, static_cast<int>(whole), 2, text, kPercentFlags);
    return text;
}

// An amount in thousands of the currency: in 千亿, 亿 or 万 of the currency once it reaches them.
CString AmountText(double amount) {
    struct Step {
        double divisor;
        const char* suffix;
    };
    // The steps run from the largest divisor down and the first that fits wins; another order
    // would write large amounts in 万. An amount of 123456 misses 千亿, passes 99999 and is written
    // as 1亿.
    for (const Step& step : {Step{100000000.0, "千亿"}, Step{100000.0, "亿"}, Step{10.0, "万"}}) {
        if (amount > step.divisor - 1) {
            CString text;
            CUODrawObj::FormatDoubleEx(amount, 0, static_cast<int>(step.divisor), 0, text, 0);
            return text + step.suffix;
        }
    }
    CString text;
    CUODrawObj::FormatDoubleEx(amount, 0, 1, 0, text, 0);
    return text;
}

} // namespace

// An id of -1 stands for the figure that draws the main holder. It is found by comparing the data
// pointers, so it doesn't depend on which figure the layout calls the main one. Without a main
// holder the result is null.
CDrawTechKLine* CCutTechAnalysis::GetFigure(int id) {
    if (id == -1) {
        if (m_pMainData == nullptr)
            return nullptr;
        for (CDrawTechKLine* figure : KLineFigures())
            if (figure->stockData == m_pMainData)
                return figure;
        return nullptr;
    }
    return FigureWithId(static_cast<DWORD>(id));
}

// Here -1 means the selected figure, unlike in GetFigure: a visible one whose indicator has draw
// flags set. Other ids go to GetFigure unchanged, and with nothing selected the result is null.
CDrawTechKLine* CCutTechAnalysis::FindFigure(int id) {
    if (id != -1)
        return GetFigure(id);
    for (CDrawTechKLine* figure : KLineFigures()) {
        const CTechAnalysisObj* indicator = figure->GetIndicator();
        if (indicator != nullptr && indicator->GetDrawFlags() != 0 && figure->IsVisible())
            return figure;
    }
    return nullptr;
}

// A selected figure wins unless it is the main one; then the first visible figure in list order is
// taken. The result is null when only the main figure is shown, so callers must check it.
CDrawTechKLine* CCutTechAnalysis::GetFirstSubFigure() {
    if (CDrawTechKLine* selected = FindFigure(-1);
        selected != nullptr && selected->GetObjectID() != kMainFigureId)
        return selected;
    for (CDrawTechKLine* figure : KLineFigures())
        if (figure->IsVisible() && figure->GetObjectID() != kMainFigureId)
            return figure;
    return nullptr;
}

// PtInRect leaves out the right and bottom edges, so a point on the border between two touching
// figures belongs to just one of them. A nonzero skip finds nothing.
CDrawTechKLine* CCutTechAnalysis::FigureAtPoint(int skip, int x, int y) {
    if (skip != 0)
        return nullptr;
    for (CDrawTechKLine* figure : KLineFigures()) {
        RECT r{};
        if (figure->IsVisible() && ::PtInRect(figure->GetRect(&r), POINT{x, y}))
            return figure;
    }
    return nullptr;
}

// A start offset of -1 gives 0, whatever count the request body still holds.
int CCutTechAnalysis::GetAskedBarCount() const {
    return m_askBody.startOffset == -1 ? 0 : m_askBody.barCount;
}

void CCutTechAnalysis::RedrawPane(CUOView* view) {
    m_oldRect = m_rect;
    if (CUOView* target = view != nullptr ? view : m_view)
        target->RedrawObject(this);
}

// The new index is stored first, then the figures move, then the box, the chips and the linked
// views are refreshed from the stored index. The second parameter is not used. The device context
// lives until the function returns and stays null when the view has no window.
void CCutTechAnalysis::OnCursorIndex(int index, int, CUOView* view) {
    if (view == nullptr)
        view = m_view;
    const bool held = view != nullptr && view->TestCutStyle(kCursorHeldStyle) != 0;
    std::unique_ptr<CClientDC> dc;
    if (view != nullptr && view->GetWnd() != nullptr) {
        dc = std::make_unique<CClientDC>(view->GetWnd());
        view->PrepareDC(dc.get(), nullptr);
    }
    // The same bar is tested before the hold, so a repeated index never uses the hold up. With the
    // cross on and no hold it only refreshes what is shown.
    if (index == m_nCursorIndex) {
        if (!held && GetPublicData()->TestOptionBits(kCrossOption, 0))
            UpdateCursorInfo(view, dc.get());
        return;
    }
    if (held) {
        // The drawing-line tracking keeps the cursor where it is for this one move.
        view->RemoveCutStyle(kCursorHeldStyle, TRUE);
        return;
    }
    m_nCursorIndex = index;
    // A negative index is kept as "no bar". The figures are not told, so they keep the position
    // they had.
    if (index < 0)
        return;
    for (CDrawTechKLine* figure : KLineFigures())
        figure->MoveCursorTo(index, view, dc.get());
    UpdateCursorInfo(view, dc.get());
}

// The pane may have got fewer bars since the index was stored, so the index is checked against the
// present count before a bar is read. Pane modes 1 and 2 show no bar details.
void CCutTechAnalysis::UpdateCursorInfo(CUOView* view, CDC*) {
    if (m_nPaneMode == 1 || m_nPaneMode == 2 || m_nCursorIndex < 0 || m_pMainData == nullptr ||
        m_pMainData->GetBars() == nullptr || m_nCursorIndex >= m_pMainData->GetCount())
        return;
    const StockDay& bar = m_pMainData->GetBar(m_nCursorIndex);
    CursorBarRecord record;
    record.date = bar.date;
    record.open = bar.open;
    record.high = bar.high;
    record.low = bar.low;
    record.close = bar.close;
    record.amount = bar.amount;
    // The division drops the remainder: a volume of 1250 with a unit of 100 becomes 12. A unit of
    // zero or less leaves the volume as it came and avoids dividing by zero.
    record.volume = m_nVolumeUnit > 0 ? bar.volume / static_cast<DWORD>(m_nVolumeUnit) : bar.volume;
    record.priceLike = bar.settlement;
    // The first bar has no bar before it and gets 0, which CursorBoxRows reads as "no previous
    // close".
    record.previousClose = m_nCursorIndex > 0 ? m_pMainData->GetBar(m_nCursorIndex - 1).close : 0;
    FillCursorBox(record);
    if (GetPublicData()->TestOptionBits(kMoveCostShown, 0))
        RefreshCostDistribution(m_pMainData, m_nCursorIndex);
    if (view != nullptr) {
        CursorEvent event;
        event.holder = m_pMainData;
        event.index = m_nCursorIndex;
        event.pane = this;
        // The event points at the local record, so it is good only during the broadcast; a
        // receiver that needs the bar later must copy it.
        event.bar = &record;
        view->BroadcastCursor(0, &event);
    }
}

// The rows carry no names and are told apart by position, so a row added or dropped shifts those
// after it. The flags report which set was built and have to change together with the rows.
// Without an instrument no row is added and the box keeps its present flags.
CStringArray* CCutTechAnalysis::CursorBoxRows(const CursorBarRecord& record, CStringArray* rows,
                                              DWORD* flags) {
    const StockUserInfo* stock = GetStock();
    *flags = m_dwInfoBoxFlags;
    if (stock == nullptr)
        return rows;
    const CodeInfo& code = stock->code;
    const WORD market = code.market;
    const WORD marketClass = kline_markets::MarketClass(market);
    DWORD f = m_dwInfoBoxFlags & ~kBoxRowFlags;
    const bool strip = (f & kBoxStrip) != 0;
    // With no previous close the bar is measured against its own close, so the change rows show
    // zero.
    const int prev = record.previousClose != 0 ? record.previousClose : record.close;
    const int unit = GetPriceUnit(&code);
    const int decimals = GetPriceDecimals(&code);
    const bool negative = IsNegativeQuoteBlock(market) != 0;
    // Without a previous close a price also serves as its own reference.
    const auto price = [&](int value) {
        return CUODrawObj::FormatLong(value, record.previousClose != 0 ? prev : value, unit, decimals, 0);
    };
    // A market that quotes below zero needs the size of the base, or the sign would flip: from
    // -100 to -90 the change is 10, and 10 over 100 gives plus 10 percent instead of minus 10.
    const double changeBase = negative ? std::abs(prev) : prev;
    const CString change = PercentOf(record.close - prev, changeBase);
    CString date;
    // Day keys have eight digits, so 20240105 gives 24-01-05. Longer keys are minute keys, written
    // as day, hour and minute: 3401020931 gives 02-09:31.
    if (record.date < 100000000)
        date.Format("+%02d-%02d-%02d", record.date / 10000 % 100, record.date / 100 % 100, record.date % 100);
    else
        date.Format("+%02d-%02d:%02d", record.date / 10000 % 100, record.date / 100 % 100, record.date % 100);
    rows->Add(date);
    for (int value : {record.open, record.high, record.low, record.close})
        rows->Add(price(value));
    rows->Add(CUODrawObj::FormatLong(record.close - prev, 0, unit, decimals, kAbsoluteFlags));
    rows->Add(change);
    const bool outerClass =
        marketClass == kline_markets::kFuturesClass || marketClass == kline_markets::kOuterClass;
    // The amplitude is the bar's span over the previous close: from 9800 to 10500 on 10000 is 7
    // percent. The first bar has nothing to divide by and gets no such row, which makes its list
    // one shorter.
    if (record.previousClose != 0 && (!strip || !outerClass))
        rows->Add(PercentOf(record.high - record.low, record.previousClose));
    // Index volumes of long day periods arrive in hundreds.
    const double scale =
        kline_markets::IsStockIndexLike(market) && m_askBody.serverPeriod == 16 && m_askBody.multiplier > 6
            ? 100
            : 1;
    // Forex gets no volume, amount or settlement row, so what follows moves up by three places.
    if (marketClass != kline_markets::kForexClass) {
        const double volume = record.volume * scale;
        CString text;
        // The switch to 亿 comes at 1000000000, not at one 亿, so 500000000 is still written as
        // 50000万. The switch to 万 comes at 1000000.
        if (volume > 999999999) {
            CUODrawObj::FormatDoubleEx(volume, 0, 100000000, 0, text, 0);
            text += "亿";
        } else if (volume > 999999) {
            CUODrawObj::FormatDoubleEx(volume, 0, 10000, 0, text, 0);
            text += "万";
        } else {
            CUODrawObj::FormatDoubleEx(volume, 0, 1, 0, text, 0);
        }
        rows->Add(text);
        CString amount;
        amount.Format("%ld", static_cast<long>(record.amount));
        // This row takes the amount as received; the scale for index bars is applied only to the
        // amount used further down.
        rows->Add(amount);
        rows->Add(price(record.priceLike));
    }
    const double amount = record.amount * scale;
    if (strip) {
        // A close of zero would read as minus 100 percent against a previous close, so the strip
        // shows zero percent for it.
        rows->Add(record.close == 0 ? PercentOf(0, 1) : change);
        if (!outerClass)
            rows->Add(AmountText(amount));
    } else {
        if (marketClass == kClass2)
            f |= kBoxClass2Flag;
        if (marketClass == kline_markets::kForexClass)
            f |= kBoxForexFlag;
        // For these classes the amount field holds the open interest, a count and not money, so it
        // is written as a plain number without a currency step.
        if (outerClass) {
            f |= kBoxFuturesFlag;
            CString openInterest;
            openInterest.Format("%ld", static_cast<long>(record.amount));
            rows->Add(openInterest);
        } else if (marketClass != kline_markets::kForexClass) {
            rows->Add(AmountText(amount));
        }
        rows->Add(change);
    }
    if (marketClass == kline_markets::kExchangeClass) {
        const double hands = GetCirculatingHands(FindFinanceData(&code), &code);
        CString turnover;
        // Turnover is the bar's volume over the circulating hands: 1000000 on 50000000 is 2
        // percent. A missing or almost zero share count would give a meaningless or endless ratio,
        // so the row shows zero and keeps its place.
        if (hands != kInvalidFieldValue && hands > 0.0001) {
            turnover.Format("-%.2f%%", record.volume / hands * 100);
            turnover = TrimTrailingZeros(turnover);
        } else {
            CUODrawObj::FormatDouble(0, 0, 1, 2, turnover, kPercentFlags);
        }
        rows->Add(turnover);
    }
    if (!strip) {
        // The low four bits of the market word tell the kinds apart: 4 and 8 take one flag, 3 the
        // other. Both get one more row.
        const bool netValue =
            marketClass == kline_markets::kExchangeClass && ((market & 0x0F) == 4 || (market & 0x0F) == 8);
        const bool kind3 = marketClass == kline_markets::kExchangeClass && (market & 0x0F) == 3;
        if (netValue || kind3) {
            // The value is in thousandths, so 1234 reads as 1.234. A negative one is shown as
            // zero.
            const int value = record.priceLike > 0 ? record.priceLike : 0;
            rows->Add(value == 0 ? CUODrawObj::FormatLong(0, 0, 1000, 3, 0)
                                 : CUODrawObj::FormatLong(value, value, 1000, 3, 0));
            f = netValue ? kBoxNetValueFlag : kBoxKind3Flag;
        }
    }
    *flags = f;
    return rows;
}

void CCutTechAnalysis::FillCursorBox(const CursorBarRecord& record) {
    if (GetStock() == nullptr || GetCurrentMainFrame(m_view) == nullptr)
        return;
    CStringArray rows;
    DWORD flags = 0;
    CursorBoxRows(record, &rows, &flags);
    // A floating box taller than the pane makes the pane lay itself out again in its own rectangle
    // before the box takes the new rows.
    if (HasFloatingBox() && m_pInfoBox != nullptr) {
        RECT box{};
        m_pInfoBox->GetRect(&box);
        if (box.bottom - box.top > m_rect.bottom - m_rect.top)
            SetRect(m_rect, m_view);
    }
    UpdateInfoBox(rows, flags, m_view);
}

// A null holder stands for the main one and an index of -1 for the bar under the cursor. The
// distribution is drawn either inside the main figure or in a separate figure that the view finds
// by its command; a missing separate figure is no error.
void CCutTechAnalysis::RefreshCostDistribution(OverlayStockData* holder, int index) {
    if (m_view == nullptr)
        return;
    auto* separate = dynamic_cast<CDrawTechKLine*>(m_view->FindCommandObject(kBottomMoveCostCommand));
    if (!IsDayPeriod()) {
        // Off day charts the separate figure shows no distribution of another period's bars.
        if (separate != nullptr) {
            separate->SetStockData(nullptr);
            m_view->RedrawObject(separate);
        }
        return;
    }
    if (holder == nullptr)
        holder = m_pMainData;
    if (index == -1)
        index = m_nCursorIndex;
    if (holder == nullptr)
        return;
    // With no bar under the cursor, or an index past the end, the newest bar is taken.
    if (index < 0 || index >= holder->GetCount())
        index = holder->GetCount() - 1;
    CDrawTechKLine* main = FigureWithId(kMainFigureId);
    if (main == nullptr || GetCurrentMainFrame(m_view) == nullptr)
        return;
    if (GetPublicData()->TestOptionBits(kMoveCostInsideFigure, 0)) {
        main->cursorIndex = index;
        m_view->RedrawObject(main);
        return;
    }
    if (separate == nullptr)
        return;
    // The holder goes in before the index, because the index counts bars of that holder. The
    // figure is handed the pane's own holder.
    separate->SetStockData(holder);
    separate->MoveCursorTo(index, m_view, nullptr);
    m_view->RedrawObject(separate);
}

// The active figure is tried first and the list only when the point lies outside it; the figure
// found becomes the active one, which MoveHandle and GetHandleCursor then use. Outside the figures
// the result is 0 and the cursor stays.
int CCutTechAnalysis::HitTestHandles(int x, int y, CUOView* view, int flag, int extra) {
    RECT r{};
    auto* active = dynamic_cast<CDrawTechKLine*>(m_pActiveFigure);
    if (active == nullptr || !::PtInRect(active->GetRect(&r), POINT{x, y})) {
        active = nullptr;
        for (CDrawTechKLine* figure : KLineFigures())
            if (::PtInRect(figure->GetRect(&r), POINT{x, y})) {
                active = figure;
                break;
            }
        if (active == nullptr)
            return 0;
        m_pActiveFigure = active;
    }
    const int result = active->HitTestHandles(x, y, view, flag, extra);
    const int hit = active->IndexAtPoint(POINT{x, y}, TRUE);
    // The position counts from one, so 0 can mean "no bar here".
    const int p = hit >= 0 ? hit + 1 : 0;
    const int count = m_pMainData != nullptr ? m_pMainData->GetCount() : 0;
    if (p > 0 && m_nCursorMode != 0 && p <= count) {
        // This is the one-based position of the last visible bar: with the first visible index 100
        // and 50 bars shown it is 150, which is index 149. A point beyond it keeps the cursor
        // where it is. So does the last bar itself when blank room follows and its position is
        // smaller than the visible count.
        const int end = active->GetFirstVisible() + active->GetVisibleCount();
        const bool stays = p - 1 == m_nCursorIndex || p > end ||
                           (p == end && active->rightBlankBars > 0 && p < active->GetVisibleCount());
        OnCursorIndex(stays ? m_nCursorIndex : p - 1, y, view);
    }
    const RECT area = GetCursorRect();
    if (view != nullptr && ::PtInRect(&area, POINT{x, y})) {
        // A marker under the pointer pops its tip up where the pointer is.
        if (FillTips(active, p - 1, x, y))
            ShowValueTip(static_cast<UINT>(extra), x, y, view, 0);
    } else {
        // Outside the cursor area the old tip text is dropped, so it can't be shown for another
        // place.
        m_tip = TextPair{};
    }
    return result;
}

// Negative handles belong to the active figure and are passed on; the others move the cross, which
// needs both the option and a cursor mode. On the same bar OnCursorIndex is called only when no
// drawing line holds the cursor.
BOOL CCutTechAnalysis::MoveHandle(int handle, int x, int y, CUOView* view, int extra) {
    auto* active = dynamic_cast<CDrawTechKLine*>(m_pActiveFigure);
    if (active == nullptr)
        return TRUE;
    if (handle < 0)
        return active->MoveHandle(handle, x, y, view, extra);
    const int hit = active->IndexAtPoint(POINT{x, y}, TRUE);
    if (hit >= 0 && GetPublicData()->TestOptionBits(kCrossOption, 0) && m_nCursorMode != 0) {
        if (hit != m_nCursorIndex)
            OnCursorIndex(hit, y, view);
        else if (view == nullptr || view->TestCutStyle(kCursorHeldStyle) == 0)
            OnCursorIndex(m_nCursorIndex, y, view);
    }
    return TRUE;
}

// An argument below 1 edits the active figure. Otherwise the call toggles the cross, and the
// option bit in the public data decides the direction, not the cursor mode.
void CCutTechAnalysis::EditProperties(int argument, int unused) {
    if (argument < 1 && m_pActiveFigure != nullptr) {
        m_pActiveFigure->EditProperties(argument, unused);
        return;
    }
    // With a bar under the cross the open editor takes that bar instead of the cross going.
    if (m_nCursorIndex != -1 && IsBarEditorShown()) {
        NotifyBarEditor(this);
        return;
    }
    if (GetPublicData()->TestOptionBits(kCrossOption, 0)) {
        // The bar is let go while the cross option is still set; the mode, the box and the option
        // follow.
        OnCursorIndex(-1, -1, m_view);
        m_nCursorMode = -1;
        ShowInfoBox(FALSE, RECT{});
        GetPublicData()->ClearOptionBits(kCrossOption, 0);
        if (m_pInfoBox != nullptr) {
            m_pInfoBox->GetRect(&m_oldRect);
            if (m_view != nullptr)
                m_view->RedrawObject(this);
        }
        return;
    }
    m_nCursorMode = 1;
    // The index is forgotten so that the next bar under the pointer counts as a new one. If it
    // stayed, a move to that same bar would only refresh and the figures would not be moved.
    m_nCursorIndex = -1;
    if (m_nPaneMode != 1 && m_nPaneMode != 2)
        ShowInfoBox(TRUE, RECT{});
    GetPublicData()->SetOptionBits(kCrossOption, 0);
    // The next pointer move places the cross.
    POINT at{};
    ::GetCursorPos(&at);
    ::SetCursorPos(at.x, at.y + 1);
}

// A negative handle takes its cursor from the active figure, the same split as in MoveHandle.
HCURSOR CCutTechAnalysis::GetHandleCursor(int handle) {
    if (handle < 0 && m_pActiveFigure != nullptr)
        return m_pActiveFigure->GetHandleCursor(handle);
    return ::LoadCursor(nullptr, MAKEINTRESOURCE(kHandCursorResource));
}
