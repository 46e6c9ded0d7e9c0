// The download window against the demo market on loopback, through the real communication library:
// the market list fills the tree, a ticked market's day bars land in the local bar files, whole or
// merged into a file with a gap, or kept when a supplement cannot be merged.
#include "lmr/tools/data/data_download.h"

#include "lmr/frame/api_compile.h"
#include "lmr/frame/keyboard_order.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/data/login_test_support.h"
#include "lmr/views/command_runners.h"

#include "common/config/comm_notify_record.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/store/bar_file.h"
#include "common/store/local_data_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/threads.h"
#include "platform/testing/gbk_text.h"
#include "platform/window/window_api.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_settings.h"
#include "tools/demo_market/demo_shared_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::testing::ServeUntil;

// Runs each test against a demo server that is already listening when SetUp writes its port into
// the settings. Tests that start download threads don't call Open, so window stays null and
// TearDown has nothing to close for them.
class DataDownloadDemoTest : public CommLibraryTest {
protected:
    void SetUp() override {
        CommLibraryTest::SetUp();
        ResetDataFolders();
        ASSERT_TRUE(quotes.Listening());
        ASSERT_TRUE(WriteDemoServerSettings(quotes.Port()));
    }
    void TearDown() override {
        // The window is closed and its remaining messages are run before the market registry is
        // freed and the folders are reset, so it is no longer at work on either when they go.
        if (window != nullptr && ::IsWindow(window->m_hWnd))
            window->SendMessage(WM_COMMAND, IDCANCEL);
        platform::testing::RunUntilIdle();
        FreeAllBourseInfo();
        ResetDataFolders();
        CommLibraryTest::TearDown();
    }

    CString Status() {
        CString text;
        window->GetDlgItemText(CDataDownload::kStatusEdit, text);
        return text;
    }
    CString CountText() {
        CString text;
        window->GetDlgItemText(CDataDownload::kCountEdit, text);
        return text;
    }
    // The tree root appears only after the market list has arrived, so waiting for it means that
    // Tick finds the markets in place.
    void Open() {
        window = new CDataDownload();
        ASSERT_TRUE(window->CreateAndShow());
        ASSERT_TRUE(ServeUntil([&] { return window->RootItem() != nullptr; }));
    }
    // Ticks the market of the list by its name.
    void Tick(const char* name) {
        CTreeCtrl& tree = window->Tree();
        // Looks only at the direct children of the root. A name that isn't there ticks nothing,
        // and a start would then have no item to download.
        for (HTREEITEM item = tree.GetChildItem(window->RootItem()); item;
             item = tree.GetNextSiblingItem(item))
            if (tree.GetItemText(item) == name)
                tree.SetCheck(item, TRUE);
    }
    // The click is handled before SendMessage returns, but the download goes on over the network,
    // so the final status text marks its end. If it doesn't come, the failure message shows the
    // last status.
    void Start() {
        window->SendMessage(WM_COMMAND, CDataDownload::kStartButton);
        ASSERT_TRUE(ServeUntil([&] { return Status() == "顺利完成"; })) << static_cast<LPCSTR>(Status());
    }
    // Reads back the local day file of a market 0x8100 instrument. The code needs six characters,
    // since each is copied by index. The path is built with the same arguments as in the tests
    // that store a file beforehand, so both mean the same file.
    std::vector<StockDay> DayFile(const char* code) {
        const CodeInfo info{0x8100, {code[0], code[1], code[2], code[3], code[4], code[5]}};
        std::vector<StockDay> bars;
        ReadBarFile(BuildLocalPath(&info, kPeriodDay, kPathStore, CString(), nullptr), bars);
        return bars;
    }
    // Returns a reference to the shared model's own bars, the ones the demo server is built on, so
    // they are the expected content of a downloaded file.
    const std::vector<StockDay>& ModelBars(const char* code) {
        return SharedDemoModel().DayBars(SharedDemoModel().Find(0x8100, code));
    }

    // As a member with an initialiser it is constructed before SetUp runs, which needs its port,
    // and destroyed after TearDown has closed the window.
    DemoQuoteServer quotes{SharedDemoModel()};
    CDataDownload* window = nullptr;
};

// The size test must come first: memcmp gets the length of a and would read past the end of a
// shorter b. The comparison is by bytes, so the files must match the model exactly, with no
// tolerance for rounding.
bool SameBars(const std::vector<StockDay>& a, const std::vector<StockDay>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(StockDay)) == 0;
}

TEST_F(DataDownloadDemoTest, TheMarketListFillsTheTreeAndTheTitleNamesTheServer) {
    Open();
    CString title;
    window->GetWindowText(title);
    CString expected;
    expected.Format("从 127.0.0.1:%i 下载", static_cast<int>(quotes.Port()));
    EXPECT_GBK_EQ(expected, title);
    CTreeCtrl& tree = window->Tree();
    EXPECT_GBK_EQ("所有品种", tree.GetItemText(window->RootItem()));
    // Counts the children only; the root that stands for all of them is not among the eight.
    int markets = 0;
    for (HTREEITEM item = tree.GetChildItem(window->RootItem()); item; item = tree.GetNextSiblingItem(item))
        ++markets;
    EXPECT_EQ(8, markets);
    CComboBox* kinds = static_cast<CComboBox*>(window->GetDlgItem(CDataDownload::kKindList));
    ASSERT_EQ(3, kinds->GetCount());
    CString kind;
    kinds->GetLBText(kinds->GetCurSel(), kind);
    EXPECT_GBK_EQ("日线", kind);
    EXPECT_EQ(110u, kinds->GetItemData(kinds->GetCurSel()));
    EXPECT_FALSE(window->GetDlgItem(CDataDownload::kPathButton)->IsWindowVisible());
}

TEST_F(DataDownloadDemoTest, AWholeDownloadWritesTheDayFilesOfTheTickedMarket) {
    Open();
    window->CheckDlgButton(CDataDownload::kWholeCheck, BST_CHECKED);
    Tick("外汇市场");
    Start();
    // With the whole box ticked both ends of the range hold the same marker instead of the
    // pickers' dates. One ticked market must bring the files of its instruments, so two of them
    // are compared.
    EXPECT_EQ(kMaintAllDates, window->Context().from);
    EXPECT_EQ(kMaintAllDates, window->Context().to);
    EXPECT_EQ(16u, window->Context().dataType);
    EXPECT_TRUE(SameBars(ModelBars("EURUSD"), DayFile("EURUSD")));
    EXPECT_TRUE(SameBars(ModelBars("GBPUSD"), DayFile("GBPUSD")));
}

TEST_F(DataDownloadDemoTest, ARangeFillsTheGapOfAStoredFile) {
    const std::vector<StockDay>& full = ModelBars("EURUSD");
    // The test reads up to index 22 and needs stored bars on both sides of the gap. More than 30
    // bars leave at least 11 after it.
    ASSERT_GT(full.size(), 30u);
    // The stored file lacks ten bars in its middle.
    std::vector<StockDay> gapped(full.begin(), full.begin() + 10);
    // Keeps bars 0 to 9 and 20 to the end, so 10 to 19 are missing.
    gapped.insert(gapped.end(), full.begin() + 20, full.end());
    const CodeInfo code{0x8100, {'E', 'U', 'R', 'U', 'S', 'D'}};
    ASSERT_TRUE(WriteBarFile(BuildLocalPath(&code, kPeriodDay, kPathStore, CString(), nullptr), gapped.data(),
                             static_cast<int>(gapped.size())));
    Open();
    // Splits a date number into its parts: 20240315 gives 2024, then 202403 % 100 = 3, then 15.
    // Noon leaves twelve hours on either side before the calendar day would change.
    const auto dayOf = [](DWORD date) {
        return CTime(static_cast<int>(date / 10000), static_cast<int>(date / 100 % 100),
                     static_cast<int>(date % 100), 12, 0, 0);
    };
    // The range from bar 8 to bar 22 reaches past the gap on both sides. Bars 8, 9, 20, 21 and 22
    // are thus both stored and downloaded, and the final comparison with the full list fails if
    // the merge doubles or drops one.
    const CTime from = dayOf(full[8].date);
    const CTime to = dayOf(full[22].date);
    static_cast<CDateTimeCtrl*>(window->GetDlgItem(CDataDownload::kFromPicker))->SetTime(&from);
    static_cast<CDateTimeCtrl*>(window->GetDlgItem(CDataDownload::kToPicker))->SetTime(&to);
    Tick("外汇市场");
    Start();
    EXPECT_EQ(full[8].date, window->Context().from);
    EXPECT_EQ(full[22].date, window->Context().to);
    EXPECT_TRUE(SameBars(full, DayFile("EURUSD")));
}

// A supplement answer as a server sends it: the head with the code, kind 8, the day type, the bars.
std::string SupplementAnswer(const CodeInfo& code, const std::vector<StockDay>& bars) {
    std::string answer(26, '\0');
    const WORD type = kMaintDataType;
    const WORD kind = kMaintSupplementAnswer;
    const WORD dataType = 16;
    const DWORD length = static_cast<DWORD>(bars.size() * sizeof(StockDay));
    std::memcpy(answer.data(), &type, sizeof type);
    std::memcpy(answer.data() + 8, &code, sizeof code);
    std::memcpy(answer.data() + 16, &kind, sizeof kind);
    std::memcpy(answer.data() + 18, &dataType, sizeof dataType);
    std::memcpy(answer.data() + 22, &length, sizeof length);
    return answer + std::string(reinterpret_cast<const char*>(bars.data()), length);
}

TEST_F(DataDownloadDemoTest, ASupplementThatCannotBeMergedKeepsTheFileAndTheWindowStillNamesIt) {
    const std::vector<StockDay>& full = ModelBars("EURUSD");
    ASSERT_GT(full.size(), 12u);
    // Bars 0 to 9 are stored, while the pushed ones are 12 and 11, both outside the file. Had they
    // been merged in spite of their order, the stored file would have changed and the last
    // comparison would fail.
    const std::vector<StockDay> stored(full.begin(), full.begin() + 10);
    const CodeInfo code{0x8100, {'E', 'U', 'R', 'U', 'S', 'D'}};
    const CString path = BuildLocalPath(&code, kPeriodDay, kPathStore, CString(), nullptr);
    ASSERT_TRUE(WriteBarFile(path, stored.data(), static_cast<int>(stored.size())));
    Open();
    // Its bars run backward, so there is no date range to merge them into.
    quotes.Push(SupplementAnswer(code, {full[12], full[11]}));
    // Nothing was ticked or started: the answer arrives unasked. The status showing the file's
    // path is the sign that the window has dealt with it, so the file is compared only after that.
    ASSERT_TRUE(ServeUntil([&] { return Status() == path; })) << static_cast<LPCSTR>(Status());
    EXPECT_GBK_EQ(CodeInfoToText(&code), CountText());
    EXPECT_TRUE(SameBars(stored, DayFile("EURUSD")));
}

TEST_F(DataDownloadDemoTest, StartingWithNothingTickedOrBackwardDatesSendsNothing) {
    Open();
    EXPECT_TRUE(window->BuildStartRequest().empty());
    EXPECT_GBK_EQ("没有选中要下载的项!", Status());

    // Something must be ticked now, or the request would end at the check above and the dates
    // would not be looked at. That first check reports in the status field, while wrong dates
    // raise a message box.
    Tick("外汇市场");
    const CTime later(2024, 3, 16, 0, 0, 0);
    const CTime earlier(2024, 3, 15, 0, 0, 0);
    static_cast<CDateTimeCtrl*>(window->GetDlgItem(CDataDownload::kFromPicker))->SetTime(&later);
    static_cast<CDateTimeCtrl*>(window->GetDlgItem(CDataDownload::kToPicker))->SetTime(&earlier);
    // Takes the message box in place of a user, so the call returns and the text can be read from
    // the recorded request. It has to exist before the request is built.
    platform::testing::ModalAnswers answers;
    EXPECT_TRUE(window->BuildStartRequest().empty());
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_GBK_EQ("起始终止日期不对", answers.Requests()[0].text);
}

TEST_F(DataDownloadDemoTest, CommSettingsRunsTheProgramsLoginAndTheNextConnectionTakesItsServer) {
    Open();
    // The program's "通讯设置..." stands in here: the user picks another server in it.
    const WORD chosenPort = static_cast<WORD>(quotes.Port() + 1);
    int runs = 0;
    CommandRunnerHandle settings = RegisterCommandRunner(kCommSettingsCommand, [&](const CommandContext&) {
        ++runs;
        EXPECT_TRUE(WriteDemoServerSettings(chosenPort));
        return CommandResult::Taken;
    });
    // The button has to run the registered command exactly once. The new port is then in the
    // settings, and the title is read only after the reconnect button, without serving messages in
    // between, so the reconnect must set it before it returns.
    window->SendMessage(WM_COMMAND, CDataDownload::kSettingsButton);
    EXPECT_EQ(1, runs);
    window->SendMessage(WM_COMMAND, CDataDownload::kReconnectButton);
    CString title;
    window->GetWindowText(title);
    CString expected;
    expected.Format("从 127.0.0.1:%i 下载", static_cast<int>(chosenPort));
    EXPECT_GBK_EQ(expected, title);
}

TEST_F(DataDownloadDemoTest, TheLibrarysWaitHandsTheWindowsWaitingMessagesOn) {
    Open();
    CWnd* status = window->GetDlgItem(CDataDownload::kStatusEdit);
    ::PostMessage(status->m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("waited"));
    // A record of type 512 without data is the library's request to wait. The handler must answer
    // 1 each time, also while other messages than the posted text are taken from the queue.
    CommNotifyRecord idle{};
    idle.dwSize = kCommNotifyRecordSize;
    idle.dwType = 512;
    const auto wait = [&] {
        return window->SendMessage(messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(&idle));
    };
    // Each step the library asks for takes one waiting message, until the posted text is in.
    for (int step = 0; step < 1000 && Status() != "waited"; ++step)
        ASSERT_EQ(1, wait());
    EXPECT_GBK_EQ("waited", Status());
}

// The instrument typed into the formula library's keyboard wizard, opened by "添加商品" or by a
// key typed in the tree, joins the tree ticked, once however often it comes.
TEST_F(DataDownloadDemoTest, TheWizardsInstrumentJoinsTheTreeOnce) {
    // The order matters: the library file must be in the program folder before Load, and the
    // window must be open before its handle is given to OpenCompile.
    RegisterDemoMarkets();
    main_frame_testing::PutFormulaLibraryInProgramFolder();
    ASSERT_EQ(GetApiCompile().Load(), 1);
    Open();
    GetApiCompile().OpenCompile(window->m_hWnd, nullptr, 2);
    LoadKeyboardOrder();
    CTreeCtrl& tree = window->Tree();
    const auto children = [&] {
        std::vector<std::string> names;
        for (HTREEITEM item = tree.GetChildItem(window->RootItem()); item;
             item = tree.GetNextSiblingItem(item))
            names.emplace_back(tree.GetItemText(item).GetString());
        return names;
    };
    // Taken before anything is added, so the test depends only on the growth by one and not on how
    // many markets the list has.
    const size_t markets = children().size();
    // Messages are run after the text and again after Return, so the typed characters are handled
    // before the choice is confirmed, and the tree is up to date when the test looks at it.
    const auto typeInWizard = [&](const char* text) {
        platform::testing::TypeText(text);
        platform::testing::RunUntilIdle();
        platform::testing::PressKey(VK_RETURN);
        platform::testing::RunUntilIdle();
    };
    window->SendMessage(WM_COMMAND, CDataDownload::kAddButton);
    typeInWizard("600000");
    ASSERT_EQ(markets + 1, children().size());
    EXPECT_EQ("600000", children().back());
    // The new item is the last child of the root, so the last visible item of the tree is the one
    // whose tick is checked.
    EXPECT_TRUE(tree.GetCheck(tree.GetNextItem(nullptr, TVGN_LASTVISIBLE)));
    tree.SetFocus();
    // The first key goes to the tree and opens the wizard with that digit already in it. Typing
    // the other five then makes 600000 again, the instrument that is already listed.
    platform::testing::PressKey('6');
    platform::testing::RunUntilIdle();
    typeInWizard("00000");
    EXPECT_EQ(markets + 1, children().size()) << "the same instrument is listed once";
    GetApiCompile().CloseCompile(0);
    platform::testing::RunUntilIdle();
}

} // namespace

namespace {

TEST_F(DataDownloadDemoTest, EachWindowRunsOnItsOwnThreadUntilItCloses) {
    ASSERT_TRUE(StartDataDownloadThread());
    CString title;
    title.Format("从 127.0.0.1:%i 下载", static_cast<int>(quotes.Port()));
    HWND found = nullptr;
    // The window object belongs to another thread and its pointer isn't at hand, so the window is
    // found by its title, which contains this server's port.
    ASSERT_TRUE(ServeUntil([&] { return (found = ::FindWindow(nullptr, title)) != nullptr; }));
    EXPECT_EQ(1, CDataDownload::OpenCount());
    EXPECT_NE(::GetCurrentThreadId(), ::GetWindowThreadProcessId(found, nullptr));
    ::PostMessage(found, WM_COMMAND, IDCANCEL, 0);
    // Closing the window and ending its thread are separate steps, so each gets its own wait. The
    // close message was posted, not sent, so this thread goes on serving meanwhile.
    EXPECT_TRUE(ServeUntil([&] { return !::IsWindow(found) && CDataDownload::OpenCount() == 0; }));
    EXPECT_TRUE(ServeUntil([] { return CDataDownloadThread::Running() == 0; })) << "its thread ends too";
}

TEST_F(DataDownloadDemoTest, TheProgramsEndClosesEveryDownloadWindowAndWaitsForItsThread) {
    ASSERT_TRUE(StartDataDownloadThread());
    ASSERT_TRUE(StartDataDownloadThread());
    // Waits until both windows exist, so that the end has two open windows to close and not
    // threads that are still starting.
    ASSERT_TRUE(ServeUntil([] { return CDataDownload::OpenCount() == 2; }));
    EXPECT_TRUE(EndDataDownloadThreads(5000));
    // Both counts are read without another wait, so EndDataDownloadThreads must not return true
    // until the threads are finished.
    EXPECT_EQ(0, CDataDownloadThread::Running());
    EXPECT_EQ(0, CDataDownload::OpenCount());
    EXPECT_TRUE(EndDataDownloadThreads(0)) << "with none open there is nothing to wait for";
}

} // namespace
