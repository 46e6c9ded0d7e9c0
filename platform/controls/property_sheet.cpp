/*
 * Runs property sheets: tabbed dialogs, wizards and a variant with a tree beside the pages, where
 * a page is a child dialog. Create builds a dialog template in memory, LayOutTemplate fills it
 * with controls and notes the page area, and OnInitDialog adds the tabs and opens the start page.
 * After that tabs, keys, buttons and messages lead to SetActivePage, which asks the old page to
 * let go, creates the new one on first use and calls PageActivated to bring the tab, tree or
 * wizard buttons in line. m_nActive is the shown page's index, or -1 for none. The sheet keeps
 * plain pointers to its pages and does not delete them.
 */
#include "platform/controls/property_sheet.h"

#include <algorithm>

#include "platform/base/string_table.h"
#include "platform/gdi/image_list.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/win_thread.h"

using namespace platform;

namespace {

// Layout in dialog units of the sheet's font.
constexpr short kSheetMargin = 7;
constexpr short kButtonWidth = 50;
constexpr short kSheetButtonHeight = 14;
constexpr short kButtonGap = 4;
constexpr short kTabInset = 4;
// Height of the tab strip above a page; the tree layout uses the same height for its caption line.
constexpr short kTabHeader = 14;
// Stands in when no page has a template with a width.
constexpr SIZE kDefaultPageSize{212, 188};
constexpr DWORD kTabsMultiline = 0x0200;

// An id of 0 or a string that is not found gives an empty caption.
CString loadCaption(UINT id) {
    char text[256];
    return id && LoadString(nullptr, id, text, sizeof text) ? CString(text) : CString();
}

// A page with PSP_USETITLE keeps its own caption even when that is empty; otherwise an empty one
// falls back to the title in the page's template. No window is needed, so pages not yet opened
// have captions too.
CString pageCaption(const CPropertyPage* page) {
    if ((page->m_psp.dwFlags & PSP_USETITLE) || !page->m_strCaption.IsEmpty())
        return page->m_strCaption;
    DialogTemplate t;
    return page->TemplateTable(&t) ? CString(t.caption.c_str()) : CString();
}

} // namespace

// ---- CPropertyPage ----

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage() {
    m_psp.dwSize = sizeof m_psp;
}

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption, DWORD dwSize) : CDialog(nIDTemplate) {
    m_psp.dwSize = dwSize;
    m_psp.pszTemplate = MAKEINTRESOURCE(nIDTemplate);
    m_strCaption = loadCaption(nIDCaption);
    // Without the flag pageCaption is free to use the title from the dialog template.
    if (!m_strCaption.IsEmpty())
        m_psp.dwFlags |= PSP_USETITLE;
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption, DWORD dwSize)
    : CDialog(lpszTemplateName) {
    m_psp.dwSize = dwSize;
    m_psp.pszTemplate = lpszTemplateName;
    m_strCaption = loadCaption(nIDCaption);
    if (!m_strCaption.IsEmpty())
        m_psp.dwFlags |= PSP_USETITLE;
}

// The first activation comes straight after the page's window is created and just clears the flag.
// Later ones reload the controls from the members. DoModal sets the flag again once the windows
// are gone.
BOOL CPropertyPage::OnSetActive() {
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

// Moves the controls' contents into the members; a failed validation returns FALSE, and the sheet
// then stays on this page.
BOOL CPropertyPage::OnKillActive() {
    return UpdateData(TRUE);
}

// Returning FALSE from an override stops applyPages and brings this page to the front.
BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() {
    OnCancel();
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnQueryCancel() {
    return TRUE;
}

// The answer steers OnCommand: 0 goes to the neighbouring page, -1 stays, and another value is
// looked up as a page's m_nIDHelp.
LRESULT CPropertyPage::OnWizardBack() {
    return 0;
}

LRESULT CPropertyPage::OnWizardNext() {
    return 0;
}

BOOL CPropertyPage::OnWizardFinish() {
    return TRUE;
}

// The flag is set before the message goes out because the sheet recomputes its Apply button from
// the flags of all pages. Before the sheet has a window the flag alone is kept, and OnInitDialog
// picks it up.
void CPropertyPage::SetModified(BOOL bChanged) {
    m_bModified = bChanged;
    if (m_pSheet && m_pSheet->m_hWnd)
        m_pSheet->SendMessage(bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd));
}

// Asks the other pages in order and stops at the first nonzero answer; pages that have not been
// opened have no window and are passed over.
LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam) {
    if (!m_pSheet)
        return 0;
    for (int i = 0; i < m_pSheet->GetPageCount(); ++i) {
        CPropertyPage* page = m_pSheet->GetPage(i);
        if (page != this && page->m_hWnd)
            if (LRESULT r = page->SendMessage(PSM_QUERYSIBLINGS, wParam, lParam))
                return r;
    }
    return 0;
}

BOOL CPropertyPage::PreTranslateMessage(MSG*) {
    return FALSE; // the sheet's dialog manager handles the keys of its pages
}

// ---- CPropertySheet ----

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CPropertySheet::HandleInitDialog)
ON_MESSAGE(PSM_SETCURSEL, &CPropertySheet::OnSetCurSel)
ON_MESSAGE(PSM_CHANGED, &CPropertySheet::OnChanged)
ON_MESSAGE(PSM_UNCHANGED, &CPropertySheet::OnUnchanged)
ON_MESSAGE(PSM_SETWIZBUTTONS, &CPropertySheet::OnSetWizButtons)
ON_MESSAGE(PSM_PRESSBUTTON, &CPropertySheet::OnPressButton)
ON_MESSAGE(PSM_GETCURRENTPAGEHWND, &CPropertySheet::OnGetCurrentPageHwnd)
ON_MESSAGE(PSM_GETTABCONTROL, &CPropertySheet::OnGetTabControl)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() {
    m_psh.dwSize = sizeof m_psh;
}

// The loaded caption is a temporary; it lives until the delegated constructor has copied it into
// m_strCaption.
CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(static_cast<LPCTSTR>(loadCaption(nIDCaption)), pParentWnd, iSelectPage) {}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) : CPropertySheet() {
    m_strCaption = pszCaption ? pszCaption : "";
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
}

// The page object must outlive its place in the sheet. On an open sheet the tab appears at once,
// while the page's window waits for its first activation.
void CPropertySheet::AddPage(CPropertyPage* pPage) {
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
    if (!m_hWnd)
        return;
    if (HWND tab = button(AFX_IDC_TAB_CONTROL)) {
        // The caption needs a named variable because item.pszText points into it while the message
        // is sent.
        CString caption = pageCaption(pPage);
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPSTR>(static_cast<LPCTSTR>(caption));
        ::SendMessage(tab, TCM_INSERTITEM, m_pages.size() - 1, reinterpret_cast<LPARAM>(&item));
    }
}

// A page that is not in the sheet has index -1, which the other overload ignores.
void CPropertySheet::RemovePage(CPropertyPage* pPage) {
    RemovePage(GetPageIndex(pPage));
}

void CPropertySheet::RemovePage(int nPage) {
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    CPropertyPage* page = m_pages[static_cast<size_t>(nPage)];
    if (nPage == m_nActive && GetPageCount() > 1) {
        // With no active page, SetActivePage neither asks nor hides the page being removed, so
        // that page cannot refuse.
        m_nActive = -1;
        // The neighbour is activated before the erase, while tab numbers and m_pages still agree.
        // Removing active page 0 activates page 1, and the adjustment below turns that index into
        // 0.
        SetActivePage(nPage == 0 ? 1 : nPage - 1);
    }
    if (page->m_hWnd)
        page->DestroyWindow();
    page->m_pSheet = nullptr;
    m_pages.erase(m_pages.begin() + nPage);
    if (m_nActive > nPage)
        --m_nActive;
    else if (m_nActive == nPage)
        m_nActive = -1;
    if (HWND tab = button(AFX_IDC_TAB_CONTROL))
        ::SendMessage(tab, TCM_DELETEITEM, static_cast<WPARAM>(nPage), 0);
}

// Null for an index out of range lets callers pass m_nActive directly, even when it is -1.
CPropertyPage* CPropertySheet::GetPage(int nPage) const {
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

// Before the window exists, the page the sheet would open with counts as active.
CPropertyPage* CPropertySheet::GetActivePage() const {
    if (!m_hWnd)
        return GetPage(static_cast<int>(m_psh.nStartPage));
    return GetPage(m_nActive);
}

// Width and height are taken separately: pages of 200x100 and 150x180 give 200x180. The result is
// in dialog units, and pages without a readable template are left out.
SIZE CPropertySheet::largestPageSize() const {
    SIZE size{0, 0};
    for (CPropertyPage* page : m_pages) {
        DialogTemplate t;
        if (!page->TemplateTable(&t))
            continue;
        size.cx = std::max<LONG>(size.cx, t.cx);
        size.cy = std::max<LONG>(size.cy, t.cy);
    }
    return size.cx ? size : kDefaultPageSize;
}

// Creates the page's window on first use and answers true at once if it exists. m_pageRect must
// have been computed before, as the window is placed there.
bool CPropertySheet::createPage(int nPage) {
    CPropertyPage* page = GetPage(nPage);
    if (!page)
        return false;
    if (page->m_hWnd)
        return true;
    DialogTemplate t;
    if (!page->TemplateTable(&t))
        return false;
    // Turns a template that may describe a popup with a title bar into a plain child of the sheet.
    // WS_VISIBLE is removed so that SetActivePage can show the page after OnSetActive has prepared
    // it; DS_CONTROL lets keyboard navigation pass between sheet and page.
    t.style = (t.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE |
                           WS_DISABLED)) |
              WS_CHILD | DS_CONTROL;
    t.x = 0;
    t.y = 0;
    // The hook ties the window to the page object while it is being created, so the page already
    // receives the creation messages. It is removed before the result is checked, so a failed
    // creation does not leave it in place.
    AfxHookWindowCreate(page);
    HWND hWnd = CreateDialogFromTable(t, m_hWnd, nullptr, 0);
    AfxUnhookWindowCreate();
    if (!hWnd)
        return false;
    ::SetWindowPos(hWnd, nullptr, m_pageRect.left, m_pageRect.top, m_pageRect.right - m_pageRect.left,
                   m_pageRect.bottom - m_pageRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

// Leaves the current page and shows another. Before the window exists this just records the start
// page and answers whether the index is valid. On FALSE for a refusal or a failed creation, the
// old page is still shown and m_nActive is unchanged.
BOOL CPropertySheet::SetActivePage(int nPage) {
    if (!m_hWnd) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return nPage >= 0 && nPage < GetPageCount();
    }
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (nPage == m_nActive)
        return TRUE;
    CPropertyPage* old = GetPage(m_nActive);
    if (old && old->m_hWnd && !old->OnKillActive())
        return FALSE;
    // The new page is created before the old one is hidden, so a failure does not leave the sheet
    // empty.
    if (!createPage(nPage))
        return FALSE;
    CPropertyPage* page = GetPage(nPage);
    if (old && old->m_hWnd)
        old->ShowWindow(SW_HIDE);
    // Set before OnSetActive, so that an override asking for the active page gets the new one.
    // OnSetActive in turn runs before the page is shown, and its answer is not used.
    m_nActive = nPage;
    page->OnSetActive();
    page->ShowWindow(SW_SHOW);
    PageActivated(nPage);
    if (HWND first = ::GetNextDlgTabItem(page->m_hWnd, nullptr, FALSE))
        SetDialogFocus(m_hWnd, first);
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) {
    return SetActivePage(GetPageIndex(pPage));
}

// TCM_SETCURSEL sends no selection notifications, so updating the tab here does not start another
// page change.
void CPropertySheet::PageActivated(int nPage) {
    if (HWND tab = button(AFX_IDC_TAB_CONTROL))
        ::SendMessage(tab, TCM_SETCURSEL, static_cast<WPARAM>(nPage), 0);
    if (isWizard())
        showWizardButtons();
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle) {
    m_strCaption = lpszText ? lpszText : "";
    // The flag stays set for later calls that do not pass it.
    if (nStyle & PSH_PROPTITLE)
        m_psh.dwFlags |= PSH_PROPTITLE;
    if (m_hWnd) {
        // The suffix goes to the window text alone. m_strCaption stays bare, so OnInitDialog can
        // pass it through SetTitle again without doubling the suffix.
        CString caption = (m_psh.dwFlags & PSH_PROPTITLE) ? m_strCaption + " 属性" : m_strCaption;
        SetWindowText(caption);
    }
}

// Call this before the sheet is created, since LayOutTemplate chooses the wizard's controls by
// this flag.
void CPropertySheet::SetWizardMode() {
    m_psh.dwFlags |= PSH_WIZARD;
}

// Flags set before the window exists are kept and take effect when PageActivated runs for the
// first page.
void CPropertySheet::SetWizardButtons(DWORD dwFlags) {
    m_wizardButtons = dwFlags;
    if (m_hWnd)
        showWizardButtons();
}

void CPropertySheet::SetFinishText(LPCTSTR lpszText) {
    m_strFinishText = lpszText ? lpszText : "";
    // Drops PSWIZB_NEXT, so Finish takes the place of Next, and keeps Back if it was enabled.
    m_wizardButtons = PSWIZB_FINISH | (m_wizardButtons & PSWIZB_BACK);
    if (m_hWnd) {
        ::SetWindowText(button(ID_WIZFINISH), m_strFinishText);
        showWizardButtons();
    }
}

// Either Next or Finish is visible. PSWIZB_DISABLEDFINISH shows Finish greyed, as just
// PSWIZB_FINISH enables it. The default button moves along, so Enter acts on the visible one.
void CPropertySheet::showWizardButtons() {
    bool finish = m_wizardButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
    ::EnableWindow(button(ID_WIZBACK), (m_wizardButtons & PSWIZB_BACK) != 0);
    ::EnableWindow(button(ID_WIZNEXT), (m_wizardButtons & PSWIZB_NEXT) != 0);
    ::ShowWindow(button(ID_WIZNEXT), finish ? SW_HIDE : SW_SHOW);
    ::ShowWindow(button(ID_WIZFINISH), finish ? SW_SHOW : SW_HIDE);
    ::EnableWindow(button(ID_WIZFINISH), (m_wizardButtons & PSWIZB_FINISH) != 0);
    ::SendMessage(m_hWnd, DM_SETDEFID, finish ? ID_WIZFINISH : ID_WIZNEXT, 0);
}

void CPropertySheet::PressButton(int nButton) {
    // The order follows the PSBTN_ numbering, which serves as the index: PSBTN_BACK is 0 and
    // PSBTN_HELP is 6.
    static const int ids[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
    if (nButton < 0 || nButton >= static_cast<int>(sizeof ids / sizeof ids[0]))
        return;
    int id = ids[nButton];
    HWND b = button(id);
    // A disabled button ignores the press. Otherwise the command takes the same way through
    // OnCommand as a mouse click.
    if (b && !::IsWindowEnabled(b))
        return;
    ::SendMessage(m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(b));
}

CWnd* CPropertySheet::GetTabControl() const {
    HWND tab = button(AFX_IDC_TAB_CONTROL);
    return tab ? CWnd::FromHandle(tab) : nullptr;
}

// Runs the sheet until it is ended and returns the result, or -1 if the window cannot be created.
INT_PTR CPropertySheet::DoModal() {
    ModalRequest request;
    request.kind = ModalKind::PropertySheet;
    request.caption = static_cast<LPCTSTR>(m_strCaption);
    std::optional<ModalAnswer> answer = AskModalAnswer(request);
    // An answer that is present without its act flag is the result itself, and no window is
    // created.
    if (answer && !answer->act)
        return answer->result;
    CWnd* main = AfxGetMainWnd();
    // Without an explicit parent the main window is used, unless the sheet itself is the main
    // window.
    HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : (main && main != this ? main->m_hWnd : nullptr);
    HWND owner = ModalOwnerOf(parent);
    m_bModeless = FALSE;
    if (!Create(CWnd::FromHandle(owner), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0))
        return -1;
    INT_PTR result = RunModalDialog(m_hWnd, owner, answer);
    DestroyWindow();
    // Destroying the sheet took the page windows with it. Resetting the flags and m_nActive lets
    // the next run treat its new page windows as first activations.
    for (CPropertyPage* page : m_pages)
        page->m_bFirstSetActive = TRUE;
    m_nActive = -1;
    return result;
}

namespace {

void addButton(DialogTemplate& t, int id, LPCSTR text, short x, short y, DWORD style = 0) {
    t.items.push_back({id, WC_BUTTON, text, static_cast<DWORD>(WS_VISIBLE | WS_TABSTOP | style), x, y,
                       kButtonWidth, kSheetButtonHeight});
}

// Buttons right-aligned on a row ending at right.
void addButtonRow(DialogTemplate& t, const std::vector<std::pair<int, LPCSTR>>& buttons, short right,
                  short y) {
    // There is one gap fewer than there are buttons, hence the gap added back. Three buttons
    // ending at 227 start at 227 - 3 * 54 + 4 = 69, and the last one spans 177 to 227.
    short x = static_cast<short>(right - static_cast<short>(buttons.size()) * (kButtonWidth + kButtonGap) +
                                 kButtonGap);
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The first button opens a new group, which separates the row from the controls before it.
        // A wizard row has no IDOK; showWizardButtons sets its default button instead.
        DWORD style = (i == 0 ? WS_GROUP : 0) | (buttons[i].first == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        addButton(t, buttons[i].first, buttons[i].second, x, y, style);
        x = static_cast<short>(x + kButtonWidth + kButtonGap);
    }
}

// The row of buttons along the bottom of a sheet whose content ends above y, right-aligned; the
// template grows to hold it.
void addBottomRow(DialogTemplate& t, const std::vector<std::pair<int, LPCSTR>>& buttons, short y) {
    t.cy = static_cast<short>(y + kSheetButtonHeight + kSheetMargin);
    addButtonRow(t, buttons, static_cast<short>(t.cx - kSheetMargin), y);
}

// The buttons of a sheet that is not a wizard, as its flags ask for them.
std::vector<std::pair<int, LPCSTR>> sheetButtons(DWORD flags) {
    std::vector<std::pair<int, LPCSTR>> row = {{IDOK, "确定"}, {IDCANCEL, "取消"}};
    if (!(flags & PSH_NOAPPLYNOW))
        row.push_back({ID_APPLY_NOW, "应用(&A)"});
    if (flags & PSH_HASHELP)
        row.push_back({IDHELP, "帮助"});
    return row;
}

} // namespace

// Adds the sheet's controls and sizes the template for the given page size. m_pageArea is kept in
// dialog units, because pixels can be worked out by PageRect only once the window exists. t.cx has
// to be set before addBottomRow, which aligns the buttons to it.
void CPropertySheet::LayOutTemplate(DialogTemplate& t, SIZE page) {
    auto cx = static_cast<short>(page.cx), cy = static_cast<short>(page.cy);
    if (isWizard()) {
        m_pageArea = RECT{0, 0, cx, cy};
        short y = static_cast<short>(cy + kSheetMargin);
        t.cx = cx;
        std::vector<std::pair<int, LPCSTR>> row = {{ID_WIZBACK, "< 上一步(&B)"},
                                                   {ID_WIZNEXT, "下一步(&N) >"},
                                                   {ID_WIZFINISH, "完成"},
                                                   {IDCANCEL, "取消"}};
        if (m_psh.dwFlags & PSH_HASHELP)
            row.push_back({IDHELP, "帮助"});
        addBottomRow(t, row, y);
        return;
    }
    short tabCx = static_cast<short>(cx + 2 * kTabInset),
          tabCy = static_cast<short>(cy + kTabHeader + kTabInset);
    t.items.push_back(
        {AFX_IDC_TAB_CONTROL, WC_TABCONTROL, "",
         static_cast<DWORD>(WS_VISIBLE | WS_TABSTOP | WS_GROUP | (m_bStacked ? kTabsMultiline : 0)), kSheetMargin,
         kSheetMargin, tabCx, tabCy});
    // For the default page of 212 by 188 the area is 11, 21, 223, 209: margin 7 plus inset 4 at
    // the left, margin 7 plus header 14 at the top.
    m_pageArea =
        RECT{kSheetMargin + kTabInset, kSheetMargin + kTabHeader, kSheetMargin + kTabInset + cx, kSheetMargin + kTabHeader + cy};
    // For the same page the tab is 206 high, the buttons start at 7 + 206 + 7 = 220 and the sheet
    // is 220 + 14 + 7 = 241 high.
    short y = static_cast<short>(kSheetMargin + tabCy + kSheetMargin);
    t.cx = static_cast<short>(tabCx + 2 * kSheetMargin);
    addBottomRow(t, sheetButtons(m_psh.dwFlags), y);
}

// Gives the page area in client pixels of the sheet. A wizard has no tab control and gets the
// converted m_pageArea.
RECT CPropertySheet::PageRect() const {
    RECT r = m_pageArea;
    ::MapDialogRect(m_hWnd, &r);
    // A tab control the sheet's code has moved or resized takes its pages along.
    if (HWND tab = button(AFX_IDC_TAB_CONTROL)) {
        RECT tr;
        ::GetWindowRect(tab, &tr);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&tr), 2);
        // These are four margins rather than a rectangle. MapDialogRect still fits, as it scales
        // left and right by the horizontal unit and top and bottom by the vertical one.
        RECT inset{kTabInset, kTabHeader, kTabInset, kTabInset};
        ::MapDialogRect(m_hWnd, &inset);
        r = RECT{tr.left + inset.left, tr.top + inset.top, tr.right - inset.right, tr.bottom - inset.bottom};
    }
    return r;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle) {
    // A style of -1 asks for a modeless sheet with the standard frame, shown at once.
    if (dwStyle == static_cast<DWORD>(-1)) {
        dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
        m_bModeless = TRUE;
        m_psh.dwFlags |= PSH_MODELESS;
    }
    DialogTemplate t;
    t.caption = static_cast<LPCTSTR>(m_strCaption);
    // WS_VISIBLE is held back until the start page is in place; the sheet is shown at the end. A
    // child sheet is not centred.
    t.style = (dwStyle & ~WS_VISIBLE) | DS_3DLOOK | DS_NOFAILCREATE | (dwStyle & WS_CHILD ? 0 : DS_CENTER);
    // Lets the Tab key move from the sheet's own controls into those of the page, which is a child
    // window with controls of its own.
    t.exStyle = dwExStyle | WS_EX_CONTROLPARENT;
    t.face = "宋体";
    t.pointSize = 9;
    if (!m_pages.empty()) {
        DialogTemplate first;
        // Page sizes are in dialog units of the pages' font, so the sheet takes the first page's
        // font to give them the same scale. It must be settled before the layout, which may
        // convert pixels with it.
        if (m_pages[0]->TemplateTable(&first) && !first.face.empty()) {
            t.face = first.face;
            t.pointSize = first.pointSize;
        }
    }
    LayOutTemplate(t, largestPageSize());
    HWND parent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    AfxHookWindowCreate(this);
    HWND hWnd = CreateDialogFromTable(t, parent, nullptr, 0);
    AfxUnhookWindowCreate();
    if (!hWnd)
        return FALSE;
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}

// Finishes the sheet once its controls exist. The tabs come before the start page because
// PageActivated selects one of them.
BOOL CPropertySheet::OnInitDialog() {
    SetTitle(m_strCaption);
    if (HWND tab = button(AFX_IDC_TAB_CONTROL)) {
        for (size_t i = 0; i < m_pages.size(); ++i) {
            CString caption = pageCaption(m_pages[i]);
            TCITEM item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<LPSTR>(static_cast<LPCTSTR>(caption));
            ::SendMessage(tab, TCM_INSERTITEM, i, reinterpret_cast<LPARAM>(&item));
        }
    }
    // Has to precede SetActivePage, since createPage puts the page's window into this rectangle.
    m_pageRect = PageRect();
    m_nActive = -1;
    // A start page past the last one falls back to the first.
    int start = static_cast<int>(m_psh.nStartPage) < GetPageCount() ? static_cast<int>(m_psh.nStartPage) : 0;
    SetActivePage(start);
    updateApplyButton();
    return FALSE; // the page's first control has the focus
}

LRESULT CPropertySheet::OnSetCurSel(WPARAM wParam, LPARAM lParam) {
    // A page window in lParam takes precedence over the index in wParam. A handle without a known
    // page object ends up as index -1, which SetActivePage refuses.
    int index = lParam ? GetPageIndex(static_cast<CPropertyPage*>(
                             CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam))))
                       : static_cast<int>(wParam);
    return SetActivePage(index);
}

LRESULT CPropertySheet::OnChanged(WPARAM, LPARAM) {
    updateApplyButton();
    return 0;
}

LRESULT CPropertySheet::OnUnchanged(WPARAM, LPARAM) {
    updateApplyButton();
    return 0;
}

LRESULT CPropertySheet::OnSetWizButtons(WPARAM, LPARAM lParam) {
    SetWizardButtons(static_cast<DWORD>(lParam));
    return 0;
}

LRESULT CPropertySheet::OnPressButton(WPARAM wParam, LPARAM) {
    PressButton(static_cast<int>(wParam));
    return 0;
}

LRESULT CPropertySheet::OnGetCurrentPageHwnd(WPARAM, LPARAM) {
    CPropertyPage* page = GetPage(m_nActive);
    return reinterpret_cast<LRESULT>(page ? page->m_hWnd : nullptr);
}

LRESULT CPropertySheet::OnGetTabControl(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(button(AFX_IDC_TAB_CONTROL));
}

// Apply is enabled while at least one page is modified; a sheet without that button is left alone.
void CPropertySheet::updateApplyButton() {
    bool modified =
        std::any_of(m_pages.begin(), m_pages.end(), [](CPropertyPage* p) { return p->IsModified(); });
    if (HWND apply = button(ID_APPLY_NOW))
        ::EnableWindow(apply, modified);
}

// Saves the active page first and then applies the opened pages in order. A page that was not
// opened has no window and is skipped. If one refuses, it is brought up and false is returned,
// while the pages before it stay applied and unmodified.
bool CPropertySheet::applyPages() {
    CPropertyPage* active = GetPage(m_nActive);
    if (active && !active->OnKillActive())
        return false;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        CPropertyPage* page = m_pages[i];
        if (!page->m_hWnd)
            continue;
        if (!page->OnApply()) {
            SetActivePage(static_cast<int>(i));
            return false;
        }
        page->m_bModified = FALSE;
    }
    updateApplyButton();
    return true;
}

// Pages without a window were not opened, so they have nothing to reset.
void CPropertySheet::resetPages() {
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd)
            page->OnReset();
}

void CPropertySheet::EndDialog(int nEndID) {
    m_nModalResult = nEndID;
    ::EndDialog(m_hWnd, nEndID);
}

// Handles clicks on the sheet's own buttons; TRUE means handled, even if a page refused and the
// sheet stays open.
BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED)
        return CWnd::OnCommand(wParam, lParam);
    CPropertyPage* active = GetPage(m_nActive);
    switch (LOWORD(wParam)) {
    case IDOK:
        if (applyPages())
            EndDialog(IDOK);
        return TRUE;
    case ID_APPLY_NOW:
        applyPages();
        return TRUE;
    case IDCANCEL:
        // The active page alone may refuse Cancel; after that the opened pages are told through
        // OnReset.
        if (active && !active->OnQueryCancel())
            return TRUE;
        resetPages();
        EndDialog(IDCANCEL);
        return TRUE;
    case ID_WIZBACK:
    case ID_WIZNEXT: {
        if (!active)
            return TRUE;
        bool back = LOWORD(wParam) == ID_WIZBACK;
        LRESULT to = back ? active->OnWizardBack() : active->OnWizardNext();
        if (to == -1)
            return TRUE;
        // Starts from the neighbour, and a page id in the answer overrides it. An id that matches
        // no page leaves the neighbour; stepping before the first or past the last page is refused
        // by SetActivePage.
        int target = m_nActive + (back ? -1 : 1);
        if (to != 0)
            for (int i = 0; i < GetPageCount(); ++i)
                if (GetPage(i)->m_nIDHelp == static_cast<UINT>(to))
                    target = i;
        SetActivePage(target);
        return TRUE;
    }
    case ID_WIZFINISH:
        if (active && active->OnWizardFinish())
            EndDialog(ID_WIZFINISH);
        return TRUE;
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* nmhdr = reinterpret_cast<NMHDR*>(lParam);
    // A click on a tab arrives as two notifications: TCN_SELCHANGING asks whether the page may be
    // left, TCN_SELCHANGE reports the new tab. m_killedBySelChanging carries the consent from the
    // first to the second.
    if (nmhdr->idFrom == AFX_IDC_TAB_CONTROL) {
        if (nmhdr->code == TCN_SELCHANGING) {
            CPropertyPage* active = GetPage(m_nActive);
            bool refuse = active && !active->OnKillActive();
            m_killedBySelChanging = !refuse;
            *pResult = refuse;
            return TRUE;
        }
        if (nmhdr->code == TCN_SELCHANGE) {
            // The notification does not name the new tab, so it is read from the control.
            int index = static_cast<int>(::SendMessage(nmhdr->hwndFrom, TCM_GETCURSEL, 0, 0));
            if (m_killedBySelChanging) {
                // The page was already left when the tab asked; it is not asked twice.
                if (CPropertyPage* active = GetPage(m_nActive); active && active->m_hWnd)
                    active->ShowWindow(SW_HIDE);
                // With no active page SetActivePage finds no old page to ask, which is why the old
                // one is hidden here by hand.
                m_nActive = -1;
            }
            m_killedBySelChanging = false;
            SetActivePage(index);
            *pResult = 0;
            return TRUE;
        }
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
    // Messages other than keys go on to normal dispatch.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // Page turning comes first, because IsDialogMessage would take the Tab key for moving the
    // focus.
    if (pMsg->message == WM_KEYDOWN && turnPage(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

// Ctrl+Tab and Ctrl+Page Down go forward, Ctrl+Shift+Tab and Ctrl+Page Up back, wrapping at both
// ends. GetKeyState is negative while a key is down.
bool CPropertySheet::turnPage(UINT key) {
    if (isWizard() || ::GetKeyState(VK_CONTROL) >= 0 || GetPageCount() < 2)
        return false;
    int step = 0;
    if (key == VK_TAB)
        step = ::GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
    else if (key == VK_NEXT || key == VK_PRIOR)
        step = key == VK_NEXT ? 1 : -1;
    if (step == 0)
        return false;
    // A page that refuses to be left keeps the sheet where it is; the key is used up all the same.
    SetActivePage((m_nActive + step + GetPageCount()) % GetPageCount());
    return true;
}

// ---- CTreePropSheet ----

namespace {
constexpr short kTreeGap = 7;
}

IMPLEMENT_DYNAMIC(CTreePropSheet, CPropertySheet)

CTreePropSheet::CTreePropSheet() = default;

CTreePropSheet::CTreePropSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage) {}

CTreePropSheet::CTreePropSheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {}

// The layout reads these settings while the sheet is being created, so they are refused once a
// window exists.
BOOL CTreePropSheet::SetTreeViewMode(BOOL bTreeViewMode, BOOL bPageCaption, BOOL bTreeImages) {
    if (m_hWnd)
        return FALSE;
    m_bTreeViewMode = bTreeViewMode;
    m_bPageCaption = bPageCaption;
    m_bTreeImages = bTreeImages;
    return TRUE;
}

BOOL CTreePropSheet::SetTreeWidth(int nWidth) {
    if (m_hWnd)
        return FALSE;
    m_nTreeWidth = nWidth;
    return TRUE;
}

// The page must have been added already. Both lists grow together so that one index serves icon
// and transparent colour. The bitmap must stay valid until the tree is filled.
BOOL CTreePropSheet::SetPageIcon(CPropertyPage* pPage, HBITMAP hBitmap, COLORREF crTransparent) {
    if (GetPageIndex(pPage) < 0)
        return FALSE;
    m_icons.push_back({pPage, hBitmap});
    m_iconTransparency.push_back(crTransparent);
    return TRUE;
}

CWnd* CTreePropSheet::GetPageTreeControl() const {
    HWND tree = button(AFX_IDC_TREE_CONTROL);
    return tree ? CWnd::FromHandle(tree) : nullptr;
}

void CTreePropSheet::LayOutTemplate(DialogTemplate& t, SIZE page) {
    // A wizard, or a sheet with the tree mode off, keeps the ordinary layout.
    if (!m_bTreeViewMode || isWizard()) {
        CPropertySheet::LayOutTemplate(t, page);
        return;
    }
    // The tree is as wide as asked in pixels; the layout is in dialog units.
    SIZE units = DialogBaseUnits(t.face, t.pointSize);
    // A horizontal dialog unit is a quarter of the base width, and the result is rounded up. 100
    // pixels at a base width of 6 give (400 + 5) / 6 = 67 units.
    auto treeCx = static_cast<short>((m_nTreeWidth * 4 + units.cx - 1) / units.cx);
    auto cx = static_cast<short>(page.cx), cy = static_cast<short>(page.cy);
    short captionCy = m_bPageCaption ? kTabHeader : 0;
    short pageLeft = static_cast<short>(kSheetMargin + treeCx + kTreeGap);
    t.items.push_back({AFX_IDC_TREE_CONTROL, WC_TREEVIEW, "",
                       static_cast<DWORD>(WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_BORDER | TVS_SHOWSELALWAYS),
                       kSheetMargin, kSheetMargin, treeCx, static_cast<short>(cy + captionCy)});
    // The caption takes the id after the tree's, by which PageActivated finds it. It is 2 units
    // lower than its strip, which leaves a gap above the page.
    if (m_bPageCaption)
        t.items.push_back({AFX_IDC_TREE_CONTROL + 1, WC_STATIC, "", static_cast<DWORD>(WS_VISIBLE | SS_LEFT),
                           pageLeft, kSheetMargin, cx, static_cast<short>(captionCy - 2)});
    m_pageArea = RECT{pageLeft, kSheetMargin + captionCy, pageLeft + cx, kSheetMargin + captionCy + cy};
    short y = static_cast<short>(kSheetMargin + captionCy + cy + kSheetMargin);
    t.cx = static_cast<short>(pageLeft + cx + kSheetMargin);
    addBottomRow(t, sheetButtons(m_psh.dwFlags), y);
}

// Converts the planned area alone, without looking for a tab control.
RECT CTreePropSheet::PageRect() const {
    RECT r = m_pageArea;
    ::MapDialogRect(m_hWnd, &r);
    return r;
}

void CTreePropSheet::PageActivated(int nPage) {
    CPropertySheet::PageActivated(nPage);
    HWND tree = button(AFX_IDC_TREE_CONTROL);
    // The tree is filled at the first activation, while m_items is still empty. m_items follows
    // the order of m_pages, so a page's index also finds its tree item.
    if (tree && m_items.empty()) {
        HIMAGELIST images = nullptr;
        if (m_bTreeImages && !m_icons.empty()) {
            images = ImageList_Create(32, 32, ILC_COLOR32 | ILC_MASK, static_cast<int>(m_icons.size()), 0);
            ::SendMessage(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
        }
        for (CPropertyPage* page : m_pages) {
            CString caption = pageCaption(page);
            TVINSERTSTRUCT insert{};
            insert.hParent = TVI_ROOT;
            insert.hInsertAfter = TVI_LAST;
            insert.item.mask = TVIF_TEXT | TVIF_PARAM;
            insert.item.pszText = const_cast<LPSTR>(static_cast<LPCTSTR>(caption));
            // OnNotify gets the page back from this pointer when the item is selected.
            insert.item.lParam = reinterpret_cast<LPARAM>(page);
            // Without an image list the loop ends at once. A page without an icon leaves the image
            // bits out of the mask.
            for (size_t i = 0; images && i < m_icons.size(); ++i)
                if (m_icons[i].first == page) {
                    int image = ImageList_AddMasked(images, m_icons[i].second, m_iconTransparency[i]);
                    insert.item.mask |= TVIF_IMAGE | TVIF_SELECTEDIMAGE;
                    insert.item.iImage = insert.item.iSelectedImage = image;
                }
            m_items.push_back(reinterpret_cast<HTREEITEM>(
                ::SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert))));
        }
    }
    // Selecting an item makes the tree report a change to OnNotify. That does not loop, because
    // SetActivePage has already set m_nActive to this page.
    if (tree && nPage < static_cast<int>(m_items.size()))
        ::SendMessage(tree, TVM_SELECTITEM, TVGN_CARET,
                      reinterpret_cast<LPARAM>(m_items[static_cast<size_t>(nPage)]));
    if (HWND caption = button(AFX_IDC_TREE_CONTROL + 1))
        ::SetWindowText(caption, pageCaption(GetPage(nPage)));
}

BOOL CTreePropSheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* nmhdr = reinterpret_cast<NMHDR*>(lParam);
    // A tree emptied while the sheet closes changes its selection too; only a shown sheet follows it.
    if (nmhdr->idFrom == AFX_IDC_TREE_CONTROL && nmhdr->code == TVN_SELCHANGED && IsWindowVisible()) {
        auto* tv = reinterpret_cast<NMTREEVIEW*>(lParam);
        auto* page = reinterpret_cast<CPropertyPage*>(tv->itemNew.lParam);
        int index = GetPageIndex(page);
        // When the page change fails, the selection goes back to the page still shown. The
        // notification this causes finds index equal to m_nActive and does nothing more.
        if (index >= 0 && index != m_nActive && !SetActivePage(index) &&
            m_nActive < static_cast<int>(m_items.size()))
            ::SendMessage(nmhdr->hwndFrom, TVM_SELECTITEM, TVGN_CARET,
                          reinterpret_cast<LPARAM>(m_items[static_cast<size_t>(m_nActive)]));
        *pResult = 0;
        return TRUE;
    }
    return CPropertySheet::OnNotify(wParam, lParam, pResult);
}
