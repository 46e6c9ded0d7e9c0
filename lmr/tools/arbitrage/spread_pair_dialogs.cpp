/*
 * Builds the dialogs that add and change a spread pair around one shared form. The add dialog
 * hosts the form as a child page on its single tab, and its OK button makes that page store the
 * pair; the change dialog is the form itself plus buttons, prefilled from the pair given to
 * SetPair. SetPair must run before the dialog opens, since initialization reads the pair and then
 * lets go of it, leaving only its key for OK.
 */
#include "lmr/tools/arbitrage/spread_pair_dialogs.h"

#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/views/page_frame_base.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/message_map.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// With the form placed at 2, its last box ends at 2 + 98 + 46 = 146, just above the change
// dialog's buttons at 150.
std::vector<platform::DialogItem> WithButtons(std::vector<platform::DialogItem> items, short top) {
    items.push_back({IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 130, top, 50, 14});
    items.push_back({IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 186, top, 50, 14});
    return items;
}

const platform::DialogResource
    pageTemplate(TerminalDialogTable(CTLFXFDlgEx::kTemplateId, "", WS_CHILD | DS_CONTROL, 244, 150,
                                     CSpreadPairForm::Controls("第一合约:", "第二合约:", 2)));

const platform::DialogResource chooserTemplate(TerminalDialogTable(
    CDlgChooseTLFX::kTemplateId, "添加套利合约", kDialogStyle, 256, 196,
    WithButtons({{CDlgChooseTLFX::kTabs, "SysTabControl32", "", WS_VISIBLE | WS_TABSTOP, 4, 4, 248, 168}},
                176)));

const platform::DialogResource
    changeTemplate(TerminalDialogTable(CDlgTLFXSetInfo::kTemplateId, "修改套利分析", kDialogStyle, 244, 170,
                                       WithButtons(CSpreadPairForm::Controls("品种1:", "品种2:", 2), 150)));

} // namespace

CTLFXFDlgEx::CTLFXFDlgEx(CWnd* parent) : CSpreadPairForm(kTemplateId, parent) {}

BOOL CTLFXFDlgEx::OnInitDialog() {
    CSpreadPairForm::OnInitDialog();
    // StorePair refuses while no field is current, so one is chosen before the user picks
    // anything.
    PointAtFirst();
    if (const StockUserInfo* shown = GetActivePageStock()) {
        firstStock = GetStockByCodeInfo(&shown->code, TRUE);
        ShowContract(&m_firstEdit, firstStock);
    }
    return TRUE;
}

CDlgChooseTLFX::CDlgChooseTLFX(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

void CDlgChooseTLFX::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTabs, m_tabs);
}

BOOL CDlgChooseTLFX::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_tabs.InsertItem(0, "自由设置(包含内外盘)");
    // The tab control must already be bound to its window here, because it becomes the page's
    // parent.
    m_page.Create(CTLFXFDlgEx::kTemplateId, &m_tabs);
    CRect area;
    m_tabs.GetClientRect(&area);
    area.top += kPageTop;
    m_page.MoveWindow(&area);
    m_page.ShowWindow(SW_SHOW);
    m_tabIndex = 0;
    return TRUE;
}

void CDlgChooseTLFX::OnOK() {
    // The page is stored before the dialog ends because StorePair reads its live controls.
    if (m_tabIndex == 0)
        m_page.SavePair();
    EndWithResult(IDOK);
}

CDlgTLFXSetInfo::CDlgTLFXSetInfo(CWnd* parent) : CSpreadPairForm(kTemplateId, parent) {}

void CDlgTLFXSetInfo::SetPair(stuSetTLFXinfo* pair) {
    if (pair == nullptr)
        return;
    m_pair = pair;
    firstStock = pair->first;
    secondStock = pair->second;
    m_pairIndex = pair->index;
}

BOOL CDlgTLFXSetInfo::OnInitDialog() {
    CSpreadPairForm::OnInitDialog();
    ShowContract(&m_firstEdit, firstStock);
    ShowContract(&m_secondEdit, secondStock);
    PointAtSecond();
    if (m_pair != nullptr && m_pair->chartMode == 1) {
        // Checking a radio button from code sends no click, so the mode handler is called
        // directly. It rebuilds the operator list, so the operator is selected only afterwards;
        // this list has just "-" and "/", and any stored operator but 2 selects "/".
        OnMainChartMode();
        CheckRadioButton(kSubChartMode, kMainChartMode, kMainChartMode);
        SelectOperator(m_pair->op == 2 ? 2 : 4);
    } else {
        OnSubChartMode();
        CheckRadioButton(kSubChartMode, kMainChartMode, kSubChartMode);
        if (m_pair != nullptr)
            SelectOperator(m_pair->op);
    }
    // Must follow OnSubChartMode, which clears the four data buttons. The unused zero entry lets
    // the stored field index the array directly: 2 gives kHighItem.
    if (m_pair != nullptr && m_pair->chartMode == 2) {
        static constexpr UINT kRadioOfField[] = {0, kOpenItem, kHighItem, kLowItem, kCloseItem};
        if (m_pair->priceField >= 1 && m_pair->priceField <= 4)
            CheckDlgButton(kRadioOfField[m_pair->priceField], BST_CHECKED);
    }
    m_pair = nullptr;
    return TRUE;
}

void CDlgTLFXSetInfo::OnOK() {
    // A refused pair leaves the dialog open with the user's input.
    if (StorePair(m_pairIndex))
        EndWithResult(IDOK);
}
