#include "lmr/views/external_order_menu.h"

#include "lmr/views/views_test_support.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"

using namespace views_testing;

namespace {

class ExternalOrderMenuTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        UseTestProgramFolder();
        services.Fill(ExternalOrderOpener,
                      [this](CPageFrameBase* at, LPCSTR command, LPCSTR section, LPCSTR) {
                          opened.push_back(std::string(command) + "@" + section);
                          EXPECT_EQ(at, frame);
                      });
    }
    void Entry(const char* key, const char* command) {
        WriteIniString(kExternalOrderSection, key, command, GetUserPath(kUserPathSettings, 0) + "Quillmere.ini");
    }
    std::vector<std::string> opened;
    ServiceSet services;
};

TEST_F(ExternalOrderMenuTest, ASingleConfiguredProgramOpensAtOnce) {
    Entry("空的", "");
    Entry("券商", "券商;xiadan;C:\\trade.exe");
    ShowExternalOrderMenu(frame, 10, 10);
    EXPECT_EQ(opened, std::vector<std::string>{"券商;xiadan;C:\\trade.exe@外部委托设置"});
}

TEST_F(ExternalOrderMenuTest, SeveralProgramsAreOfferedAndTheChosenOneOpens) {
    Entry("甲", "甲;xiadan;a.exe");
    Entry("乙", "乙;xiadan;b.exe");
    // The menu belongs to a window of its own, as the tab bar's is; keys queued first drive it.
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "tabs", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
    platform::testing::TapKey(VK_DOWN);
    platform::testing::TapKey(VK_DOWN);
    platform::testing::TapKey(VK_RETURN);
    ShowExternalOrderMenu(&owner, 10, 10);
    EXPECT_EQ(opened, std::vector<std::string>{"乙;xiadan;b.exe@外部委托设置"});
    // A dismissed menu opens nothing.
    platform::testing::TapKey(VK_ESCAPE);
    ShowExternalOrderMenu(&owner, 10, 10);
    EXPECT_EQ(opened.size(), 1u);
    owner.DestroyWindow();
}

TEST_F(ExternalOrderMenuTest, NothingOpensWithoutAProgramOrWithoutAPageFrame) {
    ShowExternalOrderMenu(frame, 10, 10);
    Entry("券商", "券商;xiadan;C:\\trade.exe");
    SetLastActiveChildFrame(nullptr);
    frame->DestroyWindow();
    ShowExternalOrderMenu(nullptr, 10, 10);
    EXPECT_TRUE(opened.empty());
}

} // namespace
