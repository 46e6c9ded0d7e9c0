#pragma once
// The F2 price distribution: one row per traded price, highest first, with the volume at the price,
// its share of the day and a bar split into the volume traded at the bid and at the ask.
#include "lmr/grid/grid_table_detail_base.h"
#include "lmr/grid/price_levels.h"
#include "lmr/grid/trend_detail_ticks.h"

class CGridSpread : public CGridTableDetailBase {
    DECLARE_DYNAMIC(CGridSpread)
public:
    static constexpr WORD kPriceColumnId = 11066;
    static constexpr WORD kVolumeColumnId = 11067;
    // Pixels of the share cell kept for the text after the bar.
    static constexpr int kShareTextRoom = 55;

    CGridSpread();

    void ResetColumnIndexMap(const CString& name) override;
    AskPacket MakeRequestPacket(BYTE serial, int mode, std::vector<StockUserInfo*>* stocks,
                                std::vector<AskPacket>* packets) override;
    int OnAnswer(const AnswerView& received) override;
    BOOL FillDetailRow(int row, int record, CWnd* frame, int priceUnit, short decimals,
                       LONG previousClose) override;
    // Written only when the text changes, never widening the column.
    int SetCellText(int row, int column, const CString& text, int flags, const GridItem* colours) override;
    // Data cells, the fixed price column's too, are drawn by the distribution's own rules.
    int DrawCell(CDC* dc, int row, int col, RECT* rect, BOOL erase, int kind, GridColumnDescriptor* column,
                 CFont* font, const GridItem* flash) override;
    int DrawFixedCell(CDC* dc, int row, int col, RECT* rect, BOOL erase, int kindAndClip,
                      GridColumnDescriptor* column, CFont* font) override;
    // The distribution's own columns keep their places.
    BOOL CanDragCell(int row, int col) override;
    void OnSize(UINT type, int cx, int cy) override;
    // The share column takes the width the other columns leave.
    void FitShareColumn();
    void ClearPriceLevels();

    const CPriceLevels& GetLevels() const { return m_levels; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int GetRecordCount() const override { return static_cast<int>(m_levels.Levels().size()); }
    double GetSortKey(int index, WORD columnId) override;

private:
    void OnRealTimeEntry(const BYTE* entry, int room);
    void AddTicksToLevels(const StockTick* ticks, int count);
    int VolumeUnit() const;
    void DrawShareBar(CDC* dc, int row, const RECT& rect, const CString& text);

    CPriceLevels m_levels;
    LONG m_referencePrice = 0;
    // Inside and outside volume by grid row, for the bar painter.
    std::vector<DWORD> m_rowInside;
    std::vector<DWORD> m_rowOutside;
};
