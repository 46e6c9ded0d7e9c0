#include "lmr/tools/dialogs/area_statistics_dlg.h"

#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/frame/received_data.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/messages/registered_messages.h"
#include "common/stock/market_kind.h"
#include "common/stock/market_words.h"
#include "common/stock/stock_lookup.h"
#include "platform/controls/up_down.h"
#include "platform/gdi/text_api.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

using Dlg = CAreaStatisticsDlg;

constexpr const char* kValueLabels[Dlg::kValueCount] = {
    "起始价:", "最高价:",   "最低价:",   "终止价:",   "成交量:",
    "成交额:", "加权均价:", "区间涨幅:", "区间振幅:", "换手率:"};
enum ValueIndex {
    kOpenValue,
    kHighValue,
    kLowValue,
    kCloseValue,
    kVolumeValue,
    kAmountValue,
    kAverageValue,
    kChangeValue,
    kAmplitudeValue,
    kTurnoverValue
};

platform::DialogTemplate BarTemplate() {
    platform::DialogTemplate layout = TerminalDialogTable(
        Dlg::kBarTemplateId, "区间统计", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 176, 180, {});
    auto& items = layout.items;
    items.push_back({0xFFFF, "Static", "起始时间:", WS_VISIBLE, 8, 10, 44, 10});
    items.push_back({Dlg::kStartDateField, "Static", "", WS_VISIBLE, 56, 10, 96, 10});
    items.push_back({Dlg::kStartEdit, "Edit", "", WS_VISIBLE | WS_BORDER | ES_READONLY, 56, 8, 96, 12});
    items.push_back({Dlg::kStartSpin, "msctls_updown32", "", WS_VISIBLE, 154, 8, 10, 12});
    items.push_back({0xFFFF, "Static", "终止时间:", WS_VISIBLE, 8, 26, 44, 10});
    items.push_back({Dlg::kEndDateField, "Static", "", WS_VISIBLE, 56, 26, 96, 10});
    items.push_back({Dlg::kEndEdit, "Edit", "", WS_VISIBLE | WS_BORDER | ES_READONLY, 56, 24, 96, 12});
    items.push_back({Dlg::kEndSpin, "msctls_updown32", "", WS_VISIBLE, 154, 24, 10, 12});
    for (int i = 0; i < Dlg::kValueCount; ++i) {
        const short y = static_cast<short>(42 + 12 * i);
        items.push_back(
            {0xFFFF, "Static", kValueLabels[i], WS_VISIBLE, 8, static_cast<short>(y + 1), 44, 10});
        items.push_back({static_cast<int>(Dlg::kFirstValueField) + i, "Static", "",
                         WS_VISIBLE | SS_ETCHEDFRAME, 56, y, 108, 11});
    }
    items.push_back({0xFFFF, "Static", "K线数目:", WS_VISIBLE, 8, 164, 44, 10});
    items.push_back({Dlg::kBarCountField, "Static", "", WS_VISIBLE | SS_ETCHEDFRAME, 56, 163, 52, 11});
    items.push_back({IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 116, 161, 48, 14});
    return layout;
}

const platform::DialogResource barTemplate(BarTemplate());

// A signed 32-bit running sum that goes over to thousands once a bar would overflow it.
struct BarSum {
    long long sum = 0;
    bool thousands = false;
    void Add(long long value) {
        if (!thousands && sum + value > INT_MAX) {
            sum /= 1000;
            thousands = true;
        }
        sum += thousands ? value / 1000 : value;
    }
    int Scale() const { return thousands ? 1000 : 1; }
};

struct BarRun {
    LONG open = 0;
    LONG close = 0;
    LONG high = 0;
    LONG low = 999999999;
    BarSum volume;
    BarSum amount;
};

BarRun SumRun(const StockDay* bars, int first, int end) {
    BarRun run;
    run.open = bars[first].open;
    run.close = bars[end - 1].close;
    for (int i = first; i < end; ++i) {
        run.high = std::max(run.high, bars[i].high);
        run.low = std::min(run.low, bars[i].low);
        run.volume.Add(bars[i].volume);
        run.amount.Add(bars[i].amount);
    }
    return run;
}

int HandSize(const CodeInfo& code) {
    const int hand = GetVolumeUnitOfCode(&code, 0);
    return hand < 1 ? 100 : hand;
}

} // namespace

BEGIN_MESSAGE_MAP(CAreaStatisticsDlg, CZovBaseDialog)
ON_WM_PAINT()
ON_NOTIFY(UDN_DELTAPOS, CAreaStatisticsDlg::kStartSpin, &CAreaStatisticsDlg::OnStartSpin)
ON_NOTIFY(UDN_DELTAPOS, CAreaStatisticsDlg::kEndSpin, &CAreaStatisticsDlg::OnEndSpin)
ON_WM_DESTROY()
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CAreaStatisticsDlg::OnCommData)
ON_COMMAND(CAreaStatisticsDlg::kModifyButton, &CAreaStatisticsDlg::OnModify)
ON_NOTIFY(TCN_SELCHANGING, CAreaStatisticsDlg::kTab, &CAreaStatisticsDlg::OnTabChanging)
END_MESSAGE_MAP()

CAreaStatisticsDlg::CAreaStatisticsDlg(const StockUserInfo* stock, const OverlayStockData* bars, int mode,
                                       CWnd* parent)
    : CZovBaseDialog(kBarTemplateId, parent), m_bars(bars), m_mode(mode) {
    if (stock != nullptr)
        TakeStock(stock);
}

void CAreaStatisticsDlg::TakeStock(const StockUserInfo* stock) {
    m_stock.CopyFrom(stock);
    m_hasStock = true;
    const int unit = GetCodePriceUnit(&m_stock.code);
    m_unit = unit > 0 ? unit : 1;
    m_decimals = GetCodeDecimals(&m_stock.code);
}

CAreaStatisticsDlg::~CAreaStatisticsDlg() = default;

void CAreaStatisticsDlg::OnDestroy() {
    UnregisterDataWindow(this);
    CZovBaseDialog::OnDestroy();
}

void CAreaStatisticsDlg::SetRange(const IntervalStatRecord& range) {
    m_range = range;
    if (m_tickVariant)
        return;
    const auto dated = [](int stamp, int time, const char* format) {
        CString text;
        text.Format(format, stamp / 10000 % 100, stamp / 100 % 100, stamp % 100, time / 100, time % 100);
        return text;
    };
    if (range.startTime == -1) {
        m_startText = dated(range.startDate, 0, "%d-%02d-%02d");
        m_endText = dated(range.endDate, 0, "%d-%02d-%02d");
    } else {
        m_startText = dated(range.startDate, range.startTime, "%d-%02d-%02d %02d:%02d");
        m_endText = dated(range.endDate, range.endTime, "%02d-%02d-%02d %02d:%02d");
    }
}

BOOL CAreaStatisticsDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    SetWindowText((m_hasStock ? m_stock.GetName() : CString()) + " 区间统计");
    if (m_tickVariant) {
        InitTickVariant();
        return TRUE;
    }
    if (m_mode == kDayBars || m_mode == kMinuteBars)
        for (UINT field : {kStartDateField, kEndDateField})
            if (CWnd* item = GetDlgItem(field))
                item->ShowWindow(SW_HIDE);
    SetDlgItemText(kStartEdit, m_startText);
    SetDlgItemText(kEndEdit, m_endText);
    return TRUE;
}

BOOL CAreaStatisticsDlg::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE))
        return TRUE;
    return CZovBaseDialog::PreTranslateMessage(message);
}

bool CAreaStatisticsDlg::HasRun() const {
    const int count = m_bars != nullptr ? m_bars->GetCount() : 0;
    return count > 0 && m_bars->GetBars() != nullptr && m_range.startIndex >= 0 && m_range.endIndex >= 1 &&
           m_range.endIndex <= count && m_range.startIndex < m_range.endIndex;
}

CString CAreaStatisticsDlg::PriceText(double raw) const {
    CString format;
    format.Format("%%.%df", m_decimals);
    CString text;
    text.Format(format, raw / m_unit);
    return text;
}

std::array<CString, CAreaStatisticsDlg::kValueCount> CAreaStatisticsDlg::ValueTexts() const {
    std::array<CString, kValueCount> texts;
    if (!HasRun())
        return texts;
    const BarRun run = SumRun(m_bars->GetBars(), m_range.startIndex, m_range.endIndex);
    texts[kOpenValue] = PriceText(run.open);
    texts[kHighValue] = PriceText(run.high);
    texts[kLowValue] = PriceText(run.low);
    texts[kCloseValue] = PriceText(run.close);
    texts[kVolumeValue] = FormatQuantity(run.volume.sum, run.volume.Scale(), QuantityStyle::Volume);
    texts[kAmountValue] = FormatQuantity(run.amount.sum, run.amount.Scale(), QuantityStyle::Amount);
    const auto withPercent = [this](double difference, double base) {
        return PriceText(difference) + PrintedNumber("(%.2f%%)", base != 0 ? difference * 100 / base : 0);
    };
    texts[kChangeValue] = withPercent(run.close - run.open, run.open);
    texts[kAmplitudeValue] = withPercent(run.high - run.low, run.low);
    const WORD market = m_stock.code.market;
    // A domestic index has no weighted price and no turnover.
    if (IsStockIndexCode(market))
        return texts;
    const int hand = HandSize(m_stock.code);
    double average = 0;
    if (run.volume.sum != 0) {
        double volume = run.volume.thousands ? static_cast<double>(run.volume.sum) : run.volume.sum / 1000.0;
        if (run.amount.thousands)
            volume /= 1000;
        average = static_cast<double>(run.amount.sum) / hand / volume;
        if (MarketClassOf(market) == 0x2000)
            average /= 1000;
        else if (MarketClassOf(market) == 0x1000 && MarketKindOf(market) == 3)
            average /= 10;
        else if (MarketClassOf(market) == 0x1000 && MarketKindOf(market) == 10)
            average /= 10000;
    }
    texts[kAverageValue] = PrintedNumber("%.2f", average);
    if (!m_hasStock || GetStockUserInfo(&m_stock.code, FALSE) == nullptr) {
        texts[kTurnoverValue] = "0";
        return texts;
    }
    const double capital = m_range.capital.IsMissing() ? 0 : m_range.capital.value;
    const double volume = run.volume.thousands ? static_cast<double>(run.volume.sum) * 1000
                                               : static_cast<double>(run.volume.sum / 1000 * 1000);
    double turnover = 0;
    if (capital > 10000)
        turnover = volume / (capital / 10000 * hand);
    else if (capital != 0)
        turnover = volume / (capital * hand);
    texts[kTurnoverValue] = PrintedNumber("%.2f%%", turnover);
    return texts;
}

CString CAreaStatisticsDlg::BarCountText() const {
    if (!HasRun())
        return CString();
    CString text;
    text.Format("%d个", m_range.endIndex - m_range.startIndex);
    return text;
}

CRect CAreaStatisticsDlg::FieldRect(UINT field) {
    CRect rect;
    if (CWnd* item = GetDlgItem(field)) {
        item->GetClientRect(&rect);
        item->MapWindowPoints(this, &rect);
    }
    return rect;
}

void CAreaStatisticsDlg::DrawValue(CDC* dc, UINT field, const CString& text) {
    if (GetDlgItem(field) == nullptr || text.IsEmpty())
        return;
    CRect rect = FieldRect(field);
    SIZE extent{};
    ::GetTextExtentPoint32(dc->m_hDC, text, text.GetLength(), &extent);
    rect.top += (rect.Height() - extent.cy) / 2;
    rect.right -= 3;
    ::DrawText(dc->m_hDC, text, text.GetLength(), &rect, DT_RIGHT | DT_SINGLELINE);
}

void CAreaStatisticsDlg::OnPaint() {
    CPaintDC dc(this);
    const HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    const HGDIOBJ previous = font != nullptr ? ::SelectObject(dc.m_hDC, font) : nullptr;
    const int mode = dc.SetBkMode(TRANSPARENT);
    if (m_tickVariant) {
        PaintTicks(&dc);
    } else {
        const std::array<CString, kValueCount> texts = ValueTexts();
        for (int i = 0; i < kValueCount; ++i)
            DrawValue(&dc, kFirstValueField + static_cast<UINT>(i), texts[static_cast<size_t>(i)]);
        DrawValue(&dc, kBarCountField, BarCountText());
    }
    dc.SetBkMode(mode);
    if (previous != nullptr)
        ::SelectObject(dc.m_hDC, previous);
}

CString CAreaStatisticsDlg::EdgeText(int barIndex, int rangeDate, int* barTime) const {
    const int stamp = static_cast<int>(m_bars->GetBars()[barIndex].date);
    CString text;
    if (m_bars->GetBars()[m_range.startIndex].date < 100000000u) {
        text.Format("%d-%02d-%02d", stamp / 10000 % 100, stamp / 100 % 100, stamp % 100);
        return text;
    }
    const int time = stamp % 10000;
    text.Format("%d-%02d-%02d %02d:%02d", rangeDate / 10000 % 100, rangeDate / 100 % 100, rangeDate % 100,
                time / 100, time % 100);
    *barTime = time;
    return text;
}

void CAreaStatisticsDlg::OnStartSpin(NMHDR* header, LRESULT* result) {
    *result = 1;
    if (!HasRun())
        return;
    const int delta = reinterpret_cast<NMUPDOWN*>(header)->iDelta;
    m_range.startIndex = std::clamp(m_range.startIndex - (delta > 0 ? 1 : -1), 0, m_range.endIndex - 1);
    m_startText = EdgeText(m_range.startIndex, m_range.startDate, &m_range.startTime);
    SetDlgItemText(kStartEdit, m_startText);
    Invalidate();
}

void CAreaStatisticsDlg::OnEndSpin(NMHDR* header, LRESULT* result) {
    *result = 1;
    if (!HasRun())
        return;
    const int delta = reinterpret_cast<NMUPDOWN*>(header)->iDelta;
    m_range.endIndex =
        std::clamp(m_range.endIndex - (delta > 0 ? 1 : -1), m_range.startIndex + 1, m_bars->GetCount());
    m_endText = EdgeText(m_range.endIndex - 1, m_range.endDate, &m_range.endTime);
    SetDlgItemText(kEndEdit, m_endText);
    Invalidate();
}
