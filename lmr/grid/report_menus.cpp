#include "lmr/grid/report_menus.h"

#include "common/config/ini_file.h"
#include "common/config/program_profile.h"
#include "common/formula/stock_link_param.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/fixed_text.h"
#include "common/stock/market_kind.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/block_menu.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "platform/window/menu.h"

#include <algorithm>
#include <cstdio>

const char kRankMenuSection[] = "排名菜单项目";

namespace {

constexpr WORD kAllIndexes = 0x1140;
constexpr int kFirstIndexCategory = 30;
constexpr int kIndexCategoryEnd = 36;
constexpr UINT kBlockMenuTrackFlags = 2049;

struct QuickRanking {
    const char* text;
    int columnId;
};
// The quick ranking menu, in its order.
const QuickRanking kQuickRankings[] = {
    {"涨幅排名", 10057},     {"成交价振幅排名", 10070},
    {"成交量排名", 10051},   {"成交量变化(量比)排名", 10060},
    {"资金流向排名", 10067}, {"买卖量差(委比)排名", 10071},
};

CString KindName(const CUOBourseInfo& bourse, int kind) {
    return FixedFieldText(bourse.kindNames[kind], sizeof(bourse.kindNames[kind]));
}

bool ReadRankItem(const CString& key, RankMenuItem* item) {
    return ReadIniRecord(kRankMenuSection, key, item, sizeof(*item), RankMenuFile()) > 0;
}

CString RankItemText(const char* field) {
    return FixedFieldText(field, 32);
}

bool Contains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The grid of the table window on the page: the first grid among the page's descendants.
CUOGridCtrl* FindPageGrid(const CWnd* parent) {
    for (CWnd* child = parent->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        if (auto* grid = dynamic_cast<CUOGridCtrl*>(CWnd::FromHandlePermanent(child->GetSafeHwnd())))
            return grid;
        if (CUOGridCtrl* grid = FindPageGrid(child))
            return grid;
    }
    return nullptr;
}

CViewCutPage* CurrentPageOf(CWnd* frame, bool* isPageFrame) {
    auto* pageFrame = dynamic_cast<CPageFrameBase*>(frame);
    *isPageFrame = pageFrame != nullptr;
    return pageFrame != nullptr ? pageFrame->GetCurrentPage() : nullptr;
}

struct RankingSort {
    int columnId = -1;
    int direction = 255;
};

// Fills the configured rankings into the menu, either inserted at *position or appended.
struct RankingFill {
    CMenu* menu;
    RankingSort sort;
    int* position;

    int Add(const CStringArray& keys) {
        int number = 1;
        int readItems = 0;
        for (int k = 0; k < keys.GetSize(); ++k) {
            RankMenuItem item{};
            if (!ReadRankItem(keys[k], &item))
                continue;
            ++readItems;
            const bool current = item.columnId == sort.columnId;
            if (item.descendingCommand != 0) {
                const UINT brk = position != nullptr ? (k > 0 && k % 15 == 0 ? MF_MENUBREAK : 0)
                                                     : (k > 0 && k % 20 == 0 ? MF_MENUBARBREAK : 0);
                Put(brk, item.descendingCommand, number++, item.descendingText,
                    current && sort.direction == 0);
            }
            if (item.ascendingCommand != 0) {
                const UINT brk = position != nullptr ? 0 : (k > 0 && k % 15 == 0 ? MF_MENUBREAK : 0);
                Put(brk, item.ascendingCommand, number++, item.ascendingText, current && sort.direction != 0);
            }
        }
        return readItems;
    }

    void Put(UINT brk, LONG command, int number, const char* text, bool ticked) {
        CString caption;
        caption.Format("%i、%s", number, static_cast<LPCSTR>(RankItemText(text)));
        const UINT flags = MF_STRING | brk | (ticked ? MF_CHECKED : MF_UNCHECKED);
        if (position != nullptr)
            menu->InsertMenu(static_cast<UINT>((*position)++), MF_BYPOSITION | flags,
                             static_cast<UINT>(command), caption);
        else
            menu->AppendMenu(flags, static_cast<UINT>(command), caption);
    }
};

} // namespace

BOOL AppendKindItems(CMenu* menu, WORD market, int ticked, const std::vector<int>& excluded,
                     std::map<UINT, WORD>* commandMap) {
    const bool indexes = market == kAllIndexes;
    const CUOBourseInfo* bourse = GetBourseInfo(indexes ? 0x1100 : market);
    if (bourse == nullptr || bourse->kindCount <= 0)
        return FALSE;
    bool added = false;
    const int first = indexes ? kFirstIndexCategory : 0;
    const int end = indexes ? kIndexCategoryEnd : std::min<int>(bourse->kindCount, kMaxMarketKinds);
    for (int k = first; k < end; ++k) {
        CString name = KindName(*bourse, k);
        name.Trim();
        const MarketKindEntry& kind = bourse->kinds[k];
        if (name.IsEmpty() || (!indexes && kind.stockCount <= 0))
            continue;
        if (Contains(excluded, indexes ? (kind.market & 0xF) : kind.market))
            continue;
        const LONG command = bourse->kindCommandIds[k];
        if (command <= 0)
            continue;
        const bool tick = indexes ? (kind.market & 0xFF) == ticked : kind.market == ticked;
        menu->AppendMenu(MF_STRING | (tick ? MF_CHECKED : MF_UNCHECKED), static_cast<UINT>(command), name);
        if (commandMap != nullptr && !indexes)
            (*commandMap)[static_cast<UINT>(command)] = kind.market;
        added = true;
    }
    return added;
}

BOOL ShowBlockPopupMenu(int requestKind, int x, int y, CWnd* frame, const std::vector<WORD>& markets,
                        const std::vector<int>& excluded, const CString& title) {
    bool isPageFrame = false;
    CViewCutPage* page = CurrentPageOf(frame, &isPageFrame);
    const StockLinkParam* record = page != nullptr ? page->GetPageRecord() : nullptr;

    CMenu menu;
    menu.CreatePopupMenu();
    bool added = false;
    const int ticked = record != nullptr && (record->flags & 0xF00) == 0x100 ? record->code.market : -1;
    bool previousAdded = false;
    for (WORD market : markets) {
        if (previousAdded)
            menu.AppendMenu(MF_SEPARATOR);
        previousAdded = AppendKindItems(&menu, market, ticked, excluded, nullptr) != FALSE;
        added = added || previousAdded;
    }

    UINT firstCommand = 0;
    CString blockTitle;
    if (requestKind == 0x300) {
        firstCommand = kFirstUserBlockCommand;
        blockTitle = "自定义板块";
    } else if (requestKind == 0x200) {
        firstCommand = kFirstGroupBlockCommand;
        blockTitle = title.IsEmpty() ? CString("查看系统板块") : title;
    }
    if (firstCommand != 0) {
        CString tickedBlock;
        if (record != nullptr && (record->flags == 0x8200 || record->flags == 0x8300))
            tickedBlock = record->GetName();
        if (added)
            menu.AppendMenu(MF_SEPARATOR | MF_MENUBREAK);
        // The groups' pop-ups go with the menu.
        BuildBlockMenu(nullptr, &menu, firstCommand, nullptr, kBlockMenuUserBlocks, tickedBlock, 1,
                       blockTitle, "block.def");
        if (menu.GetMenuItemCount() > 1)
            menu.DeleteMenu(0, MF_BYPOSITION);
    }
    TrackGridPopupMenu(frame, &menu, x, y, kBlockMenuTrackFlags, 0);
    menu.DestroyMenu();
    return TRUE;
}

CString RankMenuFile() {
    return ProgramProfileFile();
}

std::vector<RankMenuItem> ReadRankMenuItems() {
    CStringArray keys;
    ReadIniKeyNames(kRankMenuSection, keys, RankMenuFile());
    std::vector<RankMenuItem> items;
    for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
        RankMenuItem item{};
        if (ReadRankItem(keys[k], &item))
            items.push_back(item);
    }
    return items;
}

void WriteRankItem(const CString& key, const RankMenuItem& item) {
    WriteIniRecord(kRankMenuSection, key, &item, sizeof item, RankMenuFile());
}

int FindRankCommand(int columnId, const CStringArray& keys, int keyCount) {
    const int count = std::min<int>(keyCount, static_cast<int>(keys.GetSize()));
    for (int k = 0; k < count; ++k) {
        RankMenuItem item{};
        if (!ReadRankItem(keys[k], &item) || item.columnId != columnId)
            continue;
        if (item.descendingCommand != 0)
            return item.descendingCommand;
        return item.ascendingCommand != 0 ? item.ascendingCommand : -1;
    }
    return -1;
}

BOOL BuildReportPopupMenu(int x, int y, CWnd* frame, MenuInsertContext* context, BOOL quick) {
    RankingSort sort;
    bool isPageFrame = false;
    CViewCutPage* page = CurrentPageOf(frame, &isPageFrame);
    if (isPageFrame && page == nullptr)
        return FALSE;
    if (page != nullptr) {
        CUOGridCtrl* grid = FindPageGrid(page);
        const GridColumnDescriptor* column = grid != nullptr && grid->GetSortColumn() >= 0
                                                 ? grid->GetColumnDescriptor(grid->GetSortColumn())
                                                 : nullptr;
        if (column != nullptr) {
            sort.columnId = column->GetColumnId();
            sort.direction = grid->IsSortAscending();
        }
    }
    CStringArray keys;
    ReadIniKeyNames(kRankMenuSection, keys, RankMenuFile());
    const int keyCount = static_cast<int>(keys.GetSize());

    if (quick) {
        CMenu menu;
        menu.CreatePopupMenu();
        for (const QuickRanking& ranking : kQuickRankings) {
            const int command = FindRankCommand(ranking.columnId, keys, keyCount);
            if (command == -1)
                continue;
            const UINT tick = ranking.columnId == sort.columnId ? MF_CHECKED : MF_UNCHECKED;
            menu.AppendMenu(MF_STRING | tick, static_cast<UINT>(command), ranking.text);
        }
        menu.TrackPopupMenu(TPM_RIGHTBUTTON, x, y, frame);
        return TRUE;
    }

    if (context != nullptr) {
        if (context->menu == nullptr)
            return FALSE;
        for (int k = 0; k < keyCount; ++k)
            context->menu->DeleteMenu(context->firstCommand + static_cast<UINT>(k), MF_BYCOMMAND);
        if (keyCount == 0)
            return FALSE;
        RankingFill fill{context->menu, sort, &context->position};
        if (fill.Add(keys) > 0) {
            context->menu->InsertMenu(static_cast<UINT>(context->position - 1), MF_BYPOSITION | MF_SEPARATOR);
            ++context->position;
        }
        --context->position;
        context->itemCount = static_cast<int>(context->menu->GetMenuItemCount());
        return TRUE;
    }

    CMenu menu;
    menu.CreatePopupMenu();
    RankingFill{&menu, sort, nullptr}.Add(keys);
    TrackGridPopupMenu(frame, &menu, x, y, kBlockMenuTrackFlags, 0);
    return TRUE;
}
