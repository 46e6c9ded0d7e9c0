/*
 * Fills a menu with block names under consecutive command ids, or turns such an id back into its
 * block. Nothing remembers which id was given to which block: both directions count through the
 * same names in the same order, so the lists must not change between building a menu and handling
 * the choice. Group blocks come from a list file, the user's own blocks from the public data. A
 * chosen block's name goes into the record, and the report tab files may then supply its market
 * word.
 */
#include "lmr/views/block_menu.h"

#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tables/report_tab_styles.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/block_file.h"
#include "common/config/ini_file.h"
#include "common/config/uo_tools.h"
#include "common/controls/zov_menu.h"
#include "common/formula/stock_link_param.h"
#include "platform/window/menu.h"

#include <cstdlib>

namespace {

// Items of one column; the next item starts a new column.
constexpr int kBlockMenuColumnItems = 20;
// Looked up in the report tabs when a user block has no key of its own there.
constexpr char kSelfBlockKey[] = "自选商品";

CString BlockListFile(LPCSTR listFile) {
    return GetBlockFolder() + (listFile != nullptr ? listFile : "");
}

// The program's own pop-ups show a separator as an item of its own.
void AppendBlockSeparator(CMenu* menu) {
    if (dynamic_cast<CZovMenu*>(menu) != nullptr)
        menu->AppendMenu(MF_SEPARATOR, 0, "无");
    else
        menu->AppendMenu(MF_SEPARATOR);
}

// The i-th block of a list, with the column break and the tick it takes.
void AppendBlockItem(CMenu* menu, int i, UINT id, const CString& name, LPCSTR checkName, bool breakColumns) {
    UINT flags = MF_STRING;
    // The index counts from 0 within one list, so a break falls on items 20, 40 and so on, and the
    // first item takes none.
    if (breakColumns && i > 0 && i % kBlockMenuColumnItems == 0)
        flags |= MF_MENUBARBREAK;
    if (checkName != nullptr && name == checkName)
        flags |= MF_CHECKED;
    menu->AppendMenu(flags, id, name);
}

// The groups of a list file other than the user's own, in file order.
CStringArray ListedGroups(const CString& file) {
    CStringArray all;
    // With no section given, the read yields the section names, which are the groups. A group
    // without any blocks is among them.
    ReadIniKeyNames(nullptr, all, file);
    CStringArray groups;
    for (INT_PTR i = 0; i < all.GetSize(); ++i)
        if (all[i] != kUserBlockGroup)
            groups.Add(all[i]);
    return groups;
}

CStringArray BlocksOfGroup(const CString& group, const CString& file) {
    CStringArray blocks;
    ReadIniKeyNames(group, blocks, file);
    return blocks;
}

// Shows at most 20 blocks in a single column, so the ids used run from firstId to firstId + 19 at
// the most. Without blocks the menu stays untouched, separator included.
void AppendUserBlocks(CMenu* menu, UINT firstId, LPCSTR checkName) {
    CStringArray names;
    GetPublicData()->EnumBlocks(kBlockMenuUserBlocks, &names, nullptr, CString());
    if (names.GetSize() == 0)
        return;
    AppendBlockSeparator(menu);
    for (int i = 0; i < names.GetSize() && i < kBlockMenuColumnItems; ++i)
        AppendBlockItem(menu, i, firstId + static_cast<UINT>(i), names[i], checkName, false);
}

// One group's blocks, numbered after the blocks of the groups before it; false when it has none.
bool AppendOneGroup(CMenu* menu, UINT firstId, LPCSTR checkName, const CString& group, const CString& file) {
    const CStringArray blocks = BlocksOfGroup(group, file);
    // Tested before anything is appended, so that the caller can still list all groups in the same
    // menu.
    if (blocks.GetSize() == 0)
        return false;
    UINT id = firstId;
    const CStringArray groups = ListedGroups(file);
    // Skips the ids of the groups ahead, so a block has the same id here as in the full list. If
    // 行业 holds two blocks and firstId is 26265, the next group 地区 starts at 26267.
    for (INT_PTR g = 0; g < groups.GetSize() && groups[g] != group; ++g)
        id += static_cast<UINT>(BlocksOfGroup(groups[g], file).GetSize());
    AppendBlockSeparator(menu);
    for (int i = 0; i < blocks.GetSize(); ++i)
        AppendBlockItem(menu, i, id + static_cast<UINT>(i), blocks[i], checkName, true);
    return true;
}

// Every group as a pop-up of its blocks, the ids counting on from group to group.
void AppendEveryGroup(CMenu* menu, UINT firstId, LPCSTR checkName, int alternateNumbering,
                      const CString& file, std::vector<std::unique_ptr<CMenu>>* subMenus) {
    const CStringArray groups = ListedGroups(file);
    CStringArray every;
    ReadIniKeyNames(nullptr, every, file);
    // Tests the unfiltered names: a file that holds just the user's own group still gets the
    // separators and the system-block item below, though no pop-up follows.
    if (every.GetSize() == 0)
        return;
    const bool zovMenu = dynamic_cast<CZovMenu*>(menu) != nullptr;
    // A CZovMenu gets the system-block command between two separators whatever the numbering. A
    // plain menu gets a lone separator, and only with alternate numbering.
    if (zovMenu) {
        AppendBlockSeparator(menu);
        menu->AppendMenu(MF_STRING, kSystemBlocksCommand, "系统板块...");
        AppendBlockSeparator(menu);
    } else if (alternateNumbering != 0) {
        AppendBlockSeparator(menu);
    }
    UINT id = firstId;
    for (INT_PTR g = 0; g < groups.GetSize(); ++g) {
        std::unique_ptr<CMenu> sub = zovMenu ? std::make_unique<CZovMenu>() : std::make_unique<CMenu>();
        sub->CreatePopupMenu();
        const CStringArray blocks = BlocksOfGroup(groups[g], file);
        // The id runs on across the groups and isn't reset. An empty group uses up no id and
        // appears as a greyed pop-up.
        for (int i = 0; i < blocks.GetSize(); ++i)
            AppendBlockItem(sub.get(), i, id++, blocks[i], checkName, true);
        menu->AppendMenu(MF_POPUP | (blocks.GetSize() == 0 ? MF_GRAYED : 0),
                         reinterpret_cast<UINT_PTR>(sub->m_hMenu), groups[g]);
        // The parent menu now holds the pop-up's handle. With no list to keep the wrapper, Detach
        // separates the handle from it before the wrapper is destroyed at the end of this pass.
        if (subMenus != nullptr)
            subMenus->push_back(std::move(sub));
        else
            sub->Detach();
    }
}

bool IsGroupListStart(UINT firstId) {
    return firstId == kFirstGroupBlockCommand || firstId == kFirstSystemBlockListCommand ||
           (firstId >= kFirstBlockFileCommand && firstId <= kLastBlockFileCommand);
}

// Every id of the block-file range maps to one and the same alternate start, so the offset within
// that range is lost. An id without an alternate comes back unchanged.
UINT AlternateFirstId(UINT firstId) {
    if (firstId == kFirstUserBlockCommand)
        return kFirstUserBlockCommandAlternate;
    if (firstId == kFirstGroupBlockCommand)
        return kFirstGroupBlockCommandAlternate;
    if (firstId >= kFirstBlockFileCommand && firstId <= kLastBlockFileCommand)
        return kFirstBlockFileCommandAlternate;
    return firstId;
}

void BuildBlockList(CMenu* menu, UINT firstId, std::vector<std::unique_ptr<CMenu>>* subMenus,
                    LPCSTR checkName, int alternateNumbering, LPCSTR groupName, LPCSTR listFile) {
    const UINT first = alternateNumbering == 1 ? AlternateFirstId(firstId) : firstId;
    // The kind of list is decided by the caller's firstId. The possibly shifted first serves for
    // numbering alone, because IsGroupListStart tests against the ordinary starts.
    if (firstId == kFirstUserBlockCommand || firstId == kFirstUserBlockCommandInList) {
        AppendUserBlocks(menu, first, checkName);
        return;
    }
    if (!IsGroupListStart(firstId))
        return;
    const CString file = BlockListFile(listFile);
    // An empty or unknown group falls through to the list of all groups.
    if (groupName != nullptr && *groupName != '\0' && AppendOneGroup(menu, first, checkName, groupName, file))
        return;
    AppendEveryGroup(menu, first, checkName, alternateNumbering, file, subMenus);
}

// The market the report tabs file a page's blocks under: the active page's category, else the
// record's market class.
CString BlockMarketKey(const StockLinkParam* record) {
    if (CPageFrameBase* frame = GetActiveChildFrame(); frame != nullptr) {
        const CString& category = frame->GetPageDefinition().fixedCategoryTab;
        if (!category.IsEmpty())
            return category;
    }
    CString key;
    // Keeps the top four bits of the market word as hex without a prefix: 0x1101 gives the section
    // "1000".
    key.Format("%hx", static_cast<unsigned short>(record->code.market & 0xF000));
    return key;
}

// The record names the block and, when the report tabs define the block's market, takes it.
void TakeChosenBlock(StockLinkParam* record, const CString& block, const CString& fallbackKey) {
    // The name is set before any lookup, so a block that the report tabs don't know still reaches
    // the record, with its market left as it was.
    record->SetName(block);
    const CString section = BlockMarketKey(record);
    CString tabs = ReportTabUsrIniPath();
    CStringArray keys;
    // The user's file replaces the standard one as soon as it has any key in this section. The two
    // are not merged, so a block missing from the user's section is not looked up in the standard
    // file.
    if (ReadIniKeyNames(section, keys, tabs) == 0 || keys.GetSize() == 0)
        tabs = ReportTabIniPath();
    CString value;
    if (ReadIniString(section, block, value, tabs, "") == 0)
        ReadIniString(section, fallbackKey, value, tabs, "");
    if (value.IsEmpty())
        return;
    CStringArray fields;
    // The third field lists the block's markets in hex: "证券;2;1200;" yields "1200".
    if (CUOTools::SplitString(value, ";", fields) <= 2 || fields[2].IsEmpty())
        return;
    CStringArray markets;
    // Only a single market is taken, so "1200" sets 0x1200. With "1400,1500" the choice would be
    // ambiguous, and the record keeps its own market.
    if (CUOTools::SplitString(fields[2], ",", markets) <= 1)
        record->code.market = static_cast<WORD>(std::strtoul(fields[2], nullptr, 16));
}

void FindChosenBlock(StockLinkParam* record, UINT id, int mode, LPCSTR listFile) {
    if (record == nullptr)
        return;
    if (mode == kBlockMenuUserBlocks) {
        CStringArray names;
        GetPublicData()->EnumBlocks(kBlockMenuUserBlocks, &names, nullptr, CString());
        // Computed as a signed value so that an id below the first one becomes negative and fails
        // the range check.
        const INT_PTR index = static_cast<INT_PTR>(id) - kFirstUserBlockCommand;
        if (index >= 0 && index < names.GetSize())
            TakeChosenBlock(record, names[index], kSelfBlockKey);
        return;
    }
    if (mode != kBlockMenuGroupBlocks)
        return;
    const CString file = BlockListFile(listFile);
    const CStringArray groups = ListedGroups(file);
    // Repeats the count made when the menu was built, starting at kFirstGroupBlockCommand. With
    // two blocks in 行业, id 26267 passes 26265 and 26266 and lands on the first block of 地区. An id
    // past the last block leaves the record untouched.
    UINT counter = kFirstGroupBlockCommand;
    for (INT_PTR g = 0; g < groups.GetSize(); ++g) {
        const CStringArray blocks = BlocksOfGroup(groups[g], file);
        for (INT_PTR i = 0; i < blocks.GetSize(); ++i, ++counter)
            if (counter == id) {
                TakeChosenBlock(record, blocks[i], groups[g]);
                return;
            }
    }
}

} // namespace

int BuildBlockMenu(StockLinkParam* record, CMenu* menu, UINT firstId,
                   std::vector<std::unique_ptr<CMenu>>* subMenus, int mode, LPCSTR checkName,
                   int alternateNumbering, LPCSTR groupName, LPCSTR listFile) {
    // The mode matters only when an id is resolved. With a menu, neither it nor the record is
    // looked at.
    if (menu != nullptr)
        BuildBlockList(menu, firstId, subMenus, checkName, alternateNumbering, groupName, listFile);
    else
        FindChosenBlock(record, firstId, mode, listFile);
    return 0;
}
