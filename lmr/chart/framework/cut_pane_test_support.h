#pragma once
// Test support of the chart panes: each test's own program folder with an application profile, the
// demo markets, a page frame that records what the request dispatcher sends, a view, picture files
// for the button folder, and the K-line requests found in the sent containers.
#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/framework/answer_test_support.h"
#include "lmr/chart/framework/ask_container_test_support.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/queued_messages_test_support.h"
#include "lmr/chart/framework/uo_base.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view_test_support.h"
#include "lmr/chart/kline/kline_ask.h"
#include "lmr/settings/public_data.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/config_test_support.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/store/local_data_path.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/argb_image.h"
#include "platform/gdi/image_codecs.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pane_testing {

class AskRecordingFrame : public CUOBaseMainFrame {
public:
    void SendPacket(const BYTE* packet, int length, DWORD, int) override {
        sent.emplace_back(packet, packet + length);
    }
    HWND GetFrameWindow() override { return window; }
    std::vector<std::vector<BYTE>> sent;
    HWND window = nullptr;
};

// A page frame that notes the chart-object commands handed to it, each with its argument.
class ObjectCommandFrame : public CUOBaseMainFrame {
public:
    int OnObjectCommand(UINT command, int argument, IndicatorLineDef&) override {
        commands.emplace_back(command, argument);
        return 1;
    }
    std::vector<std::pair<UINT, int>> commands;
};

// A view that can be a split page's, a multi-chart view or inside a container page.
class SplitPageView : public RecordingUOView {
public:
    BOOL HasSplitParent() override { return split; }
    BOOL IsMultiChart() override { return multi; }
    BOOL IsInContainerPage() override { return container; }
    BOOL split = FALSE;
    BOOL multi = FALSE;
    BOOL container = FALSE;
};

// Every packet of every sent container, in sending order.
inline std::vector<AskPacket> SentPackets(const AskRecordingFrame& frame) {
    std::vector<AskPacket> packets;
    for (const std::vector<BYTE>& container : frame.sent)
        for (AskPacket& packet : ContainerPackets(container))
            packets.push_back(std::move(packet));
    return packets;
}

// The K-line requests of every sent container, in sending order.
inline std::vector<KLineAsk> SentKLineAsks(const AskRecordingFrame& frame) {
    std::vector<KLineAsk> asks;
    for (const AskPacket& packet : SentPackets(frame)) {
        if (packet.size() == sizeof(KLineAsk) && ReadField<WORD>(packet.data(), 0) == kKLineAskType) {
            KLineAsk ask{};
            std::memcpy(&ask, packet.data(), sizeof(ask));
            asks.push_back(ask);
        }
    }
    return asks;
}

// An answer handed to a pane as the page frame hands a whole packet over.
inline void DeliverAnswer(CUOBase& pane, const std::string& bytes, CUOView* view) {
    CommNotifyRecord record = WholePacketRecord(bytes);
    DeliverAnswer(pane, &record, view);
}

// A ".bmp" file of the size in the button folder (or a sub-folder of it).
inline void WriteButtonPicture(const std::string& name, int width, int height, uint32_t colour = 0xFF3060A0) {
    platform::ArgbImage image(width, height, colour);
    std::string bytes;
    platform::EncodeBmp(image, bytes);
    platform::testing::WriteTestFile("ObjectButtomDir\\" + name, bytes);
}

class PaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        app = std::make_unique<StandInApp>();
        ResetDataFolders();
        RegisterDemoMarkets();
        SetAskTimingWrapper(false);
        view.SetMainFrame(&frame);
    }
    // The panes fill process-wide state as the program does (the Hong Kong static data they read);
    // it is brought back to rest for the next test.
    void TearDown() override {
        FreeAllBourseInfo();
        app.reset();
        platform::BringStatesToRest();
        // A press on a pane turns the cross on for the whole program.
        GetPublicData()->ClearOptionBits(CCutBase::kCrossOption, 0);
    }

    // Sends what the dispatcher holds back for its coalescing wait.
    void ExpireWaiting() {
        clock.Advance(kAskCoalesceMillis);
        DispatchQueuedMessages();
    }
    static StockUserInfo* Stock(WORD market, const char* code) {
        CodeInfo key{market, {' ', ' ', ' ', ' ', ' ', ' '}};
        std::memcpy(key.code, code, std::min<size_t>(std::strlen(code), 6));
        return GetStockUserInfo(&key, FALSE);
    }
    void WriteProfile(const char* section, const char* key, const char* value) {
        app->WriteProfileString(section, key, value);
    }

    std::unique_ptr<StandInApp> app;
    platform::testing::FakeClock clock;
    AskRecordingFrame frame;
    RecordingUOView view;
};

} // namespace pane_testing
