// The page frame's road of data: requests leave through one routine to a connected channel or the
// local store, and answers come back inflated, split and handed to the page and the data windows.
#include "lmr/frame/formula_library_windows.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/local_data_connection.h"
#include "lmr/frame/login_answer_options.h"
#include "lmr/frame/open_prompt.h"
#include "lmr/frame/received_data.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/byte_string_test_support.h"
#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/comm_notify_test_support.h"
#include "common/config/comm_thread_data.h"
#include "common/config/config_test_support.h"
#include "common/config/fake_comm_library.h"
#include "common/config/info_request.h"
#include "common/config/page_load_flag.h"
#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/data_head.h"
#include "common/store/local_answer_dispatch.h"
#include "common/store/server_capability.h"
#include "common/store/uo_disk.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/native_path.h"
#include "platform/base/pointer_token.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/message_api.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace platform::testing;

namespace {

// The type that the sending tests use. The local store's handler echoes requests, so the page
// hears this same number when an answer came from there.
constexpr WORD kTrendRequest = 0x0300;

// A request or answer head of the type for one Shanghai code, with the body bytes after it.
std::string Packet(WORD type, const std::string& body = std::string(8, '\0')) {
    // The head is 20 bytes: type at 0, market at 8, the six code characters at 10 without a
    // terminator, count at 16. With the default body of 8 a packet is 28 bytes long.
    std::string bytes(20, '\0');
    PutBytesField<WORD>(bytes, 0, type);
    PutBytesField<WORD>(bytes, 8, 0x1101);
    std::memcpy(bytes.data() + 10, "600000", 6);
    PutBytesField<WORD>(bytes, 16, 1);
    return bytes + body;
}

// Copies the two bytes instead of casting, as packet bytes have no promised alignment. The caller
// must have at least two bytes to read.
WORD TypeOf(const void* bytes) {
    WORD type = 0;
    std::memcpy(&type, bytes, sizeof type);
    return type;
}

// A page that logs the types of the answers it hears and the times it is asked for its requests.
class RecordingPage : public CViewCutPage {
public:
    // Data notifications end here and never reach the real page, so the invented packet bodies are
    // not parsed. The record and its data are read unchecked: a notification without data must not
    // be sent to this page.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CommDataMessage()) {
            const auto* record = reinterpret_cast<const CommNotifyRecord*>(lParam);
            heard.push_back(TypeOf(record->pData));
            return 0;
        }
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
    void SendRequests() override { ++requestRounds; }
    // Counts the round and hands back no packet, so that what the tests see leaving is not mixed
    // with requests of the page.
    BYTE* MakeAsk(StockUserInfo**, BYTE, int*, int, std::vector<StockUserInfo*>*, AskPacketList*,
                  std::vector<int>*) override {
        ++askRounds;
        return nullptr;
    }
    std::vector<WORD> heard;
    int requestRounds = 0;
    int askRounds = 0;
};

// The local store's answers: it logs each request it is asked and answers it with its own type.
class LoggingLocalAnswers : public LocalAnswerHandler {
public:
    void Answer(LocalAnswerKind, CUODisk& store, const BYTE* request, int length) override {
        asked.push_back(TypeOf(request));
        // The request's own bytes go back as the answer, so a request of type 0x0300 shows up both
        // in asked and in the page's heard list.
        store.SendAnswer(request, length);
    }
    std::vector<WORD> asked;
};

// A window that logs the packet types of the data notifications it hears.
class TypeLoggingWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CommDataMessage()) {
            const auto* record = reinterpret_cast<const CommNotifyRecord*>(lParam);
            // Connection notices and records without data are swallowed but not logged, so heard
            // lists data packets alone.
            if (record != nullptr && record->dwType == kCommNotifyData && record->pData != nullptr)
                heard.push_back(TypeOf(record->pData));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<WORD> heard;
};

// Puts a page frame between a fake channel library and a logging local store, with a recording
// page as the receiver. A test sends through the frame and asks SentToServer, local.asked and
// page->heard which road was taken. Much of the state involved is process-wide, so TearDown has to
// put it back for the next test.
class FrameDataRoadTest : public frame_testing::AppPageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        GetUserPath(kUserPathSettings, 0);
        page = AddPage<RecordingPage>();
        ASSERT_NE(GetLocalDataHandle(frame->m_hWnd), 0u);
        SetLocalAnswerHandler(&local);
        // Requests leave only while this flag is set; RequestsThatCannotLeaveSendNothing clears it
        // to show that.
        SetPageLoadComplete(1);
        services.Fill(OpenPromptSink, [this](const CString& text, int) { prompts.emplace_back(text); });
    }
    void TearDown() override {
        KeptLoginAnswer() = {};
        std::memset(GetPublicData()->m_loginBlock, 0, sizeof GetPublicData()->m_loginBlock);
        // The handler is a member of this fixture and dies with it, so the process-wide pointer to
        // it has to be dropped first.
        SetLocalAnswerHandler(nullptr);
        GetCommDataManager().RemoveAllChannels();
        ResetLocalDataConnection();
        SetPageLoadComplete(0);
        PageFrameTest::TearDown();
    }
    // Channel 1 on a server of the stand-in library, connected.
    void ConnectQuotesChannel() {
        ASSERT_TRUE(frame_testing::ConnectChannelOneToStandIn(frame->m_hWnd));
        CommThreadData* channel = nullptr;
        GetCommDataManager().GetConnection(1, &channel);
        // The login gave the quotes channel the rights of every market.
        channel->m_dwRights = 0xFFFFFFFF;
        // Throws away the calls logged while connecting; otherwise the first SentToServer of a
        // test could report those instead of its own request.
        comm.TakeCalls();
    }
    // A whole packet of a session as the library hands it to the frame.
    void Deliver(const std::string& bytes, DWORD handle = 0x7777, DWORD length = 0) {
        // A length of 0 means the true size, so a test can state a wrong length but cannot state
        // an empty packet this way; DeliverLoginAnswer can.
        CommNotifyRecord record = WholePacketRecord(bytes.data(), length != 0 ? length : bytes.size());
        record.dwHandle = handle;
        DeliverCommRecord(*frame, record);
    }
    // Reading the calls also empties the log, so each question covers what was sent since the last
    // one. Asking twice about the same request gives false the second time.
    bool SentToServer() { return comm.TakeCalls().find("ZovSendData") != std::string::npos; }

    FakeCommLibrary comm;
    RecordingPage* page = nullptr;
    LoggingLocalAnswers local;
    std::vector<CString> prompts;
    // Declared after prompts and so destroyed before it: the sink filled in SetUp writes into that
    // vector.
    ServiceSet services;
};

// Without a usable channel a request falls back to the local store. With options 0, channel 5 may
// be served by channel 1, while kSendExactChannel forbids such a substitute: channel 3 is not
// connected, so that request ends up local. kSendAlsoLocal takes both roads for one request.
TEST_F(FrameDataRoadTest, ARequestGoesToAConnectedChannelOrTheLocalStore) {
    const struct {
        const char* label;
        bool connected;
        DWORD options;
        int channel;
        bool toServer;
        bool toLocalStore;
    } cases[] = {
        {"local only, offline", false, CUOChildFrame::kSendLocalOnly, 1, false, true},
        {"local only, online", true, CUOChildFrame::kSendLocalOnly, 1, false, true},
        {"exactly channel 3 while only 1 is connected", true, CUOChildFrame::kSendExactChannel, 3, false,
         true},
        {"channel 5 rides on channel 1 that serves it", true, 0, 5, true, false},
        {"sent and also asked locally", true, CUOChildFrame::kSendAlsoLocal, 1, true, true},
        {"no channel connected", false, 0, 1, false, true},
    };
    const std::string request = Packet(kTrendRequest);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts without channels, or an offline case would still find the connection of
        // the case before it.
        GetCommDataManager().RemoveAllChannels();
        if (c.connected)
            ConnectQuotesChannel();
        local.asked.clear();
        page->heard.clear();
        frame->SendServerRequest(reinterpret_cast<const BYTE*>(request.data()),
                                 static_cast<int>(request.size()), c.options, c.channel);
        EXPECT_EQ(SentToServer(), c.toServer);
        // A trend request reaches the local answers only when every kind is read locally.
        EXPECT_EQ(!local.asked.empty(), c.toLocalStore);
        // The local store's answer reaches the page as a server's would.
        EXPECT_EQ(page->heard, c.toLocalStore ? std::vector<WORD>{kTrendRequest} : std::vector<WORD>{});
    }
}

// Several sends are refused for different reasons, then the same 28 bytes go out at the end. That
// last step shows that the circumstances stopped the earlier ones and not the packet.
TEST_F(FrameDataRoadTest, RequestsThatCannotLeaveSendNothing) {
    ConnectQuotesChannel();
    const std::string request = Packet(kTrendRequest);
    const auto* bytes = reinterpret_cast<const BYTE*>(request.data());
    const int length = static_cast<int>(request.size());

    // Fifteen bytes name no channel.
    frame->SendRequest(bytes, 15, 0, 0);
    // The zero length of "ZOV_ZiXun_Data_Request" names none either.
    frame->SendMessage(messages::ZiXunDataRequestMessage(), 0, reinterpret_cast<LPARAM>(bytes));
    // A worker thread never sends.
    std::thread([&] { frame->SendServerRequest(bytes, length, 0, 1); }).join();
    // One check covers all three attempts. The worker thread was joined first, so nothing can
    // still be on its way when the log is read.
    EXPECT_FALSE(SentToServer());
    EXPECT_TRUE(local.asked.empty());

    // Nor does anything while the markets are not loaded.
    SetPageLoadComplete(0);
    // Asked of the local store on purpose: the missing markets hold back this road as well,
    // although it needs no server.
    frame->SendRequest(bytes, length, CUOChildFrame::kSendLocalOnly, 0);
    EXPECT_TRUE(local.asked.empty());

    SetPageLoadComplete(1);
    // Channel argument 0 leaves the channel to be found from the request itself, which the full 28
    // bytes allow and the 15 bytes above do not.
    frame->SendRequest(bytes, length, 0, 0);
    EXPECT_TRUE(SentToServer()) << "the same request goes once the markets are loaded";
}

TEST_F(FrameDataRoadTest, TheTradingProgramsRequestTravelsAsAToken) {
    ConnectQuotesChannel();
    std::string request = Packet(kTrendRequest);
    // Three DWORDs: a command, a token standing for the request's address, and its length. A DWORD
    // cannot hold a 64-bit address, hence the token.
    struct {
        DWORD command, first, second;
    } record{0x10002, 0x7FFFFFF0, static_cast<DWORD>(request.size())};
    EXPECT_EQ(frame->SendMessage(messages::WindowDataRorovoziMessage(), 0, reinterpret_cast<LPARAM>(&record)),
              0);
    EXPECT_FALSE(SentToServer()) << "an unknown token is no request";

    record.first = platform::PointerToken(request.data());
    frame->SendMessage(messages::WindowDataRorovoziMessage(), 0, reinterpret_cast<LPARAM>(&record));
    EXPECT_TRUE(SentToServer());
    // SendMessage has returned by now, so the frame is done with the token, and the request string
    // it stands for is still alive.
    platform::ReleasePointerToken(record.first);

    // Another command value is answered with 1 and sends nothing. The token left in the record is
    // already released at this point.
    record.command = 0x20001;
    EXPECT_EQ(frame->SendMessage(messages::WindowDataRorovoziMessage(), 0, reinterpret_cast<LPARAM>(&record)),
              1);
    EXPECT_FALSE(SentToServer());
}

// A compressed answer: the 12-byte head, the zlib stream and the byte the notification adds.
std::string Compressed(const std::string& answer, LONG statedSize = 0) {
    // compressBound gives the largest size the stream can need; compress then writes the real size
    // back into the same variable, and the buffer is cut to it.
    uLongf size = compressBound(static_cast<uLong>(answer.size()));
    std::string stream(size, '\0');
    compress(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(answer.data()),
             static_cast<uLong>(answer.size()));
    stream.resize(size);
    std::string bytes(12, '\0');
    PutBytesField<WORD>(bytes, 0, 0x8001);
    PutBytesField<LONG>(bytes, 4, static_cast<LONG>(stream.size()));
    // Offset 4 holds the stream's length and offset 8 the size after inflating. A statedSize of 0
    // means the true size, so the false sizes in the tests are all non-zero.
    PutBytesField<LONG>(bytes, 8, statedSize != 0 ? statedSize : static_cast<LONG>(answer.size()));
    return bytes + stream + std::string(1, '\0');
}

TEST_F(FrameDataRoadTest, ACompressedAnswerReachesThePageInflatedOrNotAtAll) {
    // Records any message box raised below, so that an empty list at the end proves the bad
    // packets were dropped silently.
    ModalAnswers answers;
    const std::string answer = Packet(0x0301, std::string(200, 'x'));
    const std::string good = Compressed(answer);
    // The short case states 12 head bytes plus the whole stream but leaves out the added last
    // byte, and that is enough to refuse it. 10,000,000 lies below the 64 MiB limit of 67,108,864,
    // so there the stream itself has to give the refusal. The overwritten bytes start at offset
    // 14, behind the two-byte zlib header at 12, so the damage lies in the compressed data.
    const struct {
        const char* label;
        std::string bytes;
        DWORD length;
        bool arrives;
    } cases[] = {
        {"as sent", good, 0, true},
        {"one byte short of its length", good, static_cast<DWORD>(good.size() - 1), false},
        {"a stated size the stream cannot give", Compressed(answer, 10'000'000), 0, false},
        {"a stated size above 64 MiB", Compressed(answer, (64 << 20) + 1), 0, false},
        {"a stated size that is negative", Compressed(answer, -5), 0, false},
        {"a stream that is not zlib", std::string(good).replace(14, 8, 8, '\x55'), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        page->heard.clear();
        Deliver(c.bytes, 0x7777, c.length);
        EXPECT_EQ(page->heard, c.arrives ? std::vector<WORD>{0x0301} : std::vector<WORD>{});
    }
    EXPECT_TRUE(answers.Requests().empty()) << "a corrupt answer is dropped without a word";
}

// The formula library's picking window asks for the quotes of its range and moves its progress bar
// by the server's packets as the frame receives them.
TEST_F(FrameDataRoadTest, TheServersDataPacketsReachTheFormulaLibrarysToolWindow) {
    TypeLoggingWindow picking;
    ASSERT_TRUE(picking.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // The slot takes the address of a local object, so it must be emptied before this test
    // returns.
    StockSelectionWindowSlot() = &picking;
    // The first and third cases carry the same bytes and differ only in the session handle, so it
    // is the handle that tells a server's packet from the local store's.
    const struct {
        const char* label;
        std::string bytes;
        DWORD handle;
        bool heard;
    } cases[] = {
        {"a server's answer to the window's request", Packet(0x0201), 0x7777, true},
        {"a server's day data", Packet(0x8001), 0x7777, true},
        {"the local store's answer", Packet(0x0201), GetLocalDataHandle(frame->m_hWnd), false},
        {"a packet type below the data types", Packet(0x00FF), 0x7777, false},
        {"a packet shorter than an answer head", Packet(0x0201).substr(0, 12), 0x7777, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        picking.heard.clear();
        Deliver(c.bytes, c.handle);
        EXPECT_EQ(picking.heard, c.heard ? std::vector<WORD>{TypeOf(c.bytes.data())} : std::vector<WORD>{});
    }
    // A window that has gone hears nothing.
    picking.heard.clear();
    // The slot still points to the CWnd while its window is gone, which is the state the frame has
    // to recognise before it forwards a packet.
    picking.DestroyWindow();
    Deliver(Packet(0x0201));
    StockSelectionWindowSlot() = nullptr;
    EXPECT_TRUE(picking.heard.empty());
}

TEST_F(FrameDataRoadTest, AShortCompressedAnswerIsToldOnceAtATime) {
    ModalAnswers answers;
    CommNotifyRecord record{};
    const std::string bytes = Compressed(Packet(0x0301));
    // Twelve bytes are the head alone, with nothing of the stream. This raises one message box,
    // unlike the damaged packets delivered above, which vanish silently. The unpacking routine is
    // called directly here, not through the frame.
    record.dwDataLength = 12;
    UnpackedAnswer unpacked;
    EXPECT_EQ(
        UnpackCompressedPacket(reinterpret_cast<const BYTE*>(bytes.data()), &record, &unpacked, nullptr),
        nullptr);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "数据解开2！");
}

TEST_F(FrameDataRoadTest, ABatchReachesThePageAsItsMembers) {
    const std::string first = Packet(0x0301);
    const std::string second = Packet(0x0401, std::string(30, 'y'));
    std::string batch(18, '\0');
    PutBytesField<WORD>(batch, 0, 0x8FFE);
    PutBytesField<WORD>(batch, 16, 2);
    // The member lengths follow the count as a list of WORDs, and the members follow the list back
    // to back. Here they are 28 and 50 bytes, so the batch is 18 + 4 + 78 = 100 bytes long.
    PutBytesField<WORD>(batch, 18, static_cast<WORD>(first.size()));
    PutBytesField<WORD>(batch, 20, static_cast<WORD>(second.size()));
    batch += first + second;
    Deliver(batch);
    EXPECT_EQ(page->heard, (std::vector<WORD>{0x0301, 0x0401}));

    // A member that runs past the batch ends the split there.
    page->heard.clear();
    // States 51 bytes where 50 are left. The first member was already complete and still arrives;
    // the second is dropped whole and not cut to fit.
    PutBytesField<WORD>(batch, 20, static_cast<WORD>(second.size() + 1));
    Deliver(batch);
    EXPECT_EQ(page->heard, (std::vector<WORD>{0x0301}));
}

TEST_F(FrameDataRoadTest, ServerNoticesTakeTheirOwnRoad) {
    // A channel's login result has the page ask for its data again (after the rounds of its layout).
    RunUntilIdle();
    // Reset only after the queue has run dry, so that the rounds caused by adding the page are not
    // counted as the login's.
    page->requestRounds = 0;
    Deliver(Packet(0x0103));
    RunUntilIdle();
    EXPECT_EQ(page->requestRounds, 1);

    const struct {
        const char* label;
        std::string text;
        DWORD statedLength;
        std::vector<CString> shown;
    } cases[] = {
        {"a text", "系统维护通知", 12, {"系统维护通知"}},
        {"no text", "", 0, {}},
        {"a length beyond the answer", "abc", 400, {}},
        {"blanks only", "   ", 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        prompts.clear();
        // With an empty body the text starts at offset 20. The DWORD at 16 is its stated length
        // and replaces the count that Packet put there: 12 for six characters of two bytes each.
        std::string notice = Packet(0x0104, "");
        PutBytesField<DWORD>(notice, 16, c.statedLength);
        Deliver(notice + c.text);
        // A stated length of 400 behind a 23-byte answer shows nothing at all. A refused login
        // treats the same mismatch differently and shows the text that came.
        EXPECT_EQ(prompts, c.shown);
    }
}

TEST_F(FrameDataRoadTest, TheWebPopupsNoticesGoToTheInstalledSinkOnly) {
    std::vector<CString> popped;
    // Fills the sink until Reset. The handler captures popped by reference, so the handle is
    // declared after it and goes first.
    ServiceHandle webNoticeSink =
        CUOChildFrame::WebNoticeSink.Fill([&](const CString& text) { popped.push_back(text); });
    std::string notice = Packet(0x0104, "");
    // The values at offsets 4 and 8 set this notice apart from the plain 0x0104 notices, which go
    // to the prompts. The 8 at offset 16 is the text's length, four characters of two bytes.
    PutBytesField<DWORD>(notice, 4, 14);
    PutBytesField<WORD>(notice, 8, 0x0F01);
    PutBytesField<DWORD>(notice, 16, 8);
    Deliver(notice + "开盘提示");
    EXPECT_EQ(popped, std::vector<CString>{"开盘提示"});
    EXPECT_TRUE(prompts.empty());
    webNoticeSink.Reset();
    Deliver(notice + "开盘提示");
    // Without a sink the notice is dropped: the count stays at 1 and the text does not fall back
    // to the prompts either.
    EXPECT_EQ(popped.size(), 1u);
    EXPECT_TRUE(prompts.empty());
}

TEST_F(FrameDataRoadTest, ALoggedInSessionGetsThePagesRequests) {
    // Until a session logs in the local store answers the page; its login has the page's requests
    // collected again, for the server this time.
    ConnectQuotesChannel();
    RunUntilIdle();
    // The queue has run first, so rounds caused by connecting or by the page's layout are not part
    // of the two expected below.
    page->askRounds = 0;
    // The record carries no data and no length: the connected notice by itself is enough to have
    // the requests collected again.
    CommNotifyRecord record{};
    record.dwSize = kCommNotifyRecordSize;
    record.dwHandle = 0x7777;
    record.dwType = kCommNotifyConnected;
    frame->SendMessage(messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(page->askRounds, 0) << "the requests are collected after the notice, not inside it";
    RunUntilIdle();
    EXPECT_EQ(page->askRounds, 2) << "the active frame's refresh, then the login's own batch";
}

// A quote server's login answer: kind, flags, status and the text behind its length.
std::string LoginAnswer(WORD kind, WORD flags, LONG textLength, const std::string& text = "欢迎") {
    // The head is 24 bytes: type at 0, kind at 8, flags at 10, status at 16, text length at 20,
    // then the text. The status stays 0, which is an accepted login. The default text is 4 bytes
    // long, matching the length that most callers pass.
    std::string bytes(24, '\0');
    PutBytesField<WORD>(bytes, 0, 0x0102);
    PutBytesField<WORD>(bytes, 8, kind);
    PutBytesField<WORD>(bytes, 10, flags);
    PutBytesField<LONG>(bytes, 20, textLength);
    return bytes + text;
}

TEST_F(FrameDataRoadTest, ALoginAnswerLeavesItsFlagsForTheQuoteRecords) {
    const std::string plain = LoginAnswer(0x0102, 0x4000, 4);
    // A kept value of 0 means the flags were not taken. The compressed case uses 0x4200 so that
    // its result cannot be mistaken for the plain 0x4000. Flag 0x0020 is what ends the third
    // refusal early, and a length of 22 stops inside the text length field at 20 to 23.
    const struct {
        const char* label;
        std::string answer;
        DWORD length;
        WORD kept;
    } cases[] = {
        {"a login answer", plain, 0, 0x4000},
        {"the same, compressed", Compressed(LoginAnswer(0x0102, 0x4200, 4)), 0, 0x4200},
        {"another kind", LoginAnswer(0x080B, 0x4000, 4), 0, 0},
        {"one that stops after its first steps", LoginAnswer(0x0102, 0x4020, 4), 0, 0},
        {"a negative text length", LoginAnswer(0x0102, 0x4000, -1), 0, 0},
        {"cut before its text length", plain, 22, 0},
        {"no answer at all", std::string(), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The word is process-wide, so a value left by the case before would hide that this answer
        // set nothing.
        QuoteOptionWord() = 0;
        CommNotifyRecord record{};
        record.dwSize = kCommNotifyRecordSize;
        record.dwHandle = 0x7777;
        record.dwType = kCommNotifyConnected;
        record.dwDataLength = c.length != 0 ? c.length : static_cast<DWORD>(c.answer.size());
        // data() of an empty string is not null, so the case without an answer has to pass the
        // null itself.
        record.pData = c.answer.empty() ? nullptr : c.answer.data();
        frame->SendMessage(messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(&record));
        EXPECT_EQ(c.kept, QuoteOptionWord());
        // Even the compressed answer must leave pData as it was: the inflated copy may not be put
        // into the sender's record.
        EXPECT_EQ(c.answer.empty() ? nullptr : c.answer.data(), record.pData)
            << "the notification is left as it came";
    }
    QuoteOptionWord() = 0;
    // Each notice can leave work in the queue; it is run here while the frame still exists and is
    // not carried into another test.
    RunUntilIdle();
}

// A connected notification carrying the answer, as the library hands it over.
// The record says the answer's length: by default all of its bytes.
void DeliverLoginAnswer(CWnd* frame, const std::string& answer, DWORD handle = 0x7777,
                        std::optional<DWORD> length = std::nullopt) {
    CommNotifyRecord record{};
    record.dwSize = kCommNotifyRecordSize;
    record.dwHandle = handle;
    record.dwType = kCommNotifyConnected;
    // An optional is used because 0 is a real value here: a test must be able to state an empty
    // answer although bytes are there.
    record.dwDataLength = length.value_or(static_cast<DWORD>(answer.size()));
    record.pData = answer.data();
    frame->SendMessage(messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(&record));
}

TEST_F(FrameDataRoadTest, TheLoginBlockIsTakenOnlyWhereItFitsBehindTheOptionalBlocks) {
    const std::string block = "ABCDEFGHIJKLMN";
    const std::string longBlock(78, 'L');
    const std::string shortBlock(24, 'S');
    const std::string none(14, '\0');
    // Fifteen bytes are needed, 14 for the block and one for the terminator. Flag 0x0200 puts a
    // 78-byte block before it and 0x0800 a 24-byte one. In the fifth case only 25 bytes follow the
    // text, too few for 78, so nothing is skipped and the login block is read from the first of
    // them, giving 14 times 'S'.
    const struct {
        const char* label;
        WORD flags;
        SHORT status;
        std::string behindText;
        std::string kept;
    } cases[] = {
        {"the block and the terminator", 0x8000, 0, block + '\0', block},
        {"the block without room for the terminator", 0x8000, 0, block, none},
        {"behind the 78-byte block", 0x8200, 0, longBlock + block + '\0', block},
        {"behind the 24-byte block", 0x8800, 0, shortBlock + block + '\0', block},
        {"a 78-byte flag whose block does not fit is passed over", 0x8200, 0, shortBlock + '\0',
         shortBlock.substr(0, 14)},
        {"no block flag", 0x0000, 0, block + '\0', none},
        {"a refused login", 0x8000, -1, block + '\0', none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Filled with 0x5A first, so that the 14 zeros expected for a missing block prove it was
        // cleared and not merely left alone.
        std::memset(GetPublicData()->m_loginBlock, 0x5A, sizeof GetPublicData()->m_loginBlock);
        std::string answer = LoginAnswer(0x0102, c.flags, 4);
        PutBytesField<DWORD>(answer, 4, 0x12345678);
        PutBytesField<SHORT>(answer, 16, c.status);
        DeliverLoginAnswer(frame, answer + c.behindText);
        EXPECT_EQ(c.kept, std::string(reinterpret_cast<const char*>(GetPublicData()->m_loginBlock), 14));
        // The server value and the flags are taken in each case, the refused login included; only
        // the block depends on the status and on the room.
        EXPECT_EQ(0x12345678u, KeptLoginAnswer().serverValue);
        EXPECT_EQ(c.flags, QuoteOptionWord());
    }
    QuoteOptionWord() = 0;
    RunUntilIdle();
}

TEST_F(FrameDataRoadTest, AnAnswerThatStopsEarlyOnlyNamesItsServer) {
    ConnectQuotesChannel();
    CCommConnection* quotes = GetCommDataManager().GetConnection(1);
    ASSERT_NE(nullptr, quotes);
    std::memset(GetPublicData()->m_loginBlock, 0x5A, sizeof GetPublicData()->m_loginBlock);
    // 0x8020 joins the block flag 0x8000 with 0x0020, which ends the handling early. The block
    // behind the text is complete, so only that second flag can keep it from being taken.
    std::string answer = LoginAnswer(0x0102, 0x8020, 4);
    PutBytesField<DWORD>(answer, 4, 4321);
    DeliverLoginAnswer(frame, answer + "ABCDEFGHIJKLMN" + '\0', quotes->GetHandle());
    // The number at offset 4 is stored under the connection's server name and also becomes the
    // capability word, the two things that happen before the early end.
    EXPECT_EQ(4321, app.GetProfileInt("服务器标识", ServerNameText(quotes->Record().szName), 0));
    EXPECT_EQ(4321, ServerCapabilityWord.load());
    ServerCapabilityWord = 0;
    EXPECT_EQ(0, QuoteOptionWord());
    // Untouched is different from absent: a login that runs to its end without a block writes
    // zeros here, while this one leaves the 0x5A filling.
    EXPECT_EQ('\x5A', static_cast<char>(GetPublicData()->m_loginBlock[0])) << "the block stays as it was";
    RunUntilIdle();
}

TEST_F(FrameDataRoadTest, ALoginAnswerGivesItsServerTheFlagsAsRightsAndItsLowIdentificationWord) {
    ConnectQuotesChannel();
    CommThreadData* channel = nullptr;
    CCommConnection* quotes = GetCommDataManager().GetConnection(1, &channel);
    ASSERT_NE(nullptr, quotes);
    // The answer states 0x00012004 at offset 4 and flags 0x0109. The quote login keeps the low
    // word 0x2004 as the capability and the flags as the channel's rights. The second kind must
    // leave both starting values, 0xFFFFFFFF and 0x7777, as they are.
    const struct {
        const char* label;
        WORD kind;
        DWORD rights;
        WORD capability;
    } cases[] = {
        {"a quote login", 0x0102, 0x0109, 0x2004},
        {"a name list keeps both", 0x080B, 0xFFFFFFFF, 0x7777},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        channel->m_dwRights = 0xFFFFFFFF;
        ServerCapabilityWord = 0x7777;
        std::string answer = LoginAnswer(c.kind, 0x0109, 4);
        PutBytesField<DWORD>(answer, 4, 0x00012004);
        DeliverLoginAnswer(frame, answer + '\0', quotes->GetHandle());
        EXPECT_EQ(c.rights, channel->m_dwRights);
        EXPECT_EQ(c.capability, ServerCapabilityWord.load());
    }
    // Rights are matched by session handle. The last case left them at 0xFFFFFFFF, and an answer
    // on a handle other than this channel's must not narrow them to 0x0009.
    DeliverLoginAnswer(frame, LoginAnswer(0x0102, 0x0009, 4) + '\0', 0x4242);
    EXPECT_EQ(0xFFFFFFFFu, channel->m_dwRights) << "another connection's answer";
    ServerCapabilityWord = 0;
    QuoteOptionWord() = 0;
    RunUntilIdle();
}

TEST_F(FrameDataRoadTest, ADelayAnswerSetsTheProgramsDelay) {
    // Without flag 0x0080 the figure is ignored and the delay is 0. With it, a figure of zero or
    // less gives 1, and a positive one is multiplied by ten, so 5 becomes 50.
    const struct {
        WORD flags;
        signed char figure;
        int delay;
    } cases[] = {{0x0000, 5, 0}, {0x0080, -3, 1}, {0x0080, 0, 1}, {0x0080, 1, 10}, {0x0080, 5, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " figure " << int{c.figure});
        // Starts from -1, a value no case expects, so an answer that set nothing cannot pass as a
        // delay of 0.
        KeptLoginAnswer().delay = -1;
        std::string answer = LoginAnswer(0x0000, c.flags, 0);
        PutBytesField<WORD>(answer, 0, 0x0107);
        // The figure is the single signed byte at offset 3, which is why -3 has to arrive as
        // negative and not as 253.
        answer[3] = static_cast<char>(c.figure);
        DeliverLoginAnswer(frame, answer + '\0');
        EXPECT_EQ(c.delay, KeptLoginAnswer().delay);
    }
    RunUntilIdle();
}

TEST_F(FrameDataRoadTest, ARefusedLoginQueuesTheServersTextAsFarAsItCame) {
    // The text is 8 bytes, two for each character, so a stated 4 shows its first two characters. A
    // stated 400 is held to the bytes that arrived. No terminator is sent, so the text has to be
    // ended by its length.
    const struct {
        const char* label;
        LONG statedLength;
        std::string text;
        std::string shown;
    } cases[] = {
        {"the whole text", 8, "密码错误", "密码错误"},
        {"the text's first characters", 4, "密码错误", "密码"},
        {"a length past the packet", 400, "密码错误", "密码错误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        prompts.clear();
        std::string answer = LoginAnswer(0x0102, 0, c.statedLength, c.text);
        // A negative status at offset 16 marks the login as refused; the accepted answer at the
        // end leaves it at 0.
        PutBytesField<SHORT>(answer, 16, -2);
        DeliverLoginAnswer(frame, answer);
        EXPECT_EQ(std::vector<CString>{CString(c.shown.c_str())}, prompts);
    }
    prompts.clear();
    std::string accepted = LoginAnswer(0x0102, 0, 4);
    DeliverLoginAnswer(frame, accepted + '\0');
    EXPECT_TRUE(prompts.empty()) << "an accepted login queues nothing";
    QuoteOptionWord() = 0;
    RunUntilIdle();
}

TEST_F(FrameDataRoadTest, ALoginAnswerShorterThanItsTypeIsNoAnswer) {
    ModalAnswers answers;
    // Bytes past the record's length that would spell a compressed answer if they were read.
    const std::string bytes = Compressed(Packet(0x0301));
    // The type alone takes two bytes, so with 0 or 1 stated not even that may be read, although
    // the buffer behind the record holds a complete packet.
    for (const DWORD length : {0u, 1u}) {
        SCOPED_TRACE(length);
        DeliverLoginAnswer(frame, bytes, 0x7777, length);
    }
    EXPECT_TRUE(answers.Requests().empty()) << "nothing is unpacked of bytes that did not come";
    // TearDown empties the kept answer after each test, so a value other than 0 could only come
    // from these two notices.
    EXPECT_EQ(0u, KeptLoginAnswer().serverValue);
    RunUntilIdle();
}

TEST_F(FrameDataRoadTest, IndexQuotesReachTheStatusBarAsWellAsThePage) {
    std::vector<std::pair<WORD, int>> taken;
    // The sink is called beside the page and not instead of it: the page hears all three packets
    // below, while the sink gets the one 0x0A02 sent while it was filled, with its full 56 bytes.
    ServiceHandle indexQuoteSink = CUOChildFrame::IndexQuoteSink.Fill([&](const BYTE* answer, int length) {
        WORD type;
        std::memcpy(&type, answer, sizeof type);
        taken.emplace_back(type, length);
    });
    const std::string quotes = Packet(0x0A02, std::string(36, '\x01'));
    Deliver(quotes);
    Deliver(Packet(0x0301));
    indexQuoteSink.Reset();
    Deliver(quotes);
    EXPECT_EQ(taken, (std::vector<std::pair<WORD, int>>{{0x0A02, static_cast<int>(quotes.size())}}));
    EXPECT_EQ(page->heard, (std::vector<WORD>{0x0A02, 0x0301, 0x0A02}));
}

TEST_F(FrameDataRoadTest, TheMainPagesRequestsCarryTheStatusBarsIndexes) {
    // The status bar's indexes are on screen whatever page is shown: their quotes ride along with
    // the page's requests in one 0x0A02 on the quotes channel, each code once; a bar showing no
    // index asks for nothing.
    StockUserInfo index;
    index.code.market = 0x1100;
    std::memcpy(index.code.code, "1A0001", 6);
    // The same index is listed twice on purpose; the request built below must name it once, with a
    // count of 1.
    std::vector<StockUserInfo*> shown = {&index, &index};
    const ServiceHandle statusBarStockSource =
        CUOChildFrame::StatusBarStockSource.Fill([&](std::vector<StockUserInfo*>* stocks) {
            stocks->insert(stocks->end(), shown.begin(), shown.end());
            return static_cast<int>(stocks->size());
        });
    std::vector<AskPacket> packets;
    frame->BuildFloatWatchRequests(&packets);
    ASSERT_EQ(packets.size(), 1u);
    AskDataHead head;
    // The size is checked before the copy, which would otherwise read past the end of a packet
    // that is too short for the head and one code.
    ASSERT_GE(packets[0].size(), sizeof head + sizeof(CodeInfo));
    std::memcpy(&head, packets[0].data(), sizeof head);
    EXPECT_EQ(head.type, 0x0A02);
    EXPECT_EQ(head.GetChannel(), 1);
    EXPECT_EQ(head.count, 1);
    EXPECT_EQ(std::memcmp(packets[0].data() + sizeof head, &index.code, sizeof(CodeInfo)), 0);

    // The source captured this vector by reference, so emptying it changes what the bar reports
    // without filling the slot again.
    shown.clear();
    packets.clear();
    frame->BuildFloatWatchRequests(&packets);
    EXPECT_TRUE(packets.empty());
}

TEST_F(FrameDataRoadTest, TheLocalStoreKeepsAnswersByTheReadLocalSetting) {
    // The lookup below needs the settings to exist, so the defaults are set up first.
    GetPublicData()->InitDefaults();
    ZovSettingProperty* readLocal = GetPublicData()->FindSettingProperty(kReadLocalDataSetting);
    ASSERT_NE(readLocal, nullptr);
    // With "1" the trend answer 0x0301 is kept, with "0" it is not. The other four types are kept
    // even with "0", so the setting does not govern them.
    const struct {
        const char* value;
        WORD type;
        bool kept;
    } cases[] = {
        {"1", 0x0301, true}, {"0", 0x0301, false}, {"0", 0x0503, true},
        {"0", 0x0A08, true}, {"0", 0x040C, true},  {"0", 0x0505, true},
    };
    const CString before = readLocal->m_value;
    for (const auto& c : cases) {
        readLocal->m_value = c.value;
        const std::string answer = Packet(c.type);
        EXPECT_EQ(IsAnswerKeptLocally(reinterpret_cast<const BYTE*>(answer.data()),
                                      static_cast<int>(answer.size())),
                  c.kept)
            << c.value << " " << std::hex << c.type;
    }
    // The setting is the settings object's, which the next test finds as it is.
    readLocal->m_value = before;
}

// A whole file from a server, as an answer of its name.
std::string FileAnswer(const char* name, const std::string& bytes) {
    // The head is 420 bytes: type at 0, file name at 224, file size at 416, then the file's bytes.
    // The name is copied without its terminator; the zeros of the head end it.
    std::string answer(420, '\0');
    PutBytesField<WORD>(answer, 0, kInfoDownloadRequest);
    std::memcpy(answer.data() + 224, name, std::strlen(name));
    PutBytesField<LONG>(answer, 416, static_cast<LONG>(bytes.size()));
    return answer + bytes;
}

TEST_F(FrameDataRoadTest, AFileFromAServerIsKeptOnlyWhenItAnswersARequestThatWentThere) {
    // Not among the files a session asks for after its login.
    ConnectQuotesChannel();
    const CString kept = GetUserPath(kUserPathSettings, 0) + "Adinfo.ini";
    const auto keptText = [&] { return ReadTestFile(platform::NativePath(std::string(kept))); };
    // Four answers of the same name arrive in this test and one is written. The file must not
    // exist at the start, as its absence is the proof for the first two.
    Deliver(FileAnswer("Adinfo.ini", "unasked"));
    EXPECT_FALSE(std::filesystem::exists(platform::NativePath(std::string(kept))));

    WORD length = 0;
    // The request comes back as an array that the caller owns. The same bytes are sent twice
    // below, so the different outcome comes from the road taken alone.
    std::unique_ptr<BYTE[]> request(BuildDownloadFileRequest(kept, 1, &length, TRUE, 0, 0));
    ASSERT_NE(request, nullptr);
    frame->SendServerRequest(request.get(), length, CUOChildFrame::kSendLocalOnly, 1);
    Deliver(FileAnswer("Adinfo.ini", "asked of the local store only"));
    EXPECT_FALSE(std::filesystem::exists(platform::NativePath(std::string(kept))));

    // Options 0 take the request to the connected server, and this is what allows one answer of
    // that name. The local-only send before it allowed none.
    frame->SendServerRequest(request.get(), length, 0, 1);
    EXPECT_TRUE(SentToServer());
    Deliver(FileAnswer("Adinfo.ini", "asked"));
    EXPECT_EQ(keptText(), "asked");
    Deliver(FileAnswer("Adinfo.ini", "again"));
    EXPECT_EQ(keptText(), "asked") << "one request lets one answer in";
}

TEST_F(FrameDataRoadTest, TheDateKeyIsTheDateBothExchangesShare) {
    EXPECT_EQ(GetCommonTradeDate(), 0u) << "without markets";
    // Not deleted in this test: both objects are left to FreeAllBourseInfo at the end.
    auto* shanghai = new CUOBourseInfo(0x1100);
    ASSERT_TRUE(RegisterBourseInfo(shanghai));
    auto* shenzhen = new CUOBourseInfo(0x1200);
    ASSERT_TRUE(RegisterBourseInfo(shenzhen));
    shanghai->tradeDate = 20240105;
    shenzhen->tradeDate = 20240104;
    // With 20240105 against 20240104 the result is 0, neither the earlier nor the later date: the
    // key exists only while both agree.
    EXPECT_EQ(GetCommonTradeDate(), 0u);
    shenzhen->tradeDate = 20240105;
    EXPECT_EQ(GetCommonTradeDate(), 20240105u);
    // The registry is process-wide, and the first check of this test relies on finding it without
    // markets.
    FreeAllBourseInfo();
}

TEST_F(FrameDataRoadTest, DataWindowsHearEveryRegistration) {
    platform::testing::MessageCountingWindow<CWnd> window(messages::CommDataMessage());
    ASSERT_TRUE(window.CreateEx(0, "STATIC", "", WS_CHILD, CRect(0, 0, 5, 5), main, 1));
    // Registrations are counted and not merged, so a window registered twice gets each packet
    // twice: one delivery raises the count to 2.
    RegisterDataWindow(&window);
    RegisterDataWindow(&window);
    Deliver(Packet(0x0301));
    EXPECT_EQ(window.count, 2);
    UnregisterDataWindow(&window);
    Deliver(Packet(0x0301));
    EXPECT_EQ(window.count, 2) << "one unregistration removes both";
    window.DestroyWindow();
}

TEST_F(FrameDataRoadTest, NameTableAndAnswerFilesReadOnlyWhatCame) {
    std::string table = Packet(0x0A03, "");
    // The head claims three entries, which would need 20 + 3 * 36 = 128 bytes, but one entry
    // follows and the table ends at 56. The length handed to the lookup has to win over the count.
    PutBytesField<WORD>(table, 16, 3);
    std::string entry(36, '\0');
    std::memcpy(entry.data() + 2, "000001", 6);
    PutBytesField<DWORD>(entry, 8, 11);
    PutBytesField<WORD>(entry, 34, 7);
    table += entry;
    NameTableIndex index;
    const auto* bytes = reinterpret_cast<const BYTE*>(table.data());
    // The code is given with blanks around it and still matches the six bare characters at offset
    // 2 of the entry.
    EXPECT_TRUE(FindCodeInNameTable(" 000001 ", &index, bytes, static_cast<int>(table.size())));
    EXPECT_EQ(index.first, 11u);
    EXPECT_EQ(index.words[5], 7);
    EXPECT_FALSE(FindCodeInNameTable("600000", &index, bytes, static_cast<int>(table.size())))
        << "the two entries the count names beyond the answer are never read";

    const std::string text = "abc";
    const auto* data = reinterpret_cast<const BYTE*>(text.data());
    EXPECT_EQ(WriteAnswerToFile(data, 3, "公告.txt"), GetAppPath() + "Setting\\公告.txt");
    // Without a name the bytes go to a fixed file name in the same folder.
    EXPECT_EQ(WriteAnswerToFile(data, 3, nullptr), GetAppPath() + "Setting\\temp.txt");
    // An empty path means nothing was written. Names that hold a separator, a drive or a step
    // upwards are refused, as they could lead out of the folder; the last name in the list has
    // none of these and is refused too.
    for (const char* outside : {"..\\lmr", "../x.txt", "C:\\x.txt", "..", "sub/x.txt", "Quillmere.ini"})
        EXPECT_TRUE(WriteAnswerToFile(data, 3, outside).IsEmpty()) << outside;
    EXPECT_TRUE(WriteAnswerToFile(data, 0, "x.txt").IsEmpty());
}

} // namespace
