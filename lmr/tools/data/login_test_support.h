#pragma once
// The pieces of the login tests: the communication library in the program folder, the quote
// channel's servers in "Communication.ini", and the splash run until it ends, its status texts
// recorded.
#include "common/config/comm_data_manager.h"
#include "common/config/server_record.h"
#include "common/config/site_record.h"
#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/finance_tables.h"
#include "common/store/local_data_path.h"
#include "lmr/account/dlg_login.h"
#include "lmr/account/splash_test_support.h"
#include "lmr/tools/data/data_download_templ.h"
#include "platform/base/resting_state.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/loop_hooks.h"
#include "platform/window/message_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline void InstallCommLibrary() {
    std::filesystem::create_directories(platform::testing::InProgramFolder("Setting"));
    std::filesystem::copy_file(RECV_MODULE_PATH, platform::testing::InProgramFolder("Recv.so"),
                               std::filesystem::copy_options::overwrite_existing);
}

// A test of the communication: the library in the test's program folder, and what the program keeps
// of its communication for its whole run (the main manager, the shared site record, the binding and
// the loaded library) back at rest when the test ends.
class CommLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        InstallCommLibrary();
    }
    void TearDown() override { platform::BringStatesToRest(); }
};

// A communication test that loads market data: the data folders fresh, and the markets, their trend
// files and the finance and ex-rights tables let go when it ends.
class MarketDataCommTest : public CommLibraryTest {
protected:
    void SetUp() override {
        CommLibraryTest::SetUp();
        ResetDataFolders();
    }
    void TearDown() override {
        CloseAllBourseTrendFiles();
        FreeAllBourseInfo();
        ReleaseFinanceData(1);
        ReleaseExRightsData(1);
        CommLibraryTest::TearDown();
    }
};

// The lines of every "chushihua" log in the program folder, in order.
inline std::string InitLog() {
    std::string all;
    const std::string folder = platform::testing::InProgramFolder("ExternExeProgram");
    if (!std::filesystem::exists(folder))
        return all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().filename() != "chushihua.txt")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return all;
}

struct QuoteServerEntry {
    const char* name;
    const char* address;
    WORD port;
};

// The servers of the quote channel with the account; the first becomes the current one.
inline void WriteQuoteServers(const std::vector<QuoteServerEntry>& servers, const char* user,
                              const char* password) {
    SetCommIniPath(GetUserPath(4, 0) + "Communication.ini");
    CUOConfigBase config;
    for (const QuoteServerEntry& server : servers) {
        ServerRecord record;
        ClearServerRecord(record);
        std::strcpy(record.szName, server.name);
        std::strcpy(record.szAddress, server.address);
        record.wPort = server.port;
        std::strcpy(record.szUser, user);
        std::strcpy(record.szPassword, password);
        ASSERT_TRUE(config.WriteServerRecord(server.name, record, GetCommIniPath()));
    }
    SiteRecord site;
    ClearSiteRecord(site);
    if (!servers.empty())
        std::strcpy(site.szCurServer[0], servers[0].name);
    ASSERT_TRUE(config.WriteSitePublicInfo(site, GetCommIniPath()));
    GetSharedSiteRecord() = site;
}

// A login answer that accepts and reports the server's load: Cur and Max, the rest zero.
inline std::string LoadedLogin(LONG cur, LONG max) {
    std::string answer(48, '\0');
    const WORD type = 0x0102;
    const WORD flags = 0x800;
    std::memcpy(answer.data(), &type, 2);
    std::memcpy(answer.data() + 10, &flags, 2);
    std::memcpy(answer.data() + 24, &cur, 4);
    std::memcpy(answer.data() + 28, &max, 4);
    return answer;
}

// A splash that records every status text it shows.
class RecordingLogin : public CDlgLogin {
public:
    void SetStatusText(LPCSTR lpszText) override {
        texts.emplace_back(lpszText);
        CDlgLogin::SetStatusText(lpszText);
    }
    std::vector<std::string> texts;
};

// Runs the splash until it ends on its own (or the limit passes) and answers its result.
inline INT_PTR RunSplashUntilEnded(CDlgLogin& dlg, platform::testing::ModalAnswers& answers,
                                   DWORD limitMs = 20000) {
    answers.Act(
        platform::ModalKind::Dialog,
        [&dlg, limitMs](HWND hwnd) {
            // Past the limit the next idle moment ends the splash with 77.
            if (!platform::PumpUntil([&dlg] { return !dlg.ContinueModal(); }, limitMs))
                ::PostMessage(hwnd, WM_APP, 0, 0);
        },
        77, CDlgLogin::kTemplateId);
    return dlg.DoModal();
}
