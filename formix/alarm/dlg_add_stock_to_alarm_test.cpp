#include "formix/alarm/dlg_add_stock_to_alarm.h"

#include "formix/alarm/alarm_test_support.h"
#include "formix/alarm/dlg_alarm_man.h"
#include "formix/alarm/dlg_alarm_set.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/testing/modal_answer.h"

namespace {

using alarm_testing::AlarmHostTest;
using alarm_testing::Press;
using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::RunUntilIdle;

class AddStockToAlarmTest : public AlarmHostTest {
protected:
    void SetUp() override {
        AlarmHostTest::SetUp();
        selected.Add(AddKnownStock(0x1101, "600000", "浦发银行股份"));
        selected.Add(AddKnownStock(0x1201, "000001", "平安银行"));
        // The program hands the selected instruments to the dialog that asks and answers their number.
        host->host.answer = [this](WPARAM code, LPARAM argument) -> LRESULT {
            if (code != compile_code::PageStocks)
                return 0;
            reinterpret_cast<CWnd*>(argument)->SendMessage(messages::CompileDataMessage(), 0,
                                                           reinterpret_cast<LPARAM>(&selected));
            return selected.GetSize();
        };
        manager = std::make_unique<CDlgAlarmMan>(host->Handle(), nullptr);
        manager->Center().ChangeDefinitions([&] {
            auto block = std::make_unique<CAdvancedAlarmData>();
            block->name = "板块";
            block->blockName = "自选股";
            auto plain = std::make_unique<CAdvancedAlarmData>();
            plain->name = "突破";
            manager->Center().Alarms().push_back(std::move(block));
            manager->Center().Alarms().push_back(std::move(plain));
        });
    }
    void TearDown() override {
        manager.reset();
        AlarmHostTest::TearDown();
    }
    static CDlgAddStockToAlarm& Dialog(HWND h) {
        return *static_cast<CDlgAddStockToAlarm*>(CWnd::FromHandlePermanent(h));
    }

    AlarmStockList selected;
    std::unique_ptr<CDlgAlarmMan> manager;
};

TEST_F(AddStockToAlarmTest, OnlyTheFirstInstrumentGoesToAListedAlarmAndTheBoxStartsAlarms) {
    std::vector<std::string> rows;
    std::string title;
    ModalAnswers modal;
    auto addAndStart = [&](HWND h) {
        CListCtrl& list = Dialog(h).Alarms();
        rows = platform::testing::ColumnTexts(list, 0);
        char text[128] = "";
        ::GetWindowText(h, text, sizeof text);
        title = text;
        alarm_testing::ClickRow(list, 0);
        Press(h, CDlgAddStockToAlarm::kStartToo);
        Press(h, IDOK);
        Press(h, IDCANCEL);
    };
    modal.Act(ModalKind::Dialog, addAndStart, IDCANCEL, CDlgAddStockToAlarm::kTemplate);
    modal.Return(ModalKind::MessageBox, IDOK);
    CDlgAddStockToAlarm first(*manager, nullptr);
    first.DoModal();

    EXPECT_EQ(rows, std::vector<std::string>{"突破"}) << "block alarms are not offered";
    EXPECT_EQ(title, "将股票浦发银行(600000)加入预警");
    const CAdvancedAlarmData& alarm = *manager->Center().Alarms()[1];
    EXPECT_EQ(alarm.instruments, std::vector<StockUserInfo*>{stocks[0].get()});
    EXPECT_TRUE(manager->Center().IsRunning()) << "the manager was told to start (code 6)";
    EXPECT_TRUE(alarm.flags & kAlarmEnabled);
    EXPECT_EQ(modal.MessageBoxTexts(), std::vector<std::string>{"成功加入，并且启动了预警系统!"});

    ModalAnswers again;
    again.Act(ModalKind::Dialog, addAndStart, IDCANCEL, CDlgAddStockToAlarm::kTemplate);
    again.Return(ModalKind::MessageBox, IDOK);
    CDlgAddStockToAlarm second(*manager, nullptr);
    EXPECT_EQ(second.DoModal(), IDCANCEL) << "the dialog stayed open until cancelled";
    EXPECT_EQ(again.MessageBoxTexts(),
              std::vector<std::string>{"所选择的预警已包含股票600000,请重新选择预警（没有改变预警状态）！"});
    EXPECT_EQ(alarm.instruments.size(), 1u);
}

TEST_F(AddStockToAlarmTest, NewOpensTheDefinitionWithTheFirstInstrument) {
    std::vector<std::string> listed;
    ModalAnswers modal;
    modal.Act(
        ModalKind::Dialog, [&](HWND h) { Press(h, CDlgAddStockToAlarm::kNewButton); }, IDCANCEL,
        CDlgAddStockToAlarm::kTemplate);
    modal.Act(
        ModalKind::Dialog,
        [&](HWND h) {
            listed = platform::testing::ColumnTexts(
                static_cast<CDlgAlarmSet*>(CWnd::FromHandlePermanent(h))->Stocks(), 0);
            Press(h, IDCANCEL);
        },
        IDCANCEL, CDlgAlarmSet::kTemplate);
    CDlgAddStockToAlarm dialog(*manager, nullptr);
    dialog.DoModal();
    EXPECT_EQ(listed, std::vector<std::string>{"600000"});
    EXPECT_EQ(manager->Center().Alarms().size(), 2u);
}

} // namespace
