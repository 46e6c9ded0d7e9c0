/*
 * Runs the settings dialog against an index table and checks what its lists, interval and buttons
 * do to that table. A test fills slots with Configure and registers an act with answers.Act; the
 * act drives the dialog from inside its modal loop, because DoModal or the right press returns
 * after the dialog has closed. Some tests open the dialog directly, while others go through the
 * status bar, which also covers the rotation timer and the quote requests. Instruments are dropped
 * by code, and the lists are compared by name.
 */
#include "lmr/ui/dlg_index_user_def.h"

#include "lmr/ui/status_bar_test_support.h"
#include "lmr/ui/uo_status_wnd.h"
#include "lmr/views/views_test_support.h"

#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/ask_records.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/controls/list_box_test_support.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/input_injection.h"
#include "platform/window/window_test_support.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::ModalKind;
using platform::testing::ListBoxRows;
using platform::testing::RunUntilIdle;
using stock_testing::Code;

// An empty string stands for an empty slot, which is known by market 0 whatever its code bytes
// hold.
std::string SlotCode(int ticker, int column) {
    const CodeInfo& code = g_statusIndexTable->slots[ticker][column].stock.code;
    return code.market == 0 ? std::string() : std::string(code.code, strnlen(code.code, sizeof code.code));
}

// Whether a container the frame handed on carries the tickers' quote request for the code.
bool AsksIndexQuotes(const views_testing::RecordingFrame& frame, const char* code) {
    const std::vector<std::vector<BYTE>> requests = views_testing::ContainedRequests(frame.containers);
    return std::any_of(requests.begin(), requests.end(), [code](const std::vector<BYTE>& request) {
        WORD type = 0;
        if (request.size() < 2)
            return false;
        std::memcpy(&type, request.data(), 2);
        // Built from the iterators, the string keeps zero bytes, so the search also reaches a code
        // that stands behind them.
        const std::string bytes(request.begin(), request.end());
        return type == 0x0A02 && bytes.find(code) != std::string::npos;
    });
}

// Gives a test a main frame, a page frame that records what it is handed, and a new index table.
// The page frame is made the last active one because AddToCurrentList ignores an instrument while
// there is no active frame.
class IndexSettingsTest : public StatusBarTest {
protected:
    void SetUp() override {
        StatusBarTest::SetUp();
        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1400, 600)));
        frame = new views_testing::RecordingFrame;
        ASSERT_TRUE(frame->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 600, 400), main));
        SetLastActiveChildFrame(frame);
        g_statusIndexTable = new StatusIndexTable;
        InstallStatusBarStockSource(services);
    }
    // The active-frame pointer is cleared before the windows go, so it does not point at a
    // destroyed frame. The idle run handles what the destruction left queued before the base class
    // tears down.
    void TearDown() override {
        services.Clear();
        SetLastActiveChildFrame(nullptr);
        if (::IsWindow(main->m_hWnd))
            main->DestroyWindow();
        RunUntilIdle();
        StatusBarTest::TearDown();
    }
    // The status bar across a strip at the bottom, laid out with its tickers.
    void OpenStatusBar() {
        // A failed ASSERT_TRUE leaves just this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test too.
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "底", WS_POPUP | WS_VISIBLE, 0, 0, 1400, 40, nullptr, nullptr));
        bar.reset(static_cast<CUOStatusWnd*>(CreateStatusBarWindow(&parent, nullptr, nullptr)));
        ASSERT_NE(nullptr, bar);
        bar->MoveWindow(0, 0, 1400, 24, TRUE);
        RunUntilIdle();
    }
    // A right press on the bar's tickers, which opens their settings.
    void RightPressTheTickers() {
        // SendMessage returns after the press is handled, and the modal dialog runs within that,
        // so the act must be registered before this is called.
        const CRect tickers = bar->GetTickerRect();
        bar->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(tickers.left + 4, tickers.top + 3));
    }
    void CloseStatusBar() {
        bar->DestroyWindow();
        parent.DestroyWindow();
        bar.reset();
    }
    // Drops an instrument on the dialog as a drag from a list does.
    static void Drop(CDlgIndexUserDef& dialog, WORD market, const char* text) {
        // The record lives on the stack, which is enough because SendMessage returns after
        // OnDropRecord has used it. OnDropRecord ignores the wParam.
        PageOpenParam dropped;
        dropped.Reset();
        const CodeInfo code = Code(market, text);
        dropped.SetKey(&code);
        dialog.SendMessage(messages::CompileDragDataMessage(), 0x1000, reinterpret_cast<LPARAM>(&dropped));
    }
    // Focus on a list makes the dialog act on it, so a test calls this before it drops or adds.
    static void Choose(CDlgIndexUserDef& dialog, UINT listId) {
        dialog.GetDlgItem(listId)->SetFocus();
        RunUntilIdle();
    }

    CMDIFrameWnd* main = nullptr;
    views_testing::RecordingFrame* frame = nullptr;
    ServiceSet services;
    platform::testing::ModalAnswers answers;
    CWnd parent;
    std::unique_ptr<CUOStatusWnd> bar;
};

// Covers the round trip from table to lists and back. The first list opens with two rows, the drop
// of 600004 adds a third, and the drop of 1A0001 finds it in row 0 and adds nothing, so columns 0
// to 2 end as 1A0001, 000002 and 600004.
TEST_F(IndexSettingsTest, TheListsShowTheTableAndOkWritesWhatTheUserMadeOfThem) {
    Configure(0, 0, 0x1100, "1A0001");
    Configure(0, 1, 0x1201, "000002");
    Configure(2, 0, 0x1101, "600000");
    // An instrument the code tables no longer know.
    g_statusIndexTable->slots[1][0].stock.code = Code(0x1101, "699999");
    int seconds = 5;
    CDlgIndexUserDef dialog(nullptr);
    dialog.SetIntervalTarget(&seconds);
    std::vector<std::vector<std::string>> opened;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND hwnd) {
            for (int i = 0; i < CDlgIndexUserDef::kLists; ++i)
                opened.push_back(ListBoxRows(dialog.List(i)));
            Choose(dialog, CDlgIndexUserDef::kFirstList);
            Drop(dialog, 0x1101, "600004");
            Drop(dialog, 0x1100, "1A0001"); // already there: only chosen
            ::SetDlgItemText(hwnd, CDlgIndexUserDef::kIntervalEdit, "0");
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CDlgIndexUserDef::kTemplateId);
    ASSERT_EQ(IDOK, dialog.DoModal());
    // 699999 is unknown to the code tables, so the second list opens empty although its slot was
    // filled.
    const std::vector<std::vector<std::string>> expected = {{"上证指数", "万科A"}, {}, {"浦发银行"}, {}};
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(0, seconds);
    EXPECT_EQ("1A0001", SlotCode(0, 0));
    EXPECT_EQ("000002", SlotCode(0, 1));
    EXPECT_EQ("600004", SlotCode(0, 2));
    EXPECT_EQ(0, dialog.List(0).GetCurSel()) << "the instrument dropped again is chosen";
    EXPECT_EQ("", SlotCode(1, 0)) << "the unknown instrument is gone";
    EXPECT_EQ("600000", SlotCode(2, 0));
}

// Starts from a full fourth list with 600000 in row 0. Dropping 500005 removes 600000; dropping
// 000001 with nothing chosen removes 500005, by then the last row; Delete then takes row 1,
// 500001, and leaves five rows.
TEST_F(IndexSettingsTest, AFullListGivesUpItsChosenOrLastInstrumentAndDeleteTakesTheChosenOne) {
    const char* codes[] = {"600000", "600004", "500001", "500002", "500003", "600036"};
    for (int column = 0; column < 6; ++column)
        Configure(3, column, 0x1101, codes[column]);
    CDlgIndexUserDef dialog(nullptr);
    std::vector<std::vector<std::string>> steps;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND) {
            CListBox& list = dialog.List(3);
            Choose(dialog, CDlgIndexUserDef::kFourthList);
            Drop(dialog, 0x1101, "500005"); // the first row is chosen on focus: it goes
            steps.push_back(ListBoxRows(list));
            list.SetCurSel(-1);
            Drop(dialog, 0x1201, "000001"); // nothing chosen: the last goes
            steps.push_back(ListBoxRows(list));
            list.SetCurSel(1);
            dialog.SendMessage(WM_COMMAND, CDlgIndexUserDef::kDeleteButton, 0);
            steps.push_back(ListBoxRows(list));
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
        IDCANCEL, CDlgIndexUserDef::kTemplateId);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    const std::vector<std::vector<std::string>> expected = {
        {"白云机场", "基金金泰", "基金泰和", "基金安信", "招商银行", "基金汉盛"},
        {"白云机场", "基金金泰", "基金泰和", "基金安信", "招商银行", "平安银行"},
        {"白云机场", "基金泰和", "基金安信", "招商银行", "平安银行"},
    };
    EXPECT_EQ(steps, expected);
    // 600000 left the list in the first step, yet column 0 still holds it because edits stay in
    // the list boxes until OK.
    EXPECT_EQ("600000", SlotCode(3, 0)) << "Cancel leaves the table as it was";
}

// Five slots are filled, so the first Add brings the list to six. The second finds six rows and
// returns with a notice before calling the picker, which is why picks stays at 1.
TEST_F(IndexSettingsTest, AddPicksAnInstrumentForTheChosenListUnlessItIsFull) {
    const char* codes[] = {"600004", "500001", "500002", "500003", "500005"};
    for (int column = 0; column < 5; ++column)
        Configure(1, column, 0x1101, codes[column]);
    int picks = 0;
    ServiceHandle indexStockPicker = IndexStockPicker.Fill([&picks](CWnd*, StockLinkParam* picked) {
        ++picks;
        picked->code = Code(0x1101, "600036");
        return true;
    });
    CDlgIndexUserDef dialog(nullptr);
    std::vector<std::vector<std::string>> steps;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND) {
            Choose(dialog, CDlgIndexUserDef::kSecondList);
            dialog.SendMessage(WM_COMMAND, CDlgIndexUserDef::kAddButton, 0);
            steps.push_back(ListBoxRows(dialog.List(1)));
            // Six is the most a list holds: the picker does not even open.
            dialog.SendMessage(WM_COMMAND, CDlgIndexUserDef::kAddButton, 0);
            steps.push_back(ListBoxRows(dialog.List(1)));
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
        IDCANCEL, CDlgIndexUserDef::kTemplateId);
    dialog.DoModal();
    indexStockPicker.Reset();
    const std::vector<std::string> six = {"白云机场", "基金金泰", "基金泰和",
                                          "基金安信", "基金汉盛", "招商银行"};
    EXPECT_EQ(steps, (std::vector<std::vector<std::string>>{six, six}));
    EXPECT_EQ(picks, 1);
    // The act is registered for dialogs, so the notice, a message box, is found among the
    // unanswered modals together with its text.
    ASSERT_FALSE(answers.Unanswered().empty());
    EXPECT_EQ(answers.Unanswered().back().text, "每栏目最多添加6个商品！");
}

// A typed interval the table cannot hold in milliseconds is refused with the range, and the dialog
// stays open for another.
TEST_F(IndexSettingsTest, AnIntervalTooLongForTheTableIsRefusedAndTheDialogStaysOpen) {
    Configure(0, 0, 0x1100, "1A0001");
    // The dialog stores just the seconds, so the test goes through the status bar to see the
    // interval reach the table.
    ASSERT_NO_FATAL_FAILURE(OpenStatusBar());
    bool stayedOpen = false;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND hwnd) {
            ::SetDlgItemText(hwnd, CDlgIndexUserDef::kIntervalEdit, "5600000");
            ::SendMessage(hwnd, WM_COMMAND, IDOK, 0);
            // 5600000 seconds would be 5600000000 milliseconds, beyond the 32-bit 2147483647.
            // Visibility is read here, between the refused OK and the accepted one, since
            // afterwards the dialog is closed.
            stayedOpen = ::IsWindowVisible(hwnd) != FALSE;
            ::SetDlgItemText(hwnd, CDlgIndexUserDef::kIntervalEdit, "2147483");
            ::SendMessage(hwnd, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CDlgIndexUserDef::kTemplateId);
    RightPressTheTickers();
    EXPECT_TRUE(stayedOpen);
    ASSERT_FALSE(answers.Unanswered().empty());
    EXPECT_EQ(answers.Unanswered().back().text, "请输入一个介于 0 和 2147483 之间的整数。");
    EXPECT_EQ(2147483000, g_statusIndexTable->interval) << "the longest interval the table holds";
    CloseStatusBar();
}

TEST_F(IndexSettingsTest, NoControlOfTheDialogCoversAnother) {
    Configure(0, 0, 0x1100, "1A0001");
    ASSERT_NO_FATAL_FAILURE(OpenStatusBar());
    std::vector<std::string> overlaps;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND hwnd) {
            std::vector<std::pair<std::string, CRect>> controls;
            for (HWND child = ::GetWindow(hwnd, GW_CHILD); child != nullptr;
                 child = ::GetWindow(child, GW_HWNDNEXT)) {
                CRect rect;
                ::GetWindowRect(child, &rect);
                controls.emplace_back(platform::testing::WindowCaption(child), rect);
            }
            // Starting j at i + 1 compares a pair once and leaves out a control with itself.
            // Rectangles that merely touch do not intersect, so neighbours may share an edge.
            for (size_t i = 0; i < controls.size(); ++i)
                for (size_t j = i + 1; j < controls.size(); ++j)
                    if (CRect both; both.IntersectRect(&controls[i].second, &controls[j].second))
                        overlaps.push_back(controls[i].first + " / " + controls[j].first);
        },
        IDCANCEL, CDlgIndexUserDef::kTemplateId);
    RightPressTheTickers();
    // Comparing with an empty vector lets a failure print the captions of the overlapping pairs.
    EXPECT_EQ(overlaps, std::vector<std::string>());
    CloseStatusBar();
}

TEST_F(IndexSettingsTest, ARightClickOnTheTickersOpensTheSettingsAndOkAsksForTheNewQuotes) {
    platform::testing::FakeClock clock;
    Configure(0, 0, 0x1100, "1A0001");
    ASSERT_NO_FATAL_FAILURE(OpenStatusBar());
    // The timer must be running beforehand, or the later check for 0 would prove nothing.
    ASSERT_NE(0u, bar->GetRotateTimer());
    answers.Act(
        ModalKind::Dialog,
        [](HWND hwnd) {
            ::SetDlgItemText(hwnd, CDlgIndexUserDef::kIntervalEdit, "0");
            ::SendMessage(hwnd, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CDlgIndexUserDef::kTemplateId);
    frame->trace.clear();
    const CRect tickers = bar->GetTickerRect();
    RightPressTheTickers();
    // Requests are gathered for kAskCoalesceMillis before they go out; moving the fake clock by
    // that much lets them reach the frame without a real wait.
    platform::testing::AdvanceClock(clock, kAskCoalesceMillis);
    EXPECT_EQ(1u, answers.Requests().size());
    EXPECT_EQ(0, g_statusIndexTable->interval);
    EXPECT_EQ(0u, bar->GetRotateTimer()) << "an interval of 0 stops the rotation";
    EXPECT_EQ("1A0001", SlotCode(0, 0));
    EXPECT_TRUE(AsksIndexQuotes(*frame, "1A0001")) << "the quotes of the tickers are asked for";
    // Outside the tickers' band nothing opens.
    bar->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(tickers.left + 4, tickers.bottom - 1));
    RunUntilIdle();
    EXPECT_EQ(1u, answers.Requests().size());
    CloseStatusBar();
}

// Dragging row 2 onto row 0 turns 1A0001, 000002, 600000 into 600000, 1A0001, 000002. The order is
// checked in the list box and, after OK, in the table's columns.
TEST_F(IndexSettingsTest, ARowDraggedWithinItsListTakesThatPlaceInTheTicker) {
    Configure(0, 0, 0x1100, "1A0001");
    Configure(0, 1, 0x1201, "000002");
    Configure(0, 2, 0x1101, "600000");
    ASSERT_NO_FATAL_FAILURE(OpenStatusBar());
    std::vector<std::string> dragged;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND hwnd) {
            const HWND list = ::GetDlgItem(hwnd, CDlgIndexUserDef::kFirstList);
            // LB_GETITEMRECT answers in client coordinates while the injected mouse takes screen
            // points, so the middle of the row is converted.
            auto rowPoint = [list](int row) {
                RECT rect{};
                ::SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row),
                              reinterpret_cast<LPARAM>(&rect));
                POINT at{rect.left + 10, (rect.top + rect.bottom) / 2};
                ::ClientToScreen(list, &at);
                return at;
            };
            // The last instrument is pressed and carried to the top row.
            platform::InjectMouse(WM_LBUTTONDOWN, rowPoint(2));
            // Running to idle between the events lets the list handle press, move and release one
            // at a time, in that order.
            RunUntilIdle();
            platform::InjectMouse(WM_MOUSEMOVE, rowPoint(0));
            RunUntilIdle();
            platform::InjectMouse(WM_LBUTTONUP, rowPoint(0));
            RunUntilIdle();
            // The dialog subclassed this control, so FromHandle gives the dialog's own list
            // object.
            CListBox* shown = static_cast<CListBox*>(CWnd::FromHandle(list));
            dragged = ListBoxRows(*shown);
            ::SendMessage(hwnd, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CDlgIndexUserDef::kTemplateId);
    RightPressTheTickers();
    RunUntilIdle();
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ(dragged, (std::vector<std::string>{"浦发银行", "上证指数", "万科A"}));
    EXPECT_EQ("600000", SlotCode(0, 0));
    EXPECT_EQ("1A0001", SlotCode(0, 1));
    EXPECT_EQ("000002", SlotCode(0, 2));
    CloseStatusBar();
}

// With no page frame active the settings still show the table, so OK keeps it, and the tickers still
// ask for their quotes: the request goes where the program's requests go, the page frame left.
TEST_F(IndexSettingsTest, WithNoActivePageFrameOkStillAsksForTheTickersQuotes) {
    platform::testing::FakeClock clock;
    Configure(0, 0, 0x1100, "1A0001");
    // This clears the active pointer while the frame window still exists, so the request has a
    // page frame left to go to.
    SetLastActiveChildFrame(nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenStatusBar());
    // OK is pressed without an edit: the slots are rewritten from the rows read at opening, and
    // their quotes are cleared and have to be asked for again.
    answers.Act(
        ModalKind::Dialog, [](HWND hwnd) { ::SendMessage(hwnd, WM_COMMAND, IDOK, 0); }, IDCANCEL,
        CDlgIndexUserDef::kTemplateId);
    RightPressTheTickers();
    platform::testing::AdvanceClock(clock, kAskCoalesceMillis);
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ("1A0001", SlotCode(0, 0)) << "OK keeps the tickers the user had";
    EXPECT_TRUE(AsksIndexQuotes(*frame, "1A0001"));
    CloseStatusBar();
}

} // namespace
