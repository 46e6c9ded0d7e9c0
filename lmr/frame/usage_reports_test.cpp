#include "lmr/frame/usage_reports.h"

#include "lmr/tables/process_texts.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/byte_fields.h"
#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class UsageReportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        CreateDirectoriesForFile(File(), TRUE);
    }
    static CString File() { return GetUserPath(50, 0) + "UserSeting.ini"; }
    static std::string Field(const std::vector<BYTE>& report, size_t at, size_t width) {
        const auto* text = reinterpret_cast<const char*>(report.data() + at);
        return std::string(text, strnlen(text, width));
    }
    static std::string StateOf(const std::vector<BYTE>& report) { return Field(report, 64, 10); }
};

TEST_F(UsageReportsTest, TheReportKeepsItsLayout) {
    const CodeInfo code{0x1101, {'6', '0', '0', '0', '0', '0'}};
    const std::vector<BYTE> report = BuildUsageReport(7, 0x1234, &code, UsageState::Exit);
    ASSERT_EQ(292u, report.size());
    EXPECT_EQ(3594, ReadField<WORD>(report.data(), 0));
    EXPECT_EQ(7, report[2]);
    EXPECT_EQ(0x1234u, ReadField<DWORD>(report.data(), 4));
    EXPECT_EQ(0x1101, ReadField<WORD>(report.data(), 8));
    EXPECT_EQ(34, ReadField<SHORT>(report.data(), 16));
    EXPECT_EQ("0", StateOf(report));
    const std::string time = Field(report, 74, 32);
    ASSERT_EQ(21u, time.size()) << time;
    EXPECT_EQ('\'', time.front());
    EXPECT_EQ('\'', time.back());
    EXPECT_EQ(std::string(static_cast<LPCSTR>(ReadIniText("唯一标识", "序列号", "", File()))),
              Field(report, 20, 44));
}

TEST_F(UsageReportsTest, TheFirstStartAfterInstallationSaysSoOnce) {
    const std::vector<BYTE> first = BuildUsageReport(1, 0, nullptr, UsageState::Start);
    EXPECT_EQ("99", StateOf(first)) << "no identifier yet";
    const std::string identifier = Field(first, 20, 44);
    ASSERT_EQ(36u, identifier.size());
    EXPECT_EQ('-', identifier[8]);
    EXPECT_EQ("1", StateOf(BuildUsageReport(1, 0, nullptr, UsageState::Start)));
    EXPECT_EQ(identifier, Field(BuildUsageReport(1, 0, nullptr, UsageState::Start), 20, 44));

    WriteIniString("唯一标识", "初次安装", "1", File());
    EXPECT_EQ("99", StateOf(BuildUsageReport(1, 0, nullptr, UsageState::Start)));
    EXPECT_GBK_EQ("0", ReadIniText("唯一标识", "初次安装", "", File()));
    EXPECT_EQ("1", StateOf(BuildUsageReport(1, 0, nullptr, UsageState::Start)));
}

TEST_F(UsageReportsTest, ALongSerialIsCutToItsField) {
    WriteIniString("唯一标识", "序列号", std::string(60, 'A').c_str(), File());
    EXPECT_EQ(std::string(44, 'A'), Field(BuildUsageReport(1, 0, nullptr, UsageState::Start), 20, 44));
}

TEST_F(UsageReportsTest, TheUserIdReportCarriesTheUnionIdInItsLayout) {
    const CodeInfo code{0x1101, {'6', '0', '0', '0', '0', '0'}};
    EXPECT_TRUE(BuildUserIdReport(3, 0x1234, &code, "").empty()) << "nobody signed in";
    const std::vector<BYTE> report = BuildUserIdReport(3, 0x1234, &code, "u-77");
    ASSERT_EQ(92u, report.size());
    EXPECT_EQ(3596, ReadField<WORD>(report.data(), 0));
    EXPECT_EQ(3, report[2]);
    EXPECT_EQ(0x1234u, ReadField<DWORD>(report.data(), 4));
    EXPECT_EQ(0x1101, ReadField<WORD>(report.data(), 8));
    EXPECT_EQ(9, ReadField<SHORT>(report.data(), 16));
    EXPECT_EQ("u-77", Field(report, 20, 72));
    EXPECT_EQ(std::string(72, 'u'),
              Field(BuildUserIdReport(3, 0, nullptr, std::string(80, 'u').c_str()), 20, 72))
        << "cut to its field";
}

TEST_F(UsageReportsTest, TheUsageReportCarriesTheWebLoginsUnionId) {
    LoginUnionId() = "u-77";
    EXPECT_EQ("u-77", Field(BuildUsageReport(1, 0, nullptr, UsageState::Start), 106, 65));
    LoginUnionId() = "";
    EXPECT_EQ("", Field(BuildUsageReport(1, 0, nullptr, UsageState::Start), 106, 65));
}

} // namespace
