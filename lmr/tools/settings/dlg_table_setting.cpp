// The column dialog's lists: how they are filled, how items move between them and within the
// shown list, and which buttons a shown item's place allows.
#include "lmr/tools/settings/dlg_table_setting.h"

#include "lmr/grid/column_dictionary.h"
#include "lmr/settings/config_files.h"
#include "lmr/settings/schemes.h"
#include "lmr/tools/settings/combo_choice.h"
#include "lmr/tools/settings/dlg_table_col_setting.h"
#include "lmr/tools/settings/dlg_table_setting_templates.h"
#include "lmr/views/uo_split_view_base.h"

#include "platform/base/coll_types.h"
#include "platform/window/control_messages.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The available list opens on this group, and FillDictionaryGroupCombo selects the same name, so
// the combo and the list agree from the start.
constexpr char kQuoteFieldsGroup[] = "股票行情字段";
constexpr char kStarMapLimitText[] = "已超过可设置选项的最大数目，建议您删除一些不常用的选项";
// Equal to kStarSlots, the length of the two axis arrays in the header, so the two numbers have to
// change together.
constexpr int kStarMapLimit = 20;

// Columns the star map cannot plot: names, codes and the report's own markers.
bool IsStarMapExcluded(int id) {
    switch (id) {
    case 10047:
    case 10058:
    case 10068:
    case 10073:
    case 10074:
    case 10075:
    case 10125:
        return true;
    default:
        return false;
    }
}

// Compares whole names; in star map mode FillDictionaryGroupCombo drops every group that fails
// this test.
bool IsStarMapGroup(const CString& name) {
    return name == kQuoteFieldsGroup || name == "股票扩展行情" || name == "股本数据" || name == "财务数据";
}

CString ItemText(const CListBox& list, int index) {
    CString text;
    list.GetText(index, text);
    return text;
}

// An available item's text without the "*" that marks it as shown.
CString WithoutMarker(const CString& text) {
    // AddAvailable appends the marker, so cutting one character from the end restores the caption:
    // "abc*" gives "abc", and "abc" comes back unchanged.
    return text.Find('*') >= 0 ? text.Left(text.GetLength() - 1) : text;
}

// The value is attached at the index AddString returns, because a sorted list box may place the
// new item somewhere other than the end.
int AddListItem(CListBox& list, const CString& text, DWORD_PTR value) {
    const int index = list.AddString(text);
    list.SetItemData(index, value);
    return index;
}

// A list box cannot change an item's text in place, so the item is deleted and inserted again.
// That loses its value and its selection: the value is set again here, the selection is left to
// the caller.
void ReplaceListItem(CListBox& list, int index, const CString& text, DWORD_PTR value) {
    list.DeleteString(static_cast<UINT>(index));
    list.InsertString(index, text);
    list.SetItemData(index, value);
}

// GetSelCount answers LB_ERR for a single-selection list box. SetCurSel works only on that kind
// and SetSel only on the multiple-selection kind, where it adds to the items already selected.
void SelectListItem(CListBox& list, int index) {
    if (list.GetSelCount() == LB_ERR)
        list.SetCurSel(index);
    else
        list.SetSel(index, TRUE);
}

// After an item left the list at index: the next item, or the previous one when it was the last.
void SelectAfterRemoval(CListBox& list, int index) {
    // With five items, removing index 4 leaves four and selects min(4, 3) = 3; removing index 2
    // selects 2, which is the former item 3. An emptied list gets no selection.
    const int count = list.GetCount();
    if (count > 0)
        SelectListItem(list, std::min(index, count - 1));
}

// A snapshot of the selected indices. LB_ERR is negative and is raised to 0, so a single-selection
// list gives an empty vector instead of a huge size.
std::vector<int> SelectedItems(const CListBox& list) {
    std::vector<int> items(static_cast<size_t>(std::max(list.GetSelCount(), 0)));
    if (!items.empty())
        list.GetSelItems(static_cast<int>(items.size()), items.data());
    return items;
}

} // namespace

// The entries are the same for all modes, so a handler that makes no sense in some mode has to
// test m_mode itself, as OnFieldGroupChanged and OnDictionaryGroupChange do.
BEGIN_MESSAGE_MAP(CDlgTableSetting, CZovBaseDialog)
ON_COMMAND(CDlgTableSetting::kAddButton, &CDlgTableSetting::OnAdd)
ON_COMMAND(CDlgTableSetting::kRemoveButton, &CDlgTableSetting::OnRemove)
ON_COMMAND(CDlgTableSetting::kUpButton, &CDlgTableSetting::OnUp)
ON_COMMAND(CDlgTableSetting::kDownButton, &CDlgTableSetting::OnDown)
ON_COMMAND(CDlgTableSetting::kXAxisRadio, &CDlgTableSetting::SwitchStarAxis)
ON_COMMAND(CDlgTableSetting::kYAxisRadio, &CDlgTableSetting::SwitchStarAxis)
ON_CONTROL(LBN_SELCHANGE, CDlgTableSetting::kShownList, &CDlgTableSetting::OnShownSelChange)
ON_CONTROL(CBN_SELCHANGE, CDlgTableSetting::kFieldGroupCombo, &CDlgTableSetting::OnFieldGroupChanged)
ON_CONTROL(CBN_SELCHANGE, CDlgTableSetting::kDictionaryCombo, &CDlgTableSetting::OnDictionaryGroupChange)
ON_COMMAND(CDlgTableSetting::kPropertiesButton, &CDlgTableSetting::OnColumnProperties)
END_MESSAGE_MAP()

CDlgTableSetting::CDlgTableSetting(CWnd* parent, UINT templateId)
    : CZovBaseDialog(templateId, parent), m_mode(templateId),
      m_linkUnit(templateId == kPageLinkMode ? dynamic_cast<CUOSplitViewBase*>(parent) : nullptr) {
    // By now m_linkUnit is set only in link mode, and only when the parent really is a
    // CUOSplitViewBase; in all other cases it is null.
    RegisterTableSettingTemplates();
}

// These groups may not be deleted or saved empty: OnFieldGroupChanged disables the delete button
// for them, and OnOK and SaveFieldGroup test the name before writing.
bool CDlgTableSetting::IsSystemFieldGroup(const CString& name) {
    return name == "股票" || name == "期货" || name == "财务";
}

BOOL CDlgTableSetting::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // The controls exist only after the base class call, and the fills below work through these
    // members, so attaching comes between the two.
    m_fieldGroups.SubclassDlgItem(kFieldGroupCombo, this);
    m_dictionaryGroups.SubclassDlgItem(kDictionaryCombo, this);
    m_shown.SubclassDlgItem(kShownList, this);
    m_available.SubclassDlgItem(kAvailableList, this);
    // The font is a member because WM_SETFONT passes no ownership: both lists go on drawing with
    // the handle after this method returns.
    m_listFont.CreateFont(14, 0, 0, 0, 400, FALSE, FALSE, FALSE, 1, 0, 0, 0, 0, "宋体");
    m_shown.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_listFont.m_hObject), FALSE);
    m_available.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_listFont.m_hObject), FALSE);

    FillDictionaryGroupCombo();
    if (m_mode == kFieldGroupMode) {
        // In this mode the available list follows the chosen field group through
        // FillAvailableForGroup, so the controls for choosing a dictionary group are hidden.
        for (int id : {kDictionaryLabel, kDictionaryCombo, kSaveButton, kDeleteButton, kSaveAsButton,
                       kPropertiesButton})
            if (CWnd* item = GetDlgItem(id))
                item->ShowWindow(SW_HIDE);
        CStringArray names;
        ReadConfigSectionNames(&names, kConfigColumnGroups);
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            m_fieldGroups.AddString(names[i]);
    }
    if (m_mode == kPageLinkMode)
        OpenPageLinks();
    else
        FillList(kFromDictionaryGroup, m_available, kQuoteFieldsGroup, &m_shown, "");
    if (m_mode == kRankingMode)
        FillList(kFromRankingItems, m_shown, "", nullptr, "");
    if (m_mode == kFieldGroupMode && !m_tableFieldGroup.IsEmpty()) {
        const int index = m_fieldGroups.FindString(-1, m_tableFieldGroup);
        if (index >= 0) {
            m_fieldGroups.SetCurSel(index);
            FillList(kFromFieldGroup, m_shown, SelectedFieldGroup(), nullptr, "");
        }
    }
    // Returns at once outside field-group mode. In it, both lists are filled for the chosen group,
    // which has to happen before the buttons and property controls are set from the shown list.
    OnFieldGroupChanged();
    UpdateShownButtons();
    if (IsStarMap())
        SwitchStarAxis();
    if (m_mode == kFieldGroupMode) {
        LoadGroupProperties();
        ShowColumnProperties();
    }
    return TRUE;
}

CString CDlgTableSetting::SelectedFieldGroup() const {
    return ChosenComboText(m_fieldGroups);
}

int CDlgTableSetting::FillDictionaryGroupCombo() {
    const CMapStringToPtr* directory = GetColGroupDirectory();
    // GetNextAssoc advances the position and makes it null after the last entry. The map has no
    // useful order of its own, so names arrive in no particular sequence.
    POSITION position = directory->GetStartPosition();
    while (position != nullptr) {
        CString name;
        void* value = nullptr;
        directory->GetNextAssoc(position, name, value);
        const auto* group = static_cast<const CMapWordToPtrEx*>(value);
        if (name == "明细表" || group == nullptr || group->GetKind() == kColGroupInternal)
            continue;
        if (IsStarMap() && !IsStarMapGroup(name))
            continue;
        m_dictionaryGroups.AddString(name);
    }
    // If the group was not added, the search gives CB_ERR, which is -1, and SetCurSel(-1) leaves
    // the combo without a choice.
    m_dictionaryGroups.SetCurSel(m_dictionaryGroups.FindStringExact(-1, kQuoteFieldsGroup));
    return m_dictionaryGroups.GetCount();
}

int CDlgTableSetting::FillFromDictionaryGroup(CListBox& list, const CString& name, const CListBox* other,
                                              bool starMap) {
    const CMapWordToPtrEx* group = FindColGroupMap(name);
    // The list is emptied before the group is tested, so a direct call with an unknown name leaves
    // an empty list.
    list.ResetContent();
    if (group == nullptr)
        return 0;
    const CWordArray& ids = group->GetIdList();
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
        const WORD id = ids[i];
        const CZovTableColProperty* record = group->FindColProperty(id);
        if (record == nullptr || (starMap && IsStarMapExcluded(id)))
            continue;
        if (other != nullptr && other->FindString(-1, record->caption) != LB_ERR)
            continue;
        // The id travels with the caption as item value; AddAvailable carries it to the shown
        // list, and SaveFieldGroup reads it back from there.
        AddListItem(list, record->caption, id);
    }
    return list.GetCount();
}

int CDlgTableSetting::FillList(int source, CListBox& list, const CString& name, CListBox* other,
                               const CString& select) {
    // Only the field-group source adds through this helper, which selects the wanted caption as it
    // goes by; the dictionary source has to search for it after its fill.
    auto add = [&](const CString& text, DWORD_PTR value) {
        const int index = AddListItem(list, text, value);
        if (!select.IsEmpty() && text == select)
            SelectListItem(list, index);
    };
    switch (source) {
    case kFromFieldGroup: {
        list.ResetContent();
        SchemeLines lines;
        ApplyScheme(name, kConfigColumnGroups, &lines);
        for (const auto& fields : lines) {
            if (fields->GetSize() == 0)
                continue;
            // Text that is not a number becomes 0 and is dropped by the range test. The upper
            // bound protects the cast to WORD, in which 65537 would turn into column 1.
            const int id = std::atoi((*fields)[0]);
            // Option lines travel with every scheme read; their first field is no column id.
            if (id <= 0 || id > 0xFFFF || !HasColProperty(static_cast<WORD>(id)))
                continue;
            add(GetColumnCaption(static_cast<WORD>(id)), static_cast<DWORD_PTR>(id));
        }
        break;
    }
    case kFromDictionaryGroup:
        // Tested here as well, so that an unknown group name leaves the list's present content
        // alone instead of emptying it.
        if (FindColGroupMap(name) == nullptr)
            return 0;
        FillFromDictionaryGroup(list, name, other, IsStarMap());
        if (!select.IsEmpty())
            for (int i = 0; i < list.GetCount(); ++i)
                if (ItemText(list, i) == select)
                    SelectListItem(list, i);
        break;
    // Ranking items and frame pages return straight from their own fill, so the default selection
    // at the end does not apply to them.
    case kFromRankingItems:
        return FillRankingItems(list);
    case kFromFramePages:
        return FillFramePages(list, other);
    default:
        return 0;
    }
    // The first item is selected only when no caption was asked for; a requested caption that is
    // not found selects nothing.
    if (select.IsEmpty() && list.GetCount() > 0)
        SelectListItem(list, 0);
    return list.GetCount();
}

// A control that the current template lacks is passed over, so callers can set buttons without
// testing the mode.
void CDlgTableSetting::EnableItem(int id, bool enable) {
    if (CWnd* item = GetDlgItem(id))
        item->EnableWindow(enable ? TRUE : FALSE);
}

// The limit of the star map's axes: true, after telling the user, when no column may be added.
bool CDlgTableSetting::RefuseOverStarLimit() {
    // With 19 shown columns one more may be added; with 20 the answer is true. Outside star map
    // mode it is false without any message.
    if (!IsStarMap() || m_shown.GetCount() < kStarMapLimit)
        return false;
    ::MessageBox(m_hWnd, kStarMapLimitText, "提示", MB_OK | MB_ICONWARNING);
    return true;
}

// The source list is recognised by its address, and its selection decides what moves, not the
// text; that is why the buttons can pass an empty string. Any other list gives 0.
int CDlgTableSetting::MoveItem(CListBox* source, const CString& /*text*/) {
    if (source == &m_shown)
        return RemoveShown();
    if (source == &m_available)
        return AddAvailable();
    return 0;
}

// Single-selection modes and field-group mode differ in how many leading items are fixed and in
// how the column returns to the available list.
int CDlgTableSetting::RemoveShown() {
    if (IsSingleSelection()) {
        const int position = m_shown.GetCurSel();
        if (position < 0)
            return 0;
        EnableItem(kDownButton, position > 2);
        EnableItem(kUpButton, position > 3);
        EnableItem(kRemoveButton, position > 2);
        // Positions 0 to 2 stay in place in the single-selection modes; position 3 is the first
        // that can be removed.
        if (position <= 2)
            return 0;
        // Text and value are read before the delete, since afterwards this position belongs to the
        // next item.
        const CString text = ItemText(m_shown, position);
        const DWORD_PTR value = m_shown.GetItemData(position);
        m_shown.DeleteString(static_cast<UINT>(position));
        SelectAfterRemoval(m_shown, position);
        // The column's marked entry becomes plain again where it stands; only a column that has
        // none (it came from another dictionary group) is appended.
        const int marked = m_available.FindStringExact(-1, text + "*");
        const int at = marked >= 0 ? marked : m_available.GetCount();
        if (marked >= 0)
            ReplaceListItem(m_available, at, text, value);
        else
            AddListItem(m_available, text, value);
        m_available.SetCurSel(at);
        return 1;
    }
    int removed = 0;
    // The indices were taken before the loop, so each is lowered by the number already removed:
    // with 3 and 5 selected, the second item is found at 5 - 1 = 4. Items that SelectAfterRemoval
    // selects on the way are not in the snapshot and so are not removed too.
    for (int index : SelectedItems(m_shown)) {
        const CString text = ItemText(m_shown, index - removed);
        const int position = m_shown.FindString(-1, text);
        EnableItem(kDownButton, position > 1);
        EnableItem(kUpButton, position > 2);
        EnableItem(kRemoveButton, position > 1);
        // The first two items stay. A skipped item does not raise the removed count, so the
        // indices after it remain right.
        if (position <= 1)
            continue;
        const DWORD_PTR value = m_shown.GetItemData(position);
        m_shown.DeleteString(static_cast<UINT>(position));
        ++removed;
        SelectAfterRemoval(m_shown, position);
        // No "*" is looked for here: in this mode AddAvailable takes the entry out of the
        // available list altogether, so the plain caption is put back if it is absent.
        if (m_available.FindString(-1, text) == LB_ERR)
            AddListItem(m_available, text, value);
    }
    return 1;
}

int CDlgTableSetting::AddAvailable() {
    if (IsSingleSelection()) {
        const int position = m_available.GetCurSel();
        if (position < 0 || RefuseOverStarLimit())
            return 0;
        // The old marker is stripped before a new one is added, so adding the same entry twice
        // does not give "**".
        const CString text = WithoutMarker(ItemText(m_available, position));
        const DWORD_PTR value = m_available.GetItemData(position);
        ReplaceListItem(m_available, position, text + "*", value);
        // Replacing the entry dropped its selection. Moving on to the next one lets repeated
        // clicks on the add button walk down the list.
        if (position + 1 < m_available.GetCount())
            m_available.SetCurSel(position + 1);
        if (m_shown.FindString(-1, text) != LB_ERR)
            return 0;
        // The new item is selected first because UpdateShownButtons works from the shown list's
        // selection.
        m_shown.SetCurSel(AddListItem(m_shown, text, value));
        UpdateShownButtons();
        return 1;
    }
    if (RefuseOverStarLimit())
        return 0;
    int moved = 0;
    // Here the entry leaves the available list, even when the column is already shown, so later
    // indices are lowered by the number moved.
    for (int index : SelectedItems(m_available)) {
        const CString text = WithoutMarker(ItemText(m_available, index - moved));
        const int position = m_available.FindString(-1, text);
        if (position < 0)
            continue;
        const DWORD_PTR value = m_available.GetItemData(position);
        m_available.DeleteString(static_cast<UINT>(position));
        ++moved;
        if (m_shown.FindString(-1, text) == LB_ERR)
            AddListItem(m_shown, text, value);
        UpdateShownButtons();
    }
    return 1;
}

void CDlgTableSetting::MoveSelectedItems(CListBox& list, bool up) {
    std::vector<int> selected = SelectedItems(list);
    if (list.GetSelCount() == LB_ERR)
        return;
    // Downward moves start at the bottom. With 3 and 4 selected, 4 goes to 5 and then 3 to 4;
    // starting at the top, index 4 would hold the item just moved, which would be moved twice.
    if (!up)
        std::reverse(selected.begin(), selected.end());
    for (int index : selected) {
        const CString text = ItemText(list, index);
        const int position = list.FindString(-1, text);
        // Up needs a position above 2, so nothing enters the first two places; down needs a
        // position above 1 that is not the last.
        const bool movable = up ? position > 2 : position > 1 && position < list.GetCount() - 1;
        // The first item that cannot move ends the loop, which keeps a block together at the edge:
        // with 2 and 3 selected, up moves neither, where otherwise 3 would change places with 2.
        if (!movable)
            break;
        EnableItem(kDownButton, position > 1);
        EnableItem(kUpButton, position > 2);
        EnableItem(kRemoveButton, position > 1);
        const int other = up ? position - 1 : position + 1;
        const CString otherText = ItemText(list, other);
        const DWORD_PTR value = list.GetItemData(position);
        const DWORD_PTR otherValue = list.GetItemData(other);
        // Replacing an item loses its selection, so the neighbour's state is kept and set again at
        // its new place, while the moved item is selected at its own.
        const BOOL otherSelected = list.GetSel(other) > 0;
        ReplaceListItem(list, position, otherText, otherValue);
        ReplaceListItem(list, other, text, value);
        list.SetSel(position, otherSelected);
        list.SetSel(other, TRUE);
    }
}

void CDlgTableSetting::UpdateShownButtons() {
    std::vector<int> items = SelectedItems(m_shown);
    // GetSelItems serves only multiple-selection lists; for a single-selection list the current
    // item is taken instead.
    if (m_shown.GetSelCount() == LB_ERR && m_shown.GetCurSel() >= 0)
        items.assign(1, m_shown.GetCurSel());
    // With several items selected the last one decides the buttons, and with none they stay as
    // they are. Positions 0 and 1 enable nothing, position 2 allows down and remove, and from 3 on
    // up is allowed too.
    for (int index : items) {
        const int position = m_shown.FindString(-1, ItemText(m_shown, index));
        EnableItem(kDownButton, position > 1);
        EnableItem(kUpButton, position > 2);
        EnableItem(kRemoveButton, position > 1);
    }
    if (m_mode == kFieldGroupMode) {
        // The order matters: the controls still hold the previous column's values, which are
        // stored before the new column's values overwrite them. The other way round, the user's
        // edit would be lost.
        CommitColumnProperties();
        ShowColumnProperties();
    }
    if (m_mode == kRankingMode)
        ExchangeSortNames();
}

int CDlgTableSetting::CurrentShownItem() const {
    if (m_shown.GetSelCount() == LB_ERR)
        return m_shown.GetCurSel();
    // In a multiple-selection list the item with the focus counts, whether selected or not. The
    // caret index can be 0 in an empty list, hence the comparison with the count.
    const int caret = m_shown.GetCaretIndex();
    return caret >= 0 && caret < m_shown.GetCount() ? caret : -1;
}

void CDlgTableSetting::OnAdd() {
    MoveItem(&m_available, "");
}

void CDlgTableSetting::OnRemove() {
    MoveItem(&m_shown, "");
}

void CDlgTableSetting::OnUp() {
    MoveSelectedItems(m_shown, true);
    UpdateShownButtons();
}

void CDlgTableSetting::OnDown() {
    MoveSelectedItems(m_shown, false);
    UpdateShownButtons();
}

void CDlgTableSetting::OnShownSelChange() {
    UpdateShownButtons();
}

void CDlgTableSetting::OnDictionaryGroupChange() {
    // The link mode offers the frame's pages; its hidden dictionary combo must not refill them.
    if (m_mode == kPageLinkMode)
        return;
    // A fresh fill leaves shown columns out altogether; the "*" appears only on entries added
    // since then.
    FillList(kFromDictionaryGroup, m_available, ChosenComboText(m_dictionaryGroups), &m_shown, "");
}

void CDlgTableSetting::OnColumnProperties() {
    const CString group = ChosenComboText(m_dictionaryGroups);
    const int selected = m_available.GetCurSel();
    CDlgTableColSetting format(this);
    format.SetGroupName(group);
    // Without a selected entry the format dialog still opens, with just the group set. The marker
    // is removed because the dictionary's captions do not carry it.
    if (selected >= 0)
        format.SetSelectCaption(WithoutMarker(ItemText(m_available, selected)));
    if (format.DoModal() == IDOK)
        OnDictionaryGroupChange();
}

void CDlgTableSetting::OnOK() {
    switch (m_mode) {
    case kFieldGroupMode:
        // Checked here so that the user is told and the dialog stays open; SaveFieldGroup makes
        // the same test but returns silently.
        if (IsSystemFieldGroup(SelectedFieldGroup()) && m_shown.GetCount() == 0) {
            ::MessageBox(m_hWnd, "系统字段分组不允许为空！", "错误", MB_OK | MB_ICONWARNING);
            return;
        }
        SaveFieldGroup();
        break;
    case kRankingMode:
        SaveRankingItems();
        break;
    case kStarMapMode:
        SaveStarAxes();
        break;
    case kPageLinkMode:
        // Without a unit nothing is written, and the dialog stays open.
        if (!SaveLinkedPages())
            return;
        break;
    default:
        break;
    }
    // Comes last because the save methods read the lists and controls, which have to exist until
    // then.
    EndWithResult(IDOK);
}
