#pragma once
// Test support of this folder: the page the next start of the program opens first, as the start-page
// choice leaves it in the user's settings.
#include "common/config/ini_file.h"
#include "common/config/user_path.h"

namespace frame_testing {

// The page the next start of the program opens first ("技术分析", "LEVEL2走势", "综合" …; "" for none).
inline void ChooseStartPage(const char* page) {
    WriteIniString("启动首页", "定制页面", page, GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg");
}

} // namespace frame_testing
