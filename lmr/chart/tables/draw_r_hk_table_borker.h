#pragma once
// The broker queue of a Hong Kong instrument on one side of the book: the brokers standing there,
// grouped by spread level, shown by number or by Chinese or English name, page by page. A press on
// a broker shows its names and numbers; a double click hands the broker to the page.
#include "lmr/chart/tables/draw_r_hk_table_base.h"

#include <vector>

// Rows per page of every broker table: 10 for the dense page styles, else 7.
extern int hkBrokerRowsPerPage;

class CDrawRHKTableBorker : public CDrawRHKTableBase {
public:
    static constexpr int kMostEntries = 80;
    static constexpr int kRecordHead = 20;
    static constexpr int kEntrySize = 8;
    enum Mode { kNumbers = 0, kChineseNames = 1, kEnglishNames = 2 };

    // side 1: the buy side, 0: the sell side.
    CDrawRHKTableBorker(const RECT& rect, int side);

    int BuildCells(CUOView* view, int mode);
    void SetShowMode(int mode) { this->mode = static_cast<SHORT>(mode); }
    int GetShowMode() const { return mode; }
    void SetStocks(const StockUserInfo* records, int count, CUOView* view) override;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int askId,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void OnAnswer(const AnswerView& received, CUOView* view) override;
    void StoreBrokerAnswer(const BYTE* packet, int length);
    void ShowBrokers();
    // Takes over the record the other table of the same side received.
    void CopyBrokerRecord(const CDrawRHKTableBorker* other);
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnLButtonUp(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) override;
    void Draw(CDC* dc, CUOView* view) override;

    const std::vector<BYTE>& GetRecord() const { return record; }
    // The tip text of a broker, "无" for an unknown one.
    static CString BrokerTipText(const CString& number);

private:
    // The broker of a cell's text (marker and space removed), empty for headers and placeholders.
    static CString BrokerOfText(const CString& text, int shortest);

    SHORT side;
    SHORT mode = kNumbers;
    // The record of the stock: the code, best prices, count and entries; empty when none is kept.
    std::vector<BYTE> record;
};

// The buffer the double click hands to the main window with "Compile Drag Data".
extern char hkDraggedBroker[4];
