#include "lmr/info/web/self_menu_manager.h"

#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/info/web/page_command_text.h"
#include "lmr/info/web/page_commands.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/skinned_popup_menu.h"

#include "common/config/ini_file.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "platform/base/text_pieces.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"
#include "platform/window/message_api.h"

#include <cstring>
#include <string>

namespace {
constexpr UINT kPopupMenuFlags = 2049;
constexpr UINT kNoUpdateFlag = 0x200;
constexpr UINT kFirstItem = 1;

struct RegionKind {
    const char* prefix;
    MenuRegionCallback callback;
};
const RegionKind kRegionKinds[] = {
    {"多图组合页面名称", ShowLayoutMenu},
    {"画线工具条", ShowDrawToolMenu},
    {"多周期", ShowMultiPeriodMenu},
};

POINT MainWindowCorner() {
    CRect window;
    if (CMainFrame* main = GetMainFrameObject())
        main->GetWindowRect(&window);
    return {window.left, window.top};
}

void CALLBACK HoverTimer(HWND, UINT, UINT_PTR id, DWORD) {
    reinterpret_cast<CSelfMenuManager*>(id)->HoverStep();
}

CPageFrameBase* ActiveFrameOrNull() {
    return GetActiveChildFrame();
}

// The key/value pairs of a section in file order.
struct SectionEntries {
    CStringArray keys;
    CStringArray values;
};
SectionEntries ReadSection(LPCSTR section) {
    SectionEntries entries;
    const CString file = FilterMenuPath();
    ReadIniKeyNames(section, entries.keys, file);
    ReadIniKeyValues(section, entries.values, file);
    return entries;
}

void SendToActiveFrame(UINT command) {
    if (CPageFrameBase* frame = ActiveFrameOrNull())
        frame->SendMessage(WM_COMMAND, command, 0);
}
} // namespace

CSelfMenuManager::~CSelfMenuManager() {
    StopTimer();
}

void CSelfMenuManager::Init(CWnd* owner, LPCSTR section, int flags) {
    m_owner = owner;
    m_section = section != nullptr ? section : "";
    m_flags = flags;
}

void CSelfMenuManager::LoadRegions() {
    if (m_loaded)
        return;
    m_loaded = 1;
    CStringArray values;
    ReadIniKeyValues(m_section, values, FilterMenuPath());
    for (int i = 0; i < values.GetSize(); ++i) {
        const std::vector<std::string> parts = platform::SplitPieces(static_cast<LPCSTR>(values[i]), ',');
        if (parts.size() <= 4)
            continue;
        MenuManagerParam region;
        region.name = parts[0].c_str();
        region.x = static_cast<short>(ReadDecimal(parts[1]));
        region.y = static_cast<short>(ReadDecimal(parts[2]));
        region.width = static_cast<short>(ReadDecimal(parts[3]));
        region.height = static_cast<short>(ReadDecimal(parts[4]));
        if (!(m_flags & kMenuBarRegions))
            for (const RegionKind& kind : kRegionKinds)
                if (StartsWithNoCase(parts[0], kind.prefix)) {
                    region.callback = kind.callback;
                    break;
                }
        m_regions.push_back(region);
    }
}

const MenuManagerParam* CSelfMenuManager::FindRegion(int x, int y, RECT* rect) const {
    const POINT corner = MainWindowCorner();
    for (const MenuManagerParam& region : m_regions) {
        const RECT place{corner.x + region.x, corner.y + region.y, corner.x + region.x + region.width,
                         corner.y + region.y + region.height};
        if (x >= place.left && x < place.right && y >= place.top && y < place.bottom) {
            if (rect != nullptr)
                *rect = place;
            return &region;
        }
    }
    return nullptr;
}

UINT CSelfMenuManager::ShowMenu(LPCSTR name, CMenu* menu, UINT flags) {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const bool inside = cursor.x >= m_currentRect.left && cursor.x < m_currentRect.right &&
                        cursor.y >= m_currentRect.top && cursor.y < m_currentRect.bottom;
    if ((m_flags & kMenuBarRegions) && m_currentName.CompareNoCase(name) == 0 && inside) {
        m_currentName.Empty();
        return 0;
    }
    LoadRegions();
    m_currentName = name;
    FindRegion(cursor.x, cursor.y, &m_currentRect);
    if (!(flags & kNoUpdateFlag))
        platform::UpdateMenuCommandUI(menu, ActiveFrameOrNull(), TRUE);
    return TrackMenu(menu, m_currentRect.left, m_currentRect.bottom, flags);
}

UINT CSelfMenuManager::TrackMenu(CMenu* menu, int x, int y, UINT flags) {
    // The first menu shown loads the regions, so the pointer resting on one opens the next; the
    // menu takes the pointer from the page, so the watch starts now, not at the next move.
    LoadRegions();
    if (m_active)
        Set(m_active);
    CWnd* owner = ActiveFrameOrNull() != nullptr ? static_cast<CWnd*>(ActiveFrameOrNull()) : m_owner;
    return owner != nullptr ? TrackSkinnedPopupMenu(owner, menu, x, y, flags, 0) : 0;
}

void CSelfMenuManager::Clear() {
    m_active = 0;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    if (!(cursor.x >= m_currentRect.left && cursor.x < m_currentRect.right && cursor.y >= m_currentRect.top &&
          cursor.y < m_currentRect.bottom))
        m_currentRect = RECT{};
}

void CSelfMenuManager::Set(int value) {
    m_active = value;
    if (m_owner == nullptr || !m_loaded || m_owner->m_hWnd == nullptr)
        return;
    m_timer = reinterpret_cast<UINT_PTR>(this);
    ::SetTimer(m_owner->m_hWnd, m_timer, kHoverMillis, HoverTimer);
}

void CSelfMenuManager::StopTimer() {
    if (m_timer != 0 && m_owner != nullptr && ::IsWindow(m_owner->m_hWnd))
        ::KillTimer(m_owner->m_hWnd, m_timer);
    m_timer = 0;
}

void CSelfMenuManager::HoverStep() {
    if (!m_active) {
        StopTimer();
        return;
    }
    POINT cursor{};
    ::GetCursorPos(&cursor);
    RECT place{};
    const MenuManagerParam* region = FindRegion(cursor.x, cursor.y, &place);
    if (region == nullptr || m_currentName.CompareNoCase(region->name) == 0)
        return;
    m_currentName = region->name;
    m_currentRect = place;
    // The region's menu takes the place of the one open.
    ::EndMenu();
    if (m_flags & kMenuBarRegions) {
        CMainFrame* main = GetMainFrameObject();
        CMenu* bar = main != nullptr ? main->GetMenuBarMenu() : nullptr;
        CMenu* popup = bar != nullptr
                           ? bar->GetSubMenu(static_cast<int>(ReadDecimal(static_cast<LPCSTR>(region->name))))
                           : nullptr;
        if (popup == nullptr)
            return;
        platform::UpdateMenuCommandUI(popup, ActiveFrameOrNull(), TRUE);
        TrackMenu(popup, place.left, place.bottom, kPopupMenuFlags);
        return;
    }
    if (region->callback != nullptr)
        region->callback(this, place.left, place.bottom, region->name);
}

UINT ShowLayoutMenu(CSelfMenuManager* manager, int x, int y, LPCSTR section) {
    const SectionEntries entries = ReadSection(section);
    CMenu menu;
    menu.CreatePopupMenu();
    std::vector<CString> names;
    for (int i = 0; i < entries.values.GetSize(); ++i)
        if (!entries.values[i].IsEmpty()) {
            names.push_back(entries.values[i]);
            menu.AppendMenu(MF_STRING, kFirstItem + names.size() - 1, entries.values[i]);
        }
    if (names.empty())
        return 0;
    menu.AppendMenu(MF_SEPARATOR, 0, static_cast<LPCSTR>(nullptr));
    menu.AppendMenu(MF_STRING, kSaveLayoutCommand, "保存");
    const UINT chosen = manager->TrackMenu(&menu, x, y, TPM_RETURNCMD | TPM_LEFTALIGN);
    if (chosen == kSaveLayoutCommand)
        SendToActiveFrame(kSaveLayoutCommand);
    else if (chosen >= kFirstItem && chosen < kFirstItem + names.size())
        if (auto* frame = dynamic_cast<CUOChildFrame*>(ActiveFrameOrNull()))
            frame->OpenLayout(names[chosen - kFirstItem], TRUE);
    return chosen;
}

UINT ShowDrawToolMenu(CSelfMenuManager* manager, int x, int y, LPCSTR section) {
    const SectionEntries entries = ReadSection(section);
    CMenu menu;
    menu.CreatePopupMenu();
    int items = 0;
    for (int i = 0; i < entries.values.GetSize() && i < entries.keys.GetSize(); ++i)
        if (!entries.values[i].IsEmpty()) {
            menu.AppendMenu(MF_STRING,
                            static_cast<UINT_PTR>(ReadDecimal(static_cast<LPCSTR>(entries.keys[i]))),
                            entries.values[i]);
            ++items;
        }
    if (items == 0)
        return 0;
    const UINT chosen = manager->TrackMenu(&menu, x, y, TPM_RETURNCMD | TPM_LEFTALIGN);
    if (chosen != 0)
        SendToActiveFrame(chosen);
    return chosen;
}

UINT ShowMultiPeriodMenu(CSelfMenuManager* manager, int x, int y, LPCSTR section) {
    const SectionEntries entries = ReadSection(section);
    CMenu menu;
    menu.CreatePopupMenu();
    std::vector<std::vector<std::string>> items;
    for (int i = 0; i < entries.values.GetSize(); ++i) {
        std::vector<std::string> parts = platform::SplitPieces(static_cast<LPCSTR>(entries.values[i]), ',');
        if (parts.size() <= 2)
            continue;
        items.push_back(parts);
        menu.AppendMenu(MF_STRING, kFirstItem + items.size() - 1, parts[0].c_str());
    }
    if (items.empty())
        return 0;
    const UINT chosen = manager->TrackMenu(&menu, x, y, TPM_RETURNCMD | TPM_LEFTALIGN);
    if (chosen < kFirstItem || chosen >= kFirstItem + items.size())
        return chosen;
    const std::vector<std::string>& item = items[chosen - kFirstItem];
    if (ReadDecimal(item[1]) == 1) {
        SendToActiveFrame(static_cast<UINT>(ReadDecimal(item[2])));
        return chosen;
    }
    static PageOpenParam request{};
    request.Reset();
    request.pageId = static_cast<LONG>(kApplyNamedSetRequest);
    CString name = ("," + item[2]).c_str();
    name.MakeUpper();
    request.SetName(name);
    if (CPageFrameBase* frame = ActiveFrameOrNull())
        frame->SendMessage(messages::CompileDragDataMessage(), kApplyNamedSetRequest,
                           reinterpret_cast<LPARAM>(&request));
    return chosen;
}
