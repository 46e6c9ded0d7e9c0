#pragma once
// Block menus: the pop-ups that list blocks ("加入到板块", the system-block groups, the block-file
// menus) with consecutive command ids, and the way back from such an id to its block. The list files
// are INI files of the block folder: each section a group, each key a block of that group.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <memory>
#include <vector>

class CMenu;
struct StockLinkParam;

// The user's blocks; the blocks of the groups of a list file.
inline constexpr int kBlockMenuUserBlocks = 241;
inline constexpr int kBlockMenuGroupBlocks = 242;
// The mode callers pass when they build a menu.
inline constexpr int kBlockMenuBuild = 243;
// The group of the user's own blocks, never listed among the groups.
inline constexpr char kUserBlockGroup[] = "自定义板块";

// With a menu, appends the blocks the first id stands for, from firstId on; the sub-menus it makes
// for the groups go to subMenus, where the caller keeps or releases them (a sub-menu's handle also
// belongs to the menu it hangs in). An item named checkName is ticked. groupName limits a list file
// to one group; listFile is a file of the block folder. Without a menu, record and firstId (the
// chosen id) find the block: the record takes its name and, when the report tabs give one, its
// market word. Always 0.
int BuildBlockMenu(StockLinkParam* record, CMenu* menu, UINT firstId,
                   std::vector<std::unique_ptr<CMenu>>* subMenus, int mode, LPCSTR checkName,
                   int alternateNumbering, LPCSTR groupName, LPCSTR listFile);
