/*
 * Draws a level alert line and keeps its alarm record in step with it. A line takes an alarm id
 * from the clock when built, or from the archive when loaded, and finds its record by that id.
 * SaveLines ties the two together: it pushes the first anchor's price to the alarm through
 * UpdateAlarm and StoreAlarm, then lets the base class save. Editing ends in the same SaveLines.
 * The alarm service is looked up at each use and may be absent.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_warning.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_tools.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/price_alarms.h"

#include "common/stock/bar_records.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <cstring>

namespace {

// The alert colour when the scheme names none.
constexpr COLORREF kAlertFallback = RGB(255, 255, 0);
constexpr int kLabelAbove = 15;
constexpr int kLabelBelow = 5;
constexpr const char* kAlertLabel = "预警";

COLORREF AlertColour() {
    const ColorProperty* entry = FindChartColor(CDrawLWarning::kToolName);
    return entry != nullptr ? entry->colour : kAlertFallback;
}

// The decimal digits of a price unit less one (1000 gives 3).
int UnitDigits(int unit) {
    int digits = 0;
    for (int u = unit; u > 0; u /= 10)
        ++digits;
    return digits - 1;
}

} // namespace

CDrawLWarning::CDrawLWarning(const RECT& rect, DrawLineHost* host) : CDrawLRect(rect, host) {
    AddStyle(kLeftOpen | kRightOpen);
    pen = LOGPEN{PS_DOT, {1, 0}, AlertColour()};
    alarmId = NewAlarmId();
    std::fill(std::begin(shownInPeriod), std::end(shownInPeriod), 1);
}

LONGLONG CDrawLWarning::NewAlarmId() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const long long millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // The id is local wall-clock time in milliseconds: an offset of 8 hours adds 28800 seconds
    // before the scaling. Seconds and milliseconds come from the same clock reading, so they
    // belong together.
    LONGLONG id = (static_cast<LONGLONG>(seconds) + local.tm_gmtoff) * 1000 + millis;
    // Two lines made within one millisecond still get alarms of their own.
    if (PriceAlarmService* service = PriceAlarms.Get(); service != nullptr)
        while (service->FindById(id) != nullptr)
            ++id;
    return id;
}

void CDrawLWarning::Serialize(CArchive& ar) {
    CDrawLine::Serialize(ar);
    if (ar.IsStoring()) {
        ar << alarmId << alarmAdded;
        return;
    }
    ar >> alarmId >> alarmAdded;
    // The flags are set after the base class has read its part, so a loaded line shows in every
    // period like a new one.
    std::fill(std::begin(shownInPeriod), std::end(shownInPeriod), 1);
}

POINT* CDrawLWarning::GetHandlePoint(POINT* out, int handle) {
    if (handle == 1)
        *out = POINT{m_rect.left, m_rect.top};
    else if (handle == 2)
        *out = POINT{m_rect.right, m_rect.bottom};
    else
        *out = POINT{0, 0};
    return out;
}

HCURSOR CDrawLWarning::GetHandleCursor(int handle) {
    return ::LoadCursor(nullptr, handle >= 0 ? IDC_SIZENWSE : IDC_SIZEALL);
}

int CDrawLWarning::AdjustMoveRect(RECT* rect) {
    CDrawLLevelLine::KeepInChart(rect, host);
    return 1;
}

// The line moves only as a whole: a handle of zero or more is refused with 0, though the rectangle
// has by then been brought back inside the chart.
BOOL CDrawLWarning::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    AdjustMoveRect(&m_rect);
    if (handle >= 0)
        return 0;
    return DragWhole(x, y, view);
}

CMathBreakLine CDrawLWarning::GetSegment(int /*index*/) {
    if (host == nullptr)
        return CMathBreakLine();
    const RECT& r = HasFlag(kPreview) ? trackRect : m_rect;
    CMathBreakLine piece;
    // A line of slope 0 through the left top corner gives the level. Unless clipping yields both
    // ends the piece is empty, and DrawShape then paints nothing, label included.
    if (CMathLine(r.left, r.top, 0.0, TRUE).ClipToRect(host->GetChartRect(), &piece) != 2)
        return CMathBreakLine();
    return CMathBreakLine(piece.ends.left, piece.ends.top, piece.ends.right, piece.ends.bottom);
}

void CDrawLWarning::DrawShape(CDC* dc) {
    const CMathBreakLine piece = GetSegment(0);
    if (piece.IsEmpty())
        return;
    pen.lopnColor = AlertColour();
    {
        ScopedPen alert(dc->m_hDC, static_cast<int>(pen.lopnStyle), pen.lopnWidth.x, pen.lopnColor);
        DrawSegment(dc, piece);
    }
    if (host == nullptr)
        return;
    ScopedFont font(dc->m_hDC, FindChartFont("图形坐标刻度"));
    ScopedTextColor colour(dc->m_hDC, pen.lopnColor);
    const int right = std::max(piece.ends.left, piece.ends.right);
    // The text ends at the larger x of the two ends, with its top 15 pixels above the line: at y
    // 200 the band runs from 185 to 205.
    RECT band{0, piece.ends.top - kLabelAbove, right, piece.ends.top + kLabelBelow};
    ::DrawText(dc->m_hDC, kAlertLabel, -1, &band, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
}

// Without an instrument it returns -1 and leaves both outputs alone. Outside a main frame it sets
// digits to 3 but not decimals, so the caller must initialise that, as EditProperties does.
int CDrawLWarning::GetPriceDigits(int* digits, short* decimals) const {
    if (host == nullptr || host->GetStock() == nullptr)
        return -1;
    if (GetCurrentMainFrame(host->GetView()) == nullptr) {
        *digits = 3;
        return *digits;
    }
    *digits = UnitDigits(host->GetPriceUnit());
    *decimals = static_cast<short>(host->GetPriceDecimals());
    return *digits;
}

void CDrawLWarning::EditProperties(int /*handle*/, CUOView* view) {
    int digits = 0;
    short decimals = 0;
    if (host == nullptr || view == nullptr || GetPriceDigits(&digits, &decimals) == -1)
        return;
    // Marks the line while the sheet is open; drawing in that time must not remove it, even if its
    // alarm has gone.
    editing = 1;
    view->EditLineProperties({{LinePropertyTag::kPriceDecimals, &decimals, sizeof(decimals)},
                              {LinePropertyTag::kPriceDigits, &digits, sizeof(digits)},
                              {LinePropertyTag::kAlertPrice, &anchors.first.y, sizeof(anchors.first.y)},
                              {LinePropertyTag::kTypeKey, const_cast<char*>("WarningLine"), 0},
                              {LinePropertyTag::kFigure, host->GetFigure(), 0},
                              {LinePropertyTag::kLine, this, 0}});
    editing = 0;
    // Only under a main frame is the price copied to the second anchor, which keeps the line
    // level, and saved.
    if (GetCurrentMainFrame(view) != nullptr) {
        anchors.second.y = anchors.first.y;
        committed = 1;
        SaveLines();
    }
    view->RedrawObject(host->GetFigure());
}

int CDrawLWarning::SaveLines() {
    if (host == nullptr)
        return 0;
    // The alarm comes first, because StoreAlarm may set alarmAdded, which Serialize writes with
    // the line.
    UpdateAlarm();
    return CDrawLRect::SaveLines();
}

void CDrawLWarning::UpdateAlarm() {
    const CDrawTechKLine* figure = host != nullptr ? host->GetFigure() : nullptr;
    StockUserInfo* stock = host != nullptr ? host->GetStock() : nullptr;
    PriceAlarmService* service = PriceAlarms.Get();
    // StoreAlarm reads the last bar at dataCount - 1 without a check of its own, so an empty
    // figure has to stop here.
    if (figure == nullptr || figure->bars == nullptr || figure->dataCount <= 0 || stock == nullptr)
        return;
    if (service == nullptr || !service->HasAlarmWindow())
        return;
    try {
        StoreAlarm(*service, stock->code);
    } catch (...) {
        // A failure while storing is reported to the user and goes no further, so SaveLines still
        // goes on to save the line.
        AfxMessageBox("预警股票加入异常", MB_OK);
    }
}

void CDrawLWarning::StoreAlarm(PriceAlarmService& service, const CodeInfo& code) {
    const CDrawTechKLine* figure = host->GetFigure();
    const double alert = anchors.first.y;
    const double lastClose = figure->bars[figure->dataCount - 1].close;
    // Above the last close the alarm waits for a rise, otherwise for a fall.
    const double rise = lastClose < alert ? 1 : 0, fall = 1 - rise;
    const int digits = GetCurrentMainFrame(host->GetView()) != nullptr ? UnitDigits(host->GetPriceUnit()) : 3;
    // With a price unit of 1000 and an anchor at 12500, digits is 3, price 12.5 and thousandths
    // 12500. If the last close is 12000, rise is 1, so firstLimit becomes 12.5 and secondLimit 0.
    // A close equal to the alert counts as a fall.
    const double price = alert / std::pow(10.0, digits);
    const int thousandths = static_cast<int>(price * 1000);
    if (HqAlarmStockPriData* record = service.FindById(alarmId); record != nullptr) {
        // A known id changes only prices and limits; the instrument and the active flag stay as
        // they are, and no notice is sent.
        record->firstPrice = record->secondPrice = thousandths;
        record->firstLimit = rise * price;
        record->secondLimit = fall * price;
    } else {
        HqAlarmStockPriData made{};
        made.code = code;
        made.firstPrice = made.secondPrice = thousandths;
        made.firstLimit = rise * price;
        made.secondLimit = fall * price;
        made.firstSpare = made.secondSpare = -1;
        made.active = 1;
        made.alarmId = alarmId;
        alarmAdded = 1;
        service.Append(made);
        service.NotifyAlarmWindow(PriceAlarmService::kRefreshNotice, nullptr);
        service.NotifyAlarmWindow(PriceAlarmService::kSaveNotice, PriceAlarmFilePath());
    }
    service.RefreshSettingsSheet();
}

// A missing service, a missing record and a disabled one give the same answer, so a line that
// never got an alarm reads as gone too; alarmAdded tells that case apart.
bool CDrawLWarning::IsAlarmGone() const {
    PriceAlarmService* service = PriceAlarms.Get();
    const HqAlarmStockPriData* record = service != nullptr ? service->FindById(alarmId) : nullptr;
    return record == nullptr || record->active == 0;
}

void CDrawLWarning::TakeAlarm() const {
    if (PriceAlarmService* service = PriceAlarms.Get(); service != nullptr)
        service->RemoveFirst(alarmId);
}
