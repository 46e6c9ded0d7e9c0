/*
 * Checks the painted rows by reading pixels back from real list windows, along with hit testing,
 * check boxes and the extended-style copy. The fixture builds a two-row owner-drawn list with a
 * known font and background, and its helpers repaint at once before they sample. Expected widths
 * come from measuring the text with the list's own font and adding the same padding that the
 * painting code uses. One test uses a list that is not owner-drawn, to reach the custom-draw path
 * for column 0's images.
 */
#include "common/controls/list_base.h"

#include "common/controls/list_base_test_support.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"

namespace {

using platform::testing::Click;
using platform::testing::RunUntilIdle;

// A fixed background makes an unpainted pixel certain to differ from the colours under test,
// whatever the system's window colour is.
constexpr COLORREF kBackground = RGB(255, 255, 255);

class ListBasePaintTest : public ListBaseTest {
protected:
    // The list is owner-drawn with fixed row heights and starts without extended styles, so only
    // labels are highlighted until a test changes that.
    void MakeOwnerDrawn(int column0Format) {
        MakeList(LVS_OWNERDRAWFIXED, 0);
        list.InsertColumn(0, "名称", column0Format, 200);
        list.InsertColumn(1, "代码", LVCFMT_LEFT, 100);
        list.SetBkColor(kBackground);
        LOGFONT log{};
        log.lfHeight = -12;
        std::strcpy(log.lfFaceName, "宋体");
        font.CreateFontIndirect(&log);
        // The list uses the font without taking ownership, so the fixture has to keep it alive.
        list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
        AddRow(0, "ABCDEF", 1, "600000");
        AddRow(1, "GH", 2, "600004");
    }
    // The base class goes first so that the font outlives the list using it. The justification
    // test calls this by hand after each case and the framework calls it once more, so a repeated
    // call must do no harm.
    void TearDown() override {
        ListBaseTest::TearDown();
        font.DeleteObject();
    }
    // The update flag makes the painting finish before the call returns; otherwise the pixels read
    // next could be old ones.
    void Repaint() { list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE); }
    // The run of highlight pixels across the middle of a row: [first, last + 1).
    std::pair<int, int> HighlightRun(int item) {
        Repaint();
        CRect row;
        list.GetItemRect(item, &row, LVIR_BOUNDS);
        // Only the first and last matching pixels are kept, so letters interrupting the colour do
        // not matter. With no match the result is {-1, 0}.
        int first = -1, last = -1;
        for (int x = row.left; x < row.right; ++x)
            if (platform::WindowPixel(list.GetSafeHwnd(), POINT{x, row.top + 1}) ==
                ::GetSysColor(COLOR_HIGHLIGHT)) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return {first, last + 1};
    }
    // Measures with the list's font selected, as the painting does; the DC's default font would
    // give another width.
    int TextWidth(const char* text) {
        CClientDC dc(&list);
        const auto font = reinterpret_cast<HFONT>(list.SendMessage(WM_GETFONT));
        HGDIOBJ old = font != nullptr ? ::SelectObject(dc.GetSafeHdc(), font) : nullptr;
        SIZE size{};
        ::GetTextExtentPoint32(dc.GetSafeHdc(), text, static_cast<int>(std::strlen(text)), &size);
        if (old != nullptr)
            ::SelectObject(dc.GetSafeHdc(), old);
        return size.cx;
    }
    CFont font;
};

TEST_F(ListBasePaintTest, TheLabelHighlightFitsTheTextByColumnZerosJustification) {
    struct Case {
        int format;
        const char* name;
    };
    // The right-aligned case carries an extra image bit to show that only the justification bits
    // choose the alignment.
    for (const Case c : {Case{LVCFMT_LEFT, "left"}, Case{LVCFMT_RIGHT | LVCFMT_IMAGE, "right"},
                         Case{LVCFMT_CENTER, "centre"}}) {
        SCOPED_TRACE(c.name);
        MakeOwnerDrawn(c.format);
        // Without the focus, and without the show-selection-always style, a selected row is
        // painted plain and there would be no run to measure.
        list.SetFocus();
        list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        CRect label;
        ASSERT_TRUE(list.GetSubItemRect(0, 0, LVIR_LABEL, label));
        // The 4 pixels are the label's text margins, 2 on each side, by which the painting also
        // limits the text.
        const int text = std::min(TextWidth("ABCDEF"), label.Width() - 4);
        const auto [left, right] = HighlightRun(0);
        switch (c.format & LVCFMT_JUSTIFYMASK) {
        case LVCFMT_RIGHT:
            EXPECT_EQ(label.right, right);
            EXPECT_EQ(text + 8, right - left);
            break;
        case LVCFMT_CENTER:
            EXPECT_EQ(text + 12, right - left);
            // Halving an odd remainder rounds, so the centre may be off by one pixel.
            EXPECT_NEAR(label.CenterPoint().x, (left + right) / 2, 1);
            break;
        default:
            EXPECT_EQ(label.left, left);
            EXPECT_EQ(text + 8, right - left);
            break;
        }
        EXPECT_EQ(std::make_pair(-1, 0), HighlightRun(1)) << "an unselected row";
        // Ends this case's list so that the next one can build its own with another format for
        // column 0.
        TearDown();
    }
}

TEST_F(ListBasePaintTest, StateImageValueOneDrawsTheFirstImageAndACheckBoxTogglesWithoutSelecting) {
    MakeOwnerDrawn(LVCFMT_LEFT);
    CImageList states;
    states.Create(12, 12, ILC_COLOR24, 2, 0);
    CBitmap red, blue;
    CClientDC dc(&list);
    red.CreateCompatibleBitmap(&dc, 12, 12);
    blue.CreateCompatibleBitmap(&dc, 12, 12);
    for (auto [bitmap, colour] :
         {std::pair{&red, platform::testing::kRed}, std::pair{&blue, platform::testing::kBlue}}) {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(bitmap);
        memory.FillSolidRect(0, 0, 12, 12, colour);
        // A bitmap must not be selected into a DC while it is added to an image list.
        memory.SelectObject(old);
        states.Add(bitmap, static_cast<CBitmap*>(nullptr));
    }
    list.SetImageList(&states, LVSIL_STATE);
    // Value 1 must give the red image, the first in the list. If the number were used directly as
    // an index, the blue one would appear.
    list.SetItemState(0, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);
    // Value 0 means no image, so the second row must show the background at the same place.
    list.SetItemState(1, 0, LVIS_STATEIMAGEMASK);
    Repaint();
    CRect state0, state1;
    list.GetItemRect(0, &state0, LVIR_BOUNDS);
    list.GetItemRect(1, &state1, LVIR_BOUNDS);
    EXPECT_EQ(platform::testing::kRed,
              platform::WindowPixel(list.GetSafeHwnd(), POINT{state0.left + 6, state0.top + 5}));
    // The sample lies 6 pixels in, beyond the widest margin of 4, so in the first row the same
    // offset falls on the image.
    EXPECT_EQ(kBackground, platform::WindowPixel(list.GetSafeHwnd(), POINT{state1.left + 6, state1.top + 5}));

    // The test's own images are taken away first, as the check-box style brings its own state
    // images.
    list.SetImageList(nullptr, LVSIL_STATE);
    list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    ASSERT_FALSE(list.GetCheck(1));
    LVHITTESTINFO hit{};
    CRect row;
    list.GetItemRect(1, &row, LVIR_BOUNDS);
    hit.pt = POINT{row.left + 6, row.top + row.Height() / 2};
    ASSERT_EQ(1, list.HitTest(&hit));
    // The flag must be exactly the state icon, since ToggleCheckAt compares for equality.
    ASSERT_EQ(UINT(LVHT_ONITEMSTATEICON), hit.flags);
    Click(list.GetSafeHwnd(), hit.pt);
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_EQ(0u, list.GetItemState(1, LVIS_SELECTED)) << "the check leaves the selection alone";
    // A second click on the same spot must clear the check again.
    Click(list.GetSafeHwnd(), hit.pt);
    EXPECT_FALSE(list.GetCheck(1));
}

TEST_F(ListBasePaintTest, TheExtendedStyleCopyChangesOnlyTheMaskedBits) {
    MakeOwnerDrawn(LVCFMT_LEFT);
    struct Case {
        DWORD mask;
        DWORD style;
        DWORD copy;
    };
    const DWORD start = LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES;
    // In order: setting a bit leaves the others alone, a masked bit absent from the style is
    // cleared, a zero mask replaces everything, and one call can set one bit and clear another.
    const Case cases[] = {
        {LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT, start | LVS_EX_FULLROWSELECT},
        {LVS_EX_GRIDLINES, 0, LVS_EX_CHECKBOXES},
        {0, LVS_EX_TWOCLICKACTIVATE, LVS_EX_TWOCLICKACTIVATE},
        {LVS_EX_UNDERLINEHOT | LVS_EX_CHECKBOXES, LVS_EX_UNDERLINEHOT,
         LVS_EX_GRIDLINES | LVS_EX_UNDERLINEHOT},
    };
    for (const Case& c : cases) {
        // The zero mask resets all bits, so no case depends on the one before.
        list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, start);
        list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, c.mask, c.style);
        EXPECT_EQ(c.copy, list.GetExtendedStyle()) << c.mask;
        // The control never does hot tracking of its own on an owner-drawn list.
        EXPECT_EQ(0u, static_cast<DWORD>(list.DefWindowProc(LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0)) &
                          (LVS_EX_ONECLICKACTIVATE | LVS_EX_TWOCLICKACTIVATE | LVS_EX_UNDERLINEHOT));
    }
}

} // namespace

namespace {

TEST_F(ListBasePaintTest, APlainListRepaintsColumnZerosImageAreaInTheSelectionWhenItIsNotShownFirst) {
    MakeList(LVS_SHOWSELALWAYS, 0);
    list.InsertColumn(0, "名称", LVCFMT_LEFT, 120);
    list.InsertColumn(1, "代码", LVCFMT_LEFT, 100);
    list.SetBkColor(kBackground);
    list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    CImageList images;
    images.Create(16, 16, ILC_COLOR24, 1, 0);
    // No image is ever added; the list is there so that the control sets aside room before the
    // label.
    list.SetImageList(&images, LVSIL_SMALL);
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.pszText = const_cast<LPSTR>("浦发银行");
    item.iImage = -1;
    ASSERT_EQ(0, list.InsertItem(&item));
    // Column 1 is shown first, which puts column 0 at 100. With column 0 first, the area would
    // keep the background even in a selected row.
    int order[] = {1, 0};
    ASSERT_TRUE(list.SetColumnOrderArray(2, order));
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    CRect header0, label;
    ASSERT_TRUE(list.GetHeaderCtrl()->GetItemRect(0, &header0));
    ASSERT_TRUE(list.GetSubItemRect(0, 0, LVIR_LABEL, label));
    ASSERT_LT(header0.left + 2, label.left) << "room for the image before the label";
    const POINT inImageArea{header0.left + 2, label.top + label.Height() / 2};
    struct Case {
        bool focused;
        COLORREF colour;
    };
    // The unfocused case gets the button colour only because the list was made with the
    // show-selection-always style.
    for (const Case c :
         {Case{true, ::GetSysColor(COLOR_HIGHLIGHT)}, Case{false, ::GetSysColor(COLOR_BTNFACE)}}) {
        if (c.focused)
            list.SetFocus();
        else
            owner.SetFocus();
        Repaint();
        EXPECT_EQ(c.colour, platform::WindowPixel(list.GetSafeHwnd(), inImageArea)) << c.focused;
    }
}

} // namespace

namespace {

TEST_F(ListBasePaintTest, AHotRowIsUnderlinedInTheHotColourOnlyWithUnderlineHot) {
    MakeOwnerDrawn(LVCFMT_LEFT);
    // With black text, pixels in the hot colour can come only from the row being painted as hot.
    list.SetTextColor(RGB(0, 0, 0));
    const COLORREF hot = ::GetSysColor(COLOR_HOTLIGHT);
    // Pixels of the row drawn in the hot colour: its text and, underlined, a line under it.
    const auto hotPixels = [&](int item) {
        Repaint();
        CRect row;
        list.GetItemRect(item, &row, LVIR_BOUNDS);
        int count = 0;
        for (int y = row.top; y < row.bottom; ++y)
            for (int x = row.left; x < row.left + 120; ++x)
                count += platform::WindowPixel(list.GetSafeHwnd(), POINT{x, y}) == hot;
        return count;
    };
    struct Case {
        DWORD style;
        bool underlined;
    };
    // One-click activation alone already makes the row hot and shows the hand; the underline style
    // adds only the line and the colour.
    for (const Case c :
         {Case{LVS_EX_ONECLICKACTIVATE, false}, Case{LVS_EX_ONECLICKACTIVATE | LVS_EX_UNDERLINEHOT, true}}) {
        list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, c.style);
        CRect label;
        ASSERT_TRUE(list.GetSubItemRect(0, 0, LVIR_LABEL, label));
        platform::testing::MoveMouse(list.GetSafeHwnd(), label.CenterPoint());
        ASSERT_EQ(0, list.HotItem());
        EXPECT_EQ(::LoadCursor(nullptr, IDC_HAND), ::GetCursor());
        // More than ten pixels are asked for so that a few stray matches do not pass for
        // underlined text.
        EXPECT_EQ(c.underlined, hotPixels(0) > 10) << c.style;
        EXPECT_EQ(0, hotPixels(1)) << "a row that is not hot";
    }
}

} // namespace
