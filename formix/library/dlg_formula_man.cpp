#include "formix/library/dlg_formula_man.h"

#include "formix/library/express_dispatch.h"
#include "formix/library/formix_state.h"
#include "formix/library/host_formula_objects.h"
#include "formix/sprite/wnd_keyboard.h"
#include "formix/tree/formula_kinds.h"
#include "formix/tree/formula_tree_manager.h"
#include "formix/tree/host_field_dictionary.h"
#include "formix/tree/tree_ctrl_formula.h"

#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/formula/engine_host_links.h"
#include "common/formula/express_request.h"
#include "common/formula/formula_value.h"
#include "common/formula/host_memory.h"
#include "common/formula/symbol_table.h"
#include "common/formula/uo_data_source.h"
#include "common/messages/registered_messages.h"

#include "platform/base/profile.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

// The window's controls.
constexpr int kTabControl = 1080;
// The check-box trees' ticks: 16-pixel pictures on red.
constexpr UINT kCheckBoxBitmap = 311;
constexpr int kCheckBoxSide = 16;
constexpr COLORREF kCheckBoxMask = RGB(255, 0, 0);
constexpr int kNewButton = kNewFormulaCommand;
constexpr int kModifyButton = 1073;
constexpr int kDeleteButton = 1016;
constexpr int kNotesButton = 1077;
constexpr int kParamButton = 1093;
// The request the manager's own formula search goes out with: the program's search request's number.
constexpr int kManagerSearchRequest = 0xD00;
constexpr int kExportButton = 1084;
constexpr int kImportButton = 1083;
constexpr int kTemporaryImportButton = 1085;
constexpr int kFindButton = 7003;
constexpr int kFirstTreeId = 1001;
// The formula buttons a selection enables, and the buttons beside the tab control in their order.
constexpr int kFormulaButtons[] = {kModifyButton, kDeleteButton, kNotesButton, kParamButton};
constexpr int kSideButtons[] = {kFindButton,   kNewButton,   kModifyButton,
                                kDeleteButton, kNotesButton, kParamButton};
constexpr int kBottomButtons[] = {kExportButton, kImportButton, kTemporaryImportButton, IDCANCEL};

// Tab order is not kind order.
struct KindTab {
    const char* title;
    BYTE kind;
};
constexpr KindTab kKindTabs[CDlgFormulaMan::kTabCount] = {
    {kTitleIndicators, 1}, {kTitleSystems, 4}, {kTitleConditions, 2}, {kTitleColorKLines, 8}};

constexpr DWORD kKindTreeStyle = WS_CHILD | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                 TVS_EDITLABELS | TVS_SHOWSELALWAYS;

const platform::DialogResource managerTemplate(TerminalDialogTable(
    CDlgFormulaMan::kTemplate, "公式管理", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 330, 240,
    {
        {kTabControl, "SysTabControl32", "", WS_VISIBLE | WS_TABSTOP, 7, 7, 250, 200},
        {kFindButton, "Button", "查找&F", WS_VISIBLE | WS_TABSTOP, 265, 7, 56, 14},
        {kNewButton, "Button", "新建&N", WS_VISIBLE | WS_TABSTOP, 265, 25, 56, 14},
        {kModifyButton, "Button", "修改&U", WS_VISIBLE | WS_TABSTOP, 265, 43, 56, 14},
        {kDeleteButton, "Button", "删除&D", WS_VISIBLE | WS_TABSTOP, 265, 61, 56, 14},
        {kNotesButton, "Button", "注释&E", WS_VISIBLE | WS_TABSTOP, 265, 79, 56, 14},
        {kParamButton, "Button", "参数修改&P", WS_VISIBLE | WS_TABSTOP, 265, 97, 56, 14},
        {kExportButton, "Button", "导出&O", WS_VISIBLE | WS_TABSTOP, 7, 215, 50, 14},
        {kImportButton, "Button", "导入&I", WS_VISIBLE | WS_TABSTOP, 62, 215, 50, 14},
        {kTemporaryImportButton, "Button", "临时导入&T", WS_VISIBLE | WS_TABSTOP, 117, 215, 50, 14},
        {IDCANCEL, "Button", "关闭&C", WS_VISIBLE | WS_TABSTOP, 172, 215, 50, 14},
    }));

CString FormulaIniPath() {
    CString path;
    path.Format("%sUserSeting\\Formula.ini", GetUserPath(kUserPathSettings, 0).GetString());
    return path;
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgFormulaMan, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgFormulaMan, CZovBaseDialog)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_NOTIFY(TCN_SELCHANGE, kTabControl, &CDlgFormulaMan::OnTabChanged)
ON_MESSAGE(kTreeSelectionNotice, &CDlgFormulaMan::OnSelectionNotice)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CDlgFormulaMan::OnDragMessage)
ON_COMMAND(kNewButton, &CDlgFormulaMan::OnNewFormula)
ON_COMMAND(kModifyButton, &CDlgFormulaMan::OnModifyFormula)
ON_COMMAND(kDeleteButton, &CDlgFormulaMan::OnDeleteButton)
ON_COMMAND(kExportButton, &CDlgFormulaMan::OnExportButton)
ON_COMMAND(kImportButton, &CDlgFormulaMan::OnImportButton)
ON_COMMAND(kTemporaryImportButton, &CDlgFormulaMan::OnTemporaryImportButton)
ON_COMMAND(kNotesButton, &CDlgFormulaMan::OnNotesButton)
ON_COMMAND(kFindButton, &CDlgFormulaMan::OnFindButton)
ON_COMMAND(kParamButton, &CDlgFormulaMan::OnParametersButton)
END_MESSAGE_MAP()

CDlgFormulaMan::CDlgFormulaMan(CWnd* pParent) : CZovBaseDialog(kTemplate, pParent) {}

CDlgFormulaMan::~CDlgFormulaMan() {
    if (FormulaTreeManager() == this)
        SetFormulaTreeManager(nullptr);
    for (INT_PTR i = 0; i < m_trees.GetSize(); ++i)
        delete m_trees[i];
}

BOOL CDlgFormulaMan::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    HostAlloc = HostMemoryAlloc;
    HostFree = HostMemoryFree;
    SetWindowText("公式管理");
    if (!m_checkBoxImages.GetSafeHandle())
        m_checkBoxImages.Create(kCheckBoxBitmap, kCheckBoxSide, 1, kCheckBoxMask);
    ConnectToHostFormulaObjects();
    m_tabs.SubclassDlgItem(kTabControl, this);
    for (int tab = 0; tab < kTabCount; ++tab)
        m_tabs.InsertItem(tab, kKindTabs[tab].title, tab);
    if (!CreateKindTrees())
        return FALSE;
    SetFormulaTreeManager(this);
    if (GetPrivateProfileInt("Formula", "DefineCover", 0, FormulaIniPath()) == 0)
        WritePrivateProfileString("Formula", "DefineCover", "1", FormulaIniPath());
    LayOut();
    return TRUE;
}

bool CDlgFormulaMan::CreateKindTrees() {
    for (int tab = 0; tab < kTabCount; ++tab) {
        auto* tree = new CTreeCtrlFormula(kKindTabs[tab].title);
        if (!tree->CreateEx(WS_EX_CLIENTEDGE, kKindTreeStyle, CRect(0, 0, 0, 0), &m_tabs,
                            kFirstTreeId + tab)) {
            delete tree;
            return false;
        }
        tree->m_mode = kTreeModeManager;
        tree->m_manager = this;
        if (Formix().treeImages)
            tree->SetImageList(Formix().treeImages, TVSIL_NORMAL);
        m_trees.Add(tree);
        tree->LoadKind(Formix().formulaMap, kKindTabs[tab].title, kKindTabs[tab].kind);
    }
    return true;
}

void CDlgFormulaMan::LayOut() {
    CRect client;
    GetClientRect(&client);
    CWnd* find = GetDlgItem(kFindButton);
    CWnd* exportButton = GetDlgItem(kExportButton);
    if (!find || !exportButton || !m_tabs.GetSafeHwnd())
        return;
    CRect findRect;
    CRect exportRect;
    find->GetWindowRect(&findRect);
    exportButton->GetWindowRect(&exportRect);
    const CRect tabs(10, 10, client.Width() - findRect.Width() - 20,
                     client.Height() - exportRect.Height() - 20);
    m_tabs.MoveWindow(&tabs);
    const int step = findRect.Height() + 5;
    int bottom = tabs.bottom - 5 * step;
    for (int id : kSideButtons) {
        if (CWnd* button = GetDlgItem(id))
            button->MoveWindow(tabs.right + 10, bottom - findRect.Height(), findRect.Width(),
                               findRect.Height());
        bottom += step;
    }
    const int rowWidth = static_cast<int>(std::size(kBottomButtons)) * (exportRect.Width() + 5) - 5;
    int left = tabs.right - rowWidth;
    for (int id : kBottomButtons) {
        if (CWnd* button = GetDlgItem(id))
            button->MoveWindow(left, tabs.bottom + 10, exportRect.Width(), exportRect.Height());
        left += exportRect.Width() + 5;
    }
    if (CTreeCtrlFormula* tree = GetTree(-1)) {
        CRect page;
        m_tabs.GetClientRect(&page);
        m_tabs.AdjustRect(FALSE, &page);
        page.top += 1;
        tree->MoveWindow(&page);
        tree->ShowWindow(SW_SHOW);
    }
    Invalidate();
}

void CDlgFormulaMan::OnSize(UINT nType, int cx, int cy) {
    CZovBaseDialog::OnSize(nType, cx, cy);
    if (cx != 0 && cy != 0)
        LayOut();
}

CTreeCtrlFormula* CDlgFormulaMan::GetTree(int index) {
    if (!m_tabs.GetSafeHwnd())
        return nullptr;
    if (index == -1)
        index = m_tabs.GetCurSel();
    return index >= 0 && index < m_trees.GetSize() ? m_trees[index] : nullptr;
}

void CDlgFormulaMan::SelectTab(int index) {
    m_tabs.SetCurSel(index);
    for (INT_PTR i = 0; i < m_trees.GetSize(); ++i) {
        if (i != index && m_trees[i]->IsWindowVisible())
            m_trees[i]->ShowWindow(SW_HIDE);
    }
    LayOut();
    CTreeCtrlFormula* tree = GetTree(index);
    if (tree && tree->GetCount() == 0) {
        tree->LoadKind(Formix().formulaMap, kKindTabs[index].title, kKindTabs[index].kind);
        tree->Expand(tree->GetRootItem(), TVE_EXPAND);
    }
}

void CDlgFormulaMan::OnTabChanged(NMHDR*, LRESULT* pResult) {
    SelectTab(m_tabs.GetCurSel());
    *pResult = 0;
}

void CDlgFormulaMan::ShowTree(CTreeCtrlFormula* tree, BOOL show) {
    for (INT_PTR i = 0; i < m_trees.GetSize(); ++i) {
        if (m_trees[i] == tree)
            m_tabs.SetCurSel(static_cast<int>(i));
        else if (m_trees[i]->IsWindowVisible())
            m_trees[i]->ShowWindow(SW_HIDE);
    }
    if (tree && show)
        tree->ShowWindow(SW_SHOW);
}

int CDlgFormulaMan::SwitchTabByKey(UINT virtualKey) {
    if (!(GetKeyState(VK_CONTROL) & 0x8000) || (virtualKey != VK_LEFT && virtualKey != VK_RIGHT))
        return 0;
    const int current = m_tabs.GetCurSel();
    const int next =
        virtualKey == VK_LEFT ? (current + kTabCount - 1) % kTabCount : (current + 1) % kTabCount;
    SelectTab(next);
    return 1;
}

BOOL CDlgFormulaMan::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN) {
        CTreeCtrlFormula* tree = GetTree(-1);
        HWND focus = ::GetFocus();
        if (pMsg->wParam == VK_RETURN && tree && focus == tree->GetSafeHwnd()) {
            tree->SendMessage(WM_KEYDOWN, VK_RETURN, pMsg->lParam);
            return TRUE;
        }
        if (pMsg->wParam == VK_RETURN && tree && focus && ::GetParent(focus) == tree->GetSafeHwnd())
            ::ShowWindow(focus, SW_HIDE);
        if (pMsg->wParam == VK_ESCAPE) {
            ShowWindow(SW_HIDE);
            ActivateManagerOrHost(this);
            return TRUE;
        }
    }
    if (CTreeCtrlFormula* tree = GetTree(-1); tree && tree->PreTranslateMessage(pMsg))
        return TRUE;
    return CZovBaseDialog::PreTranslateMessage(pMsg);
}

void CDlgFormulaMan::EnableItem(int id, BOOL enable) {
    if (CWnd* item = GetDlgItem(id))
        item->EnableWindow(enable);
}

LRESULT CDlgFormulaMan::OnSelectionNotice(WPARAM code, LPARAM formula) {
    for (int id : kFormulaButtons)
        EnableItem(id, formula != 0);
    if (formula && code == kSelectionOpenFormula)
        OpenForEditing(reinterpret_cast<CExpression*>(formula), code);
    else if (formula)
        HideNotesWindows();
    return 0;
}

void CDlgFormulaMan::EnableControls(BOOL enable, ExpressRequest* request) {
    const int requestKind = request ? (request->type & 0xF) : 255;
    EnableItem(kNewButton, enable);
    CTreeCtrlFormula* current = GetTree(-1);
    if (enable && current) {
        current->SetFocus();
        current->Invalidate();
    }
    for (int id : kFormulaButtons)
        EnableItem(id, enable);
    if (requestKind == 1)
        m_tabs.SetCurSel(0);
    m_tabs.EnableWindow(enable);
    for (INT_PTR i = 0; i < m_trees.GetSize(); ++i)
        m_trees[i]->EnableWindow(enable || (requestKind == 1 && i == 0));
    for (int id : {kImportButton, kExportButton, kTemporaryImportButton})
        EnableItem(id, enable);
    EnableItem(IDCANCEL, TRUE);
    GetNotesWindow();
    GetParamWindow();
    HideNotesWindows();
}

void CDlgFormulaMan::OnDeleteButton() {
    if (CTreeCtrlFormula* tree = GetTree(-1))
        tree->SendMessage(WM_COMMAND, kCmdDeleteFormula, 0);
}

void CDlgFormulaMan::SaveAllTrees() {
    for (INT_PTR i = 0; i < m_trees.GetSize(); ++i)
        m_trees[i]->Save();
}

void CDlgFormulaMan::OnFindButton() {
    // The search hands the formula the user activates back here, which shows it in its tree.
    ExpressRequest request;
    request.Init(kManagerSearchRequest);
    request.owner = this;
    OpenExpressTool(ExpressTool::ManagerFormulaFind, SW_SHOW, &request);
}

void CDlgFormulaMan::OnOK() {
    if (Formix().hostWindow)
        ::SetFocus(Formix().hostWindow);
}

void CDlgFormulaMan::OnCancel() {
    ShowWindow(SW_HIDE);
    if (Formix().openMode == kOpenNormal) {
        SaveAllTrees();
        ActivateManagerOrHost(this);
        return;
    }
    Tidy();
    CZovBaseDialog::OnCancel();
    PostQuitMessage(0);
}

void CDlgFormulaMan::OnDestroy() {
    Tidy();
    CZovBaseDialog::OnDestroy();
}

void CDlgFormulaMan::Tidy() {
    if (FormulaTreeManager() == this)
        SetFormulaTreeManager(nullptr);
    CloseEditDialog();
    // The kind trees go before the formulas their items show: a tree emptied later still tells of
    // its selected formula.
    for (INT_PTR i = 0; i < m_trees.GetSize(); ++i) {
        if (m_trees[i]->GetSafeHwnd())
            m_trees[i]->DestroyWindow();
    }
    FormixState& state = Formix();
    // The host's maps stay the host's objects; only what they hold is let go here. Either way the
    // library forgets them: the next manager asks the host again, which may lend other maps by then
    // and expects the built-in functions registered anew in the emptied one.
    const bool deleteMaps = state.openMode != kOpenNormal || state.ownMaps;
    for (CMapVariabile** map : {&state.formulaMap, &state.secondMap, &state.functionMap}) {
        FreeSymbolTable(*map, deleteMaps);
        *map = nullptr;
    }
    state.ownMaps = false;
    SetGlobalTables(nullptr);
    // Taken again with the maps when the library connects anew.
    SetHostFieldDictionary(nullptr);
    state.treeImages = nullptr;
    SetEngineColorList(nullptr);
    SetEngineHostObject(nullptr);
    CUODataSource::SetHostDataWindow(nullptr);
    delete m_sprite;
    m_sprite = nullptr;
    for (auto& [tree, param] : m_embeddedTrees) {
        tree->DestroyWindow();
        delete tree;
    }
    m_embeddedTrees.clear();
}

void CDlgFormulaMan::ActivateManagerOrHost(CWnd* caller) {
    ::ActivateManagerOrHost(caller);
}

void ActivateManagerOrHost(CWnd* caller) {
    CDlgFormulaMan* manager = Manager();
    if (manager && manager->GetSafeHwnd() && manager->IsWindowVisible() && manager != caller) {
        manager->SetActiveWindow();
        return;
    }
    if (Formix().hostWindow)
        ::SetActiveWindow(Formix().hostWindow);
}
