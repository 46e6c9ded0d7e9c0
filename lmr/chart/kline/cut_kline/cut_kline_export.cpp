// The K-line pane's bars as a tab-separated text file: the bars the pane shows with the values of
// every indicator it draws, then the same bars of each overlaid instrument; a picture goes to the
// pane base. The file is written beside the target and put in its place only when whole.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"

#include "common/config/uo_tools.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"
#include "platform/window/message_box.h"
#include "platform/window/mirror_file.h"

#include <algorithm>
#include <ctime>

namespace {

constexpr int kExportPictureKind = 2;
constexpr const char* kExportColumns = "日期\t开盘价\t最高价\t最低价\t收盘价\t成交量\t成交额\t";

int ExportFailed() {
    AfxMessageBox("保存失败", MB_OK);
    return -1;
}

CString ExportHead(const StockUserInfo& stock) {
    CString head;
    head.Format("股票名:%s\t股票代码:%s\r\n", static_cast<LPCSTR>(stock.GetName()),
                static_cast<LPCSTR>(CodeInfoToText(&stock.code)));
    return head;
}

// Open, high, low, close, volume and amount of the bar, each followed by a tab.
CString ExportValues(const StockDay& bar, int unit, int decimals) {
    CString format;
    format.Format("%%.%df", decimals);
    const double divisor = unit > 0 ? unit : 1;
    CString out;
    for (LONG price : {bar.open, bar.high, bar.low, bar.close}) {
        CString value;
        value.Format(format, static_cast<double>(price) / divisor);
        out += value + "\t";
    }
    CString volume;
    volume.Format("%-d\t", static_cast<int>(bar.volume));
    CString amount;
    amount.Format(format, static_cast<double>(bar.amount) / 10000.0);
    return out + volume + amount + "\t";
}

CString ExportTime(DWORD packed) {
    const time_t moment = CUOTools::LongToTime(packed, 0);
    std::tm parts{};
    localtime_r(&moment, &parts);
    CString text;
    text.Format("%04d/%02d/%02d/%02d:%02d\t", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                parts.tm_hour, parts.tm_min);
    return text;
}

// The text replaces the file only once it is written whole: a failed write (a full disk) leaves the
// old file and is the export's failure, never an exception past it.
bool WriteReplacing(const char* path, const CString& text) {
    if (path == nullptr || *path == 0)
        return false;
    CMirrorFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite))
        return false;
    try {
        file.Write(static_cast<LPCSTR>(text), static_cast<UINT>(text.GetLength()));
        file.Close();
    } catch (CException* error) {
        error->Delete();
        file.Abort();
        return false;
    }
    return true;
}

} // namespace

int CCutTechAnalysis::Export(const char* fileName, int type, HWND window) {
    if (type == kExportPictureKind)
        return CCutBase::Export(fileName, type, window);
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr)
        return ExportFailed();
    if (GetCurrentMainFrame(m_view) == nullptr)
        return -1;
    int decimals = GetCodeDecimals(&stock->code);
    int unit = GetCodePriceUnit(&stock->code);
    CString text = ExportHead(*stock) + kExportColumns;
    const std::vector<CDrawTechKLine*> figures = KLineFigures();
    for (CDrawTechKLine* figure : figures)
        if (const CTechAnalysisObj* indicator = figure->GetIndicator())
            text += indicator->GetExportHeader("\t");
    text += "\r\n";
    if (m_arData.empty() || m_arData[0] == nullptr)
        return ExportFailed();
    int first = 0;
    int end = 0;
    for (CDrawTechKLine* figure : figures)
        if (end == 0 || first == 0) {
            first = figure->GetFirstVisible();
            end = figure->GetVisibleEnd();
        }
    const OverlayStockData& main = *m_arData[0];
    end = std::min(end, main.GetCount());
    for (int i = std::max(first, 0); i < end; ++i) {
        const StockDay& bar = main.GetBar(i);
        text += ExportTime(bar.date) + ExportValues(bar, unit, decimals);
        for (CDrawTechKLine* figure : figures)
            if (const CTechAnalysisObj* indicator = figure->GetIndicator())
                text += indicator->GetExportRow(i, "\t");
        text += "\r\n";
    }
    if (HasOverlays())
        text += "\r\n以下为叠加股票行情数据";
    for (size_t h = 1; h < m_arData.size(); ++h) {
        const OverlayStockData& overlay = *m_arData[h];
        const StockUserInfo* other = GetStockByCodeInfo(&overlay.GetCode(), FALSE);
        if (other == nullptr)
            continue;
        decimals = GetCodeDecimals(&other->code);
        unit = GetCodePriceUnit(&other->code);
        text += "\r\n" + ExportHead(*other) + kExportColumns + "\r\n";
        end = std::min(end, overlay.GetCount());
        if (overlay.GetBars() == nullptr && end > first)
            return ExportFailed();
        for (int i = std::max(first, 0); i < end; ++i) {
            const StockDay& bar = overlay.GetBar(i);
            CString time;
            time.Format("%d\t", static_cast<int>(bar.date));
            text += time + ExportValues(bar, unit, decimals) + "\r\n";
        }
    }
    if (!WriteReplacing(fileName, text))
        return ExportFailed();
    return 1;
}
