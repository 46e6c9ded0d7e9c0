#include "recv/comm_settings_sheet.h"

#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/controls/property_sheet.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"
#include "recv/comm_site_settings.h"
#include "recv/library_profile.h"
#include "recv/site_record_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

extern "C" int ZovSetCommOptions(HWND hParent, ConnectRecord* pRecord, HWND hWnd, DWORD dwFlags,
                                 ConnectRecord* pRecord2);

namespace comm_sheet_test {

using site_record_testing::ChangeStoredSite;
using site_record_testing::StoredSite;

using platform::ModalKind;

// The notices the trade window received: their stage words.
std::vector<DWORD> g_notices;
LRESULT CALLBACK TradeWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::HqjyDataMessage()) {
        const auto* notice = reinterpret_cast<const DWORD*>(lParam);
        EXPECT_EQ(16u, notice[0]);
        EXPECT_EQ(0x77u, notice[1]);
        EXPECT_EQ(0x0108u, notice[3]);
        g_notices.push_back(notice[2]);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class CommSettingsSheetTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ResetUserPathCaches();
        g_notices.clear();
        platform::testing::WriteTestFile("Setting\\Communication.ini", "");
        ClearServerRecord(record);
        record.dwHandleAddress = 0x77;
        record.dwServerKind = 0x0108;
        ChangeStoredSite([](SiteRecord& site) {
            for (int channel = 0; channel < 6; ++channel)
                std::snprintf(site.szCurServer[channel], 128, "行情-s%d", channel + 1);
        });
    }
    // Notes the sheet's caption, runs the act, then ends with OK or Cancel.
    void Answer(INT_PTR ending, std::function<void()> act = [] {}) {
        answers.Act(ModalKind::PropertySheet, [this, ending, act](HWND hwnd) {
            shownCaption = platform::testing::WindowCaption(hwnd);
            act();
            ::SendMessage(hwnd, WM_COMMAND, ending, 0);
        });
    }
    ConnectRecord record;
    std::string shownCaption;
    platform::testing::ModalAnswers answers;
};

TEST_F(CommSettingsSheetTest, ACancelledSheetRestoresTheFiveServerNames) {
    const struct {
        INT_PTR ending;
        int result;
        const char* first;
        const char* sixth;
    } cases[] = {
        {IDCANCEL, 0, "行情-s1", "外盘-changed"},
        {IDOK, 1, "行情-changed", "外盘-changed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        Answer(c.ending, [] {
            for (int channel = 1; channel <= 6; ++channel)
                SetCurrentServerName(channel, TRUE, "changed", FALSE);
        });
        EXPECT_EQ(c.result, ZovSetCommOptions(nullptr, &record, nullptr, 0x2, &record));
        EXPECT_EQ("通讯设置", shownCaption);
        const SiteRecord site = StoredSite();
        EXPECT_STREQ(c.first, site.szCurServer[0]);
        EXPECT_STREQ(c.sixth, site.szCurServer[5]) << "the sixth name is not restored";
        ChangeStoredSite([](SiteRecord& s) { std::strcpy(s.szCurServer[0], "行情-s1"); });
    }
}

TEST_F(CommSettingsSheetTest, TheTradeWindowHearsOfTheSheetOnlyWithItsSwitchOn) {
    const HWND trade = platform::testing::CreateTestWindow();
    ::SetWindowLongPtr(trade, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TradeWindowProc));
    const auto tradeHandle = static_cast<DWORD>(reinterpret_cast<uintptr_t>(trade));
    ChangeStoredSite([tradeHandle](SiteRecord& site) { site.hTradeWindow = tradeHandle; });

    platform::testing::WriteTestFile("Setting\\Quillmere.ini", "[通讯设置-市场分类开关]\r\n交易=1\r\n");
    Answer(IDOK);
    EXPECT_EQ(1, ZovSetCommOptions(nullptr, &record, nullptr, 0x2, &record));
    EXPECT_EQ((std::vector<DWORD>{0x4000, 0x8000}), g_notices);
    DWORD stored = StoredSite().hTradeWindow;
    EXPECT_EQ(tradeHandle, stored);

    // The advanced settings never tell it, and forget it.
    g_notices.clear();
    Answer(IDOK);
    EXPECT_EQ(1, ZovSetCommOptions(nullptr, &record, nullptr, 0x10, &record));
    EXPECT_EQ("通讯设置 [高级设置]", shownCaption);
    EXPECT_TRUE(g_notices.empty());
    stored = StoredSite().hTradeWindow;
    EXPECT_EQ(0u, stored);
    ::DestroyWindow(trade);
}

} // namespace comm_sheet_test
