// "升级详情" against the demo market's own web services, as a new user of the demo meets it: the
// demo names its content server for the company data and serves the version of the program beside it.
#include "lmr/frame/update/manual_update.h"

#include "lmr/frame/update/update_versions.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/controls/module_version.h"
#include "platform/base/resting_state.h"
#include "platform/net/wininet.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/shell_open_recorder.h"
#include "platform/testing/test_environment.h"
#include "platform/window/control_messages.h"
#include "platform/window/win_app.h"
#include "platform/window/window_api.h"
#include "tools/demo_market/demo_web_services.h"
#include "tools/demo_market/demo_web_settings.h"
#include "tools/peers/test_ca.h"
#include "tools/peers/tls_server_context.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// DoModal blocks until the dialog closes, so the checks are queued beforehand as an answer that
// runs inside it and then ends it with IDCANCEL.
TEST(ManualUpdateDemoTest, TheDemoAnnouncesTheProgramsOwnVersionAndItsReleaseNotes) {
    namespace fs = std::filesystem;
    fs::create_directories(platform::testing::InProgramFolder("Setting/UserSeting"));
    // Paths cached earlier in the process could point to another folder than the one just made.
    ResetUserPathCaches();
    // The program beside the demo, carrying the version of this one.
    static constexpr module_version::Block kRecord =
        module_version::MakeBlock("客户端主程序", "E014.00.03.11");
    // The whole block is written by its size, since a zero byte would cut a C string short. The
    // temporary stream closes at the end of the statement, so the file is complete before the
    // services start.
    std::ofstream(platform::testing::InProgramFolder("lmr"), std::ios::binary)
        << std::string(kRecord.bytes, sizeof kRecord.bytes);
    peers::TestCa ca(platform::testing::TestProgramFolder(), "demo");
    platform::SetTrustedCaFile(ca.CaFile());
    platform::testing::ShellOpenRecorder shell;
    {
        // The services, the application and the queued answers live in this scope and are gone
        // before the clean-up below it.
        DemoWebServices web(20240315, LMR_DEMO_CONTENT_DIR, peers::TlsServerContext::Of(ca));
        ASSERT_TRUE(WriteDemoWebSettings(web.Addresses()));
        CWinApp app{"测试"};
        platform::testing::ModalAnswers answers;
        answers.Act(
            platform::ModalKind::Dialog,
            [](HWND dialog) {
                char latest[64] = {}, current[64] = {}, note[128] = {};
                ::GetDlgItemText(dialog, CManualUpdate::kLatestVersion, latest, sizeof latest);
                ::GetDlgItemText(dialog, CManualUpdate::kCurrentVersion, current, sizeof current);
                ::GetDlgItemText(dialog, CManualUpdate::kNote, note, sizeof note);
                EXPECT_STREQ("14.0.3.11", latest);
                EXPECT_GBK_EQ(static_cast<LPCSTR>(GetProgramVersionText()), current);
                // This note appears only when both version texts match, so it also proves the
                // comparison.
                EXPECT_GBK_EQ("最新版本无需升级", note);
                ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(CManualUpdate::kNotesLink, STN_CLICKED),
                              reinterpret_cast<LPARAM>(::GetDlgItem(dialog, CManualUpdate::kNotesLink)));
            },
            IDCANCEL, CManualUpdate::kTemplate);
        CManualUpdate dialog;
        dialog.DoModal();
        // Asserted, not just expected, because the next line reads the first entry.
        ASSERT_EQ(1u, shell.Opened().size());
        EXPECT_EQ(web.Addresses().secure + "/Update_Explain.html", shell.Opened()[0]);
    }
    // The trusted CA file is a process-wide setting and would otherwise reach later tests.
    platform::SetTrustedCaFile({});
    platform::BringStatesToRest();
}

} // namespace
