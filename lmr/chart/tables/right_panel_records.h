#pragma once
// Operations on records that other subsystems own and store: the K-line section of a page record
// (the page's name and the figures of its K-line pane), the text of a grid window's record, and a
// set of column codes. Each touches only the fields named here; the offsets are those of the
// stored records.
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

struct ZovWizardData;

#pragma pack(push, 1)
// The K-line section of a page record. A figure entry of the block is a 32-bit item count n and n
// items of 36 bytes, each holding a 32-byte name at 4; the next entry follows the last item.
struct KLinePageSection {
    static constexpr int kNameSize = 32;
    static constexpr int kBlockSize = 2048;
    static constexpr int kItemSize = 36;

    void ClearFigureBlock();
    BYTE* GetFigureBlock() { return figureBlock; }
    // Whole characters only: a double-byte character that would not fit is left out.
    void SetName(const char* text);
    CString GetName() const;
    // Appends one record per figure entry (main name, then the further names) and answers the
    // list's size; 0 and the list untouched without entries. Entries reaching past the block are
    // not read.
    int GetWizardList(std::vector<ZovWizardData*>* list) const;

    BYTE head[5];
    char name[kNameSize];
    BYTE further[132];
    LONG figureCount;
    BYTE figureBlock[kBlockSize];
};
static_assert(sizeof(KLinePageSection) == 2221);

// The record of a grid window: its name, and its tab lines as one text of lines ended by CR LF.
struct GridWindowRecord {
    static constexpr int kTextSize = 14402;

    void SplitText(CStringArray* lines) const;
    // Lines that do not fit whole (with their CR LF) are dropped, with every line after them.
    void JoinText(const CStringArray& lines);

    char name[64];
    BYTE further[130];
    char text[kTextSize];
};
static_assert(sizeof(GridWindowRecord) == 14596);

// The part of a column-code set that the overlap test reads: twelve codes at 302.
struct ColumnCodeSet {
    static constexpr int kCodes = 12;

    // With another set: 1 when some position holds the same non-zero code in both; without one: 1
    // when this set holds any non-zero code.
    int HasCommonColumnCode(const ColumnCodeSet* other) const;

    BYTE further[302];
    WORD codes[kCodes];
};
static_assert(sizeof(ColumnCodeSet) == 326);
#pragma pack(pop)

// The name of a figure item: its 32 bytes at 4 up to the first zero, trimmed.
CString GetFigureItemName(const BYTE* item);
