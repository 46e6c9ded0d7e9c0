/*
 * Runs the merger on small bar files in a test program folder and checks both the returned text
 * and the blocks written. A hidden window stands in for the installation window and hands out the
 * flag that lets a run go on or stop. The fixture writes three day files, and MergedBlocks parses
 * the output on its own, so the layout is checked without the merger's code. One test also reads
 * the result back through CDfxFile. The flag and the instrument selection are shared by the whole
 * process, so SetUp resets both.
 */
#include "common/store/data_merger.h"

#include "common/config/config_test_support.h"
#include "common/config/download_data_msg_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bar_records.h"
#include "common/stock/selected_instruments.h"
#include "common/stock/stock_test_util.h"
#include "common/store/local_data_path.h"
#include "common/store/vendor_data_files.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Static, because the merger keeps reading the flag through its address after the window procedure
// has returned.
InstallContinueFlag& MergerKeepGoing() {
    static InstallContinueFlag flag{1};
    return flag;
}

// Only the start record is answered with the flag's address, which WriteFile casts back to a
// pointer; working records get 0.
LRESULT CALLBACK MergerProgressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::DownloadDataMessage() && wParam == 2) {
        const auto* param = reinterpret_cast<const DownloadDataMsgParam*>(lParam);
        return param->state == kInstallStart ? reinterpret_cast<LRESULT>(&MergerKeepGoing()) : 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// All four prices equal close and the last three values are the same in each bar, so close alone
// tells two bars of one date apart.
StockDay MergerBar(DWORD date, LONG close) {
    return StockDay{date, close, close, close, close, close * 10, static_cast<DWORD>(close), 5, 6, 7};
}

// Stores under the path that BuildLocalPath gives for writing, replacing an older file. A failed
// ASSERT_TRUE leaves only this helper, and the test itself goes on.
void PutMergerBars(WORD market, const char* code, const std::vector<StockDay>& bars,
                   SHORT period = kPeriodDay) {
    const CodeInfo info = MakeCode(market, code);
    const CString path = BuildLocalPath(&info, period, kPathStore, CString(), nullptr);
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    file.Write(bars.data(), static_cast<UINT>(bars.size() * sizeof(StockDay)));
}

// The dates are raw stamps, so for minute bars they still carry hour and minute.
struct MergedBlock {
    WORD market;
    std::string code;
    std::vector<DWORD> dates;
};

// The blocks of the written file as the ".dfx" layout gives them.
std::vector<MergedBlock> MergedBlocks(const CString& path, LONG* fileCount = nullptr) {
    // A file that cannot be opened gives an empty list, just like one without blocks.
    std::vector<MergedBlock> blocks;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        return blocks;
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    // The count follows the 4-byte magic and the 8-byte creation time; the first block starts
    // behind the 20-byte header.
    if (fileCount)
        std::memcpy(fileCount, bytes.data() + 12, 4);
    size_t at = 20;
    // The 8-byte closing mark is too short for a block head and so ends the loop.
    while (at + 28 <= bytes.size()) {
        LONG marker = 0, length = 0;
        std::memcpy(&marker, bytes.data() + at, 4);
        std::memcpy(&length, bytes.data() + at + 24, 4);
        if (marker != -1 || length <= 0)
            break;
        MergedBlock block{};
        std::memcpy(&block.market, bytes.data() + at + 4, 2);
        // A six-character code fills its field with no terminator, so the length has to be limited
        // to 6.
        block.code = std::string(bytes.data() + at + 6, strnlen(bytes.data() + at + 6, 6));
        for (LONG r = 0; r < length / 30; ++r) {
            DWORD date = 0;
            std::memcpy(&date, bytes.data() + at + 28 + r * 30, 4);
            block.dates.push_back(date);
        }
        blocks.push_back(block);
        at += 28 + static_cast<size_t>(length);
    }
    return blocks;
}

class DataMergerTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        ResetDataFolders();
        SelectedInstrumentList().clear();
        MergerKeepGoing().store(1);
        window = platform::testing::CreateHiddenLoggingWindow("MergerProgress", MergerProgressProc);
        output = GetAppPath() + "out.dfx";
        PutMergerBars(0x1101, "600000",
                      {MergerBar(20240104, 1), MergerBar(20240105, 2), MergerBar(20240108, 3)});
        // The repeated 20240105 and the late 20240102 are deliberate test data: they show which
        // bar of a date is taken and whether the output follows the date list or the file.
        PutMergerBars(0x1101, "600036",
                      {MergerBar(20240105, 4), MergerBar(20240105, 5), MergerBar(20240102, 6)});
        PutMergerBars(0x1201, "000001", {MergerBar(20240106, 7)});
    }
    void TearDown() override {
        DestroyWindow(window);
        // The list holds addresses of instruments local to a test, which no longer exist by now.
        SelectedInstrumentList().clear();
    }
    // Each call uses a new merger, so neither the file list nor the all-dates flag carries over
    // between runs.
    CString Merge(LONG first, LONG count, BOOL minute = FALSE) {
        CDataMerger merger;
        merger.SetProgressTarget(window, messages::DownloadDataMessage());
        MergeRequest request;
        request.firstDate = first;
        request.countOrLast = count;
        request.outputPath = output;
        request.minuteBars = minute;
        return merger.Generate(request);
    }

    HWND window = nullptr;
    CString output;
};

TEST_F(DataMergerTest, DatesByCountOrLastDateOneBlockPerFile) {
    const CString ok = "^_^ 数据生成成功,结果文件:" + output + "\r\n\r\n";
    // Covers the 5th to the 7th, so each of the three files contributes exactly one bar.
    EXPECT_EQ(ok, Merge(20240105, 3));
    LONG count = 0;
    std::vector<MergedBlock> blocks = MergedBlocks(output, &count);
    EXPECT_EQ(3, count);
    ASSERT_EQ(3u, blocks.size());
    // 4352 is 0x1100: the block carries the market group, not the 0x1101 under which the bars were
    // stored.
    EXPECT_EQ(4352, blocks[0].market);
    EXPECT_EQ("600000", blocks[0].code);
    EXPECT_EQ((std::vector<DWORD>{20240105}), blocks[0].dates);
    EXPECT_EQ(4352, blocks[1].market);
    EXPECT_EQ((std::vector<DWORD>{20240105}), blocks[1].dates) << "the first bar of a date";
    EXPECT_EQ(4608, blocks[2].market);
    EXPECT_EQ((std::vector<DWORD>{20240106}), blocks[2].dates) << "a Saturday is listed too";

    // The second number has eight digits and is therefore taken as the last date.
    EXPECT_EQ(ok, Merge(20240102, 20240108));
    blocks = MergedBlocks(output);
    ASSERT_EQ(3u, blocks.size());
    EXPECT_EQ((std::vector<DWORD>{20240104, 20240105, 20240108}), blocks[0].dates);
    EXPECT_EQ((std::vector<DWORD>{20240102, 20240105}), blocks[1].dates) << "in date order";
}

TEST_F(DataMergerTest, AllDatesKeepEachFilesOwnOrderAndReadBackAsDfx) {
    // A count of 0 asks for all dates. The first date has no effect here, as the first listed file
    // can be read.
    EXPECT_EQ("^_^ 数据生成成功,结果文件:" + output + "\r\n\r\n", Merge(20020101, 0));
    const std::vector<MergedBlock> blocks = MergedBlocks(output);
    ASSERT_EQ(3u, blocks.size());
    EXPECT_EQ((std::vector<DWORD>{20240104, 20240105, 20240108}), blocks[0].dates);
    EXPECT_EQ((std::vector<DWORD>{20240105, 20240102}), blocks[1].dates);
    EXPECT_EQ((std::vector<DWORD>{20240106}), blocks[2].dates);
    CDfxFile reader;
    ASSERT_EQ(1, reader.OpenSource(output, nullptr));
    BYTE request[28] = {};
    // 600036 has three stored bars but two dates, so two bars of 40 bytes come back, 80 in all,
    // though the export holds 30 bytes for each.
    const CodeInfo code = MakeCode(0x1101, "600036");
    std::memcpy(request + 20, &code, 8);
    CHqDataBuffer* bars = reader.ReadStockBars(request, 1);
    ASSERT_NE(nullptr, bars);
    ASSERT_EQ(80, bars->Size());
    StockDay expected = MergerBar(20240105, 4);
    // These fields are not carried by the export, so the reader returns fixed values in place of
    // the stored ones.
    expected.settlement = 0x7FFFFFFF;
    expected.markWord = expected.markValue = 0;
    EXPECT_EQ(0, std::memcmp(&expected, bars->Data(), sizeof(StockDay)));
}

TEST_F(DataMergerTest, OneDateNoMatchStopAndSelection) {
    // Only 600000 has a bar on this date; the other two files were read but add no block.
    EXPECT_EQ("^_^ 数据生成成功!\r\n\r\n^_^ 结果文件:" + output + "!\r\n\r\n", Merge(20240108, 1));
    EXPECT_EQ(1u, MergedBlocks(output).size());
    EXPECT_EQ(":-( 没有找到任何数据,生成 " + output + " 失败!\r\n\r\n", Merge(20230101, 1));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributes(output)) << "the one-date writer deletes it";
    EXPECT_EQ(":-( 没有找到任何数据,生成 " + output + " 失败!\r\n\r\n", Merge(20230101, 2));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributes(output)) << "the several-dates writer keeps it";
    EXPECT_EQ(CString("^_^ 请您告诉我您要将结果输出到何处?\r\n\r\n或者您指定的日期为无效日期\r\n\r\n"),
              Merge(20240231, 1));
    // Cleared before the run starts, so the first poll already stops it, after the output was
    // created. That is why the file has to be gone afterwards.
    MergerKeepGoing().store(0);
    EXPECT_EQ("O_O 用户终止生成" + output + "\r\n\r\n", Merge(20240105, 3));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributes(output));
    MergerKeepGoing().store(1);

    // The selection keeps the address, so the instrument must live until the merge is done.
    StockUserInfo chosen{};
    chosen.code = MakeCode(0x1201, "000001");
    SelectedInstrumentList().push_back(&chosen);
    EXPECT_EQ("^_^ 数据生成成功,结果文件:" + output + "\r\n\r\n", Merge(20240105, 3));
    LONG count = 0;
    const std::vector<MergedBlock> blocks = MergedBlocks(output, &count);
    EXPECT_EQ(1, count);
    ASSERT_EQ(1u, blocks.size());
    EXPECT_EQ(4608, blocks[0].market);
}

TEST_F(DataMergerTest, MinuteBarsMatchTheWholeDate) {
    // The stamps stand for 20240105 twice, then 20230105 and 20240108: 3301050935 / 10000 +
    // 19900000 = 20230105. Both bars of the asked day must come out, where day bars would give
    // only the first.
    PutMergerBars(0x1101, "600000",
                  {MergerBar(3401050935u, 1), MergerBar(3401050940u, 2), MergerBar(3301050935u, 3),
                   MergerBar(3401080935u, 4)},
                  kPeriodMinute5);
    EXPECT_EQ("^_^ 数据生成成功!\r\n\r\n^_^ 结果文件:" + output + "!\r\n\r\n", Merge(20240105, 1, TRUE));
    const std::vector<MergedBlock> blocks = MergedBlocks(output);
    ASSERT_EQ(1u, blocks.size());
    EXPECT_EQ((std::vector<DWORD>{3401050935u, 3401050940u}), blocks[0].dates) << "not the same day of 2023";
}

} // namespace
