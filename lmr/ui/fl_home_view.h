#pragma once
// The page "板块热点追踪" (sector hot-spot tracking): a two-by-two grid of sector panes. The sector
// indexes at the upper left, the members of the sector chosen there below them, and beside each a
// narrow pane that follows the instrument chosen on its left. The page draws nothing of its own: it
// builds and wires the grid, hands every answer to the four panes, and uses two one-second timers
// to start the first requests and, once data came, to open the first sector's members.
#include "lmr/views/view_cut_page/view_cut_page.h"

class CViewBlockPage;
class ST_SplitterWnd;

class CFLHomeView : public CViewCutPage {
    DECLARE_DYNCREATE(CFLHomeView)
public:
    // The link records the panes open.
    static constexpr LONG kSectorType = 272;
    static constexpr LONG kIndexFlags = 320;
    static constexpr LONG kMemberFlags = 512;
    static constexpr WORD kSectorIndexMarket = 0x110E;
    static constexpr LONG kFollowType = 96;
    static constexpr LONG kFollowFlags = 48;
    static constexpr char kIndexColumnGroup[] = "板块指数列分组";
    static constexpr UINT kTimerMillis = 1000;
    // 2 once the first timer ran, 3 once the first answer after it came.
    enum State : BYTE { kBuilt = 0, kRequested = 2, kAnswered = 3 };

    void OnInitialUpdate() override;
    int OnAcceptData(WPARAM wParam, void* record) override;
    // A new instrument given to the page itself moves none of its panes.
    int ChangeCode(int kind, const StockUserInfo* stock, int send, int scope) override;

    BYTE GetState() const { return m_state; }
    // The pane of a cell, null without the grid.
    CViewBlockPage* GetPane(int row, int column) const;
    UINT_PTR FirstTimerId() const { return reinterpret_cast<UINT_PTR>(this); }
    UINT_PTR SecondTimerId() const { return FirstTimerId() + 1; }

protected:
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    bool BuildGrid();
    void OpenInPane(CViewBlockPage* pane, const StockLinkParam& link, bool withTable);
    void OnFirstTimer();
    void OnSecondTimer();

    ST_SplitterWnd* Splitter() const;
    BYTE m_state = kBuilt;
};
