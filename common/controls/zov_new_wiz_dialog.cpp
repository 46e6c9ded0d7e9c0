/*
 * Moves a wizard between its pages and keeps the navigation buttons in step. A Back or Next
 * command asks the active page for an answer, stepTo turns it into a target, and ActivatePage
 * creates the target if needed, hides the old page and shows the new one. The active page is not
 * stored but found by its m_bActive flag, so at most one page may carry it. ActivatePage leaves
 * the buttons alone; its callers set them.
 */
#include "common/controls/zov_new_wiz_dialog.h"

#include "platform/base/string_table.h"
#include "platform/window/message_map.h"
#include "platform/window/window_api.h"

namespace {

constexpr int kWizardJump = -1;
constexpr int kWizardBack = 0;
constexpr int kWizardNext = 1;
// A page's answer to Back or Next, not a direction, though it has the same value as kWizardJump.
constexpr int kWizardStays = -1;

// Text past 511 bytes is cut, and a string that is not found comes back empty.
CString wizardString(UINT nStringId) {
    char text[512] = {};
    LoadString(AfxGetResourceHandle(), nStringId, text, sizeof text);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CZovNewWizDialog, CZovBaseDialog)
ON_WM_DESTROY()
ON_COMMAND(kWizardFinishId, &CZovNewWizDialog::OnFinishCommand)
ON_COMMAND(kWizardBackId, &CZovNewWizDialog::OnBackCommand)
ON_COMMAND(kWizardNextId, &CZovNewWizDialog::OnNextCommand)
END_MESSAGE_MAP()

CZovNewWizDialog::CZovNewWizDialog() = default;

CZovNewWizDialog::CZovNewWizDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : CZovBaseDialog(lpszTemplateName, pParentWnd) {}

CZovNewWizDialog::CZovNewWizDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : CZovBaseDialog(nIDTemplate, pParentWnd) {}

// Pages must come from new and be listed once, since each entry is deleted here. One taken out by
// RemovePage is not touched.
CZovNewWizDialog::~CZovNewWizDialog() {
    for (CZovNewWizPage* page : m_pages)
        delete page;
}

void CZovNewWizDialog::AddPage(CZovNewWizPage* pPage, UINT nTemplateId) {
    if (!pPage)
        return;
    // Only noted here; the page's window is made from this id when ActivatePage first needs it.
    pPage->m_nTemplateId = static_cast<int>(nTemplateId);
    m_pages.push_back(pPage);
}

void CZovNewWizDialog::RemovePage(CZovNewWizPage* pPage) {
    std::erase(m_pages, pPage);
}

CZovNewWizPage* CZovNewWizDialog::GetFirstPage() const {
    return m_pages.empty() ? nullptr : m_pages.front();
}

CZovNewWizPage* CZovNewWizDialog::GetLastPage() const {
    return m_pages.empty() ? nullptr : m_pages.back();
}

CZovNewWizPage* CZovNewWizDialog::GetActivePage() const {
    return GetPageAt(GetActiveIndex());
}

CZovNewWizPage* CZovNewWizDialog::GetPageAfterActive() const {
    int active = GetActiveIndex();
    // Without the check, an index of -1 would become 0 and name the first page as the one after
    // nothing.
    return active < 0 ? nullptr : GetPageAt(active + 1);
}

// The first match wins when two pages share a template id.
CZovNewWizPage* CZovNewWizDialog::FindPage(UINT nTemplateId) const {
    for (CZovNewWizPage* page : m_pages)
        if (page->m_nTemplateId == static_cast<int>(nTemplateId))
            return page;
    return nullptr;
}

// Null for an index off either end, so callers can pass the active index plus or minus one
// unchecked.
CZovNewWizPage* CZovNewWizDialog::GetPageAt(int nIndex) const {
    return nIndex >= 0 && nIndex < GetPageCount() ? m_pages[static_cast<size_t>(nIndex)] : nullptr;
}

int CZovNewWizDialog::GetActiveIndex() const {
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[static_cast<size_t>(i)]->m_bActive)
            return i;
    return -1;
}

int CZovNewWizDialog::GetPageIndex(const CZovNewWizPage* pPage) const {
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[static_cast<size_t>(i)] == pPage)
            return i;
    return -1;
}

// The new page is created before the old one is asked to leave, so a refusal leaves it created but
// hidden.
BOOL CZovNewWizDialog::ActivatePage(CZovNewWizPage* pPage, int nDirection) {
    if (!pPage)
        return FALSE;
    if (!pPage->m_bCreated) {
        if (!pPage->Create(static_cast<UINT>(pPage->m_nTemplateId), this))
            return FALSE;
        pPage->m_bCreated = 1;
        pPage->m_pWizard = this;
        if (!pPage->OnCreatePage())
            return FALSE;
    }
    // Taken before DeactivateActive clears the flag. Callers that have already deactivated the
    // page, such as GoToPage, make this null, and OnEnterPage is told so.
    CZovNewWizPage* previous = GetActivePage();
    if (!DeactivateActive(nDirection))
        return FALSE;
    // The rectangle comes in screen coordinates and the page is a child, so it is converted first.
    // Without a placeholder the page stays where its template put it.
    if (HWND placeholder = ::GetDlgItem(m_hWnd, m_nPlaceholderId)) {
        CRect place;
        ::GetWindowRect(placeholder, &place);
        ScreenToClient(&place);
        pPage->MoveWindow(&place, TRUE);
    }
    pPage->EnableWindow(TRUE);
    pPage->ShowWindow(SW_SHOW);
    pPage->Invalidate();
    pPage->UpdateWindow();
    pPage->OnSetActive();
    pPage->OnEnterPage(previous, nDirection);
    // Set last, so GetActivePage finds no page while OnSetActive and OnEnterPage run.
    pPage->m_bActive = 1;
    return TRUE;
}

// Having no active page counts as success, which lets the first showing through. A refusing page
// stays visible and active.
BOOL CZovNewWizDialog::DeactivateActive(int nDirection) {
    CZovNewWizPage* active = GetActivePage();
    if (!active)
        return TRUE;
    if (!active->OnKillActive(nDirection))
        return FALSE;
    active->ShowWindow(SW_HIDE);
    active->m_bActive = 0;
    return TRUE;
}

BOOL CZovNewWizDialog::DestroyPage(CZovNewWizPage* pPage) {
    if (!pPage->m_bCreated)
        return TRUE;
    if (!pPage->OnKillActive(kWizardJump))
        return FALSE;
    pPage->OnDestroyPage();
    pPage->DestroyWindow();
    pPage->m_bCreated = 0;
    return TRUE;
}

BOOL CZovNewWizDialog::ShowFirstPage() {
    // Comes before the buttons are touched, so a refusal leaves them as they were.
    if (!DeactivateActive(kWizardJump))
        return FALSE;
    EnableBack(FALSE);
    // An empty list counts as single too; ActivatePage then gets null and returns FALSE.
    bool single = GetPageCount() < 2;
    EnableFinish(single);
    EnableNext(!single);
    return ActivatePage(GetFirstPage(), kWizardJump);
}

BOOL CZovNewWizDialog::ShowLastPage() {
    if (!DeactivateActive(kWizardJump))
        return FALSE;
    EnableFinish(TRUE);
    EnableNext(FALSE);
    if (GetPageCount() > 1)
        EnableBack(TRUE);
    return ActivatePage(GetLastPage(), kWizardJump);
}

void CZovNewWizDialog::ShowNextPage() {
    if (ActivatePage(GetPageAfterActive(), kWizardJump))
        EnableBack(TRUE);
}

BOOL CZovNewWizDialog::GoToPage(UINT nTemplateId) {
    CZovNewWizPage* page = FindPage(nTemplateId);
    // An unknown id is turned down before the active page is asked to leave.
    if (!page || !DeactivateActive(kWizardJump))
        return FALSE;
    return ActivatePage(page, kWizardJump);
}

BOOL CZovNewWizDialog::SetActivePageByIndex(int nIndex) {
    CZovNewWizPage* page = GetPageAt(nIndex);
    if (!page)
        return FALSE;
    ActivatePage(page, kWizardJump);
    return TRUE;
}

BOOL CZovNewWizDialog::SetActivePage(CZovNewWizPage* pPage) {
    ActivatePage(pPage, kWizardJump);
    return TRUE;
}

void CZovNewWizDialog::Restart() {
    SetActivePageByIndex(0);
    EnableBack(FALSE);
    EnableFinish(FALSE);
    ShowWindow(SW_SHOWNORMAL);
}

void CZovNewWizDialog::enableButton(int nId, BOOL bEnable) {
    // A template may leave a button out; it is then passed over.
    if (HWND button = ::GetDlgItem(m_hWnd, nId))
        ::EnableWindow(button, bEnable);
}

void CZovNewWizDialog::SetTitle(LPCTSTR lpszTitle) {
    SetWindowText(lpszTitle);
}

void CZovNewWizDialog::SetTitle(UINT nStringId) {
    SetTitle(wizardString(nStringId));
}

void CZovNewWizDialog::SetFinishText(LPCTSTR lpszText) {
    SetDlgItemText(kWizardFinishId, lpszText);
}

void CZovNewWizDialog::SetFinishText(UINT nStringId) {
    SetFinishText(wizardString(nStringId));
}

BOOL CZovNewWizDialog::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // Lets Tab reach the controls inside the page, which is a child dialog.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    ShowFirstPage();
    return TRUE;
}

// The active page must agree to leave, then each created page is asked in list order until one
// refuses. Pages asked before the refusal have already run their OnWizardFinish.
void CZovNewWizDialog::OnWizardFinish() {
    CZovNewWizPage* active = GetActivePage();
    if (active && !active->OnKillActive(kWizardJump))
        return;
    for (CZovNewWizPage* page : m_pages)
        if (page->m_bCreated && !page->OnWizardFinish())
            return;
    // The controls must be read before the dialog ends.
    UpdateData(TRUE);
    EndWithResult(kWizardFinishId);
}

void CZovNewWizDialog::stepTo(int nAnswer, CZovNewWizPage* pNeighbour, int nDirection) {
    if (nAnswer == kWizardStays)
        return;
    // Zero means the neighbour, any other answer a template id, so a page can skip ahead or
    // branch. The neighbour is null at either end of the list, and the step then does nothing.
    CZovNewWizPage* target = nAnswer ? FindPage(static_cast<UINT>(nAnswer)) : pNeighbour;
    if (!target || !ActivatePage(target, nDirection))
        return;
    if (nDirection == kWizardBack) {
        // Finish is switched off only on reaching the first page, so once enabled it stays so on
        // the pages passed on the way back.
        if (target == GetFirstPage()) {
            EnableBack(FALSE);
            EnableFinish(FALSE);
        }
        EnableNext(TRUE);
    } else {
        if (target == GetLastPage()) {
            EnableNext(FALSE);
            EnableFinish(TRUE);
        }
        EnableBack(TRUE);
    }
}

void CZovNewWizDialog::OnWizardBack() {
    CZovNewWizPage* active = GetActivePage();
    if (!active)
        return;
    stepTo(active->OnWizardBack(), GetPageAt(GetActiveIndex() - 1), kWizardBack);
}

void CZovNewWizDialog::OnWizardNext() {
    CZovNewWizPage* active = GetActivePage();
    if (!active)
        return;
    stepTo(active->OnWizardNext(), GetPageAfterActive(), kWizardNext);
}

void CZovNewWizDialog::OnCancel() {
    // Pages not yet created have nothing to lose and are not asked; the first refusal keeps the
    // wizard open.
    for (CZovNewWizPage* page : m_pages)
        if (page->m_bCreated && !page->OnQueryCancel())
            return;
    CZovBaseDialog::OnCancel();
}

void CZovNewWizDialog::OnDestroy() {
    // WM_DESTROY reaches a parent before its children, so the page windows still exist for
    // OnDestroyPage. The page objects live on until the destructor.
    for (CZovNewWizPage* page : m_pages)
        DestroyPage(page);
    CZovBaseDialog::OnDestroy();
}

void CZovNewWizDialog::OnFinishCommand() {
    // Goes through the virtual function, so a derived wizard can override it without a message map
    // entry of its own.
    OnWizardFinish();
}

void CZovNewWizDialog::OnBackCommand() {
    OnWizardBack();
}

void CZovNewWizDialog::OnNextCommand() {
    OnWizardNext();
}
