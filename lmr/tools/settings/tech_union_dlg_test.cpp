/*
 * Runs the combination page inside a real property sheet and checks what it shows and what it
 * stores. RunPage queues an action, opens the sheet and lets the action work the page through
 * selections and WM_COMMAND messages, as its controls would. The action copies rows and button
 * states into locals, because the page can no longer be asked once the sheet has closed. The
 * expectations then compare those copies, the message boxes and the favourites section of the
 * profile. The fixture's five formulas are the indicators that the tests rely on.
 */
#include "lmr/tools/settings/tech_union_dlg.h"

#include "lmr/settings/favorite_groups.h"
#include "lmr/tools/settings/settings_sheet_test_support.h"
#include "lmr/views/page_frame_base.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"
#include "platform/base/file_functions.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_box.h"
#include "platform/window/mdi_frame_wnd.h"

using namespace platform::testing;
using platform::ModalKind;

namespace {

// The page with the formula library's answer given by the test.
class PickingUnionPage : public CTechUnionDlg {
public:
    explicit PickingUnionPage(CExpression* answer) : CTechUnionDlg(nullptr), m_answer(answer) {}

protected:
    // Stands in for the library's own picking, so a test decides the result before the sheet
    // opens. The tests that pass null never press the choose button.
    CExpression* PickFormula() override { return m_answer; }

private:
    // Not owned: the tests pass what Formula() finds in the public data, and the page only hands
    // it on.
    CExpression* m_answer;
};

// A page frame that keeps the combinations it is told to apply.
class ApplyingFrame : public CPageFrameBase {
public:
    // Notes the message before the base class handles it. The text is copied at once, so the
    // record does not depend on how long the sender keeps its buffer. A wParam of 4104 with the
    // text "短线" is kept as "4104:短线".
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDragDataMessage())
            applied.push_back(std::to_string(wParam) + ":" + reinterpret_cast<const char*>(lParam));
        return CPageFrameBase::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> applied;
};

class IndicatorCombinationTest : public SettingsSheetTest {
protected:
    void SetUp() override {
        SettingsSheetTest::SetUp();
        GetPublicData()->BuildHostContext();
        for (const auto& [name, description, flags] : kFormulas)
            AddIndicator(name, description, flags);
    }
    // The formulas are taken out while the base fixture is still up, in step with SetUp, which
    // adds them after the base is ready.
    void TearDown() override {
        for (const auto& entry : kFormulas)
            RemoveIndicator(entry.name);
        SettingsSheetTest::TearDown();
    }
    struct FormulaEntry {
        const char* name;
        const char* description;
        DWORD flags;
    };
    // The entries differ on purpose: KDJ has no description, so its row shows the bare name
    // without "-", and MA is the one with a non-zero flag, which the page refuses. RSI is in no
    // stored combination, so finding it in a row means that the choose command put it there.
    static constexpr FormulaEntry kFormulas[] = {{"VOL", "成交量", 0},
                                                 {"MACD", "平滑异同平均", 0},
                                                 {"KDJ", "", 0},
                                                 {"RSI", "相对强弱", 0},
                                                 {"MA", "均线", 8}};
    static CExpression* Formula(const char* name) {
        return GetPublicData()->FindFormula(name, FormulaKindIndicator);
    }
    // Reads the profile and not the page. A missing entry reads "none", which keeps it apart from
    // one stored with empty text.
    static std::string Stored(const char* name) {
        return std::string(app_profile()->GetProfileString(kFavoriteSection, name, "none"));
    }
    static IMarvaneApp* app_profile() { return GetMarvaneApp(); }

    // Runs a sheet holding the page alone, acting on the page inside it.
    INT_PTR RunPage(CExpression* answer, const std::function<void(CTechUnionDlg& page)>& act) {
        // The action has to be queued before DoModal, which returns only after the sheet has
        // closed. Capturing act by reference holds for the same reason: it is used while this
        // function is still running.
        modals->Act(ModalKind::PropertySheet, [&](HWND window) {
            auto* sheet = static_cast<CPropertySheet*>(CWnd::FromHandlePermanent(window));
            // The sheet has a single page, so the active page is the one added below and the cast
            // holds.
            act(*static_cast<CTechUnionDlg*>(sheet->GetActivePage()));
        });
        CSystemSetProSheet sheet("系统设置", nullptr);
        sheet.AddSettingsPage(new PickingUnionPage(answer), CTechUnionDlg::kTemplateId, 0);
        return sheet.DoModal();
    }
    static void Choose(CTechUnionDlg& page, const char* combination) {
        auto* box = static_cast<CComboBox*>(page.GetDlgItem(CTechUnionDlg::kCombinationList));
        // The search starts at the top and matches the whole name. A name that is not in the box
        // gives -1, which clears the selection.
        box->SetCurSel(box->FindStringExact(-1, combination));
        // SetCurSel sends no notification of its own, so the page learns of the change only from
        // this message.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(CTechUnionDlg::kCombinationList, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(box->GetSafeHwnd()));
    }
    static void SelectRow(CTechUnionDlg& page, int row) {
        auto* list = static_cast<CListBox*>(page.GetDlgItem(CTechUnionDlg::kIndicatorList));
        list->SetCurSel(row);
        // As with the combo box, selecting a row from code notifies nobody, and the page sets its
        // buttons on this message.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(CTechUnionDlg::kIndicatorList, LBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
    }
    static std::vector<std::string> Rows(CTechUnionDlg& page) {
        std::vector<std::string> rows;
        auto* list = static_cast<CListBox*>(page.GetDlgItem(CTechUnionDlg::kIndicatorList));
        for (int i = 0; i < list->GetCount(); ++i) {
            CString text;
            list->GetText(i, text);
            rows.emplace_back(text);
        }
        return rows;
    }
    // One digit each for choose, up and down, in that order: "101" means that a row can be
    // replaced or moved down but not up.
    static std::string Enabled(CTechUnionDlg& page) {
        std::string marks;
        for (int id : {CTechUnionDlg::kChooseButton, CTechUnionDlg::kUpButton, CTechUnionDlg::kDownButton})
            marks += page.GetDlgItem(id)->IsWindowEnabled() ? '1' : '0';
        return marks;
    }
};

// Nothing is stored beforehand, so the page itself must write the default entry. Its buttons stay
// off even with a row selected, which tells a locked combination from one that merely has no
// selection.
TEST_F(IndicatorCombinationTest, AnEmptySectionGetsTheDefaultWhichCannotBeEdited) {
    std::vector<std::string> rows;
    std::string enabled;
    std::string afterSelecting;
    RunPage(nullptr, [&](CTechUnionDlg& page) {
        rows = Rows(page);
        enabled = Enabled(page);
        SelectRow(page, 0);
        afterSelecting = Enabled(page);
    });
    EXPECT_EQ(Stored("缺省"), "VOL;MACD");
    EXPECT_EQ(rows, (std::vector<std::string>{"VOL-成交量", "MACD-平滑异同平均"}));
    EXPECT_EQ(enabled, "000");
    EXPECT_EQ(afterSelecting, "000");
}

TEST_F(IndicatorCombinationTest, UnknownIndicatorsAreLeftOutAndRowsMoveWithinTheList) {
    SaveFavoriteEntry("缺省", "VOL");
    // Holds an empty piece and the unregistered name XYZ. Both are missing from the rows, so five
    // pieces show as three.
    SaveFavoriteEntry("我的", "VOL;;XYZ;MACD;KDJ");
    std::vector<std::string> shown;
    std::vector<std::string> moved;
    std::vector<std::string> marks;
    RunPage(nullptr, [&](CTechUnionDlg& page) {
        Choose(page, "我的");
        shown = Rows(page);
        SelectRow(page, 0);
        marks.push_back(Enabled(page));
        // With only the id in wParam the notification code is 0, which is BN_CLICKED.
        page.SendMessage(WM_COMMAND, CTechUnionDlg::kDownButton, 0);
        marks.push_back(Enabled(page));
        page.SendMessage(WM_COMMAND, CTechUnionDlg::kDownButton, 0);
        marks.push_back(Enabled(page));
        // VOL went from row 0 to 1 and then to 2, the last row, so this third press has nowhere to
        // take it and the order stays.
        page.SendMessage(WM_COMMAND, CTechUnionDlg::kDownButton, 0);
        moved = Rows(page);
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"VOL-成交量", "MACD-平滑异同平均", "KDJ"}));
    EXPECT_EQ(moved, (std::vector<std::string>{"MACD-平滑异同平均", "KDJ", "VOL-成交量"}));
    // At the top row only down is possible, in the middle both ways, at the bottom only up.
    EXPECT_EQ(marks, (std::vector<std::string>{"101", "111", "110"}));
    EXPECT_EQ(Stored("我的"), "VOL;;XYZ;MACD;KDJ") << "moving stores nothing";
}

// The choose command and OK store different orders. The command drops MACD from the entry and adds
// RSI at the end, while the list shows RSI in MACD's row; OK then writes the order of the list.
TEST_F(IndicatorCombinationTest, AChosenIndicatorReplacesTheSelectedOneAndOkStoresTheShownOrder) {
    SaveFavoriteEntry("我的", "VOL;MACD;KDJ");
    std::vector<std::string> rows;
    std::string storedByTheCommand;
    EXPECT_EQ(RunPage(Formula("RSI"),
                      [&](CTechUnionDlg& page) {
                          Choose(page, "我的");
                          SelectRow(page, 1);
                          page.SendMessage(WM_COMMAND, CTechUnionDlg::kChooseButton, 0);
                          rows = Rows(page);
                          // Read before OK is pressed, since OK overwrites the entry.
                          storedByTheCommand = Stored("我的");
                          Ok(*static_cast<CSystemSetProSheet*>(page.GetParent()));
                      }),
              IDOK);
    EXPECT_EQ(rows, (std::vector<std::string>{"VOL-成交量", "RSI-相对强弱", "KDJ"}));
    EXPECT_EQ(storedByTheCommand, "VOL;KDJ;RSI");
    EXPECT_EQ(Stored("我的"), "VOL;RSI;KDJ");
}

// Two refusals: an indicator that the page does not accept, and a valid one with no row selected
// to receive it. In both cases the rows and the stored entry stay as they were.
TEST_F(IndicatorCombinationTest, RefusedChoicesChangeNothing) {
    SaveFavoriteEntry("我的", "VOL;MACD");
    const struct {
        const char* formula;
        bool selectRow;
        const char* message;
    } cases[] = {
        {"MA", true, "请选择副图指标!"},
        {"RSI", false, "请选择要修改的指标"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> rows;
        RunPage(Formula(c.formula), [&](CTechUnionDlg& page) {
            Choose(page, "我的");
            if (c.selectRow)
                SelectRow(page, 0);
            page.SendMessage(WM_COMMAND, CTechUnionDlg::kChooseButton, 0);
            rows = Rows(page);
        });
        EXPECT_EQ(rows, (std::vector<std::string>{"VOL-成交量", "MACD-平滑异同平均"})) << c.formula;
        // The texts of both cases gather in one list, so only the last one belongs to this case.
        EXPECT_EQ(modals->MessageBoxTexts().back(), c.message);
        EXPECT_EQ(Stored("我的"), "VOL;MACD");
    }
}

TEST_F(IndicatorCombinationTest, TheDefaultNameIsRefusedForANewCombination) {
    SaveFavoriteEntry("我的", "VOL;MACD");
    // The answer to the name prompt is set up before the sheet runs, because the prompt opens
    // inside the choose command.
    Answer("缺省");
    RunPage(Formula("RSI"), [&](CTechUnionDlg& page) {
        Choose(page, "我的");
        SelectRow(page, 0);
        // No notification follows, so the list keeps the rows of "我的" and its selected row while
        // the box names no combination. The choose command then has to ask for a name.
        static_cast<CComboBox*>(page.GetDlgItem(CTechUnionDlg::kCombinationList))->SetCurSel(-1);
        page.SendMessage(WM_COMMAND, CTechUnionDlg::kChooseButton, 0);
    });
    EXPECT_EQ(prompts, (std::vector<std::string>{"指标组合名称："}));
    EXPECT_EQ(modals->MessageBoxTexts(), (std::vector<std::string>{"不能使用:缺省 作为指标组合名！"}));
    EXPECT_EQ(Stored("我的"), "VOL;MACD");
    // The test never stores this entry; it is the default that the page writes when it is missing.
    // RSI in either entry would show that the refused name had been used.
    EXPECT_EQ(Stored("缺省"), "VOL;MACD");
}

// "一图" to "六图" name a place among the stored combinations; the frame gets the one stored there.
TEST_F(IndicatorCombinationTest, OkOnAPlaceNameAppliesTheCombinationStoredAtThatPlace) {
    auto* main = new CMDIFrameWnd;
    ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    auto* frame = new ApplyingFrame;
    ASSERT_TRUE(frame->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 600, 400), main));
    // The sheet has no link to the frame, so the frame is registered here as the one that OK will
    // reach.
    SetLastActiveChildFrame(frame);
    // With "缺省", "短线" and "二图" stored, "二图" means the second place, which holds "短线". An ordinary
    // name applies nothing, and neither does "三图" when only two are stored. In the last case the
    // place name is itself the entry stored at its place.
    const struct {
        std::vector<const char*> stored;
        const char* shown;
        std::vector<std::string> applied;
    } cases[] = {
        {{"缺省", "短线", "二图"}, "二图", {"4104:短线"}},
        {{"缺省", "短线", "二图"}, "短线", {}},
        {{"缺省", "三图"}, "三图", {}},
        {{"一图", "缺省"}, "一图", {"4104:一图"}},
    };
    // Each case starts from a deleted settings file, since leftover entries would shift the
    // places. The order of saving decides the place, and the contents are the same throughout, so
    // only the name tells which one was applied.
    for (const auto& c : cases) {
        ::DeleteFile(GetAppPath() + "Setting\\Quillmere.ini");
        for (const char* name : c.stored)
            SaveFavoriteEntry(name, "KDJ");
        frame->applied.clear();
        RunPage(nullptr, [&](CTechUnionDlg& page) {
            Choose(page, c.shown);
            Ok(*static_cast<CSystemSetProSheet*>(page.GetParent()));
        });
        EXPECT_EQ(frame->applied, c.applied) << c.shown;
    }
    // Cleared before the windows go, so that nothing reaches a destroyed frame through it. The
    // child frame is destroyed along with its parent.
    SetLastActiveChildFrame(nullptr);
    main->DestroyWindow();
}

} // namespace
