#include "lmr/info/news/flash/view_quick_info_rt.h"

#include "lmr/frame/colour_style_follower.h"
#include "lmr/info/news/flash/install_news_flash.h"
#include "lmr/info/news/flash/news_flash_type.h"
#include "lmr/info/news/flash/quick_info_test_support.h"
#include "lmr/tables/command_ids.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/native_path.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/testing/fake_clock.h"

#include <filesystem>

#include <string>

namespace {

class PopupManagerTest : public QuickInfoTest {
protected:
    void SetUp() override {
        QuickInfoTest::SetUp();
        manager = StartQuickInfoRt(nullptr);
        ASSERT_NE(manager, nullptr);
        SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        // The cursor rests far from the corner where the pop-ups stack.
        SetCursorPos(work.left + 1, work.top + 1);
    }
    void TearDown() override {
        // The pop-up mode is the news settings dialog's, shared by the whole program.
        NewsFlashType = 0;
        QuickInfoTest::TearDown();
    }
    static void WritePopupSetting(const char* key, const char* value) {
        const CString folder = GetAppPath() + "Setting";
        std::filesystem::create_directories(platform::NativePath(static_cast<LPCSTR>(folder)));
        WritePrivateProfileString("快讯设置", key, value, folder + "\\Quillmere.ini");
    }
    void Flash(const char* id, int level = 1, int action = 1) {
        LatestFlashNews().newsId = id;
        LatestFlashNews().text = CString("快讯 ") + id;
        LatestFlashNews().action = action;
        LatestFlashNews().level = level;
        manager->SendMessage(kFlashManagerMessage, 0, level);
    }
    // What the three pop-ups show: the flash id of each showing one, "-" for the others.
    std::string Shown() const {
        std::string shown;
        for (int slot = 0; slot < CViewQuickInfoRt::kPopups; ++slot) {
            const CDlgRt* popup = manager->Popup(slot);
            shown += slot == 0 ? "" : " ";
            shown += popup != nullptr && popup->IsShown() ? std::string(popup->Item().newsId) : "-";
        }
        return shown;
    }
    void PointAt(int slot) {
        CRect rect;
        manager->Popup(slot)->GetWindowRect(&rect);
        SetCursorPos(rect.left + 2, rect.top + 2);
    }
    CViewQuickInfoRt* manager = nullptr;
    RECT work = {};
};

} // namespace

TEST_F(PopupManagerTest, NewFlashesFillThePopUpsAndTheOldestGivesWay) {
    Flash("a");
    EXPECT_EQ(Shown(), "a - -");
    Flash("b");
    Flash("c");
    EXPECT_EQ(Shown(), "a b c");
    Flash("d");
    EXPECT_EQ(Shown(), "b c d");
    EXPECT_EQ(manager->FreeTimerId(), 0) << "every pop-up holds a display timer";
}

TEST_F(PopupManagerTest, ThePopUpUnderTheCursorKeepsItsFlash) {
    const struct {
        int cursorOver;
        const char* shown;
    } cases[] = {{0, "a c d"}, {1, "c b d"}, {2, "b d c"}};
    for (const auto& c : cases) {
        Flash("a");
        Flash("b");
        Flash("c");
        PointAt(c.cursorOver);
        Flash("d");
        EXPECT_EQ(Shown(), c.shown) << "cursor over " << c.cursorOver + 1;
        SetCursorPos(work.left + 1, work.top + 1);
        for (int slot = 0; slot < CViewQuickInfoRt::kPopups; ++slot)
            manager->CloseSlot(0);
    }
}

TEST_F(PopupManagerTest, ClosingASlotMovesTheLaterFlashesUp) {
    const struct {
        int closing;
        const char* before; // which of the three show, by flash id
        int cursorOver;     // -1 for none
        const char* after;
    } cases[] = {
        {0, "a b c", -1, "b c -"}, {0, "a b c", 2, "b - c"},  {0, "a b c", 1, "c b -"},
        {0, "a b -", -1, "b - -"}, {0, "a - c", -1, "c - -"}, {0, "a b -", 1, "- b -"},
        {0, "a - -", -1, "- - -"}, {1, "a b c", -1, "a c -"}, {1, "a b c", 2, "a - c"},
        {1, "a b -", -1, "a - -"}, {2, "a b c", -1, "a b -"},
    };
    for (const auto& c : cases) {
        Flash("a");
        Flash("b");
        Flash("c");
        for (int slot = 0; slot < CViewQuickInfoRt::kPopups; ++slot)
            if (c.before[slot * 2] == '-')
                manager->Popup(slot)->Reset();
        if (c.cursorOver >= 0)
            PointAt(c.cursorOver);
        manager->CloseSlot(c.closing);
        EXPECT_EQ(Shown(), c.after) << "closing " << c.closing + 1 << " of " << c.before << ", cursor over "
                                    << c.cursorOver + 1;
        SetCursorPos(work.left + 1, work.top + 1);
        for (int slot = 0; slot < CViewQuickInfoRt::kPopups; ++slot)
            manager->CloseSlot(0);
        ASSERT_EQ(Shown(), "- - -");
    }
}

TEST_F(PopupManagerTest, AChangeRedrawsAndAWithdrawalHidesTheFirstShowingPopUp) {
    Flash("a");
    Flash("b");
    Flash("c");
    Flash("x", 1, 2);
    EXPECT_EQ(Shown(), "x b c");
    EXPECT_EQ(manager->Popup(0)->GetTimerId(), static_cast<int>(CViewQuickInfoRt::kFirstTimer));
    Flash("y", 1, 3);
    EXPECT_EQ(Shown(), "- b c");
    EXPECT_EQ(manager->Popup(0)->GetTimerId(), -1);
    EXPECT_EQ(manager->FreeTimerId(), static_cast<int>(CViewQuickInfoRt::kFirstTimer));
}

TEST_F(PopupManagerTest, ASchemeSwitchRestylesTheShowingPopUps) {
    UseColourTemplate("白色经典");
    Flash("a");
    const std::string lightText = "<font color=\"#3A3A3A\"";
    const std::string darkText = "<font color=\"#ffffff\"";
    ASSERT_NE(ReadPageFile(manager->Popup(0)->PagePath()).find(lightText), std::string::npos);
    ServiceSet services;
    InstallNewsFlashStyle(services);
    UseColourTemplate("黑色经典");
    ColourStyleFollower(kDarkStyleCommand);
    EXPECT_NE(ReadPageFile(manager->Popup(0)->PagePath()).find(darkText), std::string::npos);
    UseColourTemplate("白色经典");
}

TEST_F(PopupManagerTest, ThePopUpModeChoosesWhichFlashesPopUp) {
    const struct {
        const char* mode;
        int level;
        bool shown;
    } cases[] = {{"0", 1, true}, {"1", 2, true},  {"2", 2, false},
                 {"2", 3, true}, {"3", 3, false}, {"9", 1, true}};
    for (const auto& c : cases) {
        WritePopupSetting("NewsSet", c.mode);
        manager->LoadPopupSettings();
        Flash("m", c.level);
        EXPECT_EQ(Shown() == "m - -", c.shown) << "mode " << c.mode << " level " << c.level;
        manager->CloseSlot(0);
    }
}

TEST_F(PopupManagerTest, APopUpClosesAfterItsDisplayTimeUnlessTheCursorRestsOnIt) {
    WritePopupSetting("NewTime", "0");
    manager->LoadPopupSettings();
    EXPECT_EQ(manager->DisplayTime(), CViewQuickInfoRt::kDefaultDisplayMs);
    platform::testing::FakeClock clock;
    Flash("a");
    platform::testing::AdvanceClock(clock, 1000);
    PointAt(0);
    platform::testing::AdvanceClock(clock, 8000);
    EXPECT_EQ(Shown(), "a - -");
    SetCursorPos(work.left + 1, work.top + 1);
    platform::testing::AdvanceClock(clock, 8000);
    EXPECT_EQ(Shown(), "- - -");
}

TEST_F(PopupManagerTest, StayingOpenStopsTheTimersAndLeavingItRestartsThem) {
    platform::testing::FakeClock clock;
    Flash("a");
    Flash("b");
    Flash("c");
    WritePopupSetting("NewTimeForever", "1");
    manager->ApplyDisplaySettings();
    EXPECT_TRUE(manager->StaysOpen());
    platform::testing::AdvanceClock(clock, 20000);
    EXPECT_EQ(Shown(), "a b c");
    WritePopupSetting("NewTimeForever", "0");
    WritePopupSetting("NewTime", "3000");
    manager->ApplyDisplaySettings();
    platform::testing::AdvanceClock(clock, 3000);
    EXPECT_EQ(Shown(), "- - -");
}
