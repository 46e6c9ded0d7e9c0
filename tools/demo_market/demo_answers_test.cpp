// The answers the demo server makes from its model beyond quotes and the store's files: rankings,
// information indexes, broker queues, short-term alarms, the account service, acknowledgements,
// downloads and the login's configuration text, each read back field by field as its readers take
// it; the same seed and date give the same bytes, bad requests are refused without harm.
#include "common/config/comm_notify_record.h"
#include "common/config/hk_broker_table.h"
#include "common/config/hk_static_table.h"
#include "common/config/info_index_records.h"
#include "common/config/user_path.h"
#include "common/stock/data_head.h"
#include "platform/base/byte_fields.h"
#include "platform/base/profile.h"
#include "platform/testing/test_environment.h"
#include "tools/demo_market/demo_account_service.h"
#include "tools/demo_market/demo_download.h"
#include "tools/demo_market/demo_hong_kong.h"
#include "tools/demo_market/demo_info_index.h"
#include "tools/demo_market/demo_intraday.h"
#include "tools/demo_market/demo_login.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_rankings.h"
#include "tools/demo_market/demo_shared_model.h"
#include "tools/demo_market/demo_short_alarms.h"
#include "tools/demo_market/demo_store_writer.h"
#include "tools/demo_market/demo_wire_client.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

DemoQuoteServer::Session LoggedIn() {
    DemoQuoteServer::Session session;
    session.loggedIn = true;
    return session;
}

struct RankedEntry {
    std::string code;
    LONG price;
    LONG value;
};

std::vector<RankedEntry> Entries(const std::string& answer, size_t at, size_t count) {
    std::vector<RankedEntry> entries;
    for (size_t k = 0; k < count && at + 16 * (k + 1) <= answer.size(); ++k) {
        CodeInfo code;
        std::memcpy(&code, answer.data() + at + 16 * k, sizeof code);
        entries.push_back({DemoCodeText(code), ReadField<LONG>(answer.data(), at + 16 * k + 8),
                           ReadField<LONG>(answer.data(), at + 16 * k + 12)});
    }
    return entries;
}

bool InOrder(const std::vector<RankedEntry>& entries, WORD kind) {
    const bool falling = kind == 0x002 || kind == 0x008 || kind == 0x020;
    for (size_t k = 1; k < entries.size(); ++k)
        if (falling ? entries[k].value < entries[k - 1].value : entries[k].value > entries[k - 1].value)
            return false;
    return true;
}

// The fields of an account-service text table, split at 0x01.
std::vector<std::string> TableFields(const std::string& text) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t at = text.find('\x01'); at != std::string::npos; at = text.find('\x01', from)) {
        fields.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    return fields;
}

// The text of an answer carrying account data at 20: transport head, packet head, text.
std::string AccountText(const std::string& answer, SHORT function) {
    const std::string data = answer.substr(20);
    EXPECT_EQ(ReadField<DWORD>(answer.data(), 16), data.size());
    const DWORD lengthWord = ReadField<DWORD>(data.data(), 4);
    EXPECT_EQ(ntohl(lengthWord), data.size() - 16) << "the transport head counts what follows it";
    const DWORD checkWord = ReadField<DWORD>(data.data(), 8);
    EXPECT_EQ(ReadField<DWORD>(data.data(), 12),
              ((lengthWord << 19) | (lengthWord >> 13)) ^ ((checkWord << 25) | (checkWord >> 7)));
    EXPECT_EQ(ReadField<BYTE>(data.data(), 16), 1);
    EXPECT_EQ(ReadField<SHORT>(data.data(), 16 + 4), function);
    EXPECT_EQ(ReadField<LONG>(data.data(), 16 + 15), 0) << "no error";
    const DWORD textLength = ReadField<DWORD>(data.data(), 16 + 11);
    EXPECT_EQ(16 + 19 + textLength, data.size());
    return data.substr(35);
}

class DemoAnswersTest : public ::testing::Test {
protected:
    std::vector<std::string> Ask(const std::string& request) { return server.Answer(session, request); }
    std::string AskOne(const std::string& request) {
        const std::vector<std::string> answers = Ask(request);
        return answers.size() == 1 ? answers[0] : std::string();
    }

    const DemoModel& model = SharedDemoModel();
    DemoQuoteServer server{model};
    DemoQuoteServer::Session session = LoggedIn();
    DemoLiveWalk walk{model};
};

TEST_F(DemoAnswersTest, RankingsComeSortedAsAskedPageByPage) {
    std::vector<int> shanghai;
    for (size_t i = 0; i < model.Instruments().size(); ++i)
        if (model.Instruments()[i].market == 0x1101 && model.Instruments()[i].listedOn <= model.TradeDate())
            shanghai.push_back(static_cast<int>(i));
    for (const WORD kind : kDemoRankingKinds) {
        const std::string answer = AskOne(DemoRankingRequest(0x1101, kind, 5, 10));
        ASSERT_GE(answer.size(), 28u) << kind;
        EXPECT_EQ(ReadField<WORD>(answer.data(), 0), 0x020D);
        EXPECT_EQ(ReadField<DWORD>(answer.data(), 4), 77u) << "the requester key is echoed";
        EXPECT_EQ(ReadField<WORD>(answer.data(), 16), kind);
        EXPECT_EQ(ReadField<SHORT>(answer.data(), 18), 10);
        EXPECT_EQ(ReadField<SHORT>(answer.data(), 20), static_cast<SHORT>(shanghai.size()));
        EXPECT_EQ(ReadField<SHORT>(answer.data(), 24), 5);
        const std::vector<RankedEntry> entries = Entries(answer, 28, 10);
        ASSERT_EQ(entries.size(), 10u);
        EXPECT_EQ(answer.size(), 28u + 16 * 10);
        EXPECT_TRUE(InOrder(entries, kind)) << kind;
        // The page starts at the sixth place of the whole ranking.
        const std::vector<int> ranked = DemoRanked(model, walk, shanghai, kind, 5);
        EXPECT_EQ(entries[0].code, model.Instruments()[static_cast<size_t>(ranked[5])].code) << kind;
        EXPECT_EQ(entries[0].value, DemoRankingValue(model, walk, ranked[5], kind, 5));
        EXPECT_EQ(entries[0].price, walk.Price(ranked[5]));
    }
    // Today's gain: the first place has the largest change in thousandths of a per cent.
    const std::vector<RankedEntry> top = Entries(AskOne(DemoRankingRequest(0x1101, 0x001, 0, 1)), 28, 1);
    ASSERT_EQ(top.size(), 1u);
    const int first = model.Find(0x1101, top[0].code);
    EXPECT_EQ(top[0].value,
              (walk.Price(first) - model.PreviousClose(first)) * 100000 / model.PreviousClose(first));
    // A page past the end gives no entries but the total.
    const std::string beyond = AskOne(DemoRankingRequest(0x1101, 0x001, 1000, 10));
    EXPECT_EQ(ReadField<SHORT>(beyond.data(), 18), 0);
    EXPECT_EQ(beyond.size(), 28u);
}

TEST_F(DemoAnswersTest, PanelRankingGivesEveryAskedKindInTheKindsOrder) {
    const std::string answer = AskOne(DemoPanelRankingRequest(0x1201, 8, 0x01FF, 3));
    ASSERT_GE(answer.size(), 24u);
    EXPECT_EQ(ReadField<WORD>(answer.data(), 16), 0x01FF);
    EXPECT_EQ(ReadField<SHORT>(answer.data(), 18), 8);
    EXPECT_EQ(ReadField<SHORT>(answer.data(), 22), 3) << "the period";
    ASSERT_EQ(answer.size(), 24u + 9 * 8 * 16);
    for (size_t k = 0; k < 9; ++k) {
        const std::vector<RankedEntry> entries = Entries(answer, 24 + k * 8 * 16, 8);
        EXPECT_TRUE(InOrder(entries, kDemoRankingKinds[k])) << k;
        for (const RankedEntry& entry : entries)
            EXPECT_EQ(model.Instruments()[static_cast<size_t>(model.Find(0x1201, entry.code))].market,
                      0x1201);
    }
    // Two kinds: the gain's entries, then the fast gain's.
    const std::string two = AskOne(DemoPanelRankingRequest(0x1201, 4, 0x0005, 0));
    ASSERT_EQ(two.size(), 24u + 2 * 4 * 16);
    EXPECT_TRUE(InOrder(Entries(two, 24, 4), 0x001));
    EXPECT_TRUE(InOrder(Entries(two, 24 + 64, 4), 0x004));
}

TEST_F(DemoAnswersTest, BlockRankingRanksTheMembersOfTheBlockIndex) {
    const int index = model.BlockIndexes()[2];
    const std::vector<int>& members = model.Constituents(index);
    const std::string answer =
        AskOne(DemoBlockRankingRequest(model.Instruments()[static_cast<size_t>(index)].code, 0x040, 0, 30));
    ASSERT_GE(answer.size(), 28u);
    EXPECT_EQ(ReadField<WORD>(answer.data(), 0), 0x020E);
    EXPECT_EQ(ReadField<WORD>(answer.data(), 16), 0x040);
    EXPECT_EQ(ReadField<SHORT>(answer.data(), 20), static_cast<SHORT>(members.size()));
    const std::vector<RankedEntry> entries = Entries(answer, 28, 30);
    ASSERT_EQ(entries.size(), 30u);
    EXPECT_TRUE(InOrder(entries, 0x040));
    for (const RankedEntry& entry : entries) {
        const int at = model.Find(0x1101, entry.code) >= 0 ? model.Find(0x1101, entry.code)
                                                           : model.Find(0x1201, entry.code);
        EXPECT_NE(std::find(members.begin(), members.end(), at), members.end()) << entry.code;
    }
    const std::string unknown = AskOne(DemoBlockRankingRequest("1B9999", 0x040, 0, 30));
    EXPECT_EQ(ReadField<SHORT>(unknown.data(), 20), 0) << "an unknown block has no members";
}

TEST_F(DemoAnswersTest, InformationIndexGivesThreeAnnouncementsPerShareAndTheColumnsNews) {
    const CodeInfo share = MakeInitCode(0x1101, "600003");
    const std::string answer =
        AskOne(DemoInfoRequest(share, "%sF10资讯路径;演示资讯;上证F10资讯路径;infopath.ini"));
    CommNotifyRecord notify{};
    notify.dwDataKind = kCommDataWholePacket;
    notify.dwDataLength = static_cast<DWORD>(answer.size());
    notify.pData = const_cast<char*>(answer.data());
    InfoIndexArray records;
    InfoIndexSubArray groups;
    ASSERT_EQ(ParseInfoIndexAnswer(kInfoPageF10, &notify, &records, &groups, FALSE), 1);
    ASSERT_EQ(records.GetSize(), 3);
    const std::string name = model.Instruments()[static_cast<size_t>(model.Find(0x1101, "600003"))].name;
    EXPECT_EQ(std::string(records[0]->szTitle).rfind(name + ":", 0), 0u);
    EXPECT_LE(records[0]->lGroupKey, model.TradeDate());
    EXPECT_GT(records[0]->lGroupKey, records[1]->lGroupKey) << "the newest first";
    EXPECT_GT(records[1]->lGroupKey, records[2]->lGroupKey);
    EXPECT_EQ(groups.GetSize(), 3) << "three days";
    EXPECT_EQ(ParseInfoIndexAnswer(kInfoPageIntraday, &notify, nullptr, nullptr, TRUE), 0)
        << "an F10 answer is not the intraday pane's";
    DeleteInfoRecords(records);
    for (INT_PTR i = 0; i < groups.GetSize(); ++i)
        delete groups[i];

    // A column of the information tree: its news of the day.
    const std::string column =
        AskOne(DemoInfoRequest(CodeInfo{}, "%s特色资讯路径;财经资讯;要闻精选;InfoTree.ini"));
    notify.dwDataLength = static_cast<DWORD>(column.size());
    notify.pData = const_cast<char*>(column.data());
    ASSERT_EQ(ParseInfoIndexAnswer(kInfoPageFeatured, &notify, &records, nullptr, FALSE), 1);
    ASSERT_EQ(records.GetSize(), 5);
    EXPECT_EQ(std::string(records[2]->szTitle).rfind("[要闻精选]", 0), 0u);
    DeleteInfoRecords(records);
}

TEST_F(DemoAnswersTest, BrokerQueuesAndTheHongKongFilesReadBack) {
    std::filesystem::create_directories(platform::testing::InProgramFolder("Setting"));
    ResetUserPathCaches();
    ASSERT_TRUE(WriteDemoHongKongFiles(model));
    CUOHKBrokerTable brokers;
    ASSERT_EQ(brokers.LoadBrokers(GetUserPath(4, 0) + "broker.ini"), 8);
    CUOHKStaticTable statics;
    ASSERT_EQ(statics.LoadHKStatic(GetUserPath(4, 0) + "hkstatic.dat"), 1);

    std::vector<CodeInfo> codes;
    for (const DemoInstrument& instrument : model.Instruments())
        if (instrument.cls == DemoClass::HongKongStock) {
            const CodeInfo code = MakeInitCode(instrument.market, instrument.code);
            EXPECT_EQ(statics.GetHKHandSize(&code), instrument.lot) << instrument.code;
            codes.push_back(code);
        }
    // A share among the codes gets no record.
    codes.push_back(MakeInitCode(0x1101, "600000"));
    AskDataHead head{};
    head.type = 0x0A05;
    head.count = static_cast<SHORT>(codes.size());
    std::string request(reinterpret_cast<const char*>(&head), sizeof head);
    for (const CodeInfo& code : codes)
        request += DemoBytes(code);
    const std::string answer = AskOne(request);
    ASSERT_GE(answer.size(), 20u);
    ASSERT_EQ(ReadField<LONG>(answer.data(), 16), 20);
    size_t at = 20;
    for (int record = 0; record < 20; ++record) {
        ASSERT_LE(at + 20, answer.size());
        const int count = ReadField<LONG>(answer.data(), at + 16);
        ASSERT_TRUE(count >= 2 && count <= 80);
        EXPECT_LT(ReadField<LONG>(answer.data(), at + 8), ReadField<LONG>(answer.data(), at + 12));
        std::set<SHORT> sides;
        for (int k = 0; k < count; ++k) {
            const std::string seat(answer.data() + at + 20 + 8 * k, 4);
            const SHORT side = ReadField<SHORT>(answer.data(), at + 20 + 8 * k + 4);
            sides.insert(side);
            EXPECT_NE(brokers.Lookup(seat.c_str()), nullptr) << seat;
        }
        EXPECT_EQ(sides, (std::set<SHORT>{0, 1})) << "both sides queue";
        at += 20 + 8 * static_cast<size_t>(count);
    }
    EXPECT_EQ(at, answer.size());
}

TEST_F(DemoAnswersTest, ShortTermAlarmsListTheDaysEventsOfTheKindsAsked) {
    const auto request = [](DWORD mask, LONG most) {
        return DemoTypedRequest(0x0A0C,
                                DemoBytes<LONG>(0) + DemoBytes(mask) + DemoBytes<LONG>(0) + DemoBytes(most));
    };
    const std::string all = AskOne(request(0, 100));
    EXPECT_TRUE(session.shortAlarms);
    ASSERT_GE(all.size(), 20u);
    const WORD count = ReadField<WORD>(all.data(), 16);
    EXPECT_EQ(count, 100);
    ASSERT_EQ(all.size(), 20u + 24 * count);
    LONG previous = 0;
    for (WORD k = 0; k < count; ++k) {
        DemoShortAlarm alarm;
        std::memcpy(&alarm, all.data() + 20 + 24 * k, sizeof alarm);
        EXPECT_GE(alarm.time, previous) << "in time order";
        previous = alarm.time;
        EXPECT_GE(model.Find(alarm.code.market, DemoCodeText(alarm.code)), 0);
        EXPECT_NE(alarm.flags & (kDemoEventRocket | kDemoEventDive | kDemoEventLargeTrade |
                                 kDemoEventLimitUp | kDemoEventLimitDown),
                  0u);
    }
    const std::string rockets = AskOne(request(kDemoEventRocket, 1000));
    const WORD rocketCount = ReadField<WORD>(rockets.data(), 16);
    EXPECT_GT(rocketCount, 300) << "one a share";
    for (WORD k = 0; k < rocketCount; ++k)
        EXPECT_EQ(ReadField<DWORD>(rockets.data(), 20 + 24 * k + 8), kDemoEventRocket);
    EXPECT_EQ(session.shortAlarmMask, kDemoEventRocket);
}

TEST_F(DemoAnswersTest, TheAccountServiceNamesTheUserAndListsTheServices) {
    const std::string login = DemoInfoServiceLogin();
    EXPECT_EQ(ReadField<WORD>(login.data(), 0), 0x0D04);
    const std::vector<std::string> user = TableFields(AccountText(login, 20001));
    ASSERT_EQ(user.size(), 2u + 7 * 2);
    EXPECT_EQ(user[0], "7");
    EXPECT_EQ(user[1], "1");
    EXPECT_EQ(user[2], "vc_user_no");
    EXPECT_EQ(user[9], kDemoUserNumber);
    EXPECT_EQ(user[3], "vc_user_name");
    EXPECT_EQ(user[10], kDemoUserName);

    const std::string list = AskOne(DemoAccountRequest(kDemoServiceListFunction));
    EXPECT_EQ(ReadField<WORD>(list.data(), 0), 0x0C0A);
    EXPECT_EQ(ReadField<DWORD>(list.data(), 4), 77u) << "the requester is echoed";
    const std::vector<std::string> services = TableFields(AccountText(list, kDemoServiceListFunction));
    ASSERT_GE(services.size(), 2u);
    const size_t columns = std::stoul(services[0]), rows = std::stoul(services[1]);
    ASSERT_EQ(services.size(), 2 + columns * (rows + 1));
    EXPECT_EQ(services[2], "l_crc_zx");
    EXPECT_EQ(services[2 + columns], "1001") << "the list's checksum on its first row";
    EXPECT_TRUE(Ask(DemoAccountRequest(20060)).empty()) << "another function gets no answer";
    EXPECT_EQ(session.badPackets, 0);
}

TEST_F(DemoAnswersTest, UsageAndUserIdReportsAreAcknowledged) {
    for (const WORD type : {WORD{0x0E0A}, WORD{0x0E0C}}) {
        const std::string answer = AskOne(DemoTypedRequest(type, std::string(272, 'x')));
        ASSERT_EQ(answer.size(), 25u);
        EXPECT_EQ(ReadField<WORD>(answer.data(), 0), type);
        EXPECT_EQ(ReadField<LONG>(answer.data(), 16), 1);
        EXPECT_STREQ(answer.data() + 22, "ok");
    }
}

TEST_F(DemoAnswersTest, DownloadsListTheMarketsAndCarryTheBars) {
    const std::string list = AskOne(DemoDownloadRequest(128, 0, 0, 0, {}));
    EXPECT_EQ(ReadField<WORD>(list.data(), 16), 128);
    const DWORD markets = ReadField<DWORD>(list.data(), 22);
    ASSERT_EQ(markets, 7u);
    ASSERT_EQ(list.size(), 26u + 66 * markets);
    EXPECT_EQ(ReadField<WORD>(list.data(), 26 + 66 * 4), 0x4200);
    EXPECT_STREQ(list.data() + 26 + 66 * 4 + 2, "上海期货");

    const CodeInfo share = MakeInitCode(0x1101, "600000");
    const std::vector<StockDay>& days = model.DayBars(model.Find(0x1101, "600000"));
    const std::vector<std::string> whole = Ask(DemoDownloadRequest(1, 16, 0xFFFFFFFF, 0xFFFFFFFF, {share}));
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(ReadField<WORD>(whole[0].data(), 16), 1) << "a whole file";
    EXPECT_EQ(ReadField<WORD>(whole[0].data(), 18), 16);
    ASSERT_EQ(ReadField<DWORD>(whole[0].data(), 22), days.size() * sizeof(StockDay));
    EXPECT_EQ(0, std::memcmp(whole[0].data() + 26, days.data(), days.size() * sizeof(StockDay)));
    EXPECT_EQ(ReadField<WORD>(whole[1].data(), 16), 4096) << "finished";

    const std::vector<std::string> range =
        Ask(DemoDownloadRequest(1, 16, 20261201, 20261210, {MakeInitCode(0x8100, "EURUSD")}));
    ASSERT_EQ(range.size(), 2u);
    EXPECT_EQ(ReadField<WORD>(range[0].data(), 16), 8) << "a range to merge";
    EXPECT_EQ(ReadField<DWORD>(range[0].data(), 22), 8 * sizeof(StockDay)) << "the weekdays of the range";

    // An empty code asks for a whole market: one answer per instrument, then the end.
    const std::vector<std::string> market =
        Ask(DemoDownloadRequest(1, 48, 0xFFFFFFFF, 0xFFFFFFFF, {MakeInitCode(0x2100, "")}));
    ASSERT_EQ(market.size(), 21u);
    for (size_t k = 0; k < 20; ++k)
        EXPECT_EQ(ReadField<DWORD>(market[k].data(), 22), kDemoFiveMinuteDays * 330 / 5 * sizeof(StockDay));
}

TEST_F(DemoAnswersTest, TheLoginCarriesTheConfigurationTextOfChannelsRightsAndInformation) {
    const std::string answer = DemoLoginAnswer(40100, 0x0102);
    EXPECT_EQ(ReadField<WORD>(answer.data(), 0), 0x0102);
    EXPECT_EQ(ReadField<WORD>(answer.data(), 8), 0x0102);
    EXPECT_EQ(ReadField<SHORT>(answer.data(), 16), 0) << "accepted";
    const LONG length = ReadField<LONG>(answer.data(), 20);
    // As the login applies it: an INI text.
    const std::filesystem::path path = platform::testing::InProgramFolder("reply.ini");
    std::ofstream(path, std::ios::binary) << answer.substr(24, static_cast<size_t>(length));
    char value[1024] = "";
    GetPrivateProfileString("行情服务器地址", "港股-演示", "", value, sizeof value, path.string().c_str());
    EXPECT_STREQ(value, "127.0.0.1:40100,1");
    GetPrivateProfileString("行情服务器地址", "期货-演示", "", value, sizeof value, path.string().c_str());
    EXPECT_STREQ(value, "127.0.0.1:40100,1");
    GetPrivateProfileString("用户权限", "限制查看", "", value, sizeof value, path.string().c_str());
    EXPECT_EQ(std::string(value).rfind("market=1100;1200;2100;2300;4200;4500;8100|FunList=1;2;", 0), 0u)
        << value;
    GetPrivateProfileString("资讯路径-演示资讯", "港股F10资讯路径", "", value, sizeof value,
                            path.string().c_str());
    EXPECT_NE(std::string(value).find(";txt"), std::string::npos);
    GetPrivateProfileString("财经资讯", "要闻精选", "", value, sizeof value, path.string().c_str());
    EXPECT_STREQ(value, "news/top;资讯");

    // The futures channel's login is answered in its own type and applies nothing.
    const std::string futures = DemoLoginAnswer(40100, 0x0108);
    EXPECT_EQ(ReadField<WORD>(futures.data(), 0), 0x0108);
    EXPECT_EQ(ReadField<LONG>(futures.data(), 20), 0);
}

// One request of every type the model answers.
std::vector<std::string> EveryNewRequest(const DemoModel& model) {
    const CodeInfo hongKong = MakeInitCode(
        0x2100,
        model.Instruments()[static_cast<size_t>(model.Constituents(model.Find(0x2300, "HKI"))[0])].code);
    AskDataHead head{};
    head.type = 0x0A05;
    head.count = 1;
    return {DemoRankingRequest(0x1101, 0x001, 0, 20),
            DemoPanelRankingRequest(0x1101, 5, 0x1FF, 0),
            DemoBlockRankingRequest("1B0003", 0x100, 0, 20),
            DemoInfoRequest(MakeInitCode(0x1201, "000008"),
                            "%sF10资讯路径;演示资讯;深证F10资讯路径;infopath.ini"),
            std::string(reinterpret_cast<const char*>(&head), sizeof head) + DemoBytes(hongKong),
            DemoTypedRequest(0x0A0C, DemoBytes<LONG>(0) + DemoBytes<LONG>(0) + DemoBytes<LONG>(0) +
                                         DemoBytes<LONG>(50)),
            DemoAccountRequest(kDemoServiceListFunction),
            DemoDownloadRequest(1, 16, 0xFFFFFFFF, 0xFFFFFFFF, {MakeInitCode(0x4200, "CU2702")}),
            DemoTypedRequest(0x0E0A, std::string(272, '\0')),
            DemoTypedRequest(0x0A03, DemoBytes(MakeInitCode(0x4500, "IF2701")))};
}

TEST_F(DemoAnswersTest, TheSameSeedAndDateGiveTheSameAnswersAndAnotherSeedOthers) {
    const DemoModel again(7, 20261216), other(8, 20261216);
    DemoQuoteServer second(again), third(other);
    for (const std::string& request : EveryNewRequest(model)) {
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
}

TEST_F(DemoAnswersTest, MalformedRequestsAreRefusedWithoutHarm) {
    for (const std::string& request : EveryNewRequest(model)) {
        // Every cut of the request: too short for its fields, or with a count that overruns it.
        for (size_t length = sizeof(AskDataHead); length < request.size(); length += 7) {
            DemoQuoteServer::Session cut = LoggedIn();
            server.Answer(cut, request.substr(0, length));
        }
        std::string lying = request;
        WriteField<SHORT>(lying.data(), 16, 0x7FFF);
        DemoQuoteServer::Session liar = LoggedIn();
        server.Answer(liar, lying);
    }
    // The download with more codes than it carries is refused and counted.
    std::string download =
        DemoDownloadRequest(1, 16, 0xFFFFFFFF, 0xFFFFFFFF, {MakeInitCode(0x1101, "600000")});
    WriteField<DWORD>(download.data(), 42, 1000);
    EXPECT_TRUE(Ask(download).empty());
    EXPECT_EQ(session.badPackets, 1);
    EXPECT_TRUE(Ask(DemoRankingRequest(0x1101, 0x001, 0, 10).substr(0, 26)).empty());
    EXPECT_EQ(session.badPackets, 2);
}

} // namespace
