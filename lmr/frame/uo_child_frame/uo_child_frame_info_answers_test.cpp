// What a page frame does with the answers that concern more than one page: a server that goes away,
// values pushed into the instrument records, the server's acknowledgement, and the files it sends.
#include "lmr/frame/api_xia_dan.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/open_prompt.h"
#include "lmr/frame/program_lifetime.h"
#include "lmr/frame/trading_container_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/usage_reports.h"

#include "common/config/byte_string_test_support.h"
#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/comm_notify_test_support.h"
#include "common/config/comm_thread_data.h"
#include "common/config/fake_comm_library.h"
#include "common/config/user_path.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/store/local_answer_test_support.h"
#include "common/store/market_info_texts.h"
#include "common/store/outstanding_requests.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"
#include "platform/window/message_api.h"
#include "platform/window/win_app.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace platform::testing;
using frame_testing::PutBytesText;

namespace {

// Builds server answers byte by byte, delivers them to a page frame as communication records and
// checks what the frame did and what its page heard. An answer starts as a zeroed head with its
// type at 0; the tests then put the requester, lengths, names and data at the offsets the frame
// reads. Where an answer needs a request before it, the test notes that request first, since an
// unasked answer is dropped or has no effect. The fixture collects the prompts, the frame subclass
// the pages it is told to show, and the page subclass the answers passed on.
std::string Answer(WORD type, size_t size) {
    std::string bytes(size, '\0');
    PutBytesField<WORD>(bytes, 0, type);
    return bytes;
}

// A page that keeps a copy of every answer it hears, and a frame that notes the pages it is told
// to show.
class KeepingPage : public CViewCutPage {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CommDataMessage()) {
            const auto* record = reinterpret_cast<const CommNotifyRecord*>(lParam);
            // The record only points at the sender's bytes, so they are copied. The length is
            // given because answers are full of zero bytes, at which a plain text copy would stop.
            heard.emplace_back(static_cast<const char*>(record->pData), record->dwDataLength);
            return 0;
        }
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> heard;
};

class ShowingFrame : public CUOChildFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The frame sends this message with a parameter that lives on its own stack, so the name
        // is copied before returning. Everything else goes to the real frame, whose answer
        // handling is what the tests are about.
        if (message == messages::CompileDragDataMessage() && wParam == drag_code::OpenLinkPage) {
            shown.emplace_back(reinterpret_cast<const PageOpenParam*>(lParam)->name);
            return 0;
        }
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> shown;
};

class FrameInfoAnswersTest : public frame_testing::AppPageFrameTest<CMDIFrameWnd, ShowingFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        // The page is there before any answer is delivered, so what the frame passes on can be
        // read from its list.
        page = AddPage<KeepingPage>();
        services.Fill(OpenPromptSink, [this](const CString& text, int) { prompts.emplace_back(text); });
    }
    void TearDown() override {
        // Channels and markets are held by the whole program and not by the fixture, so they are
        // taken down here, before the window they may report to goes with the base class.
        GetCommDataManager().RemoveAllChannels();
        FreeAllBourseInfo();
        PageFrameTest::TearDown();
        // The requests a test leaves unanswered are the state it made on purpose.
        platform::BringStatesToRest();
    }
    // Wraps the bytes as one whole packet and gives it to the frame. The server kind stays 0
    // unless a test names one, which matters only to handlers that look at it, such as the one for
    // the welcome page. The handle is a fixed number, so a test that needs a real connection's
    // handle builds its own record.
    void Deliver(const std::string& bytes, DWORD serverKind = 0) {
        CommNotifyRecord record = WholePacketRecord(bytes);
        record.dwHandle = 0x7777;
        record.dwServerKind = serverKind;
        DeliverCommRecord(*frame, record);
    }
    static std::string Native(const CString& path) { return platform::NativePath(std::string(path)); }
    // The program's request on its way: only then may its answer write its files.
    static void Ask(const std::string& request) {
        NoteSentRequests(reinterpret_cast<const BYTE*>(request.data()), static_cast<int>(request.size()));
    }

    FakeCommLibrary comm;
    KeepingPage* page = nullptr;
    // The texts the frame wanted to show, in order; tests that deliver in a loop clear the list
    // before each case.
    std::vector<CString> prompts;
    ServiceSet services;
};

TEST_F(FrameInfoAnswersTest, AServerThatGoesAwayDropsEveryChannelAndMayAskForAReconnect) {
    const struct {
        const char* label;
        BYTE quiet;
        DWORD requester;
        // The text length the notice claims. 服务停止 takes 8 bytes, two for each character, so 8
        // covers it exactly; 9000 runs past the answer and 0 means no text. Neither of those shows
        // a prompt, but the channels are dropped all the same.
        DWORD statedLength;
        std::vector<CString> shown;
        bool reconnectAsked;
    } cases[] = {
        {"shown, reconnect asked", 0, 1, 8, {"服务停止"}, true},
        {"quiet", 1, 1, 8, {}, true},
        {"another requester", 0, 7, 8, {"服务停止"}, false},
        {"a length beyond the answer", 0, 0, 9000, {}, false},
        {"no text", 0, 1, 0, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The notice of the case before has disconnected the channel, so each case connects a new
        // one; otherwise the check that it was dropped would prove nothing.
        ASSERT_TRUE(frame_testing::ConnectChannelOneToStandIn(frame->m_hWnd));
        CCommDataManager& manager = GetCommDataManager();
        prompts.clear();
        // The head ends at 24, where the text begins. Byte 2 silences the prompt, and requester 1
        // at offset 4 is the only one that asks for the connect command.
        std::string notice = Answer(0x080C, 24);
        notice[2] = static_cast<char>(c.quiet);
        PutBytesField<DWORD>(notice, 4, c.requester);
        PutBytesField<DWORD>(notice, 20, c.statedLength);
        PutBytesText(notice, 24, "服务停止");
        Deliver(notice);
        EXPECT_EQ(prompts, c.shown);
        EXPECT_FALSE(manager.GetConnection(1)->IsConnected());
        MSG posted{};
        // The frame posts the connect command instead of sending it, so it still waits in the
        // queue. Taking it out here keeps it from being counted for the next case.
        const bool asked = ::PeekMessage(&posted, frame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE) &&
                           posted.wParam == 30004;
        EXPECT_EQ(asked, c.reconnectAsked);
        // Counts the copies equal to the notice, not everything heard, so other messages that
        // reach the page while the channel drops do not disturb the check.
        EXPECT_EQ(std::count_if(page->heard.begin(), page->heard.end(),
                                [&](const std::string& heard) { return heard == notice; }),
                  1)
            << "the pages hear it too";
        page->heard.clear();
        manager.RemoveAllChannels();
        comm.TakeCalls();
    }
}

TEST_F(FrameInfoAnswersTest, PushedValuesLandInTheRecordsOfKnownInstrumentsOnly) {
    RegisterDemoMarkets();
    const CodeInfo known{0x1101, {'6', '0', '0', '0', '0', '0'}};
    const CodeInfo unknown{0x1101, {'6', '9', '9', '9', '9', '9'}};
    StockUserInfo* stock = GetStockUserInfo(&known, FALSE);
    ASSERT_NE(stock, nullptr);
    const LONG standIn = GetDefaultStockUserInfo()->prevClose;
    std::string answer = Answer(0x0E09, 20);
    // The count says three entries, but the answer ends after two. Each entry takes 12 bytes, a
    // code of 8 and a value of 4, so the entries lie at 20 and 32 and their values at 28 and 40.
    // The 44 bytes leave (44 - 20) / 12 = 2 entries to read. The unknown code comes first to show
    // that skipping it does not end the loop.
    PutBytesField<DWORD>(answer, 16, 3);
    PutBytesField<CodeInfo>(answer, 20, unknown);
    PutBytesField<LONG>(answer, 28, 555);
    PutBytesField<CodeInfo>(answer, 32, known);
    PutBytesField<LONG>(answer, 40, 1234);
    // The third entry the count names never came.
    Deliver(answer);
    EXPECT_EQ(stock->prevClose, 1234);
    EXPECT_EQ(GetDefaultStockUserInfo()->prevClose, standIn);
}

TEST_F(FrameInfoAnswersTest, OnlyAnOkToTheUsageOrUserIdReportAcknowledgesIt) {
    const struct {
        WORD type;
        bool (*acknowledged)();
        void (*set)(bool);
    } reports[] = {{0x0E0A, &IsLogoutAcknowledged, &SetLogoutAcknowledged},
                   {0x0E0C, &IsUserIdAcknowledged, &SetUserIdAcknowledged}};
    const struct {
        DWORD flag;
        std::string text;
        bool acknowledged;
    } cases[] = {{1, "ok", true}, {0, "ok", false}, {1, "no", false}, {1, "okay", false}};
    for (const auto& report : reports)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(report.type) + " " + c.text);
            // An acknowledgement stays set once given, so without this the "ok" of the first case
            // would carry over into the refused ones.
            report.set(false);
            std::string answer = Answer(report.type, 22);
            PutBytesField<DWORD>(answer, 16, c.flag);
            PutBytesText(answer, 22, c.text);
            Deliver(answer);
            EXPECT_EQ(report.acknowledged(), c.acknowledged);
            EXPECT_FALSE((report.type == 0x0E0A ? IsUserIdAcknowledged() : IsLogoutAcknowledged()))
                << "the other report stays unanswered";
        }
    // The flags belong to the program and not to the fixture, so they are handed back cleared.
    SetLogoutAcknowledged(false);
    SetUserIdAcknowledged(false);
}

// The request and its answer share the type and the requester at 4, but not the place of the name:
// the request has it at 24, the answer at 16.
std::string BlockRequest(DWORD requester, const std::string& name) {
    std::string request = Answer(0x0408, 60);
    PutBytesField<DWORD>(request, 4, requester);
    PutBytesText(request, 24, name);
    return request;
}

// The head is 52 bytes, with the name at 16 and the data's length at 48, and the data follows at
// once. The stated length is the true one; a test that wants a wrong one overwrites it afterwards.
std::string BlockAnswer(DWORD requester, const std::string& name, const std::string& data) {
    std::string answer = Answer(0x0408, 52);
    PutBytesField<DWORD>(answer, 4, requester);
    PutBytesText(answer, 16, name);
    PutBytesField<LONG>(answer, 48, static_cast<LONG>(data.size()));
    return answer + data;
}

TEST_F(FrameInfoAnswersTest, ABlockListTheFrameAskedForIsWrittenAndShown) {
    const CString folder = GetUserPath(0, 0);
    for (const char* name : {"强势股", "外面", "空板块", "超长"})
        Ask(BlockRequest(27290, name));
    // This request is noted as well, so when its answer writes no file the reason is its
    // requester: the frame's handler is registered for 27290 only.
    Ask(BlockRequest(1, "别人的"));
    Deliver(BlockAnswer(27290, "强势股", "600000\r\n"));
    EXPECT_EQ(ReadTestFile(Native(folder + "强势股.BLK")), "600000\r\n");
    EXPECT_EQ(frame->shown, (std::vector<std::string>{"强势股"}));

    frame->shown.clear();
    Deliver(BlockAnswer(1, "别人的", "x"));
    EXPECT_FALSE(std::filesystem::exists(Native(folder + "别人的.BLK")));
    // A name that would leave the Block folder is kept to its last part.
    Deliver(BlockAnswer(27290, "..\\..\\外面", "y"));
    EXPECT_EQ(ReadTestFile(Native(folder + "外面.BLK")), "y");
    // No data is still a valid block: the length 0 matches what came, so the block is shown like
    // the others.
    Deliver(BlockAnswer(27290, "空板块", ""));
    std::string overrun = BlockAnswer(27290, "超长", "z");
    // The answer claims 99 bytes of data but brings one. It is refused as a whole, so there is
    // neither a file nor a page to show.
    PutBytesField<LONG>(overrun, 48, 99);
    Deliver(overrun);
    EXPECT_FALSE(std::filesystem::exists(Native(folder + "超长.BLK")));
    EXPECT_EQ(frame->shown, (std::vector<std::string>{"外面", "空板块"}));
}

std::string ExtensionRequest(const std::string& name) {
    std::string request = Answer(0x0708, 292);
    PutBytesText(request, 36, name);
    return request;
}

// The head is 284 bytes, with the name at 24 and the data's length at 280. For a library the frame
// keeps this whole head in the file it writes.
std::string ExtensionAnswer(const std::string& name, const std::string& data) {
    std::string answer = Answer(0x0708, 284);
    PutBytesText(answer, 24, name);
    PutBytesField<LONG>(answer, 280, static_cast<LONG>(data.size()));
    return answer + data;
}

TEST_F(FrameInfoAnswersTest, AnExtensionLibraryIsKeptAsDataBehindItsHeaderAndAPackageGoesToTheLibrary) {
    const CString folder = GetUserPath(23, 0);
    // All four names are asked for, so the files that are missing at the end were refused for
    // their names and not for want of a request.
    for (const char* name : {"x.dll", "Plugin.FUN", "lib.so", "page.htm"})
        Ask(ExtensionRequest(name));
    const std::string answer = ExtensionAnswer("x.dll", "MZcode");
    Deliver(answer);
    const std::string kept = ReadTestFile(Native(folder + "x.dll"));
    // The kept file is a 10-byte mark, the 284-byte head of the answer and then the data: 10 + 284
    // = 294, plus the 6 bytes of MZcode.
    ASSERT_EQ(kept.size(), 294u + 6u);
    // The length is given because the mark ends in three zero bytes, which a plain literal would
    // lose.
    EXPECT_EQ(kept.substr(0, 10), std::string("DllFile\0\0\0", 10));
    EXPECT_EQ(kept.substr(10, 284), answer.substr(0, 284));
    EXPECT_EQ(kept.substr(294), "MZcode");
    EXPECT_EQ(std::filesystem::status(Native(folder + "x.dll")).permissions() &
                  (std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                   std::filesystem::perms::others_exec),
              std::filesystem::perms::none);

    // The ending is compared without regard to case, so .FUN takes the way of a formula package:
    // the file is written, imported and then deleted.
    Deliver(ExtensionAnswer("Plugin.FUN", "formulas"));
    EXPECT_FALSE(std::filesystem::exists(Native(folder + "Plugin.FUN"))) << "handed over, then deleted";
    // A name this platform would load as a library, or a page, is no extension file's.
    Deliver(ExtensionAnswer("../../lib.so", "x"));
    Deliver(ExtensionAnswer("page.htm", "<a href='x&工具条&29894'>"));
    // The first name climbs out of its folder, so lib.so is looked for in the program's folder as
    // well as in the extension folder.
    for (const CString& planted : {folder + "lib.so", GetAppPath() + "lib.so", folder + "page.htm"})
        EXPECT_FALSE(std::filesystem::exists(Native(planted))) << planted;
}

// The head is 420 bytes, with the name at 224 and the data's length at 416. With empty data the
// same bytes also serve to note the request such an answer belongs to.
std::string NamedFileAnswer(const std::string& name, const std::string& data) {
    std::string answer = Answer(0x0505, 420);
    PutBytesText(answer, 224, name);
    PutBytesField<LONG>(answer, 416, static_cast<LONG>(data.size()));
    return answer + data;
}

TEST_F(FrameInfoAnswersTest, ADatedFileNameTravelsOnUndatedAndTheWelcomePageIsShownAfterTheLogin) {
    // The request is noted under the undated name, while the answer comes with _0315 in it. The
    // page then finds the undated name at offset 224 of its copy.
    NoteRequestAnsweredBy(NamedFileAnswer("hkstatic.dat", ""));
    Deliver(NamedFileAnswer("hkstatic_0315.dat", "data"));
    ASSERT_EQ(page->heard.size(), 1u);
    EXPECT_EQ(std::string(page->heard[0].c_str() + 224), "hkstatic.dat");
    EXPECT_TRUE(prompts.empty());

    const struct {
        const char* label;
        // The frame compares the kind under the mask 0xF0F: 0x1102 becomes 0x102 and counts as the
        // login server, while 0x101 stays 0x101 and does not.
        DWORD serverKind;
        std::string data;
        std::vector<CString> shown;
    } cases[] = {
        {"from the login server", 0x102, "<p>欢迎</p>", {"<p>欢迎</p>"}},
        {"the login server of another class", 0x1102, "<p>欢迎</p>", {"<p>欢迎</p>"}},
        {"in a batch, without server kind", 0, "<p>欢迎</p>", {}},
        {"from the quotes server", 0x101, "<p>欢迎</p>", {}},
        {"empty", 0x102, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        prompts.clear();
        // An answer uses up the request noted for it, so each case notes its own. The delivery
        // after the loop has none left and shows nothing.
        NoteRequestAnsweredBy(NamedFileAnswer("welcome.htm", ""));
        Deliver(NamedFileAnswer("welcome.htm", c.data), c.serverKind);
        EXPECT_EQ(prompts, c.shown);
    }
    // Nobody asked: the server's page is no welcome.
    prompts.clear();
    Deliver(NamedFileAnswer("welcome.htm", "<p>欢迎</p>"), 0x102);
    EXPECT_TRUE(prompts.empty());
}

TEST_F(FrameInfoAnswersTest, AFailedLoginKeepsItsTextAndShowsItWhenAsked) {
    ASSERT_TRUE(frame_testing::ConnectChannelOneToStandIn(frame->m_hWnd));
    CCommConnection* connection = GetCommDataManager().GetConnection(1);
    const struct {
        const char* label;
        const char* text;
        // Goes into the record's data kind: any value but 0 has the frame show the text. A record
        // without a text clears the connection's last error and ends there, so its 1 has no
        // effect.
        DWORD show;
        std::vector<CString> shown;
        bool connectOffered;
    } cases[] = {
        {"shown", "用户名或密码错误", 1, {"用户名或密码错误"}, true},
        {"kept only", "超时", 0, {}, false},
        {"without a text", nullptr, 1, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        prompts.clear();
        CommNotifyRecord failed{};
        failed.dwSize = 24;
        // The frame finds the connection by this handle; only then can it keep the text as that
        // connection's last error.
        failed.dwHandle = connection->GetHandle();
        failed.dwType = kCommNotifyFailed;
        // 258 is 0x102, the login server's kind. The frame offers the connect command when the
        // kind shares a bit with it, but only after it has shown a text.
        failed.dwServerKind = 258;
        failed.dwDataKind = c.show;
        failed.pData = c.text;
        // Sent straight to the frame, because Deliver would wrap the bytes as a whole packet and
        // put its own handle in the record.
        frame->SendMessage(messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(&failed));
        EXPECT_EQ(connection->GetLastErrorText(), c.text != nullptr ? c.text : "");
        EXPECT_EQ(prompts, c.shown);
        MSG posted{};
        EXPECT_EQ(::PeekMessage(&posted, frame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE) != FALSE,
                  c.connectOffered);
    }
    comm.TakeCalls();
}

} // namespace

TEST_F(FrameInfoAnswersTest, APushedInformationItemGoesToTheInformationPromptAndOnToThePages) {
    std::vector<std::string> pushed;
    ServiceHandle infoPushSink = CUOChildFrame::InfoPushSink.Fill([&](const CommNotifyRecord* record) {
        pushed.emplace_back(static_cast<const char*>(record->pData), record->dwDataLength);
    });
    std::string item = Answer(0x0906, 64);
    PutBytesText(item, 20, "演示资讯");
    Deliver(item);
    // An answer of another type must not reach the sink, so the list still holds the one item.
    Deliver(Answer(0x0D06, 24));
    // The sink writes into a list local to this test, so it is let go before the test ends.
    infoPushSink.Reset();
    EXPECT_EQ(pushed, std::vector<std::string>{item});
    EXPECT_EQ(std::count(page->heard.begin(), page->heard.end(), item), 1);
}

TEST_F(FrameInfoAnswersTest, AMarketTextFileTheServerSentIsReadAgainAtItsNextLoad) {
    GetUserPath(kUserPathSettings, 0);
    WriteTestFile("Setting\\NegativeIndex.ini", "[SHOWVALUE]\r\n8100=\r\n");
    WriteTestFile("Setting\\8100.ini", "[INFO]\r\n600000=1=old\r\n");
    LoadNegativeIndexSettings();
    ASSERT_EQ(LoadStockInfoIni(0x8100, 1), 1);
    // The file changes on disk after it was loaded. The answer named 8100 makes the next load read
    // it again, and the text found comes from this file, not from the "x" delivered.
    WriteTestFile("Setting\\8100.ini", "[INFO]\r\n600000=1=new\r\n");
    NoteRequestAnsweredBy(NamedFileAnswer("8100", ""));
    Deliver(NamedFileAnswer("8100", "x"));
    EXPECT_EQ(LoadStockInfoIni(0x8100, 1), 1);
    CString text;
    // The key joins the first two parts of the line with a hyphen: 600000=1=new is found under
    // 600000-1.
    FindStockInfoText("600000-1", 0x8100, text);
    EXPECT_STREQ(text, "new");
    // The market's setting is emptied and loaded again, so it does not stay in force for other
    // tests.
    WriteTestFile("Setting\\NegativeIndex.ini", "");
    LoadNegativeIndexSettings();
}

TEST_F(FrameInfoAnswersTest, ATimedTaskDataAnswerWithoutTheFormulaLibraryOnlyReachesThePages) {
    std::string answer = Answer(0x010C, 24);
    // Requester 1 with this type has a handler, which returns at once because no formula library
    // is loaded.
    PutBytesField<DWORD>(answer, 4, 1);
    Deliver(answer);
    EXPECT_EQ(std::count(page->heard.begin(), page->heard.end(), answer), 1);
}

// The trading container keeps its own copy of the information-service login and of the account
// service's records: the body of each whole answer, behind command 35 and the record's length.
TEST_F(FrameInfoAnswersTest, InformationAndAccountAnswersGoOnToTheTradingContainer) {
    frame_testing::StandInContainer container;
    frame_testing::StandInContainerLibrary library(container.m_hWnd);
    CApiXiaDan& binding = TheApiXiaDan();
    ASSERT_TRUE(binding.Load(CApiXiaDan::kLibraryName));
    // The frame forwards records only while this window is set.
    binding.m_hContainerWindow = binding.GetContainerWindow(0);
    std::string login = Answer(0x0D04, 20);
    PutBytesField<DWORD>(login, 16, 5);
    PutBytesText(login, 20, "abcde");
    std::string account = Answer(0x0C0A, 20);
    PutBytesField<DWORD>(account, 16, 3);
    PutBytesText(account, 20, "xyz");
    // The answer is 22 bytes long with its body from 20, so 2 bytes came where 9 are stated, and
    // no record is made from it.
    std::string torn = Answer(0x0C0A, 22);
    PutBytesField<DWORD>(torn, 16, 9);
    Deliver(account);
    EXPECT_TRUE(container.records.empty()) << "an account answer nobody asked for goes nowhere";
    NoteRequestAnsweredBy(account);
    NoteRequestAnsweredBy(torn);
    // The login goes through without a noted request, unlike the account answers. The last type is
    // one the frame does not forward, so two records remain.
    for (const std::string& answer : {login, account, torn, Answer(0x0906, 24)})
        Deliver(answer);
    ASSERT_EQ(container.records.size(), 2u) << "a body that runs past its answer goes nowhere";
    EXPECT_EQ(container.records[0].length, 13u);
    // The record is the command 35 (0x23), its whole length and the body. The length counts the
    // two 4-byte fields as well: 8 + 5 = 13 (0x0d) here, and 8 + 3 = 11 (0x0b) for the account.
    EXPECT_EQ(std::string(container.records[0].bytes.begin(), container.records[0].bytes.end()),
              std::string("\x23\0\0\0\x0d\0\0\0abcde", 13));
    EXPECT_EQ(std::string(container.records[1].bytes.begin(), container.records[1].bytes.end()),
              std::string("\x23\0\0\0\x0b\0\0\0xyz", 11));
    // Two copies, since the page also heard the first delivery, which nobody had asked for.
    EXPECT_EQ(std::count(page->heard.begin(), page->heard.end(), account), 2) << "the pages still hear it";
}

// The frame hands an answer to the handler it registered for the answer's requester and type; an
// answer of a type, or of a requester, that nobody registered only reaches the pages, and so does a
// packet too short for the head a handler reads.
TEST_F(FrameInfoAnswersTest, AnAnswerReachesTheHandlerOfItsRequesterAndTypeAndNoOtherOne) {
    std::vector<std::string> handled;
    const auto note = [&](const char* handler) {
        // The handler's name is captured by value and the list by reference, so each sink adds its
        // own name to the one list.
        return [&handled, handler](const BYTE*, int) { handled.emplace_back(handler); };
    };
    ServiceHandle indexQuotes = CUOChildFrame::IndexQuoteSink.Fill(note("index quotes"));
    ServiceHandle shortAlarms = CUOChildFrame::ShortAlarmSink.Fill(note("short alarms"));
    ServiceHandle infoLogin = CUOChildFrame::InfoServiceLoginSink.Fill(note("information login"));
    ServiceHandle infoPush = CUOChildFrame::InfoPushSink.Fill(
        [&](const CommNotifyRecord*) { handled.emplace_back("information push"); });
    const auto answer = [](WORD type, DWORD requester, size_t size) {
        std::string bytes = Answer(type, size);
        PutBytesField<DWORD>(bytes, 4, requester);
        return bytes;
    };
    Ask(BlockRequest(27290, "强势股"));
    // The cases cross type and requester. Index quotes are taken from requester 7 because they are
    // registered by type alone, while the frame's own requester 27290 does not help a type without
    // a handler. The same index quotes pass with 16 bytes and fail with 15, one short of the head.
    const struct {
        const char* label;
        std::string bytes;
        std::vector<std::string> handled;
        bool blockWritten;
    } cases[] = {
        {"index quotes, any requester", answer(0x0A02, 7, 16), {"index quotes"}, false},
        {"short alarms", answer(0x0A0C, 0, 24), {"short alarms"}, false},
        {"information login", answer(0x0D04, 3, 20), {"information login"}, false},
        {"information push", answer(0x0906, 0, 24), {"information push"}, false},
        {"the block list of the frame's own requester", BlockAnswer(27290, "强势股", "600000\r\n"), {}, true},
        {"a type nobody registered", answer(0x0ABC, 27290, 40), {}, false},
        {"a registered type shorter than a head", answer(0x0A02, 7, 15), {}, false},
    };
    const CString block = GetUserPath(0, 0) + "强势股.BLK";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        handled.clear();
        page->heard.clear();
        // Removed before each delivery, so a file found afterwards was written by this case.
        std::filesystem::remove(Native(block));
        Deliver(c.bytes);
        EXPECT_EQ(handled, c.handled);
        EXPECT_EQ(std::filesystem::exists(Native(block)), c.blockWritten);
        EXPECT_EQ(page->heard, std::vector<std::string>{c.bytes}) << "the pages hear every answer";
    }
}
