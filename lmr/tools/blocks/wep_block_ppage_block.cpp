/*
 * A dialog page with a list of block groups, a list of the chosen group's blocks and a name box.
 * Control runs through list notifications: FillGroupList selects a group, OnListNotify stores its
 * name and calls FillBlockList, and the block selected there comes back through OnListNotify into
 * the name box. OnNewBlock opens the box for typing, and ReadBack fetches its text into
 * m_blockName. The lists are subclassed in OnInitDialog, so they can be filled only after that.
 */
#include "lmr/tools/blocks/wep_block_ppage_block.h"

#include "lmr/settings/public_data.h"

#include "common/config/block_file.h"
#include "common/controls/terminal_dialog_table.h"
#include "platform/base/file_find.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

// Both a row text and the name of the section read from UsrDefblock.def, so a change here also
// changes which section is read.
constexpr char kBlockPageUserGroup[] = "自定义板块";
constexpr char kBlockPageAllGroup[] = "全部板块";
constexpr char kBlockPageSelfSelect[] = "自选商品";
constexpr char kBlockPageNewText[] = "新建板块";
constexpr DWORD kBlockPageListStyle =
    LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | WS_BORDER | WS_TABSTOP | WS_VISIBLE;

// The name box starts disabled; only OnNewBlock enables it, and choosing a group or a block
// disables it again.
const platform::DialogResource blockPageTemplate(TerminalDialogTable(
    WEPBlockPPageBlock::kTemplateId, "", WS_CHILD | DS_CONTROL, 300, 170,
    {
        {IDC_STATIC, "Static", "板块分类:", SS_LEFT | WS_VISIBLE, 0, 0, 100, 10},
        {WEPBlockPPageBlock::kGroupList, WC_LISTVIEW, "", kBlockPageListStyle, 0, 12, 110, 130},
        {IDC_STATIC, "Static", "板块:", SS_LEFT | WS_VISIBLE, 120, 0, 100, 10},
        {WEPBlockPPageBlock::kBlockList, WC_LISTVIEW, "", kBlockPageListStyle, 120, 12, 180, 130},
        {IDC_STATIC, "Static", "板块：", SS_LEFT | WS_VISIBLE, 0, 152, 26, 10},
        {WEPBlockPPageBlock::kNameEdit, "Edit", "",
         ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE | WS_DISABLED, 28, 150, 160, 13},
        {WEPBlockPPageBlock::kNewBlock, "Button", "新建板块", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 196,
         149, 60, 14},
    }));

// The kind comes back in the low word of the list's notifications and is all that tells the two
// lists apart in OnListNotify.
void PrepareBlockPageList(CZovListCtrlBase& list, BYTE kind) {
    list.SetListKind(kind);
    CRect client;
    list.GetClientRect(&client);
    list.InsertColumn(0, "", LVCFMT_LEFT, client.Width());
}

void AppendBlockPageRow(CZovListCtrlBase& list, const CString& text) {
    // The index puts a row last only in the unsorted group list; the block list has the sort style
    // and places rows by their text.
    list.InsertItem(list.GetItemCount(), text);
}

} // namespace

BEGIN_MESSAGE_MAP(WEPBlockPPageBlock, CDialog)
ON_MESSAGE(kZovListNotify, &WEPBlockPPageBlock::OnListNotify)
ON_COMMAND(WEPBlockPPageBlock::kNewBlock, &WEPBlockPPageBlock::OnNewBlock)
END_MESSAGE_MAP()

BOOL WEPBlockPPageBlock::OnInitDialog() {
    CDialog::OnInitDialog();
    // The controls exist only once the base class has run, so the subclassing has to follow it.
    m_groups.SubclassDlgItem(kGroupList, this);
    m_blocks.SubclassDlgItem(kBlockList, this);
    // Set before any row is added, because the style sorts rows as they are inserted.
    m_blocks.ModifyStyle(0, LVS_SORTASCENDING | LVS_EDITLABELS);
    PrepareBlockPageList(m_groups, kGroupListKind);
    PrepareBlockPageList(m_blocks, kBlockListKind);
    return TRUE;
}

// A row whose text equals the name wins over the fallback; an empty name goes straight to the
// fallback. The name may refer to m_groupName or m_blockName, which the selection can overwrite
// through OnListNotify, so it is not read after SetItemState.
void WEPBlockPPageBlock::SelectRow(CZovListCtrlBase& list, const CString& name, int fallback) {
    int row = fallback;
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (!name.IsEmpty() && list.GetItemText(i, 0) == name) {
            row = i;
            break;
        }
    // Also covers the empty list, where the fallback 0 is already out of range.
    if (row < 0 || row >= list.GetItemCount())
        return;
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.EnsureVisible(row, FALSE);
}

void WEPBlockPPageBlock::FillGroupList() {
    m_groups.DeleteAllItems();
    AppendBlockPageRow(m_groups, kBlockPageUserGroup);
    AppendBlockPageRow(m_groups, kBlockPageAllGroup);
    CStringArray sections;
    // Without a section name the call yields the sections of block.def, each of them a group.
    GetPublicData()->ReadSettingSection(nullptr, &sections, GetBlockFolder() + "block.def", CString());
    // The two fixed groups are already in the list, so sections of the same name are passed over.
    for (INT_PTR i = 0; i < sections.GetSize(); ++i)
        if (!sections[i].IsEmpty() && sections[i] != kBlockPageUserGroup && sections[i] != kBlockPageAllGroup)
            AppendBlockPageRow(m_groups, sections[i]);
    // Selecting the group tells this page, which lists the group's blocks.
    SelectRow(m_groups, m_groupName, 0);
}

void WEPBlockPPageBlock::FillBlockList(const CString& group) {
    m_blocks.DeleteAllItems();
    CString shown = group;
    // An empty group stands for the row now selected; with none selected the block list stays
    // empty.
    if (shown.IsEmpty()) {
        const int row = m_groups.GetNextItem(-1, LVNI_SELECTED);
        if (row < 0)
            return;
        shown = m_groups.GetItemText(row, 0);
    }
    const CString folder = GetBlockFolder();
    if (shown == kBlockPageUserGroup) {
        // Added by hand, so it is listed even when the section is empty; the loop below skips it
        // to avoid a second row.
        AppendBlockPageRow(m_blocks, kBlockPageSelfSelect);
        CStringArray names;
        GetPublicData()->ReadSettingSection(kBlockPageUserGroup, &names, folder + "UsrDefblock.def",
                                            CString());
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            if (!names[i].IsEmpty() && names[i] != kBlockPageSelfSelect)
                AppendBlockPageRow(m_blocks, names[i]);
    } else if (shown == kBlockPageAllGroup) {
        // Emptied first, or each visit to this group would add the same titles again.
        m_allBlockFiles.RemoveAll();
        CFileFind finder;
        for (BOOL more = finder.FindFile(folder + "*.blk"); more;) {
            // FindNextFile has to run before the file's details can be read, and its result tells
            // whether another file follows. With two files it returns TRUE and then FALSE, and the
            // second file is still handled in that last pass.
            more = finder.FindNextFile();
            if (finder.IsDots() || finder.IsDirectory())
                continue;
            const CString title = finder.GetFileTitle();
            if (title.IsEmpty() || title == kBlockPageSelfSelect)
                continue;
            m_allBlockFiles.Add(title);
            AppendBlockPageRow(m_blocks, title);
        }
    } else {
        CStringArray names;
        GetPublicData()->ReadSettingSection(shown, &names, folder + "block.def", CString());
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            if (!names[i].IsEmpty())
                AppendBlockPageRow(m_blocks, names[i]);
    }
    // Brings back the block chosen before if this group has it, else takes the first row in sorted
    // order.
    SelectRow(m_blocks, m_blockName, 0);
}

// Text typed for a new block reaches m_blockName only here, so this must run before the name is
// used. For a chosen block the box already holds the same name.
void WEPBlockPPageBlock::ReadBack() {
    GetDlgItemText(kNameEdit, m_blockName);
}

void WEPBlockPPageBlock::EnableNameBox(BOOL on) {
    if (CWnd* edit = GetDlgItem(kNameEdit))
        edit->EnableWindow(on);
}

LRESULT WEPBlockPPageBlock::OnListNotify(WPARAM wParam, LPARAM lParam) {
    const auto* text = reinterpret_cast<const CString*>(lParam);
    switch (LOWORD(wParam)) {
    case kGroupListKind:
        if (text != nullptr) {
            // The name is stored before the blocks are listed, so a later FillGroupList can select
            // the same group again.
            m_groupName = *text;
            FillBlockList(m_groupName);
            EnableNameBox(FALSE);
        }
        break;
    case kBlockListKind:
        if (text != nullptr) {
            m_blockName = *text;
            // Choosing an existing block ends the naming of a new one: the flag is cleared, the
            // box locked and its text replaced.
            m_newBlock = 0;
            EnableNameBox(FALSE);
            SetDlgItemText(kNameEdit, m_blockName);
        }
        break;
    default:
        // Taking the selected block (512) and double clicks add nothing to a selection.
        break;
    }
    return 0;
}

void WEPBlockPPageBlock::OnNewBlock() {
    EnableNameBox(TRUE);
    SetDlgItemText(kNameEdit, kBlockPageNewText);
    // Emptied so that the block chosen before does not pass for the new one; the new name arrives
    // with ReadBack.
    m_blockName.Empty();
    m_newBlock = 1;
}
