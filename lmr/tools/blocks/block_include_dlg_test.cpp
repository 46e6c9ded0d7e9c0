/*
 * Drives the window through two requests, a close between them and a double click, and checks that
 * one window object serves them all. The expected contents come from the demo blocks and from
 * reading each listed block again, so the rows are compared with the block data and not with fixed
 * numbers.
 */
#include "lmr/tools/blocks/block_include_dlg.h"

#include "lmr/tools/blocks/blocks_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace blocks_testing;

class BlocksOfInstrumentTest : public BlockDialogTest {
protected:
    // Closing only hides the window, so it has to be destroyed here; otherwise the slot would
    // carry it into the next test. This comes before the base fixture takes its own things down.
    void TearDown() override {
        if (CBlockIncludeDlg* window = CBlockIncludeDlg::Instance())
            window->DestroyWindow();
        BlockDialogTest::TearDown();
    }
    // Each row as "block:count", and whether every listed block holds the instrument.
    std::vector<std::string> Listed(const CodeInfo& code, bool* allHold) {
        CListCtrl& list = CBlockIncludeDlg::Instance()->BlockList();
        std::vector<std::string> rows;
        *allHold = true;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            const CString block = list.GetItemText(row, 0);
            // The block is read independently of the window. The row passes if the instrument is
            // among its codes and the second column is their number as text, for example "3" for
            // three codes.
            const std::vector<CodeInfo> held = Codes(block);
            *allHold = *allHold && std::find(held.begin(), held.end(), code) != held.end() &&
                       list.GetItemText(row, 1) == CString(std::to_string(held.size()).c_str());
            // Only the name is returned, as the count has been compared already. An empty list
            // leaves allHold true, which is why the test also looks for a block by name.
            rows.emplace_back(block.GetString());
        }
        return rows;
    }
    static std::string Caption() {
        CString caption;
        CBlockIncludeDlg::Instance()->GetWindowText(caption);
        return caption.GetString();
    }
};

TEST_F(BlocksOfInstrumentTest, OneWindowServesEveryRequestAndADoubleClickOpensTheBlock) {
    const CodeInfo own = DemoSelfSelectCodes(model)[0];
    // The second instrument comes from another demo block, so the rows and the caption have to be
    // rebuilt for it.
    const CodeInfo follow = DemoFollowBlockCodes(model)[0];
    CBlockIncludeDlg::ShowFor(Stock(own), frame);
    CBlockIncludeDlg* first = CBlockIncludeDlg::Instance();
    ASSERT_NE(first, nullptr);
    bool allHold = false;
    const std::vector<std::string> ownRows = Listed(own, &allHold);
    EXPECT_TRUE(allHold);
    EXPECT_NE(std::find(ownRows.begin(), ownRows.end(), "自选商品"), ownRows.end());
    // Closing only hides it; the next request shows the same window for the other instrument.
    first->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(first->IsWindowVisible());
    CBlockIncludeDlg::ShowFor(Stock(follow), frame);
    // The same pointer shows that the second request reused the hidden window instead of creating
    // one.
    EXPECT_EQ(CBlockIncludeDlg::Instance(), first);
    EXPECT_TRUE(first->IsWindowVisible());
    const std::vector<std::string> followRows = Listed(follow, &allHold);
    EXPECT_TRUE(allHold);
    EXPECT_NE(std::find(followRows.begin(), followRows.end(), "关注一"), followRows.end());
    const StockUserInfo* shown = Stock(follow);
    // The caption takes at most the first eight bytes of the name and six bytes of the code.
    EXPECT_EQ(Caption(),
              std::string(shown->GetName()).substr(0, 8) + "(" + std::string(follow.code, 6) + ")所属板块");
    CListCtrl& list = first->BlockList();
    const int row = pickers_testing::RowOf(list, "关注一");
    platform::testing::DoubleClick(list.m_hWnd, pickers_testing::RowCentre(list, row));
    // The whole record is compared, so a second message sent by the double click, or one sent by
    // the steps before it, would fail too.
    EXPECT_EQ(frame->dragged, std::vector<std::string>{"4103:关注一"});
}

} // namespace
