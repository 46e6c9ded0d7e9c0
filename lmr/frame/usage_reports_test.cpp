#include "lmr/frame/usage_reports.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/program_lifetime.h"
#include "lmr/tables/process_texts.h"

#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/byte_fields.h"
#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

TEST_F(UsageReportsTest, TheMarketClassChosenAtInstallationIsReportedOnce) {
    EXPECT_TRUE(BuildMarketClassReport(1, 0, nullptr).empty()) << "no class chosen";
    WriteIniString("市场分类", "类型", "3", File());
    const std::vector<BYTE> report = BuildMarketClassReport(4, 0x1234, nullptr);
    ASSERT_EQ(292u, report.size());
    EXPECT_EQ(3594, ReadField<WORD>(report.data(), 0));
    EXPECT_EQ(4, report[2]);
    EXPECT_EQ("3", StateOf(report));
    EXPECT_EQ(36u, Field(report, 20, 44).size()) << "the installation identifier";
    EXPECT_TRUE(BuildMarketClassReport(1, 0, nullptr).empty()) << "the section went with the report";
}

// A page frame that keeps the request containers it sends.
class SendingFrame : public CUOChildFrame {
public:
    void SendRequest(const BYTE* request, int length, DWORD, int) override {
        sent.emplace_back(request, request + length);
    }
    std::vector<std::vector<BYTE>> sent;
};

// A page that shows a Shanghai instrument, whose market sends the reports on the quotes channel.
class ShowingPage : public CViewCutPage {
public:
    ShowingPage() {
        std::memcpy(stock.code.code, "600000", 6);
        stock.code.market = 0x1101;
    }
    StockUserInfo* GetCurrentStock(int) override { return &stock; }
    StockUserInfo stock;
};

class FeatureUseReportTest : public frame_testing::PageFrameTest<CMDIFrameWnd, SendingFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        ResetUserPathCaches();
        AddPage<ShowingPage>();
    }
    // A page's feature event as pages tell it: "ZOV_GET_ZOVMAIN" plus the event, with its text.
    void TellEvent(UINT event, const char* parameters) {
        const UINT message = messages::GetMainWindowMessage();
        frame->SendMessage(message, message + event, reinterpret_cast<LPARAM>(parameters));
    }
    // The feature-use report among the containers sent that holds the text at the offset.
    const BYTE* SentReportHolding(const std::string& characters, size_t at) const {
        const std::vector<BYTE> text(characters.begin(), characters.end());
        for (const std::vector<BYTE>& container : frame->sent)
            for (auto found = std::search(container.begin(), container.end(), text.begin(), text.end());
                 found != container.end();
                 found = std::search(found + 1, container.end(), text.begin(), text.end()))
                if (static_cast<size_t>(found - container.begin()) >= at &&
                    ReadField<WORD>(&*found - at, 0) == kFeatureUseReportType)
                    return &*found - at;
        return nullptr;
    }
};

TEST_F(FeatureUseReportTest, APagesFeatureEventGoesToTheServerWithItsCodeAndParameters) {
    const struct {
        UINT event;
        const char* parameters;
        const char* code; // nullptr: nothing is sent
        const char* first;
        const char* second;
    } cases[] = {
        {134, "新板块&0", "910", "新板块", "0"}, // a block created through the frame's command
        {123, "2&甲", "503", "0", "甲"},         // the text names the code and becomes "0"
        {134, "乙&0&1", nullptr, "", ""},        // three pieces
        {134, "丙", nullptr, "", ""},            // one piece
        {122, "丁&0", nullptr, "", ""},          // no code for the text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters);
        frame->sent.clear();
        TellEvent(c.event, c.parameters);
        if (c.code == nullptr) {
            EXPECT_TRUE(frame->sent.empty());
            continue;
        }
        const BYTE* report = SentReportHolding(c.second, 235);
        ASSERT_NE(report, nullptr);
        const auto field = [report](size_t at, size_t width) {
            const auto* text = reinterpret_cast<const char*>(report + at);
            return std::string(text, strnlen(text, width));
        };
        EXPECT_EQ(field(64, 10), c.code);
        EXPECT_EQ(field(203, 32), c.first);
        EXPECT_EQ(field(235, 57), c.second);
        EXPECT_EQ(36u, field(20, 44).size()) << "the installation identifier";
    }
}

TEST_F(FeatureUseReportTest, AnExitReportWaitsForItsOwnAcknowledgement) {
    SetLogoutAcknowledged(true);
    SendExitUsageReport(frame);
    EXPECT_FALSE(IsLogoutAcknowledged()) << "an earlier answer does not end the exit countdown";
    ASSERT_FALSE(frame->sent.empty());
}

} // namespace
