/*
 * Hosts two child pages in one dialog, showing one at a time, and saves the result. Initialisation
 * creates both pages and then takes the same step as the next button, which reads the block name
 * from the first page and loads its instruments into the second. Finishing reads the first page
 * again, gathers the records of the chosen list in row order and hands them to the settings
 * service. The dialog closes with OK only if that write succeeds.
 */
#include "lmr/tools/blocks/wep_block_wiz_dlg.h"

#include "lmr/settings/public_data.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"

namespace {

// A block in any group other than these two is saved as a system block.
constexpr char kWizardUserGroup[] = "自定义板块";
constexpr char kWizardAllGroup[] = "全部板块";

const platform::DialogResource blockWizardTemplate(TerminalDialogTable(
    WEPBlockWIZDlg::kTemplateId, "板块向导", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 320, 230,
    {
        // The page buttons are laid out but never shown: the wizard reaches its second page itself.
        {WEPBlockWIZDlg::kBack, "Button", "上一步(&B)", BS_PUSHBUTTON | WS_TABSTOP, 100, 210, 50, 14},
        {WEPBlockWIZDlg::kNext, "Button", "下一步(&N)", BS_PUSHBUTTON | WS_TABSTOP, 156, 210, 50, 14},
        {IDOK, "Button", "完成(&F)", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 212, 210, 50, 14},
        {IDCANCEL, "Button", "取消", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 266, 210, 50, 14},
    }));

} // namespace

WEPBlockWIZDlg::WEPBlockWIZDlg(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

BOOL WEPBlockWIZDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // Set before Create, because the contract page's OnInitDialog reads the name to decide on its
    // remove-all button.
    m_contractPage.m_blockName = m_blockName;
    m_blockPage.Create(WEPBlockPPageBlock::kTemplateId, this);
    // The block page gets its names after Create but before FillGroupList, which selects by them
    // and needs the list windows to exist.
    m_blockPage.m_blockName = m_blockName;
    m_blockPage.m_groupName = m_groupName;
    m_blockPage.FillGroupList();
    AddPage(&m_blockPage, "选择板块");
    m_lastPage = 1;
    m_contractPage.Create(WEPBlockPPageT::kTemplateId, this);
    AddPage(&m_contractPage, "选择股票");
    ShowPage(0);
    // Comes before OnNext, which returns early when no block is named; finishing is then already
    // disabled on the first page.
    UpdateButtons();
    OnNext();
    return TRUE;
}

// The page pointers refer to members of the wizard and are not owned by the vector. Positions in
// m_pages and m_titles correspond, so both are appended together.
void WEPBlockWIZDlg::AddPage(CDialog* page, const CString& title) {
    m_pages.push_back(page);
    m_titles.push_back(title);
    CRect client;
    GetClientRect(&client);
    // One margin is kept above and four below for the buttons: with a margin of 10 and a client
    // height of 460, the page is 410 high and ends at 420, leaving 40.
    page->SetWindowPos(nullptr, m_pageMargin, m_pageMargin, client.Width() - 2 * m_pageMargin,
                       client.Height() - 5 * m_pageMargin, SWP_NOZORDER | SWP_FRAMECHANGED);
    page->ShowWindow(m_pages.size() == 1 ? SW_SHOW : SW_HIDE);
}

// An index out of range is ignored, so going back from the first page or on from the last changes
// neither page nor caption.
void WEPBlockWIZDlg::ShowPage(int index) {
    if (index == m_currentPage || index < 0 || index >= static_cast<int>(m_pages.size()))
        return;
    m_pages[static_cast<size_t>(m_currentPage)]->ShowWindow(SW_HIDE);
    m_pages[static_cast<size_t>(index)]->ShowWindow(SW_SHOW);
    m_currentPage = index;
    SetWindowText(m_titles[static_cast<size_t>(index)]);
}

void WEPBlockWIZDlg::EnableButton(UINT id, BOOL on) {
    if (CWnd* button = GetDlgItem(id))
        button->EnableWindow(on);
}

void WEPBlockWIZDlg::UpdateButtons() {
    EnableButton(kBack, m_currentPage != 0);
    EnableButton(kNext, m_currentPage != m_lastPage);
    EnableButton(IDOK, m_currentPage == m_lastPage);
}

// Rebuilds the chosen list each time, so entries arranged before going back are not kept when
// going on again. Without a name it tells the user and stays on the page.
void WEPBlockWIZDlg::OnNext() {
    m_blockPage.ReadBack();
    const CString name = m_blockPage.m_blockName;
    if (name.IsEmpty()) {
        ::MessageBox(m_hWnd, "请输入或选择维护的板块", "提示", MB_OK);
        return;
    }
    m_contractPage.LoadBlockStocks(name);
    m_contractPage.FillFoundList();
    m_blockName = name;
    // Changed before ShowPage, which takes the caption from this title.
    if (m_currentPage + 1 < static_cast<int>(m_titles.size()))
        m_titles[static_cast<size_t>(m_currentPage + 1)] = "合约管理";
    ShowPage(m_currentPage + 1);
    UpdateButtons();
}

void WEPBlockWIZDlg::OnBack() {
    ShowPage(m_currentPage - 1);
    UpdateButtons();
}

void WEPBlockWIZDlg::OnOK() {
    // Read again, since the user may have gone back and changed the name or group after the
    // contracts were loaded.
    m_blockPage.ReadBack();
    m_blockName = m_blockPage.m_blockName;
    m_groupName = m_blockPage.m_groupName;
    StockInfoArray stocks;
    CListBox& chosen = m_contractPage.Chosen();
    for (int row = 0; row < chosen.GetCount(); ++row)
        if (auto* stock = static_cast<StockUserInfo*>(chosen.GetItemDataPtr(row)))
            stocks.Add(stock);
    const BOOL systemBlock = m_groupName != kWizardUserGroup && m_groupName != kWizardAllGroup;
    // Registering comes before the write and applies to a new block that has contracts; a new
    // block left empty is written without being registered in its group.
    CPublicData* data = GetPublicData();
    if (chosen.GetCount() > 0 && m_blockPage.m_newBlock != 0)
        data->UpdateBlock(m_blockName, Register, nullptr, m_groupName, systemBlock);
    // One write of the whole block: a failure leaves the block as it was and the wizard open.
    if (data->UpdateBlock(m_blockName, Replace, &stocks, CString(), systemBlock) == 0) {
        AfxMessageBox("板块保存失败！", MB_OK | MB_ICONWARNING);
        return;
    }
    CZovBaseDialog::OnOK();
}

BOOL WEPBlockWIZDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kNext) {
        OnNext();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kBack) {
        OnBack();
        return TRUE;
    }
    return CZovBaseDialog::OnCommand(wParam, lParam);
}
