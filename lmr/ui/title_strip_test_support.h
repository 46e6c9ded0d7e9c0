#pragma once
// A main window with an active page frame that writes down the page requests it is sent, in a
// program folder with the button files and pictures the program ships.
#include "lmr/ui/self_button_test_support.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "lmr/views/views_test_support.h"

#include <filesystem>

namespace self_button_testing {

// The page requests ("Compile Drag Data") as "kind/page/name".
class RequestFrame : public views_testing::RecordingFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDragDataMessage() && lParam != 0) {
            const auto* param = reinterpret_cast<const PageOpenParam*>(lParam);
            requests.push_back(std::to_string(wParam) + "/" + std::to_string(param->pageId) + "/" +
                               param->name);
            return 1;
        }
        return RecordingFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> requests;
};

class StripTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        GetPublicData()->InitDefaults();
        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        frame = new RequestFrame;
        ASSERT_TRUE(frame->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 600, 400), main));
        SetLastActiveChildFrame(frame);
    }
    void TearDown() override {
        SetLastActiveChildFrame(nullptr);
        if (::IsWindow(main->m_hWnd))
            main->DestroyWindow();
        platform::BringStatesToRest();
        WindowTest::TearDown();
    }
    // The shipped button files and skin pictures, in this test's program folder.
    static void UseShippedButtons() {
        for (const char* folder : {"Face", "Setting"})
            std::filesystem::copy(
                std::string(LMR_RUNTIME_DIR) + "/" + folder, platform::testing::InProgramFolder(folder),
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    CMDIFrameWnd* main = nullptr;
    RequestFrame* frame = nullptr;
};

} // namespace self_button_testing
