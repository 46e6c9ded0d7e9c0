/*
 * Provides the common part of the dialogs that edit a spread pair: the control layout, the choice
 * of two contracts, the chart mode with its operator list, and the final check and save. A current
 * edit field and contract slot, set together, decide where a picked or dropped instrument goes.
 * The mode handlers decide which operators and data buttons are available, so they must run before
 * an operator or data button is preselected. StorePair gathers everything into a temporary pair
 * and writes it under the key the derived dialog supplies.
 */
#include "lmr/tools/arbitrage/spread_pair_form.h"

#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/tools/blocks/dlg_sel_stock.h"
#include "lmr/views/page_frame_base.h"

#include "common/messages/drag_records.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <cstring>

namespace {

using F = CSpreadPairForm;

constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kGroupBox = WS_VISIBLE | BS_GROUPBOX;
// In the same order as the buttons in the layout, because DDX_Radio counts along it: the close
// button gives dataItem 1, which maps to price field 4.
constexpr UINT kDataRadios[] = {F::kOpenItem, F::kCloseItem, F::kHighItem, F::kLowItem};
// The priceField of each data radio, in radio order.
constexpr int kPriceFields[] = {1, 4, 2, 3};

} // namespace

// Empty for a number outside 1 to 4, which SelectOperator takes as "leave the selection alone".
// StorePair runs the same table backwards to get from text to number.
CString SpreadOperatorText(int op) {
    static const char* const kTexts[] = {"+", "-", "*", "/"};
    return op >= 1 && op <= 4 ? CString(kTexts[op - 1]) : CString();
}

// A button click arrives as a command with notification code 0, so ON_COMMAND also catches the two
// mode radio buttons. The dropped-instrument message has its number registered at run time and
// needs the registered form of the entry.
BEGIN_MESSAGE_MAP(CSpreadPairForm, CZovBaseDialog)
ON_COMMAND(CSpreadPairForm::kPickFirst, &CSpreadPairForm::OnPickFirst)
ON_COMMAND(CSpreadPairForm::kPickSecond, &CSpreadPairForm::OnPickSecond)
ON_COMMAND(CSpreadPairForm::kSubChartMode, &CSpreadPairForm::OnSubChartMode)
ON_COMMAND(CSpreadPairForm::kMainChartMode, &CSpreadPairForm::OnMainChartMode)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CSpreadPairForm::OnPickedCode)
END_MESSAGE_MAP()

CSpreadPairForm::CSpreadPairForm(UINT templateId, CWnd* parent) : CZovBaseDialog(templateId, parent) {}

// The y positions are offsets from top, so the same block fits either dialog: with top 2 the mode
// buttons lie at 52. Item order matters, because WS_GROUP starts a radio group and the next
// WS_GROUP ends it. The mode group thus runs up to the open button, and the data group up to the
// last group box; moving a style or an item changes the indexes that DDX_Radio delivers.
std::vector<platform::DialogItem> CSpreadPairForm::Controls(const char* firstLabel, const char* secondLabel,
                                                            short top) {
    const auto y = [top](int offset) { return static_cast<short>(top + offset); };
    return {
        {0xFFFF, "Static", firstLabel, kLabel, 8, y(4), 40, 10},
        {kFirstEdit, "Edit", "", WS_VISIBLE | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 50, y(2), 130, 12},
        {kPickFirst, "Button", "选择品种", WS_VISIBLE | WS_TABSTOP, 186, y(1), 50, 14},
        {0xFFFF, "Static", secondLabel, kLabel, 8, y(22), 40, 10},
        {kSecondEdit, "Edit", "", WS_VISIBLE | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 50, y(20), 130, 12},
        {kPickSecond, "Button", "选择品种", WS_VISIBLE | WS_TABSTOP, 186, y(19), 50, 14},
        {0xFFFF, "Button", "分析方式", kGroupBox, 6, y(38), 232, 26},
        {kSubChartMode, "Button", "副图对比", kRadio | WS_GROUP, 16, y(50), 60, 10},
        {kMainChartMode, "Button", "主图套利", kRadio, 96, y(50), 60, 10},
        {0xFFFF, "Button", "数据项目", kGroupBox, 6, y(68), 232, 26},
        {kOpenItem, "Button", "开盘", kRadio | WS_GROUP, 16, y(80), 40, 10},
        {kCloseItem, "Button", "收盘", kRadio, 66, y(80), 40, 10},
        {kHighItem, "Button", "最高", kRadio, 116, y(80), 40, 10},
        {kLowItem, "Button", "最低", kRadio, 166, y(80), 40, 10},
        {0xFFFF, "Button", "套利分析设置", kGroupBox | WS_GROUP, 6, y(98), 232, 46},
        {0xFFFF, "Static", "运算符:", kLabel, 16, y(112), 32, 10},
        {kOperator, "ComboBox", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 50, y(110), 40,
         80},
        {0xFFFF, "Static", "数据１:", kLabel, 100, y(112), 30, 10},
        {kFirstData, "Edit", "", WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 132, y(110), 40, 12},
        {0xFFFF, "Static", "数据２:", kLabel, 100, y(128), 30, 10},
        {kSecondData, "Edit", "", WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 132, y(126), 40, 12},
    };
}

void CSpreadPairForm::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kFirstEdit, m_firstEdit);
    DDX_Control(pDX, kSecondEdit, m_secondEdit);
    DDX_Control(pDX, kOperator, m_operators);
    // Gives 0 for the sub-chart button, 1 for the main-chart button and -1 when neither is
    // checked; dataItem below works the same way.
    DDX_Radio(pDX, kSubChartMode, modeIndex);
    DDX_Radio(pDX, kOpenItem, dataItem);
}

BOOL CSpreadPairForm::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    SetDlgItemText(kFirstData, "d1");
    SetDlgItemText(kSecondData, "d2");
    return TRUE;
}

// Edit field and slot must change together, or one contract's name would appear in the other's
// field.
void CSpreadPairForm::PointAtFirst() {
    m_curEdit = &m_firstEdit;
    m_curSlot = &firstStock;
}

void CSpreadPairForm::PointAtSecond() {
    m_curEdit = &m_secondEdit;
    m_curSlot = &secondStock;
}

// Does nothing until the edit field has a window, so a contract set earlier has to be shown again
// during initialization. The text reads as code, " - ", then name.
void CSpreadPairForm::ShowContract(CZovEdit* edit, const StockUserInfo* contract) {
    if (edit != nullptr && contract != nullptr && edit->GetSafeHwnd() != nullptr)
        edit->SetWindowText(SpreadContractCode(contract) + " - " + contract->GetName());
}

void CSpreadPairForm::OnPickFirst() {
    PointAtFirst();
    PickContract();
}

void CSpreadPairForm::OnPickSecond() {
    PointAtSecond();
    PickContract();
}

void CSpreadPairForm::PickContract() {
    StockLinkParam answer;
    std::memset(&answer, 0, sizeof(answer));
    CDlgSelStock picker(this);
    picker.selectMode = kPickerMode;
    picker.linkParam = &answer;
    picker.marketWord = kFuturesMarkets;
    // The frame is checked after the modal loop, during which it may have closed.
    if (picker.DoModal() != IDOK || GetActiveChildFrame() == nullptr || m_curSlot == nullptr)
        return;
    *m_curSlot = GetStockByCodeInfo(&answer.code, TRUE);
    if (*m_curSlot != nullptr)
        ShowContract(m_curEdit, *m_curSlot);
}

// Fills the slot used last: after OnPickSecond, a dropped instrument replaces the second contract.
// The result is 1 only when no child frame is active; an unusable message and a handled one both
// return 0.
LRESULT CSpreadPairForm::OnPickedCode(WPARAM, LPARAM lParam) {
    const auto* dropped = messages::DragRecordOf(lParam);
    if (m_curEdit == nullptr || m_curSlot == nullptr || dropped == nullptr)
        return 0;
    if (GetActiveChildFrame() == nullptr)
        return 1;
    *m_curSlot = GetStockByCodeInfo(&dropped->code, TRUE);
    if (*m_curSlot != nullptr)
        ShowContract(m_curEdit, *m_curSlot);
    return 0;
}

void CSpreadPairForm::FillOperators(std::initializer_list<const char*> texts) {
    m_operators.ResetContent();
    for (const char* text : texts)
        m_operators.AddString(text);
    // Resetting the list drops the selection, so "-" is chosen again; both mode lists contain it.
    m_operators.SelectString(-1, "-");
}

void CSpreadPairForm::SelectOperator(int op) {
    const CString text = SpreadOperatorText(op);
    if (!text.IsEmpty())
        m_operators.SelectString(-1, text);
}

// Leaves no data button checked, so dataItem becomes -1 at the next exchange and StorePair keeps
// the pair's default field, 4, unless the user picks another.
void CSpreadPairForm::OnSubChartMode() {
    for (UINT id : kDataRadios) {
        CheckDlgButton(id, BST_UNCHECKED);
        GetDlgItem(id)->EnableWindow(TRUE);
    }
    FillOperators({"+", "-", "*", "/"});
}

// Unchecking the buttons before disabling them keeps an earlier sub-chart choice from being stored
// with a main-chart pair, which therefore gets field 4.
void CSpreadPairForm::OnMainChartMode() {
    for (UINT id : kDataRadios) {
        CheckDlgButton(id, BST_UNCHECKED);
        GetDlgItem(id)->EnableWindow(FALSE);
    }
    FillOperators({"-", "/"});
}

// Returns false without writing when a contract is missing or no field was ever made current, so
// derived dialogs call PointAtFirst or PointAtSecond during initialization.
bool CSpreadPairForm::StorePair(int index) {
    UpdateData(TRUE);
    if (m_curEdit == nullptr || firstStock == nullptr || secondStock == nullptr)
        return false;
    // Compares the code text alone, ignoring case and market.
    if (SpreadContractCode(firstStock).CompareNoCase(SpreadContractCode(secondStock)) == 0) {
        AfxMessageBox("两个品种不能相同！", MB_OK);
        return false;
    }
    // Holds its own copies of the contracts, freed on return, so firstStock and secondStock are
    // left untouched.
    stuSetTLFXinfo pair;
    pair.SetContracts(firstStock, secondStock);
    pair.op = 2;
    const int selected = m_operators.GetCurSel();
    if (selected >= 0) {
        CString text;
        m_operators.GetLBText(selected, text);
        // The operator is found by text because the position depends on the mode: index 1 is "-"
        // in the sub-chart list but "/" in the main-chart list. With nothing selected, 2 stands.
        for (int op = 1; op <= 4; ++op)
            if (text == SpreadOperatorText(op))
                pair.op = op;
    }
    if (dataItem >= 0 && dataItem < 4)
        pair.priceField = kPriceFields[dataItem];
    // The button order is the reverse of the stored numbers: index 0, sub-chart, is stored as 2
    // and index 1 as 1. With neither checked, -1 also gives 1.
    pair.chartMode = modeIndex != 0 ? 1 : 2;
    UpdateSpreadPairSettings(&pair, index);
    return true;
}
