#pragma once
// The trading bar's tests: a main window whose bar factory makes the trading bar, the shared settings
// file written as a fixture, two Shanghai instruments in the code tables, and a window of the test
// that plays the trading program's window and keeps what the bar sends it.
#include "lmr/tools/trading/dlg_tool_bar_info_xia_dan.h"

#include "lmr/frame/control_bar_registry.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "platform/base/native_path.h"
#include "platform/base/threads.h"
#include "platform/window/message_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace trading_testing {

using namespace main_frame_testing;

// What reached the window playing the trading program: copied records and commands, in order.
struct Received {
    ULONG_PTR tag;
    std::string bytes;
    HWND sender;
};

class StandInTradingWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COPYDATA) {
            const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            records.push_back({copy->dwData,
                               std::string(static_cast<const char*>(copy->lpData), copy->cbData),
                               reinterpret_cast<HWND>(wParam)});
            return TRUE;
        }
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<Received> records;
    std::vector<UINT> commands;
};

// A page frame that keeps the texts of the requests it is sent while they are still valid.
class RecordingPageFrame : public LoggingPageFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDragDataMessage() && wParam == 0 && lParam != 0) {
            const auto* open = reinterpret_cast<const PageOpenParam*>(lParam);
            pageRequests.push_back(std::to_string(open->pageId) + " " + open->name);
        }
        if (message == messages::GetMainWindowMessage() && lParam != 0)
            mainRequests.push_back(std::to_string(wParam - message) + " " +
                                   reinterpret_cast<const char*>(lParam));
        return LoggingPageFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> pageRequests;
    std::vector<std::string> mainRequests;
};

inline void WriteProgramFile(const std::string& relative, const std::string& text) {
    const std::filesystem::path path(InProgramFolder(relative));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadProgramFile(const std::string& relative) {
    std::ifstream in(InProgramFolder(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline constexpr char kConfigFile[] = "Rorovozi/Setting/Config.ini";

inline void RegisterShanghaiInstruments() {
    CUOBourseInfo* shanghai =
        BuildDemoMarket(0x1100, "上海",
                        {{0x1101,
                          "A股",
                          {{"600000", "浦发银行", "PFYH"}, {"600001", "邯郸钢铁", "HDGT"}},
                          {{570, 690}, {780, 900}}}});
    if (!RegisterBourseInfo(shanghai))
        delete shanghai;
}

// The quote table's whole ticket of an instrument: the kind byte, four reserved bytes, the record's
// 96 bytes of fields from its key on, the price, a zero.
inline std::string QuoteTicketOf(const StockUserInfo* stock, float price) {
    std::string ticket(109, '\0');
    ticket[0] = 4;
    std::memcpy(&ticket[5], &stock->code, 96);
    std::memcpy(&ticket[101], &price, sizeof price);
    return ticket;
}

// The bar, told that this process is the trading program, so the test's own sends count as the
// program's.
class AdoptedTradingBar : public CDlgToolBarInfoXiaDan {
public:
    void AdoptThisProcess() { m_tradingProcess = ::GetCurrentProcessId(); }
};

class TradingBarTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        RegisterShanghaiInstruments();
        kind = RegisterControlBarKind(kTradingDockBarId, [](CFrameWnd* frame, CView*, WORD) {
            return CDlgToolBarInfoXiaDan::Make(frame, new AdoptedTradingBar);
        });
    }
    void TearDown() override {
        trading.reset();
        kind = ControlBarKindRegistration();
        MainFrameTest::TearDown();
        FreeAllBourseInfo();
    }
    AdoptedTradingBar* MakeBar() {
        auto* bar = dynamic_cast<AdoptedTradingBar*>(
            CreateControlBar(main->GetBarMap(), main, nullptr, kTradingDockBarId));
        if (bar != nullptr) {
            bar->AdoptThisProcess();
            main->ShowControlBar(bar, TRUE, FALSE);
        }
        return bar;
    }
    LRESULT Copy(CWnd* bar, ULONG_PTR tag, const std::string& bytes, HWND from = nullptr) {
        COPYDATASTRUCT data{tag, static_cast<DWORD>(bytes.size()), const_cast<char*>(bytes.data())};
        return bar->SendMessage(WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&data));
    }
    // A trading window inside the bar, and its hello.
    void Greet(AdoptedTradingBar* bar) {
        trading = std::make_unique<StandInTradingWindow>();
        ASSERT_TRUE(trading->CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), bar, 1));
        Copy(bar, kRorovoziHelloTag, HelloOf(trading->m_hWnd), trading->m_hWnd);
    }
    static std::string HelloOf(HWND window) {
        RorovoziHello hello;
        hello.window = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window));
        hello.processId = ::GetCurrentProcessId();
        return std::string(reinterpret_cast<const char*>(&hello), sizeof hello);
    }

    ControlBarKindRegistration kind;
    std::unique_ptr<StandInTradingWindow> trading;
};

} // namespace trading_testing
