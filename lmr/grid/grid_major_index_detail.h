#pragma once
// The index minute list behind F1 and F2 on an index: every minute (kind 102) or every fifth minute
// (kind 103) of the day with the index, its change, the rising and falling members and what traded.
#include "lmr/grid/grid_table_detail_base.h"
#include "lmr/grid/index_minute_details.h"

class CGridMajorIndexDetail : public CGridTableDetailBase {
    DECLARE_DYNAMIC(CGridMajorIndexDetail)
public:
    CGridMajorIndexDetail();

    void ResetColumnIndexMap(const CString& name) override;
    void SetTableParam(const StockLinkParam* param) override;
    int ApplyTableUpdate(TableUpdateParam* update) override;
    AskPacket MakeRequestPacket(BYTE serial, int mode, std::vector<StockUserInfo*>* stocks,
                                std::vector<AskPacket>* packets) override;
    int OnAnswer(const AnswerView& received) override;
    void RunBackgroundCalc() override;
    BOOL FillDetailRow(int row, int record, CWnd* frame, int priceUnit, short decimals, LONG previousClose) override;

    const CIndexMinuteDetails& GetMinutes() const { return m_minutes; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int GetRecordCount() const override { return static_cast<int>(m_minutes.Records().size()); }
    double GetSortKey(int index, WORD columnId) override;

private:
    void OnRealTimeEntry(const BYTE* entry, int room);

    CIndexMinuteDetails m_minutes{false};
};
