#pragma once
// Test support of this folder: a main window of the given class holding one page frame of the given
// class, in the test's own program folder, and a page added to that frame.
#include "lmr/chart/drawing/cut_base.h"
#include "lmr/frame/api_compile.h"
#include "lmr/frame/keyboard_order.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/marvane_doc.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/frame/uo_multi_doc_template.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/command_noting_test_support.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/config_test_support.h"
#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "platform/testing/test_environment.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/window_test_support.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace frame_testing {

// Writes the text's bytes at offset of a record the test holds as a string, growing the bytes with
// zeros first where they end before the text does.
inline void PutBytesText(std::string& bytes, size_t offset, const std::string& text) {
    if (bytes.size() < offset + text.size())
        bytes.resize(offset + text.size());
    bytes.replace(offset, text.size(), text);
}

// "Communication.ini" names a current quotes server of channel 1 at the address and port.
inline void WriteCurrentQuotesServer(const char* address, WORD port) {
    GetUserPath(kUserPathSettings, 0);
    GetCommDataManager();
    CUOConfigBase config;
    const CString ini = GetCommIniPath();
    SiteRecord site;
    ClearSiteRecord(site);
    config.WriteSitePublicInfo(site, ini);
    ServerRecord record;
    ClearServerRecord(record);
    std::strcpy(record.szName, "行情-A");
    std::strcpy(record.szAddress, address);
    record.wPort = port;
    config.WriteServerRecord("行情-A", record, ini);
    config.SaveCurrentServer("行情-A", 1, ini);
}

// Channel 1, owned by the window, connected to a current quotes server that the stand-in communication
// library answers; whether it is connected.
[[nodiscard]] inline bool ConnectChannelOneToStandIn(HWND owner) {
    WriteCurrentQuotesServer("127.0.0.1", 7001);
    CCommDataManager& manager = GetCommDataManager();
    manager.AddChannels(owner, 0, 1, 0, 0, 0, 0, 0, FALSE, nullptr, 0);
    manager.ConnectChannel(1, FALSE, 0, nullptr, 0);
    return manager.GetConnection(1)->IsConnected();
}

// The base is the window test the fixture stands on (the display's own for tests under X).
template <typename Main, typename Frame, typename Base = platform::testing::WindowTest>
class PageFrameTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (this->IsSkipped())
            return;
        UseTestProgramFolder();
        main_frame_testing::PutFormulaLibraryInProgramFolder();
        CUOChildFrame::ResetOncePerProcess();
        // A press on a pane in an earlier test may have turned the cross on for the whole program.
        GetPublicData()->ClearOptionBits(CCutBase::kCrossOption, 0);
        main = new Main;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        frame = new Frame;
        ASSERT_TRUE(frame->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 600, 400), main));
    }
    void TearDown() override {
        main_frame_testing::CloseTestMainWindow(main);
        Base::TearDown();
    }
    // A page of the class made the frame's page.
    template <typename Page> Page* AddPage() {
        auto* page = new Page;
        EXPECT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), frame,
                                 0xE900, nullptr));
        frame->SetPageView(page);
        return page;
    }
    // An ask of the formula library to the page frame, as the library sends it, and the frame's answer.
    LRESULT Ask(WPARAM kind, LPARAM data) {
        return frame->SendMessage(messages::CompileDataMessage(), kind, data);
    }

    Main* main = nullptr;
    Frame* frame = nullptr;
};

// The page frame in a test that needs the program object too (its profile, its name, its main window).
template <typename Main, typename Frame>
using AppPageFrameTest = PageFrameTest<Main, Frame, platform::testing::AppWindowTest>;

// The same with the main window as the program object's main window while the test runs.
template <typename Main, typename Frame> class AppMainPageFrameTest : public AppPageFrameTest<Main, Frame> {
protected:
    void SetUp() override {
        AppPageFrameTest<Main, Frame>::SetUp();
        this->app.m_pMainWnd = this->main;
    }
    void TearDown() override {
        // Not the program's main window any more, so that its end posts no quit to later tests.
        this->app.m_pMainWnd = nullptr;
        AppPageFrameTest<Main, Frame>::TearDown();
    }
};

// A program of the test's own around the page frame: the application with the main window as its
// main window and the frame active in it, so that the page commands find both as in the program.
// A test adds its page templates with AddPageTemplate.
template <typename Frame = CUOChildFrame, typename Main = CMDIFrameWnd>
class PageProgramTest : public PageFrameTest<Main, Frame> {
protected:
    void SetUp() override {
        PageFrameTest<Main, Frame>::SetUp();
        if (this->HasFatalFailure())
            return;
        app.m_pMainWnd = this->main;
        this->main->MDIActivate(this->frame);
    }
    void TearDown() override {
        // Not the application's main window any more, so that its end posts no quit to later tests.
        app.m_pMainWnd = nullptr;
        PageFrameTest<Main, Frame>::TearDown();
    }

    CUOControlApp app;
};

// The instrument 600000 as the page's selection while the object lives, and whether a block holds it.
class SelectedInstrument {
public:
    SelectedInstrument() {
        std::memcpy(m_stock.code.code, "600000", 6);
        m_stock.code.market = 0x1101;
        m_selection = GetSettingsHooks().getSelectedStocks.Fill([this](StockInfoArray& out) {
            out.Add(&m_stock);
            return true;
        });
    }
    SelectedInstrument(const SelectedInstrument&) = delete;
    SelectedInstrument& operator=(const SelectedInstrument&) = delete;

    bool InBlock(const char* block) {
        return GetPublicData()->ReadBlockStocks(nullptr, block, 1, &m_stock.code, nullptr, nullptr) != 0;
    }

private:
    StockUserInfo m_stock;
    ServiceHandle m_selection;
};

// A page that keeps the keys it is sent.
class KeyRecordingPage : public CViewCutPage {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KEYDOWN)
            keys.emplace_back(wParam, lParam);
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<WPARAM, LPARAM>> keys;
};

// A page frame that keeps the pages it is asked to open by name ("Compile Drag Data" sent to itself),
// each as the message's word and the page's name.
class PageOpeningFrame : public CUOChildFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDragDataMessage()) {
            opened.push_back(std::to_string(wParam) + " " +
                             reinterpret_cast<const PageOpenParam*>(lParam)->name);
            return 0;
        }
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> opened;
};

// A page template of the application under the page id.
inline void AddPageTemplate(CUOControlApp& app, int pageId, CRuntimeClass* frameClass,
                            CRuntimeClass* viewClass) {
    auto* pageTemplate = new CUOMultiDocTemplate(0, RUNTIME_CLASS(CMarvaneDoc), frameClass, viewClass);
    app.AddDocTemplate(pageTemplate);
    app.GetUODocManager()->RegisterTemplate(pageId, pageTemplate);
}

// The open documents of the page id's template.
inline int CountPageDocuments(CUOControlApp& app, int pageId) {
    int count = 0;
    CUOMultiDocTemplate* pageTemplate = app.GetUODocManager()->FindTemplate(pageId);
    for (POSITION pos = pageTemplate->GetFirstDocPosition(); pos != nullptr; pageTemplate->GetNextDoc(pos))
        ++count;
    return count;
}

// A page that writes down the commands that reach it.
using CommandLogPage = CommandNoting<CViewCutPage>;

// A page frame under an MDI main window with the formula library loaded as the program loads it: the
// library makes its code-entry sprite under the main window once it is handed the search order.
class FormulaSpritePageTest : public PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        ASSERT_EQ(GetApiCompile().Load(), 1);
        GetApiCompile().OpenCompile(main->m_hWnd, nullptr, 2);
        LoadKeyboardOrder();
    }
    void TearDown() override {
        GetApiCompile().CloseCompile(0);
        platform::testing::RunUntilIdle();
        PageFrameTest::TearDown();
    }
};

} // namespace frame_testing
