/*
 * Runs the block manager in two shapes set by the mode: a picking shape, where one tall block list
 * stands beside the categories, and a compact shape without categories, where the instruments show
 * below the blocks. Opening fills the lists, then UpdateButtons sets what may be edited and
 * PlaceLists arranges the lists. List notices, drags and typed instruments come in as messages and
 * are sorted by their codes. Both OK and Cancel write the block tabs from the rows of the block
 * list, so that list must still exist when they run.
 */
#include "lmr/tools/blocks/dlg_block_manager.h"

#include "lmr/tools/blocks/dialog_items.h"
#include "lmr/tools/blocks/list_rows.h"

#include "lmr/grid/tree_display_files.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/settings/config_files.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/block_file.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/file_functions.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

#include <algorithm>

namespace {

// Leaves out LVS_SINGLESEL, so several rows can be selected at first; the category list adds the
// style in the template and UpdateButtons adds it to the block list for a nonzero mode.
constexpr DWORD kManagerListStyle =
    WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS;
constexpr DWORD kManagerButtonStyle = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kManagerHiddenButtonStyle = WS_TABSTOP | BS_PUSHBUTTON;
constexpr char kFieldGroupLabel[] = "指定字段分组:";

// Positions and sizes here are dialog units, which scale with the font, while the compact layout's
// constants further down are pixels. The two cannot be compared directly. OK starts disabled and
// is enabled at the end of UpdateButtons.
const platform::DialogResource blockManagerTemplate(TerminalDialogTable(
    CDlgBlockManager::kTemplateId, "加入到板块", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 300, 228,
    {
        {CBlockChoiceDialog::kTitle, "Edit", "", WS_VISIBLE | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 90, 4,
         140, 12},
        {CDlgBlockManager::kCategoryList, "SysListView32", "", kManagerListStyle | LVS_SINGLESEL, 4, 20, 80,
         176},
        {CBlockChoiceDialog::kBlockList, "SysListView32", "", kManagerListStyle, 90, 20, 140, 84},
        {CBlockChoiceDialog::kContractList, "SysListView32", "", kManagerListStyle, 90, 108, 140, 88},
        {CDlgBlockManager::kNewCategory, "Button", "新建分类", kManagerHiddenButtonStyle, 238, 2, 56, 14},
        {CDlgBlockManager::kDeleteCategory, "Button", "删除分类", kManagerHiddenButtonStyle, 238, 2, 56, 14},
        {CDlgBlockManager::kNewBlock, "Button", "新建板块", kManagerButtonStyle, 238, 20, 56, 14},
        {CDlgBlockManager::kRenameBlock, "Button", "板块改名", kManagerButtonStyle, 238, 38, 56, 14},
        {CDlgBlockManager::kEmptyBlocks, "Button", "清空板块", kManagerButtonStyle | WS_DISABLED, 238, 56, 56,
         14},
        {CDlgBlockManager::kDeleteBlocks, "Button", "删除板块", kManagerButtonStyle | WS_DISABLED, 238, 74,
         56, 14},
        {CDlgBlockManager::kMoveTo, "Button", "移动到...", kManagerHiddenButtonStyle | WS_DISABLED, 238, 92,
         56, 14},
        {CDlgBlockManager::kBlockWizard, "Button", "板块向导", kManagerButtonStyle, 238, 110, 56, 14},
        {CDlgBlockManager::kAddContracts, "Button", "增加合约", kManagerHiddenButtonStyle, 238, 128, 56, 14},
        {CDlgBlockManager::kRemoveContracts, "Button", "删除合约", kManagerHiddenButtonStyle, 238, 146, 56,
         14},
        {CDlgBlockManager::kReportFields, "Button", "指定抬头->", kManagerHiddenButtonStyle, 238, 164, 56,
         14},
        {CDlgBlockManager::kSaveOldFormat, "Button", "存为1.5格式", kManagerHiddenButtonStyle, 238, 182, 56,
         14},
        {IDC_STATIC, "Static", kFieldGroupLabel, WS_VISIBLE | SS_LEFT, 4, 202, 52, 10},
        {CDlgBlockManager::kFieldGroupBox, "ComboBox", "",
         WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 58, 200, 100, 80},
        {CDlgBlockManager::kKeyboardHint, "Static", "可直接从键盘输入股票增加代码", SS_LEFT, 4, 216, 180, 10},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_DEFPUSHBUTTON, 188, 208, 50, 14},
        {IDCANCEL, "Button", "关闭", WS_TABSTOP | BS_PUSHBUTTON, 244, 208, 50, 14},
    }));

// The caption each mode shows, and whether the hint of the keyboard entry shows with it.
struct ModeLook {
    // Compared as a whole value, not bit by bit.
    DWORD mode;
    const char* caption;
    bool hint;
};
constexpr ModeLook kModeLooks[] = {
    {2, "添加到板块...", false},  {4, "查看系统板块", false}, {8, "板块设置", true},
    {16, "保存到板块...", false}, {32, "选择板块...", false}, {64, "选股至板块", false},
};
// Used for a mode that has no row above; its own mode value is not compared with anything.
constexpr ModeLook kOtherModeLook{0, "板块设置", true};

// The buttons that edit, disabled until the mode and the lists allow them.
constexpr UINT kEditingButtons[] = {
    CDlgBlockManager::kNewCategory, CDlgBlockManager::kDeleteCategory, CDlgBlockManager::kNewBlock,
    CDlgBlockManager::kRenameBlock, CDlgBlockManager::kEmptyBlocks,    CDlgBlockManager::kDeleteBlocks,
    CDlgBlockManager::kMoveTo,      CDlgBlockManager::kAddContracts,   CDlgBlockManager::kRemoveContracts,
};

// The compact layout, in client pixels.
constexpr int kCompactLeft = 10;
// Lifts the delete button towards the place of the empty button, which the compact layout hides.
constexpr int kDeleteButtonRise = 28;
constexpr int kWizardButtonRise = 50;
constexpr int kListGap = 6;

constexpr WPARAM kBlocksDragged = drag_code::ListDragging;
constexpr WPARAM kBlocksDropped = drag_code::ListDropped;
constexpr WPARAM kOpenInstrument = drag_code::MakeCurrent;
// A code of the list notices, unlike the three above, which travel with the drag-data message. The
// same number may mean something else there.
constexpr WPARAM kInstrumentDoubleClick = 2;

} // namespace

IMPLEMENT_DYNAMIC(CDlgBlockManager, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgBlockManager, CBlockChoiceDialog)
ON_COMMAND(CDlgBlockManager::kNewBlock, &CDlgBlockManager::OnNewBlock)
ON_COMMAND(CDlgBlockManager::kRenameBlock, &CDlgBlockManager::OnRenameBlock)
ON_COMMAND(CDlgBlockManager::kEmptyBlocks, &CDlgBlockManager::OnEmptyBlocks)
ON_COMMAND(CDlgBlockManager::kDeleteBlocks, &CDlgBlockManager::OnDeleteBlocks)
ON_COMMAND(CDlgBlockManager::kBlockWizard, &CDlgBlockManager::OnBlockWizard)
ON_COMMAND(CDlgBlockManager::kReportFields, &CDlgBlockManager::OnReportFields)
ON_CONTROL(CBN_SELCHANGE, CDlgBlockManager::kFieldGroupBox, &CDlgBlockManager::OnFieldGroupChanged)
ON_NOTIFY(LVN_BEGINLABELEDIT, CBlockChoiceDialog::kBlockList, &CDlgBlockManager::OnBeginBlockEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CBlockChoiceDialog::kBlockList, &CDlgBlockManager::OnEndBlockEdit)
ON_NOTIFY(LVN_BEGINLABELEDIT, CDlgBlockManager::kCategoryList, &CDlgBlockManager::OnRefuseEdit)
ON_NOTIFY(LVN_BEGINLABELEDIT, CBlockChoiceDialog::kContractList, &CDlgBlockManager::OnRefuseEdit)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CDlgBlockManager::OnDragData)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgBlockManager::CDlgBlockManager(DWORD mode, CWnd* parent)
    : CBlockChoiceDialog(kTemplateId, mode, parent) {}

void CDlgBlockManager::DoDataExchange(CDataExchange* pDX) {
    // The base binds its controls first, then the two that belong to the manager alone. Until this
    // has run the list and combo members have no window, so the steps of OnInitDialog that use
    // them come after the base call.
    CBlockChoiceDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kCategoryList, m_categories);
    DDX_Control(pDX, kFieldGroupBox, m_fieldGroups);
}

// The order matters: the sort style is settled before the blocks are filled in, and UpdateButtons
// follows the filling because it reads the current category and counts rows. The compact layout
// comes last, since it starts from the positions the earlier steps leave.
BOOL CDlgBlockManager::OnInitDialog() {
    CBlockChoiceDialog::OnInitDialog();
    SetUpLists();
    CRect client;
    m_categories.GetClientRect(&client);
    m_categories.InsertColumn(0, "", LVCFMT_LEFT, client.Width());
    FillFieldGroupCombo();
    m_contracts.SetListKind(kContractKind);
    m_categories.SetListKind(kCategoryKind);
    if ((m_mode & kSortedBit) != 0)
        m_blocks.ModifyStyle(0, LVS_SORTASCENDING);
    else
        m_blocks.ModifyStyle(LVS_SORTASCENDING | LVS_SORTDESCENDING, 0);
    m_blocks.ModifyStyle(0, LVS_EDITLABELS);
    m_blocks.SetListKind(kBlockKind);
    LoadSystemCategories();
    ShowModeCaption();
    FillCategoryList();
    UpdateButtons();
    EnsureSelfBlockFile();
    // TRUE lets the system put the focus on the first control. The compact shape sets the focus on
    // the block list itself and must return FALSE, or the system would move it again.
    if (IsPicking())
        return TRUE;
    UseCompactLayout();
    m_blocks.SetFocus();
    return FALSE;
}

// Fills the combo with the default group and then the configured ones, and widens the drop-down to
// the longest entry. With a longest text of 120 pixels, a scroll bar of 17 and edges of 2, the
// width is 120 + 17 + 2 * 2 = 141. The default group goes in first, and with no configured groups
// it is the sole entry.
void CDlgBlockManager::FillFieldGroupCombo() {
    m_fieldGroups.ResetContent();
    m_fieldGroups.AddString(kDefaultFieldGroup);
    CStringArray groups;
    ReadConfigSectionNames(&groups, kConfigColumnGroups);
    for (INT_PTR i = 0; i < groups.GetSize(); ++i)
        m_fieldGroups.AddString(groups[i]);
    CClientDC dc(&m_fieldGroups);
    // A fresh device context carries the system font, so the combo's own font is selected before
    // measuring; otherwise the widths would belong to other letters. The selection is declared
    // after the context and so is undone before the context is released.
    platform::ScopedSelect font(dc.m_hDC, reinterpret_cast<HGDIOBJ>(m_fieldGroups.SendMessage(WM_GETFONT)));
    int widest = 0;
    for (int i = 0; i < m_fieldGroups.GetCount(); ++i) {
        CString text;
        m_fieldGroups.GetLBText(i, text);
        SIZE extent{};
        GetTextExtentPoint32(dc.m_hDC, text, text.GetLength(), &extent);
        widest = std::max<int>(widest, extent.cx);
    }
    m_fieldGroups.SetDroppedWidth(
        static_cast<UINT>(widest + GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXEDGE)));
    m_fieldGroups.SetCurSel(0);
}

// The mode must equal a row's value: 8 finds its row, while 8 with a further bit, such as 0x48,
// finds none and takes kOtherModeLook. The row values differ, so at most one matches and the order
// of the table has no effect.
void CDlgBlockManager::ShowModeCaption() {
    const ModeLook* look = &kOtherModeLook;
    for (const ModeLook& candidate : kModeLooks)
        if (candidate.mode == m_mode)
            look = &candidate;
    SetWindowText(look->caption);
    GetDlgItem(kKeyboardHint)->ShowWindow(look->hint ? SW_SHOW : SW_HIDE);
}

// Makes sure the own-selection block has a file, leaving one that exists untouched. The report
// follows the failed creation directly because it reads the thread's last error; the path is built
// beforehand for it.
void CDlgBlockManager::EnsureSelfBlockFile() {
    const CString path = GetBlockFilePath(CPublicData::kSelfBlock);
    if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES && !CreateEmptyBlockFile(CPublicData::kSelfBlock))
        ReportFileError(path);
}

// Runs once, from OnInitDialog. The title is put at a fixed left edge, but the two buttons move by
// a distance, so a second call would raise the delete button by another 28 pixels and the wizard
// button by another 50.
void CDlgBlockManager::UseCompactLayout() {
    m_categories.ShowWindow(SW_HIDE);
    MoveItemLeftTo(this, kTitle, kCompactLeft);
    // The label has no id of its own, so it is found by the text the template gave it; both use
    // kFieldGroupLabel and must go on sharing it.
    if (CWnd* label = FindChildByText(this, kFieldGroupLabel))
        label->ShowWindow(SW_HIDE);
    m_fieldGroups.ShowWindow(SW_HIDE);
    GetDlgItem(kEmptyBlocks)->ShowWindow(SW_HIDE);
    MoveItemBy(this, kDeleteBlocks, 0, -kDeleteButtonRise);
    SetDlgItemText(kBlockWizard, "合约管理");
    MoveItemBy(this, kBlockWizard, 0, -kWizardButtonRise);
}

// Starts by disabling all the editing buttons and then only enables, so nothing carries over from
// the category or rows shown before. A button stays enabled when one of the conditions asks for
// it, whatever the others say. Mode 0 skips them all and leaves the editing buttons disabled.
void CDlgBlockManager::UpdateButtons() {
    GetDlgItem(kNewCategory)->ShowWindow(SW_HIDE);
    GetDlgItem(kDeleteCategory)->ShowWindow(SW_HIDE);
    for (UINT id : kEditingButtons)
        GetDlgItem(id)->EnableWindow(FALSE);
    if (m_mode != 0) {
        m_blocks.ModifyStyle(0, LVS_SINGLESEL);
        if (m_currentCategory == kUserCategory)
            for (UINT id : kEditingButtons)
                GetDlgItem(id)->EnableWindow(TRUE);
        if (m_contracts.GetItemCount() > 0)
            GetDlgItem(kEmptyBlocks)->EnableWindow(TRUE);
        if (m_blocks.GetItemCount() > 0)
            for (UINT id : {kRenameBlock, kAddContracts, kRemoveContracts})
                GetDlgItem(id)->EnableWindow(TRUE);
        GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
    }
    // Comes after the buttons because it may hide the instrument list; the two instrument buttons
    // are hidden in both shapes, even when they were enabled above.
    PlaceLists();
    GetDlgItem(kAddContracts)->ShowWindow(SW_HIDE);
    GetDlgItem(kRemoveContracts)->ShowWindow(SW_HIDE);
    for (CListCtrl* list : {static_cast<CListCtrl*>(&m_blocks), static_cast<CListCtrl*>(&m_contracts),
                            static_cast<CListCtrl*>(&m_categories)}) {
        // Sorted mode takes label editing away, including what OnInitDialog gave the block list.
        // Otherwise the three lists get the style, and OnRefuseEdit turns down edits in the
        // category and instrument lists, which leaves the block names editable.
        if ((m_mode & kSortedBit) != 0)
            list->ModifyStyle(LVS_EDITLABELS, 0);
        else
            list->ModifyStyle(0, LVS_EDITLABELS);
    }
    GetDlgItem(IDOK)->EnableWindow(TRUE);
}

// Can run again without the lists drifting, because it works from their present rectangles towards
// fixed targets. In the compact shape a list at left 90 moves by 10 - 90 = -80, and the next time
// by 0. In the picking shape the block list grows down to the bottom of the instrument list, whose
// rectangle can still be read after it is hidden.
void CDlgBlockManager::PlaceLists() {
    CRect blocks;
    CRect contracts;
    m_blocks.GetWindowRect(&blocks);
    ScreenToClient(&blocks);
    m_contracts.GetWindowRect(&contracts);
    ScreenToClient(&contracts);
    if (IsPicking()) {
        m_contracts.ShowWindow(SW_HIDE);
        blocks.bottom = contracts.bottom;
        m_blocks.MoveWindow(&blocks);
        // From here on the block list reports under this kind, which HandleListNotice answers
        // itself instead of leaving it to the base.
        m_blocks.SetListKind(kPickedBlockKind);
        return;
    }
    blocks.OffsetRect(kCompactLeft - blocks.left, 0);
    // The instrument list's top is the fixed edge: with it at 200 the block list ends at 194.
    blocks.bottom = contracts.top - kListGap;
    contracts.OffsetRect(kCompactLeft - contracts.left, 0);
    m_blocks.MoveWindow(&blocks);
    m_contracts.MoveWindow(&contracts);
    m_contracts.ShowWindow(SW_SHOW);
}

// The mark can be -1, or point past the last row once rows have gone; both give an empty name.
CString CDlgBlockManager::CategoryAtMark() {
    const int mark = m_categories.GetSelectionMark();
    return mark >= 0 && mark < m_categories.GetItemCount() ? m_categories.GetItemText(mark, 0) : CString();
}

// Narrows the base's choice for the manager. CDlgAddBlock keeps the base's version, so these two
// blocks can still be picked there. Case is ignored in the comparison.
bool CDlgBlockManager::ListsUserBlock(const CString& key) const {
    // The combined and floating blocks belong to their own pages, not to the user's list.
    return CBlockChoiceDialog::ListsUserBlock(key) && key.CompareNoCase("综合板块") != 0 &&
           key.CompareNoCase("悬浮看盘板块") != 0;
}

// The code in wParam decides what lParam points to: an instrument for its double click, a block
// name for the picking list. The code therefore has to be tested before the cast. Notices that
// match neither go to the base.
LRESULT CDlgBlockManager::HandleListNotice(WPARAM wParam, LPARAM lParam) {
    if (wParam == kInstrumentDoubleClick) {
        CPageFrameBase* frame = GetActiveChildFrame();
        if (frame == nullptr)
            return 0;
        // The record lives on the stack and is sent, not posted, so it lasts until the frame has
        // answered. Reset comes before SetKey so that no field is left unset.
        PageOpenParam open;
        open.Reset();
        open.SetKey(&reinterpret_cast<const StockUserInfo*>(lParam)->code);
        frame->SendMessage(messages::CompileDragDataMessage(), kOpenInstrument,
                           reinterpret_cast<LPARAM>(&open));
        return 1;
    }
    // The low word carries the list's kind. The double-click notice is kept out by its full value
    // and reaches the base.
    if (LOWORD(wParam) == kPickedBlockKind && wParam != kZovListDoubleClick) {
        const CString& block = *reinterpret_cast<const CString*>(lParam);
        FillContractList(block);
        // The count is the number of rows just filled in, so the title has to follow
        // FillContractList.
        ShowTitle(ContractTitle("%s 股票名称:%4d", block, m_contracts.GetItemCount()));
        return 0;
    }
    return CBlockChoiceDialog::HandleListNotice(wParam, lParam);
}

void CDlgBlockManager::WriteBlockTabs() {
    WriteSelfSelectSection(ListRowTexts(m_blocks));
}

// The tabs are written and the block confirmed while the lists can still be read.
// ReloadSelfSelectedSet follows the confirmation, which may have changed a block's file, so the
// grid sees the new content. The confirmed name is not kept here, unlike in CDlgAddBlock.
void CDlgBlockManager::OnOK() {
    WriteBlockTabs();
    ConfirmChosenBlock();
    CUOGridCtrl::ReloadSelfSelectedSet();
    CZovBaseDialog::OnOK();
}

// Closing without OK still saves the block tabs, but confirms no block and does not reload the
// grid's set.
void CDlgBlockManager::OnCancel() {
    WriteBlockTabs();
    CZovBaseDialog::OnCancel();
}

void CDlgBlockManager::OnDestroy() {
    m_systemCategories.RemoveAll();
    CBlockChoiceDialog::OnDestroy();
}

// Answering TRUE to LVN_BEGINLABELEDIT stops the list from opening its edit box.
void CDlgBlockManager::OnRefuseEdit(NMHDR*, LRESULT* result) {
    *result = TRUE;
}

// The two drag codes are sorted out first because their lParam is a point; for the other codes it
// is an instrument record. Those return 0 when the record is null.
LRESULT CDlgBlockManager::OnDragData(WPARAM wParam, LPARAM lParam) {
    if (wParam == kBlocksDragged)
        return DragOverCategories(reinterpret_cast<const POINT*>(lParam));
    if (wParam == kBlocksDropped)
        return DropOnCategories(reinterpret_cast<const POINT*>(lParam));
    if (lParam == 0)
        return 0;
    return AddTypedInstrument(messages::DragRecordOf(lParam));
}

// Tells whether a window is one of the two lists; PreTranslateMessage asks it about the owner of
// the focused window to recognise an open label edit.
bool CDlgBlockManager::IsBlockOrCategoryList(HWND window) const {
    return window == m_categories.m_hWnd || window == m_blocks.m_hWnd;
}

// Sees keys before the dialog's own handling. Delete acts on the list that has the focus; while a
// label is being edited the focus is in the edit box, not the list, so Delete removes text and not
// a block. With no block selected in the block list, the key goes on down the chain.
BOOL CDlgBlockManager::PreTranslateMessage(MSG* pMsg) {
    CWnd* focus = CWnd::GetFocus();
    if (focus != nullptr && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE) {
        if (focus == &m_blocks && m_blocks.GetSelectedCount() > 0) {
            OnDeleteBlocks();
            return TRUE;
        }
        if (focus == &m_categories && m_categories.GetSelectedCount() > 0) {
            DeleteCategory();
            return TRUE;
        }
        if (focus == &m_contracts && m_categories.GetSelectedCount() > 0) {
            RemoveSelectedContracts();
            return TRUE;
        }
    }
    if (focus != nullptr && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_CHAR)) {
        // A label being edited keeps its keys; elsewhere a letter or digit opens the code entry.
        CWnd* owner = focus->GetOwner() != nullptr ? focus->GetOwner() : focus->GetParent();
        // A label's edit box belongs to its list, so its keys are not offered. When the list
        // itself has the focus its owner is the dialog, and the key is offered. A key the entry
        // does not take goes on to the base.
        if ((owner == nullptr || !IsBlockOrCategoryList(owner->m_hWnd)) && OfferKeyToCodeEntry(pMsg, m_hWnd))
            return TRUE;
    }
    return CBlockChoiceDialog::PreTranslateMessage(pMsg);
}

// Tells the active page frame that the set of blocks has changed and waits until it has handled
// this. With no active frame nothing is sent.
void CDlgBlockManager::NotifyBlocksChanged() {
    if (CPageFrameBase* frame = GetActiveChildFrame())
        frame->SendMessage(messages::DownloadUoMessage(), download_code::BlocksChanged, 0);
}
