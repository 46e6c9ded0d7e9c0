// The right-hand panels beside a chart on a day of the demo market: the manager's quote panel asks
// for its quote and ticks, the demo market answers in-process (or, without a server, the local store
// does) and the panels show what a user reads there.
#include "lmr/chart/framework/answer_test_support.h"
#include "lmr/chart/framework/demo_day_test_support.h"
#include "lmr/chart/right/right_panel_manager.h"
#include "lmr/chart/tables/draw_stock_title.h"
#include "lmr/tables/command_ids.h"

#include "common/stock/demo_init_packet.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "common/store/uo_disk.h"
#include "platform/window/message_api.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_store_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace right_panel_testing;

constexpr RECT kPanelDemoRect{0, 0, 240, 700};

// The local store as the page frame reaches it when no server is connected: each batch it is handed
// comes back as the store's answers.
class PanelDemoStore : public CUODisk {
public:
    PanelDemoStore() { Init(2); }
    std::vector<std::string> AnswerBatch(const std::vector<BYTE>& batch) {
        answers.clear();
        AnswerRequest(batch.data(), static_cast<int>(batch.size()), 1);
        return std::move(answers);
    }
    void SendAnswer(const BYTE* bytes, int length) override {
        if (bytes != nullptr && length > 0)
            answers.emplace_back(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    }

private:
    std::vector<std::string> answers;
};

// What the panels show: the title, every text of the quote form and every row of the tick list.
struct PanelTexts {
    std::string code;
    std::string name;
    std::vector<std::string> form;
    std::vector<std::string> ticks;
};

std::vector<std::string> CellTexts(const CDrawRTable& table, int cells) {
    std::vector<std::string> texts;
    for (int i = 0; i < cells; ++i)
        texts.emplace_back(table.GetCellTextAt(i).GetString());
    return texts;
}

class PanelDemoTest : public PanelDemoFixture {
protected:
    // Hands every batch sent since the last call to the demo market, or to the local store, and the
    // answers to the manager.
    void Serve(CCutRMainManager& manager, bool local) {
        for (; served < frame.sent.size(); ++served) {
            const std::vector<BYTE>& batch = frame.sent[served];
            const std::vector<std::string> answers =
                local ? store.AnswerBatch(batch)
                      : server->Answer(session, std::string(batch.begin(), batch.end()));
            for (const std::string& answer : answers)
                Hand(manager, answer);
        }
    }
    void Hand(CCutRMainManager& manager, const std::string& bytes) {
        ChartAnswerEvent event{ChartAnswerEvent::kPacket, reinterpret_cast<const BYTE*>(bytes.data()),
                               static_cast<int>(bytes.size())};
        DeliverAnswer(manager, &event, &view);
    }
    std::unique_ptr<CCutRMainManager> OpenPanel() {
        auto manager = std::make_unique<CCutRMainManager>(3, stock, &view);
        manager->SetRect(kPanelDemoRect, &view);
        Pump();
        return manager;
    }
    // The page as its frame drives it: a layout, the panel's batch, the answers.
    PanelTexts ShowDay(bool local) {
        std::unique_ptr<CCutRMainManager> manager = OpenPanel();
        CCutRBottom* panel = manager->GetBottomPanel();
        panel->SendAsks();
        Pump();
        Serve(*manager, local);
        PanelTexts texts;
        CDrawRStockTitle* title = panel->GetTitlePanel();
        texts.code = title->RowFormat(0)->caption;
        texts.name = title->GetCellText(0, 0).GetString();
        const CDrawRTable* form = panel->GetCurrentForm();
        texts.form = CellTexts(*form, form->GetCellCount());
        const CDrawRTable* detail = panel->GetCurrentDetail();
        texts.ticks = CellTexts(*detail, detail->GetItemCount() * detail->GetColumnCount());
        return texts;
    }

    PanelDemoStore store;
};

} // namespace

TEST_F(PanelDemoTest, TheQuotePanelAsksForTheFormAndTheTicksInOneBatch) {
    std::unique_ptr<CCutRMainManager> manager = OpenPanel();
    CCutRBottom* panel = manager->GetBottomPanel();
    ASSERT_EQ(kBottomTicksCommand, panel->GetTabId());
    frame.sent.clear();
    panel->SendAsks();
    Pump();
    ASSERT_EQ(1u, frame.sent.size()) << "one batch";
    const std::vector<std::vector<BYTE>> packets = SentPackets(frame);
    ASSERT_EQ(2u, packets.size());
    EXPECT_EQ(0x0201, PacketType(packets[0]));
    EXPECT_EQ(28u, packets[0].size());
    EXPECT_EQ(0x0603, PacketType(packets[1]));
    EXPECT_EQ(36u, packets[1].size());
    for (const std::vector<BYTE>& packet : packets)
        EXPECT_EQ(0, std::memcmp(packet.data() + 8, &code, sizeof code)) << std::hex << PacketType(packet);
}

// A panel made beside a page asks before it is first laid out: its form is the instrument's all
// the same, and asks for its quote.
TEST_F(PanelDemoTest, APanelAskingBeforeItsFirstLayoutAsksForItsQuote) {
    CCutRMainManager manager(3, stock, &view);
    frame.sent.clear();
    manager.GetBottomPanel()->SendAsks();
    Pump();
    const std::vector<std::vector<BYTE>> packets = SentPackets(frame);
    ASSERT_FALSE(packets.empty());
    EXPECT_EQ(0x0201, PacketType(packets[0]));
}

TEST_F(PanelDemoTest, TheDemoMarketsDayFillsTheTitleTheFormAndTheTicks) {
    const PanelTexts texts = ShowDay(false);
    EXPECT_EQ("600000", texts.code);
    EXPECT_EQ(std::string(stock->name, strnlen(stock->name, sizeof stock->name)), texts.name);
    ASSERT_FALSE(texts.form.empty());
    int filled = 0;
    for (const std::string& text : texts.form)
        filled += text.find_first_of("123456789") != std::string::npos;
    EXPECT_GT(filled, 10) << "the levels, the latest price and the day's totals";
    ASSERT_FALSE(texts.ticks.empty()) << "the day's recent ticks";
    EXPECT_EQ(':', texts.ticks[0].size() > 2 ? texts.ticks[0][2] : '?') << texts.ticks[0];
}

// Without a server the page frame hands the same batch to the local store, which answers from the
// files the demo market wrote for the day: the panels read the same.
TEST_F(PanelDemoTest, WithoutAServerTheLocalStoreAnswersAndThePanelsReadTheSame) {
    const PanelTexts fromServer = ShowDay(false);
    const PanelTexts fromStore = ShowDay(true);
    EXPECT_EQ(fromServer.code, fromStore.code);
    EXPECT_EQ(fromServer.name, fromStore.name);
    EXPECT_EQ(fromServer.form, fromStore.form);
    EXPECT_EQ(fromServer.ticks, fromStore.ticks);
    ASSERT_FALSE(fromStore.ticks.empty());
}
