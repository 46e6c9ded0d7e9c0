#pragma once
// The pop-up menus of the report pages: markets and their kinds, rankings and blocks. The commands
// they carry are the market descriptors' and the configuration's ids, which the page frames execute;
// the builders keep no state of their own.
#include "lmr/frame/market_menu.h"

#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <map>
#include <vector>

class CMenu;
class CWnd;
struct StockLinkParam;

#pragma pack(push, 1)
// One configured ranking, stored as letter-pair text under a key of "排名菜单项目": its descending
// entry comes first, as the grids sort (direction 0).
struct RankMenuItem {
    LONG columnId;
    LONG descendingCommand;
    LONG ascendingCommand;
    char descendingText[32];
    char ascendingText[32];
};
#pragma pack(pop)
static_assert(sizeof(RankMenuItem) == 76);

// The section of the application's settings file that lists the rankings.
extern const char kRankMenuSection[];
// The file that holds that section.
CString RankMenuFile();
// The configured rankings in key order (keys whose record cannot be read are left out).
std::vector<RankMenuItem> ReadRankMenuItems();
// Stores the ranking under the key, replacing what the key held.
void WriteRankItem(const CString& key, const RankMenuItem& item);

// Where the page frame's menu update wants the ranking items put in a menu it already holds.
struct MenuInsertContext {
    UINT firstCommand = 0;
    int position = 0;
    CMenu* menu = nullptr;
    // Receives the menu's item count after the fill.
    int itemCount = 0;
};

// Appends one item per kind of market, ticking the kind of market word ticked and skipping the
// excluded ones; commandMap (when given) receives command id -> market word. True when an item was
// added.
BOOL AppendKindItems(CMenu* menu, WORD market, int ticked, const std::vector<int>& excluded,
                     std::map<UINT, WORD>* commandMap);

// Pops up the kinds of the markets, with the user's (0x300) or the system's (0x200) blocks beside
// them, over the frame at (x, y).
BOOL ShowBlockPopupMenu(int requestKind, int x, int y, CWnd* frame, const std::vector<WORD>& markets,
                        const std::vector<int>& excluded, const CString& title);

// The command of the first ranking of the keys whose column is columnId: its descending command,
// else its ascending one; -1 when none has a command.
int FindRankCommand(int columnId, const CStringArray& keys, int keyCount);

// The ranking menu: quick, the built-in rankings that have a command; with a context, the configured
// rankings inserted into the context's menu; else the configured rankings in a menu of their own.
BOOL BuildReportPopupMenu(int x, int y, CWnd* frame, MenuInsertContext* context, BOOL quick);
