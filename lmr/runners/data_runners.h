#pragma once
// The runners of the system menu's data commands: "数据下载" opens a download window on a thread of
// its own, "财务/除权数据" and "高级复权" the ex-rights events of the page's instrument,
// "重新初始化数据" a new market initialisation, "通讯设置..." the connection settings (a new site
// with a new login), "数据维护" the data maintenance sheet, "修改数据" the bar editor of a K-line
// pane, 27295 the user indicator assignment, "用户登录" a new login, Ctrl+Shift+Alt+F11 the program
// version list.
#include "lmr/views/command_runners.h"

void RegisterDataRunners(CommandRunnerSet& runners);
