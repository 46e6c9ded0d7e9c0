#pragma once
// The F1 tick list: every trade of the day of one instrument, oldest first, loaded with one tick
// answer and grown by the instrument's real-time records and pushed tick lists.
#include "lmr/grid/grid_table_detail_base.h"
#include "lmr/grid/trend_detail_ticks.h"

class CGridTrendDetail : public CGridTableDetailBase {
    DECLARE_DYNAMIC(CGridTrendDetail)
public:
    CGridTrendDetail();
    ~CGridTrendDetail() override;

    void ResetColumnIndexMap(const CString& name) override;
    void SetTableParam(const StockLinkParam* param) override;
    AskPacket MakeRequestPacket(BYTE serial, int mode, std::vector<StockUserInfo*>* stocks,
                                std::vector<AskPacket>* packets) override;
    int OnAnswer(const AnswerView& received) override;
    void RunBackgroundCalc() override;
    BOOL FillDetailRow(int row, int record, CWnd* frame, int priceUnit, short decimals, LONG previousClose) override;
    virtual void ClearRecords() { m_ticks.Clear(); }

    const CTrendDetailTicks& GetTicks() const { return m_ticks; }
    LONG GetReferencePrice() const { return m_referencePrice; }

protected:
    int GetRecordCount() const override { return static_cast<int>(m_ticks.Ticks().size()); }
    double GetSortKey(int index, WORD columnId) override;

private:
    void OnRealTimeEntry(const BYTE* entry, int room);
    void OnPushedTicks(const BYTE* packet, int length);
    void OnTickAnswer(const BYTE* packet, int length);
    // The view follows the newest trade when it shows the end of the list.
    void FollowEnd();

    CTrendDetailTicks m_ticks;
    int m_lastShownMinute = -1;
    LONG m_referencePrice = 0;
    bool m_loaded = false;
};
