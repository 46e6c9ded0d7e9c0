/*
 * Turns the mouse, key, menu and label-edit input of the formula tree into changes of the tree or
 * messages to other windows. m_mode decides nearly everything: which menu appears, whether a label
 * can be edited, and who hears of a selection or a choice. Menu commands act on the selected item,
 * so a right click selects before it opens the menu. Messages go out with SendMessage and often
 * carry pointers to local or tree-owned data, so a receiver has to use or copy that data before it
 * returns.
 */
#include "formix/tree/tree_ctrl_formula.h"

#include "formix/tree/formula_change_notice.h"
#include "formix/tree/formula_item_record.h"
#include "formix/tree/formula_kinds.h"
#include "formix/tree/formula_tree_manager.h"
#include "formix/tree/input_pass_pwd.h"

#include "common/controls/zov_menu.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include "platform/window/input_api.h"

#include <vector>

namespace {

// Marks a separator line within a list of commands, so an entry with this value is never added as
// a command.
constexpr UINT kMenuSeparator = 0;

struct TreeMenuItem {
    UINT command;
    const char* text;
};

constexpr TreeMenuItem kTreeMenuItems[] = {
    {kCmdNewGroup, "新建公式组"},     {kCmdExpand, "展开"},          {kCmdCollapse, "折叠"},
    {kCmdNewFormula, "新建公式"},     {kCmdModifyFormula, "修改公式"}, {kCmdDeleteFormula, "删除公式"},
    {kCmdDeleteGroup, "删除公式组"}, {kCmdFrequentFormula, "常用指标"},
};

// A command without an entry in the table gets an empty text, so a new menu command needs its line
// there as well.
const char* TreeMenuText(UINT command) {
    for (const TreeMenuItem& item : kTreeMenuItems) {
        if (item.command == command)
            return item.text;
    }
    return "";
}

// Which menu an item gets, by what it is and where it stands.
enum class MenuTarget { KindRoot, OtherRoot, GroupInKindRoot, OtherGroup, FormulaInKindRoot, OtherFormula };

// The mode is looked at first, and only the manager mode goes on to tell all targets apart. An
// empty list means that no menu opens at all. In an embedded or conditions tree, for example, a
// group offers expanding and collapsing while a formula offers nothing.
std::vector<UINT> MenuCommands(int mode, MenuTarget target) {
    const bool formula = target == MenuTarget::FormulaInKindRoot || target == MenuTarget::OtherFormula;
    switch (mode) {
    case kTreeModePlain:
        return {kCmdNewGroup,      kCmdExpand,        kCmdCollapse,    kMenuSeparator,
                kCmdNewFormula,    kCmdModifyFormula, kMenuSeparator,  kCmdDeleteFormula,
                kCmdDeleteGroup,   kMenuSeparator,    kCmdFrequentFormula};
    case kTreeModeFunctions:
        return {kCmdExpand, kCmdCollapse};
    case kTreeModeEmbedded:
    case kTreeModeConditions:
        if (formula)
            return {};
        return {kCmdExpand, kCmdCollapse};
    case kTreeModeManager:
        break;
    default:
        return {};
    }
    switch (target) {
    case MenuTarget::KindRoot:
        return {kCmdNewGroup, kCmdExpand, kCmdCollapse};
    case MenuTarget::OtherRoot:
        return {kCmdExpand, kCmdCollapse};
    case MenuTarget::GroupInKindRoot:
        return {kCmdExpand, kCmdCollapse, kMenuSeparator, kCmdNewFormula, kCmdDeleteGroup};
    case MenuTarget::OtherGroup:
        return {kCmdExpand, kCmdCollapse, kMenuSeparator, kCmdDeleteGroup};
    case MenuTarget::FormulaInKindRoot:
        return {kCmdExpand,        kCmdCollapse,   kMenuSeparator,    kCmdNewFormula,
                kCmdModifyFormula, kMenuSeparator, kCmdDeleteFormula, kMenuSeparator,
                kCmdFrequentFormula};
    case MenuTarget::OtherFormula:
        return {kCmdDeleteFormula};
    }
    return {};
}

} // namespace

// A conditions tree reports to its grandparent window, the other modes to the manager's window.
// Null when that window does not exist, in which case selections go unreported.
CWnd* CTreeCtrlFormula::SelectionListener() const {
    if (m_mode == kTreeModeConditions) {
        CWnd* parent = GetParent();
        return parent ? parent->GetParent() : nullptr;
    }
    return m_manager ? m_manager->ManagerWindow() : nullptr;
}

// Tells the listener what is selected, or with forEditing asks it to open the formula. What lParam
// points to depends on wParam in a conditions tree: a CTreeGroup record for a combined condition
// or for other items, a CExpression for a formula.
void CTreeCtrlFormula::NotifySelection(HTREEITEM item, bool forEditing) {
    CWnd* listener = SelectionListener();
    if (!listener)
        return;
    CTreeGroup* data = GetTreeGroup(item);
    CExpression* formula = FormulaOf(item);
    if (m_mode == kTreeModeConditions) {
        HTREEITEM parent = GetParentItem(item);
        // Tested before the formula case, because a combined condition can hold a formula too.
        // Only an item directly below the root of that title counts.
        if (parent && !GetParentItem(parent) && GetItemText(parent) == kTitleCombinedConditions)
            listener->SendMessage(kTreeSelectionNotice, kSelectionCombinedCondition, reinterpret_cast<LPARAM>(data));
        else if (formula)
            listener->SendMessage(kTreeSelectionNotice,
                                  forEditing ? kSelectionOpenFormula : kSelectionConditionFormula,
                                  reinterpret_cast<LPARAM>(formula));
        else
            listener->SendMessage(kTreeSelectionNotice, kSelectionOther, reinterpret_cast<LPARAM>(data));
        return;
    }
    if (forEditing) {
        if (formula)
            listener->SendMessage(kTreeSelectionNotice, kSelectionOpenFormula, reinterpret_cast<LPARAM>(formula));
        return;
    }
    // Zero is sent on purpose for groups, roots and formulas outside a kind root, such as those in
    // the recycle bin: the listener learns that no formula is to be shown.
    const bool shown = formula && IsInKindRoot(item);
    listener->SendMessage(kTreeSelectionNotice, 0, shown ? reinterpret_cast<LPARAM>(formula) : 0);
}

// Renaming.

void CTreeCtrlFormula::OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    // The other modes let the edit begin with the item's whole text in the box.
    if (m_mode != kTreeModeManager && m_mode != kTreeModeCheckBoxes)
        return;
    auto* info = reinterpret_cast<NMTVDISPINFO*>(pNMHDR);
    CTreeGroup* data = GetTreeGroup(info->item.hItem);
    // A non-zero result cancels the edit. Items without a record, such as the kind roots, thus
    // keep their titles.
    if (!data) {
        *pResult = 1;
        return;
    }
    if (data->kind != kTreeGroupFormula)
        return;
    CExpression* formula = FormulaOfValue(data->value);
    // A tree with check boxes can rename a formula only in its own map, since OnEndLabelEdit
    // passes that map to Rename; without one the edit is not even started.
    const bool checkBoxes = (GetStyle() & TVS_CHECKBOXES) != 0;
    if (!formula || (checkBoxes && !m_ownFormulaMap)) {
        *pResult = 1;
        return;
    }
    // The bare name is edited, all of it selected as the box opens.
    if (CEdit* edit = GetEditControl()) {
        edit->SetWindowText(formula->name);
        edit->SetSel(0, -1);
    }
}

// Renames what the edit box was opened for. In the renaming modes the result stays 0, so the
// control does not store the typed text and this method sets the final text itself, upper-cased
// and with the description added again.
void CTreeCtrlFormula::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* info = reinterpret_cast<NMTVDISPINFO*>(pNMHDR);
    const bool renaming =
        m_mode == kTreeModeManager || m_mode == kTreeModeEmbedded || m_mode == kTreeModeCheckBoxes;
    // Elsewhere the control keeps the edited text as it would.
    *pResult = renaming ? 0 : 1;
    // pszText is null when the edit was cancelled.
    if (!renaming || !info->item.pszText)
        return;
    HTREEITEM item = info->item.hItem;
    CTreeGroup* data = GetTreeGroup(item);
    if (!data)
        return;
    CString text(info->item.pszText);
    text.MakeUpper();
    // A group's name lives in the item text alone, so no map is asked and a name used elsewhere is
    // not refused.
    if (data->kind == kTreeGroupGroup) {
        SetItemText(item, text);
        return;
    }
    CExpression* formula = FormulaOfValue(data->value);
    if (!formula)
        return;
    // The manager renames in the shared formula table, the other modes in the tree's own map.
    CMapVariabile* map = m_mode == kTreeModeManager ? GetGlobalTable(kFormulaTable) : m_ownFormulaMap;
    const int result = data->value->Rename(text, map);
    // Results other than 3 and 5 leave the item as it was. Typing "ema" for MA while an EMA of the
    // same kind exists, for example, keeps the old text of MA.
    if (result != 3 && result != 5)
        return;
    SetItemText(item, NameWithDescription(formula->name, formula->description, kLoadedItemSeparator));
    if (result == 5)
        SetItemState(item, 0, TVIS_BOLD);
}

// Selection and choosing.

void CTreeCtrlFormula::OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    auto* info = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    HTREEITEM item = info->itemNew.hItem;
    // Marked as the drop target too, so that it stays visible while the tree has no focus.
    SelectDropTarget(item);
    // m_changingItself is set while a refused selection is put back below; without this check that
    // step would ask for the password again.
    if (m_changingItself || !item)
        return;
    switch (m_mode) {
    case kTreeModeFunctions:
        if (CFunExpresion* function = GetFunction(item); function && m_functionHelpWnd) {
            // Kept in a member, so the text sent is still there after the call has returned.
            m_functionHelp = function->GetDescribe();
            m_functionHelpWnd->SendMessage(kTreeItemChosen, 0, reinterpret_cast<LPARAM>(m_functionHelp.GetString()));
        }
        return;
    case kTreeModeCheckBoxes:
        // Passing sends the item's record, or 0 for an item without one. Refusing returns to the
        // previous item, if there was one.
        if (AskPassword(item)) {
            if (CWnd* parent = GetParent())
                parent->SendMessage(kTreeItemChosen, 0, reinterpret_cast<LPARAM>(GetTreeGroup(item)));
        } else if (info->itemOld.hItem) {
            // SelectItem calls back into this handler before it returns, so the flag has to be set
            // around it.
            m_changingItself = true;
            SelectItem(info->itemOld.hItem);
            m_changingItself = false;
        }
        return;
    default:
        NotifySelection(item, false);
        return;
    }
}

// Carries out the choice of the selected item, for a double click as well as for Enter. Modes not
// listed do nothing.
void CTreeCtrlFormula::ActivateItem() {
    HTREEITEM item = GetSelectedItem();
    if (!item)
        return;
    CWnd* parent = GetParent();
    switch (m_mode) {
    case kTreeModeFunctions:
        if (CFunExpresion* function = GetFunction(item); function && m_functionInsertWnd) {
            CString callTemplate;
            const int caret = function->BuildCallTemplate(callTemplate);
            // The record points into callTemplate, which ends with this block: the receiver has to
            // copy the text while it handles the message. The caret is a position within that
            // text.
            FunctionCallInsert insert{static_cast<WORD>(caret), callTemplate.GetString()};
            m_functionInsertWnd->SendMessage(kTreeItemChosen, 0, reinterpret_cast<LPARAM>(&insert));
        }
        return;
    case kTreeModeManager:
        OnModifyFormulaCommand();
        return;
    case kTreeModeTextChooser: {
        const CString text = GetItemText(item);
        if (parent && !text.IsEmpty())
            parent->SendMessage(kTreeItemChosen, kTreeModeTextChooser, reinterpret_cast<LPARAM>(text.GetString()));
        return;
    }
    case kTreeModeFormulaChooser:
        // Sends the map value and not the formula inside it; groups and roots send nothing.
        if (CTreeGroup* data = GetTreeGroup(item); parent && data && data->kind == kTreeGroupFormula)
            parent->SendMessage(kTreeItemChosen, kTreeModeFormulaChooser, reinterpret_cast<LPARAM>(data->value));
        return;
    case kTreeModeCheckBoxes:
        // Items with a record were already reported when they were selected, so only one without a
        // record is reported here, with 0.
        if (parent && !GetTreeGroup(item))
            parent->SendMessage(kTreeItemChosen, 0, 0);
        return;
    case kTreeModeEmbedded:
        ApplyEmbeddedFormula(item);
        return;
    default:
        return;
    }
}

void CTreeCtrlFormula::OnDoubleClick(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    ActivateItem();
}

// The context menu and its commands.

void CTreeCtrlFormula::OnRightClick(NMHDR*, LRESULT* pResult) {
    *pResult = 1;
    // These modes have no menu, so a right click in them does not even move the selection.
    if (m_mode == kTreeModeTextChooser || m_mode == kTreeModeFormulaChooser || m_mode == kTreeModeCheckBoxes)
        return;
    CPoint screen;
    GetCursorPos(&screen);
    CPoint client = screen;
    ScreenToClient(&client);
    UINT flags = 0;
    // A click beside the items hits nothing and opens no menu.
    HTREEITEM item = HitTest(client, &flags);
    if (!item)
        return;
    // Both the menu's content and the commands it sends work on the selected item, so the clicked
    // one has to be selected first.
    SelectItem(item);
    ShowContextMenu(screen);
}

void CTreeCtrlFormula::ShowContextMenu(CPoint screen) {
    HTREEITEM item = GetSelectedItem();
    if (!item)
        return;
    CTreeGroup* data = GetTreeGroup(item);
    const bool inKindRoot = IsInKindRoot(item) != FALSE;
    // Starts from a root and is narrowed by the record's kind, so an item without a record counts
    // as a root.
    MenuTarget target = inKindRoot ? MenuTarget::KindRoot : MenuTarget::OtherRoot;
    if (data && data->kind == kTreeGroupGroup)
        target = inKindRoot ? MenuTarget::GroupInKindRoot : MenuTarget::OtherGroup;
    else if (data && data->kind == kTreeGroupFormula)
        target = inKindRoot ? MenuTarget::FormulaInKindRoot : MenuTarget::OtherFormula;
    const std::vector<UINT> commands = MenuCommands(m_mode, target);
    if (commands.empty())
        return;
    CZovMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    for (UINT command : commands) {
        if (command == kMenuSeparator)
            menu.AppendItem(MF_SEPARATOR, 0, "");
        else
            menu.AppendItem(MF_STRING, static_cast<int>(command), TreeMenuText(command));
    }
    CExpression* formula = FormulaOf(item);
    // A range of one command is used, which puts the radio mark on that entry without touching
    // others.
    if (formula && formula->TestFlag(kFrequentFormula))
        menu.CheckMenuRadioItem(kCmdFrequentFormula, kCmdFrequentFormula, kCmdFrequentFormula, MF_BYCOMMAND);
    // The tree is the menu's owner, so the chosen command arrives here as WM_COMMAND.
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

// Works from the top down and applies the same code to each descendant, so collapsing also closes
// the inner groups and opening the item again shows them closed.
void CTreeCtrlFormula::ExpandSubtree(HTREEITEM item, UINT code) {
    Expand(item, code);
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        ExpandSubtree(child, code);
}

void CTreeCtrlFormula::OnExpandCommand() {
    if (HTREEITEM item = GetSelectedItem())
        ExpandSubtree(item, TVE_EXPAND);
}

void CTreeCtrlFormula::OnCollapseCommand() {
    if (HTREEITEM item = GetSelectedItem())
        ExpandSubtree(item, TVE_COLLAPSE);
}

// Making a formula is left to the manager's window; without a manager the command does nothing.
void CTreeCtrlFormula::OnNewFormulaCommand() {
    if (CWnd* manager = m_manager ? m_manager->ManagerWindow() : nullptr)
        manager->SendMessage(WM_COMMAND, kNewFormulaCommand, 0);
}

// Only formulas below a kind root can be opened; one in the recycle bin cannot. In the manager
// mode Enter and a double click lead here as well.
void CTreeCtrlFormula::OnModifyFormulaCommand() {
    HTREEITEM item = GetSelectedItem();
    if (item && IsInKindRoot(item))
        NotifySelection(item, true);
}

// Flips the mark and keeps bold in step with the flag, then reports the change.
void CTreeCtrlFormula::OnFrequentFormulaCommand() {
    HTREEITEM item = GetSelectedItem();
    CExpression* formula = FormulaOf(item);
    if (!formula)
        return;
    char change = '+';
    if (formula->TestFlag(kFrequentFormula)) {
        formula->ClearFlag(kFrequentFormula);
        SetItemState(item, 0, TVIS_BOLD);
        change = '-';
    } else {
        formula->SetFlag(kFrequentFormula);
        SetItemState(item, TVIS_BOLD, TVIS_BOLD);
    }
    CValue* mapped = nullptr;
    // The report carries the shared map's value, so a formula that is not found there by name and
    // kind changes its mark without a report.
    if (CMapVariabile* shared = GetGlobalTable(kFormulaTable);
        shared && LookupFormula(shared, formula->name, formula->kind, mapped))
        ReportFormulaChange(mapped, 0, change);
}

void CTreeCtrlFormula::OnNewGroupCommand() {
    HTREEITEM selected = GetSelectedItem();
    if (!selected)
        return;
    CInputPassPwD dialog(this, "新建公式组", "请输入公式组名", CInputPassPwD::kNameEntry);
    dialog.m_entered = "新组";
    if (dialog.DoModal() != IDOK || dialog.m_entered.IsEmpty())
        return;
    // Searches the roots and groups outside the recycle bin and shows the warning itself; the new
    // group is then dropped.
    if (FindGroupByName(dialog.m_entered, TRUE))
        return;
    // The group always goes directly below the root of the selection, even if a formula deep
    // inside is selected: with MA in "均线" selected, the new group stands beside "均线".
    HTREEITEM root = RootOf(selected);
    HTREEITEM group = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, dialog.m_entered, kImageNewGroup,
                                 kImageNewGroup, 0, 0, 0, root, TVI_SORT);
    AddTreeGroup(kTreeGroupGroup, group, nullptr);
    Expand(root, TVE_EXPAND);
    if (m_manager)
        m_manager->RefreshEmbeddedTrees();
}

// Keys.

void CTreeCtrlFormula::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    switch (nChar) {
    case VK_RETURN:
        // In an embedded tree Enter opens or closes anything that is not a formula; a formula is
        // applied through ActivateItem.
        if (m_mode == kTreeModeEmbedded && !FormulaOf(GetSelectedItem()))
            ToggleAndShow(GetSelectedItem());
        else
            ActivateItem();
        return;
    case VK_LEFT:
    case VK_RIGHT:
        // The manager is asked first and a non-zero answer means that it took the key. Otherwise
        // the tree handles it as usual, opening or closing the item.
        if (m_manager && m_manager->SwitchTabByKey(nChar))
            return;
        break;
    case VK_DELETE:
        // The high bit of GetKeyState tells that a key is down, so Shift and Ctrl must both be
        // held. Plain Delete goes on to the control.
        if (m_mode == kTreeModeManager && (GetKeyState(VK_SHIFT) & 0x8000) && (GetKeyState(VK_CONTROL) & 0x8000)) {
            DeleteAtOnce();
            return;
        }
        break;
    // Movement keys stay with the tree; listed here so that the default case does not pass them to
    // the parent.
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
        break;
    default:
        // A child tree gives the key to its parent and still handles it itself, while a tree that
        // is no child tries its own keys first.
        if (CWnd* parent = GetParent(); parent && (GetStyle() & WS_CHILD)) {
            parent->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
        } else if (!(GetStyle() & WS_CHILD)) {
            if (OnParentlessKey(nChar))
                return;
        }
        break;
    }
    CTreeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

// True means the key is used up and does not reach the control. Escape, Space and F2 are used up
// even if there was nothing for them to act on.
bool CTreeCtrlFormula::OnParentlessKey(UINT key) {
    HTREEITEM selected = GetSelectedItem();
    switch (key) {
    case VK_ESCAPE:
        // Moving the focus is enough to close the chooser, since OnKillFocus hides it.
        if ((m_mode == kTreeModeTextChooser || m_mode == kTreeModeFormulaChooser) && m_chooserEdit)
            m_chooserEdit->SetFocus();
        return true;
    case VK_SPACE:
        if (selected)
            ToggleCheck(selected);
        return true;
    case VK_F2:
        if (selected)
            EditLabel(selected);
        return true;
    default:
        return false;
    }
}

void CTreeCtrlFormula::ToggleAndShow(HTREEITEM item) {
    if (!item)
        return;
    Expand(item, TVE_TOGGLE);
    // Comes after the toggle, because opening or closing can scroll the item out of view.
    EnsureVisible(item);
}

// A chooser behaves like a drop-down list: it disappears whenever the focus leaves it, whatever
// the reason.
void CTreeCtrlFormula::OnKillFocus(CWnd* pNewWnd) {
    CTreeCtrl::OnKillFocus(pNewWnd);
    if (m_mode == kTreeModeTextChooser || m_mode == kTreeModeFormulaChooser)
        ShowWindow(SW_HIDE);
}
