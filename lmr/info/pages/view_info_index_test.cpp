// The information index page: the answer of the instrument's information mines listed by day, newest
// first, the caption line before and after, answers of others dropped, and selected rows handed to
// the three tree pages' favourites.
#include "lmr/info/pages/view_info_index.h"

#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/kline/kline_answer_test_support.h"
#include "lmr/chart/tables/info_mine_list.h"
#include "lmr/info/pages/dlg_uo_info_data_browse.h"
#include "lmr/info/pages/info_browser_opener.h"
#include "lmr/info/pages/info_frame_pages.h"
#include "lmr/info/web/active_page_frame_test_support.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/info_index_test_support.h"
#include "common/config/info_list_entry.h"
#include "common/controls/zov_list_ctrl_base.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/dialog_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using kline_answers::Put;
using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::RunUntilIdle;

// A frame that keeps the routing records it receives.
class RoutingFrame : public CUOChildFrame {
public:
    // The title and the location are copied into strings while the message is being handled, so a
    // test can read them after the sender's record and entry are gone. Returning 1 here keeps the
    // record from the base frame. The same message with a null lParam carries nothing to read and
    // goes on to the base class.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::InfoModuleOperateMessage() && lParam != 0) {
            const auto* record = reinterpret_cast<const InfoModuleOperateRecord*>(lParam);
            const auto* entry = reinterpret_cast<const InfoListEntry*>(record->messageLParam);
            routed.push_back({record->pageId, record->flags, record->messageWParam,
                              std::string(entry->AsIndex().szTitle), entry->GetLocation().GetString()});
            return 1;
        }
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    }
    struct Routed {
        int pageId;
        int flags;
        WPARAM operation;
        std::string title;
        std::string location;
    };
    std::vector<Routed> routed;
};

class ViewInfoIndexTest : public info_testing::ActivePageFrameTest<RoutingFrame> {
protected:
    void SetUp() override {
        ActivePageFrameTest::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone, so without this
        // check the page would be created on a frame that may not exist.
        if (HasFatalFailure())
            return;
        page = new CViewInfoIndex;
        ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame,
                                 0xE900, nullptr));
        page->OnInitialUpdate();
        stock.code = {0x1201, {'0', '0', '0', '0', '0', '1'}};
        std::strcpy(stock.name, "平安银行");
        page->SetCode(&stock, 0, nullptr, nullptr);
    }
    // An answer of the mines for the code, sent as the page's own unless told otherwise.
    void Deliver(const CodeInfo& code, const std::vector<InfoIndex>& items, DWORD requester = 0) {
        // Requester 0 stands for the page's own token, so a test that wants a stranger's answer
        // must pass some other number.
        const DWORD key = requester != 0 ? requester : page->GetAskToken();
        const BYTE serial = NextAskSerial(1);
        std::string head(sizeof(AskDataHead), '\0');
        Put(head, 0, static_cast<WORD>(CViewInfoIndex::kMinesRequest));
        Put(head, 2, serial);
        Put(head, 4, key);
        // The serial is noted under the key the head carries, for a stranger's key too. Such an
        // answer therefore differs from the page's own in its key and not in a serial that was
        // never sent.
        NoteAskSerialSent(key, serial);
        // The fixed part is 420 bytes: the head at 0, the code at 8, the descriptor at 32 and the
        // block's size at 416, with the block itself from 420 on. The replacements below put in as
        // many bytes as they take out, so these offsets hold. The code goes in after the head,
        // which could otherwise overwrite it.
        std::string bytes(420, '\0');
        bytes.replace(0, head.size(), head);
        Put(bytes, 8, code);
        // The %s stays unfilled on purpose: the favourites test expects this very text as the
        // location of the routed entries. The zero bytes after it end the string.
        const std::string descriptor = "%s盘后资讯路径; ; ;infopath.ini";
        bytes.replace(32, descriptor.size(), descriptor);
        const std::string block = MakeInfoBlock(items);
        Put(bytes, 416, static_cast<uint32_t>(block.size()));
        bytes += block;
        CommNotifyRecord record = WholePacketRecord(bytes);
        page->OnAcceptData(0, &record);
    }
    std::vector<std::string> Rows() { return platform::testing::ColumnTexts(*page->GetList(), 0); }

    CViewInfoIndex* page = nullptr;
    StockUserInfo stock{};
};

// The days arrive as 14, 16, 16, 15 and are listed as 16, 16, 15, 14. The two items of the 16th
// keep the order in which they arrived. A time of 93000 is shown as 09:30:00, while a time of 0
// leaves the clock out and keeps the three spaces before the title.
TEST_F(ViewInfoIndexTest, TheMinesAreListedByDayNewestFirstUnderTheInstrumentsCaption) {
    EXPECT_EQ(page->GetCaptionLine(), CString("历史信息地雷 [平安银行]"));
    Deliver(stock.code, {MakeInfoRecord(20261214, 93000, "旧闻"), MakeInfoRecord(20261216, 150500, "新闻"),
                         MakeInfoRecord(20261216, 0, "无时"), MakeInfoRecord(20261215, 101010, "中间")});
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"2026年12月16日15:05:00   新闻", "2026年12月16日   无时",
                                        "2026年12月15日10:10:10   中间", "2026年12月14日09:30:00   旧闻"}));
    CString title;
    page->GetWindowText(title);
    EXPECT_EQ(title, CString("平安银行-信息地雷"));
    EXPECT_EQ(page->GetList()->GetNextItem(-1, LVNI_SELECTED), 0) << "the first row is chosen";
}

// With neither date nor time the three separating spaces go as well. The days are handed to
// FillList directly, so no packet is involved.
TEST_F(ViewInfoIndexTest, AnItemWithoutDateAndTimeShowsItsTitleAlone) {
    InfoIndexSubArray days;
    auto* undated = new InfoIndexSub;
    undated->arrRecords.Add(new InfoIndex(MakeInfoRecord(0, 0, "无日")));
    days.Add(undated);
    page->FillList(&days, nullptr, CString());
    EXPECT_EQ(Rows(), std::vector<std::string>{"无日"});
    // The test still owns the day it handed over by pointer, so it deletes it after the rows have
    // been read.
    delete undated;
}

// Each foreign answer differs from the page's own in one thing: the first in its key, the second
// in its code, 000002 instead of 000001. Both bring two items, so accepting either would change
// the single row whether it replaced the list or added to it.
TEST_F(ViewInfoIndexTest, AnswersOfAnotherRequesterOrInstrumentLeaveTheList) {
    Deliver(stock.code, {MakeInfoRecord(20261216, 93000, "自己的")});
    ASSERT_EQ(Rows().size(), 1u);
    Deliver(stock.code, {MakeInfoRecord(20261216, 93000, "别人的"), MakeInfoRecord(20261216, 93100, "x")},
            0x7777);
    const CodeInfo other{0x1201, {'0', '0', '0', '0', '0', '2'}};
    Deliver(other, {MakeInfoRecord(20261216, 93000, "他股的"), MakeInfoRecord(20261216, 93100, "y")});
    EXPECT_EQ(Rows(), std::vector<std::string>{"2026年12月16日09:30:00   自己的"});
    page->SendMessage(messages::InfoModuleOperateMessage(), 6, 0);
    EXPECT_TRUE(Rows().empty()) << "the frame's notice empties the list";
    EXPECT_EQ(page->SendMessage(messages::InfoModuleOperateMessage(), 2, 0), -1);
}

TEST_F(ViewInfoIndexTest, TwoSelectedRowsGoToTheThreeTreePagesWithOneNotice) {
    Deliver(stock.code, {MakeInfoRecord(20261216, 93000, "甲"), MakeInfoRecord(20261216, 93100, "乙"),
                         MakeInfoRecord(20261216, 93200, "丙")});
    page->SendMessage(WM_COMMAND, CViewInfoIndex::kSelectAllCommand, 0);
    // Everything is selected and row 0 is then taken out again, which leaves rows 1 and 2. The
    // checks below expect 乙 and 丙 there, so items of one day are not turned round by their rising
    // times.
    page->GetList()->SetItemState(0, 0, LVIS_SELECTED);
    ModalAnswers answers;
    // The reply has to be queued before the command is sent, because the message box opens and is
    // answered inside SendMessage.
    answers.Return(ModalKind::MessageBox, IDOK);
    page->SendMessage(WM_COMMAND, CViewInfoIndex::kAddToFavouritesCommand, 0);
    // Two rows for three pages make six records, row by row: records 0 to 2 carry 乙 and 3 to 5
    // carry 丙, and i % 3 picks the page within a row.
    ASSERT_EQ(frame->routed.size(), 6u);
    const int pages[] = {30756, 30757, 30758};
    for (size_t i = 0; i < frame->routed.size(); ++i) {
        const RoutingFrame::Routed& routed = frame->routed[i];
        EXPECT_EQ(routed.pageId, pages[i % 3]);
        EXPECT_EQ(routed.flags, InfoModuleOperateRecord::kDoNotCreate);
        EXPECT_EQ(routed.operation, 1u);
        EXPECT_EQ(routed.title, i < 3 ? "乙" : "丙");
        EXPECT_EQ(routed.location, "%s盘后资讯路径; ; ;infopath.ini");
    }
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "成功加入资讯收藏夹!");
}

TEST_F(ViewInfoIndexTest, ADoubleClickedRowOpensTheBrowserOverEveryDayOfTheMinesWithoutItsTitleList) {
    const ServiceHandle opener = InfoPopupOpener.Fill(&OpenInfoPopupInBrowser);
    // The browser finds the list's instrument in the market tables.
    RegisterBourse(0x1200, {{"深证A股", 0x1201, 1}}, 0);
    // The destructor frees the market tables even when an ASSERT leaves the test early, so they do
    // not reach the next test.
    const struct Tables {
        ~Tables() { FreeAllBourseInfo(); }
    } tables;
    CUOBourseInfo* bourse = GetBourseInfo(0x1200);
    bourse->SetStockCount(1);
    *bourse->GetStockAt(0) = stock;
    bourse->AddStockKeys("000001", "000001", nullptr, 0);
    Deliver(stock.code, {MakeInfoRecord(20261214, 93000, "旧闻"), MakeInfoRecord(20261216, 150500, "新闻"),
                         MakeInfoRecord(20261215, 101010, "中间")});
    page->SetPageRect(CRect(0, 0, 400, 300), 0);
    CZovListCtrlBase* list = page->GetList();
    // Row 1 is the item of the 15th, although it was delivered last: the days are listed as 16,
    // 15, 14. The page was given its rectangle first so that the row has a place to be clicked.
    CRect second;
    ASSERT_TRUE(list->GetItemRect(1, &second, LVIR_BOUNDS));
    platform::testing::DoubleClick(list->m_hWnd, second.CenterPoint());
    RunUntilIdle();
    CDlgUOInfoDataBrowse* browser = FloatingInfoBrowser();
    ASSERT_NE(browser, nullptr);
    CZovListCtrlBase& titles = browser->TitleList();
    ASSERT_EQ(titles.GetItemCount(), 3) << "the browser lists the page's days, not the one item";
    EXPECT_EQ(titles.GetNextItem(-1, LVNI_SELECTED), 1) << "the clicked item stays chosen";
    EXPECT_EQ(std::string(titles.GetItemText(1, 0)), "2026年12月15日10:10:10   中间");
    CRect listed;
    titles.GetWindowRect(&listed);
    EXPECT_EQ(listed.Height(), 0) << "the page lists the items: the browser shows the content alone";
    EXPECT_EQ(::GetWindow(browser->m_hWnd, GW_OWNER), ::GetAncestor(page->m_hWnd, GA_ROOT))
        << "the page's window owns it";
    // The browser is destroyed and its messages are drained before the scope ends and the market
    // tables it looked into are freed.
    browser->DestroyWindow();
    RunUntilIdle();
}

TEST_F(ViewInfoIndexTest, APageFileKeepsTheCaptionAndTheDataKindBeforeTheRecord) {
    Deliver(stock.code, {MakeInfoRecord(20261216, 93000, "甲")});
    SetPageFileVersion(7);
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        page->SerializeViewExtra(ar);
        // Closing the archive writes its buffer out to the memory file, which must happen before
        // the file is rewound and read.
        ar.Close();
    }
    memory.SeekToBegin();
    CArchive ar(&memory, CArchive::load);
    CString caption;
    LONG kind = 0;
    // The fields are read raw, without a page, so the test pins their order and the LONG width of
    // the kind.
    ar >> caption >> kind;
    EXPECT_EQ(caption, CString("平安银行-信息地雷"));
    EXPECT_EQ(kind, 105);
}

class EnableRecorder : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on; }
    // The start value -1 tells a command nobody answered from one that was disabled, which gives
    // 0.
    int enabled = -1;
};

// The cases share one page and so depend on their order: the case without rows must come first.
// Delivering an item also selects the first row, which is what enables the favourites. The delete
// command must come out as 0, not -1, even with a row selected.
TEST_F(ViewInfoIndexTest, DeletingRowsIsNeverOfferedAndFavouritesOnlyWithASelection) {
    struct Case {
        UINT command;
        bool rows;
        int enabled;
    };
    for (const Case& c : {Case{CViewInfoIndex::kAddToFavouritesCommand, false, 0},
                          Case{CViewInfoIndex::kAddToFavouritesCommand, true, 1},
                          Case{CViewInfoIndex::kDeleteRowsCommand, true, 0}}) {
        if (c.rows)
            Deliver(stock.code, {MakeInfoRecord(20261216, 93000, "甲")});
        EnableRecorder ui;
        ui.m_nID = c.command;
        page->OnCmdMsg(c.command, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        EXPECT_EQ(ui.enabled, c.enabled) << c.command << " " << c.rows;
    }
}

} // namespace
