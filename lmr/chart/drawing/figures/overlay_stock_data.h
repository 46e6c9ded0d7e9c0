#pragma once
// The K-line bars of one instrument for a pane: the main instrument, one laid over it, or a series a
// data tool loads. Bars can be aligned bar by bar to another holder's dates and searched by date.
#include "common/stock/bar_records.h"
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <ctime>
#include <vector>

class KLinePane;

// What the pane learns of a holder's instrument besides its bars.
struct HolderQuoteState {
    // The totals of the last quote seen, which the newest bar grows by.
    DWORD lastVolume = 0;
    float lastAmount = 0;
    time_t lastQuoteTime = 0;
    int lastOpenInterest = 0;
    // The time mark of the last refresh: seconds since 1970 of the newest bar, 0 until known.
    time_t newestBarTime = 0;
    // From the instrument's static-data answer: the entry's static part and two reference values.
    BYTE staticData[24] = {};
    int referenceInt = 0;
    float referenceFloat = 0;
};

inline constexpr DWORD kMissingBarDate = 0x7FFFFFFF;
// The other date that no bar has: the empty range's.
inline constexpr DWORD kEmptyBarDate = 0x80000000u;

inline bool IsBarDated(const StockDay& bar) {
    return bar.date != kMissingBarDate && bar.date != kEmptyBarDate;
}

class OverlayStockData {
public:
    // A whole series gets this many spare records; a pushed bar grows the block by kAppendGrowth.
    static constexpr int kSpareRecords = 1800;
    static constexpr int kAppendGrowth = 360;

    // The pane's own holders have id 0, the instruments laid over it 1 and up.
    OverlayStockData(KLinePane* pane, SHORT overlayId, const CodeInfo* code);
    SHORT GetOverlayId() const { return m_overlayId; }
    // The pane the bars are for; null for a series no pane asked for.
    KLinePane* GetPane() const { return m_pane; }

    void FreeBlocks();
    // Empties the holder for the next instrument or period: its bars, its asked mark, its refresh
    // time and quote totals go, and the pane's figures of it learn that there are no bars.
    void Clear();
    void SetCode(const CodeInfo* code);
    const CodeInfo& GetCode() const { return m_code; }
    // The instrument's name from the code tables; empty for a code they do not hold.
    CString GetName() const;
    BOOL IsValid() const { return m_valid; }
    // Whether the pane has asked for this holder's bars since it was cleared.
    BOOL IsAsked() const { return m_asked; }
    void SetAsked() { m_asked = 1; }
    // Asks the owning pane to request this holder's bars from the server: 0 when a request went
    // out, -1 when none could be built or no pane owns the holder.
    int RequestBars();
    HolderQuoteState& QuoteState() { return m_quote; }
    const HolderQuoteState& QuoteState() const { return m_quote; }

    StockDay* SetBars(const StockDay* bars, int n);
    StockDay* SetRawBars(const StockDay* bars, int n);
    void SaveRaw();
    void RestoreRaw();
    const StockDay* GetSourceBars() const;
    BOOL HasRawBars() const { return !m_rawBars.empty(); }
    // A bar of the last bar's date replaces it; a newer one is appended in place.
    void PutBar(const StockDay& bar);
    void FillFromEnd(const StockDay* bars, int n);
    // Each price p becomes unit² / p; prices of 0 or below (empty and aligned missing bars) stay.
    void InvertPrices(int unit);
    BOOL IsUpBar(int index) const;
    int CompareWithPrevClose(int index) const;
    // The bars the local store holds for the 20-byte bar request with this holder's code: kept as
    // loaded in the raw block, adjusted for ex-rights as the main holder's pane shows them in the
    // primary block. FALSE when the store has none.
    BOOL LoadLocal(const void* requestHead, const OverlayStockData* main);
    // The ex-rights adjustment (forward 0x20000, backward 0x40000) the owning pane shows.
    void SetExRightsFlags(DWORD flags) { m_exRightsFlags = flags; }
    DWORD GetExRightsFlags() const { return m_exRightsFlags; }
    void AlignByDate(const OverlayStockData& main);
    // periodCode is the main figure's period: 7 week, 8 month, 13 quarter, 14 year, else the exact date.
    void AlignByPeriod(const OverlayStockData& main, int periodCode);

    int GetCount() const { return m_count; }
    int GetCapacity() const { return static_cast<int>(m_bars.size()); }
    int GetRawCount() const { return m_rawCount; }
    const StockDay* GetBars() const { return m_bars.empty() ? nullptr : m_bars.data(); }
    const StockDay& GetBar(int index) const { return m_bars[static_cast<size_t>(index)]; }

private:
    template <typename Match> void AlignBy(const OverlayStockData& main, Match match);
    // The primary and the raw block grow and are filled alike: a block short of n bars is made
    // anew with the spare records (what it held is not kept).
    static void GrowBlock(std::vector<StockDay>& block, int n);
    // The n bars copied into the block and its count set to n; null for a negative count or for n
    // bars from nowhere.
    static StockDay* StoreBlock(std::vector<StockDay>& block, int& count, const StockDay* bars, int n);

    BOOL m_valid = 1;
    BYTE m_asked = 0;
    int m_state = 0;
    SHORT m_overlayId = 0;
    CodeInfo m_code{};
    KLinePane* m_pane = nullptr;
    int m_count = 0;
    int m_rawCount = 0;
    std::vector<StockDay> m_bars;
    std::vector<StockDay> m_rawBars;
    DWORD m_exRightsFlags = 0;
    HolderQuoteState m_quote;
};

// −2 without bars; the index of the bar of the date, else −1 with outIndex at the last bar before
// the date (−1 when the date precedes every bar).
int KLineDataFindBar(const OverlayStockData* holder, DWORD date, int* outIndex);
