#pragma once
// The records that name an instrument for a linked window or a request (StockLinkParam) and that ask
// a page frame to open a page (PageOpenParam). Both are copied byte for byte between windows and kept
// in page files, so their layouts are fixed.
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CArchive;

// The format version of the page file being read; the page document sets it while it reads one.
WORD GetPageFileVersion();
void SetPageFileVersion(WORD version);

#pragma pack(push, 1)
struct StockLinkParam {
    static constexpr int kNameSize = 32;
    static constexpr int kExtraWords = 60;

    void Init();
    // A bounded copy: a text of 32 characters or more keeps no terminator.
    void SetName(LPCSTR text);
    CString GetName() const;
    // Page files before version 1 hold no further words; loading one keeps those the record has.
    void Serialize(CArchive& ar);

    LONG type;
    LONG flags;
    CodeInfo code;
    char name[kNameSize];
    WORD extra[kExtraWords];
};

struct PageOpenParam {
    static constexpr int kNameSize = 256;

    // No page and every other byte 0.
    void Reset();
    // Name, instrument and link emptied; the page stays.
    void Clear();
    // At most 255 characters.
    void SetName(LPCSTR text);
    void SetKey(const CodeInfo* key);
    void SetLink(const StockLinkParam* source);
    // Everything but the page; a null record clears.
    void CopyFrom(const PageOpenParam* other);
    bool HasName() const { return name[0] != 0; }
    bool IsEmpty() const { return name[0] == 0 && code.market == 0 && code.code[0] == 0; }
    // The name, or the instrument's code when there is none.
    CString GetTitle() const;

    LONG pageId;
    char name[kNameSize];
    CodeInfo code;
    StockLinkParam link;
};
#pragma pack(pop)
static_assert(sizeof(StockLinkParam) == 168);
static_assert(sizeof(PageOpenParam) == 436);
