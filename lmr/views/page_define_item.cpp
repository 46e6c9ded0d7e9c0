/*
 * Holds the rules of a page definition: which markets it opens for, which names may become a file,
 * and whether a changed page is saved. The market list is filled by the two setters and read by
 * MatchesMarket, where an empty list matches everything. GetFilePath builds a path only from a
 * name that IsSafePageName accepts.
 */
#include "lmr/views/page_define_item.h"

#include "lmr/views/page_type_maps.h"

#include "common/config/file_name_check.h"
#include "common/config/user_path.h"
#include "platform/base/gbk.h"
#include "platform/window/message_box.h"
#include "platform/window/wnd.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

// A field added to the record must be added here too, because the copy constructor also goes
// through this operator.
PageDefineItem& PageDefineItem::operator=(const PageDefineItem& other) {
    if (this == &other)
        return *this;
    openTypes = other.openTypes;
    pageId = other.pageId;
    name = other.name;
    shortcut = other.shortcut;
    description = other.description;
    menuId = other.menuId;
    mainMenuId = other.mainMenuId;
    toolBarId = other.toolBarId;
    showInMainMenu = other.showInMainMenu;
    openCodes = other.openCodes;
    fixedPaneSizes = other.fixedPaneSizes;
    autoScale = other.autoScale;
    group = other.group;
    notOverwritable = other.notOverwritable;
    styleMask = other.styleMask;
    minWidth = other.minWidth;
    minHeight = other.minHeight;
    fixedCategoryTab = other.fixedCategoryTab;
    return *this;
}

int PageDefineItem::MatchesMarket(WORD market) const {
    if (openTypes.empty())
        return 1;
    // Compares one part of the market word; a zero part in the entry matches anything. Entry
    // 0x1100 therefore accepts market 0x1101, while 0x1200 fails on the second digit.
    auto part = [market](DWORD entry, DWORD mask) {
        return (entry & mask) == 0 || (entry & mask) == (market & mask);
    };
    for (DWORD entry : openTypes)
        if (part(entry, 0xF000) && part(entry, 0x0F00) && part(entry, 0x00FF))
            return 1;
    return 0;
}

// Replaces the list with the decimal numbers between commas and returns their count: "4353,4354"
// gives 0x1101 and 0x1102 and returns 2. An item without digits becomes 0, which matches every
// market.
int PageDefineItem::SetOpenTypes(LPCSTR text) {
    openTypes.clear();
    if (text == nullptr || *text == '\0')
        return 0;
    const char* item = text;
    while (true) {
        openTypes.push_back(static_cast<DWORD>(std::strtoul(item, nullptr, 10)));
        const char* comma = std::strchr(item, ',');
        if (comma == nullptr)
            break;
        item = comma + 1;
    }
    return static_cast<int>(openTypes.size());
}

void PageDefineItem::SetOpenType(DWORD market) {
    openTypes.clear();
    if (market != 0)
        openTypes.push_back(market);
}

CString PageDefineItem::GetFilePath(LPCSTR extension) const {
    if (!IsSafePageName(name))
        return CString();
    return GetAppPath() + "SelfDir\\" + name + extension;
}

int PageDefineItem::IsSystemPage(const PageDefineItem* item, CStringArray* list) {
    return item != nullptr ? IsSystemPageName(item->name, list) : 0;
}

// An unchanged page or a system page is not asked about. Any answer but Yes sets the flag, so
// later calls do not ask again.
int PageDefineItem::PromptSave(CWnd* frame) {
    if (changed == 0)
        return 0;
    if (IsOverwritable() && !IsSystemPageName(name, nullptr)) {
        const int answer = ::MessageBox(frame != nullptr ? frame->m_hWnd : nullptr, "确定是否保存？", "提示",
                                        MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION);
        if (answer != IDYES)
            notOverwritable = 1;
    }
    return notOverwritable;
}

BOOL IsSafePageName(LPCSTR name) {
    if (!IsSafeFileName(name))
        return FALSE;
    // The second byte of a two-byte character may look like '|'; it is part of that character.
    const std::string_view text(name);
    for (size_t i = 0; i < text.size(); i += platform::GbkCharLength(text, i))
        // A page name is also a section of the definitions file: no brackets either.
        if (platform::GbkCharLength(text, i) == 1 && std::strchr("*?\"<>|[]", text[i]) != nullptr)
            return FALSE;
    return TRUE;
}
