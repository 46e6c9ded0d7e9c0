#pragma once
// Ten ask levels above ten bid levels of a stock, each with its price and volume. Levels 1-5 come
// from the real-time quotes every table of the page receives; levels 6-10 from the level-extension
// answers this table asks for itself.
#include "lmr/chart/tables/draw_r_table.h"

#include "platform/base/bounded_bytes.h"

class CDrawRStockBSTen : public CDrawRTable {
public:
    static constexpr int kRows = 20;
    static constexpr int kStockQuoteSize = 112;
    static constexpr int kLevelEntrySize = 116;
    static constexpr int kDefaultVolumeUnit = 100;

    CDrawRStockBSTen(const RECT& rect, int value);

    int BuildCells(CUOView* view);
    // Asks for levels 6-10: the 0x020A record joins the extra packets (only when both arrays are
    // given) and the 0x0A0B record is returned.
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int askId,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void OnAnswer(const AnswerView& received, CUOView* view) override;
    // Levels 1-5 of a 112-byte stock quote; a reference of 0 or less takes the previous close.
    void HandleMainStock(const BoundedBytes& quote, const BoundedBytes& trade, CDC* dc, int reference);
    // Levels 6-10 from the entries of a 0x020A or 0x0A0B answer that fit inside the packet.
    void HandleTenLevels(const AnswerView& received, CDC* dc);

    // Every volume of the table is shown in the unit of the last quote's lot, so that the levels
    // from both answers compare.
    int GetVolumeUnit() const { return volumeUnit; }

private:
    void WriteLevel(int row, LONG price, LONG volume, int reference);

    int value;
    int volumeUnit = kDefaultVolumeUnit;
};
