// The maintenance dialog's windows, lists, filters and the answers it takes.
#include "lmr/info/publish/info_modify.h"

#include "lmr/account/account_form_readers.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/login_account.h"
#include "lmr/frame/received_data.h"
#include "lmr/info/publish/info_message_box.h"
#include "lmr/info/publish/info_publish_packets.h"
#include "lmr/info/publish/info_publish_support.h"
#include "lmr/tables/start_values.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/comm_data_manager.h"
#include "common/controls/terminal_dialog_table.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/date_time.h"
#include "platform/window/dialog_template.h"
#include "platform/window/menu_table.h"

#include <algorithm>
#include <ctime>

namespace {

constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP;
// Buttons of this style exist without being shown. EnableControls can still address them by id,
// and several of their commands are also offered in the menu.
constexpr DWORD kHiddenButton = WS_TABSTOP;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kDropList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kReport = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;

// The hidden controls share one spot, as they take no room on screen. The placeholder merely
// reserves an area: OnInitDialog measures it and puts the tool bar and the editor there.
const platform::DialogResource maintenanceTemplate(TerminalDialogTable(
    CInfoModify::kTemplateId, "资讯维护", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 674, 457,
    {
        {-1, "Static", "栏目：", kLabel, 5, 7, 24, 10},
        {CInfoModify::kCategoryBox, "ComboBox", "", kDropList, 30, 5, 120, 160},
        {CInfoModify::kRefresh, "Button", "刷新", kButton, 155, 5, 40, 14},
        {CInfoModify::kUnreviewedOnly, "Button", "仅显示未审核", kCheck, 200, 7, 60, 10},
        {CInfoModify::kShowVoided, "Button", "显示已作废", kCheck, 262, 7, 56, 10},
        {CInfoModify::kShowDeleted, "Button", "已删除", WS_TABSTOP | BS_AUTOCHECKBOX, 320, 7, 40, 10},
        {CInfoModify::kTimeSpan, "Button", "指定时间段", kCheck, 5, 24, 56, 10},
        {CInfoModify::kFromDate, DATETIMEPICK_CLASS, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 62, 22, 60, 13},
        {CInfoModify::kToDate, DATETIMEPICK_CLASS, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 126, 22, 60, 13},
        {CInfoModify::kByAuthor, "Button", "指定录入者", kCheck, 192, 24, 56, 10},
        {CInfoModify::kAuthorBox, "ComboBox", "", kDropList, 250, 22, 70, 120},
        {CInfoModify::kByReviewer, "Button", "指定审核者", kCheck, 326, 24, 56, 10},
        {CInfoModify::kReviewerBox, "ComboBox", "", kDropList, 384, 22, 70, 120},
        {CInfoModify::kByDepartment, "Button", "指定营业部", kCheck, 460, 24, 56, 10},
        {CInfoModify::kDepartmentBox, "ComboBox", "", kDropList, 518, 22, 80, 120},
        {CInfoModify::kByKeyword, "Button", "指定关键字", kCheck, 5, 40, 56, 10},
        {CInfoModify::kKeywordEdit, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 62, 38,
         124, 13},
        {CInfoModify::kByRank, "Button", "指定等级", WS_TABSTOP | BS_AUTOCHECKBOX, 192, 40, 50, 10},
        {CInfoModify::kRankBox, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 250, 38, 70, 120},
        {CInfoModify::kItemList, WC_LISTVIEW, "", kReport, 5, 56, 480, 120},
        {CInfoModify::kAttachmentList, WC_LISTVIEW, "", kReport | LVS_NOCOLUMNHEADER, 490, 56, 179, 120},
        {CInfoModify::kPlaceholder, "Static", "1", WS_VISIBLE | SS_LEFT | WS_BORDER, 5, 208, 664, 220},
        {CInfoModify::kReview, "Button", "审核发布", kButton, 5, 436, 50, 14},
        {CInfoModify::kRevoke, "Button", "撤销发布", kButton, 59, 436, 50, 14},
        {CInfoModify::kReturn, "Button", "退回", kButton, 113, 436, 40, 14},
        {CInfoModify::kChangeStar, "Button", "修改星级", kButton, 157, 436, 50, 14},
        {CInfoModify::kStarBox, "ComboBox", "", kDropList, 211, 436, 70, 120},
        {CInfoModify::kRoleBox, "ComboBox", "", kDropList, 287, 436, 60, 60},
        {CInfoModify::kNoteEdit, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 351, 436,
         200, 14},
        {CInfoModify::kClose, "Button", "退出", kButton, 619, 436, 50, 14},
        {CInfoModify::kUploadList, "Button", "上传列表", kHiddenButton, 560, 5, 50, 14},
        {CInfoModify::kDelete, "Button", "删除信息", kHiddenButton, 560, 5, 50, 14},
        {CInfoModify::kDeleteAll, "Button", "删除所有", kHiddenButton, 560, 5, 50, 14},
        {CInfoModify::kRestore, "Button", "恢复删除", kHiddenButton, 560, 5, 50, 14},
        {CInfoModify::kUploadContent, "Button", "上传内容", kHiddenButton, 560, 5, 50, 14},
        {CInfoModify::kSaveContent, "Button", "保存内容", kHiddenButton, 560, 5, 50, 14},
        {CInfoModify::kSaveAttachments, "Button", "保存附件", kHiddenButton, 560, 5, 50, 14},
        {CInfoModify::kDownloadAttachments, "Button", "下载附件", kHiddenButton, 560, 5, 50, 14},
        {CInfoModify::kContentEdit, "Edit", "", ES_MULTILINE, 560, 5, 50, 14},
    }));

constexpr DWORD kPublishRights = 0xF0000000;

// Shown or hidden, the tool bar follows one count for the life of the program.
int g_toolBarToggles = 0;

// The entries use the same ids as the buttons, so OnCommand serves a button and its menu entry
// through one switch.
const platform::MenuTableRegistrar
    maintenanceMenu(CInfoModify::kMenuId,
                    {{"资讯索引",
                      {{CInfoModify::kRefresh, "刷新"},
                       {CInfoModify::kDelete, "删除索引", MF_STRING | MF_GRAYED},
                       {CInfoModify::kDeleteAll, "清空索引", MF_STRING | MF_GRAYED},
                       {CInfoModify::kReview, "审核发布"},
                       {CInfoModify::kRevoke, "撤销发布"},
                       {CInfoModify::kUploadList, "上传列表", MF_STRING | MF_GRAYED}}},
                     {"审核操作", {{CInfoModify::kReview, "审核发布"}, {CInfoModify::kRevoke, "撤销发布"}}},
                     {"资讯内容",
                      {{CInfoModify::kSaveContent, "保存内容"},
                       {CInfoModify::kUploadContent, "上传内容", MF_STRING | MF_GRAYED}}},
                     {"附件处理",
                      {{CInfoModify::kDownloadAttachments, "下载附件", MF_STRING | MF_GRAYED},
                       {CInfoModify::kAddAttachment, "添加附件", MF_STRING | MF_GRAYED},
                       {CInfoModify::kDeleteAttachment, "删除附件", MF_STRING | MF_GRAYED},
                       {CInfoModify::kClearAttachments, "清空附件", MF_STRING | MF_GRAYED},
                       {CInfoModify::kSaveAttachments, "另存附件", MF_STRING | MF_GRAYED},
                       {CInfoModify::kUploadAttachment, "上传附件", MF_STRING | MF_GRAYED}},
                      MF_GRAYED},
                     {CInfoModify::kToggleToolBarCommand, "隐藏/显示工具条", MF_STRING | MF_CHECKED},
                     {CInfoModify::kClose, "退出"}});
// With this code OnListDataSelMsg takes its value as a row of the attachment list; with other
// codes the value is compared with the addresses of item nodes.
constexpr WPARAM kAttachmentActivated = 22;

// Packs the picked day as year, month and day in one decimal number, the form an item's date field
// has, so that dates compare as plain numbers. The seventh of March ends in 0307.
DWORD DateOf(const CDateTimeCtrl& picker) {
    SYSTEMTIME time{};
    picker.GetTime(&time);
    return static_cast<DWORD>(time.wYear * 10000 + time.wMonth * 100 + time.wDay);
}

DWORD Today() {
    const time_t now = InfoNow();
    tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, hence the two additions. The day is the local
    // one, packed as in DateOf.
    return static_cast<DWORD>((local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday);
}

} // namespace

// A user without publishing rights gets an object without a window. Otherwise the constructor
// creates the window itself, and it is registered for incoming data only if that succeeded.
CInfoModify::CInfoModify(CWnd* parent) : CInfoPublishDialog(kTemplateId, parent) {
    if (PublishingRights() == 0)
        return;
    if (Create(kTemplateId, parent))
        RegisterDataWindow(this);
}

BOOL CInfoModify::OnInitDialog() {
    if (PublishingRights() == 0)
        return TRUE;
    CInfoPublishDialog::OnInitDialog();
    m_menuBar.LoadMenu(kMenuId);
    SetMenu(&m_menuBar);
    const LoginAccountRecord& user = GetLoginAccount();
    SetWindowText(CString(kCaption) + "    账号:[" + LoginUserOfChannel1() + "]" + "名称[" + user.userName +
                  "]");
    // These copies come before EnableControls below, which decides from the rights and from the
    // two department numbers what the user may operate.
    m_userNo = user.accountId;
    m_rights = PublishingRights();
    m_departmentNo = user.departmentNo;
    m_starLevels = user.starLevels;
    // The right is taken again at every opening: the copy made at start predates the sign-in.
    TakeInfoRightCopy(static_cast<int>(user.role));
    m_referenceDepartment = user.referenceDepartment;
    // The members take over the template's controls by id. The column setup below and the answers
    // handled in OnTextReply work through these members, so the binding comes first.
    m_categoryBox.SubclassDlgItem(kCategoryBox, this);
    m_starBox.SubclassDlgItem(kStarBox, this);
    m_roleBox.SubclassDlgItem(kRoleBox, this);
    m_authorBox.SubclassDlgItem(kAuthorBox, this);
    m_reviewerBox.SubclassDlgItem(kReviewerBox, this);
    m_departmentBox.SubclassDlgItem(kDepartmentBox, this);
    m_rankBox.SubclassDlgItem(kRankBox, this);
    m_itemList.SubclassDlgItem(kItemList, this);
    m_attachmentList.SubclassDlgItem(kAttachmentList, this);
    EnableControls();
    // Allows 1,048,576 characters in the hidden content field; the default limit of an edit
    // control is far lower.
    GetDlgItem(kContentEdit)->SendMessage(EM_SETLIMITTEXT, 0x100000, 0);
    const int w = InfoListCharWidth(this);
    m_roleBox.ResetContent();
    m_roleBox.AddString("责任编辑");
    m_roleBox.SetCurSel(0);

    m_itemList.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_itemList.SetListKind(21);
    int column = 0;
    m_itemList.InsertColumn(column++, "标题列表", LVCFMT_LEFT, 50 * w);
    m_itemList.InsertColumn(column++, "审核状态", LVCFMT_LEFT, 8 * w);
    m_itemList.InsertColumn(column++, "删除状态", LVCFMT_LEFT, 8 * w);
    m_itemList.InsertColumn(column++, "营业部", LVCFMT_LEFT, 16 * w);
    // The star column exists only for users with star levels, which moves the user column: it is 5
    // with stars and 4 without. StarColumn and UserColumn have to agree with the order of these
    // calls.
    if (m_starLevels)
        m_itemList.InsertColumn(column++, "星级", LVCFMT_LEFT, 10 * w);
    m_itemList.InsertColumn(column, "用户名称", LVCFMT_LEFT, 12 * w);
    m_attachmentList.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_attachmentList.SetListKind(22);
    CRect client;
    m_attachmentList.GetClientRect(&client);
    // The first column gets what the second leaves, less 30 pixels. With w = 8 and a client width
    // of 300 the second takes 74 and the first 196.
    m_attachmentList.InsertColumn(0, "附件列表", LVCFMT_LEFT, client.Width() - 30 - (8 * w + 10));
    m_attachmentList.InsertColumn(1, "删除状态", LVCFMT_LEFT, 8 * w + 10);

    FillStarMap(m_stars);
    const DWORD own = StarLevelOf(user.role);
    for (int level = 1; level <= 5; ++level) {
        // The five levels are neighbouring bits, from 0x00800000 for level 1 to 0x08000000 for
        // level 5; together they make up kStarMask. The bit is kept as item data, so a selected
        // entry gives the value directly.
        const DWORD bit = 0x00800000u << (level - 1);
        const int index = m_starBox.AddString(StarLevelText(bit, m_stars));
        m_starBox.SetItemData(index, bit);
        if (bit == own)
            m_starBox.SetCurSel(index);
    }
    // No entry was selected in the loop when the user's own level is none of the five; the first
    // one then stands in.
    if (m_starBox.GetCurSel() < 0)
        m_starBox.SetCurSel(0);
    if (!m_starLevels) {
        GetDlgItem(kChangeStar)->ShowWindow(SW_HIDE);
        m_starBox.ShowWindow(SW_HIDE);
    }

    // GetWindowRect gives screen coordinates, while child windows are placed relative to the
    // dialog, so the rectangle is converted before the tool bar and the editor area are derived
    // from it.
    CWnd* placeholder = GetDlgItem(kPlaceholder);
    CRect rect;
    placeholder->GetWindowRect(&rect);
    ScreenToClient(&rect);
    // The steps below need the editor. If it cannot be created, initialisation ends here: the
    // service lists are not asked for and the ShowWindow below is not reached.
    if (!CreateEditorIn(placeholder, WS_CHILD | CBRS_TOP))
        return TRUE;
    // Items are maintained as they were sent: the tool bar never switches the editor's mode here.
    m_toolBar.SetToolAllowed(CHyperToolBar::kDesignButton, 0);
    PlaceToolBar(rect.top);
    m_toolBar.ShowWindow(SW_HIDE);
    // The editor's rectangle leaves the height of the tool bar free at the top, although the bar
    // starts hidden.
    m_editorRect = rect;
    m_editorRect.top += kToolBarHeight;
    // The answers arrive later, in OnTextReply, which fills the boxes from them. Until the
    // categories are there, the category box has no selection and a refresh sends no question.
    for (const char* verb : {"getoperator", "getdepartment", "getservicedetail", "getrankinfo"})
        AskInfoServiceList(verb, RequesterId());
    CenterWindow();
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CInfoModify::ToggleEditorToolbar() {
    ShowToolBar(g_toolBarToggles % 2 == 1);
    ++g_toolBarToggles;
}

// Derives from the user's rights which controls may be used. It runs at opening and again when the
// time span box is clicked, because the two date pickers are usable only while that box is
// checked.
void CInfoModify::EnableControls() {
    const bool full = (m_rights & kFullRight) != 0;
    const bool review = (m_rights & kReviewRight) != 0;
    const bool remove = (m_rights & kDeleteRight) != 0;
    auto enable = [this](UINT id, bool on) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(on);
    };
    for (UINT id : {kCategoryBox, kRefresh, kDelete, kDeleteAll, kUploadList, kUnreviewedOnly, kTimeSpan,
                    kShowVoided, kReviewerBox, kByReviewer, kByAuthor, kAuthorBox, kByRank, kRankBox})
        enable(id, true);
    const bool span = IsDlgButtonChecked(kTimeSpan) != 0;
    enable(kFromDate, span);
    enable(kToDate, span);
    for (UINT id : {kRestore, kByKeyword, kKeywordEdit})
        enable(id, full);
    for (UINT id : {kReturn, kReview, kRevoke, kStarBox, kRoleBox, kNoteEdit})
        enable(id, full || review || remove);
    // Besides one of the three rights, changing the star needs a non-zero right copy, the one
    // OnInitDialog takes before it calls this method.
    enable(kChangeStar, (full || review || remove) && InfoRightCopy() != 0);
    enable(kShowDeleted, full || remove);
    // Choosing a department is left to users with the full right who belong to the reference
    // department. For others the check box is set and locked, so PassesListFilter goes by the
    // entry selected in the locked department box.
    const bool everyDepartment = full && m_departmentNo == m_referenceDepartment;
    if (!everyDepartment)
        CheckDlgButton(kByDepartment, BST_CHECKED);
    enable(kByDepartment, everyDepartment);
    enable(kDepartmentBox, everyDepartment);
}

BOOL CInfoModify::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (RouteToolBarButton(id))
        return TRUE;
    // This has to stand before the next test, which hands control notifications other than clicks
    // to the base class.
    if (id == kCategoryBox && code == CBN_SELCHANGE) {
        Refresh();
        return TRUE;
    }
    // A menu command comes with lParam 0 and goes on to the switch; a message from a control gets
    // there only as a click.
    if (code != BN_CLICKED && lParam != 0)
        return CInfoPublishDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kRefresh:
        Refresh();
        return TRUE;
    case kClose:
        OnCancel();
        return TRUE;
    // Clicking the box switches the date pickers but does not filter the rows already listed. The
    // filters are applied when an index answer passes through PassesListFilter.
    case kTimeSpan:
        EnableControls();
        return TRUE;
    case kToggleToolBarCommand:
        ToggleEditorToolbar();
        return TRUE;
    case kSaveContent:
        SaveContent();
        return TRUE;
    // The box has already changed its state when this message comes. Switching the filter on asks
    // for confirmation, and any answer but yes takes the check back; switching it off asks
    // nothing.
    case kByKeyword:
        if (IsDlgButtonChecked(kByKeyword) &&
            Ask("此操作可能比较耗时,建议在非交易时间查询.是否查询?", kCaption, MB_ICONSTOP) != IDYES)
            CheckDlgButton(kByKeyword, BST_UNCHECKED);
        return TRUE;
    case kDownloadAttachments:
        m_downloads.Start(m_attachmentList, RequesterId(), m_hWnd, IsItemListed());
        return TRUE;
    case kUploadContent:
        InfoMessageBox(this, nullptr, "不能修改发布内容！请确定操作！", MB_OK, kCaption);
        return TRUE;
    case kReview:
    case kReturn:
    case kRevoke:
    case kDelete:
    case kDeleteAll:
    case kRestore:
    case kChangeStar:
        DoListCommand(id);
        return TRUE;
    default:
        return CInfoPublishDialog::OnCommand(wParam, lParam);
    }
}

void CInfoModify::SetEditorHtml(const CString& text) {
    if (m_editor == nullptr)
        return;
    // A text that is empty or that LoadHtml refuses is replaced by tool bar command 4109, so the
    // previous item's content is not simply left standing after a failed load.
    if (text.IsEmpty() || !m_editor->GetDocument().LoadHtml(text))
        m_toolBar.Execute(4109);
}

// Row numbers index the attachment array, so rows and array are emptied together. Clear also stops
// a running sequence, but the item set by SetItem is kept; forgetting it is a separate step.
void CInfoModify::ClearAttachments() {
    m_downloads.Clear();
    m_attachmentList.DeleteAllItems();
}

// Drops what is shown before asking again. The list stays empty until an answer reaches
// OnIndexAnswer, and the category selected in the box decides what is asked for.
void CInfoModify::Refresh() {
    m_items.RemoveAll();
    m_itemList.DeleteAllItems();
    m_itemList.SetFocus();
    SetEditorHtml("");
    ClearAttachments();
    RefreshItemList(m_categoryBox.GetCurSel());
}

// Index 0 is the entry for all categories that OnTextReply inserts, and it is asked for as one
// batch. A higher index asks for the single category whose number is the entry's item data. A box
// without a selection passes -1, for which nothing is sent.
void CInfoModify::RefreshItemList(int categoryIndex) {
    if (!CanAskForItems(kCaption))
        return;
    const BYTE serial = NextAskSerial(1);
    if (categoryIndex > 0) {
        const std::vector<BYTE> request = BuildCategoryRequest(
            static_cast<DWORD>(m_categoryBox.GetItemData(categoryIndex)), serial, RequesterId());
        CPageFrameBase* frame = GetActiveChildFrame();
        if (!request.empty() && frame != nullptr)
            frame->SendPacketByChannel(request.data(), static_cast<int>(request.size()), 1,
                                       info_packet::kInfoChannel);
        return;
    }
    if (categoryIndex == 0)
        SendInfoRequest(BuildCategoryBatch(m_categoryBox, 1, serial, RequesterId()));
}

void CInfoModify::OnSubmitAnswer() {
    // The rows are not changed locally after a submitted change; the list is asked for anew, so
    // the states shown are those the server returns.
    Refresh();
}

void CInfoModify::OnTextReply(const BYTE* text, size_t length) {
    const std::optional<InfoTextReply> reply = ReadInfoTextReply(text, length);
    if (!reply)
        return;
    // The action line names the list a reply belongs to, so the replies to the four questions of
    // OnInitDialog may come in any order. A reply with another action is ignored.
    if (reply->Is("Action=getoperator\r\n")) {
        // One list of users serves both boxes. The map filled with it also supplies the names for
        // the user column of the item list.
        FillNumberBox(m_users, m_authorBox, reply->entries, static_cast<LONG>(m_userNo));
        FillNumberBox(m_users, m_reviewerBox, reply->entries, static_cast<LONG>(m_userNo));
    } else if (reply->Is("Action=getdepartment\r\n")) {
        FillNumberBox(m_departments, m_departmentBox, reply->entries, m_departmentNo);
    } else if (reply->Is("Action=getservicedetail\r\n")) {
        FillNumberBox(m_categories, m_categoryBox, reply->entries, -1);
        // Inserted after the filling, this entry takes index 0 and moves the server's categories
        // up by one. RefreshItemList depends on that: it treats 0 as the batch and reads the
        // number from the other entries.
        m_categoryBox.InsertString(0, "所有资讯");
        m_categoryBox.SetItemData(0, 0);
        m_categoryBox.SetCurSel(0);
        WriteServiceTreeCategories(m_categories);
    } else if (reply->Is("Action=getrankinfo\r\n")) {
        // This map is needed for the filling alone; the rows take their star texts from m_stars.
        NumberTextMap ranks;
        FillNumberBox(ranks, m_rankBox, reply->entries, 0);
    }
}

// A filter is active when its box is checked and an entry's number could be read, so a checked box
// without a selection filters nothing. The flag is needed because 0 is returned both for an
// inactive filter and for an entry whose number is 0.
DWORD CInfoModify::FilterNumber(UINT check, CComboBox& box, bool* active) const {
    DWORD_PTR value = 0;
    *active = IsDlgButtonChecked(check) && GetComboItemData(&box, value, -1);
    return *active ? static_cast<DWORD>(value) : 0;
}

// An entry is kept when no filter rejects it. The const_cast is there because FilterNumber takes a
// non-const combo box; the boxes are only read.
bool CInfoModify::PassesListFilter(const InfoItemRecord& entry) const {
    auto* self = const_cast<CInfoModify*>(this);
    const DWORD status = entry.Word(info_item::kStatus);
    if (IsDlgButtonChecked(kUnreviewedOnly) && (status & info_item::kReviewed))
        return false;
    // The boxes for deleted and voided items work the other way round from the one above: checked,
    // they let more items through. An item that is both deleted and voided needs both boxes
    // checked.
    if ((status & info_item::kDeleted) && !IsDlgButtonChecked(kShowDeleted))
        return false;
    if ((status & info_item::kVoided) && !IsDlgButtonChecked(kShowVoided))
        return false;
    // Both ends belong to the span, and a start later than the end lets nothing through. Leaving
    // the box unchecked does not lift the limit on dates: then only items dated today pass.
    if (IsDlgButtonChecked(kTimeSpan)) {
        auto* from = static_cast<CDateTimeCtrl*>(GetDlgItem(kFromDate));
        auto* to = static_cast<CDateTimeCtrl*>(GetDlgItem(kToDate));
        if (entry.Date() < DateOf(*from) || entry.Date() > DateOf(*to))
            return false;
    } else if (entry.Date() != Today()) {
        return false;
    }
    bool active = false;
    DWORD wanted = FilterNumber(kByAuthor, self->m_authorBox, &active);
    if (active && GetEntryUser(entry, false) != wanted)
        return false;
    wanted = FilterNumber(kByReviewer, self->m_reviewerBox, &active);
    if (active && GetEntryUser(entry, true) != wanted)
        return false;
    wanted = FilterNumber(kByRank, self->m_rankBox, &active);
    // The rank is tested by bits: one bit in common with the selected number is enough. An active
    // filter whose number is 0 therefore rejects every entry.
    if (active && (entry.Word(info_item::kStar) & wanted) == 0)
        return false;
    const LONG department = static_cast<LONG>(entry.Word(info_item::kDepartment));
    // Without the check, a user outside the reference department still sees a limited list. With
    // own department 12 and reference department 1, items of 12 and 1 pass and those of 15 do not;
    // a user of the reference department sees all departments.
    if (IsDlgButtonChecked(kByDepartment)) {
        wanted = FilterNumber(kByDepartment, self->m_departmentBox, &active);
        if (active && department != static_cast<LONG>(wanted))
            return false;
    } else if (m_departmentNo != m_referenceDepartment && department != m_referenceDepartment &&
               department != m_departmentNo) {
        return false;
    }
    CString keyword;
    GetDlgItemText(kKeywordEdit, keyword);
    // The keyword is looked for in the title only, and upper and lower case count as different. An
    // empty keyword rejects nothing, even with the box checked.
    return !(IsDlgButtonChecked(kByKeyword) && !keyword.IsEmpty() && entry.Title().Find(keyword) < 0);
}

void CInfoModify::OnIndexAnswer(const BYTE* data, size_t length) {
    m_authorNote.Reset();
    m_reviewerNote.Reset();
    SetEditorHtml("");
    ClearAttachments();
    const std::vector<const BYTE*> entries = ReadInfoIndexEntries(data, length);
    // The position is the entry's place in the answer, not in m_items: if the second of three
    // entries is filtered out, the nodes carry 0 and 2. m_items is not emptied here but in
    // Refresh, so entries of successive answers add up.
    for (size_t i = 0; i < entries.size(); ++i)
        if (PassesListFilter(InfoItemRecord::FromHead(entries[i])))
            m_items.Append(entries[i], static_cast<int>(i));
    // Column 0 sorts by the title text, which starts with date and time in digits of fixed width,
    // so descending order puts the newest item first. The call also fills the list's rows.
    SortInfoIndexListData(0, true);
}

// The order of the tests decides when several bits are set: voided comes before deleted, returned
// and reviewed. A status of 5, reviewed and voided, gets the voided colour. A COLORREF holds blue,
// green and red from high to low, so 0x0000FF is red.
COLORREF CInfoModify::RowTextColour(const tagZiXunInfoIndexNode* node) {
    if (node == nullptr || !node->record)
        return 0xFF7F00;
    const DWORD status = node->record->Word(info_item::kStatus);
    if (status == 0)
        return 0xFF7F3F;
    if (status & info_item::kVoided)
        return 0x00C8C8;
    if (status & info_item::kDeleted)
        return 0xC800C8;
    if (status & info_item::kReturned)
        return 0x0000FF;
    if (status & info_item::kReviewed)
        return 0x64FF00;
    return 0xFF7F00;
}

void CInfoModify::SortInfoIndexListData(int column, bool descending) {
    if (m_items.GetCount() == 0)
        return;
    // The sort works on display texts, so departments and users are ordered by name and not by
    // number. A column that none of the tests matches is sorted by the title line.
    SortInfoItems(m_items, m_itemList, descending, [&](const InfoItemRecord& record) {
        if (column == 1)
            return ReviewStateText(record.Word(info_item::kStatus));
        if (column == 2)
            return ReturnStateText(record.Word(info_item::kStatus));
        if (column == 3)
            return LookupNameText(static_cast<LONG>(record.Word(info_item::kDepartment)), m_departments);
        if (column == StarColumn())
            return StarLevelText(record.Word(info_item::kStar), m_stars);
        if (column == UserColumn())
            return LookupNameText(static_cast<LONG>(record.Word(info_item::kEnteredBy)), m_users);
        return FormatInfoListTitle(record);
    });
    for (int i = 0; i < m_items.GetCount(); ++i)
        AddItemRow(m_items.GetAt(i));
    m_itemList.SetFocus();
    m_itemList.EnsureVisible(0, FALSE);
    // Row 0 exists at this point, because an empty array returned at the top.
    m_itemList.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CInfoModify::AddItemRow(tagZiXunInfoIndexNode* node) {
    const InfoItemRecord& record = *node->record;
    const DWORD status = record.Word(info_item::kStatus);
    const int row = AddTitleRow(record);
    const CString voided = VoidStateText(status);
    // The column has room for one state, and voided wins over returned: a status of 12 has both
    // bits and shows the voided text.
    m_itemList.SetItemText(row, 2, voided.IsEmpty() ? ReturnStateText(status) : voided);
    m_itemList.SetItemText(
        row, 3, LookupNameText(static_cast<LONG>(record.Word(info_item::kDepartment)), m_departments));
    if (m_starLevels)
        m_itemList.SetItemText(row, StarColumn(), StarLevelText(record.Word(info_item::kStar), m_stars));
    m_itemList.SetItemText(row, UserColumn(),
                           LookupNameText(static_cast<LONG>(record.Word(info_item::kEnteredBy)), m_users));
    // The row stores the node's address without owning the node, and OnListDataSelMsg finds the
    // node again by it. Whoever removes a node from m_items has to remove its row as well.
    m_itemList.SetItemData(row, reinterpret_cast<DWORD_PTR>(node));
}

BOOL CInfoModify::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kItemList) {
        if (header->code == LVN_COLUMNCLICK) {
            // The cast holds for this notification, which carries an NMLISTVIEW; other codes bring
            // other structures, so the code is tested first.
            SortByColumnClick(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem, ColumnCount());
            *pResult = 0;
            return TRUE;
        }
        if (header->code == NM_CUSTOMDRAW && PaintItemRow(lParam, RowTextColour, pResult))
            return TRUE;
    }
    return CInfoPublishDialog::OnNotify(wParam, lParam, pResult);
}

void CInfoModify::OnListDataSelMsg(WPARAM code, LPARAM value) {
    if (code == kAttachmentActivated) {
        m_downloads.RequestAttach(static_cast<int>(value), m_attachmentList, IsItemListed(), RequesterId(),
                                  m_hWnd);
        return;
    }
    // A press in the attachment list must not forget the item, because RequestAttach needs its
    // record to build a request.
    if (code == kZovListPressed && GetFocus() == &m_attachmentList)
        return;
    tagZiXunInfoIndexNode* node = nullptr;
    // The value is compared with the addresses of the nodes still held and is never followed
    // itself, so an address left over from a removed node finds nothing.
    for (int i = 0; i < m_items.GetCount() && value != 0; ++i)
        if (reinterpret_cast<LPARAM>(m_items.GetAt(i)) == value)
            node = m_items.GetAt(i);
    // A press, or a value that belongs to no node, leaves no current item: from then on
    // attachments cannot be requested, while the attachments and texts already shown stay.
    if (code == kZovListPressed || node == nullptr) {
        m_downloads.ForgetItem();
        return;
    }
    // Whatever belongs to the previous item goes before the new question. Resetting the downloads
    // here also stops the old item's sequence, so it does not go on with the new item's
    // attachments.
    m_authorNote.Reset();
    m_reviewerNote.Reset();
    m_roleBox.SetCurSel(0);
    SetDlgItemText(kNoteEdit, "");
    SetEditorHtml("");
    ClearAttachments();
    // The downloads keep a copy of the record, which OnContentAnswer uses to split the answer, so
    // it is set before the request goes out. The request itself is built from the node, because
    // SetItem keeps no record for an item without attachments.
    m_downloads.SetItem(*node->record, node->key);
    SendInfoRequest(BuildContentRequest(*node->record, node->key, NextAskSerial(1), RequesterId()));
}

void CInfoModify::SetAttachmentRow(int row, int image) {
    const InfoAttachment& attachment = *m_downloads.Attachments()[row];
    const time_t stamp = static_cast<time_t>(attachment.stamp);
    tm local{};
    localtime_r(&stamp, &local);
    CString text;
    // The stamp is shown as local time and the size in units of 1024 bytes: 1536 bytes print as
    // 1.500 KB, and an attachment not yet downloaded as 0.000 KB.
    text.Format("%04d年%02d月%02d日 %02d:%02d:%02d   %s    [%.3f KB]", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, attachment.name.GetString(),
                static_cast<double>(attachment.data.size()) / 1024);
    // A row past the end is inserted and an existing one is overwritten, so the same method first
    // lists an attachment and later updates it with its size and new image.
    if (row >= m_attachmentList.GetItemCount())
        m_attachmentList.InsertItem(LVIF_TEXT | LVIF_IMAGE, row, text, 0, 0, image, 0);
    else
        m_attachmentList.SetItem(row, 0, LVIF_TEXT | LVIF_IMAGE, text, image, 0, 0, 0);
}

void CInfoModify::OnContentAnswer(const BYTE* data, size_t length) {
    CString text;
    // The answer is split into the item's text, its attachments and the two notes. For an item
    // without attachments Item is null, and then no rows are written and no download starts.
    SplitInfoContent(m_downloads.Item(), data, length, &text, &m_downloads.Attachments(), &m_authorNote,
                     &m_reviewerNote);
    if (m_downloads.Item() != nullptr) {
        // Image 2 stands for an attachment that is listed but not loaded; OnAttachmentAnswer
        // changes it to 1 once the data is stored.
        for (size_t row = 0; row < m_downloads.Attachments().size(); ++row)
            SetAttachmentRow(static_cast<int>(row), 2);
        NumberAttachmentRows(m_attachmentList);
        // The rows have to exist by now, since Start does nothing for an empty list and asks by
        // row number.
        m_downloads.Start(m_attachmentList, RequesterId(), m_hWnd, IsItemListed());
    }
    // The role entry that begins with the reviewer's name is selected; with several matches the
    // last one stays. A name matching no entry leaves the selection as it was, and an empty name
    // skips the loop.
    CString name = m_reviewerNote.Name();
    name.Remove(' ');
    for (int i = 0; i < m_roleBox.GetCount() && !name.IsEmpty(); ++i) {
        CString entry;
        m_roleBox.GetLBText(i, entry);
        if (entry.Find(name) == 0)
            m_roleBox.SetCurSel(i);
    }
    CString note = m_reviewerNote.Text();
    // Text has already cut the padding at the end, so this removes the blanks inside the note.
    note.Remove(' ');
    SetDlgItemText(kNoteEdit, note);
    SetEditorHtml(text);
}

void CInfoModify::OnAttachmentAnswer(const BYTE* data, size_t length) {
    const bool running = m_downloads.IsRunning();
    const int row = m_downloads.Store(m_attachmentList, data, length);
    if (row < 0)
        return;
    SetAttachmentRow(row, 1);
    NumberAttachmentRows(m_attachmentList);
    // Outside a sequence the answer belongs to one attachment the user activated. Now that its
    // data is stored, the same call that asked for it opens it.
    if (!running)
        m_downloads.RequestAttach(row, m_attachmentList, IsItemListed(), RequesterId(), m_hWnd);
    // Asks for the next attachment of a running sequence, or ends it after the last; when none
    // runs, the call returns at once.
    m_downloads.Continue(m_attachmentList, RequesterId(), m_hWnd, IsItemListed());
}
