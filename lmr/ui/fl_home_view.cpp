/*
 * Shows a two by two splitter of block pages, with a table in each left pane and a page that
 * follows it on the right. OnInitialUpdate builds the grid, opens the index table, then the member
 * table from the index in focus, and links the panes. The first timer then asks the frame for data
 * and moves m_state to kRequested. Answers go round the panes through OnAcceptData, and the first
 * one that is not from the local store moves the state to kAnswered and starts the second timer,
 * which makes the index grid follow its focus.
 */
#include "lmr/ui/fl_home_view.h"

#include "lmr/grid/table_base_wnd.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/grid/view_block_page.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/st_splitter_wnd.h"

#include "common/config/comm_notify_record.h"
#include "common/formula/output_line.h"
#include "common/formula/stock_link_param.h"
#include "platform/window/message_map.h"
#include "platform/window/window_api.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CFLHomeView, CViewCutPage)

BEGIN_MESSAGE_MAP(CFLHomeView, CViewCutPage)
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr int kGridStyle = 4;
// The splitter's colour: the page frame's split colour of the settings.
constexpr short kGridColourId = 135;
constexpr DWORD kOpeningState = 2;
constexpr SIZE kWideCell{400, 300};
constexpr SIZE kNarrowCell{100, 300};

const COLORREF* GridColourSource() {
    ColorProperty* entry = GetPublicData()->GetColorProperty(kGridColourId);
    return entry != nullptr ? &entry->colour : nullptr;
}

CTableBaseWnd* LinkedTableOf(CViewBlockPage* pane) {
    return pane != nullptr ? dynamic_cast<CTableBaseWnd*>(pane->GetLinkedWindow()) : nullptr;
}

} // namespace

ST_SplitterWnd* CFLHomeView::Splitter() const {
    // The cast is unchecked, so m_pSplitter must hold an ST_SplitterWnd, as BuildGrid sees to.
    return static_cast<ST_SplitterWnd*>(m_pSplitter);
}

// Gives null when there is no splitter, when its window is gone or when the pane is of another
// class.
CViewBlockPage* CFLHomeView::GetPane(int row, int column) const {
    ST_SplitterWnd* splitter = Splitter();
    if (splitter == nullptr || !::IsWindow(splitter->m_hWnd))
        return nullptr;
    return dynamic_cast<CViewBlockPage*>(splitter->GetPane(row, column));
}

void CFLHomeView::OnInitialUpdate() {
    CViewCutPage::OnInitialUpdate();
    // Without the grid no timer starts, so no data is requested. After success the four panes are
    // known to exist, which is why they are used below without a test.
    if (!BuildGrid())
        return;
    CViewBlockPage* indexes = GetPane(0, 0);
    CViewBlockPage* members = GetPane(1, 0);
    CViewBlockPage* indexFollower = GetPane(0, 1);
    CViewBlockPage* memberFollower = GetPane(1, 1);

    StockLinkParam link{};
    link.type = kSectorType;
    link.flags = kIndexFlags;
    link.code.market = kSectorIndexMarket;
    OpenInPane(indexes, link, true);
    CTableBaseWnd* indexTable = LinkedTableOf(indexes);
    // Without an index grid the member table stays unopened, and the followers are opened with the
    // link as the indexes left it.
    if (indexTable != nullptr && indexTable->GetGrid() != nullptr) {
        CUOGridTable* grid = indexTable->GetGrid();
        grid->SetColumnGroup(kIndexColumnGroup);
        // Drops the market set for the index table, so the member table is opened by the name
        // alone. With no stock in focus the name stays zero.
        std::memset(&link, 0, sizeof link);
        if (const StockUserInfo* current = grid->GetFocusStock())
            std::memcpy(link.name, current->code.code, sizeof current->code.code);
        link.type = kSectorType;
        link.flags = kMemberFlags;
        OpenInPane(members, link, true);
        // The member table is looked up only after OpenInPane has opened its page.
        grid->SetLinkedTable(LinkedTableOf(members));
    }
    // Only the type and flags are replaced; both followers take the rest of the link from the
    // steps above.
    link.type = kFollowType;
    link.flags = kFollowFlags;
    OpenInPane(indexFollower, link, false);
    OpenInPane(memberFollower, link, false);

    indexes->AddLinkedPage(indexFollower);
    members->AddLinkedPage(memberFollower);
    indexes->AddToRequestGroup(indexFollower);
    indexes->AddToRequestGroup(members);
    SetTimer(FirstTimerId(), kTimerMillis, nullptr);
}

bool CFLHomeView::BuildGrid() {
    auto* splitter = new ST_SplitterWnd(0, TRUE);
    // Set before the panes are made, because GetPane reads it in the loop below.
    m_pSplitter = splitter;
    splitter->SetSplitStyle(kGridStyle, GridColourSource(), 0);
    bool built = splitter->CreateStatic(this, 2, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST) != FALSE;
    const struct {
        int row, column;
        SIZE size;
    } cells[] = {{0, 0, kWideCell}, {1, 0, kWideCell}, {0, 1, kNarrowCell}, {1, 1, kNarrowCell}};
    for (const auto& cell : cells) {
        if (!built)
            break;
        CCreateContext context;
        built =
            splitter->CreateView(cell.row, cell.column, RUNTIME_CLASS(CViewBlockPage), cell.size, &context) &&
            GetPane(cell.row, cell.column) != nullptr;
        if (built)
            GetPane(cell.row, cell.column)->OnInitialUpdate();
    }
    if (!built) {
        if (::IsWindow(splitter->m_hWnd))
            splitter->DestroyWindow();
        delete splitter;
        // Lets GetPane and OnAcceptData see that there is no splitter once it has been deleted.
        m_pSplitter = nullptr;
        return false;
    }
    CRect client;
    GetClientRect(&client);
    splitter->MoveWindow(&client, TRUE);
    splitter->RecalcLayout();
    return true;
}

void CFLHomeView::OpenInPane(CViewBlockPage* pane, const StockLinkParam& link, bool withTable) {
    // The state covers only the GotoStock call and is taken off again before the report is opened.
    if (withTable)
        pane->AddState(kOpeningState, FALSE);
    pane->GotoStock(&link, 1, 1, nullptr, 0);
    if (!withTable)
        return;
    pane->RemoveState(kOpeningState, FALSE);
    if (CTableBaseWnd* table = LinkedTableOf(pane)) {
        // OpenReport gets a copy, so the caller's link, which is used again for the next pane,
        // stays as it was.
        StockLinkParam opened = link;
        table->OpenReport(&opened, nullptr, 0);
    }
}

int CFLHomeView::ChangeCode(int, const StockUserInfo*, int, int) {
    return 0;
}

void CFLHomeView::OnTimer(UINT_PTR id) {
    if (id == FirstTimerId())
        OnFirstTimer();
    else if (id == SecondTimerId())
        OnSecondTimer();
    else
        CViewCutPage::OnTimer(id);
}

void CFLHomeView::OnFirstTimer() {
    // Windows timers repeat, so this one is stopped to make the request only once.
    KillTimer(FirstTimerId());
    if (CPageFrameBase* frame = GetPageFrame()) {
        frame->RequestPageData();
        // Without a page frame the state does not advance, and no answer can then start the second
        // timer.
        m_state = kRequested;
    }
}

void CFLHomeView::OnSecondTimer() {
    KillTimer(SecondTimerId());
    CTableBaseWnd* table = LinkedTableOf(GetPane(0, 0));
    if (table != nullptr && table->GetGrid() != nullptr)
        table->GetGrid()->FollowFocus(TRUE);
}

int CFLHomeView::OnAcceptData(WPARAM wParam, void* record) {
    ST_SplitterWnd* splitter = Splitter();
    CPageFrameBase* frame = GetPageFrame();
    // Only a whole answer goes round; its first part (data kind 1) comes before it with the same bytes.
    int length = 0;
    if (splitter == nullptr || frame == nullptr || WholePacketOf(record, &length) == nullptr)
        return 0;
    try {
        // The qualified call runs the CViewCutPage handling itself, even where a pane's own class
        // overrides it.
        for (int row = 0; row < splitter->GetRowCount(); ++row)
            for (int column = 0; column < splitter->GetColumnCount(); ++column)
                if (auto* pane = dynamic_cast<CViewCutPage*>(splitter->GetPane(row, column)))
                    pane->CViewCutPage::OnAcceptData(wParam, record);
    } catch (...) {
        // A pane that fails on an answer ends this answer's round; the next answer goes round again.
    }
    // The local store answers at once from the disk; the sector's members are worth opening only
    // once a server has answered the first requests.
    if (m_state == kRequested && !frame->IsLocalAnswer(record)) {
        // Leaving kRequested makes this happen once: a local answer changes nothing, the first
        // server answer starts the timer, and later ones find kAnswered.
        m_state = kAnswered;
        SetTimer(SecondTimerId(), kTimerMillis, nullptr);
    }
    // Marks an answer that was handed round, even if a pane failed on it; an answer turned away
    // above gives 0.
    return -2;
}
