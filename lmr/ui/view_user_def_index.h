#pragma once
// The user-defined contract window "自定义合约": a narrow column of price cells, one per instrument of
// the floating-watch block "悬浮看盘板块", under an up and above a down arrow, with a plus cell at
// the end that opens the block wizard. A changed price flashes its box for half a second; a double
// click tears the item off into its own floating quote window. The multi-information view shows it
// in its "悬浮" tab.
#include "lmr/ui/user_def_index_cells.h"

#include "lmr/chart/framework/uo_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include <memory>

class CFont;

class CViewUserDefIndex : public CViewCutPage, public CUOHelpID {
    DECLARE_DYNCREATE(CViewUserDefIndex)
public:
    static constexpr UINT_PTR kFlashTimer = 1994;
    static constexpr UINT kFlashMillis = 500;
    static constexpr int kDisplayMode = 21;
    static constexpr int kPopupsAtOnce = 4;

    CViewUserDefIndex();
    BOOL KeepsPageOnEscape() override { return TRUE; }
    ~CViewUserDefIndex() override;

    // The window created last, null once it is gone.
    static CViewUserDefIndex* GetCurrent();

    BOOL PreTranslateMessage(MSG* msg) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override;
    int OnAcceptData(WPARAM wParam, void* record) override;
    void SendRequests() override { SendRequests(1); }
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int mode,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void SerializeViewExtra(CArchive& ar) override;
    // A start page laid out as "悬浮看盘" lays the column out with it; the rectangle is the window's own.
    void SetPageRect(RECT rect, int flag) override;

    void OnViewLButtonDown(UINT flags, int x, int y) override;
    void OnViewLButtonUp(UINT flags, int x, int y) override;
    void OnViewLButtonDblClk(UINT flags, int x, int y) override;
    void OnViewMouseMove(UINT flags, int x, int y) override;
    void OnViewRButtonDown(UINT, int, int) override {}

    // The items of the block anew; windows that were popped up come back where they were.
    void ReloadItems();
    void LayoutCells();
    // From the first item again, laid out and asked for.
    void Reload();
    void SendRequests(int option);
    // The block wizard on the floating-watch block; OK reloads and pops every item up.
    void EditFloatBlock();
    // Asks anew and pops the first four items up.
    void PopUpFirstItems();
    void ShowItemPopup(int index, int mode);
    void AutoPopupOnce();
    // The stocks of the items appended to the list; answers the item count.
    int AppendStocks(std::vector<StockUserInfo*>* stocks) const override;
    // Applies a pushed price to every item of its code (a flash when the price moved).
    void ApplyPushedFigures(const CString& code, const UserItemFigures& figures);
    // Real-time records pushed in the answer layout: each item of a record's code takes its figures
    // as a live change, flashing when the price moved.
    void OnPushRecords(const BYTE* packet, int length);

    const std::vector<UserItemObj>& GetCells() const { return m_cells; }
    int GetFirstVisible() const { return m_firstVisible; }
    int GetSelectedCell() const { return m_selectedCell; }
    const CString& GetUpBitmap() const { return m_upBitmap; }
    const CString& GetDownBitmap() const { return m_downBitmap; }
    // The first automatic pop-up runs once per process; the tests have it again with this.
    static void ResetAutoPopup();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int OnCreateWindow();
    void OnFlashTimer();
    void OnWheel(int delta);
    void ScrollBy(int steps);
    int CellAt(const CPoint& point) const;
    bool IsPlusCell(int cell) const;
    void HighlightCell(int cell);
    void OpenBlockWizard();
    bool IsOwnAnswer(const BYTE* packet, int length);
    void OnQuoteAnswer(const BYTE* packet, int length);
    void ApplyQuoteRecords(const BYTE* packet, int length, bool pushed);
    void UpdateItem(int index, const UserItemFigures& figures);
    void SetItemColours(int index, bool flash);
    void DrawItemCell(CDC* dc, int cell);
    void DrawEmptyItem(CDC* dc, const UserItemObj& cell, const UserItemData& item);
    void DrawLabelled(CDC* dc, int labelX, const CRect& box, const char* label, const CString& value,
                      COLORREF valueColour);
    void ShowHelpTipAt(const CPoint& screen);
    CRect ClientRect() const;

    CString m_title = "自定义合约";
    LONG m_reserved = 0;
    int m_selectedCell = 0;
    StockUserInfo* m_selectedStock = nullptr;
    std::unique_ptr<CFont> m_nameFont;
    std::unique_ptr<CFont> m_priceFont;
    std::unique_ptr<CFont> m_labelFont;
    CString m_upBitmap;
    CString m_downBitmap;
    int m_firstVisible = 0;
    std::vector<UserItemObj> m_cells;
};

// A pushed price of the main frame's price list: the code record, then the compact quote whose first
// word is the latest price and whose fourth the previous close. Applied to the current window.
void OnFloatPricePush(const CodeInfo& code, const LONG* quote);

// A quote list the server pushed unasked (the answer layout of real-time records), applied to the
// current window as live changes.
void OnUserDefQuotePush(const BYTE* packet, int length);
