#include "common/controls/zov_menu_copy.h"

#include "common/controls/zov_menu.h"
#include "platform/window/menu.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The menu as text: items by position, "-" for a separator, a pop-up's items in brackets.
std::string Outline(CMenu* menu) {
    std::string out;
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        CString text;
        menu->GetMenuString(i, text, MF_BYPOSITION);
        const UINT id = menu->GetMenuItemID(static_cast<int>(i));
        if (i > 0)
            out += ",";
        if (id == static_cast<UINT>(-1))
            out += std::string(text) + "[" + Outline(menu->GetSubMenu(static_cast<int>(i))) + "]";
        else if (id == 0)
            out += "-";
        else
            out += std::string(text) + ":" + std::to_string(id);
    }
    return out;
}

// A source tree of the given menu class: two commands, a separator, a futures pop-up holding a
// nested pop-up, and a plain pop-up.
template <class Menu> struct SourceTree {
    Menu root, futures, nested, stocks;
    SourceTree() {
        for (CMenu* m : {static_cast<CMenu*>(&root), static_cast<CMenu*>(&futures),
                         static_cast<CMenu*>(&nested), static_cast<CMenu*>(&stocks)})
            m->CreatePopupMenu();
        nested.AppendMenu(MF_STRING, 31, "商品期货");
        futures.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(nested.m_hMenu), "夜盘");
        stocks.AppendMenu(MF_STRING, 41, "沪深A股");
        root.AppendMenu(MF_STRING, 11, "股指期货");
        root.AppendMenu(MF_STRING, 12, "行情");
        root.AppendMenu(MF_SEPARATOR);
        root.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(futures.m_hMenu), "期货市场");
        root.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(stocks.m_hMenu), "股票");
    }
};

class ZovMenuCopyTest : public platform::testing::WindowTest {
protected:
    void TearDown() override {
        for (INT_PTR i = 0; i < store.GetSize(); ++i)
            delete store[i];
    }
    ZovMenuStore store;
    CZovMenu destination;
};

TEST_F(ZovMenuCopyTest, APlainMenuIsCopiedWholeWithItsFuturesEntries) {
    SourceTree<CMenu> source;
    destination.CreatePopupMenu();
    ASSERT_EQ(1, BuildZovMenuFromMenu(&store, &destination, &source.root, -1, 0));
    EXPECT_EQ("股指期货:11,行情:12,-,期货市场[夜盘[商品期货:31]],股票[沪深A股:41]", Outline(&destination));
    EXPECT_EQ(3, store.GetSize());
}

TEST_F(ZovMenuCopyTest, TheProgramsOwnMenuLeavesOutFuturesEntriesUnlessAskedButStoresEveryPopup) {
    struct Case {
        int includeFutures;
        const char* outline;
    };
    const Case cases[] = {{0, "行情:12,-,股票[沪深A股:41]"},
                          {1, "股指期货:11,行情:12,-,期货市场[夜盘[商品期货:31]],股票[沪深A股:41]"}};
    for (const Case& c : cases) {
        SourceTree<CZovMenu> source;
        CZovMenu target;
        target.CreatePopupMenu();
        store.Add(nullptr);
        ASSERT_EQ(1, BuildZovMenuFromMenu(&store, &target, &source.root, -1, c.includeFutures));
        EXPECT_EQ(c.outline, Outline(&target));
        EXPECT_EQ(3, store.GetSize())
            << "the outermost call empties the store first; a left-out pop-up is kept";
        for (INT_PTR i = 0; i < store.GetSize(); ++i)
            delete store[i];
        store.RemoveAll();
    }
}

TEST_F(ZovMenuCopyTest, MissingMenusOrHandlesCopyNothing) {
    CMenu empty;
    SourceTree<CMenu> source;
    EXPECT_EQ(0, BuildZovMenuFromMenu(&store, nullptr, &source.root, -1, 0));
    EXPECT_EQ(0, BuildZovMenuFromMenu(&store, &destination, nullptr, -1, 0));
    EXPECT_EQ(0, BuildZovMenuFromMenu(&store, &destination, &source.root, -1, 0)) << "no destination handle";
    destination.CreatePopupMenu();
    EXPECT_EQ(0, BuildZovMenuFromMenu(&store, &destination, &empty, -1, 0));
    EXPECT_EQ(0u, destination.GetMenuItemCount());
}

} // namespace
