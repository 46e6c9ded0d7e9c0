/*
 * Checks the formula tree's input handling by driving trees with injected keys and mouse events,
 * commands and direct calls, then comparing the messages that reach recording windows. The trees
 * sit on owner, which sits on host, so parent and grandparent messages can be told apart; a fake
 * manager stands for the third receiver. FormulaTreeInputTest builds this setting and the drag
 * tests add a window outside it as the library's host. Input is queued first and then processed,
 * which lets a test reach into menus, dialogs and drags that run their own message loops.
 */
#include "formix/tree/formula_tree_manager.h"
#include "formix/tree/formula_tree_test_support.h"
#include "formix/tree/input_pass_pwd.h"
#include "formix/tree/library_host_window.h"

#include "common/controls/zov_menu.h"
#include "common/messages/registered_messages.h"

#include "platform/backend/headless_testing.h"
#include "platform/base/string_table.h"
#include "platform/controls/edit.h"
#include "platform/controls/image_list_drag.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/input_injection.h"
#include "platform/window/menu_api.h"
#include "platform/window/message_box.h"

#include <fstream>
#include <functional>
#include <iterator>

namespace {

using formula_tree_testing::FormulaTreeTest;
namespace pt = platform::testing;

// Keeps the raw parameters. A pointer in lParam may no longer be valid once the message has been
// handled, so tests compare it as a number and read what it points to elsewhere.
struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A window that notes the tree's messages: choices, selections, commands and passed-on keys.
class RecordingWnd : public CWnd {
public:
    // In order of arrival, with all noted messages in one list.
    std::vector<Received> received;
    // Texts read while a message's pointer is still valid.
    std::vector<std::string> texts;
    // Reads what a choice points to, while it is valid.
    std::function<void(LPARAM)> readChoice;

    bool Create(CWnd* parent, DWORD style, CRect rect = CRect(0, 0, 400, 300)) {
        return CreateEx(0, nullptr, "recorder", style, rect, parent, 0) != FALSE;
    }
    // Returns a copy in order of arrival, so a result taken before a further step does not grow
    // with it.
    std::vector<Received> Of(UINT message) const {
        std::vector<Received> out;
        for (const Received& r : received)
            if (r.message == message)
                out.push_back(r);
        return out;
    }

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        // Compared with a call because the number of a registered message is known only at run
        // time; a switch label could not hold it.
        if (message == messages::CompileDragDataMessage()) {
            received.push_back({message, wParam, lParam});
            // lParam points to a CString for this wParam only; for a formula it is another type,
            // which must not be read as text.
            if (wParam == kDragItemTextOut)
                texts.emplace_back(reinterpret_cast<const CString*>(lParam)->GetString());
            *pResult = 0;
            return TRUE;
        }
        // Noted messages end here with result 0, so a key or command passed to this window has no
        // further effect.
        if (message == kTreeItemChosen || message == kTreeSelectionNotice || message == WM_KEYDOWN ||
            message == WM_COMMAND) {
            received.push_back({message, wParam, lParam});
            // With this wParam, lParam is a plain character pointer. Other modes send records or
            // values under the same message.
            if (message == kTreeItemChosen && wParam == kTreeModeTextChooser)
                texts.emplace_back(reinterpret_cast<const char*>(lParam));
            if (message == kTreeItemChosen && readChoice)
                readChoice(lParam);
            *pResult = 0;
            return TRUE;
        }
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// The manager as the tree sees it.
class FakeManager : public IFormulaTreeManager {
public:
    CTreeCtrlFormula* FindTreeByTitle(LPCSTR) override { return nullptr; }
    void AddDroppedFormula(FormulaItemRecord&, int) override {}
    // The window has to be created before a tree reports to it, which the fixture's SetUp does.
    CWnd* ManagerWindow() override { return &window; }
    // Notes the key whether or not it is taken. takeKeys decides the answer: 0 leaves the key to
    // the tree, anything else claims it.
    int SwitchTabByKey(UINT key) override {
        offeredKeys.push_back(key);
        return takeKeys;
    }
    void RefreshEmbeddedTrees() override { ++refreshes; }

    RecordingWnd window;
    std::vector<UINT> offeredKeys;
    int takeKeys = 0;
    int refreshes = 0;
};

// A tree that writes down the menu it shows.
class MenuNotingTree : public CTreeCtrlFormula {
public:
    using CTreeCtrlFormula::CTreeCtrlFormula;
    std::string shownMenu;

protected:
    // WM_INITMENUPOPUP reaches the menu's owner, here the tree, just before the popup shows.
    // Reading the entries at that moment needs no look at the screen, and the message then goes on
    // to the tree as usual.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        if (message == WM_INITMENUPOPUP) {
            HMENU menu = reinterpret_cast<HMENU>(wParam);
            shownMenu.clear();
            for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                // The buffer starts empty for each entry, so a separator, which has no text, is
                // written as "-". The entries are joined by commas, giving for example
                // "展开,折叠,-,删除公式组".
                char text[64] = "";
                GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
                shownMenu += shownMenu.empty() ? "" : ",";
                shownMenu += text[0] ? text : "-";
                // A checked entry gets "(x)" appended, which is how the mark for a frequent
                // formula shows in the expected texts.
                if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED)
                    shownMenu += "(x)";
            }
        }
        return CTreeCtrlFormula::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// Owns the windows and trees the tests share. The nesting of host, owner and tree matters: most
// modes report to the parent or the manager, while a conditions tree reports to its grandparent,
// here host.
class FormulaTreeInputTest : public FormulaTreeTest {
protected:
    void SetUp() override {
        FormulaTreeTest::SetUp();
        // Beside the base fixture's window, so that clicks reach the trees.
        ASSERT_TRUE(host.Create(nullptr, WS_POPUP | WS_VISIBLE, CRect(450, 0, 850, 300)));
        // A child of host and not a window of its own, so that a tree's grandparent is host.
        ASSERT_TRUE(owner.Create(&host, WS_CHILD | WS_VISIBLE));
        // Created without WS_VISIBLE: it only has to receive messages and must not catch clicks
        // meant for the trees.
        ASSERT_TRUE(manager.window.Create(nullptr, WS_POPUP));
    }
    // Takes things down from the inside out. The trees go before the owner that holds them, and
    // the base fixture comes last because SetUp began with it.
    void TearDown() override {
        for (auto& tree : ownTrees)
            tree->DestroyWindow();
        ownTrees.clear();
        owner.DestroyWindow();
        host.DestroyWindow();
        manager.window.DestroyWindow();
        FormulaTreeTest::TearDown();
    }

    // A tree on the recording owner, in the given mode, with the fake manager.
    MenuNotingTree& OwnTree(LPCSTR title, int mode, DWORD style = TVS_EDITLABELS) {
        // Only the newest tree shows, so that clicks reach it.
        for (auto& tree : ownTrees)
            tree->ShowWindow(SW_HIDE);
        // Each tree has its own allocation, so the references handed out earlier stay valid when
        // the vector grows.
        ownTrees.push_back(std::make_unique<MenuNotingTree>(title));
        MenuNotingTree& tree = *ownTrees.back();
        // The control id grows with the number of trees, 2001 for the first and 2002 for the
        // second, so siblings on owner do not share one.
        EXPECT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | style, CRect(0, 0, 300, 280), &owner,
                                2000 + static_cast<UINT>(ownTrees.size())));
        // Set after the window exists and before any item is added, so each selection a test makes
        // already sees the mode and the manager.
        tree.m_mode = mode;
        tree.m_manager = &manager;
        return tree;
    }

    // A kind root with a group holding MA (described) and EMA, and the recycle bin with OLD; the
    // formulas are entered in the map once and shown by every tree filled.
    void FillIndicators(CTreeCtrlFormula& tree) {
        // Looks in the map first and adds only what is missing. Several trees in one test thus
        // show the same value objects, and a flag set through one tree counts for the others too.
        auto shared = [this](LPCSTR name, LPCSTR description) {
            CExpValue* value = Mapped(name, 1);
            return value ? value : AddMapped(name, 1, "A:C;", description);
        };
        // The titles and group names make InsertFormulaItem build root and group on the way; both
        // formulas name "均线" and end up in the same group.
        tree.InsertFormulaItem(kTitleIndicators, 1, "均线", shared("MA", "简单移动平均"), nullptr, 0);
        tree.InsertFormulaItem(kTitleIndicators, 1, "均线", shared("EMA", ""), nullptr, 0);
        tree.InsertFormulaItem(kTitleRecycleBin, 1, "旧的", shared("OLD", ""), nullptr, 0);
    }
    // Searches below "均线" only, so OLD in the recycle bin has to be looked up by its own group.
    HTREEITEM Item(CTreeCtrlFormula& tree, LPCSTR name) {
        return tree.FindFormulaItem(name, tree.FindGroup("均线", nullptr));
    }

    // Right-clicks the item and returns the text of the menu that opened, or "(none)". The item's
    // parents have to be open for the click to land on it.
    std::string MenuOf(MenuNotingTree& tree, HTREEITEM item) {
        // Stays in place if no popup is announced, which tells a missing menu from an empty one.
        tree.shownMenu = "(none)";
        tree.EnsureVisible(item);
        CRect rect;
        // Asked for after EnsureVisible, as scrolling moves the item. TRUE limits the rectangle to
        // the text, so its centre lies on the label.
        tree.GetItemRect(item, &rect, TRUE);
        CPoint screen = rect.CenterPoint();
        tree.ClientToScreen(&screen);
        // The events are queued one after another and not handled yet. This is needed because an
        // open menu runs its own loop, and nothing after it in this method would run until it
        // closes.
        platform::InjectMouse(WM_MOUSEMOVE, screen);
        platform::InjectMouse(WM_RBUTTONDOWN, screen);
        platform::InjectMouse(WM_RBUTTONUP, screen);
        // Closes the menu when one opens; else the tree hears it as a key.
        pt::TapKey(VK_ESCAPE);
        // Here the queued click, the menu and the Escape are all handled.
        pt::RunUntilIdle();
        return tree.shownMenu;
    }

    RecordingWnd host;
    RecordingWnd owner;
    FakeManager manager;
    std::vector<std::unique_ptr<MenuNotingTree>> ownTrees;
};

// Follows one tree through a refused rename, a successful one, an unchanged name and the renaming
// of a group.
TEST_F(FormulaTreeInputTest, RenamingFollowsTheFormulaMapAndUpperCase) {
    CTreeCtrlFormula& tree = OwnTree(kTitleIndicators, kTreeModeManager);
    FillIndicators(tree);
    HTREEITEM ma = Item(tree, "MA");
    HTREEITEM root = tree.GetRootItem();

    // The root has no CTreeGroup record, so OnBeginLabelEdit cancels the edit and no box appears.
    EXPECT_EQ(tree.EditLabel(root), nullptr) << "roots are not renamed";

    CEdit* edit = tree.EditLabel(ma);
    ASSERT_NE(edit, nullptr);
    CString offered;
    edit->GetWindowText(offered);
    EXPECT_EQ(offered, "MA") << "the bare name, without the description";
    // Typed in lower case but upper-cased before the map is asked, so it collides with EMA and the
    // item keeps its old text.
    edit->SetWindowText("ema");
    tree.EndEditLabelNow(FALSE);
    EXPECT_EQ(tree.GetItemText(ma), "MA  简单移动平均") << "a name another formula of the kind has is refused";
    EXPECT_NE(Mapped("MA", 1), nullptr);

    // Set by hand so that the rename has a bold state to clear.
    tree.SetItemState(ma, TVIS_BOLD, TVIS_BOLD);
    tree.EditLabel(ma)->SetWindowText("ma2");
    tree.EndEditLabelNow(FALSE);
    EXPECT_EQ(tree.GetItemText(ma), "MA2  简单移动平均");
    // The old key has to be gone and the new one present: renaming moves the map entry and does
    // not add a second.
    EXPECT_EQ(Mapped("MA", 1), nullptr);
    ASSERT_NE(Mapped("MA2", 1), nullptr);
    EXPECT_EQ(Mapped("MA2", 1)->GetExpression()->name, "MA2");
    EXPECT_EQ(tree.GetItemState(ma, TVIS_BOLD) & TVIS_BOLD, 0u) << "the new name is not in the shared map";

    HTREEITEM ema = Item(tree, "EMA");
    tree.EditLabel(ema)->SetWindowText("ema");
    tree.EndEditLabelNow(FALSE);
    EXPECT_EQ(tree.GetItemText(ema), "EMA") << "same name: nothing happens";

    HTREEITEM group = tree.FindGroup("均线", nullptr);
    // Upper-casing changes the Latin letters only, and the Chinese ones around them stay whole. No
    // map is involved for a group.
    tree.EditLabel(group)->SetWindowText("my均线x");
    tree.EndEditLabelNow(FALSE);
    EXPECT_EQ(tree.GetItemText(group), "MY均线X");
}

// A formula in a tree with check boxes needs m_ownFormulaMap to be renamed; this tree has none.
TEST_F(FormulaTreeInputTest, CheckBoxTreesRenameOnlyWithTheirOwnMap) {
    CTreeCtrlFormula& tree = OwnTree(kTitleIndicators, kTreeModeCheckBoxes, TVS_EDITLABELS | TVS_CHECKBOXES);
    ASSERT_EQ(tree.m_mode, kTreeModeCheckBoxes);
    FillIndicators(tree);
    EXPECT_EQ(tree.EditLabel(Item(tree, "EMA")), nullptr);
    EXPECT_NE(tree.EditLabel(tree.FindGroup("均线", nullptr)), nullptr) << "groups are renamed as they are";
    // TRUE cancels the edit that the line before has opened, so none is left open when the tree is
    // destroyed.
    tree.EndEditLabelNow(TRUE);
}

// Makes three selections in a manager tree and three in a conditions tree and compares who is
// told, and with what.
TEST_F(FormulaTreeInputTest, SelectionsAreToldToTheManagerOrTheConditionOwner) {
    CTreeCtrlFormula& kinds = OwnTree(kTitleIndicators, kTreeModeManager);
    FillIndicators(kinds);
    kinds.SelectItem(Item(kinds, "MA"));
    kinds.SelectItem(kinds.FindGroup("均线", nullptr));
    // The group is looked up below the recycle bin's root, so the selected formula certainly lies
    // outside the kind roots.
    kinds.SelectItem(kinds.FindFormulaItem("OLD", kinds.FindGroup("旧的", kinds.FindRoot(kTitleRecycleBin))));
    const auto told = manager.window.Of(kTreeSelectionNotice);
    ASSERT_EQ(told.size(), 3u);
    // The manager form of the notice has wParam 0; lParam alone says whether there is a formula to
    // show.
    EXPECT_EQ(told[0].wParam, 0u);
    EXPECT_EQ(told[0].lParam, reinterpret_cast<LPARAM>(Mapped("MA", 1)->GetExpression()));
    EXPECT_EQ(told[1].lParam, 0) << "a group";
    EXPECT_EQ(told[2].lParam, 0) << "a formula in the recycle bin";
    EXPECT_EQ(kinds.GetDropHilightItem(), kinds.GetSelectedItem()) << "marked while the tree has no focus";

    CTreeCtrlFormula& conditions = OwnTree("", kTreeModeConditions);
    // Passing no value makes only the root; the item below it is then added by giving that root as
    // the parent.
    HTREEITEM combinedRoot = conditions.InsertFormulaItem(kTitleCombinedConditions, 17, "", nullptr, nullptr, 0);
    HTREEITEM combined = conditions.InsertFormulaItem("", 2, "", AddMapped("UNION1", 2), combinedRoot, 0);
    HTREEITEM picked = conditions.InsertFormulaItem(kTitleConditions, 2, "", AddMapped("KDJ_B", 2), nullptr, 0);
    conditions.SelectItem(combined);
    conditions.SelectItem(picked);
    conditions.SelectItem(conditions.GetRootItem());
    // Read from host, the tree's grandparent. The manager is set for this tree as well, but the
    // conditions mode does not use it.
    const auto grand = host.Of(kTreeSelectionNotice);
    ASSERT_EQ(grand.size(), 3u);
    // The same kind of item, a formula value, is reported by its record here and by its expression
    // in the next case; its place below the combined root makes the difference.
    EXPECT_EQ(grand[0].wParam, kSelectionCombinedCondition);
    EXPECT_EQ(grand[0].lParam, reinterpret_cast<LPARAM>(conditions.GetTreeGroup(combined)));
    EXPECT_EQ(grand[1].wParam, kSelectionConditionFormula);
    EXPECT_EQ(grand[1].lParam, reinterpret_cast<LPARAM>(Mapped("KDJ_B", 2)->GetExpression()));
    EXPECT_EQ(grand[2].wParam, kSelectionOther);
    // The root has no record, so the pointer sent is null.
    EXPECT_EQ(grand[2].lParam, 0);
}

// Uses one tree for each mode and collects what reaches owner. Selections in the two choosers go
// to the manager's window, so they do not disturb the count.
TEST_F(FormulaTreeInputTest, ChoosingAnItemTellsWhatEachModeAsks) {
    CTreeCtrlFormula& texts = OwnTree("", kTreeModeTextChooser);
    texts.SelectItem(texts.InsertItem("CLOSE"));
    texts.ActivateItem();
    CTreeCtrlFormula& formulas = OwnTree(kTitleIndicators, kTreeModeFormulaChooser);
    FillIndicators(formulas);
    // Activated first to show that a group sends nothing; the formula after it supplies the
    // chooser's only message.
    formulas.SelectItem(formulas.FindGroup("均线", nullptr));
    formulas.ActivateItem();
    formulas.SelectItem(Item(formulas, "EMA"));
    formulas.ActivateItem();
    CTreeCtrlFormula& checks = OwnTree(kTitleIndicators, kTreeModeCheckBoxes, TVS_CHECKBOXES);
    FillIndicators(checks);
    checks.SelectItem(Item(checks, "EMA")); // a check-box tree tells of selections too
    checks.SelectItem(checks.GetRootItem());
    checks.ActivateItem();

    const auto chosen = owner.Of(kTreeItemChosen);
    // The five are the text, the formula EMA, then from the check-box tree EMA selected, the root
    // selected and the root activated.
    ASSERT_EQ(chosen.size(), 5u) << "a group chosen in a formula chooser tells nothing";
    EXPECT_EQ(chosen[0].wParam, static_cast<WPARAM>(kTreeModeTextChooser));
    EXPECT_EQ(owner.texts, std::vector<std::string>{"CLOSE"});
    EXPECT_EQ(chosen[1].wParam, static_cast<WPARAM>(kTreeModeFormulaChooser));
    // The chooser hands over the map value, whereas the check-box tree below hands over the item's
    // record.
    EXPECT_EQ(chosen[1].lParam, reinterpret_cast<LPARAM>(Mapped("EMA", 1)));
    EXPECT_EQ(chosen[2].wParam, 0u);
    EXPECT_EQ(chosen[2].lParam, reinterpret_cast<LPARAM>(checks.GetTreeGroup(Item(checks, "EMA"))));
    for (size_t i : {3u, 4u}) // the root selected, then chosen
        EXPECT_EQ(chosen[i].lParam, 0) << i;

    CTreeCtrlFormula& kinds = OwnTree(kTitleIndicators, kTreeModeManager);
    FillIndicators(kinds);
    kinds.SelectItem(Item(kinds, "EMA"));
    // The key goes to whichever window has the focus, so the tree needs it first.
    kinds.SetFocus();
    pt::PressKey(VK_RETURN);
    const auto open = manager.window.Of(kTreeSelectionNotice);
    ASSERT_FALSE(open.empty());
    // The last notice is the one that counts, since selecting EMA had already sent an ordinary
    // one.
    EXPECT_EQ(open.back().wParam, kSelectionOpenFormula) << "Enter in the manager opens the formula";
    EXPECT_EQ(open.back().lParam, reinterpret_cast<LPARAM>(Mapped("EMA", 1)->GetExpression()));
}

// Selecting a function sends its description to the help window; activating it sends a call
// template with a caret position to the other window.
TEST_F(FormulaTreeInputTest, AFunctionListShowsHelpOnSelectionAndInsertsOnChoosing) {
    RecordingWnd help;
    RecordingWnd insert;
    std::string helpText = "(none)";
    help.readChoice = [&](LPARAM text) { helpText = reinterpret_cast<const char*>(text); };
    FunctionCallInsert inserted{};
    std::string insertedTemplate;
    // The record and the text it points to exist only while the message is handled. The text is
    // copied into a string here, and afterwards only the caret of the copied record may be used.
    insert.readChoice = [&](LPARAM record) {
        inserted = *reinterpret_cast<const FunctionCallInsert*>(record);
        insertedTemplate = inserted.callTemplate;
    };
    ASSERT_TRUE(help.Create(nullptr, WS_POPUP));
    ASSERT_TRUE(insert.Create(nullptr, WS_POPUP));
    CTreeCtrlFormula& functions = OwnTree("函数", kTreeModeFunctions);
    functions.m_functionHelpWnd = &help;
    functions.m_functionInsertWnd = &insert;
    CFunExpresion cross(7, "CROSS", 2, nullptr);
    HTREEITEM item = functions.InsertFunctionItem("", "引用函数", &cross, nullptr);
    // A function item stores the function itself as its data, so it must not be taken for one with
    // a CTreeGroup record.
    EXPECT_EQ(functions.GetTreeGroup(item), nullptr);
    EXPECT_EQ(functions.GetFunction(item), &cross);

    functions.SelectItem(item);
    EXPECT_EQ(helpText, cross.GetDescribe().GetString());
    // Selecting alone must not insert anything.
    EXPECT_TRUE(insert.Of(kTreeItemChosen).empty());
    functions.ActivateItem();
    ASSERT_EQ(insert.Of(kTreeItemChosen).size(), 1u);
    CString callTemplate;
    // Built a second time from the same function, so the test does not depend on the exact wording
    // of the template.
    const int caret = cross.BuildCallTemplate(callTemplate);
    EXPECT_EQ(insertedTemplate, callTemplate.GetString());
    EXPECT_EQ(inserted.caret, caret);
    // rfind with position 0 can match only at the very start, so this checks that the template
    // begins with the function's name.
    EXPECT_EQ(insertedTemplate.rfind("CROSS", 0), 0u);
    help.DestroyWindow();
    insert.DestroyWindow();
}

// Right-clicks items of each sort in the manager tree, then single items in trees of other modes.
TEST_F(FormulaTreeInputTest, TheContextMenuOffersWhatTheModeAndItemAllow) {
    MenuNotingTree& kinds = OwnTree(kTitleIndicators, kTreeModeManager);
    FillIndicators(kinds);
    // Set on the formula directly, without the command, to show that the mark in the menu is read
    // from the flag each time the menu opens.
    Mapped("EMA", 1)->GetExpression()->SetFlag(kFrequentFormula);
    HTREEITEM bin = kinds.FindRoot(kTitleRecycleBin);
    // Everything is opened first, so that each item in the list below can be reached by a click.
    kinds.Expand(kinds.GetRootItem(), TVE_EXPAND);
    kinds.Expand(kinds.FindGroup("均线", nullptr), TVE_EXPAND);
    kinds.Expand(bin, TVE_EXPAND);
    kinds.Expand(kinds.GetChildItem(bin), TVE_EXPAND);
    const struct {
        HTREEITEM item;
        const char* menu;
    } cases[] = {
        {kinds.GetRootItem(), "新建公式组,展开,折叠"},
        {bin, "展开,折叠"},
        {kinds.FindGroup("均线", nullptr), "展开,折叠,-,新建公式,删除公式组"},
        {kinds.GetChildItem(bin), "展开,折叠,-,删除公式组"},
        {Item(kinds, "MA"), "展开,折叠,-,新建公式,修改公式,-,删除公式,-,常用指标"},
        {Item(kinds, "EMA"), "展开,折叠,-,新建公式,修改公式,-,删除公式,-,常用指标(x)"},
        {kinds.GetChildItem(kinds.GetChildItem(bin)), "删除公式"},
    };
    // The selection is compared as well, because the menu's commands act on it and not on the
    // point clicked.
    for (const auto& c : cases) {
        EXPECT_EQ(MenuOf(kinds, c.item), c.menu) << kinds.GetItemText(c.item).GetString();
        EXPECT_EQ(kinds.GetSelectedItem(), c.item) << "the clicked item is selected";
    }

    MenuNotingTree& embedded = OwnTree(kTitleIndicators, kTreeModeEmbedded);
    FillIndicators(embedded);
    embedded.Expand(embedded.GetRootItem(), TVE_EXPAND);
    embedded.Expand(embedded.FindGroup("均线", nullptr), TVE_EXPAND);
    EXPECT_EQ(MenuOf(embedded, embedded.FindGroup("均线", nullptr)), "展开,折叠");
    // The right click does select the formula, but its list of commands is empty and no popup is
    // opened.
    EXPECT_EQ(MenuOf(embedded, Item(embedded, "MA")), "(none)");

    MenuNotingTree& plain = OwnTree(kTitleIndicators, kTreeModePlain);
    FillIndicators(plain);
    // In the plain mode the item makes no difference, so even a root offers the commands for
    // formulas.
    EXPECT_EQ(MenuOf(plain, plain.GetRootItem()),
              "新建公式组,展开,折叠,-,新建公式,修改公式,-,删除公式,删除公式组,-,常用指标");
    MenuNotingTree& chooser = OwnTree(kTitleIndicators, kTreeModeFormulaChooser);
    FillIndicators(chooser);
    // Here the click is turned away before the hit test, unlike in the embedded tree, where only
    // the list is empty.
    EXPECT_EQ(MenuOf(chooser, chooser.GetRootItem()), "(none)");
}

// Sends the menu's commands straight to the tree, which takes the same path as choosing them from
// the menu.
TEST_F(FormulaTreeInputTest, FrequentMarkTogglesBoldAndIsReported) {
    // Has to come before the first toggle, or that change would be missing from the list.
    RecordFormulaChanges();
    CTreeCtrlFormula& kinds = OwnTree(kTitleIndicators, kTreeModeManager);
    FillIndicators(kinds);
    HTREEITEM ema = Item(kinds, "EMA");
    kinds.SelectItem(ema);
    kinds.SendMessage(WM_COMMAND, kCmdFrequentFormula, 0);
    EXPECT_TRUE(Mapped("EMA", 1)->GetExpression()->TestFlag(kFrequentFormula));
    EXPECT_TRUE(kinds.GetItemState(ema, TVIS_BOLD) & TVIS_BOLD);
    kinds.SendMessage(WM_COMMAND, kCmdFrequentFormula, 0);
    EXPECT_FALSE(Mapped("EMA", 1)->GetExpression()->TestFlag(kFrequentFormula));
    EXPECT_FALSE(kinds.GetItemState(ema, TVIS_BOLD) & TVIS_BOLD);
    // Both reports name the same map value; the sign alone tells that the mark was set and then
    // removed.
    const std::vector<std::pair<void*, char>> expected = {{Mapped("EMA", 1), '+'}, {Mapped("EMA", 1), '-'}};
    EXPECT_EQ(FormulaChanges(), expected);

    kinds.SendMessage(WM_COMMAND, kCmdNewFormula, 0);
    const auto commands = manager.window.Of(WM_COMMAND);
    // Proves that the tree passes this command on to the manager's window and that the toggles
    // before it sent no command there.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, kNewFormulaCommand);

    // With the root selected, the state of the group shows that expanding and collapsing reach
    // below the selected item.
    kinds.SelectItem(kinds.GetRootItem());
    kinds.SendMessage(WM_COMMAND, kCmdExpand, 0);
    EXPECT_TRUE(kinds.GetItemState(kinds.FindGroup("均线", nullptr), TVIS_EXPANDED) & TVIS_EXPANDED);
    kinds.SendMessage(WM_COMMAND, kCmdCollapse, 0);
    EXPECT_FALSE(kinds.GetItemState(kinds.FindGroup("均线", nullptr), TVIS_EXPANDED) & TVIS_EXPANDED);
}

// Answers the name dialog twice with the same offered name: the first time a group is made, the
// second time it is refused.
TEST_F(FormulaTreeInputTest, ANewGroupIsAskedForAndAnExistingNameRefused) {
    using platform::ModalKind;
    using platform::testing::ModalAnswers;
    CTreeCtrlFormula& kinds = OwnTree(kTitleIndicators, kTreeModeManager);
    FillIndicators(kinds);
    // A formula inside a group is selected to show that the new group still goes directly below
    // the root.
    kinds.SelectItem(Item(kinds, "MA"));
    {
        // The answers are set before the command is sent, as SendMessage returns only after the
        // dialog has closed. The block ends this set before another is made.
        ModalAnswers answers;
        answers.PressKeys(ModalKind::Dialog, {VK_RETURN}); // takes the offered "新组"
        kinds.SendMessage(WM_COMMAND, kCmdNewGroup, 0);
        ASSERT_EQ(answers.Requests().size(), 1u);
        EXPECT_EQ(answers.Requests()[0].templateId, CInputPassPwD::kTemplate);
    }
    HTREEITEM added = kinds.FindGroup("新组", kinds.GetRootItem());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(Outline(kinds, added).rfind("新组[2]", 0), 0u);
    // The root is opened by the command, so the new group can be seen at once.
    EXPECT_TRUE(kinds.GetItemState(kinds.GetRootItem(), TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(manager.refreshes, 1);

    ModalAnswers answers;
    answers.PressKeys(ModalKind::Dialog, {VK_RETURN});
    answers.Return(ModalKind::MessageBox, IDOK);
    kinds.SendMessage(WM_COMMAND, kCmdNewGroup, 0);
    // Two windows this time: the name dialog, then the message that the name exists.
    ASSERT_EQ(answers.Requests().size(), 2u);
    EXPECT_EQ(answers.Requests()[1].text, "\"新组\"组名已经存在...");
    // Counts by text, because finding the group would succeed with a duplicate as well.
    int named = 0;
    for (HTREEITEM child = kinds.GetChildItem(kinds.GetRootItem()); child; child = kinds.GetNextSiblingItem(child))
        named += kinds.GetItemText(child) == "新组";
    EXPECT_EQ(named, 1);
    // Still 1: the refusal returns before the embedded trees are refreshed.
    EXPECT_EQ(manager.refreshes, 1);
}

// Tries the three ways a key can go: Right to the manager, a letter on to the parent, Down to the
// tree alone.
TEST_F(FormulaTreeInputTest, KeysGoToTheManagerTheParentOrTheTree) {
    CTreeCtrlFormula& kinds = OwnTree(kTitleIndicators, kTreeModeManager);
    FillIndicators(kinds);
    kinds.Expand(kinds.GetRootItem(), TVE_EXPAND);
    HTREEITEM group = kinds.FindGroup("均线", nullptr);
    kinds.SelectItem(group);
    kinds.SetFocus();
    // First the manager claims the key and the group has to stay closed; then it declines and the
    // same key opens the group.
    manager.takeKeys = 1;
    pt::PressKey(VK_RIGHT);
    EXPECT_EQ(manager.offeredKeys, std::vector<UINT>{VK_RIGHT});
    EXPECT_FALSE(kinds.GetItemState(group, TVIS_EXPANDED) & TVIS_EXPANDED) << "the manager took it";
    manager.takeKeys = 0;
    pt::PressKey(VK_RIGHT);
    EXPECT_TRUE(kinds.GetItemState(group, TVIS_EXPANDED) & TVIS_EXPANDED);

    // Drops what earlier steps sent, so the count below covers only the two keys that follow.
    owner.received.clear();
    pt::PressKey('A');
    pt::PressKey(VK_DOWN);
    const auto passed = owner.Of(WM_KEYDOWN);
    // The letter arrives and Down does not, as movement keys are kept out of the case that passes
    // keys to the parent.
    ASSERT_EQ(passed.size(), 1u) << "navigation keys stay with the tree";
    EXPECT_EQ(passed[0].wParam, static_cast<WPARAM>('A'));
}

// Covers the path from Escape to the edit control's focus and from the lost focus to the hidden
// tree.
TEST_F(FormulaTreeInputTest, APopUpChooserGivesTheFocusBackAndHidesWhenLeft) {
    RecordingWnd edit;
    ASSERT_TRUE(edit.Create(&host, WS_CHILD | WS_VISIBLE));
    CTreeCtrlFormula chooser("");
    // Made without OwnTree because that gives child windows, and a tree only handles Escape itself
    // when it lacks WS_CHILD.
    ASSERT_TRUE(chooser.CreateEx(0, WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), &host, 0));
    chooser.m_mode = kTreeModeTextChooser;
    chooser.m_chooserEdit = &edit;
    chooser.SetFocus();
    pt::PressKey(VK_ESCAPE);
    EXPECT_EQ(::GetFocus(), edit.GetSafeHwnd());
    // Nothing hides the tree directly; this follows from the focus moving to edit.
    EXPECT_FALSE(chooser.IsWindowVisible());
    chooser.DestroyWindow();
    edit.DestroyWindow();
}

// Runs through the methods that find, make and fill groups, each step building on the tree the
// last one left.
TEST_F(FormulaTreeInputTest, GroupsAreFoundMadeAndFormulasMovedIntoThem) {
    CTreeCtrlFormula& tree = OwnTree(kTitleIndicators, kTreeModeManager);
    FillIndicators(tree);
    EXPECT_EQ(tree.FindGroupByName("旧的", FALSE), nullptr) << "the recycle bin is skipped";
    EXPECT_EQ(tree.FindGroupByName("均线", FALSE), tree.FindGroup("均线", nullptr));
    int picking = 0;
    int combined = 0;
    // The indicator root adds bit 1 and the recycle bin adds nothing. The two references keep the
    // zeros they were given.
    EXPECT_EQ(tree.GetRootKinds(picking, combined), 1);
    EXPECT_EQ(picking + combined, 0);

    HTREEITEM ma = Item(tree, "MA");
    tree.SetItemState(ma, TVIS_BOLD, TVIS_BOLD);
    // Held across the move to check that the new item takes over this very record and not a copy
    // of it.
    CTreeGroup* data = tree.GetTreeGroup(ma);
    // No group item is given, so the group is found or made by its name; "趋势" does not exist yet
    // and is made below the indicator root. ma is no longer a valid handle after this.
    HTREEITEM moved = tree.MoveFormulaToGroup(ma, nullptr, "趋势", kMoveExpandGroup);
    ASSERT_NE(moved, nullptr);
    HTREEITEM trend = tree.FindGroup("趋势", tree.GetRootItem());
    EXPECT_EQ(tree.GetParentItem(moved), trend);
    EXPECT_EQ(tree.GetTreeGroup(moved), data);
    EXPECT_EQ(data->item, moved);
    EXPECT_EQ(tree.GetSelectedItem(), moved);
    EXPECT_TRUE(tree.GetItemState(trend, TVIS_EXPANDED) & TVIS_EXPANDED);
    // Compares only the outline before the recycle bin's title, as the bin is not part of what
    // moved.
    EXPECT_EQ(Outline(tree, tree.GetRootItem()).substr(0, Outline(tree, tree.GetRootItem()).find("回收站")),
              "技术指标[27]*{均线[28]*{EMA[7]},趋势[2]{MA  简单移动平均[7]*}},");
    // The same handle comes back, so no new item was inserted. In the next case the target has no
    // group record and the answer is null.
    EXPECT_EQ(tree.MoveFormulaToGroup(moved, trend, "", 0), moved) << "already there";
    EXPECT_EQ(tree.MoveFormulaToGroup(moved, tree.GetRootItem(), "", 0), nullptr) << "a root is no group";

    // With a formula selected, the new one goes to that formula's parent, here "趋势".
    tree.SelectItem(moved);
    CExpValue* fresh = AddMapped("NEW1", 1, "A:C;", "新的");
    HTREEITEM added = tree.AddFormulaToCurrentGroup("NEW1", fresh);
    EXPECT_EQ(tree.GetParentItem(added), trend);
    // Items added or updated by these calls join name and description with "-", unlike the two
    // spaces in the text of MA, which came in through InsertFormulaItem.
    EXPECT_EQ(tree.GetItemText(added), "NEW1-新的");
    // Changed behind the tree's back: the item shows the old text until UpdateFormulaItem rebuilds
    // it, and the handle stays the same.
    fresh->GetExpression()->description = "改过";
    EXPECT_EQ(tree.UpdateFormulaItem("NEW1", 1, trend, tables[kFormulaTable]), added);
    EXPECT_EQ(tree.GetItemText(added), "NEW1-改过");
    // The name is not in the map, so the call ends before it looks at the tree, and nothing is
    // inserted.
    EXPECT_EQ(tree.UpdateFormulaItem("NONE", 1, trend, tables[kFormulaTable]), nullptr);
}

// Dragging: the whole gesture is injected first, as the drag follows the mouse in a loop of its own.
class FormulaTreeDragTest : public FormulaTreeInputTest {
protected:
    // The extra window lies to the right of the trees, from 900 to 1200 across, and is registered
    // as the library's host so that it receives what is dragged out.
    void SetUp() override {
        FormulaTreeInputTest::SetUp();
        ASSERT_TRUE(outside.Create(nullptr, WS_POPUP | WS_VISIBLE, CRect(900, 0, 1200, 300)));
        SetLibraryHostWindow(outside.GetSafeHwnd());
    }
    // The registration is cleared before the window goes, so the library is not left with a
    // destroyed handle.
    void TearDown() override {
        SetLibraryHostWindow(nullptr);
        outside.DestroyWindow();
        FormulaTreeInputTest::TearDown();
    }

    // Gives a screen point near the left end of the item's text. That leaves room for the shift
    // PressAt adds, even on a short label.
    CPoint OnItem(CTreeCtrlFormula& tree, HTREEITEM item) {
        tree.EnsureVisible(item);
        CRect rect;
        tree.GetItemRect(item, &rect, TRUE);
        CPoint screen(rect.left + 4, rect.CenterPoint().y);
        tree.ClientToScreen(&screen);
        return screen;
    }
    // The manager's indicator tree, filled, with its root and the group "均线" open.
    CTreeCtrlFormula& OpenIndicators() {
        CTreeCtrlFormula& kinds = OwnTree(kTitleIndicators, kTreeModeManager);
        FillIndicators(kinds);
        kinds.Expand(kinds.GetRootItem(), TVE_EXPAND);
        kinds.Expand(kinds.FindGroup("均线", nullptr), TVE_EXPAND);
        return kinds;
    }
    // Moves onto at and presses there; gives the point pressed. Presses in one place shortly after
    // another would make a double click: each press lands a few pixels beside the last.
    CPoint PressAt(CPoint at) {
        // The shift runs through 0, 5 and 10 pixels and then starts again, so two presses in a row
        // never land on the same spot.
        at.x += 5 * (presses++ % 3);
        platform::InjectMouse(WM_MOUSEMOVE, at);
        platform::InjectMouse(WM_LBUTTONDOWN, at);
        return at;
    }
    // Presses on from, moves past the drag distance, then to to, and releases there (or ends with the
    // key instead).
    void Drag(CPoint from, CPoint to, UINT endKey = 0) {
        // Replaced by the point really pressed, so that the 12 pixels of the first move are
        // counted from there.
        from = PressAt(from);
        platform::InjectMouse(WM_MOUSEMOVE, CPoint(from.x + 12, from.y + 12));
        platform::InjectMouse(WM_MOUSEMOVE, to);
        // The key comes while the button is still down. The release follows in either case, so the
        // next gesture starts with the button up.
        if (endKey)
            pt::TapKey(endKey);
        platform::InjectMouse(WM_LBUTTONUP, to);
        pt::RunUntilIdle();
    }

    RecordingWnd outside;
    int presses = 0;
};

// Tries drags that must change nothing, comparing the whole outline each time, and ends with one
// that moves a formula.
TEST_F(FormulaTreeDragTest, AFormulaMovesOntoAnotherGroupAndNowhereElse) {
    CTreeCtrlFormula& kinds = OwnTree(kTitleIndicators, kTreeModeManager);
    FillIndicators(kinds);
    HTREEITEM bin = kinds.FindRoot(kTitleRecycleBin);
    HTREEITEM trend = kinds.FindOrAddGroup("趋势");
    kinds.Expand(kinds.GetRootItem(), TVE_EXPAND);
    kinds.Expand(kinds.FindGroup("均线", nullptr), TVE_EXPAND);
    kinds.Expand(bin, TVE_EXPAND);
    kinds.Expand(kinds.GetChildItem(bin), TVE_EXPAND);
    // Taken after the new group is made and the items are opened, since every comparison below is
    // against this state.
    const std::string before = Outline(kinds);

    Drag(OnItem(kinds, Item(kinds, "EMA")), OnItem(kinds, kinds.FindGroup("均线", nullptr)));
    EXPECT_EQ(Outline(kinds), before) << "onto its own group";
    Drag(OnItem(kinds, Item(kinds, "EMA")), OnItem(kinds, Item(kinds, "MA")));
    EXPECT_EQ(Outline(kinds), before) << "onto a formula";
    HTREEITEM ma = Item(kinds, "MA");
    const CPoint onMa = OnItem(kinds, ma);
    // Pressed and released without any move in between, which is why Drag is not used here.
    platform::InjectMouse(WM_LBUTTONDOWN, onMa);
    platform::InjectMouse(WM_LBUTTONUP, onMa);
    pt::RunUntilIdle();
    EXPECT_EQ(Outline(kinds), before) << "a click is no drag";
    // The target is one a formula could be moved to, so it is the dragged item, a group, that
    // makes this fail.
    Drag(OnItem(kinds, kinds.FindGroup("均线", nullptr)), OnItem(kinds, trend));
    EXPECT_EQ(Outline(kinds), before) << "groups are not dragged";
    // EMA over "趋势" would be a valid drop; only the key before the release prevents it.
    Drag(OnItem(kinds, Item(kinds, "EMA")), OnItem(kinds, trend), VK_ESCAPE);
    EXPECT_EQ(Outline(kinds), before) << "Escape ends the drag";

    // Out of the recycle bin onto a kind's group: taken back.
    HTREEITEM old = kinds.FindFormulaItem("OLD", kinds.GetChildItem(bin));
    CTreeGroup* data = kinds.GetTreeGroup(old);
    Drag(OnItem(kinds, old), OnItem(kinds, trend));
    // Looked up again below the target, because moving deletes the old item and makes a new one.
    HTREEITEM moved = kinds.FindFormulaItem("OLD", trend);
    ASSERT_NE(moved, nullptr) << Outline(kinds);
    EXPECT_EQ(kinds.GetTreeGroup(moved), data);
    EXPECT_EQ(data->item, moved);
    // Only the formula leaves; its group in the recycle bin remains, now empty.
    EXPECT_EQ(kinds.GetChildItem(kinds.GetChildItem(bin)), nullptr);
    // A drop within the tree is handled by the tree alone and sends nothing to the host window.
    EXPECT_TRUE(outside.Of(messages::CompileDragDataMessage()).empty());
}

// Drops three items on the outer window: a formula, a root and a formula flagged to go as text.
TEST_F(FormulaTreeDragTest, WhatIsDroppedOnAnotherWindowGoesToTheMainProgram) {
    CTreeCtrlFormula& kinds = OpenIndicators();
    // Well inside the outer window and far from the trees.
    const CPoint there(1000, 100);
    Drag(OnItem(kinds, Item(kinds, "EMA")), there);
    Drag(OnItem(kinds, kinds.GetRootItem()), there);
    // With this flag the same kind of item is sent as its shown text and no longer as a formula.
    Mapped("MA", 1)->GetExpression()->SetFlag(kFormulaDraggedAsText);
    Drag(OnItem(kinds, Item(kinds, "MA")), there);
    const auto sent = outside.Of(messages::CompileDragDataMessage());
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].wParam, kDragFormulaOut);
    EXPECT_EQ(sent[0].lParam, reinterpret_cast<LPARAM>(Mapped("EMA", 1)->GetExpression()));
    EXPECT_EQ(sent[1].wParam, kDragItemTextOut);
    EXPECT_EQ(sent[2].wParam, kDragItemTextOut);
    // The texts were copied while each message was handled. They are the item texts as shown, so
    // MA comes with its description.
    EXPECT_EQ(outside.texts, (std::vector<std::string>{kTitleIndicators, "MA  简单移动平均"}));
    // The drop also moves the focus to the window that received it.
    EXPECT_EQ(::GetFocus(), outside.GetSafeHwnd());
}

// A window that notes, when it is posted a message, where the picture of a dragged item is shown
// and which cursor the drag shows.
class DragPictureProbe : public CWnd {
public:
    bool shown = false;
    CRect where;
    std::vector<HCURSOR> cursors;

protected:
    // Reacts to WM_APP alone. Posted between two mouse events, that message is handled while the
    // drag is under way, which gives a look at a state that is gone once the test goes on.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        if (message != WM_APP)
            return CWnd::OnWndMsg(message, wParam, lParam, pResult);
        cursors.push_back(::GetCursor());
        HWND picture = ::FindWindow(kDragImageWindowClass, nullptr);
        // The drag's window may exist without being visible, so finding it is not enough.
        shown = picture != nullptr && ::IsWindowVisible(picture);
        if (picture != nullptr)
            ::GetWindowRect(picture, &where);
        *pResult = 0;
        return TRUE;
    }
};

// Looks at the drag picture in the middle of a drag and again after it has ended.
TEST_F(FormulaTreeDragTest, ThePictureOfTheDraggedItemFollowsTheCursorUntilTheDragEnds) {
    CTreeCtrlFormula& kinds = OpenIndicators();
    DragPictureProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, nullptr, "probe", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    const CPoint there(1000, 100);
    // Built from single events instead of Drag, because the probe's message has to stand between
    // the last move and the release.
    const CPoint from = PressAt(OnItem(kinds, Item(kinds, "EMA")));
    platform::InjectMouse(WM_MOUSEMOVE, CPoint(from.x + 12, from.y + 12));
    platform::InjectMouse(WM_MOUSEMOVE, there);
    // Posted, not sent: sending would run the probe at once, before the queued mouse events have
    // started the drag.
    probe.PostMessage(WM_APP);
    platform::InjectMouse(WM_LBUTTONUP, there);
    pt::RunUntilIdle();
    EXPECT_TRUE(probe.shown) << "the picture was shown during the drag";
    EXPECT_TRUE(probe.where.PtInRect(there)) << "under the cursor";
    EXPECT_EQ(::FindWindow(kDragImageWindowClass, nullptr), nullptr) << "and is gone with the drag";
    // The picture lies under the cursor, yet the drop has to reach the window below it.
    EXPECT_EQ(outside.Of(messages::CompileDragDataMessage()).size(), 1u) << "the picture caught no mouse";
    probe.DestroyWindow();
}

// Compares the cursor over the tree with the one outside it, and after the release.
TEST_F(FormulaTreeDragTest, OutsideTheTreeTheDragShowsTheLibrarysCursor) {
    std::ifstream shipped(LMR_RUNTIME_DIR "/res/28548.cur", std::ios::binary);
    ASSERT_TRUE(shipped.good());
    // Puts the cursor file where the test's own run looks for resources, so it has to be written
    // before the cursor is loaded.
    pt::WriteTestFile("res/28548.cur",
                      std::string(std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()));
    HCURSOR carried = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(28548));
    ASSERT_NE(carried, nullptr);
    CTreeCtrlFormula& kinds = OpenIndicators();
    DragPictureProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, nullptr, "probe", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    const CPoint from = PressAt(OnItem(kinds, Item(kinds, "EMA")));
    platform::InjectMouse(WM_MOUSEMOVE, CPoint(from.x + 12, from.y + 12));
    // The first look comes while the mouse has moved only 12 pixels from the press and is still
    // over the tree; the second comes after the move to the outer window.
    probe.PostMessage(WM_APP);
    platform::InjectMouse(WM_MOUSEMOVE, CPoint(1000, 100));
    probe.PostMessage(WM_APP);
    platform::InjectMouse(WM_LBUTTONUP, CPoint(1000, 100));
    pt::RunUntilIdle();
    EXPECT_EQ(probe.cursors, (std::vector<HCURSOR>{::LoadCursor(nullptr, IDC_ARROW), carried}))
        << "the arrow over the tree, the library's cursor over another window";
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW)) << "the arrow ends the drag";
    probe.DestroyWindow();
}

// Calls the drop target's methods directly, as a drag from another program would, without a data
// object.
TEST_F(FormulaTreeDragTest, ADragFromOutsideMarksTheItemUnderItAndDropsNothing) {
    CTreeCtrlFormula& kinds = OwnTree(kTitleIndicators, kTreeModeManager);
    FillIndicators(kinds);
    kinds.Expand(kinds.GetRootItem(), TVE_EXPAND);
    HTREEITEM group = kinds.FindGroup("均线", nullptr);
    // Closed first, so that the opening checked below can only come from the drag.
    kinds.Expand(group, TVE_COLLAPSE);
    CRect rect;
    kinds.GetItemRect(group, &rect, TRUE);
    const CPoint over = rect.CenterPoint();
    CTreeDropTarget target;
    ASSERT_TRUE(target.Register(&kinds));
    // Without a key the effect is a copy and with Shift a move, both on entering and while moving
    // over the tree.
    EXPECT_EQ(target.OnDragEnter(&kinds, nullptr, 0, over), static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_EQ(target.OnDragEnter(&kinds, nullptr, MK_SHIFT, over), static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
    EXPECT_EQ(target.OnDragOver(&kinds, nullptr, MK_SHIFT, over), static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
    EXPECT_TRUE(kinds.GetItemState(group, TVIS_EXPANDED) & TVIS_EXPANDED) << "the group under the cursor opens";
    EXPECT_EQ(kinds.GetDropHilightItem(), group);
    const int count = static_cast<int>(kinds.GetCount());
    // FALSE reports that nothing was taken, and the number of items confirms it.
    EXPECT_FALSE(target.OnDrop(&kinds, nullptr, DROPEFFECT_COPY, over));
    EXPECT_EQ(static_cast<int>(kinds.GetCount()), count) << "a drop brings nothing";
    // Leaving has to remove the mark, or the group would stay highlighted with no drag over it.
    target.OnDragLeave(&kinds);
    EXPECT_EQ(kinds.GetDropHilightItem(), nullptr);
}

// Works in both directions: Enter sends the selected formula to the host window, and a message to
// the tree selects the formula it names.
TEST_F(FormulaTreeDragTest, AnEmbeddedTreeAppliesChosenFormulasAndShowsTheOneAskedFor) {
    CTreeCtrlFormula& embedded = OwnTree(kTitleIndicators, kTreeModeEmbedded);
    FillIndicators(embedded);
    HTREEITEM group = embedded.FindGroup("均线", nullptr);
    embedded.SelectItem(group);
    embedded.SetFocus();
    pt::PressKey(VK_RETURN);
    EXPECT_TRUE(embedded.GetItemState(group, TVIS_EXPANDED) & TVIS_EXPANDED) << "Enter opens a group";
    pt::PressKey(VK_RETURN);
    EXPECT_FALSE(embedded.GetItemState(group, TVIS_EXPANDED) & TVIS_EXPANDED) << "and closes it";
    // Opening and closing a group is the tree's own affair, so nothing has been sent so far.
    EXPECT_TRUE(outside.Of(messages::CompileDragDataMessage()).empty());

    embedded.SelectItem(Item(embedded, "EMA"));
    embedded.SetFocus();
    pt::PressKey(VK_RETURN);
    const auto sent = outside.Of(messages::CompileDragDataMessage());
    // Enter on a formula sends two messages in this order: first that a formula is being chosen,
    // then the formula to apply.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].wParam, kDragChoosingFormula);
    EXPECT_EQ(sent[1].wParam, kDragApplyFormula);
    EXPECT_EQ(sent[1].lParam, reinterpret_cast<LPARAM>(Mapped("EMA", 1)->GetExpression()));

    // The same message that went out before now comes in; the tree answers it by selecting the
    // item of that formula.
    embedded.SendMessage(messages::CompileDragDataMessage(), kDragApplyFormula,
                         reinterpret_cast<LPARAM>(Mapped("MA", 1)->GetExpression()));
    EXPECT_EQ(embedded.GetSelectedItem(), Item(embedded, "MA"));
    // Belongs to no item of the tree, so the request has no match and the earlier selection has to
    // stay.
    CExpression stranger;
    embedded.SendMessage(messages::CompileDragDataMessage(), kDragApplyFormula, reinterpret_cast<LPARAM>(&stranger));
    EXPECT_EQ(embedded.GetSelectedItem(), Item(embedded, "MA")) << "a formula the tree does not show";
}

} // namespace
