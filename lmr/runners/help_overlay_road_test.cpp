// The first-use help of the trend and the K-line as a user meets it in the running program, offline
// over the demo market's store: the first switch of a page to its trend or its K-line brings the
// page family's transparent overlay up once and clears its flag; later switches bring nothing.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/frame/help_overlays.h"
#include "lmr/tables/command_ids.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/controls/dlg_transparent.h"
#include "platform/base/native_path.h"
#include "platform/testing/modal_answer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::ModalKind;

constexpr char kTrendKind[] = "分时图";
constexpr char kKlineKind[] = "k线图";

CString FlagFile(const char* file) {
    return GetUserPath(kUserPathSettings, 0) + "UserSeting\\" + file;
}

CString Flag(const char* file, const char* key) {
    return ReadIniText("智能提醒", key, "none", FlagFile(file));
}

class HelpOverlayRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    // Both overlays still to come, with their pictures in place, and every overlay noted by its name
    // from the program's start on.
    void BeforeStart() override {
        ::CreateDirectory(GetUserPath(kUserPathSettings, 0) + "UserSeting", nullptr);
        WriteIniString("智能提醒", kTrendKind, "1", FlagFile("HelpCutTimeView.ini"));
        WriteIniString("智能提醒", kKlineKind, "1", FlagFile("HelpKlineView.ini"));
        for (const char* prefix : {"分时图-", "k线图-"}) {
            const std::filesystem::path picture =
                platform::NativePath(static_cast<LPCSTR>(HelpOverlays::PicturePath(prefix)));
            std::filesystem::create_directories(picture.parent_path());
            std::filesystem::copy_file(platform::NativePath(LMR_RUNTIME_DIR "/Face/3/images/报价-.bmp"),
                                       picture);
        }
        answers = std::make_unique<platform::testing::ModalAnswers>();
        answers->Otherwise([this](const platform::ModalRequest&, HWND dialog) {
            auto* overlay = dynamic_cast<CDlgTransparent*>(CWnd::FromHandlePermanent(dialog));
            shown.push_back(overlay != nullptr ? static_cast<const char*>(overlay->m_section) : "?");
        });
    }
    // A command of the main menu, and the messages it left taken by the application's own loop,
    // which hands the thread's messages to the application.
    void CommandThroughTheLoop(UINT id) {
        app->m_pMainWnd->SendMessage(WM_COMMAND, id, 0);
        MSG message;
        while (::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE) && app->PumpMessage()) {
        }
    }
    void TearDown() override {
        DemoProgramRoadTest::TearDown();
        answers.reset();
    }
    std::unique_ptr<platform::testing::ModalAnswers> answers;
    std::vector<std::string> shown;
};

TEST_F(HelpOverlayRoadTest, TheFirstTrendAndKLineOfTheRunBringTheirOverlayOnceAndClearTheFlag) {
    using Names = std::vector<std::string>;
    shown.clear();
    CommandThroughTheLoop(kTrendPageCommand);
    EXPECT_EQ(shown, Names{"CDlgTransparent_Trent"}) << "分时走势 through the main window's routing";
    EXPECT_EQ(Flag("HelpCutTimeView.ini", kTrendKind), CString("0"));
    CommandThroughTheLoop(kTechAnalysisCommand);
    EXPECT_EQ(shown, (Names{"CDlgTransparent_Trent", "CDlgTransparent_Tech"})) << "技术分析";
    EXPECT_EQ(Flag("HelpKlineView.ini", kKlineKind), CString("0"));

    shown.clear();
    CommandThroughTheLoop(kTrendPageCommand);
    CommandThroughTheLoop(kTechAnalysisCommand);
    EXPECT_EQ(shown, Names{}) << "each came once";
}

} // namespace
