// The K-line pane and the one bar editor of the process: "修改数据" asks the page for an editor
// only while there is none, and a double click binds the open editor to the pane.
#include "lmr/chart/kline/bar_editor_slot.h"

#include "lmr/chart/kline/kline_demo_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "common/messages/registered_messages.h"

#include <algorithm>

using namespace kline_demo;

namespace {

// Uses a plain logging window as the editor, so messages sent to it can be read back from the
// message log.
class BarEditorSlotTest : public KLineDemoTest {
protected:
    void TearDown() override {
        // Parts the wrapper from its window before the member is destroyed.
        if (editor.m_hWnd != nullptr)
            editor.Detach();
        // The slot points at a member of this fixture and must not outlive it.
        BarEditorSlot() = nullptr;
        KLineDemoTest::TearDown();
    }
    // A window standing in for the editor, holding the slot.
    CWnd* PutEditor() {
        platform::testing::RegisterLoggingClass("BarEditorStandIn");
        // Visible from the start, because the cross switch treats a hidden editor differently.
        HWND window = platform::testing::CreateTestWindow("BarEditorStandIn", WS_POPUP | WS_VISIBLE,
                                                          RECT{0, 0, 50, 50});
        editor.Attach(window);
        BarEditorSlot() = &editor;
        return &editor;
    }
    bool AskedPage() const {
        return std::count(view.commandEntries.begin(), view.commandEntries.end(),
                          static_cast<int>(kEditBarDataCommand)) > 0;
    }
    CWnd editor;
};

TEST_F(BarEditorSlotTest, ThePageIsAskedOnlyWhileNoEditorIsOpen) {
    CCutTechAnalysis& kline = MakePane();
    EXPECT_EQ(0, kline.OnMenu(kEditBarDataCommand, nullptr)) << "a page that makes none leaves none";
    EXPECT_TRUE(AskedPage());
    // Forgets the first request, so the next check sees what the second call did.
    view.commandEntries.clear();
    CWnd* open = PutEditor();
    EXPECT_EQ(1, kline.OnMenu(kEditBarDataCommand, nullptr));
    EXPECT_FALSE(AskedPage());
    EXPECT_EQ(open->m_hWnd, ::GetFocus()) << "the open editor gets the focus";
}

TEST_F(BarEditorSlotTest, ADoubleClickBindsTheOpenEditorToThePane) {
    CCutTechAnalysis& kline = MakePane();
    CWnd* open = PutEditor();
    // Drops the messages of the set-up, so a match below comes from the double click.
    platform::testing::MessageLog::Entries().clear();
    kline.OnLButtonDblClk(0, 200, 100, &view);
    bool bound = false;
    for (const auto& entry : platform::testing::MessageLog::Entries())
        bound = bound || (entry.hwnd == open->m_hWnd && entry.message == messages::CompileDataMessage() &&
                          entry.lParam == reinterpret_cast<LPARAM>(&kline));
    EXPECT_TRUE(bound);
}

TEST_F(BarEditorSlotTest, TheCrossSwitchGivesAShownEditorTheBarAndAPaneGoingAwayUnbindsIt) {
    CCutTechAnalysis& kline = MakePane();
    CWnd* open = PutEditor();
    // Counts the bindings to the given pane since the log was last cleared; a pane of 0 stands for
    // unbinding.
    const auto compileData = [open](LPARAM pane) {
        int n = 0;
        for (const auto& entry : platform::testing::MessageLog::Entries())
            n += entry.hwnd == open->m_hWnd && entry.message == messages::CompileDataMessage() &&
                 entry.wParam == 0 && entry.lParam == pane;
        return n;
    };
    // The option lives in shared public data, so its state is kept to be put back before the test
    // ends.
    const bool crossWasOn = GetPublicData()->TestOptionBits(CCutBase::kCrossOption, 0) != 0;
    platform::testing::MessageLog::Entries().clear();
    kline.EditProperties(1, 0);
    EXPECT_EQ(0, compileData(reinterpret_cast<LPARAM>(&kline)))
        << "no bar under the cross: the cross switches";
    EXPECT_NE(crossWasOn, GetPublicData()->TestOptionBits(CCutBase::kCrossOption, 0) != 0);
    const bool crossOn = GetPublicData()->TestOptionBits(CCutBase::kCrossOption, 0) != 0;
    // A cursor index of 5 puts a bar under the cross, so the same call now goes to the editor and
    // leaves the switch alone.
    kline.m_nCursorIndex = 5;
    kline.EditProperties(1, 0);
    EXPECT_EQ(1, compileData(reinterpret_cast<LPARAM>(&kline)));
    EXPECT_EQ(crossOn, GetPublicData()->TestOptionBits(CCutBase::kCrossOption, 0) != 0) << "the cross stays";
    ::ShowWindow(open->m_hWnd, SW_HIDE);
    // The log is not cleared in between, so a count still at 1 means the hidden editor got no
    // further message.
    kline.EditProperties(1, 0);
    EXPECT_EQ(1, compileData(reinterpret_cast<LPARAM>(&kline))) << "a hidden editor is not told";
    if (GetPublicData()->TestOptionBits(CCutBase::kCrossOption, 0) != crossWasOn)
        kline.EditProperties(1, 0);

    // Destroys the pane, so kline must not be used from here on. The hidden editor still gets the
    // unbinding, since NotifyBarEditor tests for a window and not for visibility.
    pane.reset();
    EXPECT_EQ(1, compileData(0));
}

} // namespace
