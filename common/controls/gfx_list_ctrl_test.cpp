#include "common/controls/gfx_list_ctrl.h"

#include <cstring>
#include <filesystem>

#include "common/controls/gfx_color_manager.h"
#include "common/controls/gfx_list_test_support.h"
#include "common/controls/gfx_sort_class.h"
#include "platform/controls/clipboard_text.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/gdi/argb_image.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/image_codecs.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_injection.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_app.h"

namespace {

using platform::testing::ColumnTexts;
using platform::testing::RunUntilIdle;

class GfxListCtrlTest : public GfxListTest {
protected:
    COLORREF At(int x, int y) { return platform::WindowPixel(list.m_hWnd, {x, y}); }
    COLORREF HeaderAt(int x, int y) { return platform::WindowPixel(list.Header().m_hWnd, {x, y}); }
    // Whether some pixel of the rectangle has the colour.
    bool Shows(HWND hwnd, const CRect& r, COLORREF color) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (platform::WindowPixel(hwnd, {x, y}) == color)
                    return true;
        return false;
    }
};

TEST_F(GfxListCtrlTest, ANewListHasTheDefaultStyleAndEmptyText) {
    CGfxListCtrl fresh;
    EXPECT_EQ(fresh.GetGfxStyle(), kGfxDefaultStyle);
    EXPECT_STREQ(fresh.GetEmptyText(), "请求数据中，请稍候...");
    LOGFONT font{}, fixed{};
    ASSERT_TRUE(fresh.GetListFont(&font));
    GetObject(GetStockObject(SYSTEM_FIXED_FONT), sizeof fixed, &fixed);
    EXPECT_STREQ(font.lfFaceName, fixed.lfFaceName) << "no stored font: the system fixed font";
}

class CFontTestApp : public CWinApp {
public:
    CFontTestApp() : CWinApp("FontTest") {}
};

TEST_F(GfxListCtrlTest, OnlyAStoredFontOfExactlySixtyBytesWithANamedFaceIsUsed) {
    LOGFONT fixed{};
    GetObject(GetStockObject(SYSTEM_FIXED_FONT), sizeof fixed, &fixed);
    LOGFONT stored{};
    stored.lfHeight = -14;
    std::strncpy(stored.lfFaceName, "宋体", LF_FACESIZE - 1);
    LOGFONT unterminated = stored;
    std::memset(unterminated.lfFaceName, 'A', LF_FACESIZE);
    struct Case {
        const LOGFONT* font;
        UINT bytes;
        const char* face;
    };
    const Case cases[] = {{&stored, 60, "宋体"},
                          {&stored, 59, fixed.lfFaceName},
                          {&stored, 61, fixed.lfFaceName},
                          {&unterminated, 60, fixed.lfFaceName}};
    CFontTestApp app;
    for (const Case& c : cases) {
        std::vector<BYTE> bytes(c.bytes, 0);
        std::memcpy(bytes.data(), c.font, std::min<size_t>(c.bytes, sizeof(LOGFONT)));
        app.WriteProfileBinary("Gfx-系统", "Gfx-列表字体", bytes.data(), c.bytes);
        platform::BringStatesToRest();
        CGfxListCtrl fresh;
        LOGFONT font{};
        ASSERT_TRUE(fresh.GetListFont(&font));
        EXPECT_STREQ(font.lfFaceName, c.face) << c.bytes;
    }
}

TEST_F(GfxListCtrlTest, RowHeightIsTheFontsTextHeightPlusEight) {
    list.SetRowHeight(40, FALSE);
    CClientDC dc(&list);
    LOGFONT font{};
    list.GetListFont(&font);
    HFONT made = CreateFontIndirect(&font);
    HGDIOBJ old = dc.SelectObject(made);
    SIZE size{};
    GetTextExtentPoint32(dc, "列表字体", 8, &size);
    dc.SelectObject(old);
    DeleteObject(made);
    EXPECT_EQ(list.GetRowHeight(), size.cy + 8);
    Fill({{"1", "2", "3"}, {"4", "5", "6"}});
    CRect first, second;
    list.GetItemRect(0, &first, LVIR_BOUNDS);
    list.GetItemRect(1, &second, LVIR_BOUNDS);
    EXPECT_EQ(second.top - first.top, size.cy + 8) << "the list view measures its rows by the list";
}

TEST_F(GfxListCtrlTest, CellsByIdLandInTheirColumnWhereverItWasMoved) {
    struct Move {
        int from, to;
        bool moved;
        int toAfter;
    };
    const Move moves[] = {{0, 3, false, 3}, {2, 2, false, 2}, {3, 0, true, 1}};
    for (const Move& m : moves) {
        int from = m.from, to = m.to;
        EXPECT_EQ(list.MoveColumn(from, to), m.moved) << m.from << "->" << m.to;
        EXPECT_EQ(to, m.toAfter);
    }
    EXPECT_EQ(ShownIds(), (std::vector<int>{0, 3, 1, 2}));
    const int item = list.InsertItemEx(0, 5);
    list.SetCellInt(item, kNumberId, 7);
    list.SetCellText(item, kTextId, "  说明文字 ");
    EXPECT_STREQ(list.GetCellText(item, kNumberId), "7");
    EXPECT_STREQ(list.GetCellText(item, kTextId), "说明文字");
    EXPECT_STREQ(list.GetItemText(item, list.GetColumnId(1)), "说明文字") << "shown in position 1";
    const int shown[] = {0, 1, 2};
    list.GetColumnManager()->SetShownColumns(3, shown);
    list.ApplyColumns();
    EXPECT_FALSE(list.SetCellText(item, kTextId, "x")) << "a hidden column takes nothing";
    EXPECT_STREQ(list.GetCellText(item, kTextId), "");
}

TEST_F(GfxListCtrlTest, RowsPaintOddShadingOnlyBehindTextAndTheSelectionToTheClientWidth) {
    Fill({{"1", "", "a"}, {"2", "", "b"}, {"3", "4", "c"}});
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    list.SetFocus();
    list.Invalidate();
    RunUntilIdle();
    const COLORREF back = GetColorManager().Color(kColorListTextBack);
    const CRect number = Cell(1, 1), empty = Cell(1, 2), row0 = Cell(0, 1);
    EXPECT_EQ(At(number.left + 1, number.top + 2), RGB(0xF0, 0xF0, 0xF0)) << "odd row, cell with text";
    EXPECT_EQ(At(empty.left + 2, empty.top + 2), back) << "odd row, empty cell";
    EXPECT_EQ(At(row0.left + 1, row0.top + 2), back) << "even row";
    EXPECT_EQ(At(number.right - 1, number.top + 2), GetColorManager().Color(kColorListLine))
        << "vertical grid";
    EXPECT_EQ(At(number.left + 3, number.bottom - 1), GetColorManager().Color(kColorListLine)) << "row line";
    const CRect selected = Cell(2, 3);
    EXPECT_EQ(At(390, selected.top + 3), GetColorManager().Color(kColorListSelectedBack))
        << "the selection reaches the client width";
}

TEST_F(GfxListCtrlTest, TheFocusCellIsFilledWithTheTextBackground) {
    Fill({{"1", "2", "a"}, {"3", "4", "b"}});
    list.SetFocus();
    const CRect target = Cell(1, 2);
    platform::testing::Click(list.m_hWnd, target.CenterPoint());
    RunUntilIdle();
    EXPECT_EQ(list.m_focusColumn, 2);
    EXPECT_EQ(At(target.left + 2, target.top + 2), GetColorManager().Color(kColorListTextBack))
        << "the odd row's shading gives way to the focus cell";
    const CRect beside = Cell(1, 1);
    EXPECT_EQ(At(beside.left + 2, beside.top + 2), GetColorManager().Color(kColorListSelectedBack));
}

TEST_F(GfxListCtrlTest, AnEmptyListShowsItsTextCentredAndIgnoresANewOneOnceItHasRows) {
    list.Invalidate();
    RunUntilIdle();
    EXPECT_TRUE(Shows(list.m_hWnd, CRect(100, 120, 300, 150), GetColorManager().Color(kColorListHintText)));
    EXPECT_FALSE(Shows(list.m_hWnd, CRect(0, 120, 60, 150), GetColorManager().Color(kColorListHintText)));
    list.SetEmptyText("无数据");
    EXPECT_STREQ(list.GetEmptyText(), "无数据");
    Fill({{"1", "2", "3"}});
    list.SetEmptyText("别的");
    EXPECT_STREQ(list.GetEmptyText(), "无数据");
}

TEST_F(GfxListCtrlTest, TheOwnersAnswerColoursTheCellText) {
    list.ModifyGfxStyle(0, GLS_CELLINFO);
    Fill({{"8888", "", ""}});
    owner.m_heard.clear();
    owner.m_displayFlags = kGfxAnswerTextColor;
    owner.m_displayColor = RGB(0, 160, 0);
    list.Invalidate();
    RunUntilIdle();
    EXPECT_TRUE(Shows(list.m_hWnd, Cell(0, 1), RGB(0, 160, 0)));
    ASSERT_FALSE(owner.m_heard.empty());
    bool askedNumber = false;
    for (const auto& h : owner.m_heard)
        askedNumber |= h.kind == kGfxCellDisplay && h.columnId == kNumberId && h.text == "8888";
    EXPECT_TRUE(askedNumber);
    int handled = 0;
    list.SetNotifyHandler([&](LXHDREX*) { return ++handled, LRESULT(0); });
    owner.m_heard.clear();
    list.Invalidate();
    RunUntilIdle();
    EXPECT_GT(handled, 0);
    EXPECT_TRUE(owner.m_heard.empty()) << "a handler replaces the message";
}

TEST_F(GfxListCtrlTest, HeaderClicksSortByTheColumnsKindFirstDescending) {
    struct Case {
        int id;
        std::vector<const char*> texts;
        std::vector<std::string> descending, ascending;
    };
    const Case cases[] = {
        {kNumberId, {"10", "9", "abc", "-3"}, {"10", "9", "abc", "-3"}, {"-3", "abc", "9", "10"}},
        {kCurrencyId,
         {"1.234", "999", "1.000.000"},
         {"1.000.000", "1.234", "999"},
         {"999", "1.234", "1.000.000"}},
        {kTextId, {"b", "A", "c"}, {"c", "b", "A"}, {"A", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        list.DeleteAllItemsEx();
        for (size_t i = 0; i < c.texts.size(); ++i) {
            list.InsertItemEx(static_cast<int>(i), static_cast<DWORD>(i));
            list.SetCellText(static_cast<int>(i), c.id, c.texts[i]);
        }
        ClickHeader(c.id);
        EXPECT_EQ(ColumnTexts(list, c.id), c.descending);
        ClickHeader(c.id);
        EXPECT_EQ(ColumnTexts(list, c.id), c.ascending);
        EXPECT_EQ(list.Header().GetSortColumn(), c.id);
    }
    EXPECT_EQ(list.GetItemData(0), 1u) << "items keep their own data";
}

TEST_F(GfxListCtrlTest, TextSortsIgnoreCaseSoEqualLettersStayBeforeTheNext) {
    Fill({{"", "", "b"}, {"", "", "A"}, {"", "", "a"}});
    list.SortColumn(3, true);
    const std::vector<std::string> sorted = ColumnTexts(list, kTextId);
    EXPECT_EQ(sorted[2], "b");
    EXPECT_EQ(CSortClass::CompareText("A", "a"), 0);
    EXPECT_LT(CSortClass::CompareText("Z", "说"), 0);
    EXPECT_EQ(CSortClass::SortValue("1.234,56", true), 1234);
}

TEST_F(GfxListCtrlTest, TheSortColumnShowsItsTriangle) {
    list.Invalidate();
    RunUntilIdle();
    CRect item;
    list.Header().GetItemRect(3, &item);
    item.DeflateRect(4, 1);
    item.left = item.right - 16;
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    EXPECT_FALSE(Shows(list.Header().m_hWnd, item, shadow));
    ClickHeader(3);
    RunUntilIdle();
    EXPECT_TRUE(Shows(list.Header().m_hWnd, item, shadow));
    EXPECT_EQ(HeaderAt(item.left + 2, item.top + 2), GetColorManager().Color(kColorHeaderBack));
}

TEST_F(GfxListCtrlTest, TheHeaderMenuSortsTheColumnItWasOpenedOn) {
    Fill({{"1", "", ""}, {"3", "", ""}, {"2", "", ""}});
    CRect item;
    list.Header().GetItemRect(1, &item);
    // The right click opens the menu; then Down twice and Enter choose "降序". All of it is queued
    // first, since the menu's own loop waits for the keys.
    CPoint at = item.CenterPoint();
    list.Header().ClientToScreen(&at);
    platform::InjectMouse(WM_MOUSEMOVE, at);
    platform::InjectMouse(WM_RBUTTONDOWN, at);
    platform::InjectMouse(WM_RBUTTONUP, at);
    for (UINT key : {VK_DOWN, VK_DOWN, VK_RETURN})
        platform::testing::TapKey(key);
    RunUntilIdle();
    EXPECT_EQ(list.m_menuColumn, 1);
    EXPECT_EQ(ColumnTexts(list, kNumberId), (std::vector<std::string>{"3", "2", "1"}));
}

TEST_F(GfxListCtrlTest, SortCommandsDoNothingWithoutAMenuColumn) {
    Fill({{"1", "", ""}, {"3", "", ""}, {"2", "", ""}});
    list.m_menuColumn = -1;
    list.SendMessage(WM_COMMAND, kGfxSortAscendingCommand);
    EXPECT_EQ(ColumnTexts(list, kNumberId), (std::vector<std::string>{"1", "3", "2"}));
    list.m_menuColumn = 1;
    list.SendMessage(WM_COMMAND, kGfxSortAscendingCommand);
    EXPECT_EQ(ColumnTexts(list, kNumberId), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(GfxListCtrlTest, ResizesAreRefusedOnFixedColumnsAndBelowSixteenPixels) {
    struct Case {
        int position, width;
        int expected;
    };
    const Case cases[] = {{2, 15, 80}, {2, 16, 16}, {0, 5, 5}};
    for (const Case& c : cases) {
        HDITEM item{};
        item.mask = HDI_WIDTH;
        item.cxy = c.width;
        list.Header().SetItem(c.position, &item);
        EXPECT_EQ(list.GetColumnWidth(c.position), c.expected) << c.position << " to " << c.width;
    }
    NMHEADER begin{};
    begin.hdr.hwndFrom = list.Header().m_hWnd;
    begin.hdr.code = HDN_BEGINTRACK;
    begin.iItem = 0;
    EXPECT_EQ(list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&begin)), TRUE)
        << "the placeholder is fixed width";
    begin.iItem = 1;
    EXPECT_EQ(list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&begin)), FALSE);
}

TEST_F(GfxListCtrlTest, SelectionStepsStopAtEitherEnd) {
    Fill({{"1", "", ""}, {"2", "", ""}, {"3", "", ""}});
    EXPECT_FALSE(list.CanSelectPrev());
    EXPECT_TRUE(list.CanSelectNext()) << "no selection counts as before the first";
    const struct {
        void (CGfxListCtrl::*step)();
        int selected;
        bool canPrev, canNext;
    } steps[] = {
        {&CGfxListCtrl::SelectNext, 0, false, true},  {&CGfxListCtrl::SelectLast, 2, true, false},
        {&CGfxListCtrl::SelectNext, 2, true, false},  {&CGfxListCtrl::SelectPrev, 1, true, true},
        {&CGfxListCtrl::SelectFirst, 0, false, true}, {&CGfxListCtrl::SelectPrev, 0, false, true},
    };
    for (const auto& s : steps) {
        (list.*s.step)();
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), s.selected);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), s.selected);
        EXPECT_EQ(list.GetSelectedCount(), 1u);
        EXPECT_EQ(list.CanSelectPrev(), s.canPrev);
        EXPECT_EQ(list.CanSelectNext(), s.canNext);
    }
    EXPECT_EQ(CWnd::GetFocus(), &list);
}

TEST_F(GfxListCtrlTest, CopyTakesTheSelectionOrEveryRow) {
    std::vector<std::vector<const char*>> rows;
    const char* numbers[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    for (const char* n : numbers)
        rows.push_back({n, "x", "y"});
    Fill(rows);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(5, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_TRUE(list.CopyToClipboard(true));
    EXPECT_EQ(platform::ClipboardText(list.m_hWnd), "\t2\tx\ty\n\t5\tx\ty");
    ASSERT_TRUE(list.CopyToClipboard(false));
    const std::string all = platform::ClipboardText(list.m_hWnd);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 11) << "every row, not ten";
    EXPECT_EQ(all.substr(all.rfind('\n')), "\n\t11\tx\ty");
    list.DeleteAllItemsEx();
    EXPECT_FALSE(list.CopyToClipboard(false));
}

TEST_F(GfxListCtrlTest, ImageCellsAndImageCaptionsShowTheirNumberedImage) {
    HIMAGELIST images = SolidImages();
    const int item = BuildImageColumns(images);
    ASSERT_NE(list.m_hWnd, nullptr);
    list.ModifyGfxStyle(GLS_IMAGECELLS, 0);
    list.SetCellImage(item, 1, 1);
    EXPECT_STREQ(list.GetItemText(item, 1), "") << "only with image cells";
    list.ModifyGfxStyle(0, GLS_IMAGECELLS);
    list.SetCellImage(item, 1, 1);
    list.SetCellText(item, 2, "1");
    list.Invalidate();
    list.Header().Invalidate();
    RunUntilIdle();
    const CRect image = Cell(0, 1), text = Cell(0, 2);
    EXPECT_EQ(At(image.CenterPoint().x, image.CenterPoint().y), platform::testing::kBlue);
    EXPECT_FALSE(Shows(list.m_hWnd, text, platform::testing::kBlue)) << "a plain column shows its text";
    CRect caption;
    list.Header().GetItemRect(1, &caption);
    EXPECT_EQ(HeaderAt(caption.CenterPoint().x, caption.CenterPoint().y), platform::testing::kRed);
    list.DestroyWindow();
    ImageList_Destroy(images);
}

TEST_F(GfxListCtrlTest, ARowShowsItsStateImageAtItsLeftTopAndItsSmallIconInTheIconPlace) {
    HIMAGELIST states = SolidImages();
    HIMAGELIST icons = SolidImages();
    ::SendMessage(list.m_hWnd, LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(states));
    ::SendMessage(list.m_hWnd, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(icons));
    Fill({{"1", "2", "a"}, {"3", "4", "b"}});
    // The images go in the placeholder column, made wide enough for both.
    list.SetColumnWidth(0, 40);
    // Row 0: state value 2 shows image 1 (blue) and icon 0 (red); row 1: no state, icon 1 (blue).
    list.SetItemState(0, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
    LVITEM icon{};
    icon.mask = LVIF_IMAGE;
    icon.iItem = 1;
    icon.iImage = 1;
    list.SetItem(&icon);
    list.Invalidate();
    RunUntilIdle();
    CRect row0, row1, icon0, icon1;
    list.GetItemRect(0, &row0, LVIR_BOUNDS);
    list.GetItemRect(1, &row1, LVIR_BOUNDS);
    list.GetItemRect(0, &icon0, LVIR_ICON);
    list.GetItemRect(1, &icon1, LVIR_ICON);
    ASSERT_EQ(icon0.Width(), 8) << "the icon place follows the state image";
    ASSERT_EQ(icon0.left, row0.left + 8);
    EXPECT_EQ(At(row0.left + 2, row0.top + 2), platform::testing::kBlue) << "state image 2 - 1";
    EXPECT_EQ(At(icon0.left + 4, icon0.top + 4), platform::testing::kRed);
    EXPECT_EQ(At(icon1.left + 4, icon1.top + 4), platform::testing::kBlue);
    EXPECT_NE(At(row1.left + 2, row1.top + 2), platform::testing::kBlue) << "a row without a state image";
    ::SendMessage(list.m_hWnd, LVM_SETIMAGELIST, LVSIL_STATE, 0);
    ::SendMessage(list.m_hWnd, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
    ImageList_Destroy(states);
    ImageList_Destroy(icons);
}

TEST_F(GfxListCtrlTest, ABackgroundPictureShowsBehindTheRowsAndTintsTheSelection) {
    constexpr COLORREF kGreen = RGB(0, 160, 0);
    std::string bytes;
    ASSERT_TRUE(platform::EncodeBmp(platform::ArgbImage(12, 12, 0xFF00A000u), bytes));
    std::filesystem::create_directories(platform::testing::InProgramFolder("res"));
    platform::testing::WriteTestFile("res\\7701.bmp", bytes);
    EXPECT_FALSE(list.SetBkImage(7702u)) << "no such picture";
    ASSERT_TRUE(list.SetBkImage(7701u));
    Fill({{"1", "", ""}, {"2", "", ""}});
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetFocus();
    list.Invalidate();
    RunUntilIdle();
    const CRect plain = Cell(0, 2), selected = Cell(1, 2);
    EXPECT_EQ(At(plain.left + 3, plain.top + 3), kGreen);
    CRect client;
    list.GetClientRect(&client);
    EXPECT_EQ(At(20, client.bottom - 3), kGreen) << "below the last row too";
    const COLORREF tinted = At(selected.left + 3, selected.top + 3);
    EXPECT_NE(tinted, kGreen);
    EXPECT_NE(tinted, GetColorManager().Color(kColorListSelectedBack));
    list.SetBlendSelection(false);
    list.Invalidate();
    RunUntilIdle();
    EXPECT_EQ(At(selected.left + 3, selected.top + 3), GetColorManager().Color(kColorListSelectedBack));
    EXPECT_TRUE(list.SetBkImage(CGfxListCtrl::kNoBackground));
    list.Invalidate();
    RunUntilIdle();
    EXPECT_EQ(At(plain.left + 3, plain.top + 3), GetColorManager().Color(kColorListTextBack));
}

} // namespace
