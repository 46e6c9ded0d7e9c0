/*
 * Shows a stored indicator combination as list rows and writes it back as groups of formula names.
 * The combo box text is the key for loading, for saving and for the read-only check. Each list row
 * carries a heap-allocated TechWizardData as its item data, which this page must free whenever a
 * row goes away. Selecting a combination reloads the rows, choosing a formula replaces the
 * selected row, and OK saves the shown rows before it applies a combination to the active frame.
 */
#include "lmr/tools/settings/tech_union_dlg.h"

#include "lmr/info/web/prompt_for_text.h"
#include "lmr/settings/favorite_groups.h"
#include "lmr/settings/public_data.h"
#include "lmr/tools/settings/library_formula_pick.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/marvane_app.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/formula/formula_definition.h"
#include "common/messages/registered_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

namespace {

constexpr char kDefaultName[] = "缺省";
// Formula names separated by semicolons, the form in which LoadCombinationList reads a
// combination.
constexpr char kDefaultIndicators[] = "VOL;MACD";
// A main-chart indicator.
constexpr DWORD kMainChartFlag = 8;
constexpr DWORD kPushButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;

// The indicator list has no LBS_SORT, so rows stay in the order they are added; loading and moving
// depend on that. The page's own OK and Cancel lack WS_VISIBLE, unlike the other controls.
const platform::DialogResource kTechUnionTemplate(TerminalDialogTable(
    CTechUnionDlg::kTemplateId, "指标组合设置", WS_CHILD | WS_CAPTION, 300, 220,
    {
        {IDC_STATIC, "Static", "指标组合名称：", SS_LEFT | WS_VISIBLE, 6, 10, 60, 10},
        {CTechUnionDlg::kCombinationList, "ComboBox", "",
         CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 68, 8, 120, 120},
        {10181, "Static", "请添加显示副图指标：", SS_LEFT | WS_VISIBLE, 6, 28, 100, 10},
        {CTechUnionDlg::kIndicatorList, "ListBox", "",
         LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 6, 40, 220,
         172},
        {CTechUnionDlg::kChooseButton, "Button", "选择指标(&S)", kPushButton, 232, 40, 62, 14},
        {CTechUnionDlg::kUpButton, "Button", "上移(&U)", kPushButton, 232, 60, 62, 14},
        {CTechUnionDlg::kDownButton, "Button", "下移(&D)", kPushButton, 232, 80, 62, 14},
        {IDOK, "Button", "确定", BS_PUSHBUTTON, 232, 180, 62, 14},
        {IDCANCEL, "Button", "取消", BS_PUSHBUTTON, 232, 198, 62, 14},
    }));

// The places of the combinations that "一图" to "六图" name, or -1.
int PlaceOfName(const CString& name) {
    // The position in this table is the result, so "三图" gives 2; OnOK uses it as an index into the
    // stored names.
    static const char* const kPlaces[] = {"一图", "二图", "三图", "四图", "五图", "六图"};
    for (int i = 0; i < 6; ++i)
        if (name == kPlaces[i])
            return i;
    return -1;
}

bool IsDefaultName(const CString& name) {
    return name.CompareNoCase(kDefaultName) == 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CTechUnionDlg, CUOPropertyPageBase)
ON_WM_DESTROY()
ON_CONTROL(CBN_SELCHANGE, CTechUnionDlg::kCombinationList, &CTechUnionDlg::LoadCombinationList)
ON_CONTROL(LBN_SELCHANGE, CTechUnionDlg::kIndicatorList, &CTechUnionDlg::UpdateCombinationButtons)
ON_COMMAND(CTechUnionDlg::kChooseButton, &CTechUnionDlg::ChooseIndicator)
ON_COMMAND(CTechUnionDlg::kUpButton, &CTechUnionDlg::OnUp)
ON_COMMAND(CTechUnionDlg::kDownButton, &CTechUnionDlg::OnDown)
END_MESSAGE_MAP()

CTechUnionDlg::CTechUnionDlg(CWnd* parent) : CUOPropertyPageBase(kTemplateId, parent) {
    (void)kTechUnionTemplate;
}

void CTechUnionDlg::OnDestroy() {
    // The rows must be freed here, while the list box still exists: WM_DESTROY reaches the page
    // before its child windows are destroyed.
    ClearCombinationList();
    CUOPropertyPageBase::OnDestroy();
}

CString CTechUnionDlg::RowText(const CExpression& formula) {
    CString text = formula.GetName();
    if (!formula.GetDescribe().IsEmpty())
        text.Format("%s-%s", formula.GetName().GetString(), formula.GetDescribe().GetString());
    return text;
}

BOOL CTechUnionDlg::OnInitDialog() {
    CUOPropertyPageBase::OnInitDialog();
    // Both controls are attached first, because the helpers below return early or see an empty
    // name while a control has no window.
    m_combinations.SubclassDlgItem(kCombinationList, this);
    m_indicators.SubclassDlgItem(kIndicatorList, this);
    UpdateCombinationButtons();
    CStringArray names;
    LoadFavoriteEntries(names);
    bool hasDefault = false;
    for (int i = 0; i < names.GetSize(); ++i)
        hasDefault = hasDefault || IsDefaultName(names[i]);
    // The default is stored before the combo box is filled, so that it appears in the list on the
    // very first opening too.
    if (!hasDefault)
        SaveFavoriteEntry(kDefaultName, kDefaultIndicators);
    FillFavoriteCombo(&m_combinations);
    if (m_combinations.GetCount() > 0)
        m_combinations.SetCurSel(0);
    // Selecting an entry by code sends no CBN_SELCHANGE, so the rows have to be loaded explicitly.
    LoadCombinationList();
    return TRUE;
}

void CTechUnionDlg::Enable(int id, bool enable) {
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable ? TRUE : FALSE);
}

CString CTechUnionDlg::ShownName() const {
    CString name;
    // Gives an empty name when the combo box is not attached yet or has nothing selected.
    if (m_combinations.GetSafeHwnd() != nullptr)
        m_combinations.GetWindowText(name);
    return name;
}

bool CTechUnionDlg::IsReadOnly() const {
    return IsDefaultName(ShownName());
}

void CTechUnionDlg::ClearCombinationList() {
    if (m_indicators.GetSafeHwnd() == nullptr)
        return;
    // The list box does not own its item data, so the rows are deleted before the content is
    // reset. The formulas they point to are not deleted here.
    for (int i = 0; i < m_indicators.GetCount(); ++i)
        delete static_cast<TechWizardData*>(m_indicators.GetItemDataPtr(i));
    m_indicators.ResetContent();
    UpdateCombinationButtons();
}

void CTechUnionDlg::AddRow(CExpression* formula) {
    auto* row = new TechWizardData;
    row->formula = formula;
    // The index returned by AddString ties the item data to the right row; without sorting it is
    // the last one.
    const int index = m_indicators.AddString(RowText(*formula));
    m_indicators.SetItemDataPtr(index, row);
}

void CTechUnionDlg::LoadCombinationList() {
    ClearCombinationList();
    const CString name = ShownName();
    // Only the default combination locks the choose button; the move buttons stay off until a row
    // is selected, since a fresh list has no selection.
    Enable(kChooseButton, !IsReadOnly());
    Enable(kUpButton, false);
    Enable(kDownButton, false);
    if (name.IsEmpty())
        return;
    const CString value =
        GetMarvaneApp() ? GetMarvaneApp()->GetProfileString(kFavoriteSection, name, "") : "";
    int start = 0;
    // Tokenize sets start to -1 once nothing is left: "VOL;MACD" gives VOL, then MACD, then ends
    // the loop. A name for which no formula is found gets no row.
    for (CString piece = value.Tokenize(";", start); start != -1; piece = value.Tokenize(";", start))
        if (CExpression* formula = GetPublicData()->FindFormula(piece, FormulaKindIndicator))
            AddRow(formula);
}

void CTechUnionDlg::UpdateCombinationButtons() {
    if (m_indicators.GetSafeHwnd() == nullptr)
        return;
    const int selected = m_indicators.GetCurSel();
    const int count = m_indicators.GetCount();
    const bool readOnly = IsReadOnly();
    // With three rows, the first can only go down, the last only up, and the middle one both ways.
    // Without a selection the index is -1 and both buttons are off.
    Enable(kDownButton, selected != -1 && selected < count - 1 && !readOnly);
    Enable(kUpButton, selected > 0 && !readOnly);
}

void CTechUnionDlg::MoveEntry(bool up) {
    const int selected = m_indicators.GetCurSel();
    const int count = m_indicators.GetCount();
    if (selected < 0 || (up && selected == 0) || (!up && selected >= count - 1))
        return;
    const int other = up ? selected - 1 : selected + 1;
    // Taking the row out and putting it back at its neighbour's place exchanges the two.
    CString text;
    m_indicators.GetText(selected, text);
    // The data pointer is kept before the row is deleted and attached again afterwards, so the
    // row's data survives the move.
    void* row = m_indicators.GetItemDataPtr(selected);
    m_indicators.DeleteString(static_cast<UINT>(selected));
    // The same index fits both directions, because the row is already out. With A, B, C and B
    // selected, moving up inserts at 0 and gives B, A, C; moving down inserts at 2, the end of the
    // shortened list, and gives A, C, B.
    m_indicators.InsertString(other, text);
    m_indicators.SetItemDataPtr(other, row);
    m_indicators.SetCurSel(other);
    UpdateCombinationButtons();
}

bool CTechUnionDlg::AddCombinationName(const CString& name) {
    const int index = m_combinations.AddString(name);
    // CB_ERR and CB_ERRSPACE are both negative, so this one test covers either failure.
    if (index < 0)
        return false;
    m_combinations.SetCurSel(index);
    return true;
}

CExpression* CTechUnionDlg::PickFormula() {
    return PickLibraryFormula();
}

void CTechUnionDlg::ChooseIndicator() {
    const int selected = m_indicators.GetCurSel();
    // A choice replaces an existing row, so one must be selected; an empty list cannot be extended
    // this way.
    if (selected < 0) {
        ::MessageBox(m_hWnd, "请选择要修改的指标", "提示", MB_OK | MB_ICONERROR);
        return;
    }
    CString name = ShownName();
    name.Trim();
    if (name.IsEmpty()) {
        name = PromptForText("请输入指标组名称...", "指标组合名称：", "", nullptr, 0);
        // The default name is refused because that combination is read-only on this page.
        if (IsDefaultName(name)) {
            ::MessageBox(m_hWnd, "不能使用:" + name + " 作为指标组合名！", "提示", MB_OK | MB_ICONQUESTION);
            return;
        }
        if (name.IsEmpty() || !AddCombinationName(name))
            return;
    }
    bool appended = false;
    if (CExpression* formula = PickFormula()) {
        // A main-chart formula is turned down before the old row is touched, so the list stays as
        // it was.
        if (formula->TestFlag(kMainChartFlag)) {
            ::MessageBox(m_hWnd, "请选择副图指标!", "提示", MB_OK | MB_ICONERROR);
            return;
        }
        // The row's data is freed before DeleteString, after which its pointer could no longer be
        // fetched.
        delete static_cast<TechWizardData*>(m_indicators.GetItemDataPtr(selected));
        m_indicators.DeleteString(static_cast<UINT>(selected));
        AddRow(formula);
        appended = true;
    }
    SaveCombination();
    SetFocus();
    m_indicators.SetFocus();
    if (appended) {
        // AddRow appends, so the new row is walked up to the place of the one it replaced: with
        // four rows and row 1 chosen, it goes from 3 to 2 to 1. MoveEntry keeps the moved row
        // selected, which is what ends the loop.
        m_indicators.SetCurSel(m_indicators.GetCount() - 1);
        while (m_indicators.GetCurSel() > selected)
            MoveEntry(true);
    }
    UpdateCombinationButtons();
}

bool CTechUnionDlg::SaveCombination() {
    CString name = ShownName();
    if (name.IsEmpty()) {
        // The listed names are collected and handed to the prompt, so that it knows which ones are
        // already in use.
        CStringArray taken;
        for (int i = 0; i < m_combinations.GetCount(); ++i) {
            CString listed;
            m_combinations.GetLBText(i, listed);
            taken.Add(listed);
        }
        name = PromptForText("指标组合另存为...", "指标组合名称：", "", &taken, 0);
        if (name.IsEmpty() || !AddCombinationName(name))
            return false;
    }
    std::vector<ZovWizardData*> groups;
    // One group is built per row, in list order. A row without a formula still yields a group,
    // with an empty name.
    for (int i = 0; i < m_indicators.GetCount(); ++i) {
        const auto* row = static_cast<const TechWizardData*>(m_indicators.GetItemDataPtr(i));
        auto* group = new ZovWizardData;
        if (row != nullptr && row->formula != nullptr)
            group->name = row->formula->GetName();
        for (const CExpression* further : row != nullptr ? row->further : std::vector<CExpression*>{})
            group->formulas.Add(further->GetName());
        groups.push_back(group);
    }
    SaveFavoriteGroups(name, groups);
    // The groups were allocated only for this call and are released once the save has returned.
    FreeWizardList(&groups);
    return true;
}

void CTechUnionDlg::OnOK() {
    const CString shown = ShownName();
    // Saving comes first, so the names loaded below already reflect what this page shows.
    if (!shown.IsEmpty())
        SaveCombination();
    CStringArray names;
    const int place = PlaceOfName(shown);
    // The name only selects a place: "三图" applies the third stored name, whatever it is called,
    // and nothing is applied when fewer than three are stored.
    if (LoadFavoriteEntries(names) > 0 && place >= 0 && place < names.GetSize())
        if (CPageFrameBase* frame = GetActiveChildFrame())
            frame->SendMessage(messages::CompileDragDataMessage(), kApplyCombination,
                               reinterpret_cast<LPARAM>(names[place].GetString()));
    CUOPropertyPageBase::OnOK();
}
