#include "lmr/tools/data/day_data_update.h"

#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/kline/bar_editor_slot.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/settings/value_format.h"
#include "lmr/tools/data/bar_edit_file.h"
#include "lmr/tools/data/maint_records.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/bounded_file_read.h"
#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/controls/zov_file_dialog_base.h"
#include "common/messages/registered_messages.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"
#include "common/store/local_data_path.h"
#include "platform/base/file_functions.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kUserEditFolder = 21;
constexpr char kBarFileFilter[] = "数据文件 (*.day;*.min;*.nmn)|*.day;*.min;*.nmn|所有文件 (*.*)|*.*||";
constexpr char kLoadPeriods[] = "只有一分钟、五分钟、日线才能够装入！";
constexpr char kSavePeriods[] = "只有一分钟、五分钟、日线才能够保存，其他周期只是参照产生！";
constexpr char kBadFile[] = "无效的文件格式！";
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kEditorButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

const platform::DialogResource dayDataTemplate(TerminalDialogTable(
    CDayDataUpdate::kTemplateId, "数据维护 （鼠标双击后面选中指定日期K线）",
    WS_POPUP | WS_CAPTION | WS_SYSMENU, 300, 200,
    {
        {0, "Static", "日期", WS_CHILD | WS_VISIBLE, 8, 10, 30, 10},
        {CDayDataUpdate::kDate, "Edit", "", kEditStyle, 40, 8, 70, 12},
        {CDayDataUpdate::kDateText, "Static", "", WS_CHILD | WS_VISIBLE, 116, 10, 100, 10},
        {0, "Static", "开盘", WS_CHILD | WS_VISIBLE, 8, 26, 30, 10},
        {CDayDataUpdate::kOpen, "Edit", "", kEditStyle, 40, 24, 70, 12},
        {0, "Static", "最高", WS_CHILD | WS_VISIBLE, 116, 26, 30, 10},
        {CDayDataUpdate::kHigh, "Edit", "", kEditStyle, 148, 24, 70, 12},
        {0, "Static", "最低", WS_CHILD | WS_VISIBLE, 8, 42, 30, 10},
        {CDayDataUpdate::kLow, "Edit", "", kEditStyle, 40, 40, 70, 12},
        {0, "Static", "收盘", WS_CHILD | WS_VISIBLE, 116, 42, 30, 10},
        {CDayDataUpdate::kClose, "Edit", "", kEditStyle, 148, 40, 70, 12},
        {0, "Static", "成交量", WS_CHILD | WS_VISIBLE, 8, 58, 30, 10},
        {CDayDataUpdate::kVolume, "Edit", "", kEditStyle, 40, 56, 70, 12},
        {0, "Static", "成交额", WS_CHILD | WS_VISIBLE, 116, 58, 30, 10},
        {CDayDataUpdate::kAmount, "Edit", "", kEditStyle, 148, 56, 70, 12},
        {CDayDataUpdate::kSaveEdit, "Button", "保存修改", kEditorButton | WS_DISABLED, 228, 8, 64, 14},
        {CDayDataUpdate::kInsert, "Button", "插入数据", kEditorButton | WS_DISABLED, 228, 26, 64, 14},
        {CDayDataUpdate::kDelete, "Button", "删除数据", kEditorButton | WS_DISABLED, 228, 44, 64, 14},
        {CDayDataUpdate::kDeleteAll, "Button", "全部删除", kEditorButton, 228, 62, 64, 14},
        {CDayDataUpdate::kLoadFile, "Button", "从文件装入...", kEditorButton, 228, 80, 64, 14},
        {CDayDataUpdate::kSaveFile, "Button", "保存到文件...", kEditorButton, 228, 98, 64, 14},
        {0, "Static", "密码：", WS_CHILD | WS_VISIBLE, 8, 120, 30, 10},
        {CDayDataUpdate::kPassword, "Edit", "", kEditStyle | ES_NUMBER | ES_PASSWORD, 40, 118, 70, 12},
        {CDayDataUpdate::kSendToServer, "Button", "修改到服务器", kEditorButton, 116, 117, 64, 14},
        {0, "Static",
         "敬请注意：\r\n   1、 如果修改的数据供服务器使用，则建议下载数据后修改。\r\n   2、 "
         "数据修改后，必须\"保存到文件\"，否则为临时修改，下次打开时将不是修改后的结果。",
         WS_CHILD | WS_VISIBLE, 8, 138, 220, 50},
        {IDCANCEL, "Button", "退出 ", kEditorButton, 228, 178, 64, 14},
    }));

// A typed number as the editor reads it: text that does not begin with a number is 0.
double TypedNumber(const CString& text) {
    return std::strtod(text, nullptr);
}

// The typed value scaled, truncated; none beyond a 32-bit field, which would wrap.
std::optional<LONGLONG> ScaledValue(const CString& text, double scale, LONGLONG least, LONGLONG most) {
    const double value = std::trunc(TypedNumber(text) * scale);
    if (!std::isfinite(value) || value < static_cast<double>(least) || value > static_cast<double>(most))
        return std::nullopt;
    return static_cast<LONGLONG>(value);
}

CString FormatPrice(LONG value, int unit, int decimals) {
    char text[kFormattedValueSize] = {};
    FormatLongValue(value, 0, unit, static_cast<short>(decimals), text, kFormatNoPlus);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CDayDataUpdate, CZovBaseDialog)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CDayDataUpdate::OnCompileData)
ON_CONTROL_RANGE(EN_CHANGE, CDayDataUpdate::kOpen, CDayDataUpdate::kAmount, &CDayDataUpdate::OnValueChanged)
ON_COMMAND(CDayDataUpdate::kSaveEdit, &CDayDataUpdate::OnSaveEdit)
ON_COMMAND(CDayDataUpdate::kInsert, &CDayDataUpdate::OnInsert)
ON_COMMAND(CDayDataUpdate::kDelete, &CDayDataUpdate::OnDelete)
ON_COMMAND(CDayDataUpdate::kDeleteAll, &CDayDataUpdate::DeleteAll)
ON_COMMAND(CDayDataUpdate::kLoadFile, &CDayDataUpdate::LoadFromFile)
ON_COMMAND(CDayDataUpdate::kSaveFile, &CDayDataUpdate::SaveToFile)
ON_COMMAND(CDayDataUpdate::kSendToServer, &CDayDataUpdate::SendToServer)
END_MESSAGE_MAP()

CDayDataUpdate::CDayDataUpdate(CCutTechAnalysis* pane, CWnd* parent, CWnd** slot)
    : CZovBaseDialog(kTemplateId, parent), m_pane(pane), m_ppSlot(slot) {
    if (Create(kTemplateId, parent)) {
        if (m_ppSlot != nullptr)
            *m_ppSlot = this;
        ShowWindow(SW_SHOW);
    }
}

BOOL CDayDataUpdate::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    ShowBar(-1);
    m_bModified = FALSE;
    return TRUE;
}

void CDayDataUpdate::OnOK() {
    DestroyWindow();
}

void CDayDataUpdate::OnCancel() {
    DestroyWindow();
}

void CDayDataUpdate::PostNcDestroy() {
    if (m_ppSlot != nullptr && *m_ppSlot == this)
        *m_ppSlot = nullptr;
    delete this;
}

LRESULT CDayDataUpdate::OnCompileData(WPARAM, LPARAM lParam) {
    if (lParam == 0) {
        DestroyWindow();
        return 0;
    }
    m_bModified = FALSE;
    m_pane = reinterpret_cast<CCutTechAnalysis*>(lParam);
    ShowBar(-1);
    return 0;
}

void CDayDataUpdate::OnValueChanged(UINT) {
    if (!m_bShowing)
        m_bModified = TRUE;
}

OverlayStockData* CDayDataUpdate::Series() const {
    return m_pane != nullptr ? m_pane->m_pMainData : nullptr;
}

void CDayDataUpdate::EnableBarButtons(BOOL enable) {
    for (UINT id : {kSaveEdit, kInsert, kDelete})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(enable);
}

void CDayDataUpdate::ClearSelection() {
    m_nSelected = -1;
    m_pSelectedSeries = nullptr;
    m_pSelectedBars = nullptr;
}

bool CDayDataUpdate::SelectionHolds(const OverlayStockData* series) const {
    return series != nullptr && series == m_pSelectedSeries && series->GetSourceBars() == m_pSelectedBars &&
           series->GetRawCount() == m_nSelectedCount && m_nSelected < m_nSelectedCount &&
           std::memcmp(&series->GetSourceBars()[m_nSelected], &m_selectedBar, sizeof m_selectedBar) == 0;
}

void CDayDataUpdate::ShowBar(int index) {
    if (m_pane == nullptr)
        return;
    if (index == -1)
        index = m_pane->GetCursorIndex();
    OverlayStockData* series = Series();
    if (series == nullptr || series->GetRawCount() <= 0 || index < 0 || index >= series->GetRawCount()) {
        ClearSelection();
        return;
    }
    EnableBarButtons(TRUE);
    m_nSelected = index;
    m_pSelectedSeries = series;
    m_pSelectedBars = series->GetSourceBars();
    m_nSelectedCount = series->GetRawCount();
    m_selectedBar = m_pSelectedBars[index];
    const StockDay& bar = m_selectedBar;
    const CodeInfo& code = series->GetCode();
    const int unit = GetCodePriceUnit(&code);
    const int decimals = GetCodeDecimals(&code);
    m_bShowing = true;
    CString text;
    text.Format("%.f", static_cast<double>(bar.date));
    SetDlgItemText(kDate, text);
    m_pane->GetBarTimeText(text, bar.date, m_pane->m_nPeriod, m_pane->m_nCustomPeriodKind);
    SetDlgItemText(kDateText, text);
    SetDlgItemText(kOpen, FormatPrice(bar.open, unit, decimals));
    SetDlgItemText(kHigh, FormatPrice(bar.high, unit, decimals));
    SetDlgItemText(kLow, FormatPrice(bar.low, unit, decimals));
    SetDlgItemText(kClose, FormatPrice(bar.close, unit, decimals));
    text.Format("%.0f", static_cast<double>(bar.volume));
    SetDlgItemText(kVolume, text);
    text.Format("%.0f", static_cast<double>(bar.amount) * 1000.0);
    SetDlgItemText(kAmount, text);
    m_bShowing = false;
}

std::optional<StockDay> CDayDataUpdate::ReadBar(int priceUnit) {
    auto field = [this](UINT id) {
        CString text;
        GetDlgItemText(id, text);
        return text;
    };
    StockDay bar{};
    const auto date = ScaledValue(field(kDate), 1, 0, UINT_MAX);
    const auto open = ScaledValue(field(kOpen), priceUnit, INT_MIN, INT_MAX);
    const auto high = ScaledValue(field(kHigh), priceUnit, INT_MIN, INT_MAX);
    const auto low = ScaledValue(field(kLow), priceUnit, INT_MIN, INT_MAX);
    const auto close = ScaledValue(field(kClose), priceUnit, INT_MIN, INT_MAX);
    const auto volume = ScaledValue(field(kVolume), 1, 0, UINT_MAX);
    const auto amount = ScaledValue(field(kAmount), 1.0 / 1000.0, INT_MIN, INT_MAX);
    if (!date || !open || !high || !low || !close || !volume || !amount) {
        AfxMessageBox("输入的数值超出范围！", MB_OK | MB_ICONWARNING);
        return std::nullopt;
    }
    bar.date = static_cast<DWORD>(*date);
    bar.open = static_cast<LONG>(*open);
    bar.high = static_cast<LONG>(*high);
    bar.low = static_cast<LONG>(*low);
    bar.close = static_cast<LONG>(*close);
    bar.volume = static_cast<DWORD>(*volume);
    bar.amount = static_cast<LONG>(*amount);
    return bar;
}

void CDayDataUpdate::ReplaceSeries(const std::vector<StockDay>& bars) {
    OverlayStockData* series = Series();
    series->SetRawBars(bars.empty() ? nullptr : bars.data(), static_cast<int>(bars.size()));
    m_pane->RebuildFigures(series, m_pane->GetView(), 1, 0, nullptr);
    m_pane->RedrawPane(m_pane->GetView());
}

void CDayDataUpdate::EditBar(int mode) {
    OverlayStockData* series = Series();
    if (m_nSelected < 0 || (mode != kDeleteBar && !m_bModified) || !SelectionHolds(series))
        return;
    const std::optional<StockDay> edited = ReadBar(GetCodePriceUnit(&series->GetCode()));
    if (!edited)
        return;
    const StockDay* bars = series->GetSourceBars();
    std::vector<StockDay> changed(bars, bars + series->GetRawCount());
    const auto at = changed.begin() + m_nSelected;
    if (mode == kReplaceBar)
        *at = *edited;
    else if (mode == kInsertBar)
        changed.insert(at, *edited);
    else
        changed.erase(at);
    ReplaceSeries(changed);
    ClearSelection();
    m_bShowing = true;
    for (UINT id : {kDate, kOpen, kHigh, kLow, kClose, kVolume, kAmount, kDateText})
        SetDlgItemText(id, "");
    m_bShowing = false;
    m_bModified = FALSE;
    EnableBarButtons(FALSE);
}

CString CDayDataUpdate::ProposedFile(const char* periodMessage) {
    const BarFilePeriod* period = FindBarFilePeriod(m_pane->m_nPeriod);
    if (period == nullptr) {
        AfxMessageBox(periodMessage, MB_OK);
        return CString();
    }
    const CString folder = GetUserPath(kUserEditFolder, 0) + period->folder;
    CreateDirectories(folder, TRUE);
    return BuildLocalPath(&Series()->GetCode(), period->dataType, kPathExport, folder, nullptr);
}

void CDayDataUpdate::LoadFromFile() {
    if (m_pane == nullptr || Series() == nullptr)
        return;
    const CString proposed = ProposedFile(kLoadPeriods);
    if (proposed.IsEmpty())
        return;
    CZovFileDialogBase dialog(TRUE, nullptr, proposed, OFN_HIDEREADONLY, kBarFileFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    std::vector<BYTE> bytes;
    if (!ReadFileWhole(dialog.GetPathName(), bytes, kLargestWholeRead)) {
        AfxMessageBox("文件不存在！", MB_OK);
        return;
    }
    std::vector<StockDay> bars;
    const BarFileCheck check = ParseBarFile(bytes.data(), bytes.size(), m_pane->m_nPeriod, &bars);
    if (check == BarFileCheck::Empty)
        return;
    if (check == BarFileCheck::BadFormat) {
        AfxMessageBox(kBadFile, MB_OK);
        return;
    }
    StockUserInfo* stock = GetStockByCodeInfo(&Series()->GetCode(), FALSE);
    if (stock == nullptr) {
        AfxMessageBox("无此代码！", MB_OK);
        return;
    }
    m_pane->ChangeStock(stock);
    ReplaceSeries(bars);
    m_pane->ResetMainZoom();
}

void CDayDataUpdate::SaveToFile() {
    if (m_pane == nullptr || Series() == nullptr)
        return;
    const CString proposed = ProposedFile(kSavePeriods);
    OverlayStockData* series = Series();
    if (proposed.IsEmpty() || series->GetRawCount() <= 0)
        return;
    CZovFileDialogBase dialog(FALSE, nullptr, proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                              kBarFileFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    // Only the bars the series holds are written, never past them.
    if (!ReplaceBarFile(dialog.GetPathName(), series->GetSourceBars(), series->GetRawCount()))
        AfxMessageBox("文件保存失败！", MB_OK | MB_ICONWARNING);
}

void CDayDataUpdate::DeleteAll() {
    if (m_pane == nullptr || Series() == nullptr)
        return;
    const BarFilePeriod* period = FindBarFilePeriod(m_pane->m_nPeriod);
    if (period == nullptr) {
        AfxMessageBox(kSavePeriods, MB_OK);
        return;
    }
    OverlayStockData* series = Series();
    if (series->GetRawCount() <= 0)
        return;
    // The store's own file goes at once and for good: the user says so first.
    if (AfxMessageBox("确定删除该股票的本地数据文件吗？", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) !=
        IDYES)
        return;
    const CString path = BuildLocalPath(&series->GetCode(), period->dataType, kPathStore, CString(), nullptr);
    if (!path.IsEmpty())
        ::DeleteFile(path);
    ClearSelection();
    ReplaceSeries({});
}

void CDayDataUpdate::SendToServer() {
    if (m_pane == nullptr || Series() == nullptr)
        return;
    if (m_pane->m_nPeriod == kEditMultiPeriod) {
        AfxMessageBox("多周期数据不能上传!", MB_OK);
        return;
    }
    const StockUserInfo* stock = m_pane->GetStock();
    const CodeInfo code = stock != nullptr ? stock->code : Series()->GetCode();
    const std::optional<StockDay> bar = ReadBar(GetCodePriceUnit(&code));
    if (bar)
        SendModifyRequest(m_pane->m_nPeriod, code, *bar, 1);
}

void CDayDataUpdate::SendModifyRequest(int period, const CodeInfo& code, const StockDay& bar, int count) {
    CCommConnection* connection = GetCommDataManager().GetConnection(CUOConfigBase().GetDefaultChannel());
    if (connection == nullptr) {
        AfxMessageBox("没有连接服务器，请关闭重新打开!", MB_OK);
        return;
    }
    if (AfxMessageBox("您执行了修改服务器数据的操作，确认是否继续?",
                      MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2) != IDYES)
        return;
    MaintAskData ask;
    ask.operation = kMaintModify;
    if (!ModifyDataTypeOf(period, &ask.dataType, &ask.multiplier))
        return;
    CString password;
    GetDlgItemText(kPassword, password);
    if (password.IsEmpty()) {
        AfxMessageBox("密码不能为空", MB_OK);
        return;
    }
    ask.password = static_cast<DWORD>(std::strtoul(password, nullptr, 10));
    const std::vector<BYTE> request = BuildMaintModifyRequest(
        ask, static_cast<DWORD>(reinterpret_cast<UINT_PTR>(m_hWnd)), code, &bar, count);
    connection->SendData(request.data(), static_cast<int>(request.size()));
}

CommandResult OpenDayDataUpdate(const CommandContext& context) {
    auto* pane =
        context.page != nullptr ? dynamic_cast<CCutTechAnalysis*>(context.page->GetCurrentCut()) : nullptr;
    if (pane == nullptr)
        return CommandResult::NotMine;
    CWnd*& slot = BarEditorSlot();
    if (slot != nullptr) {
        slot->SetFocus();
        return CommandResult::Taken;
    }
    auto* editor = new CDayDataUpdate(pane, context.page, &slot); // freed with its window
    if (slot == nullptr) {
        delete editor;
        return CommandResult::Cancelled;
    }
    return CommandResult::Taken;
}
