// The information-tree bar's formula and hypertext pages, and the tab strip's notices, which bring up
// the page of the tab the user picked.
#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/frame/api_compile.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "common/controls/zov_base_dialog.h"
#include "common/formula/express_request.h"
#include "platform/controls/tree_view.h"

#include <algorithm>

namespace {

constexpr const char* kHyperTextAddressKey = "左边超文本页签-地址";
constexpr const char* kHyperTextCaptionKey = "左边超文本页签-名称";
constexpr const char* kDefaultHyperTextAddress = "leftInfo.htm";
// The strip's own items: the list of its tabs, and one that is the strip's alone.
constexpr int kTabListItem = 4096;
constexpr int kStripOwnItem = 8192;

CString ReadPageText(const char* key, const char* byDefault) {
    return ReadIniStringDefault(CDlgToolBarInfoTree::kOptionsSection, key, byDefault,
                                GetAdvanceFileCfgPath());
}

} // namespace

// Does nothing when a panel is already open or no kit is installed. The address is kept in a
// member because ShowTabPage loads it again when the tab is picked.
void CDlgToolBarInfoTree::MakeHyperTextPage() {
    HyperTextPageKit* kit = HyperTextPages.Get();
    if (m_pHyperTextPage != nullptr || kit == nullptr)
        return;
    m_hyperTextAddress = ReadPageText(kHyperTextAddressKey, kDefaultHyperTextAddress);
    const CString caption = ReadPageText(kHyperTextCaptionKey, kFormulaCaption);
    CZovBaseDialog* page = kit->Make(this, &m_pHyperTextPage, m_hyperTextAddress);
    if (page == nullptr)
        return;
    m_pHyperTextPage = page;
    // The kit gets the address of m_pHyperTextPage and that pointer may be cleared when the panel
    // closes. This second copy stays, so DropClosedHyperTextPage can still find the list entry.
    m_pHyperTextEntry = page;
    m_pages.push_back(page);
    AddTab(caption, page, kHyperTextTab);
}

// An empty m_pHyperTextPage with the entry still set means the panel has gone. The entry then
// points to a dead object and must not be dereferenced. Clearing it makes further calls do
// nothing.
void CDlgToolBarInfoTree::DropClosedHyperTextPage() {
    if (m_pHyperTextPage != nullptr || m_pHyperTextEntry == nullptr)
        return;
    std::erase(m_pages, m_pHyperTextEntry);
    if (m_pCurrentPage == m_pHyperTextEntry)
        m_pCurrentPage = nullptr;
    m_pHyperTextEntry = nullptr;
}

void CDlgToolBarInfoTree::MakeFormulaPage() {
    // A program whose formula library did not load has no formula page.
    if (m_pFormulaPage != nullptr || !GetApiCompile().IsLoaded())
        return;
    ExpressRequest request;
    request.Init(kFormulaTreeRequest);
    request.owner = this;
    m_pFormulaPage = reinterpret_cast<CWnd*>(GetApiCompile().OpenExpress(0, &request));
    if (m_pFormulaPage == nullptr)
        return;
    // Listed before the strip is checked, so ShowPage can manage the page even when the bar has no
    // tabs.
    m_pages.push_back(m_pFormulaPage);
    if (!m_pTabs)
        return;
    if (auto* tree = dynamic_cast<CTreeCtrl*>(m_pFormulaPage)) {
        tree->SetBkColor(ChartColor("资讯背景颜色"));
        tree->SetTextColor(ChartColor("资讯前景颜色"));
    }
    AddTab(kFormulaCaption, m_pFormulaPage, kFormulaTab);
}

// A double click is taken without any action, and a close click sends the main window the bar's
// command. Any other code brings the page up.
LRESULT CDlgToolBarInfoTree::ShowTabPage(int code, CWnd* page, int kind) {
    if (page == nullptr)
        return 0;
    if (code == kTabNotifyDoubleClick)
        return 1;
    if (code == kTabNotifyClose) {
        if (CMainFrame* main = GetMainFrameObject(); main != nullptr && main->m_hWnd != nullptr)
            main->SendMessage(WM_COMMAND, kInfoTreeCommand, 0);
        return 1;
    }
    ShowPage(page, TRUE);
    HyperTextPageKit* kit = HyperTextPages.Get();
    // ShowPage has just dropped a closed panel, and m_pHyperTextPage is null by then, so the
    // comparison keeps Revisit from being called on a dead page.
    if (kind == kHyperTextTab && page == m_pHyperTextPage && kit != nullptr)
        kit->Revisit(m_pHyperTextPage, m_hyperTextAddress);
    return 1;
}

// The meaning of wParam depends on the code: for the two leading clicks it points to the strip's
// item, otherwise it is a tab index. The code must therefore be known before wParam is used. A
// missing notice counts as a plain selection.
LRESULT CDlgToolBarInfoTree::OnActiveTabChanged(WPARAM wParam, LPARAM lParam) {
    const auto* notice = reinterpret_cast<const TabNotifyInfo*>(lParam);
    const int code = notice != nullptr ? notice->code : kTabNotifySelect;
    if (code == kTabNotifyHover || !m_pTabs)
        return 0;
    if (code == kTabNotifyLeadingClick || code == kTabNotifyLeadingRightClick) {
        const auto* item = reinterpret_cast<const ZovTCItem*>(wParam);
        if (item == nullptr)
            return 0;
        if (item->id == kStripOwnItem)
            return 1;
        if (item->id == kTabListItem) {
            // The menu's result counts from 1, and 0 or less means that nothing was chosen: a
            // result of 3 shows the page of tab 2.
            const int chosen = m_pTabs->PopupItemMenu(-1, -1);
            TabItemRecord record;
            record.mask = TabItemRecord::kMaskParam;
            if (chosen > 0 && m_pTabs->GetItem(chosen - 1, &record))
                ShowPage(reinterpret_cast<CWnd*>(record.param), TRUE);
            return 1;
        }
        return ShowTabPage(code, reinterpret_cast<CWnd*>(item->param), item->id);
    }
    const int index = static_cast<int>(static_cast<LONG_PTR>(wParam));
    TabItemRecord record;
    record.mask = TabItemRecord::kMaskParam | TabItemRecord::kMaskId;
    // An index of -1 names no tab, and an index the strip cannot resolve is dropped the same way.
    if (index == -1 || !m_pTabs->GetItem(index, &record))
        return 0;
    return ShowTabPage(code, reinterpret_cast<CWnd*>(record.param), record.image);
}

// Passes the notice on to OnActiveTabChanged unless wParam merely repeats the code, and ignores
// what that call returns. The result is 1 only when both wParam and the code report a right click
// outside the tabs.
LRESULT CDlgToolBarInfoTree::OnActiveTabRightUp(WPARAM wParam, LPARAM lParam) {
    const auto* notice = reinterpret_cast<const TabNotifyInfo*>(lParam);
    if (notice == nullptr)
        return 0;
    const int code = notice->code;
    if (static_cast<LONG_PTR>(wParam) != code)
        OnActiveTabChanged(wParam, lParam);
    return static_cast<LONG_PTR>(wParam) == kTabNotifyRightClickOutside &&
           code == kTabNotifyRightClickOutside;
}
