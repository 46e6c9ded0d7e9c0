// The block update: the worker's lists handed to the report in one sent message, its progress and
// the lack of block files posted to the report, and stopping it at any step.
#include "lmr/analysis/block_update.h"
#include "lmr/analysis/pass_gate_test_support.h"

#include "common/messages/registered_messages.h"
#include "platform/window/loop_hooks.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::PumpUntil;

StockUserInfo g_updateStocks[4] = {};

// Blocks and groups from tables; reading a block's stocks may be held at a gate.
class TableBlockSource : public BlockUpdateSource {
public:
    TableBlockSource(std::vector<std::string> blocks, std::vector<std::string> groups)
        : m_blocks(std::move(blocks)), m_groups(std::move(groups)) {}
    void EnumBlocks(CStringArray& names) override {
        for (const auto& name : m_blocks)
            names.Add(name.c_str());
    }
    void ReadBlockStocks(const CString& name, CArray<StockUserInfo*, StockUserInfo*>& stocks) override {
        m_gate.Pass();
        // Each block holds as many stocks as its name is long, up to four.
        for (int i = 0; i < name.GetLength() && i < 4; ++i)
            stocks.Add(&g_updateStocks[i]);
    }
    void ReadGroupNames(CStringArray& names) override {
        for (const auto& name : m_groups)
            names.Add(name.c_str());
    }
    void ReadGroupBlocks(const CString&, CStringArray&) override {}
    void Hold() { m_gate.Close(); }
    void Release() { m_gate.Open(); }
    // Serves the report meanwhile: the worker sends it its progress on the way.
    void ServeUntilRead() {
        while (m_gate.Passes() == 0)
            PumpUntil([] { return false; }, 20);
    }

private:
    std::vector<std::string> m_blocks, m_groups;
    // Open until the test holds the reads.
    analysis_testing::PassGate m_gate{true};
};

// The report's side: takes the handed lists, keeps the progress and the other codes.
class UpdateReport : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDataMessage()) {
            codes.push_back(static_cast<int>(wParam));
            if (wParam == kBlockUpdateProgress)
                progress.push_back(static_cast<int>(lParam));
            if (wParam == kBlockUpdateDone) {
                auto* lists = reinterpret_cast<BlockUpdateLists*>(lParam);
                blocks = std::move(lists->blocks);
                groups = std::move(lists->groups);
            }
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    bool Heard(int code) const { return std::find(codes.begin(), codes.end(), code) != codes.end(); }
    std::vector<int> codes;
    std::vector<int> progress;
    std::vector<std::unique_ptr<BlockInfo>> blocks;
    std::vector<std::unique_ptr<LlxGridBlockData>> groups;
};

class BlockUpdateTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(report.CreateEx(0, nullptr, "blocks", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    }
    void TearDown() override { report.DestroyWindow(); }
    // Serves the report until the update has handed over its lists or found no blocks, and the worker
    // has posted everything it had to.
    void ServeUntilEnd(BlockUpdateThread& update) {
        PumpUntil([&] { return report.Heard(kBlockUpdateDone) || report.Heard(kBlockUpdateNoBlockFiles); });
        PumpUntil([&] { return !update.Running(); });
        PumpUntil([] { return false; }, 0);
    }
    std::vector<std::string> GroupNames() const {
        std::vector<std::string> names;
        for (const auto& group : report.groups)
            names.push_back(static_cast<const char*>(group->name));
        return names;
    }
    UpdateReport report;
};

TEST_F(BlockUpdateTest, HandsOverEveryBlockWithItsStocksAndTheGroupsAfterTheAllBlocksGroup) {
    auto source = std::make_shared<TableBlockSource>(std::vector<std::string>{"ab", "abcd", "a"},
                                                     std::vector<std::string>{"user", "same", "same"});
    BlockUpdateThread update;
    ASSERT_TRUE(update.Start(report.m_hWnd, source));
    ServeUntilEnd(update);

    ASSERT_EQ(3u, report.blocks.size());
    const std::vector<std::pair<std::string, int>> expected = {{"ab", 2}, {"abcd", 4}, {"a", 1}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].first, static_cast<const char*>(report.blocks[i]->name));
        EXPECT_EQ(expected[i].second, report.blocks[i]->stocks.GetSize());
    }
    EXPECT_EQ((std::vector<std::string>{"全部系统板块", "user", "same", "same"}), GroupNames())
        << "a name in both definition files gives two groups";
    for (const auto& group : report.groups)
        EXPECT_EQ(nullptr, group->members) << "members are filled when a group is first used";

    ASSERT_FALSE(report.progress.empty());
    EXPECT_EQ(50, report.progress.front());
    EXPECT_EQ(850, report.progress.back());
    EXPECT_TRUE(std::is_sorted(report.progress.begin(), report.progress.end()));
    EXPECT_EQ(kBlockUpdateDone, report.codes.back()) << "the handing over comes after every progress";
    EXPECT_FALSE(report.Heard(kBlockUpdateNoBlockFiles));
}

TEST_F(BlockUpdateTest, NoBlockFilesIsToldAndNothingIsHandedOver) {
    auto source = std::make_shared<TableBlockSource>(std::vector<std::string>{}, std::vector<std::string>{"g"});
    BlockUpdateThread update;
    ASSERT_TRUE(update.Start(report.m_hWnd, source));
    ServeUntilEnd(update);
    EXPECT_TRUE(report.Heard(kBlockUpdateNoBlockFiles));
    EXPECT_FALSE(report.Heard(kBlockUpdateDone));
    EXPECT_TRUE(report.blocks.empty());
}

TEST_F(BlockUpdateTest, TheReportsListsStayReadableWhileASlowUpdateRunsAndAStopHandsNothingOver) {
    BlockUpdateThread update;
    auto first = std::make_shared<TableBlockSource>(std::vector<std::string>{"one", "two"},
                                                    std::vector<std::string>{"g1"});
    ASSERT_TRUE(update.Start(report.m_hWnd, first));
    ServeUntilEnd(update);
    ASSERT_EQ(2u, report.groups.size());
    report.codes.clear();

    auto slow = std::make_shared<TableBlockSource>(std::vector<std::string>{"x", "y", "z"},
                                                   std::vector<std::string>{"g2"});
    slow->Hold();
    ASSERT_TRUE(update.Start(report.m_hWnd, slow));
    EXPECT_TRUE(update.Start(report.m_hWnd, first)) << "a running update is left alone";
    slow->ServeUntilRead();
    // The worker is inside its rebuild: what the report shows is its own and still whole.
    for (int pass = 0; pass < 50; ++pass) {
        PumpUntil([] { return false; }, 0);
        EXPECT_EQ((std::vector<std::string>{"全部系统板块", "g1"}), GroupNames());
        EXPECT_EQ("one", std::string(static_cast<const char*>(report.blocks[0]->name)));
    }
    update.Stop();
    EXPECT_FALSE(update.Running());
    slow->Release();
    // A new start waits for the stopped worker, then rebuilds from the first source.
    ASSERT_TRUE(update.Start(report.m_hWnd, first));
    ServeUntilEnd(update);
    EXPECT_EQ(1, std::count(report.codes.begin(), report.codes.end(), static_cast<int>(kBlockUpdateDone)))
        << "the stopped update handed nothing over";
    EXPECT_EQ("one", std::string(static_cast<const char*>(report.blocks[0]->name)));
}

TEST_F(BlockUpdateTest, DestroyingTheUpdateStopsTheWorkerAndWaitsForIt) {
    auto slow = std::make_shared<TableBlockSource>(std::vector<std::string>{"x", "y"}, std::vector<std::string>{});
    slow->Hold();
    {
        BlockUpdateThread update;
        ASSERT_TRUE(update.Start(report.m_hWnd, slow));
        slow->ServeUntilRead();
        slow->Release();
    }
    PumpUntil([] { return false; }, 0);
    EXPECT_FALSE(report.Heard(kBlockUpdateDone));
}

} // namespace
