#pragma once
// A main window with an active page frame that writes down the page requests it is sent, in a
// program folder with the button files and pictures the program ships.
#include "lmr/ui/self_button_test_support.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "lmr/chart/framework/shipped_files_test_support.h"
#include "lmr/views/views_test_support.h"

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

class StripTest : public views_testing::FramedPageTest<RequestFrame> {
protected:
    void PrepareProgram() override {
        UseTestProgramFolder();
        GetPublicData()->InitDefaults();
    }
    void TearDown() override {
        FramedPageTest::TearDown();
        platform::BringStatesToRest();
    }
    // The shipped button files and skin pictures, in this test's program folder.
    static void UseShippedButtons() {
        for (const char* folder : {"Face", "Setting"})
            shipped_files_testing::CopyShippedFolder(folder);
    }
};

} // namespace self_button_testing
