// The trend pane's minutes as a tab-separated text file: time, price, change, average and volume of
// every filled slot.
#include "lmr/chart/code_lookups.h"
#include "lmr/chart/cut_trend.h"
#include "lmr/chart/trend_market_tests.h"
#include "lmr/chart/uo_base_main_frame.h"
#include "lmr/settings/value_format.h"

#include "common/stock/stock_user_info.h"
#include "platform/base/file.h"
#include "platform/window/message_box.h"

namespace {

constexpr int kExportPicture = 2;

// A value as the file shows it: the colour marker before it goes, a minus sign of the value stays.
CString ExportValue(int value, int reference, int unit, short decimals) {
    char text[64] = {};
    FormatLongValue(value, reference, unit, decimals, text, 0, sizeof(text));
    CString out = text;
    if (!out.IsEmpty() && (out[0] == '+' || out[0] == '-' || out[0] == ' '))
        out = out.Mid(1);
    out.TrimLeft(' ');
    return out + "\t";
}

} // namespace

CString CCutStockTrend::GetSlotTimeText(int slot) const {
    const long packed = GetSlotTime(slot);
    CString text;
    if (HasStyle(TrendStyleTick))
        text.Format("%02ld:%02ld:%02ld", packed / 10000 % 100, packed / 100 % 100, packed % 100);
    else
        text.Format("%02ld:%02ld", packed / 100 % 100, packed % 100);
    return text;
}

int CCutStockTrend::Export(const char* fileName, int type, HWND window) {
    if (type == kExportPicture)
        return CCutBase::Export(fileName, type, window);
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr || GetCurrentMainFrame(m_view) == nullptr) {
        AfxMessageBox("保存失败", MB_OK);
        return -1;
    }
    const int base = stock->prevClose;
    const int unit = GetCodePriceUnit(&stock->code);
    const auto decimals = static_cast<short>(GetCodeDecimals(&stock->code));
    CString text;
    text.Format(type == 0 ? "股票名称:%s\t股票代码:%s\r\n\r\n" : "股票名称:\t%s\t股票代码:\t%s\r\n\r\n",
                static_cast<LPCSTR>(stock->GetName()), static_cast<LPCSTR>(CString(stock->code.code, 6)));
    text += "时间\t最新价\t涨跌幅\t均价\t量\t\r\n";
    const int volumeDivisor = IsStockIndexMarket(stock->code.market) ? 1 : std::max(handSize, 1);
    for (int i = 0; i < filledCount; ++i) {
        const auto at = static_cast<size_t>(i);
        const int price = minutes[at].price;
        text += GetSlotTimeText(i) + "\t";
        text += ExportValue(price, base, unit, decimals);
        text += price > 0 ? ExportValue(price - base, 0, unit, decimals) : ExportValue(0, 0, 0, 0);
        text += ExportValue(minuteAvgPrice[at], base, unit, decimals);
        text += ExportValue(minuteVolume[at] / volumeDivisor, 0, 1, 0);
        text += "\r\n";
    }
    CFile file;
    if (fileName == nullptr || !file.Open(fileName, CFile::modeCreate | CFile::modeWrite)) {
        AfxMessageBox("保存失败", MB_OK);
        return -1;
    }
    file.Write(static_cast<LPCSTR>(text), static_cast<UINT>(text.GetLength()));
    file.Close();
    return 1;
}
