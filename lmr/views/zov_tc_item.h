#pragma once
// One item of a tab bar (a leading item, a main tab, a right-side item or an overflow-menu entry)
// and the records the bar exchanges with its callers and owner.
#include "common/formula/stock_link_param.h"
#include "platform/base/cstring.h"
#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"

#include <memory>
#include <vector>

class CWnd;

// The record sent with a tab bar's notices; in memory the bar pointer is a native pointer.
struct TabNotifyInfo {
    int code;
    CWnd* bar;
};

// Notice codes of a tab bar.
enum TabNotifyCode {
    kTabNotifySelect = -1,
    kTabNotifyDoubleClick = -2,
    kTabNotifyLeadingClick = -3,
    kTabNotifyLeadingRightClick = -5,
    kTabNotifyHover = -6,
    kTabNotifyRightClickOutside = -7,
    kTabNotifyClose = -8,
};

struct ZovTCItem {
    // Item flags.
    static constexpr DWORD kFlagMainMarket = 0x100000;
    static constexpr DWORD kFlagActsWhenCurrent = 0x2000;
    static constexpr DWORD kFlagOpensOverflowMenu = 0x4000;
    // Ids of special items.
    static constexpr int kIdLink = 0x40000000;
    static constexpr int kIdOverflow = -2;
    static constexpr int kIdGroup = 256;
    static constexpr int kIdBlockGroup = 1024;
    static constexpr int kIdLeftToggle = 0x8000;
    // The "自定" market tab: a market of the user's choice.
    static constexpr int kIdCustomMarket = 0x40;

    DWORD flags = 0;
    CRect rect;
    CString text;
    int id = -1;
    LPARAM param = 0;
    CString text2;
    CString text3;
    int image = -1;
    short width2 = 0;
    short dropWidth = 0;
    CRect closeRect;

    BOOL IsGroupTab() const { return id == kIdGroup || id == kIdBlockGroup; }
};

// The group behind a group tab (the tab's param points at it; its creator keeps it): the entries
// its drop arrow offers, each with the link (a block, mostly) that its owner view opens.
struct TabGroupItem {
    static constexpr int kNameSize = 32;
    // Entries read from the block groups: a block list of a named block.
    static constexpr LONG kBlockLinkType = 130;
    static constexpr LONG kBlockLinkFlags = 0x200;

    // At most 32 characters, without a terminator when full.
    void SetName(const CString& text);
    CString GetName() const;

    char name[kNameSize] = {};
    StockLinkParam link{};
    CWnd* owner = nullptr;
    std::vector<std::unique_ptr<TabGroupItem>> entries;
    CString text;
};

// What InsertItem takes.
struct TabInsertRecord {
    // The item goes to the leading group.
    static constexpr DWORD kLeading = 0x10000000;
    DWORD flags = 0;
    int position = 0;
    CString text;
    int id = -1;
    LPARAM param = 0;
    short width2 = 0;
    CString tipText;
};

// The common-controls tab item record that GetItem and SetItem exchange.
struct TabItemRecord {
    static constexpr UINT kMaskText = 1;
    static constexpr UINT kMaskId = 2;
    static constexpr UINT kMaskParam = 8;
    UINT mask = 0;
    DWORD state = 0;
    DWORD stateMask = 0;
    char* text = nullptr;
    int textMax = 0;
    int image = 0;
    LPARAM param = 0;
};
