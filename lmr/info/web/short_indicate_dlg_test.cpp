#include "lmr/info/web/short_indicate_dlg.h"

#include "lmr/info/web/quick_alert_manager.h"
#include "lmr/info/web/web_test_support.h"

#include "common/config/period_info.h"
#include "common/stock/stock_user_info.h"
#include "platform/testing/modal_answer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace web_testing;
using platform::ModalKind;

// A manager that keeps its conditions and writes down what the dialog asks of it.
class RecordingManager : public QuickAlertManager {
public:
    int GetCount() const override { return static_cast<int>(conditions.size()); }
    QuickAlertCondition* GetAt(int index) const override { return conditions[static_cast<size_t>(index)]; }
    bool Lock() override {
        trace.push_back("lock");
        return true;
    }
    void Unlock() override { trace.push_back("unlock"); }
    void Remove(QuickAlertCondition* condition) override {
        trace.push_back("remove " + std::string(condition->name));
    }
    void RemoveAll() override { trace.push_back("remove all"); }
    std::vector<QuickAlertCondition*> conditions;
    std::vector<std::string> trace;
};

class ShortIndicateDlgTest : public WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        std::memcpy(stock.code.code, "600000", 6);
        fiveMinutes = {"均线金叉", 1, 9, 5, 192, {&stock}};
        unitOf48 = {"放量", 2, 9, 3, 48, {&stock}};
        daily = {"五彩", 8, 5, 1, 16, {&stock}};
        bare = {"无品种", 4, 9, 5, 192, {}};
        manager.conditions = {&fiveMinutes, nullptr, &unitOf48, &daily, &bare};
    }
    // The dialog run with the act inside its loop; the rows it showed before the act.
    std::vector<std::vector<std::string>> Run(CShortIndicateDlg& dialog, std::function<void()> act) {
        std::vector<std::vector<std::string>> rows;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND) {
                CListCtrl& list = dialog.List();
                for (int row = 0; row < list.GetItemCount(); ++row) {
                    rows.emplace_back();
                    for (int column = 0; column < 4; ++column)
                        rows.back().emplace_back(list.GetItemText(row, column).GetString());
                }
                act();
            },
            IDCANCEL, CShortIndicateDlg::kTemplateId);
        dialog.DoModal();
        return rows;
    }
    StockUserInfo stock{};
    QuickAlertCondition fiveMinutes, unitOf48, daily, bare;
    RecordingManager manager;
    platform::testing::ModalAnswers answers;
};

TEST_F(ShortIndicateDlgTest, EveryConditionIsARowWithItsKindInstrumentAndPeriod) {
    CShortIndicateDlg dialog(main, &manager);
    const auto rows = Run(dialog, [] {});
    CString dayName;
    GetPeriodTypeInfo(5, nullptr, nullptr, &dayName);
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{
                        {"均线金叉", "技术指标", "600000", "5分钟"},
                        {"放量", "条件选股", "600000", ""},
                        {"五彩", "五彩Ｋ线", "600000", dayName.GetString()},
                        {"无品种", "交易系统", "", ""},
                    }));
}

TEST_F(ShortIndicateDlgTest, DeleteNeedsASelectionAndDeleteAllEmptiesListAndManager) {
    CShortIndicateDlg dialog(main, &manager);
    int left = -1;
    Run(dialog, [&] {
        dialog.SendMessage(WM_COMMAND, CShortIndicateDlg::kDeleteButton);
        EXPECT_EQ(dialog.List().GetItemCount(), 4) << "nothing selected, nothing deleted";
        dialog.List().SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        dialog.List().SetSelectionMark(2);
        dialog.SendMessage(WM_COMMAND, CShortIndicateDlg::kDeleteButton);
        left = dialog.List().GetItemCount();
        dialog.SendMessage(WM_COMMAND, CShortIndicateDlg::kDeleteAllButton);
        EXPECT_EQ(dialog.List().GetItemCount(), 0);
    });
    EXPECT_EQ(left, 3);
    EXPECT_EQ(manager.trace,
              (std::vector<std::string>{"lock", "remove 五彩", "unlock", "lock", "remove all", "unlock"}));
}

TEST_F(ShortIndicateDlgTest, KindsAndPeriodsReadAsTheListShowsThem) {
    const struct {
        int kind;
        const char* text;
    } kinds[] = {{1, "技术指标"},  {2, "条件选股"},  {4, "交易系统"}, {8, "五彩Ｋ线"},
                 {17, "组合条件"}, {18, "当日行情"}, {3, ""},         {0, ""}};
    for (const auto& k : kinds)
        EXPECT_STREQ(QuickAlertKindText(k.kind), k.text) << k.kind;
    const struct {
        int unit;
        int count;
        const char* text;
    } periods[] = {{16, 3, "3日"}, {192, 5, "5分钟"}, {224, 30, "30秒"}, {48, 5, ""}};
    for (const auto& p : periods) {
        QuickAlertCondition condition{"c", 1, 9, p.count, p.unit, {}};
        EXPECT_STREQ(QuickAlertPeriodText(condition), p.text) << p.unit;
    }
}

TEST_F(ShortIndicateDlgTest, WithoutAManagerTheListIsEmptyAndDeletingOnlyClearsRows) {
    CShortIndicateDlg dialog(main);
    const auto rows =
        Run(dialog, [&] { dialog.SendMessage(WM_COMMAND, CShortIndicateDlg::kDeleteAllButton); });
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(manager.trace.empty());
}

} // namespace
