/*
 * Exercises the menu functions, the menu tables and CMenu on small menus built in memory, with no
 * window involved. The tests change a menu through one call and read it back through another, so a
 * failure may lie on either side. Menu handles own their attached sub-menus, and most tests end by
 * destroying the top one. The two tables registered at namespace scope are shared state: they are
 * in place before the tests run, and both the table tests and a CMenu test load from them. The
 * last part drives command updating through a message map.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/last_error.h"
#include "platform/testing/gbk_text.h"
#include "platform/window/menu.h"
#include "platform/window/menu_table.h"

namespace {

// Takes the length from the return value, so a missing item, for which GetMenuString returns 0,
// gives an empty string and the buffer is not read. Texts longer than 63 bytes would be cut.
std::string TextOf(HMENU menu, UINT item, UINT flags) {
    char buffer[64];
    int n = GetMenuString(menu, item, buffer, sizeof buffer, flags);
    return std::string(buffer, static_cast<size_t>(n));
}

// A pop-up "文件" with three commands and a separator, inside a bar with a plain command after it.
struct SampleMenu {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    SampleMenu() {
        AppendMenu(file, MF_STRING, 101, "打开(&O)\tCtrl+O");
        AppendMenu(file, MF_SEPARATOR, 0, nullptr);
        AppendMenu(file, MF_STRING | MF_GRAYED, 102, "保存(&S)");
        AppendMenu(file, MF_STRING, 103, "退出(&X)");
        AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "文件(&F)");
        AppendMenu(bar, MF_STRING, 200, "帮助(&H)");
    }
    // Destroying the bar also destroys the pop-up, as long as it is still attached. A test that
    // removes the pop-up has to attach it again or destroy it itself.
    ~SampleMenu() { DestroyMenu(bar); }
};

TEST(Menu, ItemsAreFoundByPositionOrByCommandThroughSubMenus) {
    SampleMenu m;
    EXPECT_EQ(GetMenuItemCount(m.bar), 2);
    EXPECT_EQ(GetMenuItemCount(m.file), 4);
    EXPECT_EQ(GetSubMenu(m.bar, 0), m.file);
    EXPECT_EQ(GetSubMenu(m.bar, 1), nullptr);
    EXPECT_EQ(GetMenuItemID(m.bar, 0), static_cast<UINT>(-1)); // opens a sub-menu
    EXPECT_EQ(GetMenuItemID(m.bar, 1), 200u);
    EXPECT_EQ(GetMenuItemID(m.file, 1), 0u); // separator
    EXPECT_EQ(GetMenuItemID(m.file, 9), static_cast<UINT>(-1));

    EXPECT_GBK_EQ("文件(&F)", TextOf(m.bar, 0, MF_BYPOSITION));
    EXPECT_GBK_EQ("退出(&X)", TextOf(m.bar, 103, MF_BYCOMMAND)); // found in the sub-menu
    EXPECT_EQ(GetMenuString(m.bar, 999, nullptr, 0, MF_BYCOMMAND), 0);
    char small[5];
    // Lengths are in GBK bytes without the terminator. Five bytes of room leave four for text,
    // which is exactly two Chinese characters.
    EXPECT_EQ(GetMenuString(m.file, 101, small, sizeof small, MF_BYCOMMAND), 4);
    EXPECT_STREQ(small, "\xB4\xF2\xBF\xAA"); // "打开" cut to the buffer
    // With no buffer the full length comes back: 4 bytes for the two characters, 4 for "(&O)", 1
    // for the tab and 6 for "Ctrl+O" make 15.
    EXPECT_EQ(GetMenuString(m.file, 101, nullptr, 0, MF_BYCOMMAND), 15);
}

TEST(Menu, StateQueriesReportChecksGreyAndSubMenus) {
    SampleMenu m;
    EXPECT_EQ(GetMenuState(m.file, 102, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(m.file, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    // For an item that opens a sub-menu the flags sit in the low byte and the number of sub-menu
    // items in the next one, here 4 with the separator counted.
    EXPECT_EQ(GetMenuState(m.bar, 0, MF_BYPOSITION), static_cast<UINT>(MF_POPUP | (4 << 8)));
    EXPECT_EQ(GetMenuState(m.bar, 555, MF_BYCOMMAND), static_cast<UINT>(-1));

    // The return value is the state before the call, so the first check reports unchecked and the
    // identical second one reports checked. Item 101 is reached from the bar through its sub-menu.
    EXPECT_EQ(CheckMenuItem(m.bar, 101, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(m.bar, 101, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(m.file, 0, MF_BYPOSITION) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    // MF_BYCOMMAND is zero, so leaving it out still means a search by command.
    EXPECT_EQ(CheckMenuItem(m.bar, 555, MF_CHECKED), static_cast<DWORD>(-1));

    EXPECT_EQ(EnableMenuItem(m.file, 102, MF_ENABLED), MF_GRAYED);
    // Position 2 is item 102 again, which the line before enabled. MF_DISABLED alone then replaces
    // the state without adding MF_GRAYED.
    EXPECT_EQ(EnableMenuItem(m.file, 2, MF_BYPOSITION | MF_DISABLED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(m.file, 102, MF_BYCOMMAND), static_cast<UINT>(MF_DISABLED));
    EXPECT_EQ(EnableMenuItem(m.file, 555, MF_GRAYED), -1);
}

// All four items start checked, so the test sees both the clearing of 11 and 13 and that item 10,
// just outside the range, is left alone. The chosen item gains the radio mark along with its
// check.
TEST(Menu, RadioCheckMarksOneItemOfTheRange) {
    HMENU menu = CreatePopupMenu();
    for (UINT id = 10; id < 14; ++id)
        AppendMenu(menu, MF_STRING | MF_CHECKED, id, "x");
    EXPECT_TRUE(CheckMenuRadioItem(menu, 11, 13, 12, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(menu, 10, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED)); // outside the range
    EXPECT_EQ(GetMenuState(menu, 11, MF_BYCOMMAND), 0u);
    EXPECT_EQ(GetMenuState(menu, 12, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED | MFT_RADIOCHECK));
    EXPECT_EQ(GetMenuState(menu, 13, MF_BYCOMMAND), 0u);
    EXPECT_FALSE(CheckMenuRadioItem(menu, 0, 2, 5, MF_BYPOSITION)); // the checked item outside the range
    DestroyMenu(menu);
}

TEST(Menu, DefaultItemIsOnePerMenu) {
    SampleMenu m;
    EXPECT_EQ(GetMenuDefaultItem(m.file, FALSE, 0), static_cast<UINT>(-1));
    EXPECT_TRUE(SetMenuDefaultItem(m.file, 103, FALSE));
    // Position 0 is item 101. Making it the default must take the mark from 103, which the state
    // query further down confirms.
    EXPECT_TRUE(SetMenuDefaultItem(m.file, 0, TRUE));
    EXPECT_EQ(GetMenuDefaultItem(m.file, FALSE, 0), 101u);
    EXPECT_EQ(GetMenuDefaultItem(m.file, TRUE, 0), 0u);
    EXPECT_EQ(GetMenuState(m.file, 103, MF_BYCOMMAND), 0u);
    EXPECT_FALSE(SetMenuDefaultItem(m.bar, 101, FALSE)); // an item of a sub-menu is not the bar's
    // An item of -1 clears the default altogether.
    EXPECT_TRUE(SetMenuDefaultItem(m.file, static_cast<UINT>(-1), FALSE));
    EXPECT_EQ(GetMenuDefaultItem(m.file, FALSE, 0), static_cast<UINT>(-1));
}

// The list starts as 101, separator, 102, 103. Inserting 150 before 103, 100 at the front and 199
// at the end gives the seven ids in the expected array, where 0 is the separator. Inserting before
// an unknown command must fail and add nothing.
TEST(Menu, InsertModifyDeleteAndRemove) {
    SampleMenu m;
    EXPECT_TRUE(InsertMenu(m.file, 103, MF_BYCOMMAND | MF_STRING, 150, "另存为")); // before 103
    EXPECT_TRUE(InsertMenu(m.file, 0, MF_BYPOSITION | MF_STRING, 100, "新建"));
    EXPECT_TRUE(InsertMenu(m.file, static_cast<UINT>(-1), MF_BYPOSITION, 199, "最后"));
    EXPECT_FALSE(InsertMenu(m.file, 777, MF_BYCOMMAND, 1, "none"));
    ASSERT_EQ(GetMenuItemCount(m.file), 7);
    const UINT expected[] = {100, 101, 0, 102, 150, 103, 199};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(GetMenuItemID(m.file, i), expected[i]) << i;

    EXPECT_TRUE(ModifyMenu(m.file, 150, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 151, "另存"));
    EXPECT_GBK_EQ("另存", TextOf(m.file, 151, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(m.file, 151, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));

    // RemoveMenu leaves the sub-menu alive for its new owner; DeleteMenu destroys it.
    EXPECT_TRUE(RemoveMenu(m.bar, 0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(m.file));
    EXPECT_EQ(GetMenuItemCount(m.bar), 1);
    // Attaching the pop-up again gives it back to the bar, so that the delete on the next line has
    // a sub-menu to destroy.
    EXPECT_TRUE(InsertMenu(m.bar, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(m.file), "文件"));
    EXPECT_TRUE(DeleteMenu(m.bar, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(m.file));
    EXPECT_FALSE(DeleteMenu(m.bar, 5, MF_BYPOSITION));
}

TEST(Menu, DestroyingAMenuDestroysItsSubMenusAndInvalidatesTheHandles) {
    HMENU bar = CreateMenu();
    HMENU sub = CreatePopupMenu();
    HMENU subsub = CreatePopupMenu();
    AppendMenu(sub, MF_POPUP, reinterpret_cast<UINT_PTR>(subsub), "more");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "sub");
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(sub));
    EXPECT_FALSE(IsMenu(subsub));
    EXPECT_EQ(GetMenuItemCount(bar), -1);
    // Cleared first so that the error read below can only come from the second DestroyMenu.
    SetLastError(0);
    EXPECT_FALSE(DestroyMenu(bar));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
    EXPECT_FALSE(AppendMenu(nullptr, MF_STRING, 1, "x"));
}

// One item goes through insertion, reading, a change to owner-drawn and a change back to text.
// Each step builds on the state left by the one before, so the order matters.
TEST(Menu, ItemInfoRoundTrips) {
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    MENUITEMINFO in{};
    in.cbSize = sizeof in;
    in.fMask = MIIM_TYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA;
    in.fType = MFT_STRING | MFT_RADIOCHECK | MFT_MENUBARBREAK;
    in.fState = MFS_CHECKED | MFS_DEFAULT;
    in.wID = 42;
    in.hSubMenu = sub;
    in.dwItemData = 0x12345678;
    char text[] = "行情(&Q)";
    in.dwTypeData = text;
    ASSERT_TRUE(InsertMenuItem(menu, 0, TRUE, &in));

    // Without a buffer the length is reported; with one the text is copied and its length returned.
    MENUITEMINFO out{};
    out.cbSize = 48; // the size older callers pass; only the mask decides what is read
    out.fMask = MIIM_TYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA;
    ASSERT_TRUE(GetMenuItemInfo(menu, 0, TRUE, &out));
    EXPECT_EQ(out.fType, static_cast<UINT>(MFT_RADIOCHECK | MFT_MENUBARBREAK));
    EXPECT_EQ(out.fState, static_cast<UINT>(MFS_CHECKED | MFS_DEFAULT));
    EXPECT_EQ(out.wID, 42u);
    EXPECT_EQ(out.hSubMenu, sub);
    EXPECT_EQ(out.dwItemData, 0x12345678u);
    // Four bytes for the two characters and four for "(&Q)".
    EXPECT_EQ(out.cch, 8u);
    char buffer[256] = {};
    out.dwTypeData = buffer;
    out.cch = sizeof buffer;
    // The item is now looked up by its command, 42, instead of its position. The structure is used
    // again, so cch must be set to the buffer size first: the earlier call left the text length
    // there.
    ASSERT_TRUE(GetMenuItemInfo(menu, 42, FALSE, &out));
    EXPECT_GBK_EQ("行情(&Q)", buffer);

    // Turning the item owner-drawn keeps its id, sub-menu and data; it no longer carries a text.
    MENUITEMINFO owner = out;
    // The mask leaves out MIIM_DATA and MIIM_STATE, so the item's data and check mark have to
    // survive this call.
    owner.fMask = MIIM_TYPE | MIIM_ID | MIIM_SUBMENU;
    owner.fType = out.fType | MFT_OWNERDRAW;
    ASSERT_TRUE(SetMenuItemInfo(menu, 0, TRUE, &owner));
    MENUITEMINFO check{};
    check.fMask = MIIM_TYPE | MIIM_DATA | MIIM_ID;
    ASSERT_TRUE(GetMenuItemInfo(menu, 0, TRUE, &check));
    EXPECT_TRUE(check.fType & MFT_OWNERDRAW);
    EXPECT_EQ(check.dwItemData, 0x12345678u);
    EXPECT_EQ(check.wID, 42u);
    EXPECT_EQ(check.cch, 0u);

    // MIIM_STRING and MIIM_FTYPE change the text and the type separately.
    MENUITEMINFO parts{};
    parts.fMask = MIIM_STRING | MIIM_FTYPE;
    // MFT_STRING is zero, so writing it as the type clears the owner-drawn, radio and column-break
    // bits together.
    parts.fType = MFT_STRING;
    char other[] = "新";
    parts.dwTypeData = other;
    ASSERT_TRUE(SetMenuItemInfo(menu, 0, TRUE, &parts));
    EXPECT_GBK_EQ("新", TextOf(menu, 0, MF_BYPOSITION));
    // The mask drops the sub-menu count and the default flag, which lie above the low byte. What
    // remains shows the column break gone, with the sub-menu and the check still there.
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION) & 0xFF, static_cast<UINT>(MF_POPUP | MFS_CHECKED));

    EXPECT_FALSE(GetMenuItemInfo(menu, 5, TRUE, &check));
    EXPECT_FALSE(SetMenuItemInfo(menu, 0, TRUE, nullptr));
    DestroyMenu(menu);
}

TEST(Menu, OwnerDrawItemsCarryTheirDataAndNoText) {
    HMENU menu = CreatePopupMenu();
    // For an owner-drawn item the text argument is not a string but a value to store, which comes
    // back as dwItemData.
    AppendMenu(menu, MF_OWNERDRAW, 7, reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(0xABCD)));
    MENUITEMINFO info{};
    info.fMask = MIIM_DATA | MIIM_FTYPE;
    ASSERT_TRUE(GetMenuItemInfo(menu, 7, FALSE, &info));
    EXPECT_EQ(info.dwItemData, 0xABCDu);
    EXPECT_EQ(info.fType, static_cast<UINT>(MFT_OWNERDRAW));
    EXPECT_EQ(GetMenuString(menu, 7, nullptr, 0, MF_BYCOMMAND), 0);
    DestroyMenu(menu);
}

// Registered during static initialization, before any test body runs. Id 4100 is also loaded by
// the CMenu test below, so a change to these items affects both. Id 4101 must stay unregistered,
// since both tests expect loading it to fail.
const platform::MenuTableRegistrar sampleTable(4100, {
                                                         {"文件(&F)",
                                                          {{101, "打开(&O)"},
                                                           platform::MenuTableItem::Separator(),
                                                           {"最近(&R)", {{111, "一"}, {112, "二"}}},
                                                           {102, "另一列", MF_MENUBARBREAK},
                                                           {103, "灰", MF_GRAYED | MF_CHECKED}}},
                                                         {200, "帮助(&H)"},
                                                     });

const platform::MenuTableRegistrar namedTable("IDR_POPUP", {{"上下文", {{300, "复制"}}}});

TEST(MenuTable, LoadMenuBuildsTheRegisteredMenuWithSubMenusAndColumns) {
    HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(4100));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    HMENU file = GetSubMenu(menu, 0);
    ASSERT_EQ(GetMenuItemCount(file), 5);
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    HMENU recent = GetSubMenu(file, 2);
    EXPECT_GBK_EQ("二", TextOf(recent, 112, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(file, 102, MF_BYCOMMAND), static_cast<UINT>(MF_MENUBARBREAK));
    EXPECT_EQ(GetMenuState(file, 103, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED | MF_CHECKED));
    EXPECT_EQ(GetMenuItemID(menu, 1), 200u);

    // Each load is a menu of its own.
    HMENU again = LoadMenu(nullptr, MAKEINTRESOURCE(4100));
    EXPECT_NE(again, menu);
    DestroyMenu(menu);
    // The second menu must be whole after the first is destroyed, sub-menus included, so nothing
    // may be shared between loads.
    EXPECT_EQ(GetMenuItemCount(again), 2);
    DestroyMenu(again);

    // The table was registered as "IDR_POPUP"; finding it in lower case shows that names are
    // matched without regard to case.
    HMENU named = LoadMenu(nullptr, "idr_popup");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(named, 0), 0), 300u);
    DestroyMenu(named);
    EXPECT_EQ(LoadMenu(nullptr, MAKEINTRESOURCE(4101)), nullptr);
}

// A pop-up entry has no command word, so 'F' directly follows MF_POPUP. The words MF_END, 0, 0
// form an item with id 0 and empty text: it becomes a separator and also closes the sub-menu.
// Reading then goes on in the outer level, where the MF_END before 6 closes the template.
TEST(MenuTable, LoadMenuIndirectReadsTheBinaryTemplate) {
    // Header, a pop-up "F" holding command 5 "A" and a separator, then a last command 6 "B".
    const WORD words[] = {0, 0, MF_POPUP, 'F', 0, 0, 5, 'A', 0, MF_END, 0, 0, MF_END, 6, 'B', 0};
    HMENU menu = LoadMenuIndirect(words);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    HMENU sub = GetSubMenu(menu, 0);
    ASSERT_EQ(GetMenuItemCount(sub), 2);
    EXPECT_EQ(TextOf(sub, 5, MF_BYCOMMAND), "A");
    EXPECT_EQ(GetMenuState(sub, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(TextOf(menu, 6, MF_BYCOMMAND), "B");
    DestroyMenu(menu);
}

TEST(CMenuClass, AttachDetachAndTemporaryObjects) {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    HMENU handle = menu.m_hMenu;
    EXPECT_EQ(CMenu::FromHandlePermanent(handle), &menu);
    EXPECT_EQ(CMenu::FromHandle(handle), &menu);
    // The refusal matters because a second handle would replace the first, and the menu behind it
    // would lose its owner.
    EXPECT_FALSE(menu.CreatePopupMenu()); // already attached

    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, 9, "子项");
    // Detach is needed because a CMenu destroys the menu it still holds when it goes out of scope.
    // After this call the parent menu owns the handle instead.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "弹出");
    CMenu* temporary = menu.GetSubMenu(0);
    ASSERT_NE(temporary, nullptr);
    // GetSubMenu wraps a handle that no CMenu is attached to, so the object is a temporary one and
    // does not appear among the permanent objects.
    EXPECT_EQ(CMenu::FromHandlePermanent(temporary->m_hMenu), nullptr);
    EXPECT_EQ(temporary->GetMenuItemID(0), 9u);
    CString text;
    EXPECT_EQ(temporary->GetMenuString(0, text, MF_BYPOSITION), 4);
    EXPECT_GBK_EQ("子项", static_cast<LPCTSTR>(text));
    EXPECT_EQ(menu.GetSubMenu(1), nullptr);

    HMENU detached = menu.Detach();
    EXPECT_EQ(CMenu::FromHandlePermanent(detached), nullptr);
    EXPECT_TRUE(IsMenu(detached));
    {
        // The inner scope ends the owner's life at a known point, so the handle can be tested
        // right after its destructor has run.
        CMenu owner;
        owner.Attach(detached);
    }
    EXPECT_FALSE(IsMenu(detached)); // the object destroyed the menu it owned
    EXPECT_EQ(CMenu::FromHandle(detached), nullptr);
}

TEST(CMenuClass, LoadMenuAndRuntimeCreation) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(4100));
    EXPECT_EQ(menu.GetMenuItemCount(), 2u);
    // Items 111 and 112 lie two levels below the loaded menu, so both the radio call and the state
    // query must search through the sub-menus.
    EXPECT_TRUE(menu.CheckMenuRadioItem(111, 112, 111, MF_BYCOMMAND));
    EXPECT_EQ(menu.GetMenuState(111, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED | MFT_RADIOCHECK));
    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(4101));
    // CreateObject makes the object on the heap by its runtime class, and the caller has to delete
    // it.
    CObject* created = RUNTIME_CLASS(CMenu)->CreateObject();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CMenu)));
    delete created;
}

} // namespace

namespace {

// Answers the update requests of a pop-up as a frame's command targets do.
class CCommands : public CCmdTarget {
public:
    // Sets a check and a text but does not call Enable, which lets the test see whether an
    // existing grey state is kept.
    void OnUpdateOpen(CCmdUI* ui) {
        ui->SetCheck(1);
        ui->SetText("打开文件");
    }
    void OnUpdateSave(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnUpdateMode(CCmdUI* ui) { ui->SetRadio(TRUE); }
    void OnUpdateRecent(CCmdUI* ui) { ui->Enable(FALSE); }
    // Does nothing when called; its entries in the message map are what make commands 101 and 103
    // count as handled.
    void OnExit() {}
    DECLARE_MESSAGE_MAP()
};

// The entries cover the different cases: 101 has an update handler and a command handler, 102, 104
// and 111 only an update handler, and 103 only a command handler. Command 105 is left out on
// purpose for the test, as its menu text says.
BEGIN_MESSAGE_MAP(CCommands, CCmdTarget)
ON_UPDATE_COMMAND_UI(101, &CCommands::OnUpdateOpen)
ON_UPDATE_COMMAND_UI(102, &CCommands::OnUpdateSave)
ON_UPDATE_COMMAND_UI(104, &CCommands::OnUpdateMode)
ON_UPDATE_COMMAND_UI(111, &CCommands::OnUpdateRecent)
ON_COMMAND(101, &CCommands::OnExit)
ON_COMMAND(103, &CCommands::OnExit)
END_MESSAGE_MAP()

TEST(CMenuClass, UpdateHandlersSetTheStatesOfAnOpeningPopup) {
    // The items stand at positions 0 to 6, counting the separator at 1 and the sub-menu at 6. Item
    // 101 starts grey while the rest start enabled, so each later grey state can be traced to the
    // update pass.
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING | MF_GRAYED, 101, "打开");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, 102, "保存");
    popup.AppendMenu(MF_STRING, 103, "退出");
    popup.AppendMenu(MF_STRING, 104, "模式");
    popup.AppendMenu(MF_STRING, 105, "无人处理");
    HMENU recent = CreatePopupMenu();
    AppendMenu(recent, MF_STRING, 111, "一");
    popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "最近");
    CCommands commands;
    platform::UpdateMenuCommandUI(&popup, &commands, TRUE);

    // The handler's text replaces the old one but keeps the grey state it did not touch.
    EXPECT_GBK_EQ("打开文件", TextOf(popup, 101, MF_BYCOMMAND));
    // MF_DISABLED is absent, which tells the grey set when the item was appended from the pair of
    // flags that the update pass sets on 102.
    EXPECT_EQ(popup.GetMenuState(101, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED | MF_GRAYED));
    EXPECT_EQ(popup.GetMenuState(102, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED | MF_DISABLED));
    EXPECT_EQ(popup.GetMenuState(103, MF_BYCOMMAND), 0u); // handled, no update handler: stays enabled
    // An update handler that leaves the enabled state alone, for a command nobody carries out: greyed.
    EXPECT_EQ(popup.GetMenuState(104, MF_BYCOMMAND),
              static_cast<UINT>(MF_CHECKED | MFT_RADIOCHECK | MF_GRAYED | MF_DISABLED));
    EXPECT_EQ(popup.GetMenuState(105, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED | MF_DISABLED));
    // The sub-menu item itself is not greyed through its first item's handler.
    EXPECT_EQ(popup.GetMenuState(6, MF_BYPOSITION) & 0xFF, static_cast<UINT>(MF_POPUP));

    // Without automatic greying a command nobody handles stays as it was.
    popup.EnableMenuItem(105, MF_ENABLED);
    platform::UpdateMenuCommandUI(&popup, &commands, FALSE);
    EXPECT_EQ(popup.GetMenuState(105, MF_BYCOMMAND), 0u);
}

} // namespace
