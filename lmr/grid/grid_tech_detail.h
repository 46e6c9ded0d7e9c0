#pragma once
// The daily (or other period) bar list behind F1 on a chart: the newest bars first, older ones
// fetched in chunks as the user pages towards the beginning, the bar in view kept in view.
#include "common/stock/bar_records.h"
#include "lmr/grid/grid_table_detail_base.h"

// The bars of a bar answer are the first 32 bytes of the stored bar record: date, open, high, low,
// close, amount, volume and level value; the mark word and value that follow are not sent.
constexpr int kBarAnswerRecordSize = 32;
static_assert(offsetof(StockDay, markWord) == kBarAnswerRecordSize);

#pragma pack(push, 1)
// What the bar requests ask and what they have received so far.
struct BarAskBlock {
    SHORT periodMultiple;
    // Bars received from the local data store.
    WORD localCount;
    // Bars received from the server; -1 before the first request.
    LONG offset;
    WORD wanted;
    // 192 one minute, 48 five minutes, 16 day.
    WORD periodUnit;
    CodeInfo code;
};
#pragma pack(pop)
static_assert(sizeof(BarAskBlock) == 20);

// The bar date as the list shows it: "YYYY/MM/DD", "YYYY/MM/DD hh:mm" for bars within a day, and
// "--/--/--" for none.
CString FormatBarDate(DWORD date);

// The bars of a bar answer (0x0400, 0x0402): the count at offset 16, the 32-byte bars from offset
// 20, each widened into a zeroed stored bar. False, with bars untouched, when they overrun the packet.
bool ReadBarAnswer(const BYTE* packet, int length, std::vector<StockDay>& bars);
// Joins a later batch to the stored bars in date order: bars with a zero date or a price not above 0
// are dropped, a bar of a date already held replaces it unless it is marked to keep the earlier one.
// An empty result leaves the stored bars as they were.
void MergeBarBatch(std::vector<StockDay>& stored, const std::vector<StockDay>& bars);

class CGridTechDetail : public CGridTableDetailBase {
    DECLARE_DYNAMIC(CGridTechDetail)
public:
    // Bar flag: the bar never replaces an earlier bar of its date.
    static constexpr DWORD kKeepEarlierBar = 0x800;

    struct DisplayBar {
        StockDay bar{};
        LONG averageClose = 0;
        DWORD averageVolume = 0;
    };

    CGridTechDetail();

    void ResetColumnIndexMap(const CString& name) override;
    void SetTableParam(const StockLinkParam* param) override;
    AskPacket MakeRequestPacket(BYTE serial, int mode, std::vector<StockUserInfo*>* stocks,
                                std::vector<AskPacket>* packets) override;
    int OnAnswer(const AnswerView& received) override;
    BOOL FillDetailRow(int row, int record, CWnd* frame, int priceUnit, short decimals, LONG previousClose) override;
    BOOL ShowLastPageOnUpdate() override { return m_keptRecord == -1; }
    void OnPageKey(UINT key) override;
    // After a page change: older bars are asked for when they are wanted.
    virtual void RedrawTable();
    // Joins a batch of bars to those held and rebuilds the rows, the bar in view kept in view.
    void MergeBars(const std::vector<StockDay>& bars);

    const std::vector<StockDay>& GetStoredBars() const { return m_stored; }
    const std::vector<DisplayBar>& GetDisplayBars() const { return m_display; }
    const BarAskBlock& GetAskBlock() const { return m_ask; }
    bool NeedsMore() const { return m_needMore; }
    int GetKeptRecord() const { return m_keptRecord; }

protected:
    int GetRecordCount() const override { return static_cast<int>(m_display.size()); }
    double GetSortKey(int index, WORD columnId) override;

private:
    BarAskBlock m_ask{};
    int m_periodType = 0;
    bool m_needMore = true;
    int m_keptRecord = -1;
    std::vector<StockDay> m_stored;
    std::vector<DisplayBar> m_display;
};
