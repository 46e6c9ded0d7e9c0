/*
 * Turns the user's choice of instruments, bar kind, period and output path into one merge request
 * and sends it off. The list starts with unticked market kinds from the bourse registry, and
 * single instruments join it later through drag messages. On generate the controls are read, the
 * ticked rows are resolved into the program-wide code list and copied to SelectedInstrumentList,
 * and the job is sent once the checks pass. Both lists are shared state, so BuildCodeList has to
 * run before the job goes out.
 */
#include "lmr/tools/data/data_build_data.h"

#include "lmr/analysis/formula_calc.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/frame/keyboard_wizard.h"
#include "lmr/tools/data/data_job_send.h"
#include "lmr/views/page_frame_base.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/fixed_text.h"
#include "common/stock/selected_instruments.h"
#include "common/store/data_install.h"
#include "platform/base/file_functions.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <cstring>

namespace {

constexpr char kSettingWrong[] = " 设置有误，请重新调整！ ";
constexpr char kTimeOutOfBounds[] = " 您输入的数值太大,导致了时间越界,请重新调整！ ";
constexpr WORD kShenzhenMarket = 0x1200;
constexpr WORD kSkippedBourse = 0x1400;
constexpr LONGLONG kSecondsPerDay = 86400;
// In days mode a computed start that falls before this year is refused as out of bounds.
constexpr int kEarliestYear = 1987;
// Row image indexes: a row's tick is held in its image, which is why OnReset touches nothing but
// LVIF_IMAGE.
constexpr int kUnticked = 0;
constexpr int kTicked = 1;

constexpr DWORD kBuildButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// The first button of each pair adds WS_GROUP, which marks where the radio group begins for both
// the dialog and DDX_Radio.
constexpr DWORD kBuildRadio = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;

// The day count edit takes the same place as the start date picker, and it and its note start
// without WS_VISIBLE. ShowRangeControls therefore has to show one set and hide the other.
const platform::DialogResource buildDataTemplate(TerminalDialogTable(
    CDataBuildData::kTemplateId, "生成数据", WS_CHILD | WS_CAPTION, 280, 190,
    {
        {CDataBuildData::kList, "SysListView32", "",
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS,
         6, 6, 120, 160},
        {CDataBuildData::kAddStock, "Button", "加入个股(&A)", kBuildButton, 6, 170, 58, 14},
        {CDataBuildData::kReset, "Button", "重置(&R)", kBuildButton, 68, 170, 58, 14},
        {0, "Button", "数据类型", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 134, 4, 140, 28},
        {CDataBuildData::kDayLines, "Button", "日线", kBuildRadio | WS_GROUP | WS_TABSTOP, 142, 16, 50, 10},
        {CDataBuildData::kFiveMinuteLines, "Button", "5分钟线", kBuildRadio, 200, 16, 60, 10},
        {0, "Button", "数据范围", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 134, 36, 140, 92},
        {CDataBuildData::kRangeMode, "Button", "数据时段", kBuildRadio | WS_GROUP | WS_TABSTOP, 142, 48, 50,
         10},
        {CDataBuildData::kDaysMode, "Button", "数据天数", kBuildRadio, 200, 48, 60, 10},
        {CDataBuildData::kStartDate, "SysDateTimePick32", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 142, 64,
         124, 14},
        {CDataBuildData::kEndDate, "SysDateTimePick32", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 142, 84, 124,
         14},
        {CDataBuildData::kDays, "Edit", "", WS_CHILD | WS_TABSTOP | WS_BORDER | ES_NUMBER | ES_AUTOHSCROLL,
         142, 64, 124, 14},
        {CDataBuildData::kDaysNote, "Static",
         "填入整数N，大于0表示即日起N天历史数据；0(或不填)表示全部历史数据。", WS_CHILD, 142, 82, 124, 40},
        {0, "Static", "输出文件:", WS_CHILD | WS_VISIBLE, 134, 134, 60, 10},
        {CDataBuildData::kPath, "Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
         134, 146, 140, 14},
        {CDataBuildData::kBrowse, "Button", "浏览(&B)...", kBuildButton, 134, 170, 64, 14},
        {CDataBuildData::kGenerate, "Button", "执行生成(&T)...", kBuildButton, 204, 170, 70, 14},
    }));

// Packs a date into one number whose integer order is date order: 5 March 2024 gives 20240000 +
// 300 + 5 = 20240305.
LONG DateNumber(const CTime& time) {
    return time.GetYear() * 10000 + time.GetMonth() * 100 + time.GetDay();
}

// The market words a tools list offers: every bourse but the combined one and the special keys.
bool IsListedBourse(WORD key) {
    // The mask tests the top four bits: 0x1200 is listed, 0x1400 is not, and neither is any key
    // from 0xF000 up.
    return key != kSkippedBourse && (key & 0xF000) != 0xF000;
}

} // namespace

BEGIN_MESSAGE_MAP(CDataBuildData, CZovPropertyPage)
ON_COMMAND(CDataBuildData::kAddStock, &CDataBuildData::OnAddStock)
ON_COMMAND(CDataBuildData::kBrowse, &CDataBuildData::OnBrowse)
ON_COMMAND(CDataBuildData::kRangeMode, &CDataBuildData::OnRangeMode)
ON_COMMAND(CDataBuildData::kDaysMode, &CDataBuildData::OnDaysMode)
ON_COMMAND(CDataBuildData::kGenerate, &CDataBuildData::OnGenerate)
ON_COMMAND(CDataBuildData::kReset, &CDataBuildData::OnReset)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CDataBuildData::OnDragData)
END_MESSAGE_MAP()

CDataBuildData::CDataBuildData() : CZovPropertyPage(kTemplateId) {}

void CDataBuildData::DoDataExchange(CDataExchange* pDX) {
    CZovPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kStartDate, m_start);
    DDX_Control(pDX, kEndDate, m_end);
    // DDX_Radio stores the position inside the group, so the template order of the buttons defines
    // the values. Swapping the two data kind buttons would swap what minuteBars means in the
    // request.
    DDX_Radio(pDX, kDayLines, m_nDataKind);
    DDX_Radio(pDX, kRangeMode, m_nRangeMode);
}

BOOL CDataBuildData::OnInitDialog() {
    m_list.SetListKind(18);
    // The list has no entry in DoDataExchange, so it is attached by hand. The two date pickers are
    // attached by the exchange and must be ready before SetRange below.
    m_list.SubclassDlgItem(kList, this);
    CZovPropertyPage::OnInitDialog();
    m_list.InsertColumn(0, "", LVCFMT_LEFT, 150);
    FillMarketKinds();
    m_nRangeMode = 0;
    ShowRangeControls(true);
    const CTime first(1978, 1, 1, 0, 0, 0);
    const CTime last(2038, 1, 1, 0, 0, 0);
    m_start.SetRange(&first, &last);
    m_end.SetRange(&first, &last);
    // Moves m_nRangeMode and m_nDataKind to the radio buttons, so the marked mode agrees with the
    // controls shown above.
    UpdateData(FALSE);
    return TRUE;
}

void CDataBuildData::FillMarketKinds() {
    GetBourseInfo(kShenzhenMarket);
    for (const auto& [key, bourse] : GetBourseRegistry()) {
        if (bourse == nullptr || !IsListedBourse(key))
            continue;
        // The stored count is capped before it indexes the kind arrays.
        const int kinds = std::min<int>(bourse->kindCount, kMaxMarketKinds);
        for (int kind = 0; kind < kinds; ++kind) {
            CString name = FixedFieldText(bourse->kindNames[kind], sizeof(bourse->kindNames[kind]));
            name.Trim();
            if (name.IsEmpty())
                continue;
            const int item = m_list.InsertItem(m_list.GetItemCount(), name, kUnticked);
            // The row carries its market word. Rows added on their own carry kSingleStockItem
            // instead and have the code as their text.
            m_list.SetItemData(item, bourse->kinds[kind].market);
        }
    }
}

void CDataBuildData::ShowRangeControls(bool range) {
    for (UINT id : {kStartDate, kEndDate})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(range ? SW_SHOW : SW_HIDE);
    for (UINT id : {kDays, kDaysNote})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(range ? SW_HIDE : SW_SHOW);
}

void CDataBuildData::OnRangeMode() {
    ShowRangeControls(true);
}

void CDataBuildData::OnDaysMode() {
    ShowRangeControls(false);
}

// Opens the wizard with a made-up WM_CHAR whose character is zero, as nothing was typed. The
// chosen instrument comes back to this window through OnDragData.
void CDataBuildData::OnAddStock() {
    MSG message{};
    message.hwnd = m_hWnd;
    message.message = WM_CHAR;
    StartKeyboardWizardOnChar(m_hWnd, &message);
}

LRESULT CDataBuildData::OnDragData(WPARAM wParam, LPARAM lParam) {
    // Drops sent by this page itself and double clicks of a list are not meant as additions.
    if (wParam == reinterpret_cast<WPARAM>(this) || wParam == kZovListDoubleClick)
        return 0;
    if (GetActiveChildFrame() == nullptr)
        return 1;
    const auto* record = messages::DragRecordOf(lParam);
    if (record == nullptr)
        return 0;
    if (StockUserInfo* stock = GetStockByCodeInfo(&record->code, FALSE)) {
        // The code may fill its whole array without a terminator, so its length is bounded by the
        // array size.
        const CString code(stock->code.code,
                           static_cast<int>(strnlen(stock->code.code, sizeof stock->code.code)));
        // An instrument the user adds is meant: it comes ticked.
        const int item = m_list.InsertItem(m_list.GetItemCount(), code, kTicked);
        m_list.SetItemData(item, static_cast<DWORD_PTR>(kSingleStockItem));
    }
    return 0;
}

// Tells which keys stay with the focused control. The edits and date pickers keep all of theirs,
// the list just the space key, which ticks a row; other keys on the list go to the wizard.
bool CDataBuildData::IsOwnTypingControl(HWND focus, const MSG& message) const {
    for (UINT id : {kPath, kDays, kStartDate, kEndDate})
        if (CWnd* control = GetDlgItem(id); control != nullptr && control->m_hWnd == focus)
            return true;
    return focus == m_list.m_hWnd && message.wParam == VK_SPACE;
}

// Offers key messages to the wizard first; a nonzero answer means it took the key, and normal
// dialog handling is skipped.
BOOL CDataBuildData::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
        !IsOwnTypingControl(::GetFocus(), *pMsg) && StartKeyboardWizardOnChar(m_hWnd, pMsg) != 0)
        return TRUE;
    return CZovPropertyPage::PreTranslateMessage(pMsg);
}

// OnGenerate calls this too and reads the answer back from the path edit, taking empty text as no
// choice.
void CDataBuildData::OnBrowse() {
    CString path;
    ChooseDataFile(FALSE, "保存到数据文件", "Vantor数据 (*.dfx,*.day,*.nmn,*.dat,*.dad,*.zip)", path, this);
    SetDlgItemText(kPath, path);
}

// Rows stay in place, added instruments included; their ticks alone are cleared.
void CDataBuildData::OnReset() {
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = i;
        item.iImage = kUnticked;
        m_list.SetItem(&item);
    }
}

bool CDataBuildData::BuildCodeList() {
    std::vector<StockArea*> areas;
    CZovListCtrlBase::CollectCheckedListItems(m_list, areas);
    CArray<StockArea*, StockArea*> ranges;
    for (StockArea* area : areas)
        ranges.Add(area);
    BuildAreaCodeList(&ranges);
    // The areas belong to this method. They are deleted after BuildAreaCodeList, because ranges
    // holds the same pointers.
    for (StockArea* area : areas)
        delete area;
    // The store's file generator works on the chosen instruments of this list.
    const auto& codes = CFormulaCalc::CodeList();
    // Replaces the whole earlier selection, also when nothing is ticked, so a false result leaves
    // the selection empty.
    SelectedInstrumentList().assign(codes.GetData(), codes.GetData() + codes.GetSize());
    return codes.GetSize() > 0;
}

void CDataBuildData::OnGenerate() {
    if (!UpdateData(TRUE))
        return;
    CString daysText;
    GetDlgItemText(kDays, daysText);
    // An empty edit counts as 0, which passes the checks and goes out as countOrLast 0. A digit
    // string too long for the type saturates at its maximum and is caught by the bound below.
    const LONGLONG days = daysText.IsEmpty() ? 0 : std::strtoll(daysText, nullptr, 10);
    CString path;
    GetDlgItemText(kPath, path);
    if (path.IsEmpty()) {
        OnBrowse();
        GetDlgItemText(kPath, path);
        if (path.IsEmpty())
            return;
    }
    if (::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES &&
        AfxMessageBox("指定文件: " + path + " 已经存在，如果继续，文件将被覆盖，继续吗？",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CTime start;
    CTime end;
    m_start.GetTime(start);
    m_end.GetTime(end);
    const CTime now = CTime::GetCurrentTime();
    // Runs ahead of the period checks, so a refused period still leaves both code lists replaced.
    const bool listed = BuildCodeList();
    const bool range = m_nRangeMode == 0;
    const LONG startDay = DateNumber(start);
    const LONG endDay = DateNumber(end);
    // Equal start and end days pass, as does an end of today; a start of 20240301 with an end of
    // 20240229 is refused.
    if (!listed || (range && (startDay > endDay || endDay > DateNumber(now))) || (!range && days < 0)) {
        AfxMessageBox(kSettingWrong, MB_OK);
        return;
    }
    DataInstallRequest request;
    request.flags = kInstallMergeFlag;
    request.merge.outputPath = path;
    request.merge.minuteBars = m_nDataKind;
    if (range) {
        request.merge.firstDate = startDay;
        // countOrLast holds the last date in range mode and the number of days in days mode.
        request.merge.countOrLast = endDay;
    } else {
        // The count is bounded before it is multiplied: a large one must not wrap into a plausible
        // moment.
        if (days > now.GetTime() / kSecondsPerDay) {
            AfxMessageBox(kTimeOutOfBounds, MB_OK);
            return;
        }
        const LONGLONG first = static_cast<LONGLONG>(now.GetTime()) - days * kSecondsPerDay;
        // The year test catches what the bound lets through: with a clock of 1700000000, 19675
        // days leave 80000 seconds, which is positive but falls in 1970.
        if (first <= 0 || CTime(first).GetYear() < kEarliestYear) {
            AfxMessageBox(kTimeOutOfBounds, MB_OK);
            return;
        }
        // Ten days back from 5 March 2024 gives 20240224.
        request.merge.firstDate = DateNumber(CTime(first));
        request.merge.countOrLast = static_cast<LONG>(days);
    }
    SendDataJob(this, kGenerateDataJob, request);
}
