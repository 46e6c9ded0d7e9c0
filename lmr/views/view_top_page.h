#pragma once
// The capital-flow statistics page of one instrument by trader category (散户, 中户, 大户, 超大): a
// dark title band with the page name and the instrument, and below it a bar chart of each category's
// net share with its scale, zero line and names. Nothing in the program fills its statistics yet, so
// the shares come from zero totals and show as 0.
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "platform/base/bounded_bytes.h"

#include <array>
#include <memory>

// The net values of the four categories: each one's share of the inflows less its share of the
// outflows, times 10 and the multiplier; a zero total gives shares of 0.
std::array<double, 4> CapitalFlowValues(const BoundedBytes& statistics, LONG multiplier);
// The page name of a page type (118 to 120); empty for another.
CString CapitalFlowPageName(LONG type);
// "时间: %i" of the last eight decimal digits of the time word.
CString CapitalFlowTimeText(DWORD time);

class CViewTopPage : public CViewCutPage {
    DECLARE_DYNCREATE(CViewTopPage)
public:
    static constexpr size_t kStatisticsSize = 120;
    static constexpr size_t kKeySize = 40;
    static constexpr int kTitleHeight = 20;
    static constexpr COLORREF kTitleBand = 0x303030;

    void OnDraw(CDC* dc) override;
    int OnAcceptData(WPARAM, void*) override { return 0; }
    int ChangeCode(int kind, const StockUserInfo* stock, int send, int scope) override;
    void SendRequests() override {}
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    int GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                  int asTrend) override;
    void SerializeViewExtra(CArchive& ar) override;

    const CString& GetPageName() const { return m_pageName; }
    const BYTE* GetStatistics() const { return m_statistics.data(); }
    BYTE* Statistics() { return m_statistics.data(); }

private:
    void DrawChart(CDC* dc, const CRect& rect, const CString& title, const std::array<double, 4>& values,
                   const char* label);

    LONG m_savedWord = 0;
    CRect m_titleRect;
    std::unique_ptr<StockUserInfo> m_stock;
    CString m_pageName;
    std::array<BYTE, kStatisticsSize> m_statistics{};
    std::array<BYTE, kKeySize> m_key{};
};
