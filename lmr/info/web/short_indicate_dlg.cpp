#include "lmr/info/web/short_indicate_dlg.h"

#include "lmr/info/web/quick_alert_manager.h"

#include "common/config/period_info.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/formula/condition_texts.h"
#include "common/stock/fixed_text.h"
#include "common/stock/stock_user_info.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <cstring>

namespace {
constexpr DWORD kAlertListStyle =
    LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kAlertButtonStyle = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;

const platform::DialogResource alertListTemplate(TerminalDialogTable(
    CShortIndicateDlg::kTemplateId, "快速预警列表", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 280,
    180,
    {
        {CShortIndicateDlg::kList, "SysListView32", "", kAlertListStyle, 7, 7, 266, 146},
        {CShortIndicateDlg::kDeleteButton, "Button", "删除", kAlertButtonStyle, 109, 159, 50, 14},
        {CShortIndicateDlg::kDeleteAllButton, "Button", "删除所有", kAlertButtonStyle, 166, 159, 50, 14},
        {IDCANCEL, "Button", "关闭", kAlertButtonStyle, 223, 159, 50, 14},
    }));

struct Column {
    const char* caption;
    int width;
};
constexpr Column kColumns[] = {{"预警条件", 180}, {"预警类型", 80}, {"监控品种", 80}, {"周期", 60}};
} // namespace

QuickAlertManager* GetQuickAlertManager() {
    return nullptr;
}

CString QuickAlertKindText(int kind) {
    // The combined conditions and the day's quotes are alerts of their own beside the formula kinds.
    if (kind == 17)
        return "组合条件";
    if (kind == 18)
        return "当日行情";
    const LPCSTR name = ConditionKindName(kind);
    return name != nullptr ? CString(name) : CString();
}

CString QuickAlertPeriodText(const QuickAlertCondition& condition) {
    CString text;
    if (condition.periodType != kMultiPeriodType) {
        GetPeriodTypeInfo(condition.periodType, nullptr, nullptr, &text);
        return text;
    }
    switch (condition.periodUnit) {
    case kPeriodUnitOfDay:
        text.Format("%i日", condition.periodCount);
        break;
    case kPeriodUnitOfMinute:
        text.Format("%i分钟", condition.periodCount);
        break;
    case kPeriodUnitOfSecond:
        text.Format("%i秒", condition.periodCount);
        break;
    default:
        break;
    }
    return text;
}

BEGIN_MESSAGE_MAP(CShortIndicateDlg, CZovBaseDialog)
ON_COMMAND(CShortIndicateDlg::kDeleteButton, &CShortIndicateDlg::OnDelete)
ON_COMMAND(CShortIndicateDlg::kDeleteAllButton, &CShortIndicateDlg::OnDeleteAll)
ON_NOTIFY(LVN_ITEMCHANGED, CShortIndicateDlg::kList, &CShortIndicateDlg::OnItemChanged)
END_MESSAGE_MAP()

CShortIndicateDlg::CShortIndicateDlg(CWnd* parent, QuickAlertManager* manager)
    : CZovBaseDialog(kTemplateId, parent), m_manager(manager != nullptr ? manager : GetQuickAlertManager()) {}

void CShortIndicateDlg::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kList, m_list);
}

BOOL CShortIndicateDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        m_list.InsertColumn(i, kColumns[i].caption, LVCFMT_LEFT, kColumns[i].width);
    const int count = m_manager != nullptr ? m_manager->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        QuickAlertCondition* condition = m_manager->GetAt(i);
        if (condition == nullptr)
            continue;
        const int row = m_list.InsertItem(m_list.GetItemCount(), condition->name);
        m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(condition));
        m_list.SetItemText(row, 1, QuickAlertKindText(condition->kind));
        if (condition->instruments.empty() || condition->instruments.front() == nullptr)
            continue;
        const CodeInfo& code = condition->instruments.front()->code;
        m_list.SetItemText(row, 2, FixedFieldText(code.code, sizeof code.code));
        m_list.SetItemText(row, 3, QuickAlertPeriodText(*condition));
    }
    return TRUE;
}

void CShortIndicateDlg::OnDelete() {
    const int row = m_list.GetSelectionMark();
    if (row == -1)
        return;
    auto* condition = reinterpret_cast<QuickAlertCondition*>(m_list.GetItemData(row));
    if (condition != nullptr && m_manager != nullptr) {
        const bool locked = m_manager->Lock();
        m_manager->Remove(condition);
        if (locked)
            m_manager->Unlock();
    }
    m_list.DeleteItem(row);
}

void CShortIndicateDlg::OnDeleteAll() {
    m_list.DeleteAllItems();
    if (m_manager == nullptr)
        return;
    const bool locked = m_manager->Lock();
    m_manager->RemoveAll();
    if (locked)
        m_manager->Unlock();
}

void CShortIndicateDlg::OnItemChanged(NMHDR*, LRESULT* result) {
    *result = 0;
}
