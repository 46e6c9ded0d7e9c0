// A K-line pane of a page whose record keeps a pane's K-line block is built from that block: its
// groups, its period and its period name.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/kline/kline_page_settings.h"

#include "common/formula/zov_wizard_data.h"

#include <cstring>

using namespace kline_demo;

namespace {

class KLinePageRecordTest : public KLineDemoTest {
protected:
    // A new pane of a page whose record holds the block.
    void PaneOfRecord(KLinePageSettings* block) {
        ForgetPane();
        view.pageInfo = block;
        pane = std::make_unique<CCutTechAnalysis>(RECT{0, 0, 800, 600}, &view, stock, 3, 6, 0, 0, nullptr);
        view.pageInfo = nullptr;
    }
};

TEST_F(KLinePageRecordTest, APaneIsBuiltFromThePageRecordsBlock) {
    MakePane(6);
    Apply({{"KLINE", "BOLL"}, {"MACD"}, {"KDJ"}});
    pane->m_nPeriod = 7;
    pane->m_strPeriodName = "周线";
    KLinePageSettings block{};
    pane->GetStateRecord(&block, nullptr);
    PaneOfRecord(&block);
    EXPECT_EQ("KLINE,BOLL;MACD;KDJ;", Groups());
    EXPECT_EQ(7, pane->m_nPeriod);
    EXPECT_EQ("周线", std::string(pane->m_strPeriodName));

    // A damaged block leaves the default layout.
    std::memset(block.groupCount, 0xFF, sizeof block.groupCount);
    PaneOfRecord(&block);
    EXPECT_EQ("KLINE,MA,净值;VOL;MACD;", Groups());
    EXPECT_EQ(6, pane->m_nPeriod);
}

} // namespace
