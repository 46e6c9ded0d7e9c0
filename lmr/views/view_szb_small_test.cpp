// The daily-bar file page: its request, the merge of day-bar answers into the instrument's file in
// "LMEDATA\", written whole or not at all, and the notice to the window that waits for it.
#include "lmr/views/view_szb_small.h"

#include "lmr/chart/kline/kline_answer_reader.h"

#include "lmr/views/views_test_support.h"

#include "common/config/comm_notify_record.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bar_records.h"
#include "common/stock/stock_test_util.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/native_path.h"
#include "platform/base/win_time.h"

#include <filesystem>
#include <fstream>

using namespace views_testing;
using platform::testing::RunUntilIdle;

namespace {

StockDay Bar(DWORD date, LONG close) {
    StockDay bar{};
    bar.date = date;
    bar.open = bar.high = bar.low = bar.close = close;
    bar.volume = 100;
    bar.amount = 2000;
    return bar;
}

DayBarFileRecord FileRecord(LONG date, float close) {
    return DayBarFileRecord{date, close, close, close, close, 1, 1};
}

std::vector<LONG> DatesOf(const std::vector<DayBarFileRecord>& records) {
    std::vector<LONG> dates;
    for (const DayBarFileRecord& record : records)
        dates.push_back(record.date);
    return dates;
}

// Notes the notices it is posted.
class NoticeWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CommDataMessage())
            notices.emplace_back(wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<WPARAM, LPARAM>> notices;
};

class ViewSzbSmallTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        page = MakeView<CViewSzbSmall>(CRect(0, 0, 200, 40));
        ASSERT_TRUE(notice.CreateEx(0, nullptr, "notice", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
        page->SetNotify(notice.m_hWnd, name, 77);
    }
    void TearDown() override {
        notice.DestroyWindow();
        PageFrameTest::TearDown();
    }
    // A day-bar answer of the type for the requester with the bars, oldest first, as the server sends
    // them (32 bytes a bar); the count it names is the bars' unless one is given.
    int Deliver(const std::vector<StockDay>& bars, WORD type = 0x0400, DWORD key = 0,
                const char* codeText = "600000", DWORD kind = kCommDataWholePacket, int namedCount = -1) {
        std::string bytes(20, '\0');
        std::memcpy(bytes.data(), &type, 2);
        const DWORD requester = key != 0 ? key : page->GetAskToken();
        std::memcpy(bytes.data() + 4, &requester, 4);
        const CodeInfo code = MakeCode(0x1101, codeText);
        std::memcpy(bytes.data() + 8, &code, 8);
        const int count = namedCount >= 0 ? namedCount : static_cast<int>(bars.size());
        std::memcpy(bytes.data() + 16, &count, 4);
        for (const StockDay& bar : bars)
            bytes.append(reinterpret_cast<const char*>(&bar), kSentBarSize);
        CommNotifyRecord record{};
        record.dwDataKind = kind;
        record.pData = bytes.data();
        record.dwDataLength = static_cast<DWORD>(bytes.size());
        return page->OnAcceptData(0, &record);
    }
    std::string FilePath() {
        return platform::NativePath(static_cast<LPCSTR>(CViewSzbSmall::FileFolder())) + "1-600000.dat";
    }
    void WriteFile(const std::vector<DayBarFileRecord>& records, size_t extraBytes = 0) {
        std::filesystem::create_directories(std::filesystem::path(FilePath()).parent_path());
        std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(records.data()),
                  static_cast<std::streamsize>(records.size() * sizeof(DayBarFileRecord)));
        out << std::string(extraBytes, 'x');
    }

    CViewSzbSmall* page = nullptr;
    NoticeWindow notice;
    char name[CViewSzbSmall::kNameBufferSize] = {};
};

TEST(DayBarFileTest, AShanghaiStockIsFileOneAndTheOthersFileZero) {
    EXPECT_EQ("1-600000.dat", DayBarFileName(MakeCode(0x1101, "600000")));
    EXPECT_EQ("1-1A0001.dat", DayBarFileName(MakeCode(0x1100, "1A0001")));
    EXPECT_EQ("0-000001.dat", DayBarFileName(MakeCode(0x1201, "000001")));
    EXPECT_EQ("0-IF2401.dat", DayBarFileName(MakeCode(0x4101, "IF2401")));
}

TEST(DayBarFileTest, AnAnswerMergesIntoTheFileNewestFirst) {
    const std::vector<DayBarFileRecord> file = {FileRecord(20240103, 5), FileRecord(20240102, 4)};
    const StockDay bars[] = {Bar(20240103, 6000), Bar(20240104, 7000), Bar(20240105, 8000)};
    const std::vector<DayBarFileRecord> merged = MergeDayBars(file, bars, 3, 1000);
    EXPECT_EQ((std::vector<LONG>{20240105, 20240104, 20240103, 20240102}), DatesOf(merged));
    EXPECT_FLOAT_EQ(6.0f, merged[2].close) << "the answer's bar replaces the file's day";
    EXPECT_FLOAT_EQ(4.0f, merged[3].close);
    EXPECT_FLOAT_EQ(10.0f, merged[0].volume) << "volume in tens";
}

TEST(DayBarFileTest, TheRequestAsksForTheDaysSinceTheStartAtLeastTen) {
    const time_t now = CTime(2024, 3, 1, 15, 0, 0).GetTime();
    const struct {
        LONG start;
        int count;
    } cases[] = {{0, 32000}, {20240229, 10}, {20240101, 60}, {19000101, 32000}, {20250101, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(c.count, DayBarRequestCount(c.start, now)) << c.start;
}

TEST_F(ViewSzbSmallTest, TheRequestIsFortyFourBytesOfDayBars) {
    StockUserInfo stock;
    stock.code = MakeCode(0x1101, "600000");
    std::vector<StockUserInfo*> stocks = {&stock};
    AskPacketList packets;
    std::vector<int> lengths;
    int length = -1;
    page->MakeAsk(nullptr, 9, &length, 0, &stocks, &packets, &lengths);
    ASSERT_EQ(1u, packets.size());
    ASSERT_EQ(44u, packets[0].size());
    WORD type = 0, bars = 0, codes = 0;
    std::memcpy(&type, packets[0].data(), 2);
    std::memcpy(&codes, packets[0].data() + 16, 2);
    std::memcpy(&bars, packets[0].data() + 28, 2);
    EXPECT_EQ(0x0402, type);
    EXPECT_EQ(9, packets[0][2]);
    EXPECT_EQ(3, codes);
    EXPECT_EQ(32000, bars);
    packets.clear();
    stocks.clear();
    page->MakeAsk(nullptr, 9, &length, 0, &stocks, &packets, &lengths);
    EXPECT_TRUE(packets.empty()) << "no instrument, no request";
}

TEST_F(ViewSzbSmallTest, AnAnswerRewritesTheFileAndTellsTheWaitingWindow) {
    WriteFile({FileRecord(20240103, 5), FileRecord(20240102, 4)});
    EXPECT_EQ(4, Deliver({Bar(20240103, 6000), Bar(20240104, 7000), Bar(20240105, 8000)}));
    const std::vector<DayBarFileRecord> stored = ReadDayBarFile(CViewSzbSmall::FileFolder() + "1-600000.dat");
    EXPECT_EQ((std::vector<LONG>{20240105, 20240104, 20240103, 20240102}), DatesOf(stored));
    EXPECT_STREQ("1-600000.dat", name);
    RunUntilIdle();
    ASSERT_EQ(1u, notice.notices.size());
    EXPECT_EQ(77u, notice.notices[0].first);
    EXPECT_EQ(reinterpret_cast<LPARAM>(name), notice.notices[0].second);
}

TEST_F(ViewSzbSmallTest, OtherAnswersAndAFileOfTheWrongLengthAreNotMerged) {
    WriteFile({FileRecord(20240102, 4)});
    EXPECT_EQ(0, Deliver({Bar(20240105, 8000)}, 0x0401)) << "another request type";
    EXPECT_EQ(0, Deliver({Bar(20240105, 8000)}, 0x0400, page->GetAskToken() + 1)) << "another requester";
    EXPECT_EQ(0, Deliver({Bar(20240105, 8000)}, 0x0400, 0, "600000", kCommDataPartial))
        << "a part of the answer";
    EXPECT_EQ(
        0, Deliver({Bar(20240104, 7000), Bar(20240105, 8000)}, 0x0400, 0, "600000", kCommDataWholePacket, 3))
        << "a count past the bars that came";
    EXPECT_EQ((std::vector<LONG>{20240102}),
              DatesOf(ReadDayBarFile(CViewSzbSmall::FileFolder() + "1-600000.dat")));
    WriteFile({FileRecord(20240102, 4)}, 3);
    EXPECT_EQ(1, Deliver({Bar(20240105, 8000)})) << "a file of a wrong length counts as empty";
    RunUntilIdle();
}

TEST_F(ViewSzbSmallTest, AFileThatCannotBeWrittenStaysAsItWasAndNoNoticeGoes) {
    WriteFile({FileRecord(20240102, 4)});
    // The file is written beside itself first: a folder in that place makes the write fail.
    std::filesystem::create_directories(FilePath() + ".tmp");
    EXPECT_EQ(0, Deliver({Bar(20240105, 8000)}));
    EXPECT_EQ((std::vector<LONG>{20240102}),
              DatesOf(ReadDayBarFile(CViewSzbSmall::FileFolder() + "1-600000.dat")));
    RunUntilIdle();
    EXPECT_TRUE(notice.notices.empty());
    std::filesystem::remove_all(FilePath() + ".tmp");
}

TEST_F(ViewSzbSmallTest, ACodeThatIsNoPlainFileNameWritesNothing) {
    // "1-a/../z.dat" would name "z.dat" beside the folder "1-a".
    const std::string folder = platform::NativePath(static_cast<LPCSTR>(CViewSzbSmall::FileFolder()));
    std::filesystem::create_directories(folder + "1-a");
    EXPECT_EQ(0, Deliver({Bar(20240105, 8000)}, 0x0400, 0, "a/../z"));
    EXPECT_FALSE(std::filesystem::exists(folder + "z.dat"));
    RunUntilIdle();
    EXPECT_TRUE(notice.notices.empty());
    std::filesystem::remove_all(folder + "1-a");
}

} // namespace
