/*
 * Runs a modal dialog that edits one bar of a K-line pane's in-memory series and redraws the pane
 * with it. FillPanes stores pane pointers behind the combo entries, and SelectedPane gives them
 * back from the current selection. OnPaneChanged and the day buttons load m_shownBar and
 * m_referenceBar, and FillFields turns those into text. Typing and the spins change text and leave
 * both bars alone, while OnFieldChanged keeps a value and its percentage in step. On Apply or OK,
 * ReadFields must bring the text back into m_shownBar before ApplyShownBar writes that bar to the
 * series.
 */
#include "lmr/tools/trading/future_dlg.h"

#include "lmr/tools/trading/future_dlg_values.h"
#include "lmr/tools/trading/futures_dialog_styles.h"

#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"

#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/win_time.h"
#include "platform/controls/up_down.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace futures_dialog;
using F = CFutureDlg;

// No buddy style is set, so the control does not write to the edit beside it; OnSpin does that.
constexpr DWORD kPercentSpin = UDS_ALIGNRIGHT | UDS_ARROWKEYS;
constexpr int kFieldCount = 6;
constexpr int kVolumeField = 4;
constexpr int kAmountField = 5;
// Both id tables are indexed by field number in one order: open, close, high, low, volume, amount.
// kFieldRows and the price arrays in FillFields and ReadFields follow the same order and must
// change with it.
constexpr UINT kValueIds[kFieldCount] = {F::kOpen, F::kClose, F::kHigh, F::kLow, F::kVolume, F::kAmount};
constexpr UINT kPercentIds[kFieldCount] = {F::kOpenPercent, F::kClosePercent,  F::kHighPercent,
                                           F::kLowPercent,  F::kVolumePercent, F::kAmountPercent};

// One row per field, 16 units below the one before: the field's name, its value, the value's
// unit, the change in per cent with its spin, and "%".
struct FieldRow {
    const char* name;
    const char* unit;
    // 0xFFFF marks labels that are not looked up again. The amount's unit has its own id because
    // FillFields rewrites it and AmountMultiplier reads it back.
    int unitId;
    short unitWidth;
};
constexpr FieldRow kFieldRows[kFieldCount] = {
    {"开盘:", "元", 0xFFFF, 14}, {"收盘:", "元", 0xFFFF, 14},   {"最高:", "元", 0xFFFF, 14},
    {"最低:", "元", 0xFFFF, 14}, {"成交量:", "手", 0xFFFF, 14}, {"成交额:", "万元", F::kAmountUnit, 20}};

platform::DialogTemplate FutureTemplate() {
    platform::DialogTemplate layout{
        F::kTemplateId,
        "未来预测：",
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
        0,
        0,
        0,
        216,
        172,
        "MS Shell Dlg",
        9,
        {
            {F::kPanes, "ComboBox", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 8, 8, 200,
             80},
            {F::kPreviousDay, "Button", "上一天", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 8, 26, 40, 14},
            {F::kDate, "Static", "日期", kLabel | SS_CENTER, 52, 28, 112, 10},
            {F::kNextDay, "Button", "下一天", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 168, 26, 40, 14},
        }};
    for (int field = 0; field < kFieldCount; ++field) {
        const FieldRow& row = kFieldRows[field];
        // The last row starts at 46 + 16 * 5 = 126 and ends at 138, above the buttons at 150.
        // Another row would have to move the buttons and the dialog's height.
        const short top = static_cast<short>(46 + 16 * field);
        const short text = static_cast<short>(top + 2);
        layout.items.insert(layout.items.end(),
                            {{0xFFFF, "Static", row.name, kLabel, 8, text, 30, 10},
                             {static_cast<int>(kValueIds[field]), "Edit", "", kEdit, 40, top, 60, 12},
                             {row.unitId, "Static", row.unit, kLabel, 102, text, row.unitWidth, 10},
                             {static_cast<int>(kPercentIds[field]), "Edit", "", kEdit, 124, top, 60, 12},
                             {static_cast<int>(F::kFirstSpin) + field, UPDOWN_CLASS, "",
                              WS_VISIBLE | kPercentSpin, 184, top, 10, 12},
                             {0xFFFF, "Static", "%", kLabel, 198, text, 10, 10}});
    }
    layout.items.insert(
        layout.items.end(),
        {
            {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 40, 150, 50, 14},
            {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 98, 150, 50, 14},
            {F::kApply, "Button", "应用", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 156, 150, 50, 14},
        });
    return layout;
}

const platform::DialogResource futureTemplate(FutureTemplate());

bool IsFuturesMarket(WORD market) {
    // The top four bits select the class: 0x4102 gives 0x4000 and counts as futures, 0x1101 gives
    // 0x1000 and does not.
    const WORD marketClass = market & 0xF000;
    return marketClass == 0x4000 || marketClass == 0x5000;
}

// A text field of a record up to its first zero byte, all of it when it has none.
CString FixedText(const char* field, size_t size) {
    return CString(field, static_cast<int>(strnlen(field, size)));
}

// The change against the reference in per cent; "0.00" when equal, and when there is nothing to
// measure against (a zero reference would give no number).
CString PercentText(double value, double reference, int decimals) {
    if (value == reference || reference == 0)
        return "0.00";
    CString text;
    text.Format("%+.*f", decimals, (value - reference) * 100 / reference);
    return text;
}

// How many decimals the text shows: the digits after its point, or its whole length without one.
int DecimalsOf(const CString& text) {
    const int point = text.Find('.');
    // "-1.5" gives 1. "10" has no point and gives its length, 2, so a spin step on it shows
    // "10.10" instead of rounding the tenth away.
    return point < 0 ? text.GetLength() : text.GetLength() - point - 1;
}

} // namespace

// The value ids are consecutive, so one range covers them. Of the percentage ids only close to
// volume (11436 to 11439) are; open (11449) and amount (1003) lie elsewhere and need entries of
// their own.
BEGIN_MESSAGE_MAP(CFutureDlg, CZovBaseDialog)
ON_CONTROL(CBN_SELCHANGE, CFutureDlg::kPanes, &CFutureDlg::OnPaneChanged)
ON_COMMAND(CFutureDlg::kPreviousDay, &CFutureDlg::OnPreviousDay)
ON_COMMAND(CFutureDlg::kNextDay, &CFutureDlg::OnNextDay)
ON_COMMAND(CFutureDlg::kApply, &CFutureDlg::OnApply)
ON_CONTROL_RANGE(EN_CHANGE, CFutureDlg::kOpen, CFutureDlg::kAmount, &CFutureDlg::OnFieldChanged)
ON_CONTROL_RANGE(EN_CHANGE, CFutureDlg::kClosePercent, CFutureDlg::kVolumePercent,
                 &CFutureDlg::OnFieldChanged)
ON_CONTROL_RANGE(EN_CHANGE, CFutureDlg::kOpenPercent, CFutureDlg::kOpenPercent, &CFutureDlg::OnFieldChanged)
ON_CONTROL_RANGE(EN_CHANGE, CFutureDlg::kAmountPercent, CFutureDlg::kAmountPercent,
                 &CFutureDlg::OnFieldChanged)
ON_NOTIFY_RANGE(UDN_DELTAPOS, CFutureDlg::kFirstSpin, CFutureDlg::kLastSpin, &CFutureDlg::OnSpin)
END_MESSAGE_MAP()

CFutureDlg::CFutureDlg(CUOView* page, CWnd* parent) : CZovBaseDialog(kTemplateId, parent), m_page(page) {}

BOOL CFutureDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_panes.Attach(GetDlgItem(kPanes)->m_hWnd);
    FillPanes();
    if (m_panes.GetCount() > 0) {
        m_panes.SetCurSel(0);
        // SetCurSel sends no CBN_SELCHANGE, so the first pane has to be loaded by a direct call.
        OnPaneChanged();
    }
    return TRUE;
}

namespace {

void CollectKLinePanes(CUOBase* object, std::vector<CCutTechAnalysis*>* panes) {
    // Panes without main data are left out here, which is why the code working on a selected pane
    // follows m_pMainData without checking it.
    if (auto* pane = dynamic_cast<CCutTechAnalysis*>(object); pane != nullptr && pane->m_pMainData != nullptr)
        panes->push_back(pane);
    for (int i = 0; i < object->GetChildCount(); ++i)
        if (CUOBase* child = object->GetChild(i))
            CollectKLinePanes(child, panes);
}

} // namespace

void CFutureDlg::FillPanes() {
    if (m_page == nullptr)
        return;
    std::vector<CCutTechAnalysis*> panes;
    UOObjectList* objects = m_page->GetObjectList();
    for (POSITION at = objects->GetHeadPosition(); at != nullptr;)
        if (CUOBase* object = objects->GetNext(at))
            CollectKLinePanes(object, &panes);
    for (CCutTechAnalysis* pane : panes) {
        const StockUserInfo* stock = GetStockUserInfo(&pane->m_pMainData->GetCode(), FALSE);
        if (stock == nullptr)
            continue;
        const CString entry = FixedText(stock->name, 16) + "/" +
                              FixedText(stock->abbreviation, sizeof stock->abbreviation) + " : " +
                              FixedText(stock->code.code, sizeof stock->code.code);
        // Two panes on one instrument give the same text. The first one found keeps the entry, and
        // the later one cannot be chosen.
        if (m_panes.FindStringExact(-1, entry) >= 0)
            continue;
        // The entry holds a bare pointer and owns nothing, so the pane must outlive the dialog.
        m_panes.SetItemDataPtr(m_panes.AddString(entry), pane);
    }
}

CCutTechAnalysis* CFutureDlg::SelectedPane() const {
    const int selected = m_panes.GetCurSel();
    return selected >= 0 ? static_cast<CCutTechAnalysis*>(m_panes.GetItemDataPtr(selected)) : nullptr;
}

const CodeInfo* CFutureDlg::SelectedCode() const {
    const CCutTechAnalysis* pane = SelectedPane();
    return pane != nullptr ? &pane->m_pMainData->GetCode() : nullptr;
}

int CFutureDlg::PeriodType() const {
    const CCutTechAnalysis* pane = SelectedPane();
    return pane != nullptr ? pane->m_nPeriod : 0;
}

void CFutureDlg::OnPaneChanged() {
    m_modified = false;
    CCutTechAnalysis* pane = SelectedPane();
    if (pane == nullptr)
        return;
    const OverlayStockData* series = pane->m_pMainData;
    const int count = series->GetRawCount();
    if (count > 0) {
        const StockDay* bars = series->GetSourceBars();
        m_shownBar = bars[count - 1];
        // A lone bar is its own reference, so its close, volume and amount show a change of
        // "0.00".
        m_referenceBar = bars[count > 1 ? count - 2 : 0];
        m_currentDate = m_shownBar.date;
    } else {
        SYSTEMTIME today{};
        ::GetSystemTime(&today);
        // An empty series is given a zero bar dated today as soon as its pane is selected. Cancel
        // does not take that bar back.
        m_currentDate = EncodeBarDate(today, PeriodType());
        m_shownBar = StockDay{};
        m_referenceBar = StockDay{};
        m_shownBar.date = m_currentDate;
        ApplyShownBar();
    }
    FillFields();
    m_modified = false;
}

void CFutureDlg::SetFieldText(UINT id, const CString& text) {
    SetDlgItemText(id, text);
}

void CFutureDlg::FillFields() {
    const CodeInfo* code = SelectedCode();
    if (code == nullptr)
        return;
    const int unit = GetCodePriceUnit(code);
    const int decimals = GetCodeDecimals(code);
    // Setting an edit's text raises EN_CHANGE before the call returns. Without this flag
    // OnFieldChanged would mark the bar as modified and recompute partners from a half-filled
    // form.
    m_filling = true;
    SetFieldText(kDate, BarDateText(m_currentDate, PeriodType()));
    const LONG prices[] = {m_shownBar.open, m_shownBar.close, m_shownBar.high, m_shownBar.low};
    for (int field = 0; field < 4; ++field) {
        CString text;
        text.Format("%.*f", decimals, static_cast<double>(prices[field]) / unit);
        SetFieldText(kValueIds[field], text);
        // All four prices are measured against the reference bar's close, not its price of the
        // same kind: an open of 10950 after a close of 10000 shows "+9.50".
        SetFieldText(kPercentIds[field], PercentText(prices[field], m_referenceBar.close, decimals));
    }
    CString volume;
    volume.Format("%lu", static_cast<unsigned long>(m_shownBar.volume));
    SetFieldText(kVolume, volume);
    SetFieldText(kVolumePercent, PercentText(m_shownBar.volume, m_referenceBar.volume, 2));
    // A futures amount is shown undivided and without decimals, and the null label leaves the unit
    // text untouched.
    const AmountScale scale = IsFuturesMarket(code->market) ? AmountScale{1, 0, nullptr}
                                                            : AmountScaleOf(m_shownBar.amount, decimals);
    CString amount;
    amount.Format("%.*f", scale.decimals, static_cast<double>(m_shownBar.amount) / scale.divisor);
    SetFieldText(kAmount, amount);
    if (scale.label != nullptr)
        SetFieldText(kAmountUnit, scale.label);
    SetFieldText(kAmountPercent, PercentText(m_shownBar.amount, m_referenceBar.amount, 2));
    m_filling = false;
    m_sourceField = -1;
}

int CFutureDlg::NearestBar() const {
    const CCutTechAnalysis* pane = SelectedPane();
    if (pane == nullptr || pane->m_pMainData->GetRawCount() <= 0)
        return -1;
    const StockDay* bars = pane->m_pMainData->GetSourceBars();
    int nearest = 0;
    for (int i = 0; i < pane->m_pMainData->GetRawCount(); ++i) {
        if (bars[i].date == m_currentDate)
            return i;
        const auto distance = [&](int index) {
            // The distance is between date keys, not days: 20240131 and 20240201 are 70 apart.
            // Widening to 64 bits keeps the unsigned subtraction from wrapping for earlier bars.
            return std::llabs(int64_t{bars[index].date} - m_currentDate);
        };
        // The strict comparison keeps the lower index on a tie.
        if (distance(i) < distance(nearest))
            nearest = i;
    }
    return nearest;
}

void CFutureDlg::OnPreviousDay() {
    CCutTechAnalysis* pane = SelectedPane();
    if (pane == nullptr)
        return;
    // The position must be looked up while m_currentDate still names the bar being left.
    const int found = NearestBar();
    m_shownBar = m_referenceBar;
    if (found < 0)
        return;
    int index = 0;
    // With four bars and the last one shown, found is 3: bar 2 is now shown and bar 1 becomes the
    // reference. Leaving bar 1 gives index 0, which disables the button and keeps bar 0 as its own
    // reference.
    if (found >= 2)
        index = found - 1;
    else if (CWnd* button = GetDlgItem(kPreviousDay))
        button->EnableWindow(FALSE);
    if (index != 0)
        m_referenceBar = pane->m_pMainData->GetSourceBars()[index - 1];
    m_currentDate = m_shownBar.date;
    FillFields();
}

void CFutureDlg::OnNextDay() {
    CCutTechAnalysis* pane = SelectedPane();
    if (pane == nullptr)
        return;
    if (NearestBar() >= 0)
        if (CWnd* button = GetDlgItem(kPreviousDay))
            button->EnableWindow(TRUE);
    m_referenceBar = m_shownBar;
    const OverlayStockData* series = pane->m_pMainData;
    const int count = series->GetRawCount();
    // At the end of the series a new bar is made up, flat at the last close, with volume and
    // amount carried over. For day bars, Friday 20240105 is followed by Monday 20240108.
    if (count == 0 || series->GetSourceBars()[count - 1].date == m_shownBar.date) {
        m_shownBar.open = m_shownBar.high = m_shownBar.low = m_shownBar.close;
        m_shownBar.date = NextBarDate(m_shownBar.date, PeriodType());
    }
    m_currentDate = m_shownBar.date;
    FillFields();
    // The bar enters the series at once, without waiting for Apply, so Cancel keeps it.
    ApplyShownBar();
}

void CFutureDlg::ApplyShownBar() {
    CCutTechAnalysis* pane = SelectedPane();
    if (pane == nullptr)
        return;
    OverlayStockData* series = pane->m_pMainData;
    const StockDay* bars = series->GetSourceBars();
    std::vector<StockDay> changed(bars, bars + series->GetRawCount());
    // A bar with the last bar's date replaces it, so applying the same day twice does not lengthen
    // the series. The empty check must come first because back() needs an element.
    if (!changed.empty() && changed.back().date == m_shownBar.date)
        changed.back() = m_shownBar;
    else
        changed.push_back(m_shownBar);
    series->SetRawBars(changed.data(), static_cast<int>(changed.size()));
    pane->RebuildFigures(series, pane->GetView(), 1, 0, nullptr);
    pane->RedrawPane(pane->GetView());
}

void CFutureDlg::OnFieldChanged(UINT id) {
    if (m_filling)
        return;
    m_modified = true;
    for (int field = 0; field < kFieldCount; ++field) {
        const bool isValue = kValueIds[field] == id;
        if (!isValue && kPercentIds[field] != id)
            continue;
        const int source = static_cast<int>(id);
        const UINT partner = isValue ? kPercentIds[field] : kValueIds[field];
        // Ends the echo of a partner write. Typing "10" into kClosePercent remembers that id and
        // writes "11.00" to kClose, whose own EN_CHANGE arrives here, finds its partner remembered
        // and stops. Otherwise the typed "10" would be overwritten with "+10.00" under the user's
        // cursor.
        if (m_sourceField == static_cast<int>(partner)) {
            m_sourceField = -1;
            return;
        }
        // Must be set before UpdatePartner, because the partner's notification arrives during that
        // call.
        if (m_sourceField == -1)
            m_sourceField = source;
        UpdatePartner(field, !isValue);
        return;
    }
}

void CFutureDlg::UpdatePartner(int field, bool fromPercent) {
    const CodeInfo* code = SelectedCode();
    if (code == nullptr)
        return;
    const bool isPrice = field < kVolumeField;
    const double unit = isPrice ? GetCodePriceUnit(code) : 1;
    const int decimals = isPrice ? GetCodeDecimals(code) : (field == kAmountField ? 2 : 0);
    double reference = m_referenceBar.close;
    if (field == kVolumeField)
        reference = m_referenceBar.volume;
    else if (field == kAmountField)
        reference = m_referenceBar.amount;
    // The reference is in stored units and the text in shown ones; scale converts between them.
    // With a price unit of 1000 and a reference close of 10000, "10" per cent gives 11000, written
    // as "11.00", and a typed "12.5" becomes 12500, or "+25.00".
    const double scale = field == kAmountField ? AmountMultiplier(*code) : unit;
    CString typed;
    GetDlgItemText(fromPercent ? kPercentIds[field] : kValueIds[field], typed);
    const double number = std::atof(typed);
    if (fromPercent) {
        CString text;
        text.Format("%.*f", decimals, std::round((number / 100 + 1) * reference) / scale);
        SetFieldText(kValueIds[field], text);
    } else {
        SetFieldText(kPercentIds[field], PercentText(number * scale, reference, isPrice ? decimals : 2));
    }
}

void CFutureDlg::OnSpin(UINT id, NMHDR* header, LRESULT* result) {
    *result = 0;
    const UINT field = kPercentIds[id - kFirstSpin];
    CString text;
    GetDlgItemText(field, text);
    const double step = reinterpret_cast<const NMUPDOWN*>(header)->iDelta > 0 ? 0.1 : -0.1;
    CString stepped;
    stepped.Format("%.*f", DecimalsOf(text), std::atof(text) + step);
    m_modified = true;
    // m_filling is off here, so this write reaches OnFieldChanged like typing does and updates the
    // value field.
    SetFieldText(field, stepped);
}

void CFutureDlg::ReadFields() {
    const CodeInfo* code = SelectedCode();
    if (code == nullptr)
        return;
    const double unit = GetCodePriceUnit(code);
    const auto number = [&](UINT id) {
        CString text;
        GetDlgItemText(id, text);
        return std::atof(text);
    };
    LONG* prices[] = {&m_shownBar.open, &m_shownBar.close, &m_shownBar.high, &m_shownBar.low};
    // Only the value fields are read, since each percentage has already been carried into its
    // value. Rounding matters because a product such as 11.01 * 1000 may land just below the whole
    // number. Empty text reads as 0.
    for (int field = 0; field < 4; ++field)
        *prices[field] = static_cast<LONG>(std::lround(number(kValueIds[field]) * unit));
    m_shownBar.volume = static_cast<DWORD>(std::llround(number(kVolume)));
    m_shownBar.amount = static_cast<LONG>(std::llround(number(kAmount) * AmountMultiplier(*code)));
}

double CFutureDlg::AmountMultiplier(const CodeInfo& code) const {
    if (IsFuturesMarket(code.market))
        return 1;
    // The unit is taken from the label on screen, so a number is stored in the unit the user saw
    // while typing it: "2500" beside "万" becomes 25000.
    CString label;
    GetDlgItemText(kAmountUnit, label);
    return AmountMultiplierOf(label);
}

void CFutureDlg::OnApply() {
    // Without an edit there is nothing to store, so OK on an untouched form leaves the series
    // alone.
    if (!m_modified || SelectedPane() == nullptr)
        return;
    ReadFields();
    ApplyShownBar();
    m_modified = false;
}

void CFutureDlg::OnOK() {
    // The fields have to be read before the base class closes the dialog.
    OnApply();
    CZovBaseDialog::OnOK();
}
