/*
 * Drives a rebar control inside a recording parent window and checks its band layout, painting,
 * dragging and the notifications the parent receives. The fixture sets up parent and bar for each
 * test; its helpers append bands with static child windows, read rectangles in the bar's client
 * coordinates and inject mouse input. The expected numbers mostly follow one geometry: the bar is
 * 400 wide, a row is as high as its tallest child plus 4, and a plain header takes 8 pixels before
 * the child. The rectangle helper names a band by its ID while the control's own calls take an
 * index, and dragging changes the index but not the ID.
 */
#include <gtest/gtest.h>

#include "platform/controls/commctrl_test_support.h"
#include "platform/controls/rebar.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/gbk_text.h"
#include "platform/window/input_injection.h"
#include "platform/window/paint_api.h"

namespace {

using platform::testing::NotifyParent;

const UINT kBarId = 59419;

class ReBarTest : public platform::testing::CommonControlTest {
protected:
    void SetUp() override {
        CommonControlTest::SetUp();
        parent.Create();
        // The parent window has to exist by now, since the bar is created as its child. The height
        // of 10 is only a start: the bar takes on the height of its rows once bands are inserted.
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | RBS_BANDBORDERS, CRect(0, 0, 400, 10),
                               CWnd::FromHandle(parent.hwnd), kBarId));
    }
    // Appends a band and returns its child window, so that a test can follow where the bar puts
    // it. The child is created hidden and belongs to the parent at first; showing and placing it
    // is left to the bar.
    HWND AddBand(UINT id, UINT style, int childHeight, LPSTR text = nullptr, int image = -1) {
        HWND child =
            CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, parent.hwnd, nullptr, nullptr, nullptr);
        REBARBANDINFO info{};
        info.cbSize = sizeof info;
        info.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_ID | RBBIM_SIZE | RBBIM_IMAGE |
                     (text ? RBBIM_TEXT : 0);
        info.iImage = image;
        info.fStyle = style;
        info.hwndChild = child;
        // With the 8 pixels of gripper header this makes 58 the smallest width of a band, the
        // number the dragging and minimising tests come back to.
        info.cxMinChild = 50;
        info.cyMinChild = static_cast<UINT>(childHeight);
        info.cx = 150;
        info.wID = id;
        info.lpText = text;
        // An index of -1 appends, so the first band added gets index 0, the second index 1 and so
        // on, whatever their IDs are.
        EXPECT_TRUE(bar.InsertBand(static_cast<UINT>(-1), &info));
        return child;
    }
    CRect BandRect(UINT id) const {
        CRect r;
        EXPECT_TRUE(bar.GetRect(static_cast<UINT>(bar.IDToIndex(id)), &r));
        return r;
    }
    CRect ChildRect(HWND child) const {
        // Window rectangles are in screen coordinates; mapping the two corners from the null
        // window, the screen, gives numbers that compare directly with BandRect.
        CRect r;
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, bar.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // The left button pressed at `from`, the mouse moved through `path`, released at its end.
    void Drag(POINT from, std::initializer_list<POINT> path) {
        // Takes the point by value, so the conversion to screen coordinates does not change the
        // caller's client point.
        auto screen = [&](POINT pt) {
            ::ClientToScreen(bar.m_hWnd, &pt);
            return pt;
        };
        platform::InjectMouse(WM_MOUSEMOVE, screen(from));
        platform::InjectMouse(WM_LBUTTONDOWN, screen(from));
        // The queue is drained after each injected step, so the bar has handled the press before
        // the first move and each move before the next one.
        platform::testing::RunUntilIdle();
        POINT last = from;
        for (POINT pt : path) {
            platform::InjectMouse(WM_MOUSEMOVE, screen(pt));
            platform::testing::RunUntilIdle();
            last = pt;
        }
        platform::InjectMouse(WM_LBUTTONUP, screen(last));
        platform::testing::RunUntilIdle();
    }
    int Height() const {
        CRect r;
        ::GetClientRect(bar.m_hWnd, &r);
        return r.Height();
    }

    // Members are destroyed in reverse order, so the bar object goes before the parent it was
    // created in.
    NotifyParent parent;
    CReBarCtrl bar;
};

TEST_F(ReBarTest, BandsFillRowsAndTheBarFollowsTheirHeight) {
    char title[] = "板块";
    HWND first = AddBand(7, 0, 20, title);
    HWND second = AddBand(8, 0, 24);
    EXPECT_EQ(bar.GetRowCount(), 1u);
    EXPECT_EQ(bar.GetBarHeight(), 28u);
    EXPECT_EQ(Height(), 28);
    CRect r0, r1;
    ASSERT_TRUE(bar.GetRect(0, &r0));
    ASSERT_TRUE(bar.GetRect(1, &r1));
    EXPECT_EQ(r0, CRect(0, 0, 150, 28));
    EXPECT_EQ(r1, CRect(150, 0, 400, 28)); // the last band takes the rest of the row
    CRect child;
    ::GetWindowRect(second, &child);
    ::MapWindowPoints(nullptr, bar.m_hWnd, reinterpret_cast<POINT*>(&child), 2);
    EXPECT_EQ(child.top, 2);
    EXPECT_EQ(child.Height(), 24);
    EXPECT_GT(child.left, 150);
    EXPECT_TRUE(::IsWindowVisible(first));
    EXPECT_EQ(parent.Codes({RBN_HEIGHTCHANGE}).size(), 2u); // 24 high with the first band, 28 with the second

    parent.log.clear();
    AddBand(9, RBBS_BREAK, 16);
    EXPECT_EQ(bar.GetRowCount(), 2u);
    EXPECT_EQ(Height(), 28 + 20);
    // The argument is a band index: there are only two rows here, and index 2 is the 16 high child
    // that gives its row 16 + 4.
    EXPECT_EQ(bar.GetRowHeight(2), 20u);
    ASSERT_EQ(parent.Codes({RBN_HEIGHTCHANGE}).size(), 1u);
    EXPECT_EQ(parent.Last(RBN_HEIGHTCHANGE)->idFrom, kBarId);

    parent.log.clear();
    // Hiding the only band of the second row removes the row, and the bar shrinks from 48 back to
    // 28 with one more notification.
    EXPECT_TRUE(bar.ShowBand(static_cast<UINT>(bar.IDToIndex(9)), FALSE));
    EXPECT_EQ(bar.GetRowCount(), 1u);
    EXPECT_EQ(Height(), 28);
    EXPECT_EQ(parent.Codes({RBN_HEIGHTCHANGE}).size(), 1u);
    EXPECT_EQ(bar.IDToIndex(42), -1);
}

TEST_F(ReBarTest, BandInfoRoundTripsTheMaskedFields) {
    // An array and not a literal, because the text field of the band record is a pointer to
    // writable characters.
    char title[] = "自选股";
    AddBand(5, RBBS_NOGRIPPER, 20, title);
    char buffer[16] = {};
    REBARBANDINFO info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_TEXT | RBBIM_ID | RBBIM_CHILDSIZE | RBBIM_STYLE;
    info.lpText = buffer;
    info.cch = sizeof buffer;
    ASSERT_TRUE(bar.GetBandInfo(0, &info));
    EXPECT_GBK_EQ(buffer, "自选股");
    EXPECT_EQ(info.wID, 5u);
    EXPECT_EQ(info.cyMinChild, 20u);
    EXPECT_EQ(info.fStyle, static_cast<UINT>(RBBS_NOGRIPPER));
    // The bar has a single band, so index 3 names none and the call has to fail.
    EXPECT_FALSE(bar.GetBandInfo(3, &info));
    EXPECT_TRUE(bar.DeleteBand(0));
    EXPECT_EQ(bar.GetBandCount(), 0u);
    EXPECT_FALSE(bar.DeleteBand(0));
}

TEST_F(ReBarTest, PaintsItsBackgroundGripperAndBorders) {
    // A lone band shows no gripper by default, so the style that forces one is needed for the
    // gripper pixel below.
    AddBand(1, RBBS_GRIPPERALWAYS, 20);
    bar.SetBkColor(RGB(10, 20, 30));
    // Paints at once; the pixels read next would otherwise still be those from before the change.
    UpdateWindow(bar.m_hWnd);
    EXPECT_EQ(platform::WindowPixel(bar.m_hWnd, {1, 5}), RGB(10, 20, 30));
    EXPECT_EQ(platform::WindowPixel(bar.m_hWnd, {2, 5}), GetSysColor(COLOR_BTNSHADOW));   // gripper
    EXPECT_EQ(platform::WindowPixel(bar.m_hWnd, {399, 5}), GetSysColor(COLOR_BTNSHADOW)); // band border
    EXPECT_EQ(bar.GetBkColor(), RGB(10, 20, 30));
}

TEST_F(ReBarTest, GrippersFollowTheBandStylesAndBandImagesShowInTheHeader) {
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    bar.SetBkColor(RGB(10, 20, 30));
    HWND child = AddBand(1, 0, 20);
    UpdateWindow(bar.m_hWnd);
    EXPECT_NE(platform::WindowPixel(bar.m_hWnd, {2, 5}), shadow); // a lone band has nothing to move against
    AddBand(2, 0, 20);
    AddBand(3, RBBS_NOGRIPPER, 20);
    AddBand(4, RBBS_FIXEDSIZE, 20);
    // ShowBand takes an index: 3 is the band with ID 4, and the 1 further down is the band with ID
    // 2.
    bar.ShowBand(3, FALSE);
    UpdateWindow(bar.m_hWnd);
    EXPECT_EQ(platform::WindowPixel(bar.m_hWnd, {BandRect(1).left + 2, 5}), shadow);
    EXPECT_EQ(platform::WindowPixel(bar.m_hWnd, {BandRect(2).left + 2, 5}), shadow);
    bar.ShowBand(3, TRUE);
    bar.ShowBand(1, FALSE);
    UpdateWindow(bar.m_hWnd);
    // Neither RBBS_NOGRIPPER nor RBBS_FIXEDSIZE lets a gripper appear, even with other bands
    // beside it. The probe is 2 pixels into the band, where bands 1 and 2 showed theirs.
    EXPECT_NE(platform::WindowPixel(bar.m_hWnd, {BandRect(3).left + 2, 5}), shadow);
    EXPECT_NE(platform::WindowPixel(bar.m_hWnd, {BandRect(4).left + 2, 5}), shadow);

    // Images: the header widens by the image, drawn after the gripper.
    bar.ShowBand(1, TRUE);
    // Measured with band 1 visible again and still without an image, so the later difference is
    // the image alone.
    int before = ChildRect(child).left;
    CImageList images;
    images.Attach(platform::testing::SolidImages(16, {RGB(255, 0, 0), RGB(0, 0, 255)}));
    EXPECT_TRUE(bar.SetImageList(&images));
    EXPECT_EQ(bar.GetImageList()->m_hImageList, images.m_hImageList);
    REBARBANDINFO info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_IMAGE;
    info.iImage = 1;
    ASSERT_TRUE(bar.SetBandInfo(0, &info));
    UpdateWindow(bar.m_hWnd);
    // The image covers 16 pixels from offset 8, right behind the gripper: 8 and 23 are its first
    // and last columns. Blue shows that image 1, the second of the list, was drawn.
    EXPECT_EQ(platform::WindowPixel(bar.m_hWnd, {BandRect(1).left + 8, 12}), RGB(0, 0, 255));
    EXPECT_EQ(platform::WindowPixel(bar.m_hWnd, {BandRect(1).left + 23, 12}), RGB(0, 0, 255));
    EXPECT_EQ(ChildRect(child).left, before + 16 + 4);
    info.iImage = 5; // beyond the list: no image
    ASSERT_TRUE(bar.SetBandInfo(0, &info));
    EXPECT_EQ(ChildRect(child).left, before);
}

TEST_F(ReBarTest, DraggingAGripperAlongTheRowSharesTheWidthWithTheBandBefore) {
    // A notification arrives as a bare NMHDR pointer, so the log has to be told per code how large
    // the whole record is before the fields behind the header can be read back below.
    parent.recordSize = [](UINT code) -> size_t {
        return code == RBN_CHILDSIZE                          ? sizeof(NMREBARCHILDSIZE)
               : code == RBN_BEGINDRAG || code == RBN_ENDDRAG ? sizeof(NMREBAR)
                                                              : sizeof(NMHDR);
    };
    AddBand(1, 0, 20);
    HWND second = AddBand(2, 0, 20);
    ASSERT_EQ(BandRect(2), CRect(150, 0, 400, 24));
    RBHITTESTINFO hit{{152, 5}, 0, -1};
    EXPECT_EQ(bar.HitTest(&hit), 1);
    EXPECT_EQ(hit.flags, static_cast<UINT>(RBHT_GRABBER));
    parent.log.clear();

    // The press is 2 pixels inside band 2, and that offset is kept: releasing at 202 puts the
    // band's left edge at 200. The height is unchanged, so RBN_HEIGHTCHANGE must be missing from
    // the codes.
    Drag({152, 5}, {{180, 6}, {202, 5}});
    EXPECT_EQ(BandRect(1), CRect(0, 0, 200, 24));
    EXPECT_EQ(BandRect(2), CRect(200, 0, 400, 24));
    EXPECT_EQ(ChildRect(second).left, 208);
    EXPECT_EQ(parent.Codes({RBN_BEGINDRAG, RBN_ENDDRAG, RBN_LAYOUTCHANGED, RBN_HEIGHTCHANGE}),
              (std::vector<UINT>{RBN_BEGINDRAG, RBN_ENDDRAG, RBN_LAYOUTCHANGED}));
    auto begin = parent.Last(RBN_BEGINDRAG)->As<NMREBAR>();
    EXPECT_EQ(begin.uBand, 1u);
    EXPECT_EQ(begin.wID, 2u);
    EXPECT_EQ(begin.dwMask, static_cast<DWORD>(RBNM_ID | RBNM_STYLE | RBNM_LPARAM));
    EXPECT_EQ(parent.Last(RBN_ENDDRAG)->As<NMREBAR>().wID, 2u);
    auto size = parent.Last(RBN_CHILDSIZE)->As<NMREBARCHILDSIZE>();
    EXPECT_EQ(size.wID, 2u);
    EXPECT_EQ(CRect(size.rcBand), CRect(200, 0, 400, 24));
    EXPECT_EQ(size.rcChild.left, 208);

    // Neither band goes below its smallest width (gripper and 50 pixels of child).
    Drag({202, 5}, {{399, 5}});
    EXPECT_EQ(BandRect(2).left, 400 - 58);
    // Band 2 now starts at 342, so 343 is still on its gripper.
    Drag({400 - 57, 5}, {{3, 5}});
    EXPECT_EQ(BandRect(1).right, 58);

    // A parent that refuses the drag keeps the bands where they are; so does a click outside a header.
    parent.answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == RBN_BEGINDRAG; };
    parent.log.clear();
    // 60 is on the gripper of band 2, which starts at 58, and asks the parent; 300 is past the
    // header and must not even do that. Hence exactly one code in the log.
    Drag({60, 5}, {{200, 5}});
    Drag({300, 5}, {{100, 5}});
    EXPECT_EQ(BandRect(1).right, 58);
    EXPECT_EQ(parent.Codes(), std::vector<UINT>{RBN_BEGINDRAG});
}

TEST_F(ReBarTest, TheParentMayMoveABandsChild) {
    parent.recordSize = [](UINT code) -> size_t {
        return code == RBN_CHILDSIZE ? sizeof(NMREBARCHILDSIZE) : sizeof(NMHDR);
    };
    parent.answer = [](NMHDR* hdr) -> LRESULT {
        if (hdr->code == RBN_CHILDSIZE)
            reinterpret_cast<NMREBARCHILDSIZE*>(hdr)->rcChild.right -= 30;
        return 0;
    };
    HWND child = AddBand(1, 0, 20);
    EXPECT_EQ(ChildRect(child).right, 400 - 2 - 30);
    // Resizing asks the parent again with a fresh rectangle, so the 30 pixels are taken off once
    // and do not add up: 300 - 2 - 30.
    bar.SetWindowPos(nullptr, 0, 0, 300, 24, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(ChildRect(child).right, 300 - 2 - 30);
}

TEST_F(ReBarTest, DraggingUpOrDownMovesABandBetweenRows) {
    AddBand(1, 0, 20);
    AddBand(2, 0, 20);
    AddBand(3, RBBS_BREAK, 20);
    ASSERT_EQ(bar.GetRowCount(), 2u);
    parent.log.clear();

    // Into the row above, after the band whose middle it passed; the bar loses a row.
    Drag({2, 30}, {{390, 10}});
    EXPECT_EQ(bar.GetRowCount(), 1u);
    EXPECT_EQ(Height(), 24);
    // Band 2 reaches from 150 to 400 with its middle at 275; a release at 390 lies beyond that, so
    // band 3 lands after it.
    EXPECT_EQ(bar.IDToIndex(3), 2);
    EXPECT_EQ(BandRect(3).top, 0);
    EXPECT_EQ(parent.Codes({RBN_HEIGHTCHANGE, RBN_LAYOUTCHANGED}),
              (std::vector<UINT>{RBN_HEIGHTCHANGE, RBN_LAYOUTCHANGED}));

    // Below the last row: a row of its own, which it starts with RBBS_BREAK.
    Drag({BandRect(3).left + 2, 10}, {{BandRect(3).left + 2, 40}});
    EXPECT_EQ(bar.GetRowCount(), 2u);
    REBARBANDINFO info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_STYLE;
    bar.GetBandInfo(2, &info);
    EXPECT_TRUE(info.fStyle & RBBS_BREAK);

    // The first band down into the second row, before the band there.
    Drag({2, 10}, {{2, 30}});
    EXPECT_EQ(bar.GetRowCount(), 2u);
    // The order by ID is now 2, 1, 3. Band 2 is left alone in the first row and fills all 400
    // pixels.
    EXPECT_EQ(bar.IDToIndex(2), 0);
    EXPECT_EQ(bar.IDToIndex(1), 1);
    EXPECT_EQ(bar.IDToIndex(3), 2);
    EXPECT_EQ(BandRect(1).top, 24);
    EXPECT_EQ(BandRect(3).left, BandRect(1).right);
    EXPECT_EQ(BandRect(2), CRect(0, 0, 400, 24));
}

TEST_F(ReBarTest, AFixedOrderAllowsOnlyMovesThatKeepTheOrder) {
    bar.ModifyStyle(0, RBS_FIXEDORDER);
    AddBand(1, 0, 20);
    AddBand(2, 0, 20);
    AddBand(3, RBBS_BREAK, 20);
    Drag({2, 30}, {{5, 10}}); // it would come first
    EXPECT_EQ(bar.GetRowCount(), 2u);
    EXPECT_EQ(bar.IDToIndex(3), 2);
    Drag({2, 30}, {{390, 10}}); // at the end of the row above the order holds
    EXPECT_EQ(bar.GetRowCount(), 1u);
    EXPECT_EQ(bar.IDToIndex(3), 2);
}

TEST_F(ReBarTest, BandsMaximiseAndMinimiseByMessageAndByClickingTheirHeader) {
    AddBand(1, 0, 20);
    AddBand(2, 0, 20);
    bar.MaximizeBand(0);
    // Maximising leaves the other band its smallest width: 400 - 58 = 342.
    EXPECT_EQ(BandRect(1), CRect(0, 0, 342, 24));
    bar.MinimizeBand(0);
    EXPECT_EQ(BandRect(1).right, 58);
    REBARBANDINFO info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_IDEALSIZE;
    info.cxIdeal = 100;
    bar.SetBandInfo(0, &info);
    // With TRUE the band takes its ideal width instead of all it can get: 8 of header and 100 for
    // the child.
    bar.MaximizeBand(0, TRUE);
    EXPECT_EQ(BandRect(1).right, 8 + 100);

    // A click on a header without moving maximises that band and reports the new layout.
    parent.log.clear();
    platform::testing::Click(bar, {BandRect(2).left + 2, 5});
    EXPECT_EQ(BandRect(1).right, 58);
    EXPECT_EQ(parent.Codes({RBN_LAYOUTCHANGED}).size(), 1u);

    // With RBS_DBLCLKTOGGLE it takes a double click.
    bar.ModifyStyle(0, RBS_DBLCLKTOGGLE);
    bar.MaximizeBand(0);
    // The single click must leave the edge at 342; only the double click after it hands the room
    // to band 2.
    platform::testing::Click(bar, {BandRect(2).left + 2, 5});
    EXPECT_EQ(BandRect(1).right, 342);
    platform::testing::DoubleClick(bar, {BandRect(2).left + 2, 5});
    EXPECT_EQ(BandRect(1).right, 58);
}

} // namespace
