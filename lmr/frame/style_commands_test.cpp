// The colour styles and the restoring of the templates as a user chooses them from the menus.
#include "lmr/frame/colour_style_follower.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <string>
#include <vector>

using namespace platform::testing;

namespace {

// Number of the colour the template lines below set; it is the second field of each of those
// lines.
constexpr short kBackgroundColour = 4;

// Sends menu commands to a real page frame and reads the outcome from the settings, the files, the
// message boxes and the page's command log.
class StyleCommandTest
    : public frame_testing::PageFrameTest<main_frame_testing::StayingMainFrame, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        page = AddPage<frame_testing::CommandLogPage>();
        GetPublicData()->InitDefaults();
        background = GetPublicData()->GetColorProperty(kBackgroundColour);
        ASSERT_NE(background, nullptr);
        // A copy of the values, since the tests change the object behind the pointer.
        kept = *background;
    }
    void TearDown() override {
        // The program's settings stay as the test found them.
        g_colorScheme = scheme;
        // TearDown also runs when an assertion in SetUp failed, so the pointer may still be null.
        if (background != nullptr) {
            background->colour = kept.colour;
            background->penStyle = kept.penStyle;
            background->width = kept.width;
        }
        // Applied after the colour is back, so the look colours are worked out from the restored
        // values.
        GetPublicData()->ApplyLookColours();
        PageFrameTest::TearDown();
    }
    static std::string SettingsFile(const char* name) { return std::string("Setting\\") + name; }
    static std::string ReadBack(const char* name) {
        return ReadTestFile(InProgramFolder(std::string("Setting/") + name));
    }

    // Set when the fixture is constructed, before a test can change the global.
    const int scheme = g_colorScheme;
    ColorProperty* background = nullptr;
    ColorProperty kept;
    frame_testing::CommandLogPage* page = nullptr;
    ModalAnswers answers;
};

TEST_F(StyleCommandTest, TheLightStyleAppliesItsTemplateRemembersItAndGoesOnToThePage) {
    // Besides one good line per style, the light section holds a line with four fields instead of
    // five and a line for colour 9999. Both have to be passed over without disturbing colour 4,
    // whose good line comes first.
    WriteTestFile(SettingsFile("ColorTempl.cfg"), "[白色经典]\r\n"
                                                  "背景-4=1;4;100;200;16777215\r\n"
                                                  "短-4=1;4;7;8\r\n"
                                                  "无此-9999=1;9999;1;2;3\r\n"
                                                  "[黑色经典]\r\n"
                                                  "背景-4=1;4;0;1;4675390\r\n");
    // Taken from the template lines: 1;4;100;200;16777215 gives pen style 100 and colour 16777215,
    // which is 0xFFFFFF.
    const struct {
        UINT id;
        COLORREF background;
        int penStyle;
        const char* remembered;
    } cases[] = {
        {30076, 0xFFFFFF, 100, "白色经典"},
        {30075, 4675390, 0, "黑色经典"},
        {30075, 4675390, 0, "黑色经典"}, // again: the same once more
    };
    for (const auto& c : cases) {
        // Emptied each round, so the log compared below holds this round's command alone.
        page->commands.clear();
        frame->SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_EQ(g_colorScheme, static_cast<int>(c.id));
        EXPECT_EQ(background->colour, c.background) << c.id << ": the last field is the colour";
        EXPECT_EQ(background->penStyle, c.penStyle) << c.id << ": the short line changes nothing";
        EXPECT_EQ(ReadIniText("页面风格", "配色模板", "", GetWindowStyleFile()), c.remembered);
        EXPECT_EQ(page->commands, std::vector<UINT>{c.id}) << "the page follows the style";
    }
}

// The follower reads the remembered template while it is being called, which proves that the name
// was written before the call and not after it.
TEST_F(StyleCommandTest, WhatFollowsTheStyleAboveTheFrameRunsOnceTheSchemeIsInForce) {
    // Declared before the followers, so it outlives them; the lambda holds it by reference.
    std::vector<std::pair<UINT, std::string>> followed;
    ServiceSet followers;
    followers.Fill(ColourStyleFollower, [&](UINT style) {
        followed.emplace_back(style,
                              ReadIniText("页面风格", "配色模板", "", GetWindowStyleFile()).GetString());
    });
    frame->SendMessage(WM_COMMAND, 30075, 0);
    frame->SendMessage(WM_COMMAND, 30076, 0);
    EXPECT_EQ(followed,
              (std::vector<std::pair<UINT, std::string>>{{30075, "黑色经典"}, {30076, "白色经典"}}));
    EXPECT_EQ(page->commands, (std::vector<UINT>{30075, 30076})) << "the page still follows";
}

// With one backup missing, both templates must keep the user's text, whichever of the two is
// absent.
TEST_F(StyleCommandTest, RestoringTheTemplatesTakesBothShippedCopiesOrNeither) {
    // In the second case the colour copy is already staged when the font copy fails; in the third
    // the first copy fails.
    const struct {
        bool colourCopy;
        bool fontCopy;
        const char* message;
        const char* colour;
        const char* font;
    } cases[] = {
        {true, true, "恢复默认设置成功,重新运行软件.", "shipped colours", "shipped fonts"},
        {true, false, "恢复默认设置失败.", "own colours", "own fonts"},
        {false, true, "恢复默认设置失败.", "own colours", "own fonts"},
    };
    for (const auto& c : cases) {
        // Written anew each round because the first case replaces both files, and the backups go
        // too so that none is inherited from the round before.
        WriteTestFile(SettingsFile("ColorTempl.cfg"), "own colours");
        WriteTestFile(SettingsFile("FontTempl.cfg"), "own fonts");
        ::DeleteFile(GetUserPath(kUserPathSettings, 0) + "ColorTempl.cfg.bak");
        ::DeleteFile(GetUserPath(kUserPathSettings, 0) + "FontTempl.cfg.bak");
        if (c.colourCopy)
            WriteTestFile(SettingsFile("ColorTempl.cfg.bak"), "shipped colours");
        if (c.fontCopy)
            WriteTestFile(SettingsFile("FontTempl.cfg.bak"), "shipped fonts");
        const size_t asked = answers.Requests().size();
        frame->SendMessage(WM_COMMAND, 30063, 0);
        // Exactly one message box per command; the assertion also guards the back() call that
        // follows.
        ASSERT_EQ(answers.Requests().size(), asked + 1);
        EXPECT_EQ(answers.Requests().back().text, c.message);
        EXPECT_EQ(ReadBack("ColorTempl.cfg"), c.colour);
        EXPECT_EQ(ReadBack("FontTempl.cfg"), c.font);
        // The second case is the telling one: its colour copy was made and has to be removed again
        // although the restore failed.
        EXPECT_EQ(::GetFileAttributes(GetUserPath(kUserPathSettings, 0) + "ColorTempl.cfg.new"),
                  INVALID_FILE_ATTRIBUTES)
            << "no copy is left behind";
    }
    // Unlike the style commands above, this one must not reach the page.
    EXPECT_TRUE(page->commands.empty()) << "the restore ends at the frame";
}

} // namespace
