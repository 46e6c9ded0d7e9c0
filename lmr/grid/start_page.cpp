/*
 * Looks up one text entry in the user's settings folder on each call, keeping no copy.
 */
#include "lmr/grid/start_page.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"

CString ReadStartPageName() {
    return ReadIniText("启动首页", "定制页面", "", GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg");
}
