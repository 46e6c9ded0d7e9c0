// The wizard's window, its commands and its pages.
#include "lmr/account/zixun_user_grade.h"

#include "lmr/account/account_login_state.h"
#include "lmr/account/account_packets.h"
#include "lmr/frame/api_xia_dan.h"
#include "lmr/frame/dialogs/dlg_agreement.h"
#include "lmr/frame/received_data.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/ini_file.h"
#include "common/config/program_profile.h"
#include "common/messages/kwemtor_records.h"
#include "common/messages/registered_messages.h"
#include "platform/base/bounded_bytes.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/text_api.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"

#include <cstdlib>

namespace {

constexpr DWORD kGradeButton = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kGradeText = WS_VISIBLE | SS_LEFT;
constexpr DWORD kDropDown = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kReportList = WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
constexpr DWORD kRequestPauseMillis = 40;
// The trading container's answer with the user's average daily assets: command 54, then the figure
// as a double at byte 8.
constexpr DWORD kAssetsCommand = 54;
constexpr size_t kAssetsValueOffset = 8;
constexpr UINT_PTR kAnswerTimerId = 1;
constexpr UINT kAnswerTimeoutMillis = 30000;
constexpr double kNoAssets = -1;

const platform::DialogResource gradeTemplate(platform::DialogTemplate{
    CZiXunUserGrade::kTemplateId,
    "用户等级申请向导",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    0,
    0,
    375,
    319,
    "宋体",
    10,
    {
        {CZiXunUserGrade::kTitle, "Static", "", WS_VISIBLE | SS_CENTER, 81, 8, 156, 8},
        {CZiXunUserGrade::kAutoPrompt, "Button", "自动升级提示", kGradeButton | BS_AUTOCHECKBOX, 287, 8, 83,
         8},
        {-1, "Button", "", WS_VISIBLE | BS_GROUPBOX, 4, 17, 367, 41},
        {CZiXunUserGrade::kUserNumber, "Static", "用户：", kGradeText, 8, 29, 164, 8},
        {CZiXunUserGrade::kCurrentGrade, "Static", "您目前等级：", kGradeText, 204, 29, 143, 8},
        {CZiXunUserGrade::kUserName, "Static", "名称：", kGradeText, 8, 45, 164, 8},
        {CZiXunUserGrade::kHighestGrade, "Static", "您可申请最高等级：", kGradeText, 182, 45, 165, 8},
        {CZiXunUserGrade::kMethodLabel, "Static", "申请方式", kGradeText, 5, 67, 35, 8},
        {CZiXunUserGrade::kMethodCombo, "ComboBox", "", kDropDown, 41, 63, 92, 181},
        {CZiXunUserGrade::kGradeLabel, "Static", "申请等级", kGradeText, 143, 67, 35, 8},
        {CZiXunUserGrade::kGradeCombo, "ComboBox", "", kDropDown, 180, 63, 92, 181},
        {CZiXunUserGrade::kPeriodCombo, "ComboBox", "", kDropDown, 273, 63, 58, 181},
        {CZiXunUserGrade::kMatrixList, WC_LISTVIEW, "", kReportList | WS_VISIBLE, 4, 61, 367, 109},
        {CZiXunUserGrade::kFeeList, WC_LISTVIEW, "", kReportList, 4, 81, 367, 89},
        {CZiXunUserGrade::kAssetsList, WC_LISTVIEW, "", kReportList, 4, 81, 367, 89},
        {CZiXunUserGrade::kExplanation, "Edit", "",
         WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 4, 175, 367, 121},
        {CZiXunUserGrade::kReloadGrades, "Button", "重新登陆", WS_TABSTOP, 5, 301, 39, 14},
        {CZiXunUserGrade::kReloadAll, "Button", "更新信息", WS_TABSTOP, 44, 301, 39, 14},
        {IDOK, "Button", "申请", WS_TABSTOP | BS_DEFPUSHBUTTON, 122, 301, 50, 14},
        {CZiXunUserGrade::kPrevious, "Button", "上一步", kGradeButton, 179, 301, 50, 14},
        {CZiXunUserGrade::kNext, "Button", "下一步", kGradeButton, 236, 301, 50, 14},
        {IDCANCEL, "Button", "退出", kGradeButton, 293, 301, 50, 14},
    }});

// Shared by every wizard: the connections its requests go out on, and the user's department and
// grade as the login named them.
CCommDataManager* g_gradeManager = nullptr;
int g_gradeDepartNo = 0;
int g_currentRankNo = 0;

constexpr const char* kPeriodNames[] = {"季度", "半年", "一年"};

CString AutoPromptFile() {
    return ProgramProfileFile();
}

CString NamePart(const CString& rank) {
    const int end = rank.Find("\r\n");
    return end < 0 ? rank : rank.Left(end);
}

} // namespace

CZiXunUserGrade::CZiXunUserGrade(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {
    // The trading container is asked for the user's average daily assets; without the library the
    // wizard goes on without a container window.
    CApiXiaDan& container = TheApiXiaDan();
    if (container.Load(CApiXiaDan::kLibraryName))
        container.m_hContainerWindow = container.GetContainerWindow(0);
    if (container.m_hContainerWindow != nullptr)
        m_savedReplyWindow = container.m_hReplyWindow;
}

CZiXunUserGrade::~CZiXunUserGrade() {
    UnregisterDataWindow(this);
    // A wizard opened over another leaves the container answering where it answered before.
    CApiXiaDan& container = TheApiXiaDan();
    if (container.m_hContainerWindow != nullptr)
        container.m_hReplyWindow = m_savedReplyWindow;
}

INT_PTR CZiXunUserGrade::RunModal(CCommDataManager* manager, int launchFlag) {
    g_gradeManager = manager;
    m_launchFlag = launchFlag;
    const INT_PTR result = DoModal();
    g_gradeManager = nullptr;
    return result;
}

DWORD CZiXunUserGrade::RequesterId() const {
    return static_cast<DWORD>(reinterpret_cast<uintptr_t>(m_hWnd));
}

CComboBox& CZiXunUserGrade::Combo(UINT id) {
    return id == kMethodCombo ? m_methodCombo : id == kGradeCombo ? m_gradeCombo : m_periodCombo;
}

BOOL CZiXunUserGrade::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_feeList.SubclassDlgItem(kFeeList, this);
    m_assetsList.SubclassDlgItem(kAssetsList, this);
    m_matrixList.SubclassDlgItem(kMatrixList, this);
    m_methodCombo.SubclassDlgItem(kMethodCombo, this);
    m_gradeCombo.SubclassDlgItem(kGradeCombo, this);
    m_periodCombo.SubclassDlgItem(kPeriodCombo, this);
    if (HDC dc = ::GetDC(m_hWnd)) {
        const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
        SIZE extent{};
        if (::GetTextExtentPoint32(dc, "A", 1, &extent) && extent.cx > 0)
            m_charWidth = extent.cx;
        ::SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
    }
    FillMethodCombo();
    CComboBox* period = &Combo(kPeriodCombo);
    for (const char* name : kPeriodNames)
        period->AddString(name);
    period->SetCurSel(0);
    const AccountLoginState& login = CurrentAccountLogin();
    g_gradeDepartNo = login.departNo;
    g_currentRankNo = m_launchFlag == 1 ? 0 : std::atoi(login.rankNo);
    m_userNo = login.userNo;
    ShowUserLines();
    for (CListCtrl* list : {&m_feeList, &m_assetsList, &m_matrixList})
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_method = kNoMethod;
    m_gradeChoice = -1;
    m_feePeriod = -1;
    ReadAutoPrompt();
    RegisterDataWindow(this);
    m_step = -1;
    ShowStep();
    OnCommand(kReloadAll, 0);
    CenterWindow();
    GetWindowText(m_caption);
    return TRUE;
}

void CZiXunUserGrade::FillMethodCombo() {
    auto* method = &Combo(kMethodCombo);
    const AccountLoginState& login = CurrentAccountLogin();
    const auto add = [&](const char* text, int data) {
        const int item = method->AddString(text);
        method->SetItemData(item, static_cast<DWORD_PTR>(data));
        method->SetCurSel(item);
    };
    if (login.assetsApplicationAllowed == 1)
        add("日均资产（万元）", kAssetsMethod);
    if (login.memberApplicationAllowed == 1)
        add("会员模式（元）", kMembershipMethod);
}

void CZiXunUserGrade::ShowUserLines() {
    const AccountLoginState& login = CurrentAccountLogin();
    SetDlgItemText(kUserNumber, "用户：" + m_userNo);
    SetDlgItemText(kUserName, "名称：" + login.userName);
    SetDlgItemText(kCurrentGrade, "您目前等级：" + login.rankName);
    const CString highest = NamePart(login.highestApplicableRank);
    SetDlgItemText(kHighestGrade, "您可申请最高等级：" + highest);
    if (!highest.IsEmpty())
        SelectHighestGradeName(highest);
}

void CZiXunUserGrade::SelectHighestGradeName(const CString& name) {
    Combo(kGradeCombo).SelectString(0, name);
}

void CZiXunUserGrade::ReadAutoPrompt() {
    const int value = ReadIniIntDefault("GradeAutoUpdatePrompt", "AutoUpdatePrompt", 0, AutoPromptFile());
    CheckDlgButton(kAutoPrompt, value == 0 ? BST_CHECKED : BST_UNCHECKED);
}

void CZiXunUserGrade::WriteAutoPrompt() {
    WriteIniInt("GradeAutoUpdatePrompt", "AutoUpdatePrompt",
                IsDlgButtonChecked(kAutoPrompt) == BST_CHECKED ? 0 : 1, AutoPromptFile());
}

void CZiXunUserGrade::SendAccountRequest(const CString& text, short functionNo) {
    PacketBuffer record;
    PacketBuffer wrapper;
    const int recordLength = BuildAccountRecord(text, functionNo, RequesterId(), record);
    const int length = BuildQuoteChannelPacket(record.data, recordLength, wrapper, RequesterId());
    CCommDataManager& manager = g_gradeManager != nullptr ? *g_gradeManager : GetCommDataManager();
    CCommConnection* connection = manager.GetConnection(1);
    if (length <= 0 || connection == nullptr)
        return;
    connection->SendData(wrapper.data, length);
    // The account service takes its requests one by one.
    Sleep(kRequestPauseMillis);
}

void CZiXunUserGrade::SendGradeQuery() {
    SendAccountRequest(CSpRankInfoQuery::BuildRequest(g_gradeDepartNo, 0, '0', 3, "", 0),
                       CSpRankInfoQuery::kFunctionNo);
}

void CZiXunUserGrade::SendColumnQuery() {
    SendAccountRequest(CSpServiceRankListQuery::BuildRequest(g_gradeDepartNo, 0, 0, 0, "", 0),
                       CSpServiceRankListQuery::kFunctionNo);
}

void CZiXunUserGrade::SendApplyCheck(double value) {
    m_lastApplyCheck =
        CSpApplyCheckQuery::BuildRequest(CurrentAccountLogin().departNo, m_userNo, static_cast<float>(value));
    SendAccountRequest(m_lastApplyCheck, CSpApplyCheckQuery::kFunctionNo);
}

void CZiXunUserGrade::AskAssets() {
    // Only the trading container knows the user's average daily assets; without it, or before the
    // information login, the service is asked without the figure.
    CApiXiaDan& container = TheApiXiaDan();
    if (CurrentAccountLogin().infoLoginState < kInfoLoginDone || container.m_hContainerWindow == nullptr) {
        m_highestGradeState = 1;
        SendApplyCheck(kNoAssets);
        return;
    }
    container.m_hReplyWindow = m_hWnd;
    // The time limit runs before the call, so that a container answering within it stops it.
    if (m_answerTimer == static_cast<UINT_PTR>(-1))
        m_answerTimer = SetTimer(kAnswerTimerId, kAnswerTimeoutMillis, nullptr);
    const std::vector<BYTE> request = MakeKwemtorTextRecord(kAssetsCommand, 0, "");
    ::SendMessage(container.m_hContainerWindow, messages::KwemtorMessage(), request.size(),
                  reinterpret_cast<LPARAM>(request.data()));
}

LRESULT CZiXunUserGrade::OnContainerAnswer(const BYTE* record, size_t length) {
    const BoundedBytes answer(record, length);
    const std::optional<double> assets = answer.Read<double>(kAssetsValueOffset);
    if (answer.Field<DWORD>(0) != kAssetsCommand || !assets)
        return 0;
    m_highestGradeState = 1;
    if (m_answerTimer != static_cast<UINT_PTR>(-1)) {
        KillTimer(m_answerTimer);
        m_answerTimer = static_cast<UINT_PTR>(-1);
    }
    SendApplyCheck(*assets);
    return 0;
}

void CZiXunUserGrade::OnAnswerTimer() {
    KillTimer(kAnswerTimerId);
    if (m_answerTimer == static_cast<UINT_PTR>(-1))
        return;
    m_answerTimer = static_cast<UINT_PTR>(-1);
    m_highestGradeState = 1;
    SendApplyCheck(kNoAssets);
}

void CZiXunUserGrade::NotifyWizard(const CString& text, int send, int code) {
    m_message.text = text;
    m_message.caption = "资讯等级申请协议";
    m_message.style = MB_ICONINFORMATION;
    if (send == 1)
        SendMessage(kNotifyMessage, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(&m_message));
    else
        PostMessage(kNotifyMessage, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(&m_message));
}

LRESULT CZiXunUserGrade::OnNotifyCode(WPARAM code, const MessageRecord* record) {
    switch (code) {
    case kBoxThenClose:
    case kQuestionBoxThenClose:
        if (record != nullptr)
            ::MessageBox(m_hWnd, record->text, record->caption,
                         code == kBoxThenClose ? record->style : MB_ICONQUESTION);
        OnCancel();
        return 1;
    case kAgreementAsked: {
        if (record == nullptr || record->text.IsEmpty())
            return 1;
        CDlgAgreement agreement(this);
        if (agreement.ShowText(record->caption, record->text) != IDOK)
            return 1;
        auto* grades = &Combo(kGradeCombo);
        CString action;
        action.Format("Action=doagreement\r\nMobilecode=%s\r\nrank_no=%d\r\n", m_userNo.GetString(),
                      static_cast<int>(grades->GetItemData(m_gradeChoice - 1)));
        PacketBuffer wrapper;
        const int length = BuildQuoteChannelText(action, wrapper, RequesterId());
        CCommDataManager& manager = g_gradeManager != nullptr ? *g_gradeManager : GetCommDataManager();
        if (CCommConnection* connection = manager.GetConnection(1); connection != nullptr && length > 0)
            connection->SendData(wrapper.data, length);
        return 1;
    }
    case kLoadingDone:
        if (m_columnTableState == kLoadedState && m_highestGradeState == kLoadedState) {
            m_step = 0;
            ShowStep();
        }
        return 1;
    case kAskAssets:
        AskAssets();
        return 1;
    default:
        return 0;
    }
}

LRESULT CZiXunUserGrade::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kNotifyMessage)
        return OnNotifyCode(wParam, reinterpret_cast<const MessageRecord*>(lParam));
    if (message == messages::CommDataMessage())
        return OnCommData(reinterpret_cast<const CommNotifyRecord*>(lParam));
    if (message == messages::KwemtorMessage())
        return OnContainerAnswer(reinterpret_cast<const BYTE*>(lParam), wParam);
    if (message == WM_TIMER && wParam == kAnswerTimerId) {
        OnAnswerTimer();
        return 0;
    }
    return CZovBaseDialog::WindowProc(message, wParam, lParam);
}

BOOL CZiXunUserGrade::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case kPrevious:
        --m_step;
        ShowStep();
        return TRUE;
    case kNext: {
        ++m_step;
        if (ShowStep() == 0) {
            --m_step;
            ShowStep();
        }
        const CString highest = NamePart(CurrentAccountLogin().highestApplicableRank);
        if (!highest.IsEmpty()) {
            auto* grades = &Combo(kGradeCombo);
            const int item = grades->FindStringExact(-1, highest);
            if (item >= 0)
                grades->SetCurSel(item);
        }
        return TRUE;
    }
    case IDCANCEL:
        if (::MessageBox(m_hWnd, "您确定退出申请？", m_caption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) ==
            IDYES)
            OnCancel();
        return TRUE;
    case IDOK:
        OnOK();
        return TRUE;
    case kReloadAll:
        NotifyWizard(CString(), 0, kAskAssets);
        SendGradeQuery();
        return TRUE;
    case kReloadGrades:
        SendGradeQuery();
        return TRUE;
    case kAutoPrompt:
        WriteAutoPrompt();
        return TRUE;
    case kMethodCombo:
        if (code == CBN_SELCHANGE)
            ShowMethodPage();
        return TRUE;
    case kGradeCombo:
        if (code == CBN_SELCHANGE)
            OnGradeSelected();
        return TRUE;
    default:
        return CZovBaseDialog::OnCommand(wParam, lParam);
    }
}

void CZiXunUserGrade::OnGradeSelected() {
    const int position = Combo(kGradeCombo).GetCurSel();
    for (CListCtrl* list : {&m_assetsList, &m_feeList}) {
        const int row = list->GetItemCount() - position - 1;
        if (position < 0 || row < 0 || row >= list->GetItemCount())
            continue;
        list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list->EnsureVisible(row, FALSE);
    }
}

BOOL CZiXunUserGrade::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && (header->idFrom == kAssetsList || header->idFrom == kFeeList) &&
        (header->code == NM_CLICK || header->code == LVN_ITEMCHANGED)) {
        const auto* item = reinterpret_cast<const NMLISTVIEW*>(lParam);
        OnTableRowClicked(static_cast<UINT>(header->idFrom), item->iItem, item->iSubItem);
        return TRUE;
    }
    return CZovBaseDialog::OnNotify(wParam, lParam, pResult);
}

void CZiXunUserGrade::OnTableRowClicked(UINT listId, int row, int column) {
    auto* grades = &Combo(kGradeCombo);
    const int position = grades->GetCount() - row - 1;
    if (row >= 0 && position >= 0 && position < grades->GetCount())
        grades->SetCurSel(position);
    auto* periods = &Combo(kPeriodCombo);
    if (listId == kFeeList && column >= 1 && periods->GetCount() >= column)
        periods->SetCurSel(column - 1);
}

CString CZiXunUserGrade::ComboText(UINT id) const {
    CString text;
    GetDlgItem(id)->GetWindowText(text);
    return text;
}

void CZiXunUserGrade::ShowControls(std::initializer_list<UINT> ids, int show) {
    for (UINT id : ids)
        GetDlgItem(id)->ShowWindow(show);
}

void CZiXunUserGrade::HidePage() {
    ShowControls({kFeeList, kAssetsList, kMatrixList, kGradeCombo, kMethodCombo, kPeriodCombo, kMethodLabel,
                  kGradeLabel, kReloadAll, kReloadGrades, IDOK},
                 SW_HIDE);
    GetDlgItem(kPrevious)->EnableWindow(FALSE);
    GetDlgItem(kNext)->EnableWindow(FALSE);
}

int CZiXunUserGrade::ShowStep() {
    if (m_step < -1 || m_step > 2)
        m_step = 0;
    if (m_step == -1 && m_matrixList.GetItemCount() > 0)
        m_step = 0;
    switch (m_step) {
    case -1:
        HidePage();
        ShowControls({kMatrixList}, SW_SHOW);
        SetDlgItemText(kTitle, "正在下载...等级对应服务明细表");
        SetDlgItemText(kNext, "下一步");
        SetDlgItemText(kExplanation, "正在下载相应数据.请耐心等待.....");
        return 1;
    case 0:
        ShowOverview();
        return 1;
    case 1:
        ShowMethodPage();
        return 1;
    default:
        return ConfirmAndApply();
    }
}

void CZiXunUserGrade::ShowOverview() {
    HidePage();
    ShowControls({kMatrixList}, SW_SHOW);
    SetDlgItemText(kTitle, "等级对应服务明细表");
    SetDlgItemText(kNext, "下一步");
    GetDlgItem(kNext)->EnableWindow(TRUE);
    CString text =
        "本资讯服务是面向全体投资者推出的证券投资资讯分级服务，您可以在允许的范围内申请相应的服务等级，"
        "一旦申请成功后即可浏览相应的资讯信息。\r\n\r\n"
        "※:表示不提供此项服务  △:表示只能浏览资讯标题  ●:表示可以查看资讯内容\r\n\r\n";
    for (int index = 0; index < static_cast<int>(m_columnMap.GetCount()); ++index)
        for (POSITION at = m_columnMap.GetStartPosition(); at != nullptr;) {
            LONG key = 0;
            tagZXSrvInfoValue column;
            m_columnMap.GetNextAssoc(at, key, column);
            if (column.index == index)
                text += column.name + ":\r\n\t" + column.text + "\r\n\r\n";
        }
    SetDlgItemText(kExplanation, text);
}

void CZiXunUserGrade::ShowMethodPage() {
    auto* methods = &Combo(kMethodCombo);
    if (methods->GetCurSel() < 0 && methods->GetCount() > 0)
        methods->SetCurSel(0);
    HidePage();
    ShowControls({kMethodCombo, kMethodLabel, kGradeCombo, kGradeLabel}, SW_SHOW);
    const int selection = methods->GetCurSel();
    m_method = selection < 0 ? kNoMethod : static_cast<int>(methods->GetItemData(selection));
    if (m_method == kAssetsMethod) {
        ShowControls({kAssetsList}, SW_SHOW);
        SetDlgItemText(kTitle, "等级对应佣金明细表");
    } else if (m_method == kMembershipMethod) {
        ShowControls({kPeriodCombo, kFeeList}, SW_SHOW);
        SetDlgItemText(kTitle, "等级对应费用明细表");
    }
    SetDlgItemText(kNext, "申请");
    GetDlgItem(kNext)->EnableWindow(TRUE);
    GetDlgItem(kPrevious)->EnableWindow(TRUE);
    methods->SetFocus();
}

int CZiXunUserGrade::ConfirmAndApply() {
    GetDlgItem(kNext)->EnableWindow(FALSE);
    GetDlgItem(kPrevious)->EnableWindow(FALSE);
    auto* grades = &Combo(kGradeCombo);
    m_gradeChoice = grades->GetCurSel() + 1;
    const CString grade = ComboText(kGradeCombo);
    CString summary;
    CString fee;
    if (m_method == kAssetsMethod) {
        m_feePeriod = 0;
        if (m_gradeChoice < 1)
            return 0;
        summary = "您选择的申请等级是：" + grade;
    } else if (m_method == kMembershipMethod) {
        m_feePeriod = Combo(kPeriodCombo).GetCurSel() + 1;
        if (m_gradeChoice < 1 || m_feePeriod < 1)
            return 0;
        for (size_t row = 1; row < m_tableB.size(); ++row)
            if (m_tableB[row].GetSize() > m_feePeriod && m_tableB[row][0].CompareNoCase(grade) == 0) {
                fee = m_tableB[row][m_feePeriod];
                break;
            }
        summary = "您选择的申请等级是：" + grade + "，缴费时间是" + kPeriodNames[m_feePeriod - 1] +
                  "，缴费金额为：" + fee;
    } else {
        return 0;
    }
    SetOrAppendDlgItemText(this, kExplanation, summary, 2);
    const CString question = "您选择的申请方式是：" + ComboText(kMethodCombo) + "\r\n" + summary;
    if (::MessageBox(m_hWnd, question, m_caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return 0;
    const LONG gradeNo = static_cast<LONG>(grades->GetItemData(m_gradeChoice - 1));
    tagZXSrvInfoValue chosen;
    if (!m_gradeMap.Lookup(gradeNo, chosen))
        return 0;
    CString agreementText = chosen.text + "\r\n\r\n";
    CString columns;
    if (m_gradeColumnLists.Lookup(grade, columns))
        agreementText += "您可浏览的栏目列表为：\r\n" + columns;
    CDlgAgreement agreement(this);
    if (agreement.ShowText("资讯等级申请协议", agreementText) != IDOK) {
        m_step = 1;
        ShowStep();
        return 1;
    }
    m_appliedGrade = grade;
    CString origin;
    origin.Format("%d", g_currentRankNo);
    CString chosenNo;
    chosenNo.Format("%ld", static_cast<long>(gradeNo));
    m_lastApplication = CSpRankApplicationSet::BuildRequest(
        g_gradeDepartNo, m_userNo, static_cast<char>('1' + m_feePeriod), fee, '3', origin, chosenNo, '2',
        static_cast<char>('0' + m_method), 1);
    SendAccountRequest(m_lastApplication, CSpRankApplicationSet::kFunctionNo);
    return 1;
}
