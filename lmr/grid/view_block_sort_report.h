#pragma once
// The block ranking page: the ranking page over the members of one block index. A new block asks
// at once; the first answer after it hands its first instrument to the linked windows, later ones
// only refresh the table.
#include "lmr/grid/view_sort_report.h"

// The block ranking request (0x020E) of the table over the page record's block; empty without a
// ranking kind.
AskPacket MakeBlockRankingRequest(CZovGridTableSpe* grid, const StockLinkParam& record, BYTE serial);

class CViewBlockSortReport : public CViewSortReport {
    DECLARE_DYNCREATE(CViewBlockSortReport)
public:
    static constexpr WORD kBlockRankingRequestType = 0x020E;
    static constexpr int kBlockRankingRequestSize = 68;

    BOOL IsBlockSortReportPage() override { return TRUE; }
    // A block index becomes the page's block and is asked for; 0 for any other instrument or
    // without a table.
    int SetCode(const StockUserInfo* stock, int flag, const StockLinkParam* record,
                const std::vector<StockUserInfo*>* stocks) override;
    CString GetTitleText() { return ""; }
    // The table shows its members again from what it holds (the ranking page empties its table).
    void RefreshContent() override;
    BOOL IsSelectingFirst() const { return m_selectFirst != 0; }

protected:
    AskPacket MakeRankingRequest(BYTE serial) override;
    WORD GetAnswerType() const override { return kBlockRankingRequestType; }
    BYTE NextRequestSerial() override;
    void OnRankingFilled() override;

private:
    int m_selectFirst = 0;
};

// A block index: an exchange's instrument of kind 14.
bool IsBlockIndexMarket(WORD market);
