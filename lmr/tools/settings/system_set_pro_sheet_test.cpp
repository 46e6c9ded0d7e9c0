/*
 * Opens the settings sheet through the fixture's Run, acts on the active page in a callback, and
 * compares what was shown, posted or stored. A callback that does not call Ok leaves the sheet
 * with IDCANCEL. Control texts are copied out inside the callback, because the page's windows
 * exist only while the sheet is up. Stored results are checked after Run returns, in the in-memory
 * options, the application profile and the settings file.
 */
#include "lmr/tools/settings/system_set_pro_sheet.h"

#include "lmr/settings/public_data.h"
#include "lmr/settings/schemes.h"
#include "lmr/tools/settings/settings_sheet_test_support.h"
#include "lmr/tools/settings/sys_param_setting.h"
#include "lmr/tools/settings/sys_param_templates.h"
#include "lmr/tools/settings/tech_union_dlg.h"

#include "common/config/config_test_support.h"
#include "common/controls/data_tip.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/file.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"
#include "platform/controls/hot_key.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/message_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

using namespace platform::testing;
using platform::ModalKind;

namespace {

class SystemSettingsTest : public SettingsSheetTest {
protected:
    static std::string Text(CWnd* page, int id) {
        return platform::testing::DialogItemText(page->m_hWnd, id);
    }
    // Reads the option's in-memory value; the id must belong to a known setting, because the
    // result of the lookup is dereferenced unchecked.
    static CString Option(int id) { return GetPublicData()->FindSettingProperty(id)->m_value; }
    std::string StoredLine(const char* key) {
        // A missing key reads as an empty string, which is how a test proves that nothing was
        // stored. Values beyond 255 characters would be cut.
        char value[256] = {};
        ::GetPrivateProfileString("系统通用设置", key, "", value, sizeof value,
                                  GetUserPath(kUserPathSettings, 0) + "BasicParamSet.cfg");
        return value;
    }
};

TEST_F(SystemSettingsTest, ASmallNumberIsAnIndexAndALargerOneAPageId) {
    const struct {
        int asked;
        const char* shown;
    } cases[] = {
        {kAdvancedParamTemplate, "高级参数设置"},
        {1, "字体设置"},
        {kBasicParamTemplate, "基本参数设置"},
        {10021, "风格设置"},
    };
    // The number 1 is below the page count and picks the second page added; the three larger
    // numbers are looked up as page ids.
    for (const auto& c : cases) {
        CString shown;
        EXPECT_EQ(Run(c.asked, [&](CSystemSetProSheet& sheet) { shown = PageCaption(sheet); }), IDCANCEL);
        EXPECT_EQ(shown, CString(c.shown)) << c.asked;
    }
}

TEST_F(SystemSettingsTest, TheBasicPageShowsTheDefaults) {
    std::map<int, std::string> shown;
    LRESULT hotKey = 0;
    Run(kBasicParamTemplate, [&](CSystemSetProSheet& sheet) {
        CWnd* page = sheet.GetActivePage();
        for (int id : {26187, 26196, 26189, 26188, 26197, 26175, 26176})
            shown[id] = Text(page, id);
        // The hot key control answers with the virtual key in the low byte and the modifiers in
        // the high byte, here F11 with Ctrl.
        hotKey = page->SendDlgItemMessage(26228, HKM_GETHOTKEY);
    });
    EXPECT_EQ(shown, (std::map<int, std::string>{{26187, "2*2"},
                                                 {26196, "2*4"},
                                                 {26189, "4,无表格线"},
                                                 {26188, "4,无表格线"},
                                                 {26197, "预警一次"},
                                                 {26175, "10"},
                                                 {26176, "800"}}));
    EXPECT_EQ(hotKey, MAKEWORD(VK_F11, HOTKEYF_CONTROL));
}

TEST_F(SystemSettingsTest, OkStoresWhatTheOpenedPageShowsWithOutOfRangeNumbersReset) {
    EXPECT_EQ(Run(kBasicParamTemplate,
                  [&](CSystemSetProSheet& sheet) {
                      CWnd* page = sheet.GetActivePage();
                      // Both numbers are out of range on purpose: 50 has to come back as 800 and 0
                      // as 10, the same values the page shows by default.
                      page->SetDlgItemText(26176, "50");
                      page->SetDlgItemText(26175, "0");
                      page->SendDlgItemMessage(26228, HKM_SETHOTKEY,
                                               MAKEWORD('H', HOTKEYF_SHIFT | HOTKEYF_ALT));
                      Ok(sheet);
                  }),
              IDOK);
    EXPECT_EQ(Option(26176), CString("800"));
    EXPECT_EQ(Option(26175), CString("10"));
    // The option keeps the modifiers one word up, not one byte up as the control does: Shift and
    // Alt make 5, 'H' is 72, and 5 * 65536 + 72 = 327752.
    EXPECT_EQ(Option(26228), CString("327752"));
    EXPECT_EQ(StoredLine("TIP提示自动激活等待时间-4053"), "8;4053;2;800");
    // This value was not edited, yet it is stored as well, because OK writes what the opened page
    // shows.
    EXPECT_EQ(StoredLine("多图组合-4035"), "8;4035;2;2*2");
    EXPECT_EQ(StoredLine("多日线天数-4026"), "") << "the page never opened stores nothing";
    EXPECT_EQ(app->GetProfileString("多日线天数", "多日线天数", "none"), CString("none"));
}

TEST_F(SystemSettingsTest, AStoredWaitIsShownAgainAfterTheNextStart) {
    Run(kBasicParamTemplate, [&](CSystemSetProSheet& sheet) {
        sheet.GetActivePage()->SetDlgItemText(26176, "1500");
        Ok(sheet);
    });
    // The next start begins from the built-in value and reads what the sheet stored.
    GetPublicData()->FindSettingProperty(26176)->m_value = "800";
    // At least one stored line must have been applied; the exact number is left open, since the
    // page stores more than the wait edited here.
    EXPECT_GE(ApplyStoredOptions(), 1);
    std::string shown;
    Run(kBasicParamTemplate, [&](CSystemSetProSheet& sheet) { shown = Text(sheet.GetActivePage(), 26176); });
    EXPECT_EQ(shown, "1500");
}

TEST_F(SystemSettingsTest, TheAdvancedPageStoresFiveMinuteBarsAndCopiesTheDayCount) {
    // The two inputs sit on either side of a limit: 120 is kept, while 121 becomes 24, which is
    // 121 / 5 with the remainder dropped.
    for (const auto& [typed, stored] : {std::pair{"121", "24"}, std::pair{"120", "120"}}) {
        Run(kAdvancedParamTemplate, [&](CSystemSetProSheet& sheet) {
            CWnd* page = sheet.GetActivePage();
            page->SetDlgItemText(26172, typed);
            page->SetDlgItemText(26170, "15");
            Ok(sheet);
        });
        EXPECT_EQ(Option(26172), CString(stored)) << typed;
    }
    // The day count has to arrive in two places, the application profile and the settings file,
    // with the same 15.
    EXPECT_EQ(app->GetProfileString("多日线天数", "多日线天数", ""), CString("15"));
    EXPECT_EQ(StoredLine("多日线天数-4026"), "8;4026;2;15");
}

TEST_F(SystemSettingsTest, TheAutoStartBoxTellsTheApplicationAtOnceAndCancelKeepsTheOption) {
    const CString before = Option(CSysParamSetting::kAutoStartBox);
    std::vector<LPARAM> posted;
    Run(kAdvancedParamTemplate, [&](CSystemSetProSheet& sheet) {
        CWnd* box = sheet.GetActivePage()->GetDlgItem(CSysParamSetting::kAutoStartBox);
        // Two clicks bring the box back to its first state, so both directions are seen whatever
        // the option held before.
        for (int i = 0; i < 2; ++i) {
            box->SendMessage(BM_CLICK);
            MSG message{};
            // The messages are taken off the queue right after each click, before the sheet's
            // modal loop can dispatch them. The null window accepts any window of this thread, and
            // the equal bounds let only this message through.
            while (::PeekMessage(&message, nullptr, CSysParamSetting::kAutoStartMessage,
                                 CSysParamSetting::kAutoStartMessage, PM_REMOVE))
                posted.push_back(message.lParam);
        }
    });
    // With the option at "1" the first click reports 0 and the second 1; otherwise it is 1 and
    // then 0.
    EXPECT_EQ(posted, (std::vector<LPARAM>{before == "1" ? 0 : 1, before == "1" ? 1 : 0}));
    EXPECT_EQ(Option(CSysParamSetting::kAutoStartBox), before);
}

TEST_F(SystemSettingsTest, RestoredDefaultsReachEverythingButAListShowingASelection) {
    std::string wait, layout;
    Run(kBasicParamTemplate, [&](CSystemSetProSheet& sheet) {
        CWnd* page = sheet.GetActivePage();
        page->SetDlgItemText(26176, "1234");
        // Selects the first entry, "1*2". The option is then set to "3*3", so a reload that
        // refreshed this list would show up as a different text.
        page->SendDlgItemMessage(26187, CB_SETCURSEL, 0);
        GetPublicData()->FindSettingProperty(26187)->m_value = "3*3";
        page->SendMessage(WM_COMMAND, CSysParamSetting::kReloadCommand, 0);
        wait = Text(page, 26176);
        layout = Text(page, 26187);
    });
    // The edit goes from 1234 back to its default, while the list keeps the selected "1*2" and
    // takes neither "3*3" nor the default "2*2".
    EXPECT_EQ(wait, "800");
    EXPECT_EQ(layout, "1*2");
}

TEST_F(SystemSettingsTest, NumbersAreTheirLeadingDigits) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"121abc", 121}, {"abc", 0}, {"-5", 0}, {"", 0}, {"99999999999999", INT_MAX}, {"007", 7}};
    // A text that does not start with a digit gives 0, a leading minus included, and a number too
    // large for an int stops at INT_MAX.
    for (const auto& c : cases)
        EXPECT_EQ(CSysParamSetting::LeadingNumber(c.text), c.value) << c.text;
}

} // namespace

namespace {

// The help of a page that "HelpID.cfg" does not know yet is the question, and the page's key is added
// for the help's authors.
TEST_F(SystemSettingsTest, HelpOnTheCombinationPageWithoutAnEntryAsksAndAddsTheKey) {
    const CString helpFile = GetUserPath(kUserPathSettings, 0) + "HelpID.cfg";
    // Only another page's entry exists beforehand, so the help for the combination page has to
    // miss.
    platform::testing::WriteTestFile("Setting/HelpID.cfg", "[系统设置-基本参数设置]\r\n参数\r\n");
    CString title;
    CString text;
    Run(CTechUnionDlg::kTemplateId, [&](CSystemSetProSheet& sheet) {
        RECT window;
        sheet.GetWindowRect(&window);
        // A non-client click carries screen coordinates, so the point is worked out from the
        // window rectangle: 66 pixels in from the right edge, 5 below the top, on the caption.
        sheet.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(window.right - 66, window.top + 5));
        // The tip is read and destroyed while the sheet is still open, so that it does not outlive
        // this test.
        CUODataTip* tip = GetDataTip(nullptr);
        title = tip->Title();
        text = tip->Text();
        tip->DestroyWindow();
    });
    EXPECT_EQ(title, CString("[系统设置-指标组合设置]"));
    EXPECT_EQ(text, CString("这是什么?"));
    CFile file(helpFile, CFile::modeRead);
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    // The whole file is compared: the existing entry stays as it was, and the new key follows
    // after an empty line, with no text of its own.
    EXPECT_EQ(bytes, "[系统设置-基本参数设置]\r\n参数\r\n\r\n[系统设置-指标组合设置]\r\n");
}

} // namespace
