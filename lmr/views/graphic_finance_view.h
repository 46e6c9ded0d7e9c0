#pragma once
// The financial chart page: for one stock a column of bar charts, one per financial item, each bar
// the item's value at the end of one calendar year. Three charts fill the page below a title band
// that names the stock; the keys, the wheel and the page's own scroll bar walk the nineteen items.
// One request per stock (type 2050) brings the reports; an answer is read only as far as it holds.
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "lmr/chart/kline/graphic_finance_figure.h"

#include "common/controls/zov_scroll_bar.h"

#include <array>
#include <memory>
#include <vector>

// One report as it comes: the date as yyyymmdd, then the 39 items' values.
#pragma pack(push, 1)
struct FinanceChartRecord {
    LONG date;
    float values[39];
};
#pragma pack(pop)
static_assert(sizeof(FinanceChartRecord) == 160);

// Name, divisor and unit text of a financial item (1 to 39); an empty name outside.
CString FinanceItemName(int id);
const FinanceUnit* FinanceItemUnit(int id);
inline constexpr std::array<int, 19> kFinanceChartOrder = {1,  22, 30, 23, 31, 32, 12, 19, 20, 35,
                                                           36, 37, 21, 26, 38, 39, 16, 17, 18};
inline constexpr std::array<COLORREF, 11> kFinanceChartColours = {0x008000, 0xD46E3A, 0x00C0C0, 0xC00080,
                                                                  0x808000, 0xFF00FF, 0x008080, 0x808000,
                                                                  0x4080FF, 0x090980, 0xFFFF00};
// The reports of an answer of type 2050 (count at 16, reports from 20), as far as the packet holds.
std::vector<FinanceChartRecord> ReadFinanceAnswer(const BYTE* packet, size_t length);
// Of each run of reports of one year only the last stays.
void KeepYearEnds(std::vector<FinanceChartRecord>& records);

class CUOGraphicFinanceView : public CViewCutPage {
    DECLARE_DYNCREATE(CUOGraphicFinanceView)
public:
    static constexpr WORD kFinanceRequest = 2050;
    static constexpr size_t kRequestSize = 28;
    static constexpr UINT kScrollBarId = 1001;
    static constexpr int kScrollBarWidth = 16;

    CUOGraphicFinanceView();
    ~CUOGraphicFinanceView() override;

    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override;
    void GetDrawRect(RECT* out) override;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void SendRequests() override { RequestData(); }
    CString GetTitle() override { return "财务图示"; }
    // The instrument the page shows: the commands that leave it for another page (技术分析, 日线 ...)
    // take it along.
    StockUserInfo* GetCurrentStock(int word) override;
    int OnAcceptData(WPARAM wParam, void* record) override;
    void OnKeyInput(UINT key, UINT repeat, UINT flags) override;
    // Over a figure the tip "财务图示提示" names the item, and the date and value of the bar under
    // the mouse; elsewhere the page's own mouse handling runs.
    void OnViewMouseMove(UINT flags, int x, int y) override;
    // The page goes out as a picture, whatever kind of file was chosen.
    int ExportData() override;
    // The first shown figure whose rectangle holds the point, or null.
    CUOGraphicFinanceFigure* HitTestFigure(POINT point) const;
    // The same, with the figure's tip text at the point.
    CUOGraphicFinanceFigure* HitTestFigure(POINT point, CString& tip) const;

    int GetTitleHeight();
    int RequestData();
    // 1 when the layout stopped early.
    int LayoutFigures(const RECT* rect);
    void SetStock(const StockUserInfo* stock, int flag);
    void ClearRecords() { m_records.clear(); }
    // The answer's reports, as far as the packet holds them.
    void OnFinanceAnswer(const BYTE* packet, size_t length);

    int GetFirstShownItem() const { return m_firstItem; }
    const std::vector<std::unique_ptr<CUOGraphicFinanceFigure>>& GetFigures() const { return m_figures; }
    const std::vector<FinanceChartRecord>& GetRecords() const { return m_records; }
    const StockUserInfo* GetShownStock() const { return m_stock.get(); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg LRESULT OnEraseBackground(WPARAM, LPARAM) { return TRUE; }
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // The scroll bar and the figures for a client area of that size.
    void LayOutPage(int cx, int cy);
    void DrawTitle(CDC* dc);
    void UpdateScrollBar();
    void SetFinanceData();
    void BlankFigure(CUOGraphicFinanceFigure* figure, const CRect& cell);

    int m_rows = 3;
    int m_columns = 1;
    CFont m_nameFont;
    CFont m_codeFont;
    COLORREF m_codeColour = 0x00C0C0;
    COLORREF m_nameColour = 0xC0C000;
    COLORREF m_titleBackColour = 0xFF000000;
    int m_firstItem = 0;
    int m_pageStep = 3;
    std::vector<std::unique_ptr<CUOGraphicFinanceFigure>> m_figures;
    std::unique_ptr<StockUserInfo> m_stock;
    std::vector<FinanceChartRecord> m_records;
    CRect m_titleRect;
    CZovScrollBar m_scrollBar;
};
