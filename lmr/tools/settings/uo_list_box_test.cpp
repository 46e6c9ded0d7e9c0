/*
 * Drives a real list on a parent window with synthetic clicks and messages, then checks the
 * painted pixels, the messages the parent hears, the list's own records and the settings entries
 * behind the rows. The fixture loads the built-in settings, creates both windows and fixes the row
 * height, from which the click helper works out its points. Between clicks on the same row the
 * tests set the selection to -1, so that the next click makes a new selection. The palette is
 * worked by clicks on its own window, the font dialog by an answer prepared beforehand.
 */
#include "lmr/tools/settings/uo_list_box.h"

#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"
#include "lmr/tools/settings/settings_list_paint.h"

#include "common/config/program_utilities.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/text_api.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace platform::testing;

namespace {

constexpr UINT kListId = 1005;
constexpr int kRowHeight = 20;
// A colour entry without a line sample, one with a line sample, the first font entry and a switch.
constexpr short kPlainColour = 4;
constexpr short kOptionId = 4000;

// The page the list sits on: it writes down what the list tells it, in order.
class ListOwner : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The text is copied at once, because the record behind wParam belongs to the list and may
        // be freed before the test looks at what was heard.
        if (message == CUOListBox::kSelectionChanged)
            heard.push_back("selected " + std::string(reinterpret_cast<CUOListBox::ListData*>(wParam)->text));
        if (message == WM_LBUTTONDOWN)
            heard.push_back("press " + std::to_string(LOWORD(lParam)) + "," + std::to_string(HIWORD(lParam)));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> heard;
};

class SettingsListBoxTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseBuiltInSettingsInTestFolder();
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        // LBS_NOTIFY is needed: without it a Windows list box sends its parent no selection
        // notifications, and the list's handling of a new selection hangs on them.
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY,
                                CRect(0, 0, 300, 200), &owner, kListId));
        // ClickRow and the pixel checks count in rows of this height, so it is set here whatever
        // the list measured for itself.
        list.SetItemHeight(0, kRowHeight);
    }
    // The child goes before its parent, and waiting messages are worked off before the shared
    // states and the settings are reset, so that no late message meets settings already gone.
    void TearDown() override {
        list.DestroyWindow();
        owner.DestroyWindow();
        RunUntilIdle();
        platform::BringStatesToRest();
        ResetPublicData();
        WindowTest::TearDown();
    }
    int Add(signed char type, signed char subKind, DWORD id, int value1, const char* text) {
        CUOListBox::ListData record;
        record.type = type;
        record.subKind = subKind;
        record.id = id;
        record.value1 = value1;
        record.text = text;
        return list.AddItem(record);
    }
    // Aims at the middle of the row: row 1 gives y = 1 * 20 + 10 = 30. This holds only while the
    // list is not scrolled.
    void ClickRow(int row, int x) { Click(list.m_hWnd, {x, row * kRowHeight + kRowHeight / 2}); }
    COLORREF Pixel(POINT at) {
        // UpdateWindow paints the invalidated list before it returns, so the pixel read next shows
        // the current selection and records.
        list.Invalidate();
        list.UpdateWindow();
        return platform::WindowPixel(list.m_hWnd, at);
    }
    int LetterWidth() {
        CClientDC dc(&list);
        SIZE size{};
        HGDIOBJ old = ::SelectObject(dc.m_hDC, reinterpret_cast<HGDIOBJ>(list.SendMessage(WM_GETFONT)));
        ::GetTextExtentPoint32(dc.m_hDC, "A", 1, &size);
        ::SelectObject(dc.m_hDC, old);
        return size.cx;
    }
    // Asks the settings, not the row, so a click counts only when it has reached the stored option
    // bits.
    bool OptionOn() {
        const ZovSettingProperty* option = GetPublicData()->FindOptionById(kOptionId);
        return GetPublicData()->TestOptionBits(option->m_key, option->m_key2) != 0;
    }

    // Clicks a row and tells whether a palette opened for it. An open palette lies over the rows under
    // its anchor, so it is dismissed first, as a click elsewhere does.
    bool ClickOpensPalette(int row, int x) {
        if (list.GetPalette() != nullptr && list.GetPalette()->IsWindowVisible()) {
            owner.SetActiveWindow();
            RunUntilIdle();
        }
        ClickRow(row, x);
        // The palette object can outlive its showing, so a non-null pointer alone does not mean
        // that one is open.
        return list.GetPalette() != nullptr && list.GetPalette()->IsWindowVisible();
    }

    ListOwner owner;
    CUOListBox list;
};

TEST_F(SettingsListBoxTest, AColourRowShowsItsSwatchAndTheSelectedRowItsFrame) {
    Add(CUOListBox::kColourRow, 0, kPlainColour, RGB(255, 0, 0), " 背景 ");
    Add(CUOListBox::kColourRow, 0, kPlainColour, RGB(0, 0, 255), " 背景 ");
    EXPECT_EQ(Pixel({30, 5}), RGB(255, 0, 0));
    EXPECT_EQ(Pixel({30, kRowHeight + 5}), RGB(0, 0, 255));
    list.SetCurSel(1);
    // y = 20 is the top pixel line of row 1, and x = 120 lies beyond the 60 pixel swatch. The same
    // x at y = 0 must stay without a frame, as row 0 is not selected.
    EXPECT_EQ(Pixel({120, kRowHeight}), kSettingsSelectionFrame) << "the frame starts right of the swatch";
    EXPECT_NE(Pixel({120, 0}), kSettingsSelectionFrame);
}

TEST_F(SettingsListBoxTest, OnlyAClickOnTheCellLeftOfTheCaptionEdits) {
    const int buttonWidth = 10 * LetterWidth();
    struct Case {
        signed char type;
        signed char subKind;
        int width;
    } cases[] = {
        {CUOListBox::kColourRow, 0, 60},
        {CUOListBox::kSwatchRow, 0, 60},
        {CUOListBox::kOptionRow, CUOListBox::kCheckOption, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.subKind));
        // Both calls are needed, in this order: removing a row does not free its record, and
        // freeing the records leaves the rows standing.
        list.ResetContent();
        list.DeleteAllItemData();
        const DWORD id = c.type == CUOListBox::kOptionRow ? kOptionId : kPlainColour;
        // Row 0 is a plain colour row that opens a palette in every case. Clicking it also takes
        // the selection off row 1, so the last click on row 1 selects it anew.
        Add(CUOListBox::kColourRow, 0, kPlainColour, 0, " 其他 ");
        Add(c.type, c.subKind, id, 7, " 行 ");
        owner.heard.clear();
        const bool was = OptionOn();
        const bool option = c.type == CUOListBox::kOptionRow;
        EXPECT_FALSE(ClickOpensPalette(1, c.width + 2)) << "a click on the caption opens nothing";
        ASSERT_GE(owner.heard.size(), 2u);
        EXPECT_EQ(owner.heard[0].rfind("press ", 0), 0u);
        EXPECT_EQ(owner.heard[1], "selected  行 ");
        EXPECT_TRUE(ClickOpensPalette(0, 5));
        // With a width of 60 the clicks fall at x = 62 and x = 58, with 18 at 20 and 16. The check
        // box cell opens no palette.
        EXPECT_EQ(!option, ClickOpensPalette(1, c.width - 2));
        // Row 1 was clicked twice by now. The option differs from its start only if exactly one
        // click switched it, so a caption click that also switched it would fail here.
        EXPECT_EQ(OptionOn() != was, option);
    }
    // The font row's button is ten letters wide.
    list.ResetContent();
    list.DeleteAllItemData();
    Add(CUOListBox::kFontRow, 0, static_cast<DWORD>(GetPublicData()->GetFontList()->GetAt(0)->id), 0,
        " 字体 ");
    ModalAnswers modals;
    ClickRow(0, buttonWidth + 2);
    EXPECT_TRUE(modals.Requests().empty());
    // Setting the selection from code sends no selection notification in Windows, so this starts
    // no editing and only clears the way for the next click.
    list.SetCurSel(-1);
    ClickRow(0, buttonWidth - 2);
    ASSERT_EQ(modals.Requests().size(), 1u);
    EXPECT_EQ(modals.Requests()[0].kind, platform::ModalKind::Font);
}

TEST_F(SettingsListBoxTest, ATickedOptionClickedTwiceIsAsItWas) {
    Add(CUOListBox::kOptionRow, CUOListBox::kCheckOption, kOptionId, 0, " 分时图, 横坐标 ");
    const bool was = OptionOn();
    ClickRow(0, 5);
    EXPECT_NE(OptionOn(), was);
    list.SetCurSel(-1);
    ClickRow(0, 5);
    EXPECT_EQ(OptionOn(), was);
    const CUOListBox::ListData* row = list.GetRecord(0);
    const ZovSettingProperty* option = GetPublicData()->FindOptionById(kOptionId);
    // The row was added with 0, so for an option that began switched on, the value m_key can only
    // have come from the clicks.
    EXPECT_EQ(static_cast<DWORD>(row->value1), was ? option->m_key : 0u);
}

TEST_F(SettingsListBoxTest, TheFontDialogsChoiceGoesToTheEntryAndTheCaption) {
    FontProperty* entry = GetPublicData()->GetFontList()->GetAt(0);
    Add(CUOListBox::kFontRow, 0, static_cast<DWORD>(entry->id), 0, " 字体 ");
    ModalAnswers modals;
    platform::ModalAnswer answer;
    answer.result = IDOK;
    answer.face = "宋体";
    answer.pointSize = 12;
    // The answer must be in place before the click, because the dialog runs inside the click and
    // is over when ClickRow returns.
    modals.Answer(platform::ModalKind::Font, answer);
    ClickRow(0, 5);
    LOGFONT kept{};
    ASSERT_NE(GetEntryOwnFont(*entry), nullptr);
    GetEntryOwnFont(*entry)->GetLogFont(&kept);
    EXPECT_STREQ(kept.lfFaceName, "宋体");
    CString caption;
    // The number in the caption is the font's lfHeight, not the 12 points chosen: a height of -16
    // would read \"宋体,-16.\".
    caption.Format(" %s ( 宋体,%i. ) ", entry->name.GetString(), static_cast<int>(kept.lfHeight));
    EXPECT_EQ(list.GetRecord(0)->text, caption);
}

TEST_F(SettingsListBoxTest, ColoursArriveOnlyWhereTheRowTakesThem) {
    ColorProperty* entry = GetPublicData()->GetColorProperty(kPlainColour);
    const COLORREF before = entry->colour;
    // A font row that carries the id of a colour entry: a colour stored against the row's type
    // would show up in that entry.
    Add(CUOListBox::kFontRow, 0, static_cast<DWORD>(kPlainColour), 0, " 字体 ");
    Add(CUOListBox::kFixedSwatchRow, 0, static_cast<DWORD>(kPlainColour), 3, " 5天成本分布 ");
    list.SetCurSel(0);
    // The answer is 1 because a row is selected, even though the row does not take the colour.
    // With no selection the same message answers 0 further down.
    EXPECT_EQ(list.SendMessage(CUOListBox::kPaletteColour, RGB(1, 2, 3)), 1);
    EXPECT_EQ(list.GetRecord(0)->value1, 0) << "a palette colour reaches colour rows only";
    EXPECT_EQ(entry->colour, before);
    // This message, unlike the palette's, stores whatever the row's type. RGB(1, 2, 3) is 1 + 2 *
    // 256 + 3 * 65536 = 197121 in both the row and the entry.
    EXPECT_EQ(list.SendMessage(CUOListBox::kSetColour, RGB(1, 2, 3)), 1);
    EXPECT_EQ(list.GetRecord(0)->value1, static_cast<int>(RGB(1, 2, 3)));
    EXPECT_EQ(entry->colour, RGB(1, 2, 3));
    // A row without editing ignores clicks on its swatch.
    owner.heard.clear();
    ClickRow(1, 5);
    EXPECT_EQ(owner.heard.size(), 2u) << "press and selection only";
    list.SetCurSel(-1);
    EXPECT_EQ(list.SendMessage(CUOListBox::kPaletteColour, 5), 0);
    EXPECT_EQ(list.SendMessage(CUOListBox::kDeleteAllData), 0);
    EXPECT_EQ(list.GetItemCountData(), 0);
}

TEST_F(SettingsListBoxTest, ThePaletteOffersLineStylesOnlyForAnEntryThatDrawsLines) {
    ColorProperty* entry = GetPublicData()->GetColorProperty(kPlainColour);
    Add(CUOListBox::kColourRow, 0, static_cast<DWORD>(kPlainColour), 0, " 背景 ");
    // A pen style of -1 hides the line style button and 0 shows it. The order matters, since the
    // clicks further down need the palette left open by the second pass, with the button.
    for (LONG style : {-1L, 0L}) {
        entry->penStyle = style;
        list.SetCurSel(-1);
        ASSERT_TRUE(ClickOpensPalette(0, 5)) << style;
        EXPECT_EQ(style >= 0, list.GetPalette()->GetPalette()->GetLineStyleButton()) << style;
    }
    // The 300 x 200 palette opens under the row's swatch, left-aligned with it.
    CRect row;
    list.GetItemRect(0, &row);
    list.ClientToScreen(&row);
    CRect placed;
    list.GetPalette()->GetWindowRect(&placed);
    // Row 0 ends 20 pixels below the list's top, so the palette covers 20 to 220 there.
    EXPECT_EQ(CRect(row.left, row.bottom, row.left + 300, row.bottom + 200), placed);
    // The line-style half asks for the entry's line style dialog.
    int asked = 0;
    ServiceHandle editLineStyle =
        GetSettingsListBoxHooks().editLineStyle.Fill([&](CWnd*, ColorProperty* edited) {
            // Counts only calls that name the row's own entry. The 0 returned says that the entry
            // did not change.
            asked += edited == entry;
            return 0;
        });
    platform::testing::Click(list.GetPalette()->GetSafeHwnd(), POINT{20, 189});
    EXPECT_EQ(1, asked);
    // A colour clicked in the palette becomes the row's and the entry's.
    list.SetCurSel(-1);
    ASSERT_TRUE(ClickOpensPalette(0, 5));
    // Read before the click, so that the comparison does not depend on the palette still being
    // there afterwards.
    const COLORREF chosen = list.GetPalette()->GetPalette()->CellColor(22);
    platform::testing::Click(list.GetPalette()->GetSafeHwnd(),
                             list.GetPalette()->GetPalette()->CellRect(22).CenterPoint());
    EXPECT_EQ(static_cast<int>(chosen), list.GetRecord(0)->value1);
    EXPECT_EQ(chosen, entry->colour);
}

} // namespace
