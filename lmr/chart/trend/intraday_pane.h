#pragma once
// What an intraday pane hands its figures after every change of its day (the pack and the minute
// record it points into), and what the figures ask of the pane that holds them. The panes live above
// the figures and answer these; a figure without a pane answers its "nothing" value.
#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"

#include <map>
#include <vector>

class CDrawTechKLine;
class CString;
struct ColorProperty;
struct CToptextType;
struct StockUserInfo;

// One minute of a day as the panes keep it; the figures read only the price (0 = no price).
#pragma pack(push, 1)
struct TrendMinuteRecord {
    LONG price;
    LONG volume;
    SHORT spare;
};
#pragma pack(pop)
static_assert(sizeof(TrendMinuteRecord) == 10);

// What a slot's spare fields hold in the trend panes: the flag (bit 0: the slot has information
// items) in the record's 16-bit field, the link (the tick time in the tick chart, else the slot's
// information token) in its second 32-bit field. The figures read only the price.
inline WORD SlotFlag(const TrendMinuteRecord& slot) {
    return static_cast<WORD>(slot.spare);
}
inline LONG SlotLink(const TrendMinuteRecord& slot) {
    return slot.volume;
}

// An overlaid series of another instrument in the price figure: one int per minute and its style.
struct TrendOverlaySeries {
    const int* values = nullptr;
    const ColorProperty* style = nullptr;
};
using TrendOverlayMap = std::map<WORD, TrendOverlaySeries>;

// Lives on the pane's stack for one OnUpdate call; the series it points to belong to the pane and stay
// valid until the next pack. In memory only: the series pointers are native.
struct TrendDataPack {
    // A minute without a value in an int series: skipped by every scan, a line breaks there.
    static constexpr int kNoValue = 0x7FFFFFFF;

    // Minutes with data, the end index of every scan; 0 clears the figure.
    int count = 0;
    // 0: the whole day is new; else only later minutes changed.
    int firstChanged = 0;
    // The previous close, raw integer price.
    int reference = 0;
    // The index panes pass 0 for both.
    int dayHigh = 0;
    int dayLow = 0;
    int seriesCount = 0;
    void** series = nullptr;

    // The pack over one figure's series, counted from the array so that the two cannot disagree.
    template <size_t N> const TrendDataPack* WithSeries(void* (&arrays)[N]) {
        seriesCount = static_cast<int>(N);
        series = arrays;
        return this;
    }
};

// The parent pane of the intraday figures.
class TrendParentPane {
public:
    // Object style bits of the pane that the figures read.
    static constexpr DWORD kTickMode = 0x400000;
    static constexpr DWORD kReplay = 0x800000;

    virtual ~TrendParentPane() = default;
    // The pane's value-per-division double, written by the price figure.
    virtual double* GetValuePerDivision() = 0;
    // The pane's scale-mode byte: 0 or 1 normal, 2 fixed percentage.
    virtual BYTE* GetScaleMode() = 0;
    virtual int GetPriceMultiplier() const = 0;
    // The pane's own reference price, 0 when unset.
    virtual int GetReference() const = 0;
    // The clock time of a minute index; FALSE below 0 or without data.
    virtual BOOL GetMinuteTime(int index, long* time) const = 0;
    // The time axis text of a minute for the kind the coordinate system asks; FALSE when the pane
    // keeps no texts of its own and the figure writes the clock time.
    virtual BOOL GetAxisTimeText(int /*index*/, int /*kind*/, CString* /*out*/) const { return FALSE; }
    virtual BOOL HasData() const = 0;
    // The coloured texts the pane shows in a figure's title strip.
    virtual void GetTopTexts(std::vector<CToptextType>* items) = 0;
    // Moves every overlay figure of the pane to the rectangle.
    virtual void MoveOverlays(const RECT& rect) = 0;
    virtual DWORD GetPaneStyle() const = 0;
    virtual StockUserInfo* GetStock() = 0;
};
