/*
 * Checks how a header control lets its parent take part in painting through NM_CUSTOMDRAW. The
 * fixture builds a two-item header under a recording parent; each test installs an answer
 * callback, forces a repaint and compares the stages, records or pixels that result. The
 * callback's return value steers which later notifications arrive, so the expected sequences
 * follow from those answers.
 */
#include <gtest/gtest.h>

#include "platform/controls/commctrl_test_support.h"
#include "platform/controls/header.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/paint_api.h"

namespace {

using platform::testing::NotifyParent;

class HeaderTest : public platform::testing::CommonControlTest {
protected:
    void SetUp() override {
        CommonControlTest::SetUp();
        // The size to record depends on the code: a custom draw record is longer than a plain
        // NMHDR, and the first test reads it back whole from the log.
        parent.recordSize = [](UINT code) {
            return code == NM_CUSTOMDRAW ? sizeof(NMCUSTOMDRAW) : sizeof(NMHDR);
        };
        parent.Create();
        ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS, CRect(0, 0, 300, 24),
                                  CWnd::FromHandle(parent.hwnd), 7));
        const char* titles[] = {"WWW", "WWW"};
        // Both items have the same text and width, so differences in their pixels come from the
        // custom draw answers. Their lParam values, 40 and 41, tell them apart.
        for (int i = 0; i < 2; ++i) {
            HDITEM item{};
            item.mask = HDI_TEXT | HDI_WIDTH | HDI_LPARAM;
            item.pszText = const_cast<LPSTR>(titles[i]);
            item.cxy = 80;
            item.lParam = 40 + i;
            header.InsertItem(i, &item);
        }
    }
    // Pixels of the item's inside (without its divider and the bottom line) of the colour.
    int Count(int index, COLORREF colour) {
        // Counts by exact colour match, so it suits tests for some pixels or none, not for an
        // exact glyph size.
        CRect r;
        header.GetItemRect(index, &r);
        int n = 0;
        for (int y = r.top; y < r.bottom - 1; ++y)
            for (int x = r.left; x < r.right - 1; ++x)
                n += platform::WindowPixel(header, POINT{x, y}) == colour;
        return n;
    }

    NotifyParent parent;
    CHeaderCtrl header;
};

TEST_F(HeaderTest, CustomDrawStagesColourAndSkipItems) {
    header.RedrawWindow();
    // Establishes that item 1 normally shows text pixels; without this, the zero count after
    // CDRF_SKIPDEFAULT would prove nothing.
    EXPECT_GT(Count(1, GetSysColor(COLOR_BTNTEXT)), 0);

    std::vector<std::pair<DWORD, DWORD_PTR>> stages;
    parent.answer = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code != NM_CUSTOMDRAW)
            return 0;
        auto* cd = reinterpret_cast<NMCUSTOMDRAW*>(hdr);
        stages.emplace_back(cd->dwDrawStage, cd->dwItemSpec);
        if (cd->dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        if (cd->dwDrawStage != CDDS_ITEMPREPAINT)
            return CDRF_DODEFAULT;
        if (cd->dwItemSpec == 1)
            return CDRF_SKIPDEFAULT;
        SetTextColor(cd->hdc, RGB(255, 0, 0));
        return CDRF_NOTIFYPOSTPAINT;
    };
    // Drops what creation and the first redraw logged, so that entry 0 is the control's prepaint
    // and entry 1 is item 0's prepaint.
    parent.log.clear();
    header.RedrawWindow();
    // Item 1 has no postpaint stage because its prepaint was answered with CDRF_SKIPDEFAULT. The
    // closing CDDS_POSTPAINT comes because the first answer asked for it.
    EXPECT_EQ(stages, (std::vector<std::pair<DWORD, DWORD_PTR>>{{CDDS_PREPAINT, 0},
                                                                {CDDS_ITEMPREPAINT, 0},
                                                                {CDDS_ITEMPOSTPAINT, 0},
                                                                {CDDS_ITEMPREPAINT, 1},
                                                                {CDDS_POSTPAINT, 0}}));
    auto item = parent.log[1].As<NMCUSTOMDRAW>();
    EXPECT_EQ(item.lItemlParam, 40);
    EXPECT_EQ(CRect(item.rc), CRect(0, 0, 80, 24));
    EXPECT_EQ(parent.log[1].hwndFrom, header.m_hWnd);

    EXPECT_GT(Count(0, RGB(255, 0, 0)), 0);
    EXPECT_EQ(Count(0, GetSysColor(COLOR_BTNTEXT)), 0);
    EXPECT_EQ(Count(1, GetSysColor(COLOR_BTNTEXT)), 0);
}

TEST_F(HeaderTest, ReorderedItemsAreAnnouncedInTheirShownOrder) {
    int order[] = {1, 0};
    ASSERT_TRUE(header.SetOrderArray(2, order));
    std::vector<DWORD_PTR> items;
    parent.answer = [&](NMHDR* hdr) -> LRESULT {
        // The cast alone reads nothing; dwDrawStage is looked at after the code has been found to
        // be NM_CUSTOMDRAW, since other records may be shorter.
        auto* cd = reinterpret_cast<NMCUSTOMDRAW*>(hdr);
        if (hdr->code == NM_CUSTOMDRAW && cd->dwDrawStage == CDDS_ITEMPREPAINT)
            items.push_back(cd->dwItemSpec);
        return hdr->code == NM_CUSTOMDRAW ? CDRF_NOTIFYITEMDRAW : 0;
    };
    header.RedrawWindow();
    EXPECT_EQ(items, (std::vector<DWORD_PTR>{1, 0}));
}

} // namespace
