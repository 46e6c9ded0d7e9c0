#pragma once
// The multi-chart page: a grid of R × C cells in a nested splitter showing several instruments side
// by side ("多股票组合"), one instrument in several periods ("多周期组合"), or nine ranking tables
// ("综合排名"). Each chart cell is itself a multi-chart page carrying the grid's mode and showing one
// chart pane; the ranking cells are ranking grids. The grid page fills its cells, pages through its
// instruments with the keys its cells pass up, maximises a cell on a double click and stores its
// layout in the page file.
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "lmr/views/muti_object_info.h"

#include "common/stock/stock_user_info.h"

#include <vector>

class CZovGridTableSpe;
class ST_SplitterWnd;

class CViewMulti : public CViewCutPage {
    DECLARE_DYNCREATE(CViewMulti)
public:
    // Mode bits, equal to the grid kinds of the layout.
    static constexpr int kRankingMode = 0x100;
    static constexpr int kStocksMode = 0x200;
    static constexpr int kPeriodsMode = 0x800;
    static constexpr int kSynchronisedMask = 0xC00;
    static constexpr UINT kRankingRefreshMillis = 5000;
    // No cell of a shown grid is narrower or lower than this.
    static constexpr int kMinimumCellSize = 4;
    // The settings file of the grids, in the user settings folder.
    static constexpr char kSettingsFile[] = "MultiData.ini";
    static constexpr char kStocksSection[] = "分时";
    static constexpr char kPeriodStockSection[] = "K线";
    static constexpr char kPeriodsSectionFormat[] = "多周期%d*%d";
    // At most this many saved instruments are read back.
    static constexpr int kSavedStockKeys = 16;
    // While its market trades, a chart cell has the frame refresh the data at most once in three
    // minutes.
    static constexpr UINT_PTR kRefreshAllowTimer = 0x12340001;
    static constexpr UINT_PTR kTradingCheckTimer = 0x12340002;
    static constexpr UINT kRefreshAllowMillis = 180000;
    static constexpr UINT kTradingCheckMillis = 60000;

    CViewMulti();
    ~CViewMulti() override;

    // Mode.
    void SetMultiStyle(int mode) { m_nMultiStyle = mode; }
    int GetMultiStyle() const { return m_nMultiStyle; }
    int HasMultiStyle(int mask) const { return m_nMultiStyle & mask; }
    void SetPageParam(int param) override { SetMultiStyle(param); }
    BOOL IsSpecialMode() override { return TRUE; }
    // Asked with 1: FALSE in a floating board and on a period grid.
    BOOL IsSynchronised(int what) override;

    // Filling the grid made by the layout builder.
    void BuildMultiChart(int command, const StockLinkParam* record, int again,
                         const std::vector<StockUserInfo*>* list, const void* data) override;
    // The board's charts, when given, go to the cells in list order: a cell keeps its chart, and a
    // chart of a K-line opens its cell on one.
    void FillCellsFrom(int command, const StockLinkParam* record, const std::vector<StockUserInfo*>* list,
                       const MutiObjectList* charts = nullptr);
    void StopPageWorker() override { StopMultiChart(); }
    void StopMultiChart();

    // The grid page of a cell (its grandparent), or this page when it holds the grid; null else.
    CViewMulti* GetGridPage();
    ST_SplitterWnd* GetGridSplitter();
    // The grid sits in a floating watch board, which keeps its instruments itself.
    BOOL IsInSuspensionPage();
    // The cells of the grid filled last, row by row; cells that are no longer windows are dropped.
    static std::vector<CViewCutPage*> GetCellList();
    // Re-derives the cell list from this page's grid when it does not describe it.
    void RefreshCellList();
    const std::vector<StockUserInfo*>& GetStocks() const { return m_stocks; }
    int GetFirstIndex() const { return m_nFirstIndex; }
    // The next first index for paging by n cells forwards or backwards; -1 when the list is not
    // longer than the cells.
    int RotateFirstIndex(int n, BOOL forward);
    StockUserInfo* GetStockAt(int index);
    // The board chart this cell shows (owned by the board); null outside a board.
    MutiObjectInfo* GetBoardChart() const { return m_pBoardChart; }
    // The first cell of the grid becomes the active frame's active pane and view.
    void ActivateFirstCell();
    // A floating watch board's first chart carries the button of the board's quote list, in its
    // trend and its K-line alike.
    void AddLeftViewButtons();
    // A filled chart cell starts its minute check, and the grid its three-minute allowance.
    void StartRefreshTimers();
    // The board hands its data to the grid.
    int PassData(WPARAM wParam, void* record) { return OnAcceptData(wParam, record); }

    // The cell the grid's commands start from: the frame's active pane among the cells, else the
    // first cell; null without cells.
    CViewCutPage* FindCurrentCell();
    static BOOL IsCellKLine(CViewCutPage* cell);
    // F8 (forward) and F7 on a grid of instruments: every K-line cell steps its own period, every
    // trend cell shows its K-line; in a floating board only the current cell. 0 without cells.
    int StepCellsPeriod(BOOL forward);
    // A period of the menu: the active cell, on a period grid or a board the current one, shows its
    // K-line in the period (a period grid keeps it for the cell). 0 without cells.
    int SetCellsPeriod(int period) override;
    // 技术分析: every trend cell shows its K-line; on a period grid or a board only the current
    // cell. 分时走势: the other way round, trends going back to one day. 0 without cells.
    int ShowCellsKLine();
    int ShowCellsTrend();
    // A multi-day trend command for the grid: the current cell (every cell of a grid of instruments
    // outside a board) shows its trend and its trend pane takes the key; refused with a message on a
    // grid of more than 3 × 3 charts. FALSE when this is no chart grid.
    BOOL StepCellsMultiDay(UINT key, UINT repeat) override;
    // 前复权 (again: none), 后复权 and 不复权 for every cell; FALSE for other commands.
    BOOL ApplyExRightsMode(UINT command) override;
    void ShareBoardMainIndicators() override;
    // The current cell's K-line keeps its main indicators as the grids' shared settings, which every
    // cell not showing a trend then reads again.
    void SaveCurrentTechPane();
    static void SyncMultiChartTechPanes();
    // The axis, scale, chart-kind and line commands of the chart menu go to every cell's chart;
    // the axis flip of a period grid showing a trend only to that trend.
    BOOL ForwardChartCommand(UINT command) override;
    // Outside a floating board: the current cell's K-line runs the common indicator and keeps its
    // indicators as the grids' shared settings, which every K-line cell then reads again.
    BOOL RunCurrentIndicatorCommand(UINT command) override;
    // Outside a floating board, 删除所有指标 takes every sub-chart off every K-line cell; after it and
    // after any other command the current cell's indicators are kept as the shared settings.
    BOOL DeleteAllIndicators(UINT command) override;

    // Keys and the mouse.
    void OnKeyInput(UINT key, UINT repeat, UINT flags) override;
    int OnViewKey(UINT key, UINT repeat, UINT flags) override;
    // F3 and F4 on a period grid: the default page frame's page takes the instrument and the key.
    int PassKeyToDefaultFrame(UINT key, UINT param);
    // Enter in a chart grid: the frame's active pane gets a double click; FALSE without one.
    BOOL DoubleClickActivePane();
    // A key a cell passed up: 1 when the grid took it.
    int OnParentKey(CWnd* sender, const MSG* record);
    int OnEscape(int key) override;
    void OnViewLButtonDblClk(UINT flags, int x, int y) override;
    // A cell switches between the intraday trend and the K-line of its instrument.
    static void ToggleCellChart(CViewCutPage* cell);
    // In a floating watch board F5 switches the one cell, whose board chart keeps what it now
    // shows in the board's settings. 0 without a cell.
    int ToggleBoardCell(CViewMulti* cell);
    // After the keyboard wizard's F9 in a cell: a board's chart keeps the instrument the cell's
    // chart now shows, and the grid's instruments are saved.
    void KeepChosenStock();
    // The splitter shows the cell alone; Esc gives every cell its equal share again.
    void MaximiseCell();
    void RestoreCellSizes();
    // Equal rows and columns over the page's drawing rectangle; a cell lays out its pane.
    void RelayoutCells();
    void SetPageRect(RECT rect, int flag) override;
    // A cell laid out again asks nothing: its grid asks for every cell at once when it fills, pages
    // or switches them, and a layout of sixteen cells would otherwise send sixteen batches.
    void RecalcLayout() override;

    // Requests and answers.
    void SendRequests() override;
    // On the grid page (or a cell of it) in a chart mode: every cell's request joins the lists, its
    // instrument the stock list; no packet of its own.
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int mode,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    int OnAcceptData(WPARAM wParam, void* record) override;
    // A 0x0205 answer spread over the ranking cells; TRUE when it named the last ranking kind.
    BOOL FillRankingCells(const BYTE* packet, int length);
    CZovGridTableSpe* GetRankingCell(WORD mask);
    UINT_PTR RankingTimerId() const { return reinterpret_cast<UINT_PTR>(this); }
    BOOL IsRankingTimerRunning() const { return m_bRankingTimer; }

    CString& GetViewTitle(CString& out) override;
    // On the ranking page, the row the user is on in the ranking grid holding the focus (else in
    // the first grid with a chosen row): what the page's commands act on.
    StockUserInfo* GetCurrentStock(int word) override;

    // The page file and the settings.
    void Serialize(CArchive& ar) override;
    void StoreLayout(CArchive& ar);
    int LoadLayout(CArchive& ar);
    // Saved instruments put in front of the list (several instruments) or at its head when the record
    // names none (periods); the record takes the first one's code when it has none.
    void LoadSavedStocks(std::vector<StockUserInfo*>* list, StockLinkParam* record);
    // The current cell's board chart into the board's settings; outside a board, the instruments
    // of the cells (a period grid: of its first cell) into the grids' settings file.
    void SaveMultiSettings();
    static int ReadCellPeriod(const CString& section, int index);
    static void WriteCellPeriod(const CString& section, int index, int period);
    CString PeriodsSection();

    // The period the page frame wants the next multi-instrument fill to show: a K-line period,
    // -1 for trends, 0 for none.
    static void SetPendingPeriod(int period);

protected:
    afx_msg LRESULT OnParentKeyMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCellsKLineCommand();
    afx_msg void OnCellsTrendCommand();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // A period grid keeps the cell's period (-1: its trend) in its settings section.
    void KeepCellPeriod(CViewCutPage* cell, int period);
    void FillRankingMode(const StockLinkParam& record);
    int FillStocksMode(StockLinkParam record, const std::vector<StockUserInfo*>* list,
                       const MutiObjectList* charts);
    int FillPeriodsMode(StockLinkParam record, const std::vector<StockUserInfo*>* list);
    // The frame's list for the record when none is given.
    std::vector<StockUserInfo*> FrameListFor(const StockLinkParam& record);
    // The cell opens the record with the instrument's code.
    static void OpenInCell(CViewCutPage* cell, StockLinkParam record, const StockUserInfo* stock);
    // The cells of the grid, row by row.
    std::vector<CWnd*> GridCells();
    void NotifyFrameOfGrid();
    void ActivateCell(CViewCutPage* cell);
    void FinishFill();
    // The minute check of a cell in the grid whose chart's market trades.
    void CheckTradingRefresh();
    BOOL IsFirstCell(CViewCutPage* cell);
    // The grid's one batch: every chart cell's request under one serial, with the instruments the
    // cells show.
    void SendCellRequests();
    void ShowStocksFrom(int index);

    BYTE m_nRefreshState = 1;
    int m_nMultiStyle = 0;
    WORD m_wRankingMarket = 0;
    std::vector<StockUserInfo*> m_stocks;
    int m_nFirstIndex = 0;
    StockUserInfo m_currentStock;
    BYTE m_nRankingSerial = 0;
    BOOL m_bRankingTimer = FALSE;
    // A ranking page sized again in the active frame asks again for rows to fill its new size; the
    // first sizing after it comes back into the active frame only arms this.
    int m_nResizeFlag = 1;
    MutiObjectInfo* m_pBoardChart = nullptr;
};
