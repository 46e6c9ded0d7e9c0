/*
 * Keeps a row of tabs in step with the pages of a right-hand view. Each tab carries its page id as
 * the item parameter, and every search for a tab goes by that id, which AddPageTab keeps unique.
 * Page windows belong to the view: the strip creates them, hands them over and afterwards reaches
 * them only through RightPageHost. Until a view is set by SetOwnerView or AddSmallWindowPage, tabs
 * can be added but no page is shown or hidden.
 */
#include "lmr/ui/tab_right.h"
#include "lmr/tables/command_ids.h"

#include "lmr/grid/def_right_base.h"
#include "lmr/grid/right_page_host.h"
#include "lmr/info/web/right_tab_captions.h"

#include "platform/base/runtime_class.h"

IMPLEMENT_DYNCREATE(CTabRight, CZovCoolTab)

namespace {
constexpr DWORD kPageTabFlags = 9;
constexpr int kCaptionMargin = 3;
constexpr int kPlaceHolderPage = 0;

// The ids whose page is a small window of its own; 40035 has a tab only.
bool IsSmallWindowPage(int pageId) {
    // Both ends are inclusive. The bounds are cast to int so that a negative id stays below them
    // instead of turning into a huge unsigned number.
    const auto within = [pageId](UINT first, UINT last) {
        return pageId >= static_cast<int>(first) && pageId <= static_cast<int>(last);
    };
    return within(kBottomFinanceCommand, kBottomValueCommand) ||
           within(kBottomForecastCommand, kBottomMovesCommand);
}

// Foreign exchange and the outer-market bourses have no price table.
bool HasNoPriceTable(WORD market) {
    if ((market & 0xF000) == 0x8000)
        return true;
    // The low four bits don't count: 0x5621 becomes 0x5620 and matches, while 0x5630 isn't listed
    // and keeps its price table.
    switch (market & 0xFFF0) {
    case 0x5C00:
    case 0x5220:
    case 0x5600:
    case 0x5620:
    case 0x5610:
    case 0x5650:
    case 0x5660:
        return true;
    default:
        return false;
    }
}
} // namespace

CString GetRightTabTitle(int pageId) {
    return pageId < 0 ? CString() : GetRightTabCaption(static_cast<UINT>(pageId), FALSE);
}

CTabRight::CTabRight() : CZovCoolTab(kStyleTop) {
    SetStyleWord(kBarStyle);
    SetCaptionMargin(kCaptionMargin);
    // Lets the place holder tab occupy an index without being drawn.
    SkipEmptyCaptions();
    SetNamePrefix("右小图-");
}

// Null without a view and also for a view that isn't a RightPageHost, so callers must test the
// result.
RightPageHost* CTabRight::Host() const {
    return dynamic_cast<RightPageHost*>(m_ownerView);
}

int CTabRight::PageIdOfTab(int index) const {
    TabItemRecord record{};
    record.mask = TabItemRecord::kMaskParam;
    return GetItem(index, &record) ? static_cast<int>(record.param) : -1;
}

int CTabRight::FindPageTab(int pageId) {
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetTCItem(i) != nullptr && PageIdOfTab(i) == pageId)
            return i;
    return -1;
}

// Adds to the tabs already there; ids that have a tab are skipped. A null view only clears the
// pointer.
void CTabRight::SetOwnerView(CWnd* view, const std::vector<int>* pageIds) {
    m_ownerView = view;
    if (view == nullptr)
        return;
    const std::vector<int> defaults{kBottomTicksCommand, kBottomPriceTableCommand};
    const std::vector<int>& ids = pageIds != nullptr ? *pageIds : defaults;
    for (size_t i = 0; i < ids.size(); ++i)
        AddPageTab(GetRightTabTitle(ids[i]), ids[i], static_cast<int>(i));
}

int CTabRight::ResetForMarket(int, int value, WORD market) {
    m_lastValue = value;
    m_lastMarket = market;
    // Must run before the new tabs are added, because it finds the old windows through the old
    // tabs' ids.
    HideAllPages();
    AddPageTab(GetRightTabTitle(kBottomTicksCommand), kBottomTicksCommand, 0);
    if (HasNoPriceTable(market))
        AddPageTab(CString(), kPlaceHolderPage, 1);
    else
        AddPageTab(GetRightTabTitle(kBottomPriceTableCommand), kBottomPriceTableCommand, 1);
    ShowFirstPage();
    ResetFirstVisible();
    return 1;
}

CDefRightBase* CTabRight::AddSmallWindowPage(CWnd* view, int pageId, int position) {
    if (pageId == -1)
        pageId = kBottomFormCommand;
    if (view == nullptr)
        return nullptr;
    m_ownerView = view;
    CDefRightBase* made = nullptr;
    RightPageHost* host = Host();
    if (IsSmallWindowPage(pageId) && host != nullptr) {
        made = host->FindPageWindow(pageId);
        if (made == nullptr) {
            std::unique_ptr<CDefRightBase> window = CreateRightPanel(static_cast<UINT>(pageId));
            if (window != nullptr && window->Create(view, static_cast<UINT>(pageId))) {
                // The raw pointer is taken first, since the move leaves window empty. If Create
                // fails, the window is dropped here, but the tab is still added.
                made = window.get();
                host->AddPageWindow(pageId, std::move(window));
            }
        }
    }
    AddPageTab(GetRightTabTitle(pageId), pageId, position);
    return made;
}

// An existing tab keeps its caption and position, even when the call names others.
int CTabRight::AddPageTab(const CString& caption, int pageId, int position) {
    if (FindPageTab(pageId) != -1)
        return 1;
    TabInsertRecord record;
    record.flags = kPageTabFlags;
    record.id = 0;
    record.text = caption;
    record.param = pageId;
    record.position = position == -1 ? GetItemCount() : position;
    return InsertItem(record);
}

void CTabRight::HideAllPages() {
    if (RightPageHost* host = Host())
        for (int i = 0; i < GetItemCount(); ++i)
            if (CDefRightBase* window = host->FindPageWindow(PageIdOfTab(i)))
                if (::IsWindow(window->m_hWnd))
                    window->ShowWindow(SW_HIDE);
    // The ids are gone after this, so the hiding has to come first.
    DeleteAllItems();
}

int CTabRight::RemovePage(int pageId) {
    if (m_ownerView == nullptr)
        return 0;
    const int index = FindPageTab(pageId);
    if (index == -1)
        return -1;
    DeleteItem(index);
    if (RightPageHost* host = Host())
        if (CDefRightBase* window = host->FindPageWindow(pageId))
            if (::IsWindow(window->m_hWnd) && window->IsWindowVisible())
                window->ShowWindow(SW_HIDE);
    return index;
}

void CTabRight::ShowFirstPage() {
    RightPageHost* host = Host();
    if (host == nullptr || GetTCItem(0) == nullptr)
        return;
    // The tab becomes current only if the view reports that it showed the table.
    if (host->ShowPanelTable(PageIdOfTab(0)))
        SetCurSel(0);
}
