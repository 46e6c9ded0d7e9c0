#include "common/store/uo_disk.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/local_answer_dispatch.h"
#include "common/store/local_data_path.h"
#include "common/store/store_test_support.h"
#include "common/store/uo_trend_file.h"
#include "platform/base/native_path.h"
#include "platform/base/pointer_token.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Answers every routed request with its head and the kind it was routed as.
class EchoAnswers : public LocalAnswerHandler {
public:
    void Answer(LocalAnswerKind kind, CUODisk& store, const BYTE* request, int length) override {
        lengths.push_back(length);
        BYTE answer[kAnswerHeadSize + 1];
        CUODisk::CopyAnswerHead(answer, request);
        answer[kAnswerHeadSize] = static_cast<BYTE>(kind);
        store.SendAnswer(answer, sizeof(answer));
    }
    std::vector<int> lengths;
};

std::string RequestBytes(WORD type, SHORT count, size_t bodySize = 0) {
    std::string bytes(kRequestHeadSize + bodySize, '\0');
    std::memcpy(bytes.data(), &type, 2);
    bytes[2] = 7;
    bytes[3] = 9;
    const DWORD key = 0x11223344;
    std::memcpy(bytes.data() + 4, &key, 4);
    std::memcpy(bytes.data() + 8,
                "\x01\x11"
                "600000",
                8);
    std::memcpy(bytes.data() + 16, &count, 2);
    return bytes;
}

std::string BatchBytes(const std::vector<std::string>& members, std::vector<SHORT> lengths = {}) {
    if (lengths.empty()) {
        for (const std::string& member : members)
            lengths.push_back(static_cast<SHORT>(member.size()));
    }
    std::string bytes(18, '\0');
    const WORD type = kBatchRequestType;
    const SHORT count = static_cast<SHORT>(lengths.size());
    std::memcpy(bytes.data(), &type, 2);
    std::memcpy(bytes.data() + 16, &count, 2);
    for (SHORT length : lengths)
        bytes.append(reinterpret_cast<const char*>(&length), 2);
    for (const std::string& member : members)
        bytes += member;
    return bytes;
}

class LocalStoreTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ResetUserPathCaches();
        ResetDataFolders();
        g_receivedCommRecords.clear();
        window = platform::testing::CreateHiddenLoggingWindow("LocalStoreAnswers", ReceivedCommRecordProc);
        ASSERT_NE(nullptr, window);
        store = std::make_unique<CUODisk>(window, messages::CommDataMessage());
        SetLocalAnswerHandler(&handler);
    }
    void TearDown() override {
        SetLocalAnswerHandler(nullptr);
        store.reset();
        DestroyWindow(window);
    }

    int Answer(const std::string& bytes, int answerAll = 1) {
        return store->AnswerRequest(reinterpret_cast<const BYTE*>(bytes.data()),
                                    static_cast<int>(bytes.size()), answerAll);
    }

    HWND window = nullptr;
    std::unique_ptr<CUODisk> store;
    EchoAnswers handler;
};

TEST_F(LocalStoreTest, EveryAnswerArrivesTwiceWithTheStoreToken) {
    EXPECT_EQ(1, Answer(RequestBytes(0x0201, 1, 8)));
    ASSERT_EQ(2u, g_receivedCommRecords.size());
    for (size_t i = 0; i < 2; ++i) {
        const CommNotifyRecord& record = g_receivedCommRecords[i].record;
        EXPECT_EQ(36u, record.dwSize);
        EXPECT_EQ(kCommNotifyData, record.dwType);
        EXPECT_EQ(0u, record.dwServerKind);
        EXPECT_EQ(17u, record.dwDataLength);
        EXPECT_EQ(store.get(), platform::PointerFromToken(record.dwHandle));
    }
    EXPECT_EQ(1u, g_receivedCommRecords[0].record.dwDataKind);
    EXPECT_EQ(0u, g_receivedCommRecords[0].record.dwSecondLength);
    EXPECT_EQ(4u, g_receivedCommRecords[1].record.dwDataKind);
    EXPECT_EQ(17u, g_receivedCommRecords[1].record.dwSecondLength);
    const std::string& answer = g_receivedCommRecords[0].data;
    EXPECT_EQ(RequestBytes(0x0201, 1).substr(0, 16), answer.substr(0, 16)) << "head copied from the request";
    EXPECT_EQ(static_cast<char>(LocalAnswerKind::QuoteList), answer[16]);
}

TEST_F(LocalStoreTest, RequestSizesAreCheckedAgainstTheirCounts) {
    const auto bytes = [](const std::string& text) { return reinterpret_cast<const BYTE*>(text.data()); };
    const std::string twoCodes = RequestBytes(0x0402, 2, 16);
    EXPECT_EQ(0, store->AnswerOne(bytes(twoCodes), 36, 1));
    EXPECT_EQ(-2, store->AnswerOne(bytes(twoCodes), 35, 1));
    const std::string negative = RequestBytes(0x0402, -30, 8);
    EXPECT_EQ(0, store->AnswerOne(bytes(negative), 28, 1));
    EXPECT_EQ(-2, store->AnswerOne(bytes(negative), 27, 1));
    const std::string empty = RequestBytes(0x0402, 0);
    EXPECT_EQ(0, store->AnswerOne(bytes(empty), 20, 1)) << "count 0 needs no body";
    EXPECT_EQ(-2, store->AnswerOne(bytes(empty), 12, 1));
    EXPECT_EQ((std::vector<int>{36, 28, 20}), handler.lengths) << "each handler gets the given length";

    EXPECT_TRUE(CUODisk::CheckRequest(bytes(twoCodes), 16, 0x0402));
    EXPECT_FALSE(CUODisk::CheckRequest(bytes(twoCodes), 17, 0));
    EXPECT_FALSE(CUODisk::CheckRequest(bytes(twoCodes), 8, 0x0401));
    EXPECT_TRUE(CUODisk::CheckRequest(bytes(negative), 30, 0));
    EXPECT_FALSE(CUODisk::CheckRequest(bytes(negative), 31, 0));
    EXPECT_TRUE(CUODisk::CheckRequest(bytes(empty), 500, 0));
    EXPECT_FALSE(CUODisk::CheckRequest(nullptr, 0, 0));
}

TEST_F(LocalStoreTest, BatchesAnswerAllMembersOrNone) {
    const std::string first = RequestBytes(0x0201, 0);
    const std::string second = RequestBytes(0x0305, 1, 8);
    EXPECT_EQ(1, Answer(BatchBytes({first, second})));
    EXPECT_EQ(4u, g_receivedCommRecords.size());
    g_receivedCommRecords.clear();

    const std::string whole = BatchBytes({first, second});
    const struct {
        const char* what;
        std::string bytes;
    } refused[] = {
        {"members past the end", whole.substr(0, whole.size() - 1)},
        {"length table past the end", BatchBytes({}, {20, 20, 20}).substr(0, 20)},
        {"negative member length", BatchBytes({first, second}, {-20, 68})},
        {"negative count", BatchBytes({first}, {}).replace(16, 2, std::string("\xFF\xFF", 2))},
    };
    for (const auto& c : refused)
        EXPECT_EQ(0, Answer(c.bytes)) << c.what;
    EXPECT_EQ(0, Answer(whole.substr(0, 17))) << "batch head cut";
    EXPECT_EQ(1, Answer(first.substr(0, 12))) << "a single request is taken and refused by its own check";
    EXPECT_TRUE(g_receivedCommRecords.empty());
}

TEST_F(LocalStoreTest, WithoutAnswerAllOnlyInfoTextsAndSettingsListsAreAnswered) {
    for (WORD type : {0x0201, 0x0402, 0x0503, 0x0A08, 0x0A01})
        Answer(RequestBytes(type, 0), 0);
    ASSERT_EQ(2u, g_receivedCommRecords.size()) << "0x0A08 passes but has no answer of its own";
    EXPECT_EQ(static_cast<char>(LocalAnswerKind::InfoText), g_receivedCommRecords[0].data[16]);
    Answer(RequestBytes(0x0A01, 0), 1);
    ASSERT_EQ(4u, g_receivedCommRecords.size());
    EXPECT_EQ(static_cast<char>(LocalAnswerKind::DefaultSettings), g_receivedCommRecords[2].data[16]);
}

TEST(LocalAnswerKindTest, ExactTypesComeBeforeTheirGroups) {
    const struct {
        WORD type;
        LocalAnswerKind kind;
    } cases[] = {
        {0x0F06, LocalAnswerKind::Trend},
        {0x0E07, LocalAnswerKind::Bars},
        {0x1402, LocalAnswerKind::Bars},
        {0x0101, LocalAnswerKind::IndexOverview},
        {0x0102, LocalAnswerKind::None},
        {0x0203, LocalAnswerKind::Ranking},
        {0x0204, LocalAnswerKind::None},
        {0x0305, LocalAnswerKind::Ticks},
        {0x0301, LocalAnswerKind::Trend},
        {0x0402, LocalAnswerKind::Bars},
        {0x0501, LocalAnswerKind::InfoText},
        {0x0603, LocalAnswerKind::TickList},
        {0x0601, LocalAnswerKind::HistoryTicks},
        {0x060B, LocalAnswerKind::TrendVolume},
        {0x0702, LocalAnswerKind::TrendWithQuote},
        {0x0802, LocalAnswerKind::FinanceFile},
        {0x0901, LocalAnswerKind::OtherMarketFile},
        {0x0A01, LocalAnswerKind::DefaultSettings},
        {0x0A02, LocalAnswerKind::None},
        {0x0E05, LocalAnswerKind::PaneRequest},
        {0x2001, LocalAnswerKind::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.kind, LocalAnswerKindOf(c.type)) << std::hex << c.type;
}

TEST(DiskThreadDataTest, EachThreadGetsItsOwnObjectEvenWhenAllComeAtOnce) {
    constexpr int kThreads = 8;
    std::vector<DiskThreadData*> objects(kThreads);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            ++ready;
            while (ready < kThreads) {
            }
            objects[i] = GetDiskThreadData();
            EXPECT_EQ(objects[i], GetDiskThreadData());
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(static_cast<size_t>(kThreads),
              std::set<DiskThreadData*>(objects.begin(), objects.end()).size());
}

} // namespace

namespace {

StockDay StoreTestBar(int i) {
    return StockDay{static_cast<DWORD>(20240101 + i), 100 + i, 110 + i, 90 + i, 105 + i, 1000, 10, 0, 0, 0};
}

class LocalBarReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetToDemoStore();
        body.periodCount = 1;
        body.periodUnit = 16;
        std::memcpy(&body.code,
                    "\x01\x11"
                    "600000",
                    8);
        request = RequestBytes(0x0402, 3, 24);
        path = BuildLocalPath(&body.code, 16, 0, CString(), &body);
    }
    void TearDown() override { FreeAllBourseInfo(); }

    void WriteBars(int count, int extraBytes = 0) {
        std::string bytes;
        for (int i = 0; i < count; ++i) {
            const StockDay bar = StoreTestBar(i);
            bytes.append(reinterpret_cast<const char*>(&bar), sizeof(bar));
        }
        bytes.append(extraBytes, 'x');
        WriteStoredFile(path, bytes);
    }

    // The dates of the bars read, or "null".
    std::string Read(int skip, int wanted, int mode) {
        body.skip = static_cast<WORD>(skip);
        body.wanted = static_cast<WORD>(wanted);
        CDataExtraction::BarList* list =
            reader.ReadData(reinterpret_cast<const BYTE*>(request.data()), &body, mode, 0);
        if (!list)
            return "null";
        std::string dates;
        for (int i = 0; i < list->count; ++i)
            dates += std::to_string(list->bars[i].date % 100) + " ";
        return dates;
    }

    CUODisk reader;
    BarRequestBody body{};
    std::string request;
    CString path;
};

TEST_F(LocalBarReadTest, WantedBarsAreTakenFromTheNewestEnd) {
    WriteBars(5);
    EXPECT_EQ("1 2 3 4 5 ", Read(0, 10, 0));
    EXPECT_EQ("1 2 ", Read(3, 10, 0)) << "skip 3 of 5 leaves the first 2";
    EXPECT_EQ("3 4 ", Read(1, 2, 0));
    EXPECT_EQ("null", Read(5, 2, 0));
    EXPECT_EQ("1 2 3 4 5 ", Read(0, 1, 2));
    EXPECT_EQ("1 2 3 4 5 ", Read(0, 0, 1));
    EXPECT_TRUE(std::filesystem::exists(platform::NativePath(static_cast<LPCSTR>(path))))
        << "reads keep the file";
    BYTE record[28] = {};
    std::memcpy(record + 20,
                "\x01\x11"
                "600000",
                8);
    CDataExtraction::BarList* days = reader.ReadDayBars(record);
    ASSERT_NE(nullptr, days);
    EXPECT_EQ(5, days->count);
}

TEST_F(LocalBarReadTest, FilesWithoutWholeBarsAndRefusedRequestsGiveNothing) {
    EXPECT_EQ("null", Read(0, 10, 0)) << "no file";
    WriteBars(0);
    EXPECT_EQ("null", Read(0, 10, 0)) << "0 bytes";
    WriteBars(1, 1);
    EXPECT_EQ("null", Read(0, 10, 0)) << "41 bytes";
    WriteBars(5);
    EXPECT_EQ("null", Read(1, 10, 2)) << "mode 2 with a skip";
    request = RequestBytes(0x0402, 2, 16);
    EXPECT_EQ("null", Read(0, 10, 0)) << "count announces less than a body";
    EXPECT_EQ(nullptr, reader.ReadData(nullptr, &body, 0, 0));
}

} // namespace

namespace {

class LocalQuoteReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        RegisterDemoMarkets();
    }
    void TearDown() override {
        CloseAllBourseTrendFiles();
        FreeAllBourseInfo();
    }
};

TEST_F(LocalQuoteReadTest, QuoteRecordsAndSnapshotsComeFromTheTrendFile) {
    const CodeInfo code{0x1101, {'6', '0', '0', '0', '3', '6'}};
    CUODisk reader;
    BYTE record[kQuoteRecordSize];
    EXPECT_FALSE(reader.GetQuoteData(&code, record)) << "no trend file yet";
    EXPECT_EQ(nullptr, BuildQuoteSnapshot(&code));

    CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    ASSERT_TRUE(OpenBourseTrendFile(shanghai, FALSE));
    // The stored snapshot begins after the record's 16-byte head: the supplementary record, then the
    // real-time record.
    std::string bytes(kSupplementaryQuoteSize + kRealTimeQuoteCopied, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i + 1);
    ASSERT_EQ(
        1, shanghai->trendFile->WriteStockRecordPart(&code, bytes.data(), 0, static_cast<int>(bytes.size())));

    ASSERT_TRUE(reader.GetQuoteData(&code, record));
    EXPECT_EQ(0, std::memcmp(record + kSupplementaryQuoteOffset, bytes.data(), kSupplementaryQuoteSize));
    QuoteSnapshot* snapshot = BuildQuoteSnapshot(&code);
    ASSERT_NE(nullptr, snapshot);
    EXPECT_EQ("招商银行", snapshot->stock.GetName());
    EXPECT_EQ(0,
              std::memcmp(snapshot->realTime, bytes.data() + kSupplementaryQuoteSize, kRealTimeQuoteCopied));
    EXPECT_EQ(0, std::memcmp(snapshot->supplementary, bytes.data(), kSupplementaryQuoteSize));
    EXPECT_EQ(241, snapshot->trendPoints);
    EXPECT_FALSE(reader.GetQuoteData(nullptr, record));
    EXPECT_EQ(nullptr, BuildQuoteSnapshot(nullptr));
}

} // namespace
