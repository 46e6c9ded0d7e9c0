/*
 * Runs real installations against a temporary program folder and checks the day files, the log
 * text and the progress notices. The fixture writes a small source tree for two markets and opens
 * a hidden window whose procedure records what it receives in a shared watch object. Installations
 * run on a worker thread while the test thread serves that window, as the worker waits for its
 * answers. Switching to a fresh program folder gives an empty store, so equal day files there
 * prove that the bars came through the tested source.
 */
#include "common/store/data_install.h"

#include "common/config/byte_string_test_support.h"
#include "common/config/code_text_item.h"
#include "common/config/config_test_support.h"
#include "common/config/download_data_msg_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_test_util.h"
#include "common/store/install_sources.h"
#include "common/store/local_data_path.h"
#include "common/store/store_test_support.h"
#include "platform/base/file.h"
#include "platform/window/window_test_support.h"

#include <zip.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Copied out of the message, whose parameter block belongs to the sender.
struct InstallProgressStep {
    LONG state;
    LONG value;
    LONG current;
};

// The progress window: keeps every notice and the log, answers the start with its continue flag
// and clears the flag once the stock loop reports the given count.
struct InstallWindowWatch {
    InstallContinueFlag flag{0};
    std::vector<InstallProgressStep> steps;
    std::string log;
    // -1 cancels nothing, as working notices count from 0 upwards.
    LONG cancelAtCurrent = -1;
};

// The window procedure is a plain function and gets no fixture pointer, so it finds the watch
// here. The reference lets the fixture set and clear it.
InstallWindowWatch*& CurrentInstallWatch() {
    static InstallWindowWatch* watch = nullptr;
    return watch;
}

LRESULT CALLBACK InstallWatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    InstallWindowWatch* watch = CurrentInstallWatch();
    if (watch && message == messages::DownloadDataMessage()) {
        // Has to be told apart before the cast below: with 8 the lParam points to the log text,
        // otherwise to a progress block.
        if (wParam == 8) {
            watch->log = static_cast<LPCSTR>(reinterpret_cast<const CodeTextItem*>(lParam)->strText);
            return 0;
        }
        const auto* param = reinterpret_cast<const DownloadDataMsgParam*>(lParam);
        watch->steps.push_back({param->state, param->value, param->current});
        // The message result is the address of the flag, which the run then polls and finally
        // clears. The watch must therefore outlive the worker, which Run ensures by joining it.
        if (param->state == kInstallStart) {
            watch->flag.store(1);
            return reinterpret_cast<LRESULT>(&watch->flag);
        }
        // In the stock loop's notices value is the number of stocks, so a list of five or fewer is
        // not cancelled.
        if (param->state == kInstallWorking && param->current == watch->cancelAtCurrent && param->value > 5)
            watch->flag.store(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Derives the fields from the close, so bars of different closes differ throughout: 100 gives open
// 95, high 110, low 90, amount 300 and volume 700.
StockDay InstallBar(DWORD date, LONG close) {
    return StockDay{
        date,       close - 5, close + 10, close - 10, close, close * 3, static_cast<DWORD>(close * 7),
        0x7FFFFFFF, 0,         0};
}

std::string InstallBarBytes(const std::vector<StockDay>& bars) {
    std::string bytes;
    for (const StockDay& bar : bars)
        bytes += ValueBytes(bar);
    return bytes;
}

class DataInstallTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        source = UseTestProgramFolder() + "source\\";
        RegisterDemoMarkets();
        CurrentInstallWatch() = &watch;
        window = platform::testing::CreateHiddenLoggingWindow("InstallWatch", InstallWatchProc);
        // Forgets a window left by an earlier test; otherwise InstallDataFiles would keep using it
        // and ignore the one in the request.
        SetInstallWindow(nullptr);
        WriteStoredFile(source + "XDATA\\shase\\DAY\\600000",
                        InstallBarBytes({InstallBar(20240103, 100), InstallBar(20240104, 110),
                                         InstallBar(20240105, 120)}));
        WriteStoredFile(source + "XDATA\\shase\\DAY\\600036",
                        InstallBarBytes({InstallBar(20240104, 200), InstallBar(20240105, 210)}));
        WriteStoredFile(source + "XDATA\\sznse\\DAY\\000001",
                        InstallBarBytes({InstallBar(20240102, 300), InstallBar(20240105, 310)}));
        // A decoy: Shanghai's 600000 must not pick up this bar from Shenzhen's folder.
        WriteStoredFile(source + "XDATA\\sznse\\DAY\\600000", InstallBarBytes({InstallBar(20240105, 999)}));
    }
    void TearDown() override {
        DestroyWindow(window);
        CurrentInstallWatch() = nullptr;
        SetInstallWindow(nullptr);
        FreeAllBourseInfo();
    }

    // A fresh program folder below the test's own.
    void UseProgramFolder(const char* name) {
        // Cuts the 7 characters of "source\" off the end to get back to the test's folder. The
        // caches are reset as well, since paths worked out for the previous program folder would
        // still point there.
        const CString folder = source.Left(source.GetLength() - 7) + name + "\\";
        CreateDirectories(folder, TRUE);
        ResetUserPathCaches();
        SetAppPath(folder);
        ResetDataFolders();
    }

    // Runs the installation on a worker thread while this thread serves the window.
    void Run(DataInstallRequest request) {
        // Steps and log are cleared so that the checks after a run see that run alone.
        watch.steps.clear();
        watch.log.clear();
        request.window = window;
        std::atomic<bool> done{false};
        std::thread worker([&] {
            InstallDataFiles(&request);
            done.store(true);
        });
        // The window belongs to this thread, and a message sent from the worker returns only once
        // this thread handles it. Joining without this loop would leave both waiting for each
        // other.
        while (!done.load()) {
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
        }
        worker.join();
        MSG msg;
        // Takes what was posted just before the worker ended, so nothing is left for the next run.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    void Install(const CString& path) {
        DataInstallRequest request;
        request.flags = kInstallSourceFlag;
        request.sourcePath = path;
        Run(request);
    }
    // Looks in the current program folder's store, so the answer changes after UseProgramFolder.
    std::string DayFile(WORD market, const char* code) {
        const CodeInfo info = MakeCode(market, code);
        return StoredFileBytes(BuildLocalPath(&info, kPeriodDay, kPathStore, CString(), nullptr));
    }
    std::vector<std::string> DayFiles() {
        return {DayFile(0x1101, "600000"), DayFile(0x1101, "600036"), DayFile(0x1201, "000001")};
    }
    // Start, working notices only, then the end with its value.
    void ExpectProgress(LONG outcome) {
        // Guards the front and back calls, which need a filled list. A source that fails to open
        // sends a notice of its own between start and end, so this check does not suit such runs.
        ASSERT_GE(watch.steps.size(), 2u);
        EXPECT_EQ(kInstallStart, watch.steps.front().state);
        EXPECT_EQ(-1, watch.steps.front().value);
        EXPECT_EQ(kInstallFinished, watch.steps.back().state);
        EXPECT_EQ(outcome, watch.steps.back().value);
        for (size_t i = 1; i + 1 < watch.steps.size(); ++i)
            EXPECT_EQ(kInstallWorking, watch.steps[i].state) << i;
        EXPECT_EQ(0, watch.flag.load()) << "the run ends with the flag cleared";
    }

    CString source;
    InstallWindowWatch watch;
    HWND window = nullptr;
};

// Sends the same bars through three routes: a folder tree, the merged file made from the store it
// filled, and that file packed in an archive. Each route ends in its own program folder and must
// give identical day files.
TEST_F(DataInstallTest, FolderMergedFileAndZippedFileGiveTheSameDayFiles) {
    UseProgramFolder("first");
    Install(source + "XDATA");
    const CString sh = source + "XDATA\\shase\\DAY\\";
    const CString sz = source + "XDATA\\sznse\\DAY\\";
    // The tree counts as two sources, one per market, so the stock numbers start again at 0000 for
    // the second.
    EXPECT_EQ("提示信息开始\r\n\r\n"
              "):安装文件 " +
                  std::string(sh) +
                  " 数据开始!!!\r\n\r\n"
                  " 0000.股票 600000-浦发银行 数据成功安装!\r\n"
                  " 0001.股票 600036-招商银行 数据成功安装!\r\n"
                  "\r\n):安装文件 " +
                  std::string(sh) +
                  " 数据结束!!!\r\n\r\n"
                  "):安装文件 " +
                  std::string(sz) +
                  " 数据开始!!!\r\n\r\n"
                  " 0000.股票 000001-平安银行 数据成功安装!\r\n"
                  "\r\n):安装文件 " +
                  std::string(sz) +
                  " 数据结束!!!\r\n\r\n"
                  "提示信息终止\r\n\r\n",
              watch.log);
    ExpectProgress(1);
    const std::vector<std::string> installed = DayFiles();
    EXPECT_EQ(StoredFileBytes(sh + "600000"), installed[0]) << "Shenzhen's folder does not serve Shanghai";
    EXPECT_EQ(StoredFileBytes(sz + "000001"), installed[2]);
    EXPECT_EQ("<missing>", StoredFileBytes(sh + "1A0001")) << "nothing is created in the source";

    Install(source + "XDATA");
    EXPECT_EQ(installed, DayFiles()) << "a second install changes nothing";

    // Reads the store of the first program folder, so it has to run before the switch to the
    // second.
    DataInstallRequest merge;
    merge.flags = kInstallMergeFlag;
    merge.merge.outputPath = source + "all.dfx";
    Run(merge);
    EXPECT_EQ("提示信息开始\r\n\r\n^_^ 数据生成成功,结果文件:" + std::string(source) +
                  "all.dfx\r\n\r\n提示信息终止\r\n\r\n",
              watch.log);

    UseProgramFolder("second");
    Install(source + "all.dfx");
    EXPECT_EQ(installed, DayFiles());
    // The merged file is one source for both markets, so the Shenzhen stock now continues the
    // count as 0002.
    EXPECT_NE(std::string::npos, watch.log.find(" 0002.股票 000001-平安银行 数据成功安装!\r\n"));

    // The archive is named .txt on purpose: it has to be recognised by its content. The log then
    // names the unpacked file in the temporary folder as the source.
    zipFile zip =
        zipOpen64(platform::NativePath(std::string(source + "all.txt")).c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(nullptr, zip);
    const std::string merged = StoredFileBytes(source + "all.dfx");
    zip_fileinfo info{};
    ASSERT_EQ(ZIP_OK, zipOpenNewFileInZip(zip, "all.dfx", &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                          Z_DEFAULT_COMPRESSION));
    zipWriteInFileInZip(zip, merged.data(), static_cast<unsigned>(merged.size()));
    zipCloseFileInZip(zip);
    zipClose(zip, nullptr);
    UseProgramFolder("third");
    Install(source + "all.txt");
    EXPECT_EQ(installed, DayFiles());
    EXPECT_NE(std::string::npos,
              watch.log.find("):安装文件 " + std::string(InstallTempFolder()) + "all.dfx 数据开始"));
}

TEST_F(DataInstallTest, DadBarsScaledByUnitAndThousand) {
    UseProgramFolder("dad");
    // One stock's block: 4 + 8 + 20 bytes, followed by 36 bytes per bar made of an 8-byte time,
    // six floats and 4 bytes of filling.
    std::string block = ValueBytes(LONG{-1}) + std::string("SH600000") + std::string(20, '\0');
    // 2024-01-05 00:00 and 2024-01-08 10:00 in Shanghai.
    const LONGLONG times[2] = {1704384000LL, 1704679200LL};
    // The order is open, high, low, close, volume, amount. Prices are stored in thousandths, so
    // 12.5 becomes 12500; the volume 1500.9 is cut to 1500, and the amount 1999 is divided by 1000
    // and cut to 1.
    const float values[2][6] = {{12.5f, 13.25f, 12.0f, 12.75f, 1500.9f, 1999.0f},
                                {13, 14, 12.5f, 13.5f, 800, 2500.5f}};
    for (int i = 0; i < 2; ++i) {
        block += ValueBytes(times[i]);
        for (float v : values[i])
            block += ValueBytes(v);
        block += "pad.";
    }
    WriteStoredFile(source + "v.dad", block);
    Install(source + "v.dad");
    ExpectProgress(1);
    const std::string bytes = DayFile(0x1101, "600000");
    ASSERT_EQ(80u, bytes.size());
    StockDay bars[2];
    std::memcpy(bars, bytes.data(), sizeof(bars));
    // The first time is 16:00 on 4 January in UTC, so reading it without the Shanghai offset would
    // give 20240104.
    EXPECT_EQ(20240105u, bars[0].date);
    EXPECT_EQ(12500, bars[0].open);
    EXPECT_EQ(13250, bars[0].high);
    EXPECT_EQ(12000, bars[0].low);
    EXPECT_EQ(12750, bars[0].close);
    EXPECT_EQ(1500u, bars[0].volume);
    EXPECT_EQ(1, bars[0].amount) << "1,999 thousandths";
    EXPECT_EQ(20240108u, bars[1].date);
    EXPECT_EQ(2, bars[1].amount);
}

// The cancel arrives after the first stock: the log shows no installed stock and no second source,
// and the run ends with -1.
TEST_F(DataInstallTest, CancelUnknownAndFailingSources) {
    UseProgramFolder("cancel");
    watch.cancelAtCurrent = 1;
    Install(source + "XDATA");
    const CString sh = source + "XDATA\\shase\\DAY\\";
    EXPECT_EQ("提示信息开始\r\n\r\n):安装文件 " + std::string(sh) +
                  " 数据开始!!!\r\n\r\n\r\n被用户强制终止!!!\r\n\r\n提示信息终止\r\n\r\n",
              watch.log);
    ExpectProgress(-1);
    watch.cancelAtCurrent = -1;

    WriteStoredFile(source + "notes.txt", "plain text");
    // A text file is listed as a source but gets no reader. That is logged, yet the run counts as
    // completed with 1.
    Install(source + "notes.txt");
    EXPECT_EQ("提示信息开始\r\n\r\n打开文件 " + std::string(source) +
                  "notes.txt 错误!!!\r\n\r\n提示信息终止\r\n\r\n",
              watch.log);
    ExpectProgress(1);

    WriteStoredFile(source + "bad.dfx", "not a dfx file at all");
    // Here a reader exists but cannot open the file, which adds a failure notice for the source.
    Install(source + "bad.dfx");
    EXPECT_EQ("提示信息开始\r\n\r\n初始化文件 " + std::string(source) +
                  "bad.dfx 失败，请您确认磁盘空间是否够用!!!\r\n\r\n提示信息终止\r\n\r\n",
              watch.log);
    bool failedSource = false;
    for (const InstallProgressStep& step : watch.steps)
        failedSource = failedSource || step.state == kInstallSourceFailed;
    EXPECT_TRUE(failedSource);

    WriteStoredFile(source + "bad.zip", "PK\x03\x04 but broken");
    // A broken archive yields no source at all, so unlike the two files above it ends the run with
    // -1.
    Install(source + "bad.zip");
    EXPECT_EQ("提示信息开始\r\n\r\n无法识别的数据格式!!!\r\n\r\n提示信息终止\r\n\r\n", watch.log);
    ExpectProgress(-1);
}

TEST_F(DataInstallTest, ClassifyInstallSourceTable) {
    WriteStoredFile(source + "zipped.txt", std::string("PK\x03\x04", 4) + "rest");
    WriteStoredFile(source + "plain.txt", "text");
    // XDATA without a closing backslash is expanded into its market folders, with one it is taken
    // as given. The dot in v1.2 must not pass for a file extension, and .DAD shows that case is
    // ignored.
    const struct {
        CString path;
        bool reader;
        int flags;
        std::vector<CString> listed;
    } rows[] = {
        {source + "XDATA", true, 0x2010, {source + "XDATA\\shase\\DAY\\", source + "XDATA\\sznse\\DAY\\"}},
        {source + "XDATA\\", true, 0x2010, {source + "XDATA\\"}},
        {source + "DAY", true, 0x2010, {source + "DAY\\"}},
        {source + "v1.2\\DAY", true, 0x2010, {source + "v1.2\\DAY\\"}},
        {source + "v.DAD", true, 0x0010, {source + "v.DAD"}},
        {source + "v.dfx", true, 0x0010, {source + "v.dfx"}},
        {source + "plain.txt", false, 0x6010, {source + "plain.txt"}},
        {source + "zipped.txt", false, 0x0010, {}},
    };
    for (const auto& row : rows) {
        int flags = 0;
        CDataManagerBase* reader = ClassifyInstallSource(row.path, flags, nullptr);
        EXPECT_EQ(row.reader, reader != nullptr) << row.path;
        EXPECT_EQ(row.flags, flags) << row.path;
        // The folder reader is shared by later calls and must survive; the others belong to the
        // caller.
        if (reader != InstallFolderReader())
            delete reader;
        std::vector<CString> listed;
        EXPECT_EQ(nullptr, ClassifyInstallSource(row.path, flags, &listed));
        EXPECT_EQ(row.listed, listed) << row.path;
    }
    // Case and surrounding spaces are ignored, but a name without a dot has no extension.
    EXPECT_TRUE(HasExtension("a.b.Zip ", " zip"));
    EXPECT_FALSE(HasExtension("zip", "zip"));
    // Scaling cuts towards zero on both sides: -1999 gives -1, where rounding down would give -2.
    StockDay bars[2] = {InstallBar(1, 1), InstallBar(1, 1)};
    bars[0].amount = 1999;
    bars[1].amount = -1999;
    ScaleBarAmounts(bars, 2, 1000.0);
    EXPECT_EQ(1, bars[0].amount);
    EXPECT_EQ(-1, bars[1].amount);
}

} // namespace
