/*
 * Drives the alarm list window through a real alarm file in a test program folder. The fixture
 * saves two records, empties the global list and lets the window's constructor load them back. The
 * tests then send the window its registered message and WM_COMMAND or call RefreshAlarmMessages,
 * and read the outcome from the rows, the global lists and the headless platform's record of
 * sounds and message boxes. AlarmStocks and AlarmMessages are process-wide, so fixture, window and
 * tests all work on the same two lists.
 */
#include "lmr/tools/alarms/dlg_hq_alarm_list.h"

#include "lmr/frame/alarm_list_window.h"

#include "common/config/config_test_support.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

using platform::ModalKind;

// Starts from a zeroed record, so no threshold is set and only the code and the on flag matter.
// Exactly six characters are copied, without a terminator: the argument needs at least six, and a
// reader has to give the length, as std::string(code, 6) does below.
HqAlarmStockPriData Armed(const char* code) {
    HqAlarmStockPriData record{};
    record.code.market = 0x1101;
    std::memcpy(record.code.code, code, 6);
    record.active = 1;
    return record;
}

class AlarmListWindowTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        // Comes before any path is built, so that the file saved below lands in the test folder.
        UseTestProgramFolder();
        // The alarms kept from an earlier run: one on, one that fired.
        AlarmStocks().push_back(std::make_unique<HqAlarmStockPriData>(Armed("600000")));
        HqAlarmStockPriData fired = Armed("600004");
        fired.active = 0;
        AlarmStocks().push_back(std::make_unique<HqAlarmStockPriData>(fired));
        // The folder must exist before the save; the command test shows a save into a missing
        // folder answering 0.
        std::filesystem::create_directories(platform::testing::InProgramFolder("Setting"));
        // The rows' pictures as the program ships them.
        std::filesystem::create_directories(platform::testing::InProgramFolder("res"));
        std::filesystem::copy_file(LMR_RUNTIME_DIR "/res/7107.bmp",
                                   platform::testing::InProgramFolder("res/7107.bmp"),
                                   std::filesystem::copy_options::overwrite_existing);
        // A failed save ends SetUp here with list still null. TearDown asks Instance first and so
        // does not touch it.
        ASSERT_TRUE(SaveAlarmStocks(PriceAlarmFilePath()));
        // Emptied once saved, so the two records a test finds can only have come from the file.
        AlarmStocks().clear();
        list = new CDlgHQAlarmList(nullptr);
    }
    void TearDown() override {
        // A test may have destroyed the window itself. The list pointer is not reset then, so
        // Instance is what tells whether there is still a window to destroy.
        if (CDlgHQAlarmList::Instance() != nullptr)
            list->DestroyWindow();
        platform::testing::RunUntilIdle();
    }
    LRESULT Command(WPARAM command, LPARAM argument = 0) {
        // SendMessage returns only when the command is done, so an argument may point to a local
        // of the test.
        return list->SendMessage(messages::CompileDataMessage(), command, argument);
    }
    // Appends to the global list directly, past the engine and the window, so rows appear only
    // when the test calls RefreshAlarmMessages.
    void Fire(int count) {
        for (int i = 0; i < count; ++i) {
            auto message = std::make_unique<HqAlarmData>();
            message->code = Armed("600000").code;
            message->price = 12.5;
            message->reason = "冲破上破价预警";
            AlarmMessages().push_back(std::move(message));
        }
    }
    CListCtrl& Rows() { return *static_cast<CListCtrl*>(list->GetDlgItem(CDlgHQAlarmList::kAlarmList)); }
    int Image(int row) {
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        Rows().GetItem(&item);
        return item.iImage;
    }
    CDlgHQAlarmList* list = nullptr;
};

// Both records come back from the file and both get a condition, but 600004 was saved with active
// 0, so the armed codes hold 600000 alone.
TEST_F(AlarmListWindowTest, TheWindowLoadsTheFileHiddenAndIsTheProcesssList) {
    EXPECT_FALSE(list->IsWindowVisible());
    EXPECT_EQ(GetAlarmListWindow(), list);
    EXPECT_EQ(IsAlarmWindowActive(), 1);
    ASSERT_EQ(AlarmStocks().size(), 2u);
    ASSERT_EQ(list->Conditions().size(), 2u);
    // The command fills the list its argument points to; the return value is 0 even when codes
    // were found.
    AlarmCodeList armed;
    EXPECT_EQ(Command(CDlgHQAlarmList::kArmedCodes, reinterpret_cast<LPARAM>(&armed)), 0);
    ASSERT_EQ(armed.size(), 1u) << "only the alarms that are on are asked for";
    EXPECT_EQ(std::string(armed[0].code, 6), "600000");
    list->DestroyWindow();
    EXPECT_EQ(GetAlarmListWindow(), nullptr);
    EXPECT_TRUE(AlarmStocks().empty()) << "the list goes with its window, unsaved";
}

// The numbers 0, 2, 6 and 99 are not in the Command enum and answer 0. A failed save answers 0 as
// well, so that value alone does not tell an unknown command from a failure.
TEST_F(AlarmListWindowTest, CommandsAnswerAsTheProtocolHasThem) {
    // Both paths are named locals because the table keeps raw pointers into their buffers until
    // the loop ends.
    const CString unwritable = UseTestProgramFolder() + "NoSuchFolder\\HqAlarm.Dat";
    const CString path = PriceAlarmFilePath();
    const struct {
        WPARAM command;
        LPARAM argument;
        LRESULT result;
    } cases[] = {
        {0, 0, 0},
        {2, 0, 0},
        {CDlgHQAlarmList::kRequestQuotes, 0, -1},
        {CDlgHQAlarmList::kTakesQuotes, 0, 1},
        {6, 0, 0},
        {CDlgHQAlarmList::kSave, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(unwritable)), 0},
        {CDlgHQAlarmList::kSave, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(path)), 1},
        {CDlgHQAlarmList::kLoad, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(path)), 1},
        {CDlgHQAlarmList::kSyncAndSave, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(path)), 1},
        {99, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Command(c.command, c.argument), c.result) << c.command;
    // None of the commands in the table may show the window; kShowInCorner does, although it too
    // answers 0.
    EXPECT_FALSE(list->IsWindowVisible());
    EXPECT_EQ(Command(CDlgHQAlarmList::kShowInCorner), 0);
    EXPECT_TRUE(list->IsWindowVisible());
}

// Three alarms shown, two more fire: the new rows come in marked and the first of them is chosen.
TEST_F(AlarmListWindowTest, NewAlarmsComeInMarked) {
    Fire(3);
    // Makes the first three rows the already seen ones, so that the marked refresh below has rows
    // 3 and 4 as its new ones.
    list->RefreshAlarmMessages(false);
    Fire(2);
    list->RefreshAlarmMessages(true);
    ASSERT_EQ(Rows().GetItemCount(), 5);
    const CImageList* pictures = Rows().GetImageList(LVSIL_SMALL);
    ASSERT_NE(pictures, nullptr);
    // The marked rows use image 3, so the list needs the pictures 0 to 3, four in all.
    EXPECT_EQ(pictures->GetImageCount(), 4) << "a picture for every mark the rows carry";
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(Image(row), row >= 3 ? CDlgHQAlarmList::kNewRowImage : 0) << row;
    EXPECT_EQ(Rows().GetNextItem(-1, LVNI_SELECTED), 3);
    EXPECT_EQ(std::string(Rows().GetItemText(0, 3)), "12.50") << "the stock market's two decimals";
    EXPECT_EQ(std::string(Rows().GetItemText(0, 5)), "冲破上破价预警");
}

TEST_F(AlarmListWindowTest, ClearingAsksFirst) {
    Fire(2);
    list->RefreshAlarmMessages(false);
    platform::testing::ModalAnswers answers;
    // The answers are used in order: the first click gets No and must keep both rows, the second
    // gets Yes and must empty the rows and the global list.
    answers.Return(ModalKind::MessageBox, IDNO).Return(ModalKind::MessageBox, IDYES);
    list->SendMessage(WM_COMMAND, CDlgHQAlarmList::kClearButton, 0);
    EXPECT_EQ(Rows().GetItemCount(), 2);
    list->SendMessage(WM_COMMAND, CDlgHQAlarmList::kClearButton, 0);
    EXPECT_EQ(Rows().GetItemCount(), 0);
    EXPECT_TRUE(AlarmMessages().empty());
    EXPECT_FALSE(list->GetDlgItem(CDlgHQAlarmList::kClearButton)->IsWindowEnabled());
    ASSERT_EQ(answers.Requests().size(), 2u);
    EXPECT_EQ(answers.Requests()[0].text, "确实在清空所有预警信息吗？");
}

TEST_F(AlarmListWindowTest, CloseHidesTheListAndStopsTheSound) {
    list->ShowWindow(SW_SHOW);
    // Counted after the window is shown, so that only what the close adds is measured.
    const size_t before = platform::testing::Headless()->Sounds().size();
    list->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(list->IsWindowVisible());
    EXPECT_NE(CDlgHQAlarmList::Instance(), nullptr) << "closing only hides the list";
    const auto sounds = platform::testing::Headless()->Sounds();
    ASSERT_EQ(sounds.size(), before + 1);
    EXPECT_TRUE(sounds.back().path.empty()) << "the sound playing stops";
}

} // namespace
