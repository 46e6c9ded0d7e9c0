/*
 * Fills popup menus from constant tables of commands and texts. The caller creates the menu,
 * passes it in and tracks it afterwards; nothing is shown or run here. Entries are appended in
 * table order, so a table's order is the order on screen.
 */
#include "lmr/views/zov_cool_tab_menus.h"

#include "lmr/tables/command_ids.h"

namespace {

struct TabMenuEntry {
    UINT command;
    const char* text;
};

constexpr TabMenuEntry kLayoutMenu[] = {
    {kDesignLayoutCommand, "开始设计版面"},       {kNewLayoutCommand, "新建版面(&N)"},
    {kSaveLayoutCommand, "保存版面(&S)"},         {kSaveLayoutAsCommand, "另存版面为(&A)..."},
    {kOpenLayoutCommand, "打开/删除版面(&O)..."}, {kLayoutListPlaceholder, "无"},
};
constexpr TabMenuEntry kFramelessLayoutMenu[] = {{kNewLayoutCommand, "新建"}, {kOpenLayoutCommand, "打开"}};
constexpr TabMenuEntry kTabLayoutMenu[] = {{kSaveLayoutCommand, "版面保存"},
                                           {kSaveLayoutAsCommand, "版面另存为..."}};
// Kept out of the table above because it follows the separator.
constexpr TabMenuEntry kTabLayoutSettings = {kLayoutSettingsCommand, "版面设置..."};
constexpr TabMenuEntry kMoreMenu[] = {{kDeleteReportTabCommand, "     删除"},
                                      {kAddReportTabCommand, "     增加"},
                                      {kReportTabLeftCommand, "     左移"},
                                      {kReportTabRightCommand, "     右移"}};

// The array size is deduced, so a new table row needs no count changed with it.
template <size_t N> void AppendEntries(CMenu* menu, const TabMenuEntry (&entries)[N]) {
    for (const TabMenuEntry& entry : entries)
        menu->AppendMenu(MF_STRING, entry.command, entry.text);
}

} // namespace

void AppendLayoutMenu(CMenu* menu, bool withFrame) {
    if (withFrame)
        AppendEntries(menu, kLayoutMenu);
    else
        AppendEntries(menu, kFramelessLayoutMenu);
}

// Starting and ending the design share one command, and only the text follows the flag. Whoever
// receives the command has to tell from the current state which of the two is meant.
void AppendTabLayoutMenu(CMenu* menu, bool designing) {
    menu->AppendMenu(MF_STRING, kDesignLayoutCommand, designing ? "退出设计版面" : "开始设计版面");
    AppendEntries(menu, kTabLayoutMenu);
    menu->AppendMenu(MF_SEPARATOR, 0, nullptr);
    menu->AppendMenu(MF_STRING, kTabLayoutSettings.command, kTabLayoutSettings.text);
}

void AppendReportTabsMoreMenu(CMenu* menu) {
    AppendEntries(menu, kMoreMenu);
}
