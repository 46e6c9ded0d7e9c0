// One process files received answers through the local data connection and saves day bars; a fresh
// process with only the files of the program folder reloads the markets, connects and gets every
// answer again under its own head, or the bytes worked out from what was filed.
#include "common/config/user_path.h"
#include "common/stock/bar_records.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_init_packet.h"
#include "common/stock/real_time_record.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/data_manager_base.h"
#include "common/store/finance_tables.h"
#include "common/store/local_answer_test_support.h"
#include "common/store/local_answers.h"
#include "common/store/local_data_path.h"
#include "common/store/market_init.h"
#include "common/store/store_answer.h"
#include "common/store/store_child_process.h"
#include "common/store/uo_disk_communication.h"
#include "platform/base/pointer_token.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

int gConnectionEndToEndOwner = 1;

// Two of the shares are in market 0x1101 and one is in 0x1201, which lets the ranking check show
// that another market is left out.
const CodeInfo kFiledPufa = MakeBlankPaddedCode(0x1101, "600000");
const CodeInfo kFiledZhaoshang = MakeBlankPaddedCode(0x1101, "600036");
const CodeInfo kFiledPingan = MakeBlankPaddedCode(0x1201, "000001");
const CodeInfo kFiledShanghaiIndex = MakeBlankPaddedCode(0x1100, "1A0001");
const CodeInfo kFiledShenzhenIndex = MakeBlankPaddedCode(0x1200, "2A01");

// The same size and seed give the same bytes in both processes, so the test can work out what the
// child filed without being told. The seeds differ from part to part, so parts that were mixed up
// would not compare equal.
std::string FiledPattern(size_t size, int seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + seed * 13 + 1);
    return bytes;
}

// The supplementary and real-time records a server sent for the code; the value the ranking column
// 10052 reads sits at byte 4.
std::string FiledQuote(const CodeInfo& code, int seed, LONG rankValue) {
    // The record size is asked for by code, so the length is not the same constant for every
    // quote. The rank value overwrites four pattern bytes of the supplementary record.
    std::string quote = FiledPattern(kSupplementaryQuoteSize + GetRealTimeRecordSize(&code, 0), seed);
    std::memcpy(quote.data() + 4, &rankValue, 4);
    return quote;
}

struct FiledQuoteOf {
    CodeInfo code;
    std::string quote;
};

// The order matters: the quote list, the settings quotes and the expected ranking take entries
// from the front by position. The rank values 300, 200 and 100 fall in that order.
std::vector<FiledQuoteOf> FiledQuotes() {
    return {{kFiledPufa, FiledQuote(kFiledPufa, 1, 300)},
            {kFiledZhaoshang, FiledQuote(kFiledZhaoshang, 2, 200)},
            {kFiledPingan, FiledQuote(kFiledPingan, 3, 100)},
            {kFiledShanghaiIndex, FiledQuote(kFiledShanghaiIndex, 4, 0)},
            {kFiledShenzhenIndex, FiledQuote(kFiledShenzhenIndex, 5, 0)}};
}

std::string FiledQuoteOfCode(const CodeInfo& code) {
    for (const FiledQuoteOf& filed : FiledQuotes()) {
        if (std::memcmp(&filed.code, &code, sizeof(code)) == 0)
            return filed.quote;
    }
    return std::string();
}

constexpr char kFiledInfoDescriptor[] = "%s公告资讯路径;巨潮资讯;公告;infopath.ini";

std::string FiledText(const char* text, size_t width) {
    std::string field(text);
    field.resize(width, '\0');
    return field;
}

// A server's answer head: requester bytes 3 and 4, key 0x77 and the code.
std::string FiledServerAnswer(WORD type, const CodeInfo& code, const std::string& rest) {
    std::string bytes(16, '\0');
    std::memcpy(bytes.data(), &type, 2);
    bytes[2] = 3;
    bytes[3] = 4;
    bytes[4] = 0x77;
    std::memcpy(bytes.data() + 8, &code, 8);
    return bytes + rest;
}

std::string FiledQuoteEntries(size_t first, size_t count) {
    std::string entries;
    const std::vector<FiledQuoteOf> quotes = FiledQuotes();
    // The index is not checked, so first + count must not pass the five quotes.
    for (size_t i = first; i < first + count; ++i)
        entries += ValueBytes(quotes[i].code) + quotes[i].quote;
    return entries;
}

LONG FiledTradeDate() {
    return DemoExchangeInitEntries()[0].tradeDate;
}

std::vector<StockDay> FiledDays() {
    std::vector<StockDay> days;
    // Five days from 20240102 to 20240106 with values that differ by day: for i = 2 the date is
    // 20240104 and the prices are 1020, 1025, 1015 and 1022.
    for (int i = 0; i < 5; ++i) {
        const LONG price = 1000 + 10 * i;
        days.push_back(StockDay{static_cast<DWORD>(20240102 + i), price, price + 5, price - 5, price + 2,
                                100 + i, 10 + static_cast<DWORD>(i), 0, 0, 0});
    }
    return days;
}

// Unit 16 with a count of 1 is one day. The child saves with wanted 0, and the later request asks
// for 3.
BarRequestBody FiledDayBody(WORD wanted) {
    BarRequestBody body{};
    body.periodCount = 1;
    body.periodUnit = 16;
    body.wanted = wanted;
    body.code = kFiledZhaoshang;
    return body;
}

// Every answer a server sent, in the order it arrived.
struct FiledAnswers {
    std::string quoteList = FiledServerAnswer(
        0x0201, kFiledPufa, ValueBytes(WORD{5}) + std::string(2, '\0') + FiledQuoteEntries(0, 5));
    std::string settingsQuotes =
        FiledServerAnswer(0x0A01, kFiledPufa, ValueBytes(LONG{3}) + FiledQuoteEntries(0, 3));
    std::string trend = FiledServerAnswer(0x0301, kFiledZhaoshang,
                                          ValueBytes(WORD{3}) + std::string(2, '\0') +
                                              FiledQuoteOfCode(kFiledZhaoshang) + FiledPattern(3 * 8, 20));
    std::string recentTicks =
        FiledServerAnswer(0x0603, kFiledZhaoshang, ValueBytes(LONG{3}) + FiledPattern(3 * 24, 21));
    std::string ticks =
        FiledServerAnswer(0x0601, kFiledZhaoshang, ValueBytes(LONG{4}) + FiledPattern(4 * 24, 22));
    // Unlike the request made later, which has date 0, this answer names the trading date itself.
    // Four records of 96 bytes start at 28, which makes 412 bytes.
    std::string tend =
        FiledServerAnswer(0x0602, kFiledZhaoshang,
                          ValueBytes(WORD{0}) + ValueBytes(WORD{50}) + ValueBytes(FiledTradeDate()) +
                              ValueBytes(LONG{4}) + FiledPattern(4 * 96, 23));
    std::string storedTend = StoredTend();
    std::string finance = FiledServerAnswer(
        0x0802, kFiledZhaoshang, ValueBytes(WORD{2}) + std::string(2, '\0') + FiledPattern(320, 25));
    // Mask 1 has one bit set, so the 5 entries take 16 bytes each and the body is 80 bytes. 81 is
    // the report number, which ends the name of the file it is stored in.
    std::string report = FiledServerAnswer(0x0205, kFiledPufa,
                                           ValueBytes(WORD{1}) + ValueBytes(SHORT{5}) + std::string(2, '\0') +
                                               ValueBytes(SHORT{81}) + FiledPattern(16 * 5, 26));
    std::string otherMarkets = OtherMarkets();
    std::string infoText = InfoText();

    static std::string StoredTend() {
        // 16 + 120 bytes put the count at 136, and after two bytes of padding the three 20-byte
        // records start at 140.
        std::string tend = FiledServerAnswer(0x0304, kFiledZhaoshang, FiledPattern(120, 24));
        tend += ValueBytes(WORD{3}) + std::string(2, '\0') + FiledPattern(3 * 20, 27);
        return tend;
    }
    static std::string OtherMarkets() {
        std::string records = FiledPattern(3 * 24, 28);
        // Bytes 4 and 5 of a record are its market. They are overwritten with 0x1100 so that the
        // later request for that market brings all three.
        for (int i = 0; i < 3; ++i) {
            const WORD market = 0x1100;
            std::memcpy(records.data() + 24 * i + 4, &market, 2);
        }
        return FiledServerAnswer(0x0901, kFiledPufa, FiledPattern(128, 29) + ValueBytes(LONG{3}) + records);
    }
    // An item's text with its download state, descriptor, title and file name.
    static std::string InfoText() {
        // In the whole answer the state lies at 16, the descriptor at 32, the title at 160 and the
        // file name at 224. The text length follows at 416 and the text at 420. The info check of
        // the other test cuts the string at these offsets.
        std::string fields = FiledPattern(16, 30) + FiledText(kFiledInfoDescriptor, 128) +
                             FiledText("年报", 64) + FiledText("2024\\a.txt", 192);
        const std::string text = FiledPattern(40, 31);
        return FiledServerAnswer(0x0503, kFiledZhaoshang, fields + ValueBytes(LONG{40}) + text);
    }
    std::vector<const std::string*> All() const {
        return {&quoteList,  &settingsQuotes, &trend,  &recentTicks,  &ticks,   &tend,
                &storedTend, &finance,        &report, &otherMarkets, &infoText};
    }
};

class ConnectionEndToEndTest : public LocalAnswerWindowTest {
protected:
    void SetUp() override {
        LocalAnswerWindowTest::SetUp();
        ResetUserPathCaches();
        ResetDataFolders();
    }
    void TearDown() override {
        // The handle is still 0 when a test did not connect. The connection is released first,
        // then the token through which it was given the address of the handle.
        if (handle != 0)
            GetUODiskCommunication().ReleaseConnection(handle);
        platform::ReleasePointerToken(handleToken);
        CloseAllBourseTrendFiles();
        FreeAllBourseInfo();
        ReleaseFinanceData(1);
        ReleaseExRightsData(1);
        LocalAnswerWindowTest::TearDown();
    }
    void Connect(HWND notify) {
        ServerRecord record{};
        record.dwNotifyWindow = static_cast<DWORD>(reinterpret_cast<uintptr_t>(notify));
        // The record has only a DWORD for the address of the handle, so it goes in as a token.
        // Connect stores the new handle through it, which the last check confirms.
        handleToken = platform::PointerToken(&handle);
        record.dwHandleAddress = handleToken;
        ASSERT_EQ(1, GetUODiskCommunication().Connect(&record));
        ASSERT_NE(0u, handle);
    }
    int Send(WORD kind, const std::string& data, LONG flag = 1) {
        const DWORD token = platform::PointerToken(const_cast<char*>(data.data()));
        const std::string record = LocalConnectionSendRecord(kind, data, token, flag);
        const int result =
            GetUODiskCommunication().SendData(handle, record.data(), static_cast<int>(record.size()));
        platform::ReleasePointerToken(token);
        return result;
    }
    // The one answer the request brought through the connection, or "none".
    std::string Request(const std::string& request) {
        // Earlier answers are removed first, so a size of 1 means one answer to this request. No
        // answer and several answers both give "none".
        CapturedLocalAnswers().clear();
        Send(kSendRequestWithFlag, request);
        return CapturedLocalAnswers().size() == 1 ? CapturedLocalAnswers()[0] : std::string("none");
    }

    DWORD handle = 0;
    DWORD handleToken = 0;
};

// The receiving side: initialises the markets, files every answer and a pane's day bars, and ends
// without closing anything.
TEST_F(ConnectionEndToEndTest, DISABLED_ChildFilesAnswersAndExits) {
    const char* folder = StoreChildArgument();
    ASSERT_NE(nullptr, folder);
    // The folder is set before the markets are initialised, so their files land where the parent
    // will look.
    SetAppPath(folder);
    ResetDataFolders();
    // The name block leads the packet; it renames nothing.
    const std::string names = "000002,万科A;";
    const std::string packet = BuildInitPacket(DemoExchangeInitEntries(), &names);
    ProcessInitPacket(NewInitRecord(7, 1, &gConnectionEndToEndOwner, packet.data(), packet.size()));
    ASSERT_NE(nullptr, FindBourseInfo(0x1200));
    Connect(nullptr);
    const FiledAnswers answers;
    for (const std::string* answer : answers.All()) {
        NoteRequestAnsweredBy(*answer);
        Send(kStoreRecordKind, *answer);
    }
    const BarRequestBody body = FiledDayBody(0);
    const std::vector<StockDay> days = FiledDays();
    ASSERT_EQ(1, CDataManagerBase::SaveAfterCloseData(&body, days.data(), static_cast<int>(days.size())));
    // std::exit runs the destructors of static objects but not TearDown or the destructors of
    // locals, so the files must become complete without the fixture's clean-up. An ASSERT that
    // fails in this body returns before this line.
    std::exit(0);
}

TEST_F(ConnectionEndToEndTest, FreshProcessAnswersEveryFiledRequest) {
    ASSERT_EQ(0, RunStoreChildTest("ConnectionEndToEndTest.DISABLED_ChildFilesAnswersAndExits",
                                   std::string(GetAppPath())));
    // An empty registry shows that the markets used below come from the files the child left and
    // not from this process.
    ASSERT_TRUE(GetBourseRegistry().empty());
    ReloadMarketTables();
    InstallLocalAnswers();
    Connect(window);
    const FiledAnswers filed;
    // The requester's head in place of the server's.
    const auto underHead = [](const std::string& answer, const std::string& request) {
        return request.substr(0, 16) + answer.substr(16);
    };
    // The codes are in the order of FiledQuotes, so that the answer can equal the filed list byte
    // for byte. The first 24 bytes are the three codes of the settings request.
    const std::string quoteCodes = ValueBytes(kFiledPufa) + ValueBytes(kFiledZhaoshang) +
                                   ValueBytes(kFiledPingan) + ValueBytes(kFiledShanghaiIndex) +
                                   ValueBytes(kFiledShenzhenIndex);
    // In two pieces, since the escape \x11 would otherwise take in the digits. The bytes are
    // 0x1101, low byte first, and the code's text.
    const char* zhaoshangHead = "\x01\x11"
                                "600036";
    const std::string filedTendRequest =
        ValueBytes(kFiledZhaoshang) + ValueBytes(WORD{0}) + ValueBytes(WORD{50}) + ValueBytes(LONG{0});
    // StoreOtherMarketRecords files only what starts at 148, so the 128 bytes expected at 16
    // cannot come from the store. The request therefore carries them.
    std::string otherMarketsBody = std::string(4, '\0') + filed.otherMarkets.substr(16, 128) +
                                   ValueBytes(LONG{1}) + ValueBytes(WORD{0x1100});
    // The pane list and the trend are asked for as 0x0E05 and 0x0E06, other types than the filed
    // 0x0201 and 0x0301, and still bring the filed bytes after the head.
    const struct {
        const char* label;
        std::string request;
        const std::string* answer;
    } again[] = {
        {"quote list", LocalRequestBytes(0x0201, quoteCodes), &filed.quoteList},
        {"pane list", LocalRequestBytes(0x0E05, quoteCodes), &filed.quoteList},
        {"settings quotes", LocalRequestBytes(0x0A01, quoteCodes.substr(0, 24)), &filed.settingsQuotes},
        {"trend", LocalRequestBytes(0x0E06, ValueBytes(kFiledZhaoshang), zhaoshangHead), &filed.trend},
        {"recent ticks",
         LocalRequestBytes(0x0603, ValueBytes(kFiledZhaoshang) + ValueBytes(WORD{3}), zhaoshangHead),
         &filed.recentTicks},
        {"tend", LocalRequestBytes(0x0602, filedTendRequest, zhaoshangHead), &filed.tend},
        {"stored tend",
         LocalRequestBytes(0x0304, ValueBytes(kFiledZhaoshang) + ValueBytes(LONG{0}), zhaoshangHead),
         &filed.storedTend},
        {"finance", LocalRequestBytes(0x0802, "", zhaoshangHead), &filed.finance},
        {"report",
         LocalRequestBytes(0x0205, ValueBytes(WORD{0x1101}) + ValueBytes(WORD{1}) + ValueBytes(WORD{1}) +
                                       ValueBytes(SHORT{81})),
         &filed.report},
        {"other markets", LocalRequestBytes(0x0901, otherMarketsBody), &filed.otherMarkets},
    };
    for (const auto& c : again) {
        SCOPED_TRACE(c.label);
        const std::string answer = Request(c.request);
        EXPECT_EQ(underHead(*c.answer, c.request), answer);
    }

    // Recorded ticks behind the quote record.
    const std::string tickRequest = LocalRequestBytes(0x0305, ValueBytes(kFiledZhaoshang), zhaoshangHead);
    // Put together from separately filed answers: the quote was filed with the quote list, and the
    // four ticks, taken from byte 20 on, with the 0x0601 answer.
    EXPECT_EQ(tickRequest.substr(0, 16) + FiledQuoteOfCode(kFiledZhaoshang) + ValueBytes(LONG{4}) +
                  filed.ticks.substr(20),
              Request(tickRequest));

    // The pane's day bars, each without its last eight bytes.
    BarRequestBody body = FiledDayBody(3);
    const std::string barRequest = LocalRequestBytes(0x0402, ValueBytes(body));
    std::string bars = barRequest.substr(0, 16) + ValueBytes(LONG{3});
    const std::vector<StockDay> days = FiledDays();
    // 3 of the 5 days are wanted and the latest ones come, so the loop starts at index 2 with
    // 20240104.
    for (size_t i = 2; i < days.size(); ++i)
        bars += std::string(reinterpret_cast<const char*>(&days[i]), 32);
    EXPECT_EQ(bars, Request(barRequest));

    // The two highest of the Shanghai A shares by the supplementary value; the answer names the
    // market's first candidate.
    std::string rankingBody = ValueBytes(WORD{0x1101}) + ValueBytes(SHORT{0}) + ValueBytes(SHORT{2}) +
                              ValueBytes(static_cast<signed char>(1)) + std::string(1, '\0') +
                              ValueBytes(WORD{10052});
    rankingBody.resize(24, '\0');
    const std::string rankingRequest = LocalRequestBytes(0x0203, rankingBody);
    // 300 and 200 lead in market 0x1101; the share with 100 belongs to 0x1201 and takes no part.
    // The first 8 bytes are those of the request.
    std::string ranking = rankingRequest.substr(0, 8) + ValueBytes(kFiledPufa) + ValueBytes(WORD{2}) +
                          std::string(2, '\0') + FiledQuoteEntries(0, 2);
    // Zeros fill the answer behind the two entries, up to 20 + 296 * 3 = 908 bytes.
    ranking.resize(20 + 296 * 3, '\0');
    EXPECT_EQ(ranking, Request(rankingRequest));

    // The index overview: the two main indexes with their figures from the quote records.
    std::string overview(92, '\0');
    // The 92 bytes are a 20-byte head with the count of 2 at 16 and two entries of 36 bytes. Head
    // bytes that are not set here are expected to be zero.
    const WORD overviewType = 0x0A02;
    const WORD two = 2;
    std::memcpy(overview.data(), &overviewType, 2);
    std::memcpy(overview.data() + 16, &two, 2);
    // Quote offsets count from the supplementary record, so 36 is byte 12 of the real-time record
    // behind it. The first figure goes to 28 for the first index and to 64 for the second. Bytes
    // 20 to 23 of an entry have no figure and stay zero.
    const struct {
        int entryOffset;
        int quoteOffset;
        int width;
    } figures[] = {{8, 36, 4},  {12, 40, 4}, {16, 44, 4}, {24, 48, 2}, {26, 50, 2},
                   {28, 66, 2}, {30, 68, 2}, {32, 70, 2}, {34, 82, 2}};
    size_t entry = 20;
    for (const CodeInfo& index : {kFiledShanghaiIndex, kFiledShenzhenIndex}) {
        std::memcpy(overview.data() + entry, &index, 8);
        const std::string quote = FiledQuoteOfCode(index);
        for (const auto& f : figures)
            std::memcpy(overview.data() + entry + f.entryOffset, quote.data() + f.quoteOffset,
                        static_cast<size_t>(f.width));
        entry += 36;
    }
    EXPECT_EQ(overview, Request(LocalRequestBytes(0x0101, "")));

    // The item's text filed under its title, with the request's descriptor and title.
    std::string infoBody = std::string(16, '\0') + FiledText(kFiledInfoDescriptor, 128) +
                           FiledText("年报", 64) + FiledText("a.txt", 192);
    // The request names the file a.txt while the filed item has a folder in front of that name,
    // and the text is still found.
    const std::string infoRequest = LocalRequestBytes(0x0503, infoBody, zhaoshangHead);
    // The state and file name fields come back as zeros. Bytes 32 to 223 are the descriptor and
    // title, those from 416 on are the text length and the text, and one zero byte ends the
    // answer, 461 bytes in all.
    const std::string info = infoRequest.substr(0, 16) + std::string(16, '\0') +
                             filed.infoText.substr(32, 192) + std::string(192, '\0') +
                             filed.infoText.substr(416) + std::string(1, '\0');
    EXPECT_EQ(info, Request(infoRequest));
}

} // namespace
