#pragma once
// The definition of a page the user opens by name: its name, shortcut, description, page type and
// display options, as one section of the page definitions file holds them.
#include "lmr/tables/command_ids.h"

#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"

#include <vector>

class CWnd;

struct PageDefineItem {
    // The shortcut tag of the floating watch board's page.
    static constexpr char kFloatingBoardTag[] = "XFKP";

    PageDefineItem() = default;
    PageDefineItem(const PageDefineItem& other) { *this = other; }
    // Copies every stored field; the changed flag stays this record's own.
    PageDefineItem& operator=(const PageDefineItem& other);

    // Market words the page opens on its own for; empty matches every market.
    int MatchesMarket(WORD market) const;
    int SetOpenTypes(LPCSTR text);
    void SetOpenType(DWORD market);
    // The program folder, "SelfDir\", the name and the extension; empty for a name that cannot be
    // a file name.
    CString GetFilePath(LPCSTR extension) const;
    static int IsSystemPage(const PageDefineItem* item, CStringArray* list);
    BOOL IsOverwritable() const { return notOverwritable == 0; }
    // Asks whether a changed user page is saved; a No marks it not to be saved. The flag.
    int PromptSave(CWnd* frame);

    std::vector<DWORD> openTypes;
    int pageId = static_cast<int>(kSplitPageId);
    CString name;
    CString shortcut;
    CString description;
    int menuId = 0;
    int mainMenuId = 0;
    int toolBarId = 0;
    int showInMainMenu = 1;
    CString openCodes;
    int fixedPaneSizes = 0;
    int autoScale = 1;
    int group = 0;
    int notOverwritable = 0;
    int styleMask = 0xFFFF;
    int minWidth = 600;
    int minHeight = 400;
    CString fixedCategoryTab;
    int changed = 0;
};

// A page name that can become a file name and a section name: no \ / : * ? " < > | [ ], no control
// character, no "..".
BOOL IsSafePageName(LPCSTR name);
