// The demo login's configuration text against a program folder as a fresh install ships it, with the
// demo's settings written as `make run` writes them: the servers it names are those the settings
// point at, its rights cover every market the shipped report tabs and the demo's markets show, and
// its information paths and tree, filed as the login files them, give the program's information
// readers an entry for every market and every column the demo's services and notices name.
#include "tools/demo_market/demo_login.h"

#include "common/config/info_provider.h"
#include "common/config/ini_file.h"
#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "platform/testing/test_environment.h"
#include "tools/demo_market/demo_account_service.h"
#include "tools/demo_market/demo_account_test_support.h"
#include "tools/demo_market/demo_answer_layouts.h"
#include "tools/demo_market/demo_notices.h"
#include "tools/demo_market/demo_settings.h"
#include "tools/demo_market/demo_shared_model.h"
#include "tools/demo_market/demo_wire_client.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

constexpr uint16_t kDemoLoginPort = 40100;

std::string Text(const CString& text) {
    return static_cast<LPCSTR>(text);
}

std::vector<std::string> Names(LPCSTR section, const CString& file) {
    CStringArray names;
    ReadIniKeyNames(section, names, file);
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        out.push_back(Text(names[i]));
    return out;
}

class DemoLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(LMR_RUNTIME_DIR "/Setting", platform::testing::InProgramFolder("Setting"),
                 fs::copy_options::recursive);
        ResetUserPathCaches();
        ResetInfoProvider();
        ASSERT_TRUE(WriteDemoServerSettings(kDemoLoginPort));
        // The text as the login reads it: an INI file of its own.
        std::ofstream(platform::testing::InProgramFolder("Setting/reply.ini"), std::ios::binary)
            << DemoLoginText(kDemoLoginPort);
        reply = Setting("reply.ini");
    }
    void TearDown() override {
        ResetInfoProvider();
        ResetUserPathCaches();
    }
    static CString Setting(const char* name) { return GetUserPath(kUserPathSettings, 0) + name; }
    std::string Value(const std::string& section, const std::string& key) const {
        return Text(ReadIniText(section.c_str(), key.c_str(), "", reply));
    }
    // Files the information sections as a full login does: the paths of a provider under its name in
    // "infopath.ini", the tree's sections in "InfoTree.ini"; the servers and rights are not files.
    void FileInformationSections() const {
        const std::string paths = "资讯路径-";
        for (const std::string& section : Names(nullptr, reply)) {
            if (section == "行情服务器地址" || section == "用户权限")
                continue;
            const bool isPaths = section.rfind(paths, 0) == 0;
            const CString file = Setting(isPaths ? "infopath.ini" : "InfoTree.ini");
            const std::string filed = isPaths ? section.substr(paths.size()) : section;
            for (const std::string& key : Names(section.c_str(), reply))
                WriteIniString(filed.c_str(), key.c_str(), Value(section, key).c_str(), file);
        }
    }

    CString reply;
};

TEST_F(DemoLoginTest, TheServersNamedAreTheOnesTheSettingsPointAtChannelByChannel) {
    const std::vector<std::string> keys = Names("行情服务器地址", reply);
    ASSERT_EQ(keys.size(), DemoServedChannels().size());
    CUOConfigBase settings;
    for (const int channel : DemoServedChannels()) {
        const std::string key = DemoServerName(channel);
        ASSERT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
        // The channel word, then "-" at byte 4, as the login tells the channels apart.
        EXPECT_EQ(key.substr(0, 4), ChannelName(channel));
        EXPECT_EQ(key[4], '-');
        // Address and port, then the default flag.
        EXPECT_EQ(Value("行情服务器地址", key), "127.0.0.1:" + std::to_string(kDemoLoginPort) + ",1");
        ServerRecord current;
        ClearServerRecord(current);
        ASSERT_EQ(settings.GetCurrentServerRecord(current, channel, nullptr, nullptr), 1) << channel;
        EXPECT_EQ(ServerNameText(current.szName), key);
        EXPECT_STREQ(current.szAddress, "127.0.0.1");
        EXPECT_EQ(current.wPort, kDemoLoginPort);
    }
}

TEST_F(DemoLoginTest, TheRightsCoverTheShippedReportTabsAndEveryDemoMarket) {
    std::set<WORD> allowed;
    std::string functions;
    for (const std::string& part : DemoSplitFields(Value("用户权限", "限制查看"), '|')) {
        const std::vector<std::string> pair = DemoSplitFields(part, '=');
        ASSERT_EQ(pair.size(), 2u) << part;
        if (pair[0] == "market")
            for (const std::string& word : DemoSplitFields(pair[1], ';'))
                allowed.insert(static_cast<WORD>(std::strtoul(word.c_str(), nullptr, 16)));
        if (pair[0] == "FunList")
            functions = pair[1];
    }
    // The market tabs a fresh install shows: a market list names its market after its kind and flags.
    const CString tabs = Setting("ReportTab.ini");
    size_t checked = 0;
    for (const std::string& section : Names(nullptr, tabs))
        for (const std::string& key : Names(section.c_str(), tabs)) {
            const std::vector<std::string> fields =
                DemoSplitFields(Text(ReadIniText(section.c_str(), key.c_str(), "", tabs)), ';');
            if (fields.size() < 3 || fields[1] != "8100")
                continue;
            const auto market = static_cast<WORD>(std::strtoul(fields[2].c_str(), nullptr, 16));
            EXPECT_EQ(allowed.count(market & 0xFFF0), 1u) << section << " " << key;
            ++checked;
        }
    EXPECT_GT(checked, 5u);
    for (const DemoInstrument& instrument : SharedDemoModel().Instruments())
        EXPECT_EQ(allowed.count(instrument.market & 0xFFF0), 1u) << instrument.code;
    // The functions the pages and tools test, one to sixty-four.
    EXPECT_EQ(DemoSplitFields(functions, ';').size(), 64u);
}

TEST_F(DemoLoginTest, TheInformationPathsAndTreeServeThePagesServicesAndNotices) {
    FileInformationSections();
    EXPECT_EQ(Text(GetInfoProvider()), kDemoInfoProvider) << "the only provider the paths name";
    // Each page kind's entry for an instrument of every demo market.
    std::set<WORD> markets;
    for (const DemoInstrument& instrument : SharedDemoModel().Instruments()) {
        if (!markets.insert(instrument.market & 0xFFF0).second)
            continue;
        const CodeInfo code = MakeBlankPaddedCode(instrument.market, instrument.code);
        for (const char* pattern :
             {"%sF10资讯路径", "%s分时资讯路径", "%s特色资讯路径", "%s盘后资讯路径", "%s报表资讯路径"}) {
            CString address;
            EXPECT_EQ(
                ResolveInfoKeyPath(&code, pattern, &address, nullptr, "", "", "infopath.ini", nullptr, ""), 1)
                << instrument.code << " " << pattern;
            EXPECT_NE(Text(address).find(instrument.code), std::string::npos) << Text(address);
        }
    }
    // Every column the information services list and the news item names is in the tree, as a
    // column or as a folder.
    const CString tree = Setting("InfoTree.ini");
    std::set<std::string> shown;
    for (const std::string& section : Names(nullptr, tree)) {
        shown.insert(DemoSplitFields(section, '-').back());
        for (const std::string& key : Names(section.c_str(), tree)) {
            shown.insert(key);
            EXPECT_EQ(DemoSplitFields(Text(ReadIniText(section.c_str(), key.c_str(), "", tree)), ';').size(),
                      2u)
                << "a column's folder and kind";
        }
    }
    const std::string request = DemoAccountRequest(kDemoServiceListFunction);
    const DemoTextTable services = DemoReadTextTable(DemoAccountText(
        DemoAccountServiceAnswer(reinterpret_cast<const BYTE*>(request.data()), request.size()),
        kDemoServiceListFunction));
    ASSERT_FALSE(services.rows.empty());
    for (size_t row = 0; row < services.rows.size(); ++row)
        EXPECT_EQ(shown.count(DemoCell(services, row, "vc_service_name")), 1u)
            << DemoCell(services, row, "vc_service_name");
    const std::string news = DemoLoginNotices(SharedDemoModel())[2].packet;
    const std::string column =
        DemoSplitFields(DemoSplitFields(news.data() + notice::kNewsPath, '\\').back(), '.').front();
    EXPECT_EQ(column, "要闻精选");
    EXPECT_EQ(shown.count(column), 1u);
}

} // namespace
