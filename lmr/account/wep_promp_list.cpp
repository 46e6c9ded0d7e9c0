#include "lmr/account/wep_promp_list.h"

#include "lmr/account/jib_bi_detail.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/frame/page_connection.h"
#include "lmr/settings/user_rights.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

namespace {

constexpr char kInfoTreeSection[] = "_系统信息_";

const platform::DialogResource listTemplate(platform::DialogTemplate{
    CWepPrompList::kTemplateId,
    "信息列表",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    0,
    0,
    260,
    180,
    "宋体",
    9,
    {
        {CWepPrompList::kList, "SysListView32", "", LVS_REPORT | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 0, 0,
         260, 180},
    }});

} // namespace

BEGIN_MESSAGE_MAP(CWepPrompList, CZovBaseDialog)
ON_NOTIFY(NM_DBLCLK, CWepPrompList::kList, &CWepPrompList::OnListDoubleClick)
END_MESSAGE_MAP()

CWepPrompList::CWepPrompList(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

CWepPrompList::~CWepPrompList() = default;

void CWepPrompList::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_ZovControl(pDX, kList, m_list);
}

BOOL CWepPrompList::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    CenterDialogOnScreen(this);
    SetWindowText("信息列表");
    SetUpList();
    if (GetActiveChildFrame() != nullptr) {
        CString address;
        GetChannelServerAddress(address);
        FillList(PromptListFile(address));
    }
    UpdateData(FALSE);
    return TRUE;
}

void CWepPrompList::SetUpList() {
    m_list.SetListKind(kListKind);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FLATSB | LVS_EX_FULLROWSELECT |
                            LVS_EX_HEADERDRAGDROP);
    const COLORREF background = ChartColor("资讯背景颜色");
    m_list.SetBkColor(background);
    m_list.SetTextBkColor(background);
    m_list.SetTextColor(ChartColor("资讯前景颜色"));
    if (CFont* font = FindChartFont("资讯浏览"))
        m_list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
    m_list.ModifyStyle(0, LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTDESCENDING);
    m_list.DeleteAllItems();
    CRect client;
    GetClientRect(&client);
    m_list.InsertColumn(0, "标题列表", LVCFMT_LEFT, client.Width() - 5);
}

void CWepPrompList::FillList(const CString& strFile) {
    for (const PromptRecord& record : ReadPromptList(strFile)) {
        const int item = m_list.InsertItem(m_list.GetItemCount(), PromptLineText(record));
        m_records.push_back(std::make_unique<PromptRecord>(record));
        m_list.SetItemData(item, reinterpret_cast<DWORD_PTR>(m_records.back().get()));
    }
}

void CWepPrompList::OnListDoubleClick(NMHDR* /*header*/, LRESULT* result) {
    *result = 0;
    OpenSelectedPrompt();
}

void CWepPrompList::OpenSelectedPrompt() {
    const int item = m_list.GetSelectionMark();
    if (item < 0)
        return;
    const auto* record = reinterpret_cast<const PromptRecord*>(m_list.GetItemData(item));
    if (record == nullptr)
        return;
    if (record->RightId() != 0 && IsRightDenied(record->RightId())) {
        if (MessageBox("您目前的级别已经不够看该条资讯，是否马上提升你的级别？", "提示",
                       MB_ICONQUESTION | MB_YESNO) == IDYES) {
            if (CPageFrameBase* frame = GetActiveChildFrame()) {
                const UINT message = messages::GetMainWindowMessage();
                frame->PostMessage(message, message + kGradeOffset, kGradeParameter);
            }
        }
        return;
    }
    if (OpenPromptColumn(*record))
        EndWithResult(IDOK);
}

bool OpenPromptColumn(const PromptRecord& record) {
    // The column name becomes a key and a value of "InfoTree.ini": a name that could change the
    // file's sections or keys opens nothing.
    const CString column = PromptColumnName(record);
    if (column.IsEmpty() || !PromptColumnOpener)
        return false;
    WriteIniString(kInfoTreeSection, column, column + "\\" + column + ";" + column + "\\%s",
                   GetUserPath(kUserPathSettings, 0) + "InfoTree.ini");
    SelectedPushInfoIndex = record.InfoId();
    PromptColumnOpener(column, kInfoTreeSection);
    return true;
}
