#include "lmr/tools/prompt/dlg_auto_info_prompt.h"
#include "lmr/tools/prompt/prompt_test_support.h"

#include "lmr/account/wep_promp_list.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/resting_state.h"
#include "platform/testing/test_environment.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string PromptText(const CString& text) {
    return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
}

class AutoInfoPromptTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        folder = UseTestProgramFolder() + "Temp";
        ::CreateDirectory(folder, nullptr);
        ASSERT_TRUE(
            anchor.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, 100, 50, 800, 600, nullptr, nullptr));
        prompt = CDlgAutoInfoPrompt::Open(registry);
        ASSERT_NE(prompt, nullptr);
        prompt->SetPromptListFolder(folder);
        prompt->ShowWindow(SW_SHOWNOACTIVATE);
    }
    void TearDown() override {
        for (CDlgAutoInfoPrompt* live : AutoInfoPromptRegistry(registry))
            live->DestroyWindow();
        anchor.DestroyWindow();
        platform::testing::RunUntilIdle();
        platform::BringStatesToRest();
    }
    // times: how often the same push arrives before the pop-up paints.
    void Push(const char* title, int index, int times = 1) {
        InfoPushRecord record;
        strcpy(record.title, title);
        record.itemIndex = index;
        strcpy(record.indexPath, "c:\\info\\要闻.idx");
        const CommNotifyRecord notify = WholePacketRecord(&record, sizeof(record));
        for (int i = 0; i < times; ++i)
            DeliverCommRecord(*prompt, notify);
        prompt->UpdateWindow();
    }
    CString Slot(const char* key) const { return ReadIniText("PROMP", key, "", folder + "\\PrompList.dat"); }

    AutoInfoPromptRegistry registry;
    CString folder;
    CWnd anchor;
    CDlgAutoInfoPrompt* prompt = nullptr;
};

TEST_F(AutoInfoPromptTest, APushedRecordIsShownKeptOnceAndSelectsItsItem) {
    Push("[要闻] 市场大涨", 3);
    EXPECT_EQ(PromptText(prompt->CurrentHeading().heading), "要闻");
    EXPECT_EQ(PromptText(prompt->CurrentHeading().body), " 市场大涨");
    EXPECT_EQ(SelectedPushInfoIndex, 3);
    EXPECT_EQ(PromptText(Slot("LIST")), "1");
    Push("[要闻] 市场大涨", 4);
    EXPECT_EQ(PromptText(Slot("LIST")), "1") << "the title shown last is not kept again";
    Push("[快讯] 成交放大", 5, 2);
    EXPECT_EQ(PromptText(Slot("LIST")), "2") << "one push that came two ways is kept once";
    EXPECT_EQ(CDlgAutoInfoPrompt::Open(registry), prompt) << "one pop-up per registry";
}

TEST_F(AutoInfoPromptTest, ATextNoticeSitsAtTheAnchorsCornerAndShowsTheNoticeUnderItsHeading) {
    prompt->ShowTextNotice("获取信息速递3条", "http://127.0.0.1/list", &anchor);
    CRect window, client;
    prompt->GetWindowRect(&window);
    prompt->GetClientRect(&client);
    EXPECT_EQ(window.left, 100 + 800 - client.Width() - 4);
    EXPECT_EQ(window.top, 50 + 600 - client.Height() - 26);
    Push("[要闻] x", 1);
    EXPECT_EQ(PromptText(prompt->CurrentHeading().heading), "信息速递");
    EXPECT_EQ(PromptText(prompt->CurrentHeading().body), "获取信息速递3条");
    EXPECT_TRUE(Slot("LIST").IsEmpty()) << "notices keep no record";
}

TEST_F(AutoInfoPromptTest, TheCloseAreaClosesAndTheRegistryForgetsThePopUp) {
    const CPoint inside = prompt->CloseRect().CenterPoint();
    prompt->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
    platform::testing::RunUntilIdle();
    EXPECT_TRUE(registry.empty());
}

TEST_F(AutoInfoPromptTest, AClickOnAPushedItemOpensItsColumnOnTheTreePageAndCloses) {
    std::vector<std::string> opened;
    const ServiceHandle promptColumnOpener =
        PromptColumnOpener.Fill([&](const CString& column, const CString& section) {
            opened.push_back(PromptText(section) + "/" + PromptText(column));
        });
    const CPoint text = prompt->TextRect().CenterPoint();
    Push("[要闻] 市场大涨", 2);
    SelectedPushInfoIndex = -1;
    prompt->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(text.x, text.y));
    platform::testing::RunUntilIdle();
    EXPECT_EQ(opened, std::vector<std::string>{"_系统信息_/要闻"});
    EXPECT_EQ(
        PromptText(ReadIniText("_系统信息_", "要闻", "", GetUserPath(kUserPathSettings, 0) + "InfoTree.ini")),
        "要闻\\要闻;要闻\\%s");
    EXPECT_EQ(SelectedPushInfoIndex, 2) << "the column's list selects the item";
    EXPECT_TRUE(registry.empty()) << "the pop-up closed";
    SelectedPushInfoIndex = -1;
}

TEST_F(AutoInfoPromptTest, ThePopUpTakesTheSizeOfItsBackgroundPictureAndDrawsItsPictures) {
    prompt_testing::WritePicture("res\\154.bmp", 304, 114, 0x00C000);
    prompt_testing::WritePicture("res\\158.bmp", 16, 16, 0x0000FF);
    prompt->DestroyWindow();
    platform::testing::RunUntilIdle();
    prompt = CDlgAutoInfoPrompt::Open(registry);
    ASSERT_NE(prompt, nullptr);
    CRect window;
    prompt->GetWindowRect(&window);
    EXPECT_EQ(window.Size(), CSize(304, 114));
    prompt->ShowWindow(SW_SHOWNOACTIVATE);
    prompt->UpdateWindow();
    const CPoint close = prompt->CloseRect().TopLeft();
    EXPECT_EQ(platform::WindowPixel(prompt->m_hWnd, CPoint(close.x + 8, close.y + 8)), RGB(0, 0, 0xFF));
    EXPECT_EQ(platform::WindowPixel(prompt->m_hWnd, CPoint(150, 100)), RGB(0, 0xC0, 0));
}

} // namespace

namespace {

// The prompts of pushed items among the top-level windows.
std::vector<CDlgAutoInfoPrompt*> ShownPushPrompts(CDlgAutoInfoPrompt* except) {
    std::vector<CDlgAutoInfoPrompt*> found;
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            if (auto* prompt = dynamic_cast<CDlgAutoInfoPrompt*>(CWnd::FromHandlePermanent(window)))
                reinterpret_cast<std::vector<CDlgAutoInfoPrompt*>*>(data)->push_back(prompt);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    found.erase(std::remove(found.begin(), found.end(), except), found.end());
    return found;
}

TEST_F(AutoInfoPromptTest, PushedItemsFromTheServerShareOnePromptThatIsMadeAtTheFirst) {
    for (const char* title : {"[要闻] 市场大涨", "[公告] 停牌"}) {
        InfoPushRecord record;
        strcpy(record.title, title);
        CommNotifyRecord notify = WholePacketRecord(&record, sizeof(record));
        ShowPushedInformation(&notify);
    }
    const std::vector<CDlgAutoInfoPrompt*> pushes = ShownPushPrompts(prompt);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(PromptText(pushes[0]->CurrentHeading().heading), "公告");
    pushes[0]->DestroyWindow();
}

} // namespace
