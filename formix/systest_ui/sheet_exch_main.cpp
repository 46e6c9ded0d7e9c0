/*
 * Runs a settings wizard around a background test and keeps the two in step. Pages edit the
 * driver's records; the finish button stores the active page and starts or stops the driver, whose
 * registered messages OnCompileData turns into interface state and passes on to the active page.
 * The caption of the finish button is itself the state that OnWizardFinish decides by. EnterIdle
 * picks that caption from the page count, so pages have to be added or removed before it is
 * called.
 */
#include "formix/systest_ui/sheet_exch_main.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/formula_definition.h"
#include "common/messages/registered_messages.h"
#include "formix/systest/exch_calc_main.h"
#include "formix/systest_ui/dlg_single_exch_calc_result.h"
#include "formix/systest_ui/exch_message.h"
#include "formix/systest_ui/wiz_page_exch_buy.h"
#include "formix/systest_ui/wiz_page_exch_model.h"
#include "formix/systest_ui/wiz_page_exch_result.h"
#include "formix/systest_ui/wiz_page_exch_sel_indicator.h"
#include "formix/systest_ui/wiz_page_exch_sell.h"
#include "formix/systest_ui/wiz_page_union_exch_cacl_result.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

constexpr WPARAM kFormulaChosen = 7779;
constexpr WPARAM kSheetRunEnded = 7772;
// OnWizardFinish compares the button's caption with these texts, so the finish button in the
// template below must carry exactly kRunText.
constexpr LPCSTR kRunText = "执行";
constexpr LPCSTR kStopText = "停止";
constexpr LPCSTR kDetailsText = "详情";
constexpr int kRegularPageCount = 5;
constexpr int kStripLeftInset = 4;
constexpr int kStripGap = 8;

const platform::DialogResource sheetTemplate(TerminalDialogTable(
    CSheetExchMain::kTemplate, "系统测试平台", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 340, 250,
    {
        {CSheetExchMain::kPageFrame, "Static", "", 0, 5, 5, 330, 215},
        {kWizardBackId, "Button", "<上一步(&B)", WS_VISIBLE | WS_TABSTOP, 110, 228, 50, 14},
        {kWizardNextId, "Button", "下一步(&N)>", WS_VISIBLE | WS_TABSTOP, 165, 228, 50, 14},
        {kWizardFinishId, "Button", "执行", WS_VISIBLE | WS_TABSTOP, 220, 228, 50, 14},
        {CSheetExchMain::kCloseButton, "Button", "关闭(&C)", WS_VISIBLE | WS_TABSTOP, 280, 228, 50, 14},
    }));

// The message of a failed run; null for codes that have none.
LPCSTR FailureText(LPARAM code) {
    switch (code) {
    case 1:
        return "计算失败:未知的原因!";
    case 100:
        return "计算失败:没有用于计算的数据!";
    case 101:
        return "计算失败:传入无效的参数!";
    case 102:
        return "计算失败:没有指定公式或公式不正确!";
    case 103:
        return "计算失败:单支股票的计算不成功!";
    case 104:
        return "计算失败:系统内存不足或其它内存错误!";
    case 105:
        return "计算失败:对各股票评测结果的统计不成功!";
    // A run ended with the stop button also reports failure, with a code that lands here, so
    // stopping brings up no message.
    default:
        return nullptr;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CSheetExchMain, CZovNewWizDialog)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CSheetExchMain::OnCompileData)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CSheetExchMain::OnCompileDragData)
ON_WM_KEYDOWN()
ON_WM_DESTROY()
ON_COMMAND(CSheetExchMain::kCloseButton, &CSheetExchMain::OnCloseButton)
END_MESSAGE_MAP()

CSheetExchMain::CSheetExchMain(CWnd* parent, ExchHost& host, LPCSTR settingsPath)
    : CZovNewWizDialog(kTemplate, parent), m_host(host),
      m_driver(std::make_unique<CExchCalcMain>(host, settingsPath)) {}

CSheetExchMain::~CSheetExchMain() {
    // The pages' windows are gone with the sheet's; the worker ends before the driver goes.
    m_driver->StopWorker();
}

CWizPageExchBase* CSheetExchMain::ExchPage(UINT templateId) const {
    return dynamic_cast<CWizPageExchBase*>(FindPage(templateId));
}

BOOL CSheetExchMain::OnInitDialog() {
    SetPlaceholderId(kPageFrame);
    m_driver->Notifier().window = m_hWnd;
    m_driver->Notifier().message = messages::CompileDataMessage();
    auto* method = new CWizPageExchSelIndicator;
    auto* buy = new CWizPageExchBuy;
    auto* sell = new CWizPageExchSell;
    auto* model = new CWizPageExchModel;
    // Pages are added in tab order, because SwitchToTab uses the tab's index as the page's index.
    AddPage(method, kMethodPage);
    AddPage(buy, kBuyPage);
    AddPage(sell, kSellPage);
    AddPage(model, kModelPage);
    AddPage(new CWizPageExchResult, kSettingsPage);
    method->SetRecord(m_driver->Formula());
    buy->SetRecord(m_driver->Buy());
    sell->SetRecord(m_driver->Sell());
    model->SetRecord(m_driver->Model());

    m_progress.Create(WS_CHILD | PBS_SMOOTH, CRect(0, 0, 10, 10), this, kProgress);
    m_tabs.Create(CRect(0, 0, 10, 10), this, kTabStrip, kRegularPageCount);
    const char* const texts[kRegularPageCount] = {"①", "②", "③", "④", "⑤"};
    // The page ids must follow kMethodPage without a gap: i = 3 gives 134 + 3 = 137, the model
    // page.
    for (int i = 0; i < kRegularPageCount; ++i)
        m_tabs.SetTab(i, texts[i], nullptr, kMethodPage + static_cast<UINT>(i));
    m_tabs.SetCallback(&CSheetExchMain::OnTabClicked, this);
    m_tabs.Select(0);
    PlaceStripAndProgress();
    m_tabs.ShowWindow(SW_SHOW);
    CZovNewWizDialog::OnInitDialog();
    EnableFinish(FALSE);
    return TRUE;
}

// Both controls get the same rectangle, as one is hidden whenever the other shows. With the Back
// button at (220, 456)-(320, 484) in client coordinates the place becomes (4, 457)-(212, 483).
void CSheetExchMain::PlaceStripAndProgress() {
    CRect client;
    GetClientRect(&client);
    CRect place(client.left + kStripLeftInset, client.bottom - 20, client.left + 100, client.bottom - 10);
    if (CWnd* back = GetDlgItem(kWizardBackId)) {
        CRect button;
        back->GetWindowRect(&button);
        ScreenToClient(&button);
        place =
            CRect(client.left + kStripLeftInset, button.top + 1, button.left - kStripGap, button.bottom - 1);
    }
    m_progress.MoveWindow(&place);
    m_tabs.MoveWindow(&place);
}

int CSheetExchMain::OnTabClicked(void* sheet, int index, UINT) {
    return static_cast<CSheetExchMain*>(sheet)->SwitchToTab(index);
}

// The page being left may refuse by returning -1 from its own back or next handler; the 1 returned
// here then makes the strip keep its old tab. Pages in between are not asked, so a jump from 0 to
// 3 neither opens nor stores pages 1 and 2.
int CSheetExchMain::SwitchToTab(int index) {
    RemoveResultsPage();
    CZovNewWizPage* target = GetPageAt(index);
    if (!target)
        return 1;
    const int active = GetActiveIndex();
    CZovNewWizPage* current = GetActivePage();
    if (current && index < active && current->OnWizardBack() == -1)
        return 1;
    if (current && index == active)
        return 0;
    if (current && index > active && current->OnWizardNext() == -1)
        return 1;
    // With the results page gone nothing is active: the page is shown as the wizard's own switch.
    const int direction = !current ? -1 : index > active ? 1 : 0;
    if (!ActivatePage(target, direction))
        return 1;
    const bool last = index > 0 && index == GetPageCount() - 1;
    EnableBack(index > 0);
    EnableNext(!last);
    EnableFinish(last);
    return 0;
}

void CSheetExchMain::SelectTabOfActivePage() {
    const CZovNewWizPage* active = GetActivePage();
    for (int i = 0; active && i < m_tabs.TabCount(); ++i) {
        if (m_tabs.Tab(i).pageId == static_cast<UINT>(active->m_nTemplateId))
            m_tabs.Select(i);
    }
}

void CSheetExchMain::RemoveResultsPage() {
    CZovNewWizPage* results = FindPage(kResultsPage);
    if (!results)
        return;
    // The page leaves the wizard's list before it is deleted, so no lookup returns a dead object.
    // EnterIdle follows the removal because the caption depends on the page count.
    RemovePage(results);
    results->OnKillActive(0);
    if (results->m_hWnd)
        results->DestroyWindow();
    delete results;
    EnterIdle();
}

void CSheetExchMain::OnWizardBack() {
    // Without the first test, no active page and no results page would compare equal as two nulls.
    if (GetActivePage() && GetActivePage() == FindPage(kResultsPage)) {
        RemoveResultsPage();
        ActivatePage(FindPage(kSettingsPage), -1);
        EnableBack(TRUE);
        EnableNext(FALSE);
        EnableFinish(TRUE);
    } else {
        CZovNewWizDialog::OnWizardBack();
        EnableFinish(GetActivePage() == GetLastPage());
    }
    SelectTabOfActivePage();
}

void CSheetExchMain::OnWizardNext() {
    CZovNewWizDialog::OnWizardNext();
    SelectTabOfActivePage();
}

// Next is off on the last page, so Enter there does whatever the finish button says: it also stops
// a run in progress or opens the details.
void CSheetExchMain::OnOK() {
    CWnd* next = GetDlgItem(kWizardNextId);
    if (next && next->IsWindowEnabled())
        OnWizardNext();
    else
        OnWizardFinish();
}

// Keeps Enter from the focused control. Both messages are swallowed but only the key-down acts, so
// its character cannot trigger a second step.
BOOL CSheetExchMain::PreTranslateMessage(MSG* pMsg) {
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_CHAR) && pMsg->wParam == VK_RETURN) {
        if (pMsg->message == WM_KEYDOWN)
            OnOK();
        return TRUE;
    }
    return CZovNewWizDialog::PreTranslateMessage(pMsg);
}

void CSheetExchMain::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_RETURN) {
        OnOK();
        return;
    }
    CZovNewWizDialog::OnKeyDown(nChar, nRepCnt, nFlags);
}

// The active page is stored before the caption is looked at, so a run started here uses what the
// page shows now.
void CSheetExchMain::OnWizardFinish() {
    if (auto* active = dynamic_cast<CWizPageExchBase*>(GetActivePage())) {
        active->ValidateAndStore();
        active->ApplyToTest();
    }
    CString text;
    GetDlgItemText(kWizardFinishId, text);
    // Only the worker is stopped here; the caption changes when the driver's last notification
    // reaches OnCompileData.
    if (text == kStopText) {
        m_driver->StopWorker();
    } else if (text == kRunText) {
        if (StartTest() != 0)
            ExchWarning(this, "开始交易评测计算失败!");
    } else if (auto* results = dynamic_cast<CWizPageUnionExchCaclResult*>(FindPage(kResultsPage))) {
        results->ShowDetails();
    }
}

int CSheetExchMain::StartTest() {
    return m_driver->Start();
}

void CSheetExchMain::EnterRunning() {
    SetFinishText(kStopText);
    m_tabs.ShowWindow(SW_HIDE);
    m_progress.SetPos(0);
    m_progress.ShowWindow(SW_SHOW);
}

void CSheetExchMain::EnterIdle() {
    SetFinishText(GetPageCount() <= kRegularPageCount ? kRunText : kDetailsText);
    m_progress.ShowWindow(SW_HIDE);
    m_progress.SetPos(0);
    m_tabs.ShowWindow(SW_SHOW);
}

// Driver and page receive the same changed copy, so they agree. A page not yet visited has no
// window; it takes the record but is not refreshed.
void CSheetExchMain::ResetBuyForFormula(CExpression* formula) {
    TExchBuy buy(m_driver->Buy());
    buy.TakeFormulaLine(formula, EXCH_FIRST_LINE_NAME);
    m_driver->SetParam(buy);
    if (auto* page = dynamic_cast<CWizPageExchBuy*>(FindPage(kBuyPage))) {
        page->SetRecord(buy);
        if (page->m_hWnd)
            page->Refresh();
    }
}

// Takes both the driver's notifications and the choice of a formula. What the start does with
// EnableSetParam(0) and ReadParams is matched by EnableSetParam(1) and WriteParams in each of the
// three endings; a new ending needs both, and EnterIdle.
LRESULT CSheetExchMain::OnCompileData(WPARAM code, LPARAM value) {
    bool forward = true;
    switch (code) {
    case kExchNotifyProgress:
        m_progress.SetPos(static_cast<int>(value));
        break;
    case kExchNotifyStarted:
        EnterRunning();
        m_driver->EnableSetParam(0);
        m_driver->ReadParams(nullptr);
        break;
    case kSheetRunEnded:
        EnterIdle();
        m_driver->EnableSetParam(1);
        m_driver->WriteParams(nullptr);
        break;
    case kExchNotifyFailed:
        EnterIdle();
        m_driver->EnableSetParam(1);
        if (LPCSTR text = FailureText(value); text && !m_closing)
            ExchWarning(this, text);
        m_driver->WriteParams(nullptr);
        break;
    case kExchNotifyFinished:
        m_driver->WriteParams(nullptr);
        // ShowResults may add the sixth page, so it runs before EnterIdle counts the pages; the
        // other way round the button would keep the run caption. While the sheet is closing, no
        // results are opened.
        forward = m_closing || ShowResults();
        EnterIdle();
        m_driver->EnableSetParam(1);
        break;
    case kFormulaChosen: {
        auto* formula = reinterpret_cast<CExpression*>(value);
        // Choosing the formula the driver already holds leaves the buy record alone, so the user's
        // edits to it survive.
        forward = formula != m_driver->Formula().formula;
        if (forward)
            ResetBuyForFormula(formula);
        break;
    }
    default:
        break;
    }
    // Looked up after the switch, because ShowResults may have changed the active page; the
    // finished code then reaches the results page.
    CZovNewWizPage* active = GetActivePage();
    if (forward && active && active->m_hWnd)
        return active->SendMessage(messages::CompileDataMessage(), code, value);
    return 0;
}

LRESULT CSheetExchMain::OnCompileDragData(WPARAM code, LPARAM value) {
    CZovNewWizPage* active = GetActivePage();
    return active && active->m_hWnd ? active->SendMessage(messages::CompileDragDataMessage(), code, value)
                                    : 0;
}

bool CSheetExchMain::ShowResults() {
    const TExchCaclResult* current = m_driver->GetResult(-1);
    if (!current)
        return true;
    if (m_driver->Optimize().SelectedCount() == 0) {
        ShowResultWindow(current->id);
        return true;
    }
    auto* results = dynamic_cast<CWizPageUnionExchCaclResult*>(FindPage(kResultsPage));
    if (!results) {
        results = new CWizPageUnionExchCaclResult;
        AddPage(results, kResultsPage);
        // Activation comes before the columns, since a page has no window until it is first shown.
        if (!ActivatePage(results, 0) || !results->SetupColumns()) {
            ExchWarning(this, "显示计算结果失败!");
            return false;
        }
    } else {
        ActivatePage(results, -1);
    }
    EnableBack(TRUE);
    EnableNext(FALSE);
    EnableFinish(TRUE);
    results->Refill();
    return true;
}

void CSheetExchMain::ShowResultWindow(int resultId) {
    if (!m_resultWindow) {
        // The window is given the sheet's parent, not the sheet, so it has to be destroyed
        // explicitly. It also gets the address of m_resultWindow: StopAndCloseResultWindow tests
        // that pointer on each call, so it must not stay set once the window is gone.
        m_resultWindow = new CDlgSingleExchCalcResult(GetParent(), &m_resultWindow);
        m_resultWindow->SetCalculation(m_driver.get(), resultId);
        m_resultWindow->CenterWindow(this);
    }
    m_resultWindow->ShowResult(resultId);
}

// The flag is set before the wait, so a finish or failure handled from then on opens neither
// results nor a message. A close by button comes through here twice, the second time from
// OnDestroy, so each step must bear repetition.
void CSheetExchMain::StopAndCloseResultWindow() {
    m_closing = true;
    m_driver->StopWorker();
    if (m_resultWindow)
        m_resultWindow->DestroyWindow();
}

void CSheetExchMain::OnCloseButton() {
    StopAndCloseResultWindow();
    EndWithResult(IDCANCEL);
}

void CSheetExchMain::OnCancel() {
    OnCloseButton();
}

void CSheetExchMain::OnDestroy() {
    StopAndCloseResultWindow();
    CZovNewWizDialog::OnDestroy();
}
