#include "common/store/finance_history_install.h"

#include "common/config/config_test_support.h"
#include "common/config/download_data_msg_param.h"
#include "common/messages/registered_messages.h"
#include "common/store/field_values.h"
#include "common/store/finance_history_file.h"
#include "platform/base/file.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The progress window of these tests: counts the working notices and clears the flag after a set
// number of them.
struct FinanceInstallWatch {
    InstallContinueFlag flag{1};
    int workingNotices = 0;
    int stopAfter = -1;
    std::vector<LONG> currents;
};

FinanceInstallWatch*& CurrentFinanceInstallWatch() {
    static FinanceInstallWatch* watch = nullptr;
    return watch;
}

LRESULT CALLBACK FinanceInstallWatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    FinanceInstallWatch* watch = CurrentFinanceInstallWatch();
    if (watch && message == messages::DownloadDataMessage() && wParam == 2) {
        const auto* param = reinterpret_cast<const DownloadDataMsgParam*>(lParam);
        if (param->state == kInstallWorking) {
            watch->currents.push_back(param->current);
            if (++watch->workingNotices == watch->stopAfter + 1)
                watch->flag.store(0);
        }
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

std::string FinanceRecord(const char* code, LONG reportDate, LONG stamp, float firstValue) {
    std::string record(kFinanceHistoryRecordSize, '\0');
    std::memcpy(record.data(), code, std::min<size_t>(6, std::strlen(code)));
    std::memcpy(record.data() + 6, &reportDate, 4);
    std::memcpy(record.data() + 10, &stamp, 4);
    std::memcpy(record.data() + 14, &firstValue, 4);
    return record;
}

std::string FinanceInstallHead(LONG type, LONG version) {
    std::string head(kFinanceInstallHeader, 'x');
    std::memcpy(head.data(), &type, 4);
    std::memcpy(head.data() + 12, &version, 4);
    return head;
}

CString PutFinanceInstallFile(const std::string& bytes) {
    const CString path = GetAppPath() + "hisfinance.dat";
    CFile file;
    EXPECT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    return path;
}

std::string FinanceHistoryBytes(const char* code) {
    std::vector<BYTE> bytes;
    if (!LoadFinanceHistory(code, bytes))
        return "<none>";
    return std::string(bytes.begin(), bytes.end());
}

class FinanceHistoryInstallTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        app = std::make_unique<StandInApp>();
        CurrentFinanceInstallWatch() = &watch;
        window = platform::testing::CreateHiddenLoggingWindow("FinanceInstallWatch", FinanceInstallWatchProc);
    }
    void TearDown() override {
        DestroyWindow(window);
        CurrentFinanceInstallWatch() = nullptr;
        app.reset();
    }
    CString Install(const std::string& bytes) {
        return InstallFinanceHistoryFile(PutFinanceInstallFile(bytes), window, &watch.flag);
    }
    CString Stamp() { return app->GetProfileString("LastUpdated", "hisfinance.dat", "-"); }

    std::unique_ptr<StandInApp> app;
    FinanceInstallWatch watch;
    HWND window = nullptr;
};

TEST_F(FinanceHistoryInstallTest, HeadersAcceptedByTypeOrVersion) {
    const std::string record = FinanceRecord("600000", 20231231, 5, 1.0f);
    const CString folder = GetFinanceHistoryPath(nullptr);
    EXPECT_EQ("成功安装了1个数据,请到" + folder + "查看安装结果",
              Install(FinanceInstallHead(20040401, 7) + record));
    EXPECT_EQ("成功安装了1个数据,请到" + folder + "查看安装结果", Install(FinanceInstallHead(0, 2) + record));
    EXPECT_EQ(CString("试图安装错误类型(或版本)的数据文件,\t\t\t\t\t\t\t\t  失败!\r\n文件类型:1 版本:1"),
              Install(FinanceInstallHead(1, 1) + record));
    EXPECT_EQ(CString("试图安装没有数据的文件,失败!"),
              Install(FinanceInstallHead(20040401, 2) + record.substr(1)));
    EXPECT_EQ(CString("无法打开指定的文件，请确定文件是否存在或是否有足够的访问权限！"),
              InstallFinanceHistoryFile(GetAppPath() + "missing.dat", window, &watch.flag));
    EXPECT_EQ(record, FinanceHistoryBytes("600000")) << "refused files leave the installed history";
}

TEST_F(FinanceHistoryInstallTest, RecordsPlacedByDateAndStampAndTheLargestStampKept) {
    const std::string file =
        FinanceInstallHead(20040401, 2) + FinanceRecord("600000", 20231231, 5, 1.0f) +
        FinanceRecord("600000", 20231231, 4, 2.0f) + FinanceRecord("000001", 20230630, 9, 3.0f) +
        FinanceRecord("600000", 20240331, 2, 4.0f) + FinanceRecord("600000", 20240331, 3, 5.0f) +
        FinanceRecord("600036", 20231231, 99, 0.0f) + FinanceRecord("..\\x", 20231231, 50, 1.0f) +
        std::string(14, 'z');
    EXPECT_EQ("成功安装了7个数据,请到" + GetFinanceHistoryPath(nullptr) + "查看安装结果", Install(file));
    EXPECT_EQ(FinanceRecord("600000", 20231231, 5, 1.0f) + FinanceRecord("600000", 20240331, 3, 5.0f),
              FinanceHistoryBytes("600000"));
    EXPECT_EQ(FinanceRecord("000001", 20230630, 9, 3.0f), FinanceHistoryBytes("000001"));
    EXPECT_EQ("<none>", FinanceHistoryBytes("600036")) << "all values zero: the file is made but stays empty";
    CFileStatus status;
    EXPECT_TRUE(CFile::GetStatus(GetFinanceHistoryPath("600036"), status));
    EXPECT_EQ(CString("9"), Stamp()) << "the refused code's stamp counts for nothing";
    EXPECT_EQ(7u, watch.currents.size() - 1);
    EXPECT_EQ(kFinanceHistoryRecordSize * 2, watch.currents[2]);
    EXPECT_EQ(kFinanceHistoryRecordSize * 7, watch.currents.back());
    EXPECT_EQ("<none>", FinanceHistoryBytes("003456"));

    const std::string unordered = FinanceInstallHead(20040401, 2) + FinanceRecord("600036", 20240331, 1, 1.0f) +
                                  FinanceRecord("600036", 20231231, 1, 2.0f);
    Install(unordered);
    EXPECT_EQ(FinanceRecord("600036", 20231231, 1, 2.0f) + FinanceRecord("600036", 20240331, 1, 1.0f),
              FinanceHistoryBytes("600036"))
        << "read back in report-date order";
}

TEST_F(FinanceHistoryInstallTest, StoppingKeepsWhatWasInstalledOrTheOldFolder) {
    ASSERT_EQ(
        0,
        Install(FinanceInstallHead(20040401, 2) + FinanceRecord("600456", 20221231, 1, 1.0f)).Find("成功"));
    EXPECT_EQ(FinanceRecord("600456", 20221231, 1, 1.0f), FinanceHistoryBytes("003456"));
    std::string file = FinanceInstallHead(20040401, 2);
    for (int i = 0; i < 5; ++i)
        file += FinanceRecord("600000", 20230000 + i, 7, 1.0f);

    watch.workingNotices = 0;
    watch.stopAfter = 0;
    EXPECT_EQ(CString("被用户强制终止, 没有安装任何数据!"), Install(file));
    EXPECT_EQ(FinanceRecord("600456", 20221231, 1, 1.0f), FinanceHistoryBytes("600456"))
        << "the old folder stays";
    EXPECT_EQ(CString("1"), Stamp());

    watch.flag.store(1);
    watch.workingNotices = 0;
    watch.stopAfter = 3;
    EXPECT_EQ("被用户强制终止,但已成功安装了3个数据,请到" + GetFinanceHistoryPath(nullptr) +
                  "查看安装结果\r\n\r\n",
              Install(file));
    EXPECT_EQ("<none>", FinanceHistoryBytes("600456")) << "the installed folder replaced the old one";
    EXPECT_EQ(std::string(kFinanceHistoryRecordSize * 3, '\0').size(), FinanceHistoryBytes("600000").size());
    EXPECT_EQ(CString("7"), Stamp());
}

} // namespace
