#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backend/headless_testing.h"
#include "platform/base/modules.h"
#include "platform/window/message_box.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;

using ProbeRunFn = INT_PTR (*)(int, char*, int);

class ControlsProbeModuleTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        std::filesystem::copy_file(CONTROLS_PROBE_PATH,
                                   platform::testing::InProgramFolder("ControlsProbe.so"));
        module = LoadLibrary("ControlsProbe.dll");
        ASSERT_NE(module, nullptr);
        run = reinterpret_cast<ProbeRunFn>(GetProcAddress(module, "ZovProbeRun"));
        ASSERT_NE(run, nullptr);
    }
    void TearDown() override {
        if (module)
            FreeLibrary(module);
    }
    HMODULE module = nullptr;
    ProbeRunFn run = nullptr;
};

TEST_F(ControlsProbeModuleTest, DialogsOfALibraryCarryTheLibrarysName) {
    char identity[64] = {};
    run(0, identity, sizeof identity);
    EXPECT_STREQ(identity, "ControlsProbe.dll-309");
}

TEST_F(ControlsProbeModuleTest, DialogSheetWizardAndMessageBoxRunFromInsideTheLibrary) {
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog, [](HWND d) { SendMessage(d, WM_COMMAND, IDOK, 0); }, -5);
    EXPECT_EQ(run(1, nullptr, 0), IDOK);

    answers.Act(
        ModalKind::PropertySheet, [](HWND s) { SendMessage(s, WM_COMMAND, IDOK, 0); }, -5);
    EXPECT_EQ(run(2, nullptr, 0), IDOK);

    answers.Act(
        ModalKind::Dialog, [](HWND w) { SendMessage(w, WM_COMMAND, 12325, 0); }, -5);
    EXPECT_EQ(run(3, nullptr, 0), 12325);

    answers.Act(
        ModalKind::Dialog, [](HWND box) { SendMessage(box, WM_COMMAND, IDCANCEL, 0); }, -5);
    EXPECT_EQ(run(4, nullptr, 0), IDCANCEL);
    EXPECT_TRUE(answers.Unanswered().empty());
}

} // namespace
