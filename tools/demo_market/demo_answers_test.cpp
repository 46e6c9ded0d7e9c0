// The answers the demo server makes from its model beyond quotes and the store's files: rankings,
// information indexes, broker queues, short-term alarms, the account service, acknowledgements,
// downloads and the login's configuration text, each read back field by field as its readers take
// it; the same seed and date give the same bytes, bad requests are refused without harm.
#include "common/config/comm_notify_test_support.h"
#include "common/config/hk_broker_table.h"
#include "common/config/hk_static_table.h"
#include "common/config/info_favourites.h"
#include "common/config/info_index_records.h"
#include "common/config/user_path.h"
#include "common/stock/data_head.h"
#include "platform/base/byte_fields.h"
#include "platform/base/profile.h"
#include "platform/testing/test_environment.h"
#include "tools/demo_market/demo_account_service.h"
#include "tools/demo_market/demo_account_test_support.h"
#include "tools/demo_market/demo_answer_layouts.h"
#include "tools/demo_market/demo_download.h"
#include "tools/demo_market/demo_hong_kong.h"
#include "tools/demo_market/demo_info_index.h"
#include "tools/demo_market/demo_intraday.h"
#include "tools/demo_market/demo_login.h"
#include "tools/demo_market/demo_notices.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_rankings.h"
#include "tools/demo_market/demo_shared_model.h"
#include "tools/demo_market/demo_short_alarms.h"
#include "tools/demo_market/demo_store_writer.h"
#include "tools/demo_market/demo_wire_client.h"

#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>

namespace {

// Sets the login flag by hand and leaves the session's other fields at their defaults, so a test
// can ask for data without exchanging a login packet first.
DemoQuoteServer::Session LoggedIn() {
    DemoQuoteServer::Session session;
    session.loggedIn = true;
    return session;
}

// The decoded form of one 16-byte wire entry: the code as text, then the two 32-bit numbers found
// at bytes 8 and 12 of the entry.
struct RankedEntry {
    std::string code;
    LONG price;
    LONG value;
};

// Decodes up to count entries from byte offset at, stopping before the first one that does not lie
// wholly inside the answer. With at 28 and count 10, an answer of 188 bytes gives ten entries and
// one of 187 bytes gives nine. A short answer shows up as a smaller vector and not as a read past
// the end, so callers check the size of the result.
std::vector<RankedEntry> Entries(const std::string& answer, size_t at, size_t count) {
    using namespace ranking_answer;
    std::vector<RankedEntry> entries;
    for (size_t k = 0; k < count && at + kEntrySize * (k + 1) <= answer.size(); ++k) {
        const size_t entry = at + kEntrySize * k;
        CodeInfo code;
        // The bytes are copied into a real CodeInfo because the text buffer promises no alignment
        // for one at this offset.
        std::memcpy(&code, answer.data() + entry, sizeof code);
        entries.push_back({DemoCodeText(code), ReadField<LONG>(answer.data(), entry + kEntryPrice),
                           ReadField<LONG>(answer.data(), entry + kEntryValue)});
    }
    return entries;
}

// Tells whether the values run in the order the kind asks for. Equal neighbours pass, and so does
// a list of none or one entry, so the number of entries has to be checked separately. For example
// -500, -300, -300 is in order for kind 0x002 and out of order for 0x001.
bool InOrder(const std::vector<RankedEntry>& entries, WORD kind) {
    // These three kinds put the smallest value first; for them a value below its predecessor is
    // the error, for the other kinds a value above it.
    const bool falling = kind == 0x002 || kind == 0x008 || kind == 0x020;
    for (size_t k = 1; k < entries.size(); ++k)
        if (falling ? entries[k].value < entries[k - 1].value : entries[k].value > entries[k - 1].value)
            return false;
    return true;
}

// Each test gets a server, a session and a walk of its own over the one shared model. The session
// lives for the whole test, so what one request leaves in it, such as the bad packet count or the
// alarm mask, is still there after the next.
class DemoAnswersTest : public ::testing::Test {
protected:
    std::vector<std::string> Ask(const std::string& request) { return server.Answer(session, request); }
    // Gives the answer only when there is exactly one. None and several both come back as an empty
    // text, which is why the tests check the size before they read fields.
    std::string AskOne(const std::string& request) {
        const std::vector<std::string> answers = Ask(request);
        return answers.size() == 1 ? answers[0] : std::string();
    }

    // Declared ahead of the server and the walk, since members are initialised in declaration
    // order and both are built from it.
    const DemoModel& model = SharedDemoModel();
    DemoQuoteServer server{model};
    DemoQuoteServer::Session session = LoggedIn();
    // The source of the expected prices. Comparing it with an answer works only while the server's
    // prices agree with those of this walk, which the tests never move on.
    DemoLiveWalk walk{model};
};

TEST_F(DemoAnswersTest, RankingsComeSortedAsAskedPageByPage) {
    // The expected ranking population: indexes of the 0x1101 instruments already listed on the
    // trade date. Its size is what the answer must report as the total, so an instrument listed
    // later must not be counted.
    std::vector<int> shanghai;
    for (size_t i = 0; i < model.Instruments().size(); ++i)
        if (model.Instruments()[i].market == 0x1101 && model.Instruments()[i].listedOn <= model.TradeDate())
            shanghai.push_back(static_cast<int>(i));
    using namespace ranking_answer;
    for (const WORD kind : kDemoRankingKinds) {
        // Asks for ten rows from row 5, counted from zero, so that a server ignoring the first row
        // would be noticed.
        const std::string answer = AskOne(DemoRankingRequest(0x1101, kind, 5, 10));
        ASSERT_GE(answer.size(), kEntries) << kind;
        EXPECT_EQ(ReadField<WORD>(answer.data(), answer_head::kType), 0x020D);
        EXPECT_EQ(ReadField<DWORD>(answer.data(), answer_head::kRequester), 77u)
            << "the requester key is echoed";
        EXPECT_EQ(ReadField<WORD>(answer.data(), kKind), kind);
        EXPECT_EQ(ReadField<SHORT>(answer.data(), kCount), 10);
        EXPECT_EQ(ReadField<SHORT>(answer.data(), kTotal), static_cast<SHORT>(shanghai.size()));
        EXPECT_EQ(ReadField<SHORT>(answer.data(), kFirstRow), 5);
        const std::vector<RankedEntry> entries = Entries(answer, kEntries, 10);
        ASSERT_EQ(entries.size(), 10u);
        // Ten entries of 16 bytes behind the 28-byte head make 188 bytes, with nothing after them.
        EXPECT_EQ(answer.size(), kEntries + kEntrySize * 10);
        EXPECT_TRUE(InOrder(entries, kind)) << kind;
        // The page starts at the sixth place of the whole ranking.
        const std::vector<int> ranked = DemoRanked(model, walk, shanghai, kind, 5);
        // Places count from zero, so ranked[5] is the sixth place and must be the first entry of a
        // page that starts at row 5. Code, value and price are each worked out here from the model
        // and compared with the answer.
        EXPECT_EQ(entries[0].code, model.Instruments()[static_cast<size_t>(ranked[5])].code) << kind;
        EXPECT_EQ(entries[0].value, DemoRankingValue(model, walk, ranked[5], kind, 5));
        EXPECT_EQ(entries[0].price, walk.Price(ranked[5]));
    }
    // Today's gain: the first place has the largest change in thousandths of a per cent.
    const std::vector<RankedEntry> top =
        Entries(AskOne(DemoRankingRequest(0x1101, 0x001, 0, 1)), kEntries, 1);
    ASSERT_EQ(top.size(), 1u);
    const int first = model.Find(0x1101, top[0].code);
    // A price of 1034 over a previous close of 1000 gives 34 * 100000 / 1000 = 3400, that is 3.400
    // per cent. The multiplication comes first because dividing 34 by 1000 in integers would give
    // 0.
    EXPECT_EQ(top[0].value,
              (walk.Price(first) - model.PreviousClose(first)) * 100000 / model.PreviousClose(first));
    // A page past the end gives no entries but the total.
    const std::string beyond = AskOne(DemoRankingRequest(0x1101, 0x001, 1000, 10));
    // Row 1000 lies behind the last listed share, and the answer is then the 28-byte head alone,
    // not a missing answer.
    EXPECT_EQ(ReadField<SHORT>(beyond.data(), kCount), 0);
    EXPECT_EQ(beyond.size(), kEntries);
}

// The kinds are asked for as a bit mask, bit k standing for entry k of kDemoRankingKinds. 0x01FF
// has nine bits set and so asks for all nine kinds at once.
TEST_F(DemoAnswersTest, PanelRankingGivesEveryAskedKindInTheKindsOrder) {
    using namespace ranking_answer;
    const std::string answer = AskOne(DemoPanelRankingRequest(0x1201, 8, 0x01FF, 3));
    ASSERT_GE(answer.size(), kPanelEntries);
    EXPECT_EQ(ReadField<WORD>(answer.data(), kPanelKinds), 0x01FF);
    EXPECT_EQ(ReadField<SHORT>(answer.data(), kPanelRows), 8);
    EXPECT_EQ(ReadField<SHORT>(answer.data(), kPanelPeriod), 3) << "the period";
    // The 24-byte head is followed by nine blocks of eight entries: 24 + 9 * 8 * 16 = 1176 bytes.
    ASSERT_EQ(answer.size(), kPanelEntries + 9 * 8 * kEntrySize);
    // Each block takes 8 * 16 = 128 bytes, so block 2 starts at 24 + 256 = 280. The blocks carry
    // no kind of their own; their place in the answer is what tells which kind they belong to.
    for (size_t k = 0; k < 9; ++k) {
        const std::vector<RankedEntry> entries = Entries(answer, kPanelEntries + k * 8 * kEntrySize, 8);
        EXPECT_TRUE(InOrder(entries, kDemoRankingKinds[k])) << k;
        for (const RankedEntry& entry : entries)
            EXPECT_EQ(model.Instruments()[static_cast<size_t>(model.Find(0x1201, entry.code))].market,
                      0x1201);
    }
    // Two kinds: the gain's entries, then the fast gain's.
    const std::string two = AskOne(DemoPanelRankingRequest(0x1201, 4, 0x0005, 0));
    // Mask 0x0005 has bits 0 and 2 set. The kind of bit 1 leaves no gap: the second block follows
    // the first directly, at 24 + 4 * 16 = 88, and the answer ends at 152.
    ASSERT_EQ(two.size(), kPanelEntries + 2 * 4 * kEntrySize);
    EXPECT_TRUE(InOrder(Entries(two, kPanelEntries, 4), 0x001));
    EXPECT_TRUE(InOrder(Entries(two, kPanelEntries + 4 * kEntrySize, 4), 0x004));
}

TEST_F(DemoAnswersTest, BlockRankingRanksTheMembersOfTheBlockIndex) {
    // The block has to have at least 30 members, because a full page of 30 entries is required
    // below.
    const int index = model.BlockIndexes()[2];
    const std::vector<int>& members = model.Constituents(index);
    const std::string answer =
        AskOne(DemoBlockRankingRequest(model.Instruments()[static_cast<size_t>(index)].code, 0x040, 0, 30));
    using namespace ranking_answer;
    ASSERT_GE(answer.size(), kEntries);
    EXPECT_EQ(ReadField<WORD>(answer.data(), answer_head::kType), 0x020E);
    EXPECT_EQ(ReadField<WORD>(answer.data(), kKind), 0x040);
    EXPECT_EQ(ReadField<SHORT>(answer.data(), kTotal), static_cast<SHORT>(members.size()));
    const std::vector<RankedEntry> entries = Entries(answer, kEntries, 30);
    ASSERT_EQ(entries.size(), 30u);
    EXPECT_TRUE(InOrder(entries, 0x040));
    for (const RankedEntry& entry : entries) {
        // A block may hold shares of both markets while a RankedEntry keeps the code's text alone,
        // so the code is looked up in 0x1101 first and then in 0x1201. A code found in neither
        // gives a negative index, which is not among the members and fails the check below.
        const int at = model.Find(0x1101, entry.code) >= 0 ? model.Find(0x1101, entry.code)
                                                           : model.Find(0x1201, entry.code);
        EXPECT_NE(std::find(members.begin(), members.end(), at), members.end()) << entry.code;
    }
    // A block code the model does not have is still answered, with a total of 0, and is not
    // treated as a malformed request.
    const std::string unknown = AskOne(DemoBlockRankingRequest("1B9999", 0x040, 0, 30));
    EXPECT_EQ(ReadField<SHORT>(unknown.data(), kTotal), 0) << "an unknown block has no members";
}

TEST_F(DemoAnswersTest, InformationIndexGivesThreeAnnouncementsPerShareAndTheColumnsNews) {
    const CodeInfo share = MakeBlankPaddedCode(0x1101, "600003");
    const std::string answer =
        AskOne(DemoInfoRequest(share, "%sF10资讯路径;演示资讯;上证F10资讯路径;infopath.ini"));
    // The parser takes the answer as a notify record, in the shape the information pages receive
    // it.
    CommNotifyRecord notify = WholePacketRecord(answer);
    InfoIndexArray records;
    InfoIndexSubArray groups;
    ASSERT_EQ(ParseInfoIndexAnswer(kInfoPageF10, &notify, &records, &groups, FALSE), 1);
    ASSERT_EQ(records.GetSize(), 3);
    const std::string name = model.Instruments()[static_cast<size_t>(model.Find(0x1101, "600003"))].name;
    // Searching backwards from position 0 can match nowhere but at the start, so a result of 0
    // means the title begins with the share's name and a colon.
    EXPECT_EQ(std::string(records[0]->szTitle).rfind(name + ":", 0), 0u);
    EXPECT_LE(records[0]->lGroupKey, model.TradeDate());
    EXPECT_GT(records[0]->lGroupKey, records[1]->lGroupKey) << "the newest first";
    EXPECT_GT(records[1]->lGroupKey, records[2]->lGroupKey);
    EXPECT_EQ(groups.GetSize(), 3) << "three days";
    EXPECT_EQ(ParseInfoIndexAnswer(kInfoPageIntraday, &notify, nullptr, nullptr, TRUE), 0)
        << "an F10 answer is not the intraday pane's";
    // The parser filled both arrays with heap objects that the test has to free. This comes before
    // the records array is filled again below, since the pointers to the first three records would
    // otherwise be lost.
    DeleteInfoRecords(records);
    for (INT_PTR i = 0; i < groups.GetSize(); ++i)
        delete groups[i];

    // A column of the information tree: its news of the day.
    const std::string column =
        AskOne(DemoInfoRequest(CodeInfo{}, "%s特色资讯路径;财经资讯;要闻精选;InfoTree.ini"));
    // The same notify record is pointed at the second answer. It borrows the bytes, so column has
    // to stay alive and unchanged until the parsing is done.
    notify.dwDataLength = static_cast<DWORD>(column.size());
    notify.pData = const_cast<char*>(column.data());
    ASSERT_EQ(ParseInfoIndexAnswer(kInfoPageFeatured, &notify, &records, nullptr, FALSE), 1);
    ASSERT_EQ(records.GetSize(), 5);
    EXPECT_EQ(std::string(records[2]->szTitle).rfind("[要闻精选]", 0), 0u);
    DeleteInfoRecords(records);
}

TEST_F(DemoAnswersTest, BrokerQueuesAndTheHongKongFilesReadBack) {
    // The folder has to exist and the cached user paths have to be dropped before the files are
    // written, as the readers below ask GetUserPath for their location.
    std::filesystem::create_directories(platform::testing::InProgramFolder("Setting"));
    ResetUserPathCaches();
    ASSERT_TRUE(WriteDemoHongKongFiles(model));
    CUOHKBrokerTable brokers;
    ASSERT_EQ(brokers.LoadBrokers(GetUserPath(4, 0) + "broker.ini"), 8);
    CUOHKStaticTable statics;
    ASSERT_EQ(statics.LoadHKStatic(GetUserPath(4, 0) + "hkstatic.dat"), 1);
    // The option series: two contract months from the trade date's, a call and a put per strike.
    std::string options;
    ASSERT_TRUE(platform::ReadWholeFile(platform::NativePath(std::string(GetUserPath(4, 0) + "HKOption.dat")),
                                        options));
    // The records are 83 bytes long: two months of five strikes, each with a call and a put, make
    // 20 records or 1660 bytes.
    ASSERT_EQ(options.size(), 20u * 83u);
    // Dividing by 100 drops the day, so 20261216 becomes 202612 and dates can be compared by
    // contract month.
    const LONG month = model.TradeDate() / 100;
    EXPECT_EQ(ReadField<LONG>(options.data(), 0) / 100, month);
    EXPECT_EQ(ReadField<LONG>(options.data(), 83) / 100, month) << "the put of the first strike";
    EXPECT_EQ(options[14], 'C');
    EXPECT_EQ(options[83 + 14], 'P');
    // One month takes ten records, so record 10, at byte 830, is the first of the second month.
    EXPECT_NE(ReadField<LONG>(options.data(), 10 * 83) / 100, month) << "the next month";

    std::vector<CodeInfo> codes;
    for (const DemoInstrument& instrument : model.Instruments())
        if (instrument.cls == DemoClass::HongKongStock) {
            const CodeInfo code = MakeBlankPaddedCode(instrument.market, instrument.code);
            // Ties the static file to the model: the lot size read back from hkstatic.dat must be
            // the instrument's own.
            EXPECT_EQ(statics.GetHKHandSize(&code), instrument.lot) << instrument.code;
            codes.push_back(code);
        }
    // A share among the codes gets no record.
    codes.push_back(MakeBlankPaddedCode(0x1101, "600000"));
    // The head counts all codes sent, the Shanghai share included, so the answer has one record
    // fewer than the request has codes.
    AskDataHead head{};
    head.type = 0x0A05;
    head.count = static_cast<SHORT>(codes.size());
    std::string request(reinterpret_cast<const char*>(&head), sizeof head);
    for (const CodeInfo& code : codes)
        request += ValueBytes(code);
    const std::string answer = AskOne(request);
    ASSERT_GE(answer.size(), 20u);
    // Both boards' stocks: the main board's 20 and the growth board's 6.
    ASSERT_EQ(ReadField<LONG>(answer.data(), 16), 26);
    // The records vary in length, 20 bytes of head and 8 bytes for each queue entry, so the next
    // one is found only through the count of the current one. A record with 40 entries moves the
    // position on by 340 bytes.
    size_t at = 20;
    for (int record = 0; record < 26; ++record) {
        // The record's head must lie inside the answer before its entry count is read from it.
        ASSERT_LE(at + 20, answer.size());
        const int count = ReadField<LONG>(answer.data(), at + 16);
        ASSERT_TRUE(count >= 2 && count <= 80);
        EXPECT_LT(ReadField<LONG>(answer.data(), at + 8), ReadField<LONG>(answer.data(), at + 12));
        std::set<SHORT> sides;
        for (int k = 0; k < count; ++k) {
            // The seat is four characters with no terminator behind them, as the side follows
            // directly. The copy supplies the terminating null that the lookup by C string needs.
            const std::string seat(answer.data() + at + 20 + 8 * k, 4);
            const SHORT side = ReadField<SHORT>(answer.data(), at + 20 + 8 * k + 4);
            sides.insert(side);
            EXPECT_NE(brokers.Lookup(seat.c_str()), nullptr) << seat;
        }
        EXPECT_EQ(sides, (std::set<SHORT>{0, 1})) << "both sides queue";
        at += 20 + 8 * static_cast<size_t>(count);
    }
    // The records' own counts must lead exactly to the end of the answer; a wrong count or bytes
    // left over would show here.
    EXPECT_EQ(at, answer.size());
}

TEST_F(DemoAnswersTest, ShortTermAlarmsListTheDaysEventsOfTheKindsAsked) {
    // Builds the request's four 32-bit fields: the second is the mask of event kinds and the
    // fourth the largest number of events wanted. A mask of 0 asks for all kinds.
    const auto request = [](DWORD mask, LONG most) {
        return DemoTypedRequest(0x0A0C, ValueBytes<LONG>(0) + ValueBytes(mask) + ValueBytes<LONG>(0) +
                                            ValueBytes(most));
    };
    using namespace short_alarm_answer;
    const std::string all = AskOne(request(0, 100));
    // Asking for the alarms also marks the session, so the request changes state besides fetching
    // a list.
    EXPECT_TRUE(session.shortAlarms);
    ASSERT_GE(all.size(), kEvents);
    // The day has more events than the 100 asked for, so the count equals the limit and the answer
    // is 20 + 24 * 100 = 2420 bytes long.
    const WORD count = ReadField<WORD>(all.data(), kCount);
    EXPECT_EQ(count, 100);
    ASSERT_EQ(all.size(), kEvents + kEventSize * count);
    LONG previous = 0;
    for (WORD k = 0; k < count; ++k) {
        DemoShortAlarm alarm;
        std::memcpy(&alarm, all.data() + kEvents + kEventSize * k, sizeof alarm);
        // Several events may share one time, so equal times are in order and only a step back is
        // an error.
        EXPECT_GE(alarm.time, previous) << "in time order";
        previous = alarm.time;
        EXPECT_GE(model.Find(alarm.code.market, DemoCodeText(alarm.code)), 0);
        EXPECT_NE(alarm.flags & (kDemoEventRocket | kDemoEventDive | kDemoEventLargeTrade |
                                 kDemoEventLimitUp | kDemoEventLimitDown),
                  0u);
    }
    // The limit of 1000 is set high so that the mask and not the limit decides how many events
    // come back.
    const std::string rockets = AskOne(request(kDemoEventRocket, 1000));
    const WORD rocketCount = ReadField<WORD>(rockets.data(), kCount);
    EXPECT_GT(rocketCount, 300) << "one a share";
    for (WORD k = 0; k < rocketCount; ++k)
        EXPECT_EQ(ReadField<DWORD>(rockets.data(), kEvents + kEventSize * k + kEventFlags), kDemoEventRocket);
    // The session keeps the mask of the latest request, replacing the 0 of the first one.
    EXPECT_EQ(session.shortAlarmMask, kDemoEventRocket);
}

TEST_F(DemoAnswersTest, TheInformationServiceLoginNamesTheUserWithTheValuesTheLoginKeeps) {
    const std::string login = DemoInfoServiceLogin();
    EXPECT_EQ(ReadField<WORD>(login.data(), answer_head::kType), 0x0D04);
    // DemoAccountText checks the transport and packet heads, their checksum and the function
    // number, and hands on the bare text; DemoReadTextTable then splits that into columns and
    // rows.
    const DemoTextTable user = DemoReadTextTable(DemoAccountText(login, kDemoInfoLoginFunction));
    ASSERT_EQ(user.rows.size(), 1u);
    // The columns of the user-login query, every one of them, whatever their order.
    const char* const userColumns[] = {
        "l_depart_no",     "vc_user_no",       "vc_user_name", "vc_depart_name",   "l_open_star", "l_date_zx",
        "l_hq_depart",     "l_getzx_count",    "l_getzx_date", "vc_remind_info",   "l_pass",      "l_falg",
        "l_zb_appliction", "l_vip_appliction", "vc_rank_no",   "vc_applicate_rank"};
    EXPECT_TRUE(DemoColumnPositions(user.columns, userColumns, std::size(userColumns)));
    EXPECT_EQ(DemoCell(user, 0, "vc_user_no"), kDemoUserNumber);
    EXPECT_EQ(DemoCell(user, 0, "vc_user_name"), kDemoUserName);
    EXPECT_EQ(DemoCell(user, 0, "l_depart_no"), "10000") << "the department the requests name by default";
    EXPECT_EQ(DemoCell(user, 0, "l_open_star"), "1") << "the information tree's rich tips are on";
    EXPECT_EQ(DemoCell(user, 0, "l_zb_appliction"), "1") << "the assets method is open";
    EXPECT_EQ(DemoCell(user, 0, "l_vip_appliction"), "1") << "the membership method is open";
    EXPECT_EQ(DemoSplitFields(DemoCell(user, 0, "vc_rank_no"), '|'),
              (std::vector<std::string>{"3", "2", "高级会员"}));
    EXPECT_EQ(DemoSplitFields(DemoCell(user, 0, "vc_applicate_rank"), '|'),
              (std::vector<std::string>{"3", "3", "至尊会员"}));
    // Every right, the star levels and the four publishing rights.
    const DWORD rights = static_cast<DWORD>(std::stoul(DemoCell(user, 0, "l_user_right")));
    // The two masks cover bits 28 to 31 and bits 23 to 27. Lower bits are masked away and may have
    // any value here.
    EXPECT_EQ(rights & 0xF0000000u, 0xF0000000u);
    EXPECT_EQ(rights & 0x0F800000u, 0x0F800000u);
}

TEST_F(DemoAnswersTest, FramedReservationRequestsAreAnsweredWithTheirTables) {
    // A function number, a column its answer must have and the number of rows expected.
    struct Case {
        SHORT function;
        const char* column;
        size_t rows;
    };
    for (const Case& c :
         {Case{kDemoReservationListFunction, "vc_reservation_name", 2},
          Case{kDemoReservationFunction, "error_no", 1}, Case{kDemoAdviceFunction, "error_no", 1}}) {
        // The heads are checked inside a shared helper, so a failure there would not tell which of
        // the three functions it belongs to without this trace.
        SCOPED_TRACE(c.function);
        // The record behind a 16-byte frame head whose mark begins with 0xAF.
        const std::string plain = DemoAccountRequest(c.function);
        // Drops the first 24 bytes, the request head and the data length, which are built anew
        // below. The new length has to count the 16 bytes of the frame too: a record of 60 bytes
        // is announced as 76.
        const std::string record = plain.substr(24);
        std::string frame(16, '\0');
        frame[0] = static_cast<char>(0xAF);
        const std::string framed =
            DemoTypedRequest(0x0C0A, ValueBytes(static_cast<DWORD>(16 + record.size())) + frame + record);
        const DemoTextTable table = DemoReadTextTable(DemoAccountText(AskOne(framed), c.function));
        EXPECT_EQ(c.rows, table.rows.size());
        EXPECT_FALSE(DemoCell(table, 0, c.column).empty());
    }
}

TEST_F(DemoAnswersTest, TheServiceListHasTheColumnsOfTheInformationPageAndTheColumnDialog) {
    const std::string list = AskOne(DemoAccountRequest(kDemoServiceListFunction));
    EXPECT_EQ(ReadField<WORD>(list.data(), answer_head::kType), 0x0C0A);
    EXPECT_EQ(ReadField<DWORD>(list.data(), answer_head::kRequester), 77u) << "the requester is echoed";
    const DemoTextTable services = DemoReadTextTable(DemoAccountText(list, kDemoServiceListFunction));
    ASSERT_EQ(services.rows.size(), 7u);
    // The information column dialog's table takes the list whole.
    const std::optional<std::vector<size_t>> dialog =
        DemoColumnPositions(services.columns, SpUserZXOpFields, kSpUserZXOpFieldCount);
    // The columns are found by name, so their order is free and further columns do no harm; one
    // missing name would leave this empty.
    ASSERT_TRUE(dialog);
    // The left information page's columns: the five it needs and those it defaults.
    const char* const page[] = {"l_service_no",    "vc_service_name", "l_color", "l_title",
                                "vc_service_site", "c_view_type",     "vc_link", "l_reservation_no"};
    EXPECT_TRUE(DemoColumnPositions(services.columns, page, std::size(page)));
    EXPECT_EQ(DemoCell(services, 0, "l_crc_zx"), kDemoServiceListChecksum) << "the checksum on the first row";
    // Groups have one-letter sites, their services the group's letter and more; every service's group
    // is in the list.
    std::set<std::string> groups;
    // The groups are collected while the rows are walked, so a service passes only if the row of
    // its group came earlier. A service whose site begins with A needs a row with the site A above
    // it. New rows must keep this order.
    for (size_t row = 0; row < services.rows.size(); ++row) {
        const std::string site = DemoCell(services, row, "vc_service_site");
        ASSERT_FALSE(site.empty());
        if (site.size() == 1)
            groups.insert(site);
        else
            EXPECT_EQ(groups.count(site.substr(0, 1)), 1u) << site;
        EXPECT_FALSE(DemoCell(services, row, "vc_service_content").empty()) << site;
    }
    EXPECT_EQ(groups, (std::set<std::string>{"A", "B"}));
    EXPECT_EQ(DemoCell(services, 1, "vc_service_name"), "要闻精选");
    EXPECT_EQ(DemoCell(services, 1, "l_color"), "255");
    EXPECT_TRUE(Ask(DemoAccountRequest(20060)).empty()) << "another function gets no answer";
    // A well-formed request for a function the service does not answer is passed over in silence
    // and does not count as a bad packet.
    EXPECT_EQ(session.badPackets, 0);
}

TEST_F(DemoAnswersTest, UsageAndUserIdReportsAreAcknowledged) {
    for (const WORD type : {WORD{0x0E0A}, WORD{0x0E0C}}) {
        const std::string answer = AskOne(DemoTypedRequest(type, std::string(272, 'x')));
        // 22 bytes up to the text, then "ok" with its terminating null, make 25; the null inside
        // the answer is what lets the text be compared as a C string.
        ASSERT_EQ(answer.size(), acknowledgement::kSize);
        EXPECT_EQ(ReadField<WORD>(answer.data(), answer_head::kType), type);
        EXPECT_EQ(ReadField<LONG>(answer.data(), acknowledgement::kResult), 1);
        EXPECT_STREQ(answer.data() + acknowledgement::kText, "ok");
    }
}

TEST_F(DemoAnswersTest, DownloadsListTheMarketsAndCarryTheBars) {
    using namespace download_answer;
    const std::string list = AskOne(DemoDownloadRequest(128, 0, 0, 0, {}));
    EXPECT_EQ(ReadField<WORD>(list.data(), kKind), 128);
    const DWORD markets = ReadField<DWORD>(list.data(), kLength);
    ASSERT_EQ(markets, 8u);
    // Eight entries of 66 bytes behind the 26-byte head make 554 bytes.
    ASSERT_EQ(list.size(), kData + kMarketSize * markets);
    // Entry 5, the sixth, starts at 26 + 5 * 66 = 356 with its market word; its name follows at
    // 358.
    EXPECT_EQ(ReadField<WORD>(list.data(), kData + kMarketSize * 5), 0x4200);
    EXPECT_STREQ(list.data() + kData + kMarketSize * 5 + kMarketName, "上海期货");

    const CodeInfo share = MakeBlankPaddedCode(0x1101, "600000");
    const std::vector<StockDay>& days = model.DayBars(model.Find(0x1101, "600000"));
    // 0xFFFFFFFF in both date fields asks for the whole file and not for a range. The data comes
    // first and a separate packet of kind 4096 closes the download, hence two answers for one
    // code.
    const std::vector<std::string> whole = Ask(DemoDownloadRequest(1, 16, 0xFFFFFFFF, 0xFFFFFFFF, {share}));
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(ReadField<WORD>(whole[0].data(), kKind), 1) << "a whole file";
    EXPECT_EQ(ReadField<WORD>(whole[0].data(), kDataType), 16);
    // The length field counts bytes, not bars.
    ASSERT_EQ(ReadField<DWORD>(whole[0].data(), kLength), days.size() * sizeof(StockDay));
    EXPECT_EQ(0, std::memcmp(whole[0].data() + kData, days.data(), days.size() * sizeof(StockDay)));
    EXPECT_EQ(ReadField<WORD>(whole[1].data(), kKind), 4096) << "finished";

    const std::vector<std::string> range =
        Ask(DemoDownloadRequest(1, 16, 20261201, 20261210, {MakeBlankPaddedCode(0x8100, "EURUSD")}));
    ASSERT_EQ(range.size(), 2u);
    EXPECT_EQ(ReadField<WORD>(range[0].data(), kKind), 8) << "a range to merge";
    // Both ends belong to the range. 1 December 2026 is a Tuesday, so the 1st to the 4th and the
    // 7th to the 10th give 4 + 4 = 8 bars.
    EXPECT_EQ(ReadField<DWORD>(range[0].data(), kLength), 8 * sizeof(StockDay))
        << "the weekdays of the range";

    // An empty code asks for a whole market: one answer per instrument, then the end.
    const std::vector<std::string> market =
        Ask(DemoDownloadRequest(1, 48, 0xFFFFFFFF, 0xFFFFFFFF, {MakeBlankPaddedCode(0x2100, "")}));
    // 20 instruments give 20 data answers, and one end packet closes the whole market, not one for
    // each instrument.
    ASSERT_EQ(market.size(), 21u);
    for (size_t k = 0; k < 20; ++k)
        EXPECT_EQ(ReadField<DWORD>(market[k].data(), kLength),
                  kDemoFiveMinuteDays * 330 / 5 * sizeof(StockDay));
}

TEST_F(DemoAnswersTest, TheLoginCarriesTheConfigurationTextOfChannelsRightsAndInformation) {
    const std::string answer = DemoLoginAnswer(40100, 0x0102);
    EXPECT_EQ(ReadField<WORD>(answer.data(), 0), 0x0102);
    EXPECT_EQ(ReadField<WORD>(answer.data(), 8), 0x0102);
    EXPECT_EQ(ReadField<SHORT>(answer.data(), 16), 0) << "accepted";
    const LONG length = ReadField<LONG>(answer.data(), 20);
    // As the login applies it: an INI text.
    const std::filesystem::path path = platform::testing::InProgramFolder("reply.ini");
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the first read below. Binary mode keeps the text's bytes as they were
    // sent.
    std::ofstream(path, std::ios::binary) << answer.substr(24, static_cast<size_t>(length));
    char value[1024] = "";
    // The default is an empty text, so a missing section or key fails the comparison. The port in
    // the value is the one handed to DemoLoginAnswer.
    GetPrivateProfileString("行情服务器地址", "港股-演示", "", value, sizeof value, path.string().c_str());
    EXPECT_STREQ(value, "127.0.0.1:40100,1");
    GetPrivateProfileString("行情服务器地址", "期货-演示", "", value, sizeof value, path.string().c_str());
    EXPECT_STREQ(value, "127.0.0.1:40100,1");
    GetPrivateProfileString("用户权限", "限制查看", "", value, sizeof value, path.string().c_str());
    EXPECT_EQ(std::string(value).rfind("market=1100;1200;2100;2200;2300;4200;4500;8100|FunList=1;2;", 0), 0u)
        << value;
    GetPrivateProfileString("资讯路径-演示资讯", "港股F10资讯路径", "", value, sizeof value,
                            path.string().c_str());
    EXPECT_NE(std::string(value).find(";txt"), std::string::npos);
    GetPrivateProfileString("财经资讯", "要闻精选", "", value, sizeof value, path.string().c_str());
    EXPECT_STREQ(value, "news/top;资讯");

    // The futures channel's login is answered in its own type and applies nothing.
    const std::string futures = DemoLoginAnswer(40100, 0x0108);
    EXPECT_EQ(ReadField<WORD>(futures.data(), 0), 0x0108);
    // A text length of 0 leaves the receiver no configuration to apply, so this login cannot
    // overwrite what the first one set.
    EXPECT_EQ(ReadField<LONG>(futures.data(), 20), 0);
}

// One request of every type the model answers.
std::vector<std::string> EveryNewRequest(const DemoModel& model) {
    // Takes the first constituent of the HKI index, so the code is sure to exist in whichever
    // model is passed in.
    const CodeInfo hongKong = MakeBlankPaddedCode(
        0x2100,
        model.Instruments()[static_cast<size_t>(model.Constituents(model.Find(0x2300, "HKI"))[0])].code);
    AskDataHead head{};
    head.type = 0x0A05;
    head.count = 1;
    // Both the repeatability test and the malformed-request test run through this list, so a
    // request added here is covered by both. Its type must stand at byte 0, and if its answer does
    // not depend on the seed it has to be excepted in the repeatability test.
    return {DemoRankingRequest(0x1101, 0x001, 0, 20),
            DemoPanelRankingRequest(0x1101, 5, 0x1FF, 0),
            DemoBlockRankingRequest("1B0003", 0x100, 0, 20),
            DemoInfoRequest(MakeBlankPaddedCode(0x1201, "000008"),
                            "%sF10资讯路径;演示资讯;深证F10资讯路径;infopath.ini"),
            std::string(reinterpret_cast<const char*>(&head), sizeof head) + ValueBytes(hongKong),
            DemoTypedRequest(0x0A0C, ValueBytes<LONG>(0) + ValueBytes<LONG>(0) + ValueBytes<LONG>(0) +
                                         ValueBytes<LONG>(50)),
            DemoAccountRequest(kDemoServiceListFunction),
            DemoDownloadRequest(1, 16, 0xFFFFFFFF, 0xFFFFFFFF, {MakeBlankPaddedCode(0x4200, "CU2702")}),
            DemoTypedRequest(0x0E0A, std::string(272, '\0')),
            DemoTypedRequest(0x0A03, ValueBytes(MakeBlankPaddedCode(0x4500, "IF2701")))};
}

TEST_F(DemoAnswersTest, TheSameSeedAndDateGiveTheSameAnswersAndAnotherSeedOthers) {
    // Seed 7 and this date must be those of the shared model, since the answers of the second
    // server are compared with those of the fixture's. The third differs in the seed alone.
    const DemoModel again(7, 20261216), other(8, 20261216);
    DemoQuoteServer second(again), third(other);
    for (const std::string& request : EveryNewRequest(model)) {
        // New sessions for each request keep state left by an earlier one from making the answers
        // differ.
        DemoQuoteServer::Session one = LoggedIn(), two = LoggedIn(), three = LoggedIn();
        const std::vector<std::string> answers = server.Answer(one, request);
        ASSERT_FALSE(answers.empty()) << std::hex << ReadField<WORD>(request.data(), 0);
        EXPECT_EQ(answers, second.Answer(two, request)) << std::hex << ReadField<WORD>(request.data(), 0);
        const WORD type = ReadField<WORD>(request.data(), 0);
        // The account service and the acknowledgement do not depend on the markets.
        if (type != 0x0C0A && type != 0x0E0A) {
            EXPECT_NE(answers, third.Answer(three, request)) << std::hex << type;
        }
    }
    // The login's notices, the information service's login among them, at the same times with the
    // same bytes. They name the trade date and not the markets: another seed gives the same, another
    // date other dated ones.
    const auto notices = [](const DemoModel& of) {
        // The delay and the bytes are paired so that one comparison covers both the timing and the
        // content of the notices.
        std::vector<std::pair<uint64_t, std::string>> due;
        for (const DemoNotice& notice : DemoLoginNotices(of))
            due.emplace_back(notice.after, notice.packet);
        return due;
    };
    ASSERT_EQ(notices(model).size(), 8u);
    EXPECT_EQ(notices(model), notices(again));
    EXPECT_EQ(notices(model), notices(other));
    const auto later = notices(DemoModel(7, 20261217));
    // The notices are compared by position, so this relies on the order in which DemoLoginNotices
    // gives them; a notice put in between shifts the indexes below.
    EXPECT_EQ(later[0], notices(model)[0]) << "the information service's login";
    EXPECT_EQ(later[1], notices(model)[1]) << "the system notice";
    EXPECT_NE(later[2], notices(model)[2]) << "the news item";
    EXPECT_NE(later[3], notices(model)[3]) << "the strategy notice";
    EXPECT_EQ(later[4], notices(model)[4]) << "the web notice";
    EXPECT_NE(later[5], notices(model)[5]) << "the announcements";
}

TEST_F(DemoAnswersTest, MalformedRequestsAreRefusedWithoutHarm) {
    for (const std::string& request : EveryNewRequest(model)) {
        // Every cut of the request: too short for its fields, or with a count that overruns it.
        for (size_t length = sizeof(AskDataHead); length < request.size(); length += 7) {
            // Each cut gets its own session and its answers are not looked at: the point is that
            // the server survives the input. The lengths grow in steps of 7 bytes from the bare
            // head.
            DemoQuoteServer::Session cut = LoggedIn();
            server.Answer(cut, request.substr(0, length));
        }
        std::string lying = request;
        // Overwrites the 16-bit field at byte 16 with the largest SHORT, 32767, while the request
        // keeps its real length. Where that field is a count, it now claims far more than follows.
        WriteField<SHORT>(lying.data(), 16, 0x7FFF);
        DemoQuoteServer::Session liar = LoggedIn();
        server.Answer(liar, lying);
    }
    // The download with more codes than it carries is refused and counted.
    std::string download =
        DemoDownloadRequest(1, 16, 0xFFFFFFFF, 0xFFFFFFFF, {MakeBlankPaddedCode(0x1101, "600000")});
    // The number of codes stands at byte 42; it now says 1000 while a single code follows.
    WriteField<DWORD>(download.data(), 42, 1000);
    EXPECT_TRUE(Ask(download).empty());
    // The loop above used sessions of its own, so the fixture's count starts from 0 here; the
    // ranking request cut to 26 bytes below raises it to 2.
    EXPECT_EQ(session.badPackets, 1);
    EXPECT_TRUE(Ask(DemoRankingRequest(0x1101, 0x001, 0, 10).substr(0, 26)).empty());
    EXPECT_EQ(session.badPackets, 2);
}

} // namespace

namespace {

TEST_F(DemoAnswersTest, AContentRequestIsAnsweredWithTheItemsText) {
    std::string request =
        DemoInfoRequest(CodeInfo{}, "%s特色资讯路径;演示资讯;上证特色资讯路径;infopath.ini");
    // A content request has the layout of an index request, so one is built as such and given the
    // other type; the title of the wanted item is then put at byte 164.
    WriteField<WORD>(request.data(), 0, kDemoInfoContentType);
    const std::string title = "银行板块午后走强";
    std::memcpy(request.data() + 164, title.data(), title.size());
    const std::string answer = AskOne(request);
    ASSERT_GT(answer.size(), 420u);
    EXPECT_EQ(ReadField<WORD>(answer.data(), 0), kDemoInfoContentType);
    // The text starts at byte 420, right behind its length at 416, and the length counts the text
    // alone.
    EXPECT_EQ(ReadField<DWORD>(answer.data(), 416), answer.size() - 420);
    EXPECT_EQ(answer.compare(420, title.size(), title), 0);
}

TEST(DemoInfoFilesTest, TheLocalIndexFilesAreFoundByAKeywordSearchOfTheFeaturedPaths) {
    // The index files must be on disk before the search, which reads the folder and not the model.
    ASSERT_TRUE(WriteDemoInfoIndexFiles(SharedDemoModel()));
    const CString result = GetSearchPath() + "银行.fav";
    CStringArray words;
    words.Add("银行");
    // Searches the .idx files of the folder for the keyword and leaves the hits in the result
    // file, which is read back below as favourite records.
    SearchInfoFolder(GetUserPath(kUserPathInfoData, 0) + kDemoInfoProvider + "\\上证特色资讯路径", words, 0,
                     0, kDemoInfoProvider, "上证特色资讯路径", "infopath.ini", result, ".idx", nullptr,
                     nullptr);
    int count = 0;
    // The reader sets count and returns an array that the caller owns; the array form of
    // unique_ptr releases it with delete[].
    const std::unique_ptr<InfoFavouriteRecord[]> records(ReadFavouriteRecords(count, result));
    // Without at least one hit the loop below would check nothing and the test would pass on an
    // empty result.
    ASSERT_GE(count, 1);
    for (int i = 0; i < count; ++i)
        EXPECT_NE(std::string(records[i].info.szTitle).find("银行"), std::string::npos);
}

} // namespace
