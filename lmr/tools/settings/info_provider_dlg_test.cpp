#include "lmr/tools/settings/info_provider_dlg.h"

#include "common/config/config_test_support.h"
#include "common/config/info_provider.h"
#include "common/config/ini_file.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_view.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

using namespace platform::testing;
using platform::ModalKind;

namespace {

class InfoProviderTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        app = std::make_unique<StandInApp>();
        const CString settings = GetUserPath(kUserPathSettings, 0);
        WriteIniString("甲资讯", "路径", "a", settings + "infopath.ini");
        WriteIniString("乙资讯", "路径", "b", settings + "infopath.ini");
        WriteIniString("行情站点信息", "Socket/Http/Https_Cur_Server", "上海电信",
                       settings + "Communication.ini");
        app->WriteProfileString("资讯商配置", "乙资讯", "0");
        app->WriteProfileString("资讯商配置", "上海电信", "甲资讯");
    }
    void TearDown() override {
        ResetInfoProvider();
        app.reset();
        WindowTest::TearDown();
    }
    // Runs the dialog: act unticks or picks, then the dialog ends with the button.
    bool Run(const std::function<void(CListCtrl&, CComboBox&)>& act, int button,
             std::vector<int>* ticks = nullptr) {
        ModalAnswers modals;
        modals.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                auto* checks = static_cast<CListCtrl*>(
                    CWnd::FromHandle(::GetDlgItem(dialog, CUODlgZiXunSetting::kProviderChecks)));
                auto* current = static_cast<CComboBox*>(
                    CWnd::FromHandle(::GetDlgItem(dialog, CUODlgZiXunSetting::kCurrentProvider)));
                if (ticks != nullptr)
                    for (int row = 0; row < checks->GetItemCount(); ++row)
                        ticks->push_back(checks->GetCheck(row) ? 1 : 0);
                act(*checks, *current);
                ::SendMessage(dialog, WM_COMMAND, button, 0);
            },
            IDCANCEL, CUODlgZiXunSetting::kTemplateId);
        return ShowInfoSettingDialog(nullptr);
    }
    CString Stored(const char* key) { return app->GetProfileString("资讯商配置", key, "none"); }

    std::unique_ptr<StandInApp> app;
};

TEST_F(InfoProviderTest, AProviderWithoutAKeyIsTickedAndOkStoresTheTicksAndTheCurrentProvider) {
    std::vector<int> ticks;
    EXPECT_TRUE(Run(
        [](CListCtrl& checks, CComboBox& current) {
            checks.SetCheck(0, FALSE);
            current.SelectString(-1, "乙资讯");
        },
        IDOK, &ticks));
    EXPECT_EQ(ticks, (std::vector<int>{1, 0}));
    EXPECT_EQ(Stored("甲资讯"), CString("0"));
    EXPECT_EQ(Stored("乙资讯"), CString("0"));
    EXPECT_EQ(Stored("上海电信"), CString("乙资讯"));
    EXPECT_EQ(GetInfoProvider(), CString("乙资讯"));
}

TEST_F(InfoProviderTest, CancelStoresNothing) {
    CString shown;
    EXPECT_FALSE(Run(
        [&](CListCtrl& checks, CComboBox& current) {
            current.GetWindowText(shown);
            checks.SetCheck(0, FALSE);
            current.SelectString(-1, "乙资讯");
        },
        IDCANCEL));
    EXPECT_EQ(shown, CString("甲资讯")) << "the current provider is chosen";
    EXPECT_EQ(Stored("甲资讯"), CString("none"));
    EXPECT_EQ(Stored("上海电信"), CString("甲资讯"));
}

} // namespace
