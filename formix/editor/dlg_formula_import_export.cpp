/*
 * Fills a tree with check boxes from foreign records or a formula file (import) or from the
 * manager's trees (export), and acts on it when OK is pressed. The caller sets the public members
 * first, because OnInitDialog reads them to choose the source. Imported formulas live in
 * m_importMap, which the tree shares through m_ownFormulaMap; OnOK hands them over with
 * TransferToManager, while an export goes through Export. OnOK, OnCancel and the destructor share
 * ReleaseImportMap for the clean-up.
 */
#include "formix/editor/dlg_formula_import_export.h"

#include "formix/editor/inport_prompt_dlg.h"
#include "formix/tree/foreign_formula_file.h"
#include "formix/tree/formula_item_record.h"
#include "formix/tree/formula_tree_manager.h"

#include "common/controls/control_colors.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include "platform/base/exception.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

namespace {

// The manager's trees copied for an export: every kind root with its groups.
constexpr int kExportCopy = 0x10000;
// Goes into FindConflict and is compared with what comes back: an equal result makes OnOK ask how
// namesakes come in.
constexpr int kFindTickedNamesakes = 8;
// The control colour table's entry whose background the tree takes.
constexpr int kTreeColorEntry = 5;

// The namesake check box has no WS_VISIBLE, so it stays hidden until OnItemChosen meets a formula
// that has a namesake.
const platform::DialogResource importExportTemplate(TerminalDialogTable(
    CDlgFormulaImportExport::kTemplate, "引入公式", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 360,
    232,
    {
        {CDlgFormulaImportExport::kTree, "SysTreeView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
             TVS_EDITLABELS | TVS_SHOWSELALWAYS | TVS_CHECKBOXES,
         5, 5, 150, 190},
        {CDlgFormulaImportExport::kDescription, "Static", "", WS_VISIBLE, 162, 5, 192, 18},
        {CDlgFormulaImportExport::kNotes, "Edit", "",
         WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 162, 26, 192, 56},
        {CDlgFormulaImportExport::kSource, "Edit", "",
         WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 162,
         86, 192, 94},
        {CDlgFormulaImportExport::kShowSystemFormula, "Button", "同名公式内容", WS_TABSTOP | BS_AUTOCHECKBOX,
         162, 183, 100, 12},
        {CDlgFormulaImportExport::kHint, "Static", "", WS_VISIBLE, 5, 200, 350, 10},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 244, 214, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 304, 214, 50, 14},
    }));

} // namespace

IMPLEMENT_DYNAMIC(CDlgFormulaImportExport, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgFormulaImportExport, CZovBaseDialog)
ON_MESSAGE(kTreeItemChosen, &CDlgFormulaImportExport::OnItemChosen)
ON_COMMAND(CDlgFormulaImportExport::kShowSystemFormula, &CDlgFormulaImportExport::OnShowSystemFormula)
END_MESSAGE_MAP()

CDlgFormulaImportExport::CDlgFormulaImportExport(CWnd* pParent) : CZovBaseDialog(kTemplate, pParent) {}

CDlgFormulaImportExport::~CDlgFormulaImportExport() {
    // Covers a dialog destroyed without OK or Cancel; after either of them this is a second run,
    // which the release has to bear.
    ReleaseImportMap();
}

BOOL CDlgFormulaImportExport::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // Subclassing comes first: the colour and image list calls below need the tree's window
    // handle.
    m_tree.SubclassDlgItem(kTree, this);
    m_tree.m_mode = kTreeModeCheckBoxes;
    m_tree.SetBkColor(GetControlColorTable().entries[kTreeColorEntry].crBack);
    m_tree.m_singleFile = m_treeOption;
    if (!m_manager)
        return TRUE;
    // The manager's ticks show a partly checked group as such.
    if (IFormulaTreeManager* trees = m_manager->TreeManager())
        if (CImageList* ticks = trees->CheckBoxImages())
            m_tree.SetImageList(ticks, TVSIL_STATE);
    if (m_importMode == 1) {
        m_tree.m_manager = m_manager->TreeManager();
        if (CImageList* images = m_tree.m_manager ? m_tree.m_manager->TreeImages() : nullptr)
            m_tree.SetImageList(images, TVSIL_NORMAL);
        m_importMap = new CMapVariabile;
        // The tree needs the map before loading, since SerializeFiles is not handed one. Foreign
        // records win over m_filePath when both are set.
        m_tree.m_ownFormulaMap = m_importMap;
        if (m_foreignRecords) {
            for (size_t i = 0; i < m_foreignRecords->Size(); ++i)
                m_manager->ImportForeignFormula(m_importMap, m_samePolicy, m_foreignRecords->At(i), &m_tree);
        } else if (!m_filePath.IsEmpty()) {
            // The first argument gives the direction: 1 reads the file into the tree, 0 in Export
            // writes it.
            m_tree.SerializeFiles(1, m_filePath, nullptr, m_samePolicy);
        }
    } else if (!m_filePath.IsEmpty()) {
        CString caption;
        caption.Format(" 输出公式 - \" %s \"", m_filePath.GetString());
        SetWindowText(caption);
        m_manager->CopyTreesInto(&m_tree, kExportCopy);
        SetDlgItemText(kHint, "请在要输出的公式名前或公式组前打钩。");
    }
    return TRUE;
}

// Lets go in order of dependence: items, the tree's pointer to the map, then the map. OnOK and
// OnCancel call it before the base class ends the dialog, while the items can still be cleared;
// without a window that step is skipped. In an export m_importMap is null.
void CDlgFormulaImportExport::ReleaseImportMap() {
    // The tree's items show the map's formulas: they go first.
    if (m_tree.GetSafeHwnd())
        m_tree.ClearKindRoots();
    m_tree.m_ownFormulaMap = nullptr;
    m_importMap = FreeSymbolTable(m_importMap, true);
}

// Matches name and kind together, so an equal name of another kind does not count. The
// ValueIsExpValue test has to precede the static_cast, which checks nothing itself.
CExpression* CDlgFormulaImportExport::SystemNamesake(CExpression* formula) {
    CMapVariabile* shared = GetGlobalTable(kFormulaTable);
    CValue* found = nullptr;
    if (!formula || !shared || !LookupFormula(shared, formula->name, formula->kind, found) || !found ||
        !(found->flags & ValueIsExpValue))
        return nullptr;
    return static_cast<CExpValue*>(found)->GetExpression();
}

void CDlgFormulaImportExport::ShowFormula(CExpression* formula) {
    SetDlgItemText(kDescription, formula ? formula->description.GetString() : "");
    SetDlgItemText(kNotes, formula ? formula->notes.GetString() : "");
    SetDlgItemText(kSource, formula ? formula->sourceText.GetString() : "");
}

CExpression* CDlgFormulaImportExport::SelectedFormula() {
    CTreeGroup* data = m_tree.GetTreeGroup(m_tree.GetSelectedItem());
    return data && data->kind == kTreeGroupFormula ? FormulaOfValue(data->value) : nullptr;
}

// The item's data comes in lParam. A group ends the handler at once, so the texts and hint of the
// formula shown before stay.
LRESULT CDlgFormulaImportExport::OnItemChosen(WPARAM, LPARAM lParam) {
    auto* data = reinterpret_cast<CTreeGroup*>(lParam);
    CExpression* formula = data && data->kind == kTreeGroupFormula ? FormulaOfValue(data->value) : nullptr;
    if (!formula)
        return 0;
    // In an export the hint keeps the ticking instruction set by OnInitDialog.
    if (m_importMode == 1) {
        const bool namesake = SystemNamesake(formula) != nullptr;
        SetDlgItemText(kHint, namesake ? "系统存在同名公式,再次点击名称可以更名。" : "");
        if (CWnd* box = GetDlgItem(kShowSystemFormula))
            box->ShowWindow(namesake ? SW_SHOW : SW_HIDE);
    }
    ShowFormula(formula);
    return 0;
}

void CDlgFormulaImportExport::OnShowSystemFormula() {
    CExpression* formula = SelectedFormula();
    if (!formula)
        return;
    // A ticked box without a namesake counts as unticked: system is null and the selected formula
    // is shown. Otherwise the disabled tree keeps its selection, so unticking returns to the same
    // formula.
    CExpression* system = IsDlgButtonChecked(kShowSystemFormula) ? SystemNamesake(formula) : nullptr;
    // While the system's formula is shown, the tree stays where it is.
    m_tree.EnableWindow(system == nullptr);
    ShowFormula(system ? system : formula);
}

bool CDlgFormulaImportExport::Export() {
    if (m_tree.SerializeFiles(0, m_filePath, nullptr, 0))
        return true;
    CString message;
    message.Format("公式文件\"%s\"无法写入。", m_filePath.GetString());
    MessageBox(message, "提示", MB_OK | MB_ICONWARNING);
    return false;
}

// The early returns keep the dialog open with tree and map still filled, because the release at
// the end is not reached.
void CDlgFormulaImportExport::OnOK() {
    if (m_manager) {
        try {
            if (m_importMode == 1) {
                if (m_tree.FindConflict(kFindTickedNamesakes) == kFindTickedNamesakes) {
                    // The prompt gets the address of m_samePolicy, so the flag tested next can be
                    // its answer. Cancel and kImportGoBack both lead back to the tree.
                    CInportPromptDlg prompt(this, &m_samePolicy);
                    if (prompt.DoModal() != IDOK || (m_samePolicy & kImportGoBack))
                        return;
                }
                m_tree.TransferToManager(m_manager->TreeManager(), m_samePolicy, FALSE);
            } else if (!Export()) {
                // The old file stays whole; the user may choose other formulas or cancel.
                return;
            }
        } catch (CException* e) {
            e->Delete();
        }
    }
    // The transfer has to be over by now, since the map holding the imported formulas is freed
    // here.
    ReleaseImportMap();
    CZovBaseDialog::OnOK();
}

void CDlgFormulaImportExport::OnCancel() {
    ReleaseImportMap();
    CZovBaseDialog::OnCancel();
}

BOOL CDlgFormulaImportExport::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && m_tree.GetSafeHwnd()) {
        // While a name is being edited the focus is in a child of the tree, hence the test of the
        // parent.
        HWND focus = ::GetFocus();
        const bool inTree =
            focus && (focus == m_tree.GetSafeHwnd() || ::GetParent(focus) == m_tree.GetSafeHwnd());
        // Enter belongs to the tree (or the name being edited in it), never to OK.
        if (pMsg->wParam == VK_RETURN && inTree) {
            ::TranslateMessage(pMsg);
            ::DispatchMessage(pMsg);
            // TRUE ends the handling; otherwise the dialog's key processing would turn Enter into
            // IDOK.
            return TRUE;
        }
        // F2 does not depend on the focus and is consumed even when no item is selected.
        if (pMsg->wParam == VK_F2) {
            if (HTREEITEM selected = m_tree.GetSelectedItem())
                m_tree.EditLabel(selected);
            return TRUE;
        }
    }
    return CZovBaseDialog::PreTranslateMessage(pMsg);
}
