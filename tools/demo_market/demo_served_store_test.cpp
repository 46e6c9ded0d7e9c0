// The demo server over a generated store: every request the store answers from the files gets the
// store's bytes from the server, plain and in wrapped containers; the server-shaped bars carry the
// store's bars record by record; answers filed into an emptied store give back the generator's files.
#include "common/store/keyed_block_file.h"
#include "common/store/store_answer.h"
#include "platform/base/native_path.h"
#include "tools/demo_market/demo_intraday.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_store_answers.h"
#include "tools/demo_market/demo_store_test_support.h"
#include "tools/demo_market/demo_store_writer.h"
#include "tools/demo_market/demo_wire_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// A request for one instrument: the head naming it, its code again at 20, then the body's further
// bytes; the count covers the body in 8-byte units.
std::string DemoCodeRequest(WORD type, const CodeInfo& code, const std::string& more = {}) {
    // The count below is a whole division, so the further bytes must come in eights or the rest
    // goes uncounted: the 8-byte code plus 8 more bytes give 2. The serial of 9 is there to be
    // found again in an answer, as the limits test does.
    AskDataHead head{};
    head.type = type;
    head.serial = 9;
    head.code = code;
    std::string body(reinterpret_cast<const char*>(&code), sizeof code);
    body += more;
    head.count = static_cast<SHORT>(body.size() / 8);
    return std::string(reinterpret_cast<const char*>(&head), sizeof head) + body;
}

// Builds a bar request whose body is one BarRequestBody, with the code in both head and body. Unit
// 0x10 with multiplier 1 asks for days, with 7 for weeks.
std::string DemoBarRequest(WORD type, const CodeInfo& code, WORD unit, SHORT multiplier, WORD wanted) {
    BarRequestBody body{};
    body.periodCount = multiplier;
    body.periodUnit = unit;
    body.wanted = wanted;
    body.code = code;
    AskDataHead head{};
    head.type = type;
    head.code = code;
    // A negative count gives the body's length in bytes.
    head.count = -static_cast<SHORT>(sizeof body);
    return std::string(reinterpret_cast<const char*>(&head), sizeof head) +
           std::string(reinterpret_cast<const char*>(&body), sizeof body);
}

// The order-book snapshots of the trade date: the whole day's, none skipped.
std::string DemoSnapshotRequest(const CodeInfo& code) {
    return DemoCodeRequest(0x0602, code,
                           ValueBytes<WORD>(0) + ValueBytes<WORD>(kDemoDayPoints) + ValueBytes<LONG>(0));
}

// Sets a generated store beside a server over the same model, so that a test can put one question
// to both and compare the bytes. The server is held by pointer because it is made only after the
// store has been written; the model is declared before it and so outlives it.
class DemoServedStoreTest : public DemoStoreTestBase {
protected:
    void SetUp() override {
        DemoStoreTestBase::SetUp();
        // A failed write ends SetUp here with no server; the framework then skips the test body
        // but still runs TearDown, where resetting an empty pointer does nothing.
        ASSERT_TRUE(WriteDemoStore(model));
        server = std::make_unique<DemoQuoteServer>(model);
    }
    void TearDown() override {
        // The server goes first, so it no longer runs when the base class tears its own part down.
        server.reset();
        DemoStoreTestBase::TearDown();
    }

    DemoModel model{7, 20261216};
    std::unique_ptr<DemoQuoteServer> server;
    const CodeInfo stock = MakeBlankPaddedCode(0x1101, "600000");
    const CodeInfo index = MakeBlankPaddedCode(0x1100, "1A0001");
};

TEST_F(DemoServedStoreTest, AnIndexsPointsAndAStocksLimitsAreAnswered) {
    DemoWireClient client(server->Port());
    client.LogIn();
    // The index's points of the day, with its stocks rising and falling, the totals running.
    client.Send(DemoCodeRequest(0x0605, index));
    const std::vector<std::string> minutes = client.Collect();
    ASSERT_EQ(minutes.size(), 1u);
    ASSERT_EQ(ReadField<WORD>(minutes[0].data(), 0), 0x0605);
    ASSERT_EQ(ReadField<WORD>(minutes[0].data(), 16), kDemoDayPoints);
    ASSERT_EQ(minutes[0].size(), 20u + 16u * kDemoDayPoints);
    const int at = model.Find(index.market, DemoCodeText(index));
    // The expected points are computed here from the model's newest day bar and compared as raw
    // memory, so DemoIndexMinute must keep the 16-byte layout of the record on the wire.
    const std::vector<DemoIndexMinute> expected = DemoIndexMinutes(model, at, model.DayBars(at).back());
    EXPECT_EQ(0, std::memcmp(minutes[0].data() + 20, expected.data(), 16u * kDemoDayPoints));
    const DemoIndexMinute& last = expected.back();
    // The totals run through the day, so the last point has to end on the day bar's volume.
    EXPECT_EQ(last.totalVolume, model.DayBars(at).back().volume);
    EXPECT_GT(last.rising + last.falling, 0);
    for (size_t i = 1; i < expected.size(); ++i) {
        EXPECT_GE(expected[i].totalVolume, expected[i - 1].totalVolume) << i;
        EXPECT_GE(expected[i].totalAmount, expected[i - 1].totalAmount) << i;
    }

    // The limits: ten per cent either side of the stock's reference, as floats in price units.
    client.Send(DemoCodeRequest(0x0207, stock));
    const std::vector<std::string> limits = client.Collect();
    ASSERT_EQ(limits.size(), 1u);
    ASSERT_EQ(limits[0].size(), 36u);
    EXPECT_EQ(ReadField<BYTE>(limits[0].data(), 2), 9) << "the request's serial";
    const LONG reference = model.PreviousClose(model.Find(stock.market, DemoCodeText(stock)));
    // The tenth is cut to a whole number before it is added or taken off: a reference of 1234
    // gives 123, so the limits are 1357 and 1111.
    EXPECT_EQ(ReadField<float>(limits[0].data(), 28), static_cast<float>(reference + reference / 10));
    EXPECT_EQ(ReadField<float>(limits[0].data(), 32), static_cast<float>(reference - reference / 10));
    // An unknown instrument gets no answer.
    client.Send(DemoCodeRequest(0x0207, MakeBlankPaddedCode(0x1101, "699999")));
    client.Send(DemoCodeRequest(0x0207, index));
    // The unknown code was sent first and the index second: exactly one answer, carrying the
    // index's zero limit, shows that the unknown code was passed over.
    const std::vector<std::string> more = client.Collect();
    ASSERT_EQ(more.size(), 1u);
    EXPECT_EQ(ReadField<float>(more[0].data(), 28), 0.0f) << "an index has no limits";
}

TEST_F(DemoServedStoreTest, TheStoreAnswersGoOutAsTheStoreBuildsThem) {
    const std::string tickRange = ValueBytes<WORD>(2) + ValueBytes<WORD>(5) + ValueBytes<LONG>(0);
    const std::vector<std::string> requests = {
        DemoBarRequest(0x0402, stock, 0x10, 1, 50),
        DemoBarRequest(0x0400, stock, 0x30, 1, 100),
        DemoBarRequest(0x0402, index, 0xC0, 1, 30),
        DemoCodeRequest(0x0303, stock),
        DemoCodeRequest(0x060B, stock),
        DemoCodeRequest(0x0702, index),
        DemoCodeRequest(0x0703, index),
        DemoCodeRequest(0x0704, index),
        DemoCodeRequest(0x0705, index),
        DemoCodeRequest(0x0706, index),
        DemoCodeRequest(0x0305, stock),
        DemoCodeRequest(0x0601, stock),
        DemoCodeRequest(0x0603, stock, ValueBytes<WORD>(10) + std::string(6, '\0')),
        DemoCodeRequest(0x0604, stock, tickRange),
        DemoCodeRequest(0x0606, stock),
        DemoSnapshotRequest(stock),
        DemoCodeRequest(0x0802, stock),
        DemoRequest(0x0E05, {stock, index}),
        DemoCodeRequest(0x0304, stock, ValueBytes<LONG>(0) + std::string(4, '\0')),
        DemoCodeRequest(0x0605, index),
    };
    DemoWireClient client(server->Port());
    client.LogIn();
    DemoStoreAnswers store;
    std::vector<std::string> expected;
    for (const std::string& request : requests) {
        // Each request is answered twice, by the store in this process and by the server over the
        // wire. Whole answer lists are compared, so an extra packet fails as well as a wrong byte.
        const std::vector<std::string> answers =
            store.Answer(reinterpret_cast<const BYTE*>(request.data()), request.size());
        ASSERT_EQ(answers.size(), 1u) << "type " << std::hex << ReadField<WORD>(request.data(), 0);
        client.Send(request);
        EXPECT_EQ(client.Collect(), answers) << "type " << std::hex << ReadField<WORD>(request.data(), 0);
        expected.push_back(answers[0]);
    }
    // The same twenty requests in one container must bring their answers back in request order.
    client.Send(DemoContainer(requests, true));
    EXPECT_EQ(client.Collect(), expected);
    // Position 15 is the snapshot request in the list above; a request put in before it moves this
    // index, which the type check below would catch.
    const std::string& snapshots = expected[15];
    ASSERT_EQ(ReadField<WORD>(snapshots.data(), 0), 0x0602);
    EXPECT_EQ(ReadField<LONG>(snapshots.data(), 24), kDemoDayPoints);
    EXPECT_EQ(snapshots.size(), 28u + 96u * kDemoDayPoints);

    // A sorted page is the store's with the number of instruments sorted at 18.
    AskDataHead head{};
    head.type = 0x0203;
    // The body that follows is 2 + 2 + 2 + 1 + 1 + 2 + 14 = 24 bytes, three units of 8. Its 20 is
    // the number that comes back at 16.
    head.count = 3;
    std::string ranking(reinterpret_cast<const char*>(&head), sizeof head);
    ranking += ValueBytes<WORD>(0x1101) + ValueBytes<SHORT>(10) + ValueBytes<SHORT>(20) +
               ValueBytes<BYTE>(1) + ValueBytes<BYTE>(0) + ValueBytes<WORD>(10049) + std::string(14, '\0');
    const std::vector<std::string> page =
        store.Answer(reinterpret_cast<const BYTE*>(ranking.data()), ranking.size());
    ASSERT_EQ(page.size(), 1u);
    client.Send(ranking);
    const std::vector<std::string> sorted = client.Collect();
    ASSERT_EQ(sorted.size(), 1u);
    EXPECT_EQ(ReadField<WORD>(sorted[0].data(), 16), 20);
    EXPECT_EQ(
        ReadField<WORD>(sorted[0].data(), 18), kDemoStocksPerExchange - [&] {
            // Counts the market's instruments listed after the trade date, each adding 1; they are
            // taken off because they are not sorted yet.
            int late = 0;
            for (const DemoInstrument& instrument : model.Instruments())
                late += instrument.market == 0x1101 && instrument.listedOn > model.TradeDate();
            return late;
        }());
    // Bytes 18 and 19 are the one difference allowed, so the page is compared on either side of
    // them.
    EXPECT_EQ(sorted[0].substr(0, 18), page[0].substr(0, 18));
    EXPECT_EQ(sorted[0].substr(20), page[0].substr(20));

    // A day trend is the store's but for the day block, which leads with the trade date.
    const std::string dayTrend = DemoCodeRequest(0x0E06, stock);
    const std::vector<std::string> stored =
        store.Answer(reinterpret_cast<const BYTE*>(dayTrend.data()), dayTrend.size());
    ASSERT_EQ(stored.size(), 1u);
    client.Send(DemoContainer({dayTrend}, false));
    const std::vector<std::string> served = client.Collect();
    ASSERT_EQ(served.size(), 1u);
    ASSERT_EQ(served[0].size(), stored[0].size());
    EXPECT_EQ(ReadField<LONG>(served[0].data(), 20), model.TradeDate());
    // The day block fills bytes 20 to 43, so the comparison with the store starts at 44; the count
    // at 16 is checked on its own.
    EXPECT_EQ(served[0].substr(44), stored[0].substr(44));
    EXPECT_EQ(ReadField<DWORD>(served[0].data(), 16), static_cast<DWORD>(kDemoDayPoints))
        << "a count of 32 bits";
}

TEST_F(DemoServedStoreTest, ServerBarsCarryTheStoresBarsWithTheirPeriodAndOffsets) {
    DemoWireClient client(server->Port());
    client.LogIn();
    DemoStoreAnswers store;
    struct Case {
        WORD unit;
        SHORT multiplier;
        int period;
    };
    for (const Case& item : {Case{0x10, 1, 6}, Case{0x30, 1, 2}, Case{0xC0, 1, 1}}) {
        // The store is asked under 0x0402 and the server under 0x0E07 for the same 40 bars, so
        // only the framing may differ.
        const std::string local = DemoBarRequest(0x0402, stock, item.unit, 1, 40);
        const std::vector<std::string> stored =
            store.Answer(reinterpret_cast<const BYTE*>(local.data()), local.size());
        ASSERT_EQ(stored.size(), 1u);
        client.Send(DemoBarRequest(0x0E07, stock, item.unit, item.multiplier, 40));
        const std::vector<std::string> served = client.Collect();
        ASSERT_EQ(served.size(), 1u);
        const std::string& bars = served[0];
        ASSERT_EQ(ReadField<WORD>(bars.data(), 0), 0x0E07);
        ASSERT_EQ(ReadField<LONG>(bars.data(), 16), 40);
        EXPECT_EQ(ReadField<LONG>(bars.data(), 24), 40) << "older bars follow from 40";
        EXPECT_EQ(ReadField<LONG>(bars.data(), 28), item.period);
        EXPECT_GT(ReadField<LONG>(bars.data(), 20), 0);
        // The server puts 12 more bytes before the bars, the fields at 20, 24 and 28, so its bars
        // start at 32 where the store's start at 20; from there both must agree to the last byte.
        EXPECT_EQ(bars.substr(32), stored[0].substr(20)) << "period " << item.period;
    }
    // Weeks combine the days; asking for more than there are says nothing is older.
    client.Send(DemoBarRequest(0x0E07, stock, 0x10, 7, 5000));
    const std::vector<std::string> weeks = client.Collect();
    ASSERT_EQ(weeks.size(), 1u);
    EXPECT_EQ(ReadField<LONG>(weeks[0].data(), 24), -1);
    EXPECT_EQ(ReadField<LONG>(weeks[0].data(), 28), 7);
    const LONG count = ReadField<LONG>(weeks[0].data(), 16);
    // A week has at most five trading days, and fewer around holidays, so the weeks come to a
    // little over a fifth of the days and must stay under a quarter: 1200 days give some 240 weeks
    // against a ceiling of 300.
    EXPECT_GT(count, 200);
    EXPECT_LT(count, static_cast<LONG>(model.DayBars(model.Find(0x1101, "600000")).size()) / 4);
    ASSERT_EQ(weeks[0].size(), 32u + 32u * static_cast<size_t>(count));
}

TEST_F(DemoServedStoreTest, AnswersFiledIntoAnEmptiedStoreGiveBackTheGeneratorsFiles) {
    DemoWireClient client(server->Port());
    client.LogIn();
    const std::vector<std::string> requests = {DemoCodeRequest(0x0802, stock),
                                               DemoCodeRequest(0x0304, stock, std::string(8, '\0')),
                                               DemoCodeRequest(0x0601, stock), DemoSnapshotRequest(stock)};
    client.Send(DemoContainer(requests, true));
    // The answers are collected before any file is removed, because the server draws them from
    // this same store.
    const std::vector<std::string> answers = client.Collect();
    ASSERT_EQ(answers.size(), requests.size());
    const std::string paths[] = {platform::NativePath(static_cast<LPCSTR>(
                                     BuildLocalPath(&stock, kFileFinance, kPathStore, CString(), nullptr))),
                                 platform::NativePath(static_cast<LPCSTR>(
                                     BuildLocalPath(&stock, kFileTrend, kPathStore, CString(), nullptr))),
                                 platform::NativePath(static_cast<LPCSTR>(
                                     BuildLocalPath(&stock, kFileTrendBso, kPathStore, CString(), nullptr)))};
    // Each file is read, checked to hold something and then removed, so what stands at these paths
    // afterwards was written by StoreAnswer, and two empty files cannot pass as equal.
    std::vector<std::string> generated;
    for (const std::string& path : paths) {
        generated.push_back(platform::testing::ReadTestFile(path));
        ASSERT_FALSE(generated.back().empty()) << path;
        std::filesystem::remove(path);
    }
    for (const std::string& answer : answers)
        StoreAnswer(reinterpret_cast<const BYTE*>(answer.data()), static_cast<int>(answer.size()));
    // The stored trend keeps the head of the answer it came with, where the store answers under the
    // request's head; the snapshot file notes when it was made.
    const auto comparable = [](size_t i, std::string bytes) {
        // The index counts the paths, not the four requests: 1 is the trend file, whose 16 bytes
        // of head are cut from both sides.
        if (i == 1)
            return bytes.substr(16);
        // The creation time is overwritten with as many zero bytes as it had, so the length and
        // the offsets of later bytes stay as they were.
        if (i == 2)
            bytes.replace(offsetof(KeyedBlockFileHeader, created), sizeof(LONGLONG), sizeof(LONGLONG), '\0');
        return bytes;
    };
    for (size_t i = 0; i < std::size(paths); ++i) {
        const std::string filed = comparable(i, platform::testing::ReadTestFile(paths[i]));
        const std::string made = comparable(i, generated[i]);
        // The equality below decides; this only serves the message. If one file is the start of
        // the other, it points at the shorter one's end. For the trend file it counts from after
        // the 16 bytes cut off, so byte 4 means byte 20 of the file.
        const auto differ = std::mismatch(filed.begin(), filed.end(), made.begin(), made.end());
        EXPECT_TRUE(filed == made) << paths[i] << " differs from byte " << (differ.first - filed.begin())
                                   << ", sizes " << filed.size() << " and " << made.size();
    }
}

} // namespace
