/*
 * Keeps one current pane out of a quote panel and up to three index charts, and forwards the
 * view's events, asks and answers to it. The constructor and loading go through CreateChildren,
 * which first fits the mode to the instrument; SetMode takes the mode as given. A switch has a
 * fixed order: the old pane leaves the view, mode and currentPane change, then the new pane is
 * attached and laid out. Panes are kept once made, so going back to one reuses it. With no current
 * pane the forwarders answer with a default.
 */
#include "lmr/chart/right/right_panel_manager.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/right/cut_r_major_index.h"
#include "lmr/chart/right/draw_bottom_panel.h"
#include "lmr/tables/command_ids.h"

#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"

#include <cstring>

IMPLEMENT_SERIAL(CCutRMainManager, CCutBase, 0)

namespace {

// 17 is not in this list, yet SetMode accepts it: a manager built with 17 for an index has no
// current pane, while SetMode(17) shows the quote panel.
bool IsQuotePanelMode(int mode) {
    return mode == 3 || mode == 4 || mode == 15 || mode == 18 || mode == 19;
}

// The tab commands that belong to windows of the page rather than to the quote panel.
bool IsQuotePanelTab(int id) {
    // An id outside kBottomTabCommands fails at once; the dealer to level-2 range is excluded with
    // both its ends.
    return kBottomTabCommands.Contains(id) && id != kBottomPageWindowCommand &&
           id != kBottomOtherPageWindowCommand && !kBottomPageWindowCommands.Contains(id) &&
           !(id >= static_cast<int>(kBottomDealerCommand) &&
             id <= static_cast<int>(kBottomLevel2TicksCommand));
}

} // namespace

CCutRMainManager::CCutRMainManager() = default;

CCutRMainManager::CCutRMainManager(int pageMode, StockUserInfo* stock, CUOView* view)
    : CCutBase(RECT{}, view), mode(pageMode) {
    // The stock is set before the children are made, because GetIndexPane builds its charts from
    // m_ownStock and not from a parameter.
    SetStock(stock);
    CreateChildren(stock);
}

// m_arFigures holds the hidden panes as well as the shown one; being in it does not mean being in
// the view's object list.
void CCutRMainManager::AddChildPane(CCutBase* pane) {
    m_arFigures.push_back(pane);
    pane->SetView(m_view);
}

// Makes the pane on first use and remembers it in the caller's slot. If the maker returns null the
// slot stays empty, the caller gets null as its current pane, and the next request tries again.
CCutBase* CCutRMainManager::GetIndexPane(CCutBase** slot, RightIndexPaneKind kind) {
    if (*slot == nullptr) {
        *slot = RightIndexPaneFactory ? RightIndexPaneFactory(kind, RECT{}, m_ownStock.get(), m_view)
                                      : MakeRightIndexPane(kind, RECT{}, m_ownStock.get(), m_view);
        if (*slot != nullptr)
            AddChildPane(*slot);
    }
    return *slot;
}

void CCutRMainManager::CreateChildren(StockUserInfo* stock) {
    // Made for index pages too, since SetMode and OnTabCommand can switch to it later and SetMode
    // uses the pointer without a check. CreateChildren must therefore have run before SetMode
    // picks a quote mode.
    if (bottomPanel == nullptr) {
        bottomPanel = new CCutRBottom(RECT{}, stock, m_view);
        AddChildPane(bottomPanel);
    }
    // The mode must be fitted before the choice below: 6 with an ordinary stock becomes 3 and gets
    // the quote panel, not the trend chart.
    mode = ModeForStock(mode, stock);
    if (IsQuotePanelMode(mode)) {
        currentPane = bottomPanel;
        bottomPanel->SetMode(mode);
    } else if (mode == 5) {
        currentPane = GetIndexPane(&indexTechPane, RightIndexPaneKind::Tech);
    } else if (mode == 6) {
        currentPane = GetIndexPane(&indexTrendPane, RightIndexPaneKind::Trend);
    } else if (mode == 7 || mode == 9) {
        currentPane = GetIndexPane(&indexAdlPane, RightIndexPaneKind::Adl);
    } else {
        // Reached for example by 2 or 17 with an index; the manager then works without a pane.
        currentPane = nullptr;
    }
}

// Modes 3, 4, 15, 18 and 19 pass unchanged, as does any mode for an index or a null stock. So 7
// stays 7 for an index but becomes 3 for an ordinary stock.
int CCutRMainManager::ModeForStock(int mode, const StockUserInfo* stock) {
    // An ordinary instrument is always shown with the quote panel, whatever page came before.
    if (mode != 18 && mode != 19 && stock != nullptr && !IsShSzIndex(stock->code.market) && mode != 3 &&
        mode != 4 && mode != 15)
        return 3;
    return mode;
}

// Compares fitted modes, so a page of kind 6 for an ordinary stock counts as already shown when
// the manager is in mode 3.
BOOL CCutRMainManager::ShowsKind(int kind, const StockUserInfo* stock) const {
    return currentPane != nullptr && mode == ModeForStock(kind, stock);
}

// Must run while currentPane still names the old pane. It empties the view's whole object list but
// keeps the pointer, so a pane that is to stay visible has to be attached again.
void CCutRMainManager::LeaveView() {
    if (currentPane == nullptr)
        return;
    currentPane->RemoveFromView(FALSE, FALSE);
    if (m_view != nullptr)
        m_view->RemoveAllObjects();
}

void CCutRMainManager::ShowCurrentPane(BOOL withTabBar) {
    if (currentPane == nullptr)
        return;
    // IsShowingBottom reads mode, so the new mode has to be stored before this call.
    if (withTabBar && m_view != nullptr)
        m_view->ShowRightTabBar(IsShowingBottom());
    AttachCurrentPane(m_view);
    // An empty rectangle means no place has been given yet; the later SetRect lays the pane out
    // then.
    if (!::IsRectEmpty(&m_rect))
        currentPane->SetRect(m_rect, m_view);
}

int CCutRMainManager::SetMode(int newMode) {
    LeaveView();
    // Stored even when the switch does not know it: after SetMode(42) GetMode returns 42.
    mode = newMode;
    switch (newMode) {
    case 3:
    case 4:
    case 15:
    case 17:
    case 18:
    case 19:
        currentPane = bottomPanel;
        bottomPanel->SetMode(newMode);
        break;
    case 5:
        // In a split view mode 5 shares the trend chart with mode 6.
        currentPane = m_view != nullptr && m_view->TestState(CUOView::kSplitState)
                          ? GetIndexPane(&indexTrendPane, RightIndexPaneKind::Trend)
                          : GetIndexPane(&indexTechPane, RightIndexPaneKind::Tech);
        break;
    case 6:
        currentPane = GetIndexPane(&indexTrendPane, RightIndexPaneKind::Trend);
        break;
    case 7:
    case 9:
        currentPane = GetIndexPane(&indexAdlPane, RightIndexPaneKind::Adl);
        break;
    default:
        // The old pane stays current, detached from the view.
        return 0;
    }
    ShowCurrentPane(TRUE);
    return 0;
}

// In an unsplit view with a pane the command only selects a tab, and is ignored if an index chart
// is shown. In a split view, or without a pane, the command first decides whether the quote panel
// is shown at all; mode stays as it was.
int CCutRMainManager::OnTabCommand(int commandId) {
    if (currentPane == nullptr || (m_view != nullptr && m_view->TestState(CUOView::kSplitState))) {
        LeaveView();
        currentPane = IsQuotePanelTab(commandId) ? bottomPanel : nullptr;
        ShowCurrentPane(FALSE);
    }
    if (currentPane != nullptr && currentPane == bottomPanel)
        return bottomPanel->SetTab(commandId);
    return 0;
}

CUOBase* CCutRMainManager::GetTabFigure(int id) {
    return bottomPanel != nullptr ? bottomPanel->GetTabFigure(id) : nullptr;
}

// Compares with the shown pane's instrument, so 0 can also mean that no pane is shown.
int CCutRMainManager::StockDiffers(const StockUserInfo* stock) {
    const StockUserInfo* own = GetStock();
    if (own == nullptr || stock == nullptr)
        return 0;
    return std::memcmp(&own->code, &stock->code, sizeof(CodeInfo));
}

// Goes by mode, not by currentPane: 18 and 19 show the quote panel but answer FALSE, so SetMode
// turns the tab bar off for them.
BOOL CCutRMainManager::IsShowingBottom() const {
    return mode == 3 || mode == 4 || mode == 15 || mode == 17;
}

void CCutRMainManager::Serialize(CArchive& ar) {
    CCutBase::Serialize(ar);
    if (ar.IsStoring()) {
        ar << mode;
        return;
    }
    ar >> mode;
    // Runs after the base has been read, as it needs the instrument. The mode is fitted again
    // here: a stored 7 comes back as 3 for an ordinary stock.
    CreateChildren(m_ownStock.get());
}

void CCutRMainManager::OnAnswer(const AnswerView& received, CUOView* view) {
    if (currentPane != nullptr)
        currentPane->HandAnswer(received, view);
}

BOOL CCutRMainManager::SetRect(const RECT& rect, CUOView* view) {
    const BOOL changed = CUODrawObj::SetRect(rect, view);
    if (changed)
        Layout(rect, view, 0);
    return changed;
}

int CCutRMainManager::Layout(const RECT& rect, CUOView* view, int) {
    if (currentPane != nullptr)
        currentPane->SetRect(rect, view);
    if (view != nullptr)
        view->RedrawObject(this);
    return 1;
}

BOOL CCutRMainManager::OnMouseWheel(UINT flags, short delta, int x, int y) {
    return currentPane != nullptr && currentPane->OnMouseWheel(flags, delta, x, y);
}

BOOL CCutRMainManager::OnLButtonDown(UINT flags, int x, int y, CUOView* view) {
    return currentPane != nullptr && currentPane->OnLButtonDown(flags, x, y, view);
}

BOOL CCutRMainManager::OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) {
    return currentPane != nullptr && currentPane->OnLButtonDblClk(flags, x, y, view);
}

BOOL CCutRMainManager::OnLButtonUp(UINT flags, int x, int y, CUOView* view) {
    return currentPane != nullptr ? currentPane->OnLButtonUp(flags, x, y, view) : FALSE;
}

BOOL CCutRMainManager::OnMouseMove(UINT flags, int x, int y, CUOView* view) {
    return currentPane != nullptr ? currentPane->OnMouseMove(flags, x, y, view) : FALSE;
}

BOOL CCutRMainManager::OnContextMenu(UINT flags, int x, int y, CUOView* view, int* result) {
    return currentPane != nullptr && currentPane->OnContextMenu(flags, x, y, view, result);
}

BOOL CCutRMainManager::OnSetCursor(int hit, int x, int y) {
    if (currentPane != nullptr)
        currentPane->OnSetCursor(hit, x, y);
    // The pane's own answer is dropped.
    return FALSE;
}

BOOL CCutRMainManager::OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) {
    return currentPane != nullptr ? currentPane->OnKeyDown(key, repeat, flags, view) : FALSE;
}

StockUserInfo* CCutRMainManager::GetStock() {
    // Null without a pane, even if the manager was built with an instrument.
    return currentPane != nullptr ? currentPane->GetStock() : nullptr;
}

BOOL CCutRMainManager::AttachToView(CUOView* view, BOOL) {
    // The flag for adding the manager itself is ignored; only the pane joins the view.
    AttachCurrentPane(view);
    return TRUE;
}

void CCutRMainManager::AttachCurrentPane(CUOView* view) {
    if (currentPane == nullptr || view == nullptr)
        return;
    currentPane->AttachToView(view, TRUE);
    // The page hands its answers to the active objects of its list, and the manager is not in
    // it: the shown pane takes them in the manager's stead.
    currentPane->AddFlag(CUOView::kActiveObjectFlag);
}

BYTE* CCutRMainManager::MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int askId,
                                std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                                std::vector<int>* lengths) {
    if (currentPane == nullptr) {
        // The length is zeroed so that the caller does not read a stale one beside the null
        // packet.
        if (outLength != nullptr)
            *outLength = 0;
        return nullptr;
    }
    return currentPane->MakeAsk(stock, serial, outLength, askId, stocks, packets, lengths);
}

BOOL CCutRMainManager::OnCommand(UINT id, int code) {
    return currentPane != nullptr ? currentPane->OnCommand(id, code) : FALSE;
}

std::vector<InfoIndexSub>* CCutRMainManager::GetInfoIndexList() {
    return currentPane != nullptr ? currentPane->GetInfoIndexList() : nullptr;
}

void CCutRMainManager::Show(int flag) {
    if (currentPane != nullptr)
        currentPane->Show(flag);
}

void CCutRMainManager::RedrawWithChildren(CUOView* view, int part, int count) {
    if (currentPane != nullptr)
        currentPane->RedrawWithChildren(view, part, count);
}

int CCutRMainManager::TrackPaneMenu() {
    return currentPane != nullptr ? currentPane->TrackPaneMenu() : CCutBase::TrackPaneMenu();
}

int CCutRMainManager::OnSubCommand(int command, int argument) {
    return currentPane != nullptr ? currentPane->OnSubCommand(command, argument) : 0;
}

BOOL CCutRMainManager::ChangeStock(StockUserInfo* stock) {
    return currentPane != nullptr ? currentPane->ChangeStock(stock) : FALSE;
}

BOOL CCutRMainManager::RefreshStock(const StockUserInfo* stock) {
    return currentPane != nullptr ? currentPane->RefreshStock(stock) : FALSE;
}

CString CCutRMainManager::GetHelpTextAt(int x, int y) {
    return currentPane != nullptr ? currentPane->GetHelpTextAt(x, y) : GetHelpText();
}
