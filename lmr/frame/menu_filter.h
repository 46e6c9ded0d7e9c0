#pragma once
// The menu filter file of an installation, "FilterMenu.cfg" in the settings folder: [主菜单] removes
// items of the main menu (key = the item's text, value = the position of the top-level pop-up that
// holds it), [工具条] removes buttons of the main tool bar (key = the button's command in decimal),
// and [市场菜单] hides kinds of markets from the market menus (key = a market word in hexadecimal,
// value = the kinds to keep, comma-separated hexadecimal words). Without the file nothing is filtered.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <set>

class CMainFrame;
class CMenu;

CString FilterMenuPath();
// The start page the user chose ([启动首页] 定制页面), which the report tabs' section, the report
// windows' modes and the help overlays follow; empty when none was.
CString ReadStartPageChoice();

// Deletes the first item directly under the pop-up at position of the menu (the main window's menu
// bar when null) whose trimmed text equals text without regard to case; on the way each nested
// pop-up loses its own first matching item. 1 when an item directly under the pop-up went.
int RemoveMenuItemByText(const CString& text, int position, CMenu* menu);
// [主菜单] on the main window's menu bar, then the market and tool bar filters. 0 without a frame or
// without the file, else 1.
int FilterMainMenu(CMainFrame* frame);
// [主菜单] alone, on the menu bar as it was loaded afresh; 0 without the file.
int FilterMainMenuItems(CMainFrame* frame);
// [工具条] on the main tool bar (the docking bar of the tool bar command and its button bar). 1 when
// the file was applied, 0 without the file or the tool bar.
int FilterToolBar(CMainFrame* frame);
// [市场菜单] on the market descriptors: a hidden kind loses its names and instrument count, so that no
// market menu shows it; a key that names a whole market (kind nibble 0) also empties the market's
// code lookups. 1 when the file was applied, 0 without it.
int FilterMarketMenus();
// The kinds [市场菜单] hides, without touching the descriptors.
std::set<WORD> ReadHiddenMarketKinds();
