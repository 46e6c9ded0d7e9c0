/*
 * Edits one caller-owned record that ties a label or a tab to a program function. The mode picks
 * one of two function tables, which OnInitDialog copies into m_functions and offers in the combo
 * box, less the excluded ids. Each combo row carries a pointer to its entry in that copy, and OnOK
 * follows the pointer to fill in the record. Browsing only changes the picture box; its text
 * reaches the record in OnOK. SetExcludedList has to be called before DoModal, since the rows are
 * built once, while the dialog opens.
 */
#include "lmr/tools/chart/dlg_label_add.h"

#include "lmr/tables/command_ids.h"

#include "common/config/user_path.h"
#include "common/controls/shell_dialog_table.h"
#include "common/controls/zov_file_dialog_base.h"

#include "platform/base/native_path.h"
#include "platform/controls/list_view.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Index given to GetUserPath for the folder where browsing starts and from which a picture must
// come.
constexpr int kObjectButtonFolder = 31;
constexpr DWORD kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

// The two parameter boxes and their captions lack WS_VISIBLE, so the user never sees them. They
// still carry param1 and param2 from the record at opening back to it on OK, which keeps existing
// values unchanged. The combo box has no CBS_SORT, so functions appear in table order.
const platform::DialogResource labelTemplate(ShellDialogTable(
    CDlgLabelAdd::kTemplateId, "添加...", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 200, 120,
    {
        {CDlgLabelAdd::kPictureLabel, "Static", "图片名称", WS_VISIBLE, 8, 10, 40, 10},
        {CDlgLabelAdd::kPicture, "Edit", "", kEdit | ES_READONLY, 52, 8, 100, 12},
        {CDlgLabelAdd::kBrowse, "Button", "浏览", WS_VISIBLE | WS_TABSTOP, 156, 8, 36, 12},
        {0, "Static", "功能", WS_VISIBLE, 8, 28, 40, 10},
        {CDlgLabelAdd::kFunction, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 52,
         26, 140, 120},
        {CDlgLabelAdd::kTipLabel, "Static", "提示信息", WS_VISIBLE, 8, 46, 40, 10},
        {CDlgLabelAdd::kTip, "Edit", "", kEdit, 52, 44, 140, 12},
        {0, "Static", "参数1", 0, 8, 64, 40, 10},
        {CDlgLabelAdd::kParam1, "Edit", "", WS_BORDER | ES_AUTOHSCROLL, 52, 62, 140, 12},
        {0, "Static", "参数2", 0, 8, 80, 40, 10},
        {CDlgLabelAdd::kParam2, "Edit", "", WS_BORDER | ES_AUTOHSCROLL, 52, 78, 140, 12},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 46, 100, 44, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 110, 100, 44, 14},
    }));

// Offered for a new tab. The caller's list can hide entries by id.
const FunNameAndID kTabFunctions[] = {
    {0, kBottomTicksCommand, "笔"},       {0, kBottomPriceTableCommand, "价"},
    {0, kMinuteChartCommand, "势"},       {0, kBottomIndexCommand, "指"},
    {0, kBottomMoveCostCommand, "成"},    {0, kBottomFinanceCommand, "财"},
    {0, kBottomRightsIssueCommand, "配"}, {0, kBottomValueCommand, "值"},
    {0, kBottomForecastCommand, "预"},    {0, kBottomStockPickCommand, "选"},
};

// Offered for new and existing labels. Kind and id together name a function: the first three are
// of kind 0 with small ids, the rest of kind 512 with command ids.
const FunNameAndID kLabelFunctions[] = {
    {0, 6, "前一走势"},
    {0, 7, "后一走势"},
    {0, 8, "快速预警列表"},
    {512, kTrendPageCommand, "分时走势"},
    {512, kTechAnalysisCommand, "技术分析"},
    {512, kTicksCommand, "TICK分笔图"},
    {512, kTickDetailCommand, "成交明细（限分时图）"},
    {512, kPriceTableCommand, "分价表（限分时图）"},
    {512, kCompanyInfoCommand, "个股资料"},
    {512, kMemoCommand, "备忘录"},
    {512, kChooseIndicatorCommand, "选择指标"},
    {512, kReplayCommand, "历史播放"},
    {512, kLabelSettingsCommand, "分时日线顶部标签设置"},
    {512, kChooseInstrumentCommand, "选择股票"},
    {512, kOverlayInstrumentCommand, "叠加指数"},
    {512, kReinitDataCommand, "重新初始化数据"},
    {512, kEscapeCommand, "返回"},
    {512, kServicePageCommand, "公式服务"},
    {512, kNewAlarmSystemCommand, "预警系统"},
    {512, kDrawingBarCommand, "画线工具条"},
    {512, kFormulaManagerCommand, "公式管理"},
    {512, kStockPickingCommand, "选股系统"},
    {512, kTestPlatformCommand, "系统评测"},
    {512, kFinanceDataCommand, "财务/除权数据"},
    {512, kTradeLineToolCommand, "画线交易"},
};

} // namespace

BEGIN_MESSAGE_MAP(CDlgLabelAdd, CZovBaseDialog)
ON_CONTROL(BN_CLICKED, CDlgLabelAdd::kBrowse, &CDlgLabelAdd::OnBrowse)
END_MESSAGE_MAP()

CDlgLabelAdd::CDlgLabelAdd(CWnd* parent, LabelObject* record, int mode)
    : CZovBaseDialog(kTemplateId, parent), m_record(record), m_mode(mode) {}

// Without a list, or with one that has no window, nothing is excluded.
bool CDlgLabelAdd::IsExcluded(int id) const {
    if (m_excluded == nullptr || m_excluded->m_hWnd == nullptr)
        return false;
    // atoi stops at the first character that is not a digit, so a row reading "40001 笔" excludes
    // 40001. Text with no leading number counts as 0.
    for (int row = 0; row < m_excluded->GetItemCount(); ++row)
        if (std::atoi(m_excluded->GetItemText(row, 0)) == id)
            return true;
    return false;
}

BOOL CDlgLabelAdd::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    SetDlgItemText(kPicture, m_record->picture);
    SetDlgItemText(kTip, m_record->tip);
    SetDlgItemText(kParam1, m_record->param1);
    SetDlgItemText(kParam2, m_record->param2);
    // A tab has no picture or tooltip of its own, so those controls are hidden; OnOK likewise
    // skips the picture check in this mode.
    if (m_mode == kNewTab)
        for (UINT id : {kBrowse, kPicture, kTipLabel, kPictureLabel, kTip})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    if (m_mode == kNewTab)
        m_functions.assign(std::begin(kTabFunctions), std::end(kTabFunctions));
    else
        m_functions.assign(std::begin(kLabelFunctions), std::end(kLabelFunctions));
    m_functionList.SubclassDlgItem(kFunction, this);
    // Iterates by reference because the address of each entry is stored in its row. m_functions
    // must not grow or be reassigned afterwards, or those pointers would dangle.
    for (FunNameAndID& function : m_functions) {
        if (IsExcluded(function.id))
            continue;
        // Skipped functions make row numbers differ from table positions, so the item pointer, not
        // the row, identifies the function.
        const int row = m_functionList.AddString(function.name);
        m_functionList.SetItemDataPtr(row, &function);
        // Both parts must match. A fresh record, 0 and 0, matches no label function, so nothing is
        // selected and OK does nothing until the user chooses.
        if (function.kind == m_record->kind && function.id == m_record->id)
            m_functionList.SetCurSel(row);
    }
    return TRUE;
}

// Resolves both paths and then compares the file's parent with the folder as a whole. A prefix
// test would let "ObjectButtomDirX" pass for "ObjectButtomDir". weakly_canonical also accepts
// names that don't exist yet, so true does not mean the file is there; a path that cannot be
// resolved gives false.
bool CDlgLabelAdd::IsInFolder(const CString& path, const CString& folder) {
    std::error_code error;
    const std::filesystem::path file =
        std::filesystem::weakly_canonical(platform::NativePath(path.GetString()), error);
    if (error)
        return false;
    std::filesystem::path home =
        std::filesystem::weakly_canonical(platform::NativePath(folder.GetString()), error);
    if (error)
        return false;
    // The folder is written with its trailing separator.
    if (!home.has_filename())
        home = home.parent_path();
    return file.has_filename() && file.parent_path() == home;
}

void CDlgLabelAdd::OnBrowse() {
    const CString folder = GetUserPath(kObjectButtonFolder, 0);
    CString filter;
    // Becomes "图片文件(*.bmp)|*.bmp||": a caption, its pattern and the closing double bar.
    filter.Format("图片文件(%s)|%s||", "*.bmp", "*.bmp");
    CZovFileDialogBase dialog(TRUE, nullptr, folder + "*.bmp", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter,
                              this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString chosen = dialog.GetPathName();
    // Only a picture of the folder itself is taken: the label stores the bare name and looks for
    // it there.
    if (IsInFolder(chosen, folder))
        SetDlgItemText(kPicture, dialog.GetFileName());
}

// Returning without EndWithResult keeps the dialog open; that happens when no function is chosen
// or a label has no picture.
void CDlgLabelAdd::OnOK() {
    const int row = m_functionList.GetCurSel();
    if (row < 0)
        return;
    GetDlgItemText(kPicture, m_record->picture);
    GetDlgItemText(kTip, m_record->tip);
    GetDlgItemText(kParam1, m_record->param1);
    GetDlgItemText(kParam2, m_record->param2);
    if (m_mode != kNewTab && m_record->picture.IsEmpty())
        return;
    // Points into m_functions, filled in OnInitDialog.
    const auto* function = static_cast<const FunNameAndID*>(m_functionList.GetItemDataPtr(row));
    m_record->kind = function->kind;
    m_record->id = function->id;
    m_record->functionName = function->name;
    EndWithResult(IDOK);
}
