#pragma once
// What a K-line figure asks of the pane that holds it, and of an intraday pane that draws an
// indicator figure on its own price scale. The panes live above the figures and answer these; a
// figure without a pane answers its "nothing" value for every question.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CDrawTechKLine;
class CUODataSource;
class OverlayStockData;
struct ArbitragePair;
struct OutputDisplayRecord;

// A memo the user wrote for the day of a bar.
struct PaneMemo {
    int date = 0;
    CString text;
};

class KLinePane {
public:
    // The object id of the pane's main K-line figure.
    static constexpr DWORD kMainFigureId = 0x20000;
    // Option bit of an arbitrage pane.
    static constexpr DWORD kArbitrageOption = 512;

    virtual ~KLinePane() = default;
    // The pane's figure with this object id, null when none.
    virtual CDrawTechKLine* FindFigureByID(DWORD id) = 0;
    // 1 when the pane's kind byte equals kind.
    virtual BOOL IsKind(BYTE kind) const = 0;
    virtual BOOL TestOption(DWORD bits) const = 0;
    // The pair of an arbitrage pane, null for any other.
    virtual const ArbitragePair* GetArbitragePair() const = 0;
    // The difference of the pane's two bar counters.
    virtual int GetCounterSpan() const = 0;
    virtual CUODataSource* GetDataSource() = 0;
    // Whether the first of the pane's figure groups holds the figure (it shows the percentage view).
    virtual BOOL IsInFirstGroup(const CDrawTechKLine* figure) const = 0;
    // The pane's period code into out[1] and its bar count into out[0].
    virtual void GetPeriodAndCount(SHORT out[2]) const = 0;
    // The pane's state bits.
    virtual DWORD GetFlagWord() const = 0;
    // The pane's date text of a bar time in its own period.
    virtual CString FormatBarTime(DWORD time) = 0;
    // Whether the pane shows day bars (the moving-cost distribution is drawn only then).
    virtual BOOL IsDayPeriod() const = 0;
    // Completes the record of a text or picture output of one of the pane's indicators.
    virtual void FillDisplayRecord(OutputDisplayRecord* record) = 0;
    // The pane's memos in the order it keeps them.
    virtual int GetMemoCount() const = 0;
    virtual PaneMemo GetMemo(int i) const = 0;
    // Asks the server for bars before the first one held: 1 when a request went out.
    virtual int RequestEarlierBars() { return 0; }
    // Asks the server for the bars of one of the pane's holders: 0 when a request went out.
    virtual int RequestHolderBars(OverlayStockData* /*holder*/) { return -1; }
    // One of the pane's holders was emptied: the figures that show its bars have none now.
    virtual void OnHolderCleared(const OverlayStockData* /*holder*/) {}
    // Whether the pane shows the reciprocals of the prices.
    virtual BOOL ShowsReciprocalPrices() const { return FALSE; }
    // Whether the pane draws the figure's own button row itself.
    virtual BOOL DrawsFigureButtons(const CDrawTechKLine* /*figure*/) const { return FALSE; }
};

// An intraday pane, the parent of the indicator figures it draws on its price scale.
class KLineTrendPane {
public:
    virtual ~KLineTrendPane() = default;
    virtual float GetPriceUnit() const = 0;
    virtual int GetPriceDecimals() const = 0;
    virtual CUODataSource* GetDataSource() = 0;
};
