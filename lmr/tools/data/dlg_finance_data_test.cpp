// The ex-rights dialog on the program's ex-rights table: events added through the editor as a user
// types them, shown per ten shares, kept in date order, refused when dated in the future or already
// there; an import takes the shown events out of the rows and the charts before it loads, and a
// damaged file or the program's own file loses none of them.
#include "lmr/tools/data/dlg_finance_data.h"

#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/store/ex_rights_file_test_support.h"
#include "common/store/finance_tables.h"
#include "lmr/tools/data/dlg_ex_right.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/native_path.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::ModalKind;

// One editor answer as the user sees it: the date packed as yyyymmdd and four texts in
// per-ten-share terms. An empty text leaves that edit blank.
struct Typed {
    LONG date;
    const char* bonus;
    const char* rights;
    const char* price;
    const char* dividend;
};

// The editor answered as a user fills it: the date picked and the four edits typed.
void QueueEditor(platform::testing::ModalAnswers& answers, const Typed& t) {
    // The answer is queued before the editor exists and runs once the dialog opens. It therefore
    // captures t by value, since callers pass temporaries that are gone by then.
    answers.Act(
        ModalKind::Dialog,
        [t](HWND dialog) {
            SYSTEMTIME day{};
            // The packed date is split by division: 20240315 / 10000 gives 2024, 20240315 / 100 %
            // 100 gives 3 and 20240315 % 100 gives 15.
            day.wYear = static_cast<WORD>(t.date / 10000);
            day.wMonth = static_cast<WORD>(t.date / 100 % 100);
            day.wDay = static_cast<WORD>(t.date % 100);
            ::SendMessage(::GetDlgItem(dialog, CDlgExRight::kDatePicker), DTM_SETSYSTEMTIME, GDT_VALID,
                          reinterpret_cast<LPARAM>(&day));
            ::SetDlgItemText(dialog, CDlgExRight::kBonusEdit, t.bonus);
            ::SetDlgItemText(dialog, CDlgExRight::kRightsEdit, t.rights);
            ::SetDlgItemText(dialog, CDlgExRight::kRightsPriceEdit, t.price);
            ::SetDlgItemText(dialog, CDlgExRight::kDividendEdit, t.dividend);
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        IDOK, CDlgExRight::kTemplateId);
}

// Runs the dialog as the modeless single-instrument window (mode 0) on one stock, so each test can
// call its handlers directly and compare the table with the rows.
class DlgFinanceDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        LoadExRightsFile("");
        stock.code.market = 0x1101;
        std::memcpy(stock.code.code, "600000", 6);
        std::strcpy(stock.name, "浦发银行");
        // The instrument is set before the window is created, so it is already in place while the
        // dialog initialises.
        dialog.SetStock(&stock);
        ASSERT_TRUE(dialog.Create(CDlgFinanceData::kTemplateId, nullptr));
    }
    // The window goes first and pending messages are run out before the table is released, so no
    // dialog code is left to run against released records.
    void TearDown() override {
        dialog.DestroyWindow();
        platform::testing::RunUntilIdle();
        ReleaseExRightsData(1);
    }
    // Joins the five columns with single blanks and none at the end, for example "2024/03/15 10 3
    // 8 2", so one comparison covers a whole row.
    std::string Row(int row) {
        std::string text;
        for (int column = 0; column < 5; ++column)
            text += std::string(dialog.Events().GetItemText(row, column)) + (column < 4 ? " " : "");
        return text;
    }
    // Looks the list up at each call instead of keeping a reference, so a test sees the current
    // list after an import. The lookup has to yield a list even with no events, because tests
    // compare its size with 0.
    ExRightsList& Events() { return *GetExRightsData(&stock.code); }

    // Declared before the dialog and so destroyed after it, because the dialog keeps a pointer to
    // this stock.
    StockUserInfo stock;
    CDlgFinanceData dialog{nullptr, 0};
};

// Typed values are per ten shares and stored ones per share: 10 becomes 1.0, 3 becomes 0.3 and 2
// becomes 0.2, while the rights price 8 is a price and stays 8.
TEST_F(DlgFinanceDataTest, AnAddedEventIsStoredPerShareAndShownPerTenShares) {
    platform::testing::ModalAnswers answers;
    QueueEditor(answers, {20240315, "10", "3", "8", "2"});
    dialog.OnAdd();
    ASSERT_EQ(1, Events().GetSize());
    const ChuQuanData& e = *Events()[0];
    EXPECT_EQ(20240315, LONG{e.date});
    EXPECT_FLOAT_EQ(1.0f, float{e.bonus});
    EXPECT_FLOAT_EQ(0.3f, float{e.rightsRatio});
    EXPECT_FLOAT_EQ(8.0f, float{e.rightsPrice});
    EXPECT_FLOAT_EQ(0.2f, float{e.dividend});
    // The ratio is 1 + bonus + rights = 1 + 1.0 + 0.3 = 2.3 and the offset is 0.3 * 8 - 0.2 = 2.2.
    // With the usual ex-rights formula a close of 20 becomes (20 + 2.2) / 2.3, about 9.65.
    EXPECT_FLOAT_EQ(2.3f, float{e.ratio});
    EXPECT_FLOAT_EQ(0.3f * 8.0f - 0.2f, float{e.offset});
    EXPECT_EQ("2024/03/15 10 3 8 2", Row(0));
}

TEST_F(DlgFinanceDataTest, EventsGoInDateOrderAndRepeatsOrEmptyAnswersAddNothing) {
    platform::testing::ModalAnswers answers;
    // Six answers leave three events. The first three arrive out of date order; the fourth repeats
    // 20210601, the fifth has no values, and "abc" in the sixth counts as no value.
    for (const Typed& t : {Typed{20220510, "5", "", "", ""}, Typed{20200101, "", "", "", "1.5"},
                           Typed{20210601, "", "2", "6.5", ""}, Typed{20210601, "1", "", "", ""},
                           Typed{20230101, "", "", "", ""}, Typed{20230102, "abc", "", "", ""}}) {
        QueueEditor(answers, t);
        dialog.OnAdd();
    }
    ASSERT_EQ(3, Events().GetSize());
    EXPECT_EQ(20200101, LONG{Events()[0]->date});
    EXPECT_EQ(20210601, LONG{Events()[1]->date});
    EXPECT_EQ(20220510, LONG{Events()[2]->date});
    // The repeated answer typed a bonus of 1 and no rights, so a surviving rights ratio of 0.2
    // proves that the first event of that date was kept.
    EXPECT_FLOAT_EQ(0.2f, float{Events()[1]->rightsRatio}) << "the repeated date did not replace it";
    EXPECT_EQ("2020/01/01 0 0 0 1.5", Row(0));
    EXPECT_EQ("2021/06/01 0 2 6.5 0", Row(1));
}

TEST_F(DlgFinanceDataTest, AFutureDateIsRefusedAndTheEditorStaysOpen) {
    platform::testing::ModalAnswers answers;
    // The time span carries over month and year ends, which adding 1 to the packed number would
    // not: the day after 20241231 has to be 20250101.
    const CTime tomorrow = CTime::GetCurrentTime() + CTimeSpan(1, 0, 0, 0);
    QueueEditor(answers, {tomorrow.GetYear() * 10000 + tomorrow.GetMonth() * 100 + tomorrow.GetDay(), "10",
                          "", "", ""});
    answers.Return(ModalKind::MessageBox, IDNO);
    dialog.OnAdd();
    EXPECT_EQ(0, Events().GetSize());
    // Request 0 is the editor itself, so the refusal is request 1. The lower bound lets further
    // requests follow without failing the test.
    ASSERT_GE(answers.Requests().size(), 2u);
    EXPECT_GBK_EQ("对不起，您不能选择还没有到来的时间！请选择有效的时间...", answers.Requests()[1].text);
}

TEST_F(DlgFinanceDataTest, DeletingAsksFirst) {
    platform::testing::ModalAnswers answers;
    QueueEditor(answers, {20240315, "10", "", "", ""});
    dialog.OnAdd();
    // Deletion works on the selected row, so the row is selected first. The selection outlives the
    // cancelled attempt, and the second OnDelete needs no new one.
    dialog.Events().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    answers.Return(ModalKind::MessageBox, IDCANCEL);
    dialog.OnDelete();
    EXPECT_EQ(1, Events().GetSize());
    answers.Return(ModalKind::MessageBox, IDOK);
    dialog.OnDelete();
    EXPECT_EQ(0, Events().GetSize());
    EXPECT_EQ(0, dialog.Events().GetItemCount());
}

// The charts' page frame, noting what each "Compile Update Data" it hears was about and how the
// shown instrument's events and the dialog's rows stood at that moment.
class NoticeFrame : public CPageFrameBase {
public:
    // A snapshot taken while the message is being delivered. Looking after the import would show
    // only the final state, not the empty one in between.
    struct Notice {
        LPARAM changed;
        LPARAM liveList;
        INT_PTR events;
        int rows;
    };
    // The snapshot is taken before the base class handles the message, so it shows what the sender
    // had prepared and not what the frame made of it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileUpdateDataMessage())
            notices.push_back(look(lParam));
        return CPageFrameBase::WindowProc(message, wParam, lParam);
    }
    // Must be set before the first such message arrives, because calling an empty std::function
    // throws.
    std::function<Notice(LPARAM)> look;
    std::vector<Notice> notices;
};

// Adds a page frame that listens, and starts each test with one event dated 20240315, so there is
// something an import can take away or give back.
class DlgFinanceDataImportTest : public DlgFinanceDataTest {
protected:
    void SetUp() override {
        DlgFinanceDataTest::SetUp();
        main = new CMDIFrameWnd; // freed with its window
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        frame = new NoticeFrame; // freed with its window
        ASSERT_TRUE(frame->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 600, 400), main));
        frame->look = [this](LPARAM changed) {
            // Both the list's address and its size are noted, so a test can tell whether the
            // message named the shown instrument's list.
            ExRightsList& live = Events();
            return NoticeFrame::Notice{changed, reinterpret_cast<LPARAM>(&live), live.GetSize(),
                                       dialog.Events().GetItemCount()};
        };
        // The frame becomes the active one only after its look function is set, since adding the
        // event below already notifies it.
        SetLastActiveChildFrame(frame);
        QueueEditor(answers, {20240315, "10", "", "", ""});
        dialog.OnAdd();
        // Drops the notice caused by the added event, so the tests count only those of the import.
        frame->notices.clear();
    }
    void TearDown() override {
        // The active frame pointer is cleared before the main window takes the frame down with it,
        // so nothing can be sent to a deleted frame.
        SetLastActiveChildFrame(nullptr);
        main->DestroyWindow();
        DlgFinanceDataTest::TearDown();
    }
    // "除权引入" pressed, the file chosen and the count acknowledged.
    void Import(const std::string& path) {
        // Both answers are queued before the button is pressed, because SendMessage returns only
        // when the import and its closing message box are done.
        answers.Choose(ModalKind::OpenFile, {path});
        answers.Return(ModalKind::MessageBox, IDOK);
        dialog.SendMessage(
            WM_COMMAND, MAKEWPARAM(CDlgFinanceData::kImportExRightsButton, BN_CLICKED),
            reinterpret_cast<LPARAM>(dialog.GetDlgItem(CDlgFinanceData::kImportExRightsButton)->m_hWnd));
    }

    platform::testing::ModalAnswers answers;
    CMDIFrameWnd* main = nullptr;
    NoticeFrame* frame = nullptr;
};

TEST_F(DlgFinanceDataImportTest, TheShownEventsLeaveTheRowsAndTheChartsBeforeTheFileIsRead) {
    const std::string file = platform::testing::WriteTestFile(
        "import.PWR",
        ExRightsFileOf({ExRightsBlock("600000", {{2021, 6, 1, 0.5f, 0, 0, 0}, {2022, 6, 1, 0, 0, 0, 0.3f}}),
                        ExRightsBlock("000001", {{2020, 5, 6, 1.0f, 0, 0, 0}})}));
    Import(file);
    // A successful import notifies twice: once after the old events are out and once after the new
    // ones are in.
    ASSERT_EQ(2u, frame->notices.size());
    const NoticeFrame::Notice& before = frame->notices[0];
    EXPECT_EQ(before.liveList, before.changed) << "told with the shown instrument's list";
    EXPECT_EQ(0, before.events);
    EXPECT_EQ(0, before.rows);
    // The second notice passes a pointer to an int instead of a list. It counts instruments and
    // not events: the file holds three events of two instruments.
    EXPECT_EQ(2, *reinterpret_cast<const int*>(frame->notices[1].changed)) << "then with the count";
    EXPECT_GBK_EQ("导入了 2 组除权数据!", answers.Requests().back().text);
    // The event of 20240315 is not in the file and is gone, so the import replaces the
    // instrument's events and does not merge them. The stored 0.5 and 0.3 show as 5 and 3.
    ASSERT_EQ(2, dialog.Events().GetItemCount());
    EXPECT_EQ("2021/06/01 5 0 0 0", Row(0));
    EXPECT_EQ("2022/06/01 0 0 0 3", Row(1));
}

TEST_F(DlgFinanceDataImportTest, ADamagedFileGivesTheShownEventsBack) {
    const std::string damaged = platform::testing::WriteTestFile("damaged.PWR", std::string(40, '\x11'));
    Import(damaged);
    ASSERT_EQ(2u, frame->notices.size());
    EXPECT_EQ(0, frame->notices[0].events) << "out while the file is read";
    // On failure the second notice carries the instrument's list again and not a count, because
    // its old event is back in place.
    EXPECT_EQ(frame->notices[1].liveList, frame->notices[1].changed);
    EXPECT_EQ(1, frame->notices[1].events) << "and back after it";
    EXPECT_EQ(1, Events().GetSize());
    EXPECT_EQ(1, dialog.Events().GetItemCount());
    EXPECT_GBK_EQ("导入了 0 组除权数据!", answers.Requests().back().text);
}

TEST_F(DlgFinanceDataImportTest, ChoosingTheProgramsOwnFileReadsItAsItStands) {
    const std::string stored =
        ExRightsFileOf({ExRightsBlock("600000", {{2019, 3, 4, 0, 0, 0, 0.1f}, {2020, 3, 4, 0, 0, 0, 0.2f}})});
    Import(platform::testing::WriteTestFile("stored.PWR", stored));
    // The same file in two spellings: the program's own path and the form the host system uses.
    // Both have to be recognised.
    const std::string own = platform::NativePath(std::string(GetExRightsFilePath()));
    // As the program spells its path, and as the file chooser gives it.
    for (const std::string& chosen : {std::string(GetExRightsFilePath()), own}) {
        SCOPED_TRACE(chosen);
        QueueEditor(answers, {20240315, "10", "", "", ""});
        dialog.OnAdd();
        // Two stored events and the one just added. The import below drops the added one again, so
        // the second pass starts from two as well.
        ASSERT_EQ(3, Events().GetSize());
        Import(chosen);
        // The file must still hold the same bytes: the added event may not be written into it
        // before it is read back.
        EXPECT_EQ(stored, platform::testing::ReadTestFile(own));
        EXPECT_GBK_EQ("导入了 1 组除权数据!", answers.Requests().back().text);
        ASSERT_EQ(2, Events().GetSize());
        EXPECT_EQ("2019/03/04 0 0 0 1", Row(0));
        EXPECT_EQ("2020/03/04 0 0 0 2", Row(1));
    }
}

TEST_F(DlgFinanceDataTest, InstallingSwitchesEveryEventOfTheInstrument) {
    platform::testing::ModalAnswers answers;
    QueueEditor(answers, {20240315, "10", "", "", ""});
    dialog.OnAdd();
    QueueEditor(answers, {20230315, "5", "", "", ""});
    dialog.OnAdd();
    CWnd parent;
    // The page needs a real parent window, and destroying that parent at the end also destroys and
    // frees the page.
    ASSERT_TRUE(
        parent.CreateEx(0, AfxRegisterWndClass(0), "页", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
    auto* page = new CViewCutPage; // freed with its window
    ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &parent, 0xE900,
                             nullptr));
    // Same market but another code, for which no event was added; this gives the -2 case.
    StockUserInfo bare;
    bare.code.market = 0x1101;
    std::memcpy(bare.code.code, "600001", 6);
    // Each refusal has its own result: 3 without a page, -1 without a stock, -2 for a stock
    // without events. A successful call returns 0.
    EXPECT_EQ(3, InstallExRightsData(nullptr, &stock, 1));
    EXPECT_EQ(-1, InstallExRightsData(page, nullptr, 1));
    EXPECT_EQ(-2, InstallExRightsData(page, &bare, 1));
    EXPECT_EQ(0, InstallExRightsData(page, &stock, 0));
    EXPECT_EQ(0, Events()[0]->kind);
    EXPECT_EQ(0, Events()[1]->kind);
    parent.DestroyWindow();
}

} // namespace
