#pragma once
// Shared pieces of the trading program's tests: the process-wide context emptied for each test and
// pointed at the test's own settings files, which the tests write as fixtures.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/headless_testing.h"
#include "platform/base/secret_store.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"
#include "platform/window/message_api.h"
#include "platform/window/window_test_support.h"
#include "rorovozi/download_file_ctrl.h"
#include "rorovozi/skin/render_manager.h"
#include "rorovozi/trading_context.h"

namespace rorovozi_test {

// A Config.ini with instruments, error texts and one server on the given hosts, and the account
// handed over protected, as the main program writes it.
inline std::string ConfigFixture(const std::string& orderHost = "127.0.0.1",
                                 const std::string& infoHost = "127.0.0.1",
                                 const std::string& account = "trader01") {
    return "[ServerInfo0]\r\nAddrType=2\r\nName=模拟一\r\nOrderAddress=" + orderHost +
           "\r\nInfoAddress=" + infoHost +
           "\r\nLmrAccount=" + (account.empty() ? account : platform::ProtectSecret(account)) +
           "\r\nNickName=小王\r\n"
           "[Default]\r\nServerID=0\r\n"
           "[CodeList]\r\n600000=XAUUSD,Gold,0.5\r\n600001=EURUSD,Euro,0.0003\r\n600002=AUDUSD,Aussie,0."
           "0003\r\n"
           "600003=BTCUSD,Bitcoin,1\r\n"
           "[Error]\r\n-1001=会话已失效\r\n-1002=品种不存在\r\n7=七号错误\r\n"
           "[map]\r\n3=EURUSD\r\n";
}

inline std::string UrlConfigFixture(uint16_t orderPort, uint16_t infoPort) {
    return "[exchange]\r\nporta=" + std::to_string(orderPort) + "\r\nportb=" + std::to_string(infoPort) +
           "\r\nportc=" + std::to_string(orderPort) + "\r\n";
}

// The context as a fresh process has it, with its paths in the test's program folder.
inline TradingContext& FreshContext() {
    TradingContext& context = GetTradingContext();
    context.Instruments.clear();
    context.Servers.clear();
    context.ErrorTexts.clear();
    context.Frames.clear();
    context.SessionKey.clear();
    context.ServerIndex = 0;
    context.AddrType = 0;
    context.OrderHost.clear();
    context.InfoHost.clear();
    context.UserId.clear();
    context.Password.clear();
    context.NickName.clear();
    context.PortA.clear();
    context.PortB.clear();
    context.PortC.clear();
    context.Downloader = std::make_unique<CDownloadFileCtrl>();
    CRenderManager::GetInstance()->ClearImage();
    context.DerivePaths(CRenderManager::GetInstance()->WorkDirectory());
    return context;
}

// Writes the settings files where the context looks for them.
inline void WriteSettings(const std::string& config, const std::string& urlConfig = {}) {
    platform::testing::WriteTestFile("Setting\\Config.ini", config);
    if (!urlConfig.empty())
        platform::testing::WriteTestFile("..\\Setting\\UserSeting\\urlconfig.ini", urlConfig);
}

class ContextTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        FreshContext();
    }
    void TearDown() override { FreshContext(); }
};

} // namespace rorovozi_test
