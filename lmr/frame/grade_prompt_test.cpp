// The grade wizard at start and from the menu, by the user's stored choice: the runner registered for
// the menu command shows it.
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/grade_prompt.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Stands in for the wizard with a runner on command 30034 that counts its calls in shown and
// checks that the fixture's frame came with them.
class GradePromptTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        wizard = RegisterCommandRunner(30034, [this](const CommandContext& context) {
            EXPECT_EQ(context.frame, frame);
            ++shown;
            return CommandResult::Taken;
        });
    }
    // The user's choice in "Quillmere.ini"; null: the key was never written.
    static void StoreChoice(const char* value) {
        // The file is removed first, so null really means an unwritten key and no value of an
        // earlier case stays behind.
        const CString file = GetUserPath(kUserPathSettings, 0) + "Quillmere.ini";
        std::filesystem::remove(file.GetString());
        if (value != nullptr)
            WriteIniString("GradeAutoUpdatePrompt", "AutoUpdatePrompt", value, file);
    }

    int shown = 0;
    // Holds the registration; resetting it takes the runner away again.
    CommandRunnerHandle wizard;
};

TEST_F(GradePromptTest, TheWizardComesAtStartUnlessTurnedOffAndAlwaysFromTheMenu) {
    const struct {
        const char* stored;
        BOOL checkSetting; // TRUE at start, FALSE from the menu
        int shown;
    } cases[] = {
        {nullptr, TRUE, 1}, {"0", TRUE, 1}, {"1", TRUE, 0}, {"1", FALSE, 1}, {nullptr, FALSE, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.stored != nullptr ? c.stored : "none") << " " << c.checkSetting);
        StoreChoice(c.stored);
        // The count runs on between calls, so it goes back to 0 before each case.
        shown = 0;
        ShowGradePrompt(frame, c.checkSetting);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(GradePromptTest, ThePageFramesStartRequestAsksWithTheUsersChoice) {
    const UINT message = messages::GetMainWindowMessage();
    constexpr WPARAM kGradePromptRequest = 108;
    for (const char* stored : {"0", "1"}) {
        SCOPED_TRACE(stored);
        StoreChoice(stored);
        shown = 0;
        // The request travels in wParam as an offset from the message's own number: message + 108.
        frame->SendMessage(message, message + kGradePromptRequest, 0);
        EXPECT_EQ(shown, stored[0] == '0' ? 1 : 0);
    }
}

TEST_F(GradePromptTest, TheMenuCommandShowsTheWizardAlwaysAndIsGreyedWithoutOne) {
    // A stored 1 holds the wizard back at start, so a count of 1 below shows that the menu command
    // does not ask for the choice.
    StoreChoice("1");
    frame->SendMessage(WM_COMMAND, 30034, 0);
    EXPECT_EQ(shown, 1);
    wizard.Reset();
    // With the handle reset no runner is left for 30034, and the frame reports the command as
    // unavailable.
    EXPECT_FALSE(frame->CanRunCommand(30034)) << "nothing shows the wizard";
}

} // namespace
