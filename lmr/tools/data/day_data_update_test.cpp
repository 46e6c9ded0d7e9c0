// The bar editor over a day K-line pane of the demo market's first stock: opened by the pane's
// "修改数据", bound by "Compile Data", its edits of the loaded series, its bar files and its refusals.
#include "lmr/tools/data/day_data_update.h"

#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/kline/bar_editor_slot.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/data/bar_edit_file.h"
#include "lmr/tools/data/login_test_support.h"
#include "lmr/tools/data/maint_records.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/byte_string_test_support.h"
#include "common/config/channel_queries.h"
#include "common/config/packet_body_codec.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/store/bar_file.h"
#include "common/store/local_data_path.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/message_box.h"
#include "platform/window/window_test_support.h"
#include "tools/peers/quote_server.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::ModalKind;

StockDay EditorBar(DWORD date, LONG close) {
    return StockDay{
        date, close - 50, close + 100, close - 100, close, close / 10, static_cast<DWORD>(close * 3), 0,
        0,    0};
}

std::vector<DWORD> Dates(const OverlayStockData& series) {
    std::vector<DWORD> dates;
    for (int i = 0; i < series.GetRawCount(); ++i)
        dates.push_back(series.GetSourceBars()[i].date);
    return dates;
}

class DayDataUpdateTest : public frame_testing::PageFrameTest<CMainFrame, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterDemoMarkets();
        ResetDataFolders();
        runners.Add(kEditBarDataCommand, OpenDayDataUpdate);
        page = AddPage<CViewCutPage>();
        CodeInfo code{0x1101, {}};
        std::memcpy(code.code, "600000", 6);
        stock = GetStockByCodeInfo(&code, FALSE);
        ASSERT_NE(stock, nullptr);
        MakePane(kEditDay);
    }
    void TearDown() override {
        if (CWnd* editor = BarEditorSlot())
            editor->DestroyWindow();
        page->SetCurrentCut(nullptr);
        pane.reset();
        runners.Clear();
        FreeAllBourseInfo();
        PageFrameTest::TearDown();
    }
    void MakePane(int period) {
        page->SetCurrentCut(nullptr);
        pane =
            std::make_unique<CCutTechAnalysis>(RECT{0, 0, 400, 300}, page, stock, 1, period, 0, 0, nullptr);
        page->SetCurrentCut(pane.get());
        SetBars({EditorBar(20240102, 10000), EditorBar(20240103, 10500), EditorBar(20240104, 11000)});
        pane->m_nCursorIndex = 1;
    }
    void SetBars(const std::vector<StockDay>& bars) {
        pane->m_pMainData->SetRawBars(bars.data(), static_cast<int>(bars.size()));
    }
    const OverlayStockData& Series() const { return *pane->m_pMainData; }
    // The editor the pane's "修改数据" opens.
    CDayDataUpdate* Open() {
        pane->OnMenu(kEditBarDataCommand, nullptr);
        return dynamic_cast<CDayDataUpdate*>(BarEditorSlot());
    }
    static std::string Text(CWnd* editor, UINT id) {
        return platform::testing::DialogItemText(editor->m_hWnd, static_cast<int>(id));
    }
    static void Press(CWnd* editor, UINT id) {
        editor->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                            reinterpret_cast<LPARAM>(editor->GetDlgItem(id)->m_hWnd));
    }
    CString EditFolder() const { return GetUserPath(21, 0) + "日线\\"; }

    CommandRunnerSet runners;
    CViewCutPage* page = nullptr;
    StockUserInfo* stock = nullptr;
    std::unique_ptr<CCutTechAnalysis> pane;
    platform::testing::ModalAnswers answers;
};

TEST_F(DayDataUpdateTest, ThePanesCommandOpensOneEditorShowingTheCursorBar) {
    CDayDataUpdate* editor = Open();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor, Open()) << "one editor for the process";
    EXPECT_EQ(1, editor->SelectedIndex());
    EXPECT_EQ("20240103", Text(editor, CDayDataUpdate::kDate));
    EXPECT_EQ(" 10.50", Text(editor, CDayDataUpdate::kClose)) << "as the quote tables show prices";
    EXPECT_EQ(" 10.60", Text(editor, CDayDataUpdate::kHigh));
    EXPECT_EQ("31500", Text(editor, CDayDataUpdate::kVolume));
    EXPECT_EQ("1050000", Text(editor, CDayDataUpdate::kAmount)) << "thousands shown whole";
    EXPECT_FALSE(editor->IsModified());
    for (UINT id : {CDayDataUpdate::kSaveEdit, CDayDataUpdate::kInsert, CDayDataUpdate::kDelete})
        EXPECT_TRUE(editor->GetDlgItem(id)->IsWindowEnabled()) << id;

    pane->m_nCursorIndex = 2;
    editor->SendMessage(messages::CompileDataMessage(), 0, reinterpret_cast<LPARAM>(pane.get()));
    EXPECT_EQ("20240104", Text(editor, CDayDataUpdate::kDate)) << "a pane binds and shows its bar";
    editor->SendMessage(messages::CompileDataMessage(), 0, 0);
    EXPECT_EQ(nullptr, BarEditorSlot()) << "the editor goes and frees the slot";
}

TEST_F(DayDataUpdateTest, EditsChangeTheLoadedSeriesOnlyAfterAChangeExceptDeleting) {
    const struct {
        const char* what;
        UINT button;
        const char* close; // typed into the close, or nullptr
        std::vector<DWORD> dates;
        LONG closeAtOne;
    } cases[] = {
        {"save without a change", CDayDataUpdate::kSaveEdit, nullptr, {20240102, 20240103, 20240104}, 10500},
        {"insert without a change", CDayDataUpdate::kInsert, nullptr, {20240102, 20240103, 20240104}, 10500},
        {"save a changed close", CDayDataUpdate::kSaveEdit, "12.34", {20240102, 20240103, 20240104}, 12340},
        {"insert a changed bar",
         CDayDataUpdate::kInsert,
         "9.9",
         {20240102, 20240103, 20240103, 20240104},
         9900},
        {"delete without a change", CDayDataUpdate::kDelete, nullptr, {20240102, 20240104}, 11000},
        {"a close that is no number", CDayDataUpdate::kSaveEdit, "abc", {20240102, 20240103, 20240104}, 0},
    };
    for (const auto& c : cases) {
        MakePane(kEditDay);
        CDayDataUpdate* editor = Open();
        ASSERT_NE(editor, nullptr) << c.what;
        if (c.close != nullptr)
            editor->SetDlgItemText(CDayDataUpdate::kClose, c.close);
        Press(editor, c.button);
        EXPECT_EQ(c.dates, Dates(Series())) << c.what;
        EXPECT_EQ(c.closeAtOne, Series().GetSourceBars()[1].close) << c.what;
        editor->DestroyWindow();
    }
}

TEST_F(DayDataUpdateTest, AfterAnEditOrAReloadTheButtonsWaitForABarToBeShown) {
    CDayDataUpdate* editor = Open();
    ASSERT_NE(editor, nullptr);
    Press(editor, CDayDataUpdate::kDelete);
    EXPECT_EQ(2, Series().GetRawCount());
    EXPECT_FALSE(editor->GetDlgItem(CDayDataUpdate::kDelete)->IsWindowEnabled());
    EXPECT_EQ("", Text(editor, CDayDataUpdate::kDate));

    editor->ShowBar(0);
    SetBars({EditorBar(20240105, 20000), EditorBar(20240108, 21000), EditorBar(20240109, 22000)});
    Press(editor, CDayDataUpdate::kDelete);
    EXPECT_EQ(3, Series().GetRawCount()) << "the pane's reloaded series is not the one shown";
    editor->ShowBar(0);
    Press(editor, CDayDataUpdate::kDelete);
    EXPECT_EQ(std::vector<DWORD>({20240108, 20240109}), Dates(Series()));
}

TEST_F(DayDataUpdateTest, APriceBeyondThirtyTwoBitsIsRefusedNotWrapped) {
    CDayDataUpdate* editor = Open();
    ASSERT_NE(editor, nullptr);
    editor->SetDlgItemText(CDayDataUpdate::kClose, "99999999");
    Press(editor, CDayDataUpdate::kSaveEdit);
    EXPECT_EQ(10500, Series().GetSourceBars()[1].close);
    ASSERT_EQ(1u, answers.MessageBoxTexts().size());
    EXPECT_EQ("输入的数值超出范围！", answers.MessageBoxTexts()[0]);
}

TEST_F(DayDataUpdateTest, ASavedFileLoadsBackIntoAFreshPane) {
    CDayDataUpdate* editor = Open();
    ASSERT_NE(editor, nullptr);
    const CString path = EditFolder() + "600000.day";
    answers.Choose(ModalKind::SaveFile, {std::string(path)});
    Press(editor, CDayDataUpdate::kSaveFile);
    std::vector<StockDay> saved;
    ASSERT_TRUE(ReadBarFile(path, saved));
    EXPECT_EQ(3u, saved.size()) << "40 bytes for each bar held";

    editor->DestroyWindow();
    MakePane(kEditDay);
    SetBars({EditorBar(20230102, 500)});
    editor = Open();
    ASSERT_NE(editor, nullptr);
    answers.Choose(ModalKind::OpenFile, {std::string(path)});
    Press(editor, CDayDataUpdate::kLoadFile);
    EXPECT_EQ(std::vector<DWORD>({20240102, 20240103, 20240104}), Dates(Series()));
    EXPECT_EQ(11000, Series().GetSourceBars()[2].close);
    EXPECT_TRUE(answers.MessageBoxTexts().empty());
}

TEST_F(DayDataUpdateTest, ABadFileIsRefusedAndKeptAndTheSeriesStays) {
    CreateDirectories(EditFolder(), TRUE);
    const CString shortFile = EditFolder() + "short.day";
    const std::vector<StockDay> bars = {EditorBar(20240102, 1), EditorBar(20240103, 2),
                                        EditorBar(20240104, 3)};
    ASSERT_TRUE(WriteBarFile(shortFile, bars.data(), 3));
    ::SetFileAttributes(shortFile, FILE_ATTRIBUTE_NORMAL);
    {
        CFile file(shortFile, CFile::modeReadWrite);
        file.SetLength(100);
    }
    const CString unordered = EditFolder() + "unordered.day";
    const std::vector<StockDay> backwards = {EditorBar(20240104, 1), EditorBar(20240102, 2)};
    ASSERT_TRUE(WriteBarFile(unordered, backwards.data(), 2));
    CDayDataUpdate* editor = Open();
    ASSERT_NE(editor, nullptr);
    for (const CString& path : {shortFile, unordered}) {
        answers.Choose(ModalKind::OpenFile, {std::string(path)});
        Press(editor, CDayDataUpdate::kLoadFile);
        EXPECT_EQ("无效的文件格式！", answers.MessageBoxTexts().back()) << path;
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributes(path)) << "the file stays: " << path;
        EXPECT_EQ(std::vector<DWORD>({20240102, 20240103, 20240104}), Dates(Series()));
    }
}

TEST_F(DayDataUpdateTest, PeriodsWithoutBarFilesAndUnknownCodesAreTold) {
    const struct {
        int period;
        UINT button;
        const char* box;
    } cases[] = {
        {kEditWeek, CDayDataUpdate::kLoadFile, "只有一分钟、五分钟、日线才能够装入！"},
        {kEditMinute30, CDayDataUpdate::kSaveFile,
         "只有一分钟、五分钟、日线才能够保存，其他周期只是参照产生！"},
        {kEditMonth, CDayDataUpdate::kDeleteAll,
         "只有一分钟、五分钟、日线才能够保存，其他周期只是参照产生！"},
        {kEditMultiPeriod, CDayDataUpdate::kSendToServer, "多周期数据不能上传!"},
    };
    for (const auto& c : cases) {
        MakePane(c.period);
        CDayDataUpdate* editor = Open();
        ASSERT_NE(editor, nullptr);
        Press(editor, c.button);
        ASSERT_FALSE(answers.MessageBoxTexts().empty()) << c.period;
        EXPECT_EQ(c.box, answers.MessageBoxTexts().back()) << c.period;
        editor->DestroyWindow();
    }
    MakePane(kEditDay);
    const CString path = EditFolder() + "600000.day";
    const std::vector<StockDay> bars = {EditorBar(20240102, 1)};
    CreateDirectories(EditFolder(), TRUE);
    ASSERT_TRUE(WriteBarFile(path, bars.data(), 1));
    CodeInfo unknown{0x1101, {}};
    std::memcpy(unknown.code, "699999", 6);
    pane->m_pMainData->SetCode(&unknown);
    CDayDataUpdate* editor = Open();
    ASSERT_NE(editor, nullptr);
    answers.Choose(ModalKind::OpenFile, {std::string(path)});
    Press(editor, CDayDataUpdate::kLoadFile);
    EXPECT_EQ("无此代码！", answers.MessageBoxTexts().back());
    EXPECT_EQ(3, Series().GetRawCount());
}

TEST_F(DayDataUpdateTest, DeletingAllAsksFirstAndNoKeepsTheStoresFile) {
    const CodeInfo& code = Series().GetCode();
    const CString stored = BuildLocalPath(&code, kPeriodDay, kPathStore, CString(), nullptr);
    const std::vector<StockDay> bars = {EditorBar(20240102, 1)};
    ASSERT_TRUE(WriteBarFile(stored, bars.data(), 1));
    CDayDataUpdate* editor = Open();
    ASSERT_NE(editor, nullptr);
    answers.Return(ModalKind::MessageBox, IDNO);
    Press(editor, CDayDataUpdate::kDeleteAll);
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ(static_cast<UINT>(MB_DEFBUTTON2), answers.Requests()[0].type & 0xF00u) << "No is the default";
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributes(stored));
    EXPECT_EQ(3, Series().GetRawCount());
    answers.Return(ModalKind::MessageBox, IDYES);
    Press(editor, CDayDataUpdate::kDeleteAll);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributes(stored));
    EXPECT_EQ(0, Series().GetRawCount());
}

TEST_F(DayDataUpdateTest, WithoutAConnectionNothingIsSentToTheServer) {
    CDayDataUpdate* editor = Open();
    ASSERT_NE(editor, nullptr);
    editor->SetDlgItemText(CDayDataUpdate::kPassword, "1234");
    Press(editor, CDayDataUpdate::kSendToServer);
    ASSERT_EQ(1u, answers.MessageBoxTexts().size());
    EXPECT_EQ("没有连接服务器，请关闭重新打开!", answers.MessageBoxTexts()[0]);
}

// The editor's "修改到服务器" against a quote server on loopback, through the communication library,
// logged in on the site's main channel.
class DayDataUpdatePeerTest : public DayDataUpdateTest {
protected:
    void SetUp() override {
        DayDataUpdateTest::SetUp();
        InstallCommLibrary();
        // A server serves the channel its name begins with.
        WriteQuoteServers({{mainChannel == 3 ? "资讯主站一" : "行情主站一", "127.0.0.1", server.Port()}},
                          "demo", "any");
        if (mainChannel != 1)
            NameMainChannel();
        CCommDataManager& manager = GetCommDataManager();
        // Channel 3 carries quotes when asked for as a quote channel.
        manager.AddChannels(frame->m_hWnd, 0, mainChannel == 1, mainChannel == 3 ? 2 : 0, 0, 0, 0, 0, FALSE,
                            nullptr, 0);
        manager.ConnectChannel(mainChannel, TRUE, 0, nullptr, 0);
        ASSERT_TRUE(platform::PumpUntil([this] { return IsChannelOnline(mainChannel); }, 10000))
            << "logged in";
    }
    // The site's record names the main channel, with the quote server as its current server.
    void NameMainChannel() {
        CUOConfigBase config;
        SiteRecord site;
        ClearSiteRecord(site);
        ASSERT_NE(0, config.ReadSitePublicInfo(site, GetCommIniPath()));
        std::memset(site.cDefaultChannel, 0, sizeof site.cDefaultChannel);
        site.cDefaultChannel[0] = static_cast<signed char>(mainChannel);
        std::strcpy(site.szCurServer[mainChannel - 1], site.szCurServer[0]);
        ASSERT_TRUE(config.WriteSitePublicInfo(site, GetCommIniPath()));
        GetSharedSiteRecord() = site;
        ASSERT_EQ(mainChannel, CUOConfigBase().GetDefaultChannel());
    }
    void TearDown() override {
        GetCommDataManager().RemoveAllChannels();
        DayDataUpdateTest::TearDown();
    }
    // The modify requests the server received so far, expanded where the library packed them.
    std::vector<std::string> ModifyRequests() const {
        std::vector<std::string> requests;
        for (const peers::QuoteFrame& packet : server.Packets()) {
            std::string body = packet.body;
            const auto* bytes = reinterpret_cast<const BYTE*>(body.data());
            if (const auto plain = ExpandPacketBody(bytes, body.size()))
                body.assign(plain->begin(), plain->end());
            if (BytesFieldAt<WORD>(body, 0) == kMaintDataType)
                requests.push_back(body);
        }
        return requests;
    }

    int mainChannel = 1;
    // The library logs in first and holds back what is sent until the server answers the login.
    peers::QuoteServer server{
        peers::QuoteScript().Expect(220).Reply(std::string("\x02\x01", 2) + std::string(118, '\0'))};
};

TEST_F(DayDataUpdatePeerTest, AConfirmedBarReachesTheServerWithThePanesDataTypeAndMultiplier) {
    const struct {
        int period;
        DWORD dataType;
        WORD multiplier;
    } cases[] = {{kEditMinute5, 48, 0}, {kEditMinute30, 48, 6}, {kEditWeek, 16, 7}};
    size_t sent = 0;
    for (const auto& c : cases) {
        if (CWnd* previous = BarEditorSlot())
            previous->DestroyWindow();
        MakePane(c.period);
        CDayDataUpdate* editor = Open();
        ASSERT_NE(editor, nullptr);
        editor->SetDlgItemText(CDayDataUpdate::kPassword, "4321");
        answers.Return(ModalKind::MessageBox, IDYES);
        Press(editor, CDayDataUpdate::kSendToServer);
        ++sent;
        ASSERT_TRUE(platform::PumpUntil([&] { return ModifyRequests().size() == sent; }, 10000)) << c.period;
        const std::string request = ModifyRequests().back();
        ASSERT_EQ(325u + 40u, request.size()) << c.period;
        EXPECT_EQ(kMaintModify, BytesFieldAt<WORD>(request, 20)) << c.period;
        EXPECT_EQ(c.dataType, BytesFieldAt<DWORD>(request, 22)) << c.period;
        EXPECT_EQ(4321u, BytesFieldAt<DWORD>(request, 34)) << c.period;
        EXPECT_EQ(c.multiplier, BytesFieldAt<WORD>(request, 40)) << c.period;
        EXPECT_EQ(0, std::memcmp(request.data() + 48, "600000", 6)) << c.period;
        EXPECT_EQ(20240103u, BytesFieldAt<DWORD>(request, 20 + 288)) << "the cursor's bar, " << c.period;
        EXPECT_EQ(10500, BytesFieldAt<LONG>(request, 20 + 288 + 16)) << "its close, " << c.period;
    }
}

TEST_F(DayDataUpdatePeerTest, NoAnEmptyPasswordOrAMultiPeriodPaneSendsNothing) {
    CDayDataUpdate* editor = Open();
    ASSERT_NE(editor, nullptr);
    answers.Return(ModalKind::MessageBox, IDNO);
    editor->SetDlgItemText(CDayDataUpdate::kPassword, "4321");
    Press(editor, CDayDataUpdate::kSendToServer);
    answers.Return(ModalKind::MessageBox, IDYES);
    editor->SetDlgItemText(CDayDataUpdate::kPassword, "");
    Press(editor, CDayDataUpdate::kSendToServer);
    editor->DestroyWindow();
    MakePane(kEditMultiPeriod);
    editor = Open();
    ASSERT_NE(editor, nullptr);
    editor->SetDlgItemText(CDayDataUpdate::kPassword, "4321");
    Press(editor, CDayDataUpdate::kSendToServer);
    EXPECT_EQ((std::vector<std::string>{"您执行了修改服务器数据的操作，确认是否继续?",
                                        "您执行了修改服务器数据的操作，确认是否继续?", "密码不能为空",
                                        "多周期数据不能上传!"}),
              answers.MessageBoxTexts());
    // A confirmed bar after them arrives alone: none of the refusals sent one before it.
    editor->DestroyWindow();
    MakePane(kEditDay);
    editor = Open();
    ASSERT_NE(editor, nullptr);
    editor->SetDlgItemText(CDayDataUpdate::kPassword, "4321");
    answers.Return(ModalKind::MessageBox, IDYES);
    Press(editor, CDayDataUpdate::kSendToServer);
    ASSERT_TRUE(platform::PumpUntil([&] { return !ModifyRequests().empty(); }, 10000));
    ASSERT_EQ(1u, ModifyRequests().size());
    EXPECT_EQ(16u, BytesFieldAt<DWORD>(ModifyRequests()[0], 22));
}

// A site whose main channel is not the first: the bar goes on the one it names.
class DayDataUpdateSiteChannelTest : public DayDataUpdatePeerTest {
protected:
    void SetUp() override {
        mainChannel = 3;
        DayDataUpdatePeerTest::SetUp();
    }
};

TEST_F(DayDataUpdateSiteChannelTest, TheBarGoesOnTheChannelTheSiteNames) {
    ASSERT_EQ(nullptr, GetCommDataManager().GetConnection(1));
    CDayDataUpdate* editor = Open();
    ASSERT_NE(editor, nullptr);
    editor->SetDlgItemText(CDayDataUpdate::kPassword, "4321");
    answers.Return(ModalKind::MessageBox, IDYES);
    Press(editor, CDayDataUpdate::kSendToServer);
    ASSERT_TRUE(platform::PumpUntil([&] { return !ModifyRequests().empty(); }, 10000));
    EXPECT_EQ(std::vector<std::string>{"您执行了修改服务器数据的操作，确认是否继续?"},
              answers.MessageBoxTexts());
}

} // namespace
