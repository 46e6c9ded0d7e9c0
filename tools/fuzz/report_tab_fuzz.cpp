// Reads arbitrary bytes as the user's report-tab file and as the tab lines a page keeps, as a report
// host window loads its tabs from either.
#include "fuzz_program_folder.h"

#include "lmr/grid/table_base_wnd.h"
#include "platform/base/profile.h"

#include <algorithm>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("report_tab_fuzz");
    const CString settings = GetUserPath(kUserPathSettings, 0);
    static const bool started = [&settings] {
        return ::WritePrivateProfileString("启动首页", "定制页面", "沪深", settings + "FilterMenu.cfg") != FALSE;
    }();
    (void)started;
    WriteFuzzInput(settings + "ReportTab.ini", data, size);
    WriteFuzzInput(settings + "ReportTabUsr.ini", data, size);

    CTableBaseWnd host;
    host.LoadTabs(nullptr, 0, CString(), nullptr, nullptr);
    host.LoadTabs(nullptr, 0, "沪深", nullptr, nullptr);
    host.LoadMyBlockTabs(nullptr);

    ReportTabPageRecord record;
    std::memcpy(record.text, data, std::min(size, sizeof(record.text) - 1));
    record.currentTab = size > 0 ? data[0] : 0;
    CStringArray lines;
    record.SplitText(lines);
    StockLinkParam param{};
    param.type = kReportQuote;
    host.LoadTabs(&param, 0, CString(), &lines, &record);
    record.JoinText(host.GetTabDefs());
    return 0;
}
