#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/gdi/gdi_api.h"
#include "platform/window/menu.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

namespace {

using platform::testing::kBlue;
using platform::testing::kRed;

constexpr COLORREF kDarkGreen = RGB(0, 160, 0);

void FillItem(const DRAWITEMSTRUCT& dis, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dis.hDC, &dis.rcItem, brush);
    DeleteObject(brush);
}

// A menu that measures and paints its own items: each item's data is the colour it shows.
class CSwatchMenu : public CMenu {
public:
    std::vector<UINT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        measured.push_back(mis->itemID);
        mis->itemWidth = 90;
        mis->itemHeight = 24;
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        drawn.push_back(*dis);
        FillItem(*dis, static_cast<COLORREF>(dis->itemData));
    }
    void AppendSwatch(UINT id, COLORREF color) {
        AppendMenu(MF_OWNERDRAW, id, reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(color)));
    }
    // The pop-up menu the tests track: blue as item 7, dark green as item 8.
    bool CreateBlueAndGreen() {
        if (!CreatePopupMenu())
            return false;
        AppendSwatch(7, kBlue);
        AppendSwatch(8, kDarkGreen);
        return true;
    }
};

// The window's part while its menu is tracked: the step run at the first idle of the loop.
std::function<void(HWND popup)> onOwnerDrawIdle;

// A window's WM_ENTERIDLE: the step set for the open menu runs once, with the menu's popup.
LRESULT RunOwnerDrawIdle(WPARAM wParam, LPARAM lParam) {
    if (wParam == MSGF_MENU && onOwnerDrawIdle) {
        auto step = std::move(onOwnerDrawIdle);
        onOwnerDrawIdle = nullptr;
        step(reinterpret_cast<HWND>(lParam));
    }
    return 0;
}

// A window that paints item 7 itself and leaves every other owner-drawn item to the default
// handling, as a window with a menu look of its own does.
class CLookWnd : public CWnd {
public:
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT mis) {
        if (mis->itemID != 7) {
            CWnd::OnMeasureItem(nIDCtl, mis);
            return;
        }
        mis->itemWidth = 60;
        mis->itemHeight = 30;
    }
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT dis) {
        if (dis->itemID != 7) {
            CWnd::OnDrawItem(nIDCtl, dis);
            return;
        }
        FillItem(*dis, kRed);
    }
    LRESULT OnEnterIdle(WPARAM wParam, LPARAM lParam) { return RunOwnerDrawIdle(wParam, lParam); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLookWnd, CWnd)
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
ON_MESSAGE(WM_ENTERIDLE, &CLookWnd::OnEnterIdle)
END_MESSAGE_MAP()

// A plain window: the owner-drawn items meet only the class library's defaults.
class CPlainWnd : public CWnd {
public:
    LRESULT OnEnterIdle(WPARAM wParam, LPARAM lParam) { return RunOwnerDrawIdle(wParam, lParam); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPlainWnd, CWnd)
ON_MESSAGE(WM_ENTERIDLE, &CPlainWnd::OnEnterIdle)
END_MESSAGE_MAP()

// The menu's owner, a pop-up window of the test's class.
bool CreateOwner(CWnd& owner) {
    return owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                          nullptr);
}

// The colour at the middle of each item of a tracked menu.
std::vector<COLORREF> ItemColours(HWND popup, HMENU menu) {
    std::vector<COLORREF> colours;
    for (UINT i = 0; i < static_cast<UINT>(GetMenuItemCount(menu)); ++i) {
        RECT r{};
        EXPECT_TRUE(GetMenuItemRect(nullptr, menu, i, &r));
        POINT mid{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ScreenToClient(popup, &mid);
        colours.push_back(platform::WindowPixel(popup, mid));
    }
    return colours;
}

// Keys straight to the pop-up's queue: down to the second item, then choose it.
void ChooseSecond(HWND popup) {
    PostMessage(popup, WM_KEYDOWN, VK_DOWN, 0);
    PostMessage(popup, WM_KEYDOWN, VK_DOWN, 0);
    PostMessage(popup, WM_KEYDOWN, VK_RETURN, 0);
}

class MenuOwnerDraw : public platform::testing::WindowTest {
protected:
    void TearDown() override { onOwnerDrawIdle = nullptr; }
};

TEST_F(MenuOwnerDraw, AMenuObjectMeasuresAndPaintsItsOwnItems) {
    CPlainWnd owner;
    ASSERT_TRUE(CreateOwner(owner));
    CSwatchMenu menu;
    ASSERT_TRUE(menu.CreateBlueAndGreen());
    std::vector<COLORREF> shown;
    size_t drawnBeforeSelection = 0;
    onOwnerDrawIdle = [&](HWND popup) {
        shown = ItemColours(popup, menu);
        drawnBeforeSelection = menu.drawn.size();
        PostMessage(popup, WM_KEYDOWN, VK_DOWN, 0);
        PostMessage(popup, WM_KEYDOWN, VK_DOWN, 0);
        onOwnerDrawIdle = [](HWND popup) { PostMessage(popup, WM_KEYDOWN, VK_RETURN, 0); };
    };
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 100, 100, &owner), 8);

    EXPECT_EQ(shown, (std::vector<COLORREF>{kBlue, kDarkGreen}));
    EXPECT_EQ(drawnBeforeSelection, 2u);
    EXPECT_EQ(menu.measured, (std::vector<UINT>{7, 8}));
    ASSERT_GE(menu.drawn.size(), 2u);
    const DRAWITEMSTRUCT& first = menu.drawn.front();
    EXPECT_EQ(first.CtlType, static_cast<UINT>(ODT_MENU));
    EXPECT_EQ(first.itemID, 7u);
    EXPECT_EQ(first.hwndItem, reinterpret_cast<HWND>(menu.GetSafeHmenu()));
    EXPECT_EQ(first.rcItem.right - first.rcItem.left, 90);
    EXPECT_EQ(first.rcItem.bottom - first.rcItem.top, 24);
    // The selection moving to the second item drew it again, selected.
    EXPECT_EQ(menu.drawn.back().itemID, 8u);
    EXPECT_TRUE(menu.drawn.back().itemState & ODS_SELECTED);
    owner.DestroyWindow();
}

TEST_F(MenuOwnerDraw, AWindowsOwnHandlersFallBackToTheMenuObject) {
    CLookWnd owner;
    ASSERT_TRUE(CreateOwner(owner));
    CSwatchMenu menu;
    ASSERT_TRUE(menu.CreateBlueAndGreen());
    std::vector<COLORREF> shown;
    RECT first{};
    onOwnerDrawIdle = [&](HWND popup) {
        shown = ItemColours(popup, menu);
        GetMenuItemRect(nullptr, menu, 0, &first);
        ChooseSecond(popup);
    };
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 100, 100, &owner), 8);
    // Item 7 is the window's (red, its size); item 8 went on to the menu object.
    EXPECT_EQ(shown, (std::vector<COLORREF>{kRed, kDarkGreen}));
    EXPECT_EQ(first.bottom - first.top, 30);
    EXPECT_EQ(menu.measured, std::vector<UINT>{8});
    for (const DRAWITEMSTRUCT& dis : menu.drawn)
        EXPECT_EQ(dis.itemID, 8u);
    owner.DestroyWindow();
}

TEST_F(MenuOwnerDraw, AMenuWithoutAnObjectIsLeftToTheDefaultProcedure) {
    CPlainWnd owner;
    ASSERT_TRUE(CreateOwner(owner));
    // A handle only: no object claims the items, and nothing breaks.
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_OWNERDRAW, 7, nullptr);
    AppendMenu(menu, MF_STRING, 8, "文字");
    onOwnerDrawIdle = ChooseSecond;
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 100, 100, 0, owner, nullptr), 8);
    DestroyMenu(menu);
    owner.DestroyWindow();
}

} // namespace

namespace {

TEST(MenuItemNames, AnItemMadeOwnerDrawnKeepsTheNameItShowedForReaders) {
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 1, "打开(&O)\tCtrl+O");
    AppendMenu(menu, MF_OWNERDRAW, 2, nullptr);
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    char text[64] = "";
    MENUITEMINFO item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_TYPE;
    item.dwTypeData = text;
    item.cch = sizeof text - 1;
    ASSERT_TRUE(GetMenuItemInfo(menu, 0, TRUE, &item));
    item.fType |= MFT_OWNERDRAW;
    ASSERT_TRUE(SetMenuItemInfo(menu, 0, TRUE, &item));
    // As for the system: an owner-drawn item shows no text of its own.
    EXPECT_EQ(GetMenuString(menu, 0, text, sizeof text, MF_BYPOSITION), 0);
    EXPECT_EQ(platform::MenuItemName(menu, 0), "打开(&O)\tCtrl+O");
    EXPECT_EQ(platform::MenuItemName(menu, 1), "");
    EXPECT_EQ(platform::MenuItemName(menu, 2), "");
    EXPECT_EQ(platform::MenuItemName(menu, 9), "");
    DestroyMenu(menu);
}

} // namespace
