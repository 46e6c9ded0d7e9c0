#pragma once
// The order-size statistics of the bottom panel's instrument: the traded values of special, large,
// medium and small orders for buying and for selling, handed with their colours to the statistics
// window that the page view keeps as a child window. The object draws nothing itself; it keeps that
// window over its own rectangle.
#include "lmr/chart/framework/uo_draw_obj.h"

#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"

class CDrawDragon : public CUODrawObj {
public:
    static constexpr WORD kSingleAnswer = 0x0B07;
    static constexpr WORD kListAnswer = 0x0A0E;
    static constexpr int kClasses = 4;

    // What the statistics window is handed with "ZOV Comm Data". In memory only: native pointers,
    // so its size differs from the 36 bytes of the 32-bit record; valid only during the call.
    struct Statistics {
        int reserved0;
        int classCount;
        const float* buyValues;
        const float* sellValues;
        int reserved1;
        const COLORREF* buyColours;
        const COLORREF* sellColours;
        int reserved2[2];
    };

    explicit CDrawDragon(const RECT& rect);

    void Serialize(CArchive&) override {}
    StockUserInfo* GetStock() override { return &instrument; }
    // The 0x0B07 request joins the caller's lists and the 0x0A0E request is the result; without the
    // lists the 0x0B07 request is the result.
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void Draw(CDC* dc, CUOView* view) override;
    // A new instrument empties the window's values until the next answer.
    BOOL ChangeStock(StockUserInfo* stock) override;
    void OnAnswer(const AnswerView& received, CUOView* view) override;

    const float* GetBuyValues() const { return buyValues; }
    const float* GetSellValues() const { return sellValues; }

    // Reads the colours of "AdvanceFile.cfg" over the table.
    static void ReadClassColours();

private:
    void TakeBlock(const BoundedBytes& block);
    void HandOver(WPARAM answerType);

    StockUserInfo instrument;
    float buyValues[kClasses] = {};
    float sellValues[kClasses] = {};
};
