#pragma once
// The grid's item-transfer record, and the column descriptor that the report tables put in the
// data word of every cell of a column. The grid reads a column only through these, so it knows
// nothing of the column dictionary behind them.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// Which fields of a GridItem a transfer reads or writes.
constexpr UINT kItemText = 0x1;
constexpr UINT kItemData = 0x4;
constexpr UINT kItemState = 0x8;
constexpr UINT kItemBackground = 0x10;
constexpr UINT kItemForeground = 0x20;
constexpr UINT kItemFormat = 0x40;

// What a pointer left null stands for.
constexpr UINT kDefaultItemMask = 0x75;
constexpr UINT kDefaultItemFormat = 0x26;
constexpr COLORREF kNoItemColour = 0xFF000000;

struct GridItem {
    int row = 0;
    int col = 0;
    UINT* mask = nullptr;
    UINT state = 0;
    UINT* format = nullptr;
    CString text;
    int image = 0;
    COLORREF* background = nullptr;
    COLORREF* foreground = nullptr;
    void* data = nullptr;

    virtual ~GridItem() = default;
    UINT GetMask() const { return mask ? *mask : kDefaultItemMask; }
    UINT GetFormat() const { return format ? *format : kDefaultItemFormat; }
    COLORREF GetBackground() const { return background ? *background : kNoItemColour; }
    COLORREF GetForeground() const { return foreground ? *foreground : kNoItemColour; }
};

// Bits of a column's mask word that the grid reads.
constexpr UINT kColumnCompareAsNumber = 0x20000;
constexpr UINT kColumnCompareAsNumber2 = 0x40000;
constexpr UINT kColumnNotSortable = 0x100000;
constexpr UINT kColumnCompareAbsolute = 0x800000;
constexpr UINT kColumnTwoLineCaption = 0x10000000;

// A column as the grid sees it. Its GridItem part is the header item of the column: the caption is
// `text`, the header format is `format` (none when null), the colours are those of fixed cells.
class GridColumnDescriptor : public GridItem {
public:
    virtual WORD GetColumnId() const = 0;
    virtual CString GetCaption2() const = 0;
    // The format of the column's data cells; null for the program-wide default.
    virtual UINT* GetDataFormatRef() = 0;
    virtual int GetWidthChars() const = 0;
    virtual void SetWidthChars(int chars) = 0;
    // The values between which a graph column scales its cells; FALSE when it keeps none.
    virtual BOOL GetGraphRange(float* /*maximum*/, float* /*minimum*/) const { return FALSE; }
};

// The program-wide default format word: StaticIntRef stores a value in it and returns its address.
UINT* StaticIntRef(UINT value);
// The word colour pointers point at when there is no colour.
COLORREF* NoColourRef();
