// The compose dialog as a whole: its controls, what it loads when it opens, the saved titles, the
// attachments, the submit and the answers it takes.
#include "lmr/info/publish/info_send.h"

#include "lmr/account/account_form_readers.h"
#include "lmr/account/attachment_file.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/login_account.h"
#include "lmr/frame/received_data.h"
#include "lmr/info/publish/info_message_box.h"
#include "lmr/info/publish/info_publish_packets.h"
#include "lmr/info/publish/info_publish_support.h"
#include "lmr/tables/start_values.h"

#include "common/config/comm_data_manager.h"
#include "common/config/ini_file.h"
#include "common/config/program_profile.h"
#include "common/controls/terminal_dialog_table.h"
#include "platform/base/file.h"
#include "platform/base/resting_state.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/file_dialog.h"
#include "platform/window/dialog_template.h"
#include "platform/window/menu_table.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace {

// Builds the form for entering an information item, gathers it into one packet and sends that on
// the information channel. The constructor creates the window, and OnInitDialog binds the
// controls, creates the editor, asks for the department and category lists and starts the refresh
// timer. After that OnCommand turns buttons and menu entries into calls, while OnTextReply and
// OnSubmitAnswer take what comes back. Row i of the attachment list stands for m_attachments[i],
// and m_usedBytes counts the bytes taken from the shared attachment space, so these change
// together. Saved titles stay in their quoted form in m_savedTitles and are unquoted only for
// display.
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP;
// An auto check box flips itself before its BN_CLICKED goes out, so the handler in OnCommand
// already reads the new state.
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kDropList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// LVS_SHOWSELALWAYS keeps the chosen row visible while the focus is on a button that acts on it.
constexpr DWORD kReport = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kReadOnlyText = WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY;

// The submit and review commands stand both in the first popup and on the bar itself. They share
// one id in both places, so a single case in OnCommand serves them.
const platform::MenuTableRegistrar
    composeMenu(CInfoSend::kMenuId, {{"内容操作",
                                      {{CInfoSend::kImportCommand, "导入文件"},
                                       {CInfoSend::kExportCommand, "导出文件"},
                                       {CInfoSend::kClearCommand, "清除内容"},
                                       platform::MenuTableItem::Separator(),
                                       {CInfoSend::kSubmitCommand, "递交审核"},
                                       platform::MenuTableItem::Separator(),
                                       {CInfoSend::kReviewCommand, "信息审核"}}},
                                     {"附件控制",
                                      {{CInfoSend::kAddCommand, "添加附件"},
                                       {CInfoSend::kDeleteCommand, "删除附件"},
                                       {CInfoSend::kDeleteAllCommand, "删除所有"},
                                       platform::MenuTableItem::Separator(),
                                       {CInfoSend::kSaveAsCommand, "另存附件", MF_STRING | MF_GRAYED}}},
                                     {CInfoSend::kSubmitCommand, "递交审核"},
                                     {CInfoSend::kReviewCommand, "资讯维护"},
                                     {CInfoSend::kToggleToolBarCommand, "隐藏/显示工具条"},
                                     {CInfoSend::kExitCommand, "退出"}});

// Positions are in dialog units, and the order of the entries is also the tab order. Entries
// without WS_VISIBLE, such as the department box, the sizes label and the import and export
// buttons, are created hidden but can still be filled and read. The static at kPlaceholder marks
// the rectangle that OnInitDialog gives to the editor.
const platform::DialogResource composeTemplate(TerminalDialogTable(
    CInfoSend::kTemplateId, "资讯录入", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 636, 445,
    {
        {CInfoSend::kItemList, WC_LISTVIEW, "", kReport | LVS_SINGLESEL, 5, 5, 520, 90},
        {CInfoSend::kRefresh, "Button", "刷新", kButton, 532, 5, 50, 14},
        {CInfoSend::kVoid, "Button", "作废资讯", kButton, 532, 22, 50, 14},
        {CInfoSend::kAllCategories, "Button", "全部栏目", kCheck, 586, 5, 48, 10},
        {CInfoSend::kAutoRefresh, "Button", "自动刷新", kCheck, 586, 18, 48, 10},
        {CInfoSend::kUnreviewedOnly, "Button", "显示未审核", kCheck, 586, 31, 48, 10},
        {CInfoSend::kAutoLoad, "Button", "自动加载资讯", kCheck, 586, 44, 48, 10},
        {CInfoSend::kReturnedLabel, "Static", "显示退回资讯", kLabel, 532, 60, 100, 10},
        {CInfoSend::kReturnText, "Edit", "", kReadOnlyText, 532, 72, 100, 24},
        {-1, "Static", "标题：", kLabel, 5, 102, 24, 10},
        {CInfoSend::kTitleBox, "ComboBox", "",
         WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 30, 100, 250, 120},
        {-1, "Static", "栏目：", kLabel, 286, 102, 24, 10},
        {CInfoSend::kCategoryBox, "ComboBox", "", kDropList, 311, 100, 100, 120},
        {CInfoSend::kStarLabel, "Static", "星级：", kLabel, 416, 102, 24, 10},
        {CInfoSend::kStarBox, "ComboBox", "", kDropList, 441, 100, 84, 120},
        {CInfoSend::kPlaceholder, "Static", "1", WS_VISIBLE | SS_LEFT | WS_BORDER, 5, 134, 520, 280},
        {CInfoSend::kClearContent, "Button", "清空内容", kButton, 532, 100, 50, 14},
        {CInfoSend::kAddAttachment, "Button", "添加附件", kButton, 532, 134, 50, 14},
        {CInfoSend::kDeleteAttachments, "Button", "删除", kButton, 584, 134, 24, 14},
        {CInfoSend::kClearAttachments, "Button", "批量删除", kButton, 610, 134, 24, 14},
        {CInfoSend::kAttachmentList, WC_LISTVIEW, "", kReport | LVS_NOCOLUMNHEADER, 532, 150, 100, 100},
        {-1, "Static", "备注：", kLabel, 532, 256, 40, 10},
        {CInfoSend::kRoleBox, "ComboBox", "", kDropList, 532, 268, 100, 60},
        {CInfoSend::kNoteEdit, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 532, 284,
         100, 14},
        {CInfoSend::kSpareText, "Edit", "", kReadOnlyText, 532, 302, 100, 60},
        {CInfoSend::kPublisherEdit, "Edit", "", WS_BORDER | ES_AUTOHSCROLL, 532, 366, 100, 14},
        {CInfoSend::kDepartmentBox, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 532, 382, 100,
         60},
        {CInfoSend::kSizesLabel, "Static", "内容:1024.000K    附件:1024.000K    剩余:1024.000K", SS_LEFT, 5,
         420, 300, 10},
        {CInfoSend::kImportFile, "Button", "导入文件", WS_TABSTOP, 310, 424, 50, 14},
        {CInfoSend::kExportFile, "Button", "导出文件", WS_TABSTOP, 364, 424, 50, 14},
        {CInfoSend::kSubmit, "Button", "递交审核", kButton, 470, 424, 50, 14},
        {CInfoSend::kMaintenance, "Button", "审核界面", kButton, 524, 424, 50, 14},
        {CInfoSend::kClose, "Button", "退出", kButton, 580, 424, 50, 14},
    }));

// The whole sequence of four characters separates two titles; one of these characters alone inside
// a title does not split it.
constexpr char kTitleSeparator[] = ";,?.";
constexpr char kTitleSection[] = "SendInfoSaveTitle";
constexpr char kTitleKey[] = "SaveTitle";
constexpr DWORD kPublishRights = 0xF0000000;
// Narrower than kPublishRights: a role of 0x20000000 opens the dialog but may not submit, while
// 0x30000000 may, because 0x30000000 & 0x50000000 leaves 0x10000000.
constexpr DWORD kSubmitRights = 0x10000000 | 0x40000000;
constexpr int kTitleLimit = 63;

// One count for the whole process, not one per dialog: a dialog opened later goes on from the
// parity the last one left. The resting state below reports a count other than 0 and sets it back
// to 0.
int g_toolBarToggles = 0;
const platform::RestingState toolBarToggles(
    "compose tool bar toggles",
    [] { return g_toolBarToggles == 0 ? std::string() : std::to_string(g_toolBarToggles) + " toggles"; },
    [] { g_toolBarToggles = 0; });

// One leading and one trailing double quote go, then the blanks around.
CString Unquoted(CString piece) {
    if (piece.GetLength() > 0 && piece[0] == '"')
        piece = piece.Mid(1);
    // The length is tested again because a piece that was a single quote is empty by now, and
    // indexing its last character would fall outside it.
    if (piece.GetLength() > 0 && piece[piece.GetLength() - 1] == '"')
        piece = piece.Left(piece.GetLength() - 1);
    piece.Trim();
    return piece;
}

// Cuts the text at each separator and drops empty pieces, so separators at the start, at the end
// or in a row do no harm. With the four-character separator S, the text S"A"S"B"S gives an empty
// piece at 0, "A" from 4 to 7, "B" from 11 to 14 and an empty rest at 18: two pieces come back.
// The separator must not be empty, since start moves on by its width.
std::vector<CString> SplitAt(const CString& text, const char* separator) {
    std::vector<CString> pieces;
    const int width = static_cast<int>(strlen(separator));
    int start = 0;
    while (true) {
        const int end = text.Find(separator, start);
        const CString piece = text.Mid(start, end < 0 ? text.GetLength() - start : end - start);
        if (!piece.IsEmpty())
            pieces.push_back(piece);
        if (end < 0)
            return pieces;
        start = end + width;
    }
}

} // namespace

// The window is created inside the constructor, so the caller holds an object without a window
// when the role lacks the publishing bits or Create fails. Only a window that was really created
// is registered for data.
CInfoSend::CInfoSend(CWnd* parent) : CInfoPublishDialog(kTemplateId, parent) {
    if ((GetLoginAccount().role & kPublishRights) == 0)
        return;
    if (Create(kTemplateId, parent))
        RegisterDataWindow(this);
}

int CInfoSend::ToolBarToggleCount() {
    return g_toolBarToggles;
}

BOOL CInfoSend::OnInitDialog() {
    const LoginAccountRecord& user = GetLoginAccount();
    // Asked again here, before any control is touched, so the rest of the setup runs for a
    // publishing user only.
    if ((user.role & kPublishRights) == 0)
        return TRUE;
    CInfoPublishDialog::OnInitDialog();
    m_menuBar.LoadMenu(kMenuId);
    SetMenu(&m_menuBar);
    SetWindowText(CString(kCaption) + "    账号:[" + LoginUserOfChannel1() + "]" + "名称[" + user.userName +
                  "]");
    // Binding comes before any use of these members: LoadSavedTitles, the star loop and the column
    // setup all work through them.
    m_titleBox.SubclassDlgItem(kTitleBox, this);
    m_categoryBox.SubclassDlgItem(kCategoryBox, this);
    m_starBox.SubclassDlgItem(kStarBox, this);
    m_roleBox.SubclassDlgItem(kRoleBox, this);
    m_departmentBox.SubclassDlgItem(kDepartmentBox, this);
    m_itemList.SubclassDlgItem(kItemList, this);
    m_attachmentList.SubclassDlgItem(kAttachmentList, this);
    m_returnedLabel.SubclassDlgItem(kReturnedLabel, this);
    m_returnText.SubclassDlgItem(kReturnText, this);
    m_spareText.SubclassDlgItem(kSpareText, this);
    // Limits what the user can type, not what SetWindowText puts in. SubmitInfo relies on this
    // when it writes the longer title with its category back into the box.
    m_titleBox.LimitText(kTitleLimit);
    LoadSavedTitles();
    m_roleBox.ResetContent();
    m_roleBox.AddString("作者");
    m_roleBox.AddString("编辑");

    m_userNo = user.accountId;
    m_departmentNo = user.departmentNo;
    m_rights = user.role & kPublishRights;
    m_departmentBox.EnableWindow(FALSE);
    FillStarMap(m_stars);
    const DWORD own = StarLevelOf(0);
    for (int level = 1; level <= 5; ++level) {
        // Each level is one bit, moving left from 0x00800000: level 1 is 0x00800000, level 3 is
        // 0x02000000 and level 5 is 0x08000000. The bit becomes the item data, which SubmitInfo
        // puts into the record.
        const DWORD bit = 0x00800000u << (level - 1);
        CString text;
        m_stars.Lookup(bit, text);
        const int index = m_starBox.AddString(text);
        m_starBox.SetItemData(index, bit);
        if (bit == own)
            m_starBox.SetCurSel(index);
    }
    // No level matched the user's own, so the first is taken and the box is never left without a
    // choice.
    if (m_starBox.GetCurSel() < 0)
        m_starBox.SetCurSel(0);
    if (!user.starLevels) {
        GetDlgItem(kStarLabel)->ShowWindow(SW_HIDE);
        m_starBox.ShowWindow(SW_HIDE);
    }
    // The right is taken again at every opening: the copy made at start predates the sign-in.
    TakeInfoRightCopy(static_cast<int>(user.role));
    // Must follow the call above, because it reads the copy that call has just taken.
    m_starBox.EnableWindow(InfoRightCopy() != 0);

    for (CZovListCtrlBase* list : {&m_itemList, &m_attachmentList})
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_attachmentList.SetListKind(22);
    m_itemList.SetListKind(21);
    const int w = InfoListCharWidth(this);
    const struct {
        const char* header;
        int width;
    } columns[] = {{"标题列表", 50}, {"审核状态", 12}, {"退回状态", 12}, {"有效状态", 12}, {"营业部", 14}};
    // Widths are given in characters and scaled by the width of "A", so the columns follow the
    // font: at 8 pixels the title column gets 400.
    for (int i = 0; i < 5; ++i)
        m_itemList.InsertColumn(i, columns[i].header, LVCFMT_LEFT, columns[i].width * w);
    CRect listRect;
    m_attachmentList.GetClientRect(&listRect);
    m_attachmentList.InsertColumn(0, "附件列表", LVCFMT_LEFT, listRect.Width() - 30);

    CWnd* placeholder = GetDlgItem(kPlaceholder);
    placeholder->GetWindowRect(&m_editorRect);
    // GetWindowRect gives screen coordinates, but the editor and the tool bar above it are placed
    // in the dialog's own.
    ScreenToClient(&m_editorRect);
    // Without an editor the setup ends here: no lists are asked for, no timer is started and
    // ShowWindow below is not reached. The other methods therefore test m_editor before using it.
    if (!CreateEditorIn(placeholder, 0x5000A034))
        return TRUE;
    PlaceToolBar(m_editorRect.top - kToolBarHeight);

    // Both answers come back later through OnTextReply, which tells them apart by these same
    // verbs; until then the two boxes are not filled from the server.
    for (const char* verb : {"getdepartment", "getservicedetail"})
        AskInfoServiceList(verb, RequesterId());
    CheckDlgButton(kAutoRefresh, BST_CHECKED);
    CenterWindow(GetOwner());
    UpdateData(FALSE);
    // Checking a box from code sends no BN_CLICKED, so the handler is called by hand. It reads the
    // check set above, starts the timer and also checks the automatic loading.
    OnCommand(MAKEWPARAM(kAutoRefresh, BN_CLICKED), 0);
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CInfoSend::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (RouteToolBarButton(id))
        return TRUE;
    // Has to stand before the filter below, which would hand this notification to the base class
    // because its code is not BN_CLICKED.
    if (id == kTitleBox && code == CBN_KILLFOCUS) {
        SaveTitleHistory();
        return TRUE;
    }
    // Notifications from controls carry a window handle in lParam, menu commands carry 0. Only
    // clicks and menu commands reach the switch, so a selection change in a box cannot set off an
    // action.
    if (code != BN_CLICKED && lParam != 0)
        return CInfoPublishDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kSubmit:
    case kSubmitCommand:
        // The role is read at the click, not taken from m_rights, and tested against the narrower
        // submit bits.
        if (GetLoginAccount().role & kSubmitRights)
            SubmitInfo();
        else
            InfoMessageBox(this, nullptr, "抱歉！！你没有权限发布信息！！请与管理员联系！！", MB_OK,
                           kCaption);
        return TRUE;
    case kClearContent:
    case kClearCommand:
        ClearEditor();
        return TRUE;
    case kMaintenance:
    case kMaintenanceCommand:
    case kReviewCommand:
        if ((GetLoginAccount().role & kPublishRights) == 0)
            InfoMessageBox(this, nullptr, "你没有权限维护信息！！\r\n请与管理员联系！！", MB_OK, kCaption);
        return TRUE;
    case kExportFile:
    case kExportCommand:
        if (m_editor != nullptr)
            m_toolBar.Execute(33);
        return TRUE;
    case kAddAttachment:
    case kAddCommand: {
        CFileDialog picker(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "All files(*.*)|*.*|", this);
        if (picker.DoModal() == IDOK)
            AddAttachmentFile(picker.GetPathName());
        return TRUE;
    }
    case kDeleteAttachments:
    case kDeleteCommand:
        DeleteSelectedAttachments();
        return TRUE;
    case kClearAttachments:
    case kDeleteAllCommand:
        ClearAttachments();
        return TRUE;
    case kClose:
    case kCloseCommand:
    case kExitCommand:
        OnCancel();
        return TRUE;
    case kToggleToolBarCommand:
        ToggleEditorToolbar();
        return TRUE;
    case kRefresh:
        // The rows and the records behind them are emptied together before the new request, so no
        // row is left pointing at a record that is gone.
        m_itemList.DeleteAllItems();
        m_items.RemoveAll();
        RefreshItemList();
        return TRUE;
    case kAutoRefresh:
        if (IsDlgButtonChecked(kAutoRefresh)) {
            // The object's address serves as the timer id, which keeps it apart from small fixed
            // ids. m_refreshTimer is 0 whenever no timer runs, and WindowProc depends on that.
            // Unchecking stops the timer but leaves the automatic loading as it is.
            m_refreshTimer = SetTimer(reinterpret_cast<UINT_PTR>(this), kRefreshMillis, nullptr);
            CheckDlgButton(kAutoLoad, BST_CHECKED);
        } else if (m_refreshTimer != 0) {
            KillTimer(m_refreshTimer);
            m_refreshTimer = 0;
        }
        return TRUE;
    case kVoid:
        VoidSelectedItem();
        return TRUE;
    case kImportFile:
    case kImportCommand:
        return TRUE;
    default:
        return CInfoPublishDialog::OnCommand(wParam, lParam);
    }
}

LRESULT CInfoSend::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Only the dialog's own timer is consumed here; the ticks of others go on to the base class.
    if (message == WM_TIMER && m_refreshTimer != 0 && wParam == m_refreshTimer) {
        RefreshItemList();
        return 0;
    }
    // The timer goes with the window.
    if (message == WM_DESTROY && m_refreshTimer != 0) {
        KillTimer(m_refreshTimer);
        m_refreshTimer = 0;
    }
    return CInfoPublishDialog::WindowProc(message, wParam, lParam);
}

// Fills the title box and m_savedTitles in the same order from the program's profile. The box gets
// the bare title while the array keeps the piece as it was read, quotes included, because
// SaveTitleHistory compares and writes that form.
void CInfoSend::LoadSavedTitles() {
    const CString file = ProgramProfileFile();
    const CString value = ReadIniText(kTitleSection, kTitleKey, "", file);
    m_savedTitles.RemoveAll();
    if (value.IsEmpty()) {
        WriteIniString(kTitleSection, kTitleKey, "", file);
        return;
    }
    for (const CString& piece : SplitAt(value, kTitleSeparator)) {
        if (m_savedTitles.GetSize() >= kMaxSavedTitles)
            break;
        const CString title = Unquoted(piece);
        // Skipped before it is added, so blank titles do not count towards kMaxSavedTitles.
        if (title.IsEmpty())
            continue;
        m_titleBox.AddString(title);
        m_savedTitles.Add(piece);
    }
}

// Moves the current title to the front of the history and writes the history at once. With "A",
// "B", "C" saved, leaving the box with C gives "C", "A", "B"; a new title D gives "D", "A", "B",
// "C", cut at the end if that is over the limit.
void CInfoSend::SaveTitleHistory() {
    CString title;
    if (!GetWindowTextTrimmed(&m_titleBox, title))
        return;
    const CString quoted = "\"" + title + "\"";
    // Runs from the end so that a removal does not shift entries still to be visited. The
    // comparison minds upper and lower case.
    for (INT_PTR i = m_savedTitles.GetSize() - 1; i >= 0; --i)
        if (m_savedTitles[i] == quoted)
            m_savedTitles.RemoveAt(i);
    m_savedTitles.InsertAt(0, quoted);
    while (m_savedTitles.GetSize() > kMaxSavedTitles)
        m_savedTitles.RemoveAt(m_savedTitles.GetSize() - 1);
    FillTitleBox(title);
    // The value starts with a separator and has one after each title; SplitAt drops the empty
    // pieces this makes when the value is read back.
    CString value = kTitleSeparator;
    for (INT_PTR i = 0; i < m_savedTitles.GetSize(); ++i)
        value += m_savedTitles[i] + kTitleSeparator;
    WriteIniString(kTitleSection, kTitleKey, value, ProgramProfileFile());
}

void CInfoSend::FillTitleBox(const CString& current) {
    m_titleBox.ResetContent();
    // ResetContent also wipes the edit field of a drop-down combo box, so the text must be put
    // back after it, not before.
    m_titleBox.SetWindowText(current);
    for (INT_PTR i = 0; i < m_savedTitles.GetSize(); ++i) {
        const CString& saved = m_savedTitles[i];
        // Takes off the first and last character without looking at them, relying on the quoted
        // form: a saved text of 4 characters, "AB" with its quotes, gives Mid(1, 2). The length
        // test keeps the count from going negative.
        m_titleBox.AddString(saved.GetLength() >= 2 ? saved.Mid(1, saved.GetLength() - 2) : CString());
    }
}

// Takes a file in only after every check has passed. A full list and too little space are told to
// the user; a program extension, a file that cannot be opened or fully read, an empty file and a
// name already held are dropped silently. Nothing is changed on any of these paths.
void CInfoSend::AddAttachmentFile(const CString& path) {
    if (static_cast<int>(m_attachments.size()) >= kMaxAttachmentsAdded) {
        CString text;
        text.Format("不能超过%d个附件！！", kMaxAttachmentsAdded);
        InfoMessageBox(this, nullptr, text, MB_OK, kCaption);
        return;
    }
    // ReverseFind gives -1 when there is no slash, so slash + 1 is then 0 and the whole path is
    // the name. For C:\docs\a.txt the last slash is at 7 and the name starts at 8.
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    auto attachment = std::make_unique<InfoAttachment>();
    attachment->name = path.Mid(slash + 1).Left(static_cast<int>(InfoAttachment::kNameWidth));
    if (IsProgramExtension(attachment->Extension()))
        return;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return;
    const ULONGLONG size = file.GetLength();
    // More than the whole space is refused below without reading it.
    if (size == 0)
        return;
    // Names are compared after the cut to kNameWidth and without regard to case, so two long names
    // that differ only beyond that width count as the same.
    for (const auto& held : m_attachments)
        if (held->name.CompareNoCase(attachment->name) == 0)
            return;
    // Compared with what is left of the space, which needs m_usedBytes to be no greater than
    // kAttachmentSpace. Once this has passed, the size is small enough for the narrower casts
    // below.
    if (size > kAttachmentSpace - m_usedBytes) {
        CString text;
        text.Format("上传附件（%s）%d字节大于剩余附件空间%d字节！", attachment->name.GetString(),
                    static_cast<int>(std::min<ULONGLONG>(size, 0x7FFFFFFF)),
                    static_cast<int>(kAttachmentSpace - m_usedBytes));
        InfoMessageBox(this, nullptr, text, MB_OK | MB_ICONWARNING, kCaption);
        return;
    }
    attachment->data.resize(static_cast<size_t>(size));
    if (file.Read(attachment->data.data(), static_cast<UINT>(size)) != size)
        return;
    attachment->stamp = static_cast<DWORD>(InfoNow());
    m_usedBytes += static_cast<DWORD>(size);
    // The attachment goes into the vector before its row is added, because SetAttachmentRowText
    // looks it up by the row's index and does nothing for an index beyond the vector.
    m_attachments.push_back(std::move(attachment));
    AddAttachmentRow();
    NumberAttachmentRows(m_attachmentList);
}

void CInfoSend::DeleteSelectedAttachments() {
    // Runs from the last row up, so erasing one leaves the indexes of the rows still to be visited
    // unchanged in both the list and the vector.
    for (int row = m_attachmentList.GetItemCount() - 1; row >= 0; --row) {
        if ((m_attachmentList.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) == 0 ||
            row >= static_cast<int>(m_attachments.size()))
            continue;
        // The amount is held to m_usedBytes because the count is unsigned and would wrap to a huge
        // value below 0.
        m_usedBytes -= std::min<DWORD>(m_usedBytes, static_cast<DWORD>(m_attachments[row]->data.size()));
        m_attachments.erase(m_attachments.begin() + row);
        m_attachmentList.DeleteItem(row);
    }
    // The remaining rows have moved up, so the numbers in their item data are given out afresh.
    NumberAttachmentRows(m_attachmentList);
}

void CInfoSend::ClearAttachments() {
    m_downloads.Clear();
    m_attachmentList.DeleteAllItems();
    m_usedBytes = 0;
}

void CInfoSend::AddAttachmentRow() {
    // The row is inserted at the end, matching push_back. Should the insertion fail, its negative
    // index is turned away in SetAttachmentRowText.
    SetAttachmentRowText(m_attachmentList.InsertItem(m_attachmentList.GetItemCount(), ""));
}

void CInfoSend::SetAttachmentRowText(int row) {
    if (row < 0 || row >= static_cast<int>(m_attachments.size()))
        return;
    m_attachmentList.SetItemText(row, 0, AttachmentRowText(*m_attachments[row]));
}

bool CInfoSend::HasConnection() const {
    return GetCommDataManager().GetConnection(info_packet::kInfoChannel) != nullptr;
}

CString CInfoSend::TrimmedItemText(UINT id) const {
    CString text;
    GetDlgItemTextTrimmed(this, static_cast<int>(id), text);
    return text;
}

CString CInfoSend::EditorHtml() const {
    return m_editor != nullptr ? m_editor->GetDocument().GetHtml() : CString();
}

void CInfoSend::ClearEditor() {
    if (m_editor != nullptr)
        m_toolBar.Execute(4109);
}

// Checks the form, builds the record, text and attachments into one body and sends it. The form is
// not emptied here: OnSubmitAnswer does that, so the input is still there while no answer has
// come.
void CInfoSend::SubmitInfo() {
    if (!HasConnection()) {
        InfoMessageBox(this, nullptr, "没有连接网络！", MB_OK, kCaption);
        return;
    }
    if (!UpdateData(TRUE))
        return;
    const CString title = TrimmedItemText(kTitleBox);
    if (title.IsEmpty())
        return;
    // The order is fixed by the appending: the editor's HTML, then a valid reviewer's note, then
    // the author's own note, which needs both a chosen role and a text.
    CString text = EditorHtml();
    if (m_reviewerNote.IsValid())
        text += m_reviewerNote.ToText();
    const CString noteText = TrimmedItemText(kNoteEdit);
    if (m_roleBox.GetCurSel() >= 0 && !noteText.IsEmpty()) {
        CString role;
        m_roleBox.GetLBText(m_roleBox.GetCurSel(), role);
        InfoNoteBlock note;
        note.Fill(InfoNoteBlock::kAuthor, role, noteText);
        text += note.ToText();
    }
    const CString category = TrimmedItemText(kCategoryBox);
    DWORD_PTR chosenStar = 0;
    // Without item data from the star box, the star bits of the user's role are used instead.
    const DWORD star = GetComboItemData(&m_starBox, chosenStar, -1)
                           ? static_cast<DWORD>(chosenStar)
                           : GetLoginAccount().role & info_item::kStarMask;

    // These pointers belong to m_attachments, which must stay unchanged until BuildInfoSubmitBody
    // has used them.
    std::vector<const InfoAttachment*> taken;
    const size_t visited = std::min<size_t>(m_attachments.size(), info_item::kMaxAttachments);
    for (size_t i = 0; i < visited; ++i) {
        const InfoAttachment& attachment = *m_attachments[i];
        if (attachment.IsReturnText())
            continue;
        // One attachment not yet downloaded stops the whole submit. The download is started and
        // the user has to submit again afterwards; the title box has not been changed at this
        // point, so the category is not put in front twice.
        if (!attachment.IsDownloaded()) {
            InfoMessageBox(this, nullptr, "请先下载所有的附件!!!!!", MB_OK, kCaption);
            StartAttachmentDownload();
            return;
        }
        taken.push_back(&attachment);
    }
    const CString fullTitle = "[" + category + "] " + title;
    m_titleBox.SetWindowText(fullTitle);

    InfoItemRecord item;
    // The category in front can make the title longer than the box lets the user type, so the copy
    // stops at kTitleWidth and the end of a longer title is lost from the record.
    memcpy(item.bytes + info_item::kTitleOffset, fullTitle.GetString(),
           std::min<size_t>(info_item::kTitleWidth, fullTitle.GetLength()));
    item.SetWord(info_item::kKey, 1);
    item.SetWord(info_item::kStar, star);
    item.SetWord(info_item::kDepartment, 1);
    item.SetWord(info_item::kEnteredBy, m_userNo);
    const std::vector<BYTE> body = BuildInfoSubmitBody(item, 0, text, taken, InfoNow());
    SendInfoPacket(info_packet::kSubmit, body.data(), static_cast<int>(body.size()));
}

void CInfoSend::ToggleEditorToolbar() {
    // The count is read before it is raised: the first call finds 0 and hides the bar, the second
    // finds 1 and shows it.
    ShowToolBar(g_toolBarToggles % 2 == 1);
    ++g_toolBarToggles;
}

void CInfoSend::OnSubmitAnswer() {
    m_titleBox.SetWindowText("");
    ClearEditor();
    ClearAttachments();
}

void CInfoSend::OnTextReply(const BYTE* text, size_t length) {
    const std::optional<InfoTextReply> reply = ReadInfoTextReply(text, length);
    if (!reply)
        return;
    if (reply->Is("Action=getdepartment\r\n")) {
        // The user's department is selected if the reply contains its number.
        FillNumberBox(m_departments, m_departmentBox, reply->entries, m_departmentNo);
    } else if (reply->Is("Action=getservicedetail\r\n")) {
        // No category is asked for by number, so the first one is chosen below; SubmitInfo then
        // has a category to put in front of the title.
        FillNumberBox(m_categories, m_categoryBox, reply->entries, -1);
        if (m_categoryBox.GetCount() > 0)
            m_categoryBox.SetCurSel(0);
        WriteServiceTreeCategories(m_categories);
    }
}
