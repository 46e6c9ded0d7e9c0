/*
 * Drives the exported functions from outside, against a FormulaHost window that plays the main
 * program. Formulas go into the host's maps first, because the manager fills its trees from them
 * when ZovOpenCompile makes it; requests then travel through ZovOpenExpress and sources to compile
 * through ZovOnMessage. What is checked is the answer, the shared state behind Formix() and the
 * codes the host recorded. The fixture closes the manager after a test, before the host frees its
 * maps, so a test closes it itself only where closing is the subject.
 */
#include "formix/library/dlg_formula_man.h"
#include "formix/library/express_dispatch.h"
#include "formix/library/formix_host_test_support.h"
#include "formix/library/formula_tools_hook.h"
#include "formix/sprite/wnd_keyboard.h"
#include "formix/tree/formula_file_io.h"
#include "formix/tree/formula_kinds.h"
#include "formix/tree/tree_ctrl_formula.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/message_box.h"

#include "common/stock/uo_stock_position.h"

namespace {

using formix_testing::FormixLibraryTest;
using formix_testing::FormulaHost;
using platform::testing::ModalAnswers;

// A null for the second argument of ZovOpenCompile; with it the manager made as a pop-up stays
// hidden.
int** NoShow() {
    return nullptr;
}

TEST_F(FormixLibraryTest, StartingHiddenAsPopUpAsksForTheFormulaObjectsOnce) {
    host.AddFormula("MA", 1);
    // Pop-up mode counts only while the manager is made. The mode is back to normal when the call
    // returns, so ManagerResult answers the window handle and not the object.
    const INT_PTR result = ZovOpenCompile(host.window, NoShow(), kOpenPopup);
    CDlgFormulaMan* manager = Manager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(result, reinterpret_cast<INT_PTR>(manager->GetSafeHwnd()));
    EXPECT_EQ(Formix().openMode, kOpenNormal);
    EXPECT_FALSE(manager->IsWindowVisible());
    // Visibility is masked out because it was checked on its own; the other style bits must match
    // exactly.
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLong(manager->GetSafeHwnd(), GWL_STYLE)) & ~WS_VISIBLE,
              static_cast<DWORD>(WS_POPUP | WS_OVERLAPPEDWINDOW));
    // One context request, code 0, brings all the maps together.
    EXPECT_EQ(host.Asked(0), 1);
    EXPECT_EQ(GetGlobalTable(kFormulaTable), host.maps[0]);
    const char* titles[] = {"技术指标", "交易系统", "条件选股", "五彩Ｋ线"};
    for (int tab = 0; tab < CDlgFormulaMan::kTabCount; ++tab)
        EXPECT_TRUE(manager->GetTree(tab)->HasTitle(titles[tab])) << tab;
    // Kinds are not tab indexes: kind 4 stands on tab 1, the second of the titles above.
    EXPECT_EQ(manager->FindTreeByKind(4), manager->GetTree(1));
    // The formula map filled the indicator tree, as there are no formula files yet.
    CTreeCtrlFormula* indicators = manager->GetTree(0);
    EXPECT_NE(indicators->FindItemData(host.Mapped("MA", 1)->GetExpression(), FALSE), nullptr);

    // A second host opening the library gets the manager that already stands. The first host's
    // window stays the target of the library's messages, and the second is not even asked for its
    // maps.
    FormulaHost other;
    EXPECT_EQ(ZovOpenCompile(other.window, NoShow(), kOpenNormal), result);
    EXPECT_EQ(Formix().hostWindow, host.window);
    EXPECT_EQ(host.Asked(0), 1);
    EXPECT_EQ(other.Asked(0), 0);
}

// Closing the manager empties the host's maps and lets them go: a manager opened again asks the host
// anew, registers the built-in functions again and never reads maps the host has freed since.
TEST_F(FormixLibraryTest, AManagerOpenedAgainTakesTheHostsMapsAnew) {
    ZovOpenCompile(host.window, NoShow(), kOpenPopup);
    ZovCloseCompile(0);
    EXPECT_EQ(Formix().formulaMap, nullptr);
    EXPECT_EQ(GetGlobalTable(kFunctionTable), nullptr);
    // The map object is still the host's and can be read here: closing empties it but leaves
    // freeing it to the host's destructor.
    EXPECT_EQ(host.maps[kHostThirdTable]->GetOrderCount(), 0);

    ZovOpenCompile(host.window, NoShow(), kOpenPopup);
    // The count runs over the whole test: one request for each of the two openings.
    EXPECT_EQ(host.Asked(0), 2);
    EXPECT_EQ(GetGlobalTable(kFunctionTable), host.maps[kHostThirdTable]);
    EXPECT_GT(host.maps[kHostThirdTable]->GetOrderCount(), 0);
    ZovCloseCompile(0);

    {
        // This host frees its maps at the closing brace, so the manager is closed before that; the
        // opening after the brace must then work with the first host's maps alone.
        FormulaHost other;
        ZovOpenCompile(other.window, NoShow(), kOpenPopup);
        EXPECT_EQ(Formix().formulaMap, other.maps[kHostFormulaTable]);
        EXPECT_EQ(GetGlobalTable(kFunctionTable), other.maps[kHostThirdTable]);
        ZovCloseCompile(0);
    }
    ZovOpenCompile(host.window, NoShow(), kOpenPopup);
    EXPECT_EQ(Formix().formulaMap, host.maps[kHostFormulaTable]);
}

TEST_F(FormixLibraryTest, StandAloneModeAnswersTheObjectAndMakesAChild) {
    const INT_PTR result = ZovOpenCompile(host.window, NoShow(), kOpenStandAlone);
    ASSERT_NE(Manager(), nullptr);
    // Stand-alone mode stays set after opening, so ManagerResult answers the object itself instead
    // of its window handle.
    EXPECT_EQ(result, reinterpret_cast<INT_PTR>(Manager()));
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLong(Manager()->GetSafeHwnd(), GWL_STYLE)) & WS_CHILD,
              static_cast<DWORD>(WS_CHILD));
    // Set back by hand, so that the fixture's closing call runs in the normal mode.
    Formix().openMode = kOpenNormal;
}

TEST_F(FormixLibraryTest, ARequestFirstMakesTheManagerHidden) {
    // Nothing opened the manager before this: the request makes it on its own way in, even though
    // its type has no action and the answer is 0.
    EXPECT_EQ(Request(0x3000), 0);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_FALSE(Manager()->IsWindowVisible());
    EXPECT_EQ(ZovOpenExpress(SW_SHOW, nullptr), 0);
    // Both levels may be missing: the call itself, as above, or only the request inside it.
    ExpressCall empty{0, nullptr};
    EXPECT_EQ(ZovOpenExpress(SW_SHOW, &empty), 0);
}

TEST_F(FormixLibraryTest, WithoutAnAnswerTheLibraryKeepsMapsOfItsOwn) {
    // Set before opening, as the maps are asked for during the opening. The host then answers 0 to
    // the context request.
    host.answerContext = false;
    ZovOpenCompile(host.window, NoShow(), kOpenPopup);
    ASSERT_NE(Formix().formulaMap, nullptr);
    EXPECT_NE(Formix().formulaMap, host.maps[0]);
    EXPECT_TRUE(Formix().ownMaps);
}

// Requests without an action answer 0; the picking requests the library has no action for do nothing.
TEST_F(FormixLibraryTest, RequestsWithoutActionAnswerZero) {
    ZovOpenCompile(host.window, NoShow(), kOpenPopup);
    for (int type : {0x990, 0x9B0, 0x910, 0x9D0, 0x3000, 0x4321})
        EXPECT_EQ(Request(type), 0) << std::hex << type;
    // The single code is the context request of the opening; none of the requests above sent the
    // host a "Compile Data" message.
    EXPECT_TRUE(host.codes.size() == 1u);
}

TEST_F(FormixLibraryTest, OpenersOfToolsGetTheirRequests) {
    // Static because the opener captures nothing; cleared first so that a repeated run in the same
    // process starts empty.
    static std::vector<int> opened;
    opened.clear();
    ZovOpenCompile(host.window, NoShow(), kOpenPopup);
    SetExpressOpener(ExpressTool::ConditionPicking, [](int, ExpressRequest* request) -> INT_PTR {
        opened.push_back(request->type);
        // The 7 does not reach the caller: the requests below still answer 0.
        return 7;
    });
    EXPECT_EQ(Request(0x900), 0);
    EXPECT_EQ(Request(0xA10), 0);
    EXPECT_EQ(Request(0x9D0), 0);
    // Two different types lead to the same opener, in the order they were sent, while 0x9D0 does
    // not reach it.
    EXPECT_EQ(opened, (std::vector<int>{0x900, 0xA10}));
    // Taken out again, so the opener does not stay registered after the test.
    SetExpressOpener(ExpressTool::ConditionPicking, nullptr);
}

// The tools above the library come in through the hook: installed when the manager is made, ended
// when it closes, and not at all while no module set the hook.
TEST_F(FormixLibraryTest, TheToolsHookRunsAsTheManagerComesAndGoes) {
    static std::vector<std::string> calls;
    calls.clear();
    ZovOpenCompile(host.window, NoShow(), kOpenPopup);
    ZovCloseCompile(0);
    // The whole round of opening and closing ran without a hook and left no trace.
    EXPECT_TRUE(calls.empty());
    // Set while no manager stands, so the next opening is the first that can call it.
    SetFormulaToolsHook({[] { calls.push_back("install"); }, [] { calls.push_back("close"); }});
    ZovOpenCompile(host.window, NoShow(), kOpenPopup);
    EXPECT_EQ(calls, (std::vector<std::string>{"install"}));
    ZovCloseCompile(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"install", "close"}));
    SetFormulaToolsHook({});
}

TEST_F(FormixLibraryTest, AddingToAnAlarmNeedsSelectedInstruments) {
    static int addDialogs = 0;
    addDialogs = 0;
    ZovOpenCompile(host.window, NoShow(), kOpenPopup);
    SetExpressOpener(ExpressTool::AddStockToAlarm,
                     [](int, ExpressRequest*) -> INT_PTR { return ++addDialogs; });
    {
        // Catches the message box, which would otherwise wait for a user. The host has no
        // instruments selected at this point.
        ModalAnswers answers;
        EXPECT_EQ(Request(0x1034), 0);
        ASSERT_EQ(answers.Requests().size(), 1u);
        EXPECT_EQ(answers.Requests()[0].text, "没有加入！");
        EXPECT_EQ(answers.Requests()[0].caption, "提示");
        EXPECT_EQ(answers.Requests()[0].type & MB_ICONINFORMATION, static_cast<UINT>(MB_ICONINFORMATION));
    }
    EXPECT_EQ(addDialogs, 0);
    host.selectedInstruments = 2;
    EXPECT_EQ(Request(0x1034), 0);
    EXPECT_EQ(addDialogs, 1);
    // The selection is asked for anew with each request, the refused one included.
    EXPECT_EQ(host.Asked(32), 2);
    SetExpressOpener(ExpressTool::AddStockToAlarm, nullptr);
}

TEST_F(FormixLibraryTest, SaveRequestWritesEveryKindsFiles) {
    // Only kinds 1 and 4 have formulas, yet a file is expected for all four titles: a kind without
    // formulas is written too.
    host.AddFormula("MA", 1);
    host.AddFormula("TRADE", 4);
    ZovOpenCompile(host.window, NoShow(), kOpenPopup);
    EXPECT_EQ(Request(0x2000), 0);
    for (const char* title : {kTitleIndicators, kTitleSystems, kTitleConditions, kTitleColorKLines})
        EXPECT_TRUE(FormulaFileExists(FormulaSystemFilePath(title))) << title;
}

TEST_F(FormixLibraryTest, EmbeddedTreeCopiesTheKindsOfItsRequest) {
    host.AddFormula("MA", 1);
    host.AddFormula("TRADE", 4);
    host.AddFormula("PICK", 2);
    ZovOpenCompile(host.window, NoShow(), kOpenPopup);
    // The answer is the new tree's address carried in an integer, and the owner is the window it
    // is made for. The request's last digit, 5, equals 1 + 4: the roots of kinds 1 and 4 come
    // along, while kind 2 and the recycle bin do not.
    auto* tree = reinterpret_cast<CTreeCtrlFormula*>(Request(0x405, CWnd::FromHandle(host.window)));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->m_mode, kTreeModeEmbedded);
    EXPECT_NE(tree->FindRoot(kTitleIndicators), nullptr);
    EXPECT_NE(tree->FindRoot(kTitleSystems), nullptr);
    EXPECT_EQ(tree->FindRoot(kTitleConditions), nullptr);
    EXPECT_EQ(tree->FindRoot(kTitleRecycleBin), nullptr);
    // The copied item refers to the same formula object as the map, not to a copy of the formula.
    EXPECT_NE(tree->FindItemData(host.Mapped("TRADE", 4)->GetExpression(), FALSE), nullptr);
    // Without an owner window no tree is made.
    EXPECT_EQ(Request(0x400, nullptr), 0);
}

TEST_F(FormixLibraryTest, RecompilingReplacesTheEntrysFormula) {
    CExpValue* entry = host.AddFormula("MYMA", 1, "A:CLOSE;");
    CExpression* old = entry->GetExpression();
    ZovOpenCompile(host.window, NoShow(), kOpenPopup);
    const UINT drag = messages::CompileDragDataMessage();
    EXPECT_EQ(ZovOnMessage(drag, 0x100C, 0), 0);
    // A source that does not compile answers 0 and leaves the entry with the formula it had.
    EXPECT_EQ(ZovOnMessage(drag, reinterpret_cast<WPARAM>("A:=(;"), reinterpret_cast<LPARAM>(old)), 0);
    EXPECT_EQ(entry->GetExpression(), old);
    // The main program passes the entry's own formula, which the entry lets go.
    EXPECT_EQ(ZovOnMessage(drag, reinterpret_cast<WPARAM>("B:OPEN;"), reinterpret_cast<LPARAM>(old)), 1);
    // From here on the old pointer must not be used; the new formula is read from the entry. It
    // takes over the name, the kind and the flag 0x10, and the map still holds the same entry
    // object.
    CExpression* now = entry->GetExpression();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->name, "MYMA");
    EXPECT_EQ(now->kind, 1);
    EXPECT_TRUE(now->TestFlag(0x10));
    EXPECT_EQ(host.Mapped("MYMA", 1), entry);
    // A formula whose name is not in the map has no entry to replace, so even a good source
    // answers 0.
    CExpression stranger;
    stranger.name = "NONE";
    EXPECT_EQ(ZovOnMessage(drag, reinterpret_cast<WPARAM>("B:OPEN;"), reinterpret_cast<LPARAM>(&stranger)),
              0);
}

TEST_F(FormixLibraryTest, FindingUpperCasesAndSkipsEntriesWithoutFormulas) {
    host.AddFormula("KDJ", 1);
    // An entry that holds no formula at all; the search must pass over it.
    auto* empty = new CExpValue;
    ::AddFormula(host.maps[0], "EMPTY", empty);
    EXPECT_EQ(UOFindExpression("kdj"), nullptr); // no manager and no maps yet
    ZovOpenCompile(host.window, NoShow(), kOpenPopup);
    EXPECT_EQ(UOFindExpression("kdj"), host.Mapped("KDJ", 1)->GetExpression());
    EXPECT_EQ(UOFindExpression("empty"), nullptr);
    EXPECT_EQ(UOFindExpression("kd"), host.Mapped("KDJ", 1)->GetExpression())
        << "a part of the name finds it";
    // Showing finds in the same way and also selects the formula's item in its tree.
    EXPECT_EQ(UOShowExpression("kdj"), host.Mapped("KDJ", 1)->GetExpression());
    CTreeCtrlFormula* tree = Manager()->GetTree(0);
    EXPECT_EQ(tree->GetItemText(tree->GetSelectedItem()), "KDJ");
}

TEST_F(FormixLibraryTest, FindingANameTakesTheFormulaOfThatNameBeforeOnesThatHoldIt) {
    // The longer name goes in first, so that taking the first entry holding "MA" would give the
    // wrong formula. "MAC" is nobody's full name and falls back to the partial match.
    host.AddFormula("MACD", 1);
    host.AddFormula("MA", 1);
    ZovOpenCompile(host.window, NoShow(), kOpenPopup);
    EXPECT_EQ(UOFindExpression("ma"), host.Mapped("MA", 1)->GetExpression());
    EXPECT_EQ(UOFindExpression("MAC"), host.Mapped("MACD", 1)->GetExpression());
}

TEST_F(FormixLibraryTest, ClosingSavesTheTreesAndEmptiesTheSharedMaps) {
    host.AddFormula("MA", 1);
    ZovOpenCompile(host.window, NoShow(), kOpenPopup);
    EXPECT_EQ(ZovCloseCompile(0), 0);
    // The slot is cleared by the manager's window as it goes, so pending messages are run before
    // the slot is looked at.
    platform::testing::RunUntilIdle();
    EXPECT_EQ(Manager(), nullptr);
    EXPECT_TRUE(FormulaFileExists(FormulaSystemFilePath(kTitleIndicators)));
    EXPECT_EQ(host.maps[0]->GetCount(), 0);
    // With the manager gone, the exported functions answer 0 or null instead of making a new one.
    EXPECT_EQ(ZovOnMessage(WM_USER, 0, 0), 0);
    EXPECT_EQ(UOShowExpression("MA"), nullptr);
}

} // namespace

namespace {

TEST_F(FormixLibraryTest, TheKeyboardSpriteIsMadeByTheMarketTablesRequest) {
    ZovOpenCompile(host.window, NoShow(), kOpenPopup);
    const char* typed = "6";
    ExpressRequest show;
    show.Init(0x600);
    // The data is the address of the text pointer, not the text itself.
    show.data = &typed;
    ExpressCall showCall{0, &show};
    // The sprite does not exist yet, so there is nothing to show and the answer is 0.
    EXPECT_EQ(ZovOpenExpress(SW_SHOW, &showCall), 0);

    CArray<UOStockPosition*, UOStockPosition*> none;
    KeyboardRequestPayload markets{nullptr, nullptr, &none};
    ExpressRequest tables;
    tables.Init(0x500);
    tables.owner = &markets;
    ExpressCall tablesCall{0, &tables};
    // The market tables and the page shortcut share request type 0x500. The calls differ in the
    // first argument, 0x500 here and 1 below, and in the payload: a list of stocks, or two texts.
    EXPECT_EQ(ZovOpenExpress(0x500, &tablesCall), 0);
    CWndKeyboard* sprite = Manager()->KeyboardSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(ZovOpenExpress(SW_SHOW, &showCall), reinterpret_cast<INT_PTR>(sprite->GetSafeHwnd()));

    // A page's shortcut: added, then removed through the flag the request's data points to.
    KeyboardRequestPayload entry{"88", "我的页面", nullptr};
    int remove = 0;
    ExpressRequest shortcut;
    shortcut.Init(0x500);
    shortcut.owner = &entry;
    shortcut.data = &remove;
    ExpressCall shortcutCall{0, &shortcut};
    ZovOpenExpress(1, &shortcutCall);
    // The list keeps the page's name with a "$" in front, so the search must include it.
    EXPECT_GE(sprite->List().FindEntry("88", "$我的页面"), 0);
    // The request still points at this variable, so changing it turns the same call from adding
    // into removing.
    remove = 1;
    ZovOpenExpress(1, &shortcutCall);
    EXPECT_EQ(sprite->List().FindEntry("88", "$我的页面"), -1);
}

} // namespace
