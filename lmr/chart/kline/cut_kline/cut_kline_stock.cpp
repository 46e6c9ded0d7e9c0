// The K-line pane's change of instrument, its horizontal zoom with the undo history, its answer to
// Escape, and the stored simulated-trade records it hands to its figures.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/settings/public_data.h"

#include "common/config/marvane_app.h"
#include "common/config/user_path.h"
#include "common/formula/formula_text.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/main_window_text.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// Size of one stored record and the byte offsets of two of its fields. The time takes the eight
// bytes from 17040 up to the flag at 17048.
constexpr int kTradeRecordSize = 17564;
constexpr int kTradeRecordTime = 17040;
constexpr int kTradeRecordFlag = 17048;
// Zoom refuses once the step it looks ahead to reaches this limit, so with a limit of 24 and
// single steps the stored step goes no higher than 22.
constexpr int kZoomLimit = 24;
constexpr int kZoomLimitFinance = 17;
// Stands in for the looked-ahead step after a request for bars; it goes to the CanZoom test, while
// SetZoom gets m_nZoomRatio.
constexpr int kZoomRequestStep = 10;

// The instrument record as stored: every field but the type's own pointer.
bool SameInstrument(const StockUserInfo& a, const StockUserInfo& b) {
    // Whole arrays are compared, bytes behind a terminator included. A new prevClose or avgVolume5
    // also counts as a difference, so ChangeStock then reloads the same code.
    return std::memcmp(&a.code, &b.code, sizeof(a.code)) == 0 &&
           std::memcmp(a.name, b.name, sizeof(a.name)) == 0 &&
           std::memcmp(a.abbreviation, b.abbreviation, sizeof(a.abbreviation)) == 0 &&
           a.prevClose == b.prevClose && a.avgVolume5 == b.avgVolume5;
}

bool IsSpecialCodeMarket(WORD market) {
    return market == 0x5308 || market == 0x5362 || market == 0x5363;
}

// A stored record counts when its flag is set and its time is unset or of today.
bool IsRecordOfToday(const BYTE* record) {
    DWORD flag = 0;
    LONGLONG stamp = 0;
    // Copied out rather than read through a cast pointer, since a field inside a byte buffer need
    // not be aligned.
    std::memcpy(&flag, record + kTradeRecordFlag, sizeof(flag));
    std::memcpy(&stamp, record + kTradeRecordTime, sizeof(stamp));
    if (flag == 0)
        return false;
    if (stamp == 0)
        return true;
    const std::time_t now = std::time(nullptr);
    const std::time_t then = static_cast<std::time_t>(stamp);
    std::tm today{}, day{};
    localtime_r(&now, &today);
    localtime_r(&then, &day);
    // Compares the local calendar day, not elapsed time: a record from 23:59 no longer counts at
    // 00:01.
    return today.tm_year == day.tm_year && today.tm_yday == day.tm_yday;
}

} // namespace

// The step lives in the application profile, not in the pane, so panes reading this entry share
// it. No application, no entry or a text that is no number gives 0.
int CCutTechAnalysis::ReadZoomStep() {
    IMarvaneApp* app = GetMarvaneApp();
    return app != nullptr ? std::atoi(app->GetProfileString("k线缩放比例", "比例", "0")) : 0;
}

void CCutTechAnalysis::WriteZoomStep(int step) {
    if (IMarvaneApp* app = GetMarvaneApp()) {
        CString text;
        text.Format("%d", step);
        app->WriteProfileString("k线缩放比例", "比例", text);
    }
}

// Stores a copy at the back, which makes the list a stack: OnEscape takes off the newest record,
// while zooming by a negative delta uses the newest and drops the rest.
void CCutTechAnalysis::PushZoomHistory(const ZoomInAndOutData& record) {
    m_arZoomHistory.push_back(std::make_unique<ZoomInAndOutData>(record));
}

void CCutTechAnalysis::ClearZoomHistory() {
    m_arZoomHistory.clear();
}

int CCutTechAnalysis::ApplyZoomRecord(const ZoomInAndOutData& record) {
    // -1 means that no figure reported a step; m_nZoomRatio then stays as it was. If several
    // report one, the last counts.
    int step = -1;
    for (CUODrawObj* object : m_arFigures) {
        if (auto* figure = dynamic_cast<CUOMinuteFigure*>(object))
            figure->ApplyZoomSpec(&record, &step);
    }
    if (step != -1)
        m_nZoomRatio = step;
    return step;
}

void CCutTechAnalysis::ReadBlockHistorySetting(WORD market) {
    m_bBlockHistory = 0;
    CString listed;
    GetPublicData()->ReadSetting("板块历史", "板块", &listed,
                                 GetUserPath(kUserPathSettings, 0) + "InfoTree.ini", CString());
    // The class is widened as a signed value: classes from 0x8000 on read as ffff8000 and up.
    CString text;
    // The low four bits are dropped, so market 0x5308 is looked up as 5300.
    text.Format("%x", static_cast<int>(static_cast<SHORT>(market & 0xFFF0)));
    if (listed.Find(text) >= 0)
        m_bBlockHistory = 1;
}

void CCutTechAnalysis::OnHolderCleared(const OverlayStockData* holder) {
    // The emptied bars stay where the figures point, zeroed: drawn, they would stand at price 0
    // until the holder's next answer.
    for (CDrawTechKLine* figure : KLineFigures())
        if (figure->stockData == holder)
            figure->SetDataCount(0);
}

// Switches the pane to another instrument: old bars and cursor state are dropped, price limits,
// titles and trade marks renewed, and Zoom has the last word. A result of 0 can mean no
// instrument, an unchanged one, no main frame, or a 0 from Zoom.
BOOL CCutTechAnalysis::ChangeStock(StockUserInfo* stock) {
    TrackingCrossOn = m_nCursorMode;
    if (stock == nullptr)
        return 0;
    CUOBaseMainFrame* frame = GetCurrentMainFrame(m_view);
    // Stands before the test for an unchanged instrument, so choosing the same one again still
    // tells the main window.
    if (IsSpecialCodeMarket(stock->code.market) && frame != nullptr && frame->GetFrameWindow() != nullptr) {
        // Exactly the code: the field holds six characters and no terminator of its own.
        const CString text = "2&" + CodeInfoToText(&stock->code);
        messages::SendMainWindowText(frame->GetFrameWindow(), main_offset::GoldInstrument, text);
    }
    // Has to be compared before SetStock replaces the current instrument. A forced reload skips
    // the comparison.
    StockUserInfo* current = GetStock();
    if (m_bForceReload == 0 && current != nullptr && SameInstrument(*current, *stock))
        return 0;
    SetStock(stock);
    // ContinueLocate goes on only for the instrument whose code it kept last.
    m_bSameLocateStock = std::memcmp(&stock->code, &m_keptLocateCode, sizeof(CodeInfo)) == 0 ? 1 : 0;
    if (m_pCompareData != nullptr)
        m_pCompareData->Clear();
    if (m_pSecondData != nullptr)
        m_pSecondData->Clear();
    if (m_pArbitragePair && IsSameCode(&stock->code, &m_pArbitragePair->firstLeg.code))
        m_pArbitragePair->ResetLegs();
    if (m_bForceReload) {
        for (OverlayStockData* holder : m_arData)
            holder->Clear();
        // One forced reload uses the flag up; the next call with the same instrument returns early
        // again.
        m_bForceReload = 0;
    }
    m_pMainData->Clear();
    m_pMainData->SetCode(&stock->code);
    m_bRequestPending = 0;
    CString grid;
    // The grid is shown when the setting is missing; a stored 0 hides it.
    const BOOL gridShown = GetPublicData()->ReadSetting(
                               "网格线显隐", "网格线", &grid,
                               GetUserPath(kUserPathSettings, 0) + "UserSeting\\UserSeting.ini", CString())
                               ? std::atoi(grid) != 0
                               : TRUE;
    for (CDrawTechKLine* figure : KLineFigures()) {
        if (CGraphics* graphics = figure->GetGraphics())
            graphics->ClearSelectRect();
        figure->showGrid = gridShown ? 1 : 0;
    }
    // The new instrument's lines come with its first bars.
    ReleaseLines();
    if (m_view != nullptr)
        m_view->OnCurrentStockChanged(GetStock());
    // Without a main frame the change stops here: the instrument and its emptied data are already
    // in place, but limits, titles, trade marks and zoom are not touched.
    if (frame == nullptr)
        return 0;
    // Both must be set before the loop below, which passes them to the figures as value limits.
    m_nPriceDecimals = static_cast<short>(GetCodeDecimals(&stock->code));
    m_nPriceUnit = GetCodePriceUnit(&stock->code);
    for (CDrawTechKLine* figure : KLineFigures()) {
        if (figure->GetFigureName().Find("VOL") >= 0)
            figure->SetValueLimits(m_nVolumeUnit, 0, 0);
        else
            figure->SetValueLimits(m_nPriceUnit, m_nPriceDecimals, 0);
        figure->SetTitleText(PeriodTitleText(), CString());
        LoadTradeMarks(stock, figure);
    }
    m_bCursorDirty = 0;
    if (!HasFloatingBox())
        ShowInfoBox(FALSE, RECT{});
    ShiftFigures(0, 1);
    m_rcTimeLabel = RECT{};
    m_rcValueLabel = RECT{};
    m_nCursorIndex = -1;
    m_nCursorBar = -1;
    m_arDayMarks.Clear();
    m_arInfoMines.clear();
    m_pInfoIndexList.reset();
    m_bHasInfoMines = FALSE;
    // The ask counters go back to zero so that the next request does not continue from the bars
    // held for the previous instrument.
    m_askBody.heldCount = 0;
    m_askBody.startOffset = 0;
    m_nAnswerPages = 0;
    if (m_view != nullptr)
        m_view->SetCurrentMarket(stock->code.market);
    m_nRepeatCount = 0;
    m_askBody.barCount = 0;
    m_nLastAskPeriod = 0;
    m_nLastAskCount = 0;
    m_strLastAskCode = CodeInfoToText(&GetStock()->code);
    ReadBlockHistorySetting(stock->code.market);
    if (m_pCompareData != nullptr)
        RewriteArbitrageFormula(stock);
    // With a delta of 0 the looked-ahead step equals the current one, and Zoom would return before
    // reaching the figures; force carries it through.
    return Zoom(0, m_view, TRUE);
}

// Moves the stored step by delta and looks one delta further: from 5 with delta 1 the new step is
// 6, and 7 is tested against the limit and by CanZoom before the figures get 6. A refusal there
// takes the step back. Returns the largest SetZoom result, or 0 where it stops early.
int CCutTechAnalysis::Zoom(int delta, CUOView* view, BOOL force) {
    if (!m_arZoomHistory.empty() && delta < 0) {
        // Moved out before the list is cleared, which would otherwise destroy the record about to
        // be applied.
        const std::unique_ptr<ZoomInAndOutData> newest = std::move(m_arZoomHistory.back());
        m_arZoomHistory.clear();
        ApplyZoomRecord(*newest);
        return 0;
    }
    const int limit = m_nPaneMode == 1 ? kZoomLimitFinance : kZoomLimit;
    int next = 0;
    // A step of -1 does not read the profile; it asks for bars instead.
    if (m_nZoomRatio == -1) {
        if (m_askBody.startOffset == -1)
            m_askBody.barCount = 0;
        m_bRequestPending = 0;
        RequestKLine(1, CurrentAskSerial());
        next = kZoomRequestStep;
    } else {
        int step = ReadZoomStep() + delta;
        if (step < 0)
            step = -1;
        WriteZoomStep(step);
        m_nZoomRatio = step;
        next = step + delta;
        if (next >= limit) {
            // Takes back the step just stored: from 22 with delta 1, step 23 looks ahead to 24, so
            // 22 is written again.
            m_nZoomRatio = step - delta;
            WriteZoomStep(m_nZoomRatio);
            return 0;
        }
        if (next < 0) {
            if (m_nPaneMode == 1 || next != -1)
                return 0;
            // One step below the first: go through -2 so that the next call lands on step 0.
            m_nZoomRatio = -2;
            WriteZoomStep(m_nZoomRatio);
            return Zoom(2, view, TRUE);
        }
    }
    // The two are equal only for a delta of 0.
    if (!force && next == m_nZoomRatio)
        return 0;
    if (m_pMainFigure != nullptr && !m_pMainFigure->CanZoom(next, delta)) {
        m_nZoomRatio = std::max(m_nZoomRatio - delta, -1);
        WriteZoomStep(m_nZoomRatio);
        return 0;
    }
    int result = -1;
    for (CDrawTechKLine* figure : KLineFigures())
        result = std::max(result, figure->SetZoom(m_nZoomRatio, view, nullptr, -1));
    return result;
}

// Undoes one layer per key press: first the cursor mode or a line being placed, then the paged
// cursor, then the newest zoom record. With none of these left, the base class answers. A result
// of 1 means the key was used here.
int CCutTechAnalysis::OnEscape() {
    bool placing = false;
    for (CDrawTechKLine* figure : KLineFigures()) {
        if (figure->IsActive() && figure->placingLine != nullptr) {
            placing = true;
            break;
        }
    }
    if (m_nCursorMode != 0 || placing) {
        m_nCursorMode = 0;
        return 1;
    }
    if (ShiftFigures(0, 1) != 0)
        return 1;
    // Removing the comparison does not use up the key; the same press goes on to the zoom history.
    // The pointer is cleared because ChangeStock tests it before use.
    delete m_pCompareData;
    m_pCompareData = nullptr;
    if (m_bSecondShown && m_pSecondData != nullptr)
        m_bSecondShown = 0;
    if (m_arZoomHistory.empty()) {
        const int result = CCutBase::OnEscape();
        m_nCursorMode = 0;
        ShowInfoBox(FALSE, RECT{});
        return result;
    }
    const std::unique_ptr<ZoomInAndOutData> newest = std::move(m_arZoomHistory.back());
    // Drops just the record that was taken, so older ones wait for further key presses.
    m_arZoomHistory.pop_back();
    ApplyZoomRecord(*newest);
    return 1;
}

void CCutTechAnalysis::LoadTradeMarks(const StockUserInfo* stock, CDrawTechKLine* figure) {
    if (figure == nullptr || stock == nullptr || !figure->HasKLineIndicator())
        return;
    const CString code = CodeInfoToText(&stock->code);
    if (code.IsEmpty())
        return;
    const CString path = GetUserPath(40, 0) + code + ".rorovozi";
    CFile file;
    if (!file.Open(path, CFile::modeReadWrite | CFile::shareDenyNone | CFile::typeBinary))
        return;
    std::vector<BYTE> bytes;
    bool whole = false;
    try {
        const ULONGLONG length = file.GetLength();
        // Remembers whether the file ended on a record boundary. A file of 40000 bytes holds two
        // records, 35128 bytes, and a started third, so it is not whole and is kept below.
        whole = length % kTradeRecordSize == 0;
        // Only whole records are read: the simulated-trade program may be appending the next one.
        const size_t records = static_cast<size_t>(length / kTradeRecordSize);
        bytes.resize(records * kTradeRecordSize);
        if (!bytes.empty() && file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
            bytes.clear();
        file.Close();
    } catch (CException* e) {
        // The exception arrives as a pointer and is freed through Delete(); Abort() then closes
        // the file without throwing again.
        e->Delete();
        file.Abort();
        return;
    }
    int counted = 0;
    for (size_t at = 0; at + kTradeRecordSize <= bytes.size(); at += kTradeRecordSize) {
        if (IsRecordOfToday(bytes.data() + at)) {
            figure->CreateTradeLine(bytes.data() + at, kTradeRecordSize);
            ++counted;
        }
    }
    // The file goes once none of its records counts any more, but not while a partial record
    // stands at its end. An empty file counts as whole and goes too.
    if (counted == 0 && whole)
        DeleteFile(path);
}

// Passes the step to all K-line figures and adds up their results; OnEscape takes a sum other than
// 0 as something undone. A plain shift first ends cursor mode 1 and hides its box, a reset leaves
// the mode alone.
int CCutTechAnalysis::ShiftFigures(int step, int reset) {
    if (reset == 0 && m_nCursorMode == 1) {
        m_nCursorMode = 0;
        ShowInfoBox(FALSE, RECT{});
    }
    int dropped = 0;
    for (CDrawTechKLine* figure : KLineFigures())
        dropped += figure->PageCursor(step, reset);
    return dropped;
}

// Reads two levels of settings: for market 0x5308 the section 5300YY lists the years, and
// 5300YY-2024 the days of 2024. Year 2024 and day 0105 join to 20240105, so days need four digits
// to match a bar date in IsDateListed.
int CCutTechAnalysis::ReadMergeDates(CStringArray* dates) {
    const StockUserInfo* stock = GetStock();
    if (dates == nullptr || stock == nullptr)
        return 0;
    const CString file = GetUserPath(kUserPathSettings, 0) + "InfoTree.ini";
    CString section;
    section.Format("%xYY", static_cast<int>(static_cast<SHORT>(stock->code.market & 0xFFF0)));
    CString years;
    GetPublicData()->ReadSetting(section, "日期", &years, file, CString());
    CStringArray yearList;
    SplitStringToArray(years, ",", yearList);
    for (int y = 0; y < yearList.GetSize(); ++y) {
        CString days;
        GetPublicData()->ReadSetting(section + "-" + yearList[y], "日期", &days, file, CString());
        CStringArray dayList;
        SplitStringToArray(days, ",", dayList);
        for (int d = 0; d < dayList.GetSize(); ++d)
            dates->Add(yearList[y] + dayList[d]);
    }
    // Dates are appended without clearing the list, so entries the caller already had also make
    // this 1.
    return dates->GetSize() > 0 ? 1 : 0;
}

int CCutTechAnalysis::IsDateListed(DWORD date, const CStringArray& dates) {
    // Compares as numbers, so an entry that is no number reads as 0 and matches no real date.
    for (int i = 0; i < dates.GetSize(); ++i)
        if (std::strtoul(dates[i], nullptr, 10) == date)
            return 1;
    return 0;
}
