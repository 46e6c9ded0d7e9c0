#include "formix/alarm/dlg_add_stock_to_alarm.h"

#include "formix/alarm/alarm_row_texts.h"
#include "formix/alarm/dlg_alarm_man.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"

#include "platform/controls/commctrl.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

namespace {

const platform::DialogResource addStockTemplate(TerminalDialogTable(
    CDlgAddStockToAlarm::kTemplate, "将股票...加入现有或新建的预警中",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 300, 160,
    {
        {-1, "Static", "可加入预警条件列表(板块预警除外):", WS_VISIBLE, 7, 7, 200, 10},
        {CDlgAddStockToAlarm::kAlarmList, "SysListView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 7, 20, 230,
         110},
        {IDOK, "Button", "加入", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 243, 20, 50, 14},
        {CDlgAddStockToAlarm::kNewButton, "Button", "新建", WS_VISIBLE | WS_TABSTOP, 243, 38, 50, 14},
        {CDlgAddStockToAlarm::kAddAndStartButton, "Button", "加入并启动", WS_TABSTOP, 243, 56, 50, 14},
        {CDlgAddStockToAlarm::kViewButton, "Button", "查看", WS_VISIBLE | WS_TABSTOP, 243, 74, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 243, 116, 50, 14},
        {CDlgAddStockToAlarm::kStartToo, "Button", "加入同时并启动",
         WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 7, 136, 100, 12},
    }));

struct AddColumn {
    const char* header;
    int width;
};
constexpr AddColumn kAddColumns[] = {{"预警条件", 70}, {"预警类型", 70}, {"预警股票", 70}, {"预警状态", 80}};

} // namespace

IMPLEMENT_DYNAMIC(CDlgAddStockToAlarm, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgAddStockToAlarm, CZovBaseDialog)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CDlgAddStockToAlarm::OnCompileData)
ON_NOTIFY(NM_CLICK, CDlgAddStockToAlarm::kAlarmList, &CDlgAddStockToAlarm::OnRowClick)
ON_NOTIFY(NM_DBLCLK, CDlgAddStockToAlarm::kAlarmList, &CDlgAddStockToAlarm::OnRowDoubleClick)
ON_NOTIFY(NM_SETFOCUS, CDlgAddStockToAlarm::kAlarmList, &CDlgAddStockToAlarm::OnListFocus)
ON_COMMAND(CDlgAddStockToAlarm::kAddAndStartButton, &CDlgAddStockToAlarm::OnAddAndStart)
ON_COMMAND(CDlgAddStockToAlarm::kNewButton, &CDlgAddStockToAlarm::OnNew)
END_MESSAGE_MAP()

CDlgAddStockToAlarm::CDlgAddStockToAlarm(CDlgAlarmMan& manager, CWnd* parent)
    : CZovBaseDialog(kTemplate, parent), m_manager(manager) {}

LRESULT CDlgAddStockToAlarm::TellManager(WPARAM code, LPARAM argument) const {
    return m_manager.SendMessage(messages::CompileDataMessage(), code, argument);
}

BOOL CDlgAddStockToAlarm::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_alarms.SubclassDlgItem(kAlarmList, this);
    m_alarms.SetExtendedStyle(m_alarms.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB |
                              LVS_EX_CHECKBOXES);
    m_images.Create(kAlarmImagesBitmap, kAlarmImageSide, kAlarmImagesGrow, kAlarmImagesMask);
    m_alarms.SetImageList(&m_images, LVSIL_SMALL);
    for (int i = 0; i < static_cast<int>(std::size(kAddColumns)); ++i)
        m_alarms.InsertColumn(i, kAddColumns[i].header, LVCFMT_CENTER, kAddColumns[i].width);
    AlarmCenter& center = m_manager.Center();
    const AlarmList& alarms = center.Alarms();
    for (size_t i = 0; i < alarms.size(); ++i) {
        const CAdvancedAlarmData& alarm = *alarms[i];
        if (!alarm.blockName.IsEmpty())
            continue;
        const int row =
            m_alarms.InsertItem(m_alarms.GetItemCount(), alarm.name,
                                alarm.flags & kAlarmEnabled ? kAlarmEnabledImage : kAlarmDisabledImage);
        m_alarms.SetItemText(row, 1, AlarmTypeText(alarm));
        m_alarms.SetItemText(row, 2, AlarmStocksText(alarm));
        m_alarms.SetItemText(row, 3, AlarmStateText(alarm, center.IsRunning()));
        m_rowAlarms.push_back(static_cast<int>(i));
    }
    if (center.Send(compile_code::PageStocks, reinterpret_cast<LPARAM>(this)) < 1) {
        EndWithResult(IDCANCEL);
        return TRUE;
    }
    if (!m_stocks.empty()) {
        CString title;
        title.Format("将股票%s(%s)加入预警", AlarmStockShortName(*m_stocks[0]).GetString(),
                     CodeInfoToText(&m_stocks[0]->code).GetString());
        SetWindowText(title);
    }
    UpdateButtons(FALSE);
    return TRUE;
}

LRESULT CDlgAddStockToAlarm::OnCompileData(WPARAM code, LPARAM argument) {
    if (code != 0)
        return 0;
    const auto* stocks = reinterpret_cast<const AlarmStockList*>(argument);
    if (!stocks)
        return -1;
    m_stocks.assign(stocks->GetData(), stocks->GetData() + stocks->GetSize());
    return 0;
}

void CDlgAddStockToAlarm::UpdateButtons(BOOL enable) {
    const BOOL selected = m_row >= 0 && m_row < static_cast<int>(m_rowAlarms.size());
    GetDlgItem(IDOK)->EnableWindow(selected && enable);
    GetDlgItem(kAddAndStartButton)->EnableWindow(selected && enable && !m_manager.Center().IsRunning());
}

void CDlgAddStockToAlarm::SelectRow(int row) {
    m_row = row;
    if (row >= 0 && row < static_cast<int>(m_rowAlarms.size())) {
        TellManager(kAlarmNoticeSelect, m_rowAlarms[row]);
        UpdateButtons(TRUE);
    } else {
        UpdateButtons(FALSE);
    }
}

void CDlgAddStockToAlarm::OnRowClick(NMHDR* header, LRESULT* result) {
    SelectRow(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem);
    *result = 0;
}

void CDlgAddStockToAlarm::OnListFocus(NMHDR*, LRESULT* result) {
    UpdateButtons(TRUE);
    *result = 0;
}

LRESULT CDlgAddStockToAlarm::AddToSelectedAlarm() {
    if (m_stocks.empty() || !m_stocks[0])
        return kNothingToAdd;
    CodeInfo code = m_stocks[0]->code;
    auto* stock = m_manager.Center().FindStock(code);
    if (!stock)
        return kNothingToAdd;
    return TellManager(kAlarmNoticeAddStock, reinterpret_cast<LPARAM>(stock));
}

void CDlgAddStockToAlarm::AddAsDoubleClick() {
    const LRESULT answer = AddToSelectedAlarm();
    if (answer == 1) {
        MessageBox("所选择的预警已包含股票" + CodeInfoToText(&m_stocks[0]->code) + ",请重新选择预警!",
                   "提示...", MB_ICONINFORMATION);
        return;
    }
    CloseThen([&] {
        if (answer == 0)
            MessageBox("已成功加入!", "提示...", MB_ICONINFORMATION);
        else
            MessageBox("加入不成功！");
    });
}

void CDlgAddStockToAlarm::OnRowDoubleClick(NMHDR* header, LRESULT* result) {
    SelectRow(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem);
    AddAsDoubleClick();
    *result = 0;
}

void CDlgAddStockToAlarm::OnOK() {
    if (IsDlgButtonChecked(kStartToo) == BST_CHECKED)
        OnAddAndStart();
    else
        AddAsDoubleClick();
}

void CDlgAddStockToAlarm::OnAddAndStart() {
    const LRESULT answer = AddToSelectedAlarm();
    if (answer == 1) {
        MessageBox("所选择的预警已包含股票" + CodeInfoToText(&m_stocks[0]->code) +
                       ",请重新选择预警（没有改变预警状态）！",
                   "提示...");
        return;
    }
    CloseThen([&] {
        if (answer == 0) {
            TellManager(kAlarmNoticeStartSelected, 0);
            MessageBox("成功加入，并且启动了预警系统!", "提示...");
        } else {
            MessageBox("加入不成功（没有改变预警状态）！", nullptr, MB_ICONINFORMATION);
        }
    });
}

void CDlgAddStockToAlarm::OnNew() {
    CloseThen([&] {
        if (!m_stocks.empty())
            TellManager(kAlarmNoticeNewAlarm, reinterpret_cast<LPARAM>(m_stocks[0]));
    });
}

void CDlgAddStockToAlarm::CloseThen(const std::function<void()>& after) {
    EndWithResult(IDOK);
    after();
}
