#pragma once
// The trading window in the test's own process, against the loopback trading service, inside a
// window of the test that plays the main program's trading bar.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/messages/rorovozi_records.h"
#include "platform/net/wininet.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_api.h"
#include "rorovozi/rorovozi_dlg.h"
#include "rorovozi/rorovozi_test_support.h"
#include "tools/peers/test_ca.h"
#include "tools/peers/trading_peer.h"

namespace rorovozi_test {

struct BarRecord {
    ULONG_PTR tag;
    std::string bytes;
    HWND sender;
};

inline std::vector<BarRecord>& BarRecords() {
    static std::vector<BarRecord> records;
    return records;
}

inline LRESULT CALLBACK barProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        auto* data = reinterpret_cast<COPYDATASTRUCT*>(lParam);
        BarRecords().push_back({data->dwData,
                                std::string(static_cast<const char*>(data->lpData), data->cbData),
                                reinterpret_cast<HWND>(wParam)});
        return 1;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

inline const std::vector<std::string> kPeerSymbols = {"XAUUSD", "EURUSD", "AUDUSD", "BTCUSD"};

class TradingWindowTest : public ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        BarRecords().clear();
        ca_ = std::make_unique<peers::TestCa>(platform::testing::TestProgramFolder());
        platform::SetTrustedCaFile(ca_->CaFile());
        peer_ = std::make_unique<peers::TradingPeer>(*ca_, kPeerSymbols);
        WriteSettings(ConfigFixture(), UrlConfigFixture(peer_->OrderPort(), peer_->InfoPort()));
        WNDCLASS wc{};
        wc.lpfnWndProc = barProc;
        wc.lpszClassName = "TradingBarForTest";
        RegisterClass(&wc);
        bar_ = CreateWindowEx(0, "TradingBarForTest", "", WS_POPUP | WS_VISIBLE, 10, 10, 1140, 260, nullptr,
                              nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        if (window_) {
            window_->DestroyWindow();
            window_.reset();
        }
        DestroyWindow(bar_);
        FreshContext();
        peer_.reset();
        platform::SetTrustedCaFile("");
        ContextTest::TearDown();
    }
    // The trading window, in the bar or on its own.
    CRorovoziDlg& Open(bool embedded) {
        const std::string commandLine =
            embedded ? " /" + std::to_string(reinterpret_cast<uintptr_t>(bar_)) + " /1 /1 /Class:Quote77"
                     : "";
        window_ = std::make_unique<CRorovoziDlg>(commandLine);
        window_->Create(CSkinManager::kTemplateId, nullptr);
        platform::testing::RunUntilIdle();
        return *window_;
    }
    LRESULT Command(int id, LPARAM lParam = 0) {
        return SendMessage(window_->GetSafeHwnd(), WM_COMMAND, static_cast<WPARAM>(id), lParam);
    }
    LRESULT CopyData(ULONG_PTR tag, const void* bytes, DWORD size) {
        COPYDATASTRUCT data{tag, size, const_cast<void*>(bytes)};
        return SendMessage(window_->GetSafeHwnd(), WM_COPYDATA, reinterpret_cast<WPARAM>(bar_),
                           reinterpret_cast<LPARAM>(&data));
    }
    // Starts a session and serves messages until the login reply is in and the prices are known.
    void SignIn() {
        Command(kStartTradingSessionCommand);
        ASSERT_TRUE(platform::testing::ServeUntil([] { return GetTradingContext().SignedIn(); }));
        ASSERT_TRUE(platform::testing::ServeUntil([] {
            return !GetTradingContext().Instruments.empty() &&
                   GetTradingContext().Instruments[0]->BuyPrice > 0;
        }));
        AwaitReplies();
    }
    std::vector<BarRecord> RecordsTagged(ULONG_PTR tag) const {
        std::vector<BarRecord> found;
        for (const BarRecord& record : BarRecords())
            if (record.tag == tag)
                found.push_back(record);
        return found;
    }
    // Serves messages until every request made so far has been answered and handled.
    void AwaitReplies() {
        ASSERT_TRUE(platform::testing::ServeUntil([] { return !GetTradingContext().Downloader->Busy(); }));
        platform::testing::RunUntilIdle();
    }
    void Advance(uint64_t ms) { platform::testing::AdvanceClock(clock_, ms); }
    COrderDlg& Dialog() { return *window_->OrderDialog(); }
    void Press(int id) { SendMessage(Dialog().GetSafeHwnd(), WM_COMMAND, static_cast<WPARAM>(id), 0); }
    void SwitchTab(int tab) {
        window_->Tabs().SetCurSel(tab);
        NMHDR change{window_->Tabs().GetSafeHwnd(), CRorovoziDlg::kTabs, static_cast<UINT>(TCN_SELCHANGE)};
        SendMessage(window_->GetSafeHwnd(), WM_NOTIFY, CRorovoziDlg::kTabs,
                    reinterpret_cast<LPARAM>(&change));
    }
    // Serves messages until the list shows count rows.
    bool Rows(int count) {
        return platform::testing::ServeUntil([&] { return window_->List().GetItemCount() == count; });
    }
    // Turns the open order dialog into a buy limit at 100.5, sends it and serves until it closes.
    void SendBuyLimit() {
        Dialog().m_kindList.SelectEntry(1);
        SendMessage(Dialog().GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(COrderDlg::kKindList, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(Dialog().m_kindList.GetSafeHwnd()));
        Dialog().m_pendingTypeList.SelectEntry(0);
        Dialog().m_priceField.SetWindowText("100.5");
        Press(COrderDlg::kSendButton);
        ASSERT_TRUE(platform::testing::ServeUntil([&] { return !Dialog().IsWindowVisible(); }));
    }

    platform::testing::FakeClock clock_;
    platform::testing::ModalAnswers answers_;
    std::unique_ptr<peers::TestCa> ca_;
    std::unique_ptr<peers::TradingPeer> peer_;
    std::unique_ptr<CRorovoziDlg> window_;
    HWND bar_ = nullptr;
};

} // namespace rorovozi_test
