#pragma once
// Test support of the information pages: the program's main window with an active page frame that
// keeps what pages hand it (requests, page openings, main-window notices), and the URL settings.
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/info/web/active_page_frame_test_support.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/bourse_test_support.h"
#include "platform/backend/headless_web_view.h"
#include "platform/testing/test_environment.h"

#include <cstring>
#include <string>
#include <vector>

namespace pages_testing {

using namespace main_frame_testing;

class KeepingFrame : public CUOChildFrame {
public:
    void SendRequest(const BYTE* request, int length, DWORD, int) override {
        requests.emplace_back(request, request + length);
    }
    StockUserInfo* GetCurrentStock() override {
        return stock != nullptr ? stock : CUOChildFrame::GetCurrentStock();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const UINT notice = messages::GetMainWindowMessage();
        if (message == notice && lParam != 0)
            notices.emplace_back(wParam - notice, reinterpret_cast<LPCSTR>(lParam));
        if (message == messages::CompileDragDataMessage() && lParam != 0)
            opened.emplace_back(wParam, reinterpret_cast<const PageOpenParam*>(lParam)->name);
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    }
    StockUserInfo* stock = nullptr;
    std::vector<std::vector<BYTE>> requests;
    std::vector<std::pair<WPARAM, std::string>> notices;
    std::vector<std::pair<WPARAM, std::string>> opened;
    std::vector<UINT> commands;
};

// What the program asked of a headless browser, the calls that begin with the prefix, the prefix
// taken off ("Navigate " gives the addresses in order).
inline std::vector<std::string> BrowserCalls(platform::WebView* view, const std::string& prefix) {
    std::vector<std::string> calls;
    if (platform::HeadlessWebView* browser = platform::AsHeadless(view))
        for (const std::string& call : browser->Calls())
            if (call.rfind(prefix, 0) == 0)
                calls.push_back(call.substr(prefix.size()));
    return calls;
}

// One Shanghai A-share instrument in the bourse tables, found by its code and name; the record it
// stands in.
inline StockUserInfo KnowShanghaiStock(const char* code, const char* name) {
    RegisterBourse(0x1100, {{"上证A股", 0x1101, 1}}, 0);
    CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    shanghai->SetStockCount(1);
    std::memcpy(shanghai->GetStockAt(0)->code.code, code, 6);
    shanghai->GetStockAt(0)->code.market = 0x1101;
    std::strcpy(shanghai->GetStockAt(0)->name, name);
    shanghai->AddStockKeys(code, name, "X", 0);
    return *shanghai->GetStockAt(0);
}

class PageTest : public info_testing::ActivePageFrameTest<KeepingFrame> {
protected:
    // A page of the class as a child of the page frame.
    template <typename Page> Page* MakePage(const CRect& place = CRect(0, 0, 400, 300)) {
        auto* page = new Page;
        EXPECT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, place, frame, 0xE900, nullptr));
        page->OnInitialUpdate();
        platform::testing::RunUntilIdle();
        return page;
    }
    static void WriteUrlSetting(const char* section, const char* key, const char* value) {
        WriteIniString(section, key, value, GetUserPath(kUserPathUserSettings, 0) + "urlconfig.ini");
    }
};

// The pages that carry the finance calendar: its address is a loopback port where nothing answers.
class CalendarPageTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        WriteUrlSetting("caijing", "rili", "http://127.0.0.1:9/rili");
    }
};

} // namespace pages_testing
