// The tab bar's group tabs: a group of blocks (read from the block groups file on first use) or of
// links its creator filled, offered as a menu under the tab's drop arrow; the chosen entry opens in
// the group's owner view.
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/block_file.h"
#include "common/config/ini_file.h"
#include "platform/window/menu.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr LONG kGroupListKindMask = 0xF00;
constexpr LONG kGroupNamedList = 0x300;
constexpr LONG kGroupBlockList = 0x200;

// The block group's entries from "block.def": one per block name (the section's keys).
void ReadBlockGroup(TabGroupItem* group) {
    CStringArray names;
    ReadIniKeyNames(group->GetName(), names, GetBlockFolder() + "block.def");
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        auto entry = std::make_unique<TabGroupItem>();
        entry->SetName(names[i]);
        entry->link.type = TabGroupItem::kBlockLinkType;
        entry->link.flags = TabGroupItem::kBlockLinkFlags;
        entry->owner = group->owner;
        group->entries.push_back(std::move(entry));
    }
}

// A view opens a link record as every view does: the record, then its layout and requests.
void OpenGroupLink(CWnd* owner, StockLinkParam* link) {
    auto* page = dynamic_cast<CViewCutPage*>(owner);
    if (page == nullptr)
        return;
    page->GotoStock(link, 1, 1, nullptr, 0);
    page->SetPageRect(RECT{}, -1);
    page->SendRequests();
    if (auto* unit = dynamic_cast<CUOSplitViewBase*>(owner))
        unit->RelayoutPanes();
}
} // namespace

void TabGroupItem::SetName(const CString& value) {
    std::memset(name, 0, sizeof name);
    std::memcpy(name, static_cast<LPCSTR>(value), std::min<size_t>(sizeof name, value.GetLength()));
}

CString TabGroupItem::GetName() const {
    return CString(name, static_cast<int>(strnlen(name, sizeof name)));
}

int CZovCoolTab::OnDropClick(ZovTCItem* item) {
    auto* group = reinterpret_cast<TabGroupItem*>(item->param);
    if (group == nullptr)
        return 0;
    if (item->id == ZovTCItem::kIdBlockGroup && group->entries.empty())
        ReadBlockGroup(group);
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return 0;
    for (size_t i = 0; i < group->entries.size(); ++i)
        menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(i + 1), group->entries[i]->GetName());
    CRect client;
    GetClientRect(&client);
    // Under the arrow: below a bar along the top, above any other.
    const BOOL top = (m_dwStyle & kStyleTop) != 0;
    CPoint at(item->rect.right - item->dropWidth, top ? client.bottom : client.top);
    ClientToScreen(&at);
    const int chosen =
        menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN | (top ? TPM_TOPALIGN : TPM_BOTTOMALIGN), at.x, at.y, this);
    if (chosen <= 0 || chosen > static_cast<int>(group->entries.size()))
        return 0;
    TabGroupItem* entry = group->entries[static_cast<size_t>(chosen - 1)].get();
    const LONG kind = entry->link.flags & kGroupListKindMask;
    if (kind == kGroupNamedList || kind == kGroupBlockList)
        entry->link.SetName(entry->GetName());
    OpenGroupLink(entry->owner, &entry->link);
    return chosen;
}
