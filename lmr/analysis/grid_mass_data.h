#pragma once
// The large-order list: the trades of the current stock's market whose volume lies in the band the
// user chose (in hundreds of lots), asked of the quote server and extended by its pushed trades.
#include "lmr/analysis/grid_report_analysis_base.h"
#include "lmr/chart/framework/ask_records.h"

#include <memory>
#include <vector>

#pragma pack(push, 1)
// The settings that travel in the request; the server fills its area in each answer.
struct MassSettings {
    SHORT lowerBound;
    SHORT upperBound;
    BYTE serverArea[128];
    BYTE reserved[4];
    WORD marketWord;
};
#pragma pack(pop)
static_assert(sizeof(MassSettings) == 138);

class CGridMassData : public CGridReportAnalysisBase {
public:
    static constexpr WORD kMassRequestType = 0x0901;
    static constexpr WORD kTradePushType = 0x0A01;
    static constexpr int kRequestSize = 164;
    static constexpr UINT kRefreshMs = 100000;
    // The band kept in the application profile, in hundreds of lots.
    static constexpr const char* kProfileSection = "UserData";
    static constexpr const char* kLowerKey = "MassClassBegin";
    static constexpr const char* kUpperKey = "MassClassEnd";
    static constexpr SHORT kDefaultLower = 4;
    static constexpr SHORT kDefaultUpper = 8;
    static constexpr int kLeastBound = 4;
    static constexpr int kMostBound = 30000;
    // The answer: the count (32 bits, below 65536) at 144, entries of 24 bytes from 148.
    static constexpr size_t kAnswerCountAt = 144;
    static constexpr size_t kAnswerEntriesAt = 148;
    static constexpr size_t kAnswerEntrySize = 24;
    // The push: the count at 16, entries of 20 bytes from 18.
    static constexpr size_t kPushCountAt = 16;
    static constexpr size_t kPushEntriesAt = 18;
    static constexpr size_t kPushEntrySize = 20;
    // The menu of a right press on the rows when no page or partner window offers one.
    static constexpr UINT kRowMenuId = 26007;
    // The report font of the settings.
    static constexpr short kReportFontId = 2007;

    CGridMassData();
    ~CGridMassData() override;

    // A band is valid from 4 to 30000 with the lower bound below the upper.
    static bool IsValidBand(int lower, int upper);
    // The band of the profile; one outside the valid band gives the default 4..8.
    static void ReadProfileBand(SHORT& lower, SHORT& upper);
    void SetBand(SHORT lower, SHORT upper);
    // Takes the band and stores it in the profile.
    void SaveBand(SHORT lower, SHORT upper);
    const MassSettings& Settings() const { return m_settings; }

    void ResetColumnIndexMap(const CString& name) override;
    // The request of the large trades of the stock's market; empty without a band or a stock, and
    // for a stock of the market last asked for unless forced.
    AskPacket MakeMassRequest(const StockUserInfo* stock, BYTE serial, int force);
    // Asks for the current page's stock; force 0 keeps a request of the same market unsent.
    void RequestMassData(int force);
    void OnQuoteAnswer(const BYTE* packet, int length, int count) override;
    void OnPushUpdate(const BYTE* packet, int length, int count) override;
    int OnAnswer(const AnswerView& received) override;
    int OpenFocusStock(UINT key) override;
    // By the column's values; trades of equal values keep the order they were listed in.
    using CGridReportAnalysisBase::SortByColumnId;
    void SortByColumnId(WORD id) override;
    // -1 deletes every listed trade; else the oldest trades beyond first.
    void DeleteRows(int first);
    int ListedTrades() const { return static_cast<int>(m_rowStocks.size()); }
    UINT_PTR RefreshTimerId() const { return reinterpret_cast<UINT_PTR>(this) + 1; }
    CFont* GetCustomFont() override;
    // The rows keep no lines and stretch to the width, whatever the stored line style says.
    DWORD GetGridLineStyle() override;
    // A release off the header: the partner window's menu, else the trades' menu for the active page.
    BOOL OnRButtonUp(UINT flags, CPoint point) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Lists one trade: its copy of the stock record and its time and price texts; the row values.
    ZovOneRowData* AddTrade(const StockUserInfo& stock, int minute, LONG price);
    void ShowTrades(int count);
    void OnRefreshTimer();

    MassSettings m_settings{};
    std::vector<std::unique_ptr<StockUserInfo>> m_rowStocks;
    UINT_PTR m_refreshTimer = 0;
    bool m_requestSent = false;
};
