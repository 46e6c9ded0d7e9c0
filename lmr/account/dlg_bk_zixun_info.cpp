// The dialog's windows, modes and the user's requests: layout, refresh, selection and submit.
#include "lmr/account/dlg_bk_zixun_info.h"

#include "lmr/account/account_login_state.h"
#include "lmr/account/account_packets.h"
#include "lmr/account/contact_checks.h"
#include "lmr/frame/received_data.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/marvane_app.h"
#include "common/config/server_record.h"
#include "common/messages/registered_messages.h"
#include "common/stock/fixed_text.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

const platform::DialogResource infoTemplate(platform::DialogTemplate{
    CDlgBKZiXunInfo::kTemplateId,
    "资讯信息",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    0,
    0,
    338,
    239,
    "MS Shell Dlg",
    9,
    {
        {CDlgBKZiXunInfo::kTree, WC_TREEVIEW, "",
         TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_CHECKBOXES | TVS_INFOTIP |
             WS_BORDER | WS_TABSTOP | WS_VISIBLE,
         5, 5, 110, 180},
        {CDlgBKZiXunInfo::kCaption, "Static", "静态", WS_VISIBLE | SS_LEFT, 121, 5, 210, 10},
        {CDlgBKZiXunInfo::kMainText, "Edit", "",
         WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
         121, 17, 212, 93},
        {CDlgBKZiXunInfo::kGroupFrame, "Button", "", WS_VISIBLE | BS_GROUPBOX, 121, 113, 212, 72},
        {CDlgBKZiXunInfo::kNameCaption, "Static", "姓名", WS_VISIBLE | SS_LEFT, 128, 128, 62, 10},
        {CDlgBKZiXunInfo::kNameEdit, "Edit", "", kEdit, 192, 126, 134, 12},
        {CDlgBKZiXunInfo::kPhoneCaption, "Static", "电话号码", WS_VISIBLE | SS_LEFT, 128, 146, 62, 10},
        {CDlgBKZiXunInfo::kPhoneEdit, "Edit", "", kEdit, 192, 144, 134, 12},
        {CDlgBKZiXunInfo::kEmailCaption, "Static", "邮箱地址(EMail)", WS_VISIBLE | SS_LEFT, 128, 164, 62, 10},
        {CDlgBKZiXunInfo::kEmailEdit, "Edit", "", kEdit, 192, 162, 134, 12},
        {IDOK, "Button", "确定", kButton | BS_DEFPUSHBUTTON, 163, 220, 50, 14},
        {CDlgBKZiXunInfo::kRefresh, "Button", "刷新", kButton, 221, 220, 50, 14},
        {IDCANCEL, "Button", "关闭", kButton, 279, 220, 50, 14},
        {CDlgBKZiXunInfo::kHelpText, "Edit", "", WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_READONLY, 5, 189,
         328, 26},
    }});

constexpr int kMainTextLimit = 1024;
constexpr int kContactLimit = 100;
constexpr int kFixedLineLength = 7;
constexpr int kMobileLength = 11;
constexpr DWORD kRequestPauseMillis = 40;
constexpr COLORREF kPanelBackground = RGB(247, 247, 255);

struct ModeLook {
    const char* key;
    const char* title;
    const char* caption;
};

ModeLook LookOf(int mode) {
    switch (mode) {
    case CDlgBKZiXunInfo::kReservation:
        return {"YYKH", "预约功能申请", "预约说明"};
    case CDlgBKZiXunInfo::kFeedback:
        return {"YJFK", "栏目意见反馈", "请在下面输入您宝贵的意见"};
    default:
        return {"LMSM", "资讯栏目说明", "栏目介绍"};
    }
}

CString ProfileText(const CString& key) {
    IMarvaneApp* app = GetMarvaneApp();
    return app != nullptr ? app->GetProfileString("BK_ZXINFO_HELP", key, "") : CString();
}

// Every two-character sequence backslash-r backslash-n becomes a line break.
CString WithLineBreaks(CString text) {
    text.Replace("\\r\\n", "\r\n");
    return text;
}

// The colour is written "0X" and up to six hex digits, red in the low byte; anything else is black.
COLORREF HelpTextColour(const CString& text) {
    unsigned colour = 0;
    return std::sscanf(text, "0X%6X", &colour) == 1 ? static_cast<COLORREF>(colour) : RGB(0, 0, 0);
}

CString Without(CString text, const char* replacement) {
    text.Replace(";", replacement);
    text.Replace(",", replacement);
    return text;
}

// The first of connection 1's two server texts: the account the service knows the user by.
CString ServerUserText(CCommConnection* connection) {
    if (connection == nullptr)
        return CString();
    const ServerRecord& record = connection->Record();
    return FixedFieldText(record.szUser, sizeof(record.szUser));
}

} // namespace

CDlgBKZiXunInfo::CDlgBKZiXunInfo(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

CDlgBKZiXunInfo::~CDlgBKZiXunInfo() {
    UnregisterDataWindow(this);
}

BOOL CDlgBKZiXunInfo::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_tree.SubclassDlgItem(kTree, this);
    m_mainText.SubclassDlgItem(kMainText, this);
    m_helpText.SubclassDlgItem(kHelpText, this);
    // Replies to this dialog's requests come as broadcast data.
    RegisterDataWindow(this);
    LayOutMode();
    Refresh();
    return TRUE;
}

void CDlgBKZiXunInfo::LayOutMode() {
    const ModeLook look = LookOf(m_mode);
    SetWindowText(look.title);
    SetDlgItemText(kCaption, look.caption);
    m_mainText.SetLimitText(kMainTextLimit);
    for (UINT id : {kPhoneEdit, kEmailEdit})
        GetDlgItem(id)->SendMessage(EM_SETLIMITTEXT, kContactLimit, 0);
    m_tree.ModifyStyle(TVS_CHECKBOXES, 0);
    const bool contacts = m_mode != kColumnHelp;
    for (UINT id :
         {kPhoneCaption, kNameCaption, kEmailCaption, kPhoneEdit, kNameEdit, kEmailEdit, kGroupFrame})
        GetDlgItem(id)->ShowWindow(contacts ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDOK)->ShowWindow(contacts ? SW_SHOW : SW_HIDE);
    m_mainText.SetReadOnly(contacts ? FALSE : TRUE);
    if (m_mode == kReservation) {
        GetDlgItem(kNameEdit)->SendMessage(EM_SETREADONLY, TRUE, 0);
        SetDlgItemText(kNameEdit, CurrentAccountLogin().userName);
        SetDlgItemText(IDOK, "我要预约");
    } else if (m_mode == kFeedback) {
        SetDlgItemText(kPhoneCaption, "手机号码");
        SetDlgItemText(kNameCaption, "固定电话");
        SetDlgItemText(IDOK, "反馈意见");
    } else {
        SetDlgItemText(IDOK, "确定");
    }
    if (contacts)
        SetDlgItemText(kGroupFrame, "请留下您的联系方式");
    SetUpHelpText(look.key);
}

void CDlgBKZiXunInfo::SetUpHelpText(const char* key) {
    m_helpText.SetReadOnly(TRUE);
    const CString prefix(key);
    IMarvaneApp* app = GetMarvaneApp();
    const bool open = app != nullptr && std::atoi(ProfileText(prefix + "_OPEN")) != 0;
    if (!open) {
        m_helpText.ShowWindow(SW_HIDE);
        return;
    }
    m_helpText.SetBkColor(kPanelBackground);
    m_helpText.SetTextColor(HelpTextColour(ProfileText(prefix + "_COLOR")));
    m_helpText.SetWindowText(WithLineBreaks(ProfileText(prefix + "_INFO")));
    m_helpText.ShowWindow(SW_SHOW);
}

DWORD CDlgBKZiXunInfo::RequesterId() const {
    return static_cast<DWORD>(reinterpret_cast<uintptr_t>(m_hWnd));
}

void CDlgBKZiXunInfo::Refresh() {
    CCommConnection* connection = GetCommDataManager().GetConnection(1);
    // Red tells the user nothing can come; blue that the answer is on its way.
    const COLORREF state = connection == nullptr ? RGB(255, 0, 0) : RGB(0, 0, 255);
    m_tree.SetBkColor(kPanelBackground);
    m_tree.SetTextColor(state);
    m_mainText.SetBkColor(kPanelBackground);
    m_mainText.SetTextColor(state);
    if (connection == nullptr) {
        m_mainText.SetWindowText("无法连接到服务器...");
        return;
    }
    m_mainText.SetWindowText("正在更新数据...");
    if (m_mode == kReservation)
        SendRequest(m_items, CSpReservationListQuery::BuildRequest(0));
    else
        SendRequest(m_columns, CSpUserZXOpQuery::BuildRequest(10000, ServerUserText(connection), 0));
}

bool CDlgBKZiXunInfo::SendRequest(const CBaseOracleTable& table, const CString& request) {
    CCommConnection* connection = GetCommDataManager().GetConnection(1);
    if (connection == nullptr)
        return false;
    PacketBuffer record;
    PacketBuffer framed;
    PacketBuffer wrapper;
    const int recordLength = BuildAccountRecord(request, table.GetFunctionNo(), RequesterId(), record);
    const int framedLength = BuildFramedPacket(record.data, recordLength, framed);
    const int length = BuildQuoteChannelPacket(framed.data, framedLength, wrapper, RequesterId());
    if (length > 0)
        connection->SendData(wrapper.data, length);
    // The account service takes its requests one by one.
    Sleep(kRequestPauseMillis);
    return length > 0;
}

BOOL CDlgBKZiXunInfo::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDOK && code == BN_CLICKED) {
        Submit();
        return TRUE;
    }
    if (id == kRefresh && code == BN_CLICKED) {
        Refresh();
        return TRUE;
    }
    if (id == kMainText && code == EN_SETFOCUS && m_mode == kFeedback && !m_mainTextCleared) {
        m_mainText.SetWindowText("");
        m_mainTextCleared = true;
        return TRUE;
    }
    return CZovBaseDialog::OnCommand(wParam, lParam);
}

BOOL CDlgBKZiXunInfo::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kTree) {
        if (header->code == TVN_SELCHANGED) {
            ShowSelection(reinterpret_cast<const NMTREEVIEW*>(lParam)->itemNew.hItem);
            return TRUE;
        }
        if (header->code == NM_CLICK) {
            const DWORD position = GetMessagePos();
            CPoint point(static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position)));
            m_tree.ScreenToClient(&point);
            if (HTREEITEM item = m_tree.HitTest(point))
                m_tree.SelectItem(item);
            return TRUE;
        }
    }
    return CZovBaseDialog::OnNotify(wParam, lParam, pResult);
}

LRESULT CDlgBKZiXunInfo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::CommDataMessage())
        return OnCommData(reinterpret_cast<const CommNotifyRecord*>(lParam));
    if (message == kShowPendingMessage) {
        if (wParam != 1 || m_pending.empty())
            return 0;
        // The text stays first in the queue while its box is up, so what is deferred meanwhile waits
        // for the box to close rather than coming up over it.
        const PendingMessage shown = m_pending.front();
        ::MessageBox(m_hWnd, shown.text, shown.caption, MB_ICONINFORMATION | MB_OK);
        m_pending.pop_front();
        if (!m_pending.empty())
            PostMessage(kShowPendingMessage, 1, 0);
        return 1;
    }
    return CZovBaseDialog::WindowProc(message, wParam, lParam);
}

void CDlgBKZiXunInfo::DeferMessage(const CString& text) {
    PendingMessage message{text, CString()};
    GetWindowText(message.caption);
    m_pending.push_back(message);
    if (m_pending.size() == 1)
        PostMessage(kShowPendingMessage, 1, 0);
}

void CDlgBKZiXunInfo::ShowSelection(HTREEITEM item) {
    if (item == nullptr)
        return;
    CString description;
    if (!m_descriptions.Lookup(static_cast<LONG>(m_tree.GetItemData(item)), description))
        description = "没有说明";
    CString text;
    text.Format("名称: %s \r\n说明: %s", static_cast<LPCSTR>(m_tree.GetItemText(item)),
                static_cast<LPCSTR>(description));
    m_mainText.SetWindowText(text);
    m_tree.SetCheck(item, TRUE);
    m_mainTextCleared = false;
}

void CDlgBKZiXunInfo::Submit() {
    if (m_mode != kReservation && m_mode != kFeedback)
        return;
    HTREEITEM item = m_tree.GetSelectedItem();
    if (item == nullptr)
        return;
    const int itemNo = static_cast<int>(m_tree.GetItemData(item));
    if (m_mode == kReservation)
        SubmitReservation(itemNo);
    else
        SubmitFeedback(itemNo);
}

void CDlgBKZiXunInfo::SubmitReservation(int itemNo) {
    CString phone;
    CString email;
    GetDlgItemText(kPhoneEdit, phone);
    GetDlgItemText(kEmailEdit, email);
    if (!IsValidPhone(phone, kFixedLineLength, true)) {
        DeferMessage("请填写必要的联系电话,以便我们的工作人员及时与你联系");
        GetDlgItem(kPhoneEdit)->SetFocus();
        return;
    }
    if (!IsValidEmail(email, 0)) {
        DeferMessage("请填写正确的邮箱地址,以便我们的工作人员及时与你联系");
        GetDlgItem(kEmailEdit)->SetFocus();
        return;
    }
    SendRequest(m_booking,
                CSpReservationSet::BuildRequest(CurrentAccountLogin().departNo,
                                                ServerUserText(GetCommDataManager().GetConnection(1)), itemNo,
                                                phone, Without(email, " "), "", 1));
}

void CDlgBKZiXunInfo::SubmitFeedback(int itemNo) {
    CString fixedLine;
    CString mobile;
    CString email;
    CString advice;
    GetDlgItemText(kNameEdit, fixedLine);
    GetDlgItemText(kPhoneEdit, mobile);
    GetDlgItemText(kEmailEdit, email);
    m_mainText.GetWindowText(advice);
    const struct {
        bool valid;
        const char* message;
        UINT focus;
    } checks[] = {
        {IsValidPhone(fixedLine, kFixedLineLength, true),
         "请填写正确的固定电话号码,以便我们的工作人员及时与你联系", kNameEdit},
        {IsValidPhone(mobile, kMobileLength, false), "请填写正确的手机号码,以便我们的工作人员及时与你联系",
         kPhoneEdit},
        {IsValidEmail(email, 0), "请填写正确的邮箱地址,以便我们的工作人员及时与你联系", kEmailEdit},
        {!advice.IsEmpty(), "请您留下宝贵的意见和建议.", kMainText},
    };
    for (const auto& check : checks) {
        if (!check.valid) {
            DeferMessage(check.message);
            GetDlgItem(check.focus)->SetFocus();
            return;
        }
    }
    SendRequest(m_advice,
                CSpServiceAdviceSet::BuildRequest(
                    CurrentAccountLogin().departNo, ServerUserText(GetCommDataManager().GetConnection(1)),
                    itemNo, Without(advice, " "), fixedLine + "，" + mobile, Without(email, ""), 1));
}
