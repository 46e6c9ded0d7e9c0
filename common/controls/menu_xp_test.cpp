// The program's menu look on real menus: items converted and measured, texts kept in the shared
// maps, mnemonics found, items painted into a bitmap whose pixels are read, and a menu tracked for
// a marked window that routes its menu messages here.
#include "common/controls/flat_look.h"
#include "common/controls/menu_xp.h"

#include "platform/backend/headless_testing.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/toolbar_control.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"
#include "platform/window/frame_ids.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct MenuMetrics {
    int itemHeight;
    int separatorHeight;
};
MenuMetrics MeasuredMetrics() {
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRIC tm{};
    ::GetTextMetrics(dc, &tm);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return {std::max(static_cast<int>(tm.tmHeight) + 2, 16) + 4, static_cast<int>(tm.tmHeight) / 2 + 2};
}

// The width and height the look asks for the item at the position.
CSize Measured(HMENU menu, UINT position) {
    MEASUREITEMSTRUCT mis{ODT_MENU, 0, ::GetMenuItemID(menu, static_cast<int>(position)), 0, 0, 0};
    MENUITEMINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    ::GetMenuItemInfo(menu, position, TRUE, &info);
    mis.itemData = info.dwItemData;
    CMenuXP::OnMeasureItem(&mis);
    return CSize(static_cast<int>(mis.itemWidth), static_cast<int>(mis.itemHeight));
}

std::string ItemText(HMENU menu, UINT item, bool byPosition) {
    CString text = CMenuItemInfoXP(menu, item, byPosition).text;
    return std::string(text);
}

class MenuXPTest : public platform::testing::WindowTest {
protected:
    void TearDown() override {
        for (HMENU menu : menus)
            ::DestroyMenu(menu);
        WindowTest::TearDown();
    }
    HMENU NewMenu() {
        menus.push_back(::CreatePopupMenu());
        return menus.back();
    }
    std::vector<HMENU> menus;
};

TEST_F(MenuXPTest, AnOpenedMenuIsOwnerDrawnAndAsWideAsItsWidestCaptionAndShortcut) {
    const MenuMetrics metrics = MeasuredMetrics();
    HMENU menu = NewMenu();
    ::AppendMenu(menu, MF_STRING, 901, "&Open\tCtrl+O");
    ::AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenu(menu, MF_STRING, 902, "A rather long caption");
    HMENU plain = NewMenu();
    ::AppendMenu(plain, MF_STRING, 903, "A rather long caption");
    ::AppendMenu(plain, MF_STRING, 904, "X");

    CMenuXP::OnInitMenuPopup(menu, false);
    EXPECT_FALSE(CMenuXP::IsOwnerDrawMenu(menu)) << "a window without the look converts nothing";
    CMenuXP::OnInitMenuPopup(menu, true);
    CMenuXP::OnInitMenuPopup(plain, true);
    EXPECT_TRUE(CMenuXP::IsOwnerDrawMenu(menu));
    char text[32] = "unchanged";
    EXPECT_EQ(0, ::GetMenuString(menu, 0, text, sizeof text, MF_BYPOSITION)) << "the text moved to the maps";
    EXPECT_EQ("&Open\tCtrl+O", ItemText(menu, 0, true));
    EXPECT_EQ("", ItemText(menu, 1, true));

    const CSize open = Measured(menu, 0), separator = Measured(menu, 1), longOne = Measured(menu, 2);
    EXPECT_EQ(metrics.itemHeight, open.cy);
    EXPECT_EQ(metrics.separatorHeight, separator.cy);
    EXPECT_EQ(open, longOne) << "every item is as wide as the widest caption plus the widest shortcut";
    const CSize plainWide = Measured(plain, 0), plainShort = Measured(plain, 1);
    EXPECT_EQ(plainWide, plainShort);
    EXPECT_GT(open.cx, plainWide.cx) << "the shortcut column adds its width";
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE caption{};
    ::GetTextExtentPoint32(dc, "A rather long caption", 21, &caption);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    EXPECT_GT(caption.cx, 0);
    EXPECT_EQ(caption.cx + 42, plainWide.cx) << "without shortcuts: the widest caption and 42";

    // A second opening converts nothing and measures the same.
    CMenuXP::OnInitMenuPopup(menu, true);
    EXPECT_EQ("&Open\tCtrl+O", ItemText(menu, 0, true));
    EXPECT_EQ(open, Measured(menu, 0));
}

TEST_F(MenuXPTest, ItemsOfOneCommandShareTheTextStoredLast) {
    HMENU first = NewMenu();
    ::AppendMenu(first, MF_STRING, 911, "First text");
    HMENU second = NewMenu();
    ::AppendMenu(second, MF_STRING, 911, "Second text");
    CMenuXP::OnInitMenuPopup(first, true);
    CMenuXP::OnInitMenuPopup(second, true);
    EXPECT_EQ("Second text", ItemText(first, 911, false));
    EXPECT_EQ("Second text", ItemText(second, 0, true));

    // A sub-menu item is known by its sub-menu.
    HMENU outer = NewMenu();
    HMENU sub = ::CreatePopupMenu();
    ::AppendMenu(outer, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "More");
    CMenuXP::OnInitMenuPopup(outer, true);
    EXPECT_EQ("More", ItemText(outer, 0, true));
}

TEST_F(MenuXPTest, MnemonicsRunTheirItem) {
    HMENU menu = NewMenu();
    ::AppendMenu(menu, MF_STRING, 921, "&File");
    ::AppendMenu(menu, MF_STRING, 922, "Save && &Quit");
    ::AppendMenu(menu, MF_STRING, 923, "R&&D");
    CMenuXP::OnInitMenuPopup(menu, true);
    const struct {
        UINT key;
        UINT flags;
        LRESULT expected;
    } cases[] = {
        {'f', 0, MAKELRESULT(0, MNC_EXECUTE)},       {'Q', MF_POPUP, MAKELRESULT(1, MNC_EXECUTE)},
        {'D', 0, 0},                                 {'S', 0, 0},
        {'Z', 0, 0},                                 {'F', MF_POPUP | MF_SYSMENU, 0},
        {'F', MF_SYSMENU, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, CMenuXP::OnMenuChar(menu, c.key, c.flags)) << static_cast<char>(c.key) << c.flags;
}

TEST_F(MenuXPTest, TheWindowMarkSwitchesTheLook) {
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "marked", WS_OVERLAPPED, CRect(0, 0, 50, 50), nullptr, 0));
    EXPECT_FALSE(CMenuXP::IsXPLook(window.m_hWnd));
    CMenuXP::SetXPLook(window.m_hWnd, true);
    EXPECT_TRUE(CMenuXP::IsXPLook(window.m_hWnd));
    CMenuXP::SetXPLook(window.m_hWnd, false);
    EXPECT_FALSE(CMenuXP::IsXPLook(window.m_hWnd));
    window.DestroyWindow();
}

// Paints one item of the menu into a 200 x 24 bitmap with the state bits.
class ItemPicture {
public:
    ItemPicture(HMENU menu, UINT id, UINT state) {
        HDC screen = ::GetDC(nullptr);
        dc_ = ::CreateCompatibleDC(screen);
        bitmap_ = ::CreateCompatibleBitmap(screen, 200, 24);
        ::ReleaseDC(nullptr, screen);
        old_ = ::SelectObject(dc_, bitmap_);
        DRAWITEMSTRUCT dis{ODT_MENU, 0, id, ODA_DRAWENTIRE, state, reinterpret_cast<HWND>(menu), dc_,
                           RECT{0, 0, 200, 24}, 0};
        drawn = CMenuXP::OnDrawItem(&dis);
    }
    ~ItemPicture() {
        ::SelectObject(dc_, old_);
        ::DeleteObject(bitmap_);
        ::DeleteDC(dc_);
    }
    COLORREF At(int x, int y) const { return ::GetPixel(dc_, x, y); }
    // Pixels of the row's span that are neither of the two colours.
    int Others(int y, int from, int to, COLORREF a, COLORREF b) const {
        int n = 0;
        for (int x = from; x < to; ++x)
            n += At(x, y) != a && At(x, y) != b ? 1 : 0;
        return n;
    }
    bool drawn = false;

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

TEST_F(MenuXPTest, ItemsArePaintedInTheFlatLook) {
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE), high = ::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF gutter = AdjustColorHls(face, 20, 0), body = AdjustColorHls(face, 75, 0);
    const COLORREF pale = AdjustColorHls(high, 70, -57);
    HMENU menu = NewMenu();
    ::AppendMenu(menu, MF_STRING, 931, "Open\tCtrl+O");
    ::AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenu(menu, MF_STRING | MF_CHECKED, 932, "Checked");
    ::AppendMenu(menu, MF_STRING | MF_CHECKED, 933, "\tOnly a shortcut");
    CMenuXP::OnInitMenuPopup(menu, true);

    const ItemPicture plain(menu, 931, 0);
    ASSERT_TRUE(plain.drawn);
    EXPECT_EQ(gutter, plain.At(5, 2));
    EXPECT_EQ(body, plain.At(100, 2));
    EXPECT_GT(plain.Others(12, 30, 120, gutter, body), 0) << "the caption is drawn";
    EXPECT_EQ(0, plain.Others(12, 0, 30, gutter, body)) << "nothing in the gutter of a plain item";
    EXPECT_GT(plain.Others(12, 120, 188, gutter, body), 0) << "the shortcut is drawn at the right";

    const ItemPicture selected(menu, 931, ODS_SELECTED);
    EXPECT_EQ(high, selected.At(0, 0)) << "the highlight frame";
    EXPECT_EQ(pale, selected.At(5, 2));
    EXPECT_EQ(pale, selected.At(100, 2));

    const ItemPicture separator(menu, 0, 0);
    const CMenuItemInfoXP sepInfo(menu, 1, true);
    EXPECT_TRUE(sepInfo.IsSeparator());

    const ItemPicture checked(menu, 932, 0);
    EXPECT_EQ(high, checked.At(1, 1)) << "the check box frame";
    EXPECT_EQ(pale, checked.At(3, 3)) << "the check box fill";
    EXPECT_GT(checked.Others(12, 5, 20, pale, high), 0) << "the check mark";

    const ItemPicture shortcutOnly(menu, 933, 0);
    EXPECT_EQ(0, shortcutOnly.Others(12, 0, 200, gutter, body)) << "an empty caption shows its background only";
    EXPECT_EQ(gutter, shortcutOnly.At(1, 1));

    DRAWITEMSTRUCT notMenu{ODT_MENU, 0, 931, ODA_DRAWENTIRE, 0, nullptr, nullptr, RECT{0, 0, 10, 10}, 0};
    EXPECT_FALSE(CMenuXP::OnDrawItem(&notMenu));
}

class MenuXPApp : public CWinApp {
public:
    MenuXPApp() : CWinApp("MenuXPTest") {}
};

TEST_F(MenuXPTest, ItemsShowTheImagesOfTheMainToolBarsButtons) {
    MenuXPApp app;
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, CRect(0, 0, 300, 100), nullptr, 0));
    app.m_pMainWnd = &main;
    CToolBarCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 30), &main, AFX_IDW_TOOLBAR));
    // One green 16 x 16 picture, the image of commands 951 and 952.
    HDC screen = ::GetDC(nullptr);
    HDC paint = ::CreateCompatibleDC(screen);
    HBITMAP green = ::CreateCompatibleBitmap(screen, 16, 16);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(paint, green);
    RECT all{0, 0, 16, 16};
    HBRUSH brush = ::CreateSolidBrush(RGB(0, 200, 0));
    ::FillRect(paint, &all, brush);
    ::DeleteObject(brush);
    ::SelectObject(paint, old);
    ::DeleteDC(paint);
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24, 1, 1);
    ASSERT_EQ(0, ImageList_Add(images, green, nullptr));
    ::DeleteObject(green);
    bar.SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    bar.SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBBUTTON buttons[2] = {{0, 951, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0}, {0, 952, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0}};
    bar.AddButtons(2, buttons);

    HMENU menu = NewMenu();
    ::AppendMenu(menu, MF_STRING, 951, "Green");
    ::AppendMenu(menu, MF_STRING | MF_GRAYED | MF_DISABLED, 952, "Grey");
    ::AppendMenu(menu, MF_STRING, 953, "None");
    CMenuXP::OnInitMenuPopup(menu, true);
    EXPECT_TRUE(CMenuItemInfoXP(menu, 951, false).HasImage());
    EXPECT_FALSE(CMenuItemInfoXP(menu, 953, false).HasImage()) << "a command without a button";

    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const ItemPicture plain(menu, 951, 0);
    EXPECT_EQ(RGB(0, 200, 0), plain.At(3, 3)) << "the image at (3, 3)";
    EXPECT_EQ(RGB(0, 200, 0), plain.At(18, 18));
    EXPECT_NE(RGB(0, 200, 0), plain.At(19, 19));
    const ItemPicture selected(menu, 951, ODS_SELECTED);
    EXPECT_EQ(RGB(0, 200, 0), selected.At(2, 2)) << "raised a pixel up and left";
    const ItemPicture disabled(menu, 952, 0);
    EXPECT_EQ(AdjustColorHls(face, -27, 0), disabled.At(8, 8)) << "only a grey silhouette";
    EXPECT_EQ(AdjustColorHls(face, -27, 0), disabled.At(17, 17));

    ImageList_Destroy(images);
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
}

// A marked window that routes its menu messages through the look, and closes the menu once it was
// painted, keeping the pop-up's picture.
class LookWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU && lParam != 0) {
            popupPixel = platform::WindowPixel(reinterpret_cast<HWND>(lParam), {8, 8});
            platform::testing::TapKey(script.empty() ? VK_ESCAPE : script.front());
            if (!script.empty())
                script.erase(script.begin());
            return 0;
        }
        if (!CMenuXP::IsMenuMessage(message))
            return CWnd::WindowProc(message, wParam, lParam);
        if (message == WM_DRAWITEM)
            ++drawn;
        return CMenuXP::RouteMenuMessage(m_hWnd, message, wParam, lParam,
                                         [&] { return CWnd::WindowProc(message, wParam, lParam); });
    }
    int drawn = 0;
    COLORREF popupPixel = CLR_INVALID;
    std::vector<UINT> script;
};

TEST_F(MenuXPTest, ATrackedMenuOfAMarkedWindowShowsTheLook) {
    LookWindow window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "look", WS_OVERLAPPED | WS_VISIBLE,
                                CRect(0, 0, 300, 200), nullptr, 0));
    CMenuXP::SetXPLook(window.m_hWnd, true);
    HMENU menu = NewMenu();
    ::AppendMenu(menu, MF_STRING, 941, "Look");
    ::AppendMenu(menu, MF_STRING, 942, "&Mnemonic");
    EXPECT_EQ(0, ::TrackPopupMenu(menu, TPM_RETURNCMD, 20, 20, 0, window.m_hWnd, nullptr));
    EXPECT_GT(window.drawn, 0);
    EXPECT_EQ(AdjustColorHls(::GetSysColor(COLOR_BTNFACE), 20, 0), window.popupPixel) << "the gutter";
    window.script = {'M'};
    EXPECT_EQ(942, ::TrackPopupMenu(menu, TPM_RETURNCMD, 20, 20, 0, window.m_hWnd, nullptr))
        << "the mnemonic of an owner-drawn item is found by the look";

    // Without the mark the window's menus keep the plain look.
    CMenuXP::SetXPLook(window.m_hWnd, false);
    HMENU plain = NewMenu();
    ::AppendMenu(plain, MF_STRING, 943, "Plain");
    window.drawn = 0;
    ::TrackPopupMenu(plain, TPM_RETURNCMD, 20, 20, 0, window.m_hWnd, nullptr);
    EXPECT_EQ(0, window.drawn);
    EXPECT_FALSE(CMenuXP::IsOwnerDrawMenu(plain));
    window.DestroyWindow();
}

} // namespace
