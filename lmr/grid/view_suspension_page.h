#pragma once
// The floating watch board (悬浮看盘): a narrow information list on the left and a grid of up to
// sixteen charts on the right, the charts' instruments, view flags and indicators kept in
// "MultiSeting.ini", the left column's visibility in "UserSeting.ini". Both halves' requests travel
// in one batch.
#include "lmr/views/muti_object_info.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <memory>
#include <vector>

class CViewSuspensionPage : public CViewCutPage {
    DECLARE_DYNCREATE(CViewSuspensionPage)
public:
    static constexpr int kLeftColumnWidth = 328;
    static constexpr int kColumnMinimum = 4;
    static constexpr LONG kBoardRecordFlags = 768;
    static constexpr DWORD kBoardBatchFlags = 1;
    // The left view's state bit of a shown user-defined contract window.
    static constexpr DWORD kUserDefinedShown = 0x4000;

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}
    // Answers go to the right chart grid.
    int OnAcceptData(WPARAM wParam, void* record) override;
    void SendRequests() override;

    // Reads the charts (writing the defaults first when there are none).
    void LoadBoardSettings();
    // The right view lays the charts out as its grid's rows and columns allow.
    void ApplyToCharts();
    void ShowLeftColumn(BOOL show) override;
    // The two columns follow the page's size.
    void SetPageRect(RECT rect, int flag) override;
    void Reload();
    // The charts stored in "MultiSeting.ini" are no longer those the grid shows (another board or
    // the settings changed them): the board reads them again.
    BOOL RebuildStaleBoard() override;

    // The instruments in settings order, those the grid shows, and the charts the grid's cells
    // point at (the board owns them).
    const std::vector<StockUserInfo*>& GetBoardStocks() const { return m_stocks; }
    const std::vector<StockUserInfo*>& GetShownStocks() const { return m_shownStocks; }
    const std::vector<std::unique_ptr<MutiObjectInfo>>& GetBoardCharts() const { return m_shownCharts; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    DECLARE_MESSAGE_MAP()

private:
    void LayoutColumns();

    std::vector<StockUserInfo*> m_stocks;
    std::vector<StockUserInfo*> m_shownStocks;
    // Read by the last load, and those the grid was last laid out with: a new load keeps the old
    // ones alive until the grid's cells are rebuilt.
    std::vector<std::unique_ptr<MutiObjectInfo>> m_loadedCharts;
    std::vector<std::unique_ptr<MutiObjectInfo>> m_shownCharts;
};

// The left column of the board shown, as "UserSeting.ini" keeps it (a missing key shows it).
BOOL IsBoardLeftColumnShown();

// After the page frame opened a board: its first chart becomes the active pane.
void FocusFirstChart(CViewSuspensionPage* board);
