#pragma once
// The content kinds an analysis unit of a split page can show: one process-wide catalogue of
// entries, each naming the content view's class and the record the new view opens, and the
// "插入内容" menu built from it.
#include "common/formula/stock_link_param.h"
#include "platform/base/cstring.h"
#include "platform/window/menu.h"

struct PageContentItem {
    int commandId = 0;
    CString caption;
    StockLinkParam linkParam{};
    // The content view's class by name: classes above the views are found when content is inserted,
    // and a class the program does not hold inserts nothing.
    CString viewClass;
};

// Builds the catalogue and its menus once; the "拆分功能菜单" section of "AdvanceFile.cfg" in the
// settings folder removes the items it names.
void BuildPageContent();
// The entry of that number, or null.
const PageContentItem* FindPageContentItem(int commandId);
// The insert-content pop-up, built when needed.
CMenu* GetPageContentMenu();
// A copy of the insert-content pop-up in the program's own menus, for a menu that takes it in; the
// next copy releases this one.
CMenu* CopyPageContentMenu();
void FreePageContent();
