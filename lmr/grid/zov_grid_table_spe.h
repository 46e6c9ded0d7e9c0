#pragma once
// The comprehensive ranking table: the first instruments of one market ranked by one of nine kinds
// (gain, fast gain, order ratio, loss, fast loss, order ratio from the bottom, amplitude, volume
// ratio, turnover) in three columns, name, price and the ranking value, under a title bar that
// names the ranking and, on a ranking page, lets the user choose the kind, the period and the
// market. The page that hosts it sends the requests and hands each answer to its fills.
#include "lmr/grid/uo_grid/uo_grid_table.h"

#include <memory>
#include <vector>

class CZovGridTableSpe;

// One ranking kind: a plain record, copied freely; the grid holding a copy is its owner.
struct RankingPanel {
    CString caption;
    int position = 0;
    WORD kindBit = 0;
    CZovGridTableSpe* owner = nullptr;
};

// A copy of the panel whose kind bit equals kindBit, owner null; null when none does.
std::unique_ptr<RankingPanel> MakeRankingPanel(WORD kindBit);
// The nine kind bits in the order answers are walked: 0x001, 0x002, 0x004 ... 0x100.
const WORD* GetRankingKindBits(int* count);
// The text of a ranking value for the panel position: signed, a percentage for positions 0 to 6
// (thousandths for 0 and 3, hundredths for the others), a plain number for 7 and 8. A 0 in positions
// 0 and 3 shows " 0.00%", or the missing-value text with zeroAsMissing.
CString RankingValueText(int position, int value, bool zeroAsMissing);

// Draws a bitmap file stretched into the rectangle: the file itself for a face below 0, else the file
// in the face's image folder of the program. 0 when it cannot be read.
int DrawImageFile(CDC* dc, int x, int y, int width, int height, const CString& file, int face);

// Ranking answers (0x020D) and the request of the multi-chart page (0x0205).
constexpr WORD kRankingAnswerType = 0x020D;
constexpr WORD kPanelRankingAskType = 0x0205;

class CZovGridTableSpe : public CUOGridTable {
    DECLARE_DYNCREATE(CZovGridTableSpe)
public:
    // Columns of the table: name, price and the value column whose content the panel decides.
    static constexpr WORD kValueColumnId = 10067;
    static constexpr int kRowHeight = 21;
    // Page-record flags word: the kind in bits 0 to 15, the period in minutes in bits 24 to 31.
    static constexpr DWORD kKindBits = 0xFFFF;
    static constexpr int kPeriodShift = 24;
    static constexpr int kDefaultPeriod = 5;
    // The rows asked for when the grid cannot measure its window.
    static constexpr int kDefaultAskedRows = 9;
    static constexpr UINT kContextMenuId = 26030;

    CZovGridTableSpe();
    ~CZovGridTableSpe() override;

    CString GetTitle() override { return "综合排名报表"; }
    // Ignored when null; the grid becomes the panel's owner.
    void SetRankingPanel(std::unique_ptr<RankingPanel> panel);
    const RankingPanel* GetRankingPanel() const { return m_rankingPanel.get(); }
    int GetValueColumnId() const { return m_valueColumnId; }
    int GetFirstRow() const { return m_firstRow; }

    // Empties the list down to the header rows and redraws.
    void ClearRows();
    void FillFromRankingAnswer(const BYTE* answer, int length, int position);
    void FillFromPanelAnswer(const BYTE* answer, int length, int position);
    // Fast rankings name their period from the answer.
    void SetCaptionFromAnswer(const BYTE* answer, int length);
    // Moves the keyboard selection from the previous ranking grid here (keys 38 up, 40 down, 0 the
    // same row); 1 when it moved.
    int TakeFocusFrom(CWnd* previous, UINT key);
    // A new list (when given) and page record; the table redraws when it stretches its columns.
    void Refresh(const StockLinkParam* record, const std::vector<StockUserInfo*>* list);
    // The whole rows the window holds at the default row height; 0 without a parent window.
    int RowsPerPage();
    // The ranking request of the multi-chart page (0x0205); empty without a panel.
    AskPacket MakeRankingRequest(BYTE serial, WORD market);

    // The owner page is a ranking or block ranking page.
    BOOL IsOnRankingPage();

    // Overrides of the grid and the report table.
    CellRange GetVisibleNonFixedCellRange(RECT* rect = nullptr) override;
    void* HasCustomHeader() override { return this; }
    int DrawCustomHeader(CDC* dc, RECT* rect, CFont* font) override;
    int DrawCell(CDC* dc, int row, int col, RECT* rect, BOOL erase, int kind, GridColumnDescriptor* column,
                 CFont* font, const GridItem* flash) override;
    BOOL HasVertScrollBar() override { return FALSE; }
    BOOL HasHorzScrollBar() override { return FALSE; }
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnContextMenu(CPoint screen) override;
    CWnd* GetChildFrame() override;
    AskPacket MakeRequestPacket(BYTE serial, int mode, std::vector<StockUserInfo*>* stocks,
                                std::vector<AskPacket>* packets) override;
    int CollectStocks(CodeList* list, int mode) override;
    void ResetColumnIndexMap(const CString& name) override;
    void ApplyDefaultTableParam();

    // The title bar's hot areas, in client coordinates; empty when not drawn.
    const CRect& GetCaptionRect() const { return m_captionRect; }
    const CRect& GetPeriodButtonRect() const { return m_periodButton; }
    const CRect& GetMarketButtonRect() const { return m_marketButton; }

protected:
    // Created: 21-pixel rows, columns stretched to the width and no grid lines.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The kind, period and market popups of the title bar; TRUE when the point hit one of them.
    BOOL OnTitleBarClick(CPoint point);
    void ChooseKind(CPoint point);
    void ChoosePeriod(CPoint point);
    void ChooseMarket(CPoint point);
    // The owner page refreshes its content and asks again.
    void RefreshOwnerPage();
    CString TitleCaption();
    // The fills' common steps over entries of 16 bytes from offset first.
    void FillEntries(const BYTE* answer, int length, int first, int fillIndex, int position,
                     bool fromPanelAnswer);
    void FillRankedRow(int row, StockUserInfo* stock, LONG price, LONG value, int position,
                       bool fromPanelAnswer);
    void MatchRowsToList(int size);
    // Draws a button text right-aligned at right and frames it; its rectangle.
    CRect DrawTitleButton(CDC* dc, const CString& text, int right, const RECT& bar);

    std::unique_ptr<RankingPanel> m_rankingPanel;
    int m_valueColumnId = 0;
    CRect m_marketButton;
    CRect m_periodButton;
    CRect m_captionRect;
    int m_firstRow = 0;
};
