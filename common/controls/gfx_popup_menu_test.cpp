/*
 * Checks the pop-up menu through the sizes it measures and single pixels it paints, then runs the
 * editor's menu as a whole. The fixture copies the strip's picture into the test folder and builds
 * a four-item menu; Measured and DrawnPixel call MeasureItem and DrawItem directly with the item
 * data stored in the menu. They therefore need MakeOwnerDrawn first, which in turn needs the strip
 * loaded for the items to get images. The last test instead answers a modal menu from a callback.
 */
#include "common/controls/gfx_popup_menu.h"

#include "common/config/config_test_support.h"
#include "common/controls/gfx_editor_menu.h"
#include "platform/backend/headless_testing.h"
#include "platform/controls/rich_edit.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/menu_api.h"
#include "platform/window/message_api.h"
#include "platform/window/owner_draw.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class GfxPopupMenuTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        std::filesystem::create_directories(platform::testing::InProgramFolder("res"));
        std::filesystem::copy_file(std::string(LMR_RUNTIME_DIR) + "/res/129.bmp",
                                   platform::testing::InProgramFolder("res/129.bmp"));
        menu.CreatePopupMenu();
        // One item for each case: a text with an accelerator and an image, a separator, a greyed
        // command the strip lacks, and an empty text.
        menu.AppendMenu(MF_STRING, 57634, "&Copia\tCtrl+C");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING | MF_GRAYED, 4711, "&Nessuna");
        menu.AppendMenu(MF_STRING, 4712, "");
    }
    MEASUREITEMSTRUCT Measured(int position) {
        MENUITEMINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA;
        // TRUE looks the item up by position; the data is the ItemRecord pointer that
        // MakeOwnerDrawn stored.
        menu.GetMenuItemInfo(static_cast<UINT>(position), &info, TRUE);
        MEASUREITEMSTRUCT item{};
        item.CtlType = ODT_MENU;
        item.itemData = info.dwItemData;
        menu.MeasureItem(&item);
        return item;
    }
    // The item painted into a bitmap of its measured size in the state given.
    COLORREF DrawnPixel(int position, UINT state, CPoint at) {
        // The row is measured first so that the bitmap and rcItem have the size the menu would
        // give it.
        const MEASUREITEMSTRUCT size = Measured(position);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap canvas;
        CClientDC screen(nullptr);
        canvas.CreateCompatibleBitmap(&screen, static_cast<int>(size.itemWidth),
                                      static_cast<int>(size.itemHeight));
        CBitmap* old = dc.SelectObject(&canvas);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_MENU;
        item.itemState = state;
        item.hDC = dc.m_hDC;
        item.rcItem = CRect(0, 0, static_cast<int>(size.itemWidth), static_cast<int>(size.itemHeight));
        item.itemData = size.itemData;
        menu.DrawItem(&item);
        const COLORREF pixel = dc.GetPixel(at);
        // The canvas is destroyed before dc, so it must be selected out first.
        dc.SelectObject(old);
        return pixel;
    }

    CGfxPopupMenu menu;
};

TEST_F(GfxPopupMenuTest, TheStripMapsTheCommandsInOrderToSixteenByFifteenImages) {
    EXPECT_EQ(menu.ImageSize(), CSize(20, 20)) << "until a strip is loaded";
    ASSERT_TRUE(menu.LoadToolBarImages(kGfxMenuImages));
    EXPECT_EQ(menu.ImageSize(), CSize(16, 15));
    // The order of the strip's resource, so the index is also the image number.
    const UINT commands[] = {57635, 57634, 57637, 57643, 32802, 32803, 32804};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(menu.ImageOf(commands[i]), i) << commands[i];
    EXPECT_EQ(menu.ImageOf(4711), -1);
    EXPECT_FALSE(menu.LoadToolBarImages(4242));
}

TEST_F(GfxPopupMenuTest, ItemsAreMeasuredBySeparatorTextAndImage) {
    ASSERT_TRUE(menu.LoadToolBarImages(kGfxMenuImages));
    menu.MakeOwnerDrawn(&menu);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_OWNERDRAW) << i;
    EXPECT_TRUE(menu.GetMenuState(2, MF_BYPOSITION) & MF_GRAYED) << "the state is kept";
    const MEASUREITEMSTRUCT separator = Measured(1);
    EXPECT_EQ(separator.itemWidth, 10u);
    EXPECT_EQ(separator.itemHeight, 6u);
    const MEASUREITEMSTRUCT empty = Measured(3);
    EXPECT_EQ(empty.itemWidth, 100u);
    // The image height of 15 plus the margin of 5.
    EXPECT_EQ(empty.itemHeight, 20u);
    const MEASUREITEMSTRUCT copy = Measured(0);
    EXPECT_GE(copy.itemHeight, 20u);
    // Width is text + 17 + the larger of row height and image width; the height is at least 20 and
    // the image 16 wide, so any visible text exceeds 17 + height.
    EXPECT_GT(copy.itemWidth, 17u + copy.itemHeight);
}

TEST_F(GfxPopupMenuTest, ASelectedItemFramesItsImageRaisedAndADisabledOneIsEmbossed) {
    ASSERT_TRUE(menu.LoadToolBarImages(kGfxMenuImages));
    menu.MakeOwnerDrawn(&menu);
    // The image square is as wide as the row is high: its opposite corners are at 0 and height -
    // 1, and the text area starts at height + 1.
    const int height = static_cast<int>(Measured(0).itemHeight);
    EXPECT_EQ(DrawnPixel(0, ODS_SELECTED, CPoint(0, 0)), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(DrawnPixel(0, ODS_SELECTED, CPoint(height - 1, height - 1)), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(DrawnPixel(0, ODS_SELECTED, CPoint(height + 1, 0)), ::GetSysColor(COLOR_HIGHLIGHT));
    // Unselected, the frame is drawn in the menu colour, so the corner shows no edge.
    EXPECT_EQ(DrawnPixel(0, 0, CPoint(0, 0)), ::GetSysColor(COLOR_MENU));
    // The disabled text shows both its light copy and its grey ink somewhere along the row.
    bool light = false, grey = false;
    const MEASUREITEMSTRUCT size = Measured(2);
    for (int x = 0; x < static_cast<int>(size.itemWidth); ++x) {
        for (int y = 0; y < static_cast<int>(size.itemHeight); ++y) {
            // The state comes from the test, not from the menu, and the whole item is painted anew
            // for each pixel, so the scan stops at the first column by which both colours were
            // seen.
            const COLORREF pixel = DrawnPixel(2, ODS_GRAYED, CPoint(x, y));
            light = light || pixel == ::GetSysColor(COLOR_BTNHIGHLIGHT);
            grey = grey || pixel == ::GetSysColor(COLOR_GRAYTEXT);
        }
        if (light && grey)
            break;
    }
    EXPECT_TRUE(light);
    EXPECT_TRUE(grey);
}

TEST_F(GfxPopupMenuTest, TheEditorsMenuOffersWhatTheEditorCanDoAndDoesTheChosenCommand) {
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
    CRichEditCtrl editor;
    ASSERT_TRUE(editor.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 20), &host, 104));
    editor.SetWindowText("abc");
    // Selecting "ab" is what should enable cut and copy, and it is the text the copy must deliver.
    editor.SetSel(0, 2);
    // An empty clipboard is what makes paste grey.
    if (::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    struct Seen {
        UINT undo, cut, copy, paste;
    } seen{};
    platform::testing::ModalAnswers answers;
    // The answer is set up before TrackEditorMenu, which waits on the menu. The callback records
    // the states while the menu is up, and kGfxCopyCommand is then the choice.
    answers.Act(
        platform::ModalKind::Menu,
        [&](HWND popup) {
            auto menuOf = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
            // Masked to MF_GRAYED, so an enabled item gives 0.
            const auto state = [&](UINT id) { return ::GetMenuState(menuOf, id, MF_BYCOMMAND) & MF_GRAYED; };
            seen = {state(kGfxUndoCommand), state(kGfxCutCommand), state(kGfxCopyCommand),
                    state(kGfxPasteCommand)};
        },
        kGfxCopyCommand);
    TrackEditorMenu(editor, CPoint(10, 10));
    EXPECT_EQ(seen.undo, static_cast<UINT>(MF_GRAYED)) << "nothing to undo";
    EXPECT_EQ(seen.cut, 0u);
    EXPECT_EQ(seen.copy, 0u);
    EXPECT_EQ(seen.paste, static_cast<UINT>(MF_GRAYED)) << "nothing to paste";
    ASSERT_TRUE(::IsClipboardFormatAvailable(CF_TEXT)) << "copy was carried out";
    if (::OpenClipboard(nullptr)) {
        EXPECT_STREQ(static_cast<const char*>(::GlobalLock(::GetClipboardData(CF_TEXT))), "ab");
        ::GlobalUnlock(::GetClipboardData(CF_TEXT));
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    editor.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
